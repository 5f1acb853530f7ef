// SPDX-License-Identifier: LicenseRef-Corvantis
// Two workstations importing at the same moment, each on its own connection: new customers with their
// trade, CRM and contact rows get numbers of their own and nothing is lost; inquiries naming the same
// new subjects add each subject once, numbered without a gap, and no run waits for ever.
#include "SheetloadFixture.h"
#include "tools/sheetload/SheetloadMessages.h"

#include "support/TestMain.h"

#include <QTest>
#include <atomic>
#include <thread>

using namespace cv;
using namespace cv::sheetload;
using cv::test::SheetloadFixture;

// Runs the same import twice in parallel and checks the tables afterwards. Each slot writes the
// mapping file and two workbooks through the shared fixture, then hands both paths to atOnce,
// which gives each one a thread, a connection and a converter of its own. The threads share the
// schema, the mapping file and one atomic flag, and a run that throws, is refused, does not finish
// or skips a row sets that flag. The counts are read over the fixture's own connection once both
// threads have joined, so both files must be written before atOnce and the tables queried after
// it.
class TestSheetloadConcurrent : public QObject {
    Q_OBJECT
    std::unique_ptr<SheetloadFixture> fx;

    int count(const char* sql) { return fx->db().scalar(QLatin1String(sql)).toInt(); }

    // One workstation's run of the mode on the workbook; false when it failed or did not finish.
    bool workstation(ImportMode mode, const QString& workbook, std::atomic<bool>& failed) {
        // The connection is built, opened and closed inside the thread that uses it. The fixture's
        // own connection stays with the main thread, which only waits meanwhile.
        DbConnection connection(QStringLiteral("Workstation"));
        connection.setParams(ConnectionParams{cv::test::TestEnv::Instance().ServerName(), fx->shop.schema(),
                                              fx->shop.company().login(), fx->shop.company().password(),
                                              "tests"});
        // An exception that left the thread's function would end the whole test process through
        // std::terminate, so it is turned into the flag here.
        try {
            connection.open();
            ImportLog log;
            TExcelKonverter run(connection, fx->folder(), log);
            run.userName = QStringLiteral("Rendszergazda");
            if (!run.ImportInditas(ModeOf(mode), workbook))
                failed = true;
            else
                run.Run();
            // Finishing alone is not enough: a run that got to its end but left out a row has
            // Befejezve set and MindenRogzitve not, and must count as failed too.
            if (!run.Befejezve || !run.MindenRogzitve)
                failed = true;
            connection.close();
        } catch (const std::exception&) {
            failed = true;
        }
        // The flag belongs to both stations, so false can also come from the other one. atOnce
        // ignores this result and reads the flag itself after the joins.
        return !failed;
    }

    void atOnce(ImportMode mode, const QString& first, const QString& second) {
        std::atomic<bool> failed{false};
        std::thread a([&] { workstation(mode, first, failed); });
        std::thread b([&] { workstation(mode, second, failed); });
        a.join();
        b.join();
        // Checked on the main thread after both joins. QVERIFY returns from this helper only, so
        // the calling slot still goes on to its counts after a failure here.
        QVERIFY(!failed);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<SheetloadFixture>(QStringLiteral("cv_sheetload_egyszerre_2026"));
        // The catalogue is walked once, before the workstations read their texts.
        QVERIFY(!Msg::MSG_SL_FOLYAMATBAN.text().isEmpty());
    }
    void cleanupTestCase() { fx.reset(); }

    void newCustomersFromTwoWorkstations() {
        fx->shop.clear({"ugyfel1", "ugyfel2", "crm_ugyfel", "crm_ugyfel_struktura"});
        fx->mapping(ImportMode::Customers, "[AZONOSITO]\nUGYFELTERMEKKOD=Kód\n[MEZOK]\nUGYFEL1.NEV=Név\n"
                                           "UGYFEL1.UGYFELTERMEKKOD=Kód\nUGYFEL2.UGYINTEZO=Ügyintéző\n");
        constexpr int perStation = 300;
        QStringList books;
        for (const char* station : {"A", "B"}) {
            QList<QStringList> rows{{"Név", "Kód", "Ügyintéző"}};
            // The codes run from A0 to A299 and from B0 to B299. No code occurs in both books, so
            // no row of one station can edit a customer of the other.
            for (int i = 0; i < perStation; ++i)
                rows << QStringList{QStringLiteral("Ügyfél %1%2").arg(QLatin1String(station)).arg(i),
                                    QStringLiteral("%1%2").arg(QLatin1String(station)).arg(i),
                                    QStringLiteral("Kapcsolat %1").arg(i)};
            books << fx->workbook(rows, QStringLiteral("ugyfel-%1.xlsx").arg(QLatin1String(station)));
        }
        atOnce(ImportMode::Customers, books[0], books[1]);
        QCOMPARE(count("SELECT count(DISTINCT kod) FROM ugyfel1"), 2 * perStation);
        // The inner joins drop a customer that lacks its trade or CRM row, so 600 here means that
        // each of the 2 * 300 customers has both.
        QCOMPARE(count("SELECT count(*) FROM ugyfel1 JOIN ugyfel2 USING (kod) JOIN crm_ugyfel USING (kod)"),
                 2 * perStation);
        QCOMPARE(count("SELECT count(*) FROM crm_ugyfel_struktura s JOIN ugyfel1 u ON u.kod = s.ugyfelkod "
                       "WHERE s.alapertelmezett = 1"),
                 2 * perStation);
    }

