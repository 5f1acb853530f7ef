// SPDX-License-Identifier: LicenseRef-Corvantis
// The hand-over of the listed offers, order confirmations or supplier orders to the official-forms
// module: the module's document table (made by the module in this session) is filled with one row per
// listed document, in one transaction of the company connection, from the list's own statement (its
// filter and its values). The customer comes from its first mailing address or its master record,
// else from the document's own address text; the issuer from the company's issuer profile. The
// document's number, dates and gross amount are its own; the other amounts are 0.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

struct OrderFormSource {
    QString headerTable;    // ARAJANLAT, VMEGRENDELES or SZMEGRENDELES
    QString issuedColumn;   // the date written as the issue date
    QString deliveryColumn; // the date written as the fulfilment date; empty: none
};

OrderFormSource OfferFormSource();
// Confirmations or supplier orders: the list's issue date and delivery date.
OrderFormSource OrderListFormSource(bool confirmations);

// Gives the number of rows written. Raises on a table name that is not a plain identifier.
int FillOrderFormDocuments(DbConnection& connection, const QString& table, const QStringList& listSql,
                           const QVariantMap& listParams, const OrderFormSource& source,
                           const QString& issuerText);

} // namespace cv
