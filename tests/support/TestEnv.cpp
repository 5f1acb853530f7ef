// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/TestEnv.h"

#include "platform/Errors.h"
#include "support/ScopeCleanup.h"

#include "platform/AppPaths.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <unistd.h>

namespace cv::test {

namespace {
// Gives a test program surroundings of its own: a runtime folder, a temporary folder for settings
// and data, and a database on the run's cluster. Setup records what it made in the members, and
// Teardown goes by them, so it also fits a Setup that failed halfway. The superuser's connection
// opens at its first use and serves the helpers that make roles and schemas. The free functions
// turn exceptions, failed clean-ups and an early exit into failures that show in the output.
QString runtimeDir;
}

// Must run before the application object is constructed, which is when Qt reads the platform's
// name. The process number keeps programs running side by side out of each other's folder.
void TestEnv::PrepareProcess() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    runtimeDir = QDir::tempPath() + QStringLiteral("/cv-xdg-%1").arg(::getpid());
    QDir().mkpath(runtimeDir);
    // The runtime folder has to be the owner's alone; Qt complains of one with wider permissions.
    QFile::setPermissions(runtimeDir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit());
}

TestEnv& TestEnv::Instance() {
    static TestEnv env;
    return env;
}

QString TestEnv::ServerName() const {
    const QString host = qEnvironmentVariable("CV_TEST_PGHOST");
    const QString port = qEnvironmentVariable("CV_TEST_PGPORT", QStringLiteral("5432"));
    return host + QLatin1Char(':') + port;
}

// Throws when there is no cluster or the database cannot be made. m_made turns true only after
// CREATE DATABASE succeeded, so Teardown does not drop a database that never came to be.
void TestEnv::Setup(const QString& testName) {
    m_temp = std::make_unique<QTemporaryDir>();
    m_tempPath = m_temp->path();
    Registry::setSettingsRoot(m_tempPath + QStringLiteral("/settings"));
    AppPaths::setProgramFolder(m_tempPath + QStringLiteral("/program"));
    AppPaths::setDataFolder(m_tempPath + QStringLiteral("/program/Adatok"));
    QDir().mkpath(m_tempPath + QStringLiteral("/program/Adatok"));

    if (qEnvironmentVariable("CV_TEST_PGHOST").isEmpty())
        throw std::runtime_error("CV_TEST_PGHOST is not set: run the tests through ctest, which starts the "
                                 "test cluster");

    // The name goes into the SQL unquoted, where PostgreSQL folds it to lower case, so it is
    // lowered here to stay the same when used for connecting. "Orders" gives something like
    // t_orders_1a2b3c4d. The additions take 11 characters, so a test name of up to 52 fits
    // PostgreSQL's limit of 63 bytes.
    m_database = QStringLiteral("t_%1_%2")
                     .arg(testName.toLower())
                     .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    qputenv("CORVANTIS_PGDATABASE", m_database.toUtf8());
    {
        const QString name = QStringLiteral("cv_test_bootstrap");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(qEnvironmentVariable("CV_TEST_PGHOST"));
        db.setPort(qEnvironmentVariable("CV_TEST_PGPORT", QStringLiteral("5432")).toInt());
        // The new database does not exist yet, so the statement is run from the one named
        // postgres.
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(Superuser());
        QString failure;
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("CREATE DATABASE %1").arg(m_database)))
                failure = q.lastError().text();
            else
                m_made = true;
            db.close();
        }
        if (!failure.isEmpty()) {
            // The throw skips the removal after the block, so the connection is removed here. The
            // handle must let go of it first, or Qt warns that it is still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("cv_test_bootstrap"));
            throw std::runtime_error("the test database cannot be made on the run's cluster: " +
                                     failure.toStdString());
        }
    }
    // Stands outside the block because the handle and its query must be gone before the connection
    // is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("cv_test_bootstrap"));
}

