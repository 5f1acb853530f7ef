// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice print on a company: copies counted and logged (first print, reprint, editor copies,
// bound sheets), copies and sheets refused before any output, the printer needed only for printer
// output, the PDF and electronic copies, a bilingual storno invoice and a two-page corrective invoice
// read back from the PDF, the payable total with its rounding and words, simplified and VAT-free
// invoices, the footer with the person who printed, an incoming invoice, the event and the count in
// one transaction, and a fixed number of statements whatever the number of items.
#include "InvoicePrintFixture.h"
#include "PdfTools.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "printing/PdfExport.h"
#include "printing/invoice/InvoiceCaptions.h"
#include "printing/preview/ReportViewer.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFileDialog>
#include <QPainter>

using namespace cv;
using cv::test::Folded;

namespace {

// Name of the value under the registry key "Beállítások" that sets the bound sheets. init() writes
// 0 to it before each case, so the "3" and "sok" written by boundSheetsPrintOnePass() do not reach
// the cases after it.
const QString kBound = QStringLiteral("Befűzött lapok száma");

} // namespace

// One fixture serves all the cases, so the database and the print module keep their state from one
// case to the next. Cases stay apart because init() resets what they share and because each works
// on its own invoice numbers, taken from number() or written out in full.
class TestInvoicePrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::InvoicePrintFixture> fx;
    // Raised before use, so the first number is SZ-101/2026. The numbers written out in the last
    // two cases (10, 11, 20 and 21) lie below this range and cannot collide with it.
    int m_number = 100;

    // A new invoice number, so that each case makes its own state.
    QString number() { return QStringLiteral("SZ-%1/2026").arg(++m_number); }

    // The preview's pages of a print from the list, read back from a PDF of them.
    QStringList previewPages(const QString& invoice) {
        // The script has to be in place before printFromList() is called: the handler runs during
        // that call, fills pages through the captured reference and closes the preview, so pages
        // is complete when the call returns.
        test::ScriptedDialogs dialogs;
        QStringList pages;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            // The document comes from the viewer itself, so the text checked is that of the pages
            // the preview holds. It goes through a PDF so that the cases can compare plain text.
            const ReportDocument& doc = SPreviewForm1().Viewer()->document();
            const QString file = fx->dir.filePath(QStringLiteral("preview.pdf"));
            WriteReportPdf(doc, file);
            for (const QString& page : test::PdfPageTexts(file))
                pages << Folded(page);
            // An aid for looking at the layout: with the variable set to a file name, the first
            // page is also saved there as a picture. No check depends on it. The size is an A4
            // page at 150 dots per inch (210 mm / 25.4 * 150 = 1240), to match the 150 given to
            // drawPage().
            if (qEnvironmentVariableIsSet("CV_INVOICE_PNG")) {
                QImage image(QSize(1240, 1754), QImage::Format_ARGB32);
                image.fill(Qt::white);
                QPainter p(&image);
                doc.drawPage(p, 0, 150);
                // The painter has to finish before the image is saved, as it is still attached to
                // the image until then.
                p.end();
                image.save(qEnvironmentVariable("CV_INVOICE_PNG"));
            }
            // Closes the preview from inside the handler, since no user is there to do it.
            SPreviewForm1().reject();
        });
        // The second argument chooses the output: false opens the preview, true sends the invoice
        // to the printer.
        fx->printFromList(invoice, false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        return pages;
    }
    // The pages are joined with one space, so a case can look for a text without knowing which
    // page it is on.
    QString previewText(const QString& invoice) { return previewPages(invoice).join(QLatin1Char(' ')); }

    void setting(const QString& key, const QString& value) { fx->shop().setting(key, value); }

    // The English and German texts of the print from the language source.
    void loadLanguageSource() {
        DbConnection& system = fx->dm().RendszerConnection;
        // The table is emptied first, so the rows come only from the two source files. init() does
        // not restore it, so the loaded texts also stay for the cases that run later.
        system.exec(QStringLiteral("DELETE FROM language"));
        for (const char* file : {"/printing/DMSzamlaNyomt.tsv", "/printing/PrintMessages.tsv"}) {
            QFile tsv(QStringLiteral(CV_LANG_DIR) + QLatin1String(file));
            QVERIFY(tsv.open(QIODevice::ReadOnly | QIODevice::Text));
            // The cells below are taken by position, so the header has to confirm the order of the
            // columns first: hu goes to lan1, en to lan2 and de to lan3.
            QCOMPARE(QString::fromUtf8(tsv.readLine()).trimmed(),
                     QStringLiteral("o_type\tfrm\tstr_key\thu\ten\tde"));
            while (!tsv.atEnd()) {
                // Only the line end is cut off, not all the white space: trimmed() would also
                // remove the tab before an empty last cell, and a row without a German text would
                // come out with five cells instead of six. Text mode has already turned "\r\n"
                // into "\n", so one character is enough. The last line of the file needs its line
                // end too, or it would lose a character of its text.
                const QStringList cells =
                    QString::fromUtf8(tsv.readLine()).chopped(1).split(QLatin1Char('\t'));
                // Guards the indexes up to cells[5] below, and also catches a stray tab inside a
                // text.
                QCOMPARE(cells.size(), 6);
                system.exec(QStringLiteral("INSERT INTO language (o_type, frm, str_key, lan1, lan2, lan3) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                            {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
            }
        }
        CloseLanguageQueries();
    }

private slots:
    void initTestCase() {
        // The default locale reaches only the QLocale objects created after this call, so it is
        // set before the fixture is built.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::InvoicePrintFixture>();
    }
    // Frees the fixture while the test run is still active, instead of leaving it to the
    // destructor of the test object.
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls this before each test function and also before each data row, so every row
    // starts from the same printers, user, registry value and settings.
    void init() {
        fx->events.clear();
        // The result is dropped on purpose: taking the jobs empties the queue, and the cases count
        // exactly the jobs of their own print.
        fx->takeJobs();
        // "Default" alone does not count as a printer, as onlyPrinterOutputNeedsAPrinter() shows,
        // so a second name is needed for the cases that print.
        fx->printers = {QStringLiteral("Default"), QStringLiteral("Iroda")};
        fx->dm().LoggedInUserName = QStringLiteral("kovacs");
        fx->module().IsAdministrator = [] { return false; };
        WriteRegistryString(QStringLiteral("Beállítások"), kBound, QStringLiteral("0"));
        fx->shop().clear({QStringLiteral("beallit")});
    }

    // The stored count decides which setting applies. With 0 stored, the first-print setting gives
    // 1 copy, event 15001 and a new count of 0 + 1 = 1. With 2 stored, the later setting gives 3
    // copies, event 15002 and 2 + 3 = 5. The two settings differ in both rows, so using the wrong
    // one shows in the number of jobs.
    void copiesAreCountedAndLogged_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("firstCopies");
        QTest::addColumn<QString>("laterCopies");
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<int>("storedAfter");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("first print")
            << 0 << "1"
            << "2" << 15001 << "Utólagos nyomtatás\r\nPéldányszám: 1" << 1
            << QStringList{"1. eredeti példány Ez a számla összesen 1 példányban került kinyomtatásra."};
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
        const QStringList jobs = fx->takeJobs();
        // Each copy is a print job of its own. A difference in size ends the case here, so
        // marks[i] in the loop stays within range.
        QCOMPARE(jobs.size(), marks.size());
        for (int i = 0; i < jobs.size(); ++i) {
            const QString text = fx->jobText(jobs[i]);
            // The mark has to be followed directly by "Sorszám", which proves that nothing else
            // stands between them: a reprint carries "Másolat" alone, without the sentence on the
            // total number of copies.
            QVERIFY2(text.startsWith(QStringLiteral("Számla ") + marks[i] + QStringLiteral(" Sorszám")),
                     qPrintable(text.left(160)));
        }
    }

    // Printed from the editor, the invoice takes its contents and its number of copies from the
    // window, not from the list and the settings. The remark then begins with "Azonnali" instead
    // of "Utólagos", and each copy has its own ordinal, with only the first called original.
    void editorCopiesAreMarkedOneByOne() {
        const QString n = number();
        // The row in the database gets no items, so the item line found in the print can only come
        // from the window. The row is still needed, because the count of copies is kept on it.
        fx->invoice(n);
        test::FakeInvoiceWindow window;
        window.set(QStringLiteral("SZAMLASZAM"), n);
        window.set(QStringLiteral("KELT"), QDate(2026, 3, 2));
        window.set(QStringLiteral("EGYEDICIM"), QStringLiteral("Vevő Kft."));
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
        // The module is shared by the cases, so an earlier request is cleared before the flags of
        // this one are set. Source takes the address of a local window, which has to live until
        // PrintInvoice() returns.
        fx->resetRequest();
        fx->module().PrintFromList = false;
        fx->module().PrintFromEditor = true;
        fx->module().Source = &window;
        QVERIFY(fx->module().PrintInvoice(true));
        const QStringList jobs = fx->takeJobs();
        QCOMPARE(jobs.size(), 3);
        const QStringList marks{QStringLiteral("1. eredeti példány"), QStringLiteral("2. példány"),
                                QStringLiteral("3. példány")};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(fx->jobText(jobs[i]).startsWith(
                         QStringLiteral("Számla %1 Ez a számla összesen 3 példányban került "
                                        "kinyomtatásra.")
                             .arg(marks[i])),
                     qPrintable(fx->jobText(jobs[i]).left(120)));
        // Follows from the item set above: 4 * 250 = 1 000 net, 27% of it is 270, together 1 270.
        // The discounted amounts equal the full ones, so no discount comes into it.
        QVERIFY(fx->jobText(jobs[0]).contains(
            QStringLiteral("Csavar 4 db 250,00 Ft 1 000 Ft 27% 270 Ft 1 270 Ft")));
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].remark, QStringLiteral("Azonnali nyomtatás\r\nPéldányszám: 3"));
        QCOMPARE(fx->storedCopies(n), 3);
    }

    // 0 and 1000 are the nearest values outside the accepted range of 1 to 999; the third row is a
    // word instead of digits.
    void badCopiesAreRefusedBeforeAnyOutput_data() {
        QTest::addColumn<QString>("copies");
        QTest::newRow("none") << "0";
        QTest::newRow("a thousand") << "1000";
        QTest::newRow("not a number") << "három";
    }
    void badCopiesAreRefusedBeforeAnyOutput() {
        QFETCH(QString, copies);
        const QString n = number();
        // The stored count starts at 1 and not 0, so the check at the end tells an untouched count
        // from one that was reset.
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
            QCOMPARE(e.message(), QStringLiteral("A példányszám 1 és 999 közötti egész szám lehet!"));
        }
        QVERIFY(fx->takeJobs().isEmpty());
        QVERIFY(fx->events.isEmpty());
        QCOMPARE(fx->storedCopies(n), 1);
        // The Printing flag has to be down again even though the print was left by an exception.
        QVERIFY(!fx->module().Printing);
    }

    // The bound sheets take precedence over the setting of 2 copies: there is one job, without an
    // ordinal, and its sentence names 3 copies. The log and the stored count take it as a single
    // copy, so the count goes from 0 to 1, not to 3.
    void boundSheetsPrintOnePass() {
        WriteRegistryString(QStringLiteral("Beállítások"), kBound, QStringLiteral("3"));
        setting(QStringLiteral("Szamla peldany"), QStringLiteral("2"));
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {});
        QVERIFY(fx->printFromList(n, true));
        const QStringList jobs = fx->takeJobs();
        QCOMPARE(jobs.size(), 1);
        QVERIFY(fx->jobText(jobs[0]).startsWith(
            QStringLiteral("Számla Ez a számla összesen 3 példányban került kinyomtatásra. Sorszám")));
        QCOMPARE(fx->events[0].remark, QStringLiteral("Utólagos nyomtatás\r\nPéldányszám: 1"));
        QCOMPARE(fx->storedCopies(n), 1);
        // A value that is not a number stops the print before any output.
        WriteRegistryString(QStringLiteral("Beállítások"), kBound, QStringLiteral("sok"));
        // The invoice already has one stored copy here, so the count checked below has to stay at
        // 1.
        try {
            fx->printFromList(n, true);
            QFAIL("the sheets were accepted");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), QStringLiteral("A(z) \"sok\" érték nem egész szám."));
        }
        QVERIFY(fx->takeJobs().isEmpty());
        QCOMPARE(fx->storedCopies(n), 1);
    }

    void onlyPrinterOutputNeedsAPrinter() {
        fx->printers = {QStringLiteral("Default")};
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {});
        // A missing printer is reported by the return value, not by an exception, and leaves
        // neither an event nor a raised Printing flag behind.
        QVERIFY(!fx->printFromList(n, true));
        QVERIFY(fx->events.isEmpty());
        QVERIFY(!fx->module().Printing);
        // The preview and the PDF copy go without one.
        QVERIFY(previewText(n).startsWith(QStringLiteral("Számla 1. eredeti példány")));
        test::ScriptedDialogs dialogs;
        const QString file = fx->dir.filePath(QStringLiteral("nyomtato-nelkul.pdf"));
        // The handler stands in for the user: it picks the file and accepts the dialog. The cast
        // relies on the window of this name being a QFileDialog.
        dialogs.onWindow(QString::fromLatin1(kPdfSaveDialogName), [&](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(file);
            return int(QDialog::Accepted);
        });
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_PDF_SIKERES")).answer(mrOk);
        // Answered with No, so that the finished PDF is not opened on the machine that runs the
        // tests.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_PDF_MEGJELENITESE")).answer(mrNo);
        fx->resetRequest();
        fx->module().PdfCopy = true;
        QVERIFY(fx->module().PrintInvoice(true));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(QFile::exists(file));
    }

    void pdfAndElectronicCopiesMakeOnePass() {
        // Three copies are set so that the single page and the single pass checked below cannot be
        // due to the setting.
        setting(QStringLiteral("Szamla peldany"), QStringLiteral("3"));
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {});
        // The PDF copy: one pass, marked as a copy for information, its title with "(Minta)".
        test::ScriptedDialogs dialogs;
        QString proposed;
        const QString pdf = fx->dir.filePath(QStringLiteral("masolat.pdf"));
        dialogs.onWindow(QString::fromLatin1(kPdfSaveDialogName), [&](QDialog& d) {
            auto& fd = static_cast<QFileDialog&>(d);
            // The proposed name has to be read before selectFile() replaces it with the path of
            // the test.
            proposed = QFileInfo(fd.selectedFiles().value(0)).fileName();
            fd.selectFile(pdf);
            return int(QDialog::Accepted);
        });
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_PDF_SIKERES")).answer(mrOk);
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_PDF_MEGJELENITESE")).answer(mrNo);
        fx->selectInList(n);
        fx->module().PdfCopy = true;
        QVERIFY(fx->module().PrintInvoice(true));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // The slash of the invoice number cannot stand in a file name and becomes a hyphen:
        // SZ-102/2026 printed on 2 March 2026 would give "Számla - SZ-102-2026 - 2026-03-02.pdf".
        QCOMPARE(proposed, QStringLiteral("Számla - %1 - %2.pdf")
                               .arg(QString(n).replace(QLatin1Char('/'), QLatin1Char('-')), date));
        QCOMPARE(test::PdfPageCount(pdf), 1);
        QVERIFY2(test::PdfText(pdf).startsWith(QStringLiteral(
                     "Számla (Minta) Az eredeti bizonylat másolata, csak tájékoztatásra! Sorszám")),
                 qPrintable(test::PdfText(pdf).left(120)));
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].id, 15001);
        // A PDF copy is logged like a first print but does not raise the count, so the next print
        // of this invoice still counts as its first.
        QCOMPARE(fx->storedCopies(n), 0);
        // The electronic copy of the XML export: one pass into the export's file, not a sample.
        const QString electronic = fx->dir.filePath(QStringLiteral("elektronikus.pdf"));
        fx->selectInList(n);
        fx->module().ElectronicCopy = true;
        fx->module().ElectronicFileName = electronic;
        QVERIFY(fx->module().PrintInvoice(true));
        QVERIFY2(test::PdfText(electronic)
                     .startsWith(QStringLiteral("Számla Elektronikus formában kiállított számla Sorszám")),
                 qPrintable(test::PdfText(electronic).left(120)));
        // Unlike the name proposed for the PDF copy, the title of the electronic copy has no date.
        QCOMPARE(test::PdfTitle(electronic),
                 QStringLiteral("Számla - %1").arg(QString(n).replace(QLatin1Char('/'), QLatin1Char('-'))));
        QCOMPARE(fx->storedCopies(n), 0);
        // Exported once, the next electronic copy says so.
        fx->db().exec(QStringLiteral("UPDATE kimeno SET elektronikus = 1 WHERE szamlaszam = ?"), {n});
        fx->selectInList(n);
        // ElectronicFileName is not set again: the module keeps it from the previous print, and
        // this pass overwrites the same file, which is why the new text is read from there.
        fx->module().ElectronicCopy = true;
        QVERIFY(fx->module().PrintInvoice(true));
        QVERIFY(test::PdfText(electronic)
                    .startsWith(QStringLiteral("Számla Elektronikus számla másolata Sorszám")));
        // One event for the PDF copy and one for each of the two electronic copies.
        QCOMPARE(fx->events.size(), 3);
        QVERIFY(fx->takeJobs().isEmpty());
    }

    void bilingualStornoInvoice() {
        // The texts have to be loaded before the preview is made, as the English half of each
        // caption comes from them.
        loadLanguageSource();
        setting(QStringLiteral("Magyar illetoseg"), QStringLiteral("1"));
        // The two invoices refer to each other through stornoszam; the storno flag on SZ-11 tells
        // which of them is the cancelling one. The date of fulfilment of SZ-10 differs from the
        // other dates, so its appearance on SZ-11 proves that it was read from the cancelled
        // invoice.
        fx->invoice(QStringLiteral("SZ-10/2026"),
                    {{"teljesites", QDate(2026, 2, 20)}, {"stornoszam", QStringLiteral("SZ-11/2026")}});
        fx->item(QStringLiteral("SZ-10/2026"), {});
        fx->invoice(
            QStringLiteral("SZ-11/2026"),
            {{"storno", 1}, {"stornoszam", QStringLiteral("SZ-10/2026")}, {"nyelv", QStringLiteral("1")}});
        fx->item(QStringLiteral("SZ-11/2026"), {QStringLiteral("Tétel"), -1, 1000});
        const QString text = previewText(QStringLiteral("SZ-11/2026"));
        // In "fulﬁlment" the letters f and i are one ligature character, as the PDF gives them
        // back; typed as two letters, the text would not be found. Dates have spaces on the
        // bilingual invoice ("2026. 03. 02.") and none on the Hungarian one ("2026.03.02."). The
        // amounts come from the quantity of -1: -1 000 net, -270 VAT, -1 270 gross.
        const QStringList expected{
            "Számlával egy tekintet alá eső okirat/Cancelled Invoice 1. eredeti példány/1. original copy",
            "Sorszám/Invoice No. SZ-11/2026 Szállító/Sold by Vevő/Client",
            "Fizetési mód/ Method of payment Teljesítés időpontja/ Date of fulﬁlment",
            "Átutalás/Transfer 2026. 03. 02. 2026. 03. 02. 2026. 03. 10.",
            "Az okirat a következő számlához tartozik: SZ-10/2026 (Teljesítés időpontja: 2026. 02. 20.) "
            "Cancelled invoice of invoice SZ-10/2026 (Date of fulﬁlment: 2026. 02. 20.)",
            "Nettó/ Net",
            "Tétel -1 db 1 000 Ft -1 000 Ft 27% -270 Ft -1 270 Ft",
            "Összesen/Total -1 000 Ft -270 Ft -1 270 Ft",
            "Visszatérítendő végösszeg/Refund: -1 270 Ft azaz Egyezer-kettőszázhetven forint.",
            "Ez a stornó számla az Corvantis Kft. rendszerével készült. www.corvantis.hu "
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

    void twoPageCorrectiveInvoice() {
        const QString n = QStringLiteral("SZ-21/2026");
        fx->invoice(QStringLiteral("SZ-20/2026"), {{"teljesites", QDate(2026, 2, 25)}});
        fx->invoice(n, {{"helyesbito", 1}, {"helyesbitoszam", QStringLiteral("SZ-20/2026")}});
        // The corrected invoice's 20 lines reversed (group 1), then the 20 correct lines.
        for (int i = 1; i <= 20; ++i)
            fx->item(n, {QStringLiteral("Régi tétel %1").arg(i),
                         -1,
                         5000,
                         QStringLiteral("27"),
                         27,
                         {},
                         {{"sablonszam", i}}});
        // These lines have no sablonszam, while each reversed line above carries one from 1 to 20.
        // The price falls from 5 000 to 4 000, so the two groups have different totals.
        for (int i = 1; i <= 20; ++i)
            fx->item(n, {QStringLiteral("Új tétel %1").arg(i), 1, 4000});
        const QStringList pages = previewPages(n);
        QCOMPARE(pages.size(), 2);
        QVERIFY(
            pages[0].startsWith(QStringLiteral("Számlával egy tekintet alá eső okirat 1. eredeti példány")));
        QVERIFY(pages[0].contains(
            QStringLiteral("Az okirat a következő számlához tartozik: SZ-20/2026 (Teljesítés időpontja: "
                           "2026.02.25.)")));
        QVERIFY(pages[0].contains(
            QStringLiteral("Régi tétel 1 -1 db 5 000 Ft -5 000 Ft 27% -1 350 Ft -6 350 Ft")));
        QVERIFY(pages[0].endsWith(QStringLiteral("1.oldal (folytatás a(z) 2. oldalon)")));
        QVERIFY(pages[1].contains(QStringLiteral("(folytatás a(z) 1. oldalról)")));
        QVERIFY(pages[1].endsWith(QStringLiteral("2.oldal")));
        const QString all = pages.join(QLatin1Char(' '));
        // Each group ends with its own VAT table, the reversed lines first.
        const int reversedTable = int(all.indexOf(QStringLiteral("27% -100 000 Ft -27 000 Ft -127 000 Ft")));
        // 20 * 4 000 = 80 000 net with 21 600 VAT, against 20 * -5 000 = -100 000 with -27 000 for
        // the reversed lines.
        const int correctTable = int(all.indexOf(QStringLiteral("27% 80 000 Ft 21 600 Ft 101 600 Ft")));
        // A text that is not found has the index -1, so a missing table fails these comparisons
        // too. The space after the item number keeps "Új tétel 1 " from matching items 10 to 19.
        QVERIFY(reversedTable > all.indexOf(QStringLiteral("Régi tétel 20 ")));
        QVERIFY(reversedTable < all.indexOf(QStringLiteral("Új tétel 1 ")));
        QVERIFY(correctTable > all.indexOf(QStringLiteral("Új tétel 20 ")));
        QVERIFY(all.contains(
            QStringLiteral("Visszatérítendő végösszeg: -25 400 Ft, azaz Huszonötezer-négyszáz forint.")));
        // The captions are read back first, then the amounts row by row: net, VAT and gross, each
        // as original, correct and difference. The original amounts are shown as positive although
        // their lines are reversed, and the last difference, 101 600 - 127 000 = -25 400, is the
        // amount to refund.
        QVERIFY(all.contains(QStringLiteral("Eredeti összeg Helyes összeg Különbség Nettó: Áfa: Bruttó: "
                                            "100 000 Ft 80 000 Ft -20 000 Ft 27 000 Ft 21 600 Ft -5 400 Ft "
                                            "127 000 Ft 101 600 Ft -25 400 Ft")));
        QVERIFY(
            all.contains(QStringLiteral("Ez a helyesbítő számla az Corvantis Kft. rendszerével készült.")));
    }
};

// The class with Q_OBJECT is declared in this source file, so the output of moc has to be included
// here, after the class.
CV_TEST_MAIN(TestInvoicePrint)
#include "test_invoiceprint.moc"
