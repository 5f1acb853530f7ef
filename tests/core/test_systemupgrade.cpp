// SPDX-License-Identifier: LicenseRef-Corvantis
// The upgrade of the system schema: the settings table, the rights catalogue, the language file
// loaded into LANGUAGE and the language columns of the catalogues; only the administrator changes
// anything.
#include "UpgradeFixture.h"

#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/TIniLayoutFile.h"
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/LanguageFileLoader.h"
#include "platform/AppPaths.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::UpgradeFixture;

namespace {

// The build number the tests give to the program. The stored numbers are chosen by comparison with
// it: 1999 and 1 are older, 2001 is newer.
const int kProgramBuild = 2000;

QString languagePath() {
    return AppPaths::dataFolder() + QStringLiteral("/Lang.csv");
}

// Replaces an earlier file, and the QFile's destructor flushes and closes it before the upgrade
// reads it. A failed open marks the test as failed, but QVERIFY returns only from this helper, so
// the caller carries on.
void writeLanguageFile(const QByteArray& bytes) {
    QFile f(languagePath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// A test prepares the system tables, the language file and the stored system build, announces the
// dialogs it expects, and then connects. The upgrade runs as part of connecting, so whatever is to
// influence it has to be in place by then. Afterwards the test reads the tables, the exception log
// and UpgradeSucceeded. Each test gets a fixture of its own from init().
class TestSystemUpgrade : public QObject {
    Q_OBJECT
    std::unique_ptr<UpgradeFixture> fx;

    DbConnection& sys() { return fx->dm().RendszerConnection; }
    QVariant scalar(const QString& sql) { return sys().scalar(sql); }
    // Deletes before it inserts, so the settings hold one build number and not two. An empty text
    // leaves none at all.
    void setSystemBuild(const QString& build) {
        sys().exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'DBBuildNo'"));
        if (!build.isEmpty())
            sys().exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('DBBuildNo', ?)"), {build});
    }
    // The company schema is current, so only the system upgrade has work to do.
    void connect() {
        fx->SetStoredBuild(QString::number(kProgramBuild));
        fx->Reconnect();
    }

private slots:
    void init() {
        fx = std::make_unique<UpgradeFixture>();
        // The build number reaches the upgrade through a replaceable function, so the comparisons
        // do not depend on the program's real build. It has to be replaced before the test
        // connects.
        fx->upgrade().Host.ProgramBuildNo = [] { return kProgramBuild; };
        QFile::remove(languagePath());
    }
    void cleanup() { fx.reset(); }

    void languageFileReplacesTheTable() {
        sys().exec(
            QStringLiteral("INSERT INTO language (str_key, o_type, lan1) VALUES ('REGI', 'M', 'régi')"));
        // Fields as they stand: a backslash, a double quote and an empty (NULL) field; CRLF lines.
        writeLanguageFile(EncodeCp1250(
            QStringLiteral("17;MSG_HIBA;M;;Hiba;Error;Fehler;;;\r\n"
                           "18;btnOK;N;TfrmProba;Árvíztűrő tükörfúrógép;C:\\Ini \"LAN2\";;;;\r\n")));
        setSystemBuild(QStringLiteral("1999"));
        ScriptedDialogs dialogs;
        connect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY2(fx->exceptionLog.isEmpty(), qPrintable(fx->exceptionLog.join(QLatin1Char(10))));
        QVERIFY(fx->dm().UpgradeSucceeded);
        QCOMPARE(fx->RowsText(QStringLiteral(
                     "SELECT id, str_key, o_type, frm, lan1, lan2, lan3 FROM cv_szamla_rendszer.language "
                     "ORDER BY id")),
                 (QStringList{
                     QStringLiteral("1 | MSG_HIBA | M | NULL | Hiba | Error | Fehler"),
                     QStringLiteral(
                         "2 | btnOK | N | TfrmProba | Árvíztűrő tükörfúrógép | C:\\Ini \"LAN2\" | NULL")}));
        QCOMPARE(scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'DBBuildNo'")).toString(),
                 QString::number(kProgramBuild));
    }

    // A language file is checked before it replaces anything: it must hold a row, every line must
    // arrive, and it must be cp1250. A refused file leaves the table's rows and the build number, and
    // the administrator is told why the company was not entered.
    void refusedLanguageFileKeepsTheRows_data() {
        // The content is bytes and not text, because several cases are about bytes that are no
        // valid text in the expected code page.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray() << "a fájl egyetlen sort sem tartalmaz.";
        QTest::newRow("blank lines only")
            << QByteArray("\r\n  \r\n") << "a fájl egyetlen sort sem tartalmaz.";
        // COPY can take a line with \. as the end of the data, and the row after it would be lost
        // without a word. Here it counts as an ordinary line, and its one field instead of 10
        // gives the refusal.
        QTest::newRow("the end-of-data mark of COPY")
            << QByteArray("1;A;M;;a;;;;;\r\n\\.\r\n3;B;M;;b;;;;;\r\n")
            << "a fájl 2. sora nem a nyelvi tábla egy sora: 1 mezőből áll 10 helyett.";
        QTest::newRow("saved in UTF-8") << QStringLiteral("1;A;M;;árvíztűrő;;;;;\r\n").toUtf8()
                                        << "a fájl UTF-8 kódolású, a program 1250-es kódlapú fájlt vár.";
        QTest::newRow("a byte with no character in cp1250")
            << QByteArray("1;A;M;;a;;;;;\r\n2;B;M;;x\x81y;;;;;\r\n")
            << "a fájl 2. sora nem 1250-es kódlapú szöveg.";
        // The length 17 is given because a QByteArray made from the literal alone would end at the
        // NUL.
        QTest::newRow("a NUL byte") << QByteArray("1;A;M;;x\0y;;;;;\r\n", 17)
                                    << "a fájl 1. sora nem 1250-es kódlapú szöveg.";
        QTest::newRow("a field too many")
            << QByteArray("1;A;M;;a;;;;;;x\r\n")
            << "a fájl 1. sora nem a nyelvi tábla egy sora: 11 mezőből áll 10 helyett.";
        QTest::newRow("a quote left open") << QByteArray("1;A;M;;a;;;;;\r\n2;B;M;;\x01"
                                                         "b;c;;;;\r\n;;;;\r\n")
                                           << "a fájl 2. sorában kezdődő idézett mező nincs lezárva.";
        // The separator inside the quotes does not count: a;b is one field, so the line has 11
        // fields and not the 12 that counting every semicolon would give.
        QTest::newRow("a field too many beside a quoted separator")
            << QByteArray("1;A;M;;\x01"
                          "a;b\x01;;;;;;x\r\n")
            << "a fájl 1. sora nem a nyelvi tábla egy sora: 11 mezőből áll 10 helyett.";
        QTest::newRow("a key too long")
            << QByteArray("1;") + QByteArray(51, 'K') + QByteArray(";M;;a;;;;;\r\n")
            << "a fájl 1. sorában túl hosszú a kulcs, a típus vagy az ablak neve.";
    }
    void refusedLanguageFileKeepsTheRows() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        sys().exec(QStringLiteral("TRUNCATE language"));
        sys().exec(
            QStringLiteral("INSERT INTO language (str_key, o_type, lan1) VALUES ('MARAD', 'M', 'marad')"));
        writeLanguageFile(content);
        setSystemBuild(QStringLiteral("1999"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_RENDSZER_FRISSITES_HIBA"));
        connect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The text is the general message, an empty line and the reason. Both values go into one
        // arg call, so a percent sign in the path cannot be taken for a placeholder.
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral("A rendszeradatbázis frissítése nem sikerült, ezért a cég adatbázisa nem nyitható "
                           "meg.\r\n\r\nA nyelvi adatfájl (%1) nem tölthető be: %2")
                .arg(languagePath(), reason));
        QCOMPARE(fx->exceptionLog.size(), 1);
        QVERIFY(!fx->dm().UpgradeSucceeded);
        QCOMPARE(scalar(QStringLiteral("SELECT string_agg(str_key, ',') FROM language")).toString(),
                 QStringLiteral("MARAD"));
        // The old number stays, so the next connect of the administrator finds it older than the
        // program and tries the file again.
        QCOMPARE(scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'DBBuildNo'")).toString(),
                 QStringLiteral("1999"));
    }

    // The table is emptied in the same transaction that loads the file: a row the server refuses
    // part-way through gives every old row back, with its id, and the user reads the server's reason.
    void rowRefusedByTheServerKeepsTheRows() {
        // The identity starts again so that the two old rows get the ids 1 and 2, which the check
        // at the end asks for.
        sys().exec(QStringLiteral("TRUNCATE language RESTART IDENTITY"));
        sys().exec(QStringLiteral("INSERT INTO language (str_key, o_type, lan1) VALUES ('ELSO', 'M', "
                                  "'első'), ('MASODIK', 'M', 'második')"));
        sys().exec(QStringLiteral(
            "ALTER TABLE language ADD CONSTRAINT ck_proba_tiltott CHECK (lan1 IS DISTINCT FROM 'tiltott')"));
        QStringList lines;
        // 399 good lines come before the refused one and 100 after it, so a load that kept what
        // had already arrived would show. The last line has no line end, since join puts CRLF only
        // between lines.
        for (int i = 1; i <= 500; ++i)
            lines << QStringLiteral("%1;KULCS%1;M;;%2;;;;;")
                         .arg(i)
                         .arg(i == 400 ? QStringLiteral("tiltott") : QStringLiteral("szöveg"));
        writeLanguageFile(EncodeCp1250(lines.join(QStringLiteral("\r\n"))));
        setSystemBuild(QStringLiteral("1999"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_RENDSZER_FRISSITES_HIBA"));
        connect();
        // Dropped before the checks, because a failed check returns from the test and would leave
        // the constraint in the table.
        sys().exec(QStringLiteral("ALTER TABLE language DROP CONSTRAINT ck_proba_tiltott"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A rendszeradatbázis frissítése nem sikerült, ezért a cég adatbázisa nem "
                                "nyitható meg.\r\n\r\nnew row for relation \"language\" violates check "
                                "constraint \"ck_proba_tiltott\""));
        QVERIFY(!fx->dm().UpgradeSucceeded);
        QCOMPARE(fx->RowsText(
                     QStringLiteral("SELECT id, str_key, lan1 FROM cv_szamla_rendszer.language ORDER BY id")),
                 (QStringList{QStringLiteral("1 | ELSO | első"), QStringLiteral("2 | MASODIK | második")}));
        QCOMPARE(scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'DBBuildNo'")).toString(),
                 QStringLiteral("1999"));
    }

    void refusalSpeaksTheUsersLanguage() {
        // The language has to be chosen first, because the messages are loaded for the language
        // that is current.
        SetCurrentLanguage(QStringLiteral("LAN2"));
        LoadBuiltInMessages();
        writeLanguageFile(QByteArray());
        setSystemBuild(QStringLiteral("1999"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_RENDSZER_FRISSITES_HIBA"));
        connect();
        // Set back ahead of the checks: a failed check returns from the test, and the tests after
        // it expect Hungarian texts.
        SetCurrentLanguage(QStringLiteral("LAN1"));
        LoadBuiltInMessages();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral(
                     "The update of the system database failed, so the company's database cannot be "
                     "opened.\r\n\r\nThe language data file (%1) cannot be loaded: the file holds no line.")
                     .arg(languagePath()));
    }

    void reloadOnlyWhenOlderOrEmpty_data() {
        // A reload is expected when the stored build is older or the table is empty; either
        // condition alone is enough.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("current, rows") << QString::number(kProgramBuild) << true << false;
        QTest::newRow("current, empty table") << QString::number(kProgramBuild) << false << true;
        // A stored 2001 does not cause a reload, but the test still expects 2000 in the settings
        // afterwards.
        QTest::newRow("newer, rows") << QString::number(kProgramBuild + 1) << true << false;
        QTest::newRow("older, rows") << QString::number(kProgramBuild - 1) << true << true;
    }
    void reloadOnlyWhenOlderOrEmpty() {
        QFETCH(QString, stored);
        QFETCH(bool, rows);
        QFETCH(bool, reloaded);
        sys().exec(QStringLiteral("TRUNCATE language"));
        if (rows)
            sys().exec(
                QStringLiteral("INSERT INTO language (str_key, o_type, lan1) VALUES ('KEZI', 'M', 'kézi')"));
        writeLanguageFile(EncodeCp1250(QStringLiteral("1;FAJLBOL;M;;fájlból;;;;;\r\n")));
        setSystemBuild(stored);
        connect();
        QVERIFY2(fx->exceptionLog.isEmpty(), qPrintable(fx->exceptionLog.join(QLatin1Char(10))));
        QCOMPARE(scalar(QStringLiteral("SELECT string_agg(str_key, ',') FROM language")).toString(),
                 reloaded ? QStringLiteral("FAJLBOL") : QStringLiteral("KEZI"));
        // The administrator's connect always writes the program's build.
        QCOMPARE(scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'DBBuildNo'")).toString(),
                 QString::number(kProgramBuild));
    }

    void rightsCatalogueIsCompletedOnce() {
        sys().exec(QStringLiteral("TRUNCATE engedelyek; TRUNCATE engedelycsoportok"));
        // Each of these rows carries something the upgrade has to mend: the first a text that does
        // not belong to its name, the second a line break inside the text.
        sys().exec(QStringLiteral(
            "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('BVEVOFORGALOM_NYOMTATAS', "
            "'Vevőforgalom-lista nyomtatása', 70), ('CEG_BELEPES', 'Belépés' || chr(13) || chr(10) || "
            "'a cégbe', 10)"));
        setSystemBuild(QStringLiteral("1"));
        connect();
        QVERIFY2(fx->exceptionLog.isEmpty(), qPrintable(fx->exceptionLog.join(QLatin1Char(10))));
        const int rights = scalar(QStringLiteral("SELECT count(*) FROM engedelyek")).toInt();
        // The rights the system upgrade brings (the first run's rights are the first run's), the two of
        // the test among them.
        QCOMPARE(rights, 52);
        QCOMPARE(
            scalar(QStringLiteral("SELECT csoportid FROM engedelyek WHERE nev = 'HAZIKAPCSOLAT_BEALLITAS'"))
                .toInt(),
            80);
        QCOMPARE(
            scalar(
                QStringLiteral(
                    "SELECT count(*) FROM engedelycsoportok WHERE id IN (90, 100, 140, 150, 160, 170, 180)"))
                .toInt(),
            7);
        QCOMPARE(
            scalar(QStringLiteral("SELECT megjegyzes FROM engedelyek WHERE nev = 'BVEVOFORGALOM_NYOMTATAS'"))
                .toString(),
            QStringLiteral("Szállítóforgalom-lista nyomtatása"));
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT count(*) FROM engedelyek WHERE megjegyzes LIKE '%' || chr(10) || '%'"))
                     .toInt(),
                 0);
        // With || one missing name makes the whole value NULL, so the comparison also fails if
        // only one of the two languages was filled in.
        QCOMPARE(scalar(QStringLiteral("SELECT lan2 || '/' || lan3 FROM engedelycsoportok WHERE id = 100"))
                     .toString(),
                 QStringLiteral("Incoming invoice/Eingangsrechnung"));
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT lan2 || '/' || lan3 FROM engedelyek WHERE nev = 'BSZAMLA_KIALLITAS'"))
                     .toString(),
                 QStringLiteral("Issue invoice/Rechnung erstellen"));
        QCOMPARE(
            scalar(QStringLiteral("SELECT lan3 FROM engedelyek WHERE nev = 'UGYFEL_KOTELEZO_FIZMOD_VALT'"))
                .toString(),
            QStringLiteral("Verbindliche Zahnlungsart ändern"));
        // A group that exists is not completed again, and a rerun adds nothing.
        sys().exec(QStringLiteral("DELETE FROM engedelyek WHERE nev = 'BSZAMLA_LISTABELEPES'"));
        // The first connect stored 2000; with 1 the catalogue step has work to do again. The group
        // of the deleted right exists by now, so the right stays away and the count is 52 - 1 =
        // 51.
        setSystemBuild(QStringLiteral("1"));
        connect();
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM engedelyek")).toInt(), rights - 1);
    }

    // Each row of the catalogue's upgrade acts on what its probe reads as the rows before it left the
    // tables: the cash-desk right that the first row adds counts among the settings group's rights.
    void rightsProbesDecide_data() {
        // "before" is SQL run on the emptied tables, "names" lists the rights to look for, and
        // "added" those of them that have to be there afterwards, sorted by name and separated by
        // commas.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("added");
        const QString settingsRights = QStringLiteral(
            "INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'PROBA_' || n, 'próba', 80 FROM "
            "generate_series(1, %1) n");
        const QString settingsNames = QStringLiteral("BEALLITAS_GEPFUGGO,KAPCSOLAT_FELADASFOKONYVNEK");
        const QString paymentNames = QStringLiteral("FIZETESI_FELSZ_KIALLITAS,FIZETESI_FELSZ_LISTAZASA");
        QTest::newRow("no manual-invoice group") << QString() << "HAZIKAPCSOLAT_BEALLITAS"
                                                 << "HAZIKAPCSOLAT_BEALLITAS";
        QTest::newRow("the manual-invoice group there")
            << "INSERT INTO engedelycsoportok (id, megnevezes) VALUES (90, 'Kézi számla')"
            << "HAZIKAPCSOLAT_BEALLITAS"
            << "";
        QTest::newRow("three rights of the settings group and the cash-desk right")
            << settingsRights.arg(3) << settingsNames << settingsNames;
        // Four fillers and the cash-desk right make 5 rights in group 80, and nothing is added. In
        // the case above, three fillers and the same right make 4 and both settings rights are
        // added, so the limit lies between 4 and 5.
        QTest::newRow("four rights of the settings group and the cash-desk right")
            << settingsRights.arg(4) << settingsNames << "";
        QTest::newRow("the payment group there without rights")
            << "INSERT INTO engedelycsoportok (id, megnevezes) VALUES (180, 'Fizetési felszólítás')"
            << paymentNames << paymentNames;
        // One right in the group is enough to stop the step, so the second payment right does not
        // appear; the name expected is the one inserted here.
        QTest::newRow("the payment group there with one of its rights")
            << "INSERT INTO engedelycsoportok (id, megnevezes) VALUES (180, 'Fizetési felszólítás'); "
               "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('FIZETESI_FELSZ_KIALLITAS', "
               "'Fizetési felszólítás kiállítása', 180)"
            << paymentNames << "FIZETESI_FELSZ_KIALLITAS";
        // The text decides, not the name: an equal text under RESZLEG_REGI keeps
        // RESZLEGSZAM_MUNKASZAM out.
        QTest::newRow("the division right's text under another name")
            << "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('RESZLEG_REGI', 'Részlegszám és "
               "munkaszám módosítása', 70)"
            << "RESZLEGSZAM_MUNKASZAM"
            << "";
        QTest::newRow("the division right's text broken by a line break")
            << "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('RESZLEG_REGI', 'Részlegszám és "
               "munkaszám ' || chr(13) || chr(10) || 'módosítása', 70)"
            << "RESZLEGSZAM_MUNKASZAM"
            << "";
        QTest::newRow("no division right") << QString() << "RESZLEGSZAM_MUNKASZAM"
                                           << "RESZLEGSZAM_MUNKASZAM";
    }
    void rightsProbesDecide() {
        QFETCH(QString, before);
        QFETCH(QString, names);
        QFETCH(QString, added);
        sys().exec(QStringLiteral("TRUNCATE engedelyek; TRUNCATE engedelycsoportok"));
        if (!before.isEmpty())
            sys().exec(before);
        setSystemBuild(QStringLiteral("1"));
        connect();
        QVERIFY2(fx->exceptionLog.isEmpty(), qPrintable(fx->exceptionLog.join(QLatin1Char(10))));
        // string_agg gives NULL when no right is found; coalesce turns that into an empty text, to
        // match the empty "added" values.
        QCOMPARE(sys()
                     .scalar(QStringLiteral("SELECT coalesce(string_agg(nev, ',' ORDER BY nev), '') FROM "
                                            "engedelyek WHERE nev = ANY (string_to_array(?, ','))"),
                             {names})
                     .toString(),
                 added);
    }

    // A row that the server refuses is left out, and the rows before and after it are there.
    void refusedRightsRowIsSkipped() {
        sys().exec(QStringLiteral("TRUNCATE engedelyek; TRUNCATE engedelycsoportok"));
        // The trigger refuses a single right by its name and lets the other rows through, so the
        // error falls in the middle of the catalogue and not at its start.
        sys().exec(QStringLiteral(
            "CREATE FUNCTION proba_tiltott_jog() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN IF NEW.nev = "
            "'UGYFEL_EMAIL' THEN RAISE EXCEPTION 'tiltott jog'; END IF; RETURN NEW; END$$; CREATE TRIGGER "
            "proba_tiltott_jog BEFORE INSERT ON engedelyek FOR EACH ROW EXECUTE FUNCTION "
            "proba_tiltott_jog()"));
        setSystemBuild(QStringLiteral("1"));
        connect();
        // The trigger has to go before a check can return from the test, or it would go on
        // refusing the right.
        sys().exec(QStringLiteral(
            "DROP TRIGGER proba_tiltott_jog ON engedelyek; DROP FUNCTION proba_tiltott_jog()"));
        // A refused right is passed over without a log entry and the upgrade still counts as
        // successful, unlike a refused language file, which is logged and keeps the user out of
        // the company.
        QVERIFY2(fx->exceptionLog.isEmpty(), qPrintable(fx->exceptionLog.join(QLatin1Char(10))));
        QVERIFY(fx->dm().UpgradeSucceeded);
        // UGYFEL_EMAIL is asked for but missing from the result. The expected order has the
        // underscore before the letter E, as a language's collation may sort it; by byte value it
        // would come after.
        QCOMPARE(
            scalar(QStringLiteral("SELECT string_agg(nev, ',' ORDER BY nev) FROM engedelyek WHERE nev IN "
                                  "('AFA_EGYENLEG', 'UGYFEL_EMAIL', 'UGYFEL_KOTELEZO_FIZMOD_VALT', "
                                  "'UGYFELENKENTIMEGKER_LISTANYOMTATAS')"))
                .toString(),
            QStringLiteral("AFA_EGYENLEG,UGYFEL_KOTELEZO_FIZMOD_VALT,UGYFELENKENTIMEGKER_LISTANYOMTATAS"));
        QCOMPARE(
            scalar(QStringLiteral("SELECT count(*) FROM engedelycsoportok WHERE id IN (90, 100, 140, 150, "
                                  "160, 170, 180)"))
                .toInt(),
            7);
    }

    // The event log's journal reads the current language's column: after the language step every
    // event type the log module knows has its English and German name.
    void everyEventTypeHasItsEnglishAndGermanName() {
        QStringList codes;
// The catalogue is a list of macro calls. Defined this way, the categories vanish and each event,
// of either kind, adds its code to the list. The macros are undefined afterwards so that the names
// are free again.
#define JOURNAL_CATEGORY(code, name, system, visible)
#define JOURNAL_EVENT(code, name, category) codes << QString::number(code);
#define JOURNAL_LATER_EVENT(code, name, category) codes << QString::number(code);
#include "modules/journal/JournalCatalogue.inc"
#undef JOURNAL_CATEGORY
#undef JOURNAL_EVENT
#undef JOURNAL_LATER_EVENT
        // The contract events the contract upgrade step adds to the log.
        for (int code = 22200; code <= 22205; ++code)
            codes << QString::number(code);
        // The table is created without lan2 and lan3, so the upgrade has to add the columns as
        // well as fill them.
        sys().exec(
            QStringLiteral("CREATE TABLE enaploesemenyek (kod integer PRIMARY KEY, megnevezes varchar(100),"
                           " kategoria integer)"));
        // Every event is named 'x', so a translation can be found only by the code. The codes
        // travel as one text and are split on the server; kod is the primary key, so a code both
        // in the catalogue and in the contract range would make the insert fail.
        sys().exec(QStringLiteral("INSERT INTO enaploesemenyek (kod, megnevezes, kategoria) SELECT "
                                  "unnest(string_to_array(?, ','))::integer, 'x', 1"),
                   {codes.join(QLatin1Char(','))});
        setSystemBuild(QStringLiteral("1"));
        connect();
        QVERIFY2(fx->exceptionLog.isEmpty(), qPrintable(fx->exceptionLog.join(QLatin1Char(10))));
        // The query lists the codes that lack a name in either language, so a failure shows them.
        // If there is none, the result is NULL, which reads as an empty text.
        QCOMPARE(scalar(QStringLiteral("SELECT string_agg(kod::text, ',') FROM enaploesemenyek WHERE "
                                       "coalesce(lan2, '') = '' OR coalesce(lan3, '') = ''"))
                     .toString(),
                 QString());
        QCOMPARE(scalar(QStringLiteral("SELECT lan2 || '/' || lan3 FROM enaploesemenyek WHERE kod = 7001"))
                     .toString(),
                 QStringLiteral("Program started/Programm gestartet"));
        QCOMPARE(scalar(QStringLiteral("SELECT lan2 || '/' || lan3 FROM enaploesemenyek WHERE kod = 10001"))
                     .toString(),
                 QStringLiteral("Invoice issued/Rechnung ausgestellt"));
        QCOMPARE(scalar(QStringLiteral("SELECT lan2 || '/' || lan3 FROM enaploesemenyek WHERE kod = 22203"))
                     .toString(),
                 QStringLiteral("Contract list viewed/Vertragsliste angezeigt"));
    }

    void otherUsersChangeNothing_data() {
        QTest::addColumn<bool>("tables");
        QTest::newRow("tables there") << true;
        QTest::newRow("no translation table") << false;
    }
    void otherUsersChangeNothing() {
        QFETCH(bool, tables);
        // The user has to be changed before Reconnect, since the upgrade decides by it whether it
        // may change anything.
        fx->user = QStringLiteral("kovacs");
        sys().exec(QStringLiteral("TRUNCATE language"));
        sys().exec(
            QStringLiteral("INSERT INTO language (str_key, o_type, lan1) VALUES ('KEZI', 'M', 'kézi')"));
        if (!tables)
            sys().exec(QStringLiteral("DROP TABLE language"));
        // With this old build and a file waiting, the administrator would get a reload, so an
        // unchanged table is due to the user alone.
        setSystemBuild(QStringLiteral("1"));
        writeLanguageFile(EncodeCp1250(QStringLiteral("1;FAJLBOL;M;;fájlból;;;;;\r\n")));
        fx->SetStoredBuild(QString::number(kProgramBuild));
        ScriptedDialogs dialogs;
        // Expected only where the table is missing: this user's connect does not create it, and
        // the company cannot be entered.
        if (!tables)
            dialogs.expect(DialogKind::Error, QStringLiteral("MSG_RENDSZER_FRISSITES_HIBA"));
        fx->Reconnect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        if (!tables)
            QCOMPARE(
                dialogs.last().text,
                QStringLiteral("A rendszeradatbázis frissítése nem sikerült, ezért a cég adatbázisa nem "
                               "nyitható meg.\r\n\r\nA rendszeradatbázisból hiányzik a beállítások vagy a "
                               "nyelvi adatok táblája. A rendszergazda következő belépése létrehozza őket."));
        QCOMPARE(fx->dm().UpgradeSucceeded, tables);
        QCOMPARE(scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'DBBuildNo'")).toString(),
                 QStringLiteral("1"));
        if (tables)
            QCOMPARE(
                scalar(QStringLiteral("SELECT count(*) FROM language WHERE str_key = 'FAJLBOL'")).toInt(), 0);
        // Puts back the table that the second case dropped.
        fx->CreateSystemTables();
    }
};

CV_TEST_MAIN(TestSystemUpgrade)
#include "test_systemupgrade.moc"
