// SPDX-License-Identifier: LicenseRef-Corvantis
// "Vevő-forgalom szerinti lista" and, in its other mode, "Szállító-forgalom szerinti lista": one row
// per customer (or supplier) with the net, VAT and gross turnover and the outstanding amount, one
// window docked as a tab on the data module's VevoForgLekQuery. Its statement is TurnoverQuery's,
// its filter TVevoForgSzuresForm; a row drills down to its invoices (TTermekenkentSzamlakForm) and,
// for customers, to its receipts not yet invoiced (TTermekenkentBlokkokForm).
#pragma once

#include "reports/common/ReportListWindow.h"
#include "reports/turnover/TurnoverQuery.h"

class QAction;
class QComboBox;
class QLabel;

namespace cv {

class TTermekenkentBlokkokForm;
class TTermekenkentSzamlakForm;
class TVevoForgSzuresForm;

class TVevoForgLekerdForm : public ReportListWindow {
    Q_OBJECT
public:
    explicit TVevoForgLekerdForm(TCegesDM& dm, QWidget* parent = nullptr);
    ~TVevoForgLekerdForm() override;

    QComboBox* RendezettsegCombo;
    QLabel* NettoOsszesen;
    QLabel* AfaOsszesen;
    QLabel* BruttoOsszesen;
    QLabel* FennmaradoOsszesen;
    TVevoForgSzuresForm* Szures;
    TTermekenkentSzamlakForm* Szamlak = nullptr;
    TTermekenkentBlokkokForm* Blokkok = nullptr;

    QAction* SzamlaLista;
    QAction* BejovoSzamlaLista;
    QAction* BlokkLista;
    QAction* EtikettAction;
    QList<QAction*> SortActions;

    QStringList SzuresLeiras;
    QString Rendezes = QStringLiteral("ugyfelkod");
    ReportStatement Statement;
    TurnoverTotals Totals;

    void InitList();
    void SetIncomingMode(bool incoming);
    void SaveListState();
    void RestoreListState();
    void RunQuery() override;
    void ResetFilter() override;
    void SetSortOrder(const QString& caption);
    QString SortCaption(int index) const;
    void SzamlaListaExecute();
    void BlokkListaExecute();
    void ActNyomtExecute();
    void EtikettActionExecute();
    int CurrentCustomer() const;

protected:
    int runFilter() override;
    QString layoutKey() const override;
    void firstShow() override;
    void retranslate() override { SetIncomingMode(m_incoming); }
    void afterLayout() override { SetColumnTitles(); }

private:
    void SetColumnTitles();
    void updateActions();
    QString captionOfField(const QString& field) const;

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
