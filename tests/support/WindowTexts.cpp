// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/WindowTexts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace cv::test {

namespace {

// Climbs from the object to the window and puts each name in front, so the outermost parent comes
// first and the window itself is left out: a label without a name inside "page" gives
// "page/QLabel". Siblings without names share a path when their class is the same. The window
// itself gives an empty path.
QString pathOf(const QObject* o, const QObject* window) {
    QStringList parts;
    for (; o && o != window; o = o->parent())
        parts.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                : o->objectName());
    return parts.join(QLatin1Char('/'));
}

// Rich text is reduced to the words a user reads. Text that is blank after that is not recorded,
// so a key in the map always has something to show; the stored text keeps its outer spaces. A
// second text under the same key replaces the first.
void add(QMap<QString, QString>& texts, const QString& key, const QString& text) {
    const QString plain =
        Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    if (!plain.trimmed().isEmpty())
        texts.insert(key, plain);
}

} // namespace

QMap<QString, QString> WindowTexts(QWidget* window) {
    QMap<QString, QString> t;
    add(t, QStringLiteral("<caption>"), window->windowTitle());
    for (QObject* o : window->findChildren<QObject*>()) {
        // Another window shows its own texts when it opens.
        bool inOtherWindow = false;
        // The walk starts at the object itself, so a child dialog is skipped together with all it
        // holds. A menu is a window to Qt as well, but its texts belong to the window that owns
        // it, hence the exception.
        for (QObject* up = o; up && up != window; up = up->parent())
            if (auto* w = qobject_cast<QWidget*>(up); w && w->isWindow() && !qobject_cast<QMenu*>(w))
                inOtherWindow = true;
        if (inOtherWindow)
            continue;
        const QString p = pathOf(o, window);
        // Stands apart from the chain below because a widget can have a hint beside its text; the
        // suffix keeps the two under different keys.
        if (auto* w = qobject_cast<QWidget*>(o))
            add(t, p + QStringLiteral("#hint"), w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(o))
            add(t, p, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            add(t, p, b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(o))
            add(t, p, g->title());
        else if (auto* a = qobject_cast<QAction*>(o)) {
            add(t, p, a->text());
            // An action given no hint answers toolTip() with its own text less the accelerator
            // mark. "Save" is therefore recorded once, while "&Save" also yields the hint "Save".
            if (a->toolTip() != a->text())
                add(t, p + QStringLiteral("#hint"), a->toolTip());
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            add(t, p, m->title());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(t, p + QStringLiteral("#tab%1").arg(i), tabs->tabText(i));
        } else if (auto* tree = qobject_cast<QTreeWidget*>(o)) {
            for (int i = 0; i < tree->columnCount(); ++i)
                add(t, p + QStringLiteral("#column%1").arg(i), tree->headerItem()->text(i));
        } else if (auto* table = qobject_cast<QTableView*>(o); table && table->model()) {
            // The titles come from the model and not from the header view, so columns hidden in
            // the view are listed too.
            for (int i = 0; i < table->model()->columnCount(); ++i)
                add(t, p + QStringLiteral("#column%1").arg(i),
                    table->model()->headerData(i, Qt::Horizontal).toString());
        }
    }
    return t;
}

QStringList KeysAndServerTexts(const QStringList& texts) {
    // A key counts only when white space or an end of the text stands on both sides: "Error
    // MSG_HIBA" is found, "(MSG_HIBA)" is not. The short prefixes need a capital right after them,
    // which keeps ordinary words such as "unknown" or "from" out.
    static const QRegularExpression key(
        QStringLiteral("(^|\\s)((MSG|KERDES|SZO|ERR)_[A-Za-z0-9_]+|rsGatekeeper_\\w+|(rs|msg|fr|rv|sMsg|gc|"
                       "un)[A-Z][A-Za-z0-9_]*)"
                       "($|\\s)"));
    // Searched as plain parts of the text with case respected, so "ERROR:" is found anywhere in it
    // and "Error:" is not.
    static const QStringList serverWords = {QStringLiteral("password authentication failed"),
                                            QStringLiteral("FATAL:"),
                                            QStringLiteral("ERROR:"),
                                            QStringLiteral("SQLSTATE"),
                                            QStringLiteral("connection to server"),
                                            QStringLiteral("QPSQL"),
                                            QStringLiteral("syntax error at or near"),
                                            QStringLiteral("violates")};
    QStringList found;
    for (const QString& t : texts) {
        bool bad = key.match(t).hasMatch();
        for (const QString& w : serverWords)
            bad = bad || t.contains(w);
        if (bad)
            found << t;
    }
    return found;
}

namespace {

// True when the widget and every parent up to the window are shown.
bool showing(const QWidget* w, const QWidget* window) {
    // The window's own state is not asked, since the loop stops before it. The pages of a tab
    // widget that are not current are hidden, so what lies on them counts as not shown.
    for (; w && w != window; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}

// A single '&' that is not "&&".
bool hasAccelerator(const QString& text) {
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('&')) {
            // Steps over the second "&" of a pair so that it is not taken for a single one: "R&&D"
            // gives false, "&Save" true. A lone "&" at the very end counts as single.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                ++i;
            else
                return true;
        }
    return false;
}

} // namespace

QStringList CutTexts(QWidget* window) {
    QStringList cut;
    // In the window's own coordinates, starting at 0,0; the widgets below are mapped into the same
    // ones before they are compared.
    const QRect room = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A child that is a window of its own, such as a menu, is not bound by this window's
        // edges.
        if (!showing(w, window) || w->isWindow())
            continue;
        // Inside a scrolled area the content may be wider than the view on purpose.
        bool scrolled = false;
        // This is the name Qt gives the viewport of its scroll areas. Only parents are looked at,
        // so the viewport itself is still checked, and so is a list's header, which is a child of
        // the list and not of its viewport.
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (p->objectName() == QLatin1String("qt_scrollarea_viewport"))
                scrolled = true;
        if (scrolled)
            continue;
        const QString path = pathOf(w, window);
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        // A control placed wholly above or left of the window is kept out of sight on purpose (the
        // lookup browser's Enter and Escape buttons); a window too small pushes controls right or down.
        if (inWindow.right() < 0 || inWindow.bottom() < 0)
            continue;
        // A widget of no size has nothing to show and is passed over. The checks go on after a
        // report, so one widget can give several lines.
        if (!room.contains(inWindow) && !w->size().isEmpty())
            cut << QStringLiteral("%1: reaches out of the window").arg(path);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
                Qt::mightBeRichText(label->text()))
                continue;
            // A label given no width (a grid footer's total whose column is scrolled out of view)
            // shows none of its text: nothing of it is cut.
            if (label->width() == 0)
                continue;
            // Both values go in with one arg call, so a "%2" that happens to stand in a path or a
            // text is left as it is.
            if (!label->buddy() && hasAccelerator(label->text()))
                cut << QStringLiteral("%1: shows the \"&\" of \"%2\"").arg(path, label->text());
            if (label->wordWrap()) {
                // A wrapped label breaks its lines to the width it has, so only its height can be
                // too small.
                if (label->height() < label->heightForWidth(label->width()))
                    cut << QStringLiteral("%1: \"%2\" is cut below").arg(path, label->text());
            } else if (label->width() < label->minimumSizeHint().width() ||
                       label->height() < label->fontMetrics().height()) {
                cut << QStringLiteral("%1: \"%2\" is cut").arg(path, label->text());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            // A tool button that shows its picture only (a tool bar's) shows no text to cut; its
            // caption is the hint.
            if (auto* tool = qobject_cast<QToolButton*>(button);
                tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                continue;
            // A push button's own least width is wider than its text; its caption needs the text
            // and a little frame. A check box or radio button needs its box and its text.
            const bool boxed = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
            QString plain = button->text();
            // The pairs are parked as a control character while the single marks are removed, and
            // come back as one "&": "R&&D &plan" is measured as "R&D plan". Removing the marks
            // first would lose the real "&".
            plain.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
            plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
            // A caption of several lines needs its widest line.
            int widest = 0;
            for (const QString& line : plain.split(QLatin1Char('\n')))
                widest = std::max(widest, button->fontMetrics().horizontalAdvance(line));
            // A caption 60 pixels wide needs 66: a button of 66 passes and one of 65 is reported.
            // The size hint of a check box or radio button already takes in its box.
            const int needs = boxed ? button->sizeHint().width() : widest + 6;
            if (button->width() < needs)
                cut << QStringLiteral("%1: \"%2\" is cut").arg(path, button->text());
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            if (!box->title().isEmpty() && box->width() < box->minimumSizeHint().width())
                cut << QStringLiteral("%1: the title \"%2\" is cut").arg(path, box->title());
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            // Row headers have no column titles, and without a model there is nothing to ask for.
            if (header->orientation() != Qt::Horizontal || !header->model())
                continue;
            int total = 0;
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                // Hidden sections have been skipped, so the total holds only the widths that must
                // fit side by side.
                total += header->sectionSize(i);
                const QString title = header->model()->headerData(i, Qt::Horizontal).toString();
                if (!title.isEmpty() && header->sectionSize(i) < header->sectionSizeHint(i))
                    cut << QStringLiteral("%1: the column title \"%2\" is cut").arg(path, title);
            }
            // One pixel over is allowed: in a header 300 wide, columns of 301 pass and 302 are
            // reported.
            if (total > header->width() + 1)
                cut << QStringLiteral("%1: its columns need %2 pixels, it shows %3")
                           .arg(path)
                           .arg(total)
                           .arg(header->width());
        }
    }
    return cut;
}

