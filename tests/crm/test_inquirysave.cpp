// SPDX-License-Identifier: LicenseRef-Corvantis
// CRM inquiries without the editor window: a new inquiry's defaults and times, the checks of OK with
// their sentences, the one transaction of a save (row, new subject, links, history rows), the
// documents made before OK, the change test, a failed save that leaves nothing, and workstations
// saving at once.
#include "CrmFixture.h"
#include "crm/inquiries/InquirySave.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <atomic>
#include <thread>

using namespace cv;
using Outcome = InquirySave::Outcome;
using CheckField = InquirySave::Field;

// The slots share one fixture database and one InquirySave. A test takes a valid record from
// inquiry(), changes it, passes it to Validate, Precheck or Save, and then reads the tables back
// with plain SQL. The record is passed on in memory from one save to the next, so the tests also
// check what Save writes back into it: code, isNew, loadedBuildNo and pending.
class TestInquirySave : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    // The texts are built from the window and the saver from the texts. Members are destroyed in
    // reverse order of declaration, so keep these three in this order: the saver goes first and
    // the window last.
    std::unique_ptr<QObject> window;
    std::unique_ptr<CrmFormTexts> texts;
    std::unique_ptr<InquirySave> save;
    // Set afresh by init() and read by inquiry() at the moment of the call. A test that needs
    // another customer assigns this field before it asks for the record.
    int customer = 0;
    // Lower case on purpose for the lookup: the clerk's row is stored as TESZT, and the new
    // inquiry must still find clerk 1.
    const QString login = QStringLiteral("teszt");

    DbConnection& db() { return fx->db(); }
    // A row comes back as one string with its columns joined by a space, such as "1 20 3". A value
    // with spaces inside runs into its neighbours, so the expected strings have to be read against
    // the SELECT list.
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        return fx->shop.rows(sql, params);
    }
    // The table name is joined into the SQL because an identifier cannot be a bound parameter;
    // pass literal names from the tests.
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    // A new inquiry of the customer, valid as it stands.
    InquiryData inquiry() {
        // The fixed time makes the record repeatable: it starts at 10:00 and ends at 10:01, which
        // passes the check of the times. Clerk, direction, medium and status come from the clerk's
        // defaults, so the customer is the one required field still to be filled.
        InquiryStart start;
        start.now = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
        InquiryData d = save->NewInquiry(db(), login, start);
        d.set(QStringLiteral("ugyfelkod"), customer);
        d.set(QStringLiteral("megjegyzes"), QStringLiteral("Érdeklődik a csavarokról"));
        return d;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_megkereses_2026"));
        // A bare QObject with a name is enough as the owner of the texts, so no editor form is
        // created for these tests.
        window = std::make_unique<QObject>();
        window->setObjectName(QStringLiteral("crm_megkeresesszerk"));
        texts = std::make_unique<CrmFormTexts>(window.get(), InquirySave::FormTexts());
        save = std::make_unique<InquirySave>(*texts);
        DbConnection& sys = fx->dm().RendszerConnection;
        // IF NOT EXISTS leaves a table from an earlier run with its rows, so the DELETE after it
        // is what guarantees a single user row. Its code 7 is the key under which
        // refusalsBeforeTheSave stores the login's rights.
        sys.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS felhasznalok (kod integer, username varchar(50), "
                                "fullname varchar(100))"));
        sys.exec(QStringLiteral("DELETE FROM felhasznalok"));
        sys.exec(QStringLiteral("INSERT INTO felhasznalok (kod, username) VALUES (7, 'teszt')"));
    }
    void cleanupTestCase() {
        // The saver is released before the database fixture; the texts and the window stay until
        // the test object itself is destroyed.
        save.reset();
        fx.reset();
    }
    // Qt Test runs this before each test function and again before each data row, so a row
    // inserted by one case, such as the forbidden status in checks(), does not reach the next.
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_megkereses"), QStringLiteral("crm_megkereses_targy"),
                        QStringLiteral("crm_ugyintezo"), QStringLiteral("crm_statusz"),
                        QStringLiteral("crm_tiltott_statusz"), QStringLiteral("beallit")});
        // The numbers after the login are the clerk's defaults, checked in newInquiryTimes:
        // direction 2, medium 3, status 4. The last one, 5, is the position code that the rights
        // below and the forbidden status in checks() refer to.
        fx->clerk(1, QStringLiteral("TESZT"), 2, 3, 4, 5);
        fx->everyCrmRight({5});
        // Status 4 is the clerk's default, so new records carry it. Status 6 is there to be
        // forbidden by checks().
        for (const auto& [kod, name] : {std::pair{4, "Nyitott"}, {6, "Lezárt"}})
            fx->shop.insert(QStringLiteral("crm_statusz"),
                            {{"kod", kod}, {"megnevezes", QString::fromUtf8(name)}});
        customer = fx->customer(QStringLiteral("Vevő Kft."));
    }

    // The clerk's defaults, recorded now by the login; the end a minute after the start, into the
    // next hour or day; the calendar's range with the alarm off.
    void newInquiryTimes_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("end");
        QTest::newRow("same hour") << QDateTime(QDate(2026, 3, 2), QTime(10, 58))
                                   << QDateTime(QDate(2026, 3, 2), QTime(10, 59));
        // Minute 59 is the edge: raising just the minute would give 10:60, so the step has to
        // carry into the hour, and in the next row into the date.
        QTest::newRow("next hour") << QDateTime(QDate(2026, 3, 2), QTime(10, 59))
                                   << QDateTime(QDate(2026, 3, 2), QTime(11, 0));
        QTest::newRow("next day") << QDateTime(QDate(2026, 3, 2), QTime(23, 59))
                                  << QDateTime(QDate(2026, 3, 3), QTime(0, 0));
    }
    void newInquiryTimes() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, end);
        InquiryStart start;
        start.now = now;
        const InquiryData d = save->NewInquiry(db(), login, start);
        QCOMPARE(d.time(QStringLiteral("kezdoidopont")), now);
        QCOMPARE(d.time(QStringLiteral("zaroidopont")), end);
        QCOMPARE(d.time(QStringLiteral("riasztas")), now);
        QCOMPARE(d.number(QStringLiteral("ugyintezo")), 1);
        QCOMPARE(d.number(QStringLiteral("irany")), 2);
        QCOMPARE(d.number(QStringLiteral("kozeg")), 3);
        QCOMPARE(d.number(QStringLiteral("statusz")), 4);
        QCOMPARE(d.text(QStringLiteral("rogzito")), login);
        QVERIFY(d.isNew);
    }
    // No current time is set here: start and end must be taken from the calendar range as given,
    // 14:00 to 15:30, and not a minute apart. The alarm time is still filled with the start
    // although the reminder is 0.
    void newInquiryFromTheCalendar() {
        InquiryStart start;
        start.calendarStart = QDateTime(QDate(2026, 3, 4), QTime(14, 0));
        start.calendarEnd = QDateTime(QDate(2026, 3, 4), QTime(15, 30));
        const InquiryData d = save->NewInquiry(db(), login, start);
        QCOMPARE(d.time(QStringLiteral("kezdoidopont")), *start.calendarStart);
        QCOMPARE(d.time(QStringLiteral("zaroidopont")), *start.calendarEnd);
        QCOMPARE(d.time(QStringLiteral("riasztas")), *start.calendarStart);
        QCOMPARE(d.number(QStringLiteral("emlekeztet")), 0);
    }

    // The checks of OK, each with the sentence the user reads and the field it concerns.
    void checks_data() {
        // The change column is a comma-separated list. "end" and "forbidden" are special words
        // handled in checks(); any other word is taken as a field name and that field is set to 0.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("fromSheet");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        const QString times = QStringLiteral(
            "A megkeresés záró időpontja kisebb vagy egyenlő, mint a nyitó időpont. Kérem, javítsa!");
        // Equal times are the boundary of the rule: 10:00 to 10:00 is refused, while the untouched
        // record's 10:00 to 10:01 passes in the last row.
        QTest::newRow("end equals start") << "end" << false << times << int(CheckField::End);
        QTest::newRow("no direction, no customer")
            << "irany,ugyfelkod" << false
            << QStringLiteral("Az alábbi mező(ke)t is ki kell töltenie:\r\nIrány, Ügyfél")
            << int(CheckField::Missing);
        QTest::newRow("every field") << "ugyintezo,irany,kozeg,statusz,ugyfelkod" << false
                                     << QStringLiteral(
                                            "Az alábbi mező(ke)t is ki kell töltenie:\r\nKapcsolattartó, "
                                            "Irány, Közeg, Státusz, Ügyfél")
                                     << int(CheckField::Missing);
        // The same zero customer that is reported as missing in the rows above is accepted once
        // fromSheet is true.
        QTest::newRow("customer sheet needs no customer")
            << "ugyfelkod" << true << QString() << int(CheckField::None);
        QTest::newRow("forbidden status")
            << "forbidden" << false
            << QStringLiteral("Nincs megfelelő jogosultsága a megkeresés rögzítéséhez!")
            << int(CheckField::Status);
        QTest::newRow("allowed") << "" << false << QString() << int(CheckField::None);
    }
    void checks() {
        QFETCH(QString, change);
        QFETCH(bool, fromSheet);
        QFETCH(QString, message);
        QFETCH(int, field);
        // Inserted for every data row, so the "allowed" row also shows that forbidding status 6 to
        // position 5 leaves status 4 usable.
        fx->shop.insert(QStringLiteral("crm_tiltott_statusz"), {{"beosztas_kod", 5}, {"statusz_kod", 6}});
        InquiryData d = inquiry();
        // Empty parts are skipped so that an empty change column alters nothing; otherwise the
        // last branch would set a field with an empty name.
        for (const QString& c : change.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (c == QLatin1String("end"))
                d.set(QStringLiteral("zaroidopont"), d.time(QStringLiteral("kezdoidopont")));
            else if (c == QLatin1String("forbidden"))
                d.set(QStringLiteral("statusz"), 6);
            else
                d.set(c, 0);
        }
        // A forbidden status is not left out of the choices: both come back, and the stored name
        // "Lezárt" is shown in brackets.
        const QList<InquiryStatusChoice> statuses = InquirySave::Statuses(db(), login);
        QCOMPARE(statuses.size(), 2);
        QCOMPARE(statuses.last().name, QStringLiteral("(Lezárt)"));
        // An empty result means that nothing is refused. The comparisons below turn it into an
        // empty message and Field::None so that accepted and refused rows share the same code.
        const auto refusal = save->Validate(d, statuses, fromSheet, false);
        QCOMPARE(refusal ? refusal->message.text() : QString(), message);
        QCOMPARE(refusal ? int(refusal->field) : int(CheckField::None), field);
        // A stored inquiry whose status is forbidden keeps it: the field is read-only.
        if (change == QLatin1String("forbidden"))
            QVERIFY(!save->Validate(d, statuses, fromSheet, true));
    }

    // One save writes the row, the new subject, the links and one history row; saving again without
    // a change writes no history row but raises the version.
    void saveWritesRowSubjectLinksAndHistory() {
        // The subject contains apostrophes, so the test also shows that the text reaches the
        // tables unchanged.
        InquiryData d = inquiry();
        d.links = {{0, QStringLiteral("/srv/ajanlat.pdf")}, {0, QStringLiteral("/srv/level.txt")}};
        const InquirySave::Result r =
            save->Save(db(), d, QStringLiteral("Ajánlatkérés 'sürgős'"), QStringLiteral("Vevő Kft."),
                       QStringLiteral("1051, Budapest"));
        QCOMPARE(int(r.outcome), int(Outcome::Saved));
        QVERIFY(d.code() > 0);
        QVERIFY(!d.isNew);
        QCOMPARE(rows(QStringLiteral("SELECT kod, megnevezes FROM crm_megkereses_targy")),
                 QStringList{QStringLiteral("1 Ajánlatkérés 'sürgős'")});
        // The customer's name and address given to Save end up in one field, separated by a line
        // break. The version stands at 2 after the first save, and the record must hold the same
        // number, or its next save would count as changed elsewhere.
        QCOMPARE(
            rows(QStringLiteral("SELECT targykod, targy, egyedicim, torolt, buildno FROM crm_megkereses")),
            QStringList{QStringLiteral("1 Ajánlatkérés 'sürgős' Vevő Kft.\r\n1051, Budapest 0 2")});
        QCOMPARE(rows(QStringLiteral("SELECT hiperlink FROM crm_megkereses_hiperlinkek ORDER BY kod")),
                 (QStringList{QStringLiteral("/srv/ajanlat.pdf"), QStringLiteral("/srv/level.txt")}));
        QCOMPARE(count(QStringLiteral("crm_megkereses_log")), 1);
        QCOMPARE(d.loadedBuildNo, 2);
        QVERIFY(!InquirySave::IsModified(db(), d));

        // The subject typed in capitals must match the stored one regardless of case: no second
        // subject is added, the inquiry keeps the stored spelling, and the version goes from 2 to
        // 3.
        QCOMPARE(int(save->Save(db(), d, QStringLiteral("AJÁNLATKÉRÉS 'SÜRGŐS'")).outcome),
                 int(Outcome::Saved));
        QCOMPARE(count(QStringLiteral("crm_megkereses_targy")), 1);
        QCOMPARE(count(QStringLiteral("crm_megkereses_log")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT targykod, targy, buildno FROM crm_megkereses")),
                 QStringList{QStringLiteral("1 Ajánlatkérés 'sürgős' 3")});
        // The changed note and the removed link are saved together and give one history row, not
        // two, so the count goes from 1 to 2. Taking a link out of the list is enough for Save to
        // delete its row.
        d.set(QStringLiteral("megjegyzes"), QStringLiteral("Visszahívni"));
        QVERIFY(InquirySave::IsModified(db(), d));
        d.links.removeFirst();
        QCOMPARE(int(save->Save(db(), d, QStringLiteral("Ajánlatkérés 'sürgős'")).outcome),
                 int(Outcome::Saved));
        QCOMPARE(count(QStringLiteral("crm_megkereses_log")), 2);
        QCOMPARE(rows(QStringLiteral("SELECT hiperlink FROM crm_megkereses_hiperlinkek")),
                 QStringList{QStringLiteral("/srv/level.txt")});
    }

    // Two documents made from the inquiry before OK: a history row for the first, and the inquiry's
    // own row holding the last.
    void twoDocumentsBeforeOkGiveTwoHistoryRows() {
        // Saved once without a document, so the inquiry already has a history row before the
        // documents come.
        InquiryData d = inquiry();
        QCOMPARE(int(save->Save(db(), d, QString()).outcome), int(Outcome::Saved));
        const int logged = count(QStringLiteral("crm_megkereses_log"));
        d.pending = {{QStringLiteral("AJ-1/2026"), QStringLiteral("J"), QDateTime::currentDateTime()},
                     {QStringLiteral("VI-1/2026"), QStringLiteral("R"), QDateTime::currentDateTime()}};
        // The record's own document fields repeat the last pending entry. Save must not log that
        // document twice: two pending entries add two rows, not three.
        d.set(QStringLiteral("bizonylatszam"), QStringLiteral("VI-1/2026"));
        d.set(QStringLiteral("bizonylattipus"), QStringLiteral("R"));
        QCOMPARE(int(save->Save(db(), d, QString()).outcome), int(Outcome::Saved));
        // The lowest code belongs to the first save's history row, which has no document; leaving
        // it out keeps just the two document rows, in the order they were made.
        QCOMPARE(rows(QStringLiteral("SELECT bizonylatszam, bizonylattipus FROM crm_megkereses_log "
                                     "WHERE kod > (SELECT min(kod) FROM crm_megkereses_log) ORDER BY kod")),
                 (QStringList{QStringLiteral("AJ-1/2026 J"), QStringLiteral("VI-1/2026 R")}));
        QCOMPARE(count(QStringLiteral("crm_megkereses_log")), logged + 2);
        // Save has to empty the list, or the next save of the same record would log these
        // documents again.
        QVERIFY(d.pending.isEmpty());
    }

    // A save the server refuses writes nothing: no row, no subject, no link; it can be repeated.
    void failedSaveLeavesNothing() {
        InquiryData d = inquiry();
        d.links = {{0, QStringLiteral("/srv/a.pdf")}};
        // This text does not fit the document type, so the refusal comes from the server in the
        // middle of the save and not from an earlier check. That is what puts the rollback of
        // subject and links to the test.
        d.set(QStringLiteral("bizonylattipus"), QStringLiteral("túl hosszú"));
        const InquirySave::Result r = save->Save(db(), d, QStringLiteral("Új tárgy"));
        QCOMPARE(int(r.outcome), int(Outcome::Failed));
        QVERIFY(r.message.text().startsWith(QStringLiteral("Hiba történt az adatok mentése közben!")));
        QCOMPARE(count(QStringLiteral("crm_megkereses")), 0);
        QCOMPARE(count(QStringLiteral("crm_megkereses_targy")), 0);
        QCOMPARE(count(QStringLiteral("crm_megkereses_hiperlinkek")), 0);
        // The record must still count as new after the failure; the repeated save then inserts it,
        // and the link count of 1 shows that nothing was left from the first attempt.
        QVERIFY(d.isNew);
        d.set(QStringLiteral("bizonylattipus"), QStringLiteral("J"));
        QCOMPARE(int(save->Save(db(), d, QStringLiteral("Új tárgy")).outcome), int(Outcome::Saved));
        QCOMPARE(count(QStringLiteral("crm_megkereses_hiperlinkek")), 1);
    }

    // OK's checks before the confirmation: another workstation's save in between, a deleted
    // customer, a login without the right to create.
    // The customer list deletes a customer by marking it: such a customer takes no new inquiry,
    // before the save nor inside it, and nothing is written.
    void aCustomerMarkedDeletedIsRefused() {
        customer = fx->customer(QStringLiteral("Törölt Kft."));
        // The record is made while the customer still exists and the mark is set afterwards, as
        // when the customer is deleted while an inquiry is being filled in.
        InquiryData fresh = inquiry();
        db().exec(QStringLiteral("UPDATE ugyfel1 SET torolt = 1 WHERE kod = ?"), {customer});
        InquirySave::Result r = save->Precheck(db(), fresh, login);
        QCOMPARE(r.message.text(), QStringLiteral("Az ügyfelet törölték!"));
        // Save is called in spite of the refusal by Precheck, because it has to repeat the check
        // itself: a customer can disappear between the two calls.
        r = save->Save(db(), fresh, QString());
        QCOMPARE(r.message.text(), QStringLiteral("Az ügyfelet törölték!"));
        QCOMPARE(rows(QStringLiteral("SELECT kod FROM crm_megkereses")), QStringList());
    }

    void refusalsBeforeTheSave() {
        InquiryData d = inquiry();
        QCOMPARE(int(save->Save(db(), d, QString()).outcome), int(Outcome::Saved));
        // Precheck answers with the same Result type as Save; here Outcome::Saved means that it
        // has no objection.
        QCOMPARE(int(save->Precheck(db(), d, login).outcome), int(Outcome::Saved));
        // Both copies start from version 2. Saving the second one raises the row to 3 even though
        // nothing in it was changed, so the first copy, still at 2, is out of date.
        std::optional<InquiryData> other = InquirySave::Load(db(), d.code());
        QVERIFY(other);
        QCOMPARE(int(save->Save(db(), *other, QString()).outcome), int(Outcome::Saved));
        InquirySave::Result r = save->Precheck(db(), d, login);
        QCOMPARE(int(r.outcome), int(Outcome::ChangedElsewhere));
        QVERIFY(r.message.text().startsWith(QStringLiteral("A szerkesztett adatok időközben megváltoztak")));
        // Saving anyway is refused inside the save as well, and writes nothing.
        d.set(QStringLiteral("megjegyzes"), QStringLiteral("Elveszne"));
        QCOMPARE(int(save->Save(db(), d, QString()).outcome), int(Outcome::ChangedElsewhere));
        QCOMPARE(rows(QStringLiteral("SELECT megjegyzes FROM crm_megkereses")),
                 QStringList{QStringLiteral("Érdeklődik a csavarokról")});

        InquiryData fresh = inquiry();
        // Here the customer's row is really removed and not just marked as in the test above; the
        // outcome and the sentence must be the same.
        db().exec(QStringLiteral("DELETE FROM ugyfel1 WHERE kod = ?"), {customer});
        r = save->Precheck(db(), fresh, login);
        QCOMPARE(int(r.outcome), int(Outcome::CustomerDeleted));
        QCOMPARE(r.message.text(), QStringLiteral("Az ügyfelet törölték!"));
        QCOMPARE(int(save->Save(db(), fresh, QString()).outcome), int(Outcome::CustomerDeleted));

        // The previous customer is gone, so a new one is needed; with the old one the refusal
        // could be about the customer instead of the missing right.
        customer = fx->customer(QStringLiteral("Másik Kft."));
        fresh = inquiry();
        // The rights are stored under the user's code as text, 7 for this login. The row is
        // replaced by one in which the right to create is N, while the login, the clerk and the
        // customer stay valid.
        db().exec(QStringLiteral("DELETE FROM crm_engedelyek WHERE felh_kod = '7'"));
        fx->shop.insert(QStringLiteral("crm_engedelyek"), {{"felh_kod", QStringLiteral("7")},
                                                           {"letrehozas", QStringLiteral("N")},
                                                           {"modositas", QStringLiteral("M")},
                                                           {"torles", QStringLiteral("M")},
                                                           {"rogzito", QStringLiteral("admin")},
                                                           {"rogz_datum", QDate(2026, 1, 5)}});
        r = save->Precheck(db(), fresh, login);
        QCOMPARE(int(r.outcome), int(Outcome::NoRight));
        QCOMPARE(r.message.text(), QStringLiteral("Nincs megfelelő jogosultsága a megkeresés rögzítéséhez!"));
    }

    // Two workstations recording inquiries with new subjects at once lose none and never give two
    // subjects one code; two saving one inquiry: one wins, the other is refused.
    void workstationsSavingAtOnce() {
        constexpr int perStation = 10;
        // The threads only count; the comparisons run on the main thread after both have been
        // joined. The counter is atomic because both threads may raise it at once.
        std::atomic<int> failures{0};
        const InquiryData pattern = inquiry();
        // Each station opens its connection inside its own thread and copies the pattern for every
        // save, since Save writes into the record it is given. The InquirySave object itself is
        // shared by both threads, so Save must not keep the state of a call in it.
        auto station = [&](const QString& prefix) {
            try {
                auto connection = fx->workstation();
                for (int n = 0; n < perStation; ++n) {
                    InquiryData d = pattern;
                    if (save->Save(*connection, d, prefix + QString::number(n)).outcome != Outcome::Saved)
                        ++failures;
                }
            } catch (const std::exception&) {
                // An exception leaving a thread function would end the whole program, so it is
                // counted as a failure here; the station's remaining saves are then not made.
                ++failures;
            }
        };
        std::thread a([&] { station(QStringLiteral("A")); });
        std::thread b([&] { station(QStringLiteral("B")); });
        a.join();
        b.join();
        QCOMPARE(failures.load(), 0);
        // The prefixes make all 2 x 10 subjects different. 20 rows with 20 distinct codes exclude
        // a code given twice, and a highest code of 20 shows that the numbering has no gap.
        QCOMPARE(
            rows(QStringLiteral("SELECT count(*), count(DISTINCT kod), max(kod) FROM crm_megkereses_targy")),
            QStringList{QStringLiteral("20 20 20")});
        QCOMPARE(count(QStringLiteral("crm_megkereses")), 20);
        QCOMPARE(count(QStringLiteral("crm_megkereses_log")), 20);

        InquiryData one = pattern;
        QCOMPARE(int(save->Save(db(), one, QString()).outcome), int(Outcome::Saved));
        // Both copies carry the same loaded version. Whichever save comes first raises it and the
        // other one is refused, so the result is the same even if the threads happen to run one
        // after the other.
        InquiryData first = one;
        InquiryData second = one;
        first.set(QStringLiteral("megjegyzes"), QStringLiteral("Első"));
        second.set(QStringLiteral("megjegyzes"), QStringLiteral("Második"));
        std::atomic<int> saved{0}, refused{0};
        auto modify = [&](InquiryData& d) {
            auto connection = fx->workstation();
            const Outcome o = save->Save(*connection, d, QString()).outcome;
            // Any other outcome raises neither counter, so the two comparisons at the end would
            // show it.
            if (o == Outcome::Saved)
                ++saved;
            else if (o == Outcome::ChangedElsewhere)
                ++refused;
        };
        std::thread c([&] { modify(first); });
        std::thread e([&] { modify(second); });
        c.join();
        e.join();
        QCOMPARE(saved.load(), 1);
        QCOMPARE(refused.load(), 1);
    }

    // The one result of a document type; none or several give 0.
    void resultOfADocumentType() {
        fx->shop.clear({QStringLiteral("crm_megkereses_eredmeny"), QStringLiteral("crm_bizonylattipus")});
        // The type's number is generated by the database and returned by the insert; the results
        // below refer to that number, while the lookup is made by the letter in mozgas.
        const int offer = fx->shop
                              .insert(QStringLiteral("crm_bizonylattipus"),
                                      {{"mozgas", QStringLiteral("J")},
                                       {"megnevezes", QStringLiteral("Árajánlat")},
                                       {"rejtett", 0}},
                                      QStringLiteral("sorszam"))
                              .toInt();
        const int invoice = fx->shop
                                .insert(QStringLiteral("crm_bizonylattipus"),
                                        {{"mozgas", QStringLiteral("S")},
                                         {"megnevezes", QStringLiteral("Számla")},
                                         {"rejtett", 0}},
                                        QStringLiteral("sorszam"))
                                .toInt();
        fx->shop.insert(
            QStringLiteral("crm_megkereses_eredmeny"),
            {{"kod", 3}, {"megnevezes", QStringLiteral("Ajánlat ment")}, {"alap_bizonylattipus", offer}});
        // Results 4 and 5 both name the invoice type, so there is no single answer and the lookup
        // gives 0 instead of picking the first.
        for (int kod : {4, 5})
            fx->shop.insert(QStringLiteral("crm_megkereses_eredmeny"),
                            {{"kod", kod},
                             {"megnevezes", QStringLiteral("Számlázva")},
                             {"alap_bizonylattipus", invoice}});
        QCOMPARE(InquirySave::FindResultForDocumentType(db(), QStringLiteral("J")), 3);
        QCOMPARE(InquirySave::FindResultForDocumentType(db(), QStringLiteral("S")), 0);
        // R has no row among the document types after the clear above, which must give 0 as well
        // and not an error.
        QCOMPARE(InquirySave::FindResultForDocumentType(db(), QStringLiteral("R")), 0);
    }
};

// The moc file is included after this line because the Q_OBJECT class is defined in this source
// file and not in a header.
CV_TEST_MAIN(TestInquirySave)
#include "test_inquirysave.moc"
