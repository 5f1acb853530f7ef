// SPDX-License-Identifier: LicenseRef-Corvantis
// The product-fee statement ("Környezetvédelmi termékdíj lekérdezés"): the product-fee lines
// (KONYV_KTKOD) of the outgoing or incoming invoices of a period, one row per fee code, unit kind
// and rates. The "H", "Ú" and "k" lines of one packaging component of an item are first put side by
// side (each rate in its own column, the quantity counted once, by the "H" or other line), so the
// rows of a code group on the rates as stored and the quantities and fees add up; a rate is never
// summed. The refundable quantity is the quantity of the lines whose transaction code begins with
// "6". Every typed text is bound; the product group is compared without case.
#pragma once

#include "reports/common/ReportSql.h"

#include <QDate>
#include <QString>

namespace cv {

// The criteria of the statement (the filter window's fields).
struct KTKimutatasSzuro {
    QDate DatumTol, DatumIg;
    bool Kelte = true; // the period on the invoice date; false: the fulfilment date
    bool Bejovo = false;
    bool SzNormal = true, SzKezi = true;
    bool Normal = true, Rontott = true, Storno = true, Stornirozott = true;
    QString DijtetelTipus; // the component's product group (KT_OSSZETEVO.TIPUS), empty: any
    QString KTKod;         // the beginning of the fee code, empty: any
    QString Ugyfel;        // the customer's (supplier's) name or its beginning
    int UgyfelKod = 0;
    bool UgyfelValasztott = false;

    void Reset() { *this = KTKimutatasSzuro{}; }
};

// The values of a list row that name its invoices.
struct KTKimutatasRow {
    QString ktkod, megnevezes, tipus;
    int kgdb = 0;
    double h = 0, u = 0, k = 0, egyeb = 0;
};

class ProductFeeStatementQuery {
public:
    // The columns the list may be sorted by (the output columns that are not calculated).
    static bool IsSortField(const QString& field);
    // The list, sorted by the field (ktkod when it is none of the columns).
    static ReportStatement Compose(const KTKimutatasSzuro& filter, const QString& sortField,
                                   const QString& weightUnit = QStringLiteral("kg"));
    // The invoice numbers (incoming: registration numbers as text) behind one row, as a subselect
    // with its bound values, for the invoice drill-down (modes 6 and 7).
    static ReportStatement RowSelection(const KTKimutatasSzuro& filter, const KTKimutatasRow& row);

private:
    // The items' components with their rates side by side; the invoice number as szamlaszam.
    static void components(ReportSql& q, const KTKimutatasSzuro& filter);
};

} // namespace cv
