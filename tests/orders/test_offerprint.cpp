// SPDX-License-Identifier: LicenseRef-Corvantis
// The print of offers, customer order confirmations and supplier orders, read back from the PDF it
// writes and from the jobs of the private CUPS scheduler: captions and flags of the templates, the
// columns of a document without VAT, the discount line and the totals, the language of the item
// names, the event of a printer print, and the refusal without a printer.
#include "OfferFixture.h"

#include "PdfTools.h"
#include "PlainPicture.h"
#include "common/DataSet.h"
#include "common/Field.h"
#include "orders/offers/OrderPrintData.h"
#include "orders/offers/TDMAjanlatNyomt.h"
#include "printing/PdfExport.h"

#include "support/PdfSaveScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>

using namespace cv;
using cv::test::OfferFixture;
using cv::test::OfferItem;

// The tests seed documents through one OfferFixture, print them with PrintOrderDocument or
// straight through the TDMAjanlatNyomt singleton, and compare what can be read back from the PDF
// or the recorded events. init() empties the fixture before each test and each data row, so
// document numbers need to be unique only within one test. Expected strings are written as the
// text comes out of the PDF with blanks folded, so a single string covers several neighbouring
// columns and pins their order and their amounts together. The printing module outlives every
// test, which is why flags set on it directly have to be put back.
class TestOfferPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<OfferFixture> fx;

    // The document printed into a PDF; its text with blanks folded.
    QString pdf(OrderKind kind, int kod) {
        // The name is built from the number alone, not from the kind, so two documents printed in
        // one test need different numbers or the second overwrites the first.
        const QString file = fx->dir.filePath(QStringLiteral("doc-%1.pdf").arg(kod));
        // Giving the file name here spares the save dialog. A refused print returns a marker that
        // no expected text contains, so a positive check fails and shows it in its message. A
        // check for absent text would pass on the marker, so tests that look for missing text must
        // also check for some text that is present.
        if (!PrintOrderDocument(kind, kod, OrderPrintTarget::Pdf, 0, file))
            return QStringLiteral("<not printed>");
        return test::PdfText(file);
    }

