// SPDX-License-Identifier: LicenseRef-Corvantis
// "Nyomtatás": the columns, row lines, copies, orientation and printer scheme of a count-sheet print
// (with manual counting) or of a difference list (TLeltarmodul_LeltarKulonbsegOszlopValasztForm, with
// the choice of shortages and surpluses). The choice is kept per user under
// "Beállítások\Nyomtatás\Leltárív" or "...\LeltárKülönbség", where the print reads it.
#pragma once

#include "stock/inventory/TLeltarmodul_NyomtatasForm.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace cv {

class TLeltarmodul_LeltarivOszlopValasztForm : public QDialog {
    Q_OBJECT
public:
    explicit TLeltarmodul_LeltarivOszlopValasztForm(QWidget* parent = nullptr, bool differences = false);

    // The caller sets it before showing the count-sheet dialog: a closed sheet cannot be counted by hand.
    bool SheetClosed = false;

    QListWidget* lbOszlopok;
    QCheckBox* cbSorvonal;
    QLineEdit* edPeldany;
    QComboBox* cbSema;
    QRadioButton* rbAllo;
    QRadioButton* rbFekvo;
    QCheckBox* cbKeziLeltar; // count sheet
    QCheckBox* cbHiany;      // difference list
    QCheckBox* cbTobblet;
    QPushButton* btnOK;
    QPushButton* btnMegse;

    bool IsLandscape() const;
    int GetCopies() const;
    // The options of the print as chosen.
    CountSheetPrintOptions Options() const;
    TLeltarmodul_NyomtatasForm::Differences Kind() const;
    // Shows the stored choice (or the defaults).
    void Prepare();
    void OKExecute();
    // The stored choice as the print reads it, defaults where nothing is stored.
    static CountSheetPrintOptions StoredOptions(bool differences);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateEnabling();
    bool m_differences;
    QStringList m_keys;
};

class TLeltarmodul_LeltarKulonbsegOszlopValasztForm : public TLeltarmodul_LeltarivOszlopValasztForm {
    Q_OBJECT
public:
    explicit TLeltarmodul_LeltarKulonbsegOszlopValasztForm(QWidget* parent = nullptr)
        : TLeltarmodul_LeltarivOszlopValasztForm(parent, true) {}
};

} // namespace cv
