// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TFirstRunSetup.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/ServerAdministrator.h"
#include "common/SettingsStore.h"
#include "common/SqlHelpers.h"
#include "common/TSaPwdForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/LocalServer.h"
#include "platform/MessageService.h"
#include "platform/Registry.h"
#include "shell/GatekeeperBinding.h"
#include "shell/IMainFormHost.h"
#include "shell/MainSession.h"
#include "shell/TCegekElsoCegForm.h"
#include "shell/TCompanyCreation.h"
#include "shell/TProgressForm.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>

namespace cv {

namespace {

[[noreturn]] void raiseConnectError(const EConnectError& e, const ConnectionParams& p) {
    throw EConnectError(ConnectFailureMessage(e, p.server, p.userName, p.database), e.sqlState());
}

QString capitalised(const QString& name) {
    return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1);
}

// A password made by the program: 24 letters and digits from the system's random source.
QString newSharedPassword() {
    static const QString alphabet =
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString password;
    for (int i = 0; i < 24; ++i)
        password += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return password;
}

} // namespace

TFirstRunSetup::TFirstRunSetup(TCegesDM& dm, MainSession& session, IMainFormHost& host,
                               TProgressForm* progress)
    : m_dm(dm)
    , m_session(session)
    , m_host(host)
    , m_progress(progress) {
    CreateCompany = [this](const QString& name, int year) { createCompanyDefault(name, year); };
}

QString TFirstRunSetup::InstallationKey() {
    return build::RegistryRoot();
}

bool TFirstRunSetup::CheckInstallationFinished() {
    try {
        if (!Registry::keyExists(Hive::LocalMachine, InstallationKey()))
            return false;
        const auto value =
            Registry::read(Hive::LocalMachine, InstallationKey(), QStringLiteral("TelepítésBefejezve"));
        if (!value)
            return false;
        const QString v = value->trimmed().toLower();
        return v == QLatin1String("1") || v == QLatin1String("true");
    } catch (const std::exception&) {
        return false;
    }
}

QString TFirstRunSetup::ServerAdminLogin() {
    return ReadRegistryString(QString(), QStringLiteral("Kiszolgáló rendszergazda"),
                              QStringLiteral("postgres"), Hive::LocalMachine);
}

QString TFirstRunSetup::askPassword(const QString& info, const QString& userName, bool newPassword) {
    TSaPwdForm form(m_host.HostWindow());
    form.Prepare(info, userName);
    form.SetNewPasswordMode(newPassword);
    if (modalRunner().runModal(form) != mrOk)
        throw EAbort(Msg::MSG_MEGSZAKITVA);
    return form.Password();
}

