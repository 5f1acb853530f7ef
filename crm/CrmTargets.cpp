// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/CrmTargets.h"

#include "common/ActionRegistry.h"
#include "common/CrmRoutines.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "crm/calendar/Tcrm_naptar.h"
#include "crm/contracts/TCRM_Szerzodesrogzites.h"
#include "crm/contracts/Tcrm_szerzodeslekerd.h"
#include "crm/contracts/TfrmCRMNyomtSablon.h"
#include "crm/inquiries/Tcrm_megkereseslekerd.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "crm/reports/TfrmCRMMegkerEredmLista.h"
#include "crm/reports/TfrmCRMSzerzTetelesLekerd.h"
#include "crm/reports/TfrmCRMSzerzTetelesSzures.h"
#include "crm/rights/TBCsopEngedelyForm.h"
#include "crm/rights/TfrmCrmRights.h"
#include "crm/settings/Tcrm_beallit.h"
#include "crm/shared/CrmPermissions.h"
#include "crm/sheet/Tcrm_ugyfelszerk.h"
#include "customers/list/TUgyfelForm.h"
#include "customers/list/TfrmEgyszerusitettUgyfelLista.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QPointer>
#include <QVBoxLayout>

namespace cv {

namespace {

QWidget* mainWindow() {
    IMainWindowServices* services = MainWindowServices();
    return services ? services->MainWindow() : nullptr;
}

CustomerSheetResult runSheet(const CustomerSheetRequest& request) {
    Tcrm_ugyfelszerk& sheet = CustomerDataSheet();
    sheet.CustomerCode = request.customerCode;
    sheet.OpenedFromDocument = request.fromDocument;
    sheet.SavedCustomerCode = 0;
    sheet.SavedCustomerName.clear();
    sheet.setEnabled(true);
    const int result = sheet.Run();
    CustomerSheetResult out;
    out.accepted = result == QDialog::Accepted;
    out.listChanged = sheet.CustomerListChanged || sheet.ContractsChanged;
    out.savedCode = sheet.SavedCustomerCode;
    out.savedName = sheet.SavedCustomerName;
    return out;
}

// The contract editor for one use: a new contract (code 0) or a stored one, of a preset customer or
// a customer to choose.
CrmRecordResult runContractEditor(int customerCode, int contractCode, const QString& caption,
                                  bool customerSelectable) {
    TCRM_Szerzodesrogzites& editor = ContractEditorWindow();
    editor.ContractCode = contractCode;
    editor.PresetCustomerCode = customerCode;
    editor.CustomerSelectable = customerSelectable;
    editor.CopyMode = false;
    editor.ContractChangedElsewhere = false;
    editor.CustomerDeletedElsewhere = false;
    editor.setWindowTitle(caption.isEmpty() ? editor.DefaultCaption(contractCode != 0) : caption);
    CrmRecordResult result;
    result.accepted = editor.Run() == QDialog::Accepted;
    result.closeSheet = editor.ContractChangedElsewhere || editor.CustomerDeletedElsewhere;
    return result;
}

// The inquiry editor for one use: a new inquiry (code 0) or a stored one; `customerCode` preset (the
// customer sheet's, the anonymous customer) or -1.
CrmRecordResult runInquiryEditor(int customerCode, int inquiryCode, const QString& caption, bool fromSheet) {
    Tcrm_megkeresesszerk& editor = InquiryEditorWindow();
    editor.FromList = editor.FromCalendar = editor.FromInquiryView = editor.FromContract = false;
    editor.FromCustomerSheet = fromSheet;
    editor.CustomerCode = customerCode;
    editor.ClosedAsStale = editor.CustomerDeleted = false;
    editor.StepSource = nullptr;
    editor.SourcePosition = nullptr;
    editor.setWindowTitle(caption);
    editor.LoadInquiry(inquiryCode);
    if (!fromSheet && inquiryCode == 0 && customerCode > 0)
        editor.ChooseCustomer(customerCode);
    if (fromSheet && inquiryCode != 0) {
        // "< Előző" and "Következő >" step through the sheet's inquiries.
        SqlDataSet& list = CustomerDataSheet().Inquiries().qryMegkereses;
        editor.StepSource = [&list, &editor](int step) {
            if (!(step < 0 ? list.prior() : list.next()) || list.isEmpty())
                return false;
            editor.setWindowTitle(Msg::rsMegkeresesModositasa.text());
            editor.LoadInquiry(list.fieldValue(QStringLiteral("KOD")).toInt());
            return true;
        };
        editor.SourcePosition = [&list] {
            return std::pair{list.recNo() > 1, list.recNo() < list.recordCount()};
        };
    }
    CrmRecordResult result;
    result.accepted = editor.Run() == QDialog::Accepted;
    result.closeSheet = editor.ClosedAsStale || editor.CustomerDeleted;
    return result;
}

} // namespace

void RegisterCrmTargets() {
    ActionTargetRegistry& targets = ActionTargets();

    ActionTarget rights;
    rights.run = [](const ActionUse&) {
        TfrmCrmRights window(mainWindow());
        window.Run();
    };
    targets.registerTarget(QStringLiteral("actCrmAdatbizt"), std::move(rights));

    ActionTarget groups;
    groups.run = [](const ActionUse&) {
        TBCsopEngedelyForm window(mainWindow());
        window.Run();
    };
    targets.registerTarget(QStringLiteral("ActBCsopEngedely"), std::move(groups));

    TUgyfelForm::CustomerDataSheet() = runSheet;

    // The CRM settings: made on first use and kept; every showing reads its settings afresh.
    ActionTarget settings;
    settings.windowName = QStringLiteral("Tcrm_beallit");
    settings.create = []() -> QWidget* { return new Tcrm_beallit(mainWindow()); };
    targets.registerTarget(QStringLiteral("ActCrmBeallit"), std::move(settings));

    // The contract-item list: the filter first (the contracts of today), then the list; both are made
    // for the use and go with it.
    ActionTarget contractItems;
    contractItems.run = [](const ActionUse&) {
        TfrmCRMSzerzTetelesSzures filter(mainWindow());
        TfrmCRMSzerzTetelesLekerd list(&filter, mainWindow());
        list.InitList();
        filter.SzuroAdatok.keltTol = filter.SzuroAdatok.keltIg = QDate::currentDate();
        const int result = filter.Run();
        if (result == QDialog::Rejected)
            return;
        if (result == TfrmCRMSzerzTetelesSzures::kFullListResult)
            list.ResetFilter();
        else
            list.SetFiltered(true);
        list.Run();
    };
    targets.registerTarget(QStringLiteral("actSzerzTetelesLista"), std::move(contractItems));

    // The inquiry-result report: one window in the two actions' tabs, one mode each; the mode leaving
    // a tab keeps its state for its return. Using the action of the tab that shows the report runs
    // its query again with the criteria as they stand.
    for (const auto& [name, mode] : {std::pair{"actMegkerEredmLista", InquiryResultMode::PerClerk},
                                     {"actMegkerEredmListaUgyf", InquiryResultMode::PerCustomer}}) {
        ActionTarget report;
        report.windowName = QStringLiteral("TfrmCRMMegkerEredmLista");
        report.create = []() -> QWidget* { return new TfrmCRMMegkerEredmLista(mainWindow()); };
        report.everyUse = [mode](QWidget* w, const ActionUse&) {
            auto* r = static_cast<TfrmCRMMegkerEredmLista*>(w);
            if (r->Mode == mode && r->isVisible() && !r->Columns.isEmpty())
                r->RunQuery();
            else
                r->SetCustomerMode(mode);
            return true;
        };
        report.prepare = [](QWidget* w, const ActionUse&) {
            static_cast<TfrmCRMMegkerEredmLista*>(w)->InitList();
        };
        report.saveListState = [](QWidget* w) { static_cast<TfrmCRMMegkerEredmLista*>(w)->SaveListState(); };
        report.restoreListState = [](QWidget* w) {
            static_cast<TfrmCRMMegkerEredmLista*>(w)->RestoreListState();
        };
        targets.registerTarget(QLatin1String(name), std::move(report));
    }

    ActionTarget newContract;
    newContract.run = [](const ActionUse&) { runContractEditor(0, 0, QString(), true); };
    targets.registerTarget(QStringLiteral("actUjSzerzodes"), std::move(newContract));
    ActionTarget contractList;
    contractList.windowName = QStringLiteral("Tcrm_szerzodeslekerd");
    contractList.create = []() -> QWidget* { return new Tcrm_szerzodeslekerd(mainWindow()); };
    contractList.prepare = [](QWidget* window, const ActionUse&) {
        static_cast<Tcrm_szerzodeslekerd*>(window)->InitList();
    };
    targets.registerTarget(QStringLiteral("ActCRM_SzerzodeslekerdMeghiv"), std::move(contractList));
    // The template menus of contracts and of inquiry sheets: the sender carries the template's number
    // (0 for a new one). The window is made for each opening and freed afterwards.
    for (const auto& [handler, kind] : {std::pair{"SzerzodesSablonClick", 1}, {"MegkeresesSablonClick", 0}}) {
        ActionTarget templates;
        templates.run = [kind](const ActionUse& use) {
            TfrmCRMNyomtSablon form(mainWindow());
            form.SetTemplateKind(kind);
            form.LocateTemplate(use.sender ? use.sender->property("Tag").toInt() : 0);
            modalRunner().runModal(form);
        };
        targets.registerTarget(QLatin1String(handler), std::move(templates));
    }
    Tcrm_ugyfelszerk::ContractEditor() = [](const CrmRecordRequest& request) {
        if (request.printOnly) {
            // The window is not shown: it reads the contract and prints the stored one.
            TCRM_Szerzodesrogzites& editor = ContractEditorWindow();
            editor.ContractCode = request.recordCode;
            editor.PresetCustomerCode = request.customerCode;
            editor.CustomerSelectable = false;
            editor.CopyMode = false;
            editor.LoadContract(request.recordCode);
            editor.PrintLoadedContract();
            return CrmRecordResult{};
        }
        return runContractEditor(request.customerCode, request.recordCode, request.caption, false);
    };
    ActionTarget newInquiry;
    newInquiry.run = [](const ActionUse&) {
        const QString login = DataModule().LoginUserName();
        if (!CheckCrmCreatePermission(ReadSystemUserCode(login), ReadCrmClerkPosition(login))) {
            ShowError(Msg::MSG_NINCS_JOGA_MEGKERT_ROGZITENI);
            return;
        }
        runInquiryEditor(-1, 0, Msg::rsMegkeresesRogzitese.text(), false);
    };
    targets.registerTarget(QStringLiteral("actUjMegker"), std::move(newInquiry));
    ActionTarget inquiryList;
    inquiryList.windowName = QStringLiteral("Tcrm_megkereseslekerd");
    inquiryList.create = []() -> QWidget* { return new Tcrm_megkereseslekerd(mainWindow()); };
    inquiryList.prepare = [](QWidget* window, const ActionUse&) {
        static_cast<Tcrm_megkereseslekerd*>(window)->InitList();
    };
    targets.registerTarget(QStringLiteral("ActCRM_MegkereseslekerdMEghiv"), std::move(inquiryList));
    // The day's alarms of the caller's clerk ("ClerkCode", -1 for none) in a list window of their own,
    // shown modally and freed afterwards.
    ActionTarget alarms;
    alarms.run = [](const ActionUse& use) {
        const QVariant clerk = use.sender ? use.sender->property("ClerkCode") : QVariant();
        QDialog dialog(mainWindow());
        auto* list = new Tcrm_megkereseslekerd(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(list);
        list->InitList();
        list->DailyAlarms(clerk.isValid() ? clerk.toString()
                                          : ReadCrmClerkCodeByLogin(DataModule().LoginUserName()));
        QObject::connect(list->Ablakbezarasa, &QAction::triggered, &dialog, &QDialog::accept);
        dialog.setWindowTitle(list->windowTitle());
        dialog.resize(1100, 600);
        modalRunner().runModal(dialog);
    };
    targets.registerTarget(QStringLiteral("actNapiRiasztasok"), std::move(alarms));
    // An inquiry of the company's anonymous customer (walk-in or unknown callers).
    ActionTarget anonymous;
    anonymous.run = [](const ActionUse&) {
        const int customer =
            ReadCompanySetting(QStringLiteral("Ures ugyfel kodja"), QStringLiteral("10")).toInt();
        runInquiryEditor(customer, 0, Msg::rsMegkeresesRogzitese.text(), false);
    };
    targets.registerTarget(QStringLiteral("ActNevtelenUgyfel"), std::move(anonymous));
    // The calendar: made for each opening and freed on closing; F8 in an open calendar (or in the
    // editor it opened) leaves it as it is.
    ActionTarget calendar;
    calendar.run = [](const ActionUse&) {
        static QPointer<Tcrm_naptar> shown;
        if (shown)
            return;
        Tcrm_naptar window(mainWindow());
        shown = &window;
        window.Run();
    };
    targets.registerTarget(QStringLiteral("ActNaptar"), std::move(calendar));
    Tcrm_ugyfelszerk::InquiryEditor() = [](const CrmRecordRequest& request) {
        if (request.printOnly) {
            // The window is not shown: it loads the inquiry and previews its entry sheet.
            Tcrm_megkeresesszerk& editor = InquiryEditorWindow();
            editor.FromCustomerSheet = true;
            editor.CustomerCode = request.customerCode;
            editor.LoadInquiry(request.recordCode);
            editor.PrintHistory();
            editor.FromCustomerSheet = false;
            return CrmRecordResult{};
        }
        return runInquiryEditor(request.customerCode, request.recordCode, request.caption, true);
    };
    TfrmEgyszerusitettUgyfelLista::ContractEditor() = [](int customerCode, int contractCode) {
        runContractEditor(customerCode, contractCode, QString(), false);
    };
}

} // namespace cv
