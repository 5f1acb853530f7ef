// SPDX-License-Identifier: LicenseRef-Corvantis
// The login library records its events through the event-log module when the machine settings
// register it: a failed and a successful login land in the system log; without the module the
// login works as before and nothing is recorded.
#include "JournalFixture.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/Operations.h"
#include "modules/gatekeeper/TLoginForm.h"
#include "modules/gatekeeper/gatekeeper.h"
#include "modules/journal/NaplozasEventLog.h"
#include "platform/ModuleRegistry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>

using namespace cv;
using namespace cv::test;
using namespace gatekeeper;

namespace {
// The returned function runs later, when the dialog appears, so the texts are captured by value.
// The cast is not checked at run time, so it may be used only for a window that really is a
// TLoginForm. The click runs the form's own login check before the dialog's result is read.
std::function<int(QDialog&)> typing(const QString& user, const QString& password) {
    return [user, password](QDialog& d) {
        auto& form = static_cast<TLoginForm&>(d);
        form.Username->setText(user);
        form.Password->setText(password);
        form.OKBtn->click();
        return d.result();
    };
}
} // namespace

// The tests run the real login with scripted dialogs and then read the system log, first through
// the linked code, then through the shared library, and finally with the module unregistered. The
// log is emptied before each test, so the row counts belong to that test's logins alone.
class TestJournalGatekeeper : public QObject {
    Q_OBJECT
    std::unique_ptr<JournalFixture> fx;
    QUuid anna;

private slots:
    void initTestCase() {
        fx = std::make_unique<JournalFixture>(QStringLiteral("g"));
        anna = fx->gk.AddUser(QStringLiteral("Anna"), QStringLiteral("Titok123"));
        // Category 1 holds the login events, whose code is 1001.
        fx->SwitchOn({1});
    }
    void init() {
        TestEnv::Instance().Admin().exec(QStringLiteral("DELETE FROM %1.enaplo").arg(fx->systemSchema()));
    }

    void loginsAreRecordedInTheSystemLog() {
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("LoginForm"),
                         typing(QStringLiteral("Anna"), QStringLiteral("rossz")));
        // The steps follow the course of one Login call: a wrong password brings the warning, then
        // the form again, and the second attempt succeeds. The call therefore returns true
        // although its first attempt failed.
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_SIKERTELEN_BEJELENTKEZES"))
            .containing(QStringLiteral("Érvénytelen bejelentkezési adatokat adott meg."));
        dialogs.onWindow(QStringLiteral("LoginForm"),
                         typing(QStringLiteral("anna"), QStringLiteral("Titok123")));
        QString user, password;
        QUuid id;
        QVERIFY(Login(fx->gk.inst, user, password, id, QStringLiteral("LAN1"), QString()));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QList<LogRow> rows = fx->Rows(fx->systemSchema());
        QCOMPARE(rows.size(), 2);
        // Both attempts have the same code and differ in type: 1 for the failed one, 0 for the
        // successful one. The failed row's remark is the full warning text, of which the dialog
        // step checks only the beginning.
        QCOMPARE(rows[0].kod, 1001);
        QCOMPARE(rows[0].tipus, 1);
        QCOMPARE(rows[0].megjegyzes,
                 QStringLiteral("Érvénytelen bejelentkezési adatokat adott meg. Ellenőrizze, hogy pontosan "
                                "gépelte-e be a jelszót, és hogy megfelelő-e a felhasználónév!"));
        QCOMPARE(rows[1].kod, 1001);
        QCOMPARE(rows[1].tipus, 0);
        QCOMPARE(QUuid::fromString(rows[1].felhasznaloId), anna);
        QCOMPARE(rows[1].felhasznaloNev, QStringLiteral("Anna"));
    }

    void theSharedLibraryLoadedByNameLogsThroughTheModule() {
        // As the programs use it: the library finds the module through the machine settings itself.
        QLibrary library(QStringLiteral(CV_GATEKEEPER_DIR "/gatekeeper"));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        using Login = GkBool (*)(const char*, const char*, const char*, char*, char*, GkGuid*);
        // The cast is not verified by anything, so the alias must match the exported function's
        // signature exactly. A missing name gives null, which the next check catches.
        auto login = reinterpret_cast<Login>(library.resolve("BejelentkezesAblak"));
        QVERIFY(login);
        ScriptedDialogs dialogs;
        // The widgets are found by object name, so this callback depends on Qt classes only and
        // not on TLoginForm.
        dialogs.onWindow(QStringLiteral("LoginForm"), [](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("Username"))->setText(QStringLiteral("Anna"));
            d.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(QStringLiteral("Titok123"));
            d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
            return d.result();
        });
        char user[GK_TEXT_BUFFER_SIZE] = {}, password[GK_TEXT_BUFFER_SIZE] = {};
        GkGuid id = {};
        // The temporary UTF-8 arrays live until the end of the full expression, so their pointers
        // stay valid throughout the call.
        QVERIFY(login(fx->gk.inst.server.toUtf8().constData(), fx->gk.prefix.toUtf8().constData(),
                      fx->gk.inst.programId.toUtf8().constData(), user, password, &id));
        const QList<LogRow> rows = fx->Rows(fx->systemSchema());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].kod, 1001);
        QCOMPARE(rows[0].tipus, 0);
        QCOMPARE(QUuid::fromString(rows[0].felhasznaloId), anna);
    }

    void withoutTheModuleNothingIsRecorded() {
        // The registration lies in the machine settings, outside this object, so it has to be
        // restored at the end. The factory's empty result confirms that the module is really out
        // of reach before the login is tried.
        ModuleRegistry::unregisterModule(QString::fromLatin1(journal::kNaplozasClassId));
        QVERIFY(!journal::CreateGatekeeperEventLog({}));
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("LoginForm"),
                         typing(QStringLiteral("Anna"), QStringLiteral("Titok123")));
        QString user, password;
        QUuid id;
        QVERIFY(Login(fx->gk.inst, user, password, id, QStringLiteral("LAN1"), QString()));
        QCOMPARE(fx->RowCount(fx->systemSchema()), 0);
        ModuleRegistry::selfRegister(JournalFixture::PluginFile());
        QVERIFY(journal::CreateGatekeeperEventLog({}));
    }
};

CV_TEST_MAIN(TestJournalGatekeeper)
#include "test_journal_gatekeeper.moc"
