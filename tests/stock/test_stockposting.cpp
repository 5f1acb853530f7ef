// SPDX-License-Identifier: LicenseRef-Corvantis
// The posting of stock documents on the real server: what one transaction writes for a receipt, an
// issue and a transfer, the costs by valuation method, the serial-number register, the refusals that
// leave nothing behind, and two workstations at once.
#include "StockFixture.h"

#include "common/NumberedEventLog.h"
#include "common/SessionState.h"
#include "platform/DbStatementTrace.h"
#include "platform/PgParams.h"
#include "platform/PgSession.h"
#include "support/BadEntries.h"
#include "support/TestMain.h"

#include <QScopeGuard>
#include <QThread>

using namespace cv;
using cv::test::OtherWorkstation;
using cv::test::StockFixture;

class TestStockPosting : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    int alma = 0, korte = 0, supplier = 0;

    DbConnection& db() { return fx->db(); }
    double value(const QString& sql, const QVariantList& p = {}) { return fx->column(sql, p); }
    QString text(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toString(); }
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    // The message of a refused posting, as the user reads it.
    QString refusal(StockKind kind, int source, int target, const QList<StockDocumentLine>& lines,
                    const StockPostingRules& rules = {}) {
        try {
            fx->post(kind, source, target, lines, rules);
        } catch (const EStockDocumentRefused& e) {
            return e.message();
        }
        return QStringLiteral("(nothing refused)");
    }
    void nothingWritten() {
        QCOMPARE(count("bizonylat"), 0);
        QCOMPARE(count("konyv"), 0);
        QCOMPARE(count("konyv2"), 0);
    }

