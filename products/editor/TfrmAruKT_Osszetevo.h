// SPDX-License-Identifier: LicenseRef-Corvantis
// "Termékdíjas összetevő hozzáadása / módosítása": one product-fee component of a product, chosen in
// the lookup browser among the complete catalogue components (KT3 and KT4 set) that are not yet on
// the product (by KT1 + KT2 + KT4), with its quantity per unit and the rate, discount and exemption
// of the general rate or of the H, Ú and K rates of commercial packaging.
#pragma once

#include "products/editor/ProductRecord.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace cv {
class SqlDataSet;
}

namespace cv::products {

class AmountEdit;

class TfrmAruKT_Osszetevo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAruKT_Osszetevo(QWidget* parent = nullptr);

    // The row being edited (a new row starts empty) and the identities of the components already on
    // the product, the edited row's own left out.
    ProductFeeComponent Row;
    bool NewRow = true;
    QStringList UsedIdentities;

    int Run();
    // The component chosen in the browser, with its rate variants.
    void ChooseComponent();
    void TakeComponent(int componentId);
    void ArrangeRatePages();
    bool ValidateInput();
    // The catalogue components the browser offers.
    QString OfferSql() const;

    QLabel* lblOsszetevo;
    QLineEdit* cbeKT_Osszetevok;
    QToolButton* btnOsszetevo;
    QLabel* lblMennyiseg;
    AmountEdit* edtMennyiseg;
    QStackedWidget* pgcDijtetelek;
    QWidget* shtEgyeb;
    QWidget* shtKerCskt;
    AmountEdit* edtDijtetel;
    AmountEdit* edtKedvezmeny;
    AmountEdit* edtMentesseg;
    AmountEdit* edtDijtetelH;
    AmountEdit* edtKedvezmenyH;
    AmountEdit* edtMentessegH;
    AmountEdit* edtDijtetelU;
    AmountEdit* edtKedvezmenyU;
    AmountEdit* edtMentessegU;
    AmountEdit* edtDijtetelK;
    AmountEdit* edtKedvezmenyK;
    AmountEdit* edtMentessegK;
    QPushButton* btnOK;
    QPushButton* btnMegse;
    SqlDataSet* qryKTOsszetevok;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRow();
    void readRow();
};

} // namespace cv::products
