// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Házipénztár kapcsolat": whether settlements are posted into the petty-cash program, and the
// button that opens the link window (company-settings right). The link window stores its settings
// itself when its OK is pressed.
#pragma once

#include "settings/frame/TSettingsPage.h"

#include <QPointer>

namespace cv {

class TKapcsolatForm;

class TSHaziKapcsolat : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSHaziKapcsolat(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    void ShowPage(SettingsContext& c, const QString& pageKey) override;
    void TranslatePage() override;
    // Opens the link window.
    void btnHaziKapcsolatClick();

    QLabel* lblHaziLeiras;
    QLabel* lblHaziAllapot;
    QPushButton* btnHaziKapcsolat;
    QPointer<TKapcsolatForm> KapcsolatForm;

private:
    void showState();
    SettingsContext* m_context = nullptr;
};

} // namespace cv
