// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/DocumentLinkRebuild.h"

#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/RepairContext.h"

namespace cv::dbmaint {

namespace {

// Refills bizonylat_kapcsolat with one INSERT ... SELECT per kind of link, so the matching runs in
// the database and no item row passes through the program. LinkStatements composes the texts from
// two shared pieces, the insert head and the item-row subquery, and BizonylatKapcsolatFeltolt runs
// them in list order once the tables are locked and the old links deleted. The statements read
// konyv, konyv2, kimeno and kszallito but not the links written before them, so none depends on
// another's result. A cancel leaves the transaction as an exception.
const char* const kInsert =
    "INSERT INTO bizonylat_kapcsolat (s_bizonylatszam, d_bizonylatszam, s_sorszam, d_sorszam, "
    "s_mozgaskod, d_mozgaskod, helyesbitett, stornozott) ";

// The item rows with their names; a row without KONYV2 matches nothing.
const char* const kRows =
    "(SELECT k.sorszam, k.bizonylatszam, k.mozgaskod, k.arukod, k.mennyiseg, k2.arumegnevezes, "
    "k2.sablonszam FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam)";

// The seven kinds in their order, each one statement.
QStringList LinkStatements() {
    // One arg(rows) call fills every %1 of a statement, so the subquery may stand in it twice. The
    // last statement takes no argument, because it pairs by position and needs no item name.
    const QString rows = QString::fromLatin1(kRows);
    // Each SELECT must give its eight values in the order of this column list: source and target
    // document, source and target row, source and target movement code, then the corrective and
    // the storno mark.
    const QString insert = QString::fromLatin1(kInsert);
    // Equal rows are treated differently by kind. Note rows 10 and 11 that both equal invoice rows
    // 20 and 21 give four links, while the LATERAL ... LIMIT 1 kinds take only the lowest matching
    // row number, so two equal note rows can share one reversal row. The last kind pairs by
    // position: invoice rows 20 and 21 with "Y" rows 31 and 32 give 20-31 and 21-32, but a third
    // "Y" row makes the counts differ and the invoice gets no link. A NULL product, name or
    // quantity matches nothing.
    return {
        // Delivery note to invoice: every equal "S" row of the invoice the note was invoiced into.
        insert + QStringLiteral(
                     "SELECT n.azonosito, s.bizonylatszam, z.sorszam, s.sorszam, 'Z', 'S', NULL, NULL "
                     "FROM kszallito n JOIN %1 z ON z.bizonylatszam = n.azonosito AND z.mozgaskod = 'Z' "
                     "JOIN %1 s ON s.bizonylatszam = n.szamla AND s.mozgaskod = 'S' AND s.arukod = z.arukod "
                     "AND s.arumegnevezes = z.arumegnevezes AND s.mennyiseg = z.mennyiseg "
                     "WHERE COALESCE(n.szamla, '') <> '' ORDER BY z.sorszam, s.sorszam")
                     .arg(rows),
        // Corrective invoices: from the row the corrective row names.
        insert + QStringLiteral(
                     "SELECT t.bizonylatszam, r.bizonylatszam, r.sablonszam, r.sorszam, 'S', 'S', 1, NULL "
                     "FROM kimeno i JOIN %1 r ON r.bizonylatszam = i.szamlaszam AND r.mozgaskod = 'S' "
                     "JOIN konyv t ON t.sorszam = r.sablonszam "
                     "WHERE i.helyesbito = 1 AND COALESCE(i.helyesbitoszam, '') <> '' ORDER BY r.sorszam")
                     .arg(rows),
        // Storno invoices: from the first row of the cancelled invoice with the opposite quantity.
        insert + QStringLiteral(
                     "SELECT c.bizonylatszam, r.bizonylatszam, c.sorszam, r.sorszam, 'S', 'S', NULL, 1 "
                     "FROM kimeno i JOIN %1 r ON r.bizonylatszam = i.szamlaszam AND r.mozgaskod = 'S' "
                     "CROSS JOIN LATERAL (SELECT x.* FROM %1 x WHERE x.bizonylatszam = i.stornoszam AND "
                     "x.mozgaskod = 'S' AND x.arukod = r.arukod AND x.arumegnevezes = r.arumegnevezes AND "
                     "x.mennyiseg = -r.mennyiseg ORDER BY x.sorszam LIMIT 1) c "
                     "WHERE i.storno = 1 AND COALESCE(i.stornoszam, '') <> '' ORDER BY r.sorszam")
                     .arg(rows),
        // Delivery note to reversal: the first equal "V" row under the invoiced note.
        insert + QStringLiteral(
                     "SELECT n.azonosito, v.bizonylatszam, z.sorszam, v.sorszam, 'Z', 'V', NULL, NULL "
                     "FROM kszallito n JOIN %1 z ON z.bizonylatszam = n.azonosito AND z.mozgaskod = 'Z' "
                     "CROSS JOIN LATERAL (SELECT x.* FROM %1 x WHERE x.bizonylatszam = n.azonosito AND "
                     "x.mozgaskod = 'V' AND x.arukod = z.arukod AND x.arumegnevezes = z.arumegnevezes AND "
                     "x.mennyiseg = z.mennyiseg ORDER BY x.sorszam LIMIT 1) v "
                     "WHERE COALESCE(n.szamla, '') <> '' ORDER BY z.sorszam")
                     .arg(rows),
        // Invoice to reversal: a "V" row under an invoice's number from the invoice's first equal row.
        insert + QStringLiteral(
                     "SELECT s.bizonylatszam, v.bizonylatszam, s.sorszam, v.sorszam, 'S', 'V', NULL, NULL "
                     "FROM %1 v CROSS JOIN LATERAL (SELECT x.* FROM %1 x WHERE x.bizonylatszam = "
                     "v.bizonylatszam AND x.mozgaskod = 'S' AND x.arukod = v.arukod AND x.arumegnevezes = "
                     "v.arumegnevezes AND x.mennyiseg = v.mennyiseg ORDER BY x.sorszam LIMIT 1) s "
                     "WHERE v.mozgaskod = 'V' AND EXISTS (SELECT 1 FROM kimeno i WHERE i.szamlaszam = "
                     "v.bizonylatszam) ORDER BY v.sorszam")
                     .arg(rows),
        // Invoice with the delivery note issued together: rows paired in order when the counts agree.
        insert +
            QStringLiteral(
                "SELECT s.bizonylatszam, y.bizonylatszam, s.sorszam, y.sorszam, 'S', 'Y', NULL, NULL FROM "
                "(SELECT i.szamlaszam AS szamla, k.sorszam, k.bizonylatszam, row_number() OVER w AS n, "
                " count(*) OVER (PARTITION BY i.szamlaszam) AS db FROM kimeno i JOIN konyv k ON "
                " k.bizonylatszam = i.szamlaszam AND k.mozgaskod = 'S' WHERE COALESCE(i.szallito, 0) <> 0 "
                " WINDOW w AS (PARTITION BY i.szamlaszam ORDER BY k.sorszam)) s JOIN "
                "(SELECT n.szamla, k.sorszam, k.bizonylatszam, row_number() OVER w AS n, "
                " count(*) OVER (PARTITION BY n.szamla) AS db FROM "
                " (SELECT DISTINCT ON (i.szamlaszam) i.szamlaszam AS szamla, d.azonosito FROM kimeno i JOIN "
                "  kszallito d ON d.szsorszam = i.szallito WHERE COALESCE(i.szallito, 0) <> 0 "
                "  ORDER BY i.szamlaszam, d.sorszam) n "
                " JOIN konyv k ON k.bizonylatszam = n.azonosito AND k.mozgaskod = 'Y' "
                " WINDOW w AS (PARTITION BY n.szamla ORDER BY k.sorszam)) y "
                "ON y.szamla = s.szamla AND y.n = s.n AND y.db = s.db ORDER BY s.sorszam"),
    };
}

} // namespace

bool DocumentLinkRebuild::BizonylatKapcsolatFeltolt(RepairContext& context) {
    DbConnection& c = context.company;
    context.WriteHeader(Msg::MSG_DBM_CIM_KAPCSOLATOK.format());
    const QStringList statements = LinkStatements();
    // One step for emptying the table and one for each statement: six statements make 7 steps.
    const int steps = int(statements.size()) + 1;
    const auto step = [&] {
        // Thrown rather than returned, because a normal end of the transaction's function would
        // keep the half-filled table.
        if (context.MegseEllenor())
            throw ERepairCancelled{};
        context.StepRepairProgress(steps);
    };
    try {
        RunInTransaction(c, [&] {
            // EXCLUSIVE still lets others read but holds off their writes until the transaction
            // ends, so all statements see the same items and headers and no foreign link slips in
            // between.
            c.exec(QStringLiteral(
                "LOCK TABLE konyv, konyv2, kimeno, kszallito, bizonylat_kapcsolat IN EXCLUSIVE MODE"));
            // Must come before the inserts, otherwise a second run would add every link again.
            c.exec(QStringLiteral("DELETE FROM bizonylat_kapcsolat"));
            step();
            for (const QString& sql : statements) {
                c.exec(sql);
                // Also asked after the last statement, still inside the transaction, so a cancel
                // at that point undoes the whole rebuild too.
                step();
            }
        });
    } catch (const ERepairCancelled&) {
        // Only a cancel ends here; a database error passes on to the caller.
        return false;
    }
    return true;
}

} // namespace cv::dbmaint
