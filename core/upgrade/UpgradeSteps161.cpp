// SPDX-License-Identifier: LicenseRef-Corvantis
// Company-database upgrade steps 161 to 196: setting keys, postal codes, fractional VAT rates and
// the later VAT codes, dictionary wording, CRM names, language names, the VAT currency, rounding to
// five, contract rights and events, product properties of contracts, weights of fresh companies,
// the customer view with the location number, hyperlinks, the 27 percent rate and reverse charge.
#include "common/Language.h"
#include "core/datamodule/TCegesDM.h"
#include "core/schema/CompanySettingKeys.h"
#include "core/upgrade/TUpgradeContext.h"
#include "core/upgrade/TUpgradeMemok.h"

#include <QDate>

namespace cv {

namespace {

using Nullability = TUpgradeToolkit::Nullability;

// 161.
void step161(TUpgradeContext& c) {
    // A negative width skips the change, and so does a column of 14 or more characters, so the
    // step only widens and a second run finds nothing to do.
    const int width = c.db.CharLength(QStringLiteral("kszallito"), QStringLiteral("szamla"));
    if (width >= 0 && width < 14)
        c.db.AlterColumn(QStringLiteral("KSZALLITO"), QStringLiteral("SZAMLA"), QStringLiteral("varchar(14)"),
                         Nullability::Null);
}

// 162. The company settings under their current keys, once per database.
void step162(TUpgradeContext& c) {
    // The move gets the connection itself and does not go through c.db, so beforeChange is called
    // by hand ahead of it.
    c.db.beforeChange();
    CompanySettingKeys::MoveToCurrentKeys(c.dm.ADOConnection1);
}

// 163. Postal codes of 16 characters.
void step163(TUpgradeContext& c) {
    // Only the old width of 4 starts the step. A column that is already 16 wide, or has some other
    // width, ends it here, so the key is not rebuilt on later runs.
    if (c.db.CharLength(QStringLiteral("irszam"), QStringLiteral("irszam")) != 4)
        return;
    // The column stays NOT NULL because it is the sole column of the primary key, which is set
    // again after the change of type.
    c.db.AlterColumn(QStringLiteral("IRSZAM"), QStringLiteral("IRSZAM"), QStringLiteral("varchar(16)"),
                     Nullability::NotNull);
    c.db.ReplacePrimaryKey(QStringLiteral("IRSZAM"), QStringLiteral("PK_IRSZAM"), {QStringLiteral("IRSZAM")});
}

// 164. Fractional VAT rates.
void step164(TUpgradeContext& c) {
    // The type is the mark of work still to do: a smallint cannot hold a rate such as 5.5, and
    // once the column is double precision the test fails. Each column is judged by itself, so a
    // database with just one of them converted is completed.
    for (const auto& [table, column] : {qMakePair(QStringLiteral("AFAKULCS"), QStringLiteral("KULCS")),
                                        qMakePair(QStringLiteral("KONYV"), QStringLiteral("AFAKULCS"))})
        if (c.db.Column(table, column).isSmallInt())
            c.db.AlterColumn(table, column, QStringLiteral("double precision"), Nullability::Null);
}

// Appends a VAT rate (Hungarian build) unless its code exists; with the name in every language
// column when asked.
void appendRate(TUpgradeContext& c, int sortNo, const QString& code, double rate, const QString& letters,
                const QString& name, bool everyLanguage, bool hungarianOnly = true) {
    // The code alone decides whether the rate exists. An existing row keeps its rate, letters,
    // names and place, and sortNo is not compared with the numbers in use, so a caller that needs
    // a certain order has to renumber, as step195 does.
    if ((hungarianOnly && !c.hungarian()) ||
        c.db.HasRows(QStringLiteral("SELECT 1 FROM afakulcs WHERE kod = ?"), {code}))
        return;
    // The name is bound six times, for megnevezes and for megnevezes2 to megnevezes6. The shorter
    // form leaves those five columns to the table's defaults; step168 later fills them for codes
    // 16 and 21.
    if (everyLanguage)
        c.db.Exec(QStringLiteral(
                      "INSERT INTO afakulcs (sorszam, kod, kulcs, betukod, megnevezes, rejtett, megnevezes2, "
                      "megnevezes3, megnevezes4, megnevezes5, megnevezes6) VALUES (?, ?, ?, ?, ?, 0, ?, ?, "
                      "?, ?, ?)"),
                  {sortNo, code, rate, letters, name, name, name, name, name, name});
    else
        c.db.Exec(
            QStringLiteral(
                "INSERT INTO afakulcs (sorszam, kod, kulcs, betukod, megnevezes, rejtett) VALUES (?, ?, ?, "
                "?, ?, 0)"),
            {sortNo, code, rate, letters, name});
}

// 165.
void step165(TUpgradeContext& c) {
    // Step196 makes the same call again, because it needs a rate with the letters ATE as a target
    // for ledger rows and the row may be gone by then.
    appendRate(c, 21, QStringLiteral("21"), 0, QStringLiteral("ATE"), QStringLiteral("adómentes termékexp."),
               false);
}

// 166. Dictionary wording of the documents that go with invoices.
void step166(TUpgradeContext& c) {
    // The first text of each pair is a list of codes that goes into the IN clause as it stands:
    // "39, 2" gives the rows 39 and 2 the same wording. It must therefore stay a plain list of
    // numbers.
    const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("39, 2"), QStringLiteral("Számlával egy tekintet alá eső okirat")},
        {QStringLiteral("55"), QStringLiteral("Egyszerűsített adattartalmú számla")},
        {QStringLiteral("57"),
         QStringLiteral("Egyszerűsített adattartalmú számlával egy tekintet alá eső okirat")},
        {QStringLiteral("40, 24"), QStringLiteral("Az okirat a következő számlához tartozik: ")},
        {QStringLiteral("37, 41"), QStringLiteral("A számlához a következő okirat tartozik: ")},
        {QStringLiteral("56"), QStringLiteral("Az áthárított adó százalékértéke")}};
    QList<QPair<QString, QVariantList>> updates;
    // The text is bound twice, once as the new value and once for the comparison. IS DISTINCT FROM
    // leaves rows that already have the wording untouched, yet still reaches rows where nyelv0 is
    // NULL, which <> would miss.
    for (const auto& [rows, text] : texts)
        updates.append(
            {QStringLiteral(
                 "UPDATE szamlaszotar SET nyelv0 = ? WHERE kod IN (%1) AND nyelv0 IS DISTINCT FROM ?")
                 .arg(rows),
             {text, text}});
    c.db.ExecAll(updates);
}

