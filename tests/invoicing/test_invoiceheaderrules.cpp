// SPDX-License-Identifier: LicenseRef-Corvantis
// The rules of the invoice header: the customer block printed on the invoice, the due date, the
// discount and notes a chosen product takes, the settled-on-issue question, the header checks.
#include "common/ShopFixture.h"
#include "invoicing/editor/InvoiceHeaderRules.h"
#include "support/TestMain.h"

using namespace cv;

// Qt runs the private slots in the order of their declaration, with initTestCase first and
// cleanupTestCase last. The rules are fed plain structs and values, so no window is opened; the
// one fixture supplies the label words and the issued invoices.
class TestInvoiceHeaderRules : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;

private slots:
    // Emptying szamlaszotar first leaves these four rows as its whole content, so the expected
    // labels depend on nothing seeded elsewhere. Language 0 reads as the nyelv0 words and language
    // 1 as the nyelv1 words in the tests below.
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->clear({"szamlaszotar"});
        fx->db().exec("INSERT INTO szamlaszotar (kod, nyelv0, nyelv1) VALUES (58, 'Adószám', 'Tax number'), "
                      "(49, 'Közösségi adószám', 'EU VAT number'), (59, 'Tel', 'Phone'), "
                      "(60, 'Ügyfélkód', 'Customer code')");
    }
    void cleanupTestCase() { fx.reset(); }

    void theCustomerBlock() {
        CustomerData customer;
        customer.adoszam = QStringLiteral("12345678-2-41");
        customer.EuAdoszam = QStringLiteral("HU12345678");
        customer.Telefon = QStringLiteral("+36 1 234 5678");
        // The initializer is positional: name, second name, postcode, city, street and two empty
        // fields. Reordering the struct's members would shift these values without a compile
        // error.
        CustomerAddress address{"Kovács Kft.", "", "1011", "Budapest", "Fő utca 1.", "", ""};
        CustomerBlockSettings settings;
        CustomerBlock block = BuildCustomerBlock(address, customer, settings);
        // No second name line; the EU number and the phone are printed only when asked; the block ends
        // with a line break even without a customer code.
        QCOMPARE(
            block.text,
            QStringLiteral("Kovács Kft.\r\nBudapest\r\nFő utca 1.\r\n1011\r\nAdószám: 12345678-2-41\r\n"));
        // The hint and the one-line address put the postcode before the city and leave out the
        // name, while the printed block puts it on its own line after the street.
        QCOMPARE(block.hint, QStringLiteral("1011, Budapest\r\nFő utca 1."));
        QCOMPARE(block.addressLine, QStringLiteral("1011, Budapest, Fő utca 1."));
        QVERIFY(block.domestic);

        // An English invoice of a company resident in Hungary: both labels.
        customer.EuNyomtathat = true;
        customer.UGYFELTERMEKKOD = QStringLiteral("K-7");
        address.NEV2 = QStringLiteral("Beszerzés");
        address.ORSZAG = QStringLiteral("Ausztria");
        // The phone number was already filled in for the first block and stayed out of it; this
        // switch brings it in.
        settings.customerCode = settings.phone = true;
        settings.invoiceLanguage = 1;
        block = BuildCustomerBlock(address, customer, settings);
        // The customer's country is Ausztria, yet the labels still come in pairs, so the pairing
        // does not follow the customer's country. With a customer code as the last line there is
        // no closing line break.
        QCOMPARE(block.text,
                 QStringLiteral("Kovács Kft.\r\nBeszerzés\r\nBudapest\r\nFő utca 1.\r\n1011\r\nAusztria\r\n"
                                "Adószám/Tax number: 12345678-2-41\r\n"
                                "Közösségi adószám/EU VAT number: HU12345678\r\n"
                                "Tel/Phone: +36 1 234 5678\r\nÜgyfélkód/Customer code: K-7"));
        QVERIFY(!block.domestic);
    }

    // Values are streamed in the order of the columns, and a plain literal is stored as a QString,
    // which is what the text columns expect.
    void theCustomerBlockFollowsTheDocumentLanguage_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("residence");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("to English beside Hungarian")
            << 0 << 1 << true << "Kovács Kft.\r\nAdószám: 123\r\nKözösségi adószám: HU1\r\nÜgyfélkód: K-7"
            << "Kovács Kft.\r\nAdószám/Tax number: 123\r\nKözösségi adószám/EU VAT number: HU1\r\n"
               "Ügyfélkód/Customer code: K-7";
        QTest::newRow("back to Hungarian")
            << 1 << 0 << true << "Kovács Kft.\r\nAdószám/Tax number: 123\r\nTel/Phone: 1"
            << "Kovács Kft.\r\nAdószám: 123\r\nTel: 1";
        QTest::newRow("to English alone") << 0 << 1 << false << "Kovács Kft.\r\nAdószám: 123"
                                          << "Kovács Kft.\r\nTax number: 123";
        // Only the line with the label and its colon changes; replacing the bare word would turn
        // the name into "Tax number Bt.".
        QTest::newRow("a name that reads like a label stays")
            << 0 << 1 << false << "Adószám Bt.\r\nAdószám: 123"
            << "Adószám Bt.\r\nTax number: 123";
    }
    void theCustomerBlockFollowsTheDocumentLanguage() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, residence);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The function gets only the finished text and the languages, not the customer's data, so
        // names and values must pass through unchanged.
        QCOMPARE(RelabelCustomerBlock(before, from, to, residence), after);
    }

    // The time of day is dropped, and days are counted on the calendar: 25 February plus 8 days is
    // 4 March because February 2012 has 29 days.
    void theDueDate() {
        QCOMPARE(DueDate(QDateTime(QDate(2012, 3, 10), QTime(14, 30)), 8), QDate(2012, 3, 18));
        QCOMPARE(DueDate(QDateTime(QDate(2012, 2, 25), QTime()), 8), QDate(2012, 3, 4));
    }

    // One input is changed step by step, so each case inherits what the earlier ones set. The
    // discount from a ratio is 100 minus the ratio: 95 gives 5.
    void theDiscountOfAChosenProduct() {
        ProductDiscountInput in;
        in.hasCustomer = true;
        in.fixedPriceNote = QStringLiteral("Fix áras termék");
        in.individualPriceNote = QStringLiteral("Egyedi termék");
        in.priceRatio = 95;
        QCOMPARE(ApplyProductDiscount(in).discount, 5.0);
        in.priceRatio = 100;
        QCOMPARE(ApplyProductDiscount(in).discount, 0.0);
        // The customer's own discount for the product wins; the line default fills an empty one.
        in.priceRatio = 90;
        in.specialDiscount = 12;
        QCOMPARE(ApplyProductDiscount(in).discount, 12.0);
        in.specialDiscount = 0;
        // The ratio has to be absent here, not 0, which by the same subtraction would mean a
        // discount of 100.
        in.priceRatio.reset();
        in.lineDiscountDefault = 3;
        QCOMPARE(ApplyProductDiscount(in).discount, 3.0);
        // A fixed-price product takes no discount and says so in both notes.
        in.priceRatio = 80;
        // The ratio of 80 would give 20 and the line default of 3 is still set, yet the result is
        // 0: the fixed price overrides both.
        in.fixedPriceForUser = true;
        ProductDiscount out = ApplyProductDiscount(in);
        QCOMPARE(out.discount, 0.0);
        QCOMPARE(out.shortNote, QStringLiteral("Fix áras termék"));
        QCOMPARE(out.longNote, QStringLiteral("Fix áras termék"));
        // An individual-price product appends its note after what is there.
        in.fixedPriceForUser = false;
        in.individualPrice = true;
        in.shortNote = QStringLiteral("X");
        out = ApplyProductDiscount(in);
        QCOMPARE(out.discount, 0.0);
        // A single carriage return separates the notes, and only when there is already text; the
        // empty long note gets none.
        QCOMPARE(out.shortNote, QStringLiteral("X\rEgyedi termék"));
        QCOMPARE(out.longNote, QStringLiteral("Egyedi termék"));
    }

    void theSettledOnIssueQuestionIsAskedOnce() {
        SettledOnIssueRule rule;
        int asked = 0;
        // The counter is captured by reference, so it adds up over the calls that share this
        // lambda.
        auto answerNo = [&asked] {
            ++asked;
            return false;
        };
        const QDate issue(2012, 3, 10);
        QVERIFY(rule.Apply(true, issue, issue, answerNo));
        QVERIFY(!rule.Apply(true, issue, issue.addDays(8), answerNo));
        QVERIFY(!rule.Apply(true, issue, issue.addDays(9), answerNo));
        // The count of 1 covers all three calls: payment due on the issue date is settled without
        // a question, 8 days later asks, and 9 days later reuses the remembered No.
        QCOMPARE(asked, 1);
        // A transfer is never settled at issue and asks nothing.
        QVERIFY(!rule.Apply(false, issue, issue, answerNo));
        // A new document asks again; Yes settles it.
        rule.Reset();
        QVERIFY(rule.Apply(true, issue, issue.addDays(8), [] { return true; }));
    }

    void theHeaderChecks() {
        HeaderCheckInput in;
        // An empty result means that the checks passed; otherwise it carries the message and the
        // name of the control to focus.
        std::optional<HeaderCheckFailure> failure = FirstFailingHeaderCheck(in);
        QVERIFY(failure);
        QCOMPARE(failure->message.text(), QStringLiteral("Nem választott ki vevőt."));
        QCOMPARE(failure->focus, QStringLiteral("VevoCombo"));
        in.customerText = QStringLiteral("Kovács Kft.");
        QVERIFY(!FirstFailingHeaderCheck(in));
        in.kind.ManualInvoice = true;
        QCOMPARE(FirstFailingHeaderCheck(in)->message.text(),
                 QStringLiteral("Nincs megadva a számla sorszáma!"));
        fx->insert("kimeno", {{"szamlaszam", "F_A-12"}, {"tipus", "2"}});
        // The typed number matches the stored F_A-12 although it lacks the F_ prefix and ends in a
        // space, so both are evened out before the lookup. The message shows the stored form.
        in.manualNumber = QStringLiteral("A-12 ");
        failure = FirstFailingHeaderCheck(in);
        QCOMPARE(failure->message.text(), QStringLiteral("A(z) F_A-12 sorszámú számla már ki lett állítva!"));
        QCOMPARE(failure->focus, QStringLiteral("KeziSzamlaSzam"));
        in.manualNumber = QStringLiteral("A-13");
        QVERIFY(!FirstFailingHeaderCheck(in));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
CV_TEST_MAIN(TestInvoiceHeaderRules)
#include "test_invoiceheaderrules.moc"
