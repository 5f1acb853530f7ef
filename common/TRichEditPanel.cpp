// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TRichEditPanel.h"

#include "common/Messages.h"
#include "common/TParagraphForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"
#include "platform/TextFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Edits rich text in one or more editors, each with its own ruler, status line and undo names,
// under one shared set of actions. m_current tells which editor the actions work on; focus, a
// ruler press or a context menu changes it through Editor1Enter. After an edit, SelectionChange
// copies the caret's formats back to buttons, boxes and rulers, with m_updating set so that this
// starts no new edit. The kind of an edit is put into pending beforehand, and undoCommandAdded
// moves it to the list that names the undo hint.
constexpr int kRulerHeight = 26;
// Half a marker's width in pixels. It also keeps marker centres away from the ruler's ends and,
// plus 1, sets how near a press must be to grab a marker.
constexpr int kMarkerHalf = 5;
// The text area keeps this many pixels free on either side.
constexpr int kTextMargin = 6;

// A tool-bar picture: a short glyph, or the lines of an alignment or of a bulleted list.
QIcon glyphIcon(const QString& glyph, int style = 0) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    QFont font = QApplication::font();
    font.setPixelSize(14);
    // Styles 1, 2 and 3 draw the glyph bold, italic and underlined; the default 0 leaves it plain.
    font.setBold(style == 1);
    font.setItalic(style == 2);
    font.setUnderline(style == 3);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

// A style button (bold, italic, underline) shows its caption's first letter in the window's language:
// F, D, A in Hungarian, B, I, U in English, F, K, U in German. The letter is drawn again whenever the
// owning window's text rows rename the action; the button's text is the same letter.
void followCaptionLetter(QAction* action, int style) {
    // Captures by value, because the lambda lives on in the connection after this function has
    // returned.
    const auto draw = [action, style] {
        QString caption = action->text();
        // The accelerator sign goes first, or "&Bold" would give "&" instead of "B".
        caption.remove(QLatin1Char('&'));
        const QString letter = caption.trimmed().left(1).toUpper();
        if (letter.isEmpty() || action->iconText() == letter)
            return;
        // Both setters emit changed, which runs draw again. The icon text is set first so that the
        // nested call finds the same letter and returns; with the icon set first the calls would
        // never end.
        action->setIconText(letter);
        action->setIcon(glyphIcon(letter, style));
    };
    draw();
    QObject::connect(action, &QAction::changed, action, draw);
}

QIcon linesIcon(Qt::Alignment alignment, bool bullets) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    for (int i = 0; i < 4; ++i) {
        const int y = 4 + i * 4;
        // Long and short lines alternate, at y 4, 8, 12 and 16. A short line runs from 5 to 15
        // when centred and from 8 to 18 when aligned right.
        const int length = (i % 2) ? 10 : 16;
        int x = 2;
        // Bullets are tested first, so with them the alignment has no effect.
        if (bullets) {
            p.drawPoint(3, y);
            x = 6;
        } else if (alignment & Qt::AlignHCenter) {
            x = (20 - length) / 2;
        } else if (alignment & Qt::AlignRight) {
            x = 18 - length;
        }
        // The limit of 18 cuts the long bulleted lines, which would otherwise run from 6 to 22 and
        // leave the picture.
        p.drawLine(x, y, std::min(18, x + length), y);
    }
    return QIcon(pixmap);
}

// Two overlapping pages (copy) or a clipboard with a page (paste).
QIcon pagesIcon(bool paste) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    if (paste) {
        p.drawRect(3, 3, 11, 14);
        p.fillRect(6, 1, 6, 4, QApplication::palette().color(QPalette::ButtonText));
        // The front page is filled, so that the outline of the board behind it does not show
        // through.
        p.setBrush(QApplication::palette().color(QPalette::Base));
        p.drawRect(9, 8, 8, 10);
    } else {
        p.drawRect(2, 2, 9, 11);
        // Filled for the same reason as in the paste picture: the front page must cover the corner
        // of the back one.
        p.setBrush(QApplication::palette().color(QPalette::Base));
        p.drawRect(8, 7, 9, 11);
    }
    return QIcon(pixmap);
}

} // namespace

// --- ruler ---------------------------------------------------------------------------------------

TRichEditRuler::TRichEditRuler(const QString& name, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setFixedHeight(kRulerHeight);
    // Without tracking, move events arrive only while a mouse button is held, which is all that
    // dragging needs.
    setMouseTracking(false);
}

// Counts 96 pixels and 72 points to the inch, so 36 points become 48 pixels.
int TRichEditRuler::PointsToPixels(double points) {
    return int(std::lround(points * 4.0 / 3.0));
}

// Rounds to whole points: 10 pixels are 7.5 points and become 8, which is drawn at 11 pixels. A
// dropped marker may therefore settle slightly beside the mouse.
double TRichEditRuler::PixelsToPoints(int pixels) {
    return double(std::lround(pixels * 3.0 / 4.0));
}

// Takes points. The first-line value is counted from the text edge, not from the left indent. No
// signal is emitted, so the panel can refresh the ruler without starting an edit.
void TRichEditRuler::SetIndents(double first, double left, double right) {
    m_first = first;
    m_left = left;
    m_right = right;
    update();
}

