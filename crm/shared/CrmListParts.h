// SPDX-License-Identifier: LicenseRef-Corvantis
// What the CRM's list windows share: a date range as bound conditions with its description line,
// and the list print of a list window.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QWidget;

namespace cv {

class SqlDataSet;

// The statement's conditions and bound values so far, and the description lines of its criteria.
struct CrmListConditions {
    QStringList where;
    QVariantMap params;
    QStringList description;
    // `column` from the first day to the whole last day (below the next midnight, whatever time a row
    // carries); an invalid date leaves that end open. Parameters `name`tol and `name`ig; the line is
    // `label` with the range.
    void addDateRange(const QDate& from, const QDate& to, const QString& column, const QString& name,
                      const QString& label);
};

// The list print of a list window: its dataset, caption and filter description through the list
// printer; the list's controls are held meanwhile.
struct CrmListPrint {
    QWidget* owner = nullptr;
    SqlDataSet* list = nullptr;
    QStringList filterLines;
    bool filtered = false;
    QString layoutFile; // without the language folder, as "\\crm_szerzodeslek.ini"
    QString registryKey;
    QString helpPage;
};
void PrintCrmList(const CrmListPrint& print);

} // namespace cv
