// SPDX-License-Identifier: LicenseRef-Corvantis
// The save of a production or dismantling document. The checks come in the documented order (header
// fields, lines, stock, hidden warehouses); the confirmation is the window's. Then one transaction on
// the company connection: the number per kind and year under a transaction lock, the stock rows of
// every warehouse and product the document moves locked and the stock checked again, the header and
// the lines, one stock document per line warehouse and one for the finished product with their item
// rows, the stock per warehouse, the products' totals and purchase prices, and the serial numbers.
// A refusal inside raises ERefused with the sentence the user reads; nothing is left written.
#pragma once

#include "products/production/ProductionDocument.h"

#include <optional>

namespace cv {
class DbConnection;
}

namespace cv::products {

// Where a refused check puts the focus.
enum class SaveField { Warehouse, Product, Quantity, NewLine, Line, HeaderSerials };

struct SaveRefusal {
    QString message;
    SaveField field = SaveField::Warehouse;
    int line = -1;   // the line concerned
    int serial = -1; // the finished product's serial number concerned
};

// Header warehouse, finished product, quantity, at least one line.
std::optional<SaveRefusal> CheckDocumentFields(const ProductionDocument& document);
// The stock the document takes (kind 1: the components; kind 2: the finished product), unless stock
// may go negative. `connection` reads the stock as it stands (inside the save after the lock).
std::optional<SaveRefusal> CheckDocumentStock(const ProductionDocument& document, DbConnection& connection);
// The header's and the lines' warehouses must be in use.
std::optional<SaveRefusal> CheckWarehousesInUse(const ProductionDocument& document);
// All three in order.
std::optional<SaveRefusal> ValidateBeforeSave(const ProductionDocument& document);

struct SavedProduction {
    int id = 0;
    int serial = 0;
    int year = 0;
    int productDocument = 0; // BIZONYLAT.SORSZAM of the finished product's stock document
    QString number() const;  // "serial/year"
};

// Writes the document (see above) and fills the lines' mentid; raises ERefused for a stock refusal
// found under the lock, EDbError for a server failure (deadlocks keep their SQLSTATE).
SavedProduction SaveProductionDocument(ProductionDocument& document);

} // namespace cv::products
