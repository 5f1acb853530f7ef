// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/textmode/TTextViewCV.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace cv {

// The page picture: the page bitmap stretched to the control's size.
class TTextViewPicture : public QWidget {
public:
    // The view is used without a null check by every handler here, so it must be set. The picture
    // sits inside the view's panel and does not own the view.
    explicit TTextViewPicture(TTextViewCV* view, QWidget* parent)
        : QWidget(parent)
        , m_view(view) {
        setObjectName(QStringLiteral("PageImage"));
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Every mode but sfNearest smooths the stretched bitmap.
        p.setRenderHint(QPainter::SmoothPixmapTransform, m_view->m_quality != TStretchFilter::sfNearest);
        p.drawImage(rect(), m_view->m_bitmap);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        m_view->m_dragging = true;
        // The start point is kept in the picture's own coordinates, as are the points that
        // mouseMoveEvent hands to dragTo().
        m_view->m_dragStart = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Only a drag begun with the left button scrolls; moves with another button held arrive
        // here too and are dropped.
        if (m_view->m_dragging)
            m_view->dragTo(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        m_view->m_dragging = false;
        setCursor(Qt::OpenHandCursor);
    }

private:
    TTextViewCV* m_view;
};

namespace {

constexpr int kPictureMargin = 12;
constexpr int kBarSize = 16;

} // namespace

// Indexed by FontRole, so the order of the rows must follow that enum. CharWidth is the advance in
// bitmap pixels that drawPage() adds after each letter, and Size is in points.
const std::array<TTVFont, 7>& TTextViewCV::Fonts() {
    static const QString mono = QStringLiteral("DejaVu Sans Mono");
    static const std::array<TTVFont, 7> fonts{{
        {11, mono, 10.0, 16.8},
        {9, mono, 5.97, 16.8},
        {13, mono, 20.0, 16.8},
        {15, mono, 10.0, 33.6},
        {16, mono, 20.0, 33.6},
        {10, mono, 8.33, 16.8},
        {8, mono, 5.0, 16.8},
    }};
    return fonts;
}

TTextViewCV::TTextViewCV(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("TextView1"));
    resize(320, 240);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    setPalette(pal);
    setCursor(Qt::ClosedHandCursor);

    // Each child gets a parent, so Qt deletes it with the view. All of them must exist before
    // layoutChildren() and Clear() run at the end, as both use them.
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel"));
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setAutoFillBackground(true);
    m_picture = new TTextViewPicture(this, m_panel);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_vbar->setObjectName(QStringLiteral("VBar"));
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_hbar->setObjectName(QStringLiteral("HBar"));
    connect(m_vbar, &QScrollBar::valueChanged, this, [this] { scrollPicture(); });
    connect(m_hbar, &QScrollBar::valueChanged, this, [this] { scrollPicture(); });
    layoutChildren();
    Clear();
}

TTextViewCV::~TTextViewCV() = default;

QWidget* TTextViewCV::Picture() const {
    return m_picture;
}

// Leaves one pixel at the top and left and a strip for the bars at the right and bottom. A view
// 320 wide gives a panel of 320 - 2 - 16 - 1 = 301 and puts the vertical bar at x = 302. The lower
// limit of 1 keeps the panel from vanishing in a tiny view.
void TTextViewCV::layoutChildren() {
    const int panelWidth = std::max(1, width() - 2 - kBarSize - 1);
    const int panelHeight = std::max(1, height() - 2 - kBarSize - 1);
    m_panel->setGeometry(1, 1, panelWidth, panelHeight);
    m_vbar->setGeometry(1 + panelWidth, 1, kBarSize, panelHeight);
    m_hbar->setGeometry(1, 1 + panelHeight, panelWidth, kBarSize);
}

void TTextViewCV::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The layout comes first because updateBars() compares the picture with the panel's new size.
    layoutChildren();
    updateBars();
}

