// SPDX-License-Identifier: LicenseRef-Corvantis
// "Áfakulcsok": the VAT rates in the order every list offers them. The arrows (Ctrl+F, Ctrl+L) move
// the selected rate, a double click on "Rejtett" or the space bar hides or shows it, and
// "&Főkönyvi számok megadása" edits its ledger accounts. Every change is written at once.
#pragma once

#include "settings/frame/TSettingsPage.h"

class QPushButton;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;

class TsAfa : public TSettingsPage {
    Q_OBJECT
public:
    TsAfa();

    void ShowPage(SettingsContext& c, const QString& pageKey) override;
    void TranslatePage() override;

    // KulcsFel (-1) and KulcsLe (+1).
    void KulcsFelClick(int direction);
    void AfagridDblClick();
    void btnAfaFokszamClick();
    SqlDataSet& List() { return *AfakulcsQ; }

    DataGrid* Afagrid;
    DataSource* AfakulcsDS;
    SqlDataSet* AfakulcsQ;
    QPushButton* KulcsFel;
    QPushButton* KulcsLe;
    QPushButton* btnAfaFokszam;

private:
    void reopen(const QString& code);
    void setColumns();
    SettingsContext* m_context = nullptr;
};

} // namespace cv
