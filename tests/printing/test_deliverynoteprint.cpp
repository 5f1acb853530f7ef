// SPDX-License-Identifier: LicenseRef-Corvantis
// The delivery-note print over a stored note (KSZALLITO with its "Z" item rows): what the page says
// with and without prices and VAT, the VAT breakdown in the order the codes first occur, the
// discount line, the order column, the continuation texts of a long note, who printed it, the copies
// and the event of a print to the printer of the private CUPS scheduler, the PDF's name, and the
// messages of a note that is not there and of copies that are no number.
#include "PdfTools.h"
#include "PlainPicture.h"
#include "common/Language.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "platform/BuildConstants.h"
#include "platform/PrinterCatalog.h"
#include "printing/PdfExport.h"
#include "printing/deliverynote/TDMSzallitoLevelNyomt.h"
#include "printing/preview/ReportViewer.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"
#include "printing/schemes/PrinterSchemes.h"
#include "support/CupsTestQueue.h"
#include "support/LanguageSource.h"
#include "support/PdfSaveScript.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::ShopFixture;

namespace {

// Drives the delivery-note print over notes written straight into a test database and checks the
// pages as text read back from PDFs. A case stores a note with note(), then calls previewText or
// previewPages, which answer the preview from a dialog script while PrintDeliveryNote runs. Other
// cases print to a CUPS test queue and look at newJobs and at events, which the session's LogEvent
// hook fills. init empties the tables and counts the queue's jobs before each case. The print
// module, the session and the registry outlive a case, so what a case changes there must be put
// back.
struct Item {
    QString name;
    double quantity = 1;
    double price = 100;
    QString vatCode = QStringLiteral("27");
    double vatRate = 27;
    double discount = 0; // percent; negative: a surcharge
    int order = 0;
};

// One call of the session's LogEvent hook without its second argument; the hook gets the remark
// before the document, the other way round from here.
struct Event {
    int id;
    QString document;
    QString remark;
};

} // namespace

class TestDeliveryNotePrint : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> shop;
    // The workstation's default printer during the run, so a print without a printer scheme of its
    // own is looked for here.
    std::unique_ptr<test::CupsTestQueue> queue;
    QTemporaryDir dir;
    // Filled by the LogEvent hook and emptied by init, so a case sees its own events alone.
    QList<Event> events;
    int customer = 0;
    int product = 0;
    // The last SORSZAM given out. init empties the tables but leaves this alone, so no two notes
    // of a run share a number.
    int next = 0;
    // The queue still lists the jobs of earlier cases; init stores their number here and newJobs
    // skips that many.
    int jobsBefore = 0;

    // The jobs the queue took since the case began.
    QList<QByteArray> newJobs() { return queue->CompletedJobs().mid(jobsBefore); }

    // A stored note of the customer with its items; gives its SORSZAM.
    int note(const QString& identifier, bool prices, bool withoutVat, const QList<Item>& items,
             const QString& remark = {}) {
        const int sorszam = ++next;
        // The note's language (nyelv) is not among these values; the cases about languages set it
        // with an UPDATE after this insert.
        shop->insert(QStringLiteral("kszallito"), {{"sorszam", sorszam},
                                                   {"azonosito", identifier},
                                                   {"evszam", 2024},
                                                   {"datum", QDate(2024, 5, 6)},
                                                   {"atvet", QDate(2024, 5, 7)},
                                                   {"celkod", customer},
                                                   {"ugyfelcimkod", 0},
                                                   {"valutanem", QStringLiteral("Ft")},
                                                   {"arral", prices ? 1 : 0},
                                                   {"afanelkul", withoutVat ? 1 : 0},
                                                   {"kmennyiseg", 2},
                                                   {"kegysegar", 2},
                                                   {"knetto", 0},
                                                   {"szallitokod", 1},
                                                   {"megjegyzes", remark}});
        for (const Item& it : items) {
            const double original = it.price;
            // A negative discount raises the price: 100 at -5 gives 105, two pieces give a net of
            // 210, 27 % of it is 56.7 and rounds to 57, and the gross is 267.
            const double unit = it.price * (1 - it.discount / 100);
            const double net = std::round(unit * it.quantity);
            const double vat = std::round(net * it.vatRate / 100);
            // The item rows belong to the note by its identifier (bizonylatszam), not by its
            // SORSZAM. Every item uses the same product, and the name a case expects on the page
            // comes from arumegnevezes.
            shop->ledger(QStringLiteral("Z"), product, it.quantity, unit,
                         {{"bizonylatszam", identifier},
                          {"afakod", it.vatCode},
                          {"afakulcs", it.vatRate},
                          {"mee", QStringLiteral("db")},
                          {"eredetiegysegar", original},
                          {"netto", net},
                          {"afaertek", vat},
                          {"brutto", net + vat},
                          {"kegysegar", 2},
                          {"kmennyiseg", 2},
                          {"knetto", 0},
                          {"kafa", 0},
                          {"kbrutto", 0}},
                         {{"arumegnevezes", it.name},
                          {"vtsz", QStringLiteral("8471")},
                          {"engedmenyszazalek", it.discount},
                          {"orderitemid", it.order}});
        }
        return sorszam;
    }

    // The preview of a stored note, read back from a PDF of its pages.
    QStringList previewPages(int sorszam, bool* printOffered = nullptr) {
        // The script must stand before PrintDeliveryNote is called, because the preview opens
        // inside that call. The handler fills pages through its reference, and they are complete
        // when the call returns.
        ScriptedDialogs dialogs;
        QStringList pages;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            // Each preview writes over the same file and leaves it in dir, where
            // noTwoWordsOverlapWhereverTheLogoStands opens it again.
            const QString file = dir.filePath(QStringLiteral("preview.pdf"));
            WriteReportPdf(SPreviewForm1().Viewer()->document(), file);
            // A copy to look at: CV_DELIVERYNOTE_PDF names it, "%1" standing for the note's SORSZAM.
            if (qEnvironmentVariableIsSet("CV_DELIVERYNOTE_PDF"))
                QFile::copy(file, qEnvironmentVariable("CV_DELIVERYNOTE_PDF").arg(sorszam));
            // Folded page by page, so that a case can still tell which page a text stands on.
            for (const QString& page : test::PdfPageTexts(file))
                pages << test::Folded(page);
            if (printOffered)
                *printOffered = SPreviewForm1().PDFNyomtBtn->isVisible();
            // Closes the preview without printing, which lets PrintDeliveryNote return.
            SPreviewForm1().reject();
        });
        // The print module is a single object that keeps its switches from the case before, so all
        // of them are set here. With FromEditor off the note is found by NoteNumber.
        TDMSzallitoLevelNyomt& m = TDMSzallitoLevelNyomt::Instance();
        m.FromEditor = false;
        m.FromInvoice = false;
        m.ToPdf = false;
        m.NoteNumber = sorszam;
        // QVERIFY leaves its function with a plain return, which does not compile in one that
        // returns a list; the lambda takes that return. A failure is recorded, and previewPages
        // still goes on to its end.
        [&] { QVERIFY(m.PrintDeliveryNote(false)); }();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        return pages;
    }
    // Pages are joined with a blank, so a text expected across a page break reads as one line.
    QString previewText(int sorszam) { return previewPages(sorszam).join(QLatin1Char(' ')); }

