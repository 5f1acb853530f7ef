// SPDX-License-Identifier: LicenseRef-Corvantis
// A test program that meets an error nobody expected, for test_unexpectederrors. The mode in
// CV_PROBE_MODE says where: in a test function (the default), in the set-up of the whole program, in
// an event handler while a function waits, or by ending the program in the middle of a function.
#include "support/TestMain.h"

#include <QTimer>

#include <cstdlib>

using cv::test::TestEnv;

namespace {
QByteArray Mode() { return qgetenv("CV_PROBE_MODE"); }
} // namespace

class UnexpectedErrorProbe : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (Mode() == "setup")
            TestEnv::Instance().Admin().exec(QStringLiteral("SELECT * FROM nincs_ilyen_tabla"));
    }
    void aStatementTheServerRefuses() {
        if (Mode() == "event") {
            QTimer::singleShot(0, [] {
                TestEnv::Instance().Admin().exec(QStringLiteral("SELECT * FROM nincs_ilyen_tabla"));
            });
            QTest::qWait(50);
        } else if (Mode() == "exit") {
            std::exit(0);
        } else if (Mode() != "setup") {
            TestEnv::Instance().Admin().exec(QStringLiteral("SELECT * FROM nincs_ilyen_tabla"));
        }
    }
    void theNextFunctionRuns() {
        QCOMPARE(TestEnv::Instance().Admin().scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    }
};

CV_TEST_MAIN(UnexpectedErrorProbe)
#include "unexpected_error_probe.moc"
