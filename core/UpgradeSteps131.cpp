// SPDX-License-Identifier: LicenseRef-Corvantis
// Company-database upgrade steps 131 to 160: Intrastat members, remarks, cash-register collectors,
// undiscounted unit prices, the invoice-number prefix setting, rounding, dictionary languages, units,
// price-list currencies, template languages, product fee (step 149, in its own unit), language
// columns of the code lists, views, default print templates, simplified invoices.
#include "common/Dialogs.h"
#include "common/Language.h"
#include "core/TCegesDM.h"
#include "core/TUpgradeContext.h"

#include <QSqlQuery>

namespace cv {

namespace {

using Nullability = TUpgradeToolkit::Nullability;

// 131. Bulgaria and Romania are member states.
void step131(TUpgradeContext& c) {
    // The Bulgarian row decides for both countries: once its eu is 1 the update is not sent, so a
    // later run of the step writes nothing.
    if (c.db.HasRows(QStringLiteral("SELECT 1 FROM intrastat_orszag WHERE kod = 'BG' AND eu <> 1")))
        c.db.Exec(QStringLiteral("UPDATE intrastat_orszag SET eu = 1 WHERE kod = 'BG' OR kod = 'RO'"));
}

// 132. The long item remark takes the short one where it is still empty.
void step132(TUpgradeContext& c) {
    // Only a NULL long remark is filled; one holding an empty string counts as set and stays. The
    // COALESCE test leaves out rows whose short remark is NULL or empty, as copying those would
    // rewrite rows for no gain.
    c.db.Exec(
        QStringLiteral("UPDATE konyv2 SET hosszumegjegyzes = megjegyzes WHERE hosszumegjegyzes IS NULL AND "
                       "COALESCE(megjegyzes, '') <> ''"));
}

// 133. Cash-register collectors: the spelling of one name, and numbers given by the program. The
// identity goes in place, with the rows and their numbers.
void step133(TUpgradeContext& c) {
    auto& db = c.db;
    // The exact match on the misspelt name keeps any other wording, and a second run finds nothing
    // to change.
    db.Exec(
        QStringLiteral("UPDATE penztargep_tetelgyujto SET megnevezes = '0%-os ÁFA gyűjtő' WHERE megnevezes = "
                       "'0%-osÁFA gyűjtő'"));
    // The identity doubles as the marker of this step: when ID no longer has one, the conversion
    // below has been done and must not be repeated. The spelling update stands above this return,
    // so it runs in either case.
    if (!db.Column(QStringLiteral("penztargep_tetelgyujto"), QStringLiteral("id")).identity)
        return;
    // From here on the database hands out no ID by itself, so code that inserts a collector has to
    // supply the number.
    db.DropIdentity(QStringLiteral("PENZTARGEP_TETELGYUJTO"), QStringLiteral("ID"));
    db.AlterColumn(QStringLiteral("PENZTARGEP_TETELGYUJTO"), QStringLiteral("ID"), QStringLiteral("integer"),
                   Nullability::NotNull);
    db.AddPrimaryKey(QStringLiteral("PENZTARGEP_TETELGYUJTO"), QStringLiteral("PK_PENZTARGEP_TETELGYUJTO"),
                     QStringLiteral("ID"));
}

// 134. The unit prices of the ledger rows before their discount.
void step134(TUpgradeContext& c) {
    auto& db = c.db;
    // This one column stands for both new columns and for the fill below, so prices computed
    // earlier are not worked out again.
    if (db.HasColumn(QStringLiteral("konyv"), QStringLiteral("eredetiegysegar")))
        return;
    db.AddColumn(QStringLiteral("KONYV"), QStringLiteral("EREDETIEGYSEGAR"),
                 QStringLiteral("double precision NOT NULL DEFAULT 0.0"));
    db.AddColumn(QStringLiteral("KONYV"), QStringLiteral("VALUTAEREDETIEGYSEGAR"),
                 QStringLiteral("double precision NOT NULL DEFAULT 0.0"));
    // The discounted price is divided by the remaining share: 80 at 20 percent discount gives 80 /
    // 0.8 = 100. A discount that rounds to 100 would divide by zero or nearly so, and takes the
    // ELSE branch with the price as it stands. KEGYSEGAR is the number of decimals; the cast to
    // numeric is needed because PostgreSQL's two-argument round does not take double precision.
    // The currency price is left unrounded. Ledger rows without a KONYV2 row keep 0.0.
    db.Exec(QStringLiteral(
        "UPDATE KONYV SET EREDETIEGYSEGAR = CASE WHEN round(k2.ENGEDMENYSZAZALEK) <> 100 THEN "
        "round((KONYV.EGYSEGAR / ((100.0 - k2.ENGEDMENYSZAZALEK) / 100.0))::numeric, KONYV.KEGYSEGAR) "
        "ELSE round(KONYV.EGYSEGAR::numeric, KONYV.KEGYSEGAR) END, "
        "VALUTAEREDETIEGYSEGAR = CASE WHEN round(k2.ENGEDMENYSZAZALEK) <> 100 THEN "
        "KONYV.VALUTAEGYSEGAR / ((100.0 - k2.ENGEDMENYSZAZALEK) / 100.0) ELSE KONYV.VALUTAEGYSEGAR END "
        "FROM KONYV2 k2 WHERE k2.SORSZAM = KONYV.SORSZAM AND KONYV.EREDETIEGYSEGAR = 0.0"));
}

// 135. The invoice-number prefix setting under its current key.
void step135(TUpgradeContext& c) {
    auto& db = c.db;
    // In ILIKE each underscore stands for any one character and case is ignored, so the pattern
    // finds the key with or without accents in these places, the current spelling included.
    const QString pattern = QStringLiteral("Sz_mlasz_m el_tag");
    const QString current = QStringLiteral("Szamlaszam elotag");
    // False sorts before true in PostgreSQL, so the row that already has the current key comes
    // first and its value becomes the first candidate below.
    const QList<QVariantList> rows =
        db.Rows(QStringLiteral("SELECT cim, ertek FROM beallit WHERE cim ILIKE ? ORDER BY cim <> ?"),
                {pattern, current});
    if (rows.isEmpty())
        return;
    // With a single row there is nothing to choose between: it is renamed where its spelling
    // differs, and its value stays.
    if (rows.size() == 1) {
        db.Exec(QStringLiteral("UPDATE beallit SET cim = ? WHERE cim ILIKE ? AND cim <> ?"),
                {current, pattern, current});
        return;
    }
    // Two spellings with the same value make one candidate. A NULL value reads as an empty string
    // here, so it counts as the same candidate as an empty prefix.
    QStringList candidates;
    for (const QVariantList& r : rows)
        if (!candidates.contains(r[1].toString()))
            candidates << r[1].toString();
    // The document numbers the candidates are measured against: ledger rows of kind 'S' that have
    // a matching kimeno row whose tipus is neither 2 nor 3. The text is wrapped as a subquery in
    // each of the checks below.
    const QString numbers =
        QStringLiteral("SELECT k.bizonylatszam AS szam FROM konyv k JOIN kimeno m ON m.szamlaszam = "
                       "k.bizonylatszam WHERE k.mozgaskod = 'S' AND m.tipus::text NOT IN ('2', '3')");
    bool ambiguous = false;
    bool chosen = false;
    QString value;
    // When all spellings agree on the value, it is taken without looking at the numbers.
    if (candidates.size() == 1) {
        chosen = true;
        value = candidates.first();
    }
    // Runs only with two or more candidates and goes from the last to the first, so the value
    // under the current key is tested last. One candidate has to explain every number and be the
    // only one to do so; otherwise the result is ambiguous.
    for (qsizetype i = candidates.size() - 1; candidates.size() > 1 && i >= 0 && !ambiguous; --i) {
        const QString cand = candidates[i];
        bool dropped, mixed;
        if (!cand.isEmpty()) {
            // A candidate is dropped when no number begins with it. For "AB" the first two
            // characters are compared, so 'AB0012' keeps it in play.
            dropped =
                !db.HasRows(QStringLiteral("SELECT 1 FROM (%1) n WHERE left(n.szam, ?) = ?").arg(numbers),
                            {int(cand.size()), cand});
            // Mixed means that at least one number begins with something else, so this prefix
            // alone cannot account for all of them.
            mixed = db.HasRows(
                QStringLiteral("SELECT 1 FROM (%1) n WHERE left(n.szam, ?) IS DISTINCT FROM ?").arg(numbers),
                {int(cand.size()), cand});
        } else {
            // An empty prefix cannot be compared by its length, as every number would match. A
            // number that begins with a digit from 1 to 9 counts as unprefixed instead; one that
            // begins with 0 or a letter does not.
            dropped =
                !db.HasRows(QStringLiteral("SELECT 1 FROM (%1) n WHERE n.szam ~ '^[1-9]'").arg(numbers));
            mixed =
                db.HasRows(QStringLiteral("SELECT 1 FROM (%1) n WHERE n.szam !~ '^[1-9]' OR n.szam IS NULL")
                               .arg(numbers));
        }
        // A prefix that no number uses says nothing against the others, so the search goes on
        // without it.
        if (dropped)
            continue;
        // With "A" and "B" and the numbers A1 and B1, the first test finds B used but mixed. With
        // "A" and "AB" and only numbers such as AB1, both fit every number, and the second hit is
        // caught by chosen. Either way the numbers cannot decide.
        if (mixed || chosen) {
            ambiguous = true;
            break;
        }
        chosen = true;
        value = cand;
    }
    // The flag is reached through a pointer in the context, so whoever set it can keep the message
    // to one showing across several uses of the step. Without a pointer the message comes each
    // time this is called.
    const auto warnOnce = [&] {
        if (c.prefixWarningShown && *c.prefixWarningShown)
            return;
        if (c.prefixWarningShown)
            *c.prefixWarningShown = true;
        ShowWarning(c.dm.Text(QStringLiteral("msgSzamlaszamElotagHiba")));
    };
    if (ambiguous) {
        // Renaming every row to the current key would meet the settings key; the rows stay as they
        // are and the user is asked to check the setting.
        warnOnce();
        return;
    }
    // The pattern also matches the current key, so the delete must come before the insert or it
    // would take the new row with it. All spellings go and one row remains. If every candidate was
    // dropped, value is still empty at this point.
    db.Exec(QStringLiteral("DELETE FROM beallit WHERE cim ILIKE ?"), {pattern});
    db.Exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES (?, ?)"), {current, value});
    // Without any ledger row of kind 'S' there were no numbers to confirm the value, so the user
    // is asked to check it even though the setting has been written.
    if (!db.HasRows(QStringLiteral("SELECT 1 FROM konyv WHERE mozgaskod = 'S'")))
        warnOnce();
}

// 136. Payment modes of the cash register.
void step136(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateTableIfMissing(
        QStringLiteral("PENZTARGEP_FIZMOD"),
        QStringLiteral("PGEPKOD int NOT NULL PRIMARY KEY, MEGNEVEZES varchar(100), FIZETESIMOD "
                       "smallint NOT NULL"));
    // One row of any kind is enough to leave the table alone, so payment modes already entered are
    // neither doubled nor overwritten.
    if (db.HasRows(QStringLiteral("SELECT 1 FROM penztargep_fizmod")))
        return;
    db.Exec(QStringLiteral(
        "INSERT INTO penztargep_fizmod (pgepkod, megnevezes, fizetesimod) VALUES (48, 'Készpénz', 1), "
        "(49, 'Csekk', 1)"));
    // Continues the codes of the two rows above: n = 1 gives code 50 with "Hitel 1", n = 8 gives
    // 57 with "Hitel 8". Together they run from 48 to 57 without a gap, and all have fizetesimod
    // 1.
    for (int n = 1; n <= 8; ++n)
        db.Exec(QStringLiteral(
                    "INSERT INTO penztargep_fizmod (pgepkod, megnevezes, fizetesimod) VALUES (?, ?, 1)"),
                {49 + n, QStringLiteral("Hitel %1").arg(n)});
}

// 137. The rounding routine.
void step137(TUpgradeContext& c) {
    // A routine that already exists under this name is left as it is, whatever its body.
    if (!c.db.RoutineExists(QStringLiteral("Kerekit")))
        c.RunServerObject(QStringLiteral("Kerekit"));
}

// 138. The name of the third language in the system settings.
void step138(TUpgradeContext& c) {
    // The key is compared in lower case, so an entry in another casing counts as present and keeps
    // its value.
    if (!c.sys.HasRows(QStringLiteral("SELECT 1 FROM beallit WHERE lower(cim) = 'nyelv2'")))
        c.sys.Exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Nyelv2', 'Deutsch')"));
}

// 139. The discounted unit price of contract items.
void step139(TUpgradeContext& c) {
    // The fill runs only when AddColumn reports that it created the column, so later edits are not
    // recomputed. A price of 200 with 15 percent discount becomes 200 * 0.85 = 170, rounded to the
    // decimals given in KEGYSEGAR.
    if (c.db.AddColumn(QStringLiteral("CRM_SZERZODESTETEL"), QStringLiteral("KEDVEZMENYESEGYSEGAR"),
                       QStringLiteral("double precision NOT NULL DEFAULT 0.0")))
        c.db.Exec(QStringLiteral(
            "UPDATE CRM_SZERZODESTETEL SET KEDVEZMENYESEGYSEGAR = round((EGYSEGAR * ((100.0 - "
            "ENGEDMENYSZAZALEK) / 100.0))::numeric, KEGYSEGAR) WHERE KEDVEZMENYESEGYSEGAR = 0.0"));
}

// 140. and 141.
void step140(TUpgradeContext& c) {
    // Existing rows receive -1.0, not 0, so whoever reads this column must expect a negative value
    // in rows that nobody has set.
    c.db.AddColumn(QStringLiteral("aru2p"), QStringLiteral("HASZONKULCS"),
                   QStringLiteral("double precision NOT NULL DEFAULT -1.0"));
}

void step141(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("crm_megkereses_log"), QStringLiteral("HIPERLINKEK"),
                   QStringLiteral("text NULL"));
}

// 142. The invoice dictionary in further languages.
void step142(TUpgradeContext& c) {
    auto& db = c.db;
    // One text of the dictionary: the row by its kod, the language column, the wording it may
    // replace and the new wording.
    struct Fill {
        int row;
        const char* column;
        const char* oldText; // empty: fill when the column is empty
        const char* newText;
    };
    // Old texts are compared to the last character, blanks included: row 24 ends in a blank in
    // both wordings. Step 148 relies on the nyelv1 text that row 47 receives here.
    static const Fill fills[] = {
        {47, "nyelv1", "", "VTSZ/SZJ Nr."},
        {47, "nyelv2", "", "VTSZ/SZJ Nr."},
        {43, "nyelv1", "", "Advances"},
        {43, "nyelv2", "", "Anzahlungen"},
        {44, "nyelv1", "", "Other item"},
        {44, "nyelv2", "", "Sonstige Posten"},
        {32, "nyelv2", ".Exemplar", ". Exemplar"},
        {48, "nyelv2", "", "Zeile."},
        {49, "nyelv2", "", "EU-Steuer-ID"},
        {50, "nyelv2", "", "Lieferbedingung"},
        {51, "nyelv2", "", "Guterfüllungsgarantie"},
        {52, "nyelv2", "", "Garantieeinbehalt"},
        {2, "nyelv2", "Storno Rechnung", "Berichtigungsrechnung"},
        {24, "nyelv2", "Storno Rechnung der Rechnung nr. ", "Berichtigungsrechnung der Rechnung nr. "},
    };
    for (const Fill& f : fills) {
        // A column name cannot be a bound parameter, so it goes into the statement as text; it
        // comes only from the table above, while the wordings are bound.
        const QString column = QString::fromLatin1(f.column);
        // With an old text, only that exact wording is replaced; without one, only a NULL or empty
        // column is filled. In both cases a wording the user has changed stays as it is.
        if (*f.oldText)
            db.Exec(QStringLiteral("UPDATE szamlaszotar SET %1 = ? WHERE kod = ? AND %1 = ?").arg(column),
                    {QString::fromUtf8(f.newText), f.row, QString::fromUtf8(f.oldText)});
        else
            db.Exec(QStringLiteral("UPDATE szamlaszotar SET %1 = ? WHERE kod = ? AND COALESCE(%1, '') = ''")
                        .arg(column),
                    {QString::fromUtf8(f.newText), f.row});
    }
    if (!db.HasRows(QStringLiteral("SELECT 1 FROM szamlaszotar WHERE kod = 53")))
        db.Exec(
            QStringLiteral("INSERT INTO szamlaszotar (nyelv0, nyelv1, nyelv2, nyelv3, nyelv4, nyelv5) VALUES "
                           "('Árfolyam', 'Exchange rate', 'Kurs', NULL, NULL, NULL)"));
    // This row is inserted with its own number, unlike the one before it, because the number is
    // what the check above looks for.
    if (!db.HasRows(QStringLiteral("SELECT 1 FROM szamlaszotar WHERE kod = 61"))) {
        db.Exec(QStringLiteral(
            "INSERT INTO szamlaszotar (kod, nyelv0, nyelv1, nyelv2) VALUES (61, '. eredeti példány', "
            "'. original copy', '. Originalexemplar')"));
        // An explicit kod does not move the counter of the identity, so the counter is brought
        // into line here; otherwise a later insert without a kod could be given a number already
        // in use.
        db.SyncIdentity(QStringLiteral("szamlaszotar"), QStringLiteral("kod"));
    }
}

// 143. The module-access right of the system database.
void step143(TUpgradeContext& c) {
    auto& sys = c.sys;
    // The right counts as present only in group 10; an entry of the same name in another group
    // does not stop the insert.
    if (sys.HasRows(QStringLiteral(
            "SELECT 1 FROM engedelyek WHERE nev = 'MODULHASZNALAT_BEALLITASA' AND csoportid = 10")))
        return;
    // The language columns are not there in every system database. lan3 is tested for both, and
    // without it only the Hungarian text is stored, since naming an absent column would make the
    // insert fail.
    if (sys.HasColumn(QStringLiteral("engedelyek"), QStringLiteral("lan3")))
        sys.Exec(QStringLiteral(
            "INSERT INTO engedelyek (nev, megjegyzes, csoportid, lan2, lan3) VALUES "
            "('MODULHASZNALAT_BEALLITASA', 'Modulhasználat beállítása', 10, 'Set module access', "
            "'Modulzugriff einstellen')"));
    else
        sys.Exec(QStringLiteral(
            "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('MODULHASZNALAT_BEALLITASA', "
            "'Modulhasználat beállítása', 10)"));
}

// 144. Units in further languages.
void step144(TUpgradeContext& c) {
    auto& db = c.db;
    for (const QString& t : {QStringLiteral("ARU3"), QStringLiteral("ARU3P")}) {
        // MEE1 stands for the whole set: a table that has it is taken to have MEE1 to MEE5, since
        // the five are added in one call.
        if (db.HasColumn(t, QStringLiteral("MEE1")))
            continue;
        QList<QPair<QString, QString>> columns;
        for (int n = 1; n <= 5; ++n)
            columns << qMakePair(QStringLiteral("MEE%1").arg(n), QStringLiteral("varchar(5) NULL"));
        db.AddColumns(t, columns);
    }
    // The ledger gets a single further unit column, not the five of the item tables.
    db.AddColumn(QStringLiteral("KONYV"), QStringLiteral("MEE2"), QStringLiteral("varchar(5) NULL"));
}

// 145. The currency of the price lists, by default the company's base currency.
void step145(TUpgradeContext& c) {
    if (c.db.HasColumn(QStringLiteral("arlista"), QStringLiteral("valutakod")))
        return;
    // The setting is free text. " 3 " is trimmed and gives 3, while an empty or non-numeric value
    // fails to parse, leaves ok false and gives currency 1.
    bool ok = false;
    const int base =
        c.CompanySetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")).trimmed().toInt(&ok);
    // The number becomes the default of the column itself. It fills the existing price lists and
    // also any later one inserted without a currency, and it does not follow a later change of the
    // setting. Only the parsed integer reaches the statement, never the text of the setting.
    c.db.AddColumn(QStringLiteral("ARLISTA"), QStringLiteral("VALUTAKOD"),
                   QStringLiteral("int NOT NULL DEFAULT %1").arg(ok ? base : 1));
}

// 146.
void step146(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateTableIfMissing(QStringLiteral("CIMEK"),
                            QStringLiteral("nev varchar(10) NULL, szoveg varchar(50) NULL, lathato "
                                           "smallint NOT NULL DEFAULT '0'"));
    // Both tables get the same two columns, and existing rows hold NULL in them.
    for (const QString& t : {QStringLiteral("aru2"), QStringLiteral("konyv2")}) {
        db.AddColumn(t, QStringLiteral("EBEVET"), QStringLiteral("varchar(10) NULL"));
        db.AddColumn(t, QStringLiteral("EKIVET"), QStringLiteral("varchar(10) NULL"));
    }
}

// 147. Template languages: the language joins the keys of the three template tables.
void step147(TUpgradeContext& c) {
    auto& db = c.db;
    // The language must be NOT NULL with a default, because it becomes part of the primary keys
    // below and existing templates need a value there: they all become language 0.
    for (const QString& t : {QStringLiteral("ajanlatalap"), QStringLiteral("crm_megkeresesalap"),
                             QStringLiteral("crm_szerzodesalap")}) {
        db.AddColumn(t, QStringLiteral("NYELVKOD"), QStringLiteral("int NOT NULL DEFAULT 0"));
        db.AddColumn(t, QStringLiteral("ALAPERTELMEZETT"), QStringLiteral("smallint NOT NULL DEFAULT 0"));
    }
    // The print templates get the language but no default mark, and their key stays unchanged.
    // Step 155 writes this column.
    db.AddColumn(QStringLiteral("nyomtatasisablonok"), QStringLiteral("NYELVKOD"),
                 QStringLiteral("int NOT NULL DEFAULT 0"));
    // The keys can be replaced only once the new column exists. All existing rows hold the same
    // language, so adding it to a key cannot bring in duplicates. Offer templates are also told
    // apart by tipus, the other two tables by kod and language alone.
    db.ReplacePrimaryKey(QStringLiteral("ajanlatalap"), QStringLiteral("PK_AJANLATALAP"),
                         {QStringLiteral("tipus"), QStringLiteral("kod"), QStringLiteral("nyelvkod")});
    db.ReplacePrimaryKey(QStringLiteral("crm_megkeresesalap"), QStringLiteral("PK_CRM_MEGKERESESALAP"),
                         {QStringLiteral("kod"), QStringLiteral("nyelvkod")});
    db.ReplacePrimaryKey(QStringLiteral("crm_szerzodesalap"), QStringLiteral("PK_CRM_SZERZODESALAP"),
                         {QStringLiteral("kod"), QStringLiteral("nyelvkod")});
}

// 148. English wording and the rights and events a build outside Hungary does not use.
void step148(TUpgradeContext& c) {
    if (c.hungarian())
        return;
    auto& db = c.db;
    struct Text {
        int row;
        const char* oldText;
        const char* newText;
    };
    // The first entry picks up what step 142 wrote: "VTSZ/SZJ Nr." in the English column of row 47
    // becomes "IEC". Rows 24 and 37 differ in the trailing blank of the old text, and the
    // comparison is exact.
    static const Text texts[] = {{47, "VTSZ/SZJ Nr.", "IEC"},
                                 {56, "Due", "Due date"},
                                 {54, "Date of fulfilment", "Delivery date"},
                                 {17, "Amount", "Quantity"},
                                 {42, "Invoice", "Advance payment invoice"},
                                 {24, "Cancelled invoice of invoice ", "Credit note "},
                                 {37, "Cancelled invoice of invoice", "Credit note "}};
    // One statement covers both cases, the known old wording and an empty column; any other
    // English text is kept.
    for (const Text& t : texts)
        db.Exec(QStringLiteral("UPDATE szamlaszotar SET nyelv1 = ? WHERE kod = ? AND (nyelv1 = ? OR "
                               "COALESCE(nyelv1, '') = '')"),
                {QString::fromUtf8(t.newText), t.row, QString::fromUtf8(t.oldText)});
    auto& sys = c.sys;
    // The event tables are touched only when the host reports the event log as created, as
    // deleting from tables that do not exist would stop the step.
    if (c.host.eventLogCreated()) {
        sys.Exec(QStringLiteral("DELETE FROM enaploesemenyek WHERE kod IN (21001, 21002, 10014)"));
        sys.Exec(QStringLiteral("DELETE FROM enaplokategoria WHERE kod = 21"));
    }
    sys.Exec(QStringLiteral("DELETE FROM engedelycsoportok WHERE id IN (210, 150, 180, 110, 120)"));
    // Rights go by two routes: the named ones in whatever group they are, and all those of the
    // four listed groups. Group 210 is deleted above but is not in this list, so its rights go
    // only if they are named.
    sys.Exec(QStringLiteral(
        "DELETE FROM engedelyek WHERE nev IN ('FOKONYV_SZAMOK_IMPORTALAS', 'FOKONYV_SZAMOK_KIALLITAS', "
        "'FOKONYV_SZAMOK_LISTABELEPES', 'FOKONYV_SZAMOK_LISTANYOMTATAS', 'FOKONYV_SZAMOK_MODOSITAS', "
        "'FOKONYV_SZAMOK_TORLES', 'HAZIKAPCSOLAT_BEALLITAS', 'KAPCSOLAT_FELADASFOKONYVNEK') OR "
        "csoportid IN (150, 180, 110, 120)"));
}

// 150. Document links.
void step150(TUpgradeContext& c) {
    // Every column may be NULL and there is no key, so the table itself prevents neither duplicate
    // nor half-filled links; the code that writes it has to.
    c.db.CreateTableIfMissing(
        QStringLiteral("BIZONYLAT_KAPCSOLAT"),
        QStringLiteral("S_BIZONYLATSZAM varchar(20) NULL, D_BIZONYLATSZAM varchar(20) NULL, S_SORSZAM "
                       "int NULL, D_SORSZAM int NULL, S_MOZGASKOD varchar(1) NULL, D_MOZGASKOD "
                       "varchar(1) NULL, HELYESBITETT smallint NULL, STORNOZOTT smallint NULL"));
}

// 151.
void step151(TUpgradeContext& c) {
    // The old name is part of the condition, so a type the user has renamed keeps its name.
    c.db.Exec(QStringLiteral(
        "UPDATE CRM_BIZONYLATTIPUS SET MEGNEVEZES = 'Pénztárgépes nyugta' WHERE SORSZAM = 11 AND "
        "MEGNEVEZES = 'Pénztárgépes blokk'"));
}

// 152. Language columns of the code lists, and the names of the standard rows.
void step152(TUpgradeContext& c) {
    // Tables that share a name column and a type stand in one entry, with their names parted by
    // single blanks.
    struct List {
        const char* tables;
        const char* base;
        const char* type;
    };
    static const List lists[] = {
        {"AAMRCSOP", "MEGNEVEZES", "varchar(30)"},
        {"AFAKULCS", "MEGNEVEZES", "varchar(20)"},
        {"ARLISTA", "NEV", "varchar(30)"},
        {"ARSZORZO", "NEV", "varchar(30)"},
        {"ARUCSOP", "MEGNEVEZES", "varchar(20)"},
        {"BIZONYLATALAP", "MEGNEVEZES", "varchar(50)"},
        {"BSZCSOP", "MEGNEVEZES", "varchar(20)"},
        {"CRM_BEOSZTAS CRM_BIZONYLATTIPUS CRM_CEGFORMA", "MEGNEVEZES", "varchar(50)"},
        {"CRM_DOKUMENTUM CRM_DOKUMENTUMTIPUS", "MEGNEVEZES", "varchar(100)"},
        {"CRM_ELEGEDETTSEG CRM_ESEMENYTIPUS CRM_FORRAS CRM_IRANY CRM_KOZEG", "MEGNEVEZES", "varchar(50)"},
        {"CRM_MEGKERESES_EREDMENY", "MEGNEVEZES", "varchar(100)"},
        {"CRM_MEGKERESES_EREDMENYTIPUS", "MEGNEVEZES", "varchar(50)"},
        {"CRM_MEGKERESES_TARGY", "MEGNEVEZES", "varchar(200)"},
        {"CRM_MEGKERESESALAP", "MEGNEVEZES", "varchar(30)"},
        {"CRM_MEGKERESESTIPUS CRM_PROJEKT CRM_PROJEKTCSOPORT", "MEGNEVEZES", "varchar(100)"},
        {"CRM_STATUSZ CRM_SZERZODES_SUPPORT_TIPUS CRM_SZERZODES_TETEL_STATUSZ CRM_SZERZODESTIPUS",
         "MEGNEVEZES", "varchar(50)"},
        {"CRM_TEVEKENYSEGIKOROK", "MEGNEVEZES", "varchar(100)"},
        {"CRM_UGYFEL_KAPCSTIPUS CRM_UGYFEL_KOTELEZO CRM_UGYFELCSOPORTOK CRM_UGYFELSTATUSZ", "MEGNEVEZES",
         "varchar(50)"},
        {"CRM_UGYFELSTRUKTURA_STATUSZ", "MEGNEVEZES", "varchar(100)"},
        {"GYARTASCSOP", "MEGNEVEZES", "varchar(30)"},
        {"INTRASTAT_ORSZAG", "MEGNEVEZES", "varchar(150)"},
        {"INTRASTAT_SZALLFELT INTRASTAT_SZALLMOD INTRASTAT_UGYLETKOD", "LEIRAS", "varchar(150)"},
        {"KSZCSOP", "MEGNEVEZES", "varchar(20)"},
        {"MUNKASZAM", "MUNMEGNEV", "varchar(30)"},
        {"NOMENKLATURA", "MEGNEVEZES", "varchar(200)"},
        {"PENZTARGEP_FIZMOD", "MEGNEVEZES", "varchar(100)"},
        {"PENZTARGEP_KASSZA PENZTARGEP_TETELGYUJTO", "MEGNEVEZES", "varchar(50)"},
        {"RESZLEG", "RESZNEV", "varchar(30)"},
        {"SZALLITOALAP UCIMKOD", "MEGNEVEZES", "varchar(30)"},
        {"UCSOP", "MEGNEVEZES", "varchar(20)"},
        {"VALUTA", "LEIRAS", "varchar(20)"},
    };
    for (const List& l : lists) {
        const QString base = QString::fromLatin1(l.base);
        // The split is on one blank, so a second blank between two names would yield an empty
        // table name. The first further column is the base name with a 2 added: NEV gives NEV2,
        // RESZNEV gives RESZNEV2. The base name goes along as the last argument.
        for (const QString& table : QString::fromLatin1(l.tables).split(QLatin1Char(' ')))
            c.AddLanguageColumns(table, base + QLatin1Char('2'), true,
                                 QString::fromLatin1(l.type) + QStringLiteral(" NULL"), base);
    }
    auto& db = c.db;
    // The length test tells the two kinds of key apart: "Nyelv2" has six characters and does not
    // count, "Nyelv02" has seven and does. One such longer key is enough to leave all four out.
    if (!db.HasRows(QStringLiteral("SELECT 1 FROM beallit WHERE cim ILIKE 'Nyelv%' AND length(cim) > 6")))
        db.Exec(QStringLiteral(
            "INSERT INTO beallit (cim, ertek) VALUES ('Nyelv02', 'Hungarian'), ('Nyelv03', 'Ungarisch'), "
            "('Nyelv04', 'Nyelv0'), ('Nyelv05', 'Nyelv0')"));
    // The names of the standard rows in English and German, where the first further name is empty.
    struct Names {
        // key is the column whose emptiness opens the entry; condition picks the row to write;
        // column2 and column3 receive the two texts.
        const char* table;
        const char* key;
        const char* condition;
        const char* column2;
        const char* column3;
        const char* text2;
        const char* text3;
    };
    // Each condition asks for the number and for the standard Hungarian name, so a row the user
    // has renamed gets no translation. rtrim is there for names stored with trailing blanks.
    static const Names names[] = {
        {"arszorzo", "nev2", "szazalek = 100 AND nev = 'Normál eladási ár'", "nev2", "nev3",
         "Normal sales price", "Normaler Verkaufspreis"},
        {"arszorzo", "nev2", "szazalek = 90 AND nev = '10%-os kedvezmény'", "nev2", "nev3", "10% discount",
         "Rabatt 10%"},
        {"arszorzo", "nev2", "szazalek = 80 AND nev = '20%-os kedvezmény'", "nev2", "nev3", "20% discount",
         "Rabatt 20%"},
        {"arszorzo", "nev2", "szazalek = 70 AND nev = '30%-os kedvezmény'", "nev2", "nev3", "30% discount",
         "Rabatt 30%"},
        {"ucimkod", "megnevezes2", "kod = 1 AND rtrim(megnevezes) = 'Számlázási cím'", "megnevezes2",
         "megnevezes3", "Invoice address", "Rechnungsadresse"},
        {"ucimkod", "megnevezes2", "kod = 2 AND rtrim(megnevezes) = 'Szállítási cím'", "megnevezes2",
         "megnevezes3", "Address of delivery", "Lieferungsadresse"},
        {"ucimkod", "megnevezes2", "kod = 3 AND rtrim(megnevezes) = 'Postázási cím'", "megnevezes2",
         "megnevezes3", "Postal address", "Adresse"},
        {"raktar", "megnevezes2", "kod = 1 AND rtrim(megnevezes) = 'Alap raktár'", "megnevezes2",
         "megnevezes3", "Base warehous", "Zentrallager"},
        {"raktar", "megnevezes2", "kod = 2 AND rtrim(megnevezes) = 'Külső raktár'", "megnevezes2",
         "megnevezes3", "Other warehouse", "Lager"},
        {"kszcsop", "megnevezes2", "kod = 1 AND rtrim(megnevezes) = 'Értékesítés'", "megnevezes2",
         "megnevezes3", "Sales", "Verkauf"},
        {"kszcsop", "megnevezes2", "kod = 2 AND rtrim(megnevezes) = 'Oktatás'", "megnevezes2", "megnevezes3",
         "Education", "Schulung"},
    };
    for (const Names& n : names) {
        const QString table = QString::fromLatin1(n.table);
        const QString key = QString::fromLatin1(n.key);
        // The order matters: the last query names the table and column and would fail if either
        // did not exist. raktar is not among the lists above, so its entries take effect only
        // where megnevezes2 is already present. The emptiness test covers the whole table and is
        // asked again for each entry.
        if (!db.TableExists(table) || !db.HasColumn(table, key) ||
            !db.HasRows(QStringLiteral("SELECT 1 FROM %1 WHERE COALESCE(%2, '') = ''").arg(table, key)))
            continue;
        // The address kinds are blank-padded to 30 characters like their Hungarian names.
        const bool padded = table == QLatin1String("ucimkod");
        // "Invoice address" has 15 characters and gets 15 blanks; leftJustified does not cut, so a
        // text longer than 30 would pass at full length.
        const auto text = [&](const char* t) {
            const QString s = QString::fromUtf8(t);
            return padded ? s.leftJustified(30, QLatin1Char(' ')) : s;
        };
        // The condition is built into the statement as SQL text, so it must come from the fixed
        // table above; only the two names are bound.
        db.Exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4")
                    .arg(table, QString::fromLatin1(n.column2), QString::fromLatin1(n.column3),
                         QString::fromUtf8(n.condition)),
                {text(n.text2), text(n.text3)});
    }
}

