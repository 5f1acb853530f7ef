// SPDX-License-Identifier: LicenseRef-Corvantis
// Which numbering settings can no longer change because documents were numbered with them. Each lock
// is one EXISTS query with bound values, run every time its page is shown, so that a document another
// workstation issued meanwhile locks the page the next time it is selected. The invoice and
// delivery-note locks look at today's year and at the open company's year, so that a database of a
// past year whose documents carry that year is locked too.
#pragma once

namespace cv {

class DbConnection;

struct InvoiceNumberingLocks {
    bool openingSerial = false; // the opening serial, the prefix and the residency flag
    bool suffix = false;        // the suffix of invoices in a currency other than the default one
    bool valuation = false;     // the stock-valuation method: any item row of any document
};

// defaultCurrencyCode: the default currency chosen on the currency page, 0 when none is chosen.
InvoiceNumberingLocks FindInvoiceNumberingLocks(DbConnection& connection, int currentYear, int companyYear,
                                                int defaultCurrencyCode);
bool DeliveryNoteNumberingLocked(DbConnection& connection, int currentYear, int companyYear);
// The opening filing numbers of offers, order confirmations and supplier orders: any document at all.
bool OfferNumberingLocked(DbConnection& connection);
bool ConfirmationNumberingLocked(DbConnection& connection);
bool SupplierOrderNumberingLocked(DbConnection& connection);

} // namespace cv
