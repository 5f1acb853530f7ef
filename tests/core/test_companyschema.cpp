// SPDX-License-Identifier: LicenseRef-Corvantis
// The company-year schema in its current form: the tables, keys and indexes it creates, a second run
// that changes nothing, the transaction around it, and its ownership.
#include "SchemaFixture.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::SchemaFixture;
using cv::test::TestEnv;

namespace {

// The fixture builds its schema under this name, and aSecondRunChangesNothing passes the same name
// to CompanySchema::Create. If the two ever differed, the second run would build another schema
// and the counts taken here would stay equal without testing anything. Queries on db() do not
// spell the name out; they rely on current_schema() and on unqualified table names.
const QString kSchema = QStringLiteral("cv_szamla_sema_2026");

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data is not a
// test but fills the rows for the slot of the same name without the suffix. The tests share one
// schema through fx, so a test that writes rows has to undo them. Checks of the finished schema go
// through db(), while the calls of CompanySchema::Create go through the shared Admin() connection
// of TestEnv, which must be left without an open transaction.
class TestCompanySchema : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaFixture> fx;

    // Dereferences fx without a check, so it is valid only between initTestCase and
    // cleanupTestCase. The reference belongs to the fixture and must not be kept beyond it.
    DbConnection& db() { return fx->db(); }
    // Runs a query that yields a single figure; params fill the question marks in order.
    qlonglong count(const QString& sql, const QVariantList& params = {}) {
        // QVariant::toLongLong gives 0 for a value that is null or not a number, so a check that
        // expects 0 means something only if the query surely returns a figure. A plain count(*)
        // does, as it returns one row even when nothing matches.
        return db().scalar(sql, params).toLongLong();
    }
    // Rows of every table of the schema, as one figure per table.
    QMap<QString, qlonglong> rowCounts() {
        // A QMap compares equal only if both its keys and its values agree, so one QCOMPARE of two
        // such maps covers all tables. A total over the schema would not do the same: one row more
        // in aru1 and one row less in aru2 would cancel out.
        QMap<QString, qlonglong> counts;
        // A table name is an identifier and cannot be bound as a parameter, so it is joined to the
        // text. It stands there unquoted, which makes PostgreSQL fold it to lower case and look it
        // up through the search path.
        for (const QString& table : CompanySchema::TableNames())
            counts.insert(table, count(QStringLiteral("SELECT count(*) FROM ") + table));
        return counts;
    }

private slots:
    // Qt Test calls this once before the first test, not before each one, so what one test leaves
    // in the schema is seen by the tests after it.
    void initTestCase() { fx = std::make_unique<SchemaFixture>(kSchema); }
    // Runs once after the last test. The fixture is destroyed here, while the test program is
    // still running, and not when the test object itself goes; db() must not be called after this.
    void cleanupTestCase() { fx.reset(); }

