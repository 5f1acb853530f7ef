// SPDX-License-Identifier: LicenseRef-Corvantis
// What the prints of a count sheet and of an inventory summary share: the options their choosers
// give, the kinds of difference a difference print lists, the columns shown for the options and
// whether they fit the page, the cells of the fields every item has, the page header's labels in the
// print's own texts, and the preview with the workbook of the print last built.
#pragma once

#include "stock/inventory/CountSheet.h"
#include "stock/inventory/InventoryReport.h"

#include <QObject>
#include <QStringList>
#include <initializer_list>

namespace cv {

struct CountSheetPrintOptions {
    bool dotLine = true;      // a dotted line under every item
    bool manualCount = false; // the found quantity left for the counter's hand
    bool landscape = false;
    int copies = 1;
    bool serialNumbers = false; // "Gyari szam kezelese"
    // The data fields shown, in any order; empty: the defaults of the print.
    QStringList columns;
};

class InventoryPrint : public QObject {
    Q_OBJECT
public:
    enum class Differences { Both, Shortages, Surpluses };

    // The lines whose difference is of the kind (a line of a print has its `item`).
    template <class Row> static QList<Row> DifferenceRows(const QList<Row>& rows, Differences kind) {
        QList<Row> kept;
        for (const Row& r : rows)
            if (IsDifference(kind, r.item.difference()))
                kept << r;
        return kept;
    }
    static bool IsDifference(Differences kind, double difference);
    // The print last built as a workbook (the preview's Excel command).
    void ExportWorkbook(const QString& fileName) const;
    QString formText(const char* key, const QString& hungarian) const;

protected:
    InventoryPrint(const QString& objectName, QObject* parent);
    ~InventoryPrint() override;

    // The chosen columns, the defaults when none is chosen; the serial number only while serial
    // numbers are kept.
    static QStringList shownColumns(const QStringList& defaults, const CountSheetPrintOptions& options);
    static bool columnsFit(const QString& schemeKind, bool landscape,
                           const QList<InventoryReportColumn>& columns, const QStringList& shown);
    // A print of the sheet with the options' page, copies and dotted line.
    InventoryReportSpec newSpec(const QString& sheetKey, const QString& schemeKind,
                                const CountSheetPrintOptions& options);
    // A label of the page header with its value and its cells in the workbook.
    struct HeaderLabel {
        const char* name;
        const char* caption;
        QString value;
        double left, top;
        bool bold;
        int row, labelColumn, valueColumn;
    };
    QList<InventoryHeaderCell> headerCells(std::initializer_list<HeaderLabel> labels) const;
    static QString dateText(const QDate& date);
    // The cell of a field every item has; false for the print's other fields.
    static bool itemCell(const CountSheetItem& item, const QString& field, int unitPriceDecimals,
                         int quantityDecimals, const QString& currency, InventoryReportCell& cell);
    static void setNumber(InventoryReportCell& cell, double value, int decimals, const QString& suffix);
    // The report last built in the preview; a printing preview also offers the workbook.
    void preview(const QString& helpPage, bool printing, bool reportPrinter);

    InventoryReport m_report;

private:
    QString m_key;
};

} // namespace cv
