// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer and supplier turnover on a company schema: the rows per customer of invoices and
// receipts not yet invoiced, the first N by net turnover, the amount limit, the issuing kinds and the
// settlement; the outstanding amount (gross less settled plus retentions, a cash-paid receipt settled
// at its gross); the supplier rows of the incoming headers; and the invoices and receipts the
// drill-downs list behind a row.
#include "reports/ReportRows.h"
#include "reports/drilldown/InvoiceDrillDownQuery.h"
#include "reports/drilldown/ReceiptDrillDownQuery.h"
#include "reports/turnover/TurnoverQuery.h"
#include "support/TestMain.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cv;
using namespace cv::test;

// Fills one company schema with a few invoices and receipts, runs the composed turnover and
// drill-down statements on it and compares the result with fixed figures or with a plainer
// reference query. The documents are written once and shared by all tests, so the expected figures
// depend on each of them, and the test that adds more does so in a transaction it rolls back. A
// filter goes into Compose, whose statement is then listed row by row or added up by Totals; the
// drill-downs take the same filter, so their lists can be held against the turnover row they
// explain.
class TestTurnover : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> fx;
    // Codes given out by the fixture in initTestCase; the later tests use them to name a customer
    // or a document.
    int a = 0, b = 0, c = 0, supplier = 0, product = 0, receipt = 0;
    // A fixed day is passed to the statements, so the results do not change with the day the tests
    // run.
    const QDate today{2026, 3, 20};

    DbConnection& db() { return fx->db(); }

    // "name net remaining" per row.
    QStringList listed(const TVevoForgSzuroAdatok& f, bool incoming = false,
                       const QString& sort = "ugyfelkod") {
        // Columns are looked up by name below, so the helper does not depend on their order in the
        // statement.
        const ReportStatement st = TurnoverQuery::Compose(f, incoming, sort, today);
        QStringList out;
        RunReportPass(db(), st, [&] {
            QSqlQuery q = db().execNamed(st.text(), st.params);
            while (q.next()) {
                const QSqlRecord r = q.record();
                // Gross less settled plus both retentions. For Alma: 12700 + 1270 gross, less 5000
                // + 1270 settled, plus 100 retention gives 7800.
                const double remaining = q.value(r.indexOf("brutto")).toDouble() -
                                         q.value(r.indexOf("kiegyenlitett")).toDouble() +
                                         q.value(r.indexOf("joteljesites_kedvezmeny")).toDouble() +
                                         q.value(r.indexOf("garancialis_kedvezmeny")).toDouble();
                out << QStringLiteral("%1 %2 %3")
                           .arg(q.value(r.indexOf("nev")).toString())
                           .arg(q.value(r.indexOf("netto")).toDouble())
                           .arg(remaining);
            }
        });
        return out;
    }

    // Runs a drill-down statement and returns one column. The values are sorted as text, so a
    // check covers which documents are listed, not the order the statement gives them.
    QStringList numbers(const QStringList& sql, const QVariantMap& params, const char* column) {
        QSqlQuery q = db().execNamed(sql.join('\n'), params);
        QStringList out;
        while (q.next())
            out << q.value(q.record().indexOf(column)).toString();
        out.sort();
        return out;
    }

    // Writes the header and one item under the same number. The net amount lives on the item,
    // while settlement, voiding and kind come through the extra header fields.
    void invoice(const QString& number, int customer, const QString& name, double net,
                 const QVariantMap& more = {}) {
        InsertOutgoingInvoice(*fx, number, number.toInt(), customer, name, more);
        ReportItem(*fx, number, product, 1, net, {{"cel", customer}});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        a = fx->customer("Alma Kft.");
        b = fx->customer("Barack Bt.");
        c = fx->customer("Citrom Zrt.");
        supplier = fx->customer("Körte Zrt.");
        product = fx->product("P1", "Termék");
        // 10000 net is 12700 gross; with 5000 settled and 100 retained, 7800 stays outstanding.
        invoice("11", a, "Alma Kft.", 10000,
                {{"kiegyenlitve", 5000.0}, {"kifizetes", "2026-03-05"}, {"joteljesites", 100.0}});
        invoice("12", b, "Barack Bt.", 5000);
        // Voided, so its 9000 must stay out of Barack's 5000 in the turnover; only the drill-down
        // without a filter lists it.
        invoice("13", b, "Barack Bt.", 9000, {{"rontott", 1}});
        invoice("14", c, "Citrom Zrt.", 2000);
        // Cancels invoice 14, which leaves Citrom with a row of exactly zero, the edge case for
        // the amount limit. It also counts as a manual invoice while 14 does not.
        invoice("15", c, "Citrom Zrt.", -2000, {{"helyesbito", 1}, {"helyesbitoszam", "14"}, {"tipus", "2"}});
        // A receipt paid in cash, not invoiced yet.
        receipt = ReportReceipt(*fx, "2026-03-04", {{"ugyfelkod", a}, {"kpfizetve", 1270.0}});
        // The item is tied to the receipt by its number written as text and by mozgaskod P, the
        // same pair the reference query below joins on.
        ReportItem(*fx, QString::number(receipt), product, 1, 1000, {{"mozgaskod", "P"}, {"cel", a}});
        // The supplier row expects 100 net and 100 remaining: 127 gross less the 27 settled here.
        // The voided 101 would double the net if it were counted.
        InsertIncomingInvoice(*fx, 100, supplier, {{"kiegyenlitve", 27.0}});
        InsertIncomingInvoice(*fx, 101, supplier, {{"rontott", 1}});
    }
    void cleanupTestCase() { fx.reset(); }

    void customersAreChosenByTheFilter_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("every customer")
            << "" << QStringList{"Alma Kft. 11000 7800", "Barack Bt. 5000 6350", "Citrom Zrt. 0 0"};
        QTest::newRow("the first 2") << "first"
                                     << QStringList{"Alma Kft. 11000 7800", "Barack Bt. 5000 6350"};
        // The limit is strict: Citrom's net of exactly 0 is not above 0, so its row drops out.
        QTest::newRow("above 0") << "above" << QStringList{"Alma Kft. 11000 7800", "Barack Bt. 5000 6350"};
        QTest::newRow("receipts only") << "receipts" << QStringList{"Alma Kft. 1000 0"};
        // Alma's net falls by the receipt's 1000, but the remaining 7800 stays, because the
        // receipt was fully paid.
        QTest::newRow("no receipts") << "no receipts"
                                     << QStringList{"Alma Kft. 10000 7800", "Barack Bt. 5000 6350",
                                                    "Citrom Zrt. 0 0"};
        // Receipts stay switched on here, so Alma's row is the receipt alone. Citrom shows only
        // the correcting invoice 15, -2000 net and -2540 gross.
        QTest::newRow("manual invoices")
            << "manual" << QStringList{"Alma Kft. 1000 0", "Citrom Zrt. -2000 -2540"};
        // Invoice 11 passes as settled although 7800 of it is still open, so this choice does not
        // go by the amount remaining in the row.
        QTest::newRow("settled") << "settled" << QStringList{"Alma Kft. 11000 7800"};
        // Citrom is listed with nothing remaining, because its two invoices, neither marked as
        // settled, cancel out only in the sum.
        QTest::newRow("outstanding") << "outstanding"
                                     << QStringList{"Barack Bt. 5000 6350", "Citrom Zrt. 0 0"};
        QTest::newRow("by net, largest first")
            << "by net" << QStringList{"Alma Kft. 11000 7800", "Barack Bt. 5000 6350", "Citrom Zrt. 0 0"};
    }
    void customersAreChosenByTheFilter() {
        QFETCH(QString, change);
        QFETCH(QStringList, rows);
        // The default filter takes all issuing kinds and receipts, so each case changes only what
        // it tests, and an empty change leaves it as it is.
        TVevoForgSzuroAdatok f;
        QString sort = "ugyfelkod";
        // The two largest by net are chosen first, 11000 and 5000, and the sort by name then
        // orders only those.
        if (change == "first") {
            f.Csak1 = true;
            f.Csak1Szam = "2";
            sort = "nev";
        } else if (change == "above") {
            f.Csak2 = true;
            f.Csak2Osszeg = "0";
        } else if (change == "receipts") {
            f.GepiSzamla = f.KeziSzamla = f.ElolegSzamla = false;
        } else if (change == "no receipts") {
            f.Nyugta = false;
        } else if (change == "manual") {
            f.GepiSzamla = f.ElolegSzamla = false;
        } else if (change == "settled") {
            f.Kiegyenlites = ReportSettlementSettled;
        } else if (change == "outstanding") {
            f.Kiegyenlites = ReportSettlementOutstanding;
        } else if (change == "by net") {
            sort = "Netto";
        }
        QCOMPARE(listed(f, false, sort), rows);
    }

    // The receipts' rows sum each receipt's items before its customer is joined; a customer's row is
    // the same as the one the receipts, their items and the customer's rows joined and grouped per
    // receipt give: several receipts of a customer, paid and unpaid, items of several products and
    // currencies with fractions, an invoiced, a voided receipt and a deleted customer's, under the
    // receipt criteria.
    void receiptRowsAreThoseOfTheGroupedJoin_data() {
        // The number of customers is checked besides the rows, so two empty results cannot pass as
        // equal.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("customers");
        QTest::newRow("every receipt") << "" << 2;
        QTest::newRow("a product group") << "product group" << 1;
        QTest::newRow("a customer group") << "customer group" << 1;
        QTest::newRow("paid in cash") << "settled" << 2;
        QTest::newRow("not paid") << "outstanding" << 1;
        QTest::newRow("a date range") << "dates" << 1;
        QTest::newRow("a currency") << "currency" << 1;
    }
    void receiptRowsAreThoseOfTheGroupedJoin() {
        QFETCH(QString, change);
        QFETCH(int, customers);
        // The extra customers, product and receipts live only in this transaction; left behind,
        // they would change the figures of the other tests and of the next data row.
        db().beginTrans();
        const int d = fx->customer("Dinnye Kft.", {{"ucsop1", 2}});
        const int e = fx->customer("Eper Bt.");
        db().exec("UPDATE ugyfel1 SET torolt = 1 WHERE kod = ?", {e});
        const int grouped = fx->product("P2", "Csoportos termék", {{"acsop1", 3}});
        // Writes a receipt for a customer with any number of items; the currency goes on the
        // items, not on the receipt.
        const auto receiptOf = [&](int customer, const char* date, const QVariantMap& more,
                                   const QList<std::pair<int, double>>& items, int currency = 1) {
            QVariantMap row = more;
            row.insert("ugyfelkod", customer);
            const int number = ReportReceipt(*fx, date, row);
            for (const auto& [item, net] : items)
                ReportItem(*fx, QString::number(number), item, 1, net,
                           {{"mozgaskod", "P"}, {"cel", customer}, {"valutakod", currency}});
        };
        // 171.94 only has to differ from zero: a receipt paid in cash counts as settled at the
        // gross of its items, whatever amount stands here.
        receiptOf(d, "2026-03-02", {{"kpfizetve", 171.94}}, {{product, 100.25}, {grouped, 33.1}});
        // The only unpaid receipt, the only one in February and the only one in currency 2, so the
        // cases "not paid", "a date range" and "a currency" each come down to this one.
        receiptOf(d, "2026-02-10", {}, {{grouped, 0.7}, {product, 12.35}}, 2);
        receiptOf(d, "2026-03-03", {{"szamlaszam", "11"}}, {{product, 40}});
        receiptOf(d, "2026-03-03", {{"rontott", 1}}, {{product, 50}});
        receiptOf(e, "2026-03-03", {{"kpfizetve", 10.0}}, {{product, 60}});
        TVevoForgSzuroAdatok f;
        // With the three invoice kinds off, the turnover is made of receipts alone and can be
        // compared with a query that reads only receipts.
        f.GepiSzamla = f.KeziSzamla = f.ElolegSzamla = false;
        if (change == "product group") {
            // Group 3 is the one given to P2, which only Dinnye bought; Alma's receipt holds P1
            // alone and drops out.
            f.AruCsoportok[0] = {{3, "Csoport", true}};
        } else if (change == "customer group") {
            f.UgyfelCsoportok[0] = {{2, "Csoport", true}};
        } else if (change == "settled") {
            f.Kiegyenlites = ReportSettlementSettled;
        } else if (change == "outstanding") {
            f.Kiegyenlites = ReportSettlementOutstanding;
        } else if (change == "dates") {
            f.KeltTol = QDate(2026, 2, 1);
            f.KeltIg = QDate(2026, 2, 28);
        } else if (change == "currency") {
            f.Valutak[0] = {{2, "EUR", true}};
        }
        // Seventeen significant digits tell any two doubles apart, so the sums must agree exactly
        // and not just to the printed cents.
        const auto exact = [](const QVariant& v) { return QString::number(v.toDouble(), 'g', 17); };
        const ReportStatement st = TurnoverQuery::Compose(f, false, "ugyfelkod", today);
        QStringList composed;
        RunReportPass(db(), st, [&] {
            QSqlQuery q = db().execNamed(st.text(), st.params);
            // These columns are read by position, in step with the select list of Compose:
            // customer, net, tax, gross, settled and, at 13, the gross once more. A column put in
            // before them shifts the numbers.
            while (q.next())
                composed << QStringList{q.value(0).toString(), exact(q.value(5)), exact(q.value(6)),
                                        exact(q.value(7)),     exact(q.value(8)), exact(q.value(13))}
                                .join(' ');
        });
        ReportStatement reference;
        ReportSql c(reference);
        // The inner query groups per receipt, because paid or unpaid is decided receipt by
        // receipt: a paid one gives its gross as settled, an unpaid one 0. The outer query then
        // adds the receipts of each customer.
        reference.sql
            << "SELECT ugyfelkod, sum(netto), sum(afa), sum(brutto), sum(kiegyenlitve), sum(brutto) "
               "FROM (SELECT pb.ugyfelkod, sum(k.netto) AS netto, sum(k.brutto) - sum(k.netto) AS "
               "afa, sum(k.brutto) AS brutto, CASE WHEN pb.kpfizetve <> 0 THEN sum(k.brutto) ELSE "
               "0 END AS kiegyenlitve FROM penztargep_blokk pb JOIN konyv k ON k.bizonylatszam = "
               "CAST(pb.sorszam AS varchar(20)) AND k.mozgaskod = 'P' JOIN ugyfel1 u1 ON u1.kod = "
               "pb.ugyfelkod JOIN ugyfel2 u2 ON u2.kod = u1.kod WHERE";
        // The criteria come from the same method the composed statement's filter is built for and
        // have to follow the open WHERE; finish() comes before the GROUP BY is added.
        TurnoverQuery::AddReceiptCriteria(c, f);
        c.finish();
        // Sorted by customer code like the composed statement, since the two lists are compared
        // element by element.
        reference.sql << "GROUP BY pb.sorszam, u1.kod) t GROUP BY ugyfelkod ORDER BY ugyfelkod";
        QStringList expected;
        QSqlQuery q = db().execNamed(reference.text(), reference.params);
        while (q.next())
            expected << QStringList{q.value(0).toString(), exact(q.value(1)), exact(q.value(2)),
                                    exact(q.value(3)),     exact(q.value(4)), exact(q.value(5))}
                            .join(' ');
        // Rolled back before the comparisons, because a failing QCOMPARE returns at once and would
        // skip it.
        db().rollbackTrans();
        QCOMPARE(expected.size(), customers);
        QCOMPARE(composed, expected);
    }

    void suppliersAreTheIncomingHeaders() {
        QCOMPARE(listed(TVevoForgSzuroAdatok{}, true), QStringList{"Körte Zrt. 100 100"});
    }

    void totalsAddUpTheRows() {
        const ReportStatement st = TurnoverQuery::Compose(TVevoForgSzuroAdatok{}, false, "nev", today);
        // Net is 11000 + 5000 + 0 = 16000 and remaining 7800 + 6350 + 0 = 14150; Citrom's zero row
        // still counts among the three.
        const TurnoverTotals t = TurnoverQuery::Totals(db(), st, 0, 0, 0);
        QCOMPARE(t.rows, 3);
        QCOMPARE(t.net, 16000.0);
        QCOMPARE(t.remaining, 14150.0);
    }

    // The window's footer adds up the rows the list read, without a second run of the statement.
    void totalsOfTheRowsReadAddUpTheRows() {
        const ReportStatement st = TurnoverQuery::Compose(TVevoForgSzuroAdatok{}, false, "nev", today);
        QSqlQuery q = db().execNamed(st.text(), st.params);
        ReportRows rows;
        // The values are stored by column: columns[i] holds the values of names[i] for all rows,
        // so both lists must keep the same order and length.
        rows.names = TurnoverQuery::TotalColumns();
        rows.columns.resize(rows.names.size());
        while (q.next())
            for (int i = 0; i < rows.names.size(); ++i)
                rows.columns[i] << q.value(q.record().indexOf(rows.names[i]));
        const TurnoverTotals t = TurnoverQuery::Totals(db(), rows, 0, 0, 0);
        QCOMPARE(t.rows, 3);
        QCOMPARE(t.net, 16000.0);
        QCOMPARE(t.remaining, 14150.0);
    }

    // Each row is rounded as the server rounds an amount (half away from zero, on the amount's
    // fifteen significant digits: 2.675 is 2.68) before the rows are added; a missing settlement or
    // retention counts as nothing.
    void totalsOfTheRowsReadRoundEachRow_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("remaining");
        // Net is 1 + 2 + 3 = 6, where rounding only the sum 4.675 would give 5. The third row's
        // remaining is 10 - 2.5 + 1.25 = 8.75, rounded to 9 after the subtraction, so the total is
        // 100 + 0 + 9 = 109.
        QTest::newRow("whole forints") << 0 << 6.0 << 109.0;
        // Here 2.675 becomes 2.68, so net is 0.5 + 1.5 + 2.68 = 4.68, and 8.75 stays as it is.
        QTest::newRow("two decimals") << 2 << 4.68 << 108.75;
    }
    void totalsOfTheRowsReadRoundEachRow() {
        QFETCH(int, decimals);
        QFETCH(double, net);
        QFETCH(double, remaining);
        ReportRows rows;
        rows.names = TurnoverQuery::TotalColumns();
        const QVariant none;
        rows.columns = {{0.5, 1.5, 2.675}, {0.0, 0.0, 0.0},  {100.0, 50.0, 10.0},
                        {none, 50.0, 2.5}, {0.0, none, 0.0}, {none, none, 1.25}};
        const TurnoverTotals t = TurnoverQuery::Totals(db(), rows, decimals, decimals, decimals);
        QCOMPARE(t.rows, 3);
        QCOMPARE(t.net, net);
        QCOMPARE(t.gross, 160.0);
        QCOMPARE(t.remaining, remaining);
    }

    void countAndAmountAreReadAsTyped_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("countOk");
        QTest::newRow("a whole number") << "20" << true;
        // Zero is a whole number but is refused as a count, like a fraction or a word.
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("a fraction") << "2,5" << false;
        QTest::newRow("a word") << "húsz" << false;
    }
    void countAndAmountAreReadAsTyped() {
        QFETCH(QString, count);
        QFETCH(bool, countOk);
        int n = 0;
        QCOMPARE(TVevoForgSzuroAdatok::ReadCount(count, n), countOk);
    }

    void drillDownsListTheRowsDocuments() {
        TVevoForgSzuroAdatok f;
        InvoiceListStatement st = InvoiceDrillDownQuery::Customer(db(), a, false, &f, "szamlaszam", today);
        // Changes the statement's text in place, so it has to run before the query; its flag
        // matches the incoming flag given to Customer.
        InvoiceListQuery::ResolvePostingLine(db(), st.sql, false);
        QCOMPARE(numbers(st.sql, st.params, "szamlaszam"), QStringList{"11"});
        const ReportStatement r = ReceiptDrillDownQuery::ForCustomer(a, f, "Sorszam");
        QCOMPARE(numbers(r.sql, r.params, "sorszam"), QStringList{QString::number(receipt)});
        // From the customer's record every invoice of the customer, voided ones too.
        st = InvoiceDrillDownQuery::Customer(db(), b, false, nullptr, "kelt", today);
        InvoiceListQuery::ResolvePostingLine(db(), st.sql, false);
        QCOMPARE(numbers(st.sql, st.params, "szamlaszam"), (QStringList{"12", "13"}));
        st = InvoiceDrillDownQuery::Customer(db(), supplier, true, &f, "szamlaszam", today);
        InvoiceListQuery::ResolvePostingLine(db(), st.sql, true);
        // Incoming invoices are identified by kod; the voided 101 is left out, as in the
        // supplier's turnover row.
        QCOMPARE(numbers(st.sql, st.params, "kod"), QStringList{"100"});
        // With receipts only, the invoices of the row are none.
        f.GepiSzamla = f.KeziSzamla = f.ElolegSzamla = false;
        st = InvoiceDrillDownQuery::Customer(db(), a, false, &f, "szamlaszam", today);
        InvoiceListQuery::ResolvePostingLine(db(), st.sql, false);
        // Alma still has a turnover row under this filter, 1000 net from the receipt, so an empty
        // invoice list is the right answer for it.
        QCOMPARE(numbers(st.sql, st.params, "szamlaszam"), QStringList{});
    }
};

CV_TEST_MAIN(TestTurnover)
#include "test_turnover.moc"
