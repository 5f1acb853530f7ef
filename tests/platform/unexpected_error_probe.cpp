// SPDX-License-Identifier: LicenseRef-Corvantis
// A test program that meets an error nobody expected, for test_unexpectederrors. The mode in
// CV_PROBE_MODE says where: in a test function (the default), in the set-up of the whole program, in
// an event handler while a function waits, or by ending the program in the middle of a function. In
// the mode "cleanup" functions that make rows fail in their middle, and the next ones make the same
// rows again.
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QTimer>

#include <cstdlib>

using cv::test::TestEnv;

namespace {
QByteArray Mode() {
    return qgetenv("CV_PROBE_MODE");
}

cv::DbConnection& Database() {
    return TestEnv::Instance().Admin();
}

// The two rows the clean-up functions make under a primary key, taken back when the function ends;
// a function that finds them left behind fails on the key.
cv::test::Finally<void (*)()> MadeRows() {
    Database().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS public.sorok (kod integer PRIMARY KEY)"));
    Database().exec(QStringLiteral("INSERT INTO public.sorok VALUES (1), (2)"));
    return cv::test::Finally<void (*)()>([] { Database().exec(QStringLiteral("DELETE FROM public.sorok")); });
}
int RowCount() {
    return Database().scalar(QStringLiteral("SELECT count(*) FROM public.sorok")).toInt();
}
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
    void aFailedCheckTakesItsRowsBack() {
        if (Mode() != "cleanup")
            QSKIP("the clean-up mode only");
        const auto rows = MadeRows();
        QCOMPARE(RowCount(), 3);
    }
    void theRowsAreFreeAfterAFailedCheck() {
        if (Mode() != "cleanup")
            QSKIP("the clean-up mode only");
        const auto rows = MadeRows();
        QCOMPARE(RowCount(), 2);
    }
    void anUnexpectedErrorTakesItsRowsBack() {
        if (Mode() != "cleanup")
            QSKIP("the clean-up mode only");
        const auto rows = MadeRows();
        Database().exec(QStringLiteral("SELECT * FROM nincs_ilyen_tabla"));
    }
    void theRowsAreFreeAfterAnUnexpectedError() {
        if (Mode() != "cleanup")
            QSKIP("the clean-up mode only");
        const auto rows = MadeRows();
        QCOMPARE(RowCount(), 2);
    }
    void aCleanUpThatFailsFailsItsFunction() {
        if (Mode() != "cleanup")
            QSKIP("the clean-up mode only");
        const cv::test::Finally undo(
            [] { Database().exec(QStringLiteral("DELETE FROM nincs_ilyen_tabla")); });
    }
    void theFunctionAfterAFailedCleanUpRuns() {
        if (Mode() != "cleanup")
            QSKIP("the clean-up mode only");
        const auto rows = MadeRows();
        QCOMPARE(RowCount(), 2);
    }
};

CV_TEST_MAIN(UnexpectedErrorProbe)
#include "unexpected_error_probe.moc"
