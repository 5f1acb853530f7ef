// SPDX-License-Identifier: LicenseRef-Corvantis
// A database error that a test function did not expect fails that function by name, with the
// server's words, and the test program goes on with its other functions and ends as usual.
#include "support/TestMain.h"

#include <QProcess>

class TestUnexpectedErrors : public QObject {
    Q_OBJECT

private slots:
    void anUnexpectedErrorFailsItsFunctionAndTheOthersRun() {
        QProcess probe;
        probe.start(QStringLiteral(CV_UNEXPECTED_ERROR_PROBE), QStringList());
        QVERIFY(probe.waitForFinished(120000));
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 1);
        QVERIFY2(out.contains(QLatin1String("FAIL!  : UnexpectedErrorProbe::aStatementTheServerRefuses() "
                                            "unexpected exception: EDbError (42P01)")),
                 qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("relation \"nincs_ilyen_tabla\" does not exist")),
                 qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("PASS   : UnexpectedErrorProbe::theNextFunctionRuns()")),
                 qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("PASS   : UnexpectedErrorProbe::cleanupTestCase()")),
                 qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("Totals: 3 passed, 1 failed")), qPrintable(out));
    }
};

CV_TEST_MAIN(TestUnexpectedErrors)
#include "test_unexpectederrors.moc"
