// SPDX-License-Identifier: LicenseRef-Corvantis
// "Összetevő szerkesztése": one component of a recipe or manufactured product, chosen in the lookup
// browser among the products and services that are neither the product itself nor recipe products,
// with its quantity per unit and the warehouse it is taken from (none for a service).
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace cv::products {

class AmountEdit;

class TfrmAlkatresz : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlkatresz(QWidget* parent = nullptr);

    // The record of the dialog.
    QString Termekkod;
    int Arusorszam = 0;
    QString Megnevezes;
    double Mennyiseg = 0;
    int Raktar = 0;
    QString RaktarMegnevezes;
    QString MEE;
    // The edited product and the components of the product's other rows.
    int ProductId = 0;
    QList<int> OtherComponents;

    void SetNewMode();
    void SetModifyMode();
    void LoadFromEditorRow(int componentId, double quantity, int warehouse, const QString& name,
                           const QString& unit);
    int Run();

    // The browse buttons.
    void ChooseProduct(bool byCode);
    void ChooseWarehouse();

    QLabel* lblRaktar;
    QLineEdit* edtRaktar;
    QToolButton* btnRaktar;
    QLabel* lblTermekkod;
    QLineEdit* edtTermekkod;
    QToolButton* btnTermekkod;
    QLabel* lblMegnevezes;
    QLineEdit* edtMegnevezes;
    QToolButton* btnMegnevezes;
    QLabel* lblMennyiseg;
    AmountEdit* edtMennyiseg;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRecord();
    void setWarehouseEnabled(bool enabled);
    bool m_new = true;
};

} // namespace cv::products
