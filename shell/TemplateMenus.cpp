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
    const QList<QAction*> items = menu->actions();
    for (int i = 1; i < items.size(); ++i) {
        menu->removeAction(items[i]);
        delete items[i];
    }
    menu->setDefaultAction(nullptr);
}

void addItem(const TemplateMenu& m, int number, const QString& caption, int defaultNumber, bool& first) {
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
    if (m.open)
        QObject::connect(item, &QAction::triggered, item, [open = m.open, number] { open(number); });
}

int defaultOf(const TemplateMenu& m) {
    return ReadCompanySetting(m.defaultSetting, QStringLiteral("0")).toInt();
}

} // namespace

void TemplateMenus::RebuildOrderTemplateMenus(DbConnection& company, const TemplateMenu& offers,
                                              const TemplateMenu& confirmations, const TemplateMenu& orders) {
    const TemplateMenu* menus[] = {&offers, &confirmations, &orders};
    int defaults[3];
    bool first[3] = {true, true, true};
    for (int i = 0; i < 3; ++i) {
        clearAfterFirst(menus[i]->menu);
        defaults[i] = defaultOf(*menus[i]);
    }
    QSqlQuery q = company.exec(QStringLiteral("Select * from Nyomtatasisablonok ORDER BY upper(megnevezes)"));
    while (q.next()) {
        const QString kind = q.value(QStringLiteral("tipus")).toString().trimmed();
        for (int i = 0; i < 3; ++i)
            if (kind == menus[i]->kind)
                addItem(*menus[i], q.value(QStringLiteral("sorszam")).toInt(),
                        q.value(QStringLiteral("megnevezes")).toString(), defaults[i], first[i]);
    }
}

void TemplateMenus::RebuildCrmTemplateMenu(DbConnection& company, const TemplateMenu& menu) {
    clearAfterFirst(menu.menu);
    const int defaultNumber = defaultOf(menu);
    bool first = true;
    QSqlQuery q = company.exec(
        QStringLiteral("SELECT * FROM nyomtatasisablonok WHERE tipus = ? ORDER BY upper(megnevezes)"),
        {menu.kind});
    while (q.next())
        addItem(menu, q.value(QStringLiteral("sorszam")).toInt(),
                q.value(QStringLiteral("megnevezes")).toString(), defaultNumber, first);
}

} // namespace cv
