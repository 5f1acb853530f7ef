// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/editor/TSzallitolevelKeszitesForm.h"

#include "deliverynotes/editor/TSzallitolevelKeszitesConfirmForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentChecks.h"
#include "common/DocumentEditorParts.h"
#include "common/Language.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/NumberEntry.h"
#include "common/Prices.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/editor/InvoiceDataSets.h"
#include "invoicing/editor/InvoiceHeaderRules.h"
#include "invoicing/editor/InvoicePrices.h"
#include "invoicing/editor/InvoiceStockCache.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/sources/OrderConfirmationSource.h"
#include "platform/MessageService.h"
#include "printing/deliverynote/TDMSzallitoLevelNyomt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Edits one delivery note and saves it, keeping the header in Fejlec and the lines in Tetelek
// until the save. PrepareDocument starts a blank note or fills it from order confirmations. A line
// typed in is built by buildLine, booked against the working stock by checkStock and then written
// to Tetelek, after which the totals are worked out again. SaveDocument wraps saveDocument, which
// checks a draft, asks for confirmation, stores the note and then prints it. The print module
// reads the note back from this window through its Source pointer, so one print at a time is
// allowed. Both ways of closing end in finishClose, which reports the last saved serial.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

constexpr FieldType S = FieldType::String, I = FieldType::Integer, F = FieldType::Float,
                    T = FieldType::DateTime, M = FieldType::Memo;

void defineHeader(MemDataSet& ds) {
    AddHeaderFields(ds, {
                            {"SORSZAM", I, 0},
                            {"AZONOSITO", S, 16},
                            {"DATUM", T, 0},
                            {"ATVET", T, 0},
                            {"CELKOD", I, 0},
                            {"UGYFELCIMKOD", I, 0},
                            {"VALUTANEM", S, 4},
                            {"ARRAL", I, 0},
                            {"AFANELKUL", I, 0},
                            {"SZALLITOKOD", I, 0},
                            {"RONTOTT", I, 0},
                            {"MEGJEGYZES", M, 0},
                            {"RESZLEGSZAM", I, 0},
                            {"MUNKASZAM", I, 0},
                            {"NYELV", I, 0},
                            {"NETTO", F, 0},
                            {"BRUTTO", F, 0},
                        });
}

// Cuts at the first carriage return and then at the first line feed, so "A\r\nB" and "A\nB" both
// give "A"; text without a break comes back whole.
QString firstLine(const QString& text) {
    return text.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0);
}

} // namespace

