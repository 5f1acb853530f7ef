// SPDX-License-Identifier: LicenseRef-Corvantis
// The pages a report generation produced: what to draw where, in dots of 1/1200 inch from the top left
// corner of the paper. Texts are already broken into lines, so every output draws the same lines.
#pragma once

#include <QFont>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVector>
#include <memory>

class QPainter;
class QTextDocument;

namespace cv {

struct ReportPageItem {
    enum Kind { Text, Line, Rect, Image, RichText };
    Kind kind = Text;
    // Where the item stands on the page.
    QRectF rect;
    // Texts: the lines from the top of rect, each lineHeight high, aligned by align (0 left, 1 centre,
    // 2 right); the text baseline lies ascent below the top of its line.
    QStringList lines;
    QFont font;
    QColor color = Qt::black;
    int align = 0;
    // Right-aligned and centred texts: each line's distance from the left edge of rect.
    QVector<double> lineOffsets;
    double lineHeight = 0;
    double ascent = 0;
    QColor background; // invalid: transparent
    // Lines, shapes, pictures and rich texts: what they draw with (texts, the most items by far,
    // carry none).
    struct Graphic {
        QPen pen;    // width in dots; Qt::NoPen for none
        QColor fill; // invalid: not filled
        QImage image;
        // Rich texts: the document laid out at the layout resolution; the part on this page starts
        // clipTop from its top and is rect.height() high.
        std::shared_ptr<QTextDocument> document;
    };
    std::shared_ptr<const Graphic> graphic;
    double clipTop = 0;
};

struct ReportPage {
    QVector<ReportPageItem> items;
};

class ReportDocument {
public:
    QString title;
    // Millimetres.
    QSizeF pageSize{210, 297};
    bool landscape = false;
    QVector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Draws page `index` (from 0) with the painter, whose device has `dpi` dots per inch in both
    // directions; `offset` moves the page on the device (in device pixels).
    void drawPage(QPainter& painter, int index, double dpi, QPointF offset = {}) const;
    // The text of a page, line by line from top to bottom (tests and the spreadsheet export read it).
    QStringList pageText(int index) const;
};

} // namespace cv
