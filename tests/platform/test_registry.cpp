// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/Registry.h"
#include "support/TestMain.h"

using namespace cv;

// Checks that the Registry class stores text values under backslash-separated keys in two separate
// hives, and that names and values come back unchanged. The tests write through static calls and
// read the result back, so they share one store; each works on its own subkeys below the root or
// on value names of its own. Absence shows as an empty optional or a false keyExists, not as an
// exception.
class TestRegistry : public QObject {
    Q_OBJECT
    const QString root = QStringLiteral("Software\\Corvantis\\Szamlazo");
private slots:
    void accentedKeysAndValuesRoundTrip() {
        Registry::write(Hive::CurrentUser, root + QStringLiteral("\\Beállítások\\Nyelv"),
                        QStringLiteral("Aktuális nyelv"), QStringLiteral("LAN3"));
        Registry::write(Hive::LocalMachine, root, QStringLiteral("Gatekeeper útvonal"),
                        QStringLiteral("/opt/ő/lib.so"));
        // This value goes into the parent of a key that already holds one, so a key can carry
        // values and subkeys together.
        Registry::write(Hive::CurrentUser, root + QStringLiteral("\\Beállítások"), QStringLiteral("Jelszó"),
                        QStringLiteral("Üresjelszó"));
        // The key was written without the trailing backslash; reading it with one must reach the
        // same value.
        QCOMPARE(Registry::read(Hive::CurrentUser, root + QStringLiteral("\\Beállítások\\Nyelv\\"),
                                QStringLiteral("Aktuális nyelv")),
                 std::optional<QString>(QStringLiteral("LAN3")));
        QCOMPARE(Registry::read(Hive::LocalMachine, root, QStringLiteral("Gatekeeper útvonal")).value(),
                 QStringLiteral("/opt/ő/lib.so"));
        QCOMPARE(Registry::read(Hive::CurrentUser, root + QStringLiteral("\\Beállítások"),
                                QStringLiteral("Jelszó"))
                     .value(),
                 QStringLiteral("Üresjelszó"));
    }

    void scopesAreKeptApart() {
        Registry::write(Hive::LocalMachine, root + QStringLiteral("\\Beállítások\\Pénztárgép"),
                        QStringLiteral("COM"), QStringLiteral("/dev/ttyS0"));
        // Key and value name match the write above and only the hive differs, so a read that fell
        // back from the user's hive to the machine's would fail here.
        QVERIFY(!Registry::read(Hive::CurrentUser, root + QStringLiteral("\\Beállítások\\Pénztárgép"),
                                QStringLiteral("COM")));
        QVERIFY(Registry::fileOf(Hive::LocalMachine) != Registry::fileOf(Hive::CurrentUser));
    }

    void valueNamesWithSeparatorsStayOneValue() {
        // The value name below holds a slash, a backslash, a space and a percent sign. If either
        // separator were taken as a path step, part of the name would turn up as a subkey, which
        // the empty subkeyNames result rules out. No other test may create subkeys under this key.
        const QString key = root + QStringLiteral("\\Beállítások\\NoShow");
        Registry::write(Hive::CurrentUser, key, QStringLiteral("a/b\\c 100%"), QStringLiteral("6"));
        QCOMPARE(Registry::read(Hive::CurrentUser, key, QStringLiteral("a/b\\c 100%")).value(),
                 QStringLiteral("6"));
        QVERIFY(Registry::valueNames(Hive::CurrentUser, key).contains(QStringLiteral("a/b\\c 100%")));
        QVERIFY(Registry::subkeyNames(Hive::CurrentUser, key).isEmpty());
        QVERIFY(Registry::removeValue(Hive::CurrentUser, key, QStringLiteral("a/b\\c 100%")));
        QVERIFY(!Registry::read(Hive::CurrentUser, key, QStringLiteral("a/b\\c 100%")));
    }

    void missingValuesAndKeys() {
        QVERIFY(!Registry::read(Hive::CurrentUser, root + QStringLiteral("\\Nincs"), QStringLiteral("x")));
        // This runs after the read on purpose, and no test may write under this key.
        QVERIFY(!Registry::keyExists(Hive::CurrentUser, root + QStringLiteral("\\Nincs")));
        // A read never creates the key.
        QVERIFY(!Registry::keyExists(Hive::CurrentUser, root + QStringLiteral("\\Nincs")));
        // Writing a value is enough to create its key, so removeKey has something to remove and
        // returns true.
        Registry::write(Hive::CurrentUser, root + QStringLiteral("\\Ablak"), QStringLiteral("Főablak"),
                        QStringLiteral("1 2"));
        QVERIFY(Registry::removeKey(Hive::CurrentUser, root + QStringLiteral("\\Ablak")));
        QVERIFY(!Registry::keyExists(Hive::CurrentUser, root + QStringLiteral("\\Ablak")));
    }
};

CV_TEST_MAIN(TestRegistry)
#include "test_registry.moc"
