// SPDX-License-Identifier: LicenseRef-Corvantis
// The production document list and what it does to a stored document: the filter's conditions and
// description, the caption, the footer sums and the order, a binned finished product, the label
// counts, spoiling (its refusals, the hidden warehouses, the voiding in one transaction, the purchase
// price set back) and the view's write-back of group, department and job.
#include "ProductsFixture.h"

#include "common/DataGrid.h"
#include "common/ListPrintRequest.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "products/ProductCommon.h"
#include "products/production/ProductionListQuery.h"
#include "products/production/ProductionSave.h"
#include "products/production/ProductionSpoil.h"
#include "products/production/ProductionStockServices.h"
#include "products/production/TGyartasiBizonylatLekerdForm.h"
#include "stock/ProductionStockLink.h"
#include "support/GridFooterChecks.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QScopeGuard>
#include <QThread>
#include <atomic>
#include <thread>

using namespace cv;
using namespace cv::products;
using cv::test::ScriptedDialogs;

// Tests of the stored production document, run through the shared fixture's database. Before each
// test init empties the product and document tables and puts the settings, the kept filter and the
// stock service back. A test then stores documents with save, which goes through the real saving
// routine, and checks them by the list statement, the list form or plain SQL. The spoiling tests
// replace the stock service and script the dialogs, because spoiling asks and warns on its way.
class TestProductionList : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;
    // Keys of the two products that init creates anew for each test: m_table is the finished
    // product, m_leg the component on the document's single line.
    int m_table = 0;
    int m_leg = 0;

    // Stores a document with one component line. legs is the quantity for the whole document, not
    // for one piece: at a price of 10, save(Production, 2, ..., 8) costs 80, which is 40 for each
    // table.
    SavedProduction save(ProductionKind kind, double quantity, const QDate& closing, double legs,
                         int warehouse = 1, int group = 0) {
        ProductionDocument d(kind, ReadProductionSettings());
        d.header.product = m_table;
        d.header.productName = "Asztal";
        d.header.unit = "db";
        d.header.warehouse = warehouse;
        d.header.quantity = quantity;
        d.header.closingDate = closing;
        d.header.group = group;
        ProductionLine l;
        l.arukod = m_leg;
        l.termekkod = "LAB";
        l.Megnevezes = "Láb";
        l.mee = "db";
        // The component stays in warehouse 2 whatever warehouse the finished product has. With the
        // default of 1 a document therefore touches two warehouses, which the hidden warehouse
        // tests need.
        l.raktarkod = 2;
        l.mennyiseg = legs;
        l.egysegar = 10;
        d.AppendLine(l);
        // Runs after the line is in, so that the totals include it.
        d.RecalcTotals();
        return SaveProductionDocument(d);
    }

