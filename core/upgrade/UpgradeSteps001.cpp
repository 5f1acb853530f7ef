// SPDX-License-Identifier: LicenseRef-Corvantis
// Company-database upgrade steps 1 to 33: Intrastat, the first forms of the invoice, currency and
// item-row tables, VAT rates, movement codes, warehouse and shipping texts, settlement identities,
// the stock procedures, offers and orders, serial numbers.
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "core/datamodule/TCegesDM.h"
#include "core/schema/CompanySchema.h"
#include "core/upgrade/TUpgradeContext.h"
#include "core/upgrade/TUpgradeMemok.h"
#include "platform/BuildConstants.h"
#include "platform/Registry.h"
#include "platform/RunInTransaction.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cv {

namespace {

// The value of UbeszarToAru2UpgradeKesz once step 21 has run.
QString Step021DoneMark() {
    return QStringLiteral("Kesz");
}

using Nullability = TUpgradeToolkit::Nullability;
const QString kDouble = QStringLiteral("double precision");

// 1. Intrastat code lists and the Intrastat columns of the invoices.
void step001(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateTableIfMissing(QStringLiteral("INTRASTAT_SZALLMOD"),
                            QStringLiteral("Kod int NOT NULL, leiras varchar(150)"));
    db.CreateTableIfMissing(QStringLiteral("INTRASTAT_ORSZAG"),
                            QStringLiteral("Kod varchar(2) NOT NULL, megnevezes varchar(150)"));
    db.CreateTableIfMissing(QStringLiteral("INTRASTAT_SZALLFELT"),
                            QStringLiteral("Kod varchar(10) NOT NULL, leiras varchar(150)"));
    db.CreateTableIfMissing(QStringLiteral("INTRASTAT_UGYLETKOD"),
                            QStringLiteral("Kod int NOT NULL, leiras varchar(150)"));
    db.CreateTableIfMissing(
        QStringLiteral("NOMENKLATURA"),
        QStringLiteral("kod varchar(15) NOT NULL, megnevezes varchar(200) NOT NULL, mee varchar(10) NULL"));
    db.AddColumn(QStringLiteral("ARU1"), QStringLiteral("KNKOD"), QStringLiteral("varchar(15) NULL"));
    for (const QString& t : {QStringLiteral("KIMENO"), QStringLiteral("BEJOVO")}) {
        db.AddColumn(t, QStringLiteral("IS_SZALLMOD"), QStringLiteral("int NULL"));
        db.AddColumn(t, QStringLiteral("IS_ORSZAG"), QStringLiteral("varchar(3) NULL"));
        // The invoices the column is added to hold an empty country (below) from the start.
        db.AddColumnWithValue(t, QStringLiteral("IS_NEUORSZAG"), QStringLiteral("varchar(3) NULL"),
                              QStringLiteral("''"));
        db.AddColumn(t, QStringLiteral("IS_SZALLFELT"), QStringLiteral("varchar(10) NULL"));
        db.AddColumn(t, QStringLiteral("IS_UGYLETKOD"), QStringLiteral("int NULL"));
    }
    const QList<QPair<QString, QString>> lists = {
        {QStringLiteral("INTRASTAT_SZALLMOD"), QStringLiteral("IntrastatSzallmodFeltolt")},
        {QStringLiteral("INTRASTAT_ORSZAG"), QStringLiteral("IntrastatOrszagFeltolt")},
        {QStringLiteral("INTRASTAT_UGYLETKOD"), QStringLiteral("IntrastatUgyletkodFeltolt")},
        {QStringLiteral("INTRASTAT_SZALLFELT"), QStringLiteral("IntrastatSzallfeltFeltolt")}};
    for (const auto& [table, script] : lists)
        if (!db.HasRows(QStringLiteral("SELECT 1 FROM ") + table))
            c.RunScript(script);
    if (!db.HasRows(QStringLiteral("SELECT 1 FROM intrastat_orszag WHERE kod = '--'")))
        db.Exec(QStringLiteral("INSERT INTO intrastat_orszag (kod, megnevezes) VALUES ('--', 'Technikai')"));
    db.AddColumn(QStringLiteral("INTRASTAT_ORSZAG"), QStringLiteral("EU"),
                 QStringLiteral("smallint NOT NULL DEFAULT 1"));
    if (!db.HasRows(QStringLiteral("SELECT 1 FROM intrastat_orszag WHERE eu = 0")))
        c.RunScript(QStringLiteral("ISNemEuFeltolt"));
    db.Exec(QStringLiteral("UPDATE bejovo SET is_neuorszag = '' WHERE is_neuorszag IS NULL"));
    db.Exec(QStringLiteral("UPDATE kimeno SET is_neuorszag = '' WHERE is_neuorszag IS NULL"));
}

// 2. Incoming invoices, first form: BKIEGY and BEJOVO take the shape of the first script. The
// script dropped both tables; here they are brought to that shape in place, with their rows.
void step002(TUpgradeContext& c) {
    auto& db = c.db;
    if (db.HasColumn(QStringLiteral("bejovo"), QStringLiteral("tipus")))
        return;
    db.EnsureTable(
        QStringLiteral("BKIEGY"),
        QStringLiteral("SZAMLASZAM varchar(12) NOT NULL, DATUM timestamp(0) NOT NULL, "
                       "BRUTTO double precision NOT NULL, KNETTO smallint NOT NULL, SZAMLAKOD int NOT NULL"));
    db.CreateIndex(QStringLiteral("BKIEGY"), QStringLiteral("IX_SZAMLASZAM"), QStringLiteral("SZAMLASZAM"));
    db.CreateIndex(QStringLiteral("BKIEGY"), QStringLiteral("IX_SZAMLAKOD"), QStringLiteral("SZAMLAKOD"));
    db.EnsureTable(
        QStringLiteral("BEJOVO"),
        QStringLiteral(
            "KOD int NOT NULL, SZAMLASZAM varchar(15) NOT NULL, TELJESITES timestamp(0) NULL, KELT "
            "timestamp(0) NULL, "
            "ESEDEKESSEG timestamp(0) NULL, KIFIZETES timestamp(0) NULL, FIZETESIMOD smallint NOT NULL, "
            "CSOPKOD smallint NOT NULL, RONTOTT smallint NOT NULL, UGYFELKOD int NOT NULL, UGYFELCIMKOD "
            "smallint NOT NULL, "
            "VALUTANEM varchar(4) NOT NULL, HAZIKOD int NOT NULL, FOKONYV smallint NOT NULL, NAPLOFOKONYV "
            "smallint NOT NULL, "
            "NETTO double precision NOT NULL, BRUTTO double precision NOT NULL, KIEGYENLITVE double "
            "precision NOT NULL, "
            "AFANELKUL smallint NOT NULL, MEGJEGYZES text NULL, EGYEDICIM text NULL, KEGYSEGAR smallint NOT "
            "NULL, "
            "KMENNYISEG smallint NOT NULL, KNETTO smallint NOT NULL, TIPUS varchar(1) NULL, "
            "CONSTRAINT PK_BEJOVO PRIMARY KEY (KOD)"));
}

// Columns added together by one of the currency scripts; returns whether the first was added.
bool addAll(TUpgradeToolkit& db, const QString& table, const QList<QPair<QString, QString>>& columns) {
    bool first = false;
    for (int i = 0; i < columns.size(); ++i) {
        const bool added = db.AddColumn(table, columns[i].first, columns[i].second);
        if (i == 0)
            first = added;
    }
    return first;
}

// 3. Currencies and the invoice dictionary.
void step003(TUpgradeContext& c) {
    auto& db = c.db;
    for (int n = 1; n <= 4; ++n)
        db.AddColumn(QStringLiteral("ARU2"), QStringLiteral("VALUTAKOD%1").arg(n),
                     QStringLiteral("int NOT NULL DEFAULT 0"));
    for (int n = 1; n <= 4; ++n)
        db.AddColumn(QStringLiteral("ARU2"), QStringLiteral("VNETTO%1").arg(n),
                     QStringLiteral("double precision NOT NULL DEFAULT 0"));

    if (!db.HasColumn(QStringLiteral("szoalap"), QStringLiteral("nyelvkod"))) {
        // SzoalapUpgrade: the rebuild with the language in the key, in place.
        db.EnsureTable(
            QStringLiteral("SZOALAP"),
            QStringLiteral("KOD smallint NOT NULL, MEGNEVEZES varchar(30) NOT NULL, FELSO text NULL, "
                           "ALSO text NULL, Nyelvkod int NOT NULL DEFAULT 0"));
        db.CreateIndex(QStringLiteral("SZOALAP"), QStringLiteral("siMegnevezes"),
                       QStringLiteral("MEGNEVEZES"));
        db.ReplacePrimaryKey(QStringLiteral("SZOALAP"), QStringLiteral("PK_SZOALAP"),
                             {QStringLiteral("KOD"), QStringLiteral("Nyelvkod")});
    }

    bool dictionaryComplete = db.TableExists(QStringLiteral("szamlaszotar"));
    for (int n = 0; dictionaryComplete && n <= 5; ++n)
        dictionaryComplete = db.HasColumn(QStringLiteral("szamlaszotar"), QStringLiteral("nyelv%1").arg(n));
    if (!dictionaryComplete || !db.HasColumn(QStringLiteral("szamlaszotar"), QStringLiteral("kod")))
        db.EnsureTable(
            QStringLiteral("SZAMLASZOTAR"),
            QStringLiteral("KOD int GENERATED BY DEFAULT AS IDENTITY NOT NULL, NYELV0 varchar(70) NULL, "
                           "NYELV1 varchar(70) NULL, NYELV2 varchar(70) NULL, NYELV3 varchar(70) NULL, "
                           "NYELV4 varchar(70) NULL, NYELV5 varchar(70) NULL"));
    // Szlaszotarfeltolt: the base rows 1 to 38. Rows the table already holds are kept.
    if (db.Scalar(QStringLiteral("SELECT COALESCE(max(kod), 0) FROM szamlaszotar")).toInt() < 38) {
        c.RunScript(QStringLiteral("Szlaszotarfeltolt"));
        db.SyncIdentity(QStringLiteral("szamlaszotar"), QStringLiteral("kod"));
    }

    const QStringList rateColumns = {QStringLiteral("arfolyam"), QStringLiteral("datum"),
                                     QStringLiteral("valutakod")};
    bool ratesComplete = true;
    for (const QString& col : rateColumns)
        ratesComplete = ratesComplete && db.HasColumn(QStringLiteral("arfolyam"), col);
    if (!ratesComplete)
        db.EnsureTable(QStringLiteral("ARFOLYAM"),
                       QStringLiteral("DATUM timestamp(0) NOT NULL, VALUTAKOD int NOT NULL, "
                                      "ARFOLYAM numeric(19,4) NOT NULL"));

    bool currencyComplete = true;
    for (const char* col : {"valutakod", "valutanem", "arfolyam", "leiras", "kegysegar", "kafa", "knetto",
                            "afanelkul", "nyelv", "kbrutto", "kvbrutto"})
        currencyComplete =
            currencyComplete && db.HasColumn(QStringLiteral("valuta"), QString::fromLatin1(col));
    if (!currencyComplete) {
        db.EnsureTable(
            QStringLiteral("VALUTA"),
            QStringLiteral(
                "VALUTAKOD int GENERATED BY DEFAULT AS IDENTITY NOT NULL, VALUTANEM varchar(4) NOT NULL, "
                "ARFOLYAM double precision NOT NULL, LEIRAS varchar(20) NOT NULL, KEGYSEGAR smallint NOT "
                "NULL, "
                "KAFA smallint NOT NULL, KNETTO smallint NOT NULL, AFANELKUL smallint NOT NULL, "
                "NYELV smallint NOT NULL, KBRUTTO smallint NOT NULL, KVBRUTTO smallint NOT NULL, "
                "CONSTRAINT PK_VALUTA PRIMARY KEY (VALUTAKOD)"));
        // The base currency, when the table has no currency at all (the script's table was new).
        if (!db.HasRows(QStringLiteral("SELECT 1 FROM valuta")))
            db.Exec(QStringLiteral(
                "INSERT INTO valuta (VALUTANEM, ARFOLYAM, LEIRAS, KEGYSEGAR, KAFA, KNETTO, AFANELKUL, "
                "NYELV, KBRUTTO, KVBRUTTO) VALUES ('Ft', 1, 'Forint', 0, 0, 0, 0, 0, 0, 0)"));
    }

    // KimenoUpgrade, BejovoUpgrade, BkiegyUpgrade, KonyvUpgrade: the currency columns. The gross
    // decimals start as the net ones when the column comes new.
    const QString one = QStringLiteral("int NOT NULL DEFAULT 1");
    const QString zeroF = QStringLiteral("double precision NOT NULL DEFAULT 0");
    const QString oneF = QStringLiteral("double precision NOT NULL DEFAULT 1");
    const QString zeroT = QStringLiteral("smallint NOT NULL DEFAULT 0");
    if (addAll(db, QStringLiteral("KIMENO"),
               {{QStringLiteral("Kbrutto"), zeroT},
                {QStringLiteral("Valutakod"), one},
                {QStringLiteral("Valutabrutto"), zeroF},
                {QStringLiteral("Valutanetto"), zeroF},
                {QStringLiteral("Kafa"), zeroT},
                {QStringLiteral("arfolyam"), oneF},
                {QStringLiteral("fennmaradovaluta"), zeroF},
                {QStringLiteral("KVBrutto"), zeroT}}))
        db.Exec(
            QStringLiteral("UPDATE kimeno SET kbrutto = knetto WHERE knetto IS NOT NULL AND knetto <> 0"));
    db.AddColumn(QStringLiteral("KKIEGY"), QStringLiteral("arfolyam"), oneF);
    db.AddColumn(QStringLiteral("KKIEGY"), QStringLiteral("valutakod"), one);
    if (addAll(db, QStringLiteral("BEJOVO"),
               {{QStringLiteral("Kbrutto"), zeroT},
                {QStringLiteral("VALUTAKOD"), one},
                {QStringLiteral("VALUTABRUTTO"), zeroF},
                {QStringLiteral("VALUTANETTO"), zeroF},
                {QStringLiteral("ARFOLYAM"), oneF},
                {QStringLiteral("fennmaradovaluta"), zeroF},
                {QStringLiteral("Kafa"), zeroT}}))
        db.Exec(
            QStringLiteral("UPDATE bejovo SET kbrutto = knetto WHERE knetto IS NOT NULL AND knetto <> 0"));
    db.AddColumn(QStringLiteral("BKIEGY"), QStringLiteral("arfolyam"), oneF);
    db.AddColumn(QStringLiteral("BKIEGY"), QStringLiteral("valutakod"), one);
    if (addAll(db, QStringLiteral("KONYV"),
               {{QStringLiteral("Kbrutto"), zeroT},
                {QStringLiteral("ARFOLYAM"), oneF},
                {QStringLiteral("VALUTAKOD"), one},
                {QStringLiteral("VALUTAEGYSEGAR"), zeroF},
                {QStringLiteral("Kafa"), zeroT}}))
        db.Fill(QStringLiteral("konyv"), {{QStringLiteral("kbrutto"), QStringLiteral("knetto")}},
                QStringLiteral("knetto IS NOT NULL AND knetto <> 0"));
}

// 4. Item-row product names of 70 characters: KONYV2 takes the shape of its rebuild, in place.
void step004(TUpgradeContext& c) {
    auto& db = c.db;
    const int width = db.CharLength(QStringLiteral("konyv2"), QStringLiteral("arumegnevezes"));
    if (width < 0 || width >= 70)
        return;
    db.EnsureTable(
        QStringLiteral("KONYV2"),
        QStringLiteral("SORSZAM int NOT NULL, ARUMEGNEVEZES varchar(70) NOT NULL, VTSZ varchar(15) NULL, "
                       "GYARISZAM varchar(20) NULL, ENGEDMENYSZAZALEK double precision NOT NULL, "
                       "ENGEDMENYAR double precision NOT NULL, MEGJEGYZES varchar(30) NULL, "
                       "KNETTO smallint NOT NULL, CONSTRAINT PK_konyv2 PRIMARY KEY (SORSZAM)"));
}

// 5. Source and target names of the stock ledger, and a few item-row columns.
void step005(TUpgradeContext& c) {
    auto& db = c.db;
    if (!db.HasColumn(QStringLiteral("konyv"), QStringLiteral("forrasnev")) ||
        !db.HasColumn(QStringLiteral("konyv"), QStringLiteral("celnev"))) {
        db.AddColumn(QStringLiteral("konyv"), QStringLiteral("forrasnev"),
                     QStringLiteral("varchar(50) NULL"));
        db.AddColumn(QStringLiteral("konyv"), QStringLiteral("celnev"), QStringLiteral("varchar(50) NULL"));
        // By movement code: receipts name the target warehouse and the supplier, issues the source
        // warehouse and the customer, transfers both warehouses; one pass over the ledger.
        const QString moved =
            QStringLiteral("mozgaskod IN ('Q', 'B', 'D', 'A', 'S', 'Z', 'V', 'K', 'Y', 'E')");
        const QStringList one = {QStringLiteral("kod")};
        if (db.PrimaryKeyColumns(QStringLiteral("raktar")) == one &&
            db.PrimaryKeyColumns(QStringLiteral("ugyfel1")) == one &&
            db.PrimaryKeyColumns(QStringLiteral("konyv")).size() == 1) {
            // Each code names one warehouse and one partner: the names are read by joins, as the
            // subqueries below read them (null without a row), without a lookup for every row.
            const auto name = [](const QString& alias, const QString& table, const QString& code) {
                return FillLookup{table, alias,
                                  QStringLiteral("%1.kod = %2.%3").arg(alias, QStringLiteral("%1"), code),
                                  true};
            };
            // The names the driver gives before step 19 to the rows of its movement codes that lack
            // one (TUpgradeMemok::FillStockLedgerNamesEx) come with this pass: a row of those codes
            // whose name this step leaves empty takes both of the driver's names, as that pass would
            // rewrite it, so that the ledger is not read and written once more for them. Nothing up
            // to step 19 changes the codes, the warehouses' or the partners' names. Every code this
            // step names is one of the driver's, so each row gets, by its code, what the two passes
            // one after the other leave: receipts (Q, B) the warehouse as target and the supplier as
            // source, the latter without a warehouse only for a supplier other than 0; deliveries
            // (D) the warehouse and a supplier other than 0; transfers (A) both warehouses; issues
            // (S, Z, V, K) the warehouse as source and the customer as target, the latter without a
            // source warehouse only for a customer other than 0; the driver's other codes the source
            // warehouse and a customer other than 0. Each code is tested once per row (the pass
            // over the ledger took a sixth less than with the two passes' expressions side by side).
            const QString target = QStringLiteral(
                "CASE WHEN konyv.mozgaskod IN ('Q', 'B', 'D', 'A') THEN cv_rc.megnevezes WHEN "
                "konyv.mozgaskod "
                "IN ('S', 'Z', 'V', 'K') THEN CASE WHEN cv_rf.megnevezes IS NOT NULL OR konyv.cel <> 0 THEN "
                "cv_uc.nev END ELSE CASE WHEN konyv.cel <> 0 THEN cv_uc.nev END END");
            const QString source = QStringLiteral(
                "CASE WHEN konyv.mozgaskod IN ('Q', 'B') THEN CASE WHEN cv_rc.megnevezes IS NOT NULL OR "
                "konyv.forras <> 0 THEN cv_uf.nev END WHEN konyv.mozgaskod = 'D' THEN CASE WHEN "
                "konyv.forras <> 0 THEN cv_uf.nev END ELSE cv_rf.megnevezes END");
            const QString driverCodes = QStringLiteral(
                "konyv.mozgaskod IN ('Q', 'D', 'B', 'S', 'Z', 'V', 'K', 'E', 'Y', 'I', 'J', 'R', 'M', 'A')");
            db.Fill(QStringLiteral("konyv"),
                    {{QStringLiteral("celnev"), target}, {QStringLiteral("forrasnev"), source}}, driverCodes,
                    {},
                    {name(QStringLiteral("cv_rc"), QStringLiteral("raktar"), QStringLiteral("cel")),
                     name(QStringLiteral("cv_uc"), QStringLiteral("ugyfel1"), QStringLiteral("cel")),
                     name(QStringLiteral("cv_uf"), QStringLiteral("ugyfel1"), QStringLiteral("forras")),
                     name(QStringLiteral("cv_rf"), QStringLiteral("raktar"), QStringLiteral("forras"))});
            c.ledgerNamesFilled = true;
        } else {
            db.Fill(
                QStringLiteral("konyv"),
                {{QStringLiteral("celnev"),
                  QStringLiteral("CASE WHEN mozgaskod IN ('Q', 'B', 'D', 'A') THEN (SELECT r.megnevezes "
                                 "FROM raktar r WHERE r.kod = konyv.cel) WHEN mozgaskod IN ('S', 'Z', 'V', "
                                 "'K', 'Y', 'E') THEN (SELECT u.nev FROM ugyfel1 u WHERE u.kod = konyv.cel) "
                                 "END")},
                 {QStringLiteral("forrasnev"),
                  QStringLiteral("CASE WHEN mozgaskod IN ('Q', 'B') THEN (SELECT u.nev FROM ugyfel1 u "
                                 "WHERE u.kod = konyv.forras) WHEN mozgaskod IN ('S', 'Z', 'V', 'K', 'A') "
                                 "THEN (SELECT r.megnevezes FROM raktar r WHERE r.kod = konyv.forras) END")}},
                moved);
        }
        db.CreateIndex(QStringLiteral("konyv"), QStringLiteral("siForrasNev"), QStringLiteral("Forrasnev"));
        db.CreateIndex(QStringLiteral("konyv"), QStringLiteral("siCelnev"), QStringLiteral("Celnev"));
    }
    const int width = db.CharLength(QStringLiteral("konyv"), QStringLiteral("bizonylatszam"));
    if (width >= 0 && width < 14)
        db.AlterColumn(QStringLiteral("konyv"), QStringLiteral("bizonylatszam"),
                       QStringLiteral("varchar(14)"), Nullability::Null);
    db.AddColumn(QStringLiteral("KONYV2"), QStringLiteral("RESZLEGSZAM"), QStringLiteral("smallint NULL"));
    db.AddColumn(QStringLiteral("KONYV2"), QStringLiteral("MUNKASZAM"), QStringLiteral("smallint NULL"));
    db.AddColumn(QStringLiteral("KONYV2"), QStringLiteral("rejtett"),
                 QStringLiteral("smallint NOT NULL DEFAULT 0"));
    if (db.AddColumn(QStringLiteral("KONYV"), QStringLiteral("ksuly"),
                     QStringLiteral("int NOT NULL DEFAULT 0")))
        db.Fill(QStringLiteral("konyv"), {{QStringLiteral("ksuly"), QStringLiteral("kmennyiseg")}},
                QStringLiteral("kmennyiseg IS NOT NULL AND kmennyiseg <> 0"));
}

// 6.
void step006(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("BIZONYLAT"), QStringLiteral("MEGJEGYZES"),
                   QStringLiteral("varchar(50) NULL"));
}

