// SPDX-License-Identifier: LicenseRef-Corvantis
// The itemised document list ("Bizonylatok tételes lekérdezése"): every item row of the documents
// (KONYV with its KONYV2 row) but the cash-register receipts' ('P'), with its product, partner, VAT
// rate, department and job number joined from the outside, so a row without a product, a VAT rate or
// a partner still shows. The criteria are bound; the note's words, the names and codes typed match
// as typed. The footer is one aggregate over the same rows; the list itself is read page by page.
#pragma once

#include "reports/common/ReportSql.h"

#include <QDate>
#include <QString>

namespace cv {

class DbConnection;

// The criteria of the list (the filter window's fields).
struct TTetelesBizSzuro {
    QDate DatumTol, DatumIg;
    QString SorszamTol, SorszamIg; // whole numbers as typed; empty: open
    bool BejovoSzamla = true, Szamla = true, KeziSzamla = true, Ajanlat = true, Visszaig = true;
    int Allapot = 2; // 0 normal, 1 voided, 2 all
    QString UgyfelNev, UgyfelKod;
    bool UgyfelValasztott = false;
    int UgyfelSzam = 0;
    bool TermekKodSzerint = false;
    int TermekSzam = 0;
    QString TermekKod, TermekNev;
    TSzuresCsoportArray TermekCsoportok;
    QString Gyariszam;
    QString Megjegyzes;
    QVariant Reszleg, Munkaszam; // null: any

    // The reset values; the product groups keep their items, unticked.
    void Reset();
};

struct ItemisedListTotals {
    int count = 0;
    double net = 0, vat = 0, gross = 0;
};

class ItemisedListQuery {
public:
    static bool IsSortField(const QString& field);
    // The list ordered by the field ("netto" and "brutto" descending; "tipus" and unknown fields keep
    // the item order).
    static ReportStatement Compose(const TTetelesBizSzuro& filter, const QString& sortField);
    static ItemisedListTotals Totals(DbConnection& db, const ReportStatement& statement);
    // The text of the type column for a movement code.
    static QString TypeText(const QString& movementCode);
    // The serial numbers beginning with the text (of the product when one is given), for the lookup.
    static QStringList SerialNumbers(DbConnection& db, const QString& beginning, int product, int limit = 50);
};

} // namespace cv
