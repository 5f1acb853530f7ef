// SPDX-License-Identifier: LicenseRef-Corvantis
// The settlement of invoices from the invoice list on a company schema: the whole remainder in one
// amount (cash rounding, a currency invoice), parts that complete the payment or not, deleting parts,
// the closing question of a currency invoice, the settlement total with guarantee amounts, the
// refusals and rights of the list actions, an invoice changed meanwhile, and the incoming branch with
// its payment rows found by the registration number.
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/settlement/InvoicePayments.h"
#include "invoicelists/settlement/TKiegyenlitesForm.h"
#include "invoicelists/settlement/TReszKiegyenlitesForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

// The sentence the outgoing and the incoming settlement both end with, so every script that
// expects success compares with this one text.
const QString kSettled = QStringLiteral("A számlát sikeresen kiegyenlítette !");

// The ISO form goes both into the rows written to the database and into the expected strings, so
// neither depends on the Hungarian default locale set below.
QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

} // namespace

// The tests share one database, opened in initTestCase and dropped in cleanupTestCase, and no test
// removes its invoices. Each test therefore writes rows under numbers of its own, then either
// drives the list and its windows through scripted dialogs or calls InvoicePayments directly. The
// outcome is read back from the tables by SQL as short strings rather than taken from the window.
// Rights and logged events pass through session callbacks into the members here, and init sets
// both back before each run.
class TestSettlement : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Key of the one partner every invoice row refers to; set in initTestCase, before any test
    // writes an invoice.
    int customer = 0;
    // Serves as the key of incoming invoices and as the suffix of generated invoice numbers. It
    // only grows and is not reset between tests or data rows, because the earlier rows are still
    // in the tables.
    int nextKod = 1;
    // The session's right check reads this list at the moment of the question, so a test can
    // change it between two actions. The entry "*" grants everything.
    QStringList rights;
    // Event id and remark in the order of logging. Tests address entries by position, so a new
    // event with the settlement id would shift what they compare.
    QList<QPair<int, QString>> events;
    // Taken once when the object is created, so the dates written to rows and those passed to
    // InvoicePayments agree within a run.
    const QDate today = QDate::currentDate();

    DbConnection& db() { return fx->db(); }

    // Writes a base currency invoice with no tax, so net, gross and both currency amounts are the
    // same number. Nothing sets kifizetes, the payment date, so the invoice starts unpaid unless
    // the caller passes one in the extra values.
    void outgoing(const QString& number, double gross, const QVariantMap& more = {}) {
        QVariantMap row{{"szamlaszam", number},
                        {"szamlaev", 2026},
                        {"szamlasorszam", 1},
                        {"kelt", "2026-03-03"},
                        {"teljesites", "2026-03-03"},
                        {"esedekesseg", "2026-03-20"},
                        {"fizetesimod", 1},
                        {"csopkod", 1},
                        {"ugyfelkod", customer},
                        {"valutanem", "Ft"},
                        {"valutakod", 1},
                        {"netto", gross},
                        {"brutto", gross},
                        {"afaertek", 0.0},
                        {"kiegyenlitve", 0.0},
                        {"tipus", "1"},
                        {"egyedicim", "Alma Kft.\r\nBudapest"},
                        {"valutabrutto", gross},
                        {"valutanetto", gross},
                        {"knetto", 2},
                        {"kbrutto", 2}};
        // QVariantMap::insert replaces the value of an existing key, so the caller's value wins
        // over the default, and a key not listed above, such as rontott, becomes one more column.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        fx->insert("kimeno", row);
    }

    // A currency invoice: the amounts in euros at the rate.
    void euroInvoice(const QString& number, double euros, double rate, const QVariantMap& more = {}) {
        // Only the fields that differ from a base currency invoice are set; they reach outgoing as
        // its extra values and replace the defaults there.
        QVariantMap row{{"valutanem", "EUR"},
                        {"valutakod", 2},
                        {"arfolyam", rate},
                        {"valutabrutto", euros},
                        {"valutanetto", euros}};
        // The caller's values go in last, so a test can still override the currency fields or add
        // paid amounts.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        // The gross is kept in the base currency: 100 euros at 400 gives brutto 40000 beside
        // valutabrutto 100.
        outgoing(number, euros * rate, row);
    }

    // Returns the kod of the new row, because an incoming invoice is looked up by this key and not
    // by its number, both in the list and in InvoicePayments. The gross is a base currency amount;
    // a currency invoice passes its own valutabrutto and rate in the extra values.
    int incoming(const QString& number, double gross, const QVariantMap& more = {}) {
        // The key is taken before the row is written and is used up at once, so the next generated
        // number or key differs from it.
        const int kod = nextKod++;
        QVariantMap row{{"kod", kod},
                        {"szamlaszam", number},
                        {"kelt", "2026-03-03"},
                        {"esedekesseg", "2026-03-20"},
                        {"fizetesimod", 1},
                        {"csopkod", 1},
                        {"rontott", 0},
                        {"ugyfelkod", customer},
                        {"ugyfelcimkod", 0},
                        {"valutanem", "Ft"},
                        {"valutakod", 1},
                        {"hazikod", 0},
                        {"fokonyv", 0},
                        {"naplofokonyv", 0},
                        {"netto", gross},
                        {"brutto", gross},
                        {"valutabrutto", gross},
                        {"kiegyenlitve", 0.0},
                        {"afanelkul", 0},
                        {"kegysegar", 2},
                        {"kmennyiseg", 2},
                        {"knetto", 2},
                        {"kbrutto", 2},
                        {"egyedicim", "Körte Zrt.\r\nSzeged"}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        fx->insert("bejovo", row);
        return kod;
    }

    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // Condenses the payment state of an outgoing invoice into "paid in base currency, paid in
    // invoice currency, payment date", with a dash for no date. A euro invoice paid in full on 12
    // March reads "40000 100 2026-03-12"; for a base currency one the middle number stays 0.
    QString header(const QString& number) {
        QSqlQuery q = db().exec("SELECT kiegyenlitve, fennmaradovaluta, CAST(kifizetes AS date) FROM kimeno "
                                "WHERE szamlaszam = ?",
                                {number});
        q.next();
        // A plain %1 formats a number without the default locale, so 999.99 appears here with a
        // point although the windows show and take a decimal comma.
        return QStringLiteral("%1 %2 %3")
            .arg(q.value(0).toDouble())
            .arg(q.value(1).toDouble())
            .arg(q.value(2).isNull() ? QStringLiteral("-") : q.value(2).toDate().toString(Qt::ISODate));
    }

    // The same three values for an incoming invoice, found by kod. Here the middle number is
    // filled for base currency invoices too, so a settled 1000 reads "1000 1000" and not "1000 0".
    QString incomingHeader(int kod) {
        QSqlQuery q = db().exec(
            "SELECT kiegyenlitve, fennmaradovaluta, CAST(kifizetes AS date) FROM bejovo WHERE kod = ?",
            {kod});
        q.next();
        return QStringLiteral("%1 %2 %3")
            .arg(q.value(0).toDouble())
            .arg(q.value(1).toDouble())
            .arg(q.value(2).isNull() ? QStringLiteral("-") : q.value(2).toDate().toString(Qt::ISODate));
    }

    // Lists the payments as date=amount, separated by spaces, and gives an empty string when there
    // are none. The table and the condition become part of the SQL text, while the key is bound.
    QString payments(const QString& table, const QString& where, const QVariant& key) {
        // Sorting by date and then by amount makes the result independent of the order in which
        // the parts were entered.
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT CAST(datum AS date), brutto FROM %1 WHERE %2 ORDER BY datum, brutto")
                .arg(table, where),
            {key});
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1=%2")
                       .arg(q.value(0).toDate().toString(Qt::ISODate))
                       .arg(q.value(1).toDouble());
        return out.join(QLatin1Char(' '));
    }

    QString outgoingPayments(const QString& number) { return payments("kkiegy", "szamlaszam = ?", number); }

    // Writes only the payment row. The paid amounts on the invoice do not follow, so a test that
    // starts from a partly paid invoice has to store matching totals in the invoice row itself. A
    // petty cash number other than 0 is what brings up the second question on deletion.
    void payment(const QString& number, const QString& date, double amount, const QVariant& pettyCash = {}) {
        fx->insert("kkiegy", {{"szamlaszam", number},
                              {"datum", date},
                              {"brutto", amount},
                              {"knetto", 2},
                              {"haziid", pettyCash}});
    }

    // The list on the invoice, outgoing or incoming.
    std::unique_ptr<TSzamlalekerdform> list(const QString& key, bool incomingMode = false) {
        // Follows the order the list needs here: the mode is chosen before InitList, and the
        // invoice is located once the list is filled and shown.
        auto form = std::make_unique<TSzamlalekerdform>(fx->dm());
        form->SetIncomingMode(incomingMode);
        form->InitList();
        form->show();
        // QVERIFY leaves the enclosing function with a plain return, which does not compile in a
        // function that returns a value, hence the lambda. A failed search is recorded as a test
        // failure, but the form is still handed back.
        [&] { QVERIFY(form->LocateInvoice(key)); }();
        return form;
    }

    // One part through the part dialog, typed as the user types it.
    static void addPart(ScriptedDialogs& dialogs, TKiegyenlitesForm& w, const QString& amount,
                        const QDate& date) {
        // The handler has to be in place before the button is clicked, because the part dialog
        // opens and is answered within that click. When addPart returns, the part has been
        // processed and the caller can read the window's new state.
        dialogs.whenShown("ReszKiegyenlitesForm", [amount, date](QDialog& d) {
            auto& part = static_cast<TReszKiegyenlitesForm&>(d);
            // The field is emptied first, so that the typed amount does not join a value the
            // dialog offers.
            part.OsszegEdit->clear();
            test::TypeText(part.OsszegEdit, amount);
            part.ReszletDate->setDate(date);
            part.OKBtn->click();
        });
        w.PluszPenz->click();
    }

