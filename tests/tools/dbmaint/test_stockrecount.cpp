// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ShopFixture.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/StockRecount.h"

#include <QFile>
#include <QTemporaryDir>

using namespace cv;
using namespace cv::dbmaint;

// Recounts stock balances from the ledger and compares them with expected numbers and with the
// stock card, a routine of the schema that works the same balance out separately. Before a test,
// init builds a company with two warehouses and opens a log; the tests then book ledger rows,
// often plant wrong balances, and call RakkeszUjraszamitas. They check rakkesz for each warehouse,
// the product total in aru2, and the log lines about corrected balances. A cancelled run must
// leave the stored balances untouched.
class TestStockRecount : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<RepairLog> log;

    DbConnection& db() { return fx->db(); }
    RepairContext context() { return RepairContext{db(), nullptr, *log, {}, {}, {}, {}, false}; }
    // Returns -9999 when the pair has no stock row. A test expecting 0 therefore fails if the row
    // is missing, which keeps "no row" apart from "a balance of zero".
    double stock(int product, int warehouse) {
        const QVariant v =
            db().scalar(QStringLiteral("SELECT mennyiseg FROM rakkesz WHERE arukod = ? AND rakkod = ?"),
                        {product, warehouse});
        return v.isValid() ? v.toDouble() : -9999;
    }
    // The closing date lies far beyond the bookings of March 2026, so the card takes in all of
    // them.
    double card(int product, int warehouse) {
        return db()
            .scalar(QStringLiteral("SELECT KartonRakkesz(?, '2099-12-31', ?)"), {product, warehouse})
            .toDouble();
    }
    // Books one ledger row that moves a quantity from one warehouse number to another. A last
    // argument of 1 marks it as voided.
    void book(const QString& code, int product, double quantity, int from, int to, int voided = 0) {
        fx->ledger(
            code, product, quantity, 100,
            {{"forras", from}, {"cel", to}, {"rontott", voided}, {"datum", QStringLiteral("2026-03-01")}});
    }
    // Closes the log before reading it, so it is called after the last run of a test.
    QString logText() {
        log->CloseRepairLog(false);
        QFile file(log->path());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

private slots:
    void init() {
        // Each test starts from a company of its own.
        test::TestEnv::Instance().Admin().exec(
            QStringLiteral("SET client_min_messages = warning; DROP SCHEMA IF EXISTS cv_szamla_bolt_2026 "
                           "CASCADE; RESET client_min_messages"));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        // The tests book into warehouses 1 and 2, so the second one has to exist as well.
        fx->warehouse(2);
        fx->movementCodes();
        // Sets two decimal places for quantities; the test of a new stock row relies on this
        // value.
        fx->setting(QStringLiteral("Mennyisegnel tizedesek"), QStringLiteral("2"));
        folder = std::make_unique<QTemporaryDir>();
        log = std::make_unique<RepairLog>(folder->path());
        log->OpenRepairLog();
    }
    // The log is released before the fixture.
    void cleanup() {
        log.reset();
        fx.reset();
    }

    // Each case books its rows on a product of its own; every balance then agrees with the stock card
    // of the schema's own routine.
    void balancesFollowTheMovementRule_data() {
        QTest::addColumn<QString>("codes"); // the company's own movement codes: "code class;..."
        // Rows are parted by semicolons. The fields are code, quantity, from and to, with an
        // optional "x" for voided: "K 4 1 0 x" is a voided row of 4 out of warehouse 1.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<double>("warehouse1");
        QTest::addColumn<double>("warehouse2");
        // The plain case: 10 come into warehouse 1 and nothing touches warehouse 2.
        QTest::newRow("receipt") << QString() << "B 10 0 1" << 10.0 << 0.0;
        // 10 come in and 5 move on, so the two warehouses hold 5 each and the product total stays
        // 10.
        QTest::newRow("transfer") << QString() << "B 10 0 1;A 5 1 2" << 5.0 << 5.0;
        // Three rows of 3 for the same goods must come to one outflow of 3, not 9. No receipt was
        // booked, so the balance goes below zero and is kept as it is.
        QTest::newRow("invoiced delivery note") << QString() << "Z 3 1 50;V 3 1 50;S 3 1 50" << -3.0 << 0.0;
        // 10 - 2 + 2 - 2 = 8: the till receipt takes 2, its reversal "I" gives them back although
        // it has the same from and to, and the invoice takes them again.
        QTest::newRow("till receipt and its invoice")
            << QString() << "B 10 0 1;P 2 1 60;I 2 1 60;S 2 1 60" << 8.0 << 0.0;
        QTest::newRow("voided rows") << QString() << "B 10 0 1 x;K 4 1 0 x" << 0.0 << 0.0;
        // Only the receipt of 1 counts. The other five codes leave the balance alone, whichever
        // warehouses they name.
        QTest::newRow("codes that move nothing")
            << QString() << "B 1 0 1;E 4 1 2;D 4 1 2;J 4 0 1;R 4 0 1;M 4 1 0" << 1.0 << 0.0;
        // Accented letters and a sign beyond every listed code: each counts by its own class or not at all.
        QTest::newRow("codes of the company's own")
            << "Ő B;ű K;Ÿ A"
            << "Ő 6 0 1;ű 2 1 0;Ÿ 1 1 2;€ 5 0 1;x 5 0 1" << 3.0 << 1.0;
    }
    void balancesFollowTheMovementRule() {
        QFETCH(QString, codes);
        QFETCH(QString, rows);
        QFETCH(double, warehouse1);
        QFETCH(double, warehouse2);
        // Registers the company's own codes with their class. In the last case 6 come in, 2 go out
        // and 1 moves to warehouse 2, leaving 6 - 2 - 1 = 3 and 1. The codes "€" and "x" are not
        // registered, so their rows do not count.
        for (const QString& code : codes.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            fx->insert(QStringLiteral("mozgaskod"), {{"mozgas", code.section(QLatin1Char(' '), 0, 0)},
                                                     {"ertek", code.section(QLatin1Char(' '), 1, 1)}});
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"));
        for (const QString& row : rows.split(QLatin1Char(';'))) {
            // Splits a row into its fields; a fifth field, whatever it holds, makes the booking
            // voided.
            const QStringList f = row.split(QLatin1Char(' '));
            book(f[0], p, f[1].toDouble(), f[2].toInt(), f[3].toInt(), f.size() > 4 ? 1 : 0);
        }
        RepairContext c = context();
        QVERIFY(StockRecount::RakkeszUjraszamitas(c));
        // Recognised by the trailing "x" of the last row, so a new case may end in a voided row
        // only if all its rows are voided.
        const bool voidedOnly = rows.endsWith(QLatin1String(" x"));
        if (voidedOnly) {
            // No valid row touches the warehouse: no stock row is made.
            QCOMPARE(
                db().scalar(QStringLiteral("SELECT count(*) FROM rakkesz WHERE arukod = ?"), {p}).toInt(), 0);
        } else {
            QCOMPARE(stock(p, 1), warehouse1);
            // The expected number and the schema's own card must both agree with the stored
            // balance.
            QCOMPARE(stock(p, 1), card(p, 1));
        }
        // If nothing is expected in warehouse 2 there may be no stock row, and stock() would give
        // -9999. The row is read only for a balance other than 0, while the card can be asked in
        // either case.
        if (warehouse2 != 0.0)
            QCOMPARE(stock(p, 2), warehouse2);
        QCOMPARE(card(p, 2), warehouse2);
        // The product total must follow too: for the transfer it is 5 + 5 = 10.
        QCOMPARE(db().scalar(QStringLiteral("SELECT mennyiseg FROM aru2 WHERE kod = ?"), {p}).toDouble(),
                 warehouse1 + warehouse2);
        QVERIFY(log->Completed());
    }

    void changedBalancesAreLoggedAndStrayRowsEndAtZero() {
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"));
        const int right = fx->product(QStringLiteral("P2"), QStringLiteral("Jó"));
        // A service keeps no stock. Its receipt of 4 and its stored 4 look consistent, yet the
        // balance has to end at 0.
        const int service =
            fx->product(QStringLiteral("SZ"), QStringLiteral("Munkadíj"), {{"szolgaltatas", 1}});
        book("B", p, 10, 0, 1);
        book("B", right, 4, 0, 1);
        book("B", service, 4, 0, 1);
        // Four stored balances: 12 where the ledger gives 10, a right one of 4, one for the
        // service, and one in warehouse 7, which does not exist.
        db().exec(
            QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (1, ?, 12), (1, ?, 4), "
                           "(1, ?, 4), (7, ?, 3)"),
            {p, right, service, right});
        RepairContext c = context();
        QVERIFY(StockRecount::RakkeszUjraszamitas(c));
        QCOMPARE(stock(p, 1), 10.0);
        QCOMPARE(stock(right, 1), 4.0);
        QCOMPARE(stock(service, 1), 0.0);
        QCOMPARE(stock(right, 7), 0.0); // warehouse 7 is no warehouse
        const QString text = logText();
        // The heading names the schema that was worked on.
        QVERIFY(text.contains(
            QStringLiteral("* Raktárkészlet-újraszámítás. Adatbázisnév: cv_szamla_bolt_2026\n")));
        // The entry gives the old balance, the computed one and their difference: 12 - 10 = 2.
        QVERIFY(text.contains(QStringLiteral("Raktárkészlet rekord javítása. Árusorszám: %1; Raktárkód:1\n"
                                             "    Eredeti készlet: 12; Számított készlet: 10\n"
                                             "    Eredeti készlet - számított készlet= \n"
                                             "    2\n")
                                  .arg(p)));
        // A balance that was right writes no lines.
        QVERIFY(!text.contains(QStringLiteral("Árusorszám: %1; Raktárkód:1\n").arg(right)));
    }

    // Stored balances in every state at once: right, wrong, empty with and without valid rows, left
    // over from voided rows only, missing for a reversal's warehouse, missing for rows that sum to 0,
    // and a sum that is no round number. Afterwards each balance equals the schema's own stock card
    // (an empty balance without rows stays empty), the log names each changed balance once, and a
    // second run finds nothing to change.
    void aMixedLedgerEndsAtTheStockCardAndASecondRunChangesNothing() {
        // Seven products, each for one state. p[3] gets no ledger rows at all.
        QList<int> p;
        for (int i = 1; i <= 7; ++i)
            p << fx->product(QStringLiteral("P%1").arg(i), QStringLiteral("Próba %1").arg(i));
        book("B", p[0], 10, 0, 1);
        // As binary fractions 0.1 and 0.2 add up to slightly more than 0.3, so this pair tests how
        // the sum is rounded.
        book("B", p[1], 0.1, 0, 1);
        book("B", p[1], 0.2, 0, 1);
        book("B", p[2], 4, 0, 1);
        // The only row of this product is voided, so its stored balance of 3 has nothing behind it
        // and must become 0.
        book("B", p[4], 3, 0, 2, 1);
        book("B", p[5], 2, 0, 1);
        // Takes out the 2 just received. The pair has valid rows but sums to 0, and it has no
        // stock row yet.
        book("K", p[5], 2, 1, 0);
        book("B", p[6], 5, 0, 2);
        book("V", p[6], 3, 2, 50);
        // Stored are a right 10, a wrong 5, two empty balances and a leftover 3. p[5] and p[6] get
        // no stock row.
        db().exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (1, ?, 10), (1, ?, "
                                 "5), (1, ?, NULL), (2, ?, NULL), (2, ?, 3)"),
                  {p[0], p[1], p[2], p[3], p[4]});
        // Reads the whole table in a fixed order, so that the states after the two runs can be
        // compared as lists.
        const auto table = [&] {
            return fx->rows(QStringLiteral("SELECT rakkod, arukod, mennyiseg FROM rakkesz ORDER BY 1, 2"));
        };
        RepairContext first = context();
        QVERIFY(StockRecount::RakkeszUjraszamitas(first));
        const QStringList once = table();
        // p[3] is left out because its empty balance is checked separately below. A pair without a
        // stock row counts as 0, the same as an empty card.
        for (const int product : {p[0], p[1], p[2], p[4], p[5], p[6]})
            for (const int warehouse : {1, 2})
                QCOMPARE(db().scalar(QStringLiteral("SELECT COALESCE((SELECT mennyiseg FROM rakkesz WHERE "
                                                    "arukod = ? AND rakkod = ?), 0)"),
                                     {product, warehouse})
                             .toDouble(),
                         card(product, warehouse));
        QVERIFY(db().scalar(QStringLiteral("SELECT mennyiseg FROM rakkesz WHERE arukod = ? AND rakkod = 2"),
                            {p[3]})
                    .isNull());
        // The pair whose rows sum to 0 has its row now.
        QCOMPARE(stock(p[5], 1), 0.0);
        // Runs on the corrected balances with the same log still open, so any line it wrote would
        // show up in the list of names below.
        RepairContext second = context();
        QVERIFY(StockRecount::RakkeszUjraszamitas(second));
        QCOMPARE(table(), once);
        const QString text = logText();
        QStringList named;
        const QString marker = QStringLiteral("Raktárkészlet rekord javítása. Árusorszám: ");
        // Keeps what follows the marker, that is the product and the warehouse.
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.contains(marker))
                named << line.mid(line.indexOf(marker) + marker.size());
        // Each corrected pair appears once although two runs were made. The right balance p[0],
        // the empty p[3] and the new zero row of p[5] are not logged.
        QCOMPARE(named, QStringList({QStringLiteral("%1; Raktárkód:1").arg(p[1]),
                                     QStringLiteral("%1; Raktárkód:1").arg(p[2]),
                                     QStringLiteral("%1; Raktárkód:2").arg(p[4]),
                                     QStringLiteral("%1; Raktárkód:2").arg(p[6])}));
        // The sum must be written as 0.3, without the tail that binary fractions would give.
        QVERIFY(text.contains(QStringLiteral("    Eredeti készlet: 5; Számított készlet: 0.3\n")));
    }

    void aNewStockRowTakesTheQuantityPlaces() {
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"));
        book("B", p, 2.5, 0, 2);
        RepairContext c = context();
        QVERIFY(StockRecount::RakkeszUjraszamitas(c));
        // The row for warehouse 2 did not exist before. It must keep the fraction 2.5, and its
        // last column is 2, the number of places set in init.
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT rakkod, mennyiseg, kmennyiseg FROM rakkesz WHERE arukod = ?"),
                     {p}),
            QStringList({QStringLiteral("2 2.5 2")}));
    }

    void aCancelLeavesEveryBalanceAsItWas() {
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"));
        book("B", p, 10, 0, 1);
        // The stored 3 differs from the 10 in the ledger, here and in aru2 below, so a write that
        // survived the cancel would show as 10.
        db().exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (1, ?, 3)"), {p});
        db().exec(QStringLiteral("UPDATE aru2 SET mennyiseg = 3 WHERE kod = ?"), {p});
        // Cancels at the first, second, third and fourth question in turn. The recount must ask at
        // least four times, or the last round would run to its end and return true.
        for (int at = 1; at <= 4; ++at) {
            RepairContext c = context();
            int asked = 0;
            // Once reached, the answer stays yes, so later questions in the same run are answered
            // the same way.
            c.cancelCheck = [&asked, at] { return ++asked >= at; };
            QVERIFY(!StockRecount::RakkeszUjraszamitas(c));
            QCOMPARE(stock(p, 1), 3.0);
            QCOMPARE(db().scalar(QStringLiteral("SELECT mennyiseg FROM aru2 WHERE kod = ?"), {p}).toDouble(),
                     3.0);
        }
        // The four runs share one log, and none of them may count as a completed step.
        QVERIFY(!log->Completed());
    }
};

CV_TEST_MAIN(TestStockRecount)
#include "test_stockrecount.moc"
