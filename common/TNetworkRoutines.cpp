// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TNetworkRoutines.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/ProgramRoutines.h"
#include "platform/Cp1250.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace cv {

namespace {

// Decides whether the program may start, using files in a shared session folder. EnterSession
// creates the folder if needed, refuses when the exclusive lock stands, clears stale files and
// refuses when the active lock is still there; only then does it create this program's own session
// file. HoldActiveLock is the other side, by which a maintenance operation makes those checks
// fail. The two HeldFile members keep the files held, and the cleaning passes over both.
QString entryPath(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

// What a reason may take of the message dialog.
constexpr qsizetype kMaxReasonBytes = 4096;
constexpr int kMaxReasonLines = 10;
constexpr qsizetype kMaxReasonLineLength = 100;

// An empty file locks nobody; anything else that stands there under the lock's name does.
bool locksProgram(const QFileInfo& info) {
    // exists follows links, so a link to a missing target looks absent; the second test makes it
    // count as a lock all the same.
    if (!info.exists() && !info.isSymLink())
        return false;
    return !info.isFile() || info.size() > 0;
}

// Ignores case, so that "ACTIVE.LCK" is not listed as a running program either.
bool isLockFile(const QString& name) {
    return name.compare(TNetworkRoutines::ExclusiveLockName(), Qt::CaseInsensitive) == 0 ||
           name.compare(TNetworkRoutines::ActiveLockName(), Qt::CaseInsensitive) == 0;
}

} // namespace

TNetworkRoutines::TNetworkRoutines(QString sessionFileName)
    : m_name(std::move(sessionFileName)) {}

QString TNetworkRoutines::SessionFolder(const QString& dataFolder) {
    return dataFolder + QStringLiteral("/Session");
}

bool TNetworkRoutines::HoldActiveLock(const QString& folder, QString* error) {
    // A second call succeeds at once and keeps the lock already held, whatever folder it names.
    if (m_active.isHeld())
        return true;
    std::error_code ec;
    std::filesystem::create_directories(QFile::encodeName(folder).constData(), ec);
    if (ec) {
        if (error)
            *error = QString::fromLocal8Bit(ec.message().c_str());
        return false;
    }
    return m_active.hold(entryPath(folder, ActiveLockName()), error);
}

QString TNetworkRoutines::DefaultSessionFileName() {
    // The process number alone could repeat on another workstation; with the computer name the
    // files stay apart, as in "PC1.4242".
    return GetLocalComputerName() + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid());
}

bool TNetworkRoutines::ExclusiveLockPresent(const QString& folder) {
    return locksProgram(QFileInfo(entryPath(folder, ExclusiveLockName())));
}

QString TNetworkRoutines::ReadExclusiveLock(const QString& folder) {
    const QString path = entryPath(folder, ExclusiveLockName());
    // Opened without waiting (a FIFO of that name would hold the start up) and read no further than a
    // reason can be long.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // The file can vanish between the presence check and this open. The empty text that
        // results still makes EnterSession refuse, with the path of the lock as the reason.
        if (errno == ENOENT)
            return {};
        throw ECorvantis(MessageText(QString::fromLocal8Bit(std::strerror(errno))));
    }
    QByteArray bytes;
    struct stat st {};
    // The type is asked of the open descriptor, not of the path, so it is that of the very file
    // read below. Anything but a regular file leaves the bytes empty.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(kMaxReasonBytes);
        qsizetype got = 0;
        // A read may deliver less than asked, so it is repeated until the buffer is full or the
        // file ends. An interrupted read is tried again; another error keeps what has arrived so
        // far.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.resize(got);
    }
    ::close(fd);
    // UTF-8, or the code page of the workstations that wrote such files before; a character cut at
    // the end of what was read is left out.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = DecodeCp1250(bytes);
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (lines.size() == kMaxReasonLines)
            break;
        line.remove(QLatin1Char('\r'));
        QString clean;
        // Tabs stay; other control characters and byte order marks are dropped before the length
        // is measured, so they do not use up the 100 characters.
        for (const QChar ch : line)
            if (ch == QLatin1Char('\t') || (ch.category() != QChar::Other_Control && ch != QChar(0xFEFF)))
                clean += ch;
        // A line of 130 characters becomes its first 100 and an ellipsis, 101 in all; one of
        // exactly 100 stays whole.
        if (clean.size() > kMaxReasonLineLength)
            clean = clean.left(kMaxReasonLineLength) + QChar(0x2026);
        lines << clean;
    }
    // A file of blank lines ends up as an empty reason, which EnterSession replaces with the path
    // of the lock.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    QString reason;
    for (const QString& line : lines)
        reason += line + QStringLiteral("\r\n");
    return reason;
}

