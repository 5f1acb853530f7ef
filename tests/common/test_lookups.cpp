// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ShopFixture.h"
#include "common/Lookups.h"
#include "common/SessionState.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

using namespace cv;

// Checks the lookup functions against rows that a fixture shop writes to a real database. The
// fixture is built once, and its products, currencies, VAT rates and warehouses are shared by the
// test slots, which Qt Test runs in the order they are declared. Changes made by one slot
// therefore stay visible to those after it, unless they are rolled back. Id 9999 has no row in the
// products or customers, so it serves for the answers about unknown records.
class TestLookups : public QObject {
    Q_OBJECT
    std::unique_ptr<cv::test::ShopFixture> fx;
    // Ids given out by the database when the rows are inserted. The tests compare against these,
    // since a changed fixture may hand out other numbers.
    int bolt = 0, binned = 0, service = 0;

private slots:
    void initTestCase() {
        fx = std::make_unique<cv::test::ShopFixture>();
        bolt = fx->product("CS-1", "Csavar",
                           {{"vtsz", "7318"},
                            {"suly", 0.25},
                            {"acsop1", 3},
                            {"megjegyzes", "horganyzott"},
                            {"kesztermek", 1},
                            {"autogyart", 1}});
        // The numbered columns are the other-language texts: language 1 later reads megnevezes1,
        // and unit language 2 reads mee2.
        fx->db().exec("UPDATE aru3 SET megnevezes1 = 'Screw', mee2 = 'Stk', cikkszam = 'A-77', "
                      "szarmazasiorszag = 'HU' WHERE kod = ?",
                      {bolt});
        // The apostrophe in the code is deliberate. A lookup that pasted the code into its SQL
        // text unescaped would fail on it.
        service = fx->product("O'Neil", "Szerelés", {{"szolgaltatas", 1}});
        // A product in the recycle bin keeps its data in ARU2P.
        binned = fx->db()
                     .scalar("INSERT INTO aru1 (arukod, hely, buildno) VALUES ('LOM', 'B', 7) RETURNING kod")
                     .toInt();
        // The aru1 row with hely 'B' decides that the details are read from aru2p. Its buildno of
        // 7 comes back later as the last row version.
        fx->insert("aru2p",
                   {{"kod", binned}, {"afakod", "27"}, {"szolgaltatas", 1}, {"megjegyzes", "lomtárban"}});
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->currency(2, "EUR", 4, 2, 2, 2, 2);
        // The third argument is the sort number. Rate 5 comes first with 1 but has no letter code,
        // so 27 with number 2 is the first usable one; 18 holds the highest number, 3.
        fx->vat("27", 27, 2, "C");
        fx->vat("5", 5, 1, "");
        fx->vat("18", 18, 3, "B", true);
        fx->warehouse(1, 0);
        fx->warehouse(2, 1);
    }
    void cleanupTestCase() { fx.reset(); }

    void productReaders() {
        QCOMPARE(GetProductIdByCode("  "), 0);
        // The search ignores letter case and the trailing space, so "cs-1 " finds CS-1. A blank
        // code gives 0, just like one that does not exist.
        QCOMPARE(GetProductIdByCode("cs-1 "), bolt);
        QCOMPARE(GetProductIdByCode("O'Neil"), service);
        QCOMPARE(GetProductIdByCode("nincs"), 0);
        QCOMPARE(GetProductCode(bolt), QString("CS-1"));
        QCOMPARE(GetProductName(bolt), QString("Csavar"));
        // The Q variants work on a query object the caller supplies. This one is passed to several
        // lookups in turn, so none of them may depend on what the previous one left in it.
        DbQuery q("SegedQuery", &fx->db());
        QCOMPARE(GetProductNameQ(q, service), QString("Szerelés"));
        QCOMPARE(GetProductNameByCode(q, "O'Neil"), QString("Szerelés"));
        QCOMPARE(GetProductNameInLanguage(bolt, 1), QString("Screw"));
        // A language without a text gives an empty string; there is no fallback to the base name.
        QCOMPARE(GetProductNameInLanguage(bolt, 6), QString());
        QCOMPARE(GetProductUnitInLanguage(bolt, 2), QString("Stk"));
        QCOMPARE(GetProductUnitInLanguage(bolt, 0), QString());
        QCOMPARE(GetProductOrigin(bolt), QString("HU"));
        QCOMPARE(GetProductArticleNumber(bolt), QString("A-77"));
        QCOMPARE(GetProductCustomsCode(bolt), QString("7318"));
        // An unknown id is not an error: the readers answer with an empty string, 0 or false. A
        // caller cannot tell this from a product whose field is empty.
        QCOMPARE(GetProductCustomsCode(9999), QString());
        QCOMPARE(GetProductVatCode(bolt), 27);
        QCOMPARE(GetProductVatCode(9999), 0);
        QCOMPARE(GetProductWeight(bolt), 0.25);
        QCOMPARE(GetProductGroup1(bolt), 3);
        QCOMPARE(GetProductRemark(bolt), QString("horganyzott"));
        QCOMPARE(GetProductRemark(binned), QString("lomtárban"));
        QVERIFY(!IsServiceProduct(bolt));
        QVERIFY(IsServiceProduct(service));
        QVERIFY(IsServiceProductQ(q, binned)); // from ARU2P, as HELY says
        QVERIFY(!IsServiceProduct(9999));
        QVERIFY(IsAssembledProduct(bolt));
        QVERIFY(IsAssembledProductQ(q, bolt));
        QVERIFY(!IsAssembledProduct(service));
        QVERIFY(IsAutoAssembled(bolt));
    }

