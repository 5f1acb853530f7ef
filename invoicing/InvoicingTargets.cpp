// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/InvoicingTargets.h"

#include "common/ActionRegistry.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/DocumentNumbering.h"
#include "common/ExchangeRates.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/currency/TValutaValasztForm.h"
#include "invoicing/dialogs/TNyitoSorszamForm.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QDate>
#include <QPointer>
#include <optional>
#include <utility>

namespace cv {

namespace {

// The invoice editor of a kind. When several currencies are in use, the currency window asks the
// document's currency and rates first; cancelling it cancels the action.
enum class EditorKind { Ordinary, Advance, Manual, Incoming };

std::optional<InvoiceFromListRequest>& pendingFromList() {
    static std::optional<InvoiceFromListRequest> request;
    return request;
}

TValutaValasztForm& currencyWindow() {
    static QPointer<TValutaValasztForm> window;
    if (!window) {
        IMainWindowServices* main = MainWindowServices();
        window =
            new TValutaValasztForm(TCegesDM::Instance().ADOConnection1, main ? main->MainWindow() : nullptr);
    }
    return *window;
}

// Today's rate of the currency named, 0 when it has none.
double todaysRate(const QString& currencyName) {
    return DataModule()
        .CompanyConnection()
        .scalar(QStringLiteral("SELECT a.arfolyam FROM arfolyam a JOIN valuta v ON v.valutakod = a.valutakod "
                               "WHERE v.valutanem = ? AND CAST(a.datum AS date) = CAST(? AS date)"),
                {currencyName, QDate::currentDate().toString(Qt::ISODate)})
        .toDouble();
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
    editor->VatRate = 1;
    const std::optional<InvoiceFromListRequest> from = std::exchange(pendingFromList(), std::nullopt);
    editor->Kind.FromInvoiceList = from.has_value();
    editor->Kind.Corrective = from && from->corrective;
    editor->SourceInvoiceNumber = from ? from->invoiceNumber : QString();
    if (from) {
        // Made from an invoice of the list: its own currency and rates, no currency choice.
        editor->SetWithoutVat(from->withoutVat);
        editor->CurrencyCode = from->currencyCode;
        editor->DocumentRate = from->documentRate;
        editor->VatRate = from->vatRate;
        editor->VatCurrencyName = Session().BaseCurrencyName;
        if (ReadCompanySettingBool(QStringLiteral("Opcionalis AFA feltuntetese szamlan"),
                                   QStringLiteral("1")))
            editor->VatCurrencyName =
                ReadCompanySetting(QStringLiteral("Opcionalis AFA valutaneme"), Session().BaseCurrencyName);
        return true;
    }
    QString currencyName = Session().BaseCurrencyName;
    bool vatFree = false;
    const int currencies =
        DataModule().CompanyConnection().scalar(QStringLiteral("SELECT count(*) FROM valuta")).toInt();
    if (currencies > 1) {
        TValutaValasztForm& choice = currencyWindow();
        choice.FixedCurrency = false;
        choice.ShowVatRate = kind != EditorKind::Incoming;
        choice.BookingDate = QDate::currentDate();
        choice.cbAfanelkul->setChecked(false);
        if (modalRunner().runModal(choice) != mrOk)
            return false;
        editor->CurrencyCode = choice.CurrencyCode();
        editor->DocumentRate = choice.Rate();
        editor->VatRate = choice.VatRate();
        currencyName = choice.CurrencyName();
        vatFree = choice.VatFree();
        editor->SetWithoutVat(vatFree);
    }
    if (kind == EditorKind::Incoming) {
        editor->VatCurrencyName = currencyName;
        return true;
    }
    // The VAT amount may also be shown in a second currency ("Opcionalis AFA ...").
    editor->VatCurrencyName = Session().BaseCurrencyName;
    if (vatFree ||
        !ReadCompanySettingBool(QStringLiteral("Opcionalis AFA feltuntetese szamlan"), QStringLiteral("1"))) {
        editor->VatRate = 1;
        return true;
    }
    editor->VatRate = editor->DocumentRate;
    editor->VatCurrencyName =
        ReadCompanySetting(QStringLiteral("Opcionalis AFA valutaneme"), Session().BaseCurrencyName);
    if (editor->VatCurrencyName != currencyName && editor->VatCurrencyName != Session().BaseCurrencyName) {
        const double day = todaysRate(editor->VatCurrencyName);
        if (day <= 0) {
            ShowInformation(Msg::msgOpcionalisAfaNincsNapiArfolyam);
            return false;
        }
        editor->VatRate = editor->DocumentRate / day;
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
    // The opening serial of a new year is asked in the invoice window's dialog.
    SetOpeningSerialDialog(AskOpeningInvoiceSerial);
}

} // namespace cv
