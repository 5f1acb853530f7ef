// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/ModuleAdapters.h"

#include "common/IUtanvetKitoltoClass.h"
#include "common/Language.h"
#include "common/PettyCashLogin.h"
#include "common/ProgramRoutines.h"
#include "common/SessionState.h"
#include "core/datamodule/TCegesDM.h"
#include "modules/cashlink/IOnlinekapcsolatClass.h"
#include "modules/dunning/IDunningClass.h"
#include "modules/formprint/INyomtatvanyClass.h"
#include "modules/journal/INaplozas.h"
#include "modules/ledgerpost/IFeladWizard.h"
#include "modules/sysinfo/Icv_systeminfo.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "shell/GatekeeperBinding.h"
#include "shell/MainSession.h"

#include <QCoreApplication>
#include <QUuid>

namespace cv {

namespace {

INaplozas* journalOf(const TModuleSet& modules) {
    return modules.JournalAvailable ? modules.Get<INaplozas>(ModuleId::Journal) : nullptr;
}

// The folder of the help pages of the current language, as the modules open their topics in it.
QString helpFolder(const QString& helpFile) {
    return helpFile.isEmpty() ? QString() : AppPaths::programFolder() + QLatin1Char('/') + helpFile;
}

IDunningClass* dunningOf(const TModuleSet& modules) {
    return modules.DunningAvailable ? modules.Get<IDunningClass>(ModuleId::Dunning) : nullptr;
}

IOnlinekapcsolatClass* cashlinkOf(const TModuleSet& modules) {
    return modules.Get<IOnlinekapcsolatClass>(ModuleId::CashLink);
}

Icv_systeminfo* sysInfoOf(const TModuleSet& modules) {
    return modules.Get<Icv_systeminfo>(ModuleId::SysInfo);
}

std::any createSysInfo(const ModuleSpec& spec, const ModuleHost& host) {
    const auto [lowest, highest] = TModuleSet::AcceptedVersions(spec);
    std::shared_ptr<Icv_systeminfo> info = sysinfo::CreateSysinfo(lowest, highest);
    const QString library = GatekeeperBinding::Instance().LibraryPath();
    if (!library.isEmpty())
        info->AddModulFileName(library);
    info->AddModulFileName(QCoreApplication::applicationFilePath());
    info->SetProgramLanguage(CurrentLanguage());
    if (host.dataModule)
        info->SetRendszerConnection(&host.dataModule->RendszerConnection);
    return info;
}

std::any createJournal(const ModuleSpec& spec, const ModuleHost& host) {
    const auto [lowest, highest] = TModuleSet::AcceptedVersions(spec);
    std::shared_ptr<INaplozas> journal = journal::CreateNaplozas(lowest, highest);
    journal->SetProgramDEFLanguage(BaseLanguage());
    journal->SetProgramLanguage(CurrentLanguage());
    // The connections are handed over before they open; the module borrows them for each call.
    if (host.dataModule) {
        journal->SetRendszerConnection(&host.dataModule->RendszerConnection);
        journal->SetConnection(&host.dataModule->ADOConnection1);
    }
    journal->SetRendszerDb(build::SystemDatabaseName());
    if (host.session) {
        journal->SetSzamitogepnev(host.session->serverName);
        journal->SetAdatokUtvonal(host.session->dataFolder);
    }
    journal->SetProgramHelp(helpFolder(HelpFile()));
    journal->SetDBID(build::DatabasePrefix());
    journal->SetProgramId(build::ProgramIdentifier());
    journal->SetJelszo(QString());
    journal->SetUseFelhasznaloNev(false);
    return journal;
}

// The payment-reminder module borrows the company and system connections (handed over before they
// open) and records its events through the event-log module when that exists (created before it).
std::any createDunning(const ModuleSpec& spec, const ModuleHost& host) {
    const auto [lowest, highest] = TModuleSet::AcceptedVersions(spec);
    std::shared_ptr<IDunningClass> dunning = dunning::CreateDunning(lowest, highest);
    dunning->SetProgramAzonosito(build::ProgramIdentifier());
    if (host.dataModule) {
        dunning->SetADOConnection(&host.dataModule->ADOConnection1);
        dunning->SetRendszerADOConnection(&host.dataModule->RendszerConnection);
    }
    if (host.session)
        dunning->SetAdatokUtvonal(host.session->dataFolder);
    dunning->SetProgramHelp(helpFolder(HelpFile()));
    dunning->SetProgramDEFLanguage(BaseLanguage());
    dunning->SetProgramLanguage(CurrentLanguage());
    return dunning;
}

INyomtatvanyClass* formPrintOf(const TModuleSet& modules) {
    return modules.Get<INyomtatvanyClass>(ModuleId::FormPrint);
}

// The official-forms module borrows the company and system connections (handed over before they
// open) and reads its definition file from the data folder.
std::any createFormPrint(const ModuleSpec& spec, const ModuleHost& host) {
    const auto [lowest, highest] = TModuleSet::AcceptedVersions(spec);
    std::shared_ptr<INyomtatvanyClass> forms = formprint::CreateNyomtatvany(lowest, highest);
    forms->SetProgramAzonosito(build::ProgramIdentifier());
    if (host.dataModule) {
        forms->SetADOConnection(&host.dataModule->ADOConnection1);
        forms->SetRendszerConnection(&host.dataModule->RendszerConnection);
    }
    if (host.session)
        forms->SetAdatokUtvonal(host.session->dataFolder);
    forms->SetProgramHelp(helpFolder(HelpFile()));
    forms->SetProgramLanguage(CurrentLanguage());
    return forms;
}

// The cash-on-delivery form filler is another vendor's plugin: it is simply created; what it needs it
// is handed with each call.
std::any createCashOnDelivery(const ModuleSpec& spec, const ModuleHost&) {
    const auto [lowest, highest] = TModuleSet::AcceptedVersions(spec);
    return std::shared_ptr<IUtanvetKitoltoClass>(CreateUtanvetKitolto(spec.classId, lowest, highest));
}

// The petty-cash link borrows the company and system connections (handed over before they open); its
// event log is its own, pointed at the petty-cash program's log, and needs the event-log module at
// build 65 or later. The first login attempt to the petty-cash schemas takes the petty-cash program's
// shared password of this workstation.
std::any createCashLink(const ModuleSpec& spec, const ModuleHost& host) {
    const auto [lowest, highest] = TModuleSet::AcceptedVersions(spec);
    std::shared_ptr<IOnlinekapcsolatClass> link = cashlink::CreateOnlinekapcsolat(lowest, highest);
    link->SetProgramAzonosito(build::ProgramIdentifier());
    link->SetBelsoKomp(false);
    link->SetProgramLanguage(QStringLiteral("LAN1"));
    if (host.dataModule) {
        link->SetADOConnection(&host.dataModule->ADOConnection1);
        link->SetRendszerConnection(&host.dataModule->RendszerConnection);
    }
    link->SetRendszerDB(build::SystemDatabaseName());
    link->SetDBAzonosito(build::DatabasePrefix());
    if (host.session)
        link->SetAdatokUtvonal(host.session->dataFolder);
    link->SetProgramHelp(helpFolder(HelpFile()));
    QString shared;
    if (GatekeeperBinding::Instance().GetUresJelszo(PettyCashLogin::ProgramIdentifier, shared))
        link->SetHaziUresJelszo(shared);
    link->SetNaplozasSzuksVer(65);
    return link;
}

// The ledger-posting module gets connection texts with each call; at creation only who sends.
std::any createLedgerWizard(const ModuleSpec& spec, const ModuleHost&) {
    const auto [lowest, highest] = TModuleSet::AcceptedVersions(spec);
    std::shared_ptr<IFeladWizard> wizard = ledgerpost::CreateFeladWizard(lowest, highest);
    wizard->SetPrgID(build::ProgramIdentifier());
    wizard->SetPrgVer(build::Version().toString());
    wizard->SetRendszerDb(build::SystemDatabaseName());
    wizard->SetProgramHelp(helpFolder(HelpFile()));
    wizard->SetProgramLanguage(CurrentLanguage());
    return wizard;
}

std::any createLedgerPosted(const ModuleSpec& spec, const ModuleHost&) {
    const auto [lowest, highest] = TModuleSet::AcceptedVersions(spec);
    std::shared_ptr<IFeladottTelelek> viewer = ledgerpost::CreateFeladottTelelek(lowest, highest);
    viewer->SetProgramLanguage(CurrentLanguage());
    return viewer;
}

IFeladWizard* ledgerOf(const TModuleSet& modules) {
    return modules.Get<IFeladWizard>(ModuleId::LedgerWizard);
}

} // namespace

TModuleSet::Adapters ShellModuleAdapters() {
    TModuleSet::Adapters a;
    a.create.insert(ModuleId::SysInfo, createSysInfo);
    a.create.insert(ModuleId::Journal, createJournal);
    a.create.insert(ModuleId::Dunning, createDunning);
    a.create.insert(ModuleId::FormPrint, createFormPrint);
    a.create.insert(ModuleId::CashLink, createCashLink);
    a.create.insert(ModuleId::CashOnDelivery, createCashOnDelivery);
    a.create.insert(ModuleId::LedgerWizard, createLedgerWizard);
    a.create.insert(ModuleId::LedgerPosted, createLedgerPosted);
    a.registerWithSysInfo = [](const TModuleSet& modules, const QString& classId) {
        if (Icv_systeminfo* info = sysInfoOf(modules))
            info->AddModulCOMClass(QUuid::fromString(classId));
    };
    a.eventWriter = [](const TModuleSet& modules, quintptr, int eventId, const QString& documentNumber,
                       const QString& remark, int type) {
        // The module does not use the window.
        if (INaplozas* journal = journalOf(modules))
            journal->EsemenyRogzit(nullptr, eventId, documentNumber, remark, type);
    };
    a.afterLogin = [](const TModuleSet& modules, const MainSession& session) {
        if (IOnlinekapcsolatClass* link = cashlinkOf(modules))
            link->SetFelhasznalo(session.sessionUser);
        if (IDunningClass* dunning = dunningOf(modules)) {
            dunning->SetJournal(journalOf(modules));
            dunning->SetFelhasznalo(session.sessionUser);
        }
        if (INyomtatvanyClass* forms = formPrintOf(modules))
            forms->SetFelhasznalo(session.sessionUser);
        INaplozas* journal = journalOf(modules);
        if (!journal)
            return;
        journal->SetFelhasznalo(session.sessionUser);
        // The viewer opens its own connection under the administrator's login with his password.
        journal->SetJelszo(session.isAdministrator() ? session.password : QString());
    };
    a.companyEntered = [](const TModuleSet& modules, const MainSession& session) {
        if (IOnlinekapcsolatClass* link = cashlinkOf(modules)) {
            link->SetDBID(session.companyDatabase);
            link->SetCegnev(session.companyName);
            link->SetEv(session.year);
            link->SetAlapValutanem(Session().BaseCurrencyName);
        }
        if (IDunningClass* dunning = dunningOf(modules))
            dunning->SetDBID(session.companyDatabase);
        if (INyomtatvanyClass* forms = formPrintOf(modules))
            forms->SetDBID(session.companyDatabase);
    };
    a.passLanguage = [](const TModuleSet& modules, const QString& code) {
        if (IOnlinekapcsolatClass* link = cashlinkOf(modules))
            link->SetProgramLanguage(code);
        if (IDunningClass* dunning = dunningOf(modules))
            dunning->SetProgramLanguage(code);
        if (INyomtatvanyClass* forms = formPrintOf(modules))
            forms->SetProgramLanguage(code);
        if (INaplozas* journal = journalOf(modules))
            journal->SetProgramLanguage(code);
        if (Icv_systeminfo* info = sysInfoOf(modules))
            info->SetProgramLanguage(code);
        if (IFeladWizard* ledger = ledgerOf(modules))
            ledger->SetProgramLanguage(code);
        if (IFeladottTelelek* viewer = modules.Get<IFeladottTelelek>(ModuleId::LedgerPosted))
            viewer->SetProgramLanguage(code);
    };
    a.passHelpFile = [](const TModuleSet& modules, const QString& helpFile) {
        if (IOnlinekapcsolatClass* link = cashlinkOf(modules))
            link->SetProgramHelp(helpFolder(helpFile));
        if (IDunningClass* dunning = dunningOf(modules))
            dunning->SetProgramHelp(helpFolder(helpFile));
        if (INyomtatvanyClass* forms = formPrintOf(modules))
            forms->SetProgramHelp(helpFolder(helpFile));
        if (INaplozas* journal = journalOf(modules))
            journal->SetProgramHelp(helpFolder(helpFile));
        if (IFeladWizard* ledger = ledgerOf(modules))
            ledger->SetProgramHelp(helpFolder(helpFile));
    };
    // The payment-reminder module keeps the data folder it was created with: its list layout and
    // e-mail body lie there, not in a language's folder.
    a.passDataFolder = [](const TModuleSet& modules, const QString& folder) {
        if (INaplozas* journal = journalOf(modules))
            journal->SetAdatokUtvonal(folder);
    };
    return a;
}

} // namespace cv
