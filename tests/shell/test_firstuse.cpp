// SPDX-License-Identifier: LicenseRef-Corvantis
// A new user's first day, headless, as the user meets it: the first run, a wrong and then the right
// password, the administrator's own password change and an all-databases upgrade after it, the
// companies window, and the switch to English, German and back to Hungarian. Every text that reached
// the user (messages and the windows' texts) is read: none is a message key, none is the database
// server's own text, and the administrator keeps his actions in every language.
#include "StartupFixture.h"
#include "common/RibbonPager.h"
#include "core/companies/TCegekForm.h"
#include "platform/BuildConstants.h"
#include "platform/Registry.h"
#include "shell/TMainFormStartup.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using namespace cv;
using namespace cv::test;

class TestFirstUse : public QObject {
    Q_OBJECT
    std::unique_ptr<StartupFixture> fx;
    QStringList seen; // every text that reached the user

    void read(QWidget* window) { seen << WindowTexts(window).values(); }
    void readMessages(const ScriptedDialogs& dialogs) {
        for (const ShownMessage& m : dialogs.shown())
            seen << m.text << m.caption;
    }
    // Switches the interface language the way a user does: the initial data wizard of the program
    // settings, then the main window applies it.
    void switchLanguage(int index) {
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("Alapadatok"), [this, index](QDialog& d) {
            read(&d);
            TypeInto(d, "SzlaElotag", QStringLiteral("A"));
            TypeInto(d, "SzallElotag", QStringLiteral("SZ"));
            d.findChild<QComboBox*>(QStringLiteral("cbxNyelv"))->setCurrentIndex(index);
            ClickButton(d, "btnRendben");
        });
        QCOMPARE(fx->form->Trigger(QStringLiteral("Actinduloadatok")), ActionOutcome::Done);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        readMessages(dialogs);
    }
    QString actionText(const char* name) { return fx->form->Action(QString::fromLatin1(name))->text(); }
    void expectAdministratorsActions() {
        for (const char* name : {"ActCegekkezelese", "actOsszesDBFrissitese", "ActAdatbiztonsagibeallitasok",
                                 "actCrmAdatbizt", "ActBCsopEngedely"})
            QVERIFY2(fx->form->Action(QString::fromLatin1(name))->isVisible(), name);
    }

