// SPDX-License-Identifier: LicenseRef-Corvantis
#include "PrintingTestSupport.h"
#include "printing/textmode/TTextViewCV.h"
#include "support/TestMain.h"

#include <QFontInfo>
#include <QScrollBar>

using namespace cv;
using cv::test::hex;

namespace {

// Feeds raw printer bytes to a text view and checks what it draws: the character, its pixel
// position and its font role, along with paging, zoom and dragging. Some cases go through show(),
// which replaces the view's content with one page and copies the drawn characters into simple
// records. The others work on the view directly, because they need several pages, vertical
// positions or the bold flags. Each case builds its own view, so no printer mode passes from one
// to the next.
struct Shown {
    QChar ch;
    int x;
    TTextViewCV::FontRole font;
};

// Clear() comes first so that the new page is page 1. One view can then be used for several byte
// strings in the same case.
QList<Shown> show(TTextViewCV& view, const QByteArray& page) {
    view.Clear();
    view.AddPage(page);
    view.ShowPage(1);
    QList<Shown> list;
    for (const TTextViewCV::DrawnChar& c : view.DrawnChars())
        list.append({c.ch, c.x, c.font});
    return list;
}

} // namespace

class TestTextView : public QObject {
    Q_OBJECT

private slots:
    void fontsOfThePrinter() {
        const auto& fonts = TTextViewCV::Fonts();
        const QList<double> widths{10.0, 5.97, 20.0, 10.0, 20.0, 8.33, 5.0};
        const QList<int> sizes{11, 9, 13, 15, 16, 10, 8};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(fonts[size_t(i)].CharWidth, widths[i]);
            QCOMPARE(int(fonts[size_t(i)].Size), sizes[i]);
            // Roles 3 and 4 are the tall ones, 33.6 = 2 x 16.8. Role 4 is also twice as wide as
            // role 0, 20 against 10.
            QCOMPARE(fonts[size_t(i)].LineHeight, i == 3 || i == 4 ? 33.6 : 16.8);
        }
        // The monospaced font is installed, so the page shows letters and not empty boxes.
        QCOMPARE(QFontInfo(QFont(fonts[0].Name)).family(), QStringLiteral("DejaVu Sans Mono"));
        TTextViewCV view;
        show(view, "ABC");
        int dark = 0;
        const QImage& page = view.Bitmap();
        // Three letters 10 wide starting at x = 20 end at 50, so this window holds them with a
        // small border.
        for (int y = 25; y < 55; ++y)
            for (int x = 18; x < 55; ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        QVERIFY(dark > 20);
    }

    void zoomStretchesThePicture() {
        TTextViewCV view;
        view.SetZoom(100);
        QCOMPARE(view.Picture()->size(), QSize(760, 1073));
        view.SetZoom(50);
        // Half the zoom is not half the picture: the width falls from 760 to 400, not to 380.
        QCOMPARE(view.Picture()->size(), QSize(400, 557));
        // The bitmap keeps its size, 4 pixels per millimetre.
        QCOMPARE(view.Bitmap().size(), QSize(840, 1188));
        view.SetPageWidth(100);
        // A new page width waits for the next Clear(). Until then the bitmap stays 840 wide,
        // afterwards it is 100 x 4 = 400.
        QCOMPARE(view.Bitmap().size(), QSize(840, 1188));
        view.Clear();
        QCOMPARE(view.Bitmap().size(), QSize(400, 1188));
    }

    void paging() {
        TTextViewCV view;
        for (const char* text : {"one", "two", "three"})
            view.AddPage(QByteArray(text));
        view.AddPage(QByteArray("ignored"), 0);
        QCOMPARE(view.PageCount(), 3);
        view.GoToPage(1);
        view.PriorPage();
        QCOMPARE(view.CurrentPage(), 1);
        view.NextPage();
        QCOMPARE(view.DrawnChars().value(0).ch, QChar(u't'));
        // The last page, then one back: the page before the last.
        view.ShowPage(3);
        view.PriorPage();
        QCOMPARE(view.CurrentPage(), 2);
        // ShowPage() takes a number past the end as the last page, while GoToPage(0) below leaves
        // the current page alone.
        view.ShowPage(99);
        QCOMPARE(view.CurrentPage(), 3);
        view.NextPage();
        QCOMPARE(view.CurrentPage(), 3);
        view.GoToPage(0);
        QCOMPARE(view.CurrentPage(), 3);
        view.Reset();
        QCOMPARE(view.CurrentPage(), 1);
    }

