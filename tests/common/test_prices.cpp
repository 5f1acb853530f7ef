// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ShopFixture.h"
#include "common/Messages.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TUzenetForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLabel>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

// Answers the message window with Yes or No, ticking its "for every line" box when asked to.
ScriptedDialogs::WindowHandler answer(int result, bool tick, QString* text = nullptr) {
    // The captures are copies, so the handler can still run after answer() has returned. Of text
    // only the pointer is copied, so the caller's string has to outlive the dialog script.
    return [=](QDialog& dialog) {
        auto& form = static_cast<TUzenetForm&>(dialog);
        // The label is read before the click ends the window, and trimmed so that padding around
        // the message does not count in a comparison.
        if (text)
            *text = form.lblMsg->text().trimmed();
        // The box has to be ticked before the click, since the click is what turns the state of
        // the window into an answer. Button1Click gets the button as its argument, and that is how
        // the one method tells Yes from No.
        form.cbNoshow->setChecked(tick);
        form.Button1Click(result == mrYes ? form.Button1 : form.Button2);
        return form.result();
    };
}

} // namespace

// Qt Test runs the private slots in the order they are declared, here on one database made in
// initTestCase. Before each slot init() puts back the margin, the eight prices, the event list,
// the remembered answer and the confirmation setting. Everything else a slot writes, such as
// currencies, settings, price lists and invoices, stays for the slots after it, so a new slot must
// not count on empty tables.
class TestPrices : public QObject {
    Q_OBJECT
    std::unique_ptr<cv::test::ShopFixture> fx;
    int product = 0;
    // One text per logged event in the form id|type|remark|document, filled by the LogEvent
    // callback and emptied before each slot.
    QStringList events;

    // Returns the four net prices at index 0 to 3 and the four gross prices at 4 to 7. An unknown
    // product gives an empty list, so at(0) is valid only for a product that exists.
    QList<double> prices(int id) {
        QSqlQuery q =
            fx->db().exec("SELECT netto1, netto2, netto3, netto4, brutto1, brutto2, brutto3, brutto4 "
                          "FROM aru2 WHERE kod = ?",
                          {id});
        QList<double> out;
        if (q.next())
            for (int i = 0; i < 8; ++i)
                out << q.value(i).toDouble();
        return out;
    }
    // The prices go to zero so that a later 0.0 proves that nothing was written, and any other
    // value proves a write. The bound values follow the order of the placeholders, margin first.
    void resetPrices(double margin) {
        fx->db().exec("UPDATE aru2 SET haszonkulcs = ?, netto1 = 0, netto2 = 0, netto3 = 0, netto4 = 0, "
                      "brutto1 = 0, brutto2 = 0, brutto3 = 0, brutto4 = 0 WHERE kod = ?",
                      {margin, product});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<cv::test::ShopFixture>();
        fx->vat("27", 27);
        // These are the percentages of the four price levels: a first net price of 1250 gives
        // 1125, 1000 and 875 for the other three.
        for (double percent : {100.0, 90.0, 80.0, 70.0})
            fx->insert("arszorzo", {{"nev", QString::number(percent)}, {"szazalek", percent}});
        // The three group codes differ from each other, so a lookup that reads the wrong level
        // gives a wrong number. The discount slot relies on group 4 at level 1 and group 6 at
        // level 3.
        product = fx->product("P1", "Kalapács",
                              {{"haszonkulcs", 25.0}, {"acsop1", 4}, {"acsop2", 5}, {"acsop3", 6}});
        Session().UnitPriceDecimals = 0;
        // The callback holds this, so cleanupTestCase has to take it out of the session again
        // before the test object goes.
        Session().LogEvent = [this](int id, int type, const QString& remark, const QString& document) {
            events << QStringLiteral("%1|%2|%3|%4").arg(id).arg(type).arg(remark, document);
        };
    }
    void cleanupTestCase() {
        Session().LogEvent = nullptr;
        fx.reset();
    }
    // The remembered answer lives outside this class, so a ticked box in one slot would silence
    // the question in the next. The confirmation setting is written back to "1" because
    // answersAndSettings leaves it at "0".
    void init() {
        events.clear();
        resetPrices(25);
        ResetApplyToAllChoice();
        WriteRegistryString("Beállítások\\", "EladArFrissHaszonkMegerősítőLátható", "1");
    }

