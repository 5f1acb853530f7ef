// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice lists on a company schema: which invoices a filter record lists (states, settlement,
// kinds, advances, customers typed and picked, groups, items), the remaining amount with warranty
// data, the statement the customer sheet narrows, and the list window in both modes: its caption and
// totals, the action states by rights and rows, the refresh after a saved invoice, the kept list
// state; the filter window's rules; the view and print offered to the customer sheet.
#include "InvoiceRows.h"
#include "common/DataGrid.h"
#include "common/DocumentActions.h"
#include "common/LanguageFormats.h"
#include "common/NotificationHub.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicelists/InvoiceListTargets.h"
#include "invoicelists/filter/Tszamlaszuresform.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/view/TSzamlakivetitForm.h"
#include "platform/PrinterCatalog.h"
#include "support/CupsTestQueue.h"
#include "support/QuietMainWindowServices.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextEdit>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::ShippedLayoutCapture;

namespace {

// A fixed day handed to the statement, so the overdue rows come out the same whenever the tests
// run. N3, due on 2026-02-10 and half paid, is a month overdue on it.
const QDate kToday(2026, 3, 10);

} // namespace

// The tests share one schema that initTestCase fills once, and several compare whole lists or
// counts such as ten outgoing invoices. A test that adds an invoice therefore has to take it off
// again, through test::Finally or a rollback, both of which also run when a failed check returns
// early. Qt Test runs private slots that return void and take no arguments, so helpers with
// parameters can stand among the slots without being run as tests.
class TestInvoiceList : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Customer codes given by the fixture in initTestCase. They are needed wherever an invoice is
    // tied to its customer or a customer is picked by code.
    int alma = 0, obrien = 0, korte = 0;
    // The rights the session's user holds, by name; "*" stands for every right. HasRight looks in
    // this list at each call, so a test can change it while a window is open.
    QStringList rights;
    // The ids passed to Session().LogEvent since the current test, or data row, began. Tests look
    // for an id with contains, so other events logged along the way do no harm.
    QList<int> events;

    DbConnection& db() { return fx->db(); }

    void invoice(const QString& number, int serial, int customer, const QString& name,
                 const QVariantMap& more = {}) {
        test::InsertOutgoingInvoice(*fx, number, serial, customer, name, more);
    }

    // Runs the outgoing statement for a filter and returns the invoice numbers in the order of the
    // result, so a comparison checks the sorting too. The order asked for by "szamlaszam" follows
    // the serial number, not the text: K8 with serial 0 comes first, and E9 stands before E10.
    QStringList listed(const TSzamlaSzuroAdatok& f, const QString& extra = {}) {
        InvoiceListStatement st = InvoiceListQuery::Outgoing(db(), f, "szamlaszam", false, kToday);
        // The insert position is counted from the end, which puts the extra condition just before
        // the last line of the statement. It must go in before the text is joined and run.
        if (!extra.isEmpty())
            st.sql.insert(st.sql.size() - 1, extra);
        InvoiceListQuery::ResolvePostingLine(db(), st.sql, false);
        QSqlQuery q = db().execNamed(st.sql.join('\n'), st.params);
        QStringList out;
        while (q.next())
            out << q.value(q.record().indexOf("szamlaszam")).toString();
        return out;
    }

    // The department of N1 and of every item row taken off again.
    void clearDepartments() {
        db().exec("UPDATE kimeno SET reszlegszam = NULL WHERE szamlaszam = 'N1'");
        db().exec("UPDATE konyv2 SET reszlegszam = NULL");
    }
    // The outgoing list of Alma's invoices, shown and standing on `number`.
    static bool showAlmasInvoice(TSzamlalekerdform& form, const char* number) {
        // InitList comes before the filter is written and show comes after it, because the list is
        // read by the time show returns. LocateInvoice then gives false when the number is not in
        // the list, which callers check with QVERIFY.
        form.InitList();
        form.Szures->Szuro.Vevo = "alma";
        form.show();
        return form.LocateInvoice(number);
    }

    // The widest filter: the defaults of Reset with the groups offered but none ticked. Unticked
    // groups do not narrow the list, as the "everything" row shows with all ten invoices. Tests
    // start from this record and change a field or two.
    TSzamlaSzuroAdatok all() {
        TSzamlaSzuroAdatok f;
        f.Reset();
        // The codes match the data: Alma has customer group 5, the first entry here, and N2 has
        // invoice group 2, the second entry of the list below. The filter rows tick the groups by
        // these positions, so reordering the entries would change what they test.
        f.VevoCsoportok[0] = {{5, "Kiemelt", false}, {6, "Egyéb", false}};
        f.SzamlaCsoportok = {{1, "Bolt", false}, {2, "Web", false}};
        return f;
    }

