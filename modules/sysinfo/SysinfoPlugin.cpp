// SPDX-License-Identifier: LicenseRef-Corvantis
// The plugin of the module-information module: its class factory, a new object per creation.
#include "modules/sysinfo/Icv_systeminfo.h"
#include "modules/sysinfo/Tcv_systeminfo.h"

#include <QObject>

class SysinfoPlugin : public QObject, public Icv_systeminfoFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Icv_systeminfoFactory_iid FILE "sysinfo.json")
    Q_INTERFACES(Icv_systeminfoFactory)
public:
    std::unique_ptr<Icv_systeminfo> Createcv_systeminfo() override {
        return std::make_unique<sysinfo::Tcv_systeminfo>();
    }
};

#include "SysinfoPlugin.moc"
