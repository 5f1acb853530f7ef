// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/actions/InvoiceVoiding.h"

#include "common/MainWindowServices.h"
#include "invoicelists/InvoiceListHelpers.h"
#include "invoicelists/actions/InvoiceDocumentChecks.h"
#include "platform/RunInTransaction.h"
#include "stock/documents/StatementQueue.h"
#include "stock/voiding/FifoRecosting.h"

#include "common/Amounts.h"
#include "common/CrmRoutines.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/LockOrder.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "common/WaitCursor.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QDate>
#include <QMap>
#include <optional>

namespace cv {

namespace {

// A refusal found inside the transaction, shown alone in a warning box.
class EInvoiceVoidRefused : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    // The class decides which box is shown: the catch blocks look for this type and show its text
    // as a warning.
    const char* className() const noexcept override { return "EInvoiceVoidRefused"; }
};

// A failure of the voiding, shown in the error box after the voiding's own error text.
class EInvoiceVoidFailed : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EInvoiceVoidFailed"; }
};

// Query results arrive as text. Empty text counts as 0, and so does text that is not a number.
double num(const QString& text) {
    return text.isEmpty() ? 0 : text.toDouble();
}

// The balance is rounded to the session's quantity decimals first, so that floating-point dust
// does not count as a shortage. With two decimals -0.001 becomes 0 and passes, while -0.01 is
// below zero.
bool belowZero(double quantity) {
    return RoundLikeKerekit(Session().QuantityDecimals, quantity) < 0;
}

// A company without the setting does not allow negative stock.
bool negativeStockAllowed() {
    return ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
}

// The product's stock table ("aru2", or "aru2p" in the recycle bin) and its service flag; a product
// whose data is missing fails the voiding.
struct ProductPlace {
    QString table;
    bool service = false;
};

// The flag failure chooses the exception for a missing product: the outgoing voiding reports an
// error, the incoming one a refusal.
ProductPlace productPlace(DbConnection& c, int product, const MessageText& missing, bool failure) {
    const QString place =
        c.scalar(QStringLiteral("SELECT trim(hely) FROM aru1 WHERE kod = ?"), {product}).toString();
    // Any other place, or a product that is not found, leaves the table name empty. The service
    // look-up is then skipped and the product counts as missing.
    ProductPlace p;
    if (place == QLatin1String("A"))
        p.table = QStringLiteral("aru2");
    else if (place == QLatin1String("B"))
        p.table = QStringLiteral("aru2p");
    const QVariant service =
        p.table.isEmpty()
            ? QVariant()
            : c.scalar(QStringLiteral("SELECT coalesce(szolgaltatas, 0) FROM %1 WHERE kod = ?").arg(p.table),
                       {product});
    // The value is also invalid when ARU1 names a table that holds no row for the product.
    if (!service.isValid()) {
        if (failure)
            throw EInvoiceVoidFailed(missing);
        throw EInvoiceVoidRefused(missing);
    }
    p.service = service.toInt() != 0;
    return p;
}

// Adds the signed quantity to the stock of the warehouse; the balance after it, or nothing when the
// warehouse holds no row of the product (the stock is then left as it is).
std::optional<double> addStock(DbConnection& c, int warehouse, int product, double delta) {
    // The change and the reading of the new balance are one statement, so no other workstation can
    // alter the stock between them. A quantity of 5 on a stock of 3 returns 8.
    const QList<QStringList> rows =
        QueryRows(c,
                  QStringLiteral("UPDATE rakkesz SET mennyiseg = coalesce(mennyiseg, 0) + CAST(? AS float8) "
                                 "WHERE rakkod = ? AND arukod = ? RETURNING mennyiseg"),
                  {delta, warehouse, product});
    if (rows.isEmpty())
        return std::nullopt;
    return num(rows.first().value(0));
}

} // namespace

// The state of one voiding. DoSzamlaRontas fills it before the transaction; voidOutgoing and the
// row passes add the cancelled invoice, the number used by the delivery notes and the shortage
// flag.
struct InvoiceVoiding::Outgoing {
    QString number;
    QString kind; // TIPUS
    int serial = 0;
    bool storno = false;
    bool corrective = false;
    // STORNOSZAM reads in two directions: on a storno invoice it names the invoice it cancels, on
    // an ordinary one the storno that cancelled it, and there it is empty while the invoice
    // stands.
    QString stornoNumber;
    QString cancelled; // the invoice a storno invoice cancels
    // For a storno invoice these two counts belong to the invoice it cancels.
    int deliveryNotes = 0;
    int receipts = 0;
    QString noteInvoice; // the number its delivery notes name
    bool negativeAllowed = false;
    // Set by the row passes when a warehouse balance falls below zero, and judged once in
    // voidOutgoing.
    bool belowZero = false;
};

InvoiceVoiding::InvoiceVoiding(InvoiceDocumentChecks& checks)
    : m_checks(checks) {}

