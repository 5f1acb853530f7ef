// SPDX-License-Identifier: LicenseRef-Corvantis
// The plugin of the payment-reminder module: its class factory, which makes a new object per creation.
#include "modules/dunning/IDunningClass.h"
#include "modules/dunning/TDunningClass.h"

#include <QObject>

class DunningPlugin : public QObject, public IDunningClassFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IDunningClassFactory_iid FILE "dunning.json")
    Q_INTERFACES(IDunningClassFactory)
public:
    std::unique_ptr<IDunningClass> CreateDunning() override {
        return std::make_unique<dunning::TDunningClass>();
    }
};

#include "DunningPlugin.moc"