    void repricesFromTheMargin() {
        ScriptedDialogs dialogs;
        QString question;
        // The handler is registered before the call, because the question is put and answered
        // inside UpdatePricesFromMargin.
        dialogs.onWindow("UzenetForm", answer(mrYes, false, &question));
        // 1000 plus the 25 percent margin gives net 1250, and 27 percent VAT makes that 1587.5,
        // which zero decimals round to 1588. The lower gross levels start from the rounded 1588,
        // so the second is 1429.2 and keeps its fraction.
        UpdatePricesFromMargin(MarginPriceSource::StockReceipt, product, "Kalapács", "B-12", 1000);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(question, QString("Kívánja, hogy a \"Kalapács\" tétel eladási árai a beállított "
                                   "haszonkulcs alapján frissüljenek?"));
        // Gross 1 is rounded to the unit-price decimals; levels 2 to 4 follow unrounded.
        QCOMPARE(prices(product),
                 (QList<double>{1250, 1125, 1000, 875, 1588, 1588 * 0.9, 1588 * 0.8, 1588 * 0.7}));
        // The whole list is compared, so a second entry for the same repricing would fail as well
        // as a missing one. The document number appears twice, in the remark and as the event's
        // document.
        QCOMPARE(events,
                 QStringList{"20002|0|Haszonkulcs alapján frissített eladási árak, termék: Kalapács\r\n"
                             "Raktári bizonylat: B-12|B-12"});
        // The session's decimals have to be the same after the call as before it, since other
        // price calculations read them too.
        QCOMPARE(Session().UnitPriceDecimals, quint8(0));
    }

    void answersAndSettings() {
        {
            // Answered No: nothing is written, nothing recorded.
            ScriptedDialogs dialogs;
            // The opening stock has a question of its own, which is matched here by its message
            // key and not by the window that shows it.
            dialogs.expect(DialogKind::Confirmation, "MSG_ELADASI_ARAK_FRISSITESE_NYITO_BEVET").answer(mrNo);
            UpdatePricesFromMargin(MarginPriceSource::OpeningStock, product, "Kalapács", "nyitó", 1000);
            CV_VERIFY_DIALOGS_DONE(dialogs);
            QCOMPARE(prices(product).at(0), 0.0);
            QVERIFY(events.isEmpty());
        }
        {
            // No margin, no price or no product: no question at all.
            ScriptedDialogs dialogs;
            // A margin of -1 counts as no margin, so the call ends before it asks.
            resetPrices(-1);
            UpdatePricesFromMargin(MarginPriceSource::StockReceipt, product, "Kalapács", "B-1", 1000);
            // With the margin back at 25, the next call can only be stopped by the price of 0, and
            // the one after it only by the product code 0.
            resetPrices(25);
            UpdatePricesFromMargin(MarginPriceSource::StockReceipt, product, "Kalapács", "B-1", 0);
            UpdatePricesFromMargin(MarginPriceSource::StockReceipt, 0, "Kalapács", "B-1", 1000);
            QCOMPARE(prices(product).at(0), 0.0);
            QVERIFY(dialogs.shown().isEmpty());
        }
        {
            // The confirmation turned off: repriced without asking; an incoming invoice is named so.
            ScriptedDialogs dialogs;
            // Without the question the new price is written at once: 2000 plus 25 percent is 2500.
            // The setting stays at "0" until init() runs for the next slot.
            WriteRegistryString("Beállítások\\", "EladArFrissHaszonkMegerősítőLátható", "0");
            UpdatePricesFromMargin(MarginPriceSource::IncomingInvoice, product, "Kalapács", "BE-7", 2000);
            QCOMPARE(prices(product).at(0), 2500.0);
            QVERIFY(events.last().contains("Bejövő számla: BE-7"));
        }
    }

