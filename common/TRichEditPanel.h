// SPDX-License-Identifier: LicenseRef-Corvantis
// A rich-text editing panel: one or two editors over QTextDocument that share one formatting tool
// bar, one edit menu and the two colour menus; above each editor a ruler with its first-line, left
// and right indent markers, below it a status line with the caret's line and column. The tool bar
// mirrors the current editor's selection (the word at the caret when nothing is selected) and
// changes it; the undo and redo captions name the kind of the last edit. Texts are stored as Qt rich
// text (QTextDocument HTML); a stored value that is not rich text is read as plain text.
#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMenu;
class QTextBlockFormat;
class QTextCharFormat;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace cv {

// The ruler of one editor. Indents are points; 4/3 ruler pixels make one point. The first-line marker
// stands at the first line's indent, the left marker where the following lines start, the right
// marker at the right indent from the right edge; the editor's text area starts at leftEdge and ends
// at rightEdge (ruler pixels).
class TRichEditRuler : public QWidget {
    Q_OBJECT
public:
    enum Marker { FirstInd, LeftInd, RightInd };
    explicit TRichEditRuler(const QString& name, QWidget* parent = nullptr);

    static int PointsToPixels(double points);
    static double PixelsToPoints(int pixels);

    // The paragraph's indents: where its first line starts, where the others start (both from the
    // text area's left edge) and the right indent.
    void SetIndents(double first, double left, double right);
    void SetEdges(int leftEdge, int rightEdge);
    // The centre of a marker in ruler pixels.
    int MarkerPosition(Marker marker) const;
    // A marker dropped with its centre at x: the new indents by the marker's rule (the following lines
    // never start left of the text area; the first-line marker takes the left marker with it).
    void DropMarker(Marker marker, int x);

    double FirstIndent() const { return m_first; }
    double LeftIndent() const { return m_left; }
    double RightIndent() const { return m_right; }

signals:
    void pressed();
    void indentsDropped(double first, double left, double right);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int clampedCentre(int x) const;
    double m_first = 0;
    double m_left = 0;
    double m_right = 0;
    int m_leftEdge = 6;
    int m_rightEdge = 300;
    int m_drag = -1;
    int m_dragX = 0;
};

class TRichEditPanel : public QWidget {
    Q_OBJECT
public:
    // The kinds of an undoable edit, named in the undo and redo captions.
    enum class EditKind { None, Typing, Deletion, DragDrop, Cut, Paste, Format };

    explicit TRichEditPanel(int editorCount = 2, QWidget* parent = nullptr);

    int EditorCount() const { return int(m_sets.size()); }
    QTextEdit* Editor(int index) const { return m_sets[index].editor; }
    TRichEditRuler* Ruler(int index) const { return m_sets[index].ruler; }
    QLabel* StatusPanel(int index) const { return m_sets[index].status; }
    // The caption above an editor (hidden while empty): what the text is for.
    QLabel* EditorCaption(int index) const { return m_sets[index].caption; }
    void SetEditorCaption(int index, const QString& caption);
    int CurrentIndex() const { return m_current; }
    QTextEdit* CurrentEditor() const { return m_sets[m_current].editor; }
    // An editor becomes current (entering it, pressing its ruler): the tool bar and the undo state
    // follow it.
    void Editor1Enter(int index);

    // The stored form of an editor's text, and reading a stored value into it.
    QString Text(int index) const;
    void SetText(int index, const QString& stored);
    static QString ToStored(const QTextEdit* editor);
    static void LoadStored(QTextEdit* editor, const QString& stored);

    // The tool bar mirrors the current editor's selection.
    void SelectionChange();
    // The undo and redo actions follow the current editor.
    void UpdateUndoState();
    // "Sor: %3d  Oszlop: %3d" of the current editor's caret.
    QString CaretText() const;
    // Paragraph dialog on the current paragraph.
    void ParagraphClick();
    // The colour menus' entries: 16 colours and the system text or window colour.
    static QList<qint64> MenuColors(bool background);
    static QColor ColorOf(qint64 color, bool background);

    QToolBar* FormatBar;
    QFontComboBox* FontCombo;
    QComboBox* FontSizeCombo;
    QToolButton* BoldBtn;
    QToolButton* ItalicBtn;
    QToolButton* UnderlineBtn;
    QToolButton* ColorBtn;
    QToolButton* BackgroundBtn;
    QToolBar* EditBar;
    QToolBar* AlignBar;
    QToolButton* LeftBtn;
    QToolButton* CenterBtn;
    QToolButton* RightBtn;
    QToolButton* ParagraphBtn;
    QToolButton* BulletsBtn;
    QToolButton* SuperscriptBtn;
    QToolButton* SubscriptBtn;
    QMenu* EditMenu;
    QMenu* ColorMenu;
    QMenu* BackgroundMenu;

    QAction* EditCut;
    QAction* EditCopy;
    QAction* EditPaste;
    QAction* EditUndo;
    QAction* EditRedo;
    QAction* ActSelectAll;
    QAction* ActBold;
    QAction* ActItalic;
    QAction* ActUnderline;
    QAction* ActParagraph;
    QAction* ActBullets;
    QAction* ActSuperscript;
    QAction* ActSubscript;
    QAction* ActLeft;
    QAction* ActCenter;
    QAction* ActRight;
    QAction* ActFont;
    QAction* ActColor;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct EditorSet {
        QTextEdit* editor = nullptr;
        TRichEditRuler* ruler = nullptr;
        QLabel* status = nullptr;
        QLabel* caption = nullptr;
        EditKind pending = EditKind::Typing;
        QList<EditKind> undo;
        QList<EditKind> redo;
    };
    QAction* newAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                       bool checkable);
    void mergeFormat(const QTextCharFormat& format);
    void setAlignment(Qt::Alignment alignment);
    void placeMarkers();
    void applyIndents(int index, double first, double left, double right);
    void fillColorMenu(QMenu* menu, bool background);
    static QString kindName(EditKind kind);

    QList<EditorSet> m_sets;
    int m_current = 0;
    bool m_updating = false;
};

} // namespace cv
