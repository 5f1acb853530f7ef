// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Számlák": numbering (opening serial, prefix, suffix, residency, locked once invoices of the
// year exist), copies, printing options, the daily late-payment interest, due dates, the optional VAT
// amount in another currency and the stock-movement offer of manual invoices.
#pragma once

#include "settings/frame/TSettingsPage.h"

class QDoubleSpinBox;
class QFontComboBox;

namespace cv {

class TSSzamla : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSSzamla(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    bool AcceptOk(SettingsContext& c) override;
    void SavePage(SettingsContext& c) override;
    void ShowPage(SettingsContext& c, const QString& pageKey) override;
    void TranslatePage() override;

    // The prefix rule when the prefix edit is left; a warning returns the focus to it.
    void SzlaElotagExit();

    QLineEdit* EditNyitoSzamla;
    QLineEdit* SzlaElotag;
    QLineEdit* SzlaUtotag;
    QCheckBox* chkIlletoseg;
    QLineEdit* EditSzamlaPeldany;
    QLineEdit* EditUSzamlaPeldany;
    QCheckBox* CBSzamlaArukod;
    QCheckBox* CBSzamlaSzallito;
    QCheckBox* CBSzamlaMegjegyzes;
    QCheckBox* CBSzamlaTetelNyomt;
    QCheckBox* CBBevetKivet;
    QDoubleSpinBox* KamatLabEdit;
    QComboBox* cbSzamlaFelsomegjegyOldal;
    QCheckBox* cbSzamlaDotline;
    QCheckBox* CBSzamlaUgyfelkod;
    QCheckBox* cbSzamlaDetailSorszam;
    QFontComboBox* SzamlaFontCombo;
    QLineEdit* XMLEdit;
    QCheckBox* CBJoteljesites;
    QComboBox* EsedekessegCombo;
    QCheckBox* cbOpcAFA;
    QComboBox* OpcAFACombo;
    QCheckBox* CBSzamlaEmail;
    QPushButton* fcShapeBtn7;

private:
    SettingsContext* m_context = nullptr;
};

} // namespace cv
