// SPDX-License-Identifier: LicenseRef-Corvantis
// "Gyártási/szétszerelési bizonylatok lekérdezése - szűrés": the filter of the production document
// list. It edits the filter kept for the run (KeptProductionFilter): OK stores the fields, Mégse
// keeps the previous filter, "Teljes lista" resets it (the kind stays as last stored).
#pragma once

#include "products/production/ProductionListQuery.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace cv::products {

class TGyartasiBizonylatSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TGyartasiBizonylatSzuresForm(QWidget* parent = nullptr);

    enum Result { Ok = 1, Cancelled = 2, FullList = 3 };
    int Run();
    // Resets the kept filter and sets the kind to production.
    static void InitForm();

    void FormShow();
    void ShowState();
    void StoreState();
    void OKBtnClick();
    void Button1Click();
    void ArukodComboButtonClick();
    void ArukodComboExit();
    void CelRaktarComboButtonClick();
    void HonapokCOmboChange(int index);
    void IdoszakAct1Execute();
    void SetCaption();

    QRadioButton* RB1;
    QRadioButton* RB2;
    QCheckBox* cbNormal;
    QCheckBox* cbRontott;
    QLineEdit* ArukodCombo;
    QPushButton* ArukodBtn;
    QLineEdit* MegnevezesCombo;
    QPushButton* MegnevezesBtn;
    QComboBox* cbReszlegszam;
    QComboBox* cbMunkaszam;
    QDateEdit* DatumTol;
    QDateEdit* DatumIg;
    QComboBox* HonapokCOmbo;
    QAction* IdoszakAct1;
    QLineEdit* CelRaktarCombo;
    QPushButton* CelRaktarBtn;
    QListWidget* Csoport1Box;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_product = 0;
    int m_warehouse = 0;
    QString m_warehouseName;
    ProductionKind m_kind = ProductionKind::Production;
};

} // namespace cv::products
