// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/OfficialFormActions.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace cv {

namespace {
// Rebuilds one set of form actions shared by a window and its menus, finding its own separators
// again by this object name.
const QString kSeparator = QStringLiteral("cvFormSeparator");
}

bool BuildOfficialFormActions(QWidget* window, const QList<QMenu*>& menus, const QStringList& names,
                              const QStringList& formIds, QStringList& ids, QList<QAction*>& actions,
                              const std::function<void(int)>& run) {
    // Refused before any deletion, so menus, ids and actions stay untouched; both lists are read
    // by one index.
    if (names.isEmpty() || names.size() != formIds.size())
        return false;
    // Deleting a QAction also removes it from the window and its menus.
    for (QAction* a : std::as_const(actions))
        delete a;
    actions.clear();
    ids.clear();
    for (QMenu* menu : menus) {
        if (!menu)
            continue;
        const QList<QAction*> items = menu->actions();
        for (QAction* item : items)
            if (item->objectName() == kSeparator)
                delete item;
        menu->addSeparator()->setObjectName(kSeparator);
    }
    for (int i = 0; i < names.size(); ++i) {
        ids << formIds[i];
        auto* action = new QAction(names[i], window);
        action->setObjectName(QStringLiteral("actNyomtatvany%1").arg(i));
        // Captures run by copy because the action outlives this call; the third form calls run(2),
        // matching ids[2].
        QObject::connect(action, &QAction::triggered, window, [run, i] { run(i); });
        window->addAction(action);
        for (QMenu* menu : menus)
            if (menu)
                menu->addAction(action);
        actions << action;
    }
    return true;
}

} // namespace cv
