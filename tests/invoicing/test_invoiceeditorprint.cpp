// SPDX-License-Identifier: LicenseRef-Corvantis
// The print of the invoice window on a company with the private print scheduler: the ticked print of
// the confirmation sends the saved invoice's copies to the printer and counts them, the PDF copy is
// written where the user chose, no printer is told after the save, the preview shows the edited
// invoice (and nothing without a line), and the print image names the lines in the document language.
#include "InvoiceEditorSteps.h"
#include "InvoicePrintFixture.h"
#include "PdfTools.h"
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "invoicing/editor/InvoiceDataSets.h"
#include "invoicing/editor/InvoicePrintItems.h"
#include "printing/PdfExport.h"
#include "printing/preview/ReportViewer.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"
#include "support/PdfSaveScript.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace cv;
using cv::test::Folded;
using cv::test::ScriptedDialogs;

// Builds an invoice in the window through scripted dialogs, saves or previews it, then reads back
// what came out: print jobs, a PDF or XML file, the kimeno row or the event log. Dialog handlers
// are registered before the call that opens the dialogs, because OKBtnClick and the preview action
// run them before returning. The fixture, the customer and the chair are made once and shared, and
// saved invoices stay in the database between tests. Checks therefore go by the saved number or by
// a difference in row counts. The last test works on in-memory data sets and opens no window.
class TestInvoiceEditorPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::InvoicePrintFixture> fx;
    // Keys of the rows created in initTestCase; they are 0 until then.
    int customer = 0, chair = 0;

    DbConnection& db() { return fx->db(); }
    std::unique_ptr<TSzamlaKeszitesForm> open() { return test::OpenInvoiceWindow(fx->dm()); }
    // An invoice of two chairs for the customer, in the window.
    std::unique_ptr<TSzamlaKeszitesForm> invoiceOfTwoChairs(ScriptedDialogs& dialogs) {
        auto form = open();
        test::chooseCustomer(*form, dialogs, customer);
        // Two chairs at 1000 net with 27% tax give 2000 net, 540 tax and 2540 gross, the figures
        // that the print, preview and XML checks look for.
        test::addLine(*form, dialogs, chair, "2");
        return form;
    }
    // The confirmation, when it opens, asks for the copies or the PDF copy and is closed with OK.
    void confirmWith(ScriptedDialogs& dialogs, bool print, const QString& copies, bool pdf) {
        // The values are captured by copy because the handler runs later, inside OKBtnClick, when
        // confirmWith has returned and its parameters are gone.
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [=](QDialog& d) {
            auto& confirmForm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            QVERIFY(confirmForm.CheckBox1->isEnabled());
            // Both ticks and the copy count are set explicitly, so the outcome does not hang on
            // what the confirmation offers for this customer.
            confirmForm.CheckBox1->setChecked(print);
            confirmForm.EditPeldszam->setText(copies);
            confirmForm.CheckBox3->setChecked(pdf);
            confirmForm.OKBtn->click();
        });
    }
    // A missing row and an empty value both come out as 0 through toInt(), so a 0 from here does
    // not prove that the invoice exists.
    int storedCopies(const QString& number) {
        return db()
            .scalar(QStringLiteral("SELECT peldanyszam FROM kimeno WHERE szamlaszam = ?"), {number})
            .toInt();
    }

