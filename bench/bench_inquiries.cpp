// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM inquiries over 100,000 inquiries of 20 clerks and 5,000 customers in a company schema of its
// current form, on a throwaway cluster of its own, each next to the same statement with the same values
// through raw libpq as the program sends it, its rows read:
// - the inquiry list: its first page as the window shows it (all inquiries, by number; the caption's
//   count follows from the server, its time printed beside), its last page, and a customer name typed
//   into its filter opened twelve times (the worst of the opens from the sixth on);
// - the inquiry-result report per clerk and per customer: the aggregate read with the footers the
//   window sums, against the aggregate alone;
// - the drill-down of a clerk's row and of one customer's row: its first page;
// - the calendar's week: its statement reads the inquiries through the start-time index.
//   bench_inquiries [inquiries] [rounds]   (defaults 100000 and 15)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchDataModule.h"
#include "BenchLists.h"
#include "BenchTargets.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "crm/calendar/CalendarQuery.h"
#include "crm/inquiries/InquiryListQuery.h"
#include "crm/reports/InquiryResultQuery.h"
#include "platform/LocalServer.h"

#include <QCoreApplication>
#include <QObject>
#include <QSqlQuery>
#include <cstdio>

namespace {

using namespace cv;
using bench::BenchDataModule;
using bench::RawConnection;

const QString kSchema = QStringLiteral("cv_szamla_megkereses_2026");
constexpr int kPage = 200;

// Code lists, clerks, customers, invoices and the inquiries: every fifth inquiry names an invoice,
// every 40th of those a voided one; a tenth have no result.
void Fill(DbConnection& db, int inquiries) {
    db.exec(QStringLiteral(
        "DELETE FROM crm_megkeresestipus; DELETE FROM crm_kozeg; DELETE FROM crm_irany; DELETE FROM "
        "crm_statusz; DELETE FROM crm_projekt; DELETE FROM crm_megkereses_eredmeny; DELETE FROM "
        "crm_ugyintezo;"
        "INSERT INTO crm_megkeresestipus (kod, megnevezes) VALUES (1, 'Telefon'), (2, 'Látogatás');"
        "INSERT INTO crm_kozeg (kod, megnevezes) VALUES (1, 'Telefon'), (2, 'E-mail');"
        "INSERT INTO crm_irany (kod, megnevezes) VALUES (1, 'Bejövő'), (2, 'Kimenő');"
        "INSERT INTO crm_statusz (kod, megnevezes) VALUES (1, 'Nyitott'), (2, 'Lezárt');"
        "INSERT INTO crm_projekt (kod, megnevezes) VALUES (1, 'Alap'), (2, 'Bővítés');"
        "INSERT INTO crm_megkereses_eredmeny (kod, megnevezes) SELECT g, 'Eredmény ' || g FROM "
        "generate_series(1, 5) g;"
        "INSERT INTO crm_ugyintezo (kod, nev, mobiltelefon, telefon, beosztas, email, alap_megkertipus, "
        "reszlegszam, aktiv) SELECT g, 'Ügyintéző ' || g, '', '', 0, '', 1, 1 + g % 3, 1 FROM "
        "generate_series(1, 20) g;"
        "INSERT INTO ugyfel1 (kod, nev) SELECT g, 'Ügyfél ' || g FROM generate_series(1, 5000) g;"
        "INSERT INTO ugyfel2 (kod) SELECT g FROM generate_series(1, 5000) g;"));
    db.exec(QStringLiteral(
                "INSERT INTO kimeno (szamlaszam, netto, brutto, rontott) SELECT 'SZ-' || g, g % 1000 + 100, "
                "(g % 1000 + 100) * 1.27, CASE WHEN g % 40 = 0 THEN 1 ELSE 0 END FROM generate_series(1, "
                "%1) g;"
                "INSERT INTO crm_megkereses (kod, ugyfelkod, kezdoidopont, zaroidopont, tipus, kozeg, irany, "
                "projekt, statusz, ugyintezo, eredmeny, bizonylattipus, bizonylatszam, rogzites_idopontja, "
                "rogzito, uid, megjegyzes) SELECT g, 1 + g % 5000, timestamp '2025-01-01 08:00' + g * "
                "interval '7 minutes', timestamp '2025-01-01 08:30' + g * interval '7 minutes', 1 + g % 2, "
                "1 + g % 2, 1 + g % 2, 1 + g % 2, 1 + g % 2, 1 + g % 20, CASE WHEN g % 10 = 0 THEN NULL "
                "ELSE 1 + g % 5 END, CASE WHEN g % 5 = 0 THEN 'S' END, CASE WHEN g % 5 = 0 THEN 'SZ-' || "
                "(g / 5) END, timestamp '2025-01-01 08:00' + g * interval '7 minutes', 'teszt', "
                "gen_random_uuid(), 'Megjegyzés ' || g FROM generate_series(1, %2) g;"
                "ANALYZE crm_megkereses; ANALYZE kimeno; ANALYZE ugyfel1; ANALYZE ugyfel2; ANALYZE "
                "crm_ugyintezo")
                .arg(inquiries / 5)
                .arg(inquiries));
}

void SetList(SqlDataSet& list, const QString& sql, const QVariantMap& params) {
    list.close();
    list.sql = sql.split(QLatin1Char('\n'));
    list.clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        list.setParam(it.key(), it.value());
}

// The report as the window runs it: the aggregate read, then the footers summed over its rows.
bench::ListFigure Report(DbConnection& db, const RawConnection& raw, InquiryResultMode mode,
                         const QList<InquiryResultColumn>& columns, const CrmFormTexts& texts, int rounds) {
    InquiryResultFilter none;
    const InquiryResultQuery::Statement s =
        InquiryResultQuery::Build(mode, columns, none, QStringLiteral("name"), texts);
    SqlDataSet report(QStringLiteral("qryMegkerEredm"), &db);
    SetList(report, s.sql, s.params);
    bench::ListFigure f;
    double footer = 0;
    f.ours = bench::Timed(
        [&] {
            report.open();
            for (int row = 1; row <= report.recordCount(); ++row) {
                report.setRecNo(row);
                for (const InquiryResultColumn& c : columns)
                    if (c.kind != InquiryResultColumn::Kind::Code &&
                        c.kind != InquiryResultColumn::Kind::String)
                        footer += report.fieldByName(c.field).asFloat();
            }
            report.first();
            f.rows = report.recordCount();
        },
        [&] { report.close(); }, rounds);
    report.close();
    const bench::RawStatement aggregate(s.sql, s.params);
    f.raw = bench::Timed([&] { aggregate.run(raw.get()); }, {}, rounds);
    return f;
}

// The drill-down of one row as the window opens it: its first page.
bench::ListFigure DrillDown(DbConnection& db, const RawConnection& raw, InquiryResultMode mode, int row,
                            const CrmFormTexts& texts, int rounds) {
    InquiryResultFilter none;
    const InquiryResultQuery::Statement s =
        InquiryResultQuery::DrillDown(mode, row, none, QStringLiteral("kod"), texts);
    SqlDataSet list(QStringLiteral("MegkereseslekQuery"), &db);
    list.setPaged(kPage, QStringLiteral("m.kod"));
    SetList(list, s.sql, s.params);
    return bench::FirstPage(list, raw, rounds);
}

// The plan of the calendar's statement for the week from `monday`, unfiltered, one node a line.
QStringList WeekPlan(DbConnection& db, const QDate& monday) {
    const CalendarQuery::Statement week = CalendarQuery::Build(monday, 7, {});
    QSqlQuery q = db.execNamed(QStringLiteral("EXPLAIN (COSTS OFF) ") + week.sql, week.params);
    QStringList plan;
    while (q.next())
        plan << q.value(0).toString().trimmed();
    return plan;
}

int Run(int inquiries, int rounds) {
    bench::BenchCluster cluster;
    bench::Targets targets;
    LocalServer& server = cluster.server();
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, kSchema, db);
        BenchDataModule module(db);
        RegisterDataModule(&module);
        Fill(db, inquiries);
        RawConnection raw(server, kSchema);

