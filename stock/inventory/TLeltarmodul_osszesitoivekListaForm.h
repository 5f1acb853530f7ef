// SPDX-License-Identifier: LicenseRef-Corvantis
// "Összesítő ívek": the inventory summary sheets, a tab of the main window, filtered by
// TLeltarmodul_osszesitoivekListaSzuresForm and sorted by any column; from here a summary is opened
// again, voided and printed (the list, the summary, its differences).
#pragma once

#include <QWidget>

class QAction;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TLeltarmodul_osszesitoivekListaSzuresForm;

class TLeltarmodul_osszesitoivekListaForm : public QWidget {
    Q_OBJECT
public:
    explicit TLeltarmodul_osszesitoivekListaForm(QWidget* parent = nullptr);
    ~TLeltarmodul_osszesitoivekListaForm() override;

    SqlDataSet* addFejlecek;
    DataSource* dsFejlecek;
    DataGrid* Grid;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    TLeltarmodul_osszesitoivekListaSzuresForm* Szures;
    QAction *actTeljeslista, *actSzures, *actKeres, *actFrissit, *actRontas, *actNyomtat, *actNyomtat1,
        *actNyomtatKulonbseg, *actModositas, *actBezar;

    QString SortField = QStringLiteral("calcsorszam");
    bool Descending = false;
    bool Filtered = false;
    QStringList CriteriaLines;

    void InitList();
    void SetFiltered(bool on);
    void RunQuery();
    void UpdateActions();
    void SzuresExecute();
    // The chooser, then the preview of the current summary or of its differences.
    void NyomtatOsszesitoExecute();
    void NyomtatKulonbsegExecute();
    bool CurrentSummary(int& number, int& year) const;
    void ModositasExecute();
    // Voids the current summary after the question; it needs the right "LELTAR_RONTAS". Event 22103.
    void RontasExecute();
    void SortBy(const QString& field);
    QString formText(const char* key, const QString& hungarian) const;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
