// SPDX-License-Identifier: LicenseRef-Corvantis
// What the start-up, the login and company entry and the shutdown need of the main window. The main
// window implements it; its creation hands itself to TMainFormStartup, which runs the start-up steps.
#pragma once

#include <QString>

class QWidget;

namespace cv {

class IMainFormHost {
public:
    virtual ~IMainFormHost() = default;

    // The application window: owner of the dialogs and of the login library's windows.
    virtual QWidget* HostWindow() = 0;
    // TMainForm.LogEvent: records an event while the event-log module is available (type 0
    // successful, 1 failed).
    virtual void LogEvent(int eventId, const QString& documentNumber, const QString& remark, int type) = 0;
    // TMainForm.ApplyLanguage: the language switch, also run after the system upgrade.
    virtual void ApplyLanguage() = 0;
    // A text of the main window's own table in the current language (module names, the labels of the
    // company-entry remark, the texts of the exception log and of the shutdown).
    virtual QString Text(const QString& key) const = 0;

    // The status bar: panel 0 the maker, 1 the release and version, 3 the user.
    virtual void SetStatusText(int panel, const QString& text) = 0;
    // The information panel that invites the user to open the module-error window.
    virtual void SetModuleErrorPanelVisible(bool visible) = 0;
    // Which modules are available: the event log, the payment reminders, the ledger link.
    virtual void SetModuleFlags(bool journal, bool dunning, bool ledgerLink) = 0;
    // An action of the ribbon or of the application menu, by its name.
    virtual void SetActionVisible(const QString& name, bool visible) = 0;
    // The caption of the ribbon (the window title follows it).
    virtual void SetCaption(const QString& caption) = 0;

    // A document editor is open: the main window is disabled and every action returns at once.
    virtual void SetBusy(bool busy) = 0;
    virtual bool IsBusy() const = 0;
    // Closes every tab of the page control but the welcome tab.
    virtual void CloseAllTabs() = 0;
    // The quick buttons of the most used functions (welcome tab).
    virtual void BuildQuickButtons() = 0;
    // The visibility and state of every action by the modules available and the user's kind.
    virtual void ApplyRibbonState() = 0;
    virtual void ActivateRibbonPage(int index) = 0;
    // The index of the active ribbon page; -1 while the list-tools page of a docked list is active.
    virtual int ActiveRibbonPage() const = 0;
};

} // namespace cv
