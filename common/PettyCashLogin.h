// SPDX-License-Identifier: LicenseRef-Corvantis
// How the programs log in to the companion petty-cash program's schemas: its ordinary login, the
// passwords of the three attempts, and the check that a company-year schema is one of its own (it
// holds PENZTARAKTORZS). The link window of the settings and the petty-cash link module share it.
//
// The fallback password of attempts 2 and 3 is a kept password of the company (machine settings,
// readable by the installation's user only); a value the user's settings held before is read while
// the machine has none. Without either there is no fallback: those attempts try an empty password.
#pragma once

#include <QString>
#include <functional>

namespace cv {

class DbConnection;

struct PettyCashLogin {
    static const QString ProgramIdentifier;    // "Pettix32"
    static const QString SystemDatabase;       // "pettix32_rendszer"
    static const QString Login;                // "pettix32_felhasznalo"
    static const QString ApplicationName;      // "Tarvix32"
    static const QString FallbackPasswordName; // "HázikapcsolatÜresjelszó"
    static constexpr int Attempts = 3;

    // The fallback password kept for the host's company schema.
    static QString FallbackPassword(const QString& companySchema);
    // Whether the connection's schema holds the cash-desk table PENZTARAKTORZS.
    static bool HasCashDeskTable(DbConnection& connection);
    // Closes the connection, then up to three attempts with the login and each attempt's password,
    // until the connection is open and passes the check; any failure of an attempt closes it again.
    // Whether it is open at the end. The password is never shown or logged.
    static bool Connect(DbConnection& connection, const QString& server, const QString& database,
                        const QString& login, const std::function<QString(int attempt)>& password,
                        const std::function<bool(DbConnection&)>& check);
};

} // namespace cv