void TNetworkRoutines::DeleteStaleSessionFiles(const QString& folder) {
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The listing takes in hidden and system entries too, so a stale file cannot stay behind
    // unnoticed.
    for (const QString& name : names) {
        const QString path = entryPath(folder, name);
        if ((m_file.isHeld() && path == m_file.path()) || (m_active.isHeld() && path == m_active.path()))
            continue;
        // A lock with a reason is meant to stay until whoever made it removes it.
        if (name.compare(ExclusiveLockName(), Qt::CaseInsensitive) == 0 && locksProgram(QFileInfo(path)))
            continue;
        HeldFile::RemoveIfNotHeld(path);
    }
}

// Cleaning comes first so that an active.lck left by an ended operation does not block the start.
// One held by this same object is passed over there and counts as present.
bool TNetworkRoutines::IsActiveLockPresent(const QString& folder) {
    DeleteStaleSessionFiles(folder);
    return QFileInfo::exists(entryPath(folder, ActiveLockName()));
}

QStringList TNetworkRoutines::ActiveSessions(const QString& folder) {
    QStringList held;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!isLockFile(name) && HeldFile::IsHeld(entryPath(folder, name)))
            held << name;
    return held;
}

// Everything runs in one try block, so a failure at any step, such as an exclusive lock that
// cannot be opened, shows a message and refuses the start instead of letting the program in
// unchecked.
bool TNetworkRoutines::EnterSession(const QString& folder) {
    try {
        if (!QFileInfo(folder).isDir()) {
            std::error_code ec;
            std::filesystem::create_directories(QFile::encodeName(folder).constData(), ec);
            if (ec)
                throw ECorvantis(MessageText(QString::fromLocal8Bit(ec.message().c_str())));
        }
        if (ExclusiveLockPresent(folder)) {
            QString reason = ReadExclusiveLock(folder);
            // A lock that gives no reason one can read is still the administrator's lock; its name
            // tells him what to remove.
            if (reason.trimmed().isEmpty())
                reason = Msg::MSG_ZAROLT_RENDSZERGAZDA.arg(entryPath(folder, ExclusiveLockName())).text();
            ShowErrorWithCaption(Msg::MSG_ZAROLT_PROGRAM.arg(reason), Msg::MSG_ZAROLT_PROGRAM_CAPTION);
            return false;
        }
        if (IsActiveLockPresent(folder)) {
            ShowError(Msg::MSG_MUVELET_PROGRAM_HASZNALATBAN);
            return false;
        }
        DeleteStaleSessionFiles(folder);
        QString reason;
        // From here on the file stays held through the member, so this object has to live as long
        // as the program counts as running.
        if (!m_file.create(entryPath(folder, m_name), &reason))
            throw ECorvantis(MessageText(reason));
        return true;
    } catch (const std::exception& e) {
        // An ECorvantis carries its own message, which is passed on as it is; any other exception
        // has only the bytes of what, read as UTF-8.
        const auto* own = dynamic_cast<const ECorvantis*>(&e);
        ShowError(Msg::MSG_SESSIONFILE_CREATE_HIBA.arg(own ? own->message() : QString::fromUtf8(e.what())));
        return false;
    }
}

} // namespace cv
