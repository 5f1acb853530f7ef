// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer list's query on the server: the criteria of the filter against the customers they
// list, the further addresses as rows of their own, the description of the criteria, sorting and
// paging on the server, the customers of another list, and the statements that read the listed
// customers as a subquery (e-mail recipients, the discount given to every listed customer).
#include "CustomersFixture.h"
#include "common/Language.h"
#include "customers/list/CustomerListQuery.h"
#include "customers/list/CustomerRoutines.h"
#include "customers/mail/BulkMail.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QRegularExpression>

using namespace cv;

// Lets a std::function travel in a QVariant, which addColumn<Setup>() and QFETCH need. It has to
// stand outside any namespace and before the first use of the type; Setup below is an alias of the
// same type and needs no declaration of its own.
Q_DECLARE_METATYPE(std::function<void(cv::CustomerFilterCriteria&)>)

using Setup = std::function<void(CustomerFilterCriteria&)>;

// The customers are created once in initTestCase() and shared by all tests, so the expected names
// and counts rest on that one set: three active customers, one inactive, three further addresses
// and two contracts. A test that alters customers, discounts or the language puts them back
// through test::Finally, which also runs when a failing QCOMPARE leaves the function early. Adding
// a customer to the set changes many of the expected lists.
class TestCustomerList : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CustomersFixture> fx;
    // Codes the fixture returns on creation. They rise in the order of creation, which the
    // discount test relies on when it sorts by ugyfelkod.
    int kovacs = 0, kovacsne = 0, nagy = 0, obrien = 0;

    DbConnection& db() { return fx->db(); }
    SqlDataSet& list() { return fx->dm().Ugyfel1; }

    // The criteria with the three group levels and the CRM lists as the filter window fills them.
    CustomerFilterCriteria criteria() {
        // The entries start unselected, so they narrow nothing until a test sets Kijelolt.
        // Groups[0][1] is Kisker with code 2, the ucsop1 of Kovácsné Bt.
        CustomerFilterCriteria c;
        c.Groups[0] = {{1, QStringLiteral("Nagyker"), false}, {2, QStringLiteral("Kisker"), false}};
        c.Contacts = {{1, QStringLiteral("Tóth Anna"), false}};
        return c;
    }

    // Composes the query, applies it to the shared list and opens it, then returns the names in
    // NEV order. The list stays open, so a caller can read other columns with fx->listed() or hand
    // list() to a function that works on the listed customers.
    QStringList run(const CustomerFilterCriteria& c, bool extra = true, QStringList* description = nullptr) {
        const ComposedQuery q = CustomerListQuery::Compose(c, extra, db(), QStringLiteral("NEV"));
        CustomerListQuery::Apply(list(), q);
        list().open();
        if (description)
            *description = q.description;
        return fx->listed();
    }

