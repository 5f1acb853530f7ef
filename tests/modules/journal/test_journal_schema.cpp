// SPDX-License-Identifier: LicenseRef-Corvantis
// The event-log tables of the system schema: what a new schema gets, what the probe reports, the
// catalogue refresh and the language step, and the upgrade on a connection that the host has in a
// transaction.
#include "GatekeeperFixture.h"
#include "JournalFixture.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/journal/JournalDb.h"
#include "modules/journal/JournalSchema.h"
#include "modules/journal/JournalTexts.h"
#include "modules/journal/TNaplozas.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace cv;
using namespace cv::test;

namespace {

// Opens a new connection in the admin role of the fixture's prefix, set to its system schema; the
// caller owns it. The tests that have just a GatekeeperFixture use it, since JournalFixture brings
// its own Admin().
std::unique_ptr<DbConnection> adminOf(const GatekeeperFixture& gk) {
    auto c = std::make_unique<DbConnection>(QStringLiteral("RendszerConnection"));
    c->setParams({TestEnv::Instance().ServerName(), gk.systemSchema(), gatekeeper::AdminRole(gk.prefix),
                  gk.adminPassword, build::ProgramIdentifier()});
    c->open();
    return c;
}

// Reads through the test environment's admin connection, a different session from the one the
// module upgrades on. It therefore sees committed work only, which the transaction tests rely on.
// A NULL result comes back as 0, so an expected 0 should come from a count(*) or a column known to
// be filled.
int scalarInt(const QString& sql, const QVariantList& params = {}) {
    return TestEnv::Instance().Admin().scalar(sql, params).toInt();
}

} // namespace

// The tests that damage or translate the catalogue, or need a schema without the tables, build a
// fixture of their own under a separate letter. The probe's data rows alone work on shared, so
// each of them has to hand the schema on repaired.
class TestJournalSchema : public QObject {
    Q_OBJECT
    std::unique_ptr<JournalFixture> shared;

private slots:
    // Qt Test calls this once before the first test, so shared is filled before a data row
    // dereferences it.
    void initTestCase() { shared = std::make_unique<JournalFixture>(QStringLiteral("p")); }

