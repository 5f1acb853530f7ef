// SPDX-License-Identifier: LicenseRef-Corvantis
// Small readers of master data on the company connection: products, customers, VAT rates,
// currencies, warehouses, the invoice dictionary's labels, and the row versions (BUILDNO) through
// which the editors notice that another workstation changed a product or a customer.
//
// The routines whose names end in Q run on the query the caller gives and leave it open on the
// result; the others read on a statement of their own. Values always enter as parameters.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace cv {

class DbQuery;

// Status of the last row-version read.
enum RowVersionStatus : int {
    rvPresent = 0,
    rvDeletedOrInRecycleBin = 1,
    rvMissing = 3,
    rvReadFailed = 4,
};
// The program-wide values the row-version readers set: the last status and the last BUILDNO read
// (0 when null or not read).
int LastRowVersionStatus();
int LastRowVersion();

// A cash-register cashier's name as it is shown: the cashier every new company starts with, still
// under the name it was made with, is the main cashier of the current language.
QString CashierName(const QString& stored);

// Products (argument the product id, ARU1.KOD)
int GetProductIdByCode(const QString& code);
QString GetProductCode(int productId);
QString GetProductName(int productId);
QString GetProductNameQ(DbQuery& query, int productId);
QString GetProductNameByCode(DbQuery& query, const QString& code);
// language 1 to 5: the columns MEGNEVEZES1..5 / MEE1..5; empty for any other language.
QString GetProductNameInLanguage(int productId, int language);
QString GetProductUnitInLanguage(int productId, int language);
QString GetProductOrigin(int productId);
QString GetProductArticleNumber(int productId);
QString GetProductCustomsCode(int productId);
int GetProductVatCode(int productId);
double GetProductWeight(int productId);
int GetProductGroup1(int productId);
QString GetProductRemark(int productId);
bool IsServiceProduct(int productId);
bool IsServiceProductQ(DbQuery& query, int productId);
bool IsAssembledProduct(int productId);
bool IsAssembledProductQ(DbQuery& query, int productId);
bool IsAutoAssembled(int productId);
int ReadProductRowVersion(int productId);
int ReadProductRowVersionQ(DbQuery& query, int productId);
// Raises ARU1.BUILDNO by one in one statement; false when there is not exactly one row or on error.
bool BumpProductRowVersion(int productId);
double ReturnZero(double, double);
double ReturnZero2(double);

// Customers, VAT rates, currencies, warehouses
QString GetCustomerName(int customerId);
QString GetCustomerEmail(int customerId);
// Address 0: the customer's own name, city, street and postal code, one per line (CR); otherwise the
// same from the further address UGYFEL3 with that number.
QString GetCustomerAddressText(int customerId, int addressNumber);
int ReadCustomerRowVersion(int customerId);
bool BumpCustomerRowVersion(int customerId);
double GetVatRate(const QString& vatCode);
double GetVatRateQ(DbQuery& query, const QString& vatCode);
int GetMaxVatSortNo();
QString GetFirstVatCode();
double GetStockLineVatRate(const QString& itemRowNumber);
QString GetBaseCurrencyName();
QString GetCurrencyName(int currencyCode);
QString GetCurrencyDescription(int currencyCode);
int GetCurrencyPriceDecimals(int currencyCode);
// The largest unit-price decimals of all currencies (0 without currencies).
int GetMaxCurrencyPriceDecimals();
int GetCurrencyIdByName(const QString& name);
bool IsWarehouseMissing(int warehouseCode);
// True when the warehouse is in use (AKTIV 0; 1 marks a hidden warehouse) and when it has no row;
// the production editor accepts a document only when this holds for every warehouse.
bool IsWarehouseInactive(int warehouseCode);
// The lookup browser's list of warehouses, by code: KOD and NEV, the name in the current language
// (the base name where that is empty). `where` is the caller's fixed condition (values as bound
// parameters); empty lists every warehouse, those in use first.
QStringList WarehouseBrowseSql(const QString& where = QStringLiteral("AKTIV = 0"));

// Labels of the invoice dictionary in a language column (a negative language counts as 0).
QString GetEuTaxNumberLabel(int language);
QString GetTaxNumberLabel(int language);
QString GetPhoneLabel(int language);
QString GetCustomerCodeLabel(int language);

} // namespace cv
