// SPDX-License-Identifier: LicenseRef-Corvantis
// What poppler's tools read out of a PDF file: its text (pdftotext, page by page) as a reader sees it
// (a ligature glyph read as its letters) and its page count and title (pdfinfo).
#pragma once

#include <QString>
#include <QStringList>

namespace cv::test {

// The text of every page in the order it was drawn (pdftotext -raw); pages are split at form feeds.
QStringList PdfPageTexts(const QString& file);
// The whole text with runs of blanks folded into one, for searching sentences.
QString PdfText(const QString& file);
int PdfPageCount(const QString& file);
// The pictures the file holds (pdfimages -list).
int PdfImageCount(const QString& file);
QString PdfTitle(const QString& file);
// The words of the first page with their boxes in points from the top left (pdftotext -bbox).
struct PdfWord {
    QString text;
    double left = 0, top = 0, height = 0, right = 0;
};
QList<PdfWord> PdfFirstPageWords(const QString& file);
// The pairs of words printed over each other on any page, as "page 1: „Kelte:” over „Ajánló”": two
// words whose boxes share more than a sliver across and a third of the lower one's height (the boxes
// of neighbouring lines touch). Pictures are not words: a logo under a text is no overlap.
QStringList PdfOverlappingWords(const QString& file);
// A text with its runs of white space (line breaks included) folded into one blank.
QString Folded(const QString& text);

} // namespace cv::test
