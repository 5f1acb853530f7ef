// SPDX-License-Identifier: LicenseRef-Corvantis
// The statistics and tax reports walked as their user opens them: every report action of the ribbon
// with its filter and list, on a company with one invoice. Every window met is pictured and read: a
// text that is a message key or the server's own words, and a text its window cuts, is a finding.
// Run under a virtual display:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "StartupFixture.h"
#include "common/ActionRegistry.h"
#include "common/Language.h"
#include "common/SettingsStore.h"
#include "shell/TMainFormStartup.h"
#include "shell/TabHost.h"
#include "shell/program/ProgramWindows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QtTest>

using namespace cv;
using namespace cv::test;

namespace {

// Reduces the environment to one of three codes. An unset or empty variable, or another spelling
// such as lan2, gives LAN1, so callers can treat whatever is not LAN2 or LAN3 as LAN1.
QString walkLanguage() {
    const QString code = qEnvironmentVariable("CV_WALK_LANGUAGE", QStringLiteral("LAN1"));
    return code == QLatin1String("LAN2") || code == QLatin1String("LAN3") ? code : QStringLiteral("LAN1");
}

} // namespace

// Qt Test runs the slots in the order they are declared, and the later ones depend on that:
// firstRun leaves the company, the session and the shown main window that singleEntryColumns and
// reports work on. Findings are written down and counted, not asserted, so a bad text does not
// stop the walk.
class WalkReports : public QObject {
    Q_OBJECT
    std::unique_ptr<StartupFixture> fx;
    QString m_folder;
    QFile m_report;
    int m_count = 0;
    int m_findings = 0;
    // Index of the first message not yet read in the current ScriptedDialogs. It has to go back to
    // 0 whenever a new ScriptedDialogs is made.
    int m_messages = 0;

