// SPDX-License-Identifier: LicenseRef-Corvantis
// The state changes of the orders: activation moves the items between ordered and incoming and back,
// the batch brings its date into each order's range, closing a supplier order of services takes its
// items out of the incoming figure, closing a confirmation records the invoice and releases its
// reservations, and voiding takes the figures back and releases the documents it was made from;
// every refusal is the sentence the user reads and writes nothing.
#include "OrderListFixture.h"

#include "orders/orderlist/OrderStateChanges.h"

#include "support/TestMain.h"

#include <QThread>

using namespace cv;
using cv::test::OrderListFixture;
using cv::test::OtherWorkstation;

class TestOrderStates : public QObject {
    Q_OBJECT
    std::unique_ptr<OrderListFixture> fx;
    int alma = 0, munka = 0;
    OrderStateChanges confirmations{OrderListMode::Confirmations};
    OrderStateChanges supplierOrders{OrderListMode::SupplierOrders};

private slots:
    void initTestCase() { fx = std::make_unique<OrderListFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->reset();
        alma = fx->stock().product("ALMA", "Alma");
        munka = fx->stock().product("MUNKA", "Szerelés", {{"szolgaltatas", 1}});
    }

    // Activating moves both items of one product from ordered to incoming, each by its own quantity;
    // inactivating moves them back; each change writes its event with the order's number.
    void activationMovesTheItemsAndBack() {
        fx->supplierOrder(7, "Szállító Bt.", {{alma, 4}, {alma, 6}});
        supplierOrders.SetActivation(7, QDate(2026, 3, 5));
        QCOMPARE(fx->ordered(alma), 0.0);
        QCOMPARE(fx->incoming(alma), 10.0);
        QCOMPARE(fx->value("SELECT CAST(aktivalas AS date) FROM szmegrendeles WHERE kod = 7").toDate(),
                 QDate(2026, 3, 5));
        supplierOrders.SetActivation(7, {});
        QCOMPARE(fx->ordered(alma), 10.0);
        QCOMPARE(fx->incoming(alma), 0.0);
        QVERIFY(fx->value("SELECT aktivalas FROM szmegrendeles WHERE kod = 7").isNull());
        QCOMPARE(fx->events().size(), 2);
        QCOMPARE(fx->events()[0].id, 11018);
        QCOMPARE(fx->events()[0].document, QString("SZ-7/2026"));
        QVERIFY(fx->events()[0].remark.startsWith("Iktatószám: 7\r\nAktiválás dátuma: "));
        QCOMPARE(fx->events()[1].id, 11019);
        QCOMPARE(fx->events()[1].remark, QString("Iktatószám: 7"));
    }

    // A date outside the order's issue date and deadline is refused unless the company leaves it free;
    // voided and closed orders are refused too.
    void activationRefusals() {
        fx->supplierOrder(7, "Szállító Bt.", {{alma, 4}});
        fx->supplierOrder(8, "Szállító Bt.", {{alma, 1}}, {{"rontott", 1}});
        fx->supplierOrder(9, "Szállító Bt.", {{alma, 1}}, {{"lezart", 1}});
        const OrderState order = supplierOrders.Read(7);
        QCOMPARE(supplierOrders.ActivationRefusal(order, QDate(2026, 3, 1)),
                 QString("Az aktiválás dátuma nem lehet a megrendelés kelte előtti, sem a szállítási "
                         "határidő utáni nap!"));
        QCOMPARE(supplierOrders.ActivationRefusal(order, QDate(2026, 3, 21)),
                 QString("Az aktiválás dátuma nem lehet a megrendelés kelte előtti, sem a szállítási "
                         "határidő utáni nap!"));
        QCOMPARE(supplierOrders.ActivationRefusal(order, QDate(2026, 3, 20)), QString());
        QCOMPARE(supplierOrders.ActivationRefusal(supplierOrders.Read(8), {}),
                 QString("A kiválasztott megrendelés már le lett rontva!"));
        QCOMPARE(supplierOrders.ActivationRefusal(supplierOrders.Read(9), {}),
                 QString("A kiválasztott megrendelés már le lett zárva!"));
        fx->shop().setting("Szallmegrend aktivalasa korlatozott datum", "1");
        QCOMPARE(supplierOrders.ActivationRefusal(order, QDate(2026, 3, 1)), QString());
    }

