// SPDX-License-Identifier: LicenseRef-Corvantis
// The documents of the report tests: outgoing invoices with their item rows, cash-register receipts
// and incoming invoices, each with the few columns a case changes.
#pragma once

#include "common/ShopFixture.h"
#include "invoicelists/InvoiceRows.h"

#include <QVariantMap>

namespace cv::test {

// An item row ('S' unless `more` names another movement) of the document, with its KONYV2 text.
inline int ReportItem(ShopFixture& fx, const QString& document, int product, double quantity, double net,
                      const QVariantMap& more = {}, const QVariantMap& konyv2 = {}) {
    QVariantMap row{{"bizonylatszam", document},
                    {"netto", net},
                    {"afaertek", net * 0.27},
                    {"brutto", net * 1.27},
                    {"mee", "db"},
                    {"suly", quantity * 0.5},
                    {"arres", net / 10},
                    {"knetto", 0},
                    {"kbrutto", 0},
                    {"kafa", 0},
                    {"mozgaskod", "S"}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    QVariantMap second{{"rejtett", 0}};
    for (auto it = konyv2.cbegin(); it != konyv2.cend(); ++it)
        second.insert(it.key(), it.value());
    return fx.ledger(row.value("mozgaskod").toString(), product, quantity, quantity ? net / quantity : 0, row,
                     second);
}

// A cash-register receipt of the day; gives its number.
inline int ReportReceipt(ShopFixture& fx, const QString& date, const QVariantMap& more = {}) {
    QVariantMap row{{"datum", date}, {"netto", 0.0}, {"afaertek", 0.0}, {"brutto", 0.0}, {"kpfizetve", 0.0},
                    {"knetto", 0},   {"kbrutto", 0}, {"kafaertek", 0},  {"raktar", 1},   {"fizetesimod", 1}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    return fx.insert("penztargep_blokk", row, "sorszam").toInt();
}

} // namespace cv::test