// 167. and 168.
void step167(TUpgradeContext& c) {
    // If code 16 is already taken by a rate with other letters, nothing is added here; step196
    // later turns that row into the reverse-charge rate and moves its users.
    appendRate(c, 16, QStringLiteral("16"), 0, QStringLiteral("FAD"), QStringLiteral("Fordított adózás"),
               false);
}

void step168(TUpgradeContext& c) {
    // The appendRate calls check the build themselves, but the two updates further down do not, so
    // the whole step has to be stopped here.
    if (!c.hungarian())
        return;
    appendRate(c, 17, QStringLiteral("17"), 0, QStringLiteral("MAA"), QStringLiteral("Mentes az adó alól"),
               true);
    appendRate(c, 18, QStringLiteral("18"), 0, QStringLiteral("CÁM"), QStringLiteral("Csoportos Áfa mentes"),
               true);
    // The names belong to the export and reverse-charge rates, found by their codes: by the sort
    // numbers 15 and 16 they would land on the 20 % and waste rates, which hold those numbers here
    // (and every run of the list would rename them again).
    for (const auto& [code, name] : {qMakePair(QStringLiteral("21"), QStringLiteral("Adómentes termékexp.")),
                                     qMakePair(QStringLiteral("16"), QStringLiteral("Fordított adózás"))})
        c.db.Exec(
            QStringLiteral(
                "UPDATE afakulcs SET megnevezes2 = ?, megnevezes3 = ?, megnevezes4 = ?, megnevezes5 = ?, "
                "megnevezes6 = ? WHERE kod = ? AND (megnevezes2, megnevezes3, megnevezes4, "
                "megnevezes5, megnevezes6) IS DISTINCT FROM (?, ?, ?, ?, ?)"),
            {name, name, name, name, name, code, name, name, name, name, name});
}

