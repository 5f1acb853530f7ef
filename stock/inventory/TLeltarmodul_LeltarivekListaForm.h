// SPDX-License-Identifier: LicenseRef-Corvantis
// "Leltári ívek": the count-sheet headers, a tab of the main window, filtered by
// TLeltarmodul_LeltarivekListaSzuresForm and sorted by any column; from here sheets are opened,
// copied, closed, voided and printed, and summary sheets are made.
#pragma once

#include <QPair>
#include <QWidget>

class QAction;
class QComboBox;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TLeltarmodul_LeltarivekListaSzuresForm;

class TLeltarmodul_LeltarivekListaForm : public QWidget {
    Q_OBJECT
public:
    explicit TLeltarmodul_LeltarivekListaForm(QWidget* parent = nullptr);
    ~TLeltarmodul_LeltarivekListaForm() override;

    SqlDataSet* addFejlecek;
    DataSource* dsFejlecek;
    DataGrid* Grid;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    TLeltarmodul_LeltarivekListaSzuresForm* Szures;

    QAction *actTeljeslista, *actSzures, *actKeres, *actFrissit, *actRontas, *actNyomtat, *actNyomtat1,
        *actNyomtatKulonbseg, *actModositas, *ActMasolas, *actLezaras, *actOsszesito1, *actOsszesitoSok,
        *ActUjLeltar, *actBezar;

    QString SortField = QStringLiteral("calcsorszam");
    bool Descending = false;
    bool Filtered = false;
    QStringList CriteriaLines;

    void InitList();
    void SetFiltered(bool on);
    void RunQuery();
    void UpdateActions();
    // The current row's sheet; false when the list is empty.
    bool CurrentSheet(int& number, int& year) const;
    bool EnsureWarehouseActive();
    void ModositasExecute(bool asCopy);
    void LezarasExecute();
    void RontasExecute();
    void SzuresExecute();
    void SortBy(const QString& field);
    // The sheets the list shows, all of them; a summary of the sheets.
    QList<QPair<int, int>> ListedSheets() const;
    void SummaryExecute(const QList<QPair<int, int>>& sheets);
    QString formText(const char* key, const QString& hungarian) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace cv
