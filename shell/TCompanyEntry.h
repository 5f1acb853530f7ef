// SPDX-License-Identifier: LicenseRef-Corvantis
// The login through the login library and the entry into a company and year: which server login the
// session works under, the connection of the company-year schema (its opening runs the schema
// upgrade), the right CEG_BELEPES, the event 2001 of every attempt, the company change, and what the
// main window does for a freshly opened company (base settings, caption, ribbon).
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cv {

class IMainFormHost;
class TCegesDM;
class TDatabaseUpgrade;
class TModuleSet;
class TSplashForm;
struct MainSession;

// SelectCompanyYear: the choice of company and year. Returns true when the choice stands; the out
// values are written in every case.
using CompanyYearChoice =
    std::function<bool(const QString& systemConnectionString, QString& companyName, QString& databaseName,
                       int& year, bool alwaysShow, bool withoutDialog)>;

class TCompanyEntry {
public:
    TCompanyEntry(TCegesDM& dm, MainSession& session, IMainFormHost& host, TModuleSet& modules,
                  TSplashForm* splash, TDatabaseUpgrade* upgrade);

    // Login: false when it was cancelled or refused (the caller ends the program).
    bool Login();
    // The company entry; true when a company-year schema is open and may be used.
    bool EnterCompany(bool askForChoice, bool withoutDialog);
    // "Cégváltás"; from the reconnection after a network failure without the choice dialog.
    void CompanyChange(bool withDialog = true);

    // The main window's work for a freshly opened company.
    void ApplyBaseSettings();
    void EnsureNeutralBaseText();
    void UpdateCaption();
    void AdjustRibbon();
    // TMainForm.FormShow (when logged in): the layout to restore at the next activation, the
    // initial-data wizard of a new company, the server's decimal separator, the unit of weight, the
    // CRM alerts once the window is on screen and the ledger-column actions.
    void FormShow();
    // TMainForm.FormActivate: on the first activation after a showing the stored layout "Főablak".
    void FormActivate(QWidget* window);

    void ReadLastCompany(QString& companyName, int& year) const;
    void WriteLastCompany(const QString& companyName, int year) const;
    QString ReadLastLogin() const;
    void WriteLastLogin(const QString& userName) const;

    // The connection text of the system schema under the session's server login.
    QString SystemConnectionString() const;

    // SelectCompanyYear; the default decides alone (see SelectOnlyCompanyYear).
    CompanyYearChoice SelectCompanyYear;
    // The choice without its window: the only visible company (its remembered year, else its first
    // year); without a window to ask with, several companies give the remembered one (else the first)
    // at start-up, and a change asked for by the user gives false.
    static bool SelectOnlyCompanyYear(const QString& systemConnectionString, QString& companyName,
                                      QString& databaseName, int& year, bool alwaysShow, bool withoutDialog);

    // The windows and checks of other parts that the entry calls when they exist.
    std::function<void()> RunInitialDataWizard; // "Induló adatok megadása"
    std::function<void()> CheckCrmAlerts;
    std::function<void()> RefreshLedgerColumnActions;
    std::function<void()> SetUpCashRegister;
    // During the start: the company is entered and its settings are read at once; the start keeps
    // that read for the rest of its work.
    std::function<void()> KeepSettingsForStart;
    std::function<void(const QString& currency)> SetBaseCurrency;
    // The two default invoice footers of a new company's base texts (upper, lower).
    std::function<QString()> BuildThanksFooter;
    std::function<QString()> BuildThanksAndLatePaymentFooter;

    bool FixedPrices() const { return m_fixedPrices; }
    const QString& BaseCurrency() const { return m_baseCurrency; }

private:
    QString remarkFor(const QString& companyName, int year) const;

    TCegesDM& m_dm;
    MainSession& m_session;
    IMainFormHost& m_host;
    TModuleSet& m_modules;
    TSplashForm* m_splash;
    TDatabaseUpgrade* m_upgrade;
    bool m_fixedPrices = false;
    QString m_baseCurrency = QStringLiteral("Ft");
    // The company entry and the currency code the base currency was last read for: the start-up
    // applies the base settings several times and reads the currency once.
    int m_baseCurrencyEntry = -1;
    int m_baseCurrencyCode = 0;
    bool m_restoreLayout = false;
};

} // namespace cv
