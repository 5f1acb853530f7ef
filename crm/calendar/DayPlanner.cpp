// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/calendar/DayPlanner.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace cv {

namespace {

// Rows are half hours, so the hour is the row divided by 2. The arrow keys also start here when no
// range is selected.
constexpr int kFirstWorkingRow = 16; // 08:00
constexpr int kLastWorkingRow = 40;  // 20:00, exclusive
// Used for items whose colour is invalid.
const QColor kItemDefault(0xDD, 0xE8, 0xF6);

// Lightness runs from 0 to 255, so the darker half of the backgrounds gets white text and the
// lighter half black.
QColor textOn(const QColor& back) {
    return back.lightness() < 128 ? Qt::white : Qt::black;
}

// The text broken at word ends into at most `maxLines` lines of the width; the last one elided when
// the text goes on.
QStringList wrapped(const QString& text, const QFontMetrics& fm, int width, int maxLines) {
    QStringList lines;
    // Leaves single blanks between the words and none at the ends, which the cutting below relies
    // on when it skips exactly one character per break.
    QString rest = text.simplified();
    while (!rest.isEmpty() && lines.size() < maxLines) {
        // The last permitted line takes all that remains and is elided if too long. A rest that
        // already fits passes through elidedText unchanged.
        if (lines.size() == maxLines - 1 || fm.horizontalAdvance(rest) <= width) {
            lines << fm.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        int cut = int(rest.size());
        // Steps back from blank to blank until the part before the cut fits. lastIndexOf gives -1
        // when no blank is left, which ends the loop.
        while (cut > 0 && fm.horizontalAdvance(rest.left(cut)) > width)
            cut = int(rest.lastIndexOf(QLatin1Char(' '), cut - 1));
        // The first word alone is wider than the line, so there is no place to break. The rest is
        // elided here and no further lines follow.
        if (cut <= 0) {
            lines << fm.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << rest.left(cut);
        // Skips the blank at the cut, so the next line starts with a word.
        rest = rest.mid(cut + 1);
    }
    return lines;
}

} // namespace

// The captions above the day columns; a click on one tells its day.
class DayPlanner::Header : public QWidget {
public:
    explicit Header(DayPlanner* planner)
        : QWidget(planner)
        , m_planner(planner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        m_planner->paintHeader(p, rect());
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The header has the viewport's left edge and width, set in resizeEvent, so its x can be
        // used with columnAt directly. A click above the time column gives -1 and is ignored.
        const int column = m_planner->columnAt(event->position().toPoint().x());
        if (column >= 0)
            emit m_planner->headerClicked(m_planner->m_first.addDays(column));
    }

private:
    DayPlanner* m_planner;
};

DayPlanner::DayPlanner(QWidget* parent)
    : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("DBPlanner1"));
    // Created before anything can resize the planner, because resizeEvent uses m_header without a
    // check. It is a child of the planner and not of the viewport, so it stays in place while the
    // rows scroll.
    m_header = new Header(this);
    m_header->setObjectName(QStringLiteral("DBPlanner1Header"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An always visible bar keeps the viewport's width, and with it the column width, independent
    // of how many rows fit.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Reserves the strip for the header above the viewport. The height must match the one
    // resizeEvent gives the header.
    setViewportMargins(0, rowHeight() + 8, 0, 0);
}

// The measure behind all vertical positions: rows, item heights, scroll range and header height
// derive from it. It follows the font.
int DayPlanner::rowHeight() const {
    return fontMetrics().height() + 6;
}

int DayPlanner::timeWidth() const {
    return fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 16;
}

int DayPlanner::columnWidth() const {
    // Never less than 1, so columnAt can divide by it even in a very narrow window or without
    // days.
    return m_days > 0 ? std::max(1, (viewport()->width() - timeWidth()) / m_days) : 1;
}

int DayPlanner::columnLeft(int column) const {
    return timeWidth() + column * columnWidth();
}

int DayPlanner::columnAt(int x) const {
    if (x < timeWidth() || m_days <= 0)
        return -1;
    // The division in columnWidth can leave a few pixels at the right. With 653 pixels for 7 days
    // a column is 93 wide, and the last 2 pixels belong to no column and give -1.
    const int column = (x - timeWidth()) / columnWidth();
    return column < m_days ? column : -1;
}

int DayPlanner::rowAt(int y) const {
    // Adds the scroll offset to get from viewport to content coordinates. The clamp keeps a drag
    // beyond the first or last row on that row.
    return std::clamp((y + verticalScrollBar()->value()) / rowHeight(), 0, kRows - 1);
}

QRect DayPlanner::toViewport(const QRect& content) const {
    return content.translated(0, -verticalScrollBar()->value());
}

// The selected range is kept as a column number, so it stays in the same column when other days
// are shown and is dropped only if that column no longer exists.
void DayPlanner::setDays(const QDate& first, int days, const QStringList& captions) {
    m_first = first;
    m_days = days;
    m_captions = captions;
    if (m_column >= days)
        m_column = -1;
    layoutItems();
    viewport()->update();
    m_header->update();
}

void DayPlanner::setItems(const QList<CalendarItem>& items) {
    m_items = items;
    // Looks the code up in the new list, so a selection survives a reload as long as its inquiry
    // is still there.
    if (!item(m_selectedItem))
        m_selectedItem = 0;
    layoutItems();
    viewport()->update();
}

// The pointer leads into m_items and is valid only until the next setItems. That is why m_placed
// and the selection keep codes and not pointers.
const CalendarItem* DayPlanner::item(int code) const {
    for (const CalendarItem& i : m_items)
        if (i.code == code)
            return &i;
    return nullptr;
}

// A range and an item are never selected together: this clears the item, and selectItem clears the
// range. A column outside the shown days leaves no range, and rows are clamped, so the arrow keys
// may pass -1 or 48.
void DayPlanner::selectRange(int column, int fromRow, int toRow) {
    m_column = column >= 0 && column < m_days ? column : -1;
    // fromRow becomes the fixed end of the range, and toRow may lie above or below it. From 20 to
    // 17 gives anchor 20 and the rows 17 to 20.
    m_anchorRow = std::clamp(fromRow, 0, kRows - 1);
    m_fromRow = std::min(m_anchorRow, std::clamp(toRow, 0, kRows - 1));
    m_toRow = std::max(m_anchorRow, std::clamp(toRow, 0, kRows - 1));
    m_selectedItem = 0;
    viewport()->update();
    emit selectionChanged();
}

void DayPlanner::selectItem(int code) {
    // An unknown code deselects the item but leaves a selected range alone.
    m_selectedItem = item(code) ? code : 0;
    if (m_selectedItem)
        m_column = -1;
    viewport()->update();
    emit selectionChanged();
}

QDateTime DayPlanner::rangeStart() const {
    if (m_column < 0)
        return {};
    // Row 17 gives 17 * 1800 = 30600 seconds, which is 08:30.
    return QDateTime(m_first.addDays(m_column), QTime(0, 0)).addSecs(m_fromRow * 1800);
}

QDateTime DayPlanner::rangeEnd() const {
    if (m_column < 0)
        return {};
    // The last row is included, so the range ends where the next row starts. For row 47 that is 48
    // * 1800 = 86400 seconds, midnight of the following day.
    return QDateTime(m_first.addDays(m_column), QTime(0, 0)).addSecs((m_toRow + 1) * 1800);
}

void DayPlanner::scrollToHour(int hour) {
    // Hour 8 is row 16. The bar limits the value to its range, so a late hour stops at the end of
    // the day and is not at the top. The range comes from updateScrollBars, which has to run
    // first.
    verticalScrollBar()->setValue(hour * 2 * rowHeight());
}

// Computes the rectangles in content coordinates, so scrolling needs no new layout. Days, items
// and size all enter into it, which is why setDays, setItems and resizeEvent each call it.
void DayPlanner::layoutItems() {
    m_placed.clear();
    const int width = columnWidth();
    // Pixels per second: with rows 20 pixels high, an hour of 3600 seconds takes 40 pixels.
    const double perSecond = rowHeight() / 1800.0;
    for (int column = 0; column < m_days; ++column) {
        const QDate day = m_first.addDays(column);
        const QDateTime midnight(day, QTime(0, 0));
        const QList<CalendarItem> ofDay = CalendarQuery::ItemsOfDay(m_items, day);
        // Items that overlap form a cluster; each takes the first free lane of its cluster, and the
        // cluster's lanes share the column's width.
        int index = 0;
        while (index < ofDay.size()) {
            // The pointers refer to ofDay, which is constant and outlives the cluster.
            QList<std::pair<const CalendarItem*, int>> cluster;
            QList<QDateTime> laneEnds;
            QDateTime clusterEnd;
            while (index < ofDay.size() && (cluster.isEmpty() || ofDay.at(index).start < clusterEnd)) {
                const CalendarItem& it = ofDay.at(index);
                // For the lanes an item counts as at least 15 minutes long, so that short items
                // drawn taller than their time do not hide the next one. One from 09:00 to 09:05
                // blocks its lane until 09:15.
                const QDateTime end = std::max(it.end, it.start.addSecs(900));
                int lane = 0;
                // With items at 09:00 to 11:00, 09:30 to 10:00 and 10:30 to 11:30, the first takes
                // lane 0, the second lane 1, and the third lane 1 again, free since 10:00. All
                // three then share two lanes. An item starting at 11:30 opens a new cluster.
                while (lane < laneEnds.size() && laneEnds.at(lane) > it.start)
                    ++lane;
                if (lane == laneEnds.size())
                    laneEnds << end;
                else
                    laneEnds[lane] = end;
                cluster.append({&it, lane});
                clusterEnd = clusterEnd.isValid() ? std::max(clusterEnd, end) : end;
                ++index;
            }
            // Known only once the cluster is complete, so the rectangles are made in a second
            // pass.
            const int lanes = int(laneEnds.size());
            for (const auto& [it, lane] : cluster) {
                // Cuts an item to the day of this column. One from 22:00 to 02:00 gets the seconds
                // 79200 to 86400 in its first column and 0 to 7200 in the next.
                const qint64 from = std::max<qint64>(0, midnight.secsTo(it->start));
                const qint64 to = std::min<qint64>(86400, midnight.secsTo(std::max(it->end, it->start)));
                const int top = int(from * perSecond);
                // Very short items, and those ending at or before their start, still get enough
                // height to be seen and clicked.
                const int height = std::max(int((to - from) * perSecond), rowHeight() / 2 + 4);
                const int left = columnLeft(column) + lane * width / lanes;
                // The right edge is the next lane's left edge, so rounding leaves no gaps. A width
                // of 100 in 3 lanes gives edges at 0, 33, 66 and 100.
                const int right = columnLeft(column) + (lane + 1) * width / lanes;
                m_placed.append({it->code, QRect(left + 2, top + 1, right - left - 4, height - 2)});
            }
        }
    }
    updateScrollBars();
}

void DayPlanner::updateScrollBars() {
    // With rows of 20 pixels the day is 960 high, so a viewport of 600 can scroll by 360. A
    // viewport taller than the day gives 0.
    verticalScrollBar()->setRange(0, std::max(0, kRows * rowHeight() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(rowHeight());
}

void DayPlanner::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Read after the base class has handled the resize, so the header follows the viewport's new
    // position and width.
    const QRect v = viewport()->geometry();
    m_header->setGeometry(v.left(), frameWidth(), v.width(), rowHeight() + 8);
    layoutItems();
}

QRect DayPlanner::itemRect(int code) const {
    for (const Placed& p : m_placed)
        if (p.code == code)
            return toViewport(p.rect);
    return {};
}

QRect DayPlanner::deleteButtonRect(int code) const {
    const QRect r = itemRect(code);
    // An item that is not placed has an empty rectangle and so no button.
    if (r.isEmpty())
        return {};
    // Limited by both the row and the item, so the square stays small on tall items and within
    // short ones.
    const int side = std::min(rowHeight() - 6, r.height() - 2);
    return QRect(r.right() - side - 1, r.top() + 2, side, side);
}

const CalendarItem* DayPlanner::itemAt(const QPoint& pos, bool* onDelete) const {
    // The items drawn last lie on top.
    for (auto it = m_placed.crbegin(); it != m_placed.crend(); ++it)
        if (toViewport(it->rect).contains(pos)) {
            // Written only when an item is hit, so callers set their flag to false beforehand.
            if (onDelete)
                *onDelete = deleteButtonRect(it->code).contains(pos);
            return item(it->code);
        }
    return nullptr;
}

void DayPlanner::paintHeader(QPainter& p, const QRect& area) {
    p.fillRect(area, palette().button());
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    for (int column = 0; column < m_days; ++column) {
        const QRect cell(columnLeft(column), area.top(), columnWidth(), area.height());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(cell.topLeft(), cell.bottomLeft());
        p.setPen(palette().color(QPalette::ButtonText));
        // value() gives an empty caption when there are fewer captions than columns.
        const QString caption = m_captions.value(column);
        p.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                   fontMetrics().elidedText(caption, Qt::ElideRight, cell.width() - 8));
    }
}

void DayPlanner::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    // The rows are computed with this offset directly, the items through toViewport. Both must use
    // the same scroll value to stay aligned.
    const int offset = verticalScrollBar()->value();
    const int rh = rowHeight();
    const QColor working = palette().color(QPalette::Base);
    const QColor off = palette().color(QPalette::AlternateBase).darker(104);
    const QColor line = palette().color(QPalette::Midlight);
    // Covers what no cell reaches, such as the rest pixels at the right and the area below the
    // last row.
    p.fillRect(viewport()->rect(), off);
    for (int row = 0; row < kRows; ++row) {
        const int y = row * rh - offset;
        if (y + rh < 0 || y > viewport()->height())
            continue;
        const QRect timeCell(0, y, timeWidth(), rh);
        p.fillRect(timeCell, palette().button());
        p.setPen(palette().color(QPalette::ButtonText));
        if (row % 2 == 0)
            p.drawText(timeCell.adjusted(4, 0, -6, 0), Qt::AlignRight | Qt::AlignTop,
                       QTime(row / 2, 0).toString(QStringLiteral("HH:mm")));
        for (int column = 0; column < m_days; ++column) {
            const QDate day = m_first.addDays(column);
            // Qt numbers the days from Monday as 1, so Saturday and Sunday are 6 and 7.
            const bool dayOff = day.dayOfWeek() >= Qt::Saturday;
            const bool workTime = !dayOff && row >= kFirstWorkingRow && row < kLastWorkingRow;
            const QRect cell(columnLeft(column), y, columnWidth(), rh);
            p.fillRect(cell, workTime ? working : off);
            if (column == m_column && row >= m_fromRow && row <= m_toRow)
                p.fillRect(cell, palette().color(QPalette::Highlight).lighter(150));
            p.setPen(row % 2 == 0 ? line.darker(110) : line);
            p.drawLine(cell.topLeft(), cell.topRight());
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(cell.topLeft(), cell.bottomLeft());
        }
    }
    const QIcon reminder = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    // Painted after the cells so that the items cover them, in the order that itemAt searches
    // backwards.
    for (const Placed& placed : m_placed) {
        const CalendarItem* it = item(placed.code);
        if (!it)
            continue;
        const QRect r = toViewport(placed.rect);
        const QColor back = it->colour.isValid() ? it->colour : kItemDefault;
        p.setPen(QPen(placed.code == m_selectedItem ? palette().color(QPalette::Highlight) : back.darker(150),
                      placed.code == m_selectedItem ? 2 : 1));
        p.setBrush(back);
        p.drawRect(r);
        const QRect button = deleteButtonRect(placed.code);
        p.setPen(textOn(back));
        p.drawText(button, Qt::AlignCenter, QStringLiteral("×"));
        // Leaves the width of the delete button free at the right so that the text does not run
        // under it.
        QRect text = r.adjusted(4, 1, -button.width() - 4, -1);
        if (it->reminder) {
            const int side = std::min(rh - 6, text.height());
            reminder.paint(&p, QRect(text.left(), text.top() + 2, side, side));
            text.setLeft(text.left() + side + 3);
        }
        // The time and caption first, broken over the lines the item has; the clerk's name where a
        // line is left.
        const QFontMetrics fm = fontMetrics();
        // At least one line is tried, even when the item is lower than the font.
        const int lineCount = std::max(1, text.height() / fm.height());
        QStringList lines =
            wrapped(it->start.toString(QStringLiteral("HH:mm")) + QLatin1Char(' ') + it->caption, fm,
                    text.width(), lineCount);
        // wrapped gives fewer lines than allowed only when the whole caption fitted or a word had
        // to be elided, so the name never displaces the caption.
        if (lines.size() < lineCount && !it->body.isEmpty())
            lines << fm.elidedText(it->body, Qt::ElideRight, text.width());
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(text.adjusted(0, i * fm.height(), 0, 0), Qt::AlignLeft | Qt::AlignTop, lines.at(i));
    }
}

bool DayPlanner::viewportEvent(QEvent* event) {
    // The hint is escaped before its newlines become <br>. The other way round the breaks would be
    // escaped too, and a "<" in a remark would be read as markup.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const CalendarItem* it = itemAt(help->pos()))
            QToolTip::showText(help->globalPos(),
                               it->hint.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")),
                               viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void DayPlanner::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    bool onDelete = false;
    // An item takes the click before the cell beneath it, and no drag starts on it.
    if (const CalendarItem* it = itemAt(pos, &onDelete)) {
        selectItem(it->code);
        if (onDelete)
            emit deleteRequested(it->code);
        return;
    }
    const int column = columnAt(pos.x());
    if (column < 0)
        return;
    // From now on mouseMoveEvent extends the range from the row pressed, which selectRange makes
    // the anchor.
    m_dragging = true;
    const int row = rowAt(pos.y());
    selectRange(column, row, row);
}

void DayPlanner::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking also delivers moves without a button, and these must not change the range.
    // The second test covers a range that was dropped during the drag.
    if (!m_dragging || m_column < 0)
        return;
    const int row = rowAt(event->position().toPoint().y());
    // The anchor stays while the pointer moves, so the range can flip over it: from anchor 20, row
    // 17 gives 17 to 20 and row 23 gives 20 to 23.
    m_fromRow = std::min(m_anchorRow, row);
    m_toRow = std::max(m_anchorRow, row);
    viewport()->update();
    emit selectionChanged();
}

void DayPlanner::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}

