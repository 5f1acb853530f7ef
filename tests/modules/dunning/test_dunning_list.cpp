// SPDX-License-Identifier: LicenseRef-Corvantis
// The reminder list's filter record and its statement (every value bound), the spoiling of a reminder,
// the template saves with their default flag and switch-template chain, and the interest rates.
#include "DunningFixture.h"
#include "modules/dunning/DunningListQuery.h"
#include "modules/dunning/TBeallitFormDm.h"
#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"
#include "platform/Errors.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QSqlQuery>

using namespace cv;
using namespace cv::test;
using namespace dunning;

// Runs the dunning module's filter, spoiling, template and interest rate code against a database
// and compares the stored rows and the journal events with what is expected. The filter rows and
// the spoiling test share one fixture filled in initTestCase, so the spoiling test has to put back
// what it changes; the template and rate tests each build a fixture of their own. The filter test
// is data-driven: its records travel through QTest's columns as QVariants, and the metatype
// declaration is what makes QTest::addColumn and QFETCH accept them.
Q_DECLARE_METATYPE(dunning::TFizetesiFelszolitasokListaSzuresFormSzuroAdatok)

namespace {

// An empty list gives an empty string, which is what the rows that expect no reminder compare
// with.
QString numbers(const QList<int>& list) {
    QStringList parts;
    for (int n : list)
        parts << QString::number(n);
    return parts.join(QLatin1Char(','));
}

using Filter = TFizetesiFelszolitasokListaSzuresFormSzuroAdatok;

// Applies the setter to a default record, so a test row names just the fields it changes and the
// rest keep their "no condition" state.
Filter with(std::function<void(Filter&)> set) {
    Filter f;
    set(f);
    return f;
}

} // namespace

// The fixture is held by pointer because it is created in initTestCase and released in
// cleanupTestCase, not with the test object.
class TestDunningList : public QObject {
    Q_OBJECT
    std::unique_ptr<DunningFixture> fx;

private slots:
    // Reminders 1 to 5: 1 Alfa Kft. (1/2026), 2 Béta Kft. (2/2026, spoiled), 3 O'Brien Bt. (3/2026,
    // printed 10 days ago, the second template), 4 Alfa Kft. (1/2026 and 4/2026), 5 Gamma Zrt. (5/2026,
    // issued 20 days ago).
    void initTestCase() {
        fx = std::make_unique<DunningFixture>(QStringLiteral("dl_list"));
        TFizetesiFelszolitasokKiallitDm dm(fx->db());
        // The database works out the date, so the due dates follow the same clock as the
        // current_date used in the updates below.
        const QString due =
            fx->db().scalar(QStringLiteral("SELECT to_char(current_date - 30, 'YYYY-MM-DD')")).toString();
        const ReminderTemplate t = dm.Templates().first();
        const ReminderLetter letter{t.number, t.title, t.upperText, t.lowerText};
        // Each inner list is one issuing run, and a run makes one reminder per customer. Run one
        // gives reminders 1 to 3, run two puts two invoices of customer 1 into reminder 4, and run
        // three gives reminder 5. Since 1/2026 is issued again in run two, reminder 1 is later
        // expected as no longer valid although it was never spoiled.
        for (const QStringList& run :
             {QStringList{"1/2026;1;Alfa Kft.", "2/2026;2;Béta Kft.", "3/2026;3;O'Brien Bt."},
              QStringList{"1/2026;1;Alfa Kft.", "4/2026;1;Alfa Kft."}, QStringList{"5/2026;5;Gamma Zrt."}}) {
            QStringList rows;
            // Completes each row with the due date and the amount, for example "1/2026;1;Alfa
            // Kft.;<due>;1000".
            for (const QString& r : run)
                rows << r + QLatin1Char(';') + due + QStringLiteral(";1000");
            dm.SetInputTable(fx->FillInput(rows));
            dm.IssueReminders(letter, false);
        }
        // Only the printing date and the template of reminder 3 change; its issue date stays
        // today, so it still belongs to the "issued today" row.
        fx->db().exec(QStringLiteral("UPDATE dunning_fejlec SET nyomtatva = current_date - 10, sablon = "
                                     "(SELECT max(sorszam) FROM dunning_sablon) WHERE sorszam = 3"));
        // Twenty days back lies inside the window of 25 to 15 days that the "issued bounds" row
        // uses.
        fx->db().exec(
            QStringLiteral("UPDATE dunning_fejlec SET datum = current_date - 20 WHERE sorszam = 5"));
        QVERIFY(SpoilReminder(fx->db(), 2));
    }
    void cleanupTestCase() { fx.reset(); }

