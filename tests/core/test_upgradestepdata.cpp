// SPDX-License-Identifier: LicenseRef-Corvantis
// What the upgrade steps do with the rows of a company: the tables that an older form rebuilt keep
// their rows, a rerun renumbers nothing, and the data migrations give the described results.
#include "UpgradeFixture.h"

#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/UpgradeToolkit.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QScopeGuard>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::TestEnv;
using cv::test::UpgradeFixture;

// Rebuilds older states of a company's data and checks what the numbered upgrade steps make of
// them. Each test starts from a fresh company schema that the fixture holds, bends it back by
// dropping columns, tables or rows, enters a few telling rows, runs chosen steps through the
// fixture and compares the rows read back as text. The fixture pointer is the state the tests
// share: it is set before each test or data row and cleared after it, when the schema is dropped
// too. Some tests also change rows on the system's connection, which lie outside that schema.
// Steps are often run twice, since a company may meet the same step again and must not be
// converted a second time.
class TestUpgradeStepData : public QObject {
    Q_OBJECT
    std::unique_ptr<UpgradeFixture> fx;

    // Returns the company connection of the current fixture, so it may be called just between init
    // and cleanup; outside them fx is null. The reference must not be kept beyond the test,
    // because the fixture is built anew for the next one.
    DbConnection& db() { return fx->dm().ADOConnection1; }
    // Runs the query on the company connection; values of the system's catalogue have to be read
    // through RendszerConnection instead.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // Ledger rows: number, movement code, source and target code.
    void insertLedgerRows(const QList<std::tuple<int, QString, int, int>>& rows) {
        // The helper leaves forrasnev and celnev out of the row, so a name found there later was
        // written by the code under test. The meaning of forras and cel depends on the movement
        // code: 5 can be a partner in one row and a warehouse in another.
        for (const auto& [sorszam, code, from, to] : rows)
            fx->InsertRow(QStringLiteral("konyv"), {{QStringLiteral("sorszam"), sorszam},
                                                    {QStringLiteral("mozgaskod"), code},
                                                    {QStringLiteral("forras"), from},
                                                    {QStringLiteral("cel"), to},
                                                    {QStringLiteral("afakod"), QStringLiteral("1")}});
    }

private slots:
    // Qt Test calls this before each test function and before each row of a data-driven one, so no
    // case sees the rows or dropped columns of the case before it.
    void init() { fx = std::make_unique<UpgradeFixture>(QStringLiteral("cv_szamla_adatok_2026"), true); }
    void cleanup() {
        // The order matters: the fixture is destroyed before the schema it works in is dropped. A
        // session that still held locks on the tables would make DROP SCHEMA wait.
        fx.reset();
        // The schema name is written out here and in init, and the two must stay the same;
        // otherwise the drop fails or the next init meets a schema that is still there. CASCADE is
        // needed because the schema is full of tables.
        TestEnv::Instance().Admin().exec(QStringLiteral("DROP SCHEMA cv_szamla_adatok_2026 CASCADE"));
    }

