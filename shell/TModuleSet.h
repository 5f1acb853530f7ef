// SPDX-License-Identifier: LicenseRef-Corvantis
// The in-process modules the main window creates at start-up, as data: each module's class id, the
// builds it is accepted at and the display name its failure is listed under. A module whose version
// check fails is listed in the module-error window and left out; one whose creation or set-up raises
// is left out silently; the program goes on without both. What a module is handed at its creation
// (connections, folder, language, user) is done by the set-up function its adapter registers.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace cv {

class TModulHibaForm;
struct MainSession;

enum class ModuleId {
    SysInfo,
    Journal,
    Dunning,
    CashLink,
    CashOnDelivery,
    FormPrint,
    LedgerWizard,
    LedgerPosted
};

struct ModuleSpec {
    ModuleId id;
    int step;                  // the creation step of the main window that creates it
    QString classId;           // in registry form, braces included
    int lowestBuild = 0;       // 0 and 0: no version check
    int highestBuild = 0;      // 0: no upper bound
    QString displayNameKey;    // the main window's text of the name in the module-error list
    bool listsFailures = true; // a failed check adds a line (not for an outside server)
};

class TModuleSet {
public:
    TModuleSet() = default;
    TModuleSet(const TModuleSet&) = delete;
    TModuleSet& operator=(const TModuleSet&) = delete;

    static const QList<ModuleSpec>& Table();
    static const ModuleSpec& Spec(ModuleId id);

    // What the modules' adapters register, once per program, before the main window is created: the
    // set-up of a created module (what the host hands it, in the documented order; raising leaves
    // the module out), the registration with the module-information module
    // (Icv_systeminfo.AddModulCOMClass), the event writer of the event-log module
    // (INaplozas.EsemenyRogzit), and what the modules are told after the login (the session user,
    // the administrator's password) and after a company entry (the database, company and year).
    using SetUp = std::function<void(ModuleId id, QObject* module)>;
    using EventWriter = std::function<void(QObject* journal, quintptr window, int eventId,
                                           const QString& documentNumber, const QString& remark, int type)>;
    struct Adapters {
        QMap<ModuleId, SetUp> setUp;
        std::function<void(QObject* sysInfo, const QString& classId)> registerWithSysInfo;
        EventWriter eventWriter;
        std::function<void(const TModuleSet& modules, const MainSession& session)> afterLogin;
        std::function<void(const TModuleSet& modules, const MainSession& session)> companyEntered;
    };
    static Adapters& ModuleAdapters();

    // Creates the module: the version check, the object, its set-up and its registration with the
    // module-information module. A failed check is listed under the display name. Returns the module
    // or null.
    QObject* Create(ModuleId id, TModulHibaForm* errors, const QString& displayName = QString());

    QObject* Object(ModuleId id) const;
    bool Exists(ModuleId id) const { return Object(id) != nullptr; }
    void Release(ModuleId id);

    bool JournalAvailable = false;
    bool DunningAvailable = false;
    bool LedgerLinkActive = false;

    // Records an event through the event-log module; does nothing while it is not available, and a
    // failure to record is never reported.
    void LogEvent(quintptr window, int eventId, const QString& documentNumber, const QString& remark,
                  int type);
    void NotifyLogin(const MainSession& session) const;
    void NotifyCompanyEntered(const MainSession& session) const;

private:
    // The module objects belong to their plugins and live as long as the program.
    QMap<ModuleId, QPointer<QObject>> m_objects;
};

} // namespace cv
