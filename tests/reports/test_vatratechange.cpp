// SPDX-License-Identifier: LicenseRef-Corvantis
// The products' VAT-rate change on a company schema: the moved products repriced keeping the net or
// the gross prices, the others untouched; the window's refusals (no right, a code missing) write
// nothing.
#include "common/SessionState.h"
#include "reports/ReportRows.h"
#include "reports/products/ProductVatChange.h"
#include "reports/products/TAruAfaValtForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace cv;
using namespace cv::test;

// Checks the repricing at two levels: ProductVatChange::Run called directly, and TAruAfaValtForm
// driven through btnOkClick() with scripted dialogs. The fixture and its VAT codes live for the
// whole run, while init() empties the product tables before each test and data row, so each one
// makes its own products. The result is read back from aru2 as a line of text. Session() is global
// state, so cleanup() takes the rights function out again after each test.
class TestVatRateChange : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> fx;

    // Price level n gets n times the given net and gross, so 1000 and 1050 give 4000 and 4200 at
    // level 4. The gross is taken as given, not computed from the rate, which lets a test set up a
    // product whose prices don't match its VAT code.
    int product(const QString& code, const QString& vat, double net, double gross) {
        QVariantMap prices{{"afakod", vat}};
        for (int n = 1; n <= 4; ++n) {
            prices.insert(QStringLiteral("netto%1").arg(n), net * n);
            prices.insert(QStringLiteral("brutto%1").arg(n), gross * n);
        }
        return fx->product(code, code, prices);
    }
    // Levels 1 and 4 stand for all four. A product that isn't found gives an empty string, which
    // fails the comparison.
    QString prices(int id) {
        return fx->rows("SELECT afakod, netto1, brutto1, netto4, brutto4 FROM aru2 WHERE kod = ?", {id})
            .value(0);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<ShopFixture>();
        fx->forintBasics();
        fx->vat("5", 5, 2, "5%");
        fx->vat("18", 18, 3, "18%");
    }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->clear({"aru1", "aru2", "aru3"}); }
    void cleanup() { Session().HasRight = nullptr; }

    void movedProductsAreRepriced_data() {
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("gross");
        QTest::addColumn<bool>("keepGross");
        QTest::addColumn<QString>("after");
        // From 5 % to 18 %: with the net kept, 1000 * 1.18 = 1180; with the gross kept, 1050 /
        // 1.18 = 889.83 and 4200 / 1.18 = 3559.32, rounded to two decimals.
        QTest::newRow("the net kept") << 1000.0 << 1050.0 << false << "18 1000 1180 4000 4720";
        QTest::newRow("the gross kept") << 1000.0 << 1050.0 << true << "18 889.83 1050 3559.32 4200";
    }
    void movedProductsAreRepriced() {
        QFETCH(double, net);
        QFETCH(double, gross);
        QFETCH(bool, keepGross);
        QFETCH(QString, after);
        const int moved = product("M", "5", net, gross);
        // A product of another code keeps its prices, even those set apart by hand.
        const int other = product("O", "27", 100, 999);
        // Run gives the number of products repriced: 1, as only M has the code 5.
        QCOMPARE(ProductVatChange::Run(fx->db(), "5", "18", keepGross, 2), 1);
        QCOMPARE(prices(moved), after);
        QCOMPARE(prices(other), QString("27 100 999 400 3996"));
    }

    void windowRefusesWithoutRightOrCode() {
        const int moved = product("M", "5", 1000, 1050);
        TAruAfaValtForm form;
        form.FormShow();
        ScriptedDialogs dialogs;
        Session().HasRight = [](const QString& right) { return right != "ARU_MODOSITAS"; };
        // Runs however the test is left, also when a failed check returns early; cleanup() comes
        // after it.
        const test::Finally rights([] { Session().HasRight = [](const QString&) { return true; }; });
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
            .containing("A kiválasztott művelethez nincs engedélye.");
        QVERIFY(!form.btnOkClick());
        Session().HasRight = [](const QString&) { return true; };
        // The right is granted now, so the refusal that follows comes from the code: the first
        // entry of the source list counts as none chosen.
        form.ComboAfa1->setCurrentIndex(0);
        dialogs.expect(DialogKind::Warning, "MSG_AFAVALTAS_KODOK_HIANYOZNAK")
            .saying("Válassza ki a forrás és a cél áfakulcsot!");
        QVERIFY(!form.btnOkClick());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(prices(moved), QString("5 1000 1050 4000 4200"));
    }

    void windowAsksThenChanges() {
        const int moved = product("M", "5", 1000, 1050);
        TAruAfaValtForm form;
        form.FormShow();
        form.ComboAfa1->setCurrentIndex(form.ComboAfa1->findData("5"));
        form.ComboAfa2->setCurrentIndex(form.ComboAfa2->findData("18"));
        Session().UnitPriceDecimals = 0;
        ScriptedDialogs dialogs;
        // The dialogs are scripted before btnOkClick(), which opens them while it runs: first the
        // question, then the report with the count.
        dialogs.expect(DialogKind::Confirmation, "MSG_AFAVALTAS_KERDES")
            .containing("- A nettó ár maradjon változatlan")
            .answer(mrYes);
        dialogs.expect(DialogKind::Information, "MSG_AFAVALTAS_KESZ")
            .saying("A művelet sikeresen befejeződött. Átárazott termékek: 1");
        QVERIFY(form.btnOkClick());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(prices(moved), QString("18 1000 1180 4000 4720"));
    }
};

CV_TEST_MAIN(TestVatRateChange)
#include "test_vatratechange.moc"
