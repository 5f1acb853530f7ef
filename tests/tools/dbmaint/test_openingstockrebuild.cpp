// SPDX-License-Identifier: LicenseRef-Corvantis
#include "RepairTestFixture.h"
#include "core/schema/CompanySchema.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/dbmaint/OpeningStockRebuild.h"
#include "tools/dbmaint/RepairContext.h"

#include <QDate>

using namespace cv;
using namespace cv::dbmaint;

// Checks the rebuild of a new year's opening receipts from the stock and prices the previous year
// left. Two databases take part: the fixture's company year, where the receipts are overwritten,
// and a 2025 schema with its own connection, which supplies the figures. init builds both anew for
// each test; a test then picks the costing method, books old products and receipts, adds opening
// receipts to be overwritten and runs the rebuild on a context made from both. Successful runs are
// compared by their rows, refused or cancelled ones by a hash of the ledger taken before and
// after.
class TestOpeningStock : public QObject {
    Q_OBJECT
    std::unique_ptr<test::RepairTestFixture> rf;
    // Borrowed from rf and set in init. It dangles once cleanup has reset rf, so no helper may use
    // it before the next init.
    test::ShopFixture* fx = nullptr;
    std::unique_ptr<DbConnection> previous;

    DbConnection& db() { return fx->db(); }
    RepairContext context() { return rf->context(previous.get()); }
    // A product of the previous year with its stock rows (warehouse, quantity).
    int oldProduct(const QString& name, const QVariantMap& aru2, const QList<QPair<int, double>>& stock) {
        DbConnection& p = *previous;
        // The generated kod is needed first, since the rows below refer to the product by it.
        const int id =
            p.scalar(QStringLiteral("INSERT INTO aru1 (arukod, hely) VALUES (?, 'A') RETURNING kod"), {name})
                .toInt();
        // Figures missing from the map are stored as 0, so a case names just those its costing
        // method needs.
        p.exec(QStringLiteral(
                   "INSERT INTO aru2 (kod, afakod, mee, vtsz, mennyiseg, merlegdb, merlegar, elszamoloar) "
                   "VALUES (?, '27', 'kg', '8471', ?, ?, ?, ?)"),
               {id, aru2.value("mennyiseg", 0), aru2.value("merlegdb", 0), aru2.value("merlegar", 0),
                aru2.value("elszamoloar", 0)});
        p.exec(QStringLiteral("INSERT INTO aru3 (kod, megnevezes) VALUES (?, ?)"), {id, name});
        // Nothing here makes these quantities agree with mennyiseg above; the caller keeps the
        // totals equal, as 12 with 8 and 4.
        for (const auto& [warehouse, quantity] : stock)
            p.exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (?, ?, ?)"),
                   {warehouse, id, quantity});
        return id;
    }
    // Books a valid receipt: not voided, and with a document number, which the opening receipts
    // lack. No date is passed, so the order of calls decides which receipt is the newer one for
    // FIFO.
    void oldReceipt(int product, double quantity, double price) {
        previous->exec(
            QStringLiteral("INSERT INTO konyv (afakod, arukod, mennyiseg, egysegar, mozgaskod, rontott, "
                           "kegysegar, kmennyiseg, mee, bizonylatszam) VALUES ('27', ?, ?, ?, 'B', 0, 2, "
                           "2, 'kg', '5')"),
            {product, quantity, price});
    }
    // An upsert, so it works whether or not the new schema already holds the setting.
    void method(const QString& name) {
        previous->exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Keszletertek szamitasa', ?) "
                                      "ON CONFLICT (cim) DO UPDATE SET ertek = EXCLUDED.ertek"),
                       {name});
    }
    // Opening receipts of the company year (movement "B" without a document number).
    QList<int> openingReceipts(int count) {
        QList<int> rows;
        // Product codes from 900 up, with quantity and price 1, are fillers the rebuild has to
        // replace. The serials are returned in booking order, so the first one is the first to be
        // overwritten.
        for (int i = 0; i < count; ++i)
            rows << fx->ledger(QStringLiteral("B"), 900 + i, 1, 1, {{"bizonylatszam", QString()}});
        return rows;
    }
    // Fingerprint of the ledger: whole rows as text, sorted before hashing so that the order in
    // which the database returns them has no effect. UNION ALL keeps equal rows, so a lost
    // duplicate shows too. Changes outside konyv and konyv2 go unnoticed.
    QString itemHash() {
        return db()
            .scalar(QStringLiteral(
                "SELECT md5(string_agg(x::text, '|' ORDER BY x::text)) FROM (SELECT k::text FROM "
                "konyv k UNION ALL SELECT k2::text FROM konyv2 k2) x"))
            .toString();
    }
    QString logText() { return rf->logText(); }

