// SPDX-License-Identifier: LicenseRef-Corvantis
// The data-security window (users, passwords, denied rights) and the own password change, driven
// through their windows as a user would.
#include "GatekeeperFixture.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/Operations.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "modules/gatekeeper/TBeallitasokForm.h"
#include "modules/gatekeeper/TBeallitasokJelszoForm.h"
#include "modules/gatekeeper/TBeallitasokUjFelhasznaloForm.h"
#include "modules/gatekeeper/TGyorskeresesForm.h"
#include "modules/gatekeeper/TJelszoForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace cv;
using namespace cv::test;
using namespace gatekeeper;

namespace {

// The same name the fixture passes to SetupInstallation when it creates the administrator.
const QString kAdmin = QStringLiteral("Rendszergazda");

// The cast is not checked, so it may be used only on the window that a "BeallitasokForm" handler
// receives.
TBeallitasokForm& form(QDialog& d) {
    return static_cast<TBeallitasokForm&>(d);
}

// Matches by the start of the entry's text and doesn't stop at the first hit, so the last matching
// row stays selected. With no match the selection is left as it was; names in one list should
// therefore not begin with each other.
void selectUser(TBeallitasokForm& f, const QString& name) {
    for (int i = 0; i < f.FelhasznalokLb->count(); ++i)
        if (f.FelhasznalokLb->item(i)->text().startsWith(name))
            f.FelhasznalokLb->setCurrentRow(i);
}

// Looks at the top level only and needs the exact caption. The result is null when there is no
// such group, so callers must check it before use.
QTreeWidgetItem* groupNamed(QTreeWidget* tree, const QString& caption) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == caption)
            return tree->topLevelItem(i);
    return nullptr;
}

// The checks of a window's handler: a failing QVERIFY or QCOMPARE inside them fails the test, and the
// window then ends aborted, which the call that opened it reports as a failure as well.
int checked(const std::function<void()>& checks, int result = int(mrCancel)) {
    checks();
    // QVERIFY and QCOMPARE only return from the lambda that holds them, so the handler would go on
    // and close the window as if all were well. The failure flag turns that into mrAbort.
    return QTest::currentTestFailed() ? int(mrAbort) : result;
}

// Fills all three fields and presses OK, then tells whether the window was accepted. After a
// refusal the window stays open, so one handler can call this several times with different values.
bool passwordWindow(QDialog& d, const QString& current, const QString& fresh, const QString& confirmation) {
    auto& f = static_cast<TJelszoForm&>(d);
    f.OldPassword->setText(current);
    f.NewPassword->setText(fresh);
    f.ConfirmPassword->setText(confirmation);
    f.OKBtn->click();
    return d.result() == QDialog::Accepted;
}

} // namespace

// Shares one installation among all the tests, which Qt Test runs in the order they are declared.
// That order matters: Anna is created at the start, used by several tests and deleted at the end
// of the rights test, and the tests that change the administrator's password store the new one in
// the fixture for those that follow. Each test scripts the windows and messages first, then makes
// the call that opens the window, and afterwards checks the events, the rows and the login.
class TestAdministration : public QObject {
    Q_OBJECT
    std::unique_ptr<GatekeeperFixture> fx;
    // Two years of one company, so a test can show that a change in one leaves the other alone.
    QString schema2025, schema2026;
    QUuid anna;

    // The window as the host opens it for the company year it has open.
    bool openWindow(QString* password = nullptr) {
        // A copy, because Settings writes a changed administrator's password back into this
        // argument. The fixture's own value stays as it was until a test updates it.
        QString pwd = fx->adminPassword;
        const bool ok =
            Settings(fx->inst, kAdmin, QStringLiteral("Teszt Kft."), schema2026, pwd, QString(), QString());
        if (password)
            *password = pwd;
        return ok;
    }

private slots:
    // Runs once, before the first test; rows and passwords changed by one test are still changed
    // in the next.
    void initTestCase() {
        fx = std::make_unique<GatekeeperFixture>(QStringLiteral("a"));
        anna = fx->AddUser(QStringLiteral("Anna"), QStringLiteral("Titok123"));
        schema2025 = fx->AddCompanyYear(QStringLiteral("Teszt Kft."), 2025);
        schema2026 = fx->AddCompanyYear(QStringLiteral("Teszt Kft."), 2026);
    }
    // Runs before each test, so the events counted in a test are its own.
    void init() { fx->events.clear(); }