    void attributesChooseTheFont() {
        TTextViewCV view;
        QList<Shown> c = show(view, hex("0F") + "abc" + hex("12") + "d");
        QCOMPARE(c[0].font, TTextViewCV::Condensed);
        // Condensed characters advance by 5.97 from the margin at 20, so 25.97 and 31.94 are
        // rounded to 26 and 32.
        QCOMPARE((QList<int>{c[0].x, c[1].x, c[2].x}), (QList<int>{20, 26, 32}));
        QCOMPARE(c[3].font, TTextViewCV::Normal);
        QCOMPARE(c[3].x, 38); // 20 + 3 x 5.97
        // Elite and condensed combine into a role of their own. The closing 1B 57 01 follows the
        // last character and changes neither.
        c = show(view, hex("1B4D") + "a" + hex("0F") + "b" + hex("1B5701"));
        QCOMPARE(c[0].font, TTextViewCV::Elite);
        QCOMPARE(c[1].font, TTextViewCV::EliteCondensed);
        c = show(view, hex("1B5701 1B7701") + "a");
        QCOMPARE(c[0].font, TTextViewCV::DoubleWidthHeight);
        // Draft mode clears bold, double strike and the pitch, but keeps condensed.
        view.Clear();
        view.AddPage(hex("1B45 1B47 1B4D 0F 1B7800") + "x");
        view.ShowPage(1);
        const TTextViewCV::DrawnChar x = view.DrawnChars().value(0);
        QCOMPARE(x.font, TTextViewCV::Condensed);
        QVERIFY(!x.bold);
        QVERIFY(!x.doubleStrike);
    }

    void doubleHeightLineTakesTwoLines() {
        TTextViewCV view;
        // Double height is switched off before the line feed, so the advance has to come from what
        // the line holds and not from the mode in force at 0A. 63.6 is rounded to 64.
        view.AddPage(hex("1B7701") + "A" + hex("1B7700 0A 0D") + "B");
        view.ShowPage(1);
        QCOMPARE(view.DrawnChars().value(0).y, 30);
        QCOMPARE(view.DrawnChars().value(1).y, 64); // 30 + 2 x 16.8
    }

    void lettersOfThePrintersCodePage() {
        TTextViewCV view;
        view.SetPrinterCodes({}, TCodepage::cp852);
        QString text;
        for (const Shown& s : show(view, hex("99 8A EB FB 82 A0 92")))
            text += s.ch;
        QCOMPARE(text, QStringLiteral("ÖŐŰűéáÍ"));
        view.SetPrinterCodes({}, TCodepage::cpCWI);
        text.clear();
        for (const Shown& s : show(view, hex("A7 93 98 96 99 94 8D")))
            text += s.ch;
        QCOMPARE(text, QStringLiteral("ŐőŰűÖöÍ"));
    }

    void draggingMovesThePage() {
        TTextViewCV view;
        view.resize(320, 240);
        // The window is much smaller than the page, which gives both scroll bars room to move.
        view.show();
        view.AddPage("x");
        view.ShowPage(1);
        QVERIFY(view.VerticalBar()->isEnabled());
        QWidget* picture = view.Picture();
        QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QCOMPARE(picture->cursor().shape(), Qt::ClosedHandCursor);
        QTest::mouseMove(picture, QPoint(40, 30));
        QCOMPARE(view.VerticalBar()->value(), 40); // twice the distance, against the hand
        QCOMPARE(view.HorizontalBar()->value(), 10);
        QVERIFY(picture->y() < 12);
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
        QCOMPARE(picture->cursor().shape(), Qt::OpenHandCursor);
    }
};

CV_TEST_MAIN(TestTextView)
#include "test_textview.moc"
