// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/invoice/TfrmPGepSzamlaKeszit.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorParts.h"
#include "common/ListWindowHelpers.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "invoicing/editor/InvoiceDataSets.h"
#include "invoicing/editor/InvoiceHeaderRules.h"
#include "invoicing/editor/InvoiceLine.h"
#include "invoicing/editor/InvoicePrintItems.h"
#include "invoicing/save/SaveParams.h"
#include "invoicing/sources/ReceiptSource.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "invoiceprint/TDMSzamlaNyomt.h"
#include "receipts/ReceiptWindowTexts.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds an invoice from cash-register receipts and shows it before it is issued. Load checks the
// receipts and reads them from the company database into three in-memory sets: the header, the
// items and their print image. It should run before the window is shown, because FormShow enables
// the buttons from what Load left behind. The preview hands this window to the shared print
// module, which reads the sets back through the IInvoicePrintSource overrides. Issuing is passed
// to the callback held by IssueInvoice, and this code itself only reads the database.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

// One callback is shared by every instance of the window, and returning a reference lets the
// installer assign it. Until then it is an empty std::function, which tests false; FormShow and
// btnSzamlaClick both check for that.
std::function<void(const QList<int>&)>& TfrmPGepSzamlaKeszit::IssueInvoice() {
    static std::function<void(const QList<int>&)> entry;
    return entry;
}

// The member pointers have no initial values, so each one must be set here before anything uses
// it. The field definitions must also be in place before Load writes fields by name.
TfrmPGepSzamlaKeszit::TfrmPGepSzamlaKeszit(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmPGepSzamlaKeszit"));
    setWindowTitle(QStringLiteral("Számla készítése nyugtákból"));
    DeclareTextKind(this, TextKind::Caption);
    FejlecDs = NewMemDataSetWithSource(Fejlec, QStringLiteral("Fejlec"), QStringLiteral("FejlecDs"), this);
    DefineInvoiceHeaderFields(*Fejlec);
    Tetelekds =
        NewMemDataSetWithSource(Tetelek, QStringLiteral("Tetelek"), QStringLiteral("Tetelekds"), this);
    DefineInvoiceItemFields(*Tetelek);
    NyomtKepTetelekDS = NewMemDataSetWithSource(NyomtKepTetelek, QStringLiteral("NyomtKepTetelek"),
                                                QStringLiteral("NyomtKepTetelekDS"), this);
    DefinePrintItemFields(*NyomtKepTetelek);
    // A hidden box that keeps the invoice language as text. Load copies it into the header and
    // uses it for the customer block, while invoiceLanguage reads it live, so a change after Load
    // reaches only the latter.
    FejlecNYELV = new QLineEdit(QStringLiteral("0"), this);
    FejlecNYELV->setObjectName(QStringLiteral("FejlecNYELV"));
    FejlecNYELV->hide();
    lblVevo = ListLabel(this, "lblVevo", QStringLiteral("Vevő:"));
    VevoNev = new QLabel(this);
    VevoNev->setObjectName(QStringLiteral("VevoNev"));
    lblBrutto = ListLabel(this, "lblBrutto", QStringLiteral("Bruttó:"));
    BruttoErtek = new QLabel(this);
    BruttoErtek->setObjectName(QStringLiteral("BruttoErtek"));
    lblPeldany = ListLabel(this, "lblPeldany", QStringLiteral("&Példányszám:"));
    edtPeldany = new QLineEdit(QStringLiteral("1"), this);
    edtPeldany->setObjectName(QStringLiteral("edtPeldany"));
    lblPeldany->setBuddy(edtPeldany);
    dbgTetelek = new DataGrid(QStringLiteral("dbgTetelek"), this);
    dbgTetelek->setDataSource(Tetelekds);
    dbgTetelek->setGridReadOnly(true);
    dbgTetelek->setUseFields(false);
    dbgTetelek->setColumns({{QStringLiteral("AruMegnevezes"), 26, QStringLiteral("Megnevezés")},
                            {QStringLiteral("Mennyiseg"), 10, QStringLiteral("Mennyiség")},
                            {QStringLiteral("Mee"), 6, QStringLiteral("Me.e.")},
                            {QStringLiteral("EgysegAr"), 10, QStringLiteral("Egységár")},
                            {QStringLiteral("Netto"), 10, QStringLiteral("Nettó")},
                            {QStringLiteral("Afakod"), 6, QStringLiteral("Áfa")},
                            {QStringLiteral("Brutto"), 10, QStringLiteral("Bruttó")}});
    btnNyomtKep = ListButton(this, "btnNyomtKep", QStringLiteral("Nyomtatási &kép"));
    btnSzamla = ListButton(this, "btnSzamla", QStringLiteral("Számla &kiállítása"));
    btnBezar = ListButton(this, "btnBezar", QStringLiteral("&Bezárás"));
    auto* header = new QGridLayout;
    header->addWidget(lblVevo, 0, 0);
    header->addWidget(VevoNev, 0, 1);
    header->addWidget(lblBrutto, 1, 0);
    header->addWidget(BruttoErtek, 1, 1);
    header->addWidget(lblPeldany, 2, 0);
    header->addWidget(edtPeldany, 2, 1);
    header->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNyomtKep);
    buttons->addStretch();
    buttons->addWidget(btnSzamla);
    buttons->addWidget(btnBezar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(dbgTetelek, 1);
    layout->addLayout(buttons);
    connect(btnNyomtKep, &QPushButton::clicked, this, [this] { btnNyomtKepClick(); });
    connect(btnSzamla, &QPushButton::clicked, this, [this] { btnSzamlaClick(); });
    connect(btnBezar, &QPushButton::clicked, this, [this] { done(mrCancel); });
    resize(740, 460);
}