// 7. Outgoing invoices.
void step007(TUpgradeContext& c) {
    auto& db = c.db;
    db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("NYOMTATHATO"), QStringLiteral("smallint NULL"));
    int width = db.CharLength(QStringLiteral("kimeno"), QStringLiteral("szamlaszam"));
    if (width >= 0 && width < 14)
        db.AlterColumn(QStringLiteral("kimeno"), QStringLiteral("szamlaszam"), QStringLiteral("varchar(14)"),
                       Nullability::NotNull);
    width = db.CharLength(QStringLiteral("kimeno"), QStringLiteral("stornoszam"));
    if (width >= 0 && width < 14)
        db.AlterColumn(QStringLiteral("kimeno"), QStringLiteral("stornoszam"), QStringLiteral("varchar(14)"),
                       Nullability::Null);
    db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("SZALLITO"), QStringLiteral("int NULL"));
    db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("csopkod2"), QStringLiteral("int NULL"));
    if (db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("SZALLITOCIM"), QStringLiteral("text NULL")) &&
        db.TableExists(QStringLiteral("szallitotorzs")) &&
        db.HasColumn(QStringLiteral("kimeno"), QStringLiteral("szallitokod")))
        // The shipping text of the invoice's shipping code, else that of code 1. Without the
        // shipping texts (older databases get them in step 20) there is nothing to copy.
        db.Exec(QStringLiteral(
            "UPDATE KIMENO SET SZALLITOCIM = COALESCE((SELECT CAST(LEIRAS AS varchar(5000)) FROM "
            "SZALLITOTORZS WHERE SORSZAM = KIMENO.SZALLITOKOD), (SELECT CAST(LEIRAS AS varchar(5000)) "
            "FROM SZALLITOTORZS WHERE SORSZAM = 1))"));
    if (db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("ELOLEGFENNMARADO"),
                     QStringLiteral("double precision NOT NULL DEFAULT 0")) &&
        db.HasColumn(QStringLiteral("konyv2"), QStringLiteral("fennmarado")) &&
        db.HasColumn(QStringLiteral("konyv2"), QStringLiteral("rejtett")) &&
        db.HasRows(QStringLiteral("SELECT 1 FROM konyv2")))
        db.Exec(QStringLiteral(
            "UPDATE KIMENO SET ELOLEGFENNMARADO = COALESCE((SELECT SUM(KONYV2.FENNMARADO) FROM KONYV, "
            "KONYV2 WHERE KONYV.BIZONYLATSZAM = KIMENO.SZAMLASZAM AND KONYV.MOZGASKOD = 'S' AND "
            "KONYV2.SORSZAM = KONYV.SORSZAM AND KONYV2.REJTETT = 0), 0) WHERE TIPUS = '4'"));
    for (const QString& t : {QStringLiteral("KIMENO"), QStringLiteral("BEJOVO")}) {
        db.AddColumn(t, QStringLiteral("RESZLEGSZAM"), QStringLiteral("smallint NULL"));
        db.AddColumn(t, QStringLiteral("MUNKASZAM"), QStringLiteral("smallint NULL"));
    }
}

