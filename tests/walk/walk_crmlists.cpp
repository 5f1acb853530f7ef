// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM's lists walked as their user walks them: the inquiry list (its filter with the period list,
// the remark over the current row, a key typed on the grid), the inquiry-result report per contact
// person and per customer (its filter with the period list, the sort menu, a key typed on the grid,
// the drill-down of a row) and the contract-item list with its filter. Every window met is pictured and
// read: a text that is a message key or the server's own words, and a text its window cuts, is a
// finding. Run under a virtual display:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "WalkSupport.h"
#include "common/DataGrid.h"
#include "common/TGyorskeresesForm.h"
#include "crm/inquiries/Tcrm_megkereseslekerd.h"
#include "crm/inquiries/Tcrm_megkeresesszures.h"
#include "crm/reports/TfrmCRMMegkerEredmLista.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "platform/Timer.h"
#include "shell/program/ProgramWindows.h"
#include "support/TestMain.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

using namespace cv;
using namespace cv::test;

class WalkCrmLists : public QObject, public WalkRun {
    Q_OBJECT
    std::unique_ptr<TCRM_CEGESDM> crm;

    // The period list the button opens, pictured, and the entry chosen from it.
    void choosePeriod(QWidget* window, const char* button, const QString& entry, const QString& step) {
        auto* b = child<QPushButton>(window, button);
        if (!b)
            return;
        QTimer::singleShot(0, [this, entry, step] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                walk->finding(step, QStringLiteral("the period list did not open"));
                return;
            }
            walk->look(menu, step);
            for (QAction* a : menu->actions())
                if (a->text() == entry)
                    menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        b->click();
        QCoreApplication::processEvents();
        QWidget* focus = window->focusWidget();
        walk->note(QStringLiteral("%1: the focus after the period list: %2")
                       .arg(step, focus ? focus->objectName() : QStringLiteral("<none>")));
    }
    // A key typed on the grid's column: the quick search pictured and closed after its pause.
    void typeOnGrid(ScriptedDialogs& dialogs, DataGrid* grid, const QString& field, char key,
                    const QString& step) {
        grid->setSelectedField(field);
        dialogs.whenShown(QStringLiteral("GyorskeresesForm"), [this, step](QDialog& d) {
            walk->look(&d, step);
            GyorskeresesForm().SearchTimer->fire();
            GyorskeresesForm().CloseBtn->click();
        });
        grid->setFocus();
        QTest::keyClick(grid, key);
    }
    // The words of the sort menu, read as its user reads them.
    void readSortMenu(QMenu* menu, const QString& step) {
        QStringList entries;
        for (QAction* a : menu->actions())
            if (a->isVisible())
                entries << a->text();
        walk->note(QStringLiteral("%1: sort menu: %2").arg(step, entries.join(QStringLiteral(" | "))));
        for (const QString& text : KeysAndServerTexts(entries))
            walk->finding(step, QStringLiteral("sort menu not a sentence: ") + text);
    }

private slots:
    void initTestCase() {
        RegisterProgramWindows();
        walk = std::make_unique<Walk>();
        fx = std::make_unique<StartupFixture>();
    }
    void cleanupTestCase() {
        crm.reset();
        fx.reset();
        walk->note(QStringLiteral("%1 findings").arg(walk->findings()));
        qInfo().noquote() << walk->findings() << "findings, pictures and findings.txt in" << walk->folder();
    }

