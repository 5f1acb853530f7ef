// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/OrderStateChanges.h"

#include "common/DataModule.h"
#include "common/DocumentRoutines.h"
#include "common/LanguageFormats.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlHelpers.h"
#include "common/Stock.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>

namespace cv {

namespace {

// Changes the state of customer order confirmations and supplier orders (activation, closing,
// voiding) together with the product quantities that depend on it. A change to a single order runs
// in a transaction that locks the header, reads it, asks the matching refusal method and throws if
// the answer is not empty; then it updates the header and books the items through
// AdjustOrderQuantities. The refusal methods return a message for the user, or an empty text when
// the step is allowed, so they can also be asked beforehand without changing anything. Headers are
// locked before products throughout, and log entries are written after the transaction's work.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Runs the work in one transaction of the company connection (or inside the caller's).
template <typename Work> void inTransaction(Work work) {
    DbConnection& c = company();
    // Inside a caller's transaction nothing is committed or rolled back here: an exception from
    // the work passes up to the caller, who must end the transaction.
    if (c.inTransaction())
        work(c);
    else
        RunInTransaction(c, [&] { work(c); });
}

// Turns a refusal text into an exception. It is called after the locked read and before the first
// UPDATE, so a refused change has written nothing; an empty text lets the work go on.
void refuse(const QString& refusal) {
    if (!refusal.isEmpty())
        throw EOrderStateRefused(MessageText(refusal));
}

// The year-month-day text does not depend on the user's language, so the server's CAST to
// timestamp reads it the same way everywhere.
QString iso(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// Log remarks use the base language and not the user's own; the constant's default text stands in
// when the base language has no entry.
QString baseMessage(const MessageConstant& constant) {
    const QString text = GetBaseLanguageMessageText(constant.key());
    return text.isEmpty() ? constant.defaultText() : text;
}

} // namespace

// The mode selects the header table and the item kind for the shared reads. SetActivation,
// ActivateAll and CloseSupplierOrder update szmegrendeles by name and CloseConfirmation updates
// vmegrendeles, so these need an object of the matching mode; otherwise they would check one table
// and write the other.
OrderStateChanges::OrderStateChanges(OrderListMode mode)
    : m_mode(mode) {}

// One SELECT serves both header tables: a constant takes the place of a column that is read for
// the other mode alone, which keeps the positions below the same. A confirmation therefore always
// reads as not closed and not activated, and a supplier order always has supplierOrder 0.
OrderState OrderStateChanges::Read(int kod) const {
    const bool c = m_mode == OrderListMode::Confirmations;
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT kod, azonosito, evszam, rontott, coalesce(atvezetve, 0), coalesce(szamlaszam, ''), "
            "coalesce(bizonylatszam, 0), %1, %2, %3, szallitas, raktarkod, %4 FROM %5 WHERE kod = ?")
            .arg(c ? QStringLiteral("0") : QStringLiteral("lezart"),
                 c ? QStringLiteral("CAST(NULL AS timestamp)") : QStringLiteral("aktivalas"),
                 c ? QStringLiteral("kkelt") : QStringLiteral("kelt"),
                 c ? QStringLiteral("megrendeles") : QStringLiteral("0"),
                 OrderListQuery::HeaderTable(m_mode)),
        {kod});
    OrderState h;
    // The default state with found false tells the caller that the order does not exist; the
    // refusal methods for changes test it before any other field.
    if (!q.next())
        return h;
    h.found = true;
    h.kod = q.value(0).toInt();
    // The identifier and the year are joined for display and for the log, for example "57" and 24
    // give "57/24".
    h.identifier = q.value(1).toString().trimmed() + QLatin1Char('/') + q.value(2).toString();
    h.voided = q.value(3).toInt() != 0;
    h.carriedOver = q.value(4).toInt();
    // Trimmed, so that a number of mere spaces counts as no invoice. For a confirmation a
    // non-empty value is also the mark that it is closed.
    h.invoiceNumber = q.value(5).toString().trimmed();
    h.documentNumber = q.value(6).toInt();
    h.closed = q.value(7).toInt() != 0;
    // A NULL aktivalas becomes an invalid date, and an invalid activation is what the methods
    // below take as "not active".
    h.activation = q.value(8).toDate();
    h.issued = q.value(9).toDate();
    h.deadline = q.value(10).toDate();
    h.warehouse = q.value(11).toInt();
    h.supplierOrder = q.value(12).toInt();
    return h;
}

