// SPDX-License-Identifier: LicenseRef-Corvantis
// The installer's part of the set-up, run before the program's first start (and harmless again):
//   szamla_install [--server NAME] [--tls MODE] [--shared-password-file FILE]
//   szamla_install --write-shared-password-file FILE
// It names the database server of the installation ("(local)", the embedded server, unless one is
// given as host:port; a name holding ";", "=", a quote or a blank is refused) and how connections to a shared
// server are encrypted (prefer, require or verify-full), the login library beside the program,
// registers the module plugins of the "modules" folder beside it, takes the installation's shared
// password from a regular file only this user can read (a workstation of an installation made
// elsewhere; an empty or blank file, a symbolic link and anything but a regular file are refused), puts the
// language file into the data folder the program reads, adds the list layout templates and the official-form
// definitions (nyomtatvany.ini) the data folder lacks (a file the office changed stays as it is), the
// reminder's default e-mail body (email.htm) in the program's language when the data folder has none, writes
// the installed-program values through which the administrator tools find the installation (name,
// system schema, version, folder), and marks the installation finished. The second form writes the
// shared password of an installed workstation into a file for the next one, after the administrator's
// password (asked on the terminal without echo, or read as the first line of the standard input) was
// taken by the server; the file is readable by this user only.
#include "common/InstalledPrograms.h"
#include "common/SettingsStore.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/ModuleRegistry.h"
#include "platform/Registry.h"
#include "platform/ServerConfig.h"
#include "shell/SharedPasswordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

int fail(const QString& text) {
    std::fprintf(stderr, "szamla_install: %s\n", qPrintable(text));
    return 2;
}

void writeMissing(const QString& key, const QString& name, const QString& value) {
    if (!cv::Registry::read(cv::Hive::LocalMachine, key, name))
        cv::Registry::write(cv::Hive::LocalMachine, key, name, value);
}

// The build makes the language file in the program folder's "Adatok"; a data folder elsewhere
// ($CORVANTIS_DATA_FOLDER) gets a copy, which a later install brings up to date.
QString installLanguageFile(const QString& programFolder) {
    const QString shipped = programFolder + QStringLiteral("/Adatok/Lang.csv");
    QFile source(shipped);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("the language file %1 is missing (build the target lang_csv)").arg(shipped);
    const QString dataFolder = cv::AppPaths::dataFolder();
    const QString target = dataFolder + QStringLiteral("/Lang.csv");
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(shipped).canonicalFilePath())
        return {};
    const QByteArray bytes = source.readAll();
    QFile current(target);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return {};
    current.close();
    QDir().mkpath(dataFolder);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return QStringLiteral("cannot write %1: %2").arg(target, out.errorString());
    return {};
}

