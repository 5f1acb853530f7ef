// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TKonfig.h"

#include "modules/dunning/DunningTexts.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"

namespace dunning {

// Keeps the one settings object, built on the first call, and lends out its company connection by
// reference once the pointer is known to be set.
TKonfig& Konfig() {
    static TKonfig konfig;
    return konfig;
}

cv::DbConnection& CompanyConnection() {
    if (!Konfig().ADOConnection)
        throw cv::ECorvantis(Message(QStringLiteral("MSG_DUNNING_NINCS_KAPCSOLAT")));
    return *Konfig().ADOConnection;
}

} // namespace dunning
