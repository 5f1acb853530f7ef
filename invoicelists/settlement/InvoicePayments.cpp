// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/settlement/InvoicePayments.h"

#include "common/Amounts.h"
#include "common/Messages.h"
#include "common/NotificationHub.h"
#include "common/SessionState.h"
#include "common/TextLines.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

namespace {

// The text is bound to CAST(? AS timestamp) in the statements, so a payment is stored at midnight
// of its day.
QString dateText(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// NULL becomes an invalid QDate, which the tests below read with isValid() as "no payment date" or
// "no warranty end". The time of day is dropped, so dates compare by whole days.
QDate dateOf(const QVariant& v) {
    return v.isNull() ? QDate() : v.toDateTime().date();
}

// A stored 0 counts as filled; only NULL does not. GuaranteeCase depends on the difference.
bool filled(const QVariant& v) {
    return !v.isNull();
}

// The amounts rounded to the decimals on the transaction's own connection, in one round trip, for
// the completion tests.
QList<double> rounded(DbConnection& db, int decimals, const QList<double>& amounts) {
    // The results come back in the order of the amounts passed in, and the callers pick them by
    // index.
    return RoundAllOnServer(db, decimals, amounts);
}

// The header's paid amounts and state, read under a row lock for the rest of the transaction.
struct LockedHeader {
    // The values as they were before the transaction's own changes; AddPart adds its part to
    // paidBase itself for its completion test.
    double paidBase = 0;
    double paidCurrency = 0;
    QDate paymentDate;
    bool voided = false;
};

// Must run inside RunInTransaction, before the other statements: FOR UPDATE holds the row until
// the transaction ends, so a second settlement of the same invoice waits here and then reads the
// new amounts. Both branches select the same four columns in the same order, because the reading
// below goes by position.
LockedHeader lockHeader(DbConnection& db, const SettlementInvoice& inv) {
    QSqlQuery q =
        inv.incoming
            ? db.exec(QStringLiteral("SELECT kiegyenlitve, fennmaradovaluta, kifizetes, rontott FROM "
                                     "bejovo WHERE kod = ? FOR UPDATE"),
                      {inv.registration})
            : db.exec(QStringLiteral("SELECT coalesce(kiegyenlitve, 0), coalesce(fennmaradovaluta, 0), "
                                     "kifizetes, coalesce(rontott, 0) FROM kimeno WHERE szamlaszam = ? "
                                     "FOR UPDATE"),
                      {inv.number});
    // No row means the invoice was deleted after it was loaded. Throwing here comes before any
    // write.
    if (!q.next())
        throw ESettlementChanged(Msg::MSG_TETEL_ADAT_VALTOZOTT);
    LockedHeader h;
    h.paidBase = q.value(0).toDouble();
    h.paidCurrency = q.value(1).toDouble();
    h.paymentDate = dateOf(q.value(2));
    h.voided = q.value(3).toInt() != 0;
    // The void flag is tested again under the lock, since the refusals of the list actions look at
    // a copy read earlier.
    if (h.voided)
        throw ESettlementChanged(Msg::MSG_TETEL_ADAT_VALTOZOTT);
    return h;
}

// Goes together with headerWhere and headerKey: all three branch on the same flag, so table,
// condition and bound value match. The table name and the condition are fixed literals set in with
// arg(); the key itself is always bound as a parameter.
QString headerTable(const SettlementInvoice& inv) {
    return inv.incoming ? QStringLiteral("bejovo") : QStringLiteral("kimeno");
}

QString headerWhere(const SettlementInvoice& inv) {
    return inv.incoming ? QStringLiteral("kod = ?") : QStringLiteral("szamlaszam = ?");
}

QVariant headerKey(const SettlementInvoice& inv) {
    return inv.incoming ? QVariant(inv.registration) : QVariant(inv.number);
}

// The name also gives the table's id column, as %1id in Payments and DeletePart: bkiegyid or
// kkiegyid.
QString paymentTable(const SettlementInvoice& inv) {
    return inv.incoming ? QStringLiteral("bkiegy") : QStringLiteral("kkiegy");
}

// Takes headerKey as its parameter too, since bkiegy.szamlakod holds the KOD of the bejovo row.
QString paymentWhere(const SettlementInvoice& inv) {
    return inv.incoming ? QStringLiteral("szamlakod = ?") : QStringLiteral("szamlaszam = ?");
}

// Writes the payment row only; the caller has to bring the header's paid amounts into line in the
// same transaction. The amount is in the invoice's currency for a currency invoice, else in the
// base currency.
void insertPayment(DbConnection& db, const SettlementInvoice& inv, const QDate& date, double amount,
                   int decimals) {
    if (inv.incoming)
        // The payment row keeps the first 12 characters of the supplier's number; it is found by KOD.
        db.exec(QStringLiteral("INSERT INTO bkiegy (szamlaszam, datum, brutto, knetto, szamlakod, arfolyam, "
                               "valutakod) VALUES (?, CAST(? AS timestamp), ?, ?, ?, ?, ?)"),
                {inv.number.left(12), dateText(date), amount, decimals, inv.registration, inv.rate,
                 inv.currencyCode});
    else
        db.exec(QStringLiteral("INSERT INTO kkiegy (szamlaszam, datum, brutto, knetto, arfolyam, valutakod) "
                               "VALUES (?, CAST(? AS timestamp), ?, ?, ?, ?)"),
                {inv.number, dateText(date), amount, decimals, inv.rate, inv.currencyCode});
}

// Raises the paid amounts by one payment (negative: lowers them) in the statement itself, so that
// payments of other workstations are kept: the base-currency amount by the payment at the invoice's
// rate, the currency amount (for incoming invoices always) by the payment itself. An incoming
// invoice's amounts are rounded to its gross decimals. The paid amount in the payment rows' unit.
double changePaid(DbConnection& db, const SettlementInvoice& inv, double payment) {
    // For a currency invoice at rate 400 a payment of 100 gives base 40000 and plain 100. For a
    // base-currency invoice invoiceRate() is 1, so both are 100.
    double base = payment * inv.invoiceRate();
    double plain = payment;
    // The increment is rounded, not the new sum: the sum arises only inside the UPDATE, from
    // whatever the row holds at that moment.
    if (inv.incoming) {
        const QList<double> r = RoundAllOnServer(db, inv.grossDecimals, {base, plain});
        base = r[0];
        plain = r[1];
    }
    // An outgoing base-currency invoice adds 0 to fennmaradovaluta, so its amount stays as it was,
    // apart from NULL turning into 0.
    const bool both = inv.incoming || inv.isCurrency;
    QSqlQuery q =
        db.exec(QStringLiteral("UPDATE %1 SET kiegyenlitve = coalesce(kiegyenlitve, 0) + ?, fennmaradovaluta "
                               "= coalesce(fennmaradovaluta, 0) + ? WHERE %2 RETURNING kiegyenlitve, "
                               "fennmaradovaluta")
                    .arg(headerTable(inv), headerWhere(inv)),
                {base, both ? plain : 0.0, headerKey(inv)});
    if (!q.next())
        throw ESettlementChanged(Msg::MSG_TETEL_ADAT_VALTOZOTT);
    // The same choice of column as SettlementInvoice::paid(), but with the value after the update,
    // so the caller need not read the row again.
    return inv.isCurrency ? q.value(1).toDouble() : q.value(0).toDouble();
}

// max() over no rows still yields one row holding NULL, so an invoice without payments gives an
// invalid date.
QDate lastPaymentDate(DbConnection& db, const SettlementInvoice& inv) {
    return dateOf(db.scalar(
        QStringLiteral("SELECT max(datum) FROM %1 WHERE %2").arg(paymentTable(inv), paymentWhere(inv)),
        {headerKey(inv)}));
}

// The base-currency and currency amounts of an incoming invoice settled in full.
QList<double> incomingFullAmounts(DbConnection& db, const SettlementInvoice& inv, const QDate& today) {
    // A NULL column converts to 0 and so adds nothing below.
    const double guarantee = inv.performanceGuarantee.toDouble();
    const double retention = inv.warrantyRetention.toDouble();
    double base = inv.gross;
    double currency = inv.currencyGross;
    // The guarantee amounts are in the invoice's currency and are multiplied by the rate for the
    // base amount. With guarantee 50, retention 30 and rate 400, case 2 adds 32000 to base and 80
    // to currency; case 3 adds 20000 and 50.
    switch (InvoicePayments::GuaranteeCase(inv, today)) {
    case 2:
        base += (guarantee + retention) * inv.rate;
        currency += guarantee + retention;
        break;
    case 3:
        base += guarantee * inv.rate;
        currency += guarantee;
        break;
    default:
        break;
    }
    // Base amount first, currency amount second; SettleInFull and CountAsSettled bind them by that
    // order.
    return RoundAllOnServer(db, Session().GrandTotalDecimals, {base, currency});
}

// A settlement changes what the reports sum: the showing lists read their rows again.
void published(const SettlementInvoice& inv) {
    // Has to be sent after the transaction has ended, because the lists that react read the rows
    // from the database.
    Notifications().publish(
        note::DocumentSaved{inv.incoming ? QStringLiteral("BKIEGY") : QStringLiteral("KIEGY"),
                            inv.incoming ? QString::number(inv.registration) : inv.number});
}

// The writes call this after RunInTransaction has returned, so a settlement that throws leaves no
// event and no notification. The LogEvent hook is optional; the notification goes out without it
// as well.
void logEvent(const SettlementInvoice& inv, InvoicePayments::Operation op) {
    if (Session().LogEvent)
        Session().LogEvent(InvoicePayments::kEventId, 0, InvoicePayments::EventRemark(inv.incoming, op),
                           inv.number);
    published(inv);
}

} // namespace

SettlementInvoice InvoicePayments::Load(DbConnection& db, bool incoming, const QString& key,
                                        int baseCurrencyCode) {
    const QString payable = BuildCashRoundingSql(QStringLiteral("kerekit05"), QStringLiteral("brutto"))
                                .replace(QChar(13), QLatin1Char(' '));
    // The row is read by position further down: these shared columns are 0 to 22, and each of the
    // two queries appends four more, 23 to 26, with constants where it has no column to read. A
    // column inserted here shifts every index after it, and both queries must keep the same four
    // at the end.
    const QString columns =
        QStringLiteral("szamlaszam, valutakod, valutanem, brutto, %1 AS fizetendo, valutabrutto, arfolyam, "
                       "coalesce(kiegyenlitve, 0), coalesce(fennmaradovaluta, 0), kifizetes, joteljesites, "
                       "garancialis, garancialis_hatarido, coalesce(knetto, 2), coalesce(kbrutto, 2), "
                       "coalesce(rontott, 0), fizetesimod, kelt, esedekesseg, coalesce(tipus, ''), "
                       "coalesce(egyedicim, ''), coalesce((SELECT szoveg1 FROM fizmod f WHERE f.kod = "
                       "fizetesimod), ''), coalesce((SELECT nev FROM ugyfel1 u WHERE u.kod = ugyfelkod), '')")
            .arg(payable);
    // For an incoming invoice the key is the KOD written as a number, the form
    // SettlementInvoice::key() returns; for an outgoing one it is the invoice number itself.
    QSqlQuery q =
        incoming ? db.exec(QStringLiteral("SELECT %1, kod, 0, '', 0 FROM bejovo WHERE kod = ?").arg(columns),
                           {key.toInt()})
                 : db.exec(QStringLiteral("SELECT %1, 0, coalesce(storno, 0), coalesce(stornoszam, ''), "
                                          "coalesce(szamlasorszam, 0) FROM kimeno WHERE szamlaszam = ?")
                               .arg(columns),
                           {key});
    if (!q.next())
        throw ESettlementChanged(Msg::MSG_TETEL_ADAT_VALTOZOTT);
    SettlementInvoice inv;
    inv.incoming = incoming;
    inv.number = q.value(0).toString().trimmed();
    inv.currencyCode = q.value(1).toInt();
    inv.currencyName = q.value(2).toString().trimmed();
    inv.gross = q.value(3).toDouble();
    inv.payable = q.value(4).toDouble();
    inv.currencyGross = q.value(5).toDouble();
    // A NULL rate counts as 1, so multiplying by it leaves an amount unchanged.
    inv.rate = q.value(6).isNull() ? 1.0 : q.value(6).toDouble();
    inv.paidBase = q.value(7).toDouble();
    inv.paidCurrency = q.value(8).toDouble();
    inv.paymentDate = dateOf(q.value(9));
    // Kept as QVariant, unlike the other amounts, because a NULL guarantee and a guarantee of 0
    // lead to different guarantee cases.
    inv.performanceGuarantee = q.value(10);
    inv.warrantyRetention = q.value(11);
    inv.warrantyEnd = dateOf(q.value(12));
    inv.netDecimals = q.value(13).toInt();
    inv.grossDecimals = q.value(14).toInt();
    inv.voided = q.value(15).toInt() != 0;
    inv.paymentMode = q.value(16).toInt();
    inv.issued = dateOf(q.value(17));
    inv.due = dateOf(q.value(18));
    inv.kind = q.value(19).toString().trimmed();
    inv.registration = q.value(23).toInt();
    inv.storno = q.value(24).toInt() != 0;
    inv.stornoNumber = q.value(25).toString().trimmed();
    inv.serial = q.value(26).toInt();
    // The partner as the invoice names it (the first line of its address block), else as the
    // customer list does; the payment mode's name decides whether a payment goes to the petty cash.
    inv.partner = SplitLines(q.value(20).toString()).value(0).trimmed();
    // Reached when the address block is empty and also when its first line holds only blanks.
    if (inv.partner.isEmpty())
        inv.partner = q.value(22).toString().trimmed();
    inv.paymentModeText = q.value(21).toString().trimmed();
    // This flag sets the unit for everything that follows: total(), paid() and invoiceRate()
    // switch on it, and so do the completion rules of AddPart.
    inv.isCurrency = inv.currencyCode != baseCurrencyCode;
    return inv;
}

// Case 3 takes in both an expired warranty and a filled amount without an end date. With an end
// date of 10 June, that day still gives 2 and 11 June gives 3. An end date alone, with both
// amounts NULL, is enough to leave case 1.
int InvoicePayments::GuaranteeCase(const SettlementInvoice& inv, const QDate& today) {
    if (!inv.warrantyEnd.isValid() && !filled(inv.warrantyRetention) && !filled(inv.performanceGuarantee))
        return 1;
    if (inv.warrantyEnd.isValid() && today <= inv.warrantyEnd)
        return 2;
    return 3;
}

// With a total of 1000, a retention of 50 and a performance guarantee of 30, the result is 1080
// while the warranty runs and 1030 afterwards. The result therefore depends on the day passed in,
// and one operation must use the same `today` throughout.
double InvoicePayments::Total(const SettlementInvoice& inv, const QDate& today) {
    switch (GuaranteeCase(inv, today)) {
    case 2:
        return inv.total() + inv.warrantyRetention.toDouble() + inv.performanceGuarantee.toDouble();
    case 3:
        return inv.total() + inv.performanceGuarantee.toDouble();
    default:
        return inv.total();
    }
}

// The order of the tests matters: an incoming invoice ignores kind and serial, and kind "4" wins
// over serial 0. An outgoing invoice of kind "4" with serial 0 thus needs
// ELOLEGSZAMLA_KIEGYENLITES, not the KSZAMLA right.
QString InvoicePayments::RightFor(bool incoming, bool partManagement, const QString& kind, int serial) {
    const QString suffix =
        partManagement ? QStringLiteral("_KIEGYENLITESKEZELES") : QStringLiteral("_KIEGYENLITES");
    if (incoming)
        return QStringLiteral("BSZAMLA") + suffix;
    if (kind.trimmed() == QLatin1String("4"))
        return QStringLiteral("ELOLEGSZAMLA") + suffix;
    if (serial == 0)
        return QStringLiteral("KSZAMLA") + suffix;
    return QStringLiteral("SZAMLA") + suffix;
}

const MessageConstant* InvoicePayments::FullSettlementRefusal(const SettlementInvoice& inv) {
    if (inv.voided)
        return &Msg::MSG_A_KIVALASZTOTT_SZAMLA_RONTOTT;
    // Applies to both sides of a cancellation, the storno invoice and the one that carries a
    // storno number. Only full settlement is refused; PartManagementRefusal lets both through.
    if (!inv.incoming && (inv.storno || !inv.stornoNumber.isEmpty()))
        return &Msg::MSG_STORNOT_KKEZELESSEL;
    // The payment date alone marks the invoice as settled. The paid amount only selects the
    // warning: one for a date with an amount, another for a date with nothing paid.
    if (inv.paymentDate.isValid())
        return inv.paidBase != 0 ? &Msg::MSG_MAR_KIEGYENLITETT_SZAMLA : &Msg::MSG_NEM_ATUTALASOS_SZAMLA;
    return nullptr;
}

// A settled invoice is let through, so that its payments can still be viewed and deleted.
const MessageConstant* InvoicePayments::PartManagementRefusal(const SettlementInvoice& inv) {
    return inv.voided ? &Msg::MSG_A_KIVALASZTOTT_SZAMLA_RONTOTT : nullptr;
}

// Payments of the same day are ordered by id, which keeps the list stable between readings. A NULL
// haziid is returned as 0.
QList<SettlementPayment> InvoicePayments::Payments(DbConnection& db, const SettlementInvoice& inv) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1id, datum, brutto, coalesce(haziid, 0) FROM %1 WHERE %2 "
                                         "ORDER BY datum, %1id")
                              .arg(paymentTable(inv), paymentWhere(inv)),
                          {headerKey(inv)});
    QList<SettlementPayment> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), dateOf(q.value(1)), q.value(2).toDouble(), q.value(3).toInt()});
    return rows;
}

