// SPDX-License-Identifier: LicenseRef-Corvantis
// The backup wizard as the administrator walks it: the installed program, the login, the companies
// with their sessions, the target folder, the comment and the run, with the checks of every page; its
// pages in the three languages; the backup script written from its last page.
#include "MentFixture.h"
#include "platform/Registry.h"
#include "support/ManualTimers.h"
#include "support/ScopeCleanup.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"
#include "tools/ment/MentTexts.h"
#include "tools/ment/TCegValasztForm.h"
#include "tools/ment/TDataModule1.h"
#include "tools/ment/TKillWait.h"
#include "tools/ment/TMainForm.h"
#include "tools/ment/TProgressForm.h"
#include "tools/ment/TScriptForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <sys/stat.h>

using namespace cv;
using namespace cv::ment;
using namespace cv::test;

namespace {

// Drives the backup wizard as a user would, but by calling its button handlers directly and
// comparing the current page, labels and lists after a click. A test sets up companies through
// MentFixture, queues the answers to coming windows in ScriptedDialogs, and then builds a Wizard,
// which binds the main form to its data module and progress window. The order matters: a login,
// question or outcome must be queued before the click that brings it up, because the click handler
// runs the whole step before it returns. What a run leaves behind is then read back from the
// target folder, the database or the written script. The interface language outlives a single
// wizard, so it is put back after every test.
struct Wizard {
    TDataModule1 dm;
    TProgressForm progress;
    // Holds references to the two members above it, so they must stay declared first: members are
    // built in this order and destroyed in reverse, which keeps both alive for as long as the
    // form.
    TMainForm form{dm, progress};
    explicit Wizard(const QStringList& arguments = {}) {
        form.FormCreate(arguments);
        // The wizard opens its script window through this replaceable function. Here the window is
        // a local object run through modalRunner(), so it is destroyed when the function returns
        // and cannot outlive the wizard it refers to.
        form.OpenScriptWindow = [](TMainForm& wizard) {
            TScriptForm window(wizard, &wizard);
            modalRunner().runModal(window);
        };
        // The form's create and show handlers are called by hand around show(). The arguments go
        // in first, because the language they choose has to be in force before a test reads the
        // first page.
        form.show();
        form.FormShow();
    }
};

// Returns one column of the top-level rows from top to bottom. The tests compare the whole list,
// so a wrong order, a missing row or an extra row fails as well as a wrong text. An empty list
// gives an empty QStringList.
QStringList rows(QTreeWidget* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// Finds the row by the exact text of its first column. A name that matches nothing changes nothing
// and reports nothing, so a misspelt company shows up only at the page check that follows.
void tick(QTreeWidget* list, const QString& name, bool on) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == name)
            list->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

} // namespace