    // ReadProductRowVersion returns a status and leaves the number itself in shared state, read
    // through LastRowVersion. Another read or bump overwrites that number, so it has to be fetched
    // straight after the call.
    void productRowVersions() {
        QCOMPARE(ReadProductRowVersion(binned), int(rvDeletedOrInRecycleBin));
        QCOMPARE(LastRowVersion(), 7);
        QCOMPARE(LastRowVersionStatus(), int(rvDeletedOrInRecycleBin));
        QCOMPARE(ReadProductRowVersion(9999), int(rvMissing));
        QCOMPARE(LastRowVersion(), 0);
        // A NULL buildno counts as version 0 of a present row, unlike the unknown product above,
        // which also leaves 0 but reports rvMissing.
        fx->db().exec("UPDATE aru1 SET buildno = NULL WHERE kod = ?", {service});
        QCOMPARE(ReadProductRowVersion(service), int(rvPresent));
        QCOMPARE(LastRowVersion(), 0);
        QVERIFY(BumpProductRowVersion(service));
        QVERIFY(BumpProductRowVersion(service));
        // Starting from NULL, the first bump stores 1 and the second stores 2. LastRowVersion
        // keeps the number read before the last increment, hence 1 and not 2.
        QCOMPARE(fx->db().scalar("SELECT buildno FROM aru1 WHERE kod = ?", {service}).toInt(), 2);
        QCOMPARE(LastRowVersion(), 1);
        QVERIFY(!BumpProductRowVersion(9999));
        // A failing read leaves status 4 and does not break the caller's transaction.
        fx->db().beginTrans();
        // Runs on every way out of the slot, including the early return of a failed QCOMPARE.
        // Without the rollback the table would keep its new name and the later slots could not
        // read products.
        const test::Finally rollback([this] { fx->db().rollbackTrans(); });
        fx->db().exec("ALTER TABLE aru1 RENAME TO aru1_x");
        QCOMPARE(ReadProductRowVersion(service), int(rvReadFailed));
        QVERIFY(!BumpProductRowVersion(service));
        // PostgreSQL refuses further statements in a transaction once one has failed, so getting a
        // count at all proves that the failed reads were contained. The three rows are bolt,
        // service and binned.
        QCOMPARE(fx->db().scalar("SELECT count(*) FROM aru1_x").toInt(), 3);
    }

