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
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/list/CustomerListQuery.h"
#include "invoicing/currency/InvoiceCurrency.h"
#include "invoicing/dialogs/TNyitoSorszamForm.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QDate>
#include <QSqlQuery>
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
        if (kind == EditorKind::Incoming) {
            // An incoming invoice keeps its VAT in the document's currency.
            const QString name =
                DataModule()
                    .CompanyConnection()
                    .scalar(QStringLiteral("SELECT valutanem FROM valuta WHERE valutakod = ?"),
                            {from->currencyCode})
                    .toString();
            if (!name.isEmpty())
                editor->VatCurrencyName = name;
            return true;
        }
        if (ReadCompanySettingBool(QStringLiteral("Opcionalis AFA feltuntetese szamlan"),
                                   QStringLiteral("1")))
            editor->VatCurrencyName =
                ReadCompanySetting(QStringLiteral("Opcionalis AFA valutaneme"), Session().BaseCurrencyName);
        return true;
    }
    InvoiceCurrencyRequest request;
    request.incoming = kind == EditorKind::Incoming;
    request.vatRateShown = kind == EditorKind::Ordinary || kind == EditorKind::Advance;
    const std::optional<InvoiceCurrency> currency = ChooseInvoiceCurrency(request);
    if (!currency)
        return false;
    currency->ApplyTo(*editor);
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

// The customers of the customer list as it is filtered now (the shared customer query), in its
// order; empty when the list holds an inactive customer (told to the user) or nothing.
QList<int> batchCustomers() {
    SqlDataSet& list = TCegesDM::Instance().Ugyfel1;
    if (!list.isActive() || list.sqlText().trimmed().isEmpty())
        return {};
    // The list may show a customer once per address: each customer counts once, by name.
    const QString listed = CustomerListQuery::CodesSubquery(list);
    QSqlQuery q = DataModule().CompanyConnection().execNamed(
        QStringLiteral(
            "SELECT u.kod, coalesce(u.torolt, 0) FROM ugyfel1 u WHERE u.kod IN (%1) ORDER BY u.nev, u.kod")
            .arg(listed),
        CustomerListQuery::ParamsFor(listed, list.params()));
    QList<int> codes;
    while (q.next()) {
        if (q.value(1).toInt() == 1) {
            // The main window's own sentence.
            const QString text =
                GetFormText(QStringLiteral("MainForm"), QStringLiteral("msgKotegeltSzamlaInaktivUgyfel"));
            ShowError(MessageText::keyedText(
                QStringLiteral("msgKotegeltSzamlaInaktivUgyfel"),
                text.isEmpty()
                    ? QStringLiteral(
                          "A lista inaktív ügyfelet tartalmaz, ezért a kötegelt számla nem állítható ki")
                    : text));
            return {};
        }
        codes << q.value(0).toInt();
    }
    return codes;
}

// Batch invoicing over the customer list: an ordinary outgoing invoice in batch mode, the customer
// list disabled until the window is gone.
void registerBatch() {
    ActionTarget target;
    target.windowName = QStringLiteral("TSzamlaKeszitesForm");
    target.create = []() -> QWidget* {
        IMainWindowServices* main = MainWindowServices();
        return new TSzamlaKeszitesForm(TCegesDM::Instance(), main ? main->MainWindow() : nullptr);
    };
    target.everyUse = [](QWidget* window, const ActionUse& use) {
        const QList<int> customers = batchCustomers();
        if (customers.isEmpty() || !prepareEditor(window, EditorKind::Ordinary))
            return false;
        auto* editor = static_cast<TSzamlaKeszitesForm*>(window);
        editor->SetBatchMode(true);
        editor->BatchCustomers = customers;
        if (auto* caller = qobject_cast<QWidget*>(use.sender); caller && caller != window) {
            caller->setEnabled(false);
            QObject::connect(editor, &QObject::destroyed, caller, [caller] { caller->setEnabled(true); });
        }
        return true;
    };
    ActionTargets().registerTarget(QStringLiteral("ActKotegeltSzamlaKiallitas"), std::move(target));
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
    registerBatch();
    // The opening serial of a new year is asked in the invoice window's dialog.
    SetOpeningSerialDialog(AskOpeningInvoiceSerial);
}

} // namespace cv
