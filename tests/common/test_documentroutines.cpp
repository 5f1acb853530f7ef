// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ShopFixture.h"
#include "common/DataSet.h"
#include "common/DocumentRoutines.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QStandardPaths>
#include <QTextEdit>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

// Only string fields get a width, 40 characters; the other types pass 0.
void addFields(MemDataSet& d, std::initializer_list<std::pair<const char*, FieldType>> fields) {
    for (const auto& [name, type] : fields)
        d.addField(name, type, type == FieldType::String ? 40 : 0);
    // The set is opened once its last field is added, so callers can append rows straight away.
    d.open();
}

// The row index counts from 0: in a set of three lines, row 2 is the last.
QVariant at(DataSet& d, int row, const char* field) {
    return d.valueAt(row, d.fieldByName(field));
}

// A document window reduced to the two things merging asks of it: the event flag and the set whose
// links follow merged lines. Tests set both beforehand and read the flag back afterwards.
class Window : public IDocumentWindow {
public:
    bool suppressed = false;
    // Not owned: the test that sets it keeps the set alive during the merge. Null stands for a
    // window without links, as in the tests that leave it alone.
    DataSet* links = nullptr;
    bool& eventsSuppressed() override { return suppressed; }
    DataSet* linksFollowingMergedLines() override { return links; }
};

// An invoice editor without a screen. CopyInvoiceToEditor fills its two in-memory sets, and the
// callbacks note what was called and in what state, so a test can check both the copied data and
// the steps of the copy.
class Editor : public IInvoiceEditor {
public:
    MemDataSet head{"Fejlec"};
    MemDataSet lines{"Tetelek"};
    // `corrective` has to be set before the copy starts, since the copy asks for it through
    // isCorrective(). `flagDuringCopy` keeps the value `suppressed` had when a line was last
    // recalculated.
    bool corrective = false, flagDuringCopy = false, suppressed = false;
    // Entries stand in the order of the calls. The corrective copy is compared with the whole
    // list, so an additional, missing or reordered call fails the test.
    QStringList calls;
    Editor() {
        using T = FieldType;
        addFields(head, {{"SZAMLASZAM", T::String},     {"KELT", T::Date},
                         {"TELJESITES", T::Date},       {"ESEDEKESSEG", T::Date},
                         {"RONTOTT", T::Boolean},       {"STORNO", T::Boolean},
                         {"STORNOSZAM", T::String},     {"KIEGYENLITVE", T::Float},
                         {"KIFIZETES", T::Date},        {"HELYESBITO", T::Boolean},
                         {"HELYESBITOSZAM", T::String}, {"PELDANYSZAM", T::Integer},
                         {"UGYFELKOD", T::Integer},     {"VALUTAKOD", T::Integer},
                         {"NYELV", T::Integer},         {"IS_SZALLMOD", T::Integer},
                         {"FELSOSZOVEG", T::Memo},      {"ALSOSZOVEG", T::Memo},
                         {"EGYEDICIM", T::Memo},        {"TIPUS", T::String}});
        // ARUKOD is the product's integer key, while ARUARUKOD is its text code: for the product
        // made in copyingAnInvoice the latter is "CP".
        addFields(lines, {{"ARUKOD", T::Integer},
                          {"MENNYISEG", T::Float},
                          {"EGYSEGAR", T::Float},
                          {"NETTO", T::Float},
                          {"AFAERTEK", T::Float},
                          {"BRUTTO", T::Float},
                          {"AFAKULCS", T::Float},
                          {"RAKTAR", T::Integer},
                          {"SABLONSZAM", T::Integer},
                          {"ARUARUKOD", T::String},
                          {"SZOLGALTATAS", T::Boolean},
                          {"TETELSORSZAM", T::Integer},
                          {"EREDETIKONYVSORSZAM", T::Integer},
                          {"ELOLEGSZAM", T::Integer},
                          {"ARFOLYAM", T::Float},
                          {"VALUTAKOD", T::Integer},
                          {"ARUMEGNEVEZES", T::String}});
    }
    bool& eventsSuppressed() override { return suppressed; }
    DataSet& header() override { return head; }
    DataSet& items() override { return lines; }
    bool isCorrective() const override { return corrective; }
    bool isAdvanceInvoice() const override { return false; }
    bool isWithoutVat() const override { return false; }
    void headerCopied() override { calls << "header"; }
    void checkComponentStock(int warehouse, int product) override {
        calls << QStringLiteral("component %1 %2").arg(warehouse).arg(product);
    }
    // The answer is always true, so a copy never meets a shortage here. What counts is the
    // recorded text: warehouse, product and the signed quantity, such as "available 3 <product>
    // -2".
    bool checkStockAvailable(int warehouse, int product, double quantity) override {
        calls << QStringLiteral("available %1 %2 %3").arg(warehouse).arg(product).arg(quantity);
        return true;
    }
    // It stays false if no line is recalculated or if events are enabled at that moment, so a true
    // value proves both that the call came and that events were suppressed during it.
    void recalculateItemLine() override { flagDuringCopy = suppressed; }
    void showCustomerNameFromAddress() override { calls << "name"; }
};

