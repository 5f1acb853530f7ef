// SPDX-License-Identifier: LicenseRef-Corvantis
// The printed production document: what it holds of a saved document (kind, number, warehouse,
// finished product, cost, components, the finished product's serial numbers), the page as the band
// engine lays it out (captions, the two-row columns with serial numbers, the dotted separators, the
// spoiled mark), and the print after a save and from the list: the PDF copy, the preview.
#include "ProductsFixture.h"

#include "PdfTools.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "products/production/ProductionDocument.h"
#include "products/production/ProductionDocumentPrint.h"
#include "products/production/ProductionDocumentReport.h"
#include "products/production/ProductionSave.h"
#include "support/LanguageSource.h"
#include "support/PdfSaveScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>

using namespace cv;
using namespace cv::products;
using cv::test::ScriptedDialogs;

namespace {
// Amounts are grouped with no-break spaces; the checks read them with plain ones.
QString ReplaceNbsp(QString text) {
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}
} // namespace

class TestProductionPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;
    int table = 0, leg = 0, top = 0;

    ProductionLine line(int product, int warehouse, double quantity, double price) {
        ProductionLine l;
        l.arukod = product;
        l.termekkod = fx->scalar("SELECT arukod FROM aru1 WHERE kod = ?", {product}).toString();
        l.Megnevezes = fx->scalar("SELECT megnevezes FROM aru3 WHERE kod = ?", {product}).toString();
        l.mee = "db";
        l.raktarkod = warehouse;
        l.mennyiseg = quantity;
        l.egysegar = price;
        return l;
    }
    // Two tables of two legs and a top each, closed on 10 March 2026; the tables' serial numbers
    // when given.
    int save(const QStringList& serials = {}, const QString& remark = {}) {
        ProductionSettings s = ReadProductionSettings();
        s.unitPriceDecimals = 2;
        s.quantityDecimals = 2;
        ProductionDocument d(ProductionKind::Production, s);
        d.header.product = table;
        d.header.productName = QStringLiteral("Asztal");
        d.header.productCode = QStringLiteral("ASZTAL");
        d.header.unit = QStringLiteral("db");
        d.header.warehouse = 1;
        d.header.quantity = 2;
        d.header.closingDate = QDate(2026, 3, 10);
        d.header.serials = serials;
        d.header.remark = remark;
        d.AppendLine(line(leg, 1, 4, 100));
        d.AppendLine(line(top, 1, 2, 1000));
        d.RecalcTotals();
        return SaveProductionDocument(d).id;
    }
    QString pageText(ProductionDocumentPrint& print) {
        return GenerateReport(print.report()).pageText(0).join(QLatin1Char(' '));
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ProductsFixture>();
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clearProducts();
        fx->clear({"gyartas_fejlec", "gyartas_tetel"});
        fx->setting("Gyari szam kezelese", "0");
        fx->setting("Raktarkeszlet mehet minuszba", "1");
        fx->setting("Szallitolevelen sortagolo vonal", "0");
        fx->setting("Egysegarnal tizedesek", "2");
        fx->setting("Mennyisegnel tizedesek", "2");
        fx->setting("Netto erteknel tizedesek", "0");
        table = fx->product("ASZTAL", "Asztal", {{"autogyart", 1}, {"mee", "db"}});
        leg = fx->product("LAB", "Asztalláb", {{"mee", "db"}});
        top = fx->product("LAP", "Asztallap", {{"mee", "db"}});
    }

    // The document as stored: its kind and number, the target warehouse, the finished product with
    // its cost over the quantity, the components with their warehouse and cost price.
    void theReportHoldsTheSavedDocument() {
        const int id = save();
        const ProductionDocumentReport r = BuildProductionDocumentReport(id, false);
        QCOMPARE(r.title, QStringLiteral("Gyártási bizonylat"));
        QCOMPARE(r.number, QStringLiteral("1/%1").arg(QDate::currentDate().year()));
        QCOMPARE(r.PdfTitle(), QStringLiteral("Gyártási bizonylat 1/%1").arg(QDate::currentDate().year()));
        QCOMPARE(r.warehouse, QStringLiteral("R1"));
        QCOMPARE(r.productName, QStringLiteral("Asztal"));
        QCOMPARE(r.productCode, QStringLiteral("ASZTAL"));
        QCOMPARE(ReplaceNbsp(r.totalCost), QStringLiteral("2 400 Ft"));
        QCOMPARE(r.closingDate, QStringLiteral("2026.03.10."));
        QVERIFY(!r.voided);
        QCOMPARE(r.lines.size(), 2);
        QCOMPARE(r.lines[0].code, QStringLiteral("LAB"));
        QCOMPARE(r.lines[0].name, QStringLiteral("Asztalláb"));
        QCOMPARE(r.lines[0].quantity, QStringLiteral("4,00"));
        QCOMPARE(r.lines[0].warehouse, QStringLiteral("R1"));
        QCOMPARE(ReplaceNbsp(r.lines[1].costPrice), QStringLiteral("1 000,00 Ft"));
        QVERIFY(r.serials.isEmpty());
        QCOMPARE(BuildProductionDocumentReport(987654, false).id, 0);
    }

    // The page: the kind's name, the number, the warehouse and product, the captions of one row, the
    // components, the remark, the closing date and the signatures; no spoiled mark.
    void thePrintedDocumentReadsBack() {
        const int id = save({}, QStringLiteral("Sürgős"));
        const ProductionDocumentReport r = BuildProductionDocumentReport(id, false);
        ProductionDocumentPrint print(r, {});
        const QString page = pageText(print);
        for (const QString& part :
             {QStringLiteral("Gyártási bizonylat"), QStringLiteral("Iktatószám: ") + r.number,
              QStringLiteral("Cél raktár: R1"), QStringLiteral("Termék: Asztal"),
              QStringLiteral("Önköltség:"), QStringLiteral("Egys.:"), QStringLiteral("Termékkód: ASZTAL"),
              QStringLiteral("Összetevők:"),
              QStringLiteral("Termékkód Megnevezés Mennyiség Mee Forrás raktár Egységár"),
              QStringLiteral("LAB Asztalláb 4,00 db R1"), QStringLiteral("Sürgős"),
              QStringLiteral("Átvételi feljegyzések:"),
              QStringLiteral("Gyártás záró dátuma: ") + r.closingDate, QStringLiteral("aláírás")})
            QVERIFY2(ReplaceNbsp(page).contains(part), qPrintable(part + QStringLiteral(" in: ") + page));
        QVERIFY(!page.contains(QStringLiteral("R O N T O T T")));
        QVERIFY(!page.contains(QStringLiteral("Gyári szám")));
    }

    // In Hungarian, English and German no caption of the page is printed over the text beside it
    // ("Target warehouse:" over the warehouse, "Je Einheit:" over the unit cost).
    void noTextIsPrintedOverAnotherInAnyLanguage() {
        const int id = save();
        const ProductionDocumentReport r = BuildProductionDocumentReport(id, false);
        QHash<QString, test::LanguageRow> rows;
        for (const test::LanguageRow& row :
             test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/products/production")}))
            if (row.form == QLatin1String("GyartasiBizoForm"))
                rows.insert(row.key, row);
        for (int language = 0; language < 3; ++language) {
            ProductionDocumentPrint print(r, [&](const QString& key, const QString& hungarian) {
                const auto row = rows.constFind(key);
                if (row == rows.cend())
                    return hungarian;
                return language == 1 ? row->en : language == 2 ? row->de : row->hu;
            });
            // Each line of text as far as it is printed: from where it starts to where its glyphs end.
            struct Printed {
                QString text;
                QRectF extent;
            };
            QList<Printed> printed;
            const ReportDocument document = GenerateReport(print.report());
            for (const ReportPageItem& item : document.pages[0].items) {
                if (item.kind != ReportPageItem::Text)
                    continue;
                const QFontMetricsF metrics(item.font, ReportMeasureDevice());
                for (int i = 0; i < item.lines.size(); ++i) {
                    const double left = item.rect.left() + item.lineOffsets.value(i, 0);
                    printed.append(
                        {item.lines[i], QRectF(left, item.rect.top() + i * item.lineHeight,
                                               metrics.horizontalAdvance(item.lines[i]), item.lineHeight)});
                }
            }
            for (int i = 0; i < printed.size(); ++i)
                for (int j = i + 1; j < printed.size(); ++j)
                    QVERIFY2(!printed[i].extent.intersects(printed[j].extent),
                             qPrintable(QStringLiteral("language %1: \"%2\" over \"%3\"")
                                            .arg(language)
                                            .arg(printed[i].text, printed[j].text)));
        }
    }

    // With serial-number handling the captions take two rows and the finished product's numbers
    // stand in the summary; a spoiled document carries its mark; the separator setting draws a
    // dotted line above every component but the first.
    void serialNumbersSpoiledMarkAndSeparators() {
        fx->setting("Gyari szam kezelese", "1");
        fx->setting("Szallitolevelen sortagolo vonal", "1");
        const int id = save({QStringLiteral("T1"), QStringLiteral("T2")});
        fx->db().exec("UPDATE gyartas_fejlec SET rontott = 1 WHERE id = ?", {id});
        const ProductionDocumentReport r = BuildProductionDocumentReport(id, true);
        QCOMPARE(r.serials, QStringLiteral("Késztermék gyári számok: T1, T2"));
        QVERIFY(r.voided);
        ProductionDocumentPrint print(r, {});
        const ReportDocument document = GenerateReport(print.report());
        const QString page = document.pageText(0).join(QLatin1Char(' '));
        for (const QString& part :
             {QStringLiteral("R O N T O T T"), QStringLiteral("Termékkód Gyári szám Megnevezés"),
              QStringLiteral("Mennyiség Mee Forrás raktár Egységár"),
              QStringLiteral("Késztermék gyári számok: T1, T2")})
            QVERIFY2(page.contains(part), qPrintable(part + QStringLiteral(" in: ") + page));
        int dotted = 0;
        for (const ReportPageItem& item : document.pages[0].items)
            if (item.kind == ReportPageItem::Line && item.graphic && item.graphic->pen.style() == Qt::DotLine)
                ++dotted;
        QCOMPARE(dotted, 1); // two components, one line between them
    }

    // After a save with "PDF készítése" and without "Bizonylat nyomtatása" the PDF is written and no
    // preview shows; from the list the preview shows the document, one copy.
    void theSaveMakesThePdfAndTheListShowsThePreview() {
        const int id = save();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("gyartas.pdf"));
        {
            ScriptedDialogs dialogs;
            test::SaveNextPdfAs(dialogs, file);
            ProductionPrintRequest request;
            request.id = id;
            request.print = false;
            request.pdf = true;
            PrintProductionDocument(request);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        QVERIFY(QFile::exists(file));
        QVERIFY2(test::Folded(test::PdfText(file)).contains(QStringLiteral("Gyártási bizonylat")),
                 qPrintable(test::PdfText(file)));
        ScriptedDialogs dialogs;
        QString shown;
        int copies = 0;
        dialogs.onWindow(QStringLiteral("SPreviewForm1"), [&](QDialog& d) {
            auto& preview = static_cast<TSPreviewForm1&>(d);
            shown = GenerateReport(*preview.Document().report).pageText(0).join(QLatin1Char(' '));
            copies = preview.Document().report->printerSetup.copies;
            return int(mrCancel);
        });
        ProductionPrintRequest request;
        request.id = id;
        request.fromList = true;
        request.copies = 3;
        PrintProductionDocument(request);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY2(shown.contains(QStringLiteral("Gyártási bizonylat")), qPrintable(shown));
        QCOMPARE(copies, 1);
    }
};

CV_TEST_MAIN(TestProductionPrint)
#include "test_productionprint.moc"
