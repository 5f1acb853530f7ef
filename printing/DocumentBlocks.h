// SPDX-License-Identifier: LicenseRef-Corvantis
// Small text pieces the document prints share: a caption with its colon, a printed date, and an
// address block split into its first line (the name) and the rest.
#pragma once

#include "common/LanguageFormats.h"
#include "common/TextLines.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>

namespace cv {

// The caption trimmed, ending in a colon (an empty caption stays empty).
inline QString CaptionWithColon(const QString& caption) {
    const QString c = caption.trimmed();
    return c.isEmpty() || c.endsWith(QLatin1Char(':')) ? c : c + QLatin1Char(':');
}

// The date in the program's notation, as the amounts beside it ("2026.03.02.", "02/03/2026",
// "02.03.2026"); empty for no date.
inline QString PrintedDate(const QDate& d) {
    return DateText(d);
}

// The first line of a letterhead or address block and the rest, each trimmed, trailing blank lines
// dropped; any line end counts.
inline QPair<QString, QStringList> SplitAddressBlock(const QString& text) {
    QStringList lines = SplitLines(text);
    for (QString& l : lines)
        l = l.trimmed();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString first = lines.isEmpty() ? QString() : lines.takeFirst();
    return {first, lines};
}

} // namespace cv
