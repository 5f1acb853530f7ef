// SPDX-License-Identifier: LicenseRef-Corvantis
// The statements of the invoice lists from the filter record: outgoing invoices (KIMENO) as
// "SELECT m.* FROM (<headers with their computed columns and conditions>) m WHERE 1=1 ..." and
// incoming invoices (BEJOVO) as one SELECT, both as text lines whose last line is the ORDER BY
// alone (the CRM customer sheet inserts its own condition before it). Every value of the record
// enters as a bound parameter; criteria on the items (serial number, remark, product groups) and
// the ones that need the visible items (customer groups, payment modes) test the items with
// EXISTS, so a header is listed once. The filter's description lines are filled as the list
// printer prints them, and the totals of the whole list come from one aggregate with the same
// conditions.
#pragma once

#include "invoicelists/list/InvoiceFilterData.h"

#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

struct InvoiceListStatement {
    QStringList sql;
    QVariantMap params;
    QStringList description;
    // Only the issue-date line of the description (the post list prints it).
    QStringList issueDateDescription;
};

// The aggregate of a list's totals, to be run now or sent and read when it comes.
struct InvoiceListTotalsStatement {
    QString sql;
    QVariantMap params;
};

struct InvoiceListTotals {
    int count = 0;
    double net = 0;
    double gross = 0;
    double vat = 0;
    double remaining = 0;
    double payable = 0;
    double currencyNet = 0;
    double currencyGross = 0;
    double currencyVat = 0;
    double currencyRemaining = 0;
    double advanceRemaining = 0;
    // Outgoing: the days late (each invoice's when positive), the margin, the estimated interest
    // and the two discounts; incoming: the supplier's VAT, each invoice's rounded to the VAT decimals.
    qint64 delay = 0;
    double margin = 0;
    double interest = 0;
    double netDiscount = 0;
    double grossDiscount = 0;
    double supplierVat = 0;
};

class InvoiceListQuery {
public:
    // The line of the ledger posting id that the data module's list datasets replace before opening.
    static const char* const kPostingLine;

    // `further`: the customer's town, contact and groups and the discounts are read (the further
    // columns); `order` is a sort key of the list (szamlaszam, NEV, kelt, ...). `today` is the date
    // the overdue states compare with.
    static InvoiceListStatement Outgoing(DbConnection& connection, const TSzamlaSzuroAdatok& filter,
                                         const QString& order, bool further, const QDate& today);
    static InvoiceListStatement Incoming(DbConnection& connection, const TSzamlaSzuroAdatok& filter,
                                         const QString& order, const QDate& today);
    static QString OutgoingOrderClause(const QString& key);
    static QString IncomingOrderClause(const QString& key);
    // The list's statement without its ORDER BY lines, to be selected from as a subselect.
    static QString Unordered(const QStringList& listSql);
    // The listed invoices' numbers (incoming: registration numbers as text) as a subselect of the
    // list's statement with its bound values.
    static QString ListedNumbersSql(const QStringList& listSql, bool incoming);
    // The sums of the statement's rows in one aggregate; the statement keeps its parameters. The
    // interest of an invoice paid late or overdue is its days late times the daily rate (percent) of
    // its gross (paid) or of what remains, rounded to the net decimals.
    static InvoiceListTotals ReadTotals(DbConnection& connection, const InvoiceListStatement& statement,
                                        bool incoming, double dailyInterestRate = 0);
    // The aggregate ReadTotals runs, and the totals from its row.
    static InvoiceListTotalsStatement TotalsStatement(DbConnection& connection,
                                                      const InvoiceListStatement& statement, bool incoming,
                                                      double dailyInterestRate = 0);
    static InvoiceListTotals TotalsOf(const QVariantList& row);
    // The posting line of the statement made concrete (the data module's list datasets do this
    // themselves before they open).
    static void ResolvePostingLine(DbConnection& connection, QStringList& sql, bool incoming);
};

} // namespace cv
