// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ShopFixture.h"
#include "common/ProductFee.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::ScriptedDialogs;

// The order of the slots matters: noCompleteCodeWarns needs the component table empty, and
// loadsTheCompleteComponents then fills it for good. The invoice slot uses the same product but
// makes its own fee code rows.
class TestProductFee : public QObject {
    Q_OBJECT
    std::unique_ptr<cv::test::ShopFixture> fx;
    int product = 0;

    // Makes a component, a rate for it and the product's use of both, and returns the component's
    // key. The second code part is always 11, so "4819", "01" and "02" load as 4819110102. A null
    // QVariant for a part makes the component incomplete.
    int component(const QVariant& kt1, const QVariant& kt3, const QVariant& kt4, double quantity) {
        const int kod = fx->db()
                            .scalar("INSERT INTO kt_osszetevo (kt1, kt2, kt3, kt4, megnevezes, tipus) "
                                    "VALUES (?, '11', ?, ?, 'Papír', 'C') RETURNING kod",
                                    {kt1, kt3, kt4})
                            .toInt();
        // Both keys come back through RETURNING, because the row that ties the product to the
        // component needs the key of the component and of the rate.
        const int rate = fx->db()
                             .scalar("INSERT INTO kt_osszetevo_dijtetel (kt_osszetevokod, tipus, dijtetel, "
                                     "dijtetel_tipus) VALUES (?, 2, 19, 1) RETURNING kod",
                                     {kod})
                             .toInt();
        fx->insert("aru2_kt_osszetevo", {{"arukod", product},
                                         {"kt_osszetevokod", kod},
                                         {"kt_osszetevo_dijtetelkod", rate},
                                         {"mennyiseg", quantity},
                                         {"dijtetel", 19.0}});
        return kod;
    }

    // Gives a ledger row a fee code. The row's number is also used as the key kod, so it can be
    // called once for each ledger row.
    void feeCode(int itemRow) {
        fx->insert("konyv_ktkod", {{"konyvsorszam", itemRow},
                                   {"kt_osszetevokod", 1},
                                   {"dijtetel_tipus", 1},
                                   {"kt_osszetevo_dijtetelkod", 1},
                                   {"kod", itemRow}});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<cv::test::ShopFixture>();
        product = fx->product("D", "Doboz");
    }
    void cleanupTestCase() { fx.reset(); }

    void noCompleteCodeWarns() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_KTKODOKHIANYOSAK");
        QVERIFY(WarnIfProductFeeCodesIncomplete()); // an empty table
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void loadsTheCompleteComponents() {
        // Four components go in but only three are expected back, since the second has no fourth
        // code part. They are not inserted in the order of their codes, so the order checked below
        // has to come from the load.
        component("4819", "01", "02", 0.5);
        component("4819", "01", QVariant(), 1);
        component("3923", "10", "01", 0.25);
        component("4819", "00", "09", 2);
        {
            // No dialog is scripted here, because one complete component is enough to avoid the
            // warning, even with an incomplete one beside it.
            ScriptedDialogs dialogs;
            QVERIFY(!WarnIfProductFeeCodesIncomplete());
        }
        ProductFeeComponents list;
        DbQuery q("Query", &fx->db());
        // -1 means that nothing was loaded. Otherwise the return value is the KTID given to the
        // new rows, which is 1 for an empty list.
        QCOMPARE(LoadProductFeeComponents(list, q, QString()), -1);
        QCOMPARE(LoadProductFeeComponents(list, q, QString::number(product)), 1);
        QCOMPARE(list.size(), 3);
        // The rows come back sorted by the joined code: 3923111001 first, then 4819110009 before
        // 4819110102.
        QCOMPARE(list[0].KTKOD, QString("39231110"
                                        "01"));
        QCOMPARE(list[1].KTKOD, QString("4819110009"));
        QCOMPARE(list[2].KTKOD, QString("4819110102"));
        QCOMPARE(list[2].MENNYISEG, 0.5);
        // The value comes from the rate's tipus, which component() sets to 2, and not from its
        // dijtetel_tipus column, which is 1.
        QCOMPARE(list[2].DIJTETEL_TIPUS, 2);
        QVERIFY(list[0].HASZNALATBAN);
        for (const ProductFeeComponent& row : list)
            QCOMPARE(row.KTID, 1);
        // A second load gets the next KTID; the in-use flag follows the argument.
        QCOMPARE(LoadProductFeeComponentsEx(list, q, QString::number(product), false), 2);
        // Loading adds to the list and does not replace it, so three rows become six.
        QCOMPARE(list.size(), 6);
        QVERIFY(!list[5].HASZNALATBAN);
        ProductFeeComponents copy;
        // The first member of the struct is KTID, so this row stands for a list whose highest
        // number is 7. The rows added next had KTID 1 in their own list and are renumbered to 8.
        copy.append(ProductFeeComponent{7});
        QCOMPARE(AppendProductFeeComponentRows(copy, list.mid(0, 2)), 8);
        QCOMPARE(copy.last().KTID, 8);
        // With nothing to add there is no new number to return, so the result is -1. The loads
        // below give the same for a product without components and for text that is not a plain
        // number.
        QCOMPARE(AppendProductFeeComponentRows(copy, ProductFeeComponents()), -1);
        const int other = fx->product("E", "Üres");
        QCOMPARE(LoadProductFeeComponents(list, q, QString::number(other)), -1);
        QCOMPARE(LoadProductFeeComponents(list, q, "1 OR 1=1"), -1);
    }

