// SPDX-License-Identifier: LicenseRef-Corvantis
// The statements of the receipt list: the receipts of a period (PENZTARGEP_BLOKK with the names of
// their warehouse, customer, till, cashier and payment mode), optionally only those not invoiced yet,
// with every value bound; the totals of the same list in one aggregate; the receipts an invoice can be
// made from.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

struct ReceiptListCriteria {
    QDate from;  // issue dates from, none when invalid
    QDate until; // to (the whole day), none when invalid
    bool notInvoicedOnly = true;
};

class ReceiptListQuery {
public:
    // The list's statement in the order of the column named ("Sorszam", "Datum", "Netto", "Brutto",
    // "CelSzoveg", "ForrasSzoveg"); any other name orders by number.
    // Its lines: the ORDER BY stands alone on the last one.
    static QStringList Sql(const ReceiptListCriteria& c, const QString& order, QVariantMap& params);
    struct Totals {
        int count = 0;
        double net = 0;
        double gross = 0;
    };
    static Totals ReadTotals(DbConnection& db, const ReceiptListCriteria& c);
    // The lines of the filter description the list printer prints.
    static QStringList Description(const ReceiptListCriteria& c, const QString& notInvoicedText);
};

} // namespace cv
