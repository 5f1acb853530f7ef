// SPDX-License-Identifier: LicenseRef-Corvantis
// An installation of the test's own as the backup tool finds it: the server roles and system schema
// of a prefix, companies and years made by the company administration, and the installed-program key
// of the machine settings naming the server, the system schema and a program folder with its Log and
// Adatok folders.
#pragma once

#include "LifecycleFixture.h"
#include "common/InstalledPrograms.h"
#include "support/ScriptedDialogs.h"
#include "tools/ment/BackupRun.h"
#include "tools/ment/RestoreRun.h"

#include <QDir>
#include <QString>
#include <memory>

namespace cv::test {

class MentFixture {
public:
    explicit MentFixture(const QString& tag);
    ~MentFixture();

    LifecycleFixture& lifecycle() { return *m_lifecycle; }
    const QString& prefix() const { return m_lifecycle->prefix; }
    QString systemSchema() const { return m_lifecycle->systemSchema(); }
    const QString& adminPassword() const { return m_lifecycle->adminPassword; }
    QString adminRole() const;
    QString programId() const { return QStringLiteral("Szamlazo"); }
    InstalledProgram program() const;
    const QString& programFolder() const { return m_programFolder; }

    // The installed-program key of this installation, written again (another fixture of the same
    // program wrote or removed it meanwhile).
    void Register();
    // A company year; the first year of a name makes the company.
    QString AddYear(const QString& company, int year);
    // A folder of the test's temporary folder, made fresh.
    QString Folder(const QString& name) const;
    // The administrator's login in the login window.
    void ExpectLogin(ScriptedDialogs& dialogs) const;

    // A backup of these companies (all their years) with the system schema, into a folder of its own.
    ment::BackupOutcome Backup(const QStringList& companies, const QString& folder,
                               const std::function<void(ment::BackupRun&)>& setUp = {});
    // A restore of the backup's companies into this installation, the source read as the source
    // page reads it.
    ment::RestoreRequest RestoreOf(const QString& archive, const QStringList& companies,
                                   bool reinstall = false);
    // What the installation holds, to compare before and after: its schemas with their tables and
    // the rows each holds itself (as text; a table another inherits from without its child's), the
    // rows of CEGEK and EVEK.
    QStringList Snapshot();

private:
    std::unique_ptr<LifecycleFixture> m_lifecycle;
    QString m_programFolder;
};

// The entries of an archive: stored name and size, in order.
QList<QPair<QString, qint64>> ArchiveEntries(const QString& archive);
// One entry's data.
QByteArray ArchiveEntry(const QString& archive, const QString& storedName);
// An archive of these entries with the program identifier, as the backup writes one; with a key,
// solid and encrypted with it.
void WriteArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries,
                  const QString& programId, const QString& key = {});
// The server's restore program's table of contents of a dump ("pg_restore --list"), or its
// failure text; ok tells which.
QString RestoreList(const QByteArray& dump, bool* ok = nullptr);
// The dump as SQL text (data included).
QString DumpAsSql(const QByteArray& dump);

} // namespace cv::test
