// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter record of the per-product sales and purchases list (TSzallitoSzuroAdatok), filled by
// its filter window and read by the list, the invoice drill-down and the receipt drill-down. Dates
// left null are open bounds.
#pragma once

#include "common/ListFilters.h"
#include "reports/common/ReportSql.h"

#include <QDate>
#include <QString>

namespace cv {

struct TSzallitoSzuroAdatok {
    QDate TeljesitesTol, TeljesitesIg;
    QDate KeltTol, KeltIg;
    TSzuresCsoportSingleArray Fizmodok;
    TSzuresCsoportSingleArray SzamlaTipusok;
    TSzuresCsoportSingleArray Reszlegek; // never shown
    TSzuresCsoportSingleArray Reszlegszamok;
    TSzuresCsoportSingleArray Munkaszamok;
    quint8 Kiegyenlites = ReportSettlementAll;
    QString Vtsz;
    TSzuresCsoportArray AruCsoportok;
    QString Vevo;       // the beginning of the partner's name
    QString Megjegyzes; // never shown
    int VevoKod = 0;
    bool VevoValasztott = false;
    bool KodSzerint = true; // one row per product; false: per item text
    TSzuresCsoportArray UgyfelCsoportok;
    bool CsakNemBelfoldi = false; // never set
    int TermekSorszam = 0;
    QString TermekNev;
    QString TermekKod;
    bool TermekKodSzerint = false;
    bool KodNelkul = false;
    bool Lomtarazott = false;
    bool GepiSzamla = true;
    bool KeziSzamla = true;
    bool ElolegSzamla = true;
    bool Nyugta = true;

    // The defaults of a reset filter; the choice lists are kept with nothing ticked, the partner
    // code and the two grouping flags are kept.
    void Reset(bool byCode);
};

} // namespace cv
