// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer list's routines that other windows call: the existence check before a customer is
// opened, the settlement of a postal code and the postal code of a settlement, the CRM rows every
// customer needs, loading the customers of another list into the shared customer list
// (ShowCustomersOfList), and the period discount given to every listed customer.
#pragma once

#include "customers/editor/CustomerDiscounts.h"

namespace cv {

class DataSet;
class DbConnection;
class SqlDataSet;

// True for code 0 and for an existing customer; otherwise the warning "A kiválasztott ügyfél nem
// található. Frissítse a listát, majd ismételje meg a műveletet!" and false.
bool LocateCustomer(DbConnection& db, int customerCode);

// "Budapest" for a code beginning with 1 in the Hungarian build; else the settlement of the first
// IRSZAM row with that code, or empty.
QString CityFromPostalCode(DbConnection& db, const QString& postalCode);
// The lowest postal code of the settlement, or empty.
QString PostalCodeFromCity(DbConnection& db, const QString& city);

// The price kinds a customer can use, as the editors offer them: the first four price levels
// (ARSZORZO, in the current language) with the codes 0 to 3, the last purchase price with 4, and every
// price list with its identifier + 10.
void PriceKindChoices(QStringList& captions, QList<int>& codes);

// Every customer gets its CRM_UGYFEL row.
void EnsureCrmCustomerRows(DbConnection& db);

// Reloads the shared customer list (open) with the active customers whose codes the dataset's field
// `ugyfelkod` holds: a query's own SQL is read as a subquery, a memory dataset's codes are listed.
// An empty source gives an empty list.
void ShowCustomersOfList(DataSet& source, SqlDataSet& customerList);

// One discount row for every distinct customer the list holds, in one transaction; the number of
// customers it was given.
// The customers of the whole list in its order, a customer shown on several address rows once.
QList<int> ListedCustomerCodes(DbConnection& db, const SqlDataSet& customerList);

int GiveGroupDiscount(DbConnection& db, const SqlDataSet& customerList, const DiscountRow& discount);

} // namespace cv