TSzallitolevelKeszitesForm::TSzallitolevelKeszitesForm(TCegesDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm) {
    setObjectName(QStringLiteral("SzallitolevelKeszitesForm"));
    setWindowTitle(QStringLiteral("Szállítólevél készítése"));
    DeclareTextKind(this, TextKind::Caption);
    // The data sets come before the widgets because NewLineList below is handed Tetelekds.
    FejlecDs = NewMemDataSetWithSource(Fejlec, QStringLiteral("Fejlec"), QStringLiteral("FejlecDs"), this);
    defineHeader(*Fejlec);
    Tetelekds =
        NewMemDataSetWithSource(Tetelek, QStringLiteral("Tetelek"), QStringLiteral("Tetelekds"), this);
    DefineInvoiceItemFields(*Tetelek);
    SegedRakkesz = new MemDataSet(QStringLiteral("SegedRakkesz"), this);
    DefineWorkingStockFields(*SegedRakkesz);
    // The cache works on SegedRakkesz, so that data set has to exist and have its fields by now.
    m_stock = std::make_unique<InvoiceStockCache>(*SegedRakkesz);
    // One dialog serves all saves of this window. Its Open flag is what the customer button,
    // reject and closeEvent look at.
    ConfirmForm = new TSzallitolevelKeszitesConfirmForm(this);

    auto label = [this](const char* name, const QString& text) {
        return NewCaptionLabel(QLatin1String(name), text, this);
    };
    auto date = [this](const char* name) { return NewCalendarDateEdit(QLatin1String(name), this); };
    NewCustomerField(this, lblVevo, VevoCombo, VevoComboButton);
    lblCim = label("lblCim", QStringLiteral("Szállítási cím:"));
    CimCombo = new QComboBox(this);
    CimCombo->setObjectName(QStringLiteral("CimCombo"));
    CimCombo->setMinimumWidth(260);
    lblRaktar = label("lblRaktar", QStringLiteral("Raktár:"));
    RaktarCombo = new QComboBox(this);
    RaktarCombo->setObjectName(QStringLiteral("RaktarCombo"));
    lblDatum = label("lblDatum", QStringLiteral("Kelte:"));
    DatumDt = date("DatumDt");
    lblAtvet = label("lblAtvet", QStringLiteral("Átvétel dátuma:"));
    AtvetDt = date("AtvetDt");
    lblAzonosito = label("lblAzonosito", QStringLiteral("Azonosító:"));
    AzonositoLabel = new QLabel(this);
    AzonositoLabel->setObjectName(QStringLiteral("AzonositoLabel"));
    ArralCheck = NewCaptionCheckBox(QStringLiteral("ArralCheck"), QStringLiteral("Árral"), this);
    AfanelkulCheck = NewCaptionCheckBox(QStringLiteral("AfanelkulCheck"), QStringLiteral("Áfa nélkül"), this);

    NewProductField(this);
    KeszletLabel = new QLabel(this);
    KeszletLabel->setObjectName(QStringLiteral("KeszletLabel"));
    lblMennyiseg = label("lblMennyiseg", QStringLiteral("Mennyiség:"));
    MennyisegEdit = new AmountEdit(QStringLiteral("MennyisegEdit"), this);
    lblEgysegar = label("lblEgysegar", QStringLiteral("Egységár:"));
    EgysegarEdit = new AmountEdit(QStringLiteral("EgysegarEdit"), this);
    lblEngedmeny = label("lblEngedmeny", QStringLiteral("Engedmény (%):"));
    SorengedmenyEdit = new AmountEdit(QStringLiteral("SorengedmenyEdit"), this);
    // The limit covers what is entered in this field; buildLine applies the same rule again,
    // because AddLine can also be given a discount that never went through the field.
    SorengedmenyEdit->setLimit([](double percent) { return RefuseDiscount(percent); });
    lblGyariszam = label("lblGyariszam", QStringLiteral("Gyári szám:"));
    GyariszamEdit = new QLineEdit(this);
    GyariszamEdit->setObjectName(QStringLiteral("GyariszamEdit"));
    GyariszamEdit->setMaxLength(20);
    NewLineList(this, Tetelekds);
    lblMegjegyzes = label("lblMegjegyzes", QStringLiteral("Megjegyzés:"));
    MegjegyzesEdit = new QTextEdit(this);
    MegjegyzesEdit->setObjectName(QStringLiteral("MegjegyzesEdit"));
    MegjegyzesEdit->setAcceptRichText(false);
    MegjegyzesEdit->setMaximumHeight(60);
    SzallitoiprofilBtn =
        NewCaptionButton(QStringLiteral("SzallitoiprofilBtn"), QStringLiteral("Szállítói profil"), this);
    NyomtBtn = NewCaptionButton(QStringLiteral("NyomtBtn"), QStringLiteral("&Előnézet"), this);
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);
    // Push buttons in a QDialog are auto-default, so without this Enter in an entry field could
    // press one of them, for example start the save.
    for (QPushButton* b : {SzallitoiprofilBtn, NyomtBtn, OKBtn, CancelBtn}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    head->addWidget(lblVevo, 0, 0);
    auto* customer = new QHBoxLayout;
    customer->addWidget(VevoCombo, 1);
    customer->addWidget(VevoComboButton);
    head->addLayout(customer, 0, 1, 1, 3);
    head->addWidget(lblCim, 1, 0);
    head->addWidget(CimCombo, 1, 1, 1, 3);
    head->addWidget(lblRaktar, 2, 0);
    head->addWidget(RaktarCombo, 2, 1);
    head->addWidget(lblAzonosito, 2, 2);
    head->addWidget(AzonositoLabel, 2, 3);
    head->addWidget(lblDatum, 3, 0);
    head->addWidget(DatumDt, 3, 1);
    head->addWidget(lblAtvet, 3, 2);
    head->addWidget(AtvetDt, 3, 3);
    head->addWidget(ArralCheck, 4, 1);
    head->addWidget(AfanelkulCheck, 4, 3);
    layout->addLayout(head);
    AddLinePanel(layout, {KeszletLabel},
                 {lblMennyiseg, MennyisegEdit, lblEgysegar, EgysegarEdit, lblEngedmeny, SorengedmenyEdit,
                  lblGyariszam, GyariszamEdit});
    auto* remark = new QHBoxLayout;
    remark->addWidget(lblMegjegyzes);
    remark->addWidget(MegjegyzesEdit, 1);
    layout->addLayout(remark);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SzallitoiprofilBtn);
    buttons->addStretch();
    buttons->addWidget(NyomtBtn);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(VevoComboButton, &QToolButton::clicked, this, [this] { VevoComboButtonClick(); });
    // activated comes from a choice by the user, not from setCurrentIndex, so code that selects an
    // address has to write UGYFELCIMKOD itself, as loadOrders does.
    connect(CimCombo, &QComboBox::activated, this,
            [this] { writeHeader("UGYFELCIMKOD", CimCombo->currentData().toInt()); });
    connect(SzallitoiprofilBtn, &QPushButton::clicked, this, [this] { SzallitoiprofilBtnClick(); });
    connect(TermekComboButton, &QToolButton::clicked, this, [this] { TermekComboButtonClick(); });
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(ModBtn, &QPushButton::clicked, this, [this] { ModBtnClick(); });
    connect(NyomtBtn, &QPushButton::clicked, this, [this] { NyomtActionExecute(); });
    // setChecked in resetDocument raises this signal too when the state changes; by then both data
    // sets are open, and refreshTotals returns early if they are not.
    connect(ArralCheck, &QCheckBox::toggled, this, [this] { refreshTotals(); });
    // Moving in the list refills the entry fields. Code that appends many lines sets
    // EventsSuppressed to keep this quiet.
    connect(Tetelek, &DataSet::afterScroll, this, [this] { TetelekAfterScroll(); });
    // A click on a line shows it in the fields, also on the line already current.
    connect(TetelekGrid, &QAbstractItemView::clicked, this, [this] { TetelekAfterScroll(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    resize(860, 660);
    GrowToScreenShare(this);
}

// Defined here, where InvoiceStockCache is a complete type, as std::unique_ptr needs in order to
// delete it.
TSzallitolevelKeszitesForm::~TSzallitolevelKeszitesForm() = default;

QString TSzallitolevelKeszitesForm::windowText(const QString& key, const QString& hungarian) const {
    return GetComponentFormTextOr(key, this, hungarian);
}

// Posts one header field at once, so that Document and deliveryNote read the new value straight
// away. Fejlec must be open and hold its record, which resetDocument sees to.
void TSzallitolevelKeszitesForm::writeHeader(const char* field, const QVariant& value) {
    Fejlec->edit();
    Fejlec->fieldByName(QLatin1String(field)).setValue(value);
    Fejlec->post();
}

// The column headings are built again at each showing because they are translated texts. The
// serial number column follows the columns shared by the document editors.
void TSzallitolevelKeszitesForm::showEvent(QShowEvent* event) {
    TranslateComponent(this);
    QList<GridColumn> columns = DocumentLineColumns(this);
    columns << GridColumn{QStringLiteral("Gyariszam"), 14,
                          windowText(QStringLiteral("msgOszlopGyariszam"), QStringLiteral("Gyári szám")),
                          true};
    TetelekGrid->setColumns(columns);
    refreshTotals();
    QDialog::showEvent(event);
}

// The customer's own address first (0), then its further addresses (UGYFEL3.SORSZAM).
void TSzallitolevelKeszitesForm::fillAddresses(int customer) {
    // The list is emptied before the check, so a customer code of 0 leaves no addresses of an
    // earlier customer behind.
    CimCombo->clear();
    if (customer <= 0)
        return;
    // The customer code is bound twice, once for each half of the union. Sorting by the first
    // column puts the customer's own address, coded 0, ahead of the positive serials of ugyfel3.
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT 0, nev, irszam, varos, utca FROM ugyfel1 WHERE kod = ? UNION ALL SELECT sorszam, "
            "nev1, irszam, varos, utca FROM ugyfel3 WHERE kod = ? ORDER BY 1"),
        {customer, customer});
    while (q.next()) {
        QStringList parts;
        // Column 0 is the address code kept as item data; columns 1 to 4 make the text. Blank
        // parts are left out, so an address without a postcode reads "name, town, street" with no
        // doubled comma.
        for (int i = 1; i <= 4; ++i)
            if (!q.value(i).toString().trimmed().isEmpty())
                parts << q.value(i).toString().trimmed();
        CimCombo->addItem(parts.join(QStringLiteral(", ")), q.value(0).toInt());
    }
}

