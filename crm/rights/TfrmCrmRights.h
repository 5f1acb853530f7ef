// SPDX-License-Identifier: LicenseRef-Corvantis
// "CRM jogosultság beállítása": the CRM right row of one system user or one position at a time:
// whether inquiries may be recorded, whether none, the own or every inquiry may be modified and
// deleted, and which clerks, projects, groups, directions and media are excluded (an unticked item
// of a check list is excluded). The administrator opens it from the data-security menu; it is made
// for one use. CrmRightsStore reads and writes.
#pragma once

#include "crm/rights/CrmRightsStore.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>
#include <QSet>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSplitter;

namespace cv {

class TfrmCrmRights : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCrmRights(QWidget* parent = nullptr);

    int Run();

    // The logged-in user's name, written into ROGZITO.
    QString UserName;

    // Handlers.
    void FormShow();
    void lbxClick(QListWidget* subjects);
    void lbxClickCheck(QListWidget* list);
    void chkCheckAllClick(int list);
    void btnSaveClick();
    void btnCancelClick();
    void btnResetControlClick();
    void btnCloseClick();

    // State, for the tests and the handlers.
    bool Modified() const { return m_modified; }
    CrmRightSubject Subject() const { return m_subject; }
    CrmRightSettings Settings() const;
    const QSet<int>& BoldUsers() const { return m_boldUsers; }

    QListWidget *lbxClass, *lbxUsers;
    QLabel *lblClass, *lblUsers, *lblInfo, *panTitleCaption;
    QGroupBox *gbxRights, *gbxModify, *gbxDelete;
    QCheckBox* chkCreateActivity;
    QRadioButton *rbModifyNone, *rbModifyOwn, *rbModifyAll, *rbDeleteNone, *rbDeleteOwn, *rbDeleteAll;
    QListWidget *lbxContacts, *lbxProjects, *lbxGroups, *lbxWays, *lbxChannels;
    QLabel *lblContacts, *lblProjects, *lblGroups, *lblWays, *lblChannels;
    QCheckBox *chkCheckAllContact, *chkCheckAllProject, *chkCheckAllGroup, *chkCheckAllWay,
        *chkCheckAllChannel;
    QPushButton *btnResetControl, *btnSave, *btnCancel, *btnClose;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadSubject(const CrmRightSubject& subject, const QString& title);
    void setModified(bool modified);
    void changed();
    void syncCheckAll(int list);
    void fillList(QListWidget* list, const QList<CrmCodeItem>& items);
    QListWidget* checkList(int list) const;
    QCheckBox* checkAll(int list) const;
    void showTitle(const QString& text);
    void markBoldUsers();

    CrmRightsStore m_store;
    CrmFormTexts m_texts;
    CrmRightSubject m_subject;
    int m_rowCode = 0;
    QSet<int> m_boldUsers;
    bool m_modified = false;
    bool m_loading = false;
    bool m_syncing = false;
    QSplitter* m_subjects;
};

} // namespace cv
