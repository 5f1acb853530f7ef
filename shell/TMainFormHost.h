// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window as the start-up sees it: the few services of TMainForm that the start-up, the
// company entry and the shutdown call.
#pragma once

#include "shell/IMainFormHost.h"

namespace cv {

class TMainForm;

class TMainFormHost : public IMainFormHost {
public:
    explicit TMainFormHost(TMainForm& form);

    QWidget* HostWindow() override;
    void LogEvent(int eventId, const QString& documentNumber, const QString& remark, int type) override;
    void ApplyLanguage() override;
    QString Text(const QString& key) const override;
    void SetStatusText(int panel, const QString& text) override;
    void SetModuleErrorPanelVisible(bool visible) override;
    void SetModuleFlags(bool journal, bool dunning, bool ledgerLink) override;
    void SetActionVisible(const QString& name, bool visible) override;
    void SetCaption(const QString& caption) override;
    void SetBusy(bool busy) override;
    bool IsBusy() const override;
    void CloseAllTabs() override;
    void BuildQuickButtons() override;
    void ApplyRibbonState() override;
    void ActivateRibbonPage(int index) override;
    int ActiveRibbonPage() const override;

private:
    TMainForm& m_form;
};

} // namespace cv
