// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter of the itemised document list ("Bizonylatok tételes lekérdezése - szűrés"): the booking
// dates with the period list, the item number bounds (whole numbers only: anything else is cleared
// on leaving), the document types and the state, the customer and the product picked or typed, the
// serial number (offered by its beginning), the product groups, the note's words, the department
// and the job number.
#pragma once

#include "reports/itemised/ItemisedListQuery.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QToolButton;

namespace cv {

class ReportPeriodList;

class TfrmTetelesBizSzures : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTetelesBizSzures(QWidget* parent = nullptr);

    TTetelesBizSzuro Szuro;

    QDateEdit* dtpKeltDatumTol;
    QDateEdit* dtpKeltDatumIg;
    QToolButton* btnKeltHonap;
    QLineEdit* edtSorszamTol;
    QLineEdit* edtSorszamIg;
    QCheckBox* chkBejovoSz;
    QCheckBox* chkSzamla;
    QCheckBox* chkKeziSzamla;
    QCheckBox* chkAjanlat;
    QCheckBox* chkVisszaig;
    QRadioButton* rbNormal;
    QRadioButton* rbRontott;
    QRadioButton* rbOsszes;
    QLineEdit* edtVevoKod;
    QLineEdit* edtVevo;
    QLineEdit* edtTermekKod;
    QLineEdit* edtTermek;
    QLabel* lblGyariszam;
    QLineEdit* edtGyariszam;
    QListWidget* lbxTermekCsop[3];
    QLineEdit* edtMegjegyzes;
    QComboBox* cbxReszlegszam;
    QComboBox* cbxMunkaszam;
    QPushButton* btnOK;
    QPushButton* btnMegse;
    QPushButton* btnTeljesLista;
    ReportPeriodList* Periods;

    // The group lists, the department and job-number lists from the company.
    void Prepare();
    void WriteControls();
    bool ReadControls();
    int Run();
    // A bound that is not a whole number is cleared.
    static void ClearIfNotInteger(QLineEdit* edit);
    void PickProduct(bool byName);
    void PickCustomer(bool byName);
    // The serial numbers offered for the typed beginning (of the picked product).
    void RefreshSerialNumbers();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_product = 0;
    int m_customer = 0;
    bool m_customerPicked = false;
    bool m_byCode = false;
    QStringListModel* m_serials;
};

} // namespace cv
