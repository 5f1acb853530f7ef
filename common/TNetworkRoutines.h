// SPDX-License-Identifier: LicenseRef-Corvantis
// The session files in the data folder's "Session" subfolder, through which the programs of several
// workstations see each other: each running program holds a file named after its computer and process
// number; "exclusiv.lck" with text locks the program for everybody and says why; "active.lck", held by
// a running maintenance operation, keeps the programs from starting. Files whose holder ended are stale
// and are removed by the next program that enters.
#pragma once

#include "platform/HeldFile.h"

#include <QString>
#include <QStringList>

namespace cv {

class TNetworkRoutines {
public:
    // The own session file's name: the computer name ("NOTAVAIL" when it cannot be read), a dot and
    // the process number.
    explicit TNetworkRoutines(QString sessionFileName = DefaultSessionFileName());

    static QString DefaultSessionFileName();
    static QString ExclusiveLockName() { return QStringLiteral("exclusiv.lck"); }
    static QString ActiveLockName() { return QStringLiteral("active.lck"); }
    // The session folder of a data folder: its "Session" subfolder.
    static QString SessionFolder(const QString& dataFolder);

    // True when the program may run; every refusal shows its one message and returns false.
    bool EnterSession(const QString& folder);
    // exclusiv.lck locks the program: anything of that name but an empty file.
    static bool ExclusiveLockPresent(const QString& folder);
    // The lines of exclusiv.lck, each followed by a line break; empty when the file is missing or is
    // no regular file. Only the first 4 KB count: at most 10 lines of 100 characters, without control
    // characters and trailing empty lines; UTF-8 or code page 1250. Never waits on the file. Raises
    // ECorvantis when the file exists but cannot be opened.
    static QString ReadExclusiveLock(const QString& folder);
    // Removes the stale files first, then tells whether active.lck is there.
    bool IsActiveLockPresent(const QString& folder);
    // Tries to remove every entry of the folder; held files, folders and an exclusiv.lck that holds
    // text (a lock meant to stay) remain, without a message.
    void DeleteStaleSessionFiles(const QString& folder);
    // The session files of the programs that run now (this one included once it entered).
    static QStringList ActiveSessions(const QString& folder);

    // A maintenance operation (a restore, a repair) holds active.lck for as long as it runs, so that no
    // program starts meanwhile; the folder is created when missing. False with the reason when another
    // operation holds it. The lock goes with ReleaseActiveLock, the object, or the process.
    bool HoldActiveLock(const QString& folder, QString* error = nullptr);
    void ReleaseActiveLock() { m_active.release(); }
    bool ActiveLockHeld() const { return m_active.isHeld(); }

    const QString& SessionFileName() const { return m_name; }
    QString SessionFilePath() const { return m_file.path(); }
    bool Entered() const { return m_file.isHeld(); }

private:
    QString m_name;
    HeldFile m_file;
    HeldFile m_active;
};

} // namespace cv
