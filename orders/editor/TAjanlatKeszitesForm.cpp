// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/editor/TAjanlatKeszitesForm.h"

#include "common/Amounts.h"
#include "common/CrmInquiryDocument.h"
#include "common/CrmRoutines.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentChecks.h"
#include "common/DocumentEditorParts.h"
#include "common/ExchangeRates.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/NumberEntry.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/editor/InvoiceDataSets.h"
#include "invoicing/editor/InvoiceHeaderRules.h"
#include "invoicing/editor/InvoicePrices.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "orders/editor/OrderPrintHook.h"
#include "orders/editor/TAjanlatConfirmForm.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Runs one editor window for offers, customer confirmations and supplier orders. The header and
// the lines live in two memory datasets, Fejlec and Tetelek, with the widgets beside them, and
// Document() gathers both into what the save takes. A caller sets the kind, the flags and
// SablonDS, chooses the currency and then calls PrepareDocument, which resets the window and loads
// what the flags ask for. Entered lines go through buildLine, and a change of the lines ends in
// refreshTotals. A save goes from SaveDocument through the confirmation to OrderDocumentSave and
// then closes the window or starts a new document.
QPointer<TAjanlatKeszitesForm>& existing() {
    static QPointer<TAjanlatKeszitesForm> window;
    return window;
}

DbConnection& company() {
    return DataModule().CompanyConnection();
}

constexpr FieldType S = FieldType::String, I = FieldType::Integer, F = FieldType::Float,
                    T = FieldType::DateTime, M = FieldType::Memo;

// One header row has the columns of the three kinds together. The issue, receipt and deadline
// dates are read back from their pickers by Document(), while AKTIVALAS has no widget in this
// window and is taken from here.
void defineHeader(MemDataSet& ds) {
    AddHeaderFields(ds, {
                            {"KOD", I, 0},         {"AZONOSITO", S, 14},   {"EVSZAM", I, 0},
                            {"UGYFELKOD", I, 0},   {"UGYFELCIMKOD", I, 0}, {"RAKTARKOD", I, 0},
                            {"KELT", T, 0},        {"BKELT", T, 0},        {"ERVENYES", T, 0},
                            {"AKTIVALAS", T, 0},   {"NYELV", I, 0},        {"NYOMTATASISABLON", I, 0},
                            {"NETTO", F, 0},       {"BRUTTO", F, 0},       {"EGYEDICIM", M, 0},
                            {"FELSOSZOVEG", M, 0}, {"ALSOSZOVEG", M, 0},   {"CSOPKOD", I, 0},
                            {"RESZLEGSZAM", I, 0}, {"MUNKASZAM", I, 0},    {"VALUTAKOD", I, 0},
                            {"ARFOLYAM", F, 0},    {"VALUTANEM", S, 50},   {"SZALLITOKOD", I, 0},
                        });
}

// Null turns into an invalid QDate, and dateValue turns an invalid QDate back into null, so "no
// date" survives the way through the dataset.
QDate dateOf(const DataSet& ds, const char* field) {
    const QVariant v = ds.fieldValue(QLatin1String(field));
    return v.isNull() ? QDate() : v.toDateTime().date();
}

// Stored as the start of the day because the date columns hold a date with a time; the time part
// carries nothing.
QVariant dateValue(const QDate& date) {
    return date.isValid() ? QVariant(date.startOfDay()) : QVariant();
}

// The kind's default print template ("0" when there is none).
int defaultTemplate(OrderKind kind) {
    const QString key = kind == OrderKind::Offer ? QStringLiteral("Alapertelmezett arajanlat sablon")
                        : kind == OrderKind::Confirmation
                            ? QStringLiteral("Alapertelmezett visszaigazolas sablon")
                            : QStringLiteral("Alapertelmezett megrendeles sablon");
    return ReadCompanySetting(key, QStringLiteral("0")).toInt();
}

// An empty QTextEdit still gives a whole HTML skeleton from toHtml, so the plain text decides: a
// field with nothing but spaces or line breaks yields an empty string instead of markup.
QString richText(const QTextEdit* edit) {
    return edit->toPlainText().trimmed().isEmpty() ? QString() : edit->toHtml();
}

// The KOD values of the source rows: every row of the list, or its current one. Voided rows and
// those a later document was already made from are passed over.
QList<int> sourceCodes(DataSet& source, bool wholeList) {
    QList<int> codes;
    const Field* kod = source.findField(QStringLiteral("KOD"));
    if (!kod || source.isEmpty())
        return codes;
    // The list may lack either column; its check is then skipped and the row counts as usable. A
    // null or 0 in MEGRENDELES means no later document, while a 57 there, the KOD of the later
    // one, rules the row out.
    const Field* voided = source.findField(QStringLiteral("RONTOTT"));
    const Field* ordered = source.findField(QStringLiteral("MEGRENDELES"));
    auto usable = [&](int row) {
        return !(voided && source.valueAt(row, *voided).toInt() != 0) &&
               !(ordered && source.valueAt(row, *ordered).toInt() != 0);
    };
    // The current row has to pass the same test, so the result can be empty here as well, and the
    // editor then opens without source lines.
    if (!wholeList) {
        if (usable(source.currentRow()))
            codes << kod->value().toInt();
        return codes;
    }
    // Rows are read by their number, so the list's cursor stays where the user left it.
    for (int row = 0; row < source.recordCount(); ++row)
        if (usable(row))
            codes << source.valueAt(row, *kod).toInt();
    return codes;
}

} // namespace

