// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/actions/InvoiceDocumentChecks.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QSqlQuery>
#include <QStringList>

namespace cv {

namespace {

// The item movement codes of the invoice kind: outgoing items take stock from FORRAS, incoming
// ones put it into CEL.
QString itemCodes(bool incoming) {
    // The result is put into the statement text with arg, because a bound placeholder stands for
    // one value and cannot stand for a list.
    return incoming ? QStringLiteral("('Q', 'D')") : QStringLiteral("('S', 'E')");
}

// A column name cannot be bound as a parameter either, so it too goes into the statement text.
QString warehouseColumn(bool incoming) {
    return incoming ? QStringLiteral("cel") : QStringLiteral("forras");
}

} // namespace

// The flag is one function-local static shared by every caller. It is returned by reference so
// that the guard can write it as well as read it.
bool& InvoiceListActionIdle() {
    static bool idle = true;
    return idle;
}

// The guard remembers whether it was the one that cleared the flag. The first guard finds true,
// becomes active and sets false; a second one created inside it finds false and stays inactive.
InvoiceListActionGuard::InvoiceListActionGuard()
    : m_active(InvoiceListActionIdle()) {
    if (m_active)
        InvoiceListActionIdle() = false;
}

// An inactive guard must not touch the flag, or a refused nested action would open the gate while
// the outer one is still running.
InvoiceListActionGuard::~InvoiceListActionGuard() {
    if (m_active)
        InvoiceListActionIdle() = true;
}

// The connection is held by reference, so it has to outlive this object.
InvoiceDocumentChecks::InvoiceDocumentChecks(DbConnection& connection, bool incoming)
    : m_db(connection)
    , m_incoming(incoming) {}

// Both result fields are overwritten on each call. A caller that needs them for one invoice must
// use them before looking up another.
QString InvoiceDocumentChecks::GetInvoiceDeliveryNotes(const QString& invoiceNumber) {
    QStringList ids;
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT azonosito FROM kszallito WHERE szamla = ? AND rontott = 0 ORDER BY sorszam"),
        {invoiceNumber});
    while (q.next())
        ids << QLatin1Char('\'') + q.value(0).toString().trimmed() + QLatin1Char('\'');
    DeliveryNoteList = ids.join(QStringLiteral(", "));
    // With one note the apostrophes are cut off again: 'A1' has four characters, and mid(1, 2)
    // leaves A1.
    if (ids.size() > 1)
        DeliveryNoteIndicator = QStringLiteral("-1");
    else if (ids.size() == 1)
        DeliveryNoteIndicator = ids.first().mid(1, ids.first().size() - 2);
    else
        DeliveryNoteIndicator.clear();
    return DeliveryNoteIndicator;
}

// Two rows are enough to tell one receipt from several, hence the limit. No row gives 0, serial 57
// alone gives 57, two rows give -1.
int InvoiceDocumentChecks::GetInvoiceReceipt(const QString& invoiceNumber) {
    QList<int> serials;
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT sorszam FROM penztargep_blokk WHERE szamlaszam = ? AND rontott = 0 LIMIT 2"),
        {invoiceNumber});
    while (q.next())
        serials << q.value(0).toInt();
    ReceiptIndicator = serials.size() > 1 ? -1 : serials.size() == 1 ? serials.first() : 0;
    return ReceiptIndicator;
}

// The serial comes as text, blanks around it allowed. Text that is not a whole number is returned
// unchanged without a query.
QString InvoiceDocumentChecks::GetDeliveryNoteIdentifier(const QString& serial) {
    bool ok = false;
    const int number = serial.trimmed().toInt(&ok);
    if (!ok)
        return serial;
    const QVariant id =
        m_db.scalar(QStringLiteral("SELECT azonosito FROM kszallito WHERE sorszam = ?"), {number});
    return id.isValid() ? id.toString().trimmed() : serial;
}