// The row lock lasts until the transaction ends, so this has to be called inside one. The state is
// read after the lock is held, which keeps what the refusal is checked against from changing
// before the update.
OrderState OrderStateChanges::lockedRead(DbConnection& c, int kod) const {
    c.exec(
        QStringLiteral("SELECT 1 FROM %1 WHERE kod = ? FOR UPDATE").arg(OrderListQuery::HeaderTable(m_mode)),
        {kod});
    return Read(kod);
}

// konyv keeps the order's key as text, hence the key bound as a string. Quantities are rounded to
// the item's own number of decimals: 2.346 with 2 decimals counts as 2.35, and with a NULL there
// as 2. Voided items are not filtered out, which Void relies on.
QList<OrderStateChanges::Item> OrderStateChanges::items(int kod) const {
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT arukod, forras, round(CAST(mennyiseg AS numeric), coalesce(kmennyiseg, 0)) FROM konyv "
            "WHERE mozgaskod = ? AND bizonylatszam = ? ORDER BY sorszam"),
        {OrderListQuery::ItemKind(m_mode), QString::number(kod)});
    QList<Item> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble()});
    return list;
}

// The figures of the items' products change: their products are locked first, in key order (the lock
// order), after the order's own header.
QList<OrderStateChanges::Item> OrderStateChanges::lockedItems(int kod) const {
    const QList<Item> list = items(kod);
    // Products are collected from all items, so one that stands on two lines is in this list
    // twice.
    QList<int> products;
    for (const Item& item : list)
        products << item.product;
    LockProducts(company(), products);
    return list;
}

// Does nothing when the session has no log function. The remark is the base-language label with
// the order's key, and the extra text, if there is one, follows on a new line.
void OrderStateChanges::logEvent(int id, const OrderState& order, const QString& extra) const {
    if (!Session().LogEvent)
        return;
    QString remark = baseMessage(Msg::rsIktatoSzam) + QLatin1Char(' ') + QString::number(order.kod);
    if (!extra.isEmpty())
        remark += QStringLiteral("\r\n") + extra;
    Session().LogEvent(id, 0, remark, order.identifier);
}

// ---- activation

bool OrderStateChanges::ActivationDateFree() {
    // A company setting that lifts the limits on the activation date; when it is not stored, the
    // limits apply.
    return FlagTextToBool(
        ReadCompanySetting(QStringLiteral("Szallmegrend aktivalasa korlatozott datum"), QStringLiteral("0")));
}

// Proposes a day for the activation dialog and gives the limits that go with it. With free dates
// it is today without limits. Otherwise today is kept if it lies between issue and deadline, and
// the issue date is proposed if not: for an order issued on the 10th with its deadline on the
// 20th, the 15th stays the 15th, while the 5th and the 25th both become the 10th.
OrderStateChanges::DateChoice OrderStateChanges::ActivationDateChoice(const OrderState& order,
                                                                      const QDate& today) {
    DateChoice choice;
    choice.proposed = today;
    if (ActivationDateFree())
        return choice;
    if (order.deadline.isValid() && today > order.deadline)
        choice.proposed = order.issued;
    else if (order.issued.isValid() && today < order.issued)
        choice.proposed = order.issued;
    choice.minimum = order.issued;
    choice.maximum = order.deadline;
    return choice;
}

// Moves the chosen day into the order's own range, so that one date can serve a whole list. With
// issue on the 10th and deadline on the 20th, the 5th becomes the 10th, the 15th stays and the
// 25th becomes the 20th. A missing issue date or deadline sets no limit on its side. The issue
// date is tested first and wins if the two contradict each other.
QDate OrderStateChanges::BatchDateFor(const QDate& chosen, const QDate& issued, const QDate& deadline) {
    if (issued.isValid() && chosen < issued)
        return issued;
    if (!deadline.isValid() || chosen <= deadline)
        return chosen;
    return deadline;
}

