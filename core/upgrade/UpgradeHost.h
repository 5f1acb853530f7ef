// SPDX-License-Identifier: LicenseRef-Corvantis
// What the schema upgrades need of the main window, of the modules it creates and of the login
// library. The shell connects these hooks when it has created the objects behind them; a hook left
// empty behaves as a module that was not created (nothing is called, nothing is recorded).
#pragma once

#include <QString>
#include <functional>

namespace cv {

class DbConnection;
class IDataModule;

// The progress display of the upgrades: the splash window's progress caption and the borderless
// progress window TProgressForm with its two panels.
class IUpgradeProgress {
public:
    virtual ~IUpgradeProgress() = default;
    // The splash window's progress caption (outside the all-databases upgrade).
    virtual void SetSplashCaption(const QString& text) = 0;
    virtual QString SplashCaption() const = 0;
    // Panel1 of the progress window (one text).
    virtual void SetPanelText(const QString& text) = 0;
    // The all-databases layout: Panel1 hidden, Panel2 shown with status, company, year and counter.
    virtual void ShowBulkPanel(const QString& status, const QString& company, const QString& year,
                               const QString& counter) = 0;
    virtual bool IsBulkPanelVisible() const = 0;
    // The company upgrade's progress beside the step's caption: the line naming the company, the year,
    // the step of the steps and the time elapsed, and a bar of the steps begun. Given at every step and
    // again while a long statement runs, so that the window repaints with the time.
    virtual void SetStepProgress(const QString& text, int step, int steps) {
        Q_UNUSED(text);
        Q_UNUSED(step);
        Q_UNUSED(steps);
    }
    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;
};

// Market switches of the build (build::IsHungarianBuild and its siblings); tests set others.
struct MarketSwitches {
    MarketSwitches();
    bool hungarian;
    bool english;
    bool germanLocale;
    bool germany;
};

struct TUpgradeHost {
    // The logged-in user's name; empty while there is no main window.
    std::function<QString()> LoggedInUserName;
    // The administrator's login name that the login library gives for a language code.
    std::function<QString(const QString& languageCode)> GetRendszergazdaLoginNev;
    // The program's build number (the last field of its file version); the build constant when empty.
    std::function<int()> ProgramBuildNo;
    // True while the first-run set-up of the system database is running.
    std::function<bool()> FirstRunSetupRunning;
    // The name of the open company (CEGEK.CEGNEV), for the steps that read the company's other years.
    std::function<QString()> CompanyName;

    // TMainForm.LogEvent (event id, document number, remark, type).
    std::function<void(int, const QString&, const QString&, int)> LogEvent;
    // TMainForm.WriteExceptionLog; the data module's writer when empty.
    std::function<void(const std::exception&)> WriteExceptionLog;
    // TMainForm.ApplyLanguage.
    std::function<void()> ApplyLanguage;
    // The main window's upgrade-ran flag: set after a full successful step run.
    std::function<void(bool)> SetUpgradeRan;
    // TMainForm.SetBaseCurrency.
    std::function<void(const QString&)> SetBaseCurrency;
    // TMainForm.GetCompanyCreationStatus / SetCompanyCreationStatus.
    std::function<QString()> GetCompanyCreationStatus;
    std::function<void(const QString&)> SetCompanyCreationStatus;
    // TCegesDM.ApplyNegativeStockBrowseRule of the shared datasets.
    std::function<void()> ApplyNegativeStockBrowseRule;

    // The ledger-posting module: IFeladWizard.DBUpgrade (connection string, window handle or 0) and
    // the main window's flag that the module is active.
    std::function<void(const QString&, quintptr)> LedgerPostDBUpgrade;
    std::function<bool()> LedgerLinkActive;
    std::function<void(bool)> SetLedgerLinkActive;
    QString LedgerPostModuleName;

    // The payment-reminder module: IDunningClass.KellUpgrade / Upgrade (table name).
    std::function<bool(const QString&)> DunningKellUpgrade;
    std::function<void(const QString&)> DunningUpgrade;

    // The event-log module: INaplozas.KellNyelvUpgrade, RendszerDbKellUpgrade, UpgradeRendszerDb.
    // EventLogCreated tells the steps that write into the module's tables whether it exists.
    std::function<bool()> EventLogCreated;
    std::function<void(bool)> EventLogKellNyelvUpgrade;
    std::function<bool(DbConnection&)> EventLogRendszerDbKellUpgrade;
    std::function<void(DbConnection&)> EventLogUpgradeRendszerDb;

    IUpgradeProgress* Progress = nullptr;
    MarketSwitches Market;

    bool eventLogCreated() const { return EventLogCreated && EventLogCreated(); }
    // The step text: in the all-databases upgrade the progress window is made visible, otherwise
    // the text goes into the splash window's caption; then pending window events are handled.
    void ShowStep(const QString& text, bool bulkUpgrade) const;
    // The exception log: the main window's writer, or the data module's own.
    void ReportException(const std::exception& error, IDataModule& dataModule) const;
    // The logged-in user is the administrator when the lower-cased names match.
    bool IsAdministrator() const;
    int ProgramBuild() const;
};

} // namespace cv
