// SPDX-License-Identifier: LicenseRef-Corvantis
// Rich texts of report bands: measuring fonts and wrapped texts for band heights, and replacing
// placeholders in a rich-text editor. The rich texts built from formatted lines and the default
// footers are in common/RichTextFooters.h. Rich text is Qt rich text (QTextDocument HTML).
#pragma once

#include "common/RichTextFooters.h"

#include <QString>

class QTextEdit;

namespace cv {

// The height in screen pixels of a font of that name and size: the size in points at the screen's
// resolution, rounded (9 for 7 points at 96 dots per inch).
int GetFontHeight(const QString& fontName, double pointSize);
// The number of lines the text takes when wrapped at `width` pixels plus 10 (rich or plain text).
int MeasureRichTextHeight(const QString& richText, int height, int width);

// The height in millimetres of a rich text at a width in millimetres, as the band report engine lays
// it out.
double RichTextHeightMm(const QString& html, double widthMm);

// Replaces every occurrence (case-sensitive) of the text by the replacement; the search goes on after
// each replacement, and nothing is selected afterwards.
void ReplaceInRichEdit(QTextEdit* edit, const QString& search, const QString& replacement);

} // namespace cv
