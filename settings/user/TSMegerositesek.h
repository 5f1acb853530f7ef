// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Megerősítések": the confirmations the document windows ask when they close and the print
// offers when a document is accepted.
#pragma once

#include "settings/frame/TSettingsPage.h"

namespace cv {

class TSMegerositesek : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSMegerositesek(QWidget* parent = nullptr);

    void SavePage(SettingsContext& c) override;

    QCheckBox* CbSzallitoConfirm;
    QCheckBox* CbSzamlaConfirm;
    QCheckBox* cbKeszletKonyvConfirm;
    QCheckBox* cbLeltarModulConfirm;
    QCheckBox* CBAzonnalBizNyomt;
    QCheckBox* CBSzamlanyomt;
    QCheckBox* CBSzallitoNyomt;
    QCheckBox* CbSzamlaConfirmVisible;
    QCheckBox* cbHaszonkulcs;
    QCheckBox* chkUsrDepend;
    QCheckBox* chkShowBruttoNetto;
};

} // namespace cv
