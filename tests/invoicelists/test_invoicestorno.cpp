// SPDX-License-Identifier: LicenseRef-Corvantis
// The storno invoice on a company schema: invoices written by the invoice save are cancelled, and the
// test reads what the one transaction left: the numbers, the negated header and lines, the stock
// given back, the links on both invoices, the payments, the advances, and the refusals that leave
// nothing behind.
#include "common/InvoiceTestLines.h"
#include "common/NumberedEventLog.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicelists/storno/InvoiceStorno.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "platform/DbStatementTrace.h"
#include "platform/PgParams.h"
#include "platform/PgSession.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QScopeGuard>
#include <QSqlRecord>

using namespace cv;

namespace {

// The "today" handed to the invoice save and to the storno, so the expected numbers and dates do
// not follow the clock. The previous year is therefore 2025.
const QDate kToday(2026, 3, 10);

// One call of the session's LogEvent hook. inTransaction is noted during the call, because by the
// time a test looks, the transaction has ended and the question could no longer be answered.
struct Logged {
    int id = 0;
    QString remark;
    QString document;
    bool inTransaction = false;
};

} // namespace

// A test writes an invoice with invoice(), which goes through the real invoice save, cancels it
// with InvoiceStorno::Issue or refusal(), then reads the tables with plain SQL. The fixture lives
// for the whole class, but init() empties the document, stock and product tables before each test.
// That is why a test's first invoice is 1/2026 and its storno 2/2026, and why several UPDATE
// statements here need no WHERE.
class TestInvoiceStorno : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Created once in initTestCase and not touched by init(), so its code stays valid for every
    // invoice the tests save.
    int customer = 0;
    // Filled by the hook set in initTestCase and emptied by init(). After one invoice and its
    // storno, entry 0 comes from the invoice save and entry 1 from the storno.
    QList<Logged> events;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    // Without a result the record is empty and its values read as null, 0 or an empty string, so a
    // test that expects more than these also notices a missing row.
    QSqlRecord row(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q = db().exec(sql, params);
        return q.next() ? q.record() : QSqlRecord();
    }
    // Gives back the product's code, by which the tests find its stock. onHand is the quantity the
    // later stock figures are counted from.
    int stocked(const QString& code, double onHand, const QVariantMap& columns = {}) {
        return test::StockedProduct(*fx, code, onHand, columns);
    }
    // The price is in the invoice's currency and the rate turns it into forints: 3 pieces at 10
    // with a rate of 400 make a net of 12000 on the line.
    InvoiceLine line(int product, double quantity, double price, double rate = 1) {
        return test::EditorLine(db(), product, quantity, price, 0, rate);
    }
    // An invoice as the invoice window saves it (payment mode 2 by transfer, 1 in cash).
    QString invoice(const QList<InvoiceLine>& lines, int paymentMode = 2, bool euro = false,
                    const QVariantMap& extra = {}) {
        // The document is put together by hand, so the order matters: header first, then the
        // caller's extra columns over it, then lines, currency and settings, and the totals only
        // when all of these are in place.
        InvoiceDocument doc;
        doc.today = kToday;
        const QDateTime issued(kToday, QTime(0, 0));
        // Mode 2 is due 8 days after issue and has no payment date. Any other mode counts as cash:
        // due and paid on the day of issue.
        doc.header = {{"UGYFELKOD", customer},
                      {"KELT", issued},
                      {"TELJESITES", issued},
                      {"ESEDEKESSEG", issued.addDays(paymentMode == 2 ? 8 : 0)},
                      {"KIFIZETES", paymentMode == 2 ? QVariant() : QVariant(issued)},
                      {"FIZETESIMOD", paymentMode},
                      {"TIPUS", "1"},
                      {"SZAMLAEV", kToday.year()},
                      {"VALUTANEM", euro ? "EUR" : "Ft"},
                      {"AFAVALUTANEM", "Ft"},
                      {"EGYEDICIM", "Vevő Kft.\r\n"},
                      {"PELDANYSZAM", 1},
                      {"SZALLITOKOD", 1},
                      {"FOKONYV", true},
                      {"ENGEDMENYSZAZALEK", 100}};
        // insert() replaces the value of a key already present, so extra can override the defaults
        // above as well as add columns.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            doc.header.insert(it.key(), it.value());
        doc.lines = lines;
        doc.baseCurrencyName = QStringLiteral("Ft");
        // Codes 1 and 2 are the currencies created in initTestCase. This rate belongs to the
        // document alone; each line carries the rate it was given in line().
        doc.currencyCode = euro ? 2 : 1;
        doc.baseCurrency = !euro;
        doc.documentRate = euro ? 400 : 1;
        // Decimals, settings and number parts are read anew for each invoice. A setting written
        // before invoice() therefore applies to the invoice, and one written after it applies only
        // to the storno.
        doc.decimals = InvoiceDecimals::FromSession();
        doc.settings = InvoiceSaveSettings::Read();
        doc.numberParts = InvoiceNumberParts::Read(euro);
        // Taken from the same key that goes into the header, so the two cannot disagree. Without
        // the key it is false.
        doc.kind.Corrective = extra.value("HELYESBITO").toBool();
        doc.proposedSerialYear = QStringLiteral("?");
        // Has to come after the lines, rates and decimals are filled in, and before Save, which
        // gets the finished header.
        OutgoingInvoiceSave::PrepareHeaderTotals(doc);
        return OutgoingInvoiceSave::Save(doc).number;
    }
    // Both dates differ from those invoice() writes: fulfilment on 11 March instead of 10, due on
    // 19 March instead of 18. A storno that merely copied the cancelled invoice's dates would
    // show.
    StornoRequest request(const QString& number, int paymentMode = 2) {
        StornoRequest r;
        r.invoiceNumber = number;
        r.paymentMode = paymentMode;
        r.fulfilment = kToday.addDays(1);
        r.dueDate = kToday.addDays(9);
        r.today = kToday;
        return r;
    }
    // Gives the sentence of the refusal, or an empty string when the storno was issued, in which
    // case it stays in the database. Other exceptions pass through and fail the test.
    QString refusal(const StornoRequest& r) {
        try {
            InvoiceStorno::Issue(r);
        } catch (const EStornoRefused& e) {
            return e.message();
        }
        return QString();
    }
    // One string for each record, its cells separated by spaces, which is how the expected values
    // below are written.
    QStringList rows(const QString& sql, const QVariantList& params = {}) { return fx->rows(sql, params); }
    // The figures of rows() with the opposite sign.
    static QStringList negated(const QStringList& figures) {
        QStringList out;
        for (const QString& row : figures) {
            QStringList cells = row.split(QLatin1Char(' '));
            // Works on the text of the cells: "-5" becomes "5", "32000" becomes "-32000", and "0"
            // stays as it is, since a negated zero is read back without a sign. The row is split
            // at spaces, so it suits columns of numbers only.
            for (QString& c : cells)
                c = c.startsWith(QLatin1Char('-')) ? c.mid(1)
                    : c == QLatin1String("0")      ? c
                                                   : QLatin1Char('-') + c;
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }

private slots:
    // Holds what all the tests share and init() leaves alone: currencies, the VAT rate, the
    // warehouse, payment modes, the customer and the event hook.
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        fx->vat("27", 27);
        fx->warehouse(1);
        // esed is the number of due days. The storno's payment state turns on it: mode 1 with 0
        // days counts as paid at once, mode 2 with 8 days stays open.
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}, {"esed", 0}, {"kiegyenlitheto", 1}});
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        customer = fx->customer("Vevő Kft.", {{"fokszamvevo", "311"}});
        Session().BaseCurrencyCode = 1;
        // The hook asks the connection about its transaction during the call itself, which lets a
        // test prove that the event was logged before the commit.
        Session().LogEvent = [this](int id, int, const QString& remark, const QString& document) {
            events.append({id, remark, document, db().inTransaction()});
        };
    }
    void cleanupTestCase() {
        // The hook reaches the fixture's connection through db(), so it is taken out before the
        // fixture goes.
        Session().LogEvent = nullptr;
        fx.reset();
    }
    // With the invoices gone the numbering starts again at 1, which the expected numbers rely on.
    // The settings table beallit is emptied too, so a prefix or an opening serial set by one test
    // does not reach the next.
    void init() {
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "alkatreszek", "gyariszam", "aru1",
                   "aru2", "aru2p", "aru3", "beallit", "bizonylat_kapcsolat", "konyv_ktkod", "kszallito",
                   "kszallitoszamla", "penztargep_blokk"});
        events.clear();
        test::WholeForintDecimals();
    }

    // The broad case, with two lines: net 3 * 1000 + 5000 = 8000, VAT of 27% 2160, gross 10160.
    // Products, links, stock and events are all read after a single storno.
    void aStornoNegatesTheInvoiceAndGivesTheStockBack() {
        const int chair = stocked("SZEK", 10);
        const int table = stocked("ASZTAL", 4);
        const QString cancelled = invoice({line(chair, 3, 1000), line(table, 1, 5000)});
        const StornoResult storno = InvoiceStorno::Issue(request(cancelled));
        QCOMPARE(storno.number, QStringLiteral("2/2026"));

        const QSqlRecord head = row("SELECT * FROM kimeno WHERE szamlaszam = ?", {storno.number});
        // storno marks the new document, while stornoszam is filled on both sides: on the storno
        // it names the cancelled invoice, on the cancelled invoice the storno.
        QCOMPARE(head.value("storno").toInt(), 1);
        QCOMPARE(head.value("stornoszam").toString(), cancelled);
        QCOMPARE(head.value("szamlasorszam").toInt(), 2);
        QCOMPARE(head.value("netto").toDouble(), -8000.0);
        QCOMPARE(head.value("brutto").toDouble(), -10160.0);
        QCOMPARE(head.value("afaertek").toDouble(), -2160.0);
        QCOMPARE(head.value("kelt").toDate(), kToday);
        // These two dates come from the request, not from the cancelled invoice.
        QCOMPARE(head.value("teljesites").toDate(), kToday.addDays(1));
        QCOMPARE(head.value("esedekesseg").toDate(), kToday.addDays(9));
        QCOMPARE(head.value("ugyfelkod").toInt(), customer);
        QCOMPARE(head.value("egyedicim").toString(), QStringLiteral("Vevő Kft.\r\n"));
        // The ledger flag belongs to the new document.
        QCOMPARE(head.value("fokonyv").toInt(), 0);
        QCOMPARE(value("SELECT stornoszam FROM kimeno WHERE szamlaszam = ?", {cancelled}).toString(),
                 storno.number);

        // Quantities and values negated, unit prices keep their sign, dated on the storno's day.
        QCOMPARE(rows("SELECT k.arukod, k.mennyiseg, k.egysegar, k.netto, k.afaertek, k.brutto, k.mozgaskod, "
                      "k2.arumegnevezes, k2.fokszamugyfel FROM konyv k JOIN konyv2 k2 USING (sorszam) "
                      "WHERE k.bizonylatszam = ? ORDER BY k.sorszam",
                      {storno.number}),
                 (QStringList{QStringLiteral("%1 -3 1000 -3000 -810 -3810 S SZEK 311").arg(chair),
                              QStringLiteral("%1 -1 5000 -5000 -1350 -6350 S ASZTAL 311").arg(table)}));
        // Counts the storno's ledger rows with another date. The query above has already shown
        // that there are two rows, so 0 is not the result of an empty set.
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE bizonylatszam = ? AND datum <> ?",
                       {storno.number, kToday.startOfDay()})
                     .toInt(),
                 0);
        // Each copied line is linked to its source, marked cancelled.
        QCOMPARE(rows("SELECT b.s_bizonylatszam, b.d_bizonylatszam, s.arukod = d.arukod, b.s_mozgaskod, "
                      "b.d_mozgaskod, b.helyesbitett, b.stornozott FROM bizonylat_kapcsolat b "
                      "JOIN konyv s ON s.sorszam = b.s_sorszam JOIN konyv d ON d.sorszam = b.d_sorszam "
                      "ORDER BY b.d_sorszam"),
                 (QStringList{QStringLiteral("%1 %2 true S S 0 1").arg(cancelled, storno.number),
                              QStringLiteral("%1 %2 true S S 0 1").arg(cancelled, storno.number)}));
        // The stock is back where it stood before the invoice.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 10.0);
        // The quantity is kept in rakkesz and in aru2, and the storno has to bring both back: 10 -
        // 3 + 3 = 10.
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 10.0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {table}).toDouble(), 4.0);
        // Event 10004 with the cancelled number, inside the transaction.
        QCOMPARE(events.size(), 2);
        QCOMPARE(events[1].id, 10004);
        QCOMPARE(events[1].document, storno.number);
        QCOMPARE(events[1].remark, QStringLiteral("Helyesbített/stornózott számla száma:  1/2026"));
        QVERIFY(events[1].inTransaction);
    }

    // Every amount of a euro invoice with margins, in the header and in each line, comes back on the
    // storno with the opposite sign: net, gross, VAT, margin and the currency values.
    void everyAmountOfTheStornoIsTheCancelledAmountNegated() {
        // With this setting the margin is counted from elszamoloar: 12000 - 3 * 2500 = 4500 on the
        // chairs and 20000 - 9000 = 11000 on the table, 15500 together in the header. Without
        // margins the negation of arres would be tested on zeros.
        WriteCompanySetting("Keszletertek szamitasa", "Elszámoló ár");
        const int chair = stocked("SZEK", 10, {{"elszamoloar", 2500}});
        const int table = stocked("ASZTAL", 4, {{"elszamoloar", 9000}});
        // The two extra header amounts are given so that their columns are not zero, where a
        // missing negation could not be seen.
        const QString cancelled = invoice({line(chair, 3, 10, 400), line(table, 1, 50, 400)}, 2, true,
                                          {{"JOTELJESITES", 20}, {"GARANCIALIS", 30}});
        const QString storno = InvoiceStorno::Issue(request(cancelled)).number;
        const QString header = QStringLiteral(
            "SELECT netto, brutto, afaertek, arres, valutanetto, valutabrutto, valutaafaertek, joteljesites, "
            "garancialis FROM kimeno WHERE szamlaszam = ?");
        // Ordered by sorszam, so the storno's lines stand beside the lines they were copied from.
        const QString lines = QStringLiteral("SELECT mennyiseg, netto, afaertek, brutto, arres, valutaertek "
                                             "FROM konyv WHERE bizonylatszam = ? "
                                             "AND mozgaskod = 'S' ORDER BY sorszam");
        const QStringList cancelledHeader = rows(header, {cancelled});
        const QStringList cancelledLines = rows(lines, {cancelled});
        // The cancelled invoice is first checked against fixed figures, so the comparison with
        // negated() cannot pass on empty or zero rows. VAT is rounded in euros on each line and
        // then converted: 30 * 27% = 8.1 gives 8, or 3200 forints, and 50 * 27% = 13.5 gives 14,
        // or 5600.
        QCOMPARE(cancelledHeader, QStringList{"32000 40800 8800 15500 80 102 22 20 30"});
        QCOMPARE(cancelledLines, (QStringList{"3 12000 3200 15200 4500 30", "1 20000 5600 25600 11000 50"}));
        QCOMPARE(rows(header, {storno}), negated(cancelledHeader));
        QCOMPARE(rows(lines, {storno}), negated(cancelledLines));
        WriteCompanySetting("Keszletertek szamitasa", "Nem számol");
    }

    // The cancelled invoice takes serial 1 of 2026, so the storno gets 2. No invoice stands in
    // 2025, so the previous year begins with 1. For a euro invoice the storno's number carries the
    // /V ending.
    void theNumberFollowsTheYearChoiceAndTheCurrency_data() {
        QTest::addColumn<bool>("euro");
        QTest::addColumn<bool>("previousYear");
        QTest::addColumn<QString>("expected");
        QTest::newRow("current year") << false << false << "2/2026";
        QTest::newRow("previous year") << false << true << "1/2025";
        QTest::newRow("euro invoice") << true << false << "2/2026/V";
    }
    void theNumberFollowsTheYearChoiceAndTheCurrency() {
        QFETCH(bool, euro);
        QFETCH(bool, previousYear);
        QFETCH(QString, expected);
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 1, euro ? 10 : 1000, euro ? 400 : 1)}, 2, euro);
        StornoRequest r = request(cancelled);
        r.previousYear = previousYear;
        QCOMPARE(InvoiceStorno::Issue(r).number, expected);
        // The link written on the cancelled invoice must be the number as issued, ending included.
        QCOMPARE(value("SELECT stornoszam FROM kimeno WHERE szamlaszam = ?", {cancelled}).toString(),
                 expected);
    }

    // The dialog's two proposals follow the same rules as the numbers Issue gives: 2025 is empty
    // and starts at 1, 2026 already has the euro invoice, and both carry its /V ending. For 10
    // March the current year is the one preselected.
    void theDialogOffersBothYearsNextNumbers() {
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 1, 10, 400)}, 2, true);
        const StornoNumberChoice c = InvoiceStorno::ProposeNumbers(cancelled, kToday);
        QCOMPARE(c.lastYearNumber, QStringLiteral("1/2025/V"));
        QCOMPARE(c.thisYearNumber, QStringLiteral("2/2026/V"));
        QVERIFY(!c.previousYearPreselected);
    }

    // mode is the payment mode asked for the storno. The cancelled invoice is paid in cash in both
    // cases, so the difference comes from the request alone.
    void thePaymentModeDecidesWhetherTheStornoIsPaid_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<double>("settled");
        QTest::newRow("cash, no due days") << 1 << true << -1270.0;
        QTest::newRow("transfer, 8 days") << 2 << false << 0.0;
    }
    void thePaymentModeDecidesWhetherTheStornoIsPaid() {
        QFETCH(int, mode);
        QFETCH(bool, paid);
        QFETCH(double, settled);
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 1, 1000)}, 1);
        // No payment rows: the settled amount comes from the header alone.
        db().exec("DELETE FROM kkiegy");
        const QString number = InvoiceStorno::Issue(request(cancelled, mode)).number;
        const QSqlRecord head =
            row("SELECT kifizetes, kiegyenlitve FROM kimeno WHERE szamlaszam = ?", {number});
        // A payment date in the header is what counts as paid here. The settled amount is the
        // whole negated gross, -1270, or nothing.
        QCOMPARE(!head.value(0).isNull(), paid);
        QCOMPARE(head.value(1).toDouble(), settled);
    }

    // Two part payments, 400 + 870 = 1270, are copied as two rows and not as one sum. The mode is
    // transfer, which by itself leaves a storno unsettled, so the -1270 in the header comes from
    // the copied payments.
    void thePaymentsAreCopiedNegated() {
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 1, 1000)});
        fx->insert("kkiegy", {{"szamlaszam", cancelled},
                              {"datum", QDateTime(kToday, QTime())},
                              {"brutto", 400},
                              {"knetto", 0}});
        fx->insert("kkiegy", {{"szamlaszam", cancelled},
                              {"datum", QDateTime(kToday, QTime())},
                              {"brutto", 870},
                              {"knetto", 0}});
        const QString number = InvoiceStorno::Issue(request(cancelled, 2)).number;
        QCOMPARE(rows("SELECT brutto FROM kkiegy WHERE szamlaszam = ? ORDER BY kkiegyid", {number}),
                 (QStringList{"-400", "-870"}));
        QCOMPARE(value("SELECT kiegyenlitve FROM kimeno WHERE szamlaszam = ?", {number}).toDouble(), -1270.0);
    }

    // update is the SET part of a statement run on the saved invoice. The first case fills
    // stornoszam as well, which alone would bring the second case's sentence, so it shows that the
    // check for a storno invoice comes first.
    void theRefusalsBeforeTheDialogComeInOrder_data() {
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("expected");
        QTest::newRow("storno invoice") << "storno = 1, stornoszam = '9/2026'"
                                        << "Stornó számlához nem állíthat ki helyesbítő vagy stornó számlát!";
        QTest::newRow("cancelled") << "stornoszam = '9/2026'"
                                   << "Ehhez a számlához már készült stornó vagy helyesbítő számla!";
        QTest::newRow("corrected") << "helyesbitoszam = '9/2026'"
                                   << "Ehhez a számlához már készült stornó vagy helyesbítő számla!";
        QTest::newRow("voided") << "rontott = 1"
                                << "Rontott számlához nem állíthat ki helyesbítő vagy stornó számlát!";
    }
    void theRefusalsBeforeTheDialogComeInOrder() {
        QFETCH(QString, update);
        QFETCH(QString, expected);
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 1, 1000)});
        // The untouched invoice passes, so the refusal further down is due to the update alone.
        QVERIFY(!InvoiceStorno::CheckBeforeDialog(cancelled).has_value());
        // Needs no WHERE, since init() left no invoice but the one saved above.
        db().exec(QStringLiteral("UPDATE kimeno SET %1").arg(update));
        const std::optional<MessageText> refused = InvoiceStorno::CheckBeforeDialog(cancelled);
        QVERIFY(refused.has_value());
        QCOMPARE(refused->text(), expected);
    }

    // Goes straight to Issue, without CheckBeforeDialog: the state of the invoice is checked again
    // when the storno is issued, not only before the dialog.
    void anInvoiceChangedMeanwhileIsNotCancelled() {
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 2, 1000)});
        // Another workstation voided it after the dialog was shown.
        db().exec("UPDATE kimeno SET rontott = 1");
        QCOMPARE(refusal(request(cancelled)),
                 QStringLiteral(
                     "A tétel adatai módosultak, ezért a funkció végrehajtása nem lehetséges.Frissítse a "
                     "listát, majd ismételje meg a műveletet!"));
        // Nothing of the attempt remains: one invoice, the stock still 10 - 2 = 8, and no open
        // transaction on the connection.
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 1);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 8.0);
        QVERIFY(!db().inTransaction());
    }

    void aLaterDatedInvoiceStopsTheStorno() {
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 2, 1000)});
        // Moves the invoice to 13 March, three days after the request's today. A storno dated 10
        // March would then be older than the last invoice issued.
        db().exec("UPDATE kimeno SET kelt = ?", {QDateTime(kToday.addDays(3), QTime())});
        QCOMPARE(refusal(request(cancelled)),
                 QStringLiteral("A számítógépen beállított rendszerdátum korábbi dátumot mutat a legutóbb "
                                "kiállított számla kelténél. A számlázás nem lehetséges."));
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 1);
    }

    // Cancelling a corrective invoice reverses its direction: the goods it took back leave the
    // stock again, so this storno can run short where that of an ordinary invoice adds to the
    // stock.
    void cancellingACorrectiveInvoiceThatWouldEmptyTheStockIsRefused() {
        const int chair = stocked("SZEK", 10);
        const QString corrected = invoice({line(chair, 5, 1000)});
        // The corrective invoice takes 3 chairs back: 8 on hand; then 7 are sold elsewhere.
        const QString corrective =
            invoice({line(chair, -3, 1000)}, 2, false, {{"HELYESBITO", true}, {"HELYESBITOSZAM", corrected}});
        // The test writes the link from the corrected invoice to its corrective one itself,
        // because the storno is expected to clear it again.
        db().exec("UPDATE kimeno SET helyesbitoszam = ? WHERE szamlaszam = ?", {corrective, corrected});
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 8.0);
        db().exec("UPDATE rakkesz SET mennyiseg = 1");
        // The storno would take the 3 chairs out again, and 1 - 3 = -2 is below zero.
        QCOMPARE(
            refusal(request(corrective)),
            QStringLiteral("A stornó számla nem állítható ki, mert egy vagy több termék raktármennyisége "
                           "mínuszba menne."));
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 2);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 1.0);
        // With negative stock allowed the same storno goes through, and the corrected invoice can be
        // corrected again.
        WriteCompanySetting("Raktarkeszlet mehet minuszba", "1");
        // The same request is repeated after the refusal, so the first attempt must have left
        // nothing that blocks it. The stock now goes to -2.
        const QString number = InvoiceStorno::Issue(request(corrective)).number;
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), -2.0);
        // The storno of a corrective invoice is not itself corrective: neither the flag nor the
        // number of the corrected invoice is copied to it.
        const QSqlRecord storno =
            row("SELECT helyesbito, helyesbitoszam FROM kimeno WHERE szamlaszam = ?", {number});
        QCOMPARE(storno.value(0).toInt(), 0);
        QCOMPARE(storno.value(1).toString(), QString());
        // QString() equals an empty string, so a NULL and an empty column both count as no link.
        QCOMPARE(value("SELECT helyesbitoszam FROM kimeno WHERE szamlaszam = ?", {corrected}).toString(),
                 QString());
        QCOMPARE(value("SELECT stornoszam FROM kimeno WHERE szamlaszam = ?", {corrective}).toString(),
                 number);
    }

    // A kit has no stock of its own; selling it moves its components. Two bicycles with 2 wheels
    // each take 4 wheels, 10 - 4 = 6, and the storno brings them back to 10.
    void aKitGivesBackItsComponents() {
        const int wheel = stocked("KEREK", 10);
        const int bike = fx->product("BICIKLI", "Bicikli", {{"kesztermek", 1}, {"szolgaltatas", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", bike}, {"alkatreszkod", wheel}, {"mennyiseg", 2}});
        const QString cancelled = invoice({line(bike, 2, 5000)});
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {wheel}).toDouble(), 6.0);
        const QString number = InvoiceStorno::Issue(request(cancelled)).number;
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {wheel}).toDouble(), 10.0);
        // The storno must not create a stock row for the kit itself while giving back the parts.
        QCOMPARE(value("SELECT count(*) FROM rakkesz WHERE arukod = ?", {bike}).toInt(), 0);
        // The hidden component row is copied with its line.
        QCOMPARE(rows("SELECT k.mennyiseg, k2.rejtett FROM konyv k JOIN konyv2 k2 USING (sorszam) "
                      "WHERE k.bizonylatszam = ? ORDER BY k.sorszam",
                      {number}),
                 (QStringList{"-2 0", "-4 1"}));
    }

    // The fee row is put on the invoice's ledger line by hand: 2 pieces at 57 make 114. On the
    // storno only the fee changes its sign and the quantity stays 2, unlike the ledger line, where
    // the quantity is negated.
    void theProductFeeLinesAreCopiedWithTheFeeNegated() {
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 2, 1000)});
        const int component = fx->productFeeComponent(1, "01", "02", "03", "Csomagolás");
        const int rate = fx->productFeeRate(component, 1, 57, 1);
        // The invoice has a single line, so the query can only give that line's sorszam. The fee
        // row hangs on it.
        const int source = value("SELECT sorszam FROM konyv WHERE bizonylatszam = ?", {cancelled}).toInt();
        fx->insert("konyv_ktkod", {{"konyvsorszam", source},
                                   {"kt_osszetevokod", component},
                                   {"kt_osszetevo_dijtetelkod", rate},
                                   {"dijtetel_tipus", 1},
                                   {"mennyiseg", 2},
                                   {"fizetendo_dij", 114},
                                   {"megnevezes", "Csomagolás"}});
        const QString number = InvoiceStorno::Issue(request(cancelled)).number;
        QCOMPARE(rows("SELECT f.mennyiseg, f.fizetendo_dij, f.megnevezes FROM konyv_ktkod f JOIN konyv k ON "
                      "k.sorszam = f.konyvsorszam WHERE k.bizonylatszam = ?",
                      {number}),
                 (QStringList{"2 -114 Csomagolás"}));
    }

    // An invoice made from an earlier delivery note: its storno must free the note for another
    // invoice and leave the goods delivered, so the stock stays at 8 from the invoice through the
    // storno.
    void theDeliveryNoteRowsAreReversedAndTheNoteCanBeInvoicedAgain() {
        // The note took two chairs out (10 -> 8); the invoice made from it gave them back with its
        // "V" row and took them again with its own line.
        const int chair = stocked("SZEK", 8);
        fx->insert("kszallito", {{"sorszam", 7}, {"azonosito", "SZ-7"}, {"evszam", 2026}, {"rontott", 0}});
        fx->ledger("Y", chair, 2, 1000, {{"bizonylatszam", "SZ-7"}, {"forras", 1}});
        // Stands for the goods given back by the "V" row. The fixture's ledger() writes the ledger
        // row and leaves the stock alone, as the 8 read further down shows, so the test sets the
        // quantity itself.
        db().exec("UPDATE rakkesz SET mennyiseg = 10");
        const QString cancelled = invoice({line(chair, 2, 1000)});
        fx->ledger("V", chair, 2, 1000, {{"bizonylatszam", "SZ-7"}, {"forras", 1}, {"netto", 2000}});
        // The note is tied to the invoice in two places, in its own szamla column and by a row of
        // kszallitoszamla. The storno has to undo both before the note can be invoiced again.
        db().exec("UPDATE kszallito SET szamla = ?", {cancelled});
        fx->insert("kszallitoszamla", {{"szallito", 7}, {"szamla", cancelled}});
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 8.0);
        const QString number = InvoiceStorno::Issue(request(cancelled)).number;
        QCOMPARE(
            rows("SELECT mozgaskod, mennyiseg, netto FROM konyv WHERE bizonylatszam = ? ORDER BY sorszam",
                 {number}),
            (QStringList{"S -2 -2000", "V -2 -2000"}));
        // The goods stay delivered: the line gives them back, the reversed "V" row takes them again.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 8.0);
        QCOMPARE(value("SELECT szamla FROM kszallito WHERE sorszam = 7").toString(), QString());
        QCOMPARE(value("SELECT count(*) FROM kszallitoszamla").toInt(), 0);
        // Both rows of the storno are linked to their sources, but only the invoice's own line is
        // marked cancelled; the link of the "V" row carries 0.
        QCOMPARE(rows("SELECT s.mozgaskod, b.stornozott FROM bizonylat_kapcsolat b JOIN konyv s ON "
                      "s.sorszam = b.s_sorszam ORDER BY b.d_sorszam"),
                 (QStringList{"S 1", "V 0"}));
    }

    // Here the link runs the other way: the invoice names the note in its szallito column. Such a
    // note goes down with the invoice, its header and its ledger row both marked rontott, where a
    // note that was invoiced later is set free.
    void theDeliveryNoteIssuedWithTheInvoiceIsVoided() {
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 1, 1000)});
        fx->insert("kszallito", {{"sorszam", 9}, {"azonosito", "SZ-9"}, {"evszam", 2026}, {"rontott", 0}});
        fx->ledger("Y", chair, 1, 1000, {{"bizonylatszam", "SZ-9"}, {"forras", 1}});
        db().exec("UPDATE kimeno SET szallito = 9");
        const QString number = InvoiceStorno::Issue(request(cancelled)).number;
        QCOMPARE(value("SELECT rontott FROM kszallito WHERE sorszam = 9").toInt(), 1);
        QCOMPARE(value("SELECT rontott FROM konyv WHERE bizonylatszam = 'SZ-9'").toInt(), 1);
        // The storno itself is attached to no delivery note.
        QVERIFY(value("SELECT szallito FROM kimeno WHERE szamlaszam = ?", {number}).isNull());
    }

    // An invoice written for a till receipt: the storno reverses the receipt's "I" row under its
    // own number and empties the receipt's szamlaszam, and the receipt itself stays.
    void theReceiptRowsAreReversedAndTheReceiptIsUnlinked() {
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 1, 1000)});
        const int receipt = fx->insert("penztargep_blokk",
                                       {{"datum", QDateTime(kToday, QTime())},
                                        {"netto", 1000},
                                        {"afaertek", 270},
                                        {"brutto", 1270},
                                        {"kpfizetve", 1270},
                                        {"knetto", 0},
                                        {"kbrutto", 0},
                                        {"kafaertek", 0},
                                        {"raktar", 1},
                                        {"fizetesimod", 1},
                                        {"szamlaszam", cancelled}},
                                       "sorszam")
                                .toInt();
        // The ledger knows the receipt by its sorszam written as text, so the row carries the
        // value just returned by the insert.
        fx->ledger("I", chair, 1, 1000, {{"bizonylatszam", QString::number(receipt)}, {"forras", 1}});
        const QString number = InvoiceStorno::Issue(request(cancelled)).number;
        QCOMPARE(
            rows("SELECT mozgaskod, mennyiseg FROM konyv WHERE bizonylatszam = ? ORDER BY sorszam", {number}),
            (QStringList{"S -1", "I -1"}));
        QCOMPARE(value("SELECT szamlaszam FROM penztargep_blokk").toString(), QString());
        // No link row for a receipt's row.
        QCOMPARE(value("SELECT count(*) FROM bizonylat_kapcsolat").toInt(), 1);
    }

    // An event log that reads the number on the server gets its row into the storno's last round
    // trip, with the commit, a round trip less: the storno's whole number (suffix too) and its remark;
    // a log told the number on the client gets the same.
    void anEventLogReadingTheNumberOnTheServerGetsTheStornosNumber() {
        const int chair = stocked("SZEK", 10);
        // A temporary table belongs to one database session, so the rows can be read back only
        // because the log writes on the same connection as the test.
        db().exec("CREATE TEMP TABLE IF NOT EXISTS naplo (kod int, szam text, megjegyzes text)");
        db().exec("DELETE FROM naplo");
        // Set before the first invoice, so the invoices carry the prefix as well as the stornos.
        fx->setting("Szamlaszam elotag", "VK-");
        // Saves an invoice, then counts the round trips of the storno alone: the counter covers
        // the whole process and is read only after the save.
        auto cancel = [&](bool euro) {
            const QString cancelled = invoice({line(chair, 1, 1000)}, 2, euro);
            const qint64 before = ProcessDbTraffic().roundTrips;
            const QString number = InvoiceStorno::Issue(request(cancelled)).number;
            return std::pair{number, ProcessDbTraffic().roundTrips - before};
        };
        // The hook is not given the number but the name of a server setting that holds it, and the
        // insert reads it with current_setting as it runs. The remark arrives as finished text.
        // Errors of the insert are ignored here; a failed one would show as a missing row in
        // naplo.
        ServerNumberedEventLog() = [](DbConnection& c, int id, const QString& setting,
                                      const QString& remark) {
            c.session().sendWithNextGuarded("INSERT INTO naplo VALUES (CAST($1 AS integer), "
                                            "current_setting(CAST($2 AS text)), CAST($3 AS text))",
                                            PgParams(QVariantList{id, setting, remark}),
                                            [](const EDbError&) {});
        };
        // The hook is global and would stay for the following tests if a comparison returned
        // early, so a guard takes it out on every way of leaving.
        auto reset = qScopeGuard([] { ServerNumberedEventLog() = nullptr; });
        const auto [onServer, tripsOnServer] = cancel(true);
        QCOMPARE(onServer, QStringLiteral("VK-2/2026/V"));
        QCOMPARE(
            value("SELECT string_agg(kod || ' ' || szam || ' ' || megjegyzes, ',') FROM naplo").toString(),
            QStringLiteral("10004 VK-2/2026/V Helyesbített/stornózott számla száma:  VK-1/2026/V"));
        events.clear();
        // Without the server hook the second storno reports through Session().LogEvent, and events
        // was emptied just before so that it holds this run alone.
        ServerNumberedEventLog() = nullptr;
        const auto [onClient, tripsOnClient] = cancel(false);
        // The serial is shared by both currencies: VK-1/2026/V and its storno VK-2/2026/V come
        // first, so the forint invoice is VK-3/2026 and its storno VK-4/2026.
        QCOMPARE(onClient, QStringLiteral("VK-4/2026"));
        QCOMPARE(events.size(), 2);
        QCOMPARE(events[1].document, QStringLiteral("VK-4/2026"));
        QCOMPARE(events[1].remark, QStringLiteral("Helyesbített/stornózott számla száma:  VK-3/2026"));
        // Both runs cancel an invoice of one line for the same product, so the one round trip
        // between them is the price of telling the number to the client.
        QCOMPARE(tripsOnClient - tripsOnServer, qint64(1));
    }

    // A number the storno cannot take refuses it with its sentence and leaves everything as it was:
    // one beyond the column's width (named as the storno would have taken it), and no serial (the
    // previous year without invoices and an opening serial of 0).
    void aNumberTheStornoCannotTakeRefusesIt_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("previousYear");
        QTest::addColumn<QString>("expected");
        // The prefix alone has 14 characters, and with 2/2026 the number would have 20.
        QTest::newRow("too long")
            << "Szamlaszam elotag"
            << "NAGYON-HOSSZU-" << false
            << "A számla száma (NAGYON-HOSSZU-2/2026) hosszabb 14 karakternél, ezért a "
               "számla nem állítható ki. Rövidítse a számlaszám előtagját vagy utótagját!";
        // previousYear is needed here: 2026 already has an invoice to count on from, while the
        // empty 2025 falls back on the opening serial.
        QTest::newRow("no serial") << "Nyito szamlaszam"
                                   << "0" << true << "A következő számlaszámot nem lehetett meghatározni";
    }
    void aNumberTheStornoCannotTakeRefusesIt() {
        QFETCH(QString, setting);
        // This local hides the member function value(), which is why the queries below are written
        // with this->value.
        QFETCH(QString, value);
        QFETCH(bool, previousYear);
        QFETCH(QString, expected);
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 2, 1000)}, 1);
        // Written after the invoice is saved, so the invoice keeps its plain number and only the
        // storno meets the setting.
        fx->setting(setting, value);
        StornoRequest r = request(cancelled);
        r.previousYear = previousYear;
        QCOMPARE(refusal(r), expected);
        QVERIFY(!db().inTransaction());
        // One row, its number followed by a space and an empty stornoszam: no storno was added and
        // the invoice is not marked as cancelled.
        QCOMPARE(rows("SELECT szamlaszam, coalesce(stornoszam, '') FROM kimeno"),
                 QStringList{cancelled + QLatin1Char(' ')});
        // The payments, the stock and the ledger are looked at as well: no negated payment, the
        // stock still 10 - 2 = 8, and no ledger row under another number.
        QCOMPARE(this->value("SELECT count(*) FROM kkiegy WHERE brutto < 0").toInt(), 0);
        QCOMPARE(this->value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 8.0);
        QCOMPARE(this->value("SELECT count(*) FROM konyv WHERE bizonylatszam <> ?", {cancelled}).toInt(), 0);
    }

    // The storno's number may fill the 14 characters of its column: a storno whose number is exactly
    // that long is issued under it.
    void aStornoNumberAsLongAsItsColumnIsIssued() {
        const int chair = stocked("SZEK", 10);
        const QString cancelled = invoice({line(chair, 2, 1000)}, 1);
        // The prefix has 8 characters and 2/2026 has 6, exactly 14 together, the longest number
        // the limit allows.
        fx->setting("Szamlaszam elotag", "ELOTAGX-");
        QCOMPARE(InvoiceStorno::Issue(request(cancelled)).number, QStringLiteral("ELOTAGX-2/2026"));
        // Each of the two invoices names the other, with the long number stored in full in both
        // columns.
        QCOMPARE(rows("SELECT szamlaszam, coalesce(stornoszam, '') FROM kimeno ORDER BY szamlasorszam"),
                 (QStringList{cancelled + QStringLiteral(" ELOTAGX-2/2026"),
                              QStringLiteral("ELOTAGX-2/2026 ") + cancelled}));
        QCOMPARE(this->value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 10.0);
    }

    // The advance's remaining amount stands in two places, on its ledger row (konyv2.fennmarado)
    // and in its invoice header (elolegfennmarado). Saving the deducting invoice brings both from
    // 1270 to 0, and its storno has to bring both back.
    void theDeductedAdvanceGetsItsAmountBack() {
        const int chair = stocked("SZEK", 10);
        const int advanceProduct = fx->product("ELOLEG", "Előleg", {{"szolgaltatas", 1}});
        // The advance invoice is inserted directly and takes serial 1, so the invoice saved below
        // gets the next number. Its remaining 1270 is the gross of the 1000 advance with 27% VAT.
        fx->insert("kimeno", {{"szamlaszam", "1/2026"},
                              {"tipus", "4"},
                              {"szamlaev", 2026},
                              {"szamlasorszam", 1},
                              {"kelt", QDateTime(kToday, QTime())},
                              {"elolegfennmarado", 1270}});
        const int advanceRow =
            fx->ledger("S", advanceProduct, 1, 1000, {{"bizonylatszam", "1/2026"}, {"afakulcs", 27}},
                       {{"fennmarado", 1270}, {"rejtett", 0}});
        // A deduction is a line with a negative price, tied to the advance by the sorszam of its
        // ledger row in Elolegszam.
        InvoiceLine deduction = line(advanceProduct, 1, -1000);
        deduction.Elolegszam = advanceRow;
        const QString cancelled = invoice({line(chair, 2, 1000), deduction});
        // Shows that the save did use up the advance; without this the 1270 at the end could
        // simply be the untouched starting amount.
        QCOMPARE(value("SELECT fennmarado FROM konyv2 WHERE sorszam = ?", {advanceRow}).toDouble(), 0.0);
        QCOMPARE(value("SELECT elolegfennmarado FROM kimeno WHERE szamlaszam = '1/2026'").toDouble(), 0.0);
        InvoiceStorno::Issue(request(cancelled));
        QCOMPARE(value("SELECT fennmarado FROM konyv2 WHERE sorszam = ?", {advanceRow}).toDouble(), 1270.0);
        QCOMPARE(value("SELECT elolegfennmarado FROM kimeno WHERE szamlaszam = '1/2026'").toDouble(), 1270.0);
    }
};

CV_TEST_MAIN(TestInvoiceStorno)
#include "test_invoicestorno.moc"
