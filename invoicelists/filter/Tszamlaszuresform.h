// SPDX-License-Identifier: LicenseRef-Corvantis
// "Számlák lekérdezése - szűrés": the modal filter of the invoice list, for outgoing and incoming
// invoices. It fills the record TSzamlaSzuroAdatok from its controls on OK (result 1), leaves it on
// "Mégse" (2) and asks for the full list with "Teljes lista" (4). Each group of boxes keeps one box
// ticked; the settlement states other than "all", "partly settled" and "overpaid" untick and
// disable "Rontott"; a serial or year box that does not hold a whole number is emptied. Each date
// pair has its period button; the partner is typed as a name's start or picked in the customer
// browser; the posting boxes have a page of their own while the ledger link is active. Creating
// the window makes the invoices whose guarantee retention lapsed unpaid outstanding again.
#pragma once

#include "invoicelists/list/InvoiceFilterData.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QValidator;

namespace cv {

class PeriodList;

class Tszamlaszuresform : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOkResult = 1;
    static constexpr int kCancelResult = 2;
    static constexpr int kFullListResult = 4;

    explicit Tszamlaszuresform(QWidget* parent = nullptr);

    TSzamlaSzuroAdatok Szuro;

    void SetIncomingMode(bool incoming);
    bool IsIncomingMode() const { return m_incoming; }
    // Reloads the choice lists from the database, every item unticked.
    void PrepareFilterForm();
    // Shows the window modally with the record's values; gives 1, 2 or 4.
    int Run();
    // The controls into the record, as OK does.
    void OKBtnClick();
    // The record into the controls, as showing does.
    void WriteControls();
    // The period list of a date pair (1 issue date, 2 fulfilment, 3 due date, 4 payment, 5 the
    // customer's registration), as its button opens it.
    void IdoszakGombClick(int pair);
    // The customer browser: a picked customer's name fills the partner box and is matched by code.
    void VevoGombClick();

    QTabWidget* PageControl1;
    QComboBox* cbReszlegszam;
    QComboBox* cbMunkaszam;
    QDateEdit* KeltetolPicker;
    QDateEdit* KelteigPicker;
    QDateEdit* TeljesitestolPicker;
    QDateEdit* TeljesitesigPicker;
    QDateEdit* EsedekessegtolPicker;
    QDateEdit* EsedekessegigPicker;
    QDateEdit* KifizetestolPicker;
    QDateEdit* KifizetesigPicker;
    QDateEdit* IktatastolPicker;
    QDateEdit* IktatasigPicker;
    QGroupBox* SzamlaszamBox;
    QLineEdit* SzamlaszamtolEdit;
    QLineEdit* SzamlaszamigEdit;
    QLineEdit* SzamlaEvtolEdit;
    QLineEdit* SzamlaEvigEdit;
    QToolButton* IdoszakGomb[5];
    PeriodList* Idoszak;
    QGroupBox* VevoBox;
    QLineEdit* VevoCombo;
    QToolButton* VevoGomb;
    QGroupBox* GyariSzamBox;
    QLineEdit* GyariSzamEdit;
    QCheckBox* NormalCB;
    QCheckBox* RontottCB;
    QCheckBox* StornoCB;
    QCheckBox* StornozottCB;
    QGroupBox* SzamlafajBox;
    QCheckBox* GepiCB;
    QCheckBox* KeziCB;
    QCheckBox* ElolegCB;
    QCheckBox* NyomtatottCB;
    QCheckBox* NemNyomtatottCB;
    QCheckBox* ElolegUresCB;
    QCheckBox* ElolegNemUresCB;
    QCheckBox* ElolegTeliCB;
    QWidget* ElolegSheet;
    QWidget* FeladasSheet;
    QCheckBox* FeladottCB;
    QCheckBox* NemFeladottCB;
    QGroupBox* KiegyenlitesBox;
    QRadioButton* Kiegy[8];
    QListWidget* ValutaList;
    QListWidget* FizmodList;
    QListWidget* SzamlaCsoportList;
    QGroupBox* SzamlaCsoportBox;
    QListWidget* UgyfelCsoport[3];
    QListWidget* AruCsoport[3];
    QGroupBox* UgyfelCsoportBox[3];
    QGroupBox* AruCsoportBox[3];
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesListaBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void settlementChosen(int state);
    void loadList(QListWidget* box, TSzuresCsoportList& list, const QString& sql);

    void showAdvancesPage(bool shown);

    bool m_incoming = false;
    QValidator* m_digitsOnly = nullptr;
    // The customer picked in the browser, until the name is typed over.
    bool m_customerPicked = false;
    int m_customerCode = 0;
};

} // namespace cv
