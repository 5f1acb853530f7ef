// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarModulClass.h"

#include "stock/ProductConditions.h"
#include "stock/inventory/CountSheet.h"
#include "stock/inventory/TLeltarmodul_LeltarivForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivekListaForm.h"
#include "stock/inventory/TLeltarmodul_osszesitoivekListaForm.h"

#include "products/list/TAruSzuresForm.h"

#include "common/ActionRegistry.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/ListFilters.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QSqlQuery>

namespace cv {

namespace {

// The product filter files criteria under this id. NewCount uses it both as CallerId and as the
// key into Saved, so the two must stay equal for the last selection to be found again.
const QString kCaller = QStringLiteral("Leltarform");

// Null when there are no main window services; the windows created by the targets below then get
// no parent.
QWidget* mainWindow() {
    IMainWindowServices* services = MainWindowServices();
    return services ? services->MainWindow() : nullptr;
}

} // namespace

// The statement is put together from lines: the fixed join ending in WHERE, the conditions of the
// criteria, then "1 = 1" with the order. Each condition added in between must therefore end in
// AND. With no condition at all the text still reads "WHERE 1 = 1" and selects every product that
// has a row in all three tables.
QList<int> TLeltarModulClass::FilteredProducts(const products::TAruSzuroAdatok& criteria) {
    QStringList sql{
        QStringLiteral("SELECT A1.KOD FROM ARU1 A1 JOIN ARU2 A2 ON A2.KOD = A1.KOD JOIN ARU3 A3 ON "
                       "A3.KOD = A1.KOD WHERE")};
    QVariantMap params;
    QStringList description;
    // Values travel as named parameters in `params`, so the text and the map must be filled
    // together and passed on together.
    AppendBoundProductConditions(criteria, sql, params, description);
    AddGroupsCondition(criteria.Csoportok, sql, QStringLiteral("A2.ACSOP"), false);
    sql << QStringLiteral("1 = 1 ORDER BY A3.MEGNEVEZES, A1.KOD");
    QSqlQuery q = DataModule().CompanyConnection().execNamed(sql.join(QLatin1Char('\n')), params);
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

bool TLeltarModulClass::OpenSheet(const QList<int>& products, bool includeZeroStock, QWidget* parent) {
    // The check runs before an editor is built, and a selection of exactly kMaxItems is refused
    // too. An empty selection passes and opens the editor without products.
    if (products.size() >= CountSheet::kMaxItems) {
        ShowWarning(Msg::MSG_TOBBMINT10000TERMEK);
        return false;
    }
    TLeltarmodul_LeltarivForm editor(parent);
    editor.NewSheet(products, includeZeroStock);
    return modalRunner().runModal(editor) == mrOk;
}

// Borrows the shared product filter: its caller id and criteria are set aside, replaced for this
// run and put back before the editor opens.
void TLeltarModulClass::NewCount(QWidget* parent) {
    products::TAruSzuresForm& filter = products::ProductFilter();
    const QString caller = filter.CallerId;
    const products::TAruSzuroAdatok kept = filter.SzuroAdatok;
    filter.CallerId = kCaller;
    filter.HelpPage = QStringLiteral("lapok_leltar_keszites.htm");
    if (filter.Saved.contains(kCaller))
        filter.SzuroAdatok = filter.Saved.value(kCaller);
    else
        products::ResetProductCriteria(filter.SzuroAdatok);
    filter.Configure(false, false, false, true, true);
    const int result = filter.Run();
    // Copied before the criteria are put back two steps below; read later, `filter.SzuroAdatok`
    // would be the previous caller's.
    const products::TAruSzuroAdatok chosen = filter.SzuroAdatok;
    // The full list and a cancel leave the remembered selection as it was.
    if (result == mrOk)
        filter.Saved[kCaller] = chosen;
    filter.CallerId = caller;
    filter.SzuroAdatok = kept;
    if (result == mrOk || result == products::TAruSzuresForm::mrTeljesLista) {
        products::TAruSzuroAdatok criteria = chosen;
        // The full list ignores whatever was entered in the filter, including the zero-stock
        // choice passed on below.
        if (result == products::TAruSzuresForm::mrTeljesLista)
            products::ResetProductCriteria(criteria);
        OpenSheet(FilteredProducts(criteria), criteria.NullasKeszlet, parent);
    }
}

void TLeltarModulClass::RegisterTargets() {
    ActionTarget newCount;
    newCount.run = [](const ActionUse&) { NewCount(mainWindow()); };
    ActionTargets().registerTarget(QStringLiteral("ActUjLeltar"), std::move(newCount));

    // The list opens on every sheet, ordered by number.
    ActionTarget list;
    list.windowName = QStringLiteral("TLeltarmodul_LeltarivekListaForm");
    list.create = []() -> QWidget* { return new TLeltarmodul_LeltarivekListaForm(mainWindow()); };
    // The cast is unchecked: `create` of the same target must go on returning exactly this window
    // type.
    list.prepare = [](QWidget* window, const ActionUse&) {
        static_cast<TLeltarmodul_LeltarivekListaForm*>(window)->InitList();
    };
    ActionTargets().registerTarget(QStringLiteral("ActKitoltoIvek"), std::move(list));

    ActionTarget summaries;
    summaries.windowName = QStringLiteral("TLeltarmodul_osszesitoivekListaForm");
    summaries.create = []() -> QWidget* { return new TLeltarmodul_osszesitoivekListaForm(mainWindow()); };
    summaries.prepare = [](QWidget* window, const ActionUse&) {
        static_cast<TLeltarmodul_osszesitoivekListaForm*>(window)->InitList();
    };
    ActionTargets().registerTarget(QStringLiteral("ActOsszesitoIvek"), std::move(summaries));
}

} // namespace cv