// 153.
void step153(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("UGYFEL2"), QStringLiteral("FOKUGYFELKOD"), QStringLiteral("int NULL"));
}

// 154. The customer view in its form without the location number; the stock view in its current form.
void step154(TUpgradeContext& c) {
    auto& db = c.db;
    // The view is dropped and built anew on each run. PostgreSQL cannot take a column out of a
    // view by replacing it, so the drop has to come first.
    db.Exec(QStringLiteral("DROP VIEW IF EXISTS UGYFELVIEW"));
    c.RunScript(QStringLiteral("UgyfelviewAlap"));
    // megnevezes2 marks the current form of the stock view. The view is rebuilt when it is absent
    // or lacks that column, and otherwise left alone. The lower-case name is how PostgreSQL stores
    // an unquoted vwRakkesz.
    if (!db.ViewExists(QStringLiteral("vwrakkesz")) ||
        !db.HasColumn(QStringLiteral("vwrakkesz"), QStringLiteral("megnevezes2"))) {
        db.Exec(QStringLiteral("DROP VIEW IF EXISTS vwRakkesz"));
        c.RunServerObject(QStringLiteral("vwRakkesz"));
    }
}

// The print-template captions of one kind in one language.
QString captionList(TUpgradeContext& c, const QString& language, const char* const* keys, bool trailingBar) {
    QStringList parts;
    QString text;
    // The lists carry no length, so the loop runs until the closing nullptr; a list without one
    // would be read past its end.
    for (const char* const* k = keys; *k; ++k) {
        QString key = QString::fromLatin1(*k);
        // A colon at the end of a key is not part of the text's name. It is cut off for the lookup
        // and put back behind the caption, so a key "X:" with the text "Customer" gives
        // "Customer:|".
        const bool colon = key.endsWith(QLatin1Char(':'));
        if (colon)
            key.chop(1);
        text += c.LanguageText(key, language) + (colon ? QStringLiteral(":|") : QStringLiteral("|"));
    }
    // Each caption was written with a bar after it, so three captions give "A|B|C|"; without
    // trailingBar the last one goes and "A|B|C" remains.
    if (!trailingBar && text.endsWith(QLatin1Char('|')))
        text.chop(1);
    return text;
}

