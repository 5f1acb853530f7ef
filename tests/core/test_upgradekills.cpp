// SPDX-License-Identifier: LicenseRef-Corvantis
// Upgrades of an old company with a large ledger, killed (SIGKILL) at the points where a run leaves
// work for its own end and at random, then run to their end: the company comes out as one upgraded
// without a break, its catalogue as pg_dump -s writes it (with the tables' storage parameters and
// clustering), the storage parameters spelled out, and every table's rows with their keys.
#include "UpgradeFixture.h"

#include "platform/BuildConstants.h"
#include "platform/LocalServer.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <functional>

using namespace cv;
using cv::test::TestEnv;
using cv::test::UpgradeFixture;

namespace {

constexpr int kLedgerRows = 25000;

// What a company is made of, to compare two upgraded ones.
struct Company {
    QString dump;        // pg_dump -s, with the schema's and its owner's names replaced
    QStringList storage; // tables and indexes with storage parameters, clustered indexes
    QStringList rows;    // per table: its name, row count and a digest of its rows in order
};

QString dumpOf(const QString& schema, const QString& owner) {
    const QString server = TestEnv::Instance().ServerName();
    const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
    QProcess dump;
    dump.start(LocalServer::pgBinDir() + QStringLiteral("/pg_dump"),
               {QStringLiteral("-s"), QStringLiteral("-n"), schema, QStringLiteral("-h"), server.left(colon),
                QStringLiteral("-p"), server.mid(colon + 1), QStringLiteral("-U"), TestEnv::Superuser(),
                TestEnv::Instance().DatabaseName()});
    if (!dump.waitForFinished(60000) || dump.exitCode() != 0)
        return QStringLiteral("pg_dump failed: ") + QString::fromUtf8(dump.readAllStandardError());
    QString text = QString::fromUtf8(dump.readAllStandardOutput());
    text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(schema)), QStringLiteral("cv_company"));
    text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(owner)), QStringLiteral("cv_owner"));
    // The dump's header names the server's and pg_dump's versions, and the lines that fence it
    // carry a key of their own each time.
    text.remove(
        QRegularExpression(QStringLiteral("^\\\\(un)?restrict .*$"), QRegularExpression::MultilineOption));
    return text.section(QStringLiteral("SET statement_timeout"), 1);
}

Company companyOf(UpgradeFixture& fx) {
    DbConnection& admin = TestEnv::Instance().Admin();
    const QString schema = fx.company().companySchema();
    Company c;
    c.dump = dumpOf(schema, fx.company().login());
    QSqlQuery s = admin.exec(
        QStringLiteral("SELECT c.relname || ': ' || coalesce(array_to_string(c.reloptions, ','), '') || "
                       "CASE WHEN EXISTS (SELECT 1 FROM pg_index x WHERE x.indexrelid = c.oid AND "
                       "x.indisclustered) THEN ' clustered' ELSE '' END FROM pg_class c JOIN pg_namespace n "
                       "ON n.oid = c.relnamespace WHERE n.nspname = ? AND (c.reloptions IS NOT NULL OR "
                       "EXISTS (SELECT 1 FROM pg_index x WHERE x.indexrelid = c.oid AND x.indisclustered)) "
                       "ORDER BY 1"),
        {schema});
    while (s.next())
        c.storage << s.value(0).toString();
    QStringList tables;
    QSqlQuery t = admin.exec(
        QStringLiteral("SELECT quote_ident(tablename) FROM pg_tables WHERE schemaname = ? ORDER BY 1"),
        {schema});
    while (t.next())
        tables << t.value(0).toString();
    for (const QString& table : tables)
        c.rows << table + QStringLiteral(": ") +
                      admin
                          .scalar(
                              QStringLiteral("SELECT count(*) || ' ' || coalesce(md5(string_agg(r, E'\\n' "
                                             "ORDER BY r)), '') FROM (SELECT to_jsonb(t)::text AS r FROM "
                                             "%1.%2 t) q")
                                  .arg(schema, table))
                          .toString();
    return c;
}

// The lines of one text that the other lacks, each marked with the side it is on.
QStringList differences(const QStringList& expected, const QStringList& found) {
    QStringList out;
    for (const QString& line : expected)
        if (!found.contains(line))
            out << QStringLiteral("- ") + line;
    for (const QString& line : found)
        if (!expected.contains(line))
            out << QStringLiteral("+ ") + line;
    return out;
}

bool same(const QStringList& lines) {
    for (const QString& line : lines)
        qWarning().noquote() << line;
    return lines.isEmpty();
}

