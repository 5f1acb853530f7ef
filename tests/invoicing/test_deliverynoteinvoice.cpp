// SPDX-License-Identifier: LicenseRef-Corvantis
// An invoice made from delivery notes on a company schema: the notes that cannot be invoiced, the
// lines and links the notes' lines become, the rate change of 2012, the merge of identical lines,
// and the save that takes the notes back ("V" pairs, stock and serial numbers, links, the notes'
// invoice number) or refuses when a note was invoiced or voided meanwhile. The delivery notes are
// written directly: a KSZALLITO row and its "Z" pairs, with the stock the note took out.
#include "InvoiceEditorSteps.h"
#include "InvoiceHeaderFixture.h"
#include "common/DataGrid.h"
#include "common/InvoiceTestLines.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/sources/DeliveryNoteEditorSource.h"
#include "invoicing/sources/DeliveryNoteInvoiceSave.h"
#include "invoicing/sources/DeliveryNoteSource.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTextEdit>
#include <QThread>
#include <atomic>
#include <thread>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

// A fixed day, so that the expected texts with a year in them, such as 'SZ11/2026' or '1/2026', do
// not depend on the day the tests run.
const QDate kToday(2026, 3, 10);

// One line of a delivery note to be written. The tests fill it by position, as in {chair, 1, 1016,
// "1", 25}, so the order of the fields must stay and a new field belongs at the end.
struct NoteLine {
    int product = 0;
    double quantity = 0;
    double price = 0;
    // The code and the rate are set apart from each other: a line with code "1" has to give 25 as
    // well, or its gross is reckoned with 27.
    QString vatCode = QStringLiteral("27");
    double rate = 27;
    QString serialNumber;
    // Written to the note's line as "rejtett"; such a line of a note does not become an invoice
    // line.
    bool hidden = false;
};

// Midnight of the day as text. The zeros are no format characters for QDate, so they pass into the
// result as they stand.
QString timestamp(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

} // namespace