// Carries the VAT choice into the line arithmetic; the other settings keep their defaults.
LineEntryContext TSzallitolevelKeszitesForm::lineContext() const {
    LineEntryContext ctx;
    ctx.withoutVat = AfanelkulCheck->isChecked();
    return ctx;
}

// The sense is turned round here: with the "Áfa nélkül" box ticked, the totals are summed as for a
// document without a VAT rate field.
TotalsContext TSzallitolevelKeszitesForm::totalsContext() const {
    TotalsContext ctx;
    ctx.vatRateFieldShown = !AfanelkulCheck->isChecked();
    return ctx;
}

// Puts the window in the state of a blank note. PrepareDocument calls it at opening and
// saveDocument after a save that leaves the window open. The header record has to be posted before
// refreshTotals at the end, which writes NETTO and BRUTTO into it.
void TSzallitolevelKeszitesForm::resetDocument() {
    const QDate today = QDate::currentDate();
    Fejlec->close();
    Fejlec->open();
    Fejlec->append();
    // Serial 0 stands for a note not saved yet; saveDocument replaces it with the stored serial.
    Fejlec->fieldByName(QStringLiteral("SORSZAM")).setValue(0);
    Fejlec->fieldByName(QStringLiteral("CELKOD")).setValue(0);
    Fejlec->fieldByName(QStringLiteral("UGYFELCIMKOD")).setValue(0);
    Fejlec->fieldByName(QStringLiteral("RONTOTT")).setValue(0);
    // A note of its own is in the base language, as a new invoice is.
    Fejlec->fieldByName(QStringLiteral("NYELV")).setValue(0);
    Fejlec->fieldByName(QStringLiteral("VALUTANEM")).setValue(Session().BaseCurrencyName);
    Fejlec->fieldByName(QStringLiteral("SZALLITOKOD"))
        .setValue(ReadCompanySettingInt(QStringLiteral("Alapprofil"), QStringLiteral("1")));
    Fejlec->post();
    Tetelek->close();
    Tetelek->open();
    // The working stock holds what the lines of the previous note booked, so it must start empty
    // or those quantities would count against the new note.
    if (SegedRakkesz->isActive())
        SegedRakkesz->emptyTable();
    else
        SegedRakkesz->open();
    // The rules are read again for each note, so a changed company setting takes effect with the
    // next one. This assignment replaces the whole set, so negativeStockAllowed has to be set
    // after it.
    m_stock->rules = StockCacheRules();
    m_stock->rules.negativeStockAllowed =
        ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
    // With no orders attached, the customer can be chosen freely again; see VevoComboButtonClick.
    m_orders.clear();
    VevoCombo->clear();
    CimCombo->clear();
    DatumDt->setDate(today);
    AtvetDt->setDate(today);
    // The setting says "without prices", hence the negation: its default "0" leaves the price box
    // ticked.
    ArralCheck->setChecked(
        !ReadCompanySettingBool(QStringLiteral("Szallitolevel arnelkul"), QStringLiteral("0")));
    AfanelkulCheck->setChecked(false);
    MegjegyzesEdit->clear();
    // This identifier is a proposal. The save may store another one, and saveDocument then tells
    // the user.
    AzonositoLabel->setText(DeliveryNoteSave::ProposedIdentifier(today));
    clearItemPanel();
    refreshTotals();
}

// Returns false when the note should not be opened, after a warning has been shown. The caller
// sets FromOrderList or FromWholeOrderList, with OrderCodes or OrderListDS, before this call,
// since they decide here whether confirmations are loaded.
bool TSzallitolevelKeszitesForm::PrepareDocument() {
    // A new note would take the print module's note away from under it.
    if (printBusy())
        return false;
    // The lookups are read once per opening and used by buildLine for each line.
    m_lookups = LineLookups::FromDatabase();
    FillWarehouseCombo(RaktarCombo);
    resetDocument();
    if (FromOrderList || FromWholeOrderList)
        return loadOrders();
    return true;
}