    // With today after the deadline the dialog proposes the issue date; with the free setting today.
    void activationDateProposal() {
        fx->supplierOrder(7, "Szállító Bt.", {{alma, 4}});
        const OrderState order = supplierOrders.Read(7);
        auto choice = OrderStateChanges::ActivationDateChoice(order, QDate(2026, 4, 1));
        QCOMPARE(choice.proposed, QDate(2026, 3, 2));
        QCOMPARE(choice.minimum, QDate(2026, 3, 2));
        QCOMPARE(choice.maximum, QDate(2026, 3, 20));
        fx->shop().setting("Szallmegrend aktivalasa korlatozott datum", "1");
        choice = OrderStateChanges::ActivationDateChoice(order, QDate(2026, 4, 1));
        QCOMPARE(choice.proposed, QDate(2026, 4, 1));
        QVERIFY(!choice.minimum.isValid());
    }

    // The batch gives an order its issue date when the chosen date is earlier, its deadline when it is
    // later; voided and active orders keep their state.
    void batchActivationClampsAndSkips() {
        fx->supplierOrder(1, "A", {{alma, 1}}, {{"kelt", "2026-03-10"}});
        fx->supplierOrder(2, "B", {{alma, 2}}, {{"szallitas", "2026-03-04"}});
        fx->supplierOrder(3, "C", {{alma, 4}}, {{"rontott", 1}});
        fx->supplierOrder(4, "D", {{alma, 8}}, {{"aktivalas", "2026-03-03"}});
        QCOMPARE(supplierOrders.ActivateAll({1, 2, 3, 4}, QDate(2026, 3, 6)), 2);
        QCOMPARE(fx->value("SELECT CAST(aktivalas AS date) FROM szmegrendeles WHERE kod = 1").toDate(),
                 QDate(2026, 3, 10));
        QCOMPARE(fx->value("SELECT CAST(aktivalas AS date) FROM szmegrendeles WHERE kod = 2").toDate(),
                 QDate(2026, 3, 4));
        QVERIFY(fx->value("SELECT aktivalas FROM szmegrendeles WHERE kod = 3").isNull());
        QCOMPARE(fx->value("SELECT CAST(aktivalas AS date) FROM szmegrendeles WHERE kod = 4").toDate(),
                 QDate(2026, 3, 3));
        QCOMPARE(fx->incoming(alma), 11.0);
        QCOMPARE(fx->ordered(alma), 4.0);
    }

    // An order whose key comes twice in the batch is activated and booked once.
    void batchActivationTakesEachOrderOnce() {
        fx->supplierOrder(1, "A", {{alma, 3}});
        fx->supplierOrder(2, "B", {{alma, 5}});
        const double incoming = fx->incoming(alma), ordered = fx->ordered(alma);
        QCOMPARE(supplierOrders.ActivateAll({2, 1, 2, 1, 2}, QDate(2026, 3, 6)), 2);
        QCOMPARE(fx->incoming(alma), incoming + 8);
        QCOMPARE(fx->ordered(alma), ordered - 8);
    }

    // Goods cannot be closed this way; an order of services (or without items) can, and its items
    // leave the incoming figure.
    void closingASupplierOrder() {
        fx->supplierOrder(7, "Szállító Bt.", {{alma, 4}, {munka, 2}}, {{"aktivalas", "2026-03-05"}});
        QCOMPARE(supplierOrders.SupplierOrderClosingRefusal(supplierOrders.Read(7)),
                 QString("Szolgáltatást tartalmazó megrendelések zárhatóak le e funkció segítségével!"));
        fx->supplierOrder(8, "Szerelő Kft.", {{munka, 3}}, {{"aktivalas", "2026-03-05"}});
        fx->supplierOrder(9, "Üres Kft.", {});
        QVERIFY(supplierOrders.IsServiceOnly(8));
        QVERIFY(supplierOrders.IsServiceOnly(9));
        QCOMPARE(supplierOrders.SupplierOrderClosingRefusal(supplierOrders.Read(8)), QString());
        supplierOrders.CloseSupplierOrder(8);
        QCOMPARE(fx->value("SELECT lezart FROM szmegrendeles WHERE kod = 8").toInt(), 1);
        QCOMPARE(
            fx->value("SELECT beerkezo FROM rakkeszm WHERE rakkod = 1 AND arukod = ?", {munka}).toDouble(),
            2.0);
        QCOMPARE(fx->events().last().id, 11020);
        QCOMPARE(fx->events().last().document, QString("SZ-8/2026"));
    }

