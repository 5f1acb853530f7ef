// SPDX-License-Identifier: LicenseRef-Corvantis
// "Kitöltő ívek lekérdezése - szűrés": the criteria of the count-sheet list (issue date, cut-off day,
// closing date of the closed sheets, number range, warehouse, remark, department, job number, voided
// sheets). OK stores them, "Teljes lista" resets them. The summary list's filter is the same dialog
// without the warehouse and the closing.
#pragma once

#include "stock/inventory/CountSheetListQuery.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace cv {

class TLeltarmodul_LeltarivekListaSzuresForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFullListResult = 5;
    explicit TLeltarmodul_LeltarivekListaSzuresForm(QWidget* parent = nullptr, bool summaries = false);

    TLeltarmodul_LeltarivekListaSzuresFormSzuroAdatok SzuroAdatok;

    QDateEdit *dtpKeltNyito, *dtpKeltZaro, *dtpForduloNyito, *dtpForduloZaro, *dtpLezarvaNyito,
        *dtpLezarvaZaro;
    QCheckBox* chbLezarva;
    QCheckBox* chbRontott;
    QLineEdit *edSorszamNyito, *edEvszamNyito, *edSorszamZaro, *edEvszamZaro;
    QComboBox* cbRaktar;
    QLineEdit* edMegjegyzes;
    QComboBox* cbReszlegszam;
    QComboBox* cbMunkaszam;
    QPushButton *btnOK, *btnMegse, *btnTeljesLista;

    // Shows the stored criteria, runs the dialog; OK stores the controls.
    int Run();
    void ShowCriteria();
    void ReadCriteria();
    void UpdateClosedDateControls();

private:
    bool m_summaries;
};

// "Összesítő ívek lekérdezése - szűrés": the same criteria for the summary list, without the
// warehouse and the closing.
class TLeltarmodul_osszesitoivekListaSzuresForm : public TLeltarmodul_LeltarivekListaSzuresForm {
    Q_OBJECT
public:
    explicit TLeltarmodul_osszesitoivekListaSzuresForm(QWidget* parent = nullptr)
        : TLeltarmodul_LeltarivekListaSzuresForm(parent, true) {}
    void ResetFilter() { SzuroAdatok.Reset(); }
};

} // namespace cv
