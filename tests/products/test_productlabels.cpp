// SPDX-License-Identifier: LicenseRef-Corvantis
// Product labels: the barcodes drawn by the program (check digits completed, bad codes refused by
// name), the label positions of a sheet, the sheet printed to PDF and read back, the window's code
// line and orientation rules, and the ZPL labels sent as one raw job to a queue of the private CUPS
// scheduler, compared byte for byte.
#include "PdfTools.h"
#include "PrintingTestSupport.h"
#include "ProductsFixture.h"
#include "common/DataSet.h"
#include "common/Field.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/PrinterCatalog.h"
#include "printing/labels/EanBarcode.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "products/labels/ProductLabelReport.h"
#include "products/labels/ProductLabels.h"
#include "products/labels/TAruEtikettForm.h"
#include "products/labels/ZplLabels.h"
#include "products/list/TAruForm.h"
#include "support/CupsTestQueue.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WorkbookFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace cv;
using cv::test::CupsTestQueue;
using cv::test::queueName;
using cv::test::ScriptedDialogs;

namespace {

// A document list's rows: product and label count.
struct DocumentLabels : QObject {
    MemDataSet* set = new MemDataSet(QStringLiteral("EtikettQuery"), this);
    explicit DocumentLabels(const QList<std::pair<int, int>>& rows) {
        set->addField(QStringLiteral("KOD"), FieldType::Integer);
        set->addField(QStringLiteral("Etikettpeldanyszam"), FieldType::Integer);
        set->open();
        for (const auto& [kod, count] : rows) {
            set->append();
            set->fieldByName(QStringLiteral("KOD")).setValue(kod);
            set->fieldByName(QStringLiteral("Etikettpeldanyszam")).setValue(count);
            set->post();
        }
    }
};

// The product list's rows: product keys only.
struct ProductRows : QObject {
    MemDataSet* set = new MemDataSet(QStringLiteral("AruLekQuery"), this);
    explicit ProductRows(const QList<int>& keys) {
        set->addField(QStringLiteral("KOD"), FieldType::Integer);
        set->open();
        for (int kod : keys) {
            set->append();
            set->fieldByName(QStringLiteral("KOD")).setValue(kod);
            set->post();
        }
    }
};

} // namespace

