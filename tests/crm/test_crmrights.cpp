// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM rights of a user or a position and the users' incoming-invoice groups: what is saved reads
// back the same, a subject given every right keeps a row that says so (a subject without one has no
// right), and a failed save leaves what was stored.
#include "CrmFixture.h"
#include "crm/rights/CrmRightsStore.h"
#include "crm/rights/InvoiceGroupPermissions.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

using namespace cv;

// Runs CrmRightsStore and InvoiceGroupPermissions against a real database held by one fixture that
// the cases share. Before each case init clears the tables and refills the user list, so a case
// starts from its own rows. A case saves through the class under test, then checks the outcome by
// raw SQL, by a fresh load, or both. The two failure cases add a CHECK constraint that refuses one
// row of a save, and a scope guard drops it again because the table outlives the case.
class TestCrmRights : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;

    DbConnection& db() { return fx->db(); }
    // The name is joined into the SQL text, so pass a fixed table name. The count covers the rows
    // of all subjects.
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    // Packs the subject's row into one string: the create, modify and delete letters, then user
    // code, position code and recorder. A second row for the same subject would be joined on with
    // a bar, so comparing with a single row also proves there is no duplicate.
    QString rowOf(const CrmRightSubject& s) {
        // Joining a NULL with || makes the whole result NULL, so both codes go through coalesce; a
        // position's row has no user code and shows a dash there.
        QSqlQuery q = db().exec(
            QStringLiteral(
                "SELECT letrehozas || modositas || torles || ':' || coalesce(felh_kod, '-') || ':' || "
                "coalesce(CAST(csoport_kod AS text), '-') || ':' || rogzito FROM crm_engedelyek WHERE ") +
                (s.user ? QStringLiteral("felh_kod = CAST(? AS text)") : QStringLiteral("csoport_kod = ?")),
            {s.code});
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        return rows.join(QLatin1Char('|'));
    }

