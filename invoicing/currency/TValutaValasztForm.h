// SPDX-License-Identifier: LicenseRef-Corvantis
// "Valutanem kiválasztása": before a document in a possibly foreign currency, the user chooses the
// currency, confirms or types its exchange rate for the booking day and, for invoices, the rate of
// the VAT amount. A missing rate is asked for (TUjArfolyamForm) and recorded; a typed rate is stored
// for the day of the rate shown. The base currency has rate 1 and shows no rate fields. With
// FixedCurrency the caller's currency and VAT-free box cannot be changed. CurrencyChoice does the
// reading and writing.
#pragma once

#include <QDate>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cv {

class DbConnection;
class TUjArfolyamForm;

class TValutaValasztForm : public QDialog {
    Q_OBJECT
public:
    explicit TValutaValasztForm(DbConnection& db, QWidget* parent = nullptr);

    QWidget* Panel1;
    QComboBox* ValutaCombo;
    QWidget* KonyvelPanel;
    QLabel* KonyvelLabel;
    QDateEdit* KonyvelDatum;
    QWidget* ArfolyamPanel;
    QLabel* DatumLabel;
    QLineEdit* ValutaDatum;
    QLabel* ArfolyamLabel;
    QDoubleSpinBox* ceArfolyam;
    QWidget* panAFAArfolyam;
    QLabel* AfaArfolyamLabel;
    QDoubleSpinBox* ceAFAArfolyam;
    QCheckBox* cbAfanelkul;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    TUjArfolyamForm* UjArfolyam;

    // Set by the caller before the dialog shows.
    bool FixedCurrency = false;
    bool ShowVatRate = false;
    QDate BookingDate;
    // With FixedCurrency: the currency the caller chose.
    void SetCurrency(int currencyCode);

    // The choice after OK.
    int CurrencyCode() const;
    QString CurrencyName() const;
    double Rate() const;
    double VatRate() const;
    bool VatFree() const;
    QDate RateDate() const { return m_rateDate; }

    void FormShow();
    void ValutaComboClick();
    void ceArfolyamEnter();
    void ceArfolyamExit();
    void ceArfolyamChange();
    void KonyvelDatumExit();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadCurrencies();
    bool isBase() const;
    void showRateDate(const QDate& date);
    void AblakDesignAllito();

    DbConnection& m_db;
    double m_rateOnEnter = 0;
    bool m_inRate = false;
    QDate m_rateDate;
};

} // namespace cv
