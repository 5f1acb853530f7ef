// SPDX-License-Identifier: LicenseRef-Corvantis
// "Megkeresések lekérdezése": the inquiry list, a tab of the main window over its own paged
// MegkereseslekQuery, sorted on the server by the 19 sorts, its criteria in Tcrm_megkeresesszures.
// From it the user records, opens and deletes inquiries, makes an offer, a confirmation or an invoice
// from an inquiry through the inquiry editor (which records the document with the inquiry in its
// own save), prints the list and an inquiry's entry sheet, shows or prints an inquiry's history, and
// lists the day's alarms.
#pragma once

#include "crm/inquiries/InquiryListQuery.h"
#include "crm/shared/CrmFormTexts.h"

#include <QWidget>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class Tcrm_megkeresesszures;

class Tcrm_megkereseslekerd : public QWidget {
    Q_OBJECT
public:
    explicit Tcrm_megkereseslekerd(QWidget* parent = nullptr);
    ~Tcrm_megkereseslekerd() override;

    SqlDataSet* MegkereseslekQuery;
    DataSource* DSMegkereseslekQuery;
    DataGrid* dbgMain;
    QComboBox* RendezettsegCombo;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QMenu* PopupMenu1;
    Tcrm_megkeresesszures* Szures;

    QAction* ActUj;
    QAction* ActSzerkeszt;
    QAction* ActTorles;
    QAction* TeljesLista;
    QAction* ActSzures;
    QAction* ActKeres;
    QAction* ActFrissit;
    QAction* ActNyomt;
    QAction* actMegkeresesNyomtatas;
    QAction* actTortenetLista;
    QAction* actTortenetNyomtatas;
    QAction* ActArajanlat;
    QAction* ActVisszaigazolas;
    QAction* ActSzamla;
    QAction* actNapiRiasztasok;
    QAction* Ablakbezarasa;
    QAction* TovabbiCB;
    QList<QAction*> Rendezettseg;

    int Sort = 0;
    bool Filtered = false;
    QStringList FilterLines;

    // What the main window calls before it shows the list: the criteria reset, the item lists
    // loaded, the start dated on the default document date.
    void InitList();
    void RunQuery();
    void SetOrderBy(int sort);
    void SetFiltered(bool filtered);
    void ResetFilter();
    int CurrentCode() const;
    // The sort of a grid column (its title sorts the list, a key typed on it searches it); -1 for a
    // column that does not sort.
    static int SortOfColumn(const QString& field);
    // The hint over the current row: "Megjegyzés:" and the inquiry's remark, or "<nincs>".
    QString RemarkHint() const;
    // The rows listed, once the list knows them (0 until then).
    int RowCount() const;
    // The actions as the user runs them.
    void NewInquiry();
    // Loads the current inquiry into the editor (rights, the inquiry gone meanwhile); shown modally
    // when `show`. False when it was not loaded.
    bool OpenInquiry(bool show);
    void DeleteInquiry();
    void FilterExecute();
    // An offer (false) or a confirmation (true) from the current inquiry: the inquiry is saved with
    // the document's result and history row when a document was saved.
    void MakeOfferOrConfirmation(bool confirmation);
    void MakeInvoice();
    void PrintList();
    void PrintEntrySheet();
    // The current inquiry's history: the list shown modally, or its report previewed at once.
    void ShowHistory();
    void PrintHistory();
    // The alarms due by today of the login's clerk (of all clerks when the login is no clerk).
    void DailyAlarms(const QString& clerkCode);
    void SetContactColumns(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateActions();
    void setColumns();
    void showCaption();

    CrmFormTexts m_texts;
    int m_remembered = 0;
    bool m_contactColumns = false;
};

} // namespace cv
