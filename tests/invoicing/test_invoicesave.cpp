// SPDX-License-Identifier: LicenseRef-Corvantis
// The save of an outgoing invoice on a company schema: what one transaction writes (header, item
// pairs, hidden kit pairs, stock, settlement, cost, event), the euro line in the base currency, the
// refusals before any write, and failures that leave nothing behind and use no serial.
#include "../stock/StockFixture.h"
#include "common/Dialogs.h"
#include "common/DocumentNumbering.h"
#include "common/InvoiceTestLines.h"
#include "common/NumberedEventLog.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "platform/ConnectionLoss.h"
#include "platform/DbStatementTrace.h"
#include "platform/PgParams.h"
#include "platform/PgSession.h"
#include "support/BadEntries.h"
#include "support/ScopeCleanup.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QScopeGuard>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <thread>

using namespace cv;

namespace {

// The date is pinned so that the expected numbers, such as 1/2026, do not depend on the machine's
// clock. It supplies the serial year, the issue date and the due date of the documents built here.
const QDate kToday(2026, 3, 10);

// One call of Session().LogEvent as a test saw it. inTransaction is sampled at the moment of the
// call, so it tells whether the event was logged before the commit or after it.
struct Logged {
    int id = 0;
    QString document;
    bool inTransaction = false;
};

} // namespace