// Item lines of product, unit price and quantity; the line value follows them.
struct ItemLines {
    // Field names are spelled as the merge tests pass them in their key and sum lists.
    MemDataSet d{"Tetelek"};
    ItemLines(std::initializer_list<std::tuple<int, double, double>> rows) {
        addFields(d, {{"Arukod", FieldType::Integer},
                      {"EgysegAr", FieldType::Float},
                      {"MEnnyiseg", FieldType::Float},
                      {"Netto", FieldType::Float},
                      {"TetelSorszam", FieldType::Integer}});
        int n = 0;
        // The row {7, 10, 4} becomes product 7 at price 10 with quantity 4 and Netto 40.
        for (const auto& [product, price, quantity] : rows) {
            d.append();
            d.fieldByName("Arukod").setValue(product);
            d.fieldByName("EgysegAr").setValue(price);
            d.fieldByName("MEnnyiseg").setValue(quantity);
            d.fieldByName("Netto").setValue(price * quantity);
            // Line numbers start at 1 and follow the order of the list. The rows in a links set
            // refer to these numbers, not to row indexes.
            d.fieldByName("TetelSorszam").setValue(++n);
            d.post();
        }
    }
};

} // namespace

// All tests share one fixture, and nothing is cleared between them, so rows, settings and session
// values of one test are still there in the next. Qt Test runs the slots in the order of
// declaration, and invoiceChecksAndProperties relies on it: it reads invoice 12/2024, which
// copyingAnInvoice stores. A new test needs invoice numbers and keys not yet used here.
class TestDocumentRoutines : public QObject {
    Q_OBJECT
    std::unique_ptr<cv::test::ShopFixture> fx;

    // Usable only between initTestCase and cleanupTestCase, while the fixture exists.
    DbConnection& db() { return fx->db(); }
    // Returns the first row as a record that outlives the query, or an empty record when there is
    // no row.
    QSqlRecord row(const QString& sql, const QVariantList& params) {
        QSqlQuery q = db().exec(sql, params);
        return q.next() ? q.record() : QSqlRecord();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<cv::test::ShopFixture>();
        // The expected amounts below depend on these values: with no VAT decimals, 1.08 becomes 1.
        // Currency code 1 is the base currency, so an invoice with valutakod 2 counts as foreign.
        Session().UnitPriceDecimals = 2;
        Session().QuantityDecimals = 0;
        Session().NetDecimals = 0;
        Session().VatDecimals = 0;
        Session().GrossDecimals = 0;
        Session().BaseCurrencyCode = 1;
    }
    void cleanupTestCase() { fx.reset(); }

