// SPDX-License-Identifier: LicenseRef-Corvantis
// The backup tool's data module: its connection to the chosen installation's system schema under
// the administrator's login, which the wizard's company lists read. The runs open connections of
// their own.
#pragma once

#include "common/InstalledPrograms.h"
#include "platform/DbConnection.h"

namespace cv::ment {

class TDataModule1 {
public:
    TDataModule1();

    // Closes and opens the system connection of the installation; raises EDbError.
    void ConnectSystemDatabase(const InstalledProgram& program, const QString& login,
                               const QString& password);
    void Close();

    DbConnection RendszerConnection;
};

} // namespace cv::ment
