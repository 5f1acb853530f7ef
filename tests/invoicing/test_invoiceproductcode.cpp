// SPDX-License-Identifier: LicenseRef-Corvantis
// The product number typed into the invoice window's product-number field: the product is taken
// with its price (leading blanks ignored), the same number again changes nothing, and an unknown
// number or a product on an advance invoice is refused with the sentence the user reads while the
// line keeps what it had.
#include "InvoiceEditorSteps.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestInvoiceProductCode : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int chair = 0;

    std::unique_ptr<TSzamlaKeszitesForm> open(bool advance = false) {
        auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->SetAdvanceInvoice(advance);
        form->show();
        return form;
    }
    static void typeCode(TSzamlaKeszitesForm& form, const QString& code) {
        form.TermekkodEdit->setText(code);
        emit form.TermekkodEdit->editingFinished();
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        chair = fx->product("SZEK", "Szék", {{"netto1", 1000}, {"mennyiseg", 5}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 5}});
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanupTestCase() { fx.reset(); }

    // An advance invoice is entered by its gross: the gross, the VAT rate and the net head the
    // right-hand column, and Tab goes from the product code to the gross, then to the VAT rate. An
    // ordinary invoice keeps the net first.
    void anAdvanceInvoiceTakesTheGrossFirst_data() {
        QTest::addColumn<bool>("advance");
        QTest::addColumn<QStringList>("column");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("advance") << true << QStringList{"BruttoEdit", "AFACombo", "NettoEdit"}
                                 << QStringList{"BruttoEdit", "AFACombo", "NettoEdit"};
        QTest::newRow("ordinary") << false << QStringList{"NettoEdit", "AFACombo", "BruttoEdit"}
                                  << QStringList{"NettoEdit", "AFACombo", "BruttoEdit"};
    }
    void anAdvanceInvoiceTakesTheGrossFirst() {
        QFETCH(bool, advance);
        QFETCH(QStringList, column);
        QFETCH(QStringList, tabs);
        auto form = open(advance);
        form->ItemPanel->layout()->activate();
        QList<QWidget*> editors{form->NettoEdit, form->AFACombo, form->BruttoEdit, form->EgyebKoltsegEdit,
                                form->AfaErtekEdit};
        std::stable_sort(editors.begin(), editors.end(), [&form](QWidget* a, QWidget* b) {
            return a->mapTo(form.get(), QPoint()).y() < b->mapTo(form.get(), QPoint()).y();
        });
        QStringList shown;
        for (QWidget* w : editors)
            if (w->isVisibleTo(form.get()))
                shown << w->objectName();
        QCOMPARE(shown, column);
        // The order in which Tab reaches the three amounts after the product code.
        const QList<QWidget*> reachable{form->NettoEdit, form->AFACombo, form->BruttoEdit};
        QStringList order;
        for (QWidget* w = form->TermekkodEdit->nextInFocusChain();
             w != form->TermekkodEdit && order.size() < 3; w = w->nextInFocusChain())
            if (reachable.contains(w))
                order << w->objectName();
        QCOMPARE(order, tabs);
    }

    // The number, with blanks before it, takes the product and its list price; typing it again
    // leaves a changed price alone.
    void aTypedNumberTakesTheProduct() {
        auto form = open();
        typeCode(*form, QStringLiteral("  SZEK"));
        QCOMPARE(form->Tetelek->fieldByName("Arukod").asInteger(), chair);
        QCOMPARE(form->Tetelek->fieldByName("AruArukod").asString(), QStringLiteral("SZEK"));
        QCOMPARE(form->TermekCombo->text(), QStringLiteral("Szék"));
        QCOMPARE(form->Tetelek->fieldByName("EgysegAr").asFloat(), 1000.0);
        test::type(form->EgysegarEdit, "900");
        typeCode(*form, QStringLiteral("SZEK"));
        QCOMPARE(form->Tetelek->fieldByName("EgysegAr").asFloat(), 900.0);
    }

    // Numbers the line cannot take are refused; the line keeps its product.
    void aNumberTheLineCannotTakeIsRefused() {
        const struct {
            bool advance;
            const char* code;
            const char* sentence;
        } cases[] = {
            {false, "NINCS", "Nincs ilyen termékkód!"},
            {true, "SZEK", "Nincs ilyen szolgáltatás!"},
        };
        for (const auto& c : cases) {
            auto form = open(c.advance);
            const int before = form->Tetelek->fieldByName("Arukod").asInteger();
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Warning, {}).saying(QString::fromUtf8(c.sentence));
            typeCode(*form, QString::fromLatin1(c.code));
            QCOMPARE(form->Tetelek->fieldByName("Arukod").asInteger(), before);
            QCOMPARE(form->TermekkodEdit->text(), QString());
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
    }
};

CV_TEST_MAIN(TestInvoiceProductCode)
#include "test_invoiceproductcode.moc"
