// SPDX-License-Identifier: LicenseRef-Corvantis
// The per-product sales and purchases on a company schema: which items a filter sums (invoice kinds,
// dates, settlement, groups, partner, tariff number, grouping by item text, the recycle bin, hidden
// lines, receipts without a valid invoice), and the invoices and receipts the drill-downs list behind
// a row: exactly the ones the row summed.
#include "reports/ReportRows.h"
#include "reports/drilldown/InvoiceDrillDownQuery.h"
#include "reports/drilldown/ReceiptDrillDownQuery.h"
#include "reports/products/ProductSalesQuery.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cv;
using namespace cv::test;

// Builds one small shop of invoices, receipts and purchases with hand-checkable sums, then asserts
// what ProductSalesQuery returns for many filters and which documents the drill-downs list.
// initTestCase fills the shared fixture once, and the expected rows in the later tests are sums
// over exactly those lines, so a line added there changes results throughout. Tests start from
// filter(), change a few fields, and read rows through listed(), or through numbers() where order
// does not matter. Two helper-fed tests also compare the composed statement with a plain
// hand-written grouping of the same tables. Tests that need further rows insert them under
// RolledBack, so that the next test finds the shared data unchanged.
class TestProductSales : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> fx;
    // Codes of the customers and products, filled in by initTestCase. The _data functions use
    // labels such as "p1" or "picked" rather than these numbers, and the test bodies translate
    // them.
    int alma = 0, obrien = 0, supplier = 0;
    int p1 = 0, p2 = 0, p3 = 0;
    // The fixed reference day handed to every Compose call. It lies between the due date of
    // invoice 5 (12 March) and that of invoices 3 and 4 (31 March), so of these unpaid invoices
    // just number 5 is overdue. Moving it past the 31st would change the settlement cases.
    const QDate today{2026, 3, 20};

    DbConnection& db() { return fx->db(); }

    // The baseline filter: group lists filled with nothing ticked, then Reset(true). The tests
    // rely on the lists surviving the reset, because they tick entries by index afterwards, and on
    // the reset leaving the document kinds switched on and the grouping by product code.
    TSzallitoSzuroAdatok filter() {
        TSzallitoSzuroAdatok f;
        f.AruCsoportok[0] = {{1, "Vasáru", false}, {2, "Anyák", false}};
        f.UgyfelCsoportok[0] = {{5, "Külföldi", false}};
        f.Fizmodok[0] = {{1, "Készpénz", false}};
        f.Reset(true);
        return f;
    }

    // "code-or-name quantity net" per row.
    QStringList listed(const TSzallitoSzuroAdatok& f, bool incoming = false,
                       const QString& sort = "Termekkod") {
        // The sort name has to suit the grouping, because callers compare the list in order:
        // "Termekkod" for rows by code, "Megnevezes" for rows by item text.
        const ReportStatement st = ProductSalesQuery::Compose(f, incoming, sort, today);
        QStringList out;
        RunReportPass(db(), st, [&] {
            QSqlQuery q = db().execNamed(st.text(), st.params);
            while (q.next()) {
                const QSqlRecord r = q.record();
                const QString name = f.KodSzerint ? q.value(r.indexOf("termekkod")).toString()
                                                  : q.value(r.indexOf("megnevezes")).toString();
                // Converting to double drops trailing decimals, so a stored 4.00 reads "4".
                // QString::number keeps six significant digits by default, so a sum needing more
                // would appear rounded or in exponent form; keep the amounts in the test data
                // below that.
                out << QStringList{name, QString::number(q.value(r.indexOf("szummamennyiseg")).toDouble()),
                                   QString::number(q.value(r.indexOf("szummanetto")).toDouble())}
                           .join(' ');
            }
        });
        return out;
    }

    // Returns one column sorted as text, so a comparison ignores the statement's own order but
    // still notices a missing or repeated row. Text order puts "100" before "5", which expected
    // lists must follow.
    QStringList numbers(const QString& sql, const QVariantMap& params, const char* column) {
        QSqlQuery q = db().execNamed(sql, params);
        QStringList out;
        while (q.next())
            out << q.value(q.record().indexOf(column)).toString();
        out.sort();
        return out;
    }

    // The invoice number is passed both as text and as an integer, so it has to be numeric here;
    // "30" gives 30. An invoice with an empty number is inserted directly instead.
    void invoice(const QString& number, int customer, const QString& name, const QVariantMap& more) {
        InsertOutgoingInvoice(*fx, number, number.toInt(), customer, name, more);
    }
    // Adds one sales line. The more map goes to the posting row and k2 to its text row; both are
    // applied after the defaults, and since QVariantMap::insert replaces an existing key, a caller
    // can override a default, for example with another mozgaskod. Receipt lines must pass "P"
    // themselves. Purchases name a supplier in forras instead of a customer in cel, so they call
    // ReportItem directly.
    void sale(const QString& number, int product, double quantity, double net, int customer,
              const QString& text = "Csavar", const QVariantMap& more = {}, const QVariantMap& k2 = {}) {
        QVariantMap row{{"cel", customer}, {"celnev", customer == alma ? "Alma Kft." : "O'Brien % Kft."}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        // The tariff number follows the product: 7319 for p2 and 7318 for anything else, including
        // lines without a product. The tariff number case therefore finds p2's lines alone.
        QVariantMap second{{"arumegnevezes", text}, {"vtsz", product == p2 ? "7319" : "7318"}};
        for (auto it = k2.cbegin(); it != k2.cend(); ++it)
            second.insert(it.key(), it.value());
        ReportItem(*fx, number, product, quantity, net, row, second);
    }

    // The rows a test adds to the shared fixture live in a transaction rolled back when it ends.
    struct RolledBack {
        DbConnection& db;
        // Needs a connection with no transaction open, and must be constructed before the first
        // extra row is inserted. The queries under test run on the same connection, so they see
        // the uncommitted rows.
        explicit RolledBack(DbConnection& d)
            : db(d) {
            db.beginTrans();
        }
        // Also runs when a failing QCOMPARE returns early from the test, so a failure in one test
        // does not leave rows behind that would upset the sums of the next.
        ~RolledBack() { db.rollbackTrans(); }
    };

    // Texts that look alike but differ, one text on two products and in two units, one text on an
    // invoice and a receipt, a line without product under a product's number 0 and under none.
    void awkwardTexts() {
        // Call this under a RolledBack scope only, since invoice 30 and the extra purchase lines
        // would otherwise enter the sums of other tests. The nets differ from line to line, so an
        // expected sum shows which lines were merged.
        invoice("30", alma, "Alma Kft.", {});
        sale("30", p1, 1, 100, alma, "Csavar");
        sale("30", p1, 1, 10, alma, "csavar");
        sale("30", p1, 1, 20, alma, "Csavar ");
        sale("30", p2, 1, 30, alma, "Csavar");
        sale("30", p1, 1, 40, alma, "Csavar", {{"mee", "kg"}});
        sale("30", p1, 1, 50, alma, QStringLiteral("R\u00e9gi"));
        sale("30", p1, 1, 60, alma, QStringLiteral("Re\u0301gi"));
        // Code 0 here, while the fixture's own "Díj" line has a NULL product. The two must stay
        // separate rows, 1 80 and 1 50, although text and unit agree.
        sale("30", 0, 1, 80, alma, "Díj");
        const int receipt = ReportReceipt(*fx, "2026-03-04", {{"ugyfelkod", alma}});
        // Same product, text and unit as the line of net 30 on invoice 30, but on a receipt. The
        // two join into one row: 1 + 1 pieces, 30 + 70 = 100.
        sale(QString::number(receipt), p2, 1, 70, alma, "Csavar", {{"mozgaskod", "P"}});
        ReportItem(*fx, "100", p1, 1, 5, {{"mozgaskod", "Q"}, {"forras", supplier}},
                   {{"arumegnevezes", "csavar"}});
        ReportItem(*fx, "100", p1, 1, 7, {{"mozgaskod", "Q"}, {"forras", supplier}, {"mee", "kg"}},
                   {{"arumegnevezes", "Csavar"}});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        alma = fx->customer("Alma Kft.");
        obrien = fx->customer("O'Brien % Kft.", {{"ucsop1", 5}});
        supplier = fx->customer("Körte Zrt.");
        p1 = fx->product("CS-1", "Csavar", {{"acsop1", 1}});
        p2 = fx->product("AN%2", "Anya'csavar", {{"acsop1", 2}});
        // P3 is in the recycle bin.
        p3 = fx->product("R-3", "Régi", {{"acsop1", 1}});
        // Moving p3 to the bin means copying its rows to the aru2p and aru3p tables and then
        // deleting the originals. The copies read from aru2 and aru3, so they must come before the
        // deletes.
        fx->db().exec("INSERT INTO aru2p (kod, afakod, mee, acsop1) SELECT kod, afakod, mee, acsop1 FROM "
                      "aru2 WHERE kod = ?",
                      {p3});
        fx->db().exec("INSERT INTO aru3p (kod, megnevezes) SELECT kod, megnevezes FROM aru3 WHERE kod = ?",
                      {p3});
        fx->db().exec("DELETE FROM aru3 WHERE kod = ?", {p3});
        fx->db().exec("DELETE FROM aru2 WHERE kod = ?", {p3});

        // Paid five days after the due date: this makes invoice 1 the one that is settled but
        // settled late.
        const QVariantMap paidLate{{"kifizetes", "2026-03-15"},
                                   {"esedekesseg", "2026-03-10"},
                                   {"kelt", "2026-03-02"},
                                   {"teljesites", "2026-03-02"}};
        invoice("1", alma, "Alma Kft.", paidLate);
        sale("1", p1, 2, 2000, alma, "Csavar M6");
        // Sales leave this line out; if it counted, CS-1 would read 14 13999 instead of 4 4000.
        // Its odd net makes such a slip easy to spot.
        sale("1", p1, 10, 9999, alma, "Csavar M6", {}, {{"rejtett", 1}}); // a hidden line
        invoice("2", alma, "Alma Kft.", {{"rontott", 1}});
        sale("2", p1, 5, 5000, alma);
        // Shared by invoice 3 and its storno 4: unpaid, but not yet due on the reference day. Each
        // carries the other's number in stornoszam, and their lines of 1 1000 and -1 -1000 cancel
        // out, so the pair adds nothing to a sum while both still appear in the drill-down.
        const QVariantMap laterDue{{"esedekesseg", "2026-03-31"}};
        QVariantMap third = laterDue;
        third.insert("stornoszam", "4");
        invoice("3", alma, "Alma Kft.", third);
        sale("3", p1, 1, 1000, alma);
        QVariantMap fourth = laterDue;
        fourth.insert("storno", 1);
        fourth.insert("stornoszam", "3");
        invoice("4", alma, "Alma Kft.", fourth);
        sale("4", p1, -1, -1000, alma);
        // The one manual invoice (tipus 2), the one dated 10 March, and unpaid past its due date.
        // The manual, issued, fulfilled, outstanding and overdue cases all recognise it by its row
        // of 3 600.
        invoice("5", obrien, "O'Brien % Kft.",
                {{"tipus", "2"},
                 {"kelt", "2026-03-10"},
                 {"teljesites", "2026-03-10"},
                 {"esedekesseg", "2026-03-12"}});
        sale("5", p2, 3, 600, obrien, "Anya'csavar");
        // Paid five days before it was due, so it counts as settled but not as settled late.
        invoice("6", alma, "Alma Kft.", {{"kifizetes", "2026-03-05"}, {"esedekesseg", "2026-03-10"}});
        sale("6", p2, 1, 200, alma, "Anya'csavar");
        sale("6", 0, 1, 500, alma, "Szállítás");
        sale("6", p3, 1, 300, alma, "Régi");
        // A line whose product is not recorded at all.
        sale("6", 0, 1, 50, alma, "Díj", {{"arukod", QVariant(QMetaType(QMetaType::Int))}});
        // Receipt 7 was not invoiced, receipt 8 became invoice 3, which 4 stornoed.
        const int r7 = ReportReceipt(*fx, "2026-03-04", {{"ugyfelkod", alma}});
        // A receipt line refers to its receipt by the receipt's number written as text, which is
        // what the queries join on.
        sale(QString::number(r7), p1, 1, 1000, alma, "Csavar", {{"mozgaskod", "P"}});
        const int r8 = ReportReceipt(*fx, "2026-03-04", {{"ugyfelkod", alma}, {"szamlaszam", "3"}});
        sale(QString::number(r8), p1, 1, 1000, alma, "Csavar", {{"mozgaskod", "P"}});
        // A receipt of a valid invoice does not count.
        const int r9 = ReportReceipt(*fx, "2026-03-04", {{"ugyfelkod", alma}, {"szamlaszam", "1"}});
        sale(QString::number(r9), p1, 7, 7000, alma, "Csavar", {{"mozgaskod", "P"}});

        // Invoice 100 holds three lines that purchases count: 10 5000 and a hidden 1 100 for p1,
        // and 2 400 for the binned p3 under the other purchase code. Invoice 101 is voided, and
        // its 50 25000 must not show up.
        InsertIncomingInvoice(*fx, 100, supplier);
        ReportItem(*fx, "100", p1, 10, 5000, {{"mozgaskod", "Q"}, {"forras", supplier}},
                   {{"arumegnevezes", "Csavar"}});
        ReportItem(*fx, "100", p3, 2, 400, {{"mozgaskod", "D"}, {"forras", supplier}},
                   {{"arumegnevezes", "Régi"}});
        ReportItem(*fx, "100", p1, 1, 100, {{"mozgaskod", "Q"}, {"forras", supplier}},
                   {{"arumegnevezes", "Csavar"}, {"rejtett", 1}});
        InsertIncomingInvoice(*fx, 101, supplier, {{"rontott", 1}});
        ReportItem(*fx, "101", p1, 50, 25000, {{"mozgaskod", "Q"}, {"forras", supplier}});
    }
    void cleanupTestCase() { fx.reset(); }

    // The worked example: invoice 1, receipt 7 without invoice, receipt 8 whose invoice 3 was
    // stornoed by 4 (both counting as stored), a voided invoice left out: one row of 4 pieces.
    void productSumsInvoicesAndReceiptsAsStored() {
        // The arithmetic behind the row: invoice 1 gives 2 2000, invoices 3 and 4 give 1 1000 and
        // -1 -1000, receipts 7 and 8 give 1 1000 each, together 4 4000.
        TSzallitoSzuroAdatok f = filter();
        f.TermekKodSzerint = true;
        f.TermekSorszam = p1;
        QCOMPARE(listed(f), QStringList{"CS-1 4 4000"});
    }

    // Each row names a change that the test body applies to the baseline filter. An empty name
    // matches no branch and so leaves the baseline as it is.
    void criteriaChooseTheItems_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("every sale") << "" << QStringList{"AN%2 4 800", "CS-1 4 4000"};
        QTest::newRow("receipts only") << "receipts only" << QStringList{"CS-1 2 2000"};
        QTest::newRow("manual invoices only") << "manual" << QStringList{"AN%2 3 600"};
        QTest::newRow("no kind at all") << "nothing" << QStringList{};
        // The receipts are dated 4 March, so a limit on the issue date removes them, whereas the
        // limit on fulfilment in the next case leaves them in.
        QTest::newRow("issued from the 10th") << "issued" << QStringList{"AN%2 3 600"};
        QTest::newRow("fulfilled from the 10th, receipts by no fulfilment")
            << "fulfilled" << QStringList{"AN%2 3 600", "CS-1 2 2000"};
        // In the five settlement cases the two countable receipts stay in with 2 2000, whatever is
        // chosen. Here invoice 1 adds another 2 2000 to CS-1 and invoice 6 gives AN%2 its 1 200.
        QTest::newRow("settled") << "settled 2" << QStringList{"AN%2 1 200", "CS-1 4 4000"};
        QTest::newRow("outstanding") << "settled 3" << QStringList{"AN%2 3 600", "CS-1 2 2000"};
        QTest::newRow("overdue") << "settled 4" << QStringList{"AN%2 3 600", "CS-1 2 2000"};
        // Invoice 1 enters as paid late and invoice 5 as overdue; invoice 6, paid in time, drops
        // out, so AN%2 falls from 4 800 to 3 600.
        QTest::newRow("paid late or overdue") << "settled 5" << QStringList{"AN%2 3 600", "CS-1 4 4000"};
        QTest::newRow("settled late") << "settled 6" << QStringList{"CS-1 4 4000"};
        QTest::newRow("product group") << "group" << QStringList{"AN%2 4 800"};
        QTest::newRow("customer group") << "customers" << QStringList{"AN%2 3 600"};
        QTest::newRow("partner picked") << "picked" << QStringList{"AN%2 1 200", "CS-1 4 4000"};
        QTest::newRow("partner typed with an apostrophe and a percent")
            << "typed" << QStringList{"AN%2 3 600"};
        // Read as a LIKE pattern, "Alm%" would match Alma Kft. and return rows. An empty result
        // shows that the percent sign is compared as an ordinary character.
        QTest::newRow("a typed percent is no wildcard") << "percent" << QStringList{};
        QTest::newRow("tariff number") << "vtsz" << QStringList{"AN%2 4 800"};
        QTest::newRow("product code with a percent") << "code" << QStringList{"AN%2 4 800"};
        QTest::newRow("recycle bin too")
            << "recycled" << QStringList{"AN%2 4 800", "CS-1 4 4000", "R-3 1 300"};
    }
    void criteriaChooseTheItems() {
        QFETCH(QString, change);
        QFETCH(QStringList, rows);
        TSzallitoSzuroAdatok f = filter();
        if (change == "receipts only") {
            f.GepiSzamla = f.KeziSzamla = f.ElolegSzamla = false;
        } else if (change == "manual") {
            f.GepiSzamla = f.ElolegSzamla = f.Nyugta = false;
        } else if (change == "nothing") {
            f.GepiSzamla = f.KeziSzamla = f.ElolegSzamla = f.Nyugta = false;
        } else if (change == "issued") {
            f.KeltTol = QDate(2026, 3, 10);
        } else if (change == "fulfilled") {
            f.TeljesitesTol = QDate(2026, 3, 10);
        } else if (change.startsWith("settled")) {
            // The last character of the case name is the settlement choice itself, so "settled 4"
            // sets 4.
            f.Kiegyenlites = quint8(change.right(1).toInt());
        } else if (change == "group") {
            // Index 1 is the entry with code 2, the group p2 belongs to; the index is not the
            // group code.
            f.AruCsoportok[0][1].Kijelolt = true;
        } else if (change == "customers") {
            f.UgyfelCsoportok[0][0].Kijelolt = true;
        } else if (change == "picked") {
            f.Vevo = "Alma Kft.";
            f.VevoKod = alma;
            f.VevoValasztott = true;
        } else if (change == "typed") {
            // Lower case and without the "Kft.", so the case also shows that a typed name matches
            // regardless of case and need not be complete.
            f.Vevo = "o'brien %";
        } else if (change == "percent") {
            f.Vevo = "Alm%";
        } else if (change == "vtsz") {
            f.Vtsz = "7319";
        } else if (change == "code") {
            f.TermekKodSzerint = true;
            f.TermekKod = "an%";
        } else if (change == "recycled") {
            f.Lomtarazott = true;
        }
        QCOMPARE(listed(f), rows);
    }

    void itemTextGroupingListsEachText_data() {
        QTest::addColumn<bool>("withoutCode");
        QTest::addColumn<QStringList>("rows");
        // p3's text is listed although the filter does not ask for the recycle bin; grouping by
        // code shows that product only when asked. "Csavar" is 2 2000 because invoices 3 and 4
        // cancel out and the two receipts remain.
        QTest::newRow("products only")
            << false << QStringList{"Anya'csavar 4 800", "Csavar 2 2000", "Csavar M6 2 2000", "Régi 1 300"};
        QTest::newRow("lines without product too")
            << true << QStringList{"Anya'csavar 4 800", "Csavar 2 2000", "Csavar M6 2 2000",
                                   "Díj 1 50",          "Régi 1 300",    "Szállítás 1 500"};
    }
    void itemTextGroupingListsEachText() {
        QFETCH(bool, withoutCode);
        QFETCH(QStringList, rows);
        TSzallitoSzuroAdatok f = filter();
        f.KodSzerint = false;
        // Adds the lines with product code 0 ("Szállítás") and with a NULL product ("Díj").
        f.KodNelkul = withoutCode;
        QCOMPARE(listed(f, false, "Megnevezes"), rows);
    }

    // Grouping by item text keeps apart what differs in a letter's case, a trailing blank or its
    // composition, the products and the units; a product's text sold on an invoice and on a receipt
    // is one row.
    void itemTextGroupingKeepsEveryTextAsStored() {
        RolledBack scope(db());
        awkwardTexts();
        TSzallitoSzuroAdatok f = filter();
        f.KodSzerint = false;
        f.KodNelkul = true;
        // The three "Csavar" rows are, in turn, p1 in its usual unit (2 2000 from the fixture plus
        // 1 100), p1 in kg (1 40), and p2 (30 + 70). The three "Régi" rows are the decomposed
        // spelling on p1, the composed one on p1, and p3's own line.
        QCOMPARE(listed(f, false, "Megnevezes"),
                 (QStringList{"Anya'csavar 4 800", "csavar 1 10", "Csavar 3 2100", "Csavar 1 40",
                              "Csavar 2 100", "Csavar  1 20", "Csavar M6 2 2000", "Díj 1 80", "Díj 1 50",
                              QStringLiteral("Re\u0301gi 1 60"), QStringLiteral("R\u00e9gi 1 50"),
                              "Régi 1 300", "Szállítás 1 500"}));
    }

    // The grouping gives the rows a plain grouping of the items by product, text and unit gives.
    void itemTextGroupingSumsLikeAPlainGrouping_data() {
        // The fixed counts guard against both statements going wrong in the same way, for instance
        // by both returning nothing. The four purchase rows are p1 "Csavar", p1 "csavar", p1
        // "Csavar" in kg, and p3 "Régi".
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<int>("count");
        QTest::newRow("sales") << false << 13;
        QTest::newRow("purchases") << true << 4;
    }
    void itemTextGroupingSumsLikeAPlainGrouping() {
        QFETCH(bool, incoming);
        QFETCH(int, count);
        RolledBack scope(db());
        awkwardTexts();
        TSzallitoSzuroAdatok f = filter();
        f.KodSzerint = false;
        f.KodNelkul = true;
        // Folds a whole row into one string so that numbers() can compare it. In SQL,
        // concatenating a NULL makes the entire string NULL, hence the coalesce for lines without
        // a product; -1 also keeps them distinct from code 0.
        const QString columns = "coalesce(kod, -1) || ' ' || megnevezes || ' ' || mee || ' ' || "
                                "szummamennyiseg || ' ' || szummanetto || ' ' || szummabrutto || ' ' || "
                                "szummaarres AS sor";
        const ReportStatement st = ProductSalesQuery::Compose(f, incoming, "kod", today);
        const QStringList rows = numbers(
            QStringLiteral("SELECT %1 FROM (%2) t").arg(columns, ReportSql::Unordered(st)), st.params, "sor");
        const QString sums = "sum(k.mennyiseg) AS szummamennyiseg, sum(k.netto) AS szummanetto, "
                             "sum(k.brutto) AS szummabrutto, sum(k.arres) AS szummaarres";
        // The sales side groups invoices and receipts separately, joins them with UNION ALL, and
        // sums once more, so that a text sold on both ends up in one row. The purchase side has no
        // condition on hidden lines. Both places marked %1 receive the same sums from a single arg
        // call.
        const QString plain =
            incoming
                ? QStringLiteral("SELECT k.arukod AS kod, k2.arumegnevezes AS megnevezes, k.mee, %1 FROM "
                                 "konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam JOIN bejovo b ON "
                                 "k.bizonylatszam = CAST(b.kod AS varchar) WHERE k.mozgaskod IN ('Q', "
                                 "'D') AND b.rontott = 0 GROUP BY 1, 2, 3")
                      .arg(sums)
                : QStringLiteral(
                      "SELECT kod, megnevezes, mee, sum(szummamennyiseg) AS szummamennyiseg, "
                      "sum(szummanetto) AS szummanetto, sum(szummabrutto) AS szummabrutto, "
                      "sum(szummaarres) AS szummaarres FROM (SELECT k.arukod AS kod, k2.arumegnevezes "
                      "AS megnevezes, k.mee, %1 FROM konyv k JOIN konyv2 k2 ON k2.sorszam = "
                      "k.sorszam JOIN kimeno ki ON ki.szamlaszam = k.bizonylatszam WHERE k.mozgaskod "
                      "IN ('S', 'E') AND ki.rontott = 0 AND k2.rejtett = 0 GROUP BY 1, 2, 3 UNION ALL "
                      "SELECT k.arukod, k2.arumegnevezes, k.mee, %1 FROM konyv k JOIN konyv2 k2 ON "
                      "k2.sorszam = k.sorszam JOIN penztargep_blokk b ON k.bizonylatszam = "
                      "CAST(b.sorszam AS varchar) WHERE k.mozgaskod = 'P' AND b.rontott = 0 AND "
                      "k2.rejtett = 0 AND NOT EXISTS (SELECT 1 FROM kimeno s WHERE s.szamlaszam = "
                      "b.szamlaszam AND coalesce(s.stornoszam, '') = '') GROUP BY 1, 2, 3) u GROUP BY "
                      "1, 2, 3")
                      .arg(sums);
        QCOMPARE(rows, numbers(QStringLiteral("SELECT %1 FROM (%2) t").arg(columns, plain), {}, "sor"));
        QCOMPARE(rows.size(), count);
    }

    // A receipt counts while no invoice of its number stands without a storno number, whatever the
    // invoice's own state; a receipt without an invoice number (none or empty) always counts. The rows
    // are the ones the condition written with an OR around the invoice lookup gives, on receipts
    // invoiced, invoiced and stornoed, of an invoice numbered empty or missing, two of one invoice,
    // voided, with a hidden line and with a line without its text row.
    void receiptsWithoutAValidInvoiceCount_data() {
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QStringList>("rows");
        // The receipt nets below are powers of two, so a sum reveals which receipts it contains:
        // 4707 = 1 + 2 + 32 + 64 + 512 + 4096, six lines. By item text, the 32 moves to "Anya" and
        // leaves 4675. CS-1 comes from the fixture's receipts 7 and 8.
        QTest::newRow("by product code") << true << QStringList{"AN%2 6 4707", "CS-1 2 2000"};
        QTest::newRow("by item text")
            << false << QStringList{"Anya 1 32", "Anya'csavar 5 4675", "Csavar 2 2000"};
    }
    void receiptsWithoutAValidInvoiceCount() {
        QFETCH(bool, byCode);
        QFETCH(QStringList, rows);
        RolledBack scope(db());
        // A typed NULL, as distinct from the empty string used further down; a receipt with either
        // of them counts.
        const QVariant none(QMetaType(QMetaType::QString));
        invoice("41", alma, "Alma Kft.", {{"stornoszam", none}});
        invoice("42", alma, "Alma Kft.", {});
        invoice("43", alma, "Alma Kft.", {{"rontott", 1}});
        // An invoice numbered empty matches no receipt.
        InsertOutgoingInvoice(*fx, "", 0, alma, "Alma Kft.", {});
        // Creates a receipt with a single p2 line and returns the number of the posting line, not
        // of the receipt. The callers below need the line number to find or alter its rows.
        const auto receipt = [&](const QVariant& invoiceNumber, double net, const QVariantMap& more = {},
                                 const QVariantMap& text = {}) {
            QVariantMap header{{"ugyfelkod", alma}, {"szamlaszam", invoiceNumber}};
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                header.insert(it.key(), it.value());
            const int number = ReportReceipt(*fx, "2026-03-04", header);
            QVariantMap second{{"arumegnevezes", "Anya'csavar"}};
            for (auto it = text.cbegin(); it != text.cend(); ++it)
                second.insert(it.key(), it.value());
            return ReportItem(*fx, QString::number(number), p2, 1, net, {{"cel", alma}, {"mozgaskod", "P"}},
                              second);
        };
        receipt(none, 1);
        receipt(QStringLiteral(""), 2);
        // Invoice 41 has a NULL storno number, which counts as none, so it is valid and this
        // receipt is left out. The two receipts of invoice 42 are left out likewise.
        receipt("41", 4);
        receipt("42", 8);
        receipt("42", 16);
        // Invoice 3 has been stornoed, so its receipts count again. The different text on this one
        // gives the grouping by item text a row of its own.
        receipt("3", 32, {}, {{"arumegnevezes", "Anya"}});
        receipt("3", 64);
        receipt(none, 128, {{"rontott", 1}});
        const int hidden = receipt(none, 256, {}, {{"rejtett", 1}});
        const QString withHidden =
            fx->rows("SELECT bizonylatszam FROM konyv WHERE sorszam = ?", {hidden}).value(0);
        // A second, visible line on the receipt whose first line is hidden: the 512 counts and the
        // 256 does not, so hiding works by line and not by receipt.
        ReportItem(*fx, withHidden, p2, 1, 512, {{"cel", alma}, {"mozgaskod", "P"}},
                   {{"arumegnevezes", "Anya'csavar"}});
        const int untexted = receipt(none, 1024);
        // Without its text row the line drops out in both groupings, so 1024 is missing from the
        // code total as well.
        db().exec("DELETE FROM konyv2 WHERE sorszam = ?", {untexted});
        // Invoice 43 is voided but has no storno number, so it still keeps its receipt out. Number
        // 99 belongs to no invoice at all, so the next receipt counts.
        receipt("43", 2048);
        receipt("99", 4096);

        TSzallitoSzuroAdatok f = filter();
        f.GepiSzamla = f.KeziSzamla = f.ElolegSzamla = false;
        f.KodSzerint = byCode;
        f.KodNelkul = true;
        QCOMPARE(listed(f, false, byCode ? "Termekkod" : "Megnevezes"), rows);

        const QString columns = "kod || ' ' || megnevezes || ' ' || mee || ' ' || szummamennyiseg || ' ' || "
                                "szummanetto || ' ' || szummabrutto || ' ' || szummaarres AS sor";
        const ReportStatement st = ProductSalesQuery::Compose(f, false, "kod", today);
        // Rows by code carry the product's name from aru3, and rows by item text the text stored
        // with the line; the comparison statement must group by the same one.
        const QString text = byCode ? QStringLiteral("a3.megnevezes") : QStringLiteral("k2.arumegnevezes");
        const QString before =
            QStringLiteral(
                "SELECT k.arukod AS kod, %1 AS megnevezes, k.mee, sum(k.mennyiseg) AS szummamennyiseg, "
                "sum(k.netto) AS szummanetto, sum(k.brutto) AS szummabrutto, sum(k.arres) AS szummaarres "
                "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam JOIN penztargep_blokk b ON "
                "k.bizonylatszam = CAST(b.sorszam AS varchar) JOIN aru3 a3 ON a3.kod = k.arukod WHERE "
                "k.mozgaskod = 'P' AND b.rontott = 0 AND k2.rejtett = 0 AND (coalesce(b.szamlaszam, '') = '' "
                "OR NOT EXISTS (SELECT 1 FROM kimeno s WHERE s.szamlaszam = b.szamlaszam AND "
                "coalesce(s.stornoszam, '') = '')) GROUP BY 1, 2, 3")
                .arg(text);
        // A failing QCOMPARE returns from the lambda only, not from the test function, so nothing
        // that depends on the comparison should follow this call.
        RunReportPass(db(), st, [&] {
            QCOMPARE(numbers(QStringLiteral("SELECT %1 FROM (%2) t").arg(columns, ReportSql::Unordered(st)),
                             st.params, "sor"),
                     numbers(QStringLiteral("SELECT %1 FROM (%2) t").arg(columns, before), {}, "sor"));
        });
    }

    // Purchases count the hidden lines and the products in the recycle bin; a voided invoice not.
    void purchasesCountHiddenLinesAndRecycleBin() {
        // CS-1 is 10 5000 plus the hidden 1 100. R-3 appears although the baseline filter does not
        // ask for the recycle bin.
        QCOMPARE(listed(filter(), true), (QStringList{"CS-1 11 5100", "R-3 2 400"}));
    }

    void totalsAddUpTheRows() {
        TSzallitoSzuroAdatok f = filter();
        const ReportStatement st = ProductSalesQuery::Compose(f, false, "kod", today);
        // Totals over the two baseline rows, AN%2 4 800 and CS-1 4 4000: 8 pieces and 4800 net.
        // The gross is 4800 × 1.27 = 6096.
        const ProductSalesTotals t = ProductSalesQuery::Totals(db(), st, 2, 3, 0, 0, 0);
        QCOMPARE(t.rows, 2);
        QCOMPARE(t.quantity, 8.0);
        QCOMPARE(t.net, 4800.0);
        QCOMPARE(t.gross, 6096.0);
    }

    // A report's pass takes its workers in a transaction of its own: the session's statements after
    // it, also after a failing one, run with the server's defaults, and a transaction the caller
    // opened is left open with its own settings.
    void reportPassKeepsItsSettingsToItself() {
        const QString before = db().scalar("SHOW max_parallel_workers_per_gather").toString();
        ReportStatement st;
        st.workers = ReportStatement::kItemPassWorkers;
        QString during;
        RunReportPass(db(), st,
                      [&] { during = db().scalar("SHOW max_parallel_workers_per_gather").toString(); });
        QCOMPARE(during, QString::number(ReportStatement::kItemPassWorkers));
        QCOMPARE(db().scalar("SHOW max_parallel_workers_per_gather").toString(), before);
        QVERIFY(!db().inTransaction());
        // The division by zero makes the server abort the transaction. The pass must end that
        // transaction and still let the exception through, or the checks after it would run on a
        // connection that rejects statements.
        QVERIFY_THROWS_EXCEPTION(EDbError, RunReportPass(db(), st, [&] { db().exec("SELECT 1 / 0"); }));
        QVERIFY(!db().inTransaction());
        QCOMPARE(db().scalar("SHOW max_parallel_workers_per_gather").toString(), before);
        db().beginTrans();
        // Covers an early return from a failing check. The condition is needed because the normal
        // path rolls back itself before this runs.
        const test::Finally rollback([this] {
            if (db().inTransaction())
                db().rollbackTrans();
        });
        RunReportPass(db(), st,
                      [&] { during = db().scalar("SHOW max_parallel_workers_per_gather").toString(); });
        // The pass must not commit or roll back a transaction it did not open. The last check then
        // shows that within it the worker setting stayed at the session's value.
        QVERIFY(db().inTransaction());
        db().rollbackTrans();
        QCOMPARE(during, before);
    }

    // The description names what the filter chose, in the lines the list print shows.
    void descriptionNamesTheCriteria() {
        TSzallitoSzuroAdatok f = filter();
        f.KeziSzamla = false;
        f.Vtsz = "7319";
        f.KeltTol = QDate(2026, 3, 1);
        f.KeltIg = QDate(2026, 3, 31);
        const QStringList d = ProductSalesQuery::Compose(f, false, "kod", today).description;
        // value() yields an empty string for a missing index, so a description that is too short
        // fails the comparison instead of stopping on an out-of-range access. With manual invoices
        // switched off, the second line names just the three remaining kinds.
        QCOMPARE(d.value(0), QString("Csoportosítás: termékkód szerint,"));
        QCOMPARE(d.value(1), QString("számlák (gépi számlák, előlegszámlák, nyugta (számla nélkül)),"));
        QCOMPARE(d.value(2), QString("Számla kelte: 2026.03.01. - 2026.03.31.,"));
        QVERIFY2(d.value(3).contains("7319"), qPrintable(d.join('|')));
    }

    // The drill-downs behind a row list the invoices and receipts the row summed.
    void drillDownListsTheRowsDocuments_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("invoices");
        QTest::addColumn<QStringList>("receipts");
        // Invoice 2 is missing because it is voided, and receipt 9 because its invoice 1 is valid.
        // By the text "Csavar", invoice 1 disappears too, since its line reads "Csavar M6".
        QTest::newRow("by code") << "p1" << QStringList{"1", "3", "4"} << QStringList{"r7", "r8"};
        QTest::newRow("by item text") << "Csavar" << QStringList{"3", "4"} << QStringList{"r7", "r8"};
        QTest::newRow("with an apostrophe") << "Anya'csavar" << QStringList{"5", "6"} << QStringList{};
        QTest::newRow("a manual invoice left out") << "p2 machine" << QStringList{"6"} << QStringList{};
        QTest::newRow("purchases") << "incoming p1" << QStringList{"100"} << QStringList{};
    }
    void drillDownListsTheRowsDocuments() {
        QFETCH(QString, row);
        QFETCH(QStringList, invoices);
        QFETCH(QStringList, receipts);
        TSzallitoSzuroAdatok f = filter();
        int code = 0;
        QString text;
        const bool incoming = row.startsWith("incoming");
        // A row is identified by product code or by item text, never both: the code branches leave
        // the text empty, and the text branch leaves the code 0 and switches the filter to the
        // same grouping.
        if (row == "p1" || row == "incoming p1") {
            code = p1;
        } else if (row == "p2 machine") {
            code = p2;
            f.KeziSzamla = false;
        } else {
            f.KodSzerint = false;
            text = row;
        }
        const InvoiceListStatement st =
            InvoiceDrillDownQuery::Product(db(), code, text, "db", incoming, f, "szamlaszam", today, false);
        QStringList sql = st.sql;
        InvoiceListQuery::ResolvePostingLine(db(), sql, incoming);
        QCOMPARE(numbers(sql.join('\n'), st.params, incoming ? "kod" : "szamlaszam"), invoices);
        // Receipts exist on the sales side only, so a purchase row has no second list to check.
        if (incoming)
            return;
        const ReportStatement r = ReceiptDrillDownQuery::ForProduct(code, text, "db", f, "Datum", today);
        QStringList listed = numbers(r.text(), r.params, "sorszam");
        // Receipt numbers come from the database, so they are turned into labels by position: the
        // first receipt becomes r7, the second r8, the third r9. This relies on the fixture's
        // receipts being the first in the table. A number not found gives index -1 and the label
        // r6, which matches no expectation.
        const QStringList known = fx->rows("SELECT sorszam FROM penztargep_blokk ORDER BY sorszam");
        for (QString& n : listed)
            n = QStringLiteral("r%1").arg(known.indexOf(n) + 7);
        QCOMPARE(listed, receipts);
    }
};

CV_TEST_MAIN(TestProductSales)
#include "test_productsales.moc"
