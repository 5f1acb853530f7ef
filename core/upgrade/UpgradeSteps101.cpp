// SPDX-License-Identifier: LicenseRef-Corvantis
// Company-database upgrade steps 101 to 130: CRM rights and columns, Intrastat countries, VAT
// order, cash-register product links, CRM rights by user number, corrective invoices, payment
// reminders, the activity log, hyperlinks, packaging, print-template language codes.
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/TUpgradeContext.h"
#include "modules/gatekeeper/SystemSchema.h"

#include <QSqlQuery>

namespace cv {

namespace {

using Nullability = TUpgradeToolkit::Nullability;

// 101. CRM rights of the system database.
void step101(TUpgradeContext& c) {
    // The two groups are tested one by one, so a system database that has 190 still gets 200, and
    // the other way round.
    if (!c.sys.HasRows(QStringLiteral("SELECT 1 FROM engedelycsoportok WHERE id = 190")))
        c.AddCatalogueGroups({190});
    if (!c.sys.HasRows(QStringLiteral("SELECT 1 FROM engedelycsoportok WHERE id = 200")))
        c.AddCatalogueGroups({200});
}

// 102.
void step102(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("crm_ugyintezo"), QStringLiteral("NYOMT_SABLON_AJANLAT"),
                   QStringLiteral("int NULL"));
    c.db.AddColumn(QStringLiteral("crm_ugyintezo"), QStringLiteral("NYOMT_SABLON_VISSZAIG"),
                   QStringLiteral("int NULL"));
}

// 103. Intrastat country codes.
void step103(TUpgradeContext& c) {
    // The order of this list is kept down to the INSERT, through the running number added to each
    // entry.
    const QList<QPair<QString, QString>> countries = {
        {QStringLiteral("EU"), QStringLiteral("Európai Únió")},
        {QStringLiteral("XX"), QStringLiteral("Ismeretlen ország")},
        {QStringLiteral("CV"), QStringLiteral("Zöld-foki-szigetek")},
        {QStringLiteral("XK"), QStringLiteral("Koszovó")},
        {QStringLiteral("XM"), QStringLiteral("Montenegró")},
        {QStringLiteral("XS"), QStringLiteral("Szerbia")}};
    // The missing ones, in the list's order, in one statement.
    QStringList values;
    QVariantList params;
    for (const auto& [code, name] : countries) {
        // Bare parameters in a VALUES list carry no type of their own. The casts in the first row
        // settle the types of the three columns and the later rows follow them. Without them the
        // running number would not be treated as an integer.
        values << (values.isEmpty()
                       ? QStringLiteral("(CAST(? AS varchar), CAST(? AS varchar), CAST(? AS integer))")
                       : QStringLiteral("(?, ?, ?)"));
        // The size is read after the row was appended, so the numbers start at 1: EU gets 1, XX
        // gets 2 and XS gets 6. Each country adds three parameters, in the order of the
        // placeholders, 18 in all.
        params << code << name << int(values.size());
    }
    // A country is recognised by its code alone, so a stored one keeps its name and its eu flag,
    // and a second run inserts nothing. New rows get eu 0.
    c.db.Exec(
        QStringLiteral("INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT v.kod, v.megnevezes, 0 "
                       "FROM (VALUES %1) AS v(kod, megnevezes, sor) WHERE NOT EXISTS (SELECT 1 FROM "
                       "intrastat_orszag o WHERE o.kod = v.kod) ORDER BY v.sor")
            .arg(values.join(QStringLiteral(", "))),
        params);
}

// 104. The 20 percent rate sorts before the 25 percent rate (Hungarian build). Once the 18 percent
// rate of step 189 exists, step 190 decides the order of these two, and this step leaves it alone.
void step104(TUpgradeContext& c) {
    if (!c.hungarian())
        return;
    auto& db = c.db;
    // The second round is needed just when the two numbers were equal and have been reset; in the
    // other cases the first round returns.
    for (int round = 0; round < 2; ++round) {
        // kod is the code of a rate and kulcs its percentage, so the '20' here is not the 20
        // percent rate looked up below.
        if (db.HasRows(QStringLiteral("SELECT 1 FROM afakulcs WHERE kod = '20'")))
            return;
        const QList<QVariantList> rows = db.Rows(
            QStringLiteral("SELECT kulcs, sorszam FROM afakulcs WHERE kulcs IN (25, 20) ORDER BY kulcs"));
        // With one row for each rate, sorting by kulcs puts the 20 percent row at index 0 and the
        // 25 percent row at index 1. Any other number of rows leaves nothing clear to swap.
        if (rows.size() != 2)
            return;
        const int s20 = rows[0][1].toInt(), s25 = rows[1][1].toInt();
        // The two rates trade numbers. If 25 percent has 1 and 20 percent has 2, then 20 percent
        // gets 1 and 25 percent gets 2. Both values were read beforehand, so the first UPDATE does
        // not spoil the second, and the other rates keep their places.
        if (s25 < s20) {
            db.Exec(QStringLiteral("UPDATE afakulcs SET sorszam = ? WHERE kulcs = 20"), {s25});
            db.Exec(QStringLiteral("UPDATE afakulcs SET sorszam = ? WHERE kulcs = 25"), {s20});
            return;
        }
        // Different numbers at this point mean that 20 percent already comes first.
        if (s25 != s20)
            return;
        // Equal numbers: both take their code, and the comparison runs again.
        db.Exec(QStringLiteral(
            "UPDATE afakulcs SET sorszam = kod::int WHERE kulcs IN (20, 25) AND kod ~ '^[0-9]+$'"));
    }
}

// 105.
void step105(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("crm_megkereses"), QStringLiteral("KAPCSTARTO"),
                   QStringLiteral("int NULL"));
    c.db.AddColumn(QStringLiteral("crm_megkereses_log"), QStringLiteral("KAPCSTARTO"),
                   QStringLiteral("int NULL"));
}

