// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/UpgradeHost.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "platform/BuildConstants.h"

#include <QCoreApplication>

namespace cv {

// The build's answers are copied into plain members at construction, so changing a switch
// afterwards affects this object alone.
MarketSwitches::MarketSwitches()
    : hungarian(build::IsHungarianBuild())
    , english(build::IsEnglishBuild())
    , germanLocale(build::IsGermanLocaleBuild())
    , germany(build::IsGermanyBuild()) {}

bool TUpgradeHost::IsAdministrator() const {
    const QString user = LoggedInUserName ? LoggedInUserName().toLower() : QString();
    // Refused before the comparison, so that a missing user name cannot equal an administrator
    // name that is empty too.
    if (user.isEmpty())
        return false;
    // Without the login library the administrator keeps the library's default name.
    const QString admin =
        GetRendszergazdaLoginNev ? GetRendszergazdaLoginNev(BaseLanguage()) : QStringLiteral("Rendszergazda");
    // Only case is levelled: "RENDSZERGAZDA" matches "Rendszergazda", but a name with a trailing
    // space does not.
    return user == admin.toLower();
}

void TUpgradeHost::ShowStep(const QString& text, bool bulkUpgrade) const {
    if (Progress) {
        // The bulk branch leaves the text unused; a bulk upgrade whose panel is still hidden
        // writes it to the splash caption.
        if (bulkUpgrade && Progress->IsBulkPanelVisible())
            Progress->ShowWindow();
        else
            Progress->SetSplashCaption(text);
    }
    // Pending events run before this returns, even without a progress display, so their handlers
    // can run between two steps.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void TUpgradeHost::ReportException(const std::exception& error, IDataModule& dataModule) const {
    if (WriteExceptionLog)
        WriteExceptionLog(error);
    else
        dataModule.WriteExceptionLog(error);
}

int TUpgradeHost::ProgramBuild() const {
    // Whether the hook is set decides, not its answer: a hook returning 0 gives 0, not the
    // constant.
    return ProgramBuildNo ? ProgramBuildNo() : build::Version().build;
}

} // namespace cv
