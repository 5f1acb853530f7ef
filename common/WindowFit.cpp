// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/WindowFit.h"

#include "common/TAblakParamRoutines.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QWidget>

namespace cv {

namespace {

// Sizes windows and header columns to what they hold. Columns are only ever widened here, and a
// window can then be grown by the width they lack. The growing functions leave maximized and
// full-screen windows alone, while the stored size is applied as it is, bounded by the window's
// minimum hint and the screen's room.
QSize room(const QWidget* window) {
    const QScreen* screen = window->screen();
    // Without a screen the largest widget size stands in, so nothing is cut down.
    return screen ? screen->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Grows each direction by itself and never shrinks: 800 x 600 with 1000 x 500 wanted becomes 1000
// x 600.
void growTo(QWidget* window, QSize wanted) {
    const QSize limit = room(window);
    wanted = wanted.boundedTo(limit).boundedTo(window->maximumSize());
    const QSize now = window->size();
    const QSize grown(std::max(now.width(), wanted.width()), std::max(now.height(), wanted.height()));
    if (grown != now && !window->isMaximized() && !window->isFullScreen())
        window->resize(grown);
}

} // namespace

void WidenColumnsToTitles(QHeaderView* header) {
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i) && header->sectionSize(i) < header->sectionSizeHint(i))
            header->resizeSection(i, header->sectionSizeHint(i));
}

void FitColumnsToContents(QTreeView* view) {
    QHeaderView* header = view->header();
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        // The widest cell (QTreeView hides the call QAbstractItemView offers).
        const int cells = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(i);
        const int needed = std::max(cells, header->sectionSizeHint(i));
        if (header->sectionSize(i) < needed)
            header->resizeSection(i, needed);
    }
}

void WidenToShowColumns(QWidget* window, const QAbstractScrollArea* view, const QHeaderView* header) {
    int columns = 0;
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i))
            columns += header->sectionSize(i);
    // What the columns lack, and the room of a vertical scroll bar that a longer list will show.
    const int scrollBar = view->verticalScrollBar() && !view->verticalScrollBar()->isVisible()
                              ? view->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                              : 0;
    // Columns of 900, a scroll bar of 17 and a viewport of 800 make the window 117 wider; zero or
    // less leaves it.
    const int missing = columns + scrollBar - view->viewport()->width();
    if (missing > 0)
        growTo(window, {window->width() + missing, window->height()});
}

// In a room of 1920 x 1080 the share is 1536 x 864, so a window made 1600 x 700 becomes 1600 x
// 864.
QSize ScreenShareSize(QSize made, QSize room) {
    const QSize share(room.width() * 4 / 5, room.height() * 4 / 5);
    return made.expandedTo(share);
}

void GrowToScreenShare(QWidget* window) {
    if (window->isMaximized() || window->isFullScreen())
        return;
    const QSize wanted = ScreenShareSize(window->size(), room(window));
    if (wanted != window->size())
        window->resize(wanted.boundedTo(window->maximumSize()));
}

void GrowToContent(QWidget* window) {
    growTo(window, window->sizeHint().expandedTo(window->minimumSizeHint()));
}

bool RestoreUserSize(QWidget* window, const QString& key) {
    TAblakParamSettings stored;
    // A stored width or height of zero or less counts as nothing stored, and the window keeps its
    // size.
    if (!AblakParamRoutines().GetSettings(key, stored) || stored.Width <= 0 || stored.Height <= 0)
        return false;
    // The minimum hint comes first, as longer texts may need more than the stored size; the screen
    // has the last word, so a size kept from a larger screen still fits.
    const QSize size =
        QSize(stored.Width, stored.Height).expandedTo(window->minimumSizeHint()).boundedTo(room(window));
    window->resize(size);
    return true;
}

void StoreUserSize(const QWidget* window, const QString& key) {
    TAblakParamSettings now;
    TAblakParamRoutines::ReadFormBounds(window, now);
    AblakParamRoutines().PutSettings(key, now);
}

} // namespace cv
