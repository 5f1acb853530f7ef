// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/DeliveryNoteWithInvoice.h"

#include "common/TextHelpers.h"

#include "common/DocumentNumbering.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbConnection.h"
#include "printing/deliverynote/TDMSzallitoLevelNyomt.h"

#include <QSqlQuery>

namespace cv {

using namespace invoicesave;

namespace {

DeliveryNotePrinter& printer() {
    static DeliveryNotePrinter registered;
    return registered;
}

} // namespace

void SetDeliveryNotePrinter(DeliveryNotePrinter p) {
    printer() = std::move(p);
}

bool PrintDeliveryNoteOfInvoice(int serial, const QString& copiesText) {
    if (printer())
        return printer()(serial, copiesText);
    return TDMSzallitoLevelNyomt::Instance().PrintWithInvoice(serial, copiesText);
}

DeliveryNoteWithInvoiceSettings DeliveryNoteWithInvoiceSettings::Read() {
    DeliveryNoteWithInvoiceSettings s;
    s.withoutPrices = ReadCompanySettingBool(QStringLiteral("Szallitolevel arnelkul"), QStringLiteral("0"));
    s.itemRemarks = ReadCompanySettingBool(QStringLiteral("Szamlamegjegyzes"), QStringLiteral("0"));
    s.prefix = ReadCompanySetting(QStringLiteral("Szallitolevel azonosito elotag"), QStringLiteral("SZ"));
    s.openingSerial = GetOpeningDeliveryNoteSerial();
    return s;
}

DeliveryNoteKey TakeDeliveryNoteKey(DbConnection& db, int year, const QString& prefix, int openingSerial) {
    DeliveryNoteKey key;
    const DeliveryNoteNumbers numbers = AllocateDeliveryNoteNumbers(db, year, openingSerial);
    key.yearly = numbers.serial;
    key.serial = numbers.highestKey.isNull() ? openingSerial : numbers.highestKey.toInt() + 1;
    key.identifier = prefix + QString::number(key.yearly) + QLatin1Char('/') + QString::number(year);
    return key;
}

bool DeliveryNoteGoesWithInvoice(const InvoiceKind& kind) {
    return kind.IsOrdinaryOutgoingInvoice() && !kind.FromDeliveryNotes && !kind.Corrective &&
           ReadCompanySettingBool(QStringLiteral("Szamla melle szallitolevel"), QStringLiteral("0"));
}

DeliveryNoteWithInvoiceResult IssueDeliveryNoteWithInvoice(DbConnection& db, const InvoiceDocument& doc,
                                                           const InvoiceSaveResult& saved, int addressCode,
                                                           const DeliveryNoteWithInvoiceSettings& settings) {
    const InvoiceDecimals& dec = doc.decimals;
    const bool priced = !settings.withoutPrices;
    const int year = doc.today.year();
    DeliveryNoteWithInvoiceResult result;
    const DeliveryNoteKey key = TakeDeliveryNoteKey(db, year, settings.prefix, settings.openingSerial);
    const int yearly = key.yearly;
    result.serial = key.serial;
    result.identifier = key.identifier;
    // The note speaks the invoice's language, its remark too.
    const int language = qBound(0, doc.value("NYELV").toString().trimmed().toInt(), 5);
    const QString remark =
        MessageTextInColumn(Msg::rsSzallevAzXSzamlaMelleKeszult, MakeLanguageCode(language)) +
        QLatin1Char(' ') + doc.numberParts.prefix + saved.serialYear + QStringLiteral("\r\n\r\n");
    const QDateTime issued = doc.value("KELT").toDateTime();
    db.exec(
        QStringLiteral(
            "INSERT INTO kszallito (sorszam, datum, atvet, celkod, celkodtipusa, ugyfelcimkod, netto, "
            "brutto, "
            "arral, rontott, afanelkul, szamla, valutanem, megjegyzes, engedmenyar, engedmenyszazalek, "
            "kegysegar, kmennyiseg, knetto, szallitokod, reszlegszam, munkaszam, kulonbozetiszam, "
            "kulonbozetikod, atvezetve, azonosito, evszam, szsorszam, nyelv) VALUES (?, CAST(? AS "
            "timestamp), CAST(? AS timestamp), ?, 'U', ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "NULL, NULL, 0, ?, ?, ?, ?)"),
        {result.serial, timestampParam(issued), timestampParam(doc.value("TELJESITES")),
         doc.value("UGYFELKOD").toInt(), addressCode > 0 ? QVariant(addressCode) : nullInt(),
         priced ? VariantToFloat(doc.value("NETTO")) : 0.0,
         priced ? VariantToFloat(doc.value("BRUTTO")) : 0.0, flag(priced),
         flag(doc.value("RONTOTT").toBool()), flag(priced && doc.value("AFANELKUL").toBool()),
         doc.baseCurrencyName, remark, priced ? VariantToFloat(doc.value("ENGEDMENYAR")) : 0.0,
         // The stored header already holds 100 minus the discount the editor shows.
         priced ? VariantToFloat(doc.value("ENGEDMENYSZAZALEK")) : 0.0, dec.unitPrice, dec.quantity, dec.net,
         doc.value("SZALLITOKOD").isNull() ? 1 : doc.value("SZALLITOKOD").toInt(),
         doc.value("RESZLEGSZAM").isNull() ? nullInt() : doc.value("RESZLEGSZAM"),
         doc.value("MUNKASZAM").isNull() ? nullInt() : doc.value("MUNKASZAM"), result.identifier, year,
         yearly, language});
    db.exec(QStringLiteral("UPDATE kimeno SET szallito = ? WHERE szamlaszam = ? AND szamlasorszam <> 0"),
            {result.serial, saved.number});

    // The invoice's own rows in order, each hidden component row with the line it belongs to; the
    // pairs copy them, a visible one is linked to its invoice row.
    const QString item = QStringLiteral("s.rejtett = 0");
    auto amount = [&](const QString& visible, const QString& component) {
        return priced ? QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(item, visible, component)
                      : QStringLiteral("0");
    };
    const QString componentNet = QStringLiteral("CAST(kerekit(CAST(k.mennyiseg * coalesce(a2.netto1, 0) AS "
                                                "numeric), %1) AS double precision)")
                                     .arg(dec.net);
    const QString componentVat =
        QStringLiteral("CAST(kerekit(CAST(%1 * coalesce(ak.kulcs, 0) / 100 AS numeric), "
                       "%2) AS double precision)")
            .arg(componentNet)
            .arg(dec.vat);
    const QString sql =
        QStringLiteral(
            "WITH inv AS (SELECT k.sorszam AS regi, coalesce(k2.rejtett, 0) AS rejtett, "
            "max(CASE WHEN coalesce(k2.rejtett, 0) = 0 THEN k.sorszam END) OVER (ORDER BY k.sorszam) AS "
            "szulo "
            "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE k.bizonylatszam = ? AND "
            "k.mozgaskod = 'S' AND coalesce(k2.elolegszam, 0) = 0), "
            "src AS (SELECT i.*, nextval(pg_get_serial_sequence('konyv', 'sorszam')) AS uj FROM (SELECT * "
            "FROM "
            "inv ORDER BY regi) AS i), "
            "ik AS (INSERT INTO konyv (sorszam, datum, arukod, forras, cel, mennyiseg, mee, netto, afakod, "
            "afakulcs, afaertek, valutaertek, egyebkoltseg, egysegar, eredetiegysegar, mozgaskod, "
            "bizonylatszam, "
            "valutanem, afavalutanem, beszerzesiar, arres, rontott, kegysegar, kmennyiseg, knetto, arfolyam, "
            "afaarfolyam, valutakod, valutaegysegar, valutaeredetiegysegar, kbrutto, kafa) "
            "SELECT s.uj, k.datum, k.arukod, k.forras, k.cel, k.mennyiseg, k.mee, %1, %2, %3, %4, %1, %5, "
            "%6, "
            "%6, 'Y', ?, ?, ?, CASE WHEN %7 AND coalesce(a2.szolgaltatas, 0) = 0 THEN k.beszerzesiar ELSE 0 "
            "END, "
            "CASE WHEN %7 AND coalesce(a2.szolgaltatas, 0) = 0 THEN k.arres ELSE 0 END, 0, ?, ?, ?, 1, 1, ?, "
            "CASE WHEN %7 THEN k.valutaegysegar ELSE %6 END, CASE WHEN %7 THEN k.valutaeredetiegysegar ELSE "
            "%6 "
            "END, CASE WHEN %7 THEN 0 ELSE ? END, CASE WHEN %7 THEN 0 ELSE ? END "
            "FROM src s JOIN konyv k ON k.sorszam = s.regi LEFT JOIN aru2 a2 ON a2.kod = k.arukod "
            "LEFT JOIN afakulcs ak ON ak.kod = a2.afakod), "
            "ik2 AS (INSERT INTO konyv2 (sorszam, reszlegszam, munkaszam, arumegnevezes, vtsz, gyariszam, "
            "engedmenyszazalek, engedmenyar, orderitemid, megjegyzes, hosszumegjegyzes, knetto, rejtett) "
            "SELECT s.uj, ?, ?, k2.arumegnevezes, k2.vtsz, CASE WHEN %7 THEN k2.gyariszam ELSE '' END, "
            "CASE WHEN %7 THEN k2.engedmenyszazalek ELSE 0 END, CASE WHEN %7 THEN k2.engedmenyar ELSE 0 END, "
            "CASE WHEN %7 THEN k2.orderitemid END, "
            "CASE WHEN %7 THEN CASE WHEN ? THEN k2.megjegyzes ELSE '' END ELSE left(? || ' (' || "
            "p2.arumegnevezes || ')', 30) END, "
            "CASE WHEN %7 THEN CASE WHEN ? THEN k2.hosszumegjegyzes ELSE '' END ELSE ? || ' (' || "
            "p2.arumegnevezes || ')' END, CASE WHEN %7 THEN 0 ELSE ? END, s.rejtett "
            "FROM src s JOIN konyv2 k2 ON k2.sorszam = s.regi LEFT JOIN konyv2 p2 ON p2.sorszam = s.szulo), "
            "ib AS (INSERT INTO bizonylat_kapcsolat (s_bizonylatszam, s_sorszam, s_mozgaskod, "
            "d_bizonylatszam, "
            "d_sorszam, d_mozgaskod, helyesbitett, stornozott) SELECT ?, s.regi, 'S', ?, s.uj, 'Y', 0, 0 "
            "FROM src s WHERE s.rejtett = 0) "
            "SELECT count(*) FILTER (WHERE rejtett = 0) FROM src")
            .arg(
                amount(QStringLiteral("k.netto"), componentNet),
                priced
                    ? QStringLiteral("CASE WHEN %1 THEN k.afakod ELSE coalesce(a2.afakod, '4') END").arg(item)
                    : QStringLiteral("'4'"),
                priced
                    ? QStringLiteral("CASE WHEN %1 THEN k.afakulcs ELSE coalesce(ak.kulcs, 0) END").arg(item)
                    : QStringLiteral("4"),
                amount(QStringLiteral("k.afaertek"), componentVat),
                priced ? QStringLiteral("CASE WHEN %1 THEN k.egyebkoltseg ELSE 0 END").arg(item)
                       : QStringLiteral("0"),
                amount(QStringLiteral("k.egysegar"), QStringLiteral("coalesce(a2.netto1, 0)")), item);
    const QString component = Msg::rsOsszetevo.text();
    QSqlQuery written = db.exec(
        sql, {saved.number, result.identifier, doc.baseCurrencyName,
              doc.value("AFAVALUTANEM").toString().isEmpty() ? doc.baseCurrencyName
                                                             : doc.value("AFAVALUTANEM").toString(),
              dec.unitPrice, dec.quantity, dec.net, Session().BaseCurrencyCode, dec.gross, dec.vat,
              doc.value("RESZLEGSZAM").isNull() ? nullInt() : doc.value("RESZLEGSZAM"),
              doc.value("MUNKASZAM").isNull() ? nullInt() : doc.value("MUNKASZAM"), settings.itemRemarks,
              component, settings.itemRemarks, component, dec.net, saved.number, result.identifier});
    const int items = written.next() ? written.value(0).toInt() : 0;
    if (items == 0) {
        db.exec(QStringLiteral("DELETE FROM kszallito WHERE sorszam = ?"), {result.serial});
        db.exec(
            QStringLiteral("UPDATE kimeno SET szallito = NULL WHERE szamlaszam = ? AND szamlasorszam <> 0"),
            {saved.number});
        result = DeliveryNoteWithInvoiceResult();
        result.dropped = true;
        return result;
    }
    if (priced)
        db.exec(
            QStringLiteral("UPDATE kszallito SET netto = coalesce(t.n, 0), brutto = coalesce(t.n + t.v, 0) "
                           "FROM (SELECT sum(k.netto) AS n, sum(k.afaertek) AS v FROM konyv k JOIN konyv2 "
                           "k2 ON k2.sorszam = k.sorszam WHERE k.bizonylatszam = ? AND k.mozgaskod = 'Y' AND "
                           "k2.rejtett = 0) AS t WHERE kszallito.sorszam = ?"),
            {result.identifier, result.serial});
    if (Session().LogEvent)
        Session().LogEvent(10007, 0, QString(), QString::number(result.serial));
    return result;
}

void AttachDeliveryNoteWithInvoice(InvoiceDocument& doc, int addressCode,
                                   const DeliveryNoteWithInvoiceSettings& settings,
                                   std::shared_ptr<DeliveryNoteWithInvoiceResult> result) {
    doc.afterRows.append([addressCode, settings, result](DbConnection& db, const InvoiceDocument& saving,
                                                         const InvoiceSaveResult& saved) {
        *result = IssueDeliveryNoteWithInvoice(db, saving, saved, addressCode, settings);
    });
}

} // namespace cv
