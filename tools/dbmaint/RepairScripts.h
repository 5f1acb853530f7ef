// SPDX-License-Identifier: LicenseRef-Corvantis
// The script runner of the repair list: a script's name is first one of the program's built-in
// scripts (":/dbmaint/<name>.sql"), then "<name>.sql" of the scripts folder, its name's letter case
// aside. The text goes to the server as one request, so the server runs it as one transaction: all of
// it or nothing. It runs without a time-out; the wizard's Cancel asks the server to stop it.
#pragma once

#include <QString>

namespace cv::dbmaint {

struct RepairContext;

class RepairScripts {
public:
    enum class Outcome { Ran, Cancelled, Missing, Failed };

    // The built-in script's text, or an empty one when the program has none of that name.
    static QString BuiltInScript(const QString& name);
    // Whether a built-in script's success counts as a completed step of the log (the commands
    // among them do not).
    static bool BuiltInMarksCompletion(const QString& name);
    // The script file of the folder whose name is name + ".sql", letter case aside; empty when none.
    static QString FindScriptFile(const QString& scriptsFolder, const QString& name);

    // Runs the script on the company connection: sets the context's result text and writes the log
    // lines of a missing or failing script. A line "GO" is refused before anything is sent.
    static Outcome RunRepairScript(RepairContext& context, const QString& scriptsFolder, const QString& name);
};

} // namespace cv::dbmaint
