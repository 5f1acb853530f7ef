// SPDX-License-Identifier: LicenseRef-Corvantis
// The company upgrade of an old-form database with 100,000 ledger rows: the whole step list, the
// system upgrade and the driver's own work, as the administrator's connect runs them. The baseline
// is one rewrite of the same ledger rows and their item texts through raw libpq on the same server.
//
//   bench_schemaupgrade [rows]
#include "BenchTargets.h"
#include "RawLibpq.h"
#include "core/datamodule/TCegesDM.h"
#include "core/schema/CompanySchema.h"
#include "core/upgrade/TDatabaseUpgrade.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/LocalServer.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <cstdio>
#include <unistd.h>

using namespace cv;

namespace {

const QString kSchema = QStringLiteral("cv_szamla_bench_2026");
const QString kLogin = QStringLiteral("cv_bench_admin");
const QString kPassword = QStringLiteral("bench-jelszo");

// Fills a table with generated rows: the given expressions over n (1 .. count), the type's zero for
// every other NOT NULL column without a default.
void fill(DbConnection& c, const QString& table, int count, const QList<QPair<QString, QString>>& values) {
    QStringList columns, expressions;
    for (const auto& [column, expression] : values) {
        columns << column;
        expressions << expression;
    }
    QSqlQuery q =
        c.exec(QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                              "WHERE a.attrelid = lower(?)::regclass AND a.attnum > 0 AND NOT a.attisdropped "
                              "AND a.attnotnull AND a.attidentity = '' AND NOT a.atthasdef"),
               {table});
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (columns.contains(name, Qt::CaseInsensitive))
            continue;
        columns << name;
        expressions << TUpgradeToolkit::ZeroValueOf(q.value(1).toString());
    }
    c.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM generate_series(1, %4) AS n")
               .arg(table, columns.join(QStringLiteral(", ")), expressions.join(QStringLiteral(", ")))
               .arg(count));
}

