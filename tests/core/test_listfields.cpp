// SPDX-License-Identifier: LicenseRef-Corvantis
// The calculated and display fields of the shared list datasets on a company schema in its current
// form with a small fixture of documents: remaining amounts, remarks, delays and interest of invoices,
// the remarks of delivery notes, offers and orders, the stock ledger's texts, the stock valuation,
// period-end quantities, product kinds and prices, free quantities, product pairs and turnover.
#include "SchemaFixture.h"
#include "common/Amounts.h"
#include "common/DisplayFormat.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QTimeZone>

using namespace cv;
using cv::test::SchemaFixture;

namespace {

// Checks the calculated and display fields of the shared list datasets against a small set of
// documents. initTestCase() sets the session's decimals and inserts the invoices once, and the
// tables are not emptied between tests: productList() and orderedQuantitiesPairsAndTurnover()
// build on the products that stockLedgerAndValuation() inserts, so the order of declaration, in
// which QtTest runs them, matters. A test opens a list through valueOf() or shown(), which also
// stand on the wanted row, reads further fields of that row directly and closes the list so that
// the next reader gets fresh rows. Dates are offsets in days from today, which keeps delays the
// same on whatever day the tests run.
QString day(int offset) {
    return QDate::currentDate().addDays(offset).toString(Qt::ISODate);
}

// A number written with thousands separators and the decimals, as the workstation writes it.
QString fmt(int decimals, double value) {
    // Expected texts are built with the program's own formatter, so they follow the separators in
    // force instead of spelling them out.
    return FormatFloat(DecimalDisplayFormat(decimals), value);
}

} // namespace

// The list datasets and the ListWindows switches belong to the one data module behind dm().
// Whatever a test leaves open or switched on is still so in the next test, which is why tests
// close their lists and reset the switches.
class TestListFields : public QObject {
    Q_OBJECT

    std::unique_ptr<SchemaFixture> fx;
    TCegesDM& dm() { return fx->company->dm(); }
    DbConnection& db() { return fx->db(); }

    // Opens the list, stands on the row whose key has the value and returns the field's value.
    QVariant valueOf(SqlDataSet& list, const QString& key, const QVariant& keyValue, const QString& field) {
        // A list that is already open is not read again, so after a change to the data or to a
        // switch the caller has to close it first.
        if (!list.isActive())
            list.open();
        // The marker for a missing row makes a failed comparison of texts say that the row was not
        // there.
        if (!list.locate(key, {keyValue}))
            return QStringLiteral("<nincs sor>");
        // The list stays open on the found row, so the caller can go on with other fields of it.
        return list.fieldValue(field);
    }
    // Works as valueOf() does but returns the text a grid would show, with decimals, unit or
    // currency, instead of the value behind it.
    QString shown(SqlDataSet& list, const QString& key, const QVariant& keyValue, const QString& field) {
        if (!list.isActive())
            list.open();
        if (!list.locate(key, {keyValue}))
            return QStringLiteral("<nincs sor>");
        return list.fieldByName(field).displayText();
    }