private slots:
    void initTestCase() { fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_jogok_2026")); }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("bszcsop"), QStringLiteral("bszcsopengedelyek")});
        DbConnection& sys = fx->dm().RendszerConnection;
        sys.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS felhasznalok (kod integer, username varchar(50), "
                                "fullname varchar(100))"));
        // The table may be left from an earlier case; without the delete the two users would be
        // there twice.
        sys.exec(QStringLiteral("DELETE FROM felhasznalok"));
        sys.exec(QStringLiteral(
            "INSERT INTO felhasznalok VALUES (7, 'kiss', 'Kiss Anna'), (8, 'nagy', 'Nagy Béla')"));
    }

    void aPositionsRightsReadBackAsSaved() {
        CrmRightsStore store(db());
        const CrmRightSubject position{false, 3};
        CrmRightSettings s;
        s.create = false;
        s.modify = QStringLiteral("S");
        s.remove = QStringLiteral("N");
        s.excluded[ClerkList] = {2, 5};
        s.excluded[MediumList] = {4};
        // Save writes the row's key back into the settings it is given, so s cannot be const.
        store.Save(position, s, QStringLiteral("admin"));
        QVERIFY(s.rowCode > 0);
        QCOMPARE(rowOf(position), QStringLiteral("NSN:-:3:admin"));

        const CrmRightSettings loaded = store.Load(position);
        QCOMPARE(loaded.rowCode, s.rowCode);
        QVERIFY(!loaded.create);
        QCOMPARE(loaded.modify, QStringLiteral("S"));
        QCOMPARE(loaded.remove, QStringLiteral("N"));
        QCOMPARE(loaded.excluded[ClerkList], QSet<int>({2, 5}));
        QCOMPARE(loaded.excluded[MediumList], QSet<int>({4}));
        QVERIFY(loaded.excluded[ProjectList].isEmpty());

        // A second save changes the one row and replaces its lists.
        CrmRightSettings again = loaded;
        again.create = true;
        again.excluded[ClerkList] = {5};
        again.excluded[MediumList].clear();
        again.excluded[DirectionList] = {1};
        store.Save(position, again, QStringLiteral("admin2"));
        // The copy of loaded carried the row code along; the same code afterwards shows an update,
        // not a delete and insert.
        QCOMPARE(again.rowCode, s.rowCode);
        QCOMPARE(rowOf(position), QStringLiteral("ISN:-:3:admin2"));
        QCOMPARE(store.Load(position).excluded[ClerkList], QSet<int>({5}));
        // Clearing a list has to delete its stored rows: medium 4 from the first save must be
        // gone.
        QCOMPARE(count(QStringLiteral("crm_e_kozeg")), 0);
        QCOMPARE(count(QStringLiteral("crm_e_irany")), 1);
    }

    void everyRightKeepsTheUsersRow() {
        CrmRightsStore store(db());
        const CrmRightSubject user{true, 7};
        // A user nobody gave rights to has none.
        const CrmRightSettings none = store.Load(user);
        QVERIFY(!none.create);
        QCOMPARE(none.modify, QStringLiteral("N"));
        QCOMPARE(none.remove, QStringLiteral("N"));
        QCOMPARE(none.rowCode, 0);

        // Fresh settings grant everything, so lowering modify alone gives INM.
        CrmRightSettings s;
        s.modify = QStringLiteral("N");
        s.excluded[ProjectList] = {1};
        store.Save(user, s, QStringLiteral("admin"));
        QCOMPARE(rowOf(user), QStringLiteral("INM:7:-:admin"));

        // No row code is passed here, yet Save must find the row user 7 already has and return its
        // code.
        CrmRightSettings all;
        store.Save(user, all, QStringLiteral("admin"));
        QCOMPARE(all.rowCode, s.rowCode);
        QCOMPARE(rowOf(user), QStringLiteral("IMM:7:-:admin"));
        QCOMPARE(count(QStringLiteral("crm_e_projekt")), 0);
        const CrmRightSettings loaded = store.Load(user);
        QVERIFY(loaded.create);
        QCOMPARE(loaded.modify, QStringLiteral("M"));
        QCOMPARE(loaded.rowCode, s.rowCode);
    }

    void aFailedListLeavesTheStoredRights() {
        CrmRightsStore store(db());
        // Position 0 is a subject like the others and has its own row.
        const CrmRightSubject position{false, 0};
        CrmRightSettings s;
        s.remove = QStringLiteral("S");
        s.excluded[MediumList] = {1};
        store.Save(position, s, QStringLiteral("admin"));
        db().exec(
            QStringLiteral("ALTER TABLE crm_e_kozeg ADD CONSTRAINT cv_teszt_kozeg CHECK (kozeg_kod < 9)"));
        // Runs on each way out, also when a failed QVERIFY or QCOMPARE returns early; a constraint
        // left behind would disturb later cases.
        const test::Finally dropped(
            [this] { db().exec(QStringLiteral("ALTER TABLE crm_e_kozeg DROP CONSTRAINT cv_teszt_kozeg")); });
        CrmRightSettings changed = store.Load(position);
        changed.remove = QStringLiteral("N");
        // Medium 2 satisfies the constraint and 9 breaks it, so the save fails with part of its
        // work possibly done.
        changed.excluded[MediumList] = {2, 9};
        bool failed = false;
        try {
            store.Save(position, changed, QStringLiteral("admin2"));
        } catch (const ECrmRightsSaveError& e) {
            failed = true;
            QCOMPARE(e.part, int(MediumList));
        }
        QVERIFY(failed);
        // Delete is still S and the recorder still admin: the main row is restored along with the
        // list.
        QCOMPARE(rowOf(position), QStringLiteral("IMS:-:0:admin"));
        QCOMPARE(store.Load(position).excluded[MediumList], QSet<int>({1}));
    }

    void theUsersOfAPositionIncludeThoseWithoutAClerk() {
        // The clerk KISS matches the login kiss in spite of the case and puts user 7 in position
        // 3. Nagy has no clerk, so he counts under position 0 and his text has no clerk name in
        // brackets.
        fx->clerk(1, QStringLiteral("KISS"), 1, 1, 1, 3);
        CrmRightsStore store(db());
        QCOMPARE(store.UsersOfPosition(3), QSet<int>({7}));
        QCOMPARE(store.UsersOfPosition(0), QSet<int>({8}));
        const QList<CrmCodeItem> users = store.Users();
        QCOMPARE(users.size(), 2);
        QCOMPARE(users[0].text, QStringLiteral("Kiss Anna (Ügyintéző 1)"));
        QCOMPARE(users[1].text, QStringLiteral("Nagy Béla"));
    }

    void invoiceGroupsAreReplacedTogether() {
        fx->shop.insert(QStringLiteral("bszcsop"),
                        {{"csoport", 1}, {"kod", 1}, {"megnevezes", QStringLiteral("Rezsi")}});
        fx->shop.insert(QStringLiteral("bszcsop"),
                        {{"csoport", 1}, {"kod", 2}, {"megnevezes", QStringLiteral("Áru")}});
        // A row of a group that is gone.
        fx->shop.insert(
            QStringLiteral("bszcsopengedelyek"),
            {{"csoport", 1}, {"kod", 9}, {"username", QStringLiteral("kiss")}, {"engedelyezett", 1}});
        InvoiceGroupPermissions groups(db());
        groups.Load();
        QCOMPARE(groups.Users().size(), 2);
        groups.SetAllowed(QStringLiteral("kiss"), 1, 2, true);
        groups.SetAllowed(QStringLiteral("nagy"), 1, 1, true);
        groups.Save();

        InvoiceGroupPermissions again(db());
        again.Load();
        // Lists a user's groups as name:flag in the order of the entries. The user must be among
        // those loaded, as the result of User is dereferenced unchecked.
        auto allowed = [&](const QString& user) {
            QStringList on;
            for (const InvoiceGroupEntry& e : again.User(user)->entries)
                on << QStringLiteral("%1:%2").arg(e.name).arg(e.allowed ? 1 : 0);
            return on.join(QLatin1Char(' '));
        };
        QCOMPARE(allowed(QStringLiteral("kiss")), QStringLiteral("Rezsi:0 Áru:1"));
        QCOMPARE(allowed(QStringLiteral("nagy")), QStringLiteral("Rezsi:1 Áru:0"));
        // Two users times two groups give 4 rows, since a refused group is stored too, with flag
        // 0. The row of group 9 would make it 5.
        QCOMPARE(count(QStringLiteral("bszcsopengedelyek")), 4);
    }

    void aFailedGroupSaveKeepsTheOldRows() {
        fx->shop.insert(QStringLiteral("bszcsop"),
                        {{"csoport", 1}, {"kod", 1}, {"megnevezes", QStringLiteral("Rezsi")}});
        fx->shop.insert(
            QStringLiteral("bszcsopengedelyek"),
            {{"csoport", 1}, {"kod", 1}, {"username", QStringLiteral("kiss")}, {"engedelyezett", 1}});
        InvoiceGroupPermissions groups(db());
        groups.Load();
        groups.SetAllowed(QStringLiteral("kiss"), 1, 1, false);
        // Only nagy's row is refused. The new row for kiss is valid by itself, so this shows that
        // the save is undone as a whole.
        db().exec(QStringLiteral(
            "ALTER TABLE bszcsopengedelyek ADD CONSTRAINT cv_teszt_nagy CHECK (username <> 'nagy')"));
        const test::Finally dropped([this] {
            db().exec(QStringLiteral("ALTER TABLE bszcsopengedelyek DROP CONSTRAINT cv_teszt_nagy"));
        });
        QVERIFY_THROWS_EXCEPTION(std::exception, groups.Save());
        // The login is joined to its flag: kiss0 would mean that half of the save survived, and an
        // emptied table would give an empty string.
        QCOMPARE(db().scalar(QStringLiteral(
                                 "SELECT string_agg(username || engedelyezett, ',') FROM bszcsopengedelyek"))
                     .toString(),
                 QStringLiteral("kiss1"));
    }
};

CV_TEST_MAIN(TestCrmRights)
#include "test_crmrights.moc"
