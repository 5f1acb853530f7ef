// SPDX-License-Identifier: LicenseRef-Corvantis
// "Számla": the confirmation the save shows before it writes anything. It shows the invoice's final
// totals, lets the user set the discount of the whole invoice, the guarantee amounts, the amount in
// words and the delivery address of a delivery note issued with the invoice, and collects the output
// choices (print and copies, delivery-note print and copies, printer scheme, PDF, XML export). The values go
// straight into the editor's header; the output choices stay in the controls for after the commit.
// During a long save the window stays on screen as a progress notice.
#pragma once

#include "invoicing/editor/InvoiceKind.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace cv {

class AmountEdit;
class DataSet;
class MemDataSet;
class TOsszesitettEngedmenyKonfirmForm;

// What the dialog needs of the invoice editor.
class IInvoiceConfirmEditor {
public:
    virtual ~IInvoiceConfirmEditor() = default;
    virtual DataSet& ConfirmHeader() = 0; // Fejlec, being edited
    virtual DataSet& ConfirmItems() = 0;  // Tetelek
    virtual const InvoiceKind& ConfirmKind() const = 0;
    virtual bool DeliveryNoteIssued() const = 0;
    // The header's discount percentage as the editor keeps it (before the dialog changed it).
    virtual double KeptHeaderDiscount() const = 0;
    // RecalculateItemLine of the current item, and the editor's totals over all items.
    virtual void RecalculateCurrentLine() = 0;
    virtual void RecalculateTotals() = 0;
    // Each item changed in turn (change gives false to leave one as it was) and posted with the
    // editor's checks, a stored item checked against the stock without its own quantity. The first
    // refusal, told once by the checks, ends the walk and puts every item back; false then.
    virtual bool ChangeEveryItem(const std::function<bool()>& change) = 0;
    // The amount in words (its window comes later), the print preview and whether the invoice can be
    // printed (a window without the print leaves the print choices disabled).
    virtual bool CanWriteAmountInWords() const = 0;
    virtual void UpdateAmountInWords() = 0;
    virtual bool CanPrint() const = 0;
    virtual void PreviewInvoice() = 0;
    virtual QWidget* EditorWindow() = 0;
};

class TSzamlaKeszitesConfirmForm : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlaKeszitesConfirmForm(QWidget* parent = nullptr);
    ~TSzamlaKeszitesConfirmForm() override;

    // Set by the save before it shows the dialog; forgotten when the save ends.
    IInvoiceConfirmEditor* Editor = nullptr;
    bool DeliveryAddressSwitch = false;

    int Run();
    void FormShow();
    void SetProgressMode(bool on);
    bool ProgressMode() const { return m_progress; }
    // SORSZAM of the chosen delivery address, 0 for the customer's base address.
    int GetDeliveryAddressCode() const;
    void OsszesenFrissites();
    // The printer scheme chosen for the invoice (display name), empty for none.
    QString ChosenPrinterScheme() const;

    // Handlers.
    void DBEdit1Enter();
    bool DBEditExit();
    void JoteljesitesEditEnter();
    void JoteljesitesEditExit();
    void Garancia_osszegcomboEnter();
    void Garancia_osszegcomboExit();
    void edtSzovegesenExit();
    void EditPeldszamExit(QLineEdit* edit);
    void CheckBox1Click();
    void CheckBox2Click();
    void OKBtnClick();
    void CancelBtnClick();
    void btnSemaClick();
    void SpeedButton3Click();

    QLabel* lblNetto;
    QLabel* NettoLabel;
    QLabel* lblAfa;
    QLabel* AFALabel;
    QLabel* lblBrutto;
    QLabel* BruttoLabel;
    QLabel* lblEngedmenyFelar;
    QLabel* lblSzazalekban;
    QLineEdit* DBEdit1;
    QLabel* lblJoteljesites;
    AmountEdit* JoteljesitesEdit;
    QLabel* lblGarancia;
    AmountEdit* Garancia_osszegcombo;
    QLabel* lblGaranciaHatarido;
    QDateEdit* Garancia_hataridocombo;
    QLabel* lblSzovegesen;
    QLineEdit* edtSzovegesen;
    QLabel* lblSzallevCim;
    QComboBox* cbxSzallecCim;
    QCheckBox* CheckBox1;
    QLabel* lblPeldszam;
    QLineEdit* EditPeldszam;
    QCheckBox* CheckBox2;
    QLabel* lblSzallevPeldszam;
    QLineEdit* EditSzallevPeldszam;
    QLabel* lblSema;
    QComboBox* cbSema;
    QToolButton* btnSema;
    QCheckBox* CheckBox3;
    QToolButton* NyomtKepButton;
    // "XML készítése": the XML export after the save; ticking it clears the print box.
    QCheckBox* CheckBox4;
    QLabel* ProgressCaption;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // The delivery addresses (memSzallevCim) and the chosen one (SegedMemory).
    MemDataSet* memSzallevCim;
    TOsszesitettEngedmenyKonfirmForm* EngedmenyKonfirm;

public slots:
    void done(int result) override;

protected:
    // The batch's discount box: the discount-mode question on every exit, down to -99.99 and added
    // discounts without the ±100 limit.
    bool m_discountDialogOnEveryExit = false;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();
    void loadDeliveryAddresses();
    void askAmountInWords();
    void showAmountInWords();
    void applyCopies(QLineEdit* edit);
    void setHeader(const char* field, const QVariant& value);
    QVariant header(const char* field) const;
    QString copySetting() const;
    double m_discountOnEntry = 0;
    double m_guaranteeOnEntry = 0;
    bool m_progress = false;
    QList<QWidget*> m_rows[15];
};

} // namespace cv
