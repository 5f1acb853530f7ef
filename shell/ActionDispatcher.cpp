// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/ActionDispatcher.h"

#include "common/Dialogs.h"
#include "common/IListTabHost.h"
#include "common/Messages.h"
#include "common/RibbonHelpers.h"
#include "common/WindowHelpers.h"
#include "platform/ConnectionLoss.h"
#include "platform/MessageService.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QTabWidget>

namespace cv {

// Turns one action's table row into a docked list, an opened window or the run of a registered
// routine. execute goes through the refusals in a fixed order and passes what is left to open,
// which sends tab actions without a routine on to dockList. Windows come from the registry under
// the key windowKey chooses. The busy state belongs to the host: open sets it for document actions
// and clears it when the opening fails, is cancelled or a modal dialog has closed. Host, registry
// and target table are held by reference and must outlive the dispatcher.
ActionDispatcher::ActionDispatcher(IActionHost& host, WindowRegistry& windows,
                                   const ActionTargetRegistry& targets)
    : m_host(host)
    , m_windows(windows)
    , m_targets(targets) {}

void ActionDispatcher::setPrecheck(const QString& actionName, std::function<bool()> check) {
    // A second check for the same action replaces the first.
    m_prechecks.insert(actionName, std::move(check));
}

QString ActionDispatcher::UnavailableReason(const ActionSpec& spec) {
    return Msg::MSG_FUNKCIO_NEM_ELERHETO.format(spec.window.isEmpty() ? spec.name : spec.window);
}

quintptr ActionDispatcher::TabOf(const QObject* opener) {
    // A null opener and one without the property both give 0, which dockList takes as "no tab
    // yet".
    return opener ? opener->property("Tag").value<quintptr>() : 0;
}

// The target's own window name wins, then the row's window, then the action name. Actions that end
// in the same key share one window.
QString ActionDispatcher::windowKey(const ActionSpec& spec, const ActionTarget& target) const {
    if (!target.windowName.isEmpty())
        return target.windowName;
    return spec.window.isEmpty() ? spec.name : spec.window;
}

ActionOutcome ActionDispatcher::execute(const ActionSpec& spec, QAction* action, QObject* sender) {
    if (spec.kind == ActionKind::Group)
        return ActionOutcome::Nothing;
    // An action without a check yields an empty function here and passes. A refusal at this point
    // comes before the counting, so it is not counted as a use.
    if (auto check = m_prechecks.value(spec.name); check && !check())
        return ActionOutcome::Refused;
    ActionUse use;
    use.spec = &spec;
    use.action = action;
    use.sender = sender;
    // Counted ahead of the login, busy and right tests, so a use they turn away still counts.
    if (use.countedUse() && !spec.has(ActionFlag::NoCount))
        m_host.NoteActionUse(action);
    const bool document = spec.kind == ActionKind::Window || spec.has(ActionFlag::Document);
    // Pending events may open or close an editor, so they run before the login and busy tests read
    // the state.
    if (document || spec.has(ActionFlag::ProcessPending))
        QCoreApplication::processEvents();
    if (spec.has(ActionFlag::NeedsLogin) && !m_host.IsLoggedIn())
        return ActionOutcome::NotLoggedIn;
    const bool busyTest = !spec.has(ActionFlag::NoBusyTest);
    // With RightBeforeBusy this test moves behind the right check, so a user without the right
    // gets the message even while an editor is open.
    if (busyTest && !spec.has(ActionFlag::RightBeforeBusy) && m_host.IsBusy())
        return ActionOutcome::Busy;
    if (spec.has(ActionFlag::AdminOnly) && !m_host.IsAdministrator()) {
        ShowNoRightMessage();
        return ActionOutcome::NoRight;
    }
    if (!spec.right.isEmpty()) {
        // The result is dropped on purpose: it clears a refusal left from earlier, so that the
        // call after HasRight reports only what this check met.
        TakeDeclinedReconnection();
        if (!m_host.HasRight(spec.right)) {
            // A check that met a lost connection the user chose not to restore denied nothing.
            if (!TakeDeclinedReconnection())
                ShowNoRightMessage();
            return ActionOutcome::NoRight;
        }
    }
    if (busyTest && spec.has(ActionFlag::RightBeforeBusy) && m_host.IsBusy())
        return ActionOutcome::Busy;
    const ActionTarget* target = m_targets.target(spec.name);
    if (!target) {
        ShowInformation(Msg::MSG_FUNKCIO_NEM_ELERHETO.arg(spec.window.isEmpty() ? spec.name : spec.window));
        return ActionOutcome::NotAvailable;
    }
    return open(spec, *target, use);
}

ActionOutcome ActionDispatcher::open(const ActionSpec& spec, const ActionTarget& target, ActionUse& use) {
    const bool document = spec.kind == ActionKind::Window || spec.has(ActionFlag::Document);
    // A tab action that has a routine is not docked here; it goes on to the run branch below.
    if (spec.kind == ActionKind::Tab && !target.run)
        return dockList(spec, target, use);
    if (document)
        m_host.SetBusy(true);
    try {
        if (target.run) {
            // After a normal return the busy state of a document action stays set; only an
            // exception clears it here.
            target.run(use);
            return ActionOutcome::Done;
        }
        const QString key = windowKey(spec, target);
        QWidget* w = m_windows.window(key, target.create);
        if (!w) {
            if (document)
                m_host.SetBusy(false);
            return ActionOutcome::NotAvailable;
        }
        if (target.prepare)
            target.prepare(w, use);
        // Runs after prepare, so it can still cancel a window that is already filled. dockList
        // uses the opposite order.
        if (target.everyUse && !target.everyUse(w, use)) {
            if (document)
                m_host.SetBusy(false);
            if (target.freeAfterUse)
                m_windows.free(key);
            return ActionOutcome::Cancelled;
        }
        if (spec.kind == ActionKind::Modal) {
            if (auto* dialog = qobject_cast<QDialog*>(w))
                modalRunner().runModal(*dialog);
            // The modal editor has closed: nothing is open any more.
            if (document)
                m_host.SetBusy(false);
            if (target.freeAfterUse)
                m_windows.free(key);
        } else {
            w->show();
            w->raise();
            w->activateWindow();
        }
    } catch (...) {
        // A failed preparation leaves no editor open, so the main window comes back.
        if (document)
            m_host.SetBusy(false);
        throw;
    }
    return ActionOutcome::Done;
}

ActionOutcome ActionDispatcher::dockList(const ActionSpec& spec, const ActionTarget& target, ActionUse& use) {
    const QString key = windowKey(spec, target);
    QWidget* w = m_windows.window(key, target.create);
    if (!w)
        return ActionOutcome::NotAvailable;
    IListTabHost& tabs = m_host.TabHost();
    QObject* opener = use.sender ? use.sender : use.action;
    // The preparation follows the action's own tab; a direct call docks under its caller.
    const quintptr ownTab = TabOf(use.action ? static_cast<QObject*>(use.action) : opener);
    QWidget* parentTab = w->parentWidget();
    // Index 0 does not count as docked, and neither does -1 for a parent that is not a page.
    const bool docked = parentTab && tabs.PageControl()->indexOf(parentTab) > 0;
    // The list is about to move from another action's tab, for example from handle 9 to handle 5.
    // Its state is saved before everyUse or the restore below can change it.
    if (spec.has(ActionFlag::DualMode) && docked && WindowHandle(parentTab) != ownTab && target.saveListState)
        target.saveListState(w);
    // First use means that this action holds no tab yet; the window itself may already exist and
    // be docked under another action.
    use.firstUse = ownTab == 0;
    if (target.everyUse && !target.everyUse(w, use))
        return ActionOutcome::Cancelled;
    if (use.firstUse) {
        if (target.prepare)
            target.prepare(w, use);
    } else if (spec.has(ActionFlag::DualMode) && WindowHandle(parentTab) != ownTab &&
               target.restoreListState) {
        // The action already has a tab but the list sits elsewhere, so the list takes back its
        // saved state instead of being prepared anew.
        target.restoreListState(w);
    }
    ShowFormInTab(w, tabs, opener);
    return ActionOutcome::Done;
}

} // namespace cv