// Takes pixels in the ruler's own coordinates, the two ends of the text area from which the
// indents are measured.
void TRichEditRuler::SetEdges(int leftEdge, int rightEdge) {
    m_leftEdge = leftEdge;
    m_rightEdge = rightEdge;
    update();
}

int TRichEditRuler::MarkerPosition(Marker marker) const {
    switch (marker) {
    case FirstInd:
        return m_leftEdge + PointsToPixels(m_first);
    case LeftInd:
        return m_leftEdge + PointsToPixels(m_left);
    case RightInd:
        // The right indent is measured inwards: with the edge at 500 and an indent of 36 points,
        // the marker stands at 500 - 48 = 452.
        return m_rightEdge - PointsToPixels(m_right);
    }
    return 0;
}

// The inner max keeps the upper bound from falling below the lower one, for which std::clamp is
// undefined. A ruler 8 pixels wide would give the bounds 5 and 3; the max makes both 5.
int TRichEditRuler::clampedCentre(int x) const {
    // A marker stays on the ruler: its left side not left of 0, its right side not beyond the end.
    return std::clamp(x, kMarkerHalf, std::max(kMarkerHalf, width() - kMarkerHalf));
}

// Turns a pixel position into indents, stores them and reports them to the panel. With the left
// edge at 10, a left marker dropped at 58 gives 48 pixels, or 36 points; a drop left of the edge
// gives 0.
void TRichEditRuler::DropMarker(Marker marker, int x) {
    x = clampedCentre(x);
    double first = m_first;
    double left = m_left;
    double right = m_right;
    switch (marker) {
    case RightInd:
        // Measured back from the right edge, and not below 0 when the marker is dropped beyond it.
        right = std::max(0.0, PixelsToPoints(m_rightEdge - x));
        break;
    case LeftInd:
        // The following lines start at most the first line's indent left of it: never left of the
        // text area.
        left = std::max(0.0, PixelsToPoints(x - m_leftEdge));
        break;
    case FirstInd:
        // The first-line marker takes the left marker with it.
        first = std::max(0.0, PixelsToPoints(x - m_leftEdge));
        // With both values equal, applyIndents gets a first-line indent of first - left = 0.
        left = first;
        break;
    }
    SetIndents(first, left, right);
    emit indentsDropped(first, left, right);
}

void TRichEditRuler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QColor ink = palette().color(QPalette::WindowText);
    p.setPen(ink);
    // The base line and a tick at every default tab stop (36 points).
    p.drawLine(m_leftEdge, height() - 9, std::max(m_leftEdge, m_rightEdge), height() - 9);
    // The step is 48 pixels: with the left edge at 10, the ticks stand at 10, 58, 106 and so on up
    // to the right edge.
    for (int x = m_leftEdge; x <= m_rightEdge; x += PointsToPixels(36))
        p.drawLine(x, height() - 12, x, height() - 6);
    auto triangle = [&](int centre, bool pointingDown) {
        // At the ruler's height of 26, the upper triangle covers y 1 to 8 and the lower ones 18 to
        // 25, so the first-line and left markers can share an x without covering each other.
        const int top = pointingDown ? 1 : height() - 8;
        QPolygon poly;
        if (pointingDown)
            poly << QPoint(centre - kMarkerHalf, top) << QPoint(centre + kMarkerHalf, top)
                 << QPoint(centre, top + 7);
        else
            poly << QPoint(centre - kMarkerHalf, top + 7) << QPoint(centre + kMarkerHalf, top + 7)
                 << QPoint(centre, top);
        p.setBrush(palette().button());
        p.drawPolygon(poly);
    };
    // A dragged marker is drawn at the mouse, the others at their stored indents. The array is
    // indexed by Marker, so its entries must stand in the order of the enum's values.
    const int positions[] = {m_drag == FirstInd ? m_dragX : MarkerPosition(FirstInd),
                             m_drag == LeftInd ? m_dragX : MarkerPosition(LeftInd),
                             m_drag == RightInd ? m_dragX : MarkerPosition(RightInd)};
    triangle(positions[FirstInd], true);
    triangle(positions[LeftInd], false);
    triangle(positions[RightInd], false);
    // The dotted guide is drawn only during a drag; -1 in m_drag means that no marker is held.
    if (m_drag >= 0) {
        p.setPen(QPen(ink, 1, Qt::DotLine));
        p.drawLine(m_dragX, 0, m_dragX, height());
    }
}

void TRichEditRuler::mousePressEvent(QMouseEvent* event) {
    // Emitted before the hit test: the panel answers by making this ruler's editor current, which
    // also places the markers from the caret's paragraph.
    emit pressed();
    const int x = int(event->position().x());
    // The halves separate markers that share an x: above the middle the first-line marker can be
    // grabbed, below it the left and right ones.
    const bool upper = event->position().y() < height() / 2;
    m_drag = -1;
    // A press up to 6 pixels from a marker's centre takes it. In the lower half the left marker is
    // tested first and wins where both are in reach.
    if (upper && std::abs(x - MarkerPosition(FirstInd)) <= kMarkerHalf + 1)
        m_drag = FirstInd;
    else if (!upper && std::abs(x - MarkerPosition(LeftInd)) <= kMarkerHalf + 1)
        m_drag = LeftInd;
    else if (!upper && std::abs(x - MarkerPosition(RightInd)) <= kMarkerHalf + 1)
        m_drag = RightInd;
    m_dragX = clampedCentre(x);
    update();
}

