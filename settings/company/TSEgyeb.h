// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Egyéb": the browse filter delay, stock valuation (locked once any item row exists) and the
// purchase price it offers, the dates and products offered, the default warehouse, negative stock,
// serial numbers and weights, and the decimals of the base currency.
#pragma once

#include "settings/frame/TSettingsPage.h"

namespace cv {

class TSEgyeb : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSEgyeb(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    void SavePage(SettingsContext& c) override;
    void ShowPage(SettingsContext& c, const QString& pageKey) override;

    // The price offered at stock receipt: "Számolt beszerzési ár" only while the valuation shown is
    // FIFO or the weighted average; the item shown before is kept when it is still offered.
    void ArAjanlComboFeltolt();
    void SzamitComboChange();
    // The default warehouse: the list is read again, the chosen warehouse kept.
    void ComboRaktarAjanloEnter();
    // The code of the chosen default warehouse; the stored code when the chosen one is not listed.
    int ChosenWarehouse() const;
    // The serial-number boxes follow "Gyári szám kezelése" and "Súly kezelése".
    void FollowSerialNumberBoxes();

    QCheckBox* KesleltetettSzures;
    QComboBox* SzamitCombo;
    QComboBox* ArAjanlCombo;
    QComboBox* KelteAjanlCombo;
    QComboBox* BejovoKelteAjanlCombo;
    QComboBox* ArukAjanlCombo;
    QComboBox* ArukAjanlComboBejovo;
    QComboBox* ComboRaktarAjanlo;
    QComboBox* ComboRaktarAjanloKod;
    QCheckBox* CBKonyvArNelkul;
    QCheckBox* CBMehetminuszba;
    QCheckBox* CBGyariszam;
    QCheckBox* CBGyariszam2;
    QCheckBox* cbGyariszam3;
    QCheckBox* CBGyariszam4;
    QCheckBox* CBSuly;
    QLineEdit* EditSulyMee;
    QComboBox* STizedCombo;
    QCheckBox* cbTelefonszam;
    QComboBox* ETizedCombo;
    QComboBox* NTizedCombo;
    QComboBox* MTizedCombo;
    QComboBox* BEtizedCombo;
    QComboBox* BMTizedCombo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillWarehouses(int selectedCode);

    SettingsContext* m_context = nullptr;
    int m_storedWarehouse = 1;
};

} // namespace cv