// 155. Default print templates of offers, confirmations, supplier orders, contracts and inquiries.
void step155(TUpgradeContext& c) {
    // The order here is the order of the captions in the stored template. The nullptr at the end
    // is what stops captionList, so a new key must go before it.
    static const char* const items[] = {
        "rsNyS_Sor",       "rsNyS_TermekKod",   "rsNyS_TermekNev",  "rsNyS_Cikkszam",
        "rsNyS_VTSZ",      "rsNyS_Mennyiseg",   "rsNyS_Mee",        "rsNyS_Egysegar",
        "rsNyS_Netto",     "rsNyS_AfaSzazalek", "rsNyS_AfaErtek",   "rsNyS_Brutto",
        "rsNyS_GyariSzam", "rsNyS_TetelesMegj", "rsNyS_Kedvezmeny", nullptr};
    // The contract columns: the fifteen above without article number, VAT rate, VAT value, gross
    // value and serial number, which leaves ten.
    static const char* const shortItems[] = {
        "rsNyS_Sor", "rsNyS_TermekKod", "rsNyS_TermekNev", "rsNyS_VTSZ",        "rsNyS_Mennyiseg",
        "rsNyS_Mee", "rsNyS_Egysegar",  "rsNyS_Netto",     "rsNyS_TetelesMegj", "rsNyS_Kedvezmeny",
        nullptr};
    static const char* const offer[] = {"rsNyS_Arajanlat",
                                        "rsNyS_Iktatoszam",
                                        "rsNyS_Azonosito",
                                        "rsNyS_Ajanlatado",
                                        "rsNyS_Ugyfel",
                                        "rsNyS_Kelte",
                                        "rsNyS_ErvHatIdo",
                                        "rsNyS_Osszesen",
                                        "rsNyS_Netto",
                                        "rsNyS_Afa",
                                        "rsNyS_Brutto",
                                        "rsNyS_Kerekites",
                                        nullptr};
    static const char* const confirmation[] = {"rsNyS_Visszaigazolas",
                                               "rsNyS_Iktatoszam",
                                               "rsNyS_Azonosito",
                                               "rsNyS_Szallito",
                                               "rsNyS_Ugyfel",
                                               "rsNyS_KiadasKelte",
                                               "rsNyS_MegrendBeerk",
                                               "rsNyS_SzallHatIdo",
                                               "rsNyS_Osszesen",
                                               "rsNyS_Netto",
                                               "rsNyS_Afa",
                                               "rsNyS_Brutto",
                                               "rsNyS_Kerekites",
                                               nullptr};
    static const char* const supplierOrder[] = {"rsNyS_Megrendeles",
                                                "rsNyS_Iktatoszam",
                                                "rsNyS_Azonosito",
                                                "rsNyS_Megrendelo",
                                                "rsNyS_Szallito",
                                                "rsNyS_Kelte",
                                                "rsNyS_SzallHatIdo",
                                                "rsNyS_Osszesen",
                                                "rsNyS_Netto",
                                                "rsNyS_Afa",
                                                "rsNyS_Brutto",
                                                "rsNyS_Kerekites",
                                                nullptr};
    // The supplier and customer captions appear twice on purpose of layout, once with a colon and
    // once without; they are separate entries with their own places, so neither can be merged into
    // the other.
    static const char* const contract[] = {"rsNyS_Szerzodes",       "rsNyS_Iktatoszam",
                                           "rsNyS_Azonosito",       "rsNyS_SzerzEgyreszrol",
                                           "rsNyS_SzerzMasreszrol", "rsNyS_Szallito:",
                                           "rsNyS_SzerzVevo:",      "rsNyS_SzerzMintSzallito",
                                           "rsNyS_SzerzMintVevo",   "rsNyS_SzerzAlulirottNaponHelyen",
                                           "rsNyS_SzerzKelte",      "rsNyS_SzerzErvHatIdo",
                                           "rsNyS_SzerzOsszesen",   "rsNyS_SzerzNetto",
                                           "rsNyS_SzerzKerekites",  "rsNyS_SzerzHely",
                                           "rsNyS_SzerzDatum",      "rsNyS_Szallito",
                                           "rsNyS_SzerzVevo",       nullptr};
    static const char* const inquiry[] = {"rsNyS_MegkerFelviteliLap",
                                          "rsNyS_Sorszam",
                                          "rsNyS_Kapcsolattarto:",
                                          "rsNyS_Rogzito:",
                                          "rsNyS_Ugyfel:",
                                          "rsNyS_Ugyfelcim:",
                                          "rsNyS_Ugyintezo:",
                                          "rsNyS_Projekt",
                                          "rsNyS_Csoport",
                                          "rsNyS_Irany",
                                          "rsNyS_Kozeg",
                                          "rsNyS_Statusz",
                                          "rsNyS_Targy",
                                          "rsNyS_Termek",
                                          "rsNyS_Idoponttol",
                                          "rsNyS_Idopontig",
                                          nullptr};
    // A template kind: the letter stored in tipus and the key lists for its header and its item
    // columns.
    struct Kind {
        const char* type;
        const char* const* header;
        const char* const* items;
    };
    static const Kind kinds[] = {{"J", offer, items},
                                 {"R", confirmation, items},
                                 {"M", supplierOrder, items},
                                 {"C", contract, shortItems},
                                 {"F", inquiry, items}};
    // Indexed by language code: 0 Hungarian, 1 English, 2 German. The order must match the codes
    // passed to MakeLanguageCode below.
    static const char* const names[] = {"Nyomtatási sablon", "Printing template", "Druckvorlage"};
    auto& db = c.db;
    for (const Kind& k : kinds) {
        const QString type = QString::fromLatin1(k.type);
        // A template of this kind in any language, the user's own included, keeps all defaults of
        // the kind from being added.
        if (db.HasRows(QStringLiteral("SELECT 1 FROM nyomtatasisablonok WHERE tipus = ?"), {type}))
            continue;
        for (int n = 1; n <= 3; ++n) {
            // Outside Hungarian builds only n = 2 passes, so a single English template with
            // nyelvkod 1 is stored for each kind.
            if (!c.hungarian() && n != 2)
                continue;
            const QString language = MakeLanguageCode(n - 1);
            // The header goes without a closing bar and the item list with one; the two columns
            // are stored in these different forms.
            const QString header = captionList(c, language, k.header, false);
            const QString itemList = captionList(c, language, k.items, true);
            // The visibility strings hold one '1' for each counted caption, so a count of 12 gives
            // twelve of them and all columns start visible. They are counted from the very strings
            // being stored, which keeps both in step when a key is added. nyelvkod is the column
            // step 147 creates.
            db.Exec(QStringLiteral(
                        "INSERT INTO nyomtatasisablonok (megnevezes, alapszovegkod, tipus, fejlecoszlopok, "
                        "fejleclathatosag, betutipus, teteloszlopok, tetellathatosag, betumeret, vonalak, "
                        "arnyekok, nyelvkod) VALUES (?, 0, ?, ?, ?, 'Arial', ?, ?, 10, 1, 1, ?)"),
                    {QString::fromUtf8(names[n - 1]), type, header,
                     QString(CountBarSeparatedItems(header), QLatin1Char('1')), itemList,
                     QString(CountBarSeparatedItems(itemList), QLatin1Char('1')), n - 1});
        }
    }
}

