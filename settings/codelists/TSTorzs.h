// SPDX-License-Identifier: LicenseRef-Corvantis
// The code-list page of the settings window: the list of the selected node (CodeListDefs) in a
// read-only grid with "Ú&j", "&Módosít", "&Töröl" and a refresh button. New and Modify open the
// code-list editor, Delete runs the list's delete rule; every change is written at once and is not
// undone by Cancel. In the postal-code grid a typed character opens the quick search on the current
// column.
#pragma once

#include "settings/codelists/CodeLists.h"
#include "settings/frame/TSettingsPage.h"

class QCheckBox;
class QPushButton;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;

class TSTorzs : public TSettingsPage {
    Q_OBJECT
public:
    TSTorzs();

    void ShowPage(SettingsContext& c, const QString& pageKey) override;
    void TranslatePage() override;

    void NewRecord(SettingsContext& c);
    void ModifyRecord(SettingsContext& c);
    void DeleteRecord(SettingsContext& c);
    // F5: the list again, on the same row.
    void Refresh();

    const CodeListDef* CurrentList() const { return m_def; }
    QString PageKey() const { return m_pageKey; }
    SqlDataSet& List() { return *m_list; }

    DataGrid* wwDBGrid1;
    DataSource* TorzsekDS;
    QPushButton* fcShapeBtn4;
    QPushButton* fcShapeBtn5;
    QPushButton* fcShapeBtn6;
    QPushButton* btnFrissit;
    // "Automata atszamitas az arszorzoban": a new level-1 price recomputes the other levels.
    QCheckBox* CAutoAtszamit;

private:
    void openList();
    void setColumns();
    CodeListContext context(SettingsContext& c) const;
    bool keyPress(QKeyEvent* event);
    // The base-text editors; true when a text was saved.
    bool openTextEditor(SettingsContext& c, bool isNew);

    SqlDataSet* m_list;
    const CodeListDef* m_def = nullptr;
    QString m_pageKey;
    SettingsContext* m_context = nullptr;
};

} // namespace cv
