// SPDX-License-Identifier: LicenseRef-Corvantis
// Company-database upgrade steps 34 to 65: finished products, weights, advance invoices, product
// keys, VAT codes of three characters, price lists, product names, print templates, ledger gross
// values, departments, the cash register, ledger account numbers and the chart of accounts.
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/TUpgradeContext.h"

namespace cv {

namespace {

using Nullability = TUpgradeToolkit::Nullability;

// Appends a dictionary row (the identity gives its code) unless the code is there already.
void appendDictionaryRow(TUpgradeToolkit& db, int guardCode, const QString& hungarian,
                         const QVariant& english = {}, const QVariant& german = {}) {
    // The INSERT below leaves kod to the identity, so guardCode is the number the new row is
    // expected to get, not one it is given. The numbers fit because the steps run in order: step
    // 38 tests 42 and adds three rows (42 to 44), step 41 tests 45 and adds two (45 and 46), then
    // step 45 tests 47 and step 49 tests 48. A row inserted between these steps would shift the
    // codes that follow it.
    if (db.HasRows(QStringLiteral("SELECT 1 FROM szamlaszotar WHERE kod = ?"), {guardCode}))
        return;
    // A translation the caller leaves out is bound as a null of type QString, so the column gets
    // NULL while the parameter still has a text type. Steps 45 and 49 pass the Hungarian text
    // alone, which leaves nyelv1 and nyelv2 NULL.
    db.Exec(QStringLiteral("INSERT INTO szamlaszotar (nyelv0, nyelv1, nyelv2) VALUES (?, ?, ?)"),
            {hungarian, english.isValid() ? english : QVariant(QMetaType(QMetaType::QString)),
             german.isValid() ? german : QVariant(QMetaType(QMetaType::QString))});
}

// 34. Finished products and their components.
void step034(TUpgradeContext& c) {
    auto& db = c.db;
    // The column in ARU2 stands for the whole block: where it exists, the components table is not
    // looked at again.
    if (!db.HasColumn(QStringLiteral("aru2"), QStringLiteral("kesztermek"))) {
        db.AddColumn(QStringLiteral("ARU2"), QStringLiteral("KESZTERMEK"),
                     QStringLiteral("smallint NOT NULL DEFAULT 0"));
        db.AddColumn(QStringLiteral("ARU2P"), QStringLiteral("KESZTERMEK"),
                     QStringLiteral("smallint NOT NULL DEFAULT 0"));
        // Alkatreszupgrade dropped the components table; the rows of an existing one are kept.
        db.EnsureTable(
            QStringLiteral("ALKATRESZEK"),
            QStringLiteral("KESZTERMEKKOD int NOT NULL, ALKATRESZKOD int NOT NULL, MENNYISEG double "
                           "precision NOT NULL DEFAULT 1, CONSTRAINT PK_ALKATRESZEK PRIMARY KEY "
                           "(KESZTERMEKKOD, ALKATRESZKOD)"));
    }
    // Repeated outside the condition for a database in which ARU2 has the column and ARU2P does
    // not. After a first pass through the block above the column is already there, so this call
    // counts on AddColumn leaving an existing column alone.
    db.AddColumn(QStringLiteral("ARU2P"), QStringLiteral("KESZTERMEK"),
                 QStringLiteral("smallint NOT NULL DEFAULT 0"));
}

// 35. Two retired rights of the system database.
void step035(TUpgradeContext& c) {
    // This goes to the system database through c.sys, while most steps work on the company
    // database through c.db. Deleting rows that are already gone changes nothing, so no guard is
    // needed.
    c.sys.Exec(
        QStringLiteral("DELETE FROM engedelyek WHERE nev = 'KAPCSOLAT_FELADASFOKONYV_TETELLISTABELEPES' OR "
                       "nev = 'KAPCSOLAT_FELADASFOKONYV_TETELTORLES'"));
}

// 36. Delivery notes invoiced.
void step036(TUpgradeContext& c) {
    // The key spans both columns, so one delivery note may stand beside several invoices and one
    // invoice beside several notes, but the same pair is refused a second time.
    c.db.CreateTableIfMissing(QStringLiteral("KSZALLITOSZAMLA"),
                              QStringLiteral("SZALLITO int NOT NULL, SZAMLA varchar(14) NOT NULL, "
                                             "CONSTRAINT PK_KSZALLITOSZAMLA PRIMARY KEY (SZALLITO, SZAMLA)"));
}

// 37. Weights.
void step037(TUpgradeContext& c) {
    // NOT NULL needs the default here: on a table that already has rows, the new column could not
    // be added without a value for them. Stored rows start with weight 0.
    for (const QString& t : {QStringLiteral("aru2"), QStringLiteral("aru2p"), QStringLiteral("konyv")})
        c.db.AddColumn(t, QStringLiteral("suly"), QStringLiteral("double precision NOT NULL DEFAULT 0"));
}

// 38. Dictionary rows of advance invoices.
void step038(TUpgradeContext& c) {
    auto& db = c.db;
    // Code 42 answers for all three rows, because they go in with a single statement that either
    // adds them all or adds none.
    if (db.HasRows(QStringLiteral("SELECT 1 FROM szamlaszotar WHERE kod = 42")))
        return;
    db.Exec(
        QStringLiteral("INSERT INTO szamlaszotar (nyelv0, nyelv1, nyelv2) VALUES ('Előlegszámla', 'Invoice', "
                       "'Rechnung'), ('Előlegek', NULL, NULL), ('Egyéb tételek', NULL, NULL)"));
}

// 39.
void step039(TUpgradeContext& c) {
    c.db.AddColumns(QStringLiteral("KONYV2"),
                    {{QStringLiteral("FENNMARADO"), QStringLiteral("double precision NULL")},
                     {QStringLiteral("ELOLEGSZAM"), QStringLiteral("int NULL")}});
}

// 40. Product primary keys.
void step040(TUpgradeContext& c) {
    auto& db = c.db;
    // PostgreSQL backs a primary key with an index of the same name, so looking for the index
    // finds the constraint. Adding the key fails if KOD holds a duplicate or a NULL.
    if (!db.IndexExists(QStringLiteral("ARU2"), QStringLiteral("PK_ARU2")))
        db.AddPrimaryKey(QStringLiteral("ARU2"), QStringLiteral("PK_ARU2"), QStringLiteral("KOD"));
    if (!db.IndexExists(QStringLiteral("ARU2P"), QStringLiteral("PK_ARU2P")))
        db.AddPrimaryKey(QStringLiteral("ARU2P"), QStringLiteral("PK_ARU2P"), QStringLiteral("KOD"));
}

// 41.
void step041(TUpgradeContext& c) {
    auto& db = c.db;
    // Code 45 follows the three rows of step 38 (42 to 44), and it answers for both rows inserted
    // below.
    if (db.HasRows(QStringLiteral("SELECT 1 FROM szamlaszotar WHERE kod = 45")))
        return;
    db.Exec(QStringLiteral(
        "INSERT INTO szamlaszotar (nyelv0, nyelv1, nyelv2) VALUES ('Súly', 'Weight', 'Gewicht'), "
        "('Súly összesen', 'Gross weight', 'Gesamtgewicht')"));
}

// Widens a VAT-code column to three characters.
void widenVatCode(TUpgradeToolkit& db, const QString& table) {
    const int width = db.CharLength(table, QStringLiteral("afakod"));
    const ColumnInfo col = db.Column(table, QStringLiteral("afakod"));
    // A missing column is skipped. A column that is not of a character type is converted whatever
    // length is reported for it, and a character column with enough room is not narrowed: a width
    // of 2 becomes 3, a width of 5 stays.
    if (col.exists && (width < 3 || !col.isCharacter()))
        db.AlterColumn(table, QStringLiteral("afakod"), QStringLiteral("varchar(3)"), Nullability::NotNull);
}

// 42. VAT codes of three characters. The rates of codes 10 and 11 come in the Hungarian build; the
// code columns are widened wherever they are narrower than three characters, also when code 10 is
// there already (a code of two digits needs the room either way).
void step042(TUpgradeContext& c) {
    auto& db = c.db;
    // Code 10 answers for code 11 as well, since one statement inserts both. The cast compares the
    // code as text whatever type the column has. The widening below stays outside this condition,
    // so builds for other markets get it too.
    if (c.hungarian() && !db.HasRows(QStringLiteral("SELECT 1 FROM afakulcs WHERE kod::text = '10'")))
        db.Exec(
            QStringLiteral("INSERT INTO afakulcs (sorszam, kod, kulcs, betukod, megnevezes, rejtett) VALUES "
                           "(10, '10', 15, '15%', '15%-os ÁFA', 0), (11, '11', 5, '5%', '5%-os ÁFA', 0)"));
    for (const QString& t : {QStringLiteral("KONYV"), QStringLiteral("ARU2"), QStringLiteral("ARU2P")})
        widenVatCode(db, t);
}

// 43. Price lists.
void step043(TUpgradeContext& c) {
    auto& db = c.db;
    // Creating ARLISTA decides the whole step: if the table was there before, neither the price
    // table nor its indexes are touched.
    if (!db.CreateTableIfMissing(QStringLiteral("ARLISTA"),
                                 QStringLiteral("KOD int NOT NULL, NEV varchar(30) NOT NULL, "
                                                "CONSTRAINT PK_ARLISTAK PRIMARY KEY (KOD)")))
        return;
    db.CreateTableIfMissing(
        QStringLiteral("ARUARLISTA"),
        QStringLiteral("ARUKOD int NOT NULL, ARLISTAKOD int NOT NULL, EGYSEGAR double precision NOT "
                       "NULL DEFAULT 0, CONSTRAINT PK_ARUARLISTA PRIMARY KEY (ARUKOD, ARLISTAKOD)"));
    // The primary key starts with ARUKOD, so it is of little help when rows are looked up by price
    // list alone. This index serves that direction.
    db.CreateIndex(QStringLiteral("ARUARLISTA"), QStringLiteral("IX_ARLISTAKOD"),
                   QStringLiteral("ARLISTAKOD"));
    db.CreateIndex(QStringLiteral("ARUARLISTA"), QStringLiteral("IX_ARUKOD"), QStringLiteral("ARUKOD"));
}

// 44.
void step044(TUpgradeContext& c) {
    // AddColumn reports whether it really added the column, which ties the compaction to the run
    // that introduces the quantity. By then the default has given each stored row a quantity of 1.
    if (c.db.AddColumn(QStringLiteral("GYARISZAM"), QStringLiteral("MENNYISEG"),
                       QStringLiteral("double precision NOT NULL DEFAULT 1")))
        c.db.CompactSerialNumbers();
}

// 45.
void step045(TUpgradeContext& c) {
    appendDictionaryRow(c.db, 47, QStringLiteral("VTSZ/SZJ"));
}

// 46. Product names of 140 characters.
void step046(TUpgradeContext& c) {
    auto& db = c.db;
    const int width = db.CharLength(QStringLiteral("aru3"), QStringLiteral("megnevezes"));
    // The width in aru3 decides for all three columns. A negative width means there is no length
    // to compare, and a width of 140 or more ends the step so that nothing is narrowed: 60 is
    // widened, 200 stays as it is.
    if (width < 0 || width >= 140)
        return;
    db.AlterColumn(QStringLiteral("aru3"), QStringLiteral("megnevezes"), QStringLiteral("varchar(140)"),
                   Nullability::NotNull);
    db.AlterColumn(QStringLiteral("aru3p"), QStringLiteral("megnevezes"), QStringLiteral("varchar(140)"),
                   Nullability::NotNull);
    db.AlterColumn(QStringLiteral("konyv2"), QStringLiteral("arumegnevezes"), QStringLiteral("varchar(140)"),
                   Nullability::NotNull);
}

// 47.
void step047(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("KONYV2"), QStringLiteral("SABLONSZAM"), QStringLiteral("int NULL"));
}

// 48. Visibility strings of the print templates.
void step048(TUpgradeContext& c) {
    auto& db = c.db;
    // The width of exactly 14 marks templates that have not been converted. The new column goes to
    // the front of both strings, its name into teteloszlopok and its flag '0' into
    // tetellathatosag, so names and flags keep matching by position: 14 flags become 15. The
    // widening has to come first, as 15 characters do not fit into varchar(14), and it also keeps
    // a second run from adding the prefix again.
    if (db.CharLength(QStringLiteral("nyomtatasisablonok"), QStringLiteral("tetellathatosag")) == 14) {
        db.AlterColumn(QStringLiteral("nyomtatasisablonok"), QStringLiteral("tetellathatosag"),
                       QStringLiteral("varchar(15)"), Nullability::NotNull);
        db.Exec(QStringLiteral("UPDATE nyomtatasisablonok SET teteloszlopok = 'Sor.|' || teteloszlopok, "
                               "tetellathatosag = '0' || tetellathatosag"));
    }
    const int header =
        db.CharLength(QStringLiteral("nyomtatasisablonok"), QStringLiteral("fejleclathatosag"));
    // The same method, but at the end of the strings: five flags '11111' for the five names
    // appended, so 20 flags become 25. Once the column is 25 wide the condition fails, and the
    // names are not appended twice. The appended text ends with the separator, as the next
    // addition to the list would need it.
    if (header >= 0 && header < 25) {
        db.AlterColumn(QStringLiteral("nyomtatasisablonok"), QStringLiteral("fejleclathatosag"),
                       QStringLiteral("varchar(25)"), Nullability::NotNull);
        db.Exec(
            QStringLiteral("UPDATE nyomtatasisablonok SET fejleclathatosag = fejleclathatosag || '11111', "
                           "fejlecoszlopok = fejlecoszlopok || 'Összesen|Nettó|Áfa|Bruttó|Kerekítés|'"));
    }
}

// 49.
void step049(TUpgradeContext& c) {
    appendDictionaryRow(c.db, 48, QStringLiteral("Sor."));
}

// 50. Product names in further languages.
void step050(TUpgradeContext& c) {
    auto& db = c.db;
    // Each table is tested by itself, with megnevezes1 answering for the five columns megnevezes1
    // to megnevezes5. They are as wide as the name column after step 46, and NULL means that no
    // name is stored for that language.
    for (const QString& t : {QStringLiteral("aru3"), QStringLiteral("aru3p")})
        if (!db.HasColumn(t, QStringLiteral("megnevezes1")))
            for (int n = 1; n <= 5; ++n)
                db.AddColumn(t, QStringLiteral("megnevezes%1").arg(n), QStringLiteral("varchar(140) NULL"));
    db.AddColumn(QStringLiteral("konyv2"), QStringLiteral("arumegnevezes2"),
                 QStringLiteral("varchar(140) NULL"));
}

// 51.
void step051(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("KONYV2"), QStringLiteral("HOSSZUMEGJEGYZES"), QStringLiteral("text NULL"));
}

