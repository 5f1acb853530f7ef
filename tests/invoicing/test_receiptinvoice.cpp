// SPDX-License-Identifier: LicenseRef-Corvantis
// An invoice made from cash-register receipts on a company schema: the receipts that cannot be
// invoiced, the header and lines the receipts' visible "P" lines become, and the save that takes the
// receipts back ("I" pairs, the stock given back, the receipts marked with the invoice) or refuses when
// a stock row is missing or a receipt was invoiced meanwhile. The receipts are written directly: a
// PENZTARGEP_BLOKK row and its "P" pairs, with the stock the receipt took out.
#include "InvoiceEditorSteps.h"
#include "InvoiceHeaderFixture.h"
#include "common/InvoiceTestLines.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "core/companies/OpeningStockCarry.h"
#include "core/schema/CompanySchema.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/sources/ReceiptInvoiceSave.h"
#include "invoicing/sources/ReceiptSource.h"
#include "stock/warehouse/WarehouseStockQuery.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QTextEdit>
#include <QToolButton>

using namespace cv;
using cv::test::confirm;
using cv::test::ScriptedDialogs;

namespace {

// Read once at program start, so the receipts written and the dates expected within a run agree on
// the day.
const QDate kToday = QDate::currentDate();

// One sold line of a receipt, filled by position, so the order of the fields matters: {leg, 4,
// 100, true} is four pieces at 100, hidden.
struct ReceiptLine {
    int product = 0;
    double quantity = 0;
    double price = 0;
    // A hidden line still counts in the receipt's totals and leaves the stock, but gets no line on
    // the invoice.
    bool hidden = false;
};

// The zeros are literal characters in the format, so the result is midnight of the given day as
// text.
QString timestamp(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

} // namespace

// The tests reach the save by two routes. open() loads the receipts into the invoice window, and
// pressing OK there saves; document() builds the same kind of invoice without a window, so a test
// can change the database between the loading and the save and read the refusal through
// saveRefusal(). Both begin with ChooseReceipts(), which throws when a receipt cannot be invoiced.
// receipt() writes the starting state directly and must run before either route.
class TestReceiptInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // The two customers are made once for the run. The service product is made anew before each
    // test, because init() empties the product tables.
    int customer = 0, regular = 0, service = 0;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    void forints() { test::WholeForintDecimals(); }
    // A product with stock on hand in warehouse 1 and a net price of 1000. Its name is the same as
    // its code, as the expected lines show.
    int stocked(const QString& code, double onHand) {
        return test::StockedProduct(*fx, code, onHand, {{"netto1", 1000}});
    }
    // A receipt with its "P" pairs; the goods of its lines left the stock.
    void receipt(int number, int to, const QDate& issued, const QList<ReceiptLine>& lines,
                 const QVariantMap& columns = {}) {
        // Hidden lines are included in the sum. For 3 x 1000 and 1 x 500 the net is 3500 and the
        // gross 3500 x 1.27 = 4445.
        double net = 0;
        for (const ReceiptLine& l : lines)
            net += l.quantity * l.price;
        // The cash paid equals the gross, so the receipt counts as fully paid. Payment mode 2,
        // department 3 and job 4 are the values the loading test later looks for in the invoice
        // header.
        QVariantMap head{{"sorszam", number},    {"datum", timestamp(issued)},
                         {"netto", net},         {"afaertek", net * 0.27},
                         {"brutto", net * 1.27}, {"kpfizetve", net * 1.27},
                         {"knetto", 0},          {"kbrutto", 0},
                         {"kafaertek", 0},       {"raktar", 1},
                         {"fizetesimod", 2},     {"rontott", 0},
                         {"reszlegszam", 3},     {"munkaszam", 4}};
        // A receipt with customer 0 gets no customer column at all, like a till sale to nobody in
        // particular.
        if (to > 0)
            head.insert("ugyfelkod", to);
        // Runs after the defaults, and inserting an existing key replaces its value, so a caller
        // can turn the same receipt into a voided or an already invoiced one.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            head.insert(it.key(), it.value());
        fx->insert("penztargep_blokk", head);
        for (const ReceiptLine& l : lines) {
            const double lineNet = l.quantity * l.price;
            // The ledger line names its receipt by number and has warehouse 1 as its source. No
            // target is written here; a test that needs the customer on the line sets it
            // afterwards.
            fx->ledger("P", l.product, l.quantity, l.price,
                       {{"bizonylatszam", QString::number(number)},
                        {"forras", 1},
                        {"afakod", "27"},
                        {"afakulcs", 27},
                        {"netto", lineNet},
                        {"brutto", lineNet * 1.27},
                        {"mee", "db"},
                        {"kmennyiseg", 0},
                        {"kegysegar", 0},
                        {"datum", timestamp(issued)}},
                       {{"arumegnevezes", value("SELECT megnevezes FROM aru3 WHERE kod = ?", {l.product})},
                        {"rejtett", l.hidden ? 1 : 0},
                        {"megjegyzes", "pénztár"}});
            // Writing ledger rows by hand moves no stock in these tables here, so the quantity is
            // taken from the warehouse stock and, below, from the product's total. Ten chairs with
            // three sold leave 7 in both.
            db().exec("UPDATE rakkesz SET mennyiseg = mennyiseg - ? WHERE rakkod = 1 AND arukod = ?",
                      {l.quantity, l.product});
            db().exec("UPDATE aru2 SET mennyiseg = mennyiseg - ? WHERE kod = ?", {l.quantity, l.product});
        }
    }
    std::unique_ptr<TSzamlaKeszitesForm> open(const QList<int>& numbers) {
        auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        // The unique_ptr owns the window. With delete on close left on, closing it would have Qt
        // delete the same object a second time.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->CurrencyCode = 1;
        // The source is set before the window is shown. A refused choice throws here, and the
        // unique_ptr then frees the window that was never shown.
        form->SetReceiptSource(ChooseReceipts(numbers));
        form->show();
        return form;
    }
    // Turns the exception into its message; an empty string means that the receipts were accepted.
    QString refusal(const QList<int>& numbers) {
        try {
            ChooseReceipts(numbers);
        } catch (const EReceiptRefused& e) {
            return e.message();
        }
        return {};
    }
    // Takes a snapshot: receipts, settings and decimals are read now, and later changes to the
    // database do not reach the returned document. Settings a test needs must therefore be written
    // before this call.
    InvoiceDocument document(const QList<int>& numbers) {
        const ReceiptLoad load = LoadReceipts(ChooseReceipts(numbers));
        InvoiceDocument doc;
        doc.today = kToday;
        doc.header = test::OrdinaryInvoiceHeader(load.customer, kToday, QDateTime(kToday, QTime(0, 0)), 2);
        // The loaded receipts supply the lines here and the customer of the header above.
        doc.lines = ReceiptInvoiceLines(load, {});
        doc.kind.FromReceipts = true;
        doc.baseCurrencyName = QStringLiteral("Ft");
        doc.proposedSerialYear = QStringLiteral("1/%1").arg(kToday.year());
        doc.decimals = InvoiceDecimals::FromSession();
        doc.settings = InvoiceSaveSettings::Read();
        doc.numberParts = InvoiceNumberParts::Read(false);
        // The header totals are prepared once the lines and decimals are in place.
        OutgoingInvoiceSave::PrepareHeaderTotals(doc);
        ReceiptSaveInput input;
        input.receipts = load.choice.numbers;
        input.today = kToday;
        // Adds to the document the steps that take the receipts back, so they are carried out by
        // the ordinary invoice save and stand or fall with it.
        AttachReceiptSteps(doc, input);
        return doc;
    }
    // Catches just the refusal of the save; another kind of exception passes through and fails the
    // test.
    QString saveRefusal(const InvoiceDocument& doc) {
        try {
            OutgoingInvoiceSave::Save(doc);
        } catch (const EInvoiceSaveRefused& e) {
            return e.message();
        }
        return {};
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->vat("27", 27, 1);
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        // Cash is due after 0 days and transfer after 8, so the due date tells which mode was
        // applied.
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Készpénz"}, {"esed", 0}, {"kiegyenlitheto", 1}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        // The customer's own payment mode is transfer while the receipts carry cash, so finding
        // cash in the header shows that the receipt's mode wins.
        customer = fx->customer("Vevő Kft.", {{"orszag", ""}, {"fizetesimod", 1}});
        // A price ratio of 95 means paying 95 % of the price, which shows up as a 5 % discount.
        regular = fx->customer("Törzsvevő Bt.", {{"orszag", ""}, {"arszazalek", 95}});
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    // Runs before each test. Documents, ledger, stock and products are emptied, while the
    // customers, payment modes and VAT codes from initTestCase() stay.
    void init() {
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "gyariszam", "penztargep_blokk",
                   "aru2_kt_osszetevo", "bizonylat_kapcsolat", "aru1", "aru2", "aru3", "beallit"});
        // Sets the whole forint decimals again for each test, since they live in the session and
        // not in the emptied tables.
        forints();
        service = fx->product("SZERELES", "Szerelés", {{"netto1", 500}, {"szolgaltatas", 1}});
        // Switches off the offer to print and, below, the confirmation on leaving, which would
        // otherwise bring dialogs that the tests do not script.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Számla nyomtatás felajánlás"),
                            QStringLiteral("0"));
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }

    void theEntryRefusesReceiptsThatCannotBeInvoiced_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("voided") << "voided"
                                << "Rontott nyugtából nem készíthető számla!";
        QTest::newRow("invoiced") << "invoiced"
                                  << "A kiválasztott nyugtából már készült számla";
        // A number without a receipt is refused with the same sentence as a voided one.
        QTest::newRow("a number that is gone") << "gone"
                                               << "Rontott nyugtából nem készíthető számla!";
    }
    void theEntryRefusesReceiptsThatCannotBeInvoiced() {
        QFETCH(QString, state);
        QFETCH(QString, expected);
        const int chair = stocked("SZEK", 10);
        // Receipt 7 is in order, so the refusal shows that one bad receipt is enough to refuse the
        // whole choice.
        receipt(7, customer, kToday, {{chair, 1, 1000}});
        receipt(8, customer, kToday, {{chair, 1, 1000}},
                {{"rontott", state == QLatin1String("voided") ? 1 : 0},
                 {"szamlaszam", state == QLatin1String("invoiced") ? "5/2026" : ""}});
        // For the "gone" row receipt 8 is written in order but 9 is asked for, a number that was
        // never written.
        QCOMPARE(refusal({7, state == QLatin1String("gone") ? 9 : 8}), expected);
    }

    void theEntryShowsItsRefusalAndOpensNothing() {
        const int chair = stocked("SZEK", 10);
        receipt(7, customer, kToday, {{chair, 1, 1000}}, {{"rontott", 1}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("Rontott nyugtából nem készíthető számla!"));
        // The entry catches the refusal itself: it shows the warning and returns nothing instead
        // of letting the exception out.
        QVERIFY(!InvoiceFromReceipts({7}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!TSzamlaKeszitesForm::Existing());
    }

    void visibleLinesOfTwoReceiptsBecomeTheInvoicesLines() {
        const int chair = stocked("SZEK", 20), leg = stocked("LAB", 20);
        // The hidden leg line must not appear on the invoice. The second receipt has no customer,
        // so the header's customer can come from the first receipt alone.
        receipt(1, customer, kToday.addDays(-3), {{chair, 2, 1000}, {leg, 4, 100, true}, {service, 1, 500}});
        receipt(2, 0, kToday.addDays(-1), {{chair, 1, 1000}});
        ScriptedDialogs dialogs;
        // Paid in cash on an earlier day: the settled-on-issue question comes.
        dialogs.expect(DialogKind::Confirmation, QString())
            .saying(QStringLiteral("A bizonylat esedékessége nem egyezik meg a kiállítás napjával!\nEnnek "
                                   "ellenére szeretné, hogy a bizonylat kiegyenlített legyen?"))
            .answer(mrYes);
        // The numbers are passed as 2, 1, yet the lines and the sentence in the remark follow 1,
        // 2. The question scripted above is asked while the window opens, so it had to be
        // registered first.
        auto form = open({2, 1});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TSzamlaKeszitesForm& f = *form;
        QStringList lines;
        for (f.Tetelek->first(); !f.Tetelek->eof(); f.Tetelek->next())
            lines << QStringLiteral("%1 %2 %3 %4 x %5 = %6 %7")
                         .arg(f.Tetelek->fieldByName("Tetelsorszam").asInteger())
                         .arg(f.Tetelek->fieldByName("OrderItemID").asInteger())
                         .arg(f.Tetelek->fieldByName("AruMegnevezes").asString())
                         .arg(f.Tetelek->fieldByName("Mennyiseg").asFloat())
                         .arg(f.Tetelek->fieldByName("EgysegAr").asFloat())
                         .arg(f.Tetelek->fieldByName("Netto").asFloat())
                         .arg(f.Tetelek->fieldByName("Megjegyzes").asString());
        // Each string begins with the invoice's line number and the receipt's number. Line numbers
        // run on across the receipts, 1 to 3, while the receipt number changes from 1 to 2. The
        // hidden line leaves no gap in the numbering.
        QCOMPARE(lines, (QStringList{"1 1 SZEK 2 x 1000 = 2000 pénztár", "2 1 Szerelés 1 x 500 = 500 pénztár",
                                     "3 2 SZEK 1 x 1000 = 1000 pénztár"}));
        // The first receipt's customer, payment mode, department and job; due on its day.
        QCOMPARE(f.Fejlec->fieldByName("UGYFELKOD").asInteger(), customer);
        QCOMPARE(f.FizmodCombo->currentText(), QStringLiteral("Készpénz"));
        QCOMPARE(f.Fejlec->fieldByName("RESZLEGSZAM").asInteger(), 3);
        QCOMPARE(f.Fejlec->fieldByName("MUNKASZAM").asInteger(), 4);
        // Cash adds no days, so the due date is the first receipt's day, three days ago, while the
        // fulfilment date is today.
        QCOMPARE(f.Fejlec->fieldByName("ESEDEKESSEG").asDate(), kToday.addDays(-3));
        QCOMPARE(f.Fejlec->fieldByName("TELJESITES").asDate(), kToday);
        QVERIFY2(f.Editor1->toPlainText().contains(QStringLiteral(
                     "A számla a következő sorszámú pénztárgépes nyugta alapján készült: '1', '2'")),
                 qPrintable(f.Editor1->toPlainText()));
    }

    // With product fees on, each line made from a receipt carries its product's fee components:
    // 10 boxes of 2 kg at 1.5, code 30 with 20 % discount and 50 % exemption, give a fee of 12.
    void receiptLinesCarryTheirProductsFees() {
        // Has to be on before the window opens, because the fees are checked on the lines as they
        // were loaded.
        fx->setting("KornyVedelmiTermekdij nyomtatas", "1");
        const int box = stocked("DOBOZ", 20), chair = stocked("SZEK", 20);
        test::givePaperFee(*fx, box);
        receipt(1, customer, kToday, {{box, 10, 1000}, {chair, 1, 1000}});
        ScriptedDialogs dialogs;
        auto form = open({1});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TSzamlaKeszitesForm& f = *form;
        // 10 boxes of 2 kg are 20 kg, at 1.5 that is 30; less 20 % it is 24, and with half of it
        // exempt 12 remains. The net with fee is 10000 + 12. The chair has no fee components and
        // keeps its net of 1000.
        QCOMPARE(test::feeLines(f),
                 (QStringList{"DOBOZ fee 12, net with fee 10012", "SZEK fee 0, net with fee 1000"}));
        // Back to the box, the line that has a fee, before the fee button is looked at.
        f.Tetelek->first();
        QVERIFY(f.TermekdijButton->isVisibleTo(&f));
        form->close();
        fx->setting("KornyVedelmiTermekdij nyomtatas", "0");
    }

    // A receipt line whose VAT code makes the buyer pay the VAT gets the sentence on top of its
    // remark; a line with an ordinary code keeps its remark.
    void aReceiptLineWithReverseChargeGetsTheSentence() {
        // init() does not empty the VAT codes, so the code is added just when it is not there yet.
        if (value("SELECT count(*) FROM afakulcs WHERE kod = '16'").toInt() == 0)
            fx->vat("16", 0, 9, QStringLiteral("F"));
        const int chair = stocked("SZEK", 20), leg = stocked("LAB", 20);
        receipt(1, customer, kToday, {{chair, 1, 1000}, {leg, 2, 100}});
        // receipt() writes every line with the 27 % code, so the chair's line is switched
        // afterwards, and before the window loads it. The leg's line keeps the ordinary code for
        // comparison.
        db().exec("UPDATE konyv SET afakod = '16', afakulcs = 0 WHERE mozgaskod = 'P' AND arukod = ?",
                  {chair});
        ScriptedDialogs dialogs;
        auto form = open({1});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TSzamlaKeszitesForm& f = *form;
        QStringList remarks;
        for (f.Tetelek->first(); !f.Tetelek->eof(); f.Tetelek->next())
            remarks << f.Tetelek->fieldByName("AruMegnevezes").asString() + QStringLiteral(": ") +
                           f.Tetelek->fieldByName("Megjegyzes").asString() + QStringLiteral(" | ") +
                           f.Tetelek->fieldByName("HosszuMegjegyzes").asString();
        // The short remark holds the first 30 characters of the combined text, which is why the
        // sentence breaks off at "kötel". The long remark keeps the whole sentence, with the
        // receipt line's own remark on the next line.
        QCOMPARE(remarks, (QStringList{QString::fromUtf8("SZEK: Az ÁFA fizetésére a vevő kötel | Az ÁFA "
                                                         "fizetésére a vevő kötelezett\r\npénztár"),
                                       QStringLiteral("LAB: pénztár | pénztár")}));
        form->close();
    }

    void aCustomersPriceRatioGivesEveryLineItsDiscount() {
        const int chair = stocked("SZEK", 20);
        receipt(1, regular, kToday, {{chair, 2, 1000}, {service, 1, 500}});
        ScriptedDialogs dialogs;
        auto form = open({1});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QStringList lines;
        for (form->Tetelek->first(); !form->Tetelek->eof(); form->Tetelek->next())
            lines << QStringLiteral("%1 %2 %3")
                         .arg(form->Tetelek->fieldByName("EngedmenySzazalek").asFloat())
                         .arg(form->Tetelek->fieldByName("KedvezmenyesNetto").asFloat())
                         .arg(form->Tetelek->fieldByName("KedvezmenyesBrutto").asFloat());
        // 2000 less 5 % is 1900, with VAT 2413. 500 less 5 % is 475, with VAT 603.25, which rounds
        // to 603 at zero decimals.
        QCOMPARE(lines, (QStringList{"5 1900 2413", "5 475 603"}));
    }

    void theSaveTakesTheReceiptsBackAndMarksThemWithTheInvoice() {
        const int chair = stocked("SZEK", 10);
        receipt(1, customer, kToday, {{chair, 3, 1000}, {service, 1, 500}});
        receipt(2, 0, kToday, {{chair, 1, 1000}});
        // 10 less the 3 and 1 sold on the two receipts. The starting figure is checked first,
        // because the same 6 is expected after the save.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 6.0);
        ScriptedDialogs dialogs;
        // Cash receipts of today are due on the day of issue, so opening asks nothing; the
        // confirmation scripted next belongs to the save.
        auto form = open({1, 2});
        confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The table was emptied before the test, so the one row in it is the invoice just saved.
        const QString number = value("SELECT szamlaszam FROM kimeno").toString();
        QVERIFY(!number.isEmpty());
        // The goods came back with the "I" lines and left again with the invoice's lines.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 6.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 6.0);
        // One take-back line for each receipt line, in receipt order, with the same quantity and
        // price; its long remark names the receipt it came from. The service line is taken back
        // too, although it has no stock to return.
        QCOMPARE(
            fx->rows("SELECT k.bizonylatszam, k.mennyiseg, k.egysegar, k2.hosszumegjegyzes FROM konyv k "
                     "JOIN konyv2 k2 USING (sorszam) WHERE k.mozgaskod = 'I' ORDER BY k.sorszam"),
            (QStringList{"1 3 1000 Pénztargép nyugta visszavét(1)", "1 1 500 Pénztargép nyugta visszavét(1)",
                         "2 1 1000 Pénztargép nyugta visszavét(2)"}));
        // The take-back is dated with the day of the save.
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'I' AND datum = ?", {timestamp(kToday)})
                     .toInt(),
                 3);
        // Both receipts carry the invoice's number and its customer, and so do their lines.
        QCOMPARE(fx->rows("SELECT sorszam, szamlaszam, ugyfelkod FROM penztargep_blokk ORDER BY sorszam"),
                 (QStringList{QStringLiteral("1 %1 %2").arg(number).arg(customer),
                              QStringLiteral("2 %1 %2").arg(number).arg(customer)}));
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'P' AND cel = ?", {customer}).toInt(),
                 3);
        QVERIFY(!TSzamlaKeszitesForm::Existing() || form->isHidden());
    }

    // A till sale to a customer taken back by its invoice: the goods return into the warehouse they
    // left, and the stock at the end of the day, the warehouse card and the opening stock of a new
    // year all say what the stock table says, with no stock credited to the customer.
    void theReversedSaleReturnsIntoItsWarehouseInEveryStockFigure() {
        // stocked() fills the stock table, and the "B" line further down records the same 10
        // pieces in the ledger, so that the figures worked out from the ledger have the same
        // starting point.
        const int chair = stocked("SZEK", 10);
        // A customer whose code is no warehouse's.
        const int buyer = fx->customer("Bolt Bt.", {{"orszag", ""}, {"fizetesimod", 1}});
        // Warehouses and customers share the source and target columns of the ledger. A buyer with
        // code 1 could not be told from warehouse 1, and the checks below would prove nothing.
        QVERIFY(buyer > 1);
        fx->ledger("B", chair, 10, 800, {{"cel", 1}, {"datum", timestamp(kToday)}});
        receipt(1, buyer, kToday, {{chair, 2, 1000}});
        // Makes it a sale to a named customer, with the buyer as the target of the line.
        db().exec("UPDATE konyv SET cel = ? WHERE mozgaskod = 'P'", {buyer});
        ScriptedDialogs dialogs;
        auto form = open({1});
        confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The take-back line keeps the direction of the sale, warehouse 1 as source and the buyer
        // as target, although the goods move the other way. A calculation that adds the quantity
        // to the target would credit the buyer, which the figures below rule out.
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'I' AND forras = 1 AND cel = ?", {buyer})
                     .toInt(),
                 1);
        const double onHand =
            value("SELECT mennyiseg FROM rakkesz WHERE rakkod = 1 AND arukod = ?", {chair}).toDouble();
        QCOMPARE(onHand, 8.0); // 10 received, the sale taken back, the invoice's line issued

        // Stock at the end of today for a warehouse code. It is also asked with the buyer's code,
        // which must give 0.
        const auto dayEnd = [&](int warehouse) {
            return value("SELECT KartonRakkesz(?, CAST(? AS timestamp(0)), ?)",
                         {chair, kToday.toString(Qt::ISODate), warehouse})
                .toDouble();
        };
        QCOMPARE(dayEnd(1), onHand);
        QCOMPARE(dayEnd(buyer), 0.0);

        // The opening balance of tomorrow is the closing stock of today, so it has to equal the
        // stock table's 8.
        QCOMPARE(WarehouseStockQuery::OpeningBalance(db(), chair, 1, kToday.addDays(1)), onHand);
        QCOMPARE(WarehouseStockQuery::OpeningBalance(db(), chair, buyer, kToday.addDays(1)), 0.0);
        const QList<WarehouseStockQuery::CardRow> card =
            WarehouseStockQuery::Card(db(), chair, 1, kToday, kToday, 0, false);
        QVERIFY(!card.isEmpty());
        // The balance runs on from row to row, so the last row of the day holds the closing stock.
        QCOMPARE(card.last().balance, onHand);

        // The opening stock of the next year, written into a schema of its own.
        DbConnection& admin = test::TestEnv::Instance().Admin();
        const QString next = QStringLiteral("cv_szamla_bolt_2027");
        CompanySchema::Create(admin, next, SchemaMarket::Hungarian);
        // Removes the extra schema even when a later comparison fails and returns early. It is
        // declared before the objects that work on the schema, so it runs after they are
        // destroyed.
        const test::Finally dropped(
            [&admin, next] { admin.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(next)); });
        SchemaPair schemas(admin, fx->schema(), next);
        OpeningStockCarry carry(schemas);
        // The valuation method is set before the opening stock is written.
        carry.ValuationMethod = QStringLiteral("Elszámoló ár");
        carry.WriteOpeningStock();
        // A schema name cannot be a bound parameter, so it is put into the text, while the product
        // code is bound.
        QSqlQuery q = admin.exec(
            QStringLiteral("SELECT cel, mennyiseg FROM %1.konyv WHERE arukod = ? ORDER BY cel").arg(next),
            {chair});
        QStringList opening;
        while (q.next())
            opening << QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toDouble());
        // One row, 8 pieces in warehouse 1. Stock credited to the buyer would have added a second
        // row under the buyer's code.
        QCOMPARE(opening, QStringList{QStringLiteral("1 8")});
    }

    void aMissingStockRowRefusesTheWholeSave() {
        const int chair = stocked("SZEK", 10);
        receipt(1, customer, kToday, {{chair, 3, 1000}});
        // Lets the stock go below zero, so that the refusal comes from the take-back and not from
        // a shortage on the invoice's own lines. It is written before document() reads the save
        // settings.
        fx->setting("Raktarkeszlet mehet minuszba", "1");
        const InvoiceDocument doc = document({1});
        // The stock rows vanish after the document was built, so it is the save that has to
        // notice.
        db().exec("DELETE FROM rakkesz");
        QCOMPARE(saveRefusal(doc),
                 QStringLiteral(
                     "A nyugta visszavételéhez hiányzik a termék raktárkészlete (raktár: 1, termék: SZEK)."));
        // Nothing of the save may remain: no invoice, no ledger line besides the receipt's own,
        // and a receipt still without an invoice number.
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod <> 'P'").toInt(), 0);
        QCOMPARE(value("SELECT coalesce(szamlaszam, '') FROM penztargep_blokk").toString(), QString());
    }

    void aReceiptInvoicedMeanwhileRefusesTheSave_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        // Each statement is run between the loading and the save, as if another till or window had
        // been quicker. The voided case has a sentence of its own here, different from the one
        // given when the receipts are chosen.
        QTest::newRow("invoiced") << "UPDATE penztargep_blokk SET szamlaszam = '9/2026'"
                                  << "A kiválasztott nyugtából már készült számla";
        QTest::newRow("voided") << "UPDATE penztargep_blokk SET rontott = 1"
                                << "A nyugta már rontott, ezért a művelet végrehajtása nem lehetséges!";
    }
    void aReceiptInvoicedMeanwhileRefusesTheSave() {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        const int chair = stocked("SZEK", 10);
        receipt(1, customer, kToday, {{chair, 3, 1000}});
        // The receipt is still in order at this point, so the choice succeeds and the refusal can
        // come from the save alone.
        const InvoiceDocument doc = document({1});
        db().exec(change);
        QCOMPARE(saveRefusal(doc), expected);
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 0);
        // The 10 pieces less the 3 sold: the refused save has neither given the goods back nor
        // issued them again.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 7.0);
    }
};

CV_TEST_MAIN(TestReceiptInvoice)
#include "test_receiptinvoice.moc"