    // Starts from a system schema without the event-log tables, so the probe has to ask for the
    // upgrade first and be satisfied right after one run. The rest checks what that single run
    // left behind: owners, row counts, categories, views and rights.
    void aNewSystemSchemaGetsTheTablesAndTheCatalogue() {
        GatekeeperFixture gk(QStringLiteral("n"));
        const QString s = gk.systemSchema();
        // The first run lets the ordinary users read the tables the system upgrade adds later.
        for (const QString& creator : {gatekeeper::OwnerRole(gk.prefix), gatekeeper::AdminRole(gk.prefix)})
            TestEnv::Instance().Admin().exec(
                QStringLiteral(
                    "ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA %2 GRANT SELECT ON TABLES TO %3")
                    .arg(creator, s, gatekeeper::UserRole(gk.prefix)));
        // The default privileges have to be in place before this point, because PostgreSQL applies
        // them only to tables created afterwards, and separately for each creating role. With them
        // set, a new enaplo would be readable by the user role unless the upgrade takes that right
        // back, which the checks of may() below prove.
        auto admin = adminOf(gk);
        journal::TNaplozas module;
        module.SetDBID(gk.prefix);
        QVERIFY(module.RendszerDbKellUpgrade(*admin));
        module.UpgradeRendszerDb(*admin);
        QVERIFY(!module.RendszerDbKellUpgrade(*admin));

        // The owner is part of the query: the upgrade runs on the admin's connection, yet the
        // tables must belong to the owner role. A table owned by the admin role would count as 0
        // here.
        for (const char* table : {"enaplo", "enaplobeallitas", "enaploesemenyek", "enaplokategoria"})
            QCOMPARE(scalarInt(QStringLiteral(
                                   "SELECT count(*) FROM pg_tables WHERE schemaname = ? AND tablename = ? "
                                   "AND tableowner = ?"),
                               {s, QString::fromLatin1(table), gatekeeper::OwnerRole(gk.prefix)}),
                     1);
        for (const char* view : {"vbekapcsoltesemenyek", "vlathatoesemenyek"})
            QCOMPARE(scalarInt(QStringLiteral(
                                   "SELECT count(*) FROM pg_views WHERE schemaname = ? AND viewname = ?"),
                               {s, QString::fromLatin1(view)}),
                     1);
        // A new or removed category changes this number, the 23 in the probe test and possibly the
        // 18 rows that the settings window is expected to list.
        QCOMPARE(scalarInt(QStringLiteral("SELECT count(*) FROM %1.enaplokategoria").arg(s)), 23);
        QCOMPARE(scalarInt(QStringLiteral("SELECT count(*) FROM %1.enaploesemenyek").arg(s)), 205);
        // EventCount() is one less than the rows of the table, 204 against 205. An added event
        // moves both numbers, and the 205 of the probe test as well.
        QCOMPARE(journal::JournalSchema::EventCount(), 204);
        // The category can't be worked out from the event's code. 20002 is in category 20, which
        // looks like code / 1000, but 2001 is in 1 and not 2, 22104 in 13 and not 22, and 12046 in
        // 20 and not 12. These four samples catch a catalogue filled by such a rule.
        QCOMPARE(
            scalarInt(QStringLiteral("SELECT kategoria FROM %1.enaploesemenyek WHERE kod = 20002").arg(s)),
            20);
        QCOMPARE(
            scalarInt(QStringLiteral("SELECT kategoria FROM %1.enaploesemenyek WHERE kod = 2001").arg(s)), 1);
        QCOMPARE(
            scalarInt(QStringLiteral("SELECT kategoria FROM %1.enaploesemenyek WHERE kod = 22104").arg(s)),
            13);
        QCOMPARE(
            scalarInt(QStringLiteral("SELECT kategoria FROM %1.enaploesemenyek WHERE kod = 12046").arg(s)),
            20);
        // The right to view the log is registered along with the tables. The count must be exactly
        // 1, so a second registration of the same right fails as well as a missing one.
        QCOMPARE(
            scalarInt(QStringLiteral("SELECT count(*) FROM %1.engedelyek WHERE nev = 'ENAPLO_MEGTEKINT' AND "
                                     "csoportid = 80")
                          .arg(s)),
            1);
        // Nothing is logged until categories are switched on.
        QCOMPARE(scalarInt(QStringLiteral(
                               "SELECT count(*) FROM %1.enaplokategoria WHERE sikeres <> 0 OR sikertelen "
                               "<> 0")
                               .arg(s)),
                 0);
        // This follows from the check above: the view offers the events of switched-on categories,
        // and with both switches at 0 everywhere it has no rows.
        QCOMPARE(scalarInt(QStringLiteral("SELECT count(*) FROM %1.vbekapcsoltesemenyek").arg(s)), 0);
        // The invisible categories' events are never offered.
        QCOMPARE(
            scalarInt(QStringLiteral("SELECT count(*) FROM %1.vlathatoesemenyek WHERE kod IN (5001, 5002, "
                                     "19001, 19002)")
                          .arg(s)),
            0);
        // lan6 stands for the whole set of language columns. The views are checked beside the
        // tables because PostgreSQL fixes the column list of a view when it is created: a view
        // made earlier with e.* does not gain columns added to the table later.
        for (const char* table :
             {"enaplokategoria", "enaploesemenyek", "vbekapcsoltesemenyek", "vlathatoesemenyek"})
            QVERIFY(journal::ColumnExistsIn(QString::fromLatin1(table), QStringLiteral("lan6"), s,
                                            TestEnv::Instance().Admin()));
        // Nothing is granted to PUBLIC; the ordinary users read the catalogue and write their events
        // through the system's routine, with no right on the system log or its sequence.
        QCOMPARE(scalarInt(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                          "c.relnamespace, aclexplode(c.relacl) a WHERE n.nspname = ? AND "
                                          "c.relname LIKE 'enaplo%' AND a.grantee = 0"),
                           {s}),
                 0);
        const QString user = gatekeeper::UserRole(gk.prefix);
        // Asks the server for the effective right of the ordinary-user role, so a right that comes
        // through PUBLIC or a role membership counts too. The object is qualified with the schema
        // because the question is asked from the environment's admin session and not from one set
        // to this schema.
        auto may = [&](const char* object, const char* privilege) {
            return TestEnv::Instance()
                .Admin()
                .scalar(QStringLiteral("SELECT has_table_privilege(?, ?, ?)"),
                        {user, s + QLatin1Char('.') + QString::fromLatin1(object),
                         QString::fromLatin1(privilege)})
                .toBool();
        };
        QVERIFY(!may("enaplo", "INSERT"));
        QVERIFY(!may("enaplo", "SELECT"));
        QVERIFY(!may("enaplo", "UPDATE"));
        QVERIFY(!may("enaplo", "DELETE"));
        QVERIFY(may("vbekapcsoltesemenyek", "SELECT"));
        QVERIFY(!may("enaplokategoria", "UPDATE"));
        // A list of privileges is answered with true when any one of them is held, so the negated
        // result proves that the role has none of the three. The sequence is looked up from the id
        // column and its name is not assumed.
        QVERIFY(
            !TestEnv::Instance()
                 .Admin()
                 .scalar(QStringLiteral("SELECT has_sequence_privilege(?, pg_get_serial_sequence(?, 'id'), "
                                        "'USAGE, SELECT, UPDATE')"),
                         {user, s + QStringLiteral(".enaplo")})
                 .toBool());
        // PostgreSQL identifies a function by its argument types. When the parameters of the
        // routine change, this list has to follow, as does the DROP FUNCTION in the probe's data;
        // otherwise the query ends in an error instead of false.
        QVERIFY(
            TestEnv::Instance()
                .Admin()
                .scalar(QStringLiteral("SELECT has_function_privilege(?, ?, 'EXECUTE')"),
                        {user, s + QStringLiteral(".esemenyrogzit(varchar, smallint, integer, text, varchar, "
                                                  "varchar, boolean, varchar)")})
                .toBool());
    }

    // On a closed connection the probe answers that no upgrade is needed, and the upgrade returns
    // without raising an error and without opening the connection.
    void aConnectionThatIsNotOpenIsLeftAlone() {
        DbConnection closed(QStringLiteral("RendszerConnection"));
        journal::TNaplozas module;
        QVERIFY(!module.RendszerDbKellUpgrade(closed));
        module.UpgradeRendszerDb(closed);
        QVERIFY(!closed.isOpen());
    }

    // Each row is SQL that breaks one thing in a finished schema, with %1 for the system schema
    // and %2 for the ordinary-user role. A new row must be something the probe notices and a
    // single upgrade repairs, since the rows share the fixture.
    void theProbeFindsEachMissingPiece_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("categories emptied") << "DELETE FROM %1.enaplokategoria";
        QTest::newRow("events emptied") << "DELETE FROM %1.enaploesemenyek";
        QTest::newRow("a table missing") << "DROP TABLE %1.enaplobeallitas";
        QTest::newRow("the company-log function missing") << "DROP FUNCTION %1.CegNaploLetrehoz(varchar)";
        QTest::newRow("the purge missing") << "DROP FUNCTION %1.NaploTorles(varchar)";
        QTest::newRow("the system log readable by the ordinary users")
            << "GRANT SELECT, DELETE ON %1.enaplo TO %2";
        QTest::newRow("the system log writable by the ordinary users") << "GRANT INSERT ON %1.enaplo TO %2";
        // GRANT takes no expression as its object, so the name of the sequence is put in by
        // format() inside a DO block. The %s belongs to format() and survives the Qt substitution,
        // which fills %1 and %2 only.
        QTest::newRow("the system log's sequence movable by the ordinary users")
            << "DO $$ BEGIN EXECUTE format('GRANT UPDATE ON SEQUENCE %s TO %2', "
               "pg_get_serial_sequence('%1.enaplo', 'id')); END $$";
        // An identity column of this kind accepts an id supplied by the INSERT. The tables, their
        // rows and their rights are all intact in this row, so the probe has to look at the kind
        // of the identity too.
        QTest::newRow("the system log's ids given by hand")
            << "ALTER TABLE %1.enaplo ALTER COLUMN id SET GENERATED BY DEFAULT";
        QTest::newRow("the event routine missing") << "DROP FUNCTION %1.EsemenyRogzit(varchar, smallint, "
                                                      "integer, text, varchar, varchar, boolean, varchar)";
        QTest::newRow("event 11021 missing") << "DELETE FROM %1.enaploesemenyek WHERE kod = 11021";
        QTest::newRow("event 22001 missing") << "DELETE FROM %1.enaploesemenyek WHERE kod = 22001";
        QTest::newRow("posting category missing") << "DELETE FROM %1.enaplokategoria WHERE kod = 21";
        QTest::newRow("repricing event missing") << "DELETE FROM %1.enaploesemenyek WHERE kod = 20002";
        // The views go first because PostgreSQL refuses to drop a column that a view uses. They
        // are then made again over the narrower table, so that the missing columns are what the
        // probe has to find and not a missing view.
        QTest::newRow("language columns missing")
            << "DROP VIEW %1.vbekapcsoltesemenyek; DROP VIEW %1.vlathatoesemenyek; ALTER TABLE "
               "%1.enaploesemenyek "
               "DROP lan2, DROP lan3, DROP lan4, DROP lan5, DROP lan6; CREATE VIEW %1.vbekapcsoltesemenyek "
               "AS SELECT "
               "e.*, k.rendszeresemeny, k.sikeres, k.sikertelen FROM %1.enaploesemenyek e JOIN "
               "%1.enaplokategoria k "
               "ON e.kategoria = k.kod WHERE (k.sikeres = 1 OR k.sikertelen = 1) AND k.lathato = 1; CREATE "
               "VIEW "
               "%1.vlathatoesemenyek AS SELECT e.*, k.rendszeresemeny FROM %1.enaploesemenyek e JOIN "
               "%1.enaplokategoria k ON e.kategoria = k.kod WHERE k.lathato = 1";
        // Here the table has its language columns and a view of the right name exists, but its
        // fixed list stops at three columns. Looking for the view by name would not be enough to
        // notice this.
        QTest::newRow("views made before the language columns")
            << "DROP VIEW %1.vlathatoesemenyek; CREATE VIEW %1.vlathatoesemenyek AS SELECT e.kod, "
               "e.megnevezes, "
               "e.kategoria FROM %1.enaploesemenyek e";
    }
    // Runs the same round for each row: intact, damaged, noticed, repaired, intact. The checks
    // after the repair cover rights and contents together, so a repair of one piece can't spoil
    // another unseen.
    void theProbeFindsEachMissingPiece() {
        QFETCH(QString, damage);
        JournalFixture* fx = shared.get();
        auto admin = fx->Admin();
        journal::TNaplozas module;
        module.SetDBID(fx->gk.prefix);
        // Also proves that the previous row left the shared schema repaired. Without it, a
        // leftover fault could make the probe answer true below for the wrong reason.
        QVERIFY(!module.RendszerDbKellUpgrade(*admin));
        // %2 is filled with replace() because most rows don't contain it, and a second arg() would
        // find no marker there. The single arg() then fills every %1 of the statement.
        TestEnv::Instance().Admin().exec(
            damage.replace(QLatin1String("%2"), fx->userRole()).arg(fx->systemSchema()));
        QVERIFY(module.RendszerDbKellUpgrade(*admin));
        module.UpgradeRendszerDb(*admin);
        QVERIFY(!module.RendszerDbKellUpgrade(*admin));
        // Checked after every row and not only after the GRANT ones: a repair that creates or
        // alters the log must not open it to the ordinary users. The answer is true if any of the
        // four rights is held.
        QVERIFY(
            !TestEnv::Instance()
                 .Admin()
                 .scalar(QStringLiteral("SELECT has_table_privilege(?, ?, 'SELECT, INSERT, UPDATE, DELETE')"),
                         {fx->userRole(), fx->systemSchema() + QStringLiteral(".enaplo")})
                 .toBool());
        // The full count shows that a deleted event came back and that refilling a partly filled
        // table made no extra rows.
        QCOMPARE(scalarInt(QStringLiteral("SELECT count(*) FROM %1.enaploesemenyek").arg(fx->systemSchema())),
                 205);
        QCOMPARE(scalarInt(QStringLiteral("SELECT count(*) FROM %1.enaplokategoria").arg(fx->systemSchema())),
                 23);
        // The refilled events carry no translation, so the rows with an empty lan2 are as many as
        // all the rows. The query names lan2 through the view, so it would end in an error if the
        // view still lacked the language columns.
        QCOMPARE(
            scalarInt(QStringLiteral("SELECT count(*) FROM %1.vlathatoesemenyek WHERE lan2 IS NULL")
                          .arg(fx->systemSchema())),
            scalarInt(QStringLiteral("SELECT count(*) FROM %1.vlathatoesemenyek").arg(fx->systemSchema())));
    }

    // Prepares four differences at once, a changed name, a mere translation, an unknown event and
    // a switched category, and follows what a single refresh does with each.
    void theCatalogueRefreshKeepsTranslationsOfUnchangedNames() {
        JournalFixture fx(QStringLiteral("r"));
        const QString s = fx.systemSchema();
        DbConnection& su = TestEnv::Instance().Admin();
        // The stored name differs from the catalogue's, so the refresh has to write the
        // catalogue's name. The translation belonged to the old name and must be cleared with it.
        su.exec(QStringLiteral(
                    "UPDATE %1.enaploesemenyek SET megnevezes = 'Számla helyesbítése', lan2 = 'Correction' "
                    "WHERE kod = 11002")
                    .arg(s));
        // Here the name stays as the catalogue has it, so the translation must survive the
        // refresh.
        su.exec(QStringLiteral("UPDATE %1.enaploesemenyek SET lan2 = 'Login' WHERE kod = 1001").arg(s));
        // An event the catalogue doesn't know must be deleted by the refresh.
        su.exec(QStringLiteral(
                    "INSERT INTO %1.enaploesemenyek (kod, megnevezes, kategoria) VALUES (99999, 'régi', 90)")
                    .arg(s));
        su.exec(QStringLiteral("UPDATE %1.enaplokategoria SET sikeres = 1 WHERE kod = 10").arg(s));
        auto admin = fx.Admin();
        journal::TNaplozas module;
        QVERIFY(module.RendszerDbKellUpgrade(*admin));
        module.UpgradeRendszerDb(*admin);
        QCOMPARE(
            su.scalar(QStringLiteral("SELECT megnevezes FROM %1.enaploesemenyek WHERE kod = 11002").arg(s))
                .toString(),
            QStringLiteral("Számla helyesbítése/stornózása"));
        QVERIFY(su.scalar(QStringLiteral("SELECT lan2 FROM %1.enaploesemenyek WHERE kod = 11002").arg(s))
                    .isNull());
        QCOMPARE(su.scalar(QStringLiteral("SELECT lan2 FROM %1.enaploesemenyek WHERE kod = 1001").arg(s))
                     .toString(),
                 QStringLiteral("Login"));
        QCOMPARE(
            scalarInt(QStringLiteral("SELECT count(*) FROM %1.enaploesemenyek WHERE kod = 99999").arg(s)), 0);
        // The switches of the categories are kept.
        QCOMPARE(scalarInt(QStringLiteral("SELECT sikeres FROM %1.enaplokategoria WHERE kod = 10").arg(s)),
                 1);
    }

    // The stored names are Hungarian, while the language table offers an English text for one of
    // the events and LAN2 is set as the default language. A probe that compared the stored name
    // with the translated text would find a difference each time and ask for an upgrade without
    // end.
    void aTranslatedDefaultLanguageDoesNotRefreshTheCatalogueAgain() {
        JournalFixture fx(QStringLiteral("l"));
        const QString s = fx.systemSchema();
        DbConnection& su = TestEnv::Instance().Admin();
        su.exec(QStringLiteral(
                    "CREATE TABLE %1.language (id int GENERATED BY DEFAULT AS IDENTITY, str_key "
                    "varchar(50), o_type char(1), frm varchar(50), lan1 text, lan2 text, lan3 text, lan4 "
                    "text, lan5 text, lan6 text)")
                    .arg(s));
        // The table is made on the environment's admin connection, so the roles the module may
        // read it with have to be given the right explicitly.
        su.exec(
            QStringLiteral("GRANT SELECT ON %1.language TO %2, %3").arg(s, fx.userRole(), fx.adminRole()));
        su.exec(
            QStringLiteral(
                "INSERT INTO %1.language (str_key, o_type, lan1, lan2) VALUES ('rsSzamlaHelyesbStornozas', "
                "'M', 'Számla helyesbítése/stornózása', 'Invoice correction/cancellation')")
                .arg(s));
        auto admin = fx.Admin();
        journal::TNaplozas module;
        // The module gets a bare pointer and admin keeps the ownership. The connection is declared
        // before the module and so outlives it.
        module.SetRendszerConnection(admin.get());
        module.SetProgramDEFLanguage(QStringLiteral("LAN2"));
        module.SetProgramLanguage(QStringLiteral("LAN2"));
        QVERIFY(!module.RendszerDbKellUpgrade(*admin));
        // The language state is reset by a free function and belongs to no module object. It has
        // to go together with the table, or texts taken from it would reach the tests that follow.
        su.exec(QStringLiteral("DROP TABLE %1.language").arg(s));
        journal::ResetLanguageState();
    }

    // The upgrade must neither commit nor end a transaction it didn't begin. The same connection
    // reports that it is still inside, and a second session still sees no table.
    void theUpgradeRunsInsideTheHostsTransaction() {
        GatekeeperFixture gk(QStringLiteral("t"));
        auto admin = adminOf(gk);
        journal::TNaplozas module;
        admin->beginTrans();
        module.UpgradeRendszerDb(*admin);
        QVERIFY(admin->inTransaction());
        // Nothing of it is visible outside the host's transaction until the host commits.
        QCOMPARE(
            scalarInt(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = ? AND tablename = "
                                     "'enaplo'"),
                      {gk.systemSchema()}),
            0);
        // Creating tables is transactional in PostgreSQL, so the host's rollback takes the whole
        // upgrade back and the probe asks for it again.
        admin->rollbackTrans();
        QVERIFY(module.RendszerDbKellUpgrade(*admin));
    }

    // Provokes the same failure twice, first inside the host's transaction and then outside one,
    // because what remains afterwards differs: the host's rollback discards everything, while
    // without a transaction the finished steps stay.
    void aFailedStepKeepsWhatWentBeforeAndTheHostsTransactionUsable() {
        GatekeeperFixture gk(QStringLiteral("f"));
        const QString s = gk.systemSchema();
        // A table in the place of a view makes the step of the views fail.
        TestEnv::Instance().Admin().exec(
            QStringLiteral(
                "CREATE TABLE %1.vlathatoesemenyek (x int); ALTER TABLE %1.vlathatoesemenyek OWNER TO %2")
                .arg(s, gatekeeper::OwnerRole(gk.prefix)));
        auto admin = adminOf(gk);
        journal::TNaplozas module;
        admin->beginTrans();
        // The plugin raises the server's error to the host.
        auto plugin =
            journal::CreateNaplozas(JournalFixture::PluginVersion(), JournalFixture::PluginVersion());
        // The try block allows the message to be examined: it must name the object in the way, so
        // that the host can tell what stopped the upgrade.
        try {
            plugin->UpgradeRendszerDb(*admin);
            QFAIL("the failed step was not raised");
        } catch (const EDbError& e) {
            QVERIFY(e.message().contains(QStringLiteral("vlathatoesemenyek")));
        }
        // After an error PostgreSQL refuses further statements in a transaction unless it is
        // rolled back to a savepoint, so this query succeeds only if the failed step was undone by
        // itself. The 0 tells that the table was already created but not yet filled when the views
        // failed.
        QCOMPARE(admin->scalar(QStringLiteral("SELECT count(*) FROM enaplokategoria")).toInt(), 0);
        admin->rollbackTrans();
        // Outside a transaction the steps before the failure stay done, and the next run finishes.
        QVERIFY_THROWS_EXCEPTION(EDbError, module.UpgradeRendszerDb(*admin));
        // Asked from the other session, so the 1 means that the step was committed although the
        // run ended in an error.
        QCOMPARE(
            scalarInt(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = ? AND tablename = "
                                     "'enaplo'"),
                      {s}),
            1);
        // With the obstacle gone the probe has to recognise the half-finished schema, and one more
        // run must complete it on top of the tables already there.
        TestEnv::Instance().Admin().exec(QStringLiteral("DROP TABLE %1.vlathatoesemenyek").arg(s));
        QVERIFY(module.RendszerDbKellUpgrade(*admin));
        module.UpgradeRendszerDb(*admin);
        QVERIFY(!module.RendszerDbKellUpgrade(*admin));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included here,
// after the class.
CV_TEST_MAIN(TestJournalSchema)
#include "test_journal_schema.moc"