void TRichEditRuler::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag < 0)
        return;
    m_dragX = clampedCentre(int(event->position().x()));
    update();
}

void TRichEditRuler::mouseReleaseEvent(QMouseEvent* event) {
    if (m_drag < 0)
        return;
    const Marker marker = Marker(m_drag);
    // Cleared before the drop, so that the next paint uses the stored indents and no longer
    // m_dragX. The marker was saved above for this reason.
    m_drag = -1;
    DropMarker(marker, int(event->position().x()));
}

// --- panel ---------------------------------------------------------------------------------------

QAction* TRichEditPanel::newAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                                   bool checkable) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // The shortcuts work only while the focus is inside this panel, so they do not clash with
    // those of another panel in the same window.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setCheckable(checkable);
    // The owning window's text rows name the actions.
    DeclareTextKind(action, TextKind::Caption);
    // The panel itself must hold the action, otherwise the shortcut context would have no widget
    // to refer to.
    addAction(action);
    return action;
}

TRichEditPanel::TRichEditPanel(int editorCount, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("RichEditPanel"));
    EditCut = newAction("EditCut", QStringLiteral("&Kivágás"), QKeySequence(Qt::CTRL | Qt::Key_X), false);
    EditCopy = newAction("EditCopy", QStringLiteral("&Másolás"), QKeySequence(Qt::CTRL | Qt::Key_C), false);
    EditPaste =
        newAction("EditPaste", QStringLiteral("&Beillesztés"), QKeySequence(Qt::CTRL | Qt::Key_V), false);
    EditUndo =
        newAction("EditUndo", QStringLiteral("Visszavonás"), QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    EditRedo =
        newAction("EditRedo", QStringLiteral("Visszaállítás"), QKeySequence(Qt::CTRL | Qt::Key_Y), false);
    ActSelectAll = newAction("ActSelectAll", QStringLiteral("Mindet kijelöli"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), false);
    ActBold = newAction("ActBold", QStringLiteral("Félkövér"), QKeySequence(Qt::CTRL | Qt::Key_F), true);
    ActItalic = newAction("ActItalic", QStringLiteral("Dőlt"), QKeySequence(Qt::CTRL | Qt::Key_D), true);
    ActUnderline =
        newAction("ActUnderline", QStringLiteral("Aláhúzott"), QKeySequence(Qt::CTRL | Qt::Key_A), true);
    ActParagraph = newAction("ActParagraph", QStringLiteral("Bekezdés formátuma..."), {}, false);
    ActBullets = newAction("ActBullets", QStringLiteral("Jelek"), {}, true);
    ActSuperscript = newAction("ActSuperscript", QStringLiteral("x²"), {}, true);
    ActSubscript = newAction("ActSubscript", QStringLiteral("x₂"), {}, true);
    ActLeft =
        newAction("ActLeft", QStringLiteral("Balra igazítás"), QKeySequence(Qt::CTRL | Qt::Key_L), true);
    ActCenter =
        newAction("ActCenter", QStringLiteral("Középre igazítás"), QKeySequence(Qt::CTRL | Qt::Key_E), true);
    ActRight =
        newAction("ActRight", QStringLiteral("Jobbra igazítás"), QKeySequence(Qt::CTRL | Qt::Key_R), true);
    ActFont = newAction("ActFont", QStringLiteral("Betűtípus..."), {}, false);
    ActColor = newAction("ActColor", QStringLiteral("Betűszín..."), {}, false);
    // An action group is exclusive by default, so checking one alignment unchecks the other two.
    auto* alignment = new QActionGroup(this);
    for (QAction* a : {ActLeft, ActCenter, ActRight})
        alignment->addAction(a);
    // Superscript and subscript exclude each other but may both be off.
    auto* script = new QActionGroup(this);
    script->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    script->addAction(ActSuperscript);
    script->addAction(ActSubscript);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bars = new QHBoxLayout;
    FormatBar = new QToolBar(this);
    FormatBar->setObjectName(QStringLiteral("FormatBar"));
    FontCombo = new QFontComboBox(this);
    FontCombo->setObjectName(QStringLiteral("FontCombo"));
    FontSizeCombo = new QComboBox(this);
    FontSizeCombo->setObjectName(QStringLiteral("FontSizeCombo"));
    // Sizes outside the list can be typed; they arrive through textActivated further down.
    FontSizeCombo->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        FontSizeCombo->addItem(QString::number(size));
    FormatBar->addWidget(FontCombo);
    FormatBar->addWidget(FontSizeCombo);
    auto addButton = [](QToolBar* bar, QAction* action, const char* name) {
        bar->addAction(action);
        // The bar creates a QToolButton for a plain action, which is what the cast relies on. It
        // must come after addAction, as the button does not exist before.
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        button->setObjectName(QLatin1String(name));
        return button;
    };
    BoldBtn = addButton(FormatBar, ActBold, "BoldBtn");
    ItalicBtn = addButton(FormatBar, ActItalic, "ItalicBtn");
    UnderlineBtn = addButton(FormatBar, ActUnderline, "UnderlineBtn");
    ColorMenu = new QMenu(this);
    ColorMenu->setObjectName(QStringLiteral("ColorMenu"));
    BackgroundMenu = new QMenu(this);
    BackgroundMenu->setObjectName(QStringLiteral("BackgroundMenu"));
    // The menus are filled before an editor exists. That works because their handlers ask for the
    // current editor only when they run.
    fillColorMenu(ColorMenu, false);
    fillColorMenu(BackgroundMenu, true);
    ColorBtn = new QToolButton(this);
    ColorBtn->setObjectName(QStringLiteral("ColorBtn"));
    ColorBtn->setText(QStringLiteral("A"));
    ColorBtn->setMenu(ColorMenu);
    ColorBtn->setPopupMode(QToolButton::InstantPopup);
    BackgroundBtn = new QToolButton(this);
    BackgroundBtn->setObjectName(QStringLiteral("BackgroundBtn"));
    BackgroundBtn->setText(QStringLiteral("▇"));
    BackgroundBtn->setMenu(BackgroundMenu);
    BackgroundBtn->setPopupMode(QToolButton::InstantPopup);
    FormatBar->addWidget(ColorBtn);
    FormatBar->addWidget(BackgroundBtn);
    EditBar = new QToolBar(this);
    EditBar->setObjectName(QStringLiteral("EditBar"));
    for (QAction* a : {EditCut, EditCopy, EditPaste, EditUndo, EditRedo})
        EditBar->addAction(a);
    AlignBar = new QToolBar(this);
    AlignBar->setObjectName(QStringLiteral("AlignBar"));
    LeftBtn = addButton(AlignBar, ActLeft, "LeftBtn");
    CenterBtn = addButton(AlignBar, ActCenter, "CenterBtn");
    RightBtn = addButton(AlignBar, ActRight, "RightBtn");
    ParagraphBtn = addButton(AlignBar, ActParagraph, "ParagraphBtn");
    BulletsBtn = addButton(AlignBar, ActBullets, "BulletsBtn");
    SuperscriptBtn = addButton(AlignBar, ActSuperscript, "SuperscriptBtn");
    SubscriptBtn = addButton(AlignBar, ActSubscript, "SubscriptBtn");
    // Pictures on the tool bars; the captions stay for the menu and the hints.
    followCaptionLetter(ActBold, 1);
    followCaptionLetter(ActItalic, 2);
    followCaptionLetter(ActUnderline, 3);
    ActSuperscript->setIcon(glyphIcon(QStringLiteral("x²")));
    ActSubscript->setIcon(glyphIcon(QStringLiteral("x₂")));
    ActLeft->setIcon(linesIcon(Qt::AlignLeft, false));
    ActCenter->setIcon(linesIcon(Qt::AlignHCenter, false));
    ActRight->setIcon(linesIcon(Qt::AlignRight, false));
    ActBullets->setIcon(linesIcon(Qt::AlignLeft, true));
    ActParagraph->setIcon(glyphIcon(QStringLiteral("¶")));
    // The theme's icon is preferred; the drawn one is the fallback where the theme has none.
    EditCut->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut"), glyphIcon(QStringLiteral("✂"))));
    EditCopy->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy"), pagesIcon(false)));
    EditPaste->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste"), pagesIcon(true)));
    EditUndo->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    EditRedo->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    for (QToolBar* bar : {FormatBar, EditBar, AlignBar}) {
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(20, 20));
    }
    FontCombo->setMaximumWidth(180);
    bars->addWidget(FormatBar);
    bars->addStretch();
    auto* secondRow = new QHBoxLayout;
    secondRow->addWidget(EditBar);
    secondRow->addWidget(AlignBar);
    secondRow->addStretch();
    layout->addLayout(bars);
    layout->addLayout(secondRow);

    EditMenu = new QMenu(this);
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    EditMenu->addActions({EditCut, EditCopy, EditPaste});
    EditMenu->addSeparator();
    EditMenu->addActions({ActFont, ActColor});
    EditMenu->addSeparator();
    // A separate action gives the menu entry its own caption, while ActBullets does the work.
    auto* bulletItem = new QAction(QStringLiteral("Jelstílus"), this);
    bulletItem->setObjectName(QStringLiteral("JelstilusItem"));
    DeclareTextKind(bulletItem, TextKind::Caption);
    bulletItem->setCheckable(true);
    // trigger() toggles ActBullets and runs its handler, just like a click on the button.
    connect(bulletItem, &QAction::triggered, ActBullets, [this] { ActBullets->trigger(); });
    // Copies the state back to the menu entry. setChecked does not emit triggered, so the two
    // connections do not form a loop.
    connect(ActBullets, &QAction::toggled, bulletItem, &QAction::setChecked);
    EditMenu->addActions({ActParagraph, bulletItem, ActSelectAll});

    // At least one editor is made, even for a count of 0 or less, because the actions and the
    // closing Editor1Enter(0) need a current one.
    for (int i = 0; i < std::max(1, editorCount); ++i) {
        EditorSet set;
        set.ruler = new TRichEditRuler(QStringLiteral("Ruler%1").arg(i + 1), this);
        set.editor = new QTextEdit(this);
        set.editor->setObjectName(QStringLiteral("Editor%1").arg(i + 1));
        set.editor->setAcceptRichText(true);
        // Keys and focus arrive at the editor, but drops and mouse context menus at its viewport,
        // so both are watched.
        set.editor->installEventFilter(this);
        set.editor->viewport()->installEventFilter(this);
        set.editor->document()->setDocumentMargin(kTextMargin);
        set.status = new QLabel(this);
        set.status->setObjectName(QStringLiteral("StatusBar%1").arg(i + 1));
        set.status->setMinimumWidth(120);
        set.caption = new QLabel(this);
        set.caption->setObjectName(QStringLiteral("EditorCaption%1").arg(i + 1));
        set.caption->hide();
        layout->addWidget(set.caption);
        layout->addWidget(set.ruler);
        layout->addWidget(set.editor, 1);
        layout->addWidget(set.status);
        // The list keeps a copy and may move its entries as it grows, so the handlers below
        // capture the index and not a reference to the entry.
        m_sets.append(set);
        QTextEdit* editor = set.editor;
        // Changes in an editor that is not current are ignored, because the buttons show the state
        // of the current one.
        connect(editor, &QTextEdit::cursorPositionChanged, this, [this, i] {
            if (i == m_current)
                SelectionChange();
        });
        connect(editor, &QTextEdit::selectionChanged, this, [this, i] {
            if (i == m_current)
                SelectionChange();
        });
        // Runs once for each new undo step, so the list gains one name per step. Typing that is
        // merged into the previous step adds none. A new edit makes the redo steps void, so their
        // names go too, and pending falls back to typing.
        connect(editor->document(), &QTextDocument::undoCommandAdded, this, [this, i] {
            EditorSet& s = m_sets[i];
            s.undo.append(s.pending);
            s.redo.clear();
            s.pending = EditKind::Typing;
            if (i == m_current)
                UpdateUndoState();
        });
        // Undo and redo change the contents without adding a step, so the hints are refreshed from
        // here as well.
        connect(editor->document(), &QTextDocument::contentsChanged, this, [this, i] {
            if (i == m_current)
                UpdateUndoState();
        });
        // The editor becomes current before it gets the focus, so the markers are up to date when
        // the ruler tests the press.
        connect(set.ruler, &TRichEditRuler::pressed, this, [this, i] {
            Editor1Enter(i);
            Editor(i)->setFocus();
        });
        connect(set.ruler, &TRichEditRuler::indentsDropped, this,
                [this, i](double first, double left, double right) { applyIndents(i, first, left, right); });
    }

    connect(EditCut, &QAction::triggered, this, [this] {
        // Must be set before cut(), because the undo step is added, and its name taken from
        // pending, during that call.
        m_sets[m_current].pending = EditKind::Cut;
        CurrentEditor()->cut();
    });
    connect(EditCopy, &QAction::triggered, this, [this] { CurrentEditor()->copy(); });
    connect(EditPaste, &QAction::triggered, this, [this] {
        m_sets[m_current].pending = EditKind::Paste;
        CurrentEditor()->paste();
    });
    connect(EditUndo, &QAction::triggered, this, [this] {
        EditorSet& s = m_sets[m_current];
        // Without this test a name would move to the redo list although nothing was undone.
        if (!s.editor->document()->isUndoAvailable())
            return;
        // The name moves before undo() runs, since the contents change during that call already
        // refreshes the hints from these lists. An empty list costs only the name; the undo still
        // takes place.
        if (!s.undo.isEmpty())
            s.redo.append(s.undo.takeLast());
        s.editor->undo();
        UpdateUndoState();
        SelectionChange();
    });
    connect(EditRedo, &QAction::triggered, this, [this] {
        EditorSet& s = m_sets[m_current];
        if (!s.editor->document()->isRedoAvailable())
            return;
        // The mirror of undo: the name returns to the undo list before redo() changes the
        // contents.
        if (!s.redo.isEmpty())
            s.undo.append(s.redo.takeLast());
        s.editor->redo();
        UpdateUndoState();
        SelectionChange();
    });
    connect(ActSelectAll, &QAction::triggered, this, [this] { CurrentEditor()->selectAll(); });
    // Connects a checkable action to a single-property change. The format starts empty and apply
    // sets one property in it, so that merging leaves the text's other attributes alone.
    auto style = [this](QAction* action, auto apply) {
        connect(action, &QAction::triggered, this, [this, action, apply] {
            if (m_updating)
                return;
            QTextCharFormat f;
            apply(f, action->isChecked());
            mergeFormat(f);
        });
    };
    style(ActBold, [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    style(ActItalic, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
    style(ActUnderline, [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
    style(ActSuperscript, [](QTextCharFormat& f, bool on) {
        // Both script buttons write the same property, so switching one on replaces the other, and
        // switching it off returns the text to the normal line.
        f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    });
    style(ActSubscript, [](QTextCharFormat& f, bool on) {
        f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
    });
    connect(ActLeft, &QAction::triggered, this, [this] { setAlignment(Qt::AlignLeft); });
    connect(ActCenter, &QAction::triggered, this, [this] { setAlignment(Qt::AlignHCenter); });
    connect(ActRight, &QAction::triggered, this, [this] { setAlignment(Qt::AlignRight); });
    connect(ActBullets, &QAction::triggered, this, [this](bool on) {
        if (m_updating)
            return;
        QTextCursor cursor = CurrentEditor()->textCursor();
        // The edit block joins the changes to list and indent into one undo step.
        cursor.beginEditBlock();
        if (on) {
            cursor.createList(QTextListFormat::ListDisc);
        } else if (QTextList* list = cursor.currentList()) {
            list->remove(cursor.block());
            QTextBlockFormat f = cursor.blockFormat();
            // QTextList::remove passes the list's indent on to the paragraph; setting it to 0
            // brings the text back to the margin.
            f.setIndent(0);
            cursor.setBlockFormat(f);
        }
        cursor.endEditBlock();
        SelectionChange();
    });
    connect(ActParagraph, &QAction::triggered, this, [this] { ParagraphClick(); });
    connect(ActFont, &QAction::triggered, this, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, CurrentEditor()->currentFont(), this);
        if (!ok)
            return;
        QTextCharFormat f;
        // Sets the whole font, so family, size, weight, slant and underline are replaced together,
        // unlike with the single buttons.
        f.setFont(font);
        mergeFormat(f);
    });
    connect(ActColor, &QAction::triggered, this, [this] {
        const QColor color = QColorDialog::getColor(CurrentEditor()->textColor(), this);
        if (!color.isValid())
            return;
        QTextCharFormat f;
        f.setForeground(color);
        mergeFormat(f);
    });
    connect(FontCombo, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        // SelectionChange sets this box too, and that emits the same signal; without the test,
        // moving the caret would reformat text.
        if (m_updating)
            return;
        QTextCharFormat f;
        f.setFontFamilies({font.family()});
        mergeFormat(f);
    });
    connect(FontSizeCombo, &QComboBox::textActivated, this, [this](const QString& text) {
        if (m_updating)
            return;
        bool ok = false;
        // Text that is not a whole number, such as "abc", gives 10 points. A number of 0 or less
        // is ignored, because a font needs a positive size.
        int size = text.toInt(&ok);
        if (!ok)
            size = 10;
        if (size <= 0)
            return;
        QTextCharFormat f;
        f.setFontPointSize(size);
        mergeFormat(f);
    });
    // Whether paste is possible depends on the clipboard, which can change without a change in the
    // editor.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { SelectionChange(); });
    // Comes last, because it refreshes the buttons, boxes, rulers and status lines created above.
    Editor1Enter(0);
}

// The values hold red in the lowest byte, as ColorOf reads them. The last entry has the top bit
// set and stands for a palette colour, the one part in which the two menus differ.
QList<qint64> TRichEditPanel::MenuColors(bool background) {
    return {0x000000,
            0x000080,
            0x008000,
            0x008080,
            0x800000,
            0x800080,
            0x808000,
            0x808080,
            0xC0C0C0,
            0x0000FF,
            0x00FF00,
            0x00FFFF,
            0xFF0000,
            0xFF00FF,
            0xFFFF00,
            0xFFFFFF,
            background ? 0x80000005 : 0x80000008};
}

// Takes red from the low byte, then green, then blue: 0x000080 is red 128 and 0xFF0000 is blue
// 255. A set top bit selects the application's base or text colour instead, and the other bits are
// then not looked at.
QColor TRichEditPanel::ColorOf(qint64 color, bool background) {
    if (color & 0x80000000)
        return QApplication::palette().color(background ? QPalette::Base : QPalette::Text);
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

void TRichEditPanel::fillColorMenu(QMenu* menu, bool background) {
    auto* group = new QActionGroup(menu);
    for (qint64 color : MenuColors(background)) {
        QPixmap swatch(20, 12);
        swatch.fill(ColorOf(color, background));
        // The outline of a rectangle of 19 by 11 falls on the outermost pixels of the 20 by 12
        // picture and keeps light colours visible.
        QPainter(&swatch).drawRect(0, 0, 19, 11);
        QAction* item = menu->addAction(QIcon(swatch), ColorToCaption(color));
        item->setCheckable(true);
        // The raw value is kept so that the tick can be worked out again each time the menu opens.
        item->setData(color);
        group->addAction(item);
        // The colour is resolved at the click, so the palette entry follows the palette in use
        // then.
        connect(item, &QAction::triggered, this, [this, color, background] {
            QTextCharFormat f;
            if (background)
                f.setBackground(ColorOf(color, true));
            else
                f.setForeground(ColorOf(color, false));
            mergeFormat(f);
        });
    }
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // The text-colour menu ticks the current text colour.
        const QColor current = CurrentEditor()->textColor();
        for (QAction* item : ColorMenu->actions())
            item->setChecked(ColorOf(item->data().toLongLong(), false) == current);
    });
}

