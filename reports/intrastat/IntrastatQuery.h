// SPDX-License-Identifier: LicenseRef-Corvantis
// The Intrastat rows of a period: dispatches from the outgoing invoices, arrivals from the incoming
// invoices that carry a member state, one row per commodity code, member state, transaction code,
// transport mode, delivery terms and non-EU country, with the net mass (three decimals below 1 kg,
// whole kilograms above), the quantity in the supplementary unit (rounded up, 0 without a unit) and
// the invoiced amount in forints (each item's foreign value at its own rate). Storno invoices and the
// invoices they cancel are left out of the dispatches, corrective invoices stay. A foreign-currency
// invoice without an exchange rate on its fulfilment day stops the list: the gaps are named instead.
#pragma once

#include "reports/common/ReportSql.h"

#include <QDate>
#include <QList>
#include <QString>

namespace cv {

class DbConnection;

struct IntrastatFilter {
    QDate from, to; // fulfilment dates, null = open
};

struct IntrastatGap {
    QString currency;
    QDate date;
};

struct IntrastatStatement {
    ReportStatement list;
    // The invoices of the list (outgoing: numbers, incoming: registration numbers), for the
    // drill-down with a row's values added (see RowSelection).
    ReportStatement selection;
    QList<IntrastatGap> gaps;
};

// The values of a list row that name its invoices.
struct IntrastatRow {
    QString commodityCode, memberState, nonEuCountry, deliveryTerms;
    QVariant transactionCode, transportMode; // null when the row has none
};

class IntrastatQuery {
public:
    static IntrastatStatement Compose(DbConnection& db, const IntrastatFilter& filter, bool arrivals);
    // The invoice numbers behind one row, as a subselect with its bound values.
    static ReportStatement RowSelection(const IntrastatStatement& statement, const IntrastatRow& row);
    // The warning's lines naming the gaps ("Valutanem: EUR, dátum: 2026.03.05.").
    static QString GapText(const QList<IntrastatGap>& gaps);
};

} // namespace cv
