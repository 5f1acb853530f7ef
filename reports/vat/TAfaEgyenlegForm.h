// SPDX-License-Identifier: LicenseRef-Corvantis
// "Áfa-egyenleg": the VAT of the outgoing invoices and receipts set against the VAT of the incoming
// invoices of a period, three lines of four amounts (VatBalanceQuery), printed through the list
// printer; narrowed by TAfaEgyenlegSzuresform (period by fulfilment or payment dates, VAT rates,
// incoming and outgoing invoice groups).
#pragma once

#include "reports/vat/VatBalanceQuery.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;

namespace cv {

class MemDataSet;
class ReportPeriodList;

class TAfaEgyenlegSzuresform : public QDialog {
    Q_OBJECT
public:
    explicit TAfaEgyenlegSzuresform(QWidget* parent = nullptr);

    VatBalanceFilter Szuro;

    QDateEdit* DatumTolPicker;
    QDateEdit* DatumigPicker;
    QToolButton* IdoszakGomb;
    QRadioButton* cbxTeljesites;
    QRadioButton* cbxPenzforgalom;
    QListWidget* cbxAfakulcsok;
    QListWidget* cbxBejovoTipusok;
    QListWidget* cbxKimenoTipusok;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesListaBtn;
    ReportPeriodList* Periods;

    // The VAT rates (hidden ones too) and the invoice groups, nothing ticked.
    void LoadLists();
    void WriteControls();
    bool ReadControls();
    int Run();

protected:
    void showEvent(QShowEvent* event) override;
};

class TAfaEgyenlegForm : public QWidget {
    Q_OBJECT
public:
    explicit TAfaEgyenlegForm(QWidget* parent = nullptr);

    TAfaEgyenlegSzuresform* Szures;
    QToolBar* ToolBar1;
    QAction* ActSzures;
    QAction* ActTeljesLista;
    QAction* ActNyomtatas;
    QAction* ActFrissit;
    QAction* ActKilep;
    // Incoming, outgoing and balance: net, VAT, supplier VAT, gross.
    QLineEdit* Bnetto;
    QLineEdit* Bafa;
    QLineEdit* BSzafa;
    QLineEdit* Bbrutto;
    QLineEdit* KInetto;
    QLineEdit* KIafa;
    QLineEdit* KISzafa;
    QLineEdit* KIbrutto;
    QLineEdit* ENetto;
    QLineEdit* EAfa;
    QLineEdit* ESzAfa;
    QLineEdit* EBrutto;
    MemDataSet* MemNyomt;

    VatBalance Balance;
    QStringList Description;
    int NetDecimals = 0;
    int LastFilterResult = 1;

    void InitList();
    void ResetFilter();
    void RunQuery();
    void ActSzuresExecute();
    void ActNyomtatasExecute();

protected:
    void showEvent(QShowEvent* event) override;
    // The main window opened it as a window of its own and is busy until it closes.
    void closeEvent(QCloseEvent* event) override;

private:
    void showAmount(QLineEdit* edit, double amount);
};

} // namespace cv
