// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock-document list, its view and the minimum-stock list on documents written by the posting:
// what the filter selects, the texts and totals, the void from the list, the department change of
// the view in one transaction.
#include "StockFixture.h"

#include "stock/ledger/TKeszletLekerdForm.h"
#include "stock/list/StockDocumentListQuery.h"
#include "stock/list/StockDocumentView.h"
#include "stock/list/TBizonylatKivetitForm.h"
#include "stock/list/TBizonylatLekerdForm.h"
#include "stock/list/TBizonylatszuresform.h"
#include "stock/minimum/Tminkeszletform.h"
#include "stock/report/TDMBizonylatNyomt.h"
#include "stock/serials/TfrmGyariszamLekerd.h"
#include "stock/valuation/Tkeszletertekszamitasform.h"
#include "stock/warehouse/TRaktarKeszletForm.h"

#include "common/ListPrintRequest.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "support/GridFooterChecks.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::ShippedLayoutProblems;
using cv::test::StockFixture;

// Posts a small set of stock documents once and reads them back through the list query, the list
// window, the document view and the minimum-stock window, then checks printing and rights on
// several lists. The labels in docs link the expected texts to the document numbers the database
// gave. Nothing is rebuilt between tests, and Qt Test runs them in the order they are declared, so
// that order matters: K1 gets voided and B1 gets a job number along the way, and tests that expect
// the untouched set come before that.
class TestStockList : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    // Keys of the one product and the two partners, valid once initTestCase has run.
    int alma = 0, supplier = 0, buyer = 0;
    // Maps a short label such as "B1" to the sorszam of the document. listed() looks it up in
    // reverse.
    QHash<QString, int> docs;

    DbConnection& db() { return fx->db(); }
    // The documents of the list as "number:source/target", in number order.
    QStringList listed(const StockListCriteria& criteria) {
        // The statement and its named values are made together; the values must be set before
        // open(). Ordering by Sorszam puts the documents in the sequence in which initTestCase
        // created them.
        QVariantMap params;
        SqlDataSet q("BizQuery", &db());
        q.sql = StockDocumentListQuery::Sql(db(), criteria, "Sorszam", params);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            const int n = q.fieldValue("Sorszam").toInt();
            // A number that is not in docs gives an empty label, so an unexpected document appears
            // as an entry starting with a colon. A missing party leaves its side blank: "B2:/Bolt"
            // has no source, and "X:/" has neither side.
            out << docs.key(n) + ":" + q.fieldValue("ForrasSzoveg").toString() + "/" +
                       q.fieldValue("CelSzoveg").toString();
        }
        return out;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        Session().HasRight = [](const QString&) { return true; };
        fx->reset();
        alma = fx->product("ALMA", "Alma");
        supplier = fx->shop().customer("Szállító Kft.");
        buyer = fx->shop().customer("Vevő Bt.");
        // These two names appear in the expected texts. Only "Bolt" contains "bo", which the
        // typed-warehouse case relies on.
        fx->db().exec("UPDATE raktar SET megnevezes = 'Főraktár' WHERE kod = 1");
        fx->db().exec("UPDATE raktar SET megnevezes = 'Bolt' WHERE kod = 3");
        StockPostingRules loose;
        // Used for the issues and the transfer, so posting them does not depend on the stock at
        // hand. The receipts are posted with the default rules.
        loose.negativeStockAllowed = true;
        // The arguments after the kind are source and target, with 0 for none. A receipt goes from
        // partner to warehouse, an issue from warehouse to partner, a transfer from warehouse to
        // warehouse. After the five postings warehouse 1 holds 10 - 3 - 1 = 6 pieces and warehouse
        // 3 holds 2 - 1 + 1 = 2.
        docs["B1"] = fx->post(StockKind::Receipt, supplier, 1, {StockFixture::line(alma, 10, 100)});
        docs["B2"] = fx->post(StockKind::Receipt, 0, 3, {StockFixture::line(alma, 2, 50)});
        docs["K1"] = fx->post(StockKind::Issue, 1, buyer, {StockFixture::line(alma, 3, 200)}, loose);
        docs["K2"] = fx->post(StockKind::Issue, 3, 0, {StockFixture::line(alma, 1, 10)}, loose);
        docs["A1"] = fx->post(StockKind::Transfer, 1, 3, {StockFixture::line(alma, 1, 0)}, loose);
        // A document with no party at all, and one that is voided.
        docs["X"] = fx->shop()
                        .insert("bizonylat",
                                {{"mozgasnem", "B"},
                                 {"forras", 0},
                                 {"cel", 0},
                                 {"netto", 7.0},
                                 {"brutto", 7.0},
                                 {"datum", "2026-02-01"},
                                 {"megjegyzes", "50% kedvezmény"}},
                                "sorszam")
                        .toInt();
        // Inserted as a bare header with no item lines and no posting, so it does not touch the
        // stock. Its net of 40 and gross of 50 are what the totals test expects for voided
        // documents.
        docs["V"] = fx->shop()
                        .insert("bizonylat",
                                {{"mozgasnem", "K"},
                                 {"forras", 1},
                                 {"cel", 0},
                                 {"netto", 40.0},
                                 {"brutto", 50.0},
                                 {"rontott", 1},
                                 {"datum", "2026-02-02"}},
                                "sorszam")
                        .toInt();
    }
    void cleanupTestCase() {
        // The right hook belongs to the shared session, not to this object, so it is taken off
        // explicitly.
        Session().HasRight = nullptr;
        fx.reset();
    }

    // The text in "change" is a small command that the test function turns into criteria. An empty
    // one leaves the criteria at their defaults, which select all documents, the voided one
    // included.
    void criteriaSelectDocuments_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("everything")
            << "" << QStringList{"B1:Szállító Kft./Főraktár", "B2:/Bolt", "K1:Főraktár/Vevő Bt.", "K2:Bolt/",
                                 "A1:Főraktár/Bolt",          "X:/",      "V:Főraktár/"};
        QTest::newRow("voided only") << "voided" << QStringList{"V:Főraktár/"};
        QTest::newRow("normal only receipts")
            << "normal receipts" << QStringList{"B1:Szállító Kft./Főraktár", "B2:/Bolt", "X:/"};
        // A typed text is looked for inside the warehouse name on both sides of the document: A1
        // is found by its target, K2 by its source.
        QTest::newRow("warehouse typed, any case")
            << "warehouse bo" << QStringList{"B2:/Bolt", "K2:Bolt/", "A1:Főraktár/Bolt"};
        QTest::newRow("warehouse matching none") << "warehouse XYZ" << QStringList{};
        // A picked warehouse is matched by key, again on either side: B1 goes into warehouse 1,
        // while K1, A1 and V leave it.
        QTest::newRow("warehouse picked") << "picked 1"
                                          << QStringList{"B1:Szállító Kft./Főraktár", "K1:Főraktár/Vevő Bt.",
                                                         "A1:Főraktár/Bolt", "V:Főraktár/"};
        QTest::newRow("remark with a percent sign") << "remark 50%" << QStringList{"X:/"};
        // The star covers any run of characters: "5*ked" reaches from the 5 to "ked" across "0% "
        // in "50% kedvezmény". The percent sign in the case above is an ordinary character.
        QTest::newRow("remark with a wildcard") << "remark 5*ked" << QStringList{"X:/"};
        // Both ends of the range are included: X is dated on the first day and V on the last.
        QTest::newRow("date") << "date" << QStringList{"X:/", "V:Főraktár/"};
    }
    void criteriaSelectDocuments() {
        QFETCH(QString, change);
        QFETCH(QStringList, rows);
        StockListCriteria c;
        if (change == "voided")
            c.FTipus = 2;
        else if (change == "normal receipts") {
            // Receipts remain as the only kind once issues and transfers are off. X passes too,
            // since it is a receipt without parties.
            c.FTipus = 1;
            c.FKiadas = c.FAtadas = false;
        } else if (change.startsWith("warehouse ")) {
            // Skips the 10 characters of "warehouse "; the prefixes "picked " and "remark " below
            // are 7 long.
            c.FRaktar = change.mid(10);
        } else if (change.startsWith("picked ")) {
            c.FRaktar = "Főraktár";
            // The flag says that the warehouse was chosen from the list, so the key set next to it
            // decides and not the name.
            c.FRaktarValasztva = true;
            c.FRaktarKod = change.mid(7).toInt();
        } else if (change.startsWith("remark ")) {
            c.FMegjegyzes = change.mid(7);
        } else if (change == "date") {
            c.FDatumTol = QDate(2026, 2, 1);
            c.FDatumIg = QDate(2026, 2, 2);
        }
        QCOMPARE(listed(c), rows);
    }

    // Checks the filter description first, then the totals with looser criteria. The count of one
    // voided document holds only while K1 is not yet voided, so this test has to stay ahead of the
    // one that voids it.
    void descriptionAndTotals() {
        StockListCriteria c;
        c.FTipus = 2;
        c.FKiadas = c.FAtadas = false;
        c.FMegjegyzes = "x";
        QVariantMap params;
        QStringList d;
        StockDocumentListQuery::Sql(db(), c, "Netto", params, &d);
        // The description opens with the document state and ends with the kinds left on, here
        // receipts alone; the remark stands between them.
        QCOMPARE(d.first(), QString("Rontott tételek,"));
        QVERIFY(d.contains("a megjegyzés tartalmazza: \"x\","));
        QCOMPARE(d.last(), QString("mozgásnemek: bevét ,"));
        // The voided document is an issue without a remark, so issues must be on and the remark
        // filter empty before it can be counted.
        c.FKiadas = true;
        c.FMegjegyzes.clear();
        const StockDocumentListQuery::Totals t = StockDocumentListQuery::ReadTotals(db(), c);
        QCOMPARE(t.count, 1);
        QCOMPARE(t.net, 40.0);
        QCOMPARE(t.gross, 50.0);
    }

    // The list window: paged, its caption and totals, the void from the list.
    void listWindowVoidsItsDocument() {
        ScriptedDialogs dialogs;
        TBizonylatLekerdForm list;
        list.InitList();
        list.show();
        // A list opened without its full-list choice counts as filtered.
        QCOMPARE(list.windowTitle(),
                 QString("Raktárbizonylatok lekérdezése - 7 bizonylat listázva (Szűrt lista)"));
        QVERIFY(list.BizQuery->isPaged());
        QCOMPARE(fx->events().last().id, 13007);
        // Voiding works on the current row of the list, so the data set is moved to the document
        // first. K1 is still valid, and the action is therefore enabled.
        QVERIFY(list.BizQuery->locate("Sorszam", {docs["K1"]}));
        QVERIFY(list.BizonylatRontas->isEnabled());
        // The answer has to be registered before the action runs, because the question is asked
        // inside the call.
        dialogs.expect(DialogKind::Confirmation, "MSG_RONTJA_BIZONYLAT").answer(mrYes);
        list.BizonylatRontasExecute();
        // After voiding, the list must still stand on the same document, now with its changed
        // state text.
        QCOMPARE(list.CurrentNumber(), docs["K1"]);
        QCOMPARE(list.BizQuery->fieldValue("RontottSzoveg").toString(), QString("Rontott"));
        // A document that is already voided cannot be voided again.
        QVERIFY(!list.BizonylatRontas->isEnabled());
        QCOMPARE(fx->stockOf(1, alma), 10.0 - 1); // the issue of 3 went back; the transfer of 1 stays
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The net and gross totals stand in the grid's footer under their columns.
    void theTotalsStandUnderTheirColumns() {
        TBizonylatLekerdForm list;
        list.InitList();
        list.resize(1000, 500);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Waits until the totals have been filled in; the placement checks then look at cells that
        // have their text.
        QTRY_VERIFY(!list.NettoOsszesen->text().isEmpty());
        QTRY_COMPARE(test::FooterCellPlacement(list.wwDBGrid1, list.NettoOsszesen, "Nettó"), QString());
        QTRY_COMPARE(test::FooterCellPlacement(list.wwDBGrid1, list.BruttoOsszesen, "Bruttó"), QString());
        list.close();
    }

    // The view: its boxes and totals, the job number changed in header and lines, or left.
    void viewChangesTheJobNumber() {
        // The job number has to exist before the view fills its box, otherwise findData(7) finds
        // nothing and returns -1.
        fx->shop().insert("munkaszam", {{"munkod", 7}, {"munmegnev", "Hetes"}});
        ScriptedDialogs dialogs;
        TBizonylatLekerdForm list;
        list.InitList();
        list.show();
        QVERIFY(list.BizQuery->locate("Sorszam", {docs["B1"]}));
        TBizonylatKivetitForm& view = *list.Kivetit;
        // Registers what happens inside the view. ActMegtekintesExecute does not return until the
        // view is closed, so all the steps on the open window have to run from this callback.
        dialogs.whenShown("BizonylatKivetitForm", [&](QDialog&) {
            QCOMPARE(view.Label4->text(), QString("Szállító:"));
            QVERIFY(view.RichForras->toPlainText().startsWith("Szállító Kft."));
            QCOMPARE(view.RichCel->toPlainText(), QString("Főraktár"));
            // 10 pieces at 100 make 1000, shown with a non-breaking space between the thousands.
            // An ordinary space would not compare equal.
            QCOMPARE(view.NettoLabel->text(), QString("1") + QChar(0x00A0) + "000 Ft");
            QCOMPARE(view.windowTitle(),
                     QString("Bizonylat kivetítése - %1. számú bevételi raktárbizonylat").arg(docs["B1"]));
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
            view.cbMunkaszam->setCurrentIndex(view.cbMunkaszam->findData(7));
            // Called directly, since no keyboard focus moves in the test. It asks for confirmation
            // and, after a No, leaves the header without a job number.
            view.ChangeLeft(view.cbMunkaszam);
            QCOMPARE(
                fx->column("SELECT coalesce(munkaszam, 0) FROM bizonylat WHERE sorszam = ?", {docs["B1"]}),
                0.0);
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
            // The box is set to 7 again, so the second attempt begins with a changed value
            // whatever the refusal did to the selection.
            view.cbMunkaszam->setCurrentIndex(view.cbMunkaszam->findData(7));
            view.ChangeLeft(view.cbMunkaszam);
            QCOMPARE(view.BitBtn3->text(), QString("Kilép"));
            // Ends the view and lets the blocked call below return.
            view.close();
        });
        list.ActMegtekintesExecute();
        // The two expectations were registered without a message identifier, so the wording of the
        // question is checked here from the record of shown dialogs.
        QCOMPARE(dialogs.shown().at(0).text, QString("Biztosan megváltoztatja a munkaszámot?"));
        QCOMPARE(fx->column("SELECT munkaszam FROM bizonylat WHERE sorszam = ?", {docs["B1"]}), 7.0);
        // The item lines must carry the new job number as well as the header. bizonylatszam holds
        // the document number as text, hence the conversion.
        QCOMPARE(fx->column("SELECT k2.munkaszam FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE "
                            "k.bizonylatszam = ?",
                            {QString::number(docs["B1"])}),
                 7.0);
        QCOMPARE(fx->events().last().id, 13008);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A document made by a production document is not changed from the view.
    void productionDocumentIsLocked() {
        // The same document is asked about before and after the insert, so only the production
        // header naming it in bizoszam can turn the answer.
        QVERIFY(!StockDocumentView::MadeByProduction(docs["B2"]));
        fx->shop().insert("gyartas_fejlec", {{"iktatoszam", 1},
                                             {"ev", 2026},
                                             {"celraktar", 1},
                                             {"kesztermek", alma},
                                             {"mennyiseg", 1.0},
                                             {"tipus", "G"},
                                             {"kmennyiseg", 0},
                                             {"bizoszam", docs["B2"]}});
        QVERIFY(StockDocumentView::MadeByProduction(docs["B2"]));
    }

    // Goods below their minimum, with the shortfall; services never; the filter's reset reads the
    // whole list again.
    // The minimum-stock list's four totals stand in the grid's footer under their columns.
    void minimumStockTotalsStandUnderTheirColumns() {
        const int product = fx->product("MINF", "Kevés", {{"mennyiseg", 4.0}, {"minmennyiseg", 5.0}});
        // Removes the product from its three tables when the test ends, even after a failed check.
        // Left in place, it would be a third product below its minimum in the next test, which
        // expects exactly two.
        const test::Finally undo([&] {
            // A table name cannot be a bound value, so it is put into the text from this literal
            // list; the key is bound as usual.
            for (const char* table : {"aru3", "aru2", "aru1"})
                db().exec(QStringLiteral("DELETE FROM %1 WHERE kod = ?").arg(QLatin1String(table)),
                          {product});
        });
        Tminkeszletform form;
        form.resize(1000, 500);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPair<QLabel*, QString> totals[] = {{form.MennyisegOsszesen, "Mennyiség"},
                                                  {form.MinimalisOsszesen, "Minimális"},
                                                  {form.KulonOsszesen, "Különbözet"},
                                                  {form.OptimalisOsszesen, "Optimális"}};
        for (const auto& [cell, title] : totals)
            QTRY_COMPARE(test::FooterCellPlacement(form.wwDBGrid1, cell, title), QString());
        form.close();
    }

    void minimumStock() {
        // MIN1 lacks 5 - 4 = 1 and MIN4 lacks 10 - 1 = 9. MIN2 stands exactly at its minimum and
        // is not listed, and MIN3 is a service, left out although 0 is below 5.
        const int below = fx->product("MIN1", "Kevés", {{"mennyiseg", 4.0}, {"minmennyiseg", 5.0}});
        fx->product("MIN2", "Éppen", {{"mennyiseg", 5.0}, {"minmennyiseg", 5.0}});
        fx->product("MIN3", "Fuvar", {{"mennyiseg", 0.0}, {"minmennyiseg", 5.0}, {"szolgaltatas", 1}});
        fx->product("MIN4", "Nagyon kevés", {{"mennyiseg", 1.0}, {"minmennyiseg", 10.0}});
        Tminkeszletform form;
        form.show();
        QCOMPARE(form.Count, 2);
        QVERIFY(form.MinQuery->locate("Kod", {below}));
        QCOMPARE(form.MinQuery->fieldValue("Kulon").toDouble(), 1.0);
        form.SetOrder(4); // the largest shortfall first
        // Goes to the top of the new order, where the shortfall of 9 comes before that of 1.
        form.MinQuery->first();
        QCOMPARE(form.MinQuery->fieldValue("AruKod").toString(), QString("MIN4"));
        MinimumStockCriteria byName;
        // The text is matched from the start of the name in any letter case: "kev" finds "Kevés"
        // but not "Nagyon kevés", so one product remains.
        byName.name = "kev";
        form.ApplyFilter(byName);
        QCOMPARE(form.Count, 1);
        QCOMPARE(form.windowTitle(), QString("Minimális mennyiség - 1 termék listázva (Szűrt lista)"));
        // Drops the criteria and reads the list anew, so the count returns to 2 and the caption
        // loses its filter text but keeps the blank at the end.
        form.ResetFilter();
        QCOMPARE(form.Count, 2);
        QCOMPARE(form.windowTitle(), QString("Minimális mennyiség - 2 termék listázva "));
    }

    // The product filter's record narrows the minimum-stock list: a code pattern and a name.
    void minimumStockTakesTheProductFilter() {
        // All three are short by 4, so only the filter can separate them. PF1 fits the code
        // pattern but not the name, QF3 fits neither, and PF2 fits both.
        fx->product("PF1", "Csavar", {{"mennyiseg", 1.0}, {"minmennyiseg", 5.0}});
        fx->product("PF2", "Csavarhúzó", {{"mennyiseg", 1.0}, {"minmennyiseg", 5.0}});
        fx->product("QF3", "Csavaranya", {{"mennyiseg", 1.0}, {"minmennyiseg", 5.0}});
        Tminkeszletform form;
        form.show();
        products::TAruSzuroAdatok criteria;
        // Puts the whole record into its neutral state first, so fields not set here do not narrow
        // the list.
        products::ResetProductCriteria(criteria);
        criteria.Arukod = "PF*";
        criteria.Megnevezes = "csavarh";
        form.ApplyFilter(Tminkeszletform::CriteriaFromProductFilter(criteria));
        QCOMPARE(form.windowTitle(), QString("Minimális mennyiség - 1 termék listázva (Szűrt lista)"));
        QCOMPARE(form.MinQuery->fieldValue("AruKod").toString(), QString("PF2"));
        QVERIFY(form.ActSzukit->isEnabled());
    }

    // The document and minimum-stock lists (the goods below their minimum above) hand the list printer
    // their datasets with the layout files the installation ships, whose columns are fields of the
    // lists in every language.
    void listsPrintThroughTheirShippedLayouts() {
        QList<ListPrintRequest> printed;
        // One printer collects the requests of both windows, and their order in the list is the
        // order of the two triggers: the document list first, the minimum-stock list second.
        SetListPrinter([&](const ListPrintRequest& r) { printed << r; });
        auto restore = qScopeGuard([] { SetListPrinter({}); });
        TBizonylatLekerdForm list;
        list.InitList();
        list.show();
        QVERIFY(list.ActNyomt->isEnabled());
        list.ActNyomt->trigger();
        // Needs no products of its own: the goods left below their minimum by the tests before it
        // fill the list.
        Tminkeszletform minimum;
        minimum.show();
        minimum.ActNyomt->trigger();
        QCOMPARE(printed.size(), 2);
        QVERIFY(printed[0].layoutFile.endsWith(QStringLiteral("bizlek.ini")));
        // The helper returns the problems it finds in the layout for this request, so an empty
        // list is the good result.
        QCOMPARE(ShippedLayoutProblems(printed[0]), QStringList());
        QVERIFY(printed[1].layoutFile.endsWith(QStringLiteral("minkeszlet.ini")));
        QCOMPARE(ShippedLayoutProblems(printed[1]), QStringList());
    }

    // The minimum-stock list, the stock ledger and the stock valuation print only under their print
    // right: without it the print action is disabled, and a right taken away while the list is shown
    // is told when the user prints, and nothing is printed.
    void aListPrintNeedsItsPrintRight_data() {
        // The first column chooses the window to build, the second is the right that is taken away
        // from it.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("right");
        QTest::newRow("minimum stock") << "minimum"
                                       << "MINIMALIS_NYOMTATAS";
        QTest::newRow("stock ledger") << "ledger"
                                      << "KONYVELES_LISTANYOMTATAS";
        QTest::newRow("stock valuation") << "valuation"
                                         << "KESZLETERTEK_NYOMTATAS";
        QTest::newRow("stock by warehouse") << "warehouse"
                                            << "RAKTARKESZLET_NYOMTATAS";
        QTest::newRow("serial numbers in stock") << "serials"
                                                 << "GYARISZAMOKRAKTARON_LISTANYOMTATAS";
    }
    void aListPrintNeedsItsPrintRight() {
        QFETCH(QString, list);
        QFETCH(QString, right);
        // Puts ALMA below its minimum and one serial number into warehouse 1, so the minimum-stock
        // and serial-number lists have a row to show. The guard undoes both, since the other tests
        // share this data.
        fx->db().exec("UPDATE aru2 SET minmennyiseg = 100 WHERE kod = ?", {alma});
        fx->db().exec(
            "INSERT INTO gyariszam (arukod, raktarkod, gyariszam, mennyiseg) VALUES (?, 1, 'GY-1', 1)",
            {alma});
        const auto minimum = qScopeGuard([this] {
            fx->db().exec("UPDATE aru2 SET minmennyiseg = NULL WHERE kod = ?", {alma});
            fx->db().exec("DELETE FROM gyariszam");
        });
        QList<ListPrintRequest> printed;
        SetListPrinter([&](const ListPrintRequest& r) { printed << r; });
        const auto printer = qScopeGuard([] { SetListPrinter({}); });
        bool granted = true;
        // The flag is captured by reference so that the test can grant and withdraw the right
        // while the window lives. Every other right stays granted.
        Session().HasRight = [&granted, right](const QString& r) { return granted || r != right; };
        // Must replace the hook before the function is left, as the hook refers to the local flag.
        const auto rights = qScopeGuard([] { Session().HasRight = [](const QString&) { return true; }; });
        // Declared after the guards and the flag, so on every way out the window is destroyed
        // first, while the hook and the printer are still in place.
        std::unique_ptr<QWidget> window;
        QAction* print = nullptr;
        QAction* refresh = nullptr;
        // The windows have different classes, so the parameter is generic. The two actions are
        // read before the pointer is moved into the common QWidget pointer, through which they
        // could not be reached.
        const auto take = [&](auto w) {
            // Decided at compile time for each class: InitList is called where the window has one
            // and skipped where it does not.
            if constexpr (requires { w->InitList(); })
                w->InitList();
            print = w->ActNyomt;
            refresh = w->ActFrissit;
            window = std::move(w);
        };
        if (list == "minimum")
            take(std::make_unique<Tminkeszletform>());
        else if (list == "ledger")
            take(std::make_unique<TKeszletLekerdForm>());
        else if (list == "valuation")
            take([] {
                auto w = std::make_unique<Tkeszletertekszamitasform>();
                // The valuation window needs its method chosen before it is shown, so it is
                // prepared in this lambda, which is called on the spot.
                w->Method = ValuationMethod::Fifo;
                return w;
            }());
        else if (list == "warehouse")
            take(std::make_unique<TRaktarKeszletForm>());
        else
            take(std::make_unique<TfrmGyariszamLekerd>());
        window->show();
        QVERIFY(print->isEnabled());
        granted = false;
        // A refresh reads the right again and sets the print action to match, in both directions.
        refresh->trigger();
        QVERIFY(!print->isEnabled());
        granted = true;
        refresh->trigger();
        QVERIFY(print->isEnabled());
        // Taken away while the list is shown.
        granted = false;
        // There is no refresh this time, so the action is still enabled although the right is
        // gone. That matters, because triggering a disabled QAction does nothing and the check
        // made at printing would never be reached.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        print->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(printed.isEmpty());
        // The refused attempt also disables the action, so it is not offered again.
        QVERIFY(!print->isEnabled());
        granted = true;
        // Granting the right alone does not enable the action, so the test does it by hand. The
        // request that follows shows that the refusal above came from the right and not from the
        // list.
        print->setEnabled(true);
        print->trigger();
        QCOMPARE(printed.size(), 1);
        window->close();
    }

    // Each right of the list governs its own action: list print, document print and voiding are
    // disabled without theirs while the others stay enabled; the view opens nothing without its
    // right.
    void eachActionFollowsItsOwnRight_data() {
        // The denied right is the only input. The empty text equals no right the window asks for,
        // so the first case leaves all actions enabled.
        QTest::addColumn<QString>("denied");
        QTest::newRow("every right") << "";
        QTest::newRow("list print") << "BIZONYLAT_LISTANYOMTATAS";
        QTest::newRow("document print") << "BIZONYLAT_NYOMTATAS";
        QTest::newRow("voiding") << "KONYVELES_RONTAS";
        QTest::newRow("view") << "BIZONYLAT_KIVETIT";
    }
    void eachActionFollowsItsOwnRight() {
        QFETCH(QString, denied);
        Session().HasRight = [denied](const QString& right) { return right != denied; };
        const auto rights = qScopeGuard([] { Session().HasRight = [](const QString&) { return true; }; });
        // Without a list printer the list print action would be disabled for that reason alone,
        // and its right could not be tested.
        SetListPrinter([](const ListPrintRequest&) {});
        const auto printer = qScopeGuard([] { SetListPrinter({}); });
        TBizonylatLekerdForm list;
        list.InitList();
        list.show();
        // B2 has not been voided, so the state of the void action depends on its right alone.
        QVERIFY(list.BizQuery->locate("Sorszam", {docs["B2"]}));
        // An empty name marks an action that must stay enabled in every case. The view action is
        // one of these: its right is checked when it runs and not by disabling it.
        QList<std::pair<QString, QAction*>> actions{{"BIZONYLAT_LISTANYOMTATAS", list.ActNyomt},
                                                    {"KONYVELES_RONTAS", list.BizonylatRontas},
                                                    {"", list.ActTermekEtikett},
                                                    {"", list.ActMegtekintes},
                                                    {"BIZONYLAT_NYOMTATAS", list.ActNyomt2}};
        for (const auto& [right, action] : actions)
            QVERIFY2(action->isEnabled() == (right.isEmpty() || right != denied),
                     qPrintable(QStringLiteral("%1 (%2)").arg(action->text(), right)));
        // Without its right the view is simply not opened: no window and no message.
        ScriptedDialogs dialogs;
        bool opened = false;
        // The script is registered only where the view should open, because an expected window
        // that never came would be left over at the check below.
        if (denied != "BIZONYLAT_KIVETIT")
            dialogs.whenShown("BizonylatKivetitForm", [&](QDialog& d) {
                opened = true;
                // Closes the view at once, so the call that opened it can return.
                d.reject();
            });
        list.ActMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(opened, denied != "BIZONYLAT_KIVETIT");
    }
};

CV_TEST_MAIN(TestStockList)
#include "test_stocklist.moc"
