// SPDX-License-Identifier: LicenseRef-Corvantis
// The browser of the customer's open offers or open order confirmations, from which the inquiry
// editor makes a confirmation or an invoice: a read-only grid of the documents; "Kiválasztás" (Enter,
// double click) chooses the current row, "Megszakítás" (Esc) cancels, "Megtekintés" (Ctrl+O) shows
// the document. The result is the window's Tag: 1 chosen, 2 cancelled (also a choice in an empty
// list), 0 closed otherwise.
#pragma once

#include "crm/shared/CrmFormTexts.h"

#include <QDialog>

class QAction;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;

class TCRM_Bizonylatbongesz : public QDialog {
    Q_OBJECT
public:
    explicit TCRM_Bizonylatbongesz(QWidget* parent = nullptr);
    ~TCRM_Bizonylatbongesz() override;

    // The documents to show: the open offers (true) or the open confirmations.
    void SetDataSet(SqlDataSet* documents, bool offers);
    int Tag = 0;

    DataGrid* Grid;
    QAction* actKivalasztas;
    QAction* actMegszakitas;
    QAction* actMegtekintes;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CrmFormTexts m_texts;
    DataSource* m_source;
    SqlDataSet* m_documents = nullptr;
    bool m_offers = true;
};

} // namespace cv