    // An invoice counts only when it has kt_info set, a ledger row and a fee code on that row. The
    // slot adds these step by step and checks the answer before and after the last one.
    void productFeeInformationOfInvoices() {
        fx->insert("kimeno", {{"szamlaszam", "K-1"}, {"kt_info", 1}});
        fx->insert("kimeno", {{"szamlaszam", "K'2"}, {"kt_info", 1}});
        const int row = fx->ledger("S", product, 1, 10, {{"bizonylatszam", "K-1"}});
        fx->ledger("S", product, 1, 10, {{"bizonylatszam", "K'2"}});
        QVERIFY(!HasProductFeeInfo(false, "K-1")); // no item row with fee codes yet
        // An empty number asks about all invoices together. It is false while no ledger row has
        // fee codes and turns true below as soon as one has.
        QVERIFY(!HasProductFeeInfo(false, QString()));
        feeCode(row);
        QVERIFY(HasProductFeeInfo(false, "K-1"));
        // K'2 also has kt_info and a ledger row, but the codes belong to the row of K-1 and must
        // not count for it.
        QVERIFY(!HasProductFeeInfo(false, "K'2"));
        QVERIFY(HasProductFeeInfo(false, QString()));
        fx->insert("bejovo", {{"kod", 5},
                              {"szamlaszam", "B-5"},
                              {"fizetesimod", 1},
                              {"csopkod", 0},
                              {"rontott", 0},
                              {"ugyfelkod", 0},
                              {"ugyfelcimkod", 0},
                              {"valutanem", "Ft"},
                              {"hazikod", 0},
                              {"fokonyv", 0},
                              {"naplofokonyv", 0},
                              {"netto", 0.0},
                              {"brutto", 0.0},
                              {"kiegyenlitve", 0.0},
                              {"afanelkul", 0},
                              {"kegysegar", 0},
                              {"kmennyiseg", 0},
                              {"knetto", 0},
                              {"kt_info", 1}});
        // Ledger rows of incoming invoices refer to the invoice by its kod, so the number is "5"
        // and not "B-5". They are of type "Q", while the outgoing ones above are "S".
        const int incoming = fx->ledger("Q", product, 1, 10, {{"bizonylatszam", "5"}});
        QVERIFY(!HasProductFeeInfo(true, "5"));
        feeCode(incoming);
        QVERIFY(HasProductFeeInfo(true, "5"));
        QVERIFY(!HasProductFeeInfo(true, "x"));
        // A failing query gives false.
        fx->db().beginTrans();
        // The guard rolls back when the slot ends, also after a failed check, and so gives the
        // table its name back. This needs a database that can undo a rename inside a transaction.
        const test::Finally rollback([this] { fx->db().rollbackTrans(); });
        fx->db().exec("ALTER TABLE konyv_ktkod RENAME TO konyv_ktkod_x");
        // The same question was answered with true above, so the false comes from the missing
        // table alone.
        QVERIFY(!HasProductFeeInfo(false, "K-1"));
    }
};

CV_TEST_MAIN(TestProductFee)
#include "test_productfee.moc"
