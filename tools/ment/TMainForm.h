// SPDX-License-Identifier: LicenseRef-Corvantis
// The backup tool's wizard: one window whose pages "Next" and "Prior" switch. The backup branch
// chooses the installed program (with the administrator's login), the companies, the target folder
// and the comment, and runs the backup; the restore branch chooses a backup archive and its
// companies and runs the restore. A run hides the wizard, shows the progress window, reports its
// outcome and ends the program. The same window, not shown, runs a backup script.
#pragma once

#include "common/InstalledPrograms.h"
#include "tools/ment/BackupCompanies.h"
#include "tools/ment/BackupRun.h"
#include "tools/ment/RestoreRun.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace cv::ment {

class TDataModule1;
class TProgressForm;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    enum Page {
        Welcome = 0,
        ProgramSelect = 1,
        CegSelect = 2,
        CelSelect = 3,
        MentBefejezes = 4,
        ForrasSelect = 5,
        VisszaCegselect = 6,
        VisszaBefejezes = 7,
        Hiba = 8,
        ServerSelect = 10,
    };

    TMainForm(TDataModule1& dm, TProgressForm& progress, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Reads the settings root and the switches (a later one wins): -L<n>, -R<key>, -D<c>.
    void FormCreate(const QStringList& arguments);
    // Captions from the message table, page 0.
    void FormShow();

    void GoToPage(int target);
    void NextBtnClick();
    void PriorBtnClick();
    void CancelBtnClick();
    void SelAllBtnClick();
    void ListaRefreshClick();
    void Button1Click();
    int CurrentPage() const { return m_current; }
    const QString& ErrorText() const { return m_errorText; }

    // The whole backup of the wizard's (or a script's) choices; reports and ends the program.
    void RunBackup();
    // The outcome of the last run.
    BackupResult LastResult() const { return m_lastResult; }
    // The restore of the ticked companies of the chosen backup; reports and ends the program.
    void RunRestore();
    RestoreResult LastRestoreResult() const { return m_lastRestore; }
    void VisszaSelAllBtnClick();
    // The backup chosen on the source page, as checked.
    RestoreSource Source;
    // The installation restored into.
    InstalledProgram Installation;
    QStringList RestoreCompanies; // the ticked companies of the backup

    // The wizard's choices, also as a script sets them.
    QList<InstalledProgram> Programs;
    int ChosenProgram = -1; // index into Programs
    QList<CompanyRecord> Companies;
    QString ProgramId;
    QString ProgramKey;
    QString SettingsRoot = InstalledPrograms::MakerRoot();
    QString DefinitionCode = QStringLiteral("LAN1");
    QString AdminLoginName;
    QString LoginName; // the server role of the administrator
    QString Password;
    QString TargetFolder;
    QString Comment;

    // Scripted run: the backup's messages go to the log instead of message boxes.
    std::function<void(const QString&)> ScriptLog;
    // A program run ends with this when set (the program's quit); tests leave it empty.
    std::function<void()> EndProgram;
    // The part limit of the dump sets (tests set a small one).
    qint64 PartLimit = 0;

    // Components with their documented names.
    QStackedWidget* Notebook;
    QPushButton* PriorBtn;
    QPushButton* NextBtn;
    QPushButton* CancelBtn;
    // Welcome
    QLabel* Label1;
    QLabel* Label2;
    QRadioButton* MentRb;
    QRadioButton* VisszatoltRb;
    QLabel* Label40;
    QLabel* Label3;
    // ProgramSelect
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QTreeWidget* ProgramokLista;
    // CegSelect
    QLabel* Label7;
    QLabel* Label8;
    QLabel* CegvalLabel;
    QTreeWidget* CegLista;
    QPushButton* ListaRefresh;
    QPushButton* SelAllBtn;
    // CelSelect
    QLabel* Label17;
    QLabel* Label18;
    QLineEdit* CelEdit;
    QPushButton* CelBtn;
    QLabel* Label21;
    // MentBefejezes
    QLabel* Label13;
    QLabel* Label24;
    QLabel* RejtettLabel;
    QLineEdit* RejtettEdit;
    QLabel* Label38;
    QPushButton* Button1;
    QLabel* Label14;
    // ForrasSelect
    QLabel* Label23;
    QLabel* Label25;
    QLineEdit* ForrasEdit;
    QPushButton* ForrasBtn;
    QLabel* Label22;
    QLabel* Label34;
    QLabel* Label35;
    QLabel* Label36;
    QTreeWidget* MentesLista;
    // VisszaCegselect
    QLabel* Label30;
    QLabel* Label31;
    QLabel* Label39;
    QLabel* ProgramLabel;
    QLabel* Label37;
    QLabel* MegjegyzesLabel;
    QLabel* Label29;
    QTreeWidget* CegListaVissza;
    QPushButton* VisszaSelAllBtn;
    QCheckBox* RendszerDBCheckBox;
    QCheckBox* INIVisszatoltesCb;
    // VisszaBefejezes
    QLabel* Label26;
    QLabel* Label27;
    QLabel* RendszerLabel;
    QLabel* Label28;
    // Hiba
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label9;
    QLabel* HibaLabel;
    QLabel* Label12;

    // The backup script window of the last page, set by the program.
    std::function<void(TMainForm&)> OpenScriptWindow;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makePage(int page, const char* name);
    void buildWelcome();
    void buildProgramSelect();
    void buildCegSelect();
    void buildCelSelect();
    void buildMentBefejezes();
    void buildHiba();
    void buildForrasSelect();
    void buildVisszaCegselect();
    void buildVisszaBefejezes();
    void applyCaptions();

    bool LeavePage(int page, int target);
    void EnterPage(int page);
    void setError(const QString& key, const QVariantList& args = {}, int returnPage = -1);
    void setErrorText(const QString& text, int returnPage);

    int FillProgramList();
    bool BackupLogin();
    bool Login(const InstalledProgram& program);
    bool CheckRestoreSource(const QString& archive);
    bool ContinueWithBackupFile();
    bool ReadBackupCompanies();
    int ChooseTargetCompany(const QString& company, int year, const QStringList& companies);
    BlockingAnswer AskBlockingSession(const QString& display, const CompanyLifecycle::SchemaSession& session);
    bool ConnectSystemDatabase();
    void FillCompanyList();
    void MarkCompanies(QTreeWidget* list);
    bool CheckTickedCompanies(QTreeWidget* list);
    void ReportResult(const MessageText& text);
    void ReportMessage(const MessageText& text);
    void endProgram();

    TDataModule1& m_dm;
    TProgressForm& m_progress;
    int m_current = Welcome;
    int m_previous = Welcome;
    int m_target = Welcome;
    bool m_forward = true;
    int m_returnPage = Welcome;
    QString m_errorText;
    bool m_runCancelled = false;
    bool m_running = false;
    bool m_closing = false;
    BackupResult m_lastResult = BackupResult::Failed;
    RestoreResult m_lastRestore = RestoreResult::Failed;
};

} // namespace cv::ment