// The confirmations of the order list: checked, then the first one's customer and address, every
// one's items with OrderItemID the confirmation's KOD.
bool TSzallitolevelKeszitesForm::loadOrders() {
    // Codes given in OrderCodes win over the list. Without them, FromWholeOrderList takes the KOD
    // of each row of the list, while a single order takes the KOD of the current row.
    QList<int> codes = OrderCodes;
    DataSet* source = OrderListDS ? OrderListDS->dataSet() : nullptr;
    if (codes.isEmpty() && source && !source->isEmpty()) {
        const Field* kod = source->findField(QStringLiteral("KOD"));
        if (kod && FromWholeOrderList) {
            for (int row = 0; row < source->recordCount(); ++row)
                codes << source->valueAt(row, *kod).toInt();
        } else if (kod) {
            codes << kod->value().toInt();
        }
    }
    OrderConfirmationSource orders;
    orders.Orders = OrderConfirmationSource::ReadOrders(codes);
    orders.Several = FromWholeOrderList;
    // The checks run over the confirmations before anything is written to the note, and the first
    // refusal ends them.
    std::optional<MessageText> refusal;
    if (orders.Orders.isEmpty())
        refusal = Msg::MSG_NINCS_TETEL;
    // A note has one customer, so the first confirmation sets it: with customers 7, 7 and 9 the
    // third one is refused.
    const int firstCustomer = orders.Orders.isEmpty() ? 0 : orders.Orders.first().customer;
    for (const OrderConfirmationRef& o : orders.Orders) {
        if (refusal)
            break;
        // The order of the tests decides which message is shown: voided, already invoiced, already
        // on a delivery note (bizonylatszam is not 0), carried over, and last a different
        // customer. The identifier of the earlier delivery note is read just for the message.
        if (o.voided)
            refusal = Msg::MSG_RONTOTT_VISSZAIGAZOLAST_SZALLITANI.arg(QString::number(o.code));
        else if (!o.invoiceNumber.isEmpty())
            refusal = Msg::MSG_KISZALLITOTT_VISSZAIGAZOLAS.arg(QString::number(o.code), o.invoiceNumber);
        else if (company()
                     .scalar(
                         QStringLiteral("SELECT coalesce(bizonylatszam, 0) FROM vmegrendeles WHERE kod = ?"),
                         {o.code})
                     .toInt() != 0)
            refusal = Msg::MSG_KISZALLITOTT_VISSZAIGAZOLAS.arg(
                QString::number(o.code),
                company()
                    .scalar(QStringLiteral(
                                "SELECT k.azonosito FROM vmegrendeles v JOIN kszallito k ON k.sorszam = "
                                "v.bizonylatszam WHERE v.kod = ?"),
                            {o.code})
                    .toString());
        else if (o.carried)
            refusal = Msg::MSG_ATVEZETETT_VISSZAIGAZOLAST_SZALLITANI.arg(QString::number(o.code));
        else if (o.customer != firstCustomer)
            refusal = Msg::MSG_VISSZAIGAZOLAS_TOBB_UGYFEL_SZALLITO;
    }
    // Past this point the list has at least one confirmation, as an empty one was refused above;
    // first() below relies on that.
    if (refusal) {
        ShowWarning(*refusal);
        return false;
    }
    const OrderConfirmationRef& first = orders.Orders.first();
    // SetCustomer shows its own warning. It must come before the address, because it refills
    // CimCombo and sets UGYFELCIMKOD back to 0.
    if (!SetCustomer(first.customer))
        return false;
    // The confirmation's address is taken if it is still among the customer's addresses; otherwise
    // the note keeps address 0, the customer's own.
    if (first.addressCode > 0 && CimCombo->findData(first.addressCode) >= 0) {
        CimCombo->setCurrentIndex(CimCombo->findData(first.addressCode));
        writeHeader("UGYFELCIMKOD", first.addressCode);
    }
    // Several confirmations can belong to different departments and jobs, so these two fields are
    // filled from a single one and otherwise stay unset.
    if (orders.Orders.size() == 1) {
        writeHeader("RESZLEGSZAM", first.department);
        writeHeader("MUNKASZAM", first.job);
    }
    // The note speaks the language of the confirmation it is made from, its remark too.
    const int language = qBound(0, first.language, 5);
    // The language is held within 0 to 5, so a stored 7 would count as 5. The same number picks
    // the language of the remark below.
    writeHeader("NYELV", language);
    AfanelkulCheck->setChecked(first.withoutVat);
    // Keeps TetelekAfterScroll from refilling the entry fields for each appended line. Both ways
    // out of the loop have to lift it again.
    EventsSuppressed = true;
    // Each line is booked in the working stock with a negative change before it is appended, so
    // later lines for the same product see what the earlier ones took. The first line refused ends
    // the loading.
    for (const OrderSourceLine& s : orders.Lines(VatChangeAnswer::NoChange, first.withoutVat, 1)) {
        InvoiceLine l = s.line;
        // Goods and kits' components are checked against the working stock as they come.
        if (!checkStock(l, -l.Mennyiseg)) {
            EventsSuppressed = false;
            return false;
        }
        Tetelek->append();
        WriteInvoiceLine(*Tetelek, l);
        Tetelek->post();
    }
    EventsSuppressed = false;
    // The codes are attached after all lines are in. They travel in the draft to the save and lock
    // the customer.
    for (const OrderConfirmationRef& o : orders.Orders)
        m_orders << o.code;
    QStringList numbers;
    // A confirmation without an identifier is named by its code: one called "A-12" and a nameless
    // one with code 57 give "A-12, 57".
    for (const OrderConfirmationRef& o : orders.Orders)
        numbers << (o.identifier.trimmed().isEmpty() ? QString::number(o.code) : o.identifier.trimmed());
    MegjegyzesEdit->setPlainText(MessageTextInColumn(Msg::msgAzonositoszamOKX, MakeLanguageCode(language),
                                                     {numbers.join(QStringLiteral(", "))}));
    // The move to the first line comes after the events are back on, so that TetelekAfterScroll
    // can show it in the fields.
    Tetelek->first();
    refreshTotals();
    return true;
}

// Changes the customer of the note only after the checks pass; on false the note is as it was and
// a warning has been shown.
bool TSzallitolevelKeszitesForm::SetCustomer(int customerCode) {
    const QVariant deleted = company().scalar(
        QStringLiteral("SELECT coalesce(torolt, 0) FROM ugyfel1 WHERE kod = ?"), {customerCode});
    // coalesce turns an empty torolt into 0, so a missing value here means that there is no such
    // customer. An empty torolt therefore counts as active.
    if (!deleted.isValid() || deleted.isNull()) {
        ShowWarning(Msg::MSG_KIVALASZTOTT_UGYFEL_NEM_TALALHATO);
        return false;
    }
    if (deleted.toInt() != 0) {
        ShowWarning(Msg::MSG_AZ_UGYFEL_NEM_AKTIV);
        return false;
    }
    const CustomerData data = CustomerData::Read(customerCode);
    const CustomerBlock block = BuildCustomerBlockFromLookup(data, CustomerBlockSettings::Read(0));
    writeHeader("CELKOD", customerCode);
    // An address code belongs to one customer, so a change of customer goes back to 0, the own
    // address, which is also the first entry fillAddresses puts in the list.
    writeHeader("UGYFELCIMKOD", 0);
    // The customer block has several lines and the field shows the first one; the hint goes to the
    // tooltip.
    VevoCombo->setText(firstLine(block.text));
    VevoCombo->setToolTip(block.hint);
    fillAddresses(customerCode);
    return true;
}

void TSzallitolevelKeszitesForm::VevoComboButtonClick() {
    // Lines taken from confirmations belong to their customer, so the customer cannot be changed
    // while any are attached, nor while the confirmation dialog is waiting.
    if (ConfirmForm->Open || !m_orders.isEmpty())
        return;
    // A result of 0 means nothing was chosen and leaves the present customer alone.
    if (const int chosen = BrowseCustomer(m_dm.TallozUgyfel, false))
        SetCustomer(chosen);
}

void TSzallitolevelKeszitesForm::SzallitoiprofilBtnClick() {
    // The current profile is passed in as the starting point; a result of 0 keeps it.
    if (const int chosen = ChooseSupplierProfile(this, m_dm.Tallozszallito,
                                                 Fejlec->fieldValue(QStringLiteral("SZALLITOKOD")).toInt()))
        writeHeader("SZALLITOKOD", chosen);
}