void InvoicePayments::SettleInFull(DbConnection& db, const SettlementInvoice& inv, const QDate& date,
                                   const QDate& today) {
    const double total = Total(inv, today);
    RunInTransaction(db, [&] {
        const LockedHeader h = lockHeader(db, inv);
        // The remainder was shown from the invoice as the window read it: a payment made meanwhile
        // elsewhere would be paid twice.
        const double storedPaid = inv.isCurrency ? h.paidCurrency : h.paidBase;
        // Both values are rounded before the comparison, since the same amount may differ in its
        // last binary digits: 0.1 + 0.2 and 0.3 are unequal as doubles but equal at 2 decimals.
        const QList<double> paid = rounded(db, inv.compareDecimals(), {storedPaid, inv.paid()});
        if (h.paymentDate.isValid() || paid[0] != paid[1])
            throw ESettlementChanged(Msg::MSG_TETEL_ADAT_VALTOZOTT);
        // With a total of 1000 and 400 already paid, the new row holds 600, while the header below
        // receives the full amounts.
        insertPayment(db, inv, date, total - inv.paid(), 2);
        // The header amounts are set outright here, not raised as in changePaid. That is possible
        // because the test above has shown, under the lock, that no other payment came in between.
        if (inv.incoming) {
            const QList<double> amounts = incomingFullAmounts(db, inv, today);
            db.exec(QStringLiteral("UPDATE bejovo SET kiegyenlitve = ?, fennmaradovaluta = ?, kifizetes = "
                                   "CAST(? AS timestamp) WHERE kod = ?"),
                    {amounts[0], amounts[1], dateText(date), inv.registration});
        } else if (inv.isCurrency) {
            db.exec(QStringLiteral("UPDATE kimeno SET kiegyenlitve = ?, fennmaradovaluta = ?, kifizetes = "
                                   "CAST(? AS timestamp) WHERE szamlaszam = ?"),
                    {total * inv.rate, total, dateText(date), inv.number});
        } else {
            // fennmaradovaluta is not touched for an outgoing base-currency invoice, whose paid
            // amount is kiegyenlitve alone.
            db.exec(
                QStringLiteral("UPDATE kimeno SET kiegyenlitve = ?, kifizetes = CAST(? AS timestamp) WHERE "
                               "szamlaszam = ?"),
                {total * inv.rate, dateText(date), inv.number});
        }
    });
    logEvent(inv, Operation::Full);
}

