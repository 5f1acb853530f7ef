// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/CustomerTargets.h"

#include "common/ActionRegistry.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "customers/labels/CustomerLabelReport.h"
#include "customers/labels/TEtikettForm.h"
#include "customers/list/CustomerListQuery.h"
#include "customers/list/CustomerRoutines.h"
#include "customers/list/TUgyfelForm.h"
#include "customers/list/TfrmEgyszerusitettUgyfelLista.h"
#include "customers/programs/TLicenszlekerdform.h"
#include "customers/programs/TfrmSzupportElhatLekerd.h"

#include <QAction>
#include <QApplication>

namespace cv {

namespace {

// Ties the main window's customer actions, by name, to the windows that carry them out, and offers
// the same new-customer step to the document editors. A target either creates a window or runs a
// function; the functions ask for the main window when the action is used, not at registration. A
// new customer goes to the CRM data sheet if one is installed, otherwise to the shared editor,
// where a changed LastSavedCode is the sign of a save. The customer data set Ugyfel1 is shared
// too, so newCustomer puts its query back afterwards.
QWidget* mainWindow() {
    IMainWindowServices* services = MainWindowServices();
    return services ? services->MainWindow() : nullptr;
}

void setBusy(bool busy) {
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(busy);
}

// The customer list docked as a tab, if there is one.
TUgyfelForm* openCustomerList() {
    // The search goes through all descendants of each top-level window, which is how a docked list
    // is found; a hidden list is passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* list = w->findChild<TUgyfelForm*>(QStringLiteral("UgyfelForm")); list && list->isVisible())
            return list;
    return nullptr;
}

void newCustomer() {
    // The shared list keeps the query the customer list gave it.
    SqlDataSet& list = TCegesDM::Instance().Ugyfel1;
    const QStringList sql = list.sql;
    const QVariantMap params = list.params();
    // Must be read before the next line switches the data sets on, or the closing step would have
    // no earlier state to return to.
    const bool active = TCegesDM::Instance().CustomerDatasetsActive;
    TCegesDM::Instance().SetCustomerDatasetsActive(true);
    bool saved = false;
    if (TUgyfelForm::CustomerDataSheet()) {
        saved = TUgyfelForm::CustomerDataSheet()({0, false}).listChanged;
    } else {
        TUgyfelSzerkesztesForm& editor = CustomerEditor();
        // The editor gives no result that is used here, so the last saved code is compared: 17
        // before and 18 after means that a customer was recorded, 17 both times that none was.
        const int before = editor.LastSavedCode;
        editor.CustomerCode = 0;
        editor.ResetListOnShow = true;
        editor.Run();
        saved = editor.LastSavedCode != before;
    }
    // The list is closed before its statement is exchanged, and the parameters are cleared first
    // so that none set in the meantime stays beside the restored ones.
    list.close();
    list.sql = sql;
    list.clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        list.setParam(it.key(), it.value());
    TCegesDM::Instance().SetCustomerDatasetsActive(active);
    // The visible customer list is queried again only after a save, and only once the shared data
    // set has its own statement back, because that restoring would otherwise undo the new query.
    if (saved)
        if (TUgyfelForm* customers = openCustomerList()) {
            customers->BuildFilteredQuery();
            customers->RunQuery();
        }
}

} // namespace

TUgyfelSzerkesztesForm& CustomerEditor() {
    return SharedWindow<TUgyfelSzerkesztesForm>();
}

// `code` and `name` are written only when the result is true; on false the caller's values stay as
// they were.
bool NewCustomerForDocument(int& code, QString& name) {
    if (TUgyfelForm::CustomerDataSheet()) {
        const CustomerSheetResult result = TUgyfelForm::CustomerDataSheet()({0, true});
        // OK alone is not enough: without a positive saved code there is no customer to hand to
        // the document.
        if (!result.accepted || result.savedCode <= 0)
            return false;
        code = result.savedCode;
        name = result.savedName;
        return true;
    }
    TUgyfelSzerkesztesForm& editor = CustomerEditor();
    const int before = editor.LastSavedCode;
    editor.CustomerCode = 0;
    // The editor is shared with newCustomer, which sets this flag to true, so each use has to set
    // it again before Run.
    editor.ResetListOnShow = false;
    editor.Run();
    if (editor.LastSavedCode == before || editor.LastSavedCode <= 0)
        return false;
    code = editor.LastSavedCode;
    name = editor.LastSavedName;
    return true;
}

void RegisterCustomerTargets() {
    ActionTargetRegistry& targets = ActionTargets();
    // The label window prints its sheets through the band report.
    SetLabelRenderer(RenderCustomerLabels);

    ActionTarget list;
    list.windowName = QStringLiteral("TUgyfelForm");
    list.create = []() -> QWidget* { return new TUgyfelForm(mainWindow()); };
    list.prepare = [](QWidget* w, const ActionUse&) { static_cast<TUgyfelForm*>(w)->FormShow(); };
    targets.registerTarget(QStringLiteral("UgyfelMeghiv"), std::move(list));

    ActionTarget add;
    add.run = [](const ActionUse&) {
        try {
            newCustomer();
        } catch (...) {
            // The busy state is cleared on both ways out, and the exception then travels on to
            // whoever ran the action.
            setBusy(false);
            throw;
        }
        setBusy(false);
    };
    targets.registerTarget(QStringLiteral("ActUjUgyfel"), std::move(add));

    ActionTarget labels;
    labels.run = [](const ActionUse& use) {
        TEtikettForm& form = SharedWindow<TEtikettForm>();
        // With any other sender, or none, the shared customer list and the form's document name
        // are not touched here.
        if (auto* source = qobject_cast<DataSet*>(use.sender)) {
            ShowCustomersOfList(*source, TCegesDM::Instance().Ugyfel1);
            const QString name = source->objectName();
            // The form is shared between uses, so a list with none of these three names sets an
            // empty text, replacing the name left by an earlier use.
            form.SetDocumentName(
                name == QLatin1String("SzamlaLekQuery")     ? Msg::msgUgyfelEtikettSzamlaListaAlapjan.text()
                : name == QLatin1String("VevoForgLekQuery") ? Msg::msgUgyfelEtikettVevoForgListaAlapjan.text()
                : name == QLatin1String("AjanlatLekerd") ? Msg::msgUgyfelEtikettArajanlatListaAlapjan.text()
                                                         : QString());
        }
        form.IniFileName = ResolveIniFileForLanguage(QStringLiteral("\\etikett.ini"));
        form.Run();
    };
    targets.registerTarget(QStringLiteral("EtikettAction"), std::move(labels));

    ActionTarget licenses;
    licenses.run = [](const ActionUse&) {
        // The window is kept from one use to the next. QPointer turns null when the window is
        // destroyed, for instance together with its parent, and the next use then creates a new
        // one.
        static QPointer<TLicenszlekerdform> form;
        if (!form)
            form = new TLicenszlekerdform(mainWindow());
        setBusy(true);
        try {
            form->Execute();
        } catch (...) {
            setBusy(false);
            throw;
        }
        setBusy(false);
    };
    targets.registerTarget(QStringLiteral("Actlicenszlekerd"), std::move(licenses));

    ActionTarget accrual;
    accrual.run = [](const ActionUse&) {
        // A new window for each use, destroyed as soon as Execute returns, so nothing typed into
        // it is carried over by the object.
        TfrmSzupportElhatLekerd form(mainWindow());
        form.Execute();
    };
    targets.registerTarget(QStringLiteral("actSzupportElhatarolas"), std::move(accrual));

    ActionTarget simple;
    simple.windowName = QStringLiteral("TfrmEgyszerusitettUgyfelLista");
    simple.create = []() -> QWidget* { return new TfrmEgyszerusitettUgyfelLista(mainWindow()); };
    simple.freeAfterUse = true;
    targets.registerTarget(QStringLiteral("actEgyszerusitettUgyfellista"), std::move(simple));
}

} // namespace cv
