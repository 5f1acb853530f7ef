// SPDX-License-Identifier: LicenseRef-Corvantis
// The VAT-rate order and hidden flag, the currency editor's save, the exchange-rate entries (a table
// of entries and the latest rate they leave in VALUTA.ARFOLYAM) and the currency delete, against a
// company schema, with the sentences the user reads.
#include "SettingsFixture.h"
#include "common/Language.h"
#include "common/ListPrintRequest.h"
#include "settings/codelists/CurrencyEditing.h"
#include "settings/codelists/TSValuta.h"
#include "settings/codelists/VatRateOrder.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::SettingsFixture;

namespace {

// Checks the code lists for VAT rates, currencies and exchange rates by calling their functions on
// a real schema and reading the tables back. init() seeds four VAT rates and two currencies, the
// default HUF with code 1 and EUR with code 2, and the tests rely on these codes. Functions that
// need a CurrencyContext get it from context(), whose callbacks store events and decimals in the
// test object for later comparison. Questions and warnings are queued in ScriptedDialogs before
// the call that raises them. The last text shown is then compared with the sentence the user
// reads.
struct Entry {
    // Subtracted from today's date, so 0 is today, 5 is five days back and -1 is tomorrow.
    int daysAgo;
    double rate;
    int answer = mrNone; // the answer to the overwrite question; mrNone: none expected
};

} // namespace

// Needed so that a QList<Entry> can be a column of the test data. The macro specialises a Qt
// template and has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Entry>)

class TestCurrencies : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsFixture> fx;
    // Filled by the logEvent callback of context(), in the order of the calls.
    QList<test::LoggedEvent> events;
    // The value -1 means that defaultCurrencySaved has not been called since init().
    int decimalsSaved = -1;

    CurrencyContext context() {
        // The 1 is the code of the default currency, HUF in the seeded rows. Refusing a rate for
        // currency 1, or its deletion, depends on it.
        CurrencyContext c{fx->db(), 1};
        c.logEvent = [this](int id, const QString& document, const QString& remark) {
            // LoggedEvent takes the remark before the document, while the callback receives them
            // the other way round. Both are QStrings, so a mix-up would compile.
            events.append({id, remark, document});
        };
        c.defaultCurrencySaved = [this](int unit, int) { decimalsSaved = unit; };
        return c;
    }
    void exec(const QString& sql) { fx->db().exec(sql); }
    // Gives the rates as letter=position in one string, such as 'A=1 C=2 B=3 =4'. The import rate
    // has an empty letter and shows as a bare '=4'. With NULL for the letter the joined text would
    // be NULL too, and string_agg would skip that rate.
    QString order() {
        return fx->db()
            .scalar(QStringLiteral(
                "SELECT string_agg(betukod || '=' || sorszam, ' ' ORDER BY sorszam) FROM afakulcs"))
            .toString();
    }