private slots:
    // Runs once before the first test. The codes written here are the ones the invoice helpers put
    // into their rows: currencies 1 and 2, payment mode 1.
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        // The Hungarian format decides how amounts are shown and typed, for example "600,00 Ft"
        // and "999,99".
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx->currency(1, "Ft", 2, 2, 2, 2, 2);
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}});
        // Currency 1 is the base currency, so rows with valutakod 1 are settled in one amount,
        // while those with valutakod 2 also keep a separate euro amount.
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
        Session().GrandTotalDecimals = 2;
        // Captures this object and not a copy of the list, so a change of rights takes effect at
        // the next check.
        Session().HasRight = [this](const QString& r) { return rights.contains(r) || rights.contains("*"); };
        // The settlement's own events; the list logs its opening too.
        Session().LogEvent = [this](int id, int, const QString& remark, const QString&) {
            // Without this filter the opening of the list would take the first position and the
            // checks by index would read the wrong event.
            if (id == 11003)
                events << qMakePair(id, remark);
        };
        // The same name stands in the default address block of outgoing invoices; the test without
        // an address relies on the name stored here.
        customer = fx->customer("Alma Kft.");
    }
    // Both callbacks point into this object, so they are taken out of the session before the
    // fixture goes and the object is destroyed.
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        Session().LogEvent = nullptr;
        fx.reset();
    }
    // Qt Test calls this before every test function and again before every data row. The wildcard
    // has to come back because one test narrows the rights, and the events are emptied so that
    // positions count from the start of the current run.
    void init() {
        rights = {"*"};
        events.clear();
    }

    // The gross is 1002 and kerekit05 is set, so the window offers 1000 and the payment is 1000.
    // For an outgoing invoice the paid amount on the header is also the rounded 1000; the incoming
    // counterpart further down stores 1002.
    void fullSettlementOfACashRoundedInvoicePaysTheRoundedAmount() {
        outgoing("F-1", 1002.0, {{"kerekit05", 1}});
        auto form = list("F-1");
        ScriptedDialogs dialogs;
        // Scripted before the action is triggered, because the window is opened and closed inside
        // the trigger call.
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog& d) {
            auto& w = static_cast<TKiegyenlitesForm&>(d);
            // The Hungarian locale separates thousands with a no-break space, which is turned into
            // an ordinary one so that the expected text can be typed plainly.
            QCOMPARE(w.FennmaradoLabel->text().replace(QChar::Nbsp, ' '), QString("1 000,00 Ft"));
            w.KiegyenlitDate->setDate(QDate(2026, 3, 12));
            w.KiegyenlitEgyosszegben->click();
        });
        dialogs.expect(DialogKind::Information, "MSG_SIKERES_KIEGYENLITES").saying(kSettled);
        form->Kiegyenlites->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(outgoingPayments("F-1"), QString("2026-03-12=1000"));
        QCOMPARE(header("F-1"), QString("1000 0 2026-03-12"));
        // The list stands on the invoice again and shows it settled.
        QCOMPARE(form->CurrentKey(), QString("F-1"));
        QCOMPARE(form->List().fieldValue("kifizetes").toDate(), QDate(2026, 3, 12));
        QCOMPARE(events.value(0),
                 qMakePair(11003, QString("(Kimenő) Kiegyenlítés módja: teljes kiegyenlítés")));
    }

    // The window and the payment row work in euros, while the header keeps both sides: 100 euros
    // and 100 × 400 = 40000 in the base currency.
    void fullSettlementOfACurrencyInvoiceKeepsBothPaidAmounts() {
        euroInvoice("F-2", 100.0, 400.0);
        auto form = list("F-2");
        ScriptedDialogs dialogs;
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog& d) {
            auto& w = static_cast<TKiegyenlitesForm&>(d);
            QCOMPARE(w.OsszesenLabel->text(), QString("100,00 EUR"));
            w.KiegyenlitDate->setDate(QDate(2026, 3, 12));
            w.KiegyenlitEgyosszegben->click();
        });
        dialogs.expect(DialogKind::Information, "MSG_SIKERES_KIEGYENLITES").saying(kSettled);
        form->Kiegyenlites->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(outgoingPayments("F-2"), QString("2026-03-12=100"));
        QCOMPARE(header("F-2"), QString("40000 100 2026-03-12"));
    }

    // An invoice with a part paid already: the full settlement pays what is left, not the total again.
    void fullSettlementAfterAPartPaysTheRemainder_data() {
        // In each row the remainder is the total less the earlier part: 1000 - 400 = 600 forints,
        // 100 - 30 = 70 euros. The stored base amount of the euro row ends at 12000 + 70 × 400 =
        // 40000.
        QTest::addColumn<bool>("euro");
        QTest::addColumn<QString>("remainder");
        QTest::addColumn<QString>("payments");
        QTest::addColumn<QString>("stored");
        QTest::newRow("forints") << false << "600,00 Ft"
                                 << "2026-03-05=400 2026-03-12=600"
                                 << "1000 0 2026-03-12";
        QTest::newRow("euros") << true << "70,00 EUR"
                               << "2026-03-05=30 2026-03-12=70"
                               << "40000 100 2026-03-12";
    }
    void fullSettlementAfterAPartPaysTheRemainder() {
        QFETCH(bool, euro);
        QFETCH(QString, remainder);
        // This local variable hides the helper of the same name for the rest of the function, so
        // the payments are read through outgoingPayments.
        QFETCH(QString, payments);
        QFETCH(QString, stored);
        const QString number = QStringLiteral("FR-%1").arg(nextKod++);
        if (euro) {
            // The header and the payment row have to tell the same story: 30 euros at 400 are the
            // 12000 already paid.
            euroInvoice(number, 100.0, 400.0, {{"kiegyenlitve", 12000.0}, {"fennmaradovaluta", 30.0}});
            payment(number, "2026-03-05", 30.0);
        } else {
            outgoing(number, 1000.0, {{"kiegyenlitve", 400.0}});
            payment(number, "2026-03-05", 400.0);
        }
        auto form = list(number);
        ScriptedDialogs dialogs;
        // Filled in the handler and compared after the window has closed. A failed QCOMPARE inside
        // the handler would leave it before the click that settles the invoice.
        QString shown;
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog& d) {
            auto& w = static_cast<TKiegyenlitesForm&>(d);
            shown = w.FennmaradoLabel->text().replace(QChar::Nbsp, ' ');
            w.KiegyenlitDate->setDate(QDate(2026, 3, 12));
            w.KiegyenlitEgyosszegben->click();
        });
        dialogs.expect(DialogKind::Information, "MSG_SIKERES_KIEGYENLITES").saying(kSettled);
        form->Kiegyenlites->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, remainder);
        QCOMPARE(outgoingPayments(number), payments);
        QCOMPARE(header(number), stored);
    }

    // The parts are entered out of date order on purpose of the check: 400 for 15 March, then 600
    // for 11 March. The payment date becomes 15 March, the latest date among the parts, and not
    // the date of the part that completed the sum.
    void partsCompleteABaseCurrencyInvoiceOnTheirLatestDate() {
        outgoing("P-1", 1000.0);
        auto form = list("P-1");
        ScriptedDialogs dialogs;
        QString afterFirst;
        // Starts with the value the test must not end with, so a handler that never ran cannot
        // pass.
        bool addAfterLast = true;
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog& d) {
            auto& w = static_cast<TKiegyenlitesForm&>(d);
            addPart(dialogs, w, "400", QDate(2026, 3, 15));
            afterFirst = w.FennmaradoLabel->text();
            addPart(dialogs, w, "600", QDate(2026, 3, 11));
            addAfterLast = w.PluszPenz->isEnabled();
            // Paying up with parts dated in the past leaves the window open, so it has to be
            // closed here.
            w.Megsem->click();
        });
        dialogs.expect(DialogKind::Information, "MSG_SIKERES_KIEGYENLITES").saying(kSettled);
        form->Kiegyenlitesek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(afterFirst, QString("600,00 Ft"));
        QVERIFY(!addAfterLast);
        QCOMPARE(header("P-1"), QString("1000 0 2026-03-15"));
        // The list's calculated remainder must follow as well, which shows that the row was read
        // again after the window closed.
        QCOMPARE(form->List().fieldValue("CalcFennmarado").toDouble(), 0.0);
        // One event per part; completing the payment adds none of its own.
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.value(0).second, QString("(Kimenő) Kiegyenlítés módja: részkiegyenlítés felvitele"));
    }

    // A positive total is reached from below and a negative one from above. With a total of -500,
    // a paid -500 settles and -200 does not; with 1000, a paid 1200 settles and 999.99 does not.
    // The stored column ends in a dash wherever the invoice must stay open.
    void partCompletionFollowsTheSignOfTheTotal_data() {
        QTest::addColumn<double>("gross");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariantMap>("more");
        // A performance guarantee belongs to the settlement total: the gross alone does not settle.
        QTest::newRow("the gross of an invoice with a guarantee")
            << 1000.0 << "1000"
            << "1000 0 -" << QVariantMap{{"joteljesites", 100.0}};
        QTest::newRow("the gross and its guarantee")
            << 1000.0 << "1100"
            << "1100 0 2026-03-11" << QVariantMap{{"joteljesites", 100.0}};
        QTest::newRow("short of the total") << 1000.0 << "999,99"
                                            << "999.99 0 -" << QVariantMap{};
        QTest::newRow("more than the total") << 1000.0 << "1200"
                                             << "1200 0 2026-03-11" << QVariantMap{};
        QTest::newRow("credit invoice paid back") << -500.0 << "-500"
                                                  << "-500 0 2026-03-11" << QVariantMap{};
        QTest::newRow("credit invoice partly") << -500.0 << "-200"
                                               << "-200 0 -" << QVariantMap{};
    }
    void partCompletionFollowsTheSignOfTheTotal() {
        QFETCH(double, gross);
        QFETCH(QString, part);
        QFETCH(QString, stored);
        QFETCH(QVariantMap, more);
        const QString number = QStringLiteral("PS-%1").arg(nextKod++);
        outgoing(number, gross, more);
        const SettlementInvoice inv = InvoicePayments::Load(db(), false, number, 1);
        // The window is run directly, without the list, so the invoice loaded above is the only
        // state it starts from.
        TKiegyenlitesForm w(db());
        ScriptedDialogs dialogs;
        // Allowed rather than expected, because only the rows that complete the payment bring up
        // this message.
        dialogs.allow("MSG_SIKERES_KIEGYENLITES", mrOk);
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog&) {
            addPart(dialogs, w, part, QDate(2026, 3, 11));
            w.Megsem->click();
        });
        w.Run(inv, true, "Kiegyenlítések");
        QCOMPARE(header(number), stored);
    }

    // The window's invoice names its partner by the first line of the invoice's address block, with
    // any line break, or by the customer when the block is empty, and carries its payment mode's name
    // (a payment of "Részkiegy." goes on to the petty cash).
    void loadedInvoiceNamesPartnerAndPaymentMode_data() {
        // The column is a QVariant so that the last row can pass a null address, which a QString
        // column would turn into an empty text.
        QTest::addColumn<QVariant>("address");
        QTest::addColumn<QString>("partner");
        QTest::newRow("CR LF") << QVariant("Körte Bt.\r\nBudapest") << "Körte Bt.";
        QTest::newRow("LF") << QVariant("Körte Bt.\nBudapest") << "Körte Bt.";
        QTest::newRow("CR") << QVariant("Körte Bt.\rBudapest") << "Körte Bt.";
        QTest::newRow("no address") << QVariant() << "Alma Kft.";
    }
    void loadedInvoiceNamesPartnerAndPaymentMode() {
        QFETCH(QVariant, address);
        QFETCH(QString, partner);
        const QString number = QStringLiteral("PN-%1").arg(nextKod++);
        outgoing(number, 100.0, {{"egyedicim", address}});
        const SettlementInvoice inv = InvoicePayments::Load(db(), false, number, 1);
        QCOMPARE(inv.partner, partner);
        // The invoice row holds only the code 1; the name comes from the payment mode written in
        // initTestCase.
        QCOMPARE(inv.paymentModeText, QStringLiteral("Átutalás"));
    }

    // The invoice has knetto 2, so the typed 12.345 is stored as 12.35. The part is far below the
    // total of 100, so no success message is scripted.
    void typedPartIsRoundedOnTheServerToTheNetDecimals() {
        outgoing("R-1", 100.0);
        const SettlementInvoice inv = InvoicePayments::Load(db(), false, "R-1", 1);
        TKiegyenlitesForm w(db());
        ScriptedDialogs dialogs;
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog&) {
            addPart(dialogs, w, "12.345", QDate(2026, 3, 11));
            w.Megsem->click();
        });
        w.Run(inv, true, "Kiegyenlítések");
        QCOMPARE(outgoingPayments("R-1"), QString("2026-03-11=12.35"));
    }

    // The single part covers all 100 euros, yet a currency invoice gets no payment date from it.
    // Only the yes to the closing question sets the date, and it is the date of the part, 14
    // March.
    void currencyPartsCountAsSettledOnlyWhenTheUserSaysSo() {
        euroInvoice("C-1", 100.0, 400.0);
        auto form = list("C-1");
        ScriptedDialogs dialogs;
        QString afterPart;
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog& d) {
            auto& w = static_cast<TKiegyenlitesForm&>(d);
            addPart(dialogs, w, "100", QDate(2026, 3, 14));
            // Read while the window is still open, which separates the effect of the part from
            // that of the answer given on closing.
            afterPart = header("C-1");
            w.Megsem->click();
        });
        dialogs.expect(DialogKind::Information, "MSG_SIKERES_KIEGYENLITES").saying(kSettled);
        dialogs.expect(DialogKind::Confirmation, {})
            .saying("Kiegyenlítettnek veszi a számlát?")
            .answer(mrYes);
        form->Kiegyenlitesek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The part alone leaves the payment date empty; the answer settles the invoice in full.
        QCOMPARE(afterPart, QString("40000 100 -"));
        QCOMPARE(header("C-1"), QString("40000 100 2026-03-14"));
    }

    void deletingAPartLowersBothPaidAmounts() {
        // The start state is the sum of the two parts below: 20 + 30 = 50 euros, and 50 × 400 =
        // 20000.
        euroInvoice("D-1", 100.0, 400.0, {{"kiegyenlitve", 20000.0}, {"fennmaradovaluta", 50.0}});
        payment("D-1", "2026-03-01", 20.0);
        payment("D-1", "2026-03-02", 30.0);
        const SettlementInvoice inv = InvoicePayments::Load(db(), false, "D-1", 1);
        TKiegyenlitesForm w(db());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "KERDES_CONFIRMDELETE")
            .saying("Biztosan törölni kívánja?")
            .answer(mrYes);
        // Closing with a payment left asks whether the currency invoice counts as settled.
        dialogs.expect(DialogKind::Confirmation, {}).answer(mrNo);
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog&) {
            // Deletion works on the current row of the query. Moving to the last one picks the 30
            // euro part, so 50 - 30 = 20 euros and 20000 - 12000 = 8000 remain.
            w.KKiegyQ->last();
            w.ReszletTorles->click();
            w.Megsem->click();
        });
        w.Run(inv, true, "Kiegyenlítések");
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(header("D-1"), QString("8000 20 -"));
        QCOMPARE(outgoingPayments("D-1"), QString("2026-03-01=20"));
    }

    // Deleting a part is written to the event log with its own remark, outgoing and incoming alike.
    void deletingAPartIsLogged_data() {
        QTest::addColumn<bool>("incomingInvoice");
        QTest::addColumn<QString>("remark");
        QTest::newRow("outgoing") << false << "(Kimenő) Kiegyenlítés módja: részkiegyenlítés törlése";
        QTest::newRow("incoming") << true << "(Bejövő) Kiegyenlítés módja: részkiegyenlítés törlése";
    }
    void deletingAPartIsLogged() {
        QFETCH(bool, incomingInvoice);
        QFETCH(QString, remark);
        QString key;
        // Each branch uses up one value of nextKod, the incoming one inside its helper, so the
        // next data row gets a fresh key. InvoicePayments takes the key as text in both cases: the
        // number of an outgoing invoice, the kod of an incoming one.
        if (incomingInvoice) {
            const int kod = incoming(QStringLiteral("SZ-L%1").arg(nextKod), 1000.0);
            key = QString::number(kod);
        } else {
            key = QStringLiteral("L-%1").arg(nextKod++);
            outgoing(key, 1000.0);
        }
        const SettlementInvoice inv = InvoicePayments::Load(db(), incomingInvoice, key, 1);
        InvoicePayments::AddPart(db(), inv, 300.0, QDate(2026, 3, 5), today);
        // Adding the part has logged an event too; it is dropped so that the comparison below sees
        // the deletion alone.
        events.clear();
        const int paymentId = InvoicePayments::Payments(db(), inv).value(0).id;
        // The invoice is loaded again because the first copy was read before the part and still
        // shows nothing paid.
        InvoicePayments::DeletePart(db(), InvoicePayments::Load(db(), incomingInvoice, key, 1), paymentId,
                                    today);
        QCOMPARE(events, (QList<QPair<int, QString>>{qMakePair(11003, remark)}));
        QCOMPARE(InvoicePayments::Payments(db(), inv).size(), 0);
    }

    // Deleting the 1000 that settled the invoice takes away the payment date together with the
    // paid amount. The buttons change places: nothing is left to delete, and a new part can be
    // added.
    void deletingTheLastPartClearsThePaidAmounts() {
        outgoing("D-2", 1000.0, {{"kiegyenlitve", 1000.0}, {"kifizetes", "2026-03-05"}});
        // A petty cash number of 0 counts as none, so only the ordinary delete question is
        // expected.
        payment("D-2", "2026-03-05", 1000.0, 0);
        const SettlementInvoice inv = InvoicePayments::Load(db(), false, "D-2", 1);
        TKiegyenlitesForm w(db());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "KERDES_CONFIRMDELETE").answer(mrYes);
        // Both start with the opposite of the expected result, so the checks at the end fail if
        // the handler does not run.
        bool deleteLeft = true, addLeft = false;
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog&) {
            w.ReszletTorles->click();
            deleteLeft = w.ReszletTorles->isEnabled();
            addLeft = w.PluszPenz->isEnabled();
            w.Megsem->click();
        });
        w.Run(inv, true, "Kiegyenlítések");
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(header("D-2"), QString("0 0 -"));
        QVERIFY(!deleteLeft);
        QVERIFY(addLeft);
    }

    // The number 17 links the payment to a petty cash row, which leads to the second question.
    // Answering no there cancels the whole deletion, although the first question was answered yes:
    // the 300 stays paid.
    void deletingAPaymentWithAPettyCashRowAsksTwice() {
        outgoing("D-3", 1000.0, {{"kiegyenlitve", 300.0}});
        payment("D-3", "2026-03-05", 300.0, 17);
        const SettlementInvoice inv = InvoicePayments::Load(db(), false, "D-3", 1);
        TKiegyenlitesForm w(db());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "KERDES_CONFIRMDELETE").answer(mrYes);
        dialogs.expect(DialogKind::Confirmation, "MSG_HAZIFELAD_KIEGYTOROL")
            .saying("A törölni kívánt tételhez házipénztár tétel is rögzítve lett! Kívánja folytatni?")
            .answer(mrNo);
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog&) {
            w.ReszletTorles->click();
            w.Megsem->click();
        });
        w.Run(inv, true, "Kiegyenlítések");
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(header("D-3"), QString("300 0 -"));
    }

    // The performance guarantee of 100 is in the total in both rows: 1000 + 100 = 1100. The
    // retention of 200 is added up to and including the deadline day, so a deadline of today gives
    // 1300 and one of yesterday 1100.
    void settlementTotalIncludesTheRetentionWhileTheWarrantyRuns_data() {
        QTest::addColumn<int>("warrantyDays");
        QTest::addColumn<double>("total");
        QTest::newRow("ended yesterday") << -1 << 1100.0;
        QTest::newRow("last day today") << 0 << 1300.0;
    }
    void settlementTotalIncludesTheRetentionWhileTheWarrantyRuns() {
        QFETCH(int, warrantyDays);
        QFETCH(double, total);
        // The shift by 5 keeps a minus sign out of the number: the rows become G4 and G5.
        const QString number = QStringLiteral("G%1").arg(warrantyDays + 5);
        outgoing(number, 1000.0,
                 {{"garancialis", 200.0},
                  {"joteljesites", 100.0},
                  {"garancialis_hatarido", iso(today.addDays(warrantyDays))}});
        const SettlementInvoice inv = InvoicePayments::Load(db(), false, number, 1);
        QCOMPARE(InvoicePayments::Total(inv, today), total);
        // The same total must drive the write, not just the calculation, so the paid amount is
        // read back from the table.
        InvoicePayments::SettleInFull(db(), inv, today, today);
        QCOMPARE(value("SELECT kiegyenlitve FROM kimeno WHERE szamlaszam = ?", {number}).toDouble(), total);
    }

    // The last two rows differ only in the paid amount. A payment date with 10 paid means settled,
    // while a payment date with nothing paid is reported as an invoice with a payment term of zero
    // days.
    void fullSettlementRefusesWithTheReason_data() {
        QTest::addColumn<QVariantMap>("state");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("voided") << QVariantMap{{"rontott", 1}} << "A kiválasztott számla le van rontva !";
        QTest::newRow("storno") << QVariantMap{{"storno", 1}, {"stornoszam", "X"}}
                                << "Helyesbítő/stornó és helyesbített/stornírozott számlát a kiegyenlítések "
                                   "kezelése menüponttal kezelhet.";
        QTest::newRow("settled") << QVariantMap{{"kifizetes", "2026-03-03"}, {"kiegyenlitve", 10.0}}
                                 << "A kiválasztott számla már ki lett egyenlítve !";
        QTest::newRow("paid at issue") << QVariantMap{{"kifizetes", "2026-03-03"}}
                                       << "A kiválasztott számla nulla napos fizetési határidejű !";
    }
    void fullSettlementRefusesWithTheReason() {
        QFETCH(QVariantMap, state);
        QFETCH(QString, sentence);
        const QString number = QStringLiteral("X-%1").arg(nextKod++);
        outgoing(number, 10.0, state);
        auto form = list(number);
        ScriptedDialogs dialogs;
        // No handler is scripted for the settlement window, as the refusal has to come before it
        // opens.
        dialogs.expect(DialogKind::Warning, {}).saying(sentence);
        form->Kiegyenlites->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(outgoingPayments(number), QString());
    }

    void partManagementRefusesAVoidedInvoiceInBothLists() {
        outgoing("V-1", 10.0, {{"rontott", 1}});
        const int kod = incoming("SZ-V", 10.0, {{"rontott", 1}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {}).saying("A kiválasztott számla le van rontva !");
        dialogs.expect(DialogKind::Warning, {}).saying("A kiválasztott számla le van rontva !");
        // The form is a temporary that lives to the end of this statement, so the first list is
        // gone before the second one opens.
        list("V-1")->Kiegyenlitesek->trigger();
        list(QString::number(kod), true)->Kiegyenlitesek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(outgoingPayments("V-1"), QString());
    }

    // The invoice is both a storno and already settled, two states for which the full settlement
    // refuses. Managing the parts stays possible, which is where the storno refusal sends the
    // user.
    void partManagementOpensForASettledStornoInvoice() {
        outgoing(
            "S-1", -10.0,
            {{"storno", 1}, {"stornoszam", "S-0"}, {"kifizetes", "2026-03-03"}, {"kiegyenlitve", -10.0}});
        auto form = list("S-1");
        ScriptedDialogs dialogs;
        bool opened = false;
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog& d) {
            opened = true;
            static_cast<TKiegyenlitesForm&>(d).Megsem->click();
        });
        form->Kiegyenlitesek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(opened);
    }

    // The kind is read from the invoice row: tipus 4 asks for the advance right, tipus 2 with the
    // serial number 0 for the manual one, and the defaults of the helper for the ordinary one.
    void settlementRightFollowsTheKindOfInvoice_data() {
        QTest::addColumn<QVariantMap>("kind");
        QTest::addColumn<QString>("right");
        QTest::newRow("advance") << QVariantMap{{"tipus", "4"}} << "ELOLEGSZAMLA_KIEGYENLITES";
        QTest::newRow("manual") << QVariantMap{{"tipus", "2"}, {"szamlasorszam", 0}}
                                << "KSZAMLA_KIEGYENLITES";
        QTest::newRow("ordinary") << QVariantMap{} << "SZAMLA_KIEGYENLITES";
    }
    void settlementRightFollowsTheKindOfInvoice() {
        QFETCH(QVariantMap, kind);
        QFETCH(QString, right);
        const QString number = QStringLiteral("K-%1").arg(nextKod++);
        outgoing(number, 10.0, kind);
        // Every settlement right but the one of this kind: the action refuses.
        rights = {"ELOLEGSZAMLA_KIEGYENLITES", "KSZAMLA_KIEGYENLITES", "SZAMLA_KIEGYENLITES"};
        // The two remaining rights must not help, so a mix-up between the kinds shows up as a
        // window that opens when it should refuse.
        rights.removeAll(right);
        auto form = list(number);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
            .saying(
                "A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen kapcsolatba "
                "a rendszergazdával!");
        // The method is called directly, so the refusal tested is the one it makes itself,
        // whatever the state of the action that normally leads to it.
        form->DoKiegyenlites();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // With its own right the window opens.
        rights = {right};
        dialogs.whenShown("KiegyenlitesForm",
                          [](QDialog& d) { static_cast<TKiegyenlitesForm&>(d).Megsem->click(); });
        form->DoKiegyenlites();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void rowSettledElsewhereIsShownAgainBeforeAnything() {
        outgoing("M-2", 500.0);
        auto form = list("M-2");
        // The list has already read the row, so it still shows the invoice as unpaid until the
        // action reads the stored state again.
        db().exec("UPDATE kimeno SET kiegyenlitve = 500, kifizetes = '2026-03-08' WHERE szamlaszam = 'M-2'");
        ScriptedDialogs dialogs;
        // The first try only shows the stored state; the second names it.
        form->Kiegyenlites->trigger();
        QCOMPARE(form->List().fieldValue("kifizetes").toDate(), QDate(2026, 3, 8));
        dialogs.expect(DialogKind::Warning, {}).saying("A kiválasztott számla már ki lett egyenlítve !");
        form->Kiegyenlites->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(outgoingPayments("M-2"), QString());
    }

    // Each row changes just one column, the paid amount or the payment date, so a check that
    // looked at only one of them would miss the other.
    void paymentMadeMeanwhileRefusesTheFullSettlement_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a part paid") << "kiegyenlitve = 400"
                                     << "400 0 -";
        QTest::newRow("settled on the day") << "kifizetes = '2026-03-08'"
                                            << "0 0 2026-03-08";
    }
    void paymentMadeMeanwhileRefusesTheFullSettlement() {
        QFETCH(QString, change);
        QFETCH(QString, stored);
        const QString number = QStringLiteral("M-%1").arg(nextKod++);
        outgoing(number, 1000.0);
        auto form = list(number);
        ScriptedDialogs dialogs;
        // The change comes after the list has compared its row and opened the window, so only the
        // check made when the settlement is written can notice it.
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog& d) {
            // Another workstation records a payment while the window is open.
            db().exec(QStringLiteral("UPDATE kimeno SET %1 WHERE szamlaszam = ?").arg(change), {number});
            static_cast<TKiegyenlitesForm&>(d).KiegyenlitEgyosszegben->click();
        });
        dialogs.expect(DialogKind::Warning, "MSG_TETEL_ADAT_VALTOZOTT")
            .saying(
                "A tétel adatai módosultak, ezért a funkció végrehajtása nem lehetséges.Frissítse a listát, "
                "majd ismételje meg a műveletet!");
        form->Kiegyenlites->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(outgoingPayments(number), QString());
        // The header holds exactly what the other workstation stored; the refused settlement
        // leaves neither a payment nor an amount behind.
        QCOMPARE(header(number), stored);
    }

    // The incoming list opens its window under another name, but it is the same class and the same
    // steps apply. The parts of 400 and 600 settle the invoice on 12 March, the later date.
    void incomingPartsSetThePaymentDateAndDeletingOneClearsIt() {
        const int kod = incoming("SZ-1", 1000.0);
        auto form = list(QString::number(kod), true);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Information, "MSG_SIKERES_KIEGYENLITES").saying(kSettled);
        dialogs.whenShown("BejovoKiegyenlitesForm", [&](QDialog& d) {
            auto& w = static_cast<TKiegyenlitesForm&>(d);
            addPart(dialogs, w, "400", QDate(2026, 3, 10));
            addPart(dialogs, w, "600", QDate(2026, 3, 12));
            w.Megsem->click();
        });
        form->Kiegyenlitesek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(incomingHeader(kod), QString("1000 1000 2026-03-12"));
        // Payments of incoming invoices are found by the invoice key, not by the number.
        QCOMPARE(payments("bkiegy", "szamlakod = ?", kod), QString("2026-03-10=400 2026-03-12=600"));
        QCOMPARE(events.value(1).second, QString("(Bejövő) Kiegyenlítés módja: részkiegyenlítés felvitele"));

        // Deleting one of the two parts leaves the invoice unsettled, whatever remains paid.
        const SettlementInvoice inv = InvoicePayments::Load(db(), true, QString::number(kod), 1);
        // The lowest id belongs to the part entered first, the 400, so 600 stays paid.
        const int first = value("SELECT min(bkiegyid) FROM bkiegy WHERE szamlakod = ?", {kod}).toInt();
        const SettlementPartResult r = InvoicePayments::DeletePart(db(), inv, first, today);
        QCOMPARE(r.paid, 600.0);
        QCOMPARE(incomingHeader(kod), QString("600 600 -"));
    }

    // A part that completes the payment and is dated today closes the window by itself, so the
    // handler clicks nothing after adding it. Parts dated earlier leave the window open, as in the
    // test before.
    void incomingPartPayingUpTodayClosesTheWindow() {
        const int kod = incoming("SZ-3", 500.0);
        auto form = list(QString::number(kod), true);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Information, "MSG_SIKERES_KIEGYENLITES").saying(kSettled);
        bool open = true;
        dialogs.whenShown("BejovoKiegyenlitesForm", [&](QDialog& d) {
            addPart(dialogs, static_cast<TKiegyenlitesForm&>(d), "500", today);
            open = d.isVisible();
        });
        form->Kiegyenlitesek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!open);
        QCOMPARE(incomingHeader(kod), QStringLiteral("500 500 %1").arg(iso(today)));
    }

    // An invoice voided on another workstation after it was read takes no part and no settlement.
    void anInvoiceVoidedMeanwhileTakesNoPayment() {
        // The loaded copy stands for what a window would still hold in memory. Voiding the row
        // afterwards makes the copy stale without the copy knowing it.
        outgoing("V-2", 1000.0);
        const SettlementInvoice inv = InvoicePayments::Load(db(), false, "V-2", 1);
        db().exec("UPDATE kimeno SET rontott = 1 WHERE szamlaszam = 'V-2'");
        QStringList refusals;
        // Both ways of writing a payment are tried with the same stale copy. A write that goes
        // through adds no refusal, so the comparison with two sentences fails in that case.
        for (const std::function<void()>& write :
             {std::function<void()>(
                  [&] { InvoicePayments::AddPart(db(), inv, 400.0, QDate(2026, 3, 11), today); }),
              std::function<void()>(
                  [&] { InvoicePayments::SettleInFull(db(), inv, QDate(2026, 3, 11), today); })}) {
            try {
                write();
            } catch (const ESettlementChanged& e) {
                refusals << e.message();
            }
        }
        const QString changed = QStringLiteral(
            "A tétel adatai módosultak, ezért a funkció végrehajtása nem lehetséges.Frissítse a listát, majd "
            "ismételje meg a műveletet!");
        QCOMPARE(refusals, (QStringList{changed, changed}));
        QCOMPARE(outgoingPayments("V-2"), QString());
        QCOMPARE(header("V-2"), QString("0 0 -"));
        // The refusal has to come before the log entry as well, otherwise the log would report a
        // settlement that did not happen.
        QVERIFY(events.isEmpty());
    }

    // A storno invoice of -1000 paid back in two parts keeps its payment date when one part is
    // deleted, and loses it when the rest goes past its total.
    void deletingAPartOfAStornoInvoiceFollowsItsOwnRule() {
        // The paid -1200 is the sum of the two parts of -600 written below, so the invoice starts
        // paid back beyond its total of -1000.
        outgoing(
            "S-2", -1000.0,
            {{"storno", 1}, {"stornoszam", "S-0"}, {"kiegyenlitve", -1200.0}, {"kifizetes", "2026-03-06"}});
        payment("S-2", "2026-03-05", -600.0);
        payment("S-2", "2026-03-06", -600.0);
        const SettlementInvoice inv = InvoicePayments::Load(db(), false, "S-2", 1);
        // Both ids are read up front; the first row is still there for the second deletion after
        // the other one has been deleted.
        const QList<SettlementPayment> rows = InvoicePayments::Payments(db(), inv);
        // -1200 less -600 leaves -600, and the payment date stays, unlike on an ordinary invoice,
        // which loses it when a part is deleted.
        InvoicePayments::DeletePart(db(), inv, rows[1].id, today);
        QCOMPARE(header("S-2"), QString("-600 0 2026-03-06"));
        payment("S-2", "2026-03-07", -900.0);
        // The helper wrote only the payment row, so the header is brought in line by hand: -600
        // and -900 make -1500. Deleting the remaining -600 then leaves -900, which is within the
        // total of -1000, and the date stays again.
        db().exec("UPDATE kimeno SET kiegyenlitve = -1500 WHERE szamlaszam = 'S-2'");
        InvoicePayments::DeletePart(db(), InvoicePayments::Load(db(), false, "S-2", 1), rows[0].id, today);
        QCOMPARE(header("S-2"), QString("-900 0 2026-03-06"));
    }

    // The only payment of a cash-rounded incoming invoice settled in full is deleted: both paid
    // amounts go back to nothing, although the payment was the rounded amount.
    void deletingTheOnlyPaymentOfAnIncomingInvoiceClearsBothAmounts() {
        // The payment row holds 1000 while the header counts 1002 as paid. Simply subtracting the
        // deleted payment would leave 2 behind, so with no payment left both amounts have to be
        // cleared.
        const int kod = incoming("SZ-9", 1002.0, {{"kerekit05", 1}});
        const SettlementInvoice inv = InvoicePayments::Load(db(), true, QString::number(kod), 1);
        InvoicePayments::SettleInFull(db(), inv, QDate(2026, 3, 9), today);
        QCOMPARE(incomingHeader(kod), QString("1002 1002 2026-03-09"));
        // Loaded again after the settlement, so that the deletion starts from the stored 1002 and
        // the payment date.
        const SettlementInvoice settled = InvoicePayments::Load(db(), true, QString::number(kod), 1);
        InvoicePayments::DeletePart(db(), settled, InvoicePayments::Payments(db(), settled).value(0).id,
                                    today);
        QCOMPARE(incomingHeader(kod), QString("0 0 -"));
    }

    // The part is given in euros and added on both sides: 20 on the currency side and 20 × 300 =
    // 6000 in the base currency. That is less than the 15000 due, so there is no payment date.
    void incomingCurrencyPartAddsAtTheInvoiceRate() {
        const int kod =
            incoming("SZ-2", 15000.0,
                     {{"valutanem", "EUR"}, {"valutakod", 2}, {"arfolyam", 300.0}, {"valutabrutto", 50.0}});
        const SettlementInvoice inv = InvoicePayments::Load(db(), true, QString::number(kod), 1);
        InvoicePayments::AddPart(db(), inv, 20.0, QDate(2026, 3, 10), today);
        QCOMPARE(incomingHeader(kod), QString("6000 20 -"));
    }

    void incomingFullSettlementOfACashRoundedInvoice() {
        // The number is 20 characters long, more than the payment row keeps; the check at the end
        // depends on that length.
        const int kod = incoming("SZALLITO-SZAMLA-0001", 1002.0, {{"kerekit05", 1}});
        auto form = list(QString::number(kod), true);
        ScriptedDialogs dialogs;
        dialogs.whenShown("BejovoKiegyenlitesForm", [&](QDialog& d) {
            auto& w = static_cast<TKiegyenlitesForm&>(d);
            w.KiegyenlitDate->setDate(QDate(2026, 3, 9));
            w.KiegyenlitEgyosszegben->click();
        });
        dialogs.expect(DialogKind::Information, "MSG_SIKERES_KIEGYENLITES").saying(kSettled);
        form->Kiegyenlites->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The payment is the rounded amount; the paid amount is the gross total.
        QCOMPARE(payments("bkiegy", "szamlakod = ?", kod), QString("2026-03-09=1000"));
        QCOMPARE(incomingHeader(kod), QString("1002 1002 2026-03-09"));
        // The payment keeps only the first 12 characters of the number. A shortened number need
        // not be unique, so the rows are looked up by szamlakod.
        QCOMPARE(value("SELECT szamlaszam FROM bkiegy WHERE szamlakod = ?", {kod}).toString(),
                 QString("SZALLITO-SZA"));
    }

    // An amount of zero is accepted without an exception, but it adds no payment row and no log
    // entry, and the result reports the unchanged paid amount of 0.
    void amountOfZeroWritesNothing() {
        outgoing("Z-1", 100.0);
        const SettlementInvoice inv = InvoicePayments::Load(db(), false, "Z-1", 1);
        const SettlementPartResult r = InvoicePayments::AddPart(db(), inv, 0.0, today, today);
        QCOMPARE(r.paid, 0.0);
        QCOMPARE(outgoingPayments("Z-1"), QString());
        QVERIFY(events.isEmpty());
    }
};

// The test class is declared in a source file and not in a header, so the moc output has to be
// included here for its slots to be found.
CV_TEST_MAIN(TestSettlement)
#include "test_settlement.moc"