private slots:
    void initTestCase() {
        // Set before the fixture and the windows exist, so that numbers formatted with the default
        // locale follow the Hungarian grouping the expected texts use, as in 2 540 Ft.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::InvoicePrintFixture>();
        test::ShopFixture& shop = fx->shop();
        shop.warehouse(1);
        customer = shop.customer(QStringLiteral("Vevő Kft."), {{"orszag", ""}});
        db().exec("UPDATE ugyfel1 SET irszam = '1011', varos = 'Budapest', utca = 'Fő utca 1.' WHERE kod = ?",
                  {customer});
        shop.insert(QStringLiteral("arszorzo"), {{"nev", QStringLiteral("Lista ár")}, {"szazalek", 0}});
        chair = shop.product(QStringLiteral("SZEK"), QStringLiteral("Szék"),
                             {{"netto1", 1000}, {"mennyiseg", 50}});
        // The stock in the warehouse matches the product's own quantity of 50. The tests put one
        // or two chairs on an invoice, so the saves of earlier tests do not exhaust it for later
        // ones.
        shop.insert(QStringLiteral("rakkesz"), {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 50}});
        Session().HasRight = [](const QString&) { return true; };
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    // The rights callback sits in the session, outside this object, so it is emptied here before
    // the fixture goes.
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    // Runs before each test and each data row. Taking the jobs and dropping them empties the
    // queue, which matters because the tests compare exact job counts. The printers are switched
    // back on here, so a failure halfway through the test without printers does not carry over.
    // The database is left as it is.
    void init() {
        fx->takeJobs();
        fx->events.clear();
        fx->withoutPrinters(false);
    }

    // Two copies must arrive as two separate jobs with different headings, and the count must
    // reach both the invoice row and the logged event.
    void thePrintOfTheSaveSendsTheCopiesAndCountsThem() {
        ScriptedDialogs dialogs;
        auto form = invoiceOfTwoChairs(dialogs);
        confirmWith(dialogs, true, QStringLiteral("2"), false);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString number = form->SavedNumber;
        QVERIFY(!number.isEmpty());
        const QStringList jobs = fx->takeJobs();
        // QCOMPARE leaves the function on a mismatch, so jobs[0] and jobs[1] below are indexed
        // only when both exist.
        QCOMPARE(jobs.size(), 2);
        // The first copy is headed as the original and states the total number of copies; the
        // second carries just its own ordinal.
        QVERIFY2(fx->jobText(jobs[0]).startsWith(
                     QStringLiteral("Számla Sorszám %1 1. eredeti példány Ez a számla összesen 2 példányban "
                                    "került kinyomtatásra.")
                         .arg(number)),
                 qPrintable(fx->jobText(jobs[0]).left(160)));
        QVERIFY2(fx->jobText(jobs[1]).startsWith(QStringLiteral("Számla Sorszám %1 2. példány").arg(number)),
                 qPrintable(fx->jobText(jobs[1]).left(160)));
        QVERIFY2(
            fx->jobText(jobs[0]).contains(QStringLiteral("Szék 2 db 1 000 Ft 2 000 Ft 27% 540 Ft 2 540 Ft")),
            qPrintable(fx->jobText(jobs[0])));
        QVERIFY(fx->jobText(jobs[0]).contains(QStringLiteral("Vevő Kft.")));
        QCOMPARE(storedCopies(number), 2);
        // The event of the print is expected last, after whatever the save itself logged.
        QCOMPARE(fx->events.last().remark, QStringLiteral("Azonnali nyomtatás\r\nPéldányszám: 2"));
    }

    // With the print unticked and the PDF ticked, a file is the sole output: no job is sent and
    // the stored count stays 0, although the copies field says 1.
    void aPdfCopyIsWrittenWhereTheUserChose() {
        ScriptedDialogs dialogs;
        auto form = invoiceOfTwoChairs(dialogs);
        confirmWith(dialogs, false, QStringLiteral("1"), true);
        const QString file = fx->dir.filePath(QStringLiteral("szamla-masolat.pdf"));
        // The file name is scripted before OKBtnClick, since the question for it comes up inside
        // that call.
        test::SaveNextPdfAs(dialogs, file);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString number = form->SavedNumber;
        QVERIFY(fx->takeJobs().isEmpty());
        // The heading marks the PDF as a sample and an informational copy, unlike the heading of
        // the printed original.
        QVERIFY2(test::PdfText(file).startsWith(
                     QStringLiteral(
                         "Számla (Minta) Sorszám %1 Az eredeti bizonylat másolata, csak tájékoztatásra!")
                         .arg(number)),
                 qPrintable(test::PdfText(file).left(160)));
        QCOMPARE(storedCopies(number), 0);
    }

    void noPrinterIsToldAndTheInvoiceStaysSaved() {
        // Switched off before the window is opened, so the window sees no printer from its start.
        fx->withoutPrinters(true);
        ScriptedDialogs dialogs;
        auto form = invoiceOfTwoChairs(dialogs);
        confirmWith(dialogs, true, QStringLiteral("1"), false);
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_NINCS_NYOMTATO"))
            .saying(QStringLiteral("Nincs nyomtató telepítve!"));
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString number = form->SavedNumber;
        // The row is counted separately because storedCopies gives 0 for an unsaved invoice too.
        QCOMPARE(db().scalar("SELECT count(*) FROM kimeno WHERE szamlaszam = ?", {number}).toInt(), 1);
        QCOMPARE(storedCopies(number), 0);
        // The window is ready for the next invoice.
        QCOMPARE(form->Tetelek->recordCount(), 1);
        // A window still holding the one chair line would also count one record, so the empty
        // customer is what shows that it was reset.
        QVERIFY(form->VevoCombo->text().isEmpty());
    }

    void thePreviewShowsTheEditedInvoice() {
        ScriptedDialogs dialogs;
        auto form = invoiceOfTwoChairs(dialogs);
        form->Editor1->setPlainText(QStringLiteral("Köszönjük a vásárlást!"));
        QString text;
        // Capturing by reference works here because the handler runs within trigger(), while text
        // and form are still alive. It writes the shown report to a PDF to get at its text, then
        // rejects the preview so that trigger() can return.
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            const QString file = fx->dir.filePath(QStringLiteral("elokep.pdf"));
            WriteReportPdf(SPreviewForm1().Viewer()->document(), file);
            text = Folded(test::PdfText(file));
            SPreviewForm1().reject();
        });
        // Taken before the preview because invoices of earlier tests are still in the table; only
        // the difference tells whether the preview saved something.
        const int saved = db().scalar("SELECT count(*) FROM kimeno").toInt();
        // Qt ignores trigger() on a disabled action, so the state is checked first.
        QVERIFY(form->NyomtKepAction->isEnabled());
        form->NyomtKepAction->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY2(text.startsWith(QStringLiteral("Számla Sorszám")), qPrintable(text.left(160)));
        QVERIFY2(text.contains(QStringLiteral("Szék 2 db 1 000 Ft 2 000 Ft 27% 540 Ft 2 540 Ft")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Köszönjük a vásárlást!")), qPrintable(text));
        // Nothing was saved, printed or logged; the document stays in the window.
        QCOMPARE(db().scalar("SELECT count(*) FROM kimeno").toInt(), saved);
        QVERIFY(fx->takeJobs().isEmpty());
        QCOMPARE(form->Tetelek->recordCount(), 1);
        QCOMPARE(form->OsszBrutto->text(), QStringLiteral("2 540 Ft"));
    }

    // A corrective invoice prints the performance date typed into its window, and in its note the
    // corrected invoice's, stored as a date and time of that day (as a date typed elsewhere goes to
    // the server), whatever zone the server runs in.
    void aCorrectiveInvoicePrintsThePerformanceDatesAsTyped() {
        const QDate today = QDate::currentDate();
        // Both dates are held inside the current year, since a performance date in the previous
        // year brings in the switch of number series. On 10 March they are 6 and 8 March; from 1
        // to 3 January both are 1 January.
        const QDate firstOfYear(today.year(), 1, 1);
        const QDate performed = std::max(firstOfYear, today.addDays(-4));
        const QDate correctedOn = std::max(firstOfYear, today.addDays(-2));
        ScriptedDialogs dialogs;
        // Declared outside the block so that the number outlives the first window, which is
        // destroyed before the corrective one opens.
        QString source;
        {
            auto form = invoiceOfTwoChairs(dialogs);
            confirmWith(dialogs, false, QStringLiteral("1"), false);
            form->OKBtnClick();
            CV_VERIFY_DIALOGS_DONE(dialogs);
            source = form->SavedNumber;
        }
        // The stored date is moved away from the day of issue, so the prefilled date checked below
        // has to come from this row. Midnight is the sharpest value: a shift of even one hour back
        // would land on the day before.
        db().exec("UPDATE kimeno SET teljesites = ? WHERE szamlaszam = ?", {performed.startOfDay(), source});
        // Built here and not through open(), because the kind and the source number have to be set
        // between construction and show().
        auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        // The unique_ptr owns the window; with delete-on-close left on, closing it would delete it
        // a second time.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->Kind.FromInvoiceList = true;
        form->Kind.Corrective = true;
        form->SourceInvoiceNumber = source;
        form->show();
        QCOMPARE(form->TeljesitesDt->date(), performed);
        form->TeljesitesDt->setDate(correctedOn);
        // Setting the date in code moves no focus, so the handler for leaving the field is called
        // by hand.
        form->DateDtExit(form->TeljesitesDt);
        form->NewBtnClick(false);
        test::addLine(*form, dialogs, chair, "1");
        confirmWith(dialogs, true, QStringLiteral("1"), false);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QStringList jobs = fx->takeJobs();
        // The source invoice was saved without a print, so the one job belongs to the corrective
        // invoice.
        QCOMPARE(jobs.size(), 1);
        const QString text = fx->jobText(jobs[0]);
        const QString format = QStringLiteral("yyyy.MM.dd.");
        // The note must carry the source's date and the payment row below the typed one, so mixing
        // up the two dates shows whenever they differ.
        QVERIFY2(text.contains(QStringLiteral("Az okirat a következő számlához tartozik: %1 (Teljesítés "
                                              "időpontja: %2)")
                                   .arg(source, performed.toString(format))),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Fizetési mód Teljesítés időpontja Számla kelte Esedékesség "
                                              "Átutalás %1 %2 ")
                                   .arg(correctedOn.toString(format), today.toString(format))),
                 qPrintable(text));
    }

    void theXmlExportOfTheSaveWritesBothFilesIntoTheExportFolder() {
        QTemporaryDir folder;
        fx->shop().setting(QStringLiteral("Rozorereza utvonal"), folder.path());
        db().exec("UPDATE ugyfel2 SET xmlkeszit = 1 WHERE kod = ?", {customer});
        // A failed check returns from the test early; the guard still clears the flag, which would
        // otherwise tick the XML export for the same customer in later tests.
        const test::Finally undo(
            [this] { db().exec("UPDATE ugyfel2 SET xmlkeszit = 0 WHERE kod = ?", {customer}); });
        ScriptedDialogs dialogs;
        auto form = invoiceOfTwoChairs(dialogs);
        // Starts as true so that a confirmation that never opens fails the check below.
        bool printOffered = true;
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [&printOffered](QDialog& d) {
            auto& confirmForm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            // The customer takes XML invoices: the export is ticked and the print is not.
            QVERIFY(confirmForm.CheckBox4->isChecked());
            printOffered = confirmForm.CheckBox1->isChecked();
            confirmForm.OKBtn->click();
        });
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!printOffered);
        const QString number = form->SavedNumber;
        QSqlQuery stored =
            db().exec("SELECT szamlasorszam, kelt, elektronikus FROM kimeno WHERE szamlaszam = ?", {number});
        QVERIFY(stored.next());
        // The %1 is left open for the kind of file. Serial 5 issued on 2 January 2027 gives
        // 5_dat_20270102.xml and 5_pic_20270102.pdf.
        const QString stem = stored.value(0).toString() + QStringLiteral("_%1_") +
                             stored.value(1).toDate().toString("yyyyMMdd");
        // The folder is new, so comparing the whole listing also rules out extra files. QDir sorts
        // by name, which puts dat before pic.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 QStringList({stem.arg("dat") + ".xml", stem.arg("pic") + ".pdf"}));
        QCOMPARE(stored.value(2).toInt(), 1);
        const QString pdf = folder.filePath(stem.arg("pic") + ".pdf");
        QVERIFY2(test::PdfText(pdf).startsWith(
                     QStringLiteral("Számla Sorszám %1 Elektronikus formában kiállított számla").arg(number)),
                 qPrintable(test::PdfText(pdf).left(160)));
        QFile xml(folder.filePath(stem.arg("dat") + ".xml"));
        QVERIFY(xml.open(QIODevice::ReadOnly));
        // Read as bytes, so that the declared encoding and the CR LF line ends are compared
        // exactly.
        const QByteArray file = xml.readAll();
        QVERIFY(file.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\r\n"));
        QVERIFY(file.contains("<INVOICE_ID>" + number.toLatin1() + "</INVOICE_ID>\r\n"));
        // In the XML the total is a bare number, without the grouping space and currency of the
        // printed 2 540 Ft.
        QVERIFY(file.contains("<TOTAL_AMOUNT>2540</TOTAL_AMOUNT>\r\n"));
        QVERIFY(fx->takeJobs().isEmpty());
    }

    void aPreviewWithoutLinesShowsNothing() {
        auto form = open();
        ScriptedDialogs dialogs;
        // No handler is registered for the preview window: the warning is all that is expected to
        // open.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_NINCS_TETEL"))
            .saying(QStringLiteral("Nincs tétel."));
        form->NyomtKepAction->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->takeJobs().isEmpty());
    }

    // Language 2 is foreign and 0 is the base language. Residence decides between both names and
    // the foreign one alone, and the last row shows that multiLanguage switched off outweighs the
    // other two.
    void thePrintImageNamesTheLinesInTheDocumentLanguage_data() {
        QTest::addColumn<bool>("multiLanguage");
        QTest::addColumn<bool>("hungarianResidence");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::newRow("both names") << true << true << 2 << "Szék / Stuhl"
                                    << "db/St";
        QTest::newRow("the foreign name on a foreign invoice") << true << false << 2 << "Stuhl"
                                                               << "St";
        QTest::newRow("the base name on a base-language invoice") << true << false << 0 << "Szék"
                                                                  << "db";
        QTest::newRow("foreign names not in use") << false << true << 2 << "Szék"
                                                  << "db";
    }
    void thePrintImageNamesTheLinesInTheDocumentLanguage() {
        QFETCH(bool, multiLanguage);
        QFETCH(bool, hungarianResidence);
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        MemDataSet lines(QStringLiteral("Tetelek"));
        DefineInvoiceItemFields(lines);
        lines.open();
        lines.append();
        lines.fieldByName(QStringLiteral("AruMegnevezes")).setValue(QStringLiteral("Szék"));
        lines.fieldByName(QStringLiteral("Mee")).setValue(QStringLiteral("db"));
        lines.fieldByName(QStringLiteral("Megnevezes2")).setValue(QStringLiteral("Stuhl"));
        lines.fieldByName(QStringLiteral("MEE2")).setValue(QStringLiteral("St"));
        lines.fieldByName(QStringLiteral("KedvezmenyesBrutto")).setValue(2540.0);
        lines.post();
        MemDataSet image(QStringLiteral("NyomtKepTetelek"));
        DefinePrintItemFields(image);
        // The braces fill the options by position, and the first two are both bool, so swapping
        // them would compile. The 2 before them is the currency code that comes back in ValutaKod.
        BuildPrintItems(lines, image, 2, {multiLanguage, hungarianResidence, language});
        QCOMPARE(image.recordCount(), 1);
        QCOMPARE(image.fieldByName(QStringLiteral("AruMegnevezes")).asString(), name);
        QCOMPARE(image.fieldByName(QStringLiteral("Mee")).asString(), unit);
        QCOMPARE(image.fieldByName(QStringLiteral("ValutaKod")).asInteger(), 2);
        // The gross amount of the line appears in the image under the field for the amount in
        // currency, unchanged.
        QCOMPARE(image.fieldByName(QStringLiteral("KedvezmenyesValBrutto")).asFloat(), 2540.0);
        // The lines keep their own names.
        QCOMPARE(lines.fieldByName(QStringLiteral("AruMegnevezes")).asString(), QStringLiteral("Szék"));
    }
};

CV_TEST_MAIN(TestInvoiceEditorPrint)
#include "test_invoiceeditorprint.moc"
