// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/LateInterest.h"

#include "modules/dunning/DunningRoutines.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace dunning {

double CalcLateInterest(const QList<InterestRate>& rates, int decimals, const QDate& due, double amount,
                        const QDate& today) {
    if (!due.isValid() || !today.isValid() || today <= due)
        return RoundModuleAmount(decimals, 0.0);
    QList<InterestRate> sorted = rates;
    std::sort(sorted.begin(), sorted.end(),
              [](const InterestRate& a, const InterestRate& b) { return a.from < b.from; });
    QDate start = due.addDays(1);
    // The rate of the first day of delay: the latest that began on or before it.
    double rate = 0;
    for (const InterestRate& r : sorted)
        if (r.from <= start)
            rate = r.percent;
    double interest = 0;
    for (const InterestRate& r : sorted) {
        if (r.from <= start || r.from > today)
            continue;
        // The days before the change day at the old rate, the change day itself at the new one.
        interest += amount * (rate / 100.0) / 365.0 * double(start.daysTo(r.from));
        rate = r.percent;
        start = r.from;
    }
    interest += amount * (rate / 100.0) / 365.0 * double(start.daysTo(today) + 1);
    return RoundModuleAmount(decimals, interest);
}

QList<InterestRate> LoadInterestRates(cv::DbConnection& connection) {
    QList<InterestRate> rates;
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT datum::date, szazalek FROM dunning_kamattabla ORDER BY datum"));
    while (q.next())
        rates.append({q.value(0).toDate(), q.value(1).toDouble()});
    return rates;
}

} // namespace dunning
