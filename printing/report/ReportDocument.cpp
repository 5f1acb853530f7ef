// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/report/ReportDocument.h"

#include "printing/report/ReportTypes.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace cv {

// Draws a stored page with a painter, or returns its text as strings. Both methods read the same
// page items, whose positions are in report dots, and neither changes them. An index outside the
// pages draws nothing or gives an empty list. Drawing works on a sorted list of item indexes, and
// tracks the painter's font and colour from text to text. The painter gets its former state back
// at the end.
void ReportDocument::drawPage(QPainter& painter, int index, double dpi, QPointF offset) const {
    if (index < 0 || index >= pages.size())
        return;
    painter.save();
    // The offset is applied before the scale, so it counts in the painter's own units and does not
    // grow with dpi.
    painter.translate(offset);
    const double scale = dpi / kReportDotsPerInch;
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Shapes, lines and pictures first, in layout order; then the texts in reading order (by line,
    // then from the left), so that a PDF's text reads as the page does.
    const QVector<ReportPageItem>& items = pages[index].items;
    const auto isText = [&](int i) {
        return items[i].kind == ReportPageItem::Text || items[i].kind == ReportPageItem::RichText;
    };
    QVector<int> order;
    order.reserve(items.size());
    for (int i = 0; i < items.size(); ++i)
        if (!isText(i))
            order << i;
    // Marks where the texts begin, so the sort below leaves the shapes and pictures in layout
    // order.
    const int firstText = int(order.size());
    for (int i = 0; i < items.size(); ++i)
        if (isText(i))
            order << i;
    // Baselines are sorted into fixed rows of 1.2 mm, so texts of different sizes on one line
    // compare by their left edge. Baselines at 10.0 and 10.7 mm both fall in row 8; one at 10.9 mm
    // falls in row 9. Fixed rows keep the comparison transitive, which std::stable_sort requires;
    // a test for "closer than 1.2 mm" would not.
    const double row = MmToDots(1.2);
    std::stable_sort(order.begin() + firstText, order.end(), [&](int a, int b) {
        const qint64 ra = qint64(std::floor((items[a].rect.top() + items[a].ascent) / row));
        const qint64 rb = qint64(std::floor((items[b].rect.top() + items[b].ascent) / row));
        return ra != rb ? ra < rb : items[a].rect.left() < items[b].rect.left();
    });
    const QFont* lastFont = nullptr;
    QColor lastColor;
    for (int i : std::as_const(order)) {
        const ReportPageItem& item = items[i];
        switch (item.kind) {
        case ReportPageItem::Text: {
            if (item.background.isValid())
                painter.fillRect(item.rect, item.background);
            // Items of one report font share one font; the painter keeps it between them.
            if (!lastFont || !item.font.isCopyOf(*lastFont)) {
                // isCopyOf() compares shared data, not font attributes. Equal fonts built
                // separately only cost one more setFont().
                painter.setFont(item.font);
                lastFont = &item.font;
            }
            if (item.color != lastColor) {
                painter.setPen(item.color);
                lastColor = item.color;
            }
            for (int l = 0; l < item.lines.size(); ++l) {
                // A line without a stored offset starts at the left edge of the item.
                const double x = item.rect.left() + item.lineOffsets.value(l, 0);
                // drawText() with a point takes the baseline, hence the ascent below the top of
                // each line.
                const double baseline = item.rect.top() + l * item.lineHeight + item.ascent;
                painter.drawText(QPointF(x, baseline), item.lines[l]);
            }
            break;
        }
        case ReportPageItem::Line:
            // The pen changes here, so the remembered colour no longer holds and the next text
            // must set its own.
            lastColor = QColor();
            painter.setPen(item.graphic->pen);
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case ReportPageItem::Rect:
            lastColor = QColor();
            painter.setPen(item.graphic->pen);
            painter.setBrush(item.graphic->fill.isValid() ? QBrush(item.graphic->fill) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case ReportPageItem::Image:
            painter.drawImage(item.rect, item.graphic->image);
            break;
        case ReportPageItem::RichText: {
            if (!item.graphic || !item.graphic->document)
                break;
            lastFont = nullptr;
            lastColor = QColor();
            painter.save();
            // The item shows a slice of the document that begins at clipTop. With clipTop 300, a
            // top of 50 and a height of 200, the origin moves to -250, so document position 300
            // lands at 50 and the clip shows 300 to 500.
            painter.translate(item.rect.left(), item.rect.top() - item.clipTop);
            const QRectF clip(0, item.clipTop, item.rect.width(), item.rect.height());
            painter.setClipRect(clip, Qt::IntersectClip);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = clip;
            // Text without a colour of its own takes the palette's, which would otherwise follow
            // the application's palette.
            context.palette.setColor(QPalette::Text, Qt::black);
            item.graphic->document->documentLayout()->draw(&painter, context);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

// Collects one entry per non-empty text line, but a rich text as a single entry that may contain
// line breaks and is not cut to its visible slice. The entries are then sorted from top to bottom
// and from the left.
QStringList ReportDocument::pageText(int index) const {
    QStringList out;
    if (index < 0 || index >= pages.size())
        return out;
    struct Line {
        double y;
        double x;
        QString text;
    };
    QVector<Line> lines;
    for (const ReportPageItem& item : pages[index].items) {
        if (item.kind == ReportPageItem::Text) {
            for (int i = 0; i < item.lines.size(); ++i)
                if (!item.lines[i].isEmpty())
                    lines.append({item.rect.top() + i * item.lineHeight, item.rect.left(), item.lines[i]});
        } else if (item.kind == ReportPageItem::RichText && item.graphic && item.graphic->document) {
            lines.append({item.rect.top(), item.rect.left(), item.graphic->document->toPlainText()});
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        // Tops are compared in whole dots: 99.6 and 100.4 both round to 100, so the left edge
        // decides.
        const qint64 ya = qRound64(a.y), yb = qRound64(b.y);
        return ya != yb ? ya < yb : a.x < b.x;
    });
    for (const Line& line : lines)
        out << line.text;
    return out;
}

} // namespace cv
