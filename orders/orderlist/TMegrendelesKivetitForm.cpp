// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/TMegrendelesKivetitForm.h"

#include "common/LanguageFormats.h"
#include "orders/offers/OfferView.h"
#include "orders/offers/ViewItemColumns.h"
#include "stock/StockWindowHelpers.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Field.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// A label for a value: its text can be selected with the mouse and copied. The caller places it in
// a layout.
QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// Builds the window once, with neutral captions and no data. Whatever depends on the kind of order
// is set in showEvent, and whatever depends on the order itself in ShowCurrentOrder.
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
    // This stretch has to stay the last item of the layout: BuildActionLinks inserts its links
    // just before it, which keeps them at the top.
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
    // Labels kept in members get another caption in showEvent for each kind of order; the ones
    // created in place read the same for both.
    LabelKelt = StockLabel(this, "LabelKelt", QStringLiteral("Kiállítás kelte:"));
    header->addRow(LabelKelt, KeltLabel);
    LabelMasodikDatum = StockLabel(this, "LabelMasodikDatum", QStringLiteral("Megrendelés beérkezése:"));
    header->addRow(LabelMasodikDatum, MasodikDatumLabel);
    LabelUgyfel = StockLabel(this, "LabelUgyfel", QStringLiteral("Ügyfél:"));
    header->addRow(LabelUgyfel, UgyfelLabel);
    header->addRow(StockLabel(this, "LabelBizonylat", QStringLiteral("Bizonylat száma:")), BizonylatLabel);
    MegrendelesLabel = valueLabel(this, "MegrendelesLabel");
    LabelMegrendeles = StockLabel(this, "LabelMegrendeles", QStringLiteral("Megrendelés száma:"));
    header->addRow(LabelMegrendeles, MegrendelesLabel);
    LabelCsoport = StockLabel(this, "LabelCsoport", QStringLiteral("Csoport:"));
    header->addRow(LabelCsoport, CsoportCombo);
    header->addRow(StockLabel(this, "LabelReszlegszam", QStringLiteral("Részlegszám:")), ReszlegszamCombo);
    header->addRow(StockLabel(this, "LabelMunkaszam", QStringLiteral("Munkaszám:")), MunkaszamCombo);
    layout->addLayout(header);
    layout->addWidget(MegjegyzesLabel);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* items = new QWidget(PageControl1);
    items->setObjectName(QStringLiteral("TabTetelek"));
    DeclareTextKind(items, TextKind::Caption);
    PageControl1->addTab(items, QStringLiteral("Tételek"));
    auto* il = new QVBoxLayout(items);
    TetelQuery = new SqlDataSet(QStringLiteral("TetelQuery"), &company(), this);
    // Declares one item column with the title it has until ShowItemColumns sets the columns. A
    // size is given for text fields only.
    const auto field = [this](const char* name, FieldType type, const QString& label, int size = 0) {
        TetelQuery->addField(QString::fromLatin1(name), type, size).displayLabel = label;
    };
    field("TERMEKKOD", FieldType::String, QStringLiteral("Termékkód"), 30);
    field("CIKKSZAM", FieldType::String, QStringLiteral("Cikkszám"), 14);
    field("ARUMEGNEVEZES", FieldType::String, QStringLiteral("Megnevezés"), 140);
    field("VTSZ", FieldType::String, QStringLiteral("VTSZ/SZJ"), 15);
    field("GYARISZAM", FieldType::String, QStringLiteral("Gyáriszám"), 20);
    field("AFANEV", FieldType::String, QStringLiteral("Áfa"), 20);
    field("MENNYISEG", FieldType::Float, QStringLiteral("Mennyiség"));
    field("MEE", FieldType::String, QStringLiteral("Mee."), 10);
    // The FT columns and the plain ones hold the same amounts twice; the plain ones are in the
    // currency of the order, and the totals under the grid are added up from those.
    field("FTEGYSEGAR", FieldType::Float, QStringLiteral("Egységár"));
    field("FTNETTO", FieldType::Float, QStringLiteral("Nettó"));
    field("FTAFAERTEK", FieldType::Float, QStringLiteral("Áfaérték"));
    field("FTBRUTTO", FieldType::Float, QStringLiteral("Bruttó"));
    field("EGYSEGAR", FieldType::Float, QStringLiteral("Valutás egységár"));
    field("NETTO", FieldType::Float, QStringLiteral("Valutás nettó érték"));
    field("AFAERTEK", FieldType::Float, QStringLiteral("Valutás áfaérték"));
    field("BRUTTO", FieldType::Float, QStringLiteral("Valutás bruttó érték"));
    field("MEGJEGYZES", FieldType::String, QStringLiteral("Megjegyzés"), 30);
    // The hidden columns the formats and the currency come from.
    for (const char* name : {"VALUTAKOD", "KMENNYISEG", "KEGYSEGAR", "KNETTO", "KAFA", "KBRUTTO"})
        TetelQuery->addField(QString::fromLatin1(name), FieldType::Integer);
    // The currency's name, shown after each total.
    TetelQuery->addField(QStringLiteral("VALUTANEM"), FieldType::String, 4);
    // Only a starting statement: the query stays closed here, and ShowCurrentOrder sets the
    // statement of the right kind before it opens it.
    TetelQuery->setSql(OfferView::ItemsSql('R'));
    TetelDS = new DataSource(QStringLiteral("TetelDS"), this);
    TetelDS->setDataSet(TetelQuery);
    TetelGrid = new DataGrid(QStringLiteral("TetelGrid"), items);
    TetelGrid->setDataSource(TetelDS);
    TetelGrid->setGridReadOnly(true);
    TetelGrid->setUseFields(false);
    il->addWidget(TetelGrid, 1);
    OsszesenLabel = valueLabel(items, "OsszesenLabel");
    il->addWidget(OsszesenLabel);
    // Called while the query is still closed, so it sets the columns and leaves the totals empty.
    // It writes to TetelGrid and OsszesenLabel, which must exist by now.
    ShowItemColumns();
    auto* texts = new QWidget(PageControl1);
    texts->setObjectName(QStringLiteral("TabSzovegek"));
    DeclareTextKind(texts, TextKind::Caption);
    PageControl1->addTab(texts, QStringLiteral("Megjegyzések"));
    auto* tl = new QVBoxLayout(texts);
    FelsoMemo = new QTextEdit(texts);
    FelsoMemo->setObjectName(QStringLiteral("FelsoMemo"));
    FelsoMemo->setReadOnly(true);
    AlsoMemo = new QTextEdit(texts);
    AlsoMemo->setObjectName(QStringLiteral("AlsoMemo"));
    AlsoMemo->setReadOnly(true);
    tl->addWidget(StockLabel(texts, "LabelFelsoSzoveg", QStringLiteral("Megjegyzés felső szövege:")));
    tl->addWidget(FelsoMemo);
    tl->addWidget(StockLabel(texts, "LabelAlsoSzoveg", QStringLiteral("Megjegyzés alsó szövege:")));
    tl->addWidget(AlsoMemo);
    layout->addWidget(PageControl1, 1);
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
    // The assignments are stored here and in Step; done() itself keeps only the window's layout.
    connect(BezarBtn, &QPushButton::clicked, this, [this] {
        SaveChanges();
        accept();
    });
    // The activated signal comes only from a choice of the user. Setting the index in code, as
    // ShowCurrentOrder and confirmChange do, raises no question.
    connect(ReszlegszamCombo, &QComboBox::activated, this, [this] {
        confirmChange(ReszlegszamCombo, m_department, "msgReszlegszamValtozik",
                      QStringLiteral("Biztosan megváltoztatja a részlegszámot?"));
    });
    connect(MunkaszamCombo, &QComboBox::activated, this, [this] {
        confirmChange(MunkaszamCombo, m_job, "msgMunkaszamValtozik",
                      QStringLiteral("Biztosan megváltoztatja a munkaszámot?"));
    });
    resize(760, 520);
    GrowToScreenShare(this);
    // F1: the help of the kind of order shown.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // The mode is read when the key is pressed, because it may be set after the constructor has
    // run.
    connect(help, &QShortcut::activated, this, [this] {
        ShowHelpPage(ConfirmationMode ? QStringLiteral("lapok_v_megtekintes.htm")
                                      : QStringLiteral("lapok_m_megtekintes.htm"));
    });
}

