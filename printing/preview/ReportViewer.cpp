// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/preview/ReportViewer.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace cv {

namespace {
// The pixel scale of the whole view: page sizes come in millimetres, so 100 % means millimetres /
// 25.4 * 96 pixels.
constexpr double kScreenDpi = 96.0;
}

ReportViewer::ReportViewer(const QString& name, QWidget* parent)
    : QScrollArea(parent)
    , m_pageLabel(new QLabel(this)) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    m_pageLabel->setObjectName(name + QStringLiteral("Page"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    setWidget(m_pageLabel);
    // The label keeps the size render() gives it, so a page larger than the view scrolls instead
    // of being squeezed.
    setWidgetResizable(false);
}

// Returns to the first page but keeps the zoom. pageChanged is not emitted here, so the caller
// refreshes its own page text.
void ReportViewer::setDocument(ReportDocument document) {
    m_document = std::move(document);
    m_page = 0;
    render();
}

void ReportViewer::clear() {
    setDocument(ReportDocument());
}

// Clamps the page to 1..pageCount(), so priorPage() on the first page and nextPage() on the last
// end at the same index and return without a redraw or a signal.
void ReportViewer::showPage(int page) {
    if (pageCount() == 0)
        return;
    const int index = std::clamp(page, 1, pageCount()) - 1;
    if (index == m_page)
        return;
    m_page = index;
    render();
    emit pageChanged(currentPage());
}

void ReportViewer::setZoomPercent(int percent) {
    m_zoom = std::max(1, percent);
    render();
}

QSizeF ReportViewer::pagePixelsAt100() const {
    QSizeF mm = m_document.pageSize;
    if (m_document.landscape && mm.width() < mm.height())
        mm.transpose();
    return mm / 25.4 * kScreenDpi;
}

// The smaller of the two ratios wins, rounded down so that the page still fits. Portrait A4 is
// about 794 x 1123 pixels at 100 %; with 784 x 684 pixels of room the height decides and the
// result is 60.
int ReportViewer::wholePagePercent() const {
    const QSizeF page = pagePixelsAt100();
    const QSize room = viewport()->size() - QSize(16, 16);
    if (page.isEmpty() || room.isEmpty())
        return 100;
    return std::max(1, int(std::min(room.width() / page.width(), room.height() / page.height()) * 100));
}

int ReportViewer::pageWidthPercent() const {
    const QSizeF page = pagePixelsAt100();
    const int room = viewport()->width() - 16 - verticalScrollBar()->sizeHint().width();
    if (page.isEmpty() || room <= 0)
        return 100;
    return std::max(1, int(room / page.width() * 100));
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
}

void ReportViewer::render() {
    if (pageCount() == 0) {
        m_pageLabel->setPixmap(QPixmap());
        m_pageLabel->resize(0, 0);
        return;
    }
    const double dpi = kScreenDpi * m_zoom / 100.0;
    const QSizeF size = pagePixelsAt100() * (m_zoom / 100.0);
    QImage image(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter painter(&image);
        m_document.drawPage(painter, m_page, dpi);
    }
    m_pageLabel->setPixmap(QPixmap::fromImage(image));
    m_pageLabel->resize(image.size());
}

} // namespace cv
