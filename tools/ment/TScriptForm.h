// SPDX-License-Identifier: LicenseRef-Corvantis
// The script window of the last backup page: the file the backup script is written to, "Script
// készítése" and "Mégse". The script records the wizard's program, companies, target folder,
// comment and login, so that "ment -s<file>" repeats the backup.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cv::ment {

class TMainForm;

class TScriptForm : public QDialog {
    Q_OBJECT
public:
    explicit TScriptForm(TMainForm& wizard, QWidget* parent = nullptr);

    void FormShow();
    // "Script készítése": checks the name, gives it the extension ".msp", writes the script and
    // tells where it is; the window closes.
    void Button1Click();
    void Button2Click();
    // Writes the script of the wizard's state; false with the reason.
    bool WriteScript(const QString& path, QString* error);
    // The file types of the script's save dialog in the run's language.
    static QString FileFilter();

    QLabel* Label1;
    QLineEdit* ScriptFileEdit;
    QPushButton* BrowseBtn;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMainForm& m_wizard;
};

} // namespace cv::ment
