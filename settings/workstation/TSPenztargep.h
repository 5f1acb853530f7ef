// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Pénztárgép" of the workstation section: the cash-register link of this workstation (none, the
// simulated register, or a register on a serial port), kept in the machine settings. With a link the
// main window shows its receipt actions; the port and its speed are set in the link window.
#pragma once

#include "common/CashRegisterLink.h"
#include "settings/frame/TSettingsPage.h"

namespace cv {

class TSPenztargep : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSPenztargep(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    void SavePage(SettingsContext& c) override;
    void TranslatePage() override;

    // The link this save leaves the workstation with, and whether it differs from the one loaded.
    CashRegisterLinkKind ChosenKind() const;
    bool ChoiceChanged() const;

    QComboBox* cbPenztargepKapcsolat;

private:
    int m_loaded = 0;
};

} // namespace cv
