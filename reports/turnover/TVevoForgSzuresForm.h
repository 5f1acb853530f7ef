// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter of the customer and supplier turnover ("Vevő-forgalom szerinti lista lekérdezése -
// szűrés"): the record TVevoForgSzuroAdatok in its controls. OK (result 1) reads them and refuses a
// first-N count that is no whole number from 1, an amount that is no number and a date pair that
// runs backwards, each at its field; Mégse (2) keeps the record; "Teljes lista" (5) asks for the
// full list. At least one issuing kind stays ticked.
#pragma once

#include "reports/common/ReportSalesChoices.h"
#include "reports/turnover/TurnoverFilter.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace cv {

class ReportPeriodList;

class TVevoForgSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TVevoForgSzuresForm(QWidget* parent = nullptr);

    TVevoForgSzuroAdatok Szuro;

    void SetIncomingMode(bool incoming);
    bool IsIncomingMode() const { return m_incoming; }
    void LoadChoices();
    void WriteControls();
    bool ReadControls();
    int Run();

    QDateEdit* KeltetolPicker;
    QDateEdit* KelteigPicker;
    QToolButton* IdoszakGomb1;
    QDateEdit* TeljesitestolPicker;
    QDateEdit* TeljesitesigPicker;
    QToolButton* IdoszakGomb2;
    QGroupBox* EgyebGroup;
    QCheckBox* Csak1CB;
    QLineEdit* Csak1Edit;
    QCheckBox* Csak2CB;
    QLineEdit* Csak2Edit;
    QTabWidget* PageControl1;
    QWidget* TabTermekcsoport;
    QListWidget* UgyfelCsoport[3];
    QListWidget* FizmodList;
    QListWidget* SzamlaTipusList;
    QListWidget* AruCsoport[3];
    QListWidget* ValutaList;
    QGroupBox* KiegyenlitesGroup;
    QRadioButton* Kiegy[6]; // settlement kinds 1 to 6
    QGroupBox* KiallitasGroup;
    QCheckBox* GepiCB;
    QCheckBox* KeziCB;
    QCheckBox* ElolegCB;
    QCheckBox* NyugtaCB;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesListaBtn;
    ReportPeriodList* Periods;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_incoming = false;
    ReportSalesChoices m_choices;
};

} // namespace cv