// 169. English and German names of the CRM code lists, by their Hungarian names.
void step169(TUpgradeContext& c) {
    // The strings are UTF-8 and are turned into QString by fromUtf8 below; the table name is plain
    // ASCII and goes through fromLatin1.
    struct Name {
        const char* table;
        const char* hungarian;
        const char* english;
        const char* german;
    };
    // The Hungarian name is the search key and has to match megnevezes exactly. A row that was
    // renamed in a company's database is not found and keeps its translations. The table is part
    // of the key as well, so the same word may be listed for two tables.
    static const Name names[] = {
        {"crm_irany", "Kimenő", "Outgoing", "Ausgehend"},
        {"crm_irany", "Bejövő", "Incoming", "Eingehend"},
        {"crm_kozeg", "Telefon", "Phone", "Telefon"},
        {"crm_kozeg", "E-mail", "E-mail", "E-mail"},
        {"crm_kozeg", "Levél", "Letter", "Brief"},
        {"crm_kozeg", "Telefax", "Telefax", "Telefax"},
        {"crm_kozeg", "Személyes", "Private", "Privat"},
        {"crm_bizonylattipus", "Átadás", "Transfer", "Übergabe"},
        {"crm_bizonylattipus", "Bevét", "Enter product", "Zugang"},
        {"crm_bizonylattipus", "Szerződés", "Contract", "Vertrag"},
        {"crm_bizonylattipus", "Készletmozgás nélküli bejövő számla", "Vendor invoice without stock movement",
         "Eingangsrechnung ohne Lagerbewegung"},
        {"crm_bizonylattipus", "Készletmozgás nélküli kéziszámla", "Manual invoice without stock movement",
         "Manuelle Rechnung ohne Lagerbewegung"},
        {"crm_bizonylattipus", "Megkeresés", "Task", "Anfrage"},
        {"crm_bizonylattipus", "Pénztárgépes nyugta visszavét", "Cash receipt withdrawal",
         "Rücknahme des Kassenbelegs"},
        {"crm_bizonylattipus", "Árajánlat", "Quotation", "Angebot"},
        {"crm_bizonylattipus", "Kivét", "Picking", "Abgang"},
        {"crm_bizonylattipus", "Megrendelés", "Order", "Auftrag"},
        {"crm_bizonylattipus", "Pénztárgépes nyugta", "Cash receipt", "Kassenbeleg"},
        {"crm_bizonylattipus", "Készletmozgásos bejövő számla", "Vendor invoice with stock movement",
         "Eingangsrechnung mit Lagerbewegung"},
        {"crm_bizonylattipus", "Visszaigazolás", "Confirmation", "Bestätigung"},
        {"crm_bizonylattipus", "Számla", "Invoice", "Rechnung"},
        {"crm_bizonylattipus", "Szállítólevél visszavét", "Delivery note withdrawal",
         "Rücknahme des Lieferscheins"},
        {"crm_bizonylattipus", "Készletmozgás nélküli szállítólevél", "Delivery note without stock movement",
         "Lieferschein ohne Lagerbewegung"},
        {"crm_bizonylattipus", "Szállítólevél", "Delivery note", "Lieferschein"},
        {"crm_megkereses_eredmeny", "Sikeres", "Successful", "Erfolgreich"},
        {"crm_megkereses_eredmeny", "Sikertelen", "Unsuccessful", "Erfolglos"},
        {"crm_megkereses_eredmeny", "Nincs", "None", "Kein"},
        {"crm_statusz", "Folyamatban", "In progress", "In Bearbeitung"},
        {"crm_statusz", "Nem kezdődött el", "Not started", "Nicht begonnen"},
        {"crm_statusz", "Kész", "Completed", "Erledigt"},
        {"crm_statusz", "Valaki másra vár", "Waiting on someone else", "Warten auf jemand anderen"},
        {"crm_statusz", "Elhalasztva", "Deferred", "Zurückgestellt"},
    };
    QList<QPair<QString, QVariantList>> updates;
    // The table name is put into the SQL text because a table cannot be a bound parameter; it
    // comes only from the fixed list above. The row comparison also catches a NULL translation,
    // and a row that has both texts is not written again.
    for (const Name& n : names) {
        const QString en = QString::fromUtf8(n.english), de = QString::fromUtf8(n.german);
        updates.append(
            {QStringLiteral("UPDATE %1 SET megnevezes2 = ?, megnevezes3 = ? WHERE megnevezes = ? AND "
                            "(megnevezes2, megnevezes3) IS DISTINCT FROM (?, ?)")
                 .arg(QString::fromLatin1(n.table)),
             {en, de, QString::fromUtf8(n.hungarian), en, de}});
    }
    c.db.ExecAll(updates);
}

// 170. Names of the languages; the template name in the build for Germany.
void step170(TUpgradeContext& c) {
    if (c.hungarian()) {
        // Each entry holds the key, its proper value and the upper-case placeholder that may be
        // overwritten. Nyelv12 and Nyelv13 share the placeholder of Nyelv1, and Nyelv22 and
        // Nyelv23 that of Nyelv2.
        const QList<std::tuple<QString, QString, QString>> keys = {
            {QStringLiteral("Nyelv1"), QStringLiteral("Angol"), QStringLiteral("NYELV1")},
            {QStringLiteral("Nyelv2"), QStringLiteral("Német"), QStringLiteral("NYELV2")},
            {QStringLiteral("Nyelv12"), QStringLiteral("English"), QStringLiteral("NYELV1")},
            {QStringLiteral("Nyelv13"), QStringLiteral("Englisch"), QStringLiteral("NYELV1")},
            {QStringLiteral("Nyelv22"), QStringLiteral("German"), QStringLiteral("NYELV2")},
            {QStringLiteral("Nyelv23"), QStringLiteral("Deutsch"), QStringLiteral("NYELV2")}};
        // One statement: a missing key is added, a present one keeps its value unless that is still
        // the placeholder (the keys differ in lower case too, so no key's row is another's).
        QStringList values;
        QVariantList params;
        // The casts in the first row give the VALUES list its column types, so the rows after it
        // can be bare placeholders. The fourth parameter is the size of the list after the append,
        // 1 for Nyelv1 up to 6 for Nyelv23, and sets the order of the inserts.
        for (const auto& [key, value, placeholder] : keys) {
            values << (values.isEmpty() ? QStringLiteral("(CAST(? AS varchar), CAST(? AS varchar), "
                                                         "CAST(? AS varchar), CAST(? AS integer))")
                                        : QStringLiteral("(?, ?, ?, ?)"));
            params << key << value << placeholder << int(values.size());
        }
        // PostgreSQL runs the update in upd although nothing reads it, and both parts see the
        // table as it was before the statement. A stored 'NYELV1' under Nyelv1 becomes 'Angol',
        // any other value there stays, and the insert skips the key in both cases since its row
        // exists.
        c.db.Exec(
            QStringLiteral("WITH k(cim, ertek, jel, sor) AS (VALUES %1), upd AS (UPDATE beallit b SET "
                           "ertek = k.ertek FROM k WHERE lower(b.cim) = lower(k.cim) AND upper(b.ertek) "
                           "= k.jel RETURNING 1) INSERT INTO beallit (cim, ertek) SELECT k.cim, k.ertek "
                           "FROM k WHERE NOT EXISTS (SELECT 1 FROM beallit b WHERE lower(b.cim) = "
                           "lower(k.cim)) ORDER BY k.sor")
                .arg(values.join(QStringLiteral(", "))),
            params);
    }
    if (c.market().germany)
        c.db.Exec(
            QStringLiteral("UPDATE NYOMTATASISABLONOK SET MEGNEVEZES = 'Druckvorlage' WHERE MEGNEVEZES = "
                           "'Printing template'"));
}

