// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter of the per-product sales and purchases ("Termékenkénti eladások lekérdezése - szűrés"):
// the record TSzallitoSzuroAdatok in its controls. OK (result 1) reads the controls, Mégse (2) keeps
// the record, "Teljes lista" (5) asks for the full list; the grouping boxes' states are kept by every
// button. At least one invoice kind stays ticked.
#pragma once

#include "reports/common/ReportSalesChoices.h"
#include "reports/products/ProductSalesFilter.h"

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

class Ttermekenkentszuresform : public QDialog {
    Q_OBJECT
public:
    explicit Ttermekenkentszuresform(QWidget* parent = nullptr);

    TSzallitoSzuroAdatok Szuro;

    void SetIncomingMode(bool incoming);
    bool IsIncomingMode() const { return m_incoming; }
    // The choice lists from the code lists, nothing ticked.
    void LoadChoices();
    void WriteControls();
    // The controls into the record; false (with the warning) when a date pair runs backwards.
    bool ReadControls();
    // Shows the window modally with the record; gives 1, 2 or 5.
    int Run();
    // The grouping chosen: by product code.
    bool GroupByCode() const;

    QGroupBox* KelteGroup;
    QDateEdit* KeltetolPicker;
    QDateEdit* KelteigPicker;
    QToolButton* IdoszakGomb1;
    QGroupBox* TeljesitesGroup;
    QDateEdit* TeljesitestolPicker;
    QDateEdit* TeljesitesigPicker;
    QToolButton* IdoszakGomb2;
    QGroupBox* VevoGroup;
    QLineEdit* VevoCombo;
    QGroupBox* VtszGroup;
    QLineEdit* EditVtsz;
    QLineEdit* TermekKodCombo;
    QLineEdit* TermekCombo;
    QTabWidget* PageControl1;
    QListWidget* CsoportBox[3];
    QListWidget* CsoportFBox;
    QListWidget* CsoportSZTBox;
    QListWidget* CheckListBox[3];
    QListWidget* Reszlegszambox;
    QListWidget* munkaszambox;
    QGroupBox* KiegyenlitesGroup;
    QRadioButton* kiegy[6]; // kiegy1 ... Kiegy6, settlement kinds 1 to 6
    QGroupBox* KiallitasGroup;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QGroupBox* RGcsop;
    QRadioButton* RGcsopKod;
    QRadioButton* RGcsopNev;
    QCheckBox* CheckBox1;
    QCheckBox* cbLomtarazott;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesListaBtn;
    ReportPeriodList* Periods;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void groupingChanged();
    void pickProduct(bool byName);
    void pickPartner();
    void recycleBinUnticked();
    void keepFlags();

    bool m_incoming = false;
    int m_serial = 0;
    ReportSalesChoices m_choices;
};

} // namespace cv