private slots:
    void initTestCase() {
        // Fixes the locale for the process, so that texts formatted with the default one do not
        // depend on the machine's settings.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::CustomersFixture>(QStringLiteral("cv_szamla_ugyfellista_2026"));
        fx->clear();
        // The first group of values goes to ugyfel1 and the second to ugyfel2. This customer meets
        // most of the criteria below; its registration at 14:30 serves the test of a whole day,
        // and its arszazalek of 90 shows up later as a discount of 10.
        kovacs = fx->customer(QStringLiteral("Kovács Kft"),
                              {{"irszam", QStringLiteral("1111")},
                               {"varos", QStringLiteral("Budapest")},
                               {"utca", QStringLiteral("Fő utca 1")},
                               {"ugyfeltermekkod", QStringLiteral("K-100")}},
                              {{"email", QStringLiteral("info@kovacs.hu")},
                               {"ucsop1", 1},
                               {"megjegyzes", QStringLiteral("Nagyker, megbízható partner")},
                               {"felviteldatuma", QDateTime(QDate(2024, 1, 15), QTime(14, 30))},
                               {"fokszamvevo", QStringLiteral("311")},
                               {"kfizetesimod", 1},
                               {"fizetesimod", 2},
                               {"arszazalek", 90}});
        // The code "K_1%" holds both wildcards of SQL LIKE. Used unescaped as a pattern it would
        // also match "K-100", so the two customers together reveal a missing escape.
        kovacsne = fx->customer(QStringLiteral("Kovácsné Bt"),
                                {{"irszam", QStringLiteral("7622")},
                                 {"varos", QStringLiteral("Pécs")},
                                 {"ugyfeltermekkod", QStringLiteral("K_1%")}},
                                {{"email", QString()},
                                 {"ucsop1", 2},
                                 {"megjegyzes", QStringLiteral("kisker")},
                                 {"felviteldatuma", QDateTime(QDate(2024, 1, 16), QTime(8, 0))},
                                 {"fizetesimod", 1}});
        // torolt = 1 makes this the inactive customer, listed only when Activity asks for it.
        nagy = fx->customer(
            QStringLiteral("Nagy Zrt"),
            {{"torolt", 1}, {"irszam", QStringLiteral("9021")}, {"ugyfeltermekkod", QStringLiteral("N-1")}});
        // The apostrophe tests quoting. With no contract, contact person or e-mail, this customer
        // also stands for missing values in the criteria that ask for them.
        obrien = fx->customer(QStringLiteral("O'Brien Kft"),
                              {{"varos", QStringLiteral("Szeged")}, {"utca", QStringLiteral("Kossuth tér")}});
        fx->shop.insert(QStringLiteral("ucsop"), {{"csoport", 1},
                                                  {"kod", 1},
                                                  {"megnevezes", QStringLiteral("Nagyker")},
                                                  {"megnevezes2", QStringLiteral("Wholesale")}});
        fx->shop.insert(QStringLiteral("ucsop"),
                        {{"csoport", 1}, {"kod", 2}, {"megnevezes", QStringLiteral("Kisker")}});
        // Has to come before the updates: an UPDATE on a crm_ugyfel row that does not exist
        // changes nothing and raises no error. O'Brien Kft gets no update, so its CRM values stay
        // unset.
        EnsureCrmCustomerRows(db());
        db().exec(QStringLiteral(
                      "UPDATE crm_ugyfel SET hirlevel = 1, alapitas_eve = 1990, letszam = 50 WHERE kod = ?"),
                  {kovacs});
        db().exec(QStringLiteral(
                      "UPDATE crm_ugyfel SET hirlevel = 0, letszam = 5, alapitas_eve = 2010 WHERE kod = ?"),
                  {kovacsne});
        fx->shop.insert(
            QStringLiteral("crm_ugyfel_struktura"),
            {{"ugyfelkod", kovacs}, {"nev", QStringLiteral("Tóth Anna")}, {"alapertelmezett", 1}});
        // The kinds are 1 for billing, 2 for delivery and 3 for postal addresses. Kovács Kft has
        // the last two, Kovácsné Bt just a billing address.
        fx->address(kovacs, 2, QStringLiteral("Raktár"),
                    {{"nev2", QStringLiteral("Dél")}, {"varos", QStringLiteral("Érd")}});
        fx->address(kovacs, 3, QStringLiteral("Posta"));
        fx->address(kovacsne, 1, QStringLiteral("Számlák"));
        // Product 7 is in both contracts and product 9 in the first alone; the first expires at
        // the end of 2025, the second in the middle of 2024. The contract criteria below tell the
        // customers apart by these differences.
        fx->contract(1, kovacs, QDate(2025, 12, 31),
                     {{7, QStringLiteral("Program")}, {9, QStringLiteral("Program")}});
        fx->contract(2, kovacsne, QDate(2024, 6, 30), {{7, QStringLiteral("Program")}});
    }

    void cleanupTestCase() { fx.reset(); }

    void criteriaSelectTheirCustomers_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("names");
        const QString K = QStringLiteral("Kovács Kft"), KN = QStringLiteral("Kovácsné Bt"),
                      N = QStringLiteral("Nagy Zrt"), O = QStringLiteral("O'Brien Kft");
        // The typed parameters turn the lambdas into Setup and the brace lists into QStringList.
        // Streamed directly, a lambda would not match the column's type and a brace list would not
        // compile.
        auto row = [](const char* name, Setup s, QStringList names) { QTest::newRow(name) << s << names; };
        row("reset: the active ones", [](auto&) {}, {K, KN, O});
        row("name prefix, any case", [](auto& c) { c.Name = QStringLiteral("kov"); }, {K, KN});
        row("name with an apostrophe", [](auto& c) { c.Name = QStringLiteral("O'B"); }, {O});
        // The name is matched from its beginning, so the leading asterisk is what lets "bt" be
        // found at the end of "Kovácsné Bt".
        row("asterisk stands for any text", [](auto& c) { c.Name = QStringLiteral("*bt"); }, {KN});
        // No name contains a percent sign, so nothing is listed; taken as a wildcard it would find
        // both names beginning with "Kov".
        row("percent sign is itself", [](auto& c) { c.Name = QStringLiteral("Kov%"); }, {});
        row("postal code", [](auto& c) { c.PostalCode = QStringLiteral("76"); }, {KN});
        row("settlement", [](auto& c) { c.City = QStringLiteral("bud"); }, {K});
        // The marker asks for customers without a value, which an empty criterion cannot do, since
        // that means no condition.
        row("empty e-mail", [](auto& c) { c.Email = EmptyValueMarker; }, {KN, O});
        row("customer code exactly, any case", [](auto& c) { c.CustomerCode = QStringLiteral("k-100"); },
            {K});
        row("customer code with wildcard characters literally",
            [](auto& c) { c.CustomerCode = QStringLiteral("K_1%"); }, {KN});
        // Unlike the name, the customer code has to match in full; a prefix search needs the
        // asterisk, as in the next row.
        row("customer code prefix alone matches nothing",
            [](auto& c) { c.CustomerCode = QStringLiteral("K"); }, {});
        row("customer code pattern", [](auto& c) { c.CustomerCode = QStringLiteral("K*"); }, {K, KN});
        row("inactive only", [](auto& c) { c.Activity = 1; }, {N});
        row("active and inactive", [](auto& c) { c.Activity = 2; }, {K, KN, N, O});
        row("mandatory payment mode", [](auto& c) { c.MandatoryPayment = 1; }, {K});
        row("payment mode",
            [](auto& c) {
                c.PaymentMode = QStringLiteral("2");
                c.PaymentModeName = QStringLiteral("Átutalás");
            },
            {K});
        // Account 311 lies between 300 and 320; customers without an account are left out.
        row("buyer account range",
            [](auto& c) {
                c.BuyerAccountFrom = QStringLiteral("300");
                c.BuyerAccountTo = QStringLiteral("320");
            },
            {K});
        // The remark is split into words that may stand anywhere and in any case. The double space
        // must not yield an empty word, and "megbízható" between the two words does no harm.
        row("every word of the remark", [](auto& c) { c.Remark = QStringLiteral("nagyker  partner"); }, {K});
        // One remark has the first word and another the second, but none has both.
        row("a word missing", [](auto& c) { c.Remark = QStringLiteral("nagyker kisker"); }, {});
        row("customer group", [](auto& c) { c.Groups[0][1].Kijelolt = true; }, {KN});
        // Kovács Kft was registered at 14:30 on the day, so an upper limit at midnight of 15
        // January would lose it. Kovácsné Bt, registered at 8:00 the next morning, must stay out.
        row("registration day includes its hours",
            [](auto& c) {
                c.RegisteredFrom = QDate(2024, 1, 15);
                c.RegisteredTo = QDate(2024, 1, 15);
            },
            {K});
        row("newsletter", [](auto& c) { c.Newsletter = 1; }, {K});
        // A customer whose newsletter mark was never set counts as not receiving it, along with
        // the one set to 0.
        row("no newsletter", [](auto& c) { c.Newsletter = 2; }, {KN, O});
        row("founded from",
            [](auto& c) {
                c.FoundedFrom = 1980;
                c.FoundedTo = 2000;
            },
            {K});
        // Kovácsné Bt has 5 and Kovács Kft 50; O'Brien Kft has no headcount and is not taken as
        // being under the limit.
        row("headcount to", [](auto& c) { c.HeadcountTo = 10; }, {KN});
        row("contact person", [](auto& c) { c.Contact = QStringLiteral("tót"); }, {K});
        row("no contact person", [](auto& c) { c.Contact = EmptyValueMarker; }, {KN, O});
        row("default contact in the list", [](auto& c) { c.Contacts[0].Kijelolt = true; }, {});
        // WithContractAll is left at its default, which demands every product named: Kovácsné Bt
        // has 7 but not 9 and drops out.
        row("contracts for every product", [](auto& c) { c.WithContract = {7, 9}; }, {K});
        row("contracts for one of the products",
            [](auto& c) {
                c.WithContract = {7, 9};
                c.WithContractAll = false;
            },
            {K, KN});
        // Both customers have product 7, but the contract of Kovács Kft runs to the end of 2025,
        // past the date.
        row("contract expiring by the date",
            [](auto& c) {
                c.WithContract = {7};
                c.ExpiryTo = QDate(2024, 12, 31);
            },
            {KN});
        // O'Brien Kft has no contract at all and still counts as being without product 9.
        row("no contract for the product",
            [](auto& c) {
                c.WithoutContract = {9};
                c.WithoutContractAll = false;
            },
            {KN, O});
    }
    void criteriaSelectTheirCustomers() {
        QFETCH(Setup, setup);
        QFETCH(QStringList, names);
        // Built anew for each row, so a setup cannot carry its settings over to the next.
        CustomerFilterCriteria c = criteria();
        setup(c);
        QCOMPARE(run(c), names);
    }

    void furtherAddressesAreRowsOfTheirOwn() {
        CustomerFilterCriteria c = criteria();
        c.Name = QStringLiteral("Kovács");
        c.ShowDelivery = true;
        c.ShowPostal = true;
        c.HideBase = true;
        QStringList description;
        // The name prefix selects Kovácsné Bt too, but its one further address is a billing
        // address, which was not asked for. The rows sort by the address's own name, and nev is
        // joined with nev2 to "Raktár Dél".
        QCOMPARE(run(c, true, &description),
                 (QStringList{QStringLiteral("Posta"), QStringLiteral("Raktár Dél")}));
        QCOMPARE(fx->listed(QStringLiteral("cimtipus")),
                 (QStringList{QStringLiteral("Postázási cím"), QStringLiteral("Szállítási cím")}));
        // An address without a settlement shows none; the customer's own Budapest is not put in
        // its place.
        QCOMPARE(fx->listed(QStringLiteral("VAROS")), (QStringList{QString(), QStringLiteral("Érd")}));
        QCOMPARE(description.mid(description.size() - 2),
                 (QStringList{QStringLiteral("szállítási címek, "), QStringLiteral("postázási címek, ")}));
        // With the base addresses the customers' own rows come too, "Alapcím" their kind.
        c.HideBase = false;
        QCOMPARE(run(c), (QStringList{QStringLiteral("Kovács Kft"), QStringLiteral("Kovácsné Bt"),
                                      QStringLiteral("Posta"), QStringLiteral("Raktár Dél")}));
        QCOMPARE(fx->listed(QStringLiteral("cimtipus")).first(), QStringLiteral("Alapcím"));
    }

    void extraColumnsShowGroupsInTheUsersLanguage() {
        CustomerFilterCriteria c = criteria();
        c.Name = QStringLiteral("Kovács Kft");
        run(c);
        QCOMPARE(fx->listed(QStringLiteral("CSOPORT1")), QStringList{QStringLiteral("Nagyker")});
        QCOMPARE(fx->listed(QStringLiteral("ARENGEDMENY")), QStringList{QStringLiteral("10")});
        QCOMPARE(fx->listed(QStringLiteral("alapugyint")), QStringList{QString()});
        {
            // The inner block restores the language before the comparison that follows. The group
            // name is picked when the query is composed and run, so the open list still shows
            // megnevezes2, "Wholesale".
            SetCurrentLanguage(QStringLiteral("LAN2"));
            const test::Finally language([] { SetCurrentLanguage(QStringLiteral("LAN1")); });
            run(c);
        }
        QCOMPARE(fx->listed(QStringLiteral("CSOPORT1")), QStringList{QStringLiteral("Wholesale")});
        // Without the extra columns they stay empty.
        run(c, false);
        QCOMPARE(fx->listed(QStringLiteral("CSOPORT1")), QStringList{QString()});
    }

    void descriptionSaysWhatWasAskedFor() {
        QStringList description;
        run(criteria(), true, &description);
        QCOMPARE(description, QStringList{QStringLiteral("Aktív ügyfelek.")});
        CustomerFilterCriteria c = criteria();
        c.Name = QStringLiteral("kov");
        c.RegisteredFrom = QDate(2024, 1, 1);
        run(c, true, &description);
        // One entry each for the activity, the name and the registration date. Entries end in a
        // comma except the last, which ends in a full stop, as the single entry above does.
        QCOMPARE(description.size(), 3);
        QCOMPARE(description[0], QStringLiteral("Aktív ügyfelek,"));
        QCOMPARE(description[1], QStringLiteral("a név \"kov\" betűkkel kezdődik,"));
        // The connecting word may be either of two, so a pattern is used here where the other
        // entries are compared exactly.
        QVERIFY2(QRegularExpression(
                     QStringLiteral(
                         "^(valamint|továbbá) ügyfél beiktatásának dátuma: 2024\\.01\\.01\\. dátumtól\\.$"))
                     .match(description[2])
                     .hasMatch(),
                 qPrintable(description[2]));
    }

    void sortsAndPagesOnTheServer() {
        // 450 customers of one name: the pages of 200 neither repeat nor drop one.
        db().exec(QStringLiteral(
            "INSERT INTO ugyfel1 (nev, varos) SELECT 'Azonos', 'Város' || lpad(CAST(g AS text), 3, '0') "
            "FROM generate_series(1, 450) g"));
        // The list reads ugyfel2 as well, so the added customers get their rows there.
        db().exec(QStringLiteral(
            "INSERT INTO ugyfel2 (kod, arszazalek) SELECT kod, 100 FROM ugyfel1 WHERE nev = 'Azonos'"));
        // Set up before the first comparison, so a failure does not leave 450 customers to the
        // next tests. The ugyfel2 rows go first, because they are found through the names in
        // ugyfel1.
        const test::Finally removed([this] {
            db().exec(QStringLiteral(
                "DELETE FROM ugyfel2 WHERE kod IN (SELECT kod FROM ugyfel1 WHERE nev = 'Azonos')"));
            db().exec(QStringLiteral("DELETE FROM ugyfel1 WHERE nev = 'Azonos'"));
        });
        CustomerListQuery::Apply(list(), CustomerListQuery::FullList(false, QStringLiteral("NEV")));
        // Reset before opening, so that the figure covers this opening alone. The count of 453,
        // the 450 plus the three active ones, must be known with no more than one page of 200
        // fetched.
        list().resetFetchStats();
        list().open();
        QCOMPARE(list().recordCount(), 453);
        QVERIFY(list().rowsFetched() <= 200);
        // Reads the list to its end, page by page. With 450 equal names, sorting by name alone
        // would leave their order open and pages could overlap; 453 different codes show that none
        // is repeated or lost.
        const QStringList codes = fx->listed(QStringLiteral("KOD"));
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 453);
        // Sorted by the settlement on the server.
        CustomerListQuery::SetOrder(list(), QStringLiteral("VAROS"));
        // The new order takes effect on opening again. The added settlements begin with "Város",
        // so those of the three original customers come first.
        list().open();
        QCOMPARE(fx->listed(QStringLiteral("VAROS")).mid(0, 3),
                 (QStringList{QStringLiteral("Budapest"), QStringLiteral("Pécs"), QStringLiteral("Szeged")}));
        QVERIFY(list().locate(QStringLiteral("KOD"), {obrien}));
        QCOMPARE(list().recNo(), 3);
    }

    void customersOfAnotherList() {
        SqlDataSet invoices(QStringLiteral("SzamlaLekQuery"), &db());
        // %1 occurs twice, so Kovács Kft is in the source list twice but is shown once. Nagy Zrt
        // is in it too, yet is not shown, being inactive.
        invoices.setSql(
            QStringLiteral("SELECT v.ugyfelkod FROM (VALUES (%1), (%2), (%3), (%1)) v(ugyfelkod)\nORDER BY 1")
                .arg(kovacs)
                .arg(nagy)
                .arg(obrien));
        invoices.open();
        ShowCustomersOfList(invoices, list());
        QCOMPARE(fx->listed(), (QStringList{QStringLiteral("Kovács Kft"), QStringLiteral("O'Brien Kft")}));
        MemDataSet memory(QStringLiteral("Memo"));
        memory.addField(QStringLiteral("ugyfelkod"), FieldType::Integer);
        memory.open();
        // An empty source must give an empty customer list, not a list without a condition that
        // shows everyone.
        ShowCustomersOfList(memory, list());
        QVERIFY(list().isEmpty());
        memory.append();
        memory.fieldByName(QStringLiteral("ugyfelkod")).setValue(kovacsne);
        memory.post();
        ShowCustomersOfList(memory, list());
        QCOMPARE(fx->listed(), QStringList{QStringLiteral("Kovácsné Bt")});
    }

    void groupDiscountGoesOncePerListedCustomer() {
        CustomerFilterCriteria c = criteria();
        c.ShowDelivery = c.ShowBilling = c.ShowPostal = true;
        run(c);
        const test::Finally removed([this] { db().exec(QStringLiteral("DELETE FROM egyedi_engedmenyek")); });
        // Three customers and their three further addresses make six rows, yet the discount must
        // be given three times, once for each customer.
        QCOMPARE(list().recordCount(), 6);
        DiscountRow d;
        d.group = true;
        d.level = 1;
        d.groupCode = 3;
        d.from = QDate(2024, 3, 1);
        d.to = QDate(2024, 3, 31);
        d.percent = 12.5;
        QCOMPARE(GiveGroupDiscount(db(), list(), d), 3);
        // Gathers the rows into one text of code, percentage and focsoport, sorted by code, so a
        // missing, doubled or wrong row shows in a single comparison. The 1 at the end of each
        // part is the level set above.
        QCOMPARE(
            db()
                .scalar(QStringLiteral(
                    "SELECT string_agg(CAST(ugyfelkod AS text) || ':' || CAST(kedvezmeny AS text) || ':' "
                    "|| CAST(focsoport AS text), ',' ORDER BY ugyfelkod) FROM egyedi_engedmenyek"))
                .toString(),
            QStringLiteral("%1:12.5:1,%2:12.5:1,%3:12.5:1").arg(kovacs).arg(kovacsne).arg(obrien));
    }

    void mailRecipientsOfTheListedCustomers() {
        // Spaces around the addresses and a comma at the end: two trimmed addresses are expected
        // and no empty third one.
        db().exec(QStringLiteral("UPDATE ugyfel2 SET email = ' elso@a.hu , masodik@b.hu,' WHERE kod = ?"),
                  {kovacs});
        db().exec(QStringLiteral("UPDATE ugyfel2 SET email = 'elso@a.hu' WHERE kod = ?"), {obrien});
        const test::Finally restored([this] {
            db().exec(QStringLiteral("UPDATE ugyfel2 SET email = 'info@kovacs.hu' WHERE kod = ?"), {kovacs});
            db().exec(QStringLiteral("UPDATE ugyfel2 SET email = NULL WHERE kod = ?"), {obrien});
        });
        CustomerFilterCriteria c = criteria();
        c.ShowDelivery = true;
        run(c);
        const MailRecipients r = LoadRecipients(db(), list());
        QCOMPARE(r.customers, 3);
        QCOMPARE(r.addresses, (QStringList{QStringLiteral("elso@a.hu"), QStringLiteral("masodik@b.hu"),
                                           QStringLiteral("elso@a.hu")}));
    }

    void postalCodesAndSettlements() {
        fx->shop.insert(QStringLiteral("irszam"),
                        {{"irszam", QStringLiteral("7622")}, {"helyseg", QStringLiteral("Pécs")}});
        fx->shop.insert(QStringLiteral("irszam"),
                        {{"irszam", QStringLiteral("7621")}, {"helyseg", QStringLiteral("Pécs")}});
        // 1138 is a Budapest postal code, and no row is inserted for it here.
        QCOMPARE(CityFromPostalCode(db(), QStringLiteral("1138")), QStringLiteral("Budapest"));
        QCOMPARE(CityFromPostalCode(db(), QStringLiteral("7622")), QStringLiteral("Pécs"));
        QCOMPARE(CityFromPostalCode(db(), QStringLiteral("8000")), QString());
        // Two codes belong to Pécs, and the lower one, 7621, is expected. An unknown settlement or
        // code gives an empty text.
        QCOMPARE(PostalCodeFromCity(db(), QStringLiteral("Pécs")), QStringLiteral("7621"));
        QCOMPARE(PostalCodeFromCity(db(), QStringLiteral("Sehol")), QString());
    }
};

CV_TEST_MAIN(TestCustomerList)
#include "test_customerlist.moc"