void TSzallitolevelKeszitesForm::TermekComboButtonClick() {
    // The query of the browse list has to be set before the list opens. The focus moves on to the
    // quantity once a product was chosen.
    m_dm.SetProductServiceBrowseSql(false);
    if (BrowseProduct(m_dm.TallozAruSzolg, false))
        MennyisegEdit->setFocus();
}

// Tests and books the change of the available stock a line causes: a service moves none, a kit
// moves its components, which are checked with the lines already on the note.
bool TSzallitolevelKeszitesForm::checkStock(const InvoiceLine& l, double delta) {
    // A negative delta takes goods out of the working stock and a positive one gives them back.
    // Lines without a product and plain services return true without touching the stock, while an
    // assembled product goes on even if it is marked as a service.
    if (l.Arukod <= 0 || (l.Szolgaltatas && !IsAssembledProduct(l.Arukod)))
        return true;
    StockCheckLine check;
    check.quantity = l.Mennyiseg;
    check.orderItemId = l.OrderItemID;
    m_stock->CheckComponentStock(l.Raktar, l.Arukod);
    return m_stock->CheckStockAvailable(l.Raktar, l.Arukod, true, delta, check);
}

// Turns the entered values into a complete line in l without touching Tetelek or the stock; the
// callers add the serial number, book the stock and store the line. On false a warning has been
// shown and l may be half filled. A negative unitPrice asks for the product's own price.
bool TSzallitolevelKeszitesForm::buildLine(const QString& productCode, double quantity, double unitPrice,
                                           double discount, InvoiceLine& l) {
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT a1.kod, a3.megnevezes, a2.mee, a2.vtsz, a2.afakod, coalesce(a2.szolgaltatas, 0), "
            "a1.arukod, coalesce(a2.kesztermek, 0) FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod "
            "JOIN aru3 a3 ON a3.kod = a1.kod "
            "WHERE upper(a1.arukod) = upper(?) ORDER BY a1.kod LIMIT 1"),
        {productCode.trimmed()});
    // Product codes are compared without regard to case, and if several products match, the one
    // with the lowest kod is taken. A blank code counts as not found.
    if (productCode.trimmed().isEmpty() || !q.next()) {
        ShowWarning(Msg::MSG_KIVALASZTOTT_ARU_NEM_TALALHATO);
        return false;
    }
    // A kit goes out as its components; a plain service has no place on a delivery note.
    const bool kit = q.value(7).toInt() != 0;
    // Column 5 is szolgaltatas and kit comes from kesztermek: 1 and 0 is refused, 1 and 1 passes
    // as a kit.
    if (q.value(5).toInt() != 0 && !kit) {
        ShowWarning(Msg::MSG_SZALLITO_SZAMLA_SZOLG);
        return false;
    }
    if (const std::optional<MessageText> refused = RefuseDiscount(discount)) {
        ShowWarning(*refused);
        SorengedmenyEdit->setFocus();
        return false;
    }
    // The message names the line's position: the current record when a line is being changed,
    // otherwise the place the new one would get, so with three lines on the note it says 4.
    if (quantity == 0) {
        ShowWarning(Msg::MSG_AJANLAT_URES_TETEL.arg(
            Tetelek->isEditing() || m_modifying ? Tetelek->recNo() : Tetelek->recordCount() + 1));
        return false;
    }
    l = InvoiceLine();
    l.Arukod = q.value(0).toInt();
    l.AruMegnevezes = q.value(1).toString();
    l.Mee = q.value(2).toString();
    l.Vtsz = q.value(3).toString();
    // Without VAT the code "0" replaces the product's own, and the rate looked up below follows
    // from it.
    l.Afakod = AfanelkulCheck->isChecked() ? QStringLiteral("0") : q.value(4).toString();
    l.AruArukod = q.value(6).toString();
    l.Szolgaltatas = q.value(5).toInt() != 0;
    l.Raktar = RaktarCombo->currentData().toInt();
    l.Mennyiseg = quantity;
    l.EngedmenySzazalek = discount;
    l.ValutaKod = Session().BaseCurrencyCode;
    // The price is looked up for the note's date and the line's warehouse, in the base currency. A
    // price of 0 is not negative and is kept as given.
    if (unitPrice < 0) {
        PriceLevelInput in;
        in.documentCurrency = Session().BaseCurrencyCode;
        in.baseCurrency = true;
        in.referenceDate = DatumDt->date();
        in.warehouse = l.Raktar;
        in.purchasePriceSetting = QStringLiteral("Utolsó beszerzési ár");
        unitPrice = PriceOfLevel(ProductPrices::Read(l.Arukod), in).unitPrice;
    }
    // Rounding comes before the amounts are worked out, so net and gross are based on the unit
    // price that is stored: with two decimals 12.346 becomes 12.35.
    l.EgysegAr = RoundOnServer(Session().UnitPriceDecimals, unitPrice);
    const LineEntryContext ctx = lineContext();
    // Falls back to the database when PrepareDocument has not filled the lookups.
    const LineLookups lookups = m_lookups.vat ? m_lookups : LineLookups::FromDatabase();
    // The line's gross is worked out from its rate, so the rate comes first.
    l.Afakulcs = lookups.vat(l.Afakod).first;
    // An amount over the limit arrives as an exception and is turned into a warning and false, so
    // callers have one way of failure to handle.
    try {
        InvoiceLineMath::QuantityLeft(l, ctx);
        InvoiceLineMath::RecalculateItemLine(l, ctx, lookups);
    } catch (const EAmountLimit& limit) {
        ShowWarning(limit.messageText());
        return false;
    }
    // A discount beyond 100 %, a gross beyond the limit or a figure no column holds is refused.
    if (const std::optional<MessageText> refused = InvoiceLineRefusal(l)) {
        // The focus goes to the discount field if the discount is what was refused, otherwise to
        // the quantity.
        ShowWarning(*refused);
        (RefuseDiscount(l.EngedmenySzazalek) ? SorengedmenyEdit : MennyisegEdit)->setFocus();
        return false;
    }
    return true;
}

