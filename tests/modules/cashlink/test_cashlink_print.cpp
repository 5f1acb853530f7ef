// SPDX-License-Identifier: LicenseRef-Corvantis
// The petty-cash voucher of a recorded row: nothing when the link does not print at once, the text
// voucher on a dot-matrix queue of the private print server compared byte for byte with the reviewed
// golden jobs (a receipt on code page 852 in draft quality, a payment on CWI in the best quality), the
// graphic voucher read back from the PDF the queue received (the copy titles, the voided overlay, the
// amount in words, the difference of a part payment), no printer, a currency the cash desk does not
// keep, and the amount in words in both languages.
#include "CashlinkFixture.h"
#include "PdfTools.h"
#include "common/Amounts.h"
#include "modules/cashlink/CashlinkRoutines.h"
#include "modules/cashlink/TDMHaziBizonylat.h"
#include "modules/cashlink/TKapcsolatForm.h"
#include "modules/cashlink/TKonfig.h"
#include "platform/PrinterCatalog.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportTypes.h"
#include "printing/schemes/PrinterSchemes.h"
#include "support/CupsTestQueue.h"
#include "support/TestMain.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>

using namespace cv;
using cashlink::CashItem;
using cv::test::CashlinkFixture;
using cv::test::CupsTestQueue;

namespace {

// The process id in the name keeps the queues of two test programs running at once on one print
// server apart: process 4711 asks for cv_cashlink_matrix_4711.
QString queue(const char* what) {
    return QStringLiteral("cv_cashlink_%1_%2")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid());
}

// Invoice number and document number are the same text and the movement list holds only 'K', so an
// invoice item added for SZ-2026/40 with movement K belongs to this cash item. The voided voucher
// test relies on that match.
CashItem item(bool receipt, double amount) {
    CashItem i;
    i.Nev = QStringLiteral("Minta Kft.");
    i.Szamlaszam = QStringLiteral("SZ-2026/40");
    i.Szoveg = QStringLiteral("Számla kiegyenlítése");
    i.ValutaAzonosito = QStringLiteral("HUF");
    i.Mozgaskod = QStringLiteral("'K'");
    i.Bizonylatszam = QStringLiteral("SZ-2026/40");
    i.FizmodKod = 1;
    i.Datum = QDate(2026, 3, 2);
    i.Osszeg = amount;
    i.Beveteli = receipt;
    return i;
}

// Stores one scheme and makes it the one used for the petty-cash voucher. The scheme keeps the
// same name in each test, so an earlier one is deleted before the new one is stored, and the
// document's assignment comes last, when the scheme exists. In the golden test quality 0 is draft
// and 3 the best, code page 0 is 852 and 1 is CWI.
void useScheme(bool graphic, const QString& printer, int quality = 0, int codePage = 0) {
    TNyomtatoSema scheme;
    scheme.Neve = QStringLiteral("Pénztár");
    scheme.Grafikus = graphic;
    scheme.PrinterName = printer;
    scheme.Minoseg = quality;
    scheme.Kodlap = codePage;
    scheme.Kompatibilis = 0;
    const QString program = QStringLiteral("Pettix32");
    DeletePrinterScheme(program, scheme.Neve);
    StorePrinterScheme(program, scheme, QString());
    WriteDocumentPrinterScheme(program, SchemeKind::HaziBizonylat, scheme.Neve);
}

// Prints the row recorded last: its key is read from the shared Konfig(), where RecordCashItem
// left it. A test therefore has to record before it prints. The default arguments fit a forint
// receipt, and a payment must pass false.
bool print(bool receipt = true, const QString& currency = QStringLiteral("HUF")) {
    return cashlink::DMHaziBizonylat().PrintCashDocument(cashlink::Konfig().RogzitettTetelkod, currency,
                                                         receipt, QStringLiteral("LAN1"));
}

} // namespace

