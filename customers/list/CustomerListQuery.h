// SPDX-License-Identifier: LicenseRef-Corvantis
// The SQL of the customer list (the shared dataset TCegesDM.Ugyfel1) composed from the filter
// criteria, with the lines that describe the criteria in plain language.
//
// The list is one query wrapped as "SELECT * FROM (...) l" and ordered on the server by the sort
// column with the unique pair (kod, sorszam) after it; sorszam is 0 on a customer's own row and the
// UGYFEL3 number on the rows of its further addresses. Every value from the user enters as a bound
// parameter; identifiers come from the program.
#pragma once

#include "customers/list/CustomerFilterCriteria.h"

#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;
class SqlDataSet;

struct ComposedQuery {
    QStringList sql; // its last line is the ORDER BY line
    QVariantMap params;
    QStringList description;

    // Binds a value from the user under the next name of `prefix` ("cv_f1", "cv_f2", ...) and gives
    // its placeholder (":cv_f1").
    QString Bind(const QVariant& value, const char* prefix);
    int boundCount = 0;
};

class CustomerListQuery {
public:
    // The list of the criteria. extraColumns fills the group names, the contact, the default contact,
    // the registration date, the discount and the remark; without it those columns are empty. The
    // contract conditions fill their session temporary tables on the connection now.
    static ComposedQuery Compose(const CustomerFilterCriteria& criteria, bool extraColumns, DbConnection& db,
                                 const QString& orderField);
    // The active customers (the reset criteria), without a description.
    static ComposedQuery FullList(bool extraColumns, const QString& orderField);
    // The active customers whose codes the subquery gives (a statement with one column of codes).
    static ComposedQuery CustomersOf(const QString& codesSubquery, const QVariantMap& params,
                                     const QString& orderField);

    // Gives the list dataset the query (closed).
    static void Apply(SqlDataSet& list, const ComposedQuery& query);
    // The list's ORDER BY line for a sort field of the list; an unknown field orders by name.
    static QString OrderLine(const QString& field);
    static void SetOrder(SqlDataSet& list, const QString& field);
    // The distinct customer codes the list's current query holds, as a subquery with the list's own
    // bound values (the same names), so that a statement can read the listed customers without
    // walking or listing them.
    static QString CodesSubquery(const SqlDataSet& list);

    // Of the values, those the statement names (":name").
    static QVariantMap ParamsFor(const QString& sql, const QVariantMap& params);

    // The fourteen sort fields of the list, in the order of the sort choices.
    static const QStringList& SortFields();
};

} // namespace cv
