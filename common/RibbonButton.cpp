// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/RibbonButton.h"

#include <QActionEvent>
#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace cv {

namespace {
// The widest a one-line caption may be before it takes two lines, and the button's least size.
constexpr int kOneLineWidth = 72;
constexpr int kMinimumWidth = 40;
constexpr int kHeight = 66;
} // namespace

RibbonButton::RibbonButton(const QString& name, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(name);
    setAutoRaise(true);
}

void RibbonButton::setCompact(bool compact) {
    m_compact = compact;
    updateGeometry();
}

QString RibbonButton::DisplayedCaption() const {
    const QString caption = text();
    const QFontMetrics fm = fontMetrics();
    if (m_compact || fm.horizontalAdvance(QString(caption).remove(QLatin1Char('&'))) <= kOneLineWidth ||
        !caption.contains(QLatin1Char(' ')))
        return caption;
    // The blank that gives the narrowest two lines.
    int best = -1;
    int bestWidth = 0;
    for (int i = caption.indexOf(QLatin1Char(' ')); i >= 0; i = caption.indexOf(QLatin1Char(' '), i + 1)) {
        const int width =
            std::max(fm.horizontalAdvance(caption.left(i)), fm.horizontalAdvance(caption.mid(i + 1)));
        if (best < 0 || width < bestWidth) {
            best = i;
            bestWidth = width;
        }
    }
    return caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

void RibbonButton::setLeastSize(const QSize& size) {
    m_least = size;
    updateGeometry();
}

QSize RibbonButton::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    int width = 0;
    for (const QString& line : DisplayedCaption().split(QLatin1Char('\n')))
        width = std::max(width, fm.horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
    // Room for the frame and, on a drop-down button, its arrow.
    width += popupMode() == QToolButton::MenuButtonPopup ? 24 : 10;
    // An icon beside the caption takes its room in the row.
    if (!icon().isNull() && toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        width += iconSize().width() + 4;
    if (m_compact)
        return QSize(width, fm.height() + 6).expandedTo(m_least);
    return QSize(std::max(width, kMinimumWidth), kHeight).expandedTo(m_least);
}

QSize RibbonButton::minimumSizeHint() const {
    return sizeHint();
}

void RibbonButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = DisplayedCaption();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

void RibbonButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

void RibbonButton::actionEvent(QActionEvent* event) {
    QToolButton::actionEvent(event);
    // A new caption of the action may need another width.
    updateGeometry();
}

} // namespace cv
