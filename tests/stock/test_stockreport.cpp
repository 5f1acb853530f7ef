// SPDX-License-Identifier: LicenseRef-Corvantis
// The data of the printed stock document: party boxes, columns and their widths, the VAT summary
// in the order the codes first occur, and the voided mark by the header.
#include "StockFixture.h"

#include "stock/report/StockDocumentReport.h"

#include "support/TestMain.h"

#include <QDir>
#include <QFile>

using namespace cv;
using cv::test::StockFixture;

class TestStockReport : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    int alma = 0, korte = 0;

    static QString nbsp(QString s) { return s.replace('_', QChar(0x00A0)); }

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
        ini.remove();
    }
};

CV_TEST_MAIN(TestStockReport)
#include "test_stockreport.moc"
