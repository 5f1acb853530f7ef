// SPDX-License-Identifier: LicenseRef-Corvantis
// The backup wizard as the administrator walks it: the installed program, the login, the companies
// with their sessions, the target folder, the comment and the run, with the checks of every page; its
// pages in the three languages; the backup script written from its last page.
#include "MentFixture.h"
#include "platform/Registry.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"
#include "tools/ment/MentTexts.h"
#include "tools/ment/TDataModule1.h"
#include "tools/ment/TMainForm.h"
#include "tools/ment/TProgressForm.h"
#include "tools/ment/TScriptForm.h"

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

struct Wizard {
    TDataModule1 dm;
    TProgressForm progress;
    TMainForm form{dm, progress};
    explicit Wizard(const QStringList& arguments = {}) {
        form.FormCreate(arguments);
        form.OpenScriptWindow = [](TMainForm& wizard) {
            TScriptForm window(wizard, &wizard);
            modalRunner().runModal(window);
        };
        form.show();
        form.FormShow();
    }
};

QStringList rows(QTreeWidget* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

void tick(QTreeWidget* list, const QString& name, bool on) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == name)
            list->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

} // namespace

class TestMentWizard : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetLanguage(1); }

    void walksTheBackupBranchToARun() {
        MentFixture fx(QStringLiteral("w"));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2025);
        const QString alfa = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const QString beta = fx.AddYear(QStringLiteral("Béta Bt"), 2026);
        ScriptedDialogs dialogs;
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
        DbConnection own(QStringLiteral("SajatMentes"));
        own.setParams({TestEnv::Instance().ServerName(), alfa, fx.adminRole(), fx.adminPassword(),
                       QStringLiteral("Mentes")});
        own.open();

        f.NextBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(f.CurrentPage(), int(TMainForm::CegSelect));
        QCOMPARE(rows(f.CegLista, 0), (QStringList{QStringLiteral("Alfa Kft"), QStringLiteral("Béta Bt")}));
        QCOMPARE(rows(f.CegLista, 2), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
        QCOMPARE(rows(f.CegLista, 3), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));

        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::Hiba));
        QCOMPARE(f.HibaLabel->text(), QStringLiteral("Nem választott ki egyetlen céget sem."));
        QVERIFY(!f.NextBtn->isEnabled());
        f.PriorBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::CegSelect));
        tick(f.CegLista, QStringLiteral("Béta Bt"), true);
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::Hiba));
        QCOMPARE(f.HibaLabel->text(),
                 QStringLiteral("A következő céget kijelölte, de a cég még jelenleg is használatban "
                                "van:\r\n\r\nBéta Bt\r\nFelhasználók száma: 1"));
        f.PriorBtnClick();
        tick(f.CegLista, QStringLiteral("Béta Bt"), false);
        tick(f.CegLista, QStringLiteral("Alfa Kft"), true);
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::CelSelect));

        f.CelEdit->setText(TestEnv::Instance().TempFolder() + QStringLiteral("/nincs-ilyen"));
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::Hiba));
        QCOMPARE(f.HibaLabel->text(), QStringLiteral("A célnak megadott útvonal nem elérhető"));
        f.PriorBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::CelSelect));
        const QString target = fx.Folder(QStringLiteral("cel-w"));
        f.CelEdit->setText(target + QLatin1Char('/'));
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::MentBefejezes));
        QCOMPARE(f.NextBtn->text(), QStringLiteral("&Indítás"));
        QCOMPARE(f.RejtettEdit->maxLength(), 50);
        f.RejtettEdit->setText(QStringLiteral("Év végi mentés"));

        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_SIKERES_MENTES"))
            .saying(QStringLiteral("A mentés sikeresen befejeződött."));
        f.NextBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(f.LastResult(), BackupResult::Succeeded);
        QVERIFY(!f.isVisible());
        const QStringList written = QDir(target).entryList(QDir::Files);
        QCOMPARE(written.size(), 2);
        QVERIFY(written[0].endsWith(QStringLiteral(".INI")) && written[1].endsWith(QStringLiteral(".mmm")));
        IniText ini;
        QVERIFY(IniText::load(target + QLatin1Char('/') + written[0], ini));
        QCOMPARE(ini.value(QStringLiteral("Információ"), QStringLiteral("Megjegyzés")),
                 QStringLiteral("Év végi mentés"));
        QCOMPARE(ini.keys(QStringLiteral("Cégek-évek")), QStringList{QStringLiteral("Alfa Kft")});
    }

    // Without an installation there is nothing to back up; the error page says so. A program key
    // without its values, or without its version, is no installation to offer.
    void withoutAnInstalledProgramTheWizardSaysSo() {
        Registry::write(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Ures"),
                        QStringLiteral("Programnév"), QStringLiteral("Üres"));
        Registry::writeValues(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Verzio"),
                              {{QStringLiteral("Programnév"), QStringLiteral("Verzió nélkül")},
                               {QStringLiteral("RendszerAdatbázis"), QStringLiteral("cv_verzio_rendszer")}});
        Wizard w;
        w.form.NextBtnClick();
        QCOMPARE(w.form.CurrentPage(), int(TMainForm::Hiba));
        QCOMPARE(w.form.HibaLabel->text(),
                 QStringLiteral("Nincs telepítve Corvantis vagy Brenvik-Soft program!"));
        w.form.PriorBtnClick();
        QCOMPARE(w.form.CurrentPage(), int(TMainForm::Welcome));
        Registry::removeKey(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Ures"));
        Registry::removeKey(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Verzio"));
    }

    // The wizard's pages read as sentences of the chosen language and show their texts whole.
    void everyPageReadsInTheLanguageChosen_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("next");
        QTest::newRow("Hungarian") << "-L1"
                                   << "Kö&vetkező >";
        QTest::newRow("English") << "-L2"
                                 << "Ne&xt >";
        QTest::newRow("German") << "-l3"
                                << "Nächs&te >";
    }
    void everyPageReadsInTheLanguageChosen() {
        QFETCH(QString, language);
        QFETCH(QString, next);
        MentFixture fx(QStringLiteral("l") + language.right(1));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        ScriptedDialogs dialogs;
        fx.ExpectLogin(dialogs);
        Wizard w({language, QStringLiteral("-RSoftware\\Corvantis\\")});
        TMainForm& f = w.form;
        f.resize(720, 520);
        QCOMPARE(f.NextBtn->text(), next);
        auto check = [&](const char* page) {
            const QMap<QString, QString> texts = WindowTexts(&f);
            QCOMPARE(KeysAndServerTexts(texts.values()), QStringList());
            QVERIFY2(CutTexts(&f).isEmpty(), qPrintable(QString::fromLatin1(page) + QLatin1Char(' ') +
                                                        CutTexts(&f).join(QLatin1Char('\n'))));
        };
        check("Welcome");
        f.NextBtnClick();
        check("ProgramSelect");
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::CegSelect));
        check("CegSelect");
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::Hiba));
        QCOMPARE(f.HibaLabel->text(), Text(QStringLiteral("MSG_NEM_VALASZTOTT_KI_CEGET")));
        QVERIFY(!f.HibaLabel->text().isEmpty());
        check("Hiba");
        f.PriorBtnClick();
        f.SelAllBtnClick();
        f.NextBtnClick();
        check("CelSelect");
        f.CelEdit->setText(fx.Folder(QStringLiteral("cel-l") + language.right(1)));
        f.NextBtnClick();
        QCOMPARE(f.CurrentPage(), int(TMainForm::MentBefejezes));
        check("MentBefejezes");
        // Leaving asks first.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_BEZARJA_AZ_ABLAKOT")).answer(mrNo);
        f.CancelBtnClick();
        QVERIFY(f.isVisible());
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_BEZARJA_AZ_ABLAKOT")).answer(mrYes);
        f.CancelBtnClick();
        QVERIFY(!f.isVisible());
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
        tick(f.CegLista, QStringLiteral("Béta Bt"), true);
        f.NextBtnClick();
        const QString target = fx.Folder(QStringLiteral("cel-s"));
        f.CelEdit->setText(target);
        f.NextBtnClick();
        f.RejtettEdit->setText(QStringLiteral("Éjszakai"));
        const QString folder = fx.Folder(QStringLiteral("scriptek"));
        dialogs.whenShown(QStringLiteral("ScriptForm"), [&](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("ScriptFileEdit"))
                ->setText(folder + QStringLiteral("/napi.txt"));
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_SCRIPT_ELKESZULT"))
            .containing(QStringLiteral("A script elkészült. A scriptfájl helye: ") + folder +
                        QStringLiteral("/napi.msp"));
        f.Button1->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString script = folder + QStringLiteral("/napi.msp");
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(script).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        IniText ini;
        QVERIFY(IniText::load(script, ini));
        QCOMPARE(ini.sections(), (QStringList{QStringLiteral("Informacio"), QStringLiteral("Cegek"),
                                              QStringLiteral("Adatok")}));
        QCOMPARE(ini.value(QStringLiteral("Informacio"), QStringLiteral("Megjegyzes")),
                 QStringLiteral("Éjszakai -automatizált"));
        QCOMPARE(ini.value(QStringLiteral("Informacio"), QStringLiteral("Celkonyvtar")), target);
        QCOMPARE(ini.value(QStringLiteral("Informacio"), QStringLiteral("Cegek szama")), QStringLiteral("1"));
        QCOMPARE(ini.value(QStringLiteral("Cegek"), QStringLiteral("Ceg1")), QStringLiteral("Béta Bt"));
        QCOMPARE(ini.value(QStringLiteral("Adatok"), QStringLiteral("UAdat1")),
                 fx.prefix() + QLatin1Char('_'));
        QVERIFY(!ini.contains(QStringLiteral("Adatok"), QStringLiteral("UAdat5")));
        QFile raw(script);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.readAll().contains(fx.adminPassword().toUtf8()));
        // Writing the script leaves the wizard where it was.
        QCOMPARE(f.CurrentPage(), int(TMainForm::MentBefejezes));
        QVERIFY(f.isVisible());
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_BEZARJA_AZ_ABLAKOT")).answer(mrYes);
        f.CancelBtnClick();
    }
};

CV_TEST_MAIN(TestMentWizard)
#include "test_mentwizard.moc"