    // An empty invoice number is refused; the number is stored as typed (an apostrophe too) and the
    // confirmation's reservations are released with it.
    void closingAConfirmation() {
        fx->confirmation(5, "Vevő Kft.", {{alma, 3}});
        QCOMPARE(fx->reserved(alma), 3.0);
        const OrderState order = confirmations.Read(5);
        QCOMPARE(confirmations.ConfirmationClosingRefusal(order, "  "),
                 QString("A számlaszám nem lehet üres!"));
        QCOMPARE(confirmations.ConfirmationClosingRefusal(order, "O'Neil-12"), QString());
        confirmations.CloseConfirmation(5, "O'Neil-12");
        QCOMPARE(fx->value("SELECT szamlaszam FROM vmegrendeles WHERE kod = 5").toString(),
                 QString("O'Neil-12"));
        QCOMPARE(fx->reserved(alma), 0.0);
        QCOMPARE(confirmations.ConfirmationClosingRefusal(confirmations.Read(5), "X"),
                 QString("A visszaigazolás már le lett zárva!"));
    }

    // A live invoice made from the confirmation refuses the voiding; a voided one or a storno'd one
    // does not.
    void voidingAConfirmationWithAnInvoice() {
        fx->confirmation(5, "Vevő Kft.", {{alma, 3}}, {{"szamlaszam", "SZ-1"}});
        fx->shop().insert("kimeno", {{"szamlaszam", "SZ-1"}, {"rontott", 0}});
        QCOMPARE(confirmations.VoidRefusal(confirmations.Read(5)),
                 QString("A kiválasztott visszaigazolásból már készült számla. Amíg azt nem rontja, addig a "
                         "visszaigazolást sem ronthatja."));
        fx->db().exec("UPDATE kimeno SET rontott = 1");
        QCOMPARE(confirmations.VoidRefusal(confirmations.Read(5)), QString());
        fx->db().exec("UPDATE kimeno SET rontott = 0, stornoszam = 'SZ-2'");
        QCOMPARE(confirmations.VoidRefusal(confirmations.Read(5)), QString());
    }

    // Voiding a confirmation marks it and its items, frees the offer it was made from and takes its
    // reservations back.
    void voidingAConfirmation() {
        fx->confirmation(5, "Vevő Kft.", {{alma, 3}});
        fx->shop().insert("arajanlat", {{"kod", 2},
                                        {"azonosito", "A-2"},
                                        {"evszam", 2026},
                                        {"megrendeles", 5},
                                        {"aktivalas", "2026-03-01"},
                                        {"netto", 0.0},
                                        {"brutto", 0.0},
                                        {"valutakod", 1},
                                        {"szallitokod", 1}});
        confirmations.Void(5);
        QCOMPARE(fx->value("SELECT rontott FROM vmegrendeles WHERE kod = 5").toInt(), 1);
        QCOMPARE(fx->value("SELECT rontott FROM konyv WHERE mozgaskod = 'R' AND bizonylatszam = '5'").toInt(),
                 1);
        QCOMPARE(fx->value("SELECT megrendeles FROM arajanlat WHERE kod = 2").toInt(), 0);
        QVERIFY(fx->value("SELECT aktivalas FROM arajanlat WHERE kod = 2").isNull());
        QCOMPARE(fx->reserved(alma), 0.0);
        QCOMPARE(fx->events().last().id, 11010);
        QCOMPARE(confirmations.VoidRefusal(confirmations.Read(5)),
                 QString("A kiválasztott visszaigazolás már le lett rontva!"));
    }

