// SPDX-License-Identifier: LicenseRef-Corvantis
// A marker file that a running program holds for as long as it runs: created new (a name clash fails
// instead of sharing a file), held by a lock on its open file, and removed when released. The lock
// ends with the process, also after a crash, so a file nobody holds any more is known to be stale and
// can be removed by the next program; a held file is never removed by anybody else. The locks are
// open-file-description locks, which work across the computers of a shared network folder.
#pragma once

#include <QString>

namespace cv {

class HeldFile {
public:
    HeldFile() = default;
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Creates the file exclusively and holds it. False with the system's reason when the file exists
    // or cannot be created.
    bool create(const QString& path, QString* error = nullptr);
    // Holds an existing file (or creates it), as a maintenance tool holds its marker while it runs.
    // False when another holder has it or the file cannot be opened.
    bool hold(const QString& path, QString* error = nullptr);
    // Gives the file up; with remove the file is deleted first, while it is still held.
    void release(bool remove = true);

    bool isHeld() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }

    // Whether an open file of any process holds the file; false also when it does not exist.
    static bool IsHeld(const QString& path);
    // Deletes the file unless somebody holds it or it cannot be opened (a folder, a read-only share).
    // True when it was deleted.
    static bool RemoveIfNotHeld(const QString& path);

private:
    bool take(const QString& path, bool createNew, QString* error);

    int m_fd = -1;
    QString m_path;
};

} // namespace cv