// 52.
void step052(TUpgradeContext& c) {
    const int width = c.db.CharLength(QStringLiteral("bejovo"), QStringLiteral("szamlaszam"));
    // A negative width skips the step, and a column of 30 or more is not narrowed: 20 becomes 30,
    // 50 stays.
    if (width >= 0 && width < 30)
        c.db.AlterColumn(QStringLiteral("bejovo"), QStringLiteral("szamlaszam"),
                         QStringLiteral("varchar(30)"), Nullability::NotNull);
}

// 53. The gross value of ledger rows and the trigger that fills it. The rows already stored get
// theirs in the ledger's one pass of steps 134 to 173 (step 134): no step before reads the gross
// value or changes the net value, the VAT or the decimals it is made of, so the rows get the value
// they would get here, also after a run killed in between.
void step053(TUpgradeContext& c) {
    auto& db = c.db;
    // PostgreSQL folds the unquoted KONYV and BRUTTO of the statement below to lower case, so this
    // test finds the column on a later run.
    if (db.HasColumn(QStringLiteral("konyv"), QStringLiteral("brutto")))
        return;
    // Nullable and without a default, so a row that has not been filled yet shows NULL and not a 0
    // that could pass for a real gross value.
    db.Exec(QStringLiteral("ALTER TABLE KONYV ADD BRUTTO double precision NULL"));
    // The trigger comes after the column it fills. Rows written from here on get their gross value
    // through it, which leaves just the older rows to step 134.
    c.RunServerObject(QStringLiteral("KONYVBRUTTOTR"));
}