// Resizes only the picture widget; the bitmap keeps its resolution and is stretched when painted.
// 40 pixels are left out of the scaling, and 100 percent means a factor of 0.9: a bitmap 840 wide
// is shown (840 - 40) * 0.9 + 40 = 760 wide.
void TTextViewCV::SetZoom(quint16 zoom) {
    m_zoom = zoom;
    const auto scaled = [zoom](int pixels) {
        return int(std::lround((pixels - 40) * zoom * 0.9 / 100.0 + 40));
    };
    m_picture->resize(scaled(m_bitmap.width()), scaled(m_bitmap.height()));
    updateBars();
    scrollPicture();
}

// Blanks the shown page. The bitmap takes its size from m_pixels, which Clear() computes, so the
// new width shows after the next Clear(). The same holds for the height.
void TTextViewCV::SetPageWidth(int mm) {
    m_pageWidth = mm;
    drawEmpty();
}

void TTextViewCV::SetPageHeight(int mm) {
    m_pageHeight = mm;
    drawEmpty();
}

void TTextViewCV::SetViewQuality(TStretchFilter quality) {
    m_quality = quality;
    m_picture->update();
}

// Redraws nothing: the codes and the code page count from the next drawPage() on.
void TTextViewCV::SetPrinterCodes(const TTextPrinterCodes& codes, TCodepage codepage) {
    m_codes = codes;
    m_codepage = codepage;
}

void TTextViewCV::Clear() {
    m_pages.clear();
    m_current = 1;
    m_hbar->setValue(0);
    m_vbar->setValue(0);
    // The order matters from here: drawEmpty() creates the bitmap from m_pixels, and SetZoom()
    // then sizes the picture and the bars from that bitmap.
    m_pixels = QSize(m_pageWidth * PixelsPerMm, m_pageHeight * PixelsPerMm);
    m_picture->move(kPictureMargin, kPictureMargin);
    resetAttributes();
    drawEmpty();
    SetZoom(m_zoom);
}

// A negative length takes all the bytes, one beyond the end is cut to what is there, and an empty
// page is not added. Nothing is drawn until a page is shown.
void TTextViewCV::AddPage(const QByteArray& bytes, int length) {
    if (length < 0)
        length = int(bytes.size());
    if (length == 0)
        return;
    m_pages.append(bytes.left(length));
}

void TTextViewCV::ShowPage(int page) {
    // The inner max keeps the clamp's bounds in order when there are no pages; the current page is
    // then 1 and drawPage() leaves the sheet blank.
    m_current = std::clamp(page, 1, std::max(1, PageCount()));
    drawPage(m_current);
}

// Unlike ShowPage(), ignores a page out of range, which is what stops NextPage() and PriorPage()
// at the ends.
void TTextViewCV::GoToPage(int page) {
    if (page < 1 || page > PageCount())
        return;
    m_current = page;
    drawPage(page);
}

void TTextViewCV::NextPage() {
    GoToPage(m_current + 1);
}

void TTextViewCV::PriorPage() {
    GoToPage(m_current - 1);
}

void TTextViewCV::Reset() {
    resetAttributes();
    drawEmpty();
    GoToPage(1);
}

void TTextViewCV::resetAttributes() {
    m_condensed = m_doubleWidth = m_doubleHeight = m_bold = m_doubleStrike = false;
    m_pitch = 10;
}

// The order of the tests sets the precedence: at elite pitch double width and height are ignored,
// and otherwise condensed wins over them.
TTextViewCV::FontRole TTextViewCV::fontRole() const {
    if (m_pitch == 12)
        return m_condensed ? EliteCondensed : Elite;
    if (m_condensed)
        return Condensed;
    if (m_doubleWidth && m_doubleHeight)
        return DoubleWidthHeight;
    if (m_doubleWidth)
        return DoubleWidth;
    return m_doubleHeight ? DoubleHeight : Normal;
}