    void mergingIdenticalLines() {
        ItemLines lines{{7, 10, 1}, {8, 5, 2}, {7, 10, 2}, {7, 10, 4}, {7, 11, 1}};
        DataSet& d = lines.d;
        Window w;
        MemDataSet links("memBizKapcs");
        addFields(links, {{"D_SORSZAM", FieldType::Integer}});
        for (int line : {3, 2}) {
            links.append();
            links.fieldByName("D_SORSZAM").setValue(line);
            links.post();
        }
        w.links = &links;
        // The last argument true carries out the merge; with false the function only answers
        // whether there is something to merge.
        QVERIFY(MergeIdenticalItemLines(d, {"Arukod", "EgysegAr"}, {"MEnnyiseg", "Netto"}, w, true));
        QCOMPARE(d.recordCount(), 3);
        QCOMPARE(at(d, 0, "MEnnyiseg").toDouble(), 7.0);
        QCOMPARE(at(d, 0, "Netto").toDouble(), 70.0);
        QCOMPARE(at(d, 1, "Arukod").toInt(), 8);
        QCOMPARE(at(d, 2, "EgysegAr").toDouble(), 11.0);
        // The link of an absorbed line follows the line that absorbed it.
        QCOMPARE(at(links, 0, "D_SORSZAM").toInt(), 1);
        QCOMPARE(at(links, 1, "D_SORSZAM").toInt(), 2);
        // The flag and the controls are given back.
        QVERIFY(!w.suppressed);
        QVERIFY(!d.controlsDisabled());
        // No merged quantity came to zero, so no product was removed.
        QVERIFY(RemovedProductCodes().isEmpty());
    }

    // Quantities 5 and -5 of the same product and price add up to 0, so the merged line is dropped
    // as well and only product 9 remains. The user is told which product codes went.
    void linesCancellingEachOtherOut() {
        ItemLines lines{{7, 10, 5}, {9, 1, 1}, {7, 10, -5}};
        Window w;
        // Set beforehand to show that the merge puts back the value it found instead of simply
        // clearing the flag.
        w.suppressed = true;
        ScriptedDialogs dialogs;
        // The expectation must be in place before the merge, because the message appears inside
        // that call.
        dialogs.expect(DialogKind::Information, "MSG_KOTEGELES_0_MENNYISEG");
        QVERIFY(MergeIdenticalItemLines(lines.d, {"Arukod", "EgysegAr"}, {"MEnnyiseg"}, w, true));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(lines.d.recordCount(), 1);
        QCOMPARE(at(lines.d, 0, "Arukod").toInt(), 9);
        // Two lines went, but their shared product code is listed once.
        QCOMPARE(RemovedProductCodes(), QString("7"));
        QVERIFY(dialogs.last().text.contains("(7 árukód(ok))"));
        QVERIFY(w.suppressed);
    }

    // With the last argument false the answer is the same question without its effect: the set
    // keeps its lines and quantities, even a line of quantity 0.
    void onlyAskingWhetherLinesMerge() {
        Window w;
        ItemLines distinct{{7, 10, 1}, {8, 10, 1}};
        QVERIFY(!MergeIdenticalItemLines(distinct.d, {"Arukod"}, {"MEnnyiseg"}, w, false));
        ItemLines same{{7, 10, 1}, {7, 10, 1}, {7, 10, 0}};
        QVERIFY(MergeIdenticalItemLines(same.d, {"Arukod"}, {"MEnnyiseg"}, w, false));
        QCOMPARE(same.d.recordCount(), 3); // nothing changes
        QCOMPARE(at(same.d, 0, "MEnnyiseg").toDouble(), 1.0);
        // A single line has nothing to merge with, and its zero quantity alone does not make the
        // answer true.
        ItemLines one{{7, 10, 0}};
        QVERIFY(!MergeIdenticalItemLines(one.d, {"Arukod"}, {"MEnnyiseg"}, w, false));
    }

