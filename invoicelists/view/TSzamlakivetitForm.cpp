// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/view/TSzamlakivetitForm.h"

#include "invoicelists/InvoiceListHelpers.h"
#include "invoicelists/list/TSzamlalekerdform.h"

#include <QAction>

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cv {

namespace {

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QString dateText(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
}

} // namespace

TSzamlakivetitForm::TSzamlakivetitForm(TCegesDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm) {
    setObjectName(QStringLiteral("SzamlakivetitForm"));
    setWindowTitle(QStringLiteral("Számla megtekintése"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* header = new QFormLayout;
    SorszamText = valueLabel(this, "SorszamText");
    KeltText = valueLabel(this, "DBText3");
    TeljesitesText = valueLabel(this, "DBText5");
    EsedekessegText = valueLabel(this, "DBText6");
    KifizetesText = valueLabel(this, "DBText7");
    FizmodText = valueLabel(this, "DBText1");
    MegjegyzesText = valueLabel(this, "DBText12");
    header->addRow(InvoiceListLabel(this, "Label1", QStringLiteral("Számlaszám:")), SorszamText);
    header->addRow(InvoiceListLabel(this, "Label3", QStringLiteral("Kelt:")), KeltText);
    header->addRow(InvoiceListLabel(this, "Label5", QStringLiteral("Teljesítés:")), TeljesitesText);
    header->addRow(InvoiceListLabel(this, "Label6", QStringLiteral("Esedékesség:")), EsedekessegText);
    header->addRow(InvoiceListLabel(this, "Label7", QStringLiteral("Kifizetés:")), KifizetesText);
    header->addRow(InvoiceListLabel(this, "Label2", QStringLiteral("Fizetési mód:")), FizmodText);
    szlacsopcombo = new QComboBox(this);
    szlacsopcombo->setObjectName(QStringLiteral("szlacsopcombo"));
    cbReszlegszam = new QComboBox(this);
    cbReszlegszam->setObjectName(QStringLiteral("cbReszlegszam"));
    cbMunkaszam = new QComboBox(this);
    cbMunkaszam->setObjectName(QStringLiteral("cbMunkaszam"));
    header->addRow(InvoiceListLabel(this, "Label8", QStringLiteral("Csoport:")), szlacsopcombo);
    header->addRow(InvoiceListLabel(this, "Label9", QStringLiteral("Részlegszám:")), cbReszlegszam);
    header->addRow(InvoiceListLabel(this, "Label10", QStringLiteral("Munkaszám:")), cbMunkaszam);
    header->addRow(MegjegyzesText);
    top->addLayout(header);
    VevoRich = new QTextEdit(this);
    VevoRich->setObjectName(QStringLiteral("VevoRich"));
    VevoRich->setReadOnly(true);
    VevoRich->setMaximumHeight(110);
    top->addWidget(VevoRich, 1);
    layout->addLayout(top);
    HiperlinkPanel = new QWidget(this);
    HiperlinkPanel->setObjectName(QStringLiteral("HiperlinkPanel"));
    new QHBoxLayout(HiperlinkPanel);
    HiperlinkPanel->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HiperlinkPanel);

    wwKonyvQuery = new SqlDataSet(QStringLiteral("wwKonyvQuery"), &m_dm.ADOConnection1, this);
    wwKonyvQuery->setKeepAllColumns(true);
    TetelekSource = new DataSource(QStringLiteral("TetelekSource"), this);
    TetelekSource->setDataSet(wwKonyvQuery);
    TetelekGrid = new DataGrid(QStringLiteral("TetelekGrid"), this);
    TetelekGrid->setDataSource(TetelekSource);
    TetelekGrid->setGridReadOnly(true);
    TetelekGrid->setUseFields(false);
    layout->addWidget(TetelekGrid, 1);

    auto* totals = new QHBoxLayout;
    NettoText = valueLabel(this, "NettoText");
    AfaText = valueLabel(this, "AfaText");
    BruttoText = valueLabel(this, "BruttoText");
    totals->addStretch();
    totals->addWidget(InvoiceListLabel(this, "LabelNetto", QStringLiteral("Nettó:")));
    totals->addWidget(NettoText);
    totals->addWidget(InvoiceListLabel(this, "LabelAfa", QStringLiteral("Áfa:")));
    totals->addWidget(AfaText);
    totals->addWidget(InvoiceListLabel(this, "LabelBrutto", QStringLiteral("Bruttó:")));
    totals->addWidget(BruttoText);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    ElozoBtn = new QPushButton(QStringLiteral("< &Előző"), this);
    ElozoBtn->setObjectName(QStringLiteral("ElozoBtn"));
    KovetkezoBtn = new QPushButton(QStringLiteral("&Következő >"), this);
    KovetkezoBtn->setObjectName(QStringLiteral("KovetkezoBtn"));
    BezarBtn = new QPushButton(QStringLiteral("&Bezárás"), this);
    BezarBtn->setObjectName(QStringLiteral("BezarBtn"));
    for (QPushButton* b : {ElozoBtn, KovetkezoBtn, BezarBtn})
        DeclareTextKind(b, TextKind::Caption);
    buttons->addWidget(ElozoBtn);
    buttons->addWidget(KovetkezoBtn);
    buttons->addStretch();
    buttons->addWidget(BezarBtn);
    layout->addLayout(buttons);
    connect(ElozoBtn, &QPushButton::clicked, this, [this] { Previous(); });
    connect(KovetkezoBtn, &QPushButton::clicked, this, [this] { Next(); });
    connect(BezarBtn, &QPushButton::clicked, this, [this] { accept(); });
    resize(900, 560);
}

TSzamlakivetitForm::~TSzamlakivetitForm() = default;

void TSzamlakivetitForm::SetIncomingMode(bool incoming) {
    m_incoming = incoming;
}

void TSzamlakivetitForm::LoadInvoice() {
    if (!List || !List->HasRows())
        return;
    SqlDataSet& row = List->List();
    const auto value = [&row](const char* field) {
        const Field* f = row.findField(QString::fromLatin1(field));
        return f ? row.fieldValue(f->fieldName()) : QVariant();
    };
    LoadRoundingPrecisions(m_incoming, Session().BaseCurrencyCode);
    SorszamText->setText(
        value("szamlaszam").toString() +
        (m_incoming ? QStringLiteral(" (") + value("kod").toString() + QLatin1Char(')') : QString()));
    KeltText->setText(dateText(value("kelt")));
    TeljesitesText->setText(dateText(value("teljesites")));
    EsedekessegText->setText(dateText(value("esedekesseg")));
    KifizetesText->setText(dateText(value("kifizetes")));
    FizmodText->setText(value("fizetesimodszoveg").toString());
    MegjegyzesText->setText(value("CalcMegjegyzes").toString());
    m_key = m_incoming ? value("kod").toString() : value("szamlaszam").toString();
    m_stored = InvoiceHeaderChange::Read(m_dm.ADOConnection1, m_incoming, m_key);
    const auto fill = [this](QComboBox* box, const QString& sql, int current) {
        box->clear();
        box->addItem(QString(), 0);
        QSqlQuery q = m_dm.ADOConnection1.exec(sql);
        while (q.next())
            box->addItem(q.value(0).toString() + QStringLiteral(". ") + q.value(1).toString(),
                         q.value(0).toInt());
        const int index = box->findData(current);
        if (index < 0 && current != 0)
            box->addItem(QString::number(current), current);
        box->setCurrentIndex(std::max(0, box->findData(current)));
    };
    const int language = CurrentLanguageNumber();
    const auto named = [language](const char* column) {
        return language <= 1 ? QString::fromLatin1(column)
                             : QStringLiteral("coalesce(nullif(%1%2, ''), %1)")
                                   .arg(QString::fromLatin1(column))
                                   .arg(language);
    };
    fill(szlacsopcombo,
         QStringLiteral("SELECT kod, %1 FROM %2 ORDER BY kod")
             .arg(named("megnevezes"), m_incoming ? QStringLiteral("bszcsop") : QStringLiteral("kszcsop")),
         m_stored.group);
    fill(cbReszlegszam,
         QStringLiteral("SELECT reszkod, %1 FROM reszleg ORDER BY reszkod").arg(named("resznev")),
         m_stored.department);
    fill(cbMunkaszam,
         QStringLiteral("SELECT munkod, %1 FROM munkaszam ORDER BY munkod").arg(named("munmegnev")),
         m_stored.job);
    const bool departments =
        Session().HasRight && Session().HasRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM"));
    cbReszlegszam->setEnabled(departments);
    cbMunkaszam->setEnabled(departments);
    const QString currency = QLatin1Char(' ') + Session().BaseCurrencyName;
    NettoText->setText(FormatAmount(Session().NetDecimals, value("netto").toDouble()) + currency);
    AfaText->setText(FormatAmount(Session().VatDecimals, value("calcafaertek").toDouble()) + currency);
    BruttoText->setText(FormatAmount(Session().GrossDecimals, value("brutto").toDouble()) + currency);
    const QString address =
        m_dm.ADOConnection1
            .scalar(m_incoming ? QStringLiteral("SELECT egyedicim FROM bejovo WHERE kod = ?")
                               : QStringLiteral("SELECT egyedicim FROM kimeno WHERE szamlaszam = ?"),
                    {m_incoming ? value("kod") : value("szamlaszam")})
            .toString();
    VevoRich->setPlainText(
        QString(address).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(13), QChar(10)));
    // The items with their names in one statement; hidden item rows are not shown.
    const int n = CurrentLanguageNumber();
    const QString name = n <= 1 ? QStringLiteral("k2.arumegnevezes")
                                : QStringLiteral("coalesce(nullif(k2.arumegnevezes2, ''), k2.arumegnevezes)");
    wwKonyvQuery->close();
    wwKonyvQuery->sql = {
        QStringLiteral(
            "SELECT a1.arukod AS termekkod, %1 AS arumegnevezes, k.mennyiseg, k.mee, k2.gyariszam, "
            "k.egysegar AS origegysegar, k.netto AS orignetto, k.afakulcs, k.afaertek, k.brutto")
            .arg(name),
        QStringLiteral(
            "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam LEFT JOIN aru1 a1 ON a1.kod = k.arukod"),
        m_incoming ? QStringLiteral(
                         "WHERE k.bizonylatszam = CAST(:szamla AS varchar(20)) AND k.mozgaskod IN ('Q', 'D') "
                         "AND coalesce(k2.rejtett, 0) = 0")
                   : QStringLiteral("WHERE k.bizonylatszam = :szamla AND k.mozgaskod IN ('S', 'E') AND "
                                    "coalesce(k2.rejtett, 0) = 0"),
        QStringLiteral("ORDER BY k.sorszam")};
    wwKonyvQuery->clearParams();
    wwKonyvQuery->setParam(QStringLiteral("szamla"),
                           m_incoming ? value("kod").toString() : value("szamlaszam").toString());
    wwKonyvQuery->open();
    TetelekGrid->setColumns({{QStringLiteral("termekkod"), 10, Msg::rvTermekkod.text()},
                             {QStringLiteral("arumegnevezes"), 30, Msg::rvMegnevezes.text()},
                             {QStringLiteral("mennyiseg"), 10, Msg::rvMennyiseg.text()},
                             {QStringLiteral("mee"), 12, Msg::rvMee.text()},
                             {QStringLiteral("gyariszam"), 14, Msg::rvGyariszam.text()},
                             {QStringLiteral("origegysegar"), 12, Msg::rvEgysegAr.text()},
                             {QStringLiteral("orignetto"), 12, Msg::rvNetto.text()},
                             {QStringLiteral("afaertek"), 12, Msg::rvAfa.text()},
                             {QStringLiteral("brutto"), 12, Msg::rvBrutto.text()}});
    BuildActionLinks();
    ElozoBtn->setEnabled(!row.bof() && row.recNo() > 1);
    KovetkezoBtn->setEnabled(!row.eof());
}

void TSzamlakivetitForm::BuildActionLinks() {
    auto* links = static_cast<QHBoxLayout*>(HiperlinkPanel->layout());
    while (QLayoutItem* item = links->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!List)
        return;
    List->PopupMenu1Popup();
    for (QAction* action : {List->BizonylatKeszit, List->Helyesbito, List->Storno, List->Kiegyenlites,
                            List->Kiegyenlitesek, List->ActNyomt2}) {
        if (!action->isVisible())
            continue;
        auto* link = new QLabel(HiperlinkPanel);
        link->setObjectName(action->objectName() + QStringLiteral("Label"));
        link->setText(QStringLiteral("<a href=\"run\">%1</a>")
                          .arg(action->text().remove(QLatin1Char('&')).toHtmlEscaped()));
        link->setToolTip(action->toolTip());
        link->setEnabled(action->isEnabled());
        connect(link, &QLabel::linkActivated, action, [action] {
            if (action->isEnabled())
                action->trigger();
        });
        links->addWidget(link);
    }
    links->addStretch();
}

InvoiceHeaderValues TSzamlakivetitForm::Chosen() const {
    return {szlacsopcombo->currentData().toInt(), cbReszlegszam->currentData().toInt(),
            cbMunkaszam->currentData().toInt()};
}

void TSzamlakivetitForm::SavePendingChanges() {
    if (m_key.isEmpty())
        return;
    InvoiceHeaderValues chosen = Chosen();
    if (chosen == m_stored)
        return;
    const auto restore = [this] {
        szlacsopcombo->setCurrentIndex(std::max(0, szlacsopcombo->findData(m_stored.group)));
        cbReszlegszam->setCurrentIndex(std::max(0, cbReszlegszam->findData(m_stored.department)));
        cbMunkaszam->setCurrentIndex(std::max(0, cbMunkaszam->findData(m_stored.job)));
    };
    if (AskQuestionWithCaption(Msg::MSG_MENTI_A_VALTOZASOKAT, Msg::MSG_KERDES.text()) != mrYes) {
        restore();
        return;
    }
    const bool groupChanged = chosen.group != m_stored.group;
    if (groupChanged) {
        const QString kind = List ? List->List().fieldValue(QStringLiteral("tipus")).toString() : QString();
        const bool manual = kind.trimmed() == QLatin1String("2") || kind.trimmed() == QLatin1String("3");
        const QString right = InvoiceHeaderChange::GroupRight(m_incoming, kind, manual);
        if (!(Session().HasRight && Session().HasRight(right))) {
            ShowWarningWithCaption(Msg::MSG_MUVELETHEZ_NINCS_ENGEDELY, Msg::MSG_HOZZAFERES_MEGTAGADVA.text());
            chosen.group = m_stored.group;
            szlacsopcombo->setCurrentIndex(std::max(0, szlacsopcombo->findData(m_stored.group)));
        }
    }
    InvoiceHeaderChange::Write(m_dm.ADOConnection1, m_incoming, m_key, m_stored, chosen);
    if (chosen.group != m_stored.group && Session().LogEvent)
        Session().LogEvent(11004, 0, QString(),
                           m_incoming ? List->List().fieldValue(QStringLiteral("szamlaszam")).toString()
                                      : m_key);
    m_stored = chosen;
    // The list shows the stored values and stays on the invoice.
    if (List)
        List->Refresh();
}

void TSzamlakivetitForm::Previous() {
    if (!List || !List->HasRows())
        return;
    SavePendingChanges();
    List->List().prior();
    LoadInvoice();
}

void TSzamlakivetitForm::Next() {
    if (!List || !List->HasRows())
        return;
    SavePendingChanges();
    SqlDataSet& row = List->List();
    row.next();
    if (row.eof())
        row.last();
    LoadInvoice();
}

void TSzamlakivetitForm::Run() {
    TranslateComponent(this);
    LoadInvoice();
    if (Session().LogEvent && List && List->HasRows())
        Session().LogEvent(m_incoming ? 13004 : 13002, 0, QString(), List->CurrentKey());
    modalRunner().runModal(*this);
    SavePendingChanges();
    m_key.clear();
    wwKonyvQuery->close();
}

} // namespace cv