// 106. Ledger-account rights of the system database.
void step106(TUpgradeContext& c) {
    if (!c.sys.HasRows(QStringLiteral("SELECT 1 FROM engedelycsoportok WHERE id = 210")))
        c.AddCatalogueGroups({210});
}

// 107.
void step107(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("crm_szerzodes_support_tipus"), QStringLiteral("INTERVALLUM"),
                   QStringLiteral("int NULL"));
}

// 108. Cash-register product links; the receipts are numbered by the program, not by the server.
// A failure is undone and ignored, as the upgrade has always done.
void step108(TUpgradeContext& c) {
    auto& db = c.db;
    if (!db.TableExists(QStringLiteral("penztargep_arukapocs"))) {
        // After a failed statement PostgreSQL refuses further ones in the same transaction until
        // it is rolled back, at least to a savepoint. Catching the exception alone would therefore
        // not be enough: the rollback is what lets the AddColumn after this block run.
        Savepoint sp(c.dm.ADOConnection1);
        try {
            db.Exec(QStringLiteral(
                "CREATE TABLE PENZTARGEP_ARUKAPOCS (ARUID int NOT NULL, STAT varchar(12) NOT NULL, "
                "CONSTRAINT PK_PENZTARGEP_ARUKAPOCS PRIMARY KEY (ARUID))"));
            // The receipts were rebuilt without their identity so that the program numbers them; an
            // identity generated by default takes the program's numbers as they come, so the table
            // keeps its form and its rows.
            sp.release();
        } catch (const EDbError&) {
            sp.rollback();
        }
    }
    // Outside the condition, so the column is also added where the link table existed before or
    // could not be created.
    db.AddColumn(QStringLiteral("PENZTARGEP_PENZTAROS"), QStringLiteral("ELADOAZON"),
                 QStringLiteral("int NULL"));
}

// 109.
void step109(TUpgradeContext& c) {
    c.db.CreateTableIfMissing(
        QStringLiteral("BSZCSOPENGEDELYEK"),
        QStringLiteral("CSOPORT int NOT NULL DEFAULT 0, KOD int NOT NULL DEFAULT 0, USERNAME "
                       "varchar(50) NOT NULL DEFAULT '', ENGEDELYEZETT smallint NOT NULL DEFAULT 0"));
}