TAjanlatKeszitesForm::TAjanlatKeszitesForm(TCegesDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm) {
    // The window constructed last takes the registration, also when an earlier one is still open.
    existing() = this;
    setObjectName(QStringLiteral("AjanlatKeszitesForm"));
    setWindowTitle(QStringLiteral("Árajánlat"));
    DeclareTextKind(this, TextKind::Caption);
    FejlecDS = NewMemDataSetWithSource(Fejlec, QStringLiteral("Fejlec"), QStringLiteral("FejlecDS"), this);
    defineHeader(*Fejlec);
    TetelekDS =
        NewMemDataSetWithSource(Tetelek, QStringLiteral("Tetelek"), QStringLiteral("TetelekDS"), this);
    DefineInvoiceItemFields(*Tetelek);
    // One confirmation dialog lives as long as the editor. Its OwnerEditor is set just while a
    // save waits for the answer, and other handlers test it to know that a save is under way.
    ConfirmForm = new TAjanlatConfirmForm(this);

    auto label = [this](const char* name, const QString& text) {
        return NewCaptionLabel(QLatin1String(name), text, this);
    };
    auto date = [this](const char* name) { return NewCalendarDateEdit(QLatin1String(name), this); };
    NewCustomerField(this, lblVevo, VevoCombo, VevoComboButton);
    VevoBtn = NewToolButton(QStringLiteral("VevoBtn"), QStringLiteral("Címek"), this);
    SzallitoiprofilBtn =
        NewCaptionButton(QStringLiteral("SzallitoiprofilBtn"), QStringLiteral("Szállítói profil"), this);
    SzallitoiprofilBtn->setAutoDefault(false);
    lblRaktar = label("lblRaktar", QStringLiteral("Raktár:"));
    RaktarCombo = new QComboBox(this);
    RaktarCombo->setObjectName(QStringLiteral("RaktarCombo"));
    lblKelt = label("lblKelt", QStringLiteral("Kelte:"));
    KeltDt = date("KeltDt");
    lblBkelt = label("lblBkelt", QStringLiteral("Megrendelés beérkezése:"));
    BkeltDt = date("BkeltDt");
    lblHatarido = label("lblHatarido", QStringLiteral("Érvényesség:"));
    HataridoDt = date("HataridoDt");
    lblNyelv = label("lblNyelv", QStringLiteral("Nyelv:"));
    NyelvCombo = new QComboBox(this);
    NyelvCombo->setObjectName(QStringLiteral("NyelvCombo"));
    lblCsoport = label("lblCsoport", QStringLiteral("Csoport:"));
    CsoportCombo = new QComboBox(this);
    CsoportCombo->setObjectName(QStringLiteral("CsoportCombo"));
    lblValuta = label("lblValuta", QStringLiteral("Pénznem:"));
    ValutaLabel = new QLabel(this);
    ValutaLabel->setObjectName(QStringLiteral("ValutaLabel"));

    NewProductField(this);
    lblMennyiseg = label("lblMennyiseg", QStringLiteral("Mennyiség:"));
    MennyisegEdit = new AmountEdit(QStringLiteral("MennyisegEdit"), this);
    lblEgysegar = label("lblEgysegar", QStringLiteral("Egységár:"));
    EgysegarEdit = new AmountEdit(QStringLiteral("EgysegarEdit"), this);
    lblEngedmeny = label("lblEngedmeny", QStringLiteral("Engedmény (%):"));
    SorengedmenyEdit = new AmountEdit(QStringLiteral("SorengedmenyEdit"), this);
    // The same discount check runs again in buildLine, since lines also arrive there without
    // passing through this field.
    SorengedmenyEdit->setLimit([](double percent) { return RefuseDiscount(percent); });
    NewLineList(this, TetelekDS);
    lblFelsoSzoveg = label("lblFelsoSzoveg", QStringLiteral("Felső szöveg:"));
    FelsoSzoveg = new QTextEdit(this);
    FelsoSzoveg->setObjectName(QStringLiteral("FelsoSzoveg"));
    FelsoSzoveg->setMaximumHeight(60);
    lblAlsoSzoveg = label("lblAlsoSzoveg", QStringLiteral("Alsó szöveg:"));
    AlsoSzoveg = new QTextEdit(this);
    AlsoSzoveg->setObjectName(QStringLiteral("AlsoSzoveg"));
    AlsoSzoveg->setMaximumHeight(60);
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    // In a QDialog the Enter key presses the default or an autoDefault button. With both switched
    // off, Enter in an entry field cannot start a save by accident.
    OKBtn->setDefault(false);
    OKBtn->setAutoDefault(false);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);
    CancelBtn->setAutoDefault(false);
    NyomtKepBtn = NewCaptionButton(QStringLiteral("NyomtKepBtn"), QStringLiteral("Nyomtatási kép"), this);
    NyomtKepBtn->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    head->addWidget(lblVevo, 0, 0);
    auto* customer = new QHBoxLayout;
    customer->addWidget(VevoCombo, 1);
    customer->addWidget(VevoComboButton);
    customer->addWidget(VevoBtn);
    head->addLayout(customer, 0, 1, 1, 3);
    head->addWidget(lblRaktar, 1, 0);
    head->addWidget(RaktarCombo, 1, 1);
    head->addWidget(lblValuta, 1, 2);
    head->addWidget(ValutaLabel, 1, 3);
    head->addWidget(lblKelt, 2, 0);
    head->addWidget(KeltDt, 2, 1);
    head->addWidget(lblHatarido, 2, 2);
    head->addWidget(HataridoDt, 2, 3);
    head->addWidget(lblBkelt, 3, 0);
    head->addWidget(BkeltDt, 3, 1);
    head->addWidget(lblCsoport, 3, 2);
    head->addWidget(CsoportCombo, 3, 3);
    head->addWidget(lblNyelv, 4, 2);
    head->addWidget(NyelvCombo, 4, 3);
    layout->addLayout(head);
    AddLinePanel(layout, {},
                 {lblMennyiseg, MennyisegEdit, lblEgysegar, EgysegarEdit, lblEngedmeny, SorengedmenyEdit});
    auto* texts = new QGridLayout;
    texts->addWidget(lblFelsoSzoveg, 0, 0);
    texts->addWidget(FelsoSzoveg, 0, 1);
    texts->addWidget(lblAlsoSzoveg, 1, 0);
    texts->addWidget(AlsoSzoveg, 1, 1);
    layout->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SzallitoiprofilBtn);
    buttons->addStretch();
    buttons->addWidget(NyomtKepBtn);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(VevoComboButton, &QToolButton::clicked, this, [this] { VevoComboButtonClick(); });
    connect(VevoBtn, &QToolButton::clicked, this, [this] { VevoBtnClick(); });
    connect(SzallitoiprofilBtn, &QPushButton::clicked, this, [this] { SzallitoiprofilBtnClick(); });
    connect(TermekComboButton, &QToolButton::clicked, this, [this] { TermekComboButtonClick(); });
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(ModBtn, &QPushButton::clicked, this, [this] { ModBtnClick(); });
    // The document's language: the customer block and the lines' names in that language.
    connect(NyelvCombo, &QComboBox::activated, this, [this](int index) {
        // activated comes from the user's choice and not from setCurrentIndex, so loading a
        // document does not write here. The position in the list is the language number itself,
        // and an index of -1 is stored as 0.
        Fejlec->edit();
        Fejlec->fieldByName(QStringLiteral("NYELV")).setValue(qMax(0, index));
        Fejlec->post();
    });
    // Moving to another row fills the entry fields from it, which is also what permits ModBtnClick
    // to change that row.
    connect(Tetelek, &DataSet::afterScroll, this, [this] { TetelekAfterScroll(); });
    // A click on a line shows it in the fields, also on the line already current.
    connect(TetelekGrid, &QAbstractItemView::clicked, this, [this] { TetelekAfterScroll(); });
    connect(NyomtKepBtn, &QPushButton::clicked, this, [this] { NyomtKepBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    resize(820, 640);
    GrowToScreenShare(this);
}

// Gives up the registration just when it is still this window's; a newer editor that has taken it
// over stays registered.
TAjanlatKeszitesForm::~TAjanlatKeszitesForm() {
    // The lists open an editor of their own and free it when it closes.
    if (existing() == this)
        existing() = nullptr;
}

TAjanlatKeszitesForm* TAjanlatKeszitesForm::Existing() {
    return existing();
}

// The captions are set with the kind, but the group list and the default template are not: they
// follow in PrepareDocument, which therefore has to run after a change of kind.
void TAjanlatKeszitesForm::setKind(OrderKind kind) {
    m_kind = kind;
    applyKindTexts();
}

void TAjanlatKeszitesForm::SetOfferMode(bool on) {
    if (on)
        setKind(OrderKind::Offer);
}

void TAjanlatKeszitesForm::SetConfirmationMode(bool on) {
    if (on)
        setKind(OrderKind::Confirmation);
}

void TAjanlatKeszitesForm::SetSupplierOrderMode(bool on) {
    if (on)
        setKind(OrderKind::SupplierOrder);
}

// Locking also stands for modifying a stored document: ModifyExisting follows the lock in both
// directions. Code that wants one without the other has to set ModifyExisting after this call, and
// PrepareDocument makes the call again at its end.
void TAjanlatKeszitesForm::LockPartnerFields(bool lock) {
    m_partnerLocked = lock;
    ModifyExisting = lock;
    VevoComboButton->setEnabled(!lock);
    RaktarCombo->setEnabled(!lock);
}

// A code of 0 or less means the base currency, whose rate is 1. A foreign currency takes its last
// known rate up to today, or 1 when there is none. The rate and NoVat are both overwritten, so a
// caller with values of its own sets them after this call, as loadDocument does.
void TAjanlatKeszitesForm::SelectCurrency(int currencyCode) {
    CurrencyCode = currencyCode > 0 ? currencyCode : Session().BaseCurrencyCode;
    ExchangeRate = 1;
    if (CurrencyCode != Session().BaseCurrencyCode) {
        QDate today = QDate::currentDate();
        const double rate = GetLastExchangeRate(CurrencyCode, today);
        ExchangeRate = rate > 0 ? rate : 1;
    }
    // A currency without a row, or with a null flag, comes out as 0, and the document then carries
    // VAT.
    NoVat = company()
                .scalar(QStringLiteral("SELECT coalesce(afanelkul, 0) FROM valuta WHERE valutakod = ?"),
                        {CurrencyCode})
                .toInt() != 0;
    LoadDecimalPlaces(false, CurrencyCode);
    ValutaLabel->setText(GetCurrencyName(CurrencyCode));
}

QString TAjanlatKeszitesForm::windowText(const QString& key, const QString& hungarian) const {
    return GetComponentFormTextOr(key, this, hungarian);
}

// Whether the title speaks of making or modifying depends on m_existingCode, which is known only
// after loading. That is why PrepareDocument calls this at its end although setKind has already
// done so.
void TAjanlatKeszitesForm::applyKindTexts() {
    QString caption;
    switch (m_kind) {
    case OrderKind::Offer:
        caption =
            m_existingCode
                ? windowText(QStringLiteral("msgAjanlatModositas"), QStringLiteral("Árajánlat módosítása"))
                : windowText(QStringLiteral("msgAjanlatKeszites"), QStringLiteral("Árajánlat készítése"));
        break;
    case OrderKind::Confirmation:
        caption = m_existingCode ? windowText(QStringLiteral("msgVisszaigModositas"),
                                              QStringLiteral("Visszaigazolás módosítása"))
                                 : windowText(QStringLiteral("msgVisszaigKeszites"),
                                              QStringLiteral("Visszaigazolás készítése"));
        break;
    case OrderKind::SupplierOrder:
        caption = m_existingCode ? windowText(QStringLiteral("msgMegrendelesModositas"),
                                              QStringLiteral("Szállítói megrendelés módosítása"))
                                 : windowText(QStringLiteral("msgMegrendelesKeszites"),
                                              QStringLiteral("Szállítói megrendelés készítése"));
        break;
    }
    setWindowTitle(caption);
    lblVevo->setText(IsSupplierOrderMode()
                         ? windowText(QStringLiteral("msgSzallito"), QStringLiteral("Szállító:"))
                         : windowText(QStringLiteral("msgUgyfel"), QStringLiteral("Ügyfél:")));
    lblHatarido->setText(
        IsOfferMode() ? windowText(QStringLiteral("msgErvenyes"), QStringLiteral("Érvényesség:"))
                      : windowText(QStringLiteral("msgSzallitas"), QStringLiteral("Szállítási határidő:")));
    lblBkelt->setVisible(IsConfirmationMode());
    BkeltDt->setVisible(IsConfirmationMode());
    // The columns are built again each time because their captions follow the language and the
    // partner kind may have changed; the gross column is added to the shared ones of the document
    // editors.
    QList<GridColumn> columns = DocumentLineColumns(this);
    columns << GridColumn{QStringLiteral("KedvezmenyesBrutto"), 11,
                          windowText(QStringLiteral("msgOszlopBrutto"), QStringLiteral("Bruttó")), true};
    TetelekGrid->setColumns(columns);
}

// The general translation comes first and the kind's texts after it, since both write captions and
// the ones chosen by kind have to remain.
void TAjanlatKeszitesForm::showEvent(QShowEvent* event) {
    TranslateComponent(this);
    applyKindTexts();
    refreshTotals();
    // The preview comes with the print module.
    if (OrderDocumentPreviewer()) {
        NyomtKepBtn->setEnabled(true);
        NyomtKepBtn->setToolTip(QString());
    } else {
        DisableForLater(NyomtKepBtn, QStringLiteral("TDMAjanlatNyomt"));
    }
    QDialog::showEvent(event);
}

// The groups of the kind's documents; the first entry is "no group".
void TAjanlatKeszitesForm::fillGroups() {
    CsoportCombo->clear();
    // The null data of this entry is what Document() passes on as "no group"; loadDocument relies
    // on its being at index 0.
    CsoportCombo->addItem(QString(), QVariant());
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT kod, megnevezes FROM aamrcsop WHERE tipus = ? ORDER BY kod"), {int(m_kind)});
    while (q.next())
        CsoportCombo->addItem(q.value(1).toString(), q.value(0).toInt());
}

// Built anew for each calculation, so a changed kind, rate or NoVat takes effect without anything
// to refresh. A supplier order counts as incoming, which selects purchase arithmetic.
LineEntryContext TAjanlatKeszitesForm::lineContext() const {
    LineEntryContext ctx;
    ctx.incoming = IsSupplierOrderMode();
    ctx.withoutVat = NoVat;
    ctx.documentRate = ExchangeRate;
    return ctx;
}

// The totals follow the same currency, rate and NoVat as the lines; a context kept from before a
// currency change would sum them wrongly.
TotalsContext TAjanlatKeszitesForm::totalsContext() const {
    TotalsContext ctx;
    ctx.baseCurrency = CurrencyCode == Session().BaseCurrencyCode;
    ctx.documentRate = ExchangeRate;
    ctx.vatRateFieldShown = !NoVat;
    return ctx;
}

// Brings the window to a blank new document with one header row and no lines. The kind, currency,
// rate, NoVat, warehouse and group are left as they are, so after a save in a series the next
// document goes on with them.
void TAjanlatKeszitesForm::resetDocument() {
    const QDate today = QDate::currentDate();
    // Closing and reopening the memory dataset drops its old row, so the append leaves exactly one
    // header row for the later edit and fieldValue calls to work on.
    Fejlec->close();
    Fejlec->open();
    Fejlec->append();
    Fejlec->fieldByName(QStringLiteral("KOD")).setValue(0);
    Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).setValue(0);
    Fejlec->fieldByName(QStringLiteral("UGYFELCIMKOD")).setValue(0);
    Fejlec->fieldByName(QStringLiteral("NYELV")).setValue(0);
    Fejlec->fieldByName(QStringLiteral("SZALLITOKOD"))
        .setValue(ReadCompanySettingInt(QStringLiteral("Alapprofil"), QStringLiteral("1")));
    Fejlec->fieldByName(QStringLiteral("NYOMTATASISABLON")).setValue(defaultTemplate(m_kind));
    Fejlec->fieldByName(QStringLiteral("KELT")).setValue(today.startOfDay());
    Fejlec->fieldByName(QStringLiteral("BKELT")).setValue(today.startOfDay());
    // The default deadline is 30 days ahead: a document begun on 1 March gets 31 March. The picker
    // below gets the same date, and the save reads the picker.
    Fejlec->fieldByName(QStringLiteral("ERVENYES")).setValue(today.addDays(30).startOfDay());
    Fejlec->post();
    Tetelek->close();
    Tetelek->open();
    // Both have to be cleared, or the next save would modify the previous document or link its
    // sources a second time.
    m_existingCode = 0;
    m_sources.clear();
    VevoCombo->clear();
    VevoCombo->setToolTip(QString());
    NyelvCombo->setCurrentIndex(0);
    KeltDt->setDate(today);
    BkeltDt->setDate(today);
    HataridoDt->setDate(today.addDays(30));
    FelsoSzoveg->clear();
    AlsoSzoveg->clear();
    // A new document starts with the base texts of the kind's default print template.
    QSqlQuery texts = company().exec(
        QStringLiteral("SELECT a.felso, a.also FROM nyomtatasisablonok s JOIN ajanlatalap a ON a.kod = "
                       "s.alapszovegkod AND a.tipus = ? AND a.nyelvkod = s.nyelvkod WHERE s.sorszam = ?"),
        {int(m_kind), Fejlec->fieldValue(QStringLiteral("NYOMTATASISABLON"))});
    // The base text must fit the kind and the template's language. Where it doesn't, no row comes
    // back and both fields stay empty as cleared above.
    if (texts.next()) {
        FelsoSzoveg->setHtml(texts.value(0).toString());
        AlsoSzoveg->setHtml(texts.value(1).toString());
    }
    clearItemPanel();
    refreshTotals();
}

