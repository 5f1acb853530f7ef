// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/report/ReportEngine.h"

#include "common/DisplayFormat.h"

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

struct Block;
using BlockChild = std::variant<BandInstance, std::unique_ptr<Block>>;
struct Block {
    bool keepTogether = false;
    std::vector<BlockChild> children;
    double height() const;
};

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
        if (!format.isEmpty())
            return FormatFloat(format, value.toDouble());
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QLocale().toString(value.toDouble(), 'g', 15);
        return value.toString();
    case QMetaType::QDate:
        return format.isEmpty() ? QLocale().toString(value.toDate(), QLocale::ShortFormat)
                                : FormatDateTime(format, QDateTime(value.toDate(), QTime()));
    case QMetaType::QDateTime:
        return format.isEmpty() ? QLocale().toString(value.toDate(), QLocale::ShortFormat)
                                : FormatDateTime(format, value.toDateTime());
    default:
        return value.toString();
    }
}

} // namespace

struct ReportEngine::Impl {
    Report& r;
    ReportDocument doc;
    ReportPage* page = nullptr;
    double y = 0;
    double bodyTop = 0;
    double bottomLimit = 0;
    BandInstance footer;
    std::unique_ptr<BandInstance> pendingHeader;
    double pendingFrom = 0;
    QHash<QString, QFontMetricsF*> metrics;
    QHash<QString, QHash<QString, QVector<int>>> indexes;

    explicit Impl(Report& report)
        : r(report) {}
    ~Impl() { qDeleteAll(metrics); }

