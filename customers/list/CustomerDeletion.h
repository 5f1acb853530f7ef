// SPDX-License-Identifier: LicenseRef-Corvantis
// The delete action of the customer list: a customer that documents refer to is made inactive, an
// inactive one active again, any other deleted with everything that belongs to it. A customer with
// documents waiting to be processed is neither deleted nor made inactive. The change runs in one
// transaction against the row version read before the question; events 12029 and 12045.
#pragma once

#include <QStringList>

namespace cv {

class DbConnection;

enum class CustomerDeletionKind { Delete, Inactivate, Activate };

struct PendingDocuments {
    bool offers = false, deliveryNotes = false, supplierOrders = false, confirmations = false,
         contracts = false, inquiries = false;
    bool any() const {
        return offers || deliveryNotes || supplierOrders || confirmations || contracts || inquiries;
    }
    // The kinds found, in the order of the warning (árajánlat, szállítólevél, ...).
    QStringList kindNames() const;
};

class CustomerDeletion {
public:
    explicit CustomerDeletion(DbConnection& db)
        : m_db(db) {}

    // Item rows name the customer (receipts and incoming invoices, B/Q/D, as source; any movement but
    // A and B as target), or a CRM inquiry or contract does. A failing read counts as bookings.
    bool CustomerHasBookings(int code);
    PendingDocuments FindPendingDocuments(int code);
    CustomerDeletionKind KindFor(int code, bool inactive) {
        return inactive ? CustomerDeletionKind::Activate
                        : (CustomerHasBookings(code) ? CustomerDeletionKind::Inactivate
                                                     : CustomerDeletionKind::Delete);
    }

    // The whole action on one customer: the checks, the question, the change and its event; false
    // when nothing changed. Every message is shown here; the last failure's text is kept.
    bool Run(int code, const QString& name);
    const QString& lastError() const { return m_lastError; }

    // The change itself, when the row still holds `expectedVersion` and still asks for `kind`; raises
    // with the transaction rolled back.
    void Execute(int code, int expectedVersion, CustomerDeletionKind kind);

private:
    DbConnection& m_db;
    QString m_lastError;
};

} // namespace cv