// The test functions share one ShopFixture, made once in initTestCase, while init empties the
// document and product tables before each of them. A test therefore makes its own goods with
// stocked(), writes its notes with note(), and goes on either through the window with open() or
// without one through document() and the save.
class TestDeliveryNoteInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Customer codes given out once in initTestCase. They stay valid from test to test because
    // init does not clear the customers.
    int customer = 0, other = 0;

    // Usable only between initTestCase and cleanupTestCase, as the fixture pointer is empty
    // outside them.
    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    void forints() { test::WholeForintDecimals(); }
    // A product with `onHand` in warehouse 1 before any note took from it.
    int stocked(const QString& code, double onHand) {
        // The product's first price is 1000. The notes carry their own prices, so this one matters
        // only where a note has none. The code given here is also what the links and refusal texts
        // show.
        return test::StockedProduct(*fx, code, onHand, {{"netto1", 1000}});
    }
    // A priced delivery note with its "Z" pairs; the goods of its visible lines left the stock. Gives
    // the note's identifier.
    QString note(int serial, int to, const QDate& issued, const QDate& handover, const QList<NoteLine>& lines,
                 const QVariantMap& columns = {}) {
        // The year is that of the issue, not of the handover: serial 3 issued on 2011-12-20 and
        // handed over in 2012 is SZ3/2011.
        const QString id = QStringLiteral("SZ%1/%2").arg(serial).arg(issued.year());
        // The defaults describe a note that can be invoiced: priced ("arral" 1), not voided
        // ("rontott" 0) and with an empty invoice number ("szamla"). Tests change these through
        // `columns`.
        QVariantMap head{{"sorszam", serial},
                         {"azonosito", id},
                         {"evszam", issued.year()},
                         {"szsorszam", serial},
                         {"datum", timestamp(issued)},
                         {"atvet", timestamp(handover)},
                         {"celkod", to},
                         {"celkodtipusa", "U"},
                         {"ugyfelcimkod", 0},
                         {"arral", 1},
                         {"rontott", 0},
                         {"szamla", ""},
                         {"szallitokod", 1},
                         {"valutanem", "Ft"}};
        // Runs after the defaults because inserting an existing key replaces its value; the other
        // way round the defaults would overwrite what the test asked for.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            head.insert(it.key(), it.value());
        fx->insert("kszallito", head);
        // The lines are written in the order given, and tests rely on it: one finds the first line
        // of its note as the smallest "sorszam" among the "Z" rows.
        for (const NoteLine& l : lines) {
            // Net and gross are reckoned without rounding: 2 pieces at 1000 with 27 % give 2000
            // and 2540, one piece at 1016 with 25 % gives 1016 and 1270.
            const double net = l.quantity * l.price;
            // The product's name is read from the database while the row is put together, so
            // stocked() must have made the product before note() is called.
            fx->ledger("Z", l.product, l.quantity, l.price,
                       {{"bizonylatszam", id},
                        {"forras", 1},
                        {"cel", to},
                        {"afakod", l.vatCode},
                        {"afakulcs", l.rate},
                        {"eredetiegysegar", l.price},
                        {"netto", net},
                        {"brutto", net * (100 + l.rate) / 100},
                        {"mee", "db"},
                        {"datum", timestamp(issued)}},
                       {{"arumegnevezes", value("SELECT megnevezes FROM aru3 WHERE kod = ?", {l.product})},
                        {"rejtett", l.hidden ? 1 : 0},
                        {"gyariszam", l.serialNumber}});
            // Stock is kept twice, per warehouse in "rakkesz" and as a total in "aru2", and both
            // go down for each line, hidden or not. With 10 on hand and 3 on the note, 7 are left,
            // which is the figure the save tests start from.
            db().exec("UPDATE rakkesz SET mennyiseg = mennyiseg - ? WHERE rakkod = 1 AND arukod = ?",
                      {l.quantity, l.product});
            db().exec("UPDATE aru2 SET mennyiseg = mennyiseg - ? WHERE kod = ?", {l.quantity, l.product});
        }
        return id;
    }
    // Builds the invoice of the chosen notes without the window. The notes are read here, at the
    // time of the call; a change made to them afterwards is not in the document and can be noticed
    // only by the save, which the tests of changed notes depend on.
    InvoiceDocument document(const DeliveryNoteChoice& choice, const DeliveryNoteLineContext& ctx = {}) {
        const DeliveryNoteLoad load = LoadDeliveryNotes(choice);
        InvoiceDocument doc;
        doc.today = kToday;
        doc.header = test::OrdinaryInvoiceHeader(load.customer, kToday, load.latestHandover, 1);
        QList<int> lineNumbers;
        DeliveryNoteSaveInput input;
        input.choice = choice;
        input.today = kToday;
        // Each item pairs an invoice line with the "konyv" row of the note line it came from. That
        // row number is the key for everything the save has to do with the note.
        for (const DeliveryNoteInvoiceLine& item : DeliveryNoteInvoiceLines(load, ctx)) {
            doc.lines << item.line;
            // Summed rather than set, so that several invoice lines from the same note row would
            // give their total quantity to be taken back.
            input.taken[item.konyvRow] += item.line.Mennyiseg;
            // The link names the invoice line by its line number, since the invoice's own ledger
            // rows do not exist before the save.
            input.links << DeliveryNoteSaveInput::Link{item.konyvRow, item.line.Tetelsorszam};
        }
        doc.kind.FromDeliveryNotes = true;
        doc.baseCurrencyName = QStringLiteral("Ft");
        doc.proposedSerialYear = QStringLiteral("1/%1").arg(kToday.year());
        doc.decimals = InvoiceDecimals::FromSession();
        // The settings are read at this point, so a test has to write its settings before it calls
        // document().
        doc.settings = InvoiceSaveSettings::Read();
        doc.numberParts = InvoiceNumberParts::Read(false);
        // The same flag goes to the invoice and to the taking back of the notes, so that both
        // treat serial numbers alike.
        input.serialNumbersHandled = doc.settings.serialNumbersHandled;
        // Comes after the lines, the currency and the decimals have been put into the document, as
        // the totals are prepared from it.
        OutgoingInvoiceSave::PrepareHeaderTotals(doc);
        // Hands the choice, the quantities and the links over to the document. The input is filled
        // by then; the notes are dealt with when the document is saved, not here.
        AttachDeliveryNoteSteps(doc, input);
        return doc;
    }
    // Opens the editor on the notes with the given serials. The questions about the rate change
    // and about merging come up during this call, so their answers must be scripted before it.
    std::unique_ptr<TSzamlaKeszitesForm> open(const QList<int>& serials, bool fromList = false) {
        auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        // The unique_ptr owns the form. If closing deleted it too, it would be destroyed twice,
        // and the tests could not read its state after a save that closes the window.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        // The source is given before the form is shown, so that the window comes up with the lines
        // of the notes.
        form->SetDeliveryNoteSource(InvoiceFromDeliveryNotes(serials, fromList));
        form->show();
        return form;
    }
    // The links of the saved invoice's lines to the note lines, by product code and quantity, in the
    // invoice's line order (the invoice is the only one).
    QString savedLinks() {
        // Only the links to "S" rows are read, which leaves out those from the note's lines to
        // their "V" rows. With no links at all string_agg gives NULL, and the result is an empty
        // string.
        return value(
                   "SELECT string_agg(a.arukod || ' ' || round(s.mennyiseg) || ' -> ' || b.arukod || ' ' || "
                   "round(d.mennyiseg), ', ' ORDER BY d.sorszam) "
                   "FROM bizonylat_kapcsolat k JOIN konyv s ON s.sorszam = k.s_sorszam "
                   "JOIN konyv d ON d.sorszam = k.d_sorszam JOIN aru1 a ON a.kod = s.arukod "
                   "JOIN aru1 b ON b.kod = d.arukod WHERE k.d_mozgaskod = 'S'")
            .toString();
    }
    // Gives the text of the refusal, or an empty string when the notes are accepted. Only
    // EDeliveryNoteRefused is caught; another exception goes on to the caller.
    QString refusal(const QList<int>& serials) {
        try {
            InvoiceFromDeliveryNotes(serials, false);
        } catch (const EDeliveryNoteRefused& e) {
            return e.message();
        }
        return {};
    }

