// SPDX-License-Identifier: LicenseRef-Corvantis
// The "Sémák" drop-down menus of the ribbon: the print templates of offers, order confirmations and
// supplier orders, and of CRM contracts and inquiries. Each menu keeps its first item (a new
// template) and lists the company's templates of its kind, the default one marked.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QMenu;

namespace cv {

class DbConnection;

struct TemplateMenu {
    QMenu* menu = nullptr;
    QString kind;                         // "J", "R", "M", "C", "F"
    QString defaultSetting;               // company setting that holds the default template's number
    std::function<void(int number)> open; // opens the template editor on a template (0: a new one)
};

class TemplateMenus {
public:
    // Refills the menus from one read of NYOMTATASISABLONOK: each menu lists the templates of its
    // kind, by name; rows of other kinds are skipped.
    static void Rebuild(DbConnection& company, const QList<TemplateMenu>& menus);
};

} // namespace cv