        // The inquiry list: every inquiry by number, as the window opens it, its last page, and a
        // customer name typed into the filter.
        QObject listWindow;
        listWindow.setObjectName(QStringLiteral("crm_megkereseslekerd"));
        const CrmFormTexts listTexts(&listWindow, InquiryListQuery::FormTexts());
        SqlDataSet list(QStringLiteral("MegkeresesLekQuery"), &db);
        list.setPaged(kPage, QStringLiteral("m.kod"));
        const InquiryListQuery::Statement all = InquiryListQuery::Build({}, 0, false, listTexts);
        SetList(list, all.sql(), all.params);
        const bench::ListFigure page = bench::FirstPage(list, raw, rounds);
        // The caption's count comes from the server while the first page shows.
        const double counted = bench::Timed(
            [&] {
                list.open();
                list.recordCount();
            },
            [&] { list.close(); }, rounds);
        const bench::ListFigure last = bench::LastPage(list, raw, page.ours, rounds);
        InquiryFilter typed;
        typed.ugyfelNev = QStringLiteral("Ügyfél 12");
        const InquiryListQuery::Statement named = InquiryListQuery::Build(typed, 0, false, listTexts);
        SetList(list, named.sql(), named.params);
        const bench::ListFigure filtered = bench::WorstLaterOpen(list, raw);
        list.close();

