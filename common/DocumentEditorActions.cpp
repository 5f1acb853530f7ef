// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DocumentEditorActions.h"

#include "common/ActionRegistry.h"
#include "common/Dialogs.h"
#include "common/MainWindowServices.h"
#include "common/SessionState.h"

#include <QWidget>

namespace cv {

namespace {

// Lets an open document start an action registered elsewhere, after a right check, and collect a
// product created that way.
const QString kNewProductAction = QStringLiteral("ActUjtermek");

} // namespace

bool RunActionForDocument(QWidget* sender, const QString& action, const QString& right) {
    const ActionTarget* target = ActionTargets().target(action);
    if (!target || !target->run)
        return false;
    // The check is skipped while no HasRight function is set in the session.
    if (Session().HasRight && !Session().HasRight(right)) {
        ShowNoRightMessage();
        return false;
    }
    // The other window frees the main window when it closes; the document is still open.
    struct KeepBusy {
        // Being a destructor, this runs after the action even if it throws; declared below the
        // refusals, it leaves the busy state alone when nothing was started.
        ~KeepBusy() {
            if (IMainWindowServices* main = MainWindowServices())
                main->SetBusy(true);
        }
    } keep;
    ActionUse use;
    use.sender = sender;
    target->run(use);
    return true;
}

bool NewProductAvailable() {
    const ActionTarget* target = ActionTargets().target(kNewProductAction);
    return target && target->run;
}

std::optional<note::ProductCreated> NewProductForDocument(QWidget* sender) {
    std::optional<note::ProductCreated> created;
    // Serves only as the subscription's key; subscribing before the run catches a notification
    // sent during it.
    QObject receiver;
    Notifications().subscribe<note::ProductCreated>(
        &receiver, [&created](const note::ProductCreated& n) { created = n; });
    const bool ran = RunActionForDocument(sender, kNewProductAction, QStringLiteral("ARU_FELVITEL"));
    // The callback writes to a local variable, so it must not outlive this call.
    Notifications().unsubscribe(&receiver);
    if (!ran || !created || created->id <= 0)
        return std::nullopt;
    return created;
}

} // namespace cv
