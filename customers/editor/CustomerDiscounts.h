// SPDX-License-Identifier: LicenseRef-Corvantis
// A customer's period discounts (EGYEDI_ENGEDMENYEK): one percentage (negative: a surcharge) on one
// product or one product group for a period of days. The editors keep them in a working list (a
// dataset with the table's columns); this unit checks the list for a target given twice in
// overlapping periods and stores it for a customer inside the caller's transaction.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace cv {

class DataSet;
class DbConnection;
class MemDataSet;

struct DiscountRow {
    bool group = false; // CSOPORT: a product group instead of one product
    QDate from, to;     // the closed period
    double percent = 0;
    int productId = 0; // ARUKOD of a product row
    int level = 0;     // FOCSOPORT (1 to 3) of a group row
    int groupCode = 0; // CSOPORTKOD of a group row
};

// The working list's columns: those of the table and the three shown names (product, level, group).
void DefineDiscountListFields(MemDataSet& list);
QList<DiscountRow> DiscountRowsOf(DataSet& list);
void AppendDiscountRow(DataSet& list, const DiscountRow& row);

// The index of the first row A that a later row gives again (same kind, level or product and group
// code, periods sharing a day); -1 when there is none.
int FindOverlappingDiscount(const QList<DiscountRow>& rows);

// The stored rows of the customer are replaced by the list (on the caller's transaction).
void StoreCustomerDiscounts(DbConnection& db, int customerCode, const QList<DiscountRow>& rows);

// The shown names of a row: the product's name, the level's caption (the "Aru N.csoport" setting) and
// the group's name.
QString DiscountLevelCaption(int level);

} // namespace cv
