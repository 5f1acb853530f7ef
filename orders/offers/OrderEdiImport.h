// SPDX-License-Identifier: LicenseRef-Corvantis
// The import of customers' electronic orders (XML files) through the installation's order-import
// converter, which writes each file as a customer order confirmation: one chosen file, or every XML
// file of a chosen folder with a log (edi.log in the data folder) and a summary. The folder of the
// last import is the user's setting EDIDIR. The order list offers both in confirmation mode.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace cv {

class OrderEdiImport {
public:
    // The lines of an import log the user sees: those without "#", each followed by a line feed and
    // a carriage return.
    static QString VisibleLog(const QStringList& logLines);

    // One file: runs the converter and shows its outcome ("Az importálás sikeresen befejeződött." with
    // the log, or the warning with the log); the file's folder becomes EDIDIR. True on success.
    static bool ImportFile(const QString& file);

    struct FolderResult {
        int received = 0;
        int failed = 0;
        QString logFile;
        QStringList log;
    };
    // Every ".xml" file of the folder in the order the file system lists them; `step` is called after
    // each file, and the import stops after the current file when `cancelled` says so. The log goes
    // to edi.log in the data folder, replacing an earlier one; the folder becomes EDIDIR.
    static FolderResult ImportFolder(const QString& folder, const std::function<bool()>& cancelled = {},
                                     const std::function<void(int done, int total)>& step = {});
    // The summary the user reads after a folder import (rich text).
    static QString Summary(const FolderResult& result);

    // The two actions of the order list: ask for the file or folder (starting in EDIDIR), import, and
    // show the outcome; the folder import shows its progress and can be cancelled.
    static void actEdiimportExecute(QWidget* parent);
    static void actEdiKotegeltExecute(QWidget* parent);
    // EDIDIR, with its default.
    static QString LastFolder();
};

} // namespace cv