// Writes a document into the window. The header fields are replaced but the lines are appended, so
// repeated calls merge several sources and the last header stands. It expects a header row and
// filled lists, thus resetDocument and the combo fills come first. keepDates is true for a
// modification; a copy or a follow-up keeps the fresh dates.
void TAjanlatKeszitesForm::loadDocument(const OrderDocument& doc, bool keepDates) {
    const OrderHeader& h = doc.header;
    Fejlec->edit();
    Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).setValue(h.customer);
    Fejlec->fieldByName(QStringLiteral("UGYFELCIMKOD")).setValue(h.addressCode);
    Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).setValue(h.address);
    Fejlec->fieldByName(QStringLiteral("NYELV")).setValue(h.language);
    // Bounded to the entries of the list: with three languages, language 7 selects index 2. Fejlec
    // still keeps the 7, and Document() reads the language from there.
    NyelvCombo->setCurrentIndex(qBound(0, h.language, qMax(0, NyelvCombo->count() - 1)));
    Fejlec->fieldByName(QStringLiteral("CSOPKOD")).setValue(h.group);
    Fejlec->fieldByName(QStringLiteral("RESZLEGSZAM")).setValue(h.department);
    Fejlec->fieldByName(QStringLiteral("MUNKASZAM")).setValue(h.job);
    Fejlec->fieldByName(QStringLiteral("SZALLITOKOD")).setValue(h.supplierProfile);
    Fejlec->fieldByName(QStringLiteral("NYOMTATASISABLON")).setValue(h.templateCode);
    Fejlec->post();
    // The customer block may break its lines with CR, LF or both; cutting at the one and then the
    // other leaves its first line in each case.
    VevoCombo->setText(h.address.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0));
    // A warehouse that is not in the list leaves the present choice standing.
    if (const int index = RaktarCombo->findData(h.warehouse); index >= 0)
        RaktarCombo->setCurrentIndex(index);
    // Null goes to the empty entry at index 0; a group that is no longer in the list changes
    // nothing.
    if (const int index = h.group.isNull() ? 0 : CsoportCombo->findData(h.group.toInt()); index >= 0)
        CsoportCombo->setCurrentIndex(index);
    if (keepDates) {
        KeltDt->setDate(h.issued);
        // Offers and supplier orders have no receipt date, so the picker keeps today's date
        // instead of getting an invalid one.
        if (h.received.isValid())
            BkeltDt->setDate(h.received);
        if (h.deadline.isValid())
            HataridoDt->setDate(h.deadline);
        Fejlec->edit();
        Fejlec->fieldByName(QStringLiteral("AKTIVALAS")).setValue(dateValue(h.activation));
        Fejlec->post();
    }
    FelsoSzoveg->setHtml(h.upperText);
    AlsoSzoveg->setHtml(h.lowerText);
    // SelectCurrency has to come first, because it sets the latest rate and the currency's VAT
    // rule; the stored values then replace them. With 390 stored and 400 as the latest rate, the
    // document stays at 390. A stored rate of 0 leaves the 400.
    SelectCurrency(h.currency);
    ExchangeRate = h.rate > 0 ? h.rate : ExchangeRate;
    NoVat = h.noVat;
    // The lines go in as loaded, without buildLine, so their prices, discounts and notes are not
    // looked up again.
    for (const InvoiceLine& l : doc.lines) {
        Tetelek->append();
        WriteInvoiceLine(*Tetelek, l);
        Tetelek->post();
    }
    refreshTotals();
}

