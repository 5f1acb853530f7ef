// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/RichTextHelpers.h"

#include "printing/report/ReportTypes.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <cmath>

namespace cv {

namespace {

// Measures fonts and rich texts for band heights and replaces text in an editor. Font heights use
// the primary screen's resolution, or 96 when there is no screen, while millimetre heights use the
// report's measuring device. Both text measurements lay out a temporary document.
double screenDpi() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96;
}

} // namespace

int GetFontHeight(const QString&, double pointSize) {
    return int(std::lround(std::abs(pointSize) * screenDpi() / 72.0));
}

int MeasureRichTextHeight(const QString& richText, int, int width) {
    QTextDocument document;
    if (Qt::mightBeRichText(richText))
        document.setHtml(richText);
    else
        document.setPlainText(richText);
    document.setTextWidth(width + 10);
    document.documentLayout();
    int lines = 0;
    // Each paragraph counts as at least one line, so an empty text measures 1 and not 0.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout()->lineCount());
    return lines;
}

double RichTextHeightMm(const QString& html, double widthMm) {
    QTextDocument d;
    d.documentLayout()->setPaintDevice(ReportMeasureDevice());
    // The document's default margin would otherwise be added to the measured height.
    d.setDocumentMargin(0);
    d.setHtml(html);
    d.setTextWidth(MmToDots(widthMm));
    return DotsToMm(d.size().height());
}

void ReplaceInRichEdit(QTextEdit* edit, const QString& search, const QString& replacement) {
    if (!edit || search.isEmpty())
        return;
    if (edit->isVisible() && edit->isEnabled())
        edit->setFocus();
    QTextDocument* document = edit->document();
    QTextCursor cursor(document);
    for (;;) {
        cursor = document->find(search, cursor, QTextDocument::FindCaseSensitively);
        if (cursor.isNull())
            break;
        // The cursor ends up behind the inserted text, so a replacement that contains the search
        // text is not found again and the loop ends.
        cursor.insertText(replacement);
    }
    QTextCursor none = edit->textCursor();
    none.clearSelection();
    edit->setTextCursor(none);
}

} // namespace cv
