// SPDX-License-Identifier: LicenseRef-Corvantis
// The login library as the import program uses it: loaded by name when the program starts and bound
// to the six exports the program needs (login, right check, the users-and-rights and password windows,
// the shared password, the owner window) and the administrator's name. The library's file is the
// machine setting "Gatekeeper útvonal" of the maker's root, else the library beside the program; the
// system's library search is not used, so that no other file of that name on the search path is run.
// A library or export that is missing is shown and the program ends.
#pragma once

#include <QLibrary>
#include <QString>
#include <QUuid>
#include <memory>

class QWidget;

namespace cv {
class DbConnection;
}

namespace cv::sheetload {

class GatekeeperLibrary {
public:
    // The library's file as the settings name it, else beside the program. False (and shown) when
    // the setting cannot be read.
    static bool LibraryPath(QString& path);
    // Loads and binds. False when the file or an export is missing (each shown); the program ends.
    bool Load(const QString& path);
    bool IsLoaded() const { return m_bound; }

    void SetApplicationHandle(QWidget* window) const;
    // The administrator's login name in the language, lower case.
    QString AdministratorName(const QString& language) const;
    bool Login(const QString& server, const QString& prefix, const QString& programId, QString& userName,
               QString& password, QUuid& userId, const QString& language,
               const QString& defaultLanguage) const;
    bool HasRight(DbConnection& connection, const QUuid& userId, const QString& right) const;

private:
    struct Exports;
    std::unique_ptr<QLibrary> m_library;
    std::shared_ptr<Exports> m_fn;
    bool m_bound = false;
};

} // namespace cv::sheetload