// The entry from the invoice list: it checks the right and the company's permission, leaves the
// voiding itself to DoSzamlaRontas, and does the follow-up work only when that reports a committed
// voiding. The result tells the caller whether the invoice is voided now.
bool InvoiceVoiding::DoRontasMeghiv(const QString& invoiceNumber) {
    DbConnection& c = DataModule().CompanyConnection();
    // The checks object is shared with the incoming path, which sets the other mode. Without this
    // line the warehouse check would look at the wrong movement codes and column.
    m_checks.SetIncomingMode(false);
    const QList<QStringList> rows =
        QueryRows(c,
                  QStringLiteral("SELECT trim(coalesce(tipus, '')), coalesce(szamlasorszam, 0), "
                                 "coalesce(storno, 0), coalesce(stornoszam, ''), coalesce(ugyfelkod, 0) "
                                 "FROM kimeno WHERE szamlaszam = ?"),
                  {invoiceNumber});
    if (rows.isEmpty()) {
        ShowWarning(Msg::MSG_TETEL_ADAT_VALTOZOTT);
        return false;
    }
    const QStringList& h = rows.first();
    const QString kind = h[0];
    // The type is tested before the serial: an advance invoice needs its own right even when its
    // serial is 0. Type 2 with serial 0 asks for KSZAMLA_RONTAS, type 1 with serial 12 for
    // SZAMLA_RONTAS.
    const QString right = kind == QLatin1String("4") ? QStringLiteral("ELOLEGSZAMLA_RONTAS")
                          : h[1].toInt() == 0        ? QStringLiteral("KSZAMLA_RONTAS")
                                                     : QStringLiteral("SZAMLA_RONTAS");
    if (!InvoiceListHasRight(right)) {
        ShowNoRightMessage();
        return false;
    }
    // Computer-issued invoices are cancelled by a storno unless the company allows voiding them.
    if (!ReadCompanySettingBool(QStringLiteral("Szamla ronthato"), QStringLiteral("0")) &&
        kind != QLatin1String("2") && kind != QLatin1String("3")) {
        ShowInformation(Msg::msgPCvelKiallSzamlakNemRontahtoak);
        return false;
    }
    const bool storno = h[2].toInt() != 0;
    // The note is looked up under the number in STORNOSZAM, so it is the note issued with the
    // other invoice of the pair. An empty number gives 0 and no look-up.
    const int cancelledNote = h[3].isEmpty() ? 0 : m_checks.GetInvoiceDeliveryNoteNo(h[3]);
    const bool committed = DoSzamlaRontas(invoiceNumber);
    // The customer's last purchase is worked out again only now, when the invoice no longer counts
    // as valid.
    if (committed)
        UpdateCrmCustomerLastPurchase(h[4].toInt());
    // The delivery note issued with the cancelled invoice is valid again with it.
    if (committed && storno && cancelledNote != 0 && m_checks.DeliveryNoteHasInvoiceRows(cancelledNote))
        m_checks.SetDeliveryNoteVoided(cancelledNote, false);
    return committed;
}

// Runs in three stages: it reads the invoice and shows any refusal, asks the user, then voids
// everything in one transaction. Nothing stays locked while a question is open, so voidOutgoing
// checks the invoice again under lock.
bool InvoiceVoiding::DoSzamlaRontas(const QString& invoiceNumber) {
    // The guard lives until the method returns, so a second voiding, storno or settlement started
    // from a message box in between finds the flag cleared and stops.
    InvoiceListActionGuard guard;
    if (!guard.active() || !m_checks.CheckHiddenWarehouses(invoiceNumber))
        return false;
    DbConnection& c = DataModule().CompanyConnection();
    Outgoing o;
    o.number = invoiceNumber;
    o.negativeAllowed = negativeStockAllowed();
    {
        WaitCursor wait;
        // The hook is optional, so it is tested before each call. Here it brings the list up to
        // date before the invoice is read.
        if (RefreshIfChanged)
            RefreshIfChanged();
    }
    const QList<QStringList> rows = QueryRows(
        c,
        QStringLiteral("SELECT trim(coalesce(tipus, '')), coalesce(szamlasorszam, 0), coalesce(rontott, 0), "
                       "coalesce(storno, 0), coalesce(stornoszam, ''), coalesce(szallito, 0), "
                       "coalesce(helyesbito, 0) FROM kimeno WHERE szamlaszam = ?"),
        {invoiceNumber});
    // An invoice gone meanwhile counts as voided and as a storno invoice.
    const bool found = !rows.isEmpty();
    // Seven empty texts stand in for the seven selected columns, so the indexes below stay valid
    // without a row. All numbers then become 0, and the refusal for a voided storno invoice is the
    // one that applies.
    const QStringList h = found ? rows.first() : QStringList(7, QString());
    const bool changed = !found || h[2].toInt() != 0;
    o.kind = h[0];
    o.serial = h[1].toInt();
    o.storno = !found || h[3].toInt() != 0;
    o.stornoNumber = h[4];
    o.corrective = h[6].toInt() != 0;
    const int attachedNote = h[5].toInt();
    // A storno invoice is judged by the documents of the invoice it cancels. If N2 cancels N1, the
    // notes and receipts naming N1 are counted.
    const QString counted = o.storno ? o.stornoNumber : o.number;
    o.deliveryNotes =
        c.scalar(QStringLiteral("SELECT count(*) FROM kszallito WHERE rontott = 0 AND szamla = ?"), {counted})
            .toInt();
    o.receipts = c.scalar(QStringLiteral("SELECT count(*) FROM penztargep_blokk WHERE rontott = 0 AND "
                                         "szamlaszam = ?"),
                          {counted})
                     .toInt();

    // An ordinary invoice with a storno number has already been cancelled. Its rows are offset by
    // the storno, so voiding it as well would give the goods back twice.
    if (!o.storno && !o.stornoNumber.isEmpty()) {
        ShowWarning(Msg::MSG_STORNIROZOTTAT_RONTANI);
        return false;
    }
    // The delivery note issued with the invoice has to be voided first; the message adds its
    // printed identifier so the user can find it.
    if (attachedNote > 0 && !m_checks.IsAttachedDeliveryNoteVoided(invoiceNumber)) {
        ShowWarning(MessageText::keyedText(
            Msg::MSG_VAN_HOZZA_SZALLITO.key(),
            Msg::MSG_VAN_HOZZA_SZALLITO.text() + QStringLiteral(" (") + Msg::msgSzallitoSzama.text() +
                QLatin1Char(' ') + m_checks.GetDeliveryNoteIdentifier(QString::number(attachedNote)) +
                QLatin1Char(')')));
        return false;
    }
    // The storno case is tested before the general one because both share the condition, and the
    // second message would otherwise hide the first.
    if (changed && o.storno) {
        ShowWarning(Msg::MSG_STORNOT_VISSZARONTANI);
        return false;
    }
    if (changed) {
        ShowWarning(Msg::MSG_A_KIVALASZTOTT_SZAMLA_RONTOTT);
        return false;
    }
    // Both checks show their own warning, so nothing more is said here. The second one runs only
    // if the first passes.
    if (!m_checks.CheckStornoDeliveryNotesReused(o.storno, o.stornoNumber) ||
        !m_checks.CheckAdvanceInvoiceUnused(invoiceNumber))
        return false;
    if (AskQuestion(Msg::MSG_SZAMLAT_BIZTOS_RONTJA) != mrYes)
        return false;

    {
        WaitCursor wait;
        try {
            // Every change to the data is made inside this call. The code below it relies on an
            // exception to undo all of them together.
            RunInTransaction(c, [&] { voidOutgoing(c, o); });
        } catch (const std::exception& e) {
            const auto* db = dynamic_cast<const EDbError*>(&e);
            // A lost connection is tested first and ends the voiding with no further message from
            // here.
            if (HandleLostConnection(e))
                return false;
            // A deadlock or serialization failure means that another workstation got in the way,
            // not that the invoice is wrong, so it gets its own warning instead of the error box.
            if (db && (db->isDeadlock() || db->isSerializationFailure()))
                ShowWarning(Msg::MSG_DEADLOCK1);
            else if (const auto* refused = dynamic_cast<const EInvoiceVoidRefused*>(&e))
                ShowWarning(refused->messageText());
            else
                ShowError(MessageText::keyedText(Msg::MSG_SZAMLA_RONTAS_HIBA.key(),
                                                 Msg::MSG_SZAMLA_RONTAS_HIBA.text() + QStringLiteral(": ") +
                                                     LoggedUserMessageText(e)));
            return false;
        }
    }
    // The log entry and the notification come after the commit, so a voiding that was undone is
    // neither logged nor announced. Advance invoices, type 4, are logged under a code of their
    // own.
    if (Session().LogEvent)
        Session().LogEvent(o.kind == QLatin1String("4") ? 11006 : 11001, 0, QString(), o.number);
    // The reports sum the invoices that are not voided: the showing ones read their rows again.
    Notifications().publish(note::DocumentSaved{QStringLiteral("RONTAS"), o.number});
    if (RefreshIfChanged)
        RefreshIfChanged();
    return true;
}

