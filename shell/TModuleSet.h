// SPDX-License-Identifier: LicenseRef-Corvantis
// The in-process modules the main window creates at start-up, as data: each module's class id, the
// builds it is accepted at and the display name its failure is listed under. A module whose version
// check fails is listed in the module-error window and left out; one whose creation or set-up raises
// is left out silently; the program goes on without both. How a module is created and what it is
// handed (connections, folder, language, user) is its adapter's work (ShellModuleAdapters).
#pragma once

#include "platform/BuildConstants.h"

#include <QList>
#include <QMap>
#include <QString>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace cv {

class TCegesDM;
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

// What the host hands its modules: the data module whose connections they borrow (handed over before
// they open) and the session (server, data folder, user).
struct ModuleHost {
    TCegesDM* dataModule = nullptr;
    const MainSession* session = nullptr;
};

class TModuleSet {
public:
    TModuleSet() = default;
    explicit TModuleSet(ModuleHost host)
        : m_host(host) {}
    TModuleSet(const TModuleSet&) = delete;
    TModuleSet& operator=(const TModuleSet&) = delete;

    static const QList<ModuleSpec>& Table();
    static const ModuleSpec& Spec(ModuleId id);
    // The versions a module's creation function is asked to accept: the accepted builds of the row,
    // on the major, minor and release of the registered file (any version when the row has no check).
    static std::pair<ProgramVersion, ProgramVersion> AcceptedVersions(const ModuleSpec& spec);

    // The adapters of the modules, one set per program: the shell's own (ShellModuleAdapters) unless
    // a test replaces one. A created module is kept as std::shared_ptr<its interface> in a std::any,
    // which Get<Interface>() gives back.
    //  - create: makes the module's object through the module's own creation function, within
    //    AcceptedVersions, and hands it what the host hands it at creation, in the documented order;
    //    raising leaves the module out;
    //  - registerWithSysInfo: Icv_systeminfo.AddModulCOMClass of a module created after it;
    //  - eventWriter: INaplozas.EsemenyRogzit;
    //  - afterLogin, companyEntered: what the modules learn of the session user (and the
    //    administrator's password) and of the open company;
    //  - passLanguage, passHelpFile, passDataFolder: the language code, the help file and the data
    //    folder of a language change.
    using Creator = std::function<std::any(const ModuleSpec& spec, const ModuleHost& host)>;
    using EventWriter = std::function<void(const TModuleSet& modules, quintptr window, int eventId,
                                           const QString& documentNumber, const QString& remark, int type)>;
    using SessionStep = std::function<void(const TModuleSet& modules, const MainSession& session)>;
    using TextStep = std::function<void(const TModuleSet& modules, const QString& text)>;
    struct Adapters {
        QMap<ModuleId, Creator> create;
        std::function<void(const TModuleSet& modules, const QString& classId)> registerWithSysInfo;
        EventWriter eventWriter;
        SessionStep afterLogin;
        SessionStep companyEntered;
        TextStep passLanguage;
        TextStep passHelpFile;
        TextStep passDataFolder;
    };
    static Adapters& ModuleAdapters();

    // Creates the module: the version check, the object and its set-up (its adapter), and its
    // registration with the module-information module. A failed check is listed under the display
    // name. Returns whether the module exists now.
    bool Create(ModuleId id, TModulHibaForm* errors, const QString& displayName = QString());

    // The module's object as its interface; null while the module does not exist.
    template <class Interface> Interface* Get(ModuleId id) const {
        const auto it = m_objects.find(id);
        if (it == m_objects.end())
            return nullptr;
        const auto* object = std::any_cast<std::shared_ptr<Interface>>(&it->second);
        return object ? object->get() : nullptr;
    }
    bool Exists(ModuleId id) const { return m_objects.count(id) > 0; }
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
    void PassLanguage(const QString& languageCode) const;
    void PassHelpFile(const QString& helpFile) const;
    void PassDataFolder(const QString& folder) const;
    // The version check of the modules listed at start-up, again (after a language change): the
    // failures are listed under their display names, as the caller gives them by text key.
    void RecheckVersions(TModulHibaForm& errors,
                         const std::function<QString(const QString&)>& displayName) const;

private:
    template <class Hook, class Argument> void runHook(const Hook& hook, const Argument& argument) const {
        if (hook)
            hook(*this, argument);
    }

    ModuleHost m_host;
    // The objects live as long as the main window; their code stays loaded with their plugins.
    std::map<ModuleId, std::any> m_objects;
};

} // namespace cv
