// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/TMegrendelesKivetitForm.h"

#include "stock/StockWindowHelpers.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TMegrendelesKivetitForm::TMegrendelesKivetitForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MegrendelesKivetitForm"));
    setWindowTitle(QStringLiteral("Megrendelés megtekintése"));
    DeclareTextKind(this, TextKind::Caption);
    auto* outer = new QHBoxLayout(this);
    auto* layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    LinkPanel = new QWidget(this);
    LinkPanel->setObjectName(QStringLiteral("LinkPanel"));
    LinkPanel->setFixedWidth(190);
    auto* links = new QVBoxLayout(LinkPanel);
    links->setContentsMargins(0, 0, 0, 0);
    links->setSpacing(5);
    links->addStretch();
    outer->addWidget(LinkPanel);
    auto* header = new QFormLayout;
    AzonositoLabel = valueLabel(this, "AzonositoLabel");
    KeltLabel = valueLabel(this, "KeltLabel");
    MasodikDatumLabel = valueLabel(this, "MasodikDatumLabel");
    UgyfelLabel = valueLabel(this, "UgyfelLabel");
    BizonylatLabel = valueLabel(this, "BizonylatLabel");
    MegjegyzesLabel = valueLabel(this, "MegjegyzesLabel");
    CsoportCombo = new QComboBox(this);
    CsoportCombo->setObjectName(QStringLiteral("CsoportCombo"));
    ReszlegszamCombo = new QComboBox(this);
    ReszlegszamCombo->setObjectName(QStringLiteral("ReszlegszamCombo"));
    MunkaszamCombo = new QComboBox(this);
    MunkaszamCombo->setObjectName(QStringLiteral("MunkaszamCombo"));
    header->addRow(StockLabel(this, "LabelAzonosito", QStringLiteral("Azonosító:")), AzonositoLabel);
    header->addRow(StockLabel(this, "LabelKelt", QStringLiteral("Kiállítás kelte:")), KeltLabel);
    LabelMasodikDatum = StockLabel(this, "LabelMasodikDatum", QStringLiteral("Megrendelés beérkezése:"));
    header->addRow(LabelMasodikDatum, MasodikDatumLabel);
    header->addRow(StockLabel(this, "LabelUgyfel", QStringLiteral("Ügyfél:")), UgyfelLabel);
    header->addRow(StockLabel(this, "LabelBizonylat", QStringLiteral("Bizonylat száma:")), BizonylatLabel);
    header->addRow(StockLabel(this, "LabelCsoport", QStringLiteral("Csoport:")), CsoportCombo);
    header->addRow(StockLabel(this, "LabelReszlegszam", QStringLiteral("Részlegszám:")), ReszlegszamCombo);
    header->addRow(StockLabel(this, "LabelMunkaszam", QStringLiteral("Munkaszám:")), MunkaszamCombo);
    layout->addLayout(header);
    layout->addWidget(MegjegyzesLabel);
    TetelQuery = new SqlDataSet(QStringLiteral("TetelQuery"), &company(), this);
    TetelQuery->addField(QStringLiteral("TERMEKKOD"), FieldType::String, 30).displayLabel =
        QStringLiteral("Termékkód");
    TetelQuery->addField(QStringLiteral("ARUMEGNEVEZES"), FieldType::String, 140).displayLabel =
        QStringLiteral("Megnevezés");
    TetelQuery->addField(QStringLiteral("MENNYISEG"), FieldType::Float).displayLabel =
        QStringLiteral("Mennyiség");
    TetelQuery->addField(QStringLiteral("MEE"), FieldType::String, 10).displayLabel = QStringLiteral("Mee.");
    TetelQuery->addField(QStringLiteral("FTEGYSEGAR"), FieldType::Float).displayLabel =
        QStringLiteral("Egységár");
    TetelQuery->addField(QStringLiteral("FTNETTO"), FieldType::Float).displayLabel = QStringLiteral("Nettó");
    TetelQuery->addField(QStringLiteral("MEGJEGYZES"), FieldType::String, 30).displayLabel =
        QStringLiteral("Megjegyzés");
    TetelDS = new DataSource(QStringLiteral("TetelDS"), this);
    TetelDS->setDataSet(TetelQuery);
    TetelGrid = new DataGrid(QStringLiteral("TetelGrid"), this);
    TetelGrid->setDataSource(TetelDS);
    TetelGrid->setGridReadOnly(true);
    TetelGrid->setUseFields(false);
    TetelGrid->setColumns({{QStringLiteral("TERMEKKOD"), 14, Msg::rvTermekkod.text()},
                           {QStringLiteral("ARUMEGNEVEZES"), 40, Msg::rvMegnevezes.text()},
                           {QStringLiteral("MENNYISEG"), 10, Msg::rvMennyiseg.text()},
                           {QStringLiteral("MEE"), 6, Msg::rvMee.text()},
                           {QStringLiteral("FTEGYSEGAR"), 12, Msg::rvEgysegAr.text()},
                           {QStringLiteral("FTNETTO"), 12, Msg::rvNetto.text()},
                           {QStringLiteral("MEGJEGYZES"), 30, Msg::rvMegjegyzes.text()}});
    layout->addWidget(TetelGrid, 1);
    OsszesenLabel = valueLabel(this, "OsszesenLabel");
    layout->addWidget(OsszesenLabel);
    ElozoBtn = StockButton(this, "ElozoBtn", QStringLiteral("< &Előző"));
    KovetkezoBtn = StockButton(this, "KovetkezoBtn", QStringLiteral("&Következő >"));
    BezarBtn = StockButton(this, "BezarBtn", QStringLiteral("Be&zárás"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ElozoBtn);
    buttons->addWidget(KovetkezoBtn);
    buttons->addStretch();
    buttons->addWidget(BezarBtn);
    layout->addLayout(buttons);
    connect(ElozoBtn, &QPushButton::clicked, this, [this] { Step(false); });
    connect(KovetkezoBtn, &QPushButton::clicked, this, [this] { Step(true); });
    connect(BezarBtn, &QPushButton::clicked, this, [this] {
        SaveChanges();
        accept();
    });
    connect(ReszlegszamCombo, &QComboBox::activated, this, [this] {
        confirmChange(ReszlegszamCombo, m_department, "msgReszlegszamValtozik",
                      QStringLiteral("Biztosan megváltoztatja a részlegszámot?"));
    });
    connect(MunkaszamCombo, &QComboBox::activated, this, [this] {
        confirmChange(MunkaszamCombo, m_job, "msgMunkaszamValtozik",
                      QStringLiteral("Biztosan megváltoztatja a munkaszámot?"));
    });
    resize(760, 520);
}