    // Usable only while fx is held, from initTestCase until cleanupTestCase resets it.
    TMainForm& form() { return *fx->form; }
    void note(const QString& line) {
        QTextStream(&m_report) << line << '\n';
        // Pushes the line out of the file's buffer at once, so the notes made so far survive if
        // the program ends in mid-walk.
        m_report.flush();
    }
    void finding(const QString& where, const QString& what) {
        ++m_findings;
        note(QStringLiteral("FINDING %1: %2").arg(where, what));
        qWarning().noquote() << where << what;
    }
    void look(QWidget* window, const QString& step) {
        // Lets pending layout and paint events run first, so that the picture and the texts show
        // the window's settled state.
        QCoreApplication::processEvents();
        // The running number is padded to two digits and keeps the pictures in the order they were
        // met: the first call, with step ActPandorOszlopok, gives a name beginning
        // 01-ActPandorOszlopok-. The same name heads the findings below, which leads from a
        // finding to its picture.
        const QString name = QStringLiteral("%1-%2-%3")
                                 .arg(++m_count, 2, 10, QLatin1Char('0'))
                                 .arg(step, window->objectName());
        window->grab().save(m_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        for (const QString& text : KeysAndServerTexts(WindowTexts(window).values()))
            finding(name, QStringLiteral("not a sentence: ") + text);
        for (const QString& cut : CutTexts(window))
            finding(name, QStringLiteral("cut: ") + cut);
    }
    void readMessages(const ScriptedDialogs& dialogs, const QString& step) {
        // Continues where the last call stopped, so a second call with the same dialogs reads just
        // the messages added since.
        for (; m_messages < dialogs.shown().size(); ++m_messages) {
            const ShownMessage& m = dialogs.shown()[m_messages];
            note(QStringLiteral("%1: message %2: %3").arg(step, m.key, m.text));
            for (const QString& text : KeysAndServerTexts({m.text, m.caption}))
                finding(step, QStringLiteral("message not a sentence: ") + text);
        }
    }

private slots:
    void initTestCase() {
        RegisterProgramWindows();
        m_folder = qEnvironmentVariable("CV_WALK_OUT");
        if (m_folder.isEmpty())
            m_folder = TestEnv::Instance().TempFolder() + QStringLiteral("/walk_reports");
        // The folder has to exist before the file is opened, because QFile::open creates no
        // folders. Truncate drops the findings of an earlier run.
        QDir().mkpath(m_folder);
        m_report.setFileName(m_folder + QStringLiteral("/findings.txt"));
        m_report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        note(QStringLiteral("reports walk in %1").arg(walkLanguage()));
        fx = std::make_unique<StartupFixture>();
    }
    void cleanupTestCase() {
        fx.reset();
        note(QStringLiteral("%1 findings").arg(m_findings));
        qInfo().noquote() << m_findings << "findings, pictures and findings.txt in" << m_folder;
    }

    // Builds the state the other slots need. The handlers are registered before Start because the
    // startup dialogs open during it; after that the invoice is written straight into the tables.
    void firstRun() {
        fx->UseInstallation(QStringLiteral("wr"));
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("SaPwdForm"), [this](QDialog& d) {
            TypeInto(d, "PwdEdit", fx->adminPassword);
            TypeInto(d, "PwdConfirmEdit", fx->adminPassword);
            ClickButton(d, "OKBtn");
        });
        dialogs.whenShown(QStringLiteral("CegekElsoCegForm"), [](QDialog& d) {
            TypeInto(d, "CegnevEdit", QStringLiteral("Statisztika Kft"));
            ClickButton(d, "OKBtn");
        });
        // Logs in with the password that the SaPwdForm handler has just set.
        dialogs.whenShown(QStringLiteral("LoginForm"), [this](QDialog& d) {
            TypeInto(d, "Username", QStringLiteral("Rendszergazda"));
            TypeInto(d, "Password", fx->adminPassword);
            ClickButton(d, "OKBtn");
        });
        // Row of the language combo box: LAN1 is 0, LAN2 is 1, LAN3 is 2.
        const int language = walkLanguage() == QLatin1String("LAN2")   ? 1
                             : walkLanguage() == QLatin1String("LAN3") ? 2
                                                                       : 0;
        dialogs.whenShown(QStringLiteral("Alapadatok"), [language](QDialog& d) {
            TypeInto(d, "SzlaElotag", QStringLiteral("A"));
            TypeInto(d, "SzallElotag", QStringLiteral("SZ"));
            d.findChild<QComboBox*>(QStringLiteral("cbxNyelv"))->setCurrentIndex(language);
            ClickButton(d, "btnRendben");
        });
        fx->Start();
        // On failure QVERIFY leaves the slot here, so no rows are inserted without a session.
        QVERIFY(fx->form->Startup()->SessionStarted());
        form().show();
        if (!QTest::qWaitForWindowExposed(&form()))
            note(QStringLiteral("the main window was not exposed"));
        // A fixed size, so that texts cut for lack of width are comparable from run to run.
        form().resize(1280, 800);
        DbConnection& db = fx->dm->ADOConnection1;
        // The generated key is kept because both the invoice and its konyv row refer to the
        // customer by it.
        const int customer =
            db.scalar(
                  QStringLiteral("INSERT INTO ugyfel1 (nev, irszam, varos, utca) VALUES ('Minta Vevő Kft.', "
                                 "'1111', 'Budapest', 'Fő utca 1.') RETURNING kod"))
                .toInt();
        // aru1 hands out the kod that the aru2 and aru3 rows below must share to describe the same
        // product.
        const int product =
            db.scalar(QStringLiteral("INSERT INTO aru1 (arukod, hely) VALUES ('CSAV', 'A') RETURNING kod"))
                .toInt();
        db.exec(QStringLiteral("INSERT INTO aru2 (kod, afakod, mee, netto1) VALUES (?, '27', 'db', 100)"),
                {product});
        db.exec(QStringLiteral("INSERT INTO aru3 (kod, megnevezes) VALUES (?, 'Csavar')"), {product});
        // One date text serves the invoice's three dates and the konyv row, so the two agree.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        db.exec(
            QStringLiteral("INSERT INTO kimeno (szamlaszam, szamlaev, szamlasorszam, kelt, teljesites, "
                           "esedekesseg, fizetesimod, csopkod, ugyfelkod, tipus, netto, brutto, egyedicim, "
                           "valutanem) VALUES ('A1', 2026, 1, ?, ?, ?, 1, 1, ?, '1', 1000, 1270, 'Minta Vevő "
                           "Kft.', 'Ft')"),
            {today, today, today, customer});
        // The amounts must match the kimeno row with the same number, A1: 10 pieces at 100 are
        // 1000 net, 27 percent of that is 270, and 1270 is the gross.
        const int row =
            db.scalar(QStringLiteral("INSERT INTO konyv (bizonylatszam, afakod, afakulcs, datum, arukod, "
                                     "cel, celnev, mennyiseg, mee, netto, afaertek, brutto, mozgaskod, "
                                     "egysegar) VALUES ('A1', '27', 27, ?, ?, ?, 'Minta Vevő Kft.', 10, "
                                     "'db', 1000, 270, 1270, 'S', 100) RETURNING sorszam"),
                      {today, product, customer})
                .toInt();
        // Tied to the konyv row through the sorszam returned above.
        db.exec(
            QStringLiteral("INSERT INTO konyv2 (sorszam, arumegnevezes, rejtett) VALUES (?, 'Csavar', 0)"),
            {row});
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The single-entry bookkeeping columns, offered while the company posts to that program.
    void singleEntryColumns() {
        // Switched on for this slot and set back to 0 at its end, so the reports run without it.
        // The form's actions are refreshed after both writes.
        WriteCompanySetting(QStringLiteral("Feladas pandornek"), QStringLiteral("1"));
        form().RefreshLedgerColumnActions();
        ScriptedDialogs dialogs;
        // The index belongs to the dialogs object just made; a value left from an earlier one
        // would skip its first messages.
        m_messages = 0;
        dialogs.whenShown(QStringLiteral("OszlopAtvetPandorbolForm"), [this](QDialog& d) {
            look(&d, QStringLiteral("ActPandorOszlopok"));
            // The value 1 is QDialog::Accepted. The dialog is closed after it has been pictured.
            d.done(1);
        });
        const ActionOutcome outcome = form().Trigger(QStringLiteral("ActPandorOszlopok"));
        if (outcome != ActionOutcome::Done)
            finding(QStringLiteral("ActPandorOszlopok"),
                    QStringLiteral("did not open (%1)").arg(int(outcome)));
        readMessages(dialogs, QStringLiteral("ActPandorOszlopok"));
        WriteCompanySetting(QStringLiteral("Feladas pandornek"), QStringLiteral("0"));
        form().RefreshLedgerColumnActions();
    }

