// SPDX-License-Identifier: LicenseRef-Corvantis
// The table of the main window's actions: every action with its documented name, caption, right,
// kind and place on the ribbon or in the menus, in ribbon order. The main window creates its actions,
// its ribbon and its menus from this table, and the dispatcher reads each action's steps from it.
#pragma once

#include "common/ActionRegistry.h"

#include <QList>

namespace cv {

// Ribbon pages and their tool bars, in page order (objectName, caption, key tip).
struct RibbonPageSpec {
    QString name;
    QString caption;
    QString keyTip;
    QList<QPair<QString, QString>> toolBars; // objectName, caption
};

const QList<ActionSpec>& MainActionTable();
const ActionSpec* FindMainAction(const QString& name);
const QList<RibbonPageSpec>& MainRibbonPages();

// Places outside the ribbon pages.
inline const QString kAppMenu = QStringLiteral("AdvPreviewMenu1");
inline const QString kProductPopup = QStringLiteral("Termekpopup");
inline const QString kListToolsPage = QStringLiteral("advPageListaEszkozok");

// The quick "new document" menu: action names in order, an empty name is a separator.
const QStringList& QuickNewMenuActions();

} // namespace cv
