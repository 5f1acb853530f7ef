// SPDX-License-Identifier: LicenseRef-Corvantis
// "Alapértelmezés módosítása": one conditional default of the product accounts, edited on the rule row
// that the ledger page put into insert or edit state. Up to five conditions (the three product groups,
// the commodity code, the classification) and the three accounts; OK counts the conditions into
// PONTSZAM and posts the row, refusing a rule without a condition, without an account, with the
// classification as its only condition or with a ticked condition that has no value.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace cv {

class DataSet;
class TCegesDM;

class TBeallitINTMTermekAlapertelmezesForm : public QDialog {
    Q_OBJECT
public:
    explicit TBeallitINTMTermekAlapertelmezesForm(DataSet& rule, QWidget* parent = nullptr);

    // Fills the lists, shows the rule row, runs the dialog; the row is posted (OK) or cancelled.
    int Run(TCegesDM& dm);
    void FormShow();
    // The click rule of the five condition boxes: a box enables its control; unticking removes the
    // condition from the rule.
    void chbArucsop1Click(QCheckBox* box);
    void btnOKClick();
    void btnMegseClick();
    void FormHelp();

    QGroupBox* gbFeltetelek;
    std::array<QCheckBox*, 3> chbArucsop;
    std::array<QComboBox*, 3> cbArucsop;
    QCheckBox* chbKNKOD;
    QComboBox* cbKNKOD;
    QCheckBox* chbSzolgaltatas;
    QComboBox* cbSzolgaltatas;
    QComboBox* cbFokszamKiBelfold;
    QComboBox* cbFokszamKiKulfold;
    QComboBox* cbFokszamBe;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QList<QPair<QCheckBox*, QComboBox*>> conditions() const;
    DataSet& m_rule;
    TCegesDM* m_dm = nullptr;
};

} // namespace cv
