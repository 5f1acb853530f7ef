// SPDX-License-Identifier: LicenseRef-Corvantis
// The run of the repair chosen in the wizard: the repair found again in the list, its two log lines,
// then its script or its built-in routine, and the result text the wizard shows afterwards.
#pragma once

#include "tools/dbmaint/RepairList.h"

#include <QString>
#include <functional>

namespace cv {
class DbConnection;
}

namespace cv::dbmaint {

struct RepairContext;

struct RepairRequest {
    QList<TPatch> patches;
    QString chosenText;             // the wizard's chosen line
    QString programId;              // the wizard's program identifier
    QString scriptsFolder;          // repair.ini, the scripts and the log
    QString sessionFolder;          // the installation's session folder (active.lck)
    DbConnection* system = nullptr; // the system schema, for the previous year of the company
    QString companyName;
    int year = 0;
    // Opens the source connection on the previous year's schema; false when that fails.
    std::function<bool(const QString& schema)> openSource;
    // Shows or hides the wizard's progress panel.
    std::function<void(bool)> showProgress;
    // The file dialogs of the delivery-note transfer (save or open); an empty name: cancelled.
    std::function<QString(bool save)> chooseFile;
};

class RepairRun {
public:
    // DoDbJavitas: runs the request's repair on the context's company connection and leaves the
    // result text in the context ("A művelet hibátlanul befejeződött." when nothing else was said).
    static void DoDbJavitas(RepairContext& context, const RepairRequest& request);
};

} // namespace cv::dbmaint
