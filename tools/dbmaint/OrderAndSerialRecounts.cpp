// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/OrderAndSerialRecounts.h"

#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/RepairContext.h"

namespace cv::dbmaint {

namespace {

// Stops the transaction at a confirmed cancel; otherwise one progress step.
void Step(RepairContext& context, int steps) {
    // The check comes before the progress call, so a cancelled step is not shown as done. The
    // throw has to leave the transaction's body: returning normally from there would let the work
    // so far be committed.
    if (context.MegseEllenor())
        throw ERepairCancelled{};
    context.StepRepairProgress(steps);
}

} // namespace

// Rebuilds the serial stock from the movement rows instead of correcting it, so whatever GYARISZAM
// held before has no influence on the result. The delete and the insert belong to one transaction;
// split up, a failure between them would leave the table empty.
bool OrderAndSerialRecounts::GyariszamosRakkeszUjraszamitas(RepairContext& context) {
    DbConnection& c = context.company;
    context.WriteHeader(Msg::MSG_DBM_CIM_GYARISZAM.format());
    constexpr int steps = 3;
    try {
        RunInTransaction(c, [&] {
            // EXCLUSIVE still lets other sessions read but holds back their writes until the
            // transaction ends. Without it a movement booked between the delete and the sum could
            // be missing from the new stock.
            c.exec(QStringLiteral("LOCK TABLE konyv, gyariszam IN EXCLUSIVE MODE"));
            Step(context, steps);
            // The movement rule of the stock counts: receipts into CEL (the reversals "V" and "I" back
            // into FORRAS), issues out of FORRAS, voided rows never; serial numbers compared exactly.
            c.exec(QStringLiteral("DELETE FROM gyariszam"));
            // Movements with ERTEK "A" are in both halves, because a transfer adds to one
            // warehouse and takes from another. A receipt of 5 into warehouse 1 and a transfer of
            // 2 from 1 to 2 give 5 - 2 = 3 in 1 and 2 in 2. UNION ALL is needed, as UNION would
            // merge two equal movements into one. A half without a warehouse is dropped alone, and
            // sums of zero or less get no row.
            c.exec(QStringLiteral(
                "INSERT INTO gyariszam (arukod, raktarkod, gyariszam, mennyiseg) "
                "SELECT x.arukod, x.rakkod, x.gyariszam, sum(x.q) FROM ("
                " SELECT k.arukod, CASE WHEN k.mozgaskod IN ('V', 'I') THEN k.forras ELSE k.cel END AS "
                "rakkod,"
                "  k2.gyariszam, COALESCE(k.mennyiseg, 0) AS q"
                " FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE COALESCE(k.rontott, 0) = 0"
                "  AND COALESCE(k2.gyariszam, '') <> ''"
                "  AND k.mozgaskod IN (SELECT m.mozgas FROM mozgaskod m WHERE m.ertek IN ('B', 'A'))"
                " UNION ALL"
                " SELECT k.arukod, k.forras, k2.gyariszam, -COALESCE(k.mennyiseg, 0)"
                " FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE COALESCE(k.rontott, 0) = 0"
                "  AND COALESCE(k2.gyariszam, '') <> ''"
                "  AND k.mozgaskod IN (SELECT m.mozgas FROM mozgaskod m WHERE m.ertek IN ('K', 'A'))"
                ") x WHERE x.arukod IS NOT NULL AND x.rakkod IS NOT NULL "
                "GROUP BY x.arukod, x.rakkod, x.gyariszam HAVING sum(x.q) > 0"));
            // A cancel confirmed here still undoes the finished delete and insert, since the
            // commit comes only after the body returns.
            Step(context, steps);
        });
    } catch (const ERepairCancelled&) {
        // No result text is set for a cancel; MegseEllenor has already put it into
        // context.cancelled.
        return false;
    } catch (const EDbError& e) {
        // The log gets a general line, while the server's own message goes into the result that
        // the wizard shows.
        context.log.WriteRepairLog(Msg::MSG_DBM_NAPLO_GYARISZAM_HIBA.format());
        context.result = Msg::MSG_DBM_JAVITAS_HIBA.arg(e.message());
        return false;
    }
    return true;
}

// Adds missing stock rows first and then refills RAKKESZM from the stock view, in that order, so
// that the refill can take up products known only from orders. A database error is not caught here
// and reaches the caller.
bool OrderAndSerialRecounts::MegrendelesModulRakkeszUjraszamitas(RepairContext& context) {
    DbConnection& c = context.company;
    // Read before the transaction starts; the quantity places are later written into KMENNYISEG of
    // each new row.
    context.decimals = ReadRepairDecimals(c, context.source);
    context.WriteHeader(Msg::MSG_DBM_CIM_MEGRENDELES.format());
    constexpr int steps = 3;
    try {
        RunInTransaction(c, [&] {
            c.exec(QStringLiteral("LOCK TABLE konyv, rakkesz, rakkeszm IN EXCLUSIVE MODE"));
            Step(context, steps);
            // A product that occurs only in order rows gets its stock row in their warehouse.
            c.exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) SELECT "
                                  "DISTINCT k.forras, k.arukod, 0, 0 "
                                  "FROM konyv k WHERE k.mozgaskod IN ('R', 'M') AND k.forras IS NOT NULL AND "
                                  "k.arukod IS NOT NULL "
                                  "AND NOT EXISTS (SELECT 1 FROM rakkesz r WHERE r.arukod = k.arukod)"));
            Step(context, steps);
            // Each order row rounded to its own places; a header that is missing counts as open.
            c.exec(QStringLiteral("DELETE FROM rakkeszm"));
            // The view leads: a stock row without open orders gets zeros. An "R" row counts as
            // reserved while its header has neither invoice nor document number. An "M" row under
            // the same condition is incoming when AKTIVALAS is after 1900-01-01, otherwise
            // ordered, also when the date is null, so it never counts twice. A quantity of 2.346
            // with 2 places enters as 2.35; the cast to numeric is there because PostgreSQL rounds
            // to places only in that type. Header keys are compared as text, so a document number
            // that is no number simply finds no header.
            c.exec(QStringLiteral(
                       "INSERT INTO rakkeszm (arukod, rakkod, foglalt, beerkezo, megrendelt, kmennyiseg) "
                       "SELECT v.arukod, v.rakkod, COALESCE(s.foglalt, 0), COALESCE(s.beerkezo, 0), "
                       "COALESCE(s.megrendelt, 0), ? FROM vwrakkesz v LEFT JOIN ("
                       " SELECT k.arukod, k.forras AS rakkod,"
                       "  sum(CASE WHEN k.mozgaskod = 'R' AND COALESCE(vm.szamlaszam, '') = '' AND "
                       "   COALESCE(vm.bizonylatszam, 0) = 0 THEN q.m ELSE 0 END) AS foglalt,"
                       "  sum(CASE WHEN k.mozgaskod = 'M' AND COALESCE(sm.szamlaszam, '') = '' AND "
                       "   COALESCE(sm.bizonylatszam, 0) = 0 AND sm.aktivalas > '1900-01-01' THEN q.m ELSE 0 "
                       "END) AS "
                       "beerkezo,"
                       "  sum(CASE WHEN k.mozgaskod = 'M' AND COALESCE(sm.szamlaszam, '') = '' AND "
                       "   COALESCE(sm.bizonylatszam, 0) = 0 AND NOT COALESCE(sm.aktivalas > '1900-01-01', "
                       "false) "
                       "THEN q.m ELSE 0 END) AS megrendelt"
                       " FROM konyv k"
                       " CROSS JOIN LATERAL (SELECT CAST(round(CAST(COALESCE(k.mennyiseg, 0) AS numeric), "
                       "  COALESCE(k.kmennyiseg, 0)) AS double precision) AS m) q"
                       " LEFT JOIN vmegrendeles vm ON k.mozgaskod = 'R' AND CAST(vm.kod AS text) = "
                       "trim(k.bizonylatszam)"
                       " LEFT JOIN szmegrendeles sm ON k.mozgaskod = 'M' AND CAST(sm.kod AS text) = "
                       "trim(k.bizonylatszam)"
                       " WHERE COALESCE(k.rontott, 0) = 0 AND k.mozgaskod IN ('R', 'M')"
                       " GROUP BY k.arukod, k.forras) s ON s.arukod = v.arukod AND s.rakkod = v.rakkod"),
                   {context.decimals.quantity});
            Step(context, steps);
        });
    } catch (const ERepairCancelled&) {
        return false;
    }
    return true;
}

} // namespace cv::dbmaint