    // The last column is the start of the first filter line. An empty text there also means that
    // the statement must have no condition at all.
    void filterRecordGivesTheReminders_data() {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("line");
        const QDate today = QDate::currentDate();
        QTest::newRow("all grey and empty: no condition") << Filter() << "1,2,3,4,5"
                                                          << "";
        QTest::newRow("valid") << with([](Filter& f) { f.Ervenyben = 1; }) << "3,4,5"
                               << "Érvényben lévő felszólítások";
        // Reminder 2 lost its validity by being spoiled, reminder 1 by the later reminder for the
        // same invoice.
        QTest::newRow("not valid") << with([](Filter& f) { f.Ervenyben = 0; }) << "1,2"
                                   << "Érvénytvesztett felszólítások";
        QTest::newRow("spoiled") << with([](Filter& f) { f.Rontott = 1; }) << "2"
                                 << "Rontott felszólítások";
        QTest::newRow("not spoiled") << with([](Filter& f) { f.Rontott = 0; }) << "1,3,4,5"
                                     << "Nem-rontott felszólítások";
        QTest::newRow("printed") << with([](Filter& f) { f.Nyomtatva = 1; }) << "3"
                                 << "Kinyomtatott felszólítások";
        // Reminder 3 was printed 10 days ago, before the opening bound of 5 days ago, so nothing
        // is left.
        QTest::newRow("printed, but later than that") << with([today](Filter& f) {
            f.Nyomtatva = 1;
            f.NyomtatvaNyito = today.addDays(-5);
        }) << ""
                                                      << "Kinyomtatott felszólítások";
        // The same bound as above, but with the printed state left alone: it must be ignored, and
        // no filter line may appear.
        QTest::newRow("print dates count only when printed is ticked")
            << with([today](Filter& f) { f.NyomtatvaNyito = today.addDays(-5); }) << "1,2,3,4,5"
            << "";
        QTest::newRow("not printed") << with([](Filter& f) { f.Nyomtatva = 0; }) << "1,2,4,5"
                                     << "Még nem nyomtatott felszólítások";
        // The expected line stops before the date because the date changes from day to day; the
        // test compares only the beginning.
        QTest::newRow("issued bounds") << with([today](Filter& f) {
            f.KeltNyito = today.addDays(-25);
            f.KeltZaro = today.addDays(-15);
        }) << "5"
                                       << "Kelt nyitódátum: ";
        // Equal bounds must still find that day's reminders, so both ends are inclusive.
        QTest::newRow("issued today") << with([today](Filter& f) {
            f.KeltNyito = today;
            f.KeltZaro = today;
        }) << "1,2,3,4"
                                      << "Kelt nyitódátum: ";
        QTest::newRow("number bounds") << with([](Filter& f) {
            f.SorszamNyito = 2;
            f.SorszamZaro = 3;
        }) << "2,3"
                                       << "Nyitó sorszám: 2";
        // The filter line shows the template's name, not its code.
        QTest::newRow("template") << with([](Filter& f) {
            f.SablonKod = QStringLiteral("2");
            f.SablonNev = QStringLiteral("Második felszólítás");
        }) << "3"
                                  << "Sablon: Második felszólítás";
        QTest::newRow("customer pattern")
            << with([](Filter& f) { f.UgyfelNev = QStringLiteral("*Kft*"); }) << "1,2,4"
            << "Ügyfél: *Kft*";
        // With a bound value the apostrophe is an ordinary character and cannot end an SQL
        // literal.
        QTest::newRow("a name with an apostrophe")
            << with([](Filter& f) { f.UgyfelNev = QStringLiteral("O'Brien*"); }) << "3"
            << "Ügyfél: O'Brien*";
        // The ? stands for one character, so both invoices of reminder 4 (1/2026 and 4/2026)
        // match, yet its number may come back only once.
        QTest::newRow("invoice number: each reminder once")
            << with([](Filter& f) { f.Szamlaszam = QStringLiteral("?/2026"); }) << "1,2,3,4,5"
            << "Számlaszám: ?/2026";
        QTest::newRow("an invoice in two reminders")
            << with([](Filter& f) { f.Szamlaszam = QStringLiteral("1/2026"); }) << "1,4"
            << "Számlaszám: 1/2026";
        // Taken as plain text, the pattern fits no customer name, hence the empty result.
        QTest::newRow("a pattern that would be SQL")
            << with([](Filter& f) { f.UgyfelNev = QStringLiteral("x' OR '1'='1"); }) << ""
            << "Ügyfél: x' OR '1'='1";
    }
    void filterRecordGivesTheReminders() {
        QFETCH(Filter, filter);
        QFETCH(QString, expected);
        QFETCH(QString, line);
        const ReminderListStatement s = BuildReminderListStatement(filter);
        QCOMPARE(numbers(ReadReminderNumbers(fx->db(), s)), expected);
        // The filtered flag, the WHERE clause and the filter lines have to agree: all present or
        // all absent.
        QCOMPARE(s.filtered, !line.isEmpty());
        QCOMPARE(s.sql.contains(QLatin1String("WHERE")), !line.isEmpty());
        // first() must not be called on an empty list, so the unfiltered rows skip this check.
        if (!line.isEmpty())
            QVERIFY2(s.filterLines.first().startsWith(line),
                     qPrintable(s.filterLines.join(QLatin1Char('|'))));
    }

