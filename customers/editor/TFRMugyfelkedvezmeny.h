// SPDX-License-Identifier: LicenseRef-Corvantis
// "Kedvezmény megadása": one period discount, a row of the caller's discount list (the customer
// editor's, the CRM data sheet's, or the dialog's own one-row list for the customer list's discount
// given to every listed customer) that the caller put into insert or edit state. Outside group mode
// OK posts the row; in group mode it stays in editing for the caller to read.
#pragma once

#include "common/DataSet.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cv {

class TFRMugyfelkedvezmeny : public QDialog {
    Q_OBJECT
public:
    explicit TFRMugyfelkedvezmeny(QWidget* parent = nullptr);

    DataSet* DiscountList = nullptr;
    bool GroupMode = false;
    // The dialog's own list of the customer list's group action.
    MemDataSet* CsoportosMemo;

    int Run();
    // The product chosen in the browser (also what a caller can preset).
    void SetProduct(int productId);
    int ProductId() const { return m_productId; }

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();
    void ProductBrowse(bool byName);
    void KategoriaChange();
    bool KulcsExit();

    QRadioButton *rbTermekre, *rbTermekcsoportra;
    QGroupBox *gbTermek, *gbCsoport, *gbIdoszak, *gbKulcs;
    QLineEdit *edKod, *edNev, *edKulcs;
    QPushButton *btnKodTalloz, *btnNevTalloz, *OKBtn, *CancelBtn;
    QComboBox *cbKategoria, *cbCsoport;
    QDateEdit *dtTol, *dtIg;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showKind();
    void loadGroups(int level);
    int m_productId = 0;
};

} // namespace cv