// 54. and 55. The VAT amount of the invoices.
void addInvoiceVat(TUpgradeToolkit& db, const QString& table) {
    // Both columns must exist for the step to be skipped. If one is missing, the amounts of all
    // rows are worked out again.
    if (db.HasColumn(table, QStringLiteral("afaertek")) &&
        db.HasColumn(table, QStringLiteral("valutaafaertek")))
        return;
    db.AddColumn(table, QStringLiteral("AFAERTEK"), QStringLiteral("double precision NOT NULL DEFAULT 0"));
    db.AddColumn(table, QStringLiteral("VALUTAAFAERTEK"),
                 QStringLiteral("double precision NOT NULL DEFAULT 0"));
    // KAFA is the number of decimals, used for both the home and the foreign currency amount. With
    // BRUTTO 127.456, NETTO 100 and KAFA 2 the VAT is 27.46; with KAFA 0 it is 27. The cast to
    // numeric is needed because PostgreSQL's round takes a number of decimals for numeric but not
    // for double precision. A NULL in any operand makes the result NULL, which COALESCE turns into
    // 0, as the columns refuse NULL.
    db.Exec(
        QStringLiteral(
            "UPDATE %1 SET AFAERTEK = COALESCE(round((BRUTTO - NETTO)::numeric, KAFA)::double precision, 0), "
            "VALUTAAFAERTEK = COALESCE(round((VALUTABRUTTO - VALUTANETTO)::numeric, KAFA)::double precision, "
            "0)")
            .arg(table));
}

