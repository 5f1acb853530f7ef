// SPDX-License-Identifier: LicenseRef-Corvantis
// The entry aids of the invoice window: a line from its net, the bounds of a line discount, the
// purchase price of a line made from other documents, the customer typed by its customer code, the
// Intrastat fields chosen from their code lists and the non-EU country that only transaction code 91
// opens.
#include "InvoiceEditorSteps.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/editor/InvoiceEntryAids.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestInvoiceEntryAids : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int customer = 0, other = 0, chair = 0;

    std::unique_ptr<TSzamlaKeszitesForm> open() { return test::OpenInvoiceWindow(fx->dm()); }
    static void typeText(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->setText(text);
        emit edit->editingFinished();
    }
    // Chooses the entry beginning with the text, as a user picks it from the list.
    static void choose(QComboBox* box, const QString& text) {
        const int index = box->findText(text, Qt::MatchStartsWith);
        QVERIFY2(index > 0, qPrintable(text));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 2, 2, 2, 2, 2);
        fx->vat("27", 27);
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        customer = fx->customer("Vevő Kft.", {{"orszag", ""}, {"arszazalek", 100}});
        other = fx->customer("Másik Kft.", {{"orszag", ""}});
        fx->db().exec("UPDATE ugyfel1 SET ugyfeltermekkod = 'V-1' WHERE kod = ?", {customer});
        fx->db().exec("UPDATE ugyfel1 SET ugyfeltermekkod = 'M-2' WHERE kod = ?", {other});
        chair = fx->product("SZEK", "Szék");
        SessionState& s = Session();
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 2;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 2;
        s.WeightDecimals = 2;
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() { fx->clear({"konyv", "konyv2"}); }

    // From the net of 1000 for 3 units at 27 %: unit price 333.33, gross 1270, VAT 270.
    void aLineFromItsNet() {
        InvoiceLine l;
        l.Mennyiseg = 3;
        l.Netto = 1000;
        l.Afakulcs = 27;
        InvoiceEntryAids::FromNet(l);
        QCOMPARE(l.EgysegAr, 333.33);
        QCOMPARE(l.Brutto, 1270.0);
        QCOMPARE(l.Afaertek, 270.0);
        QCOMPARE(l.Netto, 1000.0);
        // Nothing moves for a quantity of 0.
        InvoiceLine none;
        none.Netto = 1000;
        InvoiceEntryAids::FromNet(none);
        QCOMPARE(none.Brutto, 0.0);
    }

    void aLineDiscountStaysWithinItsBounds_data() {
        QTest::addColumn<double>("typed");
        QTest::addColumn<bool>("advanceLine");
        QTest::addColumn<double>("stored");
        QTest::newRow("150") << 150.0 << false << 0.0;
        QTest::newRow("-120") << -120.0 << false << 0.0;
        QTest::newRow("100") << 100.0 << false << 100.0;
        QTest::newRow("-100") << -100.0 << false << -100.0;
        QTest::newRow("two decimals") << 12.345 << false << 12.35;
        QTest::newRow("on an advance deduction") << 10.0 << true << 0.0;
    }
    void aLineDiscountStaysWithinItsBounds() {
        QFETCH(double, typed);
        QFETCH(bool, advanceLine);
        QFETCH(double, stored);
        QCOMPARE(InvoiceEntryAids::BoundedDiscount(typed, advanceLine), stored);
    }

    // Rows of 3 at 100 and 5 at 120: a line of 4 costs (3 x 100 + 1 x 120) / 4; a line beyond the
    // rows the rows' own average; one row its price; no row the default.
    void thePurchasePriceOfALineFromOtherDocuments() {
        const int first = fx->ledger("Z", chair, 3, 100);
        const int second = fx->ledger("Z", chair, 5, 120);
        const int elsewhere = fx->ledger("Z", fx->product("ASZTAL", "Asztal"), 1, 900);
        QCOMPARE(InvoiceEntryAids::PurchasePriceFromSources({first, second, elsewhere}, chair, 50, 4), 105.0);
        QCOMPARE(InvoiceEntryAids::PurchasePriceFromSources({first, second}, chair, 50, 10), 112.5);
        QCOMPARE(InvoiceEntryAids::PurchasePriceFromSources({second}, chair, 50, 4), 120.0);
        QCOMPARE(InvoiceEntryAids::PurchasePriceFromSources({elsewhere}, chair, 50, 4), 50.0);
    }

    // A known customer code chooses the customer; an unknown one is refused and the chosen
    // customer's code comes back.
    void theCustomerByItsCode() {
        ScriptedDialogs dialogs;
        auto form = open();
        typeText(form->UgyfelTermekkodEdit, QStringLiteral("V-1"));
        QCOMPARE(form->Fejlec->fieldByName("UGYFELKOD").asInteger(), customer);
        QCOMPARE(form->VevoCombo->text(), QString::fromUtf8("Vevő Kft."));
        dialogs.expect(DialogKind::Warning, "msgHianyzoUgyfelkod")
            .saying(QString::fromUtf8("Nincs ilyen ügyfélkód!"));
        typeText(form->UgyfelTermekkodEdit, QStringLiteral("X-9"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->UgyfelTermekkodEdit->text(), QStringLiteral("V-1"));
        QCOMPARE(form->Fejlec->fieldByName("UGYFELKOD").asInteger(), customer);
        form->close();
    }

    // Transaction code 91 opens the non-EU country of an outgoing invoice; another code clears it.
    void theNonEuCountryOnlyWithCode91() {
        QVERIFY(InvoiceEntryAids::NonEuCountryApplies(false, QStringLiteral("91")));
        QVERIFY(!InvoiceEntryAids::NonEuCountryApplies(false, QStringLiteral("11")));
        QVERIFY(InvoiceEntryAids::NonEuCountryApplies(true, QStringLiteral("11")));
        auto form = open();
        QVERIFY(!form->wwDBLookupCombo5->isEnabled());
        choose(form->wwDBLookupCombo3, "91 ");
        QVERIFY(form->wwDBLookupCombo5->isEnabled());
        choose(form->wwDBLookupCombo5, "US ");
        QCOMPARE(form->Fejlec->fieldByName("IS_NEUORSZAG").asString(), QStringLiteral("US"));
        choose(form->wwDBLookupCombo3, "11 ");
        QVERIFY(!form->wwDBLookupCombo5->isEnabled());
        QVERIFY(form->wwDBLookupCombo5->currentText().isEmpty());
        QVERIFY(form->Fejlec->fieldByName("IS_NEUORSZAG").asString().isEmpty());
        form->close();
    }

    // Each Intrastat field is chosen from its code list, each entry the code and its description, and
    // the saved invoice keeps the code; the transaction-code box asks for the code in its hint.
    void anIntrastatCodeIsChosenFromItsList_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("transport mode") << "wwDBLookupCombo1"
                                        << "3 közúti forgalom"
                                        << "is_szallmod"
                                        << "3";
        QTest::newRow("delivery terms") << "wwDBLookupCombo2"
                                        << "EXW "
                                        << "is_szallfelt"
                                        << "EXW";
        QTest::newRow("transaction code") << "wwDBLookupCombo3"
                                          << "11 Végleges vétel/eladás"
                                          << "is_ugyletkod"
                                          << "11";
        QTest::newRow("member state") << "wwDBLookupCombo4"
                                      << "AT Ausztria"
                                      << "is_orszag"
                                      << "AT";
        QTest::newRow("non-EU country") << "wwDBLookupCombo5"
                                        << "US "
                                        << "is_neuorszag"
                                        << "US";
    }
    void anIntrastatCodeIsChosenFromItsList() {
        QFETCH(QString, box);
        QFETCH(QString, entry);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        fx->clear({"kimeno", "rakkesz"});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 5}});
        fx->db().exec("UPDATE aru2 SET mennyiseg = 5 WHERE kod = ?", {chair});
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Számla nyomtatás felajánlás"),
                            QStringLiteral("0"));
        auto form = open();
        QCOMPARE(form->wwDBLookupCombo3->toolTip(), QStringLiteral("Adja meg az ügyletkódot!"));
        if (box == QLatin1String("wwDBLookupCombo5"))
            choose(form->wwDBLookupCombo3, "91 ");
        auto* combo = form->findChild<QComboBox*>(box);
        QVERIFY(combo);
        QVERIFY(combo->itemText(0).isEmpty());
        choose(combo, entry);
        QVERIFY(combo->currentText().startsWith(entry));
        ScriptedDialogs dialogs;
        test::chooseCustomer(*form, dialogs, customer);
        test::addLine(*form, dialogs, chair, "1");
        test::confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->db()
                     .scalar(QStringLiteral("SELECT trim(CAST(%1 AS text)) FROM kimeno").arg(column))
                     .toString(),
                 stored);
        form->close();
    }

    // Backspace or Delete empties an Intrastat box and its header field.
    void backspaceEmptiesAnIntrastatBox() {
        auto form = open();
        for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
            choose(form->wwDBLookupCombo1, "3 ");
            QCOMPARE(form->Fejlec->fieldByName("IS_SZALLMOD").asInteger(), 3);
            QTest::keyClick(form->wwDBLookupCombo1, key);
            QVERIFY(form->wwDBLookupCombo1->currentText().isEmpty());
            QVERIFY(form->Fejlec->fieldByName("IS_SZALLMOD").isNull());
        }
        form->close();
    }
};

CV_TEST_MAIN(TestInvoiceEntryAids)
#include "test_invoiceentryaids.moc"
