// SPDX-License-Identifier: LicenseRef-Corvantis
// The actions on offers, customer order confirmations and supplier orders as a window that only lists
// documents (the CRM customer sheet) starts them through the document actions: each kind's view window
// on the document, the print preview, the void with its refusals and question, the editor in its mode
// for a modification and for a confirmation from an offer, and a document deleted meanwhile.
#include "OfferFixture.h"

#include "common/DocumentActions.h"
#include "common/SessionState.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "orders/OrdersTargets.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "orders/offers/TAjanlatKivetitForm.h"
#include "orders/orderlist/TMegrendelesKivetitForm.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"

#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace cv;
using cv::test::OfferFixture;
using cv::test::ScriptedDialogs;

// Each test stores documents through the fixture, hands a hand-built row to DocumentActions().Run,
// and checks which dialogs and windows came up and what the tables hold afterwards. The handlers
// for the three kinds are registered once for the class, while the fixture is reset before each
// test and each data row. Dialog expectations and window handlers have to be in place before Run,
// because the windows open and are answered inside that call. Run's result is part of the
// contract: true covers a request refused with a message, and false is expected where the document
// is no longer stored.
class TestOrderDocumentActions : public QObject {
    Q_OBJECT
    std::unique_ptr<OfferFixture> fx;

    // Whatever is neither Offer nor Confirmation becomes SupplierOrder, so a further OrderKind
    // value would be taken for a supplier order here without any complaint.
    static DocumentKind documentKind(OrderKind kind) {
        return kind == OrderKind::Offer          ? DocumentKind::Offer
               : kind == OrderKind::Confirmation ? DocumentKind::Confirmation
                                                 : DocumentKind::SupplierOrder;
    }
    // Builds the row from kind and code alone, without a look at the database, so it can disagree
    // with the stored document just as an outdated list would. Code 61 gives the number "61/2024"
    // and the year 2024; nothing in the row tells that the document was voided or deleted.
    static DocumentRow row(OrderKind kind, int kod) {
        DocumentRow r;
        r.kind = documentKind(kind);
        r.code = kod;
        r.number = QStringLiteral("%1/2024").arg(kod);
        r.year = 2024;
        return r;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<OfferFixture>();
        // The init() below resets only the fixture, so this one registration serves all the tests
        // until cleanupTestCase takes it back.
        RegisterOrdersTargets();
    }
    // Qt Test calls this before every test function and, for the data-driven ones, before every
    // row, so the run for "confirmation" doesn't build on what the run for "offer" stored.
    void init() { fx->reset(); }
    void cleanupTestCase() {
        // The three kinds are taken out while the fixture still exists; the registry is reached
        // through a global function and isn't owned by this object.
        for (DocumentKind k : {DocumentKind::Offer, DocumentKind::Confirmation, DocumentKind::SupplierOrder})
            DocumentActions().Unregister(k);
        // This is the reset of the unique_ptr, which destroys the fixture; fx->reset() in init()
        // calls the fixture's own method and keeps the object.
        fx.reset();
    }

    // What each kind's owner carries out for a window that only lists it.
    void eachKindOffersItsActions_data() {
        // The enums travel through the data table as int, which needs no metatype registration.
        // This table holds DocumentKind values; the later ones hold OrderKind values, which row()
        // converts.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("offered");
        using A = DocumentAction;
        // Four actions are shared by all kinds, and each kind adds the one follow-up document that
        // can be made from it, so every row expects exactly five.
        const QList<int> common{int(A::View), int(A::Print), int(A::Void), int(A::Modify)};
        QTest::newRow("offer") << int(DocumentKind::Offer)
                               << (common + QList<int>{int(A::ConfirmationFromOffer)});
        QTest::newRow("confirmation")
            << int(DocumentKind::Confirmation) << (common + QList<int>{int(A::InvoiceFromConfirmation)});
        QTest::newRow("supplier order")
            << int(DocumentKind::SupplierOrder) << (common + QList<int>{int(A::IncomingInvoiceFromOrder)});
    }
    void eachKindOffersItsActions() {
        QFETCH(int, kind);
        QFETCH(QList<int>, offered);
        // The comparison works in both directions: an action missing from the owner's offer fails,
        // and so does one offered beyond the list. The loop relies on the action values running
        // from 0 to IncomingInvoiceFromOrder without gaps; an action added after that one would go
        // unchecked until the bound is moved.
        for (int a = 0; a <= int(DocumentAction::IncomingInvoiceFromOrder); ++a)
            QVERIFY2(DocumentActions().Offers(DocumentKind(kind), DocumentAction(a)) == offered.contains(a),
                     qPrintable(QString::number(a)));
    }

