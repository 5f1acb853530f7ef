// SPDX-License-Identifier: LicenseRef-Corvantis
// "Pénztárgépes nyugták listája": the receipts of a period, paged and sorted on the server, with
// their totals from one aggregate and the filter TPblokkszuresform. From it the user views a receipt
// (TPblokkkivetitForm), starts a new receipt, prints the list, and makes an invoice of the chosen
// receipts (BizonylatSzamlazExecute, handed to the invoice window in receipt mode).
#pragma once

#include "common/VoidedRowColors.h"
#include "receipts/list/ReceiptListQuery.h"

#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TPblokkkivetitForm;
class TPblokkszuresform;

class TpblokklekerdezForm : public QWidget {
    Q_OBJECT
public:
    explicit TpblokklekerdezForm(QWidget* parent = nullptr);
    ~TpblokklekerdezForm() override;

    // The invoice window's entry for receipts: the receipt numbers and what runs when the invoice
    // window is gone. Until it is installed the action names the invoice window.
    static std::function<void(const QList<int>& receipts, std::function<void()> closed)>&
    InvoiceFromReceipts();

    SqlDataSet* PblokkQuery;
    DataSource* PblokkDS;
    DataGrid* wwDBGrid1;
    QLabel* NettoOsszesen;
    QLabel* BruttoOsszesen;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    TPblokkszuresform* Szures;
    TPblokkkivetitForm* Kivetit;

    QAction* ActSzures;
    QAction* TeljesLista;
    QAction* ActFrissit;
    QAction* ActMegtekintes;
    QAction* BizonylatSzamlaz;
    QAction* ActUjNyugta;
    QAction* Rontott;
    QAction* ActNyomt;
    QAction* Ablakbezarasa;

    QString FRendezes = QStringLiteral("Sorszam");
    bool FSzurt = false;
    ReceiptListQuery::Totals Totals;
    QStringList FilterLines;

    // The list's first use: the amounts' formats, the filter set to today and its option on.
    void InitList();
    void RunQuery();
    void SetOrderBy(const QString& column);
    void ActSzuresExecute();
    void TeljesListaExecute();
    void ActMegtekintesExecute();
    void BizonylatSzamlazExecute();
    // Voids the current receipt after asking (PBLOKK_RONTAS); the list is read again after a void.
    void RontottExecute();
    // The receipt numbers of the selected rows, or the current one.
    QList<int> ChosenReceipts() const;
    int CurrentNumber() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString formText(const char* key, const QString& hungarian) const;
    void updateActions();
    void FitCustomerColumn();
    int m_remembered = 0;
    bool m_storedLayout = false; // the user's stored layout was applied: its widths stay
    VoidedRowColors m_voided;
};

} // namespace cv
