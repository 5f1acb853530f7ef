// SPDX-License-Identifier: LicenseRef-Corvantis
// The outgoing invoice list over 100,000 invoices (a fifth of them paid, one customer in ten
// thousand) in a company schema of its current form, on a throwaway cluster of its own, read as the
// list window reads it (the data module's paged dataset, its statement from the filter record): the
// first page in issue-date order, the outstanding invoices of a customer name typed (opened twelve
// times, the worst of the opens from the sixth on, when a prepared statement would have gone to a
// plan for any value), the invoice-number order, the last page, and the return to the last invoice
// after a refresh. Each baseline is the same statement with the same values through raw libpq, sent
// as the program sends it (never prepared), its rows read, without JIT as the program's sessions
// run. The first page and its baseline are measured again through a relay that adds 0.5 ms each
// way, as a network to a shared server does.
//   bench_invoice_list [rows]   (default 100000)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchInvoices.h"
#include "BenchLists.h"
#include "BenchTargets.h"
#include "LatencyProxy.h"
#include "RawLibpq.h"
#include "common/SqlDataSet.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "platform/DbDeferred.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

using namespace cv;
using bench::ListFigure;
using bench::PrintList;
using bench::RawConnection;
using bench::RawStatement;
using bench::Timed;

constexpr int kPage = 100; // the list's page
const QString kSchema = QStringLiteral("cv_szamla_bench_2026");

// The list's dataset as the data module gives it to the list window.
class List {
public:
    List(DbConnection& db, InvoiceListStatement st)
        : m_set(QStringLiteral("SzamlaLekQuery"), &db) {
        InvoiceListQuery::ResolvePostingLine(db, st.sql, false);
        m_set.setPaged(kPage, QStringLiteral("m.szamlaszam"));
        m_set.sql = st.sql;
        for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
            m_set.setParam(it.key(), it.value());
        m_unordered = InvoiceListQuery::Unordered(st.sql);
        m_params = st.params;
    }
    SqlDataSet& set() { return m_set; }
    // The list's own count, as a raw statement.
    RawStatement count() const {
        return RawStatement(QStringLiteral("SELECT count(*) FROM (\n%1\n) c").arg(m_unordered), m_params);
    }

private:
    SqlDataSet m_set;
    QString m_unordered;
    QVariantMap m_params;
};

// The list opened again and returned to its last invoice, as a refresh does: the invoice found by
// its number, placed by the rows before its sort values (the list's one count) and its page read.
// The baseline is what the list needs at least for it: its count and its first page.
ListFigure ReturnToTheEnd(List& list, const RawConnection& raw, double firstPageRaw) {
    SqlDataSet& set = list.set();
    set.open();
    set.last();
    const QString last = set.fieldValue(QStringLiteral("szamlaszam")).toString();
    ListFigure f;
    f.ours = Timed(
        [&] {
            set.open();
            set.locate(QStringLiteral("szamlaszam"), {last});
        },
        [&] { set.close(); });
    if (set.fieldValue(QStringLiteral("szamlaszam")).toString() != last)
        throw ECorvantis(MessageText(QStringLiteral("the list did not return to %1").arg(last)));
    set.close();
    const RawStatement count = list.count();
    f.raw = Timed([&] { count.run(raw.get()); }) + firstPageRaw;
    return f;
}

