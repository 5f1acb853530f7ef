// SPDX-License-Identifier: LicenseRef-Corvantis
// The shop of the order-list tests: the stock tests' company (warehouses 1 to 3, a currency, the
// event log caught) with helpers that write confirmations and supplier orders as the editor leaves
// them: the header, its items and the per-warehouse figures the items count in.
#pragma once

#include "../stock/StockFixture.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QVariantMap>

namespace cv::test {

class OrderListFixture {
public:
    OrderListFixture();

    StockFixture& stock() { return m_stock; }
    ShopFixture& shop() { return m_stock.shop(); }
    DbConnection& db() { return m_stock.db(); }
    const QList<LoggedEvent>& events() const { return m_stock.events(); }
    void reset();

    using Lines = QList<QPair<int, double>>; // product, quantity
    // A confirmation of warehouse 1 whose items reserve their quantities.
    void confirmation(int kod, const QString& partner, const Lines& lines, const QVariantMap& columns = {});
    // A supplier order of warehouse 1: its items count as ordered, or as incoming when it is active.
    void supplierOrder(int kod, const QString& partner, const Lines& lines, const QVariantMap& columns = {});
    // RAKKESZM of warehouse 1: reserved, ordered, incoming.
    double reserved(int product);
    double ordered(int product);
    double incoming(int product);
    QVariant value(const QString& sql, const QVariantList& params = {});

private:
    void items(const QString& kind, int kod, const Lines& lines);
    void header(const QString& table, int kod, const QString& partner, const QVariantMap& own,
                const QVariantMap& columns);
    StockFixture m_stock;
};

} // namespace cv::test
