// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/StornoReversalRepair.h"

#include "platform/DbConnection.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/ItemTableRebuild.h"
#include "tools/dbmaint/RepairContext.h"

#include <QSqlQuery>

namespace cv::dbmaint {

namespace {

// The reversal rows of the cancelled invoice's delivery notes written before the storno invoice's
// last row: those its storno invoice must mirror. %1 is the cancelled invoice's number, %2 the
// storno invoice's.
const char* const kReversals =
    "SELECT k.sorszam FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE k.mozgaskod = 'V' AND "
    "k.bizonylatszam IN (SELECT n.azonosito FROM kszallitoszamla s JOIN kszallito n ON n.sorszam = "
    "s.szallito "
    "WHERE s.szamla = %1) AND k.sorszam < (SELECT max(x.sorszam) FROM konyv x WHERE x.bizonylatszam = %2)";

} // namespace

bool StornoReversalRepair::SzallitoSzamlaStornoRakkeszJavit(RepairContext& context) {
    DbConnection& c = context.company;
    const QString title = Msg::MSG_DBM_CIM_STORNO.format();
    return ItemTableRebuild::RunRepair(context, title, [&](ItemTableRebuild& rebuild, QStringList& lines) {
        // The cancelled invoices made from delivery notes whose storno invoice carries another
        // number of reversal rows than their notes did.
        QSqlQuery pairs =
            c.exec(QStringLiteral(
                       "SELECT i.szamlaszam, i.stornoszam FROM kimeno i WHERE COALESCE(i.storno, 0) = 0 AND "
                       "COALESCE(i.stornoszam, '') <> '' AND EXISTS (SELECT 1 FROM kszallitoszamla s WHERE "
                       "s.szamla = i.szamlaszam) AND (SELECT count(*) FROM konyv k WHERE k.mozgaskod = 'V' "
                       "AND k.bizonylatszam = i.stornoszam) <> (SELECT count(*) FROM (%1) r) "
                       "ORDER BY i.szamlaszam")
                       .arg(QString::fromLatin1(kReversals)
                                .arg(QStringLiteral("i.szamlaszam"), QStringLiteral("i.stornoszam"))));
        QList<QPair<QString, QString>> faulty;
        while (pairs.next())
            faulty << qMakePair(pairs.value(0).toString(), pairs.value(1).toString());
        if (faulty.isEmpty()) {
            lines << Msg::MSG_DBM_NAPLO_NINCS_HIBAS_STORNO.format();
            return;
        }
        lines << Msg::MSG_DBM_NAPLO_HIBAS_STORNOK.format(int(faulty.size()));
        for (const auto& [cancelled, storno] : faulty) {
            lines << Msg::MSG_DBM_NAPLO_STORNO_JAVITAS.format(storno);
            // The storno invoice's old reversal rows go; the copies stand where the first of them
            // stood, or behind the storno invoice's last row when it has none.
            QList<int> old;
            QSqlQuery q = c.exec(QStringLiteral("SELECT sorszam FROM konyv WHERE mozgaskod = 'V' AND "
                                                "bizonylatszam = ? ORDER BY sorszam"),
                                 {storno});
            while (q.next())
                old << q.value(0).toInt();
            const int anchor =
                !old.isEmpty()
                    ? old.first()
                    : c.scalar(QStringLiteral("SELECT max(sorszam) FROM konyv WHERE bizonylatszam = ?"),
                               {storno})
                          .toInt();
            for (int row : old)
                rebuild.Leave(row);
            QSqlQuery mirror =
                c.exec(QString::fromLatin1(kReversals).arg(QStringLiteral("?"), QStringLiteral("?")) +
                           QStringLiteral(" ORDER BY k.sorszam"),
                       {cancelled, storno});
            while (mirror.next()) {
                ItemTableRebuild::Copy copy;
                copy.source = mirror.value(0).toInt();
                copy.negate = true;
                copy.document = storno;
                rebuild.WriteBehind(anchor, copy);
            }
        }
    });
}

} // namespace cv::dbmaint
