// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/DeliveryNoteWithInvoice.h"

#include "common/TextHelpers.h"

#include "common/DocumentNumbering.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/NumberedEventLog.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "printing/deliverynote/TDMSzallitoLevelNyomt.h"

#include <QSqlQuery>
#include <algorithm>

namespace cv {

using namespace invoicesave;

namespace {

// Queues the statements that copy an invoice being saved into a delivery note, and hands the
// note's number back once the server has given it. AttachDeliveryNoteWithInvoice hangs this into
// the document's save; QueueDeliveryNoteWithInvoice builds the SQL, where the note's key,
// identifier and serial stand as server-side expressions because the client does not know them
// yet. So the numbering statement goes first, then the header, then the rows copied from the
// invoice. Printing is separate and gets the serial from its caller: the function kept here is
// tried first, and while it is empty the print module does the work.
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

bool DeliveryNoteGoesWithInvoice(const InvoiceKind& kind) {
    // The kind is tested before the setting, so the company setting is read just for an invoice
    // that could carry a note; without a stored value the answer is no.
    return kind.IsOrdinaryOutgoingInvoice() && !kind.FromDeliveryNotes && !kind.Corrective &&
           ReadCompanySettingBool(QStringLiteral("Szamla melle szallitolevel"), QStringLiteral("0"));
}

// The order in the batch matters: number, header, KIMENO link, planner setting, row copy, planner
// setting back, event. The row copy also updates the header's totals, so the header must exist by
// then. The caller keeps the returned index to find the number in the batch's results.
int QueueDeliveryNoteWithInvoice(DbConnection& db, DbBatch& batch, const InvoiceDocument& doc,
                                 int addressCode, const DeliveryNoteWithInvoiceSettings& settings) {
    // Only the invoice's lines that settle no advance go onto the note: without one, no note.
    if (std::none_of(doc.lines.cbegin(), doc.lines.cend(),
                     [](const InvoiceLine& l) { return !l.isAdvanceDeduction(); }))
        return -1;
    const InvoiceDecimals& dec = doc.decimals;
    const bool priced = !settings.withoutPrices;
    // The numbering year is that of the saving day, while the note's DATUM comes from KELT: an
    // invoice dated 30 December 2024 and saved on 2 January 2025 gets a 2025 number on a note
    // dated 2024.
    const int year = doc.today.year();
    const int numbering = QueueDeliveryNoteNumber(db, batch, year, settings.openingSerial, settings.prefix);
    // These are pieces of SQL text and not values, which is why they are put in with arg() and not
    // bound. They yield the note's number after the numbering statement has run.
    const QString key = DeliveryNoteKeyValue();
    const QString identifier = DeliveryNoteIdentifierValue();
    const QString invoice = InvoiceNumberValue();
    // The note speaks the invoice's language, its remark too; the remark names the invoice as its
    // event does (a manual invoice's number after the prefix).
    const int language = qBound(0, doc.value("NYELV").toString().trimmed().toInt(), 5);
    const QString remark =
        MessageTextInColumn(Msg::rsSzallevAzXSzamlaMelleKeszult, MakeLanguageCode(language)) +
        QLatin1Char(' ') + (doc.kind.IsManualInvoice() ? doc.numberParts.prefix : QString());
    const QDateTime issued = doc.value("KELT").toDateTime();
    // The remark is joined on the server, since the invoice number is not known here: text,
    // number, two line breaks. An address code of 0 is stored as null. For a priced note NETTO and
    // BRUTTO are provisional; the row copy below overwrites them with the sums of the copied
    // visible rows.
    batch.add(
        QStringLiteral(
            "INSERT INTO kszallito (sorszam, datum, atvet, celkod, celkodtipusa, ugyfelcimkod, netto, "
            "brutto, arral, rontott, afanelkul, szamla, valutanem, megjegyzes, engedmenyar, "
            "engedmenyszazalek, kegysegar, kmennyiseg, knetto, szallitokod, reszlegszam, munkaszam, "
            "kulonbozetiszam, kulonbozetikod, atvezetve, azonosito, evszam, szsorszam, nyelv) VALUES (%1, "
            "CAST(? AS timestamp), CAST(? AS timestamp), ?, 'U', ?, ?, ?, ?, ?, ?, '', ?, CAST(? AS text) || "
            "%4 || CAST(? AS text), ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, 0, %2, ?, %3, ?)")
            .arg(key, identifier, DeliveryNoteSerialValue(), InvoiceEventNumberValue()),
        {timestampParam(issued), timestampParam(doc.value("TELJESITES")), doc.value("UGYFELKOD").toInt(),
         addressCode > 0 ? QVariant(addressCode) : nullInt(),
         priced ? VariantToFloat(doc.value("NETTO")) : 0.0,
         priced ? VariantToFloat(doc.value("BRUTTO")) : 0.0, flag(priced),
         flag(doc.value("RONTOTT").toBool()), flag(priced && doc.value("AFANELKUL").toBool()),
         doc.baseCurrencyName, remark, QStringLiteral("\r\n\r\n"),
         priced ? VariantToFloat(doc.value("ENGEDMENYAR")) : 0.0,
         // The stored header already holds 100 minus the discount the editor shows.
         priced ? VariantToFloat(doc.value("ENGEDMENYSZAZALEK")) : 0.0, dec.unitPrice, dec.quantity, dec.net,
         doc.value("SZALLITOKOD").isNull() ? 1 : doc.value("SZALLITOKOD").toInt(),
         doc.value("RESZLEGSZAM").isNull() ? nullInt() : doc.value("RESZLEGSZAM"),
         doc.value("MUNKASZAM").isNull() ? nullInt() : doc.value("MUNKASZAM"), year, language});
    batch.add(QStringLiteral("UPDATE kimeno SET szallito = %1 WHERE szamlaszam = %2 AND szamlasorszam <> 0")
                  .arg(key, invoice));

    // The invoice's own rows in order, each hidden component row with the line it belongs to; the
    // pairs copy them, a visible one is linked to its invoice row.
    const QString item = QStringLiteral("s.rejtett = 0");
    // Gives the SQL for one amount column: a visible row copies the invoice's value, a hidden
    // component gets its own calculation, and a note without prices has a plain 0 for both.
    auto amount = [&](const QString& visible, const QString& component) {
        return priced ? QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(item, visible, component)
                      : QStringLiteral("0");
    };
    // A component's net is its quantity times the product's netto1, rounded to the net decimals: 3
    // pieces at 100 give 300. A missing product or price counts as 0 instead of making the amount
    // null.
    const QString componentNet = QStringLiteral("CAST(kerekit(CAST(k.mennyiseg * coalesce(a2.netto1, 0) AS "
                                                "numeric), %1) AS double precision)")
                                     .arg(dec.net);
    // VAT on that rounded net at the rate of the product's own VAT code: 300 at 27 % gives 81. The
    // chained arg() calls work because componentNet has no place markers left.
    const QString componentVat =
        QStringLiteral("CAST(kerekit(CAST(%1 * coalesce(ak.kulcs, 0) / 100 AS numeric), "
                       "%2) AS double precision)")
            .arg(componentNet)
            .arg(dec.vat);
    // inv lists the invoice's rows; its running maximum gives a hidden row the last visible key
    // before it: visible 101, hidden 102 and 103, visible 104 give szulo 101, 101, 101, 104. src
    // draws the new keys in that order and is computed once, so KONYV, KONYV2 and the link share
    // the same uj. The parts of one statement do not see each other's writes in the tables, so tot
    // sums what ik returns and does not read konyv. The inserts run in full although the final
    // SELECT just counts the visible rows.
    const QString sql =
        QStringLiteral(
            "WITH inv AS (SELECT k.sorszam AS regi, coalesce(k2.rejtett, 0) AS rejtett, "
            "max(CASE WHEN coalesce(k2.rejtett, 0) = 0 THEN k.sorszam END) OVER (ORDER BY k.sorszam) AS "
            "szulo "
            "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE k.bizonylatszam = %8 AND "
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
            "%6, 'Y', %9, ?, ?, CASE WHEN %7 AND coalesce(a2.szolgaltatas, 0) = 0 THEN k.beszerzesiar ELSE 0 "
            "END, "
            "CASE WHEN %7 AND coalesce(a2.szolgaltatas, 0) = 0 THEN k.arres ELSE 0 END, 0, ?, ?, ?, 1, 1, ?, "
            "CASE WHEN %7 THEN k.valutaegysegar ELSE %6 END, CASE WHEN %7 THEN k.valutaeredetiegysegar ELSE "
            "%6 "
            "END, CASE WHEN %7 THEN 0 ELSE ? END, CASE WHEN %7 THEN 0 ELSE ? END "
            "FROM src s JOIN konyv k ON k.sorszam = s.regi LEFT JOIN aru2 a2 ON a2.kod = k.arukod "
            "LEFT JOIN afakulcs ak ON ak.kod = a2.afakod RETURNING sorszam, netto, afaertek), "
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
            "d_sorszam, d_mozgaskod, helyesbitett, stornozott) SELECT %8, s.regi, 'S', %9, s.uj, 'Y', 0, 0 "
            "FROM src s WHERE s.rejtett = 0)%10 "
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
                amount(QStringLiteral("k.egysegar"), QStringLiteral("coalesce(a2.netto1, 0)")), item, invoice,
                identifier,
                // A priced note's totals are those of its visible pairs, summed from the rows as
                // they are written.
                priced ? QStringLiteral(
                             ", tot AS (UPDATE kszallito SET netto = coalesce(t.n, 0), brutto = "
                             "coalesce(t.n + t.v, 0) FROM (SELECT sum(i.netto) AS n, sum(i.afaertek) AS v "
                             "FROM ik i JOIN src s ON s.uj = i.sorszam WHERE s.rejtett = 0) AS t WHERE "
                             "kszallito.sorszam = %1)")
                             .arg(key)
                       : QString());
    // Marks the hidden rows on the note: their remark becomes this text with the parent's name in
    // brackets, such as "text (Desk)" under a line named Desk. The short remark is cut to 30
    // characters, the long one is not.
    const QString component = Msg::rsOsszetevo.text();
    // The copy reads the invoice's rows and texts by their keys under the numbering lock. Its plan is
    // kept once the session has run it a few times: made while the ledger was small (a new company,
    // a ledger just emptied), it scanned the whole item texts for every row and the save slowed down
    // as the ledger grew (50 ms for 50 lines at 4,000 rows, eight times an invoice alone). Planned
    // without sequential scans it reads by the keys at any size; the setting is the session's again
    // after it.
    batch.add(QStringLiteral("SELECT set_config('cv.enable_seqscan', current_setting('enable_seqscan'), "
                             "true), set_config('enable_seqscan', 'off', true)"));
    // The values follow the question marks through the whole statement, first those of ik, then
    // those of ik2. The remark switch and the component text appear twice, for the short and the
    // long remark.
    batch.add(sql, {doc.baseCurrencyName,
                    doc.value("AFAVALUTANEM").toString().isEmpty() ? doc.baseCurrencyName
                                                                   : doc.value("AFAVALUTANEM").toString(),
                    dec.unitPrice, dec.quantity, dec.net, Session().BaseCurrencyCode, dec.gross, dec.vat,
                    doc.value("RESZLEGSZAM").isNull() ? nullInt() : doc.value("RESZLEGSZAM"),
                    doc.value("MUNKASZAM").isNull() ? nullInt() : doc.value("MUNKASZAM"),
                    settings.itemRemarks, component, settings.itemRemarks, component, dec.net});
    // Both set_config calls pass true as the last argument, which limits them to the transaction:
    // if the copy fails, the rollback brings the old setting back without this statement.
    batch.add(
        QStringLiteral("SELECT set_config('enable_seqscan', current_setting('cv.enable_seqscan'), true)"));
    // The event names the note's key, read on the server where the number was taken.
    if (Session().LogEvent && ServerNumberedEventLog())
        batch.addSentWithNext([&db] { ServerNumberedEventLog()(db, 10007, DeliveryNoteKeySetting()); });
    return numbering;
}

// The steps added here run after this function has returned, so they hold the settings by value
// and share the result and the statement index through shared pointers.
void AttachDeliveryNoteWithInvoice(InvoiceDocument& doc, int addressCode,
                                   const DeliveryNoteWithInvoiceSettings& settings,
                                   std::shared_ptr<DeliveryNoteWithInvoiceResult> result) {
    // The numbering statement of the save's attempt, whose answer tells the note's key and identifier.
    const auto numbering = std::make_shared<int>(-1);
    // Result and index are set afresh on each run, so a repeated attempt cannot show the number of
    // an earlier one.
    doc.queueWithRows.append([addressCode, settings, result, numbering](DbConnection& db, DbBatch& batch,
                                                                        const InvoiceDocument& saving,
                                                                        const QList<int>&) {
        *result = DeliveryNoteWithInvoiceResult();
        *numbering = QueueDeliveryNoteWithInvoice(db, batch, saving, addressCode, settings);
        result->dropped = *numbering < 0;
        // This step reports no refusal, not even for a dropped note; that is told by
        // result->dropped alone.
        return QList<InvoiceDocument::QueuedRefusal>();
    });
    doc.readWithRows.append([result, numbering](const DbBatch& batch) {
        if (*numbering < 0)
            return;
        // Column 0 is the key and column 2 the identifier; the yearly serial between them is not
        // needed here. Without a row the serial stays 0.
        QSqlQuery n = batch.result(*numbering);
        if (n.next()) {
            result->serial = n.value(0).toInt();
            result->identifier = n.value(2).toString();
        }
    });
    // An event log that is told the number gets the note's once the rows are back.
    if (!ServerNumberedEventLog())
        doc.afterRows.append([result](DbConnection&, const InvoiceDocument&, const InvoiceSaveResult&) {
            // The counterpart of the event queued in QueueDeliveryNoteWithInvoice: the two test
            // ServerNumberedEventLog the opposite way, so one note gets one event. A dropped note
            // has serial 0 and gets none.
            if (Session().LogEvent && result->serial > 0)
                Session().LogEvent(10007, 0, QString(), QString::number(result->serial));
        });
}

} // namespace cv
