// SPDX-License-Identifier: LicenseRef-Corvantis
// The official-form actions of a document list: one action per form the official-forms module offers
// for the list's documents, named "actNyomtatvany" followed by its position (0, 1, ...) and captioned
// with the form's name, after a separator at the end of each of the list's print menus. Building them
// again replaces the earlier ones, so a list shown twice offers each form once; an empty answer of
// the module leaves the menus as they are.
#pragma once

#include <QList>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace cv {

// `ids` receives the forms' identifiers in the actions' order; `run` gets an action's position.
// Returns whether the actions were built.
bool BuildOfficialFormActions(QWidget* window, const QList<QMenu*>& menus, const QStringList& names,
                              const QStringList& formIds, QStringList& ids, QList<QAction*>& actions,
                              const std::function<void(int)>& run);

} // namespace cv