// 171. Every event category logs its successful events.
void step171(TUpgradeContext& c) {
    // The table belongs to the system database, hence c.sys. It is asked for only when the host
    // reports an event log, and the update is skipped if the table is absent.
    if (c.host.eventLogCreated() && c.sys.TableExists(QStringLiteral("enaplokategoria")))
        c.sys.Exec(QStringLiteral("UPDATE ENAPLOKATEGORIA SET SIKERES = 1 WHERE SIKERES IS DISTINCT FROM 1"));
}

// 172.
void step172(TUpgradeContext& c) {
    appendRate(c, 19, QStringLiteral("19"), 19, QStringLiteral("19%"), QStringLiteral("19%-os ÁFA"), true);
}

// 173. The exchange rate and the currency in which the VAT of a document is stated.
void step173(TUpgradeContext& c) {
    auto& db = c.db;
    // The setting holds a currency code, with '1' passed as the fallback. The query casts
    // valutakod to text instead of the setting to a number, so a setting that is not a number
    // finds no row rather than failing.
    const QString baseCode = c.CompanySetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1"));
    QString base =
        db.Scalar(QStringLiteral("SELECT valutanem FROM valuta WHERE valutakod::text = btrim(?)"), {baseCode})
            .toString()
            .trimmed();
    // No matching currency and a blank name both end up here, so base is not empty from this point
    // on.
    if (base.isEmpty())
        base = QStringLiteral("Ft");
    // The host gets the full name, before it is cut to three characters for the columns below. The
    // callback may be unset, so it is tested first.
    if (c.host.SetBaseCurrency)
        c.host.SetBaseCurrency(base);
    base = base.left(3);
    // AddColumn reports whether the column was really added, and the rates are copied only then,
    // so VAT rates entered later are not overwritten. The default of 1 already suits rows with
    // ARFOLYAM 1: a row with 250 gets 250, while one with NULL fails the condition and keeps 1,
    // which the NOT NULL column requires.
    for (const QString& t : {QStringLiteral("KIMENO"), QStringLiteral("BEJOVO"), QStringLiteral("KONYV")})
        if (db.AddColumn(t, QStringLiteral("AFAARFOLYAM"),
                         QStringLiteral("double precision NOT NULL DEFAULT 1")))
            db.Fill(t, {{QStringLiteral("AFAARFOLYAM"), QStringLiteral("ARFOLYAM")}},
                    QStringLiteral("ARFOLYAM <> 1"));
    // Outgoing documents all state their VAT in the base currency, whatever currency they are in
    // themselves.
    if (db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("AFAVALUTANEM"),
                     QStringLiteral("varchar(4) NOT NULL DEFAULT ''")))
        db.Exec(QStringLiteral("UPDATE KIMENO SET AFAVALUTANEM = ? WHERE ? <> ''"), {base, base});
    // Incoming documents take their own currency instead. Rows without one are left out and keep
    // the empty default, so no NULL reaches the NOT NULL column.
    if (db.AddColumn(QStringLiteral("BEJOVO"), QStringLiteral("AFAVALUTANEM"),
                     QStringLiteral("varchar(4) NOT NULL DEFAULT ''")))
        db.Exec(
            QStringLiteral("UPDATE BEJOVO SET AFAVALUTANEM = VALUTANEM WHERE COALESCE(VALUTANEM, '') <> ''"));
    // The same CASE serves as value and as condition, which is why base is bound twice. Rows whose
    // result would be empty are not written, as the default already gives them that.
    if (db.AddColumn(QStringLiteral("KONYV"), QStringLiteral("AFAVALUTANEM"),
                     QStringLiteral("varchar(4) NOT NULL DEFAULT ''"))) {
        // The invoice rows state their VAT in the base currency, the others in their own; one pass.
        db.Fill(QStringLiteral("KONYV"),
                {{QStringLiteral("AFAVALUTANEM"),
                  QStringLiteral("CASE WHEN MOZGASKOD = 'S' THEN ? ELSE COALESCE(VALUTANEM, '') END")}},
                QStringLiteral("(CASE WHEN MOZGASKOD = 'S' THEN ? ELSE COALESCE(VALUTANEM, '') END) <> ''"),
                {base, base});
    }
    // This key marks the rest of the step as done. Once it exists, later runs leave the VAT
    // settings as the company has set them and do not touch the ledger currencies again.
    if (c.CompanySettingExists(QStringLiteral("Opcionalis AFA feltuntetese szamlan datumtol")))
        return;
    db.Exec(QStringLiteral(
        "INSERT INTO beallit (cim, ertek) VALUES ('Opcionalis AFA feltuntetese szamlan datumtol', "
        "'2008.01.04.')"));
    if (c.hungarian()) {
        c.WriteCompanySetting(QStringLiteral("Opcionalis AFA feltuntetese szamlan"), QStringLiteral("1"));
        c.WriteCompanySetting(QStringLiteral("Opcionalis AFA valutaneme"), QStringLiteral("Ft"));
    } else {
        // Outside the Hungarian build the ledger's invoice rows do not keep the base currency they
        // were given above: every row is brought to its own currency, with an empty text where it
        // has none.
        c.WriteCompanySetting(QStringLiteral("Opcionalis AFA feltuntetese szamlan"), QStringLiteral("0"));
        c.WriteCompanySetting(QStringLiteral("Opcionalis AFA valutaneme"), QStringLiteral("EUR"));
        db.Exec(QStringLiteral(
            "UPDATE KONYV SET AFAVALUTANEM = COALESCE(VALUTANEM, '') WHERE AFAVALUTANEM IS DISTINCT "
            "FROM COALESCE(VALUTANEM, '')"));
    }
}

