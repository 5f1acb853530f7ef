// SPDX-License-Identifier: LicenseRef-Corvantis
// The test harness itself: an error a test function did not expect fails that function by name, with
// the server's words, and the program goes on with its other functions; a program that cannot set up,
// whose whole set-up fails or that ends in the middle of a function exits with a failure, so that
// CTest counts it failed; a function that fails in its middle takes back what it made, so the next
// function starts clean.
#include "support/TestMain.h"

#include <QProcess>
#include <QProcessEnvironment>

class TestUnexpectedErrors : public QObject {
    Q_OBJECT

    struct Outcome {
        int exitCode = -1;
        QString out;
    };
    static Outcome runProbe(const QString& mode, const QString& host = {}) {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CV_PROBE_MODE"), mode);
        if (!host.isEmpty())
            env.insert(QStringLiteral("CV_TEST_PGHOST"), host);
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(CV_UNEXPECTED_ERROR_PROBE), QStringList());
        if (!probe.waitForFinished(120000) || probe.exitStatus() != QProcess::NormalExit)
            return {};
        return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput())};
    }

private slots:
    void anUnexpectedErrorFailsItsFunctionAndTheOthersRun_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("in the function") << QString();
        QTest::newRow("in an event handler while the function waits") << QStringLiteral("event");
    }
    void anUnexpectedErrorFailsItsFunctionAndTheOthersRun() {
        QFETCH(QString, mode);
        const Outcome o = runProbe(mode);
        QCOMPARE(o.exitCode, 1);
        QVERIFY2(o.out.contains(QLatin1String("FAIL!  : UnexpectedErrorProbe::aStatementTheServerRefuses() "
                                              "unexpected exception: EDbError (42P01)")),
                 qPrintable(o.out));
        QVERIFY2(o.out.contains(QLatin1String("relation \"nincs_ilyen_tabla\" does not exist")),
                 qPrintable(o.out));
        QVERIFY2(o.out.contains(QLatin1String("PASS   : UnexpectedErrorProbe::theNextFunctionRuns()")),
                 qPrintable(o.out));
        QVERIFY2(o.out.contains(QLatin1String("Totals: 3 passed, 1 failed")), qPrintable(o.out));
    }

    // The functions of the probe make the same rows under a primary key one after the other: one that
    // fails a check or meets an error in its middle takes its rows back, and the next one passes; a
    // clean-up that fails fails its own function, with the server's words, and the next one runs.
    void aFailureFailsOnlyItsOwnFunction_data() {
        QTest::addColumn<QString>("said");
        QTest::newRow("a failed check") << QStringLiteral(
            "FAIL!  : UnexpectedErrorProbe::aFailedCheckTakesItsRowsBack() Compared values are "
            "not the same");
        QTest::newRow("the function after the failed check")
            << QStringLiteral("PASS   : UnexpectedErrorProbe::theRowsAreFreeAfterAFailedCheck()");
        QTest::newRow("an unexpected error")
            << QStringLiteral("FAIL!  : UnexpectedErrorProbe::anUnexpectedErrorTakesItsRowsBack() unexpected "
                              "exception: EDbError (42P01)");
        QTest::newRow("the function after the error")
            << QStringLiteral("PASS   : UnexpectedErrorProbe::theRowsAreFreeAfterAnUnexpectedError()");
        QTest::newRow("a clean-up that fails")
            << QStringLiteral("FAIL!  : UnexpectedErrorProbe::aCleanUpThatFailsFailsItsFunction() the "
                              "clean-up failed: EDbError (42P01)");
        QTest::newRow("the function after the failed clean-up")
            << QStringLiteral("PASS   : UnexpectedErrorProbe::theFunctionAfterAFailedCleanUpRuns()");
    }
    void aFailureFailsOnlyItsOwnFunction() {
        QFETCH(QString, said);
        const Outcome o = runProbe(QStringLiteral("cleanup"));
        QVERIFY2(o.exitCode > 0, qPrintable(o.out));
        QVERIFY2(o.out.contains(said), qPrintable(o.out));
    }

    void aProgramThatCannotRunWholeFails_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("said");
        QTest::newRow("no cluster to make its database on")
            << QString() << QStringLiteral("/nincs/ilyen/mappa")
            << QStringLiteral(
                   "FAIL!  : UnexpectedErrorProbe cannot set up: the test database cannot be made");
        QTest::newRow("its whole set-up fails")
            << QStringLiteral("setup") << QString()
            << QStringLiteral("FAIL!  : UnexpectedErrorProbe::initTestCase() unexpected exception");
        QTest::newRow("it ends in the middle of a function")
            << QStringLiteral("exit") << QString()
            << QStringLiteral("FAIL!  : the test program ended before its last function had returned");
    }
    void aProgramThatCannotRunWholeFails() {
        QFETCH(QString, mode);
        QFETCH(QString, host);
        QFETCH(QString, said);
        const Outcome o = runProbe(mode, host);
        QVERIFY2(o.exitCode > 0, qPrintable(o.out));
        QVERIFY2(o.out.contains(said), qPrintable(o.out));
        QVERIFY2(!o.out.contains(QLatin1String("PASS   : UnexpectedErrorProbe::theNextFunctionRuns()")),
                 qPrintable(o.out));
    }
};

CV_TEST_MAIN(TestUnexpectedErrors)
#include "test_unexpectederrors.moc"
