// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/WindowHelpers.h"

#include "common/DataGrid.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"

#include "platform/AppPaths.h"
#include "platform/ProcessRunner.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QSpinBox>
#include <QUrl>
#include <QWidget>
#include <cmath>

namespace cv {

// A collection of window helpers that mostly stand alone: placing and enabling controls, finding
// owned components, converting colour numbers, freeing windows, opening help and laying out range
// fields. The colour functions share one table of names and a number format with red in the low
// byte. The trace sink, the help handler and the list of shared windows are kept for the whole
// program: the first two are set by a caller and used when present, the list is emptied when the
// application object goes.
void CenterControlInRect(int top, int left, int bottom, int right, QWidget* control) {
    if (!control)
        return;
    // Halves are kept until the end and rounded once: between 0 and 600 a height of 201 gives
    // 199.5, so y is 200.
    const int y = int(std::lround((top + bottom) / 2.0 - control->height() / 2.0));
    const int x = int(std::lround((left + right) / 2.0 - control->width() / 2.0));
    control->move(x, y);
}

void CenterOnScreen(QWidget* window) {
    if (!window)
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect g = screen->availableGeometry();
    // The edges are added up because QRect's own bottom() and right() lie one pixel short of top
    // plus height and left plus width.
    CenterControlInRect(g.top(), g.left(), g.top() + g.height(), g.left() + g.width(), window);
}

namespace {
void setChildrenEnabled(QWidget* container, bool enabled) {
    if (!container)
        return;
    // Only direct children are switched; deeper ones follow their parent. Layouts and other
    // objects that are no widgets are passed over.
    for (QObject* child : container->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            w->setEnabled(enabled);
}
} // namespace

void DisableTabSheetControls(QWidget* container) {
    setChildrenEnabled(container, false);
}

void EnableChildControls(QWidget* container) {
    setChildrenEnabled(container, true);
}

// Asks each level for isHidden, not isVisible, and stops at the control's own window, so the state
// of a window behind a dialog does not count. A null control is not showing.
bool IsControlShowing(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (w->isHidden() || !w->isEnabled())
            return false;
        if (w->isWindow())
            return true;
    }
    return false;
}

int SumVisiblePanelHeights(const QWidget* page) {
    int sum = 0;
    if (!page)
        return 0;
    // Hidden is asked of the frame itself, so a page that is not on screen yet can be measured.
    // Labels and scroll areas are QFrames too and add their height.
    for (QObject* child : page->children())
        if (auto* f = qobject_cast<QFrame*>(child); f && !f->isHidden())
            sum += f->height();
    return sum;
}

// The search goes through all levels below the owner. The index functions below count in this
// list, so an index holds only while no component is added or removed.
QList<QObject*> OwnedComponents(const QObject* owner) {
    return owner ? owner->findChildren<QObject*>() : QList<QObject*>();
}

int FindComponentIndex(const QObject* owner, const QString& name) {
    const QList<QObject*> list = OwnedComponents(owner);
    for (int i = 0; i < list.size(); ++i)
        if (list[i]->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IndexOfFirstWwDBGrid(const QObject* owner) {
    const QList<QObject*> list = OwnedComponents(owner);
    for (int i = 0; i < list.size(); ++i)
        if (qobject_cast<DataGrid*>(list[i]))
            return i;
    return -1;
}

void ClampEditToUpDown(QLineEdit* edit, const QSpinBox* upDown) {
    if (!edit || !upDown)
        return;
    bool ok = false;
    int n = edit->text().trimmed().toInt(&ok);
    // Text that is no whole number, or too large for an int, counts as 10 and is then bounded:
    // with a range of 1 to 5 the edit shows 5.
    if (!ok)
        n = 10;
    edit->setText(QString::number(std::clamp(n, upDown->minimum(), upDown->maximum())));
}

QSize GetAverageCharSize(const QFontMetrics& metrics) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The width of the 52 letters is divided as whole numbers, so 400 pixels give 7.
    return {metrics.horizontalAdvance(letters) / 52, metrics.height()};
}

// ---------------------------------------------------------------------------------------------
// Colours

namespace {

struct ColorName {
    qint64 value;
    const char* name;
};

// The numbers hold blue, green and red from high to low byte. Those from 0x80000000 up name system
// colours and need the 64-bit type to stay positive; the same bits as a negative number would find
// no name.
const ColorName kColorNames[] = {
    {0x000000, "clFekete"},
    {0x000080, "clSötétpiros"},
    {0x008000, "clSötétzöld"},
    {0x008080, "clOkkersárga"},
    {0x800000, "clSötétkék"},
    {0x800080, "clSötétbíbor"},
    {0x808000, "clSötétcián"},
    {0x808080, "clSötétszürke"},
    {0xC0C0C0, "clVilágosszürke"},
    {0x0000FF, "clPiros"},
    {0x00FF00, "clZöld"},
    {0x00FFFF, "clSárga"},
    {0xFF0000, "clKék"},
    {0xFF00FF, "clBíbor"},
    {0xFFFF00, "clCián"},
    {0xFFFFFF, "clFehér"},
    {0x80000000, "clScrollBar"},
    {0x80000001, "clBackground"},
    {0x80000002, "clActiveCaption"},
    {0x80000003, "clInactiveCaption"},
    {0x80000004, "clMenu"},
    {0x80000005, "clWindow"},
    {0x80000006, "clWindowFrame"},
    {0x80000007, "clMenuText"},
    {0x80000008, "clWindowText"},
    {0x80000009, "clCaptionText"},
    {0x8000000A, "clActiveBorder"},
    {0x8000000B, "clInactiveBorder"},
    {0x8000000C, "clAppWorkSpace"},
    {0x8000000D, "clHighlight"},
    {0x8000000E, "clHighlightText"},
    {0x8000000F, "clBtnFace"},
    {0x80000010, "clBtnShadow"},
    {0x80000011, "clGrayText"},
    {0x80000012, "clBtnText"},
    {0x80000013, "clInactiveCaptionText"},
    {0x80000014, "clBtnHighlight"},
    {0x80000015, "cl3DDkShadow"},
    {0x80000016, "cl3DLight"},
    {0x80000017, "clInfoText"},
    {0x80000018, "clInfoBk"},
    {0x1FFFFFFF, "clNone"},
};

// Not in the table above, so ColorToText writes it as a number and ColorToCaption has to catch it
// first.
constexpr qint64 kClDefault = 0x20000000;
constexpr qint64 kClWindow = 0x80000005;
constexpr qint64 kClWindowText = 0x80000008;

} // namespace

QString ColorToIdent(qint64 color) {
    for (const ColorName& c : kColorNames)
        if (c.value == color)
            return QString::fromUtf8(c.name);
    return {};
}

QString ColorToText(qint64 color) {
    const QString ident = ColorToIdent(color);
    if (!ident.isEmpty())
        return ident;
    // Eight hexadecimal digits with leading zeros: 0x123456 becomes "$00123456".
    return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0'));
}

QString ColorToCaption(qint64 color) {
    if (color == kClDefault || color == kClWindow || color == kClWindowText)
        return Msg::rsAutomatikus.text();
    QString text = ColorToText(color);
    // Only a name loses its first two letters, "clPiros" becoming "Piros"; a "$" number stays
    // whole.
    if (text.startsWith(QLatin1String("cl")))
        text.remove(0, 2);
    return text;
}

QColor WindowsColor(qint64 color) {
    // System colours follow the application's palette at the time of the call, so they need a
    // running QApplication. Those without a case of their own take the window colour.
    if (color >= 0x80000000 && color <= 0x80000018) {
        const QPalette p = QApplication::palette();
        switch (color) {
        case kClWindow:
            return p.color(QPalette::Base);
        case kClWindowText:
            return p.color(QPalette::Text);
        case 0x8000000D:
            return p.color(QPalette::Highlight);
        case 0x8000000E:
            return p.color(QPalette::HighlightedText);
        case 0x8000000F:
            return p.color(QPalette::Button);
        default:
            return p.color(QPalette::Window);
        }
    }
    // An invalid QColor means that no colour is set.
    if (color == 0x1FFFFFFF || color == kClDefault)
        return {};
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// Gives plain colours back as WindowsColor read them. A system colour comes back as its palette
// value, not its number, and an invalid colour as 0, which is black.
qint64 ToWindowsColor(const QColor& color) {
    return qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
}

// ---------------------------------------------------------------------------------------------

void FocusPreferredProductField(QWidget* nameControl, QWidget* codeControl) {
    const QString preferred =
        ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Áru oszlop felajánlás"),
                           QStringLiteral("Megnevezes"));
    QWidget* target = nullptr;
    if (preferred == QLatin1String("Megnevezes"))
        target = nameControl;
    else if (preferred == QLatin1String("Arukod") || preferred == QLatin1String("Cikkszam"))
        target = codeControl;
    // A window not yet shown has no visible controls, so this works only after showing. An unknown
    // setting or a null control leaves the focus where it is.
    if (target && target->isVisible() && target->isEnabled() && target->focusPolicy() != Qt::NoFocus)
        target->setFocus();
}

namespace {
std::function<void(const QString&)> g_traceSink;
}

void SetTraceSink(std::function<void(const QString&)> sink) {
    g_traceSink = std::move(sink);
}

void WriteTraceLine(const QString& line) {
    if (g_traceSink)
        g_traceSink(line);
}

void FreeFormLogged(QPointer<QWidget>& window) {
    if (!window) {
        window = nullptr;
        return;
    }
    // Taken before the delete, since the trace line is written when the window is gone. A window
    // without an object name goes by its class name.
    const QString name = window->objectName().isEmpty()
                             ? QString::fromLatin1(window->metaObject()->className())
                             : window->objectName();
    try {
        delete window.data();
        WriteTraceLine(name + QStringLiteral(" felszabadítása rendben megtörtént"));
    } catch (const std::exception& e) {
        WriteTraceLine(QStringLiteral("Volt gond ") + name +
                       QStringLiteral("val/vel, az eredeti hibaüzenet: ") + QString::fromUtf8(e.what()));
    }
    window = nullptr;
}

// The two names are compared with regard to case, and an empty list has no real printer.
bool HasRealPrinter(const QStringList& printers) {
    for (const QString& p : printers)
        if (p != QLatin1String("Default") && p != QLatin1String("Screen"))
            return true;
    return false;
}

quintptr WindowHandle(const QWidget* window) {
    return reinterpret_cast<quintptr>(window);
}

QWidget* FindFormByHandle(quintptr handle) {
    if (handle == 0)
        return nullptr;
    // The handle is only compared with the widgets alive now, never followed, so the handle of a
    // deleted window can be passed. An address may be used again, so a handle means its window
    // only while that window lives.
    for (QWidget* w : QApplication::allWidgets())
        if (reinterpret_cast<quintptr>(w) == handle)
            return w;
    return nullptr;
}

namespace {

// Keeps the caret where it was when a line edit gets the focus, which may otherwise select the
// text or move the caret. The edit is its parent, so the filter goes with it.
class CaretKeeper : public QObject {
public:
    explicit CaretKeeper(QLineEdit* edit)
        : QObject(edit)
        , m_edit(edit) {
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_edit || event->type() != QEvent::FocusIn || m_busy)
            return false;
        const int caret = m_edit->cursorPosition();
        const bool selected = m_edit->hasSelectedText();
        // The event is sent again so that the edit does its own focus work first; the flag lets
        // this second pass through the filter instead of starting over.
        m_busy = true;
        QCoreApplication::sendEvent(m_edit, event);
        m_busy = false;
        // With text selected before, the edit's own result stands.
        if (!selected) {
            m_edit->deselect();
            m_edit->setCursorPosition(caret);
        }
        // The edit has already had the event, so it must not get it a second time.
        return true;
    }

private:
    QLineEdit* m_edit;
    bool m_busy = false;
};

// QPointer entries turn null when a window is deleted elsewhere, and deleting null does nothing,
// so no window is freed twice.
QList<QPointer<QWidget>>& sharedWindows() {
    static QList<QPointer<QWidget>> list;
    return list;
}
void freeSharedWindows() {
    for (QPointer<QWidget>& w : sharedWindows())
        delete w.data();
    sharedWindows().clear();
}
std::function<void(const QString&)> g_helpHandler;
} // namespace

void KeepCaretOnFocus(QLineEdit* edit) {
    new CaretKeeper(edit);
}

void RegisterSharedWindow(QWidget* window) {
    // The clean-up is added with the first window only. Qt runs it while the application object is
    // being destroyed, as widgets must not outlive it.
    if (sharedWindows().isEmpty())
        qAddPostRoutine(freeSharedWindows);
    sharedWindows().append(window);
}

void SetHelpPageHandler(std::function<void(const QString& page)> handler) {
    g_helpHandler = std::move(handler);
}

void ShowHelpPage(const QString& page) {
    // A handler that is set takes the page over entirely, with the name as it was passed; only
    // without one is a file under the Help folder opened.
    if (g_helpHandler) {
        g_helpHandler(page);
        return;
    }
    QString relative = page;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    processRunner().openUrl(
        QUrl::fromLocalFile(AppPaths::programFolder() + QStringLiteral("/Help/") + relative));
}

QString KeyTipLetter(QChar c) {
    if (c.isNull())
        return {};
    const bool upper = c.isUpper();
    QChar lower = c.toLower();
    static const QString from = QStringLiteral("áéíóöőúüű");
    static const QString to = QStringLiteral("aeiooouuu");
    // The two strings match position by position: 'Ő' is lowered to 'ő', found at 5, replaced by
    // 'o' and raised again to 'O'.
    const int i = int(from.indexOf(lower));
    if (i >= 0)
        lower = to[i];
    return QString(upper ? lower.toUpper() : lower);
}

void SetDialogFrameWithoutButtons(QWidget* dialog) {
    // Changing the flags hides a window that is already shown, so this belongs before showing. The
    // customize hint is needed for the cleared buttons to stay away.
    dialog->setWindowFlags(
        (dialog->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
        ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
}

QLabel* NewCaptionLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Translation finds the label by this name, and without the declared kind below it would keep
    // its first text.
    label->setObjectName(name);
    DeclareTextKind(label, TextKind::Caption);
    return label;
}

// Language number 1 puts the word after its field, the others before it; the answer suits the
// `before` argument of the two functions below.
bool RangeWordsBeforeFields() {
    return CurrentLanguageNumber() != 1;
}

void AddRange(QBoxLayout* row, QWidget* from, QWidget* fromWord, QWidget* to, QWidget* toWord, bool before) {
    for (QWidget* w :
         before ? QList<QWidget*>{fromWord, from, toWord, to} : QList<QWidget*>{from, fromWord, to, toWord})
        row->addWidget(w);
}

// Takes four neighbouring cells, from `column` to `column` + 3, in the same order as AddRange.
void AddRangeToGrid(QGridLayout* grid, int row, int column, QWidget* from, QWidget* fromWord, QWidget* to,
                    QWidget* toWord, bool before) {
    const QList<QWidget*> order =
        before ? QList<QWidget*>{fromWord, from, toWord, to} : QList<QWidget*>{from, fromWord, to, toWord};
    for (int i = 0; i < order.size(); ++i)
        grid->addWidget(order[i], row, column + i);
}

} // namespace cv
