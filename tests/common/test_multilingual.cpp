// SPDX-License-Identifier: LicenseRef-Corvantis
// Multilingual data columns, installed languages, language labels and panels, language folders, the
// activity log and change descriptions, on the real company and system schemas.
#include "common/ActivityLog.h"
#include "common/Language.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "platform/AppPaths.h"
#include "support/CompanyFixture.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

using namespace cv;
using cv::test::CompanyFixture;

// Tests how the current language selects data columns, labels, panels and ini files, and also
// covers the activity log, change descriptions and checksums. The fixture supplies two database
// connections: the company's data, and the system data with users and company years. The current
// language is shared by the whole process; slots choose it through setLanguage and most of the
// functions read it without being told. A slot that depends on the language therefore sets it
// first, and those that change it mostly return to language 1 at the end.
class TestMultilingual : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyFixture> fx;

    DbConnection& company() { return fx->dm().ADOConnection1; }
    DbConnection& sys() { return fx->dm().RendszerConnection; }
    // Languages are numbered from 1 here, while MakeLanguageCode counts from 0: number 2 becomes
    // index 1 and gives the code LAN2.
    void setLanguage(int number) { SetCurrentLanguage(MakeLanguageCode(number - 1)); }

private slots:
    void initTestCase() {
        fx = std::make_unique<CompanyFixture>();
        fx->CreateSettingsTables();
        // Holds just the columns the tested functions use. The table enaplo is left out on
        // purpose, because a later slot needs to start without it.
        company().exec(QStringLiteral(
            "CREATE TABLE aru2 (kod int PRIMARY KEY, megnevezes varchar(60), megnevezes2 varchar(60), "
            "megnevezes3 varchar(60), megnevezes4 varchar(60), megnevezes5 varchar(60), megnevezes6 "
            "varchar(60));"
            "CREATE TABLE konyv (sorszam int);"
            "CREATE TABLE fizmod (kod int PRIMARY KEY, megnevezes varchar(30));"
            "CREATE TABLE tevekenysegek (process_id int NOT NULL, szamitogep varchar(256), "
            "felhszanlonev varchar(50), teljes_nev varchar(60), datum timestamp(3) NOT NULL, "
            "esemeny_kod int NOT NULL, hivatkozas varchar(50), megjegyzes varchar(500))"));
        sys().exec(QStringLiteral("CREATE TABLE evek (adatbazis varchar(100));"
                                  "CREATE TABLE felhasznalok (username varchar(50), fullname varchar(60))"));
    }
    // The language outlives the fixture, so it is set back to the first one before the fixture is
    // destroyed.
    void cleanupTestCase() {
        SetCurrentLanguage(QStringLiteral("LAN1"));
        fx.reset();
    }

    // Covers three ways of numbering columns. Data columns leave the first language without a
    // number and use the language number for the others. Text columns number the first one too.
    // The foreign product texts run one behind, so language 3 reads MEGNEVEZES2 and language 6
    // reads MEGNEVEZES5.
    void columnOfTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("textColumn");
        QTest::addColumn<QString>("productText");
        QTest::newRow("Hungarian") << 1 << "MEGNEVEZES"
                                   << "SZOVEG1"
                                   << "MEGNEVEZES";
        QTest::newRow("German") << 3 << "MEGNEVEZES3"
                                << "SZOVEG3"
                                << "MEGNEVEZES2";
        QTest::newRow("sixth") << 6 << "MEGNEVEZES6"
                               << "SZOVEG6"
                               << "MEGNEVEZES5";
    }
    void columnOfTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, column);
        QFETCH(QString, textColumn);
        QFETCH(QString, productText);
        setLanguage(language);
        QCOMPARE(CurrentForeignTextColumn(QStringLiteral("MEGNEVEZES")), productText);
        QCOMPARE(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")), column);
        QCOMPARE(CurrentTextColumn(), textColumn);
        // A plain QObject is enough, because the field name is set as a property by name and Qt
        // keeps unknown names as dynamic properties.
        QObject combo;
        SetLookupFieldForLanguage(&combo, "listField", QStringLiteral("MEGNEVEZES"));
        QCOMPARE(combo.property("listField").toString(), column);
        const QHash<QString, bool> shown = LanguageFieldVisibility(
            {"KOD", "MEGNEVEZES", "MEGNEVEZES2", "MEGNEVEZES3", "MEGNEVEZES6"}, QStringLiteral("MEGNEVEZES"));
        // KOD is not a language column and is left out of the result, so its visibility is not
        // touched. Of the four others just the current language's column is visible.
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.value(column), true);
        QCOMPARE(int(std::count(shown.begin(), shown.end(), true)), 1);
    }

    void multilingualFieldName() {
        const QStringList full{"KOD",         "ARUKOD",      "MEGNEVEZES",  "MEGNEVEZES2",
                               "MEGNEVEZES3", "MEGNEVEZES4", "MEGNEVEZES5", "MEGNEVEZES6"};
        QCOMPARE(FindMultilingualFieldName(full), QStringLiteral("MEGNEVEZES"));
        // Taking the first seven names drops MEGNEVEZES6. A field counts as multilingual only with
        // its complete set of six columns, so the answer is empty.
        QCOMPARE(FindMultilingualFieldName(full.mid(0, 7)), QString());
    }

    void columnListsFollowTheLanguage() {
        // Each entry is field name, width and title, separated by tabs. Only the field name is
        // exchanged, in place, so the widths and titles survive a change of language.
        QStringList grid{"KOD\t6\tKód", "MEGNEVEZES2\t30\tMegnevezés", "AR\t10\tÁr"};
        setLanguage(4);
        LocalizeColumnList(grid, QStringLiteral("MEGNEVEZES"));
        QCOMPARE(grid.value(1), QStringLiteral("MEGNEVEZES4\t30\tMegnevezés"));
        setLanguage(1);
        // The entry now holds MEGNEVEZES4 and must still be recognised. The function matches the
        // numbered forms too, not just the base name, so a list can be converted again and again.
        LocalizeColumnList(grid, QStringLiteral("MEGNEVEZES"));
        QCOMPARE(grid.value(1), QStringLiteral("MEGNEVEZES\t30\tMegnevezés"));
        QStringList combo{"MEGNEVEZES\t20"};
        // With the last argument true, the first language gets a number as well, so MEGNEVEZES
        // becomes MEGNEVEZES1.
        LocalizeColumnList(combo, QStringLiteral("MEGNEVEZES"), true);
        QCOMPARE(combo.value(0), QStringLiteral("MEGNEVEZES1\t20"));
        QStringList other{"KOD\t6"};
        LocalizeColumnList(other, QStringLiteral("MEGNEVEZES"));
        QCOMPARE(other.value(0), QStringLiteral("KOD\t6"));
    }

    void emptyTranslationsAreFilled() {
        // The columns not named here stay NULL, and those are the ones that should be filled.
        company().exec(QStringLiteral(
            "INSERT INTO aru2 (kod, megnevezes2, megnevezes3) VALUES (1, 'Screw', 'Schraube')"));
        // The current language decides the source of the copy: language 2 means that megnevezes2,
        // "Screw", goes into the empty columns.
        setLanguage(2);
        const QStringList filled = FillEmptyTranslationsInTable(
            company(), QStringLiteral("aru2"), QStringLiteral("kod"), 1, QStringLiteral("MEGNEVEZES"));
        // The result names the columns that were filled. The source and the existing German text
        // are not among them, which shows that existing translations are not overwritten.
        QCOMPARE(filled, (QStringList{"MEGNEVEZES", "MEGNEVEZES4", "MEGNEVEZES5", "MEGNEVEZES6"}));
        QSqlQuery row =
            company().exec(QStringLiteral("SELECT megnevezes, megnevezes3, megnevezes6 FROM aru2"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("Screw"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("Schraube"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("Screw"));
        setLanguage(1);
    }

    void installedLanguages() {
        // The setting names count from 0, so Nyelv0, Nyelv1 and Nyelv3 are languages 1, 2 and 4.
        // Language 3 is left as a gap.
        WriteSystemSetting(QStringLiteral("Nyelv0"), QStringLiteral("Magyar"));
        WriteSystemSetting(QStringLiteral("Nyelv1"), QStringLiteral("English"));
        WriteSystemSetting(QStringLiteral("Nyelv3"), QStringLiteral("Français"));
        const test::Finally shipped([this] {
            setLanguage(1);
            WriteSystemSetting(QStringLiteral("Nyelv3"), QString());
        });
        QComboBox combo;
        FillLanguageCombo(&combo);
        // With the gap at language 3 the combo box has two entries, while the count finds three
        // languages. The one number cannot stand in for the other.
        QCOMPARE(combo.count(), 2);
        QCOMPARE(CountConfiguredLanguages(), 3);

        QWidget window;
        for (int n = 1; n <= 6; ++n) {
            auto* panel = new QWidget(&window);
            // The panels and labels are found by a name prefix and the language number from 1 to
            // 6, so these names have to match the prefixes passed below.
            panel->setObjectName(QStringLiteral("pnlNyelv%1").arg(n));
            auto* label = new QLabel(panel);
            label->setObjectName(QStringLiteral("lblNyelv%1").arg(n));
        }
        setLanguage(2);
        ShowOtherLanguagePanels(&window, QStringLiteral("pnlNyelv"), QStringLiteral("edNyelv"));
        QList<bool> visible;
        // The window is never shown, so isVisible() would be false for every panel. isHidden()
        // tells whether the panel itself was switched on or off.
        for (int n = 1; n <= 6; ++n)
            visible << !window.findChild<QWidget*>(QStringLiteral("pnlNyelv%1").arg(n))->isHidden();
        // Languages 1, 2 and 4 are installed and 2 is the current one, so panels 1 and 4 remain.
        QCOMPARE(visible, (QList<bool>{true, false, false, true, false, false}));

        // Company language names in interface language 2 are "Nyelv<n-1>2".
        WriteCompanySetting(QStringLiteral("Nyelv02"), QStringLiteral("Hungarian"));
        CaptionLanguageLabelsEx(&window, QStringLiteral("lblNyelv"), QStringLiteral("Name"), true);
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblNyelv1"))->text(),
                 QStringLiteral("Name (Hungarian):"));
        // Language 3 has no name in the settings, so its label shows the name of the setting,
        // which counts from 0 and therefore ends in 2.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblNyelv3"))->text(),
                 QStringLiteral("Name (Nyelv2):"));
    }

    // The function returns true as long as the default language may still be changed. Each step
    // alters one condition, so the order of the statements matters.
    void defaultLanguageMayChangeUntilDataExists() {
        WriteSystemSetting(QStringLiteral("Alapert_nyelv"), QString());
        // The slot may end before or after it drops enaplo itself, hence IF EXISTS. Rows left in
        // evek or konyv would change the outcome for whatever runs later.
        const test::Finally undo([this] {
            company().exec(QStringLiteral("DROP TABLE IF EXISTS enaplo; DELETE FROM konyv"));
            sys().exec(QStringLiteral("DELETE FROM evek"));
        });
        QVERIFY(CountRowsInAllCompanyYears());
        WriteSystemSetting(QStringLiteral("Alapert_nyelv"), QStringLiteral("LAN1"));
        // From here on the company's schema is listed as a year, so its tables are looked at. That
        // enaplo does not exist yet counts as having no data and is not an error.
        sys().exec(QStringLiteral("INSERT INTO evek VALUES (?)"), {fx->companySchema()});
        QVERIFY(CountRowsInAllCompanyYears());
        company().exec(QStringLiteral("CREATE TABLE enaplo (id int)"));
        QVERIFY(CountRowsInAllCompanyYears());
        company().exec(QStringLiteral("INSERT INTO enaplo VALUES (1)"));
        QVERIFY(!CountRowsInAllCompanyYears());
        // With enaplo gone, the row in konyv alone must give the answer, which shows that both
        // tables are checked.
        company().exec(QStringLiteral("DROP TABLE enaplo; INSERT INTO konyv VALUES (1)"));
        QVERIFY(!CountRowsInAllCompanyYears());
        company().exec(QStringLiteral("DELETE FROM konyv"));
        // Schema names cannot be bound as query parameters and end up in the SQL text. A name that
        // is not a plain identifier therefore has to raise an error before it is used; konyv was
        // emptied first so that its row cannot settle the answer earlier.
        sys().exec(QStringLiteral("INSERT INTO evek VALUES ('x; DROP TABLE konyv')"));
        QVERIFY_THROWS_EXCEPTION(ECorvantis, CountRowsInAllCompanyYears());
    }

    void languageFolders() {
        QTemporaryDir data;
        AppPaths::setDataFolder(data.path());
        QDir(data.path()).mkpath(QStringLiteral("Ini LAN2"));
        // An empty file is enough, because the choice depends on whether the file exists and not
        // on its content. The temporary QFile closes it at the end of the statement.
        QFile(data.filePath(QStringLiteral("Ini LAN2/bizlek.ini"))).open(QIODevice::WriteOnly);
        // The first language uses the base folder itself, and the others a subfolder named after
        // their code.
        QCOMPARE(GetLanguageIniFolder(QStringLiteral("/a"), 1), QStringLiteral("/a"));
        QCOMPARE(GetLanguageIniFolder(QStringLiteral("/a"), 3), QStringLiteral("/a/Ini LAN3"));
        setLanguage(2);
        QCOMPARE(ResolveIniFileForLanguage(QStringLiteral("\\bizlek.ini")),
                 data.filePath(QStringLiteral("Ini LAN2/bizlek.ini")));
        // The folder for language 2 exists but lacks this file, so the path in the base folder is
        // returned. That file does not exist either, so a caller cannot take the result as proof
        // that there is something to open.
        QCOMPARE(ResolveIniFileForLanguage(QStringLiteral("\\dymoetikett.ini")),
                 data.filePath(QStringLiteral("dymoetikett.ini")));
        setLanguage(3);
        // Language 3 has no folder at all, which ends in the same fallback.
        QCOMPARE(ResolveIniFileForLanguage(QStringLiteral("\\bizlek.ini")),
                 data.filePath(QStringLiteral("bizlek.ini")));
        setLanguage(1);
    }

    void activityLogKeepsTheLatestRowOfLiveSessions() {
        fx->dm().LoggedInUserName = QStringLiteral("kovacs");
        // The user name is stored in capitals but the login is in small letters, so finding the
        // full name depends on a comparison that ignores case.
        sys().exec(QStringLiteral("INSERT INTO felhasznalok VALUES ('KOVACS', 'Kovács Éva')"));
        // A session that ended without cleaning up.
        company().exec(QStringLiteral("INSERT INTO tevekenysegek (process_id, datum, esemeny_kod) "
                                      "VALUES (-5, localtimestamp, 16002)"));
        // No server process has the negative id of the row above, so that row counts as left over
        // and must be gone after logging.
        LogActivity(kActivityCustomerSheetOpened, QStringLiteral("1001"), QStringLiteral("egy \"idézet\""));
        // The remark is longer than its column of 500 characters. It has to be cut before the
        // insert, because PostgreSQL would reject the whole row.
        LogActivity(kActivityCustomerSheetClosed, QString(), QString(600, QLatin1Char('x')));
        // pg_backend_pid() is the process of this very connection, so the comparison shows that
        // the row belongs to the current session.
        QSqlQuery rows = company().exec(
            QStringLiteral("SELECT process_id = pg_backend_pid(), felhszanlonev, teljes_nev, esemeny_kod, "
                           "length(megjegyzes), szamitogep FROM tevekenysegek"));
        QVERIFY(rows.next());
        QVERIFY(rows.value(0).toBool());
        QCOMPARE(rows.value(1).toString(), QStringLiteral("kovacs"));
        QCOMPARE(rows.value(2).toString(), QStringLiteral("Kovács Éva"));
        QCOMPARE(rows.value(3).toInt(), kActivityCustomerSheetClosed);
        QCOMPARE(rows.value(4).toInt(), 500);
        QVERIFY(!rows.value(5).toString().isEmpty());
        // One row is left of three: the ended session's row was removed, and the second call
        // replaced the first entry of this session.
        QVERIFY(!rows.next());

        // Quotes become apostrophes; a user without a full name is recorded by login name.
        fx->dm().LoggedInUserName = QStringLiteral("nagy");
        LogActivity(kActivityCustomerSheetOpened, QStringLiteral("1002"), QStringLiteral("egy \"idézet\""));
        // Reads without a condition, which works because the table again holds just the one row of
        // this session.
        QCOMPARE(company()
                     .scalar(QStringLiteral("SELECT teljes_nev || '|' || megjegyzes FROM tevekenysegek"))
                     .toString(),
                 QStringLiteral("nagy|egy 'idézet'"));

        // Inside a document's transaction a missing table records nothing and spoils nothing.
        company().exec(QStringLiteral("ALTER TABLE tevekenysegek RENAME TO tevekenysegek_x"));
        // The open transaction must end first. Renaming the table inside it would be undone with
        // the rollback, or refused if a statement had failed.
        const test::Finally renamedBack([this] {
            if (company().inTransaction())
                company().rollbackTrans();
            company().exec(QStringLiteral("ALTER TABLE tevekenysegek_x RENAME TO tevekenysegek"));
        });
        company().beginTrans();
        LogActivity(kActivityCustomerSheetOpened, QStringLiteral("1003"), QString());
        // In PostgreSQL even this trivial query would be rejected if the failed insert had spoiled
        // the transaction.
        QCOMPARE(company().scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    }

    void changeDescriptions() {
        company().exec(QStringLiteral("INSERT INTO fizmod VALUES (1, 'Készpénz'), (2, 'Átutalás')"));
        // Old values, new values and descriptors belong together by position. A plain descriptor
        // is the label itself; one beginning with "!" names a table, its key column, the column to
        // show and then the label, so payment code 1 is written as "Készpénz".
        const QStringList descriptors{"Név", "!fizmod;kod;megnevezes;Fizetési mód", "Város"};
        QString text;
        DescribeChangedValues({"Kiss", "1", "Pécs"}, {"Kiss", "2", "Győr"}, descriptors, text);
        // The unchanged name gives no line. Each change takes a line of its own, and the last one
        // ends with a line break too.
        QCOMPARE(text, QStringLiteral(
                           "Fizetési mód: \"Készpénz\" -> \"Átutalás\"\r\nVáros: \"Pécs\" -> \"Győr\"\r\n"));
        // A code that no longer exists is described by the raw codes.
        DescribeChangedValues({"Kiss", "1", "Pécs"}, {"Kiss", "9", "Pécs"}, descriptors, text);
        // Code 9 has no row, so both sides fall back to codes, even though 1 could still be named.
        // The text is replaced and not appended to, as the earlier lines are gone.
        QCOMPARE(text, QStringLiteral("Fizetési mód: \"1\" -> \"9\"\r\n"));
        // Lists of different lengths cannot be paired by position, so no description is made and
        // the text from the call before is cleared.
        DescribeChangedValues({"a"}, {"b", "c"}, {"Név"}, text);
        QCOMPARE(text, QString());
    }

    void crcOfLongTexts() {
        // CBF43926 is the well-known check value of CRC-32 for these nine digits. The result is
        // written as eight capital hexadecimal digits, padded with zeros, as the empty text shows.
        QCOMPARE(CalcCrc32Text(QStringLiteral("123456789")), QStringLiteral("CBF43926"));
        QCOMPARE(CalcCrc32Text(QString()), QStringLiteral("00000000"));
        // The texts differ only in the case of the last, accented letter. The checksum must see
        // this, so the letters may not be folded or lost when the text is turned into bytes.
        QVERIFY(CalcCrc32Text(QStringLiteral("árvíztűrő")) != CalcCrc32Text(QStringLiteral("árvíztűrŐ")));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below; without it the
// Q_OBJECT members would have no definitions at link time.
CV_TEST_MAIN(TestMultilingual)
#include "test_multilingual.moc"
