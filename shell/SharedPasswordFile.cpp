// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/SharedPasswordFile.h"

#include "common/ServerAdministrator.h"
#include "modules/gatekeeper/Installation.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/ExceptionLog.h"
#include "platform/Registry.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cv {

namespace {

// Empty when the login is taken, else why not.
QString refusal(const QString& server, const QString& role, const QString& password, const QString& whose) {
    DbConnection c(QStringLiteral("SharedPasswordCheck"));
    c.setConnectionTimeout(15);
    c.setParams({server, build::SystemDatabaseName(), role, password, build::ProgramIdentifier()});
    try {
        c.open();
        c.close();
        return {};
    } catch (const EConnectError& e) {
        if (ServerAdministrator::RefusedLogin(e))
            return QStringLiteral("the server refused %1").arg(whose);
        return QStringLiteral("cannot reach the installation on the server %1: %2")
            .arg(server, MaskSecrets(ExceptionMessage(e)));
    }
}

} // namespace

QString WriteSharedPasswordFile(const QString& path, const QString& administratorPassword) {
    const QString shared = gatekeeper::SharedPassword(build::ProgramIdentifier());
    if (shared.trimmed().isEmpty())
        return QStringLiteral("this workstation keeps no shared password: run it on a workstation whose "
                              "program has started");
    const QString server =
        Registry::read(Hive::LocalMachine, build::RegistryRoot(), QStringLiteral("Kiszolgáló"))
            .value_or(QStringLiteral("(local)"));
    const QString prefix = build::DatabasePrefix();
    if (administratorPassword.isEmpty())
        return QStringLiteral("no password of the administrator was given");
    if (QString why = refusal(server, gatekeeper::AdminRole(prefix), administratorPassword,
                              QStringLiteral("the administrator's password"));
        !why.isEmpty())
        return why;
    if (QString why = refusal(server, gatekeeper::UserRole(prefix), shared,
                              QStringLiteral("the shared password this workstation keeps"));
        !why.isEmpty())
        return why;

    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    const QByteArray data = shared.toUtf8() + '\n';
    bool written = ::fchmod(fd, 0600) == 0;
    for (qsizetype at = 0; written && at < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + at, size_t(data.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        at += n > 0 ? n : 0;
    }
    const int error = errno;
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(native.constData());
        return QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
    }
    return {};
}

} // namespace cv