// 174. The exchange rate is always shown on invoices.
void step174(TUpgradeContext& c) {
    // The empty fallback differs from "1", so a missing setting is written too; a setting that
    // already is "1" causes no write.
    if (c.CompanySetting(QStringLiteral("Arfolyam megjelenitese szamlan"), QString()) != QLatin1String("1"))
        c.WriteCompanySetting(QStringLiteral("Arfolyam megjelenitese szamlan"), QStringLiteral("1"));
}

// 175.
void step175(TUpgradeContext& c) {
    // The date is that of the first run that finds the key missing, written like 2024.03.05. with
    // a closing dot. Later runs keep it.
    const QString key = QStringLiteral("Szamla lablec frissitesenek datuma (2008)");
    if (!c.CompanySettingExists(key))
        c.db.Exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES (?, ?)"),
                  {key, QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd."))});
}

// 176. Rounding to five.
void step176(TUpgradeContext& c) {
    // The default gives existing rows 0, which lets the column be NOT NULL from the start on
    // tables that already have data.
    for (const QString& t : {QStringLiteral("KIMENO"), QStringLiteral("BEJOVO"), QStringLiteral("FIZMOD")})
        c.db.AddColumn(t, QStringLiteral("KEREKIT05"), QStringLiteral("smallint NOT NULL DEFAULT 0"));
}

// 177. The phone-number function (failures ignored).
void step177(TUpgradeContext& c) {
    if (c.db.RoutineExists(QStringLiteral("GetUgyfelTelefonszam")))
        return;
    // In PostgreSQL a failed statement blocks the rest of its transaction until a rollback. The
    // savepoint limits that rollback to the script, so the upgrade can go on without the function.
    Savepoint sp(c.dm.ADOConnection1);
    try {
        c.RunServerObject(QStringLiteral("GetUgyfelTelefonszam"));
        sp.release();
    } catch (const std::exception&) {
        sp.rollback();
    }
}

// 178.
void step178(TUpgradeContext& c) {
    // The old wording is part of the condition, so a text changed by the company stays as it is.
    c.db.Exec(QStringLiteral(
        "UPDATE SZAMLASZOTAR SET NYELV2 = 'ZTNr/DNr' WHERE KOD = 47 AND NYELV2 = 'VTSZ/SZJ Nr.'"));
}

// 179. Decimals of the euro outside Hungary.
void step179(TUpgradeContext& c) {
    if (c.hungarian())
        return;
    const QList<QVariantList> rows =
        c.db.Rows(QStringLiteral("SELECT kegysegar, knetto FROM valuta WHERE valutanem = 'EUR'"));
    if (rows.isEmpty())
        return;
    // Just two states are changed. With 2 and 2 only AFANELKUL is reset; with 0 and 0 the decimals
    // are raised to 2 as well. A mixed pair such as 2 and 0 counts as a company's own choice and
    // stays. A NULL is read as 0 here.
    const int unit = rows.first()[0].toInt(), net = rows.first()[1].toInt();
    if (unit == 2 && net == 2)
        c.db.Exec(
            QStringLiteral("UPDATE VALUTA SET AFANELKUL = 0 WHERE VALUTANEM = 'EUR' AND AFANELKUL <> 0"));
    else if (unit == 0 && net == 0)
        c.db.Exec(QStringLiteral(
            "UPDATE VALUTA SET KEGYSEGAR = 2, KNETTO = 2, AFANELKUL = 0 WHERE VALUTANEM = 'EUR'"));
}

// 180.
void step180(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("crm_ugyintezo"), QStringLiteral("SZERZODES_TETEL_STATUSZ"),
                   QStringLiteral("int NULL"));
}

// 181. Contract rights and events of the system database.
void step181(TUpgradeContext& c) {
    auto& sys = c.sys;
    // The group is added only if it is absent, and before the rights. The rights are added whether
    // or not there is an event log; only the events below depend on it.
    if (!sys.HasRows(QStringLiteral("SELECT 1 FROM engedelycsoportok WHERE id = 200")))
        c.AddCatalogueGroups({200});
    c.AddCatalogueRights({QStringLiteral("SZERZODES_KIALLITAS"), QStringLiteral("SZERZODES_TORLES"),
                          QStringLiteral("SZERZODES_NYOMTATAS"), QStringLiteral("SZERZODES_LISTABELEPES"),
                          QStringLiteral("SZERZODES_LISTANYOMTATAS"), QStringLiteral("SZERZODES_MODOSITAS")});
    if (!c.host.eventLogCreated() || !sys.TableExists(QStringLiteral("enaploesemenyek")))
        return;
    // The last number goes into kategoria. An event whose code exists keeps its stored name and
    // category, even where they differ from this list.
    static const std::tuple<int, const char*, int> events[] = {
        {22200, "Szerződés kiállítása", 10},      {22201, "Szerződés törlése", 11},
        {22202, "Szerződés nyomtatása", 15},      {22203, "Szerződéslista megtekintése", 13},
        {22204, "Szerződéslista nyomtatása", 14}, {22205, "Szerződés módosítása", 11}};
    for (const auto& [code, name, category] : events)
        if (!sys.HasRows(QStringLiteral("SELECT 1 FROM enaploesemenyek WHERE kod = ?"), {code}))
            sys.Exec(
                QStringLiteral("INSERT INTO enaploesemenyek (kod, megnevezes, kategoria) VALUES (?, ?, ?)"),
                {code, QString::fromUtf8(name), category});
}