    // An outgoing invoice: number, currency and rate, gross and settled, due and payment day offsets
    // (payment null when unpaid), and further columns.
    void invoice(const QString& number, const QString& currency, double rate, double gross, double settled,
                 int due, const QVariant& paid, const QString& extra = {}, const QString& extraValues = {}) {
        // The extra columns and values are pasted into the statement, so they must match in number
        // and a text value brings its own quotes, as in "'4'". The remaining values are bound. The
        // net amount is the gross without 27 % VAT, and the foreign amounts are divided by the
        // rate: 30050 at 300.5 gives 100 EUR gross. An unpaid invoice binds a null typed as text,
        // which the CAST turns into a null timestamp. Every invoice is dated thirty days back.
        db().exec(
            QStringLiteral(
                "INSERT INTO kimeno (szamlaszam, valutanem, arfolyam, brutto, netto, kiegyenlitve, "
                "esedekesseg, kifizetes, kelt, fizetesimod, kbrutto, knetto, valutanetto, valutabrutto%1)"
                " VALUES (?, ?, ?, ?, ?, ?, CAST(? AS timestamp), CAST(? AS timestamp), CAST(? AS "
                "timestamp), 2, 0, 0, ?, ?%2)")
                .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra,
                     extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues),
            {number, currency, rate, gross, gross / 1.27, settled, day(due),
             paid.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(day(paid.toInt())), day(-30),
             gross / rate / 1.27, gross / rate});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<SchemaFixture>(QStringLiteral("cv_szamla_listak_2026"));
        fx->company->CreateLanguageTable();
        // The server's "today" is the workstation's, also around midnight.
        db().exec(QStringLiteral("SET TIME ZONE '%1'").arg(QString::fromUtf8(QTimeZone::systemTimeZoneId())));
        // The displayed texts depend on these decimals: none for amounts and unit prices, two for
        // quantities, one for weights. The session is shared, so they hold for all tests here.
        SessionState& s = Session();
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.NetDecimals = 0;
        s.QuantityDecimals = 2;
        s.WeightDecimals = 1;
        s.UnitPriceDecimals = 0;
        // Written with a decimal comma: 0.1 % a day, the rate behind the figures in
        // delayAndInterest_data().
        WriteCompanySetting(QStringLiteral("Napi kamatlab"), QStringLiteral("0,1"));
        // The list of posted documents. An outgoing invoice is entered under feladbizonylatszam
        // and an incoming one under bizonylatszam, so each of the two rows leaves the other column
        // null.
        db().exec(QStringLiteral(
            "CREATE TABLE feladva2 (id int PRIMARY KEY, altipus varchar(20), feladbizonylatszam varchar(30), "
            "bizonylatszam varchar(30));"
            "INSERT INTO feladva2 VALUES (1, 'KIMENO SZAMLA', 'K-FELADOTT', NULL), (2, 'BEJOVO SZAMLA', "
            "NULL, 'B-2');"));
        // Outgoing invoices.
        invoice(QStringLiteral("K-EUR"), QStringLiteral("EUR"), 300.5, 30050, 0, 10, {});
        // With kerekit05 set, the remaining amount is rounded to a multiple of 5, so 1002 becomes
        // 1000.
        invoice(QStringLiteral("K-KESZP"), QStringLiteral("Ft"), 1, 1002, 0, 10, {},
                QStringLiteral("kerekit05"), QStringLiteral("1"));
        // Due ten days ago and paid twelve days ago, so two days early.
        invoice(QStringLiteral("K-FIZETETT"), QStringLiteral("Ft"), 1, 1000, 1000, -10, -12);
        invoice(QStringLiteral("K-RONTOTT"), QStringLiteral("Ft"), 1, 1000, 0, 10, {},
                QStringLiteral("rontott"), QStringLiteral("1"));
        invoice(QStringLiteral("K-ELOLEG"), QStringLiteral("Ft"), 1, 1000, 0, 10, {}, QStringLiteral("tipus"),
                QStringLiteral("'4'"));
        // This invoice and the next name each other in stornoszam; only the cancelling one also
        // has storno set and a negative amount.
        invoice(QStringLiteral("K-STORNIROZOTT"), QStringLiteral("Ft"), 1, 1000, 0, 10, {},
                QStringLiteral("stornoszam"), QStringLiteral("'K-STORNO'"));
        invoice(QStringLiteral("K-STORNO"), QStringLiteral("Ft"), 1, -1000, 0, 10, 0,
                QStringLiteral("storno, stornoszam"), QStringLiteral("1, 'K-STORNIROZOTT'"));
        invoice(QStringLiteral("K-HELYESBITO"), QStringLiteral("Ft"), 1, 500, 500, 10, 0,
                QStringLiteral("helyesbito, helyesbitoszam"), QStringLiteral("1, 'K-FIZETETT'"));
        // Settled like a plain paid invoice; its remark comes from the row with the same number in
        // feladva2.
        invoice(QStringLiteral("K-FELADOTT"), QStringLiteral("Ft"), 1, 1000, 1000, 10, 0);
        // Due twenty days ago and paid fifteen days ago: five days late.
        invoice(QStringLiteral("K-KESON"), QStringLiteral("Ft"), 1, 10000, 10000, -20, -15);
        // 8000 less 2000 leaves 6000, three days overdue. orderedQuantitiesPairsAndTurnover()
        // later gives this same invoice a customer.
        invoice(QStringLiteral("K-LEJART"), QStringLiteral("Ft"), 1, 8000, 2000, -3, {});
        // Incoming invoices.
        db().exec(QStringLiteral(
            "INSERT INTO bejovo (kod, szamlaszam, fizetesimod, csopkod, rontott, ugyfelkod, ugyfelcimkod, "
            "valutanem, "
            "hazikod, fokonyv, naplofokonyv, netto, brutto, kiegyenlitve, afanelkul, kegysegar, kmennyiseg, "
            "knetto, "
            "kbrutto, arfolyam, valutanetto, valutabrutto, afaarfolyam, kifizetes) VALUES "
            "(1, 'B-1', 2, 0, 0, 0, 0, 'EUR', 0, 0, 0, 40000, 50800, 0, 0, 0, 0, 0, 0, 400, 100, 127, 390, "
            "NULL),"
            "(2, 'B-2', 2, 0, 0, 0, 0, 'Ft', 0, 0, 0, 1000, 1270, 1270, 0, 0, 0, 0, 0, 1, 0, 0, 1, now())"));
    }
    // Releases the fixture within the run; dm() and db() cannot be used after this.
    void cleanupTestCase() { fx.reset(); }

    // The remark depends on several columns at once, so the rows cover single states as well as
    // combined ones, such as an advance that is also unpaid.
    void outgoingInvoices_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<QString>("remark");
        // The 100 EUR that remain are given in the base currency: 100 times 300.5 is 30050.
        QTest::newRow("euro, 100 remaining at 300.5") << "K-EUR" << 30050.0 << "Kintlévőség";
        QTest::newRow("cash rounding to 5") << "K-KESZP" << 1000.0 << "Kintlévőség";
        QTest::newRow("plain paid") << "K-FIZETETT" << 0.0 << "";
        // Being voided does not clear the remaining amount, but the remark speaks only of the
        // voiding and not of a debt.
        QTest::newRow("voided") << "K-RONTOTT" << 1000.0 << "Rontott számla";
        QTest::newRow("unpaid advance") << "K-ELOLEG" << 1000.0 << "Előlegszámla, kintlévőség";
        QTest::newRow("cancelled, unpaid")
            << "K-STORNIROZOTT" << 1000.0 << "Stornírozott (K-STORNO) számla, kintlévőség";
        // The cancelled invoice is still reported as outstanding, the cancelling one is not,
        // although its amount of -1000 remains.
        QTest::newRow("cancelling") << "K-STORNO" << -1000.0 << "Stornó (K-STORNIROZOTT) számla";
        QTest::newRow("correcting") << "K-HELYESBITO" << 0.0 << "Helyesbítő (K-FIZETETT) számla";
        QTest::newRow("posted to the general ledger") << "K-FELADOTT" << 0.0 << "Feladva a főkönyvnek";
    }
    void outgoingInvoices() {
        QFETCH(QString, number);
        QFETCH(double, remaining);
        QFETCH(QString, remark);
        SqlDataSet& list = dm().SzamlaLekQuery;
        QCOMPARE(
            valueOf(list, QStringLiteral("szamlaszam"), number, QStringLiteral("CalcFennmarado")).toDouble(),
            remaining);
        // Read from the row on which valueOf() left the list.
        QCOMPARE(list.fieldValue(QStringLiteral("CalcMegjegyzes")).toString(), remark);
        list.close();
    }

    // The same invoice is "Feladva a főkönyvnek" in outgoingInvoices(); with this setting on, the
    // remark names the other bookkeeping.
    void postedToTheSingleEntryBookkeeping() {
        WriteCompanySetting(QStringLiteral("Feladas pandornek"), QStringLiteral("1"));
        // A failing QCOMPARE returns from the function at once. The cleanup object still closes
        // the list and turns the setting off, so the following tests do not see the changed
        // remark.
        const test::Finally undo([this] {
            dm().SzamlaLekQuery.close();
            WriteCompanySetting(QStringLiteral("Feladas pandornek"), QStringLiteral("0"));
        });
        QCOMPARE(valueOf(dm().SzamlaLekQuery, QStringLiteral("szamlaszam"), QStringLiteral("K-FELADOTT"),
                         QStringLiteral("CalcMegjegyzes"))
                     .toString(),
                 QStringLiteral("Feladva a Pandornek"));
    }

    // The calculated delay keeps its sign, the displayed one does not go below zero. The interest
    // is amount times daily rate times days: 10000 x 0.1 % x 5 = 50 for the invoice paid late, and
    // (8000 - 2000) x 0.1 % x 3 = 18 for the overdue one.
    void delayAndInterest_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("delay");
        QTest::addColumn<double>("interest");
        QTest::addColumn<QString>("shownDelay");
        // Paid five days late: five times the daily rate of 0.1 % on the gross amount.
        QTest::newRow("paid late") << "K-KESON" << 5 << 50.0 << "5 nap";
        // Not yet due: a negative delay, shown as none, and no interest.
        QTest::newRow("not yet due") << "K-EUR" << -10 << 0.0 << "0 nap";
        // Overdue by three days: the interest on what remains.
        QTest::newRow("unpaid, overdue") << "K-LEJART" << 3 << 18.0 << "3 nap";
        // Paid two days before it was due, which counts as 0 and not -2. Only an unpaid invoice
        // shows a negative delay.
        QTest::newRow("paid on time") << "K-FIZETETT" << 0 << 0.0 << "0 nap";
    }
    void delayAndInterest() {
        QFETCH(QString, number);
        QFETCH(int, delay);
        QFETCH(double, interest);
        QFETCH(QString, shownDelay);
        SqlDataSet& list = dm().SzamlaLekQuery;
        QCOMPARE(valueOf(list, QStringLiteral("szamlaszam"), number, QStringLiteral("KESEDELEMCALC")).toInt(),
                 delay);
        QCOMPARE(list.fieldValue(QStringLiteral("KAMAT")).toDouble(), interest);
        // The text comes from a second field, KESEDELEM, which adds the unit and shows -10 as "0
        // nap".
        QCOMPARE(list.fieldByName(QStringLiteral("KESEDELEM")).displayText(), shownDelay);
        list.close();
    }

    void currencyTextsOfInvoices() {
        SqlDataSet& list = dm().SzamlaLekQuery;
        // 30050 at the rate of 300.5, without decimals as the session sets none for amounts.
        QCOMPARE(shown(list, QStringLiteral("szamlaszam"), QStringLiteral("K-EUR"),
                       QStringLiteral("valutasfennmarado")),
                 QStringLiteral("100 EUR"));
        QCOMPARE(list.fieldByName(QStringLiteral("valutabrutto")).displayText(), QStringLiteral("100 EUR"));
        // A base-currency row shows its remaining amount in the remaining foreign column.
        QVERIFY(list.locate(QStringLiteral("szamlaszam"), {QStringLiteral("K-KESZP")}));
        // The rounding to 5 applies here too, so the text is 1000 and not 1002.
        QCOMPARE(list.fieldByName(QStringLiteral("valutasfennmarado")).displayText(),
                 fmt(0, 1000) + QStringLiteral(" Ft"));
        list.close();
    }

    void incomingInvoices() {
        SqlDataSet& list = dm().BejovoSzamlaLekQuery;
        // An unpaid incoming invoice is a debt of the company, so the word differs from the
        // "Kintlévőség" of outgoing ones.
        QCOMPARE(valueOf(list, QStringLiteral("kod"), 1, QStringLiteral("CalcMegjegyzes")).toString(),
                 QStringLiteral("Tartozás"));
        // 127 EUR gross at the rate of 400; nothing is settled.
        QCOMPARE(list.fieldValue(QStringLiteral("CalcFennmarado")).toDouble(), 50800.0);
        // The foreign VAT at the VAT exchange rate.
        QCOMPARE(list.fieldValue(QStringLiteral("CalcSzAfaertek")).toDouble(), 27 * 390.0);
        // The insert gives no value for storno, and the field still has to read as false.
        QCOMPARE(list.fieldValue(QStringLiteral("storno")).toBool(), false);
        QVERIFY(list.locate(QStringLiteral("kod"), {2}));
        // The invoice is settled and listed in feladva2 under bizonylatszam, where outgoing
        // invoices are listed under the other column.
        QCOMPARE(list.fieldValue(QStringLiteral("CalcMegjegyzes")).toString(),
                 QStringLiteral("Feladva a főkönyvnek"));
        list.close();
    }

    void remarksOfDeliveryNotesOffersAndOrders() {
        // The four orders differ in one column each, so that each remark has a single cause: the
        // first is active, the second was carried over under number 15, the third is voided and
        // the fourth has the document number 9.
        db().exec(QStringLiteral(
            "INSERT INTO kszallito (sorszam, rontott, azonosito) VALUES (1, 1, '1'), (2, 0, '2');"
            "INSERT INTO arajanlat (kod, azonosito, evszam, netto, brutto, valutakod, szallitokod, "
            "megrendeles, "
            "rontott, valutanem, valutanetto, valutabrutto, knetto, kafa, kbrutto) VALUES "
            "(1, '12', 2026, 100, 127, 1, 1, 7, 0, 'Ft', 100.4, 127.5, 0, 0, 0),"
            " (2, '13', 2026, 100, 127, 1, 1, 0, 1, 'Ft', 100, 127, 0, 0, 0);"
            "INSERT INTO vmegrendeles (kod, azonosito, evszam, bkelt, kkelt, netto, brutto, valutakod, "
            "szallitokod, "
            "atvezetve, rontott, bizonylatszam) VALUES (1, '1', 2026, now(), now(), 0, 0, 1, 1, NULL, 0, 0),"
            " (2, '2', 2026, now(), now(), 0, 0, 1, 1, 15, 0, 0), (3, '3', 2026, now(), now(), 0, 0, 1, 1, "
            "NULL, 1, 0),"
            " (4, '4', 2026, now(), now(), 0, 0, 1, 1, NULL, 0, 9)"));
        QCOMPARE(
            valueOf(dm().SzallitoLekQuery, QStringLiteral("sorszam"), 1, QStringLiteral("CalcMegjegyzes"))
                .toString(),
            QStringLiteral("Rontott szállítólevél"));
        QVERIFY(dm().SzallitoLekQuery.locate(QStringLiteral("sorszam"), {2}));
        // A delivery note that is not voided gets an empty remark.
        QCOMPARE(dm().SzallitoLekQuery.fieldValue(QStringLiteral("CalcMegjegyzes")).toString(), QString());
        dm().SzallitoLekQuery.close();

        SqlDataSet& offers = dm().AjanlatLekerd;
        // The 7 in megrendeles closes the offer and is quoted in the remark.
        QCOMPARE(valueOf(offers, QStringLiteral("kod"), 1, QStringLiteral("CalcMegjegyzes")).toString(),
                 QStringLiteral("Lezárt árajánlat, visszaigazolás száma: 7"));
        // The displayed number joins azonosito and evszam; the stored identifier is just "12".
        QCOMPARE(offers.fieldByName(QStringLiteral("AZONOSITO")).displayText(), QStringLiteral("12/2026"));
        // 127.5 shown without decimals is rounded up to 128.
        QCOMPARE(offers.fieldByName(QStringLiteral("VALUTABRUTTO")).displayText(), QStringLiteral("128 Ft"));
        QVERIFY(offers.locate(QStringLiteral("kod"), {2}));
        QCOMPARE(offers.fieldValue(QStringLiteral("CalcMegjegyzes")).toString(),
                 QStringLiteral("Rontott árajánlat"));
        offers.close();

        // Without the order list the remark stays empty.
        SqlDataSet& orders = dm().MEgrendelesLekerd;
        QCOMPARE(valueOf(orders, QStringLiteral("kod"), 1, QStringLiteral("CalcMegjegyzes")).toString(),
                 QString());
        // Closed so that the loop below opens the list with the switches already set.
        orders.close();
        // One expected remark for one order, seen either as a customer's confirmation or as an
        // order to a supplier.
        struct Expected {
            int kod;
            bool supplier;
            QString remark;
        };
        // Orders 2 and 4 appear twice: the same row is worded differently in the list of supplier
        // orders.
        const QList<Expected> cases{
            {1, false, QStringLiteral("Aktív visszaigazolás")},
            {2, false,
             QStringLiteral("A visszaigazolás átvezetésre került az új évbe. Az új iktatószám: 15.")},
            {3, false, QStringLiteral("Rontott visszaigazolás")},
            {4, false, QStringLiteral("Lezárt visszaigazolás")},
            {2, true,
             QStringLiteral("A szállítói megrendelés átvezetésre került az új évbe. Az új iktatószám: 15.")},
            {4, true, QStringLiteral("Lezárt megrendelés")},
        };
        dm().ListWindows.orderList = true;
        for (const Expected& e : cases) {
            // Set while the list is closed, since valueOf() opens it and the remark is then made
            // for this kind of list.
            dm().ListWindows.supplierOrders = e.supplier;
            QCOMPARE(
                valueOf(orders, QStringLiteral("kod"), e.kod, QStringLiteral("CalcMegjegyzes")).toString(),
                e.remark);
            orders.close();
        }
        orders.open();
        QVERIFY(orders.locate(QStringLiteral("kod"), {4}));
        // The document number is shown as it is, but 0 means that there is none and is shown as an
        // empty text.
        QCOMPARE(orders.fieldByName(QStringLiteral("BIZONYLATSZAM")).displayText(), QStringLiteral("9"));
        QVERIFY(orders.locate(QStringLiteral("kod"), {1}));
        QCOMPARE(orders.fieldByName(QStringLiteral("BIZONYLATSZAM")).displayText(), QString());
        orders.close();
        // Puts all switches back to their defaults; otherwise the next test would start with the
        // order list still on.
        dm().ListWindows = {};
    }

    // Works through three lists over the same few movements: the ledger's texts, the valuation by
    // each method, and the warehouse stock at an end date. The products and the currency inserted
    // here are used again by the two tests after it.
    void stockLedgerAndValuation() {
        // The figures feed the valuation cases below: product 1 has 15 in stock overall, 4 in
        // warehouse 1 and 3 in warehouse 2, a weighted price of 2200 / 20 = 110 and an accounting
        // price of 90. Product 2 is a service.
        db().exec(
            QStringLiteral("INSERT INTO aru1 (kod, arukod) VALUES (1, 'T1'), (2, 'SZ1');"
                           "INSERT INTO aru3 (kod, megnevezes) VALUES (1, 'Alma'), (2, 'Szerelés');"
                           "INSERT INTO aru2 (kod, afakod, mee, szolgaltatas, mennyiseg, merlegar, merlegdb, "
                           "elszamoloar, suly,"
                           "  valutakod1, vnetto1) VALUES (1, '27', 'kg', 0, 15, 2200, 20, 90, 2.26, 2, 3.5),"
                           " (2, '27', 'óra', 1, 0, 0, 0, 0, 0, 0, 0);"
                           "INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, kafa, "
                           "knetto, afanelkul, nyelv,"
                           "  kbrutto, kvbrutto) VALUES (2, 'EUR', 400, 'Euró', 3, 2, 2, 0, 2, 2, 2);"
                           "INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (1, 1, 4), (2, 1, 3);"
                           "INSERT INTO reszleg (reszkod, resznev) VALUES (3, 'Műhely');"));
        // Two receipts of product 1, 10 at 100 five days ago and 10 at 120 two days ago, then a
        // voided issue of 5 and an incoming invoice for the service. The different prices and days
        // let the tests tell which receipts were counted.
        db().exec(QStringLiteral("INSERT INTO konyv (sorszam, bizonylatszam, afakod, datum, arukod, forras, "
                                 "cel, mennyiseg, mee,"
                                 "  mozgaskod, beszerzesiar, rontott) VALUES"
                                 " (1, '101', '27', CAST(? AS timestamp), 1, 0, 1, 10, 'kg', 'B', 100, 0),"
                                 " (2, '102', '27', CAST(? AS timestamp), 1, 0, 1, 10, 'kg', 'B', 120, 0),"
                                 " (3, 'K-1', '27', CAST(? AS timestamp), 1, 1, 0, 5, 'kg', 'S', 0, 1),"
                                 " (4, '7', '27', CAST(? AS timestamp), 2, 0, 0, 1, 'óra', 'Q', 0, 0);"
                                 "INSERT INTO konyv2 (sorszam, arumegnevezes, reszlegszam, aktmennyiseg) "
                                 "VALUES (1, 'Alma', 3, 10),"
                                 " (2, 'Alma', NULL, 20), (3, 'Alma', NULL, 15), (4, 'Szerelés', NULL, 1)"),
                  {day(-5), day(-2), day(-1), day(-1)});

        SqlDataSet& ledger = dm().KeszletLekQuery;
        // The department number of the row is looked up in reszleg and shown as name and number.
        QCOMPARE(
            valueOf(ledger, QStringLiteral("sorszam"), 1, QStringLiteral("reszlegszamszoveg")).toString(),
            QStringLiteral("Műhely (3)"));
        QCOMPARE(ledger.fieldValue(QStringLiteral("CalcSpeciMegjegyzes")).toString(),
                 QStringLiteral("Bizonylat (101)"));
        QCOMPARE(ledger.fieldByName(QStringLiteral("aktmennyiseg")).displayText(), fmt(2, 10));
        QVERIFY(ledger.locate(QStringLiteral("sorszam"), {3}));
        // The movement code decides the wording: 'B' above is a plain document, 'S' an outgoing
        // invoice and 'Q' an incoming one. The voiding has a text field of its own.
        QCOMPARE(ledger.fieldValue(QStringLiteral("CalcSpeciMegjegyzes")).toString(),
                 QStringLiteral("Kimenő számla (K-1) készletmozgással"));
        QCOMPARE(ledger.fieldValue(QStringLiteral("RontottSzoveg")).toString(), QStringLiteral("Rontott"));
        QVERIFY(ledger.locate(QStringLiteral("sorszam"), {4}));
        QCOMPARE(ledger.fieldValue(QStringLiteral("CalcSpeciMegjegyzes")).toString(),
                 QStringLiteral("Bejövő számla (7) készletmozgással"));
        // A service has no current quantity.
        QCOMPARE(ledger.fieldByName(QStringLiteral("aktmennyiseg")).displayText(), QString());
        ledger.close();

        // What one valuation method must give for product 1. An empty list of warehouses means the
        // whole stock.
        struct Case {
            QString method;
            QList<int> warehouses;
            double quantity, unit, value;
        };
        // FIFO values the stock at the newest receipts that cover it: 15 is 10 at 120 and 5 at 100.
        const QList<Case> cases{{QStringLiteral("Nem számol"), {}, 15, 0, 0},
                                {QStringLiteral("FIFO"), {}, 15, 113, 1700},
                                {QStringLiteral("FIFO"), {1, 2}, 7, 113, 840},
                                {QStringLiteral("Mérlegelt átlagár"), {}, 15, 110, 1650},
                                {QStringLiteral("Elszámoló ár"), {2}, 3, 90, 270}};
        SqlDataSet& valuation = dm().KeszletErtekQuery;
        // Without the switch for the valuation list nothing is calculated, and the field is empty
        // rather than 0.
        QCOMPARE(valueOf(valuation, QStringLiteral("kod"), 1, QStringLiteral("CalcNetto")), QVariant());
        valuation.close();
        for (const Case& c : cases) {
            // All switches are set anew for each case while the list is closed, so it opens with
            // the method and warehouses of that case.
            dm().ListWindows.stockValuationList = true;
            dm().ListWindows.valuationMethod = c.method;
            dm().ListWindows.productFilter = true;
            dm().ListWindows.tickedWarehouses = c.warehouses;
            const QString what = c.method + QStringLiteral(" %1").arg(c.warehouses.size());
            // The quantity comes from the product without ticked warehouses, 15, and from the
            // warehouses with them: 4 + 3 = 7 for both, 3 for the second alone. "Nem számol" still
            // shows the quantity.
            QVERIFY2(
                valueOf(valuation, QStringLiteral("kod"), 1, QStringLiteral("CalcMennyiseg")).toDouble() ==
                    c.quantity,
                qPrintable(what));
            // The FIFO unit price is that of the whole stock, 1700 / 15 = 113.33, shown as 113. It
            // stays 113 when only 7 pieces are valued.
            QVERIFY2(valuation.fieldValue(QStringLiteral("CalcBeszar")).toDouble() == c.unit,
                     qPrintable(what));
            // The value is not the quantity times the rounded price: 15 x 113 would be 1695, not
            // 1700. The 7 pieces are covered by the newest receipt alone, 7 x 120 = 840.
            QVERIFY2(valuation.fieldValue(QStringLiteral("CalcNetto")).toDouble() == c.value,
                     qPrintable(what));
            // qFuzzyCompare() does not work near zero, and "Nem számol" gives exactly 0, so 1 is
            // added on both sides. With 27 % VAT 1700 becomes 2159.
            QVERIFY2(qFuzzyCompare(valuation.fieldValue(QStringLiteral("CalcBrutto")).toDouble() + 1,
                                   c.value * 1.27 + 1),
                     qPrintable(what));
            valuation.close();
        }
        dm().ListWindows = {};

        // The stock of warehouse 1 at the end date: two receipts, the voided issue does not count.
        dm().ListWindows.warehouseStockList = true;
        dm().ListWindows.periodEndQuantities = true;
        // The receipt of five days ago lies before this date and the one of two days ago after it,
        // so 10 pieces count.
        dm().ListWindows.filterEndDate = QDate::currentDate().addDays(-3);
        SqlDataSet& stock = dm().RaktarkeszletLekQuery;
        stock.open();
        QVERIFY(stock.locate(QStringLiteral("rakkod"), {1}));
        QCOMPARE(stock.fieldValue(QStringLiteral("AnnoMennyiseg")).toDouble(), 10.0);
        QCOMPARE(stock.fieldValue(QStringLiteral("RaktarNev")).toString(), QStringLiteral("Alap raktár"));
        stock.close();
        // With the switches back at their defaults the list has to leave the period-end quantity
        // null, not 0.
        dm().ListWindows = {};
        stock.open();
        QVERIFY(stock.fieldValue(QStringLiteral("AnnoMennyiseg")).isNull());
        stock.close();
    }

    // Reads four products, of which the first two come from stockLedgerAndValuation(). Their
    // kinds, prices and weight are checked as the product list shows them.
    void productList() {
        // Both new products are marked as services as well, yet they are shown as "Késztermék" and
        // "Gyártás": those two flags take precedence over szolgaltatas.
        db().exec(QStringLiteral("INSERT INTO aru1 (kod, arukod) VALUES (3, 'KT'), (4, 'GY');"
                                 "INSERT INTO aru3 (kod, megnevezes) VALUES (3, 'Kész'), (4, 'Gyártott');"
                                 "INSERT INTO aru2 (kod, afakod, szolgaltatas, kesztermek, autogyart) VALUES"
                                 " (3, '27', 1, 1, 0), (4, '27', 1, 0, 1)"));
        // A value that must not survive. The setting is deleted too, so the "kg" expected below
        // shows that opening the list sets the unit again and falls back on its default.
        dm().WeightUnit = QStringLiteral("x");
        db().exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'SulyMee'"));
        SqlDataSet& products = dm().AruLekQuery;
        const QStringList kinds{QStringLiteral("Termék"), QStringLiteral("Szolgáltatás"),
                                QStringLiteral("Késztermék"), QStringLiteral("Gyártás")};
        // The codes run from 1 to 4, the list of kinds from 0.
        for (int kod = 1; kod <= 4; ++kod)
            QCOMPARE(
                valueOf(products, QStringLiteral("kod"), kod, QStringLiteral("SzolgaltatasCalc")).toString(),
                kinds[kod - 1]);
        QVERIFY(products.locate(QStringLiteral("kod"), {1}));
        // Foreign prices with the largest decimals of the currencies, not rounded, and the currency.
        QCOMPARE(dm().MaxCurrencyPriceDecimals, 3);
        // Three decimals, because the EUR inserted earlier has 3 in kegysegar, although the
        // session's unit prices have none.
        QCOMPARE(products.fieldByName(QStringLiteral("vnetto1")).displayText(),
                 fmt(3, 3.5) + QStringLiteral(" EUR"));
        // The second foreign price has no currency, so only the number is shown.
        QCOMPARE(products.fieldByName(QStringLiteral("vnetto2")).displayText(), fmt(3, 0));
        // One decimal for weights, with two blanks before the unit.
        QCOMPARE(products.fieldByName(QStringLiteral("suly")).displayText(),
                 FormatAmount(1, 2.26) + QStringLiteral("  kg"));
        QCOMPARE(products.fieldByName(QStringLiteral("AfaKulcsErtek")).value().toDouble(), 27.0);
        products.close();
    }

    // Checks three lists on one set of rows: reserved and free quantities by product, products
    // bought by the same customer, and the customer's turnover.
    void orderedQuantitiesPairsAndTurnover() {
        // Customer 5 has two contracts, one for 2 of product 1 and one for 3 of product 2, which
        // makes the two products a pair. The stock row of product 2 is skipped if it already
        // exists. The update turns the overdue invoice of the fixture into this customer's
        // turnover.
        db().exec(QStringLiteral(
            "INSERT INTO konyv (sorszam, bizonylatszam, afakod, arukod, forras, mennyiseg, mozgaskod, "
            "rontott) VALUES"
            " (10, '1', '27', 1, 1, 2, 'R', 0), (11, '1', '27', 2, 1, 1, 'R', 0);"
            "INSERT INTO rakkeszm (rakkod, arukod, foglalt, beerkezo, megrendelt, kmennyiseg) VALUES"
            " (1, 1, 2, 0, 0, 2), (1, 2, 1, 0, 0, 0);"
            "INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (1, 2, 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO crm_szerzodes (kod, evszam, ugyfelkod, tipus, azonosito, ertek, kelt, lejarat) "
            "VALUES"
            " (1, 2026, 5, 1, 'SZ1', 0, now(), now()), (2, 2026, 5, 1, 'SZ2', 0, now(), now());"
            "INSERT INTO crm_szerzodestetel (szerzodeskod, arukod, mennyiseg, mee, egysegar, netto, afakod, "
            "kegysegar,"
            "  knetto, kmennyiseg) VALUES (1, 1, 2, 'kg', 0, 0, 27, 0, 0, 0), (2, 2, 3, 'óra', 0, 0, 27, 0, "
            "0, 0);"
            "INSERT INTO ugyfel1 (kod, nev) VALUES (5, 'Vevő');"
            "UPDATE kimeno SET ugyfelkod = 5, joteljesites = 100 WHERE szamlaszam = 'K-LEJART'"));
        SqlDataSet& ordered = dm().TermekenkentRendelLekerd;
        // Warehouse 1 holds 4 of product 1 and 2 are reserved, so 2 are free.
        QCOMPARE(valueOf(ordered, QStringLiteral("arukod"), 1, QStringLiteral("SZABAD")).toDouble(), 2.0);
        QCOMPARE(ordered.fieldByName(QStringLiteral("foglalt")).displayText(),
                 FormatAmount(2, 2) + QStringLiteral(" kg"));
        QVERIFY(ordered.locate(QStringLiteral("arukod"), {2}));
        // Product 2 has none in stock and 1 reserved, yet 0 is shown and not -1. The unit is the
        // product's own.
        QCOMPARE(ordered.fieldByName(QStringLiteral("SZABAD")).displayText(),
                 FormatAmount(2, 0) + QStringLiteral(" óra"));
        ordered.close();

        SqlDataSet& pairs = dm().TermekParQuery;
        pairs.open();
        // Counted so that the checks inside the loop cannot pass merely because the list is empty
        // or lacks a pair.
        int same = 0, other = 0;
        // A pair is known only by both of its codes, so the loop walks through all rows instead of
        // locating one.
        for (pairs.first(); !pairs.eof(); pairs.next()) {
            const bool isSame =
                pairs.fieldValue(QStringLiteral("arukod1")) == pairs.fieldValue(QStringLiteral("arukod2"));
            const QString shownPair = pairs.fieldByName(QStringLiteral("Relativ_gyakorisag")).displayText();
            if (isSame) {
                ++same;
                // A product paired with itself has no meaningful frequency, so both figures are
                // shown as a dash.
                QCOMPARE(shownPair, QStringLiteral("-"));
                QCOMPARE(pairs.fieldByName(QStringLiteral("Kapcsolatok_szama")).displayText(),
                         QStringLiteral("-"));
            } else if (pairs.fieldValue(QStringLiteral("arukod1")).toInt() == 1) {
                ++other;
                // Product 1 (2 in all) with product 2 (3 of it): 150 %.
                QCOMPARE(shownPair, fmt(2, 150) + QStringLiteral(" %"));
            }
        }
        // One row for each of the two products with itself, and one with product 1 first and
        // product 2 second. The reverse pair is not counted here.
        QCOMPARE(same, 2);
        QCOMPARE(other, 1);
        pairs.close();

        SqlDataSet& turnover = dm().VevoForgLekQuery;
        // 8000 gross, 2000 settled, 100 withheld as good performance.
        QCOMPARE(valueOf(turnover, QStringLiteral("ugyfelkod"), 5, QStringLiteral("Fennmarado")).toDouble(),
                 5900.0);
        // The foreign gross is shown as an empty text for this customer, whose one invoice is in
        // the base currency.
        QCOMPARE(turnover.fieldByName(QStringLiteral("VALUTABRUTTO")).displayText(), QString());
        turnover.close();
    }
};

// As the class with Q_OBJECT is defined in this source file, the moc output is included after it.
CV_TEST_MAIN(TestListFields)
#include "test_listfields.moc"