// Does the whole voiding inside the caller's transaction: lock, check again, void the rows, then
// change the header and the links. The links have to be read before they are cleared, because the
// row passes use them to find the delivery notes and receipts.
void InvoiceVoiding::voidOutgoing(DbConnection& c, Outgoing& o) {
    // The lock order: the invoices (this one, the one a storno cancels, the advance invoices it
    // deducted) in key order, the delivery notes, receipts and confirmations it changes, the
    // products. The header is held to the end: a second workstation voiding or cancelling it waits
    // and then finds it changed.
    const QList<QStringList> invoices = QueryRows(
        c,
        QStringLiteral(
            "SELECT szamlaszam, coalesce(rontott, 0), coalesce(stornoszam, '') FROM kimeno WHERE "
            "szamlaszam = ? OR (? AND stornoszam = ?) OR szamlaszam IN (SELECT a.bizonylatszam FROM "
            "konyv a WHERE a.sorszam IN (SELECT k2.elolegszam FROM konyv k JOIN konyv2 k2 ON "
            "k2.sorszam = k.sorszam WHERE k.bizonylatszam = ? AND coalesce(k2.elolegszam, 0) > 0)) "
            "ORDER BY szamlaszam FOR UPDATE"),
        {o.number, o.storno, o.number, o.number});
    // The refusals shown earlier were based on an unlocked read. Under the lock the invoice must
    // still exist, must not be voided and must carry the same storno number; a storno made
    // meanwhile on another workstation changes that number and is caught here.
    bool present = false;
    for (const QStringList& row : invoices)
        if (row[0] == o.number) {
            present = true;
            if (row[1].toInt() != 0 || row[2] != o.stornoNumber)
                throw EInvoiceVoidRefused(Msg::MSG_TETEL_ADAT_VALTOZOTT);
        }
    if (!present)
        throw EInvoiceVoidRefused(Msg::MSG_TETEL_ADAT_VALTOZOTT);
    // These calls are made for the fields they leave in the checks object: voidReversalRows reads
    // the indicators and the list later. They must stay ahead of the updates that empty SZAMLA and
    // SZAMLASZAM.
    m_checks.GetInvoiceDeliveryNotes(o.number);
    m_checks.GetInvoiceReceipt(o.number);
    if (o.storno) {
        QStringList cancelled;
        // The cancelled invoice is the one whose STORNOSZAM names this storno. Without such a row
        // there is nothing to make valid again, so the voiding is refused.
        for (const QStringList& row : invoices)
            if (row[2] == o.number)
                cancelled << row[0];
        if (cancelled.isEmpty())
            throw EInvoiceVoidRefused(Msg::MSG_ELTUNT_STORNIROZOTT);
        o.cancelled = cancelled.first();
        // The delivery-note fields now describe the cancelled invoice instead of the storno.
        m_checks.GetInvoiceDeliveryNotes(o.cancelled);
        m_checks.GetInvoiceReceipt(o.number);
    }
    // An invoice in a foreign currency carries the suffix; its delivery notes name the number
    // without it.
    const QString suffix = ReadCompanySetting(QStringLiteral("Szamlaszam utotag"), QStringLiteral("/V"));
    // With the suffix /V, number N1/V gives N1. A number without the suffix, or an empty suffix
    // setting, keeps the number as it is.
    const int at = suffix.isEmpty() ? -1 : int(o.number.lastIndexOf(suffix));
    o.noteInvoice = at >= 0 ? o.number.left(at) : o.number;
    QStringList notes;
    // An ordinary invoice finds its notes by the number they carry and by KSZALLITOSZAMLA. A
    // storno uses only the latter, with the number of the cancelled invoice, since those notes are
    // to name that invoice again.
    for (const QStringList& row : QueryRows(
             c,
             QStringLiteral("SELECT azonosito FROM kszallito WHERE (NOT ? AND szamla = ?) OR sorszam IN "
                            "(SELECT szallito FROM kszallitoszamla WHERE szamla = ?) ORDER BY sorszam "
                            "FOR UPDATE"),
             {o.storno, o.noteInvoice, o.storno ? o.stornoNumber : o.number}))
        notes << row[0];
    QStringList receipts;
    for (const QStringList& row : QueryRows(
             c,
             QStringLiteral(
                 "SELECT sorszam FROM penztargep_blokk WHERE szamlaszam = ? ORDER BY sorszam FOR UPDATE"),
             {o.number}))
        receipts << row[0];
    // The serial may already be in the list. A duplicate changes nothing, because the list is only
    // used for an ANY comparison.
    if (m_checks.ReceiptIndicator > 0)
        receipts << QString::number(m_checks.ReceiptIndicator);
    QList<int> orders;
    // The confirmations are locked here because their invoice number is emptied further down.
    for (const QStringList& row : QueryRows(
             c, QStringLiteral("SELECT kod FROM vmegrendeles WHERE szamlaszam = ? ORDER BY kod FOR UPDATE"),
             {o.number}))
        orders << row[0].toInt();
    // The products are held too, so that their totals are changed by one workstation at a time: the
    // invoice's own, those its reversal rows gave back, those of the confirmations' figures.
    QList<int> products;
    for (const QStringList& row :
         QueryRows(c,
                   QStringLiteral(
                       "SELECT DISTINCT arukod FROM konyv WHERE arukod IS NOT NULL AND ((bizonylatszam = ? "
                       "AND mozgaskod IN ('S', 'E', 'V', 'I')) OR (mozgaskod = 'V' AND bizonylatszam = "
                       "ANY(CAST(? AS text[]))) OR (mozgaskod = 'I' AND bizonylatszam = ANY(CAST(? AS "
                       "text[]))))"),
                   {o.number, TextArrayText(notes), TextArrayText(receipts)}))
        products << row[0].toInt();
    // Without confirmations there are no further products to add.
    if (!orders.isEmpty())
        products << OrderItemProducts(c, orders, false);
    // This has to come before voidItemRows, which changes the product totals and warehouse
    // balances row by row. Locking each product only when its row is reached would follow the
    // order of the invoice, and two workstations could then wait for each other.
    LockProducts(c, products);
    voidItemRows(c, o);

    // The header and its links.
    c.exec(
        QStringLiteral("UPDATE kimeno SET rontott = 1, fokonyv = CASE WHEN coalesce(fokonyv, 0) = 0 THEN 1 "
                       "ELSE 0 END, storno = CASE WHEN ? = 1 THEN 1 ELSE storno END WHERE szamlaszam = ?"),
        {o.storno ? 1 : 0, o.number});
    if (o.storno) {
        // With the number emptied the cancelled invoice counts as a standing invoice again and can
        // be cancelled or voided anew.
        c.exec(QStringLiteral("UPDATE kimeno SET stornoszam = '' WHERE szamlaszam = ?"), {o.cancelled});
    } else {
        // The notes and receipts become free to be invoiced again. Notes are matched by the number
        // without the currency suffix, receipts by the full number.
        c.exec(QStringLiteral("UPDATE kszallito SET szamla = '' WHERE szamla = ? AND rontott = 0"),
               {o.noteInvoice});
        c.exec(QStringLiteral(
                   "UPDATE penztargep_blokk SET szamlaszam = '' WHERE szamlaszam = ? AND rontott = 0"),
               {o.number});
    }
    // The shortage is judged only after the item and reversal passes. The throw ends the
    // transaction, so the header, links and stock changed so far must not have been committed
    // anywhere before this point.
    if (o.belowZero && !o.negativeAllowed)
        throw EInvoiceVoidFailed(Msg::MSG_NEM_LEHET_RONTANI);
    ClearRunningStockOfDocument(o.number, QStringLiteral("S"));

    c.exec(QStringLiteral("UPDATE vmegrendeles SET szamlaszam = '' WHERE szamlaszam = ?"), {o.number});
    // The delivery notes the cancelled invoice was made from are invoiced by it again.
    if (o.storno)
        c.exec(QStringLiteral("UPDATE kszallito SET szamla = ? WHERE sorszam IN (SELECT szallito FROM "
                              "kszallitoszamla WHERE szamla = ?)"),
               {o.stornoNumber, o.stornoNumber});
    // The payment reminders holding the voided invoice are no longer valid: on this connection, in
    // this transaction.
    if (IMainWindowServices* services = MainWindowServices(); services && services->DunningAvailable())
        services->InvalidateDunning(nullptr, o.number);
}

