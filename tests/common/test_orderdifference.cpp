// SPDX-License-Identifier: LicenseRef-Corvantis
// The difference order of a supplier order after a stock receipt took over part of it: what the
// order keeps, what the new order holds, the incoming figures, and the identifier of the chain.
#include "ShopFixture.h"

#include "common/DataSet.h"
#include "common/DocumentNumbering.h"
#include "common/OrderDifference.h"
#include "common/SessionState.h"
#include "common/Stock.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

using namespace cv;

// One item: product letter, quantity, name and, for the receipt, the index of the order row whose
// identifier the line carries (-2 in the order: a hidden component row).
struct Item {
    QString product;
    double quantity = 0;
    QString name;
    int fromOrderRow = -1;
};
Q_DECLARE_METATYPE(Item)

class TestOrderDifference : public QObject {
    Q_OBJECT
    std::unique_ptr<cv::test::ShopFixture> fx;
    QHash<QString, int> products;

    DbConnection& db() { return fx->db(); }

    int addRow(int order, const QString& product, double quantity, const QString& name, bool hidden) {
        return fx->ledger("M", products.value(product), quantity, 100,
                          {{"bizonylatszam", QString::number(order)},
                           {"forras", 1},
                           {"netto", quantity * 100},
                           {"afakulcs", 27.0},
                           {"afaertek", quantity * 27},
                           {"valutaegysegar", 100.0},
                           {"kegysegar", 2},
                           {"kmennyiseg", 2},
                           {"knetto", 0},
                           {"mee", "db"}},
                          {{"arumegnevezes", name}, {"rejtett", hidden ? 1 : 0}});
    }
    void order(int kod, const QString& identifier) {
        fx->insert("szmegrendeles", {{"kod", kod},
                                     {"azonosito", identifier},
                                     {"evszam", 2026},
                                     {"kelt", "2026-01-10"},
                                     {"netto", 0.0},
                                     {"brutto", 0.0},
                                     {"valutakod", 1},
                                     {"szallitokod", 1},
                                     {"raktarkod", 1},
                                     {"ugyfelkod", 7}});
    }
    QStringList rowsOf(int order) {
        QStringList out;
        QSqlQuery q =
            db().exec("SELECT a.arukod, k.mennyiseg, k2.rejtett, k.netto FROM konyv k JOIN konyv2 k2 ON "
                      "k2.sorszam = k.sorszam JOIN aru1 a ON a.kod = k.arukod WHERE k.mozgaskod = 'M' AND "
                      "k.bizonylatszam = ? ORDER BY k.sorszam",
                      {QString::number(order)});
        while (q.next())
            out << q.value(0).toString() + QString::number(q.value(1).toDouble()) +
                       (q.value(2).toInt() ? "h" : "");
        return out;
    }
    // A stock receipt of `quantity` apples ("Alma") into warehouse 1.
    void receiptOfApples(MemDataSet& items, double quantity) {
        items.addField("Arukod", FieldType::Integer);
        items.addField("Mennyiseg", FieldType::Float);
        items.addField("Mee", FieldType::String, 5);
        items.addField("AruMegnevezes", FieldType::String, 140);
        items.addField("Celkod", FieldType::Integer);
        items.open();
        items.append();
        items.fieldByName("Arukod").setValue(products.value("A"));
        items.fieldByName("Mennyiseg").setValue(quantity);
        items.fieldByName("Mee").setValue("db");
        items.fieldByName("AruMegnevezes").setValue("Alma");
        items.fieldByName("Celkod").setValue(1);
        items.post();
    }
    double incoming(const QString& product) {
        return GetIncomingOrOrderedQuantity(products.value(product), 1, true);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<cv::test::ShopFixture>();
        fx->movementCodes();
        Session().QuantityDecimals = 2;
        Session().UnitPriceDecimals = 2;
        Session().NetDecimals = 0;
        for (const char* p : {"A", "B", "K", "C"})
            products.insert(p, fx->product(p, QString("Termék ") + p));
        db().exec("UPDATE aru2 SET kesztermek = 1 WHERE kod = ?", {products.value("K")});
        fx->insert("alkatreszek", {{"kesztermekkod", products.value("K")},
                                   {"alkatreszkod", products.value("C")},
                                   {"mennyiseg", 2.0}});
    }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->clear({"konyv", "konyv2", "szmegrendeles", "rakkeszm", "beallit"}); }

    // Order 10 with the items of `ordered`, a receipt of `received`: the rows the order keeps, the
    // rows of the difference order (h: hidden), and the incoming figures corrected.
    void receiptAgainstOrder_data() {
        QTest::addColumn<QList<Item>>("ordered");
        QTest::addColumn<QList<Item>>("received");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("difference");
        QTest::addColumn<QString>("incoming"); // product:figure
        using L = QList<Item>;
        QTest::newRow("10/10") << L{{"A", 10, "Alma"}} << L{{"A", 10, "Alma"}} << QStringList{"A10"}
                               << QStringList{} << "A:0";
        QTest::newRow("10/12") << L{{"A", 10, "Alma"}} << L{{"A", 12, "Alma"}} << QStringList{"A10"}
                               << QStringList{} << "A:2";
        QTest::newRow("10/4") << L{{"A", 10, "Alma"}} << L{{"A", 4, "Alma"}} << QStringList{"A4"}
                              << QStringList{"A6"} << "A:0";
        QTest::newRow("missing item") << L{{"A", 10, "Alma"}, {"B", 3, "Bab"}} << L{{"B", 3, "Bab"}}
                                      << QStringList{"B3"} << QStringList{"A10"} << "A:0";
        QTest::newRow("5+5/4") << L{{"A", 5, "Alma"}, {"A", 5, "Alma"}} << L{{"A", 4, "Alma"}}
                               << QStringList{"A4"} << QStringList{"A6"} << "A:0";
        // Two rows of one key taken over whole: the over-delivery counts once.
        QTest::newRow("5+5/12") << L{{"A", 5, "Alma"}, {"A", 5, "Alma"}} << L{{"A", 12, "Alma"}}
                                << QStringList{"A5", "A5"} << QStringList{} << "A:2";
        // A renamed line made from the order item no longer matches it; its quantity corrects the
        // incoming figure of the difference order.
        QTest::newRow("renamed item") << L{{"A", 10, "Alma"}} << L{{"A", 4, "Alma II", 0}} << QStringList{}
                                      << QStringList{"A10"} << "A:4";
        QTest::newRow("assembled product")
            << L{{"K", 10, "Készlet"}, {"C", 20, "Csavar", -2}} << L{{"K", 4, "Készlet"}}
            << QStringList{"K4", "C8h"} << QStringList{"K6", "C12h"} << "C:0";
        // An assembled product that leaves the order whole takes its hidden components with it.
        QTest::newRow("assembled product not taken")
            << L{{"K", 10, "Készlet"}, {"C", 20, "Csavar", -2}, {"A", 1, "Alma"}} << L{{"A", 1, "Alma"}}
            << QStringList{"A1"} << QStringList{"K10", "C20h"} << "C:0";
    }
    void receiptAgainstOrder() {
        QFETCH(QList<Item>, ordered);
        QFETCH(QList<Item>, received);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, difference);
        QFETCH(QString, incoming);
        order(10, "SZM-12");
        QList<int> rows;
        for (const Item& i : ordered)
            rows << addRow(10, i.product, i.quantity, i.name, i.fromOrderRow == -2);
        MemDataSet items("SegedKonyv");
        items.addField("Arukod", FieldType::Integer);
        items.addField("Mennyiseg", FieldType::Float);
        items.addField("Mee", FieldType::String, 5);
        items.addField("vtsz", FieldType::String, 15);
        items.addField("AruMegnevezes", FieldType::String, 140);
        items.addField("Gyariszam", FieldType::String, 20);
        items.addField("Celkod", FieldType::Integer);
        items.addField("BIZTETELAZON", FieldType::String, 40);
        items.open();
        for (const Item& i : received) {
            items.append();
            items.fieldByName("Arukod").setValue(products.value(i.product));
            items.fieldByName("Mennyiseg").setValue(i.quantity);
            items.fieldByName("Mee").setValue("db");
            items.fieldByName("AruMegnevezes").setValue(i.name);
            items.fieldByName("Celkod").setValue(1);
            if (i.fromOrderRow >= 0)
                items.fieldByName("BIZTETELAZON").setValue(QString::number(rows.at(i.fromOrderRow)));
            items.post();
        }
        db().beginTrans();
        const DifferenceOrderResult result = CreateDifferenceOrder(10, "M", "55", "Z", items);
        db().commitTrans();
        QCOMPARE(rowsOf(10), kept);
        QCOMPARE(result.made, !difference.isEmpty());
        if (result.made) {
            QCOMPARE(result.newCode, 11);
            QCOMPARE(rowsOf(11), difference);
            QCOMPARE(db().scalar("SELECT kulonbozeti FROM szmegrendeles WHERE kod = 10").toInt(), 11);
            QCOMPARE(db().scalar("SELECT azonosito FROM szmegrendeles WHERE kod = 11").toString(),
                     QString("SZM-12/1"));
            QCOMPARE(db().scalar("SELECT ugyfelkod FROM szmegrendeles WHERE kod = 11").toInt(), 7);
        }
        const QStringList figure = incoming.split(':');
        QCOMPARE(this->incoming(figure[0]), figure[1].toDouble());
        // The order's totals are those of its visible rows.
        QCOMPARE(
            db().scalar("SELECT netto FROM szmegrendeles WHERE kod = 10").toDouble(),
            db().scalar(
                    "SELECT coalesce(sum(k.netto), 0) FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                    "WHERE k.bizonylatszam = '10' AND k.mozgaskod = 'M' AND k2.rejtett = 0")
                .toDouble());
    }

    void keptQuantityIsRepriced() {
        order(10, "X");
        addRow(10, "A", 10, "Alma", false);
        MemDataSet items("SegedKonyv");
        receiptOfApples(items, 4);
        db().beginTrans();
        CreateDifferenceOrder(10, "M", "1", "B", items);
        db().commitTrans();
        QCOMPARE(db().scalar("SELECT netto FROM konyv WHERE bizonylatszam = '10'").toDouble(), 400.0);
        QCOMPARE(db().scalar("SELECT afaertek FROM konyv WHERE bizonylatszam = '10'").toDouble(), 108.0);
        QCOMPARE(db().scalar("SELECT netto FROM szmegrendeles WHERE kod = 11").toDouble(), 600.0);
        QCOMPARE(db().scalar("SELECT brutto FROM szmegrendeles WHERE kod = 11").toDouble(), 762.0);
        QCOMPARE(db().scalar("SELECT netto FROM szmegrendeles WHERE kod = 10").toDouble(), 400.0);
        // Switched off, or suppressed by a merged document: nothing changes.
        fx->setting("Kulonbozeti megrendeles keszitese", "0");
        db().beginTrans();
        QVERIFY(!CreateDifferenceOrder(11, "M", "1", "B", items).made);
        db().commitTrans();
        QCOMPARE(db().scalar("SELECT count(*) FROM szmegrendeles").toInt(), 2);
    }

    // An order in a currency at rate 3: the difference order the receipt leaves carries the
    // currency totals of its rows at that rate, with the order's currency rounding.
    void theDifferenceOrderCarriesTheCurrencyTotalsAtTheOrdersRate() {
        order(10, "X");
        db().exec("UPDATE szmegrendeles SET arfolyam = 3, knetto = 2, kbrutto = 2 WHERE kod = 10");
        addRow(10, "A", 10, "Alma", false);
        MemDataSet items("SegedKonyv");
        receiptOfApples(items, 4);
        db().beginTrans();
        QVERIFY(CreateDifferenceOrder(10, "M", "1", "B", items).made);
        db().commitTrans();
        QSqlQuery q =
            db().exec("SELECT netto, brutto, valutanetto, valutabrutto FROM szmegrendeles WHERE kod = 11");
        QVERIFY(q.next());
        QCOMPARE(QList<double>({q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(),
                                q.value(3).toDouble()}),
                 QList<double>({600, 762, 200, 254}));
    }

    // After a document made from several orders, the difference order of each of them carries the
    // totals of its visible rows, the currency totals at its rate with them; an order without one is
    // left alone.
    void differenceOrdersOfEveryOrderAreTotalled() {
        for (int kod : {1, 2, 3, 4, 5})
            order(kod, QString("M-%1").arg(kod));
        db().exec("UPDATE szmegrendeles SET kulonbozeti = 3 WHERE kod = 1");
        db().exec("UPDATE szmegrendeles SET kulonbozeti = 4 WHERE kod = 2");
        db().exec("UPDATE szmegrendeles SET arfolyam = 2, knetto = 2, kbrutto = 2, netto = 9, brutto = 9");
        addRow(3, "K", 2, "Készlet", false);
        addRow(3, "C", 4, "Csavar", true);
        addRow(4, "A", 3, "Alma", false);
        addRow(5, "B", 1, "Bab", false);
        RecalcDifferenceOrderTotals("M", {1, 2, 5});
        const auto totals = [this](int kod) {
            QSqlQuery q = db().exec(
                "SELECT netto, brutto, valutanetto, valutabrutto FROM szmegrendeles WHERE kod = ?", {kod});
            q.next();
            return QList<double>{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(),
                                 q.value(3).toDouble()};
        };
        QCOMPARE(totals(3), QList<double>({200, 254, 100, 127}));
        QCOMPARE(totals(4), QList<double>({300, 381, 150, 190.5}));
        QCOMPARE(totals(5), QList<double>({9, 9, 0, 0}));
    }

    // X, X/1, X/2 ...: the chain is counted from its first order; the identifier fits 14 characters.
    void identifierNumbersTheChain() {
        order(1, "ABCDEFGHIJKLMN");
        order(2, "ABCDEFGHIJKL/1");
        db().exec("UPDATE szmegrendeles SET kulonbozeti = 2 WHERE kod = 1");
        QCOMPARE(DifferenceOrderIdentifier("M", 2, "ABCDEFGHIJKLMN"), QString("ABCDEFGHIJKL/2"));
        QCOMPARE(DifferenceOrderIdentifier("M", 1, "ABCDEFGHIJKLMN"), QString("ABCDEFGHIJKL/2"));
        // A loop in bad data ends the walk.
        db().exec("UPDATE szmegrendeles SET kulonbozeti = 1 WHERE kod = 2");
        QVERIFY(!DifferenceOrderIdentifier("M", 1, "X").isEmpty());
    }

    // Two workstations making orders at once never take one registration number.
    void orderCodeIsTakenUnderALock() {
        order(5, "E");
        db().beginTrans();
        const test::Finally rollback([this] {
            if (db().inTransaction())
                db().rollbackTrans();
        });
        QCOMPARE(AllocateOrderCode(db(), false), 6);
        order(6, "F");
        db().commitTrans();
        db().beginTrans();
        QCOMPARE(AllocateOrderCode(db(), false), 7);
        db().rollbackTrans();
        QVERIFY_THROWS_EXCEPTION(ECorvantis, AllocateOrderCode(db(), false));
    }
};

CV_TEST_MAIN(TestOrderDifference)
#include "test_orderdifference.moc"