// Makes an editor the target of the shared actions; an index out of range changes nothing.
// m_current is set first, because both refreshes read it.
void TRichEditPanel::Editor1Enter(int index) {
    if (index < 0 || index >= m_sets.size())
        return;
    m_current = index;
    SelectionChange();
    UpdateUndoState();
}

// Applies the properties set in the format and leaves the others as they are. The buttons, font
// boxes, colour menus and font dialogs end here.
void TRichEditPanel::mergeFormat(const QTextCharFormat& format) {
    if (m_sets.isEmpty())
        return;
    QTextEdit* editor = CurrentEditor();
    QTextCursor cursor = editor->textCursor();
    // Without a selection the word at the caret takes the attributes.
    if (!cursor.hasSelection()) {
        // Works on a copy of the cursor, so the user's caret stays where it is and no selection
        // appears.
        QTextCursor word = cursor;
        word.select(QTextCursor::WordUnderCursor);
        if (word.hasSelection())
            word.mergeCharFormat(format);
    }
    m_sets[m_current].pending = EditKind::Format;
    cursor.mergeCharFormat(format);
    // Without a selection this sets the format for the text typed next at the caret, which matters
    // between words, where no word is there to change.
    editor->mergeCurrentCharFormat(format);
    SelectionChange();
}

void TRichEditPanel::setAlignment(Qt::Alignment alignment) {
    // Asking for the alignment already in use leaves the text and the pending kind as they were.
    if (m_updating || CurrentEditor()->alignment() == alignment)
        return;
    m_sets[m_current].pending = EditKind::Format;
    CurrentEditor()->setAlignment(alignment);
    SelectionChange();
}

