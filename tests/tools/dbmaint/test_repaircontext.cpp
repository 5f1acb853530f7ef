// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ShopFixture.h"
#include "support/TestMain.h"
#include "tools/dbmaint/RepairContext.h"

#include <QFile>
#include <QTemporaryDir>

using namespace cv;
using namespace cv::dbmaint;

namespace {

// Checks what the repairs share: the log file, the rounding and gross calculation, and the reading
// of decimal places from a company database. The log test runs several logs over one folder and
// finds their lines by fixed index, so an extra line written by one run shifts the expectations
// for the later ones. LogLines supports this by splitting the whole file at line breaks, which
// keeps empty lines in the count. The arithmetic tests need no database; the one for the settings
// builds its own shop.
QStringList LogLines(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

} // namespace

class TestRepairContext : public QObject {
    Q_OBJECT
private slots:
    void theLogIsAppendedToAndClosesByItsCompletionMark() {
        QTemporaryDir dir;
        {
            RepairLog log(dir.path());
            log.OpenRepairLog();
            log.WriteHeader(QStringLiteral("* Raktárkészlet újraszámítása. Adatbázisnév: ceg_2026"));
            log.CloseRepairLog(false);
        }
        QStringList lines = LogLines(dir.filePath(QStringLiteral("repairlog.txt")));
        QCOMPARE(lines[0], QStringLiteral("* "));
        QCOMPARE(lines[1], QStringLiteral("* Raktárkészlet újraszámítása. Adatbázisnév: ceg_2026"));
        QVERIFY(lines[2].startsWith(QStringLiteral("* Időpont: ")));
        QCOMPARE(lines[3], QStringLiteral("* "));
        QCOMPARE(lines[4], QString());
        // Nothing completed: the run counts as interrupted.
        QVERIFY(lines[5].startsWith(QStringLiteral("Megszakítva: ")));
        {
            // A second log on the same folder has to continue the file. The first run ended at
            // index 5 and two lines precede this run's text, so the text is at 8 and the closing
            // line at 9.
            RepairLog log(dir.path());
            log.OpenRepairLog();
            log.WriteRepairLog(QStringLiteral("második futás"));
            log.MarkCompleted();
            log.CloseRepairLog(false);
        }
        lines = LogLines(dir.filePath(QStringLiteral("repairlog.txt")));
        QCOMPARE(lines[8], QStringLiteral("második futás"));
        QVERIFY(lines[9].startsWith(QStringLiteral("Befejezve: ")));
        {
            RepairLog log(dir.path());
            log.OpenRepairLog();
            log.MarkCompleted();
            // Passing true outweighs the completion mark. This run writes no text, so after two
            // lines its closing line is at 12.
            log.CloseRepairLog(true); // the user confirmed a cancel
        }
        lines = LogLines(dir.filePath(QStringLiteral("repairlog.txt")));
        QVERIFY(lines[12].startsWith(QStringLiteral("Megszakítva: ")));
    }

    void aLogThatCannotBeWrittenSaysWhere() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("Scripts")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        RepairLog log(dir.filePath(QStringLiteral("Scripts")));
        try {
            // Must throw, as no log file can be created below a path that is itself a file.
            log.OpenRepairLog();
            QFAIL("the log opened");
        } catch (const ECorvantis& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("A javítási napló (")), qPrintable(e.message()));
        }
    }

    void roundingTakesHalvesAwayFromZero_data() {
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("2.5") << 0 << 2.5 << 3.0;
        // Adding a half and rounding down would give -2 here; the sign has to be taken into
        // account.
        QTest::newRow("-2.5") << 0 << -2.5 << -3.0;
        QTest::newRow("2.49") << 0 << 2.49 << 2.0;
        QTest::newRow("-0.5") << 0 << -0.5 << -1.0;
        // 0.125 has an exact binary form, so this is a true half and not one shifted by
        // representation.
        QTest::newRow("0.125 to 2") << 2 << 0.125 << 0.13;
        QTest::newRow("-0.125 to 2") << 2 << -0.125 << -0.13;
        // The 4 is in the tenth decimal: with places capped at 9 it disappears, with 12 it would
        // remain.
        QTest::newRow("12 places as 9") << 12 << 1.0000000004 << 1.0;
    }
    void roundingTakesHalvesAwayFromZero() {
        QFETCH(int, places);
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(RoundDecimals(places, value), rounded);
    }

    void grossIsNetPlusItsRoundedVat() {
        RepairDecimals d;
        d.vat = 0;
        d.gross = 0;
        QCOMPARE(GrossFromNet(d, 27, 1001), 1271.0); // VAT 270.27 -> 270
        d.vat = 2;
        d.gross = 2;
        QCOMPARE(GrossFromNet(d, 27, 10.05), 12.76); // VAT 2.7135 -> 2.71
        // At a rate of 0 the VAT is 0 and the net comes back unchanged.
        QCOMPARE(GrossFromNet(d, 0, 10.05), 10.05);
    }

    void decimalsComeFromTheSettingsAndTheDefaultCurrency() {
        test::ShopFixture fx;
        fx.setting(QStringLiteral("Mennyisegnel tizedesek"), QStringLiteral("3"));
        fx.setting(QStringLiteral("Egysegarnal tizedesek"), QStringLiteral("1"));
        fx.setting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("2"));
        // Currency 1 has 0 places throughout, so reading it in place of the default currency 2
        // would show in the comparisons below.
        fx.currency(1, QStringLiteral("HUF"), 0, 0, 0, 0, 0);
        fx.currency(2, QStringLiteral("EUR"), 4, 2, 2, 2, 2);
        RepairDecimals d = ReadRepairDecimals(fx.db());
        QCOMPARE(d.quantity, 3);
        QCOMPARE(d.defaultCurrency, 2);
        QCOMPARE(d.unitPrice, 4); // the currency's places replace the setting
        QCOMPARE(d.net, 2);
        QCOMPARE(d.vat, 2);
        QCOMPARE(d.gross, 2);
        // A default currency missing from VALUTA leaves the VAT and gross places at 0.
        fx.setting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("9"));
        // The structure is read anew, so the 4 and the 2s of the euro may not linger: the unit
        // price falls back to the setting's 1.
        d = ReadRepairDecimals(fx.db());
        QCOMPARE(d.unitPrice, 1);
        QCOMPARE(d.vat, 0);
        QCOMPARE(d.gross, 0);
    }
};

CV_TEST_MAIN(TestRepairContext)
#include "test_repaircontext.moc"
