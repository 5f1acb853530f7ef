// SPDX-License-Identifier: LicenseRef-Corvantis
// "Összetevők raktárkészlete": for one assembled product, what a wanted quantity needs of each
// component, how much of it is in stock (in the component's own warehouse when its recipe row names
// one, else in the caller's) and how much is missing. Services never miss; a component short of stock
// is drawn in red. The callers (the document editors' stock buttons) set product, quantity and
// warehouse, then run it modally.
#pragma once

#include <QDialog>

class QAction;
class QPushButton;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;

class TfrmRaktarkeszlet_receptura : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRaktarkeszlet_receptura(QWidget* parent = nullptr);

    void SetProduct(int product) { m_product = product; }
    void SetQuantity(double quantity) { m_quantity = quantity; }
    void SetWarehouse(int warehouse) { m_warehouse = warehouse; }
    int Run();

    // The components' rows: szolgaltatas, Alkatreszmegnevezes, mennyiseg, rakkeszmenny,
    // hianyzomenny, egysegnyi.
    SqlDataSet* AlkatreszKeszlet;
    DataSource* AlkatreszKeszletDS;
    DataGrid* DBGrid1;
    QPushButton* BezarBtn;
    QAction* actBezar;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_product = 0;
    double m_quantity = 0;
    int m_warehouse = 0;
    qint64 m_serviceColor = 0, m_serviceFont = 0, m_productColor = 0, m_productFont = 0;
};

} // namespace cv
