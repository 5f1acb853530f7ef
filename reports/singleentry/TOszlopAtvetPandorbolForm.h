// SPDX-License-Identifier: LicenseRef-Corvantis
// "Oszlopok átvétele a Brenvik-Pandorből.": the single-entry bookkeeping program's cash-book columns
// (SingleEntryColumns) edited in place, income or expense columns by the tool bar's choice; reset to
// one of the four built-in sets, or taken over from a company of that program through the chart-of-
// accounts import window in its single-entry mode.
#pragma once

#include "reports/singleentry/SingleEntryColumns.h"

#include <QDialog>

class QAction;
class QMenuBar;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;

namespace cv {

class TOszlopAtvetPandorbolForm : public QDialog {
    Q_OBJECT
public:
    explicit TOszlopAtvetPandorbolForm(QWidget* parent = nullptr);

    QMenuBar* MainMenu1;
    QToolBar* ToolBar1;
    QRadioButton* rbBevetel;
    QRadioButton* rbKiadas;
    QTableWidget* grdOszlopok;
    QAction* actImport;
    QAction* actPandor;
    QAction* actPenztarkonyv;
    QAction* actTarsashaz;
    QAction* actAlapitvany;
    QAction* actBezar;

    // Translates the window, writes the forty columns into an empty table and shows the chosen kind.
    void Prepare();
    // The columns of the chosen kind read again.
    void Reload();
    void ApplyDefaultSet(SingleEntryColumns::Set set);
    void RunImport();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void itemChanged(QTableWidgetItem* item);
    bool m_loading = false;
};

} // namespace cv
