// SPDX-License-Identifier: LicenseRef-Corvantis
// The price rules of the product editor on the server's rounding: net to gross and back per
// currency decimals, the gross that no rounded net reaches and its warning, the levels filled from
// level 1, and the price-list dialog's own conversions.
#include "ProductsFixture.h"

#include "common/SettingsStore.h"
#include "products/editor/ProductPrices.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QPushButton>

using namespace cv;
using namespace cv::products;
using cv::test::ScriptedDialogs;

// Tables of worked amounts drive the price functions directly. The fixture is created before the
// first call, since the rounding is the server's, though no test here reads products from it.
class TestProductPrices : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;

private slots:
    void initTestCase() { fx = std::make_unique<test::ProductsFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    // The reachable column matters for the rows that enter a gross; for a net it is not read.
    void levelPrices_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("vat");
        QTest::addColumn<QString>("entered"); // "net" or "gross"
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("gross");
        QTest::addColumn<bool>("reachable");
        // The gross comes from the rounded net: 1000 × 1.27 is 1270, while 1000.4 × 1.27 would
        // round to 1271.
        QTest::newRow("net, 0 decimals") << 0 << 27.0 << "net" << 1000.4 << 1000.0 << 1270.0 << true;
        // A half rounds up, so 10.005 becomes 10.01, and 10.01 × 1.27 = 12.7127 gives 12.71.
        QTest::newRow("net, 2 decimals") << 2 << 27.0 << "net" << 10.005 << 10.01 << 12.71 << true;
        QTest::newRow("net, 5 %") << 2 << 5.0 << "net" << 99.99 << 99.99 << 104.99 << true;
        // 100 / 1.27 rounds to 78.74, and 78.74 × 1.27 = 99.9998 rounds back to 100.00, which
        // makes this gross reachable.
        QTest::newRow("gross 100.00 at 27 %") << 2 << 27.0 << "gross" << 100.0 << 78.74 << 100.0 << true;
        QTest::newRow("gross 1270 at 27 %, 0 decimals")
            << 0 << 27.0 << "gross" << 1270.0 << 1000.0 << 1270.0 << true;
        // Net 1 gives 1.27, rounded to 1, and net 2 gives 2.54, rounded to 3, so no whole net
        // yields 2. The result holds the gross of the rounded net, 3, not the 2 entered.
        QTest::newRow("unreachable gross, 0 decimals") << 0 << 27.0 << "gross" << 2.0 << 2.0 << 3.0 << false;
        QTest::newRow("gross, no VAT") << 2 << 0.0 << "gross" << 55.55 << 55.55 << 55.55 << true;
        // 0.787 gives 0.99949, rounded to 0.999, and 0.788 gives 1.00076, rounded to 1.001; 1.000
        // falls between them.
        QTest::newRow("unreachable gross, 3 decimals")
            << 3 << 27.0 << "gross" << 1.0 << 0.787 << 0.999 << false;
    }
    void levelPrices() {
        QFETCH(int, decimals);
        QFETCH(double, vat);
        QFETCH(QString, entered);
        QFETCH(double, value);
        QFETCH(double, net);
        QFETCH(double, gross);
        QFETCH(bool, reachable);
        if (entered == "net") {
            QCOMPARE(LevelFromNet(value, vat, decimals), (PricePair{net, gross}));
        } else {
            QCOMPARE(IsGrossReachable(value, vat, decimals), reachable);
            QCOMPARE(LevelFromGross(value, vat, decimals), (PricePair{net, gross}));
        }
    }

    void levelsFilledFromLevel1KeepTheirProportion() {
        // The gross is scaled from level 1's gross, not recomputed from the new net.
        QCOMPARE(LevelFromLevel1({1000, 1271}, 90, 0), (PricePair{900, 1144}));
        QCOMPARE(LevelFromLevel1({10.01, 12.71}, 70, 2), (PricePair{7.01, 8.9}));
    }

    void thePriceListDialogHasItsOwnRules_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("vat");
        QTest::addColumn<double>("gross");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<double>("net");
        QTest::newRow("2 decimals") << 2 << 27.0 << 127.0 << true << 100.0;
        // As in the editor, 2 / 1.27 rounds to a net of 2, whose own gross would be 3.
        QTest::newRow("0 decimals, unreachable") << 0 << 27.0 << 2.0 << false << 2.0;
        QTest::newRow("EUR at 5 %") << 2 << 5.0 << 10.5 << true << 10.0;
    }
    void thePriceListDialogHasItsOwnRules() {
        QFETCH(int, decimals);
        QFETCH(double, vat);
        QFETCH(double, gross);
        QFETCH(bool, reachable);
        QFETCH(double, net);
        QCOMPARE(IsPriceListGrossReachable(gross, vat, decimals), reachable);
        QCOMPARE(PriceListNetFromGross(gross, vat, decimals), net);
        // The net is rounded before the VAT is added: 100.00 gives 127.00, while 100.004 × 1.27
        // would round to 127.01. The values are fixed, so the check repeats with every row.
        QCOMPARE(PriceListGrossFromNet(100.004, 27, 2), 127.0);
    }

    void theUnreachableGrossWarningCanBeSuppressed() {
        // The setting outlives a run, so it is put back to 0 first; otherwise the window might not
        // appear for the script.
        WriteRegistryString("Beállítások\\NoShow", "NeJelenjenMegRosszBrutto", "0");
        ScriptedDialogs dialogs;
        dialogs.whenShown("UzenetForm", [](QDialog& d) {
            auto* box = d.findChild<QCheckBox*>("cbNoshow");
            QVERIFY(box);
            // The box has to be ticked before the button is clicked, because the click ends the
            // dialog.
            box->setChecked(true);
            d.findChild<QPushButton*>("Button1")->click();
        });
        // The first call shows the window and returns true for the button pressed by the script;
        // the tick must be stored by then for the next call.
        QVERIFY(ConfirmUnreachableGross());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // No window any more: the answer is OK.
        QVERIFY(ConfirmUnreachableGross());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

CV_TEST_MAIN(TestProductPrices)
#include "test_productprices.moc"
