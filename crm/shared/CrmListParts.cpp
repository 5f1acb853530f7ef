// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/shared/CrmListParts.h"

#include "common/ListFilters.h"
#include "common/ListPrintRequest.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"

#include <QWidget>

namespace cv {

// Builds the date conditions of a list's query and starts its print. A range adds its SQL text,
// bound values and description line together, so the three stay in step; with both dates invalid
// it adds nothing. The column goes into the SQL as text and must come from code, and each range
// needs its own name, or its values replace the earlier ones.
void CrmListConditions::addDateRange(const QDate& from, const QDate& to, const QString& column,
                                     const QString& name, const QString& label) {
    if (!from.isValid() && !to.isValid())
        return;
    if (from.isValid()) {
        where << QStringLiteral("%1 >= :%2tol").arg(column, name);
        params.insert(name + QStringLiteral("tol"), from.startOfDay());
    }
    if (to.isValid()) {
        where << QStringLiteral("%1 < :%2ig").arg(column, name);
        params.insert(name + QStringLiteral("ig"), to.addDays(1).startOfDay());
    }
    const QString described = DescribeDateRange(from, to);
    if (!described.isEmpty())
        AddFilterDescriptionLine(description, label + QLatin1Char(' ') + described);
}

void PrintCrmList(const CrmListPrint& print) {
    ListPrintRequest r;
    r.owner = print.owner;
    r.dataOwner = print.owner;
    r.dataSetName = print.list->objectName();
    r.filterDescription = print.filterLines;
    r.title = print.owner->windowTitle();
    r.caption = print.owner->windowTitle();
    r.filtered = print.filtered;
    r.layoutFile = ResolveIniFileForLanguage(print.layoutFile);
    r.registryKey = print.registryKey;
    r.helpPage = print.helpPage;
    print.list->disableControls();
    // The destructor enables the controls again even when PrintList throws.
    struct Enable {
        SqlDataSet* list;
        ~Enable() { list->enableControls(); }
    } enable{print.list};
    PrintList(r);
}

} // namespace cv