// The second program upgrading the company as the administrator's connect does, killed from here.
// Every wait has its bound; a kill, a wait or a run that went wrong says which and why.
class KilledUpgrade {
public:
    explicit KilledUpgrade(DbConnection& company) {
        const ConnectionParams p = company.params();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CV_KILLER_PASSWORD"), p.password);
        // A pass over the ledger of a run begun again inside a folded group goes in five ranges.
        env.insert(QStringLiteral("CV_KILLER_RANGE_ROWS"), QString::number(kLedgerRows / 5));
        m_process.setProcessEnvironment(env);
        // Step 0 never comes: the program upgrades until it is killed.
        m_process.start(
            QStringLiteral(CV_UPGRADE_KILLER),
            {p.server, build::DatabasePrefix(), company.schema(), p.userName, QStringLiteral("0")});
        m_started = m_process.waitForStarted(30000);
    }

    // Kills the program once the condition (a query of the superuser's connection) holds, the
    // condition asked again as soon as the answer is in. Empty when the program was killed, else why
    // not: the upgrade ended first, or the condition did not come within the bound.
    QString killWhen(const QString& condition, int boundMs = 300000) {
        DbConnection& admin = TestEnv::Instance().Admin();
        return killWhen([&] { return admin.scalar(condition).toBool(); }, condition, boundMs);
    }
    // The same with a condition of the test's own, named by `what`.
    QString killWhen(const std::function<bool()>& holds, const QString& what, int boundMs = 300000) {
        if (!m_started)
            return notStarted();
        QElapsedTimer waited;
        waited.start();
        while (m_process.state() != QProcess::NotRunning) {
            if (holds())
                return kill();
            if (waited.hasExpired(boundMs))
                return QStringLiteral("the condition did not hold within %1 s: %2")
                    .arg(boundMs / 1000)
                    .arg(what);
            m_process.waitForFinished(1);
        }
        m_endedFirst = true;
        return QStringLiteral("the upgrade ended before the condition held: %1\n%2").arg(what, output());
    }

    // Kills the program after the time given: empty when it was killed, else why not (the upgrade
    // ended before, which a random moment may well be after).
    QString killAfter(int ms) {
        if (!m_started)
            return notStarted();
        if (m_process.waitForFinished(ms)) {
            m_endedFirst = true;
            return QStringLiteral("the upgrade ended within %1 ms").arg(ms);
        }
        return kill();
    }

    // Lets the program run to its end: empty when it upgraded the company without a failure logged,
    // else what went wrong with the program's output.
    QString runToEnd() {
        if (!m_started)
            return notStarted();
        if (!m_process.waitForFinished(600000))
            return QStringLiteral("the upgrade did not end within 600 s");
        m_output = QString::fromUtf8(m_process.readAllStandardOutput());
        qInfo().noquote() << m_output;
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
            return QStringLiteral("the upgrade ended with status %1, code %2: %3")
                .arg(int(m_process.exitStatus()))
                .arg(m_process.exitCode())
                .arg(m_output + QString::fromUtf8(m_process.readAllStandardError()));
        if (!m_output.endsWith(QStringLiteral("upgraded\n")) || m_output.contains(QStringLiteral("log ")) ||
            m_output.contains(QStringLiteral("message ")))
            return QStringLiteral("the upgrade logged a failure or showed a message: ") + m_output;
        return {};
    }

    // The last kill came after the upgrade's end.
    bool endedFirst() const { return m_endedFirst; }

    QString output() { return m_output + QString::fromUtf8(m_process.readAllStandardOutput()); }

private:
    QString notStarted() const {
        return QStringLiteral("the upgrading program did not start: ") + m_process.errorString();
    }

    QString kill() {
        m_process.kill();
        if (!m_process.waitForFinished(30000))
            return QStringLiteral("the killed program did not end within 30 s");
        // The program may have ended by itself between the last look and the kill.
        if (m_process.exitStatus() != QProcess::CrashExit) {
            m_endedFirst = true;
            return QStringLiteral("the upgrade ended before the kill: ") + output();
        }
        return endSessions();
    }

    // The server ends the dead program's sessions (at once here, also one held on the server) and undoes
    // their open transaction.
    QString endSessions() {
        DbConnection& admin = TestEnv::Instance().Admin();
        const QString sessions =
            QStringLiteral("FROM pg_stat_activity WHERE application_name = 'cv_upgrade_killer' AND datname = "
                           "current_database()");
        QElapsedTimer waited;
        waited.start();
        do {
            admin.scalar(QStringLiteral("SELECT count(pg_terminate_backend(pid)) ") + sessions);
            if (admin.scalar(QStringLiteral("SELECT count(*) ") + sessions).toInt() == 0)
                return {};
            QThread::msleep(10);
        } while (!waited.hasExpired(30000));
        return QStringLiteral("the killed program's sessions did not end within 30 s");
    }

    QProcess m_process;
    bool m_started = false;
    bool m_endedFirst = false;
    QString m_output;
};

