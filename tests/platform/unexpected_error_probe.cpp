// SPDX-License-Identifier: LicenseRef-Corvantis
// A test program whose first function meets a database error nobody expected, for
// test_unexpectederrors: the error must fail that function by name, and the next function must run.
#include "support/TestMain.h"

using cv::test::TestEnv;

class UnexpectedErrorProbe : public QObject {
    Q_OBJECT

private slots:
    void aStatementTheServerRefuses() {
        TestEnv::Instance().Admin().exec(QStringLiteral("SELECT * FROM nincs_ilyen_tabla"));
    }
    void theNextFunctionRuns() {
        QCOMPARE(TestEnv::Instance().Admin().scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    }
};

CV_TEST_MAIN(UnexpectedErrorProbe)
#include "unexpected_error_probe.moc"
