// SPDX-License-Identifier: LicenseRef-Corvantis
// The rich-text panel: a stored text keeps its fonts, styles, colours, alignment, indents and bullets
// through the stored form (Qt rich text) and a plain value is read as plain text; two editors share
// the tool bar; the style shortcut and the button toggle once; the ruler's markers keep the following
// lines inside the text area and the first-line marker takes the left one with it; the undo caption
// names the last edit; the caret line reads "Sor: %3d  Oszlop: %3d"; the style buttons show the first
// letter of their caption in the window's language.
#include "common/TRichEditPanel.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

using namespace cv;

class TestRichEditPanel : public QObject {
    Q_OBJECT

    static QTextCursor select(QTextEdit* editor, int from, int to) {
        QTextCursor c(editor->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        editor->setTextCursor(c);
        return c;
    }

private slots:
    void storedTextKeepsItsFormatting() {
        TRichEditPanel panel;
        QTextEdit* editor = panel.Editor(0);
        editor->setPlainText(QStringLiteral("Fizetési feltételek\nElső pont\nMásodik pont"));
        QTextCursor c = select(editor, 0, 8);
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("Courier New")});
        f.setFontPointSize(14);
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontUnderline(true);
        f.setForeground(QColor(128, 0, 0));
        f.setBackground(QColor(255, 255, 0));
        c.mergeCharFormat(f);
        QTextBlockFormat centred = c.blockFormat();
        centred.setAlignment(Qt::AlignHCenter);
        centred.setLeftMargin(30);
        centred.setTextIndent(-12);
        centred.setRightMargin(9);
        c.setBlockFormat(centred);
        QTextCursor list(editor->document()->findBlockByNumber(1));
        QTextList* bulleted = list.createList(QTextListFormat::ListDisc);
        bulleted->add(editor->document()->findBlockByNumber(2));

