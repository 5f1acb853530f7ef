// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/ComponentRowRebuild.h"

#include "platform/DbConnection.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/ItemTableRebuild.h"
#include "tools/dbmaint/RepairContext.h"

#include <QSqlQuery>

namespace cv::dbmaint {

namespace {

// The hidden component rows of invoiced notes that lack their hidden reversal row: the rows of equal
// product and quantity pair off in row order, the rest are missing. Each comes with the note's first
// reversal row and its date.
const char* const kMissing =
    "WITH z AS (SELECT k.sorszam, k.bizonylatszam, k.arukod, k.mennyiseg, row_number() OVER (PARTITION BY "
    "  k.bizonylatszam, k.arukod, k.mennyiseg ORDER BY k.sorszam) AS n "
    " FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam AND k2.rejtett = 1 "
    " WHERE k.mozgaskod = 'Z' AND COALESCE(k.bizonylatszam, '') <> '' AND EXISTS (SELECT 1 FROM kszallito n "
    "  WHERE n.azonosito = k.bizonylatszam AND COALESCE(n.szamla, '') <> '')), "
    "v AS (SELECT k.bizonylatszam, k.arukod, k.mennyiseg, count(*) AS db "
    " FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam AND k2.rejtett = 1 WHERE k.mozgaskod = 'V' "
    " GROUP BY k.bizonylatszam, k.arukod, k.mennyiseg), "
    "f AS (SELECT DISTINCT ON (k.bizonylatszam) k.bizonylatszam, k.sorszam, k.datum FROM konyv k "
    " WHERE k.mozgaskod = 'V' ORDER BY k.bizonylatszam, k.sorszam) "
    "SELECT f.sorszam, z.sorszam, f.datum, z.bizonylatszam FROM z JOIN f ON f.bizonylatszam = "
    "z.bizonylatszam "
    "LEFT JOIN v ON v.bizonylatszam = z.bizonylatszam AND v.arukod = z.arukod AND v.mennyiseg = z.mennyiseg "
    "WHERE z.n > COALESCE(v.db, 0) ORDER BY f.sorszam, z.sorszam";

} // namespace

// Supplies missing reversal rows by running one query and copying each component row it returns
// behind its note's first reversal row. The callback only queues copies on the rebuild and fills
// the log lines; ItemTableRebuild::RunRepair surrounds it and gives the result. The log has one
// line per note, which works because the query returns the rows of a note together.
bool ComponentRowRebuild::SzallitoRecepturaPotlas(RepairContext& context) {
    DbConnection& c = context.company;
    const QString title = Msg::MSG_DBM_CIM_OSSZETEVO.format();
    return ItemTableRebuild::RunRepair(context, title, [&](ItemTableRebuild& rebuild, QStringList& lines) {
        // The query numbers equal component rows of a note 1, 2, 3 and keeps those above the count
        // of reversals present. With three equal rows and one reversal, rows 2 and 3 are returned.
        // A note without any reversal row yields nothing, as there is no row to write behind.
        QSqlQuery missing = c.exec(QString::fromLatin1(kMissing));
        QString note;
        int count = 0;
        const auto noteDone = [&] {
            if (count > 0)
                lines << Msg::MSG_DBM_NAPLO_OSSZETEVO_POTLAS.format(note, count);
        };
        // For notes A, A, B the line for A with 2 is written when B arrives.
        while (missing.next()) {
            ItemTableRebuild::Copy copy;
            copy.source = missing.value(1).toInt();
            copy.code = QStringLiteral("V");
            copy.date = missing.value(2);
            rebuild.WriteBehind(missing.value(0).toInt(), copy);
            if (missing.value(3).toString() != note) {
                noteDone();
                note = missing.value(3).toString();
                count = 0;
            }
            ++count;
        }
        // The last note has no successor to trigger its line, so it is written here; with no rows
        // at all the zero count suppresses it.
        noteDone();
        if (lines.isEmpty())
            lines << Msg::MSG_DBM_NAPLO_NINCS_OSSZETEVO.format();
    });
}

} // namespace cv::dbmaint