    // The stored invoice is given values a copy must not take over, such as a settled amount, a
    // cancelled mark and numbers of related invoices, beside values it must keep, such as the
    // customer and the texts. It is copied twice, first as a corrective invoice and then as a
    // plain one.
    void copyingAnInvoice() {
        const int product = fx->product("CP", "Csap");
        fx->insert("kimeno", {{"szamlaszam", "12/2024"},
                              {"tipus", "1"},
                              {"ugyfelkod", 3},
                              {"valutakod", 2},
                              {"rontott", 1},
                              {"kiegyenlitve", 50.0},
                              {"stornoszam", "13/2024"},
                              {"is_szallmod", 0},
                              {"felsoszoveg", "fent"},
                              {"alsoszoveg", "lent"},
                              {"egyedicim", "Cím"},
                              {"helyesbitoszam", "X"}});
        // The line is in a foreign currency at a rate of 400: unit price 800 becomes 2, and VAT
        // 432 becomes 1.08.
        fx->ledger("S", product, 2, 800,
                   {{"bizonylatszam", "12/2024"},
                    {"forras", 3},
                    {"arfolyam", 400.0},
                    {"valutakod", 2},
                    {"afaertek", 432.0},
                    {"afakulcs", 27.0}});
        fx->ledger("S", product, 1, 400, {{"bizonylatszam", "12/2024"}}, {{"rejtett", 1}});
        fx->ledger("S", product, 1, 400, {{"bizonylatszam", "12/2024"}}, {{"engedmenyszazalek", 100.0}});
        // The copy count of a new invoice comes from this setting, as the check of PELDANYSZAM
        // shows.
        fx->setting("Szamla peldany", "2");
        const QSqlRecord source = row("SELECT * FROM kimeno WHERE szamlaszam = ?", {"12/2024"});

        Editor editor;
        // Must come before the copy, which chooses by it the signs of the quantities and the
        // corrective fields of the header.
        editor.corrective = true;
        CopyInvoiceToEditor(false, source, editor);
        editor.head.first();
        auto h = [&](const char* field) { return editor.head.fieldValue(field); };
        QCOMPARE(h("UGYFELKOD").toInt(), 3);
        // The source has rontott 1, stornoszam 13/2024 and 50 settled; the copy starts without
        // them and is dated today.
        QCOMPARE(h("RONTOTT").toBool(), false);
        QCOMPARE(h("STORNOSZAM").toString(), QString());
        QCOMPARE(h("KIEGYENLITVE").toDouble(), 0.0);
        QCOMPARE(h("KELT").toDate(), QDate::currentDate());
        QCOMPARE(h("HELYESBITO").toBool(), true);
        // The reference is the number of the invoice being copied, not the "X" the source holds in
        // the same field.
        QCOMPARE(h("HELYESBITOSZAM").toString(), QString("12/2024"));
        QCOMPARE(h("PELDANYSZAM").toInt(), 2);
        // A stored 0 arrives as null, not as 0.
        QVERIFY(h("IS_SZALLMOD").isNull());
        QCOMPARE(h("FELSOSZOVEG").toString(), QString("fent"));
        QCOMPARE(h("ALSOSZOVEG").toString(), QString("lent"));
        // One line: the hidden one and the fully discounted one stay behind. A corrective copy has
        // negative quantities and VAT; the unit price is divided by the line's rate.
        QCOMPARE(editor.lines.recordCount(), 1);
        editor.lines.first();
        auto t = [&](const char* field) { return editor.lines.fieldValue(field); };
        // Quantity 2 turns into -2, and -2 times 2 gives the net -4. VAT is 1.08 in size, rounded
        // to -1 without decimals, so the gross is -5.
        QCOMPARE(t("MENNYISEG").toDouble(), -2.0);
        QCOMPARE(t("EGYSEGAR").toDouble(), 2.0);
        QCOMPARE(t("NETTO").toDouble(), -4.0);
        QCOMPARE(t("AFAERTEK").toDouble(), -1.0);
        QCOMPARE(t("BRUTTO").toDouble(), -5.0);
        QCOMPARE(t("RAKTAR").toInt(), 3);
        QCOMPARE(t("ARUARUKOD").toString(), QString("CP"));
        QCOMPARE(t("TETELSORSZAM").toInt(), 1);
        QVERIFY(t("SABLONSZAM").toInt() > 0);
        QCOMPARE(t("SABLONSZAM"), t("EREDETIKONYVSORSZAM"));
        // Line recalculation ran with events suppressed, and the next check shows that the flag
        // was cleared again after the copy.
        QVERIFY(editor.flagDuringCopy);
        QVERIFY(!editor.suppressed);
        // There is no "available" entry, as a corrective copy takes nothing from stock. Warehouse
        // 3 comes from the ledger line's forras.
        QCOMPARE(editor.calls,
                 (QStringList{"header", QStringLiteral("component 3 %1").arg(product), "name"}));

        // A plain copy checks the stock of what the new invoice takes.
        Editor plain;
        CopyInvoiceToEditor(false, source, plain);
        QCOMPARE(at(plain.lines, 0, "MENNYISEG").toDouble(), 2.0);
        // Null although the source holds "X": only a corrective copy gets a reference.
        QVERIFY(at(plain.head, 0, "HELYESBITOSZAM").isNull());
        // The line itself has quantity 2, but the stock check receives it as -2, the change in
        // stock.
        QVERIFY(plain.calls.contains(QStringLiteral("available 3 %1 -2").arg(product)));
    }

