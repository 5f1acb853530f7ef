// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Szállítói megrendelések": numbering and copies of supplier orders, automatic activation,
// printing, difference orders, merging and the address offered.
#pragma once

#include "settings/company/OrderPages.h"

namespace cv {

class TSSzallitoiM : public TOrderSettingsPage {
    Q_OBJECT
public:
    explicit TSSzallitoiM(QWidget* parent = nullptr);

    QLineEdit* EditNyitoSZMIktato;
    QLineEdit* EditSZMElotag;
    QLineEdit* EditSZMPeldszam;
    QLineEdit* EditSZMUPeldszam;
    QCheckBox* CBAutomataAkt;
    QComboBox* cbSZMFelsoMegjegyOldal;
    QCheckBox* cbSzallitoimDotline;
    QCheckBox* cbSzallMegrAktiv;
    QCheckBox* cbSzallitoIMKulonbozeti;
    QCheckBox* cbxKulonbIsmAzEngedmenyMegrend;
    QComboBox* cbGongyolSzallitoIM;
    QComboBox* cbMegrendGongyolBejovonel;
    QComboBox* cbSzallitoiM;

protected:
    bool NumberingLocked(SettingsContext& c) const override;
};

} // namespace cv