private slots:
    void initTestCase() { fx = std::make_unique<StockFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->reset();
        alma = fx->product("ALMA", "Alma", {{"merlegdb", 10.0}, {"merlegar", 1000.0}, {"mennyiseg", 10.0}});
        korte = fx->product("KORTE", "Körte");
        supplier = fx->shop().customer("Gyümölcs Kft.");
        fx->stock(1, alma, 10);
    }

    // A receipt from a supplier: the header with its totals and decimals, one KONYV and one KONYV2 row
    // per line with the partners' names, the stock and the product totals, the row versions, the
    // event.
    void receiptWritesTheDocumentWholly() {
        const int versionBefore = int(value("SELECT buildno FROM aru1 WHERE kod = ?", {alma}));
        auto a = StockFixture::line(alma, 5, 120.5);
        a.remark = "első";
        const int number = fx->post(StockKind::Receipt, supplier, 2, {a, StockFixture::line(korte, 2, 300)});
        QCOMPARE(text("SELECT mozgasnem FROM bizonylat WHERE sorszam = ?", {number}), QString("B"));
        QCOMPARE(value("SELECT forras FROM bizonylat WHERE sorszam = ?", {number}), double(supplier));
        QCOMPARE(value("SELECT kmennyiseg FROM bizonylat WHERE sorszam = ?", {number}), 2.0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE bizonylatszam = ? AND mozgaskod = 'B'",
                       {QString::number(number)}),
                 2.0);
        QCOMPARE(text("SELECT forrasnev || '/' || celnev FROM konyv WHERE arukod = ?", {alma}),
                 QString("Gyümölcs Kft./R2"));
        QCOMPARE(value("SELECT k2.engedmenyszazalek FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                       "WHERE k.arukod = ?",
                       {alma}),
                 100.0);
        QCOMPARE(text("SELECT k2.megjegyzes || '/' || k2.hosszumegjegyzes FROM konyv k JOIN konyv2 k2 ON "
                      "k2.sorszam = k.sorszam WHERE k.arukod = ?",
                      {alma}),
                 QString("első/első"));
        // Line order is row order.
        QVERIFY(value("SELECT sorszam FROM konyv WHERE arukod = ?", {alma}) <
                value("SELECT sorszam FROM konyv WHERE arukod = ?", {korte}));
        QCOMPARE(fx->stockOf(2, alma), 5.0);
        QCOMPARE(fx->stockOf(1, alma), 10.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {alma}), 15.0);
        QCOMPARE(value("SELECT merlegdb FROM aru2 WHERE kod = ?", {alma}), 15.0);
        QCOMPARE(value("SELECT merlegar FROM aru2 WHERE kod = ?", {alma}), 1000 + 5 * 120.5);
        QCOMPARE(value("SELECT beszerzesiar FROM aru2 WHERE kod = ?", {alma}), 120.5);
        QCOMPARE(int(value("SELECT buildno FROM aru1 WHERE kod = ?", {alma})), versionBefore + 1);
        QCOMPARE(value("SELECT buildno FROM ugyfel1 WHERE kod = ?", {supplier}), 1.0);
        QCOMPARE(fx->events().size(), 1);
        QCOMPARE(fx->events().first().id, 10008);
        QCOMPARE(fx->events().first().document, QString::number(number));
    }

    // The event is recorded while the posting's rows are written but not yet committed, and commits
    // with them: a workstation that dies between the two leaves neither. Posted at once (a receipt)
    // and step by step (an issue at FIFO costs reads the receipts under the locks).
    void theEventCommitsWithThePosting_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("method");
        QTest::newRow("at once") << int(StockKind::Receipt) << "Mérlegelt átlagár";
        QTest::newRow("step by step") << int(StockKind::Issue) << "FIFO";
    }
    void theEventCommitsWithThePosting() {
        QFETCH(int, kind);
        QFETCH(QString, method);
        DbConnection other(QStringLiteral("Other"));
        other.setParams(db().params());
        other.open();
        QStringList seen;
        const auto restore = qScopeGuard([kept = Session().LogEvent] { Session().LogEvent = kept; });
        Session().LogEvent = [&](int id, int, const QString&, const QString& document) {
            seen << QStringLiteral("%1 %2, %3, documents seen by others: %4")
                        .arg(id)
                        .arg(document, db().inTransaction() ? QStringLiteral("in the transaction")
                                                            : QStringLiteral("outside a transaction"))
                        .arg(other.scalar("SELECT count(*) FROM bizonylat").toInt());
        };
        StockPostingRules rules;
        rules.valuationMethod = method;
        const bool receipt = StockKind(kind) == StockKind::Receipt;
        const int number = fx->post(StockKind(kind), receipt ? supplier : 1, receipt ? 2 : 0,
                                    {StockFixture::line(alma, 2, 100)}, rules);
        QCOMPARE(seen, QStringList{QStringLiteral("%1 %2, in the transaction, documents seen by others: 0")
                                       .arg(receipt ? 10008 : 10009)
                                       .arg(number)});
        QCOMPARE(other.scalar("SELECT count(*) FROM bizonylat WHERE sorszam = ?", {number}).toInt(), 1);
    }

    // An event log that reads the number on the server has the event row go with the rows and the
    // commit, a round trip less, naming the document's number as a log told it on the client does;
    // a row the log refuses leaves the posting standing. Posted at once (a receipt: the rows are the
    // transaction's first writes, and it takes its id with the figures it reads first, for settling a
    // link cut after the COMMIT) and step by step (an issue at FIFO costs reads the receipts under
    // the locks).
    void anEventLogReadingTheNumberOnTheServerGetsTheDocumentsNumber_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("fewer"); // round trips the event row on the server saves
        QTest::newRow("at once") << int(StockKind::Receipt) << "Mérlegelt átlagár" << false << "10008 1" << 1;
        QTest::newRow("step by step") << int(StockKind::Issue) << "FIFO" << false << "10009 1" << 1;
        // A refused row costs two round trips more: back to its savepoint, the commit again.
        QTest::newRow("refused by the log")
            << int(StockKind::Receipt) << "Mérlegelt átlagár" << true << "" << -1;
    }
    void anEventLogReadingTheNumberOnTheServerGetsTheDocumentsNumber() {
        QFETCH(int, kind);
        QFETCH(QString, method);
        QFETCH(bool, refused);
        QFETCH(QString, logged);
        QFETCH(int, fewer);
        db().exec("CREATE TEMP TABLE IF NOT EXISTS naplo (kod int, szam text)");
        db().exec("DELETE FROM naplo");
        StockPostingRules rules;
        rules.valuationMethod = method;
        const bool receipt = StockKind(kind) == StockKind::Receipt;
        auto post = [&] {
            const qint64 before = ProcessDbTraffic().roundTrips;
            const int number = fx->post(StockKind(kind), receipt ? supplier : 1, receipt ? 2 : 0,
                                        {StockFixture::line(alma, 2, 100)}, rules);
            return std::pair{number, ProcessDbTraffic().roundTrips - before};
        };
        QStringList heard;
        // A log that refuses the row reads a setting nobody set.
        ServerNumberedEventLog() = [&](DbConnection& c, int id, const QString& setting) {
            c.session().sendWithNextGuarded(
                "INSERT INTO naplo VALUES (CAST($1 AS integer), current_setting(CAST($2 AS text)))",
                PgParams(QVariantList{id, refused ? QStringLiteral("cv.nincs_ilyen") : setting}),
                [&](const EDbError& e) { heard << e.sqlState(); });
        };
        auto reset = qScopeGuard([] { ServerNumberedEventLog() = nullptr; });
        const auto [onServer, tripsOnServer] = post();
        QCOMPARE(onServer, 1);
        QCOMPARE(text("SELECT coalesce(string_agg(kod || ' ' || szam, ','), '') FROM naplo"), logged);
        QCOMPARE(heard, refused ? QStringList{"42704"} : QStringList());
        QVERIFY(fx->events().isEmpty());
        QCOMPARE(count("bizonylat"), 1);
        QVERIFY(!db().inTransaction());
        ServerNumberedEventLog() = nullptr;
        const auto [onClient, tripsOnClient] = post();
        QCOMPARE(onClient, 2);
        QCOMPARE(fx->events().size(), 1);
        QCOMPARE(fx->events().first().document, QStringLiteral("2"));
        QCOMPARE(tripsOnClient - tripsOnServer, qint64(fewer));
    }

    void issueAndTransferMoveTheirWarehouses() {
        const int issue = fx->post(StockKind::Issue, 1, 0, {StockFixture::line(alma, 4, 200)});
        QCOMPARE(fx->stockOf(1, alma), 6.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {alma}), 6.0);
        QCOMPARE(
            text("SELECT coalesce(celnev, '-') FROM konyv WHERE bizonylatszam = ?", {QString::number(issue)}),
            QString("-"));
        const int transfer = fx->post(StockKind::Transfer, 1, 3, {StockFixture::line(alma, 2.5, 0)});
        QCOMPARE(transfer, issue + 1);
        QCOMPARE(fx->stockOf(1, alma), 3.5);
        QCOMPARE(fx->stockOf(3, alma), 2.5);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {alma}), 6.0);
        QCOMPARE(text("SELECT mozgaskod || forras || cel FROM konyv WHERE bizonylatszam = ?",
                      {QString::number(transfer)}),
                 QString("A13"));
        QCOMPARE(fx->events().last().id, 10010);
    }

    // With negative stock allowed an issue of a product that never entered the warehouse makes its
    // stock row with the negative quantity.
    void issueWithoutStockRowMakesItNegative() {
        StockPostingRules rules;
        rules.negativeStockAllowed = true;
        fx->post(StockKind::Issue, 2, 0, {StockFixture::line(korte, 3, 10)}, rules);
        QCOMPARE(fx->stockOf(2, korte), -3.0);
    }

    void productInTheRecycleBinIsPostedOnItsBinRow() {
        db().exec("UPDATE aru1 SET hely = 'B' WHERE kod = ?", {korte});
        fx->shop().insert("aru2p", {{"kod", korte}, {"afakod", "27"}, {"mennyiseg", 1.0}});
        fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(korte, 2, 50)});
        QCOMPARE(value("SELECT mennyiseg FROM aru2p WHERE kod = ?", {korte}), 3.0);
        QCOMPARE(value("SELECT coalesce(mennyiseg, 0) FROM aru2 WHERE kod = ?", {korte}), 0.0);
    }

    // The cost and margin of a line by the company's valuation method.
    void costsFollowTheValuationMethod_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("unitCost");
        QTest::addColumn<double>("margin"); // of the whole line of 4 at 200
        QTest::newRow("nothing") << "Nem számol" << 0.0 << 0.0;
        QTest::newRow("average") << "Mérlegelt átlagár" << 100.0 << 400.0;
        QTest::newRow("settlement") << "Elszámoló ár" << 80.0 << 480.0;
        // Receipts of 6 at 90 and then 4 at 150: the 10 on hand, 4 leave at the oldest of them.
        QTest::newRow("fifo") << "FIFO" << 90.0 << 440.0;
    }
    void costsFollowTheValuationMethod() {
        QFETCH(QString, method);
        QFETCH(double, unitCost);
        QFETCH(double, margin);
        db().exec("UPDATE aru2 SET elszamoloar = 80 WHERE kod = ?", {alma});
        fx->shop().ledger("B", alma, 6, 90, {{"beszerzesiar", 90.0}});
        fx->shop().ledger("B", alma, 4, 150, {{"beszerzesiar", 150.0}});
        StockPostingRules rules;
        rules.valuationMethod = method;
        const int number = fx->post(StockKind::Issue, 1, 0, {StockFixture::line(alma, 4, 200)}, rules);
        QCOMPARE(value("SELECT beszerzesiar FROM konyv WHERE bizonylatszam = ? AND mozgaskod = 'K'",
                       {QString::number(number)}),
                 unitCost);
        QCOMPARE(value("SELECT arres FROM konyv WHERE bizonylatszam = ? AND mozgaskod = 'K'",
                       {QString::number(number)}),
                 margin);
        // An issue leaves the weighted-average figures.
        QCOMPARE(value("SELECT merlegar FROM aru2 WHERE kod = ?", {alma}), 1000.0);
    }

    // The serial-number register follows the lines that carry a number, and only those.
    void serialNumbersMoveWithTheirLines() {
        fx->post(StockKind::Receipt, 0, 1,
                 {StockFixture::line(korte, 1, 10, "SN-1"), StockFixture::line(korte, 1, 10, "SN-2"),
                  StockFixture::line(korte, 3, 10)});
        QCOMPARE(count("gyariszam"), 2);
        fx->post(StockKind::Transfer, 1, 2, {StockFixture::line(korte, 1, 0, "SN-1")});
        QCOMPARE(value("SELECT mennyiseg FROM gyariszam WHERE gyariszam = 'SN-1' AND raktarkod = 2"), 1.0);
        QCOMPARE(value("SELECT count(*) FROM gyariszam WHERE gyariszam = 'SN-1' AND raktarkod = 1"), 0.0);
        fx->post(StockKind::Issue, 2, 0, {StockFixture::line(korte, 1, 20, "SN-1")});
        QCOMPARE(value("SELECT count(*) FROM gyariszam WHERE gyariszam = 'SN-1'"), 0.0);
        QCOMPARE(count("gyariszam"), 1);
    }

    // Partners and warehouses that went away while the document was edited refuse it, and nothing
    // is written.
    void vanishedPartiesRefuseThePosting_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("hidden warehouse")
            << "UPDATE raktar SET aktiv = 1 WHERE kod = 1" << int(StockKind::Issue)
            << "A raktár rejtett állapotúra lett állítva, ezért a bizonylat "
               "kiállítása nem lehetséges.";
        QTest::newRow("deleted warehouse")
            << "DELETE FROM raktar WHERE kod = 3" << int(StockKind::Transfer)
            << "A raktár ki lett törölve, ezért a bizonylat elfogadása nem lehetséges!";
        QTest::newRow("deleted supplier")
            << "UPDATE ugyfel1 SET torolt = 1" << int(StockKind::Receipt)
            << "Az ügyfél ki lett törölve, ezért a bizonylat elfogadása nem lehetséges.";
        QTest::newRow("missing supplier")
            << "DELETE FROM ugyfel1" << int(StockKind::Receipt)
            << "Az ügyfél ki lett törölve, ezért a bizonylat elfogadása nem lehetséges.";
    }
    void vanishedPartiesRefuseThePosting() {
        QFETCH(QString, change);
        QFETCH(int, kind);
        QFETCH(QString, sentence);
        db().exec(change);
        const StockKind k = StockKind(kind);
        const int source = k == StockKind::Receipt ? supplier : 1;
        const int target = k == StockKind::Receipt ? 1 : k == StockKind::Transfer ? 3 : 0;
        QCOMPARE(refusal(k, source, target, {StockFixture::line(alma, 1, 100)}), sentence);
        nothingWritten();
        QCOMPARE(fx->stockOf(1, alma), 10.0);
        QVERIFY(fx->events().isEmpty());
    }

    // A document beyond its limits is refused before anything is written or numbered: the sentence,
    // no row, the stock as it was.
    void aDocumentBeyondItsLimitsIsRefused_data() {
        test::AddBadFigureRows({"quantity", "unit price", "net", "other cost"}, true, false, "date");
    }
    void aDocumentBeyondItsLimitsIsRefused() {
        QFETCH(QString, field);
        QFETCH(double, figure);
        QFETCH(QDate, date);
        QFETCH(QString, sentence);
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        StockDocumentLine l = StockFixture::line(alma, 2, 100);
        StockDocumentHeader h;
        h.kind = StockKind::Issue;
        h.source = 1;
        h.date = date.isValid() ? date : QDate::currentDate();
        if (field == QLatin1String("quantity"))
            l.quantity = figure;
        else if (field == QLatin1String("unit price"))
            l.unitPrice = figure;
        else if (field == QLatin1String("net"))
            l.net = figure;
        else if (field == QLatin1String("other cost"))
            l.otherCost = figure;
        else if (field == QLatin1String("gross"))
            l.gross = figure;
        try {
            StockDocumentPosting(db()).Post(h, {l}, {});
            QFAIL("the posting took the document");
        } catch (const EStockDocumentRefused& e) {
            QCOMPARE(e.message(), sentence);
        }
        nothingWritten();
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {alma}), 10.0);
        QCOMPARE(fx->stockOf(1, alma), 10.0);
        QVERIFY(fx->events().isEmpty());
    }

    void serviceOrMissingProductRefuses() {
        const int service = fx->product("SZOLG", "Fuvar", {{"szolgaltatas", 1}});
        QCOMPARE(
            refusal(StockKind::Receipt, 0, 1,
                    {StockFixture::line(alma, 1, 1), StockFixture::line(service, 1, 1)}),
            QString("A bizonylat kiállítása nem lehetséges, mert a felvitt áruk adatai nem frissíthetők. "
                    "Ismételje meg a bizonylat elfogadását!"));
        nothingWritten();
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {alma}), 10.0);
    }

    // The stock is checked again under a lock: what another workstation issued since the lines were
    // entered is not issued a second time.
    void stockIsCheckedInsideTheTransaction() {
        fx->post(StockKind::Issue, 1, 0, {StockFixture::line(alma, 8, 10)});
        QCOMPARE(refusal(StockKind::Issue, 1, 0, {StockFixture::line(alma, 3, 10)}),
                 QString("A(z) Alma raktárkészlete időközben megváltozott.\r\nKönyvelhető mennyiség: 2,00"));
        QCOMPARE(fx->stockOf(1, alma), 2.0);
        QCOMPARE(count("bizonylat"), 1);
    }

    // Two workstations issue the last units at the same moment: the second waits for the first's
    // transaction, then sees the stock it left and refuses.
    void twoWorkstationsCannotIssueTheLastUnitTwice() {
        OtherWorkstation other(db().params());
        other.run([this](DbConnection& c, OtherWorkstation& self) {
            c.beginTrans();
            c.exec("SELECT mennyiseg FROM rakkesz WHERE rakkod = 1 AND arukod = ? FOR UPDATE", {alma});
            c.exec("UPDATE rakkesz SET mennyiseg = mennyiseg - 10 WHERE rakkod = 1 AND arukod = ?", {alma});
            self.reached();
            QThread::msleep(400);
            c.commitTrans();
        });
        other.wait();
        QCOMPARE(refusal(StockKind::Issue, 1, 0, {StockFixture::line(alma, 10, 10)}),
                 QString("A(z) Alma raktárkészlete időközben megváltozott.\r\nKönyvelhető mennyiség: 0,00"));
        other.join();
        QCOMPARE(other.failure(), QString());
        QCOMPARE(fx->stockOf(1, alma), 0.0);
        nothingWritten();
    }

    // The posting reads its figures before it waits for the rows another workstation holds: what that
    // workstation commits meanwhile is what the document is posted by.
    void changesMadeWhileThePostingWaitsAreHeeded_data() {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("supplier renamed")
            << QStringList{"UPDATE ugyfel1 SET nev = 'Kertész Kft.' WHERE nev = 'Gyümölcs Kft.'"}
            << int(StockKind::Receipt) << "SELECT forrasnev FROM konyv"
            << "Kertész Kft.";
        QTest::newRow("warehouse renamed")
            << QStringList{"UPDATE raktar SET megnevezes = 'Új raktár' WHERE kod = 1"}
            << int(StockKind::Issue) << "SELECT forrasnev FROM konyv"
            << "Új raktár";
        // A workstation that changes a product's figures holds its product row, as every posting does.
        QTest::newRow("average cost changed")
            << QStringList{"SELECT kod FROM aru1 WHERE arukod = 'ALMA' FOR NO KEY UPDATE",
                           "UPDATE aru2 SET merlegdb = 20, merlegar = 5000 WHERE kod = "
                           "(SELECT kod FROM aru1 WHERE arukod = 'ALMA')"}
            << int(StockKind::Issue) << "SELECT beszerzesiar FROM konyv"
            << "250";
        QTest::newRow("warehouse hidden")
            << QStringList{"UPDATE raktar SET aktiv = 1 WHERE kod = 1"} << int(StockKind::Issue) << QString()
            << "A raktár rejtett állapotúra lett állítva, ezért a bizonylat kiállítása nem lehetséges.";
    }
    void changesMadeWhileThePostingWaitsAreHeeded() {
        QFETCH(QStringList, changes);
        QFETCH(int, kind);
        QFETCH(QString, posted);
        QFETCH(QString, expected);
        OtherWorkstation other(db().params());
        other.run([changes](DbConnection& c, OtherWorkstation& self) {
            c.beginTrans();
            for (const QString& change : changes)
                c.exec(change);
            self.reached();
            QThread::msleep(400);
            c.commitTrans();
        });
        other.wait();
        const StockKind k = StockKind(kind);
        StockPostingRules rules;
        rules.valuationMethod = QStringLiteral("Mérlegelt átlagár");
        const QString refused =
            refusal(k, k == StockKind::Receipt ? supplier : 1, k == StockKind::Receipt ? 1 : 0,
                    {StockFixture::line(alma, 1, 300)}, rules);
        other.join();
        QCOMPARE(other.failure(), QString());
        if (posted.isEmpty()) {
            QCOMPARE(refused, expected);
            nothingWritten();
            return;
        }
        QCOMPARE(refused, QStringLiteral("(nothing refused)"));
        QCOMPARE(text(posted), expected);
    }

    // A deadlock with another workstation rolls the posting back whole and says so by its state.
    void deadlockRollsBackAndIsReportedAsSuch() {
        fx->stock(1, korte, 10);
        OtherWorkstation other(db().params());
        other.run([this](DbConnection& c, OtherWorkstation& self) {
            c.beginTrans();
            c.exec("UPDATE rakkesz SET mennyiseg = mennyiseg WHERE rakkod = 1 AND arukod = ?", {korte});
            self.reached();
            QThread::msleep(500);
            // The posting holds the first product and waits for the second: this closes the circle.
            c.exec("UPDATE aru1 SET buildno = buildno WHERE kod = ?", {alma});
            c.commitTrans();
        });
        other.wait();
        QString state;
        try {
            fx->post(StockKind::Issue, 1, 0,
                     {StockFixture::line(alma, 1, 10), StockFixture::line(korte, 1, 10)});
        } catch (const EDbError& e) {
            state = e.sqlState();
        }
        other.join();
        QCOMPARE(state, QString("40P01"));
        QCOMPARE(other.failure(), QString());
        nothingWritten();
        QCOMPARE(fx->stockOf(1, alma), 10.0);
    }
};

CV_TEST_MAIN(TestStockPosting)
#include "test_stockposting.moc"