// Adds a line from plain values, whether or not they come from the entry fields. Nothing is
// appended unless the build, the serial number and the stock have passed, in that order.
bool TSzallitolevelKeszitesForm::AddLine(const QString& productCode, double quantity, double unitPrice,
                                         double discount, const QString& serialNumber) {
    InvoiceLine l;
    if (!buildLine(productCode, quantity, unitPrice, discount, l))
        return false;
    l.Gyariszam = serialNumber.trimmed();
    // A blank serial number skips both tests. One that is given needs a quantity allowed for
    // serial items and a confirmed availability.
    if (!l.Gyariszam.isEmpty() &&
        (!IsSerialItemQuantityValid(l.Mennyiseg) ||
         !ConfirmSerialNumberAvailability(l.Arukod, l.Raktar, l.Gyariszam, l.Mennyiseg)))
        return false;
    // The stock comes last because a passed check also books the quantity; a refusal after it
    // would leave the working stock too low.
    if (!checkStock(l, -l.Mennyiseg))
        return false;
    Tetelek->append();
    WriteInvoiceLine(*Tetelek, l);
    Tetelek->post();
    refreshTotals();
    return true;
}

void TSzallitolevelKeszitesForm::TetelekAfterScroll() {
    // No refill while lines are being loaded, when there is no current line, or while a record is
    // being edited and its values are not yet complete.
    if (EventsSuppressed || Tetelek->isEmpty() || Tetelek->isEditing())
        return;
    const InvoiceLine l = ReadInvoiceLine(*Tetelek);
    TermekkodEdit->setText(l.AruArukod);
    TermekLabel->setText(l.AruMegnevezes);
    MennyisegEdit->setValue(l.Mennyiseg);
    EgysegarEdit->setValue(l.EgysegAr);
    SorengedmenyEdit->setValue(l.EngedmenySzazalek);
    GyariszamEdit->setText(l.Gyariszam);
    // The stock text comes from the working stock, so it takes account of the lines already booked
    // on this note.
    KeszletLabel->setText(m_stock->ItemStockText(l.Raktar, l.Arukod, l.Szolgaltatas, l.Mee));
    // Notes which line the fields now show; ModBtnClick changes no other line.
    MarkShownLine(*Tetelek);
}

// Used after a refused change or addition. RestoreLineFields gets both ways out, showing the
// current line again or clearing the fields.
void TSzallitolevelKeszitesForm::restoreItemPanel() {
    RestoreLineFields(
        *Tetelek, [this] { TetelekAfterScroll(); }, [this] { clearItemPanel(); });
}

// Replaces the current line with what the fields hold. The line is rebuilt as a new one, gets back
// what belongs to the stored one, and is written once its stock is booked.
bool TSzallitolevelKeszitesForm::ModBtnClick() {
    if (Tetelek->isEmpty() || !LeaveFocusedNumberEntry(this))
        return false;
    // The fields may hold a new item or another line. Without this test their contents would
    // overwrite the line that happens to be current.
    if (!ShowsCurrentLine(*Tetelek)) {
        ShowWarning(Msg::MSG_VALASSZA_KI_A_MODOSITANDO_TETELT);
        return false;
    }
    const InvoiceLine stored = ReadInvoiceLine(*Tetelek);
    // Raised just for buildLine, so that its message about a zero quantity names the current line
    // and not the next free one.
    m_modifying = true;
    InvoiceLine l;
    // The price goes in as shown, so 0 remains 0 here, unlike in NewBtnClick.
    const bool built = buildLine(TermekkodEdit->text(), MennyisegEdit->value(), EgysegarEdit->value(),
                                 SorengedmenyEdit->value(), l);
    m_modifying = false;
    if (!built) {
        restoreItemPanel();
        return false;
    }
    l.Gyariszam = GyariszamEdit->text().trimmed();
    // The link to the order item and the line number stay with the line even when its product is
    // changed.
    l.OrderItemID = stored.OrderItemID;
    l.Tetelsorszam = stored.Tetelsorszam;
    // The same product keeps the line's own texts (a confirmation's name, unit and customs code).
    if (stored.Arukod == l.Arukod) {
        l.Megjegyzes = stored.Megjegyzes;
        l.HosszuMegjegyzes = stored.HosszuMegjegyzes;
        l.AruMegnevezes = stored.AruMegnevezes;
        l.Megnevezes2 = stored.Megnevezes2;
        l.Mee = stored.Mee;
        l.Vtsz = stored.Vtsz;
    }
    // The stored line gives its quantity back before the new one is tested.
    checkStock(stored, stored.Mennyiseg);
    // Say 2 are available and the stored line has 5. Giving back 5 makes 7, so a change to 7
    // passes. A change to 8 is refused, and the stored 5 are taken again, which leaves the stock
    // at 2 as before.
    if (!checkStock(l, -l.Mennyiseg)) {
        checkStock(stored, -stored.Mennyiseg);
        restoreItemPanel();
        return false;
    }
    Tetelek->edit();
    WriteInvoiceLine(*Tetelek, l);
    Tetelek->post();
    refreshTotals();
    return true;
}

void TSzallitolevelKeszitesForm::NewBtnClick() {
    if (!LeaveFocusedNumberEntry(this))
        return;
    // An entered price of 0 or less is passed as -1, on which buildLine looks up the product's
    // price; 250 is passed as it stands.
    if (AddLine(TermekkodEdit->text(), MennyisegEdit->value(),
                EgysegarEdit->value() > 0 ? EgysegarEdit->value() : -1, SorengedmenyEdit->value(),
                GyariszamEdit->text())) {
        clearItemPanel();
        TermekkodEdit->setFocus();
    } else {
        // After a refusal the entry is not kept: the fields go back to the current line or are
        // cleared.
        restoreItemPanel();
    }
}

// Quantity 1 and price 0 are the starting values for the next item; with price 0, NewBtnClick has
// the price looked up.
void TSzallitolevelKeszitesForm::clearItemPanel() {
    TermekkodEdit->clear();
    TermekLabel->clear();
    KeszletLabel->clear();
    MennyisegEdit->setValue(1);
    EgysegarEdit->setValue(0);
    SorengedmenyEdit->setValue(0);
    GyariszamEdit->clear();
    // With no line marked as shown, ModBtnClick refuses until the user picks one.
    MarkNoShownLine();
}

void TSzallitolevelKeszitesForm::DelBtnClick() {
    if (Tetelek->isEmpty())
        return;
    // The quantity is given back before the delete, because afterwards the current record would be
    // a different line or none.
    checkStock(ReadInvoiceLine(*Tetelek), ReadInvoiceLine(*Tetelek).Mennyiseg);
    Tetelek->deleteRecord();
    refreshTotals();
}

// Sums the lines afresh and keeps the header's net and gross in step with them.
void TSzallitolevelKeszitesForm::RecalculateTotals() {
    m_totals.Sum(ReadInvoiceLines(*Tetelek), -1, true, totalsContext());
    writeHeader("NETTO", m_totals.TotalNet);
    writeHeader("BRUTTO", m_totals.TotalGross);
}