    // An active supplier order takes its items back from the incoming figure, an inactive one from the
    // ordered figure; the confirmations it was made from may get a new one.
    void voidingSupplierOrders() {
        fx->supplierOrder(7, "Szállító Bt.", {{alma, 4}}, {{"aktivalas", "2026-03-05"}});
        fx->supplierOrder(8, "Szállító Bt.", {{alma, 6}});
        fx->confirmation(5, "Vevő Kft.", {}, {{"megrendeles", 7}});
        supplierOrders.Void(7);
        QCOMPARE(fx->incoming(alma), 0.0);
        QCOMPARE(fx->ordered(alma), 6.0);
        QCOMPARE(fx->value("SELECT megrendeles FROM vmegrendeles WHERE kod = 5").toInt(), 0);
        supplierOrders.Void(8);
        QCOMPARE(fx->ordered(alma), 0.0);
        QCOMPARE(fx->events().last().id, 11011);
    }

    // A closed supplier order with a live stock receipt cannot be voided; an open one whose receipt
    // number is set is voided without looking at it; a carried-over order names its new number.
    void voidingRefusalsOfSupplierOrders() {
        fx->supplierOrder(7, "Szállító Bt.", {{alma, 4}}, {{"lezart", 1}, {"bizonylatszam", 3}});
        fx->supplierOrder(8, "Szállító Bt.", {{alma, 4}}, {{"bizonylatszam", 3}});
        fx->supplierOrder(9, "Szállító Bt.", {{alma, 4}}, {{"atvezetve", 15}});
        fx->shop().insert("bizonylat", {{"sorszam", 3},
                                        {"mozgasnem", "B"},
                                        {"rontott", 0},
                                        {"datum", "2026-03-05"},
                                        {"netto", 0.0},
                                        {"brutto", 0.0}});
        QCOMPARE(
            supplierOrders.VoidRefusal(supplierOrders.Read(7)),
            QString("A kiválasztott megrendelésből már készült bevételezési bizonylat. Amíg azt nem rontja, "
                    "addig a megrendelést sem ronthatja."));
        QCOMPARE(supplierOrders.VoidRefusal(supplierOrders.Read(8)), QString());
        QCOMPARE(supplierOrders.VoidRefusal(supplierOrders.Read(9)),
                 QString("A szállítói megrendelés átvezetésre került az új évbe. Az új iktatószám: 15."));
    }

