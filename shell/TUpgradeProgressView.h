// SPDX-License-Identifier: LicenseRef-Corvantis
// The progress display the schema upgrades write to: the splash window's progress text and the
// upgrade progress window.
#pragma once

#include "core/upgrade/UpgradeHost.h"

namespace cv {

class TProgressForm;
class TSplashForm;

class TUpgradeProgressView : public IUpgradeProgress {
public:
    TUpgradeProgressView(TSplashForm* splash, TProgressForm* progress);

    void SetSplashCaption(const QString& text) override;
    QString SplashCaption() const override;
    void SetPanelText(const QString& text) override;
    void ShowBulkPanel(const QString& status, const QString& company, const QString& year,
                       const QString& counter) override;
    bool IsBulkPanelVisible() const override;
    void SetStepProgress(const QString& text, int step, int steps) override;
    void ShowWindow() override;
    void HideWindow() override;

private:
    TSplashForm* m_splash;
    TProgressForm* m_progress;
};

} // namespace cv