private slots:
    void init() {
        DbConnection& admin = test::TestEnv::Instance().Admin();
        // Removes what an earlier test left, because the same schema name is created again below.
        // The raised message level mutes the notices of the cascading drop and is reset at once.
        admin.exec(
            QStringLiteral("SET client_min_messages = warning; DROP SCHEMA IF EXISTS cv_szamla_bolt_2025 "
                           "CASCADE; RESET client_min_messages"));
        rf = std::make_unique<test::RepairTestFixture>();
        fx = &rf->shop();
        fx->currency(1, QStringLiteral("Ft"), 2, 2, 0, 0, 0);
        fx->vat(QStringLiteral("27"), 27);
        fx->warehouse(1);
        CompanySchema::Create(admin, QStringLiteral("cv_szamla_bolt_2025"), SchemaMarket::Hungarian,
                              fx->company().login());
        previous = std::make_unique<DbConnection>(QStringLiteral("elozo"));
        // Copies the fixture connection's parameters, so fx must be set by now. The database name
        // is replaced by the name of the schema just created.
        ConnectionParams params = db().params();
        params.database = QStringLiteral("cv_szamla_bolt_2025");
        previous->setParams(params);
        previous->open();
        // Cleared first so that exactly one currency, code 1, remains whatever rows the new schema
        // came with.
        previous->exec(QStringLiteral("DELETE FROM valuta"));
        previous->exec(
            QStringLiteral("INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, kafa, "
                           "knetto, afanelkul, nyelv, kbrutto, kvbrutto) VALUES (1, 'HUF', 1, 'Forint', "
                           "2, 0, 2, 0, 0, 0, 0)"));
    }
    void cleanup() {
        // Closed before the fixture goes, the reverse of the order in which init made them.
        previous.reset();
        rf.reset();
    }

    // FIFO: the total stock of 12 is valued at its newest receipts (5 at 300, then 7 of 10 at 200);
    // each stock row overwrites one opening receipt in row order, and the third receipt goes.
    void fifoOverwritesInOrderAndDeletesTheRest() {
        method(QStringLiteral("FIFO"));
        const int p = oldProduct(QStringLiteral("Csavar"), {{"mennyiseg", 12}}, {{1, 8}, {2, 4}});
        // The cheaper receipt is booked first and so counts as the older one. Taken oldest first,
        // the stock would be priced at (10 x 200 + 2 x 300) / 12 = 216.6667 instead.
        oldReceipt(p, 10, 200);
        oldReceipt(p, 5, 300);
        const QList<int> receipts = openingReceipts(3);
        RepairContext c = context();
        QVERIFY(OpeningStockRebuild::NyitoBevetJavitas(c));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // 5 x 300 + 7 x 200 = 2900, and 2900 / 12 = 241.6667 for both rows. The net comes from the
        // unrounded price: 8 x 241.6667 gives 1933.33, while a price cut to 241.67 would give
        // 1933.36. The two spaces after B in the expected text enclose the empty document number.
        QCOMPARE(
            fx->rows(QStringLiteral(
                "SELECT k.sorszam, CAST(k.datum AS date), k.arukod, k.forras, k.cel, k.mennyiseg, k.mee, "
                "round(CAST(k.egysegar AS numeric), 4), k.netto, k.valutanem, k.mozgaskod, k.bizonylatszam, "
                "k2.arumegnevezes, k2.vtsz, k2.megjegyzes, k2.engedmenyszazalek FROM konyv k JOIN konyv2 k2 "
                "ON k2.sorszam = k.sorszam ORDER BY k.sorszam")),
            QStringList({QStringLiteral("%1 %2 %3 0 1 8 kg 241.6667 1933.33 HUF B  Csavar 8471 Nyitó "
                                        "bevételezés 100")
                             .arg(receipts[0])
                             .arg(today)
                             .arg(p),
                         QStringLiteral("%1 %2 %3 0 2 4 kg 241.6667 966.67 HUF B  Csavar 8471 Nyitó "
                                        "bevételezés 100")
                             .arg(receipts[1])
                             .arg(today)
                             .arg(p)}));
        const QString text = logText();
        QVERIFY(
            text.contains(QStringLiteral("* Nyitó bevételezések javítása. Javításra kerülő adatbázis: "
                                         "cv_szamla_bolt_2026\n* Forrásadatbázis: cv_szamla_bolt_2025\n")));
        // The text is searched as one unbroken block, so no line about the deleted third receipt
        // may stand between the second record and the closing message.
        QVERIFY(text.contains(QStringLiteral("%1. rekord javítása\n%2. rekord javítása\n"
                                             "A helytelen nyitóbevétek javítása sikeresen befejeződött!\n")
                                  .arg(receipts[0])
                                  .arg(receipts[1])));
    }

    // The new year's warehouse stock follows the rebuilt opening receipts in the same run: the stale
    // balances of 5 and 7 become the 3 and 6 the previous year left.
    void theWarehouseStockFollowsTheRebuiltReceipts() {
        method(QStringLiteral("FIFO"));
        const int screw = oldProduct(QStringLiteral("Csavar"), {{"mennyiseg", 3}}, {{1, 3}});
        const int nut = oldProduct(QStringLiteral("Anya"), {{"mennyiseg", 6}}, {{1, 6}});
        oldReceipt(screw, 10, 200);
        oldReceipt(nut, 10, 50);
        // oldProduct writes to the previous year alone, so the products are added here under the
        // same kod, with the stale balance in both aru2 and rakkesz.
        for (const int p : {screw, nut}) {
            db().exec(QStringLiteral("INSERT INTO aru1 (kod, arukod, hely) VALUES (?, ?, 'A')"),
                      {p, QStringLiteral("T%1").arg(p)});
            db().exec(QStringLiteral("INSERT INTO aru2 (kod, afakod, mennyiseg) VALUES (?, '27', ?)"),
                      {p, p == screw ? 5 : 7});
            db().exec(QStringLiteral("INSERT INTO aru3 (kod, megnevezes) VALUES (?, 'x')"), {p});
            db().exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (1, ?, ?)"),
                      {p, p == screw ? 5 : 7});
        }
        // As many receipts as stock rows: both are overwritten and none is left to delete.
        openingReceipts(2);
        RepairContext c = context();
        QVERIFY(OpeningStockRebuild::NyitoBevetJavitas(c));
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT arukod, rakkod, mennyiseg FROM rakkesz WHERE arukod IN (?, ?) "
                                    "ORDER BY arukod"),
                     {screw, nut}),
            (QStringList{QStringLiteral("%1 1 3").arg(screw), QStringLiteral("%1 1 6").arg(nut)}));
        // Looks at all stock rows, not just the two products: none may differ from what
        // KartonRakkesz gives for its product and warehouse. The date lies far beyond today, which
        // is the date rebuilt receipts carry.
        QCOMPARE(fx->rows(QStringLiteral("SELECT count(*) FROM rakkesz r WHERE r.mennyiseg <> "
                                         "KartonRakkesz(r.arukod, '2099-12-31', r.rakkod)")),
                 QStringList{QStringLiteral("0")});
    }

    void thePriceFollowsThePreviousYearsMethod_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("price");
        // The average is value by quantity, 1250 / 10 = 125. In the next row nothing was received,
        // so there is nothing to divide by and the price has to be 0.
        QTest::newRow("average") << QStringLiteral("Mérlegelt átlagár") << 10.0 << 125.0;
        QTest::newRow("average without receipts") << QStringLiteral("Mérlegelt átlagár") << 0.0 << 0.0;
        QTest::newRow("settlement price") << QStringLiteral("Elszámoló ár") << 10.0 << 90.0;
        // The price stays 0 here although the average and the settlement price are both filled in.
        QTest::newRow("no costing") << QStringLiteral("Nem számol") << 10.0 << 0.0;
    }
    void thePriceFollowsThePreviousYearsMethod() {
        QFETCH(QString, method);
        QFETCH(double, received);
        QFETCH(double, price);
        // The fetched local hides the member function of the same name, hence this->.
        this->method(method);
        // The cases share the value 1250 and the settlement price 90, so a figure taken from the
        // wrong column shows. No receipt is booked in the previous year: these methods must manage
        // with the product row.
        const int p = oldProduct(
            QStringLiteral("Anyag"),
            {{"mennyiseg", 3}, {"merlegdb", received}, {"merlegar", 1250}, {"elszamoloar", 90}}, {{1, 3}});
        openingReceipts(1);
        RepairContext c = context();
        QVERIFY(OpeningStockRebuild::NyitoBevetJavitas(c));
        // %2 stands twice because the unit price and beszerzesiar must be the same figure.
        QCOMPARE(fx->rows(QStringLiteral("SELECT arukod, mennyiseg, egysegar, beszerzesiar FROM konyv")),
                 QStringList({QStringLiteral("%1 3 %2 %2").arg(p).arg(price)}));
    }

    // Two rows to write and one receipt to write them over: the log says so, nothing changes.
    void tooFewReceiptsChangeNothing() {
        // This method needs no receipts from the previous year, so the number of opening receipts
        // is the one reason left to refuse.
        method(QStringLiteral("Elszámoló ár"));
        oldProduct(QStringLiteral("Anyag"), {{"mennyiseg", 5}}, {{1, 3}, {2, 2}});
        openingReceipts(1);
        const QString before = itemHash();
        RepairContext c = context();
        QVERIFY(!OpeningStockRebuild::NyitoBevetJavitas(c));
        QCOMPARE(itemHash(), before);
        // The result and the log carry different sentences; the one in the result adds that the
        // database is unchanged.
        QCOMPARE(c.result.text(),
                 QStringLiteral("A javítás nem végezhető el automatikusan, mert a javításra jelölt "
                                "rekordok száma nagyobb, mint a könyvelt nyitó bevételezéseké; az "
                                "adatbázis nem változott."));
        QVERIFY(logText().contains(
            QStringLiteral("A javítás nem végezhető el automatikusan mert a javításra "
                           "jelölt rekordok száma nagyobb, mint a könyvelt rekordoké.\n")));
    }

    // A previous year without stock to carry (here: FIFO with stock but no valid receipt) would only
    // delete the opening receipts: it is refused.
    void aYearWithoutReceiptsChangesNothing() {
        method(QStringLiteral("FIFO"));
        const int p = oldProduct(QStringLiteral("Anyag"), {{"mennyiseg", 5}}, {{1, 5}});
        // Written directly because oldReceipt sets rontott to 0. The quantity of 5 would cover the
        // stock if a voided receipt counted.
        previous->exec(
            QStringLiteral("INSERT INTO konyv (afakod, arukod, mennyiseg, egysegar, mozgaskod, rontott) "
                           "VALUES ('27', ?, 5, 100, 'B', 1)"),
            {p});
        // Two receipts for one stock row, so the refusal cannot come from their number.
        openingReceipts(2);
        const QString before = itemHash();
        RepairContext c = context();
        QVERIFY(!OpeningStockRebuild::NyitoBevetJavitas(c));
        QCOMPARE(itemHash(), before);
        QCOMPARE(c.result.text(),
                 QStringLiteral("Az előző év adatbázisa (cv_szamla_bolt_2025) nem ad nyitókészletet "
                                "(nincs készlete vagy érvényes bevételezése); a nyitó bevételezések nem "
                                "változtak."));
    }

    void aCancelChangesNothing() {
        method(QStringLiteral("Elszámoló ár"));
        oldProduct(QStringLiteral("Anyag"), {{"mennyiseg", 5}}, {{1, 3}, {2, 2}});
        // Three receipts for two stock rows, so a full run would have to both overwrite and
        // delete.
        openingReceipts(3);
        const QString before = itemHash();
        // The rounds share one data set without a new init, which works because a round that
        // changed the ledger fails its own hash check.
        for (int at = 1; at <= 3; ++at) {
            RepairContext c = rf->cancelledAt(at, previous.get());
            QVERIFY(!OpeningStockRebuild::NyitoBevetJavitas(c));
            QCOMPARE(itemHash(), before);
        }
        // The completion mark must stay unset, since it is what lets a log close as finished.
        QVERIFY(!rf->log().Completed());
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after it.
CV_TEST_MAIN(TestOpeningStock)
#include "test_openingstockrebuild.moc"
