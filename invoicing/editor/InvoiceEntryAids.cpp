// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceEntryAids.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SqlHelpers.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Recalculates invoice lines and answers the small database lookups the invoice editor needs while
// a line or header is typed. The three From functions change the InvoiceLine passed in and save
// nothing; which amounts count as given and which are derived depends on the function called. The
// lookups read the company database through one shared helper and keep no state between calls, so
// they can be called in any order.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

void InvoiceEntryAids::FromNet(InvoiceLine& l) {
    if (l.Mennyiseg == 0)
        return;
    // The net is rounded before anything is derived from it, so unit price and gross both start
    // from the rounded value.
    l.Netto = RoundOnServer(Session().NetDecimals, l.Netto);
    l.EgysegAr = CalcUnitPrice(l.Netto, l.Mennyiseg);
    l.Brutto = CalcGrossFromNet(l.Netto, l.Afakulcs);
    l.Afaertek = RoundOnServer(Session().VatDecimals, l.Brutto - l.Netto);
}

void InvoiceEntryAids::FromUnitPrice(InvoiceLine& l) {
    if (l.Mennyiseg == 0)
        return;
    l.Netto = CalcNetValue(l.EgysegAr, l.Mennyiseg);
    l.Brutto = CalcGrossFromNet(l.Netto, l.Afakulcs);
    l.Afaertek = RoundOnServer(Session().VatDecimals, l.Brutto - l.Netto);
}

void InvoiceEntryAids::FromVatAmount(InvoiceLine& l) {
    // Gross and VAT amount are the inputs here and stay as typed; only net and unit price are
    // rewritten.
    l.Netto = RoundOnServer(Session().NetDecimals, l.Brutto - l.Afaertek);
    l.EgysegAr = CalcUnitPrice(l.Netto, l.Mennyiseg);
}

double InvoiceEntryAids::BoundedDiscount(double typed, bool advanceLine) {
    // Rounding comes before the bounds check: 100.004 becomes 100.00 and is kept, while 100.01
    // gives 0, not 100.
    const double discount = RoundOnServer(2, typed);
    if (advanceLine || discount > 100 || discount < -100)
        return 0;
    return discount;
}

double InvoiceEntryAids::PurchasePriceFromSources(const QList<int>& sourceRows, int product,
                                                  double defaultPrice, double quantity) {
    QList<std::pair<double, double>> rows; // quantity, purchase price
    try {
        QSqlQuery q = company().exec(
            QStringLiteral(
                "SELECT mennyiseg, beszerzesiar FROM konyv WHERE sorszam = ANY(CAST(? AS integer[])) "
                "AND arukod = ? ORDER BY sorszam"),
            {SqlIntArray(sourceRows), product});
        while (q.next())
            rows.append({q.value(0).toDouble(), q.value(1).toDouble()});
    } catch (const ECorvantis&) {
        return defaultPrice;
    }
    if (rows.isEmpty())
        return defaultPrice;
    // A single row gives its price whatever its quantity, even when that is less than the line's.
    if (rows.size() == 1)
        return rows.first().second;
    // For a quantity of 15 and rows of 10 at 5 and 10 at 8, the second row gives only 5 units: (50
    // + 40) / 15 = 6.
    double counted = 0, sum = 0;
    for (const auto& [q, price] : rows) {
        if (counted + q > quantity) {
            sum += (quantity - counted) * price;
            counted = quantity;
            break;
        }
        counted += q;
        sum += q * price;
    }
    // If the rows hold less than the quantity, the average covers only the units found; a count of
    // 0 would divide by zero.
    return counted == 0 ? defaultPrice : sum / counted;
}

std::optional<int> InvoiceEntryAids::CustomerByCode(const QString& code) {
    // Customers marked deleted are left out, and of several with the same code the lowest KOD
    // wins.
    const QVariant customer = company().scalar(
        QStringLiteral("SELECT kod FROM ugyfel1 WHERE ugyfeltermekkod = ? AND coalesce(torolt, 0) = 0 "
                       "ORDER BY kod LIMIT 1"),
        {code.trimmed()});
    if (!customer.isValid() || customer.isNull())
        return std::nullopt;
    return customer.toInt();
}

QString InvoiceEntryAids::CustomerCode(int customer) {
    return company()
        .scalar(QStringLiteral("SELECT ugyfeltermekkod FROM ugyfel1 WHERE kod = ?"), {customer})
        .toString();
}

bool InvoiceEntryAids::NonEuCountryApplies(bool incoming, const QString& transactionCode) {
    return incoming || transactionCode.trimmed() == QLatin1String("91");
}

QStringList InvoiceEntryAids::WarehouseBrowseSql() {
    // The language column is one of the table's own name columns, never a typed text.
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    // The select, where and order parts are separate list entries, in that order.
    return {QStringLiteral("SELECT KOD, coalesce(nullif(%1, ''), MEGNEVEZES) AS NEV FROM RAKTAR").arg(name),
            QStringLiteral("WHERE AKTIV = 0"), QStringLiteral("ORDER BY KOD")};
}

QStringList InvoiceEntryAids::SerialNumbersInStock(int product, int warehouse) {
    QStringList serials;
    if (product <= 0)
        return serials;
    QSqlQuery q = company().exec(QStringLiteral("SELECT gyariszam FROM gyariszam WHERE arukod = ? AND "
                                                "raktarkod = ? AND mennyiseg > 0 ORDER BY gyariszam"),
                                 {product, warehouse});
    while (q.next())
        serials << q.value(0).toString();
    return serials;
}

} // namespace cv
