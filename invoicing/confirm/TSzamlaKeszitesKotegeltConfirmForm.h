// SPDX-License-Identifier: LicenseRef-Corvantis
// "Számla" of batch invoicing: the confirmation the save shows before it issues the template invoice to
// every customer of the list. Beside the totals, the invoice discount, the amount in words and the
// print choices of the ordinary confirmation it offers the batch switches "Kötegelési beállítások":
// each invoice takes the customer's own payment mode and term (cbFizmod), each line the customer's
// discount (cbEngedmeny) and the price of the customer's price level (cbAr). The switches start from
// the workstation settings at every showing and are never written back. OK warns first about the
// customers whose mandatory payment mode the run would not apply.
#pragma once

#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"

#include <QList>

class QGroupBox;

namespace cv {

class TSzamlaKeszitesKotegeltConfirmForm : public TSzamlaKeszitesConfirmForm {
    Q_OBJECT
public:
    explicit TSzamlaKeszitesKotegeltConfirmForm(QWidget* parent = nullptr);

    // The customers of the batch, set by the save before it shows the dialog.
    QList<int> Customers;

    void FormShow();
    // The totals, with the heading telling whether they are only a guide (per-customer discounts or
    // prices change every invoice).
    void OsszesenFrissites();
    void OKBtnClick();

    QLabel* Label3;
    QGroupBox* gbKotegeles;
    QLabel* lblKotegelesInfo;
    QCheckBox* cbFizmod;
    QCheckBox* cbEngedmeny;
    QCheckBox* cbAr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_leavingDiscount = false;
};

} // namespace cv