// Holds a statement of the killed program on the server where it is sure to be running: the
// program's second schema change inside a text that the pattern finds (a held index's stand-in is
// dropped, the built index's renaming waits; the ledger's trigger is switched off, the fill runs,
// switching it on waits), or the first one where it is told so (an index's build waits before it
// begins). The statement is then killed during its run.
class Hold {
public:
    Hold() {
        TestEnv::Instance().Admin().exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS public.cv_hold (pattern text); ALTER TABLE public.cv_hold ADD COLUMN "
            "IF NOT EXISTS first boolean NOT NULL DEFAULT false; DELETE FROM public.cv_hold; "
            "CREATE OR REPLACE FUNCTION public.cv_hold() RETURNS event_trigger LANGUAGE plpgsql SECURITY "
            "DEFINER SET search_path = pg_catalog, public AS $f$ BEGIN IF "
            "current_setting('application_name') "
            "= 'cv_upgrade_killer' AND EXISTS (SELECT 1 FROM public.cv_hold h WHERE current_query() ~* "
            "h.pattern) THEN IF current_setting('cv.hold_seen', true) = 'y' OR EXISTS (SELECT 1 FROM "
            "public.cv_hold h WHERE h.first AND current_query() ~* h.pattern) THEN PERFORM pg_sleep(600); "
            "END "
            "IF; PERFORM set_config('cv.hold_seen', 'y', true); END IF; END $f$; DROP EVENT TRIGGER IF "
            "EXISTS "
            "cv_hold; CREATE EVENT TRIGGER cv_hold ON ddl_command_start EXECUTE FUNCTION public.cv_hold()"));
    }
    ~Hold() {
        TestEnv::Instance().Admin().exec(
            QStringLiteral("DROP EVENT TRIGGER IF EXISTS cv_hold; DELETE FROM public.cv_hold"));
    }
    void hold(const QString& pattern, bool first = false) {
        DbConnection& admin = TestEnv::Instance().Admin();
        admin.exec(QStringLiteral("DELETE FROM public.cv_hold"));
        admin.exec(QStringLiteral("INSERT INTO public.cv_hold VALUES (?, ?)"), {pattern, first});
    }
    void release() { TestEnv::Instance().Admin().exec(QStringLiteral("DELETE FROM public.cv_hold")); }
    // A statement of the killed program that the pattern finds is running.
    static QString running(const QString& pattern) {
        return QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_stat_activity WHERE application_name = "
                              "'cv_upgrade_killer' AND datname = current_database() AND state = 'active' "
                              "AND query ~* '%1')")
            .arg(QString(pattern).replace(QLatin1Char('\''), QStringLiteral("''")));
    }
};

// The number of the company's table columns, which the steps' commits take from the old form's to
// the upgraded one's.
int columnsOf(const QString& schema) {
    return TestEnv::Instance()
        .Admin()
        .scalar(QStringLiteral("SELECT count(*) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                               "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND "
                               "c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped"),
                {schema})
        .toInt();
}

QString columnsCommitted(const QString& schema, int columns) {
    return QStringLiteral("SELECT count(*) >= %2 FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                          "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = '%1' AND "
                          "c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped")
        .arg(schema)
        .arg(columns);
}

// Indexes built beside the stand-ins of held-back indexes stand committed in the schema: one at
// least, or as many as there are stand-ins.
QString builtBeside(const QString& schema, bool forEveryStandIn) {
    return QStringLiteral(
               "(SELECT count(*) >= %2 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
               "WHERE n.nspname = '%1' AND c.relkind = 'i' AND c.relname LIKE 'cv\\_built\\_%')")
        .arg(schema,
             forEveryStandIn
                 ? QStringLiteral(
                       "greatest(1, (SELECT count(*) FROM pg_description d JOIN pg_class c ON c.oid = "
                       "d.objoid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = '%1' "
                       "AND d.description LIKE 'cv: held back: %'))")
                       .arg(schema)
                 : QStringLiteral("1"));
}

// Finite-number checks of the table stand committed in the schema.
QString finiteChecksCommitted(const QString& schema, const QString& table) {
    return QStringLiteral(
               "(SELECT EXISTS (SELECT 1 FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid "
               "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = '%1' AND "
               "c.relname = '%2' AND k.conname LIKE 'ck\\_veges\\_%'))")
        .arg(schema, table);
}

QString ledgerRoomCommitted(const QString& schema) {
    return QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = "
                          "c.relnamespace WHERE n.nspname = '%1' AND c.relname = 'konyv' AND "
                          "'fillfactor=40' = ANY (c.reloptions))")
        .arg(schema);
}

// The rewrites of the ledger that the server was sent, read from its log: the company's login logs
// every statement (log_statement = all for the role, so each run of the upgrading program does), and
// the statements of a run are those logged between two marks. A rewrite is a CLUSTER, a type change
// or a VACUUM FULL of konyv.
class LedgerRewrites {
public:
    struct Count {
        int clusters = 0;
        int typeChanges = 0;
        int vacuums = 0;
        int all() const { return clusters + typeChanges + vacuums; }
    };

