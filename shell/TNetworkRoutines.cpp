// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TNetworkRoutines.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/ProgramRoutines.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <filesystem>

namespace cv {

namespace {

// Controls who may use a shared folder by means of files in it: one session file per running
// program and two lock files with fixed names. EnterSession creates the folder if needed, refuses
// to go on under an exclusive lock with a text or an active lock, clears leftovers and then
// creates this program's session file through m_file. Whether a file is in use is decided by
// HeldFile, not by its mere presence. EnterSession reports failures in a message and returns
// false.
QString entryPath(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

bool isLockFile(const QString& name) {
    return name.compare(TNetworkRoutines::ExclusiveLockName(), Qt::CaseInsensitive) == 0 ||
           name.compare(TNetworkRoutines::ActiveLockName(), Qt::CaseInsensitive) == 0;
}

} // namespace

TNetworkRoutines::TNetworkRoutines(QString sessionFileName)
    : m_name(std::move(sessionFileName)) {}

QString TNetworkRoutines::DefaultSessionFileName() {
    // Computer name and process id keep two programs on one machine apart, for example PC1.4711
    // and PC1.4712.
    return GetLocalComputerName() + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid());
}

QString TNetworkRoutines::ReadExclusiveLock(const QString& folder) {
    QFile file(entryPath(folder, ExclusiveLockName()));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ECorvantis(MessageText(file.errorString()));
    QTextStream in(&file);
    QString text;
    // Each line gets a CR LF ending, so "a" and "b" become "a\r\nb\r\n". An empty file gives an
    // empty text, which EnterSession treats like a missing lock.
    while (!in.atEnd())
        text += in.readLine() + QStringLiteral("\r\n");
    return text;
}

void TNetworkRoutines::DeleteStaleSessionFiles(const QString& folder) {
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = entryPath(folder, name);
        // The session file this instance holds is left alone.
        if (m_file.isHeld() && path == m_file.path())
            continue;
        // A lock with a reason is meant to stay until whoever made it removes it.
        if (name.compare(ExclusiveLockName(), Qt::CaseInsensitive) == 0 && QFileInfo(path).size() > 0)
            continue;
        HeldFile::RemoveIfNotHeld(path);
    }
}

bool TNetworkRoutines::IsActiveLockPresent(const QString& folder) {
    // Clearing first means a leftover active lock that nobody holds does not block the start; what
    // remains afterwards counts as present.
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

bool TNetworkRoutines::EnterSession(const QString& folder) {
    try {
        if (!QFileInfo(folder).isDir()) {
            std::error_code ec;
            std::filesystem::create_directories(QFile::encodeName(folder).constData(), ec);
            if (ec)
                throw ECorvantis(MessageText(QString::fromLocal8Bit(ec.message().c_str())));
        }
        const QString exclusive = ReadExclusiveLock(folder);
        if (!exclusive.isEmpty()) {
            ShowErrorWithCaption(Msg::MSG_ZAROLT_PROGRAM.arg(exclusive), Msg::MSG_ZAROLT_PROGRAM_CAPTION);
            return false;
        }
        if (IsActiveLockPresent(folder)) {
            ShowError(Msg::MSG_MUVELET_PROGRAM_HASZNALATBAN);
            return false;
        }
        DeleteStaleSessionFiles(folder);
        QString reason;
        if (!m_file.create(entryPath(folder, m_name), &reason))
            throw ECorvantis(MessageText(reason));
        return true;
    } catch (const std::exception& e) {
        // ECorvantis carries its message as a QString, which is used directly; other exceptions
        // offer only what(), read as UTF-8.
        const auto* own = dynamic_cast<const ECorvantis*>(&e);
        ShowError(Msg::MSG_SESSIONFILE_CREATE_HIBA.arg(own ? own->message() : QString::fromUtf8(e.what())));
        return false;
    }
}

} // namespace cv
