// SPDX-License-Identifier: LicenseRef-Corvantis
// A company of the current form for the product tests: the base currency Ft (two unit-price, zero
// net decimals) and EUR, VAT rates 27 % and 5 %, warehouses 1 and 2, four price levels, the session's
// decimals, every right granted unless a test denies it, and the events the session records.
#pragma once

#include "common/ShopFixture.h"

#include <QSet>
#include <QStringList>

namespace cv::test {

class ProductsFixture : public ShopFixture {
public:
    explicit ProductsFixture(const QString& schema = QStringLiteral("cv_szamla_termek_2026"));
    ~ProductsFixture();

    // "id|document|remark" of every event recorded since the last clear.
    QStringList events;
    // Rights the user does not have.
    QSet<QString> denied;
    // A product as the editor keeps it: minimum quantity and the level prices 0 unless given.
    int editable(const QString& code, const QString& name, const QVariantMap& columns = {});
    // A product in the recycle bin (ARU1 with HELY 'B', ARU2P, ARU3P).
    int recycled(const QString& code, const QString& name);
    // Products, components, item rows and stock of the previous case go.
    void clearProducts();
    int count(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // The rows of a query, each as its values joined with " | ".
    QStringList rows(const QString& sql, const QVariantList& params = {});
};

} // namespace cv::test
