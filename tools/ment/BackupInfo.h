// SPDX-License-Identifier: LicenseRef-Corvantis
// The backup information file beside every archive ("<device name>.INI", the run's ment.ini): who
// made the backup of which program when, the archive's size, the comment, and the companies with
// their years and previous backups. Code page 1250 with CR LF; the restore reads it first.
#pragma once

#include "tools/ment/IniText.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace cv::ment {

struct BackupInfo {
    struct Company {
        QString name;
        int years = 0;
        QString previousBackup; // "Előző mentések": the last backup before this run as listed
    };

    QString developer = QStringLiteral("Corvantis Kft.");
    QString programName;
    QString programId;
    QString programVersion;
    QString backupDate; // "Mentés dátuma": the dotted date and the time of the start
    qint64 archiveSize = 0;
    qint64 dumpSize = 0; // the dumps' bytes before they were packed
    QString comment;
    QList<Company> companies;  // in the order of the run: those with at least one year backed up
    int declaredCompanies = 0; // "Cégek száma" as read

    static QString FormatBackupDate(const QDateTime& start);
    // The stored date of a backup ("2026. 12. 31. 11:02", "2026.12.31.") in the notation of the
    // language ("LAN2": "31/12/2026 11:02"); a text that is no such date is shown as it stands.
    static QString ShownBackupDate(const QString& stored, const QString& languageCode);
    IniText ToIni() const;
    // The fields as the restore reads them, with its defaults for what is missing.
    static BackupInfo FromIni(const IniText& ini);
};

} // namespace cv::ment
