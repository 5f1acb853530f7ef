// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/CompanySettingsSnapshot.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "support/CompanyFixture.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include "platform/DbStatementTrace.h"
#include "platform/Registry.h"

#include <QFile>

using namespace cv;
using cv::test::CompanyFixture;

namespace {

// Checks where settings are kept and how they read back: company and system settings in database
// tables, registry strings in a file, and the fixed texts some settings are stored as. One company
// fixture serves the whole run and nothing is cleared between tests, so rows stay behind and each
// test works with keys of its own. Tests that change the language, a message text, the connection
// or the registry file put it back, because later tests share them. The last two work on the
// registry file itself, through Registry and the full key path held here.
const QString kRoot = QStringLiteral("Software\\Corvantis\\Szamlazo");

// Truncates first, so no bytes of an earlier file remain. By default a failed QVERIFY returns from
// this helper alone: the test is marked as failed, but its caller goes on.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// A file that cannot be opened reads as empty, so a comparison with the expected content fails
// instead of the helper raising.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyFixture> fx;

private slots:
    void initTestCase() {
        fx = std::make_unique<CompanyFixture>();
        // Must come before any test: they insert straight into beallit as well as going through
        // the setting functions.
        fx->CreateSettingsTables();
    }
    void cleanupTestCase() { fx.reset(); }

    void companySettings() {
        // No such row yet, so the caller's default comes back.
        QCOMPARE(ReadCompanySetting(QStringLiteral("Datum felajanlas"), QStringLiteral("d")),
                 QStringLiteral("d"));
        fx->dm().ADOConnection1.exec(QStringLiteral("INSERT INTO beallit VALUES ('Ures', '')"));
        // A stored empty text counts as not set: the row is there, yet the default is returned.
        QCOMPARE(ReadCompanySetting(QStringLiteral("Ures"), QStringLiteral("d")), QStringLiteral("d"));
        WriteCompanySetting(QStringLiteral("Szamlaszam elotag"), QStringLiteral("A'B"));
        // The second write to a key replaces the first value, which the row count of 1 confirms.
        // Quotes and comment marks are stored as plain text.
        WriteCompanySetting(QStringLiteral("Szamlaszam elotag"), QStringLiteral("Ő'; --"));
        QCOMPARE(fx->dm()
                     .ADOConnection1
                     .scalar(QStringLiteral("SELECT count(*) FROM beallit WHERE cim='Szamlaszam elotag'"))
                     .toInt(),
                 1);
        QCOMPARE(ReadCompanySetting(QStringLiteral("Szamlaszam elotag"), QString()),
                 QStringLiteral("Ő'; --"));
        // Keys compare without regard to case, as the original collation did.
        QCOMPARE(ReadCompanySetting(QStringLiteral("SZAMLASZAM ELOTAG"), QString()),
                 QStringLiteral("Ő'; --"));
        WriteCompanySetting(QStringLiteral("Varazslo"), QStringLiteral("I"));
        QVERIFY(ReadCompanySettingBool(QStringLiteral("Varazslo"), QStringLiteral("0")));
        // For a missing key the default is itself a flag text, and "0" reads as false.
        QVERIFY(!ReadCompanySettingBool(QStringLiteral("Nincs ilyen"), QStringLiteral("0")));
        // Reading and writing settings must leave the shared Beallit dataset closed.
        QVERIFY(!fx->dm().Beallit.isOpen());
    }

