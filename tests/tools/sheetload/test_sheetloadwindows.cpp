// SPDX-License-Identifier: LicenseRef-Corvantis
// The import program's main window on an installation of the test's own: only the administrator
// gets in, a start without a mode, a company or a year is refused with its sentence, a refused right
// ends the run with the failure text, a cancelled open dialog brings the start state back, and an
// import run through the window shows its outcome and the link to its log.
#include "LifecycleFixture.h"

#include "tools/sheetload/ImportModes.h"
#include "tools/sheetload/StartTexts.h"
#include "tools/sheetload/TMainForm.h"

#include "common/InstalledPrograms.h"
#include "common/Language.h"
#include "common/TNevjegyForm.h"
#include "platform/BuildConstants.h"
#include "platform/Registry.h"
#include "platform/XlsxWorkbook.h"
#include "support/LanguageSource.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "tools/sheetload/TfrmTermek.h"
#include "tools/sheetload/WorkbookDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace cv;
using namespace cv::sheetload;
using cv::test::LifecycleFixture;
using cv::test::ScriptedDialogs;

// Drives the import program's start form, main window and open dialog in process against one
// shared installation, and checks their texts, control states and the rows that reach the
// database. Qt Test runs initTestCase first, then the test slots in declaration order, then
// cleanupTestCase, so the company, the mapping file and the imported rows persist from one test to
// the next. Each test of the main window gets a fresh form from window(), whose login, rights and
// workbook hooks are plain callables that a test replaces before it clicks. Message boxes and
// dialogs are answered by ScriptedDialogs, set up before the click or call that opens them. The
// last test switches the process to German and must stay last.
class TestSheetloadWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<LifecycleFixture> fx;
    // Passed by reference into each main window, so it has to outlive the forms; the tests keep
    // their forms in local variables for that reason.
    std::unique_ptr<TDMRendszer> dm;
    // Serves as the program folder of the forms: the mapping file lies here, and so do the
    // workbooks the tests write. Its content goes away with the test object.
    QTemporaryDir folder;
    // Schema of "Alma Kft.", kept from initTestCase so that the tests can query the imported rows
    // directly instead of relying on the window's own report.
    QString companySchema;

    // Built anew on each call from the fixture, so it can be used only between initTestCase and
    // cleanupTestCase, while fx is set.
    InstalledProgram program() const {
        InstalledProgram p;
        p.programId = QStringLiteral("Grivo32");
        p.programName = QStringLiteral("Corvantis Grivo");
        p.server = cv::test::TestEnv::Instance().ServerName();
        p.systemDatabase = fx->systemSchema();
        return p;
    }
    // Gives a form whose login answers with the given names one after the other, each with the
    // fixture's administrator password. Once the list is used up, login returns false like a
    // cancelled box, so a form that asks again cannot loop. Every right is granted until a test
    // replaces hasRight.
    std::unique_ptr<TMainForm> window(QStringList users = {QStringLiteral("Rendszergazda")}) {
        auto form = std::make_unique<TMainForm>(*dm, program());
        form->programFolder = folder.path();
        // Differs from the default login name "Rendszergazda" in its capital letter, so each test
        // that expects FormShow to succeed also relies on the names being compared without regard
        // to case.
        form->administratorName = [] { return QStringLiteral("rendszergazda"); };
        form->login = [this, users](QString& user, QString& password, QUuid&) mutable {
            if (users.isEmpty())
                return false;
            user = users.takeFirst();
            password = fx->adminPassword;
            return true;
        };
        form->hasRight = [](const QString&) { return true; };
        return form;
    }
    // A workbook of one customer under the test mapping's headers "Név" and "Kód".
    QString customerWorkbook(const QString& file, const QString& name, const QString& code) const {
        // The file name may contain a subfolder, which the caller has to create first, as the open
        // dialog test does with "Munkafüzetek".
        const QString path = QDir(folder.path()).filePath(file);
        XlsxWorkbook book(path);
        // Rows and columns count from zero: row 0 holds the headers, row 1 the single customer.
        // The header texts must match the values in ugyfellista.ini letter for letter, or the
        // columns would not be found.
        book.writeText(0, 0, QStringLiteral("Név"));
        book.writeText(0, 1, QStringLiteral("Kód"));
        book.writeText(1, 0, name);
        book.writeText(1, 1, code);
        book.close();
        return path;
    }
    // Selects by the visible text, so callers pass the name in the language the form shows at that
    // moment. A missing text gives -1 from findText and fails the test, but QVERIFY2 returns from
    // this helper alone and the calling test runs on.
    static void choose(QComboBox* combo, const QString& text) {
        const int at = combo->findText(text);
        QVERIFY2(at >= 0, qPrintable(text));
        combo->setCurrentIndex(at);
    }