    void spoilingOnce() {
        // Drops the events left by the setup, which spoiled reminder 2, so that the count below
        // covers this test alone.
        fx->journal.events.clear();
        // Restores reminder 4 when the scope ends, also when a check fails and returns early. The
        // filter rows use the same data and expect 4 to be valid and not spoiled.
        const test::Finally unspoilt([this] {
            fx->db().exec(
                QStringLiteral("UPDATE dunning_fejlec SET rontott = 0, ervenyben = 1 WHERE sorszam = 4"));
        });
        QVERIFY(SpoilReminder(fx->db(), 4));
        // The second call reports that nothing was done; the single event checked below shows that
        // it recorded nothing either.
        QVERIFY(!SpoilReminder(fx->db(), 4));
        QSqlQuery q =
            fx->db().exec(QStringLiteral("SELECT rontott, ervenyben FROM dunning_fejlec WHERE sorszam = 4"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // Spoiling takes away the validity in the same step.
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(fx->journal.events.size(), 1);
        QCOMPARE(fx->journal.events[0].id, 11021);
        QCOMPARE(fx->journal.events[0].documentNumber, QStringLiteral("4"));
    }

    void templateDefaultAndChain() {
        DunningFixture t(QStringLiteral("dl_templates"));
        TBeallitFormDm dm(t.db());
        // Leaves an empty table, so that state() lists just the templates made here.
        t.db().exec(QStringLiteral("DELETE FROM dunning_sablon"));
        const int a = dm.CreateTemplate(TemplateTable::Reminder, {QStringLiteral("A")}, 1);
        const int b = dm.CreateTemplate(TemplateTable::Reminder, {QStringLiteral("B")}, 1);
        const int c = dm.CreateTemplate(TemplateTable::Reminder, {QStringLiteral("C")}, 1);
        // Loads the record first so that the fields not named here keep their stored values. A
        // follower of 0 means that no template follows.
        auto save = [&](int n, int follower, bool isDefault) {
            TemplateRecord r = dm.LoadTemplate(TemplateTable::Reminder, n);
            r.follower = follower;
            r.isDefault = isDefault;
            r.title = QStringLiteral("Levél ") + r.names[0];
            dm.SaveTemplate(TemplateTable::Reminder, r, false);
        };
        // Gives one text per template: its name, the name of the template before it ("-" if none)
        // and the default flag. "B<A 0" reads: B follows A and is not the default. The link is
        // stored on the following template, in elozosablon, while the record being saved names its
        // follower.
        auto state = [&] {
            QStringList v;
            QSqlQuery q = t.db().exec(
                QStringLiteral("SELECT s.megnevezes, coalesce(e.megnevezes, '-'), s.alapertelmezett "
                               "FROM dunning_sablon s LEFT JOIN dunning_sablon e ON e.sorszam = "
                               "s.elozosablon ORDER BY s.megnevezes"));
            while (q.next())
                v << q.value(0).toString() + QLatin1Char('<') + q.value(1).toString() + QLatin1Char(' ') +
                         q.value(2).toString();
            return v;
        };
        save(a, b, true);
        QCOMPARE(state(), (QStringList{"A<- 1", "B<A 0", "C<- 0"}));
        // Claims B for C and makes C the default; both must be taken from A, which is not saved
        // itself.
        save(c, b, true);
        // B follows C only; exactly one default.
        QCOMPARE(state(), (QStringList{"A<- 0", "B<C 0", "C<- 1"}));
        // A's follower reads as 0 because B now points to C.
        QCOMPARE(dm.LoadTemplate(TemplateTable::Reminder, a).follower, 0);
        save(c, 0, true);
        QCOMPARE(state(), (QStringList{"A<- 0", "B<- 0", "C<- 1"}));
        // Puts A back into a chain, without the default flag, so that the deletion meets a
        // template that has a follower.
        save(a, c, false);
        dm.DeleteTemplate(TemplateTable::Reminder, a);
        QCOMPARE(state(), (QStringList{"B<- 0", "C<- 1"}));
        QCOMPARE(t.journal.events.last().id, 12080);
        QCOMPARE(t.journal.events.last().remark, QStringLiteral("Cím: Levél A"));
        // The names of the six languages stay in their own columns.
        TemplateRecord r = dm.LoadTemplate(TemplateTable::Reminder, b);
        r.names = QStringList{"B", "B en", "B de", "B 4", "B 5", "B 6"};
        r.language = 2;
        r.title = QStringLiteral("Levél B");
        dm.SaveTemplate(TemplateTable::Reminder, r, false);
        // Reading the last two names and the language together shows up a value that landed in a
        // neighbouring column.
        QCOMPARE(t.db()
                     .scalar(QStringLiteral(
                                 "SELECT concat_ws('|', megnevezes5, megnevezes6, nyelv) FROM dunning_sablon "
                                 "WHERE sorszam = ?"),
                             {b})
                     .toString(),
                 QStringLiteral("B 5|B 6|2"));
        QCOMPARE(t.journal.events.last().id, 12079);
        // The old title is empty because B was never passed to save(), which is where titles are
        // set.
        QCOMPARE(t.journal.events.last().remark,
                 QStringLiteral("Cím: Levél B\r\nMódosítás előtti cím: \r\nMódosítás előtti sablonnév: B"));
        // A new template's row exists while it is edited; Cancel takes it away.
        const int d = dm.CreateTemplate(TemplateTable::Reminder, {QStringLiteral("D")}, 1);
        QCOMPARE(t.Count(QStringLiteral("SELECT count(*) FROM dunning_sablon WHERE megnevezes = 'D'")), 1);
        dm.DropNewTemplate(TemplateTable::Reminder, d);
        QCOMPARE(t.Count(QStringLiteral("SELECT count(*) FROM dunning_sablon WHERE megnevezes = 'D'")), 0);
        try {
            // A name of blanks alone counts as missing.
            dm.CreateTemplate(TemplateTable::Reminder, {QStringLiteral("  ")}, 1);
            QFAIL("a template without a name was made");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), QStringLiteral("A megnevezés megadása kötelező!"));
        }
    }