private slots:
    // QtTest runs this once before the first test, and init() then runs before every test function
    // and every data row.
    void initTestCase() { fx = std::make_unique<OfferFixture>(); }
    void init() { fx->reset(); }
    void cleanupTestCase() { fx.reset(); }

    void offerPrintsItsHeaderItemsAndTotals() {
        // Only the two free texts are set here. The identifier, the dates and the two parties
        // expected below come from what the fixture fills in for an offer.
        fx->offer(12, {{"felsoszoveg", QStringLiteral("Köszönjük megkeresését.")},
                       {"alsoszoveg", QStringLiteral("Az ár a szállítást nem tartalmazza.")}});
        // The braces give name, quantity and unit price. Two at 10 000 make 20 000 net, 27% of
        // that is 5 400, and the gross is 25 400.
        fx->item(OrderKind::Offer, 12, {QStringLiteral("Asztal"), 2, 10000});
        // Four at 2 500 add 10 000 net and 2 700 VAT, which brings the totals to 30 000 net, 8 100
        // VAT and 38 100 gross.
        fx->item(OrderKind::Offer, 12, {QStringLiteral("Szék"), 4, 2500});
        const QString text = pdf(OrderKind::Offer, 12);
        // Both date captions are read before both dates, because they stand side by side above
        // them; the string therefore lists the captions first and the values after, in the same
        // order. The string of the first item runs from the quantity through to the gross value,
        // so a swapped column fails as well as a wrong amount.
        for (const QString& part :
             {QStringLiteral("Árajánlat"), QStringLiteral("Iktatószám: 12"),
              QStringLiteral("Azonosító: 12/2024"), QStringLiteral("Ajánlatadó"),
              QStringLiteral("Ajánló Kft."), QStringLiteral("1051 Budapest, Sas utca 3."),
              QStringLiteral("Ügyfél"), QStringLiteral("Vevő Kft."),
              QStringLiteral("Kelte: Érvényességi határidő: 2024.03.05. 2024.04.04."),
              QStringLiteral("Köszönjük megkeresését."), QStringLiteral("Asztal"),
              QStringLiteral("2 db 10 000,00 Ft 20 000 Ft 27% 5 400 Ft 25 400 Ft"), QStringLiteral("Szék"),
              QStringLiteral("Nettó: 30 000 Ft"), QStringLiteral("Áfa: 8 100 Ft"),
              QStringLiteral("Bruttó: 38 100 Ft"), QStringLiteral("Az ár a szállítást nem tartalmazza."),
              QStringLiteral("Ez az árajánlat a Corvantis Kft. számlázó programjával készült"),
              QStringLiteral("1.oldal")})
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in: ") + text));
        // The counterpart of the next test: the mark must depend on the rontott flag and not
        // appear on a valid offer.
        QVERIFY(!text.contains(QStringLiteral("R O N T O T T")));
    }

    void voidedDocumentIsMarkedAcrossItsHeader() {
        fx->offer(13, {{"rontott", 1}});
        // Empty braces take the fixture's own item values; the test needs a line to print but does
        // not look at it.
        fx->item(OrderKind::Offer, 13, {});
        QVERIFY(pdf(OrderKind::Offer, 13).contains(QStringLiteral("R O N T O T T")));
    }

    void documentWithoutVatPrintsNoVatColumns() {
        // The afanelkul flag belongs to the document, so it removes the VAT columns for all of its
        // lines; the item itself is seeded like any other.
        fx->offer(14, {{"afanelkul", 1}});
        fx->item(OrderKind::Offer, 14, {QStringLiteral("Lámpa"), 1, 5000});
        const QString text = pdf(OrderKind::Offer, 14);
        QVERIFY2(text.contains(QStringLiteral("Lámpa")), qPrintable(text));
        // The line ends after the net value: quantity, unit price and net stay, while rate, VAT
        // and gross are gone.
        QVERIFY2(text.contains(QStringLiteral("1 db 5 000,00 Ft 5 000 Ft")), qPrintable(text));
        // With VAT the line would come to 5 000 + 1 350 = 6 350, so the absence of that amount
        // shows that no gross value slipped through, not just that the captions are missing.
        for (const QString& absent : {QStringLiteral("Áfa %"), QStringLiteral("Áfaérték"),
                                      QStringLiteral("6 350 Ft"), QStringLiteral("27%")})
            QVERIFY2(!text.contains(absent), qPrintable(absent + QStringLiteral(" in: ") + text));
    }

    void discountLineShowsTheDiscountedValuesAndTotalsSumThem() {
        fx->offer(15);
        // The fourth value is the discount in percent. Ten percent off 10 000 leaves 9 000 net, 2
        // 430 VAT and 11 430 gross.
        fx->item(OrderKind::Offer, 15, {QStringLiteral("Polc"), 1, 10000, 10});
        const QString text = pdf(OrderKind::Offer, 15);
        // The item's own line keeps the values before the discount; the reduced ones stand only in
        // the discount line that follows it.
        QVERIFY2(text.contains(QStringLiteral("1 db 10 000,00 Ft 10 000 Ft 27% 2 700 Ft 12 700 Ft")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Kedvezmény 10,00 % 9 000,00 Ft 9 000 Ft 2 430 Ft 11 430 Ft")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Nettó: 9 000 Ft")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Bruttó: 11 430 Ft")), qPrintable(text));
    }

    // The confirmation prints three dates and the supplier order two. Captions are listed first
    // and dates after them in the same order, so a date placed under the wrong caption fails. The
    // issuer is captioned Szállító on the one and Megrendelő on the other, and the closing
    // sentence names the kind of document.
    void confirmationAndSupplierOrderTakeTheirOwnCaptionsAndDates() {
        fx->document(OrderKind::Confirmation, 21);
        fx->item(OrderKind::Confirmation, 21, {});
        const QString confirmation = pdf(OrderKind::Confirmation, 21);
        for (const QString& part :
             {QStringLiteral("Visszaigazolás"), QStringLiteral("Szállító"),
              QStringLiteral("Kiadás kelte: Megrendelés beérkezése: Szállítási határidő: "
                             "2024.03.05. 2024.03.04. 2024.03.19."),
              QStringLiteral("Ez a visszaigazolás a Corvantis Kft.")})
            QVERIFY2(confirmation.contains(part), qPrintable(part + QStringLiteral(" in: ") + confirmation));
        fx->document(OrderKind::SupplierOrder, 31);
        fx->item(OrderKind::SupplierOrder, 31, {});
        const QString order = pdf(OrderKind::SupplierOrder, 31);
        for (const QString& part : {QStringLiteral("Megrendelés"), QStringLiteral("Megrendelő"),
                                    QStringLiteral("Kelte: Szállítási határidő: 2024.03.05. 2024.03.15."),
                                    QStringLiteral("Ez a megrendelés a Corvantis Kft.")})
            QVERIFY2(order.contains(part), qPrintable(part + QStringLiteral(" in: ") + order));
    }

    void templateCaptionsAndFlagsShapeThePrint() {
        // Longer than the title's room on purpose: the checks below look at where the print cuts
        // it.
        const QString longCaption =
            QStringLiteral("Ajánlatunk a tisztelt megrendelő részére (hosszú szöveg)");
        // Captions are separated by a bar and matched by position with the digits of the flag
        // string: twelve header captions with twelve digits, fifteen item captions with fifteen
        // digits. The seventh header digit is 0 and belongs to Határidő, the seventh caption; all
        // the others are shown. Adding or removing a caption means changing the flag string too.
        const int t = fx->printTemplate(
            OrderKind::Offer, QStringLiteral("Saját"),
            longCaption +
                QStringLiteral(
                    "|Szám|Jel|Kiállító|Címzett|Dátum|Határidő|Összes|Nettó érték|Adó|Fizetendő|Kerekítés|"),
            QStringLiteral("111111011111"),
            QStringLiteral("Sor.|Kód|Megnevezés|Cikkszám|VTSZ-szám|Menny.|Mee|Ár|Nettó|Áfa "
                           "%|Áfaérték|Bruttó|Gyári szám|Tételes megjegyzés|Kedvezmény|"),
            QStringLiteral("111111111111111"));
        // The offer refers to the template by the number that printTemplate returned.
        fx->offer(16, {{"sablonkod", t}});
        fx->item(OrderKind::Offer, 16, {QStringLiteral("Fotel"), 1, 1000});
        const QString text = pdf(OrderKind::Offer, 16);
        // The title is cut to 30 characters, which ends it at "megrende". This check proves that
        // those 30 are printed and followed by a blank, the next one that the 31st character is
        // not printed.
        QVERIFY2(text.contains(longCaption.left(30) + QLatin1Char(' ')), qPrintable(text));
        QVERIFY2(!text.contains(longCaption.left(31)), qPrintable(text));
        for (const QString& part :
             {QStringLiteral("Szám: 16"), QStringLiteral("Kiállító"), QStringLiteral("Címzett"),
              QStringLiteral("Menny."), QStringLiteral("Nettó érték: 1 000 Ft"), QStringLiteral("1. ")})
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in: ") + text));
        // The validity is switched off.
        QVERIFY2(!text.contains(QStringLiteral("Határidő")), qPrintable(text));
    }

    void secondLanguageDocumentPrintsSecondNamesWhereTheyExist() {
        // The nyelv value 1 asks for the second-language names of the document's items.
        fx->offer(17, {{"nyelv", 1}});
        // Members are filled by position and none can be skipped, so the discount 0, the VAT code
        // and the VAT rate are written out only to reach the two maps, which hold the second unit
        // and the second name.
        fx->item(OrderKind::Offer, 17,
                 {QStringLiteral("Asztal"),
                  1,
                  1000,
                  0,
                  QStringLiteral("27"),
                  27,
                  {{"mee2", QStringLiteral("pcs")}},
                  {{"arumegnevezes2", QStringLiteral("Table")}}});
        // This item has no second name, so the first one has to be printed in its place instead of
        // an empty cell.
        fx->item(OrderKind::Offer, 17, {QStringLiteral("Szék"), 1, 1000});
        const QString text = pdf(OrderKind::Offer, 17);
        QVERIFY2(text.contains(QStringLiteral("Table")) && text.contains(QStringLiteral("pcs")),
                 qPrintable(text));
        // The first name must be replaced, not printed beside the second one.
        QVERIFY2(!text.contains(QStringLiteral("Asztal")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Szék")), qPrintable(text));
    }

    void pdfIsNamedAfterTheTitleAndIdentifier() {
        fx->offer(12);
        fx->item(OrderKind::Offer, 12, {});
        test::ScriptedDialogs dialogs;
        QString proposed;
        const QString file = fx->dir.filePath(QStringLiteral("ajanlat.pdf"));
        // The answer has to be waiting before the print starts, since the print opens the save
        // dialog itself. The proposed name is handed back through the pointer, while the file is
        // saved under the path given here.
        test::SaveNextPdfAs(dialogs, file, &proposed);
        // Without a file name the PDF target asks for one, unlike in pdf() above.
        QVERIFY(PrintOrderDocument(OrderKind::Offer, 12, OrderPrintTarget::Pdf));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The slash of 12/2024 becomes a hyphen in the file name. Another part follows the
        // identifier, so only the beginning is compared.
        QVERIFY2(proposed.startsWith(QStringLiteral("Árajánlat - 12-2024 - ")), qPrintable(proposed));
        // The title stored inside the PDF stops after the identifier and lacks the further part of
        // the file name.
        QCOMPARE(test::PdfTitle(file), QStringLiteral("Árajánlat - 12-2024"));
        // Saving a PDF records no print event; only a print to the printer does.
        QVERIFY(fx->events.isEmpty());
    }

    void printerPrintRecordsItsEventWithTheCopies() {
        // The number of copies used for an offer when the call does not pass one, as in the print
        // below.
        fx->shop().setting(QStringLiteral("Utolagos arajanlat peldany"), QStringLiteral("2"));
        fx->offer(18);
        fx->item(OrderKind::Offer, 18, {QStringLiteral("Szekrény"), 1, 3000});
        QVERIFY(PrintOrderDocument(OrderKind::Offer, 18, OrderPrintTarget::Printer));
        const QStringList jobs = fx->takeJobs();
        QVERIFY(!jobs.isEmpty());
        // What reached the scheduler is itself read as a PDF, so the check covers the printed job
        // and not just the return value.
        QVERIFY(test::PdfText(jobs.first()).contains(QStringLiteral("Szekrény")));
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].id, 15008);
        QCOMPARE(fx->events[0].document, QStringLiteral("18/2024"));
        // The remark holds the filing number and the copies on two lines parted by CR LF; the 2
        // comes from the setting above.
        QCOMPARE(fx->events[0].remark, QStringLiteral("Iktatószám: 18\r\nPéldányszám: 2"));
        // The editor's copies win over the setting; a supplier order records its own event.
        fx->document(OrderKind::SupplierOrder, 32);
        fx->item(OrderKind::SupplierOrder, 32, {});
        QVERIFY(PrintOrderDocument(OrderKind::SupplierOrder, 32, OrderPrintTarget::Printer, 3));
        // Event 15010 is the supplier order's, as 15008 is the offer's; the editor test below
        // meets the confirmation's 15009.
        QCOMPARE(fx->events.last().id, 15010);
        QCOMPARE(fx->events.last().remark, QStringLiteral("Iktatószám: 32\r\nPéldányszám: 3"));
    }

    void printerPrintWithoutPrinterIsRefused() {
        fx->withoutPrinters(true);
        fx->offer(19);
        fx->item(OrderKind::Offer, 19, {});
        test::ScriptedDialogs dialogs;
        // The warning is expected before the call, because the print shows it before returning
        // false.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_NINCS_NYOMTATO"))
            .saying(QStringLiteral("Nincs nyomtató telepítve!"));
        QVERIFY(!PrintOrderDocument(OrderKind::Offer, 19, OrderPrintTarget::Printer));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->events.isEmpty());
        // A refusal must release the module as well. All prints share this one instance, so a Busy
        // flag left on would still be set when the next one starts.
        QVERIFY(!TDMAjanlatNyomt::Instance().Busy);
    }

    void editorDocumentPrintsFromItsDatasets() {
        // Nothing is seeded in the database here: header and items exist only in these two
        // in-memory datasets, with the fields the print reads from the editor.
        MemDataSet header(QStringLiteral("Fejlec"));
        for (const char* f : {"AZONOSITO", "EGYEDICIM", "FELSOSZOVEG", "ALSOSZOVEG"})
            header.addField(QLatin1String(f), FieldType::String, 200);
        for (const char* f :
             {"KOD", "EVSZAM", "RONTOTT", "SZALLITOKOD", "SABLONKOD", "AFANELKUL", "KVBRUTTO", "NYELV"})
            header.addField(QLatin1String(f), FieldType::Integer);
        for (const char* f : {"KKELT", "SZALLITAS", "BKELT"})
            header.addField(QLatin1String(f), FieldType::Date);
        header.open();
        header.append();
        // KOD is 0, so the document has no filing number, and the printed identifier must come
        // from AZONOSITO and EVSZAM as 41/2024. RONTOTT, SABLONKOD, AFANELKUL and NYELV are left
        // without a value, so the print also has to cope with unset flags.
        const QVariantMap h{{"KOD", 0},
                            {"AZONOSITO", QStringLiteral("41")},
                            {"EVSZAM", 2024},
                            {"SZALLITOKOD", 1},
                            {"KKELT", QDate(2024, 5, 2)},
                            {"BKELT", QDate(2024, 5, 1)},
                            {"SZALLITAS", QDate(2024, 5, 20)},
                            {"EGYEDICIM", QStringLiteral("Vevő Kft.\r\nSzeged")}};
        for (auto it = h.cbegin(); it != h.cend(); ++it)
            header.fieldByName(it.key()).setValue(it.value());
        header.post();
        MemDataSet items(QStringLiteral("Tetelek"));
        for (const char* f : {"TERMEKKOD", "ARUMEGNEVEZES", "MEE", "AFAKOD", "MEGJEGYZES"})
            items.addField(QLatin1String(f), FieldType::String, 140);
        for (const char* f :
             {"MENNYISEG", "AFAKULCS", "EGYSEGAR", "NETTO", "AFAERTEK", "BRUTTO", "KEDVEZMENYESEGYSEGAR",
              "KEDVEZMENYESNETTO", "KEDVEZMENYESAFAERTEK", "KEDVEZMENYESBRUTTO", "ENGEDMENYSZAZALEK"})
            items.addField(QLatin1String(f), FieldType::Float);
        for (const char* f : {"VALUTAKOD", "KEGYSEGAR", "KMENNYISEG", "KNETTO", "KAFA", "KBRUTTO", "REJTETT"})
            items.addField(QLatin1String(f), FieldType::Integer);
        items.open();
        // The amounts are given ready-made and agree with each other: 3 × 2 000 = 6 000 net, 1 620
        // VAT, 7 620 gross. There is no discount, so the discounted fields repeat the plain ones,
        // and the printed totals have to match them.
        const QVariantMap line{{"ARUMEGNEVEZES", QStringLiteral("Íróasztal")},
                               {"MEE", QStringLiteral("db")},
                               {"AFAKOD", QStringLiteral("27")},
                               {"MENNYISEG", 3.0},
                               {"AFAKULCS", 27.0},
                               {"EGYSEGAR", 2000.0},
                               {"NETTO", 6000.0},
                               {"AFAERTEK", 1620.0},
                               {"BRUTTO", 7620.0},
                               {"KEDVEZMENYESEGYSEGAR", 2000.0},
                               {"KEDVEZMENYESNETTO", 6000.0},
                               {"KEDVEZMENYESAFAERTEK", 1620.0},
                               {"KEDVEZMENYESBRUTTO", 7620.0},
                               {"VALUTAKOD", 1},
                               {"KEGYSEGAR", 2}};
        items.append();
        for (auto it = line.cbegin(); it != line.cend(); ++it)
            items.fieldByName(it.key()).setValue(it.value());
        items.post();
        // A hidden line does not print.
        items.append();
        items.fieldByName(QStringLiteral("ARUMEGNEVEZES")).setValue(QStringLiteral("Rejtett sor"));
        items.fieldByName(QStringLiteral("REJTETT")).setValue(1);
        items.post();

        // The same object that PrintOrderDocument is checked against elsewhere; everything set on
        // it below stays set until it is changed again.
        TDMAjanlatNyomt& m = TDMAjanlatNyomt::Instance();
        // Both layout switches are set, so that the result does not depend on what an earlier
        // print left behind: offer off, confirmation on.
        m.SetOfferLayout(false);
        m.SetConfirmationLayout(true);
        // With this flag the print takes its data from the two datasets assigned next. The module
        // gets only pointers to them, so they must live until the last print of this test is over.
        m.FromEditor = true;
        m.EditorHeader = &header;
        m.EditorItems = &items;
        m.PdfOutput = true;
        const QString file = fx->dir.filePath(QStringLiteral("szerkeszto.pdf"));
        // The file name is given in advance, so no save dialog opens.
        m.PdfFileName = file;
        QVERIFY(m.PrintDocument(true));
        const QString text = test::PdfText(file);
        for (const QString& part : {QStringLiteral("Visszaigazolás"), QStringLiteral("Azonosító: 41/2024"),
                                    QStringLiteral("Ajánló Kft."), QStringLiteral("Íróasztal"),
                                    QStringLiteral("3 db 2 000,00 Ft 6 000 Ft 27% 1 620 Ft 7 620 Ft"),
                                    QStringLiteral("Bruttó: 7 620 Ft")})
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in: ") + text));
        // The second item has REJTETT set to 1 and must leave no trace in the text.
        QVERIFY(!text.contains(QStringLiteral("Rejtett sor")));
        // To the printer with the copies typed in the save confirmation.
        m.PdfOutput = false;
        m.PdfFileName.clear();
        m.EditorCopies = 3;
        QVERIFY(m.PrintDocument(true));
        // The confirmation's own event. Its document is 41/2024 while the filing number in the
        // remark is the 0 of KOD, and the copies are EditorCopies.
        QCOMPARE(fx->events.last().id, 15009);
        QCOMPARE(fx->events.last().document, QStringLiteral("41/2024"));
        QCOMPARE(fx->events.last().remark, QStringLiteral("Iktatószám: 0\r\nPéldányszám: 3"));
        // The datasets go away with this function but the module does not, so later prints must
        // not look for their data in the editor.
        m.FromEditor = false;
    }

    void logoPrintsOnlyWhenTheSettingShowsIt() {
        // Stores a picture without a place; the setting that shows it is not switched on yet.
        fx->shop().logo(test::PlainPng(120, 60), QString());
        fx->offer(22);
        fx->item(OrderKind::Offer, 22, {});
        // Returns the number of pictures in the PDF: with none, pdfimages prints two heading lines
        // and the result is 0, with one it prints three and the result is 1. A failed print gives
        // -1, and a pdfimages that writes nothing gives 0 - 2 = -2, so neither can pass for a
        // document without a logo.
        auto images = [this](const QString& name) {
            const QString file = fx->dir.filePath(name);
            if (!PrintOrderDocument(OrderKind::Offer, 22, OrderPrintTarget::Pdf, 0, file))
                return -1;
            QProcess p;
            p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
            p.waitForFinished();
            // Two heading lines, then one line per picture.
            return int(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size()) -
                   2;
        };
        QCOMPARE(images(QStringLiteral("logo-nelkul.pdf")), 0);
        // The expected result is one picture in each position, so a place name the print does not
        // recognise would show up as 0. Each round overwrites logo.pdf, and the text check reads
        // the file just written.
        for (const char* place : {"Háttérben", "Bal oldalt", "Jobb oldalt", "Fent"}) {
            fx->shop().setting(QStringLiteral("Szamla logo"), QStringLiteral("1"));
            fx->shop().setting(QStringLiteral("Szamla logo elhelyezes"), QString::fromUtf8(place));
            QCOMPARE(images(QStringLiteral("logo.pdf")), 1);
            QVERIFY(test::PdfText(fx->dir.filePath(QStringLiteral("logo.pdf")))
                        .contains(QStringLiteral("Ajánló Kft.")));
        }
        // Switches the logo off again, so it is not left on for later prints.
        fx->shop().setting(QStringLiteral("Szamla logo"), QStringLiteral("0"));
    }

    // Wherever the logo stands, with the issuer's letterhead shown, no word of the print lies over
    // another: the letterhead under a logo at the top takes the dates and the item captions down with it.
    void noTwoWordsOverlapWhereverTheLogoStands_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("place");
        // Makes one row for each pair of kind and logo place; an empty place stands for a print
        // without a logo. The kind travels as an int and is cast back in the test, so the column
        // needs no metatype of its own.
        for (const auto& [kind, name] : {std::pair{OrderKind::Offer, "offer"},
                                         {OrderKind::Confirmation, "confirmation"},
                                         {OrderKind::SupplierOrder, "supplier order"}})
            for (const QString& place : test::LogoPlacements())
                QTest::addRow("%s, %s", name, place.isEmpty() ? "no logo" : qPrintable(place))
                    << int(kind) << place;
    }
    void noTwoWordsOverlapWhereverTheLogoStands() {
        QFETCH(int, kind);
        QFETCH(QString, place);
        fx->shop().logo(test::PlainPng(240, 120), place);
        const auto kindOf = OrderKind(kind);
        fx->document(kindOf, 23);
        fx->item(kindOf, 23, {});
        // A second line with a longer name gives the columns more chance to run into each other.
        fx->item(kindOf, 23, {QStringLiteral("Második tétel hosszabb névvel"), 2, 1500});
        const QString file = fx->dir.filePath(QStringLiteral("atfedes.pdf"));
        QVERIFY(PrintOrderDocument(kindOf, 23, OrderPrintTarget::Pdf, 0, file));
        QVERIFY(test::PdfText(file).contains(QStringLiteral("Ajánló Kft.")));
        // Makes sure the logo is really there, or absent in the rows without a place. Otherwise
        // the overlap check could succeed on a print that never had to make room for it.
        QCOMPARE(test::PdfImageCount(file), place.isEmpty() ? 0 : 1);
        const QStringList overlaps = test::PdfOverlappingWords(file);
        // The overlapping words become the failure message, one per line.
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
        fx->shop().setting(QStringLiteral("Szamla logo"), QStringLiteral("0"));
    }

    void itemWithMissingVatCodeStillPrints() {
        fx->offer(20);
        // The VAT code 99 cannot be resolved although a rate of 10 is given. The line must still
        // be printed, with n/a standing in for what could not be found, rather than being dropped.
        fx->item(OrderKind::Offer, 20,
                 {QStringLiteral("Ismeretlen áfa"), 1, 100, 0, QStringLiteral("99"), 10});
        const QString text = pdf(OrderKind::Offer, 20);
        QVERIFY2(text.contains(QStringLiteral("Ismeretlen áfa")) && text.contains(QStringLiteral("n/a")),
                 qPrintable(text));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header; it has to come after the class.
CV_TEST_MAIN(TestOfferPrint)
#include "test_offerprint.moc"