SettlementPartResult InvoicePayments::AddPart(DbConnection& db, const SettlementInvoice& inv, double amount,
                                              const QDate& date, const QDate& today) {
    SettlementPartResult result;
    // Answers from the caller's copy without a lock, an event or a notification; `completed` stays
    // false.
    if (amount == 0) {
        result.paid = inv.paid();
        result.paymentDate = inv.paymentDate;
        return result;
    }
    const double total = Total(inv, today);
    const int decimals = inv.compareDecimals();
    result = RunInTransaction(db, [&] {
        SettlementPartResult r;
        // Read before changePaid, so h.paidBase is the paid amount without this part.
        const LockedHeader h = lockHeader(db, inv);
        insertPayment(db, inv, date, amount, inv.netDecimals);
        r.paid = changePaid(db, inv, amount);
        r.paymentDate = h.paymentDate;
        // Only an invoice in the base currency gets its payment date from a part: a currency invoice
        // is asked about when the window closes.
        if (!inv.isCurrency) {
            // In order: paid so far plus this part, total without guarantees, total with them, and
            // the paid amount the UPDATE returned. The tests below use these indexes.
            const QList<double> v = rounded(db, decimals, {h.paidBase + amount, inv.total(), total, r.paid});
            bool completes;
            // An incoming invoice completes only on equality: with a total of 1000, payments of
            // 600 and 400 complete it, 600 and 450 do not. An outgoing one without guarantees
            // completes on reaching or passing its total, in the direction of its sign: 1050 of
            // 1000 does, and so does -500 of -500. With guarantees the measure is the total
            // including them.
            if (inv.incoming)
                completes = v[2] == v[3];
            else if (GuaranteeCase(inv, today) == 1)
                completes = inv.total() >= 0 ? v[0] >= v[1] : v[0] <= v[1];
            else
                completes = v[0] >= v[2];
            if (completes) {
                // The latest date of all payment rows, the one just inserted included, and not
                // simply `date`: a part entered for 5 May after one of 20 May gives 20 May.
                r.paymentDate = lastPaymentDate(db, inv);
                r.completed = true;
                db.exec(QStringLiteral("UPDATE %1 SET kifizetes = CAST(? AS timestamp) WHERE %2")
                            .arg(headerTable(inv), headerWhere(inv)),
                        {dateText(r.paymentDate), headerKey(inv)});
            }
        }
        return r;
    });
    logEvent(inv, Operation::AddPart);
    return result;
}

