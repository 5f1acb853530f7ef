// SPDX-License-Identifier: LicenseRef-Corvantis
// The plugin of the petty-cash link module: its class factory, which makes a new object per creation.
#include "modules/cashlink/IOnlinekapcsolatClass.h"
#include "modules/cashlink/TOnlinekapcsolatClass.h"

#include <QObject>

class CashlinkPlugin : public QObject, public IOnlinekapcsolatClassFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IOnlinekapcsolatClassFactory_iid FILE "cashlink.json")
    Q_INTERFACES(IOnlinekapcsolatClassFactory)
public:
    std::unique_ptr<IOnlinekapcsolatClass> CreateOnlinekapcsolat() override {
        return std::make_unique<cashlink::TOnlinekapcsolatClass>();
    }
};

#include "CashlinkPlugin.moc"