// The stored bytes are in the printer's code page, so the letter is looked up there.
QChar TTextViewCV::letterOf(uchar byte) const {
    return TLinePrinterCV::PrintedLetter(m_codepage, byte);
}

void TTextViewCV::drawEmpty() {
    m_bitmap = QImage(m_pixels, QImage::Format_RGB32);
    m_bitmap.fill(Qt::white);
    QPainter p(&m_bitmap);
    p.setPen(Qt::black);
    p.drawRect(0, 0, m_pixels.width() - 2, m_pixels.height() - 2);
    m_drawn.clear();
    m_picture->update();
}

// Only the flags change here; drawPage() picks the font from them afterwards through fontRole().
void TTextViewCV::applyAttribute(TPrinterAttribute attribute) {
    switch (attribute) {
    case TPrinterAttribute::DoubleWidthOn:
    case TPrinterAttribute::DoubleWidthOff:
        m_doubleWidth = attribute == TPrinterAttribute::DoubleWidthOn;
        break;
    case TPrinterAttribute::DoubleHeightOn:
    case TPrinterAttribute::DoubleHeightOff:
        m_doubleHeight = attribute == TPrinterAttribute::DoubleHeightOn;
        break;
    case TPrinterAttribute::DraftMode:
        // Condensed stays.
        m_doubleHeight = m_doubleWidth = m_bold = m_doubleStrike = false;
        m_pitch = 10;
        break;
    case TPrinterAttribute::NormalPitch:
        m_pitch = 10;
        break;
    case TPrinterAttribute::ElitePitch:
        m_pitch = 12;
        break;
    case TPrinterAttribute::DoubleStrikeOn:
    case TPrinterAttribute::DoubleStrikeOff:
        m_doubleStrike = attribute == TPrinterAttribute::DoubleStrikeOn;
        break;
    case TPrinterAttribute::BoldOn:
    case TPrinterAttribute::BoldOff:
        m_bold = attribute == TPrinterAttribute::BoldOn;
        break;
    case TPrinterAttribute::CondensedOn:
        m_condensed = true;
        m_doubleWidth = m_doubleHeight = false;
        break;
    case TPrinterAttribute::CondensedOff:
        m_condensed = m_doubleHeight = m_doubleWidth = false;
        break;
    }
}

