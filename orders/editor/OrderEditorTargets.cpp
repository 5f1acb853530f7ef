// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/editor/OrderEditorTargets.h"

#include "common/ActionRegistry.h"
#include "common/MainWindowServices.h"
#include "common/SessionState.h"
#include "core/datamodule/TCegesDM.h"
#include "orders/editor/TAjanlatKeszitesForm.h"

namespace cv {

namespace {

// Binds the three new-document actions to the same window class. The factory creates the editor
// without a kind; everyUse runs at each use of the action, sets the kind and hands over a blank
// document.
void registerEditor(const QString& action, OrderKind kind) {
    ActionTarget target;
    target.windowName = QStringLiteral("TAjanlatKeszitesForm");
    target.create = []() -> QWidget* {
        IMainWindowServices* main = MainWindowServices();
        return new TAjanlatKeszitesForm(TCegesDM::Instance(), main ? main->MainWindow() : nullptr);
    };
    target.everyUse = [kind](QWidget* window, const ActionUse&) {
        auto* editor = static_cast<TAjanlatKeszitesForm*>(window);
        // A setter called with false changes nothing, so just the one that gets true sets the
        // kind.
        editor->SetOfferMode(kind == OrderKind::Offer);
        editor->SetConfirmationMode(kind == OrderKind::Confirmation);
        editor->SetSupplierOrderMode(kind == OrderKind::SupplierOrder);
        editor->SablonDS = nullptr;
        // The flags go down before PrepareDocument, which would otherwise load from a source.
        editor->StartFromSource = editor->FromOffer = editor->FromWholeList = false;
        editor->FromProductOrderList = editor->FromInquiry = false;
        editor->LockPartnerFields(false);
        // PrepareDocument carries this currency over its reset, so it is chosen first.
        editor->SelectCurrency(Session().BaseCurrencyCode);
        editor->PrepareDocument(true);
        return true;
    };
    ActionTargets().registerTarget(action, std::move(target));
}

} // namespace

void RegisterOrderEditorTargets() {
    registerEditor(QStringLiteral("AjanlatMeghiv"), OrderKind::Offer);
    registerEditor(QStringLiteral("VevoiMegrendelesMeghiv"), OrderKind::Confirmation);
    registerEditor(QStringLiteral("SzallitoiMegrendelesMeghiv"), OrderKind::SupplierOrder);
}

} // namespace cv