    void onlyTheAdministratorOpensTheWindow() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("rsGatekeeper_MSG_FUNKCIO_KORLATOZOTT"))
            .saying(QStringLiteral("A hívott funkció korlátozott. A hozzáférés megtagadva."));
        // This is Anna's correct password: she is turned away because she is not the
        // administrator, and the message says so.
        QString pwd = QStringLiteral("Titok123");
        QVERIFY(!Settings(fx->inst, QStringLiteral("Anna"), QString(), QString(), pwd, QString(), QString()));
        dialogs.expect(DialogKind::Error, QStringLiteral("rsGatekeeper_MSG_SIKERTELEN_BEJELENTKEZES"));
        pwd = QStringLiteral("rossz");
        // The administrator's name in lower case gets as far as the password check, since the
        // message is now the one for a failed login and not the one for a restricted function.
        QVERIFY(!Settings(fx->inst, QStringLiteral("rendszergazda"), QString(), QString(), pwd, QString(),
                          QString()));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Neither refusal leaves an event.
        QVERIFY(fx->events.isEmpty());
    }

    // The call reports what became of the window: one that was aborted is no success.
    void anAbortedWindowIsReportedAsAFailure() {
        ScriptedDialogs dialogs;
        // The handler's return value becomes the window's result. mrAbort makes the call return
        // false, while mrCancel, the ordinary way to close this window, counts as success.
        dialogs.onWindow(QStringLiteral("BeallitasokForm"), [](QDialog&) { return int(mrAbort); });
        QVERIFY(!openWindow());
        dialogs.onWindow(QStringLiteral("BeallitasokForm"), [](QDialog&) { return int(mrCancel); });
        QVERIFY(openWindow());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void newUserIsCheckedAndCanLogIn() {
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("BeallitasokForm"), [](QDialog& d) {
            // The click opens the second window and returns only when that one has closed, so its
            // handler below runs inside this line.
            form(d).UjBtn->click();
            return int(mrCancel);
        });
        dialogs.onWindow(QStringLiteral("BeallitasokUjFelhasznaloForm"), [](QDialog& d) {
            auto& f = static_cast<TBeallitasokUjFelhasznaloForm&>(d);
            f.FullnameEdit->setText(QStringLiteral("Kiss Cecília"));
            f.PasswordEdit->setText(QStringLiteral("Új-Jelszó"));
            SetExpiry(f.ExpiresEdit, QDate(2030, 12, 31));
            // Each of the first three tries fails on one check only, in the order of the warnings
            // expected below: a name of blanks, a different confirmation, and a name that exists
            // as "Anna". The fourth passes, although its confirmation is in capitals and its name
            // has blanks around it.
            const QList<QPair<QString, QString>> tries = {
                {QStringLiteral("  "), QStringLiteral("új-jelszó")},
                {QStringLiteral(" Cecília "), QStringLiteral("más")},
                {QStringLiteral("ANNA"), QStringLiteral("új-jelszó")},
                {QStringLiteral(" Cecília "), QStringLiteral("ÚJ-JELSZÓ")}};
            for (const auto& [name, confirmation] : tries) {
                f.UsernameEdit->setText(name);
                f.ConfirmEdit->setText(confirmation);
                // A refused click leaves the window open with its other fields filled, so only the
                // name and the confirmation change from one try to the next.
                f.OKBtn->click();
            }
            return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_MEZO_FELHASZNALONEV"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_ROSSZ_JELSZO_MEGEROSITES"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_MAR_LETEZO_FELHASZNALO"));
        QVERIFY(openWindow());
        CV_VERIFY_DIALOGS_DONE(dialogs);

        // The name is looked up without blanks: " Cecília " was trimmed before it was stored.
        QCOMPARE(TestEnv::Instance()
                     .Admin()
                     .scalar(QStringLiteral("SELECT fullname FROM %1.felhasznalok WHERE username = "
                                            "'Cecília' AND expires = '2030-12-31'")
                                 .arg(fx->systemSchema()))
                     .toString(),
                 QStringLiteral("Kiss Cecília"));
        TDataModule1 dm;
        // Both the name and the password differ in case from what was typed into the window, and
        // the login still succeeds.
        QVERIFY(CheckLogin(dm, fx->inst, QStringLiteral("cecília"), QStringLiteral("ÚJ-JELSZÓ")).ok);
        // One event for the account that was created; the three refused tries left none.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].code, 6001);
        QVERIFY(fx->events[0].remark.startsWith(
            QStringLiteral("Az érintett felhasználó adatai:\r\n\r\nFelhasználónév: Cecília\r\n"
                           "Teljes név: Kiss Cecília\r\n")));
        QVERIFY(fx->events[0].remark.endsWith(
            QStringLiteral("Fiók engedélyezett: Igen\r\nFiók lejár: 2030.12.31.")));
    }

    void accountChangesAndTheAdministratorsRow() {
        // The name must be new to this installation, as earlier users are still there; the
        // password is needed again for the login at the end.
        fx->AddUser(QStringLiteral("Dénes"), QStringLiteral("d"));
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("BeallitasokForm"), [](QDialog& d) {
            return checked([&] {
                TBeallitasokForm& f = form(d);
                selectUser(f, kAdmin);
                // The administrator's row: no other name, no deletion, no expiry, no rights to edit.
                QVERIFY(!f.UsernameEdit->isEnabled());
                QVERIFY(!f.TorolBtn->isEnabled());
                QVERIFY(!f.CanloginCheck->isEnabled());
                QVERIFY(f.FullnameEdit->isEnabled());
                f.PageControl1->setCurrentWidget(f.TabSheet2);
                // On the rights page a panel stands in place of the tree for the administrator.
                // isHidden is asked, not isVisible, because it tells whether the widget itself was
                // hidden, whatever its parents show.
                QVERIFY(!f.Panel1->isHidden());
                QVERIFY(f.EngedelyTv->isHidden());
                f.PageControl1->setCurrentWidget(f.TabSheet1);
                selectUser(f, QStringLiteral("Dénes"));
                // Typing one character is enough to start editing. From then on the user list is
                // locked, so the selection can't move away from a half-changed account, and a
                // notice is shown.
                TypeText(f.UsernameEdit, QStringLiteral("x"));
                QVERIFY(f.AccountEditing());
                QVERIFY(!f.FelhasznalokLb->isEnabled());
                QVERIFY(!f.NoticeText->isHidden());
                // Differs from the existing "Anna" only in case, which still counts as the same
                // name.
                f.UsernameEdit->setText(QStringLiteral("anna"));
                f.OKBtn->click(); // refused: the name exists
                QVERIFY(f.AccountEditing());
                // The blank at the end is dropped when the account is saved, as the recorded
                // remark shows.
                f.UsernameEdit->setText(QStringLiteral("Dénes Péter "));
                f.CanloginCheck->setChecked(false);
                f.OKBtn->click();
                QVERIFY(!f.AccountEditing());
            });
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_MAR_LETEZO_FELHASZNALO"));
        QVERIFY(openWindow());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The refused save left no event, only the accepted one did.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].code, 6003);
        // The remark lists all four values as old and new, the unchanged ones too: the empty full
        // name appears as "" -> "".
        QCOMPARE(fx->events[0].remark,
                 QStringLiteral("Felhasználónév: \"Dénes\" -> \"Dénes Péter\"\r\nTeljes név: \"\" -> \"\"\r\n"
                                "Fiók lejár: \"\" -> \"\"\r\nFiók engedélyezett: \"Igen\" -> \"Nem\""));
        TDataModule1 dm;
        // The password is right, so the error can only come from the account that was switched
        // off, and the login goes by the new name.
        QCOMPARE(CheckLogin(dm, fx->inst, QStringLiteral("Dénes Péter"), QStringLiteral("d")).errorKey,
                 QStringLiteral("rsGatekeeper_MSG_FIOK_TILTOTT"));
    }

    // Both pages show their captions whole, with no accelerator's "&" showing ("&Cég:", "É&v:").
    void theWindowShowsItsTextsWhole() {
        ScriptedDialogs dialogs;
        QStringList cut;
        dialogs.onWindow(QStringLiteral("BeallitasokForm"), [&cut](QDialog& d) {
            TBeallitasokForm& f = form(d);
            // A selected user fills the account page, so its texts are measured with real content.
            selectUser(f, QStringLiteral("Anna"));
            cut << CutTexts(&f);
            f.PageControl1->setCurrentWidget(f.TabSheet2);
            // Lets the page that was just switched to finish its layout before its texts are
            // measured.
            QCoreApplication::processEvents();
            cut << CutTexts(&f);
            return int(mrCancel);
        });
        QVERIFY(openWindow());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // On a failure the message lists the texts that were cut, one per line.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void rightsAreDeniedPerCompanyYear() {
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("BeallitasokForm"), [this](QDialog& d) {
            return checked([&] {
                TBeallitasokForm& f = form(d);
                selectUser(f, QStringLiteral("Anna"));
                f.PageControl1->setCurrentWidget(f.TabSheet2);
                // The year the host has open is chosen.
                QCOMPARE(f.EvekCombo->currentData().toString(), schema2026);
                QTreeWidgetItem* invoices = groupNamed(f.EngedelyTv, QStringLiteral("Számla"));
                QTreeWidgetItem* customers = groupNamed(f.EngedelyTv, QStringLiteral("Ügyfél"));
                QVERIFY(invoices && customers);
                // Anna has no denial yet, so every right counts as granted and the group is
                // checked.
                QCOMPARE(invoices->checkState(0), Qt::Checked);
                // Unchecking a group unchecks its rights as well, as the first child shows two
                // lines below.
                customers->setCheckState(0, Qt::Unchecked); // the whole group
                QVERIFY(f.RightsEditing());
                QCOMPARE(customers->child(0)->checkState(0), Qt::Unchecked);
                // The rights are checked again one by one, starting with the first; the group
                // follows once the last one is checked. The customers end where they began, so
                // nothing of them may be saved.
                customers->child(0)->setCheckState(0, Qt::Checked);
                for (int i = 1; i < customers->childCount(); ++i)
                    customers->child(i)->setCheckState(0, Qt::Checked);
                QCOMPARE(customers->checkState(0), Qt::Checked); // the last right checks the group
                // The right is found by its code in the item's data, not by its caption or
                // position.
                for (int i = 0; i < invoices->childCount(); ++i)
                    if (invoices->child(i)->data(0, Qt::UserRole).toString() ==
                        QLatin1String("SZAMLA_KIALLITAS"))
                        invoices->child(i)->setCheckState(0, Qt::Unchecked);
                // One denied right is enough to uncheck the whole group; there is no half-checked
                // state.
                QCOMPARE(invoices->checkState(0), Qt::Unchecked);
                f.OK2Btn->click();
                QVERIFY(!f.RightsEditing());
            });
        });
        QVERIFY(openWindow());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        DbConnection& su = TestEnv::Instance().Admin();
        // The aggregate gives all of Anna's denials in one string, so an extra row would show. The
        // customer rights that were unchecked and checked again are not among them.
        QCOMPARE(su.scalar(QStringLiteral("SELECT string_agg(engedely, ',') FROM %1.engedelyek WHERE uid = ?")
                               .arg(schema2026),
                           {anna.toString(QUuid::WithoutBraces)})
                     .toString(),
                 QStringLiteral("SZAMLA_KIALLITAS"));
        // The denial went into the chosen year's schema only.
        QCOMPARE(su.scalar(QStringLiteral("SELECT count(*) FROM %1.engedelyek").arg(schema2025)).toInt(), 0);
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].code, 6005);
        const QString remark = fx->events[0].remark;
        // The line for the year carries the schema name, not the bare number 2026.
        QVERIFY(remark.contains(
            QStringLiteral("Kiválasztott cég: Teszt Kft.\r\nKiválasztott év: %1\r\n").arg(schema2026)));
        QVERIFY(remark.contains(QStringLiteral("+ Számla\r\n")));
        QVERIFY(
            remark.contains(QStringLiteral("+-- Számla kiállítása: \"Engedélyezett\" -> \"Tiltott\"\r\n")));
        // Only rights that changed are listed, so the unchecked and rechecked customer rights
        // don't appear in the remark either.
        QCOMPARE(remark.count(QStringLiteral("+-- ")), 1);

        // The denial is what the right check sees; deleting the user leaves it.
        ScriptedDialogs again;
        again.onWindow(QStringLiteral("BeallitasokForm"), [](QDialog& d) {
            TBeallitasokForm& f = form(d);
            selectUser(f, QStringLiteral("Anna"));
            f.TorolBtn->click();
            return int(mrCancel);
        });
        again.expect(DialogKind::Confirmation, QStringLiteral("rsGatekeeper_MSG_FELHASZNALO_TORLES"))
            .answer(mrYes);
        QVERIFY(openWindow());
        CV_VERIFY_DIALOGS_DONE(again);
        QCOMPARE(again.shown().last().text,
                 QStringLiteral("Biztos benne, hogy törli a kiválasztott (Anna) felhasználót?"));
        QCOMPARE(su.scalar(QStringLiteral("SELECT count(*) FROM %1.felhasznalok WHERE username = 'Anna'")
                               .arg(fx->systemSchema()))
                     .toInt(),
                 0);
        // The denials have no link to the user's row that would remove them with it, so the row
        // for SZAMLA_KIALLITAS remains.
        QCOMPARE(su.scalar(QStringLiteral("SELECT count(*) FROM %1.engedelyek").arg(schema2026)).toInt(), 1);
        QCOMPARE(fx->events.last().code, 6004);
    }

    void quickSearchSelectsAUser() {
        ScriptedDialogs dialogs;
        QString selected;
        dialogs.onWindow(QStringLiteral("BeallitasokForm"), [&selected](QDialog& d) {
            TBeallitasokForm& f = form(d);
            f.FelhasznalokLb->setCurrentRow(0);
            // Pressing a letter in the list opens the quick search inside this call. The letter
            // comes without Shift, so the search field starts with a small "r".
            QTest::keyClick(f.FelhasznalokLb, Qt::Key_R, Qt::NoModifier);
            // The name is copied while the window still exists; with nothing selected it stays
            // empty and the comparison at the end fails.
            selected = f.SelectedUser() ? f.SelectedUser()->username : QString();
            return int(mrCancel);
        });
        dialogs.onWindow(QStringLiteral("GyorskeresesForm"), [](QDialog& d) {
            auto& s = static_cast<TGyorskeresesForm&>(d);
            // mrOk keeps the user that was found. Any other starting text cancels the search.
            return s.KeresoEdit->text() == QLatin1String("r") ? int(mrOk) : int(mrCancel);
        });
        QVERIFY(openWindow());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(selected, kAdmin);
    }

    void administratorPasswordIsSetOnTheServerLogin() {
        // Mixed case on purpose, so that its lower-case form is a different password.
        const QString fresh = QStringLiteral("Új-Rendszergazda8");
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("BeallitasokForm"), [](QDialog& d) {
            TBeallitasokForm& f = form(d);
            selectUser(f, kAdmin);
            f.ChgPwdBtn->click();
            return int(mrCancel);
        });
        dialogs.onWindow(QStringLiteral("BeallitasokJelszoForm"), [&fresh](QDialog& d) {
            auto& f = static_cast<TBeallitasokJelszoForm&>(d);
            f.OKBtn->click(); // empty: refused
            f.NewPassword->setText(fresh);
            // For an ordinary user this confirmation would pass; for the administrator it is
            // refused with the second warning.
            f.ConfirmPassword->setText(fresh.toLower());
            f.OKBtn->click(); // the administrator's password is case-sensitive
            // Both fields are filled again, so the last try doesn't depend on what the refusal
            // left in them.
            f.NewPassword->setText(fresh);
            f.ConfirmPassword->setText(fresh);
            f.OKBtn->click();
            return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_JELSZO_URES_RENDSZERGAZDA"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_ROSSZ_JELSZO_MEGEROSITES"));
        dialogs.expect(DialogKind::Information, QStringLiteral("rsGatekeeper_MSG_JELSZO_MEGVALTOZOTT"));
        QString password;
        QVERIFY(openWindow(&password));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The new password comes back through the argument, so the host that opened the window can
        // go on with it.
        QCOMPARE(password, fresh);
        QCOMPARE(fx->events.last().code, 6002);
        TDataModule1 dm;
        // The fixture still holds the old password at this point; it must no longer work, and the
        // new one must.
        QVERIFY(!CheckLogin(dm, fx->inst, kAdmin, fx->adminPassword).ok);
        QVERIFY(CheckLogin(dm, fx->inst, kAdmin, fresh).ok);
        // The tests that follow open the window with this value and would be refused with the old
        // one.
        fx->adminPassword = fresh;
    }

    void ownPasswordChange() {
        fx->AddUser(QStringLiteral("Gizi"), QStringLiteral("Régi"));
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("JelszoForm"), [](QDialog& d) {
            return checked(
                [&] {
                    auto& f = static_cast<TJelszoForm&>(d);
                    // The current password is accepted in lower case, so the refusal here comes
                    // from the confirmation, which differs in more than case.
                    QVERIFY(!passwordWindow(d, QStringLiteral("régi"), QStringLiteral("Új"),
                                            QStringLiteral("más")));
                    // A refused confirmation clears the new password but keeps the current one in
                    // its field.
                    QVERIFY(f.NewPassword->text().isEmpty());
                    QCOMPARE(f.OldPassword->text(), QStringLiteral("régi"));
                    // Now the new password and its confirmation agree apart from case, so only the
                    // wrong current password is left to refuse.
                    QVERIFY(!passwordWindow(d, QStringLiteral("rossz"), QStringLiteral("Új"),
                                            QStringLiteral("új")));
                    // The current password and the confirmation are both in capitals, and the
                    // change still goes through.
                    QVERIFY(passwordWindow(d, QStringLiteral("RÉGI"), QStringLiteral("Új"),
                                           QStringLiteral("ÚJ")));
                },
                int(mrOk));
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_ROSSZ_JELSZO_MEGEROSITES"))
            .saying(QStringLiteral("Az új és a megerősített jelszavak nem egyeznek."));
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_ROSSZ_REGI_JELSZO"))
            .saying(QStringLiteral("A megadott jelenlegi jelszó nem megfelelő."));
        dialogs.expect(DialogKind::Information, QStringLiteral("rsGatekeeper_MSG_JELSZAVA_MEGVALTOZOTT"))
            .saying(QStringLiteral("A jelszava megváltozott."));
        QVERIFY(ChangeOwnPassword(fx->inst, QStringLiteral("Gizi"), QString(), QString()));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->FailCount(QStringLiteral("Gizi")), 0); // counted once, then the good check reset it
        // One event for each press of OK: two refusals with type 1 and the success with type 0.
        QCOMPARE(fx->events.size(), 3);
        QCOMPARE(fx->events[0].code, 3001);
        QCOMPARE(fx->events[0].type, 1);
        QCOMPARE(fx->events[0].userName, QStringLiteral("Gizi"));
        QCOMPARE(fx->events[1].remark, QStringLiteral("A megadott jelenlegi jelszó nem megfelelő."));
        QCOMPARE(fx->events[2].type, 0);
        // By the time of the success the recorder also knows the user's id, not only the name.
        QVERIFY(!fx->events[2].user.isNull());
        TDataModule1 dm;
        QVERIFY(CheckLogin(dm, fx->inst, QStringLiteral("Gizi"), QStringLiteral("új")).ok);
        // The old password stops working at once.
        QVERIFY(!CheckLogin(dm, fx->inst, QStringLiteral("Gizi"), QStringLiteral("Régi")).ok);
    }

    void wrongCurrentPasswordCountsAFailure() {
        fx->AddUser(QStringLiteral("Huba"), QStringLiteral("h"));
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("JelszoForm"), [](QDialog& d) {
            // The new password and its confirmation are both empty and so agree; the only thing
            // wrong is the current password.
            passwordWindow(d, QStringLiteral("x"), QString(), QString());
            // The window is still open after the refusal, so it has to be cancelled, and the call
            // reports that nothing was changed.
            static_cast<TJelszoForm&>(d).CancelBtn->click();
            return int(mrCancel);
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_ROSSZ_REGI_JELSZO"));
        QVERIFY(!ChangeOwnPassword(fx->inst, QStringLiteral("Huba"), QString(), QString()));
        QCOMPARE(fx->FailCount(QStringLiteral("Huba")), 1);
        // An empty new password is allowed for an ordinary user.
        dialogs.onWindow(QStringLiteral("JelszoForm"), [](QDialog& d) {
            return checked([&] { QVERIFY(passwordWindow(d, QStringLiteral("H"), QString(), QString())); },
                           int(mrOk));
        });
        dialogs.expect(DialogKind::Information, QStringLiteral("rsGatekeeper_MSG_JELSZAVA_MEGVALTOZOTT"));
        QVERIFY(ChangeOwnPassword(fx->inst, QStringLiteral("Huba"), QString(), QString()));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(TestEnv::Instance()
                     .Admin()
                     .scalar(QStringLiteral("SELECT password FROM %1.felhasznalok WHERE username = 'Huba'")
                                 .arg(fx->systemSchema()))
                     .toString(),
                 QString());
    }

    void administratorChangesOwnPassword() {
        const QString fresh = QStringLiteral("Harmadik-Jelszó3");
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("JelszoForm"), [this, &fresh](QDialog& d) {
            // The result mrOk is passed because the window was accepted; the helper's default
            // would report it as cancelled.
            return checked(
                [&] {
                    // The current password is right, so the empty new one is the only reason for
                    // the refusal; an ordinary user may have it empty, the administrator may not.
                    QVERIFY(!passwordWindow(d, fx->adminPassword, QString(), QString())); // empty: refused
                    QVERIFY(passwordWindow(d, fx->adminPassword, fresh, fresh));
                },
                int(mrOk));
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_JELSZO_URES_RENDSZERGAZDA"));
        dialogs.expect(DialogKind::Information, QStringLiteral("rsGatekeeper_MSG_JELSZAVA_MEGVALTOZOTT"));
        QVERIFY(ChangeOwnPassword(fx->inst, kAdmin, QString(), QString()));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TDataModule1 dm;
        // The login is tried with the new password, spelled exactly as it was set.
        QVERIFY(CheckLogin(dm, fx->inst, kAdmin, fresh).ok);
        // The administrator's row in felhasznalok is kept in step as well: it holds the digest of
        // the new password.
        QCOMPARE(TestEnv::Instance()
                     .Admin()
                     .scalar(QStringLiteral("SELECT password FROM %1.felhasznalok WHERE username = ?")
                                 .arg(fx->systemSchema()),
                             {kAdmin})
                     .toString(),
                 StoredPasswordDigest(fresh));
        // Keeps the fixture true to the installation, so a test added after this one can still
        // open the window.
        fx->adminPassword = fresh;
    }
};

CV_TEST_MAIN(TestAdministration)
#include "test_administration.moc"