SettlementPartResult InvoicePayments::DeletePart(DbConnection& db, const SettlementInvoice& inv,
                                                 int paymentId, const QDate& today) {
    const double total = Total(inv, today);
    const int decimals = inv.compareDecimals();
    SettlementPartResult result = RunInTransaction(db, [&] {
        SettlementPartResult r;
        const LockedHeader h = lockHeader(db, inv);
        r.paymentDate = h.paymentDate;
        // The condition also names the invoice, so an id that belongs to another invoice deletes
        // nothing. RETURNING hands back the amount as stored, which is what has to come off the
        // header.
        QSqlQuery deleted = db.exec(QStringLiteral("DELETE FROM %1 WHERE %1id = ? AND %2 RETURNING brutto")
                                        .arg(paymentTable(inv), paymentWhere(inv)),
                                    {paymentId, headerKey(inv)});
        // The row was already deleted elsewhere. Going on would take its amount off the header a
        // second time.
        if (!deleted.next())
            throw ESettlementChanged(Msg::MSG_TETEL_ADAT_VALTOZOTT);
        const double d = deleted.value(0).toDouble();
        const bool rowsLeft = db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)")
                                            .arg(paymentTable(inv), paymentWhere(inv)),
                                        {headerKey(inv)})
                                  .toBool();
        // While rows remain, the amount is subtracted in the statement. Once the last one is gone,
        // both paid amounts are set to exactly 0, so no rounding remainder stays on the header.
        if (rowsLeft) {
            r.paid = changePaid(db, inv, -d);
        } else {
            db.exec(QStringLiteral("UPDATE %1 SET kiegyenlitve = 0, fennmaradovaluta = 0 WHERE %2")
                        .arg(headerTable(inv), headerWhere(inv)),
                    {headerKey(inv)});
            r.paid = 0;
        }
        // An incoming invoice always loses its payment date; an outgoing one when the paid amount
        // falls short of the total (for a storno invoice: goes past it).
        bool clear = inv.incoming;
        // For an ordinary invoice with a total of 1000, a paid amount of 600 clears the date and
        // 1000 keeps it; with a total of -500, a paid amount of -200 clears it. A total that
        // rounds to 0 meets none of the conditions, so the date stays.
        if (!inv.incoming) {
            const QList<double> v = rounded(db, decimals, {total, r.paid});
            const double t = v[0], paid = v[1];
            if (!inv.storno)
                clear = (t > 0 && paid < t) || (t < 0 && paid > t);
            else
                clear = (t > 0 && paid > t) || (t < 0 && paid < t);
        }
        if (clear) {
            db.exec(QStringLiteral("UPDATE %1 SET kifizetes = NULL WHERE %2")
                        .arg(headerTable(inv), headerWhere(inv)),
                    {headerKey(inv)});
            // The result must match the row, because the caller gets the new state from here: an
            // invalid date means not settled.
            r.paymentDate = {};
        }
        return r;
    });
    logEvent(inv, Operation::DeletePart);
    return result;
}

