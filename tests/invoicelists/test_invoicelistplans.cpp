// SPDX-License-Identifier: LicenseRef-Corvantis
// The outgoing invoice list over 100,000 invoices, filled as the benchmark fills them, on a server
// whose database asks for JIT compilation of every plan: the statement the list sent for its first
// page runs without JIT, is costed honestly and reads its page from an index; the invoice the list
// returns to after a refresh at the end of the list is found by its sort values, its page read from
// the index too. The remaining amount of a corrected advance invoice sums its corrective invoices.
#include "InvoiceRows.h"
#include "bench/BenchInvoices.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

using namespace cv;

namespace {

// The plan the server runs a list's page statement by, read as it ran.
QJsonObject planOf(DbConnection& db, const SqlDataSet::Statement& st) {
    QSqlQuery q = db.execNamed(QStringLiteral("EXPLAIN (ANALYZE, FORMAT JSON) ") + st.text, st.params);
    return q.next() ? QJsonDocument::fromJson(q.value(0).toString().toUtf8()).array().at(0).toObject()
                    : QJsonObject();
}

// The rows the plan's scans of the invoice table read.
double invoiceRowsScanned(const QJsonObject& node) {
    double rows = node.value(QStringLiteral("Relation Name")).toString() == QLatin1String("kimeno") &&
                          node.value(QStringLiteral("Node Type")).toString().contains(QLatin1String("Scan"))
                      ? node.value(QStringLiteral("Actual Rows")).toDouble() *
                            node.value(QStringLiteral("Actual Loops")).toDouble()
                      : 0;
    for (const QJsonValue& child : node.value(QStringLiteral("Plans")).toArray())
        rows += invoiceRowsScanned(child.toObject());
    return rows;
}

} // namespace

class TestInvoiceListPlans : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;

    DbConnection& db() { return fx->db(); }

