// SPDX-License-Identifier: LicenseRef-Corvantis
// The voiding of invoices on a company schema: an outgoing invoice gives back its stock, serial
// numbers and the advance amounts it deducted; a stock balance going below zero refuses and rolls
// everything back; voiding a storno invoice makes the cancelled invoice valid again; the refusals
// come in their order and change nothing; under FIFO the later sales are costed again; an incoming
// invoice whose goods were partly sold is refused, otherwise its receipt is taken back; and the list
// window runs the voiding from its action.
#include "stock/StockFixture.h"

#include "common/DocumentActions.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicelists/InvoiceListTargets.h"
#include "invoicelists/actions/InvoiceDocumentChecks.h"
#include "invoicelists/actions/InvoiceVoiding.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "support/QuietMainWindowServices.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QTest>
#include <QThread>

using namespace cv;
using cv::test::OtherWorkstation;
using cv::test::ScriptedDialogs;

namespace {

// Compared word for word only where a test passes it to saying(); the other tests script the same
// confirmation by its message ID alone.
const QString kAsk = QStringLiteral("Biztosan le szeretné rontani a számlát?");
// Used in two ways: as the whole warning when an incoming invoice is refused, and as the tail of
// the longer error sentence when the voiding of an outgoing invoice is rolled back.
const QString kNegative =
    QStringLiteral("A raktárkészlet nem mehet mínuszba, ezért a művelet végrehajtása nem lehetséges.");

} // namespace