    explicit LedgerRewrites(const QString& login)
        : m_login(login) {
        TestEnv::Instance().Admin().exec(
            QStringLiteral("ALTER ROLE %1 SET log_statement = 'all'").arg(login));
    }
    ~LedgerRewrites() {
        TestEnv::Instance().Admin().exec(QStringLiteral("ALTER ROLE %1 RESET log_statement").arg(m_login));
    }

    // Where the next run's statements begin.
    void mark() {
        m_offset = QFile(logFile()).size();
        m_pids.clear();
    }
    // The rewrites logged since the mark (the run ended: its sessions are gone, their statements
    // logged when the server received them).
    Count sinceMark() const {
        QFile log(logFile());
        Count n;
        if (!log.open(QIODevice::ReadOnly) || !log.seek(m_offset))
            return n;
        // An entry's text goes on over the lines that do not begin with a time of the log.
        static const QRegularExpression head(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\S+ \\S+ \\[\\d+\\] "));
        QStringList entries;
        for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
            if (head.match(line).hasMatch() || entries.isEmpty())
                entries << line;
            else
                entries.last() += QLatin1Char('\n') + line;
        }
        const auto count = [&](const char* pattern) {
            const QRegularExpression re(QString::fromLatin1(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
            int found = 0;
            for (const QString& entry : std::as_const(entries))
                if (entry.contains(QStringLiteral("LOG:  statement: ")) ||
                    entry.contains(QStringLiteral("LOG:  execute ")))
                    for (auto it = re.globalMatch(entry); it.hasNext(); it.next())
                        ++found;
            return found;
        };
        n.clusters = count("\\bCLUSTER\\s+konyv\\b");
        n.typeChanges = count("\\bALTER\\s+TABLE\\s+konyv\\b[^;]*\\bTYPE\\b");
        n.vacuums = count("\\bVACUUM\\b[^;]*\\bFULL\\b[^;]*\\bkonyv\\b");
        return n;
    }

    // The transactions that the upgrading program's sessions began as a step's (with the step's
    // settings) since the mark, while it runs: its sessions are known by their processes, looked up
    // at every call.
    int stepTransactionsSinceMark() {
        QSqlQuery q = TestEnv::Instance().Admin().exec(
            QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = 'cv_upgrade_killer' "
                           "AND datname = current_database()"));
        while (q.next())
            m_pids.insert(QStringLiteral("[%1] ").arg(q.value(0).toString()));
        QFile log(logFile());
        if (!log.open(QIODevice::ReadOnly) || !log.seek(m_offset))
            return 0;
        int begun = 0;
        for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
            if (!line.contains(QStringLiteral("synchronous_commit TO off")))
                continue;
            const qsizetype open = line.indexOf(QLatin1Char('['));
            const qsizetype close = line.indexOf(QStringLiteral("] "), open);
            if (open >= 0 && close > open && m_pids.contains(line.mid(open, close - open + 2)))
                ++begun;
        }
        return begun;
    }

private:
    static QString logFile() {
        // The cluster's folder holds its socket folder and its data folder, where the server logs.
        return qEnvironmentVariable("CV_TEST_PGHOST") + QStringLiteral("/../data/server.log");
    }
    QString m_login;
    qint64 m_offset = 0;
    QSet<QString> m_pids; // "[pid] " of the upgrading program's sessions
};

} // namespace

class TestUpgradeKills : public QObject {
    Q_OBJECT

    Company m_clean;
    std::unique_ptr<LedgerRewrites> m_rewrites;
    LedgerRewrites::Count m_cleanRewrites;
    qint64 m_cleanMs = 0;
    int m_oldColumns = 0;
    int m_cleanColumns = 0;

    static void makeOld(UpgradeFixture& fx) {
        DbConnection& db = fx.dm().ADOConnection1;
        db.exec(UpgradeFixture::OldFormScript());
        UpgradeFixture::FillLedger(db, kLedgerRows);
    }

    // What one run (killed or not) rewrote of the ledger, added to the sequence's: no run clusters
    // it more than once.
    bool clustersOnce(LedgerRewrites::Count& sequence, const char* run) {
        const LedgerRewrites::Count n = m_rewrites->sinceMark();
        sequence.clusters += n.clusters;
        sequence.typeChanges += n.typeChanges;
        sequence.vacuums += n.vacuums;
        if (n.clusters <= 1)
            return true;
        qWarning("%s clustered the ledger %d times", run, n.clusters);
        return false;
    }

    // Runs the upgrade until a statement the pattern finds is held (see Hold) and kills it there,
    // adding what it rewrote of the ledger to the sequence's: empty when it was killed so and clustered
    // the ledger at most once, else why not.
    QString killedWhileHeld(UpgradeFixture& fx, Hold& hold, const QString& pattern, bool first,
                            LedgerRewrites::Count& sequence) {
        hold.hold(pattern, first);
        m_rewrites->mark();
        QString killed;
        {
            KilledUpgrade run(fx.dm().ADOConnection1);
            killed = run.killWhen(Hold::running(pattern));
        }
        if (!clustersOnce(sequence, qPrintable(pattern)) && killed.isEmpty())
            killed =
                QStringLiteral("the run held at \"%1\" clustered the ledger more than once").arg(pattern);
        return killed;
    }

