// SPDX-License-Identifier: LicenseRef-Corvantis
// "Vevő adatai": the partner's address block of the document an editor is writing. The user picks one
// of the customer's stored addresses (which fills the block from it and the customer's data) or types
// the block by hand, at most eleven lines; a second page shows the customer's remark. OK writes the
// chosen address number (UGYFELCIMKOD) and the block (EGYEDICIM) into the caller's header and the
// block's lines into the hint of the caller's customer field; Cancel, Esc and closing leave the header
// as it was. The rules of the block are CustomerAddressChoice's.
//
// Tag is the mode: 1 the invoice window, 2 the offer and order editor, 3 the CRM contract editor. The
// caller sets the mode and the caller's parts (SetCaller) before each showing.
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace cv {

class DataSet;
class SqlDataSet;

struct AddressChoiceCaller {
    DataSet* header = nullptr;          // UGYFELKOD, UGYFELCIMKOD, EGYEDICIM
    QLineEdit* customerField = nullptr; // VevoCombo: its hint follows the block
    int addressKind = 1;                // mode 1: the CIMKOD of the addresses offered
    int invoiceLanguage = 0;            // the language of the labels
    bool incomingInvoice = false;       // mode 1: "Szállító adatai", no "Számlák"
    // Mode 1: Backspace in the address field resets the buyer to the customer's main address.
    std::function<void()> resetBuyerAddress;
    QString helpPage;
};

class TSzamlaKeszitesVevocimForm : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlaKeszitesVevocimForm(QWidget* parent = nullptr);

    int Tag = 1;
    void SetCaller(int mode, const AddressChoiceCaller& caller);
    int Run();

    // State of one showing.
    int ChosenAddress = 0;
    QString KeptLines;

    QLineEdit* CimCombo;
    QToolButton* CimComboButton;
    QTabWidget* PageControl1;
    QWidget* tsVevoAdatok;
    QPlainTextEdit* memVevoAdatok;
    QWidget* tsTorzsMegj;
    QPlainTextEdit* MegjegyzesMemo;
    QPushButton* BtnSzamlak;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // The picker's rows (the customer's addresses by the mode).
    SqlDataSet* CimKodQuery;

    void FormShow();
    // "Számlák": every outgoing invoice of the header's customer (with the list right).
    void BtnSzamlakClick();
    void CimComboButtonClick();
    void memVevoAdatokChange();
    void OKBtnClick();
    void FormClose();
    void FormHelp();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString caption() const;
    AddressChoiceCaller m_caller;
    bool m_limiting = false;
};

} // namespace cv
