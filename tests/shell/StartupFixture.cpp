// SPDX-License-Identifier: LicenseRef-Corvantis
#include "StartupFixture.h"

#include "core/companies/CompanyAdministrationTargets.h"
#include "modules/gatekeeper/Installation.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/MessageService.h"
#include "platform/Registry.h"
#include "shell/GatekeeperBinding.h"
#include "shell/ModuleAdapters.h"
#include "shell/TMainFormStartup.h"
#include "shell/TModuleSet.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace cv::test {

namespace {
// The fixture starts and stops the program's main window inside a test process, on an installation
// of its own, and keeps the events the window writes. UseInstallation comes first, since it sets
// the database prefix that the schema names are built from; SetUpInstallation adds a scripted
// first run, after which Start and Stop can be repeated. Dialog handlers have to be registered
// before Start, because the dialogs open while it runs. This pointer leads the event writer to the
// living fixture; when it is null, events are passed on without being noted.
StartupFixture* g_current = nullptr;
}

StartupFixture::StartupFixture() {
    // The login library keeps settings and data-folder layers of its own: they find the test's
    // folders through the environment.
    qputenv("CORVANTIS_SETTINGS_ROOT", Registry::settingsRoot().toUtf8());
    qputenv("CORVANTIS_DATA_FOLDER", AppPaths::dataFolder().toUtf8());
    // The windows behind the main window's actions, as the program registers them.
    RegisterCompanyAdministrationTargets();
    // The events the main window hands the event-log module are noted on their way.
    g_current = this;
    TModuleSet::Adapters& adapters = TModuleSet::ModuleAdapters();
    // The adapters outlive a fixture, so they are set afresh before wrapping; otherwise a second
    // fixture could wrap the first one's writer and note each event twice.
    adapters = ShellModuleAdapters();
    // The capture copies the real writer before the assignment replaces it. A lambda that looked
    // up adapters.eventWriter at call time would call itself without end.
    adapters.eventWriter = [writer = adapters.eventWriter](const TModuleSet& modules, quintptr window, int id,
                                                           const QString& document, const QString& remark,
                                                           int type) {
        if (g_current)
            g_current->events.append({id, remark, type});
        writer(modules, window, id, document, remark, type);
    };
}

// Stop comes first, so the window closes while the event writer, g_current and the gatekeeper
// binding are still in place. The shared adapters and the prefix are then put back for whatever
// runs next in the process.
StartupFixture::~StartupFixture() {
    Stop();
    g_current = nullptr;
    TModuleSet::ModuleAdapters() = ShellModuleAdapters();
    GatekeeperBinding::Instance().Unload();
    build::SetDatabasePrefix(QString());
}

void StartupFixture::UseInstallation(const QString& tag, const QString& server) {
    // The last eight characters of the test database's name keep parallel runs apart, and the tag
    // keeps installations within one run apart: a name ending in 12345678 with tag a gives
    // cv_12345678a.
    build::SetDatabasePrefix(QStringLiteral("cv_") + TestEnv::Instance().DatabaseName().right(8) + tag);
    QProcess install;
    install.start(QStringLiteral(CV_INSTALLER),
                  {QStringLiteral("--server"), server.isEmpty() ? TestEnv::Instance().ServerName() : server});
    // The wait fails if the installer cannot start or needs more than 30 seconds; the exit code is
    // read only once it has finished.
    QVERIFY(install.waitForFinished(30000));
    QCOMPARE(install.exitCode(), 0);
    Registry::removeValue(Hive::LocalMachine, build::RegistryRoot(), QStringLiteral("Üresjelszó"));
    Registry::removeKey(Hive::CurrentUser, QStringLiteral("Software"));
}

QString StartupFixture::Prefix() const {
    return build::DatabasePrefix();
}

QString StartupFixture::SystemSchema() const {
    return build::SystemDatabaseName();
}

QString StartupFixture::FirstCompanySchema(const QString& stem) const {
    // With prefix cv_12345678a and stem ceg, a call made in 2026 gives cv_12345678a_ceg_2026.
    return QStringLiteral("%1_%2_%3").arg(Prefix(), stem).arg(QDate::currentDate().year());
}

