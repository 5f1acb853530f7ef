// SPDX-License-Identifier: LicenseRef-Corvantis
// The opening stock of a new product: the receipt's rows with the product's stock figures in one
// transaction of their own, the serial number, event 10008, the repricing from the margin, and a
// failed receipt that leaves the product saved without stock.
#include "ProductsFixture.h"

#include "common/SettingsStore.h"
#include "products/editor/OpeningStock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDate>

using namespace cv;
using namespace cv::products;
using cv::test::ScriptedDialogs;

// Calls SaveOpeningStock directly, without an editor window, and reads the outcome back from the
// database, the scripted dialogs and the fixture's event list. product() and values() build
// matching arguments, and a test then changes just the fields it is about. One fixture lives for
// the whole class and init() clears it before every test, which the checks depend on: they read
// whole tables such as bizonylat and konyv without filtering by product.
class TestOpeningStock : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;

    OpeningStockProduct product(int id) {
        OpeningStockProduct p;
        p.id = id;
        p.name = "Csavarhúzó";
        p.unit = "db";
        p.vatCode = "27";
        p.vatRate = 27;
        p.customsCode = "8205";
        return p;
    }
    // Net and gross are worked out here, not by the code under test: values(2, 10, 10) gives net
    // 100 and gross 127. The factor 1.27 has to agree with the vatRate of 27 in product().
    OpeningStockValues values(int warehouse, double quantity, double price) {
        OpeningStockValues v;
        v.warehouse = warehouse;
        v.quantity = quantity;
        v.unitPrice = price;
        v.net = quantity * price;
        v.gross = v.net * 1.27;
        v.currencyName = "Ft";
        v.remark = "Nyitókészlet";
        v.department = 3;
        v.job = 4;
        return v;
    }

private slots:
    void initTestCase() { fx = std::make_unique<test::ProductsFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clearProducts();
        fx->setting("Aktmennyiseg", "0");
    }

    void theReceiptAndTheProductsStockCommitTogether() {
        const int id = fx->product("CS1", "Csavarhúzó");
        OpeningStockValues v = values(2, 10, 10);
        v.serialNumberShown = true;
        v.serialNumber = "SN-1";
        ScriptedDialogs dialogs;
        QVERIFY(SaveOpeningStock(product(id), v));
        CV_VERIFY_DIALOGS_DONE(dialogs);

        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // The tables start empty, so the highest number is that of the one document just written;
        // the ledger row and the event must both carry it.
        const QString document = fx->scalar("SELECT max(sorszam) FROM bizonylat").toString();
        QCOMPARE(fx->rows("SELECT mozgasnem, netto, brutto, forras, cel, reszlegszam, munkaszam, "
                          "to_char(datum, 'YYYY-MM-DD') FROM bizonylat"),
                 QStringList{"B | 100 | 127 | 0 | 2 | 3 | 4 | " + today});
        // The two ledger tables share sorszam, so the join yields one row for the posted item. The
        // tax of 27 is gross 127 less net 100, and the purchase price is the unit price of 10.
        QCOMPARE(fx->rows("SELECT k.mozgaskod, k.bizonylatszam, k.arukod, k.mennyiseg, k.egysegar, k.netto, "
                          "k.afaertek, "
                          "k.brutto, k.beszerzesiar, k.valutanem, k2.arumegnevezes, k2.vtsz, k2.gyariszam, "
                          "k2.engedmenyszazalek FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam"),
                 QStringList{
                     QStringLiteral("B | %1 | %2 | 10 | 10 | 100 | 27 | 127 | 10 | Ft | Csavarhúzó | 8205 | "
                                    "SN-1 | 100")
                         .arg(document)
                         .arg(id)});
        QCOMPARE(fx->rows("SELECT rakkod, arukod, mennyiseg FROM rakkesz"),
                 QStringList{QStringLiteral("2 | %1 | 10").arg(id)});
        // merlegar holds the value of the stock, 10 pieces at 10 making 100, while beszerzesiar is
        // the price of one piece.
        QCOMPARE(fx->rows("SELECT mennyiseg, merlegdb, merlegar, beszerzesiar FROM aru2 WHERE kod = ?", {id}),
                 QStringList{"10 | 10 | 100 | 10"});
        QCOMPARE(fx->rows("SELECT raktarkod, gyariszam, mennyiseg FROM gyariszam"),
                 QStringList{"2 | SN-1 | 10"});
        QCOMPARE(fx->events, QStringList{QStringLiteral("10008|%1|Nyitó tétel").arg(document)});
    }

    void aSerialNumberOnlyWhenItsFieldIsShown() {
        const int id = fx->product("CS2", "Csavar");
        OpeningStockValues v = values(1, 1, 5);
        // Only the number is filled in; without the flag it must reach neither gyariszam nor
        // konyv2.
        v.serialNumber = "SN-2";
        QVERIFY(SaveOpeningStock(product(id), v));
        QCOMPARE(fx->count("SELECT count(*) FROM gyariszam"), 0);
        QCOMPARE(fx->scalar("SELECT gyariszam FROM konyv2").toString(), QString());
    }

    void aFailedReceiptLeavesTheProductWithoutStock() {
        const int id = fx->product("CS3", "Fogó");
        // A warehouse code the stock table cannot hold makes the last statements fail.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        // Because the failure comes after earlier statements have succeeded, the checks below
        // prove that those rows are rolled back, not merely that nothing was begun.
        QVERIFY(!SaveOpeningStock(product(id), values(70000, 4, 10)));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral(
                     "Nyitótétel rögzítésekor hiba történt ! A termék adatait rögzítettem. A nyitótétel "
                     "rögzítését pótolhatja a Készletkönyvelés/Bevét funkcióval."));
        QCOMPARE(fx->count("SELECT count(*) FROM bizonylat") + fx->count("SELECT count(*) FROM konyv") +
                     fx->count("SELECT count(*) FROM rakkesz"),
                 0);
        QCOMPARE(fx->rows("SELECT mennyiseg, beszerzesiar FROM aru2 WHERE kod = ?", {id}),
                 QStringList{"0 | NULL"});
        QVERIFY(fx->events.isEmpty());
    }

    void aMarginRepricesFromTheOpeningPrice() {
        const int id = fx->product("CS4", "Kalapács", {{"haszonkulcs", 20.0}, {"netto1", 1.0}});
        // No dialog is scripted in this test; with this setting at "0" the repricing goes through
        // without a confirmation.
        WriteRegistryString("Beállítások\\", "EladArFrissHaszonkMegerősítőLátható", "0");
        OpeningStockProduct p = product(id);
        p.priceCalculation = true;
        p.margin = 20;
        QVERIFY(SaveOpeningStock(p, values(1, 2, 100)));
        // The opening price of 100 with a margin of 20 % gives 100 * 1.20 = 120, replacing the 1
        // stored before.
        QCOMPARE(fx->scalar("SELECT netto1 FROM aru2 WHERE kod = ?", {id}).toDouble(), 120.0);

        // Without the price calculation the prices stay as entered.
        const int other = fx->product("CS5", "Véső", {{"haszonkulcs", 20.0}, {"netto1", 1.0}});
        // This product has the same stored margin of 20 as the first, so what decides is the
        // priceCalculation flag, not the margin in the table.
        QVERIFY(SaveOpeningStock(product(other), values(1, 2, 100)));
        QCOMPARE(fx->scalar("SELECT netto1 FROM aru2 WHERE kod = ?", {other}).toDouble(), 1.0);
    }
};

CV_TEST_MAIN(TestOpeningStock)
#include "test_openingstock.moc"
