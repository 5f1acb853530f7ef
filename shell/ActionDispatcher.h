// SPDX-License-Identifier: LicenseRef-Corvantis
// The one dispatcher of the main window's actions. Every action runs the same steps, in this order:
// count the use (only when the action itself is the sender), let pending messages run (document
// actions), return while busy, check the right by name and refuse with the no-right message, create
// the window on first use, then dock the list as a tab or open the editor or dialog. The differences
// between actions are the flags of their table row and the target their folder registered.
#pragma once

#include "common/ActionRegistry.h"

#include <QHash>
#include <functional>

namespace cv {

class IListTabHost;
class WindowRegistry;

// What the dispatcher needs of the main window.
class IActionHost {
public:
    virtual ~IActionHost() = default;
    virtual void NoteActionUse(QAction* action) = 0;
    virtual bool IsBusy() const = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual bool HasRight(const QString& rightName) = 0;
    virtual bool IsAdministrator() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual IListTabHost& TabHost() = 0;
};

enum class ActionOutcome {
    Done,         // the window was docked, opened or the routine ran
    Busy,         // a document editor is open
    NoRight,      // the right check refused (the message was shown)
    NotAvailable, // no target is registered yet: the window belongs to a later part of the program
    Refused,      // a check of its own refused (a message was shown)
    Cancelled,    // the preparation was cancelled (a filter or currency choice)
    NotLoggedIn,  // the action waits for the login
    Nothing,      // a group heading
};

class ActionDispatcher {
public:
    ActionDispatcher(IActionHost& host, WindowRegistry& windows, const ActionTargetRegistry& targets);

    // Runs the action. sender is the action when the ribbon, a menu bound to the action or a shortcut
    // started it; any other object (a menu item, another window) is a direct call.
    ActionOutcome execute(const ActionSpec& spec, QAction* action, QObject* sender);

    // A check of the main window's own that runs before anything else (the warehouse count before a
    // stock transfer); false stops the action.
    void setPrecheck(const QString& actionName, std::function<bool()> check);

    // The reason why an action without a target is disabled, for its hint.
    static QString UnavailableReason(const ActionSpec& spec);

    // The tab handle an action (or other opener) holds; 0 without a tab.
    static quintptr TabOf(const QObject* opener);

private:
    ActionOutcome open(const ActionSpec& spec, const ActionTarget& target, ActionUse& use);
    ActionOutcome dockList(const ActionSpec& spec, const ActionTarget& target, ActionUse& use);
    QString windowKey(const ActionSpec& spec, const ActionTarget& target) const;

    IActionHost& m_host;
    WindowRegistry& m_windows;
    const ActionTargetRegistry& m_targets;
    QHash<QString, std::function<bool()>> m_prechecks;
};

} // namespace cv
