// SPDX-License-Identifier: LicenseRef-Corvantis
// The SQL files compiled in under ":/schema/<stage>/" (core/schema/, resource schema.qrc) and the way
// they run: in file-name order, in one transaction, with the build's market readable by the scripts.
#pragma once

#include "platform/DbConnection.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace cv {

// Whose code lists and chart of accounts a new company receives: the Hungarian ones in the
// Hungarian build, the English ones in any other build.
enum class SchemaMarket { Hungarian, Other };

// Runs `work` in one transaction on the connection, or in a savepoint when the caller has a transaction
// open: a failure undoes all of it and passes on.
void RunInOneTransaction(DbConnection& connection, const std::function<void()>& work);

class SchemaScripts {
public:
    // The market of this build (build::IsHungarianBuild).
    static SchemaMarket BuildMarket();

    // The files of a stage ("tables", "objects", "seed", "system") in the order they run.
    static QStringList Names(const QString& stage);
    static QString Text(const QString& name);
    // Runs every file of the stage on the connection, each as one multi-statement text.
    static void Run(DbConnection& connection, const QString& stage);

    // Runs `work` in one transaction (RunInOneTransaction). Inside, the scripts read the market
    // as current_setting('cv.market') ('hu' or 'en') and the server's notices about objects that exist
    // already stay quiet; the session's search_path, role and message level are as before afterwards.
    static void InTransaction(DbConnection& connection, SchemaMarket market,
                              const std::function<void()>& work);
};

} // namespace cv