// Used for activating, for deactivating and, through SupplierOrderClosingRefusal, for closing. The
// latter two pass an invalid date, which skips the date check and leaves the checks of the state.
QString OrderStateChanges::ActivationRefusal(const OrderState& order, const QDate& date) const {
    if (!order.found)
        return OrderListText("msgTetelNemTalalhato", QStringLiteral("A tétel nem található!"));
    if (order.voided)
        return OrderListText("msgMegrendMarRontott",
                             QStringLiteral("A kiválasztott megrendelés már le lett rontva!"));
    if (order.carriedOver != 0)
        return Msg::MSG_ATVEZETETT_MEGRENDELES.format(order.carriedOver);
    if (order.closed)
        return OrderListText("msgMegrendMarLezart",
                             QStringLiteral("A kiválasztott megrendelés már le lett zárva!"));
    // Both end days are allowed: the issue date itself and the deadline itself pass.
    if (date.isValid() && !ActivationDateFree() &&
        ((order.issued.isValid() && date < order.issued) ||
         (order.deadline.isValid() && date > order.deadline)))
        return OrderListText("msgAktDatumKivul",
                             QStringLiteral("Az aktiválás dátuma nem lehet a megrendelés kelte előtti, sem a "
                                            "szállítási határidő utáni nap!"));
    return {};
}

// A valid date activates the order or gives it a new date; an invalid one deactivates it.
void OrderStateChanges::SetActivation(int kod, const QDate& date) {
    OrderState before;
    const bool activate = date.isValid();
    inTransaction([&](DbConnection& c) {
        before = lockedRead(c, kod);
        refuse(ActivationRefusal(before, date));
        // Taken from the state read before the UPDATE, since it tells which figure the quantities
        // are counted in now.
        const bool wasActive = before.activation.isValid();
        // The null is typed as a string because the parameter is text on its way to the CAST; it
        // clears the activation.
        c.exec(QStringLiteral("UPDATE szmegrendeles SET aktivalas = CAST(? AS timestamp) WHERE kod = ?"),
               {activate ? QVariant(iso(date)) : QVariant(QMetaType(QMetaType::QString)), kod});
        // Re-dating an active order moves nothing.
        if (activate == wasActive)
            return;
        // An item's quantity moves between the figure of active supplier orders (fourth argument)
        // and that of inactive ones (fifth). Activating an item of 5 books +5 and -5, deactivating
        // it -5 and +5, so the sum of the two stays the same.
        for (const Item& item : lockedItems(kod)) {
            const double q = activate ? item.quantity : -item.quantity;
            AdjustOrderQuantities(item.product, item.warehouse, 0, q, -q);
        }
    });
    // Reached after a mere change of date as well, because the return above leaves only the work
    // and not this method. A refusal has thrown before this point and leaves no entry.
    if (activate)
        logEvent(11018, before, [&] {
            QString line = GetBaseLanguageFormText(QStringLiteral("Megrendeleslekerdform"),
                                                   QStringLiteral("msgAktivalasDatuma"));
            if (line.isEmpty())
                line = QStringLiteral("Aktiválás dátuma: ");
            return line + QLatin1Char(' ') + DateText(date);
        }());
    else
        logEvent(11019, before);
}

// Activates those orders of the list that can be activated and returns how many there were. Orders
// that are missing, voided, carried over, closed or already active are passed over without an
// error, so the result may be smaller than the list; an empty list gives 0.
int OrderStateChanges::ActivateAll(const QList<int>& kods, const QDate& chosen) {
    int done = 0;
    inTransaction([&](DbConnection& c) {
        // The lock order: the orders in key order, then every product of their items at once. Each
        // order once: a key given twice must not book its quantities twice.
        QList<int> sorted = kods;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        QStringList codes;
        for (int kod : sorted)
            codes << QString::number(kod);
        // Takes all header locks in one statement, with the keys sent as an array literal such as
        // {3,7}. ORDER BY makes two overlapping runs lock in the same order, so they wait for each
        // other instead of deadlocking.
        c.exec(
            QStringLiteral("SELECT kod FROM szmegrendeles WHERE kod = ANY(CAST(? AS integer[])) ORDER BY kod "
                           "FOR UPDATE"),
            {QLatin1Char('{') + codes.join(QLatin1Char(',')) + QLatin1Char('}')});
        QList<std::pair<int, QList<Item>>> chosenOrders;
        QList<int> products;
        for (int kod : sorted) {
            const OrderState h = Read(kod); // held by the statement above
            // Already active orders must stay out: their quantities have been moved before, and
            // the booking below would move them a second time.
            if (!h.found || h.voided || h.carriedOver != 0 || h.closed || h.activation.isValid())
                continue;
            // The items are kept until the products of all orders are known, because nothing may
            // be booked before those are locked.
            chosenOrders.append({kod, items(kod)});
            for (const Item& item : chosenOrders.last().second)
                products << item.product;
        }
        // Locking order by order would break the key order: with products 8 and then 2 on
        // successive orders, another transaction holding 2 and waiting for 8 would deadlock.
        LockProducts(c, products);
        for (const auto& [kod, list] : chosenOrders) {
            // Only the key and the items were kept, so the dates are read again; the header lock
            // keeps them unchanged since the first pass.
            const OrderState h = Read(kod);
            const QDate date = BatchDateFor(chosen, h.issued, h.deadline);
            c.exec(QStringLiteral("UPDATE szmegrendeles SET aktivalas = CAST(? AS timestamp) WHERE kod = ?"),
                   {iso(date), kod});
            // No test of the former state is needed, as only inactive orders got this far: the
            // quantity goes from the inactive figure to the active one.
            for (const Item& item : list)
                AdjustOrderQuantities(item.product, item.warehouse, 0, item.quantity, -item.quantity);
            ++done;
        }
    });
    return done;
}

