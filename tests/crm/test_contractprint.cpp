// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract report on a real schema: a stored contract and the editor's unsaved data to PDF
// (read back with pdftotext), the template's captions and flags, the rounding line of a gross that
// needs one, the item's second part (discount line, remark), the printer of the private scheduler and
// a machine without printers, and the callers: the contract list's print and the editor's preview.
#include "CrmFixture.h"
#include "PdfTools.h"
#include "PlainPicture.h"
#include "PrintingTestSupport.h"
#include "common/Language.h"
#include "common/SessionState.h"
#include "crm/contracts/ContractSave.h"
#include "crm/contracts/TCRM_Szerzodesrogzites.h"
#include "crm/contracts/Tcrm_szerzodeslekerd.h"
#include "crm/contracts/TfrmSzerzNyomt.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/PrinterCatalog.h"
#include "printing/PrintTemplateTexts.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"
#include "support/CupsTestQueue.h"
#include "support/PdfSaveScript.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cv;
using cv::test::ScriptedDialogs;

// The test slots share one fixture, one ContractSave and one print queue, all built once in
// initTestCase(), while init() refills the tables before each slot. A test starts from contract(),
// either stores it with stored() or hands it over unsaved, and then reads the result from a PDF
// file, from the generated page text or from the preview.
class TestContractPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    // Members are destroyed in reverse order of declaration, so save goes before the texts it was
    // built on, and texts before the window they were built on. Keep these three in this order.
    std::unique_ptr<QObject> window;
    std::unique_ptr<CrmFormTexts> texts;
    std::unique_ptr<ContractSave> save;
    // The queue lives as long as the whole run, so jobs from one test are still counted in the
    // next. A test has to compare with the number of jobs it found at its start.
    std::unique_ptr<test::CupsTestQueue> office;
    QTemporaryDir dir;
    // These codes are set again by init() for every test, because the rows behind them are cleared
    // and inserted anew. Don't keep them in anything that outlives one test.
    int customer = 0;
    int screws = 0;
    int cable = 0;

    DbConnection& db() { return fx->db(); }

    // The discount is a percentage, and its default of 0 stands for an item without a discount,
    // which must then print without a discount line. The unit set here is the "db" that the
    // expected texts show after the quantity, as in "3 db".
    ContractItem item(int product, const QString& code, const QString& name, double quantity, double price,
                      double discount = 0) {
        ContractItem i;
        i.arukod = product;
        i.termekkod = code;
        i.arumegnevezes = name;
        i.mennyiseg = quantity;
        i.egysegar = price;
        i.engedmenyszazalek = discount;
        i.mee = QStringLiteral("db");
        return i;
    }
    // Screws 3 x 1000 at 10 % off (2 700, VAT 27 %) and cable 2 x 150 (300, VAT 5 %) with a remark.
    ContractData contract() {
        // The header comes from the same ContractSave the editor's contracts use, filled for the
        // customer of the current test. Both dates are then fixed, so the printed dates don't
        // depend on the day of the run. Nothing is written to the database here; that takes
        // stored().
        ContractData d = save->NewContract(db(), customer);
        d.header.kelt = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        d.header.lejarat = QDateTime(QDate(2027, 3, 1), QTime(0, 0));
        d.items = {item(screws, QStringLiteral("CSAV"), QStringLiteral("Csavar"), 3, 1000, 10),
                   item(cable, QStringLiteral("KAB"), QStringLiteral("Kábel"), 2, 150)};
        d.items[1].megjegyzes = QStringLiteral("Szállítás hétfőn");
        return d;
    }
    // The data is taken by value, so the code that Save puts into the header stays in this copy
    // and the caller's contract is left without it. Callers must use the returned code; 0 means
    // that the contract was not saved.
    int stored(ContractData d) {
        const ContractSave::Result r = save->Save(db(), d);
        if (r.outcome != ContractSave::Outcome::Saved)
            return 0;
        return d.header.kod;
    }
    // The first page of the report prepared for the contract (stored: its code; else the data).
    QString page(const QString& code, const ContractData* data = nullptr) {
        // The text is generated directly from the prepared report, with no dialog and no file. If
        // preparing fails the result is empty, which would satisfy a check that some text is
        // absent, so a caller should also check for a text that must be present.
        TfrmSzerzNyomt report(db());
        // The report keeps only a pointer to the caller's data. It has to be set before
        // PrepareContract, whose last argument is true when the contract comes from this pointer
        // and not from its stored code.
        report.EditorContract = data;
        if (!report.PrepareContract(code, true, false, data != nullptr))
            return {};
        return GenerateReport(*report.repMain()).pageText(0).join(QLatin1Char('\n'));
    }
    // The preview's first page and whether it offers printing, answered by closing it.
    static void capturePreview(ScriptedDialogs& dialogs, QString& text, bool& printable) {
        // The handler runs later, when the action under test opens the preview, and writes through
        // references to the caller's variables. So install it before triggering the action, and
        // keep text and printable alive until then. The cast relies on the window of this name
        // being a TSPreviewForm1.
        dialogs.onWindow("SPreviewForm1", [&text, &printable](QDialog& window) {
            auto& preview = static_cast<TSPreviewForm1&>(window);
            printable = preview.Document().printEnabled;
            // The text has to be taken inside the handler, while the preview and its report still
            // exist. Returning mrCancel then closes the window without printing.
            text = GenerateReport(*preview.Document().report).pageText(0).join(QLatin1Char(' '));
            return int(mrCancel);
        });
    }
    // QVERIFY2 returns only from this helper. A missing part marks the test as failed, but the
    // calling test goes on with its next statement.
    static void expectParts(const QString& text, const QStringList& parts) {
        for (const QString& part : parts)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" missing from:\n") + text));
    }
    // Captions are joined with '|' and flags hold one '1' or '0' per caption, so a caption and its
    // flag share the same index. The result is the new row's sorszam, which a contract refers to
    // in header.sablonkod. The base text code is 4 for every template made here; it takes effect
    // only in a test that also inserts a crm_szerzodesalap row with kod 4.
    int templateWith(const QString& header, const QString& headerFlags, const QString& items,
                     const QString& itemFlags) {
        return fx->shop
            .insert(QStringLiteral("nyomtatasisablonok"),
                    {{"megnevezes", QStringLiteral("Keret")},
                     {"tipus", QStringLiteral("C")},
                     {"fejlecoszlopok", header},
                     {"fejleclathatosag", headerFlags},
                     {"teteloszlopok", items},
                     {"tetellathatosag", itemFlags},
                     {"betutipus", QStringLiteral("Arial")},
                     {"betumeret", 12},
                     {"vonalak", 1},
                     {"arnyekok", 0},
                     {"alapszovegkod", 4},
                     {"nyelvkod", 0}},
                    QStringLiteral("sorszam"))
            .toInt();
    }

