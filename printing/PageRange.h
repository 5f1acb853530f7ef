// SPDX-License-Identifier: LicenseRef-Corvantis
// The pages to print as the user types them: page numbers and ranges separated by commas or
// semicolons ("1,3,5-12"). One reading for the text-mode engine and the print preview.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace cv {

struct PageSelection {
    // Empty text: every page.
    bool allPages = true;
    // Closed ranges, first <= last.
    QList<QPair<int, int>> ranges;

    bool contains(int page) const;
};

// A range a-b with b < a counts from b to a. A piece that is neither a positive page number nor a
// range of two makes the whole text unreadable (nullopt); empty pieces are skipped.
std::optional<PageSelection> ParsePageList(const QString& text);

} // namespace cv