// ---- closing

bool OrderStateChanges::IsServiceOnly(int kod) const {
    // A product counts as a service when it is one and no manufactured product; the products moved to
    // the recycle bin keep their flags in ARU2P.
    return !company()
                .scalar(
                    QStringLiteral(
                        "SELECT EXISTS (SELECT 1 FROM konyv k WHERE k.mozgaskod = 'M' AND k.bizonylatszam = "
                        "? AND "
                        "NOT coalesce((SELECT coalesce(a.szolgaltatas, 0) <> 0 AND coalesce(a.kesztermek, 0) "
                        "= 0 "
                        "FROM aru2 a WHERE a.kod = k.arukod), (SELECT coalesce(p.szolgaltatas, 0) <> 0 AND "
                        "coalesce(p.kesztermek, 0) = 0 FROM aru2p p WHERE p.kod = k.arukod LIMIT 1), "
                        "false))"),
                    {QString::number(kod)})
                .toBool();
}

// Closing by hand is meant for orders without goods to receive. The state checks are borrowed from
// the activation, with no date.
QString OrderStateChanges::SupplierOrderClosingRefusal(const OrderState& order) const {
    const QString state = ActivationRefusal(order, {});
    if (!state.isEmpty())
        return state;
    // IsServiceOnly looks for an item that is not a service, so one line of goods is enough to
    // refuse, and an order with no items passes.
    if (!IsServiceOnly(order.kod))
        return OrderListText(
            "msgFunkcioSzolgTartMegrendLezarasara",
            QStringLiteral("Szolgáltatást tartalmazó megrendelések zárhatóak le e funkció segítségével!"));
    return {};
}

void OrderStateChanges::CloseSupplierOrder(int kod) {
    OrderState before;
    inTransaction([&](DbConnection& c) {
        before = lockedRead(c, kod);
        refuse(SupplierOrderClosingRefusal(before));
        c.exec(QStringLiteral("UPDATE szmegrendeles SET lezart = 1 WHERE kod = ?"), {kod});
        // The items leave the figure they count in now.
        const bool active = before.activation.isValid();
        // An active item of 5 takes 5 off the fourth argument's figure, an inactive one takes 5
        // off the fifth's. Booking both would lower a figure the order was never counted in.
        for (const Item& item : lockedItems(kod))
            AdjustOrderQuantities(item.product, item.warehouse, 0, active ? -item.quantity : 0,
                                  active ? 0 : -item.quantity);
    });
    logEvent(11020, before);
}

// A delivery note does not prevent closing; CloseConfirmation takes it into account when it
// releases the reservations.
QString OrderStateChanges::ConfirmationClosingRefusal(const OrderState& order,
                                                      const QString& invoiceNumber) const {
    if (!order.found)
        return OrderListText("msgTetelNemTalalhato", QStringLiteral("A tétel nem található!"));
    if (order.voided)
        return OrderListText("msgVisszaigRontva",
                             QStringLiteral("A kiválasztott visszaigazolás le lett rontva!"));
    if (order.carriedOver != 0)
        return Msg::MSG_ATVEZETETT_VISSZAIG.format(order.carriedOver);
    if (!order.invoiceNumber.isEmpty())
        return OrderListText("msgVisszaigMarLezart", QStringLiteral("A visszaigazolás már le lett zárva!"));
    // The invoice number is itself the mark of a closed confirmation, so a blank one would leave
    // the confirmation open.
    if (invoiceNumber.trimmed().isEmpty())
        return OrderListText("msgSzamlaszamUres", QStringLiteral("A számlaszám nem lehet üres!"));
    return {};
}

