// SPDX-License-Identifier: LicenseRef-Corvantis
// What happens when the user closes the main window (TMainForm.FormCloseQuery): the window layout
// and the active ribbon page are kept, an open cash-register receipt is confirmed, and the backup
// program may be started. The main window's close handler ignores the close event until this
// returns true; an exception (the backup program could not be started) abandons the close and goes
// on to the application-wide handler.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace cv {

class IMainFormHost;
class TCegesDM;

class TMainFormShutdown {
public:
    TMainFormShutdown(IMainFormHost& host, TCegesDM& dm);

    // May the window close.
    bool FormCloseQuery();

    // The command line of the backup program: nothing for the language LAN1; otherwise "-L" with the
    // language number, "-R" with the settings root and, unless the default language is LAN1, "-D"
    // with its number.
    static QStringList BackupArguments(const QString& currentLanguage, const QString& defaultLanguage);
    static QString BackupProgramName() { return QStringLiteral("ment"); }

    // The cash-register link window: whether a receipt is being issued, and its closing.
    std::function<bool()> ReceiptInProgress;
    std::function<void()> CloseCashRegister;

private:
    IMainFormHost& m_host;
    TCegesDM& m_dm;
};

} // namespace cv