OrderListMode TMegrendelesKivetitForm::mode() const {
    return ConfirmationMode ? OrderListMode::Confirmations : OrderListMode::SupplierOrders;
}

QString TMegrendelesKivetitForm::text(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

void TMegrendelesKivetitForm::confirmChange(QComboBox* box, int& remembered, const char* key,
                                            const QString& hungarian) {
    const int chosen = box->currentData().toInt();
    if (chosen == remembered)
        return;
    if (!StockHasRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM"))) {
        ShowNoRightMessage();
    } else if (AskQuestionWithCaption(MessageText(text(key, hungarian)), Msg::SZO_KERDES.text()) == mrYes) {
        remembered = chosen;
        return;
    }
    box->setCurrentIndex(qMax(0, box->findData(remembered)));
}

int TMegrendelesKivetitForm::Run() {
    return modalRunner().runModal(*this);
}

void TMegrendelesKivetitForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    FillDepartmentAndJobCombos(ReszlegszamCombo, MunkaszamCombo, false);
    CsoportCombo->clear();
    CsoportCombo->addItem(QString(), 0);
    const int n = CurrentLanguageNumber();
    const QString name = n <= 1 ? QStringLiteral("megnevezes")
                                : QStringLiteral("coalesce(nullif(megnevezes%1, ''), megnevezes)").arg(n);
    QSqlQuery groups =
        company().exec(QStringLiteral("SELECT kod, %1 FROM aamrcsop WHERE tipus = ? ORDER BY kod").arg(name),
                       {ConfirmationMode ? 1 : 2});
    while (groups.next())
        CsoportCombo->addItem(groups.value(1).toString(), groups.value(0).toInt());
    // The group follows its own right; the department and the job the right of theirs.
    CsoportCombo->setEnabled(StockHasRight(ConfirmationMode
                                               ? QStringLiteral("VISSZAIGAZOLAS_CSOPORTMODOSITAS")
                                               : QStringLiteral("MEGRENDELES_CSOPORTMODOSITAS")));
    const bool assignments = StockHasRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM"));
    ReszlegszamCombo->setEnabled(assignments);
    MunkaszamCombo->setEnabled(assignments);
    setWindowTitle(ConfirmationMode ? Msg::rsVisszaigMegtekint.text() : Msg::rsSzMegrendMegtekint.text());
    LabelMasodikDatum->setText(ConfirmationMode
                                   ? text("msgMegrendBeerkezese", QStringLiteral("Megrendelés beérkezése:"))
                                   : text("msgAktivalasDatuma", QStringLiteral("Aktiválás dátuma:")));
    ShowCurrentOrder();
}

