// SPDX-License-Identifier: LicenseRef-Corvantis
// Rich texts of report bands and footers: measuring fonts and wrapped texts for band heights,
// building a rich text from plain lines with a format per line, the two default invoice footers of a
// new company, and replacing placeholders in a rich-text editor. Rich text is Qt rich text
// (QTextDocument HTML).
#pragma once

#include <QList>
#include <QString>

class QTextEdit;

namespace cv {

// The height in screen pixels of a font of that name and size: the size in points at the screen's
// resolution, rounded (9 for 7 points at 96 dots per inch).
int GetFontHeight(const QString& fontName, double pointSize);
// The number of lines the text takes when wrapped at `width` pixels plus 10 (rich or plain text).
int MeasureRichTextHeight(const QString& richText, int height, int width);

// One formatting instruction: the line (from 0), font, size and style flags "bold italic underline
// strike-out" as four characters "1"/"0".
struct TLineFormat {
    int line = 0;
    QString fontName;
    int fontSize = 0;
    QString style = QStringLiteral("0000");
};
// The height in millimetres of a rich text at a width in millimetres, as the band report engine lays
// it out.
double RichTextHeightMm(const QString& html, double widthMm);

QString BuildFormattedRichText(const QString& plainText, const QList<TLineFormat>& formats);

// "Köszönjük a vásárlást!" in bold Arial 12.
QString BuildThanksFooter();
// The thanks line, an empty line and the late-payment sentence, in Times New Roman 11 (the first line bold).
QString BuildThanksAndLatePaymentFooter();

// Replaces every occurrence (case-sensitive) of the text by the replacement; the search goes on after
// each replacement, and nothing is selected afterwards.
void ReplaceInRichEdit(QTextEdit* edit, const QString& search, const QString& replacement);

} // namespace cv