    // Every report of the statistics as its user opens it: the filter first where the list asks for
    // one (answered with OK), the list as a tab, each pictured and read.
    void reports() {
        const QStringList actions{
            QStringLiteral("TermekenkentiEladasok"), QStringLiteral("BejovoTermekenkentiEladasok"),
            QStringLiteral("VevoForgLekerdMeghiv"),  QStringLiteral("SzallitoForgLekerdMeghiv"),
            QStringLiteral("IntrastatLekerdEladas"), QStringLiteral("Intrastatlekerdvetel"),
            QStringLiteral("actKTKimutatas"),        QStringLiteral("actTetelesBizLekerd"),
            QStringLiteral("AfaEgyenlegMeghiv"),     QStringLiteral("ActTermekenkentiOsszesito")};
        for (const QString& action : actions) {
            ScriptedDialogs dialogs;
            m_messages = 0;
            // Two of the ten actions have a filter to answer. For the others the name stays empty
            // and no handler is registered.
            const QString filter =
                action == QLatin1String("actTetelesBizLekerd") ? QStringLiteral("frmTetelesBizSzures")
                : action == QLatin1String("AfaEgyenlegMeghiv") ? QStringLiteral("AfaEgyenlegSzuresform")
                                                               : QString();
            if (!filter.isEmpty())
                dialogs.whenShown(filter, [this, action](QDialog& d) {
                    look(&d, action + QStringLiteral("-filter"));
                    d.done(1);
                });
            const ActionOutcome outcome = form().Trigger(action);
            if (outcome != ActionOutcome::Done)
                finding(action, QStringLiteral("did not open"));
            look(&form(), action);
            // A null result means that the current tab holds no docked form, and the search for
            // filter windows is skipped.
            if (QWidget* list = TabHost::DockedForm(form().PageControl1->currentWidget())) {
                // The list's own filter window too.
                for (QDialog* own : list->findChildren<QDialog*>())
                    if (own->objectName().contains(QLatin1String("zures"), Qt::CaseInsensitive)) {
                        // Shown just for the picture. Hiding it again matters: a dialog is a
                        // top-level widget even when it has a parent, so left visible it would be
                        // pictured a second time and closed by the loop below.
                        own->show();
                        look(own, action + QStringLiteral("-ownfilter"));
                        own->hide();
                    }
            }
            // Takes up windows that opened outside the tabs. They are closed here so that they do
            // not turn up again under the next action.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != &form()) {
                    look(w, action + QStringLiteral("-window"));
                    w->close();
                }
            // Read last, to include messages raised while the windows were opened and closed, and
            // before this pass's dialogs object is destroyed.
            readMessages(dialogs, action);
        }
    }
};

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    // Qt chooses its platform plugin when QApplication is constructed, so the variable must be set
    // before that. With a DISPLAY, xcb replaces whatever value was there; without one the setting
    // is left alone.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkReports>(QStringLiteral("WalkReports"), argc, argv);
}

#include "walk_reports.moc"
