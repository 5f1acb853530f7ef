// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/NumberingLocks.h"

#include "platform/DbConnection.h"

namespace cv {

namespace {

// Answers whether numbering settings are locked by asking if matching documents already exist.
// Each check passes a complete SELECT to exists, which wraps it and binds the values to the
// question marks in order; the checks limited by year take their two values from years.
bool exists(DbConnection& connection, const QString& condition, const QVariantList& values = {}) {
    return connection.scalar(QStringLiteral("SELECT EXISTS (%1)").arg(condition), values).toBool();
}

// A year of 0 (no company open) counts as today's year.
QVariantList years(int currentYear, int companyYear) {
    // The result has two entries because the queries contain two marks: 2024 and 0 give 2024
    // twice, 2024 and 2023 give both.
    return {currentYear, companyYear > 0 ? companyYear : currentYear};
}

} // namespace

InvoiceNumberingLocks FindInvoiceNumberingLocks(DbConnection& connection, int currentYear, int companyYear,
                                                int defaultCurrencyCode) {
    InvoiceNumberingLocks locks;
    const QVariantList y = years(currentYear, companyYear);
    locks.openingSerial =
        exists(connection, QStringLiteral("SELECT 1 FROM kimeno WHERE szamlaev IN (?, ?)"), y);
    // With a known default currency, only invoices in another currency lock the suffix; with a
    // code of 0 or less they cannot be told apart, so any invoice of the two years does. The
    // currency is bound before the years, as in the SQL.
    locks.suffix =
        defaultCurrencyCode > 0
            ? exists(connection,
                     QStringLiteral("SELECT 1 FROM kimeno WHERE valutakod <> ? AND szamlaev IN (?, ?)"),
                     QVariantList{defaultCurrencyCode} + y)
            : locks.openingSerial;
    // No year is tested here: a row from any year locks the valuation.
    locks.valuation = exists(connection, QStringLiteral("SELECT 1 FROM konyv"));
    return locks;
}

bool DeliveryNoteNumberingLocked(DbConnection& connection, int currentYear, int companyYear) {
    return exists(connection, QStringLiteral("SELECT 1 FROM kszallito WHERE evszam IN (?, ?)"),
                  years(currentYear, companyYear));
}

// Like the two checks below, this ignores the year, so the lock holds as long as the table has a
// row.
bool OfferNumberingLocked(DbConnection& connection) {
    return exists(connection, QStringLiteral("SELECT 1 FROM arajanlat"));
}

bool ConfirmationNumberingLocked(DbConnection& connection) {
    return exists(connection, QStringLiteral("SELECT 1 FROM vmegrendeles"));
}

bool SupplierOrderNumberingLocked(DbConnection& connection) {
    return exists(connection, QStringLiteral("SELECT 1 FROM szmegrendeles"));
}

} // namespace cv