    void invoiceChecksAndProperties() {
        fx->insert("kimeno", {{"szamlaszam", "20/2024"},
                              {"tipus", "4"},
                              {"valutakod", 1},
                              {"helyesbito", 1},
                              {"elektronikus", 1},
                              {"teljesites", "2024-05-06"},
                              {"kiegyenlitve", 0.0},
                              {"rontott", 0},
                              {"storno", 0},
                              {"stornoszam", ""},
                              {"helyesbitoszam", ""}});
        // The record is a snapshot. IsInvoiceUnchanged compares it with what the database holds at
        // the time of the call, so later updates make the two differ.
        const QSqlRecord listRow = row("SELECT * FROM kimeno WHERE szamlaszam = ?", {"20/2024"});
        QVERIFY(IsInvoiceUnchanged(listRow, "20/2024"));
        QVERIFY(!IsInvoiceUnchanged(listRow, "21/2024"));
        // One field is changed at a time and then put back, so each of the four must be noticed on
        // its own. Without the reset, the first change would hide a field that is not compared.
        for (const char* change : {"kiegyenlitve = 10", "rontott = 1", "storno = 1", "stornoszam = 'S'"}) {
            db().exec(QStringLiteral("UPDATE kimeno SET %1 WHERE szamlaszam = '20/2024'").arg(change));
            QVERIFY2(!IsInvoiceUnchanged(listRow, "20/2024"), change);
            db().exec("UPDATE kimeno SET kiegyenlitve = 0, rontott = 0, storno = 0, stornoszam = '' "
                      "WHERE szamlaszam = '20/2024'");
        }
        QVERIFY(IsInvoiceUnchanged(listRow, "20/2024"));
        QVERIFY(!HasCorrectingInvoice("20/2024"));
        SetInvoiceCopyCount("20/2024", 3);
        QCOMPARE(db().scalar("SELECT peldanyszam FROM kimeno WHERE szamlaszam = '20/2024'").toInt(), 3);
        QVERIFY(IsCorrectiveInvoice("20/2024"));
        // An unknown invoice number gives a plain false instead of an error.
        QVERIFY(!IsCorrectiveInvoice("nincs"));
        QVERIFY(IsInvoiceOfType4("20/2024"));
        QVERIFY(!IsForeignCurrencyInvoice("20/2024"));
        // This invoice was stored by copyingAnInvoice with valutakod 2; 20/2024 has 1, the base
        // currency.
        QVERIFY(IsForeignCurrencyInvoice("12/2024"));
        QVERIFY(IsElectronicInvoice("20/2024"));
        QCOMPARE(GetInvoiceFulfilmentDate("20/2024"), QStringLiteral("2024.05.06."));
        QCOMPARE(GetInvoiceFulfilmentDate("nincs"), QString());
        // The empty text in this field counted as no correcting invoice; a number in it changes
        // the answer.
        db().exec("UPDATE kimeno SET helyesbitoszam = '22/2024' WHERE szamlaszam = '20/2024'");
        QVERIFY(HasCorrectingInvoice("20/2024"));
    }

    // The address chosen on the invoice goes before the customer's own. D2 and D3 belong to the
    // same Austrian customer, but D3 uses address 2, whose country is empty, and an empty country
    // counts as domestic. So does an invoice that does not exist.
    void domesticCustomers() {
        const int home = fx->customer("Hazai", {{"orszag", "Magyarország"}});
        const int abroad = fx->customer("Külföldi", {{"orszag", "Ausztria"}});
        fx->insert("ugyfel3", {{"kod", abroad}, {"cimkod", 2}, {"orszag", ""}});
        fx->insert("kimeno", {{"szamlaszam", "D1"}, {"ugyfelkod", home}, {"ugyfelcimkod", 0}});
        fx->insert("kimeno", {{"szamlaszam", "D2"}, {"ugyfelkod", abroad}, {"ugyfelcimkod", 0}});
        fx->insert("kimeno", {{"szamlaszam", "D3"}, {"ugyfelkod", abroad}, {"ugyfelcimkod", 2}});
        QVERIFY(IsInvoiceCustomerDomestic("D1"));
        QVERIFY(!IsInvoiceCustomerDomestic("D2"));
        QVERIFY(IsInvoiceCustomerDomestic("D3"));
        QVERIFY(IsInvoiceCustomerDomestic("nincs"));
        QVERIFY(!CustomerWantsXmlInvoice(home));
        db().exec("UPDATE ugyfel2 SET xmlkeszit = 1 WHERE kod = ?", {home});
        QVERIFY(CustomerWantsXmlInvoice(home));
    }