    // A document voided since the sheet listed it is refused with the owner's sentence; nothing changes.
    void voidingADocumentVoidedMeanwhileIsRefused_data() {
        QTest::addColumn<int>("kind");
        // The column has to be QString for the plain literals below: Qt Test turns a const char*
        // in a data row into a QString, read as UTF-8, which also keeps the accented letters.
        QTest::addColumn<QString>("sentence");
        QTest::newRow("offer") << int(OrderKind::Offer) << "A kiválasztott árajánlat már le lett rontva!";
        QTest::newRow("confirmation")
            << int(OrderKind::Confirmation) << "A kiválasztott visszaigazolás már le lett rontva!";
        QTest::newRow("supplier order")
            << int(OrderKind::SupplierOrder) << "A kiválasztott megrendelés már le lett rontva!";
    }
    void voidingADocumentVoidedMeanwhileIsRefused() {
        QFETCH(int, kind);
        QFETCH(QString, sentence);
        const auto k = OrderKind(kind);
        // Only the stored record says that the document is voided. The row passed to Run doesn't
        // carry it, so the refusal shows that the state is read afresh and not taken from the
        // list.
        fx->document(k, 61, {{"rontott", 1}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {}).saying(sentence);
        // True although nothing was voided: the document was found and the user got the answer.
        QVERIFY(DocumentActions().Run(DocumentAction::Void, row(k, 61), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->events.size(), 0);
    }

    // The void asks the owner's question, then voids the document and its item rows.
    void voidingAfterTheQuestionWritesTheVoid_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("question");
        // The movement code under which the items of each kind stand in konyv. It has to match the
        // kind, since the item count below filters by it and would be zero for a code that has no
        // rows.
        QTest::addColumn<QString>("movement");
        QTest::newRow("offer") << int(OrderKind::Offer) << "Biztosan rontja a 62. számú árajánlatot?"
                               << "J";
        QTest::newRow("confirmation")
            << int(OrderKind::Confirmation) << "Biztosan rontja a 62. számú visszaigazolást?"
            << "R";
        QTest::newRow("supplier order")
            << int(OrderKind::SupplierOrder) << "Biztosan rontja a 62. számú megrendelést?"
            << "M";
    }
    void voidingAfterTheQuestionWritesTheVoid() {
        QFETCH(int, kind);
        QFETCH(QString, question);
        QFETCH(QString, movement);
        const auto k = OrderKind(kind);
        fx->document(k, 62);
        // The item gives the count at the end its meaning: for a document without items, the
        // number of rows not yet voided would be zero even if the void never touched konyv.
        fx->item(k, 62, {QStringLiteral("Szekrény"), 1, 3000});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, {}).saying(question).answer(mrYes);
        QVERIFY(DocumentActions().Run(DocumentAction::Void, row(k, 62), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Each kind has a header table of its own. A table name can't be bound as a query
        // parameter, so it is put into the text with arg().
        QCOMPARE(fx->db()
                     .scalar(QStringLiteral("SELECT rontott FROM %1 WHERE kod = 62").arg(OrderHeaderTable(k)))
                     .toInt(),
                 1);
        // Counts the item rows that are still live. coalesce makes a NULL in rontott count as 0,
        // so a row the void passed over is found whether its field was 0 or never set. The
        // document number is compared as the text '62'.
        QCOMPARE(
            fx->db()
                .scalar(QStringLiteral("SELECT count(*) FROM konyv WHERE mozgaskod = ? AND bizonylatszam = "
                                       "'62' AND coalesce(rontott, 0) = 0"),
                        {movement})
                .toInt(),
            0);
    }

    // Answering no to the question leaves the document as it was.
    void voidingAnsweredNoLeavesTheDocument() {
        fx->document(OrderKind::Confirmation, 63);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, {})
            .saying(QStringLiteral("Biztosan rontja a 63. számú visszaigazolást?"))
            .answer(mrNo);
        // Run returns true for a declined question as well, so the caller can't tell from the
        // result whether the void took place; the stored field has to be read for that.
        QVERIFY(DocumentActions().Run(DocumentAction::Void, row(OrderKind::Confirmation, 63), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // An unset rontott and a 0 both count as not voided, as in the item count of the test
        // above.
        QCOMPARE(fx->db()
                     .scalar(QStringLiteral("SELECT coalesce(rontott, 0) FROM vmegrendeles WHERE kod = 63"))
                     .toInt(),
                 0);
    }

    // Modify opens the editor in the document's own mode on the stored document, its partner locked.
    void modifyOpensTheEditorInTheDocumentsMode_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("offer") << int(OrderKind::Offer);
        QTest::newRow("confirmation") << int(OrderKind::Confirmation);
        QTest::newRow("supplier order") << int(OrderKind::SupplierOrder);
    }
    void modifyOpensTheEditorInTheDocumentsMode() {
        QFETCH(int, kind);
        const auto k = OrderKind(kind);
        fx->document(k, 64);
        fx->item(k, 64, {QStringLiteral("Szekrény"), 2, 3000});
        ScriptedDialogs dialogs;
        // Shows that the handler ran at all, as its checks would otherwise be skipped in silence.
        // It is set before them because a failing QCOMPARE or QVERIFY returns from the lambda at
        // once, and the flag would then wrongly report that no editor had opened.
        bool opened = false;
        dialogs.whenShown(QStringLiteral("AjanlatKeszitesForm"), [&](QDialog& d) {
            // The cast is unchecked and relies on the window name given to whenShown belonging to
            // this class.
            auto& editor = static_cast<TAjanlatKeszitesForm&>(d);
            opened = true;
            // One editor class serves all three kinds, so the window's name doesn't tell which
            // mode it is in; Kind() does.
            QCOMPARE(int(editor.Kind()), kind);
            QVERIFY(editor.ModifyExisting);
            QVERIFY(!editor.VevoComboButton->isEnabled());
            QCOMPARE(editor.Tetelek->recordCount(), 1);
            QCOMPARE(editor.Tetelek->fieldValue(QStringLiteral("AruMegnevezes")).toString(),
                     QStringLiteral("Szekrény"));
        });
        QVERIFY(DocumentActions().Run(DocumentAction::Modify, row(k, 64), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(opened);
    }

    // A voided document is not modified: the sentence, and no editor.
    void modifyOfAVoidedDocumentIsRefused_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("offer") << int(OrderKind::Offer);
        QTest::newRow("confirmation") << int(OrderKind::Confirmation);
        QTest::newRow("supplier order") << int(OrderKind::SupplierOrder);
    }
    void modifyOfAVoidedDocumentIsRefused() {
        QFETCH(int, kind);
        const auto k = OrderKind(kind);
        fx->document(k, 65, {{"rontott", 1}});
        ScriptedDialogs dialogs;
        // The same sentence is expected for all three kinds, unlike the refusal of a void, which
        // names the kind of document. The confirmation from a voided offer is refused with it too.
        dialogs.expect(DialogKind::Warning, {})
            .saying(QStringLiteral("Rontott bizonylat esetén a művelet nem végrehajtható"));
        QVERIFY(DocumentActions().Run(DocumentAction::Modify, row(k, 65), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A confirmation whose supplier order was made asks first; no keeps the editor closed.
    void modifyOfAConfirmationWithASupplierOrderAsksFirst() {
        // The link field alone has to bring up the question: the test sets megrendeles to 5 but
        // stores no supplier order with that code.
        fx->document(OrderKind::Confirmation, 66, {{"megrendeles", 5}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, {})
            .saying(QStringLiteral(
                "A visszaigazoláshoz már társított szállítói megrendelést. Biztosan folytatja?"))
            .answer(mrNo);
        QVERIFY(DocumentActions().Run(DocumentAction::Modify, row(OrderKind::Confirmation, 66), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The confirmation from an offer opens the editor as a confirmation with the offer's lines.
    void confirmationFromAnOfferOpensTheEditorOnItsLines() {
        fx->offer(67);
        fx->item(OrderKind::Offer, 67, {QStringLiteral("Polc"), 4, 1500});
        ScriptedDialogs dialogs;
        bool opened = false;
        dialogs.whenShown(QStringLiteral("AjanlatKeszitesForm"), [&](QDialog& d) {
            auto& editor = static_cast<TAjanlatKeszitesForm&>(d);
            opened = true;
            QVERIFY(editor.IsConfirmationMode());
            // The result is a new document, so the editor must not be in modify mode even though
            // it comes up filled. The offer is only the source of the lines: its single "Polc"
            // item gives the one record checked next.
            QVERIFY(!editor.ModifyExisting);
            QCOMPARE(editor.Tetelek->recordCount(), 1);
            QCOMPARE(editor.Tetelek->fieldValue(QStringLiteral("AruMegnevezes")).toString(),
                     QStringLiteral("Polc"));
        });
        QVERIFY(DocumentActions().Run(DocumentAction::ConfirmationFromOffer, row(OrderKind::Offer, 67), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(opened);
    }

    // An offer voided since it was listed is no source: the sentence, and no editor.
    void confirmationFromAVoidedOfferIsRefused() {
        fx->offer(68, {{"rontott", 1}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {})
            .saying(QStringLiteral("Rontott bizonylat esetén a művelet nem végrehajtható"));
        QVERIFY(DocumentActions().Run(DocumentAction::ConfirmationFromOffer, row(OrderKind::Offer, 68), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The handler copies the texts out and closes the window by its own button, and the
    // comparisons wait until Run has returned. A failing QCOMPARE inside the handler would leave
    // it before the click.
    void viewingAnOfferShowsItInTheOfferView() {
        fx->offer(12);
        fx->item(OrderKind::Offer, 12, {QStringLiteral("Asztal"), 2, 10000});
        ScriptedDialogs dialogs;
        QString shownKod, identifier;
        dialogs.whenShown(QStringLiteral("AjanlatKivetitForm"), [&](QDialog& d) {
            auto& view = static_cast<TAjanlatKivetitForm&>(d);
            shownKod = view.DBIktato->text();
            identifier = view.dbAzonosito->text();
            view.btnMegse->click();
        });
        QVERIFY(DocumentActions().Run(DocumentAction::View, row(OrderKind::Offer, 12), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shownKod, QStringLiteral("12"));
        QCOMPARE(identifier, QStringLiteral("12/2024"));
    }

    // The confirmation view steps through the confirmations the sheet lists, from the chosen one.
    void viewingAConfirmationStepsThroughTheListedOnes() {
        for (int kod : {21, 22, 23})
            fx->document(OrderKind::Confirmation, kod);
        DocumentActionContext context;
        // The view steps along this list. Starting at 22, in the middle, leaves a neighbour on
        // both sides: Previous has to be enabled because of 21, and one click on Next has to show
        // "23/2024".
        context.listedConfirmationCodes = {21, 22, 23};
        ScriptedDialogs dialogs;
        QStringList shown;
        bool previous = false;
        dialogs.whenShown(QStringLiteral("MegrendelesKivetitForm"), [&](QDialog& d) {
            auto& view = static_cast<TMegrendelesKivetitForm&>(d);
            shown << view.AzonositoLabel->text() << view.UgyfelLabel->text();
            // Read before the step forward: on 23 the button would be enabled in any case because
            // of 22, and the check would say nothing about the starting position.
            previous = view.ElozoBtn->isEnabled();
            view.KovetkezoBtn->click();
            shown << view.AzonositoLabel->text();
            view.BezarBtn->click();
        });
        QVERIFY(DocumentActions().Run(DocumentAction::View, row(OrderKind::Confirmation, 22), context));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, (QStringList{QStringLiteral("22/2024"), QStringLiteral("Vevő Kft."),
                                     QStringLiteral("23/2024")}));
        QVERIFY(previous);
    }

    // A second order, 32, is stored, yet neither step button may be enabled on 31: the view isn't
    // to look for neighbours in the table by itself. The lezart field set on 31 is what the label
    // "Lezárt megrendelés" has to reflect.
    void viewingASupplierOrderShowsItAlone() {
        fx->document(OrderKind::SupplierOrder, 31, {{"lezart", 1}});
        fx->document(OrderKind::SupplierOrder, 32);
        ScriptedDialogs dialogs;
        QString identifier, document;
        // Starts as true, the failing value, so the test can't pass if the handler never runs.
        bool stepping = true;
        dialogs.whenShown(QStringLiteral("MegrendelesKivetitForm"), [&](QDialog& d) {
            auto& view = static_cast<TMegrendelesKivetitForm&>(d);
            identifier = view.AzonositoLabel->text();
            document = view.BizonylatLabel->text();
            stepping = view.ElozoBtn->isEnabled() || view.KovetkezoBtn->isEnabled();
            view.BezarBtn->click();
        });
        QVERIFY(DocumentActions().Run(DocumentAction::View, row(OrderKind::SupplierOrder, 31), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(identifier, QStringLiteral("31/2024"));
        QCOMPARE(document, QStringLiteral("Lezárt megrendelés"));
        QVERIFY(!stepping);
    }

    // The print goes into the preview, as the lists' print does.
    void printingShowsTheDocumentInThePreview_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("offer") << int(OrderKind::Offer) << "Árajánlat";
        QTest::newRow("confirmation") << int(OrderKind::Confirmation) << "Visszaigazolás";
        QTest::newRow("supplier order") << int(OrderKind::SupplierOrder) << "Megrendelés";
    }
    void printingShowsTheDocumentInThePreview() {
        QFETCH(int, kind);
        QFETCH(QString, title);
        const auto k = OrderKind(kind);
        fx->document(k, 41);
        fx->item(k, 41, {QStringLiteral("Fotel"), 3, 2000});
        ScriptedDialogs dialogs;
        QString page;
        dialogs.onWindow("SPreviewForm1", [&](QDialog& d) {
            auto& preview = static_cast<TSPreviewForm1&>(d);
            // Generates the report anew from the document the preview holds and joins the text
            // pieces of its first page with blanks, so title, item and number can each be looked
            // for in one string. The number expected for code 41 is "41/2024".
            page = GenerateReport(*preview.Document().report).pageText(0).join(QLatin1Char(' '));
            return int(mrCancel);
        });
        QVERIFY(DocumentActions().Run(DocumentAction::Print, row(k, 41), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        for (const QString& part : {title, QStringLiteral("Fotel"), QStringLiteral("41/2024")})
            QVERIFY2(page.contains(part), qPrintable(part + QStringLiteral(" in: ") + page));
    }

    // A supplier order prints under its own print right besides the one the sheet checked.
    void aSupplierOrderPrintsOnlyWithItsOwnRight() {
        fx->document(OrderKind::SupplierOrder, 51);
        fx->item(OrderKind::SupplierOrder, 51, {QStringLiteral("Polc"), 1, 500});
        // Grants a single right and refuses all others, so the warning shows that this one isn't
        // sufficient for a supplier order.
        Session().HasRight = [](const QString& right) {
            return right == QLatin1String("VISSZAIGAZOLAS_NYOMTATAS");
        };
        // HasRight belongs to the session and outlives the test. The guard puts back a function
        // that grants everything, also when a failing QVERIFY returns early; without it the tests
        // that follow would run into refusals.
        const test::Finally rights([] { Session().HasRight = [](const QString&) { return true; }; });
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {})
            .saying(QStringLiteral("A kiválasztott művelethez nincs engedélye. További információért, kérem "
                                   "lépjen kapcsolatba a rendszergazdával!"));
        QVERIFY(DocumentActions().Run(DocumentAction::Print, row(OrderKind::SupplierOrder, 51), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // An invoice from a confirmation needs the order list's right of invoicing confirmations, whoever
    // asks; the right of ordinary invoices is not enough, and nothing opens.
    void anInvoiceFromAConfirmationNeedsTheInvoicingRight() {
        fx->document(OrderKind::Confirmation, 52);
        // The reverse of the test above: everything is granted except one right, so a refusal can
        // only come from that one.
        Session().HasRight = [](const QString& right) {
            return right != QLatin1String("VISSZAIGAZOLAS_SZAMLA_KIALLITAS");
        };
        const test::Finally rights([] { Session().HasRight = [](const QString&) { return true; }; });
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {})
            .saying(QStringLiteral("A kiválasztott művelethez nincs engedélye. További információért, kérem "
                                   "lépjen kapcsolatba a rendszergazdával!"));
        QVERIFY(DocumentActions().Run(DocumentAction::InvoiceFromConfirmation,
                                      row(OrderKind::Confirmation, 52), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The refusal has to come before the invoice window is made, not merely before it is
        // shown.
        QVERIFY(!TSzamlaKeszitesForm::Existing());
    }

    // A document deleted since the sheet listed it opens nothing; the sheet lists again.
    void aDocumentNoLongerStoredOpensNothing() {
        ScriptedDialogs dialogs;
        // False is the sign for the caller that its list is out of date, in contrast to the true
        // returned for a refusal. No dialog is scripted, as none is expected for a document that
        // is gone.
        QVERIFY(!DocumentActions().Run(DocumentAction::View, row(OrderKind::Confirmation, 99), {}));
        QVERIFY(!DocumentActions().Run(DocumentAction::Print, row(OrderKind::Offer, 99), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
CV_TEST_MAIN(TestOrderDocumentActions)
#include "test_orderdocumentactions.moc"