    void inquiriesNamingTheSameNewSubjects() {
        fx->shop.clear({"ugyfel1", "crm_megkereses", "crm_megkereses_targy", "crm_kozeg", "crm_irany",
                        "crm_statusz", "crm_ugyintezo"});
        fx->shop.insert("ugyfel1", {{"nev", "Alma Kft."}, {"ugyfeltermekkod", "ALMA"}});
        fx->shop.insert("crm_kozeg", {{"kod", 1}, {"megnevezes", "Telefon"}});
        fx->shop.insert("crm_irany", {{"kod", 1}, {"megnevezes", "Bejövő"}});
        fx->shop.insert("crm_statusz", {{"kod", 1}, {"megnevezes", "Nyitott"}});
        fx->shop.insert("crm_ugyintezo", {{"kod", 1},
                                          {"nev", "Kovács Béla"},
                                          {"mobiltelefon", ""},
                                          {"telefon", ""},
                                          {"beosztas", 0},
                                          {"email", ""},
                                          {"alap_megkertipus", 0},
                                          {"aktiv", 1}});
        // KOD is given no column as identifier, so equal rows of the two books are not taken for
        // the same inquiry: 2 * 40 = 80 inquiries are expected from 40 subjects.
        fx->mapping(
            ImportMode::Inquiries,
            "[AZONOSITO]\nKOD=\n[MEZOK]\nCRM_MEGKERESES.UGYFELKOD=Ügyfélkód\nCRM_MEGKERESES.KOZEG=Közeg\n"
            "CRM_MEGKERESES.IRANY=Irány\nCRM_MEGKERESES.STATUSZ=Státusz\nCRM_MEGKERESES.UGYINTEZO=Ügyintéző\n"
            "CRM_MEGKERESES.TARGY=Tárgy\n");
        constexpr int subjects = 40;
        QList<QStringList> rows{{"Ügyfélkód", "Közeg", "Irány", "Státusz", "Ügyintéző", "Tárgy"}};
        for (int i = 0; i < subjects; ++i)
            rows << QStringList{"ALMA",    "Telefon",     "Bejövő",
                                "Nyitott", "Kovács Béla", QStringLiteral("Tárgy %1").arg(i)};
        const QString first = fx->workbook(rows, QStringLiteral("megkereses-a.xlsx"));
        const QString second = fx->workbook(rows, QStringLiteral("megkereses-b.xlsx"));
        atOnce(ImportMode::Inquiries, first, second);
        QCOMPARE(count("SELECT count(*) FROM crm_megkereses"), 2 * subjects);
        QCOMPARE(count("SELECT count(*) FROM crm_megkereses_targy"), subjects);
        QCOMPARE(count("SELECT count(DISTINCT kod) FROM crm_megkereses_targy"), subjects);
        // Together with the two counts above this rules out a gap: 40 rows with 40 different
        // numbers, counted from 1, can have 40 as their largest only if they are 1 to 40.
        QCOMPARE(count("SELECT max(kod) FROM crm_megkereses_targy"), subjects);
        // The subject is stored in capitals while the inquiry keeps the sheet's spelling, hence
        // upper(). An inquiry pointing at the wrong subject falls out of the join and lowers the
        // count below 80.
        QCOMPARE(
            count("SELECT count(*) FROM crm_megkereses m JOIN crm_megkereses_targy t ON t.kod = m.targykod "
                  "AND t.megnevezes = upper(m.targy)"),
            2 * subjects);
    }
};

CV_TEST_MAIN(TestSheetloadConcurrent)
#include "test_sheetloadconcurrent.moc"
