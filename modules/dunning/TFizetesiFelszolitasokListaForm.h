// SPDX-License-Identifier: LicenseRef-Corvantis
// The list of issued reminders ("Fizetési felszólítások - 3 tétel listázva"): the reminders of the
// filter record, paged on the server, spoiled ones light red; the filter dialog, the full list, the
// search on the current column, the refresh, the spoiling of a reminder, the preview of the current
// reminder or of all listed ones (then the list is read again on the same row), and the list printer
// with dunninglek.ini of the data folder, which records event 14008 through the host's event log.
#pragma once

#include "common/ListPrintRequest.h"
#include "modules/dunning/DunningListQuery.h"

#include <QDialog>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cv {
class DataGrid;
class DataSource;
class DbConnection;
class SqlDataSet;
class TGyorskeresesForm;
} // namespace cv

namespace dunning {

class TDunningListaSzurForm;

class TFizetesiFelszolitasokListaForm : public QDialog {
    Q_OBJECT
public:
    explicit TFizetesiFelszolitasokListaForm(cv::DbConnection& connection, QWidget* parent = nullptr);
    ~TFizetesiFelszolitasokListaForm() override;

    // The whole run over the owner: the filter dialog with both "Kelt" bounds today, then the list.
    static void Execute(QWidget* owner);

    // Sort by number ascending, not filtered, the filter record cleared.
    void ResetListState();
    void RunQuery();
    void SetFiltered(bool filtered);
    bool Filtered() const { return m_filtered; }
    TFizetesiFelszolitasokListaSzuresFormSzuroAdatok& FilterRecord() { return m_record; }
    const QStringList& FilterLines() const { return m_filterLines; }
    TDunningListaSzurForm& FilterDialog() { return *m_filterDialog; }
    cv::SqlDataSet& Reminders() { return *addFejlecek; }
    // The reminder number of the current row; 0 without rows.
    int CurrentNumber() const;
    bool LocateNumber(int number);

    // What the list hands the list printer.
    cv::ListPrintRequest ListPrintRequest();
    // The list printer's remark of a print to a printer or a file, recorded as event 14008.
    static void RecordListPrint(const QString& remark);

    // Actions (the menus, the tool bar and the keys call them).
    void actTeljeslistaExecute();
    void actSzuresExecute();
    void actKeresExecute();
    void actFrissitExecute();
    void actRontasExecute();
    void actNyomtatExecute();
    void actNyomtat1Execute();
    void actNyomatSokExecute();
    // The preview of the reminders (the current one or all listed); the list is read again afterwards
    // and the row of the current number found again.
    void PrintReminders(const QList<int>& numbers);
    // The sort of the list: a column title click sorts by it, a second click turns the direction.
    void SortBy(const QString& field);
    // The sort chosen in the "Sorrend" menus ("Kelt (Csökkenő)"); the server sorts the list.
    void SortByCaption(const QString& caption);

    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QAction* actTeljeslista;
    QAction* actSzures;
    QAction* actKeres;
    QAction* actFrissit;
    QAction* actRontas;
    QAction* actNyomtat;
    QAction* actNyomtat1;
    QAction* actNyomatSok;
    QAction* actBezar;
    QAction* actKivetit;
    QMenu* mnuSorrend;
    QMenu* pmSorrend;
    QComboBox* cbRendezettseg;
    cv::DataGrid* grdFejlecek;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void defineFields();
    void UpdateActions();
    void showCaption();
    void buildSortMenus();
    void sortAndStay(const QString& field, bool ascending);

    cv::DbConnection& m_connection;
    cv::SqlDataSet* addFejlecek;
    cv::DataSource* dsFejlecek;
    TFizetesiFelszolitasokListaSzuresFormSzuroAdatok m_record;
    TDunningListaSzurForm* m_filterDialog;
    cv::TGyorskeresesForm* m_search;
    QStringList m_filterLines;
    QStringList m_sortTitles; // the column titles the sort menus were built with
    bool m_filtered = false;
    bool m_shown = false;
    QString m_sortField = QStringLiteral("SORSZAM");
    bool m_ascending = true;
};

} // namespace dunning
