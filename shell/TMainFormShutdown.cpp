// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TMainFormShutdown.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/Errors.h"
#include "platform/ProcessRunner.h"
#include "platform/Registry.h"
#include "shell/IMainFormHost.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace cv {

namespace {

// Decides whether the main window may close and saves its state on the way. Layout and ribbon page
// are stored before the receipt question, so they are kept even when the user then stays. The
// backup program starts last, once nothing can refuse the close. Its arguments use the last
// character of a language code as the number: LAN3 gives 3, an empty code 1.
int languageNumber(const QString& code) {
    return code.isEmpty() ? 1 : code.right(1).toInt();
}

} // namespace

TMainFormShutdown::TMainFormShutdown(IMainFormHost& host, TCegesDM& dm)
    : m_host(host)
    , m_dm(dm) {}

QStringList TMainFormShutdown::BackupArguments(const QString& currentLanguage,
                                               const QString& defaultLanguage) {
    // With LAN3 current and LAN2 as default the list is -L3, -R with the root, -D2; with LAN1
    // current it is empty whatever the default.
    const int current = languageNumber(currentLanguage);
    if (current == 1)
        return {};
    QStringList args = {QStringLiteral("-L%1").arg(current), QStringLiteral("-RSoftware\\Corvantis\\")};
    const int def = languageNumber(defaultLanguage);
    if (def != 1)
        args << QStringLiteral("-D%1").arg(def);
    return args;
}

bool TMainFormShutdown::FormCloseQuery() {
    // 1.
    TAblakParamSettings layout;
    // Loaded first, so that whatever ReadFormBounds leaves alone is written back unchanged.
    AblakParamRoutines().GetSettings(QStringLiteral("Főablak"), layout);
    TAblakParamRoutines::ReadFormBounds(m_host.HostWindow(), layout);
    AblakParamRoutines().PutSettings(QStringLiteral("Főablak"), layout);
    AblakParamRoutines().Save();
    // 2.
    const int page = m_host.ActiveRibbonPage();
    if (page >= 0 && m_dm.IsCompanyConnected())
        WriteCompanySetting(QStringLiteral("RibbonIndex"), QString::number(page));
    // 3.
    if (ReceiptInProgress) {
        const QString key = QStringLiteral("msgPGEPAktivBezarKerdes");
        // The question comes only while a receipt is being issued; any answer but yes stops the
        // close.
        if (ReceiptInProgress() && AskQuestion(MessageText::keyedText(key, m_host.Text(key))) != mrYes)
            return false;
        if (CloseCashRegister)
            CloseCashRegister();
    }
    // 4.
    if (FlagTextToBool(ReadRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Adatmentes"),
                                          QStringLiteral("0")))) {
        QString path;
        try {
            path = Registry::read(Hive::LocalMachine, RegistrySettingsPath(QString()),
                                  QStringLiteral("Gatekeeper útvonal"))
                       .value_or(QString());
        } catch (const std::exception&) {
            // The path stays empty after this message, so the backup is skipped and the window
            // still closes.
            ShowError(MessageText::keyedText(QStringLiteral("msgRegHiba"),
                                             m_host.Text(QStringLiteral("msgRegHiba"))));
        }
        if (!path.isEmpty()) {
            const QString program = QFileInfo(path).absolutePath() + QLatin1Char('/') + BackupProgramName();
            // Cleared so that an older error is not reported; if the failed start sets none,
            // ENOENT stands in.
            errno = 0;
            if (!processRunner().startDetached(program, BackupArguments(CurrentLanguage(), BaseLanguage()),
                                               QString()))
                throw ECorvantis(MessageText(QString::fromLocal8Bit(std::strerror(errno ? errno : ENOENT)) +
                                             QStringLiteral(" (") + program + QLatin1Char(')')));
        }
    }
    return true;
}

} // namespace cv
