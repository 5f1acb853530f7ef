// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TextLines.h"

#include <QRegularExpression>

namespace cv {

// Cuts a text at its line ends and joins it again; CR LF comes first in the pattern to count once.
QStringList SplitLines(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineEnd);
}

QString NormalizeLineEnds(const QString& text, const QString& lineEnd) {
    return SplitLines(text).join(lineEnd);
}

} // namespace cv