// One fixture and two queues serve all the tests of the class. The queues keep their finished jobs
// from test to test, so a test looks only at what newJobs returns and not at a queue's whole list.
class TestCashlinkPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<CashlinkFixture> fx;
    std::unique_ptr<CupsTestQueue> matrix;
    std::unique_ptr<CupsTestQueue> office;
    QTemporaryDir dir;
    // How many finished jobs of each queue have been looked at already. Each counter belongs to
    // one queue and must be passed together with it.
    int matrixSeen = 0;
    int officeSeen = 0;
    bool languageLoaded = false;

    // CompletedJobs gives the queue's whole history, so the part after the seen count is what is
    // new. With two jobs seen and three in the list, the third is returned and the count becomes
    // 3; a second call then returns an empty list.
    QList<QByteArray> newJobs(CupsTestQueue& q, int& seen) {
        const QList<QByteArray> jobs = q.CompletedJobs();
        const QList<QByteArray> fresh = jobs.mid(seen);
        seen = int(jobs.size());
        return fresh;
    }
    // Counts the log events with code 100020, the one a printed voucher leaves. The recording
    // itself logs other codes, so the log is not empty even where this gives 0.
    int printEvents() {
        int n = 0;
        for (const auto& e : fx->Log())
            n += e.kod == 100020 ? 1 : 0;
        return n;
    }
    // PdfText reads from a path, so the job goes through a file in the temporary directory. The
    // same name is truncated and used again for each voucher, and the file is closed before the
    // reading so that the buffered bytes are on disk.
    QString pdfText(const QByteArray& pdf) {
        const QString file = dir.filePath(QStringLiteral("voucher.pdf"));
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(pdf);
        f.close();
        return test::PdfText(file);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<CashlinkFixture>(QStringLiteral("cv_szamla_kpny_2026"),
                                               QStringLiteral("pettix32_nyomtat_2026"));
        matrix = std::make_unique<CupsTestQueue>(queue("matrix"));
        // The office queue is of the PDF kind, so its jobs can be read back as text, and it is the
        // default printer. The matrix queue's jobs are examined as raw bytes.
        office = std::make_unique<CupsTestQueue>(queue("iroda"), CupsTestQueue::Kind::Pdf);
        office->MakeDefault();
    }
    // The fixed printer list is static state of PrinterCatalog, not of the fixture, so it is
    // lifted separately.
    void cleanupTestCase() {
        PrinterCatalog::SetFixedList(std::nullopt);
        fx.reset();
    }
    void init() {
        fx->Reset();
        // Lifts the empty list that noPrinter sets, which would otherwise hide the queues from the
        // tests after it.
        PrinterCatalog::SetFixedList(std::nullopt);
        fx->SetHostSetting(QStringLiteral("HáziKapcsolat(Azonnali bizonylatnyomtatás)"), QStringLiteral("1"));
        fx->SetHostSetting(QStringLiteral("HáziKapcsolat(Cég pénztára)Neve"), QStringLiteral("Főpénztár"));
        fx->SetPettyCashSetting(QStringLiteral("Cég neve"), QStringLiteral("Példa Kereskedelmi Kft."));
        fx->SetPettyCashSetting(QStringLiteral("Cég telefonszáma"), QStringLiteral("+36 1 555 0100"));
        fx->SetPettyCashSetting(QStringLiteral("Pénztárhoz rendelt főkönyvi szám"), QStringLiteral("3811"));
        // Counts whatever the previous test left in the queues as seen, also when that test failed
        // before it collected its jobs. The return values are dropped on purpose.
        newJobs(*matrix, matrixSeen);
        newJobs(*office, officeSeen);
    }

    void printingOffPrintsNothing() {
        fx->SetHostSetting(QStringLiteral("HáziKapcsolat(Azonnali bizonylatnyomtatás)"), QStringLiteral("0"));
        useScheme(false, matrix->PrinterName());
        QVERIFY(cashlink::KapcsolatForm().RecordCashItem(item(true, 12345)));
        // Printing answers true although no job is made: with immediate printing off, having
        // nothing to print is a success. Only the empty queue and the missing event show the
        // difference.
        QVERIFY(print());
        QVERIFY(newJobs(*matrix, matrixSeen).isEmpty());
        QCOMPARE(printEvents(), 0);
    }

    // The bytes of the text vouchers, compared with the reviewed golden jobs. CV_WRITE_GOLDEN=1 writes
    // them anew for review.
    void textVoucherGolden_data() {
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QString>("file");
        QTest::newRow("receipt, draft, 852") << true << 0 << 0 << "receipt-draft-852.prn";
        QTest::newRow("payment, best, CWI") << false << 3 << 1 << "payment-best-cwi.prn";
    }
    void textVoucherGolden() {
        QFETCH(bool, receipt);
        QFETCH(int, quality);
        QFETCH(int, codePage);
        QFETCH(QString, file);
        useScheme(false, matrix->PrinterName(), quality, codePage);
        fx->SetPettyCashSetting(QStringLiteral("Bevételi bizonylat példányszáma"), QStringLiteral("2"));
        // Both data rows start from a balance of 50000, so the payment of 12345 leaves 37655 and
        // does not take the cash desk below zero.
        fx->pettyCash().exec(QStringLiteral("INSERT INTO nyito_egyenleg VALUES (1, 1, 50000)"));
        QVERIFY(cashlink::KapcsolatForm().RecordCashItem(item(receipt, 12345)));
        QVERIFY(print(receipt));
        const QList<QByteArray> jobs = newJobs(*matrix, matrixSeen);
        // A receipt is set to two copies here and still arrives as a single job: the copies travel
        // together.
        QCOMPARE(jobs.size(), 1);
        const QByteArray job = jobs.first();
        // What the paper shows, whatever the code page: the copies' titles, the amount in words.
        QVERIFY(job.contains(receipt ? "Bev" : "Kiad"));
        // The second copy of a receipt is titled as a receipt slip, so the word occurs once in two
        // copies; a payment has no such copy.
        QCOMPARE(job.count("Nyugta"), receipt ? 1 : 0);
        // The amount 12345 begins with "Tizenkettőezer". The check stops before the accented
        // letter, whose byte depends on the code page, as "Bev" and "Kiad" do above.
        QVERIFY(job.contains("Tizenk"));
        QFile golden(QStringLiteral(CV_CASHLINK_GOLDEN "/") + file);
        // The new file is closed and then read back by the comparison below, so a run with this
        // variable proves only that the file was written. The content has to be judged by reading
        // the changed golden file.
        if (qEnvironmentVariableIntValue("CV_WRITE_GOLDEN") == 1) {
            QVERIFY(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
            golden.write(job);
            golden.close();
        }
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
        QCOMPARE(job, golden.readAll());
        QCOMPARE(printEvents(), 1);
        // The print event identifies the voucher by the key of the petty-cash row written as text,
        // not by its printed number such as BP000001.
        QCOMPARE(fx->Log().last().bizonylatszam, QString::number(cashlink::Konfig().RogzitettTetelkod));
    }

    // Two copies of a receipt: the voucher, then the receipt; the amount in words and the currency.
    void graphicVoucherCopies() {
        useScheme(true, office->PrinterName());
        fx->SetPettyCashSetting(QStringLiteral("Bevételi bizonylat példányszáma"), QStringLiteral("2"));
        QVERIFY(cashlink::KapcsolatForm().RecordCashItem(item(true, 12345)));
        QVERIFY(print());
        const QList<QByteArray> jobs = newJobs(*office, officeSeen);
        QCOMPARE(jobs.size(), 1);
        const QString text = pdfText(jobs.first());
        const qsizetype first = text.indexOf(QStringLiteral("BEVÉTELI PÉNZTÁRBIZONYLAT"));
        QVERIFY2(first >= 0, qPrintable(text));
        // The search starts at the first title, so the slip must follow the voucher. A missing
        // title gives -1, which fails the same comparison.
        QVERIFY(text.indexOf(QStringLiteral("NYUGTA"), first) > first);
        // The graphic voucher is expected to carry the words in small letters, while
        // CashAmountToWords gives "Tizenkettőezer" with a capital. The comparison is case
        // sensitive.
        QVERIFY(text.contains(QStringLiteral("tizenkettőezer-háromszáznegyvenöt")));
        QVERIFY(text.contains(QStringLiteral("forintot")));
        QVERIFY(text.contains(QStringLiteral("Példa Kereskedelmi Kft.")));
        QVERIFY(text.contains(QStringLiteral("Pénztár fők.szám:3811")));
        for (const char* signature : {"Kiállító:", "Ellenőr:", "Utalványozó:", "Ellenjegyző:", "Könyvelő:",
                                      "Pénztáros:", "Érvényesítő:"})
            QVERIFY2(text.contains(QString::fromUtf8(signature)), signature);
        QVERIFY(!text.contains(QStringLiteral("Rontott")));
        QCOMPARE(printEvents(), 1);
    }

    // A voided row shows the overlay; a part payment shows the difference to the items.
    void graphicVoucherVoidedWithDifference() {
        useScheme(true, office->PrinterName());
        // The invoice's gross is 12700 and 5000 is paid, so the printed difference is 5000 - 12700
        // = -7700. Without this item there would be no invoice amount to differ from.
        fx->AddInvoiceItem(QStringLiteral("SZ-2026/40"), QStringLiteral("K"), QStringLiteral("27"), 27, 10000,
                           12700);
        QVERIFY(cashlink::KapcsolatForm().RecordCashItem(item(true, 5000)));
        // The link records a row as not voided, so the flag is set in the table afterwards. The
        // print reads the row from the database and must pick the change up.
        fx->pettyCash().exec(QStringLiteral("UPDATE penztar SET rontott = 1"));
        QVERIFY(print());
        // If no job arrived, value(0) gives an empty array instead of stopping the program, and
        // the next check fails with the text that was read.
        const QString text = pdfText(newJobs(*office, officeSeen).value(0));
        QVERIFY2(text.contains(QStringLiteral("Rontott")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Különbözet:")));
        // The number and the currency are compared after the same folding on both sides, so the
        // form FormatAmount gives need not match the PDF's text character for character.
        QVERIFY2(test::Folded(text).contains(test::Folded(FormatAmount(0, -7700) + QStringLiteral(" HUF"))),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("ötezer")));
    }

    // Without any printer nothing is printed and no event recorded.
    void noPrinter() {
        useScheme(true, QStringLiteral("Alapértelmezett"));
        QVERIFY(cashlink::KapcsolatForm().RecordCashItem(item(true, 100)));
        // An empty fixed list makes the catalog behave as on a machine without printers, although
        // the test queues still exist. It is set after the recording, so only the print meets it.
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{{}, {}});
        QVERIFY(!print());
        QCOMPARE(cashlink::Konfig().HaziDatabaseError, QStringLiteral("Nincs nyomtató telepítve!"));
        QCOMPARE(printEvents(), 0);
    }

    // The cash desk is filled with HUF and EUR only, so CHF is not found. Unlike the missing
    // printer, this failure leaves no sentence behind: the caller gets false and an empty error
    // text.
    void currencyNotOfTheCashDesk() {
        useScheme(false, matrix->PrinterName());
        QVERIFY(cashlink::KapcsolatForm().RecordCashItem(item(true, 100)));
        QVERIFY(!print(true, QStringLiteral("CHF")));
        QCOMPARE(cashlink::Konfig().HaziDatabaseError, QString());
        QVERIFY(newJobs(*matrix, matrixSeen).isEmpty());
    }

    // Every text of a graphic voucher stands clear of every other and of the rules between the item
    // rows, in each print language: a long title, serial, item title and document number break into
    // lines within their columns.
    void graphicVoucherTextsStandApart_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("receipt");
        for (const char* language : {"LAN1", "LAN2", "LAN3"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 receipt").arg(QLatin1String(language))))
                << language << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 payment").arg(QLatin1String(language))))
                << language << false;
        }
    }
    void graphicVoucherTextsStandApart() {
        QFETCH(QString, language);
        QFETCH(bool, receipt);
        // The same test object runs all six data rows, so the texts are loaded in the first and
        // the flag spares the other five the work.
        if (!languageLoaded) {
            fx->LoadLanguage();
            languageLoaded = true;
        }
        // The voucher is put together by hand, without a recorded row or a queue, so the test
        // depends on the layout alone. Only the first item is filled; the other item places keep
        // their defaults.
        cashlink::CashVoucher v;
        v.serialNumber = QStringLiteral("BXP0001234");
        v.date = QDate(2026, 3, 2);
        v.total = v.paid = 5000;
        v.name = QStringLiteral("O'Brien és Társa Kereskedelmi Bt.");
        v.receipt = receipt;
        v.items[0] = {QStringLiteral("Kimenő számla kiegy."),
                      QStringLiteral("Számla: SZ-2026/000123"),
                      QStringLiteral("Számla részkiegyenlítése"),
                      QStringLiteral("3811"),
                      QStringLiteral("4661"),
                      12700,
                      0};
        cashlink::VoucherContext x;
        x.language = language;
        x.currencyCode = QStringLiteral("HUF");
        x.currencyName = QStringLiteral("Forint");
        x.cashDeskName = QStringLiteral("Főpénztár");
        x.companyName = QStringLiteral("Példa Kereskedelmi Kft.");
        TNyomtatoSema scheme;
        scheme.Grafikus = true;
        QList<cashlink::CashVoucher> vouchers;
        // The two vouchers differ in nothing but the copy number, which is what selects the title
        // of a copy.
        for (int copy = 1; copy <= 2; ++copy) {
            v.copy = copy;
            vouchers << v;
        }
        std::unique_ptr<Report> report = cashlink::DMHaziBizonylat().BuildReport(vouchers, x, scheme);
        const ReportDocument document = GenerateReport(*report);
        QVERIFY(document.pageCount() > 0);
        // Each line of text as it is inked.
        struct Ink {
            QRectF box;
            QString text;
        };
        QList<Ink> inks;
        QList<QRectF> rules; // the rules across the voucher between its item rows
        for (const ReportPageItem& item : document.pages[0].items) {
            // Positions are in units of 1200 to the inch, so the band of 170 to 190 mm is about
            // 8031 to 8976 units. Shorter and longer lines fall outside it and are not taken for
            // item rules. A change of the voucher's width must keep the rules within this band.
            if (item.kind == ReportPageItem::Line && item.rect.width() > 170 / 25.4 * 1200 &&
                item.rect.width() < 190 / 25.4 * 1200)
                rules << item.rect;
            if (item.kind != ReportPageItem::Text)
                continue;
            // The font is measured on the report's own measuring device, because the glyph boxes
            // are added to the item's coordinates below and both must be in the same units.
            const QFontMetricsF metrics(item.font, ReportMeasureDevice());
            for (int i = 0; i < item.lines.size(); ++i) {
                if (item.lines[i].trimmed().isEmpty())
                    continue;
                // The glyphs' own box on the line's baseline.
                const QPointF baseline(item.rect.left() + item.lineOffsets.value(i, 0),
                                       item.rect.top() + i * item.lineHeight + item.ascent);
                // tightBoundingRect is relative to the baseline's start, with the part above the
                // baseline negative, so moving it by the baseline point gives its place on the
                // page. For the second line of a text, i is 1 and the baseline lies one line
                // height lower.
                inks.append({metrics.tightBoundingRect(item.lines[i]).translated(baseline), item.lines[i]});
            }
        }
        // If no line fell into the width band, the loop below would have nothing to compare and
        // would pass, so at least one rule is required.
        QVERIFY(!rules.isEmpty());
        // A horizontal rule can have no height, and QRectF reports no intersection with such a
        // rectangle. One unit is added above and below so that a crossing is noticed.
        for (const Ink& ink : std::as_const(inks))
            for (const QRectF& rule : std::as_const(rules))
                QVERIFY2(!ink.box.intersects(rule.adjusted(0, -1, 0, 1)),
                         qPrintable(QStringLiteral("a rule crosses \"%1\"").arg(ink.text)));
        // Each pair is compared once. The boxes hold the ink and not the text fields, so two
        // fields may overlap as long as their letters do not touch.
        for (int i = 0; i < inks.size(); ++i)
            for (int j = i + 1; j < inks.size(); ++j)
                QVERIFY2(
                    !inks[i].box.intersects(inks[j].box),
                    qPrintable(QStringLiteral("\"%1\" runs into \"%2\"").arg(inks[i].text, inks[j].text)));
    }

    // LAN1 and LAN3 both give Hungarian words, LAN2 English. Hungarian writes the fraction of 12.5
    // as hundredths, "/50", and English as thousandths, "500/1000", joined to the word without a
    // space. The capital is not given to "ötezer" or "nulla", and an English amount below one
    // gives an empty text.
    void amountInWords_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("hu upper") << "LAN1" << 12345.0 << "Tizenkettőezer-háromszáznegyvenöt";
        QTest::newRow("hu ö stays") << "LAN1" << 5000.0 << "ötezer";
        QTest::newRow("hu millions") << "LAN3" << 2000005.0 << "Kettőmillió-öt";
        QTest::newRow("hu cents") << "LAN1" << 12.5 << "Tizenkettő/50";
        QTest::newRow("hu zero") << "LAN1" << 0.0 << "nulla";
        QTest::newRow("en fraction") << "LAN2" << 12.5 << "Twelve500/1000";
        QTest::newRow("en below one") << "LAN2" << 0.0 << "";
    }
    void amountInWords() {
        QFETCH(QString, language);
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(cashlink::CashAmountToWords(language, amount), words);
    }
};

CV_TEST_MAIN(TestCashlinkPrint)
#include "test_cashlink_print.moc"