void TMegrendelesKivetitForm::ShowCurrentOrder() {
    if (!FejlecDS || !FejlecDS->isActive() || FejlecDS->isEmpty())
        return;
    // The per-product lists carry fewer header columns than the order list.
    const auto value = [this](const char* field) {
        return FejlecDS->findField(QString::fromLatin1(field))
                   ? FejlecDS->fieldValue(QString::fromLatin1(field))
                   : QVariant();
    };
    m_kod = value("KOD").toInt();
    m_identifier = value("AZONOSITO").toString().trimmed() + QLatin1Char('/') + value("EVSZAM").toString();
    const OrderAssignments stored = OrderAssignmentChange::Read(mode(), m_kod);
    m_department = stored.department;
    m_job = stored.job;
    CsoportCombo->setCurrentIndex(qMax(0, CsoportCombo->findData(stored.group)));
    ReszlegszamCombo->setCurrentIndex(qMax(0, ReszlegszamCombo->findData(stored.department)));
    MunkaszamCombo->setCurrentIndex(qMax(0, MunkaszamCombo->findData(stored.job)));
    AzonositoLabel->setText(m_identifier);
    KeltLabel->setText(QLocale().toString(value("KKELT").toDate(), QLocale::ShortFormat));
    MasodikDatumLabel->setText(QLocale().toString(
        (ConfirmationMode ? value("BKELT") : value("AKTIVALAS")).toDate(), QLocale::ShortFormat));
    UgyfelLabel->setText(value("UGYFEL").toString());
    const QString invoice = value("SZAMLASZAM").toString().trimmed();
    const int document = value("BIZONYLATSZAM").toInt();
    BizonylatLabel->setText(!invoice.isEmpty() && invoice != QLatin1String("0") ? invoice
                            : document != 0                                     ? QString::number(document)
                            : SupplierOrderMode && value("LEZART").toInt() != 0
                                ? text("msgLezartMegrendeles", QStringLiteral("Lezárt megrendelés"))
                                : Msg::rsNemKeszult.text());
    const int carried = value("ATVEZETVE").toInt();
    QString remark;
    if (value("RONTOTT").toInt() != 0)
        remark = ConfirmationMode
                     ? Msg::rsVisszaigazolasRontott.text()
                     : text("msgSzMegrendelesRontott", QStringLiteral("Rontott szállítói megrendelés"));
    else if (carried != 0)
        remark = (ConfirmationMode ? Msg::MSG_ATVEZETETT_VISSZAIG : Msg::MSG_ATVEZETETT_MEGRENDELES)
                     .format(carried);
    MegjegyzesLabel->setText(remark);
    MegjegyzesLabel->setVisible(!remark.isEmpty());
    TetelQuery->close();
    TetelQuery->sql = {QStringLiteral(
        "SELECT a1.arukod AS TERMEKKOD, k2.arumegnevezes AS ARUMEGNEVEZES, k.mennyiseg AS MENNYISEG, k.mee "
        "AS MEE, "
        "k.egysegar AS FTEGYSEGAR, k.netto AS FTNETTO, k2.megjegyzes AS MEGJEGYZES FROM konyv k JOIN konyv2 "
        "k2 ON "
        "k2.sorszam = k.sorszam LEFT JOIN aru1 a1 ON a1.kod = k.arukod WHERE k.mozgaskod = :mozgaskod AND "
        "k.bizonylatszam = :bizonylatszam AND coalesce(k2.rejtett, 0) = 0 ORDER BY k.sorszam")};
    TetelQuery->setParam(QStringLiteral("mozgaskod"), OrderListQuery::ItemKind(mode()));
    TetelQuery->setParam(QStringLiteral("bizonylatszam"), QString::number(m_kod));
    TetelQuery->open();
    double net = 0;
    for (TetelQuery->first(); !TetelQuery->eof(); TetelQuery->next())
        net += TetelQuery->fieldValue(QStringLiteral("FTNETTO")).toDouble();
    TetelQuery->first();
    OsszesenLabel->setText(Msg::rvNetto.text() + QStringLiteral(": ") +
                           FormatAmount(Session().NetDecimals, net) + QLatin1Char(' ') +
                           Session().BaseCurrencyName);
    const int row = FejlecDS->recNo();
    ElozoBtn->setEnabled(row > 1);
    KovetkezoBtn->setEnabled(row < FejlecDS->recordCount());
    BuildActionLinks();
    if (Session().LogEvent) {
        QString label = GetBaseLanguageMessageText(Msg::rsIktatoSzam.key());
        if (label.isEmpty())
            label = Msg::rsIktatoSzam.defaultText();
        Session().LogEvent(ConfirmationMode ? 13012 : 13014, 0,
                           label + QLatin1Char(' ') + QString::number(m_kod), m_identifier);
    }
}

