// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/report/ReportEngine.h"

#include "common/DisplayFormat.h"
#include "common/LanguageFormats.h"
#include "common/TextLines.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <variant>

namespace cv {

namespace {

// A piece of a generated band: one item with its place in the band (dots from the band's top left).
// A rich text may break between its lines; every other piece is atomic.
struct Piece {
    ReportPageItem item;
    QVector<QPair<double, double>> lineSpans; // rich texts: the lines, for page breaks
};

// A band as generated once: its height and pieces; `spans` are the vertical ranges that must stay
// on one page.
struct BandInstance {
    double height = 0;
    QVector<Piece> pieces;
    QVector<QPair<double, double>> spans;
};

// Declared ahead because BlockChild names Block before it is complete; the nested block can
// therefore be held through a pointer but not by value.
struct Block;
using BlockChild = std::variant<BandInstance, std::unique_ptr<Block>>;
// One open or closed group: its header, then its detail bands or the blocks of inner groups, then
// its footer, in print order. The tree is built completely before placing starts, so placeBlock
// can ask for the height of the whole group and decide whether it moves to a new page.
struct Block {
    bool keepTogether = false;
    bool startOnNewPage = false;
    bool restartPageNumbers = false;
    bool reprintHeader = false; // children.front() is the header, printed again on later pages
    bool hasFooter = false;     // children.back() is the group's footer
    std::vector<BlockChild> children;
    double height() const;
};

// Together with Block::height this walks the tree down to the bands; the heights are summed anew
// at each call, nothing is cached.
double childHeight(const BlockChild& child) {
    if (const auto* band = std::get_if<BandInstance>(&child))
        return band->height;
    return std::get<std::unique_ptr<Block>>(child)->height();
}

double Block::height() const {
    double h = 0;
    for (const BlockChild& child : children)
        h += childHeight(child);
    return h;
}

// One element measured: whether it prints, its height and its pieces relative to its own top left.
struct Measured {
    // Stays false for a hidden element, which then has no pieces and takes no height, though
    // elements that follow it still look up its place.
    bool visible = false;
    double width = 0;
    double height = 0;
    double leftShift = 0; // auto-sized labels keep their right edge or centre
    QVector<Piece> pieces;
    QVector<QPair<double, double>> spans;
};

double penDots(double points) {
    return points / 72.0 * kReportDotsPerInch;
}

// Turns a field value into text by its type. An invalid or null value gives an empty text rather
// than a zero or a default date.
QString formatValue(const QVariant& value, const QString& format) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        // A format applies to whole numbers as well, which pass through double on the way.
        if (!format.isEmpty())
            return FormatFloat(format, value.toDouble());
        // Fifteen significant digits hide the binary rounding of a double: the sum 0.1 + 0.2
        // prints as 0.3 and not as 0.30000000000000004.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QLocale().toString(value.toDouble(), 'g', 15);
        return value.toString();
    case QMetaType::QDate:
        return format.isEmpty() ? DateText(value.toDate())
                                : FormatDateTime(format, QDateTime(value.toDate(), QTime()));
    case QMetaType::QDateTime:
        // Without a format a date with time shows its date alone; the time needs an explicit
        // format.
        return format.isEmpty() ? QLocale().toString(value.toDate(), QLocale::ShortFormat)
                                : FormatDateTime(format, value.toDateTime());
    default:
        return value.toString();
    }
}

} // namespace

// The state of one generate() call. generateBand measures a band into a BandInstance without
// touching a page; placeBand, placeBlock and placeHeader then cut such instances over the pages.
// runPass drives both halves. Fonts and rich text layouts live through all passes, while the
// document, the page records, the detail indexes and the shift targets are built anew by runPass.
struct ReportEngine::Impl {
    Report& r;
    ReportDocument doc;
    // Points into doc.pages, whose growth may move the pages, so newPage takes it again after
    // appending. Null between pages and before the first one.
    ReportPage* page = nullptr;
    // The next free position on the current page, in dots from the top of the paper. bodyTop is
    // where it stood after the page header, and bottomLimit is the bottom margin less the height
    // of this page's footer.
    double y = 0;
    double bodyTop = 0;
    double bottomLimit = 0;
    BandInstance footer;
    // Set while part of a page header still waits for the next page; pendingFrom has a meaning
    // only then and tells where in the header that rest begins.
    std::unique_ptr<BandInstance> pendingHeader;
    // What the first pass left of each page for a second pass that generates the page bands alone.
    struct PageBands {
        // The header's items are the first headerItems of the page and the footer's run from
        // footerFrom to the end; what lies between is the body that regeneratePageBands keeps.
        int headerItems = 0;
        int footerFrom = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        // The record number, and below it the start of the page set, that held when the page was
        // opened. The second pass puts both back so that the page bands are generated under the
        // same conditions.
        int record = -1;
        bool overflow = false;
        int setStart = 1;
    };
    QVector<PageBands> pageBands;
    double pendingFrom = 0;
    // One font and its metrics per report font: the items of one font share it.
    struct FontEntry {
        QFont font;
        QFontMetricsF metrics;
    };
    QHash<QString, FontEntry*> fonts;
    QHash<QString, QHash<QString, QVector<int>>> indexes;
    // The element each element follows (shiftRelativeTo), resolved once a generation.
    QHash<const ReportElement*, const ReportElement*> shiftTargets;

    explicit Impl(Report& report)
        : r(report) {}
    // The entries are owned by the fonts hash. elementFonts merely points at them, which works
    // because they are allocated one by one and stay put when the hash grows.
    ~Impl() { qDeleteAll(fonts); }