// 156. Simplified invoices.
void step156(TUpgradeContext& c) {
    auto& db = c.db;
    db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("EGYSZERUSITETT"),
                 QStringLiteral("smallint NOT NULL DEFAULT 0"));
    struct Row {
        int code;
        const char* texts[3];
    };
    static const Row rows[] = {
        {55, {"Egyszerűsített számla", "Simplified invoice", "Einfache Rechnung"}},
        {56, {"Az áthárított adó százalákértéke", "Output VAT %", "MwSt % zu bezahlen"}},
        {57, {"Egyszerűsített stornó számla", "Cancelled simplified invoice", "Storno Einfache Rechnung"}}};
    // Each number is checked by itself, so a row that exists keeps its texts while the absent ones
    // are still added.
    for (const Row& r : rows)
        if (!db.HasRows(QStringLiteral("SELECT 1 FROM szamlaszotar WHERE kod = ?"), {r.code}))
            db.Exec(
                QStringLiteral("INSERT INTO szamlaszotar (kod, nyelv0, nyelv1, nyelv2) VALUES (?, ?, ?, ?)"),
                {r.code, QString::fromUtf8(r.texts[0]), QString::fromUtf8(r.texts[1]),
                 QString::fromUtf8(r.texts[2])});
    // The rows above bring their own numbers, which the identity does not notice. The counter is
    // synced on each run, even when nothing was inserted.
    db.SyncIdentity(QStringLiteral("szamlaszotar"), QStringLiteral("kod"));
}

