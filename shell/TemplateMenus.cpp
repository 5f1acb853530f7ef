// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TemplateMenus.h"

#include "common/SettingsStore.h"
#include "platform/DbConnection.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QSqlQuery>

namespace cv {

namespace {

// Removes every item but the first (the new template).
void clearAfterFirst(QMenu* menu) {
    // Works on a copy of the list, since removing actions changes the menu's own. The separator is
    // an action too and goes with the rest.
    const QList<QAction*> items = menu->actions();
    for (int i = 1; i < items.size(); ++i) {
        menu->removeAction(items[i]);
        delete items[i];
    }
    menu->setDefaultAction(nullptr);
}

void addItem(const TemplateMenu& m, int number, const QString& caption, int defaultNumber, bool& first) {
    // The separator comes with the first template, so a menu without templates shows just its
    // fixed item.
    if (first) {
        m.menu->addSeparator();
        first = false;
    }
    QAction* item = m.menu->addAction(caption);
    item->setObjectName(m.menu->objectName() + QString::number(number));
    item->setProperty("Tag", number);
    if (number == defaultNumber) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        m.menu->setDefaultAction(item);
    }
    // Captures copies of the callback and number, as the TemplateMenu may be gone when the item is
    // clicked.
    if (m.open)
        QObject::connect(item, &QAction::triggered, item, [open = m.open, number] { open(number); });
}

int defaultOf(const TemplateMenu& m) {
    // A missing or non-numeric setting gives 0.
    return ReadCompanySetting(m.defaultSetting, QStringLiteral("0")).toInt();
}

} // namespace

void TemplateMenus::Rebuild(DbConnection& company, const QList<TemplateMenu>& menus) {
    // Both lists run parallel to menus, sharing its index.
    QList<int> defaults;
    QList<bool> first;
    for (const TemplateMenu& m : menus) {
        clearAfterFirst(m.menu);
        defaults << defaultOf(m);
        first << true;
    }
    if (menus.isEmpty())
        return;
    QSqlQuery q = company.exec(QStringLiteral(
        "SELECT sorszam, megnevezes, tipus FROM nyomtatasisablonok ORDER BY upper(megnevezes)"));
    while (q.next()) {
        const QString kind = q.value(2).toString().trimmed();
        // Appending in query order keeps each menu sorted by name; menus with the same kind each
        // get the row.
        for (qsizetype i = 0; i < menus.size(); ++i)
            if (kind == menus[i].kind)
                addItem(menus[i], q.value(0).toInt(), q.value(1).toString(), defaults[i], first[i]);
    }
}

} // namespace cv