    // The element's last font, compared before the key is built.
    QHash<const ReportElement*, QPair<ReportFont, const FontEntry*>> elementFonts;
    const FontEntry& font(const ReportElement& e) {
        // The stored copy of the font is compared each time because a print handler may have
        // changed the element's font since the last use.
        auto it = elementFonts.find(&e);
        if (it != elementFonts.end() && it->first == e.font)
            return *it->second;
        const FontEntry& entry = font(e.font);
        elementFonts.insert(&e, qMakePair(e.font, &entry));
        return entry;
    }
    const FontEntry& font(const ReportFont& f) {
        // The key joins family, size in hundredths of a point and style bits: 9.5 points in bold
        // italic gives 950 and 1 | 2 = 3. The colour is left out, since it does not affect the
        // metrics and measureText takes it from the element.
        QString key = f.family;
        key += QChar(ushort(f.pointSize * 100));
        key += QChar(
            ushort((f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0) | (f.strikeOut ? 8 : 0)));
        auto it = fonts.find(key);
        if (it == fonts.end()) {
            const QFont q = f.toQFont();
            // Metrics are taken on the measuring device, the same one that wrap and richLayout
            // use, so that widths, line breaks and heights agree with each other.
            it = fonts.insert(key, new FontEntry{q, QFontMetricsF(q, ReportMeasureDevice())});
        }
        return **it;
    }

    void resolveShiftTargets() {
        shiftTargets.clear();
        for (ReportElement* e : r.allElements()) {
            if (e->shiftRelativeTo.isEmpty())
                continue;
            // A name is looked up only among the elements of the same region or, outside a region,
            // of the same band. An element with neither has no siblings and keeps its design
            // position.
            const QList<ReportElement*>& siblings = e->parentElement ? e->parentElement->children
                                                    : e->band        ? e->band->elements
                                                                     : QList<ReportElement*>();
            // The search does not stop at the first match, so among siblings of the same name the
            // last one wins. Without a match nothing is stored, and layoutElements uses the design
            // position.
            for (const ReportElement* s : siblings)
                if (s != e && s->objectName() == e->shiftRelativeTo)
                    shiftTargets.insert(e, s);
        }
    }

    double pageHeightDots() const { return MmToDots(r.pageHeight); }
    double pageBottomDots() const { return MmToDots(r.pageHeight - r.marginBottom); }

    // ---- texts ---------------------------------------------------------------------------------

    QString elementText(ReportElement& e) {
        QString text;
        switch (e.kind) {
        case ReportElementKind::Label:
        case ReportElementKind::Memo:
        case ReportElementKind::RichText:
            text = e.caption();
            break;
        case ReportElementKind::DBText:
        case ReportElementKind::DBMemo:
        case ReportElementKind::DBRichText:
            text = formatValue(r.fieldValue(e.pipelineName, e.dataField), e.displayFormat);
            break;
        case ReportElementKind::Variable:
            text = variableText(e);
            break;
        default:
            break;
        }
        // Runs after formatting and before measuring, so what the handler writes is what gets
        // wrapped, sized and printed. For a data text it receives the formatted text, not the raw
        // value.
        if (e.onGetText)
            e.onGetText(e, text);
        return text;
    }

    QString variableText(const ReportElement& e) const {
        const auto number = [&](int n) {
            return e.displayFormat.isEmpty() ? QString::number(n) : FormatFloat(e.displayFormat, n);
        };
        switch (e.variable) {
        case ReportVariable::PageNumber:
            return number(r.pageNumber());
        case ReportVariable::PageCount:
            // Zero throughout the first pass. A later pass prints the count that the pass before
            // it arrived at, which is why a report showing its page count needs two passes.
            return number(r.pageCount());
        case ReportVariable::PageSet:
            return QStringLiteral("%1 / %2").arg(r.pageNumber()).arg(r.pageCount());
        case ReportVariable::Date:
            return e.displayFormat.isEmpty() ? DateText(r.printDateTime().date())
                                             : FormatDateTime(e.displayFormat, r.printDateTime());
        case ReportVariable::DateTime:
            return e.displayFormat.isEmpty() ? DateTimeText(r.printDateTime())
                                             : FormatDateTime(e.displayFormat, r.printDateTime());
        }
        return {};
    }