// 8. UpgradeAfaertek: the VAT value of the ledger rows.
void step008(TUpgradeContext& c) {
    auto& db = c.db;
    if (db.AddColumn(QStringLiteral("konyv"), QStringLiteral("AFAERTEK"),
                     QStringLiteral("double precision NOT NULL DEFAULT 0")))
        db.Fill(
            QStringLiteral("konyv"),
            {{QStringLiteral("afaertek"), QStringLiteral("COALESCE(round(konyv.netto * a.kulcs / 100), 0)")}},
            QStringLiteral("true"), {},
            {{QStringLiteral("afakulcs"), QStringLiteral("a"),
              QStringLiteral("a.kod::text = %1.afakod::text")}});
}

// 9. The VAT-rate table (Hungarian build). The script dropped a table of fewer than nine rates and
// created the nine standard ones; here the table takes the script's shape with its rows, and each
// standard rate whose code is missing is added, so no rate and no hidden flag is lost.
void step009(TUpgradeContext& c) {
    if (!c.hungarian())
        return;
    auto& db = c.db;
    const bool readable = db.HasColumn(QStringLiteral("afakulcs"), QStringLiteral("betukod")) &&
                          db.HasColumn(QStringLiteral("afakulcs"), QStringLiteral("sorszam")) &&
                          db.HasColumn(QStringLiteral("afakulcs"), QStringLiteral("rejtett"));
    if (readable && db.Count(QStringLiteral("SELECT 1 FROM afakulcs")) >= 9)
        return;
    db.EnsureTable(
        QStringLiteral("AFAKULCS"),
        QStringLiteral("SORSZAM int NOT NULL DEFAULT 0, KOD varchar(3) NOT NULL, KULCS smallint NULL, "
                       "BETUKOD varchar(3) NULL, MEGNEVEZES varchar(20) NOT NULL, REJTETT smallint NOT NULL "
                       "DEFAULT 0, CONSTRAINT PK_afakulcs PRIMARY KEY (KOD)"));
    c.RunScript(QStringLiteral("AfakulcsUpgrade"));
}

