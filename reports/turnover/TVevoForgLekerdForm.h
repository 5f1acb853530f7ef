// SPDX-License-Identifier: LicenseRef-Corvantis
// "Vevő-forgalom szerinti lista" and, in its other mode, "Szállító-forgalom szerinti lista": one row
// per customer (or supplier) with the net, VAT and gross turnover and the outstanding amount, one
// window docked as a tab on the data module's VevoForgLekQuery. Its statement is TurnoverQuery's,
// its filter TVevoForgSzuresForm; a row drills down to its invoices (TTermekenkentSzamlakForm) and,
// for customers, to its receipts not yet invoiced (TTermekenkentBlokkokForm).
#pragma once

#include "reports/turnover/TurnoverQuery.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TCegesDM;
class TTermekenkentBlokkokForm;
class TTermekenkentSzamlakForm;
class TVevoForgSzuresForm;

class TVevoForgLekerdForm : public QWidget {
    Q_OBJECT
public:
    explicit TVevoForgLekerdForm(TCegesDM& dm, QWidget* parent = nullptr);
    ~TVevoForgLekerdForm() override;

    QMenuBar* MainMenu1;
    QToolBar* ToolBar1;
    DataGrid* wwDBGrid1;
    DataSource* DataSource1;
    QComboBox* RendezettsegCombo;
    QLabel* NettoOsszesen;
    QLabel* AfaOsszesen;
    QLabel* BruttoOsszesen;
    QLabel* FennmaradoOsszesen;
    TVevoForgSzuresForm* Szures;
    TTermekenkentSzamlakForm* Szamlak = nullptr;
    TTermekenkentBlokkokForm* Blokkok = nullptr;

    QAction* ActSzures;
    QAction* TeljesLista;
    QAction* ActFrissit;
    QAction* ActKeres;
    QAction* ActNyomt;
    QAction* Ablakbezarasa;
    QAction* SzamlaLista;
    QAction* BejovoSzamlaLista;
    QAction* BlokkLista;
    QAction* EtikettAction;
    QList<QAction*> SortActions;

    QStringList SzuresLeiras;
    bool Szurt = false;
    QString Rendezes = QStringLiteral("ugyfelkod");
    ReportStatement Statement;
    TurnoverTotals Totals;

    SqlDataSet& List() const;
    bool HasRows() const;
    void InitList();
    void SetIncomingMode(bool incoming);
    bool IsIncomingMode() const { return m_incoming; }
    void SaveListState();
    void RestoreListState();
    void RunQuery();
    void ResetFilter();
    void SetFiltered(bool filtered);
    void SetSortOrder(const QString& caption);
    QString SortCaption(int index) const;
    void ActSzuresExecute();
    void SzamlaListaExecute();
    void BlokkListaExecute();
    void ActNyomtExecute();
    void EtikettActionExecute();
    int CurrentCustomer() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetColumnTitles();
    void updateActions();
    bool gridKeyPress(QKeyEvent* event);
    QString layoutKey() const;
    QString captionOfField(const QString& field) const;

    TCegesDM& m_dm;
    bool m_incoming = false;
    bool m_shown = false;
    bool m_productGroups = false;
    struct SavedState {
        bool saved = false;
        TVevoForgSzuroAdatok filter;
        QString order;
        bool filtered = false;
        int customer = 0;
    };
    SavedState m_saved[2];
};

} // namespace cv
