// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Árajánlatok": numbering, copies and validity of price offers, their printing, merging into
// confirmations and the customer address offered.
#pragma once

#include "settings/company/OrderPages.h"

namespace cv {

class TSArajanlat : public TOrderSettingsPage {
    Q_OBJECT
public:
    explicit TSArajanlat(QWidget* parent = nullptr);

    QLineEdit* EditAANyitoIktato;
    QLineEdit* EditAAElotag;
    QLineEdit* EditAAPeldszam;
    QLineEdit* EditAAUPeldszam;
    QLineEdit* EditAAErvHat;
    QComboBox* cbAAFelsomegjegyOldal;
    QCheckBox* cbAjanlatDotline;
    QComboBox* cbGongyolArajanlat;
    QComboBox* cbArajanlatBekinalCim;

protected:
    bool NumberingLocked(SettingsContext& c) const override;
};

} // namespace cv
