// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/PageRange.h"

#include <QRegularExpression>

#include <algorithm>

namespace cv {

namespace {

// Reads a typed page list into closed ranges and tests pages against them; `ParsePageList` sends
// each number through `pageNumber`, which refuses zero, negatives and anything that is not a whole
// number.
std::optional<int> pageNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

} // namespace

bool PageSelection::contains(int page) const {
    if (allPages)
        return true;
    return std::any_of(ranges.begin(), ranges.end(),
                       [page](const QPair<int, int>& r) { return page >= r.first && page <= r.second; });
}

std::optional<PageSelection> ParsePageList(const QString& text) {
    PageSelection selection;
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& raw : text.split(separators)) {
        const QString piece = raw.trimmed();
        if (piece.isEmpty())
            continue;
        const qsizetype dash = piece.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            const auto page = pageNumber(piece);
            if (!page)
                return std::nullopt;
            // A single page is kept as a range of one, so `contains` needs only one test.
            selection.ranges.append({*page, *page});
            continue;
        }
        // Only the first dash splits: "1-2-3" leaves "2-3" as the second number and "-5" leaves an
        // empty first one, so both are refused.
        const auto first = pageNumber(piece.left(dash));
        const auto last = pageNumber(piece.mid(dash + 1));
        if (!first || !last)
            return std::nullopt;
        selection.ranges.append({std::min(*first, *last), std::max(*first, *last)});
    }
    // Text with nothing but separators and blanks, such as " , ;", also selects every page.
    selection.allPages = selection.ranges.isEmpty();
    return selection;
}

} // namespace cv