private slots:
    // Sets up what stays for the whole run: locale, currency, VAT codes, warehouse, payment
    // methods, customers and session. None of these tables is on the list that init clears.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->vat("27", 27, 1);
        // Code "1" with 25 % stands beside code "27", so that notes from before the rate change of
        // 2012 can be written.
        fx->vat("1", 25, 2);
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Készpénz"}, {"esed", 0}, {"kiegyenlitheto", 1}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        customer = fx->customer("Vevő Kft.", {{"orszag", ""}});
        other = fx->customer("Másik Bt.", {{"orszag", ""}});
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        // Grants every right, so that no test result depends on the rights of a user.
        s.HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        // The session is global and outlives this object, so the function put into it is taken out
        // again.
        Session().HasRight = nullptr;
        fx.reset();
    }
    // Qt Test calls this before each test function and, for those with data, before each row, so a
    // row does not see the notes, invoices or stock of the row before it.
    void init() {
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "gyariszam", "kszallito",
                   "kszallitoszamla", "bizonylat_kapcsolat", "alkatreszek", "aru2_kt_osszetevo", "aru1",
                   "aru2", "aru3", "beallit"});
        // The customers are kept between tests, so a deletion mark one of them may have received
        // is taken off here.
        db().exec("UPDATE ugyfel1 SET torolt = 0");
        forints();
        // Turns off the offer to print the invoice, a question for which the saving tests have
        // scripted no answer.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Számla nyomtatás felajánlás"),
                            QStringLiteral("0"));
    }

    void theEntryRefusesNotesThatCannotBeInvoicedTogether_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("voided")
            << "voided"
            << "A szállítólevél már rontott, ezért a művelet végrehajtása nem lehetséges!";
        QTest::newRow("invoiced") << "invoiced"
                                  << "A kiválasztott szállítólevélből már készült számla";
        QTest::newRow("two customers") << "customers"
                                       << "Egy számla csak egy ügyfél szállítóleveleiből készülhet!";
        // Serial 9 is asked for while only notes 7 and 8 exist. A missing note is refused with the
        // same sentence as a voided one.
        QTest::newRow("a serial that is gone") << "gone"
                                               << "A szállítólevél már rontott, ezért a művelet végrehajtása "
                                                  "nem lehetséges!";
    }
    void theEntryRefusesNotesThatCannotBeInvoicedTogether() {
        QFETCH(QString, state);
        QFETCH(QString, expected);
        const int chair = stocked("SZEK", 10);
        // Note 7 is good in each row and only the second note varies, so the rows also show that
        // one bad note is enough to refuse the whole choice.
        note(7, customer, kToday, kToday, {{chair, 1, 1000}});
        // An invoice number that is not empty marks a note as invoiced; the number itself need not
        // belong to an existing invoice.
        note(8, state == QLatin1String("customers") ? other : customer, kToday, kToday, {{chair, 1, 1000}},
             {{"rontott", state == QLatin1String("voided") ? 1 : 0},
              {"szamla", state == QLatin1String("invoiced") ? "5/2026" : ""}});
        // The state "gone" leaves both notes in order and asks for a serial that was never
        // written.
        QCOMPARE(refusal({7, state == QLatin1String("gone") ? 9 : 8}), expected);
    }

    void theEntryGivesTheChosenNotesInTheirOrder() {
        const int chair = stocked("SZEK", 10);
        note(12, customer, kToday, kToday, {{chair, 1, 1000}});
        note(11, customer, kToday, kToday, {{chair, 1, 1000}});
        // The notes are both written and asked for as 12, 11, yet come back as 11, 12. Both lists
        // are in the form an SQL IN condition takes, with quotes and brackets.
        const DeliveryNoteChoice choice = InvoiceFromDeliveryNotes({12, 11}, true);
        QCOMPARE(choice.ChosenSerials, QStringLiteral("('11', '12')"));
        QCOMPARE(choice.ChosenIdentifiers, QStringLiteral("('SZ11/2026', 'SZ12/2026')"));
        QCOMPARE(choice.customer, customer);
        QVERIFY(choice.fromList);
    }

    void linesOfTwoNotesComeWithTheirNoteAndLink() {
        const int chair = stocked("SZEK", 20), table = stocked("ASZTAL", 20), leg = stocked("LAB", 20);
        // Four lines with the legs hidden, so three are expected from this note. The two chair
        // lines have the same price but different quantities, which makes them easy to tell apart
        // in the result.
        note(1, customer, QDate(2026, 3, 1), QDate(2026, 3, 4),
             {{chair, 2, 1000}, {table, 1, 5000}, {leg, 4, 100, "27", 27, {}, true}, {chair, 1, 1000}});
        // Handed over two days after the first note, which makes this handover the latest of the
        // two.
        note(2, customer, QDate(2026, 3, 2), QDate(2026, 3, 6), {{table, 2, 5000}, {leg, 3, 100}});
        ScriptedDialogs dialogs;
        auto form = open({1, 2});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TSzamlaKeszitesForm& f = *form;
        QCOMPARE(f.Tetelek->recordCount(), 5);
        QStringList lines;
        // Each row is written as line number, note serial, quantity x price = net. OrderItemID
        // holds the serial of the delivery note here.
        for (f.Tetelek->first(); !f.Tetelek->eof(); f.Tetelek->next())
            lines << QStringLiteral("%1 %2 %3 x %4 = %5")
                         .arg(f.Tetelek->fieldByName("Tetelsorszam").asInteger())
                         .arg(f.Tetelek->fieldByName("OrderItemID").asInteger())
                         .arg(f.Tetelek->fieldByName("Mennyiseg").asFloat())
                         .arg(f.Tetelek->fieldByName("EgysegAr").asFloat())
                         .arg(f.Tetelek->fieldByName("Netto").asFloat());
        // The hidden line leaves no gap: the second chair line is number 3, right after the table.
        // Numbering runs on into the second note, and the chairs stay two lines, as this test asks
        // for no merging.
        QCOMPARE(lines, (QStringList{"1 1 2 x 1000 = 2000", "2 1 1 x 5000 = 5000", "3 1 1 x 1000 = 1000",
                                     "4 2 2 x 5000 = 10000", "5 2 3 x 100 = 300"}));
        QStringList links;
        // Before the save D_SORSZAM holds the number of the invoice line, while the source side
        // already names the note by its identifier.
        for (f.memBizKapcs->first(); !f.memBizKapcs->eof(); f.memBizKapcs->next())
            links << f.memBizKapcs->fieldByName("S_BIZONYLATSZAM").asString() + QLatin1Char(' ') +
                         f.memBizKapcs->fieldByName("S_MOZGASKOD").asString() + QLatin1String("->") +
                         f.memBizKapcs->fieldByName("D_MOZGASKOD").asString() + QLatin1Char(' ') +
                         f.memBizKapcs->fieldByName("D_SORSZAM").asString();
        QCOMPARE(links, (QStringList{"SZ1/2026 Z->S 1", "SZ1/2026 Z->S 2", "SZ1/2026 Z->S 3",
                                     "SZ2/2026 Z->S 4", "SZ2/2026 Z->S 5"}));
        // The column keeps its field name and only its title changes for delivery notes, so it is
        // looked up by field. If it were missing, the title would stay empty and the comparison
        // fail.
        QString title;
        for (const GridColumn& c : f.TetelekGrid->columns())
            if (c.fieldName == QLatin1String("OrderItemID"))
                title = c.title;
        QCOMPARE(title, QStringLiteral("Szállítólevél sorszáma"));
        // The invoice is fulfilled with the latest handover.
        QCOMPARE(f.Fejlec->fieldByName("TELJESITES").asDate(), QDate(2026, 3, 6));
        QCOMPARE(f.Fejlec->fieldByName("UGYFELKOD").asInteger(), customer);
        QVERIFY(f.Editor1->toPlainText().contains(
            QStringLiteral("A számla a következő azonosítóval rendelkező szállítólevel(ek) alapján készült: "
                           "'SZ1/2026', 'SZ2/2026'")));
    }

    // With product fees on, each line made from a note carries its product's fee components: 10
    // boxes of 2 kg at 1.5, code 30 with 20 % discount and 50 % exemption, give a fee of 12.
    void noteLinesCarryTheirProductsFees() {
        // Must be on before the window opens, because the fees come with the lines as the notes
        // are loaded.
        fx->setting("KornyVedelmiTermekdij nyomtatas", "1");
        const int box = stocked("DOBOZ", 20), chair = stocked("SZEK", 20);
        test::givePaperFee(*fx, box);
        note(1, customer, kToday, kToday, {{box, 10, 1000}, {chair, 1, 1000}});
        ScriptedDialogs dialogs;
        auto form = open({1});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TSzamlaKeszitesForm& f = *form;
        // 10 x 2 kg x 1.5 is 30, less 20 % is 24, and half of that is 12. The net with fee is 10 x
        // 1000 + 12 = 10012. The chair was given no fee and stays at 1000.
        QCOMPARE(test::feeLines(f),
                 (QStringList{"DOBOZ fee 12, net with fee 10012", "SZEK fee 0, net with fee 1000"}));
        form->close();
        fx->setting("KornyVedelmiTermekdij nyomtatas", "0");
    }

    void theRateChangeOf2012KeepsTheGross() {
        const int chair = stocked("SZEK", 10);
        // Issued in 2011 with 25 %, handed over in 2012: net 1016 and gross 1270. These figures
        // are chosen so that the gross gives a whole net at the new rate too.
        note(3, customer, QDate(2011, 12, 20), QDate(2012, 1, 5), {{chair, 1, 1016, "1", 25}});
        db().exec("UPDATE konyv SET brutto = 1270 WHERE mozgaskod = 'Z'");
        const DeliveryNoteLoad load = LoadDeliveryNotes(InvoiceFromDeliveryNotes({3}, false));
        QCOMPARE(load.latestHandover.date(), QDate(2012, 1, 5));
        // The question depends on the date passed in: 5 January 2012 asks, 31 December 2011 does
        // not, although the note is the same. With the last argument true it is not asked even for
        // the later date.
        QVERIFY(NeedsVatChangeQuestion(load, QDate(2012, 1, 5), false));
        QVERIFY(!NeedsVatChangeQuestion(load, QDate(2012, 1, 5), true));
        QVERIFY(!NeedsVatChangeQuestion(load, QDate(2011, 12, 31), false));
        DeliveryNoteLineContext ctx;
        // The gross of 1270 is kept and the net worked back from it: 1270 / 1.27 = 1000. The code
        // changes along with the rate, from "1" to "27".
        ctx.keepGrossAt27 = true;
        const QList<DeliveryNoteInvoiceLine> lines = DeliveryNoteInvoiceLines(load, ctx);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].line.Afakod, QStringLiteral("27"));
        QCOMPARE(lines[0].line.Afakulcs, 27.0);
        QCOMPARE(lines[0].line.Netto, 1000.0);
        QCOMPARE(lines[0].line.Brutto, 1270.0);
    }

    void anInvoiceWithoutVatTakesCodeFourOnEveryLine() {
        const int chair = stocked("SZEK", 10);
        note(3, customer, QDate(2011, 12, 20), QDate(2012, 1, 5), {{chair, 1, 1016, "1", 25}});
        DeliveryNoteLineContext ctx;
        // The net stays at 1016 although the note is one the rate change applies to: without VAT
        // there is no gross to keep, and only the code and the rate are replaced.
        ctx.withoutVat = true;
        const QList<DeliveryNoteInvoiceLine> lines =
            DeliveryNoteInvoiceLines(LoadDeliveryNotes(InvoiceFromDeliveryNotes({3}, false)), ctx);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].line.Afakod, QStringLiteral("4"));
        QCOMPARE(lines[0].line.Afakulcs, 0.0);
        QCOMPARE(lines[0].line.Netto, 1016.0);
    }

    void aNoteWithoutPricesTakesThePriceOfItsSourceLineOrOfThePriceLevel() {
        const int chair = stocked("SZEK", 10), table = stocked("ASZTAL", 10);
        // Gives the table a price on the second level and the VAT code "1". The note's lines carry
        // code "27" by default, so a "1" on the invoice line shows that the code did not come from
        // the note.
        db().exec("UPDATE aru2 SET netto2 = 4200, afakod = '1' WHERE kod = ?", {table});
        // The order line the chair's note line was made from: 900 after a 10 % discount.
        const int source = fx->ledger("R", chair, 2, 900, {{"bizonylatszam", "BM00000001"}, {"afakod", "1"}},
                                      {{"engedmenyszazalek", 10}});
        // "arral" 0 marks a note without prices, and its lines have a unit price of 0.
        note(4, customer, kToday, kToday, {{chair, 2, 0}, {table, 1, 0}}, {{"arral", 0}});
        // "sablonszam" points to the ledger row the line was made from. The smallest "Z" row is
        // the chair's; the filter keeps out the "R" row, which was written earlier. The table's
        // line is left without a source.
        db().exec("UPDATE konyv2 SET sablonszam = ? WHERE sorszam = (SELECT min(sorszam) FROM konyv WHERE "
                  "mozgaskod = 'Z')",
                  {source});
        DeliveryNoteLineContext ctx;
        // The level counts from zero: 1 stands for "netto2", the column set to 4200 above.
        ctx.priceLevel = 1;
        const QList<DeliveryNoteInvoiceLine> lines =
            DeliveryNoteInvoiceLines(LoadDeliveryNotes(InvoiceFromDeliveryNotes({4}, false)), ctx);
        QCOMPARE(lines.size(), 2);
        // The price before the discount is worked back from the order line, 900 / 0.9 = 1000, and
        // the 10 % is carried as the line's discount.
        QCOMPARE(lines[0].line.EgysegAr, 1000.0);
        QCOMPARE(lines[0].line.EngedmenySzazalek, 10.0);
        QCOMPARE(lines[0].line.Afakod, QStringLiteral("1"));
        // With no source line the price comes from the product at the chosen level; for one piece
        // the net is the same 4200.
        QCOMPARE(lines[1].line.EgysegAr, 4200.0);
        QCOMPARE(lines[1].line.Afakod, QStringLiteral("1"));
        QCOMPARE(lines[1].line.Netto, 4200.0);
    }

    void theWindowAsksTheRateChangeQuestionForAnOldNote() {
        const int chair = stocked("SZEK", 10);
        note(3, customer, QDate(2011, 12, 20), QDate(2012, 1, 5), {{chair, 1, 1016, "1", 25}});
        db().exec("UPDATE konyv SET brutto = 1270 WHERE mozgaskod = 'Z'");
        ScriptedDialogs dialogs;
        QString question;
        // Runs while open() is waiting in the dialog. The text is read before the click, since the
        // click ends the dialog, and is checked only after open() has returned.
        dialogs.whenShown(QStringLiteral("AfaValtas"), [&question](QDialog& d) {
            auto& dialog = static_cast<TAfaValtas&>(d);
            question = dialog.lblKerdes->text();
            dialog.btnBrutto->click();
        });
        auto form = open({3});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!question.isEmpty());
        // There is only one line, so the current row is the one meant. Code "27" and net 1000 are
        // the result of keeping the gross of 1270.
        QCOMPARE(form->Tetelek->fieldByName("Afakod").asString(), QStringLiteral("27"));
        QCOMPARE(form->Tetelek->fieldByName("Netto").asFloat(), 1000.0);
    }

    void identicalLinesAreMergedWhenTheSettingSaysSo() {
        // With "Igen" the lines are merged without a question. No difference note is set up here,
        // so no warning is expected either.
        fx->setting("Gongyoles szallitolevel", "Igen");
        const int chair = stocked("SZEK", 20), table = stocked("ASZTAL", 20);
        note(1, customer, kToday, kToday, {{chair, 2, 1000}, {table, 1, 5000}});
        note(2, customer, kToday, kToday, {{chair, 3, 1000}});
        ScriptedDialogs dialogs;
        auto form = open({1, 2});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TSzamlaKeszitesForm& f = *form;
        QCOMPARE(f.Tetelek->recordCount(), 2);
        QVERIFY(f.Tetelek->locate("Arukod", {chair}));
        // 2 chairs from the first note and 3 from the second make 5, and the nets 2000 + 3000 make
        // 5000. The merged line keeps the number of the first of them.
        QCOMPARE(f.Tetelek->fieldByName("Mennyiseg").asFloat(), 5.0);
        QCOMPARE(f.Tetelek->fieldByName("Netto").asFloat(), 5000.0);
        QCOMPARE(f.Tetelek->fieldByName("Tetelsorszam").asInteger(), 1);
        // The merged line comes from two notes, so there is no single serial to show for it.
        QVERIFY(f.Tetelek->fieldByName("OrderItemID").isNull());
        QVERIFY(f.DeliveryNotes()->LinesMerged);
        // Both chair lines of the notes now lead to invoice line 1, the table to line 2.
        QStringList links;
        for (f.memBizKapcs->first(); !f.memBizKapcs->eof(); f.memBizKapcs->next())
            links << f.memBizKapcs->fieldByName("D_SORSZAM").asString();
        QCOMPARE(links, (QStringList{"1", "2", "1"}));
    }

    // Identical lines with a difference delivery note to come: asked first ("Rákérdez") with the
    // warning that merging makes none; merged at once ("Igen") the user is told that none is made.
    void mergingIdenticalLinesTellsThatNoDifferenceNoteIsMade_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("difference");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("merged");
        const QString question = QStringLiteral("Szeretné, hogy az azonos tételeket göngyölje a program?");
        QTest::newRow("asked, with a difference note")
            << "Rákérdez" << true << question + "\n\nGÖNGYÖLÉS ESETÉN NEM KÉSZÜL KÜLÖNBÖZETI BIZONYLAT!"
            << true;
        // The only row answered with No: the lines stay apart, although the question is the same
        // apart from the warning.
        QTest::newRow("asked, without one") << "Rákérdez" << false << question << false;
        QTest::newRow("merged at once")
            << "Igen" << true << "GÖNGYÖLÉS ESETÉN NEM KÉSZÜL KÜLÖNBÖZETI BIZONYLAT!" << true;
    }
    void mergingIdenticalLinesTellsThatNoDifferenceNoteIsMade() {
        QFETCH(QString, mode);
        QFETCH(bool, difference);
        QFETCH(QString, sentence);
        QFETCH(bool, merged);
        fx->setting("Gongyoles szallitolevel", mode);
        fx->setting("Kulonbozeti szallitolevel", difference ? "1" : "0");
        const int chair = stocked("SZEK", 20);
        note(1, customer, kToday, kToday, {{chair, 2, 1000}});
        note(2, customer, kToday, kToday, {{chair, 3, 1000}});
        ScriptedDialogs dialogs;
        // The dialogs are announced before open(), which brings them up. "Igen" gives a mere
        // warning; the other mode a question, whose message identifier depends on whether a
        // difference note is to come.
        if (mode == QLatin1String("Igen"))
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_GONGYOLES_NINCS_KULONBOZETI"))
                .saying(sentence);
        else
            dialogs
                .expect(DialogKind::Confirmation, difference ? QStringLiteral("MSG_AZONOS_TETEL_GONGYOLES1")
                                                             : QStringLiteral("MSG_AZONOS_TETEL_GONGYOLES"))
                .saying(sentence)
                .answer(merged ? mrYes : mrNo);
        auto form = open({1, 2});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Both notes have one chair line at the same price, so merging leaves one line and
        // refusing leaves two.
        QCOMPARE(form->Tetelek->recordCount(), merged ? 1 : 2);
        QCOMPARE(form->DeliveryNotes()->LinesMerged, merged);
        // A difference note stays planned only if the setting asks for one and the lines were not
        // merged. In the three rows here that comes to false.
        QCOMPARE(form->DeliveryNotes()->DifferenceDeliveryNote, difference && !merged);
    }

    void theSaveTakesTheNotesBackAndLinksTheInvoice() {
        // Written before document() is called, which reads the settings.
        fx->setting("Gyari szam kezelese", "1");
        const int chair = stocked("SZEK", 10), lamp = stocked("LAMPA", 4);
        const QString first = note(1, customer, kToday, kToday, {{chair, 3, 1000}});
        const QString second = note(2, customer, kToday, kToday, {{lamp, 1, 2000, "27", 27, "GY-1"}});
        const InvoiceSaveResult saved =
            OutgoingInvoiceSave::Save(document(InvoiceFromDeliveryNotes({1, 2}, false)));
        // The goods came back with the "V" lines and left again with the invoice's lines.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 7.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 7.0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'V'").toInt(), 2);
        // The record is copied out of the query, so it can still be read after the query object is
        // gone.
        const QSqlRecord back = [&] {
            QSqlQuery q =
                db().exec("SELECT * FROM konyv k JOIN konyv2 k2 USING (sorszam) WHERE k.mozgaskod = 'V' "
                          "AND k.arukod = ?",
                          {chair});
            q.next();
            return q.record();
        }();
        // The "V" row goes under the note's own identifier, not under the number of the invoice.
        QCOMPARE(back.value("bizonylatszam").toString(), first);
        QCOMPARE(back.value("mennyiseg").toDouble(), 3.0);
        QCOMPARE(back.value("egysegar").toDouble(), 1000.0);
        QCOMPARE(back.value("datum").toDate(), kToday);
        QCOMPARE(back.value("hosszumegjegyzes").toString(),
                 QStringLiteral("Szállítólevél visszavét (SZ1/2026)"));
        // The short remark holds the first 30 characters of the long one, which has 34, so the
        // identifier is cut in the middle of the year.
        QCOMPARE(back.value("megjegyzes").toString(), QStringLiteral("Szállítólevél visszavét (SZ1/2"));
        // The notes carry the invoice's number and are listed with it.
        QCOMPARE(value("SELECT count(*) FROM kszallito WHERE szamla = ?", {saved.number}).toInt(), 2);
        // One row for each note, with the note's serial in "szallito".
        QCOMPARE(value("SELECT string_agg(szallito::text, ',' ORDER BY szallito) FROM kszallitoszamla "
                       "WHERE szamla = ?",
                       {saved.number})
                     .toString(),
                 QStringLiteral("1,2"));
        // Z -> V for each note line, Z -> S to the invoice's rows.
        QStringList links;
        // The joined row shows that each link leads to an existing ledger row of the kind it
        // names. Sorting by kind and then by source row puts "S" before "V" and the chair before
        // the lamp, whatever the order of writing.
        QSqlQuery q = db().exec("SELECT b.s_bizonylatszam, b.s_mozgaskod, b.d_mozgaskod, b.d_bizonylatszam, "
                                "d.mozgaskod, d.arukod "
                                "FROM bizonylat_kapcsolat b JOIN konyv d ON d.sorszam = b.d_sorszam "
                                "ORDER BY b.d_mozgaskod, b.s_sorszam");
        while (q.next())
            links << QStringLiteral("%1 %2->%3 %4 %5%6")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString(),
                              q.value(5).toInt() == chair ? QStringLiteral(" chair")
                                                          : QStringLiteral(" lamp"));
        // Two links for each note line: one to the invoice's row, and one to the "V" row, where
        // both ends carry the note's identifier.
        QCOMPARE(links, (QStringList{QStringLiteral("%1 Z->S %2 S chair").arg(first, saved.number),
                                     QStringLiteral("%1 Z->S %2 S lamp").arg(second, saved.number),
                                     QStringLiteral("%1 Z->V %1 V chair").arg(first),
                                     QStringLiteral("%1 Z->V %1 V lamp").arg(second)}));
    }

    // Calls the taking back alone. In a whole save the invoice takes the same serial number out
    // again, so its return could not be seen afterwards.
    void theReversalGivesTheSerialNumberBack() {
        const int lamp = stocked("LAMPA", 4);
        note(2, customer, kToday, kToday, {{lamp, 1, 2000, "27", 27, "GY-1"}});
        DeliveryNoteSaveInput input;
        input.choice = InvoiceFromDeliveryNotes({2}, false);
        // The key is the "konyv" row of the note line and the value the quantity to take back.
        // There is only one "Z" row here, so the query needs no further condition.
        input.taken.insert(value("SELECT sorszam FROM konyv WHERE mozgaskod = 'Z'").toInt(), 1);
        input.serialNumbersHandled = true;
        input.today = kToday;
        db().beginTrans();
        ReverseDeliveryNoteLines(db(), input);
        // The figures are read inside the transaction and compared only after the rollback:
        // QCOMPARE leaves the function when it fails, and would leave the transaction open for the
        // tests that follow.
        const double serial =
            value("SELECT mennyiseg FROM gyariszam WHERE gyariszam = 'GY-1' AND arukod = ? AND raktarkod = 1",
                  {lamp})
                .toDouble();
        const double stock = value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {lamp}).toDouble();
        db().rollbackTrans();
        QCOMPARE(serial, 1.0);
        // 4 on hand, 1 taken by the note and 1 given back.
        QCOMPARE(stock, 4.0);
    }

    void aNoteChangedMeanwhileRefusesTheWholeSave_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("invoiced") << "UPDATE kszallito SET szamla = '9/2026' WHERE sorszam = 2"
                                  << "A kiválasztott szállítólevélből már készült számla";
        QTest::newRow("voided")
            << "UPDATE kszallito SET rontott = 1 WHERE sorszam = 2"
            << "A szállítólevél már rontott, ezért a művelet végrehajtása nem lehetséges!";
        // Taking a note back needs the stock row of its product in the warehouse. When there is
        // none the save is refused, and the text names the warehouse and the product.
        QTest::newRow("stock row gone") << "DELETE FROM rakkesz"
                                        << "A szállítólevél visszavételéhez hiányzik a termék raktárkészlete "
                                           "(raktár: 1, termék: SZEK).";
    }
    void aNoteChangedMeanwhileRefusesTheWholeSave() {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        const int chair = stocked("SZEK", 10);
        note(1, customer, kToday, kToday, {{chair, 3, 1000}});
        note(2, customer, kToday, kToday, {{chair, 1, 1000}});
        // The document is made while both notes are still in order; the change comes after it, so
        // only the save can find it.
        const InvoiceDocument doc = document(InvoiceFromDeliveryNotes({1, 2}, false));
        // Another workstation, after the invoice was loaded.
        db().exec(change);
        QString message;
        try {
            // Only the refusal of the save is caught. If the save went through, the message would
            // stay empty and the first comparison fail.
            OutgoingInvoiceSave::Save(doc);
        } catch (const EInvoiceSaveRefused& e) {
            message = e.message();
        }
        QCOMPARE(message, expected);
        // In two of the rows note 1 is still good and only note 2 was changed. Nothing is kept for
        // either: no invoice, no ledger rows, no links and no invoice number on a note.
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod IN ('V', 'S')").toInt(), 0);
        QCOMPARE(value("SELECT count(*) FROM bizonylat_kapcsolat").toInt(), 0);
        QCOMPARE(value("SELECT count(*) FROM kszallito WHERE szamla = '1/2026'").toInt(), 0);
    }

    void ofTwoWorkstationsInvoicingOneNoteOnlyOneSucceeds() {
        const int chair = stocked("SZEK", 10);
        note(1, customer, kToday, kToday, {{chair, 3, 1000}});
        // Loaded while the note is still free, so the choice itself is not refused.
        const InvoiceDocument doc = document(InvoiceFromDeliveryNotes({1}, false));
        // The other workstation saves its invoice of the same note while this one is saving.
        std::atomic<bool> locked = false;
        // The second workstation is a thread with a connection of its own, since a Qt database
        // connection may only be used in the thread that created it.
        std::thread other([&] {
            DbConnection c(QStringLiteral("Other"));
            c.setParams(ConnectionParams{test::TestEnv::Instance().ServerName(), fx->schema(),
                                         fx->company().login(), fx->company().password(), "tests"});
            c.open();
            c.beginTrans();
            // Locks the note's row until the commit. A save that wants to lock or change the row
            // has to wait, and then sees the number written here.
            c.exec("SELECT 1 FROM kszallito WHERE sorszam = 1 FOR UPDATE");
            locked = true;
            // Leaves the save time to reach the locked row. If the save is slower than this, it
            // finds the committed number instead, and the refusal is the same.
            QThread::msleep(300);
            c.exec("UPDATE kszallito SET szamla = '7/2026' WHERE sorszam = 1");
            c.commitTrans();
        });
        // The save must not start before the row is locked, or it could be the one that gets the
        // note.
        while (!locked)
            QThread::msleep(5);
        QString message;
        try {
            OutgoingInvoiceSave::Save(doc);
        } catch (const EInvoiceSaveRefused& e) {
            message = e.message();
        }
        // Joined before the first comparison: QCOMPARE returns from the function when it fails,
        // and destroying a thread that was not joined ends the program.
        other.join();
        QCOMPARE(message, QStringLiteral("A kiválasztott szállítólevélből már készült számla"));
        QCOMPARE(value("SELECT szamla FROM kszallito WHERE sorszam = 1").toString(),
                 QStringLiteral("7/2026"));
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'V'").toInt(), 0);
        // Only the 3 chairs of the note are missing from the 10: the refused save neither gave
        // them back nor took more.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 7.0);
    }

    // A line deleted before the last: the lines after it are numbered again and the links of the
    // note's lines follow them to their own invoice lines; the deleted line's note line has none.
    void theLinksFollowTheLinesLeftAfterADeletedLine() {
        const int chair = stocked("SZEK", 5), lamp = stocked("LAMPA", 5), table = stocked("ASZTAL", 5);
        // Quantities 1, 2 and 3 differ from product to product, so a link to the wrong line would
        // show in the text compared at the end.
        note(1, customer, kToday, kToday, {{chair, 1, 1000}, {lamp, 2, 2000}, {table, 3, 3000}});
        ScriptedDialogs dialogs;
        auto form = open({1});
        // The chair's line is made current, and it is the one deleted.
        form->Tetelek->first();
        QVERIFY(form->DeleteCurrentItem());
        // The answer is scripted before the click, because the save asks during OKBtnClick.
        test::confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form->LastSaveError.isEmpty());
        // The chair's note line has no link, and the lamp and the table point to their own rows
        // although both moved up by one.
        QCOMPARE(savedLinks(), QStringLiteral("LAMPA 2 -> LAMPA 2, ASZTAL 3 -> ASZTAL 3"));
    }

    // A line inserted before the second: the lines from there on move one further, the ones before
    // keep their numbers, and each note line stays linked to its own invoice line. An inserted line
    // left untouched is dropped by the next new line and its room closes again.
    void theLinksFollowTheLinesAfterAnInsertedLine_data() {
        QTest::addColumn<bool>("untouched");
        QTest::addColumn<QStringList>("shown");
        // The vase stands where it was inserted, before the lamp, and the lamp and the table move
        // on by one.
        QTest::newRow("filled") << false << QStringList{"1 SZEK", "2 VAZA", "3 LAMPA", "4 ASZTAL"};
        QTest::newRow("untouched, then a new line")
            << true << QStringList{"1 SZEK", "2 LAMPA", "3 ASZTAL", "4 VAZA"};
    }
    void theLinksFollowTheLinesAfterAnInsertedLine() {
        QFETCH(bool, untouched);
        QFETCH(QStringList, shown);
        const int chair = stocked("SZEK", 5), lamp = stocked("LAMPA", 5), table = stocked("ASZTAL", 5);
        const int vase = stocked("VAZA", 5);
        note(1, customer, kToday, kToday, {{chair, 1, 1000}, {lamp, 2, 2000}, {table, 3, 3000}});
        ScriptedDialogs dialogs;
        auto form = open({1});
        // Row 2 is the lamp, and the new line is inserted before the current row.
        form->Tetelek->setRecNo(2);
        form->NewBtnClick(true);
        if (untouched)
            form->NewBtnClick(false);
        test::addLine(*form, dialogs, vase, "4");
        // Posts the line still being edited, so that the list compared next includes it.
        QVERIFY(form->Tetelek->post());
        QCOMPARE(test::shownLines(*form), shown);
        test::confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form->LastSaveError.isEmpty());
        // The same in both rows: the vase comes from no note, so the invoice has four lines but
        // only three links.
        QCOMPARE(savedLinks(), QStringLiteral("SZEK 1 -> SZEK 1, LAMPA 2 -> LAMPA 2, ASZTAL 3 -> ASZTAL 3"));
    }

    void theWindowSavesTheInvoiceOfTheNotesAndCloses() {
        const int chair = stocked("SZEK", 5);
        note(1, customer, kToday, kToday, {{chair, 5, 1000}});
        ScriptedDialogs dialogs;
        auto form = open({1});
        test::confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form->LastSaveError.isEmpty());
        // The window closed itself after the save. The object is still there to be asked, because
        // open() turned off deletion on close.
        QVERIFY(!form->isVisible());
        // The tables were emptied before the test, so the only row of "kimeno" is the invoice just
        // saved.
        const QString number = value("SELECT szamlaszam FROM kimeno").toString();
        QVERIFY(!number.isEmpty());
        QCOMPARE(value("SELECT szamla FROM kszallito WHERE sorszam = 1").toString(), number);
        // The whole stock was on the note: the invoice could take it only because the note gave it back.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 0.0);
        // Counts only the links to the invoice's rows; the link to the "V" row of the same note
        // line is not among them.
        QCOMPARE(
            value("SELECT count(*) FROM bizonylat_kapcsolat WHERE d_mozgaskod = 'S' AND d_bizonylatszam = ?",
                  {number})
                .toInt(),
            1);
    }
};

// Stands for the program's main function. The moc file is included after it because the class with
// Q_OBJECT is declared in a .cpp file.
CV_TEST_MAIN(TestDeliveryNoteInvoice)
#include "test_deliverynoteinvoice.moc"