    // Three checks together prove that the list and the schema hold the same tables: the names are
    // distinct, the schema has as many tables as there are names, and each name is found. A table
    // renamed in the schema alone keeps the count at 152 but fails the lookup; an extra table
    // gives 153 and fails the count.
    void everyTableOfTheDefinitionsExists() {
        const QStringList tables = CompanySchema::TableNames();
        // The figure is written out because the other checks take the list as their measure and
        // would still pass if a table vanished from the definitions and the schema alike. Whoever
        // adds or removes a table has to change it here.
        QCOMPARE(tables.size(), 152);
        // A set drops repeats, so a name listed twice would give 151 against 152.
        QCOMPARE(QSet<QString>(tables.begin(), tables.end()).size(), tables.size());
        // The filter on BASE TABLE keeps views out of the count. The view
        // information_schema.tables shows a role just the tables it owns or has some privilege on,
        // so the figure also depends on the role that db() is logged in as.
        QCOMPARE(count("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                       "AND table_type = 'BASE TABLE'"),
                 qlonglong(tables.size()));
        // The name is compared as text here, with case, whereas rowCounts() uses it unquoted. Both
        // work together only if TableNames() gives the names in lower case, as the catalog stores
        // them. QVERIFY2 leaves the test at the first failure, so the message names the first
        // table that is not found.
        for (const QString& table : tables)
            QVERIFY2(
                count("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                      "AND table_name = ?",
                      {table}) == 1,
                qPrintable(table));
    }

    // Qt Test calls this once and then runs columns() once for each row. The values of a row are
    // matched to the columns by position, so the order of the << operators must follow the order
    // of the addColumn calls, and a value of the wrong type is caught at run time and not by the
    // compiler. Text literals are accepted for a QString column.
    void columns_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // The type as format_type prints it, with the long SQL names and the length or precision:
        // character varying(30), not varchar(30).
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("nullable");
        // Holds the word identity for an identity column, otherwise the default expression as
        // PostgreSQL prints it, and empty text where the column has no default. The comparison is
        // one of text, so an equal value written another way does not match.
        QTest::addColumn<QString>("defaultValue");
        // The text given to newRow is just the label in the test report; the lookup uses the
        // values after it. For this row the query finds type integer, nullable false and a
        // non-empty attidentity, which columns() turns into the word identity. An identity column
        // has no stored default expression, so without that step it would look like a column with
        // no default.
        QTest::newRow("UGYFEL1") << "ugyfel1"
                                 << "kod"
                                 << "integer" << false << "identity";
        QTest::newRow("UGYFEL2") << "ugyfel2"
                                 << "xmlkeszit"
                                 << "smallint" << false << "0";
        QTest::newRow("UGYFEL3") << "ugyfel3"
                                 << "sorszam"
                                 << "integer" << false << "identity";
        // The length is part of the check. PostgreSQL stores it in atttypmod with 4 added, so 34
        // is kept here and format_type prints it as 30. A column widened to 40 would fail this row
        // even though the data still fit.
        QTest::newRow("UCIMKOD") << "ucimkod"
                                 << "megnevezes6"
                                 << "character varying(30)" << true << "";
        QTest::newRow("UCSOP") << "ucsop"
                               << "szin"
                               << "integer" << true << "";
        QTest::newRow("IRSZAM") << "irszam"
                                << "irszam"
                                << "character varying(16)" << false << "";
        QTest::newRow("HIPERLINKEK") << "hiperlinkek"
                                     << "kod"
                                     << "integer" << false << "identity";
        QTest::newRow("UGYFELPRG") << "ugyfelprg"
                                   << "id"
                                   << "integer" << false << "identity";
        // A text default is printed with its cast, but the cast carries no length although the
        // column has one. The accented letter requires this source file to be read as UTF-8, since
        // Qt turns the literal into a QString on that basis.
        QTest::newRow("PROGRAMOK") << "programok"
                                   << "prgvernev"
                                   << "character varying(20)" << false << "'1év'::character varying";
        QTest::newRow("ARU1") << "aru1"
                              << "kod"
                              << "integer" << false << "identity";
        // A numeric default given as an integer is printed as the bare number, without a cast,
        // even on a double precision column.
        QTest::newRow("ARU2") << "aru2"
                              << "suly"
                              << "double precision" << false << "0";
        QTest::newRow("ARU2P") << "aru2p"
                               << "suly"
                               << "double precision" << false << "0";
        QTest::newRow("ARU3") << "aru3"
                              << "megnevezes"
                              << "character varying(140)" << false << "";
        QTest::newRow("ARU3P") << "aru3p"
                               << "megnevezes"
                               << "character varying(140)" << false << "";
        QTest::newRow("ARUCSOP") << "arucsop"
                                 << "megnevezes6"
                                 << "character varying(20)" << true << "";
        QTest::newRow("ALKATRESZEK") << "alkatreszek"
                                     << "raktar"
                                     << "smallint" << false << "0";
        QTest::newRow("ARSZORZO") << "arszorzo"
                                  << "nev6"
                                  << "character varying(30)" << true << "";
        QTest::newRow("ARLISTA") << "arlista"
                                 << "valutakod"
                                 << "integer" << false << "1";
        QTest::newRow("ARUARLISTA") << "aruarlista"
                                    << "arukod"
                                    << "integer" << false << "";
        // The precision in brackets is checked too. With timestamp(0) PostgreSQL rounds to whole
        // seconds on storing, so 10:15:30.6 becomes 10:15:31, and code that compares a stored time
        // with the one it sent has to allow for that.
        QTest::newRow("EGYEDI_ENGEDMENYEK") << "egyedi_engedmenyek"
                                            << "idoponttol"
                                            << "timestamp(0) without time zone" << false << "";
        QTest::newRow("AKTUALISKEDVEZMENYEK") << "aktualiskedvezmenyek"
                                              << "hint"
                                              << "character varying(1000)" << true << "";
        QTest::newRow("RAKTAR") << "raktar"
                                << "aktiv"
                                << "smallint" << false << "0";
        QTest::newRow("AFAKULCS") << "afakulcs"
                                  << "sorszam"
                                  << "integer" << false << "0";
        QTest::newRow("VALUTA") << "valuta"
                                << "valutanem"
                                << "character varying(4)" << false << "";
        QTest::newRow("ARFOLYAM") << "arfolyam"
                                  << "datum"
                                  << "timestamp(0) without time zone" << false << "";
        QTest::newRow("KIMENO") << "kimeno"
                                << "elektronikus"
                                << "smallint" << false << "0";
        QTest::newRow("BEJOVO") << "bejovo"
                                << "afaertek"
                                << "double precision" << false << "0";
        QTest::newRow("KKIEGY") << "kkiegy"
                                << "arfolyam"
                                << "double precision" << false << "1";
        QTest::newRow("BKIEGY") << "bkiegy"
                                << "arfolyam"
                                << "double precision" << false << "1";
        QTest::newRow("KSZCSOP") << "kszcsop"
                                 << "megnevezes6"
                                 << "character varying(20)" << true << "";
        QTest::newRow("BSZCSOP") << "bszcsop"
                                 << "megnevezes6"
                                 << "character varying(20)" << true << "";
        QTest::newRow("BSZCSOPENGEDELYEK") << "bszcsopengedelyek"
                                           << "csoport"
                                           << "integer" << false << "0";
        QTest::newRow("ELESSZAMLACSOP") << "elesszamlacsop"
                                        << "kod"
                                        << "integer" << false << "";
        QTest::newRow("FIZMOD") << "fizmod"
                                << "kiegyenlitheto"
                                << "smallint" << false << "0";
        // A column that is not nullable but has a default may be left out of an INSERT; an
        // explicit NULL is still refused.
        QTest::newRow("SZOALAP") << "szoalap"
                                 << "alapertelmezett"
                                 << "smallint" << false << "0";
        QTest::newRow("SZAMLASZOTAR") << "szamlaszotar"
                                      << "kod"
                                      << "integer" << false << "identity";
        // Here the precision is 3, so milliseconds are kept. Tables differ in this, and the type
        // of one date column cannot be assumed for another.
        QTest::newRow("DUNNING_KAMATTABLA") << "dunning_kamattabla"
                                            << "datum"
                                            << "timestamp(3) without time zone" << false << "";
        QTest::newRow("DUNNING_SABLON") << "dunning_sablon"
                                        << "megnevezes"
                                        << "character varying(50)" << false << "";
        QTest::newRow("KONYV") << "konyv"
                               << "ksuly"
                               << "integer" << false << "0";
        QTest::newRow("KONYV2") << "konyv2"
                                << "rejtett"
                                << "smallint" << false << "0";
        QTest::newRow("MOZGASKOD") << "mozgaskod"
                                   << "mozgas"
                                   << "character varying(1)" << true << "";
        QTest::newRow("BIZONYLAT") << "bizonylat"
                                   << "leltarivbol"
                                   << "smallint" << false << "0";
        QTest::newRow("BIZONYLATALAP") << "bizonylatalap"
                                       << "kod"
                                       << "integer" << false << "identity";
        QTest::newRow("RAKKESZ") << "rakkesz"
                                 << "kmennyiseg"
                                 << "smallint" << true << "";
        QTest::newRow("RAKKESZM") << "rakkeszm"
                                  << "foglalt"
                                  << "double precision" << false << "0";
        // The mixed case is in the label alone. to_regclass reads the table name as SQL would and
        // folds it, but the column name is compared letter for letter with attname, so the second
        // value must be written as the catalog has it.
        QTest::newRow("Rakkesz2") << "rakkesz2"
                                  << "gyariszam"
                                  << "character varying(20)" << true << "";
        QTest::newRow("GYARISZAM") << "gyariszam"
                                   << "mennyiseg"
                                   << "double precision" << false << "1";
        // A default of empty text is not the same as no default: the expression is printed as two
        // quotes with a cast, while the rows for columns without a default hold nothing at all.
        QTest::newRow("KSZALLITO") << "kszallito"
                                   << "azonosito"
                                   << "character varying(16)" << false << "''::character varying";
        QTest::newRow("KSZALLITOSZAMLA") << "kszallitoszamla"
                                         << "szallito"
                                         << "integer" << false << "";
        QTest::newRow("SZALLITOALAP") << "szallitoalap"
                                      << "kod"
                                      << "smallint" << false << "";
        QTest::newRow("SZALLITOTORZS") << "szallitotorzs"
                                       << "sorszam"
                                       << "integer" << false << "";
        QTest::newRow("BIZONYLAT_KAPCSOLAT") << "bizonylat_kapcsolat"
                                             << "stornozott"
                                             << "smallint" << true << "";
        QTest::newRow("ARAJANLAT") << "arajanlat"
                                   << "sablonkod"
                                   << "integer" << false << "0";
        QTest::newRow("VMEGRENDELES") << "vmegrendeles"
                                      << "sablonkod"
                                      << "integer" << false << "0";
        QTest::newRow("SZMEGRENDELES") << "szmegrendeles"
                                       << "sablonkod"
                                       << "integer" << false << "0";
        // Not nullable and without a default, so an INSERT into this table has to supply the
        // value. Giving such a column a default later would let incomplete inserts through
        // unnoticed, which is why the absence of a default is checked as well.
        QTest::newRow("AAMRCSOP") << "aamrcsop"
                                  << "tipus"
                                  << "smallint" << false << "";
        QTest::newRow("AJANLATALAP") << "ajanlatalap"
                                     << "nyelvkod"
                                     << "integer" << false << "0";
        QTest::newRow("NYOMTATASISABLONOK") << "nyomtatasisablonok"
                                            << "nyelvkod"
                                            << "integer" << false << "0";
        QTest::newRow("PENZTARGEP_BLOKK") << "penztargep_blokk"
                                          << "datum"
                                          << "timestamp(3) without time zone" << false << "";
        QTest::newRow("PENZTARGEP_KASSZA") << "penztargep_kassza"
                                           << "megnevezes"
                                           << "character varying(50)" << false << "";
        QTest::newRow("PENZTARGEP_PENZTAROS") << "penztargep_penztaros"
                                              << "nev"
                                              << "character varying(50)" << false << "";
        QTest::newRow("PENZTARGEP_TETELGYUJTO") << "penztargep_tetelgyujto"
                                                << "megnevezes"
                                                << "character varying(50)" << false << "";
        QTest::newRow("PENZTARGEP_ARUKAPOCS") << "penztargep_arukapocs"
                                              << "aruid"
                                              << "integer" << false << "";
        QTest::newRow("PENZTARGEP_FIZMOD") << "penztargep_fizmod"
                                           << "pgepkod"
                                           << "integer" << false << "";
        QTest::newRow("GYARTAS_FEJLEC") << "gyartas_fejlec"
                                        << "gyariszam_kezeles"
                                        << "smallint" << false << "0";
        QTest::newRow("GYARTAS_TETEL") << "gyartas_tetel"
                                       << "kulkeszletertek"
                                       << "double precision" << false << "0";
        QTest::newRow("GYARTASCSOP") << "gyartascsop"
                                     << "kod"
                                     << "smallint" << false << "0";
        QTest::newRow("LELTARIV_FEJLEC") << "leltariv_fejlec"
                                         << "hasznalandoar"
                                         << "smallint" << false << "0";
        QTest::newRow("LELTARIV_TETEL") << "leltariv_tetel"
                                        << "fejlec_sorszam"
                                        << "integer" << false << "";
        QTest::newRow("LELTAROSSZESITO_FEJLEC") << "leltarosszesito_fejlec"
                                                << "kulnettoertek"
                                                << "double precision" << false << "0";
        QTest::newRow("LELTAROSSZESITO_TETEL") << "leltarosszesito_tetel"
                                               << "kulnettoertek"
                                               << "double precision" << false << "0";
        QTest::newRow("LELTARIV_OSSZESITO") << "leltariv_osszesito"
                                            << "ivsorszam"
                                            << "integer" << false << "";
        QTest::newRow("CRM_BEOSZTAS") << "crm_beosztas"
                                      << "kod"
                                      << "integer" << false << "";
        QTest::newRow("CRM_BIZONYLATTIPUS") << "crm_bizonylattipus"
                                            << "mozgas"
                                            << "character varying(1)" << false << "";
        QTest::newRow("CRM_CEGFORMA") << "crm_cegforma"
                                      << "kod"
                                      << "integer" << false << "";
        QTest::newRow("CRM_DOKUMENTUM") << "crm_dokumentum"
                                        << "megnevezes"
                                        << "character varying(100)" << false << "";
        QTest::newRow("CRM_DOKUMENTUMTIPUS") << "crm_dokumentumtipus"
                                             << "megnevezes"
                                             << "character varying(100)" << false << "";
        QTest::newRow("CRM_ELEGEDETTSEG") << "crm_elegedettseg"
                                          << "kod"
                                          << "integer" << false << "";
        // The default is 1 here, where many of the smallint columns in this list have 0. A row
        // inserted without this column therefore starts with the value set.
        QTest::newRow("CRM_ENGEDELYEK") << "crm_engedelyek"
                                        << "upgraded"
                                        << "smallint" << false << "1";
        QTest::newRow("CRM_ESEMENY") << "crm_esemeny"
                                     << "kod"
                                     << "integer" << false << "identity";
        QTest::newRow("CRM_ESEMENYTIPUS") << "crm_esemenytipus"
                                          << "megnevezes"
                                          << "character varying(50)" << false << "";
        QTest::newRow("CRM_E_CSOPORT") << "crm_e_csoport"
                                       << "engedely_kod"
                                       << "integer" << false << "";
        QTest::newRow("CRM_E_IRANY") << "crm_e_irany"
                                     << "engedely_kod"
                                     << "integer" << false << "";
        QTest::newRow("CRM_E_KAPCS") << "crm_e_kapcs"
                                     << "engedely_kod"
                                     << "integer" << false << "";
        QTest::newRow("CRM_E_KOZEG") << "crm_e_kozeg"
                                     << "engedely_kod"
                                     << "integer" << false << "";
        QTest::newRow("CRM_E_PROJEKT") << "crm_e_projekt"
                                       << "engedely_kod"
                                       << "integer" << false << "";
        QTest::newRow("CRM_FORRAS") << "crm_forras"
                                    << "kod"
                                    << "integer" << false << "";
        QTest::newRow("CRM_IRANY") << "crm_irany"
                                   << "kod"
                                   << "integer" << false << "";
        QTest::newRow("CRM_KOZEG") << "crm_kozeg"
                                   << "kod"
                                   << "integer" << false << "";
        QTest::newRow("CRM_MEGKERESES") << "crm_megkereses"
                                        << "torolt"
                                        << "smallint" << false << "0";
        QTest::newRow("CRM_MEGKERESESALAP") << "crm_megkeresesalap"
                                            << "nyelvkod"
                                            << "integer" << false << "0";
        QTest::newRow("CRM_MEGKERESESTETEL") << "crm_megkeresestetel"
                                             << "megkereseskod"
                                             << "integer" << false << "";
        QTest::newRow("CRM_MEGKERESESTIPUS") << "crm_megkeresestipus"
                                             << "kod"
                                             << "integer" << false << "";
        QTest::newRow("CRM_MEGKERESES_DOKUMENTUM") << "crm_megkereses_dokumentum"
                                                   << "megkereseskod"
                                                   << "integer" << false << "";
        QTest::newRow("CRM_MEGKERESES_EREDMENY") << "crm_megkereses_eredmeny"
                                                 << "kod"
                                                 << "integer" << false << "";
        QTest::newRow("CRM_MEGKERESES_EREDMENYTIPUS") << "crm_megkereses_eredmenytipus"
                                                      << "mozgas"
                                                      << "character varying(1)" << false << "";
        QTest::newRow("CRM_MEGKERESES_HIPERLINKEK") << "crm_megkereses_hiperlinkek"
                                                    << "megkereseskod"
                                                    << "integer" << false << "";
        QTest::newRow("CRM_MEGKERESES_LOG") << "crm_megkereses_log"
                                            << "torolt"
                                            << "smallint" << false << "0";
        QTest::newRow("CRM_MEGKERESES_TARGY") << "crm_megkereses_targy"
                                              << "kod"
                                              << "integer" << false << "";
        QTest::newRow("CRM_PROJEKT") << "crm_projekt"
                                     << "kod"
                                     << "integer" << false << "";
        QTest::newRow("CRM_PROJEKTCSOPORT") << "crm_projektcsoport"
                                            << "kod"
                                            << "integer" << false << "";
        QTest::newRow("CRM_STATUSZ") << "crm_statusz"
                                     << "atvet"
                                     << "smallint" << false << "0";
        QTest::newRow("CRM_SZERZODES") << "crm_szerzodes"
                                       << "kod"
                                       << "integer" << false << "";
        QTest::newRow("CRM_SZERZODESALAP") << "crm_szerzodesalap"
                                           << "nyelvkod"
                                           << "integer" << false << "0";
        // PostgreSQL prints a default with the digits it was defined with, so this one is 0.0
        // while other double precision columns show 0. The value is the same but the text is not,
        // and columns() compares the text.
        QTest::newRow("CRM_SZERZODESTETEL") << "crm_szerzodestetel"
                                            << "kedvezmenyesegysegar"
                                            << "double precision" << false << "0.0";
        QTest::newRow("CRM_SZERZODESTIPUS") << "crm_szerzodestipus"
                                            << "kod"
                                            << "integer" << false << "";
        QTest::newRow("CRM_SZERZODES_HIPERLINKEK") << "crm_szerzodes_hiperlinkek"
                                                   << "szerzodeskod"
                                                   << "integer" << false << "";
        QTest::newRow("CRM_SZERZODES_SUPPORT_TIPUS") << "crm_szerzodes_support_tipus"
                                                     << "kod"
                                                     << "integer" << false << "";
        QTest::newRow("CRM_SZERZODES_TERMEKJELLEMZO") << "crm_szerzodes_termekjellemzo"
                                                      << "arukod"
                                                      << "integer" << false << "0";
        QTest::newRow("CRM_SZERZODES_TETEL_STATUSZ") << "crm_szerzodes_tetel_statusz"
                                                     << "kod"
                                                     << "integer" << false << "";
        QTest::newRow("CRM_TEVEKENYSEGIKOROK") << "crm_tevekenysegikorok"
                                               << "kod"
                                               << "integer" << false << "";
        QTest::newRow("CRM_TILTOTT_STATUSZ") << "crm_tiltott_statusz"
                                             << "beosztas_kod"
                                             << "integer" << false << "";
        // This kod is a plain integer with no default, so whoever inserts a row must provide the
        // number. The kod of crm_ugyfelstatusz is an identity column and is filled by the server.
        // The two kinds stand side by side in this list, and changing one into the other alters
        // what an INSERT must contain.
        QTest::newRow("CRM_UGYFEL") << "crm_ugyfel"
                                    << "kod"
                                    << "integer" << false << "";
        QTest::newRow("CRM_UGYFELCSOPORTOK") << "crm_ugyfelcsoportok"
                                             << "kod"
                                             << "integer" << false << "";
        QTest::newRow("CRM_UGYFELSTATUSZ") << "crm_ugyfelstatusz"
                                           << "kod"
                                           << "integer" << false << "identity";
        QTest::newRow("CRM_UGYFELSTRUKTURA_STATUSZ") << "crm_ugyfelstruktura_statusz"
                                                     << "kod"
                                                     << "integer" << false << "";
        QTest::newRow("CRM_UGYFEL_CSOPORT") << "crm_ugyfel_csoport"
                                            << "csoportkod"
                                            << "integer" << false << "";
        QTest::newRow("CRM_UGYFEL_KAPCSOLATOK") << "crm_ugyfel_kapcsolatok"
                                                << "ugyfelkod"
                                                << "integer" << false << "";
        // A negative constant is printed in quotes with a cast, not as a bare -1, so the expected
        // text has to follow that form.
        QTest::newRow("CRM_UGYFEL_KAPCSTIPUS") << "crm_ugyfel_kapcstipus"
                                               << "kod"
                                               << "integer" << false << "'-1'::integer";
        QTest::newRow("CRM_UGYFEL_KEDVEZMENYEK") << "crm_ugyfel_kedvezmenyek"
                                                 << "kod"
                                                 << "integer" << false << "";
        QTest::newRow("CRM_UGYFEL_KOTELEZO") << "crm_ugyfel_kotelezo"
                                             << "kod"
                                             << "integer" << false << "'-1'::integer";
        // Unlike the column of the same name in szoalap, which falls back to 0, this one has no
        // default, so an INSERT that omits it is refused.
        QTest::newRow("CRM_UGYFEL_STRUKTURA") << "crm_ugyfel_struktura"
                                              << "alapertelmezett"
                                              << "smallint" << false << "";
        QTest::newRow("CRM_UGYFEL_TEVEKENYSEG") << "crm_ugyfel_tevekenyseg"
                                                << "ugyfelkod"
                                                << "integer" << false << "";
        QTest::newRow("CRM_UGYINTEZO") << "crm_ugyintezo"
                                       << "kod"
                                       << "integer" << false << "";
        QTest::newRow("ENGEDELYEK") << "engedelyek"
                                    << "engedely"
                                    << "character varying(100)" << false << "";
        QTest::newRow("BEALLIT") << "beallit"
                                 << "cim"
                                 << "character varying(50)" << false << "";
        QTest::newRow("SZAMLATUKOR") << "szamlatukor"
                                     << "fokszam"
                                     << "character varying(10)" << false << "";
        QTest::newRow("ARUFOKSZAM") << "arufokszam"
                                    << "pontszam"
                                    << "integer" << false << "";
        QTest::newRow("KT_OSSZETEVO") << "kt_osszetevo"
                                      << "tipus"
                                      << "character varying(50)" << false << "";
        QTest::newRow("KT_OSSZETEVO_DIJTETEL") << "kt_osszetevo_dijtetel"
                                               << "kt_osszetevokod"
                                               << "integer" << false << "";
        QTest::newRow("KT_UGYLETKODOK") << "kt_ugyletkodok"
                                        << "ugyletkod"
                                        << "character varying(2)" << false << "";
        QTest::newRow("ARU2_KT_OSSZETEVO") << "aru2_kt_osszetevo"
                                           << "arukod"
                                           << "integer" << false << "";
        QTest::newRow("KONYV_KTKOD") << "konyv_ktkod"
                                     << "kt_info_teteles"
                                     << "smallint" << false << "0";
        QTest::newRow("CSOMANYAGOK") << "csomanyagok"
                                     << "kod"
                                     << "integer" << false << "";
        QTest::newRow("KERCSOMANYAGOK") << "kercsomanyagok"
                                        << "kod"
                                        << "integer" << false << "";
        QTest::newRow("ARUCSOM") << "arucsom"
                                 << "ment_tipus"
                                 << "integer" << false << "0";
        QTest::newRow("INTRASTAT_ORSZAG") << "intrastat_orszag"
                                          << "eu"
                                          << "smallint" << false << "1";
        QTest::newRow("INTRASTAT_SZALLFELT") << "intrastat_szallfelt"
                                             << "kod"
                                             << "character varying(10)" << false << "";
        QTest::newRow("INTRASTAT_SZALLMOD") << "intrastat_szallmod"
                                            << "kod"
                                            << "integer" << false << "";
        QTest::newRow("INTRASTAT_UGYLETKOD") << "intrastat_ugyletkod"
                                             << "kod"
                                             << "integer" << false << "";
        QTest::newRow("NOMENKLATURA") << "nomenklatura"
                                      << "kod"
                                      << "character varying(15)" << false << "";
        QTest::newRow("RESZLEG") << "reszleg"
                                 << "reszkod"
                                 << "smallint" << false << "";
        QTest::newRow("MUNKASZAM") << "munkaszam"
                                   << "munkod"
                                   << "smallint" << false << "";
        // The name sorszam does not imply one definition. It is an identity column in ugyfel3,
        // defaults to 0 in afakulcs, must be supplied in szallitotorzs, and here it is a smallint
        // that may be NULL.
        QTest::newRow("LOGO") << "logo"
                              << "sorszam"
                              << "smallint" << true << "";
        QTest::newRow("TEVEKENYSEGEK") << "tevekenysegek"
                                       << "process_id"
                                       << "integer" << false << "";
        QTest::newRow("CIMEK") << "cimek"
                               << "lathato"
                               << "smallint" << false << "0";
        // The column name contains an accented letter. It is bound as a parameter and compared
        // with attname as text, so it has to pass unchanged from this file, read as UTF-8, to the
        // server.
        QTest::newRow("KTGJELENTES") << "ktgjelentes"
                                     << "február"
                                     << "double precision" << true << "";
        QTest::newRow("KOLTSEGJELENTESTAMOGATAS") << "koltsegjelentestamogatas"
                                                  << "sorszam"
                                                  << "integer" << true << "";
        // The label keeps a mixed-case spelling, while the name that is looked up is in lower
        // case.
        QTest::newRow("Bevetel_koltseg_terv") << "bevetel_koltseg_terv"
                                              << "kod"
                                              << "integer" << false << "identity";
        QTest::newRow("RAKTARB") << "raktarb"
                                 << "kod"
                                 << "smallint" << false << "";
        QTest::newRow("JOGCIM") << "jogcim"
                                << "megnevezes"
                                << "character varying(50)" << true << "";
    }
    // One characteristic column of each table: its type, nullability and default.
    void columns() {
        // QFETCH declares a local variable and fills it from the current row. Its name and type
        // must repeat those of the addColumn call; a mismatch is reported when the test runs, not
        // when it is built.
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(bool, nullable);
        QFETCH(QString, defaultValue);
        // Reads the catalog directly, as it tells identity columns and default expressions apart.
        // The LEFT JOIN matters: a column without a default has no row in pg_attrdef and would
        // drop out of an inner join, looking as if the column did not exist. Dropped columns stay
        // in pg_attribute, hence the test of attisdropped. to_regclass gives NULL for an unknown
        // table instead of raising an error, so a missing table just returns no row.
        QSqlQuery q = db().exec(
            "SELECT format_type(a.atttypid, a.atttypmod), NOT a.attnotnull, a.attidentity <> '', "
            "coalesce(pg_get_expr(d.adbin, d.adrelid), '') "
            "FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
            "WHERE a.attrelid = to_regclass(?) AND a.attname = ? AND NOT a.attisdropped",
            {table, column});
        // Moves to the first record, without which q.value() has nothing to read. It fails for a
        // missing table and a missing column alike, and the message names both, for example
        // ugyfel1.kod.
        QVERIFY2(q.next(), qPrintable(table + "." + column));
        QCOMPARE(q.value(0).toString(), type);
        // The query has already negated attnotnull, so true means that NULL is accepted.
        QCOMPARE(q.value(1).toBool(), nullable);
        // The identity flag is looked at first, since the default expression of such a column is
        // empty. For hiperlinkek.kod the flag is true and the word identity is compared; for
        // raktar.aktiv it is false and the expression 0 is compared.
        QCOMPARE(q.value(2).toBool() ? QStringLiteral("identity") : q.value(3).toString(), defaultValue);
    }

