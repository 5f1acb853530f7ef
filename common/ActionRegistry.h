// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's actions as data, and the windows behind them. The shell keeps the table of its
// actions (name, caption, right, kind, ribbon place); each business folder registers, by action name,
// the target that creates and prepares its window. The shell's one dispatcher walks every action
// through the same steps, so no folder depends on the shell and the main window holds no
// per-action code.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QAction;
class QObject;
class QWidget;

namespace cv {

// What an action opens.
enum class ActionKind {
    Tab,     // a list docked as a tab of the main window
    Window,  // a document editor as a window of its own; the main window is busy while it is open
    Modal,   // a dialog run modally
    Command, // a routine with no kept window (starting a program, a module call, ...)
    Group,   // a heading of the application menu: does nothing
};

// Steps of the common pattern an action leaves out or adds.
enum ActionFlag : unsigned {
    NoCount = 1u << 0,         // a use is not counted for the quick buttons
    NoBusyTest = 1u << 1,      // runs also while a document editor is open
    ProcessPending = 1u << 2,  // lets pending window messages run first
    RightBeforeBusy = 1u << 3, // the right is checked before the busy test
    DualMode = 1u << 4,        // one list window serves this action and another one, one mode each
    AlwaysHidden = 1u << 5,    // not on the ribbon; other windows call it
    AdminOnly = 1u << 6,       // only the administrator sees and runs it
    HungarianOnly = 1u << 7,   // hidden in the builds for other markets
    NeedsLogin = 1u << 8,      // does nothing before the login completed
    Document = 1u << 9,        // a document editor: pending messages first, the main window busy while open
};

// One action of the main window.
struct ActionSpec {
    QString name;    // objectName of the action and the key of its use counter
    QString caption; // the window definition's caption (the translation table replaces it)
    QString right;   // the right checked by name before anything opens; empty: none
    ActionKind kind = ActionKind::Command;
    QString page;   // objectName of the ribbon page; empty: not on the ribbon
    QString group;  // objectName of the ribbon tool bar (or application-menu group)
    QString button; // the button's caption on the ribbon; empty: the action's caption
    unsigned flags = 0;
    QString window; // the class name of the window it opens (for the reason of a missing target)
    bool has(ActionFlag f) const { return (flags & f) != 0; }
};

// One use of an action, as its target sees it.
struct ActionUse {
    const ActionSpec* spec = nullptr;
    QAction* action = nullptr; // the action, also when another window called the handler
    QObject* sender = nullptr; // the action itself, a menu item, or the calling window
    bool firstUse = false;     // a list action without a tab: prepare the list
    bool countedUse() const;   // the sender is the action
};

// What a business folder registers for an action.
struct ActionTarget {
    // The window kept for the session; actions sharing one list window give the same name, so that
    // the window registry creates it once.
    QString windowName;
    std::function<QWidget*()> create;
    // Tab: on the first use (and the first after the tab was closed): InitList and the filter presets.
    std::function<void(QWidget*, const ActionUse&)> prepare;
    // Tab, window and modal: on every use, before docking or opening (mode switch, flags re-read).
    // Returning false cancels the use (a cancelled currency choice); the busy flag is cleared again.
    std::function<bool(QWidget*, const ActionUse&)> everyUse;
    // Dual-mode lists keep the state of the other mode while this one is shown.
    std::function<void(QWidget*)> saveListState;
    std::function<void(QWidget*)> restoreListState;
    // Command, or a window that opens itself in its own way: the whole body after the right check.
    std::function<void(const ActionUse&)> run;
    // Modal windows created for one use only are freed afterwards.
    bool freeAfterUse = false;
};

// Targets by action name; the business folders fill it when the program starts, the shell reads it.
class ActionTargetRegistry {
public:
    void registerTarget(const QString& actionName, ActionTarget target);
    void unregisterTarget(const QString& actionName);
    const ActionTarget* target(const QString& actionName) const;
    bool hasTarget(const QString& actionName) const { return target(actionName) != nullptr; }
    QStringList actionNames() const;

private:
    QHash<QString, ActionTarget> m_targets;
};

// The program's one registry of targets.
ActionTargetRegistry& ActionTargets();

} // namespace cv
