// SPDX-License-Identifier: LicenseRef-Corvantis
// A backup chosen for restore: its archive and information file, what they say, and the checks that
// come before anything changes. Read() is the source page's check: the names, the information file,
// the archive's header (its program identifier), its set list and what the list says (build numbers,
// collations); Verify() is the run's pass over the whole archive: every block's checksum, the sizes,
// and each set read by the server's restore program.
#pragma once

#include "tools/ment/BackupInfo.h"
#include "tools/ment/BackupManifest.h"

#include "platform/MessageText.h"

#include <functional>
#include <memory>

namespace cv {
class DbConnection;
}

namespace cv::ment {

class PgTools;

class RestoreSource {
public:
    QString archivePath;
    QString infoPath;
    BackupInfo info;
    BackupManifest manifest;
    QString programId; // as the archive's header keeps it
    // The key of an encrypted archive, asked the first time a reader needs it and kept for the
    // readers of this source after it (each copy of the source shares it); a new Read() asks anew.
    std::shared_ptr<QString> key = std::make_shared<QString>();

    // The information file beside the archive: the archive's name with ".INI" in any case; empty when
    // there is none.
    static QString InfoFileOf(const QString& archivePath);
    // The documented name rules: the part up to the last "." longer than 28 characters, and
    // "_mentes_" or "_mentés_" in it.
    static bool NameAccepted(const QString& archivePath);

    // The source page's checks; false with the message to show. The connection (the installation's
    // system schema) answers the checks of the server: its collations.
    bool Read(const QString& archive, MessageText& error);
    bool CheckServer(DbConnection& system, MessageText& error) const;
    // The sets of a company of the backup, in archive order.
    QList<const BackupSet*> SetsOf(const QString& company) const;

    // A reader of the archive as the tool sets it up, with the source's key.
    void Configure(class MentArchiver& reader) const;
    // Forgets the key (the run is over).
    void ForgetKey() const;

    // The whole archive, once: false with the message. Cancelled is asked between blocks. With
    // `contents`, what each set's dump holds, in the order of the set list.
    bool Verify(const PgTools& tools, MessageText& error, const std::function<bool()>& cancelled = {},
                QList<class DumpTables>* contents = nullptr) const;
};

// Names of companies compare as the restore compares them: accents, case and surrounding blanks
// aside.
QString CompanyKey(const QString& name);

} // namespace cv::ment
