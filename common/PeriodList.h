// SPDX-License-Identifier: LicenseRef-Corvantis
// The period list of the filter windows (HonapokCOmbo): an empty item, the twelve months, the four
// quarters, the two half years and the whole year. Opened for a date pair, Enter or a click fills
// the pair (SetPeriodDateEdits), Esc leaves it as it was; while it shows, OK is not the default
// button and Mégse does not cancel. Closing it gives the focus to the control named when it opened.
#pragma once

#include <QObject>
#include <QStringList>

class QDateEdit;
class QDialog;
class QListWidget;
class QPushButton;
class QWidget;

namespace cv {

// The list's items in the current language, the empty item first.
QStringList PeriodListTexts();

class PeriodList : public QObject {
    Q_OBJECT
public:
    PeriodList(QDialog* window, QPushButton* ok, QPushButton* cancel);

    QListWidget* HonapokCOmbo;

    // Opens the list under the anchor for the pair (its number is the caller's), its month
    // preselected from the "from" date (today when empty); `next` gets the focus after.
    void Open(int pair, QDateEdit* from, QDateEdit* to, QWidget* anchor, QWidget* next);
    void Choose(int kind);
    void Leave();
    int Pair() const { return m_pair; }
    void Retranslate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QWidget* m_next = nullptr;
    int m_pair = 0;
};

} // namespace cv