void TRichEditPanel::applyIndents(int index, double first, double left, double right) {
    Editor1Enter(index);
    QTextCursor cursor = Editor(index)->textCursor();
    QTextBlockFormat f = cursor.blockFormat();
    // The following lines start at the left margin; the first line is indented from it.
    f.setLeftMargin(left);
    // Both values are counted from the text edge, so the difference may be negative: first 0 and
    // left 36 give a margin of 36 and an indent of -36, a hanging first line.
    f.setTextIndent(first - left);
    f.setRightMargin(right);
    m_sets[index].pending = EditKind::Format;
    cursor.setBlockFormat(f);
    SelectionChange();
}

// Brings the rulers in line with their editors. It is needed after caret moves and resizing,
// because both the paragraph and the edges may have changed.
void TRichEditPanel::placeMarkers() {
    for (EditorSet& s : m_sets) {
        const QTextBlockFormat f = s.editor->textCursor().blockFormat();
        // Both corners are mapped to the panel and subtracted, which gives the viewport's place in
        // ruler coordinates. An offset of 1, a margin of 6 and a width of 400 give the edges 7 and
        // 395.
        const QPoint origin =
            s.editor->viewport()->mapTo(this, QPoint(0, 0)) - s.ruler->mapTo(this, QPoint(0, 0));
        const int margin = int(s.editor->document()->documentMargin());
        s.ruler->SetEdges(origin.x() + margin, origin.x() + s.editor->viewport()->width() - margin);
        // The reverse of applyIndents: a margin of 36 with an indent of -36 puts the first-line
        // marker at 0.
        s.ruler->SetIndents(f.leftMargin() + f.textIndent(), f.leftMargin(), f.rightMargin());
    }
}

