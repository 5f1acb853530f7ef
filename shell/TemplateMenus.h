// SPDX-License-Identifier: LicenseRef-Corvantis
// The "Sémák" drop-down menus of the ribbon: the print templates of offers, order confirmations and
// supplier orders, and of CRM contracts and inquiries. Each menu keeps its first item (a new
// template) and lists the company's templates of its kind, the default one marked.
#pragma once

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
    // Refills the three order menus from one read of NYOMTATASISABLONOK; rows of other kinds are skipped.
    static void RebuildOrderTemplateMenus(DbConnection& company, const TemplateMenu& offers,
                                          const TemplateMenu& confirmations, const TemplateMenu& orders);
    // Refills one CRM menu with the templates of its kind.
    static void RebuildCrmTemplateMenu(DbConnection& company, const TemplateMenu& menu);
};

} // namespace cv