    // Primary keys and ordinary indexes share one table of rows, because PostgreSQL backs a
    // primary key with a unique index that bears the name of the constraint. The label of a row is
    // the index name, which cannot occur twice within a schema.
    void keysAndIndexes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("index");
        // True for the index of a primary key and for a unique index that is not a key, such as
        // beallit_cim. The query does not separate the two.
        QTest::addColumn<bool>("unique");
        // The key columns in index order, joined by commas without blanks. An expression in the
        // key appears as the text PostgreSQL prints for it.
        QTest::addColumn<QString>("columns");
        // The order is part of the expectation: an index on kod,tipus would forbid the same
        // duplicates but would fail this row. It matters to queries as well, since the leading
        // column decides which conditions the index can serve well.
        QTest::newRow("pk_aamrcsop") << "aamrcsop"
                                     << "pk_aamrcsop" << true << "tipus,kod";
        QTest::newRow("pk_afakulcs") << "afakulcs"
                                     << "pk_afakulcs" << true << "kod";
        // With nyelvkod in the key the same kod may appear several times within one tipus, as long
        // as nyelvkod differs. A lookup by tipus and kod alone can therefore return more than one
        // row.
        QTest::newRow("pk_ajanlatalap") << "ajanlatalap"
                                        << "pk_ajanlatalap" << true << "tipus,kod,nyelvkod";
        QTest::newRow("pk_aktualiskedvezmenyek") << "aktualiskedvezmenyek"
                                                 << "pk_aktualiskedvezmenyek" << true << "kod";
        QTest::newRow("pk_alkatreszek") << "alkatreszek"
                                        << "pk_alkatreszek" << true << "kesztermekkod,alkatreszkod";
        QTest::newRow("pk_arajanlat") << "arajanlat"
                                      << "pk_arajanlat" << true << "kod";
        // The index name does not follow from the table name here, which is why both are written
        // out in each row and none is built from the other. A rename in the definitions has to be
        // repeated here.
        QTest::newRow("pk_arlistak") << "arlista"
                                     << "pk_arlistak" << true << "kod";
        QTest::newRow("pk_aru1") << "aru1"
                                 << "pk_aru1" << true << "kod";
        QTest::newRow("pk_aru2") << "aru2"
                                 << "pk_aru2" << true << "kod";
        QTest::newRow("pk_aru2_kt_osszetevo") << "aru2_kt_osszetevo"
                                              << "pk_aru2_kt_osszetevo" << true << "kod";
        QTest::newRow("pk_aru2p") << "aru2p"
                                  << "pk_aru2p" << true << "kod";
        QTest::newRow("pk_aru3") << "aru3"
                                 << "pk_aru3" << true << "kod";
        QTest::newRow("ix_arlistakod") << "aruarlista"
                                       << "ix_arlistakod" << false << "arlistakod";
        // Index names are unique in the whole schema, not per table. This name is taken by
        // aruarlista, so the index on konyv that also begins with arukod has to bear another one,
        // ix_konyv_arukod.
        QTest::newRow("ix_arukod") << "aruarlista"
                                   << "ix_arukod" << false << "arukod";
        // The pair is unique, while each of the two columns also has an index of its own that
        // allows repeats. One arukod can thus stand in several lists, but just once in each.
        QTest::newRow("pk_aruarlista") << "aruarlista"
                                       << "pk_aruarlista" << true << "arukod,arlistakod";
        QTest::newRow("ix_arufokszam_pontszam") << "arufokszam"
                                                << "ix_arufokszam_pontszam" << false << "pontszam";
        QTest::newRow("pk_arufokszam") << "arufokszam"
                                       << "pk_arufokszam" << true << "id";
        // An index on an expression, not on a column. The cast is part of the printed text because
        // lower() works on text and cim is character varying. The primary key on cim tells upper
        // and lower case apart; this index is what refuses two keys that differ in case alone, and
        // settingKeysIgnoreCase tests that effect.
        QTest::newRow("beallit_cim") << "beallit"
                                     << "beallit_cim" << true << "lower(cim::text)";
        QTest::newRow("pk_beallit") << "beallit"
                                    << "pk_beallit" << true << "cim";
        QTest::newRow("pk_bejovo") << "bejovo"
                                   << "pk_bejovo" << true << "kod";
        QTest::newRow("pk_bizonylat") << "bizonylat"
                                      << "pk_bizonylat" << true << "sorszam";
        QTest::newRow("ix_szamlakod") << "bkiegy"
                                      << "ix_szamlakod" << false << "szamlakod";
        QTest::newRow("ix_szamlaszam") << "bkiegy"
                                       << "ix_szamlaszam" << false << "szamlaszam";
        QTest::newRow("pk_crm_beosztas") << "crm_beosztas"
                                         << "pk_crm_beosztas" << true << "kod";
        QTest::newRow("pk_crm_cegforma") << "crm_cegforma"
                                         << "pk_crm_cegforma" << true << "kod";
        QTest::newRow("pk_crm_dokumentum") << "crm_dokumentum"
                                           << "pk_crm_dokumentum" << true << "kod";
        QTest::newRow("pk_crm_dokumentumtipus") << "crm_dokumentumtipus"
                                                << "pk_crm_dokumentumtipus" << true << "kod";
        // The pk_e_ names leave out the crm_ prefix of their tables. The row gives the name as the
        // catalog holds it, and a lookup by a tidied name would find nothing.
        QTest::newRow("pk_e_csoport") << "crm_e_csoport"
                                      << "pk_e_csoport" << true << "engedely_kod,csoport_kod";
        QTest::newRow("pk_e_irany") << "crm_e_irany"
                                    << "pk_e_irany" << true << "engedely_kod,irany_kod";
        QTest::newRow("pk_e_kapcs") << "crm_e_kapcs"
                                    << "pk_e_kapcs" << true << "engedely_kod,kapcsolattarto_kod";
        QTest::newRow("pk_e_kozeg") << "crm_e_kozeg"
                                    << "pk_e_kozeg" << true << "engedely_kod,kozeg_kod";
        QTest::newRow("pk_e_projekt") << "crm_e_projekt"
                                      << "pk_e_projekt" << true << "engedely_kod,projekt_kod";
        QTest::newRow("pk_crm_elegedettseg") << "crm_elegedettseg"
                                             << "pk_crm_elegedettseg" << true << "kod";
        QTest::newRow("pk_crm_engedelyek") << "crm_engedelyek"
                                           << "pk_crm_engedelyek" << true << "kod";
        QTest::newRow("pk_crm_esemeny") << "crm_esemeny"
                                        << "pk_crm_esemeny" << true << "kod";
        QTest::newRow("pk_crm_esemenytipus") << "crm_esemenytipus"
                                             << "pk_crm_esemenytipus" << true << "kod";
        QTest::newRow("pk_crm_forras") << "crm_forras"
                                       << "pk_crm_forras" << true << "kod";
        QTest::newRow("pk_crm_irany") << "crm_irany"
                                      << "pk_crm_irany" << true << "kod";
        QTest::newRow("pk_crm_kozeg") << "crm_kozeg"
                                      << "pk_crm_kozeg" << true << "kod";
        QTest::newRow("pk_crm_megkereses") << "crm_megkereses"
                                           << "pk_crm_megkereses" << true << "kod";
        QTest::newRow("pk_crm_megkereses_dokumentum")
            << "crm_megkereses_dokumentum"
            << "pk_crm_megkereses_dokumentum" << true << "megkereseskod,dokumentumkod";
        QTest::newRow("pk_crm_megkereses_eredmeny") << "crm_megkereses_eredmeny"
                                                    << "pk_crm_megkereses_eredmeny" << true << "kod";
        QTest::newRow("pk_crm_megkereses_hiperlinkek") << "crm_megkereses_hiperlinkek"
                                                       << "pk_crm_megkereses_hiperlinkek" << true << "kod";
        QTest::newRow("pk_crm_megkeresesalap") << "crm_megkeresesalap"
                                               << "pk_crm_megkeresesalap" << true << "kod,nyelvkod";
        QTest::newRow("pk_crm_megkeresestipus") << "crm_megkeresestipus"
                                                << "pk_crm_megkeresestipus" << true << "kod";
        QTest::newRow("pk_crm_projekt") << "crm_projekt"
                                        << "pk_crm_projekt" << true << "kod";
        QTest::newRow("pk_crm_projektcsoport") << "crm_projektcsoport"
                                               << "pk_crm_projektcsoport" << true << "kod";
        QTest::newRow("pk_crm_statusz") << "crm_statusz"
                                        << "pk_crm_statusz" << true << "kod";
        QTest::newRow("pk_crm_szerzodes") << "crm_szerzodes"
                                          << "pk_crm_szerzodes" << true << "kod";
        QTest::newRow("pk_crm_szerzodes_hiperlinkek") << "crm_szerzodes_hiperlinkek"
                                                      << "pk_crm_szerzodes_hiperlinkek" << true << "kod";
        QTest::newRow("pk_crm_szerzodesalap") << "crm_szerzodesalap"
                                              << "pk_crm_szerzodesalap" << true << "kod,nyelvkod";
        QTest::newRow("pk_crm_szerzodestetel") << "crm_szerzodestetel"
                                               << "pk_crm_szerzodestetel" << true << "kod";
        QTest::newRow("pk_crm_szerzodestipus") << "crm_szerzodestipus"
                                               << "pk_crm_szerzodestipus" << true << "kod";
        QTest::newRow("pk_crm_tevekenysegikorok") << "crm_tevekenysegikorok"
                                                  << "pk_crm_tevekenysegikorok" << true << "kod";
        QTest::newRow("pk_crm_tiltott_ststusz")
            << "crm_tiltott_statusz"
            << "pk_crm_tiltott_ststusz" << true << "beosztas_kod,statusz_kod";
        QTest::newRow("pk_crm_ugyfel") << "crm_ugyfel"
                                       << "pk_crm_ugyfel" << true << "kod";
        // The key is ugyfelkod alone, although the table also has csoportkod, so an ugyfelkod can
        // have no more than one row here. In crm_ugyfel_tevekenyseg the key spans both columns,
        // and there one ugyfelkod may have many rows.
        QTest::newRow("pk_crm_ugyfel_csoport") << "crm_ugyfel_csoport"
                                               << "pk_crm_ugyfel_csoport" << true << "ugyfelkod";
        // Not unique, so this index lets a kod repeat. Code that reads by kod must not take it as
        // proof of a single row.
        QTest::newRow("ix_crm_ugyfel_kapcsolatok") << "crm_ugyfel_kapcsolatok"
                                                   << "ix_crm_ugyfel_kapcsolatok" << false << "kod";
        QTest::newRow("ix_crm_ugyfel_kapcstipus") << "crm_ugyfel_kapcstipus"
                                                  << "ix_crm_ugyfel_kapcstipus" << false << "kod";
        QTest::newRow("crm_ugyfel_kedvezmenyek_kod") << "crm_ugyfel_kedvezmenyek"
                                                     << "crm_ugyfel_kedvezmenyek_kod" << false << "kod";
        QTest::newRow("crm_ugyfel_kotelezo_kod") << "crm_ugyfel_kotelezo"
                                                 << "crm_ugyfel_kotelezo_kod" << false << "kod";
        QTest::newRow("pk_crm_ugyfel_struktura") << "crm_ugyfel_struktura"
                                                 << "pk_crm_ugyfel_struktura" << true << "kod";
        QTest::newRow("pk_crm_ugyfel_tevekenyseg")
            << "crm_ugyfel_tevekenyseg"
            << "pk_crm_ugyfel_tevekenyseg" << true << "ugyfelkod,tevekenysegkod";
        QTest::newRow("pk_crm_ugyfelcsoportok") << "crm_ugyfelcsoportok"
                                                << "pk_crm_ugyfelcsoportok" << true << "kod,csoport";
        QTest::newRow("pk_crm_ugyfelstatusz") << "crm_ugyfelstatusz"
                                              << "pk_crm_ugyfelstatusz" << true << "kod";
        QTest::newRow("pk_crm_ugyfelstruktura_statusz") << "crm_ugyfelstruktura_statusz"
                                                        << "pk_crm_ugyfelstruktura_statusz" << true << "kod";
        QTest::newRow("pk_crm_ugyintezo") << "crm_ugyintezo"
                                          << "pk_crm_ugyintezo" << true << "kod";
        QTest::newRow("pk_csomanyagok") << "csomanyagok"
                                        << "pk_csomanyagok" << true << "kod";
        // The date itself is the key. As the column keeps three decimals, two times that round to
        // the same millisecond collide: 12:00:00.0001 and 12:00:00.0004 are both stored as
        // 12:00:00.000.
        QTest::newRow("pk_dunning_kamattabla") << "dunning_kamattabla"
                                               << "pk_dunning_kamattabla" << true << "datum";
        QTest::newRow("pk_dunning_sablon") << "dunning_sablon"
                                           << "pk_dunning_sablon" << true << "sorszam";
        QTest::newRow("pk_egyedi_engedmenyek") << "egyedi_engedmenyek"
                                               << "pk_egyedi_engedmenyek" << true << "id";
        QTest::newRow("pk_elesszamlacsop") << "elesszamlacsop"
                                           << "pk_elesszamlacsop" << true << "kod";
        QTest::newRow("pk_engedelyek") << "engedelyek"
                                       << "pk_engedelyek" << true << "uid,engedely";
        QTest::newRow("ix_aruraktar") << "gyariszam"
                                      << "ix_aruraktar" << false << "arukod,raktarkod";
        QTest::newRow("pk_gyariszam") << "gyariszam"
                                      << "pk_gyariszam" << true << "id";
        // A unique index next to the primary key on id. The same iktatoszam may come back with
        // another ev or another tipus; a second row is refused when all three agree.
        QTest::newRow("ix_iktatoszam") << "gyartas_fejlec"
                                       << "ix_iktatoszam" << true << "iktatoszam,ev,tipus";
        QTest::newRow("pk_gyartas_fejlec") << "gyartas_fejlec"
                                           << "pk_gyartas_fejlec" << true << "id";
        QTest::newRow("ix_fejid") << "gyartas_tetel"
                                  << "ix_fejid" << false << "fejid";
        QTest::newRow("pk_gyartas_tetel") << "gyartas_tetel"
                                          << "pk_gyartas_tetel" << true << "id";
        QTest::newRow("pk_irszam") << "irszam"
                                   << "pk_irszam" << true << "irszam";
        QTest::newRow("pk_jogcim") << "jogcim"
                                   << "pk_jogcim" << true << "kod";
        QTest::newRow("pk_kercsomanyagok") << "kercsomanyagok"
                                           << "pk_kercsomanyagok" << true << "kod";
        QTest::newRow("pk_kimeno") << "kimeno"
                                   << "pk_kimeno" << true << "szamlaszam";
        // sorszam is the primary key of this table, so adding it after arukod gives the entries
        // for one arukod in sorszam order straight from the index.
        QTest::newRow("ix_konyv_arukod") << "konyv"
                                         << "ix_konyv_arukod" << false << "arukod,sorszam";
        QTest::newRow("ix_konyv_bizonylatszam")
            << "konyv"
            << "ix_konyv_bizonylatszam" << false << "bizonylatszam,mozgaskod";
        QTest::newRow("pk_konyv") << "konyv"
                                  << "pk_konyv" << true << "sorszam";
        // Some index names carry neither the pk_ nor the ix_ prefix, so the prefix cannot be used
        // to select indexes or to tell whether they are unique.
        QTest::newRow("sicelnev") << "konyv"
                                  << "sicelnev" << false << "celnev";
        QTest::newRow("siforrasnev") << "konyv"
                                     << "siforrasnev" << false << "forrasnev";
        QTest::newRow("pk_konyv2") << "konyv2"
                                   << "pk_konyv2" << true << "sorszam";
        QTest::newRow("pk_konyv_ktkod") << "konyv_ktkod"
                                        << "pk_konyv_ktkod" << true << "kod";
        // Uniqueness covers the pair, so an azonosito can return in another evszam. The columns
        // test shows that azonosito has a default; two rows that both leave it out and have the
        // same evszam therefore collide on this index.
        QTest::newRow("ix_azonosito") << "kszallito"
                                      << "ix_azonosito" << true << "azonosito,evszam";
        QTest::newRow("pk_kszallito") << "kszallito"
                                      << "pk_kszallito" << true << "sorszam";
        QTest::newRow("pk_kszallitoszamla") << "kszallitoszamla"
                                            << "pk_kszallitoszamla" << true << "szallito,szamla";
        QTest::newRow("pk_kt_osszetevo") << "kt_osszetevo"
                                         << "pk_kt_osszetevo" << true << "kod";
        QTest::newRow("pk_kt_osszetevo_dijtetel") << "kt_osszetevo_dijtetel"
                                                  << "pk_kt_osszetevo_dijtetel" << true << "kod";
        QTest::newRow("pk_kt_ugyletkodok") << "kt_ugyletkodok"
                                           << "pk_kt_ugyletkodok" << true << "kod";
        QTest::newRow("pk_leltariv_fejlec") << "leltariv_fejlec"
                                            << "pk_leltariv_fejlec" << true << "sorszam,evszam";
        // The four columns form two pairs, ivsorszam with ivevszam and osszesitosorszam with
        // osszesitoevszam. Either pair may repeat on its own; just the full combination must be
        // new. The number without its year does not identify either side.
        QTest::newRow("pk_leltariv_osszesito")
            << "leltariv_osszesito"
            << "pk_leltariv_osszesito" << true << "ivsorszam,ivevszam,osszesitosorszam,osszesitoevszam";
        QTest::newRow("ix_leltariv_tetel_termekkod") << "leltariv_tetel"
                                                     << "ix_leltariv_tetel_termekkod" << false << "termekkod";
        QTest::newRow("pk_leltariv_tetel") << "leltariv_tetel"
                                           << "pk_leltariv_tetel" << true << "sorszam";
        QTest::newRow("pk_leltarosszesito_fejlec") << "leltarosszesito_fejlec"
                                                   << "pk_leltarosszesito_fejlec" << true << "sorszam,evszam";
        QTest::newRow("pk_leltarosszesito_tetel") << "leltarosszesito_tetel"
                                                  << "pk_leltarosszesito_tetel" << true << "sorszam";
        QTest::newRow("pk_nyomtatasisablonok") << "nyomtatasisablonok"
                                               << "pk_nyomtatasisablonok" << true << "sorszam";
        QTest::newRow("pk_penztargep_arukapocs") << "penztargep_arukapocs"
                                                 << "pk_penztargep_arukapocs" << true << "aruid";
        QTest::newRow("pk_penztargepblokk") << "penztargep_blokk"
                                            << "pk_penztargepblokk" << true << "sorszam";
        QTest::newRow("pk_penztargep_fizmod") << "penztargep_fizmod"
                                              << "pk_penztargep_fizmod" << true << "pgepkod";
        QTest::newRow("pk_penztargep_kassza") << "penztargep_kassza"
                                              << "pk_penztargep_kassza" << true << "id";
        QTest::newRow("pk_penztargep_penztaros") << "penztargep_penztaros"
                                                 << "pk_penztargep_penztaros" << true << "id";
        QTest::newRow("pk_penztargep_tetelgyujto") << "penztargep_tetelgyujto"
                                                   << "pk_penztargep_tetelgyujto" << true << "id";
        // rakkesz and rakkeszm use the same two-column key in the same order, so a row of one can
        // be matched with a row of the other on rakkod and arukod without multiplying rows.
        QTest::newRow("pk_rakkesz") << "rakkesz"
                                    << "pk_rakkesz" << true << "rakkod,arukod";
        QTest::newRow("pk_rakkeszm") << "rakkeszm"
                                     << "pk_rakkeszm" << true << "rakkod,arukod";
        QTest::newRow("pk_raktar") << "raktar"
                                   << "pk_raktar" << true << "kod";
        QTest::newRow("pk_raktarb") << "raktarb"
                                    << "pk_raktarb" << true << "kod";
        QTest::newRow("pk_szallitoalap") << "szallitoalap"
                                         << "pk_szallitoalap" << true << "kod";
        QTest::newRow("pk_szallitotorzs") << "szallitotorzs"
                                          << "pk_szallitotorzs" << true << "sorszam";
        QTest::newRow("pk_szamlatukor") << "szamlatukor"
                                        << "pk_szamlatukor" << true << "fokszam";
        QTest::newRow("pk_szmegrendeles") << "szmegrendeles"
                                          << "pk_szmegrendeles" << true << "kod";
        QTest::newRow("pk_szoalap") << "szoalap"
                                    << "pk_szoalap" << true << "kod,nyelvkod";
        QTest::newRow("simegnevezes") << "szoalap"
                                      << "simegnevezes" << false << "megnevezes";
        // ugyfel1 and ugyfel2 are both keyed by kod, so a join of the two on kod yields one row at
        // most for each row of either table.
        QTest::newRow("pk_ugyfel1") << "ugyfel1"
                                    << "pk_ugyfel1" << true << "kod";
        QTest::newRow("pk_ugyfel2") << "ugyfel2"
                                    << "pk_ugyfel2" << true << "kod";
        QTest::newRow("pk_valuta") << "valuta"
                                   << "pk_valuta" << true << "valutakod";
        QTest::newRow("pk_vmegrendeles") << "vmegrendeles"
                                         << "pk_vmegrendeles" << true << "kod";
    }
    void keysAndIndexes() {
        QFETCH(QString, table);
        QFETCH(QString, index);
        QFETCH(bool, unique);
        QFETCH(QString, columns);
        // indkey lists the column numbers of the key, with 0 in the place of an expression. The
        // LEFT JOIN finds no column for 0, and coalesce then takes the expression text from
        // pg_get_indexdef; its last argument asks for the short form, lower(cim::text) without
        // additional brackets. WITH ORDINALITY numbers the entries, and ORDER BY k.n keeps them in
        // key order, which a join alone does not promise. The index must also sit on the given
        // table, since indrelid is part of the condition.
        QSqlQuery q = db().exec(
            "SELECT x.indisunique, string_agg(coalesce(a.attname, pg_get_indexdef(x.indexrelid, k.n::int, "
            "true)), "
            "',' ORDER BY k.n) "
            "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
            "CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY k(attnum, n) "
            "LEFT JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.attnum AND k.attnum > 0 "
            "WHERE x.indrelid = to_regclass(?) AND i.relname = ? GROUP BY x.indisunique",
            {table, index});
        // GROUP BY makes the query return no row at all when nothing matches, where an aggregate
        // without it would return one row of NULL. A missing index thus fails here, with table and
        // index in the message, and not later in a comparison.
        QVERIFY2(q.next(), qPrintable(table + ": " + index));
        QCOMPARE(q.value(0).toBool(), unique);
        // For ix_aruraktar the entries arukod (1) and raktarkod (2) are joined to
        // arukod,raktarkod. An additional, missing or moved column changes the text and fails the
        // row.
        QCOMPARE(q.value(1).toString(), columns);
    }

    // Inserts one key in two spellings and expects the second to be refused. The work is done in a
    // transaction that is rolled back at the end, so beallit keeps the rows it had for the tests
    // that follow.
    void settingKeysIgnoreCase() {
        db().beginTrans();
        // The macros of Qt Test leave the function with a plain return on failure, so the rollback
        // has to hang on the end of the scope and not stand as the last statement. It is declared
        // before the savepoint and therefore runs after sp has been destroyed. The question
        // whether a transaction is still open avoids a second rollback.
        const test::Finally rollback([this] {
            if (db().inTransaction())
                db().rollbackTrans();
        });
        // This insert has to succeed, as it provides the row that the second one collides with.
        // The table and column names may be in capitals, since unquoted names are folded to lower
        // case.
        db().exec("INSERT INTO BEALLIT (CIM, ERTEK) VALUES ('Proba kulcs', '1')");
        // After a failed statement PostgreSQL refuses all further commands in the transaction
        // until it is rolled back, entirely or to a savepoint. The savepoint is set after the
        // first insert and before the failing one, so going back to it keeps the first row and
        // clears the error.
        Savepoint sp(db());
        // The two spellings are different values to the primary key on cim, so that key would
        // accept the second row. The index beallit_cim compares lower() of both, proba kulcs each
        // time, and raises the error that is expected here.
        QVERIFY_THROWS_EXCEPTION(EDbError,
                                 db().exec("INSERT INTO BEALLIT (CIM, ERTEK) VALUES ('PROBA KULCS', '2')"));
        // Takes the transaction out of its failed state. The first insert is still pending at this
        // point and goes with the rollback at the end of the scope.
        sp.rollback();
    }

    // Counts the objects that belong to somebody else and expects none, so a single stray object
    // fails the test, whatever its kind.
    void theOwnerOwnsEveryObject() {
        // pg_class holds tables, indexes, sequences and views in one catalog, so the sequences
        // behind the identity columns are covered as well. An object created under an
        // administrator role and not handed over would be counted here.
        QCOMPARE(count("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = current_schema() AND pg_get_userbyid(c.relowner) <> ?",
                       {fx->login()}),
                 0);
        // Functions are kept in a catalog of their own and need a second query. The count is also
        // 0 for a schema without functions, so this checks their owner and not their presence.
        QCOMPARE(count("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                       "WHERE n.nspname = current_schema() AND pg_get_userbyid(p.proowner) <> ?",
                       {fx->login()}),
                 0);
    }

    // A second run on a current schema creates, inserts and drops nothing.
    void aSecondRunChangesNothing() {
        // Taken before the second run and by table, so that rows inserted again by Create would
        // show up at the table concerned.
        const QMap<QString, qlonglong> before = rowCounts();
        // Row counts say nothing about structure. This figure also includes indexes, sequences and
        // views, so an index created again under another name would raise it.
        const qlonglong objects = count("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON "
                                        "n.oid = c.relnamespace WHERE n.nspname = current_schema()");
        // The schema name and the owner are those of the existing schema, so that Create meets its
        // own earlier result. With another name it would take the path of a new schema.
        CompanySchema::Create(TestEnv::Instance().Admin(), kSchema, SchemaMarket::Hungarian, fx->login());
        QCOMPARE(rowCounts(), before);
        // The query has to stay the same as the one that filled objects; a different filter on one
        // side would compare two unrelated figures.
        QCOMPARE(count("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = current_schema()"),
                 objects);
    }

    // Two calls that must fail, one for the owner and one for the schema name. The first also
    // checks that the failure leaves neither a schema nor an open transaction.
    void aFailureLeavesNoSchemaBehind() {
        DbConnection& admin = TestEnv::Instance().Admin();
        // The owner named here must not exist on the server, as that is what makes the call fail.
        // No transaction has been opened by the test, so Create itself has to undo whatever it did
        // before the error.
        QVERIFY_THROWS_EXCEPTION(EDbError,
                                 CompanySchema::Create(admin, "cv_szamla_hibas_2026", SchemaMarket::Hungarian,
                                                       "nincs_ilyen_szerep"));
        // The name repeats the literal passed to Create and must stay equal to it. If one of them
        // were changed alone, the count would be 0 no matter what Create had left behind.
        QCOMPARE(admin.scalar("SELECT count(*) FROM pg_namespace WHERE nspname = 'cv_szamla_hibas_2026'")
                     .toLongLong(),
                 0);
        // The admin connection is shared, and the next test begins a transaction of its own on it.
        // One left open here would carry over into that test and hide the cause of its failure.
        QVERIFY(!admin.inTransaction());
        // The name contains a semicolon and a blank, which in unquoted SQL would end the statement
        // in the middle of the name. Create has to reject it with the same exception type as a
        // database error. The owner is left to its default argument.
        QVERIFY_THROWS_EXCEPTION(EDbError,
                                 CompanySchema::Create(admin, "rossz; név", SchemaMarket::Hungarian));
    }

    // Inside the caller's transaction the work is undone with it, and the session is as before.
    void runsInsideTheCallersTransaction() {
        DbConnection& admin = TestEnv::Instance().Admin();
        // Read before the transaction begins, as the value to compare with after Create has run.
        const QString path = admin.scalar("SELECT current_setting('search_path')").toString();
        {
            // The transaction lives in a block of its own, so that the rollback has happened by
            // the time the last query of the test runs.
            admin.beginTrans();
            // Rolls back without asking whether a transaction is open, so it relies on Create
            // having neither committed nor rolled back the transaction of its caller. It also runs
            // when one of the comparisons below fails and returns early.
            const test::Finally rollback([&admin] { admin.rollbackTrans(); });
            // Uses the other market value, where the remaining calls in this class pass Hungarian,
            // so this path is run through once too. The schema name is used nowhere else and must
            // not exist beforehand.
            CompanySchema::Create(admin, "cv_szamla_atmeneti_2026", SchemaMarket::Other, fx->login());
            // The check has to come before the rollback. PostgreSQL takes back a SET made in a
            // transaction that is rolled back, so afterwards the path would be right even if
            // Create had left it changed.
            QCOMPARE(admin.scalar("SELECT current_setting('search_path')").toString(), path);
            // current_user follows SET ROLE, unlike session_user, so it reveals a role that was
            // switched to for the work and not switched back. For the same reason as with the
            // path, it is asked before the rollback.
            QCOMPARE(admin.scalar("SELECT current_user").toString(), TestEnv::Superuser());
            // The cast through regrole prints the role name as an identifier and adds quotes where
            // the name needs them. The comparison with login() thus holds for a plain lower-case
            // role name; one with capitals or a hyphen would come back in quotes.
            QCOMPARE(admin
                         .scalar("SELECT nspowner::regrole::text FROM pg_namespace WHERE nspname = "
                                 "'cv_szamla_atmeneti_2026'")
                         .toString(),
                     fx->login());
            // The schema is written out because the search path, restored by then, does not lead
            // to it. The query would fail if the table were missing, so it proves that the tables
            // are there inside the open transaction, and that konyv starts without rows.
            QCOMPARE(admin.scalar("SELECT count(*) FROM cv_szamla_atmeneti_2026.konyv").toLongLong(), 0);
        }
        // Creating a schema is transactional in PostgreSQL, so the rollback at the end of the
        // block removes it with all its tables. A count of 1 would mean that Create had committed
        // on its own.
        QCOMPARE(admin.scalar("SELECT count(*) FROM pg_namespace WHERE nspname = 'cv_szamla_atmeneti_2026'")
                     .toLongLong(),
                 0);
    }
};

// The class carries Q_OBJECT but is defined in a .cpp file, so its moc code has to be included in
// this same file, after the class. Without that include the slots would have no meta-object and
// the program would not link.
CV_TEST_MAIN(TestCompanySchema)
#include "test_companyschema.moc"
