// SPDX-License-Identifier: LicenseRef-Corvantis
// The payment reminders walked as their user meets them in the running program: the settings window
// with each page and editor, the issue window over three overdue invoices with its tabs, the invoices
// of a customer and the confirmation, the letter's preview, then the list of issued reminders with
// its filter. Every window met is pictured and read: a text that is a message key or the server's own
// words, and a text its window cuts, is a finding. Run under a virtual display (tools/walk/walk.sh
// sets the same variables):
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "WalkSupport.h"
#include "common/DataGrid.h"
#include "common/TGyorskeresesForm.h"
#include "modules/dunning/DunningWindows.h"
#include "modules/dunning/TDunningBeallitForm.h"
#include "modules/dunning/TDunningolitasokKiallitForm.h"
#include "modules/dunning/TFizetesiFelszolitasSzamlakForm.h"
#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"
#include "modules/dunning/TFizetesiFelszolitasokListaForm.h"
#include "support/TestMain.h"

#include <QHeaderView>
#include <QTabWidget>

using namespace cv;
using namespace cv::test;

// Drives the payment reminder windows from the running main window and collects what it sees. The
// slots run in the order they stand: the first run starts the session, the issue step creates
// reminders, and the list step opens after it. They share one database fixture and one collector
// of pictures and findings, both made in initTestCase. A step registers its window handlers first
// and triggers the action afterwards, since the handlers act on the windows while that call is
// still running.
class WalkDunning : public QObject, public WalkRun {
    Q_OBJECT

    // Every top-level window besides the main one: pictured and closed.
    void lookAtOthers(const QString& step) {
        // The list is a copy taken once, so closing a window inside the loop does not disturb the
        // walk over it. Dialogs are passed by, as the scripted handlers look at those.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &form() && !qobject_cast<QDialog*>(w)) {
                walk->look(w, step);
                w->close();
            }
    }

