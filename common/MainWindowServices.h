// SPDX-License-Identifier: LicenseRef-Corvantis
// What the main window offers every other window: the busy state that keeps one document editor at a
// time, the entry to the event log, the base currency and the flags other windows consult, the
// direct call of an action's handler, and the right check of the logged-in user. The shell's main
// window implements it and registers itself; the business folders reach it only through this.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class INyomtatvanyClass;
class IUtanvetKitoltoClass;
class QObject;
class QWidget;
class IOnlinekapcsolatClass;

namespace cv {

class IMainWindowServices {
public:
    virtual ~IMainWindowServices() = default;

    virtual QWidget* MainWindow() = 0;
    // A document editor is open: every ribbon action returns at once and the main window is disabled.
    virtual void SetBusy(bool busy) = 0;
    virtual bool IsBusy() const = 0;
    // The stock-document editor asks to be freed when its nested wait ends.
    virtual void RequestFreeStockEditor() = 0;
    virtual bool IsLoggedIn() const = 0;

    // The event log (INaplozas.EsemenyRogzit): does nothing while the event-log module is not
    // available. Kind 0 successful, 1 failed.
    virtual void LogEvent(quintptr window, int eventId, const QString& documentNumber, const QString& remark,
                          int kind) = 0;

    // VALUTANEM of the company's base currency, at most three characters (default "Ft").
    virtual QString BaseCurrency() const = 0;
    virtual void SetBaseCurrency(const QString& code) = 0;
    virtual bool JournalAvailable() const = 0;
    virtual bool DunningAvailable() const = 0;
    virtual bool LedgerLinkActive() const = 0;
    virtual void SetLedgerLinkActive(bool active) = 0;
    // Decimals of exchange rates ("Arfolyam pontossag"), as the last invoice, offer or order action read it.
    virtual int ExchangeRatePrecision() const = 0;
    virtual int ReadExchangeRatePrecision() = 0;
    // The petty-cash link flags ("HaziKapcsolat(Van kapcsolat)", "HaziKapcsolat(Kezi kapcsolat)").
    virtual bool PettyCashLinked() const = 0;
    virtual bool PettyCashManual() const = 0;
    virtual void ReadPettyCashFlags() = 0;
    // The cash-register status window reports its state (0 none, 1 connected, 2 pending data).
    virtual void ShowCashRegisterState(int state, const QString& hint) = 0;
    virtual bool IsCashRegisterDriverRegistered() const = 0;

    // The right of the logged-in user, checked by name on the company connection.
    virtual bool HasRight(const QString& rightName) = 0;
    // The logged-in user is the installation's administrator.
    virtual bool IsAdministrator() const = 0;
    // Applies the program language the user's settings name (after the settings window's OK).
    virtual void ApplyLanguage() {}
    // Whether the ledger-posting module recorded the invoice as posted (IFeladWizard.TetelFeladva):
    // serial becomes the posting's number (-1 when never posted, or without the module) and date its
    // date. Raises what the module raises.
    virtual bool LedgerPostedItem(const QString& altipus, const QString& number, int sorszam, int& serial,
                                  QDateTime& date) {
        Q_UNUSED(altipus);
        Q_UNUSED(number);
        Q_UNUSED(sorszam);
        Q_UNUSED(date);
        serial = -1;
        return false;
    }
    // Enables the ledger actions by the company setting "Feladas pandornek".
    virtual void RefreshLedgerColumnActions() {}
    // Runs an action's handler as another window calls it (BevetMeghivExecute, ...): such a call is
    // not counted as a use and never owns a tab.
    virtual void ExecuteAction(const QString& actionName, QObject* caller) = 0;

    // The payment-reminder module (while it is not available these do nothing and give nothing):
    // the session's input table of overdue invoices, the issue window over it, the invalidation of
    // the reminders holding an invoice (on the company connection, inside the caller's transaction
    // when one is open) and the preview of one reminder.
    virtual QString CreateDunningInputTable() { return {}; }
    virtual void OpenDunningIssue(QWidget* owner, const QString& inputTable) {
        Q_UNUSED(owner);
        Q_UNUSED(inputTable);
    }
    virtual void InvalidateDunning(QWidget* owner, const QString& invoiceNumber) {
        Q_UNUSED(owner);
        Q_UNUSED(invoiceNumber);
    }
    virtual void PrintDunning(QWidget* owner, int reminderNumber) {
        Q_UNUSED(owner);
        Q_UNUSED(reminderNumber);
    }

    // The official-forms module; null when it was not created.
    virtual INyomtatvanyClass* FormPrint() { return nullptr; }
    // The cash-on-delivery form filler; null when none is installed.
    virtual IUtanvetKitoltoClass* UtanvetKitolto() { return nullptr; }
    // The petty-cash link module; null while it does not exist.
    virtual IOnlinekapcsolatClass* CashlinkModule() { return nullptr; }
};

// The program's main window; null before it is created and after it is destroyed.
IMainWindowServices* MainWindowServices();
void SetMainWindowServices(IMainWindowServices* services);

} // namespace cv