// 182. Product properties of contracts (failures ignored).
void step182(TUpgradeContext& c) {
    const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("CEGSZAM"), QStringLiteral("int")},
        {QStringLiteral("GEPSZAM"), QStringLiteral("int")},
        {QStringLiteral("SZERZODESLEJARAT"), QStringLiteral("timestamp(0)")},
        {QStringLiteral("CSOPORT"), QStringLiteral("int")}};
    for (const auto& [column, type] : columns) {
        // Each column has its own savepoint, so a failure on one does not undo those added before
        // it or stop those after it. Columns that exist are passed over before a savepoint is
        // opened.
        if (c.db.HasColumn(QStringLiteral("CRM_SZERZODES_TERMEKJELLEMZO"), column))
            continue;
        Savepoint sp(c.dm.ADOConnection1);
        // Only database errors are swallowed here, unlike step177, which catches every standard
        // exception; anything else leaves the step.
        try {
            c.db.AddColumn(QStringLiteral("CRM_SZERZODES_TERMEKJELLEMZO"), column, type);
            sp.release();
        } catch (const EDbError&) {
            sp.rollback();
        }
    }
}

// 183. The language of the currencies in the English and German builds.
void step183(TUpgradeContext& c) {
    // The German test comes first and decides if both flags should be set. The update covers all
    // currencies, so a different language set by hand for one of them does not survive a run.
    if (c.market().germanLocale)
        c.db.Exec(QStringLiteral("UPDATE valuta SET nyelv = 2 WHERE nyelv IS DISTINCT FROM 2"));
    else if (c.market().english)
        c.db.Exec(QStringLiteral("UPDATE valuta SET nyelv = 1 WHERE nyelv IS DISTINCT FROM 1"));
}

// 184.
void step184(TUpgradeContext& c) {
    // The date of receipt is taken from KELT only when the column is created; a later run cannot
    // overwrite dates entered since.
    if (c.db.AddColumn(QStringLiteral("BEJOVO"), QStringLiteral("KEZHEZVETEL"),
                       QStringLiteral("timestamp(0) NULL")))
        c.db.Exec(QStringLiteral("UPDATE BEJOVO SET KEZHEZVETEL = KELT"));
}

// 185. Incoming invoice rows with a serial number and no VAT code take code 4. The item rows (one
// per ledger row, by its key) are found by their serial number, a comparison whose share the
// server knows, so that it reads only their ledger rows by key instead of testing every one.
void step185(TUpgradeContext& c) {
    // Rows that were changed no longer have code '0', so a repeat skips them. A NULL serial number
    // does not satisfy <> '' and leaves its ledger row alone.
    c.db.Exec(QStringLiteral(
        "UPDATE KONYV SET AFAKOD = '4' WHERE AFAKOD = '0' AND MOZGASKOD = 'Q' AND SORSZAM IN (SELECT "
        "SORSZAM FROM konyv2 WHERE GYARISZAM <> '')"));
}

// 186. Dictionary rows of the partner data; the empty further languages show the Hungarian text.
void step186(TUpgradeContext& c) {
    auto& db = c.db;
    const QList<std::tuple<int, QString, QString, QString>> rows = {
        {58, QStringLiteral("Adószám"), QStringLiteral("Tax ID"), QStringLiteral("Steuernummer")},
        {59, QStringLiteral("Tel"), QStringLiteral("Phone"), QStringLiteral("Tel")},
        {60, QStringLiteral("Ügyfélkód"), QStringLiteral("Client ID"), QStringLiteral("Kundenkode")}};
    // The codes 58 to 60 are inserted explicitly, which does not advance the sequence of an
    // identity column. SyncIdentity follows, but only if something was inserted, so that the next
    // generated code does not run into these.
    bool inserted = false;
    for (const auto& [code, hu, en, de] : rows)
        if (!db.HasRows(QStringLiteral("SELECT 1 FROM szamlaszotar WHERE kod = ?"), {code})) {
            db.Exec(
                QStringLiteral("INSERT INTO szamlaszotar (kod, nyelv0, nyelv1, nyelv2) VALUES (?, ?, ?, ?)"),
                {code, hu, en, de});
            inserted = true;
        }
    if (inserted)
        db.SyncIdentity(QStringLiteral("szamlaszotar"), QStringLiteral("kod"));
    // The loop fills the whole dictionary, not just the three rows above. For n = 3 an empty cell
    // beside 'Adószám' becomes 'Nyelv3/Adószám', cut to 70 characters. Once filled, the cell no
    // longer follows changes of nyelv0.
    for (int n = 3; n <= 5; ++n)
        db.Exec(QStringLiteral(
                    "UPDATE szamlaszotar SET nyelv%1 = left('Nyelv%1/' || COALESCE(nyelv0, ''), 70) WHERE "
                    "COALESCE(nyelv%1, '') = ''")
                    .arg(n));
}