// Returns an empty string on success, otherwise the refusal text. A refusal leaves before any
// member is touched, so the earlier contents of the window stay. Only EReceiptRefused is turned
// into text; other exceptions go on to the caller.
QString TfrmPGepSzamlaKeszit::Load(const QList<int>& receipts) {
    // The invoice window's own check: a voided, vanished or invoiced receipt refuses.
    try {
        ChooseReceipts(receipts);
    } catch (const EReceiptRefused& e) {
        return e.message();
    }
    Receipts = receipts;
    // The same array text is bound to both queries, cast to integer[] for the receipt numbers and
    // to varchar[] for bizonylatszam, which is compared as text.
    const QString list = invoicesave::intArray(receipts);
    // The header: the first receipt's customer and payment mode, the receipts' totals, issued today.
    QSqlQuery h = company().exec(
        QStringLiteral("SELECT (array_agg(ugyfelkod ORDER BY sorszam) FILTER (WHERE ugyfelkod > 0))[1], "
                       "(array_agg(fizetesimod ORDER BY sorszam))[1], sum(netto), sum(afaertek), sum(brutto) "
                       "FROM penztargep_blokk WHERE sorszam = ANY(CAST(? AS integer[]))"),
        {list});
    // An aggregate without GROUP BY gives exactly one row, even when no receipt matches; the
    // values are then NULL.
    h.next();
    // The customer is the first positive one in sorszam order, not necessarily that of the first
    // receipt. With receipts 7, 8 and 9 holding customers 0, 41 and 52 the result is 41, while the
    // payment mode still comes from receipt 7. When none has a customer, the NULL becomes 0.
    const int customer = h.value(0).toInt();
    const SessionState& s = Session();
    const QDateTime now = QDateTime::currentDateTime();
    Fejlec->close();
    Fejlec->open();
    Fejlec->append();
    // Writes into the record just appended, so it may be used only until the post below.
    auto set = [this](const char* field, const QVariant& value) {
        Fejlec->fieldByName(QLatin1String(field)).setValue(value);
    };
    set("UGYFELKOD", customer > 0 ? QVariant(customer) : QVariant());
    set("KELT", now);
    set("TELJESITES", now);
    set("ESEDEKESSEG", now);
    set("KIFIZETES", now);
    set("FIZETESIMOD", h.value(1).toInt());
    set("FIZETESIMODSZOVEG",
        company().scalar(QStringLiteral("SELECT szoveg1 FROM fizmod WHERE kod = ?"), {h.value(1).toInt()}));
    set("NETTO", h.value(2).toDouble());
    set("AFA", h.value(3).toDouble());
    set("BRUTTO", h.value(4).toDouble());
    set("VALUTANEM", s.BaseCurrencyName);
    set("AFAVALUTANEM", s.BaseCurrencyName);
    set("ARFOLYAM", 1.0);
    set("AFAARFOLYAM", 1.0);
    set("NYELV", FejlecNYELV->text());
    set("TIPUS", QStringLiteral("1"));
    set("PELDANYSZAM", 0);
    set("AFANELKUL", false);
    // Without a customer the name stays empty, UGYFELKOD is stored as null rather than 0, and
    // EGYEDICIM is not filled.
    QString name;
    if (customer > 0) {
        const CustomerData data = CustomerData::Read(customer);
        name = data.NEV;
        set("EGYEDICIM",
            BuildCustomerBlockFromLookup(data, CustomerBlockSettings::Read(FejlecNYELV->text().toInt()))
                .text);
    }
    Fejlec->post();
    // The items: every visible "P" row of the receipts, in their order.
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT k.arukod, k.forras, k.mennyiseg, k.mee, k.netto, k.brutto, k.afakod, k.afakulcs, "
            "k.afaertek, k.egysegar, k2.arumegnevezes, coalesce(a1.arukod, ''), k2.vtsz, k.sorszam "
            "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam LEFT JOIN aru1 a1 ON a1.kod = k.arukod "
            "WHERE k.mozgaskod = 'P' AND coalesce(k2.rejtett, 0) = 0 AND k.bizonylatszam = "
            "ANY(CAST(? AS varchar[])) ORDER BY k.sorszam"),
        {list});
    Tetelek->close();
    Tetelek->open();
    // Columns are read by position, 0 to 13, so a change in the SELECT list must be followed here.
    // The left join keeps rows whose product is no longer in aru1, with an empty product code.
    while (q.next()) {
        InvoiceLine l;
        l.Arukod = q.value(0).toInt();
        l.Raktar = q.value(1).toInt();
        l.Mennyiseg = q.value(2).toDouble();
        l.Mee = q.value(3).toString();
        // Amounts are taken as stored, not recalculated, and the discounted fields get the same
        // values as the plain ones. A row of 1000 net and 1270 gross has 1000 in both net fields
        // and 1270 in all three gross fields.
        l.Netto = l.KedvezmenyesNetto = q.value(4).toDouble();
        l.Brutto = l.KedvezmenyesBrutto = l.KedvezmenyesValBrutto = q.value(5).toDouble();
        l.Afakod = q.value(6).toString();
        l.Afakulcs = q.value(7).toDouble();
        l.Afaertek = l.KedvezmenyesAfaErtek = q.value(8).toDouble();
        l.EgysegAr = l.KedvezmenyesEgysegar = q.value(9).toDouble();
        l.AruMegnevezes = q.value(10).toString();
        l.AruArukod = q.value(11).toString();
        l.Vtsz = q.value(12).toString();
        // Keeps the number of the konyv row the item came from, so the line can be traced back to
        // it.
        l.EredetiKonyvSorszam = q.value(13).toInt();
        l.ValutaKod = s.BaseCurrencyCode;
        Tetelek->append();
        WriteInvoiceLine(*Tetelek, l);
        Tetelek->post();
    }
    // The appends leave the cursor on the last item, so it is moved back to the top.
    Tetelek->first();
    BuildPrintItems(*Tetelek, *NyomtKepTetelek, s.BaseCurrencyCode, PrintItemNaming{});
    VevoNev->setText(name);
    // The total is the sum over the receipts, not over the item rows: receipts of 1270 and 2540
    // give 3810.
    BruttoErtek->setText(FormatAmount(s.GrossDecimals, h.value(4).toDouble()) + QLatin1Char(' ') +
                         s.BaseCurrencyName);
    return QString();
}

