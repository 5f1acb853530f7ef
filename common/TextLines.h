// SPDX-License-Identifier: LicenseRef-Corvantis
// Stored multi-line texts (memos, addresses, remarks, base texts) come with CR LF, LF or CR line ends,
// as the workstation or the import that wrote them had it; they are read with all three alike.
#pragma once

#include <QString>
#include <QStringList>

namespace cv {

// The lines of a text; CR LF, LF and CR each end one line. An empty text gives one empty line.
QStringList SplitLines(const QString& text);
// The text with every line end written as the given one.
QString NormalizeLineEnds(const QString& text, const QString& lineEnd = QStringLiteral("\n"));

} // namespace cv
