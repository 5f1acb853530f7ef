// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer import on a company schema: new customers with their trade, CRM and default-contact
// rows, the discount and due-day rules and the code-list look-ups as tables of rows in one sheet, rows
// that fail leaving nothing, a second import of the same sheet updating and adding nothing, a later
// row of the same identifier editing what an earlier one made, a server refusal rolling everything
// back and naming the row, the mapping check, the .ods and .xls kinds of workbook, workbooks of
// other writers, and hostile or damaged workbooks refused with their sentence.
#include "SheetloadFixture.h"

#include "support/ScopeCleanup.h"
#include "support/TestMain.h"
#include "support/WorkbookFiles.h"
#include "support/XlsFiles.h"

#include <QScopeGuard>
#include <QTest>

#include <sys/resource.h>
#include <xlsxwriter.h>

using namespace cv;
using namespace cv::sheetload;
using cv::test::ScriptedDialogs;
using cv::test::SheetloadFixture;

namespace {

// Exercises the customer import from workbook to tables. Before each test init empties the tables,
// fills small code lists and writes this mapping. A test then builds a sheet, runs it through the
// fixture and compares the stored rows, the log lines and the dialogs shown. Most tests use
// runSheet, which puts kHeader on top, so the first data row is row 2 in the messages. The tests
// of file formats write their workbooks by other means, each into the fixture's temporary folder,
// and set a mapping of their own. Texts that the reader must refuse are prepared in the data
// functions.
const QByteArray kMapping =
    "[CIMSOR]\r\nCimsor=Ügyfélimportálás\r\n[AZONOSITO]\r\nUGYFELTERMEKKOD=Kód\r\n"
    "[MEZOK]\r\nUGYFEL1.NEV=Név\r\nUGYFEL1.UGYFELTERMEKKOD=Kód\r\nUGYFEL1.VAROS=Város\r\n"
    "UGYFEL1.UTCA=Utca+Házszám\r\nUGYFEL2.TELEFON=Telefon\r\nUGYFEL2.EMAIL=Email\r\n"
    "UGYFEL2.UGYINTEZO=Ügyintéző\r\nUGYFEL2.ARSZAZALEK=Engedmény\r\n"
    "UGYFEL2.FIZETESESEDEKESSEG=Esedékesség\r\nUGYFEL2.UCSOP1=Csoport\r\n"
    "UGYFEL2.FIZETESIMOD=Fizetési mód\r\nUGYFEL2.HASZNALANDOAR=Ár\r\n"
    "UGYFEL2.MEGJEGYZES=[]\r\nCRM_UGYFEL.HIRLEVEL=Hírlevél\r\nCRM_UGYFEL.LETSZAM=Létszám\r\n";

// Utca and Házszám are two columns here, while the mapping joins them as Utca+Házszám. customerRow
// relies on the name and the code being the first two entries, and one test changes the town by
// its index 2.
const QStringList kHeader{"Név",     "Kód",          "Város",     "Utca",      "Házszám",
                          "Telefon", "Email",        "Ügyintéző", "Engedmény", "Esedékesség",
                          "Csoport", "Fizetési mód", "Ár",        "Hírlevél",  "Létszám"};

// A customer row of the sheet: the name and code, then the columns given by header name.
QStringList customerRow(const QString& name, const QString& code, const QVariantMap& cells = {}) {
    // The loop starts at 2 because the name and the code are already in the row. A column not
    // given in cells becomes an empty text, and so does one whose name is misspelt in the call:
    // nothing reports it.
    QStringList row{name, code};
    for (int c = 2; c < kHeader.size(); ++c)
        row << cells.value(kHeader[c]).toString();
    return row;
}

// Feeds the columns of kFormulaHeader one to one, so each formula result ends up in a field that
// can be read back. The discount is stored as its complement to 100.
const QByteArray kFormulaMapping =
    "[AZONOSITO]\nUGYFELTERMEKKOD=Kód\n[MEZOK]\nUGYFEL1.NEV=Név\nUGYFEL1.UGYFELTERMEKKOD=Kód\n"
    "UGYFEL1.VAROS=Város\nUGYFEL1.UTCA=Utca\nUGYFEL2.ARSZAZALEK=Engedmény\n"
    "UGYFEL2.FIZETESESEDEKESSEG=Esedékesség\nCRM_UGYFEL.LETSZAM=Létszám\nUGYFEL2.MEGJEGYZES=Megjegyzés\n";
const QStringList kFormulaHeader{"Név",       "Kód",         "Város",   "Utca",
                                 "Engedmény", "Esedékesség", "Létszám", "Megjegyzés"};
// Row, column, formula and the result the workbook stores with it.
struct StoredFormula {
    // Counted from 0 with the header as row 0, so row 1 here is row 2 in a spreadsheet program.
    int row;
    int column;
    const char* formula;
    // Kept as text for both writers, which decide from it whether the cell holds a number: "30" is
    // stored as one, while "007" and "2026-03-31" stay texts.
    const char* result;
};
// Row 1 fills all eight columns. Row 2 leaves out column 0, where both writers put a plain name.
// The results depend on the Kódok sheet, which must hold 10 and 20 in A1:A2 and the matching words
// in column B: MAX gives 20, MIN 10, SUMIF over 15 gives 20, and the look-up of 10 gives its word.
// The members are unpacked by position in both writers, so their order in the struct matters.
const StoredFormula kFormulas[] = {
    {1, 0, "=VLOOKUP(10,Kódok!A1:B2,2,FALSE)", "tíz"},
    {1, 1, "=TEXT(7,\"000\")", "007"},
    {1, 2, "=UPPER(\"pécs\")", "PÉCS"},
    {1, 3, "=TRIM(\"  Fő utca  \")", "Fő utca"},
    {1, 4, "=IFERROR(1/0,5)", "5"},
    {1, 5, "=ROUND(29.6,0)", "30"},
    {1, 6, "=MAX(Kódok!A1:A2)", "20"},
    {1, 7, "=IF(AND(1=1,MOD(7,2)=1),\"páratlan\",\"páros\")", "páratlan"},
    {2, 1, "=ABS(-8)", "8"},
    {2, 2, "=VALUE(\"12\")", "12"},
    {2, 3, "=SUMIF(Kódok!A1:A2,\">15\",Kódok!A1:A2)", "20"},
    {2, 4, "=ROUNDDOWN(7.9,0)", "7"},
    {2, 5, "=ROUNDUP(14.2,0)", "15"},
    {2, 6, "=MIN(Kódok!A1:A2)", "10"},
    {2, 7, "=TEXT(DATE(2026,3,31),\"yyyy-mm-dd\")", "2026-03-31"},
};

} // namespace

class TestSheetloadCustomers : public QObject {
    Q_OBJECT
    std::unique_ptr<SheetloadFixture> fx;

