// SPDX-License-Identifier: LicenseRef-Corvantis
// "Ügyintéző szerkesztése": one contact person of a customer, a row of the CRM data sheet's working
// contact list that the sheet put into insert or edit state. The sheet is reached through
// IContactSheet: its default contact, its working customer row and its further addresses.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace cv {

class DataSet;

// What the contact dialog reads and writes of the CRM customer data sheet.
class IContactSheet {
public:
    virtual ~IContactSheet() = default;
    // The KOD of the customer's default contact; 0 or less when it has none.
    virtual int DefaultContactCode() const = 0;
    virtual void SetDefaultContactCode(int code) = 0;
    virtual bool DefaultContactChanged() const = 0;
    virtual void SetDefaultContactChanged(bool changed) = 0;
    // The working customer row's contact person (UGYINTEZO).
    virtual void SetCustomerContactName(const QString& name) = 0;
    // The working contact list (NEV, TELEFON, MOBILTELEFON, FAX, EMAIL, CIMKOD, STATUSZKOD, TIPUS,
    // SZULETESNAP, ALAPERTELMEZETT, KOD) and address list (Memoid, IRSZAM, VAROS, UTCA).
    virtual DataSet& ContactList() = 0;
    virtual DataSet& AddressList() = 0;
    // Records a further address through the address dialog; true when it did, the new address being
    // the address list's current row.
    virtual bool NewFurtherAddress() = 0;
};

class Tcrm_KapcsTartSzerk : public QDialog {
    Q_OBJECT
public:
    explicit Tcrm_KapcsTartSzerk(IContactSheet& sheet, QWidget* parent = nullptr);

    int Run();

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();
    void CimTallozClick();
    void UjCimClick();

    QLineEdit *edNev, *edTelefon, *edFax, *edMobil, *edEmail, *edCim;
    QPushButton *btnCimTalloz, *btnUjCim, *OKBtn, *CancelBtn;
    QComboBox* cbTipus;
    QDateEdit* dtSzuletesnap;
    QCheckBox* cbAlapertelmezett;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeAddress();
    IContactSheet& m_sheet;
    bool m_mayClose = true;
    int m_addressCode = 0;
};

} // namespace cv