// Starts the document the flags ask for: a blank one, a copy or modification, the next kind from
// its sources, or one for an inquiry. The lists are filled first since loading selects in them,
// then the window is reset, then the source is loaded over the blank document. The kind, the
// flags, SablonDS and the currency must be set before the call.
void TAjanlatKeszitesForm::PrepareDocument(bool shown) {
    Q_UNUSED(shown);
    m_lookups = LineLookups::FromDatabase();
    FillWarehouseCombo(RaktarCombo);
    fillGroups();
    NyelvCombo->clear();
    FillLanguageCombo(NyelvCombo);
    // The list keeps at least one entry, so index 0 can be selected and language 0 has a name to
    // show.
    if (NyelvCombo->count() == 0)
        NyelvCombo->addItem(CompanyLanguageName(1));
    // SelectCurrency replaces the rate by the latest one, so a rate the caller has chosen is set
    // aside here and put back for a foreign currency. In the base currency the 1 remains.
    const int currency = CurrencyCode;
    const double rate = ExchangeRate;
    resetDocument();
    SelectCurrency(currency);
    if (rate > 0 && currency != Session().BaseCurrencyCode)
        ExchangeRate = rate;
    // A choice made for this one document overrides the currency's VAT rule and is then forgotten,
    // so the next document starts from the currency again. A stored document loaded below brings
    // its own value.
    if (ChosenNoVat)
        NoVat = *ChosenNoVat;
    ChosenNoVat.reset();
    DataSet* source = SablonDS ? SablonDS->activeDataSet() : nullptr;
    if (source && StartFromSource) {
        // Copy or modify a document of the same kind: the current row, whatever became of it since.
        const int code = source->isEmpty() ? 0 : source->fieldValue(QStringLiteral("KOD")).toInt();
        // An empty list gives code 0, and the blank document stays.
        if (code > 0) {
            loadDocument(LoadOrderDocument(m_kind, code), ModifyExisting);
            // A copy leaves m_existingCode at 0 and is saved as a new document; with the code set,
            // the save replaces the stored one.
            if (ModifyExisting)
                m_existingCode = code;
        }
    } else if (source && FromOffer) {
        // The next kind from the documents before it: a confirmation from offers, a supplier order
        // from confirmations. A supplier order's partner is the supplier, chosen in the editor.
        m_sources = sourceCodes(*source, FromWholeList);
        // loadDocument overwrites the header at each pass, so from the second source on the
        // partner is read back from Fejlec and put into the next header. With offers 12 and 15,
        // the lines of both are taken and the customer of 12 stays. A supplier order starts with
        // partner 0 at the first source and carries that 0 along.
        for (int i = 0; i < m_sources.size(); ++i) {
            OrderDocument doc = LoadOrderDocument(OrderSourceKind(m_kind), m_sources[i]);
            // The groups belong to one kind each.
            doc.header.group = QVariant();
            if (i > 0 || IsSupplierOrderMode()) {
                doc.header.customer = i > 0 ? Fejlec->fieldValue(QStringLiteral("UGYFELKOD")).toInt() : 0;
                doc.header.addressCode =
                    i > 0 ? Fejlec->fieldValue(QStringLiteral("UGYFELCIMKOD")).toInt() : 0;
                doc.header.address =
                    i > 0 ? Fejlec->fieldValue(QStringLiteral("EGYEDICIM")).toString() : QString();
            }
            // Several sources may belong to different departments and jobs, so a merged document
            // starts without either; a single source passes its own on.
            if (m_sources.size() > 1) {
                doc.header.department = QVariant();
                doc.header.job = QVariant();
            }
            // Without this, the texts of each further source would replace those of the first.
            if (i > 0) {
                doc.header.upperText = richText(FelsoSzoveg);
                doc.header.lowerText = richText(AlsoSzoveg);
            }
            loadDocument(doc, false);
        }
    }
    ICrmInquiryDocumentTarget* inquiry = FromInquiry ? CrmInquiryDocumentTarget() : nullptr;
    if (inquiry && !IsSupplierOrderMode()) {
        // The inquiry's customer, and its product as the first line of one unit.
        SetCustomer(inquiry->InquiryCustomerCode());
        // The customer is already set at this point, as AddLine looks up the price level and the
        // discount by the customer in the header. A product that isn't found gives an empty code
        // and adds no line.
        const QString product = company()
                                    .scalar(QStringLiteral("SELECT arukod FROM aru1 WHERE kod = ?"),
                                            {inquiry->InquiryProductCode()})
                                    .toString();
        if (inquiry->InquiryProductCode() > 0 && !product.isEmpty())
            AddLine(product, 1);
        // The department and job of the inquiry's staff member.
        QString department, job;
        // An empty department or job is stored as null, since toInt would make it the number 0.
        if (ReadClerkDepartmentAndJob(inquiry->GetClerkCode(), department, job)) {
            Fejlec->edit();
            Fejlec->fieldByName(QStringLiteral("RESZLEGSZAM"))
                .setValue(department.isEmpty() ? QVariant() : QVariant(department.toInt()));
            Fejlec->fieldByName(QStringLiteral("MUNKASZAM"))
                .setValue(job.isEmpty() ? QVariant() : QVariant(job.toInt()));
            Fejlec->post();
        }
    }
    // Applies the lock once more after the lists were filled. It comes after SetCustomer and the
    // loading, and it sets ModifyExisting to the same value as the lock.
    LockPartnerFields(m_partnerLocked);
    clearItemPanel();
    applyKindTexts();
}

