// SPDX-License-Identifier: LicenseRef-Corvantis
// Environmental product-fee components: loading a product's complete components (both KT3 and KT4
// set) into the calling window's component list, the check that the fee codes are set up at all,
// whether an invoice carries product-fee information, the statements that turn an invoice's
// product-fee lines into the rows of the invoice view and print, and the rates of a component.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DataSet;
class DbConnection;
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
// The fields of a window's product-fee lines (the invoice window's memKTOsszetevok): one line per
// component and rate category of an item, the lines of one item sharing its KTID.
void AddProductFeeLineFields(DataSet& lines);
// Appends the rows to the open lines dataset under one new KTID (the highest one present plus one)
// and posts them; -1 for no rows.
int AppendProductFeeComponentRows(DataSet& target, const ProductFeeComponents& source);
// Warns and gives true when no fee component has a complete code (also for an empty table).
bool WarnIfProductFeeCodesIncomplete();
// With a key: the KT_INFO flag of that invoice when it has item rows with fee codes; without one:
// whether any invoice with KT_INFO set has such rows. False on any failure.
bool HasProductFeeInfo(bool incoming, const QString& documentKey);

// Rate categories of a product-fee line (DIJTETEL_TIPUS): other, and the "H", "Ú" and "k" rates of
// a commercial packaging.
enum ProductFeeCategory { FeeOther = 0, FeeH = 1, FeeU = 2, FeeK = 3 };

// The statements of an invoice's product-fee rows. Every row spreads one component over four groups
// of columns, one per rate category (mennyiseg, dijtetel, kedvezmenymertek, mentessegmertek and
// fizetendo_dij, each with the suffix _h, _u, _k or _egyeb; 0.0 outside the line's own category),
// and carries kt1 to kt4 (empty when null), ktkod, megnevezes and the item quantity times the
// component quantity as mennyiseg, counted once per component (by its "H" and other-category lines).
// The builders append to the lines and never clear them.
//
// The stored lines (KONYV_KTKOD) of one invoice: the outgoing invoice's item rows have movement
// code "S", the incoming invoice's "Q" and "D" with its registration number (BEJOVO.KOD as text) as
// their document number. Per item: one row per item and component with ktid (the item's
// KONYV.SORSZAM), mee (1 per weight unit, 2 per piece), and the transaction code's szoveg and
// szoveg2; an item without lines gives a row with an empty code and zero values. With item numbers
// (per item only) the rows also carry sorszam, the item's place among the invoice's item rows, and
// items without lines are left out. Without the per-item flag: one row per component and unit kind
// summed over the invoice (rates, discounts and exemptions as they are), ktid 0.
// The document number enters as the parameter :bizonylatszam; the result gives the values to bind.
[[nodiscard]] QVariantMap BuildProductFeeItemSql(bool perItem, bool incoming, bool itemNumbers,
                                                 const QString& documentNumber, QStringList& lines);
[[nodiscard]] QVariantMap BuildProductFeeItemSqlDefault(bool perItem, bool incoming,
                                                        const QString& documentNumber, QStringList& lines);
// The per-component summary (as above, without mee, ktid and the transaction-code texts) of the lines
// a caller put into a table of the columns CreateProductFeeInfoTable makes. The name is a table name,
// optionally qualified by its schema ("pg_temp.kt_info_tmp"); any other text raises EDbError.
void BuildProductFeeSummarySql(const QString& tableName, QStringList& lines);
// (Re)creates the session's temporary table of invoice lines that BuildProductFeeSummarySql reads:
// KTID, KT1 to KT4, KTKOD, MENNYISEG, DIJTETEL, TIPUS (the rate category), MEGNEVEZES,
// KEDVEZMENYMERTEK, MENTESSEGMERTEK, FIZETENDO_DIJ, TETELMENNYISEG.
void CreateProductFeeInfoTable(DbConnection& connection, const QString& name = QStringLiteral("kt_info_tmp"));

// The rate, discount and exemption of each rate category of a component, indexed by category.
struct ProductFeeRates {
    double DIJTETEL[4] = {0, 0, 0, 0};
    double KEDVEZMENYMERTEK[4] = {0, 0, 0, 0};
    double MENTESSEGMERTEK[4] = {0, 0, 0, 0};
};
// Reads the master's rates of the component with these four code parts into the slots of their
// categories; slots of categories the master does not hold keep their values. False when no
// component has these codes. An empty part matches a part that is empty or not set.
bool LoadProductFeeComponentRates(DbConnection& connection, const QString& kt1, const QString& kt2,
                                  const QString& kt3, const QString& kt4, ProductFeeRates& rates);
// The transaction codes that may be chosen for a line of the category, for the browse window:
// ugyletkod, megnevezes, magyarazat.
QStringList ProductFeeTransactionCodeSql(int category);

} // namespace cv
