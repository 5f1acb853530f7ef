// SPDX-License-Identifier: LicenseRef-Corvantis
// "Számlaszám": the choice of the invoice window when an invoice fulfilled in the previous year may
// take a number of the previous year's series. The caller fills the fixed list of numberings and
// preselects one; O&K returns the chosen one, Mégse and Esc leave the invoice as it was.
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace cv {

class TSzamlaszamForm : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlaszamForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* cbSzamlaszam;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};

// Shows the choice modally with the items and the preselected one: the index of the chosen item on
// O&K, -1 on Mégse or Esc (and with no items, when nothing is shown).
int ChooseInvoiceNumbering(QWidget* parent, const QStringList& items, int preselected);

} // namespace cv
