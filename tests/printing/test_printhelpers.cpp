// SPDX-License-Identifier: LicenseRef-Corvantis
// The shared print helpers: the print-target and default-printer words, the date display patterns,
// the product-code rule, the PDF export with its file-name check and remembered folder, the rich-text
// footers and measures, the placeholder replacement, and the print-template caption lists.
#include "PdfTools.h"
#include "common/DateFormat.h"
#include "common/Language.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/Translation.h"
#include "platform/PrinterCatalog.h"
#include "printing/PdfExport.h"
#include "printing/PrintHelpers.h"
#include "printing/PrintTemplateTexts.h"
#include "printing/RichTextHelpers.h"
#include "printing/report/Report.h"
#include "printing/report/ReportLayout.h"
#include "support/FakeProcessRunner.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace cv;

namespace {

// Which lines of a rich text are in which font.
struct LineFont {
    QString text;
    QString family;
    // In points, as QTextCharFormat gives it.
    double size;
    bool bold;
};
// Parses the HTML with QTextDocument and returns one entry per paragraph. Empty paragraphs are
// kept with an empty text, so the indexes of the result count blank lines too.
QList<LineFont> lineFonts(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    QList<LineFont> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The format of the block itself, kept just for an empty paragraph. In one with text, the
        // font set by inner tags sits on the fragments, so the first fragment's format replaces
        // it; a font change later in the line is not reported.
        QTextCharFormat f = b.charFormat();
        if (!b.text().isEmpty())
            f = b.begin().fragment().charFormat();
        // value(0) yields an empty name when no family is set, instead of failing on an empty
        // list. Weights above Bold count as bold too.
        out.append({b.text(), f.fontFamilies().toStringList().value(0), f.fontPointSize(),
                    f.fontWeight() >= QFont::Bold});
    }
    return out;
}

// Takes the place of the printer choice window: it records the names it was given, counts how
// often it was shown and answers OK at once, so no event loop waits for a user.
class ListPrinterWindow : public IListPrinterChoice {
public:
    QStringList names;
    int shown = 0;
    void setPrinterNames(const QStringList& n) override { names = n; }
    int showModal() override {
        ++shown;
        return mrOk;
    }
};

} // namespace

class TestPrintHelpers : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Shared by the PDF tests and deleted together with the test object.
    QTemporaryDir dir;

    // Builds the smallest useful report, one title band with a single label, so the whole text of
    // the resulting PDF is known: "Próba oldal".
    std::unique_ptr<Report> report() {
        auto r = std::make_unique<Report>(QStringLiteral("r"));
        ParseReportLayout(
            *r,
            QStringLiteral("report p passes=1 document=\"Próba\"\nband Title t height=10\n"
                           "  label x at=0,0 size=80x5 font=\"DejaVu Sans/10\" text=\"Próba oldal\"\nend"),
            QStringLiteral("proba.layout"));
        return r;
    }
    static QString today() {
        // The workstation below writes dates with dots (Hungarian), which the name turns into dashes.
        return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    }

