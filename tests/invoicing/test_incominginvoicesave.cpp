// SPDX-License-Identifier: LicenseRef-Corvantis
// The save of an incoming invoice on a company schema: the registration number, the lines with the
// stock receipt ("Q") and the product's purchase figures, a euro line with other cost in the base
// currency, the settlement at issue rounded to five, the lines without the receipt ("D"), the event.
#include "common/LockOrder.h"
#include "common/NumberedEventLog.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/save/IncomingInvoiceSave.h"
#include "platform/DbConnection.h"
#include "platform/DbStatementTrace.h"
#include "platform/PgParams.h"
#include "platform/PgSession.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QScopeGuard>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <thread>

using namespace cv;

namespace {

// Issue, fulfilment and due dates as well as the invoice year are derived from this one day, so
// the results do not depend on the clock.
const QDate kToday(2026, 3, 10);

} // namespace

// The tests build a document with line() and document(), save it, and compare the rows of bejovo,
// konyv, rakkesz, aru2 and bkiegy with figures worked out by hand. The fixture is shared: init()
// empties the documents and the warehouse stock but leaves the products, so each test creates the
// products it uses and addresses them by the code it gets back.
class TestIncomingInvoiceSave : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Code of the one supplier, stored in initTestCase(); document() puts it on each invoice.
    int supplier = 0;
    // Event id and remark of what the client-side log was told; emptied by init().
    QList<std::pair<int, QString>> events;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    // Joins the cells of the first row with " | ". A null cell becomes an empty text, and so does
    // a result without rows; further rows are ignored.
    QString rowText(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q = db().exec(sql, params);
        QStringList cells;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
        return cells.join(QLatin1String(" | "));
    }
    // Sets the decimals of the document's currency only; the base currency stays at whole forints.
    // It has to be called before document(), which copies the session's decimals into the invoice.
    void decimals(int document) {
        SessionState& s = Session();
        s.UnitPriceDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = s.GrandTotalDecimals =
            quint8(document);
        s.QuantityDecimals = s.WeightDecimals = 0;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 0;
    }
    // Builds a line as the editor would hand it over. A rate of 1 stands for the base currency and
    // any other rate for the euro, so no separate currency argument is needed.
    InvoiceLine line(int product, double quantity, double price, double rate = 1, double otherCost = 0) {
        InvoiceLine l;
        l.Arukod = product;
        l.Raktar = 1;
        l.Mennyiseg = quantity;
        l.EgysegAr = price;
        l.EgyebKoltseg = otherCost;
        l.Afakod = QStringLiteral("27");
        l.Afakulcs = 27;
        l.Mee = QStringLiteral("db");
        // The name is read from the database, so the product must exist when the line is built.
        l.AruMegnevezes = value("SELECT megnevezes FROM aru3 WHERE kod = ?", {product}).toString();
        l.ARFOLYAM = l.AFAARFOLYAM = rate;
        l.ValutaKod = rate == 1 ? 1 : 2;
        // The calculation needs to know that the invoice is incoming and at what rate, because
        // both functions below work from this context.
        LineEntryContext ctx;
        ctx.incoming = true;
        ctx.documentRate = rate;
        // The quantity step comes first and the amounts are calculated after it, as when the
        // fields are filled in one by one.
        InvoiceLineMath::QuantityLeft(l, ctx);
        InvoiceLineMath::RecalculateItemLine(l, ctx, {});
        return l;
    }
    // The receipt flag decides between "Q" rows that raise the stock and "D" rows that leave it
    // alone. Payment mode 1 is cash and is settled at issue; mode 2, the default, is a transfer.
    InvoiceDocument document(const QList<InvoiceLine>& lines, bool receipt, int paymentMode = 2,
                             double rate = 1) {
        InvoiceDocument doc;
        doc.kind.IncomingInvoice = true;
        doc.today = kToday;
        doc.stockIssue = receipt;
        // The supplier's own number, deliberately kept apart from the registration number the save
        // gives out. At 17 characters it is longer than what a settlement row stores.
        doc.manualNumber = QStringLiteral("SZALL-2026/000123");
        const QDateTime issued(kToday, QTime(0, 0));
        doc.header = {{"UGYFELKOD", supplier},     {"KELT", issued},
                      {"TELJESITES", issued},      {"ESEDEKESSEG", issued.addDays(8)},
                      {"KIFIZETES", issued},       {"FIZETESIMOD", paymentMode},
                      {"SZAMLAEV", kToday.year()}, {"VALUTANEM", rate == 1 ? "Ft" : "EUR"},
                      {"AFAVALUTANEM", "Ft"},      {"EGYEDICIM", "Szállító Kft.\r\n"}};
        // Cash is rounded to five, as the editor reads it from the payment mode.
        doc.header.insert(QStringLiteral("KEREKIT05"), paymentMode == 1);
        doc.lines = lines;
        doc.currencyCode = rate == 1 ? 1 : 2;
        doc.baseCurrency = rate == 1;
        doc.documentRate = rate;
        doc.baseCurrencyName = QStringLiteral("Ft");
        doc.decimals = InvoiceDecimals::FromSession();
        doc.settings = InvoiceSaveSettings::Read();
        // The lines, the rate and the decimals are in place by now; the header totals of an
        // incoming invoice are prepared by the same function as those of an outgoing one.
        OutgoingInvoiceSave::PrepareHeaderTotals(doc);
        return doc;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        fx->vat("27", 27);
        fx->warehouse(1);
        // Cash: it can be settled at issue and is rounded to five, which the settlement test
        // depends on.
        fx->insert(
            "fizmod",
            {{"kod", 1}, {"szoveg1", "Készpénz"}, {"esed", 0}, {"kiegyenlitheto", 1}, {"kerekit05", 1}});
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        // The ledger account set here is expected again as fokszamugyfel on the stored line.
        supplier = fx->customer("Szállító Kft.", {{"fokszamszallito", "454"}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = QStringLiteral("Ft");
        // Keeps the remark, because that is where the registration number shows up.
        Session().LogEvent = [this](int id, int, const QString& remark, const QString&) {
            events.append({id, remark});
        };
    }
    void cleanupTestCase() {
        // The callback captures this object and the session is global, so it is cleared before the
        // object is gone.
        Session().LogEvent = nullptr;
        fx.reset();
    }
    void init() {
        // The component table is not in this list, so the tests with a kit clear alkatreszek
        // themselves.
        fx->clear({"bejovo", "bkiegy", "konyv", "konyv2", "rakkesz"});
        events.clear();
        // Puts back whole amounts after a test that worked with two decimals.
        decimals(0);
    }

    void theFirstIncomingInvoiceReceivesItsStock() {
        const int screw = fx->product("CSAVAR", "Csavar", {{"mennyiseg", 0}});
        const InvoiceSaveResult saved = IncomingInvoiceSave::Save(document({line(screw, 10, 100)}, true));
        // The number returned is the registration number, which is also the key of the bejovo row
        // read next.
        QCOMPARE(saved.number, QStringLiteral("1"));
        QCOMPARE(rowText("SELECT szamlaszam, tipus, netto, brutto FROM bejovo WHERE kod = 1"),
                 QStringLiteral("SZALL-2026/000123 | 1 | 1000 | 1270"));
        // The ledger row is filed under registration number 1, not under the supplier's number,
        // and 10 × 100 gives the net of 1000.
        QCOMPARE(
            rowText(
                "SELECT k.mozgaskod, k.bizonylatszam, k.egysegar, k.beszerzesiar, k.netto, k2.arumegnevezes, "
                "k2.fokszamugyfel FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam"),
            QStringLiteral("Q | 1 | 100 | 100 | 1000 | Csavar | 454"));
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE rakkod = 1 AND arukod = ?", {screw}).toDouble(),
                 10.0);
        QCOMPARE(events, (QList<std::pair<int, QString>>{{10003, QStringLiteral("Iktatószám: 1")}}));
        // The next one takes the next registration number.
        QCOMPARE(IncomingInvoiceSave::Save(document({line(screw, 1, 100)}, true)).number,
                 QStringLiteral("2"));
    }

    // An event log that reads the number on the server gets its row into the save's last round trip,
    // with the commit, a round trip less, and fills the registration number into its document number
    // and its remark as the program's log does; a log told the number on the client gets the same.
    void anEventLogReadingTheNumberOnTheServerGetsTheRegistrationNumber() {
        const int screw = fx->product("CSAVAR", "Csavar", {{"mennyiseg", 0}});
        // A temporary table is visible only to its own session, so the log's insert must run on
        // the connection the save uses.
        db().exec("CREATE TEMP TABLE IF NOT EXISTS naplo (kod int, szam text, megjegyzes text)");
        db().exec("DELETE FROM naplo");
        // The document is built before the counter is read, because building it runs queries of
        // its own; the difference then holds the round trips of the save alone. Payment mode 1
        // adds a settlement to it.
        auto save = [&] {
            const InvoiceDocument doc = document({line(screw, 2, 100), line(screw, 3, 100)}, true, 1);
            const qint64 before = ProcessDbTraffic().roundTrips;
            const QString number = IncomingInvoiceSave::Save(doc).number;
            return std::pair{number, ProcessDbTraffic().roundTrips - before};
        };
        ServerNumberedEventLog() = [](DbConnection& c, int id, const QString& setting,
                                      const QString& remark) {
            // The statement is queued to travel with the next one, so it costs no trip of its own.
            // The client does not know the number yet: the server reads it from the named setting
            // and puts it in place of %1 in the remark.
            c.session().sendWithNextGuarded(
                "INSERT INTO naplo VALUES (CAST($1 AS integer), current_setting(CAST($2 AS text)), "
                "replace(CAST($3 AS text), '%1', current_setting(CAST($2 AS text))))",
                PgParams(QVariantList{id, setting, remark}), [](const EDbError&) {});
        };
        // The hook is global, so it is reset even when a failing comparison returns early;
        // otherwise later tests would write to this log.
        auto reset = qScopeGuard([] { ServerNumberedEventLog() = nullptr; });
        const auto [onServer, tripsOnServer] = save();
        QCOMPARE(onServer, QStringLiteral("1"));
        QCOMPARE(
            value("SELECT string_agg(kod || ' ' || szam || ' ' || megjegyzes, ',') FROM naplo").toString(),
            QStringLiteral("10003 1 Iktatószám: 1"));
        // While the server-side log is set, the client-side one is not told as well.
        QVERIFY(events.isEmpty());
        // With the hook removed, the second save reports through the session's LogEvent and needs
        // one round trip more.
        ServerNumberedEventLog() = nullptr;
        const auto [onClient, tripsOnClient] = save();
        QCOMPARE(onClient, QStringLiteral("2"));
        QCOMPARE(events, (QList<std::pair<int, QString>>{{10003, QStringLiteral("Iktatószám: 2")}}));
        QCOMPARE(tripsOnClient - tripsOnServer, qint64(1));
        // Both whole: the rows under their numbers, the settlements, the stock received.
        QCOMPARE(
            value("SELECT string_agg(k.bizonylatszam || ':' || k.mennyiseg, ',' ORDER BY k.sorszam) FROM "
                  "konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam")
                .toString(),
            QStringLiteral("1:2,1:3,2:2,2:3"));
        QCOMPARE(value("SELECT string_agg(CAST(szamlakod AS text), ',' ORDER BY szamlakod) FROM bkiegy")
                     .toString(),
                 QStringLiteral("1,2"));
        // Each save receives 2 + 3 pieces, so two of them make 10.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE rakkod = 1 AND arukod = ?", {screw}).toDouble(),
                 10.0);
    }

    void aEuroLineSpreadsItsOtherCostOverTheQuantity() {
        decimals(2);
        // Balance quantity and value start from zero, so the figures read afterwards come from
        // this receipt alone.
        const int paint =
            fx->product("FESTEK", "Festék", {{"mennyiseg", 0}, {"merlegdb", 0}, {"merlegar", 0}});
        IncomingInvoiceSave::Save(document({line(paint, 10, 2.5, 400, 1000)}, true, 2, 400));
        // 1000 / 10 + 400 × 2.50 = 1100 per unit in forints.
        QCOMPARE(rowText("SELECT egysegar, beszerzesiar, valutaegysegar FROM konyv"),
                 QStringLiteral("1100 | 1100 | 2.5"));
        // The balance value is 10 pieces × 1100 = 11000 forints, the other cost included.
        QCOMPARE(rowText("SELECT merlegdb, merlegar, beszerzesiar FROM aru2 WHERE kod = ?", {paint}),
                 QStringLiteral("10 | 11000 | 1100"));
    }

    void theSellingPricesFollowThePurchasePriceWhenTheUserLetThem() {
        const int lamp = fx->product("LAMPA", "Lámpa", {{"netto1", 500}, {"haszonkulcs", 50}});
        InvoiceDocument doc = document({line(lamp, 2, 1000)}, true);
        // The user's consent takes the form of product and purchase price pairs; the save
        // recalculates the selling price for the products listed here.
        doc.repricing = {{lamp, 1000}};
        IncomingInvoiceSave::Save(doc);
        // 1000 with a margin of 50 % gives 1500 and replaces the earlier 500.
        QCOMPARE(value("SELECT netto1 FROM aru2 WHERE kod = ?", {lamp}).toDouble(), 1500.0);
    }

    void aSettlementAtIssueIsRoundedToFive() {
        const int glue = fx->product("RAGASZTO", "Ragasztó");
        // 7 875 net at 27 % is 10 001 gross; the invoice keeps it, the payment is 10 000.
        IncomingInvoiceSave::Save(document({line(glue, 1, 7875)}, false, 1));
        // The invoice counts as settled in full, 10001, although 10000 was paid; otherwise the
        // rounding would leave 1 forint open.
        QCOMPARE(rowText("SELECT brutto, kiegyenlitve FROM bejovo"), QStringLiteral("10001 | 10001"));
        // The settlement row holds the first 12 characters of the supplier's number, and szamlakod
        // ties it to invoice 1.
        QCOMPARE(rowText("SELECT szamlaszam, szamlakod, brutto FROM bkiegy"),
                 QStringLiteral("SZALL-2026/0 | 1 | 10000"));
    }

    // An assembled product is received as its components: its own line, then a hidden pair per
    // component at the component's list price; the stock and the figures are the components'.
    // The stock ledger names where each line of an incoming invoice comes from (the supplier) and goes
    // to (the warehouse), a kit's component lines too, with or without the stock receipt.
    void theLinesNameTheSupplierAndTheWarehouse_data() {
        // The test below runs once for each row added here, with the receipt and without it.
        QTest::addColumn<bool>("receipt");
        QTest::newRow("received") << true;
        QTest::newRow("without the stock") << false;
    }
    void theLinesNameTheSupplierAndTheWarehouse() {
        QFETCH(bool, receipt);
        fx->clear({"alkatreszek"});
        const int kit = fx->product("KESZLET", "Szerszámkészlet", {{"kesztermek", 1}, {"mennyiseg", 0}});
        const int hammer = fx->product("KALAPACS", "Kalapács", {{"netto1", 1500}, {"mennyiseg", 0}});
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", hammer}, {"mennyiseg", 1}});
        IncomingInvoiceSave::Save(document({line(hammer, 2, 100), line(kit, 1, 5000)}, receipt));
        // Two lines give three rows: the hammer, the kit and the kit's hidden hammer. All three
        // name the supplier as the source and R1 as the destination.
        QCOMPARE(fx->rows("SELECT k.forrasnev, k.celnev FROM konyv k ORDER BY k.sorszam"),
                 (QStringList{"Szállító Kft. R1", "Szállító Kft. R1", "Szállító Kft. R1"}));
    }

    void aKitIsReceivedAsItsComponents() {
        fx->clear({"alkatreszek"});
        const int kit = fx->product("KESZLET", "Szerszámkészlet", {{"kesztermek", 1}, {"mennyiseg", 0}});
        // The hammer starts with one piece worth 1200, which shows that a receipt adds to the
        // figures: 3 more at 1500 make 4 pieces worth 1200 + 4500 = 5700.
        const int hammer =
            fx->product("KALAPACS", "Kalapács",
                        {{"netto1", 1500}, {"mennyiseg", 1}, {"merlegdb", 1}, {"merlegar", 1200}});
        // Its own unit and tariff number show that a component's row takes these from the
        // component and not from the kit.
        const int pliers = fx->product("FOGO", "Fogó", {{"netto1", 800}, {"mee", "pár"}, {"vtsz", "8203"}});
        // A service among the components gets a ledger row but no stock, since it is not goods.
        const int service = fx->product("SZERELES", "Összeszerelés", {{"netto1", 100}, {"szolgaltatas", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", hammer}, {"mennyiseg", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", pliers}, {"mennyiseg", 2}});
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", service}, {"mennyiseg", 1}});
        IncomingInvoiceSave::Save(document({line(kit, 3, 5000)}, true));
        // Three kits are received, so the pliers at 2 per kit come to 6 × 800 = 4800 with 1296
        // VAT. The components follow the kit as pliers, hammer, service, which is not the order in
        // which alkatreszek was filled. Empty tariff numbers and remarks leave the double spaces
        // in the texts.
        QCOMPARE(
            fx->rows(
                "SELECT k.arukod, k.mozgaskod, k.bizonylatszam, k.mennyiseg, k.mee, k.egysegar, k.netto, "
                "k.afaertek, k.brutto, k.beszerzesiar, k.valutanem, k2.rejtett, k2.vtsz, "
                "coalesce(k2.megjegyzes, '') FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                "ORDER BY k.sorszam"),
            (QStringList{
                QStringLiteral("%1 Q 1 3 db 5000 15000 4050 19050 5000 Ft 0  ").arg(kit),
                QStringLiteral("%1 Q 1 6 pár 800 4800 1296 6096 800 Ft 1 8203 Összetevő (Szerszámkészlet)")
                    .arg(pliers),
                QStringLiteral("%1 Q 1 3 db 1500 4500 1215 5715 1500 Ft 1  Összetevő (Szerszámkészlet)")
                    .arg(hammer),
                QStringLiteral("%1 Q 1 3 db 100 300 81 381 100 Ft 1  Összetevő (Szerszámkészlet)")
                    .arg(service)}));
        // The warehouse receives the components that are goods; the kit itself is no stock.
        QCOMPARE(fx->rows("SELECT arukod, mennyiseg FROM rakkesz WHERE rakkod = 1 ORDER BY arukod"),
                 (QStringList{QStringLiteral("%1 3").arg(hammer), QStringLiteral("%1 6").arg(pliers)}));
        // The stock value grows by what each component's row is worth.
        QCOMPARE(
            rowText("SELECT mennyiseg, merlegdb, merlegar, beszerzesiar FROM aru2 WHERE kod = ?", {hammer}),
            QStringLiteral("4 | 4 | 5700 | 1500"));
        // The pliers start from nothing, so the whole value is 6 × 800 = 4800.
        QCOMPARE(
            rowText("SELECT mennyiseg, merlegdb, merlegar, beszerzesiar FROM aru2 WHERE kod = ?", {pliers}),
            QStringLiteral("6 | 6 | 4800 | 800"));
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {kit}).toDouble(), 0.0);
    }

    // Another workstation sells a component while the kit is received: the receipt waits for the
    // component it changes and both stock changes stand.
    void aKitsComponentsAreReceivedUnderTheirLocks() {
        fx->clear({"alkatreszek"});
        const int kit = fx->product("KESZLET2", "Készlet", {{"kesztermek", 1}});
        const int part = fx->product("ALKATRESZ", "Alkatrész", {{"netto1", 500}, {"mennyiseg", 10}});
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", part}, {"mennyiseg", 2}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", part}, {"mennyiseg", 10}});
        // Both flags are written by one thread and read by the other, hence atomic.
        std::atomic<bool> locked = false, committed = false;
        // The other workstation needs a connection of its own: locks hold back only a different
        // session.
        std::thread other([&] {
            const std::unique_ptr<DbConnection> workstation =
                fx->OpenOtherWorkstation(QStringLiteral("Other"));
            DbConnection& c = *workstation;
            c.beginTrans();
            LockProducts(c, {part});
            c.exec("UPDATE rakkesz SET mennyiseg = mennyiseg - 3 WHERE rakkod = 1 AND arukod = ?", {part});
            c.exec("UPDATE aru2 SET mennyiseg = mennyiseg - 3 WHERE kod = ?", {part});
            // Set while the transaction is still open, so the save below starts when the component
            // is certainly locked.
            locked = true;
            // Holds the lock long enough for the save to run into it.
            QThread::msleep(300);
            // Set before the commit, not after it: the commit releases the waiting save, which
            // could otherwise finish before the flag is raised.
            committed = true;
            c.commitTrans();
        });
        while (!locked)
            QThread::msleep(5);
        IncomingInvoiceSave::Save(document({line(kit, 4, 2000)}, true));
        // Read right after the save and before the join; after the join the flag would be true
        // whether the save had waited or not.
        const bool waited = committed;
        // Joined before the first check, because a failing check returns from the function and
        // destroying a joinable thread ends the program.
        other.join();
        QVERIFY(waited);
        // 10 − 3 sold + 4 kits × 2 parts = 15. A receipt calculated from the stock before the sale
        // would give 18.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE rakkod = 1 AND arukod = ?", {part}).toDouble(),
                 15.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {part}).toDouble(), 15.0);
    }

    void withoutTheReceiptNothingMovesInStock() {
        const int brush = fx->product("ECSET", "Ecset", {{"mennyiseg", 3}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", brush}, {"mennyiseg", 3}});
        IncomingInvoiceSave::Save(document({line(brush, 5, 200)}, false));
        // The type is 2 and the row is a "D" when nothing is received. The key is cast to text
        // because the ledger stores the document number as text.
        QCOMPARE(
            rowText(
                "SELECT b.tipus, k.mozgaskod FROM bejovo b JOIN konyv k ON k.bizonylatszam = b.kod::text"),
            QStringLiteral("2 | D"));
        // Five pieces are invoiced, yet both the warehouse stock and the product's own quantity
        // stay at 3.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {brush}).toDouble(), 3.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {brush}).toDouble(), 3.0);
    }

    // A line taken back from the warehouse may not drive its stock below zero unless the company
    // lets it: the new stock the receipt gives decides, and a refused save leaves nothing behind.
    // A product deleted by another workstation after the editor's checks: the receipt is refused
    // with the sentence of the change and nothing is stored.
    void aProductDeletedMeanwhileRefusesTheReceipt() {
        const int nail = fx->product("SZOG", "Szög", {{"mennyiseg", 0}});
        // Built while the product still exists, as in an editor that has finished its checks; the
        // deletion comes between that and the save.
        const InvoiceDocument doc = document({line(nail, 5, 100)}, true);
        db().exec("DELETE FROM aru2 WHERE kod = ?", {nail});
        QString shown;
        try {
            IncomingInvoiceSave::Save(doc);
        } catch (const std::exception& e) {
            // Turns the exception into the sentence the user sees. An exception without such a
            // sentence leaves the text empty, and the comparison below then fails.
            shown = InvoiceSaveFailureMessage(e).value_or(MessageText()).text();
        }
        QCOMPARE(shown,
                 QStringLiteral("A termékek adatai változtak, ezért a számla kiállítása nem lehetséges."));
        // Neither the invoice header nor a stock row remains from the refused save.
        QCOMPARE(value("SELECT count(*) FROM bejovo").toInt(), 0);
        QCOMPARE(value("SELECT count(*) FROM rakkesz").toInt(), 0);
    }

    // The same return of 3 pieces from a stock of 2 is tried both ways: refused, the stock stays
    // at 2; allowed, it becomes 2 − 3 = −1 and no message is expected.
    void aReturnBeyondTheStockIsRefusedUnlessTheStockMayGoBelowZero_data() {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<double>("stock");
        QTest::newRow("below zero refused")
            << false
            << QStringLiteral(
                   "A számla nem állítható ki, mert egy vagy több termék raktármennyisége mínuszba "
                   "menne.\r\nA funkció újbóli elindításával állíthatja ki ismét a számlát.")
            << 2.0;
        QTest::newRow("below zero allowed") << true << QString() << -1.0;
    }
    void aReturnBeyondTheStockIsRefusedUnlessTheStockMayGoBelowZero() {
        QFETCH(bool, allowed);
        QFETCH(QString, warning);
        QFETCH(double, stock);
        // The product's own quantity and the warehouse row start from the same 2 pieces, so the
        // two agree before the return.
        const int nail = fx->product("SZOG", "Szög", {{"mennyiseg", 2}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", nail}, {"mennyiseg", 2}});
        InvoiceDocument doc = document({line(nail, -3, 100)}, true);
        // Set on the document itself, after document() has read the company's settings, so no
        // stored setting has to be changed for the test.
        doc.settings.negativeStockAllowed = allowed;
        // Stays empty when the save succeeds, which is what the allowed case expects.
        QString shown;
        try {
            IncomingInvoiceSave::Save(doc);
        } catch (const std::exception& e) {
            shown = InvoiceSaveFailureMessage(e).value_or(MessageText()).text();
        }
        QCOMPARE(shown, warning);
        // Holds in both cases: a refusal must close the transaction too, or the queries below
        // would run inside it.
        QVERIFY(!db().inTransaction());
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {nail}).toDouble(), stock);
        // The allowed return is registered as an invoice; the refused one leaves no header behind.
        QCOMPARE(value("SELECT count(*) FROM bejovo").toInt(), allowed ? 1 : 0);
    }
};

CV_TEST_MAIN(TestIncomingInvoiceSave)
#include "test_incominginvoicesave.moc"