OrderListMode TMegrendelesKivetitForm::mode() const {
    return ConfirmationMode ? OrderListMode::Confirmations : OrderListMode::SupplierOrders;
}

// The sentence stored for this form under the key, with the Hungarian text given here as the
// fallback.
QString TMegrendelesKivetitForm::text(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// Asks before a department or a job is changed. remembered is m_department or m_job itself: with 3
// stored and 5 chosen, a yes makes it 5, so choosing 5 again asks nothing, and a no puts the box
// back to 3. Nothing reaches the database until SaveChanges.
void TMegrendelesKivetitForm::confirmChange(QComboBox* box, int& remembered, const char* key,
                                            const QString& hungarian) {
    const int chosen = box->currentData().toInt();
    if (chosen == remembered)
        return;
    // Checked here as well as in showEvent, which disables the boxes without this right.
    if (!StockHasRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM"))) {
        ShowNoRightMessage();
    } else if (AskQuestionWithCaption(MessageText(text(key, hungarian)), Msg::SZO_KERDES.text()) == mrYes) {
        remembered = chosen;
        return;
    }
    // Reached both without the right and after a no. findData gives -1 for a value that is not in
    // the list, and the first entry is selected then, as -1 would leave the box blank.
    box->setCurrentIndex(qMax(0, box->findData(remembered)));
}

int TMegrendelesKivetitForm::Run() {
    return modalRunner().runModal(*this);
}

// The order of the steps matters: translation first, so that the captions set for the kind of
// order are not overwritten; the boxes filled before ShowCurrentOrder, which selects their entries
// by value; the saved layout last, when the columns exist.
void TMegrendelesKivetitForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // The column titles in the current language, also while no order is shown.
    ShowItemColumns();
    FillDepartmentAndJobCombos(ReszlegszamCombo, MunkaszamCombo, false);
    // Refilled at each show, for the kind of order and the language of that moment. The blank
    // entry with the value 0 stands for no group.
    CsoportCombo->clear();
    CsoportCombo->addItem(QString(), 0);
    const int n = CurrentLanguageNumber();
    // In language 2 the expression is coalesce(nullif(megnevezes2, ''), megnevezes), so a group
    // whose translation is empty or NULL shows its base name. Only a number goes into the SQL
    // text.
    const QString name = n <= 1 ? QStringLiteral("megnevezes")
                                : QStringLiteral("coalesce(nullif(megnevezes%1, ''), megnevezes)").arg(n);
    // Both kinds keep their groups in one table, told apart by tipus: 1 for confirmations, 2 for
    // supplier orders.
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
    // The labels name the kind of order: its issue date, its partner, its group and its second date.
    LabelKelt->setText(
        ConfirmationMode
            ? text("msgVisszaigKiallKelt", QStringLiteral("Visszaigazolás kiállításának kelte:"))
            : text("msgSzMegrendKiallKelt", QStringLiteral("Szállítói megrendelés kiállításának kelte:")));
    LabelUgyfel->setText(ConfirmationMode ? text("msgUgyfel", QStringLiteral("Ügyfél:"))
                                          : Msg::rsSzallito.text());
    LabelCsoport->setText(ConfirmationMode
                              ? text("msgVisszaigCsop", QStringLiteral("Visszaigazolás csoportja:"))
                              : text("msgSzMegrendCsop", QStringLiteral("Megrendelés csoportja:")));
    // Must match the field ShowCurrentOrder reads for this label: BKELT for a confirmation,
    // AKTIVALAS for a supplier order.
    LabelMasodikDatum->setText(ConfirmationMode ? Msg::rsSzMegrendBeerk.text()
                                                : Msg::rsAktivalasDatuma.text());
    ShowCurrentOrder();
    // The bounds and the item columns as the user left them, per kind of order; the titles stay those
    // of the current language.
    // The bounds and the widths of the item columns as the user left them; the columns themselves
    // follow the document's currency.
    if (AblakParamRoutines().ApplyLayout(layoutKey(), this, TetelGrid))
        ShowItemColumns();
}

