// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter of the per-product summary ("Termékenkénti összesítő lekérdezés - szűrés"): the period,
// the product by the beginning of its code or name (or picked from the product browser), the product
// groups, the warehouses and the ledger numbers. OK (result 1) reads the controls, after a question
// when a start date makes the run long (which the user may switch off); "Teljes lista" (5) asks for
// the full list; Mégse (2) keeps the criteria.
#pragma once

#include "reports/summary/ProductSummaryQuery.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace cv {

class ReportPeriodList;

class TTermekenkentiOsszesitoSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TTermekenkentiOsszesitoSzuresForm(QWidget* parent = nullptr);

    TTermekOsszesitoSzuro Szuro;

    // The product groups, warehouses and ledger numbers from their code lists, nothing ticked.
    void LoadGroups();
    void ResetFilter();
    void ReadControls();
    void WriteControls();
    // The question before a run with a start date; false when the user does not go on.
    bool ConfirmLongRun();
    // Shows the window modally with the criteria; gives 1, 2 or 5.
    int Run();

    QDateEdit* DatumtolPicker;
    QDateEdit* DatumigPicker;
    QToolButton* IdoszakGomb;
    QLineEdit* TermekKodCombo;
    QLineEdit* TermekNevCombo;
    QTabWidget* PageControl1;
    QListWidget* Acsop1Box;
    QListWidget* Acsop2Box;
    QListWidget* Acsop3Box;
    QListWidget* RaktarakBox;
    QListWidget* FokszamokBox;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesListaBtn;
    ReportPeriodList* Periods;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickProduct(bool byName);
    bool m_exact = false;
};

} // namespace cv
