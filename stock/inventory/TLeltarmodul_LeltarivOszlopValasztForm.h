// SPDX-License-Identifier: LicenseRef-Corvantis
// "Nyomtatás": the columns, row lines, copies, orientation and printer scheme of an inventory print:
// a count sheet (with manual counting), its differences (TLeltarmodul_LeltarKulonbsegOszlopValasztForm),
// a summary (TLeltarmodul_oiLeltarivOszlopValasztForm) or its differences
// (TLeltarmodul_oiLeltarKulonbsegOszlopValasztForm); the difference choosers choose shortages and
// surpluses. The choice is kept per user under "Beállítások\Nyomtatás\Leltárív", "...\LeltárKülönbség",
// "...\Leltárösszesítőív" or "...\LeltárÖsszesítettKülönbség", where the print reads it. OK of a
// difference or summary chooser warns when the chosen columns will not fit the page.
#pragma once

#include "stock/inventory/TLeltarmodul_NyomtatasForm.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace cv {

enum class InventoryPrintKind { CountSheet, CountDifferences, Summary, SummaryDifferences };

class TLeltarmodul_LeltarivOszlopValasztForm : public QDialog {
    Q_OBJECT
public:
    explicit TLeltarmodul_LeltarivOszlopValasztForm(QWidget* parent = nullptr,
                                                    InventoryPrintKind kind = InventoryPrintKind::CountSheet);

    // The caller sets it before showing the count-sheet dialog: a closed sheet cannot be counted by hand.
    bool SheetClosed = false;

    QListWidget* lbOszlopok;
    QCheckBox* cbSorvonal;
    QLineEdit* edPeldany;
    QComboBox* cbSema;
    QToolButton* btnSemak; // the printer-scheme window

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
    static CountSheetPrintOptions StoredOptions(InventoryPrintKind kind);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateEnabling();
    bool differences() const;
    InventoryPrintKind m_kind;
    QStringList m_keys;
};

class TLeltarmodul_LeltarKulonbsegOszlopValasztForm : public TLeltarmodul_LeltarivOszlopValasztForm {
    Q_OBJECT
public:
    explicit TLeltarmodul_LeltarKulonbsegOszlopValasztForm(QWidget* parent = nullptr)
        : TLeltarmodul_LeltarivOszlopValasztForm(parent, InventoryPrintKind::CountDifferences) {}
};

class TLeltarmodul_oiLeltarivOszlopValasztForm : public TLeltarmodul_LeltarivOszlopValasztForm {
    Q_OBJECT
public:
    explicit TLeltarmodul_oiLeltarivOszlopValasztForm(QWidget* parent = nullptr)
        : TLeltarmodul_LeltarivOszlopValasztForm(parent, InventoryPrintKind::Summary) {}
};

class TLeltarmodul_oiLeltarKulonbsegOszlopValasztForm : public TLeltarmodul_LeltarivOszlopValasztForm {
    Q_OBJECT
public:
    explicit TLeltarmodul_oiLeltarKulonbsegOszlopValasztForm(QWidget* parent = nullptr)
        : TLeltarmodul_LeltarivOszlopValasztForm(parent, InventoryPrintKind::SummaryDifferences) {}
};

} // namespace cv
