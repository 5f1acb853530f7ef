// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/HeldFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cv {

namespace {

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// A write lock on the whole file, owned by the open file description (not by the process), so that
// opening and closing the same file elsewhere in the process never drops it.
bool lockWhole(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether the open file still is the one the path names (another program may have removed a stale
// file of that name and made a new one in between).
bool samePath(int fd, const QByteArray& path) {
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) != 0 || ::stat(path.constData(), &named) != 0)
        return false;
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

HeldFile::~HeldFile() {
    release(true);
}

bool HeldFile::create(const QString& path, QString* error) {
    return take(path, true, error);
}

bool HeldFile::hold(const QString& path, QString* error) {
    return take(path, false, error);
}

bool HeldFile::take(const QString& path, bool createNew, QString* error) {
    release(false);
    const QByteArray native = QFile::encodeName(path);
    // A file removed between its opening and its locking by a stale-file clean-up elsewhere is made
    // again; a few rounds settle any such race.
    for (int round = 0; round < 5; ++round) {
        const int flags = O_RDWR | O_CLOEXEC | O_CREAT | (createNew ? O_EXCL : 0);
        const int fd = ::open(native.constData(), flags, 0644);
        if (fd < 0) {
            if (error)
                *error = systemError(errno);
            return false;
        }
        if (!lockWhole(fd)) {
            const int code = errno;
            ::close(fd);
            if (error)
                *error = systemError(code);
            return false;
        }
        if (samePath(fd, native)) {
            m_fd = fd;
            m_path = path;
            return true;
        }
        ::close(fd);
    }
    if (error)
        *error = systemError(EAGAIN);
    return false;
}

void HeldFile::release(bool remove) {
    if (m_fd < 0)
        return;
    if (remove)
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool HeldFile::IsHeld(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // Never waits: a FIFO of that name must not hold up the program.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_pid = 0;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

bool HeldFile::RemoveIfNotHeld(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool removed = false;
    // Holding the lock while deleting keeps a new holder of the same name from being deleted.
    if (lockWhole(fd) && samePath(fd, native))
        removed = ::unlink(native.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace cv
