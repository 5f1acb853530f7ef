// SPDX-License-Identifier: LicenseRef-Corvantis
// The product-fee statement on a company schema: the "H", "Ú" and "k" lines of a packaging merging
// into one row with its three rates, a product's own fee in the other rate, the criteria (states,
// kinds, incoming invoices, customer, product group, code) as one table, the invoices the
// drill-down lists behind a row, and the window with its footer, print, filter and drill-down.
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "reports/ReportRows.h"
#include "reports/drilldown/InvoiceDrillDownQuery.h"
#include "reports/drilldown/TTermekenkentSzamlakForm.h"
#include "reports/productfee/ProductFeeStatementQuery.h"
#include "reports/productfee/TfrmKTKimutatas.h"
#include "reports/productfee/TfrmKTKimutatasSzures.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cv;
using namespace cv::test;

// Checks how stored fee lines become statement rows, using nine outgoing invoices and one incoming
// invoice seeded once for all tests. Each invoice gets one ledger item, and that item gets either
// three packaging lines or one line of the product's own fee. The tests then follow the same data
// through the composed statement, the drill-down from a row back to its invoices, and the window.
// Weights are chosen so that a wrongly included invoice changes the expected sum, so new seed data
// means recalculating the kilograms and fees below.
class TestProductFeeStatement : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> fx;
    int box = 0, oil = 0;
    // Codes of the two fee components and their rates, filled by the seeding. The fee lines refer
    // to them, so the components and rates must exist before the first invoice is written.
    int packaging = 0, rateH = 0, rateU = 0, rateK = 0, product = 0, rateOther = 0;

    // An outgoing invoice of `customer` with an item of the product carrying its fee lines.
    void invoice(const QString& number, int customer, const QString& name, int item, double quantity,
                 const QVariantMap& more = {}) {
        // The extra columns go to the invoice header alone. States such as voided or storno are
        // therefore set on the header, not on the ledger item.
        InsertOutgoingInvoice(*fx, number, number.toInt(), customer, name, more);
        feeItem(number, item, quantity, "S", customer);
    }
    void feeItem(const QString& document, int item, double quantity, const QString& code, int partner) {
        // Anything but 'S' is treated as incoming, which moves the partner from the target column
        // to the source column.
        const bool incoming = code != "S";
        // The net amount is 100 per unit and follows the sign of the quantity, so the storno of -6
        // gives -600. The returned number links the fee lines to this ledger row.
        const int row = ReportItem(*fx, document, item, quantity, 100 * quantity,
                                   {{"mozgaskod", code}, {incoming ? "forras" : "cel", partner}});
        if (item == box) {
            // Three lines describe the same 0.05 kg per box, one for each rate category. For 10
            // boxes that is 0.5 kg and fees of 28.50, 9.50 and 1.50. The statement must add the
            // fees but count the weight once.
            line(row, packaging, rateH, 1, 0.05, 57, 0.05 * quantity * 57);
            line(row, packaging, rateU, 2, 0.05, 19, 0.05 * quantity * 19);
            line(row, packaging, rateK, 3, 0.05, 3, 0.05 * quantity * 3);
        } else {
            // Oil carries a single line in category 0: 1 per unit at a rate of 20, so 2 units give
            // a fee of 40.
            line(row, product, rateOther, 0, 1, 20, quantity * 20, "4A01", "6");
        }
    }
    void line(int row, int component, int rate, int category, double perUnit, double fee, double payable,
              const QString& kt1 = "7001", const QString& kt3 = "11") {
        // The full code is the four parts in order: the defaults give 7001011101, while "4A01" and
        // "6" give 4A0101601. The parts are stored separately as well, so both forms must agree.
        const QString code = kt1 + "01" + kt3 + "01";
        fx->insert("konyv_ktkod", {{"kt1", kt1},
                                   {"kt2", "01"},
                                   {"kt3", kt3},
                                   {"kt4", "01"},
                                   {"ktkod", code},
                                   {"konyvsorszam", row},
                                   {"kt_osszetevokod", component},
                                   {"mennyiseg", perUnit},
                                   {"dijtetel", fee},
                                   {"dijtetel_tipus", category},
                                   {"kt_osszetevo_dijtetelkod", rate},
                                   {"fizetendo_dij", payable},
                                   {"megnevezes", component == packaging ? "Papír doboz" : "Kenőolaj"}});
    }
    QStringList rows(const KTKimutatasSzuro& f) {
        // Ordering by code puts 4A0101601 before 7001011101, and the expected lists rely on that.
        const ReportStatement st = ProductFeeStatementQuery::Compose(f, "ktkod");
        QSqlQuery q = fx->db().execNamed(st.text(), st.params);
        QStringList out;
        while (q.next()) {
            const QSqlRecord r = q.record();
            const auto v = [&](const char* field) { return q.value(r.indexOf(field)); };
            // Spaces separate the fields, and the criteria test cuts the text at them. The code,
            // weight, unit and four rates must stay the first seven words, so a changed format has
            // to be matched there.
            out << QStringLiteral("%1 %2 %3 H%4 U%5 K%6 E%7 %8 vissza %9")
                       .arg(v("ktkod").toString(), QString::number(v("csktmennyiseg_ho4").toDouble(), 'f', 2),
                            v("calc_kgdb").toString(), QString::number(v("csktdijtetel_h").toDouble()),
                            QString::number(v("csktdijtetel_u").toDouble()),
                            QString::number(v("csktdijtetel_k").toDouble()),
                            QString::number(v("csktdijtetel_egyeb").toDouble()),
                            QString::number(v("fizetendo_dij").toDouble(), 'f', 2),
                            QString::number(v("visszaigeny").toDouble(), 'f', 2));
        }
        return out;
    }
    // Repeats the drill-down without its window: the statement row becomes a selection, the
    // selection becomes an invoice list, and the list is run. The filter goes in along with the
    // row, so the invoices obey the same criteria as the sums.
    QStringList invoicesOf(const KTKimutatasSzuro& f, const KTKimutatasRow& row) {
        const ReportStatement sel = ProductFeeStatementQuery::RowSelection(f, row);
        InvoiceListStatement list = InvoiceDrillDownQuery::Selection(
            fx->db(), f.Bejovo, sel.text(), sel.params, "szamlaszam", QDate(2026, 12, 31), false);
        // Changes the list's SQL in place, so it has to come before the lines are joined and run.
        InvoiceListQuery::ResolvePostingLine(fx->db(), list.sql, f.Bejovo);
        QSqlQuery q = fx->db().execNamed(list.sql.join('\n'), list.params);
        QStringList numbers;
        while (q.next())
            numbers << q.value(q.record().indexOf(f.Bejovo ? "kod" : "szamlaszam")).toString();
        return numbers;
    }
    // Sets the period and leaves the state and kind ticks at their defaults; the tests switch off
    // what they do not want.
    static KTKimutatasSzuro march() {
        KTKimutatasSzuro f;
        f.DatumTol = QDate(2026, 3, 1);
        f.DatumIg = QDate(2026, 3, 31);
        return f;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        // The footer texts are expected with a decimal comma, as in "5,00", which comes from this
        // locale.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
        Session().NetDecimals = 0;
        Session().HasRight = [](const QString&) { return true; };
        box = fx->product("DOBOZ", "Doboz");
        oil = fx->product("OLAJ", "Olaj");
        packaging = fx->productFeeComponent("7001", "01", "11", "01", "Papír doboz");
        // The component's type is the product group that the filter matches and the drill-down row
        // names; the two components get different ones so a group can tell them apart.
        fx->db().exec("UPDATE kt_osszetevo SET tipus = 'Cskt.' WHERE kod = ?", {packaging});
        // The second argument is the category that the fee lines repeat: 1, 2 and 3 show up as the
        // H, Ú and k rates, and 0 as the other rate.
        rateH = fx->productFeeRate(packaging, 1, 57, 1);
        rateU = fx->productFeeRate(packaging, 2, 19, 1);
        rateK = fx->productFeeRate(packaging, 3, 3, 1);
        product = fx->productFeeComponent("4A01", "01", "6", "01", "Kenőolaj");
        fx->db().exec("UPDATE kt_osszetevo SET tipus = 'Ekt.' WHERE kod = ?", {product});
        rateOther = fx->productFeeRate(product, 0, 20, 1);
        const int anna = fx->customer("Anna Kft.");
        const int obrien = fx->customer("O'Brien Bt.");
        // Invoices 1 and 2 hold 10 and 30 boxes, together 2.00 kg. These are the normal packaging
        // invoices of March that most expected sums build on.
        invoice("1", anna, "Anna Kft.", box, 10);
        invoice("2", obrien, "O'Brien Bt.", box, 30);
        invoice("3", anna, "Anna Kft.", oil, 2);
        // Voided; a corrective of 1; a storno pair 5/6 (6 cancels 5).
        invoice("4", anna, "Anna Kft.", box, 100, {{"rontott", 1}});
        // The corrective adds 4 boxes, or 0.20 kg, and the storno below takes off 6, or 0.30 kg.
        // The storno tick selects both, hence the expected -0.10.
        invoice("7", anna, "Anna Kft.", box, 4, {{"helyesbito", 1}, {"helyesbitoszam", "1"}});
        invoice("5", anna, "Anna Kft.", box, 6, {{"stornoszam", "6"}});
        invoice("6", anna, "Anna Kft.", box, -6, {{"storno", 1}, {"stornoszam", "5"}});
        // A manual invoice and one of April.
        invoice("8", obrien, "O'Brien Bt.", oil, 1, {{"tipus", "2"}});
        // Its 1000 boxes weigh 50.00 kg, so a leak of April into a March result would be obvious.
        invoice("9", anna, "Anna Kft.", box, 1000, {{"kelt", "2026-04-02"}, {"teljesites", "2026-04-02"}});
        // An incoming invoice of the packaging.
        InsertIncomingInvoice(*fx, 100, obrien, {{"kelt", "2026-03-10"}});
        // 20 boxes coming in weigh 1.00 kg and must show up only when incoming invoices are
        // chosen.
        feeItem("100", box, 20, "Q", obrien);
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }

    // 10 and 30 boxes with 0.05 kg of packaging each and their "H", "Ú" and "k" lines: one row of
    // 2.00 kg with the three rates (only the normal invoices ticked).
    void packagingLinesMergeIntoOneRow() {
        KTKimutatasSzuro f = march();
        f.Rontott = f.Storno = f.Stornirozott = false;
        // The oil row joins invoice 3 with the manual invoice 8: 3.00 kg at 20 is 60.00. The
        // packaging fee is 2.00 * (57 + 19 + 3) = 158.00; counting the weight once per line would
        // show 6.00 kg.
        QCOMPARE(rows(f), (QStringList{"4A0101601 3.00 kg H0 U0 K0 E20 60.00 vissza 3.00",
                                       "7001011101 2.00 kg H57 U19 K3 E0 158.00 vissza 0.00"}));
    }

    void criteriaSelectTheirLines_data() {
        QTest::addColumn<int>("kase");
        QTest::addColumn<QStringList>("expected");
        // The placeholder takes the weight, since the packaging rates are the same in every case
        // that uses it. The strings stop after the fourth rate.
        const QString box = "7001011101 %1 kg H57 U19 K3 E0";
        QTest::newRow("voided only") << 1 << QStringList{box.arg("5.00")};
        QTest::newRow("corrective and storno, not voided") << 2 << QStringList{box.arg("-0.10")};
        QTest::newRow("corrected and stornoed") << 3 << QStringList{box.arg("0.30")};
        QTest::newRow("manual invoices") << 4 << QStringList{"4A0101601 1.00 kg H0 U0 K0 E20"};
        QTest::newRow("incoming invoices") << 5 << QStringList{box.arg("1.00")};
        QTest::newRow("customer typed with an apostrophe")
            << 6 << QStringList{"4A0101601 1.00 kg H0 U0 K0 E20", box.arg("1.50")};
        QTest::newRow("product group without case") << 7 << QStringList{"4A0101601 2.00 kg H0 U0 K0 E20"};
        QTest::newRow("code beginning 4A") << 8 << QStringList{"4A0101601 2.00 kg H0 U0 K0 E20"};
        QTest::newRow("fulfilment date of April") << 9 << QStringList{box.arg("50.00")};
    }
    void criteriaSelectTheirLines() {
        QFETCH(int, kase);
        QFETCH(QStringList, expected);
        KTKimutatasSzuro f = march();
        // All states start unticked, so each case must tick at least one, and the weight it gets
        // belongs to that state alone.
        f.Normal = f.Rontott = f.Storno = f.Stornirozott = false;
        switch (kase) {
        case 1:
            f.Rontott = true;
            break;
        case 2:
            f.Storno = true;
            break;
        case 3:
            f.Stornirozott = true;
            break;
        case 4:
            f.Normal = true;
            // With the ordinary kind off, the manual invoice 8 is what remains: 1 unit of oil.
            f.SzNormal = false;
            break;
        case 5:
            f.Normal = true;
            f.Bejovo = true;
            break;
        case 6:
            f.Normal = true;
            f.Ugyfel = "o'b";
            break;
        case 7:
            f.Normal = true;
            // Manual invoices are left out here and in the next case, so the oil row shows the
            // 2.00 kg of invoice 3 and not 3.00.
            f.SzKezi = false;
            f.DijtetelTipus = "ekt.";
            break;
        case 8:
            f.Normal = true;
            f.SzKezi = false;
            f.KTKod = "4a";
            break;
        case 9:
            f.Normal = true;
            // Switches the period from the issue date to the fulfilment date.
            f.Kelte = false;
            f.DatumTol = QDate(2026, 4, 1);
            f.DatumIg = QDate(2026, 4, 30);
            break;
        }
        QStringList got;
        // Keeps words 0 to 6, from the code to the other rate; the payable fee and the last amount
        // are not part of these cases.
        for (const QString& row : rows(f))
            got << row.section(' ', 0, 6);
        QCOMPARE(got, expected);
    }

    // The drill-down of the packaging row lists exactly the invoices whose lines it summed, also for
    // a typed customer (the statement's own customer test) and for incoming invoices.
    void drillDownListsTheRowsInvoices() {
        // Built by hand, with the code, name, type and four rates that the seeded packaging lines
        // produce. The values identify the statement row, so a changed rate in the seeding has to
        // be changed here too.
        const KTKimutatasRow packagingRow{"7001011101", "Papír doboz", "Cskt.", 1, 57, 19, 3, 0};
        KTKimutatasSzuro f = march();
        f.Rontott = f.Storno = f.Stornirozott = false;
        QCOMPARE(invoicesOf(f, packagingRow), (QStringList{"1", "2"}));
        f.Ugyfel = "o'b";
        QCOMPARE(invoicesOf(f, packagingRow), QStringList{"2"});
        // A fresh filter, so the typed customer and the unticked states of the one above do not
        // carry over.
        KTKimutatasSzuro in = march();
        in.Bejovo = true;
        QCOMPARE(invoicesOf(in, packagingRow), QStringList{"100"});
    }

    // The window on March's normal outgoing invoices: two rows, the footer's sums, a print with the
    // shipped layout, and the packaging row's two invoices in the drill-down.
    void windowShowsTheStatementAndDrillsDown() {
        ShippedLayoutCapture printer;
        TfrmKTKimutatas form(fx->dm());
        form.InitList();
        // The filter record is filled directly, so no filter dialog opens; marking the list as
        // filtered afterwards gives the caption its suffix.
        form.Szures->Szuro = march();
        form.Szures->Szuro.Rontott = form.Szures->Szuro.Storno = form.Szures->Szuro.Stornirozott = false;
        form.SetFiltered(true);
        form.show();
        QCOMPARE(form.windowTitle(),
                 QString("Környezetvédelmi termékdíj lekérdezés - 2 tétel listázva (Szűrt lista)"));
        // The footer adds up both rows: 3.00 + 2.00 kg here, and 60 + 158 = 218 for the fee below.
        QCOMPARE(form.lblMennyiseg->text(), QString("5,00"));
        QCOMPARE(form.lblVisszaigeny->text(), QString("3,00"));
        QCOMPARE(form.lblFizetendo->text(), QString("218 Ft"));
        form.ActNyomt->trigger();
        QCOMPARE(printer.requests.size(), 1);
        QCOMPARE(printer.problems, QStringList());
        QVERIFY(printer.requests[0].filterDescription.join(' ').contains("kimenő számlák (normál, kézi)"));
        // The drill-down works on the current row, so the packaging row is selected before the
        // action is triggered.
        form.List().locate("ktkod", {"7001011101"});
        ScriptedDialogs dialogs;
        QString invoices;
        dialogs.onWindow("TermekenkentSzamlakForm", [&](QDialog& d) {
            // The title is copied while the dialog is open and compared after it has closed.
            invoices = d.windowTitle();
            return 2;
        });
        form.actSzamlaLista->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(invoices, QString("Számlák - 2 tétel listázva"));
        QCOMPARE(form.Szamlak->Mode, DrillDownMode::ProductFeeOutgoing);
        form.close();
    }

    // Choosing incoming invoices disables and clears the outgoing-only boxes; the last ticked state
    // cannot be unticked.
    void filterKeepsItsRules() {
        TfrmKTKimutatasSzures filter;
        filter.WriteControls();
        filter.rbBejovo->setChecked(true);
        QVERIFY(!filter.cbStorno->isEnabled());
        QVERIFY(!filter.cbStorno->isChecked());
        QVERIFY(!filter.cbSzKezi->isEnabled());
        // A click acts as the user would and emits clicked(), which setChecked() does not. The
        // first click takes off the voided state, the second tries to remove the last one left,
        // and the box must stay ticked.
        filter.cbRontott->click();
        filter.cbNormal->click();
        QVERIFY(filter.cbNormal->isChecked());
        QVERIFY(filter.ReadControls());
        QVERIFY(filter.Szuro.Bejovo);
        // This box was not touched by the test: choosing incoming invoices cleared it, and the
        // stored filter must reflect that.
        QVERIFY(!filter.Szuro.Stornirozott);
    }
};

CV_TEST_MAIN(TestProductFeeStatement)
#include "test_productfeestatement.moc"
