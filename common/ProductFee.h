// SPDX-License-Identifier: LicenseRef-Corvantis
// Environmental product-fee components: loading a product's complete components (both KT3 and KT4
// set) into the calling window's component list, the check that the fee codes are set up at all, and
// whether an invoice carries product-fee information.
#pragma once

#include <QList>
#include <QString>

namespace cv {

class DbQuery;

// One row of a window's component list; KTID groups the rows of one load.
struct ProductFeeComponent {
    int KTID = 0;
    bool HASZNALATBAN = true;
    QString KT1, KT2, KT3, KT4, KTKOD;
    int KT_OSSZETEVOKOD = 0;
    int KT_OSSZETEVO_DIJTETELKOD = 0;
    QString MEGNEVEZES;
    double MENNYISEG = 0;
    double DIJTETEL = 0;
    int DIJTETEL_TIPUS = 0;
    double KEDVEZMENYMERTEK = 0;
    double MENTESSEGMERTEK = 0;
    double FIZETENDO_DIJ = 0; // computed by the window
};
using ProductFeeComponents = QList<ProductFeeComponent>;

// The KTID given to the loaded rows, or -1 when the product id is empty or the product has no
// complete component. The query is left open on the product's components.
int LoadProductFeeComponents(ProductFeeComponents& target, DbQuery& query, const QString& productId);
int LoadProductFeeComponentsEx(ProductFeeComponents& target, DbQuery& query, const QString& productId,
                               bool inUse);
// Appends the source rows under one new KTID (the highest one present plus one); -1 for no rows.
int AppendProductFeeComponentRows(ProductFeeComponents& target, DbQuery& source);
int AppendProductFeeComponentRows(ProductFeeComponents& target, const ProductFeeComponents& source);
// Warns and gives true when no fee component has a complete code (also for an empty table).
bool WarnIfProductFeeCodesIncomplete();
// With a key: the KT_INFO flag of that invoice when it has item rows with fee codes; without one:
// whether any invoice with KT_INFO set has such rows. False on any failure.
bool HasProductFeeInfo(bool incoming, const QString& documentKey);

} // namespace cv