    void customers() {
        const int c = fx->customer("Kovács Kft.", {{"email", "iroda@kovacs.hu"}});
        fx->db().exec("UPDATE ugyfel1 SET varos = 'Pécs', utca = 'Fő u. 1', irszam = '7621' WHERE kod = ?",
                      {c});
        fx->insert("ugyfel3", {{"kod", c}, {"cimkod", 2}, {"nev1", "Raktár"}, {"varos", "Győr"}});
        QCOMPARE(GetCustomerName(c), QString("Kovács Kft."));
        QCOMPARE(GetCustomerEmail(c), QString("iroda@kovacs.hu"));
        // Address 0 comes from the customer's own row, other numbers from ugyfel3. The four parts
        // are name, town, street and postcode, joined by carriage returns.
        QCOMPARE(GetCustomerAddressText(c, 0), QString("Kovács Kft.\rPécs\rFő u. 1\r7621"));
        // Empty parts keep their separators, so the text still has three carriage returns and a
        // reader can rely on the position of each part.
        QCOMPARE(GetCustomerAddressText(c, 2), QString("Raktár\rGyőr\r\r"));
        QCOMPARE(GetCustomerAddressText(c, 5), QString());
        QCOMPARE(ReadCustomerRowVersion(c), int(rvPresent));
        QVERIFY(BumpCustomerRowVersion(c));
        // Customers are marked deleted by the torolt flag, while products use hely. Both lead to
        // the same status, and the version is still read.
        fx->db().exec("UPDATE ugyfel1 SET torolt = 1 WHERE kod = ?", {c});
        QCOMPARE(ReadCustomerRowVersion(c), int(rvDeletedOrInRecycleBin));
        QCOMPARE(LastRowVersion(), 1);
        QCOMPARE(ReadCustomerRowVersion(9999), int(rvMissing));
    }

    void vatAndCurrencies() {
        QCOMPARE(GetVatRate("27"), 27.0);
        DbQuery q("CommonQuery", &fx->db());
        QCOMPARE(GetVatRateQ(q, "5"), 5.0);
        QCOMPARE(GetVatRate("99"), 0.0);
        QCOMPARE(GetMaxVatSortNo(), 3);
        // The first visible rate with a letter code, by sort number.
        QCOMPARE(GetFirstVatCode(), QString("27"));
        // The rate is taken from the stock line itself. The line number is passed as text, and
        // text that is not a number gives 0.
        const int row = fx->ledger("K", bolt, 1, 10, {{"afakulcs", 27.0}});
        QCOMPARE(GetStockLineVatRate(QString::number(row)), 27.0);
        QCOMPARE(GetStockLineVatRate("x"), 0.0);
        // The base currency name comes from the session. An unknown currency id such as 42 falls
        // back to it, so a wrong id shows "Ft" and raises no error.
        Session().BaseCurrencyName = "Ft";
        QCOMPARE(GetBaseCurrencyName(), QString("Ft"));
        QCOMPARE(GetCurrencyName(2), QString("EUR"));
        QCOMPARE(GetCurrencyName(42), QString("Ft"));
        QCOMPARE(GetCurrencyDescription(42), QString("Ft"));
        QCOMPARE(GetCurrencyPriceDecimals(2), 4);
        QCOMPARE(GetCurrencyPriceDecimals(42), 0);
        QCOMPARE(GetCurrencyIdByName("EUR"), 2);
        QCOMPARE(GetCurrencyIdByName("USD"), 0);
    }

    void warehousesAndLabels() {
        QVERIFY(!IsWarehouseMissing(1));
        QVERIFY(IsWarehouseMissing(7));
        QVERIFY(IsWarehouseInactive(1)); // in use: AKTIV 0
        QVERIFY(!IsWarehouseInactive(2));
        // A warehouse without a row gets the same answer as one with flag 0. Callers that must
        // tell the two apart have to ask IsWarehouseMissing first.
        QVERIFY(IsWarehouseInactive(7));
        // The label table is emptied first so that the fixed codes 49, 58 and 59 cannot collide
        // with rows already there.
        fx->clear({"szamlaszotar"});
        fx->insert("szamlaszotar", {{"kod", 49}, {"nyelv0", "EU adószám"}, {"nyelv1", ""}});
        fx->insert("szamlaszotar", {{"kod", 58}, {"nyelv0", "Adószám:"}, {"nyelv1", ""}});
        fx->insert("szamlaszotar", {{"kod", 59}, {"nyelv0", "Telefon"}, {"nyelv1", "Phone"}});
        QCOMPARE(GetEuTaxNumberLabel(-1), QString("EU adószám"));
        // The labels treat an empty translation differently: the EU tax number label stays empty,
        // while the tax number label falls back to a built-in text, recognisable by its lack of a
        // colon.
        QCOMPARE(GetEuTaxNumberLabel(1), QString());
        QCOMPARE(GetTaxNumberLabel(0), QString("Adószám:"));
        QCOMPARE(GetTaxNumberLabel(1), QString("Adószám"));
        QCOMPARE(GetPhoneLabel(1), QString("Phone"));
        // No row was inserted for this label, so the text is the built-in one.
        QCOMPARE(GetCustomerCodeLabel(0), QString("Ügyfélkód"));
    }
};

CV_TEST_MAIN(TestLookups)
#include "test_lookups.moc"
