// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice print on a company: copies counted and logged (first print, reprint, editor copies,
// bound sheets), copies and sheets refused before any output, the printer needed only for printer
// output, the PDF and electronic copies, a bilingual storno invoice and a two-page corrective invoice
// read back from the PDF, the payable total with its rounding and words, simplified and VAT-free
// invoices, the footer with the person who printed, an incoming invoice, the event and the count in
// one transaction, and a fixed number of statements whatever the number of items.
#include "InvoicePrintFixture.h"
#include "PdfTools.h"
#include "PlainPicture.h"
#include "common/Language.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "invoiceprint/InvoiceCaptions.h"
#include "invoiceprint/InvoiceProductFees.h"
#include "invoiceprint/InvoiceVatBreakdown.h"
#include "platform/DbStatementTrace.h"
#include "printing/PdfExport.h"
#include "printing/preview/ReportViewer.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"
#include "support/PdfSaveScript.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFileDialog>
#include <QPainter>
#include <QToolButton>

using namespace cv;
using cv::test::Folded;

namespace {

// Name of the registry value, in the "Beállítások" section, that tells how many bound sheets one
// pass prints. init() puts it back to "0", so a case that writes it does not have to restore it.
const QString kBound = QStringLiteral("Befűzött lapok száma");

} // namespace

