// SPDX-License-Identifier: LicenseRef-Corvantis
// The delivery note issued with an ordinary invoice, in the invoice's transaction: its header, the "Y"
// pairs with hidden kit components, the links, the totals, the invoice's link and event; the note
// without prices; the serial and identifier under the numbering lock; an invoice without lines for
// the note.
#include "InvoiceEditorSteps.h"
#include "InvoiceHeaderFixture.h"
#include "common/InvoiceTestLines.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "deliverynotes/actions/DeliveryNoteVoiding.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QSqlRecord>

using namespace cv;

namespace {

// A fixed date keeps the expected numbers constant: its year goes into "1/2026" and "SZ1/2026",
// and the day before it is the delivery date the note must show.
const QDate kToday(2026, 3, 10);

} // namespace

// The tests save an invoice, through save() or the editor form, and then read the tables back. One
// fixture serves the whole class: initTestCase() stores the master data once, and init() empties
// the documents and products before each test, so numbering starts again and a test has to create
// its own products.
class TestDeliveryNoteWithInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Code of the one customer, created in initTestCase() and left in place by init(), so the
    // invoices of all tests go to it.
    int customer = 0;
    // Logged events as "id document" texts, filled by the LogEvent callback and emptied by init().
    QStringList events;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    // Takes the first row only. An empty result gives an empty record, whose value() is an invalid
    // QVariant that converts to 0 or to an empty text.
    QSqlRecord row(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q = db().exec(sql, params);
        return q.next() ? q.record() : QSqlRecord();
    }
    // The quantity on hand is what a sale is deducted from: 3 sold out of 10 leave 7 in rakkesz in
    // the voiding test. The columns argument sets further product fields, such as a list price.
    int stocked(const QString& code, double onHand, const QVariantMap& columns = {}) {
        return test::StockedProduct(*fx, code, onHand, columns);
    }
    InvoiceLine line(int product, double quantity, double price) {
        return test::EditorLine(db(), product, quantity, price);
    }
    // Saves the invoice with its delivery note; gives what the note step left.
    DeliveryNoteWithInvoiceResult save(const QList<InvoiceLine>& lines, int address = 0) {
        InvoiceDocument doc;
        doc.today = kToday;
        // The third argument lies one day before the issue, so the note's atvet can be told apart
        // from the issue date.
        doc.header =
            test::OrdinaryInvoiceHeader(customer, kToday, QDateTime(kToday.addDays(-1), QTime(0, 0)), 2);
        doc.lines = lines;
        doc.baseCurrencyName = QStringLiteral("Ft");
        // With kimeno emptied by init() the first number of the year is proposed, "1/2026", which
        // the note's remark and links later quote.
        doc.proposedSerialYear = QStringLiteral("1/%1").arg(kToday.year());
        doc.decimals = InvoiceDecimals::FromSession();
        // Settings are read again at each save, so a test has to write its company settings before
        // it calls save().
        doc.settings = InvoiceSaveSettings::Read();
        doc.numberParts = InvoiceNumberParts::Read(false);
        // Runs once the lines, the decimals and the settings are in the document, and before the
        // document is saved.
        OutgoingInvoiceSave::PrepareHeaderTotals(doc);
        // Shared with the step attached below, which fills it while the invoice is being saved;
        // its values mean something only after Save() has returned.
        auto result = std::make_shared<DeliveryNoteWithInvoiceResult>();
        // Must come before Save(), because the note is written as part of that save. The tests
        // here leave address at 0.
        AttachDeliveryNoteWithInvoice(doc, address, DeliveryNoteWithInvoiceSettings::Read(), result);
        OutgoingInvoiceSave::Save(doc);
        return *result;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->vat("27", 27);
        // The VAT code that the row of a note without prices carries in place of the 27 % one.
        fx->vat("4", 0, 2);
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        customer = fx->customer("Vevő Kft.", {{"orszag", ""}});
        // Grants any right asked for, so the outcome of a test does not depend on user rights.
        Session().HasRight = [](const QString&) { return true; };
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        // Whole forints everywhere: 27 % on 8000 gives exactly 10160, with no fraction to round.
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 0;
        // Keeps the event id and the document and drops the other two arguments; the event of note
        // 1 becomes "10007 1".
        s.LogEvent = [this](int id, int, const QString&, const QString& document) {
            events << QStringLiteral("%1 %2").arg(id).arg(document);
        };
    }
    void cleanupTestCase() {
        // The callback captures this object while the session is global, so it is removed before
        // the object goes away.
        Session().LogEvent = nullptr;
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        // Customer, VAT codes, warehouse, payment mode and currency are not in the list and stay
        // from initTestCase(). Expectations such as "SZ1/2026" depend on kszallito being empty
        // here.
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "kszallito", "bizonylat_kapcsolat",
                   "alkatreszek", "aru1", "aru2", "aru3", "beallit"});
        events.clear();
    }

    void anInvoiceIssuesItsDeliveryNote() {
        // Under this setting the cost price comes from elszamoloar: the chair's 600 appears as
        // beszerzesiar, while the products without that column show 0.
        WriteCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Elszámoló ár"));
        const int chair = stocked("SZEK", 10, {{"elszamoloar", 600}});
        const int wheel = stocked("KEREK", 10, {{"netto1", 400}});
        const int frame = stocked("VAZ", 10, {{"netto1", 1500}});
        const int bike = fx->product("BICIKLI", "Bicikli", {{"kesztermek", 1}, {"szolgaltatas", 1}});
        // The quantity is per kit: one bike sold gives a row of 2 wheels and one of 1 frame.
        fx->insert("alkatreszek", {{"kesztermekkod", bike}, {"alkatreszkod", wheel}, {"mennyiseg", 2}});
        fx->insert("alkatreszek", {{"kesztermekkod", bike}, {"alkatreszkod", frame}, {"mennyiseg", 1}});
        const DeliveryNoteWithInvoiceResult note = save({line(chair, 3, 1000), line(bike, 1, 5000)});
        QCOMPARE(note.serial, 1);
        QCOMPARE(note.identifier, QStringLiteral("SZ1/2026"));
        const QSqlRecord head = row("SELECT * FROM kszallito");
        QCOMPARE(head.value("azonosito").toString(), QStringLiteral("SZ1/2026"));
        QCOMPARE(head.value("evszam").toInt(), 2026);
        QCOMPARE(head.value("celkod").toInt(), customer);
        QCOMPARE(head.value("celkodtipusa").toString(), QStringLiteral("U"));
        QCOMPARE(head.value("atvet").toDate(), kToday.addDays(-1));
        QCOMPARE(head.value("arral").toInt(), 1);
        QCOMPARE(head.value("valutanem").toString(), QStringLiteral("Ft"));
        QCOMPARE(head.value("megjegyzes").toString(),
                 QStringLiteral("A szállítólevél a következő számú számla mellé készült: 1/2026\r\n\r\n"));
        // The totals count the visible pairs only: 3000 + 5000 net, 27 % on top.
        QCOMPARE(head.value("netto").toDouble(), 8000.0);
        // 8000 × 1.27 = 10160. Had the hidden wheels (800) and frame (1500) been counted, the net
        // would be 10300.
        QCOMPARE(head.value("brutto").toDouble(), 10160.0);
        // The invoice points to its note by serial, not by identifier.
        QCOMPARE(value("SELECT szallito FROM kimeno").toInt(), 1);
        // A ledger row is split over konyv and konyv2 under one sorszam, and ordering by it gives
        // the rows in the order of their serials, each component after its kit.
        QSqlQuery q = db().exec(
            "SELECT k.arukod, k.mennyiseg, k.netto, k.beszerzesiar, k2.rejtett, k2.hosszumegjegyzes FROM "
            "konyv k "
            "JOIN konyv2 k2 USING (sorszam) WHERE k.mozgaskod = 'Y' AND k.bizonylatszam = 'SZ1/2026' "
            "ORDER BY k.sorszam");
        // Each row becomes one text, with the product code turned into a word because the codes
        // are given out at run time; a single comparison then covers content, count and order.
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(q.value(0).toInt() == chair   ? "chair"
                             : q.value(0).toInt() == bike  ? "bike"
                             : q.value(0).toInt() == wheel ? "wheel"
                                                           : "frame")
                        .arg(q.value(1).toDouble())
                        .arg(q.value(2).toDouble())
                        .arg(q.value(3).toDouble())
                        .arg(q.value(4).toInt())
                        .arg(q.value(5).toString());
        // Fields are quantity, net, cost price, hidden flag and remark. The chair is 3 × 1000 =
        // 3000 and the wheels 2 × 400 = 800; a row without a remark ends in a space.
        QCOMPARE(rows, (QStringList{"chair 3 3000 600 0 ", "bike 1 5000 0 0 ",
                                    "wheel 2 800 0 1 Összetevő (Bicikli)",
                                    "frame 1 1500 0 1 Összetevő (Bicikli)"}));
        // One link per invoice line, none for the components.
        QCOMPARE(
            value("SELECT count(*) FROM bizonylat_kapcsolat b JOIN konyv s ON s.sorszam = b.s_sorszam "
                  "JOIN konyv d ON d.sorszam = b.d_sorszam WHERE b.s_mozgaskod = 'S' AND b.d_mozgaskod = 'Y' "
                  "AND s.mozgaskod = 'S' AND d.mozgaskod = 'Y' AND s.arukod = d.arukod AND "
                  "b.s_bizonylatszam = '1/2026' AND b.d_bizonylatszam = 'SZ1/2026'")
                .toInt(),
            2);
        // The query above counts only links that join matching products; the plain count shows
        // that no other link exists, for instance one for a component.
        QCOMPARE(value("SELECT count(*) FROM bizonylat_kapcsolat").toInt(), 2);
        QVERIFY(events.contains(QStringLiteral("10007 1")));
    }

    // Leaving out the prices clears the net, the unit price and the header totals, but the
    // quantity, the cost price and the unit price in currency stay on the row.
    void aNoteWithoutPricesCarriesNoAmounts() {
        WriteCompanySetting(QStringLiteral("Szallitolevel arnelkul"), QStringLiteral("1"));
        WriteCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Elszámoló ár"));
        const int chair = stocked("SZEK", 10, {{"elszamoloar", 600}});
        save({line(chair, 3, 1000)});
        const QSqlRecord head = row("SELECT * FROM kszallito");
        QCOMPARE(head.value("arral").toInt(), 0);
        QCOMPARE(head.value("netto").toDouble(), 0.0);
        QCOMPARE(head.value("brutto").toDouble(), 0.0);
        const QSqlRecord item = row("SELECT * FROM konyv WHERE mozgaskod = 'Y'");
        QCOMPARE(item.value("afakod").toString(), QStringLiteral("4"));
        QCOMPARE(item.value("afakulcs").toDouble(), 4.0);
        QCOMPARE(item.value("netto").toDouble(), 0.0);
        QCOMPARE(item.value("egysegar").toDouble(), 0.0);
        QCOMPARE(item.value("mennyiseg").toDouble(), 3.0);
        QCOMPARE(item.value("beszerzesiar").toDouble(), 600.0);
        // The price of the invoice line survives here although egysegar is 0.
        QCOMPARE(item.value("valutaegysegar").toDouble(), 1000.0);
    }

    // Goes through the editor form instead of save(), so the company setting decides that a note
    // is issued and the registry values decide what is printed.
    void theEditorIssuesTheNoteAndPrintsItThroughThePrintModule() {
        WriteCompanySetting(QStringLiteral("Szamla melle szallitolevel"), QStringLiteral("1"));
        // The invoice's own print offer is switched off, which leaves the note as the only thing
        // to print.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Számla nyomtatás felajánlás"),
                            QStringLiteral("0"));
        WriteRegistryString(QStringLiteral("Beállítások"),
                            QStringLiteral("Szállítólevél nyomtatás felajánlás"), QStringLiteral("1"));
        QList<std::pair<int, QString>> printed;
        // Stands in for the print module: it records what it is asked to print and reports
        // success.
        SetDeliveryNotePrinter([&printed](int serial, const QString& copies) {
            printed.append({serial, copies});
            return true;
        });
        // The printer holds a reference to the local list, so it has to be removed on each way
        // out, including the early return of a failing QCOMPARE. Declared after the list, this
        // guard is destroyed before it.
        const test::Finally printer([] { SetDeliveryNotePrinter(nullptr); });
        const int chair = stocked("SZEK", 10);
        auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        // The unique_ptr owns the form, and LastSaveError is read after the click; a form that
        // deleted itself on closing would break both.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        test::ScriptedDialogs dialogs;
        test::chooseCustomer(*form, dialogs, customer);
        test::addLine(*form, dialogs, chair, "2");
        // The answer has to be queued before the click, since the click is what brings up the
        // dialog.
        test::confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form->LastSaveError.isEmpty());
        const int serial = value("SELECT sorszam FROM kszallito").toInt();
        // A missing note would read as 0 and would match an empty szallito, also read as 0, in the
        // next comparison.
        QVERIFY(serial > 0);
        QCOMPARE(value("SELECT szallito FROM kimeno").toInt(), serial);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'Y'").toInt(), 1);
        QCOMPARE(printed, (QList<std::pair<int, QString>>{{serial, QStringLiteral("1")}}));
    }

    // Voiding the note issued with the invoice marks it and its rows voided and moves no stock: the
    // goods left with the invoice, which keeps them out until it is voided itself.
    void voidingTheNoteOfAnInvoiceMarksItsRowsAndLeavesTheStock() {
        const int chair = stocked("SZEK", 10);
        const DeliveryNoteWithInvoiceResult note = save({line(chair, 3, 1000)});
        // The stock after the invoice, 10 − 3 = 7, is checked before the voiding so that the same
        // figure afterwards proves that nothing moved.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 7.0);
        DeliveryNoteVoiding::Void(note.serial);
        QCOMPARE(value("SELECT rontott FROM kszallito WHERE sorszam = ?", {note.serial}).toInt(), 1);
        // Only the note's "Y" row is marked; the invoice's "S" row keeps rontott 0.
        QCOMPARE(fx->rows("SELECT mozgaskod || ' ' || rontott FROM konyv ORDER BY mozgaskod"),
                 (QStringList{"S 0", "Y 1"}));
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 7.0);
    }

    // The deduction of an advance stays on the invoice: the note's totals are those of its own pairs,
    // not the invoice's.
    void theNotesTotalsLeaveTheAdvanceDeductionOut() {
        const int chair = stocked("SZEK", 10);
        const int advance = fx->product("ELOLEG", "Előleg", {{"szolgaltatas", 1}});
        // The ledger row of an earlier advance invoice; its serial is what the deduction refers
        // to.
        const int earlier = fx->ledger("S", advance, 1, 1000, {{"bizonylatszam", "E1/2026"}});
        InvoiceLine deduction = line(advance, -1, 1000);
        // This reference makes the line a deduction; otherwise it is an ordinary line of −1 ×
        // 1000.
        deduction.Elolegszam = earlier;
        const DeliveryNoteWithInvoiceResult note = save({line(chair, 3, 1000), deduction});
        QCOMPARE(note.identifier, QStringLiteral("SZ1/2026"));
        // The invoice comes to 3000 − 1000 = 2000, while the note keeps 3000 net and 3000 × 1.27 =
        // 3810 gross.
        QCOMPARE(value("SELECT netto FROM kimeno").toDouble(), 2000.0);
        const QSqlRecord head = row("SELECT netto, brutto FROM kszallito");
        QCOMPARE(head.value("netto").toDouble(), 3000.0);
        QCOMPARE(head.value("brutto").toDouble(), 3810.0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'Y'").toInt(), 1);
    }

    // With the deduction left out no pair remains, so the note is dropped: serial 0, no header, no
    // "Y" row and a null szallito on the invoice, which is itself saved.
    void anInvoiceOfAdvanceDeductionsOnlyIssuesNoNote() {
        const int advance = fx->product("ELOLEG", "Előleg", {{"szolgaltatas", 1}});
        const int earlier = fx->ledger("S", advance, 1, 1000, {{"bizonylatszam", "E1/2026"}});
        InvoiceLine deduction = line(advance, -1, 1000);
        deduction.Elolegszam = earlier;
        const DeliveryNoteWithInvoiceResult note = save({deduction});
        QVERIFY(note.dropped);
        QCOMPARE(note.serial, 0);
        QCOMPARE(value("SELECT count(*) FROM kszallito").toInt(), 0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'Y'").toInt(), 0);
        QVERIFY(value("SELECT szallito FROM kimeno").isNull());
        // An event logged for the dropped note would carry its serial, 0.
        QVERIFY(!events.contains(QStringLiteral("10007 0")));
    }

    // Two counters run side by side: the table serial goes from 41 to 42 and the number within the
    // identifier from 7 to 8.
    void theNoteTakesTheNextSerialAndIdentifier() {
        fx->insert("kszallito", {{"sorszam", 41},
                                 {"azonosito", "SZ7/2026"},
                                 {"evszam", 2026},
                                 {"szsorszam", 7},
                                 {"celkod", customer},
                                 {"szallitokod", 1}});
        // The count goes on across a change of prefix: after "SZ7/2026" comes "SL8/2026", not
        // "SL1/2026".
        WriteCompanySetting(QStringLiteral("Szallitolevel azonosito elotag"), QStringLiteral("SL"));
        const int chair = stocked("SZEK", 10);
        const DeliveryNoteWithInvoiceResult note = save({line(chair, 1, 1000)});
        QCOMPARE(note.serial, 42);
        QCOMPARE(note.identifier, QStringLiteral("SL8/2026"));
        QCOMPARE(value("SELECT szsorszam FROM kszallito WHERE sorszam = 42").toInt(), 8);
    }
};

CV_TEST_MAIN(TestDeliveryNoteWithInvoice)
#include "test_deliverynotewithinvoice.moc"
