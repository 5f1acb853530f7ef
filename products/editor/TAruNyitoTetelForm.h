// SPDX-License-Identifier: LicenseRef-Corvantis
// "Nyitó tétel": the opening stock of a product being recorded for the first time: warehouse,
// quantity, unit price, net and gross values, remark, serial number, department and job number. The
// product editor shows it before saving a new product and, after the save, records the receipt from
// its values. The dialog itself writes nothing.
#pragma once

#include "products/editor/OpeningStock.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {
class MemDataSet;
}

namespace cv::products {

class AmountEdit;

class TAruNyitoTetelForm : public QDialog {
    Q_OBJECT
public:
    explicit TAruNyitoTetelForm(QWidget* parent = nullptr);

    // Set by the product editor.
    double AfaKulcs = 0;
    QString ProductName;
    QString ArticleNumber;
    QString ProductCode;
    QString ProductUnit;
    double SettlementPrice = 0;
    // The modal result of the last closing (1 OK, 2 Cancel).
    int CloseResult = 0;

    int Run();
    // The values of MemoryTable1 as the receipt takes them.
    OpeningStockValues Values() const;
    bool SerialNumberShown() const;

    void FormShow();
    void InitValues();
    // Leaving the quantity (tag 11) or the unit price (tag 12), the net and the gross.
    void DBEdit4Exit(int tag);
    void DBEdit6Exit();
    void DBEdit7Exit();
    bool FormCloseQuery(int result);

    MemDataSet* MemoryTable1;
    QLabel* lblMegnevezes;
    QLabel* lblCikkszam;
    QLabel* lblTermekkod;
    QLabel* MegnevezesValue;
    QLabel* CikkszamValue;
    QLabel* TermekkodValue;
    QLabel* lblRaktar;
    QComboBox* RaktarCb;
    QLabel* lblMennyiseg;
    AmountEdit* DBEdit4;
    QLabel* MEELabel;
    QLabel* lblEgysegar;
    AmountEdit* DBEdit5;
    QLabel* lblNetto;
    AmountEdit* DBEdit6;
    QLabel* lblBrutto;
    AmountEdit* DBEdit7;
    QLabel* lblEgyeb;
    AmountEdit* DBEdit8;
    QLabel* lblMegjegyzes;
    QLineEdit* DBEdit9;
    QLabel* lblGyariszam;
    QLineEdit* GyariszamEdit;
    QLabel* lblReszlegszam;
    QComboBox* ReszlegszamCombo;
    QLabel* lblMunkaszam;
    QComboBox* MunkaszamCombo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set(const char* field, const QVariant& value);
    double num(const char* field) const;
    void showValues();
    void updateSerialNumberState();
    // A new net value (computed by the call; an overflow is refused): the unit price and gross follow.
    void takeNet(const std::function<double()>& net);
};

} // namespace cv::products
