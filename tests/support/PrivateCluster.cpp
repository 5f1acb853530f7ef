// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/PrivateCluster.h"

#include "platform/LocalServer.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cv::test {

namespace {
// Set at the end of the constructor and cleared first in the destructor. Current() dereferences it
// unchecked, so it may be called only while a cluster lives.
PrivateCluster* current = nullptr;
}

namespace {

// A port of the local host that nothing listens on (bound and released again).
int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system choose a free one at bind; getsockname then reads
    // back the choice. If a step fails, the function returns 0.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// Waits at most `ms` until the count `sql` gives on a connection `info` opens is other than 0
// (`nonZero`) or 0; whether it came.
bool waitForCount(const QByteArray& info, const QByteArray& sql, bool nonZero, int ms) {
    PGconn* conn = PQconnectdb(info.constData());
    bool came = false;
    QElapsedTimer waited;
    waited.start();
    // A failed connection ends the wait at once with false. The query runs before any sleep, so a
    // condition already met returns without delay; with `ms` 0 no query is made.
    while (!came && PQstatus(conn) == CONNECTION_OK && waited.elapsed() < ms) {
        PGresult* r = PQexec(conn, sql.constData());
        // Both sides are truth values: a count of "3" with nonZero true matches, and so does "0"
        // with nonZero false. A failed query never matches and is tried again.
        came = PQresultStatus(r) == PGRES_TUPLES_OK && (QByteArray(PQgetvalue(r, 0, 0)) != "0") == nonZero;
        PQclear(r);
        if (!came)
            QThread::msleep(20);
    }
    PQfinish(conn);
    return came;
}

} // namespace

PrivateCluster::PrivateCluster(Durability durability, Listening listening)
    : m_temp(QDir::tempPath() + QStringLiteral("/cvpriv-XXXXXX")) {
    // The server account must reach the cluster's folders inside.
    QFile::setPermissions(m_temp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::ExeOther);
    LocalServer::Options o;
    o.dataDir = m_temp.path() + QStringLiteral("/data");
    o.throwaway = durability == Durability::Throwaway;
    o.database = QStringLiteral("postgres");
    if (listening == Listening::AlsoLoopback)
        o.port = freeLoopbackPort();
    m_server = std::make_unique<LocalServer>(o);
    m_server->ensureRunning();
    if (listening == Listening::AlsoLoopback) {
        // The logins by password over the local host's TCP as well, from the next start on.
        QFile hba(o.dataDir + QStringLiteral("/pg_hba.conf"));
        if (hba.open(QIODevice::Append))
            hba.write("host all all 127.0.0.1/32 scram-sha-256\n");
        hba.close();
        // ALTER SYSTEM needs a running server, but listen_addresses takes effect only when the
        // server starts, hence the stop and start after it.
        PGconn* conn = PQconnectdb(superuserConnection().constData());
        PQclear(PQexec(conn, "ALTER SYSTEM SET listen_addresses = '127.0.0.1'"));
        PQfinish(conn);
        m_server->stop();
        m_server->start();
    }
    // Published after the possible restart. HoldTheLogWriter reads its host and port from these
    // variables.
    qputenv("CV_TEST_PGHOST", m_server->socketDir().toUtf8());
    qputenv("CV_TEST_PGPORT", QByteArray::number(m_server->port()));
    current = this;
}

PrivateCluster::~PrivateCluster() {
    current = nullptr;
    // The thread uses m_server, so it must finish before the server is stopped and destroyed here.
    // Destroying a std::thread that is still joinable would also end the process.
    if (m_stopper.joinable())
        m_stopper.join();
    // An exception leaving a destructor would terminate the test program, so it is swallowed.
    try {
        m_server->stop();
        m_server->destroy();
    } catch (...) {
    }
}

PrivateCluster& PrivateCluster::Current() {
    return *current;
}

int PrivateCluster::port() const {
    return m_server->port();
}

void PrivateCluster::Stop() {
    m_server->stop();
}

bool PrivateCluster::HoldTheLogWriter() {
    int pid = 0;
    {
        // A plain connection of the superuser, outside the sessions the program keeps for a login,
        // which the crash that follows leaves ended.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("walwriter"));
        admin.setHostName(qEnvironmentVariable("CV_TEST_PGHOST"));
        admin.setPort(qEnvironmentVariableIntValue("CV_TEST_PGPORT"));
        admin.setDatabaseName(QStringLiteral("postgres"));
        admin.setUserName(TestEnv::Superuser());
        if (admin.open()) {
            QSqlQuery q(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE backend_type = 'walwriter'"),
                        admin);
            pid = q.next() ? q.value(0).toInt() : 0;
        }
    }
    // Done outside the block above because the database handle and the query must be gone first;
    // Qt warns about a connection still in use otherwise.
    QSqlDatabase::removeDatabase(QStringLiteral("walwriter"));
    // SIGSTOP cannot be caught, so the process halts where it is. The check on pid matters: kill
    // with 0 would signal the test's own process group.
    return pid > 0 && ::kill(pid, SIGSTOP) == 0;
}

