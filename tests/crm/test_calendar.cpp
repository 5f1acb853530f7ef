// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM calendar on a fixture week: the items each day column shows (what the user reads on them
// and in their hints), the filter tree's first checks per login, its cascade, the narrowing of the
// week by its checks, the checks kept in the file and over a reload of the subjects, the days shown
// and their steps, and the window itself: its tree narrowing the planner and the deletion of an
// inquiry.
#include "CrmFixture.h"
#include "common/SessionState.h"
#include "crm/calendar/CalendarDays.h"
#include "crm/calendar/CalendarFilterTree.h"
#include "crm/calendar/CalendarQuery.h"
#include "crm/calendar/DayPlanner.h"
#include "crm/calendar/Tcrm_naptar.h"
#include "platform/Timer.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCalendarWidget>
#include <QFile>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace cv;
using test::ScriptedDialogs;

namespace {

const QDate kMonday(2026, 3, 2);

QDateTime at(int dayOffset, int hour, int minute = 0) {
    return QDateTime(kMonday.addDays(dayOffset), QTime(hour, minute));
}

} // namespace

class TestCalendar : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    QTemporaryDir m_data;
    int obrien = 0, obuda = 0;
    QHash<QString, int> m_codes; // inquiry by its remark

    DbConnection& db() { return fx->db(); }

    int inquiry(const QString& name, const QDateTime& start, const QDateTime& end,
                const QVariantMap& columns) {
        QVariantMap row{{"ugyfelkod", obrien},
                        {"kezdoidopont", start},
                        {"zaroidopont", end},
                        {"tipus", 1},
                        {"kozeg", 1},
                        {"irany", 1},
                        {"projekt", 1},
                        {"statusz", 1},
                        {"ugyintezo", 1},
                        {"megjegyzes", name},
                        {"rogzites_idopontja", start},
                        {"rogzito", QStringLiteral("teszt")},
                        {"uid", QStringLiteral("{00000000-0000-0000-0000-000000000001}")}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        const int code =
            fx->shop.insert(QStringLiteral("crm_megkereses"), row, QStringLiteral("kod")).toInt();
        m_codes.insert(name, code);
        return code;
    }
    void codes(const char* table, const QStringList& names) {
        for (int i = 0; i < names.size(); ++i)
            fx->shop.insert(QLatin1String(table), {{"kod", i + 1}, {"megnevezes", names.at(i)}});
    }
    static CalendarFilterTree::Captions captions() {
        CalendarFilterTree::Captions c;
        c.staff = QStringLiteral("Beosztás");
        c.medium = QStringLiteral("Közeg");
        c.direction = QStringLiteral("Irány");
        c.type = QStringLiteral("Csoport");
        c.status = QStringLiteral("Státusz");
        c.subject = QStringLiteral("Tárgy");
        c.noRole = QStringLiteral("(Beosztásba nem sorolt)");
        c.noType = QStringLiteral("(Nincs megadott típus)");
        c.noSubject = QStringLiteral("(Nincs megadott tárgy)");
        return c;
    }
    CalendarFilterTree tree(const QString& login) {
        CalendarFilterTree t;
        t.Build(db(), login, captions());
        return t;
    }
    // The node under the top node of that caption with that caption; the top node itself for "".
    static int node(const CalendarFilterTree& t, const QString& top, const QString& caption) {
        const QList<CalendarFilterNode>& nodes = t.Nodes();
        for (int i = 0; i < nodes.size(); ++i) {
            int root = i;
            while (nodes.at(root).parent >= 0)
                root = nodes.at(root).parent;
            if (nodes.at(root).caption == top &&
                (caption.isEmpty() ? i == root : nodes.at(i).caption == caption))
                return i;
        }
        return -1;
    }
    // The checked captions under a top node, in tree order.
    static QStringList checkedUnder(const CalendarFilterTree& t, const QString& top) {
        QStringList out;
        const QList<CalendarFilterNode>& nodes = t.Nodes();
        for (int i = 0; i < nodes.size(); ++i) {
            int root = i;
            while (nodes.at(root).parent >= 0)
                root = nodes.at(root).parent;
            if (root != i && nodes.at(root).caption == top && nodes.at(i).checked)
                out << nodes.at(i).caption;
        }
        return out;
    }
    // What a day column shows: the time and caption on the item's first line, the clerk under it.
    static QStringList shownOn(const QList<CalendarItem>& items, const QDate& day) {
        QStringList out;
        for (const CalendarItem& i : CalendarQuery::ItemsOfDay(items, day))
            out << i.start.toString(QStringLiteral("HH:mm ")) + i.caption + QStringLiteral(" / ") + i.body;
        return out;
    }
    QStringList remarks(const QList<CalendarItem>& items) {
        QStringList out;
        for (const CalendarItem& i : items)
            out << m_codes.key(i.code);
        return out;
    }

private slots:
    void initTestCase() {
        // The stored tree goes to a data folder of the test's own.
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_naptar_2026"));
        fx->loginIsSystemUser();
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clearCrm();
        m_codes.clear();
        fx->shop.clear({QStringLiteral("crm_megkereses"), QStringLiteral("crm_megkeresestetel"),
                        QStringLiteral("crm_megkereses_dokumentum"), QStringLiteral("crm_ugyintezo"),
                        QStringLiteral("crm_beosztas"), QStringLiteral("crm_megkeresestipus"),
                        QStringLiteral("crm_kozeg"), QStringLiteral("crm_irany"),
                        QStringLiteral("crm_statusz"), QStringLiteral("crm_projekt"),
                        QStringLiteral("crm_megkereses_targy")});
        QFile::remove(Tcrm_naptar::TreeFile());
        codes("crm_beosztas", {QStringLiteral("Értékesítő"), QStringLiteral("Szerviz")});
        codes("crm_megkeresestipus", {QStringLiteral("Hívás"), QStringLiteral("Látogatás")});
        codes("crm_kozeg", {QStringLiteral("Telefon"), QStringLiteral("E-mail")});
        codes("crm_irany", {QStringLiteral("Bejövő"), QStringLiteral("Kimenő")});
        codes("crm_statusz", {QStringLiteral("Nyitott"), QStringLiteral("Lezárt")});
        codes("crm_projekt", {QStringLiteral("Alap")});
        codes("crm_megkereses_targy", {QStringLiteral("Ajánlatkérés"), QStringLiteral("Panasz")});
        fx->clerk(1, QStringLiteral("anna"), 1, 1, 1, 1);
        fx->clerk(2, QStringLiteral("bela"), 1, 1, 1, 2);
        fx->clerk(3, QStringLiteral("csaba"), 1, 1, 1, 0);
        fx->everyCrmRight({0, 1, 2});
        for (const auto& [kod, name, monogram, colour] : {std::tuple{1, "Kiss Anna", "KA", 255},
                                                          {2, "Nagy Béla", "NB", 0xFF0000},
                                                          {3, "Tóth Csaba", "TCS", 0}})
            db().exec(
                QStringLiteral("UPDATE crm_ugyintezo SET nev = ?, monogram = ?, szin = ? WHERE kod = ?"),
                {QString::fromUtf8(name), QLatin1String(monogram), colour, kod});
        obrien = fx->customer(QStringLiteral("O'Brien Kft."));
        obuda = fx->customer(QStringLiteral("Óbuda Zrt."));
        inquiry(QStringLiteral("A"), at(0, 9), at(0, 9, 30),
                {{"targykod", 1},
                 {"targy", QStringLiteral("Ajánlatkérés")},
                 {"emlekeztet", 1},
                 {"egyedicim", QStringLiteral("O'Brien Kft.\r\nFő utca 1.")}});
        // At the first day's midnight.
        inquiry(QStringLiteral("B"), at(0, 0), at(0, 0, 30),
                {{"ugyfelkod", obuda},
                 {"ugyintezo", 2},
                 {"kozeg", 2},
                 {"targykod", 2},
                 {"targy", QStringLiteral("Panasz")}});
        // Of type 0 and without a subject.
        inquiry(QStringLiteral("C"), at(2, 14), at(2, 15, 30), {{"ugyintezo", 3}, {"tipus", 0}});
        // Into Saturday; its customer and status are gone.
        inquiry(QStringLiteral("D"), at(4, 23, 30), at(5, 0, 30),
                {{"ugyfelkod", 999999}, {"statusz", 9}, {"tipus", 2}, {"targykod", 1}});
        inquiry(QStringLiteral("E"), at(7, 0), at(7, 1), {{"targykod", 1}});
        inquiry(QStringLiteral("F"), at(6, 10), at(6, 11), {{"ugyintezo", 2}, {"targykod", 1}});
        inquiry(QStringLiteral("G"), at(-1, 23, 59), at(0, 0, 30), {{"targykod", 1}});
    }

    // Each day column shows the inquiries of its day with the time, the clerk's monogram and the
    // customer's name, and the clerk under them; an inquiry whose customer or status is gone still
    // shows, and an inquiry into the next day shows on both. The midnight after the last shown day
    // belongs to the next week.
    void theWeekShowsItsInquiriesAsTheUserReadsThem() {
        const QList<CalendarItem> week = CalendarQuery::Load(db(), kMonday, 7, CalendarFilter{});
        QCOMPARE(shownOn(week, kMonday), (QStringList{QStringLiteral("00:00 NB Óbuda Zrt. / Nagy Béla"),
                                                      QStringLiteral("09:00 KA O'Brien Kft. / Kiss Anna")}));
        QCOMPARE(shownOn(week, kMonday.addDays(1)), QStringList());
        QCOMPARE(shownOn(week, kMonday.addDays(2)),
                 QStringList{QStringLiteral("14:00 TCS O'Brien Kft. / Tóth Csaba")});
        QCOMPARE(shownOn(week, kMonday.addDays(4)), QStringList{QStringLiteral("23:30 KA / Kiss Anna")});
        QCOMPARE(shownOn(week, kMonday.addDays(5)), QStringList{QStringLiteral("23:30 KA / Kiss Anna")});
        QCOMPARE(shownOn(week, kMonday.addDays(6)),
                 QStringList{QStringLiteral("10:00 NB O'Brien Kft. / Nagy Béla")});
        QCOMPARE(remarks(week), (QStringList{"B", "A", "C", "D", "F"}));
        QCOMPARE(remarks(CalendarQuery::Load(db(), kMonday, 5, CalendarFilter{})),
                 (QStringList{"B", "A", "C", "D"}));
        QCOMPARE(remarks(CalendarQuery::Load(db(), kMonday.addDays(7), 1, CalendarFilter{})),
                 QStringList{"E"});

        const CalendarItem& a = week.at(1);
        QCOMPARE(a.hint,
                 QStringLiteral("Ajánlatkérés\nKiss Anna\n Bejövő Telefon\nO'Brien Kft.\nFő utca 1.\nA"));
        QCOMPARE(a.colour, QColor(255, 0, 0));
        QVERIFY(a.reminder);
        QCOMPARE(week.at(0).colour, QColor(0, 0, 255));
        QCOMPARE(CalendarQuery::StartDays(week),
                 (QSet<QDate>{kMonday, kMonday.addDays(2), kMonday.addDays(4), kMonday.addDays(6)}));
    }

    // The first checks of the staff branch follow the login: no clerk of his own sees every role,
    // a clerk sees his position's staff, a clerk without a position the staff without one.
    void theTreeStartsWithTheLoginsPosition_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("no clerk") << "teszt" << QStringList{"Értékesítő",
                                                            "Kiss Anna",
                                                            "Szerviz",
                                                            "Nagy Béla",
                                                            "(Beosztásba nem sorolt)",
                                                            "Tóth Csaba"};
        QTest::newRow("Szerviz") << "BELA" << QStringList{"Szerviz", "Nagy Béla"};
        QTest::newRow("no position") << "csaba" << QStringList{"(Beosztásba nem sorolt)", "Tóth Csaba"};
    }
    void theTreeStartsWithTheLoginsPosition() {
        QFETCH(QString, login);
        QFETCH(QStringList, checked);
        const CalendarFilterTree t = tree(login);
        QCOMPARE(checkedUnder(t, QStringLiteral("Beosztás")), checked);
        QCOMPARE(checkedUnder(t, QStringLiteral("Csoport")),
                 (QStringList{"Hívás", "Látogatás", "(Nincs megadott típus)"}));
        QCOMPARE(checkedUnder(t, QStringLiteral("Tárgy")),
                 (QStringList{"Ajánlatkérés", "Panasz", "(Nincs megadott tárgy)"}));
    }

    // A toggle takes the node's branch with it, and a parent is checked exactly when all its
    // children are.
    void aToggleCascadesThroughItsBranch() {
        CalendarFilterTree t = tree(QStringLiteral("teszt"));
        const int staff = node(t, QStringLiteral("Beosztás"), QString());
        t.Toggle(node(t, QStringLiteral("Beosztás"), QStringLiteral("Értékesítő")), false);
        QCOMPARE(checkedUnder(t, QStringLiteral("Beosztás")),
                 (QStringList{"Szerviz", "Nagy Béla", "(Beosztásba nem sorolt)", "Tóth Csaba"}));
        QVERIFY(!t.Nodes().at(staff).checked);
        t.Toggle(node(t, QStringLiteral("Beosztás"), QStringLiteral("Kiss Anna")), true);
        QCOMPARE(checkedUnder(t, QStringLiteral("Beosztás")).size(), 6);
        QVERIFY(t.Nodes().at(staff).checked);
        t.Toggle(staff, false);
        QCOMPARE(checkedUnder(t, QStringLiteral("Beosztás")), QStringList());
    }

    // The checks narrow the working week; a branch with nothing checked does not restrict it.
    void theFilterTreeNarrowsTheWeek_data() {
        QTest::addColumn<QStringList>("toggles"); // "top/caption=0|1", caption empty for the top node
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("everything checked") << QStringList() << QStringList{"B", "A", "C"};
        QTest::newRow("no status checked") << QStringList{"Státusz/=0"} << QStringList{"B", "A", "C", "D"};
        QTest::newRow("only Nagy Béla")
            << QStringList{"Beosztás/=0", "Beosztás/Nagy Béla=1"} << QStringList{"B"};
        QTest::newRow("Értékesítő off") << QStringList{"Beosztás/Értékesítő=0"} << QStringList{"B", "C"};
        QTest::newRow("E-mail off") << QStringList{"Közeg/E-mail=0"} << QStringList{"A", "C"};
        QTest::newRow("no subject off")
            << QStringList{"Tárgy/(Nincs megadott tárgy)=0"} << QStringList{"B", "A"};
        QTest::newRow("no subject alone")
            << QStringList{"Tárgy/=0", "Tárgy/(Nincs megadott tárgy)=1"} << QStringList{"C"};
        QTest::newRow("no subject checked") << QStringList{"Tárgy/=0"} << QStringList{"B", "A", "C"};
        QTest::newRow("only no type")
            << QStringList{"Csoport/=0", "Csoport/(Nincs megadott típus)=1"} << QStringList{"C"};
        QTest::newRow("Kimenő only") << QStringList{"Irány/=0", "Irány/Kimenő=1"} << QStringList();
    }
    void theFilterTreeNarrowsTheWeek() {
        QFETCH(QStringList, toggles);
        QFETCH(QStringList, shown);
        CalendarFilterTree t = tree(QStringLiteral("teszt"));
        for (const QString& toggle : toggles) {
            const QString path = toggle.section(QLatin1Char('='), 0, 0);
            const int n = node(t, path.section(QLatin1Char('/'), 0, 0), path.section(QLatin1Char('/'), 1));
            QVERIFY2(n >= 0, qPrintable(toggle));
            t.Toggle(n, toggle.endsWith(QLatin1String("=1")));
        }
        QCOMPARE(remarks(CalendarQuery::Load(db(), kMonday, 5, t.Filter())), shown);
    }

    // The checks stored in the file come back into a tree built afresh; a file that is not the
    // calendar's, or none, leaves the built checks.
    void theChecksComeBackFromTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("naptar"));
        CalendarFilterTree t = tree(QStringLiteral("teszt"));
        t.Toggle(node(t, QStringLiteral("Beosztás"), QStringLiteral("Szerviz")), false);
        t.Toggle(node(t, QStringLiteral("Közeg"), QStringLiteral("E-mail")), false);
        t.Toggle(node(t, QStringLiteral("Tárgy"), QStringLiteral("(Nincs megadott tárgy)")), false);
        QVERIFY(t.Save(path));
        CalendarFilterTree again = tree(QStringLiteral("teszt"));
        QVERIFY(again.Restore(path));
        for (const char* top : {"Beosztás", "Közeg", "Tárgy", "Csoport"})
            QCOMPARE(checkedUnder(again, QString::fromUtf8(top)), checkedUnder(t, QString::fromUtf8(top)));
        QVERIFY(!again.Nodes().at(node(again, QStringLiteral("Beosztás"), QString())).checked);

        QFile garbage(path);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a tree\n");
        garbage.close();
        CalendarFilterTree fresh = tree(QStringLiteral("teszt"));
        QVERIFY(!fresh.Restore(path));
        QVERIFY(!fresh.Restore(dir.filePath(QStringLiteral("none"))));
        QCOMPARE(checkedUnder(fresh, QStringLiteral("Közeg")), (QStringList{"Telefon", "E-mail"}));
    }

    // Reading the subjects again keeps each subject's check by its caption; a new one starts checked.
    void subjectsKeepTheirChecksOverAReload() {
        CalendarFilterTree t = tree(QStringLiteral("teszt"));
        t.Toggle(node(t, QStringLiteral("Tárgy"), QStringLiteral("Panasz")), false);
        fx->shop.insert(QStringLiteral("crm_megkereses_targy"),
                        {{"kod", 3}, {"megnevezes", QStringLiteral("Reklamáció")}});
        t.ReloadSubjects(db());
        QCOMPARE(checkedUnder(t, QStringLiteral("Tárgy")),
                 (QStringList{"Ajánlatkérés", "Reklamáció", "(Nincs megadott tárgy)"}));
        QCOMPARE(t.Nodes().at(node(t, QStringLiteral("Tárgy"), QStringLiteral("Panasz"))).checked, false);
    }

    // The first shown day and the steps to the nearest other Monday, in every view; the captions of
    // the day columns.
    void theDaysShownAndTheirSteps() {
        const QDate wednesday = kMonday.addDays(2);
        QCOMPARE(CalendarDays::AlignFirstDay(wednesday, 1), wednesday);
        QCOMPARE(CalendarDays::AlignFirstDay(wednesday, 5), kMonday);
        QCOMPARE(CalendarDays::AlignFirstDay(kMonday.addDays(6), 7), kMonday);
        QCOMPARE(CalendarDays::StepToMonday(wednesday, 1), kMonday.addDays(7));
        QCOMPARE(CalendarDays::StepToMonday(wednesday, -1), kMonday);
        QCOMPARE(CalendarDays::StepToMonday(kMonday, -1), kMonday.addDays(-7));
        QCOMPARE(CalendarDays::StepToMonday(kMonday, 1), kMonday.addDays(7));
        QCOMPARE(CalendarDays::HeaderCaption(kMonday), QStringLiteral("Március 02. (H)"));
    }

    // A click on a week's number in the month calendar shows that whole week from its Monday; a click
    // on a day keeps choosing the day. March 2026 begins on a Sunday, June 2026 on a Monday (its
    // calendar shows the last week of May first).
    void aWeekNumberChoosesTheWholeWeek() {
        Tcrm_naptar w;
        w.show();
        QCoreApplication::processEvents();
        auto* view = w.PlannerMonthView1->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(view);
        const auto click = [view](int row, int column) {
            const QRect cell = view->visualRect(view->model()->index(row, column));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            QCoreApplication::processEvents();
        };
        struct Case {
            QDate page;
            int row;
            QDate monday;
        };
        for (const Case c :
             {Case{QDate(2026, 3, 10), 2, QDate(2026, 3, 2)}, Case{QDate(2026, 3, 10), 1, QDate(2026, 2, 23)},
              Case{QDate(2026, 6, 10), 1, QDate(2026, 5, 25)},
              Case{QDate(2026, 6, 10), 2, QDate(2026, 6, 1)}}) {
            w.ActMunkahet->trigger();
            w.PlannerMonthView1->setSelectedDate(c.page);
            click(c.row, 1);
            QCOMPARE(w.PlannerMonthView1->selectedDate(), c.monday);
            QCOMPARE(w.DayCount(), 5);
            w.PlannerMonthView1->setSelectedDate(c.page);
            click(c.row, 0);
            QCOMPARE(w.PlannerMonthView1->selectedDate(), c.monday);
            QCOMPARE(w.FirstDay(), c.monday);
            QCOMPARE(w.DayCount(), 7);
        }
        w.close();
    }

    // In the window, the tree's check boxes narrow the planner, and the user deletes an inquiry
    // after the question: No keeps it, Yes removes it with its links from every workstation's view.
    void theWindowNarrowsAndDeletes() {
        const auto kept = Session().HasRight;
        Session().HasRight = [](const QString&) { return true; };
        auto rights = qScopeGuard([kept] { Session().HasRight = kept; });
        fx->shop.insert(
            QStringLiteral("crm_megkereses_hiperlinkek"),
            {{"megkereseskod", m_codes.value("A")}, {"hiperlink", QStringLiteral("https://example.org")}});
        Tcrm_naptar w;
        w.show();
        QCoreApplication::processEvents();
        w.PlannerMonthView1->setSelectedDate(kMonday.addDays(3));
        QCOMPARE(w.FirstDay(), kMonday);
        QCOMPARE(w.DayCount(), 5);
        QCOMPARE(remarks(w.DBPlanner1->items()), (QStringList{"B", "A", "C"}));
        QCOMPARE(w.HeaderDates.size(), 6);

        const QList<QTreeWidgetItem*> email = w.Tree->findItems(QStringLiteral("E-mail"), Qt::MatchRecursive);
        QCOMPARE(email.size(), 1);
        email.first()->setCheckState(0, Qt::Unchecked);
        QCOMPARE(remarks(w.DBPlanner1->items()), (QStringList{"A", "C"}));

        const int a = m_codes.value("A");
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_CONFIRMDELETE")).answer(mrNo);
            w.DeleteInquiry(a);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        QCOMPARE(remarks(w.DBPlanner1->items()), (QStringList{"A", "C"}));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_CONFIRMDELETE"))
                .saying(QStringLiteral("Biztosan törölni kívánja?"))
                .answer(mrYes);
            w.DeleteInquiry(a);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        QCOMPARE(remarks(w.DBPlanner1->items()), QStringList{"C"});
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT count(*) FROM crm_megkereses WHERE kod = ?"), {a}).toInt(), 0);
        QCOMPARE(db().scalar(QStringLiteral(
                                 "SELECT count(*) FROM crm_megkereses_hiperlinkek WHERE megkereseskod = ?"),
                             {a})
                     .toInt(),
                 0);
        // Closing keeps the checks for the next opening.
        w.close();
        Tcrm_naptar next;
        next.show();
        QCoreApplication::processEvents();
        QCOMPARE(next.Tree->findItems(QStringLiteral("E-mail"), Qt::MatchRecursive).first()->checkState(0),
                 Qt::Unchecked);
        next.close();
    }

    // A delete the user may not make is refused with its sentence, and the inquiry stays: without the
    // right to delete, and with the CRM right to delete only his own inquiries for another's.
    void aRefusedDeleteKeepsTheInquiry() {
        const auto kept = Session().HasRight;
        auto rights = qScopeGuard([kept] { Session().HasRight = kept; });
        Tcrm_naptar w;
        w.show();
        QCoreApplication::processEvents();
        w.PlannerMonthView1->setSelectedDate(kMonday);
        const int b = m_codes.value("B");
        db().exec(QStringLiteral("UPDATE crm_megkereses SET rogzito = 'masik' WHERE kod = ?"), {b});
        Session().HasRight = [](const QString& right) { return right != QLatin1String("MEGKER_TORLES"); };
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_MUVELETHEZ_NINCS_ENGEDELY"));
            w.DeleteInquiry(b);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        Session().HasRight = [](const QString&) { return true; };
        fx->db().exec(QStringLiteral("DELETE FROM crm_engedelyek WHERE felh_kod = '7'"));
        fx->shop.insert(QStringLiteral("crm_engedelyek"), {{"felh_kod", QStringLiteral("7")},
                                                           {"letrehozas", QStringLiteral("I")},
                                                           {"modositas", QStringLiteral("M")},
                                                           {"torles", QStringLiteral("S")},
                                                           {"rogzito", QStringLiteral("admin")},
                                                           {"rogz_datum", QDate(2026, 1, 5)}});
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Warning, QStringLiteral("msgNincsJogaTorolni"))
                .saying(QStringLiteral("Nincs megfelelő jogosultsága a megkeresés törléséhez!"));
            w.DeleteInquiry(b);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT count(*) FROM crm_megkereses WHERE kod = ?"), {b}).toInt(), 1);
        QCOMPARE(remarks(w.DBPlanner1->items()), (QStringList{"B", "A", "C"}));
        w.close();
    }

    // What another workstation records shows at the calendar's next refresh, without a reload by
    // the user.
    void anotherWorkstationsInquiryShowsAtTheNextRefresh() {
        Timer::setManualMode(true);
        auto manual = qScopeGuard([] { Timer::setManualMode(false); });
        Tcrm_naptar w;
        w.show();
        QCoreApplication::processEvents();
        w.PlannerMonthView1->setSelectedDate(kMonday);
        QCOMPARE(remarks(w.DBPlanner1->items()), (QStringList{"B", "A", "C"}));
        const std::unique_ptr<DbConnection> other = fx->workstation();
        const int code =
            other
                ->scalar(QStringLiteral("INSERT INTO crm_megkereses (ugyfelkod, kezdoidopont, zaroidopont, "
                                        "tipus, kozeg, irany, projekt, statusz, ugyintezo, megjegyzes, "
                                        "rogzites_idopontja, rogzito, uid, targykod) VALUES (?, ?, ?, 1, 1, "
                                        "1, 1, 1, 2, 'H', ?, 'masik', gen_random_uuid(), 2) RETURNING kod"),
                         {obuda, at(1, 10), at(1, 11), at(1, 10)})
                .toInt();
        m_codes.insert(QStringLiteral("H"), code);
        QVERIFY(w.Timer1->isActive());
        QCOMPARE(w.Timer1->interval(), 10000);
        QVERIFY(w.Timer1->fire());
        QCOMPARE(remarks(w.DBPlanner1->items()), (QStringList{"B", "A", "H", "C"}));
        QCOMPARE(shownOn(w.DBPlanner1->items(), kMonday.addDays(1)),
                 QStringList{QStringLiteral("10:00 NB Óbuda Zrt. / Nagy Béla")});
        w.close();
        QVERIFY(!w.Timer1->isActive());
    }
};

CV_TEST_MAIN(TestCalendar)
#include "test_calendar.moc"
