// SPDX-License-Identifier: LicenseRef-Corvantis
// The module's window members: each creates its window over the host's window, shows it modally and
// frees it before it returns.
#pragma once

#include <QString>

class QWidget;

namespace dunning {

void OpenIssueWindow(QWidget* owner, const QString& inputTable);
void OpenReminderList(QWidget* owner);
void OpenSettingsWindow(QWidget* owner);
void PreviewReminder(QWidget* owner, int reminderNumber);

} // namespace dunning
