// SPDX-License-Identifier: LicenseRef-Corvantis
// The seed rows of a new company schema in the Hungarian build and in another build, a few exact rows
// of each list, the guards that keep a second run from inserting anything, and the rights catalogue
// of the system schema.
#include "SchemaFixture.h"
#include "core/schema/RightsCatalogue.h"
#include "platform/BuildConstants.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::SchemaFixture;
using cv::test::TestEnv;

namespace {

// Pasted without quotes into SET LOCAL search_path further down, so it has to stay a plain
// lower-case identifier.
const QString kHungarian = QStringLiteral("cv_szamla_magyar_2026");
const QString kOther = QStringLiteral("cv_szamla_angol_2026");

} // namespace

// Two company schemas are built once in initTestCase and shared by the tests, which run in the
// order of their declaration. A test that changes company rows has to work in a transaction and
// roll it back, or the counts and exact rows no longer fit. The count of a list is repeated in
// several places: a change of the dictionary's 61 rows, for example, also touches the last-row
// check and the next number 62.
class TestSchemaSeeds : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaFixture> fx;

    DbConnection& admin() { return TestEnv::Instance().Admin(); }
    // Bare table names in the query are resolved through the search path. set_config takes the
    // schema as a bound value, which a plain SET statement cannot do. Its third argument false
    // makes the path last for the session, so it stays in force after the call; each call sets its
    // own path first, and data rows can therefore mix the two schemas in any order.
    QVariant scalar(const QString& schema, const QString& sql) {
        admin().exec(QStringLiteral("SELECT set_config('search_path', ?, false)"), {schema});
        return admin().scalar(sql);
    }

