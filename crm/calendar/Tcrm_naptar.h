// SPDX-License-Identifier: LicenseRef-Corvantis
// "Naptár": the CRM inquiries of one day, a working week or a week in the day planner, a month
// calendar for moving between days (days with a shown inquiry in bold) and the filter tree that
// narrows the inquiries by staff, medium, direction, type, status and subject. A selected time range
// records a new inquiry in the inquiry editor; an item opens there for change or is deleted with its
// links, items and documents. The inquiries are read again every ten seconds, so that what other
// workstations record shows. The tree's checks are kept per user in the file "naptar" of the local
// data folder, the window's bounds under "CRM_Naptár". Made for each opening and freed on closing.
#pragma once

#include "crm/calendar/CalendarFilterTree.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>

class QAction;
class QCalendarWidget;
class QTableView;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace cv {

class DayPlanner;
class Timer;

class Tcrm_naptar : public QDialog {
    Q_OBJECT
public:
    explicit Tcrm_naptar(QWidget* parent = nullptr);
    ~Tcrm_naptar() override;

    int Run();

    // The window's texts set from code (window "crm_naptar").
    static QList<CrmFormText> FormTexts();

    void BuildFilterTree();
    void ReloadSubjects();
    void ReloadInquiries();
    // The view of 1, 5 or 7 days from the month calendar's date.
    void ShowDays(int days);
    // A week chosen in the month calendar (a click on its number): the week from its Monday.
    void PlannerMonthView1WeekSelect(const QDate& monday);
    void AlignFirstDay(const QDate& date);
    // Previous (-1) or next (1) Monday.
    void StepWeek(int step);

    void NewInquiry(const QDateTime& start, const QDateTime& end);
    void ChangeInquiry(int code);
    void DeleteInquiry(int code);

    // The file of the filter tree's checks.
    static QString TreeFile();

    QDate FirstDay() const { return m_first; }
    int DayCount() const { return m_days; }
    const CalendarFilterTree& FilterTree() const { return m_tree; }

    QToolBar* ToolBar1;
    QAction *ActNap, *ActMunkahet, *ActHet, *ActElozo, *ActKovetkezo, *ActUj, *ActModosit, *ActTorol,
        *ActBezar;
    QCalendarWidget* PlannerMonthView1;
    QTreeWidget* Tree;
    DayPlanner* DBPlanner1;
    Timer* Timer1;
    QStringList HeaderDates;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void buildDayHeaders();
    void fillTreeWidget();
    void treeItemChanged(QTreeWidgetItem* item);
    void markBoldDays();
    void updateActions();
    void storeState();

    CrmFormTexts m_texts;
    CalendarFilterTree m_tree;
    QList<QTreeWidgetItem*> m_treeItems; // by node index
    QDate m_first;
    int m_days = 5;
    QTableView* m_weekColumn = nullptr; // the month calendar's table, whose first column numbers the weeks
    bool m_busy = false;
    bool m_started = false;
    bool m_stored = false;
    QSet<QDate> m_boldDays;
};

} // namespace cv
