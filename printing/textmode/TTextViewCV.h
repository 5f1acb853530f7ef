// SPDX-License-Identifier: LicenseRef-Corvantis
// The text page view: shows the pages of the text-mode engine as a dot-matrix printer would print
// them. Each page's bytes are read with the printer codes of the engine that made them and drawn in
// a monospaced font on a white page picture, 4 pixels per millimetre, which can be zoomed, scrolled
// and dragged.
#pragma once

#include "printing/textmode/TLinePrinterCV.h"
#include "printing/textmode/TextPrinterCodes.h"

#include <QFrame>
#include <QImage>
#include <QList>
#include <QString>
#include <array>

class QScrollBar;

namespace cv {

enum class TStretchFilter { sfNearest, sfLinear, sfLinear2, sfSpline };

// One screen font of the view: its size in points and how far a character advances, in pixels.
struct TTVFont {
    quint16 Size;
    QString Name;
    double CharWidth;
    double LineHeight;
};

class TTextViewPicture;

class TTextViewCV : public QFrame {
    Q_OBJECT
public:
    static constexpr int PixelsPerMm = 4;
    static constexpr double LinePixels = 16.8;
    enum FontRole { Normal, Condensed, DoubleWidth, DoubleHeight, DoubleWidthHeight, Elite, EliteCondensed };

    explicit TTextViewCV(QWidget* parent = nullptr);
    ~TTextViewCV() override;

    quint16 Zoom() const { return m_zoom; }
    void SetZoom(quint16 zoom);
    int PageWidth() const { return m_pageWidth; }
    // Both setters redraw an empty page; the new size takes effect at the next Clear.
    void SetPageWidth(int mm);
    int PageHeight() const { return m_pageHeight; }
    void SetPageHeight(int mm);
    TStretchFilter ViewQuality() const { return m_quality; }
    void SetViewQuality(TStretchFilter quality);

    // The codes and the letter table of the engine whose pages follow.
    void SetPrinterCodes(const TTextPrinterCodes& codes, TCodepage codepage);

    void Clear();
    // Appends a page of the first `length` bytes (all of them when negative); nothing for 0.
    void AddPage(const QByteArray& bytes, int length = -1);
    int PageCount() const { return int(m_pages.size()); }
    int CurrentPage() const { return m_current; }
    // Shows page n, clamped to 1 .. PageCount(), and makes it the current page.
    void ShowPage(int page);
    // Shows page n when it exists.
    void GoToPage(int page);
    void NextPage();
    void PriorPage();
    // Resets the attributes, draws an empty page and goes to page 1.
    void Reset();

    static const std::array<TTVFont, 7>& Fonts();

    // What the last drawing put on the picture: each character, where and in which font.
    struct DrawnChar {
        QChar ch;
        int x;
        int y;
        FontRole font;
        bool bold;
        bool doubleStrike;
    };
    const QList<DrawnChar>& DrawnChars() const { return m_drawn; }
    const QImage& Bitmap() const { return m_bitmap; }
    // The page picture's control and the bars, for the preview's layout and the tests.
    QWidget* Picture() const;
    QScrollBar* HorizontalBar() const { return m_hbar; }
    QScrollBar* VerticalBar() const { return m_vbar; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TTextViewPicture;
    void drawPage(int page);
    void drawEmpty();
    void resetAttributes();
    void applyAttribute(TPrinterAttribute attribute);
    FontRole fontRole() const;
    QChar letterOf(uchar byte) const;
    void updateBars();
    void scrollPicture();
    void layoutChildren();
    void dragTo(const QPoint& point);

    quint16 m_zoom = 100;
    int m_pageWidth = 210;
    int m_pageHeight = 297;
    TStretchFilter m_quality = TStretchFilter::sfLinear;
    TTextPrinterCodes m_codes;
    TCodepage m_codepage = TCodepage::none;
    QList<QByteArray> m_pages;
    int m_current = 1;
    QSize m_pixels{840, 1188};
    QImage m_bitmap;
    QList<DrawnChar> m_drawn;

    bool m_condensed = false;
    bool m_doubleWidth = false;
    bool m_doubleHeight = false;
    bool m_bold = false;
    bool m_doubleStrike = false;
    int m_pitch = 10;

    QFrame* m_panel;
    TTextViewPicture* m_picture;
    QScrollBar* m_vbar;
    QScrollBar* m_hbar;
    bool m_dragging = false;
    bool m_dragBusy = false;
    QPoint m_dragStart;
};

} // namespace cv
