// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock by warehouse: one row per RAKKESZ row of a product that is not a service, filtered by the
// product filter's criteria (every user value a bound parameter), in one of seven orders, with the
// footer sums from one aggregate; and the stock card of one product in one warehouse: its movements
// in posting order with the running stock from the opening balance of the period.
//
// The card, the opening balance and the period-end quantity count by one rule, the one the postings
// keep RAKKESZ by: a non-voided row of class 'B' or 'A' enters the warehouse it names as target (a
// delivery-note reversal 'V' its source), a row of class 'K' or 'A' leaves its source. So the card's
// last balance, the period-end quantity at the period's end and the stock row agree.
#pragma once

#include "products/list/ProductCriteria.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

namespace cv {

class DbConnection;
class MessageConstant;

class WarehouseStockQuery {
public:
    struct Order {
        const MessageConstant* caption;
        const char* field;  // the list column
        const char* sql;    // the ORDER BY of the outer select "u"
        const char* action; // the window's sort action
    };
    // "Sorszám", "Megnevezés", "Termékkód", "Cikkszám", "Raktár", "Mennyiség" (largest first),
    // "Mennyiségi egység"; numbered 1 to 7 as the window keeps them.
    static const std::array<Order, 7>& Orders();
    // The order (1-7) whose list column has that name, without regard to case; 0 for none.
    static int OrderOfField(const QString& field);

    // The list's SQL lines and parameters in order 1-7. With periodEnd the column ANNOMENNYISEG is the
    // stock at the end of the filter's period (today without one), else 0. The description lines
    // are those the list printer prints, closed.
    static QStringList Sql(const products::TAruSzuroAdatok& criteria, int order, bool periodEnd,
                           QVariantMap& params, QStringList* description = nullptr);
    static QDate PeriodEnd(const products::TAruSzuroAdatok& criteria);

    struct Totals {
        int count = 0;
        double quantity = 0;
        double weight = 0;
        double periodEnd = 0;
    };
    static Totals ReadTotals(DbConnection& connection, const products::TAruSzuroAdatok& criteria,
                             bool periodEnd);

    struct CardRow {
        QDate date;
        int serial = 0;
        QString document;
        double price = 0;
        QString code;
        QString text;
        double decrease = 0;
        double increase = 0;
        double balance = 0;
        int quantityDecimals = 0;
        int netDecimals = 0;
        int unitPriceDecimals = 0;
    };
    // The stock of the product in the warehouse before the day `from` (0 without a date).
    static double OpeningBalance(DbConnection& connection, int product, int warehouse, const QDate& from);
    // The movements between the dates (each open when invalid), each with the running stock from
    // `opening`. With unitPriceForReceipts (valuation "Nem számol") the price of entering rows other
    // than incoming invoices is their unit price, else every row shows its purchase price. An
    // incoming invoice shows its own number.
    static QList<CardRow> Card(DbConnection& connection, int product, int warehouse, const QDate& from,
                               const QDate& to, double opening, bool unitPriceForReceipts);
    // The kind word of a movement code: "Átadás", "Bevét", "Kivét" or empty.
    static QString MovementWord(const QString& code);
};

} // namespace cv