double elapsedMs(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

class NoDialogs : public IMessagePresenter {
public:
    int present(const MessageRequest& request) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.message.text()));
        return mrOk;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString folder = QDir::tempPath() + QStringLiteral("/cvbench-%1").arg(::getpid());
    LocalServer::Options options;
    options.dataDir = folder + QStringLiteral("/data");
    options.socketDir = folder + QStringLiteral("/s");
    options.throwaway = true;
    options.database = QStringLiteral("corvantis_bench");
    qputenv("CORVANTIS_PGDATABASE", options.database.toUtf8());
    LocalServer server(options);
    NoDialogs dialogs;
    setMessagePresenter(&dialogs);
    int rc = 0;
    bench::Targets targets;
    try {
        QDir().mkpath(folder);
        server.ensureRunning();
        DbConnection admin(QStringLiteral("BenchAdmin"));
        ConnectionParams p;
        p.server = server.serverName();
        p.database = QStringLiteral("master");
        p.userName = LocalServer::superuser();
        p.applicationName = build::ProgramIdentifier();
        admin.setParams(p);
        admin.setCommandTimeout(3600);
        admin.open();
        admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(kLogin, kPassword));
        admin.exec(
            QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2").arg(build::SystemDatabaseName(), kLogin));
        // With CV_BENCH_SLOW=<ms> the server's log keeps the statements that took longer.
        if (qEnvironmentVariableIsSet("CV_BENCH_SLOW"))
            admin.exec(QStringLiteral("ALTER ROLE %1 SET log_min_duration_statement = %2")
                           .arg(kLogin)
                           .arg(qEnvironmentVariableIntValue("CV_BENCH_SLOW")));
        CompanySchema::Create(admin, kSchema, SchemaMarket::Hungarian, kLogin);

        // The old form, with the system tables of the first run and the company's data.
        DbConnection company(QStringLiteral("BenchCompany"));
        p.database = kSchema;
        p.userName = kLogin;
        p.password = kPassword;
        company.setParams(p);
        company.setCommandTimeout(3600);
        company.open();
        QFile oldForm(QStringLiteral(CV_OLD_FORM_SQL));
        if (!oldForm.open(QIODevice::ReadOnly))
            throw ECorvantis(MessageText(QStringLiteral("cannot read ") + oldForm.fileName()));
        company.exec(QString::fromUtf8(oldForm.readAll()));
        company.exec(
            QStringLiteral(
                "CREATE TABLE %1.language (id int GENERATED BY DEFAULT AS IDENTITY, str_key varchar(50), "
                "o_type char(1), "
                "frm varchar(50), lan1 text, lan2 text, lan3 text, lan4 text, lan5 text, lan6 text); "
                "CREATE TABLE %1.engedelycsoportok (id int PRIMARY KEY, megnevezes varchar(50) NOT NULL); "
                "CREATE TABLE %1.engedelyek (nev varchar(100) PRIMARY KEY, megjegyzes varchar(250), "
                "csoportid int NOT NULL); "
                "CREATE TABLE %1.evek (cegnev varchar(100), ev int, adatbazis varchar(63), lathato smallint "
                "DEFAULT 1)")
                .arg(build::SystemDatabaseName()));
        // The company's own master data in place of the seed rows.
        company.exec(QStringLiteral("DELETE FROM raktar"));
        fill(company, QStringLiteral("raktar"), 3,
             {{QStringLiteral("kod"), QStringLiteral("n")},
              {QStringLiteral("megnevezes"), QStringLiteral("'Raktár ' || n")}});
        fill(company, QStringLiteral("ugyfel1"), 1000,
             {{QStringLiteral("kod"), QStringLiteral("n")},
              {QStringLiteral("nev"), QStringLiteral("'Ügyfél ' || n")}});
        fill(company, QStringLiteral("ugyfel2"), 1000, {{QStringLiteral("kod"), QStringLiteral("n")}});
        fill(company, QStringLiteral("aru1"), 1000,
             {{QStringLiteral("kod"), QStringLiteral("n")},
              {QStringLiteral("arukod"), QStringLiteral("'T' || n")},
              {QStringLiteral("hely"), QStringLiteral("'A'")}});
        fill(company, QStringLiteral("aru2"), 1000,
             {{QStringLiteral("kod"), QStringLiteral("n")},
              {QStringLiteral("afakod"), QStringLiteral("'1'")},
              {QStringLiteral("szolgaltatas"), QStringLiteral("0")}});
        fill(company, QStringLiteral("aru3"), 1000,
             {{QStringLiteral("kod"), QStringLiteral("n")},
              {QStringLiteral("megnevezes"), QStringLiteral("'Termék ' || n")}});
        // Receipts, issues, transfers, invoice rows and delivery notes, over products, warehouses and
        // customers.
        const QString code = QStringLiteral("(ARRAY['B','S','K','A','Q','Z'])[1 + n % 6]");
        fill(company, QStringLiteral("konyv"), rows,
             {{QStringLiteral("sorszam"), QStringLiteral("n")},
              {QStringLiteral("bizonylatszam"), QStringLiteral("'D' || (n / 10)")},
              {QStringLiteral("afakod"), QStringLiteral("'1'")},
              {QStringLiteral("datum"),
               QStringLiteral("timestamp '2025-01-01' + (n % 365) * interval '1 day'")},
              {QStringLiteral("arukod"), QStringLiteral("1 + n % 1000")},
              {QStringLiteral("mozgaskod"), code},
              {QStringLiteral("forras"),
               QStringLiteral("CASE WHEN n % 6 IN (0, 4) THEN 1 + n % 1000 ELSE 1 + n % 3 END")},
              {QStringLiteral("cel"),
               QStringLiteral("CASE WHEN n % 6 IN (1, 2, 5) THEN 1 + n % 1000 ELSE 1 + n % 3 END")},
              {QStringLiteral("mennyiseg"), QStringLiteral("1 + n % 7")},
              {QStringLiteral("netto"), QStringLiteral("(n % 1000) * 10.0")},
              {QStringLiteral("egysegar"), QStringLiteral("(n % 100) * 1.5")},
              {QStringLiteral("valutanem"), QStringLiteral("'Ft'")},
              {QStringLiteral("valutaertek"), QStringLiteral("(n % 1000) * 10.0")},
              {QStringLiteral("kegysegar"), QStringLiteral("2")},
              {QStringLiteral("kmennyiseg"), QStringLiteral("CASE WHEN n % 5 = 0 THEN 2 ELSE 0 END")},
              {QStringLiteral("knetto"), QStringLiteral("CASE WHEN n % 10 = 0 THEN 2 ELSE 0 END")},
              {QStringLiteral("rontott"), QStringLiteral("0")}});
        fill(company, QStringLiteral("konyv2"), rows,
             {{QStringLiteral("sorszam"), QStringLiteral("n")},
              {QStringLiteral("arumegnevezes"), QStringLiteral("'Termék ' || (1 + n % 1000)")},
              {QStringLiteral("gyariszam"),
               QStringLiteral("CASE WHEN n % 500 = 0 THEN 'GY' || n ELSE '' END")},
              {QStringLiteral("engedmenyszazalek"), QStringLiteral("0")}});
        // The statistics of the schema's own tables, by their owner (a bare ANALYZE would go through
        // every table of the database and warn for each one the owner may not analyze).
        QStringList tables;
        QSqlQuery own = company.exec(QStringLiteral(
            "SELECT quote_ident(tablename) FROM pg_tables WHERE schemaname = current_schema()"));
        while (own.next())
            tables << own.value(0).toString();
        company.exec(QStringLiteral("ANALYZE ") + tables.join(QStringLiteral(", ")));

        company.close();
        // The baseline: one rewrite of the ledger rows and their item texts, undone.
        double baselineMs = 0;
        {
            bench::RawConnection raw(server, kSchema);
            raw.exec("BEGIN");
            baselineMs = bench::Milliseconds([&] {
                raw.exec("UPDATE konyv SET netto = netto");
                raw.exec("UPDATE konyv2 SET knetto = knetto");
            });
            raw.exec("ROLLBACK");
        }

        // The upgrade, as the administrator's company connect runs it.
        TCegesDM dm;
        TDatabaseUpgrade upgrade(dm);
        upgrade.Host.LoggedInUserName = [] { return QStringLiteral("Rendszergazda"); };
        QStringList failures;
        upgrade.Host.WriteExceptionLog = [&](const std::exception& e) {
            failures << QString::fromUtf8(e.what());
        };
        upgrade.Install();
        dm.SetCompanyConnection(server.serverName(), kSchema, kLogin, kPassword, build::ProgramIdentifier());
        QElapsedTimer timer;
        timer.start();
        dm.SetCompanyConnected(true);
        const double upgradeMs = elapsedMs(timer);
        for (const QString& f : failures)
            std::fprintf(stderr, "failure: %s\n", qPrintable(f));
        const QString stored =
            dm.ADOConnection1.scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'DBBuildNo'"))
                .toString();
        const qlonglong named =
            dm.ADOConnection1.scalar(QStringLiteral("SELECT count(*) FROM konyv WHERE forrasnev IS NOT NULL"))
                .toLongLong();
        std::printf("schema upgrade of an old-form company with %d ledger rows\n", rows);
        std::printf(
            "  upgrade (all steps, system upgrade, driver): %10.1f ms  %s, build %s, %lld rows named\n",
            upgradeMs, dm.UpgradeSucceeded ? "succeeded" : "FAILED", qPrintable(stored), named);
        std::printf("  baseline (one rewrite of the ledger rows):    %10.1f ms (raw libpq)\n", baselineMs);
        targets.atMost(QStringLiteral("the upgrade / one rewrite of the ledger rows"),
                       baselineMs > 0 ? upgradeMs / baselineMs : 0.0, 5);
        targets.holds(QStringLiteral("the upgrade succeeded without a failure"),
                      dm.UpgradeSucceeded && failures.isEmpty());
        targets.holds(QStringLiteral("every ledger row named"), named == rows);
        dm.SetCompanyConnected(false);
        dm.RendszerConnection.close();
        dm.MasterConnection.close();
        admin.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    setMessagePresenter(nullptr);
    if (qEnvironmentVariableIsSet("CV_BENCH_SLOW")) {
        QFile log(options.dataDir + QStringLiteral("/server.log"));
        if (log.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "%s", log.readAll().constData());
    }
    try {
        server.stop();
        server.destroy();
    } catch (const std::exception&) {
    }
    QDir(folder).removeRecursively();
    return rc != 0 ? rc : targets.report();
}
