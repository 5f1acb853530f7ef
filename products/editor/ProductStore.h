// SPDX-License-Identifier: LicenseRef-Corvantis
// Loading and saving a product: the editor's record read from ARU1, ARU2, ARU3 and the product's
// lists, the checks of the editor in their order, the decision of the product kind, and the save of
// everything in one transaction on the company connection. The save takes a lock on the product
// code first and checks the code and the row version inside the transaction, so that two
// workstations can neither commit one code nor overwrite a code the other changed.
#pragma once

#include "products/editor/ProductRecord.h"

#include <QStringList>
#include <optional>

namespace cv {

class TfrmHiperlink;

namespace products {

// The field a refusal sends the user to.
enum class ProductField { None, Name, MinQuantity, NetPrice1, Unit, Code, VatRate };

struct ProductCheck {
    bool ok = true;
    ProductField focus = ProductField::None;
};

class ProductStore {
public:
    // A new product's record with the editor's defaults (the unit "db", the first VAT rate of the list,
    // no margin calculation, zero prices and quantities).
    static ProductRecord NewRecord();
    // The active product with its lists, its prices rounded to the unit-price decimals of the session;
    // nothing when its rows are gone.
    static std::optional<ProductRecord> Load(int productId);
    // The product has item rows that are not voided.
    static bool IsPosted(int productId);
    // Another product holds the code (ARU1 keeps the products of the recycle bin too); an empty code
    // is never taken.
    static bool IsCodeTaken(const QString& code, int exceptProductId = 0);

    // The checks of the editor in their order; the first failure is shown as a warning and names the
    // field to focus. Empty groups and an empty settlement price become 0 whatever the result.
    struct CheckContext {
        bool vatChanged = false;
        QStringList levelCaptions; // the captions of the four price-level boxes
    };
    static ProductCheck Validate(ProductRecord& record, const CheckContext& context);

    // The product kind from its components and postings (the flags of the record are set).
    static void DecideKind(ProductRecord& record, bool posted);

    // Writes the record in one transaction; a refusal or failure is shown and leaves the database as
    // it was. On success a new product has its id in the record.
    static ProductCheck Save(ProductRecord& record, TfrmHiperlink* links = nullptr);

    // The fee components and packaging rows of a product, as the editor shows them.
    static QList<ProductFeeComponent> LoadFeeComponents(int productId);
    static QList<QVariantMap> LoadPackaging(int productId);
};

} // namespace products
} // namespace cv
