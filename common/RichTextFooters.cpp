// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/RichTextFooters.h"

#include "common/Messages.h"
#include "common/Translation.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace cv {

namespace {

// The text in the company's base language; empty when that language has none.
QString baseText(const MessageConstant& constant) {
    const QString text = GetBaseLanguageMessageText(constant.key());
    // A text of blanks alone counts as missing, so the callers need only test isEmpty(). Any other
    // text is returned untrimmed.
    return text.trimmed().isEmpty() ? QString() : text;
}

} // namespace

// Formats are applied in list order, so a later entry for the same line overrides what an earlier
// one set. A line is a text block, which setPlainText() starts at every line break.
QString BuildFormattedRichText(const QString& plainText, const QList<TLineFormat>& formats) {
    QTextDocument document;
    document.setPlainText(plainText);
    for (const TLineFormat& f : formats) {
        const QTextBlock block = document.findBlockByNumber(f.line);
        // A format for a line the text does not have is skipped.
        if (!block.isValid())
            continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        if (!f.fontName.isEmpty())
            format.setFontFamilies({f.fontName});
        // An empty font name or a size of 0 leaves the document's default in force, whereas the
        // four style flags are set even when they are off.
        if (f.fontSize > 0)
            format.setFontPointSize(f.fontSize);
        // mid() past the end gives an empty string, so a style shorter than four characters reads
        // its missing flags as off.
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

} // namespace cv