void TRichEditPanel::SelectionChange() {
    if (m_sets.isEmpty())
        return;
    // Setting the font box below emits its change signal; the flag stops that handler from
    // formatting text. It must be cleared at the end, so no return may be added in between.
    m_updating = true;
    placeMarkers();
    QTextEdit* editor = CurrentEditor();
    const QTextCursor cursor = editor->textCursor();
    QTextCharFormat f = cursor.charFormat();
    // Without a selection the word at the caret is read, the same text that mergeFormat would
    // change, so the buttons show what a click acts on.
    if (!cursor.hasSelection()) {
        QTextCursor word = cursor;
        word.select(QTextCursor::WordUnderCursor);
        if (word.hasSelection())
            f = word.charFormat();
    }
    // Weights above bold count as bold as well, so the button is also down for black fonts.
    ActBold->setChecked(f.fontWeight() >= QFont::Bold);
    ActItalic->setChecked(f.fontItalic());
    ActUnderline->setChecked(f.fontUnderline());
    ActBullets->setChecked(cursor.currentList() != nullptr);
    ActSuperscript->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    ActSubscript->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
    const QFont font = f.font();
    FontCombo->setCurrentFont(font);
    // pointSizeF is -1 for a font sized in pixels, and 10 is shown then. Fractions are rounded,
    // 10.5 to 11.
    FontSizeCombo->setEditText(QString::number(std::lround(font.pointSizeF() > 0 ? font.pointSizeF() : 10)));
    const Qt::Alignment a = editor->alignment();
    ActRight->setChecked(a & Qt::AlignRight);
    ActCenter->setChecked(a & Qt::AlignHCenter);
    // Left stands for whatever is neither right nor centred, so justified text shows as left.
    ActLeft->setChecked(!(a & (Qt::AlignRight | Qt::AlignHCenter)));
    m_sets[m_current].status->setText(CaretText());
    EditCut->setEnabled(cursor.hasSelection());
    EditCopy->setEnabled(cursor.hasSelection());
    EditPaste->setEnabled(editor->canPaste());
    m_updating = false;
}

