// SPDX-License-Identifier: LicenseRef-Corvantis
// The generic list of one master-data table on the data module's aqTorzs; the system uses it for the
// chart of accounts ("Főkönyvi számok"). New, change and delete go through the generic record editor;
// a referenced account is neither renumbered nor deleted. Filter, sort and search work on the list;
// its print waits for the list printer.
#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cv {
class DataGrid;
class DataSource;
class SqlDataSet;
} // namespace cv

namespace cv::products {

class TTorzsSzuresForm;

class TTorzsForm : public QDialog {
    Q_OBJECT
public:
    explicit TTorzsForm(QWidget* parent = nullptr);

    void SetTableName(const QString& table);
    void SetKeyColumn(const QString& column);
    QString TableName() const { return m_table; }

    int Run();
    void FormShow();
    void RunQuery();
    void ApplyRights();
    void UpdateActionStates();
    // The list through the generic list printer.
    void NyomtatasExecute();
    void ActUjExecute(bool modify);
    void ActTorolExecute();
    bool CanDeleteRecord();
    void actSzuresExecute();
    void actTeljeslistaExecute();
    void actRefreshExecute();
    void SortBy(const QString& field);

    QString BaseCaption;
    QString SortColumn;
    QString SortDirection;
    bool Filtered = false;
    QStringList FilterDescription;

    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    SqlDataSet* aqTorzs;
    DataSource* DS1;
    DataGrid* DBGrid1;
    QComboBox* SortCombo;
    QMenu* SorrendMenu;
    QAction* ActUj;
    QAction* ActMod;
    QAction* ActTorol;
    QAction* ActEscape;
    QAction* actRefresh;
    QAction* actNyomtatas;
    QAction* actKeres;
    QAction* actTeljeslista;
    QAction* actSzures;
    TTorzsSzuresForm* TorzsSzuresForm;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool gridKeyPress(QKeyEvent* event);
    QString m_table;
    QString m_key;
    bool m_canNew = false, m_canModify = false, m_canDelete = false, m_canPrint = false;
};

} // namespace cv::products
