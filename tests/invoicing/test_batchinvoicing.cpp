// SPDX-License-Identifier: LicenseRef-Corvantis
// Batch invoicing on a company schema: one invoice per customer, each with its own serial and
// transaction, the customer's block, discount and payment mode as chosen, the stock that must cover
// every customer, and the warning about mandatory payment modes.
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/sources/BatchInvoicing.h"
#include "support/TestMain.h"

#include <QSqlRecord>

using namespace cv;

// Drives BatchInvoicing directly, with no window or dialog: one computed document goes in with a
// list of customer codes and options, and the results are read back from the tables by SQL. The
// customers, the product and the session's number formats are set up once, while documents and
// stock are put back before each test, so numbering and stock assertions hold in whatever order
// the tests run. Logged event numbers are collected through the session's hook, which shows the
// order of the steps inside a run. The stock and payment mode checks are called on their own,
// apart from a run.
class TestBatchInvoicing : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Codes given by the fixture at setup; queries and expected rows are built from them, since
    // their values are not fixed.
    int first = 0, second = 0, chair = 0;
    // Filled by the LogEvent hook during a run and emptied before each test, so a comparison sees
    // that test's events only.
    QList<int> events;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // The document a run repeats for its customers. It names no customer, because the run supplies
    // that. The session decimals must be set before this is called, since they are read here. With
    // quantity 2 the line comes to 2000 net and, at 27 %, 2540 gross.
    InvoiceDocument batchTemplate(double quantity) {
        InvoiceLine l;
        l.Arukod = chair;
        l.Raktar = 1;
        l.Mennyiseg = quantity;
        l.EgysegAr = 1000;
        l.Afakod = QStringLiteral("27");
        l.Afakulcs = 27;
        l.Mee = QStringLiteral("db");
        l.AruMegnevezes = QStringLiteral("Szék");
        LineEntryContext ctx;
        // The line has to carry computed amounts before it enters the document, so both steps run
        // here on the same context, the quantity first.
        InvoiceLineMath::QuantityLeft(l, ctx);
        InvoiceLineMath::RecalculateItemLine(l, ctx, {});
        InvoiceDocument doc;
        // A fixed issue date keeps the expected numbers (1/2026) and due dates independent of the
        // day the test runs.
        const QDateTime issued(QDate(2026, 3, 10), QTime(0, 0));
        doc.today = issued.date();
        doc.header = {{"KELT", issued},         {"TELJESITES", issued}, {"ESEDEKESSEG", issued},
                      {"FIZETESIMOD", 1},       {"TIPUS", "1"},         {"SZAMLAEV", 2026},
                      {"VALUTANEM", "Ft"},      {"AFAVALUTANEM", "Ft"}, {"SZALLITOKOD", 1},
                      {"ENGEDMENYSZAZALEK", 0}, {"KIFIZETES", issued}};
        doc.lines = {l};
        doc.kind.BatchMode = true;
        doc.baseCurrencyName = QStringLiteral("Ft");
        doc.decimals = InvoiceDecimals::FromSession();
        doc.settings = InvoiceSaveSettings::Read();
        doc.numberParts = InvoiceNumberParts::Read(false);
        return doc;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}, {"esed", 0}, {"kiegyenlitheto", 1}});
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        // The customer's own 15 days differ from the 8 of payment mode 2, so the due date tells
        // which of the two was applied. No mandatory flag is set here, unlike for the second
        // customer.
        first =
            fx->customer("Első Kft.", {{"arszazalek", 95}, {"fizetesimod", 2}, {"fizetesesedekesseg", 15}});
        second = fx->customer("Második Bt.", {{"arszazalek", 100}, {"fizetesimod", 1}, {"kfizetesimod", 1}});
        // The first customer has no invoicing address row, so its address has to come from its own
        // record.
        db().exec("UPDATE ugyfel1 SET irszam = '1011', varos = 'Budapest', utca = 'Fő utca 1.' WHERE kod = ?",
                  {first});
        // Address kind 1 is the invoicing address. Its name differs from the customer's, so an
        // invoice shows which of the two was used.
        fx->insert("ugyfel3", {{"kod", second},
                               {"cimkod", 1},
                               {"nev1", "Második Bt. Számlázás"},
                               {"irszam", "9021"},
                               {"varos", "Győr"},
                               {"utca", "Baross út 2."}});
        chair = fx->product("SZEK", "Szék", {{"mennyiseg", 10}});
        SessionState& s = Session();
        // Whole numbers throughout, so the amounts can be compared exactly: 1900 net gives 2413
        // gross.
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 0;
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        // The hook captures this object while the session is shared, so it must be released in
        // cleanupTestCase before the object goes away.
        s.LogEvent = [this](int id, int, const QString&, const QString&) { events << id; };
    }
    void cleanupTestCase() {
        Session().LogEvent = nullptr;
        fx.reset();
    }
    void init() {
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "bizonylat", "kszallito",
                   "bizonylat_kapcsolat"});
        // Customers live through the whole class, so the shipping and postal addresses one test
        // adds must go, while the invoicing address from the setup stays.
        db().exec("DELETE FROM ugyfel3 WHERE cimkod <> 1");
        // The warehouse row and the product's own total are both put back to 10, so they agree at
        // the start of each test.
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 10}});
        db().exec("UPDATE aru2 SET mennyiseg = 10 WHERE kod = ?", {chair});
        events.clear();
    }

    // Each customer gets an invoice of its own, numbered in turn: the first with 5 % off and its
    // transfer of 15 days, the second from its invoicing address, settled in cash at issue.
    void aRunOverTwoCustomersMakesTwoInvoices() {
        const QList<BatchInvoiceSaved> saved =
            BatchInvoicing::Run(batchTemplate(2), {first, second}, {true, true});
        // A failed comparison leaves the test at once, so checking the size first keeps the
        // indexing below within the list.
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved[0].number, QStringLiteral("1/2026"));
        QCOMPARE(saved[1].number, QStringLiteral("2/2026"));
        QSqlQuery q = db().exec("SELECT ugyfelkod, netto, brutto, fizetesimod, esedekesseg::date, egyedicim, "
                                "kifizetes FROM kimeno ORDER BY szamlaszam");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), first);
        QCOMPARE(q.value(1).toDouble(), 1900.0);
        QCOMPARE(q.value(2).toDouble(), 2413.0);
        QCOMPARE(q.value(3).toInt(), 2);
        // 10 March plus the customer's 15 days; the 8 days of the payment mode would give 18
        // March.
        QCOMPARE(q.value(4).toDate(), QDate(2026, 3, 25));
        QVERIFY(q.value(5).toString().startsWith(QStringLiteral("Első Kft.")));
        // The template carries a payment date, so an empty one here means the run dropped it for
        // the transfer. The second invoice keeps one, its mode being marked as settled at issue.
        QVERIFY(q.value(6).isNull());
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), second);
        QCOMPARE(q.value(1).toDouble(), 2000.0);
        QCOMPARE(q.value(3).toInt(), 1);
        QVERIFY(q.value(5).toString().startsWith(
            QStringLiteral("Második Bt. Számlázás\r\nGyőr\r\nBaross út 2.")));
        QVERIFY(!q.value(6).isNull());
        // Two chairs for each of two customers: 10 - 2 * 2 = 6.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 6.0);
        QCOMPARE(events, QList<int>({10005, 10005}));
    }

    // With a delivery note going with the invoices every invoice gets its own note in its own
    // transaction: made out to that customer (and its invoicing address), carrying the invoice's
    // line as a "Y" row linked to it, and named in the invoice's row.
    void everyInvoiceOfTheRunGetsItsOwnDeliveryNote() {
        BatchOptions options;
        options.deliveryNote = DeliveryNoteWithInvoiceSettings::Read();
        const QList<BatchInvoiceSaved> saved =
            BatchInvoicing::Run(batchTemplate(2), {first, second}, options);
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved[0].deliveryNote.identifier, QStringLiteral("SZ1/2026"));
        QCOMPARE(saved[1].deliveryNote.identifier, QStringLiteral("SZ2/2026"));
        const QVariant invoicingAddress =
            value("SELECT sorszam FROM ugyfel3 WHERE kod = ? AND cimkod = 1", {second});
        // The dash stands for a note without an invoicing address, which is the first customer's
        // case. Both rows show 2000 net because the discount switch is not set here, although the
        // first customer has 95 %.
        QCOMPARE(fx->rows("SELECT k.szamlaszam || ' ' || s.azonosito || ' ' || s.celkod || ' ' || "
                          "coalesce(s.ugyfelcimkod::text, '-') || ' ' || s.netto::int || ' ' || "
                          "s.brutto::int FROM kimeno k JOIN kszallito s ON s.sorszam = k.szallito "
                          "ORDER BY k.szamlasorszam"),
                 QStringList({QStringLiteral("1/2026 SZ1/2026 %1 - 2000 2540").arg(first),
                              QStringLiteral("2/2026 SZ2/2026 %1 %2 2000 2540")
                                  .arg(second)
                                  .arg(invoicingAddress.toInt())}));
        // The link runs from the invoice's line as source to the note's line as destination;
        // joining both ends by row id proves that each note is tied to its own invoice and not to
        // the other customer's.
        QCOMPARE(fx->rows("SELECT y.bizonylatszam || ' ' || y.mennyiseg::int || ' ' || s.bizonylatszam FROM "
                          "bizonylat_kapcsolat b JOIN konyv y ON y.sorszam = b.d_sorszam JOIN konyv s "
                          "ON s.sorszam = b.s_sorszam WHERE y.mozgaskod = 'Y' AND s.mozgaskod = 'S' "
                          "ORDER BY y.bizonylatszam"),
                 QStringList({QStringLiteral("SZ1/2026 2 1/2026"), QStringLiteral("SZ2/2026 2 2/2026")}));
        // The note is logged before its invoice, and the pairs alternate: one customer is finished
        // before the next begins, rather than all notes being made first.
        QCOMPARE(events, QList<int>({10007, 10005, 10007, 10005}));
    }

    // The address placeholders of the upper and lower texts name each customer's own shipping and
    // postal address; the template keeps its placeholders for the next customer.
    void thePlaceholdersNameEachCustomersAddresses() {
        // Each customer gets only one of the two kinds, shipping (2) here and postal (3) below, so
        // each invoice covers one address found and one missing.
        fx->insert("ugyfel3", {{"kod", first},
                               {"cimkod", 2},
                               {"nev1", "Első Raktár"},
                               {"irszam", "2040"},
                               {"varos", "Budaörs"},
                               {"utca", "Ipari út 3."}});
        fx->insert("ugyfel3", {{"kod", second},
                               {"cimkod", 3},
                               {"nev1", "Második Posta"},
                               {"irszam", "9024"},
                               {"varos", "Győr"},
                               {"utca", "Pf. 12."}});
        InvoiceDocument t = batchTemplate(1);
        t.header.insert("FELSOSZOVEG", QStringLiteral("Szállítás: [SZALLITASICIM]"));
        t.header.insert("ALSOSZOVEG", QStringLiteral("Posta: [POSTÁZÁSICÍM]"));
        BatchInvoicing::Run(t, {first, second}, {});
        // A missing address still replaces the placeholder, leaving just its line breaks, so the
        // bracketed word does not reach the invoice.
        QCOMPARE(fx->rows("SELECT felsoszoveg || '|' || alsoszoveg FROM kimeno ORDER BY szamlasorszam"),
                 QStringList({QStringLiteral("Szállítás: Első Raktár\r\n2040\r\nIpari út 3.\r\nBudaörs|"
                                             "Posta: \r\n\r\n"),
                              QStringLiteral("Szállítás: \r\n\r\n|"
                                             "Posta: Második Posta\r\n9024\r\nPf. 12.\r\nGyőr")}));
        // Had the run filled in the caller's document, the second customer would have received the
        // first one's address.
        QCOMPARE(t.header.value("FELSOSZOVEG").toString(), QStringLiteral("Szállítás: [SZALLITASICIM]"));
    }

    // Without the switches every invoice keeps the template's payment mode and prices.
    void withoutTheSwitchesTheTemplateStands() {
        BatchInvoicing::Run(batchTemplate(1), {first, second}, {});
        // Each pair is payment mode and net amount. With the switches on, the first customer would
        // show 2:950 instead of 1:1000.
        QCOMPARE(value("SELECT string_agg(fizetesimod || ':' || netto, ',' ORDER BY szamlaszam) FROM kimeno")
                     .toString(),
                 QStringLiteral("1:1000,1:1000"));
    }

    // The stock must cover the quantity for every customer before anything is written.
    void theStockMustCoverEveryCustomer() {
        const InvoiceDocument t = batchTemplate(6);
        // The second argument is the number of customers: 6 * 2 = 12 exceeds the 10 in stock, and
        // the message names both figures.
        const std::optional<MessageText> refusal = BatchInvoicing::StockRefusal(t, 2);
        QVERIFY(refusal);
        QCOMPARE(refusal->text(),
                 QStringLiteral("A(z) Szék készlete (10) nem fedezi a(z) 2 ügyfélnek kiállítandó "
                                "mennyiséget (12), ezért a kötegelt számlázás nem indítható."));
        // The limit itself is allowed: 5 * 2 = 10 uses up the stock exactly and gives no refusal.
        QVERIFY(!BatchInvoicing::StockRefusal(batchTemplate(5), 2));
    }

    // The customers whose mandatory payment mode differs from the invoice's are counted for the warning.
    void mandatoryPaymentModesAreWarnedOf() {
        // Only the second customer's mode is mandatory, and it is 1, so an invoice with mode 2
        // conflicts once.
        QCOMPARE(BatchInvoicing::MandatoryPaymentModeConflicts({first, second}, 2), 1);
        // The first customer's mode 2 differs from 1 but is not mandatory, so it does not count.
        QCOMPARE(BatchInvoicing::MandatoryPaymentModeConflicts({first, second}, 1), 0);
        QCOMPARE(BatchInvoicing::MandatoryPaymentModeWarning(1).text(),
                 QStringLiteral(
                     "Kötegelési beállítások közül kikapcsolta az ügyfelenkénti fizetési módot, azonban a "
                     "program észlelte, hogy 1 ügyfélnél bekapcsolt állapotban van a kötelező fizetési mód "
                     "opció.\r\n\r\nAmennyiben folytatja így a kötegelt számla kiállítást, a kötelező "
                     "fizetési mód nem fog érvényesülni ezen ügyfelek esetében."));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the generated moc source has to be included
// after it; otherwise its meta-object would be missing at link time.
CV_TEST_MAIN(TestBatchInvoicing)
#include "test_batchinvoicing.moc"
