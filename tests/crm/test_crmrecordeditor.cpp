// SPDX-License-Identifier: LicenseRef-Corvantis
// The record editor as the CRM settings window opens it on its code tables: every lookup box offers
// its list (the system's users, the positions, the departments and jobs, the project groups, the
// directions and media, the document kinds of the results), what the user chooses is stored, a
// clerk's position brings its department and job, a clerk's default lists leave out what the rights
// of its login and position deny, and a stored value no list offers is kept.
#include "CrmFixture.h"
#include "common/SessionState.h"
#include "crm/settings/Tcrm_beallit.h"
#include "products/codelists/TTorzsSzerkForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace cv;
using products::TTorzsSzerkForm;

// Opens the CRM settings window on a code table, works the record editor through its widgets and
// then reads the database to see what was stored. The tests go through editRow(), which selects
// the list, presses new or modify and runs the test's steps while the editor is open. What the
// boxes offer is therefore checked inside those steps, and stored rows after editRow() returns.
// The editor is one shared object, and its widgets are found by the upper-case field name in its
// Controls map. Rows a box should offer must be inserted before the editor opens.
class TestCrmRecordEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;

    DbConnection& db() { return fx->db(); }
    // Joins the cells with " | " and turns NULL into an empty text. A query with one column gives
    // the bare values, which the document kinds test uses as a list of names.
    QStringList rows(const QString& sql) {
        QStringList out;
        QSqlQuery q = db().exec(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(QStringLiteral(" | "));
        }
        return out;
    }
    static TTorzsSzerkForm& editor() { return products::MasterDataEditor(); }
    // A failed QVERIFY2 records the failure but returns from this helper alone; the calling steps
    // go on.
    static void type(const QString& field, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(editor().Controls.value(field));
        QVERIFY2(edit, qPrintable(field));
        edit->setText(text);
    }
    // Null when the field is unknown or its widget is not a combo box; offered() and choose()
    // check for that.
    static QComboBox* box(const QString& field) {
        return qobject_cast<QComboBox*>(editor().Controls.value(field));
    }
    // The texts a lookup box offers, the empty entry left out.
    static QStringList offered(const QString& field) {
        // Row 0 is the empty entry, so the loop starts at 1. A missing box gives an empty list,
        // which fails the comparison instead of crashing.
        QStringList items;
        if (QComboBox* b = box(field))
            for (int i = 1; i < b->count(); ++i)
                items << b->itemText(i);
        return items;
    }
    // Chooses the row the user reads in the box, as a click on it does.
    static void choose(const QString& field, const QString& text) {
        QComboBox* b = box(field);
        QVERIFY2(b, qPrintable(field));
        // findText matches the whole text by default and gives -1 when nothing fits. Index 0 is
        // the empty entry, hence the check for more than 0.
        const int index = b->findText(text);
        QVERIFY2(index > 0, qPrintable(text));
        b->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends for a user's choice. Without
        // this line, code that waits for that signal would not run.
        emit b->activated(index);
    }
    // One use of the editor from the CRM settings window on the node's list: a new row, or the
    // current row changed.
    void editRow(const QString& node, bool modify, const std::function<void()>& action) {
        Tcrm_beallit window;
        // Called by hand because the test does not show the window itself.
        window.FormShow();
        // Must succeed first, as the new and modify buttons below act on the selected list.
        QVERIFY(window.SelectNode(node));
        test::ScriptedDialogs dialogs;
        // Registered before the click, since the steps run while the button's handler is still
        // busy with the editor.
        dialogs.whenShown(QStringLiteral("TorzsSzerkForm"), [&](QDialog&) {
            action();
            // Steps that never press OK, or that a failed check ends early, leave the editor open;
            // it is cancelled here so that the click can return.
            if (editor().isVisible())
                editor().done(mrCancel);
        });
        if (modify)
            window.UpdateTorzsItemButtonClick();
        else
            window.NewTorzsItemButtonClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        window.reject();
    }
    // The logins live in the system database, not in the shop's. The table is emptied first, so
    // the box offers just the given list.
    void users(const QList<std::pair<int, QString>>& list) {
        DbConnection& sys = fx->dm().RendszerConnection;
        sys.exec(QStringLiteral("DELETE FROM felhasznalok"));
        for (const auto& [code, login] : list)
            sys.exec(QStringLiteral("INSERT INTO felhasznalok (kod, username) VALUES (?, ?)"), {code, login});
    }
    void codes(const QString& table, const QList<std::pair<int, QString>>& list) {
        for (const auto& [code, name] : list)
            fx->shop.insert(table, {{"kod", code}, {"megnevezes", name}});
    }
    // Department 2 and job 4.
    void departmentAndJob() {
        // The two codes differ, so a department stored in the job's field or the other way round
        // would show in the result.
        fx->shop.insert(QStringLiteral("reszleg"),
                        {{"reszkod", 2}, {"resznev", QStringLiteral("Értékesítés")}});
        fx->shop.insert(QStringLiteral("munkaszam"),
                        {{"munkod", 4}, {"munmegnev", QStringLiteral("Szerviz")}});
    }
    void position(int code, const QString& name, int department, int job) {
        fx->shop.insert(
            QStringLiteral("crm_beosztas"),
            {{"kod", code}, {"megnevezes", name}, {"reszlegszam", department}, {"munkaszam", job}});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_rekordszerk_2026"));
        // Grants every right of the session, so the user's own permissions do not limit the
        // window. The hook belongs to shared state and is taken back in cleanupTestCase().
        Session().HasRight = [](const QString&) { return true; };
        // The fixture's system database may already hold this table. The columns that must not be
        // NULL have defaults, so users() can insert code and login alone.
        fx->dm().RendszerConnection.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS felhasznalok (id uuid DEFAULT gen_random_uuid(), username "
            "varchar(50), "
            "fullname varchar(60), creator uuid, createdate timestamp, canlogin smallint NOT NULL DEFAULT 1, "
            "expires timestamp, failcount integer NOT NULL DEFAULT 0, lastlogindate timestamp, "
            "lastloginhost varchar(60), kod integer)"));
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_ugyintezo"), QStringLiteral("crm_beosztas"),
                        QStringLiteral("crm_projekt"), QStringLiteral("crm_projektcsoport"),
                        QStringLiteral("crm_irany"), QStringLiteral("crm_kozeg"),
                        QStringLiteral("crm_statusz"), QStringLiteral("crm_megkeresestipus"),
                        QStringLiteral("reszleg"), QStringLiteral("munkaszam"),
                        QStringLiteral("crm_megkereses_eredmeny"), QStringLiteral("crm_tiltott_statusz")});
        // The code 8 of "bela" is used again as the user code in the rights test, so the two must
        // stay in step.
        users({{7, QStringLiteral("anna")}, {8, QStringLiteral("bela")}});
    }

    // The login box lists the system's users; a new clerk is stored with the chosen login.
    void aNewClerkIsSavedWithItsLogin() {
        editRow(QStringLiteral("CRM_UGYINTEZO"), false, [] {
            QCOMPARE(offered(QStringLiteral("LOGINNAME_ID")), (QStringList{"anna", "bela"}));
            type(QStringLiteral("KOD"), QStringLiteral("1"));
            type(QStringLiteral("NEV"), QStringLiteral("Kovács Béla"));
            choose(QStringLiteral("LOGINNAME_ID"), QStringLiteral("bela"));
            editor().OKBtn->click();
            // Shows that OK was accepted: if the record were refused, the editor would still be
            // open.
            QVERIFY(!editor().isVisible());
        });
        // The clerk's record holds the login name itself, not the user's code 8.
        QCOMPARE(rows(QStringLiteral("SELECT kod, nev, loginname_id FROM crm_ugyintezo")),
                 QStringList{"1 | Kovács Béla | bela"});
    }

    // A stored clerk is saved again as it stands, also when its login is no more among the users:
    // the record keeps what the box cannot show until the user changes the box.
    void aStoredClerkIsSavedAsItStands_data() {
        QTest::addColumn<QString>("login");
        // "anna" is among the users of init() and "cecil" is not, so the second row has a login
        // that the box cannot offer.
        QTest::newRow("a listed user") << "anna";
        QTest::newRow("a user since removed") << "cecil";
    }
    void aStoredClerkIsSavedAsItStands() {
        QFETCH(QString, login);
        fx->clerk(3, login, 0, 0, 0);
        editRow(QStringLiteral("CRM_UGYINTEZO"), true, [] {
            // Changes a field other than the login; the box is not touched, so the stored login
            // must come through unchanged.
            type(QStringLiteral("TELEFON"), QStringLiteral("+36 1 555 0101"));
            editor().OKBtn->click();
            QVERIFY(!editor().isVisible());
        });
        QCOMPARE(rows(QStringLiteral("SELECT loginname_id, telefon FROM crm_ugyintezo")),
                 QStringList{login + " | +36 1 555 0101"});
    }

    // A project template offers every group, direction and medium and stores the chosen ones.
    void aProjectStoresItsGroupDirectionAndMedium() {
        codes(QStringLiteral("crm_projektcsoport"),
              {{1, QStringLiteral("Kampány")}, {2, QStringLiteral("Vásár")}});
        codes(QStringLiteral("crm_irany"), {{1, QStringLiteral("Bejövő")}, {2, QStringLiteral("Kimenő")}});
        // The codes 3 and 4 differ from the positions in the box. "Telefon" is the first medium
        // offered, and the expected 3 proves that its code is stored and not its index.
        codes(QStringLiteral("crm_kozeg"), {{3, QStringLiteral("Telefon")}, {4, QStringLiteral("Levél")}});
        editRow(QStringLiteral("CRM_PROJEKT"), false, [] {
            QCOMPARE(offered(QStringLiteral("CSOPORT")), (QStringList{"Kampány", "Vásár"}));
            QCOMPARE(offered(QStringLiteral("IRANY")), (QStringList{"Bejövő", "Kimenő"}));
            QCOMPARE(offered(QStringLiteral("KOZEG")), (QStringList{"Telefon", "Levél"}));
            type(QStringLiteral("KOD"), QStringLiteral("5"));
            type(QStringLiteral("MEGNEVEZES"), QStringLiteral("Tavaszi akció"));
            choose(QStringLiteral("CSOPORT"), QStringLiteral("Vásár"));
            choose(QStringLiteral("IRANY"), QStringLiteral("Kimenő"));
            choose(QStringLiteral("KOZEG"), QStringLiteral("Telefon"));
            editor().OKBtn->click();
            QVERIFY(!editor().isVisible());
        });
        QCOMPARE(rows(QStringLiteral("SELECT kod, csoport, irany, kozeg FROM crm_projekt")),
                 QStringList{"5 | 2 | 2 | 3"});
    }

    // A position offers the departments and jobs and stores the chosen ones.
    void aPositionStoresItsDepartmentAndJob() {
        departmentAndJob();
        editRow(QStringLiteral("CRM_BEOSZTAS"), false, [] {
            // The department and job tables name their columns differently from the other code
            // tables, and the boxes still have to show the names.
            QCOMPARE(offered(QStringLiteral("RESZLEGSZAM")), QStringList{"Értékesítés"});
            QCOMPARE(offered(QStringLiteral("MUNKASZAM")), QStringList{"Szerviz"});
            type(QStringLiteral("KOD"), QStringLiteral("3"));
            type(QStringLiteral("MEGNEVEZES"), QStringLiteral("Üzletkötő"));
            choose(QStringLiteral("RESZLEGSZAM"), QStringLiteral("Értékesítés"));
            choose(QStringLiteral("MUNKASZAM"), QStringLiteral("Szerviz"));
            editor().OKBtn->click();
            QVERIFY(!editor().isVisible());
        });
        QCOMPARE(rows(QStringLiteral("SELECT kod, reszlegszam, munkaszam FROM crm_beosztas")),
                 QStringList{"3 | 2 | 4"});
    }

    // A lookup box entered with the Tab key drops its list at once.
    void aLookupBoxDropsItsListWhenEntered() {
        departmentAndJob();
        editRow(QStringLiteral("CRM_BEOSZTAS"), false, [] {
            QComboBox* department = box(QStringLiteral("RESZLEGSZAM"));
            QVERIFY(department);
            editor().activateWindow();
            // Focus reaches a widget only in the active window, so the test waits for that before
            // it sets the focus.
            QVERIFY(QTest::qWaitForWindowActive(&editor()));
            QVERIFY(!department->view()->isVisible());
            // The reason matters as well as the focus: it marks the entry as made by the Tab key.
            department->setFocus(Qt::TabFocusReason);
            // The list may open from the event loop, after setFocus has returned, so the check is
            // repeated until it holds or times out.
            QTRY_VERIFY(department->view()->isVisible());
            QCOMPARE(department->view()->model()->index(1, 0).data().toString(),
                     QStringLiteral("Értékesítés"));
            // Closes the list before the steps end; nothing is saved, and editRow() then cancels
            // the editor.
            department->hidePopup();
        });
    }

    // The position chosen for a clerk brings its department and job into their boxes and the record.
    void aClerksPositionBringsItsDepartmentAndJob() {
        departmentAndJob();
        // Position 3 carries department 2 and job 4, which are the values expected in the clerk's
        // record.
        position(3, QStringLiteral("Üzletkötő"), 2, 4);
        editRow(QStringLiteral("CRM_UGYINTEZO"), false, [] {
            type(QStringLiteral("KOD"), QStringLiteral("1"));
            type(QStringLiteral("NEV"), QStringLiteral("Nagy Anna"));
            choose(QStringLiteral("LOGINNAME_ID"), QStringLiteral("anna"));
            QCOMPARE(offered(QStringLiteral("BEOSZTAS")), QStringList{"Üzletkötő"});
            choose(QStringLiteral("BEOSZTAS"), QStringLiteral("Üzletkötő"));
            // The test chose neither of these two, so their texts can come only from the chosen
            // position.
            QCOMPARE(box(QStringLiteral("RESZLEGSZAM"))->currentText(), QStringLiteral("Értékesítés"));
            QCOMPARE(box(QStringLiteral("MUNKASZAM"))->currentText(), QStringLiteral("Szerviz"));
            editor().OKBtn->click();
            QVERIFY(!editor().isVisible());
        });
        QCOMPARE(rows(QStringLiteral("SELECT beosztas, reszlegszam, munkaszam FROM crm_ugyintezo")),
                 QStringList{"3 | 2 | 4"});
    }

    // A clerk's default medium, direction, group, project and status are chosen among those the CRM
    // rights of its login and of its position leave; a new login or position reads the lists again.
    void aClerksDefaultsAreThoseItsRightsLeave_data() {
        QTest::addColumn<bool>("byPosition");
        // The same denials are attached once to position 3 and once to user 8, and the remaining
        // lists must agree, apart from the statuses.
        QTest::newRow("denied to the position") << true;
        QTest::newRow("denied to the login's user") << false;
    }
    void aClerksDefaultsAreThoseItsRightsLeave() {
        QFETCH(bool, byPosition);
        codes(QStringLiteral("crm_kozeg"), {{1, QStringLiteral("Telefon")}, {2, QStringLiteral("Levél")}});
        codes(QStringLiteral("crm_irany"), {{1, QStringLiteral("Bejövő")}, {2, QStringLiteral("Kimenő")}});
        codes(QStringLiteral("crm_megkeresestipus"),
              {{1, QStringLiteral("Ajánlatkérés")}, {2, QStringLiteral("Panasz")}});
        fx->shop.insert(QStringLiteral("crm_projekt"),
                        {{"kod", 1}, {"megnevezes", QStringLiteral("Tavasz")}});
        fx->shop.insert(QStringLiteral("crm_projekt"), {{"kod", 2}, {"megnevezes", QStringLiteral("Ősz")}});
        fx->shop.insert(QStringLiteral("crm_statusz"),
                        {{"kod", 1}, {"megnevezes", QStringLiteral("Nyitott")}});
        fx->shop.insert(QStringLiteral("crm_statusz"),
                        {{"kod", 2}, {"megnevezes", QStringLiteral("Lezárt")}});
        position(3, QStringLiteral("Üzletkötő"), 0, 0);
        // The insert returns the generated key of the rights record, which ties the four detail
        // rows below to it. One owner column is filled and the other stays NULL; csoport_kod means
        // the position here.
        const int rights = fx->shop
                               .insert(QStringLiteral("crm_engedelyek"),
                                       {{"felh_kod", byPosition ? QVariant() : QVariant(QStringLiteral("8"))},
                                        {"csoport_kod", byPosition ? QVariant(3) : QVariant()},
                                        {"letrehozas", QStringLiteral("I")},
                                        {"modositas", QStringLiteral("M")},
                                        {"torles", QStringLiteral("M")},
                                        {"rogzito", QStringLiteral("admin")},
                                        {"rogz_datum", QDate(2026, 1, 5)}},
                                       QStringLiteral("kod"))
                               .toInt();
        // The detail rows name what is denied, not what is allowed: medium 2, direction 1, type 2
        // and project 1 go, which leaves Telefon, Kimenő, Ajánlatkérés and Ősz.
        fx->shop.insert(QStringLiteral("crm_e_kozeg"), {{"engedely_kod", rights}, {"kozeg_kod", 2}});
        fx->shop.insert(QStringLiteral("crm_e_irany"), {{"engedely_kod", rights}, {"irany_kod", 1}});
        // This csoport_kod refers to the inquiry types in crm_megkeresestipus, not to the project
        // groups.
        fx->shop.insert(QStringLiteral("crm_e_csoport"), {{"engedely_kod", rights}, {"csoport_kod", 2}});
        fx->shop.insert(QStringLiteral("crm_e_projekt"), {{"engedely_kod", rights}, {"projekt_kod", 1}});
        // Statuses are denied through a table of their own that knows positions but no users, so
        // in the login row both statuses remain.
        if (byPosition)
            fx->shop.insert(QStringLiteral("crm_tiltott_statusz"), {{"beosztas_kod", 3}, {"statusz_kod", 2}});
        editRow(QStringLiteral("CRM_UGYINTEZO"), false, [byPosition] {
            // Before a login or position is chosen nothing is denied; the shorter lists below
            // therefore prove that the choice made them load again.
            QCOMPARE(offered(QStringLiteral("KOZEG")), (QStringList{"Telefon", "Levél"}));
            if (byPosition)
                choose(QStringLiteral("BEOSZTAS"), QStringLiteral("Üzletkötő"));
            else
                choose(QStringLiteral("LOGINNAME_ID"), QStringLiteral("bela"));
            QCOMPARE(offered(QStringLiteral("KOZEG")), QStringList{"Telefon"});
            QCOMPARE(offered(QStringLiteral("IRANY")), QStringList{"Kimenő"});
            QCOMPARE(offered(QStringLiteral("ALAP_MEGKERTIPUS")), QStringList{"Ajánlatkérés"});
            QCOMPARE(offered(QStringLiteral("ALAP_PROJEKT")), QStringList{"Ősz"});
            QCOMPARE(offered(QStringLiteral("STATUSZ")),
                     byPosition ? QStringList{"Nyitott"} : (QStringList{"Nyitott", "Lezárt"}));
        });
    }

    // A result offers the kinds of document an inquiry leads to and stores the chosen kind.
    void aResultStoresItsDocumentKind() {
        // The kinds come with the database and are not inserted by the test, so the expected list
        // is read from it, in the order the box should show.
        const QStringList kinds =
            rows(QStringLiteral("SELECT megnevezes FROM crm_bizonylattipus WHERE mozgas IN ('J', 'R', 'S') "
                                "ORDER BY sorszam"));
        // With no kinds at all an empty box would pass the comparison, and last() may not be
        // called on an empty list.
        QVERIFY(!kinds.isEmpty());
        editRow(QStringLiteral("CRM_MEGKERESES_EREDMENY"), false, [&kinds] {
            QCOMPARE(offered(QStringLiteral("ALAP_BIZONYLATTIPUS")), kinds);
            type(QStringLiteral("KOD"), QStringLiteral("4"));
            type(QStringLiteral("MEGNEVEZES"), QStringLiteral("Ajánlat ment"));
            choose(QStringLiteral("ALAP_BIZONYLATTIPUS"), kinds.last());
            editor().OKBtn->click();
            QVERIFY(!editor().isVisible());
        });
        // The result stores the sorszam of the kind, and the join turns it back into the name that
        // was chosen.
        QCOMPARE(rows(QStringLiteral(
                     "SELECT b.megnevezes FROM crm_megkereses_eredmeny e JOIN crm_bizonylattipus b "
                     "ON b.sorszam = e.alap_bizonylattipus")),
                 QStringList{kinds.last()});
    }
};

CV_TEST_MAIN(TestCrmRecordEditor)
#include "test_crmrecordeditor.moc"
