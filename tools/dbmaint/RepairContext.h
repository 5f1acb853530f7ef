// SPDX-License-Identifier: LicenseRef-Corvantis
// What the maintenance program's repairs share: the repair log (repairlog.txt of the scripts folder,
// its header block and its closing line), the progress step and the cancel check the wizard lends
// them, the company's decimal places and the rounding and gross rules. The repairs work on the
// company connection; values always go to the server bound, so no decimal separator is switched.
#pragma once

#include "platform/MessageText.h"

#include <QFile>
#include <QString>
#include <functional>

namespace cv {
class DbConnection;
class MessageText;
} // namespace cv

namespace cv::dbmaint {

class RepairLog {
public:
    explicit RepairLog(QString scriptsFolder);
    ~RepairLog();

    static QString FileName() { return QStringLiteral("repairlog.txt"); }
    QString path() const;

    // Opens the log for appending (created when missing) and clears the completion mark. Raises
    // ECorvantis when the file cannot be opened.
    void OpenRepairLog();
    // Appends the line and a line end; raises ECorvantis when the file cannot be written.
    void WriteRepairLog(const QString& line);
    // "* ", the title line, "* Időpont: " date time, "* ", an empty line (in the wizard's language).
    void WriteHeader(const QString& titleLine);
    // "Befejezve: " or, when no step completed or the user cancelled, "Megszakítva: ", with date and
    // time, in the wizard's language; two empty lines; the file is closed (the next line written
    // opens it again). Each run's block ends so.
    void CloseRepairLog(bool cancelled);
    bool isOpen() const { return m_file.isOpen(); }

    void MarkCompleted() { m_completed = true; }
    bool Completed() const { return m_completed; }

    // The workstation's short date, a blank and its long time.
    static QString Timestamp();

private:
    QString m_folder;
    QFile m_file;
    bool m_completed = false;
};

// A warning of the maintenance program ("Figyelmeztetés").
void ShowRepairWarning(const MessageText& text);

// The decimal places of the company's settings and its default currency.
struct RepairDecimals {
    int unitPrice = 0;
    int net = 0;
    int quantity = 0;
    int vat = 0;
    int gross = 0;
    int defaultCurrency = 1;
    QString currencyName; // VALUTANEM of the default currency
};

// Reads the places from BEALLIT of the company schema and the default currency's row of VALUTA,
// from the source schema when one is given and open (the opening-stock rebuild), else from the
// company schema. Raises EDbError.
RepairDecimals ReadRepairDecimals(DbConnection& company, DbConnection* source = nullptr);
// Rounded to the places (0 to 9), halves away from zero: 2.5 gives 3, -0.125 to 2 places -0.13.
double RoundDecimals(int places, double value);
// The net plus its VAT (rounded with the VAT places), rounded with the gross places.
double GrossFromNet(const RepairDecimals& decimals, double vatPercent, double net);

// One run of a repair: the connections, the log and what the wizard lends (its progress bar and its
// cancel check). Tests set the two functions to their own.
struct RepairContext {
    DbConnection& company;
    DbConnection* source = nullptr;
    RepairLog& log;
    // Advances the progress display by one of `total` steps.
    std::function<void(int total)> step;
    // The wizard's cancel check: asks when Cancel was pressed; true when the user confirmed.
    std::function<bool()> cancelCheck;
    // The result the wizard shows in its language (empty: the run went through); the log takes its
    // Hungarian text.
    MessageText result;
    RepairDecimals decimals;
    bool cancelled = false;
    // The run was refused before it changed anything (the schema in use, another operation running).
    bool refused = false;

    void StepRepairProgress(int total) {
        if (step)
            step(total);
    }
    // The cancel check between steps; true (and remembered) once the user confirmed.
    bool MegseEllenor() {
        if (!cancelled && cancelCheck && cancelCheck())
            cancelled = true;
        return cancelled;
    }
    // The routine's header block, its title line being "* <title>. Adatbázisnév: <schema>" in the
    // wizard's language.
    void WriteHeader(const QString& title);
};

// Thrown inside a repair's transaction when the user confirmed the cancel: the transaction rolls
// back and the wizard reports the cancel.
struct ERepairCancelled {};

} // namespace cv::dbmaint
