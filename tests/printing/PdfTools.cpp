// SPDX-License-Identifier: LicenseRef-Corvantis
#include "PdfTools.h"

#include <algorithm>

#include <QProcess>
#include <QRegularExpression>

namespace cv::test {

namespace {

// Reads a finished PDF back by running poppler's command-line tools and parsing what they print.
// The calls go through run, which gives an empty text when a tool cannot be started, ends with an
// error or takes longer than a minute; the callers then report no pages, no words, no overlaps or
// a count of 0. Extracted text passes through readerText before it is split or matched, so that
// ligatures compare as plain letters.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the first line that starts with the key and its colon, so a key does not match a longer
// one: "Page" finds nothing in "Pages:  3", while "Pages" gives "3".
QString info(const QString& file, const QString& key) {
    const QStringList lines = run(QStringLiteral("pdfinfo"), {file}).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

// The text as a reader sees it: a font's ligature glyph ("fi" drawn as one) comes out of the PDF's
// character map as the ligature's own code point (U+FB01), which the compatibility normalization
// of the ligature block writes as its letters again. Other characters (a no-break space) stay.
QString readerText(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0xFB00 || c > 0xFB4F)
            continue;
        const QString letters = QString(text[i]).normalized(QString::NormalizationForm_KC);
        text.replace(i, 1, letters);
        // Steps over the letters just put in: a ligature at 4 becomes "fi" at 4 and 5, i moves to
        // 5 and the loop goes on at 6.
        i += letters.size() - 1;
    }
    return text;
}

} // namespace

QStringList PdfPageTexts(const QString& file) {
    QStringList pages =
        readerText(run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file, QStringLiteral("-")}))
            .split(QChar(0x0C));
    // pdftotext ends each page with a form feed, so two pages split into three pieces. Just one
    // empty piece is dropped, which keeps a blank last page in the count.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString Folded(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).replace(blanks, QStringLiteral(" ")).trimmed();
}

QString PdfText(const QString& file) {
    return Folded(PdfPageTexts(file).join(QLatin1Char('\n')));
}

QList<PdfWord> PdfFirstPageWords(const QString& file) {
    const QString html = readerText(run(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                      QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")}));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        // The box comes as left, top, right, bottom, but PdfWord wants the height before the right
        // edge: yMin 100 and yMax 112 give a height of 12.
        words.append({text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(4).toDouble() - m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return words;
}

QStringList PdfOverlappingWords(const QString& file) {
    const QString html =
        readerText(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QStringList overlaps;
    const QStringList pages = html.split(QStringLiteral("<page "));
    // Piece 0 is what stands before the first page tag, so the index is also the page number.
    // Words are compared within one page, as the coordinates start again on each.
    for (qsizetype page = 1; page < pages.size(); ++page) {
        QList<PdfWord> words;
        for (auto it = word.globalMatch(pages[page]); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(4).toDouble() - m.captured(2).toDouble(), m.captured(3).toDouble()});
        }
        for (qsizetype i = 0; i < words.size(); ++i)
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const PdfWord& a = words[i];
                const PdfWord& b = words[j];
                // The shared width, negative when the words stand apart: 10 to 50 and 48 to 90
                // share 2 points. The next line does the same for the height.
                const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
                const double down = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
                // Both limits must be passed: words 12 and 9 points high count when they share
                // more than 3 points down and more than half a point across.
                if (across > 0.5 && down > std::min(a.height, b.height) / 3)
                    overlaps << QStringLiteral("page %1: „%2” over „%3”").arg(page).arg(a.text, b.text);
            }
    }
    return overlaps;
}

int PdfImageCount(const QString& file) {
    // Two heading lines, then one line per picture.
    const QString list = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    // Three lines mean one picture; the lower bound turns the -2 of an empty output into 0.
    return std::max(0, int(list.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2);
}

int PdfPageCount(const QString& file) {
    return info(file, QStringLiteral("Pages")).toInt();
}

QString PdfTitle(const QString& file) {
    return info(file, QStringLiteral("Title"));
}

} // namespace cv::test
