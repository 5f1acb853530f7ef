// SPDX-License-Identifier: LicenseRef-Corvantis
// The settings that documents fix once they are numbered with them: which edits of the settings
// window stay open for a table of fixture documents; the prefix and number rules of the numbering
// edits; the default currency, fixed once a document names a currency, also when another workstation
// issues the first invoice while the window is open.
#include "SettingsFixture.h"
#include "common/SessionState.h"
#include "settings/company/TSArajanlat.h"
#include "settings/company/TSEgyeb.h"
#include "settings/company/TSListak.h"
#include "settings/company/TSSzallito.h"
#include "settings/company/TSSzallitoiM.h"
#include "settings/company/TSSzamla.h"
#include "settings/company/TSVevoiM.h"
#include "settings/currency/TSValutaBeallit.h"
#include "support/ScopeCleanup.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::SettingsFixture;
using cv::test::TestEnv;
using cv::test::TypeText;

namespace {

// The year the fixture rows and the expected locks are built on. Taking it from the clock means a
// document "of this year" stays current whenever the tests run; a fixed number would fall into the
// past-year case later.
int thisYear() {
    return QDate::currentDate().year();
}

// Builds the insert of one invoice. The first arg() fills both places of %1 and the second fills
// %2, so invoice(2023, 2) ends in VALUES ('1/2023', 2023, 1, 2): number 1 of 2023 in currency 2.
QString invoice(int year, int currency) {
    return QStringLiteral("INSERT INTO kimeno (szamlaszam, szamlaev, szamlasorszam, valutakod) "
                          "VALUES ('1/%1', %1, 1, %2)")
        .arg(year)
        .arg(currency);
}

} // namespace

// The tests share one fixture and follow one pattern: put rows or settings in, let fx->Run open
// the window and hand it to a lambda, act on the controls there, and end the lambda with a click
// on Button1 (OK) or Button2 (close without OK). What the window stored is read after Run has
// returned. QVERIFY and QCOMPARE leave only the function they stand in, so a failed check in a
// lambda does not stop the checks that follow Run.
class TestSettingsLocks : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsFixture> fx;

    // Stands above the private slots on purpose: Qt Test runs every private slot as a test, and
    // this is only a helper of init(). The forint gets code 1 and the euro code 2, the codes that
    // invoice() and the stored default currency refer to. The tests find the euro in the combo by
    // its description "Euró", so that text must stay as it is.
    void currencies() {
        fx->db().exec(QStringLiteral("INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, "
                                     "kafa, knetto, afanelkul, nyelv,"
                                     " kbrutto, kvbrutto) VALUES (1, 'Ft', 1, 'Forint', 0, 0, 0, 0, 1, 0, 0),"
                                     " (2, 'EUR', 400, 'Euró', 2, 2, 2, 0, 2, 2, 2)"));
    }