// Runs the program once through first run and login, then closes it, so later starts meet a
// finished installation. The session is checked before Stop destroys the form, and the events are
// cleared last so that those written on closing go too.
void StartupFixture::SetUpInstallation(const QString& tag, const QString& company) {
    UseInstallation(tag);
    ScriptedDialogs dialogs;
    ExpectFirstRun(dialogs, company);
    ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), adminPassword);
    Start();
    CV_VERIFY_DIALOGS_DONE(dialogs);
    QVERIFY(form->Startup()->SessionStarted());
    Stop();
    events.clear();
}

// A terminate request left by an earlier run is cleared first, or it could end this one. The form
// is built on dm, so dm is created before it. Call Stop before starting again: assigning a new dm
// destroys the one the old form was built on.
void StartupFixture::Start() {
    ClearTerminateRequest();
    events.clear();
    QVERIFY(GatekeeperBinding::Instance().Load());
    dm = std::make_unique<TCegesDM>();
    form = std::make_unique<TMainForm>(*dm);
    form->FormCreate(nullptr);
}

// The form goes before the dm it was built on. With nothing running this does nothing, so the
// destructor can call it after a test has already stopped the program.
void StartupFixture::Stop() {
    if (form)
        form->close();
    form.reset();
    dm.reset();
}

void StartupFixture::ExpectFirstRun(ScriptedDialogs& dialogs, const QString& company) {
    // The confirmation field must be showing, as the password is being set here and not just asked
    // for. isVisibleTo judges it relative to the dialog, whether or not the dialog itself is on
    // screen yet.
    dialogs.whenShown(QStringLiteral("SaPwdForm"), [this](QDialog& d) {
        QVERIFY(d.findChild<QLineEdit*>(QStringLiteral("PwdConfirmEdit"))->isVisibleTo(&d));
        TypeInto(d, "PwdEdit", adminPassword);
        TypeInto(d, "PwdConfirmEdit", adminPassword);
        ClickButton(d, "OKBtn");
    });
    dialogs.whenShown(QStringLiteral("CegekElsoCegForm"), [company](QDialog& d) {
        TypeInto(d, "CegnevEdit", company);
        ClickButton(d, "OKBtn");
    });
}

void StartupFixture::ExpectLogin(ScriptedDialogs& dialogs, const QString& user, const QString& password,
                                 QString* proposed) {
    // Copies are captured because the handler runs after this function has returned. Only the
    // pointer is copied for proposed, so the caller's string must live until the dialog has been
    // shown.
    dialogs.whenShown(QStringLiteral("LoginForm"), [=](QDialog& d) {
        // Read before TypeInto overwrites the name the dialog offers.
        if (proposed)
            *proposed = d.findChild<QLineEdit*>(QStringLiteral("Username"))->text();
        TypeInto(d, "Username", user);
        TypeInto(d, "Password", password);
        ClickButton(d, "OKBtn");
    });
}

QList<QPair<int, QString>> StartupFixture::SystemLog() {
    QList<QPair<int, QString>> rows;
    // The schema name is put into the text because SQL cannot bind an identifier as a parameter;
    // ordering by id gives the rows in a fixed sequence.
    QSqlQuery q = TestEnv::Instance().Admin().exec(
        QStringLiteral("SELECT kod, felhasznalousername FROM %1.enaplo ORDER BY id").arg(SystemSchema()));
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

QList<int> StartupFixture::EventIds() const {
    QList<int> ids;
    for (const Event& e : events)
        ids << e.id;
    return ids;
}

// Searches from the end, so the newest event with that id wins; null means there was none. The
// pointer leads into events and is good only until that list changes, for instance at the next
// Start.
const StartupFixture::Event* StartupFixture::LastEvent(int id) const {
    for (auto it = events.crbegin(); it != events.crend(); ++it)
        if (it->id == id)
            return &*it;
    return nullptr;
}

QVariant StartupFixture::Scalar(const QString& sql, const QVariantList& params) {
    return TestEnv::Instance().Admin().scalar(sql, params);
}

void TypeInto(QDialog& d, const char* name, const QString& text) {
    auto* edit = d.findChild<QLineEdit*>(QString::fromLatin1(name));
    // A missing field ends the helper here and reports its name, before the null pointer is used.
    QVERIFY2(edit, name);
    edit->setText(text);
}

void ClickButton(QDialog& d, const char* name) {
    auto* button = d.findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    // Qt ignores click() on a disabled button, so the dialog must have accepted the typed values
    // by now or it stays open.
    button->click();
}

} // namespace cv::test