    // Breaks a text into lines no wider than widthDots. Line breaks in the text are kept, and an
    // empty paragraph stays as an empty line, so blank lines keep their height.
    QStringList wrap(const QString& text, const FontEntry& entry, double widthDots) {
        const QFont& font = entry.font;
        QStringList out;
        const QStringList paragraphs = SplitLines(text);
        const QFontMetricsF& m = entry.metrics;
        for (const QString& paragraph : paragraphs) {
            // A paragraph that fits is taken over as it is, without the cost of a text layout; its
            // trailing spaces stay.
            if (paragraph.isEmpty() || m.horizontalAdvance(paragraph) <= widthDots) {
                out << paragraph;
                continue;
            }
            QTextLayout layout(paragraph, font, ReportMeasureDevice());
            QTextOption option;
            // Breaks fall between words only, so a single word wider than the element stays whole
            // and runs past its width.
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(widthDots);
                QString part = paragraph.mid(line.textStart(), line.textLength());
                // The space at which a line was broken belongs to that line. Left in place, it
                // would push right-aligned and centred lines to the left, since alignLines
                // measures the whole string.
                while (part.endsWith(QLatin1Char(' ')))
                    part.chop(1);
                out << part;
            }
            layout.endLayout();
        }
        return out;
    }

    // ---- measuring elements ------------------------------------------------------------------

    Measured measure(ReportElement& e) {
        Measured m;
        // The handler comes before the visibility test and before any size is read, since it may
        // hide the element or change its geometry, font or caption.
        if (e.onPrint)
            e.onPrint(e);
        if (!e.visible)
            return m;
        m.visible = true;
        m.width = MmToDots(e.width);
        m.height = MmToDots(e.height);
        switch (e.kind) {
        case ReportElementKind::Label:
        case ReportElementKind::DBText:
        case ReportElementKind::Variable:
        case ReportElementKind::Memo:
        case ReportElementKind::DBMemo:
            measureText(e, m);
            break;
        case ReportElementKind::RichText:
        case ReportElementKind::DBRichText:
            measureRichText(e, m);
            break;
        case ReportElementKind::Line: {
            ReportPageItem item;
            item.kind = ReportPageItem::Line;
            QPen pen(e.penColor, penDots(e.lineWeight));
            pen.setStyle(e.lineStyle == ReportLineStyle::Dot    ? Qt::DotLine
                         : e.lineStyle == ReportLineStyle::Dash ? Qt::DashLine
                                                                : Qt::SolidLine);
            item.graphic =
                std::make_shared<ReportPageItem::Graphic>(ReportPageItem::Graphic{pen, {}, {}, {}});
            item.rect = e.vertical ? QRectF(0, 0, 0, m.height) : QRectF(0, 0, m.width, 0);
            m.pieces << Piece{item, {}};
            // A horizontal line has a rectangle of no height, so its pen width stands in as the
            // range to keep together; at 0.75 points that is 0 to 12.5 dots.
            m.spans << qMakePair(0.0, std::max(e.vertical ? m.height : 0.0, pen.widthF()));
            break;
        }
        case ReportElementKind::Shape: {
            ReportPageItem item;
            item.kind = ReportPageItem::Rect;
            item.graphic = std::make_shared<ReportPageItem::Graphic>(ReportPageItem::Graphic{
                e.noPen ? QPen(Qt::NoPen) : QPen(e.penColor, penDots(e.lineWeight)), e.fillColor, {}, {}});
            item.rect = QRectF(0, 0, m.width, m.height);
            m.pieces << Piece{item, {}};
            m.spans << qMakePair(0.0, m.height);
            break;
        }
        case ReportElementKind::Image:
        case ReportElementKind::DBImage:
            measureImage(e, m);
            break;
        case ReportElementKind::Region:
            measureRegion(e, m);
            break;
        case ReportElementKind::SubReport:
            measureSubReport(e, m);
            break;
        }
        return m;
    }

    // Sizes a text and turns it into pieces: one for each line of a memo, a single one for other
    // texts. The width must be settled before the lines are aligned, and the lines known before
    // the height.
    void measureText(ReportElement& e, Measured& m) {
        const QString text = elementText(e);
        ReportPageItem item;
        item.kind = ReportPageItem::Text;
        const FontEntry& entry = font(e);
        item.font = entry.font;
        item.color = e.font.color;
        item.align = int(e.align);
        if (!e.transparent && e.background.isValid())
            item.background = e.background;
        const QFontMetricsF& metrics = entry.metrics;
        const bool memo = e.kind == ReportElementKind::Memo || e.kind == ReportElementKind::DBMemo;
        const bool wraps = memo || e.wordWrap;
        const bool oneLine = !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
        const QStringList lines = wraps     ? wrap(text, entry, m.width)
                                  : oneLine ? QStringList{text}
                                            : SplitLines(text);
        item.lineHeight = metrics.lineSpacing();
        item.ascent = metrics.ascent();
        // The element shrinks or grows to its widest line while its right edge or centre stays.
        // With a design width of 600 dots and a widest line of 400, a right-aligned text moves 200
        // dots to the right and a centred one 100. Wrapped texts are left out because their width
        // is what decides the breaks.
        if (e.autoSize && !wraps) {
            double widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, metrics.horizontalAdvance(line));
            if (e.align == ReportAlign::Right)
                m.leftShift = m.width - widest;
            else if (e.align == ReportAlign::Center)
                m.leftShift = (m.width - widest) / 2;
            m.width = widest;
        }
        const double contentHeight = (memo && text.isEmpty()) ? 0 : lines.size() * item.lineHeight;
        // A stretching text takes exactly the height of its lines, which may be less than the
        // design height; an empty stretching memo takes none. A word-wrapped text without stretch
        // can grow but does not shrink. Other texts keep the design height.
        if ((memo && e.stretch) || (!memo && e.wordWrap && e.stretch))
            m.height = contentHeight;
        else if (!memo && e.wordWrap)
            m.height = std::max(m.height, contentHeight);
        if (memo) {
            // One piece per line, so that a long memo breaks between its lines.
            for (int i = 0; i < lines.size(); ++i) {
                ReportPageItem line = item;
                line.lines = QStringList{lines[i]};
                line.rect = QRectF(0, i * item.lineHeight, m.width, item.lineHeight);
                alignLines(line, metrics);
                m.pieces << Piece{line, {}};
                // A range for each line lets placeBand put a page break between two lines but not
                // through one.
                m.spans << qMakePair(line.rect.top(), line.rect.bottom());
            }
            return;
        }
        // An empty text takes its room and draws nothing.
        if (text.isEmpty() && !item.background.isValid())
            return;
        item.lines = lines;
        item.rect = QRectF(0, 0, m.width, std::max(m.height, lines.size() * item.lineHeight));
        alignLines(item, metrics);
        m.pieces << Piece{item, {}};
        m.spans << qMakePair(0.0, m.height);
    }

    // Offsets of right-aligned and centred lines from the item's left edge.
    static void alignLines(ReportPageItem& item, const QFontMetricsF& metrics) {
        item.lineOffsets.clear();
        if (item.align == 0)
            return;
        for (const QString& line : std::as_const(item.lines)) {
            // The room left beside the line: 100 free dots give an offset of 100 to the
            // right-aligned line and 50 to the centred one. A line wider than the item gets a
            // negative offset and sticks out on the left or on both sides.
            const double free = item.rect.width() - metrics.horizontalAdvance(line);
            item.lineOffsets << (item.align == 2 ? free : free / 2);
        }
    }

    // A rich text laid out once: a page header prints the same texts on every page.
    struct RichLayout {
        QString text;
        double width = 0;
        ReportFont font;
        std::shared_ptr<QTextDocument> document;
        double height = 0;
        QVector<QPair<double, double>> lines;
    };
    QHash<const ReportElement*, RichLayout> richLayouts;

    // Returns the cached layout while text, width and font are unchanged. The reference points
    // into a hash, so use it before another element's layout is requested.
    const RichLayout& richLayout(const ReportElement& e, const QString& text, double width) {
        RichLayout& l = richLayouts[&e];
        if (l.document && l.text == text && l.width == width && l.font == e.font)
            return l;
        // A change makes a new document instead of refilling the old one: items already placed on
        // pages share the old document and must go on drawing the old text.
        l = RichLayout{text, width, e.font, std::make_shared<QTextDocument>(), 0, {}};
        QTextDocument& document = *l.document;
        document.documentLayout()->setPaintDevice(ReportMeasureDevice());
        document.setDocumentMargin(0);
        document.setDefaultFont(font(e).font);
        if (Qt::mightBeRichText(text))
            document.setHtml(text);
        else
            document.setPlainText(text);
        document.setTextWidth(width);
        // An empty text leaves the height at 0 and the list of lines empty, so a stretching rich
        // text without content collapses.
        if (text.isEmpty())
            return l;
        l.height = document.size().height();
        QAbstractTextDocumentLayout* layout = document.documentLayout();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const double blockTop = layout->blockBoundingRect(block).top();
            QTextLayout* lines = block.layout();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                // A line's position counts from its own block, so the top of the block is added to
                // get a position in the whole document.
                const double top = blockTop + line.y();
                l.lines << qMakePair(top, top + line.height());
            }
        }
        return l;
    }

    // The text becomes a single piece that shares the laid-out document, and its lines become the
    // ranges that may not be cut. putRange later shows a part of the document on each page it
    // reaches.
    void measureRichText(ReportElement& e, Measured& m) {
        const QString text = elementText(e);
        const RichLayout& l = richLayout(e, text, m.width);
        if (e.stretch)
            m.height = l.height;
        if (text.isEmpty())
            return;
        ReportPageItem item;
        item.kind = ReportPageItem::RichText;
        item.graphic =
            std::make_shared<ReportPageItem::Graphic>(ReportPageItem::Graphic{QPen(), {}, {}, l.document});
        item.rect = QRectF(0, 0, m.width, m.height);
        Piece piece{item, {}};
        // Without stretch the element keeps its design height, so the end of a line that passes it
        // is cut back to that height.
        for (const auto& line : l.lines)
            piece.lineSpans << qMakePair(line.first, std::min(m.height, line.second));
        for (const auto& span : std::as_const(piece.lineSpans))
            m.spans << span;
        m.pieces << piece;
    }

    void measureImage(ReportElement& e, Measured& m) {
        QImage image = e.picture;
        if (e.kind == ReportElementKind::DBImage) {
            const QVariant v = r.fieldValue(e.pipelineName, e.dataField);
            image = QImage::fromData(v.toByteArray());
        }
        // Without a picture, or with data that cannot be read as one, the element draws nothing
        // but keeps its design height, so what follows it stays in place.
        if (image.isNull())
            return;
        QRectF target(0, 0, m.width, m.height);
        if (e.keepAspect && image.width() > 0 && image.height() > 0) {
            // The smaller factor makes the whole picture fit: 300 x 200 pixels in a field of 600 x
            // 600 dots give min(2, 3) = 2, hence 600 x 400 dots. The picture stays in the top left
            // corner of the field.
            const double scale = std::min(m.width / image.width(), m.height / image.height());
            target.setSize(QSizeF(image.width() * scale, image.height() * scale));
        }
        ReportPageItem item;
        item.kind = ReportPageItem::Image;
        item.graphic =
            std::make_shared<ReportPageItem::Graphic>(ReportPageItem::Graphic{QPen(), {}, image, {}});
        item.rect = target;
        m.pieces << Piece{item, {}};
        m.spans << qMakePair(0.0, target.height());
    }

    // Lays out a list of elements (a band's or a region's): each takes its measured height; an element
    // that follows another moves with that element's bottom. Returns the bottom of the content.
    double layoutElements(const QList<ReportElement*>& elements, double originX, double originY,
                          QVector<Piece>& pieces, QVector<QPair<double, double>>& spans) {
        const int n = int(elements.size());
        std::vector<Measured> measured(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            measured[size_t(i)] = measure(*elements[i]);
        // Final top and bottom of each element; an element that follows another is placed after it.
        std::vector<QPair<double, double>> placed(static_cast<size_t>(n));
        std::vector<char> done(static_cast<size_t>(n), 0);
        const auto indexOf = [&](const ReportElement* target) {
            for (int i = 0; i < n; ++i)
                if (elements[i] == target)
                    return i;
            return -1;
        };
        std::function<QPair<double, double>(int, int)> place = [&](int i, int depth) {
            // A place is computed once, however many elements follow it.
            if (done[size_t(i)])
                return placed[size_t(i)];
            const ReportElement* e = elements[i];
            const Measured& m = measured[size_t(i)];
            double top = MmToDots(e->top);
            // Minus one when the element follows nothing or its target is not in this list; the
            // design top then stands.
            const int ref = e->shiftRelativeTo.isEmpty() ? -1 : indexOf(shiftTargets.value(e));
            // The depth limit ends the recursion when elements follow each other in a circle; the
            // element reached at the limit takes its design top.
            if (ref >= 0 && depth < 64) {
                const QPair<double, double> refPlace = place(ref, depth + 1);
                // The design gap is kept below the final bottom: if the target was drawn from 10
                // to 15 mm and this element at 17, the gap is 2 mm, and a target that now ends at
                // 30 mm puts the element at 32. Behind a hidden target it moves up to that
                // target's top and closes the space.
                top = measured[size_t(ref)].visible
                          ? refPlace.second + MmToDots(e->top - elements[ref]->bottom())
                          : refPlace.first;
            }
            placed[size_t(i)] = QPair<double, double>(top, top + (m.visible ? m.height : 0));
            done[size_t(i)] = 1;
            return placed[size_t(i)];
        };
        double bottom = 0;
        for (int i = 0; i < n; ++i) {
            const QPair<double, double> at = place(i, 0);
            // The pieces are moved out below, so a measured element can be used for output only
            // once.
            Measured& m = measured[size_t(i)];
            if (!m.visible)
                continue;
            const double x = originX + MmToDots(elements[i]->left) + m.leftShift;
            const double top = originY + at.first;
            for (Piece& piece : m.pieces) {
                piece.item.rect.translate(x, top);
                for (auto& span : piece.lineSpans)
                    span = qMakePair(span.first + top, span.second + top);
                pieces << std::move(piece);
            }
            for (const auto& span : m.spans)
                spans << qMakePair(span.first + top, span.second + top);
            bottom = std::max(bottom, at.second);
        }
        return bottom;
    }

    // Lays its children out like a small band of its own, so regions may be nested to any depth
    // through measure.
    void measureRegion(ReportElement& e, Measured& m) {
        QVector<Piece> pieces;
        QVector<QPair<double, double>> spans;
        const double bottom = layoutElements(e.children, 0, 0, pieces, spans);
        // The region grows with its content but does not fall below its design height.
        if (e.stretch)
            m.height = std::max(m.height, bottom);
        if (!e.transparent && e.background.isValid()) {
            ReportPageItem fill;
            fill.kind = ReportPageItem::Rect;
            fill.graphic = std::make_shared<ReportPageItem::Graphic>(
                ReportPageItem::Graphic{QPen(Qt::NoPen), e.background, {}, {}});
            fill.rect = QRectF(0, 0, m.width, m.height);
            // Added ahead of the children's pieces, so that it precedes them among the items of
            // the page.
            m.pieces << Piece{fill, {}};
        }
        m.pieces << pieces;
        // One range over the full height replaces the ranges of the children; otherwise these are
        // passed on and the region may break between them.
        if (e.keepTogether)
            m.spans << qMakePair(0.0, m.height);
        else
            m.spans << spans;
    }

    static QVector<int> allRecords(const IReportPipeline& pipeline) {
        QVector<int> all(pipeline.recordCount());
        std::iota(all.begin(), all.end(), 0);
        return all;
    }

    // The records of a sub-report's pipeline by the value of their link field, built once a pass.
    const QHash<QString, QVector<int>>& detailIndex(const QString& name, const IReportPipeline& pipeline,
                                                    const QString& field) {
        // The line break keeps pipeline name and field apart in the key. runPass empties the
        // cache, so a full second pass reads the pipelines again.
        const QString key = name + QLatin1Char('\n') + field;
        auto it = indexes.find(key);
        if (it == indexes.end()) {
            QHash<QString, QVector<int>> index;
            const int count = pipeline.recordCount();
            for (int i = 0; i < count; ++i)
                index[pipeline.value(i, field).toString()] << i;
            it = indexes.insert(key, index);
        }
        return *it;
    }

    // Generates the sub-report's bands one below the other and joins them into one element. Its
    // height is the sum of the bands whatever the design height says, so a sub-report that prints
    // nothing takes no room. Title and summary print even when the pipeline is not found or no
    // record matches.
    void measureSubReport(ReportElement& e, Measured& m) {
        IReportPipeline* pipeline = r.pipeline(e.pipelineName);
        double y0 = 0;
        auto add = [&](ReportBand* band) {
            if (!band)
                return;
            BandInstance inst = generateBand(*band, true);
            for (Piece& piece : inst.pieces) {
                piece.item.rect.translate(0, y0);
                for (auto& span : piece.lineSpans)
                    span = qMakePair(span.first + y0, span.second + y0);
                m.pieces << std::move(piece);
            }
            for (const auto& span : std::as_const(inst.spans))
                m.spans << qMakePair(span.first + y0, span.second + y0);
            y0 += inst.height;
        };
        add(e.subTitle);
        if (pipeline && e.subDetail) {
            const QString key =
                e.masterField.isEmpty() ? QString() : r.fieldValue(r.pipelineName, e.masterField).toString();
            // The pipeline's current record is remembered before the loop moves it and put back
            // afterwards, so that the band around the sub-report goes on with the record it had.
            // Minus one stands for no entry.
            const int saved = r.m_currentRecords.value(e.pipelineName.toLower(), -1);
            // The list is held by value: a sub-report inside the detail band may add another index
            // to the cache while this loop runs.
            const QVector<int> records =
                e.detailField.isEmpty() ? allRecords(*pipeline)
                                        : detailIndex(e.pipelineName, *pipeline, e.detailField).value(key);
            for (int i : records) {
                r.m_currentRecords.insert(e.pipelineName.toLower(), i);
                add(e.subDetail);
            }
            r.m_currentRecords.insert(e.pipelineName.toLower(), saved);
        }
        add(e.subSummary);
        m.height = y0;
        // Replaces the line ranges of the bands by one range over everything. placeBand still
        // splits nothing inside it when it is taller than a page: it then runs on from the top of
        // the body.
        if (e.keepTogether && y0 > 0) {
            m.spans.clear();
            m.spans << qMakePair(0.0, y0);
        }
    }

    // A band of the report stands at the left margin; a sub-report's band at the sub-report's place.
    BandInstance generateBand(ReportBand& band, bool subReport = false) {
        BandInstance inst;
        if (!band.visible)
            return inst;
        if (band.beforePrint)
            band.beforePrint();
        if (band.beforeGenerate)
            band.beforeGenerate();
        // Asked again because either handler may have hidden the band; afterPrint is then not
        // called.
        if (!band.visible)
            return inst;
        const double bottom =
            layoutElements(band.elements, subReport ? 0 : MmToDots(r.marginLeft), 0, inst.pieces, inst.spans);
        inst.height = band.autoHeight ? std::max(MmToDots(band.height), bottom) : MmToDots(band.height);
        if (band.afterPrint)
            band.afterPrint();
        return inst;
    }

    // ---- placing on pages ----------------------------------------------------------------------

    // The vertical ranges a band may not be broken in, merged.
    static QVector<QPair<double, double>> mergedSpans(const BandInstance& b) {
        QVector<QPair<double, double>> spans = b.spans;
        std::sort(spans.begin(), spans.end());
        QVector<QPair<double, double>> out;
        for (const auto& s : spans) {
            if (!out.isEmpty() && s.first < out.last().second - 0.01)
                out.last().second = std::max(out.last().second, s.second);
            else
                out << s;
        }
        return out;
    }

    // Puts the part [from, to) of the band on the current page with `from` at page position `at`.
    void putRange(const BandInstance& b, double from, double to, double at) {
        const double dy = at - from;
        for (const Piece& piece : b.pieces) {
            const QRectF rect = piece.item.rect;
            if (piece.item.kind == ReportPageItem::RichText) {
                const double top = std::max(rect.top(), from);
                const double bottom = std::min(rect.bottom(), to);
                if (bottom <= top + 0.01)
                    continue;
                ReportPageItem item = piece.item;
                // The part of the text above the cut is skipped in the document. For a text from
                // 100 to 600 in the band, the part from 300 to 600 placed at 50 gets clipTop 200
                // and stands on the page from 50 with a height of 300.
                item.clipTop = piece.item.clipTop + (top - rect.top());
                item.rect = QRectF(rect.left(), top + dy, rect.width(), bottom - top);
                page->items << item;
                continue;
            }
            // An item belongs to the part its top lies in; one at the band's bottom edge (a closing
            // rule) to the last part.
            const double t = rect.top();
            const bool last = to >= b.height - 0.01;
            // The lower bound is included and the upper one is not, so an item that starts exactly
            // at a cut is drawn once, on the later page. The 0.01 dots absorb rounding.
            if (t < from - 0.01 || (t >= to - 0.01 && !(last && t <= to + 0.01)))
                continue;
            ReportPageItem item = piece.item;
            item.rect.translate(0, dy);
            page->items << item;
        }
    }

    // Nothing but the page header stands on the page, and a new page would not give more room.
    bool fresh() const { return y <= bodyTop + 0.01 && !pendingHeader; }

    // Puts a band at y and moves y below it, opening pages as needed. A band that fits goes down
    // in one piece; otherwise the cuts are made directly before a range that would cross
    // bottomLimit.
    void placeBand(const BandInstance& b) {
        if (b.height <= 0 && b.pieces.isEmpty())
            return;
        if (y + b.height <= bottomLimit + 0.01) {
            putRange(b, 0, b.height, y);
            y += b.height;
            return;
        }
        double from = 0;
        double at = y;
        for (const auto& span : mergedSpans(b)) {
            if (span.first < from)
                continue;
            // With bottomLimit 1000, y 800 and ranges (0, 100), (100, 250), (250, 500), the second
            // would end at 1050, so 0 to 100 stays here and the rest starts on a new page. The
            // second condition prevents a break that gains nothing: a range already at the top of
            // the body stays there, even if it is too tall.
            if (at + (span.second - from) > bottomLimit + 0.01 &&
                (span.first > from + 0.01 || at > bodyTop + 0.01 || pendingHeader)) {
                putRange(b, from, span.first, at);
                newPage();
                from = span.first;
                at = y;
            }
        }
        putRange(b, from, b.height, at);
        y = at + (b.height - from);
    }

    void placeBlock(const Block& block) {
        if (block.startOnNewPage) {
            const bool needsPage = !fresh();
            // Page numbers count from 1. After three pages the set starts at 4 if a page must be
            // opened and at 3 if the current one is still empty. It has to be set before newPage,
            // which generates the page bands and records the value.
            if (block.restartPageNumbers)
                r.m_pageSetStart = int(doc.pages.size()) + (needsPage ? 1 : 0);
            if (needsPage)
                newPage();
        }
        const double h = block.height();
        const double freshRoom = bottomLimit - bodyTop;
        // The block moves only if it fits on a new page as a whole. With a body from 100 to 1000
        // and y at 700, a block of 600 moves; one of 950 starts where it is and is split.
        if (block.keepTogether && y + h > bottomLimit + 0.01 && !fresh() && h <= freshRoom + 0.01)
            newPage();
        const BandInstance* header = block.reprintHeader && !block.children.empty()
                                         ? std::get_if<BandInstance>(&block.children.front())
                                         : nullptr;
        const size_t count = block.children.size();
        const size_t bodyEnd = block.hasFooter ? count - 1 : count;
        for (size_t i = 0; i < count; ++i) {
            const BlockChild& child = block.children[i];
            const auto* band = std::get_if<BandInstance>(&child);
            if (header && i == 0 && bodyEnd > 1) {
                // The header does not stand alone at the foot of a page.
                const double together = header->height + childHeight(block.children[1]);
                // If header and first child together are too tall even for an empty page, moving
                // them would not help, and the header stays here.
                if (y + together > bottomLimit + 0.01 && !fresh() && together <= bottomLimit - bodyTop + 0.01)
                    newPage();
            } else if (header && band && i < bodyEnd && y + band->height > bottomLimit + 0.01 && !fresh()) {
                newPage();
                // The stored instance is placed again, so the header's handlers do not run a
                // second time and it shows the same values as before. The footer is excluded by
                // bodyEnd, and a nested block handles its own breaks.
                placeBand(*header);
            }
            if (band)
                placeBand(*band);
            else
                placeBlock(*std::get<std::unique_ptr<Block>>(child));
        }
    }

    // Completes the current page with the footer that newPage generated for it. Does nothing
    // without an open page, as at the start of a pass.
    void finishPage() {
        if (!page)
            return;
        // Noted before the footer's items are added, since it marks where they begin.
        pageBands.last().footerFrom = int(page->items.size());
        pageBands.last().footerHeight = footer.height;
        const double at = pageBottomDots() - footer.height;
        putRange(footer, 0, footer.height, at);
        page = nullptr;
    }

    void newPage() {
        // Must come first: it needs the footer and the page pointer of the old page, both of which
        // are replaced below.
        finishPage();
        doc.pages.append(ReportPage());
        page = &doc.pages.last();
        // The page number is set before the bands are generated, because they may print it.
        r.m_pageNumber = int(doc.pages.size());
        PageBands bands;
        bands.record = r.recordNumber();
        bands.setStart = r.m_pageSetStart;
        bands.overflow = bool(pendingHeader);
        y = MmToDots(r.marginTop);
        // The footer is generated ahead of the header and the body: its height sets bottomLimit,
        // which placeHeader already needs.
        footer = r.footerBand ? generateBand(*r.footerBand) : BandInstance();
        bottomLimit = pageBottomDots() - footer.height;
        if (pendingHeader) {
            r.m_headerOverflow = true;
            // Taken out before placing, so that afterwards pendingHeader is set only if yet
            // another rest remains. On such a page the rest takes the place of a new header.
            std::unique_ptr<BandInstance> header = std::move(pendingHeader);
            placeHeader(*header, pendingFrom);
            r.m_headerOverflow = false;
        } else if (r.headerBand) {
            const BandInstance header = generateBand(*r.headerBand);
            placeHeader(header, 0);
        }
        bodyTop = y;
        bands.headerItems = int(page->items.size());
        bands.headerHeight = y - MmToDots(r.marginTop);
        // Marks the page whether it received a rest or left one; regeneratePageBands gives up on
        // either.
        bands.overflow = bands.overflow || bool(pendingHeader);
        pageBands << bands;
    }

    // A page header that does not fit leaves its rest for the next page.
    void placeHeader(const BandInstance& header, double from) {
        const double room = bottomLimit - y;
        if (header.height - from <= room + 0.01) {
            putRange(header, from, header.height, y);
            y += header.height - from;
            return;
        }
        double cut = from;
        for (const auto& span : mergedSpans(header)) {
            if (span.first < from)
                continue;
            if (span.second - from > room + 0.01)
                break;
            // Takes in whole ranges while they fit. With room for 300 dots and ranges ending at
            // 100, 250 and 500, the cut falls at 250 and the remainder from there waits for the
            // next page.
            cut = span.second;
        }
        if (cut <= from + 0.01)
            cut = from + room; // nothing fits whole: cut the page where it ends
        putRange(header, from, cut, y);
        y += cut - from;
        pendingHeader = std::make_unique<BandInstance>(header);
        pendingFrom = cut;
    }

    // ---- one pass ------------------------------------------------------------------------------

    QString breakValue(const ReportGroup& g, int record) const {
        IReportPipeline* p = r.mainPipeline();
        if (g.perRecord || !p)
            return QString::number(record);
        return p->value(record, g.breakField).toString();
    }

    // The second pass of a report whose page count only the page bands print: the pages of the first
    // pass keep their bodies and get their header and footer anew. False, with nothing changed, when
    // a page band would take another height or a header ran over a page.
    bool regeneratePageBands() {
        // The new bands of every page first: nothing changes unless every page takes them.
        QVector<QVector<ReportPageItem>> headers, footers;
        for (int i = 0; i < doc.pages.size(); ++i) {
            const PageBands& b = pageBands[i];
            if (b.overflow)
                return false;
            r.m_pageNumber = i + 1;
            r.m_pageSetStart = b.setStart;
            r.m_currentRecords.insert(r.m_mainKey, b.record);
            ReportPage scratch;
            // putRange writes to the current page, so a temporary one catches the items.
            page = &scratch;
            // Footer before header, the same order as in newPage, so that the handlers run in the
            // same sequence in both passes.
            const BandInstance newFooter = r.footerBand ? generateBand(*r.footerBand) : BandInstance();
            if (std::abs(newFooter.height - b.footerHeight) > 0.01)
                return false;
            BandInstance newHeader = r.headerBand ? generateBand(*r.headerBand) : BandInstance();
            if (std::abs(newHeader.height - b.headerHeight) > 0.01)
                return false;
            putRange(newHeader, 0, newHeader.height, MmToDots(r.marginTop));
            headers << std::move(scratch.items);
            scratch.items.clear();
            putRange(newFooter, 0, newFooter.height, pageBottomDots() - newFooter.height);
            footers << std::move(scratch.items);
        }
        page = nullptr;
        for (int i = 0; i < doc.pages.size(); ++i) {
            QVector<ReportPageItem>& items = doc.pages[i].items;
            const PageBands& b = pageBands[i];
            // The end goes first, because both numbers count from the start of the unchanged list.
            // Of 12 items with headerItems 3 and footerFrom 10, first 10 and 11 are removed, then
            // 0 to 2, which leaves the 7 items of the body.
            items.erase(items.begin() + b.footerFrom, items.end());
            items.erase(items.begin(), items.begin() + b.headerItems);
            items = headers[i] + items + footers[i];
        }
        return true;
    }

    // Builds the whole document from the start. Bands outside groups are placed at once; the bands
    // of a group are collected in its block and placed when the outermost group closes, because
    // its height must be known for keeping it together. The page bands are generated during
    // placing, as pages open.
    void runPass() {
        pageBands.clear();
        doc = ReportDocument();
        indexes.clear();
        resolveShiftTargets();
        r.m_mainKey = r.pipelineName.toLower();
        doc.title = r.documentName;
        doc.pageSize = QSizeF(r.pageWidth, r.pageHeight);
        doc.landscape = r.isLandscape();
        page = nullptr;
        pendingHeader.reset();
        r.m_currentRecords.clear();
        r.m_pageNumber = 0;
        r.m_pageSetStart = 1;
        newPage();
        if (r.titleBand)
            placeBand(generateBand(*r.titleBand));

        IReportPipeline* pipeline = r.mainPipeline();
        // Without a pipeline the detail band prints once. A pipeline without records gives no
        // groups and no details, yet title and summary still print.
        const int records = pipeline ? pipeline->recordCount() : 1;
        const int groups = int(r.groups.size());
        // The open groups from the outermost to the innermost; the position in this list is the
        // group's index in r.groups.
        std::vector<std::unique_ptr<Block>> open;
        QStringList values(groups);
        auto emitBand = [&](BandInstance inst) {
            if (open.empty())
                placeBand(inst);
            else
                open.back()->children.emplace_back(std::move(inst));
        };
        auto closeGroup = [&] {
            ReportGroup* g = r.groups[int(open.size()) - 1];
            if (g->footer) {
                open.back()->children.emplace_back(generateBand(*g->footer));
                open.back()->hasFooter = true;
            }
            // The block leaves the stack before it is handed on, so that the last open entry is
            // now its parent.
            std::unique_ptr<Block> block = std::move(open.back());
            open.pop_back();
            if (open.empty())
                placeBlock(*block);
            else
                open.back()->children.emplace_back(std::move(block));
        };
        auto openGroup = [&](int index, int record) {
            auto block = std::make_unique<Block>();
            block->keepTogether = r.groups[index]->keepTogether;
            block->startOnNewPage = r.groups[index]->startOnNewPage;
            block->restartPageNumbers = r.groups[index]->restartPageNumbers;
            open.push_back(std::move(block));
            // Remembered for the comparison with the records that follow.
            values[index] = breakValue(*r.groups[index], record);
            if (ReportBand* header = r.groups[index]->header) {
                open.back()->children.emplace_back(generateBand(*header));
                open.back()->reprintHeader = r.groups[index]->reprintHeader;
            }
        };
        for (int record = 0; record < records; ++record) {
            int first = groups;
            // Finds the outermost group that changes; it closes together with all groups inside
            // it. For groups by country and city, the records (A, x), (A, y), (B, y) close the
            // city alone at the second record but both at the third, although the city there is
            // the same.
            for (int g = 0; g < groups; ++g)
                if (int(open.size()) <= g || breakValue(*r.groups[g], record) != values[g]) {
                    first = g;
                    break;
                }
            // The footers of the groups that end see the last record of their group.
            while (int(open.size()) > first) {
                // The record is set back before the footers are generated and moves on afterwards.
                // At the first record no group is open, so it is not set to -1 here.
                r.m_currentRecords.insert(r.m_mainKey, record - 1);
                closeGroup();
            }
            r.m_currentRecords.insert(r.m_mainKey, record);
            for (int g = first; g < groups; ++g)
                openGroup(g, record);
            if (r.detailBand)
                emitBand(generateBand(*r.detailBand));
        }
        // The current record is still the last one, so the remaining footers see it without being
        // set back.
        while (!open.empty())
            closeGroup();
        if (r.summaryBand)
            placeBand(generateBand(*r.summaryBand));
        finishPage();
    }
};