private slots:
    // Runs once before the first test. The default locale is set before the fixture is built, so a
    // QLocale constructed without arguments from then on is Hungarian, whatever the machine uses.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<SettingsFixture>(QStringLiteral("cv_szamla_zarak_2026"));
    }
    // Destroys the fixture while Qt Test is still running, not later together with the test
    // object.
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls this before every test and before every row of a data table, so a document
    // inserted by one row is not meant to reach the next. The currencies follow Reset(), because
    // each test starts from the reset state plus these two rows.
    void init() {
        fx->Reset();
        currencies();
    }

    // The edits a table of documents leaves open. The columns: invoice opening serial, prefix and
    // residency; invoice suffix; stock valuation; delivery-note opening serial and prefix; the opening
    // filing numbers of offers, confirmations and supplier orders; the default currency.
    void documentsLockTheirNumbering_data() {
        // A row gives the insert to run, the company's year and the expected pattern. The pattern
        // has eleven digits in the order of the edits list of the test, 1 for an open edit and 0
        // for a locked one, with blanks only to group them. A company year of 0 leaves the
        // calendar year to decide which documents are current.
        QTest::addColumn<QString>("documents");
        QTest::addColumn<int>("companyYear");
        QTest::addColumn<QString>("open");
        const int y = thisYear();
        QTest::newRow("no documents") << QString() << 0 << "111 1 1 11 1 1 1 1";
        // An invoice of the current year closes the first group (opening serial, prefix,
        // residency) and the default currency. The suffix stays open here, as the invoice is in
        // currency 1.
        QTest::newRow("invoice of this year") << invoice(y, 1) << 0 << "000 1 1 11 1 1 1 0";
        // Differs from the row above only in currency 2, and the fourth digit turns to 0: the
        // suffix is closed by an invoice in a currency other than the default one.
        QTest::newRow("invoice in another currency") << invoice(y, 2) << 0 << "000 0 1 11 1 1 1 0";
        // Numbering starts anew with the year, so an invoice three years old leaves the invoice
        // edits open. The default currency has no such limit and is closed by an invoice of any
        // year.
        QTest::newRow("invoice of a past year") << invoice(y - 3, 1) << 0 << "111 1 1 11 1 1 1 0";
        // The same old invoice as above, but now the company works in that year, so it counts as
        // current and closes the first group again. The company's year, where given, takes the
        // place of the calendar year.
        QTest::newRow("invoice of the company's year") << invoice(y - 3, 1) << y - 3 << "000 1 1 11 1 1 1 0";
        // Closes the two delivery-note edits and, as the note names 'Ft', the default currency
        // too. The invoice edits do not react to delivery notes.
        QTest::newRow("delivery note of this year")
            << QStringLiteral("INSERT INTO kszallito (sorszam, evszam, valutanem) VALUES (1, %1, 'Ft')")
                   .arg(y)
            << 0 << "111 1 1 00 1 1 1 0";
        QTest::newRow("delivery note of the company's year")
            << QStringLiteral("INSERT INTO kszallito (sorszam, evszam, valutanem) VALUES (1, %1, 'Ft')")
                   .arg(y - 1)
            << y - 1 << "111 1 1 00 1 1 1 0";
        // A stock receipt fixes how the stock is valued, the fifth digit, and its currency code
        // closes the default currency.
        QTest::newRow("a stock receipt")
            << QStringLiteral("INSERT INTO konyv (mozgaskod, afakod, valutakod) VALUES ('B', '27', 1)") << 0
            << "111 1 0 11 1 1 1 0";
        // Offers close their own opening filing number although the row is of 2020 and the company
        // year is 0: unlike the invoice and delivery-note locks, this one does not look at the
        // year. The default currency stays open in spite of the currency code in the row. The
        // confirmation and the supplier order below behave alike, each with its own digit.
        QTest::newRow("an offer") << QStringLiteral(
                                         "INSERT INTO arajanlat (kod, azonosito, evszam, netto, brutto, "
                                         "valutakod, szallitokod) VALUES (1, 'AA1', 2020, 0, 0, 1, 1)")
                                  << 0 << "111 1 1 11 0 1 1 1";
        QTest::newRow("a confirmation")
            << QStringLiteral("INSERT INTO vmegrendeles (kod, azonosito, evszam, bkelt, kkelt, netto, "
                              "brutto, valutakod, "
                              "szallitokod) VALUES (1, 'BM1', 2020, now(), now(), 0, 0, 1, 1)")
            << 0 << "111 1 1 11 1 0 1 1";
        QTest::newRow("a supplier order")
            << QStringLiteral(
                   "INSERT INTO szmegrendeles (kod, azonosito, evszam, kelt, netto, brutto, valutakod, "
                   "szallitokod) VALUES (1, 'KM1', 2020, now(), 0, 0, 1, 1)")
            << 0 << "111 1 1 11 1 1 0 1";
        // Closes the default currency alone. None of the filing numbers in the pattern belongs to
        // contracts, so the other ten digits stay 1.
        QTest::newRow("a contract") << QStringLiteral("INSERT INTO crm_szerzodes (kod, evszam, ugyfelkod, "
                                                      "tipus, azonosito, ertek, kelt, lejarat) "
                                                      "VALUES (1, 2020, 1, 1, 'SZ1', 0, now(), now())")
                                    << 0 << "111 1 1 11 1 1 1 0";
    }
    void documentsLockTheirNumbering() {
        QFETCH(QString, documents);
        QFETCH(int, companyYear);
        QFETCH(QString, open);
        // The row "no documents" has no statement to run.
        if (!documents.isEmpty())
            fx->db().exec(documents);
        // Set in every row, 0 included, so that the y - 3 of one row does not carry over to the
        // next. It has to be in place before Run opens the window, as the locks are judged by it.
        Session().CompanyYear = qint16(companyYear);
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            // The order of this list is the order of the digits in the expected patterns. An edit
            // added or moved here needs the same change in every row of the table and in the
            // indexes that place the blanks.
            const QList<QWidget*> edits = {form.pgSzamla->EditNyitoSzamla,
                                           form.pgSzamla->SzlaElotag,
                                           form.pgSzamla->chkIlletoseg,
                                           form.pgSzamla->SzlaUtotag,
                                           form.pgEgyeb->SzamitCombo,
                                           form.pgSzallito->EditNyitoSzallito,
                                           form.pgSzallito->SzallitoAzonElotag,
                                           form.pgArajanlat->EditAANyitoIktato,
                                           form.pgVevoiM->EditVMNyitoIktato,
                                           form.pgSzallitoiM->EditNyitoSZMIktato,
                                           form.pgValutaBeallit->AlapValutaCombo};
            // Each page checks its lock when it is shown.
            for (const char* key : {"SZAMLAKHELY", "EGYEBHELY", "SZALLEVHELY", "ARAJANLATHELY", "VEVOIMHELY",
                                    "SZALLITOIMHELY", "VALUTABEALLHELY"})
                QVERIFY(form.SelectPage(QString::fromLatin1(key)));
            QString shown;
            for (int i = 0; i < edits.size(); ++i) {
                // These are the indexes at which a new group starts. The groups are 0 to 2, 3, 4,
                // 5 and 6, 7, 8, 9 and 10, which gives "111 1 1 11 1 1 1 1" when everything is
                // open.
                if (i == 3 || i == 4 || i == 5 || i == 7 || i == 8 || i == 9 || i == 10)
                    shown += QLatin1Char(' ');
                shown += edits[i]->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            }
            // Comparing one string instead of eleven flags shows the whole pattern in a failure
            // message, with the expected one beside it.
            QCOMPARE(shown, open);
            form.Button2->click();
        });
    }

    // Another workstation's first invoice locks the page the next time it is shown.
    void lockFollowsDocumentsIssuedMeanwhile() {
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("SZALLEVHELY")));
            // Makes sure the edit starts open; without this the locked state checked at the end
            // would prove nothing about the note inserted in between.
            QVERIFY(form.pgSzallito->EditNyitoSzallito->isEnabled());
            // The note goes in through the administrator's connection and not through fx->db(), so
            // it reaches the database behind the window's back. The table is named with the
            // company's schema here, which the statements on fx->db() leave out.
            TestEnv::Instance().Admin().exec(
                QStringLiteral("INSERT INTO %1.kszallito (sorszam, evszam) VALUES (1, %2)")
                    .arg(fx->company().companySchema())
                    .arg(thisYear()));
            // The page has to be left first: its lock is checked on being shown, and it is still
            // the current page. Coming back to it finds the new note and locks both edits.
            QVERIFY(form.SelectPage(QStringLiteral("LISTABEALL")));
            QVERIFY(form.SelectPage(QStringLiteral("SZALLEVHELY")));
            QVERIFY(!form.pgSzallito->EditNyitoSzallito->isEnabled());
            QVERIFY(!form.pgSzallito->SzallitoAzonElotag->isEnabled());
            form.Button2->click();
        });
    }

    // The prefix edits take letters, the blank, the hyphen and the underscore only; the number edits
    // drop "e" and keep a number of at least 1.
    void prefixAndNumberEditsFilterTheirKeys() {
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            // Qt hands out focus events only within the active window. The corrections below
            // happen when an edit loses the focus, so without this line they would not run.
            QApplication::setActiveWindow(&form);
            QVERIFY(form.SelectPage(QStringLiteral("SZAMLAKHELY")));
            QLineEdit* prefix = form.pgSzamla->SzlaElotag;
            prefix->setFocus();
            // Of the three keys only the hyphen arrives: the digit is dropped, and so is the
            // accented "Á", so the letters the edit takes do not include this one.
            TypeText(prefix, QStringLiteral("1Á-"));
            QCOMPARE(prefix->text(), QStringLiteral("-"));
            QLineEdit* opening = form.pgSzamla->EditNyitoSzamla;
            opening->clear();
            opening->setFocus();
            // The edit was cleared first, so the result comes from these keys alone: "1", a
            // dropped "e" and "2" make "12".
            TypeText(opening, QStringLiteral("1e2"));
            QCOMPARE(opening->text(), QStringLiteral("12"));
            // setText() puts in what the key filter never sees, which leaves the range to the
            // check on losing the focus. Moving to the next edit then raises 0 to 1.
            opening->setText(QStringLiteral("0"));
            form.pgSzamla->EditSzamlaPeldany->setFocus();
            QCOMPARE(opening->text(), QStringLiteral("1"));
            // A text that is no number falls back to 1 as a whole; the 3 in it is not picked out.
            form.pgSzamla->EditSzamlaPeldany->setText(QStringLiteral("x3"));
            form.pgSzamla->cbOpcAFA->setFocus();
            QCOMPARE(form.pgSzamla->EditSzamlaPeldany->text(), QStringLiteral("1"));
            QVERIFY(form.SelectPage(QStringLiteral("ARAJANLATHELY")));
            QLineEdit* validity = form.pgArajanlat->EditAAErvHat;
            validity->setFocus();
            // This edit has a lower limit of its own: -4 becomes 0, not 1 as in the invoice edits
            // above.
            validity->setText(QStringLiteral("-4"));
            form.pgArajanlat->EditAAPeldszam->setFocus();
            QCOMPARE(validity->text(), QStringLiteral("0"));
            form.Button2->click();
        });
        // No dialog was announced, so the corrections above have to happen without a message.
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Leaving the invoice prefix "F_" warns and brings the focus back to it.
    void manualInvoicePrefixWarnsAndRefocuses() {
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QApplication::setActiveWindow(&form);
            QVERIFY(form.SelectPage(QStringLiteral("SZAMLAKHELY")));
            QLineEdit* prefix = form.pgSzamla->SzlaElotag;
            prefix->setFocus();
            prefix->setText(QStringLiteral("F_"));
            // The warning is announced before the step that raises it, because the dialog opens
            // while the page is being changed.
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_KEZISZLA_ELOTAG_AZONOS_A_SZAMLAEVAL"));
            QVERIFY(form.SelectPage(QStringLiteral("LISTABEALL")));
            form.pgListak->setFocus();
            // Lets the events still waiting after the change of focus run, so that the page and
            // the focus are read only once the window has settled.
            QCoreApplication::processEvents();
            QCOMPARE(form.CurrentPageKey(), QStringLiteral("SZAMLAKHELY"));
            // The cast is there because QCOMPARE needs both sides to be of the same type, and
            // focusWidget() returns a QWidget pointer.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(prefix));
            // A prefix that breaks no rule goes in before the window closes; "F_" would still be
            // in the focused edit, and a second warning is not in the script.
            prefix->setText(QStringLiteral("AB"));
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A számla előtagja nem egyezhet meg a kéziszámla előtagjával!"));
    }

    // OK refuses prefixes that break the rules while they can still change: nothing is stored.
    void okRefusesBrokenPrefixes_data() {
        // Each row breaks one rule and names the page OK has to bring up along with the exact text
        // of the warning. For two equal prefixes that is the delivery-note page, so the fault is
        // put down to the delivery prefix and not to the invoice prefix.
        QTest::addColumn<QString>("invoicePrefix");
        QTest::addColumn<QString>("deliveryPrefix");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("warning");
        QTest::newRow("equal prefixes") << "SZ"
                                        << "SZ"
                                        << "SZALLEVHELY"
                                        << "A szállítólevél előtagja nem egyezhet meg a számla előtagjával!";
        QTest::newRow("manual invoice prefix")
            << "F_"
            << "SZ"
            << "SZAMLAKHELY"
            << "A számla előtagja nem egyezhet meg a kéziszámla előtagjával!";
        QTest::newRow("empty delivery prefix")
            << "AB"
            << ""
            << "SZALLEVHELY"
            << "A szállítólevél előtagjának legalább egy karakternek kell lennie!";
    }
    void okRefusesBrokenPrefixes() {
        QFETCH(QString, invoicePrefix);
        QFETCH(QString, deliveryPrefix);
        QFETCH(QString, page);
        QFETCH(QString, warning);
        ScriptedDialogs dialogs;
        bool stillOpen = false;
        fx->Run(dialogs, [&](TBeallitform& form) {
            // The prefixes are set without giving the edits the focus, so the warning comes from
            // the check of OK and not from the one made on leaving an edit.
            form.pgSzamla->SzlaElotag->setText(invoicePrefix);
            form.pgSzallito->SzallitoAzonElotag->setText(deliveryPrefix);
            dialogs.expect(DialogKind::Warning, QString());
            form.Button1->click();
            // Has to be read between the two clicks, as Button2 closes the window. The variable
            // starts as false, so the check after Run also fails when the lambda never gets this
            // far.
            stillOpen = form.isVisible();
            QCOMPARE(form.CurrentPageKey(), page);
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(stillOpen);
        QCOMPARE(dialogs.last().text, warning);
        // "<nincs>" is what the fixture returns for a setting that has no stored value, so the
        // refused prefix did not get into the settings.
        QCOMPARE(fx->Setting(QStringLiteral("Szamlaszam elotag")), QStringLiteral("<nincs>"));
    }

    // A locked prefix cannot change, so OK does not hold it against the rules.
    void lockedPrefixIsNotChecked() {
        // The prefix is stored before the documents go in, and Run comes last, so the window opens
        // with both prefixes already locked by an invoice and a delivery note of this year. No
        // warning is announced, and OK has to close the window at the first click.
        fx->SetSetting(QStringLiteral("Szamlaszam elotag"), QStringLiteral("SZ"));
        fx->db().exec(invoice(thisYear(), 1));
        fx->db().exec(
            QStringLiteral("INSERT INTO kszallito (sorszam, evszam) VALUES (1, %1)").arg(thisYear()));
        ScriptedDialogs dialogs;
        const int result = fx->Run(dialogs, [&](TBeallitform& form) { form.Button1->click(); });
        QCOMPARE(result, int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // An invoice issued on another workstation while the window is open keeps the old default
    // currency; the other settings of the same OK are stored.
    void lostRaceKeepsTheDefaultCurrency() {
        ScriptedDialogs dialogs;
        const int result = fx->Run(dialogs, [&](TBeallitform& form) {
            QComboBox* currency = form.pgValutaBeallit->AlapValutaCombo;
            // The change of currency is made while it is still allowed; the lock must come only
            // from the invoice inserted further down.
            QVERIFY(currency->isEnabled());
            currency->setCurrentIndex(currency->findText(QStringLiteral("Euró")));
            // A second, unrelated change in the same OK, which shows later that only the currency
            // was left out and not the whole save.
            form.pgListak->ElsoSor->setText(QStringLiteral("Minta Kft."));
            // The window has already judged the currency to be open and is not shown the page
            // again, so only a check made by OK itself can notice this invoice. Its year does not
            // matter, as invoices of any year fix the default currency.
            TestEnv::Instance().Admin().exec(
                QStringLiteral("INSERT INTO %1.kimeno (szamlaszam, szamlaev, valutakod) "
                               "VALUES ('1/2026', 2026, 1)")
                    .arg(fx->company().companySchema()));
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_NINCS_ALAPVALTAS"));
            form.Button1->click();
        });
        // The refused currency does not keep the window open: the warning is shown and OK still
        // ends with mrOk.
        QCOMPARE(result, int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral(
                "Az alapértelmezett valuta módosítása nem lehetséges, időközben történt számlakiállítás."));
        QCOMPARE(fx->Setting(QStringLiteral("Alapertelmezett valuta")), QStringLiteral("<nincs>"));
        QCOMPARE(fx->Setting(QStringLiteral("Listara irando elso sor")), QStringLiteral("Minta Kft."));
    }

    // The counterpart of the lost race: with no document in the database the same choice of the
    // euro is stored without a warning and takes effect in the running session.
    void defaultCurrencyChangesWithoutDocuments() {
        // The session outlives this test, so the forint is put back when the function is left,
        // also when a failed QCOMPARE returns early.
        const test::Finally forint([] { Session().BaseCurrencyCode = 1; });
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QComboBox* currency = form.pgValutaBeallit->AlapValutaCombo;
            currency->setCurrentIndex(currency->findText(QStringLiteral("Euró")));
            form.pgEgyeb->NTizedCombo->setCurrentIndex(
                form.pgEgyeb->NTizedCombo->findText(QStringLiteral("2")));
            form.Button1->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The setting holds the currency's code, 2, and not the description chosen in the combo.
        QCOMPARE(fx->Setting(QStringLiteral("Alapertelmezett valuta")), QStringLiteral("2"));
        // The new default currency takes the decimals of the base currency.
        QCOMPARE(fx->Count(QStringLiteral("SELECT knetto FROM valuta WHERE valutakod = 2")), 2);
        QCOMPARE(Session().BaseCurrencyCode, 2);
    }
};

// Supplies the program's main function. The .moc file is included after it because the Q_OBJECT
// class is defined in this .cpp; without it the generated meta-object code would be missing at
// link time.
CV_TEST_MAIN(TestSettingsLocks)
#include "test_settingslocks.moc"
