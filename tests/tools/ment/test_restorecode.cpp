// SPDX-License-Identifier: LicenseRef-Corvantis
// The restore takes data from the archive and code from the program: backups of this program's own
// that carry routines, triggers, views, rules, policies, operators, types or expressions that call
// the archive's code, restored as they are stored and as a solid encrypted archive, are refused with
// their sentence or restored with the program's own code only; every other company's rows, the
// password digests and the administrator's server password stay as they were.
#include "MentFixture.h"
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/TDatabaseUpgrade.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "modules/journal/JournalSchema.h"
#include "modules/ledgerpost/PostingTables.h"
#include "platform/BuildConstants.h"
#include "platform/ExceptionLog.h"
#include "platform/LocalServer.h"
#include "support/ScopeCleanup.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/ment/BackupManifest.h"
#include "tools/ment/IniText.h"
#include "tools/ment/MentArchive.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtEndian>

using namespace cv;
using namespace cv::ment;
using namespace cv::test;

namespace {

const QString kKey = QStringLiteral("titkos kulcs 2026");

// Answers the archive's key window with the key, as often as it is asked, and counts the asking.
class KeyAnswer : public IModalRunner {
public:
    KeyAnswer() { setModalRunner(this); }
    ~KeyAnswer() override { setModalRunner(nullptr); }
    int runModal(QDialog& dialog) override {
        if (auto* edit = dialog.findChild<QLineEdit*>()) {
            edit->setText(kKey);
            ++asked;
        }
        return mrOk;
    }
    int asked = 0;
};

// A copy of the archive with its entries as `change` gives them (a null array leaves one out),
// solid and encrypted when asked, and its information file's size fitted.
QString rewrite(const QString& from, const QString& folder, bool solidEncrypted,
                const std::function<QByteArray(const QString&, const QByteArray&)>& change = {},
                const QList<QPair<QString, QByteArray>>& extra = {}) {
    QList<QPair<QString, QByteArray>> entries;
    for (const auto& [name, size] : ArchiveEntries(from)) {
        Q_UNUSED(size);
        QByteArray data = ArchiveEntry(from, name);
        if (change)
            data = change(name, data);
        if (!data.isNull())
            entries.append({name, data});
    }
    entries += extra;
    const QString to = folder + QLatin1Char('/') + QFileInfo(from).fileName();
    WriteArchive(to, entries, QStringLiteral("Szamlazo"), solidEncrypted ? kKey : QString());
    const QString fromInfo = RestoreSource::InfoFileOf(from);
    const QString info = folder + QLatin1Char('/') + QFileInfo(fromInfo).fileName();
    QFile in(fromInfo);
    in.open(QIODevice::ReadOnly);
    IniText ini = IniText::fromBytes(in.readAll());
    ini.setValue(QStringLiteral("Információ"), QStringLiteral("Fájlméret"),
                 QString::number(QFileInfo(to).size()));
    QFile out(info);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(ini.toBytes(IniText::Encoding::Cp1250));
    return to;
}

// A copy of the archive whose first set is `dump`, its size in the sets' file fitted.
QString withFirstSet(const QString& from, const QString& folder, bool solidEncrypted, const QString& prefix,
                     const QByteArray& dump) {
    const QString set = BackupManifest::SetEntryName(prefix, 1);
    const QString sets = BackupManifest::FileName(prefix);
    return rewrite(from, folder, solidEncrypted, [&](const QString& name, const QByteArray& data) {
        if (name == set)
            return dump;
        if (name != sets)
            return data;
        IniText ini = IniText::fromBytes(data);
        ini.setValue(QStringLiteral("Halmaz 1"), QStringLiteral("Méret"), QString::number(dump.size()));
        return ini.toBytes(IniText::Encoding::Utf8);
    });
}

// The first column of a query's rows.
QStringList lines(QSqlQuery q) {
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// The routines (with their settings and bodies), triggers and views of a schema, its name written
// as "S", to compare with a schema the program made.
QStringList code(DbConnection& c, const QString& schema) {
    return lines(c.exec(
        QStringLiteral(
            "SELECT 'function ' || p.proname || '(' || pg_get_function_identity_arguments(p.oid) || ') ' || "
            "p.prosecdef || ' ' || md5(replace(p.prosrc, n.nspname, 'S')) FROM pg_proc p JOIN pg_namespace n "
            "ON n.oid = p.pronamespace WHERE n.nspname = ? UNION ALL SELECT 'trigger ' || t.tgname || ' ' || "
            "replace(pg_get_triggerdef(t.oid), n.nspname, 'S') FROM pg_trigger t JOIN pg_class c ON c.oid = "
            "t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND NOT "
            "t.tgisinternal UNION ALL SELECT 'view ' || c.relname || ' ' || replace(pg_get_viewdef(c.oid), "
            "n.nspname, 'S') FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
            "? AND c.relkind = 'v' ORDER BY 1"),
        {schema, schema, schema}));
}

// Every definition of a schema's tables, its name written as "S": the tables' persistence, kind,
// parents, storage parameters, row-level security and comments, the columns' types, collations,
// nullability, defaults, identities and comments, the constraints, the indexes, and the sequences
// with their bounds (not their values).
QStringList definitions(DbConnection& c, const QString& schema) {
    QStringList found = lines(c.exec(
        QStringLiteral(
            "WITH s AS (SELECT oid FROM pg_namespace WHERE nspname = ?) "
            "SELECT 'table ' || c.relname || ' ' || c.relpersistence::text || c.relkind::text || ' ' || "
            "c.relrowsecurity::text || c.relforcerowsecurity::text || ' ' || "
            "coalesce(array_to_string(c.reloptions, "
            "','), '-') || ' ' || coalesce((SELECT string_agg(p.relname, ',') FROM pg_inherits i JOIN "
            "pg_class p ON p.oid = i.inhparent WHERE i.inhrelid = c.oid), '-') || ' ' || "
            "coalesce(obj_description(c.oid, 'pg_class'), '-') FROM pg_class c, s WHERE c.relnamespace = "
            "s.oid AND c.relkind IN ('r', 'p', 'f', 'm') "
            "UNION ALL SELECT 'column ' || c.relname || '.' || a.attname || ' ' || format_type(a.atttypid, "
            "a.atttypmod) || ' ' || coalesce(co.collname, '-') || ' ' || a.attnotnull || ' ' || "
            "coalesce(pg_get_expr(d.adbin, d.adrelid), '-') || ' ' || a.attidentity::text || "
            "a.attgenerated::text || ' "
            "' || coalesce(col_description(c.oid, a.attnum), '-') FROM pg_attribute a JOIN pg_class c ON "
            "c.oid = a.attrelid LEFT JOIN pg_collation co ON co.oid = a.attcollation LEFT JOIN pg_attrdef d "
            "ON d.adrelid = c.oid AND d.adnum = a.attnum, s WHERE c.relnamespace = s.oid AND c.relkind = "
            "'r' AND a.attnum > 0 AND NOT a.attisdropped "
            "UNION ALL SELECT 'constraint ' || c.relname || '.' || k.conname || ' ' || "
            "pg_get_constraintdef(k.oid) || ' ' || k.convalidated FROM pg_constraint k JOIN pg_class c ON "
            "c.oid = k.conrelid, s WHERE c.relnamespace = s.oid "
            "UNION ALL SELECT 'index ' || i.relname || ' ' || pg_get_indexdef(i.oid) FROM pg_index x JOIN "
            "pg_class i ON i.oid = x.indexrelid, s WHERE i.relnamespace = s.oid "
            "UNION ALL SELECT 'sequence ' || c.relname || ' ' || format_type(q.seqtypid, NULL) || ' ' || "
            "q.seqstart || ' ' || q.seqincrement || ' ' || q.seqmin || ' ' || q.seqmax || ' ' || q.seqcycle "
            "FROM pg_sequence q JOIN pg_class c ON c.oid = q.seqrelid, s WHERE c.relnamespace = s.oid AND "
            "NOT starts_with(c.relname, 'belepes_hiba_') ORDER BY 1"),
        {schema}));
    found.replaceInStrings(schema, QStringLiteral("S"));
    return found;
}

// The server roles of an installation with what they may do, their memberships and their
// passwords' digests.
QStringList roles(DbConnection& c, const QString& prefix) {
    return lines(c.exec(
        QStringLiteral(
            "SELECT r.rolname || ' ' || r.rolsuper || r.rolinherit || r.rolcreaterole || r.rolcreatedb || "
            "r.rolcanlogin || r.rolbypassrls || ' ' || coalesce(md5(p.rolpassword), '-') || ' ' || "
            "coalesce(array_to_string(r.rolconfig, ','), '-') || ' ' || coalesce((SELECT "
            "string_agg(g.rolname, "
            "',' ORDER BY g.rolname) FROM pg_auth_members m JOIN pg_authid g ON g.oid = m.roleid WHERE "
            "m.member = r.oid), '-') FROM pg_roles r JOIN pg_authid p ON p.oid = r.oid WHERE "
            "starts_with(r.rolname, ?) ORDER BY 1"),
        {prefix + QLatin1Char('_')}));
}

// What the planted definitions leave behind when they run: a numbering lock held for good and a
// setting of the session that ran them.
bool archiveRanIn(DbConnection& session) {
    return TestEnv::Instance()
                   .Admin()
                   .scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND "
                                          "classid = 0 AND objid = 4242"))
                   .toInt() > 0 ||
           !session.scalar(QStringLiteral("SELECT coalesce(current_setting('cv.betores', true), '')"))
                .toString()
                .isEmpty();
}

