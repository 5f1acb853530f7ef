// SPDX-License-Identifier: LicenseRef-Corvantis
// The itemised document list on a company schema: every item row but the receipts', lines without a
// product or VAT rate kept, the type texts, the criteria as one table (filter record -> rows), the
// order and the footer aggregate, the window opened from its filter and the filter's own rules.
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "reports/ReportRows.h"
#include "reports/itemised/ItemisedListQuery.h"
#include "reports/itemised/TfrmTetelesBizLekerd.h"
#include "reports/itemised/TfrmTetelesBizSzures.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cv;
using namespace cv::test;

// Runs the composed item query and the list window against one set of seven ledger rows, seeded
// once before the tests. The row helper writes a seeded line and the numbers helper turns a filter
// into the ordered document numbers it selects, so a criterion is tested by comparing two string
// lists. The window and totals tests count and sum the same rows, so a row added or changed in the
// seeding shifts their expected captions and amounts too.
class TestItemisedList : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> fx;
    int anna = 0, obrien = 0, screw = 0, binned = 0;

    int row(const QString& code, const QString& document, int product, double net,
            const QVariantMap& more = {}, const QVariantMap& second = {}) {
        // These columns pass through ReportItem as its overriding map, so the code given here
        // replaces the default 'S', and a date in `more` replaces the March one, as the April line
        // does.
        QVariantMap columns{{"mozgaskod", code}, {"datum", "2026-03-05"}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            columns.insert(it.key(), it.value());
        // With a quantity of 1 the unit price equals the net amount, and the gross follows as net
        // * 1.27.
        return ReportItem(*fx, document, product, 1, net, columns, second);
    }
    // Serial order is the default, so the expected lists below stand in the order the rows were
    // seeded; the comparison checks order as well as content.
    QStringList numbers(const TTetelesBizSzuro& f, const QString& order = "sorszam") {
        const ReportStatement st = ItemisedListQuery::Compose(f, order);
        QSqlQuery q = fx->db().execNamed(st.text(), st.params);
        QStringList out;
        while (q.next())
            out << q.value(q.record().indexOf("bizonylatszam")).toString();
        return out;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<ShopFixture>();
        fx->forintBasics();
        // The footer test expects Hungarian digit grouping, so the default locale is fixed here
        // and does not depend on the machine.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        Session().BaseCurrencyName = "Ft";
        Session().HasRight = [](const QString&) { return true; };
        anna = fx->customer("Anna Kft.");
        obrien = fx->customer("O'Brien Bt.");
        fx->db().exec("UPDATE ugyfel1 SET ugyfeltermekkod = 'OB-1' WHERE kod = ?", {obrien});
        screw = fx->product("CS-1", "Csavar");
        binned = fx->product("LOM-1", "Lomtári áru");
        fx->insert("arucsop", {{"kod", 7}, {"csoport", 1}, {"megnevezes", "Vasáru"}});
        fx->db().exec("UPDATE aru2 SET acsop1 = 7 WHERE kod = ?", {screw});
        // The binned product's groups are read from ARU2P.
        fx->insert("aru2p", {{"kod", binned}, {"acsop1", 7}, {"afakod", "27"}});
        // With its ARU2 row gone, the binned product has its group 7 in ARU2P alone. The product
        // group case therefore finds J-4 only if the query looks there too.
        fx->db().exec("DELETE FROM aru2 WHERE kod = ?", {binned});
        fx->db().exec("UPDATE aru1 SET hely = 'L' WHERE kod = ?", {binned});
        fx->insert("reszleg", {{"reszkod", 3}, {"resznev", "Bolt"}});
        row("S", "S-1", screw, 1000, {{"cel", anna}, {"celnev", "Anna Kft."}},
            {{"megjegyzes", "sürgős szállítás"}});
        row("E", "E-2", screw, 2000, {{"cel", obrien}, {"celnev", "O'Brien Bt."}});
        // An incoming invoice carries its customer in the source columns, where S-1 and E-2 use
        // the target columns. The customer cases need both kinds to show that either side matches.
        row("Q", "Q-3", screw, 500, {{"forras", obrien}, {"forrasnev", "O'Brien Bt."}},
            {{"gyariszam", "GY'01"}});
        row("J", "J-4", binned, 300, {{"cel", anna}, {"celnev", "Anna Kft."}}, {{"reszlegszam", 3}});
        // The one voided row: it separates the voided, normal and unrestricted states in the cases
        // and in the window's counts.
        row("K", "K-5", screw, 100, {{"rontott", 1}});
        // A receipt line, absent from every expected list; the list without a filter must still
        // leave it out.
        row("P", "P-6", screw, 50);
        // A line without a product and with an unknown VAT code still shows.
        row("Z", "Z-7", 0, 70, {{"afakod", "XX"}, {"datum", "2026-04-01"}});
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }

    // The number selects the branch of the switch in the test function. Case 0 has no branch and
    // runs the filter with its defaults.
    void criteriaSelectTheirRows_data() {
        QTest::addColumn<int>("kase");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("everything but receipts")
            << 0 << QStringList{"S-1", "E-2", "Q-3", "J-4", "K-5", "Z-7"};
        QTest::newRow("March") << 1 << QStringList{"S-1", "E-2", "Q-3", "J-4", "K-5"};
        QTest::newRow("incoming invoices only") << 2 << QStringList{"Q-3"};
        QTest::newRow("voided only") << 3 << QStringList{"K-5"};
        QTest::newRow("normal only") << 4 << QStringList{"S-1", "E-2", "Q-3", "J-4", "Z-7"};
        QTest::newRow("customer picked, source or target") << 5 << QStringList{"E-2", "Q-3"};
        QTest::newRow("customer name with an apostrophe") << 6 << QStringList{"E-2", "Q-3"};
        QTest::newRow("customer name and code together") << 7 << QStringList{};
        QTest::newRow("note word") << 8 << QStringList{"S-1"};
        QTest::newRow("note words joined by or") << 9 << QStringList{"S-1"};
        QTest::newRow("serial number with an apostrophe") << 10 << QStringList{"Q-3"};
        QTest::newRow("department") << 11 << QStringList{"J-4"};
        QTest::newRow("product code beginning") << 12 << QStringList{"J-4"};
        QTest::newRow("product name beginning") << 13 << QStringList{"S-1", "E-2", "Q-3", "K-5"};
        QTest::newRow("product group, binned product too")
            << 14 << QStringList{"S-1", "E-2", "Q-3", "J-4", "K-5"};
        QTest::newRow("serial bounds") << 15 << QStringList{"E-2", "Q-3"};
    }
    void criteriaSelectTheirRows() {
        QFETCH(int, kase);
        QFETCH(QStringList, expected);
        TTetelesBizSzuro f;
        // The group is offered but not ticked, and that must not narrow the list: case 0 still
        // returns Z-7, which has no product at all. Case 14 ticks the same entry.
        f.TermekCsoportok[0] = {TSzuresCsoport{7, "Vasáru", false}};
        switch (kase) {
        case 1:
            f.DatumTol = QDate(2026, 3, 1);
            f.DatumIg = QDate(2026, 3, 31);
            break;
        case 2:
            // Four of the five type flags go off, leaving incoming invoices; E-2, J-4, K-5 and Z-7
            // drop out along with S-1.
            f.Szamla = f.KeziSzamla = f.Ajanlat = f.Visszaig = false;
            break;
        case 3:
            f.Allapot = 1;
            break;
        case 4:
            f.Allapot = 0;
            break;
        case 5:
            // The typed name belongs to the other customer on purpose: once a customer is picked,
            // the number decides and the name is ignored, so S-1 and J-4 stay out.
            f.UgyfelValasztott = true;
            f.UgyfelSzam = obrien;
            f.UgyfelNev = "Anna";
            break;
        case 6:
            f.UgyfelNev = "o'b";
            break;
        case 7:
            // The name fits one customer and the code prefix fits the other one's 'OB-1'. Both
            // conditions must hold together, hence the empty result.
            f.UgyfelNev = "Anna";
            f.UgyfelKod = "OB";
            break;
        case 8:
            f.Megjegyzes = "sürgős";
            break;
        case 9:
            // One matching word out of three is enough, and the double space must not bring in
            // further rows.
            f.Megjegyzes = "nincs  sürgős semmi";
            break;
        case 10:
            f.Gyariszam = "gy'01";
            break;
        case 11:
            f.Reszleg = 3;
            break;
        case 12:
            // This flag switches the product criterion from the name to the code; "LOM" is the
            // beginning of LOM-1.
            f.TermekKodSzerint = true;
            f.TermekKod = "LOM";
            break;
        case 13:
            f.TermekNev = "csav";
            break;
        case 14:
            f.TermekCsoportok[0][0].Kijelolt = true;
            break;
        case 15:
            // Bounds are counted from the lowest serial in the table, so the case does not rely on
            // fixed numbers. The lowest is S-1, and +1 and +2 give E-2 and Q-3, both ends
            // included.
            f.SorszamTol = QString::number(fx->rows("SELECT min(sorszam) + 1 FROM konyv").value(0).toInt());
            f.SorszamIg = QString::number(fx->rows("SELECT min(sorszam) + 2 FROM konyv").value(0).toInt());
            break;
        }
        QCOMPARE(numbers(f), expected);
    }

    // The largest amounts first by "netto"; the type texts; one aggregate for the footer.
    void orderTypesAndTotals() {
        TTetelesBizSzuro f;
        f.Allapot = 0;
        // Descending by amount: 2000, 1000, 500, 300, 70. The voided 100 is filtered out by the
        // state.
        QCOMPARE(numbers(f, "netto"), (QStringList{"E-2", "S-1", "Q-3", "J-4", "Z-7"}));
        QCOMPARE(ItemisedListQuery::TypeText("Q"), QString("Bejövő számla"));
        QCOMPARE(ItemisedListQuery::TypeText("Y"), QString("Kimenő számla mellé készült szállítólevél"));
        // The totals are computed from the composed statement itself, so they cover the rows the
        // list shows: 1000 + 2000 + 500 + 300 + 70 = 3870.
        const ItemisedListTotals t =
            ItemisedListQuery::Totals(fx->db(), ItemisedListQuery::Compose(f, "sorszam"));
        QCOMPARE(t.count, 5);
        QCOMPARE(t.net, 3870.0);
        QCOMPARE(t.gross, 3870.0 * 1.27);
    }

    // The action's filter, answered with only normal rows: the caption counts them, the footer sums
    // them, a row shows its type, the print hands over the shipped layout; Mégse opens nothing.
    void windowOpensFromItsFilter() {
        ShippedLayoutCapture printer;
        TfrmTetelesBizLekerd form(fx->dm());
        ScriptedDialogs dialogs;
        dialogs.onWindow("frmTetelesBizSzures", [&](QDialog& d) {
            auto& filter = static_cast<TfrmTetelesBizSzures&>(d);
            // A date at its minimum stands for no bound. The five rows expected afterwards include
            // the April line, which a March range would lose.
            filter.dtpKeltDatumTol->setDate(filter.dtpKeltDatumTol->minimumDate());
            filter.dtpKeltDatumIg->setDate(filter.dtpKeltDatumIg->minimumDate());
            filter.rbNormal->setChecked(true);
            filter.btnOK->click();
            return 1;
        });
        // The dialog opens inside this call, so its scripted answer has to be registered
        // beforehand. The answer 1 accepts the filter, while 2 further down cancels it and makes
        // the call return false.
        QVERIFY(form.RunActionFilter());
        form.show();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form.windowTitle(),
                 QString("Bizonylatok tételes lekérdezése - 5 tétel listázva (Szűrt lista)"));
        QCOMPARE(form.lblNetto->text(), QString("3\u00A0870 Ft"));
        form.List().locate("bizonylatszam", {"Q-3"});
        QCOMPARE(form.List().fieldValue("tipus").toString(), QString("Bejövő számla"));
        form.ActNyomt->trigger();
        QCOMPARE(printer.requests.size(), 1);
        QCOMPARE(printer.problems, QStringList());
        // Dropping the filter brings back the voided K-5, so 5 becomes 6. The receipt stays out,
        // the caption loses its suffix and the action disables itself.
        form.TeljesLista->trigger();
        QCOMPARE(form.windowTitle(), QString("Bizonylatok tételes lekérdezése - 6 tétel listázva"));
        QVERIFY(!form.TeljesLista->isEnabled());
        ScriptedDialogs cancel;
        cancel.onWindow("frmTetelesBizSzures", [](QDialog&) { return 2; });
        QVERIFY(!form.RunActionFilter());
        form.close();
    }

    // A bound with a letter is cleared on leaving; no type ticked stores all five.
    void filterClearsBadBoundsAndKeepsTypes() {
        TfrmTetelesBizSzures filter;
        filter.Prepare();
        filter.WriteControls();
        filter.edtSorszamIg->setText("12a");
        // The check is called directly, since no focus change happens in a window that is not
        // shown.
        TfrmTetelesBizSzures::ClearIfNotInteger(filter.edtSorszamIg);
        QCOMPARE(filter.edtSorszamIg->text(), QString());
        for (QCheckBox* c : {filter.chkBejovoSz, filter.chkSzamla, filter.chkKeziSzamla, filter.chkAjanlat,
                             filter.chkVisszaig})
            c->setChecked(false);
        // Reading succeeds with nothing ticked: an empty choice of types is stored as all five,
        // not refused.
        QVERIFY(filter.ReadControls());
        QVERIFY(filter.Szuro.BejovoSzamla && filter.Szuro.Szamla && filter.Szuro.KeziSzamla &&
                filter.Szuro.Ajanlat && filter.Szuro.Visszaig);
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
CV_TEST_MAIN(TestItemisedList)
#include "test_itemisedlist.moc"
