// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM settings: a code row in use is refused with the sentence of its list and one that is free
// goes with its access rows; the clerks imported from the system users; the forbidden statuses of a
// role kept in code order and stored whole, also by two workstations at once; the mandatory data and
// the customer groups' names written by OK and nothing written by Cancel.
#include "CrmFixture.h"
#include "common/DataGrid.h"
#include "common/Language.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "crm/settings/ClerkImport.h"
#include "crm/settings/CrmCodeLists.h"
#include "crm/settings/CrmSettingsStore.h"
#include "crm/settings/ForbiddenStatuses.h"
#include "crm/settings/Tcrm_beallit.h"
#include "crm/settings/TfrmAvailableStatus.h"
#include "support/LanguageSource.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <thread>

using namespace cv;

// Each test seeds its rows with SQL, drives a settings window or calls a store function directly,
// then reads the tables back to judge the result. One fixture serves all tests; init empties the
// tables before every test function and every data row, so no test may rely on rows left by an
// earlier one.
class TestCrmSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    // Filled by the LogEvent hook that init installs: the event's id and its document text, the
    // two middle arguments being dropped.
    QList<std::pair<int, QString>> m_events;

    // Valid only between initTestCase and cleanupTestCase, while the fixture exists.
    DbConnection& db() { return fx->db(); }
    // Meant for count queries, which give one number even on an empty table. A value that is not a
    // number would come out of toInt as 0.
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    void run(const QStringList& statements) {
        for (const QString& s : statements)
            db().exec(s);
    }
    // Keeps only the first column, so a test that needs several columns joins them in the SELECT.
    // The rows come in the query's order; a test expecting more than one row therefore needs an
    // ORDER BY.
    QStringList rows(const QString& sql) {
        QSqlQuery q = db().exec(sql);
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_beallit_2026"));
        // Every right is granted, so no test fails for want of one. The administrator check of the
        // import is separate and is set on the window itself.
        Session().HasRight = [](const QString&) { return true; };
        DbConnection& sys = fx->dm().RendszerConnection;
        // The system users are reached through RendszerConnection, not through db(). IF NOT EXISTS
        // accepts a table that is already there, and canlogin defaults to 1, so a user inserted
        // without it may log in.
        sys.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS felhasznalok (kod integer, username varchar(50), "
                                "fullname varchar(100), canlogin smallint NOT NULL DEFAULT 1)"));
    }
    void cleanupTestCase() {
        // The session hooks are global and the LogEvent lambda holds this object's pointer, so
        // both are taken away before the fixture and the test object go.
        Session().HasRight = nullptr;
        Session().LogEvent = nullptr;
        fx.reset();
    }
    // Qt Test runs this before each data row too, which deletingACodeRow needs: its checks count
    // whole tables, and a row left by the previous case would spoil them.
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_kozeg"), QStringLiteral("crm_forras"),
                        QStringLiteral("crm_megkereses"), QStringLiteral("crm_ugyintezo"),
                        QStringLiteral("crm_beosztas"), QStringLiteral("reszleg"),
                        QStringLiteral("crm_tiltott_statusz"), QStringLiteral("crm_statusz"),
                        QStringLiteral("crm_ugyfel_kotelezo"), QStringLiteral("nyomtatasisablonok"),
                        QStringLiteral("crm_megkeresesalap"), QStringLiteral("crm_ugyfel_struktura"),
                        QStringLiteral("crm_ugyfelstruktura_statusz"), QStringLiteral("irszam")});
        // The users sit behind the other connection, so they need a DELETE of their own; otherwise
        // the users of one import test would be offered to the next.
        fx->dm().RendszerConnection.exec(QStringLiteral("DELETE FROM felhasznalok"));
        m_events.clear();
        Session().LogEvent = [this](int id, int, const QString&, const QString& document) {
            m_events.append({id, document});
        };
    }

    // A row describes either a refusal or a delete. With a refusal key, the warning and its
    // sentence are expected and the list of emptied tables stays empty; with an empty key, the
    // delete must go through and each query in the last list must count 0. Event 0 means that
    // nothing may be logged.
    void deletingACodeRow_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("refusal"); // the warning's key; empty: deleted
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("gone"); // counts that must be 0 after the delete
        QTest::addColumn<int>("event");
        // The source row points at the medium through its kozeg column, and that single use is
        // enough to refuse the delete.
        QTest::newRow("a medium a source uses")
            << "CRM_KOZEG"
            << "MEGKERESTORZSADAT"
            << QStringList{"INSERT INTO crm_kozeg (kod, megnevezes) VALUES (5, 'Telefon')",
                           "INSERT INTO crm_forras (kod, megnevezes, kozeg) VALUES (1, 'Web', 5)"}
            << "KOD"
            << "5"
            << "MSG_NEM_LEHET_TOROLNI"
            << "Ezt a tételt nem lehet törölni!" << QStringList{} << 0;
        // The only use of department 3 is the role's reszlegszam, so the role alone must cause the
        // refusal. Departments answer with a message key of their own instead of the general one.
        QTest::newRow("a department only a role uses")
            << "RESZLEG"
            << "BIZCSOPADAT"
            << QStringList{"INSERT INTO reszleg (reszkod, resznev) VALUES (3, 'Értékesítés')",
                           "INSERT INTO crm_beosztas (kod, megnevezes, reszlegszam) VALUES (1, 'Vezető', 3)"}
            << "RESZKOD"
            << "3"
            << "MSG_RESZLEGSZAM_KONYVELVE"
            << "A részlegszámot nem lehet törölni mert könyvelés történt vele!" << QStringList{} << 0;
        // The base text has nyelvkod 0 and the template nyelvkod 1; they are tied only by
        // alapszovegkod 2. A count limited to the base text's language would find 0 and let the
        // row go. The one template is the 1 in the expected sentence.
        QTest::newRow("an inquiry base text a template of another language uses")
            << "CRM_MEGKERESESALAP"
            << "MEGKERESTORZSADAT"
            << QStringList{"INSERT INTO crm_megkeresesalap (kod, megnevezes, nyelvkod) VALUES (2, 'Ajánlat', "
                           "0)",
                           "INSERT INTO nyomtatasisablonok (megnevezes, alapszovegkod, tipus, "
                           "fejleclathatosag, "
                           "tetellathatosag, nyelvkod) VALUES ('Angol', 2, 'F', '', '', 1)"}
            << "KOD"
            << "2"
            << "MSG_NEM_LEHET_TOROLNI_HIVATKOZAS"
            << "Ezt a tételt nem lehet törölni, mert hivatkozás történik rá: (Hivatkozások száma: 1)"
            << QStringList{} << 0;
        QTest::newRow("a contact-person type a contact person has")
            << "CRM_UGYFELSTRUKTURA_STATUSZ"
            << "UGYFELTORZSADAT"
            << QStringList{"INSERT INTO crm_ugyfelstruktura_statusz (kod, megnevezes) VALUES (4, 'Beszerző')",
                           "INSERT INTO crm_ugyfel_struktura (ugyfelkod, nev, alapertelmezett, statuszkod) "
                           "VALUES (1, 'Kovács Éva', 0, 4)"}
            << "KOD"
            << "4"
            << "MSG_NEM_LEHET_TOROLNI"
            << "Ezt a tételt nem lehet törölni!" << QStringList{} << 0;
        // The access rows hang two levels deep: crm_engedelyek row 40 belongs to the role by
        // csoport_kod 7, and the crm_e_ rows belong to that row by engedely_kod 40. Role 8 has a
        // forbidden status as well, which is why that check filters by role instead of counting
        // the whole table.
        QTest::newRow("a role with its forbidden statuses and access rows")
            << "CRM_BEOSZTAS"
            << "EGYEBTORZSADAT"
            << QStringList{"INSERT INTO crm_beosztas (kod, megnevezes) VALUES (7, 'Gyakornok')",
                           "INSERT INTO crm_tiltott_statusz VALUES (7, 1), (7, 2), (8, 1)",
                           "INSERT INTO crm_engedelyek (kod, csoport_kod, letrehozas, modositas, torles, "
                           "rogzito, "
                           "rogz_datum) VALUES (40, 7, 'I', 'S', 'N', 'admin', current_date)",
                           "INSERT INTO crm_e_kozeg (engedely_kod, kozeg_kod) VALUES (40, 1)",
                           "INSERT INTO crm_e_projekt (engedely_kod, projekt_kod) VALUES (40, 2)"}
            << "KOD"
            << "7" << QString() << QString()
            << QStringList{"SELECT count(*) FROM crm_beosztas",
                           "SELECT count(*) FROM crm_tiltott_statusz WHERE beosztas_kod = 7",
                           "SELECT count(*) FROM crm_engedelyek", "SELECT count(*) FROM crm_e_kozeg",
                           "SELECT count(*) FROM crm_e_projekt"}
            << 0;
        // Here the referring rows do not block the delete. Being in a role's forbidden set is no
        // use of the status, so both roles' rows go with it.
        QTest::newRow("a status leaves every role's forbidden set")
            << "CRM_STATUSZ"
            << "MEGKERESTORZSADAT"
            << QStringList{"INSERT INTO crm_statusz (kod, megnevezes, atvet) VALUES (9, 'Lezárt', 0)",
                           "INSERT INTO crm_tiltott_statusz VALUES (1, 9), (2, 9)"}
            << "KOD"
            << "9" << QString() << QString()
            << QStringList{"SELECT count(*) FROM crm_statusz", "SELECT count(*) FROM crm_tiltott_statusz"}
            << 0;
        // The key is a text, not a number. This is the one case that logs: event 12037, with the
        // postal code as its document.
        QTest::newRow("a postal code without a check, with its event")
            << "IRSZAM"
            << "UGYFELTORZSADAT"
            << QStringList{"INSERT INTO irszam (irszam, helyseg) VALUES ('1111', 'Budapest')"} << "IRSZAM"
            << "1111" << QString() << QString() << QStringList{"SELECT count(*) FROM irszam"} << 12037;
    }
    // The setup runs before the window is shown, so the rows are there when the list is read. The
    // dialogs are scripted before the click because they open and are answered while the click
    // handler is still running.
    void deletingACodeRow() {
        QFETCH(QString, node);
        QFETCH(QString, parent);
        QFETCH(QStringList, setup);
        QFETCH(QString, keyColumn);
        QFETCH(QString, key);
        QFETCH(QString, refusal);
        QFETCH(QString, sentence);
        QFETCH(QStringList, gone);
        QFETCH(int, event);
        run(setup);
        Tcrm_beallit window;
        window.FormShow();
        QVERIFY(window.SelectNode(node, parent));
        // The click handler takes no argument and works on the table's current row, so the row has
        // to be located first.
        QVERIFY(window.torzstabla->locate(keyColumn, {key}));
        test::ScriptedDialogs dialogs;
        // A refusal shows its warning alone: the confirmation question is not scripted there, so
        // the use has to be found before the user is asked.
        if (refusal.isEmpty())
            dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_CONFIRMDELETE")).answer(mrYes);
        else
            dialogs.expect(DialogKind::Warning, refusal).saying(sentence);
        window.DelTorzsItemButtonClick();
        dialogs.verifyDone(__FILE__, __LINE__);
        // The query itself is the failure message, so a failed check names the table that still
        // has rows.
        for (const QString& check : gone)
            QVERIFY2(count(check) == 0, qPrintable(check));
        // After a refusal the row must still be found in the window's own table.
        if (!refusal.isEmpty())
            QVERIFY(window.torzstabla->locate(keyColumn, {key}));
        QCOMPARE(m_events.size(), event ? 1 : 0);
        if (event)
            QCOMPARE(m_events.first(), std::make_pair(event, key));
    }

    // The delete counts the uses again inside its transaction: a use recorded after the window's count
    // (another workstation's) refuses it, and the access rows stay with the row.
    void theDeleteItselfRefusesARowInUse() {
        run({QStringLiteral("INSERT INTO crm_kozeg (kod, megnevezes) VALUES (5, 'Telefon')"),
             QStringLiteral("INSERT INTO crm_e_kozeg (engedely_kod, kozeg_kod) VALUES (40, 5)")});
        const int inquiry = fx->inquiry(fx->customer(QStringLiteral("Vevő Kft.")), QStringLiteral("teszt"));
        auto other = fx->workstation();
        // The use is written over a second connection, and no window takes part in this test. The
        // count of 1 checked below can therefore only come from DeleteCrmCodeRow itself.
        other->exec(QStringLiteral("UPDATE crm_megkereses SET kozeg = 5 WHERE kod = ?"), {inquiry});
        const CrmDeleteResult r = DeleteCrmCodeRow(db(), *FindCrmCodeList(QStringLiteral("CRM_KOZEG")), 5);
        QVERIFY(r.outcome == CrmDeleteOutcome::InUse);
        QCOMPARE(r.references, 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM crm_kozeg")), 1);
        // The access row was there before the call and must survive it: a refused delete may not
        // leave half of its work behind.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM crm_e_kozeg")), 1);
    }

    // The administrator's import: users who may log in and are no clerks yet, named by the full name
    // or the login, with their monograms, numbered on from the highest clerk.
    void theAdministratorImportsTheUsers() {
        DbConnection& sys = fx->dm().RendszerConnection;
        // Each user stands for one rule. szabo is imported under the full name; NAGY is already a
        // clerk; tilos has canlogin 0 and is left out; edit has no full name and takes the login
        // as name. That makes the 2 records of the message.
        sys.exec(QStringLiteral("INSERT INTO felhasznalok (kod, username, fullname, canlogin) VALUES "
                                "(1, 'szabo', 'Szabó Gyula', 1), (2, 'NAGY', 'Nagy Péter', 1), "
                                "(3, 'tilos', 'Tiltott Tamás', 0), (4, 'edit', '', 1)"));
        // The clerk's login is written in small letters and the user's in capitals, so the import
        // has to match logins without regard to case. Code 4 is also the highest clerk, so the new
        // ones become 5 and 6.
        fx->clerk(4, QStringLiteral("nagy"), 1, 1, 1);
        Tcrm_beallit window;
        window.IsAdministrator = [] { return true; };
        window.FormShow();
        QVERIFY(window.SelectNode(QStringLiteral("CRM_UGYINTEZO")));
        QVERIFY(window.ImportButton->isEnabled());
        test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgImportaljaAFelhasznalokat"))
            .answer(mrYes);
        dialogs.expect(DialogKind::Information, QStringLiteral("msgBeolvasottRekordok"))
            .saying(QStringLiteral("A beolvasott rekordok száma: 2"));
        window.ImportButtonClick();
        dialogs.verifyDone(__FILE__, __LINE__);
        // concat_ws leaves out NULL values, which would silently shorten a row's text; coalesce
        // puts a dash in place of a missing monogram, as for clerk 4. The last row reads: code 6,
        // name edit, monogram E, login edit, active 1.
        QCOMPARE(
            rows(QStringLiteral(
                "SELECT concat_ws(' ', kod, nev, coalesce(monogram, '-'), loginname_id, aktiv) "
                "FROM crm_ugyintezo ORDER BY kod")),
            (QStringList{QStringLiteral("4 Ügyintéző 4 - nagy 1"),
                         QStringLiteral("5 Szabó Gyula SZGY szabo 1"), QStringLiteral("6 edit E edit 1")}));
        // Everyone is a clerk now: the count is 0.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgImportaljaAFelhasznalokat"))
            .answer(mrYes);
        dialogs.expect(DialogKind::Information, QStringLiteral("msgBeolvasottRekordok"))
            .saying(QStringLiteral("A beolvasott rekordok száma: 0"));
        window.ImportButtonClick();
        dialogs.verifyDone(__FILE__, __LINE__);
    }

    void onlyTheAdministratorImports() {
        // canlogin is left to its default of 1, so this user could be imported, and the 0 clerks
        // at the end are due to the refusal alone.
        fx->dm().RendszerConnection.exec(QStringLiteral(
            "INSERT INTO felhasznalok (kod, username, fullname) VALUES (1, 'szabo', 'Szabó Gyula')"));
        Tcrm_beallit window;
        window.IsAdministrator = [] { return false; };
        window.FormShow();
        QVERIFY(window.SelectNode(QStringLiteral("CRM_UGYINTEZO")));
        QVERIFY(!window.ImportButton->isEnabled());
        test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_MUVELETHEZ_NINCS_ENGEDELY"));
        // The handler is called directly although the button is disabled: it has to check the
        // right itself and not rely on the button's state.
        window.ImportButtonClick();
        dialogs.verifyDone(__FILE__, __LINE__);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM crm_ugyintezo")), 0);
    }

    void monogramsOfHungarianNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("monogram");
        // Sz and Gy each count as one Hungarian letter, so the two words give SZ and GY, not S and
        // G.
        QTest::newRow("two-letter letters") << "Szabó Gyula"
                                            << "SZGY";
        QTest::newRow("three words") << "Kiss Anna Mária"
                                     << "KAM";
        // Dzs is one letter of three characters and has to be tried before the shorter Dz, which
        // would give DZB.
        QTest::newRow("dzs") << "Dzsudzsák Balázs"
                             << "DZSB";
        QTest::newRow("one word") << "edit"
                                  << "E";
    }
    void monogramsOfHungarianNames() {
        QFETCH(QString, name);
        QFETCH(QString, monogram);
        QCOMPARE(ClerkMonogram(name), monogram);
    }

    // Statuses moved between the lists land at their code's place; at least one must stay usable; the
    // role's rows are replaced as a whole.
    void aRolesForbiddenStatuses() {
        // The codes are inserted out of order, and 10 sorts before 2 as text, so the expected
        // 2,3,10 holds only if codes are compared as numbers. Role 5's row must neither be loaded
        // with role 1 nor be touched by its save.
        run({QStringLiteral("INSERT INTO crm_statusz (kod, megnevezes, atvet) VALUES (2, 'Nyitott', 0), "
                            "(10, 'Lezárt', 0), (3, 'Folyamatban', 0)"),
             QStringLiteral("INSERT INTO crm_tiltott_statusz VALUES (1, 10), (5, 2)")});
        RoleStatuses s = LoadRoleStatuses(db(), QStringLiteral("1"));
        QCOMPARE(s.forbidden.size(), 1);
        // MoveStatus takes the item at the given index out of the first list and puts it into the
        // second. Here status 10, the only forbidden one, becomes usable.
        MoveStatus(s.forbidden, s.usable, 0);
        auto codes = [](const QList<StatusItem>& l) {
            QStringList c;
            for (const StatusItem& i : l)
                c << i.code;
            return c.join(QLatin1Char(','));
        };
        QCOMPARE(codes(s.usable).split(QLatin1Char(',')).last(), QStringLiteral("10"));
        // Counting down keeps the remaining indexes valid, since each move shortens the list. The
        // statuses arrive as 10, 3, 2 and must still end up as 2,3,10.
        for (int i = int(s.usable.size()) - 1; i >= 0; --i)
            MoveStatus(s.usable, s.forbidden, i);
        QCOMPARE(codes(s.forbidden), QStringLiteral("2,3,10"));
        QVERIFY(SaveForbiddenStatuses(db(), QStringLiteral("1"), s) == ForbiddenStatusSave::NoUsableStatus);
        // The refused save has left the stored set as it was: still 10 alone, not the three
        // statuses held in memory.
        QCOMPARE(rows(QStringLiteral("SELECT statusz_kod FROM crm_tiltott_statusz WHERE beosztas_kod = 1")),
                 QStringList{QStringLiteral("10")});
        // Index 1 of 2,3,10 is status 3. It becomes the one usable status, and 2 and 10 are left
        // to be stored.
        MoveStatus(s.forbidden, s.usable, 1);
        QVERIFY(SaveForbiddenStatuses(db(), QStringLiteral("1"), s) == ForbiddenStatusSave::Saved);
        QCOMPARE(rows(QStringLiteral("SELECT statusz_kod FROM crm_tiltott_statusz WHERE beosztas_kod = 1 "
                                     "ORDER BY statusz_kod")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("10")}));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM crm_tiltott_statusz WHERE beosztas_kod = 5")), 1);
    }

    // The window refuses an OK that leaves no usable status with its sentence and stays open.
    void theWindowRefusesNoUsableStatus() {
        run({QStringLiteral("INSERT INTO crm_beosztas (kod, megnevezes) VALUES (1, 'Vezető')"),
             QStringLiteral("INSERT INTO crm_statusz (kod, megnevezes, atvet) VALUES (1, 'Nyitott', 0), (2, "
                            "'Kész', 0)")});
        TfrmAvailableStatus window;
        window.RoleCode = QStringLiteral("1");
        window.FormShow();
        // After this call no status is usable, which is the state that OK has to refuse.
        window.MoveItems(false, true);
        test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgAllClassHidden"))
            .saying(QStringLiteral("Minimum egy státusz ki kell választani!"));
        // A false result means that the window stays open; the count below shows that nothing was
        // stored.
        QVERIFY(!window.btnOKClick());
        dialogs.verifyDone(__FILE__, __LINE__);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM crm_tiltott_statusz")), 0);
    }

    // Two workstations storing the same role's set at once leave one of the two sets whole.
    void twoWorkstationsStoreOneRole() {
        run({QStringLiteral(
            "INSERT INTO crm_statusz (kod, megnevezes, atvet) VALUES (1, 'A', 0), (2, 'B', 0), "
            "(3, 'C', 0), (4, 'D', 0)")});
        RoleStatuses first = LoadRoleStatuses(db(), QStringLiteral("1"));
        // Both sets start from the same loaded state. The first moves index 0 twice, which takes
        // status 1 and then 2, as 2 has moved up to index 0; the second moves index 2, status 3.
        // The sets share no code, so a mixture such as 1,2,3 can be told from either.
        RoleStatuses second = first;
        MoveStatus(first.usable, first.forbidden, 0);
        MoveStatus(first.usable, first.forbidden, 0);
        MoveStatus(second.usable, second.forbidden, 2);
        // Both threads may count a failure, hence the atomic.
        std::atomic<int> failures{0};
        auto station = [&](const RoleStatuses& s) {
            // An exception that left a thread's function would end the whole program, so it is
            // caught here and counted. The connection is opened inside the try, so a failure to
            // connect counts too, and each thread uses only the one it opened.
            try {
                auto connection = fx->workstation();
                // Twenty saves on each side make it likely that the two threads really overlap.
                for (int n = 0; n < 20; ++n)
                    SaveForbiddenStatuses(*connection, QStringLiteral("1"), s);
            } catch (const std::exception&) {
                ++failures;
            }
        };
        std::thread a([&] { station(first); });
        std::thread b([&] { station(second); });
        a.join();
        b.join();
        QCOMPARE(failures.load(), 0);
        // All codes come back as one text in code order. With no rows string_agg gives NULL, which
        // becomes an empty string here and fails the check below.
        const QString stored =
            rows(QStringLiteral("SELECT string_agg(CAST(statusz_kod AS text), ',' ORDER BY "
                                "statusz_kod) FROM crm_tiltott_statusz WHERE beosztas_kod = 1"))
                .value(0);
        QVERIFY2(stored == QLatin1String("1,2") || stored == QLatin1String("3"), qPrintable(stored));
    }

    // OK writes the 22 rows, the label format and the groups' names (of the interface language under its
    // own keys, apostrophes as typed); Cancel after "&Alapértelmezett" writes nothing, and the next
    // showing has the stored ticks again.
    // A letter typed without Alt never presses a button: on the postal codes it is the start of the
    // quick search, also the letters of "Ú&j" and "&Módosít".
    void aPlainLetterSearchesAndAltPressesTheButton() {
        fx->shop.insert(QStringLiteral("irszam"),
                        {{"irszam", QStringLiteral("6720")}, {"helyseg", QStringLiteral("Szeged")}});
        Tcrm_beallit window;
        // Keyboard focus and shortcuts need a window that is shown and active, so this test shows
        // it and waits instead of only calling FormShow.
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.SelectNode(QStringLiteral("IRSZAM")));
        window.dbgTorzs->setFocus();
        QStringList searched;
        test::ScriptedDialogs dialogs;
        for (const char* letter : {"j", "m"}) {
            // The handler notes what the search field holds when the dialog opens, then closes it
            // with Rejected. Each letter needs its own expectation, and the text must be that
            // letter alone.
            dialogs.onWindow(QStringLiteral("GyorskeresesForm"), [&searched](QDialog& d) {
                searched << d.findChild<QLineEdit*>(QStringLiteral("wwIncrementalSearch1"))->text();
                return int(QDialog::Rejected);
            });
            QTest::keyClick(window.dbgTorzs, *letter);
            // Checked inside the loop, so a letter that opens no search fails at once and not
            // after the next one.
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        QCOMPARE(searched, (QStringList{"j", "m"}));
        // On a code list without a quick search a plain letter presses nothing either (an editor
        // opened would fail the test): only Alt with the letter presses a button.
        QVERIFY(window.SelectNode(QStringLiteral("CRM_FORRAS")));
        window.dbgTorzs->setFocus();
        for (const char letter : {'j', 'm', 't'})
            QTest::keyClick(window.dbgTorzs, letter);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The buttons' keys are their letters with Alt.
        QCOMPARE(window.NewTorzsItemButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_J));
        QCOMPARE(window.UpdateTorzsItemButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_M));
        QCOMPARE(window.DelTorzsItemButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_T));
        window.reject();
    }

    void okWritesTheMandatoryDataAndCancelNothing() {
        // The language is set before the window is created and changed back only after OK, so the
        // group names are written while LAN3 is in force; that is why the key read below ends in
        // LAN3.
        test::UseLanguage(QStringLiteral("LAN3"));
        Tcrm_beallit window;
        window.FormShow();
        QVERIFY(window.SelectNode(QStringLiteral("KOTELEZO")));
        QCOMPARE(window.PageCtrl->currentWidget(), window.tsUgyfelKotelezoAdatok);
        // The table is empty at this point, so the boxes show the defaults: only index 1 is
        // ticked. A box's index is one less than its kod, so this is kod 2, and the box at index 2
        // ticked next is kod 3.
        for (QCheckBox* box : window.MandatoryBoxes)
            QCOMPARE(box->isChecked(), box == window.MandatoryBoxes[1]);
        window.MandatoryBoxes[2]->setChecked(true);
        window.chkDolt->setChecked(true);
        window.chkFelkover->setChecked(false);
        // Index 1 is the second group: its name goes into the table row with kod 21 and also into
        // the company setting whose key says 2.csoport. The apostrophe must reach both unchanged.
        window.UcsopNev[1]->setText(QStringLiteral("Partner's"));
        window.OkBtnClick();
        test::UseLanguage(QStringLiteral("LAN1"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM crm_ugyfel_kotelezo")), 22);
        QCOMPARE(rows(QStringLiteral("SELECT kod FROM crm_ugyfel_kotelezo WHERE ertek = 1 ORDER BY kod")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(rows(QStringLiteral("SELECT megnevezes FROM crm_ugyfel_kotelezo WHERE kod = 21")),
                 QStringList{QStringLiteral("Partner's")});
        QCOMPARE(ReadCompanySetting(QStringLiteral("Ugyfel 2.csoport LAN3"), QString()),
                 QStringLiteral("Partner's"));
        // The key must match character by character, including its accents and the two spaces
        // before the last word. The 1 in second place comes from chkDolt.
        QCOMPARE(ReadCompanySetting(QStringLiteral("Ügyfél kötelező adat  betűstílus"), QString()),
                 QStringLiteral("0;1;0;0;"));

        window.FormShow();
        test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgAlapertelmezesVissza")).answer(mrYes);
        // The defaults change only the boxes on screen. The rows read after reject are still 2 and
        // 3, so the reset was not written.
        window.btnKotelezoAlapertClick();
        dialogs.verifyDone(__FILE__, __LINE__);
        QVERIFY(!window.MandatoryBoxes[2]->isChecked());
        window.reject();
        QCOMPARE(rows(QStringLiteral("SELECT kod FROM crm_ugyfel_kotelezo WHERE ertek = 1 ORDER BY kod")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        // The same window object is shown again, with its boxes last set to the defaults. The
        // ticks can only be back if FormShow reads the stored values anew.
        window.FormShow();
        QVERIFY(window.MandatoryBoxes[2]->isChecked());
        QVERIFY(window.chkDolt->isChecked());
    }

    // More rows than data: the table is emptied and written again with one row per datum.
    void anOverfullTableIsRewritten() {
        // i % 5 gives the codes 0 to 4 six times each: 30 rows, more than the 22 data, and full of
        // duplicates.
        for (int i = 0; i < 30; ++i)
            db().exec(
                QStringLiteral("INSERT INTO crm_ugyfel_kotelezo (kod, megnevezes, ertek) VALUES (?, 'x', 1)"),
                {i % 5});
        Tcrm_beallit window;
        window.FormShow();
        window.OkBtnClick();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM crm_ugyfel_kotelezo")), 22);
        // Both counts are needed: 22 rows alone could hide a duplicate, and 22 different codes
        // alone could hide leftover rows.
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT kod) FROM crm_ugyfel_kotelezo")), 22);
    }

    // An empty group name is the default again when the field is left.
    void anEmptyGroupNameBecomesTheDefault() {
        Tcrm_beallit window;
        window.FormShow();
        QVERIFY(window.SelectNode(QStringLiteral("UGYFELCSOP")));
        // A child widget counts as visible only while its window is shown, so the page is judged
        // only if the window is visible.
        QVERIFY(window.UcsopNev[0]->isVisible() || !window.isVisible());
        window.UcsopNev[0]->setText(QString());
        // setText does not emit editingFinished, so the signal is raised by hand to stand for
        // leaving the field.
        QMetaObject::invokeMethod(window.UcsopNev[0], "editingFinished");
        QCOMPARE(window.UcsopNev[0]->text(), QStringLiteral("1. csoport"));
    }
};

// The class carries Q_OBJECT and is defined in a .cpp file, so its moc file has to be included
// here, after the class; without it the program would not link.
CV_TEST_MAIN(TestCrmSettings)
#include "test_crmsettings.moc"
