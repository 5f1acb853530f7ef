// SPDX-License-Identifier: LicenseRef-Corvantis
// The editor of one product-fee component: the fee code's four parts, name, product group, report page
// and organisation, and the rates of its layout (one for products, "H", "Ú" and "k" for commercial
// packaging; the material code chooses). The code is locked while the component is in use. "OK" checks
// and saves (ProductFeeComponents); a refusal or a failed write keeps the window open. "Mégse" writes
// nothing.
#pragma once

#include "settings/productfee/ProductFeeComponents.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace cv {

class TfrmKT_Osszetevok : public QDialog {
    Q_OBJECT
public:
    // key 0: a new component.
    TfrmKT_Osszetevok(DbConnection& db, int key, QWidget* parent = nullptr);

    int Run();
    // False when the stored component was deleted meanwhile.
    bool IsOpen() const { return m_open; }
    bool IsNew() const { return m_stored.key == 0; }
    int GetKod() const { return m_edit.key; }
    bool IsPackagingLayout() const { return m_packaging; }
    void btnOKClick();
    // Leaving the material code: the layout and the transaction codes follow it.
    void edtKT2Exit();

    QCheckBox* cbHulladek;
    QLineEdit* edtKT1_1;
    QLineEdit* edtKT1_24;
    QLineEdit* edtKT2;
    QComboBox* cmbKT3;
    QLineEdit* edtKT4;
    QLineEdit* edtMegnevezes;
    QComboBox* cmbTipus;
    QComboBox* cmbBeszamoloOldal;
    QLineEdit* edtSzervezet;
    QStackedWidget* pcDijtetel;
    QWidget* shtEgyeb;
    QWidget* shtKerCskt;
    // Per category (0 other, 1 "H", 2 "Ú", 3 "k"): rate, unit kind, discount, exemption.
    QDoubleSpinBox* Dijtetel[4];
    QComboBox* DijtetelTipus[4];
    QDoubleSpinBox* Kedvezmeny[4];
    QDoubleSpinBox* Mentesseg[4];
    QPushButton* btnOK;
    QPushButton* btnMegse;

private:
    void setLayoutKind(bool packaging);
    // The chosen transaction code's explanation as the box's hint.
    void showTransactionExplanation();
    void updateCodeControls();
    void readControls();
    QWidget* fieldWidget(const QString& field) const;

    DbConnection& m_db;
    FeeComponent m_stored;
    FeeComponent m_edit;
    bool m_packaging = false;
    bool m_codeLocked = false;
    bool m_open = true;
    QWidget* m_codeControls[8] = {};
};

} // namespace cv
