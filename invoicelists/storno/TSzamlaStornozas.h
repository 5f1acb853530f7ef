// SPDX-License-Identifier: LicenseRef-Corvantis
// "Stornírozás  -  %s számú számla": the small dialog of the storno invoice. It offers the payment mode,
// the fulfilment and due dates and the number (the next of the previous or of the current year) of
// the storno invoice; the storno itself is InvoiceStorno::Issue.
#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace cv {

class TSzamlaStornozas : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlaStornozas(QWidget* parent = nullptr);

    // FormShow: the caption with the invoice's number, its payment mode and dates, both numbers.
    void Prepare(const QString& invoiceNumber, const QDate& today);
    int Run();

    QGroupBox* GroupBox1;
    QComboBox* RxDBLookupCombo1;
    QLabel* Label1;
    QDateEdit* TeljesitesCombo;
    QLabel* Label2;
    QDateEdit* EsedekessegCombo;
    QLabel* Label3;
    QComboBox* cbSzamlaszam;
    QPushButton* Button1;
    QPushButton* Button2;

    // Kept when the dialog closes.
    int ChosenPaymentMode = 0;
    QDate ChosenFulfilment;
    QDate ChosenDueDate;
    // The first item (the previous year's number) is chosen.
    bool PreviousYearChosen() const;

    void TeljesitesComboChange();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void keepChoices();
    QString m_invoice;
    QDate m_today;
    int m_invoicePaymentMode = 0;
};

} // namespace cv