// The name under which the layout is saved and found again, one for each kind of order. Changing a
// key would leave the layouts already saved under it unused.
QString TMegrendelesKivetitForm::layoutKey() const {
    return ConfirmationMode ? QStringLiteral("VMegrendelésKivetít") : QStringLiteral("SzMegrendelésKivetít");
}

// accept(), reject() and closing the window all end here, so the layout is kept whichever way the
// user leaves. It is read before the base class hides the window.
void TMegrendelesKivetitForm::done(int result) {
    AblakParamRoutines().PutLayout(layoutKey(), this, TetelGrid);
    QDialog::done(result);
}

// Shows the row on which FejlecDS stands. Called when the window opens, after a step and after an
// action from the links. Without a current row it returns at once and what was shown stays.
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
    // Number and year together, as in 12/2024; also the name under which changes and events are
    // logged.
    m_identifier = value("AZONOSITO").toString().trimmed() + QLatin1Char('/') + value("EVSZAM").toString();
    // Read from the order itself, not from the list row. The department and the job are remembered
    // as the values confirmChange compares with and goes back to.
    const OrderAssignments stored = OrderAssignmentChange::Read(mode(), m_kod);
    m_department = stored.department;
    m_job = stored.job;
    // A group no longer in the list shows as the blank first entry.
    CsoportCombo->setCurrentIndex(qMax(0, CsoportCombo->findData(stored.group)));
    ReszlegszamCombo->setCurrentIndex(qMax(0, ReszlegszamCombo->findData(stored.department)));
    MunkaszamCombo->setCurrentIndex(qMax(0, MunkaszamCombo->findData(stored.job)));
    AzonositoLabel->setText(m_identifier);
    KeltLabel->setText(DateText(value("KKELT").toDate()));
    MasodikDatumLabel->setText(DateText((ConfirmationMode ? value("BKELT") : value("AKTIVALAS")).toDate()));
    UgyfelLabel->setText(value("UGYFEL").toString());
    BizonylatLabel->setText(documentText(value("SZAMLASZAM").toString().trimmed(),
                                         value("BIZONYLATSZAM").toInt(), value("LEZART").toInt() != 0));
    // A confirmation names the supplier order made from it.
    LabelMegrendeles->setVisible(ConfirmationMode);
    MegrendelesLabel->setVisible(ConfirmationMode);
    if (ConfirmationMode) {
        // The join gives no row when no supplier order belongs to the confirmation, and the label
        // then says that none was made.
        QSqlQuery order = company().exec(
            QStringLiteral(
                "SELECT trim(s.azonosito) || '/' || s.evszam FROM vmegrendeles v JOIN szmegrendeles s "
                "ON s.kod = v.megrendeles WHERE v.kod = ?"),
            {m_kod});
        MegrendelesLabel->setText(order.next() ? order.value(0).toString() : Msg::rsNemKeszult.text());
    }
    const int carried = value("ATVEZETVE").toInt();
    QString remark;
    // Being voided comes before being carried over: an order that is both shows only the first
    // remark.
    if (value("RONTOTT").toInt() != 0)
        remark = ConfirmationMode
                     ? Msg::rsVisszaigazolasRontott.text()
                     : text("msgSzMegrendelesRontott", QStringLiteral("Rontott szállítói megrendelés"));
    else if (carried != 0)
        remark = (ConfirmationMode ? Msg::MSG_ATVEZETETT_VISSZAIG : Msg::MSG_ATVEZETETT_MEGRENDELES)
                     .format(carried);
    MegjegyzesLabel->setText(remark);
    MegjegyzesLabel->setVisible(!remark.isEmpty());
    // The texts come from the order itself: the per-product lists carry no texts.
    QSqlQuery texts = company().exec(QStringLiteral("SELECT felsoszoveg, alsoszoveg FROM %1 WHERE kod = ?")
                                         .arg(OrderListQuery::HeaderTable(mode())),
                                     {m_kod});
    // Without a row both boxes are emptied; otherwise they would go on showing the texts of the
    // order viewed before.
    const bool found = texts.next();
    FelsoMemo->setHtml(found ? texts.value(0).toString() : QString());
    AlsoMemo->setHtml(found ? texts.value(1).toString() : QString());
    // Closed first, because the statement changes with the kind of order. The item kind is a text
    // whose first letter, R or M, selects it.
    TetelQuery->close();
    TetelQuery->setSql(OfferView::ItemsSql(OrderListQuery::ItemKind(mode()).at(0).toLatin1()));
    TetelQuery->setParam(QStringLiteral("ParamIktatoszam"), QString::number(m_kod));
    TetelQuery->open();
    // Only after the open: the currency, the amount formats and the totals come from the rows just
    // read.
    ShowItemColumns();
    // Rows are counted from 1. On row 1 of 5 only the next button works, on row 5 only the
    // previous one. Step has no check of its own for the ends of the list and relies on this.
    const int row = FejlecDS->recNo();
    ElozoBtn->setEnabled(row > 1);
    KovetkezoBtn->setEnabled(row < FejlecDS->recordCount());
    // Rebuilt for each order, as an action may be enabled for one and disabled for the next.
    BuildActionLinks();
    // An event is written each time an order is shown, so also after a step or an action. Its
    // label is in the base language, so that the log reads the same whichever language the user
    // works in.
    if (Session().LogEvent) {
        QString label = GetBaseLanguageMessageText(Msg::rsIktatoSzam.key());
        if (label.isEmpty())
            label = Msg::rsIktatoSzam.defaultText();
        Session().LogEvent(ConfirmationMode ? 13012 : 13014, 0,
                           label + QLatin1Char(' ') + QString::number(m_kod), m_identifier);
    }
}