int TfrmPGepSzamlaKeszit::Run() {
    return modalRunner().runModal(*this);
}

// Runs at every show, so the button states follow the latest Load.
void TfrmPGepSzamlaKeszit::FormShow() {
    TranslateComponent(this);
    TitleReceiptColumns(dbgTetelek, this,
                        {{QStringLiteral("AruMegnevezes"), QStringLiteral("Megnevezés")},
                         {QStringLiteral("Mennyiseg"), QStringLiteral("Mennyiség")},
                         {QStringLiteral("Mee"), QStringLiteral("Me.e.")},
                         {QStringLiteral("EgysegAr"), QStringLiteral("Egységár")},
                         {QStringLiteral("Netto"), QStringLiteral("Nettó")},
                         {QStringLiteral("Afakod"), QStringLiteral("Áfa")},
                         {QStringLiteral("Brutto"), QStringLiteral("Bruttó")}});
    FitReceiptGrid(dbgTetelek, this);
    // Issuing needs both the installed callback and at least one loaded receipt.
    if (IssueInvoice())
        btnSzamla->setEnabled(!Receipts.isEmpty());
    else
        MarkUnavailable(btnSzamla, QStringLiteral("TSzamlaKeszitesForm"));
    btnNyomtKep->setEnabled(!Tetelek->isEmpty());
}

