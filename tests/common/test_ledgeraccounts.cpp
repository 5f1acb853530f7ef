// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ShopFixture.h"
#include "common/LedgerAccounts.h"
#include "common/SessionState.h"
#include "support/TestMain.h"

using namespace cv;

// Checks where a ledger account comes from: the partner, product or VAT rate row, the default
// settings, or the rules in arufokszam. One ShopFixture is created for the whole run, with its
// settings filled in once. The rule table is emptied before each test, so a test sees just the
// rules it adds through rule(). The find() helper then asks for an account with a reduced set of
// conditions.
class TestLedgerAccounts : public QObject {
    Q_OBJECT
    std::unique_ptr<cv::test::ShopFixture> fx;

    // The conditions are columns of the same row and go in last, so one named like an account
    // column would replace that account. The points are stored as given and not counted from the
    // conditions; the calls below keep the two equal.
    void rule(int points, const QVariantMap& conditions, const QString& domestic, const QString& foreign,
              const QString& purchase) {
        QVariantMap row{{"pontszam", points},
                        {"fokszamkibelfold", domestic},
                        {"fokszamkikulfold", foreign},
                        {"fokszambe", purchase}};
        for (auto it = conditions.cbegin(); it != conditions.cend(); ++it)
            row.insert(it.key(), it.value());
        fx->insert("arufokszam", row);
    }
    // The two arguments between the first group and the customs code stay empty, so the rules here
    // can differ by service, first group and customs code alone.
    QString find(bool service, bool domestic, bool purchase, const QString& g1, const QString& customs) {
        return FindProductLedgerAccount(service, domestic, purchase, g1, "", "", customs);
    }

private slots:
    // No default is set for a foreign customer, and storedAccounts() relies on that gap to see an
    // empty answer.
    void initTestCase() {
        fx = std::make_unique<cv::test::ShopFixture>();
        fx->setting("Belfoldi aru fokonyvi szam", "911");
        fx->setting("Kulfoldi aru fokonyvi szam", "912");
        fx->setting("Belfoldi szolgaltatas fokonyvi szam", "921");
        fx->setting("Aru beszerzes fokonyvi szam", "261");
        fx->setting("Szolgaltatas beszerzes fokonyvi szam", "529");
        fx->setting("Belfoldi vevo fokonyvi szam", "311");
        fx->setting("Kulfoldi szallito fokonyvi szam", "452");
    }
    // Releases the fixture at the end of the run instead of leaving it to the destruction of the
    // test object.
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->clear({"arufokszam"}); }

    void storedAccounts() {
        const int partner = fx->customer("Partner", {{"fokszamvevo", "3111"}, {"fokszamszallito", "4541"}});
        QCOMPARE(GetPartnerLedgerAccount(true, partner), QString("3111"));
        QCOMPARE(GetPartnerLedgerAccount(false, partner), QString("4541"));
        // An unknown partner gives an empty account; the default 311 is not put in its place.
        QCOMPARE(GetPartnerLedgerAccount(true, 9999), QString());
        const int product =
            fx->product("P", "Termék",
                        {{"fokszambe", "2611"}, {"fokszamkibelfold", "9111"}, {"fokszamkikulfold", "9121"}});
        QCOMPARE(GetProductLedgerAccount(true, true, product), QString("2611"));
        QCOMPARE(GetProductLedgerAccount(true, false, product), QString("9111"));
        QCOMPARE(GetProductLedgerAccount(false, false, product), QString("9121"));
        fx->vat("27", 27);
        fx->db().exec("UPDATE afakulcs SET fokszamkimeno = '467', fokszambejovo = '466' WHERE kod = '27'");
        QCOMPARE(GetVatRateLedgerAccount(true, "27"), QString("467"));
        QCOMPARE(GetVatRateLedgerAccount(false, "27"), QString("466"));
        QCOMPARE(GetVatRateLedgerAccount(true, "99"), QString());
        QCOMPARE(GetDefaultPartnerLedgerAccount(true, true), QString("311"));
        QCOMPARE(GetDefaultPartnerLedgerAccount(false, false), QString("452"));
        QCOMPARE(GetDefaultPartnerLedgerAccount(true, false), QString());
    }

    void homeCountry() {
        // A partner without a country counts as domestic.
        QVERIFY(IsHomeCountry(QString()));
        QVERIFY(IsHomeCountry("MAGYARORSZÁG"));
        QVERIFY(!IsHomeCountry("Ausztria"));
    }

    void rules() {
        // With no rules yet, the default settings answer: 911 for a domestic sale of goods, 529
        // for the purchase of a service.
        QCOMPARE(find(false, true, false, "1", "8471"), QString("911"));
        QCOMPARE(find(true, true, true, "", ""), QString("529"));
        rule(1, {{"knkod", "8471"}}, "901", "902", "203");
        rule(2, {{"arucsop1", 1}, {"knkod", "8471"}}, "801", "", "");
        // Both match: the rule with more conditions decides, even with an empty account.
        QCOMPARE(find(false, true, false, "1", "8471"), QString("801"));
        // The two-point rule has no foreign account, and the search stops there: neither 902 from
        // the weaker rule nor the default 912 is used.
        QCOMPARE(find(false, false, false, "1", "8471"), QString());
        // A product without groups never matches a group condition.
        QCOMPARE(find(false, true, false, "", "8471"), QString("901"));
        QCOMPARE(find(false, true, false, "01", "8471"), QString("801")); // groups compare by value
        // Group 2 fails the two-point rule, so the one-point rule gives its purchase account, 203.
        QCOMPARE(find(false, true, true, "2", "8471"), QString("203"));
        rule(3, {{"szolgaltatas", 1}, {"arucsop1", 1}, {"knkod", "8471"}}, "701", "", "");
        QCOMPARE(find(true, true, false, "1", "8471"), QString("701"));
        // The three-point rule asks for a service, so goods pass it over and get 801 from the
        // two-point rule.
        QCOMPARE(find(false, true, false, "1", "8471"), QString("801"));
        // No rule has customs code 9999, so the default is used again.
        QCOMPARE(find(false, true, false, "1", "9999"), QString("911"));
    }
};

CV_TEST_MAIN(TestLedgerAccounts)
#include "test_ledgeraccounts.moc"
