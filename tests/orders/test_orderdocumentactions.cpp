// SPDX-License-Identifier: LicenseRef-Corvantis
// The view and the print of offers, customer order confirmations and supplier orders as a window that
// only lists documents (the CRM customer sheet) starts them through the document actions: each kind's
// view window on the document, the print preview of the document, and a document deleted meanwhile.
#include "OfferFixture.h"

#include "common/DocumentActions.h"
#include "common/SessionState.h"
#include "orders/OrdersTargets.h"
#include "orders/offers/TAjanlatKivetitForm.h"
#include "orders/orderlist/TMegrendelesKivetitForm.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"

#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QPushButton>

using namespace cv;
using cv::test::OfferFixture;
using cv::test::ScriptedDialogs;

class TestOrderDocumentActions : public QObject {
    Q_OBJECT
    std::unique_ptr<OfferFixture> fx;

    static DocumentKind documentKind(OrderKind kind) {
        return kind == OrderKind::Offer          ? DocumentKind::Offer
               : kind == OrderKind::Confirmation ? DocumentKind::Confirmation
                                                 : DocumentKind::SupplierOrder;
    }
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
        RegisterOrdersTargets();
    }
    void init() { fx->reset(); }
    void cleanupTestCase() {
        for (DocumentKind k : {DocumentKind::Offer, DocumentKind::Confirmation, DocumentKind::SupplierOrder})
            DocumentActions().Unregister(k);
        fx.reset();
    }

    // The three kinds offer their view and print, a confirmation its invoice and a supplier order its
    // incoming invoice; voiding and the rest stay with the lists.
    void eachKindOffersItsOwnActions_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("offer") << int(DocumentKind::Offer);
        QTest::newRow("confirmation") << int(DocumentKind::Confirmation);
        QTest::newRow("supplier order") << int(DocumentKind::SupplierOrder);
    }
    void eachKindOffersItsOwnActions() {
        QFETCH(int, kind);
        const auto k = DocumentKind(kind);
        QVERIFY(DocumentActions().Offers(k, DocumentAction::View));
        QVERIFY(DocumentActions().Offers(k, DocumentAction::Print));
        QCOMPARE(DocumentActions().Offers(k, DocumentAction::InvoiceFromConfirmation),
                 k == DocumentKind::Confirmation);
        QCOMPARE(DocumentActions().Offers(k, DocumentAction::IncomingInvoiceFromOrder),
                 k == DocumentKind::SupplierOrder);
        for (DocumentAction a :
             {DocumentAction::Void, DocumentAction::Modify, DocumentAction::ConfirmationFromOffer})
            QVERIFY(!DocumentActions().Offers(k, a));
    }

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
        context.listedConfirmationCodes = {21, 22, 23};
        ScriptedDialogs dialogs;
        QStringList shown;
        bool previous = false;
        dialogs.whenShown(QStringLiteral("MegrendelesKivetitForm"), [&](QDialog& d) {
            auto& view = static_cast<TMegrendelesKivetitForm&>(d);
            shown << view.AzonositoLabel->text() << view.UgyfelLabel->text();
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

    void viewingASupplierOrderShowsItAlone() {
        fx->document(OrderKind::SupplierOrder, 31, {{"lezart", 1}});
        fx->document(OrderKind::SupplierOrder, 32);
        ScriptedDialogs dialogs;
        QString identifier, document;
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
        Session().HasRight = [](const QString& right) {
            return right == QLatin1String("VISSZAIGAZOLAS_NYOMTATAS");
        };
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {})
            .saying(QStringLiteral("A kiválasztott művelethez nincs engedélye. További információért, kérem "
                                   "lépjen kapcsolatba a rendszergazdával!"));
        QVERIFY(DocumentActions().Run(DocumentAction::Print, row(OrderKind::SupplierOrder, 51), {}));
        Session().HasRight = [](const QString&) { return true; };
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A document deleted since the sheet listed it opens nothing; the sheet lists again.
    void aDocumentNoLongerStoredOpensNothing() {
        ScriptedDialogs dialogs;
        QVERIFY(!DocumentActions().Run(DocumentAction::View, row(OrderKind::Confirmation, 99), {}));
        QVERIFY(!DocumentActions().Run(DocumentAction::Print, row(OrderKind::Offer, 99), {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

CV_TEST_MAIN(TestOrderDocumentActions)
#include "test_orderdocumentactions.moc"