class TestProductLabels : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;
    QTemporaryDir dir;
    int alma = 0, korte = 0;

    QString zplFile(const QString& port) {
        const QString path = dir.filePath(QStringLiteral("ZPLEtikett.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QStringLiteral(
                    "[Sémák]\r\nSéma1=Polc\r\n[Séma1]\r\nSéma1Port=%1\r\nSéma1Karakterkészletkód=27\r\n"
                    "Séma1KezdőpozícióX=10\r\nSéma1KezdőpozícióY=20\r\nSéma1Színmélység=24\r\n"
                    "Séma1PéldányszámSzorzó=1\r\nSéma1Tartalék=1\r\n"
                    "Séma1OszlopokChecked=1110000000\r\nSéma1OszlopokForgatas=0100000000\r\n"
                    "Séma1Oszlopoksorok1=2\r\nSéma1OszlopokFontWidth1=1\r\nSéma1OszlopokFontHeight1=1\r\n"
                    "Séma1OszlopokX1=100\r\nSéma1OszlopokY1=50\r\n"
                    "Séma1Oszlopoksorok2=1\r\nSéma1OszlopokOptedt2=Akció^XZ\r\n"
                    "Séma1OszlopokFontWidth2=1\r\nSéma1OszlopokFontHeight2=1\r\n"
                    "Séma1OszlopokX2=100\r\nSéma1OszlopokY2=50\r\n"
                    "Séma1Oszlopoksorok3=4\r\nSéma1OszlopokFontWidth3=0\r\nSéma1OszlopokFontHeight3=0\r\n"
                    "Séma1OszlopokX3=30\r\nSéma1OszlopokY3=120\r\n")
                    .arg(port)
                    .toUtf8());
        return path;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ProductsFixture>();
        alma = fx->product(QStringLiteral("5901234123457"), QStringLiteral("Alma"),
                           {{"netto1", 100.0}, {"brutto1", 127.0}});
        korte = fx->product(QStringLiteral("96385074"), QStringLiteral("Körte"),
                            {{"netto1", 10.0}, {"brutto1", 12.7}});
        fx->db().exec(QStringLiteral("UPDATE aru3 SET cikkszam = 'K-7' WHERE kod = ?"), {korte});
    }
    void cleanupTestCase() {
        PrinterCatalog::SetFixedList(std::nullopt);
        fx.reset();
    }

    void eanCodesAreCompletedOrRefused_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("error");
        QTest::newRow("EAN-13 without check digit") << "590123412345" << 0 << "5901234123457" << QString();
        QTest::newRow("EAN-13 whole") << "5901234123457" << 0 << "5901234123457" << QString();
        QTest::newRow("EAN-13 wrong check digit")
            << "5901234123458" << 0 << QString()
            << "A(z) 5901234123458 kód nem nyomtatható EAN 13 vonalkódként: hibás az ellenőrző számjegye.";
        QTest::newRow("letters")
            << "ALMA-1" << 0 << QString()
            << "A(z) ALMA-1 kód nem nyomtatható EAN 13 vonalkódként: 12 vagy 13 számjegyből "
               "kell állnia.";
        QTest::newRow("EAN-8 without check digit") << "9638507" << 1 << "96385074" << QString();
        QTest::newRow("EAN-8 too long") << "963850741" << 1 << QString()
                                        << "A(z) 963850741 kód nem nyomtatható EAN 8 vonalkódként: 7 vagy 8 "
                                           "számjegyből kell állnia.";
    }
    void eanCodesAreCompletedOrRefused() {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(QString, digits);
        QFETCH(QString, error);
        const EanCode ean = CompleteEanCode(code, kind == 0 ? EanKind::Ean13 : EanKind::Ean8);
        QCOMPARE(ean.digits, digits);
        QCOMPARE(ean.error, error);
    }

    // The bars of the symbols: guards, the left half by the first digit's parity, the right half.
    void eanModulesAreTheSymbolsBars() {
        QCOMPARE(EanModules(QStringLiteral("5901234123457"), EanKind::Ean13),
                 QStringLiteral(
                     "10100010110100111011001100100110111101001110101010110011011011001000010101110010011101"
                     "000100101"));
        QCOMPARE(EanModules(QStringLiteral("96385074"), EanKind::Ean8),
                 QStringLiteral("1010001011010111101111010110111010101001110111001010001001011100101"));
        const QImage bars = EanImage(EanModules(QStringLiteral("96385074"), EanKind::Ean8), 20, 10);
        QVERIFY(!bars.isNull());
        QCOMPARE(bars.pixelColor(0, 0), QColor(Qt::white)); // the quiet zone
    }

    // Start position 5 leaves four blanks; each product's labels follow in a row, by name; a document
    // list's count of 0 still gives one label.
    void positionsOfASheet() {
        ProductRows list({korte, alma});
        const LabelSource fromList = CollectLabelSource(*list.set, 3);
        QVERIFY(fromList.fromProductList);
        const QList<LabelProduct> products =
            ReadLabelProducts(fromList.keys, 0, QStringLiteral("megnevezes"));
        QCOMPARE(products.size(), 2);
        QCOMPARE(products[0].name, QStringLiteral("Alma"));
        QCOMPARE(LabelPositions(products, fromList, 5), (QList<int>{-1, -1, -1, -1, 0, 0, 0, 1, 1, 1}));
        DocumentLabels documents({{alma, 3}, {korte, 0}});
        const LabelSource fromDocuments = CollectLabelSource(*documents.set, 3);
        QVERIFY(!fromDocuments.fromProductList);
        QCOMPARE(LabelPositions(products, fromDocuments, 1), (QList<int>{0, 0, 0, 1}));
    }

    // The sheet on the band engine: three labels a row, the name, unit, code line and prices as
    // chosen, read back from the PDF.
    void sheetPrintsToPdf() {
        ProductLabelSheet sheet;
        sheet.settings.columns = 3;
        sheet.settings.labelHeight = 26.7;
        sheet.settings.unit = true;
        sheet.settings.net = true;
        sheet.settings.gross = true;
        sheet.settings.barcode = true;
        sheet.settings.barcodeKind = 0;
        ProductRows list({alma});
        const LabelSource source = CollectLabelSource(*list.set, 2);
        sheet.products = ReadLabelProducts(source.keys, 0, {});
        sheet.positions = LabelPositions(sheet.products, source, 2);
        sheet.choices = ReadLabelPriceChoices();
        sheet.priceIndex = 0;
        ProductLabelReport report(sheet);
        QCOMPARE(report.refusedCodes(), QStringList());
        QCOMPARE(report.bandHeight(), 26.0);
        QCOMPARE(report.labelWidth(), 61.0); // (210 - 20) / 3 = 63.3, to 63, less 2
        const QString file = dir.filePath(QStringLiteral("etikett.pdf"));
        WriteReportPdf(GenerateReport(report.report()), file);
        const QString text = test::Folded(test::PdfText(file));
        // The blank first position, then the two labels side by side: the text reads across the row.
        QVERIFY2(
            text.contains(QStringLiteral("Alma Alma Mee.: db Mee.: db Termékkód: 5901234123457 Termékkód: "
                                         "5901234123457 Nettó: 100,00 Ft Nettó: 100,00 Ft Bruttó: 127,00 Ft "
                                         "Bruttó: 127,00 Ft")),
            qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("Alma")), 2);
    }

    // A product code that is no EAN code is named and the sheet is not made; without the barcode the
    // same product prints.
    void badCodeRefusesTheSheet() {
        const int bad = fx->product(QStringLiteral("ALMA-1"), QStringLiteral("Alma rossz kóddal"));
        ProductLabelSheet sheet;
        ProductRows list({bad});
        const LabelSource source = CollectLabelSource(*list.set, 1);
        sheet.products = ReadLabelProducts(source.keys, 0, {});
        sheet.positions = LabelPositions(sheet.products, source, 1);
        sheet.settings.barcodeKind = 1;
        QCOMPARE(
            ProductLabelReport(sheet).refusedCodes(),
            QStringList{QStringLiteral(
                "A(z) ALMA-1 kód nem nyomtatható EAN 8 vonalkódként: 7 vagy 8 számjegyből kell állnia.")});
        sheet.settings.barcode = false;
        QCOMPARE(ProductLabelReport(sheet).refusedCodes(), QStringList());
    }

    // The window: the code line is either the article number or the product code, the orientation
    // swaps the paper once, the settings are written when asked.
    void windowKeepsItsRules() {
        ProductRows list({alma});
        TAruEtikettForm window;
        window.SourceDataset = list.set;
        window.LabelIniFile = dir.filePath(QStringLiteral("aruetikett.ini"));
        window.FormShow();
        QVERIFY(window.gbPeldany->isVisibleTo(&window));
        QVERIFY(window.CBTermekkod->isChecked());
        window.CBCikkszam->setChecked(true);
        window.CBCikkszamClick(window.CBCikkszam);
        QVERIFY(!window.CBCikkszam->isChecked());
        window.CBTermekkod->setChecked(false);
        window.CBCikkszam->setChecked(true);
        window.CBTermekkod->setChecked(true);
        window.CBCikkszamClick(window.CBTermekkod);
        QVERIFY(!window.CBTermekkod->isChecked());
        QCOMPARE(window.XOszlop->value(), 210);
        window.Tajolasfekvo->setChecked(true);
        window.TajolasfekvoClick();
        window.TajolasfekvoClick();
        QCOMPARE(window.XOszlop->value(), 297);
        QCOMPARE(window.XHossz->value(), 210);
        window.Xoszlopszam->setValue(4);
        const ProductLabelSettings s = window.ControlSettings();
        SaveProductLabelSettings(window.LabelIniFile, s);
        const ProductLabelSettings again = LoadProductLabelSettings(window.LabelIniFile);
        QCOMPARE(again.columns, 4);
        QCOMPARE(again.orientation, 1);
        QVERIFY(again.articleNumber);
        QVERIFY(!again.productCode);
        QFile f(window.LabelIniFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("Coloumns=4"));
    }

    // The product list opens the window only with a real printer.
    void productListNeedsAPrinter() {
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_NINCS_NYOMTATO")).answer(mrOk);
        ProductRows list({alma});
        OpenProductLabels(list.set);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.shown().last().text, QStringLiteral("Nincs nyomtató telepítve!"));
    }

    // The ZPL label as one raw job, byte for byte: the product list gives multiplier + spare copies, a
    // fixed text holding a command character goes through a hexadecimal field, the rotated row turns
    // its field; a code that is no EAN-13 code refuses the run by name.
    void zplLabelsGoAsOneRawJob() {
        CupsTestQueue queue(queueName("labels", "zpl"));
        const QList<ZplScheme> schemes = LoadZplSchemes(zplFile(queue.PrinterName()));
        QCOMPARE(schemes.size(), 1);
        QCOMPARE(schemes[0].name, QStringLiteral("Polc"));
        QStringList errors;
        // The second product's code has 8 digits: no EAN-13 code, so the run is refused by name.
        ProductRows both({alma, korte});
        BuildZplJob(schemes[0], *both.set, &errors);
        QCOMPARE(errors,
                 QStringList{QStringLiteral(
                     "A(z) 96385074 kód nem nyomtatható EAN 13 vonalkódként: 12 vagy 13 számjegyből kell "
                     "állnia.")});
        ProductRows one({alma});
        const QByteArray single = BuildZplJob(schemes[0], *one.set, nullptr);
        QCOMPARE(SendZplJob(schemes[0], single), QString());
        const QList<QByteArray> jobs = queue.CompletedJobs();
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0], QByteArray("^XA\r\n"
                                     "^CI27,^LH10,20^MD24\r\n"
                                     "^ADN,36,20,^FO100,50,^FDAlma^FS\r\n"
                                     "^ADN,36,20,^FWR^FO100,50,^FH^FDAkci\xf3_5EXZ^FS\r\n"
                                     "^BEN,90,Y,N,Y^ADN,18,10,^FO30,120,^FD5901234123457^FS\r\n"
                                     "^PQ2\r\n"
                                     "^XZ\r\n"));
    }

    // A document list's count decides the copies: count x multiplier + spare.
    void zplCopiesFollowTheDocumentCount() {
        ZplScheme scheme;
        scheme.copiesMultiplier = 2;
        scheme.spareCopies = 1;
        scheme.rows[0].checked = true;
        scheme.rows[0].field = int(ZplField::ProductCodeText);
        DocumentLabels documents({{korte, 3}});
        const QByteArray job = BuildZplJob(scheme, *documents.set, nullptr);
        QVERIFY2(job.contains("^FD96385074^FS\r\n^PQ7\r\n^XZ"), job.constData());
    }

    // The label's text is in the character set its ^CI declares, as the printer reads it: a new
    // scheme declares UTF-8, a stored one keeps its set, and a set without "ő" and "ű" gets the
    // nearest letters.
    void zplTextIsInTheDeclaredCharacterSet_data() {
        QTest::addColumn<QString>("characterSet");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("printed");
        const QString hammer = QStringLiteral("Kőműves kalapács");
        QTest::newRow("a new scheme") << QString() << hammer << QStringLiteral("Kőműves kalapács");
        QTest::newRow("UTF-8") << QStringLiteral("28") << hammer << QStringLiteral("Kőműves kalapács");
        QTest::newRow("code page 1250")
            << QStringLiteral("31") << hammer << QStringLiteral("Kőműves kalapács");
        QTest::newRow("code page 1252")
            << QStringLiteral("27") << hammer << QStringLiteral("Komuves kalapács");
        QTest::newRow("code page 850")
            << QStringLiteral("13") << hammer << QStringLiteral("Komuves kalapács");
        // Code page 850 holds the capitals with acute accents that code page 437 lacks.
        QTest::newRow("code page 850, capitals") << QStringLiteral("13") << QStringLiteral("ÁRVÍZTŰRŐ ÓRA ÚT")
                                                 << QStringLiteral("ÁRVÍZTURO ÓRA ÚT");
        // 0 to 12 are the national variants of seven-bit ASCII: no byte above 127.
        QTest::newRow("seven-bit set 0")
            << QStringLiteral("0") << hammer << QStringLiteral("Komuves kalapacs");
        QTest::newRow("seven-bit set 12")
            << QStringLiteral("12") << hammer << QStringLiteral("Komuves kalapacs");
    }
    void zplTextIsInTheDeclaredCharacterSet() {
        QFETCH(QString, characterSet);
        QFETCH(QString, name);
        QFETCH(QString, printed);
        static QHash<QString, int> products;
        if (!products.contains(name))
            products.insert(name, fx->product(products.isEmpty() ? QStringLiteral("5999999999995")
                                                                 : QStringLiteral("5999999999981"),
                                              name, {{"netto1", 1000.0}, {"brutto1", 1270.0}}));
        const int product = products.value(name);
        ZplScheme scheme;
        if (!characterSet.isEmpty())
            scheme.characterSet = characterSet;
        scheme.rows[0].checked = true;
        scheme.rows[0].field = int(ZplField::ProductName);
        ProductRows rows({product});
        const QString job = dir.filePath(QStringLiteral("label.zpl"));
        QFile file(job);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(BuildZplJob(scheme, *rows.set, nullptr));
        file.close();
        // Python decodes the job by the code page of the set the job itself declares.
        const QString text = test::PythonOutput(
            QStringLiteral("import re, sys\n"
                           "data = open(sys.argv[1], 'rb').read()\n"
                           "sets = {b'28': 'utf-8', b'31': 'cp1250', b'27': 'cp1252', b'13': 'cp850',\n"
                           "        b'0': 'ascii', b'12': 'ascii'}\n"
                           "declared = re.search(rb'\\^CI(\\d+)', data).group(1)\n"
                           "sys.stdout.buffer.write(data.decode(sets[declared]).encode('utf-8'))\n"),
            job);
        QVERIFY2(text.contains(QStringLiteral("^FD") + printed + QStringLiteral("^FS")), qPrintable(text));
    }

    // A scheme without a printer queue is refused before anything is sent.
    void zplWithoutQueueIsRefused() {
        ProductRows list({alma});
        TAruEtikettForm window;
        window.SourceDataset = list.set;
        window.FormShow();
        window.comboSema->addItem(QStringLiteral("Üres"));
        window.comboSema->setCurrentIndex(window.comboSema->count() - 1);
        window.edtPort->clear();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("msgZplNincsPort")).answer(mrOk);
        window.Button1Click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.shown().last().text,
                 QStringLiteral("A(z) Üres nyomtatási sémához nincs megadva nyomtató (port)!"));
    }
};

CV_TEST_MAIN(TestProductLabels)
#include "test_productlabels.moc"
