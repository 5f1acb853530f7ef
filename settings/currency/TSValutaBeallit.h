// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Beállítások" under "Valuta": the default currency (fixed once any document names a currency),
// the currency offered for the currency prices of products, the names of the four currency selling
// prices, how unit prices are computed, the decimals of exchange rates and the rate options.
#pragma once

#include "settings/frame/TSettingsPage.h"

namespace cv {

class TSValutaBeallit : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSValutaBeallit(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    void SavePage(SettingsContext& c) override;
    void TranslatePage() override;

    // The default-currency combo: enabled while no document names a currency (and the right is held),
    // standing on the stored default currency.
    void LoadDefaultCurrency(SettingsContext& c);
    // The currencies offered for product prices: every currency but the default one.
    void LoadProductCurrencies(SettingsContext& c, int selectedCode);
    void FixarascomboChange();
    void ComboFormatArfolyamChange();
    // The code of the default currency chosen in the combo; 0 when none is chosen.
    int ChosenDefaultCurrency() const;
    int ChosenProductCurrency() const;
    // The shared currency list saved a row: the choices are read again, keeping what was chosen.
    void CurrencySaved(SettingsContext& c);

    QComboBox* AlapValutaCombo;
    QComboBox* ComboTermekValuta;
    QLineEdit* EditVeladar1;
    QLineEdit* EditVeladar2;
    QLineEdit* EditVeladar3;
    QLineEdit* EditVeladar4;
    QComboBox* Fixarascombo;
    QCheckBox* cbFixarSzamit;
    QCheckBox* cbSzallevFixarSzamit;
    QCheckBox* cbArfolyamRogzites;
    QCheckBox* chkArfolyamMegjSzamlan;
    QComboBox* ComboFormatArfolyam;

private:
    void applyRateFormats(SettingsContext& c, int precision);
    SettingsContext* m_context = nullptr;
    int m_storedDefault = 1;
};

} // namespace cv