void step054(TUpgradeContext& c) {
    addInvoiceVat(c.db, QStringLiteral("BEJOVO"));
}

void step055(TUpgradeContext& c) {
    addInvoiceVat(c.db, QStringLiteral("KIMENO"));
}

// 56. Reszlegszam: department and work numbers of delivery notes.
void step056(TUpgradeContext& c) {
    auto& db = c.db;
    // RESZLEGSZAM answers for MUNKASZAM too.
    if (db.HasColumn(QStringLiteral("kszallito"), QStringLiteral("reszlegszam")))
        return;
    db.AddColumn(QStringLiteral("KSZALLITO"), QStringLiteral("RESZLEGSZAM"), QStringLiteral("smallint NULL"));
    db.AddColumn(QStringLiteral("KSZALLITO"), QStringLiteral("MUNKASZAM"), QStringLiteral("smallint NULL"));
}

// 57.
void step057(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("SZOALAP"), QStringLiteral("ALAPERTELMEZETT"),
                   QStringLiteral("smallint NOT NULL DEFAULT 0"));
}

// 58.
void step058(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("KSZALLITO"), QStringLiteral("KULONBOZETISZAM"),
                   QStringLiteral("varchar(14) NULL"));
    c.db.AddColumn(QStringLiteral("KSZALLITO"), QStringLiteral("KULONBOZETIKOD"), QStringLiteral("int NULL"));
}