// Checks whether one invoice, or one delivery note if deliveryNote is set, can be made from the
// whole list. All headers come from a single query and are then walked in the order of the list,
// which decides what is reported first.
QString OrderStateChanges::ConfirmationListRefusal(const QList<int>& kods, bool deliveryNote) const {
    struct Row {
        bool voided = false, takenOver = false, goods = false;
        int customer = 0, currency = 0;
    };
    QHash<int, Row> rows;
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT v.kod, coalesce(v.rontott, 0) <> 0, coalesce(trim(v.szamlaszam), '') <> '' OR "
            "coalesce(v.bizonylatszam, 0) <> 0, coalesce(v.ugyfelkod, 0), coalesce(v.valutakod, 0), "
            "EXISTS (SELECT 1 FROM konyv k WHERE k.mozgaskod = 'R' AND k.bizonylatszam = CAST(v.kod AS "
            "varchar) AND (EXISTS (SELECT 1 FROM aru2 a WHERE a.kod = k.arukod) OR EXISTS (SELECT 1 FROM "
            "aru2p a WHERE a.kod = k.arukod))) FROM vmegrendeles v WHERE v.kod = ANY(CAST(? AS int[]))"),
        {SqlIntArray(kods)});
    // The values follow the order of Row's fields and not that of the columns, which is why column
    // 5 (goods) comes before 3 and 4.
    while (q.next())
        rows.insert(q.value(0).toInt(), {q.value(1).toBool(), q.value(2).toBool(), q.value(5).toBool(),
                                         q.value(3).toInt(), q.value(4).toInt()});
    bool voided = false, takenOver = false, customers = false, currencies = false, goods = false;
    int first = -1;
    for (int kod : kods) {
        const auto it = rows.constFind(kod);
        // A key without a header row is passed over and does not become the one the others are
        // compared with.
        if (it == rows.cend())
            continue;
        // The first voided or settled order ends the walk and decides the message. If one order is
        // both, voided wins; if a settled one stands before a voided one, the settled one is
        // reported.
        if (it->voided || it->takenOver) {
            voided = it->voided;
            takenOver = !it->voided;
            break;
        }
        // The first order found sets the customer and the currency for the rest: customers 4, 4, 9
        // set the flag at the third.
        if (first < 0)
            first = kod;
        customers = customers || it->customer != rows.value(first).customer;
        currencies = currencies || it->currency != rows.value(first).currency;
        goods = goods || it->goods;
    }
    if (voided)
        return OrderListText("msgListabanNemLehetRontottVisszaig",
                             QStringLiteral("A lista nem tartalmazhat rontott visszaigazolást!"));
    if (takenOver)
        return OrderListText("msgListabanNemLehetLezartVisszaig",
                             QStringLiteral("A lista nem tartalmazhat lezárt visszaigazolást!"));
    if (customers)
        return OrderListText("msgListabanCsakEgyUgyfelVisszaig",
                             QStringLiteral("A listában csak egy ügyfél visszaigazolásai szerepelhetnek!"));
    // Mixed currencies are refused for an invoice only; a delivery note needs at least one item
    // whose product is still known instead. An empty list therefore passes for an invoice and is
    // refused for a delivery note.
    if (!deliveryNote && currencies)
        return Msg::MSG_SZURNI_VALUTA_SZERINT.text();
    if (deliveryNote && !goods)
        return OrderListText("msgListaAlapjanNincsAruASzallitolevelen",
                             QStringLiteral("A lista alapján nincs áru a kiállítandó szállítólevélen!"));
    return {};
}

