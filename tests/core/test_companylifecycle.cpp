// SPDX-License-Identifier: LicenseRef-Corvantis
// The life of companies and years on a real installation: schema names, creation with the rights of
// the two logins, refused input that changes nothing, failures that leave no half-made schema, rename
// and hiding, the in-use test and the deletion of a company with all its years, and their events.
#include "LifecycleFixture.h"
#include "UpgradeFixture.h"
#include "common/Messages.h"
#include "common/SqlDataSet.h"
#include "core/schema/CompanySchema.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LoginCheck.h"
#include "modules/gatekeeper/Operations.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "platform/AppPaths.h"
#include "platform/MessageService.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace cv;
using cv::test::LifecycleFixture;
using cv::test::RefusedForWantOfRights;
using cv::test::TestEnv;

namespace {

// Fills in the name and the year and leaves the other fields at their defaults. Tests that copy
// master data or create silently set those fields on the result.
CompanyCreation creation(const QString& name, int year) {
    CompanyCreation c;
    c.companyName = name;
    c.year = year;
    return c;
}

} // namespace

// The tests form one sequence on one installation, and Qt Test runs them in the order they are
// declared. refusedInput needs the company made by createCompany. failureLeavesNothing,
// renameAndHide and deleteYearsAndCompanies need those made by counters. Moving one of these, or
// running it alone by name, takes away the data it looks up. The remaining tests make what they
// need themselves.
class TestLifecycle : public QObject {
    Q_OBJECT
    std::unique_ptr<LifecycleFixture> fx;
    // Holds the schema name, not the company name. It is empty until clerkCompany() first runs,
    // which also makes it the sign that the company already exists.
    QString m_clerks; // the company of the clerk-writing test

    // Valid between initTestCase and cleanupTestCase, while the fixture exists.
    CompanyLifecycle& lc() { return fx->lifecycle(); }
    // Puts the system schema before a table name. The result goes into the SQL text as it is,
    // because a table name cannot be a bound parameter.
    QString sys(const QString& table) const { return fx->systemSchema() + QLatin1Char('.') + table; }
    int companyRows() { return fx->Rows(sys(QStringLiteral("cegek"))); }
    int yearRows() { return fx->Rows(sys(QStringLiteral("evek"))); }
    // Counts the schemas on the server itself, so one left behind without a row in the system
    // tables shows up here although companyRows() and yearRows() miss it. The backslash makes the
    // underscore literal, since LIKE would otherwise take it for any one character. The system
    // schema fits the same pattern and is subtracted.
    int companySchemas() {
        return fx->Scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname LIKE ?"),
                          {fx->prefix + QStringLiteral("\\_%")})
                   .toInt() -
               1; // the system schema
    }
    // Turns a refusal into its message key, so that a test compares one string. An action that
    // goes through gives an empty key and fails the comparison with the expected one. Any other
    // exception type passes on and fails the test.
    QString refusalKey(const std::function<void()>& action) {
        try {
            action();
        } catch (const ECompanyRefused& e) {
            return e.messageText().key();
        }
        return {};
    }

    // A company with two positions and the clerk Kati, whose user is denied the company settings; the
    // user Béla holds them.
    const QString& clerkCompany() {
        // The company is built on the first call and shared by the later tests, so each test that
        // changes clerks or positions resets them first.
        if (m_clerks.isEmpty()) {
            m_clerks = lc().CreateCompany(creation(QStringLiteral("Ügyintézők Kft."), 2026)).schema;
            // Users belong to the system schema and so to the whole installation, not to this one
            // company. Their passwords are stored as digests, and the tests later log in with the
            // plain words k and b.
            TestEnv::Instance().Admin().exec(
                QStringLiteral("INSERT INTO %1 (username, password) VALUES ('Kati', ?), ('Béla', ?)")
                    .arg(sys(QStringLiteral("felhasznalok"))),
                {gatekeeper::StoredPasswordDigest(QStringLiteral("k")),
                 gatekeeper::StoredPasswordDigest(QStringLiteral("b"))});
            auto admin = fx->OpenAsAdmin(m_clerks);
            // A row in engedelyek takes a right away. Kati gets one and is denied, while Béla has
            // none and therefore holds the right. The id is read from the user's row, so the users
            // must be inserted before this.
            admin->exec(
                QStringLiteral("INSERT INTO engedelyek (uid, engedely) SELECT id, 'BEALLITAS_CEGFUGGO' "
                               "FROM %1 WHERE username = 'Kati'")
                    .arg(sys(QStringLiteral("felhasznalok"))));
            // Two positions are needed so that a clerk can be moved from 1 to 2 and the change can
            // be read back.
            admin->exec(QStringLiteral(
                "INSERT INTO crm_beosztas (kod, megnevezes) VALUES (1, 'Értékesítő'), (2, 'Vezető')"));
            // The clerk starts in position 1 and carries the user name Kati in loginname_id, the
            // column by which the refused update later picks the row.
            admin->exec(
                QStringLiteral("INSERT INTO crm_ugyintezo (kod, nev, mobiltelefon, telefon, beosztas, email, "
                               "alap_megkertipus, "
                               "aktiv, loginname_id) VALUES (1, 'Kati', '', '', 1, '', 0, 1, 'Kati')"));
        }
        return m_clerks;
    }