bool InvoicePayments::AsksToCountAsSettled(DbConnection& db, const SettlementInvoice& inv) {
    if (!inv.isCurrency)
        return false;
    // Read from the database and not from inv.paymentDate, as parts added or deleted since loading
    // may have changed it. At least one payment row is required, because CountAsSettled takes its
    // date from the last one.
    const QVariant paid =
        db.scalar(QStringLiteral("SELECT kifizetes FROM %1 WHERE %2").arg(headerTable(inv), headerWhere(inv)),
                  {headerKey(inv)});
    return paid.isNull() && !Payments(db, inv).isEmpty();
}

void InvoicePayments::CountAsSettled(DbConnection& db, const SettlementInvoice& inv, const QDate& today) {
    RunInTransaction(db, [&] {
        // Called for the lock and its checks only; the amounts it returns are not needed, since
        // they are overwritten below.
        lockHeader(db, inv);
        const QDate last = lastPaymentDate(db, inv);
        // Without a payment row there is no date to settle on. The rows may have been deleted
        // after AsksToCountAsSettled looked.
        if (!last.isValid())
            throw ESettlementChanged(Msg::MSG_TETEL_ADAT_VALTOZOTT);
        double base, currency;
        // The header gets the full amounts whatever was really paid, and no payment row is added
        // for the difference. With a total of 100 at rate 400 and payments of 98, an outgoing
        // invoice ends with 40000 and 100 while its rows still add up to 98.
        if (inv.incoming) {
            const QList<double> amounts = incomingFullAmounts(db, inv, today);
            base = amounts[0];
            currency = amounts[1];
        } else {
            currency = Total(inv, today);
            base = currency * inv.rate;
        }
        db.exec(QStringLiteral("UPDATE %1 SET kiegyenlitve = ?, fennmaradovaluta = ?, kifizetes = CAST(? AS "
                               "timestamp) WHERE %2")
                    .arg(headerTable(inv), headerWhere(inv)),
                {base, currency, dateText(last), headerKey(inv)});
    });
    // Operation has no value for this step, so no event is logged; the lists are still notified.
    published(inv);
}

