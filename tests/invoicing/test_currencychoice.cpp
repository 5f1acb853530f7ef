// SPDX-License-Identifier: LicenseRef-Corvantis
// The currency choice before a document on a company schema: the base currency with rate 1 and no
// rate fields, a missing rate asked for and recorded (for today also as the currency's current rate),
// an older rate kept, a typed rate stored for the day shown (the day's row updated, not doubled) with
// its event and the current rate moved only by the latest day, the VAT rate following the rate, a
// rate of 0 refused, and a fixed currency.
#include "common/ExchangeRates.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "invoicing/currency/CurrencyChoice.h"
#include "invoicing/currency/TUjArfolyamForm.h"
#include "invoicing/currency/TValutaValasztForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace cv;
using cv::test::ScriptedDialogs;

// All tests share one database, and each takes a currency code of its own, so rates left by one
// test cannot disturb another. Window tests run the form through modalRunner and act on it in a
// whenShown handler, since runModal returns only once the window is closed. The rest call
// CurrencyChoice directly. The results are read back as a rate history, the currency's current
// rate and the logged events.
class TestCurrencyChoice : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // The logged rate events in order, each as its id and the text "number|remark". init empties
    // the list before each test.
    QList<QPair<int, QString>> events;
    // Taken once, so the rates entered and the dates expected are counted from the same day.
    const QDate today = QDate::currentDate();
    // Code 1 belongs to the base currency, so the others start from 2.
    int nextCurrency = 2;

    DbConnection& db() { return fx->db(); }

    // A currency of its own for each test, with the rates given (day offset from today -> rate).
    int currency(const QString& name, const QList<QPair<int, double>>& rates, double current = 0) {
        const int code = nextCurrency++;
        fx->currency(code, name, 2, 2, 2, 2, 2);
        // The current rate in valuta is kept apart from the daily rates in arfolyam. It is set on
        // its own here, so that a test can see which of the two a call has changed.
        db().exec("UPDATE valuta SET arfolyam = ? WHERE valutakod = ?", {current, code});
        for (const auto& r : rates)
            fx->insert("arfolyam", {{"valutakod", code},
                                    {"datum", today.addDays(r.first).toString(Qt::ISODate)},
                                    {"arfolyam", r.second}});
        return code;
    }

    QString rates(int code) {
        // Gives the history as "offset=rate" pairs in order of day, so a rate of 390 from three
        // days ago and one of 395.5 from today read "-3=390 0=395.5". Two rows for the same day
        // would both appear, which is how a doubled day is noticed.
        QSqlQuery q = db().exec(
            "SELECT CAST(datum AS date), arfolyam FROM arfolyam WHERE valutakod = ? ORDER BY datum", {code});
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1=%2")
                       .arg(q.value(0).toDate().daysTo(today) * -1)
                       .arg(q.value(1).toDouble());
        return out.join(' ');
    }

    double currentRate(int code) {
        return db().scalar("SELECT arfolyam FROM valuta WHERE valutakod = ?", {code}).toDouble();
    }

    static void choose(TValutaValasztForm& w, int code) {
        // The currency is found by its code, not by its place in the list. The click handler is
        // called explicitly, to act as a choice made by the user.
        w.ValutaCombo->setCurrentIndex(w.ValutaCombo->findData(code));
        w.ValutaComboClick();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        // The base currency has to be the same in three places: its row, the stored setting and
        // the session.
        fx->currency(1, "Ft", 2, 2, 2, 2, 2);
        fx->setting("Alapertelmezett valuta", "1");
        Session().BaseCurrencyCode = 1;
        SetExchangeRatePrecision(4);
        // Other events are left out, so events.value(0) is the first rate event of the test.
        Session().LogEvent = [this](int id, int, const QString& remark, const QString& number) {
            if (id == CurrencyChoice::kRateChangedEvent || id == CurrencyChoice::kRateAddedEvent)
                events << qMakePair(id, number + QLatin1Char('|') + remark);
        };
    }
    void cleanupTestCase() {
        // The hook captures this object and the session outlives it, so it is removed before the
        // object goes.
        Session().LogEvent = nullptr;
        fx.reset();
    }
    void init() {
        events.clear();
        // Set again before each test, because one of them switches it to 0.
        fx->setting("ArfolyamRogzites", "1");
    }

    void baseCurrencyHasRateOneAndNoRateFields() {
        TValutaValasztForm w(db());
        ScriptedDialogs dialogs;
        bool hidden = false, okEnabled = false;
        dialogs.whenShown("ValutaValasztForm", [&](QDialog&) {
            // Read while the window is open: once it is closed, isVisible would be false for the
            // panels in any case.
            hidden = !w.ArfolyamPanel->isVisible() && !w.KonyvelPanel->isVisible() &&
                     !w.panAFAArfolyam->isVisible();
            okEnabled = w.OKBtn->isEnabled();
            w.OKBtn->click();
        });
        QCOMPARE(modalRunner().runModal(w), int(mrOk));
        QVERIFY(hidden);
        QVERIFY(okEnabled);
        QCOMPARE(w.CurrencyName(), QString("Ft"));
        QCOMPARE(w.Rate(), 1.0);
        QCOMPARE(w.VatRate(), 1.0);
    }

    void missingRateIsAskedForAndRecordedForToday() {
        // The only rate is three days old, so there is none for today and the question has to
        // come.
        const int eur = currency("EUR", {{-3, 390.0}}, 390.0);
        TValutaValasztForm w(db());
        w.ShowVatRate = true;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_ARFOLYAM_ROGZITES")
            .saying(QStringLiteral(
                        "A megadott valutanemhez nincs árfolyam a %1 napra! Kívánja most felrögzíteni az "
                        "új árfolyamot?")
                        .arg(today.toString("yyyy.MM.dd.")))
            .answer(mrYes);
        dialogs.whenShown("UjArfolyamForm", [](QDialog& d) {
            auto& f = static_cast<TUjArfolyamForm&>(d);
            // OK is disabled until a rate is entered, and click() on a disabled button does
            // nothing, so the value has to be set first.
            QVERIFY(!f.OKBtn->isEnabled());
            f.ceArfolyam->setValue(395.5);
            f.OKBtn->click();
        });
        // This window opens first although it is scripted after the new rate window; handlers are
        // found by the window's name. The question and the new rate window both come up while this
        // handler is still running.
        dialogs.whenShown("ValutaValasztForm", [&](QDialog&) {
            choose(w, eur);
            w.OKBtn->click();
        });
        QCOMPARE(modalRunner().runModal(w), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(w.Rate(), 395.5);
        QCOMPARE(w.VatRate(), 395.5);
        QCOMPARE(w.ValutaDatum->text(), today.toString("yyyy.MM.dd."));
        // The older row stays and the new one is added for today, which also makes it the
        // currency's current rate.
        QCOMPARE(rates(eur), QString("-3=390 0=395.5"));
        QCOMPARE(currentRate(eur), 395.5);
    }

    // A new rate is typed in the program's notation; a text that is no number is told when the
    // field is left, and the window gives no rate.
    void newRateIsTypedInTheProgramsNotation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("decimal comma") << "395,25" << 395.25 << QString();
        QTest::newRow("group blank") << "1 395,5" << 1395.5 << QString();
        // The rate of 0 is only a filler: a row with a sentence expects no result to compare.
        QTest::newRow("no number") << "x3" << 0.0 << "Érvénytelen számot (x3) írt be.";
    }
    void newRateIsTypedInTheProgramsNotation() {
        QFETCH(QString, typed);
        QFETCH(double, rate);
        QFETCH(QString, sentence);
        TUjArfolyamForm f;
        ScriptedDialogs dialogs;
        if (!sentence.isEmpty())
            dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        dialogs.whenShown("UjArfolyamForm", [&](QDialog&) {
            // A widget receives the keyboard focus only in an active window, so the activation is
            // waited for before anything is typed.
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            f.ceArfolyam->setFocus();
            // The whole text is selected so that the typed one replaces it instead of being added
            // to it.
            f.ceArfolyam->selectAll();
            test::TypeText(QApplication::focusWidget(), typed);
            // click() called from code does not move the focus, so the field is left explicitly to
            // bring up the warning.
            if (!sentence.isEmpty())
                f.ceArfolyam->clearFocus();
            f.OKBtn->click();
        });
        const int result = modalRunner().runModal(f);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The window may end with OK exactly when no warning was expected.
        QCOMPARE(result == mrOk, sentence.isEmpty());
        if (sentence.isEmpty())
            QCOMPARE(f.ceArfolyam->value(), rate);
    }

    void answeringNoKeepsTheOlderRateWithItsDate() {
        const int usd = currency("USD", {{-5, 350.0}}, 350.0);
        TValutaValasztForm w(db());
        ScriptedDialogs dialogs;
        // After No the window stays usable with the last known rate: it shows the day of that rate
        // instead of today, and no row is written.
        dialogs.expect(DialogKind::Confirmation, "MSG_ARFOLYAM_ROGZITES").answer(mrNo);
        dialogs.whenShown("ValutaValasztForm", [&](QDialog&) {
            choose(w, usd);
            w.OKBtn->click();
        });
        QCOMPARE(modalRunner().runModal(w), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(w.Rate(), 350.0);
        QCOMPARE(w.ValutaDatum->text(), today.addDays(-5).toString("yyyy.MM.dd."));
        QCOMPARE(rates(usd), QString("-5=350"));
    }

    void rateGivenForAPastDayLeavesTheCurrentRate() {
        const int chf = currency("CHF", {}, 410.0);
        // The day given is not the today passed as the last argument, so the rate goes into the
        // history only. The current rate starts at 410, so a change to 405 would be seen.
        CurrencyChoice::RecordNewRate(db(), chf, today.addDays(-2), 405.0, today);
        QCOMPARE(rates(chf), QString("-2=405"));
        QCOMPARE(currentRate(chf), 410.0);
    }

    void typedRateUpdatesTheRowOfTheDayShown() {
        const int gbp = currency("GBP", {{0, 450.0}}, 450.0);
        TValutaValasztForm w(db());
        w.ShowVatRate = true;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_ROGZITARFOLYAM")
            .saying("Az árfolyam megváltozott! Rögzítsem az új árfolyamot a megadott napra?")
            .answer(mrYes);
        double vat = 0;
        dialogs.whenShown("ValutaValasztForm", [&](QDialog&) {
            choose(w, gbp);
            // setValue does not move the focus, so the handler for entering the field is called by
            // hand before the value changes.
            w.ceArfolyamEnter();
            w.ceArfolyam->setValue(452.25);
            w.OKBtn->click();
            vat = w.ceAFAArfolyam->value();
        });
        QCOMPARE(modalRunner().runModal(w), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // A single pair for day 0 shows that the day's row was changed from 450 and not joined by
        // a second one.
        QCOMPARE(rates(gbp), QString("0=452.25"));
        QCOMPARE(currentRate(gbp), 452.25);
        // The VAT rate followed the rate it equalled.
        QCOMPARE(vat, 452.25);
        QCOMPARE(events.value(0).first, CurrencyChoice::kRateChangedEvent);
        // The remark gives the day and both rates, with a decimal point whatever the locale. An
        // added rate, tested below, has only the new one.
        QCOMPARE(events.value(0).second,
                 QStringLiteral("GBP|Árfolyam dátuma: %1\nÁrfolyam: \"450\" -> \"452.25\"")
                     .arg(today.toString("yyyy.MM.dd.")));
    }

    void typedRateForADayWithoutARowAddsOne() {
        const int sek = currency("SEK", {{-4, 35.0}}, 35.0);
        // With the setting at 0, StoreTypedRate called directly still writes the rate.
        fx->setting("ArfolyamRogzites", "0");
        CurrencyChoice::StoreTypedRate(db(), sek, "SEK", today.addDays(-1), 35.0, 36.5);
        QCOMPARE(rates(sek), QString("-4=35 -1=36.5"));
        // Yesterday is later than the only other day, -4, so the current rate follows although the
        // day is not today.
        QCOMPARE(currentRate(sek), 36.5);
        QCOMPARE(events.value(0), qMakePair(CurrencyChoice::kRateAddedEvent,
                                            QStringLiteral("SEK|Árfolyam dátuma: %1\nÁrfolyam: 36.5")
                                                .arg(today.addDays(-1).toString("yyyy.MM.dd."))));
    }

    // The currency's current rate follows its latest day: a rate typed for an earlier day goes to
    // the rate history only.
    void typedRateMovesTheCurrentRateOnlyOnTheLatestDay_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("history");
        QTest::addColumn<double>("current");
        // Day -6 already has a row, so 300 becomes 301.5 there; day -2 is later, so the current
        // rate stays 320.
        QTest::newRow("an earlier day's row updated") << -6 << QString("-6=301.5 -2=320") << 320.0;
        QTest::newRow("an earlier day added") << -4 << QString("-6=300 -4=301.5 -2=320") << 320.0;
        QTest::newRow("the latest day's row updated") << -2 << QString("-6=300 -2=301.5") << 301.5;
        // Today is later than -2, so the added row becomes the latest and the current rate moves
        // to 301.5.
        QTest::newRow("a newer day added") << 0 << QString("-6=300 -2=320 0=301.5") << 301.5;
    }
    void typedRateMovesTheCurrentRateOnlyOnTheLatestDay() {
        QFETCH(int, day);
        QFETCH(QString, history);
        QFETCH(double, current);
        const int pln = currency("PLN", {{-6, 300.0}, {-2, 320.0}}, 320.0);
        // The same old and new rates are passed for every data row, so the differences in the
        // result come from the day alone.
        CurrencyChoice::StoreTypedRate(db(), pln, "PLN", today.addDays(day), 300.0, 301.5);
        QCOMPARE(rates(pln), history);
        QCOMPARE(currentRate(pln), current);
    }

    void rateChangeComparesTheOldRateAtEightDecimals_data() {
        QTest::addColumn<double>("oldRate");
        QTest::addColumn<double>("newRate");
        QTest::addColumn<bool>("changed");
        // Rounded to four decimals the old rate would equal the new one, 312.1235. It is compared
        // at eight decimals, so 312.12345678 counts as changed.
        QTest::newRow("more decimals than the precision") << 312.12345678 << 312.1235 << true;
        QTest::newRow("the same rate") << 312.1235 << 312.1235 << false;
        // The new rate is rounded to the precision first: 312.12349 becomes 312.1235, which is the
        // old rate.
        QTest::newRow("typed beyond the precision") << 312.1235 << 312.12349 << false;
    }
    void rateChangeComparesTheOldRateAtEightDecimals() {
        QFETCH(double, oldRate);
        QFETCH(double, newRate);
        QFETCH(bool, changed);
        QCOMPARE(CurrencyChoice::RateChanged(oldRate, newRate, 4), changed);
    }

    void rateOfZeroIsRefusedAndOkStaysDisabled() {
        const int nok = currency("NOK", {{0, 34.0}}, 34.0);
        TValutaValasztForm w(db());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {}).saying("Az árfolyam nem lehet 0!");
        // The result is read inside the handler while the window is still open, because the
        // refused OK does not close it. The start value of -1 is not mrOk, so the later check also
        // needs the handler's OK state to mean anything.
        int result = -1;
        bool okEnabled = true;
        dialogs.whenShown("ValutaValasztForm", [&](QDialog&) {
            choose(w, nok);
            w.ceArfolyamEnter();
            w.ceArfolyam->setValue(0);
            // Leaving the field; OK itself is disabled by the rate of 0.
            w.ceArfolyamExit();
            // OK is pressed although it is disabled, to show that the press neither closes the
            // window nor stores the 0.
            w.OKBtn->click();
            okEnabled = w.OKBtn->isEnabled();
            result = w.result();
        });
        modalRunner().runModal(w);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!okEnabled);
        QVERIFY(result != mrOk);
        QCOMPARE(rates(nok), QString("0=34"));
    }

    void fixedCurrencyIsShownDisabledWithTodaysRate() {
        const int dkk = currency("DKK", {{0, 52.0}}, 52.0);
        TValutaValasztForm w(db());
        w.FixedCurrency = true;
        w.ShowVatRate = true;
        // The currency is given by the caller before the window opens; choose() would act as the
        // user, who cannot change a fixed currency.
        w.SetCurrency(dkk);
        w.cbAfanelkul->setChecked(true);
        ScriptedDialogs dialogs;
        bool comboEnabled = true, boxEnabled = true;
        dialogs.whenShown("ValutaValasztForm", [&](QDialog&) {
            comboEnabled = w.ValutaCombo->isEnabled();
            boxEnabled = w.cbAfanelkul->isEnabled();
            // The picture is saved only when the environment variable names a folder, so an
            // ordinary run writes no file.
            if (const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR"); !shots.isEmpty())
                w.grab().save(shots + QStringLiteral("/ValutaValasztForm_fixed.png"));
            w.OKBtn->click();
        });
        QCOMPARE(modalRunner().runModal(w), int(mrOk));
        QVERIFY(!comboEnabled);
        QVERIFY(!boxEnabled);
        QCOMPARE(w.CurrencyName(), QString("DKK"));
        QCOMPARE(w.Rate(), 52.0);
        // The box was ticked before the window opened. It is disabled there, but its state still
        // counts in the result.
        QVERIFY(w.VatFree());
    }
};

CV_TEST_MAIN(TestCurrencyChoice)
#include "test_currencychoice.moc"
