// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/SheetStaging.h"

#include "tools/sheetload/SheetloadMessages.h"

namespace cv::sheetload {

SheetStaging SheetStaging::FromSheet(const SpreadsheetSheet& sheet, QString* duplicate) {
    SheetStaging s;
    for (int c = 0; c < sheet.columnCount(); ++c) {
        const QString name = sheet.cell(0, c).trimmed();
        if (name.isEmpty())
            break;
        const QString upper = name.toUpper();
        if (s.m_index.contains(upper)) {
            if (duplicate)
                *duplicate = name;
            throw ECorvantis(Msg::MSG_SL_ISMETLODO_OSZLOP.arg(name));
        }
        s.m_index.insert(upper, c);
        s.m_columns << name;
    }
    if (s.m_columns.isEmpty())
        throw ECorvantis(Msg::MSG_SL_NINCS_FEJLEC);
    const int n = int(s.m_columns.size());
    s.m_rows.reserve(sheet.rowCount());
    for (int r = 1; r < sheet.rowCount(); ++r) {
        const QStringList& cells = sheet.row(r);
        // The data end at the first row whose cells A to Z are all empty, whatever the header holds.
        const QStringList first = cells.mid(0, kCountedColumns);
        if (std::all_of(first.begin(), first.end(), [](const QString& t) { return t.isEmpty(); })) {
            // The sheet's rows end at its last row with a text: a row after this one holds one.
            if (r + 1 < sheet.rowCount())
                s.m_stopRow = r + 1;
            break;
        }
        StagedRow row;
        row.sheetRow = r + 1;
        row.cells = cells.mid(0, n);
        while (row.cells.size() < n)
            row.cells << QString();
        if (sheet.hasErrors())
            for (int c = 0; c < n; ++c)
                if (sheet.isError(r, c))
                    row.errors << c;
        if (sheet.hasTruths())
            for (int c = 0; c < n; ++c)
                if (sheet.isTruth(r, c))
                    row.truths << c;
        s.m_rows << std::move(row);
    }
    if (s.m_rows.isEmpty())
        throw ECorvantis(s.m_stopRow ? Msg::MSG_SL_MASODIK_SOR_URES.arg() : Msg::MSG_SL_CSAK_FEJLEC.arg());
    return s;
}

int SheetStaging::column(const QString& name) const {
    return m_index.value(name.trimmed().toUpper(), -1);
}

} // namespace cv::sheetload
