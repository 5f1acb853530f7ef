// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ShopFixture.h"
#include "common/DocumentNumbering.h"
#include "common/SettingsStore.h"
#include "platform/DbBatch.h"
#include "support/ScopeCleanup.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QSet>
#include <atomic>
#include <functional>
#include <thread>

using namespace cv;

class TestDocumentNumbering : public QObject {
    Q_OBJECT
    std::unique_ptr<cv::test::ShopFixture> fx;

    DbConnection& db() { return fx->db(); }
    // The number a queued numbering statement takes on the server (the answer's `column`), in a
    // transaction rolled back after it; 0 when it gave no row.
    int takenOnServer(const std::function<int(DbBatch&)>& queue, int column) {
        db().beginTrans();
        DbBatch batch(db());
        const int number = queue(batch);
        batch.run();
        QSqlQuery taken = batch.result(number);
        const int onServer = taken.next() ? taken.value(column).toInt() : 0;
        db().rollbackTrans();
        return onServer;
    }
    void invoice(int serial, int year, const char* type = "1", int voided = 0) {
        fx->insert("kimeno", {{"szamlaszam", FormatDocumentNumber(serial, year)},
                              {"szamlasorszam", serial},
                              {"szamlaev", year},
                              {"tipus", type},
                              {"rontott", voided}});
    }
    void deliveryNote(int rowId, int serial, int year) {
        fx->insert("kszallito", {{"sorszam", rowId},
                                 {"szsorszam", serial},
                                 {"evszam", year},
                                 {"azonosito", QStringLiteral("%1-%2").arg(rowId).arg(year)}});
    }

    // One workstation: its own connection in its own thread, saving `count` invoices, each in a
    // transaction that takes its serial and stores the invoice.
    QList<int> workstation(int count, std::atomic<bool>& failed) {
        QList<int> taken;
        DbConnection connection(QStringLiteral("Workstation"));
        connection.setParams(ConnectionParams{cv::test::TestEnv::Instance().ServerName(), fx->schema(),
                                              fx->company().login(), fx->company().password(), "tests"});
        try {
            connection.open();
            for (int i = 0; i < count; ++i) {
                connection.beginTrans();
                const int serial = AllocateInvoiceSerial(connection, 2030, 1);
                std::this_thread::yield();
                connection.exec(
                    "INSERT INTO kimeno (szamlaszam, szamlasorszam, szamlaev, tipus) VALUES (?, ?, ?, '1')",
                    {FormatDocumentNumber(serial, 2030), serial, 2030});
                connection.commitTrans();
                taken << serial;
            }
        } catch (const std::exception&) {
            failed = true;
        }
        return taken;
    }

private slots:
    void initTestCase() { fx = std::make_unique<cv::test::ShopFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->clear({"kimeno", "kszallito", "penztargep_blokk", "beallit"}); }

    void textForms() {
        QCOMPARE(FormatDocumentNumber(15, 2024), QString("15/2024"));
        QCOMPARE(FormatOrderNumber(true, true, 7), QString("AA00000007"));
        QCOMPARE(FormatOrderNumber(true, false, 7), QString("BM00000007"));
        QCOMPARE(FormatOrderNumber(false, false, 123456789), QString("KM123456789"));
        fx->setting("Szallitoi megrendeles elotag", "SZ-");
        QCOMPARE(FormatOrderNumber(false, false, 1), QString("SZ-00000001"));
        QCOMPARE(FormatReceiptNumber(42, false), QString("000042"));
        QCOMPARE(FormatReceiptNumber(42, true), QString("F_000042"));
        QCOMPARE(FormatReceiptNumber(1234567, false), QString("1234567"));
        QCOMPARE(StripFPrefix("F_000042", true), QString("000042"));
        QCOMPARE(StripFPrefix("F_000042", false), QString("F_000042"));
        QCOMPARE(CurrentYear(), qint16(QDate::currentDate().year()));
    }