private slots:
    // The groups, the department and the jobs are inserted once for the run. The tests refer to
    // them by these keys, so a changed key has to be followed there.
    void initTestCase() {
        fx = std::make_unique<test::ProductsFixture>(QStringLiteral("cv_szamla_gyartaslista_2026"));
        fx->insert("gyartascsop", {{"kod", 1}, {"megnevezes", "Bútor"}});
        fx->insert("gyartascsop", {{"kod", 2}, {"megnevezes", "Javítás"}});
        fx->insert("reszleg", {{"reszkod", 3}, {"resznev", "Üzem"}});
        fx->insert("munkaszam", {{"munkod", 4}, {"munmegnev", "Rendelés"}});
        fx->insert("munkaszam", {{"munkod", 5}, {"munmegnev", "Készlet"}});
    }
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls this before each test and also before each row of a data-driven test, so the
    // rows of one test do not see each other's documents.
    void init() {
        fx->clearProducts();
        fx->clear({"gyartas_fejlec", "gyartas_tetel"});
        // Here aktiv = 0 is a warehouse in use and 1 a hidden one, the reverse of what the
        // column's name suggests.
        fx->db().exec("UPDATE raktar SET aktiv = 0");
        // Negative stock is allowed by default, so a test can save without stocking legs first.
        // The tests of the stock refusal set this to 0 and insert stock before they save.
        fx->setting("Raktarkeszlet mehet minuszba", "1");
        fx->setting("Keszletkonyveles arnelkul", "0");
        fx->setting("Keszletertek szamitasa", "Nem számol");
        m_table = fx->product("ASZTAL", "Asztal", {{"autogyart", 1}});
        m_leg = fx->product("LAB", "Láb");
        // The kept filter outlives the list form. It is replaced by a new object before Reset, so
        // no condition set by an earlier test can narrow the next test's list.
        KeptProductionFilter() = ProductionFilter();
        KeptProductionFilter().Reset();
        // The functions that tests put here capture their local variables by reference, so one
        // must not stay behind after its test has returned.
        StockServices().voidStockDocuments = nullptr;
    }

    // Sets one condition at a time and takes it back before the next, so each expected list shows
    // the effect of a single condition.
    void theFilterChoosesKindDatesGroupsAndProduct() {
        save(ProductionKind::Production, 2, QDate(2026, 3, 1), 8, 1, 1);
        save(ProductionKind::Production, 3, QDate(2026, 3, 20), 12, 2, 2);
        save(ProductionKind::Dismantling, 1, QDate(2026, 3, 5), 4);
        ProductionFilter f;
        f.Reset();
        auto rows = [&] {
            // The statement is built again at each call, because f is captured by reference and
            // changes between the calls. A row comes out as number and quantity, for example
            // "1/2026 2" in 2026.
            const ProductionListStatement s = BuildProductionListStatement(f, "rvMennyiseg");
            QSqlQuery q = fx->db().execNamed(s.sql.join('\n'), s.params);
            QStringList out;
            while (q.next())
                out << q.value("bizonylatszam").toString() + " " + q.value("mennyiseg").toString();
            return out;
        };
        // The expected numbers carry the year in which the test runs, not the year of the closing
        // dates. Production and dismantling are numbered separately, so both have a document 1.
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(rows(), (QStringList{"1/" + year + " 2", "2/" + year + " 3"}));
        f.kind = ProductionKind::Dismantling;
        QCOMPARE(rows(), (QStringList{"1/" + year + " 1"}));
        f.kind = ProductionKind::Production;
        f.from = QDate(2026, 3, 10);
        QCOMPARE(rows(), (QStringList{"2/" + year + " 3"}));
        // A null date takes the bound away.
        f.from = QDate();
        f.to = QDate(2026, 3, 10);
        QCOMPARE(rows(), (QStringList{"1/" + year + " 2"}));
        f.to = QDate();
        f.warehouse = 2;
        QCOMPARE(rows(), (QStringList{"2/" + year + " 3"}));
        f.warehouse = 0;
        // Without a ticked group there is no condition on groups; the earlier checks list
        // documents of both groups.
        f.groups[0].Kijelolt = true; // "Bútor"
        QCOMPARE(rows(), (QStringList{"1/" + year + " 2"}));
        f.groups[0].Kijelolt = false;
        // Lower case letters find the product code ASZTAL, so the comparison ignores case.
        f.code = "asz";
        QCOMPARE(rows().size(), 2);
        // The quote is part of the searched text and must not end the SQL literal: the statement
        // still runs and finds no product with such a code.
        f.code = "X'; DROP TABLE aru1; --";
        QCOMPARE(rows().size(), 0);
        f.code.clear();
        // With neither normal nor spoiled documents wanted the list is empty; it does not fall
        // back to showing both.
        f.normal = false;
        f.spoiled = false;
        QCOMPARE(rows().size(), 0);
    }

    void theDescriptionNamesEachCondition() {
        ProductionFilter f;
        f.Reset();
        f.kind = ProductionKind::Dismantling;
        f.spoiled = false;
        f.department = 3;
        f.departmentName = "Üzem";
        f.warehouse = 2;
        f.groups[1].Kijelolt = true;
        f.product = m_table;
        // The parts of the description have their own fixed order, whatever the order in which the
        // conditions were set: the department comes before the normal or spoiled part.
        const ProductionListStatement s = BuildProductionListStatement(f, "rvBizonylatszam");
        QVERIFY(s.filtered);
        QCOMPARE(s.description.mid(0, 5),
                 (QStringList{"Szétszerelési bizonylatok,", "részlegszám: Üzem,", "normál tételek,",
                              "a célraktár kódja: \"2\",", "megfelel az alábbi csoportoknak: Javítás,"}));
        // The product's condition closes the description, so it ends with a full stop where the
        // other parts end with a comma.
        QVERIFY(s.description.last().endsWith(QStringLiteral("az áru belső sorszáma \"%1\".").arg(m_table)));
        ProductionFilter plain;
        plain.Reset();
        // A filter fresh from Reset counts as unfiltered, although it already limits the list to
        // production documents.
        QVERIFY(!BuildProductionListStatement(plain, "rvBizonylatszam").filtered);
    }

    void theFooterSumsTheWholeListAndTheOrderHoldsOnReload() {
        save(ProductionKind::Production, 2, QDate(2026, 3, 1), 8);
        save(ProductionKind::Production, 5, QDate(2026, 3, 2), 4);
        save(ProductionKind::Production, 1, QDate(2026, 3, 3), 10);
        TGyartasiBizonylatLekerdForm list;
        list.LoadList();
        // The documents were saved with costs of 80, 40 and 100, so ascending order by cost
        // differs from the order of saving and cannot come out by chance.
        list.SetRendezettsegMezo("rvOnkoltseg");
        // 2 + 5 + 1 pieces, and 80 + 40 + 100 in cost.
        QCOMPARE(list.Sums().quantity, 8.0);
        QCOMPARE(list.Sums().cost, 220.0);
        // The second load is the point here: it must keep the order chosen above and not return to
        // the default one.
        list.LoadList();
        QStringList costs;
        for (int row = 0; row < list.GyartasiBizonylatokQ->knownRecordCount(); ++row)
            costs << list.GyartasiBizonylatokQ
                         ->valueAt(row, *list.GyartasiBizonylatokQ->findField("onkoltseg"))
                         .toString();
        QCOMPARE(costs, (QStringList{"40", "80", "100"}));
        QCOMPARE(list.windowTitle(),
                 QStringLiteral("Gyártási bizonylatok lekérdezése - 3 bizonylat listázva"));
        // No document is spoiled, so the same 3 remain. The title must still say that the list is
        // filtered, because the mark follows the conditions and not the number of rows.
        KeptProductionFilter().spoiled = false;
        list.LoadList();
        QCOMPARE(list.windowTitle(),
                 QStringLiteral("Gyártási bizonylatok lekérdezése - 3 bizonylat listázva (Szűrt lista)"));
        QVERIFY(list.TeljesLista->isEnabled());
    }

    // The sums of the quantities and of the costs stand in the grid's footer under their columns.
    void theSumsStandUnderTheirColumns() {
        save(ProductionKind::Production, 2, QDate(2026, 3, 1), 8);
        TGyartasiBizonylatLekerdForm list;
        // The placement is measured on real geometry, so the window gets a fixed size and has to
        // be exposed before the columns and the footer can be compared.
        list.resize(1200, 500);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.LoadList();
        // An empty label could stand in the right place too, so the text is checked first.
        QVERIFY(!list.lblOsszOnkoltseg->text().isEmpty());
        // An empty string means that the label is in place. The check is repeated for a while
        // because the layout may settle only after further events.
        QTRY_COMPARE(
            test::FooterCellPlacement(list.wwDBGrid1, list.lblOsszMennyiseg, Msg::rvMennyiseg.text()),
            QString());
        QTRY_COMPARE(
            test::FooterCellPlacement(list.wwDBGrid1, list.lblOsszOnkoltseg, Msg::rvOnkoltseg.text()),
            QString());
        list.close();
    }

    void aBinnedFinishedProductKeepsCodeNameAndUnit() {
        save(ProductionKind::Production, 1, QDate(2026, 3, 1), 4);
        // Puts the product by hand into the state of a binned one: its aru2 and aru3 rows are
        // gone, aru2p and aru3p hold the data, and aru1 stays with hely set to B. A list that
        // joined only aru2 and aru3 would lose the unit or the whole row.
        fx->db().exec("INSERT INTO aru2p (kod, afakod, mee) VALUES (?, '27', 'db')", {m_table});
        fx->db().exec("INSERT INTO aru3p (kod, megnevezes) VALUES (?, 'Asztal')", {m_table});
        fx->db().exec("DELETE FROM aru2 WHERE kod = ?", {m_table});
        fx->db().exec("DELETE FROM aru3 WHERE kod = ?", {m_table});
        fx->db().exec("UPDATE aru1 SET hely = 'B' WHERE kod = ?", {m_table});
        ProductionFilter f;
        f.Reset();
        const ProductionListStatement s = BuildProductionListStatement(f, "rvBizonylatszam");
        QSqlQuery q = fx->db().execNamed(s.sql.join('\n'), s.params);
        QVERIFY(q.next());
        QCOMPARE(q.value("arukod").toString() + " " + q.value("arunev").toString() + " " +
                     q.value("mee").toString(),
                 QStringLiteral("ASZTAL Asztal db"));
    }

    void labelsCountWholePiecesPerProduct() {
        save(ProductionKind::Production, 5, QDate(2026, 3, 1), 4);
        save(ProductionKind::Production, 5, QDate(2026, 3, 2), 4);
        // A broken piece gets no label: 5 + 5 + 2.7 gives 12, where rounding would give 13. The
        // three documents make one entry, since they have the same product.
        save(ProductionKind::Production, 2.7, QDate(2026, 3, 3), 4);
        ProductionFilter f;
        f.Reset();
        QCOMPARE(ProductionLabelCounts(BuildProductionListStatement(f, "rvBizonylatszam")),
                 (QList<LabelCount>{{m_table, 12}}));
        save(ProductionKind::Dismantling, 1, QDate(2026, 3, 4), 3.5);
        // When dismantling, the labels go to the components that come out, not to the product
        // taken apart: 3.5 legs give 3 labels for m_leg.
        f.kind = ProductionKind::Dismantling;
        QCOMPARE(ProductionLabelCounts(BuildProductionListStatement(f, "rvBizonylatszam")),
                 (QList<LabelCount>{{m_leg, 3}}));
    }

    // The list hands the list printer its documents with the layout file the installation ships, whose
    // columns are fields of the list in every language.
    void listPrintsThroughTheShippedLayout() {
        save(ProductionKind::Production, 2, QDate(2026, 3, 1), 8);
        QList<ListPrintRequest> printed;
        SetListPrinter([&](const ListPrintRequest& r) { printed << r; });
        // The printer function refers to the local list printed, so it is removed on every way
        // out, including a failed check that returns early.
        auto restore = qScopeGuard([] { SetListPrinter({}); });
        TGyartasiBizonylatLekerdForm list;
        list.LoadList();
        // Triggering a disabled action does nothing, so without this check a disabled action would
        // only show up as a missing request.
        QVERIFY(list.ActNyomt->isEnabled());
        list.ActNyomt->trigger();
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed[0].layoutFile.endsWith(QStringLiteral("gyartas.ini")));
        QCOMPARE(test::ShippedLayoutProblems(printed[0]), QStringList());
    }

    void anEmptyListDisablesItsRowActions() {
        TGyartasiBizonylatLekerdForm list;
        list.LoadList();
        for (QAction* a :
             {list.MegtekintAct, list.Rontott, list.ActKeres, list.ActNyomt2, list.ActTermekEtikett})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // The filter stays available on an empty list, or a filter that finds nothing could not be
        // changed from here.
        QVERIFY(list.ActSzures->isEnabled());
    }

    // Each row action of the list follows its right: viewing, printing the document, printing the
    // list and its product labels, spoiling.
    void theRowActionsFollowTheirRights_data() {
        QTest::addColumn<QString>("right");
        QTest::addColumn<QStringList>("disabled");
        // An empty right denies nothing. This row shows that all five actions are enabled when
        // there is a document and a printer, so in the other rows the denied right is the cause.
        QTest::newRow("every right") << QString() << QStringList();
        QTest::newRow("viewing") << "BIZONYLAT_KIVETIT" << QStringList{"MegtekintAct"};
        QTest::newRow("document print") << "BIZONYLAT_NYOMTATAS" << QStringList{"ActNyomt2"};
        QTest::newRow("list print") << "BIZONYLAT_LISTANYOMTATAS"
                                    << QStringList{"ActNyomt", "ActTermekEtikett"};
        QTest::newRow("spoiling") << "GYARTAS_RONTAS" << QStringList{"Rontott"};
    }
    void theRowActionsFollowTheirRights() {
        QFETCH(QString, right);
        QFETCH(QStringList, disabled);
        save(ProductionKind::Production, 2, QDate(2026, 3, 1), 8);
        SetListPrinter([](const ListPrintRequest&) {});
        if (!right.isEmpty())
            fx->denied.insert(right);
        // A failed QCOMPARE returns from the test at once, so the denied right and the printer are
        // put back by a guard and not by closing lines.
        const auto restore = qScopeGuard([this] {
            SetListPrinter({});
            fx->denied.clear();
        });
        TGyartasiBizonylatLekerdForm list;
        list.LoadList();
        // The names are collected in the order of the loop, and the expected lists have to follow
        // it: ActNyomt before ActTermekEtikett.
        QStringList off;
        for (QAction* a :
             {list.MegtekintAct, list.ActNyomt2, list.ActNyomt, list.ActTermekEtikett, list.Rontott})
            if (!a->isEnabled())
                off << a->objectName();
        QCOMPARE(off, disabled);
    }

    // Closing the list keeps its bounds and columns: a column widened before closing is as wide when
    // the list opens again.
    void theListKeepsItsLayoutWhenClosed() {
        save(ProductionKind::Production, 2, QDate(2026, 3, 1), 8);
        TAblakParamRoutines store(QStringLiteral("cvGyartasListaAblakTeszt"));
        SetAblakParamRoutines(&store);
        // Declared after store, so the global pointer is cleared before the object it points to is
        // destroyed.
        const auto restore = qScopeGuard([] { SetAblakParamRoutines(nullptr); });
        int width = 0;
        {
            // The first form lives in its own block and is closed and destroyed before the second
            // opens, so the width can reach the second only through the store.
            TGyartasiBizonylatLekerdForm list;
            list.InitList();
            // The bounds are emptied after InitList and before loading, so the document of March
            // 2026 is listed whatever day the test runs.
            KeptProductionFilter().from = QDate();
            KeptProductionFilter().to = QDate();
            list.LoadList();
            list.show();
            list.wwDBGrid1->horizontalHeader()->resizeSection(6, list.wwDBGrid1->charsToPixels(45));
            // The width is read back from the grid, which gives the value the column really took.
            width = list.wwDBGrid1->columnWidth(6);
            list.close();
        }
        TGyartasiBizonylatLekerdForm next;
        next.InitList();
        next.show();
        // Makes sure that column 6 is still the same column before its width is compared.
        QCOMPARE(next.wwDBGrid1->columns()[6].title, QStringLiteral("Megnevezés"));
        QCOMPARE(next.wwDBGrid1->columnWidth(6), width);
    }

    void spoilingIsRefusedInItsOrder_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // No text is given for the missing right, so the test checks only that a warning comes.
        QTest::newRow("no right") << "right"
                                  << "";
        QTest::newRow("finished product used meanwhile")
            << "stock"
            << "A raktárkészlet nem mehet mínuszba, ezért a művelet végrehajtása nem lehetséges.";
        QTest::newRow("already spoiled") << "spoiled"
                                         << "A bizonylat már le lett rontva!";
    }
    void spoilingIsRefusedInItsOrder() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        fx->setting("Raktarkeszlet mehet minuszba", "0");
        // Negative stock is now refused, so the 10 legs have to be there before the save uses 4 of
        // them.
        fx->insert("rakkesz", {{"rakkod", 2}, {"arukod", m_leg}, {"mennyiseg", 10.0}});
        const SavedProduction saved = save(ProductionKind::Production, 5, QDate(2026, 3, 1), 4);
        if (fault == "right")
            fx->denied << "GYARTAS_RONTAS";
        // The save put 5 tables into stock. With 3 left, taking 5 back would give -2.
        if (fault == "stock")
            fx->db().exec("UPDATE rakkesz SET mennyiseg = 3 WHERE arukod = ?", {m_table});
        if (fault == "spoiled")
            fx->db().exec("UPDATE gyartas_fejlec SET rontott = 1");
        ScriptedDialogs dialogs;
        // Only a warning is scripted and no question: these refusals come before the user is asked
        // to confirm.
        dialogs.expect(DialogKind::Warning, QString());
        const int before = fx->count("SELECT count(*) FROM bizonylat WHERE rontott = 1");
        QCOMPARE(SpoilProductionDocument(saved.id), SpoilOutcome::Refused);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        if (!message.isEmpty())
            QCOMPARE(dialogs.last().text, message);
        QCOMPARE(fx->count("SELECT count(*) FROM bizonylat WHERE rontott = 1"), before);
    }

    // Another workstation spoils the document, or takes the finished product, while this one asks its
    // question: this spoiling waits for the other's commit and is then refused, and voids nothing.
    void whatAnotherWorkstationDidMeanwhileRefusesTheSpoiling_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("message");
        QTest::newRow("spoiled") << "UPDATE gyartas_fejlec SET rontott = 1"
                                 << "A bizonylat már le lett rontva!";
        QTest::newRow("finished product taken")
            << "UPDATE rakkesz SET mennyiseg = 3 WHERE rakkod = 1"
            << "A raktárkészlet nem mehet mínuszba, ezért a művelet végrehajtása nem lehetséges.";
    }
    // The change is made in an open transaction on a second connection, so it is not yet visible
    // when the question is asked. The spoiling must check again after the Yes, once it has the
    // other's commit.
    void whatAnotherWorkstationDidMeanwhileRefusesTheSpoiling() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        fx->setting("Raktarkeszlet mehet minuszba", "0");
        fx->insert("rakkesz", {{"rakkod", 2}, {"arukod", m_leg}, {"mennyiseg", 10.0}});
        const SavedProduction saved = save(ProductionKind::Production, 5, QDate(2026, 3, 1), 4);
        int voidings = 0;
        // Counts the calls and reports success, so the refusal cannot come from here and a count
        // of 0 proves that the voiding was never reached.
        StockServices().voidStockDocuments = [&](const QString&) { return ++voidings, true; };
        std::atomic<bool> holding = false;
        std::thread other([&] {
            // Qt allows a database connection only in the thread that created it, so this one is
            // opened and used entirely inside the thread.
            DbConnection c(QStringLiteral("Other"));
            c.setParams(fx->db().params());
            c.open();
            c.beginTrans();
            c.exec(meanwhile);
            // Set only after the update has its row locks; the spoiling below must not start
            // earlier.
            holding = true;
            // Keeps the locks long enough for the spoiling to run into them. With an earlier
            // commit the test would only meet a change that is already visible.
            QThread::msleep(300);
            c.commitTrans();
        });
        while (!holding)
            QThread::msleep(5);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        dialogs.expect(DialogKind::Warning, QString()).saying(message);
        const SpoilOutcome outcome = SpoilProductionDocument(saved.id);
        // Joined before the first check, because a failed QCOMPARE returns early and destroying a
        // thread that is still joinable ends the program.
        other.join();
        QCOMPARE(outcome, SpoilOutcome::Refused);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(voidings, 0);
        QCOMPARE(fx->count("SELECT count(*) FROM bizonylat WHERE rontott = 1"), 0);
    }

    void aHiddenWarehouseIsAskedForAndNoChangesNothing() {
        const SavedProduction saved = save(ProductionKind::Production, 1, QDate(2026, 3, 1), 4);
        fx->db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 2");
        // The voiding would succeed, so only the No to the second question can stop the spoiling.
        StockServices().voidStockDocuments = [](const QString&) { return true; };
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
        QCOMPARE(SpoilProductionDocument(saved.id), SpoilOutcome::Cancelled);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A kiválasztott bizonylaton szereplő raktárat időközben rejtett "
                                "állapotúvá állította. Kéri a raktár aktiválását?"));
        QCOMPARE(fx->count("SELECT rontott FROM gyartas_fejlec"), 0);
        // The warehouse is still hidden: the No leaves both it and the document unchanged.
        QCOMPARE(fx->count("SELECT aktiv FROM raktar WHERE kod = 2"), 1);
    }

    void spoilingVoidsTheStockDocumentsAndSetsThePriceBack() {
        // An earlier receipt of the finished product at 70; the production costs 40 a piece.
        fx->ledger("B", m_table, 1, 70, {{"datum", QDate(2026, 2, 1)}, {"bizonylatszam", "99"}});
        const SavedProduction saved = save(ProductionKind::Production, 1, QDate(2026, 3, 1), 4);
        QCOMPARE(fx->scalar("SELECT beszerzesiar FROM aru2 WHERE kod = ?", {m_table}).toDouble(), 40.0);
        // Both warehouses of the document are hidden, yet only one activation question is
        // scripted: a single Yes has to activate the two.
        fx->db().exec("UPDATE raktar SET aktiv = 1 WHERE kod IN (1, 2)");
        QString voided;
        bool inTransaction = false;
        // Does the part of the voiding this test depends on: it marks the listed stock documents
        // and their konyv rows as spoiled. The production's receipt at 40 then no longer counts,
        // and the earlier one at 70 is left to give the purchase price.
        StockServices().voidStockDocuments = [&](const QString& numbers) {
            voided = numbers;
            // Recorded during the call, since the transaction is over by the time the spoiling
            // returns.
            inTransaction = fx->db().inTransaction();
            fx->db().exec(
                "UPDATE bizonylat SET rontott = 1 WHERE sorszam IN (SELECT CAST(unnest(string_to_array(?, "
                "',')) AS integer))",
                {numbers});
            fx->db().exec("UPDATE konyv SET rontott = 1 WHERE bizonylatszam = ANY (string_to_array(?, ','))",
                          {numbers});
            return true;
        };
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QCOMPARE(SpoilProductionDocument(saved.id), SpoilOutcome::Spoiled);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("Biztosan le szeretné rontani a bizonylatot?"));
        QVERIFY(inTransaction);
        const QStringList documents = fx->rows("SELECT sorszam FROM bizonylat ORDER BY sorszam");
        // The numbers arrive in one string, ascending and separated by commas without spaces, and
        // they cover all stock documents of the save.
        QCOMPARE(voided, documents.join(','));
        QCOMPARE(fx->count("SELECT rontott FROM gyartas_fejlec"), 1);
        QCOMPARE(fx->count("SELECT count(*) FROM raktar WHERE aktiv = 1"), 0);
        QCOMPARE(fx->scalar("SELECT beszerzesiar FROM aru2 WHERE kod = ?", {m_table}).toDouble(), 70.0);
    }

    void aRefusedVoidingLeavesTheDocumentAsItWas() {
        const SavedProduction saved = save(ProductionKind::Dismantling, 1, QDate(2026, 3, 1), 4);
        StockServices().voidStockDocuments = [&](const QString&) { return false; };
        ScriptedDialogs dialogs;
        // Only the question is scripted. When the voiding reports failure, the spoiling returns
        // Refused without a warning of its own, and the header stays unmarked.
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QCOMPARE(SpoilProductionDocument(saved.id), SpoilOutcome::Refused);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->count("SELECT rontott FROM gyartas_fejlec"), 0);
    }

    void theStockVoidingReversesWhatTheSaveBooked() {
        // Negative stock allowed: 3 of the 5 finished pieces left the warehouse since; spoiling takes
        // all 5 back out and returns the components.
        InstallProductionStockServices();
        fx->insert("rakkesz", {{"rakkod", 2}, {"arukod", m_leg}, {"mennyiseg", 20.0}});
        // The quantity is kept twice, by warehouse in rakkesz and as a total in aru2, so both are
        // set to 20 before the save.
        fx->db().exec("UPDATE aru2 SET mennyiseg = 20 WHERE kod = ?", {m_leg});
        const SavedProduction saved = save(ProductionKind::Production, 5, QDate(2026, 3, 1), 20);
        fx->db().exec("UPDATE rakkesz SET mennyiseg = 3 WHERE arukod = ?", {m_table});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QCOMPARE(SpoilProductionDocument(saved.id), SpoilOutcome::Spoiled);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The tables go from 3 to 3 - 5 = -2 in warehouse 1. The legs were at 0 after the save
        // used 20, and all 20 come back to warehouse 2.
        QCOMPARE(fx->rows("SELECT rakkod, arukod, mennyiseg FROM rakkesz ORDER BY arukod"),
                 (QStringList{QStringLiteral("1 | %1 | -2").arg(m_table),
                              QStringLiteral("2 | %1 | 20").arg(m_leg)}));
        QCOMPARE(fx->count("SELECT count(*) FROM bizonylat WHERE rontott = 0"), 0);
        QCOMPARE(fx->count("SELECT rontott FROM gyartas_fejlec"), 1);
    }

    void theViewWritesGroupDepartmentAndJobTogether() {
        // Saved with group 1, so that clearing the group below is a visible change.
        const SavedProduction saved = save(ProductionKind::Production, 1, QDate(2026, 3, 1), 4, 1, 1);
        // The arguments after the id are group, department and job. A group of 0 means none and is
        // stored as NULL in the header, which the query shows as -1.
        QVERIFY(SaveProductionClassification(saved.id, 0, 3, 5));
        QCOMPARE(fx->rows("SELECT coalesce(csoportkod, -1), reszlegszam, munkaszam FROM gyartas_fejlec"),
                 QStringList{"-1 | 3 | 5"});
        QCOMPARE(fx->rows("SELECT DISTINCT reszlegszam, munkaszam FROM bizonylat"), QStringList{"3 | 5"});
        // Department and job are repeated on the stock documents and in konyv2, and one call has
        // to change them in all three places.
        QCOMPARE(fx->rows("SELECT DISTINCT k2.reszlegszam, k2.munkaszam FROM konyv2 k2"),
                 QStringList{"3 | 5"});
        QVERIFY(SaveProductionClassification(saved.id, 2, 0, 0));
        QCOMPARE(fx->rows("SELECT csoportkod, coalesce(reszlegszam, -1) FROM gyartas_fejlec"),
                 QStringList{"2 | -1"});
        // A cleared department is NULL in the header but 0 on the stock documents, so a query has
        // to test for the right one of the two.
        QCOMPARE(fx->rows("SELECT DISTINCT reszlegszam, munkaszam FROM bizonylat"), QStringList{"0 | 0"});
    }
};

CV_TEST_MAIN(TestProductionList)
#include "test_productionlist.moc"