    // Inside a snapshot the settings come from one statement: the same values and defaults as
    // read one by one, a write seen at once; a keyed snapshot reads its keys alone.
    void aSnapshotReadsTheSettingsAtOnce() {
        DbConnection& c = fx->dm().ADOConnection1;
        c.exec(QStringLiteral("INSERT INTO beallit VALUES ('Pillanat egy', 'első'), ('Pillanat ures', ''), "
                              "('Pillanat Kis', 'kicsi')"));
        // The traffic counter belongs to the process and is not reset here, so the checks compare
        // differences.
        auto trips = [] { return ProcessDbTraffic().roundTrips; };
        {
            const CompanySettingsSnapshot snapshot;
            // Taken after the snapshot is made. The difference of 1 after four reads therefore
            // shows that the one loading statement runs at the first read, not in the constructor.
            const qint64 before = trips();
            QCOMPARE(ReadCompanySetting(QStringLiteral("Pillanat egy"), QString()), QStringLiteral("első"));
            QCOMPARE(ReadCompanySetting(QStringLiteral("PILLANAT KIS"), QString()), QStringLiteral("kicsi"));
            // The loaded values follow the same rules as single reads: an empty value and a
            // missing key both give the default, and neither costs a further trip.
            QCOMPARE(ReadCompanySetting(QStringLiteral("Pillanat ures"), QStringLiteral("d")),
                     QStringLiteral("d"));
            QCOMPARE(ReadCompanySetting(QStringLiteral("Pillanat nincs"), QStringLiteral("d")),
                     QStringLiteral("d"));
            QCOMPARE(trips() - before, 1);
            WriteCompanySetting(QStringLiteral("Pillanat egy"), QStringLiteral("második"));
            QCOMPARE(ReadCompanySetting(QStringLiteral("pillanat egy"), QString()),
                     QStringLiteral("második"));
            // The write is the second trip. The read after it adds none, so the new value comes
            // from the snapshot, which the write must have updated.
            QCOMPARE(trips() - before, 2);
        }
        {
            // Two keys are named, and both arrive with a single statement.
            const CompanySettingsSnapshot snapshot(
                {QStringLiteral("Pillanat egy"), QStringLiteral("Pillanat Kis")});
            const qint64 before = trips();
            QCOMPARE(ReadCompanySetting(QStringLiteral("Pillanat Kis"), QString()), QStringLiteral("kicsi"));
            QCOMPARE(ReadCompanySetting(QStringLiteral("Pillanat egy"), QString()),
                     QStringLiteral("második"));
            QCOMPARE(trips() - before, 1);
            // This key is not in the list, so the snapshot cannot answer for it; the read goes to
            // the server and makes the second trip.
            QCOMPARE(ReadCompanySetting(QStringLiteral("Pillanat ures"), QStringLiteral("d")),
                     QStringLiteral("d"));
            QCOMPARE(trips() - before, 2);
        }
        // Without a snapshot every read goes to the server.
        c.exec(QStringLiteral("UPDATE beallit SET ertek = 'negyedik' WHERE cim = 'Pillanat egy'"));
        // The value was changed by plain SQL, past WriteCompanySetting. Finding it shows that
        // nothing from the ended snapshots is still used.
        QCOMPARE(ReadCompanySetting(QStringLiteral("Pillanat egy"), QString()), QStringLiteral("negyedik"));
    }

    void systemSettingsAreApart() {
        WriteSystemSetting(QStringLiteral("Nyelv0"), QStringLiteral("Magyar"));
        QCOMPARE(ReadSystemSetting(QStringLiteral("nyelv0"), QString()), QStringLiteral("Magyar"));
        // The same key name in the company settings stays unset, so the default comes back.
        QCOMPARE(ReadCompanySetting(QStringLiteral("Nyelv0"), QStringLiteral("-")), QStringLiteral("-"));
        WriteSystemSetting(QStringLiteral("Nyelv0"), QStringLiteral("Hungarian"));
        QCOMPARE(ReadSystemSetting(QStringLiteral("NYELV0"), QString()), QStringLiteral("Hungarian"));
    }

    void vtszCaptionComesFromTheInvoiceDictionary() {
        // The beallit row is a decoy: this key is answered from dictionary row 47, and its own
        // stored value must not appear, not even when the dictionary is empty.
        fx->dm().ADOConnection1.exec(
            QStringLiteral("CREATE TABLE szamlaszotar (kod int, nyelv0 text, nyelv1 text, nyelv2 text, "
                           "nyelv3 text, nyelv4 text, nyelv5 text);"
                           "INSERT INTO szamlaszotar (kod, nyelv0, nyelv1) VALUES (47, 'VTSZ', 'HS code');"
                           "INSERT INTO beallit VALUES ('VTSZ fejlec', 'nem ez')"));
        {
            SetCurrentLanguage(QStringLiteral("LAN2"));
            // Runs when the block is left, also when a failed comparison returns early, so later
            // tests still find LAN1.
            const test::Finally language([] { SetCurrentLanguage(QStringLiteral("LAN1")); });
            // LAN2 reads column nyelv1 and LAN1, below, reads nyelv0: the column number is one
            // less than the language number.
            QCOMPARE(ReadCompanySetting(QStringLiteral("VTSZ fejlec"), QStringLiteral("d")),
                     QStringLiteral("HS code"));
        }
        QCOMPARE(ReadCompanySetting(QStringLiteral("VTSZ fejlec"), QStringLiteral("d")),
                 QStringLiteral("VTSZ"));
        fx->dm().ADOConnection1.exec(QStringLiteral("DELETE FROM szamlaszotar"));
        QCOMPARE(ReadCompanySetting(QStringLiteral("VTSZ fejlec"), QStringLiteral("d")), QStringLiteral("d"));
    }