private slots:
    void initTestCase() {
        shop = std::make_unique<ShopFixture>(QStringLiteral("cv_szallito_nyomtat_2026"));
        shop->currency(1, QStringLiteral("Ft"), 2, 0, 0, 0, 0);
        // The last argument is the letter the page prints for the code: the cases below expect "C"
        // at items of 27 % and "A" at items of 5 %.
        shop->vat(QStringLiteral("27"), 27, 1, QStringLiteral("C"));
        shop->vat(QStringLiteral("5"), 5, 2, QStringLiteral("A"));
        // Amounts and dates are expected in Hungarian notation, so the default locale is set here
        // and not taken from the machine.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = QStringLiteral("Ft");
        Session().LogEvent = [this](int id, int, const QString& remark, const QString& document) {
            events.append({id, document, remark});
        };
        // The process number in the name keeps the queues of test programs running side by side
        // apart.
        queue = std::make_unique<test::CupsTestQueue>(
            QStringLiteral("cv_dnprint_%1").arg(QCoreApplication::applicationPid()),
            test::CupsTestQueue::Kind::Pdf);
        queue->MakeDefault();
        // An administrator's print carries no line about who printed it, so the other cases need
        // not expect one; footerNamesWhoPrinted replaces this answer for a while.
        TDMSzallitoLevelNyomt::Instance().IsAdministrator = [] { return true; };
    }
    void cleanupTestCase() {
        // The hook points into this test object, so it is taken off before the object goes.
        Session().LogEvent = nullptr;
        queue.reset();
        shop.reset();
    }
    void init() {
        // Some cases use the same identifier, such as 14/2024 and 16/2024, and item rows are tied
        // to a note by it. Rows left from an earlier case would show up among the items of the
        // next.
        shop->clear({QStringLiteral("kszallito"), QStringLiteral("konyv"), QStringLiteral("konyv2"),
                     QStringLiteral("beallit"), QStringLiteral("szallitotorzs"), QStringLiteral("ugyfel1"),
                     QStringLiteral("ugyfel2"), QStringLiteral("aru1"), QStringLiteral("aru2"),
                     QStringLiteral("aru3"), QStringLiteral("vmegrendeles")});
        events.clear();
        jobsBefore = int(queue->CompletedJobs().size());
        customer = shop->customer(QStringLiteral("Vevő Kft."));
        // The print shows the customer's address under the name; pricedNoteReadsBack expects it as
        // "Szeged Tisza u. 2. 6720".
        shop->db().exec(
            QStringLiteral("UPDATE ugyfel1 SET varos = 'Szeged', utca = 'Tisza u. 2.', irszam = '6720' "
                           "WHERE kod = ?"),
            {customer});
        // The supplier each stored note points to with szallitokod 1. Its description has two
        // lines, which Folded turns into the one line the cases look for.
        shop->insert(QStringLiteral("szallitotorzs"),
                     {{"sorszam", 1},
                      {"megnevezes", QStringLiteral("Alap")},
                      {"leiras", QStringLiteral("Corvin Bt.\r\n1011 Budapest, Fő utca 1.")}});
        product = shop->product(QStringLiteral("ALMA"), QStringLiteral("Alma"));
    }

    // A note with prices and VAT: the title and identifier, both parties, the captions, the item row
    // with its VAT letter, and the breakdown in the order the codes first occur with its totals.
    void pricedNoteReadsBack() {
        // Two items at 5 % stand around one at 27 %, so the breakdown has to add up items that are
        // not neighbours.
        const int n = note(QStringLiteral("12/2024"), true, false,
                           {{QStringLiteral("Csavar"), 2, 150, QStringLiteral("5"), 5},
                            {QStringLiteral("Anya"), 1, 200},
                            {QStringLiteral("Alátét"), 4, 10, QStringLiteral("5"), 5}},
                           QStringLiteral("Hétfőn szállítva."));
        const QString text = previewText(n);
        // The page is read in the order it was drawn, so both captions of the parties come right
        // after the title and before the addresses.
        QVERIFY2(text.startsWith(QStringLiteral("Szállítólevél Azonosító: 12/2024 Szállító: Vevő:")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Corvin Bt. 1011 Budapest, Fő utca 1.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Vevő Kft. Szeged Tisza u. 2. 6720")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(
                     "Megnevezés VTSZ/SZJ Mennyiség Mee. Egységár Nettó ÁFA% ÁFA érték Bruttó")),
                 qPrintable(text));
        // Two pieces at 150 give 300 net, and 5 % of that is 15. The letter A of the 5 % code
        // stands where the caption says ÁFA%.
        QVERIFY2(text.contains(QStringLiteral("Csavar 8471 2,00 db 150,00 Ft 300 Ft A 15 Ft 315 Ft")),
                 qPrintable(text));
        // A adds up 300 and 40 net with 15 and 2 VAT, which makes 340, 17 and 357. C is the one
        // item of 200 with 54 VAT. The two together give 540, 71 and 611.
        QVERIFY2(text.contains(
                     QStringLiteral("Áfa kulcs Nettó Áfa Bruttó A 340 Ft 17 Ft 357 Ft C 200 Ft 54 Ft 254 Ft "
                                    "Összesen: 540 Ft 71 Ft 611 Ft")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Hétfőn szállítva.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Kiállítva: 2024.05.06.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Átvétel: 2024.05.07.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Ez a szállítólevél a Corvantis Kft. rendszerével készült.")),
                 qPrintable(text));
        // One page: no page number, no continuation.
        QVERIFY(!text.contains(QStringLiteral("oldal")));
    }

    // Wherever the logo stands, no word of the note lies over another.
    void noTwoWordsOverlapWhereverTheLogoStands_data() { test::AddLogoPlacementRows(); }
    void noTwoWordsOverlapWhereverTheLogoStands() {
        QFETCH(QString, place);
        shop->logo(test::PlainPng(240, 120), place);
        const int n = note(QStringLiteral("14/2024"), true, false,
                           {{QStringLiteral("Csavar"), 2, 150, QStringLiteral("5"), 5}},
                           QStringLiteral("Hétfőn szállítva."));
        // The supplier's text has to be on the page, since a text left out could not overlap
        // anything.
        QVERIFY(previewText(n).contains(QStringLiteral("Corvin Bt. 1011 Budapest, Fő utca 1.")));
        // The file the preview above has just written, so previewText must run first.
        const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
        // Shows that the logo was really drawn; without it a page free of overlaps would say
        // nothing about the logo's place.
        QCOMPARE(test::PdfImageCount(pdf), place.isEmpty() ? 0 : 1);
        const QStringList overlaps = test::PdfOverlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
    }

    // The print speaks the note's own language, whichever language the program shows: its texts from
    // the language source, its dates and amounts in that language's notation. A note stored before
    // notes had a language (null) prints in the program's language, as it did then.
    void printedInTheNotesLanguage_data() {
        QTest::addColumn<int>("noteLanguage");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("issued");
        QTest::addColumn<QString>("foot");
        // One and a half pieces at 1200 make 1800 in each row; what changes is the notation of
        // decimals, thousands and dates. The item's name, its unit and "Ft" are stored data and
        // stay as they are.
        QTest::newRow("Hungarian")
            << 0 << "Szállítólevél Azonosító: 24/2024 Szállító: Vevő:"
            << "Megnevezés VTSZ/SZJ Mennyiség Mee. Egységár Nettó ÁFA% ÁFA érték Bruttó"
            << "Anya 8471 1,50 db 1 200,00 Ft 1 800 Ft"
            << "Kiállítva: 2024.05.06."
            << "Ez a szállítólevél a Corvantis Kft. rendszerével készült.";
        QTest::newRow("English") << 1 << "Delivery note Number: 24/2024 Supplier: Customer:"
                                 << "Description VTSZ/SZJ Nr. Quantity Unit Unit price Net VAT% VAT Gross"
                                 << "Anya 8471 1.50 db 1,200.00 Ft 1,800 Ft"
                                 << "Issued: 06/05/2024"
                                 << "This delivery note was made with the system of Corvantis Kft.";
        QTest::newRow("German") << 2 << "Lieferschein Nummer: 24/2024 Lieferant: Kunde:"
                                << "Bezeichnung ZTNr/DNr Menge ME Einzelpreis Netto MwSt% MwSt-Betrag Brutto"
                                << "Anya 8471 1,50 db 1.200,00 Ft 1.800 Ft"
                                << "Ausgestellt: 06.05.2024"
                                << "Dieser Lieferschein wurde mit dem System der Corvantis Kft. erstellt.";
        // The -1 stands for a null language. The texts expected are the English ones, because the
        // case sets the program to English.
        QTest::newRow("stored without a language")
            << -1 << "Delivery note Number: 24/2024 Supplier: Customer:"
            << "Description VTSZ/SZJ Nr. Quantity Unit Unit price Net VAT% VAT Gross"
            << "Anya 8471 1.50 db 1,200.00 Ft 1,800 Ft"
            << "Issued: 06/05/2024"
            << "This delivery note was made with the system of Corvantis Kft.";
    }
    void printedInTheNotesLanguage() {
        QFETCH(int, noteLanguage);
        QFETCH(QString, head);
        QFETCH(QString, columns);
        QFETCH(QString, row);
        QFETCH(QString, issued);
        QFETCH(QString, foot);
        DbConnection& system = shop->dm().RendszerConnection;
        // Puts the shipped texts into the system database for this case alone; the call with an
        // empty list further down takes them out again.
        test::LoadLanguageRows(system, test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/printing"),
                                                                 QStringLiteral(CV_LANG_DIR "/common")}));
        // With the program in English, a Hungarian or German page can only have got its language
        // from the note.
        SetCurrentLanguage(QStringLiteral("LAN2"));
        // Taken after the language is set, because this is the notation that has to be back when
        // the print is done.
        const QLocale program = QLocale();
        const int n = note(QStringLiteral("24/2024"), true, false, {{QStringLiteral("Anya"), 1.5, 1200}});
        // An empty QVariant is bound as NULL, which makes the note one that was stored without a
        // language.
        shop->db().exec(QStringLiteral("UPDATE kszallito SET nyelv = ? WHERE sorszam = ?"),
                        {noteLanguage < 0 ? QVariant() : QVariant(noteLanguage), n});
        const QString text = previewText(n);
        // Read before the language is switched back, which could otherwise hide a notation the
        // print left behind.
        const QLocale after = QLocale();
        // Language and texts are put back ahead of the checks: a failing check leaves the function
        // at once, and the later cases would run in English.
        SetCurrentLanguage(QStringLiteral("LAN1"));
        test::LoadLanguageRows(system, {});
        QVERIFY2(text.startsWith(head), qPrintable(text));
        QVERIFY2(text.contains(columns), qPrintable(text));
        QVERIFY2(text.contains(row), qPrintable(text));
        QVERIFY2(text.contains(issued), qPrintable(text));
        QVERIFY2(text.contains(foot), qPrintable(text));
        // The program's own notation comes back after the print.
        QCOMPARE(after, program);
    }

    // What a note issued without prices, or with prices and without VAT, prints of its amounts.
    void pricesFollowTheNote_data() {
        QTest::addColumn<bool>("prices");
        QTest::addColumn<bool>("withoutVat");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // "Ft" among the absent texts rules out an amount anywhere on the page, not just in the
        // columns named.
        QTest::newRow("without prices")
            << false << false << QStringList{"Megnevezés VTSZ/SZJ Mennyiség Mee.", "Anya 8471 3,00 db"}
            << QStringList{"Egységár", "Nettó", "Bruttó", "Összesen:", "Ft"};
        // The VAT columns and the breakdown are gone, but the total still holds the VAT: three
        // pieces at 200 are 600, with 162 of VAT 762.
        QTest::newRow("without VAT") << true << true
                                     << QStringList{"Mennyiség Mee. Egységár Nettó",
                                                    "Anya 8471 3,00 db 200,00 Ft 600 Ft", "Összesen: 762 Ft"}
                                     << QStringList{"ÁFA%", "Áfa kulcs", "ÁFA érték"};
    }
    void pricesFollowTheNote() {
        QFETCH(bool, prices);
        QFETCH(bool, withoutVat);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        const int n = note(QStringLiteral("13/2024"), prices, withoutVat, {{QStringLiteral("Anya"), 3, 200}});
        const QString text = previewText(n);
        // The message puts the text looked for before the page's text, since one row of data looks
        // for several.
        for (const QString& part : shown)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" | ") + text));
        for (const QString& part : absent)
            QVERIFY2(!text.contains(part), qPrintable(part + QStringLiteral(" | ") + text));
    }

    // A surcharge prints its percentage and the values after it under the item.
    void surchargePrintsItsLine() {
        const int n =
            note(QStringLiteral("14/2024"), true, false, {{QStringLiteral("Csavar"), 2, 100, "27", 27, -5}});
        const QString text = previewText(n);
        // The first line is worked out from the price before the surcharge: 200 net, 54 VAT and
        // 254 gross, none of which note() stores. The second line shows the stored values, 105 a
        // piece, 210, 57 and 267.
        QVERIFY2(text.contains(QStringLiteral("Csavar 8471 2,00 db 100,00 Ft 200 Ft C 54 Ft 254 Ft "
                                              "5,00 % felárral: 105,00 Ft 210 Ft 57 Ft 267 Ft")),
                 qPrintable(text));
    }

    // An order on any item, not only the first, brings the order column; items without one print it empty.
    void orderColumnFromAnyItem() {
        // The order that an item refers to by orderitemid 7; the page writes its identifier and
        // year together as "R-7/2024".
        shop->insert(QStringLiteral("vmegrendeles"), {{"kod", 7},
                                                      {"azonosito", QStringLiteral("R-7")},
                                                      {"evszam", 2024},
                                                      {"bkelt", QDate(2024, 5, 1)},
                                                      {"kkelt", QDate(2024, 5, 1)},
                                                      {"netto", 100},
                                                      {"brutto", 127},
                                                      {"valutakod", 1},
                                                      {"szallitokod", 1}});
        // Just the second item has an order. The first keeps the 0 of Item, so a print that looked
        // at the first item alone would leave the column out.
        const int n =
            note(QStringLiteral("15/2024"), false, false,
                 {{QStringLiteral("Csavar"), 1, 100}, {QStringLiteral("Anya"), 1, 100, "27", 27, 0, 7}});
        const QString text = previewText(n);
        QVERIFY2(text.contains(QStringLiteral("Rendelés")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Anya R-7/2024")), qPrintable(text));
    }

    // A long note: the footer names the next page on every page but the last, the header the previous
    // one on every page but the first, and each page carries its number.
    void longNoteContinues() {
        // 110 items fill three pages, the fewest that give a middle page with both continuation
        // texts. The number hangs on the layout: a change of row height or margins may call for
        // another one.
        QList<Item> items;
        for (int i = 1; i <= 110; ++i)
            items << Item{QStringLiteral("Tétel %1").arg(i), 1, 10};
        const QStringList pages = previewPages(note(QStringLiteral("16/2024"), false, false, items));
        QCOMPARE(pages.size(), 3);
        QVERIFY2(pages[0].contains(QStringLiteral("1.oldal")), qPrintable(pages[0]));
        QVERIFY2(pages[0].contains(QStringLiteral("(folytatás a(z) 2. oldalon)")), qPrintable(pages[0]));
        // "oldalról" belongs to the text that points back and "oldalon)" to the one that points
        // on, so each can be ruled out by itself on the first and the last page.
        QVERIFY(!pages[0].contains(QStringLiteral("oldalról")));
        QVERIFY2(pages[1].contains(QStringLiteral("(folytatás a(z) 1. oldalról)")), qPrintable(pages[1]));
        QVERIFY2(pages[1].contains(QStringLiteral("(folytatás a(z) 3. oldalon)")), qPrintable(pages[1]));
        QVERIFY2(pages[2].contains(QStringLiteral("(folytatás a(z) 2. oldalról)")), qPrintable(pages[2]));
        QVERIFY2(pages[2].contains(QStringLiteral("3.oldal")), qPrintable(pages[2]));
        QVERIFY(!pages[2].contains(QStringLiteral("oldalon)")));
    }

    // The preview of a stored note prints from its print button, recorded as the note's print with
    // the copies of the later prints ("Utolagos szallito peldany").
    void listPreviewPrintsAndRecords() {
        // The copies for a print started from the preview come from this setting; the 3 turns up
        // in the event's remark below.
        shop->setting(QStringLiteral("Utolagos szallito peldany"), QStringLiteral("3"));
        const int n = note(QStringLiteral("21/2024"), false, false, {{QStringLiteral("Anya")}});
        ScriptedDialogs dialogs;
        // Starts as false, so the check below fails too if the handler never ran.
        bool offered = false;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            offered = SPreviewForm1().ToolButton1->isVisible() && SPreviewForm1().ToolButton1->isEnabled();
            // Prints from inside the preview, while PrintDeliveryNote has not returned yet; the
            // job and the event are looked at after it has.
            SPreviewForm1().Print();
        });
        TDMSzallitoLevelNyomt& m = TDMSzallitoLevelNyomt::Instance();
        m.FromEditor = false;
        m.FromInvoice = false;
        m.ToPdf = false;
        m.NoteNumber = n;
        QVERIFY(m.PrintDeliveryNote(false));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(offered);
        // The three copies go to the printer as one job and are recorded as one event.
        QCOMPARE(newJobs().size(), 1);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].id, 15004);
        // The event names the note by its SORSZAM, not by the identifier printed on the page.
        QCOMPARE(events[0].document, QString::number(n));
        QCOMPARE(events[0].remark, QStringLiteral("Példányszám: 3"));
    }

    // The note the editor is issuing: the print reads the editor's note, and its preview offers no
    // print (the editor's save prints it); a voided note carries the mark.
    void editorPreviewShowsItsNoteWithoutPrinting() {
        // Stands in for the editor window. This note is never written to the database, so whatever
        // of it is on the page came through Source.
        struct Editor : IDeliveryNotePrintSource {
            DeliveryNoteDocument deliveryNote() const override {
                DeliveryNoteDocument d;
                d.header.identifier = QStringLiteral("22/2024");
                d.header.customer = 0;
                d.header.currency = QStringLiteral("EUR");
                d.header.withPrices = true;
                d.header.voided = true;
                // Two decimals for all amounts, which is why this page reads "20,00 EUR" where the
                // stored notes print whole amounts.
                d.header.netDecimals = d.header.vatDecimals = d.header.grossDecimals = 2;
                DeliveryNoteItem it;
                it.name = QStringLiteral("Szerkesztett tétel");
                it.quantity = 2;
                it.unit = QStringLiteral("db");
                it.vatCode = QStringLiteral("27");
                it.vatRate = 27;
                // The values before and after the discount are the same, so the item has no
                // discount. Two pieces at 10 are 20 net, with 5.4 VAT at 27 % and 25.4 gross.
                it.unitPrice = it.discountedUnitPrice = 10;
                it.net = it.discountedNet = 20;
                it.vat = it.discountedVat = 5.4;
                it.gross = it.discountedGross = 25.4;
                d.items << it;
                return d;
            }
            QString copiesText() const override { return QStringLiteral("1"); }
        } editor;
        ScriptedDialogs dialogs;
        // Starts as true, so a handler that never ran cannot pass for a preview without print
        // buttons.
        bool offered = true;
        QString text;
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            offered = SPreviewForm1().ToolButton1->isVisible() || SPreviewForm1().PDFNyomtBtn->isVisible();
            const QString file = dir.filePath(QStringLiteral("editor.pdf"));
            WriteReportPdf(SPreviewForm1().Viewer()->document(), file);
            text = test::Folded(test::PdfText(file));
            SPreviewForm1().reject();
        });
        TDMSzallitoLevelNyomt& m = TDMSzallitoLevelNyomt::Instance();
        // Set up before the switches are changed, so a failed check undoes them as well. Source
        // points to the local editor object and must not stay in the print module after this
        // function.
        const test::Finally fromList([&m] {
            m.FromEditor = false;
            m.Source = nullptr;
        });
        m.FromEditor = true;
        m.Source = &editor;
        m.ToPdf = false;
        QVERIFY(m.PrintDeliveryNote(false));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!offered);
        QVERIFY2(text.contains(QStringLiteral("R O N T O T T")), qPrintable(text));
        QVERIFY2(text.contains(
                     QStringLiteral("Szerkesztett tétel 2,00 db 10,00 EUR 20,00 EUR C 5,40 EUR 25,40 EUR")),
                 qPrintable(text));
        // Looking at a preview is no print, so nothing is recorded.
        QVERIFY(events.isEmpty());
    }

    // The footer names the user who printed (by the login name where the user has no full name); an
    // administrator's print names nobody.
    void footerNamesWhoPrinted_data() {
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QString>("line");
        QTest::newRow("an ordinary user") << false << QStringLiteral("A bizonylatot nyomtatta: szabo");
        // An empty line means that the sentence must not be on the page at all, whoever it would
        // name.
        QTest::newRow("an administrator") << true << QString();
    }
    void footerNamesWhoPrinted() {
        QFETCH(bool, administrator);
        QFETCH(QString, line);
        TDMSzallitoLevelNyomt& m = TDMSzallitoLevelNyomt::Instance();
        shop->dm().LoggedInUserName = QStringLiteral("szabo");
        // Replaces the answer set in initTestCase; the guard below puts it back and clears the
        // login name, also when a check fails.
        m.IsAdministrator = [administrator] { return administrator; };
        auto restore = qScopeGuard([&] {
            shop->dm().LoggedInUserName.clear();
            m.IsAdministrator = [] { return true; };
        });
        const QString text =
            previewText(note(QStringLiteral("16/2024"), false, false, {{QStringLiteral("Anya")}}));
        if (line.isEmpty())
            QVERIFY2(!text.contains(QStringLiteral("A bizonylatot nyomtatta")), qPrintable(text));
        else
            QVERIFY2(text.contains(line), qPrintable(text));
    }

    // A title of the user's own hides the maker's line.
    void ownTitleHidesTheCreditLine() {
        // The title is read from the registry, which the later cases share.
        WriteRegistryString(QStringLiteral("Nyomtatás\\Szállítólevél"), QStringLiteral("SZLCÍM"),
                            QStringLiteral("Fuvarlevél"));
        const QString text =
            previewText(note(QStringLiteral("17/2024"), false, false, {{QStringLiteral("Anya")}}));
        // Put back ahead of the checks, so a failing one does not leave the title to the cases
        // that follow.
        WriteRegistryString(QStringLiteral("Nyomtatás\\Szállítólevél"), QStringLiteral("SZLCÍM"), QString());
        // The user's title takes the place of "Szállítólevél" alone; the identifier's caption
        // still comes after it.
        QVERIFY2(text.startsWith(QStringLiteral("Fuvarlevél Azonosító: 17/2024")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Corvantis")), qPrintable(text));
    }

    // The note issued with an invoice goes to the printer with the invoice's copies, recorded once.
    void invoicePrintsWithItsCopiesAndEvent() {
        const int n = note(QStringLiteral("18/2024"), true, false, {{QStringLiteral("Anya"), 1, 100}});
        // Nothing is scripted, because this print is to run through without a question or a
        // preview.
        ScriptedDialogs dialogs;
        TDMSzallitoLevelNyomt& m = TDMSzallitoLevelNyomt::Instance();
        QVERIFY(m.PrintWithInvoice(n, QStringLiteral("2")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The module must not count as busy once the call is over; invoiceCallsThatPrintNothing
        // checks the same after a failure.
        QVERIFY(!m.Busy);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].id, 15004);
        QCOMPARE(events[0].document, QString::number(n));
        QCOMPARE(events[0].remark, QStringLiteral("Példányszám: 2"));
        const QList<QByteArray> jobs = newJobs();
        QCOMPARE(jobs.size(), 1);
        // The job's bytes are a PDF, and poppler's tools read files, so they are written out
        // first.
        const QString file = dir.filePath(QStringLiteral("job.pdf"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jobs[0]);
        f.close();
        const QStringList pages = test::PdfPageTexts(file);
        // A one-page note in two copies: both lie in the same job, as two pages.
        QCOMPARE(pages.size(), 2);
        // The second page starts with the title again and has no continuation text before it, so
        // it is another copy.
        QVERIFY2(test::Folded(pages[1]).startsWith(QStringLiteral("Szállítólevél Azonosító: 18/2024")),
                 qPrintable(pages[1]));
    }

    // The delivery notes' printer scheme chooses the printer, not the workstation's default.
    void schemeChoosesThePrinter() {
        // A second queue that is not the default, so a job in it can only have come by way of the
        // scheme.
        test::CupsTestQueue warehouse(
            QStringLiteral("cv_dnprint_raktar_%1").arg(QCoreApplication::applicationPid()),
            test::CupsTestQueue::Kind::Pdf);
        TNyomtatoSema scheme;
        scheme.Neve = QStringLiteral("Raktári szállító");
        scheme.PrinterName = warehouse.PrinterName();
        scheme.Laptipus = 1;
        const QString program = build::ProgramIdentifier();
        // The scheme is not deleted at the end of this case, so one left by an earlier run is
        // removed before it is stored anew.
        DeletePrinterScheme(program, scheme.Neve);
        StorePrinterScheme(program, scheme, QString());
        // Storing a scheme does not put it to use; this names it as the one for delivery notes.
        WriteDocumentPrinterScheme(program, SchemeKind::Szallito, scheme.Neve);
        const int n = note(QStringLiteral("23/2024"), false, false, {{QStringLiteral("Anya")}});
        ScriptedDialogs dialogs;
        const bool printed = TDMSzallitoLevelNyomt::Instance().PrintWithInvoice(n, QStringLiteral("1"));
        // The choice is taken back ahead of the checks, or a failing one would send the later
        // cases' prints to a queue that is gone.
        WriteRegistryString(QStringLiteral("Beállítások\\Nyomtatás"), SchemeKind::Szallito,
                            QStringLiteral("0"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(printed);
        QCOMPARE(warehouse.CompletedJobs().size(), 1);
        // The default queue must stay empty, which shows that the job was not sent to both.
        QVERIFY(newJobs().isEmpty());
    }

    // Bad calls from the invoice window: a note that is not there, copies that are no whole number.
    void invoiceCallsThatPrintNothing_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("no note") << false << "1"
                                 << "Hiba a szállítólevél nyomtatása közben";
        QTest::newRow("copies") << true << "két"
                                << "A(z) \"két\" érték nem egész szám.";
    }
    void invoiceCallsThatPrintNothing() {
        QFETCH(bool, exists);
        QFETCH(QString, copies);
        QFETCH(QString, sentence);
        // The note is stored in either row. The missing one is asked for as n + 100, which no note
        // has, because n is the highest number given out so far.
        const int n = note(QStringLiteral("19/2024"), true, false, {{QStringLiteral("Anya")}});
        ScriptedDialogs dialogs;
        // The title is left open and the sentence is what tells the two errors apart.
        dialogs.expect(DialogKind::Error, QString()).saying(sentence);
        QVERIFY(!TDMSzallitoLevelNyomt::Instance().PrintWithInvoice(exists ? n : n + 100, copies));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!TDMSzallitoLevelNyomt::Instance().Busy);
        // A print that failed must leave neither an event nor a job behind.
        QVERIFY(events.isEmpty());
        QVERIFY(newJobs().isEmpty());
    }

    // Without a printer the printer output refuses at once; the PDF is made all the same, under the
    // title and the identifier, and is not recorded as a print.
    void pdfNeedsNoPrinter() {
        const int n = note(QStringLiteral("20/2024"), false, false, {{QStringLiteral("Anya")}});
        // An empty list stands for a workstation without printers. It holds for the whole program
        // until it is set to nullopt below, ahead of the checks.
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        TDMSzallitoLevelNyomt& m = TDMSzallitoLevelNyomt::Instance();
        m.FromEditor = false;
        m.FromInvoice = false;
        m.ToPdf = false;
        m.NoteNumber = n;
        // Called with true, the module goes straight to its output and opens no preview. The same
        // note and switches are used again below, with ToPdf as the one difference.
        const bool printed = m.PrintDeliveryNote(true);
        ScriptedDialogs dialogs;
        QString proposed;
        const QString pdf = dir.filePath(QStringLiteral("szallito.pdf"));
        // Answers the next save dialog with the path given and hands back the file name the
        // program proposed in it.
        test::SaveNextPdfAs(dialogs, pdf, &proposed);
        m.ToPdf = true;
        const bool made = m.PrintDeliveryNote(true);
        // Switched off at once, because the print module keeps it and
        // invoicePrintsWithItsCopiesAndEvent and others do not set it themselves.
        m.ToPdf = false;
        PrinterCatalog::SetFixedList(std::nullopt);
        QVERIFY(!printed);
        QVERIFY(made);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The slash of "20/2024" cannot stand in a file name and becomes a hyphen; the date is the
        // day of printing, not the note's own.
        QCOMPARE(proposed, QStringLiteral("Szállítólevél - 20-2024 - %1.pdf")
                               .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        QVERIFY2(test::PdfText(pdf).startsWith(QStringLiteral("Szállítólevél Azonosító: 20/2024")),
                 qPrintable(test::PdfText(pdf)));
        QVERIFY(events.isEmpty());
    }

    // A note printed in its own language is proposed as a PDF under the program's word for it.
    void aPdfOfANoteInAnotherLanguageIsProposedInTheProgramsLanguage() {
        DbConnection& system = shop->dm().RendszerConnection;
        test::LoadLanguageRows(system, test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/printing"),
                                                                 QStringLiteral(CV_LANG_DIR "/common")}));
        // The program is in English and the note in German (2), so the name proposed and the text
        // on the page have to differ.
        SetCurrentLanguage(QStringLiteral("LAN2"));
        const int n = note(QStringLiteral("25/2024"), false, false, {{QStringLiteral("Anya")}});
        shop->db().exec(QStringLiteral("UPDATE kszallito SET nyelv = 2 WHERE sorszam = ?"), {n});
        TDMSzallitoLevelNyomt& m = TDMSzallitoLevelNyomt::Instance();
        m.FromEditor = false;
        m.FromInvoice = false;
        m.NoteNumber = n;
        ScriptedDialogs dialogs;
        QString proposed;
        const QString pdf = dir.filePath(QStringLiteral("lieferschein.pdf"));
        test::SaveNextPdfAs(dialogs, pdf, &proposed);
        m.ToPdf = true;
        const bool made = m.PrintDeliveryNote(true);
        m.ToPdf = false;
        // Language and texts go back to what the other cases expect before the first check can
        // leave the function.
        SetCurrentLanguage(QStringLiteral("LAN1"));
        test::LoadLanguageRows(system, {});
        QVERIFY(made);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The proposed name says "Delivery note" while the page starts with "Lieferschein": the
        // note's language holds for the page and not for the name of its file.
        QCOMPARE(proposed, QStringLiteral("Delivery note - 25-2024 - %1.pdf")
                               .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        QVERIFY2(test::PdfText(pdf).startsWith(QStringLiteral("Lieferschein Nummer: 25/2024")),
                 qPrintable(test::PdfText(pdf)));
    }
};

CV_TEST_MAIN(TestDeliveryNotePrint)
#include "test_deliverynoteprint.moc"
