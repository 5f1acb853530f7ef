// SPDX-License-Identifier: LicenseRef-Corvantis
// "Árlista": a product's net unit price on one price list, with its gross by the product's VAT
// rate, in the decimals of the price list's currency. A list already on the product is refused.
#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

namespace cv::products {

class AmountEdit;

class TAruarlistaSzerkForm : public QDialog {
    Q_OBJECT
public:
    explicit TAruarlistaSzerkForm(QWidget* parent = nullptr);

    // The record of the dialog.
    int ARLISTAKOD = 0;
    double NETTO = 0;
    double BRUTTO = 0;
    // The product's VAT percentage and the price lists of the product's other rows.
    double VatRate = 0;
    QList<int> OtherLists;

    void SetNewMode();
    void SetModifyMode();
    void LoadFromEditorRow(int priceListId, double net);
    int Run();

    void GrossFromNet();
    // Leaving the gross: the warning of an unreachable gross, then the net; false when the user did
    // not accept the warning (the focus goes back to the gross).
    bool NetFromGross();

    QLabel* lblArlista;
    QComboBox* cbArlista;
    QLabel* lblNetto;
    AmountEdit* edtNetto;
    QLabel* lblBrutto;
    AmountEdit* edtBrutto;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadLists();
    void applyDecimals();
    bool m_new = true;
};

} // namespace cv::products
