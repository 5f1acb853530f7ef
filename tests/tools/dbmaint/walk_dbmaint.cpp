// SPDX-License-Identifier: LicenseRef-Corvantis
// The maintenance program and the removal program walked on a real display: the wizard's pages with
// the shipped repair list (welcome, programs, company and repair, the result of the integrity check,
// the server-name pages), then the removal program in Hungarian, English and German up to its
// password window, where a wrong password and then Cancel leave the installation as it was. The real
// windows and message boxes are shown; each is pictured and read: a text that is a message key or the
// server's own words, and a text its window cuts, is a finding.
//   CV_WALK_OUT   the folder of the pictures and of findings.txt
#include "LifecycleFixture.h"
#include "common/InstalledPrograms.h"
#include "platform/Registry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"
#include "tools/dbmaint/TMainForm.h"
#include "tools/purger/Purger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

using namespace cv;
using namespace cv::dbmaint;
using cv::test::ScriptedDialogs;

// Drives TMainForm and purger::Purger through their real windows and turns what those show into
// pictures and a report. initTestCase() makes the company, the registry entry and the private
// repair list that the later slots rely on. The wizard slots call the page handlers directly with
// ScriptedDialogs standing by, while the removal slot runs inside answerModals(), whose timer
// answers windows that would otherwise block it. Both ways lead to look(), which saves a picture,
// notes the texts and hands bad ones to finding(). Findings are counted and logged without a QTest
// check.
class WalkDbmaint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::LifecycleFixture> fx;
    // m_schema is the schema of the company made in initTestCase(); the removal slot looks it up
    // at its end to see that Cancel left it in place.
    QString m_folder, m_scripts, m_schema;
    QFile m_report;
    // m_count runs on across all slots, so the pictures sort by name in the order they were taken.
    int m_count = 0, m_findings = 0;

    static QString key(const QString& id) { return InstalledPrograms::MakerRoot() + id; }
    // The temporary stream empties itself into the file at the end of its statement, and the flush
    // passes the line on to the system, so the report is complete up to the last step even if a
    // window hangs the walk.
    void note(const QString& line) {
        QTextStream(&m_report) << line << '\n';
        m_report.flush();
    }
    void finding(const QString& where, const QString& what) {
        ++m_findings;
        note(QStringLiteral("FINDING %1: %2").arg(where, what));
        qWarning().noquote() << where << what;
    }
    // Pending events run first, so that layout and painting are done before the picture. They may
    // also fire the timer of answerModals(), so a caller there has to mark its window before it
    // calls this.
    void look(QWidget* w, const QString& step) {
        QCoreApplication::processEvents();
        // The number is padded to two digits: if the seventh picture shows SaPwdForm in step
        // purger-L1, it is named 07-purger-L1-SaPwdForm.
        const QString name =
            QStringLiteral("%1-%2-%3").arg(++m_count, 2, 10, QLatin1Char('0')).arg(step, w->objectName());
        w->grab().save(m_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        const QMap<QString, QString> texts = test::WindowTexts(w);
        // simplified() folds line breaks and runs of spaces, which keeps a text of several lines
        // on one line of the report.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            note(QStringLiteral("%1: %2 = %3").arg(name, it.key(), it.value().simplified()));
        for (const QString& text : test::KeysAndServerTexts(texts.values()))
            finding(name, QStringLiteral("not a sentence: ") + text);
        for (const QString& cut : test::CutTexts(w))
            finding(name, QStringLiteral("cut: ") + cut);
    }
    // The real modal windows of a step, each pictured once and answered: a wrong password first, then
    // Cancel; a question with Yes; any other window closed.
    void answerModals(const QString& step, const std::function<void()>& work) {
        // The timer is local, so it stops when the work returns, and its handler may hold the
        // locals by reference. The password count starts anew with each call, so every language
        // meets the wrong password first.
        QTimer timer;
        int passwords = 0;
        connect(&timer, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // The cast gives null both when no modal window is up and when it is no dialog; either
            // way the next tick looks again.
            auto* dialog = qobject_cast<QDialog*>(modal);
            // A window made again may stand where the last one stood: each is marked, not remembered.
            if (!dialog || dialog->property("walkAnswered").toBool() || !dialog->isVisible())
                return;
            // Marked before look(), whose event processing could let the timer fire again on the
            // same window and picture it twice.
            dialog->setProperty("walkAnswered", true);
            look(dialog, step);
            if (dialog->objectName() == QLatin1String("SaPwdForm")) {
                // The first password window of a call gets a wrong password; a later one is
                // cancelled, which ends the asking.
                if (++passwords == 1) {
                    dialog->findChild<QLineEdit*>(QStringLiteral("PwdEdit"))
                        ->setText(QStringLiteral("rossz"));
                    dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
                } else {
                    dialog->reject();
                }
                return;
            }
            for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
                // The mnemonic mark is taken out before comparing, so "&Igen" matches "Igen". The
                // three words cover the three languages of the removal.
                const QString text = b->text().remove(QLatin1Char('&'));
                if (text == QLatin1String("Igen") || text == QLatin1String("Yes") ||
                    text == QLatin1String("Ja")) {
                    // The click may close the window and take its buttons with it, so the list is
                    // not touched afterwards.
                    b->click();
                    return;
                }
            }
            dialog->reject();
        });
        // Started before the work, because the work blocks in the windows' own event loops and the
        // ticks arrive inside those. The timer repeats, so windows opened one after another are
        // all reached.
        timer.start(300);
        work();
    }

