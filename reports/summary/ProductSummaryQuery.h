// SPDX-License-Identifier: LicenseRef-Corvantis
// The per-product summary ("Termékenkénti összesítő"): for every product of ARU1 that meets the
// criteria, per job number and department of its item lines, the stock on hand at the start of the
// period, the increases and decreases within it (quantity and value at cost) and the closing stock.
// A line's direction is its movement code's class (ClassifyMovementCode): receipts B and Q count in
// their target warehouse, issues in their source warehouse, transfers (A) both ways when warehouses
// are ticked; a delivery note (Z) or a cash-register receipt (P) counts only while it has no invoice,
// because its invoice's lines carry the issue then, and the reversal rows V and I count nowhere.
// The opening balance follows the same rule for the lines dated before the start.
//
// The rows are built by one statement into a temporary table of the session (pg_temp: private to
// the workstation's connection, so two workstations never meet), from which the list, its footer and
// both prints read. Every typed text is a bound value.
#pragma once

#include "reports/common/ReportSql.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace cv {

// The criteria of the summary (the filter window's fields).
struct TTermekOsszesitoSzuro {
    QDate DatumTol, DatumIg;      // null: open
    QString TermekKod;            // the beginning of the product code ("*" and "?" as wildcards)
    QString TermekNev;            // the beginning of the product name
    bool PontosValasztas = false; // picked by its code: the name is not compared
    TSzuresCsoportList Raktarak;  // the warehouses (RAKTAR.KOD)
    TSzuresCsoportList Fokszamok; // the ledger numbers (SZAMLATUKOR.FOKSZAM as a whole number)
    TSzuresCsoportArray AruCsoportok;

    // Dates open, texts empty, every item unticked (the items stay).
    void Reset();
};

// The decimals the rows are rounded to (those of outgoing documents in the base currency).
struct ProductSummaryDecimals {
    int quantity = 2;
    int net = 0;
};

struct ProductSummaryTotals {
    double opening = 0, closing = 0, increase = 0, decrease = 0;
};

class ProductSummaryQuery {
public:
    // The session's table of the summary.
    static QString Table();
    // The statements that build the table (create, insert) with the filter's description lines.
    static ReportStatement Compose(const TTermekOsszesitoSzuro& filter,
                                   const ProductSummaryDecimals& decimals);
    // Drops the previous table of the session and builds the new one; gives the description lines.
    static QStringList Build(DbConnection& db, const TTermekOsszesitoSzuro& filter,
                             const ProductSummaryDecimals& decimals);
    static void Drop(DbConnection& db);

    // The list's sort fields (the columns of the sort table, lower case).
    static bool IsSortField(const QString& field);
    static QString ListSql(const QString& sortField);
    // One aggregate of the table: opening, closing, increase and decrease values, each row's value
    // rounded to the net decimals.
    static ProductSummaryTotals Totals(DbConnection& db, int netDecimals);

    // The per-product statement's blocks: one row per product with its sums, by product number.
    static QString ProductBlocksSql();
    // The ledger summary's rows per purchase ledger number, job number and department (ordered by
    // them); without `unchanged` those without an increase or a decrease in the period are left out.
    static QString LedgerSummarySql(bool unchanged);
};

} // namespace cv