    void registryStrings() {
        WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"),
                            QStringLiteral("LAN2"));
        // Written without a trailing backslash and read with one: both forms must lead to the same
        // key.
        QCOMPARE(ReadRegistryString(QStringLiteral("Beállítások\\Nyelv\\"), QStringLiteral("Aktuális nyelv"),
                                    QStringLiteral("LAN1")),
                 QStringLiteral("LAN2"));
        WriteRegistryString(QString(), QStringLiteral("Gatekeeper útvonal"), QStringLiteral("/x"),
                            Hive::LocalMachine);
        QCOMPARE(ReadRegistryString(QString(), QStringLiteral("Gatekeeper útvonal"), QString(),
                                    Hive::LocalMachine),
                 QStringLiteral("/x"));
        // Without a hive argument the read goes to another hive than LocalMachine, so the value
        // written above is not found there.
        QCOMPARE(ReadRegistryString(QString(), QStringLiteral("Gatekeeper útvonal"), QStringLiteral("d")),
                 QStringLiteral("d"));
        // As with company settings, a stored empty text reads back as the default.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Üres"), QString());
        QCOMPARE(
            ReadRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Üres"), QStringLiteral("d")),
            QStringLiteral("d"));
    }

    void flagTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("yes");
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("I") << QStringLiteral("I") << true;
        QTest::newRow("Y") << QStringLiteral("Y") << true;
        // Matching is exact: one of three single characters, upper case. A lower-case letter or a
        // whole word is false, and so is the empty text.
        QTest::newRow("i") << QStringLiteral("i") << false;
        QTest::newRow("Igen") << QStringLiteral("Igen") << false;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void flagTexts() {
        QFETCH(QString, text);
        QFETCH(bool, yes);
        QCOMPARE(FlagTextToBool(text), yes);
        // Writing uses one form only, so the texts do not all survive a round trip: "I" reads as
        // true and is written back as "1".
        QCOMPARE(BoolToFlagText(yes), yes ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void choiceTextsFollowTheLanguage() {
        QCOMPARE(GetValuationMethodDisplayText(QStringLiteral("FIFO")), QStringLiteral("FIFO"));
        // Stored texts are matched with their case; an unknown one gives an empty text.
        QCOMPARE(GetValuationMethodDisplayText(QStringLiteral("fifo")), QString());
        // The stored and the shown text differ in one accent, "egységár" against "egységar", so
        // the two directions need separate functions and the texts cannot be swapped.
        QCOMPARE(GetUnitPriceKindDisplayText(QStringLiteral("Nettó egységár")),
                 QStringLiteral("Nettó egységar"));
        QCOMPARE(GetUnitPriceKindStoredText(QStringLiteral("Nettó egységar")),
                 QStringLiteral("Nettó egységár"));
        {
            // Stands in for a translated message: what is shown changes, while the stored text
            // must stay "Rákérdez" whatever the language.
            Msg::rsGongyRakerdez.setText(QStringLiteral("Ask"));
            const test::Finally shipped([] { Msg::rsGongyRakerdez.reset(); });
            QCOMPARE(GetYesNoAskDisplayText(QStringLiteral("Rákérdez")), QStringLiteral("Ask"));
            QCOMPARE(GetYesNoAskStoredText(QStringLiteral("Ask")), QStringLiteral("Rákérdez"));
            // Once the shown text is "Ask", the old wording is no longer a valid choice and gives
            // an empty text, although it equals the stored one.
            QCOMPARE(GetYesNoAskStoredText(QStringLiteral("Rákérdez")), QString());
        }
        QCOMPARE(GetOrderDateBasisStoredText(QStringLiteral("Szállítási határidő")),
                 QStringLiteral("Szállítási határidő"));
        QCOMPARE(ChooseText(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    }

    void failingReadRaises() {
        fx->dm().SetCompanyConnected(false);
        // A failed read raises instead of returning the default, so callers can tell a lost
        // connection from a setting that is not there.
        QVERIFY_THROWS_EXCEPTION(EDbError, ReadCompanySetting(QStringLiteral("x"), QString()));
        // The fixture is shared, so the tests that follow need the connection back.
        fx->dm().SetCompanyConnected(true);
    }

    // A settings file of an older installation holds its accents in code page 1250: they read as
    // written, and a write keeps them (the file is written back in UTF-8).
    void legacyCp1250ValuesReadAsWritten() {
        const QString file = Registry::fileOf(Hive::CurrentUser);
        const test::Finally removed([file] { QFile::remove(file); });
        // Two encodings in one file: the first value is in single code page 1250 bytes, where \xc1
        // is Á and \xf5 is ő, the second in UTF-8. One encoding chosen for the whole file would
        // spoil one of them. The key names are percent-escaped, %E1 for á.
        writeFile(file, QByteArray("[Software]\n"
                                   "Corvantis\\Szamlazo\\Be%E1ll%EDt%E1sok\\Nev=\xc1rv\xedzt\xfbr\xf5\n") +
                            QStringLiteral("Corvantis\\Szamlazo\\Be%E1ll%EDt%E1sok\\Masik=tükör\n").toUtf8());
        const QString key = kRoot + QStringLiteral("\\Beállítások");
        QCOMPARE(Registry::read(Hive::CurrentUser, key, QStringLiteral("Nev")).value(),
                 QStringLiteral("Árvíztűrő"));
        QCOMPARE(Registry::read(Hive::CurrentUser, key, QStringLiteral("Masik")).value(),
                 QStringLiteral("tükör"));
        // Adding a third value rewrites the file, so the two older ones are read again below to
        // show that neither was lost or converted twice.
        Registry::write(Hive::CurrentUser, key, QStringLiteral("Új"), QStringLiteral("fúrógép"));
        QCOMPARE(Registry::read(Hive::CurrentUser, key, QStringLiteral("Nev")).value(),
                 QStringLiteral("Árvíztűrő"));
        QCOMPARE(Registry::read(Hive::CurrentUser, key, QStringLiteral("Masik")).value(),
                 QStringLiteral("tükör"));
        QCOMPARE(Registry::read(Hive::CurrentUser, key, QStringLiteral("Új")).value(),
                 QStringLiteral("fúrógép"));
        // Looks at the raw bytes: the old value must now be there in its UTF-8 form, not just
        // readable.
        QVERIFY(readFile(file).contains(QStringLiteral("Árvíztűrő").toUtf8()));
    }

    // A file with a line that no reading keeps is never rewritten: the write raises before it writes
    // and the file keeps its bytes; what can be read is still read.
    void unreadableFileIsNotWritten_data() {
        QTest::addColumn<QByteArray>("line");
        // Byte 0x81 has no character in code page 1250 and cannot stand alone in UTF-8, so neither
        // reading can keep it.
        QTest::newRow("a byte with no character") << QByteArray("Corvantis\\Szamlazo\\Rossz=x\x81y\n");
        QTest::newRow("a line without a value") << QByteArray("valami kézzel beírt sor\n");
        QTest::newRow("a section not closed") << QByteArray("[Software\n");
    }
    void unreadableFileIsNotWritten() {
        QFETCH(QByteArray, line);
        const QString file = Registry::fileOf(Hive::CurrentUser);
        const test::Finally removed([file] { QFile::remove(file); });
        // The bad line comes last, after a good section and value, so the test can also check that
        // "Jo" is still readable.
        const QByteArray content = QByteArray("[Software]\nCorvantis\\Szamlazo\\Jo=megvan\n") + line;
        writeFile(file, content);
        QString message;
        try {
            Registry::write(Hive::CurrentUser, kRoot, QStringLiteral("Uj"), QStringLiteral("érték"));
        } catch (const ESettingsError& e) {
            // If nothing is raised the message stays empty and the comparison below fails.
            message = e.message();
        }
        QCOMPARE(message,
                 QStringLiteral("A beállítások fájlja (%1) olyan sort tartalmaz, amelyet a program nem tud "
                                "beolvasni. A fájl változatlan maradt, a beállítás nem került mentésre.")
                     .arg(file));
        // Compared byte for byte: the bad line must survive exactly, not in some cleaned form.
        QCOMPARE(readFile(file), content);
        // With value_or a missing value becomes an ordinary failed comparison; value() would
        // throw.
        QCOMPARE(Registry::read(Hive::CurrentUser, kRoot, QStringLiteral("Jo")).value_or(QString()),
                 QStringLiteral("megvan"));
    }
};

CV_TEST_MAIN(TestSettingsStore)
#include "test_settingsstore.moc"
