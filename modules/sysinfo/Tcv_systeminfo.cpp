// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/sysinfo/Tcv_systeminfo.h"

#include "common/ModuleLanguage.h"
#include "modules/sysinfo/TCvSysModulForm.h"
#include "modules/sysinfo/TModulInfo.h"
#include "platform/MessageService.h"

namespace sysinfo {

namespace {
// Passes registrations on to the process-wide module list and shows that list in a modal window.
// The language code is a static here, so setting it through one object changes it for all of them,
// while the connection belongs to the single object. Both are read when the window is opened, so a
// later change takes effect at the next opening.
QString& languageCode() {
    static QString code;
    return code;
}
} // namespace

QString Tcv_systeminfo::ProgramLanguage() {
    return languageCode();
}

void Tcv_systeminfo::SetProgramLanguage(const QString& code) {
    languageCode() = code;
}

void Tcv_systeminfo::AddModulFileName(const QString& filename) {
    TModulInfo::Instance().AddFileName(filename);
}

void Tcv_systeminfo::AddModulCOMClass(const QUuid& classid) {
    TModulInfo::Instance().AddComClass(classid);
}

void Tcv_systeminfo::ClearModulInfo() {
    TModulInfo::Instance().Clear();
}

void Tcv_systeminfo::ShowModulWindow(QWidget* hWnd) {
    TModulInfo& list = TModulInfo::Instance();
    // The texts are read through the host's connection, which is only borrowed for this call.
    cv::ModuleLanguage language(m_rendszerConnection);
    TCvSysModulForm form(language, languageCode(), hWnd);
    form.Fill(list.Entries());
    cv::modalRunner().runModal(form);
}

} // namespace sysinfo
