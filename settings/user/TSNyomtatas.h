// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Nyomtatás": the printer scheme the user prints each kind of document with. Each combo lists
// the schemes of the paper kinds the document allows (text-mode schemes only where text printing is
// possible); a cleared combo means the graphic print on A4 paper.
#pragma once

#include "settings/frame/TSettingsPage.h"

#include <array>

namespace cv {

class TSNyomtatas : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSNyomtatas(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    void SavePage(SettingsContext& c) override;
    void ShowPage(SettingsContext& c, const QString& pageKey) override;

    // Fills the six combos and selects the remembered scheme of each kind.
    void FillPrinterSchemeCombos();
    void SzamlaSemaComboChange(int tag);

    QComboBox* SzamlaSemaCombo;
    QComboBox* SzallitoSemaCombo;
    QComboBox* BizonylatSemaCombo;
    QComboBox* HaziBizonylatSemaCombo;
    QComboBox* KartonSemaCombo;
    QComboBox* AjanlatSemaCombo;
    QLabel* lblNyomtatasLeiras;

    // The scheme name remembered for each kind (tag 1 to 6).
    std::array<QString, 6> Remembered;
    QList<QComboBox*> Combos() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_filling = false;
};

} // namespace cv