void TMegrendelesKivetitForm::BuildActionLinks() {
    // Later, since a link's own click may be what rebuilds them.
    for (QLabel* link : std::as_const(Links)) {
        link->hide();
        link->deleteLater();
    }
    Links.clear();
    const QList<QAction*> actions =
        Opener == QLatin1String("MegrendelesLekerdForm") && ActionLinks ? ActionLinks() : QList<QAction*>{};
    LinkPanel->setVisible(!actions.isEmpty());
    auto* layout = static_cast<QVBoxLayout*>(LinkPanel->layout());
    for (QAction* action : actions) {
        QString caption = action->text();
        caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
        caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        auto* link = new QLabel(action->isEnabled()
                                    ? QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped())
                                    : caption.toHtmlEscaped(),
                                LinkPanel);
        link->setObjectName(action->objectName() + QStringLiteral("Link"));
        link->setTextFormat(Qt::RichText);
        link->setWordWrap(true);
        // A disabled entry reads as plain text, with no link to follow.
        if (action->isEnabled())
            link->setCursor(Qt::PointingHandCursor);
        link->setEnabled(action->isEnabled());
        link->setToolTip(action->toolTip());
        connect(link, &QLabel::linkActivated, this, [this, action] {
            action->trigger();
            // The action may have changed the order or moved the list; the view follows.
            ShowCurrentOrder();
        });
        layout->insertWidget(layout->count() - 1, link);
        Links << link;
    }
}

void TMegrendelesKivetitForm::SaveChanges() {
    if (m_kod == 0)
        return;
    OrderAssignments wanted{CsoportCombo->currentData().toInt(), ReszlegszamCombo->currentData().toInt(),
                            MunkaszamCombo->currentData().toInt()};
    try {
        OrderAssignmentChange::Save(mode(), m_kod, m_identifier, wanted);
    } catch (const std::exception& e) {
        LoggedUserMessageText(e);
        ShowWarning(MessageText(
            text("msgCsopBeallitasNemMentheto", QStringLiteral("Csoport-beállítás nem menthető"))));
    }
}

void TMegrendelesKivetitForm::Step(bool forward) {
    SaveChanges();
    if (forward)
        FejlecDS->next();
    else
        FejlecDS->prior();
    ShowCurrentOrder();
}

} // namespace cv