// Puts a customer into the header and builds its address block in the document's language. Returns
// false and leaves the header unchanged when the partner is locked or the customer is missing or
// deleted. Lines already entered keep the prices and discounts they were given.
bool TAjanlatKeszitesForm::SetCustomer(int customerCode) {
    if (m_partnerLocked)
        return false;
    // No row gives an invalid QVariant, which is treated like a deleted customer; a null flag
    // counts as not deleted.
    const QVariant deleted = company().scalar(
        QStringLiteral("SELECT coalesce(torolt, 0) FROM ugyfel1 WHERE kod = ?"), {customerCode});
    if (!deleted.isValid() || deleted.toInt() != 0) {
        ShowWarning(Msg::MSG_KIVALASZTOTT_UGYFEL_NEM_TALALHATO);
        return false;
    }
    const CustomerData data = CustomerData::Read(customerCode);
    const CustomerBlock block = BuildCustomerBlockFromLookup(
        data, CustomerBlockSettings::Read(Fejlec->fieldValue(QStringLiteral("NYELV")).toInt()));
    Fejlec->edit();
    Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).setValue(customerCode);
    // The address chosen for the previous customer must not stay with the new one.
    Fejlec->fieldByName(QStringLiteral("UGYFELCIMKOD")).setValue(0);
    Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).setValue(block.text);
    Fejlec->post();
    VevoCombo->setText(block.text.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0));
    VevoCombo->setToolTip(block.hint);
    return true;
}

// Refused while the confirmation is open too, because the partner must not change between the
// check and the save. A chosen code of 0 means that nothing was picked.
void TAjanlatKeszitesForm::VevoComboButtonClick() {
    if (m_partnerLocked || ConfirmForm->OwnerEditor)
        return;
    if (const int chosen = BrowseCustomer(m_dm.TallozUgyfel, IsSupplierOrderMode()))
        SetCustomer(chosen);
}

// The address window in mode 2: the customer's addresses with its main address as row 0. Its labels
// follow the open invoice window's language, else the document's own.
void TAjanlatKeszitesForm::VevoBtnClick() {
    // Without a customer there are no addresses to choose from.
    if (Fejlec->fieldValue(QStringLiteral("UGYFELKOD")).toInt() <= 0)
        return;
    // Created at the first use and kept as a child of the editor; the caller data is handed over
    // anew before each run.
    if (!VevocimForm)
        VevocimForm = new TSzamlaKeszitesVevocimForm(this);
    AddressChoiceCaller caller;
    caller.header = Fejlec;
    caller.customerField = VevoCombo;
    const TSzamlaKeszitesForm* invoice = TSzamlaKeszitesForm::Existing();
    caller.invoiceLanguage =
        invoice ? invoice->invoiceLanguage() : Fejlec->fieldValue(QStringLiteral("NYELV")).toInt();
    caller.helpPage = IsConfirmationMode() ? QStringLiteral("lapok_visszaigkiall.htm")
                      : IsOfferMode()      ? QStringLiteral("lapok_arajanlatkiall.htm")
                                           : QStringLiteral("lapok_megrendelkiall.htm");
    VevocimForm->SetCaller(2, caller);
    VevocimForm->move(VevoCombo->mapToGlobal(QPoint(0, VevoCombo->height())));
    // The address window works on Fejlec, so after OK the field is refreshed from EGYEDICIM there,
    // with the first line of the block.
    if (VevocimForm->Run() == mrOk)
        VevoCombo->setText(
            Fejlec->fieldValue(QStringLiteral("EGYEDICIM")).toString().section(QLatin1Char('\r'), 0, 0));
}

void TAjanlatKeszitesForm::SzallitoiprofilBtnClick() {
    if (const int chosen = ChooseSupplierProfile(this, m_dm.Tallozszallito,
                                                 Fejlec->fieldValue(QStringLiteral("SZALLITOKOD")).toInt())) {
        Fejlec->edit();
        Fejlec->fieldByName(QStringLiteral("SZALLITOKOD")).setValue(chosen);
        Fejlec->post();
    }
}

void TAjanlatKeszitesForm::TermekComboButtonClick() {
    m_dm.SetProductServiceBrowseSql(true);
    if (BrowseProduct(m_dm.TallozAruSzolg, IsSupplierOrderMode()))
        MennyisegEdit->setFocus();
}

// The product's price for the document: a sale at the customer's price level (a price column, the
// last purchase price or a price list), or at its second level where the first gives no price; a
// purchase at the purchase price. False (with the message shown) when a currency has no rate.
bool TAjanlatKeszitesForm::levelPrice(const InvoiceLine& l, double& unitPrice) const {
    // The setting has more than two states: a value other than 0 switches fixed currency prices
    // on, and 1 is told apart again below when the price columns are counted.
    const int fixed = ReadCompanySettingInt(QStringLiteral("Fixaras"), QStringLiteral("0"));
    PriceLevelInput in;
    in.incoming = IsSupplierOrderMode();
    in.fixedCurrencyPrices = fixed != 0;
    in.computeFixedPrices = ReadCompanySettingInt(QStringLiteral("FixarSzamitas"), QStringLiteral("0")) != 0;
    in.documentCurrency = CurrencyCode;
    in.baseCurrency = CurrencyCode == Session().BaseCurrencyCode;
    in.documentRate = ExchangeRate;
    // The price is taken as of the document's date, which may differ from today.
    in.referenceDate = KeltDt->date();
    in.warehouse = l.Raktar;
    in.purchasePriceSetting = QStringLiteral("Utolsó beszerzési ár");
    const ProductPrices prices = ProductPrices::Read(l.Arukod);
    // Level 0 serves purchases and customers without terms. A sale takes up to two levels in their
    // order, with a repeated one left out: 2 and 2 give one lookup, and two nulls lead back to
    // level 0.
    QList<int> levels{0};
    const int customer = Fejlec->fieldValue(QStringLiteral("UGYFELKOD")).toInt();
    QSqlQuery terms = company().exec(
        QStringLiteral("SELECT hasznalandoar, hasznalandoar2 FROM ugyfel2 WHERE kod = ?"), {customer});
    if (!in.incoming && terms.next()) {
        levels.clear();
        for (int i = 0; i < 2; ++i)
            if (!terms.value(i).isNull() && !levels.contains(terms.value(i).toInt()))
                levels << terms.value(i).toInt();
        if (levels.isEmpty())
            levels << 0;
    }
    // The price columns the levels number: the currency prices or the price ratios, then the last
    // purchase price; a price list is its KOD + 10.
    const int columns = in.fixedCurrencyPrices && (!in.baseCurrency || fixed != 1 || in.computeFixedPrices)
                            ? 4
                            : company().scalar(QStringLiteral("SELECT count(*) FROM arszorzo")).toInt();
    unitPrice = 0;
    for (int level : levels) {
        in.levelCode = level;
        in.levelIndex = level;
        // The columns are numbered from 0, so the number just after them means the last purchase
        // price: with 4 columns that is level 4. The limit of 10 keeps price lists apart, since
        // list 2 has level 12 even where 12 ratios exist.
        in.lastPurchase = level <= 10 && level == columns;
        const PriceLevelPrice price = PriceOfLevel(prices, in);
        if (!price.missingRateCurrency.isEmpty()) {
            ShowWarning(Msg::MSG_TERMEK_ARFOLYAM.arg(price.missingRateCurrency));
            return false;
        }
        unitPrice = in.lastPurchase && !in.incoming
                        ? LastPurchaseUnitPrice(l.Arukod, CurrencyCode, ExchangeRate)
                        : price.unitPrice;
        // The first level with a price wins. When none has one, the result is true with a price of
        // 0, and the line is made at 0.
        if (unitPrice != 0)
            break;
    }
    return true;
}