    // Two workstations change one order at once, both past the window's checks. The other one has
    // written its change and not yet committed when this one starts: this one waits for it, then
    // reads the order as the other left it, so a figure moves once. A change the other one made
    // impossible is refused with the sentence of the window's check and writes nothing.
    void aChangeMadeMeanwhileElsewhereCountsOnce_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("confirmation voided twice") << "void confirmation"
                                                   << "A kiválasztott visszaigazolás már le lett rontva!";
        QTest::newRow("confirmation closed, then voided") << "close, then void confirmation"
                                                          << "";
        QTest::newRow("confirmation closed twice") << "close confirmation"
                                                   << "A visszaigazolás már le lett zárva!";
        QTest::newRow("supplier order voided twice") << "void supplier order"
                                                     << "A kiválasztott megrendelés már le lett rontva!";
        QTest::newRow("supplier order activated twice") << "activate"
                                                        << "";
        QTest::newRow("supplier order voided, then activated")
            << "void, then activate"
            << "A kiválasztott megrendelés már le lett rontva!";
        QTest::newRow("supplier order closed twice") << "close supplier order"
                                                     << "A kiválasztott megrendelés már le lett zárva!";
        QTest::newRow("supplier order voided, then activated in a batch") << "void, then activate all"
                                                                          << "";
    }
    void aChangeMadeMeanwhileElsewhereCountsOnce() {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        const bool confirmation = change.endsWith("confirmation");
        if (confirmation)
            fx->confirmation(5, "Vevő Kft.", {{alma, 3}});
        else
            fx->supplierOrder(5, "Szállító Bt.", {{munka, 3}},
                              change.startsWith("close") ? QVariantMap{{"aktivalas", "2026-03-05"}}
                                                         : QVariantMap{});
        const int product = confirmation ? alma : munka;
        // What the other workstation writes, figures included, as the same change leaves them.
        const QString header = confirmation ? "vmegrendeles" : "szmegrendeles";
        QString other;
        QString figure;
        double after = 0;
        if (change.startsWith("void")) {
            other = QString("UPDATE %1 SET rontott = 1 WHERE kod = 5").arg(header);
            figure = confirmation ? "foglalt = foglalt - 3" : "megrendelt = megrendelt - 3";
        } else if (change.startsWith("close confirmation") || change.startsWith("close, then")) {
            other = "UPDATE vmegrendeles SET szamlaszam = 'SZ-1' WHERE kod = 5";
            figure = "foglalt = foglalt - 3";
        } else if (change.startsWith("close supplier")) {
            other = "UPDATE szmegrendeles SET lezart = 1 WHERE kod = 5";
            figure = "beerkezo = beerkezo - 3";
        } else {
            other = "UPDATE szmegrendeles SET aktivalas = '2026-03-06' WHERE kod = 5";
            figure = "megrendelt = megrendelt - 3, beerkezo = beerkezo + 3";
            after = 3;
        }
        OtherWorkstation station(fx->db().params());
        station.run([&](DbConnection& c, OtherWorkstation& self) {
            c.beginTrans();
            c.exec(other);
            c.exec(QString("UPDATE rakkeszm SET %1 WHERE arukod = ? AND rakkod = 1").arg(figure), {product});
            self.reached();
            QThread::msleep(300);
            c.commitTrans();
        });
        station.wait();
        QString read;
        try {
            if (change == "void confirmation" || change == "close, then void confirmation")
                confirmations.Void(5);
            else if (change == "close confirmation")
                confirmations.CloseConfirmation(5, "SZ-2");
            else if (change == "void supplier order")
                supplierOrders.Void(5);
            else if (change == "close supplier order")
                supplierOrders.CloseSupplierOrder(5);
            else if (change == "void, then activate all")
                QCOMPARE(supplierOrders.ActivateAll({5}, QDate(2026, 3, 7)), 0);
            else
                supplierOrders.SetActivation(5, QDate(2026, 3, 7));
        } catch (const EOrderStateRefused& refused) {
            read = refused.message();
        }
        station.join();
        QCOMPARE(station.failure(), QString());
        QCOMPARE(read, expected);
        if (confirmation) {
            QCOMPARE(fx->reserved(alma), 0.0);
        } else {
            QCOMPARE(fx->ordered(munka), 0.0);
            QCOMPARE(fx->incoming(munka), after);
        }
        QVERIFY(!fx->db().inTransaction());
    }

    // One receipt from a list: a voided order refuses first; several suppliers refuse; the inactive
    // orders are gathered with the bounds of one date, and orders with services are named.
    void receiptListChecks() {
        fx->supplierOrder(1, "A", {{alma, 1}, {munka, 1}}, {{"kelt", "2026-03-04"}});
        fx->supplierOrder(2, "A", {{alma, 1}}, {{"szallitas", "2026-03-15"}});
        fx->supplierOrder(3, "A", {{alma, 1}}, {{"rontott", 1}, {"ugyfelkod", 5}});
        fx->supplierOrder(4, "B", {{alma, 1}}, {{"ugyfelkod", 9}, {"aktivalas", "2026-03-05"}});
        fx->supplierOrder(5, "A", {{munka, 1}}, {{"aktivalas", "2026-03-05"}});
        QCOMPARE(supplierOrders.CheckReceiptList({1, 3, 4}).refusal,
                 QString("A lista nem tartalmazhat rontott megrendelést!"));
        QCOMPARE(supplierOrders.CheckReceiptList({1, 4, 3}).refusal,
                 QString("A listában csak egy szállító megrendelései szerepelhetnek!"));
        const auto check = supplierOrders.CheckReceiptList({1, 2});
        QCOMPARE(check.refusal, QString());
        QCOMPARE(check.inactive, QList<int>({1, 2}));
        QCOMPARE(check.latestInactiveIssue, QDate(2026, 3, 4));
        QCOMPARE(check.earliestInactiveDeadline, QDate(2026, 3, 15));
        QCOMPARE(check.serviceOrders, QStringList({"SZ-1"}));
        QVERIFY(check.goods);
        QVERIFY(!supplierOrders.CheckReceiptList({5}).goods);
    }
};

CV_TEST_MAIN(TestOrderStates)
#include "test_orderstates.moc"