// 187.
void step187(TUpgradeContext& c) {
    if (c.db.TableExists(QStringLiteral("UGYFEL1")))
        c.db.AddColumn(QStringLiteral("UGYFEL1"), QStringLiteral("GGUID"), QStringLiteral("bytea NULL"));
}

// 188. Currency decimals of a fresh company.
void step188(TUpgradeContext& c) {
    auto& db = c.db;
    // A company counts as fresh only while all four tables are empty; a single row in one of them
    // ends the step, since changed decimals would then affect existing data.
    for (const char* t : {"ugyfel1", "aru1", "konyv", "arfolyam"})
        if (db.HasRows(QStringLiteral("SELECT 1 FROM ") + QString::fromLatin1(t)))
            return;
    const QList<QVariantList> rows =
        db.Rows(QStringLiteral("SELECT valutakod, valutanem FROM valuta ORDER BY valutakod"));
    // The currency list must be exactly the pair 1 = Ft and 2 = EUR; a third currency or another
    // name means that someone has edited it. The size is tested first, which keeps the row
    // accesses after it within range.
    if (rows.size() == 2 && rows[0][0].toInt() == 1 &&
        rows[0][1].toString().trimmed() == QLatin1String("Ft") && rows[1][0].toInt() == 2 &&
        rows[1][1].toString().trimmed() == QLatin1String("EUR"))
        db.Exec(QStringLiteral(
            "UPDATE VALUTA SET KEGYSEGAR = 2, KAFA = 2, KNETTO = 2, KBRUTTO = 2, KVBRUTTO = 2 WHERE "
            "VALUTAKOD = 2 AND (KEGYSEGAR, KAFA, KNETTO, KBRUTTO, KVBRUTTO) IS DISTINCT FROM (2, 2, 2, "
            "2, 2)"));
}

// 189. The 18 percent rate, in every build.
void step189(TUpgradeContext& c) {
    // The rate is looked for by its percentage, so an 18 percent rate under another code is
    // enough. The last argument lifts the Hungarian restriction of appendRate.
    if (!c.db.HasRows(QStringLiteral("SELECT 1 FROM afakulcs WHERE kulcs = 18")))
        appendRate(c, 20, QStringLiteral("20"), 18.0, QStringLiteral("18%"), QStringLiteral("18%-os ÁFA"),
                   true, false);
}

// 190. VAT order: the 25 percent rate before the 20 percent rate and the 18 percent rate (code 20)
// first. The renumbering is done once: when code 20 is first and, in the Hungarian build, once the
// 27 percent rate of step 195 has taken the first place, the order stays as it is.
void step190(TUpgradeContext& c) {
    auto& db = c.db;
    const QList<QVariantList> rows =
        db.Rows(QStringLiteral("SELECT kulcs, sorszam FROM afakulcs WHERE kulcs IN (25, 20) ORDER BY kulcs"));
    // The query sorts by rate, so the first row is the 20 percent rate and the second the 25. With
    // 20 at place 1 and 25 at place 2 the two numbers are exchanged; afterwards the condition is
    // false, so a repeat does not swap them back.
    if (rows.size() == 2 && rows[0][1].toInt() < rows[1][1].toInt()) {
        const int s20 = rows[0][1].toInt(), s25 = rows[1][1].toInt();
        db.Exec(QStringLiteral("UPDATE afakulcs SET sorszam = ? WHERE kulcs = 20"), {s25});
        db.Exec(QStringLiteral("UPDATE afakulcs SET sorszam = ? WHERE kulcs = 25"), {s20});
    }
    // Without these tests every run would push the numbers up by one more. Code 27 has to be asked
    // for as well, because step195 moves code 20 from place 1 to 2, which would otherwise look as
    // if the renumbering had not been done.
    if (db.HasRows(QStringLiteral("SELECT 1 FROM afakulcs WHERE kod = '27'")) ||
        db.HasRows(QStringLiteral("SELECT 1 FROM afakulcs WHERE kod = '20' AND sorszam = 1")))
        return;
    db.Exec(QStringLiteral("UPDATE AFAKULCS SET SORSZAM = SORSZAM + 1 WHERE SORSZAM > 1"));
    db.Exec(QStringLiteral("UPDATE AFAKULCS SET SORSZAM = 1 WHERE KOD = '20'"));
}

// 191. The global location number and the customer view in its current form.
void step191(TUpgradeContext& c) {
    // The column is added before the view is built again, so that the view can include it. IF
    // EXISTS lets a database without the view pass. The view is rebuilt on every run of the step.
    c.db.AddColumn(QStringLiteral("UGYFEL1"), QStringLiteral("GLN"), QStringLiteral("varchar(20) NULL"));
    c.db.Exec(QStringLiteral("DROP VIEW IF EXISTS UGYFELVIEW"));
    c.RunServerObject(QStringLiteral("UGYFELVIEW"));
}

// 192.
void step192(TUpgradeContext& c) {
    // Only the width of 10 is changed, so a column that has been widened already, to 30 or
    // otherwise, keeps its width.
    if (c.db.CharLength(QStringLiteral("ugyfel1"), QStringLiteral("ugyfeltermekkod")) == 10)
        c.db.AlterColumn(QStringLiteral("ugyfel1"), QStringLiteral("ugyfeltermekkod"),
                         QStringLiteral("varchar(30)"), Nullability::Null);
}

