// SPDX-License-Identifier: LicenseRef-Corvantis
// A stock receipt made from supplier orders (movement code "M", headers in SZMEGRENDELES): the
// order lines loaded into the editor's document (the supplier becomes the source, the order's
// warehouse the target), like lines merged when the company says so ("Gongyoles megrendeles"), the
// remark naming the orders, and the order side of the posting inside its transaction: the incoming
// figures lowered by what was received (or the orders' whole quantities taken out), the orders
// closed with the receipt's number, and a difference order of what was not received.
//
// The supplier-order list fills Orders and the flags and opens the editor (a later part of the
// program); tests fill them directly.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cv {

class StockDocumentDraft;

struct SupplierOrderRef {
    int code = 0;       // KOD, the registration number
    QString identifier; // AZONOSITO
    int department = 0;
    int job = 0;
};

class SupplierOrderReceipt {
public:
    QList<SupplierOrderRef> Orders;
    bool Several = false;
    // The order list filters by department / job number: several orders take those of the first.
    bool FilterByDepartment = false;
    bool FilterByJob = false;
    // Like lines were merged: no difference order is made.
    bool Merged = false;

    // Reads the orders' headers (identifier, department, job) for the codes.
    static QList<SupplierOrderRef> ReadOrders(const QList<int>& codes);

    // Loads the lines of the orders into the prepared document (LoadOrderItems); services are left
    // out. Returns how many lines were loaded. The department and job go into the document's header.
    int LoadInto(StockDocumentDraft& draft);
    // Merges like lines by the setting "Gongyoles megrendeles" ("Nem", "Rákérdez", "Igen"); true when
    // merged.
    bool MergeLines(StockDocumentDraft& draft);
    // The two remark lines of the printed document, from the window's texts with one %s each.
    QStringList RemarkLines(const QString& keysText, const QString& identifiersText) const;
    // The orders' keys, joined by ", ".
    QString KeyList() const;

    // With the documents of the posting's lock order: the orders locked in key order; the products
    // whose order figures the posting changes.
    QList<int> LockInTransaction() const;
    // The order side inside the posting's transaction (the document's rows are written).
    void PostInTransaction(int documentNumber, StockDocumentDraft& draft);
};

} // namespace cv