ReportEngine::ReportEngine(Report& report)
    : m_report(report) {}

ReportEngine::~ReportEngine() = default;

// Runs the passes over one Impl and returns the document of the last. The print time is taken
// once, so all passes show the same date and time.
ReportDocument ReportEngine::generate() {
    Impl impl(m_report);
    Report& r = m_report;
    r.m_printTime = QDateTime::currentDateTime();
    r.m_pageCount = 0;
    r.m_pass = 0;
    struct AfterPrint {
        Report& r;
        ~AfterPrint() {
            r.m_pass = 0;
            if (r.afterPrint)
                r.afterPrint();
        }
    };
    if (r.beforePrint)
        r.beforePrint();
    // Its destructor resets the pass number and calls afterPrint on every way out of the function
    // from here on, an exception included. It is created after beforePrint, so the two handlers
    // run as a pair.
    AfterPrint after{r};
    const int passes = std::max(1, r.passes);
    for (int pass = 1; pass <= passes; ++pass) {
        r.m_pass = pass;
        if (pass == 1 && r.startFirstPass)
            r.startFirstPass();
        if (pass == 2 && r.startSecondPass)
            r.startSecondPass();
        // If the bodies of the first pass can stay, exchanging the page bands is enough and the
        // loop ends with the page count unchanged. Otherwise the full pass below runs as usual.
        if (pass == 2 && r.secondPassPageBandsOnly && impl.regeneratePageBands())
            break;
        impl.runPass();
        // Stored after the pass, for the next one to print.
        r.m_pageCount = impl.doc.pageCount();
    }
    return std::move(impl.doc);
}

ReportDocument GenerateReport(Report& report) {
    return ReportEngine(report).generate();
}

} // namespace cv
