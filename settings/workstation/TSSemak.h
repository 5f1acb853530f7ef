// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Nyomtatási sémák" of the workstation section: the printer schemes of the workstation, edited in
// place by the printer-scheme list, and the number of interleaved sheets of multi-copy continuous paper.
#pragma once

#include "settings/frame/TSettingsPage.h"

namespace cv {

class TPrinterSemaCV;

class TSSemak : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSSemak(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    void ShowPage(SettingsContext& c, const QString& pageKey) override;

    // Ticking turns a page count of "0" into "1"; clearing sets "0"; the edit follows the box.
    void CBTobbPeldLeparelloClick();

    TPrinterSemaCV* PrinterSemaCV1;
    QCheckBox* CBTobbPeldLeparello;
    QLineEdit* EditBefuzottLapok;

private:
    bool m_right = false;
};

} // namespace cv