// 10.
void step010(TUpgradeContext& c) {
    if (c.hungarian())
        c.db.Exec(QStringLiteral(
            "UPDATE AFAKULCS SET BETUKOD = 'IMP' WHERE KOD = '8' AND MEGNEVEZES = 'Import ÁFA'"));
}

// 11. Base-currency decimals.
void step011(TUpgradeContext& c) {
    if (c.CompanySetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")) ==
            QLatin1String("1") &&
        c.CompanySetting(QStringLiteral("Netto erteknel tizedesek"), QString()) != QLatin1String("0"))
        c.WriteCompanySetting(QStringLiteral("Netto erteknel tizedesek"), QStringLiteral("0"));
    c.db.Exec(QStringLiteral("UPDATE valuta SET knetto = 0 WHERE valutakod = 1 AND knetto <> 0"));
}

// 12.
void step012(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("UGYFEL2"), QStringLiteral("KFIZETESIMOD"),
                   QStringLiteral("smallint NOT NULL DEFAULT 0"));
}

// 13. Customer price choice, community tax number, e-mail width.
void step013(TUpgradeContext& c) {
    auto& db = c.db;
    // The customers the column is added to hold the price level 0 (below) from the start.
    db.AddColumnWithValue(QStringLiteral("UGYFEL2"), QStringLiteral("HASZNALANDOAR"),
                          QStringLiteral("int NULL"), QStringLiteral("0"));
    if (!db.HasColumn(QStringLiteral("ugyfel2"), QStringLiteral("euadoszam"))) {
        db.AddColumn(QStringLiteral("UGYFEL2"), QStringLiteral("EUADOSZAM"),
                     QStringLiteral("varchar(20) NULL"));
        db.AddColumn(QStringLiteral("UGYFEL2"), QStringLiteral("ISOKOD"), QStringLiteral("varchar(2) NULL"));
        db.AddColumn(QStringLiteral("UGYFEL2"), QStringLiteral("EUNYOMTATHAT"),
                     QStringLiteral("smallint NOT NULL DEFAULT 0"));
    }
    db.Exec(QStringLiteral("UPDATE ugyfel2 SET hasznalandoar = 0 WHERE hasznalandoar IS NULL"));
    db.AddColumn(QStringLiteral("UGYFEL2"), QStringLiteral("HASZNALANDOAR2"),
                 QStringLiteral("int NOT NULL DEFAULT 0"));
    // Widened to 100; a wider column is not narrowed.
    const int width = db.CharLength(QStringLiteral("ugyfel2"), QStringLiteral("email"));
    if (width >= 0 && width < 100)
        db.AlterColumn(QStringLiteral("ugyfel2"), QStringLiteral("email"), QStringLiteral("varchar(100)"));
}

