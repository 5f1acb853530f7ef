// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter record of the customer and supplier turnover (TVevoForgSzuroAdatok), filled by its
// filter window and read by the list, the invoice drill-down and the receipt drill-down. Dates left
// null are open bounds; the first-N count and the amount are kept as typed.
#pragma once

#include "common/ListFilters.h"
#include "reports/common/ReportSql.h"

#include <QDate>
#include <QString>

namespace cv {

struct TVevoForgSzuroAdatok {
    QDate KeltTol, KeltIg;
    QDate TeljesitesTol, TeljesitesIg;
    TSzuresCsoportSingleArray Fizmodok;
    TSzuresCsoportSingleArray SzamlaTipusok;
    TSzuresCsoportArray UgyfelCsoportok;
    TSzuresCsoportArray AruCsoportok;
    TSzuresCsoportSingleArray Valutak;
    quint8 Kiegyenlites = ReportSettlementAll;
    bool Csak1 = false;
    bool Csak2 = false;
    QString Csak1Szam = QStringLiteral("20");
    QString Csak2Osszeg = QStringLiteral("0");
    bool KeziSzamla = true;
    bool GepiSzamla = true;
    bool ElolegSzamla = true;
    bool Nyugta = true;

    // The defaults; the choice lists are kept with nothing ticked.
    void Reset();
    // The first-N count as a whole number from 1, the amount as a number; false when the text is
    // neither (the filter window refuses it before the record is used).
    static bool ReadCount(const QString& text, int& count);
    static bool ReadAmount(const QString& text, double& amount);
};

} // namespace cv
