// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/RichTextHelpers.h"

#include "common/Messages.h"
#include "common/Translation.h"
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

double screenDpi() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96;
}

QString baseText(const MessageConstant& constant) {
    const QString text = GetBaseLanguageMessageText(constant.key());
    return text.trimmed().isEmpty() ? QString() : text;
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
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout()->lineCount());
    return lines;
}

double RichTextHeightMm(const QString& html, double widthMm) {
    QTextDocument d;
    d.documentLayout()->setPaintDevice(ReportMeasureDevice());
    d.setDocumentMargin(0);
    d.setHtml(html);
    d.setTextWidth(MmToDots(widthMm));
    return DotsToMm(d.size().height());
}

QString BuildFormattedRichText(const QString& plainText, const QList<TLineFormat>& formats) {
    QTextDocument document;
    document.setPlainText(plainText);
    for (const TLineFormat& f : formats) {
        const QTextBlock block = document.findBlockByNumber(f.line);
        if (!block.isValid())
            continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        if (!f.fontName.isEmpty())
            format.setFontFamilies({f.fontName});
        if (f.fontSize > 0)
            format.setFontPointSize(f.fontSize);
        const auto flag = [&](int i) { return f.style.mid(i, 1) == QLatin1String("1"); };
        format.setFontWeight(flag(0) ? QFont::Bold : QFont::Normal);
        format.setFontItalic(flag(1));
        format.setFontUnderline(flag(2));
        format.setFontStrikeOut(flag(3));
        cursor.mergeCharFormat(format);
        // An empty line keeps its format for the text typed into it later.
        cursor.mergeBlockCharFormat(format);
    }
    return document.toHtml();
}

QString BuildThanksFooter() {
    QString text = baseText(Msg::MSG_KOSZONJUK_A_VASARLAST);
    if (text.isEmpty())
        text = Msg::MSG_KOSZONJUK_A_VASARLAST.text();
    return BuildFormattedRichText(text, {{0, QStringLiteral("Arial"), 12, QStringLiteral("1000")}});
}

QString BuildThanksAndLatePaymentFooter() {
    const QString thanks = baseText(Msg::MSG_KOSZONJUK_A_VASARLAST);
    const QString late = baseText(Msg::MSG_KESEDELMES_FIZETES);
    const QString text = thanks.isEmpty() && late.isEmpty()
                             ? Msg::MSG_KOSZONJUK_A_VASARLAST.text() + QStringLiteral("\n\n") +
                                   Msg::MSG_KESEDELMES_FIZETES.text()
                             : thanks + QStringLiteral("\n\n") + late;
    return BuildFormattedRichText(text, {{0, QStringLiteral("Times New Roman"), 11, QStringLiteral("1000")},
                                         {2, QStringLiteral("Times New Roman"), 11, QStringLiteral("0000")}});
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
        cursor.insertText(replacement);
    }
    QTextCursor none = edit->textCursor();
    none.clearSelection();
    edit->setTextCursor(none);
}

} // namespace cv