void PrivateCluster::StopImmediately() {
    m_server->stop(LocalServer::StopMode::Immediate);
}

void PrivateCluster::KillSession(int backendPid) {
    // QVERIFY marks the test failed and leaves this function only; the caller goes on. Zero or a
    // negative pid would address a process group.
    QVERIFY(backendPid > 0);
    // PostgreSQL answers a killed backend by ending the other sessions too and recovering, so
    // connections open before this call are lost. The wait below lasts about 6 seconds at most
    // (300 times 20 ms).
    QVERIFY(::kill(backendPid, SIGKILL) == 0);
    // Gone once the postmaster has reaped it.
    for (int i = 0; i < 300 && QFile::exists(QStringLiteral("/proc/%1").arg(backendPid)); ++i)
        QThread::msleep(20);
}

bool PrivateCluster::WaitUntilSessionEnds(int backendPid, int ms) {
    return waitForCount(superuserConnection(),
                        "SELECT count(*) FROM pg_stat_activity WHERE pid = " + QByteArray::number(backendPid),
                        false, ms);
}

void PrivateCluster::WaitUntilAccepting() {
    const QByteArray info = QStringLiteral("host='%1' port=%2 dbname=postgres")
                                .arg(m_server->socketDir())
                                .arg(m_server->port())
                                .toUtf8();
    // 300 tries 100 ms apart give about 30 seconds. PQping needs no valid login, so the connection
    // string names no user; a server still recovering does not answer PQPING_OK.
    for (int i = 0; i < 300; ++i) {
        if (PQping(info.constData()) == PQPING_OK)
            return;
        QThread::msleep(100);
    }
    QFAIL("the server did not come back");
}

// The host is a folder, which makes libpq use the Unix socket in it; the quotes keep a path with
// spaces in one piece.
QByteArray PrivateCluster::superuserConnection() const {
    return QStringLiteral("host='%1' port=%2 dbname=postgres user=%3")
        .arg(m_server->socketDir())
        .arg(m_server->port())
        .arg(TestEnv::Superuser())
        .toUtf8();
}

namespace {

// Runs the statement on the superuser's connection; false when it failed.
bool run(PGconn* conn, const char* sql) {
    PGresult* r = PQexec(conn, sql);
    // ALTER SYSTEM reports a finished command, while SELECT pg_reload_conf() returns a row; both
    // count as success.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    return ok;
}

} // namespace

void PrivateCluster::HoldCommitsForAStandby() {
    PGconn* conn = PQconnectdb(superuserConnection().constData());
    QVERIFY2(PQstatus(conn) == CONNECTION_OK, PQerrorMessage(conn));
    // Each statement goes by itself because ALTER SYSTEM cannot run inside a transaction block,
    // which several statements in one string would form. With no such standby connected, a
    // synchronous commit then waits in SyncRep after its local flush.
    const bool held =
        run(conn, "ALTER SYSTEM SET synchronous_standby_names = 'cv_standby_that_never_answers'") &&
        run(conn, "ALTER SYSTEM SET synchronous_commit = on") && run(conn, "SELECT pg_reload_conf()");
    PQfinish(conn);
    QVERIFY(held);
}

void PrivateCluster::StopImmediatelyOnceACommitWaits() {
    // Assigning to a std::thread that is still joinable would terminate the process, so an earlier
    // stopper is awaited first.
    if (m_stopper.joinable())
        m_stopper.join();
    m_stopper = std::thread([this, info = superuserConnection()] {
        PGconn* conn = PQconnectdb(info.constData());
        // Polls for about 30 seconds (1500 times 20 ms). The resets and the stop follow even if no
        // commit was seen waiting.
        for (int i = 0; i < 1500 && PQstatus(conn) == CONNECTION_OK; ++i) {
            PGresult* r = PQexec(conn, "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'SyncRep'");
            const bool waits = PQresultStatus(r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r, 0, 0)) != "0";
            PQclear(r);
            if (waits)
                break;
            QThread::msleep(20);
        }
        // The sessions have read the standby; the next start reads none.
        run(conn, "ALTER SYSTEM RESET synchronous_standby_names");
        // No reload follows, so the running server goes on holding the commit until the immediate
        // stop.
        run(conn, "ALTER SYSTEM RESET synchronous_commit");
        PQfinish(conn);
        m_server->stop(LocalServer::StopMode::Immediate);
    });
}