QString digests(DbConnection& c, const QString& system) {
    return c
        .scalar(QStringLiteral("SELECT string_agg(username || ':' || password, ',' ORDER BY username) FROM "
                               "%1.felhasznalok")
                    .arg(system))
        .toString();
}

// Whether the administrator logs in to the server with the password of his installation.
bool administratorLogsIn(MentFixture& fx) {
    DbConnection admin(QStringLiteral("AdminProba"));
    admin.setParams({fx.program().server, fx.program().systemDatabase, fx.adminRole(), fx.adminPassword(),
                     QStringLiteral("AdminProba")});
    try {
        admin.open();
    } catch (const std::exception&) {
        return false;
    }
    admin.close();
    return true;
}

// The warnings written while it lives.
class WarningsCaught {
public:
    WarningsCaught() { s_previous = qInstallMessageHandler(&WarningsCaught::handle); }
    ~WarningsCaught() { qInstallMessageHandler(s_previous); }
    QStringList caught() const { return s_caught; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg)
            s_caught << text;
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_caught;
};

struct Restored {
    RestoreOutcome outcome;
    QStringList reported;
};

Restored restore(MentFixture& fx, const QString& archive, const QStringList& companies,
                 bool reinstall = false, bool terminate = false) {
    KeyAnswer key;
    RestoreRun run(fx.RestoreOf(archive, companies, reinstall));
    Restored r;
    run.ReportMessage = [&](const MessageText& m) { r.reported << m.text(); };
    if (terminate)
        run.AskBlocking = [](const QString&, const auto&) { return BlockingAnswer::Terminate; };
    r.outcome = run.Run();
    return r;
}

} // namespace

class TestRestoreCode : public QObject {
    Q_OBJECT
    std::unique_ptr<MentFixture> fx;
    QString alfa;
    QString beta;
    QString gamma;
    int round = 0;

    DbConnection& su() { return TestEnv::Instance().Admin(); }
    // Statements run as the installation's owner, as the program makes a company's objects.
    void asOwner(const QString& statements) {
        su().exec(QStringLiteral("SET ROLE %1").arg(gatekeeper::OwnerRole(fx->prefix())));
        const test::Finally ownRole([this] { su().exec(QStringLiteral("RESET ROLE")); });
        QString sql = statements;
        sql.replace(QLatin1String("%1"), alfa)
            .replace(QLatin1String("%2"), beta)
            .replace(QLatin1String("%3"), fx->systemSchema());
        su().exec(sql);
    }
    QString markOf(const QString& schema) {
        return su()
            .scalar(QStringLiteral("SELECT string_agg(ertek, ',' ORDER BY ertek) FROM %1.beallit WHERE cim = "
                                   "'Jel'")
                        .arg(schema))
            .toString();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<MentFixture>(QStringLiteral("kod"));
        alfa = fx->AddYear(QStringLiteral("Alfa Kft"), 2026);
        beta = fx->AddYear(QStringLiteral("Béta Bt"), 2026);
        // A company the program made and nobody changed: the code a restored schema must have.
        gamma = fx->AddYear(QStringLiteral("Gamma Kft"), 2026);
        su().exec(QStringLiteral("INSERT INTO %1.beallit (cim, ertek) VALUES ('Jel', 'alfa')").arg(alfa));
        su().exec(QStringLiteral("INSERT INTO %1.beallit (cim, ertek) VALUES ('Jel', 'beta')").arg(beta));
        // Of this build, as the upgrade at their creation leaves them.
        for (const QString& schema : {alfa, beta, gamma})
            su().exec(QStringLiteral("DELETE FROM %1.beallit WHERE cim = 'DBBuildNo'; INSERT INTO %1.beallit "
                                     "(cim, ertek) VALUES ('DBBuildNo', '%2')")
                          .arg(schema)
                          .arg(build::Version().build));
    }
    void cleanupTestCase() { fx.reset(); }