// 59. The cash register.
void step059(TUpgradeContext& c) {
    auto& db = c.db;
    // The receipt table marks a database that already has the cash register. The script has to run
    // before the last statement of this step, which extends PENZTARGEP_TETELGYUJTO.
    if (!db.TableExists(QStringLiteral("PENZTARGEP_BLOKK"))) {
        c.RunScript(QStringLiteral("Penztargep"));
        db.AddColumn(QStringLiteral("KONYV2"), QStringLiteral("PGEPGYUJTO"), QStringLiteral("int NULL"));
        db.AddColumn(QStringLiteral("ARU2"), QStringLiteral("PGEPGYUJTO"), QStringLiteral("int NULL"));
    }
    // Each string holds a movement code and its value: "P,K" gives mozgas P with ertek K. The two
    // codes are tested separately, and a code that is already stored keeps its value.
    for (const QString& pair : {QStringLiteral("P,K"), QStringLiteral("I,B")}) {
        const QStringList mv = pair.split(QLatin1Char(','));
        if (!db.HasRows(QStringLiteral("SELECT 1 FROM mozgaskod WHERE mozgas = ?"), {mv[0]}))
            db.Exec(QStringLiteral("INSERT INTO mozgaskod (mozgas, ertek) VALUES (?, ?)"), {mv[0], mv[1]});
    }
    // These two additions stand outside the first condition so that a database whose cash-register
    // tables existed before gets them as well.
    db.AddColumn(QStringLiteral("ARU2P"), QStringLiteral("PGEPGYUJTO"), QStringLiteral("int NULL"));
    db.AddColumn(QStringLiteral("PENZTARGEP_TETELGYUJTO"), QStringLiteral("ARUKOD"),
                 QStringLiteral("int NULL"));
}

