// SPDX-License-Identifier: LicenseRef-Corvantis
// The inquiry-result report, a tab of the main window in two modes (per contact person, per
// customer): per row the inquiries counted by result, those without a result, their total and the net
// and gross incomes of the unvoided invoices they name, with the totals under the list. Its criteria
// are TfrmCRMMegkerEredmSzures's; each mode keeps its own criteria, sort and columns while the other
// one is shown. A row opens the inquiries behind it (TfrmMegkeresesKivetit); the list prints through
// the list printer with its columns written into a private copy of the mode's layout file.
#pragma once

#include "crm/reports/InquiryResultQuery.h"
#include "crm/shared/CrmFormTexts.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QTemporaryDir;
class QToolBar;

namespace cv {

class CrmSortActions;
class DataGrid;
class GridFooter;
class DataSource;
class SqlDataSet;
class TfrmCRMMegkerEredmSzures;

class TfrmCRMMegkerEredmLista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCRMMegkerEredmLista(QWidget* parent = nullptr);
    ~TfrmCRMMegkerEredmLista() override;

    void SetCustomerMode(InquiryResultMode mode);
    void SetFiltered(bool filtered);
    void SaveListState();
    void RestoreListState();
    void ResetFilter();
    // The first use of a mode's action: the inquiries starting on the default document date.
    void InitList();
    void RunQuery();
    void SetOrderBy(const QString& field);
    void FilterExecute();
    void ShowFullList();
    void ShowDrillDown();
    void PrintList();
    // The row counts and incomes under the list, by column.
    double FooterOf(const QString& field) const;
    // The total under the list of a result column or of "Eredmény (Egyéb)" as the user reads it
    // ("Eredmény ( Sikeres ): 2 db"); empty for a column not shown.
    QString FooterText(const QString& field) const;
    // The columns in the order of the grid (hidden ones too), each with its width, as the mode's
    // layout stores them when the window closes or the other mode takes it.
    void StoreColumnLayout();

    InquiryResultMode Mode = InquiryResultMode::PerClerk;
    QList<InquiryResultColumn> Columns;
    QString SortField;
    bool Filtered = false;
    QStringList FilterLines;

    TfrmCRMMegkerEredmSzures* Szures;
    SqlDataSet* qryMegkerEredm;
    DataSource* dsrMegkerEredm;
    DataGrid* dbgMain;
    QComboBox* cbxRendezettseg;
    // The grid's footer: the sum of every total column shown under it (lblOsszesen of all the
    // inquiries, lblNetto and lblBrutto of the revenues among them).
    GridFooter* Footer;
    QLabel *lblOsszesen, *lblNetto, *lblBrutto;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QAction *actSzures, *actTeljesLista, *actKeres, *actFrissit, *actKivetit, *actNyomt, *actAblakBezarasa;
    QMenu *mitSorrend, *mitPopSorrend;
    std::unique_ptr<CrmSortActions> SortActions;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString layoutKey() const;
    void buildColumns();
    void fillSortCombo();
    void rebuildSortChoices();
    void retitleColumns();
    void updateActions();
    void showResultFooters(const QList<InquiryResultColumn*>& order);
    // The stored order and widths of the mode's columns; columns the layout does not name follow the
    // stored ones in their own order.
    void applyStoredColumnLayout();
    // The user's moving and sizing of the grid's columns into the columns, before the grid is built
    // again.
    void captureColumnLayout();

    struct Slot {
        bool saved = false;
        InquiryResultFilter filter;
        QString sort;
        bool filtered = false;
        int current = 0;
    };
    std::array<Slot, 2> m_slots;
    CrmFormTexts m_texts;
    std::unique_ptr<QTemporaryDir> m_printFolder;
    QPointer<SqlDataSet> m_result;
    // The grid shows the columns of the current mode (not yet after a mode change).
    bool m_gridShowsColumns = false;
};

} // namespace cv