// The invoice as it will print, in the preview; nothing is written.
void TfrmPGepSzamlaKeszit::btnNyomtKepClick() {
    // The print module is a single shared instance whose settings outlast a print. Each flag is
    // therefore set here, including the false ones, so that nothing is carried over from another
    // window's print.
    TDMSzamlaNyomt& module = TDMSzamlaNyomt::Instance();
    if (module.Printing || Tetelek->isEmpty())
        return;
    // Rebuilt from the current items just before printing, with the same arguments as in Load; the
    // two calls should stay alike.
    BuildPrintItems(*Tetelek, *NyomtKepTetelek, Session().BaseCurrencyCode, PrintItemNaming{});
    module.PrintFromEditor = true;
    module.PrintFromList = false;
    module.PrintFromReceiptInvoice = true;
    module.IncomingInvoice = false;
    module.WithStockReceipt = false;
    module.StornoOrCorrective = false;
    module.PrintImage = true;
    module.PdfCopy = false;
    module.ElectronicCopy = false;
    module.Decimals.reset();
    module.PrinterScheme = TNyomtatoSema();
    module.Source = this;
    // The destructor runs on every way out, exceptions included, so the module does not keep a
    // pointer to this window after the print. It resets only these three members; the others keep
    // their values until the next print sets them.
    struct Release {
        TDMSzamlaNyomt& m;
        ~Release() {
            m.Source = nullptr;
            m.PrintFromEditor = false;
            m.PrintFromReceiptInvoice = false;
        }
    } release{module};
    module.PrintInvoice(false);
}

// The window closes with mrOk only after the callback returns; if it throws, the window stays
// open. The test at the top matters because calling an empty std::function throws.
void TfrmPGepSzamlaKeszit::btnSzamlaClick() {
    if (!IssueInvoice() || Receipts.isEmpty())
        return;
    IssueInvoice()(Receipts);
    done(mrOk);
}

DataSet& TfrmPGepSzamlaKeszit::header() {
    return *Fejlec;
}

// True gives the rows made by BuildPrintItems, false the items as read from the receipts.
DataSet& TfrmPGepSzamlaKeszit::items(bool printImage) {
    return printImage ? static_cast<DataSet&>(*NyomtKepTetelek) : static_cast<DataSet&>(*Tetelek);
}

// Empty or non-numeric text gives 0, and " 2 " gives 2.
int TfrmPGepSzamlaKeszit::invoiceLanguage() const {
    return FejlecNYELV->text().trimmed().toInt();
}

// The text goes out exactly as typed, so the reader has to convert it. It is separate from the
// header's PELDANYSZAM, which Load sets to 0.
QString TfrmPGepSzamlaKeszit::copiesText() const {
    return edtPeldany->text();
}

void TfrmPGepSzamlaKeszit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

} // namespace cv
