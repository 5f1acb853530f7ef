// SPDX-License-Identifier: LicenseRef-Corvantis
// Issuing payment reminders: the late-payment interest, the host's input table, one reminder per
// customer with its items, the earlier reminders it invalidates, the successor template, the
// preview that writes nothing, a failure that leaves nothing, and the invalidation the invoice
// corrections call.
#include "DunningFixture.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/LateInterest.h"
#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"
#include "platform/Errors.h"
#include "support/TestMain.h"

#include <QSqlQuery>
#include <QTextDocument>

using namespace cv;
using namespace cv::test;
using dunning::TFizetesiFelszolitasokKiallitDm;

namespace {

// Runs the module against a real PostgreSQL schema and reads the outcome back with plain SQL. A
// typical test fills an input table with FillInput(), hands it over with SetInputTable() and
// issues or previews the letter from defaultLetter(). The due dates come from this helper, which
// asks the server for its date so that they agree with current_date in the SQL; the client's clock
// could be a day off around midnight. An offset of -10 gives the day ten days ago.
QString day(DbConnection& db, int offset) {
    return db.scalar(QStringLiteral("SELECT to_char(current_date + ?::integer, 'YYYY-MM-DD')"), {offset})
        .toString();
}

// Copies the first template unchanged into a letter. first() needs an element, so the fixture must
// have been made with its tables and default templates.
dunning::ReminderLetter defaultLetter(TFizetesiFelszolitasokKiallitDm& dm) {
    const dunning::ReminderTemplate t = dm.Templates().first();
    return {t.number, t.title, t.upperText, t.lowerText};
}

// Lets QTextDocument parse the stored HTML and give back bare text, so that the checks do not
// depend on the markup the module writes.
QString plain(const QString& rich) {
    QTextDocument d;
    d.setHtml(rich);
    return d.toPlainText();
}

} // namespace

class TestDunningIssue : public QObject {
    Q_OBJECT

private slots:
    void lateInterest_data() {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("today");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("interest");
        // 10 % since July, 12 % from 20 January.
        QTest::newRow("9 days at 10 %, 12 at 12 %: 246.58 + 394.52")
            << "2027-01-10"
            << "2027-01-31" << 0 << 100000.0 << 641.0;
        // The same 641.096 kept to two decimals. The row above shows where rounding happens: parts
        // rounded to whole units would give 247 + 395 = 642, so it is the sum that is rounded.
        QTest::newRow("two decimals") << "2027-01-10"
                                      << "2027-01-31" << 2 << 100000.0 << 641.1;
        // The due date itself bears no interest, today does: 36500 * 12 % / 365 = 12 for one day.
        // With 36500 a percentage point is worth 1 a day, so the expected values can be read off
        // the rates.
        QTest::newRow("due yesterday: one day") << "2027-01-30"
                                                << "2027-01-31" << 2 << 36500.0 << 12.0;
        QTest::newRow("due today: nothing") << "2027-01-31"
                                            << "2027-01-31" << 2 << 100000.0 << 0.0;
        // Twenty days late, but the first rate opens on 1 July: ten days at 10 make 100, and the
        // June days add nothing.
        QTest::newRow("before the first rate nothing") << "2026-06-20"
                                                       << "2026-07-10" << 2 << 36500.0 << 100.0;
        QTest::newRow("no rate at all: nothing") << "2026-05-01"
                                                 << "2026-06-30" << 2 << 100000.0 << 0.0;
        // The first day of a rate already bears it. Taking the rate valid on the due date would
        // give 10 here.
        QTest::newRow("rate from the day after the due date opens") << "2027-01-19"
                                                                    << "2027-01-20" << 2 << 36500.0 << 12.0;
        QTest::newRow("rate two days after splits") << "2027-01-18"
                                                    << "2027-01-20" << 2 << 36500.0 << 22.0;
        QTest::newRow("a credit gives a negative interest") << "2027-01-30"
                                                            << "2027-01-31" << 0 << -36500.0 << -12.0;
        // 1825 * 10 % / 365 is 0.5 for the single day; rounding halves to the even number would
        // give 0.
        QTest::newRow("a half rounds away from zero") << "2027-01-10"
                                                      << "2027-01-11" << 0 << 1825.0 << 1.0;
        QTest::newRow("a negative half too") << "2027-01-10"
                                             << "2027-01-11" << 0 << -1825.0 << -1.0;
    }
    void lateInterest() {
        QFETCH(QString, due);
        QFETCH(QString, today);
        QFETCH(int, decimals);
        QFETCH(double, amount);
        QFETCH(double, interest);
        // Percent a year, newest first, each valid from its date until the next one opens: the 10
        // % covers 1 July 2026 to 19 January 2027.
        const QList<dunning::InterestRate> rates = {{QDate(2027, 1, 20), 12.0}, {QDate(2026, 7, 1), 10.0}};
        QCOMPARE(dunning::CalcLateInterest(rates, decimals, QDate::fromString(due, Qt::ISODate), amount,
                                           QDate::fromString(today, Qt::ISODate)),
                 interest);
    }