// 110. CRM rights by the users' numbers.
void step110(TUpgradeContext& c) {
    auto& db = c.db;
    if (c.sys.TableExists(QStringLiteral("felhasznalok"))) {
        // Adding an identity column makes PostgreSQL number the rows that are already stored, so
        // existing users have a KOD at once. The conversion further down depends on these numbers.
        c.sys.AddColumn(QStringLiteral("felhasznalok"), QStringLiteral("KOD"),
                        QStringLiteral("int GENERATED BY DEFAULT AS IDENTITY NOT NULL"));
        // The CRM rights of an ordinary user are looked up by this number, through the ordinary login.
        const QString user = InstallationUserRole(c.dm);
        // Has to follow the new column, because a grant on columns can name only columns that
        // exist. Without a role name there is nobody to grant to, and the step goes on.
        if (!user.isEmpty())
            gatekeeper::GrantUserColumns(c.dm.RendszerConnection, c.dm.RendszerConnection.schema(), user);
    }
    // UPGRADED is 0 for rights whose felh_kod still has to be converted and 1 for the others. The
    // default of 1 covers rows without a felh_kod and rows written later. The reset to 0 is tied
    // to the column being new; on a later run it would mark converted rows as pending again.
    if (db.AddColumn(QStringLiteral("crm_engedelyek"), QStringLiteral("UPGRADED"),
                     QStringLiteral("smallint NOT NULL DEFAULT 1")))
        db.Exec(QStringLiteral("UPDATE crm_engedelyek SET upgraded = 0 WHERE felh_kod IS NOT NULL"));
    // Ends the step when no row is pending, or when the system users have no number to convert to.
    // In the second case the rows keep their 0 and can still be converted by a later run.
    if (!db.HasRows(QStringLiteral("SELECT 1 FROM crm_engedelyek WHERE upgraded = 0")) ||
        !c.sys.HasColumn(QStringLiteral("felhasznalok"), QStringLiteral("kod")))
        return;
    // felh_kod held the clerk's code; it becomes the number of the system user with the clerk's login.
    const QList<QVariantList> users = c.sys.Rows(
        QStringLiteral("SELECT upper(username), kod FROM felhasznalok WHERE username IS NOT NULL"));
    // Suppose clerk 3 logs in as the system user with number 7: felh_kod goes from '3' to '7' and
    // upgraded to 1 in the same statement. The flag matters, because the '7' could otherwise be
    // read as the code of clerk 7 when that clerk's user comes up, and be changed again. Logins
    // are compared in upper case on both sides. Rights without a matching user stay at 0.
    for (const QVariantList& u : users)
        db.Exec(QStringLiteral(
                    "UPDATE crm_engedelyek e SET felh_kod = ?, upgraded = 1 FROM crm_ugyintezo i WHERE "
                    "e.upgraded = 0 AND e.felh_kod = i.kod::text AND upper(i.loginname_id) = ?"),
                {u[1].toString(), u[0].toString()});
}

// 111. The technical country sorts first.
void step111(TUpgradeContext& c) {
    // The added space comes before the letters. It also ends the match, since ' TECHNIKAI' differs
    // from 'TECHNIKAI', so a second run does not add another space.
    c.db.Exec(
        QStringLiteral("UPDATE intrastat_orszag SET megnevezes = ' ' || megnevezes WHERE kod = '--' AND "
                       "upper(megnevezes) = 'TECHNIKAI'"));
}

// 112.
void step112(TUpgradeContext& c) {
    if (c.hungarian() && !c.db.HasRows(QStringLiteral("SELECT 1 FROM afakulcs WHERE kod = '14'")))
        c.db.Exec(
            QStringLiteral("INSERT INTO afakulcs (sorszam, kod, kulcs, betukod, megnevezes, rejtett) VALUES "
                           "(14, '14', 0, 'HUL', 'Hulladék ÁFA', 0)"));
}

// 113. and 114.
void step113(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("PENZTARGEP_BLOKK"), QStringLiteral("AZONOSITO"),
                   QStringLiteral("varchar(25) NULL"));
}

void step114(TUpgradeContext& c) {
    c.db.AddColumns(QStringLiteral("PROGRAMOK"),
                    {{QStringLiteral("PRGVERNEV"), QStringLiteral("varchar(20) NOT NULL DEFAULT '1év'")},
                     {QStringLiteral("PRGVERLEJARHONAP"), QStringLiteral("int NOT NULL DEFAULT 12")}});
}

