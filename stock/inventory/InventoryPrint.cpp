// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/InventoryPrint.h"

#include "common/LanguageFormats.h"
#include "printing/preview/TSPreviewForm1.h"

#include "common/Translation.h"

#include <QLocale>

namespace cv {

// Fills the parts that the inventory prints have in common and hands the built report to the
// preview. A print starts its spec with newSpec, which also remembers the sheet's key, adds header
// cells, columns and rows, and has m_report build it. Then preview shows the result. The workbook
// export works from the same m_report, so it follows the print last built.
InventoryPrint::InventoryPrint(const QString& objectName, QObject* parent)
    : QObject(parent) {
    setObjectName(objectName);
}

InventoryPrint::~InventoryPrint() = default;

// The sign of d decides: -2 passes for Both and Shortages, 3 for Both and Surpluses, and 0 for no
// kind, so lines without a difference drop out of a difference print.
bool InventoryPrint::IsDifference(Differences kind, double d) {
    return (kind == Differences::Both && d != 0) || (kind == Differences::Shortages && d < 0) ||
           (kind == Differences::Surpluses && d > 0);
}

QString InventoryPrint::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

void InventoryPrint::ExportWorkbook(const QString& fileName) const {
    m_report.WriteWorkbook(fileName);
}

QStringList InventoryPrint::shownColumns(const QStringList& defaults, const CountSheetPrintOptions& o) {
    QStringList shown = o.columns.isEmpty() ? defaults : o.columns;
    // Removed after the choice is made, so the serial number goes whether it came from the
    // defaults or was picked by the user.
    if (!o.serialNumbers)
        shown.removeAll(QStringLiteral("GYARISZAM"));
    return shown;
}

// Uses the same width and layout functions as InventoryReport::Build, so the answer agrees with
// the print without a report being built.
bool InventoryPrint::columnsFit(const QString& schemeKind, bool landscape,
                                const QList<InventoryReportColumn>& columns, const QStringList& shown) {
    return LayoutInventoryColumns(InventoryPrintableWidth(schemeKind, landscape), columns, shown).fits;
}

InventoryReportSpec InventoryPrint::newSpec(const QString& sheetKey, const QString& schemeKind,
                                            const CountSheetPrintOptions& o) {
    // Kept for preview, which puts it into the workbook's name; a print that skips newSpec would
    // show the previous sheet's key.
    m_key = sheetKey;
    InventoryReportSpec spec;
    spec.schemeKind = schemeKind;
    spec.landscape = o.landscape;
    spec.copies = o.copies;
    spec.dotLine = o.dotLine;
    return spec;
}

QList<InventoryHeaderCell> InventoryPrint::headerCells(std::initializer_list<HeaderLabel> labels) const {
    QList<InventoryHeaderCell> cells;
    // Filled by position, so the order must match the members of InventoryHeaderCell; swapped
    // neighbours of one type, such as left and top, would still compile. The caption is read as
    // UTF-8 for its accented letters.
    for (const HeaderLabel& l : labels)
        cells.append({QString::fromLatin1(l.name), formText(l.name, QString::fromUtf8(l.caption)), l.value,
                      l.left, l.top, l.bold, l.row, l.labelColumn, l.valueColumn});
    return cells;
}

QString InventoryPrint::dateText(const QDate& d) {
    return DateText(d);
}

// Leaves hasValue and text as they are, so a caller can still clear hasValue for a quantity to be
// counted by hand.
void InventoryPrint::setNumber(InventoryReportCell& c, double value, int decimals, const QString& suffix) {
    c.number = true;
    c.value = value;
    c.decimals = decimals;
    c.suffix = suffix;
}

// On false the cell is untouched and the caller fills its own field. The price carries the
// currency as suffix, the quantities the item's own unit.
bool InventoryPrint::itemCell(const CountSheetItem& i, const QString& f, int unitPriceDecimals,
                              int quantityDecimals, const QString& currency, InventoryReportCell& c) {
    if (f == QLatin1String("ARUKOD"))
        c.text = i.arukod;
    else if (f == QLatin1String("CIKKSZAM"))
        c.text = i.cikkszam;
    else if (f == QLatin1String("GYARISZAM"))
        c.text = i.gyariszam;
    else if (f == QLatin1String("MEGNEVEZES"))
        c.text = i.megnevezes;
    else if (f == QLatin1String("MEGJEGYZES"))
        c.text = i.megjegyzes;
    else if (f == QLatin1String("EGYSEGAR"))
        setNumber(c, i.egysegar, unitPriceDecimals, currency);
    else if (f == QLatin1String("MENNYISEGRAKTAR"))
        setNumber(c, i.mennyisegRaktar, quantityDecimals, i.mee);
    else if (f == QLatin1String("MENNYISEGTALALT"))
        setNumber(c, i.mennyisegTalalt, quantityDecimals, i.mee);
    else if (f == QLatin1String("MENNYISEGKULONBSEG"))
        setNumber(c, i.difference(), quantityDecimals, i.mee);
    else
        return false;
    return true;
}

void InventoryPrint::preview(const QString& helpPage, bool printing, bool reportPrinter) {
    TSPreviewForm1& form = SPreviewForm1();
    form.SetTextMode(false);
    PreviewDocument doc;
    doc.report = m_report.report();
    doc.helpPage = helpPage;
    doc.printEnabled = printing;
    doc.useReportPrinter = reportPrinter;
    if (printing) {
        doc.spreadsheetName = m_report.spec().documentName + QLatin1Char(' ') + m_key;
        // Runs when the user asks for the workbook, not now, so this object must still exist then.
        doc.spreadsheetExport = [this](const QString& file) {
            return ExportWorkbookShowingError(m_report, file);
        };
    }
    form.ShowDocument(doc);
}

} // namespace cv
