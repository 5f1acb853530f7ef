// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/CompanyAdministrationTargets.h"

#include "common/ActionRegistry.h"
#include "common/MainWindowServices.h"
#include "core/companies/TCegekForm.h"
#include "core/datamodule/TCegesDM.h"

namespace cv {

void RegisterCompanyAdministrationTargets() {
    ActionTarget target;
    target.windowName = QStringLiteral("TCegekForm");
    target.create = []() -> QWidget* {
        IMainWindowServices* services = MainWindowServices();
        return new TCegekForm(TCegesDM::Instance(), build::DatabasePrefix(),
                              services ? services->MainWindow() : nullptr);
    };
    // The main window is busy while the window is open (the dispatcher marks it, closing the window
    // clears it); a use from the action is never silent.
    target.everyUse = [](QWidget* window, const ActionUse&) {
        static_cast<TCegekForm*>(window)->SilentCreation = false;
        return true;
    };
    ActionTargets().registerTarget(QStringLiteral("ActCegekkezelese"), std::move(target));
}

} // namespace cv
