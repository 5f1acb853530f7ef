// SPDX-License-Identifier: LicenseRef-Corvantis
// The print preview in report mode: the zoom kept per paper orientation, the zoom limits and keys,
// paging, the commands offered with and without a printer (PDF needs none), the printer-setup
// choices with refused copies and page lists, a page range that belongs to one print only, the
// module's own print, the spreadsheet export and its question, the PDF command, the help key, and the
// window in English and German.
#include "PdfTools.h"
#include "PrintingTestSupport.h"
#include "common/Language.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/PrinterCatalog.h"
#include "printing/PdfExport.h"
#include "printing/PrintHelpers.h"
#include "printing/preview/ReportViewer.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportLayout.h"
#include "printing/setup/TSPrinterSetupForm.h"
#include "support/CupsTestQueue.h"
#include "support/FakeProcessRunner.h"
#include "support/PdfSaveScript.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

using namespace cv;

namespace {

// A report of `pages` pages, portrait or landscape, one label per page.
std::unique_ptr<Report> pagesReport(int pages, bool landscape = false) {
    // Each page holds exactly one Detail band, because the band height equals the page height less
    // the two 10 mm margins: 297 - 20 = 277 in portrait, 210 - 20 = 190 in landscape. The number
    // of rows is therefore the number of pages. A change to the margins or the paper size has to
    // change the band height as well.
    auto r = std::make_unique<Report>(QStringLiteral("r"));
    ParseReportLayout(
        *r,
        QStringLiteral("report lapok page=%1 margins=10,10,10,10 passes=2 pipeline=Lapok "
                       "document=\"Leltárív 12/2026\"\n"
                       "band Detail d height=%2\n"
                       "  dbtext szam at=0,0 size=80x6 font=\"DejaVu Sans/12\" field=Lapok.szam "
                       "format=\"0\\\". lap\\\"\"\nend")
            .arg(landscape ? QStringLiteral("297x210") : QStringLiteral("210x297"))
            .arg(landscape ? 190 : 277),
        QStringLiteral("lapok.layout"));
    // The pipeline is a raw pointer that the report does not free here; the destroyed connection
    // below does that. The layout refers to it by the name "Lapok", so setPipeline must use the
    // same name.
    auto* pipeline = new FunctionPipeline;
    pipeline->count = [pages] { return pages; };
    // The row index counts from 0 and the field name is ignored. Row 0 gives 1, which the layout's
    // format turns into "1. lap", the text the PDF tests look for.
    pipeline->read = [](int i, const QString&) -> QVariant { return i + 1; };
    r->setPipeline(QStringLiteral("Lapok"), pipeline);
    // The signal is sent from the QObject destructor, after the Report part has been destroyed, so
    // the pipeline outlives any use the report's own destructor makes of it.
    QObject::connect(r.get(), &QObject::destroyed, [pipeline] { delete pipeline; });
    return r;
}

// Sends a press and a release to the given widget itself. The tests pass the form, so the form's
// key handling is exercised whichever child has the focus.
void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w, k, m);
}

} // namespace

// The printer setup as the user fills it in: printer, copies and a page list ("" for all pages,
// "current" for the current page); the dialog's OK, or its print button.
struct SetupChoice {
    QString printer;
    // Kept as text, so that a test can type a value the dialog refuses, such as "0".
    QString copies;
    QString pages;
    // True clicks Button1, which prints straight from the setup; false clicks btnOK, which only
    // takes the choices over.
    bool printNow = false;
};

