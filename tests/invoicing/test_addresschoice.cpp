// SPDX-License-Identifier: LicenseRef-Corvantis
// The address window "Vevő adatai" of the document editors on a company schema: the block a picked
// address gives in each language and setting, the eleven-line limit while typing, the block as OK
// stores it, and the window opened from the invoice window (a picked address written on OK, left as it
// was on Cancel).
#include "InvoiceEditorSteps.h"
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/TTallozForm.h"
#include "invoicing/dialogs/CustomerAddressChoice.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;

// Runs against one ShopFixture schema that initTestCase fills with a customer, a second address of
// that customer and the label words, so the tests share those rows and must leave them as they
// are. The block tests call ReadAddressChoiceRows, AddressBlockLines and the settings reader
// directly, without any window. The window tests queue actions in ScriptedDialogs first and then
// click VevoAdatokButton, which opens the address window from the invoice window. Inside a queued
// action a test may queue the next dialog, the address browser, before clicking the button that
// opens it. Results are then read from the Fejlec fields and from VevoCombo.
class TestAddressChoice : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // The customer's code and the sorszam of its ugyfel3 row, both set in initTestCase; the tests
    // compare UGYFELCIMKOD and SORSZAM with site.
    int customer = 0, site = 0;

    DbConnection& db() { return fx->db(); }
    std::unique_ptr<TSzamlaKeszitesForm> open() { return test::OpenInvoiceWindow(fx->dm()); }
    // The address window, when it opens next, runs the action.
    void inAddressWindow(ScriptedDialogs& dialogs, std::function<void(TSzamlaKeszitesVevocimForm&)> action) {
        // The action is captured by value because it runs only when the window opens, after this
        // helper has returned. Locals that the action itself holds by reference must therefore
        // live until the click that opens the window is over.
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesVevocimForm"),
                          [action](QDialog& d) { action(static_cast<TSzamlaKeszitesVevocimForm&>(d)); });
    }
    // An empty memo gives a list with one empty string, not an empty list, because split keeps
    // empty parts.
    QStringList memoLines(const TSzamlaKeszitesVevocimForm& w) {
        return w.memVevoAdatok->toPlainText().split(QLatin1Char('\n'));
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        fx->clear({"szamlaszotar"});
        // The expected labels come from these four rows: nyelv0 is the word for language 0 and
        // nyelv1 the word for language 1. Changing a word here means changing the expected blocks
        // below as well.
        db().exec("INSERT INTO szamlaszotar (kod, nyelv0, nyelv1) VALUES (58, 'Adószám', 'Tax number'), "
                  "(49, 'EU adószám', 'EU tax number'), (59, 'Telefon', 'Phone'), (60, 'Ügyfélkód', "
                  "'Customer code')");
        // The phone number has a space on either side on purpose: the block is expected to show it
        // trimmed. The EU number comes with eunyomtathat 1; the customer without that flag further
        // down gets no EU line.
        customer = fx->customer("Vevő Kft.", {{"orszag", ""},
                                              {"adoszam", "12345678-2-42"},
                                              {"euadoszam", "HU12345678"},
                                              {"eunyomtathat", 1},
                                              {"telefon", " 06-1-555-1234 "},
                                              {"megjegyzes", "Csak délelőtt szállítható."}});
        // The main address lives in the customer's own row, apart from the ugyfel3 address below.
        // Its different town, Budapest against Győr, lets a test tell which of the two was used.
        db().exec("UPDATE ugyfel1 SET irszam = '1011', varos = 'Budapest', utca = 'Fő utca 1.', "
                  "ugyfeltermekkod = 'V-1' WHERE kod = ?",
                  {customer});
        // The last argument names the column whose value insert hands back, here the key the row
        // got. The empty nev2 checks that a blank name part leaves no blank line in the block.
        site = fx->insert("ugyfel3",
                          {{"kod", customer},
                           {"cimkod", 1},
                           {"nev1", "Vevő Kft. telephely"},
                           {"nev2", ""},
                           {"irszam", "9021"},
                           {"varos", "Győr"},
                           {"utca", "Ipar utca 5."},
                           {"orszag", "Magyarország"},
                           {"ugyintezo", "Kiss Anna"}},
                          QStringLiteral("sorszam"))
                   .toInt();
        // The session is global state that the windows share, so it is filled before the first one
        // opens. HasRight grants every right here, which keeps the results independent of user
        // permissions.
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    // QtTest calls this before each test function and also before each data row, so a setting
    // written for one row does not carry over to the next.
    void init() { fx->clear({"beallit"}); }

    void aPickedAddressGivesItsBlockWithTheLabelsOfTheLanguage_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("residence");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("phone");
        QTest::newRow("Hungarian") << 1 << 0 << true << "Adószám: 12345678-2-42"
                                   << "Telefon: 06-1-555-1234";
        QTest::newRow("English, resident") << 1 << 1 << true << "Adószám/Tax number: 12345678-2-42"
                                           << "Telefon/Phone: 06-1-555-1234";
        // Residence matters only together with language 1: a resident gets both words, as in
        // "Adószám/Tax number", a non-resident only the English one.
        QTest::newRow("English, not resident") << 1 << 1 << false << "Tax number: 12345678-2-42"
                                               << "Phone: 06-1-555-1234";
        // Mode 2 differs from mode 1 in the tax labels alone: they stay English for a resident
        // too, while the phone label still carries both languages.
        QTest::newRow("offer editor, English, resident") << 2 << 1 << true << "Tax number: 12345678-2-42"
                                                         << "Telefon/Phone: 06-1-555-1234";
    }
    void aPickedAddressGivesItsBlockWithTheLabelsOfTheLanguage() {
        QFETCH(int, mode);
        QFETCH(int, language);
        QFETCH(bool, residence);
        QFETCH(QString, tax);
        QFETCH(QString, phone);
        // The settings have to be written before CustomerBlockSettings::Read below, which takes
        // the language as its argument and finds the rest itself.
        fx->setting("Magyar illetoseg", residence ? "1" : "0");
        fx->setting("Szamlan es szalleven telefonszam", "1");
        fx->setting("Ugyfelkod megjelenitese a szamlan", "1");
        const QList<AddressChoiceRow> rows = ReadAddressChoiceRows(1, customer, 1);
        QCOMPARE(rows.size(), 1);
        const QStringList block = AddressBlockLines(mode, rows[0].address, CustomerData::Read(customer),
                                                    CustomerBlockSettings::Read(language));
        // The EU label follows the same rule as the tax label: both words need mode 1, language 1
        // and residence together. The offer row (mode 2, language 1, resident) therefore falls
        // through to "EU tax number".
        const QString eu = mode == 1 && language == 1 && residence
                               ? QStringLiteral("EU adószám/EU tax number")
                           : language == 1 ? QStringLiteral("EU tax number")
                                           : QStringLiteral("EU adószám");
        // Mode plays no part in this label, so the offer row expects "Ügyfélkód/Customer code"
        // although its tax labels are English only.
        const QString code = language == 1 && residence ? QStringLiteral("Ügyfélkód/Customer code")
                             : language == 1            ? QStringLiteral("Customer code")
                                                        : QStringLiteral("Ügyfélkód");
        // The order of the lines is part of the check: name, contact, town, street, postal code,
        // country, then the tax numbers, phone and customer code. That makes ten lines, one below
        // the limit of the memo.
        QCOMPARE(block, (QStringList{"Vevő Kft. telephely", "Kiss Anna", "Győr", "Ipar utca 5.", "9021",
                                     "Magyarország", tax, eu + QStringLiteral(": HU12345678"), phone,
                                     code + QStringLiteral(": V-1")}));
    }

    void aCustomerWithoutTaxNumbersOrSettingsGetsOnlyTheAddress() {
        // The EU number is present but its print flag is 0, and the phone is present but init has
        // cleared the phone setting. Both must stay out of the block, so the test covers
        // suppressed values as well as missing ones.
        const int plain = fx->customer(
            "Magánszemély",
            {{"orszag", ""}, {"euadoszam", "HU999"}, {"eunyomtathat", 0}, {"telefon", "06-30-1"}});
        // Filled by hand with country and contact left empty; those fields must not produce empty
        // lines.
        CustomerAddress a;
        a.NEV1 = QStringLiteral("Magánszemély");
        a.VAROS = QStringLiteral("Pécs");
        a.UTCA = QStringLiteral("Kert u. 2.");
        a.IRSZAM = QStringLiteral("7621");
        QCOMPARE(AddressBlockLines(1, a, CustomerData::Read(plain), CustomerBlockSettings::Read(0)),
                 (QStringList{"Magánszemély", "Pécs", "Kert u. 2.", "7621"}));
    }

    void theModeOfTheOfferEditorOffersTheMainAddressFirst() {
        const QList<AddressChoiceRow> rows = ReadAddressChoiceRows(2, customer, 0);
        QCOMPARE(rows.size(), 2);
        // SORSZAM 0 marks the main address, which has no ugyfel3 row; the second row carries the
        // real key of the site.
        QCOMPARE(rows[0].SORSZAM, 0);
        QCOMPARE(rows[0].address.NEV1, QStringLiteral("Vevő Kft."));
        QCOMPARE(rows[0].address.VAROS, QStringLiteral("Budapest"));
        QCOMPARE(rows[1].SORSZAM, site);
    }

    void aTwelfthLineIsRemovedAgainAtOnce_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("kept");
        QStringList full;
        for (int i = 1; i <= 11; ++i)
            full << QStringLiteral("sor %1").arg(i);
        QTest::newRow("eleven filled lines") << (full + QStringList{"sor 12"}) << full;
        // Twelve lines with the fourth one empty: the empty line is given up instead of the last,
        // so ten old lines and "sor 12" remain, eleven in all. With no empty line, as in the row
        // above, the twelfth is dropped.
        QStringList gap = full;
        gap[3].clear();
        QStringList gapKept = gap;
        gapKept.removeAt(3);
        gapKept << QStringLiteral("sor 12");
        QTest::newRow("an empty line among them") << (gap + QStringList{"sor 12"}) << gapKept;
    }
    void aTwelfthLineIsRemovedAgainAtOnce() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, kept);
        TSzamlaKeszitesVevocimForm w;
        // Setting the text is the only trigger; the memo is read straight afterwards, so the limit
        // has to act on the change itself and not wait for OK.
        w.memVevoAdatok->setPlainText(typed.join(QLatin1Char('\n')));
        QCOMPARE(memoLines(w), kept);
    }

    void okStoresTheBlockWithALineBreak_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field");
        // A single line is stored with a break and a space after it, so the stored block contains
        // a line break even then. The field of the invoice window shows just the part before the
        // break.
        QTest::newRow("one line") << "Kovács János"
                                  << "Kovács János\r\n "
                                  << "Kovács János";
        // Empty text becomes a space followed by a break, and the first line, hence the field, is
        // that one space.
        QTest::newRow("empty") << ""
                               << " \r\n"
                               << " ";
        // Text that already has a break gets nothing appended; its "\n" is only turned into
        // "\r\n".
        QTest::newRow("two lines") << "Kovács János\nPécs"
                                   << "Kovács János\r\nPécs"
                                   << "Kovács János";
    }
    void okStoresTheBlockWithALineBreak() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, field);
        auto form = open();
        ScriptedDialogs dialogs;
        test::chooseCustomer(*form, dialogs, customer);
        inAddressWindow(dialogs, [typed](TSzamlaKeszitesVevocimForm& w) {
            w.memVevoAdatok->setPlainText(typed);
            w.OKBtn->click();
        });
        // The action must be queued before this click, since the window is opened, filled and
        // closed by the time the checks below run.
        form->VevoAdatokButton->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Fejlec->fieldByName("EGYEDICIM").asString(), stored);
        QCOMPARE(form->VevoCombo->text(), field);
    }

    void aPickedAddressIsWrittenOnOk() {
        fx->setting("Szamlan es szalleven telefonszam", "0");
        auto form = open();
        ScriptedDialogs dialogs;
        test::chooseCustomer(*form, dialogs, customer);
        // Copied out of the window while it is open and compared after it has closed, in the test
        // function itself.
        QString caption, address, remark;
        inAddressWindow(dialogs, [&](TSzamlaKeszitesVevocimForm& w) {
            caption = w.windowTitle();
            remark = w.MegjegyzesMemo->toPlainText();
            // Typed before the pick to show that picking an address replaces the whole memo: none
            // of this text may reach EGYEDICIM.
            w.memVevoAdatok->setPlainText(QStringLiteral("kézzel írt cím"));
            // Queued from within the running action, because the browser opens on the
            // CimComboButton click below, while the address window is still open.
            dialogs.whenShown(QStringLiteral("TallozForm"), [this](QDialog& d) {
                auto& browser = static_cast<TTallozForm&>(d);
                QVERIFY(browser.BrowseDataSet()->locate(QStringLiteral("sorszam"), {site}));
                browser.RendbenBtn->click();
            });
            w.CimComboButton->click();
            address = w.CimCombo->text();
            w.OKBtn->click();
        });
        form->VevoAdatokButton->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(caption, QStringLiteral("Vevő adatai"));
        QCOMPARE(remark, QStringLiteral("Csak délelőtt szállítható."));
        // The address field puts the postal code first, unlike the block, where it follows the
        // street.
        QCOMPARE(address, QStringLiteral("9021, Győr, Ipar utca 5."));
        QCOMPARE(form->Fejlec->fieldByName("UGYFELCIMKOD").asInteger(), site);
        QCOMPARE(form->Fejlec->fieldByName("EGYEDICIM").asString(),
                 QStringLiteral("Vevő Kft. telephely\r\nKiss Anna\r\nGyőr\r\nIpar utca 5.\r\n9021\r\n"
                                "Magyarország\r\nAdószám: 12345678-2-42\r\nEU adószám: HU12345678"));
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft. telephely"));
        QCOMPARE(form->VevoCombo->toolTip(),
                 QStringLiteral("Vevő Kft. telephely\r\nKiss Anna\r\nGyőr\r\nIpar utca 5.\r\n9021\r\n"
                                "Magyarország\r\nAdószám: 12345678-2-42\r\nEU adószám: HU12345678"));
    }

    // Backspace in the address field after a picked site makes the buyer the customer's main address
    // again, with the buyer's data block of the customer: name, city, street, postal code, then the
    // tax numbers.
    void backspaceGivesTheMainAddressBlockBack() {
        fx->setting("Szamlan es szalleven telefonszam", "0");
        auto form = open();
        ScriptedDialogs dialogs;
        test::chooseCustomer(*form, dialogs, customer);
        QString memo;
        inAddressWindow(dialogs, [&](TSzamlaKeszitesVevocimForm& w) {
            dialogs.whenShown(QStringLiteral("TallozForm"), [this](QDialog& d) {
                auto& browser = static_cast<TTallozForm&>(d);
                QVERIFY(browser.BrowseDataSet()->locate(QStringLiteral("sorszam"), {site}));
                browser.RendbenBtn->click();
            });
            w.CimComboButton->click();
            // The pick comes first so that there is a site to give up; the key goes to the address
            // field, not to the memo.
            QTest::keyClick(w.CimCombo, Qt::Key_Backspace);
            // Read before OK, so the memo with "\n" and the stored field with "\r\n" are checked
            // separately.
            memo = w.memVevoAdatok->toPlainText();
            w.OKBtn->click();
        });
        form->VevoAdatokButton->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(memo, QStringLiteral("Vevő Kft.\nBudapest\nFő utca 1.\n1011\nAdószám: 12345678-2-42\n"
                                      "EU adószám: HU12345678"));
        QCOMPARE(form->Fejlec->fieldByName("UGYFELCIMKOD").asInteger(), 0);
        QCOMPARE(form->Fejlec->fieldByName("EGYEDICIM").asString(),
                 QStringLiteral("Vevő Kft.\r\nBudapest\r\nFő utca 1.\r\n1011\r\nAdószám: 12345678-2-42\r\n"
                                "EU adószám: HU12345678"));
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
    }

    void cancelAfterPickingLeavesTheHeaderAsItWas() {
        auto form = open();
        ScriptedDialogs dialogs;
        test::chooseCustomer(*form, dialogs, customer);
        // Taken after the customer is chosen, because that choice already fills the header; Cancel
        // must bring back this state, not an empty one.
        const QVariant addressBefore = form->Fejlec->fieldValue("UGYFELCIMKOD");
        const QString blockBefore = form->Fejlec->fieldByName("EGYEDICIM").asString();
        QStringList shownAgain;
        inAddressWindow(dialogs, [this, &dialogs](TSzamlaKeszitesVevocimForm& w) {
            dialogs.whenShown(QStringLiteral("TallozForm"), [this](QDialog& d) {
                auto& browser = static_cast<TTallozForm&>(d);
                QVERIFY(browser.BrowseDataSet()->locate(QStringLiteral("sorszam"), {site}));
                browser.RendbenBtn->click();
            });
            w.CimComboButton->click();
            w.CancelBtn->click();
        });
        form->VevoAdatokButton->click();
        // The second opening shows whether the cancelled pick lingers: the memo must start with
        // the old block's first line again.
        inAddressWindow(dialogs, [&shownAgain](TSzamlaKeszitesVevocimForm& w) {
            shownAgain = w.memVevoAdatok->toPlainText().split(QLatin1Char('\n'));
            w.CancelBtn->click();
        });
        form->VevoAdatokButton->click();
        QCOMPARE(form->Fejlec->fieldValue("UGYFELCIMKOD"), addressBefore);
        QCOMPARE(form->Fejlec->fieldByName("EGYEDICIM").asString(), blockBefore);
        // The stored block separates lines with "\r\n", so cutting at "\r" yields its first line,
        // to match the first memo line split at "\n".
        QCOMPARE(shownAgain.first(), blockBefore.section(QLatin1Char('\r'), 0, 0));
    }

    void anIncomingInvoiceNamesTheSupplierAndHidesTheInvoices() {
        auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        // The unique_ptr owns the form, so Qt must not delete it on close as well.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        // Set before the form is shown; this is why the test builds the form itself instead of
        // calling open().
        form->SetIncomingInvoice(true);
        form->show();
        ScriptedDialogs dialogs;
        QString caption;
        // Starts as true so that the final check fails if the action never ran.
        bool invoices = true;
        inAddressWindow(dialogs, [&](TSzamlaKeszitesVevocimForm& w) {
            caption = w.windowTitle();
            // Asked while the window is open, as isVisible is false for any widget whose window is
            // not shown.
            invoices = w.BtnSzamlak->isVisible();
            w.CancelBtn->click();
        });
        form->VevoAdatokButton->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(caption, QStringLiteral("Szállító adatai"));
        QVERIFY(!invoices);
    }
};

CV_TEST_MAIN(TestAddressChoice)
#include "test_addresschoice.moc"