    void interestOfTheInputFollowsTheSetting() {
        DunningFixture fx(QStringLiteral("dn_interest"));
        // 36.5 % a year on 1000 is 1 a day, so the interest equals the days overdue. The rate
        // opened 100 days ago and covers the oldest invoice's whole delay.
        fx.db().exec(QStringLiteral("INSERT INTO dunning_kamattabla VALUES (current_date - 100, 36.5)"));
        const QString input =
            fx.FillInput({QStringLiteral("1/2026;1;Alfa Kft.;%1;1000").arg(day(fx.db(), -10)),
                          QStringLiteral("2/2026;1;Alfa Kft.;%1;1000").arg(day(fx.db(), 0)),
                          QStringLiteral("3/2026;1;Alfa Kft.;%1;1000").arg(day(fx.db(), 1))});
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        dm.SetInputTable(input);
        auto interests = [&] {
            QStringList v;
            QSqlQuery q = fx.db().exec(
                QStringLiteral("SELECT coalesce(kamat::text, 'null') FROM %1 ORDER BY szamlaszam")
                    .arg(input));
            while (q.next())
                v << q.value(0).toString();
            return v;
        };
        // Customers() also works on the input table: with the setting on, it fills kamat. Without
        // the setting the column stays null, which is not the same as an interest of 0.
        QCOMPARE(dm.Customers().first().invoices, 3);
        QCOMPARE(interests(), (QStringList{"null", "null", "null"}));
        fx.db().exec(
            QStringLiteral("INSERT INTO beallit VALUES ('Fizetési felszólítás kamatszámítás', 'I')"));
        // The same object notices the row just added, so the setting is not kept from the first
        // call.
        dm.Customers();
        // Ten days at 36.5 % of 1000; due today: nothing yet; due tomorrow: not overdue.
        QCOMPARE(interests(), (QStringList{"10", "0", "null"}));
    }

    void inputTablesOfOneSession() {
        DunningFixture fx(QStringLiteral("dn_input"));
        const QString first = TFizetesiFelszolitasokKiallitDm::CreateInputTable(fx.db());
        QString second;
        // Inside a transaction of the host a name already taken does not spoil the host's work.
        fx.db().beginTrans();
        // After an error PostgreSQL refuses further statements in a transaction until a rollback.
        // A name clash that was not contained would therefore take this row with it, and the count
        // after the commit would be 0.
        fx.db().exec(QStringLiteral("INSERT INTO beallit VALUES ('host work', '1')"));
        for (int i = 0; i < 30; ++i)
            second = TFizetesiFelszolitasokKiallitDm::CreateInputTable(fx.db());
        fx.db().commitTrans();
        QVERIFY(first.startsWith(QLatin1String("dunning")));
        QVERIFY(first.mid(7).toInt() < 1000);
        QVERIFY(first != second);
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM beallit WHERE cim = 'host work'")), 1);
        QCOMPARE(
            fx.Count(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_name = '%1'")
                         .arg(first)),
            19);
    }