private slots:
    // The fixture is made once and shared by the tests, and init() resets the part of it that they
    // change.
    void initTestCase() {
        // Pins Qt's default locale, so that locale-dependent text does not vary with the machine
        // that runs the test.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        QVERIFY(dir.isValid());
    }
    // Frees the fixture as the last step of the run rather than leaving it to the destructor of
    // the test object.
    void cleanupTestCase() { fx.reset(); }
    // Runs before each test function and each data row, so no row sees what an earlier one left in
    // beallit.
    void init() { fx->clear({QStringLiteral("beallit")}); }

    // Each row gives one input and what three functions make of it. The printer-name function
    // deals with the default-printer word, the two target functions with the screen and printer
    // words; each passes foreign words through unchanged.
    void printerWords_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("printerName");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("untranslated");
        // Just the printer-name function reacts here; the target functions leave the default
        // printer's name as it is.
        QTest::newRow("default") << "Default"
                                 << "Alapértelmezett"
                                 << "Default"
                                 << "Default";
        QTest::newRow("default word") << "Alapértelmezett"
                                      << "Default"
                                      << "Alapértelmezett"
                                      << "Alapértelmezett";
        QTest::newRow("screen") << "SCREEN"
                                << "SCREEN"
                                << "Képernyőre"
                                << "SCREEN";
        // Matching ignores case, but the result is the fixed spelling from the word list, with its
        // capital letter.
        QTest::newRow("printer in small letters") << "printer"
                                                  << "printer"
                                                  << "Nyomtatóra"
                                                  << "printer";
        // The way back also ignores case, accented letters included, and gives "Screen" in mixed
        // case, not the "SCREEN" of the row above.
        QTest::newRow("screen word in small letters") << "képernyőre"
                                                      << "képernyőre"
                                                      << "képernyőre"
                                                      << "Screen";
        QTest::newRow("printer word") << "Nyomtatóra"
                                      << "Nyomtatóra"
                                      << "Nyomtatóra"
                                      << "Printer";
        // A real queue name must survive all three functions untouched, or printing would look for
        // a printer that does not exist.
        QTest::newRow("a queue") << "HP_LaserJet"
                                 << "HP_LaserJet"
                                 << "HP_LaserJet"
                                 << "HP_LaserJet";
    }
    void printerWords() {
        QFETCH(QString, given);
        QFETCH(QString, printerName);
        QFETCH(QString, target);
        QFETCH(QString, untranslated);
        QCOMPARE(TranslatePrinterDefaultName(given), printerName);
        // The function swaps the two words, so a second call undoes the first. This holds for
        // names it does not know as well, since they pass through both times.
        QCOMPARE(TranslatePrinterDefaultName(TranslatePrinterDefaultName(given)), given);
        QCOMPARE(TranslatePrintTarget(given), target);
        QCOMPARE(UntranslatePrintTarget(given), untranslated);
    }

    // Covers 13 patterns with 4 separators, in rows named pattern/separator; separators 0 to 3 are
    // dot, dash, slash and colon. From pattern 1 on they come in threes, year first, day first,
    // month first. Pattern 8, for example, is the second of the group 7 to 9, so the day leads,
    // and that group writes the day without a zero: d.mm.yyyy.
    void dateDisplayPatterns_data() {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("separator");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("printed");
        // Pattern 0 is the exception: a space follows the separator between the parts, and the
        // separator stands at the end as well.
        QTest::newRow("0/0") << 0 << 0 << "yyyy. mm. dd."
                             << "2009. 03. 05.";
        QTest::newRow("0/1") << 0 << 1 << "yyyy- mm- dd-"
                             << "2009- 03- 05-";
        QTest::newRow("0/2") << 0 << 2 << "yyyy/ mm/ dd/"
                             << "2009/ 03/ 05/";
        QTest::newRow("0/3") << 0 << 3 << "yyyy: mm: dd:"
                             << "2009: 03: 05:";
        // Patterns 1 to 3 write both month and day with two digits.
        QTest::newRow("1/0") << 1 << 0 << "yyyy.mm.dd"
                             << "2009.03.05";
        QTest::newRow("1/1") << 1 << 1 << "yyyy-mm-dd"
                             << "2009-03-05";
        QTest::newRow("1/2") << 1 << 2 << "yyyy/mm/dd"
                             << "2009/03/05";
        QTest::newRow("1/3") << 1 << 3 << "yyyy:mm:dd"
                             << "2009:03:05";
        QTest::newRow("2/0") << 2 << 0 << "dd.mm.yyyy"
                             << "05.03.2009";
        QTest::newRow("2/1") << 2 << 1 << "dd-mm-yyyy"
                             << "05-03-2009";
        QTest::newRow("2/2") << 2 << 2 << "dd/mm/yyyy"
                             << "05/03/2009";
        QTest::newRow("2/3") << 2 << 3 << "dd:mm:yyyy"
                             << "05:03:2009";
        QTest::newRow("3/0") << 3 << 0 << "mm.dd.yyyy"
                             << "03.05.2009";
        QTest::newRow("3/1") << 3 << 1 << "mm-dd-yyyy"
                             << "03-05-2009";
        QTest::newRow("3/2") << 3 << 2 << "mm/dd/yyyy"
                             << "03/05/2009";
        QTest::newRow("3/3") << 3 << 3 << "mm:dd:yyyy"
                             << "03:05:2009";
        // Patterns 4 to 6 drop the leading zero of the month but keep that of the day.
        QTest::newRow("4/0") << 4 << 0 << "yyyy.m.dd"
                             << "2009.3.05";
        QTest::newRow("4/1") << 4 << 1 << "yyyy-m-dd"
                             << "2009-3-05";
        QTest::newRow("4/2") << 4 << 2 << "yyyy/m/dd"
                             << "2009/3/05";
        QTest::newRow("4/3") << 4 << 3 << "yyyy:m:dd"
                             << "2009:3:05";
        QTest::newRow("5/0") << 5 << 0 << "dd.m.yyyy"
                             << "05.3.2009";
        QTest::newRow("5/1") << 5 << 1 << "dd-m-yyyy"
                             << "05-3-2009";
        QTest::newRow("5/2") << 5 << 2 << "dd/m/yyyy"
                             << "05/3/2009";
        QTest::newRow("5/3") << 5 << 3 << "dd:m:yyyy"
                             << "05:3:2009";
        QTest::newRow("6/0") << 6 << 0 << "m.dd.yyyy"
                             << "3.05.2009";
        QTest::newRow("6/1") << 6 << 1 << "m-dd-yyyy"
                             << "3-05-2009";
        QTest::newRow("6/2") << 6 << 2 << "m/dd/yyyy"
                             << "3/05/2009";
        QTest::newRow("6/3") << 6 << 3 << "m:dd:yyyy"
                             << "3:05:2009";
        // Patterns 7 to 9 are the reverse: the month keeps its zero and the day loses it.
        QTest::newRow("7/0") << 7 << 0 << "yyyy.mm.d"
                             << "2009.03.5";
        QTest::newRow("7/1") << 7 << 1 << "yyyy-mm-d"
                             << "2009-03-5";
        QTest::newRow("7/2") << 7 << 2 << "yyyy/mm/d"
                             << "2009/03/5";
        QTest::newRow("7/3") << 7 << 3 << "yyyy:mm:d"
                             << "2009:03:5";
        QTest::newRow("8/0") << 8 << 0 << "d.mm.yyyy"
                             << "5.03.2009";
        QTest::newRow("8/1") << 8 << 1 << "d-mm-yyyy"
                             << "5-03-2009";
        QTest::newRow("8/2") << 8 << 2 << "d/mm/yyyy"
                             << "5/03/2009";
        QTest::newRow("8/3") << 8 << 3 << "d:mm:yyyy"
                             << "5:03:2009";
        QTest::newRow("9/0") << 9 << 0 << "mm.d.yyyy"
                             << "03.5.2009";
        QTest::newRow("9/1") << 9 << 1 << "mm-d-yyyy"
                             << "03-5-2009";
        QTest::newRow("9/2") << 9 << 2 << "mm/d/yyyy"
                             << "03/5/2009";
        QTest::newRow("9/3") << 9 << 3 << "mm:d:yyyy"
                             << "03:5:2009";
        // Patterns 10 to 12 write neither with a leading zero.
        QTest::newRow("10/0") << 10 << 0 << "yyyy.m.d"
                              << "2009.3.5";
        QTest::newRow("10/1") << 10 << 1 << "yyyy-m-d"
                              << "2009-3-5";
        QTest::newRow("10/2") << 10 << 2 << "yyyy/m/d"
                              << "2009/3/5";
        QTest::newRow("10/3") << 10 << 3 << "yyyy:m:d"
                              << "2009:3:5";
        QTest::newRow("11/0") << 11 << 0 << "d.m.yyyy"
                              << "5.3.2009";
        QTest::newRow("11/1") << 11 << 1 << "d-m-yyyy"
                              << "5-3-2009";
        QTest::newRow("11/2") << 11 << 2 << "d/m/yyyy"
                              << "5/3/2009";
        QTest::newRow("11/3") << 11 << 3 << "d:m:yyyy"
                              << "5:3:2009";
        QTest::newRow("12/0") << 12 << 0 << "m.d.yyyy"
                              << "3.5.2009";
        QTest::newRow("12/1") << 12 << 1 << "m-d-yyyy"
                              << "3-5-2009";
        QTest::newRow("12/2") << 12 << 2 << "m/d/yyyy"
                              << "3/5/2009";
        QTest::newRow("12/3") << 12 << 3 << "m:d:yyyy"
                              << "3:5:2009";
    }
    void dateDisplayPatterns() {
        QFETCH(int, pattern);
        QFETCH(int, separator);
        QFETCH(QString, format);
        QFETCH(QString, printed);
        QCOMPARE(BuildDateDisplayFormat(pattern, separator), format);
        // The format uses mm for the month, which Qt's own date formats write as MM, so it has to
        // go through FormatDateText and not QDate::toString. In 5 March 2009 month and day are
        // different single digits, so a swapped order or a wrong zero shows up in the text.
        QCOMPARE(FormatDateText(format, QDate(2009, 3, 5)), printed);
    }

    // The rows change one condition at a time where they can. The settings are the texts "0" and
    // "1", the three flags after them describe the document itself, and the last column is the
    // expected answer.
    void productCodeColumn_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("serials");
        QTest::addColumn<QString>("weights");
        QTest::addColumn<QString>("invoiceSetting");
        QTest::addColumn<QString>("deliverySetting");
        QTest::addColumn<bool>("withoutVat");
        QTest::addColumn<bool>("priced");
        QTest::addColumn<bool>("fromOrders");
        QTest::addColumn<bool>("printed");
        // The delivery setting is on here and must have no effect on an invoice.
        QTest::newRow("invoice, nothing on") << "SZÁMLA"
                                             << "0"
                                             << "0"
                                             << "0"
                                             << "1" << false << true << false << false;
        QTest::newRow("invoice, its setting") << "SZÁMLA"
                                              << "0"
                                              << "0"
                                              << "1"
                                              << "0" << false << true << false << true;
        // Handling serial numbers is enough by itself to print the code, with the invoice's own
        // setting off; the next row shows the same for weights.
        QTest::newRow("invoice, serial numbers") << "SZÁMLA"
                                                 << "1"
                                                 << "0"
                                                 << "0"
                                                 << "0" << false << true << false << true;
        QTest::newRow("invoice, weights") << "SZÁMLA"
                                          << "0"
                                          << "1"
                                          << "0"
                                          << "0" << false << true << false << true;
        // An invoice without VAT overrides the rest: serial numbers and the invoice setting are
        // both on, and the code is still left out.
        QTest::newRow("invoice without VAT") << "SZÁMLA"
                                             << "1"
                                             << "0"
                                             << "1"
                                             << "0" << true << true << false << false;
        // A stock document goes by the delivery note setting, not by that of the invoice.
        QTest::newRow("stock document") << "BIZONYLAT"
                                        << "0"
                                        << "0"
                                        << "0"
                                        << "1" << false << true << false << true;
        // The delivery setting is on, but a note without prices does not print the code.
        QTest::newRow("delivery note not priced") << "SZÁLLÍTÓ"
                                                  << "0"
                                                  << "0"
                                                  << "0"
                                                  << "1" << false << false << false << false;
        // Coming from orders outweighs both the missing prices and the setting that is off.
        QTest::newRow("delivery note from orders") << "SZÁLLÍTÓ"
                                                   << "0"
                                                   << "0"
                                                   << "0"
                                                   << "0" << false << false << true << true;
    }
    void productCodeColumn() {
        QFETCH(QString, kind);
        QFETCH(QString, serials);
        QFETCH(QString, weights);
        QFETCH(QString, invoiceSetting);
        QFETCH(QString, deliverySetting);
        QFETCH(bool, withoutVat);
        QFETCH(bool, priced);
        QFETCH(bool, fromOrders);
        QFETCH(bool, printed);
        // The four settings go into the fixture because IsProductCodePrinted reads them for
        // itself; just the document kind and the context are passed in.
        fx->setting(QStringLiteral("Gyari szam kezelese"), serials);
        fx->setting(QStringLiteral("Suly"), weights);
        fx->setting(QStringLiteral("Szamla arukod nyomtatasa"), invoiceSetting);
        fx->setting(QStringLiteral("Szallitolevel arukod nyomtatasa"), deliverySetting);
        ProductCodeContext context;
        context.invoiceWithoutVat = withoutVat;
        context.deliveryNotePriced = priced;
        context.deliveryNoteFromOrders = fromOrders;
        QCOMPARE(IsProductCodePrinted(kind, context), printed);
    }

    void pdfNameIsProposedFromTheTitle() {
        // A slash cannot be part of a file name, so 12/2026 in the title turns into 12-2026 before
        // the date and the extension are added.
        QCOMPARE(ProposedPdfFileName(QStringLiteral("számla - 12/2026")),
                 QStringLiteral("számla - 12-2026 - %1.pdf").arg(today()));
        // The documents folder until the user chose one.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("PDF_fájlok"), QString());
        QCOMPARE(PdfFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }

    void pdfNameWithForbiddenCharactersIsRefused() {
        auto r = report();
        test::ScriptedDialogs dialogs;
        // Dialogs have to be scripted before the call, since SaveReportAsPdf opens them while it
        // runs.
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_HIBAS_FAJLNEV")).answer(mrOk);
        // Not every awkward character is replaced the way a slash is: a question mark makes the
        // export give up and return false.
        QVERIFY(!SaveReportAsPdf(*r, QStringLiteral("Mi ez?")));
        // The message quotes the complete proposed name with date and extension, so the check
        // follows the same pattern as the proposal.
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Figyelem! A Lista neve egyben a készítendő fájl neve.\r\nA fájlnév nem "
                                "engedélyezett karaktert tartalmaz: Mi ez? - %1.pdf")
                     .arg(today()));
        // No save dialog was shown.
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void pdfIsSavedRememberedAndOpened() {
        auto r = report();
        test::ScriptedDialogs dialogs;
        // Records the addresses that would be opened, so no PDF viewer starts during the test.
        test::FakeProcessRunner runner;
        const QString folder = dir.filePath(QStringLiteral("pdfek"));
        // The folder has to exist before the save, as the dialog starts in it and the file is
        // written there.
        QVERIFY(QDir().mkpath(folder));
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("PDF_fájlok"), folder);
        QString proposed, startFolder;
        // Plays the user in the save dialog: it first notes the proposed name and the start
        // folder, then picks another file name. The values are kept in locals and compared after
        // the call.
        dialogs.onWindow(QString::fromLatin1(kPdfSaveDialogName), [&](QDialog& d) {
            auto& fd = static_cast<QFileDialog&>(d);
            proposed = QFileInfo(fd.selectedFiles().value(0)).fileName();
            startFolder = fd.directory().absolutePath();
            fd.selectFile(QDir(folder).filePath(QStringLiteral("próba.pdf")));
            // Becomes the result of the dialog, as if its Save button had been pressed.
            return int(QDialog::Accepted);
        });
        // Asked whether to show it after the save, then told that it was written.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_PDF_MEGJELENITESE")).answer(mrYes);
        // Expectations are met in the order they were set up, so this one stands for the message
        // after the file was written.
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_PDF_SIKERES")).answer(mrOk);
        QVERIFY(SaveReportAsPdf(*r, QStringLiteral("Próba")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The save dialog is not counted in this list; entry 0 is the question and entry 1 the
        // success message.
        QCOMPARE(dialogs.shown().at(0).text,
                 QStringLiteral("Kívánja, hogy a mentés után megjelenjen a PDF?"));
        QCOMPARE(dialogs.shown().at(1).text, QStringLiteral("A PDF nyomtatás sikeresen befejeződött!"));
        QCOMPARE(proposed, QStringLiteral("Próba - %1.pdf").arg(today()));
        QCOMPARE(startFolder, QDir(folder).absolutePath());
        // The name picked in the dialog, not the proposed one, decides where the file goes.
        const QString file = QDir(folder).filePath(QStringLiteral("próba.pdf"));
        QCOMPARE(test::PdfText(file), QStringLiteral("Próba oldal"));
        QCOMPARE(test::PdfTitle(file), QStringLiteral("Próba"));
        // Comparing the whole list also proves that the file was opened exactly once.
        QCOMPARE(runner.openedUrls, QList<QUrl>{QUrl::fromLocalFile(file)});
        // Both sides go through absolutePath(), so a different spelling of the same folder, such
        // as a trailing slash, does not fail the check.
        QCOMPARE(
            QDir(ReadRegistryString(QStringLiteral("Beállítások"), QStringLiteral("PDF_fájlok"), QString()))
                .absolutePath(),
            QDir(folder).absolutePath());
        // After the export the report is set to the screen, so a caller can go on to show the same
        // object without its output going into a file.
        QCOMPARE(r->device, ReportDevice::Screen);
    }

    void pdfThatCannotBeWrittenSaysSoAndLeavesNothing() {
        auto r = report();
        test::ScriptedDialogs dialogs;
        test::FakeProcessRunner runner;
        // The folder "nincs" is never created, so writing the file must fail even though the
        // dialog was accepted.
        const QString missing = dir.filePath(QStringLiteral("nincs/ilyen.pdf"));
        dialogs.onWindow(QString::fromLatin1(kPdfSaveDialogName), [&](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(missing);
            return int(QDialog::Accepted);
        });
        // The question comes before the outcome is known, so the user says yes here to a file that
        // will not exist.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_PDF_MEGJELENITESE")).answer(mrYes);
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_PDF_SIKERTELEN")).answer(mrOk);
        // Unlike the refused name above, this failure comes after the dialogs, and the caller sees
        // the same false for both.
        QVERIFY(!SaveReportAsPdf(*r, QStringLiteral("Próba")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("A PDF nyomtatás során hiba lépett fel!"));
        QVERIFY(!QFile::exists(missing));
        // The answer to show it opens nothing that was not written.
        QVERIFY(runner.openedUrls.isEmpty());
    }

    void defaultFootersOfANewCompany() {
        // The footers are built as HTML, so they are checked through lineFonts, by what would be
        // displayed and not by their markup.
        const QList<LineFont> thanks = lineFonts(BuildThanksFooter());
        QCOMPARE(thanks.size(), 1);
        QCOMPARE(thanks[0].text, QStringLiteral("Köszönjük a vásárlást!"));
        QCOMPARE(thanks[0].family, QStringLiteral("Arial"));
        QCOMPARE(thanks[0].size, 12.0);
        QVERIFY(thanks[0].bold);
        // Three paragraphs: the thanks, a blank line and the notice. The blank one has to be
        // counted, which puts the notice at index 2.
        const QList<LineFont> late = lineFonts(BuildThanksAndLatePaymentFooter());
        QCOMPARE(late.size(), 3);
        QCOMPARE(late[0].text, QStringLiteral("Köszönjük a vásárlást!"));
        QVERIFY(late[0].bold);
        QCOMPARE(late[1].text, QString());
        QCOMPARE(
            late[2].text,
            QStringLiteral("Késedelmes fizetés esetén a jegybanki alapkamat kétszeresét számítjuk fel."));
        // The notice differs from the thanks in family, size and weight, so the second font must
        // not inherit anything from the first line.
        QCOMPARE(late[2].family, QStringLiteral("Times New Roman"));
        QCOMPARE(late[2].size, 11.0);
        QVERIFY(!late[2].bold);
    }

    void placeholdersAreReplacedInTheEditor() {
        QTextEdit edit;
        // Three placeholders in a row catch a search that skips text after a replacement; the bold
        // one checks that a match is found where the format changes.
        edit.setHtml(QStringLiteral("<p>Kedves [NEV][NEV][NEV]!</p><p><b>[NEV]</b> kft</p>"));
        ReplaceInRichEdit(&edit, QStringLiteral("[NEV]"), QString());
        // Replacing with nothing removes just the placeholder itself: the space before "kft"
        // stays, and so does the paragraph break.
        QCOMPARE(edit.toPlainText(), QStringLiteral("Kedves !\n kft"));
        // A replacement that holds the text itself is not replaced again.
        edit.setPlainText(QStringLiteral("a-a"));
        // Each "a" turns into "aa", which contains the search text again. The search has to go on
        // behind the inserted text; starting over at its beginning would never end.
        ReplaceInRichEdit(&edit, QStringLiteral("a"), QStringLiteral("aa"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("aa-aa"));
        // Replacing works through selections, and none may be left over, or the user's next
        // keystroke would overwrite the selected text.
        QVERIFY(!edit.textCursor().hasSelection());
    }

    void fontAndTextMeasures() {
        // Points become pixels at 96 dots per inch: 7 * 96 / 72 is 9.33 and gives 9, and 12 * 96 /
        // 72 is exactly 16.
        QCOMPARE(GetFontHeight(QStringLiteral("Tahoma"), 7), 9);
        QCOMPARE(GetFontHeight(QStringLiteral("Tahoma"), 12), 16);
        // The result is a number of rows, not of pixels: a single line gives 1 and the two
        // paragraphs below give 2.
        QCOMPARE(MeasureRichTextHeight(QStringLiteral("Egy sor"), 20, 400), 1);
        const QString twoParagraphs = QStringLiteral("<p>Első bekezdés</p><p>Második bekezdés</p>");
        QCOMPARE(MeasureRichTextHeight(twoParagraphs, 20, 400), 2);
        const QString longText = QStringLiteral("szó ").repeated(60);
        // Just the relation is tested, because where the text wraps depends on the installed
        // fonts. The narrower width, 100 against 400, must need more rows.
        QVERIFY(MeasureRichTextHeight(longText, 20, 100) > MeasureRichTextHeight(longText, 20, 400));
    }

    void templateCaptionsFollowTheLanguage() {
        // The captions form one string in which each is closed by a bar, the last one too, so
        // splitting it yields an empty piece at the end. Before any language is loaded the
        // built-in Hungarian texts apply.
        QCOMPARE(
            TemplateItemCaptions(),
            QStringLiteral("Sor.|Termékkód|Terméknév|Cikkszám|VTSZ-szám|Mennyiség|Mee|Egységár|Nettó|Áfa %|"
                           "Áfaérték|Bruttó|Gyári szám|Tételes megjegyzés|Kedvezmény|"));
        QVERIFY(InquirySheetCaptions().startsWith(
            QStringLiteral("Megkeresés felviteli lap|Sorszám|Kapcsolattartó:|Rögzítő:|Ügyfél:|")));
        // Just three texts get a second-language value and their first-language column stays
        // empty, so both loads below have gaps to fill.
        fx->dm().RendszerConnection.exec(QStringLiteral(
            "INSERT INTO language (o_type, frm, str_key, lan1, lan2) VALUES "
            "('M', '', 'rsNyS_Sor', '', 'Row'), ('M', '', 'rsNyS_TermekKod', '', 'Product code'), "
            "('M', '', 'rsNyS_Arajanlat', '', 'Offer')"));
        // Called between the insert and the load, so that the load does not work from queries
        // opened before these rows existed.
        CloseLanguageQueries();
        LoadPrintTemplateTexts(QStringLiteral("LAN2"));
        // The third caption has no row in the table and keeps its built-in text, so a partly
        // translated list mixes the two languages.
        QVERIFY(TemplateItemCaptions().startsWith(QStringLiteral("Row|Product code|Terméknév|")));
        QVERIFY(OfferHeaderCaptions().startsWith(QStringLiteral("Offer|Iktatószám|")));
        QStringList contract;
        BuildContractTemplateFieldList(contract);
        // Captions are picked by position in this list, so inserting an entry before index 5
        // changes what a template shows there.
        QCOMPARE(contract.value(5), QStringLiteral("Szállító:"));
        // The first-language column is empty for these rows, and an empty value falls back to the
        // built-in text. The loaded texts are shared, so this also puts them back for later tests.
        LoadPrintTemplateTexts(QStringLiteral("LAN1"));
        QVERIFY(TemplateItemCaptions().startsWith(QStringLiteral("Sor.|Termékkód|")));
    }

    void listPrinterChoiceNeedsARealPrinter() {
        ListPrinterWindow window;
        test::ScriptedDialogs dialogs;
        // An empty fixed list imitates a machine without printers, whatever is installed on the
        // one running the test.
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        // Takes the fixed list away on every way out, including the early return of a failed
        // check, so that no later test sees it.
        const test::Finally printers([] { PrinterCatalog::SetFixedList(std::nullopt); });
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_NINCS_NYOMTATO")).answer(mrOk);
        // Without a printer the function returns 0 after the error message and never shows the
        // window, which the counter confirms.
        QCOMPARE(ShowListPrinterChoice(window), 0);
        QCOMPARE(dialogs.last().text, QStringLiteral("Nincs nyomtató telepítve!"));
        QCOMPARE(window.shown, 0);
        // One installed printer, which is also the default one.
        PrinterCatalog::SetFixedList(
            PrinterCatalog::FixedList{{QStringLiteral("Iroda")}, QStringLiteral("Iroda")});
        // Now the window is shown, and its own result is passed on to the caller.
        QCOMPARE(ShowListPrinterChoice(window), int(mrOk));
        // The default and screen entries come before the real printers under their untranslated
        // names. They are not counted as printers: with these two alone the choice was refused
        // above.
        QCOMPARE(window.names,
                 (QStringList{QStringLiteral("Default"), QStringLiteral("Screen"), QStringLiteral("Iroda")}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

CV_TEST_MAIN(TestPrintHelpers)
#include "test_printhelpers.moc"
