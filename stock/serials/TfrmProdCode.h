// SPDX-License-Identifier: LicenseRef-Corvantis
// "Gyári számok megadása": the serial numbers of the units of one document item, one row per unit.
// In free entry each row is an edit for a new number; in choose-from-stock mode each row has a button
// that lists the numbers of the product in stock in a warehouse. OK checks the rows for blanks and
// duplicates (unless "Ellenőrzés" is unticked); the caller reads the numbers with
// CollectSerialNumbers. The dialog never writes to the database.
//
// Every caller does the same:
//   TfrmProdCode dialog(owner);
//   dialog.NegativeQuantity = quantity < 0;
//   dialog.EnterSerialNumbers(QString::number(product), count);   // or one of the other three
//   if (dialog.Run() == mrOk) { QStringList numbers; dialog.CollectSerialNumbers(numbers); ... }
// The stock document editor and the invoice editor enter free numbers; the production documents
// choose from stock or enter free numbers, pre-filled from what they listed before.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace cv {

class SqlDataSet;

class TfrmProdCode : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProdCode(QWidget* parent = nullptr);

    // Set-up (before Run).
    void EnterSerialNumbers(const QString& productCode, int quantity);
    void EnterSerialNumbersFree(const QString& productCode, int quantity, const QStringList& list);
    void SelectSerialNumbers(const QString& productCode, const QString& warehouseCode, int quantity);
    void SelectSerialNumbersInto(const QString& productCode, const QString& warehouseCode,
                                 const QStringList& list, int quantity);

    // Shows the dialog through the modal runner: mrOk (1) when the numbers were accepted, mrCancel (2)
    // otherwise (also when the set-up failed, after its message).
    int Run();
    // After OK: the numbers of the rows in row order, trimmed; blank rows left out.
    void CollectSerialNumbers(QStringList& list) const;

    bool NegativeQuantity = false;
    int SerialCount = -1;
    QString ProductCode;
    QString WarehouseCode;
    bool ChooseFromStock = false;
    int CloseResult = 2;
    bool SetupFailed = false;

    // Components.
    QLabel* lblProductTitle;
    QLabel* lblProduct;
    QLabel* lblCountTitle;
    QLabel* lblCount;
    QLabel* lblProductionCode;
    QScrollArea* sbxMain;
    QCheckBox* chkCheck;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    SqlDataSet* qryMain;
    SqlDataSet* qryGyariszamTalloz;
    // Row N's edit (edtManufCode<N> or cbxManufCode<N>, by the mode), from 1.
    QLineEdit* RowEdit(int n) const;

    void FormShow();
    void btnOKClick();
    void btnCancelClick();
    // The ellipsis button of a row in choose-from-stock mode.
    void cbxManufCode1ButtonClick(QLineEdit* row);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void PrepareEntry(const QString& productCode, int quantity, const QStringList& list);
    bool CheckParameters();
    bool LoadProduct();
    bool CreateRows();
    void FillFromList(const QStringList& list);
    void FitProductName(const QString& name);
    int CheckDuplicates() const; // the row of the second of the first equal pair, or 0
    int CheckBlanks() const;     // the first blank row, or 0
    void focusRow(int n);
    QString text(const char* key, const QString& hungarian) const;
    QLineEdit* makeRow(int n, bool button);

    QWidget* m_rows;
    QList<QLabel*> m_counters;
    QList<QLineEdit*> m_edits;
};

} // namespace cv