// 157.
void step157(TUpgradeContext& c) {
    // The column is only ever widened: a width of 15 is changed, 20 or more is left so that no
    // value is cut. A negative result is no usable width and is skipped as well.
    const int width = c.db.CharLength(QStringLiteral("ugyfel2"), QStringLiteral("euadoszam"));
    if (width >= 0 && width < 20)
        c.db.AlterColumn(QStringLiteral("UGYFEL2"), QStringLiteral("EUADOSZAM"),
                         QStringLiteral("varchar(20)"), Nullability::Null);
}

// 158. Serial numbers in the inventory count; stock documents made from a count are marked.
void step158(TUpgradeContext& c) {
    auto& db = c.db;
    db.AddColumn(QStringLiteral("LELTARIV_TETEL"), QStringLiteral("GYARISZAM"),
                 QStringLiteral("varchar(20) NULL"));
    db.AddColumn(QStringLiteral("LELTAROSSZESITO_TETEL"), QStringLiteral("GYARISZAM"),
                 QStringLiteral("varchar(20) NULL"));
    // The new column marks the step as done. Were the marking below repeated on a later run, it
    // would set documents again whose flag had been cleared since.
    if (!db.AddColumn(QStringLiteral("BIZONYLAT"), QStringLiteral("LELTARIVBOL"),
                      QStringLiteral("smallint NOT NULL DEFAULT 0")))
        return;
    // The remark was written in the language in use at the time, so the shortage and surplus texts
    // are collected in all three languages, which gives up to six.
    QStringList texts;
    for (const QString& key : {QStringLiteral("rsLeltarHiany"), QStringLiteral("rsLeltarTobblet")})
        for (int n = 1; n <= 3; ++n) {
            const QString t = c.LanguageText(key, MakeLanguageCode(n - 1));
            // Empty texts must be left out: strpos finds an empty string at position 1, so one
            // would mark every document that has a remark. Equal texts are taken once to spare a
            // repeated update.
            if (!t.isEmpty() && !texts.contains(t))
                texts << t;
        }
    // strpos looks for the text anywhere in the remark, takes % and _ literally and minds case. A
    // NULL remark gives NULL and is not marked.
    for (const QString& t : texts)
        db.Exec(QStringLiteral("UPDATE bizonylat SET leltarivbol = 1 WHERE strpos(megjegyzes, ?) > 0"), {t});
}

