// SPDX-License-Identifier: LicenseRef-Corvantis
// The XML export of a saved invoice on a company schema: the whole file of a small invoice against
// its golden copy (ISO-8859-2, CR LF, element order, escaping, widths, visible items only, one tax
// list per rate), the invoice types, a foreign-currency invoice's unrounded tax, an invoice without
// items, the buyer of a further address, the file names, the move into the export folder, a file
// already there, a missing folder, a failed PDF, characters XML does not allow and an invoice without
// its payment mode.
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/xml/Txmlform.h"
#include "platform/DbStatementTrace.h"
#include "platform/Errors.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace cv;

// Builds invoices as rows in a test schema, exports them and compares the XML, the folder contents
// and the invoice's elektronikus mark with fixed expectations. initTestCase creates the payment
// mode, seller, customer and products once, and init empties the invoice and ledger tables before
// each test, so tests can reuse a number such as 15/2004. A test calls invoice() for the header,
// then item() for its lines if it needs any. The content tests call BuildInvoiceXml directly or
// through xmlText, while the tests of files and folders go through Txmlform::ExportInvoice with
// PrintElectronicCopy standing in for the printer.
class TestInvoiceXml : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Keys of the shared customer and products, 0 until initTestCase fills them. They stay valid
    // for the whole run because init leaves the customer and product tables alone.
    int customer = 0;
    int chair = 0;
    int service = 0;

    DbConnection& db() { return fx->db(); }
    // Inserts an invoice header with usable defaults; a test passes just the columns it cares
    // about. The serial stays 15 and the issue date 2004-05-12 whatever number is passed, and the
    // expected file names 15_..._20040512 rest on these two defaults.
    void invoice(const QString& number, const QVariantMap& columns = {}) {
        QVariantMap row{{"szamlaszam", number},
                        {"ugyfelkod", customer},
                        {"ugyfelcimkod", 0},
                        {"fizetesimod", 1},
                        {"kelt", "2004-05-12"},
                        {"teljesites", "2004-05-10"},
                        {"esedekesseg", "2004-05-20"},
                        {"valutanem", "Ft"},
                        {"valutakod", 1},
                        {"tipus", "1"},
                        {"peldanyszam", 2},
                        {"szamlaev", 2004},
                        {"szamlasorszam", 15},
                        {"szallitokod", 1},
                        {"brutto", 4039.5},
                        {"felsoszoveg", "Első sor\r\nMásodik <sor>"},
                        {"alsoszoveg", "<p>Köszönjük a <b>vásárlást</b>!</p>"}};
        // QVariantMap::insert replaces the value of a key that is already there, so a passed
        // column wins over its default and a new one is added.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            row.insert(it.key(), it.value());
        fx->insert(QStringLiteral("kimeno"), row);
    }
    // Books one ledger line under the invoice number. Net and VAT are derived from quantity, price
    // and rate: 2 at 1000.5 with 27 gives a net of 2001 and a VAT of 540.27. The currency columns
    // repeat the same amounts, which suits a forint invoice; a foreign one has to override them
    // through columns. konyv2 goes to the second map, which carries the name.
    void item(const QString& number, const QString& code, int product, double quantity, double price,
              double rate, const QString& name, const QVariantMap& konyv2 = {},
              const QVariantMap& columns = {}) {
        QVariantMap row{{"bizonylatszam", number},
                        {"afakulcs", rate},
                        {"netto", quantity * price},
                        {"afaertek", quantity * price * rate / 100},
                        {"mee", "db"},
                        {"valutaertek", quantity * price},
                        {"valutaegysegar", price}};
        // Overrides come after the derived amounts, so a test can set valutaertek apart from
        // quantity times price.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            row.insert(it.key(), it.value());
        QVariantMap second{{"arumegnevezes", name}};
        for (auto it = konyv2.cbegin(); it != konyv2.cend(); ++it)
            second.insert(it.key(), it.value());
        fx->ledger(code, product, quantity, price, row, second);
    }
    // Reads the bytes as Latin-1 although the file is ISO-8859-2. Letters such as á, é, ó and ö
    // have the same code in both, but ő and ű do not, so expectations compared with this text must
    // avoid those two.
    QString xmlText(const QString& number) {
        const QByteArray bytes = BuildInvoiceXml(db(), number);
        return QString::fromLatin1(bytes);
    }
    // The lines of the file between the first start tag of `element` and its end tag.
    static QStringList linesOf(const QString& file, const QString& element) {
        // The closing bracket belongs to the searched text, so INVOICE_ITEM does not match the
        // start of INVOICE_ITEM_LIST. Both tags are part of the result: index 0 is the start tag's
        // line and the content begins at 1.
        const QString start = QLatin1Char('<') + element + QLatin1Char('>');
        const QString end = QStringLiteral("</") + element + QLatin1Char('>');
        const qsizetype from = file.indexOf(start);
        const qsizetype to = file.indexOf(end, from) + end.size();
        return file.mid(from, to - from).split(QStringLiteral("\r\n"));
    }
    // Gives an empty array when the file cannot be opened, so the caller has to check for that
    // before comparing.
    static QByteArray golden(const char* name) {
        QFile f(QStringLiteral(CV_GOLDEN_DIR "/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() {
        // Fixes the default locale, which would otherwise be the one of the machine running the
        // tests.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        // The one payment mode there is. invoice() refers to it with fizetesimod 1, and the
        // refusal test uses 9 because no such row exists.
        fx->insert(QStringLiteral("fizmod"),
                   {{"kod", 1}, {"szoveg1", "Készpénz"}, {"szoveg2", "Készpénzfizetés"}});
        fx->insert(QStringLiteral("szallitotorzs"),
                   {{"sorszam", 1},
                    {"megnevezes", "Alap"},
                    {"leiras", "Eladó Kft.\r\nBudapest\r\nFő utca 1.\r\n1011\r\nMagyarország\r\nOTP Bank\r\n"
                               "11111111-22222222\r\nAdószám: 1234567-2-41 "}});
        // The name carries &, < and > to exercise escaping, and a euro sign, which ISO-8859-2 has
        // no code for.
        customer = fx->customer(QStringLiteral("Kovács & Fia <Kft> €"), {{"adoszam", "87654321-2-13"},
                                                                         {"bankszamla", "12345678-87654321"},
                                                                         {"telefon", "+36 1 234 5678"},
                                                                         {"email", "info@kovacs.hu"},
                                                                         {"orszag", "Magyarország"},
                                                                         {"ugyintezo", "Kovács Péter"}});
        // The customer's own address differs in every part from the further address used later, so
        // a mix-up of the two would show.
        db().exec(
            QStringLiteral("UPDATE ugyfel1 SET irszam = '6720', varos = 'Szeged', utca = 'Kárász u. 5.' "
                           "WHERE kod = ?"),
            {customer});
        chair = fx->product(QStringLiteral("SZEK"), QStringLiteral("Szék"));
        service = fx->product(QStringLiteral("SZALL"), QStringLiteral("Szállítás"));
    }
    void cleanupTestCase() { fx.reset(); }
    // Customers, products, the payment mode and settings survive from test to test. The export
    // folder setting is among them, so each test that exports sets its own.
    void init() {
        fx->clear({QStringLiteral("kimeno"), QStringLiteral("konyv"), QStringLiteral("konyv2"),
                   QStringLiteral("ugyfel3")});
    }

    void theFileOfAnInvoiceIsItsGoldenCopy() {
        // The gross is the sum of the three visible invoice lines: 2001 + 540.27, 500 + 25 and
        // 12.5 + 3.375 give 3082.145. Neither the hidden component nor the delivery note line is
        // part of it.
        invoice(QStringLiteral("15/2004"), {{"brutto", 3082.145}});
        const QString longName = QStringLiteral("Szék, tölgyfa, kárpitozott ülőlappal, karfával és "
                                                "görgőkkel, irodai használatra");
        item(QStringLiteral("15/2004"), QStringLiteral("S"), chair, 2, 1000.5, 27, longName,
             {{"megjegyzes", "Raktárról & gyorsan"}, {"orderitemid", 7}});
        // A kit's hidden component is not an item of the file and counts in no sum.
        item(QStringLiteral("15/2004"), QStringLiteral("S"), chair, 4, 100, 27, QStringLiteral("Összetevő"),
             {{"rejtett", 1}});
        // The delivery note issued with the invoice carries the same number.
        item(QStringLiteral("15/2004"), QStringLiteral("Y"), chair, 2, 1000.5, 27, longName);
        // The only line at 5 percent, so the file needs a second tax list; it also replaces the
        // default unit.
        item(QStringLiteral("15/2004"), QStringLiteral("E"), service, 1, 500, 5, QStringLiteral("Szállítás"),
             {}, {{"mee", "óra"}});
        // Shares the 27 percent rate with the chair, so their amounts have to be added up in one
        // tax list: a net of 2001 + 12.5 = 2013.5. The fractional quantity and the VAT of 3.375
        // exercise the decimals.
        item(QStringLiteral("15/2004"), QStringLiteral("E"), service, 0.5, 25, 27,
             QStringLiteral("Csomagolás"));
        const QByteArray file = BuildInvoiceXml(db(), QStringLiteral("15/2004"));
        // The product codes are the keys the schema gave them.
        const QByteArray expected = golden("invoice_15_2004.xml")
                                        .replace("@CHAIR@", QByteArray::number(chair))
                                        .replace("@SERVICE@", QByteArray::number(service));
        // Replacing in an empty array leaves it empty, so an unreadable golden file is reported
        // here and not as a difference in the first line.
        QVERIFY(!expected.isEmpty());
        // On a mismatch the lines are compared one by one, so that the failure shows the first
        // differing line rather than two whole files. Splitting at LF leaves the CR on each line,
        // which makes a wrong line ending count as a difference too.
        if (file != expected) {
            const QList<QByteArray> got = file.split('\n');
            const QList<QByteArray> want = expected.split('\n');
            // Runs to the longer of the two; value() gives an empty array past the end, so a
            // missing or surplus line with text in it is reported without an index out of range.
            for (int i = 0; i < qMax(got.size(), want.size()); ++i)
                QCOMPARE(got.value(i), want.value(i));
        }
        // Still needed after the loop: a file that differs just by a final line break splits into
        // one more, empty part, which value() makes equal to the missing one.
        QCOMPARE(file, expected);
    }

    void theStatementsOfAnExportDoNotGrowWithItsItems() {
        for (const char* number : {"20/2004", "21/2004"})
            invoice(QLatin1String(number));
        item(QStringLiteral("20/2004"), QStringLiteral("S"), chair, 1, 100, 27, QStringLiteral("Szék"));
        // Fifty lines alternating between 27 and 5 percent, so neither the number of items nor a
        // second rate may add a statement.
        for (int i = 0; i < 50; ++i)
            item(QStringLiteral("21/2004"), QStringLiteral("S"), chair, 1, 100 + i, i % 2 ? 27 : 5,
                 QStringLiteral("Szék"));
        int statements[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            // Created inside the loop, after the rows are inserted, so each count covers one
            // BuildInvoiceXml call and none of the setup.
            DbStatementTrace trace({&db()});
            const QByteArray file =
                BuildInvoiceXml(db(), i == 0 ? QStringLiteral("20/2004") : QStringLiteral("21/2004"));
            statements[i] = trace.statements();
            // Shows that the items really were written, so a low statement count cannot come from
            // an export that skipped them.
            QCOMPARE(file.count("<INVOICE_ITEM>"), i == 0 ? 1 : 50);
        }
        // The header, the items and the sums per rate.
        QCOMPARE(statements[0], 3);
        QCOMPARE(statements[1], 3);
    }

    void theTypeFollowsTheCorrectiveFlagFirst() {
        // The last case decides the order: with the corrective flag set, type 4 gives
        // creditinvoice, although the same type without the flag gives advanceaccount.
        const struct {
            const char* number;
            int corrective;
            const char* kind;
            const char* expected;
        } cases[] = {
            {"1/2004", 0, "1", "<INVOICE_TYPE>invoice</INVOICE_TYPE>"},
            {"2/2004", 0, "4", "<INVOICE_TYPE>advanceaccount</INVOICE_TYPE>"},
            {"3/2004", 1, "1", "<INVOICE_TYPE>creditinvoice</INVOICE_TYPE>"},
            {"4/2004", 1, "4", "<INVOICE_TYPE>creditinvoice</INVOICE_TYPE>"},
        };
        for (const auto& c : cases) {
            invoice(QLatin1String(c.number), {{"helyesbito", c.corrective}, {"tipus", c.kind}});
            // The line break is part of the searched text, so nothing may follow the end tag on
            // its line. The invoice number is the failure message and tells which case broke.
            QVERIFY2(
                xmlText(QLatin1String(c.number)).contains(QLatin1String(c.expected) + QStringLiteral("\r\n")),
                c.number);
        }
    }

    void aForeignCurrencyInvoiceWritesItsCurrencyAmountsUnrounded() {
        // The forint gross of 40000 and the currency gross of 127.7027 are far apart, so an amount
        // taken from the wrong column is obvious.
        invoice(QStringLiteral("16/2004/V"),
                {{"valutanem", "EUR"}, {"valutakod", 2}, {"valutabrutto", 127.7027}, {"brutto", 40000}});
        // Overrides the currency columns that item() would fill with 40000. The ledger's VAT is
        // then 10800 forints, while the file must hold 27 percent of 100.1, which is 27.027.
        item(QStringLiteral("16/2004/V"), QStringLiteral("S"), chair, 1, 40000, 27, QStringLiteral("Szék"),
             {}, {{"valutaegysegar", 100.1}, {"valutaertek", 100.1}});
        const QString file = xmlText(QStringLiteral("16/2004/V"));
        // Skips the start tag and the seven lines after it, up to the unit price. 100.1 + 27.027 =
        // 127.127 has to appear with all its decimals and a decimal comma.
        QCOMPARE(linesOf(file, QStringLiteral("INVOICE_ITEM")).mid(8, 5),
                 QStringList({"<UNIT_PRICE>100,1</UNIT_PRICE>", "<PRICE_NET>100,1</PRICE_NET>",
                              "<TAX_PERCENTAGE>27</TAX_PERCENTAGE>", "<TAX_AMOUNT>27,027</TAX_AMOUNT>",
                              "<PRICE_GROSS>127,127</PRICE_GROSS>"}));
        // The total of 127,7027 differs from the tax list's gross of 127,127 on purpose: it has to
        // come from the header's valutabrutto and not from adding up the items.
        QCOMPARE(linesOf(file, QStringLiteral("INVOICE_SUMMARY")),
                 QStringList({"<INVOICE_SUMMARY>", "<TOTAL_ITEM_NUMBER>1</TOTAL_ITEM_NUMBER>", "<TAX_LIST>",
                              "<PRICE_NET>100,1</PRICE_NET>", "<TAX_PERCENTAGE>27</TAX_PERCENTAGE>",
                              "<TAX_AMOUNT>27,027</TAX_AMOUNT>", "<PRICE_GROSS>127,127</PRICE_GROSS>",
                              "</TAX_LIST>", "<TOTAL_AMOUNT>127,7027</TOTAL_AMOUNT>", "</INVOICE_SUMMARY>"}));
        QVERIFY(file.contains(
            QStringLiteral("<PRICE_CURRENCY_CODED_OTHER>EUR</PRICE_CURRENCY_CODED_OTHER>\r\n")));
    }

    void anInvoiceWithoutItemsHasAnEmptyListAndNoTaxList() {
        invoice(QStringLiteral("17/2004"), {{"brutto", 0}});
        const QString file = xmlText(QStringLiteral("17/2004"));
        // Exactly two lines: the list element is written as a start and an end tag even when
        // nothing stands between them.
        QCOMPARE(linesOf(file, QStringLiteral("INVOICE_ITEM_LIST")),
                 QStringList({"<INVOICE_ITEM_LIST>", "</INVOICE_ITEM_LIST>"}));
        QCOMPARE(linesOf(file, QStringLiteral("INVOICE_SUMMARY")),
                 QStringList({"<INVOICE_SUMMARY>", "<TOTAL_ITEM_NUMBER>0</TOTAL_ITEM_NUMBER>",
                              "<TOTAL_AMOUNT>0</TOTAL_AMOUNT>", "</INVOICE_SUMMARY>"}));
    }

    void aFurtherAddressNamesTheBuyerWhileTheTaxNumberStaysTheCustomers() {
        // The invoice refers to the address by the sorszam value that insert returns, not by its
        // cimkod.
        const int address = fx->insert(QStringLiteral("ugyfel3"),
                                       {{"kod", customer},
                                        {"cimkod", 1},
                                        {"nev1", "Kovács Fióktelep"},
                                        {"irszam", "7621"},
                                        {"varos", "Pécs"},
                                        {"utca", "Király u. 2."},
                                        {"orszag", "HU"},
                                        {"ugyintezo", "Nagy Anna"}},
                                       QStringLiteral("sorszam"))
                                .toInt();
        invoice(QStringLiteral("18/2004"), {{"ugyfelcimkod", address}});
        const QString file = xmlText(QStringLiteral("18/2004"));
        const QStringList buyer = linesOf(file, QStringLiteral("BUYER_PARTY"));
        // Index 1 is the first line after the start tag. The ugyfel3 row has no tax number, so
        // this one can only be the customer's.
        QCOMPARE(buyer.mid(1, 1), QStringList({"<TAX_NUMBER>87654321-2-13</TAX_NUMBER>"}));
        const QStringList expected{"<NAME>Kovács Fióktelep</NAME>",
                                   "<STREET>Király u. 2.</STREET>",
                                   "<HOUSE_NUMBER>na.</HOUSE_NUMBER>",
                                   "<ZIP_CODE>7621</ZIP_CODE>",
                                   "<CITY>Pécs</CITY>",
                                   "<CONTACT>Nagy Anna</CONTACT>"};
        // Without an ADDRESS line the index is -1, and the comparison below then starts at the
        // BUYER_PARTY tag and fails.
        const qsizetype at = buyer.indexOf(QStringLiteral("<ADDRESS>"));
        QCOMPARE(buyer.mid(at + 1, 6), expected);
        // Starts at 1 because the two start tags differ; the next 19 lines must be the same for
        // both parties.
        QCOMPARE(linesOf(file, QStringLiteral("BILL_TO_PARTY")).mid(1, 19), buyer.mid(1, 19));
    }

    // Reads the mark back from the database. This and the next two helpers stand among the slots,
    // but Qt Test runs only slots that return void and take no parameters, so they are not taken
    // for tests.
    int electronic(const QString& number) {
        return db()
            .scalar(QStringLiteral("SELECT elektronikus FROM kimeno WHERE szamlaszam = ?"), {number})
            .toInt();
    }
    // Everything in the folder, its hidden entries too.
    static QStringList entries(const QString& folder) {
        // Hidden entries matter because the export works in a folder whose name begins with a dot;
        // a plain listing would not show it if it were left behind. Sorting by name gives a fixed
        // order to compare with.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Stands in for the printer: leaves a small file at the requested path and returns the path,
    // so a caller can record it in the same expression.
    static QString writingPdf(const QString& pdf) {
        QFile f(pdf);
        if (f.open(QIODevice::WriteOnly))
            f.write("%PDF-1.4\n");
        return pdf;
    }

    void theFilesAreNamedBySerialAndIssueDateAndMovedToTheExportFolder() {
        invoice(QStringLiteral("15/2004"));
        QTemporaryDir folder;
        // The setting ends in a slash here and has none in the other tests; the printed path below
        // must still contain a single separator.
        fx->setting(QStringLiteral("Rozorereza utvonal"), folder.path() + QLatin1Char('/'));
        Txmlform xml(db());
        QStringList printed;
        xml.PrintElectronicCopy = [&printed](const QString& pdf) { printed << writingPdf(pdf); };
        xml.ExportInvoice(QStringLiteral("15/2004"));
        // Written in a private folder inside the export folder, never in the shared temporary folder.
        QCOMPARE(printed.size(), 1);
        // The PDF is requested in the private folder, yet the listing below holds nothing but the
        // two final files, so that folder has to be gone once the export returns.
        QVERIFY(printed[0].startsWith(folder.path() + QStringLiteral("/.szamla-")));
        QVERIFY(printed[0].endsWith(QStringLiteral("/15_pic_20040512.pdf")));
        QCOMPARE(entries(folder.path()), QStringList({"15_dat_20040512.xml", "15_pic_20040512.pdf"}));
        QVERIFY(!QFile::exists(QDir::tempPath() + QStringLiteral("/15_dat_20040512.xml")));
        QCOMPARE(electronic(QStringLiteral("15/2004")), 1);
    }

    // A file of the same name is kept, the user reads why the export failed, the invoice stays
    // unmarked and nothing of the export is left anywhere.
    void aFileAlreadyInTheFolderIsKeptAndTheExportRefused() {
        invoice(QStringLiteral("15/2004"));
        QTemporaryDir folder;
        fx->setting(QStringLiteral("Rozorereza utvonal"), folder.path());
        // Only the PDF's name is taken. The XML's name is free, yet it must not appear in the
        // folder either: the two files arrive together or not at all in this case.
        QFile old(folder.filePath(QStringLiteral("15_pic_20040512.pdf")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("régi");
        old.close();
        Txmlform xml(db());
        xml.PrintElectronicCopy = [](const QString& pdf) { writingPdf(pdf); };
        try {
            xml.ExportInvoice(QStringLiteral("15/2004"));
            QFAIL("the export overwrote or ignored the file already there");
        } catch (const ECorvantis& e) {
            // The message names the folder and the full path of the file in the way. Passing both
            // to one arg() call keeps a percent sign in the first path from being taken for a
            // placeholder.
            QCOMPARE(e.message(),
                     QStringLiteral("Az elektronikus számla fájljai nem kerültek a(z) %1 mappába: "
                                    "Már van ilyen nevű fájl: %2\r\nA számla nem lett "
                                    "elektronikusnak jelölve.")
                         .arg(folder.path(), old.fileName()));
        }
        // Reopens the same file to prove that its content, and not just its name, survived the
        // refused export.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("régi"));
        QCOMPARE(entries(folder.path()), QStringList({"15_pic_20040512.pdf"}));
        QVERIFY(!QFile::exists(QDir::tempPath() + QStringLiteral("/15_dat_20040512.xml")));
        QCOMPARE(electronic(QStringLiteral("15/2004")), 0);
    }

    void aMissingFolderIsToldAndLeavesTheInvoiceUnmarked() {
        invoice(QStringLiteral("15/2004"));
        QTemporaryDir parent;
        // A path inside a temporary folder that is never created, so it is certain not to exist
        // and cannot collide with a real one.
        const QString missing = parent.filePath(QStringLiteral("nincs"));
        fx->setting(QStringLiteral("Rozorereza utvonal"), missing);
        Txmlform xml(db());
        xml.PrintElectronicCopy = [](const QString& pdf) { writingPdf(pdf); };
        try {
            xml.ExportInvoice(QStringLiteral("15/2004"));
            QFAIL("an export into a missing folder was taken for done");
        } catch (const ECorvantis& e) {
            // The single arg() call fills both occurrences of %1, so the folder is named twice in
            // the message.
            QCOMPARE(e.message(),
                     QStringLiteral("Az elektronikus számla fájljai nem kerültek a(z) %1 mappába: "
                                    "A(z) %1 mappa nem létezik.\r\nA számla nem lett "
                                    "elektronikusnak jelölve.")
                         .arg(missing));
        }
        QVERIFY(!QFile::exists(QDir::tempPath() + QStringLiteral("/15_dat_20040512.xml")));
        QVERIFY(!QFile::exists(QDir::tempPath() + QStringLiteral("/15_pic_20040512.pdf")));
        QCOMPARE(electronic(QStringLiteral("15/2004")), 0);
    }

    void aFailedPdfKeepsTheInvoiceUnmarkedAndMovesTheXml() {
        invoice(QStringLiteral("15/2004"));
        QTemporaryDir folder;
        fx->setting(QStringLiteral("Rozorereza utvonal"), folder.path());
        Txmlform xml(db());
        // Throws in place of printing. The user must get this message as it is, without the text
        // about the export folder that the other failures are wrapped in.
        xml.PrintElectronicCopy = [](const QString&) {
            throw ECorvantis(MessageText(QStringLiteral("Nincs nyomtató telepítve!")));
        };
        try {
            xml.ExportInvoice(QStringLiteral("15/2004"));
            QFAIL("the export went on after the failed print");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), QStringLiteral("Nincs nyomtató telepítve!"));
        }
        // Unlike the refusal over an existing file, the XML does reach the export folder here; the
        // mark stays 0 because the PDF is missing.
        QCOMPARE(entries(folder.path()), QStringList({"15_dat_20040512.xml"}));
        QCOMPARE(electronic(QStringLiteral("15/2004")), 0);
    }

    // Characters XML 1.0 does not allow are dropped from every value: the file parses back.
    void controlCharactersLeaveTheFileWellFormed() {
        const int odd =
            fx->customer(QStringLiteral("Vezérlő\u0001Kft\u000b\u001f"), {{"adoszam", "1\u00022"}});
        invoice(QStringLiteral("16/2004"), {{"ugyfelkod", odd}, {"felsoszoveg", "Sor\u0003vége"}});
        item(QStringLiteral("16/2004"), QStringLiteral("S"), chair, 1, 100, 27, QStringLiteral("Szék\u0008"));
        // The reader gets the raw bytes and not xmlText's string, so it does its own decoding and
        // the ő in the name can be compared as it is.
        QXmlStreamReader reader(BuildInvoiceXml(db(), QStringLiteral("16/2004")));
        QStringList names;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("NAME"))
                names << reader.readElementText();
        }
        // A parse error also makes atEnd() true and ends the loop, so it has to be asked for
        // separately; otherwise a broken file would look like one with fewer names.
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QVERIFY(names.contains(QStringLiteral("VezérlőKft")));
        QVERIFY(!names.join(QString()).contains(QChar(0x01)));
    }

    void anInvoiceWithoutItsPaymentModeIsRefusedBeforeAnyFile() {
        invoice(QStringLiteral("15/2004"), {{"fizetesimod", 9}});
        QTemporaryDir folder;
        fx->setting(QStringLiteral("Rozorereza utvonal"), folder.path());
        // No PrintElectronicCopy is set, since the export is expected to throw before it gets as
        // far as printing.
        Txmlform xml(db());
        try {
            xml.ExportInvoice(QStringLiteral("15/2004"));
            QFAIL("an invoice without its payment mode was exported");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), QStringLiteral("A(z) 15/2004 számú számla nem exportálható: a számla vagy "
                                                 "a fizetési módja nem található."));
        }
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(!QFile::exists(QDir::tempPath() + QStringLiteral("/15_dat_20040512.xml")));
    }
};

// The class uses Q_OBJECT in a .cpp file, so the code moc generates for it has to be included
// below, after the class is defined.
CV_TEST_MAIN(TestInvoiceXml)
#include "test_invoicexml.moc"