        // The report in both modes, and the drill-down of its rows.
        QObject reportWindow;
        reportWindow.setObjectName(QStringLiteral("frmCRMMegkerEredmLista"));
        const CrmFormTexts reportTexts(&reportWindow, InquiryResultQuery::FormTexts());
        TSzuresCsoportList results;
        for (int kod = 1; kod <= 5; ++kod)
            results.append({kod, QStringLiteral("Eredmény %1").arg(kod), false});
        const QList<InquiryResultColumn> clerkColumns =
            InquiryResultQuery::BuildColumns(InquiryResultMode::PerClerk, results, reportTexts);
        const QList<InquiryResultColumn> customerColumns =
            InquiryResultQuery::BuildColumns(InquiryResultMode::PerCustomer, results, reportTexts);
        const bench::ListFigure perClerk =
            Report(db, raw, InquiryResultMode::PerClerk, clerkColumns, reportTexts, rounds);
        const bench::ListFigure perCustomer =
            Report(db, raw, InquiryResultMode::PerCustomer, customerColumns, reportTexts, rounds);
        const bench::ListFigure clerkRow =
            DrillDown(db, raw, InquiryResultMode::PerClerk, 7, reportTexts, rounds);
        const bench::ListFigure customerRow =
            DrillDown(db, raw, InquiryResultMode::PerCustomer, 1234, reportTexts, rounds);
        // A week in the middle of the inquiries (the first week of June 2025, some 1,400 of them).
        const QStringList weekPlan = WeekPlan(db, QDate(2025, 6, 2));
        QStringList weekScan;
        for (const QString& line : weekPlan)
            if (line.contains(QStringLiteral("crm_megkereses m")) ||
                line.contains(QStringLiteral("kezdoidopont"), Qt::CaseInsensitive))
                weekScan << line;
        const bool weekIndexed =
            weekScan.join(QLatin1Char('\n'))
                .contains(QStringLiteral("ix_crm_megkereses_kezdoidopont"), Qt::CaseInsensitive);
        UnregisterDataModule(&module);

        std::printf("inquiries: %d of 20 clerks and 5000 customers, pages of %d\n", inquiries, kPage);
        bench::PrintList("inquiry list, first page by number:", page);
        std::printf("%-48s %8.2f ms  (the first page shows before it)\n",
                    "inquiry list, until the caption counts:", counted);
        bench::PrintList("inquiry list, the last page (the list counted):", last, "the first page");
        bench::PrintList("inquiry list, \"Ügyfél 12\" typed (worst of 6-12):", filtered);
        bench::PrintList("result report per clerk, with its footers:", perClerk, "the aggregate alone");
        bench::PrintList("result report per customer, with its footers:", perCustomer, "the aggregate alone");
        bench::PrintList("drill-down of a clerk's row, first page:", clerkRow);
        bench::PrintList("drill-down of a customer's row, first page:", customerRow);
        std::printf("calendar week, the plan's inquiry scan: %s\n",
                    qPrintable(weekScan.join(QStringLiteral(" / "))));
        targets.atMost(QStringLiteral("inquiry list, first page / raw libpq"), page.ratio(), 3);
        targets.atMost(QStringLiteral("inquiry list, last page / first page"), last.ratio(), 3);
        targets.atMost(QStringLiteral("inquiry list, customer name, worst later open / raw libpq"),
                       filtered.ratio(), 3);
        targets.atMost(QStringLiteral("result report per clerk / its aggregate"), perClerk.ratio(), 3);
        targets.atMost(QStringLiteral("result report per customer / its aggregate"), perCustomer.ratio(), 3);
        targets.atMost(QStringLiteral("drill-down of a clerk, first page / raw libpq"), clerkRow.ratio(), 3);
        targets.atMost(QStringLiteral("drill-down of a customer, first page / raw libpq"),
                       customerRow.ratio(), 3);
        targets.holds(QStringLiteral("the report counts a row per clerk"), perClerk.rows == 20);
        targets.holds(QStringLiteral("the report counts a row per customer"), perCustomer.rows == 5000);
        targets.holds(QStringLiteral("a calendar week reads the inquiries through the start-time index"),
                      weekIndexed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int inquiries = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 15;
    return Run(inquiries > 0 ? inquiries : 100000, rounds > 0 ? rounds : 15);
}