// 193. Hyperlinks of partners and documents.
void step193(TUpgradeContext& c) {
    // BY DEFAULT lets Kod be generated or given explicitly, for instance when rows are copied from
    // elsewhere. A table that exists already is left as it is.
    c.db.CreateTableIfMissing(
        QStringLiteral("HIPERLINKEK"),
        QStringLiteral("Kod int GENERATED BY DEFAULT AS IDENTITY NOT NULL, Azonosito varchar(100) NULL, "
                       "Tipus varchar(10) NULL, Hiperlink varchar(500) NULL"));
}

// 194.
void step194(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("aru3"), QStringLiteral("szarmazasiorszag"),
                   QStringLiteral("varchar(50) NULL"));
}

// 195. The 27 percent rate, first in the list (Hungarian build).
void step195(TUpgradeContext& c) {
    auto& db = c.db;
    // This return protects the renumbering below as well: it moves every row and must happen only
    // once.
    if (!c.hungarian() || db.HasRows(QStringLiteral("SELECT 1 FROM afakulcs WHERE kod = '27'")))
        return;
    // The new rate first goes to the end, then all rows move up by one, then it takes place 1.
    // With 1 to 21 in use it gets 22, the others become 2 to 22, and its own 23 is given up, so no
    // gap remains. An empty table starts at 1.
    const int next = db.Scalar(QStringLiteral("SELECT COALESCE(max(sorszam), 0) + 1 FROM afakulcs")).toInt();
    appendRate(c, next, QStringLiteral("27"), 27, QStringLiteral("27%"), QStringLiteral("27%-os ÁFA"), true);
    db.Exec(QStringLiteral("UPDATE afakulcs SET sorszam = sorszam + 1"));
    db.Exec(QStringLiteral("UPDATE afakulcs SET sorszam = 1 WHERE kod = '27'"));
}

// 196. Reverse charge under code 16 (Hungarian build); the rows that used code 16 before move to
// the code of its old letter code.
void step196(TUpgradeContext& c) {
    auto& db = c.db;
    if (!c.hungarian())
        return;
    const QList<QVariantList> rows = db.Rows(QStringLiteral("SELECT betukod FROM afakulcs WHERE kod = '16'"));
    // Without a code 16 there is nothing to convert, and the letters FAD mean that it already is
    // the reverse-charge rate.
    if (rows.isEmpty() || rows.first()[0].toString() == QLatin1String("FAD"))
        return;
    // The old letters are kept before the update replaces them, as they are the only link to the
    // rate that the existing rows really meant.
    const QString oldLetters = rows.first()[0].toString();
    // Once code 16 reads FAD, a later run returns at the check above. This change and the moves of
    // the rows at the end therefore have to take effect together.
    db.Exec(QStringLiteral(
        "UPDATE afakulcs SET kulcs = 0, betukod = 'FAD', megnevezes = 'Fordított adózás', rejtett = 0 "
        "WHERE kod = '16'"));
    // This makes sure that letters ATE have a rate to move to, unless code 21 is already in use.
    appendRate(c, 21, QStringLiteral("21"), 0, QStringLiteral("ATE"), QStringLiteral("adómentes termékexp."),
               false);
    // Code 16 has its new letters by now, so the search cannot return the row that is being
    // vacated.
    const QList<QVariantList> found =
        db.Rows(QStringLiteral("SELECT kod FROM afakulcs WHERE betukod = ?"), {oldLetters});
    // Exactly one rate is a clear target. Several are ambiguous and abort the upgrade, and so does
    // none, except for the letters ATE: there code 21 exists under other letters, or appendRate
    // would have added it, and it is used as the target.
    if (found.size() != 1 && (found.size() > 1 || oldLetters != QLatin1String("ATE")))
        throw EAbort(MessageText::keyed(QStringLiteral("MSG_HIBAS_AFAKULCSTORZS")));
    const QString code = found.isEmpty() ? QStringLiteral("21") : found.first()[0].toString();
    // The rows move only in the run that converts the code. Rows entered with code 16 afterwards
    // mean reverse charge and must keep it.
    db.Exec(QStringLiteral("UPDATE konyv SET afakod = ? WHERE afakod = '16'"), {code});
    // The cast lets the comparison with '16' work even if this table does not store the code as
    // text.
    db.Exec(QStringLiteral("UPDATE crm_szerzodestetel SET afakod = ? WHERE afakod::text = '16'"), {code});
}

} // namespace

// The order counts, because steps build on earlier ones: 165 and 167 add the codes 21 and 16 that
// 168 names, and 189 adds the code 20 that 190 moves to the front. A step's number has to stay
// paired with its function.
QList<TUpgradeStep> UpgradeSteps161() {
    return {{161, step161}, {162, step162}, {163, step163}, {164, step164}, {165, step165}, {166, step166},
            {167, step167}, {168, step168}, {169, step169}, {170, step170}, {171, step171}, {172, step172},
            {173, step173}, {174, step174}, {175, step175}, {176, step176}, {177, step177}, {178, step178},
            {179, step179}, {180, step180}, {181, step181}, {182, step182}, {183, step183}, {184, step184},
            {185, step185}, {186, step186}, {187, step187}, {188, step188}, {189, step189}, {190, step190},
            {191, step191}, {192, step192}, {193, step193}, {194, step194}, {195, step195}, {196, step196}};
}

} // namespace cv
