// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice made from an offer: the confirmation is made from the offer and saved without its
// dialog, and the invoice window opens on it with the offer named in the top text; a voided offer is
// refused before anything is written.
#include "OfferFixture.h"

#include "common/DataSet.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "orders/offers/OfferInvoice.h"
#include "orders/offers/TAjanlatLekerdForm.h"

#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QTextEdit>

using namespace cv;
using cv::test::OfferFixture;
using cv::test::ScriptedDialogs;

// Saves an offer through the real editor, stands on it in the offer list and calls
// InvoiceFromOffer with that list. The good path is followed through the confirmation's code
// written into the offer, the invoice line that refers to it and the top text; the refused path
// must leave no confirmation and no window. The invoice window is reached through
// TSzamlaKeszitesForm::Existing(), so it outlives the call that opened it, and cleanup() closes it
// before the next test resets the tables.
class TestOfferInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<OfferFixture> fx;

    QVariant value(const QString& sql, const QVariantList& params = {}) {
        return fx->db().scalar(sql, params);
    }

    // Saves an offer of 2 pieces at 4000 in currency 1 and returns its code. The editor is local
    // and gone on return, so the tests work from the stored rows alone.
    int savedOffer() {
        TAjanlatKeszitesForm editor(fx->dm());
        editor.SetOfferMode(true);
        editor.SelectCurrency(1);
        editor.PrepareDocument(true);
        editor.SetCustomer(fx->customer);
        editor.AddLine(QStringLiteral("KOMOD"), 2, 4000);
        return editor.SaveDocument(true);
    }
    // Does nothing when no invoice window is open. Otherwise it waits until Existing() is null,
    // because the window may disappear only after events have been processed.
    static void closeEditor() {
        if (TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing()) {
            form->close();
            QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
        }
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<OfferFixture>();
        fx->shop().movementCodes();
        fx->shop().product(QStringLiteral("KOMOD"), QStringLiteral("Komód"),
                           {{"afakod", "27"}, {"mee", "db"}});
        fx->shop().insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        // Turns off the question asked on leaving an invoice; closeEditor() has nobody to answer
        // it.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void init() { fx->reset(); }
    void cleanup() { closeEditor(); }
    void cleanupTestCase() { fx.reset(); }

    void theOffersConfirmationOpensAsAnInvoiceNamingTheOffer() {
        const int offer = savedOffer();
        QVERIFY(offer > 0);
        TAjanlatLekerdForm list;
        list.InitList();
        list.show();
        QVERIFY(list.List->locate(QStringLiteral("KOD"), {offer}));
        TSzamlaKeszitesForm* form = InvoiceFromOffer(list);
        QVERIFY(form && form->Kind.FromOrders);
        // The offer itself records the code of the confirmation made from it, and this links the
        // three documents.
        const int confirmation = value("SELECT megrendeles FROM arajanlat WHERE kod = ?", {offer}).toInt();
        QVERIFY(confirmation > 0);
        QCOMPARE(form->Tetelek->recordCount(), 1);
        form->Tetelek->first();
        QCOMPARE(form->Tetelek->fieldByName("Mennyiseg").asFloat(), 2.0);
        QCOMPARE(form->Tetelek->fieldByName("OrderItemID").asInteger(), confirmation);
        QCOMPARE(
            form->Editor1->toPlainText(),
            QStringLiteral("A számla a következő iktatószámú árajánlatból készült: %1.\n(Azonosítószám: %2)")
                .arg(offer)
                .arg(value("SELECT azonosito FROM arajanlat WHERE kod = ?", {offer}).toString()));
    }

    void aVoidedOfferMakesNothing() {
        const int offer = savedOffer();
        fx->db().exec(QStringLiteral("UPDATE arajanlat SET rontott = 1 WHERE kod = ?"), {offer});
        TAjanlatLekerdForm list;
        list.InitList();
        list.show();
        QVERIFY(list.List->locate(QStringLiteral("KOD"), {offer}));
        ScriptedDialogs dialogs;
        // The refusal has to come before the confirmation is saved, hence the empty vmegrendeles
        // below.
        dialogs.expect(DialogKind::Warning, {});
        QVERIFY(!InvoiceFromOffer(list));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT count(*) FROM vmegrendeles").toInt(), 0);
        QVERIFY(!TSzamlaKeszitesForm::Existing());
    }
};

CV_TEST_MAIN(TestOfferInvoice)
#include "test_offerinvoice.moc"
