// SPDX-License-Identifier: LicenseRef-Corvantis
// The environment every test runs in: offscreen windows, settings and program folders redirected to
// a temporary folder, the run's PostgreSQL cluster and a database of the test's own.
#pragma once

#include "platform/DbConnection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace cv::test {

class TestEnv {
public:
    // Called before the application object exists.
    static void PrepareProcess();
    static TestEnv& Instance();

    // Creates the test's database on the run's cluster and points the program at it; raises
    // std::runtime_error with the reason when it cannot.
    void Setup(const QString& testName);
    void Teardown();

    const QString& TempFolder() const { return m_tempPath; }
    // The server name that reaches the run's cluster ("<socket folder>:<port>").
    QString ServerName() const;
    QString DatabaseName() const { return m_database; }
    static QString Superuser() { return QStringLiteral("postgres"); }

    // A superuser connection to the test's database (no schema selected).
    DbConnection& Admin();
    // Creates a schema; when given, a login role that owns it with that password.
    void CreateSchema(const QString& schema, const QString& role = {}, const QString& password = {});
    void CreateLogin(const QString& role, const QString& password);

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_tempPath;
    QString m_database;
    bool m_made = false;
    std::unique_ptr<DbConnection> m_admin;
};

// The failures that the guard below reported. Qt Test does not count every one of them (a failure of
// initTestCase after a failure outside its run), so the program's exit code counts them too.
int& GuardedFailures();
// The text of the exception being handled (call it inside a catch block): its class, and for a
// database error the SQLSTATE and the server's own text.
QString CurrentExceptionText();
// While armed, a program that ends by exit() in the middle of its run (a function that ends the
// process, an exit path of the code under test) ends with a failure instead of exit code 0.
void ArmEarlyEndGuard(bool armed);
// Sets up the test's database (TestEnv::Setup); a set-up that fails is reported and gives false.
bool SetUpTestProgram(const QString& name);

// Whether the server refuses the statement for want of a right (SQLSTATE 42501). Inside a transaction
// the statement runs in a savepoint, so the transaction goes on.
bool RefusedForWantOfRights(DbConnection& connection, const QString& sql);

// Everything the exception log files of the test's data folder hold.
QString ExceptionLogsText();

} // namespace cv::test
