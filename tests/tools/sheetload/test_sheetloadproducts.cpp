// SPDX-License-Identifier: LicenseRef-Corvantis
// The product and price-list imports on a company schema: a new product with only its name, the VAT
// and group look-ups, the goods-or-service status that only a new product takes, a service's minimum
// quantity, a binned product edited in the bin tables, a failed row leaving nothing; price-list
// prices stored, updated by a second import and refused with their reasons; an error value in a price
// cell refusing its row, whether a formula gave it or the cell holds it.
#include "SheetloadFixture.h"

#include "support/TestMain.h"
#include "support/WorkbookFiles.h"

#include <QTest>

#include <optional>

using namespace cv;
using namespace cv::sheetload;
using cv::test::ScriptedDialogs;
using cv::test::SheetloadFixture;

namespace {

// The identifier section says which column finds an existing product, and the field section ties
// table columns to sheet headers. Cikkszám has no line here, so a test that needs it appends one.
const QByteArray kProducts =
    "[CIMSOR]\nCimsor=Termékimportálás\n[AZONOSITO]\nARUKOD=Kód\n[MEZOK]\n"
    "ARU1.ARUKOD=Kód\nARU2.AFAKOD=ÁFA\nARU2.ACSOP1=Csoport\nARU2.SZOLGALTATAS=Szolgáltatás\n"
    "ARU2.MINMENNYISEG=Minimum\nARU2.NETTO1=Ár\nARU3.MEGNEVEZES=Megnevezés\n";
// The position in this list is the position in every data row: the price is index 6 and the
// article number index 7. Rows may stop early when their last cells are empty.
const QStringList kHeader{"Kód", "Megnevezés", "ÁFA", "Csoport", "Szolgáltatás", "Minimum", "Ár", "Cikkszám"};

// The identifier has a target but no source column; the product is found through the
// ARUARLISTA.ARUKOD field instead.
const QByteArray kPrices = "[AZONOSITO]\nARUKOD=\n[MEZOK]\nARUARLISTA.ARUKOD=Termékkód\n"
                           "ARUARLISTA.ARLISTAKOD=Árlista\nARUARLISTA.EGYSEGAR=Ár\n";

} // namespace

// Each case writes a mapping and a workbook, runs the import through the shared fixture, then
// compares the tables and the log lines. The fixture lives for the whole class, while init brings
// the tables back to a known state before each function and data row.
class TestSheetloadProducts : public QObject {
    Q_OBJECT
    std::unique_ptr<SheetloadFixture> fx;
    // Every function's messages and windows are answered: one that no function expects fails it by
    // name instead of waiting for a user.
    std::optional<ScriptedDialogs> unexpected;