private slots:
    void initTestCase() { fx = std::make_unique<LifecycleFixture>(QStringLiteral("l")); }
    // Ends the fixture at a fixed point of the run instead of leaving it to the destruction of the
    // test object.
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls this before each test function and again before each data row, so checks on
    // the number of events see that row's events alone. The status texts are not cleared, which is
    // why tests look for a text among them and do not count them.
    void init() {
        fx->events.clear();
        // The hooks set by tests capture local variables by reference. One left in place would be
        // called by the next creation after those variables are gone.
        lc().UpgradeDatabase = {};
    }

    void nameStem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stem");
        // Accented letters are dropped, not turned into their plain forms. What remains of this
        // name in lower case is kovcs, s, trsa and kft, and the cut after eleven letters gives
        // kovcsstrsak.
        QTest::newRow("accents, blanks and signs") << QStringLiteral("Kovács és Társa Kft.") << "kovcsstrsak";
        // With no usable letter left, the stem falls back to ceg, so a schema name never lacks its
        // middle part.
        QTest::newRow("no letter a to z") << QStringLiteral("123 - Ő&Ű") << "ceg";
        QTest::newRow("empty") << QString() << "ceg";
        QTest::newRow("short") << QStringLiteral("ACME") << "acme";
        // The letters give alphabetagamma, fourteen in all. Eleven are kept: alpha, beta and ga.
        QTest::newRow("eleven letters kept") << QStringLiteral("Alpha Beta Gamma") << "alphabetaga";
    }
    void nameStem() {
        QFETCH(QString, name);
        QFETCH(QString, stem);
        QCOMPARE(CompanyLifecycle::NameStem(name), stem);
        // The full name adds the prefix, a counter and the year to the stem, so it is checked
        // apart from the stem, also for the names that fall back to ceg.
        QVERIFY(DbConnection::IsValidSchemaName(lc().MakeDatabaseName(name, 2026)));
    }

    // A company with its first year: the rows, the schema in its current form owned by the owner
    // role, the ordinary users' rights, the default footer texts, the upgrade and the event.
    void createCompany() {
        QStringList upgraded;
        // Records each call instead of upgrading, so the test can prove that the hook ran exactly
        // once and with the new schema's name.
        lc().UpgradeDatabase = [&](const QString& schema) { upgraded << schema; };
        const CompanyYear made =
            lc().CreateCompany(creation(QStringLiteral("  Kovács és Társa Kft. "), 2026));
        // The name is built from the prefix, the stem, the counter and the year. This is the first
        // company with this stem in 2026, so the counter is 1.
        const QString schema = fx->prefix + QStringLiteral("_kovcsstrsak1_2026");
        QCOMPARE(made.schema, schema);
        // The name was given with blanks around it and is stored trimmed. The queries below find
        // the rows by this trimmed form.
        QCOMPARE(made.companyName, QStringLiteral("Kovács és Társa Kft."));
        QCOMPARE(upgraded, QStringList{schema});

        // Joins three columns into one text so that a single comparison covers them. The expected
        // 1/1/true means visible, one year, and no value yet in utolsomentes.
        QCOMPARE(fx->Scalar(QStringLiteral(
                                "SELECT lathato || '/' || evekszama || '/' || (utolsomentes IS NULL) FROM ") +
                                sys(QStringLiteral("cegek")) + QStringLiteral(" WHERE cegnev = ?"),
                            {made.companyName})
                     .toString(),
                 QStringLiteral("1/1/true"));
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT adatbazis || '/' || lathato FROM ") +
                                sys(QStringLiteral("evek")) +
                                QStringLiteral(" WHERE cegnev = ? AND ev = 2026"),
                            {made.companyName})
                     .toString(),
                 schema + QStringLiteral("/1"));
        // The cast to regrole turns the owner's number into the role name. The owner must be the
        // role without regard to which login created the schema, because the rights to alter its
        // tables follow the owner.
        QCOMPARE(
            fx->Scalar(QStringLiteral("SELECT nspowner::regrole::text FROM pg_namespace WHERE nspname = ?"),
                       {schema})
                .toString(),
            gatekeeper::OwnerRole(fx->prefix));
        // Views are left out by the table type. A table missing from the schema and a surplus one
        // both change the count, so a new table has to be added to TableNames() as well.
        QCOMPARE(fx->Scalar(QStringLiteral(
                                "SELECT count(*) FROM information_schema.tables WHERE table_schema = ? AND "
                                "table_type = 'BASE TABLE'"),
                            {schema})
                     .toInt(),
                 int(CompanySchema::TableNames().size()));
        // A normal creation writes the default footer texts in the row with code 0. silentCreation
        // checks the opposite, that the table stays empty.
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT count(*) FROM %1.szoalap WHERE kod = 0 AND felso LIKE ?")
                                .arg(schema),
                            {QStringLiteral("Köszönjük%")})
                     .toInt(),
                 1);

        // The ordinary users read and write the data and run the routines, but define nothing; the
        // rights catalogue is theirs to read; other roles of the server reach nothing.
        {
            // The block closes this connection at its end, so the ordinary user's session does not
            // stay open in the schema during the later checks.
            auto user = fx->OpenAsUser(schema);
            user->exec(QStringLiteral("INSERT INTO ugyfel1 (nev) VALUES ('Vevő')"));
            QCOMPARE(user->scalar(QStringLiteral("SELECT count(*) FROM ugyfel1")).toInt(), 1);
            // Shows that the ordinary login may run the company's routines. The value also tells
            // the rounding apart: 2.5 must give 3, where rounding half to even would give 2.
            QCOMPARE(user->scalar(QStringLiteral("SELECT kerekit(2.5, 0)")).toDouble(), 3.0);
            // The query succeeding proves the right to read, and the zero shows that a new company
            // starts with no denials.
            QCOMPARE(user->scalar(QStringLiteral("SELECT count(*) FROM engedelyek")).toInt(), 0);
            QVERIFY_THROWS_EXCEPTION(EDbError, user->exec(QStringLiteral("CREATE TABLE sajat (a int)")));
        }
        // Here the name public stands for PostgreSQL's pseudo-role that covers all roles, not for
        // the schema of that name.
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT has_schema_privilege('public', ?, 'USAGE')"), {schema})
                     .toBool(),
                 false);
        // The company's routines run for the installation's logins, not for PUBLIC.
        QCOMPARE(
            fx->Scalar(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = "
                                      "p.pronamespace WHERE n.nspname = ? AND (p.proacl IS NULL OR EXISTS "
                                      "(SELECT 1 FROM aclexplode(p.proacl) a WHERE a.grantee = 0))"),
                       {schema})
                .toInt(),
            0);

        // Exactly one event, so neither the rows nor the upgrade step may record one of their own
        // through this fixture.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].first, 4001);
        // The two lines about copied master data show a dash because this creation names no source
        // company.
        QCOMPARE(fx->events[0].second,
                 QStringLiteral("Cégnév: Kovács és Társa Kft.\r\nÉvszám: 2026\r\nAdatbázisnév: %1\r\n"
                                "Törzsadatok átvétele: -\r\nÁtvételre kijelölt törzsadatok: -")
                     .arg(schema));
        QVERIFY(fx->statuses.contains(QStringLiteral("Új cég rögzítése a nyilvántartásba...")));
        QVERIFY(fx->statuses.contains(QStringLiteral("Üres cégadatok létrehozása...")));
    }

    // The denials of a new company are the administrator's to write: the ordinary login, whose
    // password is on every workstation, cannot remove or add one, and the right check still answers
    // on it.
    void theOrdinaryLoginCannotChangeTheDenials() {
        const CompanyYear made = lc().CreateCompany(creation(QStringLiteral("Tiltások Kft."), 2026));
        // A random id is enough, with no matching row among the users, because the right check
        // looks at the denials stored for the id.
        const QUuid anna = QUuid::createUuid();
        // The denial is written by the administrator's login, and it must exist before the
        // refusals are tried, so that the last two checks can show it survived.
        fx->OpenAsAdmin(made.schema)
            ->exec(QStringLiteral("INSERT INTO engedelyek (uid, engedely) VALUES (?, 'SZAMLA_KIALLITAS')"),
                   {gatekeeper::UserIdText(anna)});
        auto user = fx->OpenAsUser(made.schema);
        // PostgreSQL grants deleting, updating, inserting and truncating separately, so each one
        // is tried. Holding back three of them would still leave a way to change the denials.
        const QStringList refused = {
            QStringLiteral("DELETE FROM engedelyek"),
            QStringLiteral("UPDATE engedelyek SET engedely = 'SEMMI'"),
            QStringLiteral(
                "INSERT INTO engedelyek (uid, engedely) VALUES ('{00000000-0000-0000-0000-000000000001}', "
                "'CEG_BELEPES')"),
            QStringLiteral("TRUNCATE engedelyek"),
        };
        for (const QString& sql : refused)
            QVERIFY2(RefusedForWantOfRights(*user, sql), qPrintable(sql));
        // The stored denial still counts after the four attempts. The next line asks for a right
        // without a row, which is held, so the check is not simply answering no to everything.
        QVERIFY(!gatekeeper::HasRight(*user, anna, "SZAMLA_KIALLITAS"));
        QVERIFY(gatekeeper::HasRight(*user, anna, "SZAMLA_RONTAS"));
    }

    // A clerk's position decides his CRM rights: the ordinary login changes no clerk or position by
    // itself, and the server's routine writes them only for a session that the login function logged
    // in as a user holding the company settings' right (a record of the login that the session made
    // itself counts for nothing).
    void theOrdinaryLoginWritesClerksOnlyWithTheRight_data() {
        // The session kind decides how the connection is prepared before the same statements run.
        // The second column says whether the routine is expected to write.
        QTest::addColumn<QString>("session"); // "none", "forged", "denied" or "allowed"
        QTest::addColumn<bool>("written");
        QTest::newRow("no login") << "none" << false;
        QTest::newRow("record made by the session") << "forged" << false;
        QTest::newRow("user denied the right") << "denied" << false;
        QTest::newRow("user holding the right") << "allowed" << true;
    }
    void theOrdinaryLoginWritesClerksOnlyWithTheRight() {
        QFETCH(QString, session);
        QFETCH(bool, written);
        clerkCompany();
        auto admin = fx->OpenAsAdmin(m_clerks);
        // Brings the shared company back to one clerk in position 1 and two positions. The allowed
        // row leaves position 2 and a third entry behind, which would spoil the expected values of
        // whatever runs next.
        admin->exec(QStringLiteral("UPDATE crm_ugyintezo SET beosztas = 1"));
        admin->exec(QStringLiteral("DELETE FROM crm_beosztas WHERE kod > 2"));
        auto user = fx->OpenAsUser(m_clerks);
        // Kati's login itself succeeds, as her password is right. What separates this row from the
        // allowed one is her denial in engedelyek. The login is recorded on the same connection
        // that later calls the routine, because it belongs to the session.
        if (session == QLatin1String("denied"))
            gatekeeper::RecordSessionLogin(*user, fx->systemSchema(), QStringLiteral("Kati"),
                                           QStringLiteral("k"));
        if (session == QLatin1String("allowed"))
            gatekeeper::RecordSessionLogin(*user, fx->systemSchema(), QStringLiteral("Béla"),
                                           QStringLiteral("b"));
        if (session == QLatin1String("forged")) {
            // The ordinary login may create temporary tables, so it can make a record that looks
            // like a login. The record holds Béla's real id, and Béla has the right, so a refusal
            // here can come only from who made the table and not from its content.
            user->exec(QStringLiteral("CREATE TEMP TABLE cv_munkamenet (felhasznalo_id uuid NOT NULL)"));
            user->exec(
                QStringLiteral("INSERT INTO pg_temp.cv_munkamenet SELECT id FROM %1 WHERE username = 'Béla'")
                    .arg(sys(QStringLiteral("felhasznalok"))));
        }
        // Direct statements are refused in all four sessions, the allowed one included. The right
        // opens the routine, not the tables.
        const QStringList refused = {
            QStringLiteral("UPDATE crm_ugyintezo SET beosztas = 99 WHERE loginname_id = 'Kati'"),
            QStringLiteral("DELETE FROM crm_beosztas"),
            QStringLiteral("INSERT INTO crm_beosztas (kod, megnevezes) VALUES (99, 'Mindenes')"),
            QStringLiteral("TRUNCATE crm_ugyintezo"),
        };
        for (const QString& sql : refused)
            QVERIFY2(RefusedForWantOfRights(*user, sql), qPrintable(sql));
        // The arguments are the table, the key of the row and the new values as JSON. A null key
        // stands for a new row. The table is named once in lower and once in upper case, so the
        // routine has to accept both.
        const QStringList throughTheRoutine = {
            QStringLiteral("SELECT CrmTorzsIras('crm_ugyintezo', 1, CAST('{\"BEOSZTAS\": 2}' AS jsonb))"),
            QStringLiteral("SELECT CrmTorzsIras('CRM_BEOSZTAS', NULL, CAST('{\"KOD\": 3, \"MEGNEVEZES\": "
                           "\"Új\"}' AS jsonb))"),
        };
        for (const QString& sql : throughTheRoutine) {
            // The routine returns 1 for a row it has written. In the other sessions the same call
            // must fail for want of rights, not return 0.
            if (written)
                QCOMPARE(user->scalar(sql).toInt(), 1);
            else
                QVERIFY2(RefusedForWantOfRights(*user, sql), qPrintable(sql));
        }
        // Read through the administrator's connection, so the result shows what is stored and
        // visible to other sessions, not merely what the writing session sees.
        QCOMPARE(admin->scalar(QStringLiteral("SELECT beosztas FROM crm_ugyintezo WHERE kod = 1")).toInt(),
                 written ? 2 : 1);
        // Ordering by code inside string_agg keeps the text stable. It also shows that the refused
        // insert of code 99 left nothing.
        QCOMPARE(
            admin
                ->scalar(QStringLiteral("SELECT string_agg(megnevezes, ', ' ORDER BY kod) FROM crm_beosztas"))
                .toString(),
            written ? QStringLiteral("Értékesítő, Vezető, Új") : QStringLiteral("Értékesítő, Vezető"));
    }

    // The settings window's list writes a clerk's change and a new position through the server's
    // routine: for a user holding the right they are stored as edited, for the shared login without
    // a user the server refuses them and nothing changes.
    void theSettingsListWritesClerksThroughTheRoutine_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged in as a user holding the right") << true;
        QTest::newRow("no login") << false;
    }
    void theSettingsListWritesClerksThroughTheRoutine() {
        QFETCH(bool, loggedIn);
        auto admin = fx->OpenAsAdmin(clerkCompany());
        // The monogram is reset with the position because the test edits both. The row without a
        // login expects 1/- and would otherwise find KK from the row before it.
        admin->exec(QStringLiteral("UPDATE crm_ugyintezo SET beosztas = 1, monogram = NULL"));
        admin->exec(QStringLiteral("DELETE FROM crm_beosztas WHERE kod > 2"));
        auto user = fx->OpenAsUser(clerkCompany());
        if (loggedIn)
            gatekeeper::RecordSessionLogin(*user, fx->systemSchema(), QStringLiteral("Béla"),
                                           QStringLiteral("b"));
        SqlDataSet clerks(QStringLiteral("torzstabla"), user.get());
        clerks.setSql(QStringLiteral("SELECT * FROM crm_ugyintezo\nORDER BY kod"));
        clerks.setUpdateTable(QStringLiteral("crm_ugyintezo"), QStringLiteral("KOD"));
        // With a write routine set, post() sends the change through that routine. The select and
        // the update table stay as in a list that writes directly.
        clerks.setWriteRoutine(QStringLiteral("CrmTorzsIras"));
        clerks.open();
        // The list is ordered by code and the company has one clerk, so the record being edited is
        // Kati's.
        QVERIFY(clerks.edit());
        clerks.fieldByName(QStringLiteral("BEOSZTAS")).setValue(2);
        clerks.fieldByName(QStringLiteral("MONOGRAM")).setValue(QStringLiteral("KK"));
        SqlDataSet positions(QStringLiteral("torzstabla"), user.get());
        positions.setSql(QStringLiteral("SELECT * FROM crm_beosztas\nORDER BY kod"));
        positions.setUpdateTable(QStringLiteral("crm_beosztas"), QStringLiteral("KOD"));
        positions.setWriteRoutine(QStringLiteral("CrmTorzsIras"));
        positions.open();
        QVERIFY(positions.append());
        positions.fieldByName(QStringLiteral("KOD")).setValue(3);
        positions.fieldByName(QStringLiteral("MEGNEVEZES")).setValue(QStringLiteral("Szerviz"));
        // Up to here both data rows do the same, as opening and editing need no right to write.
        // The difference shows first at post().
        if (loggedIn) {
            QVERIFY(clerks.post());
            QVERIFY(positions.post());
        } else {
            // Each data set must fail by itself, so the second is posted even though the first was
            // refused. The casts give the list one common pointer type.
            for (DataSet* ds : {static_cast<DataSet*>(&clerks), static_cast<DataSet*>(&positions)})
                try {
                    ds->post();
                    QFAIL("the server wrote for the shared login");
                } catch (const EDbError& e) {
                    // 42501 is PostgreSQL's code for insufficient privilege. Checking it keeps
                    // another failure, such as bad SQL, from passing as a refusal.
                    QCOMPARE(e.sqlState(), QStringLiteral("42501"));
                }
        }
        // In SQL, joining text with NULL gives NULL, so coalesce puts a dash for a missing
        // monogram. The expected results are 2/KK after a write and 1/- without one.
        QCOMPARE(admin
                     ->scalar(QStringLiteral("SELECT beosztas || '/' || coalesce(monogram, '-') FROM "
                                             "crm_ugyintezo WHERE kod = 1"))
                     .toString(),
                 loggedIn ? QStringLiteral("2/KK") : QStringLiteral("1/-"));
        QCOMPARE(admin->scalar(QStringLiteral("SELECT count(*) FROM crm_beosztas WHERE kod = 3")).toInt(),
                 loggedIn ? 1 : 0);
    }

    // The inquiries' change log is numbered by its sequence alone: the ordinary login gives no
    // number of its own, and no number comes twice.
    void theChangeLogNumbersItsRowsItself() {
        auto user = fx->OpenAsUser(clerkCompany());
        // The row names a code of its own and is refused. The same insert without the code
        // succeeds below, so the refusal concerns the number and not the right to insert.
        QVERIFY_THROWS_EXCEPTION(
            EDbError,
            user->exec(QStringLiteral("INSERT INTO crm_megkereses_log (kod, megkereseskod) VALUES (4, 1)")));
        const int first =
            user->scalar(
                    QStringLiteral("INSERT INTO crm_megkereses_log (megkereseskod) VALUES (1) RETURNING kod"))
                .toInt();
        const int second =
            user->scalar(
                    QStringLiteral("INSERT INTO crm_megkereses_log (megkereseskod) VALUES (1) RETURNING kod"))
                .toInt();
        // Compares with greater than and not with plus one, because a sequence may skip numbers,
        // for instance after a failed insert.
        QVERIFY(second > first);
        // Not even the administrator writes a number twice.
        QVERIFY_THROWS_EXCEPTION(
            EDbError, fx->OpenAsAdmin(clerkCompany())
                          ->exec(QStringLiteral("INSERT INTO crm_megkereses_log (kod, megkereseskod) "
                                                "OVERRIDING SYSTEM VALUE VALUES (?, 1)"),
                                 {first}));
    }

    // Equal stems count on within a year; every year of a company starts at counter 1 again. A
    // schema left on the server without its row is passed over too.
    void counters() {
        // Both names reduce to the stem gamma, yet they are different companies because the signs
        // count in the name. They receive gamma1_2025 and gamma2_2025.
        lc().CreateCompany(creation(QStringLiteral("Gamma"), 2025));
        lc().CreateCompany(creation(QStringLiteral("GAMMA!!"), 2025));
        // Takes the name with counter 3 without any row in evek, so a counter worked out from the
        // rows alone would run into an existing schema.
        TestEnv::Instance().Admin().exec(QStringLiteral("CREATE SCHEMA %1_gamma3_2025").arg(fx->prefix));
        // Runs also when a comparison below fails and leaves the function early, so the stray
        // schema does not reach the later tests.
        const test::Finally dropped([this] {
            TestEnv::Instance().Admin().exec(
                QStringLiteral("DROP SCHEMA IF EXISTS %1_gamma3_2025").arg(fx->prefix));
        });
        // The digit in the name is not part of the stem, which is again gamma. Counters 1 and 2
        // are used and 3 is occupied by the bare schema, so this company gets gamma4_2025.
        lc().CreateCompany(creation(QStringLiteral("Gamma 3."), 2025));
        // No schema with this stem exists for 2026, so the counter is 1 although the company's
        // 2025 schema has 2. Counters therefore do not identify a company across its years.
        lc().CreateYear(creation(QStringLiteral("GAMMA!!"), 2026));
        QCOMPARE(lc().SchemasOf(QStringLiteral("Gamma")),
                 QStringList{fx->prefix + QStringLiteral("_gamma1_2025")});
        // The list runs by year: 2025 comes first although its counter is the higher one.
        QCOMPARE(lc().SchemasOf(QStringLiteral("GAMMA!!")),
                 (QStringList{fx->prefix + QStringLiteral("_gamma2_2025"),
                              fx->prefix + QStringLiteral("_gamma1_2026")}));
        QCOMPARE(lc().SchemasOf(QStringLiteral("Gamma 3.")),
                 QStringList{fx->prefix + QStringLiteral("_gamma4_2025")});
        QCOMPARE(
            fx->Scalar(QStringLiteral("SELECT evekszama FROM %1 WHERE cegnev = 'GAMMA!!'").arg(sys("cegek")))
                .toInt(),
            2);
        QCOMPARE(fx->events.last().first, 4004);
    }

    void refusedInput_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("newYear");
        QTest::addColumn<QString>("key");
        // The company exists from createCompany. The changed case includes an accented letter, so
        // the comparison has to fold more than a to z. The year 2030 is acceptable and cannot be
        // the cause of the refusal.
        QTest::newRow("name taken, other case")
            << QStringLiteral("kovács ÉS társa kft.") << 2030 << false << "MSG_MAR_LETEZO_CEG";
        // Blanks alone count as an empty name, because the name is trimmed before it is checked.
        QTest::newRow("empty name") << QStringLiteral("   ") << 2030 << false << "MSG_HIANYZO_MEZO";
        QTest::newRow("year too early")
            << QStringLiteral("Új cég") << 1850 << false << "MSG_ERVENYTELEN_MEZOERTEK_LEBEGO";
        // The flag newYear sends this row to CreateYear, where an existing name is required and
        // the repeated year is what is refused.
        QTest::newRow("year exists") << QStringLiteral("Kovács és Társa Kft.") << 2026 << true
                                     << "MSG_MAR_LETEZO_EV";
        QTest::newRow("year of an unknown company")
            << QStringLiteral("Nincs ilyen") << 2027 << true << "MSG_ADATBAZIS_NEM_LETEZIK";
    }
    void refusedInput() {
        QFETCH(QString, name);
        QFETCH(int, year);
        QFETCH(bool, newYear);
        QFETCH(QString, key);
        // Taken before the call and compared after it. Counts are used instead of fixed numbers
        // because the earlier tests have left their companies in place.
        const int companies = companyRows(), years = yearRows(), schemas = companySchemas();
        QCOMPARE(refusalKey([&] {
                     newYear ? lc().CreateYear(creation(name, year))
                             : lc().CreateCompany(creation(name, year));
                 }),
                 key);
        QCOMPARE(companyRows(), companies);
        QCOMPARE(yearRows(), years);
        QCOMPARE(companySchemas(), schemas);
        QVERIFY(fx->events.isEmpty());
    }

    // A failure in the middle of the creation, or in the upgrade after it, leaves neither rows nor
    // a schema behind, and the message names the cause.
    void failureLeavesNothing_data() {
        QTest::addColumn<bool>("inUpgrade");
        QTest::newRow("copy fails") << false;
        QTest::newRow("upgrade fails") << true;
    }
    void failureLeavesNothing() {
        QFETCH(bool, inUpgrade);
        // Gamma's year 2025 from counters is the source of the copy in both data rows.
        const QString source = lc().SchemaOf(QStringLiteral("Gamma"), 2025);
        DbConnection& su = TestEnv::Instance().Admin();
        if (!inUpgrade) {
            // Two customers with one code cannot arrive in the new year.
            su.exec(QStringLiteral("ALTER TABLE %1.ugyfel1 DROP CONSTRAINT pk_ugyfel1").arg(source));
            // Possible only because the primary key was dropped just before. The new company's
            // table still has its key, so the second customer with code 7 fails there, in the
            // middle of the copy.
            su.exec(
                QStringLiteral("INSERT INTO %1.ugyfel1 (kod, nev) VALUES (7, 'A'), (7, 'B')").arg(source));
        } else {
            // The hook runs once the schema and the copied data exist, so this failure tests the
            // removal of a company that was nearly complete.
            lc().UpgradeDatabase = [](const QString&) {
                throw EDbError(MessageText(QStringLiteral("A frissítés elakadt")), QStringLiteral("XX000"));
            };
        }
        // Gamma is used again by later tests, so the source must be put back even when a check
        // fails. The duplicate customers are deleted first, since PostgreSQL cannot add a primary
        // key over repeated codes.
        const test::Finally restore([&] {
            if (inUpgrade)
                return;
            su.exec(QStringLiteral("DELETE FROM %1.ugyfel1 WHERE kod = 7").arg(source));
            su.exec(QStringLiteral("ALTER TABLE %1.ugyfel1 ADD CONSTRAINT pk_ugyfel1 PRIMARY KEY (kod)")
                        .arg(source));
        });
        const int companies = companyRows(), years = yearRows(), schemas = companySchemas();
        CompanyCreation c = creation(QStringLiteral("Delta"), 2026);
        MasterDataChoice choice;
        choice.sourceCompany = QStringLiteral("Gamma");
        choice.sourceYear = 2025;
        // Copying the customers is what brings the two rows with code 7 to the new table. In the
        // upgrade row the same copy meets no duplicates and goes through.
        choice.options = {CopyOption::BasicMasterData, CopyOption::Customers};
        c.copy = choice;
        QString key, text;
        // If nothing is thrown, key and text stay empty and the comparison below fails. Another
        // exception type is not caught and fails the test too.
        try {
            lc().CreateCompany(c);
        } catch (const ECompanyCreationFailed& e) {
            key = e.messageText().key();
            text = e.message();
        }
        QCOMPARE(key, QStringLiteral("MSG_UJCEG_LETREHOZAS_HIBA"));
        // The user reads the program's sentence; the server's own words are in the exception log.
        QCOMPARE(text, QStringLiteral(
                           "Az új cég létrehozása nem sikerült, ezért semmi sem maradt meg belőle.\r\n\r\n"
                           "Az adatbázis-kiszolgáló hibát jelzett, ezért a művelet nem hajtható végre. A "
                           "hiba részleteit a program a hibanaplóba írta."));
        // The copy failure is recognised by the name of the violated key, which PostgreSQL puts
        // into its error message. The upgrade failure is recognised by the text thrown in the
        // hook.
        const QString cause =
            inUpgrade ? QStringLiteral("A frissítés elakadt") : QStringLiteral("pk_ugyfel1");
        QVERIFY2(cv::test::ExceptionLogsText().contains(cause), qPrintable(cv::test::ExceptionLogsText()));
        QCOMPARE(companyRows(), companies);
        QCOMPARE(yearRows(), years);
        QCOMPARE(companySchemas(), schemas);
        // This is the name the company would have received, with counter 1 as no other company has
        // the stem delta.
        QVERIFY(!fx->SchemaExists(fx->prefix + QStringLiteral("_delta1_2026")));
        QVERIFY(fx->events.isEmpty());
    }

    // A creation whose program is killed at any point leaves, once the next creation has cleaned up,
    // either the whole company (listed, its schema at the program's build, its event recorded) or
    // nothing at all; a company that is gone can be created again.
    void killedCreationIsWholeOrGone_data() {
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("whole");
        // The first column is handed to the creator program as the point at which it is to die.
        // The last row lets it finish and shows that the clean-up spares a complete company.
        QTest::newRow("while the schema is made") << "schema" << false;
        QTest::newRow("before the upgrade") << "upgrade" << false;
        QTest::newRow("at the upgrade's first step") << "step1" << false;
        QTest::newRow("at the upgrade's third step") << "step3" << false;
        QTest::newRow("after the upgrade") << "upgraded" << false;
        QTest::newRow("while the rows are written") << "rows" << false;
        QTest::newRow("not killed") << "none" << true;
    }
    void killedCreationIsWholeOrGone() {
        QFETCH(QString, point);
        QFETCH(bool, whole);
        // The point makes each company name different. The stems are all the same, because
        // megszaktott already fills the eleven letters, so what one row leaves behind shares the
        // stem with the next.
        const QString name = QStringLiteral("Megszakított ") + point;
        const int companies = companyRows(), years = yearRows(), schemas = companySchemas();

        // The creation runs in a process of its own, since the test program has to outlive the
        // kill and look at what remains.
        QProcess creator;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The password goes through the environment and not as an argument, because arguments can
        // be seen in the list of processes.
        env.insert(QStringLiteral("CV_CREATOR_PASSWORD"), fx->adminPassword);
        // Gives the child a folder under the test's temporary folder for its settings.
        env.insert(QStringLiteral("CORVANTIS_SETTINGS_ROOT"),
                   TestEnv::Instance().TempFolder() + QStringLiteral("/creator-settings"));
        creator.setProcessEnvironment(env);
        // The macro has to expand to a string literal, as QStringLiteral accepts nothing else.
        creator.start(QStringLiteral(CV_COMPANY_CREATOR),
                      {TestEnv::Instance().ServerName(), fx->prefix, name, QStringLiteral("2026"), point});
        QVERIFY(creator.waitForFinished(120000));
        const QString output = QString::fromUtf8(creator.readAllStandardOutput());
        if (whole) {
            QVERIFY2(creator.exitStatus() == QProcess::NormalExit && creator.exitCode() == 0,
                     qPrintable(output));
            QVERIFY2(output.contains(QStringLiteral("event 4001")), qPrintable(output));
        } else {
            // The program reports the point before it dies. Without this check a crash at an
            // earlier place would pass for the intended one.
            QVERIFY2(output.contains(QStringLiteral("at ") + point), qPrintable(output));
            QCOMPARE(creator.exitStatus(), QProcess::CrashExit);
        }
        // The server ends the killed program's sessions (and with them what they held).
        QTRY_COMPARE_WITH_TIMEOUT(
            fx
                ->Scalar(QStringLiteral(
                    "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'cv_company_creator'"))
                .toInt(),
            0, 20000);

        // The next start of a creation.
        lc().DropInterruptedCreations();
        // A comment on a schema marks it as being created. None may remain: an interrupted schema
        // must be dropped, and a finished one must have lost its mark, or a later clean-up could
        // take it for an interrupted one.
        QCOMPARE(
            fx->Scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE starts_with(nspname, ?) AND "
                                      "obj_description(oid, 'pg_namespace') IS NOT NULL"),
                       {fx->prefix + QLatin1Char('_')})
                .toInt(),
            0);
        // A killed creation must leave the counts as they were, and a finished one adds exactly
        // one company, one year and one schema.
        QCOMPARE(companyRows(), companies + (whole ? 1 : 0));
        QCOMPARE(yearRows(), years + (whole ? 1 : 0));
        QCOMPARE(companySchemas(), schemas + (whole ? 1 : 0));
        if (whole) {
            const QString schema = lc().SchemaOf(name, 2026);
            QCOMPARE(
                fx->Scalar(QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'DBBuildNo'").arg(schema))
                    .toInt(),
                build::Version().build);
            // The finished company is listed, so its name is now taken like that of any other.
            QCOMPARE(refusalKey([&] { lc().CreateCompany(creation(name, 2026)); }),
                     QStringLiteral("MSG_MAR_LETEZO_CEG"));
        } else {
            // Creating under the same name again proves that neither a row nor a schema of the
            // killed attempt stands in the way.
            const CompanyYear made = lc().CreateCompany(creation(name, 2026));
            QCOMPARE(lc().SchemaOf(name, 2026), made.schema);
        }
    }

    // The clean-up leaves a marked schema alone while the creation that made it still holds it.
    void cleanupLeavesARunningCreation() {
        const QString schema = fx->prefix + QStringLiteral("_folyamatban1_2026");
        DbConnection& su = TestEnv::Instance().Admin();
        // Builds by hand what an unfinished creation leaves: a schema of the owner role with the
        // mark, but no rows in the system tables.
        su.exec(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2")
                    .arg(schema, gatekeeper::OwnerRole(fx->prefix)));
        // This comment text is the mark by which the clean-up finds the schema, so it must agree
        // with the one written by the creation.
        su.exec(QStringLiteral("COMMENT ON SCHEMA %1 IS 'cv: company year being created'").arg(schema));
        auto creation = fx->OpenAsAdmin(fx->systemSchema(), QStringLiteral("RunningCreation"));
        // The lock is named by two numbers, the class and the hash of the schema name, and both
        // must match what the clean-up tests. It belongs to the session and not to a transaction,
        // so it lasts until this connection closes.
        creation->exec(QStringLiteral("SELECT pg_advisory_lock_shared(?, hashtext(?))"),
                       {DbConnection::kSchemaUseLockClass, schema});
        QCOMPARE(lc().DropInterruptedCreations(), 0);
        QVERIFY(fx->SchemaExists(schema));
        // Closing the connection ends the session, and PostgreSQL then releases its advisory
        // locks. With the lock gone the same mark means an abandoned creation, and the next call
        // drops one schema.
        creation.reset();
        QCOMPARE(lc().DropInterruptedCreations(), 1);
        QVERIFY(!fx->SchemaExists(schema));
    }

    // The years follow a renamed company in the same transaction; a name of another company is
    // refused in any case; hiding the last visible company is refused and it stays visible.
    void renameAndHide() {
        // Remembered before the rename, because afterwards the old name finds nothing.
        const QString schema = lc().SchemaOf(QStringLiteral("Gamma 3."), 2025);
        QCOMPARE(refusalKey(
                     [&] { lc().ChangeCompany(QStringLiteral("Gamma 3."), QStringLiteral("gamma"), true); }),
                 QStringLiteral("MSG_MAR_LETEZO_CEG"));
        QCOMPARE(
            refusalKey([&] { lc().ChangeCompany(QStringLiteral("Gamma 3."), QStringLiteral(" "), true); }),
            QStringLiteral("MSG_HIANYZO_MEZO"));
        QVERIFY(fx->events.isEmpty());

        // The result tells whether the company had to stay visible against the request. It is
        // false here because others are still visible, and true further down for the last one.
        QVERIFY(!lc().ChangeCompany(QStringLiteral("Gamma 3."), QStringLiteral("Epszilon"), false));
        // A rename changes the rows and not the schema, which keeps the name made from the old
        // company name, here with the stem gamma. A schema name therefore says nothing certain
        // about the present company name.
        QCOMPARE(lc().SchemaOf(QStringLiteral("Epszilon"), 2025), schema);
        QCOMPARE(fx->Rows(sys("evek"), QStringLiteral("cegnev = 'Gamma 3.'")), 0);
        QCOMPARE(
            fx->Scalar(QStringLiteral("SELECT lathato FROM %1 WHERE cegnev = 'Epszilon'").arg(sys("cegek")))
                .toInt(),
            0);
        // The event lists the old and the new value of both fields, the visibility written as Igen
        // or Nem.
        QCOMPARE(fx->events.last(), qMakePair(4002, QStringLiteral("Cégnév: \"Gamma 3.\" -> \"Epszilon\"\r\n"
                                                                   "Látható: \"Igen\" -> \"Nem\"")));
        // The case of the own name may change.
        QVERIFY(!lc().ChangeCompany(QStringLiteral("Epszilon"), QStringLiteral("EPSZILON"), false));

        // Hide all but one, then the last one.
        TestEnv::Instance().Admin().exec(
            QStringLiteral("UPDATE %1 SET lathato = 0 WHERE cegnev <> 'Gamma'").arg(sys("cegek")));
        // Makes all companies visible again and also Gamma's year, which the last steps hide. It
        // runs even if a check in between fails.
        const test::Finally shown([this] {
            TestEnv::Instance().Admin().exec(QStringLiteral("UPDATE %1 SET lathato = 1").arg(sys("cegek")));
            lc().SetYearVisible(QStringLiteral("Gamma"), 2025, true);
        });
        // The name stays the same and only hiding is asked for. The call does not throw: it
        // returns true and leaves the company visible.
        QVERIFY(lc().ChangeCompany(QStringLiteral("Gamma"), QStringLiteral("Gamma"), false));
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT lathato FROM %1 WHERE cegnev = 'Gamma'").arg(sys("cegek")))
                     .toInt(),
                 1);
        // Its only year stays visible too; with a second visible company the year may go.
        QVERIFY(lc().SetYearVisible(QStringLiteral("Gamma"), 2025, false));
        // The event is recorded although the year stayed visible, and it shows this by the same
        // value on both sides of the arrow.
        QCOMPARE(fx->events.last(), qMakePair(4005, QStringLiteral("Cégnév: Gamma\r\nÉv: 2025\r\n"
                                                                   "Látható: \"Igen\" -> \"Igen\"")));
        TestEnv::Instance().Admin().exec(QStringLiteral("UPDATE %1 SET lathato = 1").arg(sys("cegek")));
        // The same call as before now returns false. Other companies are visible again, so hiding
        // Gamma's year no longer leaves the list empty.
        QVERIFY(!lc().SetYearVisible(QStringLiteral("Gamma"), 2025, false));
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT lathato FROM %1 WHERE cegnev = 'Gamma'").arg(sys("evek")))
                     .toInt(),
                 0);
    }

    // A year or company in use is not deleted and the message names the session's workstation; the
    // open one is refused before; the last year of a company goes only with the company.
    void deleteYearsAndCompanies() {
        const QString company = QStringLiteral("GAMMA!!");
        const QString first = lc().SchemaOf(company, 2025);
        const QString second = lc().SchemaOf(company, 2026);

        // The third argument is the schema open in the program. It equals the schema of the year
        // to be deleted, so the refusal comes before anyone else's use is looked at.
        QCOMPARE(refusalKey([&] { lc().DeleteYear(company, 2026, second); }),
                 QStringLiteral("MSG_JELENLEGI_EV_NEM_TOROLHETO"));
        // The name is passed in upper case to show that the comparison ignores case. One open year
        // is enough to protect the whole company.
        QCOMPARE(refusalKey([&] { lc().DeleteCompany(company, first.toUpper()); }),
                 QStringLiteral("MSG_JELENLEGI_CEG_NEM_TOROLHETO"));
        {
            auto user = fx->OpenAsUser(second, QStringLiteral("OtherWorkstation"));
            // Ties the workstation name to this session by its backend process number. The message
            // must show IRODA-3 from this row and not the name OtherWorkstation given to the
            // connection.
            user->exec(QStringLiteral(
                "INSERT INTO tevekenysegek (process_id, szamitogep, felhszanlonev, datum, esemeny_kod) "
                "VALUES (pg_backend_pid(), 'IRODA-3', 'kata', localtimestamp, 1)"));
            QString text;
            try {
                // An empty schema name means that none is open here. The session works in 2026
                // only, yet it blocks the deletion of the company with all its years.
                lc().DeleteCompany(company, QString());
            } catch (const ECompanyRefused& e) {
                QCOMPARE(e.messageText().key(), QStringLiteral("MSG_CEGTORLES_HASZNALATBAN"));
                text = e.message();
            }
            // Also catches a deletion that was not refused, since text would then be empty.
            QVERIFY2(text.endsWith(QStringLiteral("Munkaállomás: IRODA-3")), qPrintable(text));
            QCOMPARE(refusalKey([&] { lc().DeleteYear(company, 2026, QString()); }),
                     QStringLiteral("MSG_EVTORLES_HASZNALATBAN"));
            QVERIFY(fx->SchemaExists(second));
        }
        QVERIFY(fx->events.isEmpty());

        // The other session ended with the block above, so the same deletion now goes through.
        lc().DeleteYear(company, 2026, QString());
        QVERIFY(!fx->SchemaExists(second));
        // The number of years kept in the company's row has to follow the deletion.
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT evekszama FROM %1 WHERE cegnev = ?").arg(sys("cegek")),
                            {company})
                     .toInt(),
                 1);
        QCOMPARE(
            fx->events.last(),
            qMakePair(4006,
                      QStringLiteral("Cégnév: GAMMA!!\r\nÉvszám: 2026\r\nAdatbázisnév: %1").arg(second)));
        QCOMPARE(refusalKey([&] { lc().DeleteYear(company, 2025, QString()); }),
                 QStringLiteral("MSG_UTOLSO_EV_NEM_TOROLHETO"));

        // A company with all its years.
        lc().CreateYear(creation(company, 2027));
        // Read before the deletion, as the list comes from rows that are gone afterwards. The two
        // schemas are those of 2025 and 2027, so the loop proves that more than the first one is
        // dropped.
        const QStringList schemas = lc().SchemasOf(company);
        QCOMPARE(schemas.size(), 2);
        lc().DeleteCompany(company, QString());
        for (const QString& schema : schemas)
            QVERIFY(!fx->SchemaExists(schema));
        QCOMPARE(fx->Rows(sys("evek"), QStringLiteral("cegnev = 'GAMMA!!'")), 0);
        QCOMPARE(fx->Rows(sys("cegek"), QStringLiteral("cegnev = 'GAMMA!!'")), 0);
        QCOMPARE(fx->events.last(), qMakePair(4003, QStringLiteral("Cégnév: GAMMA!!")));
    }

    // The new schema gets the company upgrade through the data module, which then works in its own
    // company again.
    void upgradeThroughDataModule() {
        // Brings a data module with a company of its own open, apart from the companies of this
        // installation. The checks at the end depend on that company being a different one from
        // the new schema.
        cv::test::UpgradeFixture upgrade;
        // No message may come; the company the data module has open is current.
        cv::test::ScriptedDialogs dialogs;
        upgrade.SetStoredBuild(QString::number(build::Version().build));
        // The new schema's tables belong to the owner role, and PostgreSQL lets only the owner or
        // a member of it alter them. Without this grant the data module's login could not run the
        // upgrade there.
        TestEnv::Instance().Admin().exec(
            QStringLiteral("GRANT %1 TO %2")
                .arg(gatekeeper::OwnerRole(fx->prefix), upgrade.company().login()));
        // Replaces the recording hook of the other tests by the real path. It captures the local
        // fixture, which init() makes harmless by emptying the hook before the next test.
        lc().UpgradeDatabase = [&](const QString& schema) {
            CompanyLifecycle::UpgradeThroughDataModule(upgrade.dm(), schema);
        };
        const CompanyYear made = lc().CreateCompany(creation(QStringLiteral("Frissített"), 2026));
        QCOMPARE(
            fx->Scalar(
                  QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'DBBuildNo'").arg(made.schema))
                .toInt(),
            build::Version().build);
        QVERIFY(upgrade.events.contains(9001));
        QVERIFY(upgrade.dm().IsCompanyConnected());
        // The upgrade moves the data module to the new schema and has to bring it back. Staying
        // there would let later work go into the wrong company.
        QCOMPARE(upgrade.dm().ADOConnection1.schema(), upgrade.company().companySchema());
        QVERIFY(!TerminateRequested());
        // Nobody works in the new schema any more.
        QCOMPARE(lc().SessionHost(made.schema), QString());
    }

    // The silent creation of the first company: no upgrade, no footer texts, the remark in the
    // current language.
    void silentCreation() {
        // The hook is set although it must not run, because an empty hook could not show whether
        // the creation tried to call it.
        bool upgraded = false;
        lc().UpgradeDatabase = [&](const QString&) { upgraded = true; };
        CompanyCreation c = creation(QStringLiteral("Első cég"), 2026);
        c.silent = true;
        const CompanyYear made = lc().CreateCompany(c);
        QVERIFY(!upgraded);
        QCOMPARE(fx->Rows(made.schema + QStringLiteral(".szoalap")), 0);
        QCOMPARE(fx->events.size(), 1);
        // Compares the first line alone, which is enough to show the language of the text.
        QVERIFY(fx->events[0].second.startsWith(QStringLiteral("Cégnév: Első cég\r\n")));
    }
};

// Supplies the main function for the class. The moc file has to be included after it because a
// class with Q_OBJECT defined in a .cpp file needs its generated code in the same translation
// unit.
CV_TEST_MAIN(TestLifecycle)
#include "test_companylifecycle.moc"
