// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TModuleSet.h"

#include "common/ProgramRoutines.h"
#include "modules/ledgerpost/IFeladWizard.h"
#include "platform/ExceptionLog.h"
#include "platform/ModuleRegistry.h"
#include "shell/ModuleAdapters.h"
#include "shell/TModulHibaForm.h"

#include <climits>

namespace cv {

// Creates the optional modules from a fixed table and keeps the objects by module id. Create drops
// the previous object, checks the version, lets the module's adapter build the object, then sets
// the availability flags and registers the module with SysInfo; a failure on the way to the object
// returns false instead of raising. LogEvent and the notification methods reach the modules
// through the hooks in ModuleAdapters. SysInfo stands first in the table because a module is
// registered only when SysInfo already exists, so creation should follow the table's order.
const QList<ModuleSpec>& TModuleSet::Table() {
    static const QList<ModuleSpec> table = {
        {ModuleId::SysInfo, 19, QStringLiteral("{41C155DD-6895-462E-8D7B-1922C9FD7355}"), 0, 0, QString(),
         false},
        {ModuleId::Journal, 20, QStringLiteral("{A6B1E5A2-D1B9-40A7-B59E-EE5CE3B76912}"), 65, 165,
         QStringLiteral("msgHibaEsemenynaploModul"), true},
        {ModuleId::Dunning, 21, QStringLiteral("{E940757C-85F3-4CB3-8C99-0CAF6D1ACA2F}"), 82, 182,
         QStringLiteral("msgHibaDunningModul"), true},
        {ModuleId::CashLink, 22, QStringLiteral("{6BCC2861-1121-46D2-99B4-F3ADF9D38E78}"), 45, 45,
         QStringLiteral("msgHibaHaziKapcsModul"), true},
        {ModuleId::CashOnDelivery, 23, QStringLiteral("{265BD33D-8DF9-4F33-84A4-941ED9541B49}"), 0, 0,
         QString(), false},
        {ModuleId::FormPrint, 24, QStringLiteral("{B7CF9CAC-F21E-4112-AC29-320FE9F90D76}"), 37, 0,
         QStringLiteral("msgHibaNyomtatvanyModul"), true},
        {ModuleId::LedgerWizard, 29, QStringLiteral("{7D9EC79D-2E99-40ED-B21E-C66470942B38}"), 0, 0,
         QString(), false},
        {ModuleId::LedgerPosted, 29, QStringLiteral("{57EEE532-F6A5-4A89-8691-7E74127208C6}"), 0, 0,
         QString(), false},
    };
    return table;
}

const ModuleSpec& TModuleSet::Spec(ModuleId id) {
    for (const ModuleSpec& spec : Table())
        if (spec.id == id)
            return spec;
    // An id without a row gets the first one, SysInfo, instead of an error, so a new ModuleId
    // needs its own row in the table.
    return Table().first();
}

std::pair<ProgramVersion, ProgramVersion> TModuleSet::AcceptedVersions(const ModuleSpec& spec) {
    const ProgramVersion any{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    if (spec.lowestBuild == 0 && spec.highestBuild == 0)
        return {ProgramVersion{}, any};
    // The builds are what the host accepts a module by; the other fields are the module's own.
    const auto meta = ModuleRegistry::readMetaData(ModuleRegistry::moduleFile(spec.classId));
    const ProgramVersion v = meta ? meta->version : ProgramVersion{};
    return {ProgramVersion{v.major, v.minor, v.release, spec.lowestBuild},
            ProgramVersion{v.major, v.minor, v.release, spec.highestBuild ? spec.highestBuild : INT_MAX}};
}

TModuleSet::Adapters& TModuleSet::ModuleAdapters() {
    // Filled at the first call and then shared by all instances; the returned reference lets
    // callers change the hooks.
    static Adapters adapters = ShellModuleAdapters();
    return adapters;
}

bool TModuleSet::Create(ModuleId id, TModulHibaForm* errors, const QString& displayName) {
    // Releasing first also resets the flags, so a failed second creation leaves the module
    // unavailable rather than half replaced.
    Release(id);
    const ModuleSpec& spec = Spec(id);
    QString reason;
    if (!CheckComServerVersion(spec.classId, spec.lowestBuild, spec.highestBuild, reason, displayName,
                               false)) {
        // The error window is optional, and rows with listsFailures off fail without a line in it.
        if (spec.listsFailures && errors)
            errors->AddError(displayName, reason);
        return false;
    }
    // A module without an adapter has no interface the host speaks yet: it is not available.
    const Creator create = ModuleAdapters().create.value(id);
    if (!create)
        return false;
    std::any object;
    try {
        object = create(spec, m_host);
    } catch (const std::exception&) {
        // A module that cannot be created or set up is simply not available.
        return false;
    }
    // An adapter can also decline without raising, by returning an empty object.
    if (!object.has_value())
        return false;
    m_objects[id] = std::move(object);
    if (id == ModuleId::Journal)
        JournalAvailable = true;
    if (id == ModuleId::Dunning)
        DunningAvailable = true;
    if (id == ModuleId::LedgerWizard) {
        const IFeladWizard* wizard = Get<IFeladWizard>(id);
        // The ledger link needs more than the object: the wizard itself must report that it is
        // active.
        LedgerLinkActive = wizard && wizard->ModulActive();
    }
    // SysInfo does not register itself. An exception during registration is swallowed and the new
    // module stays in use.
    if (id != ModuleId::SysInfo && Exists(ModuleId::SysInfo) && ModuleAdapters().registerWithSysInfo) {
        try {
            ModuleAdapters().registerWithSysInfo(*this, spec.classId);
        } catch (const std::exception&) {
        }
    }
    return true;
}

void TModuleSet::Release(ModuleId id) {
    m_objects.erase(id);
    if (id == ModuleId::Journal)
        JournalAvailable = false;
    if (id == ModuleId::Dunning)
        DunningAvailable = false;
    if (id == ModuleId::LedgerWizard)
        LedgerLinkActive = false;
}

void TModuleSet::LogEvent(quintptr window, int eventId, const QString& documentNumber, const QString& remark,
                          int type) {
    const EventWriter& writer = ModuleAdapters().eventWriter;
    // JournalAvailable is a public field, so the object and the writer are checked as well before
    // the call.
    if (!JournalAvailable || !Exists(ModuleId::Journal) || !writer)
        return;
    try {
        // The remark passes through MaskSecrets before the writer sees it.
        writer(*this, window, eventId, documentNumber, MaskSecrets(remark), type);
    } catch (const std::exception&) {
        // A failure to record is never reported to the caller.
    }
}

// The five methods from here to PassDataFolder differ only in the adapter hook they hand to
// runHook and in its argument.
void TModuleSet::NotifyLogin(const MainSession& session) const {
    runHook(ModuleAdapters().afterLogin, session);
}

void TModuleSet::NotifyCompanyEntered(const MainSession& session) const {
    runHook(ModuleAdapters().companyEntered, session);
}

void TModuleSet::PassLanguage(const QString& languageCode) const {
    runHook(ModuleAdapters().passLanguage, languageCode);
}

void TModuleSet::PassHelpFile(const QString& helpFile) const {
    runHook(ModuleAdapters().passHelpFile, helpFile);
}

void TModuleSet::PassDataFolder(const QString& folder) const {
    runHook(ModuleAdapters().passDataFolder, folder);
}

void TModuleSet::RecheckVersions(TModulHibaForm& errors,
                                 const std::function<QString(const QString&)>& displayName) const {
    // Rebuilds the list only: no module is created or released and the flags keep their values.
    // Rows that do not list failures are skipped.
    errors.Clear();
    for (const ModuleSpec& spec : Table()) {
        if (!spec.listsFailures)
            continue;
        // Without a resolver the text key itself serves as the name.
        const QString name = displayName ? displayName(spec.displayNameKey) : spec.displayNameKey;
        QString reason;
        if (!CheckComServerVersion(spec.classId, spec.lowestBuild, spec.highestBuild, reason, name, false))
            errors.AddError(name, reason);
    }
}

} // namespace cv