QList<QPair<QString, QString>> CutCells(QWidget* window) {
    QList<QPair<QString, QString>> cut;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        // Asks whether the list would be seen if the window were, so the window itself need not be
        // on the screen.
        if (!grid->isVisibleTo(window) || !grid->model())
            continue;
        const QAbstractItemModel& model = *grid->model();
        // All cells are measured in the list's own font.
        const QFontMetrics metrics(grid->font());
        for (int row = 0; row < std::min(model.rowCount(), 20); ++row)
            for (int column = 0; column < model.columnCount(); ++column) {
                if (grid->isColumnHidden(column))
                    continue;
                const QString text = model.index(row, column).data(Qt::DisplayRole).toString();
                // The cell's text with the margins of the style on both sides.
                const int needs = metrics.horizontalAdvance(text) + 2 * 3 + 2;
                // The allowance is 8 pixels: a text of 52 needs a column of 60, and one of 59 cuts
                // it. Empty cells would otherwise be reported in very narrow columns.
                if (!text.isEmpty() && needs > grid->columnWidth(column))
                    cut.append({QStringLiteral("%1: the cell \"%2\" of the column \"%3\"")
                                    .arg(grid->objectName(), text,
                                         model.headerData(column, Qt::Horizontal).toString()),
                                text});
            }
    }
    return cut;
}

} // namespace cv::test