// 60. Department and work numbers of offers and orders.
void step060(TUpgradeContext& c) {
    auto& db = c.db;
    if (!db.HasColumn(QStringLiteral("arajanlat"), QStringLiteral("reszlegszam"))) {
        db.AddColumn(QStringLiteral("ARAJANLAT"), QStringLiteral("RESZLEGSZAM"),
                     QStringLiteral("smallint NULL"));
        db.AddColumn(QStringLiteral("ARAJANLAT"), QStringLiteral("MUNKASZAM"),
                     QStringLiteral("smallint NULL"));
    }
    // SZMEGRENDELES answers for both order tables, while offers are tested on their own above.
    if (!db.HasColumn(QStringLiteral("szmegrendeles"), QStringLiteral("reszlegszam")))
        for (const QString& t : {QStringLiteral("SZMEGRENDELES"), QStringLiteral("VMEGRENDELES")}) {
            db.AddColumn(t, QStringLiteral("RESZLEGSZAM"), QStringLiteral("smallint NULL"));
            db.AddColumn(t, QStringLiteral("MUNKASZAM"), QStringLiteral("smallint NULL"));
        }
}

// 61.
void step061(TUpgradeContext& c) {
    // The code alone decides. A row that already has code 12 is kept, whatever its rate or name.
    if (c.hungarian() && !c.db.HasRows(QStringLiteral("SELECT 1 FROM afakulcs WHERE kod = '12'")))
        c.db.Exec(
            QStringLiteral("INSERT INTO afakulcs (sorszam, kod, kulcs, betukod, megnevezes, rejtett) VALUES "
                           "(12, '12', 0, 'EUA', 'EU adó mentes', 0)"));
}

// 62. Ledger account numbers.
void step062(TUpgradeContext& c) {
    auto& db = c.db;
    if (!db.TableExists(QStringLiteral("ARUFOKSZAM")))
        c.ExecScript(QStringLiteral("INTMFokszam_ARUFOKSZAM"));
    const QString account = QStringLiteral("varchar(10) NULL");
    // Each table is checked through one column of its group, so a database where some tables are
    // done gets the rest. A column added later to one of these lists would not reach a database
    // that already has the tested column; it needs a step of its own.
    if (!db.HasColumn(QStringLiteral("AFAKULCS"), QStringLiteral("FOKSZAMBEJOVO")))
        db.AddColumns(QStringLiteral("AFAKULCS"), {{QStringLiteral("FOKSZAMBEJOVO"), account},
                                                   {QStringLiteral("FOKSZAMKIMENO"), account}});
    for (const QString& t : {QStringLiteral("ARU2"), QStringLiteral("ARU2P")})
        if (!db.HasColumn(t, QStringLiteral("FOKSZAMBE")))
            db.AddColumns(t, {{QStringLiteral("FOKSZAMKIBELFOLD"), account},
                              {QStringLiteral("FOKSZAMKIKULFOLD"), account},
                              {QStringLiteral("FOKSZAMBE"), account}});
    if (!db.HasColumn(QStringLiteral("KONYV2"), QStringLiteral("FOKSZAMAFA")))
        db.AddColumns(QStringLiteral("KONYV2"), {{QStringLiteral("FOKSZAMUGYFEL"), account},
                                                 {QStringLiteral("FOKSZAMNETTO"), account},
                                                 {QStringLiteral("FOKSZAMAFA"), account}});
    if (!db.HasColumn(QStringLiteral("UGYFEL2"), QStringLiteral("FOKSZAMVEVO")))
        db.AddColumns(QStringLiteral("UGYFEL2"), {{QStringLiteral("FOKSZAMVEVO"), account},
                                                  {QStringLiteral("FOKSZAMSZALLITO"), account}});
}

