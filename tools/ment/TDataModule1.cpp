// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/TDataModule1.h"

#include "tools/ment/BackupCompanies.h"

namespace cv::ment {

TDataModule1::TDataModule1()
    : RendszerConnection(QStringLiteral("RendszerConnection")) {
    RendszerConnection.setCommandTimeout(400);
}

// Closes first, so that another installation or a new login replaces the parameters of a shut
// connection. When the open fails, the earlier connection is gone as well.
void TDataModule1::ConnectSystemDatabase(const InstalledProgram& program, const QString& login,
                                         const QString& password) {
    RendszerConnection.close();
    RendszerConnection.setParams(
        {program.server, program.systemDatabase, login, password, OwnApplicationName()});
    RendszerConnection.open();
}

void TDataModule1::Close() {
    RendszerConnection.close();
}

} // namespace cv::ment