// Works on the form returned by PrinterSetupForm(), so it is called from a handler that runs while
// that form is shown. The click comes last because the dialog judges the fields at that moment.
void fillSetup(const SetupChoice& choice) {
    TSPrinterSetupForm& setup = PrinterSetupForm();
    // findText gives -1 for a name that is not in the list, and index -1 clears the selection. An
    // empty printer name leaves the selection as the form set it.
    if (!choice.printer.isEmpty())
        setup.cbxPrinters->setCurrentIndex(setup.cbxPrinters->findText(choice.printer));
    setup.edtCopies->setText(choice.copies);
    // "current" is tested before the general case, or it would be typed in as a page list. With an
    // empty string neither radio button is touched, so the form's own state decides.
    if (choice.pages == QLatin1String("current")) {
        setup.rdbCurrentPage->setChecked(true);
    } else if (!choice.pages.isEmpty()) {
        setup.rdbPages->setChecked(true);
        setup.edtPageRange->setText(choice.pages);
    }
    (choice.printNow ? setup.Button1 : setup.btnOK)->click();
}

// Turns a selection into a plain list by asking for each page from 1 to count. The result is
// ascending and without duplicates, so it shows which pages were chosen but not the order they
// were typed in: "5-3,8" in a report of 8 pages gives 3, 4, 5, 8.
QList<int> pagesOf(const PageSelection& pages, int count) {
    QList<int> list;
    for (int p = 1; p <= count; ++p)
        if (pages.contains(p))
            list << p;
    return list;
}

// Qt Test runs the private slots in the order they are declared, with init before each test
// function. The tests share the fixture, the temporary directory and the preview form. A typical
// test registers its dialog handlers first and then calls ShowDocument, which returns only once a
// handler has closed the preview; the results are compared after that.
class TestPreview : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Holds the files the print and PDF tests write; it is removed together with the test object.
    QTemporaryDir dir;