    // The ticked box makes the answer hold for later calls, and only ResetApplyToAllChoice() ends
    // that. Code that works through a document therefore has to reset the choice before its first
    // line, or the answer of the previous document would decide.
    void oneAnswerForTheWholeDocument() {
        ScriptedDialogs dialogs;
        dialogs.onWindow("UzenetForm", answer(mrYes, true));
        UpdatePricesFromMargin(MarginPriceSource::StockReceipt, product, "Kalapács", "B-2", 1000);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The message window object is still there after it was closed, so the caption it last
        // showed can be read from it.
        QCOMPARE(UzenetForm().cbNoshow->text(),
                 QString("A választás érvényesítése, a bizonylat összes érintett tételére"));
        // The second line of the document is repriced without a question.
        resetPrices(25);
        UpdatePricesFromMargin(MarginPriceSource::StockReceipt, product, "Kalapács", "B-2", 1000);
        // The prices were set to zero after the first call, so 1250 can only come from the second
        // call, made under the remembered Yes.
        QCOMPARE(prices(product).at(0), 1250.0);
        // The next document asks again; a No for all lines leaves them all alone.
        ResetApplyToAllChoice();
        // Zeroing again removes the 1250 of the remembered Yes. Without it the final check for 0.0
        // could not show that both calls under No wrote nothing.
        resetPrices(25);
        dialogs.onWindow("UzenetForm", answer(mrNo, true));
        UpdatePricesFromMargin(MarginPriceSource::StockReceipt, product, "Kalapács", "B-3", 1000);
        UpdatePricesFromMargin(MarginPriceSource::StockReceipt, product, "Kalapács", "B-3", 1000);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(prices(product).at(0), 0.0);
    }

    void fixedAndIndividualPrices() {
        {
            fx->db().exec("UPDATE aru2 SET fixaras = 1, egyediaras = 1 WHERE kod = ?", {product});
            // The guard undoes the changes when the block ends, also when a failing check leaves
            // the slot early. The block is there so that this happens before the two checks below
            // it, which need the flags cleared.
            const test::Finally undo([this] {
                Session().HasRight = nullptr;
                fx->db().exec("UPDATE aru2 SET fixaras = 0, egyediaras = NULL WHERE kod = ?", {product});
            });
            QVERIFY(IsPriceFixedForUser(product));
            QVERIFY(HasIndividualPrice(product));
            // The callback grants this one right and refuses all others. It lifts the fixed price
            // for the user although fixaras in the product row is still 1.
            Session().HasRight = [](const QString& right) { return right == "FIXARAS_TERMEK_ENGEDMENYT_AD"; };
            QVERIFY(!IsPriceFixedForUser(product));
        }
        // fixaras is 0 by now and egyediaras is NULL, so this also covers that a NULL flag reads
        // as not set.
        QVERIFY(!IsPriceFixedForUser(product));
        QVERIFY(!HasIndividualPrice(product));
    }

    void overdueInvoices() {
        const int c = fx->customer("Adós Bt.");
        // The due dates are counted from today because CustomerHasOverdueInvoices takes no date.
        // Fixed dates would change the outcome as time passes.
        const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
        // Without extra fields this makes an invoice that counts as overdue once its due date has
        // passed. Each call adds or replaces just what makes its case different.
        auto invoice = [&](const char* number, const QString& due, const QVariantMap& extra) {
            QVariantMap row{{"szamlaszam", number},
                            {"ugyfelkod", c},
                            {"netto", 100.0},
                            {"esedekesseg", due},
                            {"stornoszam", ""}};
            // Inserting a key that is already in a QVariantMap replaces its value, so "9/2024"
            // takes the place of the empty stornoszam.
            for (auto it = extra.cbegin(); it != extra.cend(); ++it)
                row.insert(it.key(), it.value());
            fx->insert("kimeno", row);
        };
        // Each of these four invoices has one reason not to count: it is due tomorrow, has rontott
        // set, carries a stornoszam, or has a payment date in kifizetes. Only the first of them is
        // not yet past its due date.
        invoice("1/2024", tomorrow, {});
        invoice("2/2024", yesterday, {{"rontott", 1}});
        invoice("3/2024", yesterday, {{"stornoszam", "9/2024"}});
        invoice("4/2024", yesterday, {{"kifizetes", yesterday}});
        QVERIFY(!CustomerHasOverdueInvoices(c));
        // The plain row with yesterday's date has none of those reasons, so this one invoice turns
        // the answer to true.
        invoice("5/2024", yesterday, {});
        QVERIFY(CustomerHasOverdueInvoices(c));
    }