// Takes back each valid item row: product total, advance deduction, serial number, warehouse
// stock, then the row's own flag. After the rows come the order counters, the reversal rows and,
// under FIFO, the new costing, which needs all rows flagged first.
void InvoiceVoiding::voidItemRows(DbConnection& c, Outgoing& o) {
    struct Row {
        int sorszam = 0, product = 0, source = 0, advanceRow = 0, netDecimals = 0;
        bool voided = false;
        // The query turns an exchange rate that is empty or 0 into 1, so the division by the rate
        // further down cannot divide by zero.
        double quantity = 0, net = 0, vatRate = 0, vat = 0, rate = 1;
    };
    // All rows are read before the first one is changed, ordered by serial; firstRow depends on
    // that order.
    QList<Row> rows;
    for (const QStringList& r : QueryRows(
             c,
             QStringLiteral(
                 "SELECT k.sorszam, coalesce(k.arukod, 0), coalesce(k.forras, 0), coalesce(k2.elolegszam, "
                 "0), coalesce(k.knetto, 0), coalesce(k.rontott, 0), coalesce(k.mennyiseg, 0), "
                 "coalesce(k.netto, 0), coalesce(k.afakulcs, 0), coalesce(k.afaertek, 0), "
                 "coalesce(nullif(k.arfolyam, 0), 1) FROM konyv k JOIN konyv2 k2 ON k.sorszam = k2.sorszam "
                 "WHERE k.mozgaskod IN ('S', 'E') AND k.bizonylatszam = ? ORDER BY k.sorszam"),
             {o.number})) {
        Row row;
        row.sorszam = r[0].toInt();
        row.product = r[1].toInt();
        row.source = r[2].toInt();
        row.advanceRow = r[3].toInt();
        row.netDecimals = r[4].toInt();
        row.voided = r[5].toInt() != 0;
        row.quantity = num(r[6]);
        row.net = num(r[7]);
        row.vatRate = num(r[8]);
        row.vat = num(r[9]);
        row.rate = num(r[10]);
        rows << row;
    }
    // Rows of type 3 invoices change neither product totals nor warehouse stock nor serial
    // numbers, but they are still flagged, and their advance deductions are still given back.
    const bool withStock = o.kind != QLatin1String("3");
    QMap<int, int> firstRow; // product -> its first voided row, where the FIFO pass starts
    for (const Row& row : rows) {
        // A row voided earlier has already given its quantity back; counting it again would raise
        // the stock twice.
        if (row.voided)
            continue;
        // The sign of the quantity does the work: a sold 5 adds 5 to the stock, while a storno row
        // of -5 takes 5 out again.
        const double q = row.quantity;
        ProductPlace place;
        if (row.product != 0) {
            // The table found here depends on where the product is now, so a product moved to the
            // recycle bin since the sale still gets its total corrected there.
            place = productPlace(c, row.product, Msg::msgHibaHianyzoTermek, true);
            if (!place.service && withStock)
                c.exec(QStringLiteral("UPDATE %1 SET mennyiseg = coalesce(mennyiseg, 0) + CAST(? AS float8) "
                                      "WHERE kod = ?")
                           .arg(place.table),
                       {q, row.product});
        }
        // A deduction row gives the advance item its amount back (a storno invoice's positive
        // deduction takes it again).
        if (o.kind != QLatin1String("4") && row.advanceRow > 0) {
            // The header of the advance invoice was locked at the start of the transaction, so
            // this read does not have to wait for another workstation. Reading it again gives the
            // state under that lock.
            const QList<QStringList> advance = QueryRows(
                c,
                QStringLiteral(
                    "SELECT coalesce(rontott, 0), coalesce(stornoszam, ''), szamlaszam FROM kimeno "
                    "WHERE szamlaszam = (SELECT bizonylatszam FROM konyv WHERE sorszam = ?) FOR UPDATE"),
                {row.advanceRow});
            // An advance invoice that is voided or cancelled has no remainder to give back to, so
            // the deduction cannot be undone and the whole voiding is refused.
            if (!advance.isEmpty() && advance.first()[0].toInt() != 0)
                throw EInvoiceVoidRefused(Msg::MSG_RONTAS_ELOLEGRONTVAHIBA);
            if (!advance.isEmpty() && !advance.first()[1].isEmpty())
                throw EInvoiceVoidRefused(Msg::MSG_RONTAS_ELOLEGSTORNOZVAHIBA);
            // A row with a VAT rate uses its stored VAT. With rate 0 the VAT is worked out from
            // the rate of the advance's own row: net -100 at 27 percent gives 1.27 * -100 + 100 =
            // -27.
            const double vat =
                row.vatRate != 0
                    ? row.vat
                    : (GetStockLineVatRate(QString::number(row.advanceRow)) + 100) / 100 * row.net - row.net;
            // Deductions are negative, so the sign is turned. Net -100 with VAT -27 at exchange
            // rate 1 returns 127 to the remainder; a storno's positive 100 and 27 take 127 away.
            const double amount = -RoundOnServer(row.netDecimals, (row.net + vat) / row.rate);
            const QList<QStringList> left =
                QueryRows(c,
                          QStringLiteral("UPDATE konyv2 SET fennmarado = coalesce(fennmarado, 0) + CAST(? AS "
                                         "float8) WHERE sorszam = ? RETURNING fennmarado"),
                          {amount, row.advanceRow});
            // The remainder falls below zero when the amount to be taken again has meanwhile been
            // used by another invoice. Rounding to the row's decimals keeps a tiny negative
            // remainder from being refused.
            if (!left.isEmpty() && RoundLikeKerekit(row.netDecimals, num(left.first()[0])) < 0)
                throw EInvoiceVoidRefused(Msg::MSG_RONTAS_ELOLEGFENNMARADOHIBA);
            // The header's remainder is summed afresh from its rows instead of being adjusted, so
            // it always agrees with them. Only S rows that are not marked REJTETT count, and no
            // such row gives 0.
            if (!advance.isEmpty())
                c.exec(QStringLiteral(
                           "UPDATE kimeno SET elolegfennmarado = coalesce((SELECT sum(fennmarado) FROM "
                           "konyv2 JOIN "
                           "konyv ON konyv2.sorszam = konyv.sorszam WHERE konyv.bizonylatszam = "
                           "kimeno.szamlaszam "
                           "AND konyv.mozgaskod = 'S' AND konyv2.rejtett = 0), 0) WHERE szamlaszam = ?"),
                       {advance.first()[2]});
        }
        if (row.product != 0 && withStock && !place.service) {
            // Serial numbers come back only for goods the invoice itself issued.
            if (o.deliveryNotes == 0 && o.receipts == 0) {
                const QString serial = GetItemSerialNumber(row.sorszam);
                if (o.storno)
                    PostSerialNumberQuantity(row.product, row.source, serial, -q, true);
                else
                    PostSerialNumberQuantity(row.product, row.source, serial, q, false);
            }
            // No balance means that the warehouse holds no row of the product; there is then
            // nothing to compare with zero.
            const std::optional<double> balance = addStock(c, row.source, row.product, q);
            if (balance && belowZero(*balance))
                o.belowZero = true;
        }
        c.exec(QStringLiteral("UPDATE konyv SET rontott = 1 WHERE sorszam = ?"), {row.sorszam});
        // The rows are in serial order, so the first one stored is the lowest serial of the
        // product, and later rows of the same product do not replace it.
        if (row.product != 0 && !firstRow.contains(row.product))
            firstRow.insert(row.product, row.sorszam);
    }
    // A corrective invoice leaves the order counters as they are.
    if (!o.corrective)
        UpdateOrderCountersForDocument(QStringLiteral("R"), o.number);
    // This must follow the item rows: for goods issued by a delivery note the item has just added
    // 5 to the stock, and the note's V row takes the same 5 out again, so the total ends where it
    // began.
    voidReversalRows(c, o);

    // Under FIFO the later movements of the products are costed again without the voided rows, and
    // the later invoices get their margins again.
    if (ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol")) ==
            QLatin1String("FIFO") &&
        o.kind != QLatin1String("2") && o.kind != QLatin1String("3") && !firstRow.isEmpty()) {
        // Each product is costed once, from its first voided row on, however many rows of it the
        // invoice had.
        for (auto it = firstRow.cbegin(); it != firstRow.cend(); ++it)
            RecostLaterMovementsFifo(c, it.key(), it.value());
        // A storno invoice uses the serial of the invoice it cancels, because that one is valid
        // again and the margins of the invoices after it are affected too.
        const int serial =
            o.storno ? c.scalar(QStringLiteral(
                                    "SELECT coalesce(szamlasorszam, 0) FROM kimeno WHERE szamlaszam = ?"),
                                {o.cancelled})
                           .toInt()
                     : o.serial;
        // The margin is summed from the valid S rows of each invoice with a higher serial. An
        // invoice without such rows is not in the sum and keeps its margin.
        c.exec(QStringLiteral(
                   "UPDATE kimeno ki SET arres = s.arres FROM (SELECT k.bizonylatszam, sum(k.arres) AS "
                   "arres FROM konyv k WHERE k.mozgaskod = 'S' AND k.rontott = 0 GROUP BY "
                   "k.bizonylatszam) s WHERE s.bizonylatszam = ki.szamlaszam AND ki.szamlasorszam > ?"),
               {serial});
    }
}