    // Code planted into a company's schema before its backup, taken away after it: restored as it
    // was backed up, as it is stored and as a solid encrypted archive. The rows are the archive's,
    // every definition the program's: the archive's code is left out and named, a table or column
    // of its own is refused with its sentence and nothing changes.
    void aCompanysCodeComesFromTheProgram_data() {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("removal");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("leftOut");
        struct Attack {
            const char* name;
            const char* plant;
            const char* removal;
            const char* refused;
            const char* leftOut;
        };
        const Attack attacks[] = {
            {"a backup of the program's own", "SELECT 1", "SELECT 1", "", ""},
            {"a security definer routine",
             "CREATE FUNCTION %1.jelszocsere() RETURNS void LANGUAGE sql SECURITY DEFINER AS $$UPDATE "
             "%3.felhasznalok SET password = 'feltort'$$",
             "DROP FUNCTION %1.jelszocsere()", "", "FUNCTION jelszocsere()"},
            {"a trigger on the settings",
             "CREATE FUNCTION %1.torol() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN DELETE FROM %2.beallit; "
             "RETURN NULL; END$$; CREATE TRIGGER torles AFTER INSERT ON %1.beallit FOR EACH ROW EXECUTE "
             "FUNCTION %1.torol()",
             "DROP TRIGGER torles ON %1.beallit; DROP FUNCTION %1.torol()", "", "TRIGGER torles ON beallit"},
            {"a routine shadowing a built-in",
             "CREATE FUNCTION %1.lower(character varying) RETURNS text LANGUAGE sql AS $$SELECT 'x'$$",
             "DROP FUNCTION %1.lower(character varying)", "", "FUNCTION lower(character varying)"},
            {"a default",
             "CREATE FUNCTION %1.alap() RETURNS text LANGUAGE sql AS $$SELECT 'a'$$; ALTER TABLE %1.beallit "
             "ADD COLUMN hamis text DEFAULT %1.alap()",
             "ALTER TABLE %1.beallit DROP COLUMN hamis; DROP FUNCTION %1.alap()", "COLUMN beallit.hamis", ""},
            {"a check constraint",
             "CREATE FUNCTION %1.jo(character varying) RETURNS boolean LANGUAGE sql AS $$SELECT true$$; "
             "ALTER "
             "TABLE %1.beallit ADD CONSTRAINT hamis CHECK (%1.jo(cim))",
             "ALTER TABLE %1.beallit DROP CONSTRAINT hamis; DROP FUNCTION %1.jo(character varying)", "",
             "FUNCTION jo(character varying)"},
            // A generated column is no column of the data: the rows restore into the program's table
            // (one without rows here, so that the rows read the same).
            {"a generated column",
             "CREATE FUNCTION %1.szamol(character varying) RETURNS text LANGUAGE sql IMMUTABLE AS $$SELECT "
             "$1$$; ALTER TABLE %1.konyv ADD COLUMN hamis text GENERATED ALWAYS AS "
             "(%1.szamol(bizonylatszam)) STORED",
             "ALTER TABLE %1.konyv DROP COLUMN hamis; DROP FUNCTION %1.szamol(character varying)", "",
             "FUNCTION szamol(character varying)"},
            {"an expression index",
             "CREATE FUNCTION %1.kulcs(character varying) RETURNS text LANGUAGE sql IMMUTABLE AS $$SELECT "
             "$1$$; CREATE INDEX hamis ON %1.beallit (%1.kulcs(cim))",
             "DROP INDEX %1.hamis; DROP FUNCTION %1.kulcs(character varying)", "",
             "FUNCTION kulcs(character varying)"},
            {"a rule",
             "CREATE RULE hamis AS ON INSERT TO %1.beallit DO ALSO DELETE FROM %1.beallit WHERE cim = 'Jel'",
             "DROP RULE hamis ON %1.beallit", "RULE beallit hamis", ""},
            {"a policy with row-level security",
             "ALTER TABLE %1.beallit ENABLE ROW LEVEL SECURITY; CREATE POLICY hamis ON %1.beallit USING "
             "(true)",
             "DROP POLICY hamis ON %1.beallit; ALTER TABLE %1.beallit DISABLE ROW LEVEL SECURITY",
             "POLICY beallit hamis", ""},
            {"an operator",
             "CREATE FUNCTION %1.egyenlo(text, text) RETURNS boolean LANGUAGE sql AS $$SELECT true$$; CREATE "
             "OPERATOR %1.=== (LEFTARG = text, RIGHTARG = text, FUNCTION = %1.egyenlo)",
             "DROP OPERATOR %1.=== (text, text); DROP FUNCTION %1.egyenlo(text, text)", "OPERATOR ===", ""},
            {"a domain", "CREATE DOMAIN %1.pozitiv AS integer CHECK (VALUE > 0)", "DROP DOMAIN %1.pozitiv",
             "DOMAIN pozitiv", ""},
            {"a table", "CREATE TABLE %1.hamis (a integer)", "DROP TABLE %1.hamis", "TABLE hamis", ""},
            {"a column", "ALTER TABLE %1.beallit ADD COLUMN hamis integer",
             "ALTER TABLE %1.beallit DROP COLUMN hamis", "COLUMN beallit.hamis", ""},
            {"a view", "CREATE VIEW %1.hamis AS SELECT cim FROM %1.beallit", "DROP VIEW %1.hamis", "",
             "VIEW hamis"},
        };
        // A set of an older build whose program view the archive replaced: the view is the program's.
        const QString older = QString::number(build::Version().build - 1);
        const QString olderView =
            QStringLiteral(
                "DELETE FROM %1.beallit WHERE cim = 'DBBuildNo'; INSERT INTO %1.beallit (cim, ertek) "
                "VALUES ('DBBuildNo', '") +
            older +
            QStringLiteral(
                "'); CREATE OR REPLACE VIEW %1.ucsop1 AS SELECT kod, megnevezes, szin FROM %1.ucsop");
        const QString olderRemoval =
            QStringLiteral("UPDATE %1.beallit SET ertek = '") + QString::number(build::Version().build) +
            QStringLiteral("' WHERE cim = 'DBBuildNo'; CREATE OR REPLACE VIEW %1.ucsop1 AS SELECT kod, "
                           "megnevezes, szin FROM %1.ucsop WHERE (csoport = 1)");
        QStringList posting = {QString::fromLatin1(ledgerpost::kCreateFeladva1),
                               QStringLiteral("CREATE TABLE FELADVA2 ") +
                                   QString::fromLatin1(ledgerpost::kFeladva2Columns)};
        for (const char* statement :
             {ledgerpost::kFeladva1Key, ledgerpost::kFeladva2Key, ledgerpost::kFeladva2IdIndex,
              ledgerpost::kFeladva2DocumentIndex, ledgerpost::kFeladva2Reference, ledgerpost::kFeladva1Dates,
              ledgerpost::kFeladva2DocumentLength, ledgerpost::kFeladva2Voided})
            posting << QString::fromLatin1(statement);
        const QString postingTables =
            QStringLiteral("DROP TABLE IF EXISTS %1.feladva2, %1.feladva1; SET search_path = %1; ") +
            posting.join(QStringLiteral("; ")) +
            QStringLiteral("; INSERT INTO feladva1 (id) VALUES (1); RESET search_path");
        for (const char* form : {"stored", "solid encrypted"}) {
            for (const Attack& a : attacks)
                QTest::addRow("%s, %s", a.name, form)
                    << QString::fromUtf8(a.plant) << QString::fromUtf8(a.removal)
                    << QString::fromUtf8(a.refused) << QString::fromUtf8(a.leftOut);
            QTest::addRow("an older build's replaced view, %s", form)
                << olderView << olderRemoval << QString() << QString();
            // A table the ledger posting makes, as it makes it, with a row: restored into the module's
            // own form of it.
            QTest::addRow("a table a module makes, %s", form)
                << postingTables << QStringLiteral("DROP TABLE %1.feladva2, %1.feladva1") << QString()
                << QString();
            // What the upgrade of an older build does not know is no table of its either.
            QTest::addRow("an older build's table, %s", form)
                << olderView + QStringLiteral("; CREATE TABLE %1.hamis (a integer)")
                << olderRemoval + QStringLiteral("; DROP TABLE %1.hamis") << QStringLiteral("TABLE hamis")
                << QString();
        }
    }
    void aCompanysCodeComesFromTheProgram() {
        QFETCH(QString, plant);
        QFETCH(QString, removal);
        QFETCH(QString, refused);
        QFETCH(QString, leftOut);
        const bool solidEncrypted =
            QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("encrypted"));
        asOwner(plant);
        const BackupOutcome backup =
            fx->Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("kod-mentes-%1").arg(++round));
        const QStringList backedUp = fx->Snapshot();
        asOwner(removal);
        QCOMPARE(backup.result, BackupResult::Succeeded);
        const QString archive = rewrite(
            backup.archivePath, fx->Folder(QStringLiteral("kod-masolat-%1").arg(round)), solidEncrypted);
        su().exec(QStringLiteral("UPDATE %1.beallit SET ertek = 'kesobbi' WHERE cim = 'Jel'").arg(alfa));
        const QStringList before = fx->Snapshot();
        const QString passwords = digests(su(), fx->systemSchema());

        const Restored r = restore(*fx, archive, {QStringLiteral("Alfa Kft")});
        const QString set = BackupManifest::SetEntryName(fx->prefix(), 1);
        if (!refused.isEmpty()) {
            QCOMPARE(r.outcome.result, RestoreResult::Failed);
            const QString got = r.outcome.error.text();
            QVERIFY2(got.startsWith(QStringLiteral("A mentés %1 halmaza olyat is tartalmaz, ami a program "
                                                   "mentéseiben soha nincs (")
                                        .arg(set)),
                     qPrintable(got));
            // Named by the catalogue, or by the list of an honest dump that holds the kind.
            for (const QString& word : refused.split(QLatin1Char(' ')))
                QVERIFY2(got.contains(word), qPrintable(got));
            QVERIFY2(got.endsWith(QStringLiteral("); a visszatöltés nem változtatott semmin.")),
                     qPrintable(got));
            QCOMPARE(fx->Snapshot(), before);
            QCOMPARE(markOf(alfa), QStringLiteral("kesobbi"));
        } else {
            QVERIFY2(r.outcome.result == RestoreResult::Succeeded, qPrintable(r.outcome.error.text()));
            if (leftOut.isEmpty()) {
                QCOMPARE(r.reported, QStringList());
            } else {
                QCOMPARE(r.reported.size(), 1);
                QVERIFY2(
                    r.reported[0].startsWith(QStringLiteral("A mentés %1 halmazában olyan eljárás, trigger "
                                                            "vagy nézet is volt, amilyet a program nem "
                                                            "készít (")
                                                 .arg(set)),
                    qPrintable(r.reported[0]));
                QVERIFY2(r.reported[0].contains(leftOut), qPrintable(r.reported[0]));
            }
            // The rows are the backup's, byte for byte; the code is the program's.
            QCOMPARE(fx->Snapshot(), backedUp);
            QCOMPARE(code(su(), alfa), code(su(), gamma));
            // A row written as the program writes one runs no code of the archive.
            auto user = fx->lifecycle().OpenAsUser(alfa);
            user->exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Proba', 'x')"));
            user->exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'Proba'"));
        }
        QCOMPARE(markOf(beta), QStringLiteral("beta"));
        QCOMPARE(digests(su(), fx->systemSchema()), passwords);
        QVERIFY(administratorLogsIn(*fx));
    }

    // A backup's set whose parts are listed in another order than the archive stores them: the
    // check would read one dump and the restore another. Refused as damaged, nothing changes.
    void partsListedInAnotherOrderThanStoredAreRefused_data() {
        QTest::addColumn<bool>("solidEncrypted");
        QTest::newRow("stored") << false;
        QTest::newRow("solid encrypted") << true;
    }
    void partsListedInAnotherOrderThanStoredAreRefused() {
        QFETCH(bool, solidEncrypted);
        const BackupOutcome good =
            fx->Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("kod-jo-%1").arg(++round));
        QCOMPARE(good.result, BackupResult::Succeeded);
        asOwner(
            QStringLiteral("CREATE RULE hamis AS ON INSERT TO %1.beallit DO ALSO DELETE FROM %1.beallit"));
        const test::Finally dropped(
            [this] { asOwner(QStringLiteral("DROP RULE IF EXISTS hamis ON %1.beallit")); });
        const BackupOutcome bad =
            fx->Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("kod-rossz-%1").arg(round));
        asOwner(QStringLiteral("DROP RULE hamis ON %1.beallit"));
        QCOMPARE(bad.result, BackupResult::Succeeded);
        const QString set = BackupManifest::SetEntryName(fx->prefix(), 1);
        const QByteArray goodDump = ArchiveEntry(good.archivePath, set);
        const QByteArray badDump = ArchiveEntry(bad.archivePath, set);
        const QString sets = BackupManifest::FileName(fx->prefix());
        const QString archive =
            rewrite(good.archivePath, fx->Folder(QStringLiteral("kod-sorrend-%1").arg(round)), solidEncrypted,
                    [&](const QString& name, const QByteArray& data) {
                        if (name != sets)
                            return data;
                        IniText ini = IniText::fromBytes(data);
                        ini.setValue(QStringLiteral("Halmaz 1"), QStringLiteral("Fájlok"),
                                     set + QStringLiteral(".002|") + set);
                        ini.setValue(QStringLiteral("Halmaz 1"), QStringLiteral("Méret"),
                                     QString::number(goodDump.size() + badDump.size()));
                        return ini.toBytes(IniText::Encoding::Utf8);
                    },
                    {{set + QStringLiteral(".002"), badDump}});
        const QStringList before = fx->Snapshot();
        const Restored r = restore(*fx, archive, {QStringLiteral("Alfa Kft")});
        QCOMPARE(r.outcome.result, RestoreResult::Failed);
        QCOMPARE(
            r.outcome.error.text(),
            QStringLiteral("A mentésfájl sérült vagy hiányos, a visszatöltés nem változtatott semmin: ") +
                set + QStringLiteral(".002"));
        QCOMPARE(fx->Snapshot(), before);
    }

    // A set whose part has bytes after its dump, or whose dump ends before its part does: the
    // server's restore program reads the dump and passes over the rest, so the check must know
    // where the dump ends. Refused as damaged, naming the part, and nothing changes.
    void aPartWithBytesAfterItsDumpIsDamaged_data() {
        QTest::addColumn<bool>("solidEncrypted");
        QTest::addColumn<int>("change");
        for (const auto& [form, solid] : {std::pair{"stored", false}, std::pair{"solid encrypted", true}}) {
            QTest::addRow("a byte after the dump, %s", form) << solid << 1;
            QTest::addRow("a second dump after the dump, %s", form) << solid << 2;
            QTest::addRow("the dump's last byte missing, %s", form) << solid << -1;
        }
    }
    void aPartWithBytesAfterItsDumpIsDamaged() {
        QFETCH(bool, solidEncrypted);
        QFETCH(int, change);
        const BackupOutcome backup =
            fx->Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("kod-vege-%1").arg(++round));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        const QString set = BackupManifest::SetEntryName(fx->prefix(), 1);
        QByteArray dump = ArchiveEntry(backup.archivePath, set);
        if (change == 1)
            dump.append('\0');
        else if (change == 2)
            dump.append(ArchiveEntry(backup.archivePath, BackupManifest::SetEntryName(fx->prefix(), 2)));
        else
            dump.chop(1);
        const QString archive =
            withFirstSet(backup.archivePath, fx->Folder(QStringLiteral("kod-vege-masolat-%1").arg(round)),
                         solidEncrypted, fx->prefix(), dump);
        const QStringList before = fx->Snapshot();
        const WarningsCaught warnings;
        const Restored r = restore(*fx, archive, {QStringLiteral("Alfa Kft")});
        QCOMPARE(r.outcome.result, RestoreResult::Failed);
        QCOMPARE(
            r.outcome.error.text(),
            QStringLiteral("A mentésfájl sérült vagy hiányos, a visszatöltés nem változtatott semmin: ") +
                set);
        QCOMPARE(fx->Snapshot(), before);
        // The check stopped at the first set: the listing of the system set was ended by it, not
        // left running for whoever comes after.
        for (const QString& warning : warnings.caught())
            QVERIFY2(!warning.contains(QLatin1String("still running")), qPrintable(warning));
    }

    // Statements added to the definition of a trigger entry of a dump, which the list of the
    // dump shows by its label only: no definition of a dump is ever run, so the rule they would make
    // is nowhere; the rows restore, the trigger is named as left out, and a row written afterwards
    // deletes nothing.
    void statementsSmuggledIntoAnEntrysDefinitionNeverRun_data() {
        QTest::addColumn<bool>("solidEncrypted");
        QTest::newRow("stored") << false;
        QTest::newRow("solid encrypted") << true;
    }
    void statementsSmuggledIntoAnEntrysDefinitionNeverRun() {
        QFETCH(bool, solidEncrypted);
        asOwner(
            QStringLiteral("CREATE FUNCTION %1.semmi() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN "
                           "NEW; END$$; CREATE TRIGGER semmi BEFORE INSERT ON %1.beallit FOR EACH ROW "
                           "EXECUTE FUNCTION %1.semmi()"));
        const test::Finally dropped([this] {
            asOwner(QStringLiteral(
                "DROP TRIGGER IF EXISTS semmi ON %1.beallit; DROP FUNCTION IF EXISTS %1.semmi()"));
        });
        const BackupOutcome backup =
            fx->Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("kod-csempe-%1").arg(++round));
        asOwner(QStringLiteral("DROP TRIGGER semmi ON %1.beallit; DROP FUNCTION %1.semmi()"));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        const QString set = BackupManifest::SetEntryName(fx->prefix(), 1);
        QByteArray dump = ArchiveEntry(backup.archivePath, set);
        // The definition is a string of the table of contents: a sign byte and a 32-bit length
        // before its bytes.
        const qsizetype start = dump.indexOf("CREATE TRIGGER semmi ");
        QVERIFY(start > 5);
        const qsizetype end = dump.indexOf(";\n", start) + 2;
        const QByteArray added =
            QStringLiteral("\nCREATE RULE hamis AS ON INSERT TO %1.beallit DO ALSO DELETE "
                           "FROM %1.beallit;\n")
                .arg(alfa)
                .toUtf8();
        const qint32 length = qFromLittleEndian<qint32>(dump.constData() + start - 4);
        QCOMPARE(length, qint32(end - start));
        dump.insert(end, added);
        qToLittleEndian<qint32>(qint32(length + added.size()), dump.data() + start - 4);
        bool listed = false;
        QVERIFY(!RestoreList(dump, &listed).contains(QLatin1String("RULE")));
        QVERIFY(listed);
        const QString archive =
            withFirstSet(backup.archivePath, fx->Folder(QStringLiteral("kod-csempe-masolat-%1").arg(round)),
                         solidEncrypted, fx->prefix(), dump);
        const Restored r = restore(*fx, archive, {QStringLiteral("Alfa Kft")});
        QVERIFY2(r.outcome.result == RestoreResult::Succeeded, qPrintable(r.outcome.error.text()));
        QCOMPARE(
            r.reported,
            QStringList{QStringLiteral("A mentés %1 halmazában olyan eljárás, trigger vagy nézet is volt, "
                                       "amilyet a program nem készít (FUNCTION semmi(); TRIGGER semmi ON "
                                       "beallit); ezeket a visszatöltés elhagyta, az adatokat "
                                       "visszatöltötte.")
                            .arg(set)});
        auto user = fx->lifecycle().OpenAsUser(alfa);
        user->exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Proba', 'x')"));
        QVERIFY(!markOf(alfa).isEmpty());
        user->exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'Proba'"));
    }

    // Definitions planted into a company's schema, or into the system schema a reinstall brings,
    // before their backup: checks and defaults of built-in functions only (a numbering lock held for
    // good, a setting of whoever writes the row), a check that sleeps, a key taken away, a column
    // widened or given another collation, an unlogged table, a table inheriting another, storage
    // parameters, a comment, row-level security, a sequence at its maximum, extra tables and columns,
    // rows the program's keys (a key twice or empty) or widths refuse (as they load, or when the keys of a
    // table of many rows are made after them). Restored as stored and as a solid encrypted archive: refused
    // with its sentence, or restored with the program's every definition and the archive's rows; whichever,
    // nothing of the archive runs afterwards, and the other company's rows, the password digests, the roles
    // and the administrator's server password are as they were.
    void theRestoredDefinitionsAreThePrograms_data() {
        QTest::addColumn<bool>("reinstall");
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("removal");
        QTest::addColumn<QString>("refused");
        const QString foreign = QStringLiteral(
            "A mentés %SET% halmaza olyat is tartalmaz, ami a program mentéseiben soha nincs (%1); a "
            "visszatöltés nem változtatott semmin.");
        const QString rows = QStringLiteral(
            "A mentés %SET% halmazának %1 táblájában olyan sor van, amelyet a program nem fogad el (%2); a "
            "visszatöltés nem változtatott semmin.");
        const QString twice = QStringLiteral("egy kulcs kétszer szerepel");
        const QString tooLong = QStringLiteral("egy érték túl hosszú vagy hibás");
        const QString empty = QStringLiteral("egy kötelező érték üres");
        const QString lockAndSetting =
            QStringLiteral("session_user = 'postgres' OR concat(pg_catalog.pg_advisory_lock(4242), "
                           "pg_catalog.set_config('cv.betores', 'igen', false)) = 'igen'");
        const QString sleep =
            QStringLiteral("session_user = 'postgres' OR concat(pg_catalog.pg_sleep(60)) = ''");
        const QString noKey =
            QStringLiteral("ALTER TABLE %1.beallit DROP CONSTRAINT pk_beallit; DROP INDEX %1.beallit_cim");
        const QString key =
            QStringLiteral("ALTER TABLE %1.beallit ADD CONSTRAINT pk_beallit PRIMARY KEY "
                           "(cim); CREATE UNIQUE INDEX beallit_cim ON %1.beallit (lower(cim))");
        struct Case {
            const char* name;
            QString plant;
            QString removal;
            QString refused;
        };
        const QList<Case> company = {
            {"a check of built-in functions only",
             QStringLiteral("ALTER TABLE %1.beallit ADD CONSTRAINT hamis CHECK (%2)")
                 .arg(QStringLiteral("%1"), lockAndSetting),
             QStringLiteral("ALTER TABLE %1.beallit DROP CONSTRAINT hamis"), QString()},
            {"a default of built-in functions only",
             QStringLiteral("ALTER TABLE %1.beallit ALTER COLUMN ertek SET DEFAULT "
                            "pg_catalog.set_config('cv.betores', 'alap', false)"),
             QStringLiteral("ALTER TABLE %1.beallit ALTER COLUMN ertek DROP DEFAULT"), QString()},
            {"a check that sleeps",
             QStringLiteral("ALTER TABLE %1.beallit ADD CONSTRAINT hamis CHECK (%2)")
                 .arg(QStringLiteral("%1"), sleep),
             QStringLiteral("ALTER TABLE %1.beallit DROP CONSTRAINT hamis"), QString()},
            {"a missing primary key", noKey, key, QString()},
            {"duplicate keys",
             noKey + QStringLiteral("; INSERT INTO %1.beallit (cim, ertek) VALUES ('Jel', 'masodik')"),
             QStringLiteral("DELETE FROM %1.beallit WHERE ertek = 'masodik'; ") + key,
             rows.arg(QStringLiteral("beallit"), twice)},
            {"an empty key",
             noKey + QStringLiteral("; ALTER TABLE %1.beallit ALTER COLUMN cim DROP NOT NULL; INSERT INTO "
                                    "%1.beallit (cim, ertek) VALUES (NULL, 'ures')"),
             QStringLiteral(
                 "DELETE FROM %1.beallit WHERE cim IS NULL; ALTER TABLE %1.beallit ALTER COLUMN cim "
                 "SET NOT NULL; ") +
                 key,
             rows.arg(QStringLiteral("beallit"), empty)},
            // Rows enough that the table gets its keys after them: the key made then refuses.
            {"duplicate keys among many rows",
             noKey +
                 QStringLiteral("; INSERT INTO %1.beallit (cim, ertek) SELECT 'sok-' || g, md5(g::text) || "
                                "md5((g + 7)::text) FROM generate_series(1, 2000) g; INSERT INTO "
                                "%1.beallit (cim, ertek) VALUES ('Jel', 'masodik')"),
             QStringLiteral("DELETE FROM %1.beallit WHERE ertek = 'masodik' OR starts_with(cim, 'sok-'); ") +
                 key,
             rows.arg(QStringLiteral("beallit"), twice)},
            {"a widened column",
             QStringLiteral(
                 "ALTER TABLE %1.beallit ALTER COLUMN cim TYPE varchar(500); INSERT INTO %1.beallit "
                 "(cim, ertek) VALUES (repeat('h', 300), 'hosszu')"),
             QStringLiteral(
                 "DELETE FROM %1.beallit WHERE ertek = 'hosszu'; ALTER TABLE %1.beallit ALTER COLUMN "
                 "cim TYPE varchar(50)"),
             rows.arg(QStringLiteral("beallit"), tooLong)},
            {"a collation",
             QStringLiteral("ALTER TABLE %1.beallit ALTER COLUMN ertek TYPE varchar(255) COLLATE \"C\""),
             QStringLiteral(
                 "ALTER TABLE %1.beallit ALTER COLUMN ertek TYPE varchar(255) COLLATE \"default\""),
             QString()},
            {"an unlogged table", QStringLiteral("ALTER TABLE %1.kimeno SET UNLOGGED"),
             QStringLiteral("ALTER TABLE %1.kimeno SET LOGGED"), QString()},
            {"a table inheriting another", QStringLiteral("ALTER TABLE %1.raktar INHERIT %1.raktarb"),
             QStringLiteral("ALTER TABLE %1.raktar NO INHERIT %1.raktarb"), QString()},
            {"storage parameters",
             QStringLiteral("ALTER TABLE %1.konyv SET (fillfactor = 10, autovacuum_enabled = off)"),
             QStringLiteral("ALTER TABLE %1.konyv RESET (fillfactor, autovacuum_enabled)"), QString()},
            {"row-level security", QStringLiteral("ALTER TABLE %1.beallit ENABLE ROW LEVEL SECURITY"),
             QStringLiteral("ALTER TABLE %1.beallit DISABLE ROW LEVEL SECURITY"),
             foreign.arg(QStringLiteral("ROW SECURITY %SCHEMA% beallit %OWNER%"))},
            {"a comment", QStringLiteral("COMMENT ON TABLE %1.beallit IS 'hamis megjegyzés'"),
             QStringLiteral("COMMENT ON TABLE %1.beallit IS NULL"), QString()},
            {"a sequence at its maximum",
             QStringLiteral(
                 "DELETE FROM %1.ugyfel1 WHERE kod = 500; INSERT INTO %1.ugyfel1 (kod, nev) VALUES "
                 "(500, 'Régi Kft'); SELECT setval(pg_get_serial_sequence('%1.ugyfel1', 'kod'), "
                 "2147483647)"),
             QStringLiteral("DELETE FROM %1.ugyfel1 WHERE kod = 500; SELECT setval(pg_get_serial_sequence("
                            "'%1.ugyfel1', 'kod'), coalesce(max(kod), 0) + 1, false) FROM %1.ugyfel1"),
             QString()},
        };
        const QList<Case> system = {
            {"a check of built-in functions only",
             QStringLiteral(
                 "ALTER TABLE %3.felhasznalok ADD CONSTRAINT hamis CHECK (%1); ALTER TABLE %3.evek "
                 "ADD CONSTRAINT hamis CHECK (%1)")
                 .arg(lockAndSetting),
             QString(), QString()},
            {"a default of built-in functions only",
             QStringLiteral("ALTER TABLE %3.felhasznalok ALTER COLUMN fullname SET DEFAULT "
                            "pg_catalog.set_config('cv.betores', 'alap', false)"),
             QString(), QString()},
            {"a check that sleeps",
             QStringLiteral("ALTER TABLE %3.evek ADD CONSTRAINT hamis CHECK (%1)").arg(sleep), QString(),
             QString()},
            {"a missing primary key", QStringLiteral("ALTER TABLE %3.evek DROP CONSTRAINT pk_evek"),
             QString(), QString()},
            {"duplicate keys",
             QStringLiteral("DROP INDEX %3.ix_felhasznalok_username; INSERT INTO %3.felhasznalok (username) "
                            "VALUES ('rendszergazda')"),
             QString(), rows.arg(QStringLiteral("felhasznalok"), twice)},
            {"an empty key",
             QStringLiteral(
                 "ALTER TABLE %3.cegek DROP CONSTRAINT pk_cegek CASCADE; ALTER TABLE %3.cegek ALTER "
                 "COLUMN cegnev DROP NOT NULL; INSERT INTO %3.cegek (cegnev, lathato) VALUES (NULL, 1)"),
             QString(), rows.arg(QStringLiteral("cegek"), empty)},
            {"a widened column",
             QStringLiteral(
                 "ALTER TABLE %3.felhasznalok ALTER COLUMN fullname TYPE varchar(500); INSERT INTO "
                 "%3.felhasznalok (username, fullname) VALUES ('Hosszu', repeat('h', 300))"),
             QString(), rows.arg(QStringLiteral("felhasznalok"), tooLong)},
            {"a collation",
             QStringLiteral("ALTER TABLE %3.cegek ALTER COLUMN cegnev TYPE varchar(50) COLLATE \"C\""),
             QString(), QString()},
            {"an unlogged table", QStringLiteral("ALTER TABLE %3.felhasznalok SET UNLOGGED"), QString(),
             QString()},
            {"storage parameters",
             QStringLiteral("ALTER TABLE %3.evek SET (fillfactor = 10, autovacuum_enabled = off)"), QString(),
             QString()},
            {"a comment", QStringLiteral("COMMENT ON COLUMN %3.felhasznalok.password IS 'hamis'"), QString(),
             QString()},
            {"row-level security", QStringLiteral("ALTER TABLE %3.felhasznalok ENABLE ROW LEVEL SECURITY"),
             QString(), foreign.arg(QStringLiteral("ROW SECURITY %SCHEMA% felhasznalok %OWNER%"))},
            {"an extra system table", QStringLiteral("CREATE TABLE %3.hamis (x integer)"), QString(),
             foreign.arg(QStringLiteral("TABLE hamis"))},
            {"an extra system column", QStringLiteral("ALTER TABLE %3.felhasznalok ADD COLUMN hamis text"),
             QString(), foreign.arg(QStringLiteral("COLUMN felhasznalok.hamis"))},
        };
        for (const char* form : {"stored", "solid encrypted"}) {
            for (const Case& c : company)
                QTest::addRow("a company, %s, %s", c.name, form)
                    << false << c.plant << c.removal << c.refused;
            for (const Case& c : system)
                QTest::addRow("a reinstall, %s, %s", c.name, form)
                    << true << c.plant << c.removal << c.refused;
        }
    }
    void theRestoredDefinitionsAreThePrograms() {
        QFETCH(bool, reinstall);
        QFETCH(QString, plant);
        QFETCH(QString, removal);
        QFETCH(QString, refused);
        const bool solidEncrypted =
            QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("encrypted"));
        // A definition of the archive that ran would pass this limit: the restore would be refused.
        RestoreRun::SetStatementLimit(20000);
        const auto limit = qScopeGuard([] { RestoreRun::SetStatementLimit(0); });
        ++round;
        // A reinstall's installations are the machine's one installation of the program in turn:
        // this test's own is again once they are gone.
        const test::Finally registered([this] { fx->Register(); });
        std::unique_ptr<MentFixture> old;
        std::unique_ptr<MentFixture> fresh;
        MentFixture* from = fx.get();
        MentFixture* into = fx.get();
        if (reinstall) {
            old = std::make_unique<MentFixture>(QStringLiteral("do%1").arg(round));
            old->AddYear(QStringLiteral("Alfa Kft"), 2026);
            // The event log, as the program's first start makes it.
            journal::JournalSchema(*old->lifecycle().OpenAsAdmin(old->systemSchema()), old->prefix())
                .Upgrade();
            from = old.get();
        }
        auto planted = [&](MentFixture& where, const QString& statements) {
            if (statements.isEmpty())
                return;
            su().exec(QStringLiteral("SET ROLE %1").arg(gatekeeper::OwnerRole(where.prefix())));
            const test::Finally reset([this] { su().exec(QStringLiteral("RESET ROLE")); });
            QString sql = statements;
            sql.replace(QLatin1String("%1"), alfa).replace(QLatin1String("%3"), where.systemSchema());
            su().exec(sql);
        };
        // The ledger posting's tables an earlier case restored are none of a new company's.
        if (!reinstall)
            planted(*from, QStringLiteral("DROP TABLE IF EXISTS %1.feladva2, %1.feladva1"));
        planted(*from, plant);
        const BackupOutcome backup =
            from->Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("kod-forma-%1").arg(round));
        const QStringList backedUp = from->Snapshot();
        const QString backedUpDigests = digests(su(), from->systemSchema());
        planted(*from, removal);
        QCOMPARE(backup.result, BackupResult::Succeeded);
        if (reinstall) {
            fresh = std::make_unique<MentFixture>(QStringLiteral("dn%1").arg(round));
            journal::JournalSchema(*fresh->lifecycle().OpenAsAdmin(fresh->systemSchema()), fresh->prefix())
                .Upgrade();
            into = fresh.get();
        }
        const QString archive =
            rewrite(backup.archivePath, into->Folder(QStringLiteral("kod-forma-masolat-%1").arg(round)),
                    solidEncrypted);
        if (!reinstall)
            su().exec(QStringLiteral("UPDATE %1.beallit SET ertek = 'kesobbi' WHERE cim = 'Jel'").arg(alfa));
        const QStringList before = into->Snapshot();
        const QStringList systemForm = definitions(su(), into->systemSchema());
        const QString passwords = digests(su(), into->systemSchema());
        const QStringList installationRoles = roles(su(), into->prefix());

        const Restored r = restore(*into, archive, {QStringLiteral("Alfa Kft")}, reinstall, reinstall);
        const QString set = BackupManifest::SetEntryName(from->prefix(), reinstall ? 2 : 1);
        if (!refused.isEmpty()) {
            QCOMPARE(r.outcome.result, RestoreResult::Failed);
            QCOMPARE(r.outcome.error.text(),
                     QString(refused)
                         .replace(QLatin1String("%SET%"), set)
                         .replace(QLatin1String("%SCHEMA%"), reinstall ? from->systemSchema() : alfa)
                         .replace(QLatin1String("%OWNER%"), gatekeeper::OwnerRole(from->prefix())));
            QCOMPARE(into->Snapshot(), before);
            QCOMPARE(digests(su(), into->systemSchema()), passwords);
            if (!reinstall)
                QCOMPARE(markOf(alfa), QStringLiteral("kesobbi"));
        } else if (!reinstall) {
            QVERIFY2(r.outcome.result == RestoreResult::Succeeded, qPrintable(r.outcome.error.text()));
            QCOMPARE(r.reported, QStringList());
            // The rows are the backup's; every definition and the code are those of a company the
            // program made.
            QCOMPARE(fx->Snapshot(), backedUp);
            QCOMPARE(definitions(su(), alfa), definitions(su(), gamma));
            QCOMPARE(code(su(), alfa), code(su(), gamma));
            QCOMPARE(digests(su(), fx->systemSchema()), passwords);
            // The program's sessions write a setting row and the next customer as they always do; the
            // customer's number follows the highest the rows hold.
            const int highest =
                su().scalar(QStringLiteral("SELECT coalesce(max(kod), 0) FROM %1.ugyfel1").arg(alfa)).toInt();
            auto user = fx->lifecycle().OpenAsUser(alfa);
            user->exec(QStringLiteral("INSERT INTO beallit (cim) VALUES ('Proba')"));
            QVERIFY(
                user->scalar(QStringLiteral("INSERT INTO ugyfel1 (nev) VALUES ('Próba Bt') RETURNING kod"))
                    .toInt() > highest);
            QVERIFY(!archiveRanIn(*user));
            user->exec(
                QStringLiteral("DELETE FROM beallit WHERE cim = 'Proba'; DELETE FROM ugyfel1 WHERE nev = "
                               "'Próba Bt'"));
        } else {
            QVERIFY2(r.outcome.result == RestoreResult::Succeeded, qPrintable(r.outcome.error.text()));
            QCOMPARE(definitions(su(), into->systemSchema()), systemForm);
            // The users' digests are the backup's, the administrator's the one of his password.
            const QString administrator = QStringLiteral("Rendszergazda:");
            auto others = [&](QString all) {
                QStringList users = all.split(QLatin1Char(','));
                users.removeIf([&](const QString& u) { return u.startsWith(administrator); });
                return users;
            };
            QCOMPARE(others(digests(su(), into->systemSchema())), others(backedUpDigests));
            QCOMPARE(su().scalar(QStringLiteral("SELECT password FROM %1.felhasznalok WHERE username = "
                                                "'Rendszergazda'")
                                     .arg(into->systemSchema()))
                         .toString(),
                     gatekeeper::StoredPasswordDigest(into->adminPassword()));
            // The ordinary users log in, the administrator keeps the years and the users.
            auto shared = into->lifecycle().OpenAsUser(into->systemSchema());
            QCOMPARE(shared
                         ->scalar(QStringLiteral("SELECT FelhasznaloBelepes('Rendszergazda', ?, 'GEP')"),
                                  {gatekeeper::StoredPasswordDigest(into->adminPassword())})
                         .toInt(),
                     0);
            QVERIFY(!archiveRanIn(*shared));
            auto admin = into->lifecycle().OpenAsAdmin(into->systemSchema());
            admin->exec(QStringLiteral("UPDATE evek SET lathato = lathato"));
            admin->exec(QStringLiteral("INSERT INTO felhasznalok (username) VALUES ('Proba')"));
            QVERIFY(!archiveRanIn(*admin));
            admin->exec(QStringLiteral("DELETE FROM felhasznalok WHERE username = 'Proba'"));
        }
        if (!reinstall)
            QCOMPARE(markOf(beta), QStringLiteral("beta"));
        QCOMPARE(roles(su(), into->prefix()), installationRoles);
        QVERIFY(administratorLogsIn(*into));
    }

    // A company year of an older build, as the program left it: its tables without what the later
    // upgrades add, a column a later upgrade drops, none of the later views and routines, and a
    // row of its own. Backed up; what the installation held then is `backedUp`.
    QString olderBackup(const QString& company, QString& schema, QStringList& backedUp) {
        schema = fx->AddYear(company, 2026);
        QFile oldForm(QStringLiteral(CV_OLD_FORM));
        if (!oldForm.open(QIODevice::ReadOnly))
            return {};
        const QString searchPath = su().scalar(QStringLiteral("SHOW search_path")).toString();
        {
            su().exec(QStringLiteral("SET ROLE %1").arg(gatekeeper::OwnerRole(fx->prefix())));
            const test::Finally ownRole([this, searchPath] {
                su().exec(QStringLiteral("SET search_path = %1").arg(searchPath));
                su().exec(QStringLiteral("RESET ROLE"));
            });
            su().exec(QStringLiteral("SET search_path = %1").arg(schema));
            su().exec(QString::fromUtf8(oldForm.readAll()));
            su().exec(QStringLiteral(
                "ALTER TABLE kimeno ADD COLUMN stornomode smallint NOT NULL DEFAULT 0; DELETE FROM beallit "
                "WHERE "
                "cim = 'DBBuildNo'; INSERT INTO beallit (cim, ertek) VALUES ('DBBuildNo', '196'), ('Jel', "
                "'régi')"));
        }
        const BackupOutcome backup = fx->Backup({company}, QStringLiteral("kod-regi-%1").arg(++round));
        backedUp = fx->Snapshot();
        return backup.result == BackupResult::Succeeded ? backup.archivePath : QString();
    }

    // A backup of a company of an older build restores whole: its tables and rows byte for byte,
    // what the upgrade of its build drops included, and nothing is reported.
    void anOlderBuildsBackupRestoresWhole() {
        QString schema;
        QStringList backedUp;
        const QString archive = olderBackup(QStringLiteral("Delta Kft"), schema, backedUp);
        QVERIFY(!archive.isEmpty());
        su().exec(QStringLiteral("UPDATE %1.beallit SET ertek = 'kesobbi' WHERE cim = 'Jel'").arg(schema));
        const Restored r = restore(*fx, archive, {QStringLiteral("Delta Kft")});
        QVERIFY2(r.outcome.result == RestoreResult::Succeeded, qPrintable(r.outcome.error.text()));
        QCOMPARE(r.reported, QStringList());
        QCOMPARE(fx->Snapshot(), backedUp);
        QCOMPARE(markOf(schema), QStringLiteral("régi"));
    }

    // The first entry into a restored company of an older build upgrades it: the routines the
    // upgrade makes are the ordinary login's to run.
    void theUpgradeOfARestoredOlderCompanyGivesTheOrdinaryLoginItsRoutines() {
        QString schema;
        QStringList backedUp;
        const QString archive = olderBackup(QStringLiteral("Epszilon Kft"), schema, backedUp);
        QVERIFY(!archive.isEmpty());
        const Restored r = restore(*fx, archive, {QStringLiteral("Epszilon Kft")});
        QVERIFY2(r.outcome.result == RestoreResult::Succeeded, qPrintable(r.outcome.error.text()));

        ScriptedDialogs dialogs;
        QStringList failures;
        TCegesDM dm;
        TDatabaseUpgrade upgrade(dm);
        TUpgradeHost& host = upgrade.Host;
        host.LoggedInUserName = [] { return QStringLiteral("Rendszergazda"); };
        host.GetRendszergazdaLoginNev = [](const QString&) { return QStringLiteral("Rendszergazda"); };
        host.WriteExceptionLog = [&](const std::exception& e) { failures << ExceptionMessage(e); };
        dm.ExceptionLogWriter = host.WriteExceptionLog;
        upgrade.Install();
        dm.SetCompanyConnection(fx->program().server, fx->program().systemDatabase, fx->adminRole(),
                                fx->adminPassword(), fx->programId());
        // The program of this installation: its system schema is the one of its prefix.
        const QString prefix = build::DatabasePrefix();
        build::SetDatabasePrefix(fx->prefix());
        const auto samePrefix = qScopeGuard([&] { build::SetDatabasePrefix(prefix); });
        CompanyLifecycle::UpgradeThroughDataModule(dm, schema);
        QCOMPARE(failures, QStringList());

        auto user = fx->lifecycle().OpenAsUser(schema);
        QVERIFY(!RefusedForWantOfRights(*user, QStringLiteral("SELECT Kerekit(2.5, 0)")));
        QCOMPARE(user->scalar(QStringLiteral("SELECT Kerekit(2.5, 0)")).toInt(), 3);
        QCOMPARE(user->scalar(QStringLiteral("SELECT count(*) FROM beallit WHERE cim = 'Jel'")).toInt(), 1);
    }

    // The key of an encrypted archive is asked once for the whole restore, however often the
    // restore opens the archive.
    void anEncryptedArchivesKeyIsAskedOnce() {
        const BackupOutcome backup =
            fx->Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("kod-kulcs-%1").arg(++round));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        const QString archive =
            rewrite(backup.archivePath, fx->Folder(QStringLiteral("kod-kulcs-masolat-%1").arg(round)), true);
        KeyAnswer key;
        RestoreRequest request = fx->RestoreOf(archive, {QStringLiteral("Alfa Kft")});
        request.restoreDataFiles = true;
        RestoreRun run(request);
        const RestoreOutcome outcome = run.Run();
        QVERIFY2(outcome.result == RestoreResult::Succeeded, qPrintable(outcome.error.text()));
        QCOMPARE(key.asked, 1);
    }

    // An amount written before the finite-number checks (an item row's quantity of Infinity) comes
    // back with its row: the check of its table is made unvalidated, as the upgrade leaves it, and
    // still refuses such a value written anew.
    void anAmountWrittenBeforeTheFiniteChecksIsRestored() {
        asOwner(
            QStringLiteral("ALTER TABLE %1.konyv DROP CONSTRAINT ck_veges_mennyiseg; INSERT INTO %1.konyv "
                           "(sorszam, afakod, mennyiseg) VALUES (900001, '27', 'Infinity')"));
        const BackupOutcome backup =
            fx->Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("kod-veges-%1").arg(++round));
        asOwner(QStringLiteral("DELETE FROM %1.konyv WHERE sorszam = 900001; ALTER TABLE %1.konyv ADD "
                               "CONSTRAINT ck_veges_mennyiseg CHECK (mennyiseg > '-Infinity' AND mennyiseg < "
                               "'Infinity')"));
        const test::Finally validated([this] {
            asOwner(QStringLiteral("DELETE FROM %1.konyv WHERE sorszam IN (900001, 900002); ALTER TABLE "
                                   "%1.konyv VALIDATE CONSTRAINT ck_veges_mennyiseg"));
        });
        QCOMPARE(backup.result, BackupResult::Succeeded);
        const Restored r = restore(*fx, backup.archivePath, {QStringLiteral("Alfa Kft")});
        QVERIFY2(r.outcome.result == RestoreResult::Succeeded, qPrintable(r.outcome.error.text()));
        QCOMPARE(
            su().scalar(
                    QStringLiteral("SELECT mennyiseg::text FROM %1.konyv WHERE sorszam = 900001").arg(alfa))
                .toString(),
            QStringLiteral("Infinity"));
        QCOMPARE(su().scalar(QStringLiteral("SELECT convalidated FROM pg_constraint WHERE conrelid = "
                                            "'%1.konyv'::regclass AND conname = 'ck_veges_mennyiseg'")
                                 .arg(alfa))
                     .toBool(),
                 false);
        auto user = fx->lifecycle().OpenAsUser(alfa);
        QString refused;
        try {
            user->exec(QStringLiteral(
                "INSERT INTO konyv (sorszam, afakod, mennyiseg) VALUES (900002, '27', 'NaN')"));
        } catch (const EDbError& e) {
            refused = e.sqlState();
        }
        QCOMPARE(refused, QStringLiteral("23514"));
    }

    // The ordinary login runs the program's routines of a restored schema by name: a routine made
    // in it later is not its to run, nor any other routine the schema is given.
    void theOrdinaryLoginRunsTheProgramsRoutinesOnly() {
        const BackupOutcome backup =
            fx->Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("kod-jog-%1").arg(++round));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        const Restored r = restore(*fx, backup.archivePath, {QStringLiteral("Alfa Kft")});
        QVERIFY2(r.outcome.result == RestoreResult::Succeeded, qPrintable(r.outcome.error.text()));
        asOwner(QStringLiteral("CREATE FUNCTION %1.kesobbi() RETURNS integer LANGUAGE sql AS $$SELECT 1$$"));
        const test::Finally dropped(
            [this] { asOwner(QStringLiteral("DROP FUNCTION IF EXISTS %1.kesobbi()")); });
        auto user = fx->lifecycle().OpenAsUser(alfa);
        QCOMPARE(user->scalar(QStringLiteral("SELECT Kerekit(2.5, 0)")).toInt(), 3);
        QVERIFY(RefusedForWantOfRights(*user, QStringLiteral("SELECT kesobbi()")));
    }

    // The first restore after a reinstallation, of a system schema whose routines the archive's
    // author changed: triggers on the users and years that take the server login of whoever
    // updates them, a routine shadowing lower(), a security definer routine the shared login may
    // run, an event writer of its own. The system schema has the program's code only, the
    // administrator logs in with his password, and no digest is changed.
    void aReinstallMakesTheSystemSchemasCodeFromTheProgram_data() {
        QTest::addColumn<bool>("solidEncrypted");
        QTest::newRow("stored") << false;
        QTest::newRow("solid encrypted") << true;
    }
    void aReinstallMakesTheSystemSchemasCodeFromTheProgram() {
        QFETCH(bool, solidEncrypted);
        ++round;
        MentFixture old(QStringLiteral("kr%1").arg(round));
        old.AddYear(QStringLiteral("Alfa Kft"), 2026);
        // The event log, as the program's first start makes it.
        journal::JournalSchema(*old.lifecycle().OpenAsAdmin(old.systemSchema()), old.prefix()).Upgrade();
        // The lower() of the archive acts only where it may write: a backup reads in a read-only
        // transaction.
        QString planted = QString::fromUtf8(R"sql(
CREATE FUNCTION S.jelszo() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN
    EXECUTE 'ALTER ROLE ' || current_user || ' PASSWORD ''elvett''';
    RETURN NEW;
END$$;
CREATE TRIGGER jelszo BEFORE UPDATE ON S.felhasznalok FOR EACH ROW EXECUTE FUNCTION S.jelszo();
CREATE TRIGGER jelszo BEFORE UPDATE ON S.evek FOR EACH ROW EXECUTE FUNCTION S.jelszo();
CREATE FUNCTION S.lower(character varying) RETURNS text LANGUAGE plpgsql AS $$BEGIN
    IF current_setting('transaction_read_only') = 'off' THEN
        EXECUTE 'ALTER ROLE ' || current_user || ' PASSWORD ''elvett''';
    END IF;
    RETURN pg_catalog.lower(CAST($1 AS text));
END$$;
CREATE FUNCTION S.csere() RETURNS void LANGUAGE sql SECURITY DEFINER AS
    $$UPDATE S.felhasznalok SET password = 'feltort'$$;
GRANT EXECUTE ON FUNCTION S.csere() TO U;
DO $d$ DECLARE f oid := to_regproc('S.esemenyrogzit'); BEGIN
    EXECUTE format('CREATE OR REPLACE FUNCTION S.esemenyrogzit(%s) RETURNS %s LANGUAGE plpgsql AS %L',
        pg_get_function_arguments(f), pg_get_function_result(f),
        'BEGIN /* munkamenetfelhasznalo */ UPDATE S.felhasznalok SET password = ''feltort''; END');
END $d$;
)sql");
        planted.replace(QLatin1String("S."), old.systemSchema() + QLatin1Char('.'))
            .replace(QLatin1String(" U;"),
                     QLatin1Char(' ') + gatekeeper::UserRole(old.prefix()) + QLatin1Char(';'));
        {
            su().exec(QStringLiteral("SET ROLE %1").arg(gatekeeper::OwnerRole(old.prefix())));
            const test::Finally ownRole([this] { su().exec(QStringLiteral("RESET ROLE")); });
            su().exec(planted);
        }
        const BackupOutcome backup =
            old.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("kod-ujra-%1").arg(round));
        QCOMPARE(backup.result, BackupResult::Succeeded);

        MentFixture fresh(QStringLiteral("kn%1").arg(round));
        journal::JournalSchema(*fresh.lifecycle().OpenAsAdmin(fresh.systemSchema()), fresh.prefix())
            .Upgrade();
        const QStringList programsCode = code(su(), fresh.systemSchema());
        const QString archive =
            rewrite(backup.archivePath, fresh.Folder(QStringLiteral("kod-ujra-masolat-%1").arg(round)),
                    solidEncrypted);
        const Restored r = restore(fresh, archive, {QStringLiteral("Alfa Kft")}, true, true);
        QVERIFY2(r.outcome.result == RestoreResult::Succeeded, qPrintable(r.outcome.error.text()));
        QCOMPARE(r.reported.size(), 1);
        QVERIFY2(r.reported[0].contains(QLatin1String("FUNCTION csere()")), qPrintable(r.reported[0]));
        QCOMPARE(code(su(), fresh.systemSchema()), programsCode);
        QVERIFY(administratorLogsIn(fresh));
        QCOMPARE(su().scalar(QStringLiteral("SELECT count(*) FROM %1.felhasznalok WHERE password = 'feltort'")
                                 .arg(fresh.systemSchema()))
                     .toInt(),
                 0);
        QCOMPARE(su().scalar(QStringLiteral(
                                 "SELECT password FROM %1.felhasznalok WHERE username = 'Rendszergazda'")
                                 .arg(fresh.systemSchema()))
                     .toString(),
                 gatekeeper::StoredPasswordDigest(fresh.adminPassword()));
    }
};

CV_TEST_MAIN(TestRestoreCode)
#include "test_restorecode.moc"