    void oneReminderPerCustomerWithItsInvoices() {
        DunningFixture fx(QStringLiteral("dn_issue"));
        const QString due = day(fx.db(), -20);
        // Customers are told apart by code and name together: code 7 comes with two names and
        // gives two reminders, while the rows without a code are joined by name. Five invoices
        // thus make three reminders.
        const QString input = fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(due),
                                            QStringLiteral("2/2026;7;Alfa Kft.;%1;2000").arg(due),
                                            QStringLiteral("3/2026;7;Alfa Bt.;%1;3000").arg(due),
                                            QStringLiteral("4/2026;;Béta Zrt.;%1;4000").arg(due),
                                            QStringLiteral("5/2026;;Béta Zrt.;%1;5000").arg(due)});
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        dm.SetInputTable(input);
        const QList<dunning::InputInvoice> beta = dm.Invoices(QVariant(), QStringLiteral("Béta Zrt."));
        QCOMPARE(beta.size(), 2);
        // This is 5/2026. Béta Zrt. keeps 4/2026, so its reminder is still issued, one item
        // shorter.
        dm.SetInvoiceSkipped(beta[1].id, true);
        const QList<int> numbers = dm.IssueReminders(defaultLetter(dm), false);
        QCOMPARE(numbers.size(), 3);
        QCOMPARE(TFizetesiFelszolitasokKiallitDm::NumberList(numbers),
                 QStringLiteral("(%1,%2,%3)").arg(numbers[0]).arg(numbers[1]).arg(numbers[2]));
        // Grouping by f.sorszam alone is enough for the other header columns because it is the
        // primary key. The inner join drops a header without items, which would then be missing
        // from the list below.
        QSqlQuery q = fx.db().exec(QStringLiteral(
            "SELECT f.cimzett_nev, coalesce(f.cimzett_kod::text, '-'), string_agg(t.szamlaszam, ',' ORDER BY "
            "t.szamlaszam), "
            "f.ervenyben, f.rontott, f.datum = current_date, f.sabloncim, f.cimzett_cim FROM dunning_fejlec "
            "f "
            "JOIN dunning_tetel t ON t.fejlec_sorszam = f.sorszam GROUP BY f.sorszam ORDER BY f.sorszam"));
        QStringList reminders;
        while (q.next()) {
            reminders << QStringLiteral("%1 %2: %3")
                             .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
            QCOMPARE(q.value(3).toInt(), 1);
            QCOMPARE(q.value(4).toInt(), 0);
            QVERIFY(q.value(5).toBool());
            QCOMPARE(q.value(6).toString(), QStringLiteral("Fizetési felszólítás"));
        }
        // The numbers follow the customer names, not the input: Alfa Bt. comes third in the rows
        // but gets the first reminder.
        QCOMPARE(reminders,
                 (QStringList{"Alfa Bt. 7: 3/2026", "Alfa Kft. 7: 1/2026,2/2026", "Béta Zrt. -: 4/2026"}));
        QCOMPARE(fx.journal.events.size(), 3);
        QCOMPARE(fx.journal.events[1].id, 10014);
        QCOMPARE(fx.journal.events[1].documentNumber, QString::number(numbers[1]));
        QCOMPARE(fx.journal.events[1].remark,
                 QStringLiteral("Korábbi felszólítás esetén sablonváltás: Nem\r\nÜgyfél sorszám: 7\r\n"
                                "Postázási cím: 1111 Budapest, Fő utca 1.\r\nSzámlaszámok: 1/2026, 2/2026"));
    }

    void aNewReminderInvalidatesTheEarlierOnesOfItsInvoices() {
        DunningFixture fx(QStringLiteral("dn_again"));
        const QString due = day(fx.db(), -20);
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        dm.SetInputTable(fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(due)}));
        const int first = dm.IssueReminders(defaultLetter(dm), false).first();
        // Same customer, different invoice: this reminder has to stay valid, since a new one
        // invalidates by invoice and not by customer.
        dm.SetInputTable(fx.FillInput({QStringLiteral("2/2026;7;Alfa Kft.;%1;1000").arg(due)}));
        const int other = dm.IssueReminders(defaultLetter(dm), false).first();
        dm.SetInputTable(fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(due)}));
        // This run covers 1/2026 again and so turns off the first reminder. Marking it spoiled
        // while ervenyben stays 1 leaves the invoice with one invalid and one spoiled reminder,
        // neither of which counts as an earlier one.
        const int spoiled = dm.IssueReminders(defaultLetter(dm), false).first();
        fx.db().exec(QStringLiteral("UPDATE dunning_fejlec SET rontott = 1, ervenyben = 1 WHERE sorszam = ?"),
                     {spoiled});

        dm.SetInputTable(fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(due)}));
        // The invoice is in no valid, not spoiled reminder: new.
        dm.ApplyAutoSkip(dunning::AutoSkip::OnlyEarlier);
        // The one row is skipped here and included again under OnlyNew, so ApplyAutoSkip() sets
        // the flags both ways and does not just add to what was skipped before.
        QCOMPARE(dm.CountIncluded(), 0);
        dm.ApplyAutoSkip(dunning::AutoSkip::OnlyNew);
        QCOMPARE(dm.CountIncluded(), 1);
        dm.ApplyAutoSkip(dunning::AutoSkip::All);
        const int last = dm.IssueReminders(defaultLetter(dm), false).first();
        // Two digits, valid then spoiled: 10 is a reminder in force, 00 one replaced by a later
        // one, 11 a spoiled one whose valid flag was left alone.
        auto flags = [&](int n) {
            QSqlQuery q = fx.db().exec(
                QStringLiteral("SELECT ervenyben, rontott FROM dunning_fejlec WHERE sorszam = ?"), {n});
            q.next();
            return QStringLiteral("%1%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
        };
        QCOMPARE(flags(first), QStringLiteral("00"));
        QCOMPARE(flags(other), QStringLiteral("10"));
        // Issuing passes over spoiled reminders, so the last run did not clear this flag although
        // it covers the same invoice.
        QCOMPARE(flags(spoiled), QStringLiteral("11"));
        QCOMPARE(flags(last), QStringLiteral("10"));
    }

    void successorTemplateGivesTitleAndTexts() {
        DunningFixture fx(QStringLiteral("dn_successor"));
        fx.db().exec(
            QStringLiteral("UPDATE dunning_sablon SET cim = 'Második levél', alsoszoveg = 'Kelt: [Dátum]', "
                           "nyelv = 2 WHERE alapertelmezett = 0"));
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        dm.SetInputTable(fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(day(fx.db(), -3))}));
        // The letter passed in is the default template's; the true argument puts the successor's
        // title, lower text and number in its place. The schema holds no earlier reminder, so the
        // argument alone is enough.
        const int n = dm.IssueReminders(defaultLetter(dm), true).first();
        QSqlQuery q = fx.db().exec(
            QStringLiteral("SELECT f.sabloncim, f.alsoszoveg, s.megnevezes FROM dunning_fejlec f "
                           "JOIN dunning_sablon s ON s.sorszam = f.sablon WHERE f.sorszam = ?"),
            {n});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Második levél"));
        const QDate today = fx.db().scalar(QStringLiteral("SELECT current_date")).toDate();
        // The date as the following template's language (English) writes it.
        QCOMPARE(plain(q.value(1).toString()), QStringLiteral("Kelt: ") + dunning::LetterDate(today, 2));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Második felszólítás"));
        QVERIFY(fx.journal.events.first().remark.startsWith(
            QStringLiteral("Korábbi felszólítás esetén sablonváltás: Igen")));
    }

    // The date of a letter as its language writes it: Hungarian, English, German.
    void letterDate_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("date");
        QTest::newRow("Hungarian") << 1 << QStringLiteral("2011. augusztus 3.");
        QTest::newRow("English") << 2 << QStringLiteral("3 August 2011");
        QTest::newRow("German") << 3 << QStringLiteral("3. August 2011");
        QTest::newRow("fourth language") << 4 << QStringLiteral("2011. augusztus 3.");
    }
    void letterDate() {
        QFETCH(int, language);
        QFETCH(QString, date);
        const QDate d(2011, 8, 3);
        QCOMPARE(dunning::LetterDate(d, language), date);
        // [dátum] and [DATE] are replaced, and [Dátum] in the successor test shows that case does
        // not matter. [DATUM] without the accent, [x] and [] are no placeholders and stay as text.
        // The three kinds of line end, CR LF, LF and a lone CR, each come out as one line break.
        QCOMPARE(plain(dunning::ReplaceLetterDatePlaceholders(
                     QStringLiteral("Budapest, [dátum]\r\n[x] [DATUM]\n[]\r[DATE]!"), d, language)),
                 QStringLiteral("Budapest, %1\n[x] [DATUM]\n[]\n%1!").arg(date));
    }

    void previewWritesNothingAndLeavesNoTable() {
        DunningFixture fx(QStringLiteral("dn_preview"));
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        dm.SetInputTable(fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(day(fx.db(), -3)),
                                       QStringLiteral("2/2026;8;Béta Kft.;%1;1000").arg(day(fx.db(), -3))}));
        // The returned number is the suffix of the two temporary tables. The caller has to keep
        // it, because DropPreview() finds them by it.
        const int n = dm.IssuePreview(defaultLetter(dm), false);
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM tmp_fejlec%1").arg(n)), 2);
        QCOMPARE(fx.Count(QStringLiteral("SELECT min(sorszam) FROM tmp_fejlec%1").arg(n)), 1);
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM tmp_tetel%1").arg(n)), 2);
        dm.DropPreview(n);
        QCOMPARE(
            fx.Count(QStringLiteral(
                         "SELECT count(*) FROM pg_class WHERE relname IN ('tmp_fejlec%1', 'tmp_tetel%1') "
                         "AND relpersistence = 't'")
                         .arg(n)),
            0);
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec")), 0);
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM dunning_tetel")), 0);
        QVERIFY(fx.journal.events.isEmpty());
    }

    void failedRunLeavesNothing_data() {
        QTest::addColumn<bool>("preview");
        QTest::newRow("issue") << false;
        QTest::newRow("preview") << true;
    }
    void failedRunLeavesNothing() {
        QFETCH(bool, preview);
        DunningFixture fx(preview ? QStringLiteral("dn_failed_preview") : QStringLiteral("dn_failed_issue"));
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        const QString due = day(fx.db(), -3);
        dm.SetInputTable(fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(due)}));
        // A run that succeeds comes first, so that the failing one has a valid reminder to
        // invalidate: both inputs contain 1/2026.
        const int earlier = dm.IssueReminders(defaultLetter(dm), false).first();
        fx.journal.events.clear();
        const QString input = fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(due),
                                            QStringLiteral("9/2026;8;Béta Kft.;%1;1000").arg(due)});
        dm.SetInputTable(input);
        // The items cannot be written: the invalidation and the header written before are undone.
        fx.db().exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN fizmod").arg(input));
        // Counted once the input is in place, so that the comparison at the end shows just what
        // the failed run left behind.
        const int before =
            fx.Count(QStringLiteral("SELECT count(*) FROM pg_class WHERE relpersistence = 't'"));
        try {
            if (preview)
                dm.IssuePreview(defaultLetter(dm), false);
            else
                dm.IssueReminders(defaultLetter(dm), false);
            QFAIL("the run went through");
        } catch (const EDbError&) {
        }
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec")), 1);
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM dunning_tetel")), 1);
        // The remaining header and item belong to the earlier reminder. Its flag still being 1
        // shows that the failed run's invalidation did not outlive it.
        QCOMPARE(
            fx.Count(QStringLiteral("SELECT ervenyben FROM dunning_fejlec WHERE sorszam = %1").arg(earlier)),
            1);
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM pg_class WHERE relpersistence = 't'")),
                 before);
        QVERIFY(fx.journal.events.isEmpty());
    }

    void invalidationByInvoiceNumber() {
        DunningFixture fx(QStringLiteral("dn_void"));
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        const QString due = day(fx.db(), -3);
        dm.SetInputTable(fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(due)}));
        const int a = dm.IssueReminders(defaultLetter(dm), false).first();
        // Reaches just the reminder issued above, the only one so far. Being spoiled, it is passed
        // over by the next run and keeps its valid flag.
        fx.db().exec(QStringLiteral("UPDATE dunning_fejlec SET rontott = 1, ervenyben = 1"));
        dm.SetInputTable(fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(due),
                                       QStringLiteral("2/2026;8;Béta Kft.;%1;1000").arg(due)}));
        const QList<int> b = dm.IssueReminders(defaultLetter(dm), false);
        // An empty invoice number changes nothing: the spoiled reminder and the two new ones are
        // the three still valid.
        TFizetesiFelszolitasokKiallitDm::Invalidate(fx.db(), QString());
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec WHERE ervenyben = 1")), 3);
        // Unlike issuing, this call also turns off the spoiled reminder of the invoice, so that
        // only the one for 2/2026 is left.
        TFizetesiFelszolitasokKiallitDm::Invalidate(fx.db(), QStringLiteral("1/2026"));
        // The list converts to a number only when it holds a single id: if 2 and 3 were both still
        // valid, the text 2,3 would give 0 and the check would fail.
        QCOMPARE(fx.Count(QStringLiteral(
                     "SELECT string_agg(sorszam::text, ',' ORDER BY sorszam) FROM dunning_fejlec "
                     "WHERE ervenyben = 1")),
                 b[1]);
        Q_UNUSED(a);
    }
};

CV_TEST_MAIN(TestDunningIssue)
#include "test_dunning_issue.moc"