    void netPriceInTheDocumentCurrency() {
        Session().BaseCurrencyCode = 1;
        // Two decimals turn the stored 1000.004 into the expected 1000.00.
        Session().BaseUnitPriceDecimals = 2;
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        // The only rate is three days old, so the conversions below also show that the latest
        // earlier rate is used when today has none.
        fx->insert("arfolyam", {{"datum", QDate::currentDate().addDays(-3).toString(Qt::ISODate)},
                                {"valutakod", 2},
                                {"arfolyam", 400.0}});
        // The product now has both a base price and a foreign price of 3 in currency 2. The
        // settings changed below decide which of the two is the source.
        fx->db().exec("UPDATE aru2 SET netto1 = 1000.004, valutakod1 = 2, vnetto1 = 3 WHERE kod = ?",
                      {product});
        // The rate of 0 does no harm here, because a document in the base currency needs no
        // conversion.
        QCOMPARE(GetProductNetPrice(product, 0, 1), 1000.0);
        // The base price is divided by the document's rate: 1000 / 400 = 2.5.
        QCOMPARE(GetProductNetPrice(product, 400, 2), 2.5);
        fx->setting("Fixaras", "I");
        QCOMPARE(GetProductNetPrice(product, 0, 1), 1000.0); // default currency without "FixarSzamitas"
        // The foreign price 3 EUR at a document rate of 300 (EUR at 400): 3 × 400 / 300.
        QCOMPARE(GetProductNetPrice(product, 300, 2), 4.0);
        // With this setting a base currency document also starts from the foreign price: 3 × 400 /
        // 1 gives 1200 where the same product gave 1000 before.
        fx->setting("FixarSzamitas", "1");
        QCOMPARE(GetProductNetPrice(product, 1, 1), 1200.0);
        // A price in a currency without a rate cannot be converted. The result is then 0, and the
        // base price in netto1 does not step in for it.
        fx->db().exec("UPDATE aru2 SET valutakod1 = 7 WHERE kod = ?", {product}); // no rate for it
        QCOMPARE(GetProductNetPrice(product, 1, 1), 0.0);
        fx->setting("Fixaras", "0");
        QCOMPARE(GetProductNetPrice(9999, 1, 1), 0.0);
        QCOMPARE(GetProductNetPrice(product, 0, 2), 0.0); // a foreign document without a rate
    }

    void priceKindsAndLists() {
        // List 3 is inserted before list 1, so the order expected below cannot come from the order
        // of insertion.
        fx->insert("arlista", {{"kod", 3}, {"nev", "Viszonteladói"}, {"nev2", "Reseller"}, {"valutakod", 2}});
        fx->insert("arlista", {{"kod", 1}, {"nev", "Akciós"}, {"nev2", "Sale"}, {"valutakod", 1}});
        fx->insert("aruarlista", {{"arukod", product}, {"arlistakod", 3}, {"egysegar", 55.5}});
        QStringList captions{"Ár 1", "Ár 2"};
        QList<int> values{99};
        // The captions already in the list are kept and numbered from 0, and the values passed in
        // are thrown away, which is why 99 disappears. A price list gets its code plus 10 as its
        // value, so lists 1 and 3 become 11 and 13, apart from the fixed columns.
        FillPriceColumnNames(captions, values);
        QCOMPARE(captions, (QStringList{"Ár 1", "Ár 2", "Akciós", "Viszonteladói"}));
        QCOMPARE(values, (QList<int>{0, 1, 11, 13}));
        QCOMPARE(GetPriceListUnitPrice(3, product), 55.5);
        // List 1 exists but has no price for the product, and list 8 below does not exist at all.
        // Both give 0.
        QCOMPARE(GetPriceListUnitPrice(1, product), 0.0);
        QCOMPARE(GetPriceListCurrency(3), 2);
        QCOMPARE(GetPriceListCurrency(8), 0);
        // 13 is the value that FillPriceColumnNames gave to price list 3, so a customer's price
        // kind can name a fixed column or a list.
        const int c = fx->customer("Vevő", {{"hasznalandoar", 2}, {"hasznalandoar2", 13}});
        QCOMPARE(GetCustomerPriceKind(c), 2);
        QCOMPARE(GetCustomerPriceKind2(c), 13);
        // No customer gives -1, because 0 is itself a price kind: it is the value of the first
        // column.
        QCOMPARE(GetCustomerPriceKind(0), -1);
        fx->db().exec("UPDATE aru2 SET ebevet = 'NETTO1', ekivet = 'NETTO2' WHERE kod = ?", {product});
        QCOMPARE(GetProductReceiptPriceColumn(product), QString("NETTO1"));
        QCOMPARE(GetProductIssuePriceColumn(product), QString("NETTO2"));
        QCOMPARE(GetProductGroupCode(product, 2), 5);
        // The product has groups at levels 1 to 3, and a level beyond them gives 0.
        QCOMPARE(GetProductGroupCode(product, 4), 0);
    }

