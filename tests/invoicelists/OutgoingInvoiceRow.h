// SPDX-License-Identifier: LicenseRef-Corvantis
// An outgoing invoice header of the invoice-list tests: issued and fulfilled on 2026-03-03, due on
// 2026-03-20, 1 000 net and 1 270 gross in forints, unpaid, its address text the name and a second
// line; `serial` 0 leaves the serial empty as a manual invoice has it; `more` sets or replaces columns.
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

} // namespace cv::test
