// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/LocalServer.h"

#include "platform/AppPaths.h"
#include "platform/Errors.h"
#include "platform/HeldFile.h"
#include "platform/ServerConfig.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cv {

namespace {

bool runningAsRoot() {
    return ::geteuid() == 0;
}

MessageText serverError(const QString& detail, const QString& logFile) {
    return MessageText::keyed(QStringLiteral("MSG_PG_SZERVER_NEM_INDUL"), {detail.trimmed(), logFile});
}

// The workers of a parallel pass share their hash tables in dynamic shared memory. Without a
// reserved area every pass maps fresh segments and faults in their pages while it builds the
// table (a year's item rows joined to their text rows: a table of some 50 MB, a sixth of the
// pass); the reserved area is part of the server's shared memory, mapped once and reused. Two
// such passes at once fit in it; beyond that the server maps segments as before.
const QByteArray kSharedMemorySetting = "min_dynamic_shared_memory = 128MB\n";

} // namespace

LocalServer::LocalServer(Options options)
    : m_options(std::move(options)) {
    m_socketDir = m_options.socketDir;
    if (m_socketDir.isEmpty()) {
        const QString beside = QFileInfo(m_options.dataDir).absolutePath() + QStringLiteral("/pgsocket");
        // A socket path is limited to 107 bytes; ".s.PGSQL.<port>" is appended to the folder.
        if (beside.toUtf8().size() + 20 < 100) {
            m_socketDir = beside;
        } else {
            const QByteArray hash =
                QCryptographicHash::hash(m_options.dataDir.toUtf8(), QCryptographicHash::Sha1)
                    .toHex()
                    .left(10);
            m_socketDir = QStringLiteral("/tmp/cvpg-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(hash));
        }
    }
}

namespace {
LocalServer* g_embedded = nullptr;
}

LocalServer& LocalServer::embedded() {
    // The database is the one every connection of the installation opens.
    static LocalServer server([] {
        Options options;
        options.dataDir = AppPaths::dataFolder() + QStringLiteral("/pgdata");
        options.database = ServerConfig::databaseName();
        return options;
    }());
    g_embedded = &server;
    return server;
}

void LocalServer::releaseEmbeddedUse() {
    if (g_embedded)
        g_embedded->releaseUse();
}

void LocalServer::forgetEmbeddedCheck() {
    if (g_embedded)
        g_embedded->forgetCheck();
}

LocalServer::~LocalServer() = default;

QString LocalServer::useFolder() const {
    return QFileInfo(m_options.dataDir).absolutePath() + QStringLiteral("/pguse");
}

// One file per program: the computer's name and the process id. A copy of this layer in a shared
// library of the same program finds the file there already and leaves it to the first copy.
void LocalServer::holdUse() {
    if (m_inUse)
        return;
    m_inUse = true;
    QDir().mkpath(useFolder());
    const QString path = useFolder() + QLatin1Char('/') + QSysInfo::machineHostName() + QLatin1Char('-') +
                         QString::number(QCoreApplication::applicationPid());
    auto use = std::make_unique<HeldFile>();
    if (use->create(path))
        m_use = std::move(use);
}

bool LocalServer::usedByOthers() const {
    const QString own =
        QSysInfo::machineHostName() + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
    bool used = false;
    for (const QFileInfo& f : QDir(useFolder()).entryInfoList(QDir::Files)) {
        if (f.fileName() == own)
            continue;
        if (!HeldFile::RemoveIfNotHeld(f.absoluteFilePath()) && HeldFile::IsHeld(f.absoluteFilePath()))
            used = true;
    }
    return used;
}

void LocalServer::releaseUse() {
    if (!m_inUse)
        return;
    m_inUse = false;
    m_checked = false;
    QLockFile lock(QFileInfo(m_options.dataDir).absolutePath() + QStringLiteral("/pgdata.lock"));
    lock.lock();
    if (m_use)
        m_use->release(true);
    m_use.reset();
    if (!usedByOthers() && isRunning())
        stop();
}

bool LocalServer::isLocalServerName(const QString& serverName) {
    return serverName.trimmed().compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0;
}

QString LocalServer::pgBinDir() {
    const QString env = qEnvironmentVariable("CORVANTIS_PG_BINDIR");
    QStringList candidates;
    if (!env.isEmpty()) {
        candidates << env;
    } else {
        QDir lib(QStringLiteral("/usr/lib/postgresql"));
        QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(),
                  [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
        for (const QString& v : versions)
            candidates << lib.filePath(v + QStringLiteral("/bin"));
    }
    for (const QString& dir : candidates) {
        if (QFileInfo(dir + QStringLiteral("/initdb")).isExecutable() &&
            QFileInfo(dir + QStringLiteral("/pg_ctl")).isExecutable())
            return dir;
    }
    throw ELocalServerError(
        MessageText::keyed(QStringLiteral("MSG_PG_PROGRAMOK_HIANYOZNAK"),
                           {env.isEmpty() ? QStringLiteral("/usr/lib/postgresql") : env}));
}

QString LocalServer::serverUser() const {
    if (runningAsRoot())
        return QStringLiteral("postgres");
    const passwd* pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

QString LocalServer::serverName() const {
    return m_socketDir + QLatin1Char(':') + QString::number(port());
}

int LocalServer::run(const QString& program, const QStringList& args, QString* output, int timeoutMs) const {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The server user must be able to read its working folder; "/" always is.
    p.setWorkingDirectory(QStringLiteral("/"));
    if (runningAsRoot()) {
        QStringList full{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program};
        full << args;
        p.start(QStringLiteral("runuser"), full);
    } else {
        p.start(program, args);
    }
    if (!p.waitForStarted(10000)) {
        if (output)
            *output = p.errorString();
        return -1;
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        if (output)
            *output = QString::fromLocal8Bit(p.readAll());
        return -2;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
}

void LocalServer::prepareFolder(const QString& path, bool privateMode) const {
    if (!QDir().mkpath(path))
        throw ELocalServerError(serverError(path, QString()));
    const QByteArray native = QFile::encodeName(path);
    if (privateMode)
        ::chmod(native.constData(), 0700);
    if (runningAsRoot()) {
        const passwd* pw = ::getpwnam("postgres");
        if (!pw)
            throw ELocalServerError(MessageText::keyed(QStringLiteral("MSG_PG_PROGRAMOK_HIANYOZNAK"),
                                                       {QStringLiteral("postgres")}));
        if (::chown(native.constData(), pw->pw_uid, pw->pw_gid) != 0)
            throw ELocalServerError(serverError(path, QString()));
    }
}

void LocalServer::writeFileAsOwner(const QString& path, const QByteArray& content, bool append) const {
    QFile f(path);
    if (!f.open(append ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate)))
        throw ELocalServerError(serverError(f.errorString(), path));
    f.write(content);
    f.close();
    if (runningAsRoot()) {
        if (const passwd* pw = ::getpwnam("postgres"))
            (void)::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid);
    }
}

bool LocalServer::isInitialized() const {
    return QFileInfo::exists(m_options.dataDir + QStringLiteral("/PG_VERSION"));
}

bool LocalServer::isRunning() const {
    if (!isInitialized())
        return false;
    QString out;
    return run(pgBinDir() + QStringLiteral("/pg_ctl"),
               {QStringLiteral("-D"), m_options.dataDir, QStringLiteral("status")}, &out, 30000) == 0;
}

void LocalServer::initialize() {
    // The installation's database comes with the cluster's first start.
    m_databaseDue = true;
    const QString bin = pgBinDir();
    QDir().mkpath(QFileInfo(m_options.dataDir).absolutePath());
    prepareFolder(m_options.dataDir, true);
    QString out;
    const int rc = run(bin + QStringLiteral("/initdb"),
                       {QStringLiteral("-D"), m_options.dataDir, QStringLiteral("-U"), superuser(),
                        QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                        QStringLiteral("--locale-provider=icu"), QStringLiteral("--icu-locale=hu-HU"),
                        QStringLiteral("--auth-local=peer"), QStringLiteral("--auth-host=scram-sha-256"),
                        QStringLiteral("--no-instructions")},
                       &out, 180000);
    if (rc != 0)
        throw ELocalServerError(serverError(out, m_options.dataDir));

    // Superuser by peer identity of the owning accounts; every other role by password.
    QByteArray ident = "cvowner " + serverUser().toLocal8Bit() + " postgres\n";
    if (runningAsRoot())
        ident += "cvowner root postgres\n";
    writeFileAsOwner(m_options.dataDir + QStringLiteral("/pg_ident.conf"), ident, false);
    writeFileAsOwner(m_options.dataDir + QStringLiteral("/pg_hba.conf"),
                     "local all postgres peer map=cvowner\n"
                     "local all all scram-sha-256\n",
                     false);
    QByteArray conf = "\n# Embedded server of the suite: Unix socket only.\n"
                      "listen_addresses = ''\n"
                      "unix_socket_permissions = 0700\n"
                      "password_encryption = 'scram-sha-256'\n";
    conf += "unix_socket_directories = '" + m_socketDir.toUtf8().replace('\'', "''") + "'\n";
    conf += "port = " + QByteArray::number(m_options.port) + "\n";
    conf += kSharedMemorySetting;
    if (!m_options.timeZone.isEmpty())
        conf += "timezone = '" + m_options.timeZone.toUtf8().replace('\'', "''") + "'\n";
    if (m_options.throwaway)
        conf += "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\nmax_connections = 300\n";
    writeFileAsOwner(m_options.dataDir + QStringLiteral("/postgresql.conf"), conf, true);
}

void LocalServer::start() {
    prepareFolder(m_socketDir, true);
    const QString log = m_options.dataDir + QStringLiteral("/server.log");
    QString out;
    const int rc =
        run(pgBinDir() + QStringLiteral("/pg_ctl"),
            {QStringLiteral("-D"), m_options.dataDir, QStringLiteral("-l"), log, QStringLiteral("-w"),
             QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("start")},
            &out, 150000);
    // Another program of the installation may have started it meanwhile.
    if (rc != 0 && !isRunning())
        throw ELocalServerError(serverError(out, log));
}

void LocalServer::stop(StopMode mode) {
    m_checked = false;
    if (!isInitialized())
        return;
    QString out;
    run(pgBinDir() + QStringLiteral("/pg_ctl"),
        {QStringLiteral("-D"), m_options.dataDir, QStringLiteral("-m"),
         mode == StopMode::Immediate ? QStringLiteral("immediate") : QStringLiteral("fast"),
         QStringLiteral("-w"), QStringLiteral("stop")},
        &out, 120000);
}

void LocalServer::destroy() {
    QDir(m_options.dataDir).removeRecursively();
    QDir(m_socketDir).removeRecursively();
}

bool LocalServer::ensureDatabase() {
    bool created = false;
    const QString name = QStringLiteral("cv_localserver_") + QUuid::createUuid().toString(QUuid::Id128);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(m_socketDir);
        db.setPort(m_options.port);
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(superuser());
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
                q.addBindValue(m_options.database);
                if (q.exec() && !q.next()) {
                    QString ident = m_options.database;
                    ident.replace(QLatin1Char('"'), QLatin1String("\"\""));
                    QSqlQuery c(db);
                    // Another program of the installation may create it at the same moment.
                    if (c.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(ident)))
                        created = true;
                    else if (c.lastError().nativeErrorCode() != QLatin1String("42P04"))
                        error = c.lastError().text();
                } else if (q.lastError().isValid()) {
                    error = q.lastError().text();
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty())
        throw ELocalServerError(serverError(error, m_options.dataDir + QStringLiteral("/server.log")));
    return created;
}

bool LocalServer::completeSettings() const {
    const QString path = m_options.dataDir + QStringLiteral("/postgresql.conf");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression set(QStringLiteral("^\\s*min_dynamic_shared_memory\\s*="),
                                        QRegularExpression::MultilineOption);
    if (set.match(QString::fromUtf8(f.readAll())).hasMatch())
        return false;
    f.close();
    writeFileAsOwner(path, "\n# Reserved for the parallel passes of the reports.\n" + kSharedMemorySetting,
                     true);
    return true;
}

// Each connection used to look: a pg_ctl process and a superuser connection per connection, a
// third of a start's time. Once the cluster runs, a connection that fails looks again (recheck).
void LocalServer::ensureRunning() {
    if (m_checked)
        return;
    check(false);
}

bool LocalServer::recheck() {
    m_checked = false;
    return check(true);
}

bool LocalServer::check(bool database) {
    pgBinDir(); // a clear message first when PostgreSQL is not installed
    QDir().mkpath(QFileInfo(m_options.dataDir).absolutePath());
    QLockFile lock(QFileInfo(m_options.dataDir).absolutePath() + QStringLiteral("/pgdata.lock"));
    lock.lock();
    bool changed = false;
    if (!isInitialized()) {
        initialize();
    } else if (completeSettings() && isRunning() && !usedByOthers()) {
        // A cluster of an older version: the server takes the added settings at a start, now when
        // no other program works on it, else once the last of them has ended.
        stop();
    }
    if (!isRunning()) {
        start();
        changed = true;
    }
    // The database is made with the cluster; a cluster that was made before, running or started
    // now, is taken to have it until a connection finds otherwise (a superuser connection of its own
    // at every start of a single workstation was a fifth connection and eight round trips).
    if ((m_databaseDue || database) && ensureDatabase())
        changed = true;
    m_databaseDue = false;
    holdUse();
    m_checked = true;
    return changed;
}

} // namespace cv