    QStringList rows(const QString& sql) { return fx->shop.rows(sql); }
    int count(const char* table) {
        return fx->db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // Gives 0 when there is no such customer, which one test uses to show that a row was not
    // stored.
    int kodOf(const QString& name) {
        return fx->db().scalar(QStringLiteral("SELECT kod FROM ugyfel1 WHERE nev = ?"), {name}).toInt();
    }
    // The address space the test process takes, in bytes.
    static qint64 addressSpace() {
        // Read from the proc file system, so this works on Linux only. The line gives the size in
        // kB: "VmSize: 204800 kB" loses its seven leading characters, is cut at the space and
        // becomes 204800 * 1024 = 209715200 bytes.
        QFile status(QStringLiteral("/proc/self/status"));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        return 0;
    }
    // The header takes row 1, so data[0] is row 2 of the workbook and data[8] is row 10. An empty
    // list in data writes no cell and so makes an empty row.
    bool runSheet(const QList<QStringList>& data) {
        QList<QStringList> all{kHeader};
        all << data;
        return fx->run(ImportMode::Customers, fx->workbook(all));
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<SheetloadFixture>(QStringLiteral("cv_sheetload_ugyfel_2026"));
    }
    void cleanupTestCase() { fx.reset(); }

    void init() {
        fx->shop.clear({"ugyfel1", "ugyfel2", "crm_ugyfel", "crm_ugyfel_struktura", "ucsop", "fizmod",
                        "arlista", "arszorzo", "crm_ugyintezo"});
        // Written again before each test, because many tests replace the file with a mapping of
        // their own.
        fx->mapping(ImportMode::Customers, kMapping);
        // Two groups bear the same name in different csoport sets. UCSOP1 must find number 3, the
        // one of set 1, and a look-up by name alone could return 4.
        fx->shop.insert("ucsop", {{"kod", 3}, {"csoport", 1}, {"megnevezes", "Nagyker"}});
        fx->shop.insert("ucsop", {{"kod", 4}, {"csoport", 2}, {"megnevezes", "Nagyker"}});
        fx->shop.insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        fx->shop.insert("fizmod", {{"kod", 2}, {"szoveg1", "Átutalás"}});
        // The numbers are chosen so that the kinds of price can be told apart: this list has
        // number 4 and is stored as 14, while a multiplier is stored as its position, 0 for the
        // first and 1 for the second.
        fx->shop.insert("arlista", {{"kod", 4}, {"nev", "Viszonteladó"}});
        fx->shop.insert("arszorzo", {{"nev", "Lista"}, {"szazalek", 0}});
        fx->shop.insert("arszorzo", {{"nev", "Akció"}, {"szazalek", 10}});
    }

    void newCustomersGetTheirRows() {
        ScriptedDialogs dialogs;
        // The first row fills every column, and writes the group and the payment method in another
        // case than the lists do. The second gives only a town, so it shows what each field gets
        // from an empty cell.
        QVERIFY(runSheet({customerRow("Alma Kft.", "K1",
                                      {{"Város", "Budapest"},
                                       {"Utca", "Fő utca"},
                                       {"Házszám", "10"},
                                       {"Telefon", "+36 1 234"},
                                       {"Email", "alma@example.hu"},
                                       {"Ügyintéző", "Kiss Anna"},
                                       {"Engedmény", "15"},
                                       {"Esedékesség", "30"},
                                       {"Csoport", "nagyker"},
                                       {"Fizetési mód", "ÁTUTALÁS"},
                                       {"Ár", "Akció"},
                                       {"Hírlevél", "I"},
                                       {"Létszám", "12"}}),
                          customerRow("Körte Bt.", "K2", {{"Város", "Pécs"}})}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->finished);
        QVERIFY(fx->everything);
        const int alma = kodOf("Alma Kft."), korte = kodOf("Körte Bt.");
        // The second customer's street is a single space, not empty: joining two empty cells still
        // leaves the space between them. That is why three spaces stand before the last 0.
        QCOMPARE(rows("SELECT nev, ugyfeltermekkod, varos, utca, torolt FROM ugyfel1 ORDER BY kod"),
                 (QStringList{"Alma Kft. K1 Budapest Fő utca 10 0", "Körte Bt. K2 Pécs   0"}));
        // A discount of 15 is stored as 85.00, and an empty one as 100.00. An empty payment method
        // becomes 1. The entry date is the fixture's clock, since no column feeds it, and the note
        // is null because its source in the mapping is [].
        QCOMPARE(
            rows("SELECT u.nev, telefon, email, ugyintezo, arszazalek::text, fizetesesedekesseg, ucsop1, "
                 "fizetesimod, hasznalandoar, hasznalandoar2, felviteldatuma::date, megjegyzes IS NULL "
                 "FROM ugyfel2 JOIN ugyfel1 u USING (kod) ORDER BY kod"),
            (QStringList{"Alma Kft. +36 1 234 alma@example.hu Kiss Anna 85.00 30 3 2 1 0 2026-05-04 true",
                         "Körte Bt.    100.00 0 0 1 0 0 2026-05-04 true"}));
        QCOMPARE(rows("SELECT kod, hirlevel, COALESCE(letszam::text, 'nincs') FROM crm_ugyfel ORDER BY kod"),
                 (QStringList{QStringLiteral("%1 1 12").arg(alma), QStringLiteral("%1 0 nincs").arg(korte)}));
        // Only the first row names a contact, so only it gets a contact row. That row takes over
        // the customer's telephone and e-mail and is marked as the default.
        QCOMPARE(rows("SELECT ugyfelkod, nev, telefon, email, cimkod, alapertelmezett, mobiltelefon "
                      "FROM crm_ugyfel_struktura"),
                 QStringList{QStringLiteral("%1 Kiss Anna +36 1 234 alma@example.hu 0 1 ").arg(alma)});
        QVERIFY(fx->lines.contains("Ügyfél importálás indítása. Sorok száma: 2"));
        QVERIFY(fx->lines.contains(QStringLiteral("Sikeres ügyfélrögzítés. Sorszám: %1").arg(alma)));
        QVERIFY(fx->lines.contains(QStringLiteral("Sikeres ügyfélrögzítés. Sorszám: %1").arg(korte)));
    }

    // Each row is a case: discount and due days as the sheet holds them, and what is stored.
    void discountAndDueDaysFollowTheirRules() {
        // The fields are the discount, the stored percentage, the due days and the stored days. A
        // discount outside 0 to 100 counts as 0, so 120 and -5 both give 100.00. A decimal comma
        // is accepted: 7,5 gives 92.50. Due days of 1000, -3 or a word become 0, and 14.5 becomes
        // 15. 15.125 leaves 84.875, which is stored as 84.87.
        const QList<std::tuple<QString, QString, QString, QString>> cases{
            {"15", "85.00", "30", "30"},    {"0", "100.00", "0", "0"}, {"100", "0.00", "1000", "0"},
            {"120", "100.00", "-3", "0"},   {"-5", "100.00", "", "0"}, {"15.125", "84.87", "14.5", "15"},
            {"", "100.00", "harminc", "0"}, {"7,5", "92.50", "1", "1"}};
        // The rows have no code. Empty identifiers do not match one another, so each row makes a
        // customer of its own, found again below by its name.
        QList<QStringList> sheet;
        for (int i = 0; i < cases.size(); ++i)
            sheet << customerRow(
                QStringLiteral("Ügyfél %1").arg(i), QString(),
                {{"Engedmény", std::get<0>(cases[i])}, {"Esedékesség", std::get<2>(cases[i])}});
        // Kept apart from the cases because it fails as a whole. A due-day word is replaced by 0,
        // but a discount word refuses the row.
        sheet << customerRow("Szavas", QString(), {{"Engedmény", "tizenöt"}});
        ScriptedDialogs dialogs;
        QVERIFY(runSheet(sheet));
        for (int i = 0; i < cases.size(); ++i)
            QCOMPARE(
                rows(QStringLiteral(
                         "SELECT arszazalek::text, fizetesesedekesseg FROM ugyfel2 JOIN ugyfel1 USING (kod) "
                         "WHERE nev = 'Ügyfél %1'")
                         .arg(i)),
                QStringList{std::get<1>(cases[i]) + QLatin1Char(' ') + std::get<3>(cases[i])});
        const auto linesWith = [this](const QString& part) {
            QStringList out;
            for (const QString& l : std::as_const(fx->lines))
                if (l.contains(part))
                    out << l;
            return out;
        };
        // Two lines agree with the two discounts out of range, 120 and -5, and the three due-day
        // lines with 1000, -3 and the word. The empty due day and the rounded 14.5 are corrected
        // without a line.
        QCOMPARE(linesWith("Mező: Árengedmény").size(), 2);
        QCOMPARE(linesWith("Mező: Esedékesség").size(), 3);
        // The value named in the line is the discount that was used instead, 0, and not the
        // percentage in the table, which is 100.00 for this customer.
        QCOMPARE(linesWith("Mező: Árengedmény").first(),
                 QStringLiteral(
                     "Importálás: téves mezőérték. A rögzített adat:0. Mező: Árengedmény. Ügyfélsorszám: %1")
                     .arg(kodOf("Ügyfél 3")));
        // A discount that is no number fails its row.
        QCOMPARE(kodOf("Szavas"), 0);
        QVERIFY(fx->lines.contains("\"Engedmény\" oszlop helytelen érték: tizenöt"));
        // Eight cases take rows 2 to 9, so this one is row 10. Adding a case above shifts the
        // number.
        QVERIFY(fx->lines.contains("Sikertelen ügyfélrögzítés. Hibás adat(ok) az importálandó állományban: "
                                   "sorszam: 10, név: Szavas"));
        QVERIFY(fx->finished);
        QVERIFY(!fx->everything);
    }

    void codeListsAreLookedUpByName_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("stored");
        // The stored text holds the group, the payment method and the price, in that order. The
        // first multiplier has position 0, the same value an unknown price name gets, so this row
        // alone does not prove the price look-up; the row that expects position 1 does.
        QTest::newRow("known") << "Nagyker"
                               << "Átutalás"
                               << "Lista"
                               << "3 2 0";
        // Unknown names do not refuse the row. The group falls back to 0, the payment method to 1
        // and the price to 0.
        QTest::newRow("unknown") << "Nincs ilyen"
                                 << "Csekk"
                                 << "Ismeretlen"
                                 << "0 1 0";
        // This price name is in neither of the two lists that init fills, yet it is stored as 5,
        // so the import knows it by itself.
        QTest::newRow("last purchase price") << ""
                                             << ""
                                             << "utolsó beszerzési ár"
                                             << "0 1 5";
        // The list is stored as 14, not as its own number 4, and is found although the sheet
        // writes it in capitals.
        QTest::newRow("price list") << ""
                                    << ""
                                    << "VISZONTELADÓ"
                                    << "0 1 14";
        // Stored is the position of the multiplier, 1, and not its percentage, which init sets to
        // 10.
        QTest::newRow("multiplier by position") << ""
                                                << ""
                                                << "Akció"
                                                << "0 1 1";
    }
    void codeListsAreLookedUpByName() {
        QFETCH(QString, group);
        QFETCH(QString, payment);
        QFETCH(QString, price);
        QFETCH(QString, stored);
        QVERIFY(runSheet(
            {customerRow("Lookup", "L1", {{"Csoport", group}, {"Fizetési mód", payment}, {"Ár", price}})}));
        QCOMPARE(rows("SELECT ucsop1, fizetesimod, hasznalandoar FROM ugyfel2"), QStringList{stored});
    }

    void failedRowsLeaveNothing() {
        ScriptedDialogs dialogs;
        // One character over the 30 that the code column takes.
        const QString longCode(31, QLatin1Char('K'));
        // Both bad rows also name a contact. If a failed row left anything behind, it would show
        // in the contact count below, which has to stay 0, since the good row names none.
        QVERIFY(runSheet({customerRow("", "E1", {{"Ügyintéző", "Senki"}}),
                          customerRow("Hosszú", longCode, {{"Ügyintéző", "Senki"}}),
                          customerRow("Jó", "J1", {{"Létszám", "3"}})}));
        QCOMPARE(rows("SELECT nev FROM ugyfel1"), QStringList{"Jó"});
        QCOMPARE(count("ugyfel2"), 1);
        QCOMPARE(count("crm_ugyfel"), 1);
        QCOMPARE(count("crm_ugyfel_struktura"), 0);
        QVERIFY(fx->lines.contains("\"Név\" oszlop helytelen érték: \"\""));
        QVERIFY(fx->lines.contains(QStringLiteral("\"Kód\" oszlop helytelen érték, meghaladja a megengedett "
                                                  "hosszúságot (30 karakter): \"%1\"")
                                       .arg(longCode)));
        // The number is the workbook's row with the header counted, so the second data row is row
        // 3. The first bad row has no name to report, and its own line quotes the empty value.
        QVERIFY(fx->lines.contains("Sikertelen ügyfélrögzítés. Hibás adat(ok) az importálandó állományban: "
                                   "sorszam: 3, név: Hosszú"));
        QVERIFY(fx->finished);
        QVERIFY(!fx->everything);
    }

    // A text as long as its column, counted in characters as the server counts them, is stored: accented
    // letters, which take two bytes each, and letters outside the basic plane, which take two UTF-16
    // units; one character more is refused.
    void aTextAsLongAsItsColumnIsStored_data() {
        QTest::addColumn<QString>("letter");
        QTest::newRow("accented letters") << QStringLiteral("Ő");
        QTest::newRow("letters outside the basic plane") << QString::fromUcs4(U"\U0001D538", 1);
    }
    void aTextAsLongAsItsColumnIsStored() {
        QFETCH(QString, letter);
        // For the letter outside the basic plane this text has 60 UTF-16 units, which is also what
        // QString::size() gives. A length check using that count would refuse a text the column
        // can hold.
        const QString fits = letter.repeated(30);
        const QString longer = letter.repeated(31);
        QVERIFY(runSheet({customerRow("Hosszú", fits), customerRow("Hosszabb", longer)}));
        QCOMPARE(rows("SELECT nev, ugyfeltermekkod FROM ugyfel1"), QStringList{"Hosszú " + fits});
        QVERIFY(fx->lines.contains(QStringLiteral("\"Kód\" oszlop helytelen érték, meghaladja a megengedett "
                                                  "hosszúságot (30 karakter): \"%1\"")
                                       .arg(longer)));
    }

    void secondImportUpdatesAndAddsNothing() {
        const QList<QStringList> sheet{
            customerRow("Alma Kft.", "K1",
                        {{"Város", "Budapest"}, {"Ügyintéző", "Kiss Anna"}, {"Hírlevél", "I"}}),
            customerRow("Körte Bt.", "K2", {{"Város", "Pécs"}})};
        QVERIFY(runSheet(sheet));
        // The server number is part of the comparison, so a customer deleted and added again under
        // a new number would be noticed, and not only a doubled one.
        const QStringList first = rows("SELECT kod, nev, varos FROM ugyfel1 ORDER BY kod");
        QList<QStringList> changed = sheet;
        // Index 2 is the town, as kHeader orders the columns.
        changed[0][2] = "Szeged";
        QVERIFY(runSheet(changed));
        QCOMPARE(count("ugyfel1"), 2);
        QCOMPARE(count("ugyfel2"), 2);
        QCOMPARE(count("crm_ugyfel"), 2);
        // The contact named in the unchanged cell is not added a second time.
        QCOMPARE(count("crm_ugyfel_struktura"), 1);
        QStringList expected = first;
        expected[0].replace("Budapest", "Szeged");
        QCOMPARE(rows("SELECT kod, nev, varos FROM ugyfel1 ORDER BY kod"), expected);
        QVERIFY(fx->everything);
    }

    // An existing customer keeps the columns the mapping does not name; its newsletter mark, when
    // unmapped, is cleared; a missing CRM row is appended.
    void editedCustomersChangeMappedColumnsOnly() {
        const int kod =
            fx->shop
                .insert("ugyfel1", {{"nev", "Régi"}, {"ugyfeltermekkod", "R1"}, {"irszam", "1011"}}, "kod")
                .toInt();
        fx->shop.insert("ugyfel2",
                        {{"kod", kod}, {"arszazalek", 90}, {"fax", "régi fax"}, {"fizetesimod", 2}});
        // The code is given as the identifier only and not as a field. It serves to find the
        // customer, and nothing writes it.
        fx->mapping(ImportMode::Customers, "[AZONOSITO]\nUGYFELTERMEKKOD=Kód\n[MEZOK]\nUGYFEL1.NEV=Név\n"
                                           "UGYFEL2.TELEFON=Telefon\n");
        QVERIFY(fx->run(ImportMode::Customers,
                        fx->workbook({{"Név", "Kód", "Telefon"}, {"Új név", "R1", "555"}})));
        QCOMPARE(rows("SELECT nev, irszam, ugyfeltermekkod FROM ugyfel1"), QStringList{"Új név 1011 R1"});
        // Only the telephone came from the sheet. The fax, the percentage and the payment method
        // keep their inserted values, although a new customer would have got defaults for the last
        // two.
        QCOMPARE(rows("SELECT telefon, fax, arszazalek::text, fizetesimod FROM ugyfel2"),
                 QStringList{"555 régi fax 90.00 2"});
        QCOMPARE(rows("SELECT kod, hirlevel FROM crm_ugyfel"), QStringList{QStringLiteral("%1 0").arg(kod)});
        // No contact column is mapped, so no contact row is made even though the CRM row is.
        QCOMPARE(count("crm_ugyfel_struktura"), 0);
    }

    void laterRowOfTheSameIdentifierEditsTheEarlierOne() {
        QVERIFY(runSheet({customerRow("Első", "K1", {{"Város", "Győr"}, {"Ügyintéző", "Nagy Ede"}}),
                          customerRow("Második", "K1", {{"Telefon", "777"}, {"Ügyintéző", "Más Valaki"}}),
                          customerRow("Üres kód 1", ""), customerRow("Üres kód 2", "")}));
        // The second row leaves the town empty, and that empties the stored one: a mapped column
        // is overwritten even by an empty cell, unlike a column the mapping leaves out.
        QCOMPARE(rows("SELECT nev, varos FROM ugyfel1 WHERE ugyfeltermekkod = 'K1'"),
                 QStringList{"Második "});
        QCOMPARE(rows("SELECT telefon, ugyintezo FROM ugyfel2 JOIN ugyfel1 USING (kod) WHERE ugyfeltermekkod "
                      "= 'K1'"),
                 QStringList{"777 Más Valaki"});
        // The customer's contact field followed the second row, but the contact list did not: it
        // keeps the one entry that came with the new customer.
        QCOMPARE(rows("SELECT nev FROM crm_ugyfel_struktura"), QStringList{"Nagy Ede"});
        // One customer for K1 and one for each row with an empty code, since an empty identifier
        // finds nobody.
        QCOMPARE(count("ugyfel1"), 3);
    }

    void serverRefusalStoresNothingAndNamesTheRow() {
        // The constraint lets the import's own checks pass and makes the server refuse the row. IS
        // DISTINCT FROM keeps the check true for an empty or null telephone, so only the marked
        // row breaks it.
        fx->db().exec(
            "ALTER TABLE ugyfel2 ADD CONSTRAINT cv_teszt_tilos CHECK (telefon IS DISTINCT FROM 'tilos')");
        // Tied to the scope because a failing QVERIFY returns at once. The schema is kept for the
        // whole class, and a constraint left behind would still be there for the tests that
        // follow.
        const test::Finally drop(
            [this] { fx->db().exec("ALTER TABLE ugyfel2 DROP CONSTRAINT cv_teszt_tilos"); });
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_SL_SZERVER_SOR")
            .containing("A kiszolgáló elutasította a munkafüzet 3. sorának adatait, ezért semmi sem került "
                        "rögzítésre");
        // The staging passes, so the result is true, and the refusal comes while the mode runs.
        // The rejected row is the second data row, hence row 3 in the sentence.
        QVERIFY(runSheet({customerRow("Jó", "J1"), customerRow("Rossz", "R1", {{"Telefon", "tilos"}}),
                          customerRow("Jó is", "J2")}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The row before the rejected one was good and is gone as well: the run is stored as a
        // whole or not at all.
        QCOMPARE(count("ugyfel1"), 0);
        QCOMPARE(count("ugyfel2"), 0);
        QCOMPARE(count("crm_ugyfel"), 0);
        QVERIFY(!fx->finished);
        // A success line for the first row would claim a customer that was rolled back, so none
        // may be in the log.
        QVERIFY(!fx->lines.join('\n').contains("Sikeres ügyfélrögzítés"));
    }

    void missingColumnsAreCheckedAgainstTheMapping() {
        // A mandatory column missing stops the import before any row.
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Warning, "MSG_SL_KOTELEZO_HIANYZIK")
                .containing("Az importálás nem folytatható, mert az alábbi kötelező mező(k) hiányoznak!");
            QVERIFY(!fx->run(ImportMode::Customers, fx->workbook({{"Kód", "Város"}, {"K1", "Eger"}})));
            CV_VERIFY_DIALOGS_DONE(dialogs);
            QVERIFY(fx->lines.contains("Sikertelen importálás. Hiányzó kötelező mező(k): Név"));
        }
        // Others missing are asked about; No leaves everything as it was, Yes goes on without them.
        for (const int answer : {int(mrNo), int(mrYes)}) {
            ScriptedDialogs dialogs;
            // A joined source is listed as the mapping writes it, Utca+Házszám, and not as two
            // columns. Only the beginning of the list is compared.
            dialogs.expect(DialogKind::Confirmation, "MSG_SL_MEZO_HIANYZIK_KERDES")
                .containing("Város, Utca+Házszám, Telefon, Email, Ügyintéző, Engedmény")
                .answer(answer);
            const bool staged =
                fx->run(ImportMode::Customers, fx->workbook({{"Név", "Kód"}, {"Csak név", "K9"}}));
            CV_VERIFY_DIALOGS_DONE(dialogs);
            // The answer decides the staging itself: No makes it return false and leaves the table
            // empty, and Yes stores the one customer. No has to come first, because the loop does
            // not empty the table between its rounds.
            QCOMPARE(staged, answer == mrYes);
            QCOMPARE(count("ugyfel1"), answer == mrYes ? 1 : 0);
        }
        // The lines are those of the last round, the one answered with Yes.
        QVERIFY(fx->lines.contains("Az importálás folytatódik."));
    }

    void badWorkbooksAreRefusedWithTheirReason() {
        // The extension says xlsx but the content is plain text, so the refusal has to come from
        // the content.
        const QString text = QDir(fx->folder()).filePath("szoveg.xlsx");
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write("Név;Kód\n");
        f.close();
        ScriptedDialogs dialogs;
        // The three dialogs are scripted in the order of the three runs below: a file that is no
        // workbook, a header without rows, and a repeated column.
        dialogs.expect(DialogKind::Warning, "MSG_SL_NEM_MUNKAFUZET")
            .saying(QStringLiteral("A(z) %1 állomány nem munkafüzet (xlsx, xls vagy ods), vagy sérült.")
                        .arg(QDir::toNativeSeparators(text)));
        dialogs.expect(DialogKind::Warning, "MSG_SL_CSAK_FEJLEC")
            .saying("A munkafüzet csak fejlécet tartalmaz, nincs importálható sor.");
        // Header names are compared without regard to case: Kód and KÓD count as the same column,
        // and the sentence names the second.
        dialogs.expect(DialogKind::Warning, "MSG_SL_ISMETLODO_OSZLOP")
            .saying("A táblázat ismétlődő oszlopokat tartalmaz: KÓD");
        QVERIFY(!fx->run(ImportMode::Customers, text));
        QVERIFY(!fx->run(ImportMode::Customers, fx->workbook({kHeader})));
        QVERIFY(!fx->run(ImportMode::Customers, fx->workbook({{"Név", "Kód", "KÓD"}, {"A", "1", "2"}})));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->lines.contains("Sikertelen importálás. Ismétlődő oszlopok: KÓD"));
        QCOMPARE(count("ugyfel1"), 0);
    }