// Makes a complete line from the entry values without touching Tetelek, so a refusal leaves the
// list as it was. Steps: find the product, refuse what the kind or the amounts forbid, copy the
// product data, apply the customer's terms, find the price, calculate, check the limits. A
// negative unitPrice asks for the price lookup. The message is shown here, so callers just test
// the result.
bool TAjanlatKeszitesForm::buildLine(const QString& productCode, double quantity, double unitPrice,
                                     double discount, InvoiceLine& l) {
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT a1.kod, a3.megnevezes, a2.mee, a2.vtsz, a2.afakod, coalesce(a2.szolgaltatas, 0), "
            "coalesce(a2.kesztermek, 0), a1.arukod FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod "
            "JOIN aru3 a3 ON a3.kod = a1.kod WHERE upper(a1.arukod) = upper(?) ORDER BY a1.kod LIMIT 1"),
        {productCode.trimmed()});
    // The code is matched without regard to case, and of several matches the lowest KOD is taken.
    if (productCode.trimmed().isEmpty() || !q.next()) {
        ShowWarning(Msg::MSG_KIVALASZTOTT_ARU_NEM_TALALHATO);
        return false;
    }
    // Kits are let through for a confirmation only; the other two kinds each have their own
    // message.
    if (q.value(6).toInt() != 0 && !IsConfirmationMode()) {
        ShowWarning(IsOfferMode() ? Msg::MSG_ARAJANLAT_KESZTERMEK : Msg::MSG_MEGRENDELES_KESZTERMEK);
        return false;
    }
    if (const std::optional<MessageText> refused = RefuseDiscount(discount)) {
        ShowWarning(*refused);
        SorengedmenyEdit->setFocus();
        return false;
    }
    if (quantity == 0) {
        // The message names the row: the current one for a modification, otherwise the one the new
        // line would get, so 6 when there are five lines.
        ShowWarning(Msg::MSG_AJANLAT_URES_TETEL.arg(
            Tetelek->isEditing() || m_modifying ? Tetelek->recNo() : Tetelek->recordCount() + 1));
        return false;
    }
    l = InvoiceLine();
    l.Arukod = q.value(0).toInt();
    l.AruMegnevezes = q.value(1).toString();
    l.Mee = q.value(2).toString();
    l.Vtsz = q.value(3).toString();
    // In a document without VAT the product's own VAT code is replaced by "0", so that later
    // calculations of the line do not bring VAT back.
    l.Afakod = NoVat ? QStringLiteral("0") : q.value(4).toString();
    l.Szolgaltatas = q.value(5).toInt() != 0;
    l.AruArukod = q.value(7).toString();
    const int language = Fejlec->fieldValue(QStringLiteral("NYELV")).toInt();
    // Language 0 needs no second name; for the others the name and unit are stored on the line
    // beside the base ones.
    if (language > 0) {
        l.Megnevezes2 = GetProductNameInLanguage(l.Arukod, language);
        l.MEE2 = GetProductUnitInLanguage(l.Arukod, language);
    }
    // Each line keeps the warehouse selected when it was made, so the lines of one document can
    // differ in it.
    l.Raktar = RaktarCombo->currentData().toInt();
    l.Mennyiseg = quantity;
    l.EngedmenySzazalek = discount;
    l.ValutaKod = CurrencyCode;
    l.ARFOLYAM = l.AFAARFOLYAM = ExchangeRate;
    // A sale takes the customer's terms: the discount of its price ratio or its special discount for
    // the product; fixed-price and individual products keep their price and carry their note.
    if (!IsSupplierOrderMode() && !m_modifying) {
        // An edited line doesn't come here: a discount of 5 typed on it stays 5, and the
        // customer's terms are not applied over it a second time.
        ProductDiscountInput in;
        in.currentDiscount = discount;
        const int customer = Fejlec->fieldValue(QStringLiteral("UGYFELKOD")).toInt();
        in.hasCustomer = customer > 0;
        if (in.hasCustomer) {
            const QVariant ratio =
                company().scalar(QStringLiteral("SELECT arszazalek FROM ugyfel2 WHERE kod = ?"), {customer});
            // With no ratio on record, priceRatio keeps its initial value, which differs from a
            // ratio of 0.
            if (ratio.isValid() && !ratio.isNull())
                in.priceRatio = ratio.toDouble();
            in.specialDiscount = GetCustomerSpecialDiscount(customer, l.Arukod, KeltDt->date());
        }
        in.fixedPriceForUser = IsPriceFixedForUser(l.Arukod);
        in.individualPrice = HasIndividualPrice(l.Arukod);
        // The notes are stored with the line and so are taken in the base language, not in that of
        // the current user; the built-in text steps in when the stored one is empty.
        in.fixedPriceNote = GetBaseLanguageMessageText(QStringLiteral("rsFixAras"));
        if (in.fixedPriceNote.isEmpty())
            in.fixedPriceNote = Msg::rsFixAras.defaultText();
        in.individualPriceNote = GetBaseLanguageFormText(objectName(), QStringLiteral("msgEgyediTermek"));
        if (in.individualPriceNote.isEmpty())
            in.individualPriceNote = QStringLiteral("Egyedi termék");
        const ProductDiscount terms = ApplyProductDiscount(in);
        l.EngedmenySzazalek = terms.discount;
        // The short note is cut to 30 characters, while the long one goes in whole.
        l.Megjegyzes = terms.shortNote.left(30);
        l.HosszuMegjegyzes = terms.longNote;
    }
    // Just a negative price triggers the lookup. A 0 is a real price here, so a line can be
    // changed to cost nothing.
    if (unitPrice < 0 && !levelPrice(l, unitPrice))
        return false;
    l.EgysegAr = RoundOnServer(Session().UnitPriceDecimals, unitPrice);
    const LineEntryContext ctx = lineContext();
    // The lookups are loaded in PrepareDocument; if that has not happened yet, they are read for
    // this line alone.
    const LineLookups lookups = m_lookups.vat ? m_lookups : LineLookups::FromDatabase();
    // The gross of a purchase line is worked out from its rate, so the rate comes first.
    l.Afakulcs = lookups.vat(l.Afakod).first;
    // An amount beyond the limits is reported by an exception from the arithmetic. It is turned
    // into a message and a refusal here, so the callers have a single way of failing to handle.
    try {
        InvoiceLineMath::QuantityLeft(l, ctx);
        InvoiceLineMath::RecalculateItemLine(l, ctx, lookups);
    } catch (const EAmountLimit& limit) {
        ShowWarning(limit.messageText());
        return false;
    }
    // A discount beyond 100 %, a gross beyond the limit or a figure no column holds is refused.
    if (const std::optional<MessageText> refused = InvoiceLineRefusal(l)) {
        // The focus goes to the discount field when the discount is the cause, otherwise to the
        // quantity.
        ShowWarning(*refused);
        (RefuseDiscount(l.EngedmenySzazalek) ? SorengedmenyEdit : MennyisegEdit)->setFocus();
        return false;
    }
    return true;
}