// A positive backendPid watches that session alone. Otherwise a waiting commit of any session
// except `other` counts: backendPid 0 with other 41 gives "pid <> 41".
bool PrivateCluster::WaitUntilACommitWaits(int backendPid, int ms, int other) {
    return waitForCount(superuserConnection(),
                        "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'SyncRep' AND " +
                            (backendPid > 0 ? "pid = " + QByteArray::number(backendPid)
                                            : "pid <> " + QByteArray::number(other)),
                        true, ms);
}

bool PrivateCluster::HoldCommitsForAStandbyFromNow() {
    PGconn* conn = PQconnectdb(superuserConnection().constData());
    bool held = run(conn, "ALTER SYSTEM SET synchronous_standby_names = 'cv_standby_that_never_answers'") &&
                run(conn, "SELECT pg_reload_conf()");
    // A probe's commit waits once the server holds commits; it is then ended.
    PGconn* probe = PQconnectdb(superuserConnection().constData());
    const int pid = PQbackendPID(probe);
    // The transactional message writes to the log, giving the commit something to wait for; a
    // plain SELECT would not wait. PQsendQuery returns without the result, so this thread can
    // watch the probe get stuck.
    held = held && pid > 0 && run(probe, "SET synchronous_commit = on") &&
           PQsendQuery(probe, "SELECT pg_logical_emit_message(true, 'cv.probe', '')") == 1 &&
           WaitUntilACommitWaits(pid, 30000);
    if (held) {
        // Ended from the first connection, since the probe's own is busy with the waiting commit.
        const QByteArray end = "SELECT pg_terminate_backend(" + QByteArray::number(pid) + ")";
        run(conn, end.constData());
    }
    PQfinish(probe);
    PQfinish(conn);
    // The probe must be gone before returning, or a later wait for any session's commit could
    // count it.
    return held && WaitUntilSessionEnds(pid, 10000);
}

void PrivateCluster::ReleaseCommitsHeldForAStandby() {
    PGconn* conn = PQconnectdb(superuserConnection().constData());
    run(conn, "ALTER SYSTEM RESET synchronous_standby_names");
    run(conn, "ALTER SYSTEM RESET synchronous_commit");
    // The reload makes the resets take effect: once no standby is named, the server lets the
    // waiting commits go.
    run(conn, "SELECT pg_reload_conf()");
    PQfinish(conn);
}

bool PrivateCluster::KillOnceItsCommitWaits(int backendPid, int ms) {
    if (!WaitUntilACommitWaits(backendPid, ms))
        return false;
    PGconn* conn = PQconnectdb(superuserConnection().constData());
    // Read by the server only once it has recovered.
    run(conn, "ALTER SYSTEM RESET synchronous_standby_names");
    // Not reloaded yet, since that would release the commit before the kill.
    run(conn, "ALTER SYSTEM RESET synchronous_commit");
    PQfinish(conn);
    // WaitUntilACommitWaits accepts 0 as "any session", but a kill needs one definite process, so
    // such a pid ends here with false.
    if (backendPid <= 0 || ::kill(backendPid, SIGKILL) != 0)
        return false;
    for (int i = 0; i < 300 && QFile::exists(QStringLiteral("/proc/%1").arg(backendPid)); ++i)
        QThread::msleep(20);
    // The server takes connections again once it has recovered.
    for (int i = 0; i < 600; ++i) {
        // Each try needs a new connection, as the crash ended the old ones and recovery refuses
        // new ones. Success means the reload was accepted too, so the resets apply; 600 tries 50
        // ms apart allow at least 30 seconds.
        conn = PQconnectdb(superuserConnection().constData());
        const bool reloaded = PQstatus(conn) == CONNECTION_OK && run(conn, "SELECT pg_reload_conf()");
        PQfinish(conn);
        if (reloaded)
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Joining puts the stopper's stop before whatever the caller does next, such as Start() on the
// same server. Returns at once when no stopper was started.
void PrivateCluster::WaitForTheStop() {
    if (m_stopper.joinable())
        m_stopper.join();
}

void PrivateCluster::Start() {
    m_server->start();
}

} // namespace cv::test