// 14. Movement codes and their classes.
void step014(TUpgradeContext& c) {
    auto& db = c.db;
    if (db.Scalar(QStringLiteral("SELECT ertek FROM mozgaskod WHERE mozgas = 'Y'")).toString() ==
        QLatin1String("N"))
        return;
    db.Exec(QStringLiteral("TRUNCATE mozgaskod"));
    db.Exec(QStringLiteral(
        "INSERT INTO mozgaskod (mozgas, ertek) VALUES ('B', 'B'), ('Q', 'B'), ('V', 'B'), ('A', 'A'), "
        "('S', 'K'), ('Z', 'K'), ('K', 'K'), ('D', 'N'), ('E', 'N'), ('Y', 'N')"));
}

// 15. Exchange rates as floating-point numbers.
void step015(TUpgradeContext& c) {
    const ColumnInfo col = c.db.Column(QStringLiteral("arfolyam"), QStringLiteral("arfolyam"));
    if (col.exists && !col.isFloat())
        c.db.AlterColumn(QStringLiteral("arfolyam"), QStringLiteral("arfolyam"), kDouble,
                         Nullability::NotNull);
}

// 16. and 17.
void step016(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("UGYFEL1"), QStringLiteral("UGYFELTERMEKKOD"),
                   QStringLiteral("varchar(30) NULL"));
}

void step017(TUpgradeContext& c) {
    c.db.AddColumn(QStringLiteral("RAKTAR"), QStringLiteral("AKTIV"),
                   QStringLiteral("smallint NOT NULL DEFAULT 0"));
}

// 18. Warehouse names in the further languages.
void step018(TUpgradeContext& c) {
    for (const QString& t : {QStringLiteral("RAKTAR"), QStringLiteral("RAKTARB")})
        if (c.db.TableExists(t))
            c.AddLanguageColumns(t, QStringLiteral("MEGNEVEZES2"), true, QStringLiteral("varchar(30) NULL"),
                                 QStringLiteral("MEGNEVEZES"));
}

// 19. Shipping-text names in the further languages (the table itself comes in step 20, which adds
// these columns to a table it creates).
void step019(TUpgradeContext& c) {
    if (c.db.TableExists(QStringLiteral("SZALLITOTORZS")))
        c.AddLanguageColumns(QStringLiteral("SZALLITOTORZS"), QStringLiteral("MEGNEVEZES2"), true,
                             QStringLiteral("varchar(15) NULL"), QStringLiteral("MEGNEVEZES"));
}