// An invoice that is missing, or has an empty, zero or negative note serial, counts as having
// nothing attached. A serial whose delivery note no longer exists gives false, so the caller
// treats it like a note that is still valid.
bool InvoiceDocumentChecks::IsAttachedDeliveryNoteVoided(const QString& invoiceNumber) {
    const QVariant note =
        m_db.scalar(QStringLiteral("SELECT szallito FROM kimeno WHERE szamlaszam = ?"), {invoiceNumber});
    if (note.isNull() || note.toInt() <= 0)
        return true;
    const QVariant voided =
        m_db.scalar(QStringLiteral("SELECT rontott FROM kszallito WHERE sorszam = ?"), {note.toInt()});
    return voided.isValid() && voided.toInt() != 0;
}

// A missing invoice or an empty column turns into 0 through the conversion of the empty variant.
int InvoiceDocumentChecks::GetInvoiceDeliveryNoteNo(const QString& invoiceNumber) {
    return m_db.scalar(QStringLiteral("SELECT szallito FROM kimeno WHERE szamlaszam = ?"), {invoiceNumber})
        .toInt();
}

// Only the existence of a row matters here; the selected values are not read.
bool InvoiceDocumentChecks::DeliveryNoteHasInvoiceRows(int serial) {
    return m_db
        .scalar(
            QStringLiteral(
                "SELECT k.sorszam, sz.atvezetve, sz.rontott AS szallitorontott, k.rontott AS konyvrontott "
                "FROM kszallito sz JOIN konyv k ON k.bizonylatszam = sz.azonosito "
                "WHERE sz.sorszam = ? AND k.mozgaskod = 'Y' LIMIT 1"),
            {serial})
        .isValid();
}

// An unknown serial changes nothing. The identifier is read along with the state because the item
// rows are keyed by it and not by the serial.
void InvoiceDocumentChecks::SetDeliveryNoteVoided(int serial, bool voided) {
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT azonosito, coalesce(rontott, 0), coalesce(atvezetve, 0) FROM kszallito "
                       "WHERE sorszam = ?"),
        {serial});
    if (!q.next())
        return;
    const QString id = q.value(0).toString();
    // A transferred delivery note belongs to the document it went into.
    if ((q.value(1).toInt() != 0) == voided || q.value(2).toInt() != 0)
        return;
    const int flag = voided ? 1 : 0;
    // The note and its rows have to carry the same flag. The second statement skips rows that
    // already have it, with an empty flag counting as 0.
    m_db.exec(QStringLiteral("UPDATE kszallito SET rontott = ? WHERE sorszam = ?"), {flag, serial});
    m_db.exec(QStringLiteral("UPDATE konyv SET rontott = ? WHERE bizonylatszam = ? AND mozgaskod = 'Y' AND "
                             "coalesce(rontott, 0) <> ?"),
              {flag, id, flag});
}

// The number passed is that of the cancelled invoice. KSZALLITOSZAMLA keeps which notes it was
// made from, while KSZALLITO.SZAMLA names the invoice that holds the note now. If N1 was made from
// A1 and A1 now names N7, A1 is listed and the voiding is refused; an empty SZAMLA passes.
bool InvoiceDocumentChecks::CheckStornoDeliveryNotesReused(bool isStorno, const QString& stornoNumber) {
    if (!isStorno)
        return true;
    QStringList ids;
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT sorszam, azonosito FROM kszallito sz WHERE EXISTS (SELECT szallito FROM "
                       "kszallitoszamla WHERE sz.sorszam = szallito AND szamla = ?) AND length(szamla) > 0 "
                       "AND szamla <> ? ORDER BY sorszam"),
        {stornoNumber, stornoNumber});
    while (q.next())
        ids << q.value(1).toString().trimmed();
    if (ids.isEmpty())
        return true;
    ShowWarning(Msg::MSG_SZALLITOBOL_STORNOT_RONTAS_HIBA.arg(ids.join(QStringLiteral(", "))));
    return false;
}