// Gives a refusal, a question for the user to confirm, or neither when the work can go on. It
// tests the state passed in, so the caller should have read it just before, as the messages speak
// of documents made in the meantime.
OrderStateChanges::StillOpenCheck OrderStateChanges::ConfirmationStillOpen(const OrderState& order) const {
    StillOpenCheck check;
    if (!order.found) {
        check.refusal = OrderListText("msgTetelNemTalalhato", QStringLiteral("A tétel nem található!"));
    } else if (order.voided) {
        check.refusal = OrderListText("msgVisszaigRontva",
                                      QStringLiteral("A kiválasztott visszaigazolás le lett rontva!"));
    } else if (!order.invoiceNumber.isEmpty()) {
        check.refusal =
            OrderListText("msgVisszaigbolIdokozbenSzamla",
                          QStringLiteral("A kiválasztott visszaigazolásból időközben készült számla!"));
    } else if (order.documentNumber != 0) {
        check.refusal = OrderListText(
            "msgVisszaigbolIdokozbenSzallito",
            QStringLiteral("A kiválasztott visszaigazolásból időközben készült szállítólevél!"));
    } else if (order.supplierOrder != 0) {
        // Received into stock, or invoiced by an ordinary incoming invoice: nothing to ask.
        QSqlQuery q = company().exec(
            QStringLiteral(
                "SELECT coalesce(a.bizonylatszam, 0), coalesce(trim(b.tipus), '') FROM szmegrendeles a "
                "LEFT JOIN bejovo b ON CAST(b.kod AS varchar) = trim(a.szamlaszam) WHERE a.kod = ?"),
            {order.supplierOrder});
        // If the linked supplier order no longer exists there is no row, which counts as not
        // received, and the user is asked.
        const bool received =
            q.next() && (q.value(0).toInt() != 0 || q.value(1).toString() == QLatin1String("1"));
        if (!received)
            check.question = OrderListText(
                "msgVisszaigMegrendNemBevetelezett",
                QStringLiteral(
                    "A visszaigazoláshoz készült szállítói megrendelés még nem került bevételezésre. "
                    "Biztosan folytatja?"));
    }
    return check;
}

// The test of found comes first because a missing order has no items either, and IsServiceOnly
// would take it for an order of services alone.
QString OrderStateChanges::ReceiptRefusal(const OrderState& order) const {
    if (order.found && IsServiceOnly(order.kod))
        return OrderListText("msgMegrendKizarolagSzolgaltatas",
                             QStringLiteral("A kijelölt szállítói megrendelés kizárólag szolgáltatást "
                                            "tartalmaz. Kérem, használja a lezárás funkciót!"));
    return {};
}

void OrderStateChanges::CloseConfirmation(int kod, const QString& invoiceNumber) {
    inTransaction([&](DbConnection& c) {
        const OrderState before = lockedRead(c, kod);
        refuse(ConfirmationClosingRefusal(before, invoiceNumber));
        // This number alone closes the confirmation: Read delivers it as invoiceNumber, and the
        // refusal methods take a non-empty one as closed or invoiced.
        c.exec(QStringLiteral("UPDATE vmegrendeles SET szamlaszam = ? WHERE kod = ?"),
               {invoiceNumber.trimmed(), kod});
        // A settled confirmation reserves nothing any more (unless it was delivered already, which
        // released the reservations).
        if (before.documentNumber == 0)
            for (const Item& item : lockedItems(kod))
                AdjustOrderQuantities(item.product, item.warehouse, -item.quantity, 0, 0);
    });
}

// ---- the stock receipt of a whole list

