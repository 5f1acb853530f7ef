// SPDX-License-Identifier: LicenseRef-Corvantis
// The data of the printed stock document: party boxes, columns and their widths, the VAT summary
// in the order the codes first occur, and the voided mark by the header; the document laid out on the
// band engine and read back from its PDF, and the editor's print to a printer of the private CUPS
// scheduler with its event.
#include "StockFixture.h"

#include "PdfTools.h"
#include "common/LanguageFormats.h"
#include "common/SettingsStore.h"
#include "platform/BuildConstants.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "printing/schemes/PrinterSchemes.h"
#include "stock/report/StockDocumentPrint.h"
#include "stock/report/StockDocumentReport.h"
#include "stock/report/TDMBizonylatNyomt.h"

#include "support/CupsTestQueue.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

#include <QDir>
#include <QFile>

using namespace cv;
using cv::test::StockFixture;

class TestStockReport : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    int alma = 0, korte = 0;

    static QString nbsp(QString s) { return s.replace('_', QChar(0x00A0)); }
    // The document laid out on the band engine, as a PDF in the folder.
    static QString printed(int number, const QTemporaryDir& dir) {
        const StockDocumentReport r = StockDocumentReportBuilder().Build(number);
        StockDocumentPrint print(r, {});
        const QString file = dir.filePath(QStringLiteral("bizonylat.pdf"));
        WriteReportPdf(GenerateReport(print.report()), file);
        return file;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        fx->shop().vat("16", 0, 3, "AM");
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->reset();
        alma = fx->product("ALMA", "Alma");
        korte = fx->product("KORTE", "Körte");
    }

    // A receipt without a supplier: an empty left box, the warehouse on the right; two VAT codes in
    // the order they first occur, the one without VAT printed as "- Ft".
    void receiptWithoutSupplier() {
        auto a = StockFixture::line(alma, 2, 1000);
        a.vatCode = "5";
        a.vatRate = 5;
        a.gross = 2100;
        auto b = StockFixture::line(korte, 1, 300);
        b.vatCode = "16";
        b.vatRate = 0;
        b.gross = 300;
        auto c = StockFixture::line(alma, 1, 100);
        c.vatCode = "5";
        c.vatRate = 5;
        c.gross = 105;
        const int number = fx->post(StockKind::Receipt, 0, 2, {a, b, c});
        StockDocumentReportBuilder builder;
        const StockDocumentReport r = builder.Build(number);
        QCOMPARE(r.title, QString("Bevételezési bizonylat"));
        QCOMPARE(r.leftCaption, QString("Szállító:"));
        QVERIFY(r.leftBox.isEmpty());
        QCOMPARE(r.rightCaption, QString("Raktár:"));
        QCOMPARE(r.rightBox, QStringList{"R2"});
        QCOMPARE(r.lines.size(), 3);
        QCOMPARE(r.lines[1].texts.value("afaertek"), QString("- Ft"));
        QCOMPARE(r.vat.size(), 2);
        QCOMPARE(r.vat[0].rate, QString("5%"));
        QCOMPARE(r.vat[0].net, nbsp("2_100 Ft"));
        QCOMPARE(r.vat[0].vat, QString("105 Ft"));
        QCOMPARE(r.vat[0].gross, nbsp("2_205 Ft"));
        QCOMPARE(r.vat[1].rate, QString("AM"));
        QCOMPARE(r.vat[1].vat, QString("- Ft"));
        QCOMPARE(r.totalGross, nbsp("2_505 Ft"));
        QCOMPARE(r.PrintedEvent(), 15005);
        QCOMPARE(r.PdfTitle(), QString("Bevételezési bizonylat - %1").arg(number));
        QVERIFY(!r.voided);
    }

    // Without prices: no price columns, the quantity column wider by the VAT amount's width; without
    // the extended list too, once more. The widths come from beallit.ini.
    void columnsFollowTheSwitches() {
        const int number = fx->post(StockKind::Issue, 1, 0, {StockFixture::line(alma, 1, 10)}, [] {
            StockPostingRules r;
            r.negativeStockAllowed = true;
            return r;
        }());
        fx->db().exec("UPDATE bizonylat SET arnelkul = 1, rontott = 1");
        QFile ini(QDir(QDir::tempPath()).filePath("cv_beallit_test.ini"));
        const test::Finally removed([&ini] { ini.remove(); });
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Bizonylat]\r\nMennyiség=20\r\nÁfaérték=30\r\n");
        ini.close();
        StockDocumentReportBuilder builder;
        builder.iniFile = ini.fileName();
        StockDocumentReport r = builder.Build(number);
        QVERIFY(!r.pricesShown);
        QVERIFY(r.voided);
        QVERIFY(!r.column("egysegar")->visible);
        QVERIFY(!r.column("brutto")->visible);
        QCOMPARE(r.column("mennyiseg")->width, 50.0);
        QVERIFY(r.vat.size() == 1);
        fx->shop().setting("Szallitolevel bovitett lista nyomtatasa", "0");
        r = builder.Build(number);
        QCOMPARE(r.column("mennyiseg")->width, 50.0);
        fx->db().exec("UPDATE bizonylat SET arnelkul = 0");
        r = builder.Build(number);
        QCOMPARE(r.column("mennyiseg")->width, 50.0);
        QCOMPARE(r.column("netto")->width, 24.0 + 13.0);
    }

    // The printed receipt: its title with the number, the warehouse box, the item lines under their
    // captions, the VAT summary and the totals.
    void printedReceiptReadsBack() {
        auto a = StockFixture::line(alma, 2, 100);
        a.vatCode = "5";
        a.vatRate = 5;
        a.gross = 210;
        const int number = fx->post(StockKind::Receipt, 0, 2, {a});
        QTemporaryDir dir;
        const QString text = test::Folded(test::PdfText(printed(number, dir)));
        QVERIFY2(text.startsWith(QString("Bevételezési bizonylat %1 Dátum:").arg(number)), qPrintable(text));
        QVERIFY2(text.contains("Raktár: R2"), qPrintable(text));
        QVERIFY2(text.contains("Megnevezés VTSZ Mennyiség Mee Egységár Nettó ÁFA% ÁFA érték Bruttó"),
                 qPrintable(text));
        QVERIFY2(text.contains("Bruttó Termék"), qPrintable(text));
        QVERIFY2(text.contains("2,00 db 100,00 Ft 200 Ft 5% 10 Ft 210 Ft"), qPrintable(text));
        QVERIFY2(
            text.contains("ÁFA kulcs Nettó ÁFA Bruttó 5% 200 Ft 10 Ft 210 Ft Összesen: 200 Ft 10 Ft 210 Ft"),
            qPrintable(text));
        QVERIFY(!text.contains("R O N T O T T"));
        // The notes of the one taking the goods over close the document, with the issue date and two
        // places to sign; a one-page document carries no page number and no continuation.
        QVERIFY2(text.contains(QString("Átvételi feljegyzések: Kiállítva: %1")
                                   .arg(DateText(StockDocumentReportBuilder().Build(number).date))),
                 qPrintable(text));
        QVERIFY2(text.endsWith("aláírás aláírás"), qPrintable(text));
        QVERIFY(!text.contains("oldal"));
    }

    // A document of several pages: every page but the last names the next one at its foot, every page
    // but the first the one it continues at its head, and each carries its number.
    void aLongDocumentNamesThePagesItContinues() {
        QList<StockDocumentLine> lines;
        for (int i = 0; i < 130; ++i)
            lines << StockFixture::line(alma, 1, 10);
        const int number = fx->post(StockKind::Receipt, 0, 2, lines);
        QTemporaryDir dir;
        const QStringList pages = test::PdfPageTexts(printed(number, dir));
        QCOMPARE(pages.size(), 3);
        const QString first = test::Folded(pages[0]), second = test::Folded(pages[1]),
                      last = test::Folded(pages[2]);
        QVERIFY2(first.contains("(folytatás a(z) 2. oldalon) 1.oldal"), qPrintable(first));
        QVERIFY(!first.contains("oldalról"));
        QVERIFY2(second.startsWith("(folytatás a(z) 1. oldalról)"), qPrintable(second));
        QVERIFY2(second.contains("(folytatás a(z) 3. oldalon) 2.oldal"), qPrintable(second));
        QVERIFY2(last.startsWith("(folytatás a(z) 2. oldalról)"), qPrintable(last));
        QVERIFY2(last.endsWith("3.oldal"), qPrintable(last));
        QVERIFY(!last.contains("oldalon)"));
    }

    // From the editor the document goes to the printer with the copies of the confirmation, and the
    // print is recorded with them.
    void editorPrintsWithItsCopiesAndEvent() {
        test::CupsTestQueue queue(QString("cv_stockreport_%1").arg(QCoreApplication::applicationPid()),
                                  test::CupsTestQueue::Kind::Pdf);
        queue.MakeDefault();
        const int number = fx->post(StockKind::Receipt, 0, 2, {StockFixture::line(alma, 1, 100)});
        TDMBizonylatNyomt& module = TDMBizonylatNyomt::Instance();
        module.PrintFromEditor = true;
        module.MakePdf = false;
        module.DocumentNumber = number;
        module.Copies = 3;
        QVERIFY(module.PrintStockDocument());
        QVERIFY(!module.Printing);
        QCOMPARE(fx->events().last().id, 15005);
        QCOMPARE(fx->events().last().document, QString::number(number));
        QCOMPARE(fx->events().last().remark, QString("Példányszám: 3"));
        const QList<QByteArray> jobs = queue.CompletedJobs();
        QCOMPARE(jobs.size(), 1);
        QVERIFY(jobs[0].startsWith("%PDF"));
    }

    // The stock documents' printer scheme chooses the printer (not the workstation's default).
    void editorPrintsOnTheSchemesPrinter() {
        const QString pid = QString::number(QCoreApplication::applicationPid());
        test::CupsTestQueue office(QStringLiteral("cv_stockreport_alap_%1").arg(pid),
                                   test::CupsTestQueue::Kind::Pdf);
        test::CupsTestQueue store(QStringLiteral("cv_stockreport_raktar_%1").arg(pid),
                                  test::CupsTestQueue::Kind::Pdf);
        office.MakeDefault();
        TNyomtatoSema scheme;
        scheme.Neve = QStringLiteral("Raktár");
        scheme.PrinterName = store.PrinterName();
        const QString program = build::ProgramIdentifier();
        DeletePrinterScheme(program, scheme.Neve);
        StorePrinterScheme(program, scheme, QString());
        WriteDocumentPrinterScheme(program, SchemeKind::Bizonylat, scheme.Neve);
        const int number = fx->post(StockKind::Receipt, 0, 2, {StockFixture::line(alma, 1, 100)});
        TDMBizonylatNyomt& module = TDMBizonylatNyomt::Instance();
        module.PrintFromEditor = true;
        module.MakePdf = false;
        module.DocumentNumber = number;
        module.Copies = 1;
        const bool printed = module.PrintStockDocument();
        WriteRegistryString(QStringLiteral("Beállítások\\Nyomtatás"), SchemeKind::Bizonylat,
                            QStringLiteral("0"));
        QVERIFY(printed);
        QCOMPARE(store.CompletedJobs().size(), 1);
        QVERIFY(office.CompletedJobs().isEmpty());
    }
};

CV_TEST_MAIN(TestStockReport)
#include "test_stockreport.moc"
