// SPDX-License-Identifier: LicenseRef-Corvantis
// The program's own company-database upgrade steps, numbered on from the 196 of the series. They carry
// into existing companies what the program adds to the schema: the closing steps that bring an upgraded
// schema to the current form (columns no step adds, types and defaults the steps give otherwise, a view
// no step creates), the rights of the installation's logins, indexes. The rules are those of the list:
// each step runs in a transaction of its own, probes the catalogue of its own schema before it changes
// anything (so that a rerun changes nothing), and the current form's definitions under core/schema/
// hold the same objects, so that a new company and an upgraded one are equal
// (tests/core/data/old_form.sql takes the objects away from the current form again, and the upgrade of
// that old form must give them back).
#include "common/TextHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "core/schema/CompanySchema.h"
#include "core/schema/SchemaScripts.h"
#include "core/upgrade/TUpgradeContext.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/SystemSchema.h"

#include <QRegularExpression>
#include <tuple>

namespace cv {

namespace {

using Nullability = TUpgradeToolkit::Nullability;

void ensureType(TUpgradeContext& c, const QString& table, const QString& column, const QString& type) {
    const ColumnInfo info = c.db.Column(table, column);
    if (info.exists && info.formatType != type)
        c.db.AlterColumn(table, column, type);
}

void ensureDefault(TUpgradeContext& c, const QString& table, const QString& column, const QString& value) {
    const ColumnInfo info = c.db.Column(table, column);
    if (info.exists && info.defaultExpr.isEmpty())
        c.db.SetDefault(table, column, value);
}

// 197. The current form of the columns and views that the earlier steps leave otherwise.
void step197(TUpgradeContext& c) {
    auto& db = c.db;
    db.AddColumn(QStringLiteral("ARUCSOM"), QStringLiteral("TERMEKDIJSZOVEGESEN"),
                 QStringLiteral("text NOT NULL DEFAULT '0'"));
    db.AddColumn(QStringLiteral("GYARTAS_TETEL"), QStringLiteral("KULKESZLETERTEK"),
                 QStringLiteral("double precision NOT NULL DEFAULT 0"));
    db.AddColumn(QStringLiteral("KONYV_KTKOD"), QStringLiteral("KT_INFO_TETELES"),
                 QStringLiteral("smallint NOT NULL DEFAULT 0"));
    if (db.TableExists(QStringLiteral("tevekenysegek")))
        db.AddColumns(QStringLiteral("TEVEKENYSEGEK"),
                      {{QStringLiteral("LAN3"), QStringLiteral("varchar(300)")},
                       {QStringLiteral("LAN4"), QStringLiteral("varchar(300)")},
                       {QStringLiteral("LAN5"), QStringLiteral("varchar(300)")},
                       {QStringLiteral("LAN6"), QStringLiteral("varchar(300)")}});
    // The steps write float(8), a single-precision number; the list prices are double precision, the
    // four of them given it by one rewrite of the table.
    db.AlterColumnTypes(QStringLiteral("aru2p"),
                        {QStringLiteral("vnetto1"), QStringLiteral("vnetto2"), QStringLiteral("vnetto3"),
                         QStringLiteral("vnetto4")},
                        QStringLiteral("double precision"));
    // A CRM right records the day it was given; the language of a base text is a small number.
    ensureType(c, QStringLiteral("crm_engedelyek"), QStringLiteral("rogz_datum"), QStringLiteral("date"));
    ensureType(c, QStringLiteral("szoalap"), QStringLiteral("nyelvkod"), QStringLiteral("smallint"));
    ensureDefault(c, QStringLiteral("arajanlat"), QStringLiteral("megrendeles"), QStringLiteral("0"));
    ensureDefault(c, QStringLiteral("gyartas_fejlec"), QStringLiteral("rontott"), QStringLiteral("0"));
    ensureDefault(c, QStringLiteral("gyartas_fejlec"), QStringLiteral("torolt"), QStringLiteral("0"));
    ensureDefault(c, QStringLiteral("penztargep_blokk"), QStringLiteral("rontott"), QStringLiteral("0"));
    if (!db.ViewExists(QStringLiteral("view1")))
        c.RunServerObject(QStringLiteral("view1"));
}

// 198. The rights of the installation's logins: the ordinary login reads ENGEDELYEK and adds to the
// company's event log but changes neither, and the schema's routines run for the installation's
// logins only (a schema made before these rights were given keeps them otherwise).
void step198(TUpgradeContext& c) {
    const QString prefix = InstallationPrefix(c.dm);
    if (prefix.isEmpty())
        return;
    // A schema outside an installation (no roles of the prefix) keeps its rights.
    if (c.db.Count(
            QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname IN (?, ?, ?)"),
            {gatekeeper::UserRole(prefix), gatekeeper::OwnerRole(prefix), gatekeeper::AdminRole(prefix)}) < 3)
        return;
    c.db.beforeChange();
    gatekeeper::GrantCompanyRights(c.dm.ADOConnection1, prefix, c.dm.ADOConnection1.schema());
}

// Every user of the system and every position (0, the users in none, among them) without a CRM
// rights row gets one that gives every right.
void grantEveryCrmRight(TUpgradeContext& c) {
    const QString system = c.dm.RendszerConnection.schema().toLower();
    QStringList subjects{QStringLiteral("SELECT NULL::varchar, 0")};
    if (c.db.TableExists(QStringLiteral("crm_beosztas")))
        subjects << QStringLiteral("SELECT NULL::varchar, kod FROM crm_beosztas");
    if (DbConnection::IsValidSchemaName(system) &&
        c.db.HasRows(QStringLiteral("SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(?) AND "
                                    "attname = 'kod' AND NOT attisdropped"),
                     {system + QStringLiteral(".felhasznalok")}))
        subjects << QStringLiteral("SELECT CAST(kod AS varchar), NULL::integer FROM %1.felhasznalok WHERE "
                                   "kod IS NOT NULL")
                        .arg(system);
    c.db.Exec(
        QStringLiteral("INSERT INTO crm_engedelyek (felh_kod, csoport_kod, letrehozas, modositas, torles, "
                       "rogzito, rogz_datum) SELECT s.felh, s.csop, 'I', 'M', 'M', 'Frissítés', current_date "
                       "FROM (%1) s (felh, csop) WHERE NOT EXISTS (SELECT 1 FROM crm_engedelyek e WHERE "
                       "(s.felh IS NOT NULL AND e.felh_kod = s.felh) OR (s.felh IS NULL AND "
                       "e.csoport_kod = s.csop))")
            .arg(subjects.join(QStringLiteral(" UNION "))));
}

// 199. The program's own indexes: a document's item rows and a product's ledger (the stock
// routines), a product's receipts newest first with their quantities and purchase prices (the FIFO
// cost and the stock valuation read them from the index alone), and the orders of the product and
// customer browses, whose pages are read from the index instead of sorting the whole table.
void step199(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateIndex(QStringLiteral("konyv"), QStringLiteral("IX_KONYV_BIZONYLATSZAM"),
                   QStringLiteral("BIZONYLATSZAM, MOZGASKOD"));
    db.CreateIndex(QStringLiteral("konyv"), QStringLiteral("IX_KONYV_ARUKOD"),
                   QStringLiteral("ARUKOD, SORSZAM"));
    db.CreateIndexAs(QStringLiteral("konyv"), QStringLiteral("IX_KONYV_BEVETEL"),
                     QStringLiteral("ON KONYV (ARUKOD, SORSZAM DESC) INCLUDE (MENNYISEG, BESZERZESIAR) WHERE "
                                    "RONTOTT = 0 AND MOZGASKOD IN ('B', 'Q')"));
    db.CreateIndex(QStringLiteral("aru3"), QStringLiteral("IX_ARU3_MEGNEVEZES"),
                   QStringLiteral("MEGNEVEZES, KOD"));
    db.CreateIndex(QStringLiteral("ugyfel1"), QStringLiteral("IX_UGYFEL1_NEV"), QStringLiteral("NEV, KOD"));
}

// 200. The indexes the customer list, the customer editor, the links panel and the period discounts
// read by: the customer's own code, the further addresses of a customer, the links of a record, the
// discounts of a customer.
void step200(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateIndex(QStringLiteral("ugyfel1"), QStringLiteral("IX_UGYFEL1_UGYFELTERMEKKOD"),
                   QStringLiteral("UGYFELTERMEKKOD"));
    db.CreateIndex(QStringLiteral("ugyfel3"), QStringLiteral("IX_UGYFEL3_KOD"), QStringLiteral("KOD"));
    db.CreateIndex(QStringLiteral("hiperlinkek"), QStringLiteral("IX_HIPERLINKEK_TIPUS_AZONOSITO"),
                   QStringLiteral("TIPUS, AZONOSITO"));
    db.CreateIndex(QStringLiteral("egyedi_engedmenyek"), QStringLiteral("IX_EGYEDI_ENGEDMENYEK_UGYFELKOD"),
                   QStringLiteral("UGYFELKOD"));
}

// 201. The indexes the product list sorts and searches by: the product code and the article number,
// each followed by the product id, so that a page in that order comes from the index (the name is
// step 199's); the upper-cased code, name and article number for the filter's "begins with"
// conditions; and the look-up of the recipes a component belongs to.
void step201(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateIndex(QStringLiteral("aru1"), QStringLiteral("IX_ARU1_ARUKOD"), QStringLiteral("ARUKOD, KOD"));
    db.CreateIndex(QStringLiteral("aru3"), QStringLiteral("IX_ARU3_CIKKSZAM"),
                   QStringLiteral("CIKKSZAM, KOD"));
    db.CreateIndex(QStringLiteral("aru1"), QStringLiteral("IX_ARU1_ARUKOD_UPPER"),
                   QStringLiteral("upper(ARUKOD) text_pattern_ops"));
    db.CreateIndex(QStringLiteral("aru3"), QStringLiteral("IX_ARU3_MEGNEVEZES_UPPER"),
                   QStringLiteral("upper(MEGNEVEZES) text_pattern_ops"));
    db.CreateIndex(QStringLiteral("aru3"), QStringLiteral("IX_ARU3_CIKKSZAM_UPPER"),
                   QStringLiteral("upper(CIKKSZAM) text_pattern_ops"));
    db.CreateIndex(QStringLiteral("alkatreszek"), QStringLiteral("IX_ALKATRESZEK_ALKATRESZKOD"),
                   QStringLiteral("ALKATRESZKOD"));
}

// 202. The right of voiding a stock document, which the catalogue lacked; an installation made
// before it gets it here (a new one with its group).
void step202(TUpgradeContext& c) {
    c.AddCatalogueRights({QStringLiteral("KONYVELES_RONTAS")});
}

// 203. The production list's conditions: the kind of document and its closing dates.
void step203(TUpgradeContext& c) {
    c.db.CreateIndex(QStringLiteral("gyartas_fejlec"), QStringLiteral("IX_GYARTAS_FEJLEC_TIPUS_ZARODATUM"),
                     QStringLiteral("TIPUS, ZARODATUM"));
}

// 204. The right of printing the list of serial numbers in stock, which the catalogue lacked.
void step204(TUpgradeContext& c) {
    c.AddCatalogueRights({QStringLiteral("GYARISZAMOKRAKTARON_LISTANYOMTATAS")});
}

// 205. The invoice lists' orders and conditions: the invoice number order, the issue date and the
// customer of outgoing invoices, and the payments of an invoice.
void step205(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateIndex(QStringLiteral("kimeno"), QStringLiteral("IX_KIMENO_SZAMLAEV_SZAMLASORSZAM"),
                   QStringLiteral("SZAMLAEV, SZAMLASORSZAM"));
    db.CreateIndex(QStringLiteral("kimeno"), QStringLiteral("IX_KIMENO_KELT"), QStringLiteral("KELT"));
    db.CreateIndex(QStringLiteral("kimeno"), QStringLiteral("IX_KIMENO_UGYFELKOD"),
                   QStringLiteral("UGYFELKOD"));
    db.CreateIndex(QStringLiteral("kkiegy"), QStringLiteral("IX_KKIEGY_SZAMLASZAM"),
                   QStringLiteral("SZAMLASZAM"));
}

// 206. The English name of the base warehouse, which earlier companies were seeded with a letter
// short; a name the office has changed stays as it is.
void step206(TUpgradeContext& c) {
    c.db.Exec(QStringLiteral("UPDATE raktar SET megnevezes2 = 'Base warehouse' WHERE kod = 1 AND "
                             "rtrim(megnevezes2) = 'Base warehous'"));
}

// The finite-number block's work split into statements of their own, each a block that adds the
// missing constraints of its tables as the block does (all of a table's checks validated in one
// statement; where a row refuses, all of them unvalidated): the largest table alone, the second
// largest alone, the others together; the largest is read on the step's connection while the others
// are read one after the other on a connection beside it (the ledger's checks take longer than the
// others' together, which a second connection beside them would not shorten). Empty when the largest table is
// below the bulk size (one statement reads a small company's tables faster than connections are opened for
// them), when the block's tables need at most one statement, or when the block has no query of its tables to
// read.
QStringList finiteNumberParts(TUpgradeContext& c, const QString& block) {
    static const QRegularExpression tablesQuery(
        QStringLiteral("\\bFOR\\s+t\\s+IN\\s+(SELECT\\b.*?)\\s+LOOP\\b"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = tablesQuery.match(block);
    if (!found.hasMatch())
        return {};
    const QList<QVariantList> parts = c.db.Rows(
        QStringLiteral("WITH f AS (") + found.captured(1) +
        QStringLiteral(
            "), s AS (SELECT f.tab, f.adds, f.adds_unvalidated, CASE WHEN t.reltuples < 0 THEN "
            "pg_relation_size(t.oid) / 100 ELSE t.reltuples END AS estimate FROM f JOIN pg_class t ON "
            "t.relname = f.tab AND t.relkind = 'r' JOIN pg_namespace ns ON ns.oid = t.relnamespace AND "
            "ns.nspname = current_schema()), r AS (SELECT s.*, least(row_number() OVER (ORDER BY "
            "s.estimate DESC, s.tab), 3) AS part FROM s) SELECT max(r.estimate), 'DO ' || "
            "quote_literal('BEGIN ' || string_agg(format('BEGIN EXECUTE %L; EXCEPTION WHEN "
            "check_violation THEN EXECUTE %L; END;', format('ALTER TABLE %I %s', r.tab, r.adds), "
            "format('ALTER TABLE %I %s', r.tab, r.adds_unvalidated)), ' ' ORDER BY r.tab) || ' END') "
            "FROM r GROUP BY r.part ORDER BY r.part"));
    if (parts.size() < 2 || VariantToFloat(parts.at(0).at(0)) < TUpgradeToolkit::BulkRows())
        return {};
    QStringList statements;
    for (const QVariantList& part : parts)
        statements << part.at(1).toString();
    return statements;
}

// 207. Amounts and quantities of the documents and the stock refuse NaN and the infinities: the
// constraints of the current form's block (core/schema/tables/09_finite_numbers.sql), which adds only
// what is missing. A table already holding such a value takes its constraints unvalidated. Where the
// ledger is large, its tables are read side by side on connections of their own: the largest in the
// step's transaction, the others committed before it (a run stopped between them finds their
// constraints there and adds the rest).
void step207(TUpgradeContext& c) {
    c.db.beforeChange();
    const QString block = SchemaScripts::Text(QStringLiteral("tables/09_finite_numbers.sql"));
    const QStringList parts = finiteNumberParts(c, block);
    if (parts.isEmpty())
        c.dm.ADOConnection1.exec(block);
    else
        c.db.RunBeside(parts, 2);
}

// 208. The rights of the CRM's rights tables and change log and of the company's event log, as the
// installation's logins have them now (GrantCompanyRights): the CRM rights and the incoming-invoice
// group permissions read only, the CRM log append-only, the event log read only with its ids always
// generated and its rows written through the system's EsemenyRogzit.
void step208(TUpgradeContext& c) {
    step198(c);
}

// 209. The stock of a warehouse at the end of a day gives the goods of a receipt reversal ("I", the
// copy of a till sale that an invoice made from the receipt takes back) back to its FORRAS, the
// warehouse, as the stock table does, instead of to its CEL, the customer.
void step209(TUpgradeContext& c) {
    if (!c.db.RoutineSource(QStringLiteral("KartonRakkesz"))
             .contains(QLatin1String(CompanySchema::KartonRakkeszVersion)))
        c.RunServerObject(QStringLiteral("KartonRakkesz"));
}

// 210. The English and German names of the standard code-list rows that step 152 left with the
// Hungarian names (it added the language columns as copies and then looked for empty ones); rows the
// user renamed keep their names. The 20 % and waste rates get back their own names in the further
// languages where an earlier form of step 168 gave them those of the export and reverse-charge rates.
void step210(TUpgradeContext& c) {
    NameStandardCodeListRows(c);
    if (!c.hungarian())
        return;
    for (const auto& [code, wrong] : {qMakePair(QStringLiteral("13"), QStringLiteral("Adómentes termékexp.")),
                                      qMakePair(QStringLiteral("14"), QStringLiteral("Fordított adózás"))})
        c.db.Exec(
            QStringLiteral("UPDATE afakulcs SET megnevezes2 = megnevezes, megnevezes3 = megnevezes, "
                           "megnevezes4 = megnevezes, megnevezes5 = megnevezes, megnevezes6 = megnevezes "
                           "WHERE kod = ? AND megnevezes <> ? AND (megnevezes2, megnevezes3, megnevezes4, "
                           "megnevezes5, megnevezes6) = (?, ?, ?, ?, ?)"),
            {code, wrong, wrong, wrong, wrong, wrong, wrong});
}

// 214. The invoice list's orders by issue date, by invoice number and by customer name, each followed
// by the invoice number (a page is read from the index by the sort values of the page before it
// instead of reading and dropping every row before it), the customer name's "begins with" without
// regard to case, and the corrective invoices of an advance invoice, whose remaining amounts its own
// sums.
void step214(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateIndex(QStringLiteral("kimeno"), QStringLiteral("IX_KIMENO_LISTA_KELT"),
                   QStringLiteral("KELT, (coalesce(SZAMLASORSZAM, 0)), SZAMLASZAM"));
    db.CreateIndex(QStringLiteral("kimeno"), QStringLiteral("IX_KIMENO_LISTA_SORSZAM"),
                   QStringLiteral("SZAMLAEV, (coalesce(SZAMLASORSZAM, 0)), SZAMLASZAM"));
    db.CreateIndex(QStringLiteral("kimeno"), QStringLiteral("IX_KIMENO_LISTA_NEV"),
                   QStringLiteral("(split_part(coalesce(EGYEDICIM, ''), chr(13), 1)), SZAMLASZAM"));
    db.CreateIndex(
        QStringLiteral("kimeno"), QStringLiteral("IX_KIMENO_NEV_UPPER"),
        QStringLiteral("(upper(split_part(coalesce(EGYEDICIM, ''), chr(13), 1))) text_pattern_ops"));
    // Only the corrective invoices, the few that name one: the server then knows that an invoice has
    // hardly any, and costs the look-up as the index answers it.
    if (!db.IndexExists(QStringLiteral("kimeno"), QStringLiteral("IX_KIMENO_HELYESBITOSZAM")))
        db.Exec(QStringLiteral(
            "CREATE INDEX IX_KIMENO_HELYESBITOSZAM ON KIMENO (HELYESBITOSZAM) WHERE HELYESBITOSZAM <> ''"));
}

// 220. The CRM's print rights of the inquiry history and of the inquiry-result report, which the
// catalogue lacked; the indexes the inquiry list and the calendar read by (the start of an inquiry),
// and those of the contract list (the conclusion date) and of a contract's items.
void step220(TUpgradeContext& c) {
    c.AddCatalogueRights({QStringLiteral("MEGKERESESTORTENET_NYOMTATAS"),
                          QStringLiteral("MEGKERESESEREDMENY_LISTANYOMTATAS")});
    auto& db = c.db;
    db.CreateIndex(QStringLiteral("crm_megkereses"), QStringLiteral("IX_CRM_MEGKERESES_KEZDOIDOPONT"),
                   QStringLiteral("KEZDOIDOPONT, KOD"));
    db.CreateIndex(QStringLiteral("crm_szerzodes"), QStringLiteral("IX_CRM_SZERZODES_KELT"),
                   QStringLiteral("KELT, KOD"));
    db.CreateIndex(QStringLiteral("crm_szerzodestetel"), QStringLiteral("IX_CRM_SZERZODESTETEL_SZERZODESKOD"),
                   QStringLiteral("SZERZODESKOD"));
}

// 228. What the CRM's rights rest on, out of the shared login's reach: the clerks and positions are
// written through CrmTorzsIras (step 198's rights then take the tables' writes from the ordinary
// login), and the inquiries' change log is numbered by its sequence alone, each number once (rows that
// share a number, or were written with one of their own, get new ones from the sequence). A subject
// without a rights row now has no right where it had every one: on the step's first run (the log's
// numbers were still open to the writer) every user and position without a row gets one giving every
// right, so that nobody loses what he could do; subjects made later get what the administrator gives.
void step228(TUpgradeContext& c) {
    auto& db = c.db;
    c.RunServerObject(QStringLiteral("CrmTorzsIras"));
    const QString log = QStringLiteral("crm_megkereses_log");
    if (db.TableExists(log)) {
        const bool firstRun =
            db.Scalar(QStringLiteral("SELECT attidentity = 'd' FROM pg_attribute WHERE attrelid = "
                                     "to_regclass('crm_megkereses_log') AND attname = 'kod'"))
                .toBool();
        if (firstRun && db.TableExists(QStringLiteral("crm_engedelyek")))
            grantEveryCrmRight(c);
        const QString sequence =
            QStringLiteral("pg_get_serial_sequence('crm_megkereses_log', 'kod')::regclass");
        db.Exec(QStringLiteral("SELECT setval(%1, max(kod)) FROM crm_megkereses_log HAVING max(kod) > "
                               "coalesce(pg_sequence_last_value(%1), 0)")
                    .arg(sequence));
        if (db.HasRows(QStringLiteral("SELECT 1 FROM crm_megkereses_log GROUP BY kod HAVING count(*) > 1")))
            db.Exec(
                QStringLiteral("UPDATE crm_megkereses_log SET kod = nextval(%1) WHERE ctid IN (SELECT ctid "
                               "FROM (SELECT ctid, row_number() OVER (PARTITION BY kod ORDER BY ctid) AS n "
                               "FROM crm_megkereses_log) d WHERE d.n > 1)")
                    .arg(sequence));
        if (firstRun)
            db.Exec(QStringLiteral("ALTER TABLE crm_megkereses_log ALTER COLUMN kod SET GENERATED ALWAYS"));
        db.AddPrimaryKey(log, QStringLiteral("PK_CRM_MEGKERESES_LOG"), QStringLiteral("KOD"));
    }
    step198(c);
}

// 360. The English and German names of the seeded VAT rates and of the cash register's till, item
// collectors and payment modes, which earlier companies were seeded with in Hungarian only; a name
// the office has changed stays as it is (the current form's seed script, which changes only the
// names still as seeded).
void step360(TUpgradeContext& c) {
    c.db.beforeChange();
    c.dm.ADOConnection1.exec(QStringLiteral("SELECT set_config('cv.market', ?, true)"),
                             {c.hungarian() ? QStringLiteral("hu") : QStringLiteral("en")});
    c.dm.ADOConnection1.exec(SchemaScripts::Text(QStringLiteral("seed/07_language_names.sql")));
}

// 361. The delivery notes received from other companies, each booked once (the transfer of the
// maintenance program refuses a note it finds here).
void step361(TUpgradeContext& c) {
    c.db.CreateTableIfMissing(
        QStringLiteral("SZALLEV_ATVETEL"),
        QStringLiteral("FELADO varchar(100) NOT NULL, BIZONYLATSZAM varchar(20) NOT NULL, "
                       "BIZONYLAT integer NOT NULL, DATUM timestamp(3) NOT NULL, "
                       "CONSTRAINT PK_SZALLEV_ATVETEL PRIMARY KEY (FELADO, BIZONYLATSZAM)"));
}

// 386. The fee lines of an item row found by the row (the save of a line with a product fee, the
// invoice print's fee sums), and the few invoices with warranty data, which every opening of the
// invoice lists asks about (without the index the question read the whole table when none had any).
void step386(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateIndex(QStringLiteral("konyv_ktkod"), QStringLiteral("IX_KONYV_KTKOD_KONYVSORSZAM"),
                   QStringLiteral("KONYVSORSZAM"));
    for (const auto& [table, index, key] :
         {std::tuple{QStringLiteral("kimeno"), QStringLiteral("IX_KIMENO_GARANCIA"),
                     QStringLiteral("SZAMLASZAM")},
          std::tuple{QStringLiteral("bejovo"), QStringLiteral("IX_BEJOVO_GARANCIA"), QStringLiteral("KOD")}})
        db.CreateIndexAs(
            table, index,
            QStringLiteral("ON %1 (%2) WHERE GARANCIALIS IS NOT NULL OR JOTELJESITES IS NOT NULL "
                           "OR GARANCIALIS_HATARIDO IS NOT NULL")
                .arg(table.toUpper(), key));
}

// 393. The document language of a delivery note, as offers, orders and invoices have one: a note
// made from a confirmation prints in the confirmation's language. The notes made before have none
// (null) and print in the program's language, as they always did; every save writes the language.
// A schema that got the column with the default 0 loses that default.
void step393(TUpgradeContext& c) {
    const QString table = QStringLiteral("KSZALLITO"), column = QStringLiteral("NYELV");
    if (!c.db.AddColumn(table, column, QStringLiteral("smallint")) &&
        !c.db.Column(table, column).defaultExpr.isEmpty())
        c.db.DropDefault(table, column);
}

// 394. The ledger's gross-value trigger runs only for a row written without a gross value (its
// condition): the saves give every row one, and the call of the trigger's function for each of them
// was 7 to 10 % of the writing of the rows under the numbering lock. The trigger of the current form
// replaces one without the condition, or a missing one.
void step394(TUpgradeContext& c) {
    if (!c.db.HasRows(QStringLiteral(
            "SELECT 1 FROM pg_trigger g JOIN pg_class t ON t.oid = g.tgrelid WHERE t.relnamespace = "
            "CAST(current_schema() AS regnamespace) AND t.relname = 'konyv' AND g.tgname = 'konyvbruttotr' "
            "AND g.tgqual IS NOT NULL")))
        c.RunServerObject(QStringLiteral("KONYVBRUTTOTR"));
}

} // namespace

QList<TUpgradeStep> UpgradeSteps197() {
    return {{197, step197}, {198, step198}, {199, step199}, {200, step200}, {201, step201}, {202, step202},
            {203, step203}, {204, step204}, {205, step205}, {206, step206}, {207, step207}, {208, step208},
            {209, step209}, {210, step210}, {214, step214}, {220, step220}, {228, step228}, {360, step360},
            {361, step361}, {386, step386}, {393, step393}, {394, step394}};
}

} // namespace cv
