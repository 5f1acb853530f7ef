// SPDX-License-Identifier: LicenseRef-Corvantis
// The calendar's day planner: a column per shown day under its caption, 48 half-hour rows from 00:00
// to 24:00 (08:00 to 20:00 as working time, Saturday and Sunday as days off) and the inquiries as
// read-only items in their clerk's colour, overlapping items side by side. The user selects a time
// range with the mouse or the arrow keys (Shift extends it) and asks for a new inquiry on it by a
// double click or Enter; a double click or Enter on an item opens it, its corner button or the Delete
// key asks to delete it. The planner itself changes no item: the window reloads them.
#pragma once

#include "crm/calendar/CalendarQuery.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

namespace cv {

class DayPlanner : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRows = 48; // half hours of a day

    explicit DayPlanner(QWidget* parent = nullptr);

    // The shown days: the first one, how many, and each column's caption.
    void setDays(const QDate& first, int days, const QStringList& captions);
    void setItems(const QList<CalendarItem>& items);
    const QList<CalendarItem>& items() const { return m_items; }
    QDate firstDay() const { return m_first; }
    int dayCount() const { return m_days; }

    // The selected cells: a day column (0-based) and its rows from `fromRow` to `toRow`.
    void selectRange(int column, int fromRow, int toRow);
    bool hasRange() const { return m_column >= 0; }
    QDateTime rangeStart() const;
    QDateTime rangeEnd() const;
    // The selected item's inquiry, 0 for none.
    int selectedItem() const { return m_selectedItem; }
    void selectItem(int code);
    // Shows the row of that hour at the top.
    void scrollToHour(int hour);

    // Where an item is drawn (viewport coordinates) and where its delete button is; empty for an
    // item the shown days do not have.
    QRect itemRect(int code) const;
    QRect deleteButtonRect(int code) const;

signals:
    void newRequested(const QDateTime& start, const QDateTime& end);
    void openRequested(int code);
    void deleteRequested(int code);
    void headerClicked(const QDate& day);
    // The selected range or item changed.
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    class Header;
    friend class Header;
    struct Placed {
        int code;
        QRect rect; // in content coordinates (without the scroll offset)
    };
    int rowHeight() const;
    int timeWidth() const;
    int columnWidth() const;
    int columnLeft(int column) const;
    void layoutItems();
    void updateScrollBars();
    void paintHeader(QPainter& p, const QRect& area);
    int columnAt(int x) const;
    int rowAt(int y) const;
    const CalendarItem* itemAt(const QPoint& viewportPos, bool* onDelete = nullptr) const;
    const CalendarItem* item(int code) const;
    QRect toViewport(const QRect& content) const;

    Header* m_header = nullptr;
    QDate m_first;
    int m_days = 0;
    QStringList m_captions;
    QList<CalendarItem> m_items;
    QList<Placed> m_placed;
    int m_column = -1, m_anchorRow = 0, m_fromRow = 0, m_toRow = 0;
    bool m_dragging = false;
    int m_selectedItem = 0;
};

} // namespace cv
