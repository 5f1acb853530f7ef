// SPDX-License-Identifier: LicenseRef-Corvantis
// The header data that may change after an invoice was issued: its invoice group, its department and
// its job number. The header and, for the department and job, every item row of the invoice
// (KONYV2: outgoing items 'S'/'E' by invoice number, incoming items 'Q'/'D' by registration number)
// are written in one transaction, so the items never disagree with their header.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

struct InvoiceHeaderValues {
    int group = 0;
    int department = 0;
    int job = 0;
    bool operator==(const InvoiceHeaderValues&) const = default;
};

class InvoiceHeaderChange {
public:
    // key: the outgoing invoice's number or the incoming invoice's registration number.
    static InvoiceHeaderValues Read(DbConnection& db, bool incoming, const QString& key);
    static void Write(DbConnection& db, bool incoming, const QString& key, const InvoiceHeaderValues& before,
                      const InvoiceHeaderValues& after);
    // The right that lets the user change the group of this kind of invoice.
    static QString GroupRight(bool incoming, const QString& kind, bool manual);
};

} // namespace cv
