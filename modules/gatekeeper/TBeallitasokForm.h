// SPDX-License-Identifier: LicenseRef-Corvantis
// The data-security window: the administrator keeps the user accounts of the installation and the
// denied rights of each user in each company-year database.
#pragma once

#include "modules/gatekeeper/FelhasznaloAdmin.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace gatekeeper {

class IEventLog;

struct BeallitasokContext {
    QUuid administratorId;
    Installation installation;
    QString administratorName;
    QString administratorPassword;
    QString companyName;
    QString companyDatabase;
};

class TBeallitasokForm : public QDialog {
    Q_OBJECT
public:
    TBeallitasokForm(TDataModule1& dm, QWidget* parent = nullptr);
    void Setup(const BeallitasokContext& context, IEventLog* log);
    // Handed back to the host: it changes when the administrator sets a new one.
    const QString& AdministratorPassword() const { return m_ctx.administratorPassword; }

    QLabel* Label1;
    QListWidget* FelhasznalokLb;
    QPushButton* UjBtn;
    QPushButton* TorolBtn;
    QPushButton* CloseBtn;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QLineEdit* UsernameEdit;
    QLineEdit* FullnameEdit;
    QDateEdit* ExpiresEdit;
    QCheckBox* CanloginCheck;
    QLabel* CreatedateText;
    QLabel* LastlogindateText;
    QLabel* LastloginhostText;
    QPushButton* ChgPwdBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QLabel* NoticeText;
    QWidget* TabSheet2;
    QComboBox* CegekCombo;
    QComboBox* EvekCombo;
    QComboBox* PenztarakCombo;
    QTreeWidget* EngedelyTv;
    QLabel* Panel1;
    QPushButton* OK2Btn;
    QPushButton* Cancel2Btn;
    QLabel* Notice2Text;

    // Handlers, each reporting its own errors and leaving the window open.
    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();
    void UjBtnClick();
    void TorolBtnClick();
    void ChgPwdBtnClick();
    void OK2BtnClick();
    void Cancel2BtnClick();

    bool AccountEditing() const { return m_accountEditing; }
    bool RightsEditing() const { return m_rightsEditing; }
    // The selected user's row as the window holds it.
    const FelhasznaloRow* SelectedUser() const;
    void SelectUser(const QUuid& id);
    // Opens the quick search of the users list with the typed character.
    void QuickSearch(const QString& firstCharacter);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void reloadUsers(const QUuid& select);
    void showUser();
    void startAccountEdit();
    void setAccountBrowse();
    void setRightsEditing(bool editing);
    void applyBrowseState();
    bool selectedIsAdministrator() const;
    void fillYears();
    void buildTree();
    void loadRights();
    QList<RightSnapshot> snapshot(bool afterSave) const;
    void treeItemChanged(QTreeWidgetItem* item);
    std::optional<int> cashDesk() const;
    void logEvent(int code, const QString& remark);
    template <class Work> void guarded(Work work);

    TDataModule1& m_dm;
    std::optional<FelhasznaloAdmin> m_admin;
    BeallitasokContext m_ctx;
    IEventLog* m_log = nullptr;
    QList<FelhasznaloRow> m_users;
    FelhasznaloRow m_before;
    QList<RightSnapshot> m_snapshot;
    QString m_cegnev;    // Segedmemory.Cegnev
    QString m_adatbazis; // Segedmemory.Adatbazis
    bool m_shown = false;
    bool m_loading = false;
    bool m_inCheckHandler = false;
    bool m_accountEditing = false;
    bool m_rightsEditing = false;
};

} // namespace gatekeeper
