// SPDX-License-Identifier: LicenseRef-Corvantis
// The ledger dialogs of the settings window: the conditional default of product accounts (its score
// and its refusals), the bulk fill of customer and product accounts in one transaction (home and
// foreign customers, the rules of products, an abort), and the VAT rate's accounts.
#include "SettingsFixture.h"
#include "common/SqlDataSet.h"
#include "settings/ledger/LedgerFill.h"
#include "settings/ledger/TBeallitAfaFokszamForm.h"
#include "settings/ledger/TBeallitINTMFokszamFeltoltForm.h"
#include "settings/ledger/TBeallitINTMTermekAlapertelmezesForm.h"
#include "settings/ledger/tsINTM.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::SettingsFixture;

// Each test starts from a reset fixture with the same chart of accounts, default accounts and
// product groups, and adds the customers, products or rules it needs through the helpers. The fill
// is run either directly through LedgerFill or through its dialog in the settings window. Results
// are read from the tables, mostly as one text of accounts joined by slashes.
class TestLedgerDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsFixture> fx;

    // Account 913 is in the chart but not among the defaults, so a 913 found on a product can come
    // from a rule alone.
    void chart() {
        fx->db().exec(QStringLiteral(
            "INSERT INTO szamlatukor (fokszam, megnevezes1) VALUES ('311', 'Belföldi vevők'), ('312', "
            "'Külföldi vevők'),"
            " ('454', 'Belföldi szállítók'), ('455', 'Külföldi szállítók'), ('911', 'Áru belföld'),"
            " ('912', 'Áru külföld'), ('921', 'Szolgáltatás belföld'), ('922', 'Szolgáltatás külföld'),"
            " ('811', 'Áru beszerzés'), ('812', 'Szolgáltatás beszerzés'), ('913', 'Gépek belföld')"));
        // The order must match tsINTM::AccountKeys(), because account i is stored under key i. It
        // runs home customer 311, foreign customer 312, home supplier 454, foreign supplier 455,
        // then goods 911, 912, 811 and services 921, 922, 812 (home sale, foreign sale, purchase).
        const QStringList accounts = {"311", "312", "454", "455", "911", "912", "811", "921", "922", "812"};
        for (int i = 0; i < accounts.size(); ++i)
            fx->SetSetting(tsINTM::AccountKeys().at(i), accounts[i]);
    }
    // A group is known by the pair csoport and kod: (1, 1) is Gépek, while (2, 1) is Import. A
    // rule's arucsop1 = 1 therefore means Gépek.
    void groups() {
        fx->db().exec(QStringLiteral("INSERT INTO arucsop (csoport, kod, megnevezes) VALUES (1, 1, 'Gépek'),"
                                     " (1, 2, 'Alkatrészek'), (2, 1, 'Import'), (3, 1, 'Akció')"));
    }
    // A customer is two rows sharing one code. An account left out is written as NULL, not as an
    // empty text; the abort test counts accounts that are not NULL and would otherwise find 25 of
    // them before any fill.
    int customer(int code, const QString& country, const QString& account = QString()) {
        fx->db().exec(QStringLiteral("INSERT INTO ugyfel1 (kod, nev) VALUES (?, ?)"),
                      {code, QStringLiteral("Ügyfél %1").arg(code)});
        fx->db().exec(
            QStringLiteral("INSERT INTO ugyfel2 (kod, orszag, fokszamvevo) VALUES (?, ?, ?)"),
            {code, country, account.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(account)});
        return code;
    }
    // A product, like a customer, is two rows with one code. group1 is a code within the first
    // group set, and a purchase account left out is stored as NULL.
    void product(int code, int service, int finished, int group1, const QString& purchase = QString()) {
        fx->db().exec(QStringLiteral("INSERT INTO aru1 (kod, arukod) VALUES (?, ?)"),
                      {code, QStringLiteral("T%1").arg(code)});
        fx->db().exec(
            QStringLiteral("INSERT INTO aru2 (kod, afakod, szolgaltatas, kesztermek, acsop1, fokszambe) "
                           "VALUES (?, '27', ?, ?, ?, ?)"),
            {code, service, finished, group1,
             purchase.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(purchase)});
    }
    // The accounts joined by "/", a missing one as an empty text.
    QString accounts(const QString& table, const QVariant& code, const QString& columns) {
        // concat_ws skips NULL together with its separator, so each column is wrapped in coalesce
        // to keep its place: 3199 and no supplier account give "3199/", not "3199". The column
        // list must be separated by a comma and one blank; written as "a,b" it would become a
        // single coalesce(a,b, '') and return one account. NULL and an empty text look the same in
        // the result.
        QStringList parts;
        for (const QString& c : columns.split(QStringLiteral(", ")))
            parts << QStringLiteral("coalesce(%1, '')").arg(c);
        return fx->db()
            .scalar(QStringLiteral("SELECT concat_ws('/', %1) FROM %2 WHERE kod = ?")
                        .arg(parts.join(QStringLiteral(", ")), table),
                    {code})
            .toString();
    }

