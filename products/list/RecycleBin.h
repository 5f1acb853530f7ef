// SPDX-License-Identifier: LicenseRef-Corvantis
// Deleting a product and the recycle bin. A product that a document, CRM record, inventory sheet or
// cash-register sum refers to, or that is a component of another product, moves into the recycle bin
// (its ARU2/ARU3 rows into ARU2P/ARU3P, ARU1.HELY 'B') and leaves every recipe; any other product is
// deleted for good with its own components, price-list prices, fee components, packaging, links and
// discounts. A product with stock or on an open order document stays. The move, the restore and the
// delete each run in one transaction that reads the product's row again under a lock, so a product
// never ends with rows in both places or in neither.
#pragma once

#include <QString>
#include <functional>

namespace cv::products {

// Any reference by product id (item rows, CRM items, inventory sheets and summaries, cash-register
// sums); an id of 0 or less is never used.
bool IsProductUsed(int productId);
// An item row of the product on an open supplier order, price offer or customer order confirmation.
bool HasOpenOrderDocuments(int productId);
bool IsComponentOfOtherProduct(int productId);
// The names of the finished products the component belongs to, each followed by a line break.
QString ListFinishedProductsOfComponent(int productId);

// The product list's current product, as the delete action sees it.
struct ProductToDelete {
    int id = 0;
    QString code;
    QString name;
    double listedStock = 0; // the list row's stock
};

enum class DeleteOutcome { Refused, Cancelled, Moved, Deleted };

// The delete action: the checks, the questions, and the move or the final delete. stillListed is
// asked after the questions (the list is reopened then) and tells whether the product is still in
// the list; every refusal and failure is shown to the user.
DeleteOutcome DeleteProduct(const ProductToDelete& product, const std::function<bool()>& stillListed);

enum class RestoreOutcome { Refused, AlreadyRestored, Restored, Failed };

// Brings the product back from the recycle bin; records event 12046.
RestoreOutcome RestoreProduct(int productId, const QString& code);

} // namespace cv::products