void TTextViewCV::drawPage(int page) {
    // Must run before the painter is opened, since it replaces m_bitmap. It also empties m_drawn,
    // so that list describes just the page on the bitmap.
    drawEmpty();
    if (page < 1 || page > PageCount())
        return;
    // Every page starts in the printer's normal state.
    resetAttributes();
    const QByteArray& bytes = m_pages[page - 1];
    QPainter p(&m_bitmap);
    p.setPen(Qt::black);
    std::array<QFont, 7> fonts;
    for (size_t i = 0; i < fonts.size(); ++i) {
        fonts[i] = QFont(Fonts()[i].Name);
        // Points to pixels at 96 dpi: size 11 gives 14.67, rounded to 15.
        fonts[i].setPixelSize(int(std::lround(Fonts()[i].Size * 96.0 / 72.0)));
        fonts[i].setStyleHint(QFont::TypeWriter);
    }
    FontRole role = fontRole();
    p.setFont(fonts[role]);
    int line = 0;
    double position = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype before = i;
        const bool wasDoubleHeight = m_doubleHeight;
        const QByteArray two = bytes.mid(i, 2);
        // These sequences carry two parameter bytes, which could otherwise be taken for line feeds
        // or letters, so all four bytes are skipped together before any other test. With fewer
        // than four bytes left the test does not apply.
        if (bytes.size() - i >= 4 &&
            ((m_codes.AbsoluteMovePrefix.size() >= 2 && two == m_codes.AbsoluteMovePrefix.left(2)) ||
             two == QByteArray("\x1B\x43", 2))) {
            i += 4;
            continue;
        }
        if (const std::optional<TAttributeMatch> match = MatchPrinterAttribute(m_codes, bytes, i)) {
            applyAttribute(match->attribute);
            i += match->length;
        } else if (bytes[i] == 0x0A) {
            ++line;
            ++i;
        } else if (bytes[i] == 0x0D) {
            position = 0;
            ++i;
        } else if (bytes[i] == 0x0C || bytes[i] == 0x00) {
            ++i;
        }
        if (i != before) {
            // The double-height line took two lines.
            if (wasDoubleHeight && !m_doubleHeight)
                ++line;
            if (fontRole() != role) {
                role = fontRole();
                p.setFont(fonts[role]);
            }
            continue;
        }
        const QChar ch = letterOf(uchar(bytes[i]));
        // The position stays fractional and is rounded only for drawing, so errors do not add up:
        // condensed letters of 5.97 pixels land at x = 20, 26 and 32.
        const int x = int(std::lround(20 + position));
        const int y = int(std::lround(30 + LinePixels * line));
        // The spare 4 pixels keep a glyph slightly larger than its cell from being clipped.
        const QRect cell(x, y, int(std::ceil(Fonts()[role].CharWidth)) + 4,
                         int(Fonts()[role].LineHeight) + 4);
        p.drawText(cell, Qt::AlignLeft | Qt::AlignTop, QString(ch));
        // Double strike repeats the letter one pixel lower, bold one pixel to the right.
        if (m_doubleStrike)
            p.drawText(cell.translated(0, 1), Qt::AlignLeft | Qt::AlignTop, QString(ch));
        if (m_bold)
            p.drawText(cell.translated(1, 0), Qt::AlignLeft | Qt::AlignTop, QString(ch));
        m_drawn.append({ch, x, y, role, m_bold, m_doubleStrike});
        position += Fonts()[role].CharWidth;
        ++i;
    }
    p.end();
    m_picture->update();
}

void TTextViewCV::updateBars() {
    const QSize picture = m_picture->size();
    const QSize panel = m_panel->size();
    const auto setup = [](QScrollBar* bar, int maximum, int panelLength, int pictureLength) {
        // The range comes from the unscaled bitmap, so zooming does not change it; scrollPicture()
        // uses the value only as a fraction of the maximum. The minimum of 1 also keeps that
        // division valid.
        bar->setMaximum(std::max(1, maximum));
        bar->setPageStep(std::max(1, maximum / 3));
        bar->setSingleStep(std::max(1, maximum / 30));
        bar->setEnabled(panelLength < pictureLength + 32);
    };
    setup(m_hbar, m_bitmap.width(), panel.width(), picture.width());
    setup(m_vbar, m_bitmap.height(), panel.height(), picture.height());
    m_panel->update();
}

// At fraction 0 the picture starts 12 pixels inside the panel; at 1 its far edge stops 18 pixels
// short of the panel's. A picture 760 wide in a panel of 301 ends at 12 - 489 = -477, its right
// edge at 283.
void TTextViewCV::scrollPicture() {
    const QSize picture = m_picture->size();
    const QSize panel = m_panel->size();
    const double h = double(m_hbar->value()) / std::max(1, m_hbar->maximum());
    const double v = double(m_vbar->value()) / std::max(1, m_vbar->maximum());
    m_picture->move(int(std::lround(kPictureMargin - h * (picture.width() - panel.width() + 30))),
                    int(std::lround(kPictureMargin - v * (picture.height() - panel.height() + 30))));
}

void TTextViewCV::dragTo(const QPoint& point) {
    // setValue() moves the picture at once through scrollPicture(), so a move arriving during that
    // is dropped instead of nesting.
    if (m_dragBusy)
        return;
    m_dragBusy = true;
    // Against the mouse: the page follows the hand.
    m_vbar->setValue(m_vbar->value() - 2 * (point.y() - m_dragStart.y()));
    m_hbar->setValue(m_hbar->value() - (point.x() - m_dragStart.x()));
    m_dragBusy = false;
}

} // namespace cv