// 115. Corrective invoices replace the corrective storno mode: invoice pairs made in that mode are
// turned into corrective pairs.
void step115(TUpgradeContext& c) {
    auto& db = c.db;
    // Three cases follow: a missing column is added, one of another type is converted to smallint,
    // and a smallint column is left alone.
    const ColumnInfo corrective = db.Column(QStringLiteral("kimeno"), QStringLiteral("helyesbito"));
    if (!corrective.exists) {
        db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("HELYESBITO"),
                     QStringLiteral("smallint NOT NULL DEFAULT 0"));
    } else if (!corrective.isSmallInt()) {
        // The default goes first because PostgreSQL converts it together with the column and
        // refuses the change of type when the default cannot be cast to the new one.
        if (!corrective.defaultExpr.isEmpty())
            db.DropDefault(QStringLiteral("KIMENO"), QStringLiteral("HELYESBITO"));
        db.AlterColumn(QStringLiteral("KIMENO"), QStringLiteral("HELYESBITO"), QStringLiteral("smallint"),
                       Nullability::NotNull);
    }
    // The empty default means that a row has no corrective partner. The updates below recognise
    // converted rows by a value other than ''.
    db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("HELYESBITOSZAM"),
                 QStringLiteral("varchar(14) NOT NULL DEFAULT ''"));
    // The pairs made in corrective mode become corrective pairs, once: the column goes afterwards,
    // so a later attempt finds nothing to convert (step 24 adds it only to a schema before this step).
    if (!db.HasColumn(QStringLiteral("kimeno"), QStringLiteral("stornomode")))
        return;
    // The three updates belong together: if one fails, the rollback undoes the others, so no pair
    // is left half converted.
    Savepoint sp(c.dm.ADOConnection1);
    try {
        // Take invoice A with STORNO 0 and STORNOSZAM B, and its counterpart B with STORNO 1 and
        // STORNOSZAM A. A gets HELYESBITO 0 and HELYESBITOSZAM B. The next update gives B
        // HELYESBITO 1 and HELYESBITOSZAM A, so each still names the other.
        db.Exec(QStringLiteral(
            "UPDATE KIMENO SET HELYESBITO = 0, HELYESBITOSZAM = STORNOSZAM WHERE STORNO = 0 AND "
            "STORNOMODE = 1 AND STORNOSZAM <> ''"));
        db.Exec(QStringLiteral(
            "UPDATE KIMENO SET HELYESBITO = 1, HELYESBITOSZAM = STORNOSZAM WHERE STORNO = 1 AND "
            "STORNOMODE = 1 AND STORNOSZAM <> ''"));
        // Must run last, as it clears the STORNO and STORNOSZAM that the two updates above read.
        // In the example both A and B end with STORNO 0 and an empty STORNOSZAM.
        db.Exec(QStringLiteral("UPDATE KIMENO SET STORNO = 0, STORNOSZAM = '' WHERE HELYESBITOSZAM <> '' AND "
                               "(STORNO <> 0 OR STORNOSZAM <> '')"));
        sp.release();
    } catch (const EDbError&) {
        sp.rollback();
    }
    // A savepoint of its own, so that failing to drop the column does not take the conversion
    // back. If the column stays, another run changes nothing in the converted pairs: their
    // STORNOSZAM is empty by then, and the first two updates ask for one that is not.
    Savepoint drop(c.dm.ADOConnection1);
    try {
        db.DropColumn(QStringLiteral("KIMENO"), QStringLiteral("STORNOMODE"));
        drop.release();
    } catch (const EDbError&) {
        drop.rollback();
    }
}

// 116. and 117.
void step116(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("crm_megkereses"), QStringLiteral("EMLEKEZTET"),
                   QStringLiteral("smallint NOT NULL DEFAULT 0"));
}

void step117(TUpgradeContext& c) {
    c.db.CreateTableIfMissing(
        QStringLiteral("CRM_MEGKERESESTETEL"),
        QStringLiteral("KOD int GENERATED BY DEFAULT AS IDENTITY NOT NULL, MEGKERESESKOD int NOT "
                       "NULL, ARUKOD int NOT NULL, ARUMEGNEVEZES varchar(140) NULL"));
}

// 118. Payment reminders.
void step118(TUpgradeContext& c) {
    // With DATUM as the key there can be one percentage for each point in time.
    c.db.CreateTableIfMissing(
        QStringLiteral("DUNNING_KAMATTABLA"),
        QStringLiteral("DATUM timestamp(3) NOT NULL, SZAZALEK double precision NOT NULL, "
                       "CONSTRAINT PK_DUNNING_KAMATTABLA PRIMARY KEY (DATUM)"));
    c.db.CreateTableIfMissing(
        QStringLiteral("DUNNING_SABLON"),
        QStringLiteral("SORSZAM int GENERATED BY DEFAULT AS IDENTITY NOT NULL, MEGNEVEZES varchar(50) "
                       "NOT NULL, CIM varchar(50) NULL, FELSOSZOVEG text NULL, ALSOSZOVEG text NULL, "
                       "ELOZOSABLON int NULL, ALAPERTELMEZETT smallint NOT NULL DEFAULT 0, "
                       "CONSTRAINT PK_DUNNING_SABLON PRIMARY KEY (SORSZAM)"));
}

