// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/SpreadsheetSheet.h"

namespace cv {

bool SpreadsheetSheet::isError(int row, int column) const {
    return m_errors.contains({row, column});
}

bool SpreadsheetSheet::isTruth(int row, int column) const {
    return m_truths.contains({row, column});
}

QString SpreadsheetSheet::cell(int row, int column) const {
    if (row < 0 || row >= m_rows.size())
        return QString();
    return m_rows[row].value(column);
}

} // namespace cv