// Sets the columns and the line of totals from the open items. It also runs with the query closed
// or empty, and then leaves the totals blank. The titles are looked up at each call, so they
// follow the current language.
void TMegrendelesKivetitForm::ShowItemColumns() {
    const bool rows = TetelQuery->isActive() && !TetelQuery->isEmpty();
    TetelGrid->setColumns(
        ViewItemColumns(*TetelQuery, TetelGrid->columns(),
                        {text("msgValutasEgysegar", QStringLiteral("Valutás egységár")),
                         Msg::rvValutaNetto.text(), Msg::rvValutaAfaert.text(), Msg::rvValutaBrutto.text()}));
    // Reads the current row, and gives an empty value when there are no rows to read from. The
    // formats and the currency of that one row stand for the whole document.
    const auto first = [&](const char* name) {
        return rows ? TetelQuery->fieldValue(QString::fromLatin1(name)) : QVariant();
    };
    const QString currencyName = first("VALUTANEM").toString().trimmed();
    // Items that name no currency are taken to be in the base currency of the company.
    const QString own =
        QLatin1Char(' ') + (currencyName.isEmpty() ? Session().BaseCurrencyName : currencyName);
    // The totals in the order's own currency.
    double net = 0, vat = 0, gross = 0;
    // With no rows the loop ends before it touches the query. Two rows with NETTO 100 and 50 give
    // a net total of 150.
    for (int r = 0; rows && r < TetelQuery->recordCount(); ++r) {
        net += TetelQuery->valueAt(r, TetelQuery->fieldByName(QStringLiteral("NETTO"))).toDouble();
        vat += TetelQuery->valueAt(r, TetelQuery->fieldByName(QStringLiteral("AFAERTEK"))).toDouble();
        gross += TetelQuery->valueAt(r, TetelQuery->fieldByName(QStringLiteral("BRUTTO"))).toDouble();
    }
    // Each total has its own format, taken from the same K field as its column, since net, VAT and
    // gross may be shown with different decimals.
    const QList<std::pair<QString, QString>> totals{
        {text("msgNetto", QStringLiteral("Nettó:")), FormatAmount(first("KNETTO").toInt(), net)},
        {text("msgAfa", QStringLiteral("ÁFA:")), FormatAmount(first("KAFA").toInt(), vat)},
        {text("msgBrutto", QStringLiteral("Bruttó:")), FormatAmount(first("KBRUTTO").toInt(), gross)}};
    QStringList parts;
    for (const auto& [caption, amount] : totals)
        parts << caption + QLatin1Char(' ') + amount + own;
    // Emptied for an order without items, so that the totals of the previous one do not stay.
    OsszesenLabel->setText(rows ? parts.join(QStringLiteral("    ")) : QString());
}

