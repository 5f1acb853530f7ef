// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock by warehouse on posted documents: the list, its orders and the zero-stock criterion, the
// stock card with its running stock and the opening balance of a period, the agreement of the card,
// the period-end quantity and the stock row, the window's caption and labels, and the card's print.
#include "StockFixture.h"

#include "stock/warehouse/TDMKartonnyomt.h"
#include "stock/warehouse/TRaktarKeszletForm.h"
#include "stock/warehouse/WarehouseStockQuery.h"

#include "printing/report/Report.h"
#include "printing/report/ReportDocument.h"
#include "printing/report/ReportEngine.h"

#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "support/GridFooterChecks.h"
#include "support/ScopeCleanup.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLabel>

using namespace cv;
using cv::test::ShippedLayoutCapture;
using cv::test::StockFixture;

// Checks the stock list, the stock card and their windows and prints against a small set of posted
// documents whose results are known: 5 pieces in warehouse 1, 3 in warehouse 2, 8 in all. There is
// no init() here, so each test that needs this data calls postMovements() first, which resets the
// fixture. Most tests call WarehouseStockQuery directly and turn its rows into short strings; the
// window tests read the same figures from TRaktarKeszletForm. The card print works on rows made by
// hand, to fill several pages.
class TestWarehouseStock : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    int alma = 0, korte = 0;

    DbConnection& db() { return fx->db(); }
    // Criteria that filter nothing out. Tests change one field of the copy they get, so a
    // difference in the result comes from that field alone.
    static products::TAruSzuroAdatok all() {
        products::TAruSzuroAdatok c;
        products::ResetProductCriteria(c);
        return c;
    }
    // Receipt 10 into warehouse 1, transfer 3 to warehouse 2, issue 2 from warehouse 1.
    void postMovements() {
        // The order matters: the transfer and the issue draw on what the receipt brought in. Körte
        // is created but gets no stock, so it is absent from the list until a test gives it a
        // stock row.
        fx->reset();
        alma = fx->product("ALMA", "Alma");
        korte = fx->product("KORTE", "Körte");
        fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(alma, 10, 100)});
        fx->post(StockKind::Transfer, 1, 2, {StockFixture::line(alma, 3, 100)});
        fx->post(StockKind::Issue, 1, 0, {StockFixture::line(alma, 2, 150)});
    }
    // Each row becomes code/warehouse:quantity, for example ALMA/1:5, so the order and the content
    // of the list are compared at once. Sql() fills the parameters that its text refers to, and
    // the two must go to the query together.
    QStringList listed(const products::TAruSzuroAdatok& c, int order) {
        QVariantMap params;
        QSqlQuery q = db().execNamed(WarehouseStockQuery::Sql(c, order, false, params).join('\n'), params);
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1/%2:%3")
                        .arg(q.value("arukod").toString(), q.value("rakkod").toString(),
                             q.value("mennyiseg").toString());
        return rows;
    }
    // Each movement becomes sign, quantity and balance after it: 3 pieces leaving a stock of 10
    // read "-3=7". A row without an increase is shown as a decrease.
    QStringList card(const QList<WarehouseStockQuery::CardRow>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << QStringLiteral("%1%2=%3")
                       .arg(r.increase ? "+" : "-")
                       .arg(r.increase ? r.increase : r.decrease)
                       .arg(r.balance);
        return out;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        // Grants every right, so that the actions which the window tests expect to be enabled are
        // not switched off for lack of one.
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() { fx.reset(); }

    void cardRunsTheStockOfOneWarehouse() {
        postMovements();
        // Null dates leave the period open at both ends, and the 0 is the balance the card starts
        // from.
        const auto first = WarehouseStockQuery::Card(db(), alma, 1, {}, {}, 0, false);
        QCOMPARE(card(first), (QStringList{"+10=10", "-3=7", "-2=5"}));
        // On the card of the giving warehouse the transfer's row names the receiving one.
        QCOMPARE(first[1].text, QStringLiteral("R2"));
        QCOMPARE(WarehouseStockQuery::MovementWord(first[1].code), QStringLiteral("Átadás"));
        QCOMPARE(WarehouseStockQuery::MovementWord(first[2].code), QStringLiteral("Kivét"));
        // The same transfer seen from the other side: a decrease of 3 in warehouse 1 is an
        // increase of 3 here, and the only movement.
        QCOMPARE(card(WarehouseStockQuery::Card(db(), alma, 2, {}, {}, 0, false)), (QStringList{"+3=3"}));
    }

    // The card's last balance, the period-end quantity and the stock row count by the same rule.
    void cardPeriodEndAndStockRowAgree() {
        postMovements();
        for (int warehouse : {1, 2}) {
            const auto rows = WarehouseStockQuery::Card(db(), alma, warehouse, {}, {}, 0, false);
            // The day is cast to a timestamp, that is to its midnight, and the function still has
            // to count the movements just posted.
            const double periodEnd =
                db().scalar("SELECT KartonRakkesz(?, CAST(? AS timestamp(0)), ?)",
                            {alma, QDate::currentDate().toString(Qt::ISODate), warehouse})
                    .toDouble();
            QCOMPARE(rows.last().balance, fx->stockOf(warehouse, alma));
            QCOMPARE(periodEnd, fx->stockOf(warehouse, alma));
        }
        QVariantMap params;
        // The third argument is true here, and annomennyiseg is read from the result. With no
        // criteria set it has to equal the current quantity in each row.
        QSqlQuery q = db().execNamed(WarehouseStockQuery::Sql(all(), 1, true, params).join('\n'), params);
        while (q.next())
            QCOMPARE(q.value("annomennyiseg").toDouble(), q.value("mennyiseg").toDouble());
    }

    void periodStartGivesTheOpeningBalance() {
        postMovements();
        // Only the receipt is moved, to before the period that starts yesterday. The transfer and
        // the issue stay inside it.
        db().exec("UPDATE konyv SET datum = datum - interval '5 days' WHERE mozgaskod = 'B'");
        const QDate from = QDate::currentDate().addDays(-1);
        const double opening = WarehouseStockQuery::OpeningBalance(db(), alma, 1, from);
        QCOMPARE(opening, 10.0);
        // The card does not work out the opening balance; the caller passes it in. Starting from
        // 10 it runs to 7 and 5, while from 0 it would show -3 and -5.
        QCOMPARE(card(WarehouseStockQuery::Card(db(), alma, 1, from, {}, opening, false)),
                 (QStringList{"-3=7", "-2=5"}));
    }

    // Under "Nem számol" a receipt shows its unit price, an issue its purchase price.
    void unitPriceOfReceiptsWithoutValuation() {
        postMovements();
        // Gives all rows the same two prices, so the value shown tells which column it was taken
        // from.
        db().exec("UPDATE konyv SET egysegar = 123, beszerzesiar = 99");
        const auto rows = WarehouseStockQuery::Card(db(), alma, 1, {}, {}, 0, true);
        QCOMPARE(rows[0].price, 123.0);
        QCOMPARE(rows[2].price, 99.0);
        // With the last argument false the receipt shows the purchase price too, so the flag alone
        // makes the difference.
        QCOMPARE(WarehouseStockQuery::Card(db(), alma, 1, {}, {}, 0, false)[0].price, 99.0);
    }

    void ordersAndZeroStock_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("zero");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("by quantity, largest first")
            << 6 << true << QStringList{"ALMA/1:5", "ALMA/2:3", "KORTE/1:0"};
        QTest::newRow("by product number") << 1 << true << QStringList{"ALMA/1:5", "ALMA/2:3", "KORTE/1:0"};
        QTest::newRow("without zero stock") << 3 << false << QStringList{"ALMA/1:5", "ALMA/2:3"};
    }
    void ordersAndZeroStock() {
        QFETCH(int, order);
        QFETCH(bool, zero);
        QFETCH(QStringList, rows);
        postMovements();
        // Creates a stock row holding 0. It is listed as KORTE/1:0 while zero stock is wanted and
        // is dropped otherwise, leaving two rows out of three.
        fx->stock(1, korte, 0);
        products::TAruSzuroAdatok c = all();
        c.NullasKeszlet = zero;
        QCOMPARE(listed(c, order), rows);
    }

    void criteriaAreDescribed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("line");
        QTest::newRow("zero stock off") << "zero"
                                        << "Nullás tételek nélkül.";
        QTest::newRow("name") << "name"
                              << "Megnevezés \"al\" betűkkel kezdődik.";
        QTest::newRow("code with a wildcard") << "code"
                                              << "Termékkód: \"A*\" betűkkel kezdődik.";
        // Two warehouses are passed and only the second is ticked, so R1 must not be named.
        QTest::newRow("ticked warehouse") << "warehouse"
                                          << "A következő raktárakban: \"R2\".";
    }
    void criteriaAreDescribed() {
        QFETCH(QString, kind);
        QFETCH(QString, line);
        products::TAruSzuroAdatok c = all();
        // One criterion is set for each row. The final branch takes whatever is not named above
        // it, so a new kind needs its own branch before it.
        if (kind == "zero")
            c.NullasKeszlet = false;
        else if (kind == "name")
            c.Megnevezes = "al";
        else if (kind == "code")
            c.Arukod = "A*";
        else
            c.Raktarak = {{1, "R1", false}, {2, "R2", true}};
        QVariantMap params;
        QStringList lines;
        WarehouseStockQuery::Sql(c, 1, false, params, &lines);
        // All lines are joined before the comparison, so a criterion left at its default must not
        // add a sentence of its own.
        QCOMPARE(lines.join(' '), line);
    }

    // The list's and the card's totals stand in their grids' footers under their columns.
    void theTotalsStandUnderTheirColumns() {
        postMovements();
        const QString card = ReadRegistryString("Beállítások\\", "RaktárkészletKarton", "0");
        // Puts the stored setting back even when a check fails, since a failing QCOMPARE returns
        // from the test at once. It is declared before the window, so the window is destroyed
        // first.
        const test::Finally back(
            [card] { WriteRegistryString("Beállítások\\", "RaktárkészletKarton", card); });
        WriteRegistryString("Beállítások\\", "RaktárkészletKarton", "1");
        TRaktarKeszletForm w;
        w.InitList();
        w.resize(1100, 700);
        w.show();
        // The footer checks compare positions on the screen, which mean nothing until the window
        // is shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.MennyisegOsszesen->text(), QStringLiteral("8"));
        // The helper is expected to return an empty text when the total stands under its column.
        // The comparison is repeated for a while, because the grid may still be settling.
        QTRY_COMPARE(test::FooterCellPlacement(w.wwDBGrid1, w.MennyisegOsszesen, QStringLiteral("Mennyiség")),
                     QString());
        // Moves the list to warehouse 1, whose movements the card grid then shows.
        QVERIFY(w.RaktarkeszletLekQuery->locate("RAKKOD", {1}));
        QTRY_COMPARE(
            test::FooterCellPlacement(w.KartonDBGrid, w.NovekedesOsszesen, QStringLiteral("Növekedés")),
            QString());
        w.close();
    }

    void windowShowsListCardAndOpeningBalance() {
        postMovements();
        // Switches the card on before the window is built; the checks on the card's rows and its
        // opening balance depend on it.
        WriteRegistryString("Beállítások\\", "RaktárkészletKarton", "1");
        TRaktarKeszletForm w;
        w.InitList();
        w.show();
        // Two rows, one for each warehouse holding Alma. Körte has no stock row and is not
        // counted. The space at the end belongs to the caption.
        QCOMPARE(w.windowTitle(), QStringLiteral("Raktárkészlet - 2 tétel listázva "));
        QCOMPARE(w.MennyisegOsszesen->text(), QStringLiteral("8"));
        QVERIFY(w.RaktarkeszletLekQuery->locate("RAKKOD", {1}));
        // The receipt, the transfer and the issue of warehouse 1. The count is read straight after
        // locate(), so the card has to follow the list without waiting for the event loop.
        QCOMPARE(w.KartonLekQuery->recordCount(), 3);
        // No period has been chosen, so nothing comes before it and the opening stock is 0.
        QCOMPARE(w.NyitoKeszletLabel->text(), QStringLiteral("Időszaki nyitókészlet: 0 db"));
        QVERIFY(w.ActKartonNYomt->isEnabled());
        w.close();
    }

    // "Nyomtatás" hands the list printer the stock rows with the shipped layout of the list, whose
    // columns are fields of the list in all three languages.
    void listPrintUsesItsShippedLayout() {
        postMovements();
        // Has to exist before the action is triggered, as it receives the print request in place
        // of the printer.
        ShippedLayoutCapture printer;
        TRaktarKeszletForm w;
        w.InitList();
        w.show();
        QVERIFY(w.ActNyomt->isEnabled());
        w.ActNyomt->trigger();
        QCOMPARE(printer.requests.size(), 1);
        QVERIFY(printer.requests[0].layoutFile.endsWith(QStringLiteral("raktarkeszletlista.ini")));
        // Holds what the capture found wrong with the layout; the list is compared whole, so a
        // failure shows the entries.
        QCOMPARE(printer.problems, QStringList());
        w.close();
    }

    void cardPrintCarriesTotalsOverPages() {
        fx->reset();
        alma = fx->product("ALMA", "Alma");
        StockCardPrint card;
        card.productName = "Alma";
        card.warehouseName = "Raktár 1";
        card.unit = "db";
        card.opening = 7;
        double balance = 7;
        // 120 receipts of 1000 on top of an opening 7 run to a balance of 120007. The number of
        // rows is what forces the page breaks.
        for (int i = 1; i <= 120; ++i) {
            WarehouseStockQuery::CardRow r;
            r.serial = i;
            r.date = QDate(2026, 3, 1);
            r.code = "B";
            r.increase = 1000;
            balance += 1000;
            r.balance = balance;
            card.rows << r;
        }
        // One row with three decimals is enough for the whole card to print with three, which is
        // why the opening 7 is looked for as "7,000".
        card.rows[5].quantityDecimals = 3;
        TDMKartonnyomt print;
        Report& report = print.Build(card);
        const ReportDocument doc = GenerateReport(report);
        // With at least three pages the second is neither the first nor the last, so it has to
        // show the amount brought forward.
        QVERIFY(doc.pageCount() >= 3);
        const QString first = doc.pageText(0).join('\n');
        QVERIFY(first.contains("RAKTÁRI NYILVÁNTARTÓ KARTON"));
        QVERIFY(first.contains("Időszaknyitó mennyiség:"));
        QVERIFY(first.contains("7,000"));
        QVERIFY(first.contains("Átvitel:"));
        const QString second = doc.pageText(1).join('\n');
        QVERIFY(second.contains("Áthozat:"));
        // The amount brought forward is compared with the total kept for the first page.
        // PageTotals is read only after the report has been generated.
        QVERIFY(second.contains(FormatAmountPlain(3, print.PageTotals[0].first)));
        QVERIFY(!second.contains("Időszaknyitó mennyiség:"));
        const QString last = doc.pageText(doc.pageCount() - 1).join('\n');
        QVERIFY(!last.contains("Átvitel:"));
        QVERIFY(last.contains("Összesen:"));
        // The sum of the increases alone, 120 × 1000; the opening 7 is part of the balance and not
        // of this figure.
        QVERIFY(last.contains(FormatAmountPlain(3, 120000)));
    }
};

CV_TEST_MAIN(TestWarehouseStock)
#include "test_warehousestock.moc"
