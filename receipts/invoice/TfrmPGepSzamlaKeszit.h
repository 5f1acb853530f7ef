// SPDX-License-Identifier: LicenseRef-Corvantis
// The receipt-invoice window: the invoice made from cash-register receipts as it will be printed, its
// header (FejlecDs) with the receipts' customer and totals, its items (Tetelekds) taken from the
// receipts' "P" rows, and their print image (NyomtKepTetelekDS), the invoice language (FejlecNYELV)
// and the copies (edtPeldany). The invoice print reads it as its source (IInvoicePrintSource); the
// invoice itself is issued by the invoice window's entry for receipts.
#pragma once

#include "printing/IInvoicePrintSource.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class DataGrid;
class DataSource;
class MemDataSet;

class TfrmPGepSzamlaKeszit : public QDialog, public IInvoicePrintSource {
    Q_OBJECT
public:
    explicit TfrmPGepSzamlaKeszit(QWidget* parent = nullptr);

    // Fills the window from the receipts; the refusal the user reads when they cannot be invoiced.
    QString Load(const QList<int>& receipts);
    QList<int> Receipts;
    int Run();
    // The invoice window's entry that issues the invoice of the receipts; the button names that window
    // while it is not installed.
    static std::function<void(const QList<int>& receipts)>& IssueInvoice();

    MemDataSet* Fejlec;
    DataSource* FejlecDs;
    MemDataSet* Tetelek;
    DataSource* Tetelekds;
    MemDataSet* NyomtKepTetelek;
    DataSource* NyomtKepTetelekDS;
    QLineEdit* FejlecNYELV;
    QLabel* lblVevo;
    QLabel* VevoNev;
    QLabel* lblBrutto;
    QLabel* BruttoErtek;
    QLabel* lblPeldany;
    QLineEdit* edtPeldany;
    DataGrid* dbgTetelek;
    QPushButton* btnNyomtKep;
    QPushButton* btnSzamla;
    QPushButton* btnBezar;

    void FormShow();
    void btnNyomtKepClick();
    void btnSzamlaClick();

    // IInvoicePrintSource
    DataSet& header() override;
    DataSet& items(bool printImage) override;
    int invoiceLanguage() const override;
    QString copiesText() const override;
    bool isAdvanceInvoice() const override { return false; }
    double invoiceExchangeRate() const override { return 1; }
    InvoicePrintDecimals decimals() const override { return SessionPrintDecimals(); }
    bool isReceiptInvoiceWindow() const override { return true; }

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
