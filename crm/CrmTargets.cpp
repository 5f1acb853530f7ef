// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/CrmTargets.h"

#include "common/ActionRegistry.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "crm/contracts/TCRM_Szerzodesrogzites.h"
#include "crm/contracts/Tcrm_szerzodeslekerd.h"
#include "crm/contracts/TfrmCRMNyomtSablon.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "crm/rights/TBCsopEngedelyForm.h"
#include "crm/rights/TfrmCrmRights.h"
#include "crm/shared/CrmPermissions.h"
#include "crm/sheet/Tcrm_ugyfelszerk.h"
#include "customers/list/TUgyfelForm.h"
#include "customers/list/TfrmEgyszerusitettUgyfelLista.h"
#include "platform/MessageService.h"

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
    // An inquiry of the company's anonymous customer (walk-in or unknown callers).
    ActionTarget anonymous;
    anonymous.run = [](const ActionUse&) {
        const int customer =
            ReadCompanySetting(QStringLiteral("Ures ugyfel kodja"), QStringLiteral("10")).toInt();
        runInquiryEditor(customer, 0, Msg::rsMegkeresesRogzitese.text(), false);
    };
    targets.registerTarget(QStringLiteral("ActNevtelenUgyfel"), std::move(anonymous));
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
