// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/actions/DifferenceDeliveryNote.h"

#include "common/DataModule.h"
#include "common/DocumentNumbering.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "invoicing/save/SaveParams.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "platform/DbConnection.h"

#include <QDate>
#include <QSqlQuery>

namespace cv {

using namespace invoicesave;

int MakeDifferenceDeliveryNote(int noteSerial, const QList<int>& takenRows) {
    DbConnection& db = DataModule().CompanyConnection();
    const QString identifier =
        db.scalar(QStringLiteral("SELECT azonosito FROM kszallito WHERE sorszam = ?"), {noteSerial})
            .toString();
    // The visible lines the invoice leaves (hidden component rows are taken back by the invoice).
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT k.sorszam FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE "
                       "k.bizonylatszam = ? AND k.mozgaskod = 'Z' AND coalesce(k2.rejtett, 0) = 0 ORDER BY "
                       "k.sorszam"),
        {identifier});
    QList<int> left;
    while (q.next())
        if (!takenRows.contains(q.value(0).toInt()))
            left << q.value(0).toInt();
    if (left.isEmpty())
        return 0;
    const int year = QDate::currentDate().year();
    const DeliveryNoteKey key = TakeDeliveryNoteKey(
        db, year, ReadCompanySetting(QStringLiteral("Szallitolevel azonosito elotag"), QStringLiteral("SZ")),
        GetOpeningDeliveryNoteSerial());
    db.exec(QStringLiteral(
                "INSERT INTO kszallito (sorszam, datum, atvet, celkod, celkodtipusa, ugyfelcimkod, "
                "netto, brutto, arral, rontott, afanelkul, szamla, valutanem, megjegyzes, engedmenyar, "
                "engedmenyszazalek, knetto, kegysegar, kmennyiseg, atvezetve, azonosito, evszam, "
                "szsorszam, szallitokod, reszlegszam, munkaszam) SELECT ?, datum, atvet, celkod, "
                "celkodtipusa, ugyfelcimkod, 0, 0, arral, 0, afanelkul, '', valutanem, megjegyzes, "
                "engedmenyar, engedmenyszazalek, knetto, kegysegar, kmennyiseg, 0, ?, ?, ?, "
                "szallitokod, reszlegszam, munkaszam FROM kszallito WHERE sorszam = ?"),
            {key.serial, key.identifier, year, key.yearly, noteSerial});
    db.exec(QStringLiteral("UPDATE konyv SET bizonylatszam = ? WHERE sorszam = ANY(CAST(? AS integer[]))"),
            {key.identifier, intArray(left)});
    for (const auto& [serial, id] :
         {std::pair{noteSerial, identifier}, std::pair{key.serial, key.identifier}})
        db.exec(
            QStringLiteral("UPDATE kszallito SET netto = coalesce(t.n, 0), brutto = coalesce(t.b, 0) FROM "
                           "(SELECT sum(k.netto) AS n, sum(k.brutto) AS b FROM konyv k JOIN konyv2 k2 ON "
                           "k2.sorszam = k.sorszam WHERE k.bizonylatszam = ? AND k.mozgaskod = 'Z' AND "
                           "k2.rejtett = 0) AS t WHERE kszallito.sorszam = ? AND coalesce(kszallito.arral, "
                           "0) <> 0"),
            {id, serial});
    db.exec(QStringLiteral("UPDATE kszallito SET kulonbozetikod = ?, kulonbozetiszam = ? WHERE sorszam = ?"),
            {key.serial, key.identifier, noteSerial});
    if (Session().LogEvent)
        Session().LogEvent(10007, 0, QString(), QString::number(key.serial));
    return key.serial;
}

} // namespace cv