// The document made from the order: an invoice by its number (a supplier order's incoming invoice by
// its key, then the supplier's invoice number in brackets), a confirmation's delivery note by its
// identifier, a supplier order's stock receipt by its number; a supplier order closed without any
// document says so; otherwise none was made.
QString TMegrendelesKivetitForm::documentText(const QString& invoice, int document, bool closed) const {
    // "0" counts as no invoice, just like an empty text, and the search goes on with the document
    // number.
    if (!invoice.isEmpty() && invoice != QLatin1String("0")) {
        if (ConfirmationMode)
            return invoice;
        // The key is compared as text, so a value that is not a number finds nothing instead of
        // failing in a cast. Key 57 with the supplier's number A-12 is shown as 57 (A-12); without
        // a matching row the key stands alone.
        QSqlQuery incoming = company().exec(
            QStringLiteral("SELECT szamlaszam FROM bejovo WHERE CAST(kod AS varchar) = ?"), {invoice});
        return incoming.next() ? invoice + QStringLiteral(" (") + incoming.value(0).toString().trimmed() +
                                     QLatin1Char(')')
                               : invoice;
    }
    if (document != 0) {
        if (!ConfirmationMode)
            return QString::number(document);
        QSqlQuery note =
            company().exec(QStringLiteral("SELECT azonosito FROM kszallito WHERE sorszam = ?"), {document});
        // A missing delivery note or one with a blank identifier is shown by its serial number.
        // The value is read only after next() has found a row.
        return note.next() && !note.value(0).toString().trimmed().isEmpty()
                   ? note.value(0).toString().trimmed()
                   : QString::number(document);
    }
    // Tested last, because an order with an invoice or a receipt may be closed too, and then its
    // document is what matters.
    if (!ConfirmationMode && closed)
        return text("msgLezartMegrendeles", QStringLiteral("Lezárt megrendelés"));
    return Msg::rsNemKeszult.text();
}