private slots:
    void initTestCase() {
        // Set before the fixture is built, since a default locale only affects QLocale objects
        // created after it.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
    }
    // Lifts the fixed printer list and then releases the fixture explicitly, rather than leaving
    // it to the destructor of the test object.
    void cleanupTestCase() {
        PrinterCatalog::SetFixedList(std::nullopt);
        fx.reset();
    }
    // Puts the two printers back before each test, so a test that empties or lifts the list need
    // not restore it.
    void init() {
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{
            {QStringLiteral("Iroda"), QStringLiteral("Raktár")}, QStringLiteral("Iroda")});
    }

    void zoomIsKeptPerOrientation() {
        // Clears the stored zoom of both orientations, so the first two openings do not depend on
        // an earlier run. The key names are not ASCII, hence fromUtf8.
        for (const char* k : {"Preview_Álló", "Preview_Fekvő"})
            WriteRegistryString(QString::fromUtf8(k), QStringLiteral("PreviewSzázalék"), QString());
        auto portrait = pagesReport(1);
        auto landscape = pagesReport(1, true);
        test::ScriptedDialogs dialogs;
        TSPreviewForm1& preview = SPreviewForm1();
        QList<int> opened;
        // Shows the report once, notes the zoom it opened with, sets a new one unless zoomTo is 0,
        // and closes the preview. The zoom must be read before it is set, or the list would hold
        // the new value.
        auto showAndZoom = [&](Report& r, int zoomTo) {
            // The handler serves one showing and has to be registered before ShowDocument, so each
            // call of the lambda registers its own.
            dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&, zoomTo](QDialog&) {
                opened << preview.TrackBar1->value();
                if (zoomTo)
                    preview.TrackBar1->setValue(zoomTo);
                preview.SpeedButton1->click();
            });
            PreviewDocument doc;
            doc.report = &r;
            preview.ShowDocument(doc);
        };
        showAndZoom(*portrait, 120);
        showAndZoom(*landscape, 0);
        showAndZoom(*portrait, 0);
        showAndZoom(*landscape, 0);
        // Portrait opens at 96 and is set to 120. Landscape still opens at 66, so the change did
        // not spread to it; then portrait comes back with 120 and landscape again with 66.
        QCOMPARE(opened, (QList<int>{96, 66, 120, 66}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void zoomKeysAndLimits() {
        auto r = pagesReport(1);
        test::ScriptedDialogs dialogs;
        TSPreviewForm1& preview = SPreviewForm1();
        QStringList zooms;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            // Starts one below the upper limit: the first plus reaches or would pass 150, and the
            // second must have no further effect.
            preview.TrackBar1->setValue(149);
            key(&preview, Qt::Key_Plus, Qt::KeypadModifier);
            key(&preview, Qt::Key_Plus, Qt::KeypadModifier);
            zooms << preview.MaskEdit1->text();
            // A value below the lower limit is raised to 40, and the minus key after it must stay
            // at 40.
            preview.Zoom(20);
            zooms << preview.MaskEdit1->text();
            key(&preview, Qt::Key_Minus, Qt::KeypadModifier);
            zooms << preview.MaskEdit1->text();
            key(&preview, Qt::Key_E);
            // E chooses the zoom that shows the whole page, held within 40 to 150. The comparison
            // is stored as "1" or "0" so it fits in the same list as the texts.
            zooms << QString::number(preview.Viewer()->zoomPercent() ==
                                     qBound(40, preview.Viewer()->wholePagePercent(), 150));
            // A window that is not active has no focused widget, as can happen on a test display.
            // The focus is therefore only required when the window is active.
            zooms << QString::number(preview.Button1->hasFocus() || !preview.isActiveWindow());
            // Escape closes the preview, which lets ShowDocument return.
            key(&preview, Qt::Key_Escape);
        });
        PreviewDocument doc;
        doc.report = r.get();
        preview.ShowDocument(doc);
        QCOMPARE(zooms, (QStringList{QStringLiteral("150%"), QStringLiteral("40%"), QStringLiteral("40%"),
                                     QStringLiteral("1"), QStringLiteral("1")}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void pagingKeys() {
        // Four pages make the jumps distinguishable: from page 2, End goes to 4 where a single
        // step would reach 3.
        auto r = pagesReport(4);
        test::ScriptedDialogs dialogs;
        TSPreviewForm1& preview = SPreviewForm1();
        QList<int> pages;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            pages << preview.Viewer()->currentPage();
            key(&preview, Qt::Key_PageDown);
            pages << preview.Viewer()->currentPage();
            key(&preview, Qt::Key_End);
            pages << preview.Viewer()->currentPage();
            // On the last page this must change nothing. The PageUp after it then lands on 3,
            // which shows that the extra step was not counted.
            key(&preview, Qt::Key_PageDown);
            pages << preview.Viewer()->currentPage();
            key(&preview, Qt::Key_PageUp);
            pages << preview.Viewer()->currentPage();
            key(&preview, Qt::Key_Home);
            pages << preview.Viewer()->currentPage();
            // The same at the other end: on page 1 PageUp stays at 1.
            key(&preview, Qt::Key_PageUp);
            pages << preview.Viewer()->currentPage();
            pages << preview.Viewer()->pageCount();
            key(&preview, Qt::Key_Escape);
        });
        PreviewDocument doc;
        doc.report = r.get();
        preview.ShowDocument(doc);
        QCOMPARE(pages, (QList<int>{1, 2, 4, 4, 3, 1, 1, 4}));
    }

    void withoutAPrinterOnlyThePdfIsOffered() {
        // An empty list means that there are no printers, unlike std::nullopt, which lifts the
        // fixed list altogether.
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        auto r = pagesReport(1);
        test::ScriptedDialogs dialogs;
        TSPreviewForm1& preview = SPreviewForm1();
        QList<bool> state;
        int printed = 0;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            // Visibility is read inside the handler because a child widget counts as visible only
            // while its window is shown. The spreadsheet button is hidden since the document has
            // no spreadsheetExport.
            state << preview.ToolButton1->isEnabled() << preview.ToolButton9->isEnabled()
                  << preview.PDFNyomtBtn->isVisible() << preview.PDFNyomtBtn->isEnabled()
                  << preview.ExcelNyomtButton->isVisible();
            // The print key must be refused like the button: the counter stays 0 and the preview
            // stays open, so it has to be closed with SpeedButton1.
            key(&preview, Qt::Key_N);
            preview.SpeedButton1->click();
        });
        PreviewDocument doc;
        doc.report = r.get();
        doc.print = [&](const ReportPrinterSetup&) { ++printed; };
        preview.ShowDocument(doc);
        QCOMPARE(state, (QList<bool>{false, false, true, true, false}));
        QCOMPARE(printed, 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void aPreviewOnlyForLookingOffersNoPrinting() {
        auto r = pagesReport(1);
        test::ScriptedDialogs dialogs;
        TSPreviewForm1& preview = SPreviewForm1();
        QList<bool> state;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            state << preview.ToolButton1->isVisible() << preview.ToolButton9->isVisible()
                  << preview.PDFNyomtBtn->isVisible();
            // The keys must be as dead as the hidden buttons. No save dialog is scripted for P,
            // and the preview must still be open for the click that follows.
            key(&preview, Qt::Key_P);
            key(&preview, Qt::Key_N);
            preview.SpeedButton1->click();
        });
        PreviewDocument doc;
        doc.report = r.get();
        // The printers from init are present here, so the hidden commands come from this flag and
        // not from an empty printer list.
        doc.printEnabled = false;
        preview.ShowDocument(doc);
        QCOMPARE(state, (QList<bool>{false, false, false}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void printerSetupChoicesGoToThePrint() {
        auto r = pagesReport(8);
        test::ScriptedDialogs dialogs;
        TSPreviewForm1& preview = SPreviewForm1();
        QList<ReportPrinterSetup> prints;
        QStringList printerLists;
        // Copies the dialog refuses, pages the report does not have, then a page list and the dialog's
        // own print button.
        dialogs.whenShown(QStringLiteral("SPrinterSetupForm"), [&](QDialog&) {
            TSPrinterSetupForm& setup = PrinterSetupForm();
            for (int i = 0; i < setup.cbxPrinters->count(); ++i)
                printerLists << setup.cbxPrinters->itemText(i);
            // Zero copies brings the warning and keeps the setup open, so the second fillSetup
            // works on the same showing.
            fillSetup({QStringLiteral("Raktár"), QStringLiteral("0"), {}});
            QVERIFY(setup.isVisible());
            // The copies are valid now and the setup closes, but page 9 is beyond the 8 pages of
            // the report. The error message follows and nothing is printed.
            fillSetup({QStringLiteral("Raktár"), QStringLiteral("2"), QStringLiteral("7-9")});
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_HIBAS_PELDANYSZAM")).answer(mrOk);
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_HIBAS_OLDALTARTOMANY")).answer(mrOk);
        // Second showing of the setup. The reversed range 5-3 is read as 3-5, and the print button
        // prints without a further key in the preview.
        dialogs.whenShown(QStringLiteral("SPrinterSetupForm"), [&](QDialog&) {
            fillSetup({QStringLiteral("Raktár"), QStringLiteral("2"), QStringLiteral("5-3,8"), true});
        });
        QStringList messages;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            // The key click returns only after the setup and the error message are closed, so the
            // last dialog's text can be read on the next line.
            key(&preview, Qt::Key_B);
            messages << dialogs.last().text;
            QVERIFY(prints.isEmpty());
            // Printing from the setup also closes the preview, which is why the handler ends
            // without a closing key.
            key(&preview, Qt::Key_B);
        });
        PreviewDocument doc;
        doc.report = r.get();
        doc.print = [&](const ReportPrinterSetup& setup) { prints << setup; };
        preview.ShowDocument(doc);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The translated word for the default printer comes first, followed by the two printers
        // set in init.
        QCOMPARE(printerLists, (QStringList{QStringLiteral("Alapértelmezett"), QStringLiteral("Iroda"),
                                            QStringLiteral("Raktár")}));
        QCOMPARE(messages,
                 QStringList{QStringLiteral("A(z) \"7-9\" oldaltartomány nem értelmezhető. Adja meg az "
                                            "oldalszámokat és/vagy az oldaltartományokat vesszővel "
                                            "elválasztva. Például: 1,3,5-12")});
        QCOMPARE(prints.size(), 1);
        QCOMPARE(prints[0].printerName, QStringLiteral("Raktár"));
        QCOMPARE(prints[0].copies, 2);
        QCOMPARE(pagesOf(prints[0].pages, 8), (QList<int>{3, 4, 5, 8}));
    }

    void aPageRangeBelongsToOnePrint() {
        auto r = pagesReport(3);
        test::ScriptedDialogs dialogs;
        TSPreviewForm1& preview = SPreviewForm1();
        QList<ReportPrinterSetup> prints;
        dialogs.whenShown(QStringLiteral("SPrinterSetupForm"), [&](QDialog&) {
            fillSetup({QStringLiteral("Alapértelmezett"), QStringLiteral("1"), QStringLiteral("current")});
        });
        // Page 2 is made current before the setup opens, so "current" means 2. OK in the setup
        // does not print yet; N does, and closes the preview.
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            key(&preview, Qt::Key_PageDown);
            key(&preview, Qt::Key_B);
            key(&preview, Qt::Key_N);
        });
        // Handlers for the same window are used in the order they were registered, so this one
        // serves the second ShowDocument. It prints without opening the setup.
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) { key(&preview, Qt::Key_N); });
        PreviewDocument doc;
        doc.report = r.get();
        doc.print = [&](const ReportPrinterSetup& setup) { prints << setup; };
        preview.ShowDocument(doc);
        // The same document is shown again, so a page range left over from the first print would
        // show up as {2} instead of all three pages.
        preview.ShowDocument(doc);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(prints.size(), 2);
        QCOMPARE(pagesOf(prints[0].pages, 3), QList<int>{2});
        // The translated word for the default printer is turned back.
        QCOMPARE(prints[0].printerName, QStringLiteral("Default"));
        QCOMPARE(pagesOf(prints[1].pages, 3), (QList<int>{1, 2, 3}));
    }

    void printsTheChosenPagesOnTheQueue() {
        // The queue below is a real CUPS queue, which the fixed list from init would hide.
        PrinterCatalog::SetFixedList(std::nullopt);
        test::CupsTestQueue queue(test::queueName("preview", "iroda"), test::CupsTestQueue::Kind::Pdf);
        auto r = pagesReport(3);
        test::ScriptedDialogs dialogs;
        TSPreviewForm1& preview = SPreviewForm1();
        dialogs.whenShown(QStringLiteral("SPrinterSetupForm"), [&](QDialog&) {
            // The pages are typed as "3,1" but come out in page order, 1 before 3.
            fillSetup({queue.PrinterName(), QStringLiteral("2"), QStringLiteral("3,1")});
        });
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            key(&preview, Qt::Key_B);
            key(&preview, Qt::Key_N);
        });
        QList<int> events;
        Session().LogEvent = [&](int id, int, const QString&, const QString&) { events << id; };
        // The log handler refers to the local list above it. This guard is destroyed before that
        // list, so the handler is also removed when a failed check leaves the test early.
        const test::Finally logged([] { Session().LogEvent = nullptr; });
        // No print callback is set, so the preview prints the report itself instead of handing the
        // setup to the caller.
        PreviewDocument doc;
        doc.report = r.get();
        preview.ShowDocument(doc);
        Session().LogEvent = nullptr;
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QList<QByteArray> jobs = queue.CompletedJobs();
        // Both copies arrive in one job, not as one job for each copy.
        QCOMPARE(jobs.size(), 1);
        const QString file = dir.filePath(QStringLiteral("nyomtatott.pdf"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jobs[0]);
        // The file must be closed, and so flushed, before PdfText reads it by name.
        f.close();
        // Two copies of pages 1 and 3, collated.
        QCOMPARE(test::PdfText(file), QStringLiteral("1. lap 3. lap 1. lap 3. lap"));
    }

    void spreadsheetExportAsksAndOpens() {
        auto r = pagesReport(1);
        test::ScriptedDialogs dialogs;
        // Takes the request to open the exported file and records its address, so no spreadsheet
        // program is started.
        test::FakeProcessRunner runner;
        TSPreviewForm1& preview = SPreviewForm1();
        QStringList exported;
        QString proposed;
        const QString target = dir.filePath(QStringLiteral("leltar.xlsx"));
        // A cancelled save dialog leaves the preview open.
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog& d) {
            // X is pressed twice: the first save dialog is rejected and the second accepted,
            // matching the two onWindow handlers below. The finished export closes the preview.
            key(&preview, Qt::Key_X);
            QVERIFY(d.isVisible());
            key(&preview, Qt::Key_X);
        });
        dialogs.onWindow(QString::fromLatin1(TSPreviewForm1::kSpreadsheetDialogName),
                         [](QDialog&) { return int(QDialog::Rejected); });
        dialogs.onWindow(QString::fromLatin1(TSPreviewForm1::kSpreadsheetDialogName), [&](QDialog& d) {
            auto& fd = static_cast<QFileDialog&>(d);
            // The proposed name is read before selectFile replaces it. value(0) gives an empty
            // string when nothing is selected, so a missing proposal fails the comparison and not
            // the access.
            proposed = QFileInfo(fd.selectedFiles().value(0)).fileName();
            fd.selectFile(target);
            return int(QDialog::Accepted);
        });
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_XLS_MEGJELENITESE")).answer(mrYes);
        PreviewDocument doc;
        doc.report = r.get();
        doc.spreadsheetName = QStringLiteral("Leltárív 12/2026");
        // Writes nothing and only reports success, which is enough to bring up the question
        // whether to open the file.
        doc.spreadsheetExport = [&](const QString& file) {
            exported << file;
            return true;
        };
        preview.ShowDocument(doc);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The slash of "12/2026" would separate directories in a path, so it becomes a hyphen, and
        // the extension is added.
        QCOMPARE(proposed, QStringLiteral("Leltárív 12-2026.xlsx"));
        QCOMPARE(exported, QStringList{target});
        QCOMPARE(runner.openedUrls, QList<QUrl>{QUrl::fromLocalFile(target)});
    }

    void pdfCommandSavesTheShownReport() {
        // Without any printer the P key must still save the PDF.
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        auto r = pagesReport(2);
        test::ScriptedDialogs dialogs;
        TSPreviewForm1& preview = SPreviewForm1();
        const QString target = dir.filePath(QStringLiteral("lapok.pdf"));
        QString proposed;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) { key(&preview, Qt::Key_P); });
        // Has to be scripted before ShowDocument, since the save dialog opens while that call is
        // running.
        test::SaveNextPdfAs(dialogs, target, &proposed);
        PreviewDocument doc;
        doc.report = r.get();
        doc.pdfTitle = QStringLiteral("Leltárív - 12/2026");
        preview.ShowDocument(doc);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The name is built from pdfTitle, again with the slash replaced, followed by the current
        // date.
        QCOMPARE(proposed, QStringLiteral("Leltárív - 12-2026 - %1.pdf")
                               .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        QCOMPARE(test::PdfPageCount(target), 2);
        QCOMPARE(test::PdfText(target), QStringLiteral("1. lap 2. lap"));
    }

    void helpKeyOpensTheCallersPage() {
        auto r = pagesReport(1);
        test::ScriptedDialogs dialogs;
        TSPreviewForm1& preview = SPreviewForm1();
        QStringList pages;
        SetHelpPageHandler([&](const QString& page) { pages << page; });
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            key(&preview, Qt::Key_F1);
            key(&preview, Qt::Key_Escape);
        });
        PreviewDocument doc;
        doc.report = r.get();
        doc.helpPage = QStringLiteral("lapok_szamlakiallitas.htm");
        preview.ShowDocument(doc);
        // The handler refers to the local list, so it is removed before the comparison, which
        // leaves the function when it fails.
        SetHelpPageHandler(nullptr);
        QCOMPARE(pages, QStringList{QStringLiteral("lapok_szamlakiallitas.htm")});
    }
    // Last: the rows of the language source, in English and German.
    void speaksEnglishAndGerman() {
        DbConnection& system = fx->dm().RendszerConnection;
        QFile tsv(QStringLiteral(CV_LANG_DIR "/printing/SPreviewForm1.tsv"));
        QVERIFY(tsv.open(QIODevice::ReadOnly | QIODevice::Text));
        // The columns are read by position below, so the header is checked first. trimmed removes
        // the line end.
        QCOMPARE(QString::fromUtf8(tsv.readLine()).trimmed(),
                 QStringLiteral("o_type\tfrm\tstr_key\thu\ten\tde"));
        while (!tsv.atEnd()) {
            // Removes only the line end. trimmed would also strip trailing tabs, and a row with
            // empty last cells would lose columns. Every row, the last one included, must
            // therefore end with a newline.
            const QStringList cells = QString::fromUtf8(tsv.readLine()).chopped(1).split(QLatin1Char('\t'));
            // Also guards the fixed indexes 0 to 5 used in the insert.
            QCOMPARE(cells.size(), 6);
            // The file's hu, en and de columns go to lan1, lan2 and lan3, so LAN1 is Hungarian,
            // LAN2 English and LAN3 German in the table of expected texts.
            system.exec(QStringLiteral("INSERT INTO language (o_type, frm, str_key, lan1, lan2, lan3) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
        }
        // Comes after the inserts and before the first language switch, so that the switches look
        // the texts up with the new rows in place.
        CloseLanguageQueries();
        struct Expected {
            const char* code;
            const char* caption;
            const char* print;
            const char* close;
            const char* nextHint;
        };
        // Hungarian is last: this also checks the way back from a foreign language, and it is the
        // language left set after the loop.
        const Expected languages[] = {
            {"LAN2", "Print preview", "Print", "Close", "Next page (PgDn)"},
            {"LAN3", "Druckvorschau", "Drucken", "Schließen", "Nächste Seite (Bild ab)"},
            {"LAN1", "Nyomtatási előkép", "Nyomtatás", "Bezár", "Következő lap (PgDn)"},
        };
        auto r = pagesReport(2);
        // Screenshots are saved only when this variable is set and not empty; otherwise just the
        // texts are compared.
        const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR");
        for (const Expected& language : languages) {
            // Switched before the preview is shown, since the handler compares the texts of the
            // window as it opens.
            SetCurrentLanguage(QLatin1String(language.code));
            test::ScriptedDialogs dialogs;
            TSPreviewForm1& preview = SPreviewForm1();
            dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
                QCOMPARE(preview.windowTitle(), QString::fromUtf8(language.caption));
                QCOMPARE(preview.ToolButton1->text(), QString::fromUtf8(language.print));
                QCOMPARE(preview.SpeedButton1->text(), QString::fromUtf8(language.close));
                QCOMPARE(preview.ToolButton6->toolTip(), QString::fromUtf8(language.nextHint));
                if (!shots.isEmpty()) {
                    preview.resize(1000, 700);
                    // Lets the resize and the new layout take effect before the window is grabbed.
                    QCoreApplication::processEvents();
                    preview.grab().save(shots +
                                        QStringLiteral("/preview-%1.png").arg(QLatin1String(language.code)));
                }
                preview.SpeedButton1->click();
            });
            PreviewDocument doc;
            doc.report = r.get();
            // Never called here, as the handler only closes the preview, but its presence makes
            // the preview offer the spreadsheet command.
            doc.spreadsheetExport = [](const QString&) { return true; };
            preview.ShowDocument(doc);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
    }
};

// The moc file included after this is needed because the Q_OBJECT class is defined in a .cpp file
// and not in a header.
CV_TEST_MAIN(TestPreview)
#include "test_preview.moc"
