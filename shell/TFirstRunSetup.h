// SPDX-License-Identifier: LicenseRef-Corvantis
// The first run of an installation, checked again at every start: the installer's marker, the server
// set-up (the roles, the system schema with its rights catalogue and the administrator) while the
// ordinary users' login cannot reach the system schema, the first company while there is none, and
// the removal of the files the installer left for deletion.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace cv {

class IMainFormHost;
class TCegesDM;
class TProgressForm;
struct MainSession;

class TFirstRunSetup {
public:
    TFirstRunSetup(TCegesDM& dm, MainSession& session, IMainFormHost& host, TProgressForm* progress);

    // The installation's machine settings key and the values this class reads.
    static QString InstallationKey();
    // "TelepítésBefejezve": false when the key or the value is missing or the value is not true.
    static bool CheckInstallationFinished();
    // The login of the server's administrator on a shared server: machine setting "Kiszolgáló
    // rendszergazda", default "postgres". On the embedded server it is always its superuser.
    static QString ServerAdminLogin();

    // Raises on failure (MSG_CONNECT_HIBA, MSG_MEGSZAKITVA, the server's refusal).
    void SetupServer();
    void CreateFirstCompany();
    void DeleteInstallerLeftovers();

    // The status line of the new-company progress; the companies window installs the pair.
    QString GetCompanyCreationStatus() const;
    void SetCompanyCreationStatus(const QString& text);
    std::function<QString()> CompanyCreationStatusGetter;
    std::function<void(const QString&)> CompanyCreationStatusSetter;

    // Creates the first company and its first year (the companies window's silent creation); the
    // default creates it with TCompanyCreation and records event 4001.
    std::function<void(const QString& companyName, int year)> CreateCompany;

    // Whether SetupServer created the installation in this run.
    bool CreatedInstallation() const { return m_created; }

private:
    void createCompanyDefault(const QString& companyName, int year);
    void closeSystemConnections();
    QString askPassword(const QString& info, const QString& userName, bool newPassword);
    QString ensureSharedPassword();

    TCegesDM& m_dm;
    MainSession& m_session;
    IMainFormHost& m_host;
    TProgressForm* m_progress;
    bool m_created = false;
    // The administrator's password asked while the installation was created in this run.
    std::optional<QString> m_adminPassword;
};

} // namespace cv
