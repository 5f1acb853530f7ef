// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/InvoiceListTargets.h"

#include "invoicelists/InvoiceListHelpers.h"
#include "invoicelists/filter/Tszamlaszuresform.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/vat/TKbontform.h"
#include "invoicelists/view/TSzamlakivetitForm.h"

#include "common/ActionRegistry.h"
#include "common/Dialogs.h"
#include "common/DocumentActions.h"
#include "common/DocumentRoutines.h"
#include "common/MainWindowServices.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

namespace cv {

namespace {

QWidget* mainWindow() {
    IMainWindowServices* services = MainWindowServices();
    return services ? services->MainWindow() : nullptr;
}

TSzamlalekerdform* list(QWidget* w) {
    return static_cast<TSzamlalekerdform*>(w);
}

void registerList(const char* action, bool incoming) {
    ActionTarget target;
    target.windowName = QStringLiteral("TSzamlalekerdform");
    target.create = []() -> QWidget* { return new TSzamlalekerdform(TCegesDM::Instance(), mainWindow()); };
    target.everyUse = [incoming](QWidget* w, const ActionUse&) {
        list(w)->SetIncomingMode(incoming);
        return true;
    };
    // A fresh list shows the invoices of the default document date, by issue date or, when the
    // company offers the fulfilment date, by fulfilment date; voided invoices are left out.
    target.prepare = [incoming](QWidget* w, const ActionUse&) {
        TSzamlalekerdform* form = list(w);
        form->InitList();
        TSzamlaSzuroAdatok& f = form->Szures->Szuro;
        const QDate today = GetDefaultDocumentDate();
        const QString offered = ReadCompanySetting(incoming ? QStringLiteral("Bejovo Datum felajanlas")
                                                            : QStringLiteral("Datum felajanlas"),
                                                   QStringLiteral("Számla kelte"));
        if (offered != QLatin1String("Számla kelte"))
            f.TeljesitesTol = f.TeljesitesIg = today;
        else
            f.KeltTol = f.KeltIg = today;
        f.Rontott = false;
        f.Storno = f.Stornirozott = true;
        if (!incoming)
            f.Kezi = true;
        form->SetFiltered(true);
    };
    target.saveListState = [](QWidget* w) { list(w)->SaveListState(); };
    target.restoreListState = [](QWidget* w) { list(w)->RestoreListState(); };
    ActionTargets().registerTarget(QString::fromLatin1(action), std::move(target));
}

// The view, the print, the voiding, the storno, the corrective invoice and a new invoice from the
// data of an outgoing invoice for the windows that only list documents: a list window of its own is
// positioned on the invoice, among the invoices of the caller's customer, and runs its own action with
// its checks and questions. An invoice window the action opens tells the caller when it closes.
class OutgoingInvoiceActions : public IDocumentKindHandler {
public:
    bool Offers(DocumentAction action) const override {
        return action == DocumentAction::View || action == DocumentAction::Print ||
               action == DocumentAction::Void || action == DocumentAction::Storno ||
               action == DocumentAction::Corrective || action == DocumentAction::NewFromData;
    }
    bool Run(DocumentAction action, const DocumentRow& row, const DocumentActionContext& context) override {
        // The docked list shares the data module's dataset: it is saved and given back as it was.
        TSzamlalekerdform* docked = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* l = qobject_cast<TSzamlalekerdform*>(w);
                l && l != m_list && l->isVisible() && !l->IsIncomingMode())
                docked = l;
        if (docked)
            docked->SaveListState();
        if (!m_list)
            m_list = new TSzamlalekerdform(TCegesDM::Instance(), context.owner);
        m_list->SetIncomingMode(false);
        m_list->InitList();
        TSzamlaSzuroAdatok& f = m_list->Szures->Szuro;
        const int customer = context.customerCode ? context.customerCode : row.customer;
        if (customer) {
            f.VevoKod = customer;
            f.VevoValasztott = true;
            f.Vevo = QString::number(customer);
        }
        m_list->Rendezes = QStringLiteral("szamlaszam");
        m_list->Refresh();
        const bool found = m_list->LocateInvoice(row.number);
        if (found) {
            switch (action) {
            case DocumentAction::View:
                m_list->SzamlaMegtekintesExecute();
                break;
            case DocumentAction::Void:
                m_list->DoRontasMeghiv();
                break;
            case DocumentAction::Storno:
                m_list->StornoExecute();
                break;
            case DocumentAction::Corrective:
            case DocumentAction::NewFromData: {
                const TSzamlaKeszitesForm* before = TSzamlaKeszitesForm::Existing();
                m_list->BizonylatKeszitExecute(action == DocumentAction::Corrective);
                if (TSzamlaKeszitesForm* editor = TSzamlaKeszitesForm::Existing();
                    editor && editor != before && context.documentsChanged)
                    QObject::connect(editor, &QObject::destroyed,
                                     [changed = context.documentsChanged] { changed(); });
                break;
            }
            default:
                m_list->ActNyomt2Execute();
                break;
            }
        }
        m_list->List().close();
        if (docked)
            docked->RestoreListState();
        return found;
    }

private:
    QPointer<TSzamlalekerdform> m_list;
};

} // namespace

void RegisterInvoiceListTargets() {
    registerList("SzamlalekerdMeghiv", false);
    registerList("BejovoSzamlaLekerdMeghiv", true);
    // The breakdown by VAT rate opens on the default document date.
    ActionTarget breakdown;
    breakdown.windowName = QStringLiteral("TKbontform");
    breakdown.create = []() -> QWidget* { return new TKbontform(mainWindow()); };
    breakdown.prepare = [](QWidget* w, const ActionUse&) {
        auto* form = static_cast<TKbontform*>(w);
        form->InitShow();
        form->Szures->Filter.from = form->Szures->Filter.to = GetDefaultDocumentDate();
        form->Filtered = true;
        form->TeljesLista->setEnabled(true);
    };
    ActionTargets().registerTarget(QStringLiteral("KbontMegHiv"), std::move(breakdown));
    DocumentActions().Register(DocumentKind::OutgoingInvoice, std::make_shared<OutgoingInvoiceActions>());
}

} // namespace cv