        QTextEdit copy;
        TRichEditPanel::LoadStored(&copy, TRichEditPanel::ToStored(editor));
        QTextCursor read(copy.document());
        read.setPosition(3);
        const QTextCharFormat g = read.charFormat();
        QCOMPARE(g.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
        QCOMPARE(g.fontPointSize(), 14.0);
        QCOMPARE(g.fontWeight(), int(QFont::Bold));
        QVERIFY(g.fontItalic());
        QVERIFY(g.fontUnderline());
        QCOMPARE(g.foreground().color(), QColor(128, 0, 0));
        QCOMPARE(g.background().color(), QColor(255, 255, 0));
        read.setPosition(12);
        QVERIFY(!read.charFormat().fontItalic());
        const QTextBlockFormat b = copy.document()->firstBlock().blockFormat();
        QCOMPARE(b.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(b.leftMargin(), 30.0);
        QCOMPARE(b.textIndent(), -12.0);
        QCOMPARE(b.rightMargin(), 9.0);
        QTextList* bullets = copy.document()->findBlockByNumber(1).textList();
        QVERIFY(bullets);
        QCOMPARE(bullets->format().style(), QTextListFormat::ListDisc);
        QCOMPARE(bullets->count(), 2);
        QCOMPARE(copy.toPlainText(), editor->toPlainText());
    }

    // A stored value that is not rich text is the text itself, markup-like characters included.
    void plainValueIsReadAsPlainText() {
        QTextEdit editor;
        TRichEditPanel::LoadStored(&editor, QStringLiteral("Fizetés 8 napon belül, ha összeg < 5 & > 1"));
        QCOMPARE(editor.toPlainText(), QStringLiteral("Fizetés 8 napon belül, ha összeg < 5 & > 1"));
    }

    // The tool bar follows the editor entered; the shortcut and the button each toggle bold once.
    void twoEditorsShareTheToolBar() {
        TRichEditPanel panel;
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.Editor(0)->setPlainText(QStringLiteral("alsó szöveg"));
        panel.SetText(1, QStringLiteral("<p><b>felső</b> szöveg</p>"));
        panel.Editor(1)->setFocus();
        select(panel.Editor(1), 0, 2);
        QCOMPARE(panel.CurrentIndex(), 1);
        QVERIFY(panel.BoldBtn->isChecked());
        panel.Editor(0)->setFocus();
        select(panel.Editor(0), 0, 4);
        QCOMPARE(panel.CurrentIndex(), 0);
        QVERIFY(!panel.BoldBtn->isChecked());
        QTest::keyClick(panel.Editor(0), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(panel.BoldBtn->isChecked());
        QCOMPARE(panel.Editor(0)->textCursor().charFormat().fontWeight(), int(QFont::Bold));
        panel.BoldBtn->click();
        QVERIFY(!panel.BoldBtn->isChecked());
        QCOMPARE(panel.Editor(0)->textCursor().charFormat().fontWeight(), int(QFont::Normal));
        // Nothing selected: the word at the caret takes the style.
        QTextCursor caret(panel.Editor(0)->document());
        caret.setPosition(7);
        panel.Editor(0)->setTextCursor(caret);
        panel.ItalicBtn->click();
        QTextCursor word(panel.Editor(0)->document());
        word.setPosition(6);
        QVERIFY(word.charFormat().fontItalic());
        word.setPosition(2);
        QVERIFY(!word.charFormat().fontItalic());
    }

    void rulerMarkers() {
        TRichEditRuler ruler(QStringLiteral("Ruler1"));
        ruler.resize(400, 26);
        ruler.SetEdges(6, 394);
        ruler.SetIndents(24, 48, 0);
        // The left marker left of the first-line marker: negative left indent down to minus the
        // first-line indent, never further.
        ruler.DropMarker(TRichEditRuler::LeftInd, 6 + TRichEditRuler::PointsToPixels(12));
        QCOMPARE(ruler.LeftIndent(), 12.0);
        ruler.DropMarker(TRichEditRuler::LeftInd, -40);
        QCOMPARE(ruler.LeftIndent(), 0.0);
        QCOMPARE(ruler.FirstIndent(), 24.0);
        // The first-line marker takes the left one with it.
        ruler.DropMarker(TRichEditRuler::FirstInd, 6 + TRichEditRuler::PointsToPixels(36));
        QCOMPARE(ruler.FirstIndent(), 36.0);
        QCOMPARE(ruler.LeftIndent(), 36.0);
        // Off the ruler on the right: the marker stops at its end.
        ruler.DropMarker(TRichEditRuler::RightInd, 900);
        QCOMPARE(ruler.RightIndent(), 0.0);
        ruler.DropMarker(TRichEditRuler::RightInd, 394 - TRichEditRuler::PointsToPixels(18));
        QCOMPARE(ruler.RightIndent(), 18.0);
    }

    // A dropped marker sets the paragraph's indents: the following lines at the left margin, the first
    // line indented from it.
    void droppedMarkerSetsTheParagraph() {
        TRichEditPanel panel(1);
        panel.Editor(0)->setPlainText(QStringLiteral("Egy bekezdés"));
        TRichEditRuler* ruler = panel.Ruler(0);
        // Without indents the first-line marker stands at the text area's left edge.
        const int edge = ruler->MarkerPosition(TRichEditRuler::FirstInd);
        ruler->DropMarker(TRichEditRuler::FirstInd, edge + TRichEditRuler::PointsToPixels(30));
        ruler->DropMarker(TRichEditRuler::LeftInd, edge + TRichEditRuler::PointsToPixels(12));
        const QTextBlockFormat f = panel.Editor(0)->textCursor().blockFormat();
        QCOMPARE(f.leftMargin(), 12.0);
        QCOMPARE(f.textIndent(), 18.0);
    }

    void undoCaptionNamesTheEdit() {
        TRichEditPanel panel(1);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.Editor(0)->setFocus();
        QTest::keyClicks(panel.Editor(0), QStringLiteral("abc"));
        QCOMPARE(panel.EditUndo->text(), QStringLiteral("Visszavonás : beírás"));
        QTest::keyClick(panel.Editor(0), Qt::Key_Backspace);
        QCOMPARE(panel.EditUndo->text(), QStringLiteral("Visszavonás : törlés"));
        panel.EditUndo->trigger();
        QCOMPARE(panel.EditRedo->text(), QStringLiteral("Visszaállítás : törlés"));
        QCOMPARE(panel.EditUndo->text(), QStringLiteral("Visszavonás : beírás"));
    }

    void styleButtonsShowTheLetterOfTheLanguage() {
        TRichEditPanel panel;
        const struct {
            const char* bold;
            const char* italic;
            const char* underline;
            const char* letters;
        } languages[] = {{"Félkövér", "Dőlt", "Aláhúzott", "FDA"},
                         {"Bold", "Italic", "Underline", "BIU"},
                         {"Fett", "Kursiv", "Unterstrichen", "FKU"}};
        for (const auto& l : languages) {
            panel.ActBold->setText(QString::fromUtf8(l.bold));
            panel.ActItalic->setText(QString::fromUtf8(l.italic));
            panel.ActUnderline->setText(QString::fromUtf8(l.underline));
            QCOMPARE(panel.BoldBtn->text() + panel.ItalicBtn->text() + panel.UnderlineBtn->text(),
                     QString::fromLatin1(l.letters));
            // The hint still names the style in full.
            QCOMPARE(panel.BoldBtn->toolTip(), QString::fromUtf8(l.bold));
        }
    }

    void caretLineAndColumn() {
        TRichEditPanel panel(1);
        panel.Editor(0)->setPlainText(QStringLiteral("első sor\nmásodik"));
        QTextCursor c(panel.Editor(0)->document());
        panel.Editor(0)->setTextCursor(c);
        QCOMPARE(panel.CaretText(), QStringLiteral("Sor:   1  Oszlop:   1"));
        c.setPosition(13);
        panel.Editor(0)->setTextCursor(c);
        QCOMPARE(panel.StatusPanel(0)->text(), QStringLiteral("Sor:   2  Oszlop:   5"));
    }
};

CV_TEST_MAIN(TestRichEditPanel)
#include "test_richeditpanel.moc"