    void invoiceSerials() {
        for (int serial = 1; serial <= 57; ++serial)
            invoice(serial, 2023, serial == 30 ? "4" : "1", serial == 57 ? 1 : 0);
        invoice(900, 2023, "2"); // corrective invoices have a serial of their own
        QCOMPARE(GetNextInvoiceSerials(2023, 2024), std::make_pair(58, 1));
        fx->setting("Nyito szamlaszam", "500");
        QCOMPARE(GetNextInvoiceSerials(2023, 2024), std::make_pair(58, 500));
        fx->setting("Nyito szamlaszam", "öt");
        QVERIFY_THROWS_EXCEPTION(ECorvantis, GetNextInvoiceSerials(2023, 2024));
    }

    void openingSerialAndNewYear() {
        QString shownWith;
        SetOpeningSerialDialog([&](const QString& suffix) {
            shownWith = suffix;
            WriteCompanySetting("Nyito szamlaszam", "120");
        });
        const test::Finally dialog([] { SetOpeningSerialDialog(nullptr); });
        QCOMPARE(GetOpeningInvoiceSerial(false, "/V"), 1);
        QVERIFY(shownWith.isEmpty());
        QCOMPARE(GetOpeningInvoiceSerial(true, "/V"), 120);
        QCOMPARE(shownWith, QString("/V"));
        QVERIFY(!IsNewYearWithoutInvoices());
        fx->setting("Uj ev", "1");
        QVERIFY(IsNewYearWithoutInvoices());
        invoice(1, 2024);
        QVERIFY(!IsNewYearWithoutInvoices());
    }

    void deliveryNoteSerials() {
        const int year = CurrentYear();
        QCOMPARE(GetNextDeliveryNoteSerial(), 1);
        fx->setting("Nyito szallitolevel", "500");
        QCOMPARE(GetOpeningDeliveryNoteSerial(), 500);
        QCOMPARE(GetNextDeliveryNoteSerial(), 500);
        // Notes of earlier years only: the notes without a year count.
        deliveryNote(1, 7, year - 1);
        deliveryNote(2, 0, 0);
        deliveryNote(3, 0, 0);
        fx->setting("Nyito szallitolevel", "1");
        QCOMPARE(GetNextDeliveryNoteSerial(), 3);
        // The newest note of the year decides, not the highest serial.
        deliveryNote(4, 40, year);
        deliveryNote(5, 12, year);
        QCOMPARE(GetNextDeliveryNoteSerial(), 13);
        // Its serial is 0: the count of the year's notes plus the opening serial.
        deliveryNote(6, 0, year);
        fx->setting("Nyito szallitolevel", "10");
        QCOMPARE(GetNextDeliveryNoteSerial(), 13);
    }

    // The serial the invoice's save takes on the server is the one the program reads: the year's
    // last ordinary or advance invoice decides, also when the last invoice of all is of another kind
    // or of the next year; without one of the year, the opening serial.
    void theServerTakesTheInvoiceSerialTheProgramReads_data() {
        QTest::addColumn<QList<int>>("invoices"); // serial, year after this year, type
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("serial");
        QTest::newRow("none") << QList<int>{} << 500 << 500;
        QTest::newRow("the year's last") << QList<int>{1, 0, 1, 2, 0, 1} << 1 << 3;
        QTest::newRow("an advance invoice last") << QList<int>{1, 0, 1, 2, 0, 4} << 1 << 3;
        QTest::newRow("a corrective invoice last") << QList<int>{5, 0, 1, 900, 0, 2} << 1 << 6;
        QTest::newRow("a later invoice of the next year") << QList<int>{7, 0, 1, 3, 1, 1} << 1 << 8;
        QTest::newRow("only last year's") << QList<int>{9, -1, 1} << 30 << 30;
    }
    void theServerTakesTheInvoiceSerialTheProgramReads() {
        QFETCH(QList<int>, invoices);
        QFETCH(int, opening);
        QFETCH(int, serial);
        const int year = CurrentYear();
        for (int i = 0; i + 2 < invoices.size(); i += 3)
            invoice(invoices[i], year + invoices[i + 1], QByteArray::number(invoices[i + 2]).constData());
        QCOMPARE(takenOnServer(
                     [&](DbBatch& batch) {
                         return QueueInvoiceNumber(db(), batch, year, opening, QString(), QString(), 14);
                     },
                     0),
                 serial);
        QCOMPARE(NextInvoiceSerial(db(), year, opening), serial);
    }

