// SPDX-License-Identifier: LicenseRef-Corvantis
// The event-log viewer: the rows of the system log, of one company-year log, of all years of a
// company or of all companies, gathered into the temporary table of the viewer's own connection, with
// filter, sort, search, single entry, purge and the category settings. What it does on the database
// sits in NaploSession.
#pragma once

#include "common/ListPrintRequest.h"
#include "modules/journal/NaploSession.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cv {
class DataGrid;
class DataSource;
class ModuleLanguage;
class SqlDataSet;
} // namespace cv

namespace journal {

class TJournalProgressForm;
class TNaploBeallForm;
class TNaploKeresesForm;
class TNaploKivetitForm;
class TNaploSzuresForm;

class TNaplozasForm : public QDialog {
    Q_OBJECT
public:
    TNaplozasForm(const TKonfig& konfig, cv::ModuleLanguage* language, QWidget* parent = nullptr);
    ~TNaplozasForm() override;

    // The viewer's whole run: opening step, filter dialog, then the list, all modal over the owner.
    static void Execute(const TKonfig& konfig, QWidget* owner, const QString& cegnev, const QString& ev,
                        cv::ModuleLanguage& language);

    // The list printer that prints the list (none: printing is not offered). Until another one is
    // set, the list prints through the program's list printer as every list does
    // (PrintWithProgramListPrinter), or through the module's own where no program installed one.
    using ListPrinter = std::function<void(TNaplozasForm&)>;
    static void SetListPrinter(ListPrinter printer);
    // What the list hands the list printer: the list's rows, its caption, filter and layout file
    // (enaplolek.ini of the data folder, for the language), the print settings' key and help page.
    cv::ListPrintRequest ListPrintRequest();
    // The module's own list printer over ListPrintRequest: the screen, printer, Excel and text
    // targets, translated through the module's language.
    static void PrintWithModuleListPrinter(TNaplozasForm& form);
    static void PrintWithProgramListPrinter(TNaplozasForm& form);

    NaploSession& Session() { return m_session; }
    // The texts come through the host's system connection, or through the viewer's own when the
    // host's is closed.
    cv::ModuleLanguage* language();

    void OpenSession(const QString& cegnev, const QString& ev);
    void FillCompanies(const QString& cegnev);
    void FillYears(const QString& ev);
    void GatherRows();
    void GatherYears(const QString& company, const QList<NaploEv>& years);
    void BuildGatherInsert(const QString& company, const QString& year);
    void ApplyFilterAndRun();
    void BuildSortChoices();
    void SetSortByChoice(QString text);
    void SortByColumn(const QString& field);
    void UpdateActions();
    void FormShow();

    void actTeljesListaExecute();
    void actSzuresExecute();
    void actKeresesExecute();
    void actFrissitesExecute();
    void actNaploTorlesExecute();
    void actNyomtatasExecute();
    void actBeallitasokExecute();
    void actTetelMegtekintesExecute();
    void cbCegChange();
    void cbEvChange();
    void grdEnaploTitleButtonClick(const QString& field);

    // The sort in force and the texts of the sort choices.
    QString SortField() const { return m_sortField; }
    QString SortDirection() const { return m_sortDirection; }
    QStringList SortChoices() const;
    // The database whose log the purge empties: empty for the system log; nothing when the selection
    // shows several logs.
    std::optional<QString> PurgeTarget() const;
    int SkippedYears() const { return m_skipped; }
    bool Cancelled() const { return m_cancelled; }

    QMenuBar* MainMenu;
    QMenu* mnuLista;
    QMenu* mnuEgyeb;
    QMenu* mnuSorrend;
    QMenu* pmEnaplo;
    QMenu* pmnuSorrend;
    QToolBar* ToolBar1;
    QAction* actTeljesLista;
    QAction* actSzures;
    QAction* actKereses;
    QAction* actFrissites;
    QAction* actNaploTorles;
    QAction* actNyomtatas;
    QAction* actBeallitasok;
    QAction* actTetelMegtekintes;
    QAction* actBezaras;
    QComboBox* cbRendezes;
    QLabel* lblCeg;
    QComboBox* cbCeg;
    QLabel* lblEv;
    QComboBox* cbEv;
    cv::DataGrid* grdEnaplo;
    cv::SqlDataSet* adsEnaplo;
    cv::DataSource* dsEnaplo;
    std::unique_ptr<TJournalProgressForm> ProgressForm;
    TNaploSzuresForm* SzuresForm;
    TNaploBeallForm* BeallForm;
    TNaploKivetitForm* KivetitForm;
    TNaploKeresesForm* KeresesForm;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString formText(const QString& key);
    QString columnTitle(const QString& field);
    void defineFields();
    void setColumnShown(const QString& field, bool shown);
    void showColumns();
    void applySort();
    void showListCaption();
    void quickSearch(const QString& text);
    bool gathering() const;
    int showMessage(const QString& key, const QVariantList& args, const QString& captionKey, int kind,
                    quint16 buttons);

    NaploSession m_session;
    cv::ModuleLanguage* m_language;
    std::unique_ptr<cv::ModuleLanguage> m_ownLanguage;
    QString m_sortField = QStringLiteral("DATUM");
    QString m_sortDirection = QStringLiteral("DESC");
    QString m_lastDatabase;
    int m_skipped = 0;
    bool m_cancelled = false;
    bool m_shown = false;
    bool m_inGather = false;
    bool m_showCompany = false;
    bool m_showYear = false;
    QList<NaploEv> m_years;
};

} // namespace journal
