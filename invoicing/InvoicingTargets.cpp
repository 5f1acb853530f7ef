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

namespace cv {

namespace {

// The invoice editor of a kind in the base currency. The currency choice of several currencies
// comes with the currency window of the invoice lists; until then the base currency is taken.
enum class EditorKind { Ordinary, Advance, Manual, Incoming };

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

void RegisterInvoicingTargets() {
    registerEditor(QStringLiteral("Szamlameghiv"), EditorKind::Ordinary);
    registerEditor(QStringLiteral("ElolegSzamlaMeghiv"), EditorKind::Advance);
    registerEditor(QStringLiteral("KeziSzamlaMeghiv"), EditorKind::Manual);
    registerEditor(QStringLiteral("BejovoSzamlaMeghiv"), EditorKind::Incoming);
}

} // namespace cv