private slots:
    void init() { fx = std::make_unique<StartupFixture>(); }
    void cleanup() { fx.reset(); }

    void aNewUsersFirstDay() {
        const int year = QDate::currentDate().year();
        fx->UseInstallation(QStringLiteral("w"));
        // The first run and a login with a wrong password first.
        {
            ScriptedDialogs dialogs;
            dialogs.whenShown(QStringLiteral("SaPwdForm"), [this](QDialog& d) {
                read(&d);
                TypeInto(d, "PwdEdit", fx->adminPassword);
                TypeInto(d, "PwdConfirmEdit", fx->adminPassword);
                ClickButton(d, "OKBtn");
            });
            dialogs.whenShown(QStringLiteral("CegekElsoCegForm"), [this](QDialog& d) {
                read(&d);
                TypeInto(d, "CegnevEdit", QStringLiteral("Első Lépés Kft"));
                ClickButton(d, "OKBtn");
            });
            dialogs.whenShown(QStringLiteral("LoginForm"), [this](QDialog& d) {
                read(&d);
                TypeInto(d, "Username", QStringLiteral("Rendszergazda"));
                TypeInto(d, "Password", QStringLiteral("elgépelt"));
                ClickButton(d, "OKBtn");
            });
            dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_SIKERTELEN_BEJELENTKEZES"))
                .saying(
                    QStringLiteral("Érvénytelen bejelentkezési adatokat adott meg. Ellenőrizze, hogy "
                                   "pontosan gépelte-e be a jelszót, és hogy megfelelő-e a felhasználónév!"));
            fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
            fx->Start();
            QVERIFY(fx->form->Startup()->SessionStarted());
            // The window shows and offers the initial data wizard of the new company, for later here.
            dialogs.whenShown(QStringLiteral("Alapadatok"), [this](QDialog& d) {
                read(&d);
                ClickButton(d, "btnMegsem");
            });
            fx->form->show();
            QVERIFY(QTest::qWaitForWindowExposed(fx->form.get()));
            CV_VERIFY_DIALOGS_DONE(dialogs);
            readMessages(dialogs);
        }
        read(fx->form.get());
        QCOMPARE(fx->form->windowTitle(), QStringLiteral("Első Lépés Kft (%1) - Corvantis").arg(year));
        expectAdministratorsActions();

        // The administrator changes his own password; the all-databases upgrade works afterwards.
        const QString newPassword = QStringLiteral("Új;jelszó\"2");
        {
            ScriptedDialogs dialogs;
            dialogs.whenShown(QStringLiteral("JelszoForm"), [this, newPassword](QDialog& d) {
                read(&d);
                TypeInto(d, "OldPassword", fx->adminPassword);
                TypeInto(d, "NewPassword", newPassword);
                TypeInto(d, "ConfirmPassword", newPassword);
                ClickButton(d, "OKBtn");
            });
            dialogs.expect(DialogKind::Information, QStringLiteral("rsGatekeeper_MSG_JELSZAVA_MEGVALTOZOTT"))
                .saying(QStringLiteral("A jelszava megváltozott."));
            QCOMPARE(fx->form->Trigger(QStringLiteral("actJelszomegvaltoztatasa")), ActionOutcome::Done);
            CV_VERIFY_DIALOGS_DONE(dialogs);
            readMessages(dialogs);
        }
        TestEnv::Instance().Admin().exec(
            QStringLiteral(
                "INSERT INTO %1.evek (cegnev, ev, lathato, adatbazis) VALUES ('Első Lépés Kft', ?, 1, ?)")
                .arg(fx->SystemSchema()),
            {year - 1, fx->FirstCompanySchema(QStringLiteral("elslpskft1"))});
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_OSSZES_DB_FRISSITES"))
                .saying(QStringLiteral("Valóban frissíti mind a(z) 2 adatbázist?"))
                .answer(mrYes);
            dialogs.expect(DialogKind::Information, QStringLiteral("MSG_ADATBAZISOK_FRISSITVE"))
                .saying(QStringLiteral("Az adatbázisok frissítése befejeződött."));
            QCOMPARE(fx->form->Trigger(QStringLiteral("actOsszesDBFrissitese")), ActionOutcome::Done);
            CV_VERIFY_DIALOGS_DONE(dialogs);
            readMessages(dialogs);
        }
        QVERIFY(fx->dm->IsCompanyConnected());
        QVERIFY(fx->form->isEnabled());
        // The companies window opens ready to use and closes with Escape; the main window comes back.
        QCOMPARE(fx->form->Trigger(QStringLiteral("ActCegekkezelese")), ActionOutcome::Done);
        TCegekForm* companies = TCegekForm::Existing();
        QVERIFY(companies && companies->isVisible());
        QVERIFY(companies->isEnabled() && companies->UjBtn->isEnabled());
        read(companies);
        QTest::keyClick(companies, Qt::Key_Escape);
        QVERIFY(!companies->isVisible());
        QVERIFY(fx->form->isEnabled());

        // English, German, and back to Hungarian: the administrator keeps his actions.
        switchLanguage(1);
        read(fx->form.get());
        QCOMPARE(actionText("ActCegekkezelese"), QStringLiteral("Companies"));
        QCOMPARE(fx->form->AdvToolBarPager1->tabText(0), QStringLiteral("Customer"));
        expectAdministratorsActions();
        QVERIFY(fx->form->StatusText(1).contains(QStringLiteral(" %1 (").arg(build::BuildDate().year())));
        switchLanguage(2);
        read(fx->form.get());
        QCOMPARE(actionText("ActCegekkezelese"), QStringLiteral("Firmenverwaltung"));
        QCOMPARE(fx->form->AdvToolBarPager1->tabText(0), QStringLiteral("Kunde"));
        expectAdministratorsActions();
        switchLanguage(0);
        read(fx->form.get());
        QCOMPARE(actionText("ActCegekkezelese"), QStringLiteral("Cégek kezelése"));
        expectAdministratorsActions();

        QCOMPARE(KeysAndServerTexts(seen), QStringList());
        QVERIFY(seen.size() > 200);
    }
};

CV_TEST_MAIN(TestFirstUse)
#include "test_firstuse.moc"