// The tests share one schema and one connection, kept in fx. They follow one pattern: stock some
// products, build a document in memory, save it, then read the tables back with SQL. init() brings
// the shared state back between tests, so a test that changes another table, a session field or a
// hook has to put it back itself or extend init().
class TestInvoiceSave : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Code of the one customer inserted in initTestCase. init() does not clear the customer table,
    // so the code stays valid for the whole run; it is the buyer in document() and the value
    // expected in konyv.cel.
    int customer = 0;
    // Filled by the LogEvent handler installed in initTestCase and emptied by init(). An empty
    // list after a refused save shows that the refusal came before the event was logged.
    QList<Logged> events;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    // A table name cannot be bound as a parameter, so it is joined into the statement; the callers
    // pass literals from this class.
    int count(const char* table) {
        return value(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toInt();
    }

    void forints() { test::WholeForintDecimals(); }
    // Starts from the forint settings and then gives two decimals to the amounts of the document.
    // The Base decimals are not touched here, so amounts in the base currency keep what forints()
    // set. The change is to the shared session and lasts until init() calls forints() again.
    void euros() {
        forints();
        SessionState& s = Session();
        s.UnitPriceDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = s.GrandTotalDecimals = 2;
    }
    // Returns the product's code. The tests later read the quantity in two places, rakkesz for the
    // warehouse and aru2 for the product's total, and a save has to move both. The extra columns
    // carry prices and valuation figures.
    int stocked(const QString& code, double onHand, const QVariantMap& columns = {}) {
        return test::StockedProduct(*fx, code, onHand, columns);
    }
    // A line as the editor leaves it: the quantity exit and the recalculation.
    InvoiceLine line(int product, double quantity, double price, double discount = 0, double rate = 1) {
        return test::EditorLine(db(), product, quantity, price, discount, rate);
    }
    // Builds a document that passes the checks, so a test has to change just the part it is about.
    // Payment mode 2 is due after 8 days and has no payment date; another mode is due and paid on
    // the day of issue. Company settings are read here, so WriteCompanySetting has to come before
    // this call to have an effect.
    InvoiceDocument document(const QList<InvoiceLine>& lines, int paymentMode = 2) {
        InvoiceDocument doc;
        doc.today = kToday;
        const QDateTime issued(kToday, QTime(0, 0));
        doc.header = {{"UGYFELKOD", customer},
                      {"KELT", issued},
                      {"TELJESITES", issued},
                      {"ESEDEKESSEG", issued.addDays(paymentMode == 2 ? 8 : 0)},
                      {"KIFIZETES", paymentMode == 2 ? QVariant() : QVariant(issued)},
                      {"FIZETESIMOD", paymentMode},
                      {"TIPUS", "1"},
                      {"SZAMLAEV", kToday.year()},
                      {"SZAMLASZAM", QStringLiteral("1/%1").arg(kToday.year())},
                      {"VALUTANEM", "Ft"},
                      {"AFAVALUTANEM", "Ft"},
                      {"EGYEDICIM", "Vevő Kft.\r\n"},
                      {"PELDANYSZAM", 1},
                      {"SZALLITOKOD", 1},
                      {"ENGEDMENYSZAZALEK", 100}};
        doc.lines = lines;
        doc.baseCurrencyName = QStringLiteral("Ft");
        // The serial and year the user was shown. The save reports numberChanged when it ends up
        // with another one, as it does when 1/2026 and 2/2026 are already stored and the invoice
        // becomes 3/2026.
        doc.proposedSerialYear = QStringLiteral("1/%1").arg(kToday.year());
        // The decimals, the save settings and the parts of the number are copied into the document
        // at this point. A test that changes a prefix or the currency afterwards has to assign
        // numberParts again.
        doc.decimals = InvoiceDecimals::FromSession();
        doc.settings = InvoiceSaveSettings::Read();
        doc.numberParts = InvoiceNumberParts::Read(false);
        // Needs the lines, the currency and the decimals in place, so it comes last. Tests that
        // switch the document to euros or to an advance invoice afterwards call it a second time,
        // because the totals made here belong to an ordinary forint invoice.
        OutgoingInvoiceSave::PrepareHeaderTotals(doc);
        return doc;
    }
    // Gives the first row of the result, or an empty record when there is none. Fields of an empty
    // record read as null and 0, so a test should also check a value that a missing row could not
    // give.
    QSqlRecord row(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q = db().exec(sql, params);
        return q.next() ? q.record() : QSqlRecord();
    }
    // Saves the invoice while another workstation holds the statements on `product` uncommitted,
    // committing them once the save waits for its rows; the refusal's sentence, empty when saved.
    QString saveWhileAnotherCommits(const InvoiceDocument& doc, const QStringList& statements, int product) {
        // A second connection with the same parameters as the fixture's, so the two sessions
        // compete for the same rows of the same schema.
        test::OtherWorkstation second(db().params());
        // The statements travel as one text joined by semicolons. Each has one placeholder, and
        // the product's code is given once for them.
        second.changeWhileTheTestWaits(statements.join(QLatin1Char(';')), {product});
        QString refusal;
        try {
            OutgoingInvoiceSave::Save(doc);
        } catch (const EInvoiceSaveRefused& e) {
            // Just the refusal is turned into a sentence. Another exception, a database error for
            // example, leaves this function and fails the test instead of passing for an answer.
            refusal = e.message();
        }
        // The other workstation is joined before the caller looks at the tables, so its commit is
        // over by the time the results are read.
        second.join();
        return refusal;
    }

private slots:
    // Runs once. What is inserted here into tables that init() does not clear, such as the
    // currencies, the VAT rate, the warehouses, the payment modes and the customer, serves the
    // tests up to the end.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        // The euro has two decimals where the forint has none; the euro test relies on this
        // difference to get 18.00 EUR and 5400 Ft out of one line.
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        fx->vat("27", 27);
        fx->warehouse(1);
        // The second warehouse gets no stock from stocked() in these tests. It is there for the
        // line that is issued from a warehouse with no stock row for the product.
        fx->warehouse(2);
        fx->insert(
            "fizmod",
            {{"kod", 1}, {"szoveg1", "Készpénz"}, {"esed", 0}, {"kiegyenlitheto", 1}, {"kerekit05", 1}});
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        customer = fx->customer("Vevő Kft.", {{"fokszamvevo", "311"}});
        Session().BaseCurrencyCode = 1;
        // The handler captures this and asks db() for the state of the transaction, so it must not
        // outlive the fixture. Tests that replace it restore it, because the later ones read
        // events.
        Session().LogEvent = [this](int id, int, const QString&, const QString& document) {
            events.append({id, document, db().inTransaction()});
        };
    }
    void cleanupTestCase() {
        // Removed before the fixture goes, since the handler reaches the connection through fx and
        // the session outlives this object.
        Session().LogEvent = nullptr;
        fx.reset();
    }
    // Qt Test runs this before each test function and each data row. Tests that loop over their
    // own cases call it by hand at the top of the loop, so that a case does not see the invoices,
    // stock or settings of the one before it.
    void init() {
        // With kimeno empty the next serial is 1, which many of the expected numbers depend on.
        // Clearing beallit drops the prefix, the valuation method and the permission for negative
        // stock that an earlier test may have written.
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "alkatreszek", "gyariszam", "aru1",
                   "aru2", "aru2p", "aru3", "beallit"});
        // The customer and the warehouses are not cleared, so the flags that some tests set on
        // them are taken back here. In both columns 0 is the normal state; raktar.aktiv = 1 is the
        // hidden one.
        db().exec("UPDATE ugyfel1 SET torolt = 0");
        db().exec("UPDATE raktar SET aktiv = 0");
        events.clear();
        forints();
    }

    // The chair costs 1000 less 10 %, so 900; three make 2700 net, 729 VAT and 3429 gross. The
    // service adds 500, 135 and 635. The header therefore holds 3200 net, 864 VAT and 4064 gross.
    void anOrdinaryInvoiceIsWrittenInOneTransaction() {
        const int chair = stocked("SZEK", 5);
        const int service = fx->product("SZERELES", "Szerelés", {{"szolgaltatas", 1}});
        const InvoiceSaveResult saved =
            OutgoingInvoiceSave::Save(document({line(chair, 3, 1000, 10), line(service, 1, 500)}));
        QCOMPARE(saved.number, QStringLiteral("1/2026"));
        // The document proposed 1/2026 and the table was empty, so the number given on the server
        // is the proposed one.
        QVERIFY(!saved.numberChanged);
        const QSqlRecord head = row("SELECT * FROM kimeno");
        QCOMPARE(head.value("szamlasorszam").toInt(), 1);
        QCOMPARE(head.value("tipus").toString(), QStringLiteral("1"));
        QCOMPARE(head.value("netto").toDouble(), 3200.0);
        QCOMPARE(head.value("brutto").toDouble(), 4064.0);
        QCOMPARE(head.value("afaertek").toDouble(), 864.0);
        // Payment mode 2 is not settled at issue, so the header has no payment date. The cash
        // invoice further down is the opposite case.
        QVERIFY(head.value("kifizetes").isNull());
        QCOMPARE(saved.lineRows.size(), 2);
        // An item is stored as a pair of rows, one in konyv and one in konyv2, sharing the same
        // sorszam. lineRows gives these keys in the order of the document's lines, so index 0 is
        // the chair.
        const QSqlRecord first = row(
            "SELECT * FROM konyv k JOIN konyv2 k2 USING (sorszam) WHERE k.sorszam = ?", {saved.lineRows[0]});
        QCOMPARE(first.value("mozgaskod").toString(), QStringLiteral("S"));
        QCOMPARE(first.value("bizonylatszam").toString(), QStringLiteral("1/2026"));
        // egysegar is the price after the discount and eredetiegysegar the one before it: 1000
        // less 10 % is 900.
        QCOMPARE(first.value("egysegar").toDouble(), 900.0);
        QCOMPARE(first.value("eredetiegysegar").toDouble(), 1000.0);
        QCOMPARE(first.value("netto").toDouble(), 2700.0);
        QCOMPARE(first.value("afaertek").toDouble(), 729.0);
        QCOMPARE(first.value("brutto").toDouble(), 3429.0);
        QCOMPARE(first.value("engedmenyszazalek").toDouble(), 10.0);
        QCOMPARE(first.value("cel").toInt(), customer);
        QCOMPARE(first.value("fokszamugyfel").toString(), QStringLiteral("311"));
        QCOMPARE(first.value("rejtett").toInt(), 0);
        // The ledger rows carry the names of the warehouse and the customer from the start.
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE forrasnev = 'R1' AND celnev = 'Vevő Kft.'").toInt(),
                 2);
        // The chair's stock is lowered, the service has none.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 2.0);
        // Five chairs less the three sold leave 2, and the product's total must agree with the
        // warehouse row checked above.
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 2.0);
        QCOMPARE(value("SELECT count(*) FROM rakkesz WHERE arukod = ?", {service}).toInt(), 0);
        // Event 10001 with the number, inside the invoice's transaction.
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].id, 10001);
        QCOMPARE(events[0].document, QStringLiteral("1/2026"));
        // The first check looks at the state during the event, the second at the state after Save
        // has returned: the event falls inside the transaction, and the save leaves none open.
        QVERIFY(events[0].inTransaction);
        QVERIFY(!db().inTransaction());
    }

    // An event log that reads the number on the server has the event row go with the rows and the
    // commit, a round trip less, with the number the event names (prefix, serial "/" year, no suffix),
    // the number a log told it on the client gets.
    void anEventLogReadingTheNumberOnTheServerGetsTheInvoicesNumber() {
        const int chair = stocked("SZEK", 5);
        // A temporary table is visible to its own session alone. That is enough here, because the
        // hook writes through the connection the save uses, and value() reads through the same
        // one.
        db().exec("CREATE TEMP TABLE IF NOT EXISTS naplo (kod int, szam text)");
        db().exec("DELETE FROM naplo");
        // Saves one chair and returns the number with the round trips the save took. The document
        // is built before the counter is read, so the queries that read the settings are not
        // counted.
        auto saveWithPrefix = [&] {
            InvoiceDocument doc = document({line(chair, 1, 1000)});
            doc.numberParts.prefix = QStringLiteral("VK-");
            doc.numberParts.suffix = QStringLiteral("/V");
            const qint64 before = ProcessDbTraffic().roundTrips;
            const QString number = OutgoingInvoiceSave::Save(doc).number;
            return std::pair{number, ProcessDbTraffic().roundTrips - before};
        };
        // The hook receives the name of a server setting, not the number itself: the number is not
        // yet known on the client when this statement is queued. current_setting reads it on the
        // server when the statement runs there together with the next ones.
        ServerNumberedEventLog() = [](DbConnection& c, int id, const QString& setting) {
            c.session().sendWithNextGuarded(
                "INSERT INTO naplo VALUES (CAST($1 AS integer), current_setting(CAST($2 AS text)))",
                PgParams(QVariantList{id, setting}), [](const EDbError&) {});
        };
        // A failing QCOMPARE returns from the function at once. The guard takes the hook away on
        // that path too, so the later tests log through Session().LogEvent again.
        auto reset = qScopeGuard([] { ServerNumberedEventLog() = nullptr; });
        const auto [onServer, tripsOnServer] = saveWithPrefix();
        QCOMPARE(onServer, QStringLiteral("VK-1/2026/V"));
        QCOMPARE(value("SELECT string_agg(kod || ' ' || szam, ',') FROM naplo").toString(),
                 QStringLiteral("10001 VK-1/2026"));
        // While the server hook is set, the handler on the client is not called, so the event is
        // logged once and not twice.
        QVERIFY(events.isEmpty());
        ServerNumberedEventLog() = nullptr;
        // The first save used serial 1, so this one gets 2. The hook is gone and the event goes
        // through the client's handler, which gets the number without the suffix, as the table
        // did.
        const auto [onClient, tripsOnClient] = saveWithPrefix();
        QCOMPARE(onClient, QStringLiteral("VK-2/2026/V"));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].document, QStringLiteral("VK-2/2026"));
        // The saved round trip is measured as a difference, so the check survives a change in the
        // total number of trips as long as both ways change alike.
        QCOMPARE(tripsOnClient - tripsOnServer, qint64(1));
    }

    // A line with a discount of 100 % has a net of exactly 0, but konyv2 stores 99.999 as its
    // discount. A query that looks for 100 in that column would not find this line.
    void aFullDiscountIsStoredAs99999() {
        const int chair = stocked("SZEK", 5);
        OutgoingInvoiceSave::Save(document({line(chair, 1, 1000, 100)}));
        const QSqlRecord r =
            row("SELECT k.netto, k2.engedmenyszazalek FROM konyv k JOIN konyv2 k2 USING (sorszam)");
        QCOMPARE(r.value(0).toDouble(), 0.0);
        QCOMPARE(r.value(1).toDouble(), 99.999);
    }

    // Two bikes at 5000 make 10000 net. Each takes 2 wheels and 1 frame, so the cost is 4 x 300 +
    // 2 x 1000 = 3200 and the margin 6800. The hidden rows show list prices, 4 x 400 = 1600 and 2
    // x 1500 = 3000, with a margin of 0.
    void aKitWritesHiddenComponentPairs() {
        WriteCompanySetting("Keszletertek szamitasa", "Elszámoló ár");
        const int wheel = stocked("KEREK", 10, {{"elszamoloar", 300}, {"netto1", 400}});
        const int frame = stocked("VAZ", 10, {{"elszamoloar", 1000}, {"netto1", 1500}});
        // The kit is marked as a service as well, so it has no stock of its own; what leaves the
        // warehouse is its components.
        const int bike = fx->product("BICIKLI", "Bicikli", {{"kesztermek", 1}, {"szolgaltatas", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", bike}, {"alkatreszkod", wheel}, {"mennyiseg", 2}});
        fx->insert("alkatreszek", {{"kesztermekkod", bike}, {"alkatreszkod", frame}, {"mennyiseg", 1}});
        const InvoiceSaveResult saved = OutgoingInvoiceSave::Save(document({line(bike, 2, 5000)}));
        // The order by sorszam is part of the check: the row of the kit has to come first and its
        // components right after it.
        QSqlQuery q =
            db().exec("SELECT k.arukod, k.mennyiseg, k.beszerzesiar, k.arres, k.netto, k2.rejtett, "
                      "k2.megjegyzes FROM konyv k JOIN konyv2 k2 USING (sorszam) ORDER BY k.sorszam");
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                        .arg(q.value(0).toInt() == bike    ? "bike"
                             : q.value(0).toInt() == wheel ? "wheel"
                                                           : "frame")
                        .arg(q.value(1).toDouble())
                        .arg(q.value(2).toDouble())
                        .arg(q.value(3).toDouble())
                        .arg(q.value(4).toDouble())
                        .arg(q.value(5).toInt())
                        .arg(q.value(6).toString());
        // The bike earns its net less 4 wheels at 300 and 2 frames at 1000; the components follow it,
        // hidden, at their list prices.
        QCOMPARE(rows, (QStringList{"bike 2 0 6800 10000 0 ", "wheel 4 300 0 1600 1 Összetevő (Bicikli)",
                                    "frame 2 1000 0 3000 1 Összetevő (Bicikli)"}));
        // The header's margin equals the margin of the kit's row. The components add nothing to
        // it, otherwise their cost or their list price would count twice.
        QCOMPARE(value("SELECT arres FROM kimeno").toDouble(), 6800.0);
        QCOMPARE(saved.margin, 6800.0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {wheel}).toDouble(), 6.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {frame}).toDouble(), 8.0);
        QCOMPARE(value("SELECT count(*) FROM rakkesz WHERE arukod = ?", {bike}).toInt(), 0);
    }

    // A manual invoice with the stock issue writes the kit's component pairs too, under its own number.
    void aManualInvoiceOfAKitWritesItsComponents() {
        WriteCompanySetting("Keszletertek szamitasa", "Elszámoló ár");
        const int seat = stocked("ULES", 10, {{"elszamoloar", 200}, {"netto1", 350}});
        const int leg = stocked("LAB", 20, {{"elszamoloar", 50}, {"netto1", 90}});
        const int stool = fx->product("SZEKKESZLET", "Széklet", {{"kesztermek", 1}, {"szolgaltatas", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", stool}, {"alkatreszkod", seat}, {"mennyiseg", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", stool}, {"alkatreszkod", leg}, {"mennyiseg", 3}});
        InvoiceDocument doc = document({line(stool, 2, 1000)});
        doc.kind.ManualInvoice = true;
        // Besides the kind, the stock issue has to be asked for. The other manual invoices here
        // leave this flag alone and carry type 3 instead of 2.
        doc.stockIssue = true;
        // The user's number K-8 is stored with F_ before it, and the ledger rows carry the same
        // F_K-8.
        doc.manualNumber = QStringLiteral("K-8");
        doc.header.insert("TIPUS", "2");
        doc.header.remove("SZAMLAEV");
        OutgoingInvoiceSave::Save(doc);
        // The stool earns its net less 2 seats at 200 and 6 legs at 50.
        QCOMPARE(
            fx->rows(
                "SELECT k.mozgaskod, k.bizonylatszam, k.mennyiseg, k.netto, k.arres, k2.rejtett FROM konyv k "
                "JOIN konyv2 k2 USING (sorszam) ORDER BY k.sorszam"),
            (QStringList{"S F_K-8 2 2000 1300 0", "S F_K-8 6 540 0 1", "S F_K-8 2 700 0 1"}));
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {leg}).toDouble(), 14.0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {seat}).toDouble(), 8.0);
    }

    // The unit cost is rounded to whole forints first and the margin is taken from the rounded
    // figure. FIFO costs 400 for three, so 133 each, and the margin is 1500 - 3 x 133 = 1101, not
    // 1100. With no valuation both are 0, so the margin is not the whole net.
    void theCostFollowsTheValuationMethod() {
        struct Case {
            const char* method;
            double unitCost, margin;
        };
        // Receipts of 2 at 100 and 3 at 200; 3 leave at 500: FIFO takes 2 x 100 + 1 x 200.
        const Case cases[] = {{"FIFO", 133, 1101},
                              {"Mérlegelt átlagár", 160, 1020},
                              {"Elszámoló ár", 150, 1050},
                              {"Nem számol", 0, 0}};
        for (const Case& c : cases) {
            init();
            WriteCompanySetting("Keszletertek szamitasa", QString::fromUtf8(c.method));
            // merlegar is the value of the stock and not a price: 800 for a merlegdb of 5 gives an
            // average of 160, and the margin is 1500 - 480 = 1020.
            const int desk = stocked("ASZTAL", 5, {{"merlegdb", 5}, {"merlegar", 800}, {"elszamoloar", 150}});
            // The two receipts are what FIFO consumes, oldest first. The other methods take their
            // cost from the product's own figures and come out the same with or without these
            // rows.
            fx->ledger("B", desk, 2, 100, {{"forras", 1}});
            fx->ledger("B", desk, 3, 200, {{"forras", 1}});
            OutgoingInvoiceSave::Save(document({line(desk, 3, 500)}));
            const QSqlRecord r = row("SELECT beszerzesiar, arres FROM konyv WHERE mozgaskod = 'S'");
            QVERIFY2(r.value(0).toDouble() == c.unitCost, c.method);
            QVERIFY2(r.value(1).toDouble() == c.margin, c.method);
            QCOMPARE(value("SELECT arres FROM kimeno").toDouble(), c.margin);
        }
    }

    // Another workstation changes what the invoice's cost is computed from, or takes the stock, and
    // commits while the save waits for the products: the invoice is saved with the cost as it then
    // stands, or refused with the stock's sentence, and nothing of it is stored.
    void aChangeCommittedWhileTheSaveWaitsForTheProducts() {
        struct Case {
            const char* name;
            const char* change;
            // Also tells the two outcomes apart: above 0 the invoice must be saved with this cost,
            // 0 means that it must be refused and no ledger row may exist.
            double unitCost;
            const char* message;
        };
        // In the first case the average becomes 2000 / 10 = 200 instead of the 160 that held when
        // the save began. In the second one piece is left where three are needed, and that 1 has
        // to remain after the refusal.
        const Case cases[] = {
            {"average price changed", "UPDATE aru2 SET merlegdb = 10, merlegar = 2000 WHERE kod = ?", 200,
             ""},
            {"stock taken", "UPDATE rakkesz SET mennyiseg = 1 WHERE rakkod = 1 AND arukod = ?", 0,
             "A számla nem állítható ki, mert egy vagy több termék raktármennyisége mínuszba menne."},
        };
        for (const Case& c : cases) {
            init();
            WriteCompanySetting("Keszletertek szamitasa", QString::fromUtf8("Mérlegelt átlagár"));
            const int desk = stocked("ASZTAL", 5, {{"merlegdb", 5}, {"merlegar", 800}});
            const QString refusal =
                saveWhileAnotherCommits(document({line(desk, 3, 500)}), {QString::fromUtf8(c.change)}, desk);
            QVERIFY2(refusal == QString::fromUtf8(c.message), c.name);
            QCOMPARE(count("konyv"), c.unitCost > 0 ? 1 : 0);
            if (c.unitCost > 0)
                QVERIFY2(value("SELECT beszerzesiar FROM konyv WHERE mozgaskod = 'S'").toDouble() ==
                             c.unitCost,
                         c.name);
            else
                QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {desk}).toDouble(), 1.0);
        }
    }

    // Another workstation deletes the invoice's service or turns its product into a service and
    // commits while the save waits for that product's row: the invoice is refused with the reason or
    // saved as the products now stand, as it would be with the change made before it.
    void aProductChangedWhileTheSaveWaitsForItsLockIsSeen_data() {
        QTest::addColumn<QString>("change");
        // Chooses the product the other workstation changes, and with it the row the save has to
        // wait for: the service or the desk.
        QTest::addColumn<bool>("onService");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fifo");
        const QString deleted =
            "DELETE FROM aru2 WHERE kod = ?;DELETE FROM aru3 WHERE kod = ?;DELETE FROM aru1 WHERE kod = ?";
        const QString changed =
            QString::fromUtf8("A termékek adatai változtak, ezért a számla kiállítása nem lehetséges.");
        const QString toService = "UPDATE aru2 SET szolgaltatas = 1 WHERE kod = ?";
        // With FIFO the stock goes with the master data, not with the rows.
        QTest::newRow("service deleted") << deleted << true << changed << false;
        // An empty message means that the invoice is saved. The desk is then a service, so its
        // ledger row is still written but its stock stays at 5.
        QTest::newRow("turned into a service") << toService << false << QString() << false;
        QTest::newRow("service deleted, FIFO") << deleted << true << changed << true;
        QTest::newRow("turned into a service, FIFO") << toService << false << QString() << true;
    }
    void aProductChangedWhileTheSaveWaitsForItsLockIsSeen() {
        QFETCH(QString, change);
        QFETCH(bool, onService);
        QFETCH(QString, message);
        QFETCH(bool, fifo);
        if (fifo)
            WriteCompanySetting("Keszletertek szamitasa", "FIFO");
        const int desk = stocked("ASZTAL", 5);
        const int service = fx->product("SZERELES", "Szerelés", {{"szolgaltatas", 1}});
        // Built before the change, so the lines carry the products as the editor saw them. The
        // save has to notice the difference on the server.
        const InvoiceDocument doc = document({line(desk, 1, 500), line(service, 1, 300)});
        test::OtherWorkstation second(db().params());
        second.changeWhileTheTestWaits(change, {onService ? service : desk});
        QString refusal;
        try {
            OutgoingInvoiceSave::Save(doc);
        } catch (const EInvoiceSaveRefused& e) {
            refusal = e.message();
        }
        second.join();
        // Shows that the other workstation's change went through. Without this check, a change
        // that failed would make the save look as if it had ignored it.
        QCOMPARE(second.failure(), QString());
        QCOMPARE(refusal, message);
        QCOMPARE(count("kimeno"), message.isEmpty() ? 1 : 0);
        QCOMPARE(count("konyv"), message.isEmpty() ? 2 : 0);
        // Neither the deleted service nor the product turned into one takes the desk from stock.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {desk}).toDouble(), 5.0);
    }

    // Another workstation changes one cost figure of the invoice's valuation and commits while the
    // save, which read the figures without a lock, waits for the product: the invoice's cost is the
    // figure as it then stands.
    void aCostFigureCommittedWhileTheSaveWaitsIsTheCostStored_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("unitCost");
        // The three rows change different figures and arrive at the same cost: a settlement price
        // of 200, a value of 1000 for 5 pieces, and a value of 800 for 4 pieces. The figures
        // before the change would give 150 or 160, so an old value cannot pass.
        QTest::newRow("settlement price")
            << QStringLiteral("Elszámoló ár")
            << QStringLiteral("UPDATE aru2 SET elszamoloar = 200 WHERE kod = ?") << 200.0;
        QTest::newRow("average value alone")
            << QStringLiteral("Mérlegelt átlagár")
            << QStringLiteral("UPDATE aru2 SET merlegar = 1000 WHERE kod = ?") << 200.0;
        QTest::newRow("average quantity alone")
            << QStringLiteral("Mérlegelt átlagár")
            << QStringLiteral("UPDATE aru2 SET merlegdb = 4 WHERE kod = ?") << 200.0;
    }
    void aCostFigureCommittedWhileTheSaveWaitsIsTheCostStored() {
        QFETCH(QString, method);
        QFETCH(QString, change);
        QFETCH(double, unitCost);
        WriteCompanySetting("Keszletertek szamitasa", method);
        const int desk = stocked("ASZTAL", 5, {{"merlegdb", 5}, {"merlegar", 800}, {"elszamoloar", 150}});
        QCOMPARE(saveWhileAnotherCommits(document({line(desk, 3, 500)}), {change}, desk), QString());
        QCOMPARE(value("SELECT beszerzesiar FROM konyv WHERE mozgaskod = 'S'").toDouble(), unitCost);
        // The header's margin must follow the new cost as well: 3 x (500 - 200) = 900.
        QCOMPARE(value("SELECT arres FROM kimeno").toDouble(), 3 * (500 - unitCost));
    }

    // Another workstation makes the invoice's product a kit and commits while the save, which read
    // it as a product of its own, waits for its lock: the invoice issues the kit's components, as it
    // would with the change made before it, and the product's own stock stays; with a valuation that
    // takes the stock in the rows' round trip and with FIFO, whose stock step is foretold.
    void aProductThatBecameAKitWhileTheSaveWaitedIssuesItsComponents_data() {
        QTest::addColumn<QString>("method");
        QTest::newRow("stock in the rows' round trip") << QStringLiteral("Elszámoló ár");
        QTest::newRow("FIFO") << QStringLiteral("FIFO");
    }
    void aProductThatBecameAKitWhileTheSaveWaitedIssuesItsComponents() {
        QFETCH(QString, method);
        WriteCompanySetting("Keszletertek szamitasa", method);
        const int desk = stocked("ASZTAL", 5, {{"elszamoloar", 150}});
        const int leg = stocked("LAB", 10, {{"elszamoloar", 20}});
        // FIFO needs a receipt to take the cost of the legs from. The settlement price does not
        // use this row, so both data rows can share it.
        fx->ledger("B", leg, 10, 20, {{"forras", 1}});
        // The component list is there from the start, but the desk is not yet marked as a kit. The
        // other workstation sets just that mark, which makes the list count.
        fx->insert("alkatreszek", {{"kesztermekkod", desk}, {"alkatreszkod", leg}, {"mennyiseg", 4}});
        QCOMPARE(saveWhileAnotherCommits(document({line(desk, 2, 500)}),
                                         {QStringLiteral("UPDATE aru2 SET kesztermek = 1 WHERE kod = ?")},
                                         desk),
                 QString());
        // Two desks take 2 x 4 = 8 legs. The desk keeps its 5 pieces, and of the 10 legs 2 are
        // left in the warehouse row and in the product's total.
        QCOMPARE(fx->rows("SELECT a.arukod, k.mennyiseg FROM konyv k JOIN aru1 a ON a.kod = k.arukod WHERE "
                          "k.mozgaskod = 'S' ORDER BY k.sorszam"),
                 (QStringList{"ASZTAL 2", "LAB 8"}));
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {desk}).toDouble(), 5.0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {leg}).toDouble(), 2.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {leg}).toDouble(), 2.0);
    }

    // The invoice number may fill the 14 characters of its column: an invoice whose number is exactly
    // that long is saved under it; one character more is refused with the number named, and nothing
    // is stored.
    void aNumberAsLongAsItsColumnIsSaved_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QStringList>("stored");
        // The prefix has 8 characters and 1/2026 has 6, which makes exactly 14. The prefix of the
        // next row is one longer and gives 15.
        QTest::newRow("14 characters") << "ELOTAGX-"
                                       << "ELOTAGX-1/2026" << QStringList{"ELOTAGX-1/2026"};
        QTest::newRow("15 characters") << "ELOTAGXY-"
                                       << "A számla száma (ELOTAGXY-1/2026) hosszabb 14 karakternél, ezért a "
                                          "számla nem állítható ki. Rövidítse a számlaszám előtagját vagy "
                                          "utótagját!"
                                       << QStringList();
    }
    void aNumberAsLongAsItsColumnIsSaved() {
        QFETCH(QString, prefix);
        QFETCH(QString, said);
        QFETCH(QStringList, stored);
        const int chair = stocked("SZEK", 5);
        // Written before document() is called, which reads the prefix into numberParts.
        WriteCompanySetting("Szamlaszam elotag", prefix);
        InvoiceDocument doc = document({line(chair, 2, 1000)});
        // The number the window proposes, checked as the window checks it before the save, then saved.
        doc.header.insert("SZAMLASZAM", doc.numberParts.number(1, kToday.year()));
        QString read;
        // The check hands its refusal back as a value, while Save throws it. Both ways end in the
        // same variable, so the test does not depend on which of them notices the length.
        if (const std::optional<EInvoiceSaveRefused> refused = OutgoingInvoiceSave::CheckBeforeSave(doc)) {
            read = refused->message();
        } else {
            try {
                read = OutgoingInvoiceSave::Save(doc).number;
            } catch (const EInvoiceSaveRefused& e) {
                read = e.message();
            }
        }
        QCOMPARE(read, said);
        QCOMPARE(fx->rows("SELECT szamlaszam FROM kimeno"), stored);
        QCOMPARE(count("konyv"), stored.isEmpty() ? 0 : 1);
    }

    // Another workstation deletes the invoice's product and commits while the save waits for it:
    // the save is refused with the sentence of the change, and nothing of it is stored.
    void aProductDeletedWhileTheSaveWaitsRefusesIt() {
        WriteCompanySetting("Keszletertek szamitasa", QString::fromUtf8("Mérlegelt átlagár"));
        const int desk = stocked("ASZTAL", 5, {{"merlegdb", 5}, {"merlegar", 800}});
        QCOMPARE(saveWhileAnotherCommits(document({line(desk, 3, 500)}),
                                         {QStringLiteral("DELETE FROM aru3 WHERE kod = ?"),
                                          QStringLiteral("DELETE FROM aru2 WHERE kod = ?"),
                                          QStringLiteral("DELETE FROM aru1 WHERE kod = ?")},
                                         desk),
                 QStringLiteral("A termékek adatai változtak, ezért a számla kiállítása nem lehetséges."));
        QCOMPARE(count("kimeno"), 0);
        QCOMPARE(count("konyv"), 0);
    }

    // SN-1 has one piece and SN-2 has two, and one of each is sold. The row of SN-1 disappears
    // instead of staying with 0, and SN-2 is left with 1.
    void serialNumbersLeaveTheRegister() {
        WriteCompanySetting("Gyari szam kezelese", "1");
        const int phone = stocked("TELEFON", 3);
        fx->insert("gyariszam",
                   {{"arukod", phone}, {"raktarkod", 1}, {"gyariszam", "SN-1"}, {"mennyiseg", 1}});
        fx->insert("gyariszam",
                   {{"arukod", phone}, {"raktarkod", 1}, {"gyariszam", "SN-2"}, {"mennyiseg", 2}});
        InvoiceLine sold = line(phone, 1, 50000);
        sold.Gyariszam = QStringLiteral("SN-1");
        InvoiceLine second = line(phone, 1, 50000);
        second.Gyariszam = QStringLiteral("SN-2");
        OutgoingInvoiceSave::Save(document({sold, second}));
        QSqlQuery q = db().exec("SELECT gyariszam, mennyiseg FROM gyariszam ORDER BY gyariszam");
        QStringList left;
        while (q.next())
            left << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        QCOMPARE(left, QStringList{"SN-2=1"});
        QCOMPARE(value("SELECT gyariszam FROM konyv2 ORDER BY sorszam LIMIT 1").toString(),
                 QStringLiteral("SN-1"));
    }

    // The net of 970 has a VAT of 261.9, rounded to 262, so the gross is 1232. Rounded to five,
    // 1230 is paid. The header keeps the gross of 1232, and the rounded sum appears as the settled
    // amount and in the row of kkiegy.
    void aCashInvoiceIsSettledAtIssueRoundedToFive() {
        const int chair = stocked("SZEK", 5);
        InvoiceDocument doc = document({line(chair, 1, 970)}, 1);
        // The rounding is asked for in the header of the document. The payment mode in the table
        // has the same flag, but document() does not copy it.
        doc.header.insert("KEREKIT05", true);
        const InvoiceSaveResult saved = OutgoingInvoiceSave::Save(doc);
        const QSqlRecord head =
            row("SELECT brutto, kiegyenlitve, kifizetes, kelt, fennmaradovaluta FROM kimeno");
        QCOMPARE(head.value("brutto").toDouble(), 1232.0);
        QCOMPARE(head.value("kiegyenlitve").toDouble(), 1230.0);
        QCOMPARE(head.value("kifizetes").toDateTime(), head.value("kelt").toDateTime());
        QCOMPARE(head.value("fennmaradovaluta").toDouble(), 1232.0);
        QVERIFY(saved.settlementId > 0);
        QCOMPARE(value("SELECT brutto FROM kkiegy WHERE kkiegyid = ?", {saved.settlementId}).toDouble(),
                 1230.0);
        QCOMPARE(value("SELECT szamlaszam FROM kkiegy").toString(), QStringLiteral("1/2026"));
    }

    void aEuroLineInTheBaseCurrency() {
        // Has to come before line(), because the line is rounded with the decimals of the session
        // at that moment.
        euros();
        const int chair = stocked("SZEK", 5);
        // 10 EUR less 10 % is 9, and two make 18 net and 22.86 gross. At a rate of 300 the same
        // line is 2700 Ft a piece and 5400 Ft net. The ledger row holds both, the euro values in
        // the columns that begin with valuta.
        InvoiceDocument doc = document({line(chair, 2, 10, 10, 300)});
        doc.currencyCode = 2;
        doc.baseCurrency = false;
        doc.documentRate = doc.vatRate = 300;
        doc.header.insert("VALUTANEM", "EUR");
        // Read again for a foreign currency, which gives the number its /V suffix; the parts read
        // in document() belong to a forint invoice.
        doc.numberParts = InvoiceNumberParts::Read(true);
        OutgoingInvoiceSave::PrepareHeaderTotals(doc);
        const InvoiceSaveResult saved = OutgoingInvoiceSave::Save(doc);
        QCOMPARE(saved.number, QStringLiteral("1/2026/V"));
        const QSqlRecord r = row("SELECT * FROM konyv");
        QCOMPARE(r.value("valutaegysegar").toDouble(), 9.0);
        QCOMPARE(r.value("valutaertek").toDouble(), 18.0);
        QCOMPARE(r.value("egysegar").toDouble(), 2700.0);
        QCOMPARE(r.value("netto").toDouble(), 5400.0);
        QCOMPARE(r.value("bizonylatszam").toString(), QStringLiteral("1/2026/V"));
        const QSqlRecord head =
            row("SELECT netto, valutanetto, valutabrutto, arfolyam, valutakod FROM kimeno");
        QCOMPARE(head.value("netto").toDouble(), 5400.0);
        QCOMPARE(head.value("valutanetto").toDouble(), 18.0);
        QCOMPARE(head.value("valutabrutto").toDouble(), 22.86);
        QCOMPARE(head.value("arfolyam").toDouble(), 300.0);
        QCOMPARE(head.value("valutakod").toInt(), 2);
        // The event names the number without its suffix.
        QCOMPARE(events.value(0).document, QStringLiteral("1/2026"));
    }

    void anAdvanceInvoiceKeepsItsRemainder() {
        const int advance = fx->product("ELOLEG", "Előleg", {{"szolgaltatas", 1}});
        // Built by hand, because EditorLine goes through the quantity and the unit price while an
        // advance is entered by its gross.
        InvoiceLine l;
        l.Arukod = advance;
        l.Raktar = 1;
        l.Mennyiseg = 1;
        l.Afakod = QStringLiteral("27");
        l.Afakulcs = 27;
        l.Brutto = 1270;
        l.AruMegnevezes = QStringLiteral("Előleg");
        LineEntryContext ctx;
        ctx.advance = true;
        // The gross of 1270 at 27 % gives a net and a unit price of 1000. The recalculation comes
        // after it, since it derives the discounted values from the ones set here.
        InvoiceLineMath::GrossLeft(l, ctx, true);
        InvoiceLineMath::RecalculateItemLine(l, ctx, {});
        InvoiceDocument doc = document({l});
        doc.kind.AdvanceInvoice = true;
        doc.header.insert("TIPUS", "4");
        OutgoingInvoiceSave::PrepareHeaderTotals(doc);
        OutgoingInvoiceSave::Save(doc);
        const QSqlRecord head = row("SELECT tipus, engedmenyszazalek, elolegfennmarado, netto FROM kimeno");
        QCOMPARE(head.value("tipus").toString(), QStringLiteral("4"));
        QCOMPARE(head.value("engedmenyszazalek").toDouble(), 100.0);
        // The remainder is kept as a gross amount, 1270 and not 1000, both in the header and in
        // the konyv2 row of the line.
        QCOMPARE(head.value("elolegfennmarado").toDouble(), 1270.0);
        QCOMPARE(head.value("netto").toDouble(), 1000.0);
        QCOMPARE(value("SELECT fennmarado FROM konyv2").toDouble(), 1270.0);
        // An advance invoice is logged under its own event number; an ordinary one gets 10001.
        QCOMPARE(events.value(0).id, 10006);
    }

    // A document beyond its limits, or without its buyer's block, handed to the save by any caller,
    // is refused before anything is written or numbered: the sentence, no row, the serial still free,
    // the stock as it was.
    void aDocumentBeyondItsLimitsIsRefusedBeforeAnyWrite_data() {
        // The helper adds the columns as well as the rows for bad figures, so it has to run before
        // the rows below. Those give the field, the figure, the date and the sentence, in this
        // order.
        test::AddBadFigureRows({"quantity", "unit price", "discount", "net", "gross"}, true, true, "");
        QTest::newRow("discount of -150 %")
            << "discount" << -150.0 << QDate() << test::DiscountLimitSentence();
        // Puts each bad date into each of the three date fields, so that a check which covers the
        // issue date but forgets the due date shows up.
        for (const test::BadDate& d : test::BadDates())
            for (const char* field : {"KELT", "TELJESITES", "ESEDEKESSEG"})
                QTest::addRow("%s %s", field, d.tag)
                    << QString::fromLatin1(field) << 0.0 << d.date << d.sentence;
        QTest::newRow("due before issue")
            << "ESEDEKESSEG" << 0.0 << kToday.addDays(-1) << test::DueBeforeIssueSentence();
        // A customer whose buyer's block holds nothing (a choice that stopped half way left only a
        // line break): the invoice would be printed and listed without its buyer.
        const QString noBuyer =
            QStringLiteral("A bizonylaton nincsenek ott a vevő adatai (név és cím). Válassza ki "
                           "újra a vevőt, vagy írja be az adatait.");
        QTest::newRow("buyer's block only a line break") << "block: line break" << 0.0 << QDate() << noBuyer;
        QTest::newRow("buyer's block of blanks") << "block: blanks" << 0.0 << QDate() << noBuyer;
    }
    void aDocumentBeyondItsLimitsIsRefusedBeforeAnyWrite() {
        QFETCH(QString, field);
        QFETCH(double, figure);
        QFETCH(QDate, date);
        QFETCH(QString, sentence);
        const int chair = stocked("SZEK", 5);
        InvoiceDocument doc = document({line(chair, 1, 1000)});
        InvoiceLine& l = doc.lines[0];
        // A valid date decides first, and that is why the rows about figures and the buyer's block
        // pass an empty QDate. After that the name of the field chooses, and a name not listed
        // ends in the last branch, the gross.
        if (date.isValid())
            doc.header.insert(field, QDateTime(date, QTime(0, 0)));
        else if (field == QLatin1String("quantity"))
            l.Mennyiseg = figure;
        else if (field == QLatin1String("unit price"))
            l.EgysegAr = figure;
        else if (field == QLatin1String("discount"))
            l.EngedmenySzazalek = figure;
        else if (field == QLatin1String("net"))
            l.Netto = l.KedvezmenyesNetto = figure;
        else if (field == QLatin1String("block: line break"))
            doc.header.insert(QStringLiteral("EGYEDICIM"), QStringLiteral("\r\n"));
        else if (field == QLatin1String("block: blanks"))
            doc.header.insert(QStringLiteral("EGYEDICIM"), QStringLiteral("  \r\n\t\n"));
        else
            l.Brutto = l.KedvezmenyesBrutto = figure;
        try {
            OutgoingInvoiceSave::Save(doc);
            QFAIL("the save took the document");
        } catch (const EInvoiceSaveRefused& e) {
            QCOMPARE(e.messageText().text(), sentence);
        }
        // The editor's check at OK says the same.
        QCOMPARE(OutgoingInvoiceSave::CheckBeforeSave(doc).value().messageText().text(), sentence);
        QCOMPARE(count("kimeno"), 0);
        QCOMPARE(count("konyv"), 0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 5.0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        QVERIFY(events.isEmpty());
        // The correct document saved next still gets 1/2026, so the refused one did not use up a
        // serial.
        QCOMPARE(OutgoingInvoiceSave::Save(document({line(chair, 1, 1000)})).number,
                 QStringLiteral("1/2026"));
    }

    // Whatever path writes them, the tables keep no value that is no finite number.
    void theTablesRefuseNonFiniteValues_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("line quantity") << "UPDATE konyv SET mennyiseg = 'NaN'";
        QTest::newRow("line discount") << "UPDATE konyv2 SET engedmenyszazalek = 'Infinity'";
        QTest::newRow("invoice gross") << "UPDATE kimeno SET brutto = '-Infinity'";
        QTest::newRow("product stock") << "UPDATE aru2 SET mennyiseg = 'NaN'";
        QTest::newRow("warehouse stock") << "UPDATE rakkesz SET mennyiseg = 'Infinity'";
    }
    void theTablesRefuseNonFiniteValues() {
        QFETCH(QString, sql);
        const int chair = stocked("SZEK", 5);
        // The invoice is saved first so that the statements find rows to change. An UPDATE that
        // touches no row would succeed whatever the value, and the test would prove nothing.
        OutgoingInvoiceSave::Save(document({line(chair, 1, 1000)}));
        try {
            db().exec(sql);
            QFAIL("the table took the value");
        } catch (const EDbError& e) {
            // 23514 is PostgreSQL's code for a violated check constraint, so the refusal comes
            // from the table itself and not from the program.
            QCOMPARE(e.sqlState(), QStringLiteral("23514"));
        }
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 4.0);
    }

    void badInputIsRefusedBeforeAnyWrite() {
        const int chair = stocked("SZEK", 5);
        struct Case {
            const char* name;
            // Spoils one thing, in the document or in the database, after the document was built
            // correctly.
            std::function<void(InvoiceDocument&)> spoil;
            const char* message;
        };
        // The number in the last case has 7 characters of prefix, 6 of serial and year and 2 of
        // suffix, so 15, one more than the column holds.
        const Case cases[] = {
            {"no customer", [](InvoiceDocument& d) { d.header.insert("UGYFELKOD", 0); },
             "Nem választott ki vevőt."},
            {"no lines", [](InvoiceDocument& d) { d.lines.clear(); }, "Nincs tétel."},
            {"deleted customer", [this](InvoiceDocument&) { db().exec("UPDATE ugyfel1 SET torolt = 1"); },
             "Az ügyfél ki lett törölve, ezért a számla kiállítása nem lehetséges."},
            {"missing warehouse", [](InvoiceDocument& d) { d.lines[0].Raktar = 9; },
             "A raktár ki lett törölve, ezért a számla kiállítása nem lehetséges."},
            {"hidden warehouse",
             [this](InvoiceDocument&) { db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 1"); },
             "A raktár rejtett állapotúra lett állítva, ezért a bizonylat kiállítása nem lehetséges."},
            {"advance of zero",
             [](InvoiceDocument& d) {
                 d.kind.AdvanceInvoice = true;
                 d.header.insert("NETTO", 0);
             },
             "Előlegszámlán az összeg nem lehet nulla!"},
            {"number over 14 characters",
             [](InvoiceDocument& d) { d.header.insert("SZAMLASZAM", QStringLiteral("ELOTAG-1/2026/V")); },
             "A számla száma (ELOTAG-1/2026/V) hosszabb 14 karakternél, ezért a számla nem állítható ki. "
             "Rövidítse a "
             "számlaszám előtagját vagy utótagját!"},
        };
        for (const Case& c : cases) {
            // Two of the cases set a flag in the database, and init() does not run between the
            // turns of this loop. Without these two statements the deleted customer would refuse
            // the cases after it with the wrong sentence.
            db().exec("UPDATE ugyfel1 SET torolt = 0");
            db().exec("UPDATE raktar SET aktiv = 0");
            InvoiceDocument doc = document({line(chair, 1, 1000)});
            c.spoil(doc);
            // Save is not called here. The test is about the check before the save, which must
            // give its sentence without writing anything.
            const std::optional<EInvoiceSaveRefused> refused = OutgoingInvoiceSave::CheckBeforeSave(doc);
            QVERIFY2(refused, c.name);
            QCOMPARE(refused->message(), QString::fromUtf8(c.message));
        }
        QCOMPARE(count("kimeno"), 0);
        QCOMPARE(count("konyv"), 0);
    }

    void aFailedSaveLeavesNothingAndUsesNoSerial() {
        const int chair = stocked("SZEK", 5);
        const int table = stocked("ASZTAL", 1);
        try {
            // There are enough chairs, but one table where two are asked for. The first line alone
            // could be issued, so the checks below show that its stock and its rows were taken
            // back together with the second.
            OutgoingInvoiceSave::Save(document({line(chair, 2, 1000), line(table, 2, 1000)}));
            QFAIL("the stock went below zero");
        } catch (const EInvoiceSaveRefused& e) {
            QCOMPARE(e.reason(), EInvoiceSaveRefused::StockNegative);
            // The text for the user has a second line, which says that the function can be started
            // again; the exception's own message is the first sentence alone.
            QCOMPARE(InvoiceSaveFailureMessage(e)->text(),
                     QStringLiteral(
                         "A számla nem állítható ki, mert egy vagy több termék raktármennyisége mínuszba "
                         "menne.\r\nA funkció újbóli elindításával állíthatja ki ismét a számlát."));
        }
        QVERIFY(!db().inTransaction());
        QCOMPARE(count("kimeno"), 0);
        QCOMPARE(count("konyv") + count("konyv2"), 0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 5.0);
        QVERIFY(events.isEmpty());
        // The next save takes serial 1.
        QCOMPARE(OutgoingInvoiceSave::Save(document({line(chair, 2, 1000)})).number,
                 QStringLiteral("1/2026"));
        // With negative stock allowed the row goes below zero, also a row that did not exist.
        WriteCompanySetting("Raktarkeszlet mehet minuszba", "1");
        // line() gives the line its usual warehouse, so it is moved to the second one afterwards.
        // There is no stock row for the table there, and the save has to create one that holds 0 -
        // 2 = -2.
        InvoiceLine elsewhere = line(table, 2, 1000);
        elsewhere.Raktar = 2;
        OutgoingInvoiceSave::Save(document({elsewhere}));
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE rakkod = 2 AND arukod = ?", {table}).toDouble(),
                 -2.0);
    }

    // What another workstation changed after the editor's checks refuses the save inside its
    // transaction with the sentence of the change; nothing is stored and the stock stays.
    void aChangeMadeMeanwhileRefusesTheSave() {
        struct Case {
            const char* name;
            std::function<void(InvoiceDocument&, int)> change;
            const char* message;
        };
        const Case cases[] = {
            {"customer deleted",
             [this](InvoiceDocument&, int) { db().exec("UPDATE ugyfel1 SET torolt = 1"); },
             "Az ügyfél ki lett törölve, ezért a számla kiállítása nem lehetséges."},
            {"warehouse deleted", [](InvoiceDocument& d, int) { d.lines[0].Raktar = 9; },
             "A raktár ki lett törölve, ezért a számla kiállítása nem lehetséges."},
            {"warehouse hidden",
             [this](InvoiceDocument&, int) { db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 1"); },
             "A raktár rejtett állapotúra lett állítva, ezért a bizonylat kiállítása nem lehetséges."},
            {"product deleted",
             [this](InvoiceDocument&, int product) {
                 db().exec("DELETE FROM aru2 WHERE kod = ?", {product});
             },
             "A termékek adatai változtak, ezért a számla kiállítása nem lehetséges."},
            {"number grown past 14 characters",
             [this](InvoiceDocument& d, int) {
                 WriteCompanySetting("Szamlaszam elotag", "ELOTAGX-");
                 // The document was built before the prefix was written, so its parts are read
                 // again. With serial 9 stored the next is 10, and ELOTAGX-10/2026 has 15
                 // characters; a serial of one digit would still have fitted.
                 d.numberParts = InvoiceNumberParts::Read(false);
                 fx->insert("kimeno", {{"szamlaszam", "ELOTAGX-9/2026"},
                                       {"szamlasorszam", 9},
                                       {"szamlaev", 2026},
                                       {"tipus", "1"}});
             },
             "A számla száma (ELOTAGX-10/2026) hosszabb 14 karakternél, ezért a számla nem állítható ki. "
             "Rövidítse a számlaszám előtagját vagy utótagját!"},
        };
        for (const Case& c : cases) {
            init();
            const int chair = stocked("SZEK", 5);
            InvoiceDocument doc = document({line(chair, 2, 1000)});
            // The change comes after the document is built and before the save, as if another
            // workstation had made it while the editor was open. CheckBeforeSave is left out on
            // purpose of the case: the refusal must come from Save itself.
            c.change(doc, chair);
            QString read;
            try {
                OutgoingInvoiceSave::Save(doc);
            } catch (const EInvoiceSaveRefused& e) {
                read = e.message();
            }
            QCOMPARE(read, QString::fromUtf8(c.message));
            // Leaves out the row with serial 9, which the last case inserts itself.
            QCOMPARE(value("SELECT count(*) FROM kimeno WHERE szamlasorszam <> 9").toInt(), 0);
            QCOMPARE(count("konyv"), 0);
            QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
            QVERIFY2(events.isEmpty(), c.name);
        }
    }

    // Without an event log the rows commit in the round trip where the server takes the number: a
    // number refused there (grown past 14 characters, a manual number stored meanwhile) leaves
    // nothing and names the number; the next save takes the number as the first would have.
    void aNumberRefusedInTheCommitsRoundTripLeavesNothing() {
        // Takes the handler out and keeps it. Without it there is no event to log between the rows
        // and the commit, which is what leads the save into the path tested here.
        const auto logEvent = std::exchange(Session().LogEvent, nullptr);
        // Puts the handler back even when a check fails and the function returns early; otherwise
        // the later tests would find no events.
        const test::Finally logged([logEvent] { Session().LogEvent = logEvent; });
        const int chair = stocked("SZEK", 5);
        WriteCompanySetting("Szamlaszam elotag", "ELOTAGX-");
        fx->insert(
            "kimeno",
            {{"szamlaszam", "ELOTAGX-9/2026"}, {"szamlasorszam", 9}, {"szamlaev", 2026}, {"tipus", "1"}});
        fx->insert("kimeno", {{"szamlaszam", "F_K-8"}, {"szamlaev", 2026}, {"tipus", "3"}});
        InvoiceDocument tooLong = document({line(chair, 2, 1000)});
        tooLong.numberParts = InvoiceNumberParts::Read(false);
        InvoiceDocument manual = document({line(chair, 2, 1000)});
        manual.kind.ManualInvoice = true;
        manual.manualNumber = QStringLiteral("K-8");
        manual.header.insert("TIPUS", "3");
        QStringList read;
        for (const InvoiceDocument* doc : {&tooLong, &manual}) {
            try {
                OutgoingInvoiceSave::Save(*doc);
                read << QStringLiteral("saved");
            } catch (const EInvoiceSaveRefused& e) {
                read << e.message();
            }
        }
        Session().LogEvent = logEvent;
        QCOMPARE(read, QStringList(
                           {QStringLiteral("A számla száma (ELOTAGX-10/2026) hosszabb 14 karakternél, ezért "
                                           "a számla nem állítható ki. Rövidítse a számlaszám előtagját vagy "
                                           "utótagját!"),
                            QStringLiteral("A(z) K-8 sorszámú számla már ki lett állítva!")}));
        QVERIFY(!db().inTransaction());
        // The two headers are the ones inserted by this test, so neither of the refused invoices
        // added one.
        QCOMPARE(count("kimeno"), 2);
        QCOMPARE(count("konyv") + count("konyv2"), 0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        WriteCompanySetting("Szamlaszam elotag", "X-");
        tooLong.numberParts = InvoiceNumberParts::Read(false);
        // With the short prefix the same document is saved. Its serial is 10, the one after the
        // stored 9, so the two refusals used none.
        QCOMPARE(OutgoingInvoiceSave::Save(tooLong).number, QStringLiteral("X-10/2026"));
    }

    // Serials 1 and 2 belong to an ordinary and to an advance invoice. Both types count in the
    // same sequence, so the next free serial is 3, and the ledger row carries the final number
    // instead of the proposed one.
    void aNumberTakenMeanwhileGivesTheNextOne() {
        const int chair = stocked("SZEK", 5);
        fx->insert("kimeno",
                   {{"szamlaszam", "1/2026"}, {"szamlasorszam", 1}, {"szamlaev", 2026}, {"tipus", "1"}});
        fx->insert("kimeno",
                   {{"szamlaszam", "2/2026"}, {"szamlasorszam", 2}, {"szamlaev", 2026}, {"tipus", "4"}});
        const InvoiceSaveResult saved = OutgoingInvoiceSave::Save(document({line(chair, 1, 1000)}));
        QCOMPARE(saved.number, QStringLiteral("3/2026"));
        QVERIFY(saved.numberChanged);
        QCOMPARE(value("SELECT bizonylatszam FROM konyv").toString(), QStringLiteral("3/2026"));
    }

    // Two workstations save the same manual number at once. The other one holds the numbering lock
    // and has written its header when this save starts: this save waits for it, and is then refused
    // with the sentence that names the number; the other invoice is the one stored.
    void theLaterOfTwoEqualManualNumbersIsRefused() {
        const int chair = stocked("SZEK", 5);
        // Set once the other header is written. The main thread waits for it, so the save cannot
        // start before the numbering lock is taken.
        std::atomic<bool> written = false;
        std::thread other([&] {
            // The connection is made, used and closed within this thread, because a Qt database
            // connection belongs to the thread that created it.
            DbConnection c(QStringLiteral("Other"));
            c.setParams(ConnectionParams{test::TestEnv::Instance().ServerName(), fx->schema(),
                                         fx->company().login(), fx->company().password(), "tests"});
            c.open();
            c.beginTrans();
            LockInvoiceNumbering(c, kToday.year());
            c.exec("INSERT INTO kimeno (szamlaszam, szamlaev, tipus, ugyfelkod) VALUES ('F_K-7', ?, '3', ?)",
                   {kToday.year(), customer});
            written = true;
            // Holds the lock and the uncommitted header for a while, so that the save reaches the
            // lock and waits there before the commit below lets it go on.
            QThread::msleep(300);
            c.commitTrans();
        });
        while (!written)
            QThread::msleep(5);
        InvoiceDocument doc = document({line(chair, 1, 1000)});
        doc.kind.ManualInvoice = true;
        doc.manualNumber = QStringLiteral("K-7");
        doc.header.insert("TIPUS", "3");
        doc.header.remove("SZAMLAEV");
        QString read;
        try {
            OutgoingInvoiceSave::Save(doc);
        } catch (const std::exception& e) {
            const std::optional<MessageText> message = InvoiceSaveFailureMessage(e);
            // An error without a sentence for the user is shown with its technical text, so a
            // failure of the comparison tells what really happened.
            read = message ? message->text() : QStringLiteral("no sentence: ") + QString::fromUtf8(e.what());
        }
        // Joined before the first check: a failing QCOMPARE returns, and destroying a thread that
        // was not joined ends the whole program.
        other.join();
        QCOMPARE(read, QStringLiteral("A(z) K-7 sorszámú számla már ki lett állítva!"));
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 1);
        QCOMPARE(count("konyv"), 0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
    }

    // The server session ends after the save's last statement, before its commit: the save fails as a
    // lost connection, which the program's network failure handling takes, and nothing of the
    // invoice was stored: no header, no rows, the stock and the serial unused.
    void aCommitThatLosesTheConnectionSavesNothing() {
        const int chair = stocked("SZEK", 5);
        // The server process of the connection the save uses. It has to be asked for beforehand,
        // as the handler below ends it from another connection.
        const int pid = value("SELECT pg_backend_pid()").toInt();
        const auto logEvent = Session().LogEvent;
        // Later tests need the handler and an open connection. This runs also when a check fails
        // before the reopening further down.
        const test::Finally restored([this, logEvent] {
            Session().LogEvent = logEvent;
            if (!db().isOpen())
                db().open();
        });
        // The event is logged inside the transaction, after the rows were sent, which makes the
        // handler the place to cut the connection just before the commit. It waits until the
        // process is gone from pg_stat_activity, so the commit surely meets a dead session.
        Session().LogEvent = [pid](int, int, const QString&, const QString&) {
            test::TestEnv::Instance().Admin().exec("SELECT pg_terminate_backend(?)", {pid});
            // The session is gone once the server has ended it.
            QTRY_COMPARE(test::TestEnv::Instance()
                             .Admin()
                             .scalar("SELECT count(*) FROM pg_stat_activity WHERE pid = ?", {pid})
                             .toInt(),
                         0);
        };
        bool saved = false, lost = false;
        QString read;
        try {
            OutgoingInvoiceSave::Save(document({line(chair, 2, 1000)}));
            saved = true;
        } catch (const std::exception& e) {
            // Both conditions count: the error is recognised as a lost connection, and the invoice
            // save has no sentence of its own for it, which leaves it to the general handling.
            lost = IsConnectionLost(e) && !InvoiceSaveFailureMessage(e);
            read = UserMessage(e).text();
        }
        // The usual handler is back before the checks and before the second save, which must run
        // without the cut.
        Session().LogEvent = logEvent;
        QVERIFY(!saved);
        QVERIFY(lost);
        QCOMPARE(read,
                 QStringLiteral("Nem sikerült kapcsolódni az adatbázis-kiszolgálóhoz. A hiba részleteit a "
                                "program a hibanaplóba írta."));
        db().open();
        QCOMPARE(count("kimeno"), 0);
        QCOMPARE(count("konyv") + count("konyv2"), 0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        QCOMPARE(OutgoingInvoiceSave::Save(document({line(chair, 2, 1000)})).number,
                 QStringLiteral("1/2026"));
    }

    void aDeadlockIsReportedAndRolledBack() {
        const int chair = stocked("SZEK", 5);
        // Another workstation holds the product's total and then wants the stock row the save holds.
        std::atomic<bool> locked = false;
        std::thread other([&] {
            DbConnection c(QStringLiteral("Other"));
            c.setParams(ConnectionParams{test::TestEnv::Instance().ServerName(), fx->schema(),
                                         fx->company().login(), fx->company().password(), "tests"});
            c.open();
            c.beginTrans();
            // The value does not matter. The update locks the product's row in aru2 until the
            // transaction ends, and the save needs that row after the one in rakkesz.
            c.exec("UPDATE aru2 SET minmennyiseg = 1 WHERE kod = ?", {chair});
            locked = true;
            // Gives the save time to lock the stock row and to wait for aru2. The next statement
            // then asks for the stock row and closes the circle, so the server has to end one of
            // the two transactions.
            QThread::msleep(400);
            try {
                c.exec("UPDATE rakkesz SET mennyiseg = mennyiseg WHERE arukod = ?", {chair});
                c.commitTrans();
            } catch (const EDbError&) {
                c.rollbackTrans();
            }
        });
        while (!locked)
            QThread::msleep(5);
        try {
            OutgoingInvoiceSave::Save(document({line(chair, 1, 1000)}));
            other.join();
            // The server chooses which transaction to end. When it is the other one, the save
            // succeeds and there is nothing to check, so the test is skipped and not failed. The
            // thread is joined first, since QSKIP returns.
            QSKIP("the other workstation's transaction was the one chosen to end");
        } catch (const EDbError& e) {
            other.join();
            // 40P01 is PostgreSQL's code for a detected deadlock. The error arrives as a plain
            // EDbError, not as a refusal, and InvoiceSaveFailureMessage finds the sentence for it.
            QCOMPARE(e.sqlState(), QStringLiteral("40P01"));
            QCOMPARE(InvoiceSaveFailureMessage(e)->text(),
                     QStringLiteral(
                         "A funkció nem hajtható végre, mert a szükséges adatokat zárolta egy másik "
                         "felhasználó.\r\nA funkció újbóli elindításával állíthatja ki ismét a számlát."));
        }
        QCOMPARE(count("kimeno"), 0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        // A serialization failure reads the same.
        QCOMPARE(
            InvoiceSaveFailureMessage(EDbError(MessageText(QStringLiteral("x")), QStringLiteral("40001")))
                ->key(),
            QStringLiteral("MSG_DEADLOCK2"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the output of moc has to be included at the
// end of the same file; without it the program does not link.
CV_TEST_MAIN(TestInvoiceSave)
#include "test_invoicesave.moc"