    // Each result row comes back as one text with its columns joined by single blanks, so empty
    // columns show as consecutive blanks: 'A', '', '' and 0 read "A   0".
    QStringList rows(const QString& sql) { return fx->shop.rows(sql); }
    // The table name is spliced into the SQL as text, since a table name cannot be a bound value;
    // pass literals only.
    int count(const char* table) {
        return fx->db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // Puts the header above the data, so data[0] is sheet row 2, and the "sorszam" in the log
    // lines counts from there. The result is that of the run itself; a refused row does not make
    // it false.
    bool products(const QList<QStringList>& data, const QByteArray& mapping = kProducts) {
        fx->mapping(ImportMode::Products, mapping);
        QList<QStringList> all{kHeader};
        all << data;
        return fx->run(ImportMode::Products, fx->workbook(all));
    }
    bool prices(const QList<QStringList>& data) {
        fx->mapping(ImportMode::PriceLists, kPrices);
        QList<QStringList> all{{"Termékkód", "Árlista", "Ár"}};
        all << data;
        return fx->run(ImportMode::PriceLists, fx->workbook(all));
    }
    // Matches a whole log line exactly, including any "\r\n" inside it; part of a line is not
    // enough.
    bool logged(const QString& line) { return fx->lines.contains(line); }

private slots:
    void initTestCase() { fx = std::make_unique<SheetloadFixture>(QStringLiteral("cv_sheetload_aru_2026")); }
    void cleanupTestCase() { fx.reset(); }

    void init() {
        unexpected.emplace();
        // Emptying comes before the seeding below, because the rates and the group go into tables
        // that are cleared here.
        fx->shop.clear({"aru1", "aru2", "aru3", "aru2p", "aru3p", "afakulcs", "arucsop", "valuta", "arlista",
                        "aruarlista"});
        fx->shop.vat("27", 27, 1, "A");
        // The last value, "27", is the same text as the code of the rate above, so a look-up of 27
        // has to tell the two apart.
        fx->shop.vat("5", 5, 2, "27");
        fx->shop.insert("arucsop", {{"kod", 7}, {"csoport", 1}, {"megnevezes", "Gyümölcs"}});
    }
    // Ends the catch-all script with its test, so that init can set up a fresh one for the next.
    void cleanup() { unexpected.reset(); }

    void newProductWithOnlyANameTakesTheDefaults() {
        ScriptedDialogs dialogs;
        // The code cell is empty, so there is no product to find and a new one is made. This
        // mapping fills the name alone, which leaves every other column to its default.
        QVERIFY(products({{"", "Alma"}}, "[AZONOSITO]\nARUKOD=Kód\n[MEZOK]\nARU3.MEGNEVEZES=Megnevezés\n"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(rows("SELECT hely, arukod, knkod, buildno FROM aru1"), QStringList{"A   0"});
        // The unit is "db" and the VAT code 1, although no rate with code 1 was seeded; the
        // numbers are 0 and the remark stays NULL rather than empty.
        QCOMPARE(
            rows("SELECT mee, afakod, netto1, brutto1, szolgaltatas, acsop1, megjegyzes IS NULL FROM aru2"),
            QStringList{"db 1 0 0 0 0 true"});
        QCOMPARE(rows("SELECT megnevezes, cikkszam, megnevezes1 FROM aru3"), QStringList{"Alma  "});
        // The database hands out the product number, so the expected line is built from the stored
        // one.
        QVERIFY(logged(QStringLiteral("Sikeres termékrögzítés. Sorszám: %1")
                           .arg(fx->db().scalar("SELECT kod FROM aru1").toInt())));
        QVERIFY(fx->finished);
        QVERIFY(fx->everything);
    }

    void lookupsAndPricesFollowTheirRules() {
        // A rate whose letter code carries its percent sign, as the seeded rates do, is found by its
        // number too.
        fx->shop.vat("11", 18, 3, "18%");
        // "[27]" must give the rate with letter code 27, stored under code 5, and not the rate
        // coded 27. An unknown "X" falls back to 1. Group names match by exact case: "Gyümölcs"
        // gives 7, "gyümölcs" gives 0. An empty price becomes 0, while "abc" refuses its row.
        QVERIFY(products({{"A1", "Alma", "[27]", "Gyümölcs", "", "", "12,5"},
                          {"A2", "Körte", "X", "gyümölcs", "", "", ""},
                          {"A3", "Szilva", "A", "", "", "", "abc"},
                          {"A4", "Barack", "18", "", "", "", ""}}));
        QCOMPARE(rows("SELECT a.arukod, afakod, acsop1, netto1 FROM aru1 a JOIN aru2 USING (kod) ORDER BY "
                      "a.arukod"),
                 (QStringList{"A1 5 7 12.5", "A2 1 0 0", "A4 11 0 0"}));
        QVERIFY(logged("\"Ár\" oszlop helytelen érték: abc"));
        // Szilva is the third data row, hence sheet row 4. A refused row logs twice: first the
        // faulty column, then the row as a whole.
        QVERIFY(logged("Sikertelen termékrögzítés. Hibás adat(ok) az importálandó állományban: sorszam: 4, "
                       "megnevezés: Szilva\r\nA tétel nem rögzíthető."));
        // Both tables are counted because a product is spread over several; a refused row must
        // leave no part of itself in either.
        QCOMPARE(count("aru1"), 3);
        QCOMPARE(count("aru3"), 3);
    }

    void serviceStatusIsSetOnlyWhenTheProductIsMade() {
        const int goods = fx->shop.product("G1", "Áru", {{"szolgaltatas", 0}});
        // G1 exists as goods and its row asks for a service; S1 is new, so its "I" takes effect.
        // Both "1" and "I" count as true.
        QVERIFY(products(
            {{"G1", "Áru új néven", "", "", "1", "", "100"}, {"S1", "Szerviz", "", "", "I", "5", "50"}}));
        // The price and the name of the same row are still stored: only the status change is
        // turned down.
        QCOMPARE(rows("SELECT szolgaltatas, netto1 FROM aru2 WHERE kod = " + QString::number(goods)),
                 QStringList{"0 100"});
        QCOMPARE(rows("SELECT megnevezes FROM aru3 WHERE kod = " + QString::number(goods)),
                 QStringList{"Áru új néven"});
        QVERIFY(logged(
            QStringLiteral("A termék (%1 sorszám) áru/szolgáltatás státusza nem módosítható.sorszam: 2, "
                           "megnevezés: Áru új néven")
                .arg(goods)));
        const int service = fx->db().scalar("SELECT kod FROM aru1 WHERE arukod = 'S1'").toInt();
        // The sheet asked for a minimum of 5; a service is stored with 0, and the row is kept.
        QCOMPARE(rows("SELECT szolgaltatas, minmennyiseg FROM aru2 WHERE kod = " + QString::number(service)),
                 QStringList{"1 0"});
        QVERIFY(logged(
            QStringLiteral("Árusorszám: %1, szolgáltatás besorolású termékhez nem adható meg minimális "
                           "mennyiség! Az importálás folytatódik.sorszam: 3, megnevezés: Szerviz")
                .arg(service)));
        // The run reaches its end, but "everything" is false although both rows were stored: a
        // single value turned down is enough to clear it.
        QVERIFY(fx->finished);
        QVERIFY(!fx->everything);
    }

    void binnedProductIsEditedInTheBin() {
        // A binned product keeps its aru1 row, marked 'B' in hely, while its details sit in aru2p
        // and aru3p instead of aru2 and aru3.
        const int kod =
            fx->db().scalar("INSERT INTO aru1 (arukod, hely) VALUES ('B1', 'B') RETURNING kod").toInt();
        fx->shop.insert("aru2p", {{"kod", kod}, {"afakod", "27"}, {"mee", "db"}, {"netto1", 1}});
        fx->shop.insert("aru3p", {{"kod", kod}, {"megnevezes", "Lomtári"}});
        QVERIFY(products({{"B1", "Lomtári új", "", "", "", "", "99"}}));
        QCOMPARE(rows("SELECT netto1 FROM aru2p"), QStringList{"99"});
        QCOMPARE(rows("SELECT megnevezes FROM aru3p"), QStringList{"Lomtári új"});
        // The import must neither bring the product back nor make a second set of details in the
        // live tables.
        QCOMPARE(count("aru2"), 0);
        QCOMPARE(count("aru3"), 0);
    }

    void emptyNameFailsOnlyItsRow() {
        // The name is required even when the row carries a code. E2 after it shows that the
        // failure stays within its row.
        QVERIFY(products({{"E1", ""}, {"E2", "Jó"}}));
        QCOMPARE(rows("SELECT arukod FROM aru1"), QStringList{"E2"});
        QVERIFY(logged("\"Megnevezés\" oszlop helytelen érték: \"\""));
    }

    // A row whose only text lies beyond the header's columns (a note in N) is a row of the sheet: the
    // product rows after it are imported, and it fails as a row without a name.
    void rowWithATextOnlyBeyondTheHeaderKeepsTheRowsAfterIt() {
        // Thirteen empty cells fill A to M, so the text appended next lands in column N, well past
        // the eight header columns.
        QStringList note(13);
        note << QStringLiteral("megjegyzés az N oszlopban");
        QVERIFY(products({note, {"K1", "Körte", "", "", "", "", "80"}}));
        QCOMPARE(rows("SELECT a.arukod, netto1 FROM aru1 a JOIN aru2 USING (kod)"), QStringList{"K1 80"});
        QVERIFY(logged("\"Megnevezés\" oszlop helytelen érték: \"\""));
        QVERIFY(fx->finished);
    }

    // A text longer than its column (a 20-character article number where 14 fit) refuses its row with
    // the reason; nothing is cut, and the other rows are stored.
    void textLongerThanItsColumnRefusesItsRow() {
        // The second article number has exactly 14 characters, which shows that the limit itself
        // is still accepted. The extra mapping line falls into the field section because kProducts
        // ends with that section.
        QVERIFY(products({{"H1", "Hosszú", "", "", "", "", "", "12345678901234567890"},
                          {"R1", "Rövid", "", "", "", "", "", "12345678901234"}},
                         kProducts + "ARU3.CIKKSZAM=Cikkszám\n"));
        QCOMPARE(rows("SELECT megnevezes, cikkszam FROM aru3"), QStringList{"Rövid 12345678901234"});
        QVERIFY(logged("\"Cikkszám\" oszlop helytelen érték, meghaladja a megengedett hosszúságot (14 "
                       "karakter): \"12345678901234567890\""));
        QVERIFY(logged("Sikertelen termékrögzítés. Hibás adat(ok) az importálandó állományban: sorszam: 2, "
                       "megnevezés: Hosszú\r\nA tétel nem rögzíthető."));
        QVERIFY(fx->finished);
        QVERIFY(!fx->everything);
    }

    void pricesAreStoredAndUpdated() {
        const int alma = fx->shop.product("ALMA", "Alma");
        fx->shop.insert("arlista", {{"kod", 3}, {"nev", "Viszonteladó"}});
        QVERIFY(prices({{"ALMA", "Viszonteladó", "12,5"}}));
        QCOMPARE(rows("SELECT arukod, arlistakod, egysegar FROM aruarlista"),
                 QStringList{QStringLiteral("%1 3 12.5").arg(alma)});
        // Each of these rows finds the price stored before it, so 12.5 becomes 13 and then 14. One
        // row remains for the product and list; the last price in the sheet wins.
        QVERIFY(prices({{"ALMA", "Viszonteladó", "13"}, {"ALMA", "Viszonteladó", "14"}}));
        QCOMPARE(rows("SELECT arukod, arlistakod, egysegar FROM aruarlista"),
                 QStringList{QStringLiteral("%1 3 14").arg(alma)});
        QVERIFY(fx->everything);
    }

    // Unknown codes, unknown lists and a missing price are gathered into one sentence, joined by
    // commas when several apply, as in the first case. A price that is a word gets a different
    // sentence, which names the column and quotes the value.
    void refusedPricesNameTheirReasons_data() {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("no code, no list") << QStringList{"", "Nincs", "5"}
                                          << "Hibás adat(ok) az importálandó állományban: sorszam: 2, "
                                             "termékkód: , árlista megnevezés: Nincs, "
                                             "n. egységár: 5\r\nAz ár nem rögzíthető a következő hibák "
                                             "miatt: nem létező termékkód, nem létező árlista";
        QTest::newRow("unknown product")
            << QStringList{"NINCS", "Lista", "5"}
            << "Hibás adat(ok) az importálandó állományban: sorszam: 2, termékkód: NINCS, árlista "
               "megnevezés: Lista, "
               "n. egységár: 5\r\nAz ár nem rögzíthető a következő hibák miatt: nem létező termékkód";
        QTest::newRow("no price")
            << QStringList{"ALMA", "Lista", ""}
            << "Hibás adat(ok) az importálandó állományban: sorszam: 2, termékkód: ALMA, árlista megnevezés: "
               "Lista, "
               "n. egységár: \r\nAz ár nem rögzíthető a következő hibák miatt: nem megfelelő ár";
        QTest::newRow("price a word") << QStringList{"ALMA", "Lista", "drága"}
                                      << "Hibás adat(ok) az importálandó állományban: sorszam: 2, termékkód: "
                                         "ALMA, árlista megnevezés: Lista, "
                                         "n. egységár: drága\r\nSikertelen rögzítés. Kérem, ellenőrizze a(z) "
                                         "Ár oszlop adatait. Az adattípus "
                                         "nem megfelelő. A kérdéses érték: \"drága\"";
    }
    void refusedPricesNameTheirReasons() {
        QFETCH(QStringList, row);
        QFETCH(QString, line);
        // These are made anew for each data row, as init has just emptied the tables.
        fx->shop.product("ALMA", "Alma");
        fx->shop.insert("arlista", {{"kod", 1}, {"nev", "Lista"}});
        // The faulty row comes first and a good one follows; the 7 found below proves that the
        // import went on after the refusal.
        QVERIFY(prices({row, {"ALMA", "Lista", "7"}}));
        // On a failure the whole log is printed, so the wording actually written can be compared
        // with the expected one.
        QVERIFY2(logged(line), qPrintable(fx->lines.join('\n')));
        QCOMPARE(rows("SELECT egysegar FROM aruarlista"), QStringList{"7"});
        QVERIFY(fx->finished);
        QVERIFY(!fx->everything);
    }

    // A price cell holding an error value ("#DIV/0!" written into the cell, or given by a formula)
    // refuses its row with the price column named; the other rows are stored with their numbers.
    void errorInAPriceCellRefusesItsRow_data() {
        QTest::addColumn<bool>("literal");
        QTest::newRow("literal error") << true;
        QTest::newRow("formula error") << false;
    }
    void errorInAPriceCellRefusesItsRow() {
        QFETCH(bool, literal);
        // The products helper is not used here because it builds a sheet from texts only; these
        // cases need number cells and a true error cell.
        fx->mapping(ImportMode::Products, kProducts);
        const QString path = QDir(fx->folder()).filePath(QStringLiteral("hibas.xlsx"));
        // Both data rows use the same file name, so what an earlier one left must go before the
        // new workbook is written.
        QFile::remove(path);
        if (literal) {
            // The list starts with one empty row, which the loop fills with the header texts.
            QList<QVariantList> sheet{{}};
            for (const QString& h : kHeader)
                sheet[0] << h;
            sheet << QVariantList{"A1", "Alma", "", "", 0, 5, 120.5}
                  << QVariantList{"A2", "Körte", "", "", 0, 2, "#DIV/0!"};
            QVERIFY(test::WriteWithOpenpyxl(path, sheet));
        } else {
            XlsxWorkbook book(path);
            // Rows and columns count from 0 here, so row 2 is sheet row 3, the number the log line
            // gives. Columns 2 and 3 stay unwritten, leaving VAT and group empty.
            for (int c = 0; c < kHeader.size(); ++c)
                book.writeText(0, c, kHeader[c]);
            book.writeText(1, 0, QStringLiteral("A1"));
            book.writeText(1, 1, QStringLiteral("Alma"));
            book.writeNumber(1, 4, 0);
            book.writeNumber(1, 5, 5);
            book.writeNumber(1, 6, 120.5);
            book.writeText(2, 0, QStringLiteral("A2"));
            book.writeText(2, 1, QStringLiteral("Körte"));
            book.writeNumber(2, 4, 0);
            book.writeNumber(2, 5, 2);
            // The expected log line shows #DIV/0!, so the 0 passed along with the formula must not
            // end up as the price.
            book.writeFormula(2, 6, QStringLiteral("=1/0"), 0);
            // The workbook has to be closed before the import opens it.
            book.close();
        }
        QVERIFY(fx->run(ImportMode::Products, path));
        // Only A1 is there: A2 has a valid name and minimum, but its price error keeps the whole
        // row out.
        QCOMPARE(
            rows("SELECT a.arukod, szolgaltatas, minmennyiseg, netto1 FROM aru1 a JOIN aru2 USING (kod)"),
            QStringList{"A1 0 5 120.5"});
        // The line names both the column and the error value, and adds that the error stands in
        // the workbook's cell, which sets it apart from a mistyped text.
        QVERIFY(logged("\"Ár\" oszlop helytelen érték: #DIV/0! (a munkafüzet cellájában hibaérték áll)"));
        QVERIFY(logged("Sikertelen termékrögzítés. Hibás adat(ok) az importálandó állományban: sorszam: 3, "
                       "megnevezés: Körte\r\nA tétel nem rögzíthető."));
        QVERIFY(!fx->everything);
    }
};

CV_TEST_MAIN(TestSheetloadProducts)
#include "test_sheetloadproducts.moc"