private slots:
    void initTestCase() {
        // The fixture gets just the name; the counts expected of this schema are those of the
        // Hungarian market.
        fx = std::make_unique<SchemaFixture>(kHungarian);
        // The second schema goes through the same connection but without a login as the fourth
        // argument, unlike the repeated run in theGuardsKeepWhatTheUsersDid.
        CompanySchema::Create(admin(), kOther, SchemaMarket::Other);
    }
    // Releases the fixture as soon as the last test has run instead of leaving it to the
    // destruction of the test object.
    void cleanupTestCase() { fx.reset(); }

    // Each row names a table and its expected count in the Hungarian and in the other schema.
    // Three lists differ by market: VAT rates, CRM legal forms and the chart of accounts. The
    // others must have equal counts in both.
    void counts_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("hungarian");
        QTest::addColumn<int>("other");
        QTest::newRow("movement codes") << "MOZGASKOD" << 12 << 12;
        QTest::newRow("VAT rates") << "AFAKULCS" << 21 << 10;
        QTest::newRow("currencies") << "VALUTA" << 1 << 1;
        QTest::newRow("payment modes") << "FIZMOD" << 4 << 4;
        QTest::newRow("warehouses") << "RAKTAR" << 2 << 2;
        QTest::newRow("address types") << "UCIMKOD" << 3 << 3;
        QTest::newRow("price levels") << "ARSZORZO" << 4 << 4;
        QTest::newRow("invoice groups") << "KSZCSOP" << 2 << 2;
        QTest::newRow("tills") << "PENZTARGEP_KASSZA" << 1 << 1;
        QTest::newRow("cashiers") << "PENZTARGEP_PENZTAROS" << 1 << 1;
        QTest::newRow("item collectors") << "PENZTARGEP_TETELGYUJTO" << 5 << 5;
        QTest::newRow("cash-register payment modes") << "PENZTARGEP_FIZMOD" << 10 << 10;
        QTest::newRow("invoice dictionary") << "SZAMLASZOTAR" << 61 << 61;
        QTest::newRow("CRM document kinds") << "CRM_BIZONYLATTIPUS" << 17 << 17;
        QTest::newRow("CRM channels") << "CRM_KOZEG" << 5 << 5;
        QTest::newRow("CRM directions") << "CRM_IRANY" << 2 << 2;
        QTest::newRow("CRM statuses") << "CRM_STATUSZ" << 5 << 5;
        // The zero is a real expectation: the other market starts without legal forms, and a seed
        // that put the five Hungarian ones there would fail here.
        QTest::newRow("CRM legal forms") << "CRM_CEGFORMA" << 5 << 0;
        QTest::newRow("CRM results") << "CRM_MEGKERESES_EREDMENY" << 3 << 3;
        QTest::newRow("transport modes") << "INTRASTAT_SZALLMOD" << 8 << 8;
        QTest::newRow("countries") << "INTRASTAT_ORSZAG" << 238 << 238;
        QTest::newRow("transaction natures") << "INTRASTAT_UGYLETKOD" << 22 << 22;
        QTest::newRow("delivery terms") << "INTRASTAT_SZALLFELT" << 14 << 14;
        QTest::newRow("chart of accounts") << "SZAMLATUKOR" << 337 << 457;
        QTest::newRow("packaging materials") << "CSOMANYAGOK" << 9 << 9;
        QTest::newRow("commercial packaging") << "KERCSOMANYAGOK" << 13 << 13;
        QTest::newRow("product-fee transaction codes") << "KT_UGYLETKODOK" << 40 << 40;
        // The single row is the mark that the setting keys are current; the last row of
        // exactRows_data checks its value.
        QTest::newRow("settings") << "BEALLIT" << 1 << 1;
    }
    void counts() {
        QFETCH(QString, table);
        QFETCH(int, hungarian);
        QFETCH(int, other);
        // The table name is concatenated because an identifier cannot be passed as a bound
        // parameter; it comes from the fixed list above.
        QCOMPARE(scalar(kHungarian, "SELECT count(*) FROM " + table).toInt(), hungarian);
        QCOMPARE(scalar(kOther, "SELECT count(*) FROM " + table).toInt(), other);
    }

    // Each query folds what it checks into one text value, mostly with || and a separator. In
    // PostgreSQL one NULL operand makes the whole result NULL, which arrives as an empty string
    // and fails the comparison. A column that may be NULL therefore needs coalesce in the query.
    void exactRows_data() {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // The last part joins two columns without a separator, FA = 'F' and CSOPJEL = '*', giving
        // F*. The short name in the middle has exactly 30 characters, the longest that the row
        // "short names fit" allows.
        QTest::newRow("account class 3")
            << kHungarian
            << "SELECT MEGNEVEZES3 || '|' || MEGNEVEZES1 || '|' || FA || CSOPJEL FROM SZAMLATUKOR "
               "WHERE FOKSZAM = '3'"
            << "KÖVETELÉSEK, PÉNZÜGYI ESZKÖZÖK és AKTÍV IDŐBELI ELHATÁROL.|KÖV.PÜ ESZKÖZÖK és AKTIV ID.EL|F*";
        // The FILTER belongs to string_agg alone: the count covers all 59 accounts with FA = 'F',
        // while the list names just those of them that also carry the '*' mark.
        QTest::newRow("heading accounts")
            << kHungarian
            << "SELECT count(*) || '/' || string_agg(FOKSZAM, ',' ORDER BY FOKSZAM) FILTER "
               "(WHERE CSOPJEL = '*') FROM SZAMLATUKOR WHERE FA = 'F'"
            << "59/3,4,5,8,9";
        // Counts the offending accounts, so 0 means that no short name is empty or longer than 30
        // characters.
        QTest::newRow("short names fit")
            << kHungarian
            << "SELECT count(*) FROM SZAMLATUKOR WHERE length(MEGNEVEZES1) > 30 OR MEGNEVEZES1 = ''"
            << "0";
        QTest::newRow("English account class")
            << kOther << "SELECT MEGNEVEZES3 || '|' || FA FROM SZAMLATUKOR WHERE FOKSZAM = '0'"
            << "Fixed assets|F";
        // coalesce turns a NULL short name into an empty one, so missing and empty names are both
        // counted; 180 headings and 0 such names are expected.
        QTest::newRow("English headings and short names")
            << kOther
            << "SELECT count(*) FILTER (WHERE FA = 'F') || '/' || count(*) FILTER (WHERE "
               "coalesce(MEGNEVEZES1, '') = '') FROM SZAMLATUKOR"
            << "180/0";
        QTest::newRow("cash receipt kind") << kHungarian
                                           << "SELECT MOZGAS || '|' || MEGNEVEZES || '|' || MEGNEVEZES2 FROM "
                                              "CRM_BIZONYLATTIPUS WHERE SORSZAM = 11"
                                           << "P|Pénztárgépes nyugta|Cash receipt";
        // In the other market the first name column itself holds the English text, whereas the
        // Hungarian schema keeps English in MEGNEVEZES2, as the cash receipt row shows.
        QTest::newRow("English document kind")
            << kOther << "SELECT MEGNEVEZES || '|' || REJTETT FROM CRM_BIZONYLATTIPUS WHERE MOZGAS = 'K'"
            << "Check out product|1";
        QTest::newRow("status with its translations")
            << kHungarian
            << "SELECT MEGNEVEZES || '|' || MEGNEVEZES2 || '|' || MEGNEVEZES3 FROM CRM_STATUSZ WHERE KOD = 4"
            << "Valaki másra vár|Waiting on someone else|Warten auf jemand anderen";
        QTest::newRow("English status") << kOther << "SELECT MEGNEVEZES FROM CRM_STATUSZ WHERE KOD = 3"
                                        << "Closed";
        // CH is asked for but must not come back, because its EU flag is not 1. The technical code
        // '--' does carry the flag and is expected along with the real member states.
        QTest::newRow("member states")
            << kHungarian
            << "SELECT string_agg(KOD, ',' ORDER BY KOD) FROM INTRASTAT_ORSZAG WHERE EU = 1 "
               "AND KOD IN ('BG', 'RO', 'CH', 'AT', '--')"
            << "--,AT,BG,RO";
        // The leading space is part of the seeded name; trimming either the seed or this text
        // breaks the match.
        QTest::newRow("technical country")
            << kHungarian << "SELECT MEGNEVEZES FROM INTRASTAT_ORSZAG WHERE KOD = '--'"
            << " Technikai";
        QTest::newRow("non-member country")
            << kHungarian << "SELECT MEGNEVEZES || '|' || EU FROM INTRASTAT_ORSZAG WHERE KOD = 'US'"
            << "Amerikai Egyesült Államok|0";
        // Read from the other schema on purpose: the transport modes keep their Hungarian wording
        // there too.
        QTest::newRow("transport mode") << kOther << "SELECT LEIRAS FROM INTRASTAT_SZALLMOD WHERE KOD = 3"
                                        << "közúti forgalom";
        QTest::newRow("delivery term")
            << kHungarian << "SELECT LEIRAS FROM INTRASTAT_SZALLFELT WHERE KOD = 'XXX'"
            << "A fentiektől eltérő szállítási feltételek";
        // The names in square brackets are stored literally in the sentence, and there is no space
        // before [DIJTETEL]. The expected text is one string, since the compiler joins the
        // adjacent literals.
        QTest::newRow("product-fee sentence")
            << kHungarian
            << "SELECT KOD || '|' || MEGNEVEZES || '|' || SZOVEG FROM KT_UGYLETKODOK WHERE UGYLETKOD = '00'"
            << "1|sem kedvezmény, sem mentesség|A [KTKODMEGNEVEZES] környezetvédelmi termékdíj összege a "
               "bruttó "
               "árból[DIJTETEL] [FIZETENDO] Ft.";
        // The dash proves that SZOVEG is NULL; an empty string would leave nothing after the
        // separator and fail.
        QTest::newRow("product fee without sentence")
            << kHungarian
            << "SELECT MEGNEVEZES || '|' || coalesce(SZOVEG, '-') FROM KT_UGYLETKODOK WHERE UGYLETKOD = '50'"
            << "jogszabály alapján nem kell megfizetni|-";
        // After C++ unescaping, PostgreSQL sees E'\n\r', a line feed followed by a carriage
        // return, in that order. The query counts explanations without this pair, so 0 means that
        // none lacks it; a NULL explanation is not counted, because position then yields NULL.
        QTest::newRow("explanation line break")
            << kHungarian << "SELECT count(*) FROM KT_UGYLETKODOK WHERE position(E'\\n\\r' IN MAGYARAZAT) = 0"
            << "0";
        QTest::newRow("commercial packaging")
            << kHungarian << "SELECT KTKOD || '|' || MEGNEVEZES FROM KERCSOMANYAGOK WHERE KOD = 4"
            << "41300|Műanyag (bevásárló-reklám) táska 3,001-20 liter között";
        // The fourth column is expected to hold the Hungarian word behind the prefix Nyelv3/, not
        // a translation.
        QTest::newRow("dictionary first row") << kHungarian
                                              << "SELECT NYELV0 || '|' || NYELV1 || '|' || NYELV2 || '|' || "
                                                 "NYELV3 FROM SZAMLASZOTAR WHERE KOD = 1"
                                              << "Számla|Invoice|Rechnung|Nyelv3/Számla";
        // The space after the colon belongs to the stored wording, just as the last dictionary row
        // begins with a full stop and a space.
        QTest::newRow("dictionary corrective wording")
            << kHungarian << "SELECT NYELV0 FROM SZAMLASZOTAR WHERE KOD = 24"
            << "Az okirat a következő számlához tartozik: ";
        QTest::newRow("dictionary last row") << kHungarian << "SELECT NYELV2 FROM SZAMLASZOTAR WHERE KOD = 61"
                                             << ". Originalexemplar";
        QTest::newRow("English dictionary wording")
            << kOther << "SELECT NYELV1 FROM SZAMLASZOTAR WHERE KOD = 17"
            << "Quantity";
        // After 61 seeded rows the sequence must hand out 62, or the first row a user adds would
        // collide with a seeded key. nextval uses up the number and no rollback gives it back, so
        // asking again on the same schema would return 63. The column name has to be in lower case
        // here, because pg_get_serial_sequence takes it literally.
        QTest::newRow("dictionary numbering goes on")
            << kHungarian << "SELECT nextval(pg_get_serial_sequence('szamlaszotar', 'kod'))"
            << "62";
        QTest::newRow("first VAT rate")
            << kHungarian << "SELECT KOD || '|' || KULCS || '|' || MEGNEVEZES FROM AFAKULCS WHERE SORSZAM = 1"
            << "27|27|27%-os ÁFA";
        // The fourth name column has no translation of its own and repeats the Hungarian text.
        QTest::newRow("VAT rate in the further languages")
            << kHungarian
            << "SELECT MEGNEVEZES || '|' || MEGNEVEZES2 || '|' || MEGNEVEZES3 || '|' || MEGNEVEZES4 FROM "
               "AFAKULCS WHERE KOD = '27'"
            << "27%-os ÁFA|27% VAT|27% MwSt.|27%-os ÁFA";
        // The same rule in the other market: MEGNEVEZES6, which has no translation, repeats the
        // English text, while MEGNEVEZES3 stays German.
        QTest::newRow("English VAT rate")
            << kOther
            << "SELECT MEGNEVEZES || '|' || MEGNEVEZES2 || '|' || MEGNEVEZES3 || '|' || MEGNEVEZES6 FROM "
               "AFAKULCS WHERE KOD = '5'"
            << "VAT exempt|VAT exempt|Steuerfrei|VAT exempt";
        QTest::newRow("main till")
            << kHungarian
            << "SELECT MEGNEVEZES || '|' || MEGNEVEZES2 || '|' || MEGNEVEZES3 FROM PENZTARGEP_KASSZA"
            << "Főpénztár|Main till|Hauptkasse";
        QTest::newRow("item collector")
            << kHungarian
            << "SELECT MEGNEVEZES || '|' || MEGNEVEZES2 || '|' || MEGNEVEZES3 FROM PENZTARGEP_TETELGYUJTO "
               "ORDER BY ID LIMIT 1"
            << "5%-os ÁFA gyűjtő|5% VAT collector|Sammler 5% MwSt.";
        QTest::newRow("register payment mode")
            << kOther << "SELECT MEGNEVEZES || '|' || MEGNEVEZES3 FROM PENZTARGEP_FIZMOD WHERE PGEPKOD = 49"
            << "Cheque|Scheck";
        QTest::newRow("import VAT") << kHungarian
                                    << "SELECT BETUKOD || '|' || REJTETT FROM AFAKULCS WHERE KOD = '8'"
                                    << "IMP|0";
        // The brackets make an empty letter code visible. A NULL code would turn the whole result
        // into NULL, so [] proves an empty string. Unlike in the Hungarian schema, the rate has no
        // letters and its REJTETT flag is 1.
        QTest::newRow("import VAT elsewhere")
            << kOther << "SELECT '[' || BETUKOD || ']|' || REJTETT FROM AFAKULCS WHERE KOD = '8'"
            << "[]|1";
        // Looked up by the percentage because KOD is a key and not the rate: 18 percent has the
        // code 20 here, even though the code 27 of the Hungarian list happens to equal its rate.
        QTest::newRow("18 percent everywhere")
            << kOther << "SELECT KOD || '|' || SORSZAM FROM AFAKULCS WHERE KULCS = 18"
            << "20|1";
        // The exchange rate is joined as text, so the expected 1 also requires a column type that
        // prints it without decimals.
        QTest::newRow("base currency")
            << kHungarian
            << "SELECT VALUTAKOD || '|' || VALUTANEM || '|' || LEIRAS || '|' || ARFOLYAM FROM VALUTA"
            << "1|Ft|Forint|1";
        QTest::newRow("cash payment mode")
            << kHungarian
            << "SELECT SZOVEG1 || '|' || SZOVEG2 || '|' || KIEGYENLITHETO FROM FIZMOD WHERE KOD = 1"
            << "Készpénz|Cash|1";
        QTest::newRow("price levels in order")
            << kHungarian << "SELECT string_agg(CAST(SZAZALEK AS text), ',') FROM ARSZORZO"
            << "100,90,80,70";
        QTest::newRow("warehouse") << kHungarian
                                   << "SELECT MEGNEVEZES || '|' || MEGNEVEZES3 FROM RAKTAR WHERE KOD = 1"
                                   << "Alap raktár|Zentrallager";
        // The name has 14 characters and is padded with 16 spaces to 30. length ignores trailing
        // spaces in a char(n) column, so the result 30 also shows that the column is of a type
        // that keeps them.
        QTest::newRow("address type padding")
            << kHungarian
            << "SELECT length(MEGNEVEZES) || '|' || rtrim(MEGNEVEZES) FROM UCIMKOD WHERE KOD = 2"
            << "30|Szállítási cím";
        // The code 3 is expected twice, as two collectors share it; the order by ID is part of the
        // check.
        QTest::newRow("item collectors")
            << kHungarian << "SELECT string_agg(AFAKULCS, ',' ORDER BY ID) FROM PENZTARGEP_TETELGYUJTO"
            << "11,3,13,3,5";
        // The value 1 marks the keys as already current, which is why MoveToCurrentKeys does
        // nothing on a new schema.
        QTest::newRow("setting keys current")
            << kHungarian << "SELECT ERTEK FROM BEALLIT WHERE CIM = 'Beallitasok Frissitve'"
            << "1";
    }
    void exactRows() {
        QFETCH(QString, schema);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(scalar(schema, sql).toString(), expected);
    }

    // Rows that users changed stay as they are; an emptied list is filled again; a list with rows
    // left is not. Everything here is rolled back.
    void theGuardsKeepWhatTheUsersDid() {
        admin().beginTrans();
        // A failed QCOMPARE returns from the method at once, so the rollback hangs on the scope
        // and not on the last line. The whole repeated run of Create happens inside this
        // transaction.
        const test::Finally rollback([this] { admin().rollbackTrans(); });
        // SET LOCAL ends with the transaction, so the rollback also takes back the path.
        admin().exec(QStringLiteral("SET LOCAL search_path TO %1").arg(kHungarian));
        admin().exec("UPDATE CRM_STATUSZ SET MEGNEVEZES = 'Lezárva' WHERE KOD = 3");
        admin().exec("DELETE FROM CRM_BIZONYLATTIPUS");
        // Leaves exactly one account, so the list counts as used and must not be refilled.
        admin().exec("DELETE FROM SZAMLATUKOR WHERE FOKSZAM <> '1'");
        admin().exec("DELETE FROM INTRASTAT_SZALLMOD");
        // One row out of a list that otherwise stays: the dictionary and the VAT rates are
        // expected to get missing rows back one by one, unlike the chart of accounts.
        admin().exec("DELETE FROM SZAMLASZOTAR WHERE KOD = 45");
        admin().exec("DELETE FROM AFAKULCS WHERE KOD = '19'");
        CompanySchema::Create(admin(), kHungarian, SchemaMarket::Hungarian, fx->login());
        // Set again so that the checks below do not depend on the path that Create leaves behind.
        admin().exec(QStringLiteral("SET LOCAL search_path TO %1").arg(kHungarian));
        QCOMPARE(admin().scalar("SELECT MEGNEVEZES FROM CRM_STATUSZ WHERE KOD = 3").toString(), "Lezárva");
        QCOMPARE(admin().scalar("SELECT count(*) FROM CRM_BIZONYLATTIPUS").toInt(), 17);
        // The one account left above; the 337 seeded ones must not return.
        QCOMPARE(admin().scalar("SELECT count(*) FROM SZAMLATUKOR").toInt(), 1);
        QCOMPARE(admin().scalar("SELECT count(*) FROM INTRASTAT_SZALLMOD").toInt(), 8);
        QCOMPARE(admin().scalar("SELECT NYELV0 FROM SZAMLASZOTAR WHERE KOD = 45").toString(), "Súly");
        // The full 21 again, so the deleted rate came back and the 20 others were not inserted
        // twice.
        QCOMPARE(admin().scalar("SELECT count(*) FROM AFAKULCS").toInt(), 21);
    }

    // Seeds the Hungarian catalogue, damages it, seeds it again and then seeds the other market's
    // catalogue into a schema of its own. No transaction is opened on the system connection, so
    // what the first two parts change there is not rolled back here.
    void theRightsCatalogue() {
        DbConnection& system = fx->company->dm().RendszerConnection;
        RightsCatalogue::Seed(system, SchemaMarket::Hungarian);
        QCOMPARE(system.scalar("SELECT count(*) FROM ENGEDELYCSOPORTOK").toInt(), 21);
        QCOMPARE(system.scalar("SELECT count(*) FROM ENGEDELYEK").toInt(), 174);
        QCOMPARE(
            system
                .scalar(
                    "SELECT MEGNEVEZES || '|' || LAN2 || '|' || LAN3 FROM ENGEDELYCSOPORTOK WHERE ID = 60")
                .toString(),
            "Számla|Invoice|Rechnung");
        // coalesce shows a missing fourth language as a dash: this right is translated into
        // English but LAN4 stays NULL.
        QCOMPARE(
            system
                .scalar(
                    "SELECT MEGJEGYZES || '|' || CSOPORTID || '|' || LAN2 || '|' || coalesce(LAN4, '-') FROM "
                    "ENGEDELYEK WHERE NEV = 'SZAMLA_KIALLITAS'")
                .toString(),
            "Számla kiállítása|60|Issue invoice|-");
        QCOMPARE(system.scalar("SELECT MEGJEGYZES FROM ENGEDELYEK WHERE NEV = 'BVEVOFORGALOM_NYOMTATAS'")
                     .toString(),
                 "Szállítóforgalom-lista nyomtatása");
        QCOMPARE(system.scalar("SELECT count(*) FROM ENGEDELYEK WHERE CSOPORTID = 200").toInt(), 12);

        // A right of an existing group stays away; a right that stands on its own name comes back;
        // rows without their translations (as the installation's first run writes them) receive them.
        system.exec("DELETE FROM ENGEDELYEK WHERE NEV IN ('BSZAMLA_LISTABELEPES', 'AFA_EGYENLEG')");
        system.exec("UPDATE ENGEDELYCSOPORTOK SET LAN2 = NULL, LAN3 = NULL WHERE ID = 10");
        // One translation is empty and the other NULL, so the second run has to treat both as
        // missing.
        system.exec("UPDATE ENGEDELYEK SET LAN2 = '', LAN3 = NULL WHERE NEV = 'CEG_BELEPES'");
        RightsCatalogue::Seed(system, SchemaMarket::Hungarian);
        // From 174 rights two were deleted and one comes back: 174 - 2 + 1 = 173.
        // BSZAMLA_LISTABELEPES is the one that stays away.
        QCOMPARE(system.scalar("SELECT count(*) FROM ENGEDELYEK").toInt(), 173);
        QCOMPARE(system.scalar("SELECT count(*) FROM ENGEDELYEK WHERE NEV = 'AFA_EGYENLEG'").toInt(), 1);
        QCOMPARE(system.scalar("SELECT LAN2 || '|' || LAN3 FROM ENGEDELYCSOPORTOK WHERE ID = 10").toString(),
                 "Company|Mandant");
        QCOMPARE(
            system.scalar("SELECT LAN2 || '|' || LAN3 FROM ENGEDELYEK WHERE NEV = 'CEG_BELEPES'").toString(),
            "Enter company|Einmeldung in Mandant");

        // Another build's catalogue leaves out the groups of the Hungarian market.
        admin().beginTrans();
        // Covers an exception before the explicit rollback below. In the normal course that
        // rollback has already closed the transaction, so the check keeps it from being rolled
        // back twice.
        const test::Finally rollbackOther([this] {
            if (admin().inTransaction())
                admin().rollbackTrans();
        });
        // PostgreSQL creates schemas transactionally, so this one and everything in it disappears
        // with the rollback.
        admin().exec("CREATE SCHEMA cv_szamla_masik_rendszer");
        admin().exec("SET LOCAL search_path TO cv_szamla_masik_rendszer");
        // The schema is empty and alone on the search path, so Seed has to create its tables
        // before it fills them.
        RightsCatalogue::Seed(admin(), SchemaMarket::Other);
        // Both numbers are read into variables because the tables are gone after the rollback;
        // comparing afterwards also means that a failed check leaves no open transaction.
        const int groups = admin().scalar("SELECT count(*) FROM ENGEDELYCSOPORTOK").toInt();
        const int left =
            admin()
                .scalar("SELECT count(*) FROM ENGEDELYEK WHERE CSOPORTID IN (110, 120, 150, 180, 210) "
                        "OR NEV IN ('HAZIKAPCSOLAT_BEALLITAS', 'KAPCSOLAT_FELADASFOKONYVNEK')")
                .toInt();
        admin().rollbackTrans();
        // The 21 Hungarian groups less the five listed in the query: 110, 120, 150, 180 and 210.
        QCOMPARE(groups, 16);
        QCOMPARE(left, 0);
    }
};

CV_TEST_MAIN(TestSchemaSeeds)
#include "test_schemaseeds.moc"