class TestMentWizard : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and after every data row, also when one has
    // failed. Without it a row run with -L2 or -l3 would leave English or German behind, and the
    // tests that compare Hungarian texts would fail.
    void cleanup() { SetLanguage(1); }

    void walksTheBackupBranchToARun() {
        MentFixture fx(QStringLiteral("w"));
        // Alfa gets two years and Béta one, so the year column of the company list must read 2 and
        // 1, and the two companies cannot be mistaken for each other.
        fx.AddYear(QStringLiteral("Alfa Kft"), 2025);
        const QString alfa = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const QString beta = fx.AddYear(QStringLiteral("Béta Bt"), 2026);
        ScriptedDialogs dialogs;
        // The login is asked for when the program page is left, not when the wizard starts; it is
        // queued here and checked as used up after the second Next.
        fx.ExpectLogin(dialogs);
        Wizard w;
        TMainForm& f = w.form;
        QCOMPARE(f.CurrentPage(), int(TMainForm::Welcome));
        QCOMPARE(f.windowTitle(), QStringLiteral("Adatmentő és visszatöltő segédprogram"));

        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::ProgramSelect));
        QCOMPARE(f.windowTitle(), QStringLiteral("Adatmentő varázsló"));
        QCOMPARE(rows(f.ProgramokLista, 0), QStringList{QStringLiteral("Corvantis számlázó")});
        QCOMPARE(rows(f.ProgramokLista, 1), QStringList{QStringLiteral("1.0.0.1000")});

        // Somebody works in Béta's year; the tool's own connections are nobody.
        auto clerk = fx.lifecycle().OpenAsUser(beta, QStringLiteral("Ugyintezo"));
        // An administrator's connection into Alfa's 2026 year, opened before the company list is
        // filled. If such connections were counted, Alfa would show 1 user instead of 0 and would
        // be refused further down just as Béta is.
        DbConnection own(QStringLiteral("SajatMentes"));
        own.setParams({TestEnv::Instance().ServerName(), alfa, fx.adminRole(), fx.adminPassword(),
                       QStringLiteral("Mentes")});
        own.open();

        f.NextBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(f.CurrentPage(), int(TMainForm::CegSelect));
        QCOMPARE(rows(f.CegLista, 0), (QStringList{QStringLiteral("Alfa Kft"), QStringLiteral("Béta Bt")}));
        // Column 2 holds the users at work in the company, column 3 the number of its years: Alfa
        // has 0 users and 2 years, Béta has the clerk and 1 year.
        QCOMPARE(rows(f.CegLista, 2), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
        QCOMPARE(rows(f.CegLista, 3), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));

        // Next with nothing ticked leads to the error page. Next is disabled there, so the only
        // way on is back to the page that caused the error.
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::Hiba));
        QCOMPARE(f.HibaLabel->text(), QStringLiteral("Nem választott ki egyetlen céget sem."));
        QVERIFY(!f.NextBtn->isEnabled());
        f.PriorBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::CegSelect));
        tick(f.CegLista, QStringLiteral("Béta Bt"), true);
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::Hiba));
        // The message names the company and its user count on lines separated by \r\n, and the
        // comparison covers those line ends too.
        QCOMPARE(f.HibaLabel->text(),
                 QStringLiteral("A következő céget kijelölte, de a cég még jelenleg is használatban "
                                "van:\r\n\r\nBéta Bt\r\nFelhasználók száma: 1"));
        f.PriorBtnClick();
        // Béta's tick is taken off before Alfa's is set, so that the selection holds Alfa alone.
        // Alfa passes although the connection named SajatMentes is still open in it.
        tick(f.CegLista, QStringLiteral("Béta Bt"), false);
        tick(f.CegLista, QStringLiteral("Alfa Kft"), true);
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::CelSelect));

        // A folder that does not exist is refused when the page is left, before the last page can
        // be reached, and Prior returns to the same page for another try.
        f.CelEdit->setText(TestEnv::Instance().TempFolder() + QStringLiteral("/nincs-ilyen"));
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::Hiba));
        QCOMPARE(f.HibaLabel->text(), QStringLiteral("A célnak megadott útvonal nem elérhető"));
        f.PriorBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::CelSelect));
        const QString target = fx.Folder(QStringLiteral("cel-w"));
        // The folder is typed with a slash at its end, and the backup must still land in that very
        // folder, which is listed below without the slash.
        f.CelEdit->setText(target + QLatin1Char('/'));
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::MentBefejezes));
        QCOMPARE(f.NextBtn->text(), QStringLiteral("&Indítás"));
        // The comment field takes at most 50 characters; the 14 of the text set next fit and must
        // arrive in the information file unshortened.
        QCOMPARE(f.RejtettEdit->maxLength(), 50);
        f.RejtettEdit->setText(QStringLiteral("Év végi mentés"));

        // The backup runs inside the next click, so its closing message has to be queued now. When
        // the click returns the result is already known and the wizard has closed itself.
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_SIKERES_MENTES"))
            .saying(QStringLiteral("A mentés sikeresen befejeződött."));
        f.NextBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(f.LastResult(), BackupResult::Succeeded);
        QVERIFY(!f.isVisible());
        // entryList sorts by name without regard to case, so of two files with the same stem the
        // .INI comes before the .mmm. The indices below rely on that, and on the size check ahead
        // of them, which stops the test before a short list is indexed.
        const QStringList written = QDir(target).entryList(QDir::Files);
        QCOMPARE(written.size(), 2);
        QVERIFY(written[0].endsWith(QStringLiteral(".INI")) && written[1].endsWith(QStringLiteral(".mmm")));
        IniText ini;
        QVERIFY(IniText::load(target + QLatin1Char('/') + written[0], ini));
        QCOMPARE(ini.value(QStringLiteral("Információ"), QStringLiteral("Megjegyzés")),
                 QStringLiteral("Év végi mentés"));
        // One key stands for the company, not for the year: Alfa's two years still give a single
        // entry, and Béta, which was not ticked at the end, has none.
        QCOMPARE(ini.keys(QStringLiteral("Cégek-évek")), QStringList{QStringLiteral("Alfa Kft")});
    }

    // Without an installation there is nothing to back up; the error page says so. A program key
    // without its values, or without its version, is no installation to offer.
    void withoutAnInstalledProgramTheWizardSaysSo() {
        // Two incomplete program keys: the first has only a name, the second a name and a system
        // database but no version. If either were accepted, the program page would open instead of
        // the error page.
        Registry::write(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Ures"),
                        QStringLiteral("Programnév"), QStringLiteral("Üres"));
        Registry::writeValues(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Verzio"),
                              {{QStringLiteral("Programnév"), QStringLiteral("Verzió nélkül")},
                               {QStringLiteral("RendszerAdatbázis"), QStringLiteral("cv_verzio_rendszer")}});
        // Declared before the wizard and run on every way out. A failed QCOMPARE returns from the
        // test at once, and keys left in the registry would still be there for the tests that
        // follow.
        const test::Finally removed([] {
            Registry::removeKey(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Ures"));
            Registry::removeKey(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Verzio"));
        });
        Wizard w;
        w.form.NextBtnClick();
        QCOMPARE(w.form.CurrentPage(), int(TMainForm::Hiba));
        QCOMPARE(w.form.HibaLabel->text(),
                 QStringLiteral("Nincs telepítve Corvantis vagy Brenvik-Soft program!"));
        // The program page was never entered, so Prior on the error page goes back to the welcome
        // page.
        w.form.PriorBtnClick();
        QCOMPARE(w.form.CurrentPage(), int(TMainForm::Welcome));
    }

    // The wizard's pages read as sentences of the chosen language and show their texts whole.
    void everyPageReadsInTheLanguageChosen_data() {
        // The columns are QString although the rows stream plain literals; Qt Test converts those
        // from UTF-8, which the accented texts depend on.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("noCompany");
        QTest::addColumn<QString>("scriptFilter");
        QTest::addColumn<QString>("program");
        QTest::newRow("Hungarian") << "-L1"
                                   << "Kö&vetkező >"
                                   << "Nem választott ki egyetlen céget sem."
                                   << "Mentési script fájlok (*.msp);;Minden fájl (*)"
                                   << "Corvantis számlázó";
        QTest::newRow("English") << "-L2"
                                 << "Ne&xt >"
                                 << "You have not selected any company."
                                 << "Backup script files (*.msp);;All files (*)"
                                 << "Corvantis invoicing";
        // This row gives the switch in lower case, the others in upper case; both spellings must
        // choose the language.
        QTest::newRow("German") << "-l3"
                                << "Nächs&te >"
                                << "Sie haben keine Firma ausgewählt."
                                << "Sicherungsskriptdateien (*.msp);;Alle Dateien (*)"
                                << "Corvantis Rechnungsprogramm";
    }
    void everyPageReadsInTheLanguageChosen() {
        QFETCH(QString, language);
        QFETCH(QString, next);
        QFETCH(QString, noCompany);
        QFETCH(QString, scriptFilter);
        QFETCH(QString, program);
        // The last character of the switch goes into the fixture's name, so -L2 works with "l2"
        // and -l3 with "l3", and the rows do not share an installation.
        MentFixture fx(QStringLiteral("l") + language.right(1));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        ScriptedDialogs dialogs;
        fx.ExpectLogin(dialogs);
        Wizard w({language, QStringLiteral("-RSoftware\\Corvantis\\")});
        TMainForm& f = w.form;
        // Whether a text is cut depends on the size of the window, so the size is fixed before any
        // page is measured.
        f.resize(720, 520);
        QCOMPARE(f.NextBtn->text(), next);
        // A failed check inside the lambda returns from the lambda only: the failure is recorded,
        // but the walk goes on and the later pages are still looked at. The page name goes into
        // the message because the same two checks serve them all.
        auto check = [&](const char* page) {
            const QMap<QString, QString> texts = WindowTexts(&f);
            QCOMPARE(KeysAndServerTexts(texts.values()), QStringList());
            QVERIFY2(CutTexts(&f).isEmpty(), qPrintable(QString::fromLatin1(page) + QLatin1Char(' ') +
                                                        CutTexts(&f).join(QLatin1Char('\n'))));
        };
        check("Welcome");
        f.NextBtnClick();
        check("ProgramSelect");
        // The suite, installed under its Hungarian name, is named in the language chosen.
        QCOMPARE(rows(f.ProgramokLista, 0), QStringList{program});
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::CegSelect));
        check("CegSelect");
        // No company is ticked yet, so this click brings up the error page on purpose, to have its
        // text and layout checked in the language too.
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::Hiba));
        QCOMPARE(f.HibaLabel->text(), noCompany);
        check("Hiba");
        f.PriorBtnClick();
        f.SelAllBtnClick();
        f.NextBtnClick();
        check("CelSelect");
        f.CelEdit->setText(fx.Folder(QStringLiteral("cel-l") + language.right(1)));
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::MentBefejezes));
        check("MentBefejezes");
        // The script's save dialog offers its file types in the language.
        QCOMPARE(TScriptForm::FileFilter(), scriptFilter);
        // Leaving asks first.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_BEZARJA_AZ_ABLAKOT")).answer(mrNo);
        // Answered with No, the wizard stays open; asked again and answered with Yes, it closes.
        // Each answer is queued for one click, so the second click must ask anew.
        f.CancelBtnClick();
        QVERIFY(f.isVisible());
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_BEZARJA_AZ_ABLAKOT")).answer(mrYes);
        f.CancelBtnClick();
        QVERIFY(!f.isVisible());
    }

    // The restore branch: the source page's checks, the backup's companies, the warning, the
    // blocking-session window (a minute's wait, then the session ended), the target-company window
    // with the company of the most alike name offered, and the outcome.
    void walksTheRestoreBranchToARun() {
        MentFixture fx(QStringLiteral("v"));
        DbConnection& su = TestEnv::Instance().Admin();
        const QString alfa = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const QString gammaz = fx.AddYear(QStringLiteral("Gammaz Bt"), 2026);
        fx.AddYear(QStringLiteral("Béta Bt"), 2026);
        const QString gamma = fx.AddYear(QStringLiteral("Gamma Zrt"), 2026);
        // Each company gets a marker row of its own value, so that after the restore it can be
        // told whose data arrived in which schema.
        su.exec(QStringLiteral("INSERT INTO %1.beallit (cim, ertek) VALUES ('Jel', 'alfa')").arg(alfa));
        su.exec(QStringLiteral("INSERT INTO %1.beallit (cim, ertek) VALUES ('Jel', 'gammaz')").arg(gammaz));
        const BackupOutcome backup =
            fx.Backup({QStringLiteral("Alfa Kft"), QStringLiteral("Gammaz Bt")}, QStringLiteral("mentes-v"));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        // Changed after the backup: only a restore that really replaces the rows turns 'valtozott'
        // back into 'alfa'.
        su.exec(QStringLiteral("UPDATE %1.beallit SET ertek = 'valtozott' WHERE cim = 'Jel'").arg(alfa));
        // Deleted after the backup, so the archive holds a company that the installation no longer
        // has. That is what brings up the target-company window later on.
        fx.lifecycle().lifecycle().DeleteCompany(QStringLiteral("Gammaz Bt"), QString());
        auto clerk = fx.lifecycle().OpenAsUser(alfa, QStringLiteral("Ugyintezo"));

        // Puts the timers under the test's control, so the wait in the blocking-session window
        // ends when the test fires it and no real minute passes.
        ManualTimers timers;
        ScriptedDialogs dialogs;
        Wizard w;
        TMainForm& f = w.form;
        f.VisszatoltRb->setChecked(true);
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::ForrasSelect));
        QCOMPARE(f.windowTitle(), QStringLiteral("Visszatöltő varázsló"));
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::Hiba));
        QCOMPARE(f.HibaLabel->text(), QStringLiteral("Nem adta meg a forrás fájlt útvonalát"));
        f.PriorBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::ForrasSelect));
        // A file of another name is no backup's: the information file is said to be damaged.
        const QString other = fx.Folder(QStringLiteral("masik-v")) + QStringLiteral("/archivum.mmm");
        // Both files are copied with their contents unchanged and only the names differ, so the
        // refusal that follows can come from the name alone.
        QFile::copy(backup.archivePath, other);
        QFile::copy(backup.infoPath, QString(other).replace(QStringLiteral(".mmm"), QStringLiteral(".ini")));
        f.ForrasEdit->setText(QLatin1Char('"') + other + QLatin1Char('"'));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_INFOFILE_HIBA"))
            .saying(QStringLiteral(
                "Az információs fájl elemzése során hiba történt (A mentés-információs fájl sérült). "
                "Kísérelje meg újból a visszatöltést."));
        f.NextBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Unlike the empty field, which led to the error page, this fault is told in a message box
        // and the wizard stays on the source page.
        QCOMPARE(f.CurrentPage(), int(TMainForm::ForrasSelect));

        f.ForrasEdit->setText(backup.archivePath);
        // The login is queued only now, because the wizard asks for it after it has accepted the
        // backup's files; the refused attempt above came to no login.
        fx.ExpectLogin(dialogs);
        f.NextBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(f.CurrentPage(), int(TMainForm::VisszaCegselect));
        QCOMPARE(rows(f.MentesLista, 0), QStringList{QStringLiteral("Corvantis számlázó")});
        QCOMPARE(f.ProgramLabel->text(), QStringLiteral("Corvantis számlázó"));
        // The backup was made without a comment, and the page shows this placeholder rather than
        // an empty label.
        QCOMPARE(f.MegjegyzesLabel->text(), QStringLiteral("<Nincs>"));
        QCOMPARE(rows(f.CegListaVissza, 0),
                 (QStringList{QStringLiteral("Alfa Kft"), QStringLiteral("Gammaz Bt")}));
        // The clerk counts as Alfa's one user. Gammaz is no longer in the installation, so nobody
        // can be working in it and it shows 0.
        QCOMPARE(rows(f.CegListaVissza, 2), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
        // The company in use is refused until its session ends; the restore deals with it then.
        f.VisszaSelAllBtnClick();
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::Hiba));
        QVERIFY(f.HibaLabel->text().startsWith(
            QStringLiteral("A következő céget kijelölte, de a cég még jelenleg is használatban van")));
        f.PriorBtnClick();
        // Ending the clerk's session is enough: the same selection passes at the next click, so
        // the use of the companies is looked at again and not remembered from the refusal.
        clerk->close();
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::VisszaBefejezes));
        // The system database was not ticked, so its line stays hidden on the last page.
        // isVisibleTo asks about the label's state within the form.
        QVERIFY(!f.RendszerLabel->isVisibleTo(&f));
        QCOMPARE(f.NextBtn->text(), QStringLiteral("&Indítás"));

        // Meanwhile somebody enters Alfa again.
        clerk = fx.lifecycle().OpenAsUser(alfa, QStringLiteral("Ugyintezo"));
        // Everything the run will show is queued before the one click that starts it: the warning,
        // the choice of target for Gammaz, the blocking-session window twice, and the outcome.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_BIZTOS_VISSZATOLTES"))
            .saying(QStringLiteral(
                "A kiválasztott cégek jelenlegi adatait a visszatöltés felülírja! Valóban kéri a "
                "visszatöltés megkezdését ?"))
            .answer(mrOk);
        QString offered;
        // The label shares five characters with "Gamma Zrt" and none with the other companies, so
        // Gamma must already be selected when the window opens; the handler accepts it without
        // choosing. The name is kept in a variable and compared after the run.
        dialogs.whenShown(QStringLiteral("CegValasztForm"), [&](QDialog& d) {
            offered = d.findChild<QComboBox*>(QStringLiteral("CegCombo"))->currentText();
            QCOMPARE(d.findChild<QLabel*>(QStringLiteral("CegLabel"))->text(),
                     QStringLiteral("Gammaz Bt, 2026. év"));
            d.findChild<QPushButton*>(QStringLiteral("KivalasztBtn"))->click();
        });
        // First showing: Button1 starts the wait, during which Button2 is disabled, and firing
        // Timer1 ends it. The clerk is still connected, so the window comes a second time, and
        // there Button2 ends the session and lets the restore go on.
        dialogs.whenShown(QStringLiteral("KillWait"), [](QDialog& d) {
            QCOMPARE(d.findChild<QLabel*>(QStringLiteral("AdatbazisLabel"))->text(),
                     QStringLiteral("Adatbázis: Alfa Kft"));
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("Button2"))->isEnabled());
            QVERIFY(ManualTimers::Fire(&d, "Timer1"));
        });
        dialogs.whenShown(QStringLiteral("KillWait"),
                          [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Button2"))->click(); });
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_SIKERES_VISSZATOLTES"))
            .saying(QStringLiteral("A visszatöltés sikeresen befejeződött."));
        f.NextBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(offered, QStringLiteral("Gamma Zrt"));
        QCOMPARE(f.LastRestoreResult(), RestoreResult::Succeeded);
        QCOMPARE(
            su.scalar(QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'Jel'").arg(alfa)).toString(),
            QStringLiteral("alfa"));
        // Gamma was given no marker row before the backup, so 'gammaz' can only have come from the
        // archive's Gammaz set.
        QCOMPARE(
            su.scalar(QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'Jel'").arg(gamma)).toString(),
            QStringLiteral("gammaz"));
        QVERIFY(!f.isVisible());
    }

    // The restore's pages and windows read as sentences of the chosen language and show their texts
    // whole.
    void theRestorePagesReadInTheLanguageChosen_data() {
        // Each row carries the switch, the headings of the source, company and last pages in that
        // order, and one moment as the language writes it.
        QTest::addColumn<QString>("language");
        // The first lines of the three restore pages.
        QTest::addColumn<QStringList>("titles");
        // The backup's date as the lists show it.
        QTest::addColumn<QString>("shownDate");
        QTest::newRow("Hungarian") << "-L1"
                                   << QStringList{QStringLiteral("A visszatöltendő mentés"),
                                                  QStringLiteral("A cégek kiválasztása"),
                                                  QStringLiteral(
                                                      "Sikeresen befejezte a visszatöltő varázslót.")}
                                   << "2026.12.31. 11:02";
        QTest::newRow("English") << "-L2"
                                 << QStringList{QStringLiteral("The backup to restore"),
                                                QStringLiteral("Choosing the companies"),
                                                QStringLiteral("You have completed the restore wizard.")}
                                 << "31/12/2026 11:02";
        QTest::newRow("German") << "-L3"
                                << QStringList{QStringLiteral("Die zurückzuspielende Sicherung"),
                                               QStringLiteral("Auswahl der Firmen"),
                                               QStringLiteral(
                                                   "Sie haben den Rücksicherungsassistenten abgeschlossen.")}
                                << "31.12.2026 11:02";
    }
    void theRestorePagesReadInTheLanguageChosen() {
        QFETCH(QString, language);
        QFETCH(QStringList, titles);
        QFETCH(QString, shownDate);
        MentFixture fx(QStringLiteral("t") + language.right(1));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const BackupOutcome backup =
            fx.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("mentes-t") + language.right(1));
        // The backup's information file holds its date in the dotted notation it is written in.
        IniText info;
        QVERIFY(IniText::load(backup.infoPath, info));
        // The real time of the backup is overwritten with a fixed one, so the expected texts do
        // not depend on when the test runs. With 31 as the day, an exchange of day and month could
        // not go unnoticed: 31/12/2026 in English, 31.12.2026 in German.
        info.setValue(QStringLiteral("Információ"), QStringLiteral("Mentés dátuma"),
                      QStringLiteral("2026. 12. 31. 11:02"));
        QVERIFY(info.save(backup.infoPath, IniText::Encoding::Cp1250));
        ScriptedDialogs dialogs;
        fx.ExpectLogin(dialogs);
        Wizard w({language});
        TMainForm& f = w.form;
        f.resize(720, 520);
        // Takes the window as a parameter, because the two separate windows at the end go through
        // the same checks as the wizard's pages.
        auto check = [&](QWidget* window, const char* what) {
            QCOMPARE(KeysAndServerTexts(WindowTexts(window).values()), QStringList());
            QVERIFY2(CutTexts(window).isEmpty(), qPrintable(QString::fromLatin1(what) + QLatin1Char(' ') +
                                                            CutTexts(window).join(QLatin1Char('\n'))));
        };
        f.VisszatoltRb->setChecked(true);
        f.NextBtnClick();
        check(&f, "ForrasSelect");
        QCOMPARE(f.Label23->text(), titles[0]);
        f.ForrasEdit->setText(backup.archivePath);
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::VisszaCegselect));
        check(&f, "VisszaCegselect");
        QCOMPARE(f.Label30->text(), titles[1]);
        // The date appears in two lists, with the backup and with its company, and both must show
        // it in the language's own form.
        QCOMPARE(rows(f.MentesLista, 2), QStringList{shownDate});
        QCOMPARE(rows(f.CegListaVissza, 1), QStringList{shownDate});
        // The counterpart of the other restore walk: with the system database ticked, its line
        // must be visible on the last page.
        f.RendszerDBCheckBox->setChecked(true);
        f.VisszaSelAllBtnClick();
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::VisszaBefejezes));
        QVERIFY(f.RendszerLabel->isVisibleTo(&f));
        check(&f, "VisszaBefejezes");
        QCOMPARE(f.Label26->text(), titles[2]);
        // The two windows are built directly with sample values instead of being reached through a
        // run. Only their texts are examined, so no session has to be blocked and no company has
        // to be missing.
        TKillWait kill(QStringLiteral("Alfa Kft"), QStringLiteral("GEP1 (t_felhasznalo)"));
        kill.show();
        check(&kill, "KillWait");
        TCegValasztForm choice(QStringLiteral("Gamma Zrt"), 2026, {QStringLiteral("Alfa Kft")});
        choice.show();
        check(&choice, "CegValasztForm");
        // The wizard is left through the confirmed Cancel, so no restore is ever started in this
        // test.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_BEZARJA_AZ_ABLAKOT")).answer(mrYes);
        f.CancelBtnClick();
    }

    void theTargetCompanyIsTheOneOfTheMostAlikeName_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("companies");
        QTest::addColumn<int>("chosen");
        // The names share 0, 5 and 3 characters with the label, so index 1 wins: "Gamma" is
        // common, then 'z' meets a space.
        QTest::newRow("the longest beginning")
            << "Gammaz Bt, 2026. év" << QStringList{"Alfa", "Gamma Zrt", "Gam"} << 1;
        // Both names share the five characters "Béta " with the label; a tie keeps the earlier
        // index.
        QTest::newRow("the first of equals")
            << "Béta Kft, 2026. év" << QStringList{"Béta Bt", "Béta Zrt"} << 0;
        // The last name contains the whole label and goes on after it. Its 14 common characters
        // beat the 4 of "Alfa", and the comparison has to stop where the shorter text ends.
        QTest::newRow("a name the label begins with")
            << "Alfa, 2026. év" << QStringList{"Al", "Alfa", "Alfa, 2026. év és más"} << 2;
        // With nothing in common the answer is 0 and not -1, so the window always has a company to
        // offer first.
        QTest::newRow("nothing alike") << "Zéta, 2026. év" << QStringList{"Alfa", "Béta"} << 0;
    }
    void theTargetCompanyIsTheOneOfTheMostAlikeName() {
        QFETCH(QString, label);
        QFETCH(QStringList, companies);
        QFETCH(int, chosen);
        QCOMPARE(TCegValasztForm::LongestCommonBeginning(label, companies), chosen);
    }

    // The last page writes the backup script for its owner alone; its password is not in the clear.
    void theLastPageWritesABackupScript() {
        MentFixture fx(QStringLiteral("s"));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        fx.AddYear(QStringLiteral("Béta Bt"), 2026);
        ScriptedDialogs dialogs;
        fx.ExpectLogin(dialogs);
        Wizard w;
        TMainForm& f = w.form;
        f.NextBtnClick();
        f.NextBtnClick();
        // Only the second company is ticked, so the script must list the companies chosen and not
        // simply the first of the list.
        tick(f.CegLista, QStringLiteral("Béta Bt"), true);
        f.NextBtnClick();
        const QString target = fx.Folder(QStringLiteral("cel-s"));
        f.CelEdit->setText(target);
        f.NextBtnClick();
        f.RejtettEdit->setText(QStringLiteral("Éjszakai"));
        const QString folder = fx.Folder(QStringLiteral("scriptek"));
        // The name is typed with the ending .txt, but the script is expected as napi.msp: the
        // ending is replaced, not added to, and the closing message must give the name really
        // used.
        dialogs.whenShown(QStringLiteral("ScriptForm"), [&](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("ScriptFileEdit"))
                ->setText(folder + QStringLiteral("/napi.txt"));
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_SCRIPT_ELKESZULT"))
            .containing(QStringLiteral("A script elkészült. A scriptfájl helye: ") + folder +
                        QStringLiteral("/napi.msp"));
        // This button opens the script window through the function that Wizard installed; the
        // handler fills it in and confirms it before click() returns.
        f.Button1->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString script = folder + QStringLiteral("/napi.msp");
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(script).constData(), &st), 0);
        // The mask keeps the permission bits and drops the file type. 0600 means read and write
        // for the owner and nothing for the group or others.
        QCOMPARE(int(st.st_mode & 0777), 0600);
        IniText ini;
        QVERIFY(IniText::load(script, ini));
        QCOMPARE(ini.sections(), (QStringList{QStringLiteral("Informacio"), QStringLiteral("Cegek"),
                                              QStringLiteral("Adatok")}));
        // The script adds its own ending to the comment, so "Éjszakai" is stored as "Éjszakai
        // -automatizált" and the backups it makes can be told from those made by hand.
        QCOMPARE(ini.value(QStringLiteral("Informacio"), QStringLiteral("Megjegyzes")),
                 QStringLiteral("Éjszakai -automatizált"));
        QCOMPARE(ini.value(QStringLiteral("Informacio"), QStringLiteral("Celkonyvtar")), target);
        // The count and the numbered keys belong together: numbering starts at 1, so one company
        // means Ceg1 and no more.
        QCOMPARE(ini.value(QStringLiteral("Informacio"), QStringLiteral("Cegek szama")), QStringLiteral("1"));
        QCOMPARE(ini.value(QStringLiteral("Cegek"), QStringLiteral("Ceg1")), QStringLiteral("Béta Bt"));
        QCOMPARE(ini.value(QStringLiteral("Adatok"), QStringLiteral("UAdat1")),
                 fx.prefix() + QLatin1Char('_'));
        QVERIFY(!ini.contains(QStringLiteral("Adatok"), QStringLiteral("UAdat5")));
        QFile raw(script);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The raw bytes are searched rather than one key, so the password would be found wherever
        // in the script it stood in plain UTF-8.
        QVERIFY(!raw.readAll().contains(fx.adminPassword().toUtf8()));
        // Writing the script leaves the wizard where it was.
        QCOMPARE(f.CurrentPage(), int(TMainForm::MentBefejezes));
        QVERIFY(f.isVisible());
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_BEZARJA_AZ_ABLAKOT")).answer(mrYes);
        f.CancelBtnClick();
    }
};

// A Q_OBJECT class declared in a source file needs its .moc included after it, in the same source;
// without that line the test class would lack its meta-object and not link.
CV_TEST_MAIN(TestMentWizard)
#include "test_mentwizard.moc"
