// SPDX-License-Identifier: LicenseRef-Corvantis
// The editor's save with print or PDF chosen in its confirmation, with the program's print hook
// installed: the saved document reaches the office printer of the private CUPS scheduler in the
// copies typed there, the PDF is written into the file the save dialog is given, and the print event
// is recorded.
#include "OfferFixture.h"

#include "PdfTools.h"
#include "orders/OrdersTargets.h"
#include "orders/editor/OrderPrintHook.h"
#include "orders/editor/TAjanlatConfirmForm.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "orders/offers/TDMAjanlatNyomt.h"
#include "printing/PdfExport.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"

#include "support/PdfSaveScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace cv;
using cv::test::OfferFixture;

// Drives the order editor through SaveDocument and its preview button and checks what leaves it:
// printer jobs, a PDF, recorded events and database rows. The tests share one OfferFixture, reset
// before each of them, and take a filled form from editor(). Dialogs open while the form is busy,
// so their answers are scripted before the call that raises them, and CV_VERIFY_DIALOGS_DONE
// follows that call. The outcome is then read back from the fixture.
class TestOfferEditorPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<OfferFixture> fx;

    // Builds an unsaved document with one line and hands its ownership to the caller. The amounts
    // expected by the tests come from here: 2 pieces at 4000 give 8 000 net, and 27 percent on top
    // (2 160) gives 10 160 gross.
    std::unique_ptr<TAjanlatKeszitesForm> editor(OrderKind kind) {
        auto form = std::make_unique<TAjanlatKeszitesForm>(fx->dm());
        // For the three kinds used here exactly one of these modes is true; the other two are
        // switched off explicitly.
        form->SetOfferMode(kind == OrderKind::Offer);
        form->SetConfirmationMode(kind == OrderKind::Confirmation);
        form->SetSupplierOrderMode(kind == OrderKind::SupplierOrder);
        form->SelectCurrency(1);
        form->PrepareDocument(true);
        form->SetCustomer(fx->customer);
        form->AddLine(QStringLiteral("KOMOD"), 2, 4000);
        return form;
    }

    // The confirmation answered with the print box, the copies and the PDF box as given.
    // The print events recorded (the save records its own event too).
    QList<test::OfferEvent> printEvents() const {
        QList<test::OfferEvent> printed;
        // Both ends of the id range count. Filtering keeps the save's own event out, so a test can
        // demand exactly one print event, or none, after a successful save.
        for (const test::OfferEvent& e : fx->events)
            if (e.id >= 15008 && e.id <= 15010)
                printed << e;
        return printed;
    }

    static void confirm(test::ScriptedDialogs& dialogs, bool print, const QString& copies, bool pdf) {
        // The answer runs after confirm() has returned, so the values are captured by copy; a
        // reference to copies could outlive its string.
        dialogs.whenShown(QStringLiteral("AjanlatConfirmForm"), [print, copies, pdf](QDialog& d) {
            auto& c = static_cast<TAjanlatConfirmForm&>(d);
            QVERIFY(c.CheckBox1->isEnabled());
            QVERIFY(c.CheckBox2->isEnabled());
            c.CheckBox1->setChecked(print);
            // The copies field is touched only when printing is chosen, which lets the PDF test
            // pass an empty string.
            if (print)
                c.EditPeldszam->setText(copies);
            c.CheckBox2->setChecked(pdf);
            c.OkBtn->click();
        });
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<OfferFixture>();
        // This data is created once, while init() resets the fixture before every test and every
        // data row, so reset() has to leave the KOMOD product in place for editor().
        fx->shop().movementCodes();
        fx->shop().product(QStringLiteral("KOMOD"), QStringLiteral("Komód"),
                           {{"afakod", "27"}, {"mee", "db"}});
        RegisterOrdersTargets();
    }
    void init() { fx->reset(); }
    void cleanupTestCase() {
        // The hooks are reached through accessors and outlive this object, so they are cleared
        // before the fixture is destroyed.
        OrderDocumentPrinter() = nullptr;
        OrderDocumentPreviewer() = nullptr;
        fx.reset();
    }

    void savedOfferIsPrintedInTheTypedCopies() {
        auto form = editor(OrderKind::Offer);
        test::ScriptedDialogs dialogs;
        confirm(dialogs, true, QStringLiteral("3"), false);
        const int code = form->SaveDocument(false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(code > 0);
        const QStringList jobs = fx->takeJobs();
        QVERIFY(!jobs.isEmpty());
        const QString text = test::PdfText(jobs.first());
        QVERIFY2(text.contains(QStringLiteral("Árajánlat")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Komód")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Nettó: 8 000 Ft")), qPrintable(text));
        const QList<test::OfferEvent> printed = printEvents();
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0].id, 15008);
        // The remark ties the event to the saved document and to the typed copies: for code 12 it
        // would be "Iktatószám: 12", a CR LF, then "Példányszám: 3".
        QCOMPARE(printed[0].remark, QStringLiteral("Iktatószám: %1\r\nPéldányszám: 3").arg(code));
        QVERIFY(!TDMAjanlatNyomt::Running());
    }

    // The document as it stands is previewed before it is saved: the customer, the lines and the
    // totals, nothing written and nothing printed; the preview cannot send it to the printer.
    void anUnsavedDocumentIsShownInThePreview_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("offer") << int(OrderKind::Offer) << "Árajánlat";
        QTest::newRow("confirmation") << int(OrderKind::Confirmation) << "Visszaigazolás";
        QTest::newRow("supplier order") << int(OrderKind::SupplierOrder) << "Megrendelés";
    }
    void anUnsavedDocumentIsShownInThePreview() {
        QFETCH(int, kind);
        QFETCH(QString, title);
        auto form = editor(OrderKind(kind));
        form->show();
        QVERIFY(form->NyomtKepBtn->isEnabled());
        test::ScriptedDialogs dialogs;
        QString page;
        // Starts as true so that the check for false below passes only if the preview handler
        // really ran and stored its value.
        bool printable = true;
        dialogs.onWindow("SPreviewForm1", [&](QDialog& d) {
            auto& preview = static_cast<TSPreviewForm1&>(d);
            printable = preview.Document().printEnabled;
            // The report is generated anew from the previewed document, and the texts of its first
            // page are joined with spaces so that one string can be searched.
            page = GenerateReport(*preview.Document().report).pageText(0).join(QLatin1Char(' '));
            return int(mrCancel);
        });
        form->NyomtKepBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        for (const QString& part :
             {title, QStringLiteral("Vevő Kft."), QStringLiteral("Komód"), QStringLiteral("KOMOD"),
              QStringLiteral("Nettó: 8 000 Ft"), QStringLiteral("Bruttó: 10 160 Ft")})
            QVERIFY2(page.contains(part), qPrintable(part + QStringLiteral(" in: ") + page));
        QVERIFY(!printable);
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT count(*) FROM konyv")).toInt(), 0);
        QVERIFY(printEvents().isEmpty());
        QVERIFY(fx->takeJobs().isEmpty());
        // Previewing must leave the edited line in the form, since the user goes on editing
        // afterwards.
        QCOMPARE(form->Tetelek->recordCount(), 1);
        QVERIFY(!TDMAjanlatNyomt::Running());
        form->Tetelek->close();
    }

    void savedConfirmationGoesIntoTheChosenPdfWithoutPaper() {
        auto form = editor(OrderKind::Confirmation);
        const QString file = fx->dir.filePath(QStringLiteral("visszaigazolas.pdf"));
        test::ScriptedDialogs dialogs;
        confirm(dialogs, false, QString(), true);
        test::SaveNextPdfAs(dialogs, file).saying(QStringLiteral("A PDF nyomtatás sikeresen befejeződött!"));
        QVERIFY(form->SaveDocument(false) > 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString text = test::PdfText(file);
        QVERIFY2(text.contains(QStringLiteral("Visszaigazolás")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Komód")), qPrintable(text));
        // A PDF alone yields neither a printer job nor an event in the print range.
        QVERIFY(fx->takeJobs().isEmpty());
        QVERIFY(printEvents().isEmpty());
    }

    void savedDocumentWithoutPrinterIsKeptAndTheUserTold() {
        // Set before the save and lifted at the end, because the fixture is shared with the other
        // tests.
        fx->withoutPrinters(true);
        auto form = editor(OrderKind::SupplierOrder);
        test::ScriptedDialogs dialogs;
        confirm(dialogs, true, QStringLiteral("1"), false);
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_NINCS_NYOMTATO"))
            .saying(QStringLiteral("Nincs nyomtató telepítve!"));
        const int code = form->SaveDocument(false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(code > 0);
        // The returned code must find exactly one row: the missing printer stops the printing but
        // does not undo the save.
        QCOMPARE(fx->db()
                     .scalar(QStringLiteral("SELECT count(*) FROM szmegrendeles WHERE kod = ?"), {code})
                     .toInt(),
                 1);
        QVERIFY(printEvents().isEmpty());
        fx->withoutPrinters(false);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output is included below, after
// the class is complete.
CV_TEST_MAIN(TestOfferEditorPrint)
#include "test_offereditorprint.moc"
