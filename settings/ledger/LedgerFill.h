// SPDX-License-Identifier: LicenseRef-Corvantis
// The bulk fill of ledger accounts: the company's default accounts written into the customers and
// the products (a product's accounts found by the rules of ARUFOKSZAM), either into all of them or
// only into those that have none yet. The whole fill is one transaction on the company connection:
// an abort or a failure leaves every customer and product as it was.
#pragma once

#include <functional>

namespace cv {

class DbConnection;

struct LedgerFillOptions {
    bool customers = false;
    bool products = false;
    // Every account is replaced; otherwise only the rows without any account are filled.
    bool overwrite = false;
};

class LedgerFill {
public:
    explicit LedgerFill(DbConnection& connection);

    // The number of rows the fill will walk (the progress bar's maximum).
    int CountRows(const LedgerFillOptions& options);
    // Fills; every tenth row (and at the end) asks whether to go on, with the number of rows done.
    // Returns false when it was told to stop (the transaction is rolled back); a failure rolls back and
    // raises.
    bool Run(const LedgerFillOptions& options, const std::function<bool(int done)>& keepGoing);

private:
    DbConnection& m_connection;
};

} // namespace cv
