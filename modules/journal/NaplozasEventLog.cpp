// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/NaplozasEventLog.h"

#include "modules/journal/INaplozas.h"

#include <limits>

namespace journal {

namespace {

// Adapts the event-log module to the interface the login library writes to. The factory creates a
// module, passes it the library's settings and only then wraps it, so no event can be written
// through the adapter before those are set. The adapter owns the module and forwards each call to
// it.
class NaplozasEventLog final : public gatekeeper::IEventLog {
public:
    explicit NaplozasEventLog(std::unique_ptr<INaplozas> module)
        : m_module(std::move(module)) {}
    void SetFelhasznalo(const QUuid& userId) override { m_module->SetFelhasznalo(userId); }
    void SetFelhasznaloNev(bool useName, const QString& userName) override {
        // The name goes in before the switch, so the module is not told to use names while it
        // still holds the former one.
        m_module->SetFelhasznaloNev(userName);
        m_module->SetUseFelhasznaloNev(useName);
    }
    void EsemenyRogzit(QWidget* window, int eventCode, const QString& documentNumber, const QString& remark,
                       int type) override {
        m_module->EsemenyRogzit(window, eventCode, documentNumber, remark, type);
    }

private:
    std::unique_ptr<INaplozas> m_module;
};

} // namespace

std::unique_ptr<gatekeeper::IEventLog>
CreateGatekeeperEventLog(const gatekeeper::EventLogSettings& settings) {
    // Any build of the same major version speaks this interface.
    const int major = cv::build::Version().major;
    const int any = std::numeric_limits<int>::max();
    std::unique_ptr<INaplozas> module;
    try {
        module = CreateNaplozas({major, 0, 0, 0}, {major, any, any, any});
    } catch (const cv::ECorvantis&) {
        // Callers must test for nullptr; exceptions of other kinds pass through.
        return nullptr;
    }
    if (!module)
        return nullptr;
    module->SetSzamitogepnev(settings.szamitogepnev);
    module->SetDBID(settings.dbid);
    module->SetProgramId(settings.programId);
    module->SetRendszerDb(settings.rendszerDb);
    module->SetRendszerConnection(settings.connection);
    return std::make_unique<NaplozasEventLog>(std::move(module));
}

} // namespace journal
