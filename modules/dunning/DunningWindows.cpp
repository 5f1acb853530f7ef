// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/DunningWindows.h"

#include "modules/dunning/TDunningBeallitForm.h"
#include "modules/dunning/TDunningNyomtatasForm.h"
#include "modules/dunning/TDunningolitasokKiallitForm.h"
#include "modules/dunning/TFizetesiFelszolitasokListaForm.h"
#include "modules/dunning/TKonfig.h"
#include "platform/MessageService.h"

namespace dunning {

// Opens the module's windows on the company connection, each with its own condition for being
// shown. The issue window appears only if Prepare() returns true, the settings window runs at
// once, and the list leaves everything to its Execute. The preview loads its data before anything
// is visible.
void OpenIssueWindow(QWidget* owner, const QString& inputTable) {
    TDunningolitasokKiallitForm form(CompanyConnection(), inputTable, owner);
    if (!form.Prepare())
        return;
    cv::modalRunner().runModal(form);
}

void OpenReminderList(QWidget* owner) {
    TFizetesiFelszolitasokListaForm::Execute(owner);
}

void OpenSettingsWindow(QWidget* owner) {
    TDunningBeallitForm form(CompanyConnection(), owner);
    cv::modalRunner().runModal(form);
}

void PreviewReminder(QWidget* owner, int reminderNumber) {
    TDunningNyomtatasForm print(CompanyConnection());
    print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {reminderNumber}, true);
    // With no reminder loaded for the number, the call returns without opening a preview.
    if (print.ReminderCount() > 0)
        print.ShowPreview(owner, true);
}

} // namespace dunning