    void odsAndXlsWorkbooksImport_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("ods") << QStringLiteral(CV_READER_FIXTURES "/customers.ods");
        QTest::newRow("xls") << QStringLiteral(CV_READER_FIXTURES "/customers.xls");
    }
    void odsAndXlsWorkbooksImport() {
        QFETCH(QString, file);
        // The entry date is mapped here, so the sheet's date is expected in the table and not the
        // fixture's clock. The codes 007 and 008 must keep their zeros, which a passage through a
        // number would lose.
        fx->mapping(ImportMode::Customers, "[AZONOSITO]\nUGYFELTERMEKKOD=Kód\n[MEZOK]\nUGYFEL1.NEV=Név\n"
                                           "UGYFEL1.UGYFELTERMEKKOD=Kód\nUGYFEL2.FELVITELDATUMA=Dátum\n"
                                           "CRM_UGYFEL.LETSZAM=Darab\n");
        QVERIFY(fx->run(ImportMode::Customers, file));
        QCOMPARE(rows("SELECT nev, ugyfeltermekkod, felviteldatuma::date, letszam FROM ugyfel1 "
                      "JOIN ugyfel2 USING (kod) JOIN crm_ugyfel USING (kod) ORDER BY kod"),
                 (QStringList{"Árvíztűrő Kft. 007 2026-03-31 3", "Béta Bt. 008 2025-12-01 100000"}));
    }

    // Numbers, dates and truth values of workbooks that name their parts by absolute paths (as
    // openpyxl writes them) are stored as written, not as zeros.
    void workbooksOfOtherWritersImportWhole_data() {
        QTest::addColumn<QString>("writer");
        QTest::newRow("openpyxl") << QStringLiteral("openpyxl");
        QTest::newRow("libxlsxwriter, absolute targets") << QStringLiteral("libxlsxwriter");
    }
    void workbooksOfOtherWritersImportWhole() {
        QFETCH(QString, writer);
        fx->mapping(ImportMode::Customers,
                    "[AZONOSITO]\nUGYFELTERMEKKOD=Kód\n[MEZOK]\nUGYFEL1.NEV=Név\n"
                    "UGYFEL1.UGYFELTERMEKKOD=Kód\nUGYFEL2.ARSZAZALEK=Engedmény\n"
                    "UGYFEL2.FIZETESESEDEKESSEG=Esedékesség\nUGYFEL2.FELVITELDATUMA=Dátum\n"
                    "CRM_UGYFEL.HIRLEVEL=Hírlevél\nCRM_UGYFEL.LETSZAM=Létszám\n");
        // The values keep their types, because the point is how numbers, dates and truth values
        // come through. The discounts 15 and 7.5 are expected back as 85.00 and 92.50.
        const QList<QVariantList> sheet{
            {"Név", "Kód", "Engedmény", "Esedékesség", "Dátum", "Hírlevél", "Létszám"},
            {"Alma Kft.", "A1", 15, 8, QDate(2026, 3, 31), true, 12},
            {"Körte Bt.", "K2", 7.5, 15, QDate(2025, 12, 1), false, 3}};
        const QString path = QDir(fx->folder()).filePath(writer + QStringLiteral(".xlsx"));
        if (writer == QLatin1String("openpyxl")) {
            QVERIFY(test::WriteWithOpenpyxl(path, sheet));
        } else {
            XlsxWorkbook book(path);
            XlsxFormat date;
            date.numberFormat = QStringLiteral("yyyy-mm-dd");
            for (int r = 0; r < sheet.size(); ++r)
                for (int c = 0; c < sheet[r].size(); ++c) {
                    // Texts and dates are picked out by type, and the rest go in as numbers, so in
                    // this branch the newsletter values are written as 1 and 0. A date is stored
                    // as its day count from 1899-12-30 and shown as one by its format: 2026-03-31
                    // becomes 46112.
                    const QVariant& v = sheet[r][c];
                    if (v.typeId() == QMetaType::QString)
                        book.writeText(r, c, v.toString());
                    else if (v.typeId() == QMetaType::QDate)
                        book.writeNumber(r, c, QDate(1899, 12, 30).daysTo(v.toDate()), date);
                    else
                        book.writeNumber(r, c, v.toDouble());
                }
            book.close();
            // The workbook has to be closed first, since the targets are rewritten in the finished
            // file.
            QVERIFY(test::MakeTargetsAbsolute(path));
        }
        // Makes sure that the file really has absolute targets. Without this check the test could
        // pass on an ordinary workbook and prove nothing.
        QVERIFY(test::ReadPart(path, QStringLiteral("xl/_rels/workbook.xml.rels")).contains("Target=\"/xl/"));
        QVERIFY(fx->run(ImportMode::Customers, path));
        QCOMPARE(
            rows("SELECT nev, ugyfeltermekkod, arszazalek::text, fizetesesedekesseg, felviteldatuma::date, "
                 "hirlevel, letszam FROM ugyfel1 JOIN ugyfel2 USING (kod) JOIN crm_ugyfel USING (kod) ORDER "
                 "BY kod"),
            (QStringList{"Alma Kft. A1 85.00 8 2026-03-31 1 12", "Körte Bt. K2 92.50 15 2025-12-01 0 3"}));
        QVERIFY(fx->finished);
        QVERIFY(fx->everything);
    }

    // Formula cells import as the results the workbook stores with them, whatever the functions
    // (ones the program cannot calculate itself among them): an .xlsx of libxlsxwriter that names its
    // parts relative to their sources and one that names them by absolute paths, and an .ods of odfpy.
    void formulaCellsImportAsTheirStoredResults_data() {
        QTest::addColumn<QString>("writer");
        QTest::newRow("libxlsxwriter, relative targets") << "relative";
        QTest::newRow("libxlsxwriter, absolute targets") << "absolute";
        QTest::newRow("odfpy") << "odfpy";
    }
    void formulaCellsImportAsTheirStoredResults() {
        QFETCH(QString, writer);
        fx->mapping(ImportMode::Customers, kFormulaMapping);
        const bool ods = writer == QLatin1String("odfpy");
        const QString path = QDir(fx->folder()).filePath(ods ? "kepletek.ods" : "kepletek.xlsx");
        // The two xlsx cases use the same file name, so what an earlier case left is removed
        // before writing.
        QFile::remove(path);
        if (ods)
            QVERIFY(writeOdsWithOdfpy(path));
        else
            writeXlsxWithResults(path, writer == QLatin1String("absolute"));
        ScriptedDialogs dialogs;
        QVERIFY(fx->run(ImportMode::Customers, path));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Each value is the stored result from kFormulas. The discounts 5 and 7 appear as 95.00
        // and 93.00, the text 007 keeps its zeros, and the second name is the plain cell without a
        // formula.
        QCOMPARE(
            rows("SELECT nev, ugyfeltermekkod, varos, utca, arszazalek::text, fizetesesedekesseg, letszam, "
                 "megjegyzes FROM ugyfel1 JOIN ugyfel2 USING (kod) JOIN crm_ugyfel USING (kod) ORDER BY kod"),
            (QStringList{"tíz 007 PÉCS Fő utca 95.00 30 20 páratlan",
                         "Körte Bt. 8 12 20 93.00 15 10 2026-03-31"}));
        QVERIFY(fx->everything);
    }

    // The formulas of kFormulas with their results, written by libxlsxwriter.
    static void writeXlsxWithResults(const QString& path, bool absolute) {
        lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Ügyfelek");
        lxw_worksheet* codes = workbook_add_worksheet(book, "Kódok");
        // These four cells are what the formulas refer to. They must agree with the results listed
        // in kFormulas and with the sheet that the Python script writes.
        worksheet_write_number(codes, 0, 0, 10, nullptr);
        worksheet_write_string(codes, 0, 1, "tíz", nullptr);
        worksheet_write_number(codes, 1, 0, 20, nullptr);
        worksheet_write_string(codes, 1, 1, "húsz", nullptr);
        for (int c = 0; c < kFormulaHeader.size(); ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), kFormulaHeader[c].toUtf8().constData(), nullptr);
        for (const auto& [row, column, formula, result] : kFormulas) {
            // A result that reads as a number is stored as one, but for the code kept as a text.
            bool number = false;
            const double value = QString::fromUtf8(result).toDouble(&number);
            // "007" also reads as a number, but writing it as one would store 7. The leading zero
            // therefore sends it to the text branch, as does a failed conversion such as that of
            // "2026-03-31".
            if (number && result[0] != '0')
                worksheet_write_formula_num(sheet, lxw_row_t(row), lxw_col_t(column), formula, nullptr,
                                            value);
            else
                worksheet_write_formula_str(sheet, lxw_row_t(row), lxw_col_t(column), formula, nullptr,
                                            result);
        }
        // Fills the one cell that kFormulas leaves out. Without a name the row would be refused.
        worksheet_write_string(sheet, 2, 0, "Körte Bt.", nullptr);
        // libxlsxwriter writes the file here and releases the workbook with its sheets, so no cell
        // can be added after this, and the targets can be made absolute only now.
        QCOMPARE(workbook_close(book), LXW_NO_ERROR);
        if (absolute)
            QVERIFY(test::MakeTargetsAbsolute(path));
    }

    // The same workbook written by odfpy: each formula in the OpenDocument form with its value.
    static bool writeOdsWithOdfpy(const QString& path) {
        QStringList cells;
        // Each formula becomes a Python tuple. The two texts go in with one arg() call after the
        // numbers, so a percent sign followed by a digit inside a text would not be taken for a
        // placeholder.
        for (const auto& [row, column, formula, result] : kFormulas)
            cells << QStringLiteral("(%1, %2, %3, %4)")
                         .arg(row)
                         .arg(column)
                         .arg(pythonText(QString::fromUtf8(formula)), pythonText(QString::fromUtf8(result)));
        QStringList header;
        for (const QString& h : kFormulaHeader)
            header << pythonText(h);
        // The script turns a spreadsheet formula into its OpenDocument form: Kódok!A1:B2 becomes
        // [$Kódok.A1:.B2], and commas become semicolons. A result of digits without a leading zero
        // is stored as a number, and anything else as a text, which matches the other writer's
        // choice for the values in kFormulas. The grid has three rows of eight cells, so a further
        // row or column in kFormulas needs a larger one. The header and the tuples are inserted at
        // %1 and %2.
        const QString script = QString::fromUtf8(R"py(import re, sys
from odf.opendocument import OpenDocumentSpreadsheet
from odf.table import Table, TableRow, TableCell
from odf.text import P
doc = OpenDocumentSpreadsheet()
def text(value):
    cell = TableCell(valuetype="string")
    cell.addElement(P(text=value))
    return cell
def formula(code, result):
    code = "of:" + re.sub(r"Kódok!([A-Z]+[0-9]+):([A-Z]+[0-9]+)", r"[$Kódok.\1:.\2]", code).replace(",", ";")
    if re.fullmatch(r"[1-9][0-9]*", result):
        cell = TableCell(formula=code, valuetype="float", value=result)
    else:
        cell = TableCell(formula=code, valuetype="string")
    cell.addElement(P(text=result))
    return cell
sheet = Table(name="Ügyfelek")
rows = [[text(h) for h in [%1]], [None] * 8, [text("Körte Bt.")] + [None] * 7]
for row, column, code, result in [%2]:
    rows[row][column] = formula(code, result)
for cells in rows:
    tr = TableRow()
    for cell in cells:
        tr.addElement(cell if cell is not None else TableCell())
    sheet.addElement(tr)
doc.spreadsheet.addElement(sheet)
codes = Table(name="Kódok")
for number, name in [(10, "tíz"), (20, "húsz")]:
    tr = TableRow()
    n = TableCell(valuetype="float", value=number)
    n.addElement(P(text=str(number)))
    tr.addElement(n)
    tr.addElement(text(name))
    codes.addElement(tr)
doc.spreadsheet.addElement(codes)
doc.save(sys.argv[1])
)py")
                                   .arg(header.join(QStringLiteral(", ")), cells.join(QStringLiteral(", ")));
        // The path reaches the script as its first argument, so it needs no quoting inside the
        // Python text.
        return test::RunPython(script, path);
    }
    // A Python string literal of the text.
    static QString pythonText(const QString& text) {
        QString out = text;
        // Backslashes are doubled before the quotes are escaped. In the other order the backslash
        // put before each quote would be doubled too, and the quote would end the literal.
        // TEXT(7,"000") comes out with \" around the zeros.
        out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return QLatin1Char('"') + out + QLatin1Char('"');
    }

    // An .xls whose cells hold formulas is imported with the results the workbook stores, texts and
    // numbers, never an empty value (a discount of 5 is stored as the price's 95 percent).
    void xlsFormulaResultsAreImported() {
        fx->mapping(ImportMode::Customers, kFormulaMapping);
        test::XlsBuilder book;
        const int sheet = book.addSheet(QStringLiteral("Ügyfelek"));
        for (int c = 0; c < kFormulaHeader.size(); ++c)
            book.text(sheet, 0, c, kFormulaHeader[c]);
        // The cells stand in the order of kFormulaHeader: four texts, three numbers and a text.
        // The code is a text result, so its zeros have to survive.
        book.formulaText(sheet, 1, 0, QStringLiteral("Alma Kft."));
        book.formulaText(sheet, 1, 1, QStringLiteral("007"));
        book.formulaText(sheet, 1, 2, QStringLiteral("PÉCS"));
        book.formulaText(sheet, 1, 3, QStringLiteral("Fő utca"));
        book.formulaNumber(sheet, 1, 4, 5);
        book.formulaNumber(sheet, 1, 5, 30);
        book.formulaNumber(sheet, 1, 6, 20);
        book.formulaText(sheet, 1, 7, QStringLiteral("páratlan"));
        const QString path = QDir(fx->folder()).filePath(QStringLiteral("keplet.xls"));
        QVERIFY(book.save(path));
        ScriptedDialogs dialogs;
        QVERIFY(fx->run(ImportMode::Customers, path));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The percentage is read without the cast to text used elsewhere, so it appears as 95 and
        // not as 95.00.
        QCOMPARE(rows("SELECT nev, ugyfeltermekkod, varos, utca, arszazalek, fizetesesedekesseg, letszam, "
                      "megjegyzes FROM ugyfel1 JOIN ugyfel2 USING (kod) JOIN crm_ugyfel USING (kod)"),
                 QStringList{"Alma Kft. 007 PÉCS Fő utca 95 30 20 páratlan"});
        QVERIFY(fx->everything);
    }

    // A truth value in a text column is stored as the word a spreadsheet program shows for it, a
    // literal one and a formula's result alike, in each kind of workbook; a flag column takes it as
    // its truth.
    void truthValuesInATextColumnAreStoredAsShown_data() {
        QTest::addColumn<QString>("file");
        // The three workbooks are made here, before the test's rows run. A file that could not be
        // written is passed on as an empty path, which the test refuses first, so the failure
        // shows at its own row.
        const QDir folder(fx->folder());
        const QString xlsx = folder.filePath(QStringLiteral("igaz.xlsx"));
        QFile::remove(xlsx);
        // A literal truth value and a comparison stored without its result.
        const bool written = test::RunPython(QStringLiteral("import sys\n"
                                                            "import openpyxl\n"
                                                            "book = openpyxl.Workbook()\n"
                                                            "sheet = book.active\n"
                                                            "sheet.append(['Név', 'Kód', 'Megjegyzés', "
                                                            "'Város', 'Hírlevél'])\n"
                                                            "sheet.append(['Alma Kft.', 'A1', True, '=2>3', "
                                                            "True])\n"
                                                            "book.save(sys.argv[1])\n"),
                                             xlsx);
        // openpyxl writes the formula without a result, so in this case the program has to work
        // out 2>3 itself and arrive at the word for false.
        QTest::newRow("xlsx") << (written ? xlsx : QString());
        // A literal truth value and a formula's stored result.
        test::XlsBuilder book;
        const int sheet = book.addSheet(QStringLiteral("Ügyfelek"));
        const char* header[] = {"Név", "Kód", "Megjegyzés", "Város", "Hírlevél"};
        for (int c = 0; c < 5; ++c)
            book.text(sheet, 0, c, QString::fromUtf8(header[c]));
        book.text(sheet, 1, 0, QStringLiteral("Alma Kft."));
        book.text(sheet, 1, 1, QStringLiteral("A1"));
        // The columns follow the header above: a literal true for the note, a formula's false for
        // the town and a formula's true for the newsletter mark. These cells hold only the truth
        // value, so the words IGAZ and HAMIS have to come from the import.
        book.boolean(sheet, 1, 2, true);
        book.formulaBoolean(sheet, 1, 3, false);
        book.formulaBoolean(sheet, 1, 4, true);
        const QString xls = folder.filePath(QStringLiteral("igaz.xls"));
        QTest::newRow("xls") << (book.save(xls) ? xls : QString());
        const QString ods = folder.filePath(QStringLiteral("igaz.ods"));
        // Written as raw table rows, because this format holds both the truth value and the text
        // shown for it. The comparison sign in the formula is escaped as the XML needs.
        QByteArray rows = "<table:table-row>";
        for (const char* h : header)
            rows += QByteArray("<table:table-cell office:value-type=\"string\"><text:p>") + h +
                    "</text:p></table:table-cell>";
        rows += "</table:table-row><table:table-row><table:table-cell office:value-type=\"string\"><text:p>"
                "Alma Kft.</text:p></table:table-cell><table:table-cell office:value-type=\"string\"><text:p>"
                "A1</text:p></table:table-cell><table:table-cell office:value-type=\"boolean\" "
                "office:boolean-value=\"true\"><text:p>IGAZ</text:p></table:table-cell><table:table-cell "
                "table:formula=\"of:=2&gt;3\" office:value-type=\"boolean\" office:boolean-value=\"false\">"
                "<text:p>HAMIS</text:p></table:table-cell><table:table-cell office:value-type=\"boolean\" "
                "office:boolean-value=\"true\"><text:p>IGAZ</text:p></table:table-cell></table:table-row>";
        QTest::newRow("ods") << (test::WriteOds(ods, rows) ? ods : QString());
    }
    void truthValuesInATextColumnAreStoredAsShown() {
        QFETCH(QString, file);
        QVERIFY(!file.isEmpty());
        fx->mapping(ImportMode::Customers, "[AZONOSITO]\nUGYFELTERMEKKOD=Kód\n[MEZOK]\nUGYFEL1.NEV=Név\n"
                                           "UGYFEL1.UGYFELTERMEKKOD=Kód\nUGYFEL2.MEGJEGYZES=Megjegyzés\n"
                                           "UGYFEL1.VAROS=Város\nCRM_UGYFEL.HIRLEVEL=Hírlevél\n");
        ScriptedDialogs dialogs;
        QVERIFY(fx->run(ImportMode::Customers, file));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The same truth value is stored in two ways: the note takes the word IGAZ, and the
        // newsletter column takes 1.
        QCOMPARE(rows("SELECT nev, megjegyzes, varos, hirlevel FROM ugyfel1 JOIN ugyfel2 USING (kod) "
                      "JOIN crm_ugyfel USING (kod)"),
                 QStringList{"Alma Kft. IGAZ HAMIS 1"});
        QVERIFY(fx->everything);
    }

    // An error value in a mapped cell, a text column's included, refuses its row with the column and
    // the error named: a literal one (openpyxl writes "#NUM!" as the error) and one a formula gives.
    void errorValueInATextColumnRefusesItsRow_data() {
        QTest::addColumn<bool>("literal");
        QTest::newRow("literal error") << true;
        QTest::newRow("formula error") << false;
    }
    void errorValueInATextColumnRefusesItsRow() {
        QFETCH(bool, literal);
        fx->mapping(ImportMode::Customers, "[AZONOSITO]\nUGYFELTERMEKKOD=Kód\n[MEZOK]\nUGYFEL1.NEV=Név\n"
                                           "UGYFEL1.UGYFELTERMEKKOD=Kód\nUGYFEL2.MEGJEGYZES=Megjegyzés\n");
        ScriptedDialogs dialogs;
        const QString path = QDir(fx->folder()).filePath(QStringLiteral("hiba.xlsx"));
        QFile::remove(path);
        // The error text that the log line has to name. The two cases use different errors, so a
        // fixed text in the message could not satisfy both.
        const QString error = literal ? QStringLiteral("#NUM!") : QStringLiteral("#DIV/0!");
        if (literal) {
            QVERIFY(test::WriteWithOpenpyxl(
                path,
                {{"Név", "Kód", "Megjegyzés"}, {"Alma Kft.", "A1", "#NUM!"}, {"Körte Bt.", "K2", "jó"}}));
        } else {
            XlsxWorkbook book(path);
            book.writeText(0, 0, QStringLiteral("Név"));
            book.writeText(0, 1, QStringLiteral("Kód"));
            book.writeText(0, 2, QStringLiteral("Megjegyzés"));
            book.writeText(1, 0, QStringLiteral("Alma Kft."));
            book.writeText(1, 1, QStringLiteral("A1"));
            // The division gives #DIV/0!, and the cell lies in the note column, where any other
            // value would be accepted as text.
            book.writeFormula(1, 2, QStringLiteral("=1/0"), 0);
            book.writeText(2, 0, QStringLiteral("Körte Bt."));
            book.writeText(2, 1, QStringLiteral("K2"));
            book.writeText(2, 2, QStringLiteral("jó"));
            book.close();
        }
        QVERIFY(fx->run(ImportMode::Customers, path));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Only the row with the error is left out. The row below it is stored with its note.
        QCOMPARE(rows("SELECT nev, megjegyzes FROM ugyfel1 JOIN ugyfel2 USING (kod)"),
                 QStringList{"Körte Bt. jó"});
        // On a failure the whole log is printed, since the wanted line alone would not show what
        // was written instead.
        QVERIFY2(fx->lines.contains(QStringLiteral("\"Megjegyzés\" oszlop helytelen érték: %1 (a munkafüzet "
                                                   "cellájában hibaérték áll)")
                                        .arg(error)),
                 qPrintable(fx->lines.join('\n')));
        QVERIFY(fx->lines.contains(
            "Sikertelen ügyfélrögzítés. Hibás adat(ok) az importálandó állományban: sorszam: "
            "2, név: Alma Kft."));
        QVERIFY(!fx->everything);
    }

    // An error value in the second column of a combined source refuses its row as one in the first does.
    void errorValueInACombinedSourcesSecondColumnRefusesItsRow() {
        fx->mapping(ImportMode::Customers, "[AZONOSITO]\nUGYFELTERMEKKOD=Kód\n[MEZOK]\nUGYFEL1.NEV=Név\n"
                                           "UGYFEL1.UGYFELTERMEKKOD=Kód\nUGYFEL1.UTCA=Utca+Házszám\n");
        ScriptedDialogs dialogs;
        const QString path = QDir(fx->folder()).filePath(QStringLiteral("hazszam.xlsx"));
        QFile::remove(path);
        // The error is in the second half of the joined street. The first half is filled in both
        // rows, so a check of the first column alone would let the row through.
        QVERIFY(test::WriteWithOpenpyxl(path, {{"Név", "Kód", "Utca", "Házszám"},
                                               {"Alma Kft.", "A1", "Fő utca", "#N/A"},
                                               {"Körte Bt.", "K2", "Kert utca", "3."}}));
        QVERIFY(fx->run(ImportMode::Customers, path));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(rows("SELECT nev, utca FROM ugyfel1"), QStringList{"Körte Bt. Kert utca 3."});
        // The line names the single column that holds the error, Házszám, and not the joined
        // source.
        QVERIFY2(fx->lines.contains(QStringLiteral(
                     "\"Házszám\" oszlop helytelen érték: #N/A (a munkafüzet cellájában hibaérték áll)")),
                 qPrintable(fx->lines.join('\n')));
        QVERIFY(!fx->everything);
    }

    // An empty row ends the data: the rows below it are not read, and the log and the outcome say
    // where the reading stopped; an empty second row says it in its refusal.
    void anEmptyRowEndsTheDataAndIsNamed() {
        // The empty list is row 3 of the workbook: header, K1, empty row, K2. K2 must therefore
        // not reach the table.
        QVERIFY(runSheet({customerRow("Alma Kft.", "K1"), QStringList(), customerRow("Körte Bt.", "K2")}));
        QCOMPARE(rows("SELECT nev FROM ugyfel1"), QStringList{"Alma Kft."});
        const QString stopped =
            QStringLiteral("A(z) 3. sor üres, az alatta lévő sorokat a program nem olvasta be.");
        QVERIFY(fx->lines.contains(stopped));
        QCOMPARE(fx->closing, "A(z) importálás befejeződött, minden beolvasott tétel rögzítve. " + stopped);

        // The tables are not emptied in between, so K1 is edited here and not added. The row
        // without a name is refused, which changes the outcome sentence, and the notice about the
        // empty row 4 is added to that sentence as well.
        QVERIFY(runSheet({customerRow("Alma Kft.", "K1"), customerRow("", "K2"), QStringList(),
                          customerRow("Szilva Kft.", "K3")}));
        QCOMPARE(fx->closing,
                 "A(z) importálás befejeződött, nem minden tétel rögzítése volt egészében sikeres. "
                 "További információért lásd a naplóállományt! A(z) 4. sor üres, az alatta lévő "
                 "sorokat a program nem olvasta be.");

        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_SL_MASODIK_SOR_URES")
            .saying("A munkafüzet 2. sora üres, az alatta lévő sorokat a program nem olvasta be: nincs "
                    "importálható sor.");
        // Here the staging itself refuses: with row 2 empty there is nothing to import, so no run
        // follows and the customer from before stays alone.
        QVERIFY(!runSheet({QStringList(), customerRow("Körte Bt.", "K2")}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(rows("SELECT nev FROM ugyfel1"), QStringList{"Alma Kft."});

        // Empty rows at the sheet's end stop nothing.
        QVERIFY(runSheet({customerRow("Alma Kft.", "K1"), QStringList(), QStringList()}));
        QCOMPARE(fx->closing, QStringLiteral("A(z) importálás befejeződött, minden tétel rögzítve."));
    }

    // Workbooks made to break the reader (a part unpacking to gigabytes, two cells a million rows
    // apart, rows reaching far, a damaged cell, a formula the reader cannot calculate) are refused with a
    // sentence that says why, and nothing is stored.
    void hostileWorkbooksAreRefusedWithASentence_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sentence");
        // The files are built here, before the test bounds its memory, so writing a large one does
        // not count against that bound.
        const QDir folder(fx->folder());

        const QString huge = folder.filePath(QStringLiteral("ossz.xlsx"));
        // The size lies far above the 256 MB that the sentence allows for one part, so the refusal
        // cannot depend on a small difference in counting.
        test::WriteLongSharedString(huge, 1'600'000'000);
        QTest::newRow("1.6 GB shared text")
            << huge << "MSG_SL_KICSOMAGOLVA_TUL_NAGY"
            << QStringLiteral(
                   "A(z) %1 munkafüzet kicsomagolva túl nagy: egy része legfeljebb 256 MB, az egésze "
                   "legfeljebb 512 MB lehet.")
                   .arg(QDir::toNativeSeparators(huge));

        const QString odsBomb = folder.filePath(QStringLiteral("ossz.ods"));
        // The same size in the other format, which is unpacked on its own path and has to keep the
        // same limit.
        test::WriteLongOdsText(odsBomb, 1'600'000'000);
        QTest::newRow("1.6 GB text of an .ods")
            << odsBomb << "MSG_SL_KICSOMAGOLVA_TUL_NAGY"
            << QStringLiteral(
                   "A(z) %1 munkafüzet kicsomagolva túl nagy: egy része legfeljebb 256 MB, az egésze "
                   "legfeljebb 512 MB lehet.")
                   .arg(QDir::toNativeSeparators(odsBomb));

        const QString repeated = folder.filePath(QStringLiteral("ismetelt.ods"));
        // One header row and one row repeated 1,048,575 times make 1,048,576 rows, more than the
        // 1,000,000 allowed. The file itself stays tiny, so only the repeat count can give it
        // away.
        test::WriteOds(repeated, "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Név"
                                 "</text:p></table:table-cell></table:table-row><table:table-row "
                                 "table:number-rows-repeated=\"1048575\"><table:table-cell "
                                 "office:value-type=\"string\"><text:p>Alma</text:p></table:table-cell>"
                                 "</table:table-row>");
        QTest::newRow("an .ods row repeated past the last row")
            << repeated << "MSG_SL_TUL_NAGY"
            << QStringLiteral(
                   "A(z) %1 munkafüzet túl nagy: legfeljebb 1 000 000 sor és 1 600 oszlop importálható.")
                   .arg(QDir::toNativeSeparators(repeated));

        const QString apart = folder.filePath(QStringLiteral("tavoli.xlsx"));
        {
            XlsxWorkbook book(apart);
            book.writeText(0, 0, QStringLiteral("Név"));
            // Row 1,000,000 and column 1,574 both lie just inside the limits of 1,000,000 rows and
            // 1,600 columns. The sheet is therefore not refused for its size but because its
            // second row is empty.
            book.writeText(999'999, 1573, QStringLiteral("messze")); // BHN1000000
            book.close();
        }
        QTest::newRow("A1 and BHN1000000")
            << apart << "MSG_SL_MASODIK_SOR_URES"
            << QStringLiteral("A munkafüzet 2. sora üres, az alatta lévő sorokat a program nem olvasta be: "
                              "nincs importálható sor.");

        // 20,400 rows each reaching BHN take 32,109,600 cells: refused before the rows are made.
        const QString wide = folder.filePath(QStringLiteral("szeles.xlsx"));
        {
            XlsxWorkbook book(wide);
            book.writeText(0, 0, QStringLiteral("Név"));
            // The 20,400 rows and 1,574 columns each stay within their own limits, and only their
            // product passes the 32,000,000 cells. At this width 20,330 rows would take 31,999,420
            // cells and still fit.
            for (int r = 1; r <= 20'400; ++r)
                book.writeText(r, 1573, QStringLiteral("x"));
            book.close();
        }
        QTest::newRow("a far cell in every row")
            << wide << "MSG_SL_TUL_SOK_CELLA"
            << QStringLiteral(
                   "A(z) %1 munkafüzet túl sok cellát foglal: a sorok, mindegyik az A oszloptól az utolsó "
                   "kitöltött cellájáig, együtt legfeljebb 32 000 000 cellát foglalhatnak el.")
                   .arg(QDir::toNativeSeparators(wide));

        const QString damaged = folder.filePath(QStringLiteral("vezerlo.xlsx"));
        // QFile::copy does not overwrite, so a file left from before would make the copy fail.
        QFile::remove(damaged);
        QFile::copy(QStringLiteral(CV_READER_FIXTURES "/inlinestrings.xlsx"), damaged);
        QByteArray part = test::ReadPart(damaged, QStringLiteral("xl/worksheets/sheet1.xml"));
        // XML 1.0 does not allow this character, so the sheet is no longer well formed at that
        // cell, and the sentence has to name the cell, A4.
        part.replace("Béta Bt.", "Béta\x02"
                                 " Bt.");
        test::ReplaceParts(damaged, {{QStringLiteral("xl/worksheets/sheet1.xml"), part}});
        QTest::newRow("control character")
            << damaged << "MSG_SL_SERULT_CELLA"
            << QStringLiteral(
                   "A(z) %1 munkafüzet sérült: a(z) \"Ügyfelek\" lap A4 cellája nem olvasható. Kérem, "
                   "javítsa ki a cellát, vagy mentse el újra a munkafüzetet!")
                   .arg(QDir::toNativeSeparators(damaged));

        // A byte that is no UTF-8 in a shared text and in a text written into its cell.
        for (const bool inCell : {false, true}) {
            // The two cases damage different parts of the workbook, the shared texts and the sheet
            // itself. Both must be traced back to the cell that shows the text, C1 for the first
            // and C2 for the second.
            const QString utf8 =
                folder.filePath(inCell ? QStringLiteral("utf8-cella.xlsx") : QStringLiteral("utf8.xlsx"));
            QFile::remove(utf8);
            QFile::copy(QStringLiteral(CV_READER_FIXTURES "/inlinestrings.xlsx"), utf8);
            if (inCell) {
                QByteArray cellPart = test::ReadPart(utf8, QStringLiteral("xl/worksheets/sheet1.xml"));
                // C3 opens a two-byte sequence that 28 does not continue, and FF does not occur in
                // UTF-8 at all. A reader that silently replaced such bytes would store a changed
                // name.
                cellPart.replace("szóközzel", "Rossz\xC3\x28\xFFnév");
                test::ReplaceParts(utf8, {{QStringLiteral("xl/worksheets/sheet1.xml"), cellPart}});
            } else {
                QByteArray strings = test::ReadPart(utf8, QStringLiteral("xl/sharedStrings.xml"));
                strings.replace("Megosztott", "Rossz\xC3\x28\xFFnév");
                test::ReplaceParts(utf8, {{QStringLiteral("xl/sharedStrings.xml"), strings}});
            }
            QTest::newRow(inCell ? "invalid UTF-8 in a cell's own text" : "invalid UTF-8 in a shared text")
                << utf8 << "MSG_SL_SERULT_CELLA"
                << QStringLiteral(
                       "A(z) %1 munkafüzet sérült: a(z) \"Ügyfelek\" lap %2 cellája nem olvasható. "
                       "Kérem, javítsa ki a cellát, vagy mentse el újra a munkafüzetet!")
                       .arg(QDir::toNativeSeparators(utf8),
                            inCell ? QStringLiteral("C2") : QStringLiteral("C1"));
        }

        const QString formula = folder.filePath(QStringLiteral("keplet.xlsx"));
        {
            XlsxWorkbook book(formula, QStringLiteral("Ügyfelek"));
            book.writeText(0, 0, QStringLiteral("Név"));
            book.writeText(1, 0, QStringLiteral("Alma Kft."));
            // Row 2 and column 1 counted from 0 are B3 in the sentence. The column has no header
            // and the mapping does not name it, yet the formula still refuses the whole workbook.
            book.writeFormula(2, 1, QStringLiteral("=HYPERLINK(\"https://example.com\")"), 0);
            book.close();
        }
        // A formula stored without a result whose function the calculation would get wrong: the
        // sentence names it, not an error value the workbook does not hold.
        const QString uncalculated = folder.filePath(QStringLiteral("iferror.xlsx"));
        QFile::remove(uncalculated);
        // openpyxl stores the formula without a result, so unlike the IFERROR cell in kFormulas
        // this one has nothing to fall back on.
        QVERIFY(test::WriteWithOpenpyxl(
            uncalculated, {{"Név", "Kód", "Megjegyzés"}, {"Alma Kft.", "A1", "=IFERROR(1/0,5)"}}));
        QTest::newRow("IFERROR without its result")
            << uncalculated << "MSG_SL_KEPLET"
            << QStringLiteral(
                   "A(z) %1 munkafüzet \"Ügyfelek\" lapjának C2 cellájában olyan képlet áll (IFERROR), "
                   "amelyet a program nem tud kiszámítani. Kérem, írja a cellába a képlet értékét, majd "
                   "indítsa újra az importálást!")
                   .arg(QDir::toNativeSeparators(uncalculated));
        QTest::newRow("HYPERLINK")
            << formula << "MSG_SL_KEPLET"
            << QStringLiteral(
                   "A(z) %1 munkafüzet \"Ügyfelek\" lapjának B3 cellájában olyan képlet áll (HYPERLINK), "
                   "amelyet a program nem tud kiszámítani. Kérem, írja a cellába a képlet értékét, majd "
                   "indítsa újra az importálást!")
                   .arg(QDir::toNativeSeparators(formula));
    }
    void hostileWorkbooksAreRefusedWithASentence() {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(QString, sentence);
        // Only the name is mapped, which each of these sheets has in its header or fails before
        // that matters. No file can thus be refused for a missing column, and the sentence
        // expected is the one about the file.
        fx->mapping(ImportMode::Customers, "[AZONOSITO]\nUGYFELTERMEKKOD=\n[MEZOK]\nUGYFEL1.NEV=Név\n");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, key.toLatin1().constData()).saying(sentence);
        // Within 1 GB of address space more than the test has: a reader that inflated the bomb would
        // run out of memory and say so instead.
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_AS, &before) == 0);
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again afterwards.
        rlimit bound = before;
        // Measured at the moment of the run, since the process grows from row to row. With 2 GB in
        // use the bound is 3 GB, too little to take 1.6 GB of text into memory.
        bound.rlim_cur = rlim_t(addressSpace() + (1LL << 30));
        QVERIFY(setrlimit(RLIMIT_AS, &bound) == 0);
        const bool read = fx->run(ImportMode::Customers, file);
        // The old limit is put back before the result is checked. A failing check returns at once,
        // and the tests that follow would otherwise run under the bound.
        QVERIFY(setrlimit(RLIMIT_AS, &before) == 0);
        QVERIFY(!read);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The log must hold the same sentence as the dialog, word for word.
        QVERIFY(fx->lines.contains(sentence));
        QCOMPARE(count("ugyfel1"), 0);
    }
};

CV_TEST_MAIN(TestSheetloadCustomers)
#include "test_sheetloadcustomers.moc"