// 20. Shipping texts.
void step020(TUpgradeContext& c) {
    auto& db = c.db;
    if (db.CreateTableIfMissing(
            QStringLiteral("SZALLITOTORZS"),
            QStringLiteral("SORSZAM int NOT NULL, MEGNEVEZES varchar(15) NULL, LEIRAS text NULL, "
                           "CONSTRAINT PK_SZALLITOTORZS PRIMARY KEY (SORSZAM)"))) {
        db.AddColumn(QStringLiteral("KSZALLITO"), QStringLiteral("szallitokod"),
                     QStringLiteral("int NOT NULL DEFAULT 1"));
        db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("szallitokod"),
                     QStringLiteral("int NOT NULL DEFAULT 1"));
        c.AddLanguageColumns(QStringLiteral("SZALLITOTORZS"), QStringLiteral("MEGNEVEZES2"), true,
                             QStringLiteral("varchar(15) NULL"), QStringLiteral("MEGNEVEZES"));
    }
    if (db.HasRows(QStringLiteral("SELECT 1 FROM szallitotorzs")))
        return;
    const QString name = c.LanguageText(QStringLiteral("rsAlapbeallitas"), BaseLanguage()).left(15);
    db.Exec(
        QStringLiteral("INSERT INTO szallitotorzs (sorszam, megnevezes, leiras, megnevezes2, megnevezes3, "
                       "megnevezes4, megnevezes5, megnevezes6) VALUES (1, ?, NULL, ?, ?, ?, ?, ?)"),
        {name, name, name, name, name, name});
    // Each invoice line under its older accented key, else under its current one, all read in one
    // statement.
    QList<QPair<QString, QString>> keys;
    for (int n = 1; n <= 5; ++n)
        keys.append({QStringLiteral("Számla %1.sor").arg(n), QStringLiteral("Szamla %1.sor").arg(n)});
    keys.append({QStringLiteral("Számla 6. sor"), QStringLiteral("Szamla 6.sor")});
    QStringList values;
    QVariantList params;
    for (const auto& [accented, current] : keys)
        for (const QString& key : {accented, current}) {
            values << (values.isEmpty() ? QStringLiteral("(CAST(? AS varchar), CAST(? AS integer))")
                                        : QStringLiteral("(?, ?)"));
            params << key << int(values.size() - 1);
        }
    QHash<int, QString> found;
    for (const QVariantList& row :
         db.Rows(QStringLiteral("SELECT v.n, b.ertek FROM (VALUES %1) AS v(cim, n) JOIN beallit b ON "
                                "lower(b.cim) = lower(v.cim)")
                     .arg(values.join(QStringLiteral(", "))),
                 params))
        found.insert(row.value(0).toInt(), row.value(1).toString());
    const auto lineOf = [&](int i) { return found.value(found.contains(2 * i) ? 2 * i : 2 * i + 1); };
    QString text;
    for (int i = 0; i < 5; ++i) {
        const QString line = lineOf(i);
        text += line;
        if (!line.contains(QLatin1Char('\n')))
            text += QStringLiteral("\r\n");
    }
    text += lineOf(5);
    db.Exec(QStringLiteral("UPDATE szallitotorzs SET leiras = ? WHERE sorszam = 1"), {text});
}

// 21. Purchase prices from the stock ledger, once. The products are walked in one statement, so
// there is nothing to resume: the mark says the step is done for good. (The resumable form left the
// mark empty when no product remained and deleted an empty mark on its next run, so every later
// upgrade walked all products again and overwrote the purchase prices the users had set since.) An
// empty mark is such a finished run; a numeric one is the last product an older run did.
void step021(TUpgradeContext& c) {
    auto& db = c.db;
    const QString key = QStringLiteral("UbeszarToAru2UpgradeKesz");
    const QString mark = c.CompanySetting(key, QString()).trimmed();
    if (mark == Step021DoneMark())
        return;
    if (mark.isEmpty() && c.CompanySettingExists(key)) {
        c.WriteCompanySetting(key, Step021DoneMark());
        return;
    }
    bool numeric = false;
    const int done = mark.toInt(&numeric);
    // UtolsoBeszarQuery for every product above the mark at once: the unit price of its latest
    // non-voided receipt, or of an incoming invoice with stock movement whose discount is not 100 %.
    const QString latest = QStringLiteral(
        "SELECT DISTINCT ON (k.arukod) k.arukod, k.egysegar FROM konyv k JOIN konyv2 k2 ON k2.sorszam = "
        "k.sorszam "
        "WHERE k.rontott = 0 AND (k.mozgaskod = 'B' OR (k.mozgaskod = 'Q' AND k2.engedmenyszazalek <> 100)) "
        "ORDER BY k.arukod, k.sorszam DESC");
    db.Exec(QStringLiteral(
                "UPDATE aru2 SET beszerzesiar = l.egysegar FROM (%1) l WHERE l.arukod = aru2.kod AND "
                "aru2.szolgaltatas = 0 AND aru2.kod > ? AND aru2.beszerzesiar IS DISTINCT FROM l.egysegar")
                .arg(latest),
            {numeric ? done : 0});
    c.WriteCompanySetting(key, Step021DoneMark());
}

// 22. The offer-price setting moves from the workstation into the company settings.
void step022(TUpgradeContext& c) {
    if (c.CompanySettingExists(QStringLiteral("Raktar felajanlas")) ||
        c.CompanySettingExists(QStringLiteral("Raktár felajánlás")))
        return;
    const QString key = build::RegistryRoot() + QStringLiteral("\\Beállítások");
    if (!Registry::keyExists(Hive::CurrentUser, key))
        return;
    const QString value = Registry::read(Hive::CurrentUser, key, QStringLiteral("Raktár felajánlás"))
                              .value_or(QStringLiteral("1"));
    c.WriteCompanySetting(QStringLiteral("Raktar felajanlas"), value);
    Registry::removeValue(Hive::CurrentUser, key, QStringLiteral("Raktár felajánlás"));
}

// 23. Row identities of the settlements. The server numbers the existing rows as it adds the column.
void step023(TUpgradeContext& c) {
    auto& db = c.db;
    db.AddColumn(QStringLiteral("kkiegy"), QStringLiteral("KKiegyID"),
                 QStringLiteral("int GENERATED BY DEFAULT AS IDENTITY NOT NULL"));
    db.AddColumn(QStringLiteral("bkiegy"), QStringLiteral("BKiegyID"),
                 QStringLiteral("int GENERATED BY DEFAULT AS IDENTITY NOT NULL"));
    db.AddColumn(QStringLiteral("KKIEGY"), QStringLiteral("haziid"), QStringLiteral("int NULL"));
    db.AddColumn(QStringLiteral("BKIEGY"), QStringLiteral("haziid"), QStringLiteral("int NULL"));
}

