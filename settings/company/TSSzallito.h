// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Szállítólevelek, bizonylatok": numbering and prefix of delivery notes (locked once a delivery
// note of the year exists), copies of delivery notes and stock documents, printing options,
// difference delivery notes, item notes and merging.
#pragma once

#include "settings/frame/TSettingsPage.h"

namespace cv {

class TSSzallito : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSSzallito(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    bool AcceptOk(SettingsContext& c) override;
    void ShowPage(SettingsContext& c, const QString& pageKey) override;

    // The delivery-note lock: the opening serial and the prefix, once a delivery note of the year exists.
    void SzallitoSorszamAtirasCheck(SettingsContext& c);
    void SzallitoAzonElotagExit();

    QLineEdit* EditNyitoSzallito;
    QLineEdit* SzallitoAzonElotag;
    QLineEdit* EditSzallitoPeldany;
    QLineEdit* EditUSzallitoPeldany;
    QLineEdit* EditBizonylatPeldany;
    QLineEdit* EditUBizonylatPeldany;
    QCheckBox* CBSzallArnelkul;
    QCheckBox* CBSzallBovitett;
    QCheckBox* CBSzallArukod;
    QCheckBox* CbMinkeszletfigyel;
    QComboBox* SzallitoEgysegarCombo;
    QCheckBox* cbSzallitoDotline;
    QCheckBox* cbSzallitoDetailSorszam;
    QCheckBox* cbSzallitoKulonbozeti;
    QCheckBox* cbxKulonbIsmAzEngedmenySzallito;
    QCheckBox* cbSzallitoTMegjegyzes;
    QCheckBox* cbSzallitoTMegjNyomtatas;
    QComboBox* cbGongyolSzalllev;

private:
    SettingsContext* m_context = nullptr;
};

} // namespace cv
