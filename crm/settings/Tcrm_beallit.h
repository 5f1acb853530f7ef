// SPDX-License-Identifier: LicenseRef-Corvantis
// "CRM beállításai": the fixed tree of the CRM settings with one page per kind of node: the code list of
// a node (new and changed rows in the generic record editor, base texts in their editor, deletes by the
// list's rule in CrmCodeLists, the clerks imported from the system users), the text page of a group node
// (with the customer groups' names), the roles whose forbidden statuses TfrmAvailableStatus edits, the
// mandatory data of the customer data sheet and the user's options of the CRM windows. The code lists
// are written at once; the group names, the mandatory data and the options only by "&OK", the company
// part in one transaction. Every showing reads rights, names, options and mandatory data afresh.
#pragma once

#include "crm/settings/CrmSettingsStore.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
struct CrmCodeList;

class Tcrm_beallit : public QDialog {
    Q_OBJECT
public:
    explicit Tcrm_beallit(QWidget* parent = nullptr);
    ~Tcrm_beallit() override;

    int Run();
    void SetCaptionText(const QString& text);

    // The node with the key (and parent key, empty for any) becomes current; false when there is none.
    bool SelectNode(const QString& key, const QString& parentKey = {});
    QString NodeKey() const;
    QString ParentKey() const;

    void FormShow();
    void TreeViewChange();
    void LoadTable();
    void NewTorzsItemButtonClick();
    void UpdateTorzsItemButtonClick();
    void DelTorzsItemButtonClick();
    void ImportButtonClick();
    void FrissitBtnClick();
    void btnModifyStatusClick();
    void btnRefreshClick();
    void btnUcsopNevClick(int group);
    void btnKotelezoAlapertClick();
    void panUgyfelBetuszinClick();
    void OkBtnClick();

    // The display text of a reference column's value in the current language.
    static QString GetReferenceText(const QString& column, const QVariant& value);

    // Whether the login is the administrator; the shell's answer unless a caller sets it.
    std::function<bool()> IsAdministrator;

    QTreeWidget* TreeView;
    QLabel* FuggoFelirat;
    QStackedWidget* PageCtrl;
    QWidget *TSTorzsAdatok, *TSPanelSzoveg, *tsCrmJogok, *tsUgyfelKotelezoAdatok, *tsFelhFuggoBeallitasok;
    // The code list.
    SqlDataSet* torzstabla;
    DataSource* TorzsDS;
    DataGrid* dbgTorzs;
    QPushButton *NewTorzsItemButton, *UpdateTorzsItemButton, *DelTorzsItemButton, *ImportButton, *FrissitBtn;
    // The text page.
    QLabel* lblPanelCim;
    QList<QLabel*> InfoLabels;
    QWidget* pnlUcsopNev;
    std::array<QLabel*, 3> lblUcsopNev;
    std::array<QLineEdit*, 3> UcsopNev;
    std::array<QPushButton*, 3> btnUcsopNev;
    // The roles.
    SqlDataSet* qryBeosztas;
    DataSource* dsBeosztas;
    DataGrid* dbgClassifications;
    QPushButton *btnModifyStatus, *btnRefresh;
    // The mandatory data.
    QGroupBox* gbKotelezo;
    QList<QCheckBox*> MandatoryBoxes; // code n at index n - 1
    QGroupBox* gbCimkek;
    QLabel *lblBetutipus, *lblBetuszin;
    QFontComboBox* cbxBetutipus;
    QPushButton* panUgyfelBetuszin;
    QCheckBox *chkFelkover, *chkDolt, *chkAlahuzott, *chkAthuzott, *chkHianyosMentes;
    QPushButton* btnKotelezoAlapert;
    // The user's options, in the order of CrmUserOptions().
    QList<QCheckBox*> OptionBoxes;
    QPushButton *OkBtn, *CancelBtn;

    bool UserRight = false;
    bool CompanyRight = false;
    CustomerGroupNames GroupNames;
    int LabelColour = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTree();
    void buildPages();
    void applyRights();
    void showGroupName(int group, const QString& name);
    void groupNameExit(int group);
    void loadMandatoryPage();
    void setColour(int colour);
    void prepareColumns(const CrmCodeList* list, const QString& key);
    bool baseTextList() const;
    void openBaseTextEditor(bool isNew);
    void openRecordEditor(bool modify);
    bool quickSearch(QKeyEvent* event);
    void logEvent(int id, const QString& document);

    CrmFormTexts m_texts;
    QString m_captionOverride;
    bool m_loading = false;
};

} // namespace cv