OrderStateChanges::ReceiptListCheck OrderStateChanges::CheckReceiptList(const QList<int>& kods) const {
    // Gathers in one pass what is needed before a list of supplier orders is received into stock
    // together. A voided order or a second supplier or warehouse ends the loop early, so the other
    // results then cover just the orders before it; the refusal has to be looked at first.
    ReceiptListCheck check;
    bool voided = false, settled = false, mixedSuppliers = false, mixedWarehouses = false, goods = false;
    int supplier = -1, warehouse = -1;
    for (int kod : kods) {
        QSqlQuery q = company().exec(
            QStringLiteral(
                "SELECT rontott, coalesce(bizonylatszam, 0), lezart, aktivalas, CAST(kelt AS date), "
                "CAST(szallitas AS date), ugyfelkod, raktarkod, azonosito, "
                "EXISTS (SELECT 1 FROM konyv k JOIN aru2 a ON a.kod = k.arukod WHERE k.mozgaskod = 'M' AND "
                "k.bizonylatszam = ? AND coalesce(a.szolgaltatas, 0) <> 0 AND coalesce(a.kesztermek, 0) = "
                "0), EXISTS (SELECT 1 FROM konyv k JOIN aru2 a ON a.kod = k.arukod WHERE k.mozgaskod = "
                "'M' AND k.bizonylatszam = ? AND coalesce(a.szolgaltatas, 0) = 0) FROM szmegrendeles "
                "WHERE kod = ?"),
            {QString::number(kod), QString::number(kod), kod});
        if (!q.next())
            continue;
        if (q.value(0).toInt() != 0) {
            voided = true;
            break;
        }
        // Comparing with the previous order is enough, since the loop stops at the first
        // difference. The -1 stands for no order seen yet.
        if (supplier >= 0 && q.value(6).toInt() != supplier) {
            mixedSuppliers = true;
            break;
        }
        if (warehouse >= 0 && q.value(7).toInt() != warehouse) {
            mixedWarehouses = true;
            break;
        }
        supplier = q.value(6).toInt();
        warehouse = q.value(7).toInt();
        // Does not end the loop, so a voided order further on can still take precedence in the
        // message.
        if (q.value(1).toInt() != 0 || q.value(2).toInt() != 0)
            settled = true;
        // The latest issue date and the earliest deadline of the inactive orders bound the days
        // that suit all of them. Issue dates on the 3rd and 8th with deadlines on the 20th and
        // 15th leave the 8th to the 15th.
        if (q.value(3).isNull()) {
            check.inactive << kod;
            const QDate issued = q.value(4).toDate();
            const QDate deadline = q.value(5).toDate();
            if (!check.latestInactiveIssue.isValid() || issued > check.latestInactiveIssue)
                check.latestInactiveIssue = issued;
            if (deadline.isValid() &&
                (!check.earliestInactiveDeadline.isValid() || deadline < check.earliestInactiveDeadline))
                check.earliestInactiveDeadline = deadline;
        }
        // One service item is enough to be listed here, unlike IsServiceOnly, which wants no other
        // kind of item.
        if (q.value(9).toBool())
            check.serviceOrders << q.value(8).toString().trimmed();
        goods = goods || q.value(10).toBool();
    }
    // The order of these tests is the precedence: voided before settled, and settled before mixed
    // suppliers or warehouses.
    if (voided)
        check.refusal = OrderListText("msgListabanNemLehetRontottMegrend",
                                      QStringLiteral("A lista nem tartalmazhat rontott megrendelést!"));
    else if (settled)
        check.refusal = OrderListText("msgListabanNemLehetLezartMegrend",
                                      QStringLiteral("A lista nem tartalmazhat lezárt megrendelést!"));
    else if (mixedSuppliers)
        check.refusal =
            OrderListText("msgListabanCsakEgySzallitoAdataiLehetnek",
                          QStringLiteral("A listában csak egy szállító megrendelései szerepelhetnek!"));
    else if (mixedWarehouses)
        check.refusal = OrderListText("msgListabanCsakEgyRaktarMozgasaiLehetnek",
                                      QStringLiteral("A listában csak egy raktár mozgásai szerepelhetnek!"));
    check.goods = goods;
    return check;
}

// ---- voiding

QString OrderStateChanges::VoidRefusal(const OrderState& order) const {
    // A document number on the header is not enough to refuse: the number can remain after that
    // document was voided, so each branch looks for a document that is still live.
    const bool c = m_mode == OrderListMode::Confirmations;
    if (!order.found)
        return OrderListText("msgTetelNemTalalhato", QStringLiteral("A tétel nem található!"));
    if (order.voided)
        return c ? OrderListText("msgVisszaigMarRontott",
                                 QStringLiteral("A kiválasztott visszaigazolás már le lett rontva!"))
                 : OrderListText("msgMegrendMarRontott",
                                 QStringLiteral("A kiválasztott megrendelés már le lett rontva!"));
    if (!order.invoiceNumber.isEmpty()) {
        if (c) {
            // An outgoing invoice that is voided or has a stornoszam no longer blocks the
            // confirmation.
            const QVariant live = company().scalar(
                QStringLiteral(
                    "SELECT 1 FROM kimeno WHERE coalesce(stornoszam, '') = '' AND szamlaszam = ? AND "
                    "coalesce(rontott, 0) = 0 LIMIT 1"),
                {order.invoiceNumber});
            if (live.isValid())
                return OrderListText(
                    "msgVisszaigbolKeszultSzamla",
                    QStringLiteral("A kiválasztott visszaigazolásból már készült számla. Amíg azt "
                                   "nem rontja, addig a visszaigazolást sem ronthatja."));
        } else {
            // The supplier order keeps the incoming invoice's KOD as text.
            bool number = false;
            // A text that is not a number cannot be a key of bejovo, so it blocks nothing.
            const int code = order.invoiceNumber.toInt(&number);
            if (number &&
                company()
                    .scalar(QStringLiteral("SELECT 1 FROM bejovo WHERE kod = ? AND coalesce(rontott, 0) = 0"),
                            {code})
                    .isValid())
                return OrderListText(
                    "msgMegrendbolKeszultBejovo",
                    QStringLiteral("A kiválasztott megrendelésből már készült bejövő számla. Amíg "
                                   "azt nem rontja, addig a megrendelést sem ronthatja."));
        }
    }
    // On a supplier order the document number counts only once the order is closed; on a
    // confirmation it always does.
    if (order.documentNumber != 0 && (c || order.closed)) {
        const QString sql =
            c ? QStringLiteral("SELECT 1 FROM kszallito WHERE sorszam = ? AND coalesce(rontott, 0) = 0")
              : QStringLiteral("SELECT 1 FROM bizonylat WHERE sorszam = ? AND coalesce(rontott, 0) = 0");
        if (company().scalar(sql, {order.documentNumber}).isValid())
            return c ? OrderListText(
                           "msgVisszaigbolKeszultSzallito",
                           QStringLiteral("A kiválasztott visszaigazolásból már készült szállítólevél. Amíg "
                                          "azt nem rontja, addig a visszaigazolást sem ronthatja."))
                     : OrderListText(
                           "msgMegrendbolKeszultBevet",
                           QStringLiteral("A kiválasztott megrendelésből már készült bevételezési "
                                          "bizonylat. Amíg azt nem rontja, addig a megrendelést sem "
                                          "ronthatja."));
    }
    // Asked from the documents and not taken from order.carriedOver. A result other than 0 goes
    // into the message as the number of the other document.
    const int carried = IsDocumentTransferred(OrderListQuery::ItemKind(m_mode), order.kod);
    if (carried != 0)
        return c ? Msg::MSG_ATVEZETETT_VISSZAIG.format(carried)
                 : Msg::MSG_ATVEZETETT_MEGRENDELES.format(carried);
    return {};
}