    // Whether the company's ledger has the column.
    static bool ledgerHas(const QString& schema, const QString& column) {
        return TestEnv::Instance()
                   .Admin()
                   .scalar(
                       QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema "
                                      "= ? AND table_name = 'konyv' AND column_name = ?"),
                       {schema, column})
                   .toInt() == 1;
    }

    // The random moments of a test's kills (the seed is printed, CV_KILL_SEED repeats it).
    static QRandomGenerator seededRandom() {
        const quint32 seed = qEnvironmentVariableIsSet("CV_KILL_SEED")
                                 ? qEnvironmentVariable("CV_KILL_SEED").toUInt()
                                 : QRandomGenerator::global()->generate();
        qInfo("CV_KILL_SEED=%u", seed);
        return QRandomGenerator(seed);
    }

    // Kills the first run of the company once the steps' commits have brought a random share of the
    // upgraded form's columns (in the middle of whatever runs then, and surely before the run's end):
    // empty when it was killed, else why not.
    QString killedAtRandomShare(UpgradeFixture& fx, QRandomGenerator& random) {
        const int columns =
            m_oldColumns + 1 + int(random.bounded(qint64((m_cleanColumns - m_oldColumns) * 9 / 10)));
        qInfo("killed once %d of %d..%d columns are there", columns, m_oldColumns, m_cleanColumns);
        m_rewrites->mark();
        KilledUpgrade run(fx.dm().ADOConnection1);
        return run.killWhen(columnsCommitted(fx.company().companySchema(), columns));
    }

    // Runs the upgrade to its end and compares the company with the uninterrupted one.
    bool endsAsTheCleanOne(UpgradeFixture& fx) {
        const QString failure = KilledUpgrade(fx.dm().ADOConnection1).runToEnd();
        if (!failure.isEmpty()) {
            qWarning().noquote() << failure;
            return false;
        }
        const Company c = companyOf(fx);
        const bool storage = same(differences(m_clean.storage, c.storage));
        const bool rows = same(differences(m_clean.rows, c.rows));
        const bool dump =
            same(differences(m_clean.dump.split(QLatin1Char('\n')), c.dump.split(QLatin1Char('\n'))));
        return storage && rows && dump;
    }