    void customerDiscounts() {
        const int c = fx->customer("Törzsvevő");
        // A row is for a group when level is above 0, and csoport is then set to 1. A row for the
        // product itself has level and group 0 and carries the product code.
        auto discount = [&](int productId, int level, int group, double percent, const char* from,
                            const char* to) {
            fx->insert("egyedi_engedmenyek", {{"ugyfelkod", c},
                                              {"arukod", productId},
                                              {"csoport", level > 0 ? 1 : 0},
                                              {"focsoport", level},
                                              {"csoportkod", group},
                                              {"kedvezmeny", percent},
                                              {"idoponttol", from},
                                              {"idopontig", to}});
        };
        // The rows come in from level 3 to level 1 to the product itself, with 3, 5 and 10
        // percent, and each new one takes over from those before it. The result is one row's
        // percentage, never a sum such as 3 + 5.
        discount(0, 3, 6, 3, "2024-01-01", "2024-12-31");
        QCOMPARE(GetCustomerSpecialDiscount(c, product, QDate(2024, 6, 1)), 3.0);
        discount(0, 1, 4, 5, "2024-01-01", "2024-12-31");
        QCOMPARE(GetCustomerSpecialDiscount(c, product, QDate(2024, 6, 1)), 5.0);
        discount(product, 0, 0, 10, "2024-03-01", "2024-03-31");
        // The first and the last day of the period both belong to it. One day later, on 1 April,
        // the product's row drops out and the level 1 row with 5 percent applies again, because it
        // runs all year.
        QCOMPARE(GetCustomerSpecialDiscount(c, product, QDate(2024, 3, 1)), 10.0);
        QCOMPARE(GetCustomerSpecialDiscount(c, product, QDate(2024, 3, 31)), 10.0);
        QCOMPARE(GetCustomerSpecialDiscount(c, product, QDate(2024, 4, 1)), 5.0);
        QCOMPARE(GetCustomerSpecialDiscount(c, product, QDate(2025, 1, 1)), 0.0);
        QCOMPARE(GetCustomerSpecialDiscount(c + 1, product, QDate(2024, 3, 1)), 0.0);
    }

    void unlimitedDiscounts() {
        fx->insert("aktualiskedvezmenyek",
                   {{"kod", 1}, {"kedvezmenykod", "A"}, {"megjegyzes", "Korlátlan ideig"}});
        fx->insert("aktualiskedvezmenyek",
                   {{"kod", 2}, {"kedvezmenykod", "B"}, {"megjegyzes", "korlátlan"}, {"lathato", 0}});
        fx->insert("aktualiskedvezmenyek", {{"kod", 3}, {"kedvezmenykod", "C"}, {"megjegyzes", "márciusig"}});
        QVERIFY(IsUnlimitedDiscount("1"));
        // This row has the word in its remark too, but lathato is 0, so it does not count.
        QVERIFY(!IsUnlimitedDiscount("2"));
        QVERIFY(!IsUnlimitedDiscount("3"));
        // An empty code, or text that is more than a number, gives false. The last text begins
        // with the code of a row that does count.
        QVERIFY(!IsUnlimitedDiscount(""));
        QVERIFY(!IsUnlimitedDiscount("1 OR 1=1"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it, where the class is already known.
CV_TEST_MAIN(TestPrices)
#include "test_prices.moc"