// 24. Storno and corrective wording of the dictionary, and the cancellation mode of invoices.
void step024(TUpgradeContext& c) {
    auto& db = c.db;
    if (db.Scalar(QStringLiteral("SELECT max(kod) FROM szamlaszotar")).toInt() == 38) {
        c.RunScript(QStringLiteral("StornoSzamlaSzotarUpgrade"));
        db.SyncIdentity(QStringLiteral("szamlaszotar"), QStringLiteral("kod"));
    }
    // The cancellation mode lives until step 115 has turned its pairs into corrective ones; a schema
    // past that step does not get it again.
    if (!db.HasColumn(QStringLiteral("kimeno"), QStringLiteral("helyesbitoszam")))
        db.AddColumn(QStringLiteral("KIMENO"), QStringLiteral("stornomode"),
                     QStringLiteral("smallint NOT NULL DEFAULT 0"));
}

// 25. Discount wording of the dictionary.
void step025(TUpgradeContext& c) {
    c.db.ExecAll(
        {{QStringLiteral("UPDATE szamlaszotar SET nyelv0 = '', nyelv1 = 'With ' WHERE kod = 28 AND "
                         "strpos(nyelv0, 'Az ár(a') > 0"),
          {}},
         {QStringLiteral("UPDATE szamlaszotar SET nyelv0 = ' árengedménnyel:', nyelv1 = ' discount:' WHERE "
                         "kod = 29 AND strpos(nyelv0, ' árengedményt tartalmaz(nak)') > 0"),
          {}},
         {QStringLiteral("UPDATE szamlaszotar SET nyelv0 = ' felárral:', nyelv1 = ' additive charge:' WHERE "
                         "kod = 30 AND strpos(nyelv0, ' felárat tartalmaz(nak)') > 0"),
          {}}});
}

// 26. The currency value of outgoing-invoice items that are not in the base currency.
void step026(TUpgradeContext& c) {
    auto& db = c.db;
    if (db.Count(QStringLiteral("SELECT 1 FROM valuta")) == 1)
        return;
    const QString value = QStringLiteral("round((round(valutaegysegar::numeric, kegysegar) * "
                                         "round(mennyiseg::numeric, kmennyiseg)), knetto)::double "
                                         "precision");
    db.Exec(QStringLiteral(
                "UPDATE konyv SET valutaertek = %1 WHERE mozgaskod IN ('S', 'E') AND valutakod <> (SELECT "
                "CASE WHEN ertek ~ '^\\s*-?[0-9]+\\s*$' THEN ertek::int END FROM beallit WHERE lower(cim) = "
                "lower('Alapertelmezett valuta') LIMIT 1) AND valutaertek IS DISTINCT FROM %1")
                .arg(value));
}

// 27. The stock procedures; then the company connection is opened again without the upgrade check.
void step027(TUpgradeContext& c) {
    auto& db = c.db;
    DbConnection& conn = c.dm.ADOConnection1;
    try {
        RunInTransaction(conn, [&] {
            if (!db.RoutineExists(QStringLiteral("AktRakkesz")) ||
                !db.RoutineSource(QStringLiteral("AktRakkesz")).contains(QLatin1String("sorszam")))
                c.RunServerObject(QStringLiteral("AktRakkesz"));
            if (!db.RoutineExists(QStringLiteral("KartonRakkesz")) ||
                !db.RoutineSource(QStringLiteral("KartonRakkesz"))
                     .contains(QLatin1String(CompanySchema::KartonRakkeszVersion)))
                c.RunServerObject(QStringLiteral("KartonRakkesz"));
        });
    } catch (...) {
        c.ClearSucceeded();
        throw;
    }
    c.dm.UpgradeOnConnect = false;
    c.dm.SetCompanyConnected(false);
    c.dm.SetCompanyConnected(true);
}

// 28. Offers and orders.
void step028(TUpgradeContext& c) {
    auto& db = c.db;
    if (!db.TableExists(QStringLiteral("vmegrendeles")))
        c.RunScript(QStringLiteral("VMegrendelesUpgrade"));
    if (!db.TableExists(QStringLiteral("szmegrendeles")))
        c.RunScript(QStringLiteral("SzMegrendelesUpgrade"));
    if (db.AddColumn(QStringLiteral("SZMEGRENDELES"), QStringLiteral("lezart"),
                     QStringLiteral("smallint NOT NULL DEFAULT 0")))
        db.Exec(QStringLiteral(
            "UPDATE szmegrendeles SET lezart = 1 WHERE bizonylatszam IS NULL OR bizonylatszam = 0"));
    if (!db.TableExists(QStringLiteral("arajanlat")))
        c.RunScript(QStringLiteral("ArajanlatUpgrade"));
    if (!db.TableExists(QStringLiteral("aamrcsop")))
        c.RunScript(QStringLiteral("AAmrCsopUpgrade"));
    if (!db.TableExists(QStringLiteral("ajanlatalap")))
        c.RunScript(QStringLiteral("AjanlatAlapUpgrade"));
    if (!c.sys.HasRows(QStringLiteral("SELECT 1 FROM engedelycsoportok WHERE id IN (110, 120, 130)")))
        c.AddCatalogueGroups({110, 120, 130});
    if (!db.TableExists(QStringLiteral("rakkeszm")))
        c.RunScript(QStringLiteral("RakkeszmUpgrade"));
    if (!db.ViewExists(QStringLiteral("vwrakkesz")))
        c.RunScript(QStringLiteral("vwRakkeszUpgrade"));
    db.AddColumn(QStringLiteral("KONYV2"), QStringLiteral("OrderItemID"), QStringLiteral("int NULL"));
    if (!db.TableExists(QStringLiteral("nyomtatasisablonok")))
        c.RunScript(QStringLiteral("NyomtatasiSablonokUpgrade"));
    for (const QString& t :
         {QStringLiteral("arajanlat"), QStringLiteral("vmegrendeles"), QStringLiteral("szmegrendeles")})
        db.AddColumn(t, QStringLiteral("Sablonkod"), QStringLiteral("int NOT NULL DEFAULT 0"));
}

// 29. Discount groups, program register columns, current discounts.
void step029(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateTableIfMissing(QStringLiteral("ELESSZAMLACSOP"),
                            QStringLiteral("KOD int NOT NULL, RESZLEGNEV varchar(30) NULL, "
                                           "CONSTRAINT PK_ELESSZAMLACSOP PRIMARY KEY (KOD)"));
    db.AddColumn(QStringLiteral("PROGRAMOK"), QStringLiteral("programtipus"), QStringLiteral("int NULL"));
    db.AddColumn(QStringLiteral("PROGRAMOK"), QStringLiteral("egysegar"),
                 QStringLiteral("double precision NULL"));
    db.AddColumn(QStringLiteral("PROGRAMOK"), QStringLiteral("arukod"), QStringLiteral("int NULL"));
    db.AddColumn(QStringLiteral("PROGRAMOK"), QStringLiteral("supportkod"), QStringLiteral("int NULL"));
    db.CreateTableIfMissing(
        QStringLiteral("AKTUALISKEDVEZMENYEK"),
        QStringLiteral(
            "kod int NOT NULL, kedvezmenykod varchar(10) NOT NULL, megjegyzes varchar(250) NULL, "
            "lathato smallint NOT NULL DEFAULT 1, idoponttol timestamp(3) NULL, idopontig timestamp(3) NULL, "
            "arlistakod int NULL, kedvezmenykulcs double precision NULL, hint varchar(1000) NULL, "
            "CONSTRAINT PK_AKTUALISKEDVEZMENYEK PRIMARY KEY (kod)"));
}