// 63. The chart of accounts.
void step063(TUpgradeContext& c) {
    auto& db = c.db;
    if (!db.TableExists(QStringLiteral("SZAMLATUKOR")))
        c.ExecScript(QStringLiteral("INTMSzamlatukor"));
    // The table and its rows are tested separately, so a chart that exists but is empty is still
    // filled. A single stored row is enough to leave the chart as it is.
    if (db.HasRows(QStringLiteral("SELECT 1 FROM szamlatukor")))
        return;
    // INTMSzamlatukorInsert and INTMSzamlatukorInsert_EN: the chart of the build's market.
    c.RunSeedRows(QStringLiteral("SZAMLATUKOR"), c.hungarian() ? QStringLiteral("INTMSzamlatukorInsert")
                                                               : QStringLiteral("INTMSzamlatukorInsert_EN"));
    // Reached just after seeding, so it does not touch a chart that had rows before. Where the
    // first name is NULL or empty it takes the first 30 characters of MEGNEVEZES3: a name of 42
    // characters loses its last 12, and one of 20 is copied whole.
    if (!c.hungarian())
        db.Exec(QStringLiteral("UPDATE SZAMLATUKOR SET MEGNEVEZES1 = substring(MEGNEVEZES3, 1, 30) WHERE "
                               "COALESCE(MEGNEVEZES1, '') = ''"));
}

// 64.
void step064(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("UGYFEL2"), QStringLiteral("xmlkeszit"),
                   QStringLiteral("smallint NOT NULL DEFAULT 0"));
    c.db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("elektronikus"),
                   QStringLiteral("smallint NOT NULL DEFAULT 0"));
}

// 65. Foreign prices of the products in the recycle bin.
void step065(TUpgradeContext& c) {
    auto& db = c.db;
    // VALUTAKOD1 answers for all eight columns, VALUTAKOD1 to VALUTAKOD4 and VNETTO1 to VNETTO4.
    if (db.HasColumn(QStringLiteral("aru2p"), QStringLiteral("valutakod1")))
        return;
    for (int n = 1; n <= 4; ++n) {
        db.AddColumn(QStringLiteral("aru2p"), QStringLiteral("VALUTAKOD%1").arg(n),
                     QStringLiteral("int NOT NULL DEFAULT 0"));
        db.AddColumn(QStringLiteral("aru2p"), QStringLiteral("VNETTO%1").arg(n),
                     QStringLiteral("real NOT NULL DEFAULT 0"));
    }
}

} // namespace

// The step functions are local to this source, so this list is the only way to reach them: a new
// step does nothing until it has an entry here. The numbers must ascend, as later steps build on
// earlier ones; step 46, for example, widens the names that step 50 extends with further
// languages.
QList<TUpgradeStep> UpgradeSteps034() {
    return {{34, step034}, {35, step035}, {36, step036}, {37, step037}, {38, step038}, {39, step039},
            {40, step040}, {41, step041}, {42, step042}, {43, step043}, {44, step044}, {45, step045},
            {46, step046}, {47, step047}, {48, step048}, {49, step049}, {50, step050}, {51, step051},
            {52, step052}, {53, step053}, {54, step054}, {55, step055}, {56, step056}, {57, step057},
            {58, step058}, {59, step059}, {60, step060}, {61, step061}, {62, step062}, {63, step063},
            {64, step064}, {65, step065}};
}

} // namespace cv
