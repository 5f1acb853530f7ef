// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Visszaigazolások": numbering and copies of customer order confirmations, their invoicing
// order, printing, reserved and free stock, difference confirmations, merging and the address offered.
#pragma once

#include "settings/company/OrderPages.h"

namespace cv {

class TSVevoiM : public TOrderSettingsPage {
    Q_OBJECT
public:
    explicit TSVevoiM(QWidget* parent = nullptr);

    QLineEdit* EditVMNyitoIktato;
    QLineEdit* EditVMElotaG;
    QLineEdit* EditVMPeldszam;
    QLineEdit* EditVMUPeldszam;
    QComboBox* VisszaigSzamlaRangsorBox;
    QComboBox* cbVMFelsoMegjegyOldal;
    QCheckBox* cbVevoimDotline;
    QCheckBox* cbVevoiMKeszletEll;
    QCheckBox* cbVevoiMSzabadkeszlet;
    QCheckBox* cbVevoIMKulonbozeti;
    QCheckBox* cbxKulonbIsmAzEngedmenyVisszaig;
    QComboBox* cbGongyolVevoIMSzalllev;
    QComboBox* cbGongyolVevoIMSzamla;
    QComboBox* cbGongyolVevoIMMegrendeles;
    QComboBox* cbVisszaigCim;

protected:
    bool NumberingLocked(SettingsContext& c) const override;
};

} // namespace cv
