// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter of the inquiry-result report, its caption by the report's mode: the start, closing and
// recording days, the customer (a name beginning, or chosen in the browser), the customer groups, the
// clerks' departments and the clerks, the inquiry groups, projects, statuses, directions, media and
// results, and whether inquiries without a result count. "O&K" takes the controls into the criteria;
// "Mégse" leaves them; "&Teljes lista" asks for the full list.
#pragma once

#include "crm/reports/InquiryResultQuery.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace cv {

class TfrmCRMMegkerEredmSzures : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCRMMegkerEredmSzures(QWidget* parent = nullptr);
    static constexpr int kFullListResult = 5;

    InquiryResultFilter SzuroAdatok;
    InquiryResultMode Mode = InquiryResultMode::PerClerk;

    int Run();
    // Every list from its code table, nothing ticked, the inquiries without result counted; the dates
    // and the customer stay.
    void LoadCodeLists();
    // The lists' names in the current language, the ticks kept (after a language switch).
    void RenameCodeLists();
    void ShowCriteria();
    void ReadCriteria();
    void ChooseCustomer();

    std::array<QDateEdit*, 6> Dates; // start, closing, recording: from and until
    QLineEdit* edtUgyfel;
    QTabWidget* PageControl;
    std::array<QListWidget*, 3> lbxUgyfelCsop;
    QListWidget *lbxReszleg, *lbxNev, *lbxCsoport, *lbxProjekt, *lbxStatusz, *lbxKozeg, *lbxIrany,
        *lbxEredmeny;
    QCheckBox* chkEredmenyNelkulIs;
    QPushButton *btnOK, *btnCancel, *btnTeljesLista;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void readCodeLists();
    QList<std::pair<QListWidget*, TSzuresCsoportList*>> lists();
    int m_chosen = 0;
};

} // namespace cv