// Appends just after buildLine has succeeded, so no half-filled row can be left in the list.
bool TAjanlatKeszitesForm::AddLine(const QString& productCode, double quantity, double unitPrice,
                                   double discount) {
    InvoiceLine l;
    if (!buildLine(productCode, quantity, unitPrice, discount, l))
        return false;
    Tetelek->append();
    WriteInvoiceLine(*Tetelek, l);
    Tetelek->post();
    refreshTotals();
    return true;
}

// Shows the current line in the entry fields. It stays out while a row is being edited, since
// append and edit would otherwise overwrite what the user has typed. The mark set at the end tells
// ModBtnClick which line the fields belong to.
void TAjanlatKeszitesForm::TetelekAfterScroll() {
    if (EventsSuppressed || Tetelek->isEmpty() || Tetelek->isEditing())
        return;
    const InvoiceLine l = ReadInvoiceLine(*Tetelek);
    TermekkodEdit->setText(l.AruArukod);
    TermekLabel->setText(l.AruMegnevezes);
    MennyisegEdit->setValue(l.Mennyiseg);
    EgysegarEdit->setValue(l.EgysegAr);
    SorengedmenyEdit->setValue(l.EngedmenySzazalek);
    // While the partner fields are locked the combo keeps the document's warehouse, which
    // Document() reads from it.
    if (const int index = RaktarCombo->findData(l.Raktar); index >= 0 && !m_partnerLocked)
        RaktarCombo->setCurrentIndex(index);
    MarkShownLine(*Tetelek);
}

void TAjanlatKeszitesForm::restoreItemPanel() {
    RestoreLineFields(
        *Tetelek, [this] { TetelekAfterScroll(); }, [this] { clearItemPanel(); });
}

// Replaces the current line by one built from the fields. Returns false, with the stored line
// unchanged, when there is no line, a number entry is refused, another line is shown or buildLine
// refuses.
bool TAjanlatKeszitesForm::ModBtnClick() {
    if (Tetelek->isEmpty() || !LeaveFocusedNumberEntry(this))
        return false;
    // The fields may still hold another line or a new entry; without this test their values would
    // overwrite a line the user is not looking at.
    if (!ShowsCurrentLine(*Tetelek)) {
        ShowWarning(Msg::MSG_VALASSZA_KI_A_MODOSITANDO_TETELT);
        return false;
    }
    // The flag is up just for the call of buildLine, where it keeps the typed discount and gives
    // the row number for the message.
    m_modifying = true;
    InvoiceLine l;
    const bool built = buildLine(TermekkodEdit->text(), MennyisegEdit->value(), EgysegarEdit->value(),
                                 SorengedmenyEdit->value(), l);
    m_modifying = false;
    if (!built) {
        restoreItemPanel();
        return false;
    }
    // Texts typed on the stored line stay with it.
    const InvoiceLine stored = ReadInvoiceLine(*Tetelek);
    // buildLine leaves the notes empty for an edited line, so they are taken over from the stored
    // one. With a different product they no longer fit and are dropped together with the serial
    // number.
    if (stored.Arukod == l.Arukod) {
        l.Megjegyzes = stored.Megjegyzes;
        l.HosszuMegjegyzes = stored.HosszuMegjegyzes;
        l.Gyariszam = stored.Gyariszam;
    }
    Tetelek->edit();
    WriteInvoiceLine(*Tetelek, l);
    Tetelek->post();
    refreshTotals();
    return true;
}

void TAjanlatKeszitesForm::NewBtnClick() {
    if (!LeaveFocusedNumberEntry(this))
        return;
    // A price of 0 goes as -1, which makes buildLine look up the price for the customer; 250 goes
    // as typed. In ModBtnClick the field's value is passed unchanged, so there 0 stays 0.
    if (AddLine(TermekkodEdit->text(), MennyisegEdit->value(),
                EgysegarEdit->value() > 0 ? EgysegarEdit->value() : -1, SorengedmenyEdit->value())) {
        clearItemPanel();
        TermekkodEdit->setFocus();
    } else {
        restoreItemPanel();
    }
}

// The defaults are one unit, no price and no discount. Taking the mark off makes ModBtnClick
// refuse until a line is picked again.
void TAjanlatKeszitesForm::clearItemPanel() {
    TermekkodEdit->clear();
    TermekLabel->clear();
    MennyisegEdit->setValue(1);
    EgysegarEdit->setValue(0);
    SorengedmenyEdit->setValue(0);
    MarkNoShownLine();
}

// Removes the current row from the memory list without a question; the database is not touched
// before the save.
void TAjanlatKeszitesForm::DelBtnClick() {
    if (Tetelek->isEmpty())
        return;
    Tetelek->deleteRecord();
    refreshTotals();
}

// Sums the lines into m_totals and writes the result to the header, from where the confirmation
// reads NETTO and BRUTTO. It therefore has to run before the dialog is shown.
void TAjanlatKeszitesForm::RecalculateTotals() {
    m_totals.Sum(ReadInvoiceLines(*Tetelek), -1, true, totalsContext());
    Fejlec->edit();
    Fejlec->fieldByName(QStringLiteral("NETTO")).setValue(m_totals.TotalNet);
    Fejlec->fieldByName(QStringLiteral("BRUTTO")).setValue(m_totals.TotalGross);
    Fejlec->post();
}

// The window can be shown before PrepareDocument has opened the datasets, and there is nothing to
// sum then.
void TAjanlatKeszitesForm::refreshTotals() {
    if (!Fejlec->isActive() || !Tetelek->isActive())
        return;
    RecalculateTotals();
    ShowTotals(m_totals.TotalNet, m_totals.TotalGross, GetCurrencyName(CurrencyCode));
    SetTotalsVisible(!NoVat, false);
}

// Read from the picker and not from Fejlec, whose KELT keeps the value of the reset. The
// confirmation uses this date and the deadline as the bounds of the activation.
QDate TAjanlatKeszitesForm::MegrendelesFejlecKKELT() const {
    return KeltDt->date();
}

QDate TAjanlatKeszitesForm::MegrendelesFejlecSZALLITAS() const {
    return HataridoDt->date();
}

// An invalid date is stored as null, which Document() turns back into an invalid one: the order is
// then not activated.
void TAjanlatKeszitesForm::SetMegrendelesFejlecAKTIVALAS(const QDate& date) {
    Fejlec->edit();
    Fejlec->fieldByName(QStringLiteral("AKTIVALAS")).setValue(dateValue(date));
    Fejlec->post();
}