// Format changes have no name of their own, so their undo hint is filled with an empty string.
QString TRichEditPanel::kindName(EditKind kind) {
    switch (kind) {
    case EditKind::Typing:
        return Msg::unBeiras.text();
    case EditKind::Deletion:
        return Msg::unTorles.text();
    case EditKind::DragDrop:
        return Msg::unAthelyezes.text();
    case EditKind::Cut:
        return Msg::unKivagas.text();
    case EditKind::Paste:
        return Msg::unBeillesztes.text();
    case EditKind::None:
    case EditKind::Format:
        break;
    }
    return QString();
}

void TRichEditPanel::UpdateUndoState() {
    if (m_sets.isEmpty())
        return;
    // The document decides whether undo and redo are possible; the lists only supply the names.
    // They are tested for being empty because last() needs an element.
    const EditorSet& s = m_sets[m_current];
    QTextDocument* doc = s.editor->document();
    EditUndo->setEnabled(doc->isUndoAvailable());
    EditRedo->setEnabled(doc->isRedoAvailable());
    const QString undo =
        FormatText(Msg::rsUndoHint.text(),
                   {doc->isUndoAvailable() && !s.undo.isEmpty() ? kindName(s.undo.last()) : QString()});
    const QString redo =
        FormatText(Msg::rsRedoHint.text(),
                   {doc->isRedoAvailable() && !s.redo.isEmpty() ? kindName(s.redo.last()) : QString()});
    EditUndo->setText(undo);
    EditUndo->setToolTip(undo);
    EditRedo->setText(redo);
    EditRedo->setToolTip(redo);
}