// All tests share one company schema, built once in initTestCase. Each test seeds its own
// documents with invoice(), sale() and incoming(), sets the balance with stock(), scripts the
// dialogs it expects, runs the voiding and then reads the tables back. The session hooks read
// rights and fill events, so a test steers the permission checks and sees the recorded events
// through these two members.
class TestInvoiceVoiding : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Codes of the one customer and the one product, filled in initTestCase. They stay valid for
    // the whole run because init() clears the document tables but keeps the customer and product
    // rows.
    int customer = 0, alma = 0;
    // The rights the HasRight hook grants at the moment it is asked, so a test can change them
    // between two voidings. The entry "*" grants every right.
    QStringList rights;
    // The id and document of each logged event in the order of logging; the hook drops the other
    // two arguments.
    QList<QPair<int, QString>> events;

    DbConnection& db() { return fx->db(); }
    // A null result converts to 0.0, so a comparison with 0 does not by itself prove that a row
    // was found.
    double value(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toDouble(); }
    // A NULL column and an empty string both compare equal to QString() here; a test that must
    // tell them apart has to do so in its SQL.
    QString text(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toString(); }

    // Inserts the header of a valid outgoing invoice. The amounts are fixed at 1000 net and 1270
    // gross and do not follow the rows added by sale(), so a test that depends on header amounts
    // must pass them in more.
    void invoice(const QString& number, int serial, const QVariantMap& more = {}) {
        QVariantMap row{{"szamlaszam", number}, {"szamlaev", 2026},
                        {"kelt", "2026-03-03"}, {"fizetesimod", 1},
                        {"csopkod", 1},         {"ugyfelkod", customer},
                        {"valutanem", "Ft"},    {"netto", 1000.0},
                        {"brutto", 1270.0},     {"tipus", "1"},
                        {"stornoszam", ""},     {"szamlasorszam", serial},
                        {"fokonyv", 0},         {"egyedicim", "Alma Kft."}};
        // QVariantMap::insert replaces the value of an existing key, so an entry in more wins over
        // the default of the same name.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        fx->insert("kimeno", row);
    }
    // Adds one ledger row for a document and returns the number under which the tests later find
    // it as sorszam in konyv and konyv2. A positive quantity is goods gone out of warehouse 1; a
    // storno invoice uses a negative one, so that voiding it takes the goods out again.
    int sale(const QString& number, double quantity, double price, const QVariantMap& more = {},
             const QVariantMap& konyv2 = {}) {
        QVariantMap row{{"bizonylatszam", number}, {"forras", 1}, {"netto", quantity * price}, {"knetto", 0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        // The movement code and the product are read after the merge, so a test can override them
        // through more like any other column. Without an override the row is an "S" movement of
        // alma.
        return fx->ledger(row.value("mozgaskod", "S").toString(), row.value("arukod", alma).toInt(), quantity,
                          price, row, konyv2);
    }
    // Sets the balance to an absolute figure instead of adding to it, so the tests call it after
    // their ledger rows. The upsert lets it run whether or not the warehouse already has a row for
    // the product.
    void stock(int warehouse, double quantity) {
        db().exec(
            "INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) VALUES (?, ?, ?, 0) ON CONFLICT "
            "(rakkod, arukod) DO UPDATE SET mennyiseg = excluded.mennyiseg",
            {warehouse, alma, quantity});
        // The product's own total is set to the same figure as the warehouse balance. The two
        // agree only as long as the tests keep goods in a single warehouse.
        db().exec("UPDATE aru2 SET mennyiseg = ? WHERE kod = ?", {quantity, alma});
    }
    // Reads warehouse 1 only. A missing row reads as 0 as well, which is why the test for a sale
    // without stock issue counts the rows instead.
    double onHand() { return value("SELECT mennyiseg FROM rakkesz WHERE rakkod = 1 AND arukod = ?", {alma}); }

    bool voidOutgoing(const QString& number) {
        InvoiceDocumentChecks checks(db());
        return InvoiceVoiding(checks).DoRontasMeghiv(number);
    }
    // Incoming invoices are addressed by their kod, not by the number printed on them, and the
    // checks object is built with its second argument set to true.
    bool voidIncoming(int id) {
        InvoiceDocumentChecks checks(db(), true);
        return InvoiceVoiding(checks).BejovoRontottExecute(id);
    }
    // Seeds a valid incoming invoice together with its receipt. Every one has the number "SZ-100",
    // so only the id tells two of them apart. The quantity must not be zero, because the unit
    // price is net / quantity: 1000 over 10 pieces gives 100.
    void incoming(int id, double quantity, double net) {
        fx->insert("bejovo", {{"kod", id},
                              {"szamlaszam", "SZ-100"},
                              {"kelt", "2026-03-03"},
                              {"fizetesimod", 1},
                              {"csopkod", 1},
                              {"rontott", 0},
                              {"ugyfelkod", customer},
                              {"ugyfelcimkod", 0},
                              {"valutanem", "Ft"},
                              {"hazikod", 0},
                              {"fokonyv", 0},
                              {"naplofokonyv", 0},
                              {"netto", net},
                              {"brutto", net * 1.27},
                              {"kiegyenlitve", 0.0},
                              {"afanelkul", 0},
                              {"kegysegar", 2},
                              {"kmennyiseg", 2},
                              {"knetto", 0},
                              {"egyedicim", "Körte Zrt."}});
        // The receipt names the invoice by its id written as text, so the tests look for
        // bizonylatszam '1'. Source and target are the reverse of a sale: the goods come from the
        // customer code into warehouse 1.
        fx->ledger("Q", alma, quantity, net / quantity,
                   {{"bizonylatszam", QString::number(id)},
                    {"cel", 1},
                    {"forras", customer},
                    {"netto", net},
                    {"datum", "2026-03-03"}});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 2, 0, 0, 0, 0);
        fx->movementCodes();
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        // The customer's last purchase looks through the company's years.
        fx->dm().RendszerConnection.exec("CREATE TABLE IF NOT EXISTS evek (cegnev varchar(50), ev smallint, "
                                         "adatbazis varchar(250))");
        customer = fx->customer("Alma Kft.");
        alma = fx->product("ALMA", "Alma");
        // The hook looks at rights on each call instead of copying it, so an assignment in the
        // middle of a test takes effect at once.
        Session().HasRight = [this](const QString& r) { return rights.contains(r) || rights.contains("*"); };
        Session().LogEvent = [this](int id, int, const QString&, const QString& document) {
            events.append({id, document});
        };
    }
    // Both hooks capture this, so they are removed here and cannot be called later with a pointer
    // to a destroyed test object.
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        Session().LogEvent = nullptr;
        fx.reset();
    }
    // Runs before every test function and before every row of a data-driven one, so each case
    // starts from the same empty documents and the same settings.
    void init() {
        fx->clear({"kimeno", "bejovo", "konyv", "konyv2", "kszallito", "kszallitoszamla", "penztargep_blokk",
                   "gyariszam", "rakkesz", "vmegrendeles", "szmegrendeles"});
        // The product row outlives the tests, so its quantity and its balance figures have to be
        // zeroed by hand; otherwise the sums of one test would leak into the next.
        db().exec("UPDATE aru2 SET mennyiseg = 0, merlegdb = 0, merlegar = 0, szolgaltatas = 0");
        // The baseline the tests rely on: issued invoices may be voided, stock may not go
        // negative, no cost calculation runs and serial numbers are kept. A test that needs
        // something else overrides the setting after this point.
        fx->setting("Szamla ronthato", "1");
        fx->setting("Raktarkeszlet mehet minuszba", "0");
        fx->setting("Keszletertek szamitasa", "Nem számol");
        fx->setting("Gyari szam kezelese", "1");
        rights = {"*"};
        events.clear();
        // A guard left held by an earlier test would make every following voiding do nothing.
        // Checking here shows that directly instead of as a puzzling refusal later on.
        QVERIFY(InvoiceListActionIdle());
    }

    // The goods come back to the warehouse with their serial number, the advance item gets the
    // deducted amount back, the header is voided with its ledger flag inverted, and event 11001 is
    // recorded.
    void voidedInvoiceGivesBackStockSerialsAndAdvance() {
        // The advance invoice starts with nothing left of its amount, as if N1 had used up the
        // whole 1270. Any remainder found afterwards must therefore come from the voiding.
        invoice("E1", 1, {{"tipus", "4"}, {"elolegfennmarado", 0.0}});
        const int advance = sale("E1", 1, 1000, {{"arukod", 0}}, {{"fennmarado", 0.0}, {"rejtett", 0}});
        invoice("N1", 2);
        sale("N1", 2, 500, {}, {{"gyariszam", "SN-1"}});
        // The deduction row: -1000 net and -270 VAT, so -1270 gross, tied to the advance item
        // through elolegszam. It carries no product, so it must not move stock.
        sale("N1", 1, -1000, {{"arukod", 0}, {"afakulcs", 27.0}, {"afaertek", -270.0}, {"netto", -1000.0}},
             {{"elolegszam", advance}});
        stock(1, 3);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").saying(kAsk).answer(mrYes);
        QVERIFY(voidOutgoing("N1"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // 3 on hand plus the 2 sold on N1 gives 5.
        QCOMPARE(onHand(), 5.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {alma}), 5.0);
        // init() emptied gyariszam, so this row was created by the voiding, with the full quantity
        // of the sales row.
        QCOMPARE(
            value("SELECT mennyiseg FROM gyariszam WHERE arukod = ? AND raktarkod = 1 AND gyariszam = 'SN-1'",
                  {alma}),
            2.0);
        // The remainder was 0 and the deduction was 1270 gross, so the item has 1270 left again.
        // The header of E1 must show the same figure, since both places keep it.
        QCOMPARE(value("SELECT fennmarado FROM konyv2 WHERE sorszam = ?", {advance}), 1270.0);
        QCOMPARE(value("SELECT elolegfennmarado FROM kimeno WHERE szamlaszam = 'E1'"), 1270.0);
        // Packs two flags into one number: rontott 1 plus ten times fokonyv 1 is 11. Fokonyv was
        // inserted as 0, so the 1 shows that it was inverted.
        QCOMPARE(value("SELECT rontott + 10 * fokonyv FROM kimeno WHERE szamlaszam = 'N1'"), 11.0);
        // Both rows of N1 count, the goods and the deduction; the row of the advance invoice
        // itself stays valid because it belongs to E1.
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE bizonylatszam = 'N1' AND rontott = 1"), 2.0);
        QCOMPARE(events, (QList<QPair<int, QString>>{{11001, "N1"}}));
        QVERIFY(InvoiceListActionIdle());
    }

    // The delivery notes, receipts and order confirmations the invoice invoiced are free again; the
    // reversal rows of its one delivery note are voided with the stock they moved.
    void voidedInvoiceUnlinksItsSources() {
        invoice("N1", 1);
        sale("N1", 2, 500);
        // This row carries the delivery note's number instead of the invoice's. What ties it to N1
        // is the kszallito row inserted next, whose szamla names the invoice.
        sale("N1", 2, 500, {{"mozgaskod", "V"}, {"bizonylatszam", "SZ-1"}});
        fx->insert("kszallito", {{"sorszam", 1}, {"azonosito", "SZ-1"}, {"evszam", 2026}, {"szamla", "N1"}});
        fx->insert("penztargep_blokk", {{"datum", "2026-03-03"},
                                        {"netto", 1.0},
                                        {"afaertek", 0.0},
                                        {"brutto", 1.0},
                                        {"kpfizetve", 1.0},
                                        {"knetto", 0},
                                        {"kbrutto", 0},
                                        {"kafaertek", 0},
                                        {"raktar", 1},
                                        {"szamlaszam", "N1"},
                                        {"fizetesimod", 1}});
        fx->insert("vmegrendeles", {{"kod", 7},
                                    {"azonosito", "V-7"},
                                    {"evszam", 2026},
                                    {"bkelt", "2026-03-01"},
                                    {"kkelt", "2026-03-01"},
                                    {"netto", 0.0},
                                    {"brutto", 0.0},
                                    {"valutakod", 1},
                                    {"szallitokod", 1},
                                    {"szamlaszam", "N1"}});
        stock(1, 4);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        QVERIFY(voidOutgoing("N1"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The S row gives 2 back, the V row takes them: the delivery note still holds its goods out.
        QCOMPARE(onHand(), 4.0);
        // One row of the invoice and one of the delivery note.
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE rontott = 1"), 2.0);
        QCOMPARE(text("SELECT szamla FROM kszallito WHERE sorszam = 1"), QString());
        QCOMPARE(text("SELECT szamlaszam FROM penztargep_blokk"), QString());
        QCOMPARE(text("SELECT szamlaszam FROM vmegrendeles WHERE kod = 7"), QString());
    }

    // An invoice in a foreign currency carries the suffix; its delivery notes name it without.
    void currencyInvoiceUnlinksItsDeliveryNotes() {
        invoice("N1/V", 1);
        sale("N1/V", 1, 500);
        fx->insert("kszallito", {{"sorszam", 1}, {"azonosito", "SZ-1"}, {"evszam", 2026}, {"szamla", "N1"}});
        fx->insert("kszallito", {{"sorszam", 2}, {"azonosito", "SZ-2"}, {"evszam", 2026}, {"szamla", "N2"}});
        stock(1, 0);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        QVERIFY(voidOutgoing("N1/V"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The coalesce would show a NULL as "-", so ",N2" says two things: the first note was set
        // to an empty string, not to NULL, and the note of another invoice kept its link.
        QCOMPARE(text("SELECT string_agg(coalesce(szamla, '-'), ',' ORDER BY sorszam) FROM kszallito"),
                 QString(",N2"));
    }

    // A balance going below zero refuses the voiding with the reason and leaves everything as it
    // was: here a storno invoice whose voiding takes its goods out again.
    void negativeStockRefusesAndRollsBack() {
        // N7 and S6 name each other through stornoszam, and only S6 has the storno flag. The
        // voiding of a storno invoice depends on both directions of this link.
        invoice("N7", 1, {{"stornoszam", "S6"}});
        sale("N7", 2, 500);
        invoice("S6", 2, {{"storno", 1}, {"stornoszam", "N7"}});
        sale("S6", -2, 500);
        // One piece is on hand and voiding S6 has to take out 2, which would give 1 - 2 = -1.
        stock(1, 1);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        // The refusal arrives as an error after the confirmation, with the reason appended to the
        // general sentence, because the balance fails only once the voiding is under way.
        dialogs.expect(DialogKind::Error, "MSG_SZAMLA_RONTAS_HIBA")
            .saying("A rontás funkció közben hiba lépett fel, ezért a művelet nem lehetséges: " + kNegative);
        QVERIFY(!voidOutgoing("S6"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(onHand(), 1.0);
        // The checks go through each place a voiding writes to: the product total, the ledger
        // rows, the header, the link on the cancelled invoice and the event log. One changed value
        // would mean that part of the work survived the rollback.
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {alma}), 1.0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE rontott = 1"), 0.0);
        QCOMPARE(value("SELECT rontott FROM kimeno WHERE szamlaszam = 'S6'"), 0.0);
        QCOMPARE(text("SELECT stornoszam FROM kimeno WHERE szamlaszam = 'N7'"), QString("S6"));
        QVERIFY(events.isEmpty());
        QVERIFY(InvoiceListActionIdle());
    }

    // Voiding a storno invoice makes the invoice it cancelled valid again, with its delivery note
    // and the delivery notes it was made from.
    void voidedStornoMakesTheCancelledInvoiceValid() {
        // The state a cancellation leaves behind: note SZ-3, which N7 points to through szallito,
        // is voided together with its ledger row, and note SZ-4 has lost its invoice number. For
        // SZ-4 only the kszallitoszamla row still remembers that it belonged to N7.
        fx->insert("kszallito", {{"sorszam", 3}, {"azonosito", "SZ-3"}, {"evszam", 2026}, {"rontott", 1}});
        fx->ledger("Y", alma, 2, 500, {{"bizonylatszam", "SZ-3"}, {"forras", 1}, {"rontott", 1}});
        fx->insert("kszallito", {{"sorszam", 4}, {"azonosito", "SZ-4"}, {"evszam", 2026}, {"szamla", ""}});
        fx->insert("kszallitoszamla", {{"szallito", 4}, {"szamla", "N7"}});
        invoice("N7", 1, {{"stornoszam", "S6"}, {"szallito", 3}});
        sale("N7", 2, 500);
        invoice("S6", 2, {{"storno", 1}, {"stornoszam", "N7"}});
        sale("S6", -2, 500);
        stock(1, 5);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        QVERIFY(voidOutgoing("S6"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // 5 - 2 = 3: only the rows of S6 move stock. The row of SZ-3 becomes valid again without
        // taking its 2 pieces out a second time, which would leave 1.
        QCOMPARE(onHand(), 3.0);
        QCOMPARE(value("SELECT rontott FROM kimeno WHERE szamlaszam = 'S6'"), 1.0);
        QCOMPARE(text("SELECT stornoszam FROM kimeno WHERE szamlaszam = 'N7'"), QString());
        QCOMPARE(value("SELECT rontott FROM kszallito WHERE sorszam = 3"), 0.0);
        QCOMPARE(value("SELECT rontott FROM konyv WHERE bizonylatszam = 'SZ-3'"), 0.0);
        QCOMPARE(text("SELECT szamla FROM kszallito WHERE sorszam = 4"), QString("N7"));
        // The cancelled invoice is an ordinary invoice again: its delivery note comes first.
        dialogs.expect(DialogKind::Warning, "MSG_VAN_HOZZA_SZALLITO")
            .saying("Előbb a számla mellé készült szállítólevelet rontsa! (Szállítólevél száma: SZ-3)");
        // No confirmation is scripted for this second attempt: the delivery note refuses the
        // voiding before the question is asked.
        QVERIFY(!voidOutgoing("N7"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A storno invoice whose voiding would take back more than an advance item has left, or whose
    // advance invoice was voided or cancelled since, is refused and nothing changes.
    void advanceDeductionRefusals_data() {
        QTest::addColumn<QVariantMap>("advanceInvoice");
        QTest::addColumn<QString>("sentence");
        // With an empty map the advance invoice itself is in order, so the refusal can only come
        // from the amount. The other two rows keep the same amounts and change only the state of
        // E1.
        QTest::newRow("remainder below zero")
            << QVariantMap{} << "A számlát nem lehet rontani, mert egy fennmaradó összeg mínuszba menne!";
        QTest::newRow("voided advance invoice")
            << QVariantMap{{"rontott", 1}}
            << "A kiválasztott stornó/helyesbítő számlát nem lehet rontani, mert a hozzá tartozó "
               "stornózott/helyesbített számla egy előlegtételének előlegszámlája rontva lett!";
        QTest::newRow("cancelled advance invoice")
            << QVariantMap{{"stornoszam", "ES1"}}
            << "A kiválasztott stornó/helyesbítő számlát nem lehet rontani, mert a hozzá tartozó "
               "stornózott/helyesbített számla egy előlegtételének előlegszámlája stornózva/helyesbítve "
               "lett!";
    }
    void advanceDeductionRefusals() {
        QFETCH(QVariantMap, advanceInvoice);
        QFETCH(QString, sentence);
        // Added after the fetch, so that E1 is of type "4" in every row whatever else the row
        // sets.
        advanceInvoice.insert("tipus", "4");
        invoice("E1", 1, advanceInvoice);
        const int advance = sale("E1", 1, 1000, {{"arukod", 0}}, {{"fennmarado", 0.0}});
        invoice("N7", 2, {{"stornoszam", "S6"}});
        invoice("S6", 3, {{"storno", 1}, {"stornoszam", "N7"}});
        // The storno row gave 1000 + 270 back to the advance item. Voiding it would take 1270 away
        // from a remainder of 0, leaving -1270.
        sale("S6", 1, 1000, {{"arukod", 0}, {"afakulcs", 27.0}, {"afaertek", 270.0}},
             {{"elolegszam", advance}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        // The question has already been answered with Yes when this refusal comes, so the checks
        // after it confirm that nothing was written by then. The expectation names no message ID;
        // the sentence tells the three cases apart.
        dialogs.expect(DialogKind::Warning, {}).saying(sentence);
        QVERIFY(!voidOutgoing("S6"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT fennmarado FROM konyv2 WHERE sorszam = ?", {advance}), 0.0);
        QCOMPARE(value("SELECT rontott FROM kimeno WHERE szamlaszam = 'S6'"), 0.0);
        QCOMPARE(text("SELECT stornoszam FROM kimeno WHERE szamlaszam = 'N7'"), QString("S6"));
    }

    // An advance invoice is voided under its own right and recorded as such.
    void advanceInvoiceHasItsOwnRightAndEvent() {
        invoice("E1", 1, {{"tipus", "4"}});
        sale("E1", 1, 1000, {{"arukod", 0}}, {{"fennmarado", 1270.0}});
        // The right for ordinary invoices is not enough here, and the refusal comes without a
        // question. The event list at the end holds a single entry, so the refused attempt
        // recorded nothing.
        rights = {"SZAMLA_RONTAS"};
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY");
        QVERIFY(!voidOutgoing("E1"));
        rights = {"ELOLEGSZAMLA_RONTAS"};
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        QVERIFY(voidOutgoing("E1"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(events, (QList<QPair<int, QString>>{{11006, "E1"}}));
    }

    // Two workstations void one invoice: the second waits for the first and is told the invoice
    // changed; the goods come back once.
    void secondWorkstationFindsTheInvoiceChanged() {
        invoice("N1", 1);
        sale("N1", 2, 500);
        stock(1, 3);
        OtherWorkstation other(db().params());
        // The other connection locks the header row before this side goes on, then waits until it
        // is released. Its changes are thus made while this side's voiding is starting, and the
        // lock decides who comes first.
        other.run([](DbConnection& c, OtherWorkstation& self) {
            c.beginTrans();
            c.exec("SELECT 1 FROM kimeno WHERE szamlaszam = 'N1' FOR UPDATE");
            self.reached();
            self.hold();
            c.exec("UPDATE kimeno SET rontott = 1 WHERE szamlaszam = 'N1'");
            c.exec("UPDATE konyv SET rontott = 1 WHERE bizonylatszam = 'N1'");
            c.exec("UPDATE rakkesz SET mennyiseg = mennyiseg + 2 WHERE rakkod = 1");
            // Keeps the changes uncommitted and the row locked for a while, so that the voiding on
            // this side runs into the lock. A plain read during this time would still see the
            // invoice as valid.
            QThread::msleep(300);
            c.commitTrans();
        });
        other.wait();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        dialogs.expect(DialogKind::Warning, "MSG_TETEL_ADAT_VALTOZOTT")
            .saying(
                "A tétel adatai módosultak, ezért a funkció végrehajtása nem lehetséges.Frissítse a listát, "
                "majd ismételje meg a műveletet!");
        other.release();
        QVERIFY(!voidOutgoing("N1"));
        other.join();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // 3 + 2 = 5, all of it from the other workstation; a second voiding would have made it 7.
        QCOMPARE(onHand(), 5.0);
        QVERIFY(events.isEmpty());
    }

    // A storno invoice whose cancelled invoice no longer names it is not voided, and nothing changes.
    void aStornoWithoutItsCancelledInvoiceIsNotVoided() {
        // S6 still names N7, but N7 no longer names S6, so the pair is linked in one direction
        // only.
        invoice("N7", 1, {{"stornoszam", ""}});
        sale("N7", 2, 500);
        invoice("S6", 2, {{"storno", 1}, {"stornoszam", "N7"}});
        sale("S6", -2, 500);
        stock(1, 5);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        dialogs.expect(DialogKind::Warning, "MSG_ELTUNT_STORNIROZOTT")
            .saying("A számlához tartozó helyesbített számla nem található");
        QVERIFY(!voidOutgoing("S6"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT rontott FROM kimeno WHERE szamlaszam = 'S6'"), 0.0);
        QCOMPARE(onHand(), 5.0);
        QVERIFY(events.isEmpty());
    }

    // An incoming invoice the ledger-posting module recorded as posted asks first; No leaves it.
    void aPostedIncomingInvoiceAsksBeforeItIsVoided() {
        // Nothing hands this object on to the voiding, so it has to stay alive in this scope until
        // voidIncoming has returned. It plays a ledger module that is active and reports every
        // item as posted.
        struct PostedServices : test::QuietMainWindowServices {
            QList<int> asked;
            bool LedgerLinkActive() const override { return true; }
            bool LedgerPostedItem(const QString& altipus, const QString&, int sorszam, int& serial,
                                  QDateTime& date) override {
                // The id is stored negated when the document type is another one, so the later
                // comparison with {1} proves the type and the id together.
                asked << (altipus == QLatin1String("BEJOVO SZAMLA") ? sorszam : -sorszam);
                serial = 7;
                date = QDateTime(QDate(2024, 5, 6), QTime(14, 5, 9));
                return true;
            }
        } services;
        incoming(1, 10, 1000);
        stock(1, 10);
        ScriptedDialogs dialogs;
        // Matches only the part of the sentence with the serial 7 returned above; the date in
        // front of it is left unchecked.
        dialogs.expect(DialogKind::Confirmation, "MSG_RONTAS_FELADVA")
            .containing("dátummal (feladási sorszám: 7) fel lett adva")
            .answer(mrNo);
        QVERIFY(!voidIncoming(1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(services.asked, QList<int>{1});
        QCOMPARE(value("SELECT rontott FROM bejovo WHERE kod = 1"), 0.0);
        QCOMPARE(onHand(), 10.0);
        QVERIFY(InvoiceListActionIdle());
    }

    // Another workstation voids the incoming invoice while this one asks: the second voiding is
    // refused and the goods leave the stock once.
    void anIncomingInvoiceVoidedMeanwhileIsNotVoidedTwice() {
        incoming(1, 10, 1000);
        stock(1, 10);
        OtherWorkstation other(db().params());
        other.run([](DbConnection& c, OtherWorkstation& self) {
            c.beginTrans();
            c.exec("SELECT 1 FROM bejovo WHERE kod = 1 FOR UPDATE");
            self.reached();
            self.hold();
            c.exec("UPDATE bejovo SET rontott = 1 WHERE kod = 1");
            c.exec("UPDATE konyv SET rontott = 1 WHERE bizonylatszam = '1'");
            c.exec("UPDATE rakkesz SET mennyiseg = mennyiseg - 10 WHERE rakkod = 1");
            QThread::msleep(300);
            c.commitTrans();
        });
        other.wait();
        ScriptedDialogs dialogs;
        // The invoice still looks valid when the question is asked, since the other change is not
        // yet committed. The refusal after the Yes shows that the state is read again before
        // anything is written.
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        dialogs.expect(DialogKind::Warning, "MSG_A_KIVALASZTOTT_SZAMLA_RONTOTT")
            .saying("A kiválasztott számla le van rontva !");
        other.release();
        QVERIFY(!voidIncoming(1));
        other.join();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // 10 - 10 = 0 by the other workstation alone; a second voiding would have ended at -10.
        QCOMPARE(onHand(), 0.0);
        QVERIFY(events.isEmpty());
    }

    // Goods of the incoming invoice leave on another workstation while this one asks: the voiding
    // would take the stock below zero and is refused.
    void goodsIssuedMeanwhileRefuseTheIncomingVoiding() {
        incoming(1, 10, 1000);
        stock(1, 10);
        OtherWorkstation other(db().params());
        other.run([this](DbConnection& c, OtherWorkstation& self) {
            c.beginTrans();
            // Here the stock row is locked and not the invoice, which stays valid throughout. The
            // conflict can only be noticed on the balance.
            c.exec("SELECT 1 FROM rakkesz WHERE rakkod = 1 AND arukod = ? FOR UPDATE", {alma});
            self.reached();
            self.hold();
            c.exec("UPDATE rakkesz SET mennyiseg = mennyiseg - 4 WHERE rakkod = 1 AND arukod = ?", {alma});
            QThread::msleep(300);
            c.commitTrans();
        });
        other.wait();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        // The balance of 10 covers the receipt when the question is asked, so the confirmation
        // still appears. Afterwards only 10 - 4 = 6 are left for the 10 to be taken back, and the
        // voiding is refused.
        dialogs.expect(DialogKind::Warning, "MSG_NEM_LEHET_RONTANI").saying(kNegative);
        other.release();
        QVERIFY(!voidIncoming(1));
        other.join();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT rontott FROM bejovo WHERE kod = 1"), 0.0);
        QCOMPARE(onHand(), 6.0);
        QVERIFY(events.isEmpty());
    }

    // The customer data sheet voids an invoice of its customer through the list.
    void customerSheetVoidsAnInvoice() {
        RegisterInvoiceListTargets();
        // Runs when the scope is left, also when a failed QVERIFY returns early, so the registered
        // target does not stay behind for the tests that follow.
        const test::Finally targets([] { DocumentActions().Unregister(DocumentKind::OutgoingInvoice); });
        invoice("K1", 0, {{"tipus", "3"}});
        // Movement "E" stands for a sale that issues no goods, so no balance is seeded and the
        // voiding must not create one.
        sale("K1", 1, 100, {{"mozgaskod", "E"}});
        DocumentRow row;
        row.kind = DocumentKind::OutgoingInvoice;
        row.number = "K1";
        row.customer = customer;
        DocumentActionContext context;
        context.customerCode = customer;
        QVERIFY(DocumentActions().Offers(DocumentKind::OutgoingInvoice, DocumentAction::Void));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        QVERIFY(DocumentActions().Run(DocumentAction::Void, row, context));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT rontott FROM kimeno WHERE szamlaszam = 'K1'"), 1.0);
        // A manual invoice without stock issue changes no stock.
        QCOMPARE(value("SELECT count(*) FROM rakkesz"), 0.0);
    }

    // The refusals, each with its sentence, in their order; none changes anything.
    void refusalsChangeNothing_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("allowed");
        // The dialog kind travels through the data table as an int and is cast back when the
        // expectation is set up.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sentence");
        // K1 is a manual invoice, and the right given here covers ordinary ones only; the list
        // test voids such an invoice with KSZAMLA_RONTAS.
        QTest::newRow("no right for a manual invoice")
            << "K1"
            << "SZAMLA_RONTAS"
            << "1" << int(DialogKind::Warning)
            << "A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen kapcsolatba a "
               "rendszergazdával!";
        // The only row that switches the setting off. Every right is granted, so it is the setting
        // alone that refuses.
        QTest::newRow("computer-issued invoice")
            << "N1"
            << "*"
            << "0" << int(DialogKind::Information)
            << "A jelenleg érvényes jogszabályok értelmében a számítógéppel kiállított számlák nem "
               "ronthatók.\nKérjük, használja a stornózás funkciót!";
        QTest::newRow("cancelled invoice")
            << "C1"
            << "*"
            << "1" << int(DialogKind::Warning) << "Helyesbített vagy stornírozott számlát nem ronthat!";
        QTest::newRow("valid delivery note with it")
            << "D1"
            << "*"
            << "1" << int(DialogKind::Warning)
            << "Előbb a számla mellé készült szállítólevelet rontsa! (Szállítólevél száma: SZ-9)";
        // S1 is a storno invoice and voided as well, and the storno sentence is the one expected.
        // R1 below is only voided and gets the general sentence.
        QTest::newRow("voided storno invoice")
            << "S1"
            << "*"
            << "1" << int(DialogKind::Warning) << "Rontott helyesbítő vagy stornó számlát nem ronthat !";
        QTest::newRow("voided invoice")
            << "R1"
            << "*"
            << "1" << int(DialogKind::Warning) << "A kiválasztott számla le van rontva !";
    }
    void refusalsChangeNothing() {
        QFETCH(QString, number);
        QFETCH(QString, right);
        QFETCH(QString, allowed);
        QFETCH(int, kind);
        QFETCH(QString, sentence);
        rights = {right};
        fx->setting("Szamla ronthato", allowed);
        // All five invoices exist in every case, and only the one under test gets a ledger row.
        // That keeps the final counts the same for every row of the table.
        invoice("K1", 0, {{"tipus", "2"}});
        invoice("N1", 1);
        invoice("C1", 2, {{"stornoszam", "X9"}});
        invoice("D1", 3, {{"szallito", 9}});
        fx->insert("kszallito", {{"sorszam", 9}, {"azonosito", "SZ-9"}, {"evszam", 2026}});
        invoice("S1", 4, {{"storno", 1}, {"stornoszam", "X8"}, {"rontott", 1}});
        invoice("R1", 5, {{"rontott", 1}});
        sale(number, 1, 100);
        stock(1, 1);
        ScriptedDialogs dialogs;
        // A single dialog is scripted, so each of these refusals comes before the confirmation.
        dialogs.expect(DialogKind(kind), {}).saying(sentence);
        QVERIFY(!voidOutgoing(number));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(onHand(), 1.0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE rontott = 1"), 0.0);
        // S1 and R1 were inserted as voided; a count of 3 would mean that the refused invoice was
        // voided after all.
        QCOMPARE(value("SELECT count(*) FROM kimeno WHERE rontott = 1"), 2.0);
        QVERIFY(InvoiceListActionIdle());
    }

    // A voiding that runs already makes a second start do nothing.
    void secondStartWhileOneRunsDoesNothing() {
        invoice("N1", 1);
        sale("N1", 1, 100);
        // Holds the same guard a running voiding holds, until the end of the test. The second
        // start must return false without showing any dialog.
        InvoiceListActionGuard running;
        ScriptedDialogs dialogs;
        QVERIFY(!voidOutgoing("N1"));
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(value("SELECT rontott FROM kimeno WHERE szamlaszam = 'N1'"), 0.0);
    }

    // Under FIFO a later sale of the product takes the receipts the voided invoice had taken, and
    // its invoice's margin follows.
    void fifoCostsTheLaterSalesAgain() {
        // Set before the voiding runs, because init() has switched the cost calculation off.
        fx->setting("Keszletertek szamitasa", "FIFO");
        fx->ledger("B", alma, 5, 100, {{"bizonylatszam", "1"}, {"cel", 1}});
        fx->ledger("B", alma, 5, 200, {{"bizonylatszam", "2"}, {"cel", 1}});
        invoice("N1", 1);
        // N1 used up the first receipt: 5 pieces at a cost of 100 sold for 300 give a margin of 5
        // * 200 = 1000. N2 was left with the receipt at 200, so its margin is 5 * 100 = 500.
        sale("N1", 5, 300, {{"beszerzesiar", 100.0}, {"arres", 1000.0}});
        invoice("N2", 2, {{"arres", 500.0}});
        const int later = sale("N2", 5, 300, {{"beszerzesiar", 200.0}, {"arres", 500.0}, {"kegysegar", 2}});
        stock(1, 0);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        QVERIFY(voidOutgoing("N1"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // With N1 out of the way, the first receipt at 100 falls to N2, and its margin rises to 5
        // * (300 - 100) = 1000, in the ledger row and in the invoice header alike.
        QCOMPARE(value("SELECT beszerzesiar FROM konyv WHERE sorszam = ?", {later}), 100.0);
        QCOMPARE(value("SELECT arres FROM konyv WHERE sorszam = ?", {later}), 1000.0);
        QCOMPARE(value("SELECT arres FROM kimeno WHERE szamlaszam = 'N2'"), 1000.0);
    }

    // An incoming invoice whose goods were partly sold is refused, unless negative stock is allowed.
    void incomingWithPartlySoldGoodsIsRefused() {
        incoming(1, 10, 1000);
        // 10 pieces came in and 4 are left, so taking the receipt back would give 4 - 10 = -6. The
        // shortage exists from the start, so the warning comes without a confirmation before it.
        stock(1, 4);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_NEM_LEHET_RONTANI").saying(kNegative);
        QVERIFY(!voidIncoming(1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT rontott FROM bejovo WHERE kod = 1"), 0.0);
        QCOMPARE(onHand(), 4.0);
        // The same invoice and balance are tried again with only this setting changed, and now the
        // voiding goes through and leaves the -6.
        fx->setting("Raktarkeszlet mehet minuszba", "1");
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").saying(kAsk).answer(mrYes);
        QVERIFY(voidIncoming(1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(onHand(), -6.0);
    }

    // A voided incoming invoice takes its goods and their value out again and reopens the supplier
    // orders it received; event 11005.
    void voidedIncomingInvoiceTakesBackTheReceipt() {
        incoming(1, 10, 1000);
        stock(1, 10);
        // The running balance is seeded to match the receipt exactly, 10 pieces worth 1000, so a
        // complete reversal brings both figures to 0.
        db().exec("UPDATE aru2 SET merlegdb = 10, merlegar = 1000 WHERE kod = ?", {alma});
        // The order is marked as closed and names the invoice by its id "1", not by its number
        // "SZ-100".
        fx->insert("szmegrendeles", {{"kod", 5},
                                     {"azonosito", "M-5"},
                                     {"evszam", 2026},
                                     {"kelt", "2026-03-01"},
                                     {"netto", 0.0},
                                     {"brutto", 0.0},
                                     {"valutakod", 1},
                                     {"szallitokod", 1},
                                     {"szamlaszam", "1"},
                                     {"lezart", 1}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        QVERIFY(voidIncoming(1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT rontott FROM bejovo WHERE kod = 1"), 1.0);
        QCOMPARE(value("SELECT rontott FROM konyv WHERE bizonylatszam = '1'"), 1.0);
        QCOMPARE(onHand(), 0.0);
        QCOMPARE(value("SELECT mennyiseg + merlegdb + merlegar FROM aru2 WHERE kod = ?", {alma}), 0.0);
        // The link must become an empty string and not NULL: in SQL a NULL operand would make the
        // whole concatenation NULL, and the text would no longer be "/0".
        QCOMPARE(text("SELECT szamlaszam || '/' || lezart FROM szmegrendeles WHERE kod = 5"), QString("/0"));
        QCOMPARE(events, (QList<QPair<int, QString>>{{11005, "1"}}));
    }

    // The list's action voids the selected invoice and shows it voided.
    void listActionVoidsTheSelectedInvoice() {
        // A manual invoice of type "2" whose row is an ordinary "S" movement, so unlike the one
        // voided from the customer sheet it does give its piece back to stock.
        invoice("K1", 0, {{"tipus", "2"}});
        sale("K1", 1, 100);
        stock(1, 0);
        rights = {"KSZAMLA_RONTAS"};
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        // The action works on the selected row, so the invoice has to be located before its state
        // is looked at.
        QVERIFY(form.LocateInvoice("K1"));
        QVERIFY(form.Rontott->isEnabled());
        QCOMPARE(form.Rontott->toolTip(), QString("Számla rontása"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLAT_BIZTOS_RONTJA").answer(mrYes);
        // trigger() calls the connected slots directly, so the voiding has finished when the next
        // line checks the dialogs.
        form.Rontott->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form.CurrentKey(), QString("K1"));
        // Reads the value from the list's own data and not from the database, which shows that the
        // list was refreshed. The selection must still be on K1 for this to mean anything.
        QCOMPARE(form.List().fieldValue("rontott").toInt(), 1);
        QCOMPARE(onHand(), 1.0);
        form.close();
    }
};

// QTest finds the test slots through the class's meta-object. Because the Q_OBJECT class is
// defined in a .cpp, its moc output has to be included at the end, after the class definition.
CV_TEST_MAIN(TestInvoiceVoiding)
#include "test_invoicevoiding.moc"