// Closes the superuser's connection before the drop. A second call finds the name empty and does
// nothing more.
void TestEnv::Teardown() {
    m_admin.reset();
    if (!m_made)
        m_database.clear();
    if (!m_database.isEmpty()) {
        const QString name = QStringLiteral("cv_test_teardown");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(qEnvironmentVariable("CV_TEST_PGHOST"));
            db.setPort(qEnvironmentVariable("CV_TEST_PGPORT", QStringLiteral("5432")).toInt());
            db.setDatabaseName(QStringLiteral("postgres"));
            db.setUserName(Superuser());
            if (db.open()) {
                QSqlQuery q(db);
                // FORCE ends the sessions still connected to the database, which would otherwise
                // make the drop fail.
                q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        m_database.clear();
        m_made = false;
    }
    m_temp.reset();
}

// Counts the failed clean-ups that happened outside a test function, where Qt Test has no function
// to charge them to.
int& GuardedFailures() {
    static int failures = 0;
    return failures;
}

// Call it only from within a catch block: rethrowing with no exception at hand ends the program.
// The database error is tried first, as it alone adds the SQLSTATE and the server's own text.
QString CurrentExceptionText() {
    try {
        throw;
    } catch (const EDbError& e) {
        return QStringLiteral("%1 (%2): %3 %4")
            .arg(QLatin1String(e.className()), e.sqlState(), e.message(), e.nativeText());
    } catch (const ECorvantis& e) {
        return QStringLiteral("%1: %2").arg(QLatin1String(e.className()), e.message());
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("an exception of no known kind");
    }
}

void RunCleanUp(const std::function<void()>& cleanUp) noexcept {
    try {
        cleanUp();
    } catch (...) {
        const QString what = QStringLiteral("the clean-up failed: ") + CurrentExceptionText();
        // Null outside a test function; the failure is then printed in Qt Test's style and
        // counted.
        if (QTest::currentTestFunction()) {
            QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        } else {
            ++GuardedFailures();
            std::fprintf(stdout, "FAIL!  : %s\n", qPrintable(what));
        }
    }
}

namespace {
bool earlyEndGuardArmed = false;
void FailAnEarlyEnd() {
    if (!earlyEndGuardArmed)
        return;
    // This runs inside exit(), whose status is already settled, so _exit(1) replaces it. _exit
    // does not flush the standard streams, hence the flush before it.
    std::fputs("FAIL!  : the test program ended before its last function had returned\n", stdout);
    std::fflush(stdout);
    ::_exit(1);
}
} // namespace

void ArmEarlyEndGuard(bool armed) {
    // A static's initializer runs once, so the handler is registered a single time however often
    // the guard is armed or disarmed.
    static const bool registered = std::atexit(&FailAnEarlyEnd) == 0;
    Q_UNUSED(registered);
    earlyEndGuardArmed = armed;
}

bool SetUpTestProgram(const QString& name) {
    try {
        TestEnv::Instance().Setup(name);
        return true;
    } catch (const std::exception& e) {
        std::printf("FAIL!  : %s cannot set up: %s\n", qPrintable(name), e.what());
        std::fflush(stdout);
        return false;
    }
}

DbConnection& TestEnv::Admin() {
    if (!m_admin) {
        m_admin = std::make_unique<DbConnection>(QStringLiteral("TestAdmin"));
        m_admin->setParams(ConnectionParams{ServerName(), QStringLiteral("master"), Superuser(), QString(),
                                            QStringLiteral("tests")});
        m_admin->open();
    }
    return *m_admin;
}

// Roles belong to the whole cluster and outlive the test's database, so the role may exist
// already. CREATE ROLE has no IF NOT EXISTS, hence the block; the ALTER then sets the password in
// either case.
void TestEnv::CreateLogin(const QString& role, const QString& password) {
    QString quoted = password;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    Admin().exec(QStringLiteral("DO $$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN "
                                "CREATE ROLE %1 LOGIN; END IF; END$$")
                     .arg(role));
    // Both values go in with one arg() call, so a %1 within the password is not replaced in turn.
    // Its quotes were doubled above: it's becomes it''s.
    Admin().exec(QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD '%2'").arg(role, quoted));
}

void TestEnv::CreateSchema(const QString& schema, const QString& role, const QString& password) {
    if (!role.isEmpty())
        CreateLogin(role, password);
    // With the role r the schema s is made by "CREATE SCHEMA IF NOT EXISTS s AUTHORIZATION r";
    // without a role it belongs to the superuser. A schema that exists keeps its owner.
    Admin().exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1%2")
                     .arg(schema, role.isEmpty() ? QString() : QStringLiteral(" AUTHORIZATION ") + role));
    if (!role.isEmpty())
        Admin().exec(QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2").arg(m_database, role));
}

// True only for SQLSTATE 42501, insufficient privilege; any other database error gives false, as
// success does. A statement that succeeds keeps its effect, since its savepoint is released.
bool RefusedForWantOfRights(DbConnection& connection, const QString& sql) {
    try {
        Savepoint savepoint(connection);
        connection.exec(sql);
        savepoint.release();
    } catch (const EDbError& e) {
        return e.sqlState() == QLatin1String("42501");
    }
    return false;
}

// Joins the files with nothing between them and passes over those that cannot be opened; without
// files the text is empty.
QString ExceptionLogsText() {
    QString all;
    for (const QFileInfo& f : QDir(AppPaths::exceptionLogFolder()).entryInfoList(QDir::Files)) {
        QFile file(f.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}

} // namespace cv::test