private slots:
    void init() {
        // JIT for every plan, as a shared server's settings might ask for it.
        DbConnection& admin = test::TestEnv::Instance().Admin();
        const QString database = test::TestEnv::Instance().DatabaseName();
        admin.exec(QStringLiteral("ALTER DATABASE %1 SET jit = on").arg(database));
        admin.exec(QStringLiteral("ALTER DATABASE %1 SET jit_above_cost = 0").arg(database));
        // A schema of each test's own: the rows of one test stay out of the next.
        static int tests = 0;
        fx = std::make_unique<test::ShopFixture>(QStringLiteral("cv_szamla_lista%1_2026").arg(++tests));
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx->currency(1, "Ft", 2, 0, 0, 0, 0);
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
        Session().HasRight = [](const QString&) { return true; };
        Session().LogEvent = [](int, int, const QString&, const QString&) {};
    }
    void cleanup() {
        Session().HasRight = nullptr;
        Session().LogEvent = nullptr;
        fx.reset();
        DbConnection& admin = test::TestEnv::Instance().Admin();
        const QString database = test::TestEnv::Instance().DatabaseName();
        admin.exec(QStringLiteral("ALTER DATABASE %1 RESET jit").arg(database));
        admin.exec(QStringLiteral("ALTER DATABASE %1 RESET jit_above_cost").arg(database));
    }

    void theFirstPageRunsWithoutJitFromAnIndex() {
        fillInvoices(100000);
        TSzamlalekerdform form(fx->dm());
        form.SetIncomingMode(false);
        form.InitList();
        form.show();
        // A list longer than its page takes its count from the totals, which come after the page.
        QTRY_COMPARE(form.windowTitle(), QStringLiteral("Számlák lekérdezése - 100000 tétel listázva"));
        SqlDataSet& list = fx->dm().SzamlaLekQuery;
        QVERIFY(list.pagesBySortValues());
        const QJsonObject plan = planOf(db(), list.lastPageStatement());
        QVERIFY2(!plan.contains(QStringLiteral("JIT")), qPrintable(QJsonDocument(plan).toJson()));
        const QJsonObject top = plan.value(QStringLiteral("Plan")).toObject();
        // The page's 101 rows came from the plan that was read.
        QCOMPARE(top.value(QStringLiteral("Actual Rows")).toInt(), 101);
        // Costed as what it is: far below the server's default threshold of JIT compilation.
        QVERIFY2(top.value(QStringLiteral("Total Cost")).toDouble() < 100000,
                 qPrintable(QJsonDocument(plan).toJson()));
        QVERIFY2(invoiceRowsScanned(top) <= 101, qPrintable(QJsonDocument(plan).toJson()));
        form.close();
    }

    void aRefreshReturnsToTheInvoiceAtTheEndFromItsPage() {
        fillInvoices(100000);
        TSzamlalekerdform form(fx->dm());
        form.SetIncomingMode(false);
        form.InitList();
        form.show();
        SqlDataSet& list = fx->dm().SzamlaLekQuery;
        // The list opens in the order of issue dates, the invoice number breaking ties.
        QVERIFY(list.last());
        const QString chosen = list.fieldValue(QStringLiteral("szamlaszam")).toString();
        QCOMPARE(chosen, db().scalar(QStringLiteral("SELECT szamlaszam FROM kimeno ORDER BY kelt DESC, "
                                                    "szamlasorszam DESC, szamlaszam DESC LIMIT 1"))
                             .toString());
        form.Refresh();
        QCOMPARE(list.fieldValue(QStringLiteral("szamlaszam")).toString(), chosen);
        QCOMPARE(list.recNo(), 100000);
        const QJsonObject top =
            planOf(db(), list.lastPageStatement()).value(QStringLiteral("Plan")).toObject();
        QVERIFY(top.value(QStringLiteral("Actual Rows")).toInt() >= 1);
        QVERIFY2(invoiceRowsScanned(top) <= 101, qPrintable(list.lastPageStatement().text));
        form.close();
    }

    void aCorrectedAdvanceKeepsWhatItsCorrectionsLeave() {
        const int customer = fx->customer(QStringLiteral("Alma Kft."));
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        test::InsertOutgoingInvoice(*fx, "E1", 1, customer, "Alma Kft.",
                                    {{"tipus", "4"},
                                     {"elolegfennmarado", 300.0},
                                     {"helyesbito", 1},
                                     {"helyesbitoszam", "E0"},
                                     {"valutabrutto", 1000.0}});
        test::InsertOutgoingInvoice(*fx, "H2", 2, customer, "Alma Kft.",
                                    {{"tipus", "4"}, {"elolegfennmarado", 200.0}, {"helyesbitoszam", "E1"}});
        test::InsertOutgoingInvoice(
            *fx, "H3", 3, customer, "Alma Kft.",
            {{"tipus", "4"}, {"elolegfennmarado", 50.0}, {"helyesbitoszam", "E1"}, {"stornoszam", "S9"}});
        TSzamlaSzuroAdatok all;
        all.Reset();
        InvoiceListStatement st =
            InvoiceListQuery::Outgoing(db(), all, "szamlaszam", false, QDate(2026, 3, 10));
        InvoiceListQuery::ResolvePostingLine(db(), st.sql, false);
        QSqlQuery q = db().execNamed(st.sql.join('\n'), st.params);
        QMap<QString, double> left;
        while (q.next())
            left.insert(q.value(q.record().indexOf("szamlaszam")).toString(),
                        q.value(q.record().indexOf("elolegfennmarado")).toDouble());
        // Its own 300 and the 200 of the correction standing; the voided correction counts nothing.
        QCOMPARE(left.value("E1"), 500.0);
    }

private:
    void fillInvoices(int rows) {
        for (const QString& s : bench::InvoiceListRows(rows))
            db().exec(s);
    }
};

CV_TEST_MAIN(TestInvoiceListPlans)
#include "test_invoicelistplans.moc"