// Takes a snapshot for the save and the preview, partly from the widgets and partly from Fejlec.
// It changes nothing, and it does not recalculate, so the callers run RecalculateTotals before it.
OrderDocument TAjanlatKeszitesForm::Document() const {
    OrderDocument doc;
    doc.kind = m_kind;
    doc.existingCode = m_existingCode;
    doc.sources = m_sources;
    OrderHeader& h = doc.header;
    h.customer = Fejlec->fieldValue(QStringLiteral("UGYFELKOD")).toInt();
    h.addressCode = Fejlec->fieldValue(QStringLiteral("UGYFELCIMKOD")).toInt();
    h.warehouse = RaktarCombo->currentData().toInt();
    h.group = CsoportCombo->currentData();
    h.department = Fejlec->fieldValue(QStringLiteral("RESZLEGSZAM"));
    h.job = Fejlec->fieldValue(QStringLiteral("MUNKASZAM"));
    h.issued = KeltDt->date();
    h.received = BkeltDt->date();
    h.deadline = HataridoDt->date();
    // Limited to supplier orders, so an activation date left in the header can't reach the other
    // kinds.
    h.activation = IsSupplierOrderMode() ? dateOf(*Fejlec, "AKTIVALAS") : QDate();
    h.currency = CurrencyCode;
    h.rate = ExchangeRate;
    h.currencyName = GetCurrencyName(CurrencyCode);
    h.language = Fejlec->fieldValue(QStringLiteral("NYELV")).toInt();
    h.noVat = NoVat;
    h.upperText = richText(FelsoSzoveg);
    h.lowerText = richText(AlsoSzoveg);
    h.address = Fejlec->fieldValue(QStringLiteral("EGYEDICIM")).toString();
    // A missing or zero supplier profile becomes 1.
    h.supplierProfile = qMax(1, Fejlec->fieldValue(QStringLiteral("SZALLITOKOD")).toInt());
    h.templateCode = Fejlec->fieldValue(QStringLiteral("NYOMTATASISABLON")).toInt();
    doc.lines = ReadInvoiceLines(*Tetelek);
    return doc;
}

// Returns the KOD of the saved document, or 0 when the save was refused or cancelled. saveDocument
// does the work.
int TAjanlatKeszitesForm::SaveDocument(bool silent) {
    // A lost connection anywhere on the way goes through the program's network-failure handling; the
    // document stays on the screen and can be saved again.
    return SaveKeepingTheDocument(*this,
                                  std::function<int()>([this, silent] { return saveDocument(silent); }),
                                  {OrderHeaderTable(m_kind), QStringLiteral("kod")});
}

int TAjanlatKeszitesForm::saveDocument(bool silent) {
    // The entry field in use is left first, and a refused number there ends the save before
    // anything is checked.
    if (!LeaveFocusedNumberEntry(this))
        return 0;
    RecalculateTotals();
    const OrderDocument doc = Document();
    // Refusals that need no database come before the confirmation, so the user isn't asked about a
    // document that can't be saved.
    if (const std::optional<MessageText> refusal = OrderDocumentSave::CheckBeforeSave(doc)) {
        ShowWarning(*refusal);
        return 0;
    }
    bool print = false, pdf = false;
    int copies = 1;
    if (!silent) {
        // OwnerEditor marks the save as running: until it is cleared, the editor refuses to close
        // and to change the customer.
        ConfirmForm->OwnerEditor = this;
        const int answer = modalRunner().runModal(*ConfirmForm);
        ConfirmForm->OwnerEditor = nullptr;
        // OK has disabled the editor. It is enabled again before the answer is looked at, so a
        // cancelled save also returns to a usable window.
        setEnabled(true);
        if (answer != QDialog::Accepted)
            return 0;
        print = ConfirmForm->CheckBox1->isEnabled() && ConfirmForm->CheckBox1->isChecked();
        pdf = ConfirmForm->CheckBox2->isEnabled() && ConfirmForm->CheckBox2->isChecked();
        // Read while the dialog still holds the answers; its next showing sets them anew.
        copies = ConfirmForm->Copies();
    }
    // The confirmation may have set the activation date.
    const OrderDocument saved = silent ? doc : Document();
    OrderSaveResult result;
    try {
        result = OrderDocumentSave::Save(saved);
    } catch (const EOrderSaveRefused& refused) {
        // The save has rolled back, so the document stays in the window and can be corrected and
        // saved again.
        ShowWarning(refused.messageText());
        return 0;
    } catch (const std::exception& e) {
        // A lost connection goes through the program's network-failure handling; the document stays.
        if (HandleLostConnection(e))
            return 0;
        throw;
    }
    // Kept until finishClose reports it, so after a series the last saved document is the one
    // named.
    m_lastSaved = result.code;
    // Sent after Save has returned, so listeners that read the database find the finished
    // document. The table name goes in capitals, for example ARAJANLAT with the KOD as text.
    Notifications().publish(
        note::DocumentSaved{OrderHeaderTable(m_kind).toUpper(), QString::number(result.code)});
    // Made while a CRM inquiry waits for its document (also a confirmation from an offer it chose).
    if (ICrmInquiryDocumentTarget* inquiry = CrmInquiryDocumentTarget(); inquiry && !IsSupplierOrderMode())
        inquiry->SetCreatedDocument(QString::number(result.code),
                                    IsOfferMode() ? QStringLiteral("J") : QStringLiteral("R"));
    // A PDF without paper asks for 0 copies; with printing chosen the number from the dialog goes
    // along.
    if ((print || pdf) && OrderDocumentPrinter())
        OrderDocumentPrinter()({m_kind, result.code, print ? copies : 0, pdf});
    // One document per use from the source, the stored document or the inquiry: the window closes.
    if (StartFromSource || FromOffer || ModifyExisting || FromInquiry) {
        // accept closes without the question that reject would ask, since the entries are saved by
        // now. finishClose has to follow it here, as it does in reject.
        accept();
        finishClose();
    } else {
        // The window stays open for the next new document, with the currency and rate kept.
        resetDocument();
    }
    return result.code;
}

void TAjanlatKeszitesForm::NyomtKepBtnClick() {
    if (!OrderDocumentPreviewer())
        return;
    // The preview takes the document as it stands, without the checks of the save, so it also
    // works on an incomplete one.
    RecalculateTotals();
    OrderDocumentPreviewer()(Document());
}

void TAjanlatKeszitesForm::OKBtnClick() {
    SaveDocument(false);
}

// A line or a customer counts as an entry. A loaded document therefore counts even when unchanged,
// while dates or texts alone do not.
bool TAjanlatKeszitesForm::hasEdits() const {
    return !Tetelek->isEmpty() || Fejlec->fieldValue(QStringLiteral("UGYFELKOD")).toInt() != 0;
}

void TAjanlatKeszitesForm::CancelBtnClick() {
    reject();
}

// Handles the cancel button, the Escape key and the window's close button alike, as QDialog leads
// them all here, so the question stands in one place. While the confirmation is open the editor
// stays.
void TAjanlatKeszitesForm::reject() {
    if (ConfirmForm->OwnerEditor)
        return;
    if (hasEdits()) {
        const MessageConstant& question = IsOfferMode()          ? Msg::MSG_ARAJANLAT_ABLAK_BEZARAS
                                          : IsConfirmationMode() ? Msg::MSG_VISSZAIGAZOLAS_ABLAK_BEZARAS
                                                                 : Msg::MSG_MEGRENDELES_ABLAK_BEZARAS;
        if (AskQuestion(question) != mrYes)
            return;
    }
    QDialog::reject();
    finishClose();
}

// The event is ignored during a save; otherwise QDialog's handler calls reject, which asks and
// cleans up.
void TAjanlatKeszitesForm::closeEvent(QCloseEvent* event) {
    if (ConfirmForm->OwnerEditor) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Ends a use of the window after either way of closing: takes the flags down, frees the list it
// came from and tells listeners which document was saved.
void TAjanlatKeszitesForm::finishClose() {
    StartFromSource = FromOffer = FromWholeList = FromProductOrderList = false;
    if (SablonDS) {
        // Climbs from the data source through its owners to the first widget and enables the
        // top-level window around it, so the list the document came from can be used again.
        for (QObject* o = SablonDS->parent(); o; o = o->parent())
            if (auto* window = qobject_cast<QWidget*>(o)) {
                window->window()->setEnabled(true);
                break;
            }
    }
    // Also clears ModifyExisting, so a later use of the window doesn't begin as a modification.
    LockPartnerFields(false);
    // Sends 0 when nothing was saved. The number is cleared after the signal, or a later cancelled
    // use would report the old document again.
    emit documentClosed(m_lastSaved);
    m_lastSaved = 0;
}

} // namespace cv
