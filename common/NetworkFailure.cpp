// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/NetworkFailure.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/NotificationHub.h"
#include "common/SaveOutcomeMessages.h"
#include "platform/ConnectionLoss.h"
#include "platform/LostCommit.h"

#include <QWidget>

// The save's own part of the catalogue (common/SaveOutcomeMessages.h).
#define CV_FOLDER_MESSAGES "common/SaveOutcomeMessages.inc"
#include "common/FolderMessageDefinitions.inc"

namespace cv {

namespace {

std::function<void(const std::exception&)>& handling() {
    static std::function<void(const std::exception&)> installed;
    return installed;
}

// A save whose connection was lost in its commit's round trip, which the commit could not settle as
// saved: the server said that it did not commit (the connection is back), or nobody can tell.
void tellLostCommit(const ELostCommit& lost) {
    // An installed handling's reconnection, which the commit asked for, has logged the loss.
    if (!handling() && HasDataModule())
        DataModule().WriteExceptionLog(lost);
    if (lost.outcome() == ELostCommit::Outcome::NotCommitted) {
        ShowWarning(Msg::MSG_KAPCSOLAT_MEGSZAKADT_MENTES);
        ShowInformation(Msg::MSG_KAPCSOLAT_HELYREALLT);
        return;
    }
    ShowWarning(Msg::MSG_MENTES_KIMENETE_ISMERETLEN);
}

} // namespace

void SetLostConnectionHandling(std::function<void(const std::exception& error)> h) {
    handling() = std::move(h);
}

bool HandleLostConnection(const std::exception& error) {
    if (!IsConnectionLost(error))
        return false;
    if (const auto* lost = dynamic_cast<const ELostCommit*>(&error)) {
        tellLostCommit(*lost);
        return true;
    }
    if (handling()) {
        handling()(error);
        return true;
    }
    if (HasDataModule())
        DataModule().WriteExceptionLog(error);
    ShowWarning(Msg::MSG_KAPCSOLAT_MEGSZAKADT_MENTES);
    return true;
}

void SaveKeepingTheDocument(QWidget& window, const std::function<void()>& save) {
    SaveKeepingTheDocument(window, std::function<int()>([&save] {
                               save();
                               return 0;
                           }));
}

int SaveKeepingTheDocument(QWidget& window, const std::function<int()>& save) {
    // The number of the document the save published, for telling it after a commit found saved.
    QObject listener;
    QString number;
    Notifications().subscribe<note::DocumentSaved>(
        &listener, [&number](const note::DocumentSaved& saved) { number = saved.number; });
    // A mark another path left does not speak for this save.
    TakeCommitFoundAfterLoss();
    try {
        const int result = save();
        if (TakeCommitFoundAfterLoss())
            ShowInformation(number.isEmpty() ? MessageText(Msg::MSG_MENTES_KAPCSOLAT_MENTVE)
                                             : Msg::MSG_MENTES_KAPCSOLAT_MENTVE_SZAMON.arg(number));
        return result;
    } catch (const std::exception& e) {
        if (!HandleLostConnection(e))
            throw;
        window.setEnabled(true);
    }
    return 0;
}

} // namespace cv
