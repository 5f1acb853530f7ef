// SPDX-License-Identifier: LicenseRef-Corvantis
// The import program's main window on an installation of the test's own: only the administrator
// gets in, a start without a mode, a company or a year is refused with its sentence, a refused right
// ends the run with the failure text, a cancelled open dialog brings the start state back, and an
// import run through the window shows its outcome and the link to its log.
#include "LifecycleFixture.h"

#include "tools/sheetload/ImportModes.h"
#include "tools/sheetload/TMainForm.h"

#include "common/InstalledPrograms.h"
#include "common/Language.h"
#include "common/TNevjegyForm.h"
#include "modules/gatekeeper/Installation.h"
#include "platform/BuildConstants.h"
#include "platform/Registry.h"
#include "platform/XlsxWorkbook.h"
#include "support/LanguageSource.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace cv;
using namespace cv::sheetload;
using cv::test::LifecycleFixture;
using cv::test::ScriptedDialogs;

class TestSheetloadWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<LifecycleFixture> fx;
    std::unique_ptr<TDMRendszer> dm;
    QTemporaryDir folder;
    QString companySchema;

    InstalledProgram program() const {
        InstalledProgram p;
        p.programId = QStringLiteral("Grivo32");
        p.programName = QStringLiteral("Corvantis Grivo");
        p.server = cv::test::TestEnv::Instance().ServerName();
        p.systemDatabase = fx->systemSchema();
        return p;
    }
    std::unique_ptr<TMainForm> window(QStringList users = {QStringLiteral("Rendszergazda")}) {
        auto form = std::make_unique<TMainForm>(*dm, program());
        form->programFolder = folder.path();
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
    static void choose(QComboBox* combo, const QString& text) {
        const int at = combo->findText(text);
        QVERIFY2(at >= 0, qPrintable(text));
        combo->setCurrentIndex(at);
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        fx = std::make_unique<LifecycleFixture>(QStringLiteral("sl"));
        CompanyCreation creation;
        creation.companyName = QStringLiteral("Alma Kft.");
        creation.year = 2026;
        companySchema = fx->lifecycle().CreateCompany(creation).schema;
        fx->system().exec(QStringLiteral("INSERT INTO cegek (cegnev, lathato) VALUES ('Év nélküli Bt.', 1)"));
        dm = std::make_unique<TDMRendszer>();
        QFile mapping(QDir(folder.path()).filePath(QStringLiteral("ugyfellista.ini")));
        QVERIFY(mapping.open(QIODevice::WriteOnly));
        mapping.write("[CIMSOR]\nCimsor=Ügyfélimportálás\n[AZONOSITO]\nUGYFELTERMEKKOD=Kód\n[MEZOK]\n"
                      "UGYFEL1.NEV=Név\nUGYFEL1.UGYFELTERMEKKOD=Kód\n");
    }
    void cleanupTestCase() {
        dm.reset();
        fx.reset();
    }

    void onlyTheAdministratorGetsIn() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SL_CSAK_RENDSZERGAZDA"))
            .saying(QStringLiteral("A segédprogramot csak rendszergazdaként indíthatja el!"));
        auto form = window({QStringLiteral("Kiss Anna")});
        QVERIFY(!form->FormShow());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void aStartNeedsAModeACompanyAndAYear() {
        auto form = window();
        QVERIFY(form->FormShow());
        ScriptedDialogs dialogs;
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
        QVERIFY(!form->EvekCOmbo->isEnabled());
        QCOMPARE(form->EvekCOmbo->count(), 0);
        form->OkBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        choose(form->CegnevCOmbo, QStringLiteral("Alma Kft."));
        QVERIFY(form->EvekCOmbo->isEnabled());
        QCOMPARE(form->EvekCOmbo->currentText(), QStringLiteral("2026"));
    }

    void aRefusedRightEndsTheRun() {
        auto form = window();
        form->hasRight = [](const QString& right) { return right != QLatin1String("ARU_FELVITEL"); };
        QVERIFY(form->FormShow());
        choose(form->CegnevCOmbo, QStringLiteral("Alma Kft."));
        choose(form->UzemmodCombo, QStringLiteral("Termékimportálás"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SL_NINCS_ENGEDELY"))
            .saying(QStringLiteral(
                "A kiválaszott művelethez nincs engedélye. További információért, kérem lépjen "
                "kapcsolatba a rendszergazdával!"));
        form->OkBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->LabelUtasitas->text(),
                 QStringLiteral("A művelet hibába ütközött, vagy a felhasználó megszakította. További "
                                "információért lásd a naplóállományt!"));
        QVERIFY(!form->OkBtn->isVisibleTo(form.get()));
        QCOMPARE(form->CancelBtn->text(), QStringLiteral("Be&zárás"));
    }

    void aCancelledOpenDialogBringsTheStartBack() {
        auto form = window();
        form->chooseWorkbook = [] { return QString(); };
        QVERIFY(form->FormShow());
        choose(form->CegnevCOmbo, QStringLiteral("Alma Kft."));
        choose(form->UzemmodCombo, QStringLiteral("Ügyfélimportálás"));
        form->OkBtn->click();
        QVERIFY(form->OkBtn->isEnabled());
        QVERIFY(form->CancelBtn->isEnabled());
        QVERIFY(!form->Label1->isVisibleTo(form.get()));
    }

    void anImportThroughTheWindowShowsItsOutcome() {
        const QString workbook = QDir(folder.path()).filePath(QStringLiteral("ugyfelek.xlsx"));
        {
            XlsxWorkbook book(workbook);
            book.writeText(0, 0, QStringLiteral("Név"));
            book.writeText(0, 1, QStringLiteral("Kód"));
            book.writeText(1, 0, QStringLiteral("Körte Bt."));
            book.writeText(1, 1, QStringLiteral("K1"));
            book.close();
        }
        auto form = window();
        form->chooseWorkbook = [workbook] { return workbook; };
        QVERIFY(form->FormShow());
        choose(form->CegnevCOmbo, QStringLiteral("Alma Kft."));
        choose(form->UzemmodCombo, QStringLiteral("Ügyfélimportálás"));
        form->OkBtn->click();
        QCOMPARE(form->LabelUtasitas->text(),
                 QStringLiteral("A(z) ügyfélimportálás befejeződött, minden tétel rögzítve."));
        QVERIFY(form->Label1->isVisibleTo(form.get()));
        QVERIFY(!form->UzemmodCombo->isVisibleTo(form.get()));
        QVERIFY(!form->CegnevCOmbo->isEnabled());
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT nev FROM %1.ugyfel1 WHERE ugyfeltermekkod = 'K1'")
                                .arg(companySchema))
                     .toString(),
                 QStringLiteral("Körte Bt."));
    }
    void theAboutBoxNamesTheProgramAndItsVersion() {
        auto form = window();
        ScriptedDialogs dialogs;
        QString program, version;
        dialogs.onWindow(QStringLiteral("NevjegyForm"), [&](QDialog& d) {
            auto& about = static_cast<TNevjegyForm&>(d);
            program = about.lblProgram->text();
            version = about.lblVerzio->text();
            return int(mrOk);
        });
        form->NevjegyBtn->click();
        QCOMPARE(program, QStringLiteral("Sheetload"));
        QCOMPARE(version, QStringLiteral("2007. december (%1)").arg(build::Version().toString()));
    }

    // The program's user works in German: the window, its mode list, its boxes and the start state
    // after a cancelled open dialog speak German. (Last: the language stays for the process.)
    void theWindowSpeaksTheLanguageOfTheProgramsUser() {
        const QString s = fx->systemSchema();
        fx->system().exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1.language (id int GENERATED BY DEFAULT AS IDENTITY, "
                           "str_key varchar(50), o_type char(1), frm varchar(50), lan1 text, lan2 text, lan3 "
                           "text, lan4 text, lan5 text, lan6 text)")
                .arg(s));
        fx->system().exec(
            QStringLiteral("GRANT SELECT ON %1.language TO %2").arg(s, gatekeeper::AdminRole(fx->prefix)));
        test::LoadLanguageRows(fx->system(),
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/sheetload")}));
        const QString key = InstalledPrograms::MakerRoot() + QStringLiteral("Grivo32\\Beállítások\\Nyelv");
        Registry::write(Hive::CurrentUser, key, QStringLiteral("Aktuális nyelv"), QStringLiteral("LAN3"));
        auto form = window();
        form->chooseWorkbook = [] { return QString(); };
        QVERIFY(form->FormShow());
        QCOMPARE(CurrentLanguage(), QStringLiteral("LAN3"));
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
        form->OkBtn->click();
        QCOMPARE(
            form->LabelUtasitas->text(),
            QStringLiteral("Bitte wählen Sie die Zielfirma und das Jahr sowie die zu importierenden Daten "
                           "und klicken Sie dann auf Starten!"));
        QCOMPARE(form->UdvozlesLabel->text(), QStringLiteral("Ziel angeben"));
    }
};

CV_TEST_MAIN(TestSheetloadWindows)
#include "test_sheetloadwindows.moc"
