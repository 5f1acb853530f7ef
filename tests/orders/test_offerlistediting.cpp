// SPDX-License-Identifier: LicenseRef-Corvantis
// The offer list's row actions that open the offer editor: modifying the selected offer with its
// partner locked, a new offer from its data, a customer order confirmation from it, the refusals of
// the checks before the editor opens, and the list run again after the editor's save.
#include "OfferFixture.h"

#include "common/DataSet.h"
#include "common/SqlDataSet.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "orders/offers/TAjanlatLekerdForm.h"

#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>

using namespace cv;
using cv::test::OfferFixture;
using cv::test::ScriptedDialogs;

// Drives the offer list and its editor as real forms over a fixture database, then checks the
// outcome in the tables as well as on screen. Most tests save an offer through the editor, select
// it in the list, script the dialog they await and trigger a list action. The script has to be set
// up before the trigger, since the dialog appears while the action runs. All tests share one
// fixture, which is reset before each of them, so the row counts they compare start from that
// state.
class TestOfferListEditing : public QObject {
    Q_OBJECT
    std::unique_ptr<OfferFixture> fx;

    // Reads the database directly, so a check built on it sees what was stored and not what a form
    // displays.
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        return fx->db().scalar(sql, params);
    }

    // An offer saved through the editor, with one line of the product.
    int savedOffer() {
        TAjanlatKeszitesForm editor(fx->dm());
        editor.SetOfferMode(true);
        editor.SelectCurrency(1);
        editor.PrepareDocument(true);
        editor.SetCustomer(fx->customer);
        editor.AddLine(QStringLiteral("KOMOD"), 2, 4000);
        return editor.SaveDocument(true);
    }

    // The list showing every offer, on the given one.
    static void showOn(TAjanlatLekerdForm& list, int kod) {
        list.InitList();
        list.show();
        QVERIFY(list.List->locate(QStringLiteral("KOD"), {kod}));
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<OfferFixture>();
        // Seeded once for the whole run, while the reset comes before each test; savedOffer relies
        // on the KOMOD product still being there afterwards.
        fx->shop().movementCodes();
        fx->shop().product(QStringLiteral("KOMOD"), QStringLiteral("Komód"),
                           {{"afakod", "27"}, {"mee", "db"}});
    }
    void init() { fx->reset(); }
    // Unlike the fixture's own reset in init, this is the smart pointer's reset and destroys the
    // fixture.
    void cleanupTestCase() { fx.reset(); }

    void copyMakesANewOfferFromTheSelectedOneAndTheListShowsIt() {
        const int source = savedOffer();
        TAjanlatLekerdForm list;
        showOn(list, source);
        QVERIFY(list.ActMasolas->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AjanlatKeszitesForm"), [](QDialog& d) {
            // The cast is unchecked, so the dialog name given to whenShown must be that of this
            // form.
            auto& editor = static_cast<TAjanlatKeszitesForm&>(d);
            QVERIFY(editor.IsOfferMode());
            // This flag tells a copy from a modification: here the save must add an offer, not
            // overwrite the source.
            QVERIFY(!editor.ModifyExisting);
            QCOMPARE(editor.Tetelek->recordCount(), 1);
            QVERIFY(editor.VevoCombo->text().contains(QStringLiteral("Vevő Kft.")));
            QVERIFY(editor.SaveDocument(true) > 0);
        });
        list.ActMasolas->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM arajanlat")).toInt(), 2);
        // The test doesn't run the list again itself, so the second row shows that the action did
        // so after the save.
        QCOMPARE(list.List->recordCount(), 2);
        QVERIFY(list.isEnabled());
        list.close();
    }

    void modifyChangesTheSelectedOfferWithItsPartnerLocked() {
        const int source = savedOffer();
        TAjanlatLekerdForm list;
        showOn(list, source);
        QVERIFY(list.Actmodositas->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AjanlatKeszitesForm"), [](QDialog& d) {
            auto& editor = static_cast<TAjanlatKeszitesForm&>(d);
            QVERIFY(editor.ModifyExisting);
            QVERIFY(!editor.VevoComboButton->isEnabled());
            editor.FelsoSzoveg->setPlainText(QStringLiteral("Módosított ajánlat"));
            QVERIFY(editor.SaveDocument(true) > 0);
        });
        list.Actmodositas->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Still the one offer from savedOffer: the save changed it in place, and the query below
        // finds the new text under the same KOD.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM arajanlat")).toInt(), 1);
        const QString upper =
            value(QStringLiteral("SELECT felsoszoveg FROM arajanlat WHERE kod = ?"), {source}).toString();
        QVERIFY2(upper.contains(QStringLiteral("Módosított ajánlat")), qPrintable(upper));
        list.close();
    }

    void modifyOfAVoidedOfferIsRefusedBeforeTheEditorOpens() {
        const int source = savedOffer();
        // Voided in the table before the list is created, so the list loads the row with the flag
        // already set.
        fx->db().exec(QStringLiteral("UPDATE arajanlat SET rontott = 1 WHERE kod = ?"), {source});
        TAjanlatLekerdForm list;
        showOn(list, source);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_RONTOTTAT_NEM"))
            .saying(QStringLiteral("Rontott bizonylat esetén a művelet nem végrehajtható"));
        list.Actmodositas->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The list must be usable again after a refusal too, not only after a completed edit.
        QVERIFY(list.isEnabled());
        list.close();
    }

    void confirmationFromTheOfferTakesItsLines() {
        const int source = savedOffer();
        TAjanlatLekerdForm list;
        showOn(list, source);
        QVERIFY(list.ActArajanlatBolVevoiM->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AjanlatKeszitesForm"), [](QDialog& d) {
            auto& editor = static_cast<TAjanlatKeszitesForm&>(d);
            QVERIFY(editor.IsConfirmationMode());
            QCOMPARE(editor.Tetelek->recordCount(), 1);
            QVERIFY(editor.SaveDocument(true) > 0);
        });
        list.ActArajanlatBolVevoiM->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The confirmation is stored in a table other than the offers' arajanlat, so one save
        // gives a count of 1 here.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM vmegrendeles")).toInt(), 1);
        list.close();
    }

    void confirmationFromAListOfTwoCurrenciesIsRefused() {
        fx->offer(1);
        fx->item(OrderKind::Offer, 1, {});
        // Only this offer overrides the currency, so the unfiltered list holds two of them.
        // Selecting offer 1 doesn't avoid the refusal, because the whole list is judged.
        fx->offer(2, {{"valutakod", 2}, {"valutanem", QStringLiteral("EUR")}});
        fx->item(OrderKind::Offer, 2, {});
        TAjanlatLekerdForm list;
        showOn(list, 1);
        QVERIFY(list.ActListabolVisszaig->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SZURNI_VALUTA_SZERINT"))
            .saying(QStringLiteral("A listát szűrje be egy valutanem szerint!"));
        list.ActListabolVisszaig->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM vmegrendeles")).toInt(), 0);
        list.close();
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in a source file, not in
// a header.
CV_TEST_MAIN(TestOfferListEditing)
#include "test_offerlistediting.moc"
