// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TBrenvikCheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace cv {

// Draws a check box whose caption can wrap and be aligned, doing its own layout instead of the
// base class's. Each setter stores its value and calls rebuild(), which has the parent layout ask
// for sizes again and repaints. Measuring in heightForWidth() and drawing in paintEvent() share
// TextFlags(), textRect() and indicatorRect(); a change to one of these moves both together, which
// keeps the reserved height in step with what is drawn.
TBrenvikCheckBox::TBrenvikCheckBox(const QString& name, QWidget* parent)
    : QCheckBox(parent) {
    setObjectName(name);
}

void TBrenvikCheckBox::SetWordWrap(bool wrap) {
    // An unchanged value returns early and costs no new layout pass; the other two setters do the
    // same.
    if (m_rebuilding || m_wordWrap == wrap)
        return;
    m_wordWrap = wrap;
    rebuild();
}

void TBrenvikCheckBox::SetTextHorizontalAlignment(TTextHorizontalAlignment alignment) {
    if (m_rebuilding || m_horizontal == alignment)
        return;
    m_horizontal = alignment;
    rebuild();
}

void TBrenvikCheckBox::SetTextVerticalAlignment(TTextVerticalAlignment alignment) {
    if (m_rebuilding || m_vertical == alignment)
        return;
    m_vertical = alignment;
    rebuild();
}

void TBrenvikCheckBox::rebuild() {
    // A change that arrives while the control is being rebuilt is ignored.
    m_rebuilding = true;
    QSizePolicy p = sizePolicy();
    // sizePolicy() returns a copy, so the flag takes effect only through setSizePolicy(). It has
    // to agree with hasHeightForWidth().
    p.setHeightForWidth(m_wordWrap);
    setSizePolicy(p);
    updateGeometry();
    update();
    m_rebuilding = false;
}

int TBrenvikCheckBox::TextFlags() const {
    // With the mnemonic flag the ampersand in "&Save" becomes an underline under S and is not
    // measured as a character.
    int flags = Qt::TextShowMnemonic;
    flags |= m_wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    switch (m_horizontal) {
    case TTextHorizontalAlignment::thaLeft:
        flags |= Qt::AlignLeft;
        break;
    case TTextHorizontalAlignment::thaCenter:
        flags |= Qt::AlignHCenter;
        break;
    case TTextHorizontalAlignment::thaRight:
        flags |= Qt::AlignRight;
        break;
    }
    switch (m_vertical) {
    case TTextVerticalAlignment::tvaTop:
        flags |= Qt::AlignTop;
        break;
    case TTextVerticalAlignment::tvaCenter:
        flags |= Qt::AlignVCenter;
        break;
    case TTextVerticalAlignment::tvaBottom:
        flags |= Qt::AlignBottom;
        break;
    }
    return flags;
}

QRect TBrenvikCheckBox::indicatorRect() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect r = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    int top = r.top();
    if (m_vertical == TTextVerticalAlignment::tvaCenter)
        top = (height() - r.height()) / 2;
    else if (m_vertical == TTextVerticalAlignment::tvaBottom)
        top = height() - r.height();
    return QRect(r.left(), top, r.width(), r.height());
}

QRect TBrenvikCheckBox::textRect(int width, int height) const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // right() is the last pixel inside the indicator, hence the + 1. An indicator at 0 that is 13
    // wide, with a spacing of 6, gives 12 + 6 + 1 = 19.
    const int left = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this).right() +
                     style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this) + 1;
    // The width stays at least 1 even when the control is narrower than the indicator and its
    // spacing.
    return QRect(left, 0, std::max(width - left, 1), height);
}

QSize TBrenvikCheckBox::sizeHint() const {
    const QSize base = QCheckBox::sizeHint();
    // The wrapped hint keeps the base width and only raises the height to what the caption needs
    // at that width.
    return m_wordWrap ? QSize(base.width(), std::max(base.height(), heightForWidth(base.width()))) : base;
}

QSize TBrenvikCheckBox::minimumSizeHint() const {
    // A small minimum width lets a layout squeeze the control so that the caption wraps; the base
    // minimum would follow the unwrapped text.
    return m_wordWrap ? QSize(indicatorRect().width() + 20, QCheckBox::minimumSizeHint().height())
                      : QCheckBox::minimumSizeHint();
}

int TBrenvikCheckBox::heightForWidth(int width) const {
    // The area is far taller than a caption needs, so only the width limits the wrapping.
    const QRect area = textRect(width, 10000);
    const QRect needed = fontMetrics().boundingRect(area, TextFlags(), text());
    // The taller of caption and indicator decides: 30 and 13 give 32.
    return std::max(needed.height(), indicatorRect().height()) + 2;
}

void TBrenvikCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // Only the rectangle is replaced; the checked, enabled and hover states set by
    // initStyleOption() still reach the style.
    opt.rect = indicatorRect();
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, opt);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(textRect(width(), height()), TextFlags(), text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect(width(), height());
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool TBrenvikCheckBox::hitButton(const QPoint& pos) const {
    // The whole control reacts to a click, including the empty space beside a short or wrapped
    // caption.
    return rect().contains(pos);
}

} // namespace cv