// Qt Test calls the private slots in their order; a slot ending in _data gives the rows for the
// slot named without it. The cases share one fixture and, through it, one database, one print
// module and one set of recorded jobs and events. A printing case stores an invoice and its items,
// then prints from the list, the editor or the preview, and reads the result back as printer jobs,
// PDF text, logged events and the stored number of copies. Helpers above the slots do the preview
// round trip.
class TestInvoicePrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::InvoicePrintFixture> fx;
    // Raised before use, so the first number given out is SZ-101/2026. The fixed numbers SZ-10,
    // SZ-11, SZ-20 and SZ-21 of the storno and corrective cases lie below it and cannot meet a
    // generated one.
    int m_number = 100;

    // A new invoice number, so that each case makes its own state.
    QString number() { return QStringLiteral("SZ-%1/2026").arg(++m_number); }

    // The preview's pages of a print from the list, read back from a PDF of them.
    QStringList previewPages(const QString& invoice) {
        // The handler has to be in place before the print starts: the preview opens inside
        // printFromList, and the handler is what reads it and then closes it with reject(). The
        // pages are collected by reference, so they are ready when the print returns.
        test::ScriptedDialogs dialogs;
        QStringList pages;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            const ReportDocument& doc = SPreviewForm1().Viewer()->document();
            // Every call writes the same file name in the fixture's directory. The texts are read
            // back at once, before another preview can replace the file.
            const QString file = fx->dir.filePath(QStringLiteral("preview.pdf"));
            WriteReportPdf(doc, file);
            // The expected texts in the cases are single running lines, so each page is folded
            // before it is compared. A case that needs the real line breaks reads the PDF itself,
            // as the seller block case does.
            for (const QString& page : test::PdfPageTexts(file))
                pages << Folded(page);
            // A picture of the first page for looking at by eye, made when the variable is set; no
            // check depends on it. 1240 by 1754 pixels is an A4 page at 150 dots per inch: 210 mm
            // / 25.4 * 150 = 1240 and 297 mm / 25.4 * 150 = 1754.
            if (qEnvironmentVariableIsSet("CV_INVOICE_PNG")) {
                QImage image(QSize(1240, 1754), QImage::Format_ARGB32);
                // A new QImage holds uninitialised memory, so the paper has to be painted white
                // before the page is drawn on it.
                image.fill(Qt::white);
                QPainter p(&image);
                doc.drawPage(p, 0, 150);
                // The painter lets go of the image here, so that the drawing is complete when the
                // image is saved below.
                p.end();
                // "%1" in the name stands for the invoice number.
                QString name = qEnvironmentVariable("CV_INVOICE_PNG");
                // A name without "%1" is used as it is, since arg() warns when it finds no place
                // to fill; each preview then replaces the picture before it. The slash of the
                // number would be read as a directory, so SZ-101/2026 goes into the name as
                // SZ-101-2026.
                if (name.contains(QLatin1String("%1")))
                    name = name.arg(QString(invoice).replace(QLatin1Char('/'), QLatin1Char('-')));
                image.save(name);
            }
            SPreviewForm1().reject();
        });
        // False asks for the preview; with true the same call sends the copies to the printer.
        fx->printFromList(invoice, false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        return pages;
    }
    // The pages are joined with a space, so a case can search the whole invoice without knowing
    // where its pages break.
    QString previewText(const QString& invoice) { return previewPages(invoice).join(QLatin1Char(' ')); }

    // The preview's document of a print from the list.
    ReportDocument previewDocument(const QString& invoice) {
        // Works like previewPages, but hands over the document itself, for cases that measure
        // positions or write their own PDF. It is copied out inside the handler, while the preview
        // is still open, so the caller can use it after the form has closed.
        test::ScriptedDialogs dialogs;
        ReportDocument doc;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            doc = SPreviewForm1().Viewer()->document();
            SPreviewForm1().reject();
        });
        fx->printFromList(invoice, false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        return doc;
    }

    // Settings are stored as text, numbers and switches too: "1" turns one on, and a factor is
    // written with a decimal comma, as in "0,97".
    void setting(const QString& key, const QString& value) { fx->shop().setting(key, value); }

    // The English and German texts of the print from the language source.
    void loadLanguageSource() {
        // Replaces the whole language table, so texts that an earlier case put there cannot mix
        // with those of the source files.
        DbConnection& system = fx->dm().RendszerConnection;
        system.exec(QStringLiteral("DELETE FROM language"));
        for (const char* file : {"/printing/DMSzamlaNyomt.tsv", "/printing/Messages.tsv"}) {
            QFile tsv(QStringLiteral(CV_LANG_DIR) + QLatin1String(file));
            QVERIFY(tsv.open(QIODevice::ReadOnly | QIODevice::Text));
            // The cells are taken by position below, so the header is checked first: a column
            // added or moved in the source stops here instead of putting German texts under
            // English.
            QCOMPARE(QString::fromUtf8(tsv.readLine()).trimmed(),
                     QStringLiteral("o_type\tfrm\tstr_key\thu\ten\tde"));
            while (!tsv.atEnd()) {
                // Just the line end is cut off. Trimming would also remove the tabs of empty cells
                // at the end: a line whose German text is empty would give five cells instead of
                // six. Text mode has already made CR LF a single character, and the last line of
                // the source needs its line end too, or its last letter would go.
                const QStringList cells =
                    QString::fromUtf8(tsv.readLine()).chopped(1).split(QLatin1Char('\t'));
                QCOMPARE(cells.size(), 6);
                // The columns hu, en and de become lan1, lan2 and lan3, which are the languages
                // that SetCurrentLanguage knows as LAN1, LAN2 and LAN3.
                system.exec(QStringLiteral("INSERT INTO language (o_type, frm, str_key, lan1, lan2, lan3) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                            {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
            }
        }
        // Called after the rows have changed, as in the compliance text case, so that the next
        // text is looked up in the new rows and not in a query opened on the old ones.
        CloseLanguageQueries();
    }

    // The first word of the page with the text, or an empty one.
    static test::PdfWord wordOf(const QList<test::PdfWord>& words, const QString& text) {
        // The whole word has to match, with its punctuation: "Adószám:" is found with the colon
        // and not without it.
        for (const test::PdfWord& w : words)
            if (w.text == text)
                return w;
        // An empty word has no height, and the callers test height > 0 before they compare
        // positions. Without that test a missing word would be measured as if it stood at the
        // page's origin.
        return test::PdfWord{};
    }

private slots:
    void initTestCase() {
        // Numbers and dates written with the default locale would otherwise follow the machine the
        // tests run on. It is set before the fixture, so that everything the fixture builds
        // already sees it.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::InvoicePrintFixture>();
    }
    void cleanupTestCase() { fx.reset(); }

    // The net of a gross that comes back as that gross where one whole unit can make it so: up when
    // the plain net's gross is the larger, down when the given gross is, whatever the decimals.
    void theExactNetStepsAWholeUnitTheRightWay_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("gross");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("net");
        // 129 / 1.27 = 101.57, rounded to 102; 102 * 1.27 = 129.54 gives a gross of 130, one too
        // many, and the net goes up by one unit to 103.
        QTest::newRow("129 at 27 %: 102 gives 130, so 103") << 27.0 << 129.0 << 0 << 103.0;
        QTest::newRow("127 at 27 % comes back as it is") << 27.0 << 127.0 << 0 << 100.0;
        QTest::newRow("12 at 27 %: 9 gives 11, so 8") << 27.0 << 12.0 << 0 << 8.0;
        // With two decimals the step is still a whole 1 and not 0.01: 1.01 / 1.27 rounds to 0.80,
        // whose gross 1.016 rounds to 1.02, above the given 1.01, so the result is 0.80 + 1. The
        // next row goes the other way, 0.83 - 1.
        QTest::newRow("1.01 at 27 %: 0.80 gives 1.02, so 1.80") << 27.0 << 1.01 << 2 << 1.80;
        QTest::newRow("1.06 at 27 %: 0.83 gives 1.05, so -0.17") << 27.0 << 1.06 << 2 << -0.17;
    }
    void theExactNetStepsAWholeUnitTheRightWay() {
        QFETCH(double, rate);
        QFETCH(double, gross);
        QFETCH(int, decimals);
        QFETCH(double, net);
        InvoiceRounding rounding;
        rounding.decimals.net = rounding.decimals.vat = rounding.decimals.gross = decimals;
        // Two decimals are the most that the rows use. Rounding to them removes the binary
        // remainder of a step such as 0.83 - 1 before the comparison.
        QCOMPARE(std::round(rounding.netFromGrossExact(rate, gross) * 100) / 100, net);
    }
    // Qt Test runs this before each case and before each row of its data, so no row sees the
    // events, jobs, request or user of the one before. The program language, the event log
    // function, the base currency name and the logo are not put back here; a case that changes one
    // of them restores it itself.
    void init() {
        fx->events.clear();
        fx->takeJobs();
        fx->resetRequest();
        fx->withoutPrinters(false);
        fx->useNoScheme();
        fx->takeTextJobs();
        fx->dm().LoggedInUserName = QStringLiteral("kovacs");
        // An ordinary user by default, since an administrator's print leaves out the footer line
        // that names who printed.
        fx->module().IsAdministrator = [] { return false; };
        WriteRegistryString(QStringLiteral("Beállítások"), kBound, QStringLiteral("0"));
        fx->shop().clear({QStringLiteral("beallit")});
    }

    // The stored count decides which setting gives the number of copies. The two settings differ
    // in each row, so taking the wrong one shows at once in the number of jobs.
    void copiesAreCountedAndLogged_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("firstCopies");
        QTest::addColumn<QString>("laterCopies");
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<int>("storedAfter");
        QTest::addColumn<QStringList>("marks");
        // Nothing printed yet: the first setting gives one copy, the event is 15001 and the count
        // goes from 0 to 1. The copy is marked as the original and states the total.
        QTest::newRow("first print")
            << 0 << "1"
            << "2" << 15001 << "Utólagos nyomtatás\r\nPéldányszám: 1" << 1
            << QStringList{"1. eredeti példány Ez a számla összesen 1 példányban került kinyomtatásra."};
        // Two copies are stored already, so the second setting gives three more: event 15002, and
        // 2 + 3 = 5 stored after it. The remark names the 3 copies of this print and not the 5 in
        // all.
        QTest::newRow("three more over two") << 2 << "1"
                                             << "3" << 15002 << "Utólagos nyomtatás\r\nPéldányszám: 3" << 5
                                             << QStringList{"Másolat", "Másolat", "Másolat"};
    }
    void copiesAreCountedAndLogged() {
        QFETCH(int, stored);
        QFETCH(QString, firstCopies);
        QFETCH(QString, laterCopies);
        QFETCH(int, event);
        QFETCH(QString, remark);
        QFETCH(int, storedAfter);
        QFETCH(QStringList, marks);
        setting(QStringLiteral("Szamla peldany"), firstCopies);
        setting(QStringLiteral("Utolagos szamla peldany"), laterCopies);
        const QString n = number();
        fx->invoice(n, {{"peldanyszam", stored}});
        fx->item(n, {});
        QVERIFY(fx->printFromList(n, true));
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].id, event);
        QCOMPARE(fx->events[0].documentNumber, n);
        QCOMPARE(fx->events[0].remark, remark);
        QCOMPARE(fx->storedCopies(n), storedAfter);
        // Each copy is a job of its own, in the order of the marks.
        const QStringList jobs = fx->takeJobs();
        QCOMPARE(jobs.size(), marks.size());
        for (int i = 0; i < jobs.size(); ++i) {
            const QString text = fx->jobText(jobs[i]);
            QVERIFY2(text.startsWith(QStringLiteral("Számla ")) && text.contains(marks[i]),
                     qPrintable(text.left(160)));
            // The sentence with the total number of copies belongs to originals; a reprinted copy
            // marked "Másolat" must not carry it.
            QCOMPARE(text.contains(QStringLiteral("példányban került kinyomtatásra")),
                     marks[i] != QStringLiteral("Másolat"));
        }
    }

    // The invoice row in the database is there for the count of copies; the printed lines come
    // from the window that stands in for the editor. The number of copies is the window's too and
    // not a setting's.
    void editorCopiesAreMarkedOneByOne() {
        const QString n = number();
        fx->invoice(n);
        test::FakeInvoiceWindow window;
        window.set(QStringLiteral("SZAMLASZAM"), n);
        window.set(QStringLiteral("KELT"), QDate(2026, 3, 2));
        window.set(QStringLiteral("EGYEDICIM"), QStringLiteral("Vevő Kft."));
        // 4 * 250 = 1 000 net, 27 % of it is 270, together 1 270. Each amount and its
        // "kedvezmenyes" partner are equal, so the item prints as one line without a discount line
        // under it.
        window.addItem({{"arumegnevezes", "Csavar"},
                        {"mennyiseg", 4.0},
                        {"EgysegAr", 250.0},
                        {"Netto", 1000.0},
                        {"kedvezmenyesNetto", 1000.0},
                        {"afakod", "27"},
                        {"afakulcs", 27.0},
                        {"Afaertek", 270.0},
                        {"kedvezmenyesAfaertek", 270.0},
                        {"Brutto", 1270.0},
                        {"kedvezmenyesBrutto", 1270.0},
                        {"mee", "db"}});
        window.copies = QStringLiteral("3");
        // The request is emptied first and the flags are set after it; the other order would lose
        // them. Source keeps a pointer to the local window, which therefore has to live until
        // PrintInvoice returns.
        fx->resetRequest();
        fx->module().PrintFromList = false;
        fx->module().PrintFromEditor = true;
        fx->module().Source = &window;
        QVERIFY(fx->module().PrintInvoice(true));
        const QStringList jobs = fx->takeJobs();
        QCOMPARE(jobs.size(), 3);
        const QStringList marks{QStringLiteral("1. eredeti példány"), QStringLiteral("2. példány"),
                                QStringLiteral("3. példány")};
        // The first copy alone is called the original, and the later ones carry just their number.
        // All three state the same total of 3.
        for (int i = 0; i < 3; ++i)
            QVERIFY2(fx->jobText(jobs[i]).startsWith(
                         QStringLiteral("Számla Sorszám %1 %2 Ez a számla összesen 3 példányban "
                                        "került kinyomtatásra.")
                             .arg(n, marks[i])),
                     qPrintable(fx->jobText(jobs[i]).left(120)));
        QVERIFY(fx->jobText(jobs[0]).contains(
            QStringLiteral("Csavar 4 db 250,00 Ft 1 000 Ft 27% 270 Ft 1 270 Ft")));
        // Three copies make one event, with their number in the remark. "Azonnali nyomtatás" tells
        // an editor print from a print from the list, whose remark begins "Utólagos nyomtatás".
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].remark, QStringLiteral("Azonnali nyomtatás\r\nPéldányszám: 3"));
        QCOMPARE(fx->storedCopies(n), 3);
    }

    // 0 and 1000 lie just outside the accepted range of 1 to 999 on either side, and the third row
    // is no number at all. All three give the same message, which repeats the text as it was
    // entered.
    void badCopiesAreRefusedBeforeAnyOutput_data() {
        QTest::addColumn<QString>("copies");
        QTest::newRow("none") << "0";
        QTest::newRow("a thousand") << "1000";
        QTest::newRow("not a number") << "három";
    }
    void badCopiesAreRefusedBeforeAnyOutput() {
        QFETCH(QString, copies);
        const QString n = number();
        // One copy is stored beforehand, so a refused print that still touched the count would
        // show as something other than 1.
        fx->invoice(n, {{"peldanyszam", 1}});
        test::FakeInvoiceWindow window;
        window.set(QStringLiteral("SZAMLASZAM"), n);
        window.copies = copies;
        fx->resetRequest();
        fx->module().PrintFromList = false;
        fx->module().PrintFromEditor = true;
        fx->module().Source = &window;
        try {
            fx->module().PrintInvoice(true);
            QFAIL("the copies were accepted");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("A példányszám 1 és 999 között lehet, a(z) \"%1\" nem megfelelő.")
                         .arg(copies));
        }
        QVERIFY(fx->takeJobs().isEmpty());
        QVERIFY(fx->events.isEmpty());
        QCOMPARE(fx->storedCopies(n), 1);
        // The print was left by an exception, and the flag must be down after that as well.
        QVERIFY(!fx->module().Printing);
    }

    // Three bound sheets come out of one pass: a single job that says 3 copies in its text but is
    // counted and logged as 1. The setting asks for 2 copies so that the case can show it has no
    // say here.
    void boundSheetsPrintOnePass() {
        WriteRegistryString(QStringLiteral("Beállítások"), kBound, QStringLiteral("3"));
        setting(QStringLiteral("Szamla peldany"), QStringLiteral("2"));
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {});
        QVERIFY(fx->printFromList(n, true));
        const QStringList jobs = fx->takeJobs();
        QCOMPARE(jobs.size(), 1);
        // The sentence about the copies follows the number directly and the seller's heading
        // follows the sentence, so no mark such as "1. eredeti példány" stands between them: the
        // sheets of one pass cannot carry different marks.
        QVERIFY2(fx->jobText(jobs[0]).startsWith(
                     QStringLiteral(
                         "Számla Sorszám %1 Ez a számla összesen 3 példányban került kinyomtatásra. Szállító")
                         .arg(n)),
                 qPrintable(fx->jobText(jobs[0]).left(120)));
        QCOMPARE(fx->events[0].remark, QStringLiteral("Utólagos nyomtatás\r\nPéldányszám: 1"));
        QCOMPARE(fx->storedCopies(n), 1);
        // A value that is not a number stops the print before any output.
        WriteRegistryString(QStringLiteral("Beállítások"), kBound, QStringLiteral("sok"));
        try {
            fx->printFromList(n, true);
            QFAIL("the sheets were accepted");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), QStringLiteral("A(z) \"sok\" érték nem egész szám."));
        }
        QVERIFY(fx->takeJobs().isEmpty());
        // The first print made the count 1, and the refused second one leaves it there.
        QCOMPARE(fx->storedCopies(n), 1);
    }

    void onlyPrinterOutputNeedsAPrinter() {
        fx->withoutPrinters(true);
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {});
        // Without a printer the print returns false instead of throwing, and it leaves neither an
        // event nor a raised Printing flag behind.
        QVERIFY(!fx->printFromList(n, true));
        QVERIFY(fx->events.isEmpty());
        QVERIFY(!fx->module().Printing);
        // The preview and the PDF copy go without one.
        QVERIFY(previewText(n).startsWith(QStringLiteral("Számla Sorszám %1 1. eredeti példány").arg(n)));
        test::ScriptedDialogs dialogs;
        const QString file = fx->dir.filePath(QStringLiteral("nyomtato-nelkul.pdf"));
        // The answer to the save dialog is prepared before the print, because the dialog opens
        // while PrintInvoice runs.
        test::SaveNextPdfAs(dialogs, file);
        // The list still stands on the invoice from the preview above, so the request is all that
        // has to be set up anew.
        fx->resetRequest();
        fx->module().PdfCopy = true;
        QVERIFY(fx->module().PrintInvoice(true));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(QFile::exists(file));
    }

    void pdfAndElectronicCopiesMakeOnePass() {
        // Three copies are asked for, so a pass made for each copy would show up in the page count
        // below.
        setting(QStringLiteral("Szamla peldany"), QStringLiteral("3"));
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {});
        // The PDF copy: one pass, marked as a copy for information, its title with "(Minta)".
        test::ScriptedDialogs dialogs;
        QString proposed;
        const QString pdf = fx->dir.filePath(QStringLiteral("masolat.pdf"));
        test::SaveNextPdfAs(dialogs, pdf, &proposed);
        fx->selectInList(n);
        fx->module().PdfCopy = true;
        QVERIFY(fx->module().PrintInvoice(true));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The proposed name carries the day of the print and not a date of the invoice. The slash
        // of the invoice number becomes a hyphen in it, as a file name cannot hold one.
        const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(proposed, QStringLiteral("Számla - %1 - %2.pdf")
                               .arg(QString(n).replace(QLatin1Char('/'), QLatin1Char('-')), date));
        QCOMPARE(test::PdfPageCount(pdf), 1);
        QVERIFY2(test::PdfText(pdf).startsWith(
                     QStringLiteral(
                         "Számla (Minta) Sorszám %1 Az eredeti bizonylat másolata, csak tájékoztatásra!")
                         .arg(n)),
                 qPrintable(test::PdfText(pdf).left(120)));
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].id, 15001);
        // The PDF copy is logged like a print, but it is no printed copy: the count stays 0.
        QCOMPARE(fx->storedCopies(n), 0);
        // The electronic copy of the XML export: one pass into the export's file, not a sample.
        const QString electronic = fx->dir.filePath(QStringLiteral("elektronikus.pdf"));
        fx->selectInList(n);
        // The file is named in the request, so no save dialog is scripted for this copy.
        fx->module().ElectronicCopy = true;
        fx->module().ElectronicFileName = electronic;
        QVERIFY(fx->module().PrintInvoice(true));
        QVERIFY2(test::PdfText(electronic)
                     .startsWith(
                         QStringLiteral("Számla Sorszám %1 Elektronikus formában kiállított számla").arg(n)),
                 qPrintable(test::PdfText(electronic).left(120)));
        // The document title inside the file has neither the date of the proposed file name nor
        // the "(Minta)" of the PDF copy.
        QCOMPARE(test::PdfTitle(electronic),
                 QStringLiteral("Számla - %1").arg(QString(n).replace(QLatin1Char('/'), QLatin1Char('-'))));
        QCOMPARE(fx->storedCopies(n), 0);
        // Exported once, the next electronic copy says so.
        fx->db().exec(QStringLiteral("UPDATE kimeno SET elektronikus = 1 WHERE szamlaszam = ?"), {n});
        fx->selectInList(n);
        // The file name given for the first electronic copy still applies, so this one replaces
        // that file, and the check reads the new text from the same path.
        fx->module().ElectronicCopy = true;
        QVERIFY(fx->module().PrintInvoice(true));
        QVERIFY(test::PdfText(electronic)
                    .startsWith(QStringLiteral("Számla Sorszám %1 Elektronikus számla másolata").arg(n)));
        // One event each for the PDF copy and the two electronic ones, and nothing sent to a
        // printer by any of them.
        QCOMPARE(fx->events.size(), 3);
        QVERIFY(fx->takeJobs().isEmpty());
    }

    // The company data as any workstation or import stored it: each of its lines printed on a line of
    // its own, the name in the large type and the rest in the normal type.
    void sellerBlockLinesWhateverTheLineEnds_data() {
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("CR LF") << QStringLiteral("\r\n");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR") << QStringLiteral("\r");
    }
    void sellerBlockLinesWhateverTheLineEnds() {
        QFETCH(QString, lineEnd);
        const QString n = number();
        const QStringList seller{QStringLiteral("Minta Kft."), QStringLiteral("1111 Budapest, Fő utca 1."),
                                 QStringLiteral("Adószám: 12345678-2-41")};
        // The same three lines each time, joined with the line end of the row, so the three rows
        // must give the same page.
        fx->invoice(n, {{"szallitocim", seller.join(lineEnd)}});
        fx->item(n, {});
        const QString pdf = fx->dir.filePath(QStringLiteral("elado.pdf"));
        WriteReportPdf(previewDocument(n), pdf);
        // The lines are compared without folding, because the line breaks are what is tested.
        // value(0) gives an empty text if the PDF has no page, so the check fails with its message
        // instead of reading past the list.
        const QStringList lines = test::PdfPageTexts(pdf).value(0).split(QLatin1Char('\n'));
        for (const QString& line : seller)
            QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1String(" | "))));
        // This is what a lost line break would leave: the end of "Fő utca 1." run together with
        // the start of the next line.
        QVERIFY(!test::PdfText(pdf).contains(QStringLiteral("1.Adószám")));
        const QList<test::PdfWord> words = test::PdfFirstPageWords(pdf);
        auto word = [&words](const QString& text) { return wordOf(words, text); };
        const test::PdfWord name = word(QStringLiteral("Minta")), street = word(QStringLiteral("1111")),
                            tax = word(QStringLiteral("Adószám:"));
        // All three words have to be found before their places are compared; the empty word for a
        // missing one has no height.
        QVERIFY(name.height > 0 && street.height > 0 && tax.height > 0);
        // The top of a word is measured downwards from the top of the page, so a lower line has
        // the larger value.
        QVERIFY2(name.top < street.top && street.top < tax.top, "each line below the one before");
        QVERIFY2(name.height > street.height * 1.2, "the name larger than the address");
        // Address and tax number share the normal type. Half a point is allowed between their
        // heights, while the name above must be taller than the address by more than a fifth.
        QVERIFY(qAbs(street.height - tax.height) < 0.5);
    }

    // Wherever the logo stands, beside a seller block of three lines, no word of the invoice lies over
    // another.
    void noTwoWordsOverlapWhereverTheLogoStands_data() { test::AddLogoPlacementRows(); }
    void noTwoWordsOverlapWhereverTheLogoStands() {
        QFETCH(QString, place);
        // Runs however the case ends, a failed check included. Otherwise the logo would stay on
        // the invoices of later cases and push their texts about.
        const test::Finally noLogo([this] { setting(QStringLiteral("Szamla logo"), QStringLiteral("0")); });
        fx->shop().logo(test::PlainPng(240, 120), place);
        const QString n = number();
        fx->invoice(n, {{"szallitocim", QStringLiteral("Minta Kft.\n1111 Budapest, Fő utca 1.\n"
                                                       "Adószám: 12345678-2-41")}});
        fx->item(n, {});
        const QString pdf = fx->dir.filePath(QStringLiteral("logo.pdf"));
        WriteReportPdf(previewDocument(n), pdf);
        QVERIFY(test::PdfText(pdf).contains(QStringLiteral("Adószám: 12345678-2-41")));
        // The row with an empty place is the invoice without a logo, so it must hold no picture;
        // each of the other rows holds exactly one.
        QCOMPARE(test::PdfImageCount(pdf), place.isEmpty() ? 0 : 1);
        const QStringList overlaps = test::PdfOverlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
    }

    // The item headings stand apart on the page: the unit's after the quantity's, the VAT rate's
    // after the net value's, each with a gap of at least a millimetre (2.8 points).
    void theItemHeadingsStandApart() {
        const QString n = number();
        fx->invoice(n, {});
        fx->item(n, {});
        const QString pdf = fx->dir.filePath(QStringLiteral("fejlec.pdf"));
        WriteReportPdf(previewDocument(n), pdf);
        const QList<test::PdfWord> words = test::PdfFirstPageWords(pdf);
        auto word = [&words](const QString& text) { return wordOf(words, text); };
        // Two pairs of neighbouring headings. wordOf takes the first match on the page, so the
        // case relies on the item headings coming before the VAT table, which has "Nettó" and
        // "Áfa" among its own headings.
        const std::pair<const char*, const char*> neighbours[] = {{"Mennyiség", "Mee"}, {"Nettó", "Áfa"}};
        for (const auto& [before, after] : neighbours) {
            const test::PdfWord left = word(QString::fromUtf8(before)),
                                right = word(QString::fromUtf8(after));
            QVERIFY2(left.height > 0 && right.height > 0, before);
            // The gap runs from the right edge of one word to the left edge of the next. One
            // millimetre is 72 / 25.4 = 2.83 points; touching or overlapping headings give zero or
            // a negative gap.
            QVERIFY2(right.left - left.right >= 2.8,
                     qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                    .arg(QString::fromUtf8(before))
                                    .arg(left.right)
                                    .arg(QString::fromUtf8(after))
                                    .arg(right.left)));
        }
    }

    // The two invoices point at each other through stornoszam, and storno = 1 marks the cancelling
    // one. Fixed numbers are used because the expected texts name both. The storno invoice is
    // bilingual through nyelv = "1", while the cancelled one stays Hungarian, so both directions
    // of the reference are read.
    void bilingualStornoInvoice() {
        loadLanguageSource();
        setting(QStringLiteral("Magyar illetoseg"), QStringLiteral("1"));
        fx->invoice(QStringLiteral("SZ-10/2026"),
                    {{"teljesites", QDate(2026, 2, 20)}, {"stornoszam", QStringLiteral("SZ-11/2026")}});
        fx->item(QStringLiteral("SZ-10/2026"), {});
        fx->invoice(
            QStringLiteral("SZ-11/2026"),
            {{"storno", 1}, {"stornoszam", QStringLiteral("SZ-10/2026")}, {"nyelv", QStringLiteral("1")}});
        // A quantity of -1 at 1 000 turns the whole line negative: -1 000 net, -270 VAT, -1 270
        // gross. The unit price stays positive, and the total is called a refund with its amount
        // in words without the sign.
        fx->item(QStringLiteral("SZ-11/2026"), {QStringLiteral("Tétel"), -1, 1000});
        const QString text = previewText(QStringLiteral("SZ-11/2026"));
        // Each part is looked for by itself, so their order on the page is not checked. Dates on
        // the bilingual invoice are written with spaces, "2026. 02. 20.", and on the Hungarian one
        // below without, "2026.02.20.".
        const QStringList expected{
            "Számlával egy tekintet alá eső okirat/Cancelled Invoice Sorszám/Invoice No. SZ-11/2026 1. "
            "eredeti példány/1. "
            "original copy",
            "Szállító/Sold by Vevő/Client",
            "Fizetési mód/ Method of payment Teljesítés időpontja/ Date of fulfilment",
            "Átutalás/Transfer 2026. 03. 02. 2026. 03. 02. 2026. 03. 10.",
            "Az okirat a következő számlához tartozik: SZ-10/2026 (Teljesítés időpontja: 2026. 02. 20.) "
            "Cancelled invoice of invoice SZ-10/2026 (Date of fulfilment: 2026. 02. 20.)",
            "Nettó/ Net",
            "Tétel -1 db 1 000 Ft -1 000 Ft 27% -270 Ft -1 270 Ft",
            "Összesen/Total -1 000 Ft -270 Ft -1 270 Ft",
            "Visszatérítendő végösszeg/Refund: -1 270 Ft azaz Egyezer-kettőszázhetven forint.",
            "Ez a stornó számla a Corvantis Kft. rendszerével készült. www.corvantis.hu "
            "This cancelling invoice was made with the system of Corvantis Kft. www.corvantis.hu",
            "A stornó számla a 34/1999 (XII.26) PM rendelettel módosított 24/1995 (XI.22) PM rendeletnek "
            "megfelel. "
            "The cancelling invoice complies with Decree 24/1995 (XI.22) PM as amended by Decree 34/1999 "
            "(XII.26) PM.",
            "A bizonylatot nyomtatta: Kovács Anna"};
        for (const QString& part : expected)
            QVERIFY2(text.contains(part), qPrintable(QStringLiteral("missing: %1").arg(part)));
        // The cancelled invoice names its storno invoice, without a date.
        QVERIFY(previewText(QStringLiteral("SZ-10/2026"))
                    .contains(QStringLiteral(
                        "Átutalás 2026.02.20. 2026.03.02. 2026.03.10. A számlához a következő okirat "
                        "tartozik: SZ-11/2026 Megnevezés")));
    }

    // A Hungarian invoice printed while the program shows English or German: its amounts as Hungarian
    // writes them, as its dates are, and each footer line once.
    void hungarianInvoiceFromAnotherProgramLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("LAN2");
        QTest::newRow("German") << QStringLiteral("LAN3");
    }
    void hungarianInvoiceFromAnotherProgramLanguage() {
        QFETCH(QString, language);
        loadLanguageSource();
        const QString n = number();
        fx->invoice(n, {{"kelt", QDate(2026, 3, 2)}});
        fx->item(n, {QStringLiteral("Kalapács"), 3, 10000});
        // Changed just for the print and put back before the first check, since a failing check
        // leaves the case at once and would hand the foreign language on to the next one.
        SetCurrentLanguage(language);
        // Hungarian groups thousands with a no-break space, which is replaced so that the expected
        // line can be written with plain ones: 3 * 10 000 = 30 000, VAT 8 100, gross 38 100.
        const QString text = previewText(n).replace(QChar::Nbsp, QLatin1Char(' '));
        SetCurrentLanguage(QStringLiteral("LAN1"));
        QVERIFY2(text.contains(QStringLiteral("Kalapács 3 db 10 000 Ft 30 000 Ft 27% 8 100 Ft 38 100 Ft")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2026.03.02.")), qPrintable(text));
        // A bilingual print writes each footer line in two languages. Where the second language is
        // Hungarian again the same sentence would stand twice, which the count catches.
        QCOMPARE(text.count(QStringLiteral("Ez a számla a Corvantis Kft. rendszerével készült.")), 1);
        QCOMPARE(text.count(QStringLiteral("PM rendeletnek megfelel.")), 1);
        // The program's own notation is back once the print is done.
        QCOMPARE(QLocale().toString(38100), QStringLiteral("38 100").replace(QLatin1Char(' '), QChar::Nbsp));
    }

    // A Hungarian invoice saved as a PDF while the program shows English or German: the name proposed
    // is in the program's language.
    void pdfCopyNameFollowsTheProgramLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("Hungarian") << QStringLiteral("LAN1") << QStringLiteral("Számla");
        QTest::newRow("English") << QStringLiteral("LAN2") << QStringLiteral("Invoice");
        QTest::newRow("German") << QStringLiteral("LAN3") << QStringLiteral("Rechnung");
    }
    void pdfCopyNameFollowsTheProgramLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        loadLanguageSource();
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {});
        test::ScriptedDialogs dialogs;
        QString proposed;
        test::SaveNextPdfAs(dialogs, fx->dir.filePath(QStringLiteral("nyelv.pdf")), &proposed);
        fx->selectInList(n);
        fx->module().PdfCopy = true;
        SetCurrentLanguage(language);
        // The result is kept and checked after the language is back, so that a failed print does
        // not leave the program in English or German.
        const bool printed = fx->module().PrintInvoice(true);
        SetCurrentLanguage(QStringLiteral("LAN1"));
        QVERIFY(printed);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The invoice itself is Hungarian in all three rows; just the word at the front of the
        // name changes, as in "Invoice - SZ-101-2026 - " and the day.
        QCOMPARE(proposed, QStringLiteral("%1 - %2 - %3.pdf")
                               .arg(title, QString(n).replace(QLatin1Char('/'), QLatin1Char('-')),
                                    QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    }

    // A bilingual print needs more room in the row with the payment method and the dates. The
    // Hungarian print that follows must not keep any of that layout: its payment method and dates
    // have to stand at the same height. The order of the two prints is therefore the point of the
    // case.
    void datesRowStaysOneLineAfterABilingualPrint() {
        loadLanguageSource();
        setting(QStringLiteral("Magyar illetoseg"), QStringLiteral("1"));
        const QString english = number();
        fx->invoice(english, {{"nyelv", QStringLiteral("1")}});
        fx->item(english, {});
        const QString hungarian = number();
        // The fulfilment date differs from the other dates of the invoice, so its text belongs to
        // one item of the page.
        fx->invoice(hungarian, {{"teljesites", QDate(2026, 2, 20)}});
        fx->item(hungarian, {});
        // Makes sure the first print really used the bilingual layout; without that the rest would
        // prove nothing.
        QVERIFY(previewText(english).contains(QStringLiteral("Átutalás/Transfer")));
        const ReportDocument doc = previewDocument(hungarian);
        // Looks for an item made of exactly this one line, so a value that was wrapped or joined
        // with another is not found. A missing text gives -1, and the check that the first top is
        // above zero keeps missing texts from passing as equal.
        auto topOf = [&](const QString& text) {
            for (const ReportPageItem& item : doc.pages[0].items)
                if (item.lines == QStringList{text})
                    return item.rect.top();
            return -1.0;
        };
        const double performed = topOf(QStringLiteral("2026.02.20."));
        QVERIFY(performed > 0);
        QCOMPARE(topOf(QStringLiteral("2026.03.10.")), performed);
        QCOMPARE(topOf(QStringLiteral("Átutalás")), performed);
    }

    void twoPageCorrectiveInvoice() {
        const QString n = QStringLiteral("SZ-21/2026");
        fx->invoice(QStringLiteral("SZ-20/2026"), {{"teljesites", QDate(2026, 2, 25)}});
        fx->invoice(n, {{"helyesbito", 1}, {"helyesbitoszam", QStringLiteral("SZ-20/2026")}});
        // The corrected invoice's 20 lines reversed (group 1), then the 20 correct lines.
        fx->correctiveLines(n, 20);
        const QStringList pages = previewPages(n);
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages[0].startsWith(QStringLiteral(
                     "Számlával egy tekintet alá eső okirat Sorszám SZ-21/2026 1. eredeti példány")),
                 qPrintable(pages[0].left(100)));
        QVERIFY(pages[0].contains(
            QStringLiteral("Az okirat a következő számlához tartozik: SZ-20/2026 (Teljesítés időpontja: "
                           "2026.02.25.)")));
        QVERIFY(pages[0].contains(
            QStringLiteral("Régi tétel 1 -1 db 5 000 Ft -5 000 Ft 27% -1 350 Ft -6 350 Ft")));
        QVERIFY(pages[0].contains(QStringLiteral("1.oldal")));
        QVERIFY(pages[0].contains(QStringLiteral("(folytatás a(z) 2. oldalon)")));
        QVERIFY(pages[1].contains(QStringLiteral("(folytatás a(z) 1. oldalról)")));
        QVERIFY(pages[1].contains(QStringLiteral("2.oldal")));
        // The second page is the last one, so it must not announce a further page. The note at its
        // top ends in "oldalról)" and does not match.
        QVERIFY(!pages[1].contains(QStringLiteral("oldalon)")));
        const QString all = pages.join(QLatin1Char(' '));
        // Each group ends with its own VAT table, the reversed lines first.
        const int reversedTable = int(all.indexOf(QStringLiteral("27% -100 000 Ft -27 000 Ft -127 000 Ft")));
        // The two tables differ in sign and amount, so each can be found by its own line: 20
        // reversed lines of 5 000 make -100 000 with -27 000 VAT, and the correct lines make 80
        // 000 with 21 600 VAT.
        const int correctTable = int(all.indexOf(QStringLiteral("27% 80 000 Ft 21 600 Ft 101 600 Ft")));
        // The space after the number matters: "Új tétel 1 " would otherwise also match "Új tétel
        // 10" and those after it. The order proved is reversed lines, their table, correct lines,
        // their table.
        QVERIFY(reversedTable > all.indexOf(QStringLiteral("Régi tétel 20 ")));
        QVERIFY(reversedTable < all.indexOf(QStringLiteral("Új tétel 1 ")));
        QVERIFY(correctTable > all.indexOf(QStringLiteral("Új tétel 20 ")));
        // 101 600 - 127 000 = -25 400. The figure keeps its sign, while the words give the amount
        // without it.
        QVERIFY(all.contains(
            QStringLiteral("Visszatérítendő végösszeg: -25 400 Ft, azaz Huszonötezer-négyszáz forint.")));
        QVERIFY(all.contains(
            QStringLiteral("Eredeti összeg Helyes összeg Különbség Nettó: 100 000 Ft 80 000 Ft -20 000 Ft "
                           "Áfa: 27 000 Ft 21 600 Ft -5 400 Ft Bruttó: 127 000 Ft 101 600 Ft -25 400 Ft")));
        QVERIFY(
            all.contains(QStringLiteral("Ez a helyesbítő számla a Corvantis Kft. rendszerével készült.")));
    }

    void payableTotalIsRoundedAndWritten() {
        const QString n = number();
        fx->invoice(n, {{"kerekit05", 1}, {"fizetesimod", 2}});
        fx->item(n, {QStringLiteral("Kávé"), 1, 9718}); // 9 718 + 2 624 VAT = 12 342
        const QString text = previewText(n);
        // The total of 12 342 goes to the nearest 5, which is 12 340, and the -2 is shown on a
        // line of its own. The words are those of the rounded amount.
        QVERIFY2(text.contains(QStringLiteral(
                     "Összesen 9 718 Ft 2 624 Ft 12 342 Ft Kerekítés -2 Ft Fizetendő végösszeg: 12 340 Ft, "
                     "azaz Tizenkettőezer-háromszáznegyven forint.")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Készpénz")));
        // With the early-payment line the percent follows the factor.
        setting(QStringLiteral("LGTREND"), QStringLiteral("1"));
        // (1 - 0.97) * 100 gives the 3 % in the text. The amount starts from the rounded total: 12
        // 340 * 0.97 = 11 969.8, printed as 11 970; from the unrounded 12 342 it would be 11 972.
        setting(QStringLiteral("LGSzazalek"), QStringLiteral("0,97"));
        QVERIFY2(previewText(n).contains(QStringLiteral(
                     "Amennyiben nincs lejárt tartozása 3 % skontóval utalható összeg: 11 970 Ft")),
                 qPrintable(previewText(n)));
    }

    void advanceDeductionAndReverseChargeTables() {
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {QStringLiteral("Munkadíj"), 1, 10000});
        fx->item(n, {QStringLiteral("Fordított adózású"), 1, 5000, QStringLiteral("16"), 0});
        // elolegszam makes a line an advance deduction, which moves it into the first table. The
        // rate of 27 % is used by a deduction and an ordinary line, the 5 % by a deduction alone.
        fx->item(
            n,
            {QStringLiteral("Előleg levonása"), -1, 4000, QStringLiteral("27"), 27, {}, {{"elolegszam", 7}}});
        fx->item(
            n,
            {QStringLiteral("Előleg levonása"), -1, 1000, QStringLiteral("5"), 5, {}, {{"elolegszam", 7}}});
        const QString text = previewText(n);
        // The VAT codes in their order (5, 16, 27); a code that only the deductions use is in the advance
        // and total tables alone.
        const QString advances =
            QStringLiteral("Előlegek Áfa % Nettó ÁFA Bruttó 5% -1 000 Ft -50 Ft -1 050 Ft "
                           "27% -4 000 Ft -1 080 Ft -5 080 Ft Összesen -5 000 Ft -1 130 Ft -6 130 Ft");
        const QString others =
            QStringLiteral("Egyéb tételek Áfa % Nettó ÁFA Bruttó FAD 5 000 Ft - Ft 5 000 Ft "
                           "27% 10 000 Ft 2 700 Ft 12 700 Ft Összesen 15 000 Ft 2 700 Ft 17 700 Ft");
        // Sums the two tables above, code by code: for 27 % it is 10 000 - 4 000 = 6 000 net and 2
        // 700 - 1 080 = 1 620 VAT. The closing 11 570 is the payable total checked below.
        const QString both =
            QStringLiteral("Összesen Áfa % Nettó ÁFA Bruttó 5% -1 000 Ft -50 Ft -1 050 Ft FAD 5 000 Ft - Ft "
                           "5 000 Ft 27% 6 000 Ft 1 620 Ft 7 620 Ft Összesen 10 000 Ft 1 570 Ft 11 570 Ft");
        for (const QString& table : {advances, others, both})
            QVERIFY2(text.contains(table), qPrintable(QStringLiteral("missing: %1 in %2").arg(table, text)));
        QVERIFY(text.indexOf(advances) < text.indexOf(others));
        QVERIFY(text.indexOf(others) < text.indexOf(both));
        // Code 16 is printed as "FAD" in place of a percentage, and its zero VAT as a dash.
        QVERIFY(text.contains(QStringLiteral("Fordított adózású 1 db 5 000 Ft 5 000 Ft FAD - Ft 5 000 Ft")));
        QVERIFY(text.contains(QStringLiteral("Fizetendő végösszeg: 11 570 Ft,")));
    }

    void simplifiedInvoiceShowsTheVatContent() {
        const QString n = number();
        fx->invoice(n, {{"egyszerusitett", 1}});
        // The simplified invoice shows gross prices: 2 * 500 net with 270 VAT is 1 270, so a piece
        // costs 635. The share of VAT within the gross is 27 / 127 = 21.26 %, and this is the rate
        // its table prints before the usual 27 %.
        fx->item(n, {QStringLiteral("Kenyér"), 2, 500});
        // A rate deleted since (no VAT-rate row) on a free line: its fraction of a zero gross is 0,00 %.
        fx->item(n, {QStringLiteral("Ajándék"), 1, 0, QStringLiteral("99"), 18});
        const QString text = previewText(n);
        QVERIFY2(
            text.startsWith(
                QStringLiteral("Egyszerűsített adattartalmú számla Sorszám %1 1. eredeti példány").arg(n)),
            qPrintable(text.left(80)));
        QVERIFY2(text.contains(QStringLiteral("Kenyér 2 db 635 Ft 1 270 Ft")), qPrintable(text));
        // The rate column and the gross column of the VAT table, line by line.
        QVERIFY(text.contains(QStringLiteral("21,26 % (27%) 1 270 Ft 0,00 % (18%) 0 Ft")));
        QVERIFY(text.contains(QStringLiteral("Az áthárított adó százalékértéke")));
        QVERIFY(!text.contains(QStringLiteral("Áfaérték")));
    }

    void vatInTheVatCurrency() {
        const QString n = number();
        fx->invoice(n, {{"valutanem", QStringLiteral("EUR")},
                        {"valutakod", 2},
                        {"arfolyam", 400.0},
                        {"afavalutanem", QStringLiteral("Ft")},
                        {"afaarfolyam", 400.0}});
        // Net 100 and VAT 27 are in euros with two decimals. The VAT column in forints is 27 * 400
        // = 10 800, while net and gross stay in the invoice's own currency.
        fx->item(n, {QStringLiteral("Szolgáltatás"),
                     1,
                     100,
                     QStringLiteral("27"),
                     27,
                     {{"valutakod", 2}, {"arfolyam", 400.0}, {"knetto", 2}, {"kafa", 2}, {"kbrutto", 2}}});
        QVERIFY2(previewText(n).contains(QStringLiteral("27% 100,00 EUR 27,00 EUR 10 800 Ft 127,00 EUR")),
                 qPrintable(previewText(n)));
        QVERIFY(previewText(n).contains(QStringLiteral("ÁFA (Ft)")));
        // Dated before the optional-VAT date the column is not printed.
        fx->db().exec(QStringLiteral("UPDATE kimeno SET kelt = '2007-06-01' WHERE szamlaszam = ?"), {n});
        QVERIFY(!previewText(n).contains(QStringLiteral("ÁFA (Ft)")));
    }

    void vatFreeInvoicePrintsNoVatTable() {
        setting(QStringLiteral("Szamla arukod nyomtatasa"), QStringLiteral("1"));
        const QString n = number();
        fx->invoice(n, {{"afanelkul", 1}});
        // The item has a 5 % rate of its own, but afanelkul on the invoice overrides it: the line
        // shows the net of 3 000 twice, as unit price and value, without rate, VAT or gross, and
        // the payable total follows directly with no table between.
        fx->item(n, {QStringLiteral("Könyv"), 1, 3000, QStringLiteral("5"), 5});
        const QString text = previewText(n);
        QVERIFY(!text.contains(QStringLiteral("Áfa %")));
        QVERIFY2(text.contains(QStringLiteral("Könyv 1 db 3 000 Ft 3 000 Ft Fizetendő végösszeg:")),
                 qPrintable(text));
    }

    void itemLinesWithDiscountRemarkAndTerms() {
        const QString n = number();
        fx->invoice(n, {{"is_szallfelt", QStringLiteral("EXW")}});
        // The stored price of 9 000 is the one after the discount, and eredetiegysegar keeps the
        // 10 000 before it. The first line prints 2 * 10 000 = 20 000 with 5 400 VAT; the line
        // below it 2 * 9 000 = 18 000 with 4 860 VAT, 22 860 in all.
        fx->item(n, {QStringLiteral("Asztal"),
                     2,
                     9000,
                     QStringLiteral("27"),
                     27,
                     {{"eredetiegysegar", 10000.0}},
                     {{"engedmenyszazalek", 10.0}}});
        // Remarks print with the remark settings on, or for the VAT codes that need them (14 among them).
        fx->item(n, {QStringLiteral("Bérlet"),
                     1,
                     1000,
                     QStringLiteral("14"),
                     0,
                     {},
                     {{"hosszumegjegyzes", QStringLiteral("Tárgyi adómentes")}}});
        // The remark settings are left alone here and the code is 27, so this remark has to stay
        // off the paper, although it is stored just like the one of the line before.
        fx->item(n, {QStringLiteral("Szék"),
                     1,
                     1000,
                     QStringLiteral("27"),
                     27,
                     {},
                     {{"hosszumegjegyzes", QStringLiteral("Csak belső megjegyzés")}}});
        const QString text = previewText(n);
        QVERIFY2(text.contains(QStringLiteral(
                     "Asztal 2 db 10 000 Ft 20 000 Ft 27% 5 400 Ft 25 400 Ft 10,00 % árengedménnyel: "
                     "9 000 Ft 18 000 Ft 4 860 Ft 22 860 Ft")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Tárgyi adómentes")));
        QVERIFY(!text.contains(QStringLiteral("Csak belső megjegyzés")));
        QVERIFY(text.contains(QStringLiteral("Szállítási feltétel: EXW")));
    }

    // The same invoice is previewed three times and only the user changes. The login name kovacs
    // is printed as the person's full name, szabo is printed as the login name itself, and an
    // administrator's print has no such line at all.
    void footerNamesWhoPrinted() {
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {});
        QVERIFY(previewText(n).endsWith(QStringLiteral("A bizonylatot nyomtatta: Kovács Anna")));
        fx->dm().LoggedInUserName = QStringLiteral("szabo");
        QVERIFY(previewText(n).endsWith(QStringLiteral("A bizonylatot nyomtatta: szabo")));
        fx->module().IsAdministrator = [] { return true; };
        QVERIFY(!previewText(n).contains(QStringLiteral("A bizonylatot nyomtatta")));
    }

    // One date before the first limit, one in each of the two periods between the limits and one
    // after the last. The first and the last share the empty suffix, so the general text is used
    // on both sides.
    void complianceTextByInvoiceDate_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("2007") << QDate(2007, 5, 1) << "";
        QTest::newRow("2008 spring") << QDate(2008, 5, 1) << "2008";
        QTest::newRow("2009") << QDate(2009, 1, 15) << "20081001";
        QTest::newRow("2011") << QDate(2011, 2, 1) << "";
    }
    void complianceTextByInvoiceDate() {
        QFETCH(QDate, date);
        QFETCH(QString, suffix);
        // The choice is tested directly with its three limits, then through a print, where the
        // limits are the module's own.
        QCOMPARE(LegalTextSuffix(date, QDate(2008, 3, 1), QDate(2008, 10, 1), QDate(2010, 4, 1)), suffix);
        const QString n = number();
        fx->invoice(n, {{"kelt", date}});
        fx->item(n, {});
        // Declared before the first DELETE, so the rows made here are removed even when a check
        // below fails.
        const test::Finally rows([this] {
            fx->dm().RendszerConnection.exec(
                QStringLiteral("DELETE FROM language WHERE frm = 'DMSzamlaNyomt'"));
            CloseLanguageQueries();
        });
        // Texts left by a case that loaded the language source would include other suffixes. With
        // one row in place, under the suffix expected, a print that chose another suffix would not
        // find this text.
        fx->dm().RendszerConnection.exec(QStringLiteral("DELETE FROM language WHERE frm = 'DMSzamlaNyomt'"));
        fx->dm().RendszerConnection.exec(
            QStringLiteral(
                "INSERT INTO language (o_type, frm, str_key, lan1) VALUES ('D', 'DMSzamlaNyomt', ?, ?)"),
            {QStringLiteral("msgSzamlaMegfelel") + suffix,
             QStringLiteral("A számla megfelel (%1).").arg(suffix)});
        CloseLanguageQueries();
        QVERIFY(previewText(n).contains(QStringLiteral("A számla megfelel (%1).").arg(suffix)));
    }

    void incomingInvoicePrintsButCountsNothing() {
        // An outgoing invoice with the same number as the supplier's, with one copy stored. Were
        // the incoming print counted by its number, this is the row it would change, and the last
        // check would read 2.
        const QString supplierNumber = QStringLiteral("SZ-300/2026");
        fx->invoice(supplierNumber, {{"peldanyszam", 1}});
        fx->shop().insert(QStringLiteral("bejovo"),
                          {{"kod", 41},
                           {"szamlaszam", supplierNumber},
                           {"kelt", QDate(2026, 3, 1)},
                           {"teljesites", QDate(2026, 3, 1)},
                           {"esedekesseg", QDate(2026, 3, 9)},
                           {"fizetesimod", 1},
                           {"csopkod", 0},
                           {"rontott", 0},
                           {"ugyfelkod", 0},
                           {"ugyfelcimkod", 0},
                           {"valutanem", QStringLiteral("Ft")},
                           {"hazikod", 0},
                           {"fokonyv", 0},
                           {"naplofokonyv", 0},
                           {"netto", 1000.0},
                           {"brutto", 1270.0},
                           {"kiegyenlitve", 0.0},
                           {"afanelkul", 0},
                           {"kegysegar", 2},
                           {"kmennyiseg", 0},
                           {"knetto", 0},
                           {"megjegyzes", QStringLiteral("Beérkezett a raktárba.")},
                           {"egyedicim", QStringLiteral("Beszállító Zrt.\r\n3000 Hatvan")}});
        // The items of an incoming invoice hang on its kod, here 41, and not on its number, since
        // a supplier's number may repeat one of the company's own. The movement code "Q" marks
        // them as such.
        fx->item(QStringLiteral("41"), {QStringLiteral("Alkatrész"),
                                        1,
                                        1000,
                                        QStringLiteral("27"),
                                        27,
                                        {{"mozgaskod", QStringLiteral("Q")}}});
        SqlDataSet& list = fx->dm().BejovoSzamlaLekQuery;
        // Closed and opened again so that the list holds the row just inserted; locate then makes
        // it the current one, which is the one the module prints.
        list.close();
        list.open();
        QVERIFY(list.locate(QStringLiteral("kod"), {41}));
        fx->resetRequest();
        fx->module().IncomingInvoice = true;
        fx->module().WithStockReceipt = true;
        // Points the data source at the list of incoming invoices, so that the module takes its
        // invoice from there and not from the outgoing ones.
        fx->dm().SzamlaLekQueryds.setDataSet(&list);
        QVERIFY(fx->module().PrintInvoice(true));
        const QStringList jobs = fx->takeJobs();
        QCOMPARE(jobs.size(), 1);
        const QString text = fx->jobText(jobs[0]);
        QVERIFY2(text.startsWith(QStringLiteral("Bejövő számla nyomtatvány (készletrevétellel)")),
                 qPrintable(text.left(100)));
        QVERIFY(text.contains(QStringLiteral("SZ-300/2026 (41)")));
        QVERIFY(text.contains(QStringLiteral("Vevő: Szállító:")));
        QVERIFY(text.contains(QStringLiteral("Beérkezett a raktárba.")));
        QVERIFY2(text.contains(QStringLiteral("Alkatrész 1 db 1 000 Ft 1 000 Ft 27% 270 Ft 1 270 Ft")),
                 qPrintable(text));
        // The print is logged as a first print, although no copy is counted for it.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].id, 15001);
        QCOMPARE(fx->storedCopies(supplierNumber), 1);
    }

    void eventAndCountAreOneTransaction() {
        const QString n = number();
        fx->invoice(n, {{"peldanyszam", 4}});
        fx->item(n, {});
        const auto saved = Session().LogEvent;
        const test::Finally logged([saved] { Session().LogEvent = saved; });
        // The log is made to fail in the middle of the bookkeeping of a print. If the count were
        // written on its own it would already be above 4; with both in one transaction it comes
        // back to 4, and the connection must not be left inside the transaction.
        Session().LogEvent = [](int, int, const QString&, const QString&) {
            throw ECorvantis(MessageText(QStringLiteral("Az eseménynapló nem írható.")));
        };
        try {
            fx->printFromList(n, true);
            QFAIL("the failed event log went unnoticed");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), QStringLiteral("Az eseménynapló nem írható."));
        }
        QCOMPARE(fx->storedCopies(n), 4);
        QVERIFY(!fx->dm().ADOConnection1.inTransaction());
    }

    void reprintFromThePreviewCountsItsCopies() {
        setting(QStringLiteral("Szamla peldany"), QStringLiteral("2"));
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {});
        // Used for both previews of this case. The second handler is added after the first has
        // been checked as done.
        test::ScriptedDialogs dialogs;
        QList<bool> offered;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            offered << SPreviewForm1().ToolButton1->isEnabled() << SPreviewForm1().PDFNyomtBtn->isVisible();
            // Prints from inside the open preview. The copies follow the same rules as a print
            // straight from the list: the setting gives two jobs, marked one by one, with one
            // event and a count of 2.
            SPreviewForm1().Print();
        });
        fx->printFromList(n, false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(offered, (QList<bool>{true, true}));
        const QStringList jobs = fx->takeJobs();
        QCOMPARE(jobs.size(), 2);
        QVERIFY(
            fx->jobText(jobs[0]).startsWith(QStringLiteral("Számla Sorszám %1 1. eredeti példány").arg(n)));
        QVERIFY(fx->jobText(jobs[1]).startsWith(QStringLiteral("Számla Sorszám %1 2. példány").arg(n)));
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].id, 15001);
        QCOMPARE(fx->events[0].remark, QStringLiteral("Utólagos nyomtatás\r\nPéldányszám: 2"));
        QCOMPARE(fx->storedCopies(n), 2);
        // A print image from the editor offers no print.
        test::FakeInvoiceWindow window;
        window.set(QStringLiteral("SZAMLASZAM"), n);
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            offered << SPreviewForm1().ToolButton1->isVisible() << SPreviewForm1().PDFNyomtBtn->isVisible();
            SPreviewForm1().reject();
        });
        fx->resetRequest();
        fx->module().PrintFromList = false;
        fx->module().PrintFromEditor = true;
        // PrintImage asks for a picture of the invoice still in the editor, so both the print and
        // the PDF button have to be hidden in its preview.
        fx->module().PrintImage = true;
        fx->module().Source = &window;
        fx->module().PrintInvoice(false);
        // The list goes on from the first preview, whose two values stand at its start.
        QCOMPARE(offered.mid(2), (QList<bool>{false, false}));
    }

    // A query made for each item would make the second count larger by dozens. The texts and
    // prices of the items differ from line to line, so a print that looks something up for each
    // new value would show as well.
    void statementsDoNotGrowWithTheItems() {
        QList<int> counts;
        for (int items : {3, 60}) {
            const QString n = number();
            fx->invoice(n);
            for (int i = 0; i < items; ++i)
                fx->item(n, {QStringLiteral("Tétel %1").arg(i), 1, 100.0 + i});
            fx->selectInList(n);
            // Started after the invoice is stored and selected, so the statements of the
            // preparation are not counted. It watches both connections, the company's and the
            // system's, as the print reads from the two.
            DbStatementTrace trace({&fx->dm().ADOConnection1, &fx->dm().RendszerConnection});
            QVERIFY(fx->module().PrintInvoice(true));
            counts << trace.statements();
        }
        // Guards the comparison below: a trace that saw nothing would give zero twice and pass.
        QVERIFY(counts[0] > 0);
        QCOMPARE(counts[1], counts[0]);
    }

    void productFeeTexts_data() {
        QTest::addColumn<QString>("kt3");
        QTest::addColumn<QList<double>>("quantities"); // other, "H", "Ú", "k"
        QTest::addColumn<bool>("secondTemplate");
        QTest::addColumn<bool>("groupRow");
        QTest::addColumn<QString>("text");
        const QString h = QStringLiteral("Díj a Palack után (\"H\" díjtétel): 20,00 Ft");
        const QString u = QStringLiteral("Díj a Palack után (\"Ú\" díjtétel): 5,00 Ft");
        const QString k = QStringLiteral("Díj a Palack után (\"k\" díjtétel): 1,50 Ft");
        // The classes with a quantity each get a line, in the order of the array, joined with CR
        // LF; the ones without are left out although they have an amount.
        QTest::newRow("H and Ú") << "00" << QList<double>{0, 1, 1, 0} << false << false << h + "\r\n" + u;
        // A code whose second character is 9 turns the choice round: "H" and "Ú" have quantities
        // too, but just the "k" line is printed.
        QTest::newRow("k only where the code ends in 9")
            << "09" << QList<double>{0, 1, 1, 1} << false << false << k;
        // A code of one character has no second one to look at, so even "9" takes the ordinary way
        // and its "k" quantity is passed over.
        QTest::newRow("short code counts as not 9")
            << "9" << QList<double>{0, 1, 0, 1} << false << false << h;
        // With a second template the "Ú" class no longer gets a line from the first one. Its
        // amounts go into the second template instead, here the exemption of 2.
        QTest::newRow("second template: one line and the Ú amounts")
            << "00" << QList<double>{0, 1, 1, 0} << true << false << h + "\r\nMentes: 2,00 Ft";
        QTest::newRow("item without quantities") << "00" << QList<double>{0, 0, 0, 0} << false << false << "";
        // An ordinary item without quantities prints nothing, but a row of the group block has to
        // say something: a zero and the currency name it was given.
        QTest::newRow("group row without quantities")
            << "00" << QList<double>{0, 0, 0, 0} << false << true << "0 EUR";
    }
    void productFeeTexts() {
        QFETCH(QString, kt3);
        QFETCH(QList<double>, quantities);
        QFETCH(bool, secondTemplate);
        QFETCH(bool, groupRow);
        QFETCH(QString, text);
        ProductFeeRow row;
        row.kt3 = kt3;
        row.megnevezes = QStringLiteral("Palack");
        // No space stands before [DIJTETEL], because the text put in its place brings its own:
        // "után" becomes "után (\"H\" díjtétel)".
        row.szoveg = QStringLiteral("Díj a [KTKODMEGNEVEZES] után[DIJTETEL]: [FIZETENDO] Ft");
        if (secondTemplate)
            row.szoveg2 = QStringLiteral("Mentes: [MENTESSEGMERTEK] Ft");
        // All the classes get their amounts in every row, so whether a line is printed can depend
        // on the quantity alone.
        const double payable[4] = {0, 20, 5, 1.5};
        for (int c = 0; c < 4; ++c) {
            row.quantity[c] = quantities[c];
            row.payable[c] = payable[c];
        }
        // Index 2 is the "Ú" class, in the same order as the quantities.
        row.exemption[2] = 2;
        QCOMPARE(ProductFeeRowText(row, groupRow, QStringLiteral("EUR")), text);
    }

    void storedProductFeeBlocks() {
        setting(QStringLiteral("KornyVedelmiTermekdij nyomtatas"), QStringLiteral("1"));
        const QString n = number();
        fx->invoice(n, {{"kt_info", 1}, {"kt_info_teteles", 1}});
        // The number returned identifies the stored item line, and the fee rows below refer to it.
        const int row = fx->item(n, {QStringLiteral("Ásványvíz"), 2, 150});
        test::ShopFixture& shop = fx->shop();
        const int component =
            shop.productFeeComponent(QStringLiteral("1501"), QStringLiteral("021"), QStringLiteral("00"),
                                     QStringLiteral("01"), QStringLiteral("Műanyag palack"));
        const int rateH = shop.productFeeRate(component, 1, 20, 1);
        const int rateU = shop.productFeeRate(component, 2, 5, 1);
        // Two fee rows for one component, category 1 printing as "H" and 2 as "Ú". Their amounts
        // of 40 and 10 differ, so a text that took the other row's amount would be seen.
        for (const auto& [rate, category, fee] : {std::tuple{rateH, 1, 40.0}, std::tuple{rateU, 2, 10.0}})
            shop.insert(QStringLiteral("konyv_ktkod"), {{"konyvsorszam", row},
                                                        {"kt_osszetevokod", component},
                                                        {"kt_osszetevo_dijtetelkod", rate},
                                                        {"kt1", QStringLiteral("1501")},
                                                        {"kt2", QStringLiteral("021")},
                                                        {"kt3", QStringLiteral("00")},
                                                        {"kt4", QStringLiteral("01")},
                                                        {"ktkod", QStringLiteral("15010210001")},
                                                        {"megnevezes", QStringLiteral("Műanyag palack")},
                                                        {"mennyiseg", 0.5},
                                                        {"dijtetel", category == 1 ? 20.0 : 5.0},
                                                        {"dijtetel_tipus", category},
                                                        {"kedvezmenymertek", 0.0},
                                                        {"mentessegmertek", 0.0},
                                                        {"fizetendo_dij", fee}});
        const QString text = previewText(n);
        const QString h = QStringLiteral(
            "A Műanyag palack környezetvédelmi termékdíj összege a bruttó árból (\"H\" díjtétel) 40,00 Ft.");
        const QString u = QStringLiteral(
            "A Műanyag palack környezetvédelmi termékdíj összege a bruttó árból (\"Ú\" díjtétel) 10,00 Ft.");
        // Under the item, and in the block of the whole invoice with the quantity over the invoice.
        QVERIFY2(text.contains(QStringLiteral("Ásványvíz 2 db 150 Ft 300 Ft 27% 81 Ft 381 Ft ") + h +
                               QLatin1Char(' ') + u),
                 qPrintable(text));
        QVERIFY2(
            text.contains(
                QStringLiteral("KT kód Mennyiség Környezetvédelmi termékdíj információk 15010210001 1 ") + h),
            qPrintable(text));
    }

    // The same blocks as in the stored case, but from the fee lines of the editor's window. KTID =
    // 1 ties them to the item. The item block gets its own switch from the "KT teteles" setting
    // here, where the stored invoice has it in a column.
    void windowProductFeeBlocksTakeTheLinesInUse() {
        setting(QStringLiteral("KornyVedelmiTermekdij nyomtatas"), QStringLiteral("1"));
        setting(QStringLiteral("KT teteles"), QStringLiteral("1"));
        const QString n = number();
        fx->invoice(n);
        test::FakeInvoiceWindow window;
        window.set(QStringLiteral("SZAMLASZAM"), n);
        window.addItem({{"arumegnevezes", "Üdítő"},
                        {"mennyiseg", 1.0},
                        {"EgysegAr", 100.0},
                        {"Netto", 100.0},
                        {"kedvezmenyesNetto", 100.0},
                        {"afakod", "27"},
                        {"afakulcs", 27.0},
                        {"Afaertek", 27.0},
                        {"kedvezmenyesAfaertek", 27.0},
                        {"Brutto", 127.0},
                        {"kedvezmenyesBrutto", 127.0},
                        {"mee", "db"},
                        {"KTID", 1}});
        const auto line = [&](const char* code, const char* name, int category, double fee, bool inUse,
                              double quantity) {
            window.addFeeLine({{"KTID", 1},
                               {"HASZNALATBAN", inUse},
                               {"KT1", "1501"},
                               {"KT2", "021"},
                               {"KT3", "00"},
                               {"KT4", "01"},
                               {"KTKOD", code},
                               {"MEGNEVEZES", name},
                               {"MENNYISEG", quantity},
                               {"DIJTETEL", 20.0},
                               {"DIJTETEL_TIPUS", category},
                               {"KEDVEZMENYMERTEK", 0.0},
                               {"MENTESSEGMERTEK", 0.0},
                               {"FIZETENDO_DIJ", fee},
                               {"TETELMENNYISEG", quantity}});
        };
        // The lines of one code apart from each other still make one row; a line not in use counts nowhere.
        line("15010210001", "Palack", 1, 4, true, 0.2);
        line("15010210002", "Kupak", 1, 1, false, 0.1);
        line("15010210001", "Palack", 2, 2, true, 0.2);
        // In use, but with neither quantity nor fee. It prints nothing under the item, and in the
        // group block it gives "0" for the quantity and "0 EUR" for the text.
        line("15010210003", "Címke", 0, 0, true, 0);
        window.copies = QStringLiteral("1");
        // A currency other than that of the invoice, so the "0 EUR" of the group block can have
        // come just from the session. The item amounts stay in Ft.
        Session().BaseCurrencyName = QStringLiteral("EUR");
        const test::Finally currency([] { Session().BaseCurrencyName = QStringLiteral("Ft"); });
        fx->resetRequest();
        fx->module().PrintFromList = false;
        fx->module().PrintFromEditor = true;
        fx->module().Source = &window;
        QVERIFY(fx->module().PrintInvoice(true));
        const QString text = fx->jobText(fx->takeJobs().value(0));
        const QString h = QStringLiteral(
            "A Palack környezetvédelmi termékdíj összege a bruttó árból (\"H\" díjtétel) 4,00 Ft.");
        const QString u = QStringLiteral(
            "A Palack környezetvédelmi termékdíj összege a bruttó árból (\"Ú\" díjtétel) 2,00 Ft.");
        QVERIFY2(text.contains(QStringLiteral("Üdítő 1 db 100,00 Ft 100 Ft 27% 27 Ft 127 Ft ") + h +
                               QLatin1Char(' ') + u),
                 qPrintable(text));
        // The line not in use must be missing from the item block and the group block alike,
        // although it has a quantity and a fee.
        QVERIFY(!text.contains(QStringLiteral("Kupak")));
        // The group block: the code without quantities says "0" and the base currency's name.
        QVERIFY2(text.contains(QStringLiteral("15010210001 0,2 ") + h), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("15010210003 0 0 EUR")), qPrintable(text));
    }
};

// The generated moc code is included after this line because the class with Q_OBJECT is declared
// in a source file and not in a header.
CV_TEST_MAIN(TestInvoicePrint)
#include "test_invoiceprint.moc"