// Incoming invoices and types other than 4 pass without the count.
bool InvoiceDocumentChecks::CheckAdvanceInvoiceUnused(const QString& invoiceNumber) {
    if (m_incoming)
        return true;
    const QString kind =
        m_db.scalar(QStringLiteral("SELECT tipus FROM kimeno WHERE szamlaszam = ?"), {invoiceNumber})
            .toString()
            .trimmed();
    if (kind.toInt() != 4)
        return true;
    // ELOLEGSZAM of a deducting item points to the item row of the advance invoice, so the inner
    // query collects the advance's rows and the outer one counts the valid items with a positive
    // quantity that refer to them.
    const int count =
        m_db.scalar(QStringLiteral("SELECT\n"
                                   "  count(k.sorszam) darab\n"
                                   "FROM\n"
                                   "  konyv k join konyv2 k2 on k.sorszam=k2.sorszam\n"
                                   "          join kimeno ki on k.bizonylatszam = ki.szamlaszam\n"
                                   "WHERE k.mozgaskod in ('S', 'E')\n"
                                   "  AND k.rontott=0\n"
                                   "  AND k2.elolegszam in (SELECT kk.sorszam FROM konyv kk\n"
                                   "                        WHERE kk.mozgaskod in ('S', 'E')\n"
                                   "                          AND kk.bizonylatszam=?)\n"
                                   "  AND k.mennyiseg > 0\n"
                                   "  AND coalesce(ki.stornoszam, '') = ''\n"
                                   "  AND ((ki.helyesbitoszam = '')\n"
                                   "   OR (ki.helyesbito = 1))"),
                    {invoiceNumber})
            .toInt();
    if (count > 0) {
        ShowWarning(Msg::MSG_ELOLEGSZAMLA_FELHASZNALVA);
        return false;
    }
    return true;
}

// The warning is shown here, so a caller only has to stop when the result is true.
bool InvoiceDocumentChecks::HasDeletedProduct(const QString& invoiceNumber) {
    const bool found = m_db.scalar(QStringLiteral("SELECT 1 FROM aru1\n"
                                                  "WHERE kod IN (SELECT arukod FROM konyv k\n"
                                                  "              WHERE bizonylatszam = ?\n"
                                                  "                AND mozgaskod IN %1)\n"
                                                  "  AND hely = 'B' LIMIT 1")
                                       .arg(itemCodes(m_incoming)),
                                   {invoiceNumber})
                           .isValid();
    if (found)
        ShowWarning(Msg::MSG_SZAMLAN_TOROLT_TERMEK);
    return found;
}

// Despite its name, a non-zero AKTIV marks a hidden warehouse and 0 one in use: the look-up
// searches for non-zero and the update below writes 0.
bool InvoiceDocumentChecks::CheckHiddenWarehouses(const QString& invoiceNumber) {
    const QString column = warehouseColumn(m_incoming);
    const bool hidden = m_db.scalar(QStringLiteral("SELECT 1 FROM raktar r\n"
                                                   "JOIN konyv k ON k.%1 = r.kod\n"
                                                   "WHERE k.mozgaskod IN %2\n"
                                                   "  AND k.bizonylatszam = ?\n"
                                                   "  AND r.aktiv <> 0 LIMIT 1")
                                        .arg(column, itemCodes(m_incoming)),
                                    {invoiceNumber})
                            .isValid();
    if (!hidden)
        return true;
    // Any answer other than Yes leaves the warehouses hidden and stops the caller's action.
    if (AskQuestion(Msg::MSG_REJTETT_RAKTARAT_AKTIVALNI) != mrYes)
        return false;
    // Re-activated at once: the warehouses stay in use even when the action fails later.
    m_db.exec(QStringLiteral("UPDATE raktar SET aktiv = 0\n"
                             "WHERE kod IN (SELECT DISTINCT konyv.%1 FROM konyv\n"
                             "              WHERE konyv.mozgaskod IN %2\n"
                             "                AND konyv.bizonylatszam = ?)")
                  .arg(column, itemCodes(m_incoming)),
              {invoiceNumber});
    return true;
}

} // namespace cv
