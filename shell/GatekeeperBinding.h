// SPDX-License-Identifier: LicenseRef-Corvantis
// The login library, loaded by name at program start and bound to its exports for the whole run. The
// library's file is the machine setting "Gatekeeper útvonal" of the installation, else libgatekeeper.so
// beside the program, else the system's library search. A library or export that is missing is
// reported and the program is told to end.
#pragma once

#include "shell/MainSession.h"

#include <QLibrary>
#include <QString>
#include <QUuid>
#include <memory>

class QWidget;

namespace cv {

class DbConnection;

class GatekeeperBinding {
public:
    // The exports the program binds, in the order they are looked up, with the short names their
    // absence is reported with.
    struct Export {
        const char* symbol;
        const char* shortName;
    };
    static const QList<Export>& Exports();

    static GatekeeperBinding& Instance();

    // LoadGatekeeperExports: loads the library, binds the exports, hands it the service login and the
    // registry root and takes the administrator's login name. False after the failure was shown and
    // the program told to end.
    bool Load();
    bool LoadFrom(const QString& path);
    // Forgets the bound exports (the library itself stays in the process).
    void Unload();
    bool IsLoaded() const { return m_bound; }
    QString LibraryPath() const { return m_library ? m_library->fileName() : QString(); }
    // The library's file as the settings name it; empty when the default applies.
    static QString ConfiguredPath();
    static QString DefaultPath();

    // The administrator's login name of the default language, in lower case.
    const QString& AdminLoginName() const { return m_adminLoginName; }

    // The service login through which the library reads the system schema before anybody logged in:
    // the ordinary users' login with the shared password of the installation.
    void InitServiceLogin(const QString& login, const QString& password);
    void SetApplicationHandle(QWidget* window);
    bool GetUresJelszo(const QString& programId, QString& password);
    bool Login(const QString& server, const QString& prefix, const QString& programId, QString& userName,
               QString& password, QUuid& userId, const QString& language, const QString& defaultLanguage,
               const QString& systemSuffix);
    bool VanEngedely(DbConnection& connection, const QUuid& userId, const QString& right);
    // The exports the main window calls itself (right check, administrator name, the users-and-rights
    // and password windows).
    GatekeeperCalls Calls() const;

private:
    QFunctionPointer resolve(const char* symbol) const;

    // A library once loaded stays loaded until the program ends.
    std::unique_ptr<QLibrary> m_library;
    bool m_bound = false;
    QString m_adminLoginName;
};

// Shows the login library's error naming the missing entry and tells the program to end.
void ReportMissingGatekeeperEntry(const QString& name);

} // namespace cv
