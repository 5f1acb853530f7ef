// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/NetworkFailure.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "platform/ConnectionLoss.h"

#include <QWidget>

namespace cv {

namespace {

std::function<void(const std::exception&)>& handling() {
    static std::function<void(const std::exception&)> installed;
    return installed;
}

} // namespace

void SetLostConnectionHandling(std::function<void(const std::exception& error)> h) {
    handling() = std::move(h);
}

bool HandleLostConnection(const std::exception& error) {
    if (!IsConnectionLost(error))
        return false;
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
    try {
        return save();
    } catch (const std::exception& e) {
        if (!HandleLostConnection(e))
            throw;
        window.setEnabled(true);
    }
    return 0;
}

} // namespace cv