void TSzallitolevelKeszitesForm::refreshTotals() {
    // Can be called before PrepareDocument has opened the data sets, for example from showEvent;
    // writeHeader would then have no record to write to.
    if (!Fejlec->isActive() || !Tetelek->isActive())
        return;
    RecalculateTotals();
    ShowTotals(m_totals.TotalNet, m_totals.TotalGross, Session().BaseCurrencyName);
    // Without prices the totals are hidden but still worked out, so ticking the box again shows
    // current figures.
    SetTotalsVisible(ArralCheck->isChecked(), true);
}

// Collects the draft for the save from two places. Dates, price and VAT choices and the remark
// come from the widgets, while customer, address, profile, department, job and language come from
// Fejlec. A value changed in code has to go to the place it is read from.
DeliveryNoteDraft TSzallitolevelKeszitesForm::Document() const {
    DeliveryNoteDraft d;
    DeliveryNoteDraftHeader& h = d.header;
    h.customer = Fejlec->fieldValue(QStringLiteral("CELKOD")).toInt();
    h.addressCode = Fejlec->fieldValue(QStringLiteral("UGYFELCIMKOD")).toInt();
    h.issued = DatumDt->date();
    h.handover = AtvetDt->date();
    h.priced = ArralCheck->isChecked();
    h.withoutVat = AfanelkulCheck->isChecked();
    h.remark = MegjegyzesEdit->toPlainText();
    // An empty or zero profile becomes 1, the same as in deliveryNote.
    h.supplierProfile = qMax(1, Fejlec->fieldValue(QStringLiteral("SZALLITOKOD")).toInt());
    // Department and job are passed on without toInt, so an unset one is not turned into 0 here.
    h.department = Fejlec->fieldValue(QStringLiteral("RESZLEGSZAM"));
    h.job = Fejlec->fieldValue(QStringLiteral("MUNKASZAM"));
    h.language = Fejlec->fieldValue(QStringLiteral("NYELV")).toInt();
    h.currencyName = Session().BaseCurrencyName;
    d.lines = ReadInvoiceLines(*Tetelek);
    d.orders = m_orders;
    d.proposedIdentifier = AzonositoLabel->text();
    return d;
}

// Gives the print module the note as it stands in the window, saved or not.
DeliveryNoteDocument TSzallitolevelKeszitesForm::deliveryNote() const {
    const SessionState& s = Session();
    DeliveryNoteDocument note;
    DeliveryNoteHeader& h = note.header;
    h.sorszam = Fejlec->fieldValue(QStringLiteral("SORSZAM")).toInt();
    h.identifier = Fejlec->fieldValue(QStringLiteral("AZONOSITO")).toString();
    // Before the first save AZONOSITO is empty, so a preview carries the proposed identifier.
    if (h.identifier.isEmpty())
        h.identifier = AzonositoLabel->text();
    h.date = DatumDt->date();
    h.receipt = AtvetDt->date();
    h.customer = Fejlec->fieldValue(QStringLiteral("CELKOD")).toInt();
    h.deliveryAddress = Fejlec->fieldValue(QStringLiteral("UGYFELCIMKOD")).toInt();
    h.currency = s.BaseCurrencyName;
    h.withPrices = ArralCheck->isChecked();
    h.withoutVat = AfanelkulCheck->isChecked();
    h.sellerProfile = qMax(1, Fejlec->fieldValue(QStringLiteral("SZALLITOKOD")).toInt());
    h.voided = Fejlec->fieldValue(QStringLiteral("RONTOTT")).toInt() != 0;
    h.remark = MegjegyzesEdit->toPlainText();
    h.language = Fejlec->fieldValue(QStringLiteral("NYELV")).toInt();
    // The decimals of the session travel with the note, next to the figures they apply to.
    h.quantityDecimals = s.QuantityDecimals;
    h.unitPriceDecimals = s.UnitPriceDecimals;
    h.netDecimals = s.NetDecimals;
    h.vatDecimals = s.VatDecimals;
    h.grossDecimals = s.GrossDecimals;
    for (const InvoiceLine& l : ReadInvoiceLines(*Tetelek)) {
        DeliveryNoteItem it;
        it.productCode = l.AruArukod;
        it.name = l.AruMegnevezes;
        it.vtsz = l.Vtsz;
        it.serial = l.Gyariszam;
        it.quantity = l.Mennyiseg;
        it.unit = l.Mee;
        it.vatCode = l.Afakod.trimmed();
        it.vatRate = l.Afakulcs;
        // Plain and discounted amounts are both handed over, side by side with the discount
        // percentage.
        it.unitPrice = l.EgysegAr;
        it.discountedUnitPrice = l.KedvezmenyesEgysegar;
        it.net = l.Netto;
        it.discountedNet = l.KedvezmenyesNetto;
        it.vat = l.Afaertek;
        it.discountedVat = l.KedvezmenyesAfaErtek;
        it.gross = l.Brutto;
        it.discountedGross = l.KedvezmenyesBrutto;
        // A line that does not come from an order has a null link, which becomes 0 here.
        it.orderItemId = l.OrderItemID.isNull() ? 0 : l.OrderItemID.toInt();
        // The long remark takes precedence; the short one is used when the long one is empty.
        it.remark = l.HosszuMegjegyzes.isEmpty() ? l.Megjegyzes : l.HosszuMegjegyzes;
        it.discountPercent = l.EngedmenySzazalek;
        note.items << it;
    }
    return note;
}

// Hands the count over as typed, without checking that it is a number.
QString TSzallitolevelKeszitesForm::copiesText() const {
    return ConfirmForm->EditPeldszam->text();
}

// The print module is one shared object with one Source, so a second job must not start while it
// is busy. This shows a warning itself; closeEvent tests Busy directly to stay quiet.
bool TSzallitolevelKeszitesForm::printBusy() const {
    if (!TDMSzallitoLevelNyomt::Instance().Busy)
        return false;
    ShowWarning(Msg::MSG_SZALLITO_NYOMTATAS_FOLYAMATBAN);
    return true;
}