private slots:
    void initTestCase() {
        // A Hungarian workstation: amounts print as "5 400".
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_szerznyomt_2026"));
        // A plain QObject with the editor's form name is enough to build the texts that
        // ContractSave needs, so contracts can be saved without opening the editor.
        window = std::make_unique<QObject>();
        window->setObjectName(QStringLiteral("CRM_Szerzodesrogzites"));
        texts = std::make_unique<CrmFormTexts>(window.get(), ContractSave::FormTexts());
        save = std::make_unique<ContractSave>(*texts);
        office = std::make_unique<test::CupsTestQueue>(test::queueName("contracts", "iroda"),
                                                       test::CupsTestQueue::Kind::Pdf);
        // As the default queue this becomes the target of OutputContract(true, ...), since the
        // tests never choose a printer themselves.
        office->MakeDefault();
    }
    void cleanupTestCase() {
        // The fixed printer list is global state, so it is given up here as well as in init().
        PrinterCatalog::SetFixedList(std::nullopt);
        save.reset();
        office.reset();
        fx.reset();
    }
    // Runs before every test and every data row, so no test may rely on rows left by an earlier
    // one. Several tests read crm_szerzodes without a WHERE clause, which works only because the
    // table starts empty and they store a single contract.
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_szerzodes_hiperlinkek"), QStringLiteral("aru1"),
                        QStringLiteral("aru2"), QStringLiteral("aru3"), QStringLiteral("afakulcs"),
                        QStringLiteral("valuta"), QStringLiteral("szallitotorzs"),
                        QStringLiteral("nyomtatasisablonok"), QStringLiteral("crm_szerzodesalap"),
                        QStringLiteral("beallit")});
        PrinterCatalog::SetFixedList(std::nullopt);
        SessionState& s = Session();
        // These decimals decide how the expected texts look: a unit price prints as "1 000,00 Ft",
        // a quantity as "3" and a net amount as "3 000 Ft". Two decimals for VAT and gross keep a
        // gross of 1 234,44 exact until it is rounded to the net's zero decimals, which is what
        // gives the rounding line its -0,44.
        s.UnitPriceDecimals = 2;
        s.QuantityDecimals = 0;
        s.NetDecimals = 0;
        s.VatDecimals = 2;
        s.GrossDecimals = 2;
        fx->shop.currency(1, QStringLiteral("Ft"), 2, 0, 2, 2, 0);
        // The VAT rates go in before the products, because the cable refers to the code "5".
        fx->shop.vat(QStringLiteral("27"), 27);
        fx->shop.vat(QStringLiteral("5"), 5, 2);
        // The supplier's text holds two lines separated by CR LF. The PDF test looks for the
        // company name and the address separately, so both lines must reach the page.
        fx->shop.insert(QStringLiteral("szallitotorzs"),
                        {{"sorszam", 1},
                         {"megnevezes", QStringLiteral("Központ")},
                         {"leiras", QStringLiteral("Szállító Zrt.\r\n6720 Szeged, Kárász utca 1.")}});
        customer = fx->customer(QStringLiteral("Vevő Kft."), {{"irszam", QStringLiteral("1051")},
                                                              {"varos", QStringLiteral("Budapest")},
                                                              {"utca", QStringLiteral("Sas utca 3.")}});
        screws = fx->shop.product(QStringLiteral("CSAV"), QStringLiteral("Csavar"));
        cable = fx->shop.product(QStringLiteral("KAB"), QStringLiteral("Kábel"),
                                 {{"afakod", QStringLiteral("5")}});
        // Cleared last, so that a test that counts events finds none from this setup.
        fx->events.clear();
    }

    // A stored contract without a template: every element under its default caption, the parties,
    // the dates, both items, the net total in the company's currency, the footer; the PDF is named
    // after the title and the identifier.
    void storedContractToPdf() {
        const int code = stored(contract());
        QVERIFY(code > 0);
        const QString azonosito =
            db().scalar(QStringLiteral("SELECT azonosito FROM crm_szerzodes")).toString();
        TfrmSzerzNyomt report(db());
        // The third argument is true before a PDF and false before the printer or a preview. It
        // has to agree with the OutputContract call that follows, where false as the first
        // argument means PDF.
        QVERIFY(report.PrepareContract(QString::number(code), false, true, false));
        const QString file = dir.filePath(QStringLiteral("stored.pdf"));
        ScriptedDialogs dialogs;
        QString proposed;
        // The save dialog opens inside OutputContract, so its answer has to be scripted
        // beforehand. The proposed name is captured at the same time.
        test::SaveNextPdfAs(dialogs, file, &proposed);
        QVERIFY(report.OutputContract(false, 1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The identifier holds slashes, which can't stand in a file name, so the proposal has '-'
        // in their place. The page itself still shows the identifier unchanged. Only the start of
        // the name is compared.
        QVERIFY2(
            proposed.startsWith(QStringLiteral("Szerződés - %1").arg(QString(azonosito).replace('/', '-'))),
            qPrintable(proposed));
        const QString text = test::PdfText(file);
        // The screws' own line shows the amount before discount, 3 x 1 000 = 3 000. The net total
        // is also 3 000, but from 2 700 + 300; if the discount were ignored it would be 3 300.
        expectParts(text, {QStringLiteral("Szerződés"),
                           QStringLiteral("Iktatószám:"),
                           QString::number(code),
                           QStringLiteral("Azonosító:"),
                           azonosito,
                           QStringLiteral("Amely létrejött egyrészről:"),
                           QStringLiteral("másrészről:"),
                           QStringLiteral("Szállító Zrt."),
                           QStringLiteral("6720 Szeged, Kárász utca 1."),
                           QStringLiteral("Vevő Kft."),
                           QStringLiteral("1051, Budapest, Sas utca 3."),
                           QStringLiteral("mint szállító (továbbiakban: Szállító)"),
                           QStringLiteral("mint vevő (továbbiakban: Vevő)"),
                           QStringLiteral("az alulírott napon és helyen az alábbi feltételekkel."),
                           QStringLiteral("Szerződés kelte:"),
                           QStringLiteral("2026.03.02."),
                           QStringLiteral("Érvényességi határidő:"),
                           QStringLiteral("2027.03.01."),
                           QStringLiteral("Sor."),
                           QStringLiteral("Termékkód"),
                           QStringLiteral("Terméknév"),
                           QStringLiteral("1. CSAV Csavar"),
                           QStringLiteral("3 db 1 000,00 Ft 3 000 Ft"),
                           QStringLiteral("2. KAB Kábel"),
                           QStringLiteral("Szállítás hétfőn"),
                           QStringLiteral("Nettó: 3 000 Ft"),
                           QStringLiteral("Hely:"),
                           QStringLiteral("Dátum:"),
                           QStringLiteral("1. oldal"),
                           QStringLiteral("Ez a szerződés a Corvantis Kft.")});
        QCOMPARE(test::PdfPageCount(file), 1);
    }

    // Wherever the logo stands, no word of the contract lies over another.
    void noTwoWordsOverlapWhereverTheLogoStands_data() { test::AddLogoPlacementRows(); }
    void noTwoWordsOverlapWhereverTheLogoStands() {
        QFETCH(QString, place);
        // The logo is stored before the report is prepared, so that the layout can take its place
        // into account.
        fx->shop.logo(test::PlainPng(240, 120), place);
        const int code = stored(contract());
        TfrmSzerzNyomt report(db());
        QVERIFY(report.PrepareContract(QString::number(code), false, true, false));
        const QString file = dir.filePath(QStringLiteral("logo.pdf"));
        ScriptedDialogs dialogs;
        test::SaveNextPdfAs(dialogs, file);
        QVERIFY(report.OutputContract(false, 1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // This check must come before the overlap check: a page without any text would have no
        // overlapping words and would pass.
        QVERIFY(test::PdfText(file).contains(QStringLiteral("Szállító Zrt.")));
        // An empty place means that the logo is not printed, although its picture is stored, so
        // the page then holds no image.
        QCOMPARE(test::PdfImageCount(file), place.isEmpty() ? 0 : 1);
        const QStringList overlaps = test::PdfOverlappingWords(file);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
    }

    // The editor's contract, never saved, prints with the bodies it holds; the discount line belongs
    // to the discounted item only and the remark to the item that has one.
    void unsavedEditorDataToPdf() {
        ContractData d = contract();
        d.header.felsoszoveg = QStringLiteral("<p>Felső <b>feltételek</b></p>");
        d.header.alsoszoveg = QStringLiteral("<p>Alsó záradék</p>");
        TfrmSzerzNyomt report(db());
        // The report points at d, so d has to stay alive and unchanged until OutputContract has
        // returned. Declaring it before the report ensures this.
        report.EditorContract = &d;
        // There is no code to look up, so the code is empty and the last argument selects
        // EditorContract.
        QVERIFY(report.PrepareContract(QString(), false, true, true));
        const QString file = dir.filePath(QStringLiteral("editor.pdf"));
        ScriptedDialogs dialogs;
        test::SaveNextPdfAs(dialogs, file);
        QVERIFY(report.OutputContract(false, 1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString text = test::PdfText(file);
        // The bodies are HTML, and the expected words run across the bold tag, so the markup must
        // be interpreted and not printed. The discount line shows the reduced unit price, 1 000
        // less 10 % = 900,00, and the reduced amount, 3 x 900 = 2 700.
        expectParts(text, {QStringLiteral("Felső feltételek"), QStringLiteral("Alsó záradék"),
                           QStringLiteral("Kedvezmény: 10,00 % 900,00 Ft 2 700 Ft"),
                           QStringLiteral("Szállítás hétfőn"), QStringLiteral("Nettó: 3 000 Ft")});
        // The cable has a discount of 0 and must not add a second discount line.
        QCOMPARE(text.count(QStringLiteral("Kedvezmény:")), 1);
        // Printing from the editor's data must not store the contract on the way.
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM crm_szerzodes")).toInt(), 0);
    }

    // The gross of the discounted nets at each product's VAT rate, rounded to the net decimals: a
    // rounding line and the grand total only when the rounding changes it.
    void roundingLine_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("absent");
        // 972 + 27 % = 1 234,44: rounded 1 234.
        QTest::newRow("needs rounding")
            << 972.0
            << QStringList{QStringLiteral("Nettó: 972 Ft"), QStringLiteral("Kerekítés: -0,44 Ft"),
                           QStringLiteral("Összesen: 1 234 Ft")}
            << QString();
        // 1 000 + 27 % = 1 270.
        QTest::newRow("whole") << 1000.0 << QStringList{QStringLiteral("Nettó: 1 000 Ft")}
                               << QStringLiteral("Kerekítés");
    }
    void roundingLine() {
        QFETCH(double, price);
        QFETCH(QStringList, shown);
        QFETCH(QString, absent);
        ContractData d = contract();
        // One undiscounted piece replaces both items, so the price is the net total itself and
        // only the 27 % rate plays a part.
        d.items = {item(screws, QStringLiteral("CSAV"), QStringLiteral("Csavar"), 1, price)};
        const QString text = page(QString(), &d);
        expectParts(text, shown);
        // An empty text is contained in every string, so a row that expects nothing to be absent
        // has to skip this check.
        if (!absent.isEmpty())
            QVERIFY2(!text.contains(absent), qPrintable(text));
    }

    // The template's header captions and flags replace the defaults; an item list whose length no
    // longer fits gives the ten default captions, all shown; the template's base text fills a
    // contract that has no text of its own.
    void templateCaptionsAndBaseText() {
        // The report's header has 19 captions, and the flags below have the same length. The other
        // captions are F1, F2 and so on, so a caption read from the wrong index would be noticed.
        QStringList header;
        for (int i = 0; i < 19; ++i)
            header << QStringLiteral("F%1").arg(i);
        header[0] = QStringLiteral("Keretszerződés");
        header[11] = QStringLiteral("Lejár");
        header[13] = QStringLiteral("Összeg");
        // The single '0' is at index 11, counted from 0, the place of the caption "Lejár" set
        // above. It hides the expiry date.
        const QString flags = QStringLiteral("1111111111101111111");
        const int t = templateWith(header.join('|'), flags, QStringLiteral("A|B|C"), QStringLiteral("111"));
        // The kod 4 matches the base text code that templateWith() writes into the template.
        fx->shop.insert(QStringLiteral("crm_szerzodesalap"),
                        {{"kod", 4},
                         {"megnevezes", QStringLiteral("Alap")},
                         {"felso", QStringLiteral("Általános feltételek")},
                         {"also", QStringLiteral("Záró rendelkezések")},
                         {"nyelvkod", 0}});
        ContractData d = contract();
        d.header.sablonkod = t;
        const int code = stored(d);
        // Both texts are emptied after saving, so whatever the save stored there can't hide the
        // template's base text.
        db().exec(QStringLiteral("UPDATE crm_szerzodes SET felsoszoveg = NULL, alsoszoveg = NULL"));
        const QString text = page(QString::number(code));
        expectParts(text, {QStringLiteral("Keretszerződés"), QStringLiteral("Összeg: 3 000 Ft"),
                           QStringLiteral("Sor."), QStringLiteral("VTSZ-szám"), QStringLiteral("Mennyiség"),
                           QStringLiteral("Általános feltételek"), QStringLiteral("Záró rendelkezések")});
        // The flag has to remove the caption together with its value, so the date is looked for as
        // well.
        QVERIFY2(!text.contains(QStringLiteral("Lejár")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("2027.03.01.")), qPrintable(text));
    }

    // The contract's dates print in the program's notation, as its amounts do.
    void theDatesFollowTheProgramsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("magyar") << "LAN1" << QStringList{"2026.03.02.", "2027.03.01."};
        QTest::newRow("English") << "LAN2" << QStringList{"02/03/2026", "01/03/2027"};
        QTest::newRow("Deutsch") << "LAN3" << QStringList{"02.03.2026", "01.03.2027"};
    }
    void theDatesFollowTheProgramsLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, dates);
        const int code = stored(contract());
        // The language is global and is set only after the contract is stored, so it affects the
        // report alone. It is set back before the check, and page() has no check that could leave
        // this test early in between.
        SetCurrentLanguage(language);
        const QString text = page(QString::number(code));
        SetCurrentLanguage(QStringLiteral("LAN1"));
        expectParts(text, dates);
    }

    // A caption wider than its column's width (a long caption of a template, "Zeile" in German)
    // widens the column, so that it does not run into the next caption.
    void anItemCaptionDoesNotRunIntoTheNext() {
        QStringList header;
        for (int i = 0; i < 19; ++i)
            header << QStringLiteral("F%1").arg(i);
        // Starting from the default captions keeps their number right. With a different number the
        // report would use its own captions, and the long one under test would never appear.
        QStringList items = InquiryItemCaptions().split(QLatin1Char('|'));
        items[0] = QStringLiteral("Tételsorszám");
        const int t = templateWith(header.join('|'), QString(19, QLatin1Char('1')), items.join('|'),
                                   QString(items.size(), QLatin1Char('1')));
        ContractData d = contract();
        d.header.sablonkod = t;
        const int code = stored(d);
        TfrmSzerzNyomt report(db());
        QVERIFY(report.PrepareContract(QString::number(code), true, false, false));
        // The positions are read from the prepared report, so nothing has to be printed. Both
        // references belong to the report and are valid only while it exists.
        const ReportElement& number = report.repMain()->element(QStringLiteral("FejlecSorszam"));
        const ReportElement& product = report.repMain()->element(QStringLiteral("FejlecTermekkod"));
        QCOMPARE(number.caption(), QStringLiteral("Tételsorszám"));
        // The caption is measured in bold on the report's own measuring device and converted from
        // dots to millimetres, the unit of left. For instance, a caption that starts at 10 mm and
        // needs 25 mm requires the next one to start at 35 mm or later.
        ReportFont bold;
        bold.bold = true;
        const double needs = DotsToMm(
            QFontMetricsF(bold.toQFont(), ReportMeasureDevice()).horizontalAdvance(number.caption()));
        QVERIFY2(product.left >= number.left + needs,
                 qPrintable(QStringLiteral("%1 + %2 > %3").arg(number.left).arg(needs).arg(product.left)));
    }

    // Without printers the printer is refused with its message and nothing goes out; the PDF still
    // works. With the scheduler's queue the printer gets the contract.
    void onlyThePrinterNeedsAPrinter() {
        const int code = stored(contract());
        {
            // An empty fixed list means a machine without printers, while std::nullopt means that
            // no list is fixed. The guard below gives the list up at the end of the block, even
            // when a failed QVERIFY leaves the test early.
            PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
            const test::Finally printers([] { PrinterCatalog::SetFixedList(std::nullopt); });
            {
                TfrmSzerzNyomt report(db());
                // Preparing succeeds without a printer; the refusal comes only from
                // OutputContract.
                QVERIFY(report.PrepareContract(QString::number(code), false, false, false));
                ScriptedDialogs dialogs;
                dialogs.expect(DialogKind::Error, QStringLiteral("MSG_NINCS_NYOMTATO"));
                QVERIFY(!report.OutputContract(true, 1));
                CV_VERIFY_DIALOGS_DONE(dialogs);
            }
            {
                TfrmSzerzNyomt report(db());
                QVERIFY(report.PrepareContract(QString::number(code), false, true, false));
                const QString file = dir.filePath(QStringLiteral("noprinter.pdf"));
                ScriptedDialogs dialogs;
                test::SaveNextPdfAs(dialogs, file);
                QVERIFY(report.OutputContract(false, 1));
                CV_VERIFY_DIALOGS_DONE(dialogs);
                QVERIFY(test::PdfText(file).contains(QStringLiteral("Csavar")));
            }
        }
        // By now the fixed list is gone and the queue made in initTestCase() is visible again. The
        // number of jobs is taken first, because earlier tests may have left some.
        const int before = int(office->CompletedJobs().size());
        TfrmSzerzNyomt report(db());
        QVERIFY(report.PrepareContract(QString::number(code), false, false, false));
        QVERIFY(report.OutputContract(true, 2));
        const QList<QByteArray> jobs = office->CompletedJobs();
        QVERIFY(jobs.size() > before);
        const QString file = dir.filePath(QStringLiteral("job.pdf"));
        // The job's bytes are written to a file because PdfText reads from a path. The last job is
        // the one just sent.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jobs.last());
        f.close();
        QVERIFY(test::PdfText(file).contains(QStringLiteral("Csavar")));
    }

    // A contract deleted meanwhile is not printed; the user is told.
    void deletedContractIsNotPrinted() {
        // The warning comes from PrepareContract itself, so it has to be scripted before that
        // call. No contract is stored in this test, so the code 999 finds nothing.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_SZERZODES_NEM_TALALHATO"));
        TfrmSzerzNyomt report(db());
        QVERIFY(!report.PrepareContract(QStringLiteral("999"), true, false, false));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The list prints the selected contract into the preview with its print commands, after event
    // 22202 with the contract's identifier.
    void listPrintsTheSelectedContract() {
        ContractData d = contract();
        // The list opens on the default document date.
        d.header.kelt = QDate::currentDate().startOfDay();
        stored(d);
        // Storing the contract may have recorded events of its own. Without this the count of
        // exactly one event below would not speak for the print alone.
        fx->events.clear();
        const QString azonosito =
            db().scalar(QStringLiteral("SELECT azonosito FROM crm_szerzodes")).toString();
        Tcrm_szerzodeslekerd list;
        list.InitList();
        list.show();
        // The action is triggered directly and not through a click, so this shows that the list
        // has a contract to print before the trigger.
        QVERIFY(list.actSzerzNyomt->isEnabled());
        ScriptedDialogs dialogs;
        QString text;
        bool printable = false;
        capturePreview(dialogs, text, printable);
        list.actSzerzNyomt->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(printable);
        QVERIFY2(text.contains(QStringLiteral("Csavar")), qPrintable(text));
        // Exactly one event is expected, so the print must not be recorded twice.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events.first().id, 22202);
        QCOMPARE(fx->events.first().document, azonosito);
    }

    // F9 in the editor shows the unsaved contract with the print commands the list's preview has, and
    // saves nothing.
    void editorPreviewShowsTheUnsavedContract() {
        // The first price level is the products' first price.
        db().exec(QStringLiteral("UPDATE aru2 SET netto1 = 250 WHERE kod = ?"), {screws});
        // This table is not among those init() names, so it is emptied here. That leaves "Nagyker"
        // as the only price level, and so the first.
        db().exec(QStringLiteral("DELETE FROM arszorzo"));
        fx->shop.insert(QStringLiteral("arszorzo"), {{"nev", QStringLiteral("Nagyker")}});
        TCRM_Szerzodesrogzites editor;
        // The customer is set before LoadContract, which starts a new contract for it when given
        // 0.
        editor.PresetCustomerCode = customer;
        editor.CustomerSelectable = false;
        editor.LoadContract(0);
        editor.TermekkodEdit->setText(QStringLiteral("CSAV"));
        // 4 x 250 gives the net total of 1 000 expected in the preview. The item has to be added
        // with AddItem, since the edits alone are not yet a line of the contract.
        editor.MennyisegEdit->setValue(4);
        editor.EgysegarEdit->setValue(250);
        QVERIFY(editor.AddItem());
        ScriptedDialogs dialogs;
        QString text;
        bool printable = false;
        capturePreview(dialogs, text, printable);
        editor.actNyomtatasiElokep->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(printable);
        expectParts(
            text, {QStringLiteral("Vevő Kft."), QStringLiteral("Csavar"), QStringLiteral("Nettó: 1 000 Ft")});
        // Neither opening nor closing the preview may store the contract.
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM crm_szerzodes")).toInt(), 0);
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output is included at the end, after the class
// is complete.
CV_TEST_MAIN(TestContractPrint)
#include "test_contractprint.moc"
