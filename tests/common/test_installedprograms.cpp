// SPDX-License-Identifier: LicenseRef-Corvantis
// The installations the administrator tools list from the machine settings: which keys count, what
// is read of them, the prefix of their schemas and roles.
#include "common/InstalledPrograms.h"
#include "platform/Registry.h"
#include "support/TestMain.h"

using namespace cv;
using namespace cv::test;

// Writes program keys into a throwaway settings root through Registry and reads them back through
// InstalledPrograms, so the listing is checked against real stored values. Each test that touches
// the settings calls freshSettings() first and then fills the keys with program(). The prefix test
// needs neither, because PrefixOf() works on the schema name alone. The counter behind the folder
// names is the state these tests share.
class TestInstalledPrograms : public QObject {
    Q_OBJECT
    int round = 0;

    // Raises the counter before using it, so the first call gets "/settings1" and the next
    // "/settings2". Without a new folder per test, keys written by one test would turn up in the
    // next, and noRootNoPrograms() would find a root.
    void freshSettings() {
        Registry::setSettingsRoot(TestEnv::Instance().TempFolder() +
                                  QStringLiteral("/settings%1").arg(++round));
    }
    // Root and id are joined as they stand, so the root has to bring its own closing separator.
    static void program(const QString& root, const QString& id,
                        const QList<QPair<QString, QString>>& values) {
        Registry::writeValues(Hive::LocalMachine, root + id, values);
    }

private slots:
    // Keys with a system schema count, in the order of their names; a key without one (the login
    // library's own settings) does not; a key without a version is read but is not complete.
    void listsTheKeysThatNameASystemSchema() {
        freshSettings();
        const QString root = InstalledPrograms::MakerRoot();
        program(root, QStringLiteral("Szamlazo"),
                {{QStringLiteral("Programnév"), QStringLiteral("Corvantis számlázó")},
                 {QStringLiteral("Kiszolgáló"), QStringLiteral("dbhost:5432")},
                 {QStringLiteral("RendszerAdatbázis"), QStringLiteral("cv_szamla_rendszer")},
                 {QStringLiteral("Program verziója"), QStringLiteral("1.0.0.1000")},
                 {QStringLiteral("Program útvonal"), QStringLiteral("/opt/corvantis")}});
        program(root, QStringLiteral("Gatekeeper"),
                {{QStringLiteral("Alapértelmezett üresjelszó"), QStringLiteral("x")}});
        // Written after "Szamlazo" yet expected first, which shows that the order comes from the
        // key names and not from the order of writing. Server, version and folder are left out on
        // purpose.
        program(root, QStringLiteral("Bérszámfejtő"),
                {{QStringLiteral("Programnév"), QStringLiteral("Bér")},
                 {QStringLiteral("RendszerAdatbázis"), QStringLiteral("cv_ber_rendszer")}});
        // This one lies under the other root, so reading the maker's root must still give two
        // programs, not three.
        program(InstalledPrograms::RelatedRoot(), QStringLiteral("Raktar"),
                {{QStringLiteral("RendszerAdatbázis"), QStringLiteral("raktar_rendszer")}});

        const QList<InstalledProgram> programs = InstalledPrograms::Read(root);
        QCOMPARE(programs.size(), 2);
        QCOMPARE(programs[0].programId, QStringLiteral("Bérszámfejtő"));
        // A value missing from the key is read as empty text; the entry itself stays in the list.
        QCOMPARE(programs[0].server, QString());
        QCOMPARE(programs[0].version, QString());
        QVERIFY(!programs[0].isComplete());
        QCOMPARE(programs[1].programId, QStringLiteral("Szamlazo"));
        QCOMPARE(programs[1].programName, QStringLiteral("Corvantis számlázó"));
        QCOMPARE(programs[1].server, QStringLiteral("dbhost:5432"));
        QCOMPARE(programs[1].programFolder, QStringLiteral("/opt/corvantis"));
        QCOMPARE(programs[1].key(), QStringLiteral("Software\\Corvantis\\Szamlazo"));
        QVERIFY(programs[1].isComplete());

        QVERIFY(InstalledPrograms::RootExists(InstalledPrograms::RelatedRoot()));
        QVERIFY(InstalledPrograms::Find(InstalledPrograms::RelatedRoot(), QStringLiteral("Raktar")));
        // Find() applies the same condition as Read(): the Gatekeeper key exists but names no
        // system schema, so the answer is the same as for "Nincs", which has no key at all.
        QVERIFY(!InstalledPrograms::Find(root, QStringLiteral("Gatekeeper")));
        QVERIFY(!InstalledPrograms::Find(root, QStringLiteral("Nincs")));
    }

    void noRootNoPrograms() {
        freshSettings();
        QVERIFY(!InstalledPrograms::RootExists(InstalledPrograms::MakerRoot()));
        // A missing root gives an empty list, so a caller may read without asking RootExists()
        // first.
        QVERIFY(InstalledPrograms::Read(InstalledPrograms::MakerRoot()).isEmpty());
    }

    // The program identifier and the prefix differ ("Szamlazo" and "cv_szamla"): the prefix is the
    // system schema's name less "_rendszer".
    void thePrefixComesFromTheSystemSchema_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("the build's") << "cv_szamla_rendszer"
                                     << "cv_szamla";
        QTest::newRow("without prefix") << "raktar_rendszer"
                                        << "raktar";
        QTest::newRow("blanks around") << " cv_ber_rendszer "
                                       << "cv_ber";
        // A name without the suffix gives an empty prefix, not the name itself: "cv_szamla" must
        // not pass for a prefix.
        QTest::newRow("not a system schema") << "cv_szamla"
                                             << "";
        QTest::newRow("the suffix alone") << "_rendszer"
                                          << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void thePrefixComesFromTheSystemSchema() {
        QFETCH(QString, system);
        QFETCH(QString, prefix);
        QCOMPARE(InstalledPrograms::PrefixOf(system), prefix);
    }
};

CV_TEST_MAIN(TestInstalledPrograms)
#include "test_installedprograms.moc"
