// SPDX-License-Identifier: LicenseRef-Corvantis
// "Összesítő ívek": the inventory summary sheets, a tab of the main window, sorted by any column;
// from here a summary is opened again and voided.
#pragma once

#include <QWidget>

class QAction;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;

class TLeltarmodul_osszesitoivekListaForm : public QWidget {
    Q_OBJECT
public:
    explicit TLeltarmodul_osszesitoivekListaForm(QWidget* parent = nullptr);

    SqlDataSet* addFejlecek;
    DataSource* dsFejlecek;
    DataGrid* Grid;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QAction *actTeljeslista, *actSzures, *actKeres, *actFrissit, *actRontas, *actNyomtat, *actModositas,
        *actBezar;

    QString SortField = QStringLiteral("calcsorszam");
    bool Descending = false;

    void InitList();
    void RunQuery();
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
