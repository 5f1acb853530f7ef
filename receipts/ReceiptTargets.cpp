// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/ReceiptTargets.h"

#include "common/ActionRegistry.h"
#include "common/CashRegisterSale.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/MainWindowServices.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "invoicing/sources/ReceiptSource.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "receipts/editor/Tpblokkkeszitesform.h"
#include "receipts/invoice/TfrmPGepSzamlaKeszit.h"
#include "receipts/list/TPblokkszuresform.h"
#include "receipts/list/TpblokklekerdezForm.h"
#include "receipts/register/TPgepER420MForm.h"
#include "receipts/register/TfrmPGepStatusz.h"

#include <QPointer>

namespace cv {

namespace {

// Connects the cash-register receipt windows to the main window's actions and to the hooks of the
// register link. RegisterReceiptTargets installs the invoice callbacks, the link hooks and three
// action targets, each with a window name and a factory; two of them also run a step at every use.
// The link window is looked up through Existing() and created only when there is none, so the
// settings action and the set-up hook share one. New windows get the main window as parent, or
// none while the main window services are missing.
QWidget* mainWindow() {
    IMainWindowServices* services = MainWindowServices();
    return services ? services->MainWindow() : nullptr;
}

// Returned by reference so that the caller can store a new window in it. QPointer turns null when
// the window is destroyed, so a later set-up creates another one instead of using a dead pointer.
QPointer<TfrmPGepStatusz>& statusWindow() {
    static QPointer<TfrmPGepStatusz> window;
    return window;
}

// A main-window text with its Hungarian default.
MessageText mainText(const QString& key, const QString& hungarian) {
    const QString text = GetFormText(QStringLiteral("MainForm"), key);
    return MessageText::keyedText(key, text.isEmpty() ? hungarian : text);
}

// `created` tells the caller whether this call made the window; SetUpCashRegisterLink connects
// only in that case.
TPgepER420MForm& linkWindow(bool* created = nullptr) {
    TPgepER420MForm* link = TPgepER420MForm::Existing();
    if (created)
        *created = link == nullptr;
    if (!link)
        link = new TPgepER420MForm(mainWindow());
    return *link;
}

} // namespace

void SetUpCashRegisterLink() {
    IMainWindowServices* services = MainWindowServices();
    if (!services || !services->IsCashRegisterDriverRegistered())
        return;
    // Read from the machine's settings, not the user's, with "0" as the default text, so a
    // workstation without the entry gets no link window here.
    if (!FlagTextToBool(ReadRegistryString(QStringLiteral("Beállítások\\Pénztárgép"),
                                           QStringLiteral("Active"), QStringLiteral("0"),
                                           Hive::LocalMachine)))
        return;
    bool created = false;
    TPgepER420MForm& link = linkWindow(&created);
    if (!statusWindow())
        statusWindow() = new TfrmPGepStatusz(mainWindow());
    // Done on every call, not just after creation, so the status window also follows a link window
    // that was created anew.
    statusWindow()->AttachRegister(&link);
    if (created && !link.IsConnected())
        link.Connect();
}

void RegisterReceiptTargets() {
    // Invoices from receipts go through the invoice window's own entry.
    TpblokklekerdezForm::InvoiceFromReceipts() = [](const QList<int>& receipts,
                                                    std::function<void()> closed) {
        ::cv::InvoiceFromReceipts(receipts, std::move(closed));
    };
    TfrmPGepSzamlaKeszit::IssueInvoice() = [](const QList<int>& receipts) {
        ::cv::InvoiceFromReceipts(receipts);
    };
    // The entry is a reference to a std::function, and assigning to it installs the handler. The
    // editor takes an empty one to mean that invoicing is unavailable and marks its checkbox so.
    Tpblokkkeszitesform::InvoiceFromReceipts() = [](const QList<int>& receipts) {
        ::cv::InvoiceFromReceipts(receipts);
    };
    SetCashRegisterLinkHooks({[] { SetUpCashRegisterLink(); },
                              [] {
                                  // This hook and the closing one use Existing() and not
                                  // linkWindow(), so asking or closing never creates a link
                                  // window. No window counts as no receipt in progress.
                                  TPgepER420MForm* link = TPgepER420MForm::Existing();
                                  return link && link->ReceiptInProgress();
                              },
                              [] {
                                  if (TPgepER420MForm* link = TPgepER420MForm::Existing())
                                      link->CloseConnection();
                              }});

    ActionTarget editor;
    editor.windowName = QStringLiteral("Tpblokkkeszitesform");
    editor.create = []() -> QWidget* { return new Tpblokkkeszitesform(mainWindow()); };
    // An open till and a visible cashier are needed; the editor starts a fresh receipt.
    editor.everyUse = [](QWidget* window, const ActionUse&) {
        DbConnection& db = DataModule().CompanyConnection();
        // An invalid value from scalar means that no row matched, that is, no till is open.
        if (!db.scalar(QStringLiteral("SELECT 1 FROM penztargep_kassza WHERE lezarva = 0 LIMIT 1"))
                 .isValid()) {
            ShowError(mainText(QStringLiteral("msgOsszesKasszaZarva"),
                               QStringLiteral("Az összes kassza le van zárva!")));
            return false;
        }
        if (!db.scalar(QStringLiteral("SELECT 1 FROM penztargep_penztaros WHERE lathato = 1 LIMIT 1"))
                 .isValid()) {
            ShowError(mainText(QStringLiteral("msgNincsPenztaros"),
                               QStringLiteral("Nincs megjeleníthető pénztáros!")));
            return false;
        }
        auto* form = static_cast<Tpblokkkeszitesform*>(window);
        // Only a hidden editor is reset. Using the action while the editor is open keeps the lines
        // already entered.
        if (form->isHidden())
            form->ResetReceipt();
        return true;
    };
    ActionTargets().registerTarget(QStringLiteral("PenztargepMeghiv"), std::move(editor));

    ActionTarget list;
    list.windowName = QStringLiteral("TpblokklekerdezForm");
    list.create = []() -> QWidget* { return new TpblokklekerdezForm(mainWindow()); };
    // The filter first, today to today with its option on: OK or the full list shows the list.
    list.everyUse = [](QWidget* window, const ActionUse&) {
        auto* form = static_cast<TpblokklekerdezForm*>(window);
        if (IMainWindowServices* services = MainWindowServices())
            services->ReadPettyCashFlags();
        form->InitList();
        const int result = form->Szures->Run();
        // mrOk runs the list with the filter and mrIgnore runs it in full; any other result stops
        // before the query.
        if (result != mrOk && result != mrIgnore)
            return false;
        form->FSzurt = result == mrOk;
        form->RunQuery();
        return true;
    };
    ActionTargets().registerTarget(QStringLiteral("PenztargepLekerd"), std::move(list));

    ActionTarget settings;
    settings.windowName = QStringLiteral("TPgepER420MForm");
    settings.create = []() -> QWidget* { return &linkWindow(); };
    ActionTargets().registerTarget(QStringLiteral("PenztargepBeallitMeghiv"), std::move(settings));
}

} // namespace cv