    const QFontMetricsF& fm(const QFont& font) {
        const QString key = font.key();
        auto it = metrics.find(key);
        if (it == metrics.end())
            it = metrics.insert(key, new QFontMetricsF(font, ReportMeasureDevice()));
        return **it;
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
            return number(r.pageCount());
        case ReportVariable::PageSet:
            return QStringLiteral("%1 / %2").arg(r.pageNumber()).arg(r.pageCount());
        case ReportVariable::Date:
            return e.displayFormat.isEmpty()
                       ? QLocale().toString(r.printDateTime().date(), QLocale::ShortFormat)
                       : FormatDateTime(e.displayFormat, r.printDateTime());
        case ReportVariable::DateTime:
            return e.displayFormat.isEmpty() ? QLocale().toString(r.printDateTime(), QLocale::ShortFormat)
                                             : FormatDateTime(e.displayFormat, r.printDateTime());
        }
        return {};
    }

    QStringList wrap(const QString& text, const QFont& font, double widthDots) {
        QStringList out;
        const QStringList paragraphs = QString(text)
                                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                           .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                           .split(QLatin1Char('\n'));
        const QFontMetricsF& m = fm(font);
        for (const QString& paragraph : paragraphs) {
            if (paragraph.isEmpty() || m.horizontalAdvance(paragraph) <= widthDots) {
                out << paragraph;
                continue;
            }
            QTextLayout layout(paragraph, font, ReportMeasureDevice());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(widthDots);
                QString part = paragraph.mid(line.textStart(), line.textLength());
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
            item.pen = pen;
            item.rect = e.vertical ? QRectF(0, 0, 0, m.height) : QRectF(0, 0, m.width, 0);
            m.pieces << Piece{item, {}};
            m.spans << qMakePair(0.0, std::max(e.vertical ? m.height : 0.0, pen.widthF()));
            break;
        }
        case ReportElementKind::Shape: {
            ReportPageItem item;
            item.kind = ReportPageItem::Rect;
            item.pen = e.noPen ? QPen(Qt::NoPen) : QPen(e.penColor, penDots(e.lineWeight));
            item.fill = e.fillColor;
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

    void measureText(ReportElement& e, Measured& m) {
        const QString text = elementText(e);
        ReportPageItem item;
        item.kind = ReportPageItem::Text;
        item.font = e.font.toQFont();
        item.color = e.font.color;
        item.align = int(e.align);
        if (!e.transparent && e.background.isValid())
            item.background = e.background;
        const QFontMetricsF& metrics = fm(item.font);
        const bool memo = e.kind == ReportElementKind::Memo || e.kind == ReportElementKind::DBMemo;
        const bool wraps = memo || e.wordWrap;
        const QStringList lines = wraps ? wrap(text, item.font, m.width)
                                        : QString(text)
                                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                              .split(QLatin1Char('\n'));
        item.lineHeight = metrics.lineSpacing();
        item.ascent = metrics.ascent();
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
                m.spans << qMakePair(line.rect.top(), line.rect.bottom());
            }
            return;
        }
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
            const double free = item.rect.width() - metrics.horizontalAdvance(line);
            item.lineOffsets << (item.align == 2 ? free : free / 2);
        }
    }

    void measureRichText(ReportElement& e, Measured& m) {
        const QString text = elementText(e);
        auto document = std::make_shared<QTextDocument>();
        document->documentLayout()->setPaintDevice(ReportMeasureDevice());
        document->setDocumentMargin(0);
        document->setDefaultFont(e.font.toQFont());
        if (Qt::mightBeRichText(text))
            document->setHtml(text);
        else
            document->setPlainText(text);
        document->setTextWidth(m.width);
        const double contentHeight = text.isEmpty() ? 0 : document->size().height();
        if (e.stretch)
            m.height = contentHeight;
        ReportPageItem item;
        item.kind = ReportPageItem::RichText;
        item.document = document;
        item.rect = QRectF(0, 0, m.width, m.height);
        Piece piece{item, {}};
        if (!text.isEmpty()) {
            QAbstractTextDocumentLayout* layout = document->documentLayout();
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                const double blockTop = layout->blockBoundingRect(block).top();
                QTextLayout* lines = block.layout();
                for (int i = 0; i < lines->lineCount(); ++i) {
                    const QTextLine line = lines->lineAt(i);
                    const double top = blockTop + line.y();
                    piece.lineSpans << qMakePair(top, std::min(m.height, top + line.height()));
                }
            }
        }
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
        if (image.isNull())
            return;
        QRectF target(0, 0, m.width, m.height);
        if (e.keepAspect && image.width() > 0 && image.height() > 0) {
            const double scale = std::min(m.width / image.width(), m.height / image.height());
            target.setSize(QSizeF(image.width() * scale, image.height() * scale));
        }
        ReportPageItem item;
        item.kind = ReportPageItem::Image;
        item.image = image;
        item.rect = target;
        m.pieces << Piece{item, {}};
        m.spans << qMakePair(0.0, target.height());
    }

    // Lays out a list of elements (a band's or a region's): each takes its measured height; an element
    // that follows another moves with that element's bottom. Returns the bottom of the content.
    double layoutElements(const QList<ReportElement*>& elements, double originX, double originY,
                          QVector<Piece>& pieces, QVector<QPair<double, double>>& spans) {
        QHash<const ReportElement*, Measured> measured;
        for (ReportElement* e : elements)
            measured.insert(e, measure(*e));
        QHash<const ReportElement*, QPair<double, double>> placed; // final top and bottom
        QHash<QString, ReportElement*> byName;
        for (ReportElement* e : elements)
            byName.insert(e->objectName(), e);
        std::function<QPair<double, double>(ReportElement*, int)> place = [&](ReportElement* e, int depth) {
            if (auto it = placed.constFind(e); it != placed.constEnd())
                return *it;
            const Measured& m = measured[e];
            double top = MmToDots(e->top);
            if (ReportElement* ref = byName.value(e->shiftRelativeTo); ref && ref != e && depth < 64) {
                const QPair<double, double> refPlace = place(ref, depth + 1);
                top = measured[ref].visible ? refPlace.second + MmToDots(e->top - ref->bottom())
                                            : refPlace.first;
            }
            const QPair<double, double> result(top, top + (m.visible ? m.height : 0));
            placed.insert(e, result);
            return result;
        };
        double bottom = 0;
        for (ReportElement* e : elements) {
            const QPair<double, double> at = place(e, 0);
            const Measured& m = measured[e];
            if (!m.visible)
                continue;
            const double x = originX + MmToDots(e->left) + m.leftShift;
            const double top = originY + at.first;
            for (Piece piece : m.pieces) {
                piece.item.rect.translate(x, top);
                for (auto& span : piece.lineSpans)
                    span = qMakePair(span.first + top, span.second + top);
                pieces << piece;
            }
            for (const auto& span : m.spans)
                spans << qMakePair(span.first + top, span.second + top);
            bottom = std::max(bottom, at.second);
        }
        return bottom;
    }

    void measureRegion(ReportElement& e, Measured& m) {
        QVector<Piece> pieces;
        QVector<QPair<double, double>> spans;
        const double bottom = layoutElements(e.children, 0, 0, pieces, spans);
        if (e.stretch)
            m.height = std::max(m.height, bottom);
        if (!e.transparent && e.background.isValid()) {
            ReportPageItem fill;
            fill.kind = ReportPageItem::Rect;
            fill.pen = QPen(Qt::NoPen);
            fill.fill = e.background;
            fill.rect = QRectF(0, 0, m.width, m.height);
            m.pieces << Piece{fill, {}};
        }
        m.pieces << pieces;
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

    void measureSubReport(ReportElement& e, Measured& m) {
        IReportPipeline* pipeline = r.pipeline(e.pipelineName);
        double y0 = 0;
        auto add = [&](ReportBand* band) {
            if (!band)
                return;
            BandInstance inst = generateBand(*band, true);
            for (Piece piece : inst.pieces) {
                piece.item.rect.translate(0, y0);
                for (auto& span : piece.lineSpans)
                    span = qMakePair(span.first + y0, span.second + y0);
                m.pieces << piece;
            }
            for (const auto& span : std::as_const(inst.spans))
                m.spans << qMakePair(span.first + y0, span.second + y0);
            y0 += inst.height;
        };
        add(e.subTitle);
        if (pipeline && e.subDetail) {
            const QString key =
                e.masterField.isEmpty() ? QString() : r.fieldValue(r.pipelineName, e.masterField).toString();
            const int saved = r.m_currentRecords.value(e.pipelineName.toLower(), -1);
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
                item.clipTop = piece.item.clipTop + (top - rect.top());
                item.rect = QRectF(rect.left(), top + dy, rect.width(), bottom - top);
                page->items << item;
                continue;
            }
            // An item belongs to the part its top lies in; one at the band's bottom edge (a closing
            // rule) to the last part.
            const double t = rect.top();
            const bool last = to >= b.height - 0.01;
            if (t < from - 0.01 || (t >= to - 0.01 && !(last && t <= to + 0.01)))
                continue;
            ReportPageItem item = piece.item;
            item.rect.translate(0, dy);
            page->items << item;
        }
    }

    // Nothing but the page header stands on the page, and a new page would not give more room.
    bool fresh() const { return y <= bodyTop + 0.01 && !pendingHeader; }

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
        const double h = block.height();
        const double freshRoom = bottomLimit - bodyTop;
        if (block.keepTogether && y + h > bottomLimit + 0.01 && !fresh() && h <= freshRoom + 0.01)
            newPage();
        for (const BlockChild& child : block.children) {
            if (const auto* band = std::get_if<BandInstance>(&child))
                placeBand(*band);
            else
                placeBlock(*std::get<std::unique_ptr<Block>>(child));
        }
    }

    void finishPage() {
        if (!page)
            return;
        const double at = pageBottomDots() - footer.height;
        putRange(footer, 0, footer.height, at);
        page = nullptr;
    }

    void newPage() {
        finishPage();
        doc.pages.append(ReportPage());
        page = &doc.pages.last();
        r.m_pageNumber = int(doc.pages.size());
        y = MmToDots(r.marginTop);
        footer = r.footerBand ? generateBand(*r.footerBand) : BandInstance();
        bottomLimit = pageBottomDots() - footer.height;
        if (pendingHeader) {
            r.m_headerOverflow = true;
            std::unique_ptr<BandInstance> header = std::move(pendingHeader);
            placeHeader(*header, pendingFrom);
            r.m_headerOverflow = false;
        } else if (r.headerBand) {
            const BandInstance header = generateBand(*r.headerBand);
            placeHeader(header, 0);
        }
        bodyTop = y;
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

    void runPass() {
        doc = ReportDocument();
        indexes.clear();
        doc.title = r.documentName;
        doc.pageSize = QSizeF(r.pageWidth, r.pageHeight);
        doc.landscape = r.isLandscape();
        page = nullptr;
        pendingHeader.reset();
        r.m_currentRecords.clear();
        r.m_pageNumber = 0;
        newPage();
        if (r.titleBand)
            placeBand(generateBand(*r.titleBand));

        IReportPipeline* pipeline = r.mainPipeline();
        const int records = pipeline ? pipeline->recordCount() : 1;
        const int groups = int(r.groups.size());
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
            if (g->footer)
                open.back()->children.emplace_back(generateBand(*g->footer));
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
            open.push_back(std::move(block));
            values[index] = breakValue(*r.groups[index], record);
            if (ReportBand* header = r.groups[index]->header)
                open.back()->children.emplace_back(generateBand(*header));
        };
        for (int record = 0; record < records; ++record) {
            int first = groups;
            for (int g = 0; g < groups; ++g)
                if (int(open.size()) <= g || breakValue(*r.groups[g], record) != values[g]) {
                    first = g;
                    break;
                }
            // The footers of the groups that end see the last record of their group.
            while (int(open.size()) > first) {
                r.m_currentRecords.insert(r.pipelineName.toLower(), record - 1);
                closeGroup();
            }
            r.m_currentRecords.insert(r.pipelineName.toLower(), record);
            for (int g = first; g < groups; ++g)
                openGroup(g, record);
            if (r.detailBand)
                emitBand(generateBand(*r.detailBand));
        }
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
    AfterPrint after{r};
    const int passes = std::max(1, r.passes);
    for (int pass = 1; pass <= passes; ++pass) {
        r.m_pass = pass;
        if (pass == 1 && r.startFirstPass)
            r.startFirstPass();
        if (pass == 2 && r.startSecondPass)
            r.startSecondPass();
        impl.runPass();
        r.m_pageCount = impl.doc.pageCount();
    }
    return std::move(impl.doc);
}

ReportDocument GenerateReport(Report& report) {
    return ReportEngine(report).generate();
}

} // namespace cv