// Undoes the rows that had put goods of a delivery note or receipt back into stock when they were
// invoiced. It finds them through the fields the checks object was left with in voidOutgoing, so
// no other look-up may run on that object in between.
void InvoiceVoiding::voidReversalRows(DbConnection& c, Outgoing& o) {
    const QString& indicator = m_checks.DeliveryNoteIndicator;
    const bool oneNote = !indicator.isEmpty() && indicator != QLatin1String("-1");
    QString sql =
        QStringLiteral("SELECT sorszam, coalesce(arukod, 0), coalesce(forras, 0), coalesce(mennyiseg, "
                       "0), coalesce(rontott, 0) FROM konyv WHERE ");
    QVariantList params;
    if (oneNote || m_checks.ReceiptIndicator > 0 || o.storno) {
        const QString key = o.storno  ? o.number
                            : oneNote ? indicator
                                      : QString::number(m_checks.ReceiptIndicator);
        params << (o.storno || oneNote ? QStringLiteral("V") : QStringLiteral("I")) << key;
        sql += QStringLiteral("mozgaskod = ? AND bizonylatszam = ?");
    } else {
        // Several delivery notes: the V rows of each.
        QStringList ids;
        // The list 'A1', 'A2' is split at the comma and blank, and cutting the first and last
        // character leaves A1 and A2, the form in which the rows store the identifier.
        for (QString id : m_checks.DeliveryNoteList.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            ids << id.mid(1, id.size() - 2);
        // An empty list means that there is no note whose rows could be taken back.
        if (ids.isEmpty())
            return;
        params << TextArrayText(ids);
        sql += QStringLiteral("mozgaskod = 'V' AND bizonylatszam = ANY(CAST(? AS text[]))");
    }
    for (const QStringList& r : QueryRows(c, sql + QStringLiteral(" ORDER BY sorszam"), params)) {
        // Rows that are voided already have had their quantity taken out, so they are passed over.
        if (r[4].toInt() != 0)
            continue;
        const int product = r[1].toInt();
        const double q = num(r[3]);
        if (product != 0) {
            const ProductPlace place = productPlace(c, product, Msg::msgHibaHianyzoTermek, true);
            if (!place.service) {
                // The sign is the opposite of the item pass: a V row had put its quantity into
                // stock, so it is subtracted here from the product total and from the warehouse.
                c.exec(QStringLiteral("UPDATE %1 SET mennyiseg = coalesce(mennyiseg, 0) - CAST(? AS float8) "
                                      "WHERE kod = ?")
                           .arg(place.table),
                       {q, product});
                const std::optional<double> balance = addStock(c, r[2].toInt(), product, -q);
                // An invoice can only fail here when the goods it gives back to the note are no
                // longer covered by stock; the flag is judged in voidOutgoing.
                if (balance && belowZero(*balance))
                    o.belowZero = true;
            }
        }
        // A row without a product, or with a service, is flagged too although no stock moved for
        // it.
        c.exec(QStringLiteral("UPDATE konyv SET rontott = 1 WHERE sorszam = ?"), {r[0].toInt()});
    }
}

// Tells in advance whether taking the received goods out again would leave a warehouse below zero.
// It reads without locks, so it is a forecast only; VoidIncomingInvoiceRows tests the real
// balances in the transaction.
bool InvoiceVoiding::CanVoidIncomingStock(const QString& invoiceId) {
    DbConnection& c = DataModule().CompanyConnection();
    const QString code = c.scalar(QStringLiteral("SELECT mozgaskod FROM konyv WHERE bizonylatszam = ? AND "
                                                 "mozgaskod IN ('D', 'Q') ORDER BY sorszam LIMIT 1"),
                                  {invoiceId})
                             .toString();
    // No stock has to be examined when negative stock is allowed or when the first item row has
    // code D, since only Q rows move stock here.
    if (negativeStockAllowed() || code == QLatin1String("D"))
        return true;
    bool result = true;
    // Rows are summed per product and warehouse, so that several rows of one product are judged
    // together: 6 and 5 received with 8 in stock leave -3, though each row alone would fit. A
    // product without a stock row counts as 0.
    for (const QStringList& g :
         QueryRows(c,
                   QStringLiteral(
                       "SELECT k.arukod, k.cel, sum(k.mennyiseg), coalesce(r.mennyiseg, 0), "
                       "coalesce((SELECT szolgaltatas FROM aru2 WHERE kod = k.arukod), (SELECT szolgaltatas "
                       "FROM aru2p WHERE kod = k.arukod), 0) FROM konyv k LEFT JOIN rakkesz r ON r.rakkod = "
                       "k.cel AND r.arukod = k.arukod WHERE k.bizonylatszam = ? AND k.mozgaskod = 'Q' GROUP "
                       "BY k.arukod, k.cel, r.mennyiseg ORDER BY k.arukod, k.cel"),
                   {invoiceId})) {
        const double sum = num(g[2]);
        const bool service = g[4].toInt() != 0;
        if (g[0].toInt() <= 0)
            result = !belowZero(sum);
        else
            result = !belowZero(num(g[3]) - (service ? 0 : sum));
        if (!result && !service)
            break;
    }
    return result;
}

// Voids an incoming invoice, named by its registration number. As with the outgoing one, the
// questions come first without a lock and the state is checked again inside the transaction.
bool InvoiceVoiding::BejovoRontottExecute(int invoiceId) {
    if (!InvoiceListHasRight(QStringLiteral("BSZAMLA_RONTAS"))) {
        ShowNoRightMessage();
        return false;
    }
    // The hidden-warehouse check below depends on this mode: incoming rows use the codes Q and D
    // and the target warehouse.
    m_checks.SetIncomingMode(true);
    const QString key = QString::number(invoiceId);
    const bool stockFree = CanVoidIncomingStock(key);
    InvoiceListActionGuard guard;
    if (!guard.active())
        return false;
    // An invoice already posted to the ledger asks first; a failing look-up counts as not posted.
    if (IMainWindowServices* services = MainWindowServices(); services && services->LedgerLinkActive()) {
        // The value -1 stands for not posted and is set before the call and again after an
        // exception, so that a half-finished look-up cannot leave a serial behind.
        int serial = -1;
        QDateTime posted;
        try {
            services->LedgerPostedItem(QStringLiteral("BEJOVO SZAMLA"), QString(), invoiceId, serial, posted);
        } catch (const std::exception&) {
            serial = -1;
        }
        if (serial != -1) {
            const bool other =
                ReadCompanySettingBool(QStringLiteral("Feladas pandornek"), QStringLiteral("0"));
            const MessageConstant& question =
                other ? Msg::MSG_RONTAS_FELADVA_PANDOR : Msg::MSG_RONTAS_FELADVA;
            if (AskQuestion(question.arg(QLocale().toString(posted.date(), QLocale::ShortFormat), serial)) !=
                mrYes)
                return false;
        }
    }
    DbConnection& c = DataModule().CompanyConnection();
    const QVariant voided =
        c.scalar(QStringLiteral("SELECT coalesce(rontott, 0) FROM bejovo WHERE kod = ?"), {invoiceId});
    // The hook's result counts as true when the list was unchanged. Without a hook nothing can
    // have changed, so only the invoice's own state decides.
    const bool same = RefreshIfChanged ? RefreshIfChanged() : true;
    if (!voided.isValid() || voided.toInt() != 0 || !same) {
        ShowWarning(Msg::MSG_A_KIVALASZTOTT_SZAMLA_RONTOTT);
        return false;
    }
    // The forecast was made at the start, but it is reported only after the check for an invoice
    // that is already voided, which is the more useful message.
    if (!stockFree) {
        ShowWarning(Msg::MSG_NEM_LEHET_RONTANI);
        return false;
    }
    // The warehouses are asked about last, so that none is re-activated for a voiding the user has
    // declined.
    if (AskQuestion(Msg::MSG_SZAMLAT_BIZTOS_RONTJA) != mrYes || !m_checks.CheckHiddenWarehouses(key))
        return false;
    bool done = false;
    {
        WaitCursor wait;
        try {
            RunInTransaction(c, [&] {
                // The header lock holds off a second workstation until this transaction ends; it
                // then reads the flag as set and is refused.
                const QList<QStringList> header = QueryRows(
                    c, QStringLiteral("SELECT coalesce(rontott, 0) FROM bejovo WHERE kod = ? FOR UPDATE"),
                    {invoiceId});
                if (!header.isEmpty()) {
                    if (header.first()[0].toInt() != 0)
                        throw EInvoiceVoidRefused(Msg::MSG_A_KIVALASZTOTT_SZAMLA_RONTOTT);
                    c.exec(QStringLiteral("UPDATE bejovo SET rontott = 1 WHERE kod = ?"), {invoiceId});
                    // This has to run before the next statement, because it finds the supplier
                    // orders by the invoice number that the statement empties.
                    VoidIncomingInvoiceRows(c, key, negativeStockAllowed());
                    // The supplier orders of the invoice are open again.
                    c.exec(QStringLiteral(
                               "UPDATE szmegrendeles SET szamlaszam = '', lezart = 0 WHERE szamlaszam = ?"),
                           {key});
                    // Stays false when the header has disappeared, so the callback can end
                    // normally without a voiding; the test after the transaction then shows the
                    // warning.
                    done = true;
                }
            });
        } catch (const std::exception& e) {
            const auto* refused = dynamic_cast<const EInvoiceVoidRefused*>(&e);
            // Only a refusal brings its own text. Every other exception is reported as changed
            // data.
            ShowWarning(refused ? refused->messageText() : MessageText(Msg::MSG_TETEL_ADAT_VALTOZOTT));
            return false;
        }
    }
    if (!done) {
        ShowWarning(Msg::MSG_TETEL_ADAT_VALTOZOTT);
        return false;
    }
    if (Session().LogEvent)
        Session().LogEvent(11005, 0, QString(), key);
    Notifications().publish(note::DocumentSaved{QStringLiteral("BRONTAS"), key});
    if (RefreshIfChanged)
        RefreshIfChanged();
    return true;
}

// Voids the item rows of an incoming invoice and takes the goods out of stock again. The caller
// must already hold the lock on the header and provide the transaction, since a refusal may come
// after several rows have been changed.
void InvoiceVoiding::VoidIncomingInvoiceRows(DbConnection& c, const QString& invoiceId,
                                             bool negativeAllowed) {
    const QList<QStringList> rows = QueryRows(
        c,
        QStringLiteral(
            "SELECT sorszam, mozgaskod, coalesce(arukod, 0), coalesce(cel, 0), coalesce(mennyiseg, 0), "
            "coalesce(netto, 0), coalesce(rontott, 0), CAST(datum AS date) FROM konyv WHERE "
            "bizonylatszam = ? AND mozgaskod IN ('Q', 'D') ORDER BY sorszam"),
        {invoiceId});
    // The lock order after the invoice's header: the supplier orders it received, the products (its
    // own and those of the orders' figures).
    QList<int> orders;
    for (const QStringList& row : QueryRows(
             c, QStringLiteral("SELECT kod FROM szmegrendeles WHERE szamlaszam = ? ORDER BY kod FOR UPDATE"),
             {invoiceId}))
        orders << row[0].toInt();
    // Only Q rows move stock, so only their products are locked, together with the products of the
    // orders whose quantities are adjusted at the end.
    QList<int> products;
    for (const QStringList& row :
         QueryRows(c,
                   QStringLiteral("SELECT DISTINCT arukod FROM konyv WHERE bizonylatszam = ? AND mozgaskod = "
                                  "'Q' AND arukod IS NOT NULL"),
                   {invoiceId}))
        products << row[0].toInt();
    if (!orders.isEmpty())
        products << OrderItemProducts(c, orders, true);
    LockProducts(c, products);
    for (const QStringList& r : rows) {
        // Unlike the outgoing voiding, a row that is already voided is not passed over: under a
        // valid header it means that the data changed, and the whole voiding is refused.
        if (r[6].toInt() != 0)
            throw EInvoiceVoidRefused(Msg::MSG_TETEL_ADAT_VALTOZOTT);
        const int sorszam = r[0].toInt();
        c.exec(QStringLiteral("UPDATE konyv SET rontott = 1 WHERE sorszam = ?"), {sorszam});
        const int product = r[2].toInt();
        // D rows and rows without a product end here, flagged but without a stock movement.
        if (r[1] != QLatin1String("Q") || product <= 0)
            continue;
        // The last argument makes a missing product a refusal, so the user sees the plain warning.
        const ProductPlace place = productPlace(c, product, Msg::MSG_TETEL_ADAT_VALTOZOTT, false);
        if (place.service)
            continue;
        const int warehouse = r[3].toInt();
        const double q = num(r[4]);
        // The quantity and net value that the receipt had added leave the product's totals
        // together: a receipt of 10 for 5000 lowers MERLEGDB and MENNYISEG by 10 and MERLEGAR by
        // 5000.
        c.exec(
            QStringLiteral("UPDATE %1 SET merlegdb = coalesce(merlegdb, 0) - CAST(? AS float8), merlegar = "
                           "coalesce(merlegar, 0) - CAST(? AS float8), mennyiseg = coalesce(mennyiseg, 0) - "
                           "CAST(? AS float8) WHERE kod = ?")
                .arg(place.table),
            {q, num(r[5]), q, product});
        PostSerialNumberQuantity(product, warehouse, GetItemSerialNumber(sorszam), q, true);
        // Unlike addStock, this creates the stock row when the warehouse has none. Taking out 5
        // then starts at -5, so the shortage is noticed instead of being skipped.
        const double balance =
            num(QueryRows(c,
                          QStringLiteral(
                              "INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) VALUES (CAST(? AS "
                              "smallint), ?, CAST(? AS float8), CAST(? AS smallint)) ON CONFLICT (rakkod, "
                              "arukod) DO UPDATE SET mennyiseg = coalesce(rakkesz.mennyiseg, 0) + "
                              "excluded.mennyiseg RETURNING mennyiseg"),
                          {warehouse, product, -q, int(Session().QuantityDecimals)})
                    .value(0)
                    .value(0));
        // The goods may have left meanwhile on another workstation.
        if (!negativeAllowed && belowZero(balance))
            throw EInvoiceVoidRefused(Msg::MSG_NEM_LEHET_RONTANI);
        const QDate date = QDate::fromString(r[7], Qt::ISODate);
        // The purchase price is set back only if no later receipt has set it since; otherwise the
        // newer price stays. Services keep their price as well.
        if (!IsServiceProduct(product) && HasNoLaterReceipts(product, invoiceId, r[1], date, sorszam))
            SetProductPurchasePrice(product, GetLastPurchaseUnitPrice(product, invoiceId, r[1], date));
    }
    // The supplier orders this invoice received expect their goods again.
    for (const QStringList& m :
         QueryRows(c,
                   QStringLiteral(
                       "SELECT k.arukod, coalesce(k.forras, 0), k.mennyiseg FROM konyv k WHERE "
                       "k.mozgaskod = 'M' AND k.mennyiseg IS NOT NULL AND k.bizonylatszam IN (SELECT "
                       "CAST(kod AS varchar) FROM szmegrendeles WHERE szamlaszam = ?) ORDER BY k.sorszam"),
                   {invoiceId})) {
        // PostgreSQL refuses every further statement after an error until a rollback. The
        // savepoint limits that to the one order row, so a failure here costs a warning but not
        // the voiding of the invoice.
        Savepoint savepoint(c);
        try {
            AdjustOrderQuantities(m[0].toInt(), m[1].toInt(), 0, num(m[2]), 0);
            savepoint.release();
        } catch (const std::exception&) {
            savepoint.rollback();
            ShowWarning(Msg::msgHibaBeerkezoKeszletFrissitesekor);
        }
    }
}

} // namespace cv