private slots:
    void initTestCase() { fx = std::make_unique<SettingsFixture>(QStringLiteral("cv_szamla_fokonyv_2026")); }
    void cleanupTestCase() { fx.reset(); }
    // Reset has to come first, because chart and groups insert the same rows again before each
    // test.
    void init() {
        fx->Reset();
        chart();
        groups();
    }

    // A rule counts its conditions; it needs one that is not the classification alone, an account, and
    // a value for every ticked condition.
    void ruleCountsItsConditions_data() {
        QTest::addColumn<QStringList>("ticked"); // "group1", "kn", "service"
        QTest::addColumn<bool>("withAccount");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("score");
        // The classification counts towards the score like the other conditions, so group and
        // classification make 2, although it may not stand alone.
        QTest::newRow("group and classification")
            << QStringList{"group1", "service"} << true << QString() << 2;
        QTest::newRow("commodity code and classification")
            << QStringList{"kn", "service"} << true << QString() << 2;
        QTest::newRow("no condition") << QStringList{} << true << "Adjon meg legalább egy feltételt!" << 0;
        QTest::newRow("no account") << QStringList{"group1"} << false
                                    << "Adjon meg legalább egy főkönyvi számlaszámot!" << 0;
        QTest::newRow("classification alone")
            << QStringList{"service"} << true << "A besorolás nem szerepelhet egyedüli feltételként!" << 0;
        // The first group is complete here, so the second tick is the one thing to refuse.
        QTest::newRow("ticked condition without a value")
            << QStringList{"group1", "empty"} << true
            << "A megjelölt feltételhez válasszon értéket, vagy vegye ki a jelölést!" << 0;
    }
    void ruleCountsItsConditions() {
        QFETCH(QStringList, ticked);
        QFETCH(bool, withAccount);
        QFETCH(QString, warning);
        QFETCH(int, score);
        // Gives the commodity code box an entry for findData to find.
        fx->db().exec(QStringLiteral(
            "INSERT INTO nomenklatura (kod, mee, megnevezes) VALUES ('84713000', 'db', 'Gépek')"));
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("BeallitINTMTermekAlapertelmezesForm"), [&](QDialog& d) {
            auto& rule = static_cast<TBeallitINTMTermekAlapertelmezesForm&>(d);
            QCOMPARE(rule.chbArucsop[0]->text(), QStringLiteral("1. csoport"));
            // The box is ticked before a value is chosen, since the list beside an unticked
            // condition is disabled. click() is used so that the box's handlers run as they do for
            // a user.
            if (ticked.contains(QStringLiteral("group1"))) {
                rule.chbArucsop[0]->click();
                rule.cbArucsop[0]->setCurrentIndex(rule.cbArucsop[0]->findText(QStringLiteral("Gépek")));
            }
            if (ticked.contains(QStringLiteral("empty")))
                rule.chbArucsop[1]->click();
            if (ticked.contains(QStringLiteral("kn"))) {
                rule.chbKNKOD->click();
                rule.cbKNKOD->setCurrentIndex(rule.cbKNKOD->findData(QStringLiteral("84713000")));
            }
            if (ticked.contains(QStringLiteral("service"))) {
                rule.chbSzolgaltatas->click();
                rule.cbSzolgaltatas->setCurrentIndex(
                    rule.cbSzolgaltatas->findText(QStringLiteral("Szolgáltatás")));
            }
            if (withAccount)
                rule.cbFokszamKiBelfold->setCurrentIndex(
                    rule.cbFokszamKiBelfold->findData(QStringLiteral("913")));
            if (!warning.isEmpty())
                dialogs.expect(DialogKind::Warning, QString());
            // A refusal leaves the window open, so the handler then has to close it with Mégse;
            // otherwise the click that opened it would not return and Run would hang.
            rule.btnOK->click();
            if (!warning.isEmpty())
                rule.btnMegse->click();
        });
        fx->Run(dialogs, [&](TBeallitform& form) {
            form.pgINTM->btnINTMUjFelt->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The text is compared after the run, and a refused rule must not have left a row behind.
        if (!warning.isEmpty()) {
            QCOMPARE(dialogs.last().text, warning);
            QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM arufokszam")), 0);
            return;
        }
        // The rule is written at once, not undone by the settings window's Cancel.
        QCOMPARE(fx->Count(QStringLiteral("SELECT pontszam FROM arufokszam")), score);
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT fokszamkibelfold FROM arufokszam")).toString(),
                 QStringLiteral("913"));
        // Both accepted rows tick the classification as Szolgáltatás, which is stored as 1.
        QCOMPARE(fx->Count(QStringLiteral("SELECT szolgaltatas FROM arufokszam")), 1);
    }

    // Unticking a condition of a rule removes it from the rule.
    void untickedConditionLeavesTheRule() {
        // The rule starts with two conditions and score 2, so removing one has a visible effect on
        // the score.
        fx->db().exec(QStringLiteral("INSERT INTO arufokszam (arucsop1, knkod, fokszamkibelfold, pontszam) "
                                     "VALUES (1, '84713000', '913', 2)"));
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("BeallitINTMTermekAlapertelmezesForm"), [&](QDialog& d) {
            auto& rule = static_cast<TBeallitINTMTermekAlapertelmezesForm&>(d);
            QVERIFY(rule.chbArucsop[0]->isChecked());
            QCOMPARE(rule.cbArucsop[0]->currentText(), QStringLiteral("Gépek"));
            QVERIFY(rule.chbKNKOD->isChecked());
            // Unticking must also disable the list, even though Gépek is still selected in it; on
            // OK the tick decides, not the selection.
            rule.chbArucsop[0]->click();
            QVERIFY(!rule.cbArucsop[0]->isEnabled());
            rule.btnOK->click();
        });
        fx->Run(dialogs, [&](TBeallitform& form) {
            // The page's list shows the group's name for the stored code 1.
            QCOMPARE(form.pgINTM->addARUFOKSZAM->recordCount(), 1);
            QCOMPARE(form.pgINTM->addARUFOKSZAM->fieldByName(QStringLiteral("LARUCSOP1")).asString(),
                     QStringLiteral("Gépek"));
            form.pgINTM->btnINTMModFelt->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The removed condition becomes NULL, not 0 or an empty text, and the score drops from 2
        // to 1.
        QVERIFY(fx->db().scalar(QStringLiteral("SELECT arucsop1 FROM arufokszam")).isNull());
        QCOMPARE(fx->Count(QStringLiteral("SELECT pontszam FROM arufokszam")), 1);
    }

    // Home customers (no country or the home country in any case) get the home accounts, the others
    // the foreign ones; without overwriting, a customer with an account keeps it.
    void customersGetTheirCountrysAccounts() {
        // One customer for each case: no country, the home country in capitals, a foreign country,
        // and a foreign country with an account already set.
        customer(1, QString());
        customer(2, QStringLiteral("MAGYARORSZÁG"));
        customer(3, QStringLiteral("Ausztria"));
        customer(4, QStringLiteral("Ausztria"), QStringLiteral("3199"));
        LedgerFillOptions options;
        options.customers = true;
        LedgerFill fill(fx->db());
        // Customer 4 is left out of the count because it has an account and overwrite is off,
        // which leaves 3 of 4.
        QCOMPARE(fill.CountRows(options), 3);
        QVERIFY(fill.Run(options, {}));
        const QString columns = QStringLiteral("fokszamvevo, fokszamszallito");
        QCOMPARE(accounts(QStringLiteral("ugyfel2"), 1, columns), QStringLiteral("311/454"));
        QCOMPARE(accounts(QStringLiteral("ugyfel2"), 2, columns), QStringLiteral("311/454"));
        QCOMPARE(accounts(QStringLiteral("ugyfel2"), 3, columns), QStringLiteral("312/455"));
        // The customer is skipped as a whole: its missing supplier account is not filled in
        // either.
        QCOMPARE(accounts(QStringLiteral("ugyfel2"), 4, columns), QStringLiteral("3199/"));
        // With overwrite on, 3199 gives way to the foreign default 312, and the supplier account
        // 455 is filled in as well.
        options.overwrite = true;
        QVERIFY(LedgerFill(fx->db()).Run(options, {}));
        QCOMPARE(accounts(QStringLiteral("ugyfel2"), 4, columns), QStringLiteral("312/455"));
    }

    // A product's accounts come from the rule with the most matching conditions, even an empty one;
    // a service that is also a finished product counts as goods.
    void productsFollowTheirRules() {
        // The rule matches products of group Gépek, names a home sales account and leaves the
        // purchase account empty.
        fx->db().exec(
            QStringLiteral("INSERT INTO arufokszam (arucsop1, fokszamkibelfold, fokszambe, pontszam) "
                           "VALUES (1, '913', '', 1)"));
        // Product 1 matches the rule. The others are in group 2, which no rule covers: 2 is a
        // service, 3 a service that is also a finished product, and 4 has its own purchase
        // account.
        product(1, 0, 0, 1);
        product(2, 1, 0, 2);
        product(3, 1, 1, 2);
        product(4, 0, 0, 2, QStringLiteral("8199"));
        LedgerFillOptions options;
        options.products = true;
        QVERIFY(LedgerFill(fx->db()).Run(options, {}));
        const QString columns = QStringLiteral("fokszamkibelfold, fokszamkikulfold, fokszambe");
        // The rule is taken as a whole. Its empty accounts are not topped up from the defaults, or
        // the result would be 913/912/811.
        QCOMPARE(accounts(QStringLiteral("aru2"), 1, columns), QStringLiteral("913//"));
        QCOMPARE(accounts(QStringLiteral("aru2"), 2, columns), QStringLiteral("921/922/812"));
        QCOMPARE(accounts(QStringLiteral("aru2"), 3, columns), QStringLiteral("911/912/811"));
        // One account already set is enough for the product to be skipped without overwriting, so
        // both sales accounts stay empty.
        QCOMPARE(accounts(QStringLiteral("aru2"), 4, columns), QStringLiteral("//8199"));
    }

    // An abort rolls the whole fill back.
    void abortLeavesEveryRowAsItWas() {
        // There must be enough rows for the fill to ask a second time before it ends; with too few
        // it would finish without an abort.
        for (int code = 1; code <= 25; ++code)
            customer(code, QString());
        LedgerFillOptions options;
        options.customers = true;
        int asked = 0;
        // The callback gets the number of rows done and stops the fill by returning false. Being
        // asked exactly twice means the first call came below 20 rows and was let through, and the
        // second came at 20 or more.
        const bool done = LedgerFill(fx->db()).Run(options, [&](int rows) {
            ++asked;
            return rows < 20;
        });
        QVERIFY(!done);
        QCOMPARE(asked, 2);
        // The rows handled before the abort must be undone too, not just the remaining ones left
        // alone.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM ugyfel2 WHERE fokszamvevo IS NOT NULL")), 0);
        // A transaction left open would take in whatever is next executed on this connection.
        QVERIFY(!fx->db().inTransaction());
    }

    // The fill dialog stores the page's defaults before it fills, even when the settings window is
    // then cancelled.
    void fillDialogStoresThePagesDefaultsFirst() {
        customer(1, QString());
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("BeallitINTMFokszamFeltoltForm"), [&](QDialog& d) {
            auto& fill = static_cast<TBeallitINTMFokszamFeltoltForm&>(d);
            // isVisibleTo asks whether the panel would show within its window, so the answer does
            // not depend on the window itself being on screen.
            QVERIFY(!fill.pnlProgress->isVisibleTo(&fill));
            // Expectations are added inside the handler, each just before the click that raises
            // it. Starting with nothing ticked gives the warning and leaves the window open, so
            // the customers can be ticked and the fill started again.
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_BEALL_INTM_FOKFELTOLT_NINCSJELOLT"));
            fill.btnIndit->click();
            fill.cbUgyfelek->setChecked(true);
            dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_BEALL_INTM_FOKFELTOLT_KEZD"))
                .answer(mrYes);
            dialogs.expect(DialogKind::Information, QStringLiteral("MSG_BEALL_INTM_FOKFELTOLT_VEGE"));
            fill.btnIndit->click();
        });
        fx->Run(dialogs, [&](TBeallitform& form) {
            // The home account goes from the stored 311 to 312 on the page, without being saved
            // there. Customer 1 has no country and so counts as home: 312 on it shows that the
            // fill used the page's value and not the old setting.
            QComboBox* home = form.pgINTM->cbINTMVevoBelfold;
            home->setCurrentIndex(home->findData(QStringLiteral("312")));
            form.pgINTM->btnINTMFeltolt->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("A feltöltés sikeresen befejeződött."));
        // The settings window was closed with Cancel, yet the setting holds the new account,
        // because starting the fill had already stored it.
        QCOMPARE(fx->Setting(QStringLiteral("Belfoldi vevo fokonyvi szam")), QStringLiteral("312"));
        QCOMPARE(accounts(QStringLiteral("ugyfel2"), 1, QStringLiteral("fokszamvevo")),
                 QStringLiteral("312"));
    }

    // Without the right to modify customers, customers cannot be chosen for the fill.
    void fillNeedsTheRightToModify() {
        // Set before the run, so that the right is already missing when the fill dialog opens.
        fx->DeniedRights = {QStringLiteral("UGYFEL_MODOSITAS")};
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("BeallitINTMFokszamFeltoltForm"), [&](QDialog& d) {
            auto& fill = static_cast<TBeallitINTMFokszamFeltoltForm&>(d);
            QVERIFY(!fill.cbUgyfelek->isEnabled());
            // The rights are looked at separately: losing the one for customers leaves products
            // free to be chosen.
            QVERIFY(fill.cbTermekek->isEnabled());
            fill.btnMegse->click();
        });
        fx->Run(dialogs, [&](TBeallitform& form) {
            form.pgINTM->btnINTMFeltolt->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The VAT rate's accounts are posted on OK and left as they were on Mégse.
    void vatRateAccounts() {
        // Leaves a single rate, so the data set opens on it and the dialog has no other row to
        // show.
        fx->db().exec(QStringLiteral(
            "DELETE FROM afakulcs; INSERT INTO afakulcs (kod, megnevezes) VALUES ('27', '27 %')"));
        SqlDataSet rates(QStringLiteral("AfakulcsQ"), &fx->db());
        rates.setSql(QStringLiteral("select * from afakulcs order by sorszam"));
        // Names the table and the key column by which an edited row is written back; the query
        // alone is used for reading.
        rates.setUpdateTable(QStringLiteral("AFAKULCS"), QStringLiteral("KOD"));
        rates.open();
        // Declared after the data set it works on, so it is destroyed first. The same dialog
        // object is run twice below.
        TBeallitAfaFokszamForm dialog(rates, fx->dm());
        ScriptedDialogs dialogs;
        // The handler ignores its parameter and uses the test's own dialog, which has the concrete
        // type. It must be registered before Run, which returns after the dialog is closed.
        dialogs.whenShown(QStringLiteral("BeallitAfaFokszamForm"), [&](QDialog&) {
            QCOMPARE(dialog.cbAfakulcs->currentText(), QStringLiteral("27 %"));
            dialog.cbFokszamBejovo->setCurrentIndex(dialog.cbFokszamBejovo->findData(QStringLiteral("454")));
            dialog.cbFokszamKimeno->setCurrentIndex(dialog.cbFokszamKimeno->findData(QStringLiteral("311")));
            dialog.btnOK->click();
        });
        QCOMPARE(dialog.Run(), int(mrOk));
        QCOMPARE(accounts(QStringLiteral("afakulcs"), QStringLiteral("27"),
                          QStringLiteral("fokszambejovo, fokszamkimeno")),
                 QStringLiteral("454/311"));
        // Moves the incoming account away from 454 and then leaves with Mégse, so there is a real
        // change to be dropped.
        dialogs.whenShown(QStringLiteral("BeallitAfaFokszamForm"), [&](QDialog&) {
            dialog.cbFokszamBejovo->setCurrentIndex(0);
            dialog.btnMegse->click();
        });
        QCOMPARE(dialog.Run(), int(mrCancel));
        // Read from the table, so the change dropped in the dialog is shown not to have been
        // posted.
        QCOMPARE(accounts(QStringLiteral("afakulcs"), QStringLiteral("27"), QStringLiteral("fokszambejovo")),
                 QStringLiteral("454"));
    }
};

// Needs the .moc include below, as the Q_OBJECT class is defined in this .cpp file.
CV_TEST_MAIN(TestLedgerDialogs)
#include "test_ledgerdialogs.moc"
