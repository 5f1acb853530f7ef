// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TUpgradeProgressView.h"

#include "shell/TProgressForm.h"
#include "shell/TSplashForm.h"

namespace cv {

// Either window may be null: calls meant for it then do nothing. The view does not own the
// windows, so they must outlive it.
TUpgradeProgressView::TUpgradeProgressView(TSplashForm* splash, TProgressForm* progress)
    : m_splash(splash)
    , m_progress(progress) {}

void TUpgradeProgressView::SetSplashCaption(const QString& text) {
    if (m_splash)
        m_splash->SetProgressText(text);
}

QString TUpgradeProgressView::SplashCaption() const {
    // Without a splash window the caption reads as an empty string.
    return m_splash ? m_splash->ProgressText() : QString();
}

void TUpgradeProgressView::SetPanelText(const QString& text) {
    if (m_progress)
        m_progress->SetText(text);
}

void TUpgradeProgressView::ShowBulkPanel(const QString& status, const QString& company, const QString& year,
                                         const QString& counter) {
    if (m_progress)
        m_progress->ShowBulk(status, company, year, counter);
}

// Steps go to the splash window, while the panel texts go to the progress window.
void TUpgradeProgressView::SetStepProgress(const QString& text, int step, int steps) {
    if (m_splash)
        m_splash->SetStepProgress(text, step, steps);
}

bool TUpgradeProgressView::IsBulkPanelVisible() const {
    return m_progress && m_progress->IsBulkVisible();
}

void TUpgradeProgressView::ShowWindow() {
    if (m_progress)
        m_progress->ShowNow();
}

void TUpgradeProgressView::HideWindow() {
    // Hiding leaves the window's Cancelled flag as it is; the next show clears it, so it can still
    // be read after this call.
    if (m_progress)
        m_progress->hide();
}

} // namespace cv
