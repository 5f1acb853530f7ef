// SPDX-License-Identifier: LicenseRef-Corvantis
// The "Felhasználói felület" tab of the small editors: the panels pnlLAN1..6 with their labels and the
// name edits edtLAN1..6 of a name column in every language. Only the configured languages other than
// the current one are shown, the tab only with more than one language; the current language's edit
// follows the editor's own name edit.
#pragma once

#include <QString>
#include <QVariantMap>
#include <array>

class QLineEdit;
class QTabWidget;

namespace cv {

// Adds the tab; edits[n - 1] is the edit of language n.
void AddLanguageNamesPage(QTabWidget* tabs, QLineEdit* currentNameEdit, int maxLength, const QVariantMap& row,
                          const QString& baseColumn, std::array<QLineEdit*, 6>& edits);
// The names as typed: the current language's from its own edit, the others from the tab.
void ReadLanguageNames(QLineEdit* currentNameEdit, const std::array<QLineEdit*, 6>& edits,
                       const QString& baseColumn, QVariantMap& row);

} // namespace cv
