// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/InvoicingTargets.h"

#include "common/ActionRegistry.h"
#include "common/DataModule.h"
#include "common/ExchangeRates.h"
#include "common/MainWindowServices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"

#include <QDate>
#include <optional>
#include <utility>

namespace cv {

namespace {

// The invoice editor of a kind in the base currency. The currency choice of several currencies
// comes with the currency window of the invoice lists; until then the base currency is taken.
enum class EditorKind { Ordinary, Advance, Manual, Incoming };

std::optional<InvoiceFromListRequest>& pendingFromList() {
    static std::optional<InvoiceFromListRequest> request;
    return request;
}

bool prepareEditor(QWidget* window, EditorKind kind) {
    auto* editor = static_cast<TSzamlaKeszitesForm*>(window);
    IMainWindowServices* main = MainWindowServices();
    if (main) {
        main->ReadPettyCashFlags();
        SetExchangeRatePrecision(main->ReadExchangeRatePrecision());
    }
    editor->SetIncomingInvoice(kind == EditorKind::Incoming);
    editor->SetAdvanceInvoice(kind == EditorKind::Advance);
    editor->SetManualInvoice(kind == EditorKind::Manual);
    editor->SetWithoutVat(false);
    editor->CurrencyCode = Session().BaseCurrencyCode;
    editor->DocumentRate = 1;
    // The VAT amount may also be shown in a second currency ("Opcionalis AFA ...").
    editor->VatRate = 1;
    editor->VatCurrencyName = Session().BaseCurrencyName;
    if (ReadCompanySettingBool(QStringLiteral("Opcionalis AFA feltuntetese szamlan"), QStringLiteral("1")))
        editor->VatCurrencyName =
            ReadCompanySetting(QStringLiteral("Opcionalis AFA valutaneme"), Session().BaseCurrencyName);
    // Made from an invoice of the list: its currency and rates, and the source to fill from.
    const std::optional<InvoiceFromListRequest> from = std::exchange(pendingFromList(), std::nullopt);
    editor->Kind.FromInvoiceList = from.has_value();
    editor->Kind.Corrective = from && from->corrective;
    editor->SourceInvoiceNumber = from ? from->invoiceNumber : QString();
    if (from) {
        editor->SetWithoutVat(from->withoutVat);
        editor->CurrencyCode = from->currencyCode;
        editor->DocumentRate = from->documentRate;
        editor->VatRate = from->vatRate;
    }
    return true;
}

void registerEditor(const QString& action, EditorKind kind) {
    ActionTarget target;
    target.windowName = QStringLiteral("TSzamlaKeszitesForm");
    target.create = []() -> QWidget* {
        IMainWindowServices* main = MainWindowServices();
        return new TSzamlaKeszitesForm(TCegesDM::Instance(), main ? main->MainWindow() : nullptr);
    };
    target.everyUse = [kind](QWidget* window, const ActionUse&) { return prepareEditor(window, kind); };
    ActionTargets().registerTarget(action, std::move(target));
}

} // namespace

void OpenInvoiceFromList(const QString& actionName, const InvoiceFromListRequest& request, QObject* caller) {
    IMainWindowServices* main = MainWindowServices();
    if (!main)
        return;
    pendingFromList() = request;
    main->ExecuteAction(actionName, caller);
    // Not taken when the action was refused: the next ordinary invoice starts empty.
    pendingFromList().reset();
}

void RegisterInvoicingTargets() {
    registerEditor(QStringLiteral("Szamlameghiv"), EditorKind::Ordinary);
    registerEditor(QStringLiteral("ElolegSzamlaMeghiv"), EditorKind::Advance);
    registerEditor(QStringLiteral("KeziSzamlaMeghiv"), EditorKind::Manual);
    registerEditor(QStringLiteral("BejovoSzamlaMeghiv"), EditorKind::Incoming);
}

} // namespace cv