void TSzallitolevelKeszitesForm::NyomtActionExecute() {
    if (printBusy() || Tetelek->isEmpty())
        return;
    TDMSzallitoLevelNyomt& print = TDMSzallitoLevelNyomt::Instance();
    // The flags and Source tell the shared module where to take the note from. They are set before
    // the call and taken back after it, so that it does not keep pointing at this window.
    print.FromEditor = true;
    print.FromInvoice = false;
    print.ToPdf = false;
    print.Source = this;
    // The preview passes false where printing after a save passes true.
    print.PrintDeliveryNote(false);
    print.FromEditor = false;
    print.Source = nullptr;
}

// Returns the serial of the saved note, or 0 when nothing was saved.
int TSzallitolevelKeszitesForm::SaveDocument(bool silent) {
    // A lost connection anywhere on the way goes through the program's network-failure handling; the
    // document stays on the screen and can be saved again.
    return SaveKeepingTheDocument(*this,
                                  std::function<int()>([this, silent] { return saveDocument(silent); }),
                                  {QStringLiteral("kszallito"), QStringLiteral("azonosito")});
}

int TSzallitolevelKeszitesForm::saveDocument(bool silent) {
    // A number still being typed has to be accepted first, or the draft would be built without it.
    if (!LeaveFocusedNumberEntry(this))
        return 0;
    if (printBusy())
        return 0;
    RecalculateTotals();
    const DeliveryNoteDraft draft = Document();
    // Checked before the dialog, so the user is not asked to confirm a note that would be refused.
    if (const std::optional<MessageText> refusal = DeliveryNoteSave::CheckBeforeSave(draft)) {
        ShowWarning(*refusal);
        return 0;
    }
    bool print = false, pdf = false;
    // A silent save asks nothing and leaves both print and pdf off, so it produces no output.
    if (!silent) {
        ConfirmForm->ShowNote(Msg::rsSzallitolevelCaption.arg(draft.proposedIdentifier).text(),
                              OsszNetto->text(), OsszAfa->text(), OsszBrutto->text(), draft.header.priced);
        // Open is true just while the dialog runs; in that time the window cannot be closed and
        // the customer cannot be changed.
        ConfirmForm->Open = true;
        const int answer = modalRunner().runModal(*ConfirmForm);
        ConfirmForm->Open = false;
        if (answer != QDialog::Accepted)
            return 0;
        print = ConfirmForm->CheckBox1->isChecked();
        pdf = ConfirmForm->CheckBox2->isChecked();
    }
    DeliveryNoteSaveResult result;
    try {
        result = DeliveryNoteSave::Save(draft);
    } catch (const std::exception& e) {
        // A lost connection goes through the program's network-failure handling; the note stays.
        if (HandleLostConnection(e))
            return 0;
        // A known failure of the save becomes a warning and 0. Anything else is thrown on and
        // reaches the wrapper in SaveDocument.
        if (const std::optional<MessageText> message = DeliveryNoteSaveFailureMessage(e)) {
            ShowWarning(*message);
            return 0;
        }
        throw;
    }
    // The note is stored from here on, so nothing below returns 0. The serial is kept for
    // documentClosed, which may come much later if the window stays open for further notes.
    m_lastSaved = result.serial;
    // Serial and identifier go into the header before printing, because deliveryNote reads them
    // from there; otherwise the paper would carry the proposed identifier.
    writeHeader("SORSZAM", result.serial);
    writeHeader("AZONOSITO", result.identifier);
    if (result.identifierChanged)
        ShowInformation(Msg::MSG_SZALLITOLEVEL_UJ_SORSZAM.arg(draft.proposedIdentifier, result.identifier));
    Notifications().publish(note::DocumentSaved{QStringLiteral("SZ"), result.identifier});
    // A failed print leaves the note saved; the print module shows its own messages.
    TDMSzallitoLevelNyomt& module = TDMSzallitoLevelNyomt::Instance();
    // Paper comes first, then the PDF. With just the PDF box ticked the first round is skipped.
    for (const bool toPdf : {false, true}) {
        if (!(toPdf ? pdf : print))
            continue;
        module.FromEditor = true;
        module.FromInvoice = false;
        module.ToPdf = toPdf;
        module.Source = this;
        // Caught inside the loop so that a failed print neither stops the PDF round nor leaves the
        // module's flags and Source set.
        try {
            if (!module.PrintDeliveryNote(true))
                ShowWarning(Msg::MSG_NINCS_NYOMTATO);
        } catch (const ECorvantis& e) {
            ShowWarning(e.messageText());
        }
        module.FromEditor = module.ToPdf = false;
        module.Source = nullptr;
    }
    // A note made from the order list closes the window, and accept does so without the question
    // that reject asks. Otherwise a blank note follows for the next entry.
    if (FromOrderList || FromWholeOrderList) {
        accept();
        finishClose();
    } else {
        resetDocument();
    }
    // Taken from result, as finishClose has set m_lastSaved back to 0 by now.
    return result.serial;
}

void TSzallitolevelKeszitesForm::OKBtnClick() {
    SaveDocument(false);
}

// A line or a chosen customer counts as work to ask about; dates, check boxes and the remark do
// not.
bool TSzallitolevelKeszitesForm::hasEdits() const {
    return !Tetelek->isEmpty() || Fejlec->fieldValue(QStringLiteral("CELKOD")).toInt() != 0;
}

void TSzallitolevelKeszitesForm::CancelBtnClick() {
    reject();
}

// Esc and the Cancel button end here, and so does closing the window, since QDialog::closeEvent
// calls reject. If the user does not answer yes, the window stays open with its note.
void TSzallitolevelKeszitesForm::reject() {
    if (ConfirmForm->Open || printBusy())
        return;
    if (hasEdits() && AskQuestion(Msg::MSG_SZALLITOLEVEL_ABLAK_BEZARAS) != mrYes)
        return;
    QDialog::reject();
    finishClose();
}

void TSzallitolevelKeszitesForm::closeEvent(QCloseEvent* event) {
    // The event is ignored without a message while the confirmation waits or a print runs; passing
    // it on would lead to reject and its warning.
    if (ConfirmForm->Open || TDMSzallitoLevelNyomt::Instance().Busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Ends the work on a note after accept as well as after reject. The order settings are cleared so
// that the next PrepareDocument does not load the same confirmations again.
void TSzallitolevelKeszitesForm::finishClose() {
    FromOrderList = FromWholeOrderList = false;
    OrderListDS = nullptr;
    OrderCodes.clear();
    // Sends the last serial saved since the window was opened, or 0 if there was none, so it must
    // go out before the reset below.
    emit documentClosed(m_lastSaved);
    m_lastSaved = 0;
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(false);
}

} // namespace cv
