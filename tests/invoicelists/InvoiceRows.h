// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice headers of the invoice-list tests; `more` sets or replaces columns.
// An outgoing invoice: issued and fulfilled on 2026-03-03, due on 2026-03-20, 1 000 net and 1 270
// gross in forints, unpaid, its address text the name and a second line; `serial` 0 leaves the serial
// empty as a manual invoice has it.
#pragma once

#include "common/ShopFixture.h"

#include <QVariantMap>

namespace cv::test {

inline void InsertOutgoingInvoice(ShopFixture& fx, const QString& number, int serial, int customer,
                                  const QString& name, const QVariantMap& more = {}) {
    QVariantMap row{{"szamlaszam", number},
                    {"szamlaev", 2026},
                    {"kelt", "2026-03-03"},
                    {"teljesites", "2026-03-03"},
                    {"esedekesseg", "2026-03-20"},
                    {"fizetesimod", 1},
                    {"csopkod", 1},
                    {"ugyfelkod", customer},
                    {"valutanem", "Ft"},
                    {"netto", 1000.0},
                    {"brutto", 1270.0},
                    {"afaertek", 270.0},
                    {"kiegyenlitve", 0.0},
                    {"tipus", "1"},
                    {"egyedicim", name + "\r\n1111 Budapest"},
                    {"valutabrutto", 1270.0},
                    {"valutanetto", 1000.0}};
    if (serial > 0)
        row.insert("szamlasorszam", serial);
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    fx.insert("kimeno", row);
}

// An incoming invoice "SZ-100" of the supplier, issued on 2026-03-03: 100 net and 127 gross in
// forints, unpaid, not voided.
inline void InsertIncomingInvoice(ShopFixture& fx, int registration, int supplier,
                                  const QVariantMap& more = {}) {
    QVariantMap row{{"kod", registration},   {"szamlaszam", "SZ-100"},
                    {"kelt", "2026-03-03"},  {"fizetesimod", 1},
                    {"csopkod", 1},          {"rontott", 0},
                    {"ugyfelkod", supplier}, {"ugyfelcimkod", 0},
                    {"valutanem", "Ft"},     {"hazikod", 0},
                    {"fokonyv", 0},          {"naplofokonyv", 0},
                    {"netto", 100.0},        {"brutto", 127.0},
                    {"kiegyenlitve", 0.0},   {"afanelkul", 0},
                    {"kegysegar", 2},        {"kmennyiseg", 2},
                    {"knetto", 0},           {"egyedicim", "Körte Zrt.\r\nSzeged"}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    fx.insert("bejovo", row);
}

} // namespace cv::test