private slots:
    // Builds the schema and its invoices once for the whole run. Each invoice is shaped to fall in
    // or out of particular filters, so changing one field can alter several expected lists,
    // captions and totals.
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        // The windows format amounts by the default locale. The expected texts, such as a decimal
        // comma and a no-break space between thousands, depend on it being Hungarian before a
        // window is made.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx->currency(1, "Ft", 2, 0, 0, 0, 0);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Átutalás"}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
        // Both hooks capture this object, and the session outlives it, which is why
        // cleanupTestCase clears them. Rights are answered from the rights list and logged ids are
        // gathered in events.
        Session().HasRight = [this](const QString& r) { return rights.contains(r) || rights.contains("*"); };
        Session().LogEvent = [this](int id, int, const QString&, const QString&) { events << id; };
        alma = fx->customer("Alma Kft.", {{"ucsop1", 5}});
        obrien = fx->customer("O'Brien Bt.");
        korte = fx->customer("Körte Zrt.");
        const int product = fx->product("P1", "Termék");
        // Paid in full a day before it was due, so it counts as settled but not as paid late. It
        // has one printed copy, which makes it the single row of the "printed" filter.
        invoice("N1", 1, alma, "Alma Kft.",
                {{"kelt", "2026-03-01"},
                 {"esedekesseg", "2026-03-05"},
                 {"kifizetes", "2026-03-04"},
                 {"kiegyenlitve", 1270.0},
                 {"peldanyszam", 1}});
        // The ledger row gives N1 an item with a serial number. No other invoice gets an item
        // here, so filters that look at items list N1 and leave out N3, although both belong to
        // Alma.
        fx->ledger("S", product, 1, 1000, {{"bizonylatszam", "N1"}}, {{"gyariszam", "SN-1"}, {"rejtett", 0}});
        // Issued at 15:30, so a filter ending on 2026-03-02 finds it only if the end date covers
        // the whole day. A comparison with midnight would lose it.
        invoice("N2", 2, obrien, "O'Brien Bt.",
                {{"kelt", "2026-03-02 15:30"}, {"brutto", 2540.0}, {"csopkod", 2}});
        // Half paid and past its due date with no settlement date given: 1000 - 500 leaves 500. It
        // therefore appears as outstanding, overdue, partly settled and paid late, but not as
        // fulfilled late.
        invoice("N3", 3, alma, "Alma Kft.",
                {{"kelt", "2026-02-01"},
                 {"esedekesseg", "2026-02-10"},
                 {"brutto", 1000.0},
                 {"kiegyenlitve", 500.0}});
        // Settled five days after it was due and with 1200 paid on 1000. It is thus the row for
        // both "fulfilled late" and "overpaid", and it counts as settled although the amounts
        // differ.
        invoice("L4", 4, korte, "Körte Zrt.",
                {{"esedekesseg", "2026-02-15"},
                 {"kifizetes", "2026-02-20"},
                 {"brutto", 1000.0},
                 {"kiegyenlitve", 1200.0}});
        invoice("R5", 5, korte, "Körte Zrt.", {{"rontott", 1}});
        // S6 and N7 name each other in stornoszam. The flag storno on S6 marks the cancelling
        // side, and N7, which has the number without the flag, is the cancelled one.
        invoice("S6", 6, korte, "Körte Zrt.", {{"storno", 1}, {"stornoszam", "N7"}});
        invoice("N7", 7, korte, "Körte Zrt.", {{"stornoszam", "S6"}});
        // Type "2" is a manual invoice. It has serial 0, which puts it at the head of lists sorted
        // by serial number.
        invoice("K8", 0, korte, "Körte Zrt.", {{"tipus", "2"}});
        // Two advances that differ in what is left of them: E9 still has its 500, E10 has nothing
        // left. The "fully used advances" row has to drop E9 and keep E10.
        invoice("E9", 9, korte, "Körte Zrt.",
                {{"tipus", "4"}, {"elolegfennmarado", 500.0}, {"valutabrutto", 500.0}});
        invoice("E10", 10, korte, "Körte Zrt.",
                {{"tipus", "4"}, {"elolegfennmarado", 0.0}, {"valutabrutto", 500.0}});
        test::InsertIncomingInvoice(*fx, 1, korte);
        // This supplier invoice is voided, yet the incoming list without a filter still counts it:
        // its caption says two rows.
        test::InsertIncomingInvoice(*fx, 2, korte,
                                    {{"szamlaszam", "SZ-101"},
                                     {"kelt", "2026-03-04"},
                                     {"rontott", 1},
                                     {"netto", 200.0},
                                     {"brutto", 254.0}});
    }
    void cleanupTestCase() {
        // The hooks hold a pointer to this object, so they are cleared before it goes. The fixture
        // goes last, as the schema must outlast whatever still uses it.
        Session().HasRight = nullptr;
        Session().LogEvent = nullptr;
        fx.reset();
    }
    // Qt Test calls this before each test and before each row of a data-driven test. A test may
    // therefore narrow the rights list without restoring it, but one that replaces
    // Session().HasRight itself has to put it back.
    void init() {
        rights = {"*"};
        events.clear();
    }

    // The first column is a small command that filterListsInvoices turns into a change of the
    // widest filter, and the second is the expected list in order. "settle 4", for instance, sets
    // Kiegyenlites to 4, and "name alma" types alma as the customer.
    void filterListsInvoices_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("everything") << "" << QStringList{"K8", "N1", "N2", "N3", "L4",
                                                         "R5", "S6", "N7", "E9", "E10"};
        QTest::newRow("normal only") << "normal" << QStringList{"K8", "N1", "N2", "N3", "L4", "E9", "E10"};
        QTest::newRow("voided only") << "voided" << QStringList{"R5"};
        QTest::newRow("cancelling only") << "storno" << QStringList{"S6"};
        QTest::newRow("cancelled only") << "cancelled" << QStringList{"N7"};
        QTest::newRow("settled") << "settle 2" << QStringList{"N1", "L4"};
        // Voided, cancelling and cancelled invoices are here as well, because this row narrows the
        // settlement alone and leaves the four states ticked. N1 and L4 are missing, being the two
        // settled ones.
        QTest::newRow("outstanding") << "settle 3"
                                     << QStringList{"K8", "N2", "N3", "R5", "S6", "N7", "E9", "E10"};
        QTest::newRow("overdue outstanding") << "settle 4" << QStringList{"N3"};
        // Takes in invoices still open after their due date as well as those settled after it: N3
        // was never fully paid, L4 was paid on 2026-02-20 when due on 2026-02-15. The next row
        // keeps L4 alone.
        QTest::newRow("paid late") << "settle 5" << QStringList{"N3", "L4"};
        QTest::newRow("fulfilled late") << "settle 6" << QStringList{"L4"};
        QTest::newRow("partly settled") << "settle 7" << QStringList{"N3"};
        QTest::newRow("overpaid") << "settle 8" << QStringList{"L4"};
        // An apostrophe would end a text literal in SQL, so this row fails if the typed name goes
        // into the statement unprotected. It also matches in lower case, as the stored name is
        // O'Brien Bt.
        QTest::newRow("name typed with an apostrophe") << "name o'b" << QStringList{"N2"};
        QTest::newRow("name typed in lower case") << "name alma" << QStringList{"N1", "N3"};
        QTest::newRow("customer picked") << "picked" << QStringList{"N1", "N3"};
        QTest::newRow("manual invoices") << "manual" << QStringList{"K8"};
        // Unticking two of the advance choices removes just the advances that fall under them.
        // Ordinary and manual invoices stay, since the choice does not concern them.
        QTest::newRow("fully used advances")
            << "advance used" << QStringList{"K8", "N1", "N2", "N3", "L4", "R5", "S6", "N7", "E10"};
        QTest::newRow("issue dates, the last day whole") << "dates" << QStringList{"N1", "N2"};
        QTest::newRow("printed") << "printed" << QStringList{"N1"};
        QTest::newRow("invoice group") << "group" << QStringList{"N2"};
        // Alma is in the ticked group with both N1 and N3, but N3 has no item row and is therefore
        // not listed.
        QTest::newRow("customer group lists invoices with items") << "customer group" << QStringList{"N1"};
        // The filter types "sn-1" while the item holds "SN-1", so the match must ignore case.
        QTest::newRow("serial number of goods") << "serial" << QStringList{"N1"};
        // The bounds 3 and 4 are compared with the invoices' serial numbers, and both ends belong
        // to the range: N3 has serial 3 and L4 serial 4.
        QTest::newRow("serial bounds") << "serials" << QStringList{"N3", "L4"};
    }
    // Applies one command to a fresh filter and compares the full list, order included. A command
    // that no branch knows leaves the filter at its widest, which is how the empty one of
    // "everything" works.
    void filterListsInvoices() {
        QFETCH(QString, change);
        QFETCH(QStringList, rows);
        TSzamlaSzuroAdatok f = all();
        if (change == "normal")
            f.Rontott = f.Storno = f.Stornirozott = false;
        else if (change == "voided")
            f.Normal = f.Storno = f.Stornirozott = false;
        else if (change == "storno")
            f.Normal = f.Rontott = f.Stornirozott = false;
        else if (change == "cancelled")
            f.Normal = f.Rontott = f.Storno = false;
        else if (change.startsWith("settle "))
            f.Kiegyenlites = quint8(change.mid(7).toInt());
        else if (change.startsWith("name "))
            f.Vevo = change.mid(5);
        else if (change == "picked") {
            // A picked customer carries the name, the code and the flag together. With the flag
            // set the customer counts as chosen from the list rather than as typed letters.
            f.Vevo = "Alma Kft.";
            f.VevoKod = alma;
            f.VevoValasztott = true;
        } else if (change == "manual")
            f.Gepi = f.Eloleg = false;
        else if (change == "advance used")
            f.ElolegNemUres = f.ElolegTeli = false;
        else if (change == "dates") {
            f.KeltTol = QDate(2026, 3, 1);
            f.KeltIg = QDate(2026, 3, 2);
        } else if (change == "printed")
            f.NemNyomtatott = false;
        else if (change == "group")
            f.SzamlaCsoportok[1].Kijelolt = true;
        else if (change == "customer group")
            f.VevoCsoportok[0][0].Kijelolt = true;
        else if (change == "serial")
            f.Gyariszam = "sn-1";
        else if (change == "serials") {
            f.SzamlaszamTol = "3";
            f.SzamlaszamIg = "4";
        }
        QCOMPARE(listed(f), rows);
    }

    // Passing true to Outgoing asks for the further columns, which the other statements built here
    // do without. The group comes out by name, so ucsop needs a row for code 5, the group of Alma.
    void furtherColumnsShowGroupsAndDiscount() {
        fx->insert("ucsop", {{"csoport", 1}, {"kod", 5}, {"megnevezes", "Kiemelt"}});
        const test::Finally groups([this] { db().exec("DELETE FROM ucsop"); });
        // Sets up the discount by numbers: one piece at an original price of 1100 against a net of
        // 1000 gives 1100 - 1000 = 100. The decimals of the net are set to 0 for the rounding.
        db().exec(
            "UPDATE konyv SET eredetiegysegar = 1100, netto = 1000, knetto = 0 WHERE bizonylatszam = 'N1'");
        InvoiceListStatement st = InvoiceListQuery::Outgoing(db(), all(), "NEV", true, kToday);
        InvoiceListQuery::ResolvePostingLine(db(), st.sql, false);
        QSqlQuery q = db().execNamed(st.sql.join('\n'), st.params);
        QString group;
        // Starts at -1 so that a missing N1 row shows up as -1 and not as a discount of zero.
        double discount = -1;
        while (q.next())
            if (q.value(q.record().indexOf("szamlaszam")).toString() == "N1") {
                group = q.value(q.record().indexOf("csoport1")).toString();
                discount = q.value(q.record().indexOf("nettokedvezmeny")).toDouble();
            }
        QCOMPARE(group, QString("Kiemelt"));
        QCOMPARE(discount, 100.0);
    }

    // The added condition begins with AND and uses the alias m. The statement must therefore keep
    // that alias, and must have a condition for the AND to continue just before its last line.
    void customerSheetNarrowsTheStatement() {
        // The customer sheet puts its own condition before the last line of the statement.
        QCOMPARE(listed(all(), " AND m.szamlaszam IN ('N2', 'E9')"), (QStringList{"N2", "E9"}));
    }

    // Expects one piece of text for each criterion: kinds, states, customer and settlement. The
    // criteria left at their widest, such as the groups and dates, add none, which is why there
    // are exactly four.
    void filterDescriptionNamesTheCriteria() {
        TSzamlaSzuroAdatok f = all();
        f.Vevo = "Alm";
        f.Rontott = f.Storno = f.Stornirozott = false;
        f.Kiegyenlites = SettlementOutstanding;
        const InvoiceListStatement st = InvoiceListQuery::Outgoing(db(), f, "kelt", false, kToday);
        QCOMPARE(st.description.size(), 4);
        QCOMPARE(st.description[0], QString("összes számlafaj,"));
        QCOMPARE(st.description[1], QString("Normál tételek,"));
        QCOMPARE(st.description[2], QString("a vevő \"Alm\" betűkkel kezdődik,"));
        // The last piece may begin with either of two linking words, and the test accepts both.
        // The rest of the sentence has to match.
        QVERIFY2(st.description[3] == "továbbá kiegyenlítés szerint: kintlevőséges számlák." ||
                     st.description[3] == "valamint kiegyenlítés szerint: kintlevőséges számlák.",
                 qPrintable(st.description[3]));
    }

    // N2 starts with 2540 unpaid. Before the deadline both guarantees count, 2540 + 100 + 50 =
    // 2690; after it the 100 in garancialis drops out and the 50 in joteljesites stays, which
    // gives 2590.
    void warrantyAddsGuaranteeUntilItsDeadline() {
        // Builds and runs the statement afresh at each call, so every comparison sees the amounts
        // as they stand after the latest update. The result maps invoice numbers to remaining
        // amounts.
        const auto remaining = [this] {
            InvoiceListStatement st = InvoiceListQuery::Outgoing(db(), all(), "szamlaszam", false, kToday);
            InvoiceListQuery::ResolvePostingLine(db(), st.sql, false);
            QSqlQuery q = db().execNamed(st.sql.join('\n'), st.params);
            QHash<QString, double> out;
            while (q.next())
                out.insert(q.value(q.record().indexOf("szamlaszam")).toString(),
                           q.value(q.record().indexOf("fennmarado")).toDouble());
            return out;
        };
        QCOMPARE(remaining().value("N2"), 2540.0);
        // Registered before the first update, so the columns go back to NULL even if a comparison
        // in between fails. Later tests rely on the plain remaining amounts.
        const test::Finally undo([this] {
            db().exec(
                "UPDATE kimeno SET garancialis = NULL, joteljesites = NULL, garancialis_hatarido = NULL");
        });
        // The deadline is counted from the database's CURRENT_DATE and not from kToday, so it lies
        // five days ahead, and later one day back, on whatever day the test runs.
        db().exec(
            "UPDATE kimeno SET garancialis = 100, joteljesites = 50, garancialis_hatarido = CURRENT_DATE + 5 "
            "WHERE szamlaszam = 'N2'");
        QCOMPARE(remaining().value("N2"), 2690.0);
        db().exec("UPDATE kimeno SET garancialis_hatarido = CURRENT_DATE - 1 WHERE szamlaszam = 'N2'");
        QCOMPARE(remaining().value("N2"), 2590.0);
        // The plain difference again for every other invoice.
        QCOMPARE(remaining().value("N3"), 500.0);
    }

    // The remaining total adds each invoice's remaining amount as the list shows it: rounded to the
    // invoice's decimals (halves away from zero), a cash-rounded one to a multiple of five, a foreign
    // one at its rate; whole amounts and fractional ones, forints and euros alike.
    void totalsAddEachRemainingAmountRoundedAsTheListShowsIt() {
        // Rolls the transaction back when the scope ends, also when a failed check leaves the test
        // early. The customer and the seven invoices below then vanish together, and the ten
        // outgoing invoices of the other tests remain.
        struct Undo {
            DbConnection& c;
            ~Undo() { c.rollbackTrans(); }
        } undo{db()};
        db().beginTrans();
        const int customer = fx->customer("Kerekítő Kft.");
        struct Row {
            const char* number;
            int decimals;
            const char* currency;
            double gross, paid, currencyGross, rate;
            int cash;
        };
        // T6 is 10,01 euros at 390.37, which makes 3907.6037 and shows as 3907.60. T7 has 3000 of
        // 4000 left, or 7,5 euros at 400; rounding the euros to whole ones first would give 8 and
        // thus 3200, so the expected 3000 rules that order out.
        const Row rows[] = {{"T1", 0, "Ft", 1270, 0, 1270, 1, 0},             // whole: 1 270
                            {"T2", 0, "Ft", 1270.5, 0, 1270.5, 1, 0},         // a half: 1 271
                            {"T3", 2, "Ft", 100.125, 0, 100.125, 1, 0},       // 100,13
                            {"T4", 0, "Ft", 1272, 0, 1272, 1, 1},             // cash-rounded: 1 270
                            {"T5", 0, "Ft", -12.5, 0, -12.5, 1, 0},           // credit, a half: -13
                            {"T6", 2, "EUR", 3907.6037, 0, 10.01, 390.37, 0}, // 3 907,60
                            {"T7", 0, "EUR", 4000, 1000, 10, 400, 0}};        // 7,5 euros left: 3 000
        for (const Row& r : rows)
            invoice(r.number, 0, customer, "Kerekítő Kft.",
                    {{"kbrutto", r.decimals},
                     {"valutanem", r.currency},
                     {"brutto", r.gross},
                     {"kiegyenlitve", r.paid},
                     {"valutabrutto", r.currencyGross},
                     {"arfolyam", r.rate},
                     {"kerekit05", r.cash},
                     {"szamlaev", 2027}});
        TSzamlaSzuroAdatok f = all();
        f.Vevo = "Kerek";
        // The totals are read over db() itself, because the rows are not committed and another
        // connection would not see them. The customer filter keeps the sum to the seven invoices
        // just added.
        const InvoiceListTotals t = InvoiceListQuery::ReadTotals(
            db(), InvoiceListQuery::Outgoing(db(), f, "szamlaszam", false, kToday), false);
        QCOMPARE(t.count, 7);
        // The rounded amounts add up to 10805.73. Rounding the sum once instead of each invoice
        // would not give this figure.
        QCOMPARE(t.remaining, 1270 + 1271 + 100.13 + 1270 - 13 + 3907.60 + 3000);
        // The gross is added up unrounded, unlike the remaining amount: the 1270.5 and 3907.6037
        // enter as they are stored.
        QCOMPARE(t.gross, 1270 + 1270.5 + 100.125 + 1272 - 12.5 + 3907.6037 + 4000);
    }

    // The filter keeps Alma's two invoices: 1270 of N1 and 1000 of N3 make 2 270, and the 500
    // still open on N3 is what remains. SetFiltered adds the note on filtering to the caption.
    void outgoingListShowsCaptionAndTotals() {
        TSzamlalekerdform form(fx->dm());
        form.SetIncomingMode(false);
        form.InitList();
        form.Szures->Szuro.Vevo = "alma";
        form.SetFiltered(true);
        form.show();
        QCOMPARE(form.windowTitle(), QString("Számlák lekérdezése - 2 tétel listázva (Szűrt lista)"));
        // The totals come over a connection of their own, after the first page. Amounts are grouped
        // with a no-break space, as the Hungarian workstation writes them.
        QTRY_COMPARE(form.BruttoOsszesen->text(), QString("2\u00A0270 Ft"));
        // Compared without waiting, unlike the gross above, so the window has to fill in both
        // totals in the same step.
        QCOMPARE(form.FennmaradoOsszesen->text(), QString("500 Ft"));
        QVERIFY(events.contains(13001));
        form.close();
    }

    void incomingListShowsSupplierInvoices() {
        TSzamlalekerdform form(fx->dm());
        // The direction is set before InitList and show, so that the caption, the rows and the
        // offered actions are all built for incoming invoices. This direction also logs its own
        // event id, 13003, and hides the storno.
        form.SetIncomingMode(true);
        form.InitList();
        form.show();
        QCOMPARE(form.windowTitle(), QString("Bejövő számlák lekérdezése - 2 tétel listázva"));
        QTRY_COMPARE(form.BruttoOsszesen->text(), QString("381 Ft"));
        QVERIFY(events.contains(13003));
        QVERIFY(form.Storno->isVisible() == false);
        form.close();
    }

    // "Nyomtatás" hands the list printer the direction's list with its shipped layout, whose columns
    // are fields of the list in all three languages.
    void listPrintUsesTheShippedLayoutOfItsDirection_data() {
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<QString>("layout");
        QTest::newRow("outgoing") << false << "szamlalek.ini";
        QTest::newRow("incoming") << true << "Bszamlalek.ini";
    }
    void listPrintUsesTheShippedLayoutOfItsDirection() {
        QFETCH(bool, incoming);
        QFETCH(QString, layout);
        // Stands in for the list printer from here to the end of the test: it records the print
        // requests and gathers what is wrong with the layouts. It has to exist before the action
        // is triggered.
        ShippedLayoutCapture printer;
        TSzamlalekerdform form(fx->dm());
        form.SetIncomingMode(incoming);
        form.InitList();
        form.show();
        form.ActNyomt->trigger();
        QCOMPARE(printer.requests.size(), 1);
        QVERIFY(printer.requests[0].layoutFile.endsWith(layout));
        QCOMPARE(printer.problems, QStringList());
        form.close();
    }

    // The settings hold a colour as a number with red in the lowest byte. For example 14331347 is
    // DAADD3 in hexadecimal, which reads backwards as red D3, green AD, blue DA and gives the
    // #d3adda expected below.
    void rowColoursFollowTheState() {
        // A colour setting that is not a number keeps its default.
        WriteRegistryString("Beállítások\\", "RontottHáttérColor", "piros");
        WriteRegistryString("Beállítások\\", "KintlevoHáttérColor", "14331347");
        // Puts back 8421631, hexadecimal 8080FF, which is the #ff8080 the window falls back to
        // when the setting is not a number.
        const test::Finally colour(
            [] { WriteRegistryString("Beállítások\\", "RontottHáttérColor", "8421631"); });
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        const auto background = [&form](const char* number) {
            // QVERIFY returns without a value when it fails, which would not compile in a lambda
            // that gives back a text. The inner lambda returns nothing and takes that return; a
            // failure is recorded, though the colour is still read afterwards.
            [&] { QVERIFY(form.LocateInvoice(number)); }();
            // Record numbers count from 1 and model rows from 0, hence the minus one.
            const QModelIndex cell = form.wwDBGrid1->gridModel()->index(form.List().recNo() - 1, 0);
            return form.wwDBGrid1->gridModel()->data(cell, Qt::BackgroundRole).value<QColor>().name();
        };
        QCOMPARE(background("N2"), QString("#d3adda")); // unpaid
        QCOMPARE(background("S6"), QString("#f79d9d")); // cancelling, unpaid: the storno colours win
        QCOMPARE(background("R5"), QString("#ff8080")); // voided, unpaid: the voided colours win
        form.close();
    }

    // With every right held, the state of the print action depends on the row alone, so it has to
    // change as the list moves from N1 to K8, a manual invoice.
    void manualInvoiceCannotBePrintedFromTheList() {
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QVERIFY(form.LocateInvoice("N1"));
        QVERIFY(form.ActNyomt2->isEnabled());
        QVERIFY(form.LocateInvoice("K8"));
        QVERIFY(!form.ActNyomt2->isEnabled());
        form.close();
    }

    // The rights change while the window is open, and Refresh has to work the action states out
    // again. With the view right and the manual voiding right, viewing and voiding are on while
    // storno and invoice print stay off.
    void voidingIsOfferedByTheRights() {
        rights = {"SZAMLA_KIVETIT"};
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QVERIFY(!form.Rontott->isEnabled());
        // A user with the manual-invoice voiding right alone is offered the voiding, not the storno.
        rights = {"KSZAMLA_RONTAS", "SZAMLA_KIVETIT"};
        form.Refresh();
        QVERIFY(form.Rontott->isEnabled());
        QVERIFY(!form.Storno->isEnabled());
        QVERIFY(form.SzamlaMegtekintes->isEnabled());
        QVERIFY(!form.ActNyomt2->isEnabled());
        form.close();
    }

    // The handler is called directly, which goes past the enabled state of the action. So it is
    // the handler's own check of the right that must refuse and show the warning.
    void viewWithoutRightShowsTheRefusal() {
        rights = {};
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        form.close();
    }

    // Reminders are issued from the list only by a user holding the right of issuing them: without
    // it the refusal is shown and no reminder is begun.
    void remindersNeedTheRightOfIssuingThem_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("without the right") << false;
        QTest::newRow("with the right") << true;
    }
    void remindersNeedTheRightOfIssuingThem() {
        QFETCH(bool, held);
        // Replaces the main window's services: reminders are reported as available, and each
        // request for their input table is counted. The count tells whether the run got past the
        // check of the right.
        struct Services : test::QuietMainWindowServices {
            int begun = 0;
            bool DunningAvailable() const override { return true; }
            QString CreateDunningInputTable() override {
                ++begun;
                return {};
            }
        } services;
        rights = {"SZAMLA_KIVETIT"};
        if (held)
            rights << "FIZETESI_FELSZ_KIALLITAS";
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        // The action is enabled in both rows of the test, so the missing right comes to light only
        // when it is triggered.
        QVERIFY(form.actDunning->isEnabled());
        ScriptedDialogs dialogs;
        // With the right held, advice to filter the list first appears and is answered with OK,
        // after which the run goes on to the input table once. Without it the refusal comes
        // instead and the count stays at 0.
        if (held)
            dialogs.expect(DialogKind::Information, "MSG_DUNNING_SZURES")
                .saying(
                    "Fizetési felszólítás indítása előtt ajánlott a számlalistát késedelmes kintlévőségekre "
                    "beszűrni!")
                .answer(mrOk);
        else
            dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
                .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                        "kapcsolatba a rendszergazdával!");
        form.actDunning->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(services.begun, held ? 1 : 0);
        form.close();
    }

    void savedInvoiceRefreshesTheList() {
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QCOMPARE(form.windowTitle(), QString("Számlák lekérdezése - 10 tétel listázva"));
        invoice("N11", 11, korte, "Körte Zrt.");
        const test::Finally undo([this] { db().exec("DELETE FROM kimeno WHERE szamlaszam = 'N11'"); });
        // The caption is compared straight after publish without letting events run, so the list
        // must refresh within the call. The invoice was inserted directly into the table, and this
        // message is what tells the window of it.
        Notifications().publish(note::DocumentSaved{"S", "N11"});
        QCOMPARE(form.windowTitle(), QString("Számlák lekérdezése - 11 tétel listázva"));
        form.close();
    }

    // The saved state holds both the filter and the current row. The full list of ten is shown in
    // between, so the return to two rows on N3 must come from the saved state.
    void restoredStateGivesTheSameListAndRow() {
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.Szures->Szuro.Vevo = "alma";
        form.SetFiltered(true);
        form.show();
        QVERIFY(form.LocateInvoice("N3"));
        form.SaveListState();
        form.TeljesListaExecute();
        QCOMPARE(form.windowTitle(), QString("Számlák lekérdezése - 10 tétel listázva"));
        form.RestoreListState();
        QCOMPARE(form.windowTitle(), QString("Számlák lekérdezése - 2 tétel listázva (Szűrt lista)"));
        QCOMPARE(form.CurrentKey(), QString("N3"));
        form.close();
    }

    void viewStepsThroughTheList() {
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.Szures->Szuro.Vevo = "alma";
        form.show();
        // The list is in issue-date order: N3, then N1.
        QVERIFY(form.LocateInvoice("N3"));
        ScriptedDialogs dialogs;
        QStringList shown;
        QString address;
        bool links = false, storno = false;
        // The handler runs while the view is open and holds up SzamlaMegtekintesExecute. It copies
        // what it sees into variables that are compared after the view has closed, since a check
        // macro cannot return from a lambda that yields a result.
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            shown << form.Kivetit->SorszamText->text();
            address = form.Kivetit->VevoRich->toPlainText();
            links = form.Kivetit->HiperlinkPanel->findChild<QLabel*>("ActNyomt2Label")->isEnabled();
            storno = form.Kivetit->HiperlinkPanel->findChild<QLabel*>("StornoLabel")->isEnabled();
            // The click steps to the next invoice inside the view. The list has to move along with
            // it, which the comparison of CurrentKey after closing relies on.
            form.Kivetit->BitBtn2->click();
            shown << form.Kivetit->SorszamText->text();
            return int(QDialog::Accepted);
        });
        form.SzamlaMegtekintesExecute();
        QCOMPARE(shown, (QStringList{"N3", "N1"}));
        // The links follow the list's actions: the invoice print and the storno run.
        QVERIFY(links);
        QVERIFY(storno);
        QCOMPARE(address, QString("Alma Kft.\n1111 Budapest"));
        QVERIFY(events.contains(13002));
        // The list stands on the last invoice shown.
        QCOMPARE(form.CurrentKey(), QString("N1"));
        form.close();
    }

    // The view's grid as the user reads it: each column's title and the first row's cell.
    static QStringList firstRow(TSzamlalekerdform& form) {
        // Joins title and cell as "Nettó=25,00 EUR", so one text checks a value and the column it
        // stands in. No-break spaces become plain ones, which lets the expected texts be written
        // with ordinary spaces.
        QStringList cells;
        DataGrid* grid = form.Kivetit->TetelekGrid;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            cells << grid->model()->headerData(c, Qt::Horizontal).toString() + QLatin1Char('=') +
                         grid->model()->index(0, c).data().toString().replace(QChar(0x00A0),
                                                                              QLatin1Char(' '));
        return cells;
    }
    static QStringList titles(TSzamlalekerdform& form) {
        QStringList out;
        DataGrid* grid = form.Kivetit->TetelekGrid;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The rows of konyv2 are found through the sorszam of konyv, so they must go before the konyv
    // rows; in the other order nothing would lead to them any more. A number with no rows is
    // simply left as it is.
    void dropInvoice(const char* number) {
        db().exec("DELETE FROM konyv2 WHERE sorszam IN (SELECT sorszam FROM konyv WHERE bizonylatszam = ?)",
                  {QString::fromLatin1(number)});
        db().exec("DELETE FROM konyv WHERE bizonylatszam = ?", {QString::fromLatin1(number)});
        db().exec("DELETE FROM kimeno WHERE szamlaszam = ?", {QString::fromLatin1(number)});
    }
    // One euro item of the invoice: its net in euros (over the quantity) at 27 % VAT, its base amounts at a
    // rate of 400.
    void euroItem(const char* number, int product, double euros, double quantity = 1) {
        // For 25 euros over a quantity of 10 this gives 10000 forints net, 1000 forints or 2,50
        // euros a piece, 2700 VAT and 12700 gross. The VAT is stored in forints and rounded to
        // whole ones; for 1.05 euros, 420 forints, it is 113.
        const double forints = euros * 400;
        fx->ledger("S", product, quantity, forints / quantity,
                   {{"bizonylatszam", QString::fromLatin1(number)},
                    {"netto", forints},
                    {"afakulcs", 27.0},
                    {"afaertek", std::round(forints * 0.27)},
                    {"brutto", forints + std::round(forints * 0.27)},
                    {"valutaegysegar", euros / quantity},
                    {"valutaertek", euros},
                    {"arfolyam", 400.0},
                    {"afaarfolyam", 400.0},
                    {"valutakod", 2},
                    {"kafa", 2},
                    {"kbrutto", 2},
                    {"knetto", 2},
                    {"kegysegar", 2}},
                   {{"rejtett", 0}});
    }

    // An invoice in euros shows its rates and each amount in forints beside the same amount in euros,
    // each with its currency's decimals and name; an invoice in forints shows none of them.
    void viewShowsAForeignInvoiceInBothCurrencies() {
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        // The guards run in reverse order of declaration, so the invoice is dropped before the
        // currency it refers to. The later tests with euro invoices keep the same order.
        const test::Finally currency([this] { db().exec("DELETE FROM valuta WHERE valutakod = 2"); });
        const test::Finally undo([this] { dropInvoice("EUR1"); });
        const int product = fx->product("EU1", "Euro termék");
        // The header agrees with its single item: 25 euros and 27 % VAT make 31.75, and at 400
        // forints that is 12700.
        invoice("EUR1", 11, korte, "Körte Zrt.",
                {{"valutakod", 2},
                 {"valutanem", "EUR"},
                 {"kegysegar", 2},
                 {"arfolyam", 400.0},
                 {"valutanetto", 25.0},
                 {"valutabrutto", 31.75},
                 {"netto", 10000.0},
                 {"brutto", 12700.0}});
        euroItem("EUR1", product, 25.0, 10);
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        const auto shown = [&form] { return firstRow(form); };
        QStringList euro, forint;
        ScriptedDialogs dialogs;
        // One handler serves one opening of the view. The second is registered after the first
        // view has closed, and both invoices are opened in the same window, so the euro columns
        // must be gone again for N1.
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            euro = shown();
            return int(QDialog::Accepted);
        });
        QVERIFY(form.LocateInvoice("EUR1"));
        form.SzamlaMegtekintesExecute();
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            forint = shown();
            return int(QDialog::Accepted);
        });
        QVERIFY(form.LocateInvoice("N1"));
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The rates in the rate's four decimals and the base currency.
        for (const char* cell :
             {"ÁfaÁrfolyam=400,0000 Ft", "Árfolyam=400,0000 Ft", "Egységár=1 000 Ft", "Egységár=2,50 EUR",
              "Nettó=10 000 Ft", "Nettó=25,00 EUR", "Áfaérték=2 700 Ft", "Áfaérték=6,75 EUR",
              "Bruttó=12 700 Ft", "Bruttó=31,75 EUR"})
            QVERIFY2(euro.contains(QString::fromUtf8(cell)), qPrintable(euro.join(QStringLiteral(" | "))));
        // The forint's unit price stands right before the euro's, the net and the VAT likewise.
        QCOMPARE(euro.indexOf(QStringLiteral("Egységár=2,50 EUR")),
                 euro.indexOf(QStringLiteral("Egységár=1 000 Ft")) + 1);
        QCOMPARE(euro.indexOf(QStringLiteral("Nettó=25,00 EUR")),
                 euro.indexOf(QStringLiteral("Nettó=10 000 Ft")) + 1);
        // Goes through all the cells of the forint invoice, since a rate column or a euro amount
        // left over from the invoice shown before could stand anywhere in the row.
        for (const QString& cell : std::as_const(forint))
            QVERIFY2(!cell.startsWith(QStringLiteral("Árfolyam")) &&
                         !cell.startsWith(QStringLiteral("ÁfaÁrfolyam")) &&
                         !cell.contains(QStringLiteral("EUR")),
                     qPrintable(cell));
        form.close();
    }

    // The totals of a euro invoice come from its items in euros, each item's VAT rounded to the cent:
    // 25,00 + 1,05 + 1,05 = 27,10 EUR net; 6,75 + 0,28 + 0,28 = 7,31 EUR VAT (not the 7,32 of the
    // total's 27 %); 34,41 EUR gross. The header's forint amounts are not shown.
    void viewTotalsAForeignInvoiceFromItsItemsInItsCurrency() {
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        const test::Finally currency([this] { db().exec("DELETE FROM valuta WHERE valutakod = 2"); });
        const test::Finally undo([this] { dropInvoice("EUR2"); });
        const int product = fx->product("EU2", "Euro termék");
        // The header's forints would give a different result: 13767 / 400 is 34.4175, or 34,42
        // euros, a cent more than the 34,41 added up from the items. The figures thus tell the two
        // ways of totalling apart.
        invoice("EUR2", 12, korte, "Körte Zrt.",
                {{"valutakod", 2},
                 {"valutanem", "EUR"},
                 {"kegysegar", 2},
                 {"arfolyam", 400.0},
                 {"netto", 10840.0},
                 {"brutto", 13767.0}});
        for (double euros : {25.0, 1.05, 1.05})
            euroItem("EUR2", product, euros);
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QStringList totals;
        ScriptedDialogs dialogs;
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            for (QLabel* l : {form.Kivetit->NettoText, form.Kivetit->AfaText, form.Kivetit->BruttoText})
                totals << l->text().replace(QChar(0x00A0), QLatin1Char(' '));
            return int(QDialog::Accepted);
        });
        QVERIFY(form.LocateInvoice("EUR2"));
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(totals, QStringList({"27,10 EUR", "7,31 EUR", "34,41 EUR"}));
        form.close();
    }

    // An invoice in forints shows the designed columns with their titles; the user's layout of euro
    // invoices applies to a euro invoice only, and each kind's layout is kept when the view closes.
    void viewShowsTheDesignedColumnsAndTheStoredLayoutOfItsCurrency() {
        TAblakParamRoutines store(QStringLiteral("teszt"));
        // The pointer is global while the store is local, so it has to be cleared before the store
        // is destroyed. The window, declared later than both, goes first and can still save its
        // layouts.
        SetAblakParamRoutines(&store);
        const test::Finally layouts([] { SetAblakParamRoutines(nullptr); });
        TAblakParamSettings euroLayout;
        euroLayout.Width = 800;
        euroLayout.Height = 500;
        // Three fields in an order unlike that of the designed columns. The euro view showing just
        // these, in this order, proves that the stored layout was used.
        euroLayout.Fields = {"termekkod", "netto", "arumegnevezes"};
        euroLayout.Widths = {"10", "14", "30"};
        store.PutSettings(QStringLiteral("SzámlakivetítKimenőValuta"), euroLayout);
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        const test::Finally currency([this] { db().exec("DELETE FROM valuta WHERE valutakod = 2"); });
        const test::Finally undo([this] { dropInvoice("EUR3"); });
        const int product = fx->product("EU3", "Euro termék");
        invoice("EUR3", 13, korte, "Körte Zrt.", {{"valutakod", 2}, {"valutanem", "EUR"}, {"kegysegar", 2}});
        euroItem("EUR3", product, 25.0);
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QStringList forint, euro;
        ScriptedDialogs dialogs;
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            forint = titles(form);
            return int(QDialog::Accepted);
        });
        QVERIFY(form.LocateInvoice("N1"));
        form.SzamlaMegtekintesExecute();
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            euro = firstRow(form);
            return int(QDialog::Accepted);
        });
        QVERIFY(form.LocateInvoice("EUR3"));
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(forint, QStringList({"Termékkód", "Cikkszám", "Árumegnevezés", "Mennyiség",
                                      "Mennyiségi egység", "VTSZ/SZJ", "Egységár", "Nettó", "Áfa", "Áfaérték",
                                      "Bruttó", "Árrés", "Raktár", "Készletmozgás", "Engedmény", "Súly"}));
        QCOMPARE(euro, QStringList({"Termékkód=EU3", "Nettó=25,00 EUR", "Árumegnevezés=tétel"}));
        TAblakParamSettings kept;
        // The test never stored a layout under this key, so finding one means the view wrote it
        // when it closed. Its first three fields are those of the designed order.
        QVERIFY(store.GetSettings(QStringLiteral("SzámlakivetítKimenőAlap"), kept));
        QCOMPARE(kept.Fields.mid(0, 3), QStringList({"termekkod", "cikkszam", "arumegnevezes"}));
        form.close();
    }

    // An outgoing invoice shows its discount (an amount, else the percent given) and, when it keeps
    // back guarantees, their amounts and deadline; an invoice without them shows no guarantee box.
    void viewShowsTheDiscountAndTheGuarantees() {
        const int product = fx->product("G1", "Garanciális termék");
        // The stored percentage is what remains to be paid, not the discount: 95 is shown as 100 -
        // 95 = 5,00%. No discount amount is given, so the percent is the one to appear.
        invoice("G1", 14, korte, "Körte Zrt.",
                {{"engedmenyszazalek", 95.0},
                 {"joteljesites", 5000.0},
                 {"garancialis", 2000.0},
                 {"garancialis_hatarido", "2027-03-31"}});
        const test::Finally undo([this] { dropInvoice("G1"); });
        fx->ledger("S", product, 1, 100000, {{"bizonylatszam", "G1"}, {"kbrutto", 0}}, {{"rejtett", 0}});
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QStringList shown;
        // Each flag starts at the value its check would reject, so a handler that never ran could
        // not pass as a success.
        bool boxOfG1 = false;
        bool boxOfN1 = true;
        ScriptedDialogs dialogs;
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            TSzamlakivetitForm& v = *form.Kivetit;
            shown << v.EngedmenyText->text() << v.JoteljesitesText->text() << v.GaranciaText->text()
                  << v.GaranciaHataridoText->text();
            shown.replaceInStrings(QChar(0x00A0), QStringLiteral(" "));
            // Asks whether the box itself was hidden. Visibility would also depend on the windows
            // around it being shown.
            boxOfG1 = !v.PanelGarancialis->isHidden();
            return int(QDialog::Accepted);
        });
        QVERIFY(form.LocateInvoice("G1"));
        form.SzamlaMegtekintesExecute();
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            boxOfN1 = !form.Kivetit->PanelGarancialis->isHidden();
            return int(QDialog::Accepted);
        });
        QVERIFY(form.LocateInvoice("N1"));
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, QStringList({"5,00%", "5 000 Ft", "2 000 Ft", DateText(QDate(2027, 3, 31))}));
        QVERIFY(boxOfG1);
        QVERIFY(!boxOfN1);
        form.close();
    }

    // A department changed from the keyboard (its list never opened) is stored only with the right:
    // one taken away since the invoice was shown keeps the stored department and says so.
    void viewStoresDepartmentOnlyWithItsRight() {
        fx->insert("reszleg", {{"reszkod", 3}, {"resznev", "Szerviz"}});
        // This test replaces the hook itself, and init resets only the rights list. The kept
        // function therefore has to be put back here, or the later tests would run with the wrong
        // rights.
        const auto kept = Session().HasRight;
        Session().HasRight = [](const QString&) { return true; };
        const test::Finally undo([this, kept] {
            Session().HasRight = kept;
            clearDepartments();
        });
        TSzamlalekerdform form(fx->dm());
        QVERIFY(showAlmasInvoice(form, "N1"));
        bool enabled = false;
        ScriptedDialogs dialogs;
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            QComboBox* department = form.Kivetit->cbReszlegszam;
            enabled = department->isEnabled(); // the right was there when the invoice was shown
            // The right goes while the view is open, after the box was enabled by it. Saving must
            // then ask for the right again and not rely on the state of the box.
            Session().HasRight = [](const QString& right) { return right != "RESZLEGSZAM_MUNKASZAM"; };
            department->setFocus();
            department->setCurrentIndex(department->findData(3));
            return int(QDialog::Accepted);
        });
        dialogs.expect(DialogKind::Confirmation, "MSG_MENTI_A_VALTOZASOKAT").answer(mrYes);
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(enabled);
        // NULL is read as 0, meaning no department. The user answered Yes to saving, yet the
        // invoice has to remain without one.
        QCOMPARE(db().scalar("SELECT coalesce(reszlegszam, 0) FROM kimeno WHERE szamlaszam = 'N1'").toInt(),
                 0);
        form.close();
    }

    // Opens the same invoice twice. The first round is answered No and must store nothing, which
    // also leaves a difference to ask about in the second round, answered Yes.
    void viewKeepsDepartmentOfHeaderAndItemsTogether() {
        // The combo box is filled from this table. Without the row findData(3) would give -1, and
        // selecting that would clear the box instead of choosing a department.
        fx->insert("reszleg", {{"reszkod", 3}, {"resznev", "Szerviz"}});
        const test::Finally undo([this] { clearDepartments(); });
        TSzamlalekerdform form(fx->dm());
        QVERIFY(showAlmasInvoice(form, "N1"));
        const auto department = [this](const char* sql) { return db().scalar(sql).toInt(); };
        ScriptedDialogs dialogs;
        // No: the stored department stays.
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            form.Kivetit->cbReszlegszam->setCurrentIndex(form.Kivetit->cbReszlegszam->findData(3));
            return int(QDialog::Accepted);
        });
        dialogs.expect(DialogKind::Confirmation, "MSG_MENTI_A_VALTOZASOKAT")
            .saying("Menti a változásokat?")
            .answer(mrNo);
        form.SzamlaMegtekintesExecute();
        QCOMPARE(department("SELECT coalesce(reszlegszam, 0) FROM kimeno WHERE szamlaszam = 'N1'"), 0);
        // Yes: the header and its item rows take it.
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            form.Kivetit->cbReszlegszam->setCurrentIndex(form.Kivetit->cbReszlegszam->findData(3));
            return int(QDialog::Accepted);
        });
        dialogs.expect(DialogKind::Confirmation, "MSG_MENTI_A_VALTOZASOKAT").answer(mrYes);
        form.SzamlaMegtekintesExecute();
        QCOMPARE(department("SELECT reszlegszam FROM kimeno WHERE szamlaszam = 'N1'"), 3);
        QCOMPARE(
            department("SELECT k2.reszlegszam FROM konyv2 k2 JOIN konyv k ON k.sorszam = k2.sorszam WHERE "
                       "k.bizonylatszam = 'N1'"),
            3);
        // What is stored stays: the cancel button reads "Kilép".
        QCOMPARE(form.Kivetit->BitBtn3->text(), QString("Kilép"));
        QCOMPARE(form.CurrentKey(), QString("N1"));
        form.close();
    }

    void viewRefusesGroupChangeWithoutItsRight() {
        // Viewing is allowed but changing the group is not. The change can be made in the box and
        // confirmed, and the refusal follows on saving: the group stays 1 and no event 11004 is
        // logged.
        rights = {"SZAMLA_KIVETIT"};
        fx->insert("kszcsop", {{"csoport", 1}, {"kod", 1}, {"megnevezes", "Bolt"}});
        fx->insert("kszcsop", {{"csoport", 1}, {"kod", 2}, {"megnevezes", "Web"}});
        const test::Finally groups([this] { db().exec("DELETE FROM kszcsop"); });
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.Szures->Szuro.Vevo = "alma";
        form.show();
        QVERIFY(form.LocateInvoice("N1"));
        ScriptedDialogs dialogs;
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            form.Kivetit->szlacsopcombo->setCurrentIndex(form.Kivetit->szlacsopcombo->findData(2));
            return int(QDialog::Accepted);
        });
        dialogs.expect(DialogKind::Confirmation, "MSG_MENTI_A_VALTOZASOKAT").answer(mrYes);
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a "
                    "rendszergazdával!");
        form.SzamlaMegtekintesExecute();
        QCOMPARE(db().scalar("SELECT csopkod FROM kimeno WHERE szamlaszam = 'N1'").toInt(), 1);
        QVERIFY(!events.contains(11004));
        form.close();
    }

    void invoiceOfTheOldSystemIsNotPrinted() {
        // A printer is there, so that only the refusal keeps the invoice from it.
        test::CupsTestQueue printer(
            QStringLiteral("cv_invoicelist_%1").arg(QCoreApplication::applicationPid()),
            test::CupsTestQueue::Kind::Pdf);
        // Makes the test queue the one known printer and also the default. The guard after it
        // lifts the fixed list before the queue itself is removed.
        PrinterCatalog::SetFixedList(
            PrinterCatalog::FixedList{{printer.PrinterName()}, printer.PrinterName()});
        const test::Finally printers([] { PrinterCatalog::SetFixedList(std::nullopt); });
        // The value 0 marks the invoice as one not to be printed here, while NULL, which the guard
        // puts back, leaves it printable like the others.
        db().exec("UPDATE kimeno SET nyomtathato = 0 WHERE szamlaszam = 'N1'");
        const test::Finally undo(
            [this] { db().exec("UPDATE kimeno SET nyomtathato = NULL WHERE szamlaszam = 'N1'"); });
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QVERIFY(form.LocateInvoice("N1"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {}).containing("Kérjük, a számlát nyomtassa a régi rendszerben.");
        form.ActNyomt2Execute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        form.close();
        // The warning alone would not prove that nothing was sent, so the queue is also checked
        // for finished jobs.
        QCOMPARE(printer.CompletedJobs().size(), 0);
    }

    void printWithoutPrinterSaysSo() {
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QVERIFY(form.LocateInvoice("N2"));
        ScriptedDialogs dialogs;
        // The private scheduler also holds the queues of the printing tests that run meanwhile.
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        // The fixed list is shared by the whole process, so it must be lifted again even when a
        // check below fails.
        const test::Finally printers([] { PrinterCatalog::SetFixedList(std::nullopt); });
        dialogs.expect(DialogKind::Warning, "MSG_NINCS_NYOMTATO").saying("Nincs nyomtató telepítve!");
        form.ActNyomt2Execute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        form.close();
    }

    void customerSheetViewsAnInvoice() {
        // Registration enters the targets in a register shared by the whole process, and the guard
        // takes the outgoing invoices out again.
        RegisterInvoiceListTargets();
        const test::Finally targets([] { DocumentActions().Unregister(DocumentKind::OutgoingInvoice); });
        ScriptedDialogs dialogs;
        QString shown;
        // There is no list window of the test's own to reach the view through, so the handler uses
        // the dialog it is given. The cast rests on the window name it was registered for.
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog& d) {
            shown = static_cast<TSzamlakivetitForm&>(d).SorszamText->text();
            return int(QDialog::Accepted);
        });
        DocumentRow row;
        row.kind = DocumentKind::OutgoingInvoice;
        row.number = "N3";
        row.customer = alma;
        // The customer code in the context narrows the list that is searched. N3 is Alma's and is
        // shown; N2 is O'Brien's, so Run gives false and no second window is expected.
        DocumentActionContext context;
        context.customerCode = alma;
        QVERIFY(DocumentActions().Offers(DocumentKind::OutgoingInvoice, DocumentAction::View));
        QVERIFY(DocumentActions().Run(DocumentAction::View, row, context));
        QCOMPARE(shown, QString("N3"));
        // An invoice of another customer is not in that customer's list.
        row.number = "N2";
        QVERIFY(!DocumentActions().Run(DocumentAction::View, row, context));
    }

    // WriteControls carries the record into the controls and OKBtnClick carries the controls back.
    // The rules are tried in between on the controls, and the record is read only after OK.
    void filterWindowKeepsItsRules() {
        Tszamlaszuresform filter;
        filter.PrepareFilterForm();
        filter.Szuro.Reset();
        filter.WriteControls();
        // A year that is not a whole number is emptied.
        filter.SzamlaEvtolEdit->setText("12a");
        // Setting the text from code does not emit editingFinished, so the signal is sent by hand
        // to set off the check a user would cause by leaving the field.
        emit filter.SzamlaEvtolEdit->editingFinished();
        QCOMPARE(filter.SzamlaEvtolEdit->text(), QString());
        // Outstanding invoices: voided ones cannot be chosen; all invoices gives the box back.
        filter.Kiegy[2]->click();
        QVERIFY(!filter.RontottCB->isChecked());
        QVERIFY(!filter.RontottCB->isEnabled());
        // Going back to all invoices enables the box but does not tick it again. Voided invoices
        // stay out until the user ticks them, and the record after OK shows the same.
        filter.Kiegy[0]->click();
        QVERIFY(filter.RontottCB->isEnabled());
        QVERIFY(!filter.RontottCB->isChecked());
        // The last ticked invoice state cannot be unticked.
        filter.StornoCB->setChecked(false);
        filter.StornozottCB->setChecked(false);
        // Voided, cancelling and cancelled are off by now, so this is the last ticked state. It is
        // clicked like a user would, and the window has to set the tick again.
        filter.NormalCB->click();
        QVERIFY(filter.NormalCB->isChecked());
        filter.OKBtnClick();
        QCOMPARE(filter.Szuro.Kiegyenlites, quint8(SettlementAll));
        QVERIFY(!filter.Szuro.Rontott);
        QVERIFY(filter.Szuro.SzamlaEvTol.isEmpty());
    }

    // Run gives 1 for OK, 2 for cancel and 4 for the full list. After cancel the record must still
    // hold "Alma" although "Körte" was typed, so the controls may reach the record only through
    // OK.
    void filterWindowResults() {
        Tszamlaszuresform filter;
        filter.PrepareFilterForm();
        filter.Szuro.Reset();
        ScriptedDialogs dialogs;
        dialogs.onWindow("szamlaszuresform", [&](QDialog&) {
            filter.VevoCombo->setText("Alma");
            filter.OKBtn->click();
            // Returns the result the button has just set, so that the script passes it on and does
            // not replace it with one of its own.
            return filter.result();
        });
        QCOMPARE(filter.Run(), 1);
        QCOMPARE(filter.Szuro.Vevo, QString("Alma"));
        dialogs.onWindow("szamlaszuresform", [&](QDialog&) {
            filter.VevoCombo->setText("Körte");
            filter.CancelBtn->click();
            return filter.result();
        });
        QCOMPARE(filter.Run(), 2);
        QCOMPARE(filter.Szuro.Vevo, QString("Alma"));
        dialogs.onWindow("szamlaszuresform", [&](QDialog&) {
            filter.TeljesListaBtn->click();
            return filter.result();
        });
        QCOMPARE(filter.Run(), 4);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated
// meta-object code has to be included here, after the class.
CV_TEST_MAIN(TestInvoiceList)
#include "test_invoicelist.moc"