private slots:
    void initTestCase() { fx = std::make_unique<SettingsFixture>(QStringLiteral("cv_szamla_valuta_2026")); }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->Reset();
        events.clear();
        decimalsSaved = -1;
        // The positions 1, 3, 4, 5 have a gap, so a move can be seen to renumber them. EUR starts
        // with rate 0, the value expected wherever an entry is refused. The valuta table is not
        // emptied here, so codes 1 and 2 have to be free after fx->Reset().
        exec(QStringLiteral(
            "DELETE FROM arfolyam; DELETE FROM arlista; DELETE FROM afakulcs;"
            " INSERT INTO afakulcs (sorszam, kod, kulcs, betukod, megnevezes, rejtett, fokszambejovo) VALUES"
            " (1, '1', 27, 'A', 'Huszonhét', 0, '466'), (3, '2', 18, 'B', 'Tizennyolc', 0, '467'),"
            " (4, '3', 5, 'C', 'Öt', 0, '468'), (5, '4', 0, '', 'Import', 0, NULL);"
            " INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, kafa, knetto, "
            "afanelkul, nyelv,"
            " kbrutto, kvbrutto) VALUES (1, 'HUF', 1, 'Forint', 0, 0, 0, 0, 0, 0, 0),"
            " (2, 'EUR', 0, 'Euró', 2, 2, 2, 1, 1, 2, 2)"));
    }

    // A move swaps two positions and numbers the rates 1..n; the accounts stay with their rate. The
    // first rate cannot move up.
    void moveSwapsTwoPositions() {
        // The first argument is the code of the rate, not its position. Code 3 is letter C at
        // position 4; moving it by -1 swaps it with B at 3, and the renumbering gives A=1, C=2,
        // B=3 and the import rate 4.
        QVERIFY(MoveVatRate(fx->db(), QStringLiteral("3"), -1));
        QCOMPARE(order(), QStringLiteral("A=1 C=2 B=3 =4"));
        // The account 468 was seeded with C, which now stands at position 2. Had the move
        // exchanged contents instead of positions, 467 would be found here.
        QCOMPARE(fx->db()
                     .scalar(QStringLiteral("SELECT fokszambejovo FROM afakulcs WHERE sorszam = 2"))
                     .toString(),
                 QStringLiteral("468"));
        ScriptedDialogs dialogs;
        // Code 1 is the first rate and code 4 the last, so neither has a neighbour to swap with.
        // Both calls return false, change nothing and show no message.
        QVERIFY(!MoveVatRate(fx->db(), QStringLiteral("1"), -1));
        QVERIFY(!MoveVatRate(fx->db(), QStringLiteral("4"), 1));
        QCOMPARE(order(), QStringLiteral("A=1 C=2 B=3 =4"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The fixture column is SQL that runs on top of the seeded rates, and hidden is the flag
    // expected after the call. For a refused row that is the unchanged 0.
    void hideRules_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("hidden");
        QTest::newRow("booked rate")
            << "INSERT INTO konyv (afakod, mozgaskod) VALUES ('2', 'S')"
            << "2"
            << "Az áfakulcsot nem lehet rejtetté tenni, mert már történt rá könyvelés!" << 0;
        QTest::newRow("rate of a product")
            << "INSERT INTO aru2 (kod, afakod) VALUES (1, '2')"
            << "2"
            << "Az áfakulcsot nem lehet rejtetté tenni, mert már történt rá könyvelés!" << 0;
        // Hiding codes 2 and 3 leaves A and the import rate visible. The import rate has no letter
        // and does not count, so A is the last one and cannot be hidden.
        QTest::newRow("last lettered visible rate")
            << "UPDATE afakulcs SET rejtett = 1 WHERE kod IN ('2', '3')"
            << "1"
            << "Az utolsó látható áfakulcsot nem teheti rejtetté!" << 0;
        QTest::newRow("free rate") << QString() << "3" << QString() << 1;
        // The booking check applies to hiding alone. This rate starts hidden with an entry in
        // konyv, and the toggle still brings the flag back to 0 without a message.
        QTest::newRow("showing a booked rate") << "UPDATE afakulcs SET rejtett = 1 WHERE kod = '2';"
                                                  " INSERT INTO konyv (afakod, mozgaskod) VALUES ('2', 'S')"
                                               << "2" << QString() << 0;
    }
    void hideRules() {
        QFETCH(QString, fixture);
        QFETCH(QString, code);
        QFETCH(QString, warning);
        QFETCH(int, hidden);
        if (!fixture.isEmpty())
            exec(fixture);
        ScriptedDialogs dialogs;
        if (!warning.isEmpty())
            dialogs.expect(DialogKind::Warning, QString());
        // The function returns true exactly when no warning is expected, so one comparison covers
        // both outcomes.
        QCOMPARE(ToggleVatRateHidden(fx->db(), code), warning.isEmpty());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        if (!warning.isEmpty())
            QCOMPARE(dialogs.last().text, warning);
        // Read back from the table, because a refusal that returned false but had already changed
        // the flag would pass the check above.
        QCOMPARE(
            fx->db().scalar(QStringLiteral("SELECT rejtett FROM afakulcs WHERE kod = ?"), {code}).toInt(),
            hidden);
    }

    // A currency made in English gets its description in every language; a second one with the same
    // letters is refused.
    void newCurrencyKeepsOneDescription() {
        SetCurrentLanguage(QStringLiteral("LAN2"));
        CurrencyContext c = context();
        QVariantMap row = NewCurrencyRow(fx->db());
        row.insert(QStringLiteral("VALUTANEM"), QStringLiteral("USD"));
        // With LAN2 as the current language the description is given under LEIRAS2. The save has
        // to copy it to the base column and the other languages, as the query below compares them
        // with leiras.
        row.insert(QStringLiteral("LEIRAS2"), QStringLiteral("US dollar"));
        ScriptedDialogs dialogs;
        QCOMPARE(int(SaveCurrency(row, true, c)), int(CodeListSaveResult::Saved));
        QCOMPARE(fx->db()
                     .scalar(QStringLiteral(
                         "SELECT count(*) FROM valuta WHERE valutanem = 'USD' AND leiras = 'US dollar' AND"
                         " leiras2 = leiras AND leiras3 = leiras AND leiras6 = leiras"))
                     .toInt(),
                 1);
        QCOMPARE(events.last().id, 12011);
        QCOMPARE(events.last().document, QStringLiteral("USD"));
        QVariantMap again = NewCurrencyRow(fx->db());
        // Lower case on purpose of the check: 'usd' must count as the same currency as the stored
        // 'USD'.
        again.insert(QStringLiteral("VALUTANEM"), QStringLiteral("usd"));
        again.insert(QStringLiteral("LEIRAS2"), QStringLiteral("Dollar"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DUPLA_VALUTANEMKOD"));
        QCOMPARE(int(SaveCurrency(again, true, c)), int(CodeListSaveResult::Refused));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Different net, gross and gross-total decimals ask first; No stores nothing. Saving the default
    // currency writes the settings' decimals.
    void decimalsQuestionAndDefaultCurrency() {
        CurrencyContext c = context();
        // Starts from the keys of a new row and overwrites them with the stored values of currency
        // 1. The field names are put in upper case because that is how the row's keys are written,
        // and a lower-case key would be a second entry in the map.
        QVariantMap row = NewCurrencyRow(fx->db());
        QSqlQuery q = fx->db().exec(QStringLiteral("SELECT * FROM valuta WHERE valutakod = 1"));
        q.next();
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i).toUpper(), q.value(i));
        // Net and gross agree at 2, but the gross total has 0, and that one difference brings up
        // the question. The unit price decimals, 4, are not among the values the question names.
        row.insert(QStringLiteral("KEGYSEGAR"), 4);
        row.insert(QStringLiteral("KNETTO"), 2);
        row.insert(QStringLiteral("KBRUTTO"), 2);
        row.insert(QStringLiteral("KVBRUTTO"), 0);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
        QCOMPARE(int(SaveCurrency(row, false, c)), int(CodeListSaveResult::Refused));
        QVERIFY(dialogs.last().text.startsWith(QStringLiteral(
            "Egymástól különböző kerekítést adott meg a nettó, bruttó, bruttó végösszegek tizedeseihez.")));
        QVERIFY(dialogs.last().text.endsWith(
            QStringLiteral("\r\n\r\nBiztos benne, hogy elmenti a beállított értékeket?")));
        // After No the setting still has no row, so the question comes before anything is written.
        QCOMPARE(fx->Setting(QStringLiteral("Egysegarnal tizedesek")), QStringLiteral("<nincs>"));
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        // The same row again with Yes. The false says that the currency already exists, so the
        // event is 12025 and not the 12011 of a new one.
        QCOMPARE(int(SaveCurrency(row, false, c)), int(CodeListSaveResult::Saved));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->Setting(QStringLiteral("Egysegarnal tizedesek")), QStringLiteral("4"));
        QCOMPARE(fx->Setting(QStringLiteral("Netto erteknel tizedesek")), QStringLiteral("2"));
        // The callback received the unit price decimals of the saved row, so the program can take
        // over the new value.
        QCOMPARE(decimalsSaved, 4);
        QCOMPARE(events.last().id, 12025);
    }

    // The warning belongs to the last entry of a row. The column latest is the rate expected in
    // valuta for EUR, and rows the number of rates left in arfolyam.
    void rateEntries_data() {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<double>("latest");
        QTest::addColumn<int>("rows");
        QTest::newRow("one rate") << QList<Entry>{{0, 400}} << QString() << 400.0 << 1;
        // The entry for five days ago is made second but is older, so both rows are stored while
        // valuta keeps 390, the rate of the later day.
        QTest::newRow("an earlier day after a later one")
            << QList<Entry>{{1, 390}, {5, 380}} << QString() << 390.0 << 2;
        QTest::newRow("the same day overwritten")
            << QList<Entry>{{2, 390}, {2, 395, mrYes}} << QString() << 395.0 << 1;
        // After No a warning follows the question, the old rate 390 stays and no second row is
        // made. Compare the row above, where Yes replaces 390 by 395 in place.
        QTest::newRow("the same day kept") << QList<Entry>{{2, 390}, {2, 395, mrNo}}
                                           << "Naponta valutánként egy árfolyam rögzíthető!" << 390.0 << 1;
        QTest::newRow("zero rate") << QList<Entry>{{0, 0}} << "Nem adhat meg 0 árfolyamot" << 0.0 << 0;
        // A rate above 100000 is not refused: 250000 is stored as 100000 without a message.
        QTest::newRow("above the limit") << QList<Entry>{{0, 250000}} << QString() << 100000.0 << 1;
        QTest::newRow("a day to come")
            << QList<Entry>{{-1, 400}} << "Az árfolyam dátuma nem lehet későbbi a mai napnál!" << 0.0 << 0;
    }
    void rateEntries() {
        QFETCH(QList<Entry>, entries);
        QFETCH(QString, warning);
        QFETCH(double, latest);
        QFETCH(int, rows);
        CurrencyContext c = context();
        ScriptedDialogs dialogs;
        for (const Entry& e : entries) {
            if (e.answer != mrNone)
                dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_EGY_NAPRA_KET_ARFOLYAM"))
                    .answer(e.answer);
            // A warning is queued after a No, or for the last entry when the row has a warning and
            // no question is expected. For the kept day, the first entry (390) gets none and the
            // second gets question and warning; the zero rate gets its warning as the only entry.
            // Comparing addresses finds the last entry by position, even if an earlier one has the
            // same values.
            if (e.answer == mrNo || (&e == &entries.last() && !warning.isEmpty() && e.answer == mrNone))
                dialogs.expect(DialogKind::Warning, QString());
            RateEntry entry;
            entry.date = QDate::currentDate().addDays(-e.daysAgo);
            entry.currency = 2;
            entry.rate = e.rate;
            // The result is not looked at here; the dialogs, the rate in valuta and the number of
            // rows show what the call did.
            SaveExchangeRate(entry, c);
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        if (!warning.isEmpty())
            QCOMPARE(dialogs.last().text, warning);
        QCOMPARE(
            fx->db().scalar(QStringLiteral("SELECT arfolyam FROM valuta WHERE valutakod = 2")).toDouble(),
            latest);
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM arfolyam")), rows);
    }

    // Overwriting a day's rate is recorded as a change, with the old and the new rate.
    void overwrittenRateIsLoggedAsAChange() {
        CurrencyContext c = context();
        ScriptedDialogs dialogs;
        RateEntry first;
        // A fixed date gives the remarks a constant text. It must not be later than the day of the
        // run, as such a date is refused.
        first.date = QDate(2026, 3, 2);
        first.currency = 2;
        first.rate = 390.5;
        SaveExchangeRate(first, c);
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        // Copied from the first entry, so date and currency are the same and the save has to ask
        // about overwriting.
        RateEntry second = first;
        second.rate = 391;
        SaveExchangeRate(second, c);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Two saves, two events: the overwrite adds one change event and no further event for a
        // new rate.
        QCOMPARE(events.size(), 2);
        QCOMPARE(events[0].id, 12012);
        QCOMPARE(events[0].remark, QStringLiteral("Árfolyam dátuma: 2026.03.02.\r\nÁrfolyam: 390.5000"));
        QCOMPARE(events[1].id, 12044);
        // Rates are written with four decimals, so 390.5 becomes 390.5000 and 391 becomes
        // 391.0000.
        QCOMPARE(events[1].remark,
                 QStringLiteral("Árfolyam dátuma: 2026.03.02.\r\nÁrfolyam: \"390.5000\" -> \"391.0000\""));
        QCOMPARE(events[1].document, QStringLiteral("EUR"));
    }

    // The default currency gets no rate.
    void noRateForTheDefaultCurrency() {
        CurrencyContext c = context();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        RateEntry entry;
        // Today's date and a rate of 1 pass the other checks, so the refusal can come from the
        // currency alone.
        entry.date = QDate::currentDate();
        entry.currency = 1;
        entry.rate = 1;
        QCOMPARE(int(SaveExchangeRate(entry, c)), int(CodeListSaveResult::Refused));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("Alapvalutának nem adhat meg árfolyamot!"));
    }

    // The rate page's print button hands the rate list to the list printer with its caption, layout
    // file and settings key; without a printer it is disabled.
    void ratePrintThroughTheListPrinter() {
        exec(QStringLiteral("INSERT INTO arfolyam VALUES ('2026-01-05', 2, 390)"));
        QList<ListPrintRequest> printed;
        SetListPrinter([&](const ListPrintRequest& r) { printed << r; });
        // The printer callback is shared by the program and refers to the local list. The guard is
        // declared after that list, so it removes the callback before the list is destroyed, also
        // when a failed check leaves the test early.
        auto reset = qScopeGuard([] { SetListPrinter({}); });
        ScriptedDialogs dialogs;
        int rows = 0;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("ARFOLYAMHELY")));
            QVERIFY(form.pgValuta->btnNyomtat->isEnabled());
            form.pgValuta->btnNyomtat->click();
            // Read while the settings window is still open on the rate page, and compared after it
            // has closed.
            rows = fx->dm().Arfolyam.recordCount();
            // The shipped layout of the list fits its dataset in the three languages.
            QCOMPARE(printed.size(), 1);
            const QStringList problems = cv::test::ShippedLayoutProblems(printed[0]);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
            QVERIFY(form.SelectPage(QStringLiteral("VALUTAKARBHELY")));
            // The same frame serves the currency page, where the button is hidden. isVisibleTo()
            // asks relative to the frame, so the answer does not depend on whether the window
            // itself is on screen.
            QVERIFY(!form.pgValuta->btnNyomtat->isVisibleTo(form.pgValuta));
            form.Button2->click();
        });
        // Repeated outside the lambda because a failed check in there ends the lambda alone.
        // Without it printed[0] below could be read from an empty list.
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0].dataSetName, QStringLiteral("Arfolyam"));
        QCOMPARE(printed[0].caption, QStringLiteral("Árfolyamlista nyomtatása"));
        QVERIFY(printed[0].layoutFile.endsWith(QStringLiteral("arfolyamlista.ini")));
        QCOMPARE(printed[0].registryKey, QStringLiteral("Nyomtatás\\Árfolyamlista"));
        QCOMPARE(rows, 1);
    }

    // Deleting a currency takes its product prices, rates and stored product currency with it; one in
    // a price list is refused with the bare sentence.
    void currencyDelete() {
        // Ties EUR to a rate, to the third price of a product and to the stored product currency,
        // the three places the delete has to clear.
        exec(QStringLiteral("INSERT INTO arfolyam VALUES ('2026-01-05', 2, 390);"
                            " INSERT INTO aru2 (kod, afakod, valutakod3, vnetto3) VALUES (1, '1', 2, 12.5);"
                            " INSERT INTO beallit (cim, ertek) VALUES ('Termek alapvaluta', '2')"));
        CurrencyContext c = context();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QVERIFY(DeleteCurrency(c, 2, 0));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("Biztosan törölni kívánja?"));
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM valuta WHERE valutakod = 2")), 0);
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM arfolyam")), 0);
        // The product itself stays; its third price and the currency of that price are set to 0.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM aru2 WHERE valutakod3 = 0 AND vnetto3 = 0")),
                 1);
        QCOMPARE(fx->Setting(QStringLiteral("Termek alapvaluta")), QStringLiteral("<nincs>"));
        QCOMPARE(events.last().id, 12039);
        QCOMPARE(events.last().document, QStringLiteral("EUR"));

        // CHF has no rates or product prices, so its one tie is the price list, and that alone
        // must block the delete.
        exec(QStringLiteral(
            "INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, kafa, knetto,"
            " afanelkul, nyelv, kbrutto, kvbrutto) VALUES (3, 'CHF', 0, 'Frank', 2, 2, 2, 1, 1, 2, 2);"
            " INSERT INTO arlista (kod, nev, valutakod) VALUES (1, 'Svájci', 3)"));
        dialogs.expect(DialogKind::Warning, QString());
        QVERIFY(!DeleteCurrency(c, 3, 0));
        QCOMPARE(dialogs.last().text, QStringLiteral("Ezt a tételt nem lehet törölni!"));
        dialogs.expect(DialogKind::Warning, QString());
        // Currency 1 is the default named in the context. It is refused with its own sentence and
        // without the confirmation question, since just a warning is queued.
        QVERIFY(!DeleteCurrency(c, 1, 0));
        QCOMPARE(dialogs.last().text, QStringLiteral("Az alapértelmezett valutát nem törölheti!"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

CV_TEST_MAIN(TestCurrencies)
#include "test_currencies.moc"
