// SPDX-License-Identifier: LicenseRef-Corvantis
// The product editor's in-memory record: the product's ARU1 identity, its ARU2 trade data (every
// column by name), its ARU3 texts with the foreign names and units, and the lists that belong to it
// (components, price-list prices, product-fee components, packaging rows). The editor fills it from
// its controls and lists; the store loads and saves it; a copy taken after loading is the snapshot
// that tells whether anything changed.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <array>

namespace cv::products {

// One component of a recipe or manufactured product (ALKATRESZEK).
struct ProductComponent {
    int componentId = 0;
    QString code; // the component's product code
    QString name;
    double quantity = 0; // per unit of the product
    int warehouse = 0;   // 0 for a service component
    QString unit;
    bool operator==(const ProductComponent&) const = default;
};

// The product's net unit price on a price list (ARUARLISTA).
struct ProductPriceListPrice {
    int priceListId = 0;
    double net = 0;
    bool operator==(const ProductPriceListPrice&) const = default;
};

// One fee-rate variant of a product-fee component: the rate row and the values that apply.
struct ProductFeeVariant {
    int rateRowId = 0; // KT_OSSZETEVO_DIJTETEL.KOD; 0 when the variant does not apply
    double rate = 0;
    double discount = 0;
    double exemption = 0;
    bool operator==(const ProductFeeVariant&) const = default;
};

// One product-fee component of the product with its four variants (general, H, U, K).
struct ProductFeeComponent {
    int componentId = 0; // KT_OSSZETEVO.KOD
    QString kt1, kt2, kt3, kt4;
    QString name;
    QString type;
    double quantity = 0;
    ProductFeeVariant general, h, u, k;
    int generalRateKind = 0; // DIJTETEL_TIPUS of the general rate: 1 by weight
    QString code() const { return kt1 + kt2 + kt3 + kt4; }
    // KT3 is not part of a component's identity.
    QString identity() const { return kt1 + kt2 + kt4; }
    bool operator==(const ProductFeeComponent&) const = default;
};

struct ProductRecord {
    int id = 0; // ARU1.KOD; 0 for a new product
    // ARU1.
    QString code;
    QString knCode;
    // What was read at loading: the row version and the code, which the save compares.
    QVariant loadedBuildNo;
    QString loadedCode;
    // ARU3.
    QString articleNumber;
    QString name;
    QString origin;
    std::array<QString, 5> foreignNames;
    std::array<QString, 5> foreignUnits;
    // ARU2 by upper-case column name (KOD left out); a null value is an empty field.
    QVariantMap aru2;
    // The kind flags read at loading.
    bool loadedService = false;
    bool loadedAutoProduction = false;
    bool loadedRecipe = false;
    // The lists of the product.
    QList<ProductComponent> components;
    QList<ProductPriceListPrice> priceLists;
    QList<ProductFeeComponent> feeComponents;
    QList<QVariantMap> packaging; // ARUCSOM rows without their own KOD

    bool isNew() const { return id == 0; }
    QVariant value(const QString& column) const { return aru2.value(column); }
    double number(const QString& column) const { return aru2.value(column).toDouble(); }
    bool flag(const QString& column) const { return aru2.value(column).toInt() != 0; }
    void set(const QString& column, const QVariant& v) { aru2.insert(column, v); }
    bool isService() const { return flag(QStringLiteral("SZOLGALTATAS")); }
    bool isRecipe() const { return flag(QStringLiteral("KESZTERMEK")); }
    bool isAutoProduction() const { return flag(QStringLiteral("AUTOGYART")); }
    QString vatCode() const { return value(QStringLiteral("AFAKOD")).toString(); }
};

// The ARU2 columns of the four price levels and the settlement price, which are kept rounded to
// the unit-price decimals.
QStringList LevelPriceColumns();

} // namespace cv::products
