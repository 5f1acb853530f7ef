// SPDX-License-Identifier: LicenseRef-Corvantis
// Eight workstations at once, each a program of its own on a connection of its own
// (cv_document_saver), saving ten documents of one kind over a few shared products and one shared
// partner, every document meeting the shared products in another order: no save may fail (no
// deadlock, SQLSTATE 40P01), every document is whole, the numbers are unique and without a gap, and
// the stock is exactly the start changed by what the documents moved. Then stornos and voidings of
// invoices meet invoice saves.
#include "common/ShopFixture.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QProcess>
#include <memory>

using namespace cv;

namespace {

constexpr int kWorkstations = 8;
constexpr int kDocuments = 10;
constexpr double kStartStock = 100000;

// What one workstation reported.
struct Report {
    QStringList numbers;
    QStringList failures;
    QHash<QPair<int, int>, double> moved; // (product, warehouse) -> signed quantity
};

} // namespace

class TestConcurrentSaves : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int partner = 0, finished = 0;
    QList<int> shared;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    QList<int> ints(const QString& sql) {
        QList<int> list;
        for (QSqlQuery q = db().exec(sql); q.next();)
            list << q.value(0).toInt();
        return list;
    }
    static QList<int> oneTo(int n) {
        QList<int> list;
        for (int i = 1; i <= n; ++i)
            list << i;
        return list;
    }
    QStringList arguments(const QString& kind, int workstation, int documents,
                          const QStringList& targets = {}) {
        QStringList productIds;
        for (int p : shared)
            productIds << QString::number(p);
        return {QStringLiteral("kind=") + kind,
                QStringLiteral("server=") + test::TestEnv::Instance().ServerName(),
                QStringLiteral("schema=") + fx->schema(),
                QStringLiteral("login=") + fx->company().login(),
                QStringLiteral("password=") + fx->company().password(),
                QStringLiteral("settings=") + test::TestEnv::Instance().TempFolder() +
                    QStringLiteral("/saver"),
                QStringLiteral("partner=%1").arg(partner),
                QStringLiteral("finished=%1").arg(finished),
                QStringLiteral("products=") + productIds.join(QLatin1Char(',')),
                QStringLiteral("documents=%1").arg(documents),
                QStringLiteral("workstation=%1").arg(workstation),
                QStringLiteral("targets=") + targets.join(QLatin1Char(','))};
    }
    // Starts every workstation, lets them all go at once when all are connected, and gathers what
    // they reported.
    QList<Report> run(const QList<QStringList>& workstations) {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const QStringList& args : workstations) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QStringLiteral(CV_DOCUMENT_SAVER), args);
            processes.push_back(std::move(p));
        }
        for (auto& p : processes) {
            while (!p->canReadLine() && p->state() != QProcess::NotRunning)
                p->waitForReadyRead(60000);
            const QString ready = QString::fromUtf8(p->readLine()).trimmed();
            if (ready != QLatin1String("ready"))
                qWarning("%s", qPrintable(ready + QString::fromUtf8(p->readAll())));
        }
        for (auto& p : processes) {
            // Written now, not when this waits for the program: every workstation starts at once.
            p->write("go\n");
            p->waitForBytesWritten(10000);
            p->closeWriteChannel();
        }
        QList<Report> reports;
        for (auto& p : processes) {
            p->waitForFinished(300000);
            Report r;
            const QString all = QString::fromUtf8(p->readAll());
            if (qEnvironmentVariableIsSet("CV_SAVER_TRACE"))
                qWarning("%s", qPrintable(all));
            for (const QString& line : all.split(QLatin1Char('\n'))) {
                const QStringList parts = line.trimmed().split(QLatin1Char(' '));
                if (parts.value(0) == QLatin1String("ok")) {
                    r.numbers << parts.value(1);
                    for (const QString& move : parts.value(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                        const QStringList m = move.split(QLatin1Char(':'));
                        const QPair<int, int> key{m.value(0).toInt(), m.value(1).toInt()};
                        r.moved[key] += m.value(2).toDouble();
                    }
                } else if (parts.value(0) == QLatin1String("fail")) {
                    r.failures << line.trimmed();
                }
            }
            if (p->exitCode() != 0)
                r.failures << QStringLiteral("exit %1").arg(p->exitCode());
            reports << r;
        }
        return reports;
    }
    QList<Report> runKind(const QString& kind) {
        QList<QStringList> workstations;
        for (int w = 0; w < kWorkstations; ++w)
            workstations << arguments(kind, w, kDocuments);
        return run(workstations);
    }
    static QStringList failures(const QList<Report>& reports) {
        QStringList all;
        for (const Report& r : reports)
            all << r.failures;
        return all;
    }
    // The stock of every shared product in both warehouses and its total, as the moves leave them.
    void stockIsExact(const QHash<QPair<int, int>, double>& moved) {
        for (int product : shared + QList<int>{finished}) {
            double total = 0;
            for (int warehouse : {1, 2}) {
                const double expected =
                    (product == finished ? 0 : kStartStock) + moved.value({product, warehouse});
                total += expected;
                QCOMPARE(
                    value("SELECT coalesce(sum(mennyiseg), 0) FROM rakkesz WHERE arukod = ? AND rakkod = ?",
                          {product, warehouse})
                        .toDouble(),
                    expected);
            }
            QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {product}).toDouble(), total);
        }
    }
    static QHash<QPair<int, int>, double> movedByAll(const QList<Report>& reports) {
        QHash<QPair<int, int>, double> all;
        for (const Report& r : reports)
            for (auto it = r.moved.cbegin(); it != r.moved.cend(); ++it)
                all[it.key()] += it.value();
        return all;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->movementCodes();
        fx->warehouse(2);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}, {"esed", 0}, {"kiegyenlitheto", 1}});
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        // The customer's last purchase, which a voiding records, looks through the company's years.
        fx->dm().RendszerConnection.exec("CREATE TABLE IF NOT EXISTS evek (cegnev varchar(50), ev smallint, "
                                         "adatbazis varchar(250))");
        partner = fx->customer("Partner Kft.", {{"fokszamvevo", "311"}, {"fokszamszallito", "454"}});
        for (int i = 1; i <= 4; ++i)
            shared << fx->product(QStringLiteral("KOZOS%1").arg(i), QStringLiteral("Közös %1").arg(i));
        finished = fx->product("KESZ", "Késztermék", {{"autogyart", 1}});
        fx->setting("Szamla ronthato", "1");
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clear({"kimeno", "kkiegy", "bejovo", "bkiegy", "konyv", "konyv2", "kszallito", "kszallitoszamla",
                   "bizonylat", "bizonylat_kapcsolat", "penztargep_blokk", "gyartas_fejlec", "gyartas_tetel",
                   "vmegrendeles", "szmegrendeles", "rakkesz", "rakkeszm", "gyariszam"});
        db().exec("UPDATE penztargep_kassza SET osszeg = 0, lezarva = 0");
        for (int product : shared) {
            for (int warehouse : {1, 2})
                fx->insert("rakkesz",
                           {{"rakkod", warehouse}, {"arukod", product}, {"mennyiseg", kStartStock}});
            db().exec("UPDATE aru2 SET mennyiseg = ?, merlegdb = ?, merlegar = ? WHERE kod = ?",
                      {2 * kStartStock, 2 * kStartStock, 200 * kStartStock, product});
        }
        db().exec("UPDATE aru2 SET mennyiseg = 0, merlegdb = 0, merlegar = 0 WHERE kod = ?", {finished});
    }

    void everyDocumentKindSavesFromEightWorkstationsAtOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("numbers"); // the documents' numbers, ascending
        QTest::addColumn<QString>("lines");   // the number of lines of each document
        QTest::addColumn<int>("stockDocuments");
        const QString ledger = QStringLiteral(
            "SELECT count(*) FROM konyv WHERE mozgaskod = '%1' GROUP BY bizonylatszam ORDER BY 1");
        QTest::newRow("invoice") << "invoice"
                                 << "SELECT szamlasorszam FROM kimeno ORDER BY 1"
                                 << ledger.arg(QLatin1Char('S')) << 0;
        // Lines that call a stock product a service: the save finds out once it has read the
        // products and posts the stock again as they are.
        QTest::newRow("invoice with misflagged lines")
            << "misflagged"
            << "SELECT szamlasorszam FROM kimeno ORDER BY 1" << ledger.arg(QLatin1Char('S')) << 0;
        QTest::newRow("incoming invoice")
            << "incoming"
            << "SELECT kod FROM bejovo ORDER BY 1" << ledger.arg(QLatin1Char('Q')) << 0;
        QTest::newRow("delivery note")
            << "deliverynote"
            << "SELECT szsorszam FROM kszallito ORDER BY 1" << ledger.arg(QLatin1Char('Z')) << 0;
        QTest::newRow("stock receipt")
            << "stockreceipt"
            << "SELECT sorszam FROM bizonylat ORDER BY 1" << ledger.arg(QLatin1Char('B')) << 80;
        QTest::newRow("stock issue") << "stockissue"
                                     << "SELECT sorszam FROM bizonylat ORDER BY 1"
                                     << ledger.arg(QLatin1Char('K')) << 80;
        QTest::newRow("stock transfer")
            << "stocktransfer"
            << "SELECT sorszam FROM bizonylat ORDER BY 1" << ledger.arg(QLatin1Char('A')) << 80;
        QTest::newRow("cash-register receipt")
            << "receipt"
            << "SELECT sorszam FROM penztargep_blokk ORDER BY 1" << ledger.arg(QLatin1Char('P')) << 0;
        QTest::newRow("production") << "production"
                                    << "SELECT iktatoszam FROM gyartas_fejlec ORDER BY 1"
                                    << "SELECT count(*) FROM gyartas_tetel GROUP BY fejid ORDER BY 1" << 160;
        QTest::newRow("order confirmation")
            << "confirmation"
            << "SELECT kod FROM vmegrendeles ORDER BY 1" << ledger.arg(QLatin1Char('R')) << 0;
        QTest::newRow("supplier order")
            << "supplierorder"
            << "SELECT kod FROM szmegrendeles ORDER BY 1" << ledger.arg(QLatin1Char('M')) << 0;
    }
    void everyDocumentKindSavesFromEightWorkstationsAtOnce() {
        QFETCH(QString, kind);
        QFETCH(QString, numbers);
        QFETCH(QString, lines);
        QFETCH(int, stockDocuments);
        const QList<Report> reports = runKind(kind);
        QCOMPARE(failures(reports), QStringList());
        QCOMPARE(ints(numbers), oneTo(kWorkstations * kDocuments));
        QCOMPARE(ints(lines), QList<int>(kWorkstations * kDocuments, int(shared.size())));
        // The stock documents a posting or a production writes are numbered without a gap too.
        if (stockDocuments > 0)
            QCOMPARE(ints("SELECT sorszam FROM bizonylat ORDER BY 1"), oneTo(stockDocuments));
        stockIsExact(movedByAll(reports));
        // The order figures count every line once.
        QCOMPARE(
            value("SELECT coalesce(sum(foglalt + megrendelt), 0) FROM rakkeszm").toDouble(),
            value("SELECT coalesce(sum(mennyiseg), 0) FROM konyv WHERE mozgaskod IN ('R', 'M')").toDouble());
    }

    // Invoices are cancelled and voided while others are saved over the same products: every action
    // succeeds, the serials run without a gap, and the stock takes back exactly what the cancelled
    // and voided invoices had issued.
    void stornosAndVoidingsMeetInvoiceSaves() {
        const QList<Report> first = run({arguments(QStringLiteral("invoice"), 0, 16)});
        QCOMPARE(failures(first), QStringList());
        const QStringList existing = first.first().numbers;
        QList<QStringList> workstations;
        for (int w = 1; w <= 4; ++w)
            workstations << arguments(QStringLiteral("invoice"), w, kDocuments);
        for (int w = 0; w < 2; ++w) {
            workstations << arguments(QStringLiteral("storno"), 5 + w, 4, existing.mid(w * 4, 4));
            workstations << arguments(QStringLiteral("void"), 7 + w, 4, existing.mid(8 + w * 4, 4));
        }
        const QList<Report> reports = run(workstations);
        QCOMPARE(failures(reports), QStringList());
        // 16 first, 40 meanwhile, 8 stornos.
        QCOMPARE(ints("SELECT szamlasorszam FROM kimeno ORDER BY 1"), oneTo(64));
        QCOMPARE(value("SELECT count(*) FROM kimeno WHERE szamlaszam = ANY(CAST(? AS varchar[])) AND "
                       "stornoszam <> ''",
                       {QLatin1Char('{') + existing.mid(0, 8).join(QLatin1Char(',')) + QLatin1Char('}')})
                     .toInt(),
                 8);
        QCOMPARE(
            value("SELECT count(*) FROM kimeno WHERE szamlaszam = ANY(CAST(? AS varchar[])) AND rontott = 1",
                  {QLatin1Char('{') + existing.mid(8).join(QLatin1Char(',')) + QLatin1Char('}')})
                .toInt(),
            8);
        // What the first invoices issued came back: only the new ones' moves stay.
        stockIsExact(movedByAll(reports));
    }
};

CV_TEST_MAIN(TestConcurrentSaves)
#include "test_concurrentsaves.moc"
