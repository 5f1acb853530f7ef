// SPDX-License-Identifier: LicenseRef-Corvantis
// The checks and link look-ups of the invoice document actions on a company schema: the delivery
// notes and receipts an invoice invoiced, voiding and restoring a delivery note, the refusals of a
// storno whose delivery notes were invoiced again, of a used advance invoice, of a deleted product
// and of a hidden warehouse, and the list's re-reading of a row changed on another workstation.
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicelists/actions/InvoiceDocumentChecks.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QTest>

using namespace cv;
using cv::test::ScriptedDialogs;

// Every test starts from emptied document tables, writes its own invoices, notes, receipts and
// ledger rows with the helpers below, and runs InvoiceDocumentChecks on the same connection. The
// outcome is read from the return value, from the members the check fills, from the tables, and
// from the scripted dialogs, which state the question or warning expected.
class TestInvoiceDocumentChecks : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Codes created once in initTestCase. init() does not empty the customer and product tables,
    // so they stay valid for all tests.
    int customer = 0, product = 0;

    DbConnection& db() { return fx->db(); }

    // Writes a valid ordinary invoice of the customer. The columns in `more` win over the
    // defaults, so a test names only what matters to it.
    void invoice(const QString& number, const QVariantMap& more = {}) {
        QVariantMap row{{"szamlaszam", number},
                        {"szamlaev", 2026},
                        {"kelt", "2026-03-03"},
                        {"fizetesimod", 1},
                        {"csopkod", 1},
                        {"ugyfelkod", customer},
                        {"valutanem", "Ft"},
                        {"netto", 1000.0},
                        {"brutto", 1270.0},
                        {"tipus", "1"},
                        {"stornoszam", ""},
                        {"szamlasorszam", 1},
                        {"egyedicim", "Alma Kft."}};
        // QVariantMap::insert replaces the value of an existing key: {"tipus", "4"} turns the
        // default type 1 into an advance invoice, while a new key such as "szallito" adds a
        // column.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        fx->insert("kimeno", row);
    }
    // `id` is the printed identifier that ledger rows refer to, `serial` the number that invoices
    // refer to; the two are not interchangeable in the checks.
    void deliveryNote(int serial, const QString& id, const QString& invoiceNumber,
                      const QVariantMap& more = {}) {
        QVariantMap row{{"sorszam", serial}, {"azonosito", id}, {"evszam", 2026}, {"szamla", invoiceNumber}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        fx->insert("kszallito", row);
    }
    // Only the serial, the invoice and the voided state vary; the amounts are the same on each
    // receipt because the checks look at the links alone.
    void receipt(int serial, const QString& invoiceNumber, int voided = 0) {
        fx->insert("penztargep_blokk", {{"sorszam", serial},
                                        {"datum", "2026-03-03"},
                                        {"netto", 100.0},
                                        {"afaertek", 27.0},
                                        {"brutto", 127.0},
                                        {"kpfizetve", 127.0},
                                        {"knetto", 0},
                                        {"kbrutto", 0},
                                        {"kafaertek", 0},
                                        {"rontott", voided},
                                        {"raktar", 1},
                                        {"szamlaszam", invoiceNumber},
                                        {"fizetesimod", 1}});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 2, 0, 0, 0, 0);
        fx->warehouse(1);
        fx->warehouse(2);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        customer = fx->customer("Alma Kft.");
        product = fx->product("P1", "Termék");
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    // Undoes what a test may have changed, so the tests do not depend on their order.
    void init() {
        fx->clear({"kimeno", "konyv", "konyv2", "kszallito", "kszallitoszamla", "penztargep_blokk"});
        // In this column 0 means a visible warehouse and 1 a hidden one; the hidden-warehouse test
        // leaves some of them at 1.
        db().exec("UPDATE raktar SET aktiv = 0");
        // Brings back the product that deletedProductIsRefused marks as deleted with 'B'.
        db().exec("UPDATE aru1 SET hely = 'A'");
    }

    // The valid delivery notes of an invoice: the indicator and the list usable in an IN list.
    void deliveryNotesOfAnInvoice_data() {
        // The expected indicator is empty without a valid note, the identifier itself for exactly
        // one, and "-1" for several; the list always names each valid note in quotes.
        QTest::addColumn<QStringList>("notes"); // identifier, "x" for a voided one
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<QString>("list");
        QTest::newRow("none") << QStringList{} << ""
                              << "";
        QTest::newRow("one") << QStringList{"SZ-1"} << "SZ-1"
                             << "'SZ-1'";
        QTest::newRow("two") << QStringList{"SZ-1", "SZ-2"} << "-1"
                             << "'SZ-1', 'SZ-2'";
        QTest::newRow("a voided one is not counted") << QStringList{"SZ-1", "SZ-2x"} << "SZ-1"
                                                     << "'SZ-1'";
    }
    void deliveryNotesOfAnInvoice() {
        QFETCH(QStringList, notes);
        QFETCH(QString, indicator);
        QFETCH(QString, list);
        invoice("N1");
        // A note of another invoice, which must appear in neither result.
        deliveryNote(90, "SZ-9", "N2");
        int serial = 1;
        for (QString id : notes) {
            // The trailing x is only a mark of the test data: "SZ-2x" is stored as "SZ-2" with
            // rontott 1.
            const bool voided = id.endsWith('x');
            id.remove('x');
            deliveryNote(serial++, id, "N1", {{"rontott", voided ? 1 : 0}});
        }
        InvoiceDocumentChecks checks(db());
        QCOMPARE(checks.GetInvoiceDeliveryNotes("N1"), indicator);
        // The returned value is also kept in the object, where callers can read it together with
        // the list.
        QCOMPARE(checks.DeliveryNoteIndicator, indicator);
        QCOMPARE(checks.DeliveryNoteList, list);
    }

    void receiptsOfAnInvoice_data() {
        // The indicator follows the same pattern in numbers: 0 for none, the serial of a single
        // valid receipt, -1 for several.
        QTest::addColumn<QList<int>>("voided"); // one entry per receipt
        QTest::addColumn<int>("indicator");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("one") << QList<int>{0} << 1;
        QTest::newRow("two") << QList<int>{0, 0} << -1;
        // Receipt 1 is voided and receipt 2 is valid, so the expected 2 is the serial of the
        // remaining receipt and not a count.
        QTest::newRow("a voided one is not counted") << QList<int>{1, 0} << 2;
    }
    void receiptsOfAnInvoice() {
        QFETCH(QList<int>, voided);
        QFETCH(int, indicator);
        for (int i = 0; i < voided.size(); ++i)
            receipt(i + 1, "N1", voided[i]);
        // Belongs to N2, so counting it for N1 would turn the expected serial of a single receipt
        // into -1.
        receipt(10, "N2");
        InvoiceDocumentChecks checks(db());
        QCOMPARE(checks.GetInvoiceReceipt("N1"), indicator);
        QCOMPARE(checks.ReceiptIndicator, indicator);
    }

    // The delivery note issued with an invoice: its serial, identifier, rows and voided state.
    void attachedDeliveryNote() {
        // The link runs from the invoice's szallito column to the note's serial; N2 has no such
        // link and gives 0.
        invoice("N1", {{"szallito", 5}});
        invoice("N2");
        deliveryNote(5, "SZ-5", "N1");
        InvoiceDocumentChecks checks(db());
        QCOMPARE(checks.GetInvoiceDeliveryNoteNo("N1"), 5);
        QCOMPARE(checks.GetInvoiceDeliveryNoteNo("N2"), 0);
        QCOMPARE(checks.GetDeliveryNoteIdentifier("5"), QString("SZ-5"));
        // A serial without a note comes back unchanged as the identifier, not as an empty text.
        QCOMPARE(checks.GetDeliveryNoteIdentifier("6"), QString("6"));
        QVERIFY(!checks.IsAttachedDeliveryNoteVoided("N1"));
        // An invoice with no attached note counts as voided, so a true result does not prove that
        // a note exists.
        QVERIFY(checks.IsAttachedDeliveryNoteVoided("N2"));
        QVERIFY(!checks.DeliveryNoteHasInvoiceRows(5));
        // The ledger row names the note by its identifier SZ-5 although the check is asked by
        // serial 5, so the check has to translate one into the other.
        fx->ledger("Y", product, 1, 100, {{"bizonylatszam", "SZ-5"}, {"forras", 1}});
        QVERIFY(checks.DeliveryNoteHasInvoiceRows(5));
        db().exec("UPDATE kszallito SET rontott = 1 WHERE sorszam = 5");
        QVERIFY(checks.IsAttachedDeliveryNoteVoided("N1"));
    }

    // Voiding and restoring a delivery note takes its Y rows along; a transferred one stays.
    void deliveryNoteVoidedAndRestored_data() {
        // Goes into atvezetve: 0 is an ordinary note, and a value other than 0, here 7, marks a
        // transferred one that voiding must leave at rontott 0.
        QTest::addColumn<int>("transferred");
        QTest::addColumn<int>("afterVoid");
        QTest::newRow("ordinary") << 0 << 1;
        QTest::newRow("transferred") << 7 << 0;
    }
    void deliveryNoteVoidedAndRestored() {
        QFETCH(int, transferred);
        QFETCH(int, afterVoid);
        deliveryNote(5, "SZ-5", "N1", {{"atvezetve", transferred}});
        const int row = fx->ledger("Y", product, 1, 100, {{"bizonylatszam", "SZ-5"}, {"forras", 1}});
        // Same document number but another code: this row shows that only the Y rows follow the
        // note, not everything that carries its identifier.
        const int other = fx->ledger("S", product, 1, 100, {{"bizonylatszam", "SZ-5"}, {"forras", 1}});
        InvoiceDocumentChecks checks(db());
        checks.SetDeliveryNoteVoided(5, true);
        QCOMPARE(db().scalar("SELECT rontott FROM kszallito WHERE sorszam = 5").toInt(), afterVoid);
        QCOMPARE(db().scalar("SELECT rontott FROM konyv WHERE sorszam = ?", {row}).toInt(), afterVoid);
        QCOMPARE(db().scalar("SELECT rontott FROM konyv WHERE sorszam = ?", {other}).toInt(), 0);
        // For the transferred note this restores something that was never voided, and the state
        // must stay 0.
        checks.SetDeliveryNoteVoided(5, false);
        QCOMPARE(db().scalar("SELECT rontott FROM kszallito WHERE sorszam = 5").toInt(), 0);
        QCOMPARE(db().scalar("SELECT rontott FROM konyv WHERE sorszam = ?", {row}).toInt(), 0);
    }

    // A storno invoice whose cancelled invoice's delivery notes were invoiced again is refused,
    // naming them; otherwise, and for any other invoice, the action goes on.
    void stornoWithReusedDeliveryNotesIsRefused() {
        // kszallitoszamla keeps which notes N1 was made from, while kszallito.szamla names the
        // invoice a note is on now. Both notes came from N1 and SZ-2 has since moved to N9, so
        // only SZ-2 is named in the warning.
        deliveryNote(1, "SZ-1", "");
        deliveryNote(2, "SZ-2", "N9");
        fx->insert("kszallitoszamla", {{"szallito", 1}, {"szamla", "N1"}});
        fx->insert("kszallitoszamla", {{"szallito", 2}, {"szamla", "N1"}});
        InvoiceDocumentChecks checks(db());
        // With false the invoice is not a storno, so the check passes without a dialog although
        // SZ-2 is already on N9.
        QVERIFY(checks.CheckStornoDeliveryNotesReused(false, "N1"));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Warning, "MSG_SZALLITOBOL_STORNOT_RONTAS_HIBA")
                .containing("A rontás nem hajtható végre, mivel a kiválasztott számla helyesbített, illetve "
                            "stornírozott számlája szállítólevél(ek)ből készült")
                .containing("Az érintett szállítólevelek sorszámai: SZ-2");
            QVERIFY(!checks.CheckStornoDeliveryNotesReused(true, "N1"));
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        // Once SZ-2 is back on N1 itself it no longer counts as invoiced again, and the same
        // storno is let through.
        db().exec("UPDATE kszallito SET szamla = 'N1' WHERE sorszam = 2");
        QVERIFY(checks.CheckStornoDeliveryNotesReused(true, "N1"));
    }

    // An advance invoice deducted on a valid invoice is refused; a deduction on a voided invoice,
    // on one that has a storno or on a corrected one does not count, a corrective one does.
    void usedAdvanceInvoice_data() {
        // Columns that replace the defaults of the final invoice V1, the one on which the advance
        // is deducted.
        QTest::addColumn<QVariantMap>("finalInvoice");
        QTest::addColumn<int>("rowVoided");
        QTest::addColumn<bool>("refused");
        QTest::newRow("valid final invoice") << QVariantMap{} << 0 << true;
        QTest::newRow("voided deduction") << QVariantMap{} << 1 << false;
        QTest::newRow("cancelled final invoice") << QVariantMap{{"stornoszam", "S1"}} << 0 << false;
        QTest::newRow("corrected final invoice") << QVariantMap{{"helyesbitoszam", "H1"}} << 0 << false;
        // A filled helyesbitoszam alone marks a corrected invoice, whose deduction is dropped;
        // helyesbito 1 makes it the corrective one, whose deduction still holds.
        QTest::newRow("corrective final invoice")
            << QVariantMap{{"helyesbitoszam", "V1"}, {"helyesbito", 1}} << 0 << true;
    }
    void usedAdvanceInvoice() {
        QFETCH(QVariantMap, finalInvoice);
        QFETCH(int, rowVoided);
        QFETCH(bool, refused);
        invoice("E1", {{"tipus", "4"}});
        // The advance row is written first because the deduction needs its number: the -1000 row
        // of V1 points back to it through elolegszam, and this link is what makes E1 used.
        const int advance = fx->ledger("S", 0, 1, 1000, {{"bizonylatszam", "E1"}});
        invoice("V1", finalInvoice);
        fx->ledger("S", 0, 1, -1000, {{"bizonylatszam", "V1"}, {"rontott", rowVoided}},
                   {{"elolegszam", advance}});
        InvoiceDocumentChecks checks(db());
        // A dialog is expected only in the refused cases; in the others the check has to pass
        // without a warning.
        ScriptedDialogs dialogs;
        if (refused)
            dialogs.expect(DialogKind::Warning, "MSG_ELOLEGSZAMLA_FELHASZNALVA")
                .saying("A kiválasztott előlegszámla már fel lett használva!");
        QCOMPARE(checks.CheckAdvanceInvoiceUnused("E1"), !refused);
        // Only an advance invoice is asked about.
        QVERIFY(checks.CheckAdvanceInvoiceUnused("V1"));
        // Also fails when an expected warning never came, so a silent refusal would be noticed.
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void deletedProductIsRefused_data() {
        QTest::addColumn<bool>("incoming");
        QTest::newRow("outgoing") << false;
        QTest::newRow("incoming") << true;
    }
    void deletedProductIsRefused() {
        QFETCH(bool, incoming);
        // Outgoing rows carry the invoice number as their document number and code S, incoming
        // rows the registration number and code Q. The flag given to the checks selects the side,
        // so key, code and flag have to agree.
        const QString key = incoming ? "7" : "N1";
        fx->ledger(incoming ? "Q" : "S", product, 1, 100,
                   {{"bizonylatszam", key}, {"forras", 1}, {"cel", 1}});
        InvoiceDocumentChecks checks(db(), incoming);
        // No dialog is scripted yet, because a product that is not deleted must pass without a
        // warning.
        QVERIFY(!checks.HasDeletedProduct(key));
        // The product is marked as deleted after the invoice was written, as happens when an old
        // invoice refers to a product removed later.
        db().exec("UPDATE aru1 SET hely = 'B' WHERE kod = ?", {product});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_SZAMLAN_TOROLT_TERMEK")
            .saying("A kiválasztott bizonylat tartalmaz törölt terméket, így a bizonylat kiállítása nem "
                    "lehetséges!");
        QVERIFY(checks.HasDeletedProduct(key));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A hidden warehouse of the rows (outgoing FORRAS, incoming CEL) asks; No cancels and leaves it
    // hidden, Yes re-activates every hidden warehouse of the rows at once.
    void hiddenWarehouseAsksToReactivate_data() {
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<int>("answer");
        // The modal result is cast to int because the data column is declared as int and QFETCH
        // requires the same type.
        QTest::newRow("outgoing, no") << false << int(mrNo);
        QTest::newRow("outgoing, yes") << false << int(mrYes);
        QTest::newRow("incoming, yes") << true << int(mrYes);
    }
    void hiddenWarehouseAsksToReactivate() {
        QFETCH(bool, incoming);
        QFETCH(int, answer);
        const QString key = incoming ? "7" : "N1";
        const QString code = incoming ? "Q" : "S";
        // Outgoing rows take from warehouse 2, incoming rows put into it; the other column names 1.
        fx->ledger(code, product, 1, 100,
                   {{"bizonylatszam", key}, {"forras", incoming ? 1 : 2}, {"cel", incoming ? 2 : 1}});
        InvoiceDocumentChecks checks(db(), incoming);
        // Only warehouse 1 is hidden here, and it stands in the column that does not count for
        // this direction, so the check must pass without asking.
        db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 1");
        QVERIFY(checks.CheckHiddenWarehouses(key));
        // Now both warehouses are hidden, so the question has to come for warehouse 2.
        db().exec("UPDATE raktar SET aktiv = 1");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_REJTETT_RAKTARAT_AKTIVALNI")
            .saying(
                "A kiválasztott bizonylaton szereplő raktárat időközben rejtett állapotúvá állította. Kéri "
                "a raktár aktiválását?")
            .answer(answer);
        // Yes lets the action go on and No stops it; the return value has to follow the answer.
        QCOMPARE(checks.CheckHiddenWarehouses(key), answer == mrYes);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // After Yes warehouse 2 is visible again (0), after No it stays hidden (1).
        QCOMPARE(db().scalar("SELECT aktiv FROM raktar WHERE kod = 2").toInt(), answer == mrYes ? 0 : 1);
        // Warehouse 1 stays hidden even after Yes: only warehouses in the column that counts are
        // re-activated, not every one the row names.
        QCOMPARE(db().scalar("SELECT aktiv FROM raktar WHERE kod = 1").toInt(), 1);
    }

    // The list re-reads an invoice changed on another workstation and says so; an unchanged one
    // goes on as it is.
    void listRereadsAChangedInvoice() {
        invoice("N1");
        // The second invoice gives the list another row, so the test can tell whether the position
        // is kept when the list is read again.
        invoice("N2", {{"szamlasorszam", 2}});
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QVERIFY(form.LocateInvoice("N2"));
        // Nothing has changed since the list was read, so the result is true and the caller may go
        // on.
        QVERIFY(form.RefreshIfChanged());
        // Written directly to the table past the form, which is how a change from another
        // workstation looks to the list.
        db().exec("UPDATE kimeno SET rontott = 1 WHERE szamlaszam = 'N2'");
        // False means that the row had changed and was read again, so the caller must not go on
        // with what it saw before.
        QVERIFY(!form.RefreshIfChanged());
        // The list still stands on N2 after the re-reading and already shows the new state.
        QCOMPARE(form.CurrentKey(), QString("N2"));
        QCOMPARE(form.List().fieldValue("rontott").toInt(), 1);
        // The re-reading took over the changed row, so a second call finds no difference and a
        // repeated action is let through.
        QVERIFY(form.RefreshIfChanged());
        form.close();
    }
};

CV_TEST_MAIN(TestInvoiceDocumentChecks)
#include "test_invoicedocumentchecks.moc"