    // The payment date is cleared only when the guarantee deadline has passed and the guarantee
    // part is still unpaid. Gross 100 plus guarantee 10 makes 110: G1 has 100 settled and is due
    // again, G2 has all 110, and G3 still has two days left.
    void guaranteePaymentsDueAgain() {
        const QString past = QDate::currentDate().addDays(-2).toString(Qt::ISODate);
        const QString future = QDate::currentDate().addDays(2).toString(Qt::ISODate);
        auto guarantee = [&](const char* number, const QString& deadline, double settled) {
            fx->insert("kimeno", {{"szamlaszam", number},
                                  {"kbrutto", 2},
                                  {"garancialis_hatarido", deadline},
                                  {"kifizetes", "2024-01-01"},
                                  {"kiegyenlitve", settled},
                                  {"brutto", 100.0},
                                  {"joteljesites", 10.0},
                                  {"arfolyam", 1.0},
                                  {"rontott", 0}});
        };
        guarantee("G1", past, 100);
        guarantee("G2", past, 110);
        guarantee("G3", future, 100);
        // Paid in full as the invoice's two decimals show it.
        guarantee("G4", past, 110.0000001);
        ClearOverdueGuaranteePayments();
        // The filter on the number keeps out invoices left by the other tests.
        QSqlQuery q =
            db().exec("SELECT szamlaszam FROM kimeno WHERE szamlaszam LIKE 'G%' AND kifizetes IS NULL");
        QStringList unpaid;
        while (q.next())
            unpaid << q.value(0).toString();
        QCOMPARE(unpaid, QStringList{"G1"});
    }