QString TRichEditPanel::CaretText() const {
    const QTextCursor cursor = CurrentEditor()->textCursor();
    // Both numbers are counted from 0 by the cursor and shown from 1. Blocks are paragraphs, so a
    // long paragraph wrapped over three rows counts as one line.
    return FormatText(Msg::rsSorOszlop.text(), {cursor.blockNumber() + 1, cursor.positionInBlock() + 1});
}

void TRichEditPanel::ParagraphClick() {
    QTextCursor cursor = CurrentEditor()->textCursor();
    QTextBlockFormat f = cursor.blockFormat();
    // The dialog changes f only when confirmed; on cancel the paragraph and the pending kind stay
    // as they were.
    if (EditParagraphAttributes(f)) {
        m_sets[m_current].pending = EditKind::Format;
        cursor.setBlockFormat(f);
    }
    SelectionChange();
    // Gives the focus back to the text, so that typing can go on after the dialog.
    CurrentEditor()->setFocus();
}

QString TRichEditPanel::ToStored(const QTextEdit* editor) {
    return editor->document()->toHtml();
}

void TRichEditPanel::LoadStored(QTextEdit* editor, const QString& stored) {
    // Accepts both forms of stored text: what looks like HTML is loaded with its formats, the rest
    // as plain text.
    if (Qt::mightBeRichText(stored))
        editor->setHtml(stored);
    else
        editor->setPlainText(stored);
    // Loading is not an edit; with the stacks cleared, Undo cannot lead back to the text before
    // it.
    editor->document()->clearUndoRedoStacks();
}

void TRichEditPanel::SetEditorCaption(int index, const QString& caption) {
    m_sets[index].caption->setText(caption);
    // An empty caption hides the label, so that it leaves no gap above the ruler.
    m_sets[index].caption->setVisible(!caption.isEmpty());
}

QString TRichEditPanel::Text(int index) const {
    return ToStored(Editor(index));
}

void TRichEditPanel::SetText(int index, const QString& stored) {
    LoadStored(Editor(index), stored);
    // LoadStored has emptied the document's stacks, so the names must go as well, or the next
    // hints would name edits of the previous text. This follows the load, which may itself add
    // names.
    m_sets[index].undo.clear();
    m_sets[index].redo.clear();
    if (index == m_current) {
        SelectionChange();
        UpdateUndoState();
    }
}

// Sees events before the editor does, so pending is already right when the edit adds its undo
// step.
bool TRichEditPanel::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < m_sets.size(); ++i) {
        EditorSet& s = m_sets[i];
        if (watched != s.editor && watched != s.editor->viewport())
            continue;
        switch (event->type()) {
        case QEvent::FocusIn:
            if (i != m_current)
                Editor1Enter(i);
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Tested first, because Backspace also carries a text and would otherwise count as
            // typing. QTextEdit handles the standard cut and paste keys itself, past the panel's
            // actions, so they are recognised here. Keys without text, such as the arrows, leave
            // pending alone.
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
                s.pending = EditKind::Deletion;
            else if (key->matches(QKeySequence::Cut))
                s.pending = EditKind::Cut;
            else if (key->matches(QKeySequence::Paste))
                s.pending = EditKind::Paste;
            else if (!key->text().isEmpty())
                s.pending = EditKind::Typing;
            break;
        }
        case QEvent::Drop:
            s.pending = EditKind::DragDrop;
            break;
        case QEvent::ContextMenu:
            // The clicked editor becomes current before the menu opens, since the menu's actions
            // work on the current one.
            Editor1Enter(i);
            EditMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            // Returning true keeps QTextEdit from opening its own context menu as well.
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TRichEditPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The right edge depends on the viewport's width, so a new size moves the markers.
    placeMarkers();
}

} // namespace cv
