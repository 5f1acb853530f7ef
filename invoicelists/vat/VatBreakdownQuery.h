// SPDX-License-Identifier: LicenseRef-Corvantis
// The breakdown of invoices by VAT rate: one row per document (outgoing invoices with the
// cash-register receipts not yet invoiced, or incoming invoices) with the net, VAT, calculated VAT
// and gross value of its visible, non-voided items for each of four chosen VAT codes, and the row's
// totals over its items of those codes (a code chosen for two columns counts once), all summed and
// rounded on the server in one statement; the totals of the list come from one aggregate over it.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

namespace cv {

class DbConnection;

struct VatBreakdownFilter {
    bool incoming = false;
    QDate from, to;
    bool byPayment = false; // the payment date instead of the fulfilment date
    std::array<QString, 4> codes;
    bool machine = true, manual = true, advance = true;
    // The codes of AFAKULCS rows 1 to 4 by their SORSZAM (row 1 where one is missing), all kinds, no dates.
    void Reset(DbConnection& db);
};

// The window's texts the description uses (its 'D' rows; these are the Hungarian defaults).
struct VatBreakdownTexts {
    QString incoming = QStringLiteral("bejövő számlák");
    QString outgoing = QStringLiteral("kimenő számlák");
};

struct VatBreakdownStatement {
    QStringList sql;
    QVariantMap params;
    QStringList description;
};

class VatBreakdownQuery {
public:
    // Decimals of net, VAT and gross values.
    static VatBreakdownStatement Compose(const VatBreakdownFilter& filter, int net, int vat, int gross,
                                         const VatBreakdownTexts& texts = {});
    // The names of the value columns: afa<i>netto, afa<i>afaertek, afa<i>szafaertek, afa<i>brutto for
    // i = 1..4, then nettoosszesen, afaosszesen, szafaosszesen, bruttoosszesen.
    static QStringList ValueColumns();
    // The sums of the value columns over the statement's rows, in that order.
    static QList<double> Totals(DbConnection& db, const VatBreakdownStatement& statement);
};

} // namespace cv
