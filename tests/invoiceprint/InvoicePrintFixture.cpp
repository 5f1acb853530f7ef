// SPDX-License-Identifier: LicenseRef-Corvantis
#include "InvoicePrintFixture.h"

#include "PdfTools.h"
#include "PrintingTestSupport.h"
#include "common/DataSet.h"
#include "common/ProductFee.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/BuildConstants.h"
#include "platform/PrinterCatalog.h"
#include "printing/PrintHelpers.h"
#include "printing/report/ReportOutput.h"
#include "printing/schemes/PrinterSchemes.h"
#include "support/CupsTestQueue.h"
#include "support/TestEnv.h"

#include <QFile>

namespace cv::test {

// Builds a company whose invoices can be printed to two CUPS queues and read back, and fakes the
// window of an unsaved invoice. The constructor seeds the master data and a user, hooks the
// session's event log, and only then creates the queues and the print module. A test stores rows
// with invoice() and item(), prints, and collects what arrived with takeJobs() or takeTextJobs(),
// whose counters remember the jobs already handed out. The event hook, the printer list and the
// invoice scheme are shared state, which the destructor resets.
InvoicePrintFixture::InvoicePrintFixture()
    : m_shop(std::make_unique<ShopFixture>(QStringLiteral("cv_szamla_nyomtat_2026"))) {
    ShopFixture& s = *m_shop;
    s.currency(1, QStringLiteral("Ft"), 2, 0, 0, 0, 0);
    s.currency(2, QStringLiteral("EUR"), 2, 2, 2, 2, 2);
    db().exec(QStringLiteral("UPDATE valuta SET leiras = 'forint' WHERE valutakod = 1; "
                             "UPDATE valuta SET leiras = 'euró' WHERE valutakod = 2"));
    s.vat(QStringLiteral("27"), 27, 1, QStringLiteral("27%"));
    s.vat(QStringLiteral("5"), 5, 2, QStringLiteral("5%"));
    // Code and rate are separate values: code 16 carries rate 0 and the caption FAD. An ItemSpec
    // with this code must therefore set vatRate to 0 as well, as its default is 27.
    s.vat(QStringLiteral("16"), 0, 3, QStringLiteral("FAD"));
    s.insert(QStringLiteral("fizmod"), {{"kod", 1},
                                        {"szoveg1", QStringLiteral("Átutalás")},
                                        {"szoveg2", QStringLiteral("Transfer")},
                                        {"szoveg3", QStringLiteral("Überweisung")}});
    s.insert(QStringLiteral("fizmod"), {{"kod", 2},
                                        {"szoveg1", QStringLiteral("Készpénz")},
                                        {"szoveg2", QStringLiteral("Cash")},
                                        {"szoveg3", QStringLiteral("Bar")},
                                        {"kerekit05", 1}});
    // The users of the system schema, of which the ordinary role may read the name columns only.
    DbConnection& admin = TestEnv::Instance().Admin();
    admin.exec(QStringLiteral(
                   "CREATE TABLE IF NOT EXISTS %1.felhasznalok (username varchar(50), fullname varchar(60), "
                   "password varchar(60))")
                   .arg(build::SystemDatabaseName()));
    admin.exec(
        QStringLiteral("ALTER TABLE %1.felhasznalok OWNER TO postgres").arg(build::SystemDatabaseName()));
    // Must come before the grant: in PostgreSQL revoking on the table also removes the column
    // privileges, so the other order would leave the login unable to read even the two name
    // columns.
    admin.exec(QStringLiteral("REVOKE ALL ON %1.felhasznalok FROM %2")
                   .arg(build::SystemDatabaseName(), s.company().login()));
    admin.exec(QStringLiteral("GRANT SELECT (username, fullname) ON %1.felhasznalok TO %2")
                   .arg(build::SystemDatabaseName(), s.company().login()));
    admin.exec(QStringLiteral("INSERT INTO %1.felhasznalok VALUES ('kovacs', 'Kovács Anna', 'titok')")
                   .arg(build::SystemDatabaseName()));
    dm().LoggedInUserName = QStringLiteral("kovacs");

    Session().BaseCurrencyCode = 1;
    Session().BaseCurrencyName = QStringLiteral("Ft");
    // The callback passes the remark before the document, while PrintEvent stores the document
    // first, so the two are swapped here. It captures this, so it must not outlive the fixture.
    Session().LogEvent = [this](int id, int, const QString& remark, const QString& document) {
        events.append({id, document, remark});
    };
    m_office = std::make_unique<CupsTestQueue>(queueName("invoiceprint", "iroda"), CupsTestQueue::Kind::Pdf);
    m_matrix = std::make_unique<CupsTestQueue>(queueName("invoiceprint", "matrix"));
    m_office->MakeDefault();
    m_module = std::make_unique<TDMSzamlaNyomt>(dm());
    m_module->IsAdministrator = [] { return false; };
}

InvoicePrintFixture::~InvoicePrintFixture() {
    PrinterCatalog::SetFixedList(std::nullopt);
    useNoScheme();
    Session().LogEvent = nullptr;
    // Members would be destroyed in reverse order of declaration, the two queues before the
    // module. Resetting it here frees the module while the queues and the company still exist.
    m_module.reset();
}

// The defaults are filled first and columns inserted over them, so a fizetesimod of 2 replaces
// mode 1. Map keys are case-sensitive: a name in other case would add a second entry instead of
// replacing the default.
void InvoicePrintFixture::invoice(const QString& number, const QVariantMap& columns) {
    QVariantMap row{{"szamlaszam", number},
                    {"kelt", QDate(2026, 3, 2)},
                    {"teljesites", QDate(2026, 3, 2)},
                    {"esedekesseg", QDate(2026, 3, 10)},
                    {"fizetesimod", 1},
                    {"valutanem", QStringLiteral("Ft")},
                    {"valutakod", 1},
                    {"arfolyam", 1.0},
                    {"nyelv", QStringLiteral("0")},
                    {"egyedicim", QStringLiteral("Vevő Kft.\r\n1111 Budapest, Fő utca 1.")},
                    {"szallitocim", QStringLiteral("Eladó Bt.\r\n2000 Szentendre, Kert utca 2.")},
                    {"peldanyszam", 0},
                    {"kvbrutto", 0},
                    {"tipus", QStringLiteral("1")}};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        row.insert(it.key(), it.value());
    m_shop->insert(QStringLiteral("kimeno"), row);
}

void InvoicePrintFixture::correctiveLines(const QString& invoice, int count) {
    for (int i = 1; i <= count; ++i)
        item(invoice, {QStringLiteral("Régi tétel %1").arg(i),
                       -1,
                       5000,
                       QStringLiteral("27"),
                       27,
                       {},
                       {{"sablonszam", i}}});
    for (int i = 1; i <= count; ++i)
        item(invoice, {QStringLiteral("Új tétel %1").arg(i), 1, 4000});
}

int InvoicePrintFixture::item(const QString& invoice, const ItemSpec& spec) {
    const double net = spec.quantity * spec.unitPrice;
    // The rate is a percentage, so 1 at 1000 with 27 gives 270. Only VAT is rounded here; net
    // stays as multiplied, and gross is net plus the rounded VAT.
    const double vat = RoundLikeKerekit(0, net * spec.vatRate / 100);
    // By default a line is written in currency 1 at rate 1, whatever the invoice's own currency. A
    // line in another currency needs its valuta columns passed in spec.konyv.
    QVariantMap konyv{{"bizonylatszam", invoice},
                      {"afakod", spec.vatCode},
                      {"afakulcs", spec.vatRate},
                      {"valutakod", 1},
                      {"arfolyam", 1.0},
                      {"valutaegysegar", spec.unitPrice},
                      {"valutaeredetiegysegar", spec.unitPrice},
                      {"eredetiegysegar", spec.unitPrice},
                      {"valutaertek", net},
                      {"netto", net},
                      {"afaertek", vat},
                      {"brutto", net + vat},
                      {"kegysegar", 2},
                      {"knetto", 0},
                      {"kafa", 0},
                      {"kbrutto", 0},
                      {"mee", QStringLiteral("db")}};
    // Overrides are copied as given and nothing is recalculated: a test that replaces netto must
    // also pass the afaertek and brutto that go with it.
    for (auto it = spec.konyv.cbegin(); it != spec.konyv.cend(); ++it)
        konyv.insert(it.key(), it.value());
    QVariantMap konyv2{{"arumegnevezes", spec.name}, {"engedmenyszazalek", 0.0}, {"rejtett", 0}};
    for (auto it = spec.konyv2.cbegin(); it != spec.konyv2.cend(); ++it)
        konyv2.insert(it.key(), it.value());
    return m_shop->ledger(QStringLiteral("S"), 0, spec.quantity, spec.unitPrice, konyv, konyv2);
}

// Read from the database and not from an open dataset, so it shows the count a print has stored;
// invoice() starts it at 0.
int InvoicePrintFixture::storedCopies(const QString& number) {
    return db()
        .scalar(QStringLiteral("SELECT peldanyszam FROM kimeno WHERE szamlaszam = ?"), {number})
        .toInt();
}

// The module lives as long as the fixture, so flags of an earlier print would otherwise carry
// over. PrintFromList is the one flag left on, and a cleared Source keeps the module from using a
// window that may be gone.
void InvoicePrintFixture::resetRequest() {
    TDMSzamlaNyomt& m = *m_module;
    m.PrintFromEditor = false;
    m.IncomingInvoice = false;
    m.WithStockReceipt = false;
    m.PrintFromList = true;
    m.PrintFromReceiptInvoice = false;
    m.PrintImage = false;
    m.StornoOrCorrective = false;
    m.SimplifiedInvoice = false;
    m.ElectronicCopy = false;
    m.PdfCopy = false;
    m.Source = nullptr;
    m.Decimals.reset();
    m.PrinterScheme = TNyomtatoSema();
}

// Flags set beforehand are lost, as selectInList resets them. For a print with extra flags, call
// selectInList, set them on module(), then call PrintInvoice directly.
bool InvoicePrintFixture::printFromList(const QString& number, bool toPrinter) {
    selectInList(number);
    return m_module->PrintInvoice(toPrinter);
}

void InvoicePrintFixture::selectInList(const QString& number) {
    resetRequest();
    SqlDataSet& list = dm().SzamlaLekQuery;
    list.close();
    list.open();
    if (!list.locate(QStringLiteral("szamlaszam"), {number}))
        qFatal("the invoice %s is not in the list", qPrintable(number));
    dm().SzamlaLekQueryds.setDataSet(&list);
}

QStringList InvoicePrintFixture::takeJobs() {
    const QList<QByteArray> jobs = m_office->CompletedJobs();
    QStringList files;
    // Starts after the jobs already handed out. If two were taken before and the queue now holds
    // three, only index 2 is written, as job-3.pdf, and the next call starts at 3.
    for (qsizetype i = m_jobs; i < jobs.size(); ++i) {
        const QString file = dir.filePath(QStringLiteral("job-%1.pdf").arg(i + 1));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(jobs[i]);
        files << file;
    }
    m_jobs = int(jobs.size());
    return files;
}

QString InvoicePrintFixture::jobText(const QString& file) const {
    return PdfText(file);
}

QList<QByteArray> InvoicePrintFixture::takeTextJobs() {
    const QList<QByteArray> jobs = m_matrix->CompletedJobs();
    const QList<QByteArray> fresh = jobs.mid(m_textJobs);
    m_textJobs = int(jobs.size());
    return fresh;
}

QString InvoicePrintFixture::officePrinter() const {
    return m_office->PrinterName();
}

QString InvoicePrintFixture::matrixPrinter() const {
    return m_matrix->PrinterName();
}

// An empty list and no list differ: the empty one makes the catalog report zero printers, while
// nullopt ends the override.
void InvoicePrintFixture::withoutPrinters(bool none) {
    if (none)
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
    else
        PrinterCatalog::SetFixedList(std::nullopt);
}

void InvoicePrintFixture::useTextScheme(int quality, int paperType, int codePage) {
    TNyomtatoSema scheme;
    scheme.Neve = QStringLiteral("Mátrix");
    scheme.Grafikus = false;
    scheme.PrinterName = matrixPrinter();
    scheme.Minoseg = quality;
    scheme.Laptipus = paperType;
    scheme.Kodlap = codePage;
    scheme.Kompatibilis = 0;
    const QString program = build::ProgramIdentifier();
    // The scheme always has the same name, so the one from an earlier call is removed before
    // storing; the invoice setting then refers to it by that name.
    DeletePrinterScheme(program, scheme.Neve);
    StorePrinterScheme(program, scheme, QString());
    WriteDocumentPrinterScheme(program, SchemeKind::Szamla, scheme.Neve);
}

void InvoicePrintFixture::useNoScheme() {
    // "0": the user chose no scheme for invoices, so the defaults (graphic, default printer) hold.
    WriteRegistryString(QStringLiteral("Beállítások\\Nyomtatás"), SchemeKind::Szamla, QStringLiteral("0"));
}

struct FakeInvoiceWindow::Data {
    MemDataSet header{QStringLiteral("Fejlec")};
    MemDataSet items{QStringLiteral("Tetelek")};
    MemDataSet fees{QStringLiteral("memKTOsszetevok")};
};

FakeInvoiceWindow::FakeInvoiceWindow()
    : d(std::make_unique<Data>()) {
    for (const char* f :
         {"SZAMLASZAM", "VALUTANEM", "NYELV", "EGYEDICIM", "SZALLITOCIM", "FELSOSZOVEG", "ALSOSZOVEG",
          "STORNOSZAM", "HELYESBITOSZAM", "FizetesiModSzoveg", "IS_SZALLFELT", "AFAVALUTANEM", "SZOVEGESEN"})
        d->header.addField(QLatin1String(f), FieldType::String, 200);
    for (const char* f : {"FizetesiMod", "STORNO", "HELYESBITO", "RONTOTT", "AFANELKUL", "KEREKIT05",
                          "Peldanyszam", "VALUTAKOD"})
        d->header.addField(QLatin1String(f), FieldType::Integer);
    for (const char* f : {"ARFOLYAM", "AFAARFOLYAM", "JOTELJESITES", "GARANCIALIS"})
        d->header.addField(QLatin1String(f), FieldType::Float);
    for (const char* f : {"KELT", "TELJESITES", "ESEDEKESSEG", "GARANCIALIS_HATARIDO"})
        d->header.addField(QLatin1String(f), FieldType::Date);
    // Fields are defined before open(). One header row is then posted, the row that set() edits
    // later, with defaults that suit a base currency invoice paid by mode 1.
    d->header.open();
    d->header.append();
    d->header.fieldByName(QStringLiteral("VALUTANEM")).setValue(QStringLiteral("Ft"));
    d->header.fieldByName(QStringLiteral("VALUTAKOD")).setValue(1);
    d->header.fieldByName(QStringLiteral("ARFOLYAM")).setValue(1.0);
    d->header.fieldByName(QStringLiteral("AFAARFOLYAM")).setValue(1.0);
    d->header.fieldByName(QStringLiteral("FizetesiMod")).setValue(1);
    d->header.post();
    for (const char* f : {"AruARukod", "arumegnevezes", "vtsz", "Gyariszam", "mee", "afakod",
                          "hosszumegjegyzes", "termekdijszovegesen"})
        d->items.addField(QLatin1String(f), FieldType::String, 200);
    for (const char* f :
         {"mennyiseg", "EgysegAr", "kedvezmenyesegysegar", "Netto", "kedvezmenyesNetto", "afakulcs",
          "Afaertek", "kedvezmenyesAfaertek", "Brutto", "kedvezmenyesBrutto", "KedvezmenyesValBrutto",
          "kedvezmenyesvalafaertek", "NettoSuly", "EngedmenySzazalek", "CSKTERTEK"})
        d->items.addField(QLatin1String(f), FieldType::Float);
    for (const char* f : {"VALUTAKOD", "elolegszam", "ssablonszam", "KTID"})
        d->items.addField(QLatin1String(f), FieldType::Integer);
    d->items.open();
    AddProductFeeLineFields(d->fees);
    d->fees.open();
    printDecimals.unitPrice = 2;
}

// Data is complete only in this source file, so the destructor that unique_ptr needs is defined
// here and not in the header.
FakeInvoiceWindow::~FakeInvoiceWindow() = default;

DataSet& FakeInvoiceWindow::header() {
    return d->header;
}

// The printImage argument is ignored: a print and its image read the same rows.
DataSet& FakeInvoiceWindow::items(bool) {
    return d->items;
}

void FakeInvoiceWindow::set(const QString& field, const QVariant& value) {
    d->header.edit();
    d->header.fieldByName(field).setValue(value);
    d->header.post();
}

DataSet* FakeInvoiceWindow::productFeeLines() {
    return &d->fees;
}

void FakeInvoiceWindow::addFeeLine(const QVariantMap& values) {
    d->fees.append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        d->fees.fieldByName(it.key()).setValue(it.value());
    d->fees.post();
}

void FakeInvoiceWindow::addItem(const QVariantMap& values) {
    d->items.append();
    // Set before the caller's values, so an item can still give another currency.
    d->items.fieldByName(QStringLiteral("VALUTAKOD")).setValue(1);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        d->items.fieldByName(it.key()).setValue(it.value());
    d->items.post();
}

} // namespace cv::test
