// SPDX-License-Identifier: LicenseRef-Corvantis
// A check box whose caption can wrap and be aligned horizontally and vertically.
#pragma once

#include <QCheckBox>

namespace cv {

// Declares a check box that takes over size calculation, painting and hit testing from QCheckBox
// so that its caption can wrap and be aligned. The two alignments and the wrap flag are the whole
// layout state, and they change only through setters that refresh the layout.
enum class TTextHorizontalAlignment { thaLeft, thaCenter, thaRight };
enum class TTextVerticalAlignment { tvaTop, tvaCenter, tvaBottom };

class TBrenvikCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TBrenvikCheckBox(const QString& name, QWidget* parent = nullptr);

    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wrap);
    TTextHorizontalAlignment TextHorizontalAlignment() const { return m_horizontal; }
    void SetTextHorizontalAlignment(TTextHorizontalAlignment alignment);
    TTextVerticalAlignment TextVerticalAlignment() const { return m_vertical; }
    void SetTextVerticalAlignment(TTextVerticalAlignment alignment);
    // The flags the caption is drawn with.
    int TextFlags() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A layout asks for heightForWidth() only when this is true, so it follows the wrap flag.
    bool hasHeightForWidth() const override { return m_wordWrap; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // Called by the setters after the new value is stored, since it reads m_wordWrap.
    void rebuild();
    QRect indicatorRect() const;
    QRect textRect(int width, int height) const;

    bool m_wordWrap = false;
    TTextHorizontalAlignment m_horizontal = TTextHorizontalAlignment::thaLeft;
    TTextVerticalAlignment m_vertical = TTextVerticalAlignment::tvaCenter;
    // True only while rebuild() runs; a setter called then drops its value and does not postpone
    // it.
    bool m_rebuilding = false;
};

} // namespace cv
