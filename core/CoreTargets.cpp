// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/CoreTargets.h"

#include "common/ActionRegistry.h"
#include "common/MainWindowServices.h"
#include "core/TAlapadatok.h"
#include "core/TFSzerviz.h"
#include "platform/MessageService.h"

namespace cv {

namespace {

// Registers two action targets whose lambdas build their windows only when the action is used. The
// parent window is therefore looked up at that moment, and is null while there are no main window
// services.
QWidget* mainWindow() {
    return MainWindowServices() ? MainWindowServices()->MainWindow() : nullptr;
}

} // namespace

void RegisterCoreTargets(TCegesDM& dm) {
    ActionTargetRegistry& targets = ActionTargets();
    ActionTarget service;
    service.run = [](const ActionUse&) {
        TFSzerviz menu(mainWindow());
        modalRunner().runModal(menu);
    };
    targets.registerTarget(QStringLiteral("TFSzerviz"), std::move(service));

    ActionTarget wizard;
    wizard.windowName = QStringLiteral("TAlapadatok");
    // The lambda keeps a reference to dm, so dm must outlive every use of this target.
    wizard.create = [&dm] { return new TAlapadatok(dm, mainWindow()); };
    wizard.freeAfterUse = true;
    targets.registerTarget(QStringLiteral("Actinduloadatok"), std::move(wizard));
}

} // namespace cv