QString InvoicePayments::EventRemark(bool incoming, Operation op) {
    struct Text {
        const char* key;
        const char* hungarian;
    };
    // Both arrays must follow the order of the Operation enum, since its value is the index:
    // DeletePart is 2 and takes the third entry.
    static const Text outgoing[] = {
        {"msgKiegyenlitesModjaTeljes", "(Kimenő) Kiegyenlítés módja: teljes kiegyenlítés"},
        {"msgKiegyenlitesModjaResz", "(Kimenő) Kiegyenlítés módja: részkiegyenlítés felvitele"},
        {"msgKiegyenlitesModjaReszkiegyTorles", "(Kimenő) Kiegyenlítés módja: részkiegyenlítés törlése"}};
    static const Text incomingTexts[] = {
        {"msgKiegyModTeljes", "(Bejövő) Kiegyenlítés módja: teljes kiegyenlítés"},
        {"msgKiegyModReszkiegyFelvitel", "(Bejövő) Kiegyenlítés módja: részkiegyenlítés felvitele"},
        {"msgKiegyModReszkiegyTorles", "(Bejövő) Kiegyenlítés módja: részkiegyenlítés törlése"}};
    const Text& t = (incoming ? incomingTexts : outgoing)[int(op)];
    // A stored text wins, and the built-in Hungarian one is used when the lookup returns an empty
    // string. The keys are plain ASCII, but the Hungarian texts have accented letters and must be
    // read as UTF-8.
    const QString stored = GetBaseLanguageFormText(incoming ? QStringLiteral("BejovoKiegyenlitesForm")
                                                            : QStringLiteral("KiegyenlitesForm"),
                                                   QString::fromLatin1(t.key));
    return stored.isEmpty() ? QString::fromUtf8(t.hungarian) : stored;
}

} // namespace cv
