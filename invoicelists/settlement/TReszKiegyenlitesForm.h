// SPDX-License-Identifier: LicenseRef-Corvantis
// "Részkiegyenlítés": asks one part payment, its amount and its date. The amount starts as the amount
// the caller gives (the incoming window) or proposes (the remainder of the outgoing window); on OK it
// is rounded on the server to the invoice's net decimals. An exponent cannot be typed.
#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class TReszKiegyenlitesForm : public QDialog {
    Q_OBJECT
public:
    explicit TReszKiegyenlitesForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* OsszegEdit;
    QLabel* Label2;
    QDateEdit* ReszletDate;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    double ProposedAmount = 0;
    double GivenAmount = 0;
    bool UseGivenAmount = false;
    // The result: the entered amount after rounding, and the entered date.
    double Amount = 0;
    QDate Date() const;
    // The decimals and the currency name the amount is shown with.
    int Decimals = 2;
    QString CurrencyName;

    void FormShow();
    // The entered amount as typed (grouping spaces and either decimal mark accepted); 0 when empty.
    double EnteredAmount() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCloseQuery();
};

} // namespace cv
