// SPDX-License-Identifier: LicenseRef-Corvantis
// "Pénztárgépes nyugta": the receipt editor, shown as a window of its own. The user picks the
// customer (or none), the warehouse, the payment mode, the till and the cashier, and enters the lines
// by product code and quantity; "Rendben" asks the amount paid (TpblokkesziteskonfirmForm), prints
// the receipt on the cash register when the link window is there, and saves it (ReceiptSave) under
// its own number. While it holds lines the register's sale is open, so that the product editor and
// the customer data sheet do not change what is being sold. With "Számla a nyugtáról" ticked the saved
// receipt goes on to the invoice window (InvoiceFromReceipts, installed by the receipt targets).
// Closing the window clears the busy flag.
#pragma once

#include "invoicing/editor/InvoiceLine.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class DataGrid;
class DataSource;
class MemDataSet;
class TpblokkesziteskonfirmForm;

class Tpblokkkeszitesform : public QWidget {
    Q_OBJECT
public:
    explicit Tpblokkkeszitesform(QWidget* parent = nullptr);
    ~Tpblokkkeszitesform() override;

    // Opens the invoice window on the receipts; unset, the box waits for that window.
    static std::function<void(const QList<int>&)>& InvoiceFromReceipts();

    // The editor flag the main window clears before it shows the window: a fresh receipt.
    void ResetReceipt();

    QLabel* lblVevo;
    QComboBox* VevoCombo;
    QLabel* lblRaktar;
    QComboBox* RaktarCombo;
    QLabel* lblFizmod;
    QComboBox* FizmodCombo;
    QLabel* lblKassza;
    QComboBox* KasszaCombo;
    QLabel* lblPenztaros;
    QComboBox* PenztarosCombo;
    QLabel* lblMegjegyzes;
    QLineEdit* edtMegjegyzes;
    QLabel* lblKod;
    QLineEdit* edtKod;
    QLabel* lblMennyiseg;
    QLineEdit* edtMennyiseg;
    QPushButton* btnHozzaad;
    QPushButton* btnTorles;
    MemDataSet* Tetelek;
    DataSource* Tetelekds;
    DataGrid* dbgTetelek;
    QLabel* lblOsszesen;
    QLabel* OsszesenErtek;
    QCheckBox* chkSzamla;
    QPushButton* RendbenBtn;
    QPushButton* MegsemBtn;
    TpblokkesziteskonfirmForm* Konfirm;

    QList<InvoiceLine> Lines;
    int LastSavedNumber = 0;

    void FormShow();
    void btnHozzaadClick();
    void btnTorlesClick();
    void RendbenBtnClick();
    void MegsemBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Esc closes the window as "Mégsem" does, from any of its fields.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void saveClicked();
    void fillCombos();
    void showLines();
    void updateSale();
    int chosen(const QComboBox* combo) const;
};

} // namespace cv
