// SPDX-License-Identifier: LicenseRef-Corvantis
// One backup: the year schemas of the ticked companies in list order, then the system schema, each
// dumped by the server's dump program from one snapshot (so a row committed meanwhile is in no set)
// and streamed straight into the archive; beside them the set list, the settings snapshot and the
// program's Log and Adatok folders. The archive and its information file are written under ".part"
// names in the target folder and renamed when both are complete; the companies backed up get their
// last-backup date after that. Whatever fails or is cancelled leaves no file behind.
#pragma once

#include "common/InstalledPrograms.h"
#include "tools/ment/BackupCompanies.h"
#include "tools/ment/BackupInfo.h"
#include "tools/ment/BackupManifest.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace cv::ment {

struct BackupRequest {
    InstalledProgram program;
    QString login; // the server role of the administrator
    QString password;
    QList<CompanyRecord> companies; // in list order; those with selected are backed up
    QString targetFolder;
    QString comment;
    QDateTime start; // the moment names and dates are taken from; now when not set
};

enum class BackupResult { Succeeded, Failed, Cancelled, NothingBackedUp };

struct BackupOutcome {
    BackupResult result = BackupResult::Failed;
    QString archivePath;
    QStringList segmentPaths; // the archive's further segment files, in order
    QString infoPath;
    BackupInfo info;
    BackupManifest manifest;
    // The key of the closing message: MSG_SIKERES_MENTES, MSG_SIKERTELEN_MENTES,
    // MSG_FELHASZNALOI_MEGSZAKITAS or MSG_NINCS_MENTETT_ADATBAZIS.
    QString resultKey() const;
};

class BackupRun {
public:
    explicit BackupRun(BackupRequest request);

    // Messages along the way (a year that could not be dumped, a failure and its cause).
    std::function<void(const MessageText&)> ReportMessage;
    std::function<void(const QString&)> Status;
    std::function<void(int position, int maximum)> Progress;
    // Asked between the steps and while a dump runs; true stops the run.
    std::function<bool()> Cancelled;
    // The largest part of one set in the archive; a larger dump continues in further parts.
    qint64 PartLimit = (qint64(1) << 30) - 65536;
    // The largest segment file of the archive: 0 leaves it to the format's 2 GiB, past which the
    // archive goes on in "<device>-002.mmm", ... (lowered by the tests).
    int SegmentLimit = 0;

    // "<prefix>_mentes_<yyyyMMdd>_<HHmmss>_<zzz>": the name of the backup's files.
    static QString DeviceName(const QString& prefix, const QDateTime& start);

    BackupOutcome Run();

private:
    bool cancelled() const { return Cancelled && Cancelled(); }
    void report(const MessageText& text) const;
    void status(const QString& key) const;

    BackupRequest m_request;
};

} // namespace cv::ment