    void interestRates() {
        DunningFixture t(QStringLiteral("dl_rates"));
        TBeallitFormDm dm(t.db());
        const QDate first(2026, 7, 1);
        // A null date as the first argument adds a new rate; a valid one names the rate to be
        // changed, as further down.
        dm.SaveInterestRate(QDate(), {first, 9.5});
        QCOMPARE(t.journal.events.last().id, 12081);
        QCOMPARE(t.journal.events.last().remark, QStringLiteral("Kamat: 9.5%"));
        try {
            dm.SaveInterestRate(QDate(), {first, 11});
            QFAIL("a second rate on one date was saved");
        } catch (const EDbError& e) {
            // 23505 is PostgreSQL's unique violation: the database itself refuses a second rate
            // for one date.
            QCOMPARE(e.sqlState(), QStringLiteral("23505"));
        }
        // Keeps the date and changes the percentage, so the row replaces itself and does not
        // collide with its own key.
        dm.SaveInterestRate(first, {first, 10});
        QCOMPARE(t.journal.events.last().id, 12082);
        QCOMPARE(t.journal.events.last().remark,
                 QStringLiteral(
                     "Kamat: 10%\r\nMódosítás előtti kamat:9.5%\r\nMódosítás előtti dátum: 2026.07.01."));
        // Still one rate: the refused save left no row and the change added none.
        QCOMPARE(dm.InterestRates().size(), 1);
        QCOMPARE(dm.InterestRates().first().percent, 10.0);
        double percent = 0;
        // Passes if either decimal sign is accepted; the second text is tried only when the first
        // is refused.
        QVERIFY(TBeallitFormDm::ParsePercent(QStringLiteral("12,34567"), percent) ||
                TBeallitFormDm::ParsePercent(QStringLiteral("12.34567"), percent));
        // The value is rounded to four decimals: 12.34567 becomes 12.3457.
        QCOMPARE(percent, 12.3457);
        // Text that a number parser may accept but that is no usable rate must be refused:
        // not-a-number, too large, and negative.
        QVERIFY(!TBeallitFormDm::ParsePercent(QStringLiteral("nan"), percent));
        QVERIFY(!TBeallitFormDm::ParsePercent(QStringLiteral("1000"), percent));
        QVERIFY(!TBeallitFormDm::ParsePercent(QStringLiteral("-1"), percent));
        dm.DeleteInterestRate(first);
        QCOMPARE(t.journal.events.last().id, 12083);
        QCOMPARE(dm.InterestRates().size(), 0);
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included here,
// after the class.
CV_TEST_MAIN(TestDunningList)
#include "test_dunning_list.moc"
