// SPDX-License-Identifier: LicenseRef-Corvantis
// The product-fee components of one invoice item ("Termék termékdíjköteles termékei"): one row per
// component code among the item's product-fee lines, in the order of their first line. The user
// switches a component on or off for the item and chooses its transaction code from the browse; the
// component's rates for the new code come from the master. OK writes the choices into the item's
// lines; nothing reaches the database here. The invoice window and the receipt-invoice window share
// it:
//
//   TfrmSzamlaKTOsszetevok dialog(this);
//   dialog.ItemKtid = Tetelek KTID;
//   dialog.SetItems(memKTOsszetevok);
//   dialog.ProcessAll();
//   dialog.Run();
//   ... recompute the item's fees and the totals, whatever the result
#pragma once

#include "common/ProductFee.h"

#include <QDialog>
#include <QPointer>
#include <QVector>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace cv {

class DataSet;
class SqlDataSet;

class TfrmSzamlaKTOsszetevok : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSzamlaKTOsszetevok(QWidget* parent = nullptr);

    // One row of the dialog: the component's codes as loaded, its controls, the rate, discount and
    // exemption of each rate category (indexed by category), and the category of its last line.
    struct TCtrlRec {
        QString KT1, KT2, KT3, KT4;
        QFrame* panInfo = nullptr;
        QLineEdit* edtHulladek = nullptr;
        QLineEdit* edtAnyagazonosito = nullptr;
        QLineEdit* edtUgyletkod = nullptr;
        QLineEdit* edtSzarmazas = nullptr;
        QLineEdit* edtMennyiseg = nullptr;
        QLineEdit* edtFizetendo = nullptr;
        QCheckBox* chkKTOsszAlk = nullptr;
        QLabel* lblKTKodMegnev = nullptr;
        ProductFeeRates Rates;
        int Tipus = FeeOther;
        // The numbers behind the read-only quantity and payable edits.
        double Mennyiseg = 0;
        double Fizetendo = 0;
    };

    // The KTID of the current invoice item.
    int ItemKtid = -1;
    // Whether the invoice is a corrective one; the caller recomputes the fees afterwards, so the
    // dialog itself does nothing with it.
    bool CorrectiveInvoice = false;

    // Remembers the lines dataset (the invoice window's memKTOsszetevok); it must outlive the dialog.
    void SetItems(DataSet& items);
    // Builds the rows from the current item's lines; nothing without a dataset.
    void ProcessAll();
    void AddComponentRow();
    // Writes the rows into the item's lines; true.
    bool ApplyChanges();
    // Shows the dialog modally through the modal runner.
    int Run();

    const QVector<TCtrlRec>& Rows() const { return m_rows; }

    // Handlers.
    void FormShow();
    void FormClose();
    void btnOKClick();
    void btnCancelClick();
    void actKilepExecute();
    void edtUgyletkodButtonClick(QLineEdit* edit);
    // False for a key the transaction-code edit discards.
    bool edtUgyletkodKeyPress(QKeyEvent* event);
    void sbxTetelekMouseWheel(QWheelEvent* event);

    // The design-time components (the first row) and the rest of the window.
    QScrollArea* sbxTetelek;
    QWidget* sbxTetelekContent;
    QFrame* panInfo1;
    QLabel* lblKTKodMegnev1;
    QLineEdit* edtHulladek1;
    QLineEdit* edtAnyagazonosito1;
    QLineEdit* edtUgyletkod1;
    QLineEdit* edtSzarmazas1;
    QLineEdit* edtMennyiseg1;
    QLineEdit* edtFizetendo1;
    QCheckBox* chkKTOsszAlk1;
    QLabel* lblHulladek;
    QLabel* lblAnyagazonosito;
    QLabel* lblUgyletkod;
    QLabel* lblSzarmazas;
    QLabel* lblMennyiseg;
    QLabel* lblFizetendo;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QAction* actKilep;
    // The browse of the transaction codes.
    SqlDataSet* qryUgyletkod;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCtrlRec& appendRow();
    void setUpTransactionCodeEdit(QLineEdit* edit);
    void showValues(TCtrlRec& row);
    int rowOf(const QObject* control) const;
    QString quantityFormat() const;

    QPointer<DataSet> m_items;
    QVector<TCtrlRec> m_rows;
    QString m_payableFormat;
    bool m_closing = false;
};

} // namespace cv
