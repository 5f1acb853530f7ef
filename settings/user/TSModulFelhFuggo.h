// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Modulok beállításai": the user's confirmations and print offers of the offer, order,
// batch-invoicing, incoming-invoice and production windows. They are stored with the company
// settings, so only a user holding the company-settings right stores them.
#pragma once

#include "settings/frame/TSettingsPage.h"

namespace cv {

class TSModulFelhFuggo : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSModulFelhFuggo(QWidget* parent = nullptr);

    void TranslatePage() override;
    // Shows every module group.
    void ShowModuleSettings();

    QGroupBox* gbArajanlatModul;
    QGroupBox* gbMegrendelesModul;
    QGroupBox* gbKotegeltModul;
    QGroupBox* gbBejovoModul;
    QGroupBox* gbGyartasModul;
    QCheckBox* cbArajanlatkonfirm;
    QCheckBox* CBArajanlatAzonnaliNyomt;
    QCheckBox* CBVevoiKonfirm;
    QCheckBox* cbVevoiAzonnaliNyomt;
    QCheckBox* CBSzallitoiKonfirm;
    QCheckBox* cbSzallitoAzonnaliNyomt;
    QLabel* lblKotegelt;
    QCheckBox* cbKtgm1;
    QCheckBox* cbKtgm2;
    QCheckBox* cbKtgm3;
    QCheckBox* BejovoNyomtatasCheckBox;
    QCheckBox* cbGyartasBezar;
};

} // namespace cv
