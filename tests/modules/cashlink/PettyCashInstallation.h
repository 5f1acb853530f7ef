// SPDX-License-Identifier: LicenseRef-Corvantis
// A petty-cash installation on the run's server as the companion petty-cash program leaves it: its
// ordinary login and its administrator role, its system schema with the companies' years (EVEK) and
// the event-log tables holding the link's events, and company-year schemas in the new layout
// (exchange rates, English names, per-item departments) or in the old one. The link's tests and the
// petty-cash walk build it the same way.
#pragma once

#include <QString>

namespace cv {
class DbConnection;
}

namespace cv::test {

class PettyCashInstallation {
public:
    static QString Password(); // the ordinary login's password
    static const QString SystemSchema;

    // The login with its password, the administrator role and the system schema (made once per
    // database; another test of the run may have made them).
    static void Prepare();
    // A company-year schema with the petty-cash program's tables, granted to the ordinary login.
    static void CreateCompanyYear(const QString& schema, bool oldLayout);
    // The company year listed (and visible) in EVEK, as the petty-cash program lists a year it opened.
    static void ListYear(const QString& company, int year, const QString& schema);
    // One cash desk (1, "Főpénztár") with the currencies HUF (base, rounding to 5, prefix "P") and EUR
    // (prefix "E") and the VAT codes, into an empty company-year schema (a connection to it).
    static void FillCashDesk(DbConnection& companyYear);
};

} // namespace cv::test
