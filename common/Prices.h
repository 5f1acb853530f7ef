// SPDX-License-Identifier: LicenseRef-Corvantis
// The shared price rules: selling prices that follow a new purchase price through the product's
// margin, price levels and price lists of a document line, the product's net price in a document's
// currency, fixed and individual prices, customer discounts valid on a date, unlimited current
// discounts, and the check for customers with overdue invoices.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace cv {

// Where the new purchase price comes from.
enum class MarginPriceSource : int {
    OpeningStock = 1,    // opening stock item of the product editor
    IncomingInvoice = 2, // incoming invoice line
    StockReceipt = 3,    // stock receipt line
};

// Reprices NETTO1..4 and BRUTTO1..4 of the product from its margin after a new purchase unit price,
// asking first when the user's setting wants it, and records event 20002.
void UpdatePricesFromMargin(MarginPriceSource mode, int productId, const QString& productName,
                            const QString& documentText, double purchaseUnitPrice);
// The same in two halves, for a document that asks before its transaction and changes the prices in
// it: whether the product's prices are to follow (the question above; false without a margin or a
// price), and the change itself, without a question.
bool ConfirmPricesFromMargin(MarginPriceSource mode, int productId, const QString& productName,
                             double purchaseUnitPrice);
void ApplyPricesFromMargin(MarginPriceSource mode, int productId, const QString& documentText,
                           double purchaseUnitPrice);
// The name the company gave its slot-th currency selling price (1..4); a name left at the program's
// Hungarian default ("Valutás eladási ár 2"), or none, is the default of the current language.
QString CurrencyPriceName(int slot);
// The program's default name of the slot-th currency selling price in the current language.
QString DefaultCurrencyPriceName(int slot);
// The next repricing question of a document is asked again.
void ResetApplyToAllChoice();
bool IsPriceFixedForUser(int productId);
bool HasIndividualPrice(int productId);
// Not stornoed, not voided, unpaid invoices of the customer past their due date.
bool CustomerHasOverdueInvoices(int customerId);
// The product's net price 1 in the document's currency at the document's rate, rounded to the base
// unit-price decimals; 0 when there is no price or no usable rate.
double GetProductNetPrice(int productId, double rate, int documentCurrencyCode);
// Captions already hold the window's fixed price kinds; each gets its position as value, and every
// price list (by name) adds its name in the current language with the value KOD + 10.
void FillPriceColumnNames(QStringList& captions, QList<int>& values);
int GetCustomerPriceKind(int customerId);
int GetCustomerPriceKind2(int customerId);
double GetPriceListUnitPrice(int priceListId, int productId);
int GetPriceListCurrency(int priceListId);
// The most specific discount valid on the date: product, then group level 1, 2 and 3; 0 when none.
double GetCustomerSpecialDiscount(int customerId, int productId, const QDate& date);
bool IsUnlimitedDiscount(const QString& discountCode);
QString GetProductReceiptPriceColumn(int productId);
QString GetProductIssuePriceColumn(int productId);
int GetProductGroupCode(int productId, int level);

} // namespace cv
