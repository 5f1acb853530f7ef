// SPDX-License-Identifier: LicenseRef-Corvantis
// The import program's main window: the administrator's login, the company, its year and the import
// mode, one import per program run with its progress, its outcome and the link to its log.
#pragma once

#include "tools/sheetload/ImportLog.h"
#include "tools/sheetload/TDMRendszer.h"

#include <QUuid>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace cv::sheetload {

class TMainForm : public QWidget {
    Q_OBJECT
public:
    TMainForm(TDMRendszer& dm, InstalledProgram program, QWidget* parent = nullptr);

    // The login, the company list and the last company and year; false when the user cancelled the
    // login (the program ends). The window, its boxes and the login speak the run's language (the one
    // the main program started the import in, else the chosen program's user setting) from the first
    // window on: the import's built-in texts before the login, the installation's language table once
    // the system schema is open.
    bool FormShow();
    // The language the main program started the import in (-L), empty without one.
    QString startLanguage;
    // The language code ("LAN1" .. "LAN6") of the chosen program's user setting, "LAN1" when unset.
    QString ProgramLanguage() const;
    void CegnevCOmboChange();
    void OkBtnClick();
    void CancelBtnClick();
    void OpenLog();

    // The login dialog of the login library: the user and password typed, the session's user id.
    std::function<bool(QString& user, QString& password, QUuid& userId)> login;
    // The administrator's login name (lower case).
    std::function<QString()> administratorName;
    // The right check on the company-year connection.
    std::function<bool(const QString& right)> hasRight;
    // The workbook to import; empty when the user cancelled the open dialog.
    std::function<QString()> chooseWorkbook;
    // The logged-in user's id, for the right checks.
    const QUuid& sessionUser() const { return m_userId; }
    // The program folder, where the mapping files lie.
    QString programFolder;

    QLabel* UdvozlesLabel = nullptr;
    QLabel* LabelUtasitas = nullptr;
    QLabel* CegnevLabel = nullptr;
    QComboBox* CegnevCOmbo = nullptr;
    QLabel* EvekLabel = nullptr;
    QComboBox* EvekCOmbo = nullptr;
    QLabel* UzemmodLabel = nullptr;
    QComboBox* UzemmodCombo = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* Label1 = nullptr;     // the link to the log
    QPushButton* NevjegyBtn = nullptr; // the about box

private:
    void Start(const QString& caption);
    void setInstruction(const QString& text, bool red);
    void finishedState();
    void startState();
    QString settingsKey() const;
    void translate();
    void translateBuiltIn(const QString& language);

    TDMRendszer& m_dm;
    InstalledProgram m_program;
    QList<Company> m_companies;
    QString m_user, m_password;
    QUuid m_userId;
    ImportLog m_log;
    bool m_done = false;
    QString m_headline, m_instruction;
};

} // namespace cv::sheetload
