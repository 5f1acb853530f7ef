// SPDX-License-Identifier: LicenseRef-Corvantis
// The serial numbers in stock on posted receipts and issues: what is listed (a serial issued is not),
// the criteria with their description lines, the window's caption and total.
#include "StockFixture.h"

#include "stock/serials/SerialsInStockQuery.h"
#include "stock/serials/TfrmGyariszamLekerd.h"
#include "stock/serials/TfrmGyariszamSzures.h"

#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "support/GridFooterChecks.h"
#include "support/ScopeCleanup.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

using namespace cv;
using cv::test::ShippedLayoutCapture;
using cv::test::StockFixture;

// Posts a small set of receipts and one issue once, then reads the list at two levels: the
// statement built by SerialsInStockQuery run directly, and the windows that use it. Three serials
// remain in stock after the postings, GY-1 and K-1 in warehouse 1 and GY-3 in warehouse 2, and
// nearly all expected rows and totals rest on that. A test that adds rows of its own therefore has
// to remove them again.
class TestSerialsInStock : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    // Product keys set by initTestCase. ALMA has a remark and KORTE has none, which is what the
    // remark criteria tell apart.
    int alma = 0, korte = 0;

    DbConnection& db() { return fx->db(); }
    QStringList listed(const SerialsInStockCriteria& c, const QString& sort = {}) {
        // Sql fills this map with the values its statement refers to, so the same map has to go on
        // to execNamed.
        QVariantMap params;
        QSqlQuery q = db().execNamed(SerialsInStockQuery::Sql(c, sort, false, params), params);
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.value("arukod").toString(), q.value("raktar").toString(),
                             q.value("gyariszam").toString(), q.value("mennyiseg").toString());
        return rows;
    }
    // Builds the statement only for its description lines and doesn't run it; the lines are joined
    // by a space.
    QString described(const SerialsInStockCriteria& c) {
        QVariantMap params;
        QStringList lines;
        SerialsInStockQuery::Sql(c, {}, false, params, &lines);
        return lines.join(' ');
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        Session().HasRight = [](const QString&) { return true; };
        fx->reset();
        alma = fx->product("ALMA", "Alma", {{"megjegyzes", "piros gyümölcs"}});
        korte = fx->product("KORTE", "Körte");
        // The receipts come first because an issue needs its serial in stock. Each line gives
        // product, quantity, price and serial number.
        fx->post(StockKind::Receipt, 0, 1,
                 {StockFixture::line(alma, 1, 10, "GY-1"), StockFixture::line(alma, 1, 10, "GY-2"),
                  StockFixture::line(korte, 1, 10, "K-1")});
        fx->post(StockKind::Receipt, 0, 2, {StockFixture::line(alma, 1, 10, "GY-3")});
        // Takes GY-2 out of warehouse 1 again, leaving one of the two ALMA serials there.
        fx->post(StockKind::Issue, 1, 0, {StockFixture::line(alma, 1, 20, "GY-2")});
    }
    void cleanupTestCase() { fx.reset(); }

    // An issued serial is not in stock, nor a row left at 0.
    void listsTheSerialsInStock() {
        // Written straight into the table to get a row with quantity 0, which the list has to
        // leave out.
        db().exec("INSERT INTO gyariszam (arukod, raktarkod, gyariszam, mennyiseg) VALUES (?, 1, 'GY-0', 0)",
                  {alma});
        // A failing QCOMPARE returns from the test at once; the guard deletes the row on that path
        // too, so the other tests still find three serials.
        const test::Finally removed([this] { db().exec("DELETE FROM gyariszam WHERE gyariszam = 'GY-0'"); });
        QCOMPARE(listed({}), (QStringList{"ALMA R1 GY-1 1", "ALMA R2 GY-3 1", "KORTE R1 K-1 1"}));
    }

    void criteriaNarrowAndDescribe_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("line");
        // Lower-case "gy-" finds the upper-case serials, so the prefix ignores case. More than one
        // letter gives the plural "betűkkel".
        QTest::newRow("serial, letters") << "serial"
                                         << "gy-" << QStringList{"ALMA R1 GY-1 1", "ALMA R2 GY-3 1"}
                                         << "A gyári szám \"gy-\" betűkkel kezdődik.";
        QTest::newRow("serial, one letter")
            << "serial"
            << "K" << QStringList{"KORTE R1 K-1 1"} << "A gyári szám \"K\" betűvel kezdődik.";
        // SZ is one letter in Hungarian although it has two characters, so the sentence uses the
        // singular "betűvel". No serial starts with it; the description is written all the same.
        QTest::newRow("serial, a Hungarian letter")
            << "serial"
            << "SZ" << QStringList{} << "A gyári szám \"SZ\" betűvel kezdődik.";
        QTest::newRow("remark, one word") << "remark"
                                          << "piros" << QStringList{"ALMA R1 GY-1 1", "ALMA R2 GY-3 1"}
                                          << "A megjegyzés tartalmazza a következő szót: \"piros\".";
        // One matching word is enough: "kék" is in no remark, but "gyümölcs" is in ALMA's, so its
        // serials are listed.
        QTest::newRow("remark, two words")
            << "remark"
            << "kék gyümölcs" << QStringList{"ALMA R1 GY-1 1", "ALMA R2 GY-3 1"}
            << "A megjegyzés tartalmazza a következő szavakat: \"kék\", \"gyümölcs\".";
        // The apostrophe must reach the server as part of the value. If it ended the SQL string,
        // the query would fail instead of finding nothing.
        QTest::newRow("name with an apostrophe")
            << "name"
            << "k'" << QStringList{} << "Megnevezés \"k'\" betűkkel kezdődik.";
    }
    void criteriaNarrowAndDescribe() {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QStringList, rows);
        QFETCH(QString, line);
        SerialsInStockCriteria c;
        (kind == "serial" ? c.SerialNumberPrefix : kind == "remark" ? c.RemarkWords : c.NamePrefix) = value;
        QCOMPARE(listed(c), rows);
        QCOMPARE(described(c), line);
    }

    void warehousesAndReceiptDates() {
        SerialsInStockCriteria c;
        // The third member marks a warehouse as chosen. R1 is in the list but unmarked, so it
        // neither widens the result nor appears in the description.
        c.Warehouses = {{2, "R2", true}, {1, "R1", false}};
        QCOMPARE(listed(c), (QStringList{"ALMA R2 GY-3 1"}));
        QCOMPARE(described(c), QStringLiteral("Raktárak: R2."));
        SerialsInStockCriteria dated;
        // Everything was posted today, so a start date of tomorrow leaves nothing, while today's
        // date keeps all three: the lower bound is inclusive.
        dated.PostingDateFrom = QDate::currentDate().addDays(1);
        QCOMPARE(listed(dated), QStringList{});
        dated.PostingDateFrom = QDate::currentDate();
        QCOMPARE(listed(dated).size(), 3);
    }

    void sortsByTheChosenColumn() {
        QCOMPARE(listed({}, "gyariszam").first(), QStringLiteral("ALMA R1 GY-1 1"));
        QCOMPARE(listed({}, "raktar").last(), QStringLiteral("ALMA R2 GY-3 1"));
        // A column name the query doesn't know is no error; the rows come in the same order as for
        // Megnevezes.
        QCOMPARE(listed({}, "nincs ilyen"), listed({}, "Megnevezes"));
    }

    // The total quantity stands in the grid's footer under the quantities.
    void theTotalStandsUnderTheQuantities() {
        TfrmGyariszamLekerd w;
        w.InitList();
        w.resize(1000, 500);
        w.show();
        // The footer check compares positions on screen, so the window must really be shown and
        // laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.MennyisegOsszesen->text(), QStringLiteral("3"));
        // An empty result means the total stands in its place. The check is repeated for a while
        // because the layout may settle after the window appears.
        QTRY_COMPARE(test::FooterCellPlacement(w.wwDBGrid1, w.MennyisegOsszesen, QStringLiteral("Mennyiség")),
                     QString());
        w.close();
    }

    void windowShowsCaptionAndTotal() {
        TfrmGyariszamLekerd w;
        w.InitList();
        w.show();
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Raktáron lévő gyári számok lekérdezése - 3 tétel listázva "));
        QCOMPARE(w.MennyisegOsszesen->text(), QStringLiteral("3"));
        QVERIFY(!w.TeljesLista->isEnabled());
        // Sets the criteria directly in the window's own filter form without showing it;
        // SetFiltered and RunQuery then bring them into the list.
        w.Szures->Criteria.SerialNumberPrefix = "K";
        w.SetFiltered(true);
        w.RunQuery();
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Raktáron lévő gyári számok lekérdezése - 1 tétel listázva (Szűrt lista)"));
        QVERIFY(w.TeljesLista->isEnabled());
        // Showing the full list drops the filter and queries again at once, so the total is back
        // at 3 without a further RunQuery.
        w.TeljesLista->trigger();
        QCOMPARE(w.MennyisegOsszesen->text(), QStringLiteral("3"));
        w.close();
    }

    // "Nyomtatás" hands the list printer the serials with the shipped layout of the list, whose
    // columns are fields of the list in all three languages.
    void listPrintUsesItsShippedLayout() {
        // Has to exist before the print action is triggered, since it receives the request that
        // action makes.
        ShippedLayoutCapture printer;
        TfrmGyariszamLekerd w;
        w.InitList();
        w.show();
        QVERIFY(w.ActNyomt->isEnabled());
        w.ActNyomt->trigger();
        QCOMPARE(printer.requests.size(), 1);
        QVERIFY(printer.requests[0].layoutFile.endsWith(QStringLiteral("gyariszamokraktaron.ini")));
        QCOMPARE(printer.problems, QStringList());
        w.close();
    }

    // The component comes from the product browser's choice; Backspace clears it.
    void componentNarrowsToItsProducts() {
        // Makes ALMA a component of KORTE. Filtering by ALMA must then list KORTE's serial, not
        // those of ALMA itself.
        db().exec("INSERT INTO alkatreszek (kesztermekkod, alkatreszkod, mennyiseg) VALUES (?, ?, 1)",
                  {korte, alma});
        const test::Finally removed([this] { db().exec("DELETE FROM alkatreszek"); });
        TfrmGyariszamSzures filter;
        filter.LoadLookups();
        filter.ShowCriteria();
        filter.ChooseComponent(alma);
        QCOMPARE(filter.OsszetevoEdit->text(), QStringLiteral("Alma"));
        // The choice made in the window reaches Criteria only here, so StoreCriteria is called
        // again after the Backspace below.
        filter.StoreCriteria();
        QCOMPARE(listed(filter.Criteria), (QStringList{"KORTE R1 K-1 1"}));
        QCOMPARE(described(filter.Criteria), QStringLiteral("Tartalmazza a következő összetevőt: Alma."));
        // One Backspace removes the whole component rather than the last letter of its name; a
        // stored key of 0 means no component is asked for.
        QTest::keyClick(filter.OsszetevoEdit, Qt::Key_Backspace);
        filter.StoreCriteria();
        QCOMPARE(filter.Criteria.ComponentKod, 0);
    }
};

CV_TEST_MAIN(TestSerialsInStock)
#include "test_serialsinstock.moc"