int Run(int rows) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    bench::Targets targets;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, kSchema, db);
        const QStringList setup = bench::InvoiceListRows(rows);
        for (const QString& s : setup)
            db.exec(s);
        RawConnection raw(server, kSchema);
        const QDate today(2026, 6, 30);
        TSzamlaSzuroAdatok all;
        all.Reset();
        TSzamlaSzuroAdatok filter = all;
        filter.Vevo = QStringLiteral("Vevő 12");
        filter.Kiegyenlites = SettlementOutstanding;
        const QString byDate = QStringLiteral("kelt, szamlasorszam");

        List dated(db, InvoiceListQuery::Outgoing(db, all, byDate, false, today));
        const ListFigure first = bench::FirstPage(dated.set(), raw);
        List filtered(db, InvoiceListQuery::Outgoing(db, filter, byDate, false, today));
        const ListFigure typed = bench::WorstLaterOpen(filtered.set(), raw);
        List numbered(db, InvoiceListQuery::Outgoing(db, all, QStringLiteral("szamlaszam"), false, today));
        const ListFigure byNumber = bench::FirstPage(numbered.set(), raw);
        const ListFigure last = bench::LastPage(dated.set(), raw, first.ours);
        const ListFigure back = ReturnToTheEnd(dated, raw, first.raw);
        double totals = Timed([&] {
            InvoiceListQuery::ReadTotals(db, InvoiceListQuery::Outgoing(db, all, byDate, false, today),
                                         false);
        });
        // With CV_BENCH_DETAIL set, the server's account of the totals.
        if (qEnvironmentVariableIsSet("CV_BENCH_DETAIL")) {
            InvoiceListStatement st = InvoiceListQuery::Outgoing(db, all, byDate, false, today);
            const InvoiceListTotalsStatement sums = InvoiceListQuery::TotalsStatement(db, st, false);
            QSqlQuery plan =
                db.execNamed(QStringLiteral("EXPLAIN (ANALYZE, VERBOSE) ") + sums.sql, sums.params);
            while (plan.next())
                std::printf("  %s\n", qPrintable(plan.value(0).toString()));
        }
        // The same sums without the list: one pass over the headers.
        const double bareSum = Timed([&] {
            raw.scalar("SELECT count(*) + coalesce(sum(netto), 0) + coalesce(sum(brutto), 0) + "
                       "coalesce(sum(afaertek), 0) + coalesce(sum(brutto - kiegyenlitve), 0) + "
                       "coalesce(sum(valutanetto), 0) + coalesce(sum(valutabrutto), 0) + "
                       "coalesce(sum(valutaafaertek), 0) FROM kimeno");
        });
        // "Teljes lista" as the window opens it: the statement from the filter (with its questions
        // to the catalogue and about warranty data), the first page, and the totals sent over their
        // own connection, whose answer the window takes when it comes.
        DbConnection totalsConnection(QStringLiteral("SzamlaLekerdOsszesen"));
        totalsConnection.setParams(db.params());
        totalsConnection.open();
        std::shared_ptr<DbDeferred> pending;
        const double opening = Timed(
            [&] {
                List whole(db, InvoiceListQuery::Outgoing(db, all, byDate, false, today));
                whole.set().open();
                InvoiceListStatement st;
                st.sql = whole.set().sql;
                st.params = whole.set().params();
                const InvoiceListTotalsStatement sums = InvoiceListQuery::TotalsStatement(db, st, false);
                pending = totalsConnection.sendDeferredNamed(sums.sql, sums.params);
            },
            [&] {
                if (pending)
                    pending->row();
                pending.reset();
            });
        if (pending)
            pending->row();
        totalsConnection.close();

        // The same first page across the relay: 0.5 ms each way.
        bench::LatencyProxy proxy(server.socketDir() + QStringLiteral("/.s.PGSQL.%1").arg(server.port()));
        DbConnection far(QStringLiteral("ADOConnection1"));
        far.setParams(
            {proxy.serverName(), kSchema, LocalServer::superuser(), QString(), QStringLiteral("bench")});
        far.open();
        RawConnection rawFar(QStringLiteral("127.0.0.1"), proxy.port(), kSchema);
        List distant(far, InvoiceListQuery::Outgoing(far, all, byDate, false, today));
        const ListFigure farFirst = bench::FirstPage(distant.set(), rawFar);
        far.close();
        db.close();

        std::printf("invoices in the list: %d, pages of %d\n", rows, kPage);
        PrintList("first page by issue date:", first);
        PrintList("outstanding of \"Vevő 12\" (worst of opens 6-12):", typed);
        PrintList("sorted by invoice number:", byNumber);
        PrintList("the last page (Ctrl+End, the list counted):", last, "the first page");
        PrintList("back to the last invoice after a refresh:", back, "the list's count and first page raw");
        std::printf("%-48s %8.2f ms\n", "totals of the whole list:", totals);
        std::printf("%-48s %8.2f ms (raw libpq; the totals %.2f times it)\n",
                    "  the same sums over the headers alone:", bareSum, bareSum > 0 ? totals / bareSum : 0);
        std::printf("%-48s %8.2f ms\n", "\"Teljes lista\" opened, its totals on the way:", opening);
        std::printf("across a relay of %.1f ms each way:\n", proxy.delayMs());
        PrintList("  first page by issue date:", farFirst);

        targets.atMost(QStringLiteral("first page / the same statement through raw libpq"), first.ratio(), 3);
        targets.atMost(QStringLiteral("typed filter, worst later open / raw libpq"), typed.ratio(), 3);
        targets.atMost(QStringLiteral("\"Teljes lista\" opened, its totals on the way (ms)"), opening, 500);
        targets.atMost(QStringLiteral("invoice-number order / raw libpq"), byNumber.ratio(), 3);
        targets.atMost(QStringLiteral("last page / first page"), last.ratio(), 3);
        targets.atMost(QStringLiteral("return to the last invoice / its count and first page raw"),
                       back.ratio(), 3);
        targets.atMost(QStringLiteral("first page across the relay / raw libpq across it"), farFirst.ratio(),
                       3);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    return Run(rows > 0 ? rows : 100000);
}
