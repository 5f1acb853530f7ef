// SPDX-License-Identifier: LicenseRef-Corvantis
// The settlement of an invoice, outgoing (KIMENO with its payments in KKIEGY) or incoming (BEJOVO with
// BKIEGY): the settlement total with the guarantee amounts, the refusals of the list actions, and the
// three writes of the settlement window (the whole remainder in one amount, one part, deleting a part)
// with the closing step of a currency invoice. Each write is one transaction that locks the header
// row first and changes the paid amounts by statements (x = x + d), so parallel part payments all
// count; a header that is gone, voided or changed meanwhile raises ESettlementChanged. Amounts are
// compared rounded to the invoice's decimals, never as raw doubles.
#pragma once

#include "platform/Errors.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace cv {

class DbConnection;
class MessageConstant;

// The stored invoice changed since the list showed it (or is gone): the write was not made.
class ESettlementChanged : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "ESettlementChanged"; }
};

struct SettlementInvoice {
    bool incoming = false;
    QString number;       // the invoice number; for an incoming invoice the supplier's
    int registration = 0; // BEJOVO.KOD
    int currencyCode = 1;
    QString currencyName;
    bool isCurrency = false;       // the invoice's currency is not the base currency
    double gross = 0;              // BRUTTO
    double payable = 0;            // BRUTTO, rounded to 5 when KEREKIT05 is set
    double currencyGross = 0;      // VALUTABRUTTO
    double rate = 1;               // ARFOLYAM
    double paidBase = 0;           // KIEGYENLITVE
    double paidCurrency = 0;       // FENNMARADOVALUTA
    QDate paymentDate;             // KIFIZETES
    QVariant performanceGuarantee; // JOTELJESITES
    QVariant warrantyRetention;    // GARANCIALIS
    QDate warrantyEnd;             // GARANCIALIS_HATARIDO
    int netDecimals = 2;
    int grossDecimals = 2;
    bool voided = false;
    bool storno = false;
    QString stornoNumber;
    QString kind; // TIPUS
    int serial = 0;
    int paymentMode = 0;
    QString paymentModeText;
    QString partner;
    QDate issued;
    QDate due;

    // The total and paid amounts in the unit of the payment rows: the invoice's currency for a
    // currency invoice, else the base currency (the cash-rounded payable amount).
    double total() const { return isCurrency ? currencyGross : payable; }
    double paid() const { return isCurrency ? paidCurrency : paidBase; }
    double invoiceRate() const { return isCurrency ? rate : 1.0; }
    // The decimals the completion tests compare with.
    int compareDecimals() const { return qMax(netDecimals, grossDecimals); }
    QString key() const { return incoming ? QString::number(registration) : number; }
};

struct SettlementPayment {
    int id = 0;
    QDate date;
    double amount = 0;
    int pettyCashId = 0;
};

struct SettlementPartResult {
    double paid = 0;        // the header's paid amount in the unit of the payment rows, after the write
    bool completed = false; // the invoice got its payment date
    QDate paymentDate;
};

class InvoicePayments {
public:
    // The invoice as stored; an invoice that is not found raises ESettlementChanged.
    static SettlementInvoice Load(DbConnection& db, bool incoming, const QString& key, int baseCurrencyCode);

    // The settlement total: the total, plus the retention while its warranty runs (up to its last
    // day), plus the performance guarantee whenever a guarantee column is filled.
    static double Total(const SettlementInvoice& inv, const QDate& today);
    static double Remaining(const SettlementInvoice& inv, const QDate& today) {
        return Total(inv, today) - inv.paid();
    }
    // 1: no guarantee column filled; 2: the warranty period runs; 3: otherwise.
    static int GuaranteeCase(const SettlementInvoice& inv, const QDate& today);

    // The right of the list action: incoming, advance invoice, manual invoice (serial 0), other.
    static QString RightFor(bool incoming, bool partManagement, const QString& kind, int serial);
    // The warning that refuses the action, or null when the window may open.
    static const MessageConstant* FullSettlementRefusal(const SettlementInvoice& inv);
    static const MessageConstant* PartManagementRefusal(const SettlementInvoice& inv);

    static QList<SettlementPayment> Payments(DbConnection& db, const SettlementInvoice& inv);

    // The remainder in one payment on the date; the invoice becomes settled.
    static void SettleInFull(DbConnection& db, const SettlementInvoice& inv, const QDate& date,
                             const QDate& today);
    // One part; an amount of 0 writes nothing.
    static SettlementPartResult AddPart(DbConnection& db, const SettlementInvoice& inv, double amount,
                                        const QDate& date, const QDate& today);
    // Deletes one payment row; the header's paid amount after the write.
    static SettlementPartResult DeletePart(DbConnection& db, const SettlementInvoice& inv, int paymentId,
                                           const QDate& today);
    // A currency invoice managed in parts asks on closing whether it counts as settled.
    static bool AsksToCountAsSettled(DbConnection& db, const SettlementInvoice& inv);
    // The invoice counts as settled in full on the date of its last payment.
    static void CountAsSettled(DbConnection& db, const SettlementInvoice& inv, const QDate& today);

    // The event remarks: the texts of the settlement window in the base language.
    enum class Operation { Full, AddPart, DeletePart };
    static QString EventRemark(bool incoming, Operation op);
    static constexpr int kEventId = 11003;
};

} // namespace cv
