// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TModuleSet.h"

#include "common/ProgramRoutines.h"
#include "platform/ExceptionLog.h"
#include "platform/ModuleRegistry.h"
#include "shell/TModulHibaForm.h"

#include <climits>

namespace cv {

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
    return Table().first();
}

TModuleSet::Adapters& TModuleSet::ModuleAdapters() {
    static Adapters adapters;
    return adapters;
}

QObject* TModuleSet::Create(ModuleId id, TModulHibaForm* errors, const QString& displayName) {
    Release(id);
    const ModuleSpec& spec = Spec(id);
    if (id == ModuleId::Journal)
        JournalAvailable = false;
    if (id == ModuleId::Dunning)
        DunningAvailable = false;
    QString reason;
    const QString& name = displayName;
    if (!CheckComServerVersion(spec.classId, spec.lowestBuild, spec.highestBuild, reason, name, false)) {
        if (spec.listsFailures && errors)
            errors->AddError(name, reason);
        return nullptr;
    }
    QObject* object = nullptr;
    try {
        // The build was checked above; the registry's own check accepts any version here.
        object = ModuleRegistry::createObject(spec.classId, ProgramVersion{},
                                              ProgramVersion{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, QString());
        if (const SetUp setUp = ModuleAdapters().setUp.value(id))
            setUp(id, object);
    } catch (const std::exception&) {
        // A module that cannot be created or set up is simply not available.
        return nullptr;
    }
    m_objects.insert(id, object);
    if (id == ModuleId::Journal)
        JournalAvailable = true;
    if (id == ModuleId::Dunning)
        DunningAvailable = true;
    if (id != ModuleId::SysInfo && ModuleAdapters().registerWithSysInfo) {
        if (QObject* sysInfo = Object(ModuleId::SysInfo)) {
            try {
                ModuleAdapters().registerWithSysInfo(sysInfo, spec.classId);
            } catch (const std::exception&) {
            }
        }
    }
    return object;
}

QObject* TModuleSet::Object(ModuleId id) const {
    return m_objects.value(id).data();
}

void TModuleSet::Release(ModuleId id) {
    m_objects.remove(id);
}

void TModuleSet::LogEvent(quintptr window, int eventId, const QString& documentNumber, const QString& remark,
                          int type) {
    QObject* journal = Object(ModuleId::Journal);
    const EventWriter& writer = ModuleAdapters().eventWriter;
    if (!JournalAvailable || !journal || !writer)
        return;
    try {
        writer(journal, window, eventId, documentNumber, MaskSecrets(remark), type);
    } catch (const std::exception&) {
        // A failure to record is never reported to the caller.
    }
}

void TModuleSet::NotifyLogin(const MainSession& session) const {
    if (ModuleAdapters().afterLogin)
        ModuleAdapters().afterLogin(*this, session);
}

void TModuleSet::NotifyCompanyEntered(const MainSession& session) const {
    if (ModuleAdapters().companyEntered)
        ModuleAdapters().companyEntered(*this, session);
}

} // namespace cv