void DayPlanner::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    bool onDelete = false;
    if (const CalendarItem* it = itemAt(pos, &onDelete)) {
        // The first click of the pair has already asked for the deletion in mousePressEvent, so a
        // double click on the button does nothing more.
        if (!onDelete)
            emit openRequested(it->code);
        return;
    }
    const int column = columnAt(pos.x());
    if (column < 0)
        return;
    const int row = rowAt(pos.y());
    // A cell inside the selected range keeps that range. Any other cell is selected first, so the
    // new inquiry gets the time under the pointer.
    if (m_column != column || row < m_fromRow || row > m_toRow)
        selectRange(column, row, row);
    m_dragging = false;
    emit newRequested(rangeStart(), rangeEnd());
}

void DayPlanner::keyPressEvent(QKeyEvent* event) {
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_selectedItem)
            emit openRequested(m_selectedItem);
        else if (m_column >= 0)
            emit newRequested(rangeStart(), rangeEnd());
        return;
    case Qt::Key_Delete:
        if (m_selectedItem)
            emit deleteRequested(m_selectedItem);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event->key() == Qt::Key_Up ? -1 : 1;
        // Without a range, also while an item is selected, the first press selects the 08:00 row
        // of the first column. With no days shown, selectRange turns this into no range.
        if (m_column < 0)
            selectRange(0, kFirstWorkingRow, kFirstWorkingRow);
        else if (extend)
            selectRange(
                m_column, m_anchorRow,
                (m_toRow > m_anchorRow || (m_toRow == m_anchorRow && step > 0) ? m_toRow : m_fromRow) + step);
        else
            selectRange(m_column, m_fromRow + step, m_fromRow + step);
        return;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (m_days > 0) {
            const int step = event->key() == Qt::Key_Left ? -1 : 1;
            // Moves the whole range with its rows to the neighbouring day and stops at the first
            // and last column. Without a range it starts in the first column at 08:00.
            const int column = m_column < 0 ? 0 : std::clamp(m_column + step, 0, m_days - 1);
            selectRange(column, m_column < 0 ? kFirstWorkingRow : m_fromRow,
                        m_column < 0 ? kFirstWorkingRow : m_toRow);
        }
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

} // namespace cv
