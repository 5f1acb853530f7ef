// SPDX-License-Identifier: LicenseRef-Corvantis
// The companies of an installation as the backup and restore pages list them: name, years, last
// backup and the number of the company's year schemas that somebody works in now. The tool's own
// connections (application name "Mentes") do not count as sessions.
#pragma once

#include "platform/DbConnection.h"

#include <QList>
#include <QString>

namespace cv::ment {

// The application name of every connection of the backup tool, and of the server programs it runs.
inline QString OwnApplicationName() {
    return QStringLiteral("Mentes");
}

struct CompanyRecord {
    QString marker = QStringLiteral("0");
    QString companyName;
    QString lastBackup; // the last backup as text, empty when there was none
    bool selected = false;
    int yearCount = 0;
    int sessionCount = 0;
};

class BackupCompanies {
public:
    // The visible companies of CEGEK in name order, on a connection to the system schema.
    static QList<CompanyRecord> Read(DbConnection& system);
    // The year schemas of the company (EVEK) in year order.
    static QList<QPair<int, QString>> Years(DbConnection& system, const QString& companyName);
    // How many of the company's year schemas another session holds; an empty name counts the system
    // schema (0 or 1).
    static int CountDatabaseSessions(DbConnection& system, const QString& companyName);
    static bool SchemaInUse(DbConnection& system, const QString& schema);
};

} // namespace cv::ment
