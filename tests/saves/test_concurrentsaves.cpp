// SPDX-License-Identifier: LicenseRef-Corvantis
// Eight workstations at once, each a program of its own on a connection of its own
// (cv_document_saver), saving ten documents of one kind over a few shared products and one shared
// partner, every document meeting the shared products in another order: no save may fail (no
// deadlock, SQLSTATE 40P01), every document is whole, the numbers are unique and without a gap, and
// the stock is exactly the start changed by what the documents moved; the same with the event log,
// each document's event row naming its number once. Then stornos and voidings of
// invoices meet invoice saves, and delivery notes are saved over products each workstation has to
// itself, and invoices that make delivery notes beside delivery-note saves.
#include "Workstations.h"
#include "common/ShopFixture.h"
#include "support/ScopeCleanup.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <memory>

using namespace cv;

namespace {

constexpr int kWorkstations = 8;
constexpr int kDocuments = 10;
constexpr double kStartStock = 100000;

} // namespace

class TestConcurrentSaves : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    test::SaverCompany company;
    int finished = 0;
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
        return company.arguments(kind, workstation, documents, targets);
    }
    QList<test::SaverReport> runKind(const QString& kind) {
        QList<QStringList> workstations;
        for (int w = 0; w < kWorkstations; ++w)
            workstations << arguments(kind, w, kDocuments);
        return test::RunWorkstations(workstations);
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
    // The workstation's arguments with `count` products of its own in place of the shared ones, each
    // with `stock` in warehouse 1, added to `own`.
    QStringList ownProducts(QStringList args, const QString& prefix, int count, double stock,
                            QList<int>& own) {
        QStringList products;
        for (int i = 1; i <= count; ++i) {
            const QString code = QStringLiteral("%1-%2").arg(prefix).arg(i);
            own << fx->product(code, code, {{"mennyiseg", stock}});
            if (stock != 0)
                fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", own.last()}, {"mennyiseg", stock}});
            products << QString::number(own.last());
        }
        for (QString& a : args)
            if (a.startsWith(QLatin1String("products=")))
                a = QStringLiteral("products=") + products.join(QLatin1Char(','));
        return args;
    }
    static QHash<QPair<int, int>, double> movedByAll(const QList<test::SaverReport>& reports) {
        QHash<QPair<int, int>, double> all;
        for (const test::SaverReport& r : reports)
            for (auto it = r.moved.cbegin(); it != r.moved.cend(); ++it)
                all[it.key()] += it.value();
        return all;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        company = test::SaverCompany::SetUp(*fx);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}, {"esed", 0}, {"kiegyenlitheto", 1}});
        // The customer's last purchase, which a voiding records, looks through the company's years.
        fx->dm().RendszerConnection.exec("CREATE TABLE IF NOT EXISTS evek (cegnev varchar(50), ev smallint, "
                                         "adatbazis varchar(250))");
        shared = company.products;
        finished = company.finished = fx->product("KESZ", "Késztermék", {{"autogyart", 1}});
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
        const QList<test::SaverReport> reports = runKind(kind);
        QCOMPARE(test::FailuresOf(reports), QStringList());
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

    // With the program's event log, whose row travels with the save's rows and its commit and reads
    // the number the server took: eight workstations at once over the shared products, every save
    // succeeds, the stock is exact, and every document has one event row naming its own number.
    void everySaveLogsItsOwnNumberOnceFromEightWorkstationsAtOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("numbers"); // the documents' numbers as their events name them
        QTest::newRow("invoice") << "invoice" << 10001 << "SELECT szamlaszam FROM kimeno ORDER BY 1";
        QTest::newRow("delivery note")
            << "deliverynote" << 10007 << "SELECT CAST(szsorszam AS text) FROM kszallito ORDER BY 1";
        QTest::newRow("stock receipt")
            << "stockreceipt" << 10008 << "SELECT CAST(sorszam AS text) FROM bizonylat ORDER BY 1";
        QTest::newRow("stock issue") << "stockissue" << 10009
                                     << "SELECT CAST(sorszam AS text) FROM bizonylat ORDER BY 1";
    }
    void everySaveLogsItsOwnNumberOnceFromEightWorkstationsAtOnce() {
        QFETCH(QString, kind);
        QFETCH(int, event);
        QFETCH(QString, numbers);
        DbConnection& admin = test::TestEnv::Instance().Admin();
        admin.exec(QStringLiteral("DROP TABLE IF EXISTS %1.saver_naplo; CREATE TABLE %1.saver_naplo (kod "
                                  "integer, szam text); GRANT INSERT, SELECT ON %1.saver_naplo TO %2")
                       .arg(fx->schema(), company.login));
        const test::Finally dropped([&admin, this] {
            admin.exec(QStringLiteral("DROP TABLE IF EXISTS %1.saver_naplo").arg(fx->schema()));
        });
        QList<QStringList> workstations;
        for (int w = 0; w < kWorkstations; ++w)
            workstations << arguments(kind, w, kDocuments) + QStringList{QStringLiteral("events=table")};
        const QList<test::SaverReport> reports = test::RunWorkstations(workstations);
        QCOMPARE(test::FailuresOf(reports), QStringList());
        QStringList documents;
        for (QSqlQuery q = db().exec(numbers); q.next();)
            documents << q.value(0).toString();
        QCOMPARE(documents.size(), kWorkstations * kDocuments);
        QStringList logged;
        for (QSqlQuery q = db().exec("SELECT szam FROM saver_naplo WHERE kod = ? ORDER BY 1", {event});
             q.next();)
            logged << q.value(0).toString();
        QCOMPARE(logged, documents);
        QCOMPARE(value("SELECT count(*) FROM saver_naplo").toInt(), kWorkstations * kDocuments);
        stockIsExact(movedByAll(reports));
    }

    // Invoices are cancelled and voided while others are saved over the same products: every action
    // succeeds, the serials run without a gap, and the stock takes back exactly what the cancelled
    // and voided invoices had issued.
    void stornosAndVoidingsMeetInvoiceSaves() {
        const QList<test::SaverReport> first =
            test::RunWorkstations({arguments(QStringLiteral("invoice"), 0, 16)});
        QCOMPARE(test::FailuresOf(first), QStringList());
        const QStringList existing = first.first().numbers;
        QList<QStringList> workstations;
        for (int w = 1; w <= 4; ++w)
            workstations << arguments(QStringLiteral("invoice"), w, kDocuments);
        for (int w = 0; w < 2; ++w) {
            workstations << arguments(QStringLiteral("storno"), 5 + w, 4, existing.mid(w * 4, 4));
            workstations << arguments(QStringLiteral("void"), 7 + w, 4, existing.mid(8 + w * 4, 4));
        }
        const QList<test::SaverReport> reports = test::RunWorkstations(workstations);
        QCOMPARE(test::FailuresOf(reports), QStringList());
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

    // Stornos, invoices and incoming invoices at once, every save writing its event row with its rows
    // and commit as the program does, the stornos cancelling every invoice of a first run: every
    // action succeeds, the invoice serials (stornos among them) and the registration numbers run
    // without a gap, and the stock is exactly what the new documents moved.
    void stornosAndIncomingInvoicesSaveAtOnceWithTheirEvents() {
        const auto withEvents = [](QStringList args) { return args << QStringLiteral("events=1"); };
        const QList<test::SaverReport> first =
            test::RunWorkstations({withEvents(arguments(QStringLiteral("invoice"), 0, 16))});
        QCOMPARE(test::FailuresOf(first), QStringList());
        const QStringList existing = first.first().numbers;
        QList<QStringList> workstations;
        for (int w = 0; w < 4; ++w)
            workstations << withEvents(arguments(QStringLiteral("storno"), 1 + w, 4, existing.mid(w * 4, 4)));
        // The incoming invoices receive products of their own, so that only the numbering keeps
        // their numbers apart.
        QList<int> own;
        for (int w = 0; w < 2; ++w) {
            workstations << withEvents(arguments(QStringLiteral("invoice"), 5 + w, kDocuments));
            workstations << ownProducts(withEvents(arguments(QStringLiteral("incoming"), 7 + w, kDocuments)),
                                        QStringLiteral("BEJOVO%1").arg(w), int(shared.size()), 0, own);
        }
        const QList<test::SaverReport> reports = test::RunWorkstations(workstations);
        QCOMPARE(test::FailuresOf(reports), QStringList());
        const QHash<QPair<int, int>, double> moved = movedByAll(reports);
        for (int product : own) {
            QCOMPARE(value("SELECT coalesce(sum(mennyiseg), 0) FROM rakkesz WHERE arukod = ?", {product})
                         .toDouble(),
                     moved.value({product, 1}));
            QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {product}).toDouble(),
                     moved.value({product, 1}));
        }
        // 16 first, 20 meanwhile, 16 stornos; 20 incoming invoices.
        QCOMPARE(ints("SELECT szamlasorszam FROM kimeno ORDER BY 1"), oneTo(52));
        QCOMPARE(
            value("SELECT count(*) FROM kimeno WHERE storno = 1 AND stornoszam = ANY(CAST(? AS varchar[]))",
                  {QLatin1Char('{') + existing.join(QLatin1Char(',')) + QLatin1Char('}')})
                .toInt(),
            16);
        QCOMPARE(ints("SELECT kod FROM bejovo ORDER BY 1"), oneTo(2 * kDocuments));
        QCOMPARE(ints("SELECT count(*) FROM konyv WHERE mozgaskod = 'Q' GROUP BY bizonylatszam ORDER BY 1"),
                 QList<int>(2 * kDocuments, int(shared.size())));
        // Every storno's lines under its own number.
        QCOMPARE(ints("SELECT count(*) FROM konyv k JOIN kimeno s ON s.szamlaszam = k.bizonylatszam AND "
                      "s.storno = 1 GROUP BY k.bizonylatszam ORDER BY 1"),
                 QList<int>(16, int(shared.size())));
        // What the first invoices issued came back: only the new ones' moves stay.
        stockIsExact(moved);
    }

    // Half of the workstations save invoices that make delivery notes (a difference note of an
    // invoiced note, or the note issued together with the invoice) while the others save delivery
    // notes: every save succeeds, every note and invoice is numbered without a gap, each invoice's
    // note holds its lines, and the stock is exact.
    void invoicesMakingDeliveryNotesMeetDeliveryNoteSaves_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("notesPerInvoice"); // the invoiced note and its difference note, or one
        QTest::newRow("difference notes") << "differencenote" << 2;
        QTest::newRow("notes issued with the invoice") << "invoicewithnote" << 1;
    }
    void invoicesMakingDeliveryNotesMeetDeliveryNoteSaves() {
        QFETCH(QString, kind);
        QFETCH(int, notesPerInvoice);
        QList<QStringList> workstations;
        QList<int> own;
        for (int w = 0; w < kWorkstations; ++w)
            workstations << ownProducts(
                arguments(w % 2 == 0 ? kind : QStringLiteral("deliverynote"), w, kDocuments)
                    << QStringLiteral("events=1"),
                kind.left(4).toUpper() + QString::number(w), 2, kStartStock, own);
        const QList<test::SaverReport> reports = test::RunWorkstations(workstations);
        QCOMPARE(test::FailuresOf(reports), QStringList());
        // 40 invoices, the notes they make, 40 other notes.
        const int invoices = kWorkstations / 2 * kDocuments;
        const int notes = (notesPerInvoice + 1) * invoices;
        QCOMPARE(ints("SELECT szsorszam FROM kszallito ORDER BY 1"), oneTo(notes));
        QCOMPARE(ints("SELECT sorszam FROM kszallito ORDER BY 1"), oneTo(notes));
        QCOMPARE(ints("SELECT szamlasorszam FROM kimeno ORDER BY 1"), oneTo(invoices));
        if (kind == QLatin1String("differencenote")) {
            QCOMPARE(value("SELECT count(DISTINCT n.kulonbozetikod) FROM kszallito n JOIN kszallito d ON "
                           "d.sorszam = n.kulonbozetikod AND d.azonosito = n.kulonbozetiszam WHERE n.szamla "
                           "<> ''")
                         .toInt(),
                     invoices);
            QCOMPARE(ints("SELECT count(*) FROM konyv k JOIN kszallito d ON d.azonosito = k.bizonylatszam "
                          "JOIN kszallito n ON n.kulonbozetikod = d.sorszam WHERE k.mozgaskod = 'Z' GROUP "
                          "BY d.sorszam"),
                     QList<int>(invoices, 2));
        } else {
            // Each invoice points at a note of its own whose pairs are linked to the invoice's lines.
            QCOMPARE(value("SELECT count(DISTINCT i.szallito) FROM kimeno i JOIN kszallito n ON n.sorszam = "
                           "i.szallito")
                         .toInt(),
                     invoices);
            QCOMPARE(ints("SELECT count(*) FROM kimeno i JOIN kszallito n ON n.sorszam = i.szallito JOIN "
                          "bizonylat_kapcsolat b ON b.s_bizonylatszam = i.szamlaszam AND b.d_bizonylatszam "
                          "= n.azonosito JOIN konyv k ON k.sorszam = b.d_sorszam AND k.mozgaskod = 'Y' "
                          "GROUP BY i.szamlaszam"),
                     QList<int>(invoices, 2));
        }
        const QHash<QPair<int, int>, double> moved = movedByAll(reports);
        for (int product : own) {
            QCOMPARE(
                value("SELECT mennyiseg FROM rakkesz WHERE rakkod = 1 AND arukod = ?", {product}).toDouble(),
                kStartStock + moved.value({product, 1}));
            QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {product}).toDouble(),
                     kStartStock + moved.value({product, 1}));
        }
    }

    // Delivery notes of eight workstations at once, each over products it has to itself (or over
    // services only), so that no product lock lines the saves up and only the numbering keeps their
    // numbers apart: every save succeeds and the numbers run without a gap.
    void deliveryNotesOverProductsOfTheirOwnGetDistinctNumbers_data() {
        QTest::addColumn<int>("service");
        QTest::newRow("stock products of their own") << 0;
        QTest::newRow("services only") << 1;
    }
    void deliveryNotesOverProductsOfTheirOwnGetDistinctNumbers() {
        QFETCH(int, service);
        QList<QStringList> workstations;
        for (int w = 0; w < kWorkstations; ++w) {
            QStringList own;
            for (int i = 1; i <= 2; ++i) {
                const QString code = QStringLiteral("SAJAT%1-%2-%3").arg(service).arg(w).arg(i);
                const int product =
                    fx->product(code, code, {{"szolgaltatas", service}, {"mennyiseg", kStartStock}});
                fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", product}, {"mennyiseg", kStartStock}});
                own << QString::number(product);
            }
            QStringList args = arguments(QStringLiteral("deliverynote"), w, kDocuments);
            for (QString& a : args)
                if (a.startsWith(QLatin1String("products=")))
                    a = QStringLiteral("products=") + own.join(QLatin1Char(','));
            workstations << args;
        }
        const QList<test::SaverReport> reports = test::RunWorkstations(workstations);
        QCOMPARE(test::FailuresOf(reports), QStringList());
        QCOMPARE(ints("SELECT szsorszam FROM kszallito ORDER BY 1"), oneTo(kWorkstations * kDocuments));
    }
};

CV_TEST_MAIN(TestConcurrentSaves)
#include "test_concurrentsaves.moc"
