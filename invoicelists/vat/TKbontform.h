// SPDX-License-Identifier: LicenseRef-Corvantis
// "Számlák kulcsonkénti bontása": outgoing invoices with the cash-register receipts not yet invoiced,
// or incoming invoices, one row per document with its values split by four chosen VAT rates, a tab of
// the main window; narrowed by TKbontSzuresForm, printed through the list printer.
#pragma once

#include "invoicelists/vat/VatBreakdownQuery.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;

namespace cv {

class DataGrid;
class PeriodList;
class DataSource;
class SqlDataSet;

class TKbontSzuresForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOkResult = 1;
    static constexpr int kCancelResult = 2;
    static constexpr int kFullListResult = 4;

    explicit TKbontSzuresForm(QWidget* parent = nullptr);

    VatBreakdownFilter Filter;
    bool LastFullList = false;

    // "&Irány szerint": outgoing, and incoming invoices with the right of their list.
    QGroupBox* KBSzamlaGroup;
    QRadioButton* KimenoRB;
    QRadioButton* BejovoRB;
    // "Kimenő számla&fajok", for outgoing invoices.
    QGroupBox* KimenoGroup;
    QCheckBox* cbxGepi;
    QCheckBox* cbxKezi;
    QCheckBox* cbxEloleg;
    // "&Szűkítés": the period and its date kind; the period button (and Alt+1, "Idoszak1") opens the
    // list of months, quarters, half years and the year.
    QGroupBox* GroupBox1;
    QDateEdit* DatumtolPicker;
    QDateEdit* DatumigPicker;
    QToolButton* SpeedButton1;
    QAction* Idoszak1;
    PeriodList* Idoszak;
    QRadioButton* cbxTeljesites;
    QRadioButton* cbxPenzforgalom;
    // "&Áfakulcsok": the four rates of the breakdown's columns.
    QGroupBox* AfaKulcsokGroupBox;
    QComboBox* KodCombo[4];
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesListaBtn;

    void WriteControls();
    void ReadControls();
    int Run();
    void HonapokCOmboMegnyit();
};

class TKbontform : public QWidget {
    Q_OBJECT
public:
    explicit TKbontform(QWidget* parent = nullptr);
    ~TKbontform() override;

    SqlDataSet* KbontQ;
    DataSource* KbontSource;
    DataGrid* wwDBGrid1;
    QMenuBar* MainMenu1;
    QToolBar* ToolBar1;
    QLabel* OsszesenLabel;
    TKbontSzuresForm* Szures;
    QAction* ActSzures;
    QAction* TeljesLista;
    QAction* ActNyomtatas;
    QAction* ActKeres;
    QAction* ActFrissit;
    QAction* OsszesenSor;
    QAction* Ablakbezarasa;

    bool Filtered = false;
    QStringList Description;
    QList<double> Totals;

    // Before the first showing: the decimals, the reset filter.
    void InitShow();
    void ResetFilter();
    void RunQuery();
    void ActSzuresExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setColumns();
    QString formText(const char* key, const QString& hungarian) const;
    QColor m_stornoBack, m_stornoText;
};

} // namespace cv
