// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/storno/InvoiceStornoActions.h"

#include "common/CrmRoutines.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/WaitCursor.h"
#include "invoicelists/InvoiceListHelpers.h"
#include "invoicelists/actions/InvoiceDocumentChecks.h"
#include "invoicelists/filter/Tszamlaszuresform.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/storno/InvoiceStorno.h"
#include "invoicelists/storno/TSzamlaStornozas.h"
#include "invoicing/InvoicingTargets.h"
#include "invoicing/currency/InvoiceCurrency.h"
#include "platform/ConnectionLoss.h"
#include "platform/MessageService.h"

#include <QAction>

namespace cv {

namespace {

QString text(const TSzamlalekerdform& list, const char* field) {
    return list.List().fieldValue(QLatin1String(field)).toString().trimmed();
}

bool flag(const TSzamlalekerdform& list, const char* field) {
    return list.List().fieldValue(QLatin1String(field)).toInt() != 0;
}

void setState(QAction* action, bool enabled) {
    action->setProperty("cvOffered", enabled);
    action->setProperty("cvWaitsFor", QVariant());
    action->setToolTip(QString());
    action->setEnabled(enabled);
}

// The refusals the user reads after a failed storno; the list is read again where the data changed.
void reportFailure(TSzamlalekerdform& list, const std::exception& error) {
    if (const auto* refused = dynamic_cast<const EStornoRefused*>(&error)) {
        switch (refused->reason()) {
        case EStornoRefused::Changed:
        case EStornoRefused::StockNegative:
            list.Refresh();
            ShowWarning(refused->messageText());
            return;
        case EStornoRefused::DateAfterToday:
            ShowWarning(refused->messageText());
            ShowError(MessageText(Msg::MSG_HIBAS_STORNOZAS.text() + Msg::MSG_STORNO_SZAMLA_DBERROR.text()));
            return;
        case EStornoRefused::NoSerial:
        case EStornoRefused::NumberTooLong:
            ShowError(MessageText(Msg::MSG_HIBAS_STORNOZAS.text() + refused->message()));
            return;
        }
    }
    if (const auto* db = dynamic_cast<const EDbError*>(&error);
        db && (db->isDeadlock() || db->isSerializationFailure())) {
        ShowWarning(Msg::MSG_DEADLOCK1);
        return;
    }
    ShowError(MessageText(Msg::MSG_HIBAS_STORNOZAS.text() + LoggedUserMessageText(error)));
}

// The storno invoice printed from a list of today's invoices; the list's filter and row come back.
void printStorno(TSzamlalekerdform& list, const QString& storno, const QString& cancelled) {
    const bool filtered = list.Szurt;
    const TSzamlaSzuroAdatok kept = list.Szures->Szuro;
    const auto restore = [&] {
        list.Szures->Szuro = kept;
        list.Refresh();
        list.LocateInvoice(cancelled);
        list.SetFiltered(filtered);
        list.List().enableControls();
    };
    try {
        list.ResetFilter();
        list.Szures->Szuro.KeltTol = list.Szures->Szuro.KeltIg = QDate::currentDate();
        list.Refresh();
        list.List().disableControls();
        if (list.LocateInvoice(storno))
            list.ActNyomt2Execute();
        else
            ShowWarning(Msg::MSG_ADATOK_MAS3);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// The rates of a new invoice made from the chosen one: in a foreign currency today's, confirmed or
// recorded in the currency window on the invoice's currency and without-VAT state (both fixed); in
// the base currency 1. False when the window was cancelled (or the VAT amount's second currency has
// no rate for today, which the user was told).
bool chooseRates(InvoiceFromListRequest& request) {
    InvoiceCurrencyRequest currency;
    currency.incoming = request.incoming;
    currency.fixedCurrency = request.currencyCode;
    currency.fixedWithoutVat = request.withoutVat;
    const std::optional<InvoiceCurrency> chosen = ChooseInvoiceCurrency(currency);
    if (!chosen)
        return false;
    request.documentRate = chosen->documentRate;
    request.vatRate = chosen->vatRate;
    request.withoutVat = chosen->withoutVat;
    return true;
}

// A new incoming invoice made from the chosen one: its supplier, lines and currency; the incoming
// invoice action checks its right ("BSZAMLA_KIALLITAS").
void makeFromIncomingInvoice(TSzamlalekerdform& list) {
    if (list.HasDeletedProduct() || !list.CheckHiddenWarehouses())
        return;
    InvoiceFromListRequest request;
    request.invoiceNumber = list.CurrentKey();
    request.incoming = true;
    request.currencyCode = list.List().fieldValue(QStringLiteral("valutakod")).toInt();
    if (request.currencyCode <= 0)
        request.currencyCode = Session().BaseCurrencyCode;
    request.withoutVat = flag(list, "afanelkul");
    if (!chooseRates(request))
        return;
    OpenInvoiceFromList(QStringLiteral("BejovoSzamlaMeghiv"), request, &list);
}

} // namespace

void InvoiceStornoActions::Update(TSzamlalekerdform& list) {
    if (list.IsIncomingMode()) {
        setState(list.Storno, false);
        setState(list.Helyesbito, false);
        setState(list.BizonylatKeszit, list.HasRows());
        return;
    }
    const bool rows = list.HasRows();
    const QString kind = rows ? text(list, "tipus") : QString();
    const bool corrective = rows && flag(list, "helyesbito");
    const bool corrected = rows && !text(list, "helyesbitoszam").isEmpty();
    bool storno = rows &&
                  list.RightAny({QStringLiteral("SZAMLA_STORNO"), QStringLiteral("ELOLEGSZAMLA_STORNO")}) &&
                  list.List().fieldValue(QStringLiteral("szamlasorszam")).toInt() != 0 &&
                  kind != QLatin1String("2") && kind != QLatin1String("3") && kind != QLatin1String("4");
    if (storno && (flag(list, "storno") || !text(list, "stornoszam").isEmpty() || flag(list, "rontott") ||
                   (!corrective && corrected)))
        storno = false;
    bool correctiveOffered = false, copyOffered = false;
    if (!(rows && flag(list, "egyszerusitett"))) {
        correctiveOffered = (storno || kind == QLatin1String("4")) && !corrected;
        copyOffered = rows;
    }
    // A corrective invoice can be cancelled; the storno decides the rest.
    if (corrective && corrected)
        storno = true;
    setState(list.Storno, storno);
    setState(list.Helyesbito, correctiveOffered);
    setState(list.BizonylatKeszit, copyOffered);
}

void InvoiceStornoActions::Storno(TSzamlalekerdform& list) {
    if (!list.HasRows() || list.IsIncomingMode() || !InvoiceListActionIdle())
        return;
    const QString number = list.CurrentKey();
    const bool advance = text(list, "tipus") == QLatin1String("4");
    if (!InvoiceListHasRight(advance ? QStringLiteral("ELOLEGSZAMLA_STORNO")
                                     : QStringLiteral("SZAMLA_STORNO"))) {
        ShowNoRightMessage();
        return;
    }
    if (list.HasDeletedProduct() || !list.CheckHiddenWarehouses())
        return;
    const QVariant printable = DataModule().CompanyConnection().scalar(
        QStringLiteral("SELECT nyomtathato FROM kimeno WHERE szamlaszam = ?"), {number});
    if (!printable.isNull() && printable.toInt() == 0) {
        ShowWarning(MessageText(Msg::MSG_REGI_SZOLGALTATO_SZAMLA.text() + QStringLiteral("\n\r") +
                                Msg::MSG_REGI_STORNOZAS.text()));
        return;
    }
    const InvoiceListActionGuard idle;
    if (!idle.active())
        return;

    // The list is read again: the invoice must still be the one chosen.
    list.Refresh();
    if (!list.LocateInvoice(number)) {
        ShowWarning(Msg::MSG_SZAMLAK_VALTOZTAK);
        return;
    }
    if (const std::optional<MessageText> refused = InvoiceStorno::CheckBeforeDialog(number)) {
        ShowWarning(*refused);
        return;
    }
    if (!list.CheckAdvanceInvoiceUnused())
        return;
    auto* dialog = list.findChild<TSzamlaStornozas*>();
    if (!dialog)
        dialog = new TSzamlaStornozas(&list);
    dialog->Prepare(number, QDate::currentDate());
    if (dialog->Run() != QDialog::Accepted)
        return;

    const int customer = list.List().fieldValue(QStringLiteral("ugyfelkod")).toInt();
    StornoRequest request;
    request.invoiceNumber = number;
    request.paymentMode = dialog->ChosenPaymentMode;
    request.fulfilment = dialog->ChosenFulfilment;
    request.dueDate = dialog->ChosenDueDate;
    request.previousYear = dialog->PreviousYearChosen();
    // A lost connection goes through the program's network-failure handling, which also tells the
    // storno's number when the server, reached again, has it saved.
    StornoResult result;
    bool issued = false;
    SaveKeepingTheDocument(
        *dialog,
        [&] {
            try {
                WaitCursor wait;
                result = InvoiceStorno::Issue(request);
            } catch (const std::exception& e) {
                if (IsConnectionLost(e))
                    throw;
                reportFailure(list, e);
                return;
            }
            issued = true;
            Notifications().publish(note::DocumentSaved{QStringLiteral("STORNO"), result.number});
        },
        {QStringLiteral("kimeno"), QStringLiteral("szamlaszam"), QStringLiteral(" AND storno = 1")});
    if (!issued)
        return;
    // The customer's last purchase is its newest invoice that still stands; the cancelled one and
    // the storno no longer count. The storno stands whatever this says.
    try {
        UpdateCrmCustomerLastPurchase(customer);
    } catch (const std::exception& e) {
        if (!HandleLostConnection(e))
            ShowError(UserMessage(e));
    }
    // The payment reminders holding the cancelled invoice are no longer valid.
    if (IMainWindowServices* services = MainWindowServices(); services && services->DunningAvailable())
        services->InvalidateDunning(&list, number);
    list.Refresh();
    list.LocateInvoice(number);
    if (AskQuestion(Msg::MSG_STORNOT_NYOMTAT) == mrYes)
        printStorno(list, result.number, number);
}

void InvoiceStornoActions::MakeFromInvoice(TSzamlalekerdform& list, bool corrective) {
    if (!list.HasRows())
        return;
    if (list.IsIncomingMode()) {
        if (!corrective)
            makeFromIncomingInvoice(list);
        return;
    }
    const QString number = list.CurrentKey();
    const QString kind = text(list, "tipus");
    const bool advance = kind == QLatin1String("4");
    const QString right = advance      ? QStringLiteral("ELOLEGSZAMLA_STORNO")
                          : corrective ? QStringLiteral("SZAMLA_STORNO")
                                       : QString();
    if (!right.isEmpty() && !InvoiceListHasRight(right)) {
        ShowNoRightMessage();
        return;
    }
    if (list.HasDeletedProduct() || !list.CheckHiddenWarehouses())
        return;
    if (corrective && advance && !list.CheckAdvanceInvoiceUnused())
        return;
    if (corrective && HasCorrectingInvoice(number)) {
        ShowWarning(Msg::MSG_IDOKOZBEN_STORNOZOTT);
        return;
    }
    InvoiceFromListRequest request;
    request.invoiceNumber = number;
    request.corrective = corrective;
    request.currencyCode = list.List().fieldValue(QStringLiteral("valutakod")).toInt();
    if (request.currencyCode <= 0)
        request.currencyCode = Session().BaseCurrencyCode;
    request.withoutVat = flag(list, "afanelkul");
    if (!chooseRates(request))
        return;
    // The window of the invoice's kind: its action checks the issuing right of that kind.
    const bool manual = !corrective && (kind == QLatin1String("2") || kind == QLatin1String("3"));
    const QString action = advance  ? QStringLiteral("ElolegSzamlaMeghiv")
                           : manual ? QStringLiteral("KeziSzamlaMeghiv")
                                    : QStringLiteral("Szamlameghiv");
    OpenInvoiceFromList(action, request, &list);
}

} // namespace cv
