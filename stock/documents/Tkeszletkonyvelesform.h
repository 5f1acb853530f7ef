// SPDX-License-Identifier: LicenseRef-Corvantis
// "Készletkönyvelés": the editor of one stock document at a time, by its Tag a receipt (1), an issue
// (2) or a transfer (3). The user picks the source and the target, enters lines (product, quantity,
// unit price, VAT rate, remark, serial number) and posts the document with OK (F12), which asks the
// confirmation and writes the document in one transaction; a refused or failed posting keeps the
// lines. The lines, their checks and amounts are StockDocumentDraft's; the posting is
// StockDocumentPosting's; this window shows them and asks.
//
// Opened by the main window's BevetMeghiv, KivetMeghiv and AtadasMeghiv, by the product list with its
// current product on the first line (OpenedFromProductList, ProductListProduct), and by the
// supplier-order list for a receipt of its orders (OpenedFromOrders, Orders).
#pragma once

#include "stock/documents/StockDocumentDraft.h"
#include "stock/documents/StockPrices.h"
#include "stock/documents/SupplierOrderReceipt.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TKeszletkonyvconfirmForm;

class Tkeszletkonyvelesform : public QDialog {
    Q_OBJECT
public:
    explicit Tkeszletkonyvelesform(QWidget* parent = nullptr);
    ~Tkeszletkonyvelesform() override;

    // The kind (1 receipt, 2 issue, 3 transfer) and the opening flags the callers set.
    int Tag = 1;
    bool OpenedFromProductList = false;
    int ProductListProduct = 0;
    bool OpenedFromOrders = false;
    SupplierOrderReceipt Orders;

    StockDocumentDraft* Draft;
    TKeszletkonyvconfirmForm* Confirm;
    int PredictedNumber = 0;
    // The number the last posting gave (0: none posted).
    int PostedNumber = 0;

    // Components.
    QLabel* DiszCaption1;
    QLabel* LabelForras;
    QLineEdit* ComboForras;
    QLabel* LabelCel;
    QLineEdit* ComboCel;
    QComboBox* ReszlegszamCombo;
    QComboBox* MunkaszamCombo;
    QLineEdit* ComboTermek;
    QLineEdit* DBTermekKod;
    QLineEdit* DBMennyiseg;
    QLabel* DBMee;
    QLineEdit* DBEgysegAr;
    QLineEdit* DBNetto;
    QLineEdit* DBBrutto;
    QComboBox* ComboAfakulcs;
    QLineEdit* DBMegjegyzes;
    QLabel* LA5;
    QComboBox* GyariszamEdit;
    QPushButton* btnGyariSzam;
    QLabel* HasznalandoArLabel;
    QComboBox* HasznalandoArCombo;
    QToolButton* HasznalandoArButton;
    QLabel* LabelKeszlet;
    QLabel* OsszNettoLabel;
    QLabel* OsszAfaLabel;
    QLabel* OsszBruttoLabel;
    QWidget* OsszesenPanel;
    DataGrid* DBGrid1;
    DataSource* DataSource1;
    QPushButton* UjBtn;
    QPushButton* TorolBtn;
    QPushButton* RendbenBtn;
    QPushButton* MegsemBtn;
    QAction* AblakElfogad;
    QAction* UjUgyfelAction;
    QAction* UjAruAction;
    QAction* TermekModositAction;
    QAction* ActHasznalandoArbutton;
    QAction* actGyariszam;

    // The window's operations.
    void FormShow();
    void LoadForm();
    void ClearForm();
    void ClearForm2();
    void ComboForrasButtonClick();
    void ComboCelButtonClick();
    // The source or target taken by its code, as a choice in the lookup takes it (false: not
    // offered, such as a hidden warehouse or the other warehouse of a transfer).
    bool FOrrasMegad(int code);
    bool CelMegad(int code);
    void ComboTermekButtonClick(int button);
    void DBTermekKodExit();
    // The product taken onto the current line (from the lookup or the code search).
    void TakeProduct(int productId);
    void EgysegArFelajanlas(int productId);
    void HasznalandoArComboChange(bool byUser);
    void ApplyCustomerPriceKind();
    void DBMennyisegExit();
    void DBEgysegArExit();
    void DBNettoExit();
    void DBBruttoExit();
    void ComboAfakulcsChange();
    void UjUgyfelExecute();
    void UjAruExecute();
    // The line's product in the product editor (Ctrl+F7), taken again after a save.
    void TermekModositExecute();
    void UjBtnClick();
    void TorolBtnClick();
    void RendbenBtnClick();
    void MegsemBtnClick();
    void actGyariszamExecute();
    void ActHasznalandoArbuttonExecute();
    void RefreshSerialChoices();
    void SetLabelKeszlet();
    void OsszesenFormat();
    // Whether the window may close now (FormCloseQuery).
    bool FormCloseQuery();
    // A product in the line entry or on any item of the document.
    bool HasEnteredItems() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void postClicked();
    void buildLayout();
    void fillVatRates();
    void fillDepartments();
    void loadLineControls();
    void focusField(LineField field);
    void lockParties(bool locked);
    bool amountOf(QLineEdit* edit, double& value);
    void setLineText(const char* field, const QString& value);
    QString formText(const char* key, const QString& hungarian) const;
    void post();
    void releaseDocument();

    PriceKinds m_priceKinds;
    SqlDataSet* m_vat;
    QString m_enteredAmount;
    bool m_syncing = false;
    bool m_posting = false;
    bool m_loadedFromOrders = false;
    bool m_closingAllowed = false;
};

} // namespace cv