    // Five tables are put into an older shape together and one run of five steps has to convert
    // them all. Each table holds a recognisable value, so one that was recreated empty or refilled
    // with standard rows fails the comparison.
    void rebuiltTablesKeepTheirRows() {
        // Incoming invoices of the form before TIPUS, with a column of the user's own.
        fx->InsertRow(QStringLiteral("bejovo"), {{QStringLiteral("kod"), 1},
                                                 {QStringLiteral("szamlaszam"), QStringLiteral("B-1")},
                                                 {QStringLiteral("netto"), 100.0}});
        // Dropping tipus gives the table its older form, and sajat is a column the program knows
        // nothing of. A rebuild that copied just a fixed list of columns would lose it, which the
        // value entered next makes visible.
        db().exec(
            QStringLiteral("ALTER TABLE bejovo DROP COLUMN tipus; ALTER TABLE bejovo ADD sajat varchar(10)"));
        db().exec(QStringLiteral("UPDATE bejovo SET sajat = 'megmarad'"));
        // Fewer than nine VAT rates, one of them the user's own and one changed.
        db().exec(QStringLiteral("DELETE FROM afakulcs"));
        // The code X1 and the hidden flag 1 mark a rate that can't be mistaken for a standard one.
        // The sort numbers 4 and 5 are not compared afterwards, so the steps are free to order the
        // rates anew.
        fx->InsertRow(QStringLiteral("afakulcs"), {{QStringLiteral("kod"), QStringLiteral("X1")},
                                                   {QStringLiteral("kulcs"), 9.5},
                                                   {QStringLiteral("megnevezes"), QStringLiteral("Saját")},
                                                   {QStringLiteral("sorszam"), 4},
                                                   {QStringLiteral("rejtett"), 1}});
        // The rate 7 carries a name of its own, Hét, so the later comparison shows whether a row
        // already present is left as it is or overwritten by standard values for the same code.
        fx->InsertRow(QStringLiteral("afakulcs"), {{QStringLiteral("kod"), QStringLiteral("7")},
                                                   {QStringLiteral("kulcs"), 7},
                                                   {QStringLiteral("megnevezes"), QStringLiteral("Hét")},
                                                   {QStringLiteral("sorszam"), 5},
                                                   {QStringLiteral("rejtett"), 0}});
        // Currencies without one of their columns.
        db().exec(QStringLiteral("DELETE FROM valuta"));
        // Neither row names its valutakod; the table gives it. The later check sorts by that
        // number and so also tells whether the currencies kept the order in which they were
        // entered here.
        for (const QString& name : {QStringLiteral("Ft"), QStringLiteral("EUR")})
            fx->InsertRow(QStringLiteral("valuta"),
                          {{QStringLiteral("valutanem"), name}, {QStringLiteral("arfolyam"), 1.0}});
        db().exec(QStringLiteral("ALTER TABLE valuta DROP COLUMN kvbrutto"));
        // Departments kept while the work numbers are missing.
        fx->InsertRow(QStringLiteral("reszleg"),
                      {{QStringLiteral("reszkod"), 3}, {QStringLiteral("resznev"), QStringLiteral("Bolt")}});
        db().exec(QStringLiteral("DROP TABLE munkaszam"));
        // Item texts of 60 characters with an order reference.
        fx->InsertRow(QStringLiteral("konyv2"), {{QStringLiteral("sorszam"), 1},
                                                 {QStringLiteral("arumegnevezes"), QStringLiteral("Csavar")},
                                                 {QStringLiteral("orderitemid"), 5}});
        db().exec(QStringLiteral("ALTER TABLE konyv2 ALTER COLUMN arumegnevezes TYPE varchar(60)"));

        // All the older shapes are in place before the steps start, and the run is a single call,
        // so the conversions also have to get along with each other in one pass.
        fx->RunSteps({2, 3, 4, 9, 30});

        // The fixture gives one string for each row, the columns joined by " | ", a null as NULL
        // and a whole double without decimals, as 100 here. The tipus column is back, with no
        // value for the old row, and the user's own column has survived with its text.
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT kod, szamlaszam, netto, sajat, tipus FROM bejovo")),
                 QStringList{QStringLiteral("1 | B-1 | 100 | megmarad | NULL")});
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT kod, kulcs, megnevezes, rejtett FROM afakulcs WHERE kod "
                                             "IN ('X1', '7') ORDER BY kod")),
                 (QStringList{QStringLiteral("7 | 7 | Hét | 0"), QStringLiteral("X1 | 9.5 | Saját | 1")}));
        // Ten is the two rates entered above plus eight that the steps added. A rate added twice,
        // or one of the two removed, would change the count even where the named rows look right.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM afakulcs")).toInt(), 10);
        // The column that was dropped comes back with 0 in the old rows rather than null, and Ft
        // still stands before EUR.
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT valutanem, kvbrutto FROM valuta ORDER BY valutakod")),
                 (QStringList{QStringLiteral("Ft | 0"), QStringLiteral("EUR | 0")}));
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT reszkod, resznev FROM reszleg")),
                 QStringList{QStringLiteral("3 | Bolt")});
        // One list: the series' 196 steps without a gap, then the program's own in rising order (a
        // number may stay free: the program's numbers are handed out in ranges).
        const auto& steps = fx->upgrade().Company.Steps;
        // This check has to come before the loops: the first one reads the indexes 0 to 195, and
        // QVERIFY leaves the test when it fails, so a shorter list is never read beyond its end.
        // It also demands at least one step after number 196.
        QVERIFY(steps.size() > 196);
        // The position fixes the number: index 0 holds step 1 and index 195 holds step 196. A
        // missing or doubled step shifts what follows and fails at the first wrong index.
        for (qsizetype i = 0; i < 196; ++i)
            QCOMPARE(steps[i].number, int(i) + 1);
        // Starting at 196 compares the first of the program's own steps with step 196 itself. The
        // comparison is strict: 196, 200, 201 would pass, while 200, 200 or 201, 200 would fail.
        for (qsizetype i = 196; i < steps.size(); ++i)
            QVERIFY(steps[i].number > steps[i - 1].number);
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT sorszam, arumegnevezes, orderitemid FROM konyv2")),
                 QStringList{QStringLiteral("1 | Csavar | 5")});
        // The column was narrowed to 60 before the run, so 70 proves that a step widened it, while
        // the comparison just above proves that the row went through the change with its text and
        // its order reference.
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT character_maximum_length FROM information_schema.columns WHERE "
                            "table_schema = current_schema() AND table_name = 'konyv2' AND column_name = "
                            "'arumegnevezes'"))
                     .toInt(),
                 70);
    }

    // Here the pass is called directly and not through a numbered step, so the name columns exist
    // from the start. The movement code decides for each side whether its number is looked up
    // among the warehouses, among the partners, or not at all.
    void ledgerNamesAreFilled() {
        // A company starts with warehouses of its own under the codes 1 and 2; they have to go
        // first, because the inserts below use the same codes and kod is the table's primary key.
        db().exec(QStringLiteral("DELETE FROM raktar"));
        fx->InsertRow(
            QStringLiteral("raktar"),
            {{QStringLiteral("kod"), 1}, {QStringLiteral("megnevezes"), QStringLiteral("Fő raktár")}});
        fx->InsertRow(QStringLiteral("raktar"),
                      {{QStringLiteral("kod"), 2}, {QStringLiteral("megnevezes"), QStringLiteral("Külső")}});
        fx->InsertRow(QStringLiteral("ugyfel1"),
                      {{QStringLiteral("kod"), 5}, {QStringLiteral("nev"), QStringLiteral("Vevő Kft")}});
        // A names two warehouses, S a warehouse and then a partner, Q a partner and then a
        // warehouse, and B just the target. In row 3 the code 5 becomes Vevő Kft and 2 becomes
        // Külső; row 5 shows the same two the other way round. X gets no name, although warehouse
        // 1 exists.
        const QList<std::tuple<int, QString, int, int>> rows = {
            {1, QStringLiteral("A"), 1, 2}, {2, QStringLiteral("S"), 1, 0}, {3, QStringLiteral("Q"), 5, 2},
            {4, QStringLiteral("B"), 0, 1}, {5, QStringLiteral("S"), 2, 5}, {6, QStringLiteral("X"), 1, 1}};
        insertLedgerRows(rows);
        fx->upgrade().Memok.FillStockLedgerNames(false);
        // Row 2 is an S to partner 0, who is not in the list: its source is still named and its
        // target stays null, so one side that can't be resolved doesn't cost the other its name.
        QCOMPARE(
            fx->RowsText(QStringLiteral("SELECT sorszam, forrasnev, celnev FROM konyv ORDER BY sorszam")),
            (QStringList{QStringLiteral("1 | Fő raktár | Külső"), QStringLiteral("2 | Fő raktár | NULL"),
                         QStringLiteral("3 | Vevő Kft | Külső"), QStringLiteral("4 | NULL | Fő raktár"),
                         QStringLiteral("5 | Külső | Vevő Kft"), QStringLiteral("6 | NULL | NULL")}));
        // The pass has to end whatever transaction it opened. One left open would swallow the
        // later statements on this connection and lose them if it were never committed.
        QVERIFY(!db().inTransaction());
    }

    // Step 5 names the rows of a ledger without the name columns by movement code: the same names
    // (none for a missing warehouse or partner) whether the codes are the warehouses' and the
    // partners' primary keys (read by joins) or not (read by a subquery for each row).
    void stepFiveNamesTheLedgerRows_data() {
        QTest::addColumn<bool>("keyed");
        QTest::newRow("codes are keys") << true;
        QTest::newRow("codes without a key") << false;
    }
    void stepFiveNamesTheLedgerRows() {
        QFETCH(bool, keyed);
        // CASCADE takes along whatever depends on the name columns, because PostgreSQL refuses to
        // drop a column that something else uses. With the columns gone, names found after the
        // step can't be left over from before.
        db().exec(QStringLiteral("DELETE FROM raktar; ALTER TABLE konyv DROP COLUMN forrasnev CASCADE, "
                                 "DROP COLUMN celnev CASCADE"));
        // Just the warehouses lose their key while the partners' table is left as it is, so the
        // second case covers a pair of tables of which one has a key and the other has not.
        if (!keyed)
            db().exec(QStringLiteral("ALTER TABLE raktar DROP CONSTRAINT pk_raktar"));
        // Warehouse 2 exists but has no name. That differs from a warehouse that is missing, and
        // both have to end as null without dropping the ledger row from the result, as an inner
        // join would do.
        db().exec(QStringLiteral("INSERT INTO raktar (kod, megnevezes) VALUES (1, 'Fő raktár'), (2, NULL); "
                                 "INSERT INTO ugyfel1 (kod, nev) VALUES (5, 'Vevő Kft')"));
        // Row 1 points at the nameless warehouse 2, row 2 at partner 900 and row 3 at warehouse
        // 700, neither of which exists. Rows 5 and 6 repeat the nameless source and the movement
        // code without names. The expected list is one for both data rows, so the two ways of
        // reading must agree.
        const QList<std::tuple<int, QString, int, int>> rows = {
            {1, QStringLiteral("A"), 1, 2},   {2, QStringLiteral("S"), 1, 900},
            {3, QStringLiteral("Q"), 5, 700}, {4, QStringLiteral("B"), 0, 1},
            {5, QStringLiteral("S"), 2, 5},   {6, QStringLiteral("X"), 1, 1}};
        insertLedgerRows(rows);
        fx->RunSteps({5});
        QCOMPARE(
            fx->RowsText(QStringLiteral("SELECT sorszam, forrasnev, celnev FROM konyv ORDER BY sorszam")),
            (QStringList{QStringLiteral("1 | Fő raktár | NULL"), QStringLiteral("2 | Fő raktár | NULL"),
                         QStringLiteral("3 | Vevő Kft | NULL"), QStringLiteral("4 | NULL | Fő raktár"),
                         QStringLiteral("5 | NULL | Vevő Kft"), QStringLiteral("6 | NULL | NULL")}));
    }

    // With the codes as keys, step 5 gives a row that would lack a name the names of the driver's
    // pass (both anew, a partner only for a code other than 0) and every other row its movement
    // code's names, for each code the driver's pass knows: a warehouse or a partner missing, a
    // warehouse without a name, a partner of code 0.
    void stepFiveNamesEveryMovementCodeAsTheDriversPassWould() {
        db().exec(QStringLiteral("DELETE FROM raktar; ALTER TABLE konyv DROP COLUMN forrasnev CASCADE, "
                                 "DROP COLUMN celnev CASCADE"));
        // Partner 0 is a real row here, called Pénztár. Without it, a lookup that skips code 0 and
        // one that doesn't would both end in null, and the rows below couldn't tell them apart.
        db().exec(QStringLiteral("INSERT INTO raktar (kod, megnevezes) VALUES (1, 'Fő raktár'), (2, NULL); "
                                 "INSERT INTO ugyfel1 (kod, nev) VALUES (5, 'Vevő Kft'), (0, 'Pénztár')"));
        // Warehouse 3 and partner 9 don't exist and warehouse 2 has no name, so the rows mix sides
        // that resolve with sides that don't. Several codes come in pairs, such as rows 2 and 3 or
        // 10 and 11, which differ just in whether their warehouse can be found.
        const QList<std::tuple<int, QString, int, int>> rows = {
            {1, QStringLiteral("Q"), 5, 1},  {2, QStringLiteral("Q"), 0, 1},  {3, QStringLiteral("Q"), 0, 3},
            {4, QStringLiteral("B"), 5, 3},  {5, QStringLiteral("D"), 0, 1},  {6, QStringLiteral("D"), 5, 2},
            {7, QStringLiteral("A"), 1, 2},  {8, QStringLiteral("A"), 3, 1},  {9, QStringLiteral("S"), 1, 5},
            {10, QStringLiteral("S"), 3, 0}, {11, QStringLiteral("S"), 1, 0}, {12, QStringLiteral("K"), 3, 5},
            {13, QStringLiteral("Z"), 2, 9}, {14, QStringLiteral("Y"), 1, 0}, {15, QStringLiteral("E"), 2, 5},
            {16, QStringLiteral("I"), 1, 5}, {17, QStringLiteral("M"), 9, 0}, {18, QStringLiteral("X"), 1, 5},
            {19, QStringLiteral("V"), 1, 9}, {20, QStringLiteral("R"), 2, 5}};
        insertLedgerRows(rows);
        fx->RunSteps({5});
        // Rows 2 and 3 show the rule. Q from 0 to 1 finds both names, so it keeps Pénztár. Q from
        // 0 to 3 lacks its warehouse, so both sides are taken anew and partner 0 is passed over,
        // which leaves two nulls. In row 4 the same renewal gives a B its partner Vevő Kft,
        // although its warehouse 3 is missing.
        QCOMPARE(
            fx->RowsText(QStringLiteral("SELECT sorszam, forrasnev, celnev FROM konyv ORDER BY sorszam")),
            (QStringList{
                QStringLiteral("1 | Vevő Kft | Fő raktár"), QStringLiteral("2 | Pénztár | Fő raktár"),
                QStringLiteral("3 | NULL | NULL"),          QStringLiteral("4 | Vevő Kft | NULL"),
                QStringLiteral("5 | NULL | Fő raktár"),     QStringLiteral("6 | Vevő Kft | NULL"),
                QStringLiteral("7 | Fő raktár | NULL"),     QStringLiteral("8 | NULL | Fő raktár"),
                QStringLiteral("9 | Fő raktár | Vevő Kft"), QStringLiteral("10 | NULL | NULL"),
                QStringLiteral("11 | Fő raktár | Pénztár"), QStringLiteral("12 | NULL | Vevő Kft"),
                QStringLiteral("13 | NULL | NULL"),         QStringLiteral("14 | Fő raktár | NULL"),
                QStringLiteral("15 | NULL | Vevő Kft"),     QStringLiteral("16 | Fő raktár | Vevő Kft"),
                QStringLiteral("17 | NULL | NULL"),         QStringLiteral("18 | NULL | NULL"),
                QStringLiteral("19 | Fő raktár | NULL"),    QStringLiteral("20 | NULL | Vevő Kft")}));
    }

    void serialNumbersInStockComeFromTheLedger() {
        // With the table gone, step 33 has to create it and fill it from the ledger, so what is
        // read afterwards can't come from rows that were there before.
        db().exec(QStringLiteral("DROP TABLE gyariszam"));
        // (row, code, from, to, serial): receipts into 1, an issue, a transfer to 2, an issue from a
        // warehouse the serial never entered, and one serial received twice.
        const QList<std::tuple<int, QString, int, int, QString>> rows = {
            {1, QStringLiteral("B"), 0, 1, QStringLiteral("S1")},
            {2, QStringLiteral("B"), 0, 1, QStringLiteral("S2")},
            {3, QStringLiteral("K"), 1, 0, QStringLiteral("S1")},
            {4, QStringLiteral("A"), 1, 2, QStringLiteral("S2")},
            {5, QStringLiteral("S"), 2, 9, QStringLiteral("S9")},
            {6, QStringLiteral("Q"), 3, 1, QStringLiteral("S3")},
            {7, QStringLiteral("Q"), 3, 1, QStringLiteral("S3")},
            {8, QStringLiteral("B"), 0, 1, QString()}};
        // The movement goes into konyv and the serial number into konyv2 under the same sorszam,
        // and the step has to bring the two together by it. All rows are for product 7, so the
        // serial number and the warehouse alone tell the stock rows apart.
        for (const auto& [sorszam, code, from, to, serial] : rows) {
            fx->InsertRow(QStringLiteral("konyv"), {{QStringLiteral("sorszam"), sorszam},
                                                    {QStringLiteral("mozgaskod"), code},
                                                    {QStringLiteral("forras"), from},
                                                    {QStringLiteral("cel"), to},
                                                    {QStringLiteral("arukod"), 7},
                                                    {QStringLiteral("afakod"), QStringLiteral("1")}});
            fx->InsertRow(QStringLiteral("konyv2"),
                          {{QStringLiteral("sorszam"), sorszam},
                           {QStringLiteral("gyariszam"), serial},
                           {QStringLiteral("arumegnevezes"), QStringLiteral("Gép")}});
        }
        fx->RunSteps({33});
        // S1 came into 1 and left it, so it is gone. S2 came into 1 and moved to 2, which leaves 1
        // piece in 2. S3 came into 1 twice and makes one row of 2. S9 was issued without ever
        // coming in and must not appear as negative stock, and row 8 has no serial number to list.
        QCOMPARE(fx->RowsText(QStringLiteral(
                     "SELECT arukod, raktarkod, gyariszam, mennyiseg FROM gyariszam ORDER BY gyariszam")),
                 (QStringList{QStringLiteral("7 | 2 | S2 | 1"), QStringLiteral("7 | 1 | S3 | 2")}));
        // A second run meets a filled table, together with step 44 this time. Two rows still mean
        // that the serial numbers were not entered again beside the old ones.
        fx->RunSteps({33, 44});
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM gyariszam")).toInt(), 2);
    }

    // A customer the CRM takes over from the customer list gets the newsletter flag 0, unless the
    // column gives a new row a value of its own; a flag already set stays, a missing one becomes 0.
    void customersTakenIntoTheCrmGetTheirNewsletterFlag_data() {
        QTest::addColumn<QString>("columnDefault"); // empty for none
        QTest::addColumn<QStringList>("customers"); // code | flag, in code order
        // The customers 1 and 2 are in the CRM already and 3 and 4 are taken over by the step.
        // Without a default 1 goes from null to 0, 2 keeps its 1, and the two new ones get 0.
        QTest::newRow("no default") << QString()
                                    << QStringList{QStringLiteral("1 | 0"), QStringLiteral("2 | 1"),
                                                   QStringLiteral("3 | 0"), QStringLiteral("4 | 0")};
        // The default counts for the new customers alone: 3 and 4 get 1 from the column. Customer
        // 1 was there before with no flag and still becomes 0, so the default must not be used to
        // fill old rows.
        QTest::newRow("default 1") << QStringLiteral("1")
                                   << QStringList{QStringLiteral("1 | 0"), QStringLiteral("2 | 1"),
                                                  QStringLiteral("3 | 1"), QStringLiteral("4 | 1")};
    }
    void customersTakenIntoTheCrmGetTheirNewsletterFlag() {
        QFETCH(QString, columnDefault);
        QFETCH(QStringList, customers);
        // The CRM's customer table in its first form, with two customers in it already.
        db().exec(QStringLiteral("DROP TABLE IF EXISTS crm_ugyfel CASCADE"));
        // The placeholder %1 behind hirlevel takes either nothing or the text " DEFAULT 1"; the
        // leading blank is needed to keep it apart from the type. Building the table by hand fixes
        // its form, whatever the fixture's schema holds.
        db().exec(
            QStringLiteral("CREATE TABLE crm_ugyfel (kod integer NOT NULL, forras integer, letszam integer, "
                           "eves_bevetel double precision, alapitas_eve integer, elegedettseg integer, "
                           "statusz integer, utolsomodositas timestamp(0), tevekenysegikor integer, "
                           "cegforma integer, hirlevel smallint%1, alap_kapcsolattarto integer, "
                           "CONSTRAINT pk_crm_ugyfel PRIMARY KEY (kod))")
                .arg(columnDefault.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + columnDefault));
        // The null is written out on purpose. An explicit null overrides a column default, so
        // customer 1 has no flag in either data row; leaving the column out would give it 1 in the
        // second.
        db().exec(QStringLiteral("INSERT INTO crm_ugyfel (kod, hirlevel) VALUES (1, NULL), (2, 1)"));
        // The list holds all four customers, including the two the CRM has already. The step has
        // to skip those, since the primary key would refuse a second row for them.
        for (int kod = 1; kod <= 4; ++kod)
            fx->InsertRow(
                QStringLiteral("ugyfel1"),
                {{QStringLiteral("kod"), kod}, {QStringLiteral("nev"), QStringLiteral("Vevő %1").arg(kod)}});
        fx->RunSteps({84});
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT kod, hirlevel FROM crm_ugyfel ORDER BY kod")),
                 customers);
    }

    // A column a step adds holds its value in every row the company has, as a fill of the rows would
    // give it; a row added afterwards without it has none.
    void addedColumnsHoldTheirValueInTheExistingRows_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value"); // as quote_nullable shows it
        QTest::addColumn<QString>("key");   // the table's key, the rows numbered 91, 92 and 93
        // The expected value is two quotes, which is how an empty string looks in this form; a
        // null would show as the bare word NULL. The step must therefore fill the country with an
        // empty text and not leave it unset.
        QTest::newRow("outgoing invoices' country")
            << 1 << QStringLiteral("kimeno") << QStringLiteral("is_neuorszag") << QStringLiteral("''")
            << QStringLiteral("szamlaszam");
        QTest::newRow("incoming invoices' country")
            << 1 << QStringLiteral("bejovo") << QStringLiteral("is_neuorszag") << QStringLiteral("''")
            << QStringLiteral("kod");
        // Numbers come back from quote_nullable in quotes as well, so a numeric 0 is expected as
        // '0' here.
        QTest::newRow("customers' price level")
            << 13 << QStringLiteral("ugyfel2") << QStringLiteral("hasznalandoar") << QStringLiteral("'0'")
            << QStringLiteral("kod");
        QTest::newRow("products' own price flag")
            << 76 << QStringLiteral("aru2") << QStringLiteral("egyediaras") << QStringLiteral("'0'")
            << QStringLiteral("kod");
    }
    void addedColumnsHoldTheirValueInTheExistingRows() {
        QFETCH(int, step);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, key);
        // Table and column names can't be bound as query parameters, so they are put into the
        // text. That is fine for the fixed names of the data rows above; values from outside would
        // need another way.
        db().exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2 CASCADE").arg(table, column));
        fx->InsertRow(table, {{key, 91}});
        fx->InsertRow(table, {{key, 92}});
        fx->RunSteps({step});
        // DISTINCT folds the rows into their different values, so a list with one entry means that
        // all of them agree. If one of the two rows had been missed, a second line with NULL would
        // appear.
        QCOMPARE(
            fx->RowsText(QStringLiteral("SELECT DISTINCT quote_nullable(%2) FROM %1").arg(table, column)),
            QStringList{value});
        // This row names no column at all and so gets what the table itself supplies. Exactly one
        // null means that the step left no default on the column, while the rows from before the
        // step keep their value.
        fx->InsertRow(table, {});
        QCOMPARE(
            scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(table, column)).toInt(), 1);
    }

    // The long item remark takes the short one where it has none; an empty short remark gives none.
    void theLongItemRemarkTakesTheShortOne() {
        // Step 51 runs before the rows below exist, so it can't have changed them, and what is
        // read at the end is the work of step 132 alone.
        fx->RunSteps({51});
        // (row, short remark, long remark); a null is the empty QVariant.
        const QList<std::tuple<int, QVariant, QVariant>> rows = {
            {1, QStringLiteral("Rövid"), QVariant()},
            {2, QString(""), QVariant()},
            {3, QVariant(), QVariant()},
            {4, QStringLiteral("Rövid"), QStringLiteral("Hosszú")},
            {5, QStringLiteral(" "), QVariant()},
            {6, QString(""), QStringLiteral("Hosszú")}};
        // The null and the empty text have to reach the table as different things, which is why
        // the remarks travel as QVariant: an invalid one becomes NULL, while one holding an empty
        // string stays an empty string.
        for (const auto& [sorszam, remark, longRemark] : rows)
            fx->InsertRow(QStringLiteral("konyv2"), {{QStringLiteral("sorszam"), sorszam},
                                                     {QStringLiteral("arumegnevezes"), QStringLiteral("Gép")},
                                                     {QStringLiteral("megjegyzes"), remark},
                                                     {QStringLiteral("hosszumegjegyzes"), longRemark}});
        fx->RunSteps({132});
        // Quoting makes the difference between null and empty visible. Row 2 has an empty short
        // remark and its long one stays NULL instead of turning into ''. Row 5 holds a single
        // blank, which counts as text and is copied. Rows 4 and 6 already have a long remark, and
        // it wins over whatever the short one says.
        QCOMPARE(fx->RowsText(QStringLiteral(
                     "SELECT sorszam, quote_nullable(hosszumegjegyzes) FROM konyv2 ORDER BY sorszam")),
                 (QStringList{QStringLiteral("1 | 'Rövid'"), QStringLiteral("2 | NULL"),
                              QStringLiteral("3 | NULL"), QStringLiteral("4 | 'Hosszú'"),
                              QStringLiteral("5 | ' '"), QStringLiteral("6 | 'Hosszú'")}));
    }

    void invoiceNumberPrefix_data() {
        QTest::addColumn<QStringList>("rows");     // old-key value, current-key value ("-" for none)
        QTest::addColumn<QStringList>("invoices"); // numbers of outgoing invoices
        QTest::addColumn<QStringList>("expected"); // rows of the prefix keys afterwards
        QTest::addColumn<bool>("warning");
        // The plain move: the value is found under the accented key and ends under the unaccented
        // one, with the old row gone and nobody asked.
        QTest::newRow("one old row") << QStringList{QStringLiteral("A-"), QStringLiteral("-")}
                                     << QStringList{QStringLiteral("A-1")}
                                     << QStringList{QStringLiteral("Szamlaszam elotag | A-")} << false;
        QTest::newRow("both keys, one value")
            << QStringList{QStringLiteral("A-"), QStringLiteral("A-")} << QStringList{QStringLiteral("A-1")}
            << QStringList{QStringLiteral("Szamlaszam elotag | A-")} << false;
        // The keys disagree, and both invoices begin with A-, so A- is taken as the prefix in use
        // and the row with B- goes. The count of invoices doesn't matter here, just that none of
        // them speaks for B-.
        QTest::newRow("the invoices decide")
            << QStringList{QStringLiteral("B-"), QStringLiteral("A-")}
            << QStringList{QStringLiteral("A-1"), QStringLiteral("A-2")}
            << QStringList{QStringLiteral("Szamlaszam elotag | A-")} << false;
        // One invoice fits each of the two prefixes, so neither can be dropped without a guess.
        // Both rows stay exactly as they were, and the user gets a warning to settle it.
        QTest::newRow("ambiguous") << QStringList{QStringLiteral("B-"), QStringLiteral("A-")}
                                   << QStringList{QStringLiteral("A-1"), QStringLiteral("B-1")}
                                   << QStringList{QStringLiteral("Szamlaszam elotag | A-"),
                                                  QStringLiteral("Számlaszám előtag | B-")}
                                   << true;
        // Both keys hold the same value and the old one is still removed, yet a warning comes up
        // because there is no invoice to confirm the prefix. The second data row has the same
        // settings with one invoice and stays silent.
        QTest::newRow("no invoice yet")
            << QStringList{QStringLiteral("A-"), QStringLiteral("A-")} << QStringList{}
            << QStringList{QStringLiteral("Szamlaszam elotag | A-")} << true;
    }
    void invoiceNumberPrefix() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, invoices);
        QFETCH(QStringList, expected);
        QFETCH(bool, warning);
        // Each underscore stands for any one character, so the pattern catches the accented and
        // the unaccented key together, and ILIKE ignores case. The final check uses the same
        // pattern and would therefore also show a key left over in another spelling.
        db().exec(QStringLiteral("DELETE FROM beallit WHERE cim ILIKE 'Sz_mlasz_m el_tag'"));
        // A lone hyphen means that the row is to be left out. It can't be confused with a prefix
        // such as A-, because the whole string is compared.
        if (rows[0] != QLatin1String("-"))
            db().exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Számlaszám előtag', ?)"),
                      {rows[0]});
        if (rows[1] != QLatin1String("-"))
            db().exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Szamlaszam elotag', ?)"),
                      {rows[1]});
        // Numbers the ledger rows 1, 2 and so on, since sorszam has to differ from row to row
        // while the invoice number is a text.
        int n = 0;
        for (const QString& number : invoices) {
            ++n;
            fx->InsertRow(QStringLiteral("kimeno"), {{QStringLiteral("szamlaszam"), number},
                                                     {QStringLiteral("tipus"), QStringLiteral("1")}});
            // Each invoice also gets an S row in the ledger with its number as bizonylatszam, so
            // the number can be found on both sides, as it would be for a real sale.
            fx->InsertRow(QStringLiteral("konyv"), {{QStringLiteral("sorszam"), n},
                                                    {QStringLiteral("bizonylatszam"), number},
                                                    {QStringLiteral("mozgaskod"), QStringLiteral("S")},
                                                    {QStringLiteral("afakod"), QStringLiteral("1")}});
        }
        ScriptedDialogs dialogs;
        // The expected dialog has to be registered before the steps run, because the warning comes
        // up in the middle of the run.
        if (warning)
            dialogs.expect(DialogKind::Warning, QString());
        // Running the step twice in one call checks two things: the second pass must find nothing
        // left to move, and it must not bring the warning up again.
        fx->RunSteps({135, 135});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Counts what was really shown. With two passes over the step, the 1 means that the
        // warning came once and not once for each pass; the quiet cases must show none at all.
        QCOMPARE(dialogs.shown().size(), warning ? 1 : 0);
        QCOMPARE(fx->RowsText(QStringLiteral(
                     "SELECT cim, ertek FROM beallit WHERE cim ILIKE 'Sz_mlasz_m el_tag' ORDER BY cim")),
                 expected);
    }

    // Step 158 marks the stock documents made from an inventory sheet by the shortage and surplus
    // texts in the first three languages, read from the system's language table: the message row of
    // the key that comes first, the Hungarian text where a language's own is empty. The rows are seen
    // by this session only and undone afterwards.
    void inventoryDocumentsAreFoundByTheLanguageTexts() {
        // The step adds this column itself, so it is taken away first. The marks read at the end
        // can then come from nowhere but the step.
        db().exec(QStringLiteral("ALTER TABLE bizonylat DROP COLUMN IF EXISTS leltarivbol"));
        DbConnection& sys = fx->dm().RendszerConnection;
        // The transaction must be opened on the same connection the step reads the language table
        // through; another connection wouldn't see rows that are not committed.
        sys.beginTrans();
        // Each row tries one rule. The first message row counts and the second is passed over. Its
        // third language is empty, so the Hungarian text stands in for it. The surplus text exists
        // just as type F, which is not a message row, and so gives nothing to search for.
        sys.exec(
            QStringLiteral("DELETE FROM language WHERE str_key IN ('rsLeltarHiany', 'rsLeltarTobblet'); "
                           "INSERT INTO language (str_key, o_type, lan1, lan2, lan3) VALUES "
                           "('rsLeltarHiany', 'M', 'Leltárhiány', 'Stock shortage', ''), "
                           "('rsLeltarHiany', 'M', 'Másik hiány', 'Other shortage', 'Anderer Fehlbestand'), "
                           "('rsLeltarTobblet', 'F', 'Űrlap többlet', 'Form surplus', 'Formular')"));
        // The first two remarks go on after the text, with " 2025" and ", A", so the step has to
        // accept more than an exact match. The other four use texts from the second message row or
        // the form row and must stay unmarked.
        const QStringList remarks = {
            QStringLiteral("Leltárhiány 2025"),    QStringLiteral("Stock shortage, A"),
            QStringLiteral("Másik hiány"),         QStringLiteral("Other shortage"),
            QStringLiteral("Anderer Fehlbestand"), QStringLiteral("Űrlap többlet")};
        for (int i = 0; i < remarks.size(); ++i)
            fx->InsertRow(QStringLiteral("bizonylat"),
                          {{QStringLiteral("sorszam"), i + 1}, {QStringLiteral("megjegyzes"), remarks[i]}});
        fx->RunSteps({158});
        // Undone before the comparison and not after it: a failing QCOMPARE leaves the test at
        // once, and the transaction would stay open. The marks themselves are safe from this,
        // since bizonylat belongs to the company's connection.
        sys.rollbackTrans();
        QCOMPARE(
            fx->RowsText(QStringLiteral("SELECT megjegyzes, leltarivbol FROM bizonylat ORDER BY sorszam")),
            (QStringList{QStringLiteral("Leltárhiány 2025 | 1"), QStringLiteral("Stock shortage, A | 1"),
                         QStringLiteral("Másik hiány | 0"), QStringLiteral("Other shortage | 0"),
                         QStringLiteral("Anderer Fehlbestand | 0"), QStringLiteral("Űrlap többlet | 0")}));
    }

    void nonFiniteAmountsAreRefusedAfterStep207_data() {
        QTest::addColumn<double>("bulkRows");
        // A small company's tables are read in the step's one statement; a large ledger's tables side
        // by side, the ledger on the step's connection, the others on one beside it.
        QTest::newRow("one connection") << 20000.0;
        // A limit of 0 rows makes even these tiny tables count as large, so the way with two
        // connections is tried without filling a ledger. The expected result is the same in both
        // cases.
        QTest::newRow("side by side") << 0.0;
    }

    // Step 207: the amounts of a table that holds no NaN or infinity refuse them from now on; a table
    // that holds one keeps the row and takes its constraints unvalidated, so that its new rows refuse
    // them too.
    void nonFiniteAmountsAreRefusedAfterStep207() {
        QFETCH(double, bulkRows);
        // The limit is static and so holds for the whole process and not just for this fixture.
        // The guard below puts 20000 back on every way out, including the early return of a failed
        // check; later tests would otherwise run with a limit of 0.
        TUpgradeToolkit::SetBulkRows(bulkRows);
        const auto restore = qScopeGuard([] { TUpgradeToolkit::SetBulkRows(20000); });
        // The fresh schema has the ck_veges_ constraints from the start. They have to go for two
        // reasons: they would refuse the NaN and the infinity entered below, and the step must
        // have something to add.
        for (const char* table : {"konyv", "konyv2", "rakkesz"}) {
            QStringList drops;
            QSqlQuery q = db().exec(
                QStringLiteral("SELECT conname FROM pg_constraint WHERE conrelid = ?::regclass AND conname "
                               "LIKE 'ck_veges_%'"),
                {QString::fromLatin1(table)});
            while (q.next())
                drops << QStringLiteral("DROP CONSTRAINT ") + q.value(0).toString();
            // An empty list would mean that the table never had such constraints and the test
            // proves nothing. It would also leave the ALTER TABLE below without an action, which
            // is a syntax error.
            QVERIFY(!drops.isEmpty());
            // All the constraints of the table go in one statement, the DROP clauses joined by
            // commas, as PostgreSQL allows for a single ALTER TABLE.
            db().exec(QStringLiteral("ALTER TABLE %1 %2")
                          .arg(QString::fromLatin1(table), drops.join(QStringLiteral(", "))));
        }
        // The value is handed over as text, and PostgreSQL reads the word NaN as a floating-point
        // value. In SQL a NaN is not a null, so a NOT NULL rule or a test for null wouldn't catch
        // it.
        fx->InsertRow(QStringLiteral("konyv"), {{QStringLiteral("sorszam"), 1},
                                                {QStringLiteral("afakod"), QStringLiteral("27")},
                                                {QStringLiteral("netto"), QStringLiteral("NaN")}});
        // This table gets just a finite amount, 5.0, and serves as the counterpart of the other
        // two: its constraints can be checked against the existing rows at once.
        fx->InsertRow(QStringLiteral("konyv2"), {{QStringLiteral("sorszam"), 1},
                                                 {QStringLiteral("arumegnevezes"), QStringLiteral("Alma")},
                                                 {QStringLiteral("engedmenyszazalek"), 5.0}});
        fx->InsertRow(QStringLiteral("rakkesz"), {{QStringLiteral("rakkod"), 1},
                                                  {QStringLiteral("arukod"), 1},
                                                  {QStringLiteral("mennyiseg"), QStringLiteral("Infinity")}});
        fx->RunSteps({207});
        // The state counts for the table as a whole. In konyv just netto holds a NaN, yet the
        // constraint on mennyiseg is unvalidated too; konyv2 is finite and its constraint is
        // validated; rakkesz holds an infinity and isn't.
        QCOMPARE(fx->RowsText(QStringLiteral(
                     "SELECT conrelid::regclass::text, conname, convalidated FROM pg_constraint WHERE "
                     "conrelid IN ('konyv'::regclass, 'konyv2'::regclass, 'rakkesz'::regclass) AND conname "
                     "IN ('ck_veges_netto', 'ck_veges_mennyiseg', 'ck_veges_engedmenyszazalek') ORDER BY 1, "
                     "2")),
                 (QStringList{QStringLiteral("konyv | ck_veges_mennyiseg | false"),
                              QStringLiteral("konyv | ck_veges_netto | false"),
                              QStringLiteral("konyv2 | ck_veges_engedmenyszazalek | true"),
                              QStringLiteral("rakkesz | ck_veges_mennyiseg | false")}));
        // The offending rows are still there with their values, which the driver prints as nan and
        // inf. The step must neither delete them nor turn them into 0.
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT netto FROM konyv")), QStringList{QStringLiteral("nan")});
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT mennyiseg FROM rakkesz")),
                 QStringList{QStringLiteral("inf")});
        // One write for each table, with infinity, minus infinity and NaN in turn. PostgreSQL
        // checks an unvalidated constraint for each row that is inserted or updated from then on;
        // what it skips is the look at the rows already stored.
        for (const QString& write : {QStringLiteral("UPDATE konyv SET mennyiseg = 'Infinity'"),
                                     QStringLiteral("UPDATE konyv2 SET engedmenyszazalek = '-Infinity'"),
                                     QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES "
                                                    "(1, 2, 'NaN')")}) {
            try {
                db().exec(write);
                QFAIL(qPrintable(write));
            } catch (const EDbError& e) {
                // 23514 is the SQLSTATE of a violated check constraint. Comparing it keeps a write
                // that fails for another reason, such as a wrong column name, from passing as a
                // refusal.
                QCOMPARE(e.sqlState(), QStringLiteral("23514"));
            }
        }
    }

    // The right of voiding a stock document comes into an older installation's catalogue, once.
    void stockVoidingRightIsAdded() {
        // The rights are kept on the system's connection and not in the company's schema. Deleting
        // the row plays the older installation, and the step puts it back, so the catalogue has
        // the right again when the test ends.
        fx->dm().RendszerConnection.exec(
            QStringLiteral("DELETE FROM engedelyek WHERE nev = 'KONYVELES_RONTAS'"));
        fx->RunSteps({202, 202});
        QSqlQuery q = fx->dm().RendszerConnection.exec(
            QStringLiteral("SELECT csoportid, megjegyzes FROM engedelyek WHERE nev = 'KONYVELES_RONTAS'"));
        // The query is read row by row: the first next must find the right and the one at the end
        // must find nothing more. Two runs of the step that each added a row would fail there.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 40);
        QCOMPARE(q.value(1).toString(), QStringLiteral("Készletkönyvelési bizonylat rontása"));
        QVERIFY(!q.next());
    }

    // A company whose stock routine credits a receipt reversal to its CEL (the customer) gets the
    // routine that returns it into its FORRAS, once.
    void theStockRoutineReturnsReceiptReversalsIntoTheirWarehouse() {
        db().exec(QStringLiteral(
            "CREATE OR REPLACE FUNCTION KartonRakkesz(Arukod integer DEFAULT 0, datum timestamp(0) DEFAULT "
            "'1900-01-01', rakkod integer DEFAULT 1, OUT xrakkesz double precision) LANGUAGE sql STABLE AS "
            "$$ "
            "/*version 1.0*/ SELECT coalesce(sum(CASE WHEN k.mozgaskod IN ('B', 'I') AND k.cel = $3 THEN "
            "k.mennyiseg WHEN k.mozgaskod = 'P' AND k.forras = $3 THEN -k.mennyiseg END), 0) "
            "FROM konyv k WHERE k.arukod = $1 $$"));
        // Enters one movement of product 5, the product the stock query below asks for. Its date
        // lies before the day asked for, so the row counts whether or not a routine looks at the
        // date.
        const auto row = [&](const char* code, int from, int to, double quantity) {
            fx->InsertRow(QStringLiteral("konyv"), {{QStringLiteral("arukod"), 5},
                                                    {QStringLiteral("mozgaskod"), QString::fromLatin1(code)},
                                                    {QStringLiteral("afakod"), QStringLiteral("27")},
                                                    {QStringLiteral("forras"), from},
                                                    {QStringLiteral("cel"), to},
                                                    {QStringLiteral("mennyiseg"), quantity},
                                                    {QStringLiteral("datum"), QStringLiteral("2026-03-01")}});
        };
        row("B", 0, 1, 10);
        row("P", 1, 7, 2);
        row("I", 1, 7, 2);
        const auto stock = [&](int warehouse) {
            return scalar(QStringLiteral("SELECT KartonRakkesz(5, CAST('2026-03-31' AS timestamp), ?)"),
                          {warehouse})
                .toDouble();
        };
        QCOMPARE(stock(1), 8.0);
        fx->RunSteps({209});
        QCOMPARE(stock(1), 10.0);
        QCOMPARE(stock(7), 0.0);
        // The stored body is kept to be compared after another run. The name is in lower case
        // because PostgreSQL folds unquoted names, so KartonRakkesz is listed as kartonrakkesz;
        // the schema condition keeps out routines of the same name elsewhere.
        const QString routine =
            scalar(QStringLiteral("SELECT prosrc FROM pg_proc WHERE proname = 'kartonrakkesz' "
                                  "AND pronamespace = to_regnamespace(current_schema())"))
                .toString();
        fx->RunSteps({209});
        QCOMPARE(scalar(QStringLiteral("SELECT prosrc FROM pg_proc WHERE proname = 'kartonrakkesz' AND "
                                       "pronamespace = to_regnamespace(current_schema())"))
                     .toString(),
                 routine);
    }

    // The standard rows that an earlier upgrade left with their Hungarian names in every language get
    // their English and German names; a row the user named in English keeps its name.
    void standardRowsGetTheirEnglishAndGermanNames() {
        // Copying the Hungarian name into both further languages gives the state an earlier
        // upgrade left. It is done for all warehouses, so each of them has to be translated.
        db().exec(QStringLiteral("UPDATE raktar SET megnevezes2 = megnevezes, megnevezes3 = megnevezes"));
        // Group 1 differs from its Hungarian name, which marks it as named by the user. Group 2
        // gets the Hungarian name in the next statement and so stands for a row nobody touched.
        db().exec(
            QStringLiteral("UPDATE kszcsop SET megnevezes2 = 'Trade', megnevezes3 = 'Trade' WHERE kod = 1"));
        db().exec(QStringLiteral(
            "UPDATE kszcsop SET megnevezes2 = megnevezes, megnevezes3 = megnevezes WHERE kod = 2"));
        fx->RunSteps({210, 210});
        QCOMPARE(fx->RowsText(QStringLiteral(
                     "SELECT kod, megnevezes, megnevezes2, megnevezes3 FROM raktar ORDER BY kod")),
                 (QStringList{QStringLiteral("1 | Alap raktár | Base warehouse | Zentrallager"),
                              QStringLiteral("2 | Külső raktár | Other warehouse | Lager")}));
        // Group 1 keeps Trade even in the German column, where it is no German word: what counts
        // is that the name was changed and not which language it is in. Group 2 becomes Education
        // and Schulung.
        QCOMPARE(
            fx->RowsText(QStringLiteral("SELECT kod, megnevezes2, megnevezes3 FROM kszcsop ORDER BY kod")),
            (QStringList{QStringLiteral("1 | Trade | Trade"), QStringLiteral("2 | Education | Schulung")}));
    }

    // The export and reverse-charge rates get their names in the further languages by their codes; the
    // 20 % and waste rates that an earlier form renamed by their sort numbers get their own back.
    void rateNamesGoToTheRatesOfTheirCodes() {
        // Code 13 is the 20 % rate and gets the name of the export rate in all five further
        // languages, as the earlier form left it. The next statement does the same to the waste
        // rate 14 with the reverse-charge name.
        db().exec(
            QStringLiteral("UPDATE afakulcs SET megnevezes2 = 'Adómentes termékexp.', megnevezes3 = "
                           "'Adómentes termékexp.', megnevezes4 = 'Adómentes termékexp.', megnevezes5 = "
                           "'Adómentes termékexp.', megnevezes6 = 'Adómentes termékexp.' WHERE kod = '13'"));
        db().exec(QStringLiteral("UPDATE afakulcs SET megnevezes2 = 'Fordított adózás', megnevezes3 = "
                                 "'Fordított adózás', megnevezes4 = 'Fordított adózás', megnevezes5 = "
                                 "'Fordított adózás', megnevezes6 = 'Fordított adózás' WHERE kod = '14'"));
        // The two rates that should have had those names are left without one in the languages 2
        // and 6. The comparison reads just these two columns, the first and the last of the five.
        db().exec(QStringLiteral("UPDATE afakulcs SET megnevezes2 = NULL, megnevezes6 = NULL WHERE kod IN "
                                 "('16', '21')"));
        // The two steps take turns twice, so neither may undo what the other has written. Step 210
        // deals with names in further languages as well and could otherwise overwrite the ones
        // step 168 put right.
        fx->RunSteps({168, 210, 168, 210});
        QCOMPARE(
            fx->RowsText(QStringLiteral("SELECT kod, megnevezes2, megnevezes6 FROM afakulcs WHERE kod IN "
                                        "('13', '14', '16', '21') ORDER BY kod")),
            (QStringList{QStringLiteral("13 | 20%-os ÁFA | 20%-os ÁFA"),
                         QStringLiteral("14 | Hulladék ÁFA | Hulladék ÁFA"),
                         QStringLiteral("16 | Fordított adózás | Fordított adózás"),
                         QStringLiteral("21 | Adómentes termékexp. | Adómentes termékexp.")}));
    }

    void serialListPrintRightIsAdded() {
        // As with the stock voiding right above, the row is taken out of the system's catalogue
        // and has to come back exactly once after two runs, here with group 30 and its Hungarian
        // description.
        fx->dm().RendszerConnection.exec(
            QStringLiteral("DELETE FROM engedelyek WHERE nev = 'GYARISZAMOKRAKTARON_LISTANYOMTATAS'"));
        fx->RunSteps({204, 204});
        QSqlQuery q = fx->dm().RendszerConnection.exec(QStringLiteral(
            "SELECT csoportid, megjegyzes FROM engedelyek WHERE nev = 'GYARISZAMOKRAKTARON_LISTANYOMTATAS'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 30);
        QCOMPARE(q.value(1).toString(), QStringLiteral("Raktáron lévő gyári számok listájának nyomtatása"));
        QVERIFY(!q.next());
    }

    // The print rights of the inquiry history and of the inquiry-result report come into an older
    // installation's catalogue with their group, once, and the inquiries' start gets its index.
    void crmPrintRightsAreAdded() {
        fx->dm().RendszerConnection.exec(
            QStringLiteral("DELETE FROM engedelyek WHERE nev IN ('MEGKERESESTORTENET_NYOMTATAS', "
                           "'MEGKERESESEREDMENY_LISTANYOMTATAS')"));
        // IF EXISTS lets the test go on when the index is not there; either way it is missing when
        // the step starts, and the count at the end can come just from the step.
        db().exec(QStringLiteral("DROP INDEX IF EXISTS ix_crm_megkereses_kezdoidopont"));
        // The step runs twice within one call and then again in a second call, so it is tried both
        // with what the same run has just written and with what an earlier, finished run left.
        fx->RunSteps({220, 220});
        fx->RunSteps({220, 220});
        // Both rights are folded into one string in the order of their names, so a single
        // comparison covers names, groups, descriptions and number. A right entered twice would
        // lengthen the string and a missing one would shorten it.
        QCOMPARE(
            fx->dm()
                .RendszerConnection
                .scalar(QStringLiteral(
                    "SELECT string_agg(nev || ' ' || csoportid || ' ' || megjegyzes, ' | ' ORDER BY nev) "
                    "FROM engedelyek WHERE nev IN ('MEGKERESESTORTENET_NYOMTATAS', "
                    "'MEGKERESESEREDMENY_LISTANYOMTATAS')"))
                .toString(),
            QStringLiteral("MEGKERESESEREDMENY_LISTANYOMTATAS 190 Megkeresések eredménylistájának "
                           "nyomtatása | MEGKERESESTORTENET_NYOMTATAS 190 Megkeresés történetének "
                           "nyomtatása"));
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT count(*) FROM pg_indexes WHERE schemaname = "
                                       "current_schema() AND indexname = 'ix_crm_megkereses_kezdoidopont'"))
                .toInt(),
            1);
    }

    // An earlier company's base warehouse is called "Base warehouse" in English again; a warehouse
    // the office named itself keeps its name.
    void baseWarehouseGetsItsWholeEnglishName() {
        // Both warehouses get the same shortened name, so the text alone can't decide. Just code 1
        // is corrected and code 2 keeps it as a name of the office's own, although it looks
        // exactly like the broken one.
        db().exec(QStringLiteral("UPDATE raktar SET megnevezes2 = 'Base warehous' WHERE kod IN (1, 2)"));
        fx->RunSteps({206, 206});
        QCOMPARE(fx->RowsText(
                     QStringLiteral("SELECT kod, megnevezes2 FROM raktar WHERE kod IN (1, 2) ORDER BY kod")),
                 (QStringList{QStringLiteral("1 | Base warehouse"), QStringLiteral("2 | Base warehous")}));
    }

    // An earlier company's VAT rates and cash-register names get their English and German names; a
    // name the office gave stays, and a second run changes nothing.
    void seededNamesGetTheirFurtherLanguages() {
        // The order of the two updates matters: this one puts the Hungarian name into both
        // languages of both rates, and the next replaces the German one of rate 27. Swapped, the
        // office's own name would be overwritten before the step ever saw it.
        db().exec(QStringLiteral("UPDATE afakulcs SET megnevezes2 = megnevezes, megnevezes3 = megnevezes "
                                 "WHERE kod IN ('27', '5')"));
        db().exec(QStringLiteral("UPDATE afakulcs SET megnevezes3 = 'Unser Satz' WHERE kod = '27'"));
        db().exec(QStringLiteral("UPDATE penztargep_kassza SET megnevezes2 = 'Főpénztár', megnevezes3 = "
                                 "'Főpénztár'"));
        fx->RunSteps({360, 360});
        // Each language is decided on its own. Rate 27 gets its English name while Unser Satz
        // stays, and rate 5 gets both. The codes are texts, so 27 sorts before 5.
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT kod, megnevezes, megnevezes2, megnevezes3 FROM afakulcs "
                                             "WHERE kod IN ('27', '5') ORDER BY kod")),
                 (QStringList{QStringLiteral("27 | 27%-os ÁFA | 27% VAT | Unser Satz"),
                              QStringLiteral("5 | Tárgyi adó mentes | VAT exempt | Steuerfrei")}));
        QCOMPARE(fx->RowsText(
                     QStringLiteral("SELECT megnevezes, megnevezes2, megnevezes3 FROM penztargep_kassza")),
                 QStringList{QStringLiteral("Főpénztár | Main till | Hauptkasse")});
    }

    void settingKeysMoveOnce() {
        // The key Beallitasok Frissitve is the mark that the move has been done. It has to go, or
        // the step would take this company for one already converted and move nothing.
        db().exec(QStringLiteral(
            "DELETE FROM beallit WHERE cim IN ('Beallitasok Frissitve', 'Suly', 'Nyito szamlaszam')"));
        // Four cases in one statement: a key present in both spellings, one with the accents alone
        // and an apostrophe in its value, and one with a misspelled first word. The doubled quote
        // is SQL for a single one, so the stored value is O'Brien-1.
        db().exec(
            QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Súly', 'kg'), ('Suly', 'g'), "
                           "('Nyitó számlaszám', 'O''Brien-1'), ('Gyöngölés megrendelés bejövő', '1')"));
        fx->RunSteps({162});
        // Where both spellings exist, the unaccented row wins: Suly keeps g, and Súly with kg is
        // gone. The opening invoice number moves with its apostrophe intact, which shows that the
        // value isn't pasted raw into a statement. The misspelled key gets its right name, and the
        // mark is set to 1.
        QCOMPARE(fx->RowsText(QStringLiteral(
                     "SELECT cim, ertek FROM beallit WHERE cim IN ('Súly', 'Suly', 'Nyitó számlaszám', "
                     "'Nyito szamlaszam', 'Göngyölés megrendelés bejövő', 'Beallitasok Frissitve') "
                     "ORDER BY cim")),
                 (QStringList{QStringLiteral("Beallitasok Frissitve | 1"),
                              QStringLiteral("Göngyölés megrendelés bejövő | 1"),
                              QStringLiteral("Nyito szamlaszam | O'Brien-1"), QStringLiteral("Suly | g")}));
        // Once moved, a later accented row stays where it is.
        db().exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Súlynál tizedesek', '3')"));
        // The mark is now in place, so this run has to leave the new accented key alone. Without
        // the mark the step would move it like the others and the count would drop to 0.
        fx->RunSteps({162});
        QCOMPARE(
            scalar(QStringLiteral("SELECT count(*) FROM beallit WHERE cim = 'Súlynál tizedesek'")).toInt(),
            1);
    }

    void languageNamesAreAddedOrReplaceTheirPlaceholders() {
        db().exec(QStringLiteral("DELETE FROM beallit WHERE lower(cim) LIKE 'nyelv%'"));
        // A placeholder in another case is replaced, a name of the user's own is kept, also under a
        // key written in another case; the missing keys are added.
        db().exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Nyelv1', 'nyelv1'), ('nyelv2', "
                                 "'Saját német'), ('Nyelv12', 'NYELV1'), ('Nyelv22', "
                                 "NULL)"));
        fx->RunSteps({170, 170});
        // Nyelv12 held NYELV1, which counts as a placeholder although its own number is 12, and
        // becomes English. The null under Nyelv22 is no placeholder and stays, shown as a hyphen.
        // The C collation sorts by bytes, so nyelv2 in lower case comes last whatever the
        // database's own language is.
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT cim, COALESCE(ertek, '-') FROM beallit WHERE lower(cim) "
                                             "LIKE 'nyelv%' ORDER BY cim COLLATE \"C\"")),
                 (QStringList{QStringLiteral("Nyelv1 | Angol"), QStringLiteral("Nyelv12 | English"),
                              QStringLiteral("Nyelv13 | Englisch"), QStringLiteral("Nyelv22 | -"),
                              QStringLiteral("Nyelv23 | Deutsch"), QStringLiteral("nyelv2 | Saját német")}));
    }

    void packagingComponentsAreNumberedInListOrderFromTheHighest() {
        // The tables are emptied from the dependent ones to the one they point at: materials refer
        // to components and so do the fee items, so the components go last.
        db().exec(QStringLiteral("DELETE FROM csomanyagok; DELETE FROM kercsomanyagok; DELETE FROM "
                                 "kt_osszetevo_dijtetel; DELETE FROM kt_osszetevo"));
        // An attempt that was undone used up numbers; the migration starts again from the highest.
        db().exec(QStringLiteral("SELECT nextval(pg_get_serial_sequence('kt_osszetevo', 'kod')), "
                                 "nextval(pg_get_serial_sequence('kt_osszetevo_dijtetel', 'kod')) FROM "
                                 "generate_series(1, 4)"));
        // The rows are entered out of order on purpose, 10 before 2 and 5 before 3. Numbers handed
        // out in the order of entry would differ from the ones expected, so the test can tell a
        // sorted pass from an unsorted one.
        for (const auto& [t, kod, ktkod, name] :
             {std::tuple{QStringLiteral("csomanyagok"), 10, QStringLiteral("12345"), QStringLiteral("Saját")},
              std::tuple{QStringLiteral("csomanyagok"), 2, QStringLiteral("41900"),
                         QStringLiteral("Műanyag")},
              std::tuple{QStringLiteral("kercsomanyagok"), 5, QStringLiteral("41000"),
                         QStringLiteral("Műanyag palack 1,5 literig")},
              std::tuple{QStringLiteral("kercsomanyagok"), 3, QStringLiteral("99"), QStringLiteral("Doboz")}})
            fx->InsertRow(t, {{QStringLiteral("kod"), kod},
                              {QStringLiteral("ktkod"), ktkod},
                              {QStringLiteral("megnevezes"), name}});
        fx->RunSteps({149});
        // The materials of csomanyagok come first and those of kercsomanyagok after them, each by
        // kod: 2, 10, 3, 5 become components 1 to 4. The first kind gets one fee item of type 0
        // and the second three of types 1 to 3, so the items run 1, 2, 3 to 5 and 6 to 8. Codes
        // 41900 and 41000 are shortened to 419 and 4A; 12345 and 99 stay and leave kt2 empty.
        QCOMPARE(
            fx->RowsText(QStringLiteral(
                "SELECT o.kod, o.megnevezes, COALESCE(o.kt2, '-'), m.ktkod, (SELECT string_agg(d.kod || "
                "':' || d.tipus || ':' || d.dijtetel_tipus, ',' ORDER BY d.kod) FROM kt_osszetevo_dijtetel "
                "d WHERE d.kt_osszetevokod = o.kod) FROM kt_osszetevo o JOIN (SELECT kod, ktkod, "
                "kt_osszetevo_kod FROM csomanyagok UNION ALL SELECT kod, ktkod, kt_osszetevo_kod FROM "
                "kercsomanyagok) m ON m.kt_osszetevo_kod = o.kod ORDER BY o.kod")),
            (QStringList{QStringLiteral("1 | Műanyag | 419 | 419 | 1:0:1"),
                         QStringLiteral("2 | Saját | - | 12345 | 2:0:1"),
                         QStringLiteral("3 | Doboz | - | 99 | 3:1:2,4:2:2,5:3:2"),
                         QStringLiteral("4 | Műanyag palack 1,5 literig | 4A | 4A | 6:1:2,7:2:2,8:3:2")}));
    }

    void packagingBecomesProductFeeComponents() {
        db().exec(
            QStringLiteral("DELETE FROM csomanyagok; DELETE FROM kercsomanyagok; DELETE FROM kt_osszetevo"));
        // Both tables hold a material with kod 1, so a packaging row of a product can't be
        // resolved by its csomkod alone; csomtipus has to say which table is meant.
        for (const auto& [t, kod, ktkod, name] :
             {std::tuple{QStringLiteral("csomanyagok"), 1, QStringLiteral("41900"),
                         QStringLiteral("Műanyag")},
              std::tuple{QStringLiteral("csomanyagok"), 10, QStringLiteral("12345"), QStringLiteral("Saját")},
              std::tuple{QStringLiteral("kercsomanyagok"), 1, QStringLiteral("41000"),
                         QStringLiteral("Műanyag palack 1,5 literig")}})
            fx->InsertRow(t, {{QStringLiteral("kod"), kod},
                              {QStringLiteral("ktkod"), ktkod},
                              {QStringLiteral("megnevezes"), name}});
        for (int product : {7, 8})
            fx->InsertRow(QStringLiteral("aru1"), {{QStringLiteral("kod"), product},
                                                   {QStringLiteral("arukod"), QString::number(product)}});
        // Product 7 uses the first kind of material, which has a single fee item, and therefore
        // fills the plain columns for fee and exemption without a prefix.
        fx->InsertRow(QStringLiteral("arucsom"), {{QStringLiteral("arukod"), 7},
                                                  {QStringLiteral("csomtipus"), 1},
                                                  {QStringLiteral("csomkod"), 1},
                                                  {QStringLiteral("mennyiseg"), 2.0},
                                                  {QStringLiteral("dij"), 5.0},
                                                  {QStringLiteral("ment_tipus"), 2},
                                                  {QStringLiteral("mentesseg"), 10.0}});
        // Product 8 uses the second kind. The flags h and u are set, each with its own fee, so
        // this one row has to become two component rows, one for each flag.
        fx->InsertRow(QStringLiteral("arucsom"), {{QStringLiteral("arukod"), 8},
                                                  {QStringLiteral("csomtipus"), 2},
                                                  {QStringLiteral("csomkod"), 1},
                                                  {QStringLiteral("mennyiseg"), 1.0},
                                                  {QStringLiteral("h"), 1},
                                                  {QStringLiteral("u"), 1},
                                                  {QStringLiteral("h_dij"), 3.0},
                                                  {QStringLiteral("u_dij"), 4.0},
                                                  {QStringLiteral("h_ment_tipus"), 1},
                                                  {QStringLiteral("h_mentesseg"), 50.0}});
        fx->RunSteps({149});
        QCOMPARE(fx->RowsText(QStringLiteral(
                     "SELECT m.ktkod, o.kt2, o.megnevezes, o.tipus FROM csomanyagok m JOIN kt_osszetevo o "
                     "ON o.kod = m.kt_osszetevo_kod ORDER BY m.kod")),
                 (QStringList{QStringLiteral("419 | 419 | Műanyag | Cskt."),
                              QStringLiteral("12345 | NULL | Saját | Cskt.")}));
        QCOMPARE(fx->RowsText(QStringLiteral(
                     "SELECT m.ktkod, o.kt2, (SELECT string_agg(d.tipus::text, ',' ORDER BY d.tipus) FROM "
                     "kt_osszetevo_dijtetel d WHERE d.kt_osszetevokod = o.kod) FROM kercsomanyagok m JOIN "
                     "kt_osszetevo o ON o.kod = m.kt_osszetevo_kod")),
                 QStringList{QStringLiteral("4A | 4A | 1,2,3")});
        // Product 7 gives 2 pieces at 5, and its ment_tipus of 2 puts the 10 into
        // kedvezmenymertek. Product 8 gives type 1 at 3 from h and type 2 at 4 from u;
        // h_ment_tipus is 1, so the 50 goes into mentessegmertek. There is no type 3 row, because
        // no third flag was set.
        QCOMPARE(
            fx->RowsText(QStringLiteral(
                "SELECT a.arukod, d.tipus, a.mennyiseg, a.dijtetel, a.kedvezmenymertek, "
                "a.mentessegmertek FROM aru2_kt_osszetevo a JOIN kt_osszetevo_dijtetel d ON d.kod = "
                "a.kt_osszetevo_dijtetelkod ORDER BY a.arukod, d.tipus")),
            (QStringList{QStringLiteral("7 | 0 | 2 | 5 | 10 | 0"), QStringLiteral("8 | 1 | 1 | 3 | 0 | 50"),
                         QStringLiteral("8 | 2 | 1 | 4 | 0 | 0")}));
        // The migration runs once.
        fx->RunSteps({149});
        // Three components for three materials. A second conversion would have created a new set
        // beside them, since the packaging rows it starts from may still be there.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM kt_osszetevo")).toInt(), 3);
    }

    void reverseChargeTakesCode16_data() {
        QTest::addColumn<QString>("oldLetters");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("newCode");
        // The letters of the old code 16 decide where its ledger rows go: ATE leads to 21, MAA to
        // the rate that already carries these letters, and letters found nowhere stop the step.
        QTest::newRow("export exemption") << QStringLiteral("ATE") << true << QStringLiteral("21");
        QTest::newRow("a code with the old letters") << QStringLiteral("MAA") << true << QStringLiteral("17");
        QTest::newRow("no code for the old letters") << QStringLiteral("QQQ") << false << QString();
    }
    void reverseChargeTakesCode16() {
        QFETCH(QString, oldLetters);
        QFETCH(bool, valid);
        QFETCH(QString, newCode);
        // Codes 16 and 17 are removed to be entered anew below. Code 21 goes too, so the export
        // case has to work in a company that doesn't have that rate yet.
        db().exec(QStringLiteral("DELETE FROM afakulcs WHERE kod IN ('16', '17', '21')"));
        fx->InsertRow(QStringLiteral("afakulcs"), {{QStringLiteral("kod"), QStringLiteral("16")},
                                                   {QStringLiteral("betukod"), oldLetters},
                                                   {QStringLiteral("megnevezes"), QStringLiteral("Régi")},
                                                   {QStringLiteral("kulcs"), 0}});
        fx->InsertRow(QStringLiteral("afakulcs"), {{QStringLiteral("kod"), QStringLiteral("17")},
                                                   {QStringLiteral("betukod"), QStringLiteral("MAA")},
                                                   {QStringLiteral("megnevezes"), QStringLiteral("Mentes")},
                                                   {QStringLiteral("kulcs"), 0}});
        // The booked row is what makes the change delicate. It was entered under the old meaning
        // of 16, so it has to follow the old rate to its new code before 16 gets another meaning.
        fx->InsertRow(QStringLiteral("konyv"), {{QStringLiteral("sorszam"), 1},
                                                {QStringLiteral("afakod"), QStringLiteral("16")},
                                                {QStringLiteral("mozgaskod"), QStringLiteral("S")}});
        if (!valid) {
            // When the step can't place the old rate it gives up with EAbort and must leave
            // everything as it was. Both sides are checked: the rate still has its letters and the
            // ledger row still says 16.
            QVERIFY_THROWS_EXCEPTION(EAbort, fx->RunSteps({196}));
            QCOMPARE(scalar(QStringLiteral("SELECT betukod FROM afakulcs WHERE kod = '16'")).toString(),
                     oldLetters);
            QCOMPARE(scalar(QStringLiteral("SELECT afakod FROM konyv WHERE sorszam = 1")).toString(),
                     QStringLiteral("16"));
            // The checks below describe a successful change and don't hold for the refused one, so
            // the test ends here for that case.
            return;
        }
        // In the second pass 16 already means reverse charge. The step has to notice that and not
        // move it on as if it were an old rate; the ledger row must still have the code it got in
        // the first pass.
        fx->RunSteps({196, 196});
        QCOMPARE(scalar(QStringLiteral("SELECT betukod || ' ' || megnevezes FROM afakulcs WHERE kod = '16'"))
                     .toString(),
                 QStringLiteral("FAD Fordított adózás"));
        QCOMPARE(scalar(QStringLiteral("SELECT afakod FROM konyv WHERE sorszam = 1")).toString(), newCode);
    }

    void correctiveModeInvoicesBecomeCorrectivePairsOnce() {
        // A schema before step 115 holds the cancellation mode of its invoices.
        fx->dm().ADOConnection1.exec(
            QStringLiteral("ALTER TABLE kimeno ADD COLUMN stornomode smallint NOT NULL DEFAULT 0"));
        // The first two invoices are a pair that point at each other through stornoszam, both with
        // mode 1. The third is an ordinary storno with mode 0, which has to come through
        // untouched.
        fx->InsertRow(QStringLiteral("kimeno"), {{QStringLiteral("szamlaszam"), QStringLiteral("1/2026")},
                                                 {QStringLiteral("storno"), 0},
                                                 {QStringLiteral("stornomode"), 1},
                                                 {QStringLiteral("stornoszam"), QStringLiteral("2/2026")}});
        fx->InsertRow(QStringLiteral("kimeno"), {{QStringLiteral("szamlaszam"), QStringLiteral("2/2026")},
                                                 {QStringLiteral("storno"), 1},
                                                 {QStringLiteral("stornomode"), 1},
                                                 {QStringLiteral("stornoszam"), QStringLiteral("1/2026")}});
        fx->InsertRow(QStringLiteral("kimeno"), {{QStringLiteral("szamlaszam"), QStringLiteral("3/2026")},
                                                 {QStringLiteral("storno"), 1},
                                                 {QStringLiteral("stornomode"), 0},
                                                 {QStringLiteral("stornoszam"), QStringLiteral("4/2026")}});
        fx->RunSteps({115, 115});
        // In the pair the numbers move from stornoszam to helyesbitoszam, and 2/2026 changes from
        // storno to helyesbito. What is left in stornoszam is an empty text and not null, hence
        // the lines that end in a blank. 3/2026 still has storno 1 and its number.
        QCOMPARE(
            fx->RowsText(QStringLiteral("SELECT szamlaszam, helyesbito, helyesbitoszam, storno, stornoszam "
                                        "FROM kimeno ORDER BY szamlaszam")),
            (QStringList{QStringLiteral("1/2026 | 0 | 2/2026 | 0 | "),
                         QStringLiteral("2/2026 | 1 | 1/2026 | 0 | "),
                         QStringLiteral("3/2026 | 0 |  | 1 | 4/2026")}));
        // The column goes with the conversion, and a later run converts nothing again: a storno of a
        // corrective invoice keeps its storno number.
        const QString column = QStringLiteral(
            "SELECT count(*) FROM information_schema.columns WHERE table_schema = current_schema() AND "
            "table_name = 'kimeno' AND column_name = 'stornomode'");
        QCOMPARE(scalar(column).toInt(), 0);
        // This row has a storno number and a corrective number at once, so a conversion that
        // judged by those columns would take it for an unfinished pair. With the mode column gone
        // the step has no reason to touch it.
        fx->InsertRow(QStringLiteral("kimeno"), {{QStringLiteral("szamlaszam"), QStringLiteral("5/2026")},
                                                 {QStringLiteral("storno"), 1},
                                                 {QStringLiteral("helyesbitoszam"), QStringLiteral("2/2026")},
                                                 {QStringLiteral("stornoszam"), QStringLiteral("6/2026")}});
        // Step 24 runs before 115 this time, and the mode column must still be missing after the
        // two of them.
        fx->RunSteps({24, 115});
        QCOMPARE(scalar(column).toInt(), 0);
        QCOMPARE(
            fx->RowsText(QStringLiteral("SELECT storno, stornoszam FROM kimeno WHERE szamlaszam = '5/2026'")),
            QStringList{QStringLiteral("1 | 6/2026")});
    }

    // The manual-invoice rows of a voided invoice of type 3 are voided, those of a valid one, of another
    // type and the other rows of the invoice stay; a company without such an invoice keeps its ledger.
    void manualRowsOfVoidedInvoicesAreVoided() {
        // Four rows with one condition each: row 1 is a manual row of M-1, row 2 belongs to the
        // same invoice with another movement code, and rows 3 and 4 are manual rows of M-2 and
        // M-3. The invoice numbers are set by the update below, as the helper doesn't know that
        // column.
        insertLedgerRows({{1, QStringLiteral("E"), 0, 5},
                          {2, QStringLiteral("S"), 1, 5},
                          {3, QStringLiteral("E"), 0, 5},
                          {4, QStringLiteral("E"), 0, 5}});
        db().exec(QStringLiteral("UPDATE konyv SET rontott = 0, bizonylatszam = CASE sorszam WHEN 3 THEN "
                                 "'M-2' WHEN 4 THEN 'M-3' ELSE 'M-1' END"));
        fx->InsertRow(QStringLiteral("kimeno"), {{QStringLiteral("szamlaszam"), QStringLiteral("M-3")},
                                                 {QStringLiteral("rontott"), 1},
                                                 {QStringLiteral("tipus"), QStringLiteral("1")}});
        const QString voided = QStringLiteral("SELECT sorszam, rontott FROM konyv ORDER BY sorszam");
        // At this point the one voided invoice is M-3, which has type 1, so nothing may change.
        // The step runs a second time below, once invoices of type 3 exist, and must not consider
        // itself done after this run.
        fx->RunSteps({74});
        QCOMPARE(fx->RowsText(voided), (QStringList{QStringLiteral("1 | 0"), QStringLiteral("2 | 0"),
                                                    QStringLiteral("3 | 0"), QStringLiteral("4 | 0")}));
        fx->InsertRow(QStringLiteral("kimeno"), {{QStringLiteral("szamlaszam"), QStringLiteral("M-1")},
                                                 {QStringLiteral("rontott"), 1},
                                                 {QStringLiteral("tipus"), QStringLiteral("3")}});
        fx->InsertRow(QStringLiteral("kimeno"), {{QStringLiteral("szamlaszam"), QStringLiteral("M-2")},
                                                 {QStringLiteral("rontott"), 0},
                                                 {QStringLiteral("tipus"), QStringLiteral("3")}});
        fx->RunSteps({74});
        // Just row 1 is voided. Row 2 is an S row of the same invoice, row 3 belongs to M-2, which
        // is valid, and row 4 to M-3, which is voided but of type 1.
        QCOMPARE(fx->RowsText(voided), (QStringList{QStringLiteral("1 | 1"), QStringLiteral("2 | 0"),
                                                    QStringLiteral("3 | 0"), QStringLiteral("4 | 0")}));
    }

    // Incoming invoice rows without a VAT code take code 4 when their item row holds a serial number;
    // an empty or missing one, another movement or another code leaves the row as it is.
    void serialNumberedIncomingRowsTakeCode4() {
        // (row, movement, VAT code, serial number; "-" for no item row, a null string for NULL)
        const QList<std::tuple<int, QString, QString, QString>> rows = {
            {1, QStringLiteral("Q"), QStringLiteral("0"), QStringLiteral("S1")},
            {2, QStringLiteral("Q"), QStringLiteral("0"), QStringLiteral("")},
            {3, QStringLiteral("Q"), QStringLiteral("0"), QString()},
            {4, QStringLiteral("Q"), QStringLiteral("0"), QStringLiteral("-")},
            {5, QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("S5")},
            {6, QStringLiteral("Q"), QStringLiteral("1"), QStringLiteral("S6")},
            {7, QStringLiteral("Q"), QStringLiteral("0"), QStringLiteral("S7")}};
        for (const auto& [sorszam, code, vat, serial] : rows) {
            fx->InsertRow(QStringLiteral("konyv"), {{QStringLiteral("sorszam"), sorszam},
                                                    {QStringLiteral("mozgaskod"), code},
                                                    {QStringLiteral("afakod"), vat}});
            // A row with a hyphen gets no item row at all, which an inner and an outer join treat
            // differently. For the rest isNull has to be asked and not isEmpty: both would be true
            // for a null string, but just isNull lets the empty text of row 2 through as a text.
            if (serial != QLatin1String("-"))
                fx->InsertRow(QStringLiteral("konyv2"),
                              {{QStringLiteral("sorszam"), sorszam},
                               {QStringLiteral("gyariszam"), serial.isNull() ? QVariant() : QVariant(serial)},
                               {QStringLiteral("arumegnevezes"), QStringLiteral("Gép")}});
        }
        fx->RunSteps({185, 185});
        // Rows 1 and 7 fulfil all conditions and become 4; two of them show that the step doesn't
        // stop at the first. Rows 2 to 4 have an empty, a null and no serial number, row 5 is a B
        // movement, and row 6 already has the code 1.
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT sorszam, afakod FROM konyv ORDER BY sorszam")),
                 (QStringList{QStringLiteral("1 | 4"), QStringLiteral("2 | 0"), QStringLiteral("3 | 0"),
                              QStringLiteral("4 | 0"), QStringLiteral("5 | 0"), QStringLiteral("6 | 1"),
                              QStringLiteral("7 | 4")}));
    }

    // Step 21 takes the purchase prices from the stock ledger once: the whole step list, run three
    // times, leaves a price the user set afterwards as it is. A mark left empty by an older program
    // is a run that finished; a numeric one is the last product its run did, which keeps its price.
    void purchasePricesComeFromTheLedgerOnce_data() {
        QTest::addColumn<bool>("olderRun");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<double>("afterFirst");
        // The product costs 5 in its own record and 9 in the ledger, so the expected figure tells
        // whether the step touched it. Without a mark the step runs and gives 9.
        QTest::newRow("never run") << false << QString() << 9.0;
        QTest::newRow("finished by an older program") << true << QStringLiteral("") << 5.0;
        // The mark 1 names the product itself as the last one done, so it keeps 5. The mark 0 in
        // the next row lies before product 1, so the run goes on from there and the price becomes
        // 9.
        QTest::newRow("stopped by an older program after the product") << true << QStringLiteral("1") << 5.0;
        QTest::newRow("stopped by an older program before the product") << true << QStringLiteral("0") << 9.0;
    }
    void purchasePricesComeFromTheLedgerOnce() {
        QFETCH(bool, olderRun);
        QFETCH(QString, mark);
        QFETCH(double, afterFirst);
        ScriptedDialogs dialogs;
        db().exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'UbeszarToAru2UpgradeKesz'"));
        // A missing mark and an empty one mean opposite things, never run and finished, so the row
        // is inserted just for the cases with an older run and left out otherwise.
        if (olderRun)
            db().exec(
                QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('UbeszarToAru2UpgradeKesz', ?)"),
                {mark});
        fx->InsertRow(QStringLiteral("aru2"), {{QStringLiteral("kod"), 1},
                                               {QStringLiteral("szolgaltatas"), 0},
                                               {QStringLiteral("beszerzesiar"), 5.0}});
        fx->InsertRow(QStringLiteral("konyv"), {{QStringLiteral("sorszam"), 1},
                                                {QStringLiteral("arukod"), 1},
                                                {QStringLiteral("mozgaskod"), QStringLiteral("B")},
                                                {QStringLiteral("egysegar"), 9.0},
                                                {QStringLiteral("rontott"), 0},
                                                {QStringLiteral("afakod"), QStringLiteral("1")}});
        fx->InsertRow(QStringLiteral("konyv2"), {{QStringLiteral("sorszam"), 1}});
        // Reads the price from the table on each call, so the same lambda serves before and after
        // the user's change.
        auto price = [this] {
            return scalar(QStringLiteral("SELECT beszerzesiar FROM aru2 WHERE kod = 1")).toDouble();
        };
        fx->UpgradeAll();
        QCOMPARE(price(), afterFirst);
        // The figure differs from both 5 and 9, so whichever source a later run took the price
        // from, the final check would notice.
        db().exec(QStringLiteral("UPDATE aru2 SET beszerzesiar = 123.45 WHERE kod = 1"));
        fx->UpgradeAll();
        fx->UpgradeAll();
        // The exceptions of a full run are gathered in the log, so a step that failed wouldn't
        // stop the test by itself and an unchanged price could just mean a broken step. The joined
        // log serves as the message when the check fails.
        QVERIFY2(fx->exceptionLog.isEmpty(), qPrintable(fx->exceptionLog.join(QLatin1Char('\n'))));
        QCOMPARE(price(), 123.45);
    }

    // A rerun of the whole list changes no row of the code lists and settings it fills.
    // The inquiries' change log of an older form: numbers given by hand and one number twice. The
    // upgrade numbers them apart from the sequence, and the positions without a rights row keep the
    // every right they had without one; a position made after the upgrade gets none.
    void theChangeLogIsNumberedApartAndRightsAreKept() {
        // The older form is made by loosening the table: without the primary key the number 4 can
        // be stored twice, and BY DEFAULT lets an insert give its own number, which an identity
        // column that is generated always refuses.
        db().exec(QStringLiteral("ALTER TABLE crm_megkereses_log DROP CONSTRAINT pk_crm_megkereses_log; "
                                 "ALTER TABLE crm_megkereses_log ALTER COLUMN kod SET GENERATED BY DEFAULT"));
        // The text keeps the number the row was entered with, so it can be recognised after the
        // step has given it another one.
        for (const int kod : {4, 4, 9})
            db().exec(QStringLiteral(
                          "INSERT INTO crm_megkereses_log (kod, megkereseskod, rogzito) VALUES (?, 1, ?)"),
                      {kod, QStringLiteral("sor %1").arg(kod)});
        db().exec(QStringLiteral(
            "INSERT INTO crm_beosztas (kod, megnevezes) VALUES (1, 'Értékesítő'), (2, 'Vezető')"));
        db().exec(
            QStringLiteral("INSERT INTO crm_engedelyek (csoport_kod, letrehozas, modositas, torles, rogzito, "
                           "rogz_datum) VALUES (1, 'N', 'S', 'N', 'admin', current_date)"));
        fx->RunSteps({228});
        // One of the two rows numbered 4 keeps its number and the other gets 10, the highest
        // number 9 plus one. Row 9 stays, so numbers already unique are not handed out anew.
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT kod, rogzito FROM crm_megkereses_log ORDER BY kod")),
                 (QStringList{QStringLiteral("4 | sor 4"), QStringLiteral("9 | sor 9"),
                              QStringLiteral("10 | sor 4")}));
        const QString rights = QStringLiteral(
            "SELECT csoport_kod, letrehozas || modositas || torles FROM crm_engedelyek WHERE csoport_kod IS "
            "NOT NULL ORDER BY csoport_kod");
        // Position 1 had a rights row and keeps N, S and N. Position 2 had none and gets I, M and
        // M, and so does the entry with the code 0, which was never among the positions entered
        // here.
        QCOMPARE(fx->RowsText(rights), (QStringList{QStringLiteral("0 | IMM"), QStringLiteral("1 | NSN"),
                                                    QStringLiteral("2 | IMM")}));
        // The insert further down is the same but for the number and succeeds, so it is the number
        // given by hand that is refused here: the column is back to numbers that just the table
        // hands out.
        QVERIFY_THROWS_EXCEPTION(
            EDbError,
            db().exec(QStringLiteral("INSERT INTO crm_megkereses_log (kod, megkereseskod) VALUES (11, 1)")));
        db().exec(QStringLiteral("INSERT INTO crm_beosztas (kod, megnevezes) VALUES (3, 'Új')"));
        // Position 3 was made after the first run. Three rights rows, for 0, 1 and 2, mean that
        // the second run didn't take it for one of the old positions and give it every right.
        fx->RunSteps({228});
        QCOMPARE(fx->RowsText(rights).size(), 3);
        db().exec(QStringLiteral("INSERT INTO crm_megkereses_log (megkereseskod) VALUES (1)"));
        // The next number is 11, right after the 10 the step handed out. The sequence was
        // therefore moved on to the highest number; left behind, it would run into a number
        // already in use.
        QCOMPARE(scalar(QStringLiteral("SELECT max(kod) FROM crm_megkereses_log")).toInt(), 11);
    }

    void shippingTextTakesTheInvoiceLinesUnderTheirAccentedKeysFirst() {
        // The pattern covers both spellings of the invoice lines in any case, and the text table
        // is emptied as well, so the step composes its text from nothing but the rows entered
        // below.
        db().exec(QStringLiteral(
            "DELETE FROM szallitotorzs; DELETE FROM beallit WHERE lower(cim) LIKE 'sz_mla %'"));
        // An accented key wins even when its value is empty; a line without either key is empty.
        db().exec(QStringLiteral(
            "INSERT INTO beallit (cim, ertek) VALUES ('Számla 1.sor', 'Első'), ('Szamla 1.sor', 'Régi'), "
            "('SZAMLA 2.SOR', 'Második'), ('Számla 3.sor', ''), ('Szamla 3.sor', 'Harmadik'), ('Szamla "
            "6.sor', 'Hatodik')"));
        fx->RunSteps({20});
        QCOMPARE(scalar(QStringLiteral("SELECT replace(leiras, chr(13) || chr(10), '/') FROM szallitotorzs "
                                       "WHERE sorszam = 1"))
                     .toString(),
                 QStringLiteral("Első/Második////Hatodik"));
    }

    void missingIntrastatCountriesAreAddedAndPresentOnesKept() {
        // Kosovo is entered with a name and a membership flag of its own, so that an overwritten
        // row could be told from one that was left alone. The other five codes are just missing.
        db().exec(QStringLiteral("DELETE FROM intrastat_orszag WHERE kod IN ('EU', 'XX', 'CV', 'XK', 'XM', "
                                 "'XS'); INSERT INTO intrastat_orszag (kod, megnevezes, eu) VALUES ('XK', "
                                 "'Kosovo', 1)"));
        fx->RunSteps({103, 103});
        // The five missing countries come in once each with eu at 0, although the step ran twice,
        // and XK still has the name and the 1 it was given above.
        QCOMPARE(fx->RowsText(QStringLiteral("SELECT kod, megnevezes, eu FROM intrastat_orszag WHERE kod IN "
                                             "('EU', 'XX', 'CV', 'XK', 'XM', 'XS') ORDER BY kod")),
                 (QStringList{QStringLiteral("CV | Zöld-foki-szigetek | 0"),
                              QStringLiteral("EU | Európai Únió | 0"), QStringLiteral("XK | Kosovo | 1"),
                              QStringLiteral("XM | Montenegró | 0"), QStringLiteral("XS | Szerbia | 0"),
                              QStringLiteral("XX | Ismeretlen ország | 0")}));
    }

    void rerunChangesNoRow() {
        ScriptedDialogs dialogs;
        // The first full run may still fill and reorder things, so it comes before the snapshot.
        // What has to stay the same is the state after it and not the fresh schema.
        fx->UpgradeAll();
        QVERIFY(fx->exceptionLog.isEmpty());
        // Two settings are left out because they tell about the runs themselves, the build number
        // and the mark of the purchase price step. Each query has a fixed order; without one the
        // same rows could come back in another order and look like a change.
        const QStringList queries = {
            QStringLiteral(
                "SELECT kod, sorszam, kulcs, betukod, megnevezes, rejtett FROM afakulcs ORDER BY kod"),
            QStringLiteral("SELECT * FROM szamlaszotar ORDER BY kod"),
            QStringLiteral("SELECT * FROM mozgaskod ORDER BY mozgas"),
            QStringLiteral(
                "SELECT cim, ertek FROM beallit WHERE cim NOT IN ('DBBuildNo', 'UbeszarToAru2UpgradeKesz') "
                "ORDER BY cim"),
            QStringLiteral("SELECT kod, megnevezes, eu FROM intrastat_orszag ORDER BY kod"),
            QStringLiteral(
                "SELECT tipus, nyelvkod, megnevezes, fejlecoszlopok, teteloszlopok FROM nyomtatasisablonok "
                "ORDER BY tipus, nyelvkod"),
            QStringLiteral("SELECT * FROM penztargep_tetelgyujto ORDER BY id"),
            QStringLiteral(
                "SELECT mozgas, megnevezes, megnevezes2 FROM crm_bizonylattipus ORDER BY sorszam")};
        QList<QStringList> first;
        for (const QString& q : queries)
            first << fx->RowsText(q);
        // Two further runs, so a step that changes something just every other time, or one whose
        // second run prepares a change for the third, is caught as well.
        fx->UpgradeAll();
        fx->UpgradeAll();
        QVERIFY(fx->exceptionLog.isEmpty());
        // The snapshots were taken in the order of the queries, so the index alone ties a result
        // to its query.
        for (int i = 0; i < queries.size(); ++i)
            QCOMPARE(fx->RowsText(queries[i]), first[i]);
        // The order the first run gave: 27 % first, then the 18 % rate and the 25 % rate before 20 %.
        QCOMPARE(scalar(QStringLiteral("SELECT kod FROM afakulcs WHERE sorszam = 1")).toString(),
                 QStringLiteral("27"));
        // Compares the sort numbers and not the codes, which are texts. Code 13 is the 20 % rate,
        // and code 1 has to stand somewhere before it; their exact places are left open.
        QVERIFY(scalar(QStringLiteral(
                           "SELECT (SELECT sorszam FROM afakulcs WHERE kod = '1') < (SELECT sorszam FROM "
                           "afakulcs WHERE kod = '13')"))
                    .toBool());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM szamlaszotar")).toInt(), 61);
        // 208 further countries and five more codes, Bulgaria and Romania members.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM intrastat_orszag WHERE eu = 0")).toInt(),
                 208 + 5 - 2);
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the code moc
// generates for it has to be included after it. Without that include the meta-object functions
// would have no definition and the program wouldn't link.
CV_TEST_MAIN(TestUpgradeStepData)
#include "test_upgradestepdata.moc"