void TMegrendelesKivetitForm::BuildActionLinks() {
    // Later, since a link's own click may be what rebuilds them.
    for (QLabel* link : std::as_const(Links)) {
        // Hidden at once, since deleteLater removes the label only when control is back in the
        // event loop, and the old links would stand beside the new ones until then.
        link->hide();
        link->deleteLater();
    }
    Links.clear();
    // Links are offered only when the view was opened from the order list and a source of actions
    // was given. In other cases the list is empty and the panel disappears.
    const QList<QAction*> actions =
        Opener == QLatin1String("MegrendelesLekerdForm") && ActionLinks ? ActionLinks() : QList<QAction*>{};
    LinkPanel->setVisible(!actions.isEmpty());
    // Relies on the constructor having given the panel a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(LinkPanel->layout());
    for (QAction* action : actions) {
        QString caption = action->text();
        // Removes the keyboard mark of a menu caption but keeps a real ampersand: "A && &B" first
        // hides the double one behind a control character, loses the single one, and ends as "A &
        // B".
        caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
        caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        // Escaped because the label shows rich text: an ampersand or an angle bracket in the
        // caption would otherwise be read as markup.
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
        // The lambda keeps the action and not the label, as the label is replaced while it runs.
        // The action belongs to the opener and has to live as long as the link.
        connect(link, &QLabel::linkActivated, this, [this, action] {
            action->trigger();
            // The action may have changed the order or moved the list; the view follows.
            ShowCurrentOrder();
        });
        // Goes in just before the closing stretch: with only the stretch there the first link gets
        // index 0, the next one index 1, so the links keep the order of the actions.
        layout->insertWidget(layout->count() - 1, link);
        Links << link;
    }
}

// Stores the three boxes for the order now shown. It works from m_kod and m_identifier, not from
// the row of the list, so it must run before ShowCurrentOrder replaces them.
void TMegrendelesKivetitForm::SaveChanges() {
    if (m_kod == 0)
        return;
    OrderAssignments wanted{CsoportCombo->currentData().toInt(), ReszlegszamCombo->currentData().toInt(),
                            MunkaszamCombo->currentData().toInt()};
    try {
        // A failure is logged and shown but not passed on, so the step or the closing that asked
        // for the saving still goes ahead.
        OrderAssignmentChange::Save(mode(), m_kod, m_identifier, wanted);
    } catch (const std::exception& e) {
        LoggedUserMessageText(e);
        ShowWarning(MessageText(
            text("msgCsopBeallitasNemMentheto", QStringLiteral("Csoport-beállítás nem menthető"))));
    }
}

// Saves before it moves, because the boxes still belong to the order being left and
// ShowCurrentOrder fills them anew. The list's own data set is moved, so its current row goes
// along with the view.
void TMegrendelesKivetitForm::Step(bool forward) {
    SaveChanges();
    if (forward)
        FejlecDS->next();
    else
        FejlecDS->prior();
    ShowCurrentOrder();
}

} // namespace cv
