// SPDX-License-Identifier: LicenseRef-Corvantis
// The window of an unattended backup ("ment -s<script> [-d]"): the script's and the log's names
// while the backup of the script runs; every message of the run goes to the log beside the script.
#pragma once

#include "tools/ment/BackupScript.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace cv::ment {

class TMainForm;

class TScriptMentesForm : public QDialog {
    Q_OBJECT
public:
    TScriptMentesForm(const QString& scriptPath, const QString& logPath, bool detailed,
                      QWidget* parent = nullptr);

    void FormShow();
    // Reads the script and runs its backup through the wizard's run; the exit code of the program:
    // 0 only after a successful backup.
    int Run(TMainForm& wizard);
    // Reads the script into the wizard; false (with its log entry) when it cannot be used.
    bool ReadScript(TMainForm& wizard);
    // Appends one entry to the log: who, where, when, and the message between its markers. A log
    // that cannot be written is passed over.
    void WriteScriptLog(const QString& text) const;

    // The log of a script: beside it, or in the data folder when the script was named without a
    // folder (the program folder is no place to write to).
    static QString LogPathOf(const QString& scriptArgument, const QString& scriptPath);
    // The script a "-s" switch names; a name without a folder is taken from the program folder.
    static QString ScriptPathOf(const QString& scriptArgument);

    QLabel* ScriptFNameLabel;
    QLabel* ScriptLNameLabel;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* MegszakitBtn;

private:
    QString m_script;
    QString m_log;
    bool m_detailed = false;
    BackupScript m_data;
};

// The scripted run of the program entry; returns the program's exit code.
int RunScriptBackup(const QString& scriptArgument, bool detailed);

} // namespace cv::ment