// 30. Departments and work numbers; each table is created when it is missing, so that the
// departments of a database that has them are kept.
void step030(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateTableIfMissing(QStringLiteral("MUNKASZAM"),
                            QStringLiteral("MUNKOD smallint NOT NULL, MUNMEGNEV varchar(30) NOT NULL"));
    db.CreateTableIfMissing(QStringLiteral("RESZLEG"),
                            QStringLiteral("RESZKOD smallint NOT NULL, RESZNEV varchar(30) NOT NULL"));
    db.AddColumn(QStringLiteral("BIZONYLAT"), QStringLiteral("munkaszam"), QStringLiteral("smallint NULL"));
    db.AddColumn(QStringLiteral("BIZONYLAT"), QStringLiteral("reszlegszam"), QStringLiteral("smallint NULL"));
}

// 31.
void step031(TUpgradeContext& c) {
    for (const QString& t :
         {QStringLiteral("ARAJANLAT"), QStringLiteral("VMEGRENDELES"), QStringLiteral("SZMEGRENDELES")})
        c.db.AddColumn(t, QStringLiteral("AFANELKUL"), QStringLiteral("smallint NOT NULL DEFAULT 0"));
}

// 32.
void step032(TUpgradeContext& c) {
    c.db.CreateTableIfMissing(
        QStringLiteral("SZALLITOALAP"),
        QStringLiteral("KOD smallint NOT NULL, MEGNEVEZES varchar(30) NOT NULL, LEIRAS text NULL, "
                       "CONSTRAINT PK_SZALLITOALAP PRIMARY KEY (KOD)"));
}

// 33. Serial numbers in stock, replayed from the ledger.
void step033(TUpgradeContext& c) {
    auto& db = c.db;
    if (db.TableExists(QStringLiteral("GYARISZAM")))
        return;
    db.Exec(QStringLiteral(
        "CREATE TABLE GYARISZAM (ID int GENERATED BY DEFAULT AS IDENTITY NOT NULL, ARUKOD int NOT NULL, "
        "RAKTARKOD smallint NOT NULL, GYARISZAM varchar(20) NOT NULL, MENNYISEG double precision NOT "
        "NULL DEFAULT 1, CONSTRAINT PK_GYARISZAM PRIMARY KEY (ID))"));
    db.CreateIndex(QStringLiteral("GYARISZAM"), QStringLiteral("IX_ARURAKTAR"),
                   QStringLiteral("ARUKOD, RAKTARKOD"));
    // GyariszamTemp: what is in stock after replaying the ledger. A receipt adds (product, target,
    // serial); an issue takes one equal entry away, when there is one; a transfer does both. Equal
    // entries are counted, which is what the compaction afterwards makes of them anyway.
    QList<QString> order;
    QHash<QString, int> stock;
    auto keyOf = [](int product, int warehouse, const QString& serial) {
        return QStringLiteral("%1\t%2\t%3").arg(product).arg(warehouse).arg(serial);
    };
    auto receive = [&](const QString& key) {
        if (!stock.contains(key))
            order << key;
        ++stock[key];
    };
    auto issue = [&](const QString& key) {
        auto it = stock.find(key);
        if (it != stock.end() && it.value() > 0)
            --it.value();
    };
    // The rows with a serial number, as a comparison the server's statistics know the share of: few
    // item rows hold one, so it reads their ledger rows by key instead of the whole ledger.
    const QList<QVariantList> rows =
        db.Rows(QStringLiteral("SELECT k1.sorszam, k1.mozgaskod, k1.forras, k1.cel, k1.arukod, k2.gyariszam "
                               "FROM konyv k1 INNER JOIN konyv2 k2 "
                               "ON k1.sorszam = k2.sorszam WHERE k1.mozgaskod IN ('K', 'S', 'A', 'Z', 'B', "
                               "'Q') AND k2.gyariszam <> '' "
                               "ORDER BY k1.sorszam"));
    for (const QVariantList& r : rows) {
        const QString code = r[1].toString();
        const int from = r[2].toInt(), to = r[3].toInt(), product = r[4].toInt();
        const QString serial = r[5].toString();
        if (code == QLatin1String("B") || code == QLatin1String("Q")) {
            receive(keyOf(product, to, serial));
        } else if (code == QLatin1String("A")) {
            issue(keyOf(product, from, serial));
            receive(keyOf(product, to, serial));
        } else {
            issue(keyOf(product, from, serial));
        }
    }
    // The stock goes to the server in one statement, as one JSON text read in its order (the ids
    // follow it) with the table's own column types.
    QJsonArray entries;
    for (const QString& key : order) {
        const int quantity = stock.value(key);
        if (quantity <= 0)
            continue;
        const QStringList parts = key.split(QLatin1Char('\t'));
        entries.append(QJsonObject{{QStringLiteral("arukod"), parts[0].toInt()},
                                   {QStringLiteral("raktarkod"), parts[1].toInt()},
                                   {QStringLiteral("gyariszam"), parts.mid(2).join(QLatin1Char('\t'))},
                                   {QStringLiteral("mennyiseg"), quantity}});
    }
    if (!entries.isEmpty())
        db.Exec(QStringLiteral("INSERT INTO gyariszam (arukod, raktarkod, gyariszam, mennyiseg) SELECT "
                               "r.arukod, r.raktarkod, r.gyariszam, r.mennyiseg FROM json_populate_recordset("
                               "NULL::gyariszam, ?::json) WITH ORDINALITY AS r ORDER BY r.ordinality"),
                {QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact))});
    db.CompactSerialNumbers();
}

} // namespace

// Steps 3 to 8 in one transaction, their ledger fills in one pass: steps 4, 6 and 7 read none of the
// columns that 3, 5 and 8 fill (kbrutto, forrasnev, celnev, ksuly, afaertek), and none of the fills
// reads a column another writes.
QList<TUpgradeStep> UpgradeSteps001() {
    return {{1, step001},  {2, step002},  {3, step003, false, 8}, {4, step004},  {5, step005},  {6, step006},
            {7, step007},  {8, step008},  {9, step009},           {10, step010}, {11, step011}, {12, step012},
            {13, step013}, {14, step014}, {15, step015},          {16, step016}, {17, step017}, {18, step018},
            {19, step019}, {20, step020}, {21, step021},          {22, step022}, {23, step023}, {24, step024},
            {25, step025}, {26, step026}, {27, step027, true},    {28, step028}, {29, step029}, {30, step030},
            {31, step031}, {32, step032}, {33, step033}};
}

} // namespace cv