    void firstRun() {
        ScriptedDialogs dialogs;
        WalkFirstRun(*fx, *walk, dialogs);
        crm = std::make_unique<TCRM_CEGESDM>(*fx->dm);
        QVERIFY(fx->form->Startup()->SessionStarted());
        showMainWindow(dialogs, QStringLiteral("mainwindow"));
        DbConnection& db = fx->dm->ADOConnection1;
        // Two customers, the code lists in the three languages, two clerks, inquiries with results,
        // remarks and an invoice, and a contract with two items.
        db.exec(QStringLiteral(
            "INSERT INTO ugyfel1 (kod, nev, irszam, varos, utca) VALUES (901, 'Minta Vevő Kft.', '1111', "
            "'Budapest', 'Fő utca 1.'), (902, 'Kovács és Társa Bt.', '6720', 'Szeged', 'Kárász utca 2.');"
            "INSERT INTO ugyfel2 (kod, arszazalek) VALUES (901, 100), (902, 100);"
            "INSERT INTO crm_ugyfel (kod) VALUES (901), (902) ON CONFLICT DO NOTHING"));
        for (const char* table : {"crm_irany", "crm_kozeg", "crm_statusz", "crm_projekt",
                                  "crm_megkeresestipus", "crm_megkereses_eredmeny"})
            db.exec(
                QStringLiteral("INSERT INTO %1 (kod, megnevezes, megnevezes2, megnevezes3) VALUES "
                               "(1, 'Bejövő hívás', 'Incoming call', 'Eingehender Anruf'), (2, 'Sikeres', "
                               "'Successful', 'Erfolgreich') ON CONFLICT (kod) DO UPDATE SET megnevezes = "
                               "excluded.megnevezes, megnevezes2 = excluded.megnevezes2, megnevezes3 = "
                               "excluded.megnevezes3")
                    .arg(QLatin1String(table)));
        db.exec(QStringLiteral(
            "INSERT INTO crm_ugyintezo (kod, nev, mobiltelefon, telefon, email, aktiv, beosztas, "
            "loginname_id, "
            "alap_megkertipus, reszlegszam) VALUES (1, 'Kiss Anna', '-', '-', '-', 1, 0, 'Rendszergazda', 1, "
            "NULL), (2, 'Nagy Béla', '-', '-', '-', 1, 0, NULL, 1, NULL) ON CONFLICT (kod) DO NOTHING;"
            "INSERT INTO kimeno (szamlaszam, netto, brutto, rontott) VALUES ('A-1', 100000, 127000, 0);"
            "INSERT INTO crm_megkereses (ugyfelkod, kezdoidopont, zaroidopont, tipus, kozeg, irany, projekt, "
            "statusz, ugyintezo, eredmeny, bizonylattipus, bizonylatszam, rogzites_idopontja, rogzito, uid, "
            "megjegyzes) SELECT 901 + g % 2, now() - g * interval '1 day', now() - g * interval '1 day' + "
            "interval '30 minutes', 1, 1, 1, 1, 1 + g % 3, 1 + g % 2, CASE WHEN g % 3 = 0 THEN 2 ELSE 1 END, "
            "CASE WHEN g = 3 THEN 'S' END, CASE WHEN g = 3 THEN 'A-1' END, now() - g * interval '1 day', "
            "'Rendszergazda', gen_random_uuid(), 'Visszahívni' || chr(13) || chr(10) || 'a jövő héten' FROM "
            "generate_series(0, 11) g;"
            "INSERT INTO aru1 (kod, arukod) VALUES (9001, 'BER-01');"
            "INSERT INTO aru2 (kod, afakod, netto1, brutto1, suly, szolgaltatas) VALUES (9001, '27', 10000, "
            "12700, 10, 1);"
            "INSERT INTO aru3 (kod, megnevezes, cikkszam) VALUES (9001, 'Bérleti díj', 'BER');"
            "INSERT INTO crm_szerzodes (kod, evszam, ugyfelkod, tipus, azonosito, ertek, kelt, lejarat, "
            "ceggep, "
            "gepszam) VALUES (9001, extract(year FROM now()), 901, 1, 'SZ-1', 0, current_date, current_date "
            "+ "
            "interval '1 year', 1, 2);"
            "INSERT INTO crm_szerzodestetel (szerzodeskod, arukod, arumegnevezes, mennyiseg, mee, egysegar, "
            "netto, afakod, kegysegar, knetto, kmennyiseg) VALUES (9001, 9001, 'Bérleti díj', 1, 'db', 0, 0, "
            "27, 2, 0, 0)"));
        walk->readMessages(dialogs, QStringLiteral("firstrun"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The inquiry list: its filter with the period list of the start, the remark over the current
    // row, a key typed on the customer's name.
    void inquiryList() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        guarded(QStringLiteral("list"), [&] {
            auto* list = qobject_cast<Tcrm_megkereseslekerd*>(
                openList(dialogs, "ActCRM_MegkereseslekerdMEghiv", QStringLiteral("list")));
            if (!list) {
                walk->finding(QStringLiteral("list"), QStringLiteral("the inquiry list did not open"));
                return;
            }
            dialogs.whenShown(QStringLiteral("crm_megkeresesszures"), [this](QDialog& d) {
                walk->look(&d, QStringLiteral("filter"));
                choosePeriod(&d, "KezdoIdoszak", QStringLiteral("Teljes év"), QStringLiteral("filterperiod"));
                walk->look(&d, QStringLiteral("filter"));
                click(&d, "TeljesListaBtn");
            });
            list->ActSzures->trigger();
            walk->look(list, QStringLiteral("list"));
            // The hint over the current row.
            QWidget* viewport = list->dbgMain->viewport();
            const QPoint at = list->dbgMain->visualRect(list->dbgMain->model()->index(0, 3)).center();
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            walk->note(QStringLiteral("list: hint: %1").arg(list->dbgMain->toolTip()));
            for (const QString& text : KeysAndServerTexts({list->dbgMain->toolTip()}))
                walk->finding(QStringLiteral("list"), QStringLiteral("hint not a sentence: ") + text);
            typeOnGrid(dialogs, list->dbgMain, QStringLiteral("ugyfelnev"), 'K',
                       QStringLiteral("listsearch"));
            walk->look(list, QStringLiteral("list"));
            walk->note(QStringLiteral("list: %1").arg(list->windowTitle()));
        });
        walk->readMessages(dialogs, QStringLiteral("list"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The inquiry-result report per contact person, then per customer: the filter with the period
    // list, the sort menu, a key typed on the grid, the drill-down of a row.
    void resultReports() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        guarded(QStringLiteral("report"), [&] {
            for (const char* action : {"actMegkerEredmLista", "actMegkerEredmListaUgyf"}) {
                const QString step = QString::fromLatin1(action).toLower();
                auto* report = qobject_cast<TfrmCRMMegkerEredmLista*>(openList(dialogs, action, step));
                if (!report) {
                    walk->finding(step, QStringLiteral("the report did not open"));
                    continue;
                }
                dialogs.whenShown(QStringLiteral("frmCRMMegkerEredmSzures"), [this, step](QDialog& d) {
                    walk->look(&d, step + QStringLiteral("filter"));
                    choosePeriod(&d, "btnNyitoHonap", QStringLiteral("Teljes év"),
                                 step + QStringLiteral("period"));
                    walk->look(&d, step + QStringLiteral("filter"));
                    click(&d, "btnOK");
                });
                report->actSzures->trigger();
                walk->look(report, step);
                readSortMenu(report->mitPopSorrend, step);
                typeOnGrid(dialogs, report->dbgMain, QStringLiteral("name"), 'K',
                           step + QStringLiteral("search"));
                walk->look(report, step);
                dialogs.whenShown(QStringLiteral("frmMegkeresesKivetit"), [this, step](QDialog& d) {
                    walk->look(&d, step + QStringLiteral("drilldown"));
                    d.reject();
                });
                report->actKivetit->trigger();
                walk->note(QStringLiteral("%1: %2").arg(step, report->windowTitle()));
            }
        });
        walk->readMessages(dialogs, QStringLiteral("report"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The contract-item list: its filter with the period list, then the list, its sort menu and a key
    // typed on the grid.
    void contractItems() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        guarded(QStringLiteral("items"), [&] {
            dialogs.whenShown(QStringLiteral("frmCRMSzerzTetelesSzures"), [this](QDialog& d) {
                walk->look(&d, QStringLiteral("itemsfilter"));
                choosePeriod(&d, "btnKeltHonap", QStringLiteral("Teljes év"), QStringLiteral("itemsperiod"));
                walk->look(&d, QStringLiteral("itemsfilter"));
                click(&d, "btnOK");
            });
            dialogs.whenShown(QStringLiteral("frmCRMSzerzTetelesLekerd"), [this](QDialog& d) {
                d.resize(1200, 640);
                walk->look(&d, QStringLiteral("items"));
                if (auto* menu = d.findChild<QMenu*>(QStringLiteral("mitPopSorrend")))
                    readSortMenu(menu, QStringLiteral("items"));
                d.reject();
            });
            form().Trigger(QStringLiteral("actSzerzTetelesLista"));
        });
        walk->readMessages(dialogs, QStringLiteral("items"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkCrmLists>(QStringLiteral("WalkCrmLists"), argc, argv);
}

#include "walk_crmlists.moc"