// 119. and 120.
void step119(TUpgradeContext& c) {
    // The table comes from step 108, so this step has to run after it.
    c.db.AddColumn(QStringLiteral("PENZTARGEP_ARUKAPOCS"), QStringLiteral("ADALEK_ARUID"),
                   QStringLiteral("int NULL"));
}

void step120(TUpgradeContext& c) {
    c.db.CreateTableIfMissing(
        QStringLiteral("TEVEKENYSEGEK"),
        QStringLiteral("PROCESS_ID int NOT NULL, SZAMITOGEP varchar(256) NULL, FELHSZANLONEV "
                       "varchar(50) NULL, TELJES_NEV varchar(60) NULL, DATUM timestamp(3) NOT NULL, "
                       "ESEMENY_KOD int NOT NULL, HIVATKOZAS varchar(50) NULL, MEGJEGYZES "
                       "varchar(500) NULL"));
}

// 121. to 123.
void step121(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("crm_szerzodes"), QStringLiteral("ALAPSZOVEGKOD"),
                   QStringLiteral("int NULL"));
    c.db.AddColumn(QStringLiteral("crm_szerzodes"), QStringLiteral("FELSOSZOVEG"),
                   QStringLiteral("text NULL"));
    c.db.AddColumn(QStringLiteral("crm_szerzodes"), QStringLiteral("ALSOSZOVEG"),
                   QStringLiteral("text NULL"));
}

void step122(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("crm_szerzodestetel"), QStringLiteral("STATUSZMEGJEGYZES"),
                   QStringLiteral("varchar(200) NULL"));
}

void step123(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("kimeno"), QStringLiteral("SZOVEGESEN"),
                   QStringLiteral("varchar(200) NULL"));
}

// 124. Hyperlinks of inquiries and contracts.
void step124(TUpgradeContext& c) {
    // One definition serves both tables, as arg replaces each %1 in the text. For MEGKERESES this
    // gives the table CRM_MEGKERESES_HIPERLINKEK with the column MEGKERESESKOD and the key
    // PK_CRM_MEGKERESES_HIPERLINKEK.
    for (const QString& owner : {QStringLiteral("MEGKERESES"), QStringLiteral("SZERZODES")})
        c.db.CreateTableIfMissing(
            QStringLiteral("CRM_%1_HIPERLINKEK").arg(owner),
            QStringLiteral("KOD int GENERATED BY DEFAULT AS IDENTITY NOT NULL, %1KOD int NOT NULL, "
                           "HIPERLINK varchar(500), CONSTRAINT PK_CRM_%1_HIPERLINKEK PRIMARY KEY "
                           "(KOD)")
                .arg(owner));
}

