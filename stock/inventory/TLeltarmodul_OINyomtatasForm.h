// SPDX-License-Identifier: LicenseRef-Corvantis
// The two prints of an inventory summary on the band engine: the summary itself ("LELTÁRI ÖSSZESÍTŐ
// ÍV") and the list of its differences ("LELTÁR ÖSSZESÍTETT KÜLÖNBSÉGEK", shortages, surpluses or
// both), "- RONTOTT" in the title of a voided summary, the chosen columns with each line's own stored
// decimals, the summary's remark after the items. From the list the stored summary is previewed
// with printing (events 22106, 22107), from the editor the working copy without.
#pragma once

#include "stock/inventory/CountSheetSummary.h"
#include "stock/inventory/InventoryPrint.h"

namespace cv {

class DbConnection;
class Report;

// One printed line of a summary.
struct SummaryPrintRow {
    CountSheetSummaryItem item;
    int unitPriceDecimals = 0;
    int quantityDecimals = 0;
    int netDecimals = 0;
};

class TLeltarmodul_OINyomtatasForm : public InventoryPrint {
    Q_OBJECT
public:
    explicit TLeltarmodul_OINyomtatasForm(QObject* parent = nullptr);
    ~TLeltarmodul_OINyomtatasForm() override;

    // The stored lines of the summary by name with their decimals (DifferenceRows keeps those of a
    // kind).
    static QList<SummaryPrintRow> StoredRows(DbConnection& connection, int number, int year);
    // The editor's lines with the program's decimals.
    static QList<SummaryPrintRow> WorkingRows(const QList<CountSheetSummaryItem>& items);

    Report& BuildSummary(const CountSheetSummaryHeader& header, const QList<SummaryPrintRow>& rows,
                         const CountSheetPrintOptions& options);
    Report& BuildDifferences(const CountSheetSummaryHeader& header, const QList<SummaryPrintRow>& rows,
                             const CountSheetPrintOptions& options);

    // From the list: the stored summary (event 22106) or its differences (22107; none shows
    // "Nincs tétel." and no preview opens).
    void PreviewSummary(int number, int year, const CountSheetPrintOptions& options);
    bool PreviewDifferences(int number, int year, Differences kind, const CountSheetPrintOptions& options);
    // From the editor: the working copy, shown only (no print, no export).
    void PreviewWorkingCopy(const CountSheetSummaryHeader& header, const QList<CountSheetSummaryItem>& items,
                            const CountSheetPrintOptions& options);

    static QList<InventoryReportColumn> Columns(bool differences);
    static QStringList ShownColumns(bool differences, const CountSheetPrintOptions& options);
    static bool ColumnsFit(bool differences, const CountSheetPrintOptions& options);

private:
    Report& build(const CountSheetSummaryHeader& header, const QList<SummaryPrintRow>& rows,
                  const CountSheetPrintOptions& options, bool differences);
    QList<SummaryPrintRow> m_rows;
};

} // namespace cv