private slots:
    void initTestCase() {
        walk = std::make_unique<Walk>();
        fx = std::make_unique<StartupFixture>();
    }
    void cleanupTestCase() {
        fx.reset();
        walk->note(QStringLiteral("%1 findings").arg(walk->findings()));
        qInfo().noquote() << walk->findings() << "findings, pictures and findings.txt in" << walk->folder();
    }

    void firstRun() {
        ScriptedDialogs dialogs;
        // The later steps trigger their actions in the session started here. If the check below
        // fails, the slot ends before the main window is shown.
        WalkFirstRun(*fx, *walk, dialogs);
        QVERIFY(fx->form->Startup()->SessionStarted());
        showMainWindow(dialogs, QStringLiteral("start"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void settingsWindow() {
        ScriptedDialogs dialogs;
        // The cast is unchecked: it holds only as long as the name given here belongs to this
        // window class, so the two have to change together.
        dialogs.whenShown(QStringLiteral("TDunningBeallitForm"), [this](QDialog& d) {
            auto& settings = static_cast<dunning::TDunningBeallitForm&>(d);
            for (const char* page : {"FF", "FF_SABLON", "FF_KAMAT", "FF_NYOMTATAS"}) {
                settings.SelectPage(QString::fromLatin1(page));
                walk->look(&d, QStringLiteral("settings-") + QLatin1String(page));
            }
            settings.reject();
        });
        const ActionOutcome outcome = form().Trigger(QStringLiteral("actDunningBeallitAblak"));
        // A window that does not open is recorded as a finding instead of ending the slot, so its
        // messages are still read below.
        if (outcome != ActionOutcome::Done)
            walk->finding(QStringLiteral("settings"), QStringLiteral("did not open"));
        walk->readMessages(dialogs, QStringLiteral("settings"));
    }

    void issueWindow() {
        DbConnection& db = fx->dm->ADOConnection1;
        const QString input = dunning::TFizetesiFelszolitasokKiallitDm::CreateInputTable(db);
        // Rows 1 and 2 belong to customer 1 and row 3 to customer 2, so A1/2026 and A2/2026 share
        // a reminder and A3/2026 gets its own: two in all. The due date lies 30 days before the
        // day of the run, which keeps the invoices overdue whenever it is run.
        for (int i = 1; i <= 3; ++i)
            db.exec(QStringLiteral(
                        "INSERT INTO %1 (szamlaszam, kelt, teljesites, esedekesseg, osszeg, fennmarado, "
                        "valutanem, kerekites, fizmod, ugyfel_kod, ugyfel_nev, ugyfel_cim, kihagyva, "
                        "szamlaev, szamlasorszam) VALUES (?, current_date - 40, current_date - 40, "
                        "current_date - 30, 12700, 12700, 'Ft', 0, 'Átutalás', ?, ?, "
                        "E'1111 Budapest\\r\\nFő utca 1.', 0, 2026, ?)")
                        .arg(input),
                    {QStringLiteral("A%1/2026").arg(i), i < 3 ? 1 : 2,
                     i < 3 ? QStringLiteral("Minta Vevő Kft.") : QStringLiteral("Második Ügyfél Bt."), i});
        ScriptedDialogs dialogs;
        // Handlers are found by window name, not by order: the issue window opens first although
        // its handler is registered last. The other three must be known by then, because its
        // handler opens their windows from inside.
        dialogs.whenShown(QStringLiteral("TFizetesiFelszolitasSzamlakForm"), [this](QDialog& d) {
            auto& invoices = static_cast<dunning::TFizetesiFelszolitasSzamlakForm&>(d);
            walk->look(&d, QStringLiteral("issue-invoices"));
            // A title click sorts by its column, a second one turns the direction.
            invoices.grdSzamlak->horizontalHeader()->sectionClicked(0);
            walk->look(&d, QStringLiteral("issue-invoices-sorted"));
            // Closed without leaving out an invoice, so all three still count when the reminders
            // are issued.
            d.reject();
        });
        // A typed letter opens the quick search on the customer names.
        dialogs.whenShown(QStringLiteral("GyorskeresesForm"), [this](QDialog& d) {
            walk->look(&d, QStringLiteral("issue-quicksearch"));
            static_cast<TGyorskeresesForm&>(d).CloseBtnClick();
        });
        dialogs.whenShown(QStringLiteral("TDunningKiallitasMegerosiForm"), [this](QDialog& d) {
            walk->look(&d, QStringLiteral("issue-confirm"));
            ClickButton(d, "btnOK");
        });
        dialogs.whenShown(QStringLiteral("TDunningolitasokKiallitForm"), [this](QDialog& d) {
            auto& issue = static_cast<dunning::TDunningolitasokKiallitForm&>(d);
            // A fixed size, because whether a text is cut depends on the room its window gives it.
            d.resize(760, 520);
            walk->look(&d, QStringLiteral("issue-customers"));
            // The quick search looks in the current column, so the name column is made current
            // before the letter is typed. Both customer names begin with M.
            issue.grdUgyfelek->setSelectedField(QStringLiteral("UGYFEL_NEV"));
            TypeText(issue.grdUgyfelek, QStringLiteral("m"));
            walk->look(&d, QStringLiteral("issue-customers-found"));
            issue.PageControl1->setCurrentIndex(1);
            walk->look(&d, QStringLiteral("issue-letter"));
            issue.PageControl1->setCurrentIndex(0);
            issue.actKivetiExecute();
            issue.btnOKClick();
        });
        // The handlers run inside this call; the messages and the number of reminders are read
        // once it has returned.
        dunning::OpenIssueWindow(&form(), input);
        walk->readMessages(dialogs, QStringLiteral("issue"));
        // Counts the whole table, so a step that issues reminders before this one would change the
        // expected 2.
        const int issued = companyScalar(QStringLiteral("SELECT count(*) FROM dunning_fejlec")).toInt();
        if (issued != 2)
            walk->finding(QStringLiteral("issue"), QStringLiteral("%1 reminders issued, not 2").arg(issued));
    }

    void reminderList() {
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("TDunningListaSzurForm"), [this](QDialog& d) {
            walk->look(&d, QStringLiteral("list-filter"));
            ClickButton(d, "btnOK");
        });
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [this](QDialog& d) {
            d.resize(1000, 800);
            walk->look(&d, QStringLiteral("list-preview"));
            d.reject();
        });
        dialogs.whenShown(QStringLiteral("GyorskeresesForm"), [this](QDialog& d) {
            walk->look(&d, QStringLiteral("list-quicksearch"));
            static_cast<TGyorskeresesForm&>(d).CloseBtnClick();
        });
        dialogs.whenShown(QStringLiteral("TFizetesiFelszolitasokListaForm"), [this](QDialog& d) {
            auto& list = static_cast<dunning::TFizetesiFelszolitasokListaForm&>(d);
            walk->look(&d, QStringLiteral("list"));
            list.grdFejlecek->setSelectedField(QStringLiteral("CIMZETT_NEV"));
            TypeText(list.grdFejlecek, QStringLiteral("m"));
            walk->look(&d, QStringLiteral("list-found"));
            // Opens the preview, whose handler closes it again, so the list can be closed after
            // this call.
            list.actNyomtat1Execute();
            d.reject();
        });
        const ActionOutcome outcome = form().Trigger(QStringLiteral("actDunningLista"));
        if (outcome != ActionOutcome::Done)
            walk->finding(QStringLiteral("list"), QStringLiteral("did not open"));
        walk->readMessages(dialogs, QStringLiteral("list"));
        lookAtOthers(QStringLiteral("list-left"));
    }
};

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    // Qt reads the platform name while the application object is built, so it must be set before
    // that. With a display present this replaces a platform chosen earlier.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkDunning>(QStringLiteral("WalkDunning"), argc, argv);
}

#include "walk_dunning.moc"
