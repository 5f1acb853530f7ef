// SPDX-License-Identifier: LicenseRef-Corvantis
// The official-forms module "formprint": the interface its host (the main program) programs against.
// The module fills pre-printed official forms (postal and bank slips, envelopes) for the customers of
// the documents the host hands it in a session table; what each form looks like is described in the
// definition file nyomtatvany.ini of the data folder, read afresh by every call.
//
// The host hands the object its connections before it opens them; the module borrows them for each
// call and never opens or closes them. The settings are kept process-wide. Members raise ECorvantis
// on failure (the host catches).
#pragma once

#include "common/MainWindowServices.h"
#include "platform/BuildConstants.h"
#include "platform/ModuleRegistry.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtPlugin>
#include <memory>

class QWidget;

namespace cv {
class DbConnection;
}

class INyomtatvanyClass {
public:
    virtual ~INyomtatvanyClass() = default;

    virtual void SetADOConnection(cv::DbConnection* connection) = 0;
    virtual void SetProgramAzonosito(const QString& value) = 0;
    virtual void SetFelhasznalo(const QUuid& userId) = 0;
    virtual void SetAdatokUtvonal(const QString& value) = 0;
    virtual void SetProgramHelp(const QString& value) = 0;
    virtual void SetDBID(const QString& value) = 0;
    // Creates the session's document table ("nyomtatvany<n>") on the company connection and gives its
    // name. The host fills it (one row per document, KIHAGYVA 0) and never has to drop it.
    virtual QString TempTableLetrehoz() = 0;
    virtual void SetBeallitTablanev(const QString& value) = 0;
    // The forms that suit the document kinds: names and identifiers at the same index; both empty
    // when none suits or the definition file is missing.
    virtual void GetNyomtatvanyNevek(QStringList& nevek, QStringList& azonositok, bool bejovo, bool kimeno,
                                     bool megrend) = 0;
    // The form-issue window over the filled table and the form; `hivoModul` names the calling list
    // ("CVZ/Kimenő számlalista", "CVZ/Bejövő számlalista").
    virtual void KiallitAblak(QWidget* hWnd, const QString& tabla, const QString& nyomtatvanyId,
                              const QString& hivoModul) = 0;
    virtual void SetRendszerConnection(cv::DbConnection* connection) = 0;
    // The LANGUAGE column of the texts ("LAN1" .. "LAN6"); empty keeps the built-in Hungarian texts.
    virtual void SetProgramLanguage(const QString& code) = 0;
    virtual void SetUgyfelekFulLatszikANyomtatvanyKiallitFormon(bool shown) = 0;
};

// The plugin's class factory: every creation makes a new object.
class INyomtatvanyClassFactory {
public:
    virtual ~INyomtatvanyClassFactory() = default;
    virtual std::unique_ptr<INyomtatvanyClass> CreateNyomtatvany() = 0;
};

#define INyomtatvanyClassFactory_iid "hu.corvantis.formprint.NyomtatvanyClass/1.0"
Q_DECLARE_INTERFACE(INyomtatvanyClassFactory, INyomtatvanyClassFactory_iid)

namespace formprint {

// The class id under which the machine settings name the module's plugin file.
inline constexpr const char* kFormprintClassId = "{B7CF9CAC-F21E-4112-AC29-320FE9F90D76}";

// Creates a new object of the registered module. Raises EModuleError when it is not registered, not
// loadable or its version lies outside the range.
inline std::unique_ptr<INyomtatvanyClass> CreateNyomtatvany(const cv::ProgramVersion& minVersion,
                                                            const cv::ProgramVersion& maxVersion) {
    return cv::ModuleRegistry::create<INyomtatvanyClassFactory>(QString::fromLatin1(kFormprintClassId),
                                                                minVersion, maxVersion)
        ->CreateNyomtatvany();
}

// The program's module, which the main window created; null when it was not.
inline INyomtatvanyClass* ProgramForms() {
    cv::IMainWindowServices* services = cv::MainWindowServices();
    return services ? services->FormPrint() : nullptr;
}

// The forms of the program's module that suit the documents; false without the module, when it fails
// or when it offers none.
inline bool ProgramFormNames(bool incoming, bool outgoing, bool orders, QStringList& names,
                             QStringList& ids) {
    INyomtatvanyClass* forms = ProgramForms();
    if (!forms)
        return false;
    try {
        forms->GetNyomtatvanyNevek(names, ids, incoming, outgoing, orders);
    } catch (const std::exception&) {
        return false;
    }
    return !names.isEmpty() && names.size() == ids.size();
}

} // namespace formprint