// Voids the header and its items, unties the documents that point to the order and takes its
// quantities out of the figures, all in one transaction.
void OrderStateChanges::Void(int kod) {
    const bool c = m_mode == OrderListMode::Confirmations;
    OrderState before;
    inTransaction([&](DbConnection& db) {
        before = lockedRead(db, kod);
        refuse(VoidRefusal(before));
        db.exec(QStringLiteral("UPDATE %1 SET rontott = 1 WHERE kod = ?")
                    .arg(OrderListQuery::HeaderTable(m_mode)),
                {kod});
        db.exec(QStringLiteral("UPDATE konyv SET rontott = 1 WHERE mozgaskod = ? AND bizonylatszam = ?"),
                {OrderListQuery::ItemKind(m_mode), QString::number(kod)});
        // Documents that refer to the order lose the link, so they no longer point to a voided
        // one: the arajanlat rows also lose their activation, and a confirmation whose supplier
        // order is voided has no receipt to be asked about in ConfirmationStillOpen.
        if (c)
            db.exec(QStringLiteral(
                        "UPDATE arajanlat SET megrendeles = 0, aktivalas = NULL WHERE megrendeles = ?"),
                    {kod});
        else
            db.exec(QStringLiteral("UPDATE vmegrendeles SET megrendeles = 0 WHERE megrendeles = ?"), {kod});
        // A delivered confirmation or a received supplier order counts in no figure any more.
        const bool settled =
            c ? (!before.invoiceNumber.isEmpty() || before.documentNumber != 0) : before.closed;
        // Leaves the work only: the voiding above stands and is logged below, but no quantity is
        // booked, as that would subtract it a second time.
        if (settled)
            return;
        const bool active = before.activation.isValid();
        // The item rows are already marked as voided here, and lockedItems still returns them
        // because the query in items does not look at rontott. With such a condition there, no
        // quantity would be released.
        for (const Item& item : lockedItems(kod)) {
            if (c)
                AdjustOrderQuantities(item.product, item.warehouse, -item.quantity, 0, 0);
            else
                AdjustOrderQuantities(item.product, item.warehouse, 0, active ? -item.quantity : 0,
                                      active ? 0 : -item.quantity);
        }
    });
    logEvent(c ? 11010 : 11011, before);
}

// ---- warehouse

bool OrderStateChanges::WarehouseHidden(int warehouse) {
    // In raktar.aktiv a value other than 0 means hidden, the reverse of what the column's name
    // suggests. NULL counts as shown, and so does a warehouse that does not exist.
    return company()
               .scalar(QStringLiteral("SELECT coalesce(aktiv, 0) FROM raktar WHERE kod = ?"), {warehouse})
               .toInt() != 0;
}

void OrderStateChanges::ShowWarehouse(int warehouse) {
    // Writes the 0 that WarehouseHidden reads as shown.
    company().exec(QStringLiteral("UPDATE raktar SET aktiv = 0 WHERE kod = ?"), {warehouse});
}

} // namespace cv
