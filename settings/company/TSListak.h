// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Listák beállításai": the two header lines of printed lists and whether the company's name and
// the list's date are printed.
#pragma once

#include "settings/frame/TSettingsPage.h"

namespace cv {

class TSListak : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSListak(QWidget* parent = nullptr);

    QLineEdit* ElsoSor;
    QLineEdit* MasodikSor;
    QCheckBox* CBCegnevNyomt;
    QCheckBox* CBDatumNyomt;
};

} // namespace cv
