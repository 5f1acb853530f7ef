// SPDX-License-Identifier: LicenseRef-Corvantis
// Late-payment interest of an overdue amount: from the day after the due date through today, each day
// at the yearly rate that applies on it (a 365-day year whatever the year), the sum rounded once to
// the currency's decimals, halves away from zero.
#pragma once

#include <QDate>
#include <QList>

namespace cv {
class DbConnection;
}

namespace dunning {

struct InterestRate {
    QDate from;     // first day the rate applies
    double percent; // yearly rate
};

// The rates need not be sorted. Days before the earliest rate cost nothing; a due date today or later
// gives 0. A negative amount gives a negative interest.
double CalcLateInterest(const QList<InterestRate>& rates, int decimals, const QDate& due, double amount,
                        const QDate& today);

// The rates of DUNNING_KAMATTABLA, oldest first.
QList<InterestRate> LoadInterestRates(cv::DbConnection& connection);

} // namespace dunning