// 159. and 160.
void step159(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("GYARTAS_TETEL"), QStringLiteral("GYARISZAM"),
                   QStringLiteral("varchar(20) NULL"));
    // Existing production headers start with 0 in this flag, while the items' serial number above
    // stays NULL.
    c.db.AddColumn(QStringLiteral("GYARTAS_FEJLEC"), QStringLiteral("GYARISZAM_KEZELES"),
                   QStringLiteral("smallint NOT NULL DEFAULT 0"));
}

void step160(TUpgradeContext& c) {
    // Both ends of the period may be NULL, and existing rows have neither; timestamp(0) keeps
    // whole seconds.
    c.db.AddColumn(QStringLiteral("KONYV2"), QStringLiteral("IDOSZAKTOL"),
                   QStringLiteral("timestamp(0) NULL"));
    c.db.AddColumn(QStringLiteral("KONYV2"), QStringLiteral("IDOSZAKIG"),
                   QStringLiteral("timestamp(0) NULL"));
}

} // namespace

// Pairs each step number with its function, in rising order. The order carries dependencies: 136
// creates PENZTARGEP_FIZMOD, which 152 extends; 142 writes the text that 148 replaces; 147 adds
// the language column that 155 fills. A step must therefore not be moved ahead of one it builds
// on.
QList<TUpgradeStep> UpgradeSteps131() {
    return {{131, step131},
            {132, step132},
            {133, step133},
            {134, step134},
            {135, step135},
            {136, step136},
            {137, step137},
            {138, step138},
            {139, step139},
            {140, step140},
            {141, step141},
            {142, step142},
            {143, step143},
            {144, step144},
            {145, step145},
            {146, step146},
            {147, step147},
            {148, step148},
            {149, UpgradeStep149ProductFee},
            {150, step150},
            {151, step151},
            {152, step152},
            {153, step153},
            {154, step154},
            {155, step155},
            {156, step156},
            {157, step157},
            {158, step158},
            {159, step159},
            {160, step160}};
}

} // namespace cv