// The list layout templates of Setup/INI (with a folder "Ini LAN<n>" per further language) and the
// official-form definitions beside them that the data folder lacks go into it, in the same folders;
// files already there are the users' own: the system upgrade merges later list templates into them,
// and the forms an office moved or added stay as they are.
QString installListLayouts(const QString& programFolder) {
    const QDir templates(programFolder + QStringLiteral("/Setup/INI"));
    if (!templates.exists())
        return QStringLiteral("the list layouts %1 are missing (build the target list_layouts)")
            .arg(templates.path());
    QStringList folders{QString()};
    for (const QString& language :
         templates.entryList({QStringLiteral("Ini LAN*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        folders << language;
    const QDir data(cv::AppPaths::dataFolder());
    for (const QString& folder : folders) {
        const QDir from(templates.filePath(folder));
        const QString to = folder.isEmpty() ? data.path() : data.filePath(folder);
        for (const QFileInfo& file : from.entryInfoList({QStringLiteral("*.ini")}, QDir::Files)) {
            const QString target = to + QLatin1Char('/') + file.fileName();
            if (QFileInfo::exists(target))
                continue;
            QDir().mkpath(to);
            if (!QFile::copy(file.absoluteFilePath(), target))
                return QStringLiteral("cannot write %1").arg(target);
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
    }
    return {};
}

// The reminder's e-mail bodies of Setup/Email/LAN<n> go into the data folder, each language's
// letter under its own name: the Hungarian one as email.htm (the letter of every language without
// one of its own), the others as email_LAN<n>.htm. The mail takes the letter of the office's language
// when it is sent, so the language chosen at the first start counts, not the one of the installation.
// A letter the folder holds (an office's own) stays as it is; an office that has its own email.htm
// already gets no letters beside it, so its own letter goes on serving every language as before.
QString installMailBody(const QString& programFolder) {
    const QDir shipped(programFolder + QStringLiteral("/Setup/Email"));
    if (!QFileInfo::exists(shipped.filePath(QStringLiteral("LAN1/email.htm"))))
        return QStringLiteral("the e-mail body %1 is missing (build the target dunning_mail_bodies)")
            .arg(shipped.filePath(QStringLiteral("LAN1/email.htm")));
    const QString dataFolder = cv::AppPaths::dataFolder();
    if (QFileInfo::exists(dataFolder + QStringLiteral("/email.htm")))
        return {};
    for (const QString& language :
         shipped.entryList({QStringLiteral("LAN*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString source = shipped.filePath(language + QStringLiteral("/email.htm"));
        if (!QFileInfo::exists(source))
            continue;
        const QString target =
            dataFolder + (language == QLatin1String("LAN1") ? QStringLiteral("/email.htm")
                                                            : QStringLiteral("/email_%1.htm").arg(language));
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(dataFolder);
        if (!QFile::copy(source, target))
            return QStringLiteral("cannot write %1").arg(target);
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    return {};
}

// The administrator's password: typed on the terminal, which does not echo it, or the first line of
// the standard input.
QString administratorPassword() {
    termios saved{};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        std::fprintf(stderr, "Password of the administrator (%s): ", "Rendszergazda");
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fprintf(stderr, "\n");
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// The shared password: the first line of a regular file that only its owner may read. The file is
// opened without following a symbolic link and checked on the descriptor that is read, so that no
// link or file put in its place meanwhile (a device, a pipe) is taken for it. `problem` says in a
// sentence naming the file why nothing was read.
QString readPasswordFile(const QString& path, QString& problem) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        problem = error == ELOOP
                      ? QStringLiteral("the password file is a symbolic link, not the file itself: ") + path
                      : QStringLiteral("the password file %1 cannot be read: %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(error)));
        return {};
    }
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = QStringLiteral("the password file is not a regular file: ") + path;
        return {};
    }
    if (st.st_mode & (S_IRGRP | S_IROTH)) {
        problem = QStringLiteral("the password file may be readable by its owner only: ") + path;
        return {};
    }
    QByteArray first;
    char chunk[512];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            problem = QStringLiteral("the password file %1 cannot be read: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return {};
        }
        if (n == 0)
            break;
        first.append(chunk, n);
        if (first.contains('\n') || first.size() > 4096)
            break;
    }
    const qsizetype end = first.indexOf('\n');
    const QString password = QString::fromUtf8(end < 0 ? first : first.left(end)).trimmed();
    // An empty password would let nobody in, and the installation would still count as finished.
    if (password.isEmpty())
        problem = QStringLiteral("the password file holds no password on its first line: ") + path;
    return password;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString server;
    QString tls;
    QString passwordFile;
    if (!args.isEmpty() && args[0] == QLatin1String("--write-shared-password-file")) {
        if (args.size() != 2)
            return fail(QStringLiteral("usage: szamla_install --write-shared-password-file FILE"));
        try {
            if (const QString problem = cv::WriteSharedPasswordFile(args[1], administratorPassword());
                !problem.isEmpty())
                return fail(problem);
        } catch (const std::exception& e) {
            return fail(QString::fromUtf8(e.what()));
        }
        return 0;
    }
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--server") && i + 1 < args.size())
            server = args[++i];
        else if (args[i] == QLatin1String("--tls") && i + 1 < args.size())
            tls = args[++i].trimmed().toLower();
        else if (args[i] == QLatin1String("--shared-password-file") && i + 1 < args.size())
            passwordFile = args[++i];
        else
            return fail(QStringLiteral("usage: szamla_install [--server NAME] [--tls "
                                       "prefer|require|verify-full] [--shared-password-file FILE]\n"
                                       "       szamla_install --write-shared-password-file FILE"));
    }
    // Every value is checked before anything is written: a refusal leaves the settings as they were.
    if (!server.isEmpty()) {
        // The name is stored as given: a blank in it (a trailing one too) would be stored quoted and
        // name no server the program can reach.
        for (const QChar ch : server)
            if (ch.isSpace())
                return fail(QStringLiteral("a server name holds no blank: \"%1\"").arg(server));
        cv::ServerEndpoint endpoint;
        if (server != QLatin1String("(local)") && !cv::ServerConfig::parse(server, endpoint))
            return fail(QStringLiteral("not a server name: ") + server);
    }
    if (!tls.isEmpty() && tls != QLatin1String("prefer") && tls != QLatin1String("require") &&
        tls != QLatin1String("verify-full"))
        return fail(QStringLiteral("not a TLS mode (prefer, require or verify-full): ") + tls);
    QString sharedPassword;
    if (!passwordFile.isEmpty()) {
        QString problem;
        sharedPassword = readPasswordFile(passwordFile, problem);
        if (!problem.isEmpty())
            return fail(problem);
    }
    const QString key = cv::build::RegistryRoot();
    const QString folder = QCoreApplication::applicationDirPath();
    try {
        if (!server.isEmpty())
            cv::Registry::write(cv::Hive::LocalMachine, key, QStringLiteral("Kiszolgáló"), server);
        writeMissing(key, QStringLiteral("Kiszolgáló"), QStringLiteral("(local)"));
        if (!tls.isEmpty())
            cv::Registry::write(cv::Hive::LocalMachine, key, QStringLiteral("PostgreSQL titkosítás"), tls);

        const QString library = folder + QStringLiteral("/libgatekeeper.so");
        const QString configured =
            cv::Registry::read(cv::Hive::LocalMachine, key, QStringLiteral("Gatekeeper útvonal"))
                .value_or(QString());
        if (configured.isEmpty() || !QFileInfo::exists(configured))
            cv::Registry::write(cv::Hive::LocalMachine, key, QStringLiteral("Gatekeeper útvonal"), library);

        if (!sharedPassword.isEmpty())
            cv::Registry::write(cv::Hive::LocalMachine, key, QStringLiteral("Üresjelszó"), sharedPassword);

        for (const QFileInfo& plugin :
             QDir(folder + QStringLiteral("/modules")).entryInfoList({QStringLiteral("*.so")}, QDir::Files))
            if (cv::ModuleRegistry::readMetaData(plugin.absoluteFilePath()))
                cv::ModuleRegistry::selfRegister(plugin.absoluteFilePath());

        if (const QString problem = installLanguageFile(folder); !problem.isEmpty())
            return fail(problem);
        if (const QString problem = installListLayouts(folder); !problem.isEmpty())
            return fail(problem);
        if (const QString problem = installMailBody(folder); !problem.isEmpty())
            return fail(problem);

        // The administrator tools (backup, import, maintenance) list the installations by these.
        cv::Registry::writeValues(
            cv::Hive::LocalMachine, key,
            {{cv::InstalledPrograms::ProgramNameValue(), QStringLiteral("Corvantis számlázó")},
             {cv::InstalledPrograms::SystemDatabaseValue(), cv::build::SystemDatabaseName()},
             {cv::InstalledPrograms::VersionValue(), cv::build::Version().toString()},
             {cv::InstalledPrograms::FolderValue(), QDir::toNativeSeparators(folder)}});
        cv::Registry::write(cv::Hive::LocalMachine, key, QStringLiteral("TelepítésBefejezve"),
                            QStringLiteral("1"));
        // The machine settings hold the installation's passwords: this user alone reads them.
        QFile::setPermissions(cv::Registry::fileOf(cv::Hive::LocalMachine),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
