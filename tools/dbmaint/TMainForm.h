// SPDX-License-Identifier: LicenseRef-Corvantis
// The maintenance program's wizard: one window whose page number decides the panel shown. In the
// database mode it lists the installed programs the repair list names, logs the administrator in,
// lets him choose a company, a year and a repair, runs it on that company schema and shows the result
// and the log. With -J it maintains a program's server name instead. Thin: the repair list, the run
// and the repairs live in their own classes.
#pragma once

#include "common/InstalledPrograms.h"
#include "platform/DbConnection.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/RepairList.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace cv::dbmaint {

class TMainForm : public QDialog {
    Q_OBJECT
public:
    // The scripts folder holds repair.ini, the scripts and repairlog.txt.
    explicit TMainForm(QString scriptsFolder, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Reads the switches (-J or -j: server mode) and the repair list.
    void FormCreate(const QStringList& arguments);
    // Opens the log and shows page 0.
    void FormShow();

    void NextClick();
    void BackClick();
    void CancelClick();
    // The cancel check the repairs call between their steps.
    bool MegseEllenor();

    int Page() const { return m_page; }
    bool ServerMode() const { return m_serverMode; }
    const QString& ProgramId() const { return m_programId; }
    const QList<InstalledProgram>& Programs() const { return m_programs; }
    const RepairListFile& Repairs() const { return m_repairs; }
    RepairLog& Log() { return m_log; }

    // The administrator's login of an installation: true with the user name and password the login
    // library returned; tests and the program use the library's window.
    std::function<bool(const InstalledProgram&, QString& user, QString& password)> Login;
    // The program ends (a cancelled login); tests leave it empty.
    std::function<void()> EndProgram;
    // The installation's session folder (active.lck).
    std::function<QString(const InstalledProgram&)> SessionFolderOf;

    DbConnection RendszerConnection;
    DbConnection bit32ADOConnection1;
    DbConnection Bit32ForrasConnection;

    // Components with their documented names.
    QLabel* Label11;
    QLabel* Label12;
    QFrame* HeaderPanel;
    QStackedWidget* Panels;
    QLabel* WelcomeHeading;
    QLabel* WelcomeText;
    QTreeWidget* ProgramokLista;
    QComboBox* CegnevCOmbo;
    QComboBox* EvekCOmbo;
    QLabel* EvLabel;
    QListWidget* LbJavitasok;
    QLabel* AllapotLabel;
    QLabel* EredmenyLabel;
    QLabel* LabelKimenet;
    QFrame* ProgressPanel;
    QProgressBar* PBar;
    QLabel* SzazalekLabel;
    QLabel* lblJelenlegiBeallitasErtek;
    QLineEdit* edtUjSzerverNev;
    QPushButton* btnElozo;
    QPushButton* btnKovetkezo;
    QPushButton* btnMegse;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PageRefresh();
    void ProgramSelectEnterPage();
    bool EnterCompanyPage();
    void CegnevCOmboChange();
    void RunChosenRepair();
    void DoRegJavitas();
    bool CheckNewServerName();
    void StepProgress(int total);
    void showMessage(const MessageText& text, const QString& caption, int kind);
    const InstalledProgram* chosenProgram() const;
    void closeConnections();
    void openConnection(DbConnection& c, const QString& schema);
    void endProgram();

    QString m_scriptsFolder;
    RepairLog m_log;
    RepairListFile m_repairs;
    QList<InstalledProgram> m_programs;
    QString m_programId;
    QString m_login;
    QString m_password;
    int m_page = 0;
    bool m_serverMode = false;
    bool m_running = false;
    bool m_cancelRequest = false;
    bool m_cancelled = false;
    struct Year {
        int year;
        QString schema;
    };
    QList<QPair<QString, QList<Year>>> m_companies;
};

} // namespace cv::dbmaint
