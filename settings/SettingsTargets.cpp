// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/SettingsTargets.h"

#include "common/ActionRegistry.h"
#include "common/MainWindowServices.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "settings/frame/TBeallitform.h"

#include <memory>

namespace cv {

namespace {

// The window is built for one opening and freed afterwards, so that the next opening reads everything
// afresh.
int runSettingsWindow(int tag) {
    IMainWindowServices* services = MainWindowServices();
    auto window =
        std::make_unique<TBeallitform>(TCegesDM::Instance(), services ? services->MainWindow() : nullptr);
    // The tag has to be in place before Run() opens the window; it is 0 for the settings target
    // and -1 for the colours target.
    window->Tag = tag;
    return window->Run();
}

} // namespace

void RegisterSettingsTargets() {
    ActionTarget settings;
    settings.run = [](const ActionUse&) {
        // Leaves the language and the ledger actions as they are unless the window ended with OK.
        if (runSettingsWindow(0) != mrOk)
            return;
        // Without a main window service the settings stay saved and only this refresh is skipped.
        if (IMainWindowServices* services = MainWindowServices()) {
            services->ApplyLanguage();
            services->RefreshLedgerColumnActions();
        }
    };
    ActionTargets().registerTarget(QStringLiteral("ActBeallitasok"), std::move(settings));

    ActionTarget colours;
    // The result is ignored here, so OK applies neither the language nor the ledger actions again.
    colours.run = [](const ActionUse&) { runSettingsWindow(-1); };
    ActionTargets().registerTarget(QStringLiteral("ActHatterkepSzinek"), std::move(colours));
}

} // namespace cv