// 125. Packaging.
void step125(TUpgradeContext& c) {
    auto& db = c.db;
    // Each table is paired with the name of the seed rows that fill it.
    const QList<QPair<QString, QString>> lists = {
        {QStringLiteral("CSOMANYAGOK"), QStringLiteral("memCsomagolasok")},
        {QStringLiteral("KERCSOMANYAGOK"), QStringLiteral("memKerCsomagolasok")}};
    for (const auto& [table, memo] : lists) {
        db.CreateTableIfMissing(table, QStringLiteral("KOD int NOT NULL, KTKOD varchar(20), MEGNEVEZES "
                                                      "varchar(100), CONSTRAINT PK_%1 PRIMARY KEY (KOD)")
                                           .arg(table));
        // Whether the table is empty decides, not whether it was just created, so a table left
        // without rows by an earlier run is still filled. A list with at least one row is not
        // seeded.
        if (!db.HasRows(QStringLiteral("SELECT 1 FROM ") + table))
            c.RunSeedRows(table, memo);
    }
    db.CreateTableIfMissing(
        QStringLiteral("ARUCSOM"),
        QStringLiteral(
            "KOD int GENERATED BY DEFAULT AS IDENTITY NOT NULL, ARUKOD int NOT NULL, CSOMTIPUS int NOT NULL, "
            "CSOMKOD int NOT NULL, MENNYISEG double precision NOT NULL, MENT_TIPUS int NOT NULL DEFAULT 0, "
            "MENTESSEG double precision NOT NULL DEFAULT 0, DIJ double precision DEFAULT 0, H smallint "
            "DEFAULT "
            "0, U smallint DEFAULT 0, K smallint DEFAULT 0, H_MENT_TIPUS int NOT NULL DEFAULT 0, "
            "U_MENT_TIPUS "
            "int NOT NULL DEFAULT 0, K_MENT_TIPUS int NOT NULL DEFAULT 0, H_MENTESSEG double precision "
            "DEFAULT "
            "0, U_MENTESSEG double precision DEFAULT 0, K_MENTESSEG double precision DEFAULT 0, H_DIJ double "
            "precision DEFAULT 0, U_DIJ double precision DEFAULT 0, K_DIJ double precision DEFAULT 0"));
    // Nullable, so ledger rows stored before this step show NULL and not a fee of 0.
    db.AddColumn(QStringLiteral("konyv"), QStringLiteral("TERMEKDIJ"),
                 QStringLiteral("double precision NULL"));
    db.AddColumn(QStringLiteral("konyv"), QStringLiteral("TERMEKDIJSZOVEGESEN"), QStringLiteral("text NULL"));
}

// 126.
void step126(TUpgradeContext& c) {
    c.db.CreateTableIfMissing(
        QStringLiteral("CRM_SZERZODES_TERMEKJELLEMZO"),
        QStringLiteral("ARUKOD int NOT NULL DEFAULT 0, SUPPORTTIPUSKOD int NOT NULL DEFAULT 0, "
                       "GEPSZAM int NOT NULL DEFAULT 1, CEGSZAM int NOT NULL DEFAULT 1"));
}

// 127.
void step127(TUpgradeContext& c) {
    const int width = c.db.CharLength(QStringLiteral("penztargep_blokk"), QStringLiteral("megjegyzes"));
    // A column of 100 or more is not narrowed, and a negative width skips the step. Unlike the
    // columns widened in steps 46 and 52, this one goes on accepting NULL.
    if (width >= 0 && width < 100)
        c.db.AlterColumn(QStringLiteral("penztargep_blokk"), QStringLiteral("megjegyzes"),
                         QStringLiteral("varchar(100)"), Nullability::Null);
}

// 128.
void step128(TUpgradeContext& c) {
    // The test on rejtett limits the update to a row that is really hidden, so a row already shown
    // is not written again.
    if (c.hungarian())
        c.db.Exec(QStringLiteral("UPDATE afakulcs SET rejtett = 0 WHERE kod = '8' AND rejtett <> 0"));
}

// 129. The per-product summary rights, each when missing.
void step129(TUpgradeContext& c) {
    c.AddCatalogueRights({QStringLiteral("TERMEKENKENTOSSZESITO_LISTABELEPES"),
                          QStringLiteral("TERMEKENKENTOSSZESITO_LISTANYOMTATAS")});
}

// 130.
void step130(TUpgradeContext& c) {
    // The table name is put into the text because a statement parameter can stand for a value but
    // not for a table. Only the value -1 is replaced; a NULL or another language number stays, and
    // a second run finds nothing to change.
    for (const QString& t :
         {QStringLiteral("arajanlat"), QStringLiteral("vmegrendeles"), QStringLiteral("szmegrendeles")})
        c.db.Exec(QStringLiteral("UPDATE %1 SET nyelv = 0 WHERE nyelv = -1").arg(t));
}

} // namespace

// Pairs each number with its function. The functions cannot be reached from outside this source in
// any other way, and the ascending order matters here too: step 119 extends the table that step
// 108 creates.
QList<TUpgradeStep> UpgradeSteps101() {
    return {{101, step101}, {102, step102}, {103, step103}, {104, step104}, {105, step105}, {106, step106},
            {107, step107}, {108, step108}, {109, step109}, {110, step110}, {111, step111}, {112, step112},
            {113, step113}, {114, step114}, {115, step115}, {116, step116}, {117, step117}, {118, step118},
            {119, step119}, {120, step120}, {121, step121}, {122, step122}, {123, step123}, {124, step124},
            {125, step125}, {126, step126}, {127, step127}, {128, step128}, {129, step129}, {130, step130}};
}

} // namespace cv
