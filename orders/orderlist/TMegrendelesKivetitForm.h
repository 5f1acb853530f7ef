// SPDX-License-Identifier: LicenseRef-Corvantis
// "Visszaigazolás megtekintése" / "Szállítói megrendelés megtekintése": one order of the list with its
// header, items and totals; the user steps to the previous or next order of the list and changes the
// three assignments that stay editable on an issued order (group, department, job number), which are
// saved when the user steps on or closes the window, and only when they changed.
#pragma once

#include "orders/orderlist/OrderAssignments.h"

#include <QDialog>
#include <QList>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace cv {

class DataGrid;
class DataSet;
class DataSource;
class SqlDataSet;

class TMegrendelesKivetitForm : public QDialog {
    Q_OBJECT
public:
    explicit TMegrendelesKivetitForm(QWidget* parent = nullptr);

    // The opener's header dataset, positioned on the order.
    DataSet* FejlecDS = nullptr;
    bool ConfirmationMode = true;
    bool SupplierOrderMode = false;
    // The window that opened the view; the order list hands its single-order actions to the side
    // panel, which shows them as links (ActionLinks gives them with their states brought up to date).
    QString Opener;
    std::function<QList<QAction*>()> ActionLinks;
    QWidget* LinkPanel;
    QList<QLabel*> Links;
    void BuildActionLinks();

    QLabel* AzonositoLabel;
    QLabel* KeltLabel;
    QLabel* MasodikDatumLabel;
    QLabel* UgyfelLabel;
    QLabel* BizonylatLabel;
    QLabel* LabelMegrendeles;
    QLabel* MegrendelesLabel;
    QLabel* MegjegyzesLabel;
    QLabel* OsszesenLabel;
    QLabel* LabelMasodikDatum;
    QLabel *LabelKelt, *LabelUgyfel, *LabelCsoport;
    QComboBox* CsoportCombo;
    QComboBox* ReszlegszamCombo;
    QComboBox* MunkaszamCombo;
    // The items with their totals on the first page, the order's upper and lower texts (rich text)
    // on the second.
    QTabWidget* PageControl1;
    DataGrid* TetelGrid;
    SqlDataSet* TetelQuery;
    DataSource* TetelDS;
    QTextEdit* FelsoMemo;
    QTextEdit* AlsoMemo;
    QPushButton* ElozoBtn;
    QPushButton* KovetkezoBtn;
    QPushButton* BezarBtn;

    void ShowCurrentOrder();
    // Saves the assignments the user changed on the shown order.
    void SaveChanges();
    void Step(bool forward);
    int Run();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    OrderListMode mode() const;
    QString text(const char* key, const QString& hungarian) const;
    void confirmChange(QComboBox* box, int& remembered, const char* key, const QString& hungarian);
    // The item columns: the amounts in the base currency, each followed by its twin in the order's
    // currency when the order is in another one; their formats and the totals in the order's currency.
    void ShowItemColumns();
    QString documentText(const QString& invoice, int document, bool closed) const;
    // The layout store's key: confirmations and supplier orders keep theirs apart.
    QString layoutKey() const;
    int m_kod = 0;
    QString m_identifier;
    int m_department = 0;
    int m_job = 0;
};

} // namespace cv
