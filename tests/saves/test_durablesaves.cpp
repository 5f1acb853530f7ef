// SPDX-License-Identifier: LicenseRef-Corvantis
// A save the user was told of survives a crash of the server, on a durable cluster of the test's own.
// The server's log writer is held still, so that nothing reaches the disk unless the save itself
// waits for it; the server then stops at once, as in a power cut, and starts again. Every document a
// workstation reported saved is there with the number it was reported under, and no number was
// reported for two documents.
#include "Workstations.h"
#include "common/ShopFixture.h"
#include "support/PrivateCluster.h"
#include "support/TestEnv.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <csignal>
#include <memory>

using namespace cv;

namespace {

constexpr double kStartStock = 100000;

// Where each kind keeps the numbers its saver reports.
QString NumbersOf(const QString& kind) {
    if (kind == QLatin1String("invoice"))
        return QStringLiteral("SELECT szamlaszam FROM kimeno");
    if (kind == QLatin1String("deliverynote"))
        return QStringLiteral("SELECT azonosito FROM kszallito");
    if (kind == QLatin1String("incoming"))
        return QStringLiteral("SELECT CAST(kod AS text) FROM bejovo");
    if (kind == QLatin1String("receipt"))
        return QStringLiteral("SELECT CAST(sorszam AS text) FROM penztargep_blokk");
    if (kind == QLatin1String("confirmation"))
        return QStringLiteral("SELECT CAST(kod AS text) FROM vmegrendeles");
    if (kind == QLatin1String("supplierorder"))
        return QStringLiteral("SELECT CAST(kod AS text) FROM szmegrendeles");
    return QStringLiteral("SELECT CAST(sorszam AS text) FROM bizonylat");
}

} // namespace

class TestDurableSaves : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    test::SaverCompany company;

    DbConnection& db() { return fx->db(); }
    QStringList texts(const QString& sql) {
        QStringList list;
        for (QSqlQuery q = db().exec(sql); q.next();)
            list << q.value(0).toString().trimmed();
        list.sort();
        return list;
    }
    void crashAndRestart() {
        test::PrivateCluster::Current().StopImmediately();
        test::PrivateCluster::Current().Start();
        fx->dm().ReconnectAfterLostConnection();
    }
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        company = test::SaverCompany::SetUp(*fx);
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clear({"kimeno", "kkiegy", "bejovo", "bkiegy", "konyv", "konyv2", "kszallito", "kszallitoszamla",
                   "bizonylat", "bizonylat_kapcsolat", "penztargep_blokk", "vmegrendeles", "szmegrendeles",
                   "rakkesz", "rakkeszm"});
        for (int product : company.products) {
            fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", product}, {"mennyiseg", kStartStock}});
            db().exec("UPDATE aru2 SET mennyiseg = ?, merlegdb = ?, merlegar = ? WHERE kod = ?",
                      {kStartStock, kStartStock, 100 * kStartStock, product});
        }
    }

    void savedDocumentsSurviveACrash_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("invoice") << "invoice";
        QTest::newRow("delivery note") << "deliverynote";
        QTest::newRow("stock document") << "stockreceipt";
        QTest::newRow("incoming invoice") << "incoming";
        QTest::newRow("cash-register receipt") << "receipt";
        QTest::newRow("order confirmation") << "confirmation";
        QTest::newRow("supplier order") << "supplierorder";
    }
    void savedDocumentsSurviveACrash() {
        QFETCH(QString, kind);
        QVERIFY(test::PrivateCluster::HoldTheLogWriter());
        const QList<test::SaverReport> reports = test::RunWorkstations({company.arguments(kind, 0, 3)});
        QCOMPARE(test::FailuresOf(reports), QStringList());
        QCOMPARE(reports.first().numbers.size(), 3);
        crashAndRestart();
        QCOMPARE(texts(NumbersOf(kind)), sorted(reports.first().numbers));
    }

    // Eight workstations save invoices, delivery notes and stock documents at once; the server
    // crashes in the middle, and once it is back they save again. Of every kind, each number reported
    // is a document of the company, and no number was reported twice.
    void aCrashAmongConcurrentSavesLosesNoReportedDocument() {
        const QStringList kinds{"invoice",      "invoice",      "invoice",      "deliverynote",
                                "deliverynote", "deliverynote", "stockreceipt", "stockreceipt"};
        QList<QStringList> before, after;
        for (int w = 0; w < kinds.size(); ++w) {
            before << company.arguments(kinds[w], w, 30);
            after << company.arguments(kinds[w], w, 3);
        }
        QVERIFY(test::PrivateCluster::HoldTheLogWriter());
        QHash<QString, QStringList> reported;
        {
            test::Workstations running(before);
            running.go();
            QVERIFY(running.waitForSaves(40) >= 40);
            crashAndRestart();
            const QList<test::SaverReport> reports = running.finish();
            for (int w = 0; w < kinds.size(); ++w)
                reported[kinds[w]] << reports[w].numbers;
        }
        const QList<test::SaverReport> reports = test::RunWorkstations(after);
        QCOMPARE(test::FailuresOf(reports), QStringList());
        for (int w = 0; w < kinds.size(); ++w)
            reported[kinds[w]] << reports[w].numbers;
        for (auto it = reported.cbegin(); it != reported.cend(); ++it) {
            const QStringList numbers = sorted(it.value());
            QStringList twice;
            for (int i = 1; i < numbers.size(); ++i)
                if (numbers[i] == numbers[i - 1])
                    twice << numbers[i];
            QVERIFY2(twice.isEmpty(), qPrintable(it.key() + QStringLiteral(" reported twice: ") +
                                                 twice.join(QStringLiteral(", "))));
            const QStringList stored = texts(NumbersOf(it.key()));
            for (const QString& number : numbers)
                QVERIFY2(stored.contains(number), qPrintable(it.key() + QLatin1Char(' ') + number));
        }
    }
};

CV_TEST_MAIN_ON_DURABLE_CLUSTER(TestDurableSaves)
#include "test_durablesaves.moc"
