// SPDX-License-Identifier: LicenseRef-Corvantis
// Program entry of szamla: the shared routines' initialisation (language, start-up texts, the login
// library bound by name), the splash window, the central data module and the main window, whose
// creation is the whole start-up; then the message loop until the main window closes.
#include "common/CashRegisterSale.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Translation.h"
#include "core/companies/CompanyAdministrationTargets.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/CrmTargets.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "crm/sheet/CustomerSheetSave.h"
#include "customers/CustomerTargets.h"
#include "deliverynotes/DeliveryNoteTargets.h"
#include "invoicelists/InvoiceListTargets.h"
#include "invoicing/InvoicingTargets.h"
#include "orders/OrdersTargets.h"
#include "platform/BuildConstants.h"
#include "platform/LocalServer.h"
#include "platform/MessageService.h"
#include "platform/MsgDlg.h"
#include "printing/list/TUgyfelListaNyomtForm.h"
#include "products/ProductTargets.h"
#include "receipts/ReceiptTargets.h"
#include "settings/SettingsTargets.h"
#include "shell/GatekeeperBinding.h"
#include "shell/TApplication.h"
#include "shell/TMainForm.h"
#include "shell/TSplashForm.h"
#include "stock/StockTargets.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    // 1.
    cv::TApplication app(argc, argv);
    cv::TApplication::setApplicationName(QStringLiteral("szamla"));
    cv::TApplication::setApplicationVersion(cv::build::Version().toString());
    // The shared routines before the entry body: the language and its start-up texts, the login
    // library, the translators of the dialog unit.
    cv::InitializeLanguageAtStartup();
    // Qt's own dialog buttons speak the user's language only with its translator.
    QTranslator qtbase;
    const QString language = cv::CurrentLanguage();
    const QLocale::Language qtLanguage = language == QLatin1String("LAN2")   ? QLocale::English
                                         : language == QLatin1String("LAN3") ? QLocale::German
                                                                             : QLocale::Hungarian;
    if (qtLanguage != QLocale::English &&
        qtbase.load(QLocale(qtLanguage), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtbase);
    if (!cv::GatekeeperBinding::Instance().Load())
        return 1;
    cv::InstallDialogTranslator(
        [](const QString& key) { return cv::GetMessageText(key); },
        [](const QString& key, QObject* component) { return cv::GetComponentFormText(key, component); },
        [](QObject* component) { cv::TranslateComponent(component); });

    // 2. to 4.
    cv::TSplashForm splash;
    splash.ShowAndPaint();
    // When the program ends (after its windows and connections), the embedded server stops unless
    // another program of the installation still uses it.
    struct ReleaseServer {
        ~ReleaseServer() { cv::LocalServer::releaseEmbeddedUse(); }
    } releaseServer;
    cv::TCegesDM dataModule;
    // The windows behind the main window's actions.
    cv::InstallListPrinter();
    cv::RegisterCompanyAdministrationTargets();
    cv::RegisterCustomerTargets();
    cv::RegisterInvoicingTargets();
    cv::RegisterInvoiceListTargets();
    cv::RegisterSettingsTargets();
    cv::products::RegisterProductTargets();
    cv::RegisterStockTargets();
    cv::RegisterOrdersTargets();
    cv::RegisterDeliveryNoteTargets();
    cv::RegisterCrmTargets();
    cv::RegisterReceiptTargets();
    // The customer data sheet keeps the customer of a receipt being issued from change.
    cv::CustomerSheetSave::CashReceiptInProgress() = [](int customer) {
        return cv::IsCustomerOnOpenCashRegisterSale(customer);
    };
    cv::TMainForm window(dataModule);
    // The CRM's data module comes after the main window and lives as long.
    cv::TCRM_CEGESDM crmDataModule(dataModule);
    window.FormCreate(&splash);
    splash.hide();
    // 6. A start that failed has told the program to end: the message loop would end at once.
    if (cv::TerminateRequested())
        return 1;
    window.show();
    return app.exec();
}