QString TFirstRunSetup::ensureSharedPassword() {
    if (!m_session.sharedPassword.isEmpty())
        return m_session.sharedPassword;
    // An installation without a shared password gets one of its own; it is kept in the machine
    // settings, which only this user may read from now on.
    const QString password = newSharedPassword();
    Registry::write(Hive::LocalMachine, InstallationKey(), QStringLiteral("Üresjelszó"), password);
    QFile::setPermissions(Registry::fileOf(Hive::LocalMachine),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_session.sharedPassword = password;
    GatekeeperBinding::Instance().InitServiceLogin(gatekeeper::UserRole(build::DatabasePrefix()), password);
    return password;
}

void TFirstRunSetup::SetupServer() {
    const QString prefix = build::DatabasePrefix();
    const QString userRole = gatekeeper::UserRole(prefix);
    const QString programId = build::ProgramIdentifier();

    // 1. to 3. The probe: the ordinary users' login reaches the system schema once it is set up.
    {
        DbConnection probe(QStringLiteral("SetupProbe"));
        probe.setConnectionTimeout(15);
        probe.setMarkWithFirstStatement(true);
        const ConnectionParams p{m_session.serverName, build::SystemDatabaseName(), userRole,
                                 m_session.sharedPassword, programId};
        try {
            probe.setParams(p);
            probe.open();
            probe.close();
            return;
        } catch (const EConnectError& e) {
            if (!ServerAdministrator::RefusedLogin(e) && e.sqlState() != QLatin1String("3D000"))
                raiseConnectError(e, p);
        }
    }

    // 4. The server administrator: the superuser of the embedded server, or the administrator of a
    // shared server with an empty password, the password of the environment, then the typed one.
    DbConnection admin(QStringLiteral("SetupServerAdmin"));
    const bool embedded = LocalServer::isLocalServerName(m_session.serverName);
    ConnectionParams p{m_session.serverName, QStringLiteral("master"),
                       embedded ? LocalServer::superuser() : ServerAdminLogin(), QString(), programId};
    try {
        // A cancelled password window ends the set-up (askPassword raises).
        ServerAdministrator::Open(admin, p, [this](const QString& userName, QString& password) {
            password = askPassword(Msg::rsTelepitoSaJelszoKell, userName, false);
            return true;
        });
    } catch (const EConnectError& e) {
        raiseConnectError(e, p);
    }

    // 5.
    if (m_progress) {
        m_progress->setWindowTitle(Msg::rsTelepito);
        m_progress->SetText(Msg::MSG_SQL_KONFIG);
        m_progress->ShowNow();
    }
    struct HideProgress {
        TProgressForm* progress;
        ~HideProgress() {
            if (progress)
                progress->hide();
        }
    } hideProgress{m_progress};

    // An installation that the server holds already is not made again: only this workstation's
    // shared password is wrong, and setting the roles' passwords again would lock out the others.
    const QString schema = build::SystemDatabaseName();
    const bool schemaExists =
        admin.scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"), {schema})
            .toInt() > 0;
    if (schemaExists &&
        admin.scalar(QStringLiteral(
                         "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                         "WHERE n.nspname = ? AND c.relname = 'felhasznalok'"),
                     {schema})
                .toInt() > 0 &&
        admin.scalar(QStringLiteral("SELECT count(*) FROM %1.felhasznalok").arg(schema)).toInt() > 0)
        throw ECorvantis(Msg::MSG_TELEPITES_KOZOS_JELSZO_ELTER.arg(schema));

    const QString shared = ensureSharedPassword();
    const QString adminName = capitalised(m_session.adminLoginName);
    const QString adminPassword = askPassword(Msg::rsTelepitoUjRendszergazdaJelszo, adminName, true);

    // 6. to 12. in one transaction: roles, system schema, procedures, rights catalogue, administrator.
    gatekeeper::SetupInstallation(admin,
                                  {prefix, QStringLiteral("_rendszer"), adminName, adminPassword, shared});
    // The tables the system upgrade adds later (settings, translations) are readable by the users.
    const QString user = gatekeeper::UserRole(prefix);
    for (const QString& creator : {gatekeeper::OwnerRole(prefix), gatekeeper::AdminRole(prefix)})
        admin.exec(
            QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA %2 GRANT SELECT ON TABLES TO %3")
                .arg(creator, schema, user));
    m_adminPassword = adminPassword;
    m_created = true;
    admin.close();
}

void TFirstRunSetup::CreateFirstCompany() {
    const QString prefix = build::DatabasePrefix();
    const QString programId = build::ProgramIdentifier();
    const QString schema = build::SystemDatabaseName();

    // 1.
    {
        DbConnection own(QStringLiteral("FirstCompanyProbe"));
        own.setMarkWithFirstStatement(true);
        const ConnectionParams p{m_session.serverName, schema, gatekeeper::UserRole(prefix),
                                 m_session.sharedPassword, programId};
        try {
            own.setParams(p);
            own.open();
        } catch (const EConnectError& e) {
            raiseConnectError(e, p);
        }
        const bool hasCompany =
            own.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM cegek LIMIT 1) q")).toInt() > 0;
        own.close();
        if (hasCompany)
            return;
    }

    // 2.
    m_session.firstCompanyMode = true;
    struct ClearMode {
        MainSession& session;
        ~ClearMode() { session.firstCompanyMode = false; }
    } clearMode{m_session};
    bool namePut = false;
    if (m_session.userName.toLower() != m_session.adminLoginName) {
        m_session.userName = capitalised(m_session.adminLoginName);
        namePut = true;
    }
    m_dm.LoggedInUserName = m_session.userName;

    // 3. and 4.
    DbConnection own(QStringLiteral("FirstCompanyAdmin"));
    ConnectionParams p{m_session.serverName, schema, gatekeeper::AdminRole(prefix), QString(), programId};
    try {
        bool connected = false;
        if (m_adminPassword) {
            p.password = *m_adminPassword;
            connected = ServerAdministrator::TryOpen(own, p);
        }
        while (!connected) {
            p.password = askPassword(Msg::rsTelepitoRendszergazdaJelszoKell,
                                     namePut ? m_session.userName : QString(), false);
            connected = ServerAdministrator::TryOpen(own, p);
        }
    } catch (const EConnectError& e) {
        raiseConnectError(e, p);
    }
    m_session.password = p.password;

    try {
        m_dm.MasterConnection.close();
        m_dm.RendszerConnection.close();
        m_dm.RendszerConnection.setParams(p);
        ConnectionParams master = p;
        master.database = QStringLiteral("master");
        m_dm.MasterConnection.setParams(master);
        m_dm.MasterConnection.open();
        // Opening the system connection runs the system upgrade, which sees the first-company mode.
        m_dm.RendszerConnection.open();
        // The system upgrade made the event log, whose categories start switched off; the first
        // company's upgrade switches them on (its step 171). Doing it now records the first
        // session's events, the logins and refused logins included, as every later session's.
        if (DatabaseObjectExists(QStringLiteral("enaplokategoria"), QStringLiteral("U"),
                                 m_dm.RendszerConnection))
            m_dm.RendszerConnection.exec(
                QStringLiteral("UPDATE enaplokategoria SET sikeres = 1 WHERE sikeres IS DISTINCT FROM 1"));
        if (m_progress)
            m_progress->hide();

        // 5. to 7.
        TCegekElsoCegForm dialog(m_host.HostWindow());
        if (modalRunner().runModal(dialog) != mrOk)
            throw EAbort(Msg::MSG_MEGSZAKITVA);
        CreateCompany(dialog.CompanyName(), QDate::currentDate().year());
    } catch (...) {
        closeSystemConnections();
        throw;
    }
    // 8.
    closeSystemConnections();
    own.close();
}

void TFirstRunSetup::closeSystemConnections() {
    // The data module's queries on these connections go first, so that nothing is left on a closed
    // session.
    CloseLanguageQueries();
    for (DbQuery* query :
         {&m_dm.RendszerUpgrade, &m_dm.EmptyRendszerQuery, &m_dm.ADOQCegekSzama, &m_dm.qryRendszer})
        query->close();
    m_dm.MasterConnection.close();
    m_dm.RendszerConnection.close();
}

void TFirstRunSetup::createCompanyDefault(const QString& companyName, int year) {
    const QString database =
        TCompanyCreation::CreateCompany(m_dm.RendszerConnection, build::DatabasePrefix(), companyName, year);
    m_host.LogEvent(4001, QString(),
                    Msg::rsNMUjCeg.format(companyName, QString::number(year), database, QStringLiteral("-"),
                                          QStringLiteral("-")),
                    0);
}

void TFirstRunSetup::DeleteInstallerLeftovers() {
    if (!CheckInstallationFinished())
        return;
    const QString key = InstallationKey() + QStringLiteral("\\Törölhető telepítő fájlok");
    try {
        if (!Registry::keyExists(Hive::LocalMachine, key))
            return;
        for (const QString& path : Registry::valueNames(Hive::LocalMachine, key))
            QFile::remove(path);
    } catch (const std::exception&) {
        // A file that cannot be removed stays, without a message.
    }
}

QString TFirstRunSetup::GetCompanyCreationStatus() const {
    return CompanyCreationStatusGetter ? CompanyCreationStatusGetter() : QString();
}

void TFirstRunSetup::SetCompanyCreationStatus(const QString& text) {
    if (CompanyCreationStatusSetter)
        CompanyCreationStatusSetter(text);
}

} // namespace cv