private slots:
    void initTestCase() {
        // Comes before the fixture so that paths asked from QStandardPaths lead to Qt's test
        // locations and not to the real user's folders.
        QStandardPaths::setTestModeEnabled(true);
        fx = std::make_unique<LifecycleFixture>(QStringLiteral("sl"));
        CompanyCreation creation;
        creation.companyName = QStringLiteral("Alma Kft.");
        // The one year this company has; aStartNeedsAModeACompanyAndAYear expects it as the
        // preselected entry of the year list.
        creation.year = 2026;
        companySchema = fx->lifecycle().CreateCompany(creation).schema;
        // Adds just the row in the company list, without creating a schema or a year. The window
        // can therefore offer this company, but its year list stays empty.
        fx->system().exec(QStringLiteral("INSERT INTO cegek (cegnev, lathato) VALUES ('Év nélküli Bt.', 1)"));
        fx->LanguageTable();
        dm = std::make_unique<TDMRendszer>();
        // Maps the header "Név" to nev and "Kód" to ugyfeltermekkod in ugyfel1, with the code as
        // the identifier. The file is closed when this method ends, so its content is on disk
        // before the first test opens a window.
        QFile mapping(QDir(folder.path()).filePath(QStringLiteral("ugyfellista.ini")));
        QVERIFY(mapping.open(QIODevice::WriteOnly));
        mapping.write("[CIMSOR]\nCimsor=Ügyfélimportálás\n[AZONOSITO]\nUGYFELTERMEKKOD=Kód\n[MEZOK]\n"
                      "UGYFEL1.NEV=Név\nUGYFEL1.UGYFELTERMEKKOD=Kód\n");
    }
    void cleanupTestCase() {
        // The data module goes before the fixture, since the fixture provides the installation it
        // works on.
        dm.reset();
        fx.reset();
    }

    void onlyTheAdministratorGetsIn() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SL_CSAK_RENDSZERGAZDA"))
            .saying(QStringLiteral("A segédprogramot csak rendszergazdaként indíthatja el!"));
        // The login itself succeeds, with the right password; it is the name that differs from
        // administratorName. FormShow has to report false, which tells the caller not to go on.
        auto form = window({QStringLiteral("Kiss Anna")});
        QVERIFY(!form->FormShow());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void aStartNeedsAModeACompanyAndAYear() {
        auto form = window();
        QVERIFY(form->FormShow());
        ScriptedDialogs dialogs;
        // The three warnings are expected in this order, one per click: first neither mode nor
        // company is chosen, then a mode without a company, then a company without a year. Each
        // click is stopped by the first thing still lacking.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SL_NINCS_UZEMMOD"))
            .saying(QStringLiteral("Kérem, válassza ki az importálandó adatok körét!"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SL_NINCS_CEG"))
            .saying(QStringLiteral("Nem adta meg, hogy melyik cég adatbázisát kívánja használni!"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SL_NINCS_EV"))
            .saying(QStringLiteral("A kiválasztott cégnek nincs éve, amelybe importálni lehetne. Kérem, "
                                   "válasszon másik céget!"));
        form->OkBtn->click();
        choose(form->UzemmodCombo, QStringLiteral("Ügyfélimportálás"));
        form->OkBtn->click();
        choose(form->CegnevCOmbo, QStringLiteral("Év nélküli Bt."));
        // Choosing the company refills the year list at once, before OK is pressed: with no years
        // it is both empty and disabled.
        QVERIFY(!form->EvekCOmbo->isEnabled());
        QCOMPARE(form->EvekCOmbo->count(), 0);
        form->OkBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Going back to a company with a year must enable the list again and select 2026 by
        // itself. No click follows, so no import starts here.
        choose(form->CegnevCOmbo, QStringLiteral("Alma Kft."));
        QVERIFY(form->EvekCOmbo->isEnabled());
        QCOMPARE(form->EvekCOmbo->currentText(), QStringLiteral("2026"));
    }

    void aRefusedRightEndsTheRun() {
        auto form = window();
        // Refuses a single right and grants the others, so the warning shows that the product
        // import asks for exactly ARU_FELVITEL. A customer import would not do here, as the other
        // tests run it with all rights granted.
        form->hasRight = [](const QString& right) { return right != QLatin1String("ARU_FELVITEL"); };
        QVERIFY(form->FormShow());
        choose(form->CegnevCOmbo, QStringLiteral("Alma Kft."));
        choose(form->UzemmodCombo, QStringLiteral("Termékimportálás"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SL_NINCS_ENGEDELY"))
            .saying(QStringLiteral(
                "A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                "kapcsolatba a rendszergazdával!"));
        form->OkBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->LabelUtasitas->text(),
                 QStringLiteral("A művelet hibába ütközött, vagy a felhasználó megszakította. További "
                                "információért lásd a naplóállományt!"));
        // isVisibleTo asks whether the button would be visible if the form were, so the check does
        // not depend on the form being on screen. With OK gone and Cancel turned into "Be&zárás",
        // closing is what remains; a refused workbook, in contrast, leaves OK in place.
        QVERIFY(!form->OkBtn->isVisibleTo(form.get()));
        QCOMPARE(form->CancelBtn->text(), QStringLiteral("Be&zárás"));
    }

    void aCancelledOpenDialogBringsTheStartBack() {
        auto form = window();
        // An empty path is how the hook reports a cancelled dialog.
        form->chooseWorkbook = [] { return QString(); };
        QVERIFY(form->FormShow());
        choose(form->CegnevCOmbo, QStringLiteral("Alma Kft."));
        choose(form->UzemmodCombo, QStringLiteral("Ügyfélimportálás"));
        form->OkBtn->click();
        // The run has begun by the time the dialog opens, so both buttons must be usable again
        // afterwards. The log link in Label1 stays hidden, unlike after a refused workbook, where
        // it appears.
        QVERIFY(form->OkBtn->isEnabled());
        QVERIFY(form->CancelBtn->isEnabled());
        QVERIFY(!form->Label1->isVisibleTo(form.get()));
    }

    // The open dialog starts in the folder the machine setting "Induló mappa" of the installation
    // names, and gives the workbook chosen there.
    void theOpenDialogStartsInTheMachinesFolder() {
        const QString start = QDir(folder.path()).filePath(QStringLiteral("Munkafüzetek"));
        // The folder has to exist before the workbook is written into it and before the dialog is
        // asked to start there.
        QVERIFY(QDir().mkpath(start));
        const QString workbook = customerWorkbook(QStringLiteral("Munkafüzetek/ugyfelek.xlsx"),
                                                  QStringLiteral("Alma Kft."), QStringLiteral("K1"));
        const QString key = InstalledPrograms::MakerRoot() + program().programId + QStringLiteral("\\Egyedi");
        Registry::write(Hive::LocalMachine, key, QStringLiteral("Induló mappa"), start);
        // Removes the setting even when a check below returns early; otherwise later open dialogs
        // on this installation would start in a folder that is deleted with the test.
        const auto forget = qScopeGuard([&] { Registry::removeKey(Hive::LocalMachine, key); });
        QString shownFolder;
        ScriptedDialogs dialogs;
        // The handler stands in for the user: it notes the folder while the dialog still exists,
        // picks the file and returns the dialog's result. The cast relies on the window named "OD"
        // being a QFileDialog.
        dialogs.onWindow(QStringLiteral("OD"), [&](QDialog& d) {
            auto& open = static_cast<QFileDialog&>(d);
            shownFolder = open.directory().absolutePath();
            open.selectFile(workbook);
            return int(QDialog::Accepted);
        });
        // Called directly and without a parent window, because the forms in the other tests
        // replace this step with their own chooseWorkbook.
        const QString chosen = ChooseWorkbook(nullptr, program());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Both sides are turned into absolute paths by Qt first, so a difference in notation
        // between the dialog and the test does not count.
        QCOMPARE(shownFolder, QDir(start).absolutePath());
        QCOMPARE(QFileInfo(chosen).absoluteFilePath(), QFileInfo(workbook).absoluteFilePath());
    }

    // A file that is no workbook is refused with its sentence and nothing is imported: the start comes
    // back with the failure and its log, and another workbook can be chosen and imported.
    void aRefusedWorkbookBringsTheStartBack() {
        // Carries the extension of a workbook but holds plain text, so the refusal has to come
        // from the content and not from the file name.
        const QString wrong = QDir(folder.path()).filePath(QStringLiteral("level.xlsx"));
        {
            // The inner block closes the file, so its text is written out before the form tries to
            // read it.
            QFile file(wrong);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Kedves Ügyfelünk!");
        }
        const QString right = customerWorkbook(QStringLiteral("masodik.xlsx"), QStringLiteral("Második Kft."),
                                               QStringLiteral("K2"));
        auto form = window();
        // One path per click on OK: the first click takes the wrong file, the second the right
        // one. A third request would find the list empty, which takeFirst does not allow.
        QStringList choices{wrong, right};
        form->chooseWorkbook = [&choices] { return choices.takeFirst(); };
        QVERIFY(form->FormShow());
        choose(form->CegnevCOmbo, QStringLiteral("Alma Kft."));
        choose(form->UzemmodCombo, QStringLiteral("Ügyfélimportálás"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SL_NEM_MUNKAFUZET"))
            .saying(QStringLiteral("A(z) %1 állomány nem munkafüzet (xlsx, xls vagy ods), vagy sérült.")
                        .arg(wrong));
        form->OkBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->LabelUtasitas->text(),
                 QStringLiteral("A művelet hibába ütközött, vagy a felhasználó megszakította. További "
                                "információért lásd a naplóállományt!"));
        // The log link is shown although nothing was imported, and the start controls are back
        // with the mode and the company kept. Cancel still reads "Még&se", since the run can go
        // on.
        QVERIFY(form->Label1->isVisibleTo(form.get()));
        QVERIFY(form->OkBtn->isVisibleTo(form.get()) && form->OkBtn->isEnabled());
        QVERIFY(form->UzemmodCombo->isVisibleTo(form.get()) && form->CegnevCOmbo->isEnabled());
        QCOMPARE(form->CancelBtn->text(), QStringLiteral("Még&se"));

        // Nothing is chosen again: the same form imports the second file with the mode and company
        // still set. click() does nothing on a disabled button, so the isEnabled check above is a
        // condition for this step.
        form->OkBtn->click();
        QCOMPARE(form->LabelUtasitas->text(),
                 QStringLiteral("A(z) ügyfélimportálás befejeződött, minden tétel rögzítve."));
        // Each import test uses a code of its own (K2 here, K1, S1 and K3 elsewhere), so rows left
        // by other tests in the same schema cannot satisfy this query.
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT nev FROM %1.ugyfel1 WHERE ugyfeltermekkod = 'K2'")
                                .arg(companySchema))
                     .toString(),
                 QStringLiteral("Második Kft."));
    }

    void anImportThroughTheWindowShowsItsOutcome() {
        // The open dialog test also writes a customer with the code K1, but into a subfolder and
        // without importing it, so the row found below comes from this run.
        const QString workbook = customerWorkbook(QStringLiteral("ugyfelek.xlsx"),
                                                  QStringLiteral("Körte Bt."), QStringLiteral("K1"));
        auto form = window();
        form->chooseWorkbook = [workbook] { return workbook; };
        QVERIFY(form->FormShow());
        choose(form->CegnevCOmbo, QStringLiteral("Alma Kft."));
        choose(form->UzemmodCombo, QStringLiteral("Ügyfélimportálás"));
        form->OkBtn->click();
        QCOMPARE(form->LabelUtasitas->text(),
                 QStringLiteral("A(z) ügyfélimportálás befejeződött, minden tétel rögzítve."));
        // After a finished import the log link is there, the mode list is hidden and the company
        // is locked, the opposite of the state after a refused workbook.
        QVERIFY(form->Label1->isVisibleTo(form.get()));
        QVERIFY(!form->UzemmodCombo->isVisibleTo(form.get()));
        QVERIFY(!form->CegnevCOmbo->isEnabled());
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT nev FROM %1.ugyfel1 WHERE ugyfeltermekkod = 'K1'")
                                .arg(companySchema))
                     .toString(),
                 QStringLiteral("Körte Bt."));
    }
    // Rows below an empty row are not read, and the outcome says so, in the warning's colour.
    void theOutcomeNamesTheEmptyRowThatEndedTheData() {
        const QString workbook = QDir(folder.path()).filePath(QStringLiteral("ures-sorral.xlsx"));
        {
            // Index 2 is left out on purpose: the rows written are 0, 1 and 3. The message counts
            // from one, so the empty row with index 2 is reported as "3. sor".
            XlsxWorkbook book(workbook);
            book.writeText(0, 0, QStringLiteral("Név"));
            book.writeText(0, 1, QStringLiteral("Kód"));
            book.writeText(1, 0, QStringLiteral("Szilva Kft."));
            book.writeText(1, 1, QStringLiteral("S1"));
            book.writeText(3, 0, QStringLiteral("Barack Bt."));
            book.writeText(3, 1, QStringLiteral("B1"));
            book.close();
        }
        auto form = window();
        form->chooseWorkbook = [workbook] { return workbook; };
        QVERIFY(form->FormShow());
        choose(form->CegnevCOmbo, QStringLiteral("Alma Kft."));
        choose(form->UzemmodCombo, QStringLiteral("Ügyfélimportálás"));
        form->OkBtn->click();
        // The sentence says "minden beolvasott tétel", every item read, where a complete import
        // says "minden tétel", every item.
        QCOMPARE(form->LabelUtasitas->text(),
                 QStringLiteral(
                     "A(z) ügyfélimportálás befejeződött, minden beolvasott tétel rögzítve. A(z) 3. sor "
                     "üres, az alatta lévő sorokat a program nem olvasta be."));
        // Counts instead of reading a name, so the absence of "Barack Bt." below the gap gives a
        // plain 0 and not an empty result.
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT count(*) FROM %1.ugyfel1 WHERE ugyfeltermekkod = 'B1'")
                                .arg(companySchema))
                     .toInt(),
                 0);
    }
    void theAboutBoxNamesTheProgramAndItsVersion() {
        // FormShow is not called: the button has to work without a login.
        auto form = window();
        ScriptedDialogs dialogs;
        QString program, version;
        // The texts are copied inside the handler, while the box is open, and compared afterwards.
        // Returning mrOk closes it as its button would.
        dialogs.onWindow(QStringLiteral("NevjegyForm"), [&](QDialog& d) {
            auto& about = static_cast<TNevjegyForm&>(d);
            program = about.lblProgram->text();
            version = about.lblVerzio->text();
            return int(mrOk);
        });
        form->NevjegyBtn->click();
        // The box names the import program itself and not "Corvantis Grivo", the installed program
        // handed to the form.
        QCOMPARE(program, QStringLiteral("Sheetload"));
        QCOMPARE(version, QStringLiteral("2007. december (%1)").arg(build::Version().toString()));
    }

    // The start form comes before any language table: it speaks the language the main program starts
    // the import in (-L2 English, -L3 German), and without a switch Hungarian.
    void theStartFormSpeaksTheLanguageItIsStartedIn() {
        const QString root = InstalledPrograms::MakerRoot();
        // Two programs are registered, so the form must list two. Their database names derive from
        // the id in lower case: "Grivo32" gives "cv_grivo32_rendszer".
        for (const char* id : {"Grivo32", "Harlo32"})
            Registry::write(Hive::LocalMachine, root + QLatin1String(id),
                            InstalledPrograms::SystemDatabaseValue(),
                            QStringLiteral("cv_%1_rendszer").arg(QString::fromLatin1(id).toLower()));
        // Used twice: by the guard, for a test that stops early, and by hand further down, to
        // reach the state with no program installed.
        const auto removeKeys = [&] {
            for (const char* id : {"Grivo32", "Harlo32"})
                Registry::removeKey(Hive::LocalMachine, root + QLatin1String(id));
        };
        const auto cleanup = qScopeGuard(removeKeys);
        // Each case pairs the start arguments with the expected texts, in the order welcome line,
        // group title, OK, Cancel. The case without a switch follows the German one, so it also
        // shows that German does not carry over to the next form.
        const QList<std::pair<QStringList, QStringList>> cases{
            {{QStringLiteral("-L2")}, {"Welcome to Sheetload!", "Programs", "&OK", "&Cancel"}},
            {{QStringLiteral("-L3")}, {"Willkommen bei Sheetload!", "Programme", "&OK", "&Abbrechen"}},
            {{}, {"Üdvözöljük az Sheetloadben!", "Programok", "Rend&ben", "Még&se"}}};
        for (const auto& [arguments, texts] : cases) {
            TfrmTermek start;
            QVERIFY(start.FormCreate(arguments));
            QCOMPARE(start.programs().size(), 2);
            QCOMPARE(start.findChild<QLabel*>(QStringLiteral("UdvozlesLabel"))->text(), texts[0]);
            QCOMPARE(start.findChild<QGroupBox*>(QStringLiteral("RadioGroup1"))->title(), texts[1]);
            QCOMPARE(start.findChild<QPushButton*>(QStringLiteral("OkBtn"))->text(), texts[2]);
            QCOMPARE(start.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->text(), texts[3]);
        }
        // Without an installation the warning speaks the language too.
        removeKeys();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SL_NINCS_PROGRAM"))
            .saying(QStringLiteral(
                "No installed Corvantis Grivo, Corvantis Tarvix or Corvantis Harlo was found on "
                "this computer."));
        // A new form is needed, as the programs are looked up in FormCreate. It returns false when
        // it finds none.
        TfrmTermek none;
        QVERIFY(!none.FormCreate({QStringLiteral("-L2")}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Started by the main program in English or German, the window speaks that language from the
    // first moment, behind the login box, whatever the program's user setting says.
    void theWindowSpeaksTheStartLanguageBeforeTheLogin_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << "LAN2"
                                 << QStringList{"Choose the target", "&Start", "Customer import",
                                                "&Company:"};
        QTest::newRow("German") << "LAN3"
                                << QStringList{"Ziel angeben", "&Starten", "Kundenimport", "&Firma:"};
    }
    void theWindowSpeaksTheStartLanguageBeforeTheLogin() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        const QString key = InstalledPrograms::MakerRoot() + QStringLiteral("Grivo32\\Beállítások\\Nyelv");
        // Sets the user's own choice to LAN1, Hungarian, against the start language of the row. If
        // the setting won, the collected texts would be Hungarian.
        Registry::write(Hive::CurrentUser, key, QStringLiteral("Aktuális nyelv"), QStringLiteral("LAN1"));
        // The language belongs to the process and not to the form, so it is set back even after a
        // failed check. Being declared before the form, this runs after the form is destroyed.
        const test::Finally hungarian([] {
            SetCurrentLanguage(QStringLiteral("LAN1"));
            StartTexts().setLanguage(QStringLiteral("LAN1"));
            StartTexts().loadMessages();
        });
        auto form = window();
        form->startLanguage = language;
        QStringList seen;
        QString loginLanguage;
        TMainForm* shown = form.get();
        // Reads the window from inside the login call, the moment in question; texts compared
        // after FormShow could have been set later. Returning false then cancels the login, hence
        // the false expected from FormShow.
        form->login = [&](QString&, QString&, QUuid&) {
            seen = QStringList{shown->UdvozlesLabel->text(), shown->OkBtn->text(),
                               shown->UzemmodCombo->itemText(1), shown->CegnevLabel->text()};
            loginLanguage = CurrentLanguage();
            return false;
        };
        form->show();
        QVERIFY(!form->FormShow());
        QCOMPARE(seen, texts);
        QCOMPARE(loginLanguage, language);
    }

    // The program's user works in German: the window, its mode list, its boxes, Qt's open dialog and
    // the start state after a cancelled open dialog speak German. (Last: the language stays for the process.)
    void theWindowSpeaksTheLanguageOfTheProgramsUser() {
        // The German texts come from rows in the system database here, so they must be loaded
        // before FormShow. No startLanguage is set in this test, which leaves the choice to the
        // user's setting, LAN3.
        test::LoadLanguageRows(fx->system(),
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/sheetload")}));
        const QString key = InstalledPrograms::MakerRoot() + QStringLiteral("Grivo32\\Beállítások\\Nyelv");
        Registry::write(Hive::CurrentUser, key, QStringLiteral("Aktuális nyelv"), QStringLiteral("LAN3"));
        auto form = window();
        form->chooseWorkbook = [] { return QString(); };
        QVERIFY(form->FormShow());
        QCOMPARE(CurrentLanguage(), QStringLiteral("LAN3"));
        // The workbook's open dialog is Qt's own, in German too.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
        QCOMPARE(form->UdvozlesLabel->text(), QStringLiteral("Ziel angeben"));
        QCOMPARE(form->OkBtn->text(), QStringLiteral("&Starten"));
        QCOMPARE(form->UzemmodCombo->itemText(1), QStringLiteral("Kundenimport"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SL_NINCS_UZEMMOD"))
            .saying(QStringLiteral("Bitte wählen Sie, welche Daten importiert werden sollen!"));
        form->OkBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        choose(form->CegnevCOmbo, QStringLiteral("Alma Kft."));
        choose(form->UzemmodCombo, QStringLiteral("Kundenimport"));
        // chooseWorkbook still gives an empty path, so this click is a cancelled dialog. The
        // instruction and the heading it restores must be the German ones.
        form->OkBtn->click();
        QCOMPARE(
            form->LabelUtasitas->text(),
            QStringLiteral("Bitte wählen Sie die Zielfirma und das Jahr sowie die zu importierenden Daten "
                           "und klicken Sie dann auf Starten!"));
        QCOMPARE(form->UdvozlesLabel->text(), QStringLiteral("Ziel angeben"));

        // The shipped mapping's Hungarian title is shown as the mode's German name, a noun in the sentence.
        const QString workbook = customerWorkbook(QStringLiteral("kunden.xlsx"),
                                                  QStringLiteral("Dritte GmbH"), QStringLiteral("K3"));
        // The same form goes on with a real file after the cancelled dialog, so the start state
        // has to be fully usable and not just look right.
        form->chooseWorkbook = [workbook] { return workbook; };
        form->OkBtn->click();
        // ugyfellista.ini still says "Ügyfélimportálás". The sentence keeps the capital of
        // "Kundenimport", while the Hungarian one writes the mode in lower case.
        QCOMPARE(form->windowTitle(), QStringLiteral("Kundenimport"));
        QCOMPARE(form->LabelUtasitas->text(),
                 QStringLiteral("Der Vorgang Kundenimport ist beendet, alle Posten wurden erfasst."));
    }
};

// The class is defined in a .cpp file, so its moc output is included below; that has to come after
// the class definition, which it needs in order to compile.
CV_TEST_MAIN(TestSheetloadWindows)
#include "test_sheetloadwindows.moc"
