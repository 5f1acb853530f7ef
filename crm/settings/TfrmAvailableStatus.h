// SPDX-License-Identifier: LicenseRef-Corvantis
// "Beosztás által kezelhető státusz(ok) szerkesztése": the statuses of one role split into the ones its
// clerks may not use and the usable ones, moved one or all at a time (buttons, double click, drag and
// drop), each list kept in code order. "O&K" stores the role's set when something moved (at least one
// status must stay usable); "&Mégse" leaves it. Made for one role and one use.
#pragma once

#include "crm/settings/ForbiddenStatuses.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cv {

class TfrmAvailableStatus : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAvailableStatus(QWidget* parent = nullptr);

    QString RoleCode;
    bool Modified = false;

    int Run();
    void FormShow();
    // Moves the selected (or first) item, or all items, between the lists.
    void MoveItems(bool toUsable, bool all);
    // True when the window may close.
    bool btnOKClick();
    const RoleStatuses& Statuses() const { return m_statuses; }

    QLabel *lblBeosztas, *lblStatusToHide, *lblStatusToShow;
    QLineEdit* edtBeosztas;
    QListWidget *lbxStatusToHide, *lbxStatusToShow;
    QPushButton *btnAddAll, *btnAdd, *btnRemove, *btnRemoveAll, *btnOK, *btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillLists();

    CrmFormTexts m_texts;
    RoleStatuses m_statuses;
    bool m_valid = false;
};

} // namespace cv
