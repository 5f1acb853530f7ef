// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Kezelés": which column the customer and product browsers search first, the field an invoice
// offers first, how periods are offered, how the customer and product lists open, the backup on exit,
// the program language, and the window layouts (saved now, or reset to their defaults).
#pragma once

#include "settings/frame/TSettingsPage.h"

#include <functional>

namespace cv {

class TSKezeles : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSKezeles(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    void SavePage(SettingsContext& c) override;
    void TranslatePage() override;

    // "Mezőparaméterek mentése": the main window's layout is stored under "Főablak" now.
    void fcShapeBtn30Click();
    // "Alapértelmezett mezőparaméterek": every stored window layout is deleted.
    void fcShapeBtn3Click();

    QComboBox* ComboUgyfelAjanlo;
    QComboBox* ComboAruAjanlo;
    QComboBox* ComboSzamlaAjanlo;
    QComboBox* ComboDatumTolIg;
    QComboBox* ComboUgyfelTorzsIndul;
    QComboBox* ComboAruTorzsIndul;
    QCheckBox* CBAutomatikusMentes;
    QComboBox* cbxPrgNyelv;
    QComboBox* cbxPrgAlapNyelv;
    QPushButton* fcShapeBtn30;
    QPushButton* fcShapeBtn3;

private:
    int m_programLanguage = 0;
    int m_databaseLanguage = 0;
};

} // namespace cv
