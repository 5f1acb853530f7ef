// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock-ledger query on item rows of a real company: the footer totals by the signs of the
// movement kinds and the direction, the document-only mode, the delivery-note open/closed rule, the
// exact and the wildcard product code, and the window opening on today's rows.
#include "StockFixture.h"

#include "stock/ledger/StockLedgerQuery.h"
#include "stock/ledger/TKeszletLekerdForm.h"
#include "stock/ledger/TfrmAktMennyConfirm.h"

#include "common/DataGrid.h"
#include "common/DocumentRoutines.h"
#include "common/ListPrintRequest.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "support/GridFooterChecks.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QRadioButton>

#include <QLabel>
#include <QScopeGuard>

using namespace cv;
using cv::test::ShippedLayoutProblems;
using cv::test::StockFixture;

// Writes item rows straight into the ledger tables and checks what the ledger query and its window
// make of them. The query tests build criteria and run the generated SQL through listed() or sum
// it with ReadTotals; the window tests open the forms and read captions, footer, grid, dialogs and
// the print request. One fixture and two products live for the whole class, while init() empties
// konyv, konyv2 and kszallito before each test. Other tables and settings are not covered by that
// clearing, so a change to them outlives its test unless a guard takes it back.
class TestStockLedger : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    // Product keys set in initTestCase. The code ALMA is the beginning of ALMAFA, so an exact
    // match and a starred pattern give different rows.
    int alma = 0, almafa = 0;

    DbConnection& db() { return fx->db(); }
    // An item row as a document of the given movement code leaves it.
    void row(const QString& code, int product, double quantity, double net, const QString& document = "1",
             const QDate& date = QDate(2026, 3, 2)) {
        // The row is not voided, runs from source 1 to target 0 whatever the movement code, and
        // carries VAT of 27 % of the net: a net of 70 stores an afaertek of 18.9.
        QSqlQuery q = db().exec(
            "INSERT INTO konyv (bizonylatszam, afakod, afakulcs, datum, arukod, forras, cel, mennyiseg, mee, "
            "netto, afaertek, mozgaskod, rontott, egysegar, beszerzesiar, arres, forrasnev, celnev) VALUES "
            "(?, "
            "'27', 27, ?, ?, 1, 0, ?, 'db', ?, ?, ?, 0, 10, 5, 1, 'Forrás', 'Cél') RETURNING sorszam",
            {document, QDateTime(date, QTime(0, 0)), product, quantity, net, net * 0.27, code});
        // Steps onto the row that RETURNING gives back; before that q.value(0) has no record to
        // read. The konyv2 row takes the same sorszam, which is what ties the two halves of an
        // item together.
        q.next();
        db().exec("INSERT INTO konyv2 (sorszam, arumegnevezes) VALUES (?, 'tétel')", {q.value(0)});
    }
    // The sorted posting codes of the listed rows.
    QStringList listed(const StockLedgerCriteria& criteria) {
        // Sql() writes the statement and fills this map with the values it refers to by name. They
        // must all be set on the data set before it is opened.
        QVariantMap params;
        SqlDataSet q("KeszletLekQuery", &db());
        q.sql = StockLedgerQuery::Sql(criteria, "sorszam", params);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList out;
        // Each entry is the movement code followed by the quantity, so a receipt of 10 reads
        // "B10". Tests give their rows different quantities to tell them apart.
        for (q.first(); !q.eof(); q.next())
            out << q.fieldValue("mozgaskod").toString() + q.fieldValue("mennyiseg").toString();
        return out;
    }
    // konyv2 rows hold the sorszam of a konyv row, so they go first. kszallito is emptied too
    // because the delivery-note test inserts rows with the given keys 1 and 2.
    void clearLedger() {
        db().exec("DELETE FROM konyv2");
        db().exec("DELETE FROM konyv");
        db().exec("DELETE FROM kszallito");
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        // The right check is a hook on the shared session. Granting everything here keeps missing
        // rights from disabling the window actions that the tests trigger.
        Session().HasRight = [](const QString&) { return true; };
        fx->reset();
        alma = fx->product("ALMA", "Alma");
        almafa = fx->product("ALMAFA", "Almafa");
    }
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls init() before every test function and again before each data row, so no row
    // count depends on what ran earlier.
    void init() { clearLedger(); }

    // Issues are subtracted only when both directions are listed: 10 - 4 = 6 pieces and 1000 - 400
    // = 600 net. With a single direction chosen its own rows count as positive, so issues alone
    // give 4, not -4.
    void footerQuantityFollowsTheDirection_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("net");
        QTest::newRow("all") << "O" << 6.0 << 600.0;
        QTest::newRow("issues") << "K" << 4.0 << 400.0;
        QTest::newRow("receipts") << "B" << 10.0 << 1000.0;
    }
    void footerQuantityFollowsTheDirection() {
        QFETCH(QString, direction);
        QFETCH(double, quantity);
        QFETCH(double, net);
        row("B", alma, 10, 1000);
        row("K", alma, 4, 400);
        StockLedgerCriteria c;
        // The criterion holds a single character, so the one-letter text of the data row is
        // unpacked here.
        c.Mozgasnem = direction.at(0);
        const StockLedgerQuery::Totals t = StockLedgerQuery::ReadTotals(db(), c);
        QCOMPARE(t.quantity, quantity);
        QCOMPARE(t.net, net);
    }

    // Offers and supplier orders alone: orders add, offers subtract.
    void documentOnlyModeCountsOrdersAgainstOffers() {
        row("J", alma, 5, 50);
        row("M", alma, 8, 80);
        // This receipt must stay out of the result. If it were counted, the quantity would be 103
        // instead of 8 - 5 = 3.
        row("B", alma, 100, 100);
        StockLedgerCriteria c;
        // Fresh criteria have movement kinds switched on, so all are cleared before the two wanted
        // ones are set; a stock kind left on would bring its rows into the list.
        c.Kinds.fill(false);
        c.Kinds[StockLedgerQuery::Arajanlat] = c.Kinds[StockLedgerQuery::Megrendeles] = true;
        QVERIFY(StockLedgerQuery::DocumentOnly(c));
        QCOMPARE(listed(c), (QStringList{"J5", "M8"}));
        const StockLedgerQuery::Totals t = StockLedgerQuery::ReadTotals(db(), c);
        QCOMPARE(t.count, 2);
        QCOMPARE(t.quantity, 3.0);
    }

    // A transfer counts for all directions only against a source: + when it leaves another warehouse.
    void transferCountsAgainstTheSourceName() {
        row("A", alma, 3, 0);
        StockLedgerCriteria c;
        // With no source given, the three pieces moved between warehouses add nothing to the
        // total.
        QCOMPARE(StockLedgerQuery::ReadTotals(db(), c).quantity, 0.0);
        c.Forras = "R1"; // the source warehouse of the transfer
        // Seen from the source, the transfer takes goods away, so its 3 pieces count as -3. The
        // text "R1" is not the forrasnev that row() stores, which is "Forrás"; the row's source
        // key is 1.
        QCOMPARE(StockLedgerQuery::ReadTotals(db(), c).quantity, -3.0);
        c.Forras = "Más";
        // The direction letter and its index are two fields of the same choice and are set
        // together. The selection is then empty, and its sum reads as 0.0.
        c.Mozgasnem = 'A';
        c.MozgasIndex = 3;
        QCOMPARE(StockLedgerQuery::ReadTotals(db(), c).quantity, 0.0); // no row of that source
    }

    // A delivery note counts as closed once its kszallito row names an invoice, as SZ1 does with
    // INV1. Ledger rows find their note by text, bizonylatszam against azonosito. Switching the
    // closed kind off drops Z1, switching the open kind off as well drops Z2, and the S row stays
    // throughout because it belongs to another kind.
    void invoicedDeliveryNotesLeaveWithClosedOff() {
        db().exec("INSERT INTO kszallito (sorszam, azonosito, szamla, rontott) VALUES (1, 'SZ1', 'INV1', 0), "
                  "(2, 'SZ2', '', 0)");
        row("Z", alma, 1, 10, "SZ1");
        row("Z", alma, 2, 20, "SZ2");
        row("S", alma, 4, 40, "INV1");
        StockLedgerCriteria c;
        c.Kinds[StockLedgerQuery::SzallitoLezart] = false;
        QCOMPARE(listed(c), (QStringList{"Z2", "S4"}));
        c.Kinds[StockLedgerQuery::SzallitoNyitott] = false;
        QCOMPARE(listed(c), (QStringList{"S4"}));
    }

    // Without a star the code must match in full, though in any letter case: "alma" finds ALMA and
    // not ALMAFA. The star also matches nothing at all, so "ALMA*" still includes ALMA itself.
    void productCodeIsExactUnlessStarred() {
        row("B", alma, 1, 10);
        row("B", almafa, 2, 20);
        StockLedgerCriteria c;
        c.Arukod = "alma";
        QCOMPARE(listed(c), (QStringList{"B1"}));
        c.Arukod = "ALMA*";
        QCOMPARE(listed(c), (QStringList{"B1", "B2"}));
    }

    // An apostrophe or a percent sign in the remark is matched as typed, never as SQL.
    void remarkWordsAreBoundLiterally() {
        row("B", alma, 1, 10);
        // The statement has no WHERE, so it has to run between the two row() calls: only the first
        // item then has the remark. The doubled apostrophe is SQL's way to write a single one.
        db().exec("UPDATE konyv2 SET hosszumegjegyzes = 'O''Brien 50% kedvezmény'");
        row("B", alma, 2, 20);
        StockLedgerCriteria c;
        // Lower case finds "O'Brien", so the remark is compared without regard to case. The
        // apostrophe reaches the database as part of a bound value and cannot end the SQL text.
        c.Megjegyzes = "o'brien";
        QCOMPARE(listed(c), (QStringList{"B1"}));
        c.Megjegyzes = "0%";
        QCOMPARE(listed(c), (QStringList{"B1"}));
        QStringList description;
        QVariantMap params;
        // The optional last argument collects the readable lines describing the filter. The remark
        // line comes last, with the percent sign shown as it was typed.
        StockLedgerQuery::Sql(c, "sorszam", params, &description);
        QVERIFY(description.last().endsWith("a megjegyzés tartalmazza a következő szavakat: 0%."));
    }

    // The opening criteria take the default document date, so the row of the day before is left
    // out and the footer shows 7. The full list then brings both rows back.
    void windowOpensOnTodaysNonVoidedRows() {
        row("B", alma, 7, 70, "1", GetDefaultDocumentDate());
        row("B", alma, 9, 90, "2", GetDefaultDocumentDate().addDays(-1));
        TKeszletLekerdForm w;
        // The order matters: InitList first, then the opening criteria, then show(), so that the
        // first list shown is already narrowed.
        w.InitList();
        w.Szures->SetOpeningValues();
        w.show();
        QCOMPARE(w.KeszletLekQuery->recordCount(), 1);
        QCOMPARE(w.windowTitle(), "Készletkönyvelés lekérdezése - 1 tétel listázva (Szűrt lista)");
        QCOMPARE(w.MennyisegOsszesen->text(), "7");
        w.TeljesListaExecute();
        // Without a filter the caption drops "(Szűrt lista)" but keeps the blank before it, so the
        // trailing space belongs to the expected text.
        QCOMPARE(w.windowTitle(), "Készletkönyvelés lekérdezése - 2 tétel listázva ");
        // No list printer is installed in this test, so printing is not offered; the print test
        // below installs one before it creates its window.
        QVERIFY(!w.ActNyomt->isEnabled());
        w.close();
    }

    // The totals stand in the grid's footer, each under the column it adds up.
    void theTotalsStandUnderTheirColumns() {
        row("B", alma, 7, 70, "1", GetDefaultDocumentDate());
        TKeszletLekerdForm w;
        w.InitList();
        w.Szures->SetOpeningValues();
        w.resize(1000, 500);
        w.show();
        // Positions of footer cells and columns mean something only after the window has been laid
        // out on screen, hence the given size and the wait.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.MennyisegOsszesen->text(), "7");
        const QPair<QLabel*, QString> totals[] = {
            {w.MennyisegOsszesen, "Mennyiség"}, {w.NettoOsszesen, "Nettó"}, {w.BruttoOsszesen, "Bruttó"}};
        // The helper returns a description of what is misplaced, and an empty string when the cell
        // is right. QTRY_COMPARE repeats the check while events are processed, so a late layout
        // pass does not fail the test.
        for (const auto& [cell, title] : totals)
            QTRY_COMPARE(test::FooterCellPlacement(w.wwDBGrid1, cell, title), QString());
        w.close();
    }

    // "Típus" names the document each row came from with its number; an incoming invoice's row names the
    // supplier's own invoice number too while "Bejövő számlatételnél számlaszám" is ticked.
    void typeNamesTheDocumentOfTheRow_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ownNumber");
        QTest::addColumn<QString>("type");
        // Each case uses document number 5, which is also the key of the bejovo row inserted by
        // the test. Only the tick for the own number turns "(5)" into "(5, SZ-2026/41)".
        QTest::newRow("stock receipt") << "B" << false << "Bizonylat (5)";
        QTest::newRow("outgoing invoice") << "S" << false << "Kimenő számla (5) készletmozgással";
        QTest::newRow("offer") << "J" << false << "Kimenő árajánlat (Iktató: 5)";
        QTest::newRow("incoming invoice") << "Q" << false << "Bejövő számla (5) készletmozgással";
        QTest::newRow("incoming invoice, own number")
            << "Q" << true << "Bejövő számla (5, SZ-2026/41) készletmozgással";
    }
    void typeNamesTheDocumentOfTheRow() {
        QFETCH(QString, code);
        QFETCH(bool, ownNumber);
        QFETCH(QString, type);
        // init() does not empty this table, so it is cleared here before the row with the given
        // key 5 goes in.
        db().exec("DELETE FROM bejovo");
        db().exec(
            "INSERT INTO bejovo (kod, szamlaszam, fizetesimod, csopkod, rontott, ugyfelkod, ugyfelcimkod, "
            "valutanem, hazikod, fokonyv, naplofokonyv, netto, brutto, kiegyenlitve, afanelkul, kegysegar, "
            "kmennyiseg, knetto) VALUES (5, 'SZ-2026/41', 2, 0, 0, 0, 0, 'Ft', 0, 0, 0, 100, 127, 0, 0, 0, "
            "0, 0)");
        // A failing QCOMPARE or QVERIFY returns from the function at once; the guard removes the
        // invoice on that path as well.
        const auto invoice = qScopeGuard([this] { db().exec("DELETE FROM bejovo"); });
        row(code, alma, 1, 10, "5", GetDefaultDocumentDate());
        // Written before the window exists, so that the list is built with the choice under test.
        // The guard below writes "0" afterwards instead of putting back a remembered value.
        WriteRegistryString(QStringLiteral("Beállítások\\"),
                            QStringLiteral("Készletkönyvelés bejövő számlaszám"),
                            ownNumber ? QStringLiteral("1") : QStringLiteral("0"));
        const auto setting = qScopeGuard([] {
            WriteRegistryString(QStringLiteral("Beállítások\\"),
                                QStringLiteral("Készletkönyvelés bejövő számlaszám"), QStringLiteral("0"));
        });
        TKeszletLekerdForm w;
        w.InitList();
        w.show();
        const QAbstractItemModel* model = w.wwDBGrid1->model();
        // The column is searched by its heading, so the test does not depend on column order. If
        // the heading is missing, -1 stays and the check stops the test before an invalid index is
        // read.
        int column = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == "Típus")
                column = c;
        QVERIFY(column >= 0);
        QCOMPARE(model->data(model->index(0, column)).toString(), type);
        w.close();
    }

    // The product's first price level stands beside each row, net and gross, titled with the level's
    // name.
    void firstPriceLevelColumnsCarryTheLevelsName() {
        // The first level, Listaár, must give its name to both columns; the second is there to
        // show that its name is not taken. The prices come from netto1 and brutto1 of the product.
        fx->db().exec("INSERT INTO arszorzo (nev, szazalek) VALUES ('Listaár', 100), ('Viszonteladói', 90)");
        const auto levels = qScopeGuard([this] { fx->db().exec("DELETE FROM arszorzo"); });
        fx->db().exec("UPDATE aru2 SET netto1 = 150, brutto1 = 190.5 WHERE kod = ?", {alma});
        row("B", alma, 7, 70, "1", GetDefaultDocumentDate());
        TKeszletLekerdForm w;
        w.InitList();
        w.show();
        const QAbstractItemModel* model = w.wwDBGrid1->model();
        QHash<QString, int> column;
        for (int c = 0; c < model->columnCount(); ++c)
            column.insert(model->headerData(c, Qt::Horizontal).toString(), c);
        // On failure the message lists all headings found, which shows whether the column is
        // absent or only titled differently.
        QVERIFY2(column.contains("Nettó Listaár"), qPrintable(QStringList(column.keys()).join(" | ")));
        QVERIFY(column.contains("Bruttó Listaár"));
        QVERIFY(column.value("Nettó Listaár") < column.value("Bruttó Listaár"));
        QCOMPARE(model->data(model->index(0, column.value("Nettó Listaár"))).toString(), QString("150 Ft"));
        // The gross price of 190.5 is shown rounded to whole forints, as 191.
        QCOMPARE(model->data(model->index(0, column.value("Bruttó Listaár"))).toString(), QString("191 Ft"));
        w.close();
    }

    // "Kalkuláció bekapcsolása és újrakalkulálás" asks first, then computes every running quantity
    // again and checks the action; "Kalkuláció kikapcsolása" unchecks it.
    void runningQuantityIsSwitchedAndRecalculated() {
        row("B", alma, 7, 70, "1", GetDefaultDocumentDate());
        row("K", alma, 3, 30, "2", GetDefaultDocumentDate());
        // Puts a wrong running quantity in both rows, so the 7 and 4 checked later can come only
        // from the recalculation.
        db().exec("UPDATE konyv2 SET aktmennyiseg = 99");
        // The setting is switched off before the window is created, so the first trigger is the
        // one that turns the calculation on.
        WriteCompanySetting("Aktmennyiseg", "0");
        TKeszletLekerdForm w;
        w.InitList();
        w.show();
        test::ScriptedDialogs dialogs;
        // Both scripts must be registered before trigger(), which returns only after the dialogs
        // have closed. OKBtnClick raises the confirmation answered below, while this handler is
        // still running.
        dialogs.onWindow("frmAktMennyConfirm", [](QDialog& d) {
            auto& confirm = static_cast<TfrmAktMennyConfirm&>(d);
            confirm.rbUjrakalkulalas->setChecked(true);
            confirm.OKBtnClick();
            return d.result();
        });
        dialogs.expect(DialogKind::Confirmation, "MSG_AKT_MENNYISEG_UJRAKALKULACIO")
            .containing(
                "Figyelem, ez a művelet percekig is eltarthat a könyvelt tételek mennyiségétől függően.")
            .answer(mrYes);
        w.ActKalkulacio->trigger();
        QVERIFY(w.ActKalkulacio->isChecked());
        QCOMPARE(ReadCompanySetting("Aktmennyiseg", "0"), QStringLiteral("1"));
        // Receipt 7, then issue 3: 7 and 4 after them.
        QCOMPARE(fx->column("SELECT aktmennyiseg FROM konyv2 ORDER BY sorszam LIMIT 1"), 7.0);
        QCOMPARE(fx->column("SELECT aktmennyiseg FROM konyv2 ORDER BY sorszam DESC LIMIT 1"), 4.0);
        // This handler returns mrOk itself without calling OKBtnClick, so no recalculation
        // question comes up on the way to switching off.
        dialogs.onWindow("frmAktMennyConfirm", [](QDialog& d) {
            static_cast<TfrmAktMennyConfirm&>(d).rbKikapcsolas->setChecked(true);
            return int(mrOk);
        });
        w.ActKalkulacio->trigger();
        QVERIFY(!w.ActKalkulacio->isChecked());
        // The default passed is the opposite of the expected value, so a setting that was never
        // written would fail the check.
        QCOMPARE(ReadCompanySetting("Aktmennyiseg", "1"), QStringLiteral("0"));
        w.close();
    }

    // Answering No to the recalculation keeps the dialog open and changes nothing.
    void recalculationRefusedKeepsTheDialog() {
        // With the setting on, the dialog opens with choice 2, the recalculation, already
        // selected. That is why OK asks its question although the test sets no radio button.
        WriteCompanySetting("Aktmennyiseg", "1");
        TfrmAktMennyConfirm d;
        // Shown without exec(), so control comes back to the test, which can press OK and then see
        // that the dialog is still open.
        d.show();
        QCOMPARE(d.Choice(), 2);
        test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_AKT_MENNYISEG_UJRAKALKULACIO").answer(mrNo);
        d.OKBtnClick();
        QVERIFY(d.isVisible());
        d.close();
    }

    // With the list printer installed, "Nyomtatás" hands it the ledger rows shown, whether they are
    // filtered and the lines describing the filter, under the print's own caption, with the ledger's
    // own layout file and totals.
    void printHandsTheShownRowsToTheListPrinter() {
        row("B", alma, 7, 70, "1", GetDefaultDocumentDate());
        QList<ListPrintRequest> printed;
        // The printer is installed before the window is created and only collects the requests. It
        // refers to the local list, so the guard must remove it before that list goes out of
        // scope.
        SetListPrinter([&](const ListPrintRequest& r) { printed << r; });
        auto reset = qScopeGuard([] { SetListPrinter({}); });
        TKeszletLekerdForm w;
        w.InitList();
        w.Szures->SetOpeningValues();
        w.show();
        QVERIFY(w.ActNyomt->isEnabled());
        w.ActNyomt->trigger();
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0].dataSetName, QStringLiteral("KeszletLekQuery"));
        QCOMPARE(printed[0].caption, "Készletkönyvelés nyomtatása");
        // The opening criteria count as a filter, so the request is marked as filtered and its
        // description names the posting date.
        QVERIFY(printed[0].filtered);
        QVERIFY2(printed[0].filterDescription.join(' ').contains("könyvelés kelte:"),
                 qPrintable(printed[0].filterDescription.join(' ')));
        QVERIFY(printed[0].layoutFile.endsWith(QStringLiteral("keszletlek.ini")));
        QCOMPARE(ShippedLayoutProblems(printed[0]), QStringList());
        QCOMPARE(printed[0].registryKey, QStringLiteral("Nyomtatás\\Készletkönyvelés lekérdezése"));
        // The summed columns print the ledger's totals of all its pages; another column none.
        QVERIFY(printed[0].columnTotal);
        QCOMPARE(printed[0].columnTotal("mennyiseg"), QStringLiteral("7"));
        QCOMPARE(printed[0].columnTotal("netto"), QStringLiteral("70 Ft"));
        // VAT on 70 is 18.9 and prints as 19; the gross is 88.9 and prints as 89.
        QCOMPARE(printed[0].columnTotal("afaertek"), QStringLiteral("19 Ft"));
        QCOMPARE(printed[0].columnTotal("brutto"), QStringLiteral("89 Ft"));
        QCOMPARE(printed[0].columnTotal("egysegar"), QString());
        w.close();
    }
};

CV_TEST_MAIN(TestStockLedger)
#include "test_stockledger.moc"
