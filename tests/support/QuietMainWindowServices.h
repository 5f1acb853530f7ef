// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's services for a test without a main window: installed while the object lives,
// logged in with every right, no module, link or cash register, the base currency "Ft"; an action
// asked for does nothing. A test overrides what it watches.
#pragma once

#include "common/MainWindowServices.h"

namespace cv::test {

class QuietMainWindowServices : public IMainWindowServices {
public:
    QuietMainWindowServices() { SetMainWindowServices(this); }
    ~QuietMainWindowServices() override { SetMainWindowServices(nullptr); }
    QuietMainWindowServices(const QuietMainWindowServices&) = delete;
    QuietMainWindowServices& operator=(const QuietMainWindowServices&) = delete;

    QWidget* MainWindow() override { return nullptr; }
    void SetBusy(bool) override {}
    bool IsBusy() const override { return false; }
    void RequestFreeStockEditor() override {}
    bool IsLoggedIn() const override { return true; }
    void LogEvent(quintptr, int, const QString&, const QString&, int) override {}
    QString BaseCurrency() const override { return QStringLiteral("Ft"); }
    void SetBaseCurrency(const QString&) override {}
    bool JournalAvailable() const override { return false; }
    bool DunningAvailable() const override { return false; }
    bool LedgerLinkActive() const override { return false; }
    void SetLedgerLinkActive(bool) override {}
    int ExchangeRatePrecision() const override { return 4; }
    int ReadExchangeRatePrecision() override { return 4; }
    bool PettyCashLinked() const override { return false; }
    bool PettyCashManual() const override { return false; }
    void ReadPettyCashFlags() override {}
    void ShowCashRegisterState(int, const QString&) override {}
    bool IsCashRegisterDriverRegistered() const override { return false; }
    bool HasRight(const QString&) override { return true; }
    bool IsAdministrator() const override { return false; }
    void ExecuteAction(const QString&, QObject*) override {}
};

} // namespace cv::test
