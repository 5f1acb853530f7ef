// SPDX-License-Identifier: LicenseRef-Corvantis
// The header data that may change after an invoice was issued: its invoice group, its department, its
// job number and its Intrastat data (transport mode, delivery terms, transaction code, the member
// state and the country outside the union). The header and, for the department and job, every item
// row of the invoice
// (KONYV2: outgoing items 'S'/'E' by invoice number, incoming items 'Q'/'D' by registration number)
// are written in one transaction, so the items never disagree with their header.
#pragma once

#include <QString>
#include <functional>

namespace cv {

class DbConnection;

struct InvoiceHeaderValues {
    int group = 0;
    int department = 0;
    int job = 0;
    // Intrastat: 0 and empty texts stand for "not given" and are stored as NULL.
    int transportMode = 0;
    QString deliveryTerms;
    int transactionCode = 0;
    QString country;
    QString nonEuCountry;
    bool operator==(const InvoiceHeaderValues&) const = default;
};

class InvoiceHeaderChange {
public:
    // key: the outgoing invoice's number or the incoming invoice's registration number.
    static InvoiceHeaderValues Read(DbConnection& db, bool incoming, const QString& key);
    // `alsoInTransaction` (the invoice's links) runs in the same transaction, also when the header
    // values did not change.
    static void Write(DbConnection& db, bool incoming, const QString& key, const InvoiceHeaderValues& before,
                      const InvoiceHeaderValues& after, const std::function<void()>& alsoInTransaction = {});
    // The right that lets the user change the group of this kind of invoice.
    static QString GroupRight(bool incoming, const QString& kind, bool manual);
};

} // namespace cv