private slots:
    void initTestCase() {
        m_folder = qEnvironmentVariable("CV_WALK_OUT");
        if (m_folder.isEmpty())
            m_folder = test::TestEnv::Instance().TempFolder() + QStringLiteral("/walk_dbmaint");
        QDir().mkpath(m_folder);
        m_report.setFileName(m_folder + QStringLiteral("/findings.txt"));
        // Truncated, so the report holds this run alone; the file stays open for note() until the
        // object goes.
        m_report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        fx = std::make_unique<test::LifecycleFixture>(QStringLiteral("wdbm"));
        CompanyCreation c;
        c.companyName = QStringLiteral("Karbantartó Kft.");
        c.year = 2026;
        m_schema = fx->lifecycle().CreateCompany(c).schema;
        const QString program = test::TestEnv::Instance().TempFolder() + QStringLiteral("/walk-program");
        QDir().mkpath(program + QStringLiteral("/Adatok"));
        // The removal slot passes this same id, Szamlazo, to StartRemoval(), and later adds the
        // administrator's name to the entry.
        Registry::writeValues(Hive::LocalMachine, key(QStringLiteral("Szamlazo")),
                              {{QStringLiteral("Programnév"), QStringLiteral("Corvantis számlázó")},
                               {QStringLiteral("Kiszolgáló"), test::TestEnv::Instance().ServerName()},
                               {QStringLiteral("RendszerAdatbázis"), fx->systemSchema()},
                               {QStringLiteral("Program verziója"), QStringLiteral("1.0.0.1007")},
                               {QStringLiteral("Program útvonal"), program}});
        // The shipped list in a folder of the walk's own: the repair log is written beside it.
        m_scripts = test::TestEnv::Instance().TempFolder() + QStringLiteral("/walk-scripts");
        QDir().mkpath(m_scripts);
        // CV_DBMAINT_SCRIPTS has to be a string literal given by the build, since it is joined to
        // the file name at compile time.
        QFile::copy(QStringLiteral(CV_DBMAINT_SCRIPTS "/repair.ini"),
                    m_scripts + QStringLiteral("/repair.ini"));
    }
    void cleanupTestCase() {
        // Removing the key also takes away the administrator value that the removal slot wrote
        // into it.
        Registry::removeKey(Hive::LocalMachine, key(QStringLiteral("Szamlazo")));
        fx.reset();
        note(QStringLiteral("%1 findings").arg(m_findings));
        qInfo().noquote() << m_findings << "findings, pictures and findings.txt in" << m_folder;
    }

    void wizard() {
        ScriptedDialogs dialogs;
        const QString password = fx->adminPassword;
        // Registered before the form exists, so that a login window is answered whichever of the
        // following calls brings it up.
        dialogs.whenShown(QStringLiteral("LoginForm"), [this, password](QDialog& d) {
            look(&d, QStringLiteral("wizard-login"));
            d.findChild<QLineEdit*>(QStringLiteral("Username"))->setText(QStringLiteral("Rendszergazda"));
            d.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(password);
            d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        TMainForm w(m_scripts);
        w.FormCreate({});
        w.show();
        w.FormShow();
        // A window that is not exposed in time is noted only; the walk goes on, since look()
        // renders the widget itself.
        if (!QTest::qWaitForWindowExposed(&w))
            note(QStringLiteral("the wizard was not exposed"));
        look(&w, QStringLiteral("wizard-welcome"));
        w.NextClick();
        look(&w, QStringLiteral("wizard-programs"));
        w.NextClick();
        look(&w, QStringLiteral("wizard-company"));
        // Matched by its beginning, so the item is found even if the list puts more text after the
        // name.
        const QList<QListWidgetItem*> check =
            w.LbJavitasok->findItems(QStringLiteral("Adatbázis ellenőrzése"), Qt::MatchStartsWith);
        if (check.isEmpty()) {
            finding(QStringLiteral("wizard"), QStringLiteral("the shipped list offers no integrity check"));
            return;
        }
        // The choice has to stand before the next click, which leaves the company page and leads
        // to the result.
        w.LbJavitasok->setCurrentItem(check.first());
        w.NextClick();
        look(&w, QStringLiteral("wizard-result"));
        // Messages caught by ScriptedDialogs do not pass through look(), so their texts and
        // captions are checked here.
        for (const test::ShownMessage& m : dialogs.shown()) {
            note(QStringLiteral("wizard: message %1: %2").arg(m.key, m.text));
            for (const QString& text : test::KeysAndServerTexts({m.text, m.caption}))
                finding(QStringLiteral("wizard"), QStringLiteral("message not a sentence: ") + text);
        }
        w.hide();
    }

    void serverNamePages() {
        ScriptedDialogs dialogs;
        TMainForm w(m_scripts);
        // The -J argument is what sets this walk apart from wizard(): the same form then begins
        // with the server-name pages.
        w.FormCreate({QStringLiteral("-J")});
        w.show();
        w.FormShow();
        if (!QTest::qWaitForWindowExposed(&w))
            note(QStringLiteral("the wizard was not exposed"));
        look(&w, QStringLiteral("server-first"));
        w.NextClick();
        look(&w, QStringLiteral("server-next"));
        w.hide();
    }

    void removalInThreeLanguages() {
        // A shared server's administrator with a password of its own: the password window comes.
        qunsetenv("CORVANTIS_SERVER_ADMIN_PASSWORD");
        DbConnection& su = test::TestEnv::Instance().Admin();
        // A role left by a run that was broken off would make CREATE ROLE fail, so it is dropped
        // first.
        su.exec(QStringLiteral("DROP ROLE IF EXISTS walk_purger_adm"));
        su.exec(QStringLiteral("CREATE ROLE walk_purger_adm LOGIN SUPERUSER PASSWORD 'Jo-Jelszo-1'"));
        Registry::write(Hive::LocalMachine, key(QStringLiteral("Szamlazo")),
                        QStringLiteral("Kiszolgáló rendszergazda"), QStringLiteral("walk_purger_adm"));
        for (const char* language : {"-L1", "-L2", "-L3"}) {
            answerModals(QStringLiteral("purger%1").arg(QLatin1String(language)), [&] {
                purger::Purger p;
                p.StartRemoval({QStringLiteral("Szamlazo"), QString::fromLatin1(language)});
            });
            // No entry is registered here under this id, so the answer to an unknown program is
            // pictured too, once in each language.
            answerModals(QStringLiteral("purger-unknown%1").arg(QLatin1String(language)), [&] {
                purger::Purger p;
                p.StartRemoval({QStringLiteral("Nincsilyen"), QString::fromLatin1(language)});
            });
        }
        answerModals(QStringLiteral("purger-usage"), [] {
            purger::Purger p;
            p.StartRemoval({});
        });
        // The schema name is unique in pg_namespace: a count of 1 means the company is still
        // there, 0 that it was removed.
        const bool kept =
            su.scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"), {m_schema})
                .toInt() == 1;
        if (!kept)
            finding(QStringLiteral("purger"), QStringLiteral("Cancel removed the installation"));
        su.exec(QStringLiteral("DROP ROLE walk_purger_adm"));
    }
};

int main(int argc, char* argv[]) {
    test::TestEnv::PrepareProcess();
    // The platform plugin is chosen when QApplication is constructed, so this has to come before
    // it. With DISPLAY set, xcb replaces any earlier choice; without it the setting is left alone.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkDbmaint>(QStringLiteral("WalkDbmaint"), argc, argv);
}

#include "walk_dbmaint.moc"