private slots:
    void initTestCase() {
        const QString schema = QStringLiteral("cv_szamla_megszakitatlan_2026");
        UpgradeFixture fx(schema, true);
        makeOld(fx);
        m_oldColumns = columnsOf(schema);
        m_rewrites = std::make_unique<LedgerRewrites>(fx.company().login());
        m_rewrites->mark();
        QElapsedTimer timer;
        timer.start();
        // The same program upgrades every company of the test, killed or not.
        const QString failure = KilledUpgrade(fx.dm().ADOConnection1).runToEnd();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_cleanMs = timer.elapsed();
        QVERIFY(clustersOnce(m_cleanRewrites, "the uninterrupted upgrade"));
        // The ledger is large enough to be given room: it is written once in order, then by the type
        // change of its VAT rate.
        QVERIFY(m_cleanRewrites.clusters == 1 && m_cleanRewrites.typeChanges >= 1);
        m_cleanColumns = columnsOf(schema);
        QVERIFY(m_cleanColumns > m_oldColumns + 10);
        m_clean = companyOf(fx);
        // The uninterrupted upgrade leaves no room, clustering or stand-in behind.
        QVERIFY(same(m_clean.storage));
        QVERIFY(!m_clean.dump.contains(QStringLiteral("cv: held back")));
        QVERIFY(m_clean.dump.contains(QStringLiteral("CREATE TABLE cv_company.konyv")));
    }

    void cleanupTestCase() { m_rewrites.reset(); }

    // Killed once the ledger's room is committed, then during the folded fill of the ledger's unit
    // prices before discount, then during the side-by-side builds of the indexes held back for the
    // run's end (one build waiting, the other committed): the fourth run ends with the ledger compact (no
    // fill factor, not clustered), every index built and the rows, the seed rows' keys among them, as the
    // uninterrupted upgrade left them.
    void anUpgradeKilledAtItsUnfinishedPointsEndsAsAnUninterruptedOne() {
        const QString schema = QStringLiteral("cv_szamla_haromszor_megszakitott_2026");
        UpgradeFixture fx(schema, true);
        makeOld(fx);
        DbConnection& admin = TestEnv::Instance().Admin();
        Hold hold;
        LedgerRewrites::Count sequence;
        m_rewrites->mark();
        {
            KilledUpgrade run(fx.dm().ADOConnection1);
            const QString killed = run.killWhen(ledgerRoomCommitted(schema));
            QVERIFY2(killed.isEmpty(), qPrintable(killed));
        }
        QVERIFY(clustersOnce(sequence, "the run killed once the room was committed"));
        const QString fill =
            killedWhileHeld(fx, hold, QStringLiteral("update konyv set .*eredetiegysegar"), false, sequence);
        QVERIFY2(fill.isEmpty(), qPrintable(fill));
        // The fill's group went whole, the room stayed.
        QVERIFY(admin.scalar(ledgerRoomCommitted(schema)).toBool());
        QVERIFY(!ledgerHas(schema, QStringLiteral("eredetiegysegar")));
        // The ledger's held-back indexes are built side by side: the build of one waits before it
        // begins, the run is killed once the other has committed.
        const QString build = QStringLiteral("create index cv_built_[0-9]+ on konyv \\(forrasnev\\)");
        hold.hold(build, true);
        m_rewrites->mark();
        {
            KilledUpgrade run(fx.dm().ADOConnection1);
            const QString killed =
                run.killWhen(Hold::running(build) + QStringLiteral(" AND ") + builtBeside(schema, false));
            QVERIFY2(killed.isEmpty(), qPrintable(killed));
        }
        QVERIFY(clustersOnce(sequence, "the run killed during the index builds"));
        // Every step committed, the end of the run did not.
        QVERIFY(ledgerHas(schema, QStringLiteral("eredetiegysegar")));
        QVERIFY(companyOf(fx).dump.contains(QStringLiteral("cv: held back")));
        hold.release();
        m_rewrites->mark();
        QVERIFY(endsAsTheCleanOne(fx));
        QVERIFY(clustersOnce(sequence, "the run to the end"));
        // The runs after the room was given used it: the ledger was clustered once and its type
        // changed once over the whole sequence, as in the uninterrupted upgrade (no run wrote it
        // again, nor compacted it apart from the type change).
        QCOMPARE(sequence.clusters, m_cleanRewrites.clusters);
        QCOMPARE(sequence.typeChanges, m_cleanRewrites.typeChanges);
        QCOMPARE(sequence.vacuums, m_cleanRewrites.vacuums);
    }

    // Killed during the folded pass of the group of steps with the ledger's unit prices before
    // discount, then, begun again, while the VAT rate's type change after that group's last step
    // waits before it begins: the run begun again went through the group step by step, so the steps
    // up to the group's last had committed (their columns stand, filled) while the type change had
    // not; the third run ends as the uninterrupted upgrade with the ledger clustered once.
    void aRunBegunAgainInsideAFoldedGroupCommitsItsStepsOneByOne() {
        const QString schema = QStringLiteral("cv_szamla_csoportban_megszakitott_2026");
        UpgradeFixture fx(schema, true);
        makeOld(fx);
        DbConnection& admin = TestEnv::Instance().Admin();
        Hold hold;
        LedgerRewrites::Count sequence;
        const QString pass =
            killedWhileHeld(fx, hold, QStringLiteral("update konyv set .*eredetiegysegar"), false, sequence);
        QVERIFY2(pass.isEmpty(), qPrintable(pass));
        QVERIFY(!ledgerHas(schema, QStringLiteral("eredetiegysegar")));
        const QString typeChange =
            killedWhileHeld(fx, hold, QStringLiteral("alter column afakulcs type"), true, sequence);
        QVERIFY2(typeChange.isEmpty(), qPrintable(typeChange));
        QVERIFY(ledgerHas(schema, QStringLiteral("eredetiegysegar")));
        QVERIFY(ledgerHas(schema, QStringLiteral("afavalutanem")));
        QVERIFY(
            admin
                .scalar(
                    QStringLiteral("SELECT count(*) FROM %1.konyv WHERE eredetiegysegar <> 0").arg(schema))
                .toInt() > 0);
        const QString rateType =
            admin
                .scalar(QStringLiteral("SELECT data_type FROM information_schema.columns "
                                       "WHERE table_schema = ? AND table_name = 'konyv' "
                                       "AND column_name = 'afakulcs'"),
                        {schema})
                .toString();
        QVERIFY2(rateType != QLatin1String("double precision"), qPrintable(rateType));
        hold.release();
        m_rewrites->mark();
        QVERIFY(endsAsTheCleanOne(fx));
        QVERIFY(clustersOnce(sequence, "the run to the end"));
        QCOMPARE(sequence.clusters, m_cleanRewrites.clusters);
    }

    // Killed during the folded pass of the group with the ledger's unit prices before discount, then,
    // begun again, once the first ranges of the step's pass over the ledger had committed (the pass
    // waiting for its next range stands in the catalogue): some rows have their unit price before the
    // discount, others not yet; the third run writes the rest first and ends as the uninterrupted
    // upgrade.
    void aRunKilledBetweenTheRangesOfAPassWritesTheRestFirst() {
        const QString schema = QStringLiteral("cv_szamla_tartomanyban_megszakitott_2026");
        UpgradeFixture fx(schema, true);
        makeOld(fx);
        DbConnection& admin = TestEnv::Instance().Admin();
        LedgerRewrites::Count sequence;
        {
            Hold hold;
            const QString pass = killedWhileHeld(
                fx, hold, QStringLiteral("update konyv set .*eredetiegysegar"), false, sequence);
            QVERIFY2(pass.isEmpty(), qPrintable(pass));
        }
        const QString filled =
            QStringLiteral("SELECT count(*) FROM %1.konyv WHERE eredetiegysegar <> 0").arg(schema);
        const QString pending =
            QStringLiteral(
                "SELECT EXISTS (SELECT 1 FROM pg_description d JOIN pg_class i ON i.oid = d.objoid "
                "JOIN pg_namespace n ON n.oid = i.relnamespace WHERE n.nspname = '%1' AND "
                "i.relname = 'pk_konyv' AND d.description LIKE 'cv: filling: %')")
                .arg(schema);
        m_rewrites->mark();
        {
            KilledUpgrade run(fx.dm().ADOConnection1);
            const QString killed = run.killWhen(pending);
            QVERIFY2(killed.isEmpty(), qPrintable(killed));
        }
        QVERIFY(clustersOnce(sequence, "the run killed between two ranges"));
        const int some = admin.scalar(filled).toInt();
        const int all =
            admin.scalar(QStringLiteral("SELECT count(*) FROM %1.konyv WHERE egysegar <> 0").arg(schema))
                .toInt();
        QVERIFY2(some > 0 && some < all, qPrintable(QStringLiteral("%1 of %2").arg(some).arg(all)));
        m_rewrites->mark();
        QVERIFY(endsAsTheCleanOne(fx));
        QVERIFY(clustersOnce(sequence, "the run to the end"));
        QCOMPARE(sequence.clusters, m_cleanRewrites.clusters);
        QVERIFY(!admin.scalar(pending).toBool());
    }

    void anUpgradeKilledAtItsEndEndsAsAnUninterruptedOne_data() {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("everyBuilt");
        // Once every held-back index is built beside its stand-in, while they take their places.
        QTest::newRow("built indexes taking their places")
            << QStringLiteral("cv_szamla_helyrerakaskor_megszakitott_2026")
            << QStringLiteral("drop index .*alter index cv_built_") << false << true;
        // While an index that a step asked for after the ledger was written compact is built beside
        // those held back before (the build of a document's item rows waits before it begins), once
        // another has committed.
        QTest::newRow("later ledger index built") << QStringLiteral("cv_szamla_epiteskor_megszakitott_2026")
                                                  << QStringLiteral("create index cv_built_[0-9]+ on konyv "
                                                                    "\\(bizonylatszam")
                                                  << true << false;
    }

    // Killed at the run's end, during the side-by-side builds of the indexes held back for it or
    // while the built ones take their stand-ins' places: the next run ends as the uninterrupted
    // upgrade, every stand-in and every index built beside one gone, the ledger rewritten no more
    // often.
    void anUpgradeKilledAtItsEndEndsAsAnUninterruptedOne() {
        QFETCH(QString, schema);
        QFETCH(QString, held);
        QFETCH(bool, first);
        QFETCH(bool, everyBuilt);
        UpgradeFixture fx(schema, true);
        makeOld(fx);
        Hold hold;
        LedgerRewrites::Count sequence;
        hold.hold(held, first);
        m_rewrites->mark();
        {
            KilledUpgrade run(fx.dm().ADOConnection1);
            const QString killed =
                run.killWhen(Hold::running(held) + QStringLiteral(" AND ") + builtBeside(schema, everyBuilt));
            QVERIFY2(killed.isEmpty(), qPrintable(killed));
        }
        QVERIFY(clustersOnce(sequence, "the run killed at its end"));
        QVERIFY(companyOf(fx).dump.contains(QStringLiteral("cv: held back")));
        hold.release();
        m_rewrites->mark();
        QVERIFY(endsAsTheCleanOne(fx));
        QVERIFY(clustersOnce(sequence, "the run to the end"));
        QVERIFY(!companyOf(fx).dump.contains(QStringLiteral("cv_built_")));
        QCOMPARE(sequence.clusters, m_cleanRewrites.clusters);
        QCOMPARE(sequence.typeChanges, m_cleanRewrites.typeChanges);
        QCOMPARE(sequence.vacuums, m_cleanRewrites.vacuums);
    }

    // Killed while the finite-number checks of the document and stock tables are added side by side:
    // the ledger's (on the upgrade's connection, in its step) wait before they begin, the item table's
    // and the other tables' (beside it) have committed. The next run adds the ledger's and ends as the
    // uninterrupted upgrade, every check validated as there.
    void anUpgradeKilledWhileTheFiniteChecksAreAddedEndsAsAnUninterruptedOne() {
        const QString schema = QStringLiteral("cv_szamla_ellenorzeskor_megszakitott_2026");
        UpgradeFixture fx(schema, true);
        makeOld(fx);
        DbConnection& admin = TestEnv::Instance().Admin();
        Hold hold;
        LedgerRewrites::Count sequence;
        const QString checks = QStringLiteral("alter table konyv add constraint ck_veges_");
        hold.hold(checks, true);
        m_rewrites->mark();
        {
            KilledUpgrade run(fx.dm().ADOConnection1);
            const QString killed = run.killWhen(Hold::running(checks) + QStringLiteral(" AND ") +
                                                finiteChecksCommitted(schema, QStringLiteral("konyv2")) +
                                                QStringLiteral(" AND ") +
                                                finiteChecksCommitted(schema, QStringLiteral("kimeno")));
            QVERIFY2(killed.isEmpty(), qPrintable(killed));
        }
        QVERIFY(clustersOnce(sequence, "the run killed while the checks were added"));
        QVERIFY(
            !admin.scalar(QStringLiteral("SELECT ") + finiteChecksCommitted(schema, QStringLiteral("konyv")))
                 .toBool());
        hold.release();
        m_rewrites->mark();
        QVERIFY(endsAsTheCleanOne(fx));
        QVERIFY(clustersOnce(sequence, "the run to the end"));
        QCOMPARE(sequence.clusters, m_cleanRewrites.clusters);
    }

    // Killed once at random, then started again and killed again and again, each run as soon as it
    // has begun its fourth transaction of a step (three have ended): every run started again leaves
    // the company further than it found it, in its catalogue or its rows (it goes on after the steps
    // a run before it committed, instead of running every step before them again first), and the
    // last one ends as the uninterrupted upgrade.
    void aRestartedUpgradeGoesOnWhereTheKilledOneStood() {
        QRandomGenerator random = seededRandom();
        const QString schema = QStringLiteral("cv_szamla_ujrainditott_2026");
        UpgradeFixture fx(schema, true);
        makeOld(fx);
        LedgerRewrites::Count sequence;
        const QString first = killedAtRandomShare(fx, random);
        QVERIFY2(first.isEmpty(), qPrintable(first));
        QVERIFY(clustersOnce(sequence, "the first run"));
        Company before = companyOf(fx);
        for (int i = 1; i <= 5; ++i) {
            m_rewrites->mark();
            KilledUpgrade run(fx.dm().ADOConnection1);
            const QString killed = run.killWhen([&] { return m_rewrites->stepTransactionsSinceMark() >= 4; },
                                                QStringLiteral("the fourth transaction of a step begun"));
            QVERIFY(clustersOnce(sequence, "a restarted run"));
            if (run.endedFirst())
                break;
            QVERIFY2(killed.isEmpty(), qPrintable(killed));
            const Company after = companyOf(fx);
            const bool moved =
                after.dump != before.dump || after.storage != before.storage || after.rows != before.rows;
            QVERIFY2(moved,
                     qPrintable(QStringLiteral("the run started again the %1. time changed nothing").arg(i)));
            before = after;
        }
        m_rewrites->mark();
        QVERIFY(endsAsTheCleanOne(fx));
        QVERIFY(clustersOnce(sequence, "the run to the end"));
    }

    // Killed three times at random (the seed is printed, CV_KILL_SEED repeats it), then run to its
    // end: first once the steps' commits have brought a random share of the upgraded form's columns
    // (the kill comes in the middle of whatever runs then, and surely before the run's end), then
    // twice at a random moment of a restarted run, which may also come after its end.
    void anUpgradeKilledAtRandomEndsAsAnUninterruptedOne() {
        QRandomGenerator random = seededRandom();
        const QString schema = QStringLiteral("cv_szamla_veletlen_megszakitott_2026");
        UpgradeFixture fx(schema, true);
        makeOld(fx);
        const QString first = killedAtRandomShare(fx, random);
        QVERIFY2(first.isEmpty(), qPrintable(first));
        LedgerRewrites::Count sequence;
        QVERIFY(clustersOnce(sequence, "the first run"));
        for (int i = 0; i < 2; ++i) {
            m_rewrites->mark();
            {
                KilledUpgrade run(fx.dm().ADOConnection1);
                const int ms = int(random.bounded(qint64(300), std::max<qint64>(m_cleanMs, 301)));
                const QString killed = run.killAfter(ms);
                qInfo("killed after %d ms: %s", ms, qPrintable(killed));
                QVERIFY2(killed.isEmpty() || run.endedFirst(), qPrintable(killed));
            }
            QVERIFY(clustersOnce(sequence, "a restarted run"));
        }
        m_rewrites->mark();
        QVERIFY(endsAsTheCleanOne(fx));
        QVERIFY(clustersOnce(sequence, "the run to the end"));
    }
};

CV_TEST_MAIN(TestUpgradeKills)
#include "test_upgradekills.moc"