    // The yearly serial the save takes on the server is the one the program reads: the newest note
    // of the year decides (also when a later note is of another year), a note without a serial
    // counts the year's notes, notes of other years only give the opening serial or the count of
    // the notes without a year.
    void theServerTakesTheDeliveryNoteSerialTheProgramReads_data() {
        QTest::addColumn<QList<int>>("notes"); // key, serial, year after this year (-1 last, 0 none)
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("serial");
        QTest::newRow("none") << QList<int>{} << 500 << 500;
        QTest::newRow("the newest of the year") << QList<int>{1, 40, 0, 2, 12, 0} << 1 << 13;
        QTest::newRow("a later note of the next year")
            << QList<int>{1, 5, 0, 2, 9, 1, 3, 6, 0, 4, 1, 1} << 1 << 7;
        QTest::newRow("only last year's") << QList<int>{1, 7, -1} << 30 << 30;
        QTest::newRow("without a serial") << QList<int>{1, 4, 0, 2, 0, 0} << 10 << 12;
    }
    void theServerTakesTheDeliveryNoteSerialTheProgramReads() {
        QFETCH(QList<int>, notes);
        QFETCH(int, opening);
        QFETCH(int, serial);
        const int year = CurrentYear();
        for (int i = 0; i + 2 < notes.size(); i += 3)
            deliveryNote(notes[i], notes[i + 1], year + notes[i + 2]);
        fx->setting("Nyito szallitolevel", QString::number(opening));
        QCOMPARE(takenOnServer(
                     [&](DbBatch& batch) {
                         return QueueDeliveryNoteNumber(db(), batch, year, GetOpeningDeliveryNoteSerial(),
                                                        "SZ");
                     },
                     1),
                 serial);
        QCOMPARE(GetNextDeliveryNoteSerial(), serial);
    }

    void receiptNumbers() {
        QCOMPARE(NextReceiptNumber(), 1);
        QVERIFY(!ReceiptNumberExists(1));
        fx->insert("penztargep_blokk", {{"sorszam", 41},
                                        {"datum", "2024-01-01"},
                                        {"netto", 0.0},
                                        {"afaertek", 0.0},
                                        {"brutto", 0.0},
                                        {"kpfizetve", 0.0},
                                        {"knetto", 0},
                                        {"kbrutto", 0},
                                        {"kafaertek", 0},
                                        {"raktar", 1},
                                        {"fizetesimod", 1}});
        QCOMPARE(NextReceiptNumber(), 42);
        QVERIFY(ReceiptNumberExists(41));
    }

    void takingANumberNeedsTheSavesTransaction() {
        QVERIFY_THROWS_EXCEPTION(ECorvantis, AllocateInvoiceSerial(db(), 2024, 1));
        db().beginTrans();
        const test::Finally rollback([this] { db().rollbackTrans(); });
        QCOMPARE(AllocateInvoiceSerial(db(), 2024, 5), 5);
        QCOMPARE(AllocateDeliveryNoteSerial(db(), CurrentYear(), 1), 1);
        QCOMPARE(AllocateReceiptNumber(db()), 1);
    }

    // Two workstations saving at the same moment never take the same serial, and none is lost.
    void twoWorkstationsSavingAtOnce() {
        constexpr int perStation = 25;
        std::atomic<bool> failed{false};
        QList<int> first, second;
        std::thread a([&] { first = workstation(perStation, failed); });
        std::thread b([&] { second = workstation(perStation, failed); });
        a.join();
        b.join();
        QVERIFY(!failed);
        QCOMPARE(first.size() + second.size(), 2 * perStation);
        QSet<int> all(first.begin(), first.end());
        all.unite(QSet<int>(second.begin(), second.end()));
        QCOMPARE(all.size(), 2 * perStation);
        QCOMPARE(*std::max_element(all.begin(), all.end()), 2 * perStation);
        QCOMPARE(
            db().scalar("SELECT count(DISTINCT szamlasorszam) FROM kimeno WHERE szamlaev = 2030").toInt(),
            2 * perStation);
    }
};

CV_TEST_MAIN(TestDocumentNumbering)
#include "test_documentnumbering.moc"
