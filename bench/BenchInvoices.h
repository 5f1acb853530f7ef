// SPDX-License-Identifier: LicenseRef-Corvantis
// The outgoing invoices of the invoice-list benchmark, which the list's tests read too: `rows`
// invoices over 10,000 customers (one customer in ten thousand), a fifth of them paid, two payment
// modes, issued over a year, each with its address text of two lines; the statistics taken.
#pragma once

#include <QStringList>

namespace cv::bench {

inline QStringList InvoiceListRows(int rows) {
    // The payment modes in place of the seeded ones: the table has no key, and a mode listed twice
    // would list every invoice of it twice.
    return {QStringLiteral("DELETE FROM fizmod"),
            QStringLiteral("INSERT INTO fizmod (kod, szoveg1) VALUES (1, 'Készpénz'), (2, 'Átutalás')"),
            QStringLiteral("INSERT INTO ugyfel1 (kod, nev) SELECT g, 'Vevő ' || g || ' Kft.' FROM "
                           "generate_series(1, 10000) g"),
            QStringLiteral("INSERT INTO ugyfel2 (kod) SELECT g FROM generate_series(1, 10000) g"),
            QStringLiteral(
                "INSERT INTO kimeno (szamlaszam, szamlaev, szamlasorszam, kelt, teljesites, esedekesseg, "
                "kifizetes, fizetesimod, csopkod, ugyfelkod, valutanem, netto, brutto, afaertek, "
                "kiegyenlitve, tipus, egyedicim, valutabrutto, valutanetto) "
                "SELECT g || '/2026', 2026, g, DATE '2026-01-01' + (g % 365), DATE '2026-01-01' + (g % "
                "365), DATE '2026-01-09' + (g % 365), CASE WHEN g % 5 = 0 THEN DATE '2026-01-05' + (g % "
                "365) END, 1 + g % 2, 1, 1 + g % 10000, 'Ft', 1000 + g % 900, 1270 + g % 900, 270, "
                "CASE WHEN g % 5 = 0 THEN 1270 + g % 900 ELSE 0 END, '1', 'Vevő ' || (1 + g % 10000) || "
                "' Kft.' || chr(13) || chr(10) || 'Budapest', 1270, 1000 FROM generate_series(1, %1) g")
                .arg(rows),
            QStringLiteral("ANALYZE kimeno"),
            QStringLiteral("ANALYZE ugyfel1"),
            QStringLiteral("ANALYZE ugyfel2")};
}

} // namespace cv::bench
