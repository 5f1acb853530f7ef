// SPDX-License-Identifier: LicenseRef-Corvantis
// The statement of outstanding receivables of the invoices an invoice list shows: every unpaid
// outgoing invoice (no payment date, neither voided nor cancelling nor cancelled) with its unpaid
// part in its currency and in the base currency and its delay in days since the due date (negative
// before it), and the totals of the delay bands 0-30, 31-60, 61-90 and 91- days. The listed
// invoices enter as the list's own statement with its bound values, so an empty list gives an
// empty statement and nothing is composed from the rows.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

namespace cv {

class DbConnection;

struct ReceivableRow {
    QString partner;
    QString number;
    QDate fulfilment;
    QDate due;
    QDate paid;
    int delay = 0;
    QString currency;
    double currencyDebt = 0;
    double currencyClaim = 0;
    double rate = 1;
    double baseDebt = 0;
    double baseClaim = 0;
};

struct ReceivableBand {
    int fromDays = 0;
    int toDays = 0;
    double currencyDebt = 0;
    double baseDebt = 0;
};

struct Receivables {
    QList<ReceivableRow> rows;
    std::array<ReceivableBand, 4> bands{};
};

class ReceivablesQuery {
public:
    // `listSql` and `listParams`: the outgoing list's statement (its ORDER BY line is dropped);
    // `today` is the date the delays count to.
    static Receivables Read(DbConnection& connection, const QStringList& listSql,
                            const QVariantMap& listParams, const QDate& today);
};

} // namespace cv