    void smallReaders() {
        fx->insert("arajanlat", {{"kod", 1},
                                 {"azonosito", "1"},
                                 {"evszam", 2024},
                                 {"netto", 0.0},
                                 {"brutto", 0.0},
                                 {"valutakod", 1},
                                 {"szallitokod", 1},
                                 {"atvezetve", 17}});
        // The result is the stored atvezetve value, 17, not just yes or no. A missing document
        // gives 0, and so does an unknown kind, even with a key that exists.
        QCOMPARE(IsDocumentTransferred("J", 1), 17);
        QCOMPARE(IsDocumentTransferred("J", 2), 0);
        QCOMPARE(IsDocumentTransferred("X", 1), 0);
        QCOMPARE(GetMovementKindCaption(""), QString("n/a"));
        QCOMPARE(GetMovementKindCaption("Q"), QString("bevét"));
        QCOMPARE(GetMovementKindCaption("S"), QString("kivét"));
        QCOMPARE(GetMovementKindCaption("A"), QString("átadás"));
        QCOMPARE(GetMovementKindCaption("R"), QString("függő kivét"));
        QCOMPARE(GetMovementKindCaption("M"), QString("függő bevét"));
        // "Y" gets the same caption as "S"; only an empty kind gives "n/a".
        QCOMPARE(GetMovementKindCaption("Y"), QString("kivét"));

        // The company year has no effect yet: until the registry value below is written, the given
        // date comes back unchanged.
        Session().CompanyYear = 2023;
        QCOMPARE(GetDefaultDocumentDateOn(QDate(2024, 2, 29)), QDate(2024, 2, 29));
        WriteRegistryString("Beállítások\\", "Időszakfelajánlás", "Cégválasztás szerint");
        // Puts the setting back at the end of the function, also when a failed QCOMPARE returns
        // early.
        const test::Finally period(
            [] { WriteRegistryString("Beállítások\\", "Időszakfelajánlás", "Rendszerdátum szerint"); });
        // The day and month are kept and the year becomes 2023. As 2023 has no 29 February, the
        // day falls back to the 28th.
        QCOMPARE(GetDefaultDocumentDateOn(QDate(2024, 2, 29)), QDate(2023, 2, 28));
        QCOMPARE(GetDefaultDocumentDateOn(QDate(2024, 7, 9)), QDate(2023, 7, 9));

        // Permission needs a row for both the user and the group with engedelyezett 1. A row with
        // 0 refuses, and so does having no row, as for "béla".
        fx->insert("bszcsopengedelyek", {{"kod", 3}, {"username", "anna"}, {"engedelyezett", 1}});
        fx->insert("bszcsopengedelyek", {{"kod", 4}, {"username", "anna"}, {"engedelyezett", 0}});
        QVERIFY(IsInvoiceGroupAllowed("anna", 3));
        QVERIFY(!IsInvoiceGroupAllowed("anna", 4));
        QVERIFY(!IsInvoiceGroupAllowed("béla", 3));
        // The quotes are part of the user name being looked up, and no row has that name.
        QVERIFY(!IsInvoiceGroupAllowed("anna' OR '1'='1", 3));

        // The three checks build on one another: simulated with neither value set, not simulated
        // once All_Cash_Registers is 1, and simulated again when the second value is 1 too, which
        // therefore takes precedence.
        QVERIFY(IsCashRegisterSimulated());
        WriteRegistryString("Beállítások\\Pénztárgép", "All_Cash_Registers", "1", Hive::LocalMachine);
        QVERIFY(!IsCashRegisterSimulated());
        WriteRegistryString("Beállítások\\Pénztárgép", "Pénztárgép szimulál", "1", Hive::LocalMachine);
        QVERIFY(IsCashRegisterSimulated());
        QCOMPARE(GetSpecialFolderPath(nullptr, 0x0005),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // An unknown folder number gives an empty path.
        QCOMPARE(GetSpecialFolderPath(nullptr, 0x7777), QString());
    }

    // The staff row is found by the logged-in user name in loginname_id, and the post's name comes
    // from crm_beosztas through its key. Both editors are filled in one call, and a placeholder
    // that occurs twice is replaced in both places.
    void staffPlaceholders() {
        fx->insert("crm_beosztas", {{"kod", 1}, {"megnevezes", "Értékesítő"}});
        fx->insert("crm_ugyintezo", {{"kod", 9},
                                     {"nev", "Kis Anna"},
                                     {"mobiltelefon", "+36 30"},
                                     {"telefon", "1234"},
                                     {"beosztas", 1},
                                     {"email", "anna@ceg.hu"},
                                     {"alap_megkertipus", 0},
                                     {"loginname_id", "anna"},
                                     {"aktiv", 1},
                                     {"monogram", "KA"}});
        fx->dm().LoggedInUserName = "anna";
        QTextEdit first, second;
        first.setHtml("<p>Üdv: <b>[KT_NEV]</b> ([KT_BEOSZTAS]), [KT_EMAIL] [KT_NEV]</p>");
        second.setPlainText("[KT_LOGIN]/[KT_MONOGRAM]/[KT_RESZLEG]/[KT_KOD]");
        ReplaceStaffPlaceholders(&first, &second);
        QCOMPARE(first.toPlainText(), QString("Üdv: Kis Anna (Értékesítő), anna@ceg.hu Kis Anna"));
        QVERIFY(first.toHtml().contains("font-weight:700;\">Kis Anna</span>")); // the bold stays bold
        // The row has no department, so [KT_RESZLEG] becomes empty text and leaves two slashes
        // side by side.
        QCOMPARE(second.toPlainText(), QString("anna/KA//9"));
        // No staff row belongs to this user, so the placeholder stays in the text instead of being
        // blanked.
        fx->dm().LoggedInUserName = "senki";
        second.setPlainText("[KT_NEV]");
        ReplaceStaffPlaceholders(&first, &second);
        QCOMPARE(second.toPlainText(), QString("[KT_NEV]"));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included here, after
// the class definition.
CV_TEST_MAIN(TestDocumentRoutines)
#include "test_documentroutines.moc"
