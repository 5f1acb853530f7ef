// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/DunningWindows.h"

#include "modules/dunning/TDunningNyomtatasForm.h"
#include "modules/dunning/TDunningolitasokKiallitForm.h"
#include "modules/dunning/TKonfig.h"
#include "platform/MessageService.h"

namespace dunning {

void OpenIssueWindow(QWidget* owner, const QString& inputTable) {
    TDunningolitasokKiallitForm form(CompanyConnection(), inputTable, owner);
    if (!form.Prepare())
        return;
    cv::modalRunner().runModal(form);
}

// The list and the settings window come with the reminder list; until then the host keeps the
// actions that open them disabled.
void OpenReminderList(QWidget*) {}
void OpenSettingsWindow(QWidget*) {}

void PreviewReminder(QWidget* owner, int reminderNumber) {
    TDunningNyomtatasForm print(CompanyConnection());
    print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {reminderNumber}, true);
    if (print.ReminderCount() > 0)
        print.ShowPreview(owner, true);
}

} // namespace dunning
