// SPDX-License-Identifier: LicenseRef-Corvantis
// The plugin of the posted-items viewer (IFeladottTelelek): its class factory, a new object per creation.
#include "modules/ledgerpost/IFeladWizard.h"
#include "modules/ledgerpost/TFeladWizard.h"

#include <QObject>

class LedgerPostedPlugin : public QObject, public IFeladottTelelekFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IFeladottTelelekFactory_iid FILE "ledgerposted.json")
    Q_INTERFACES(IFeladottTelelekFactory)
public:
    std::unique_ptr<IFeladottTelelek> CreateFeladottTelelek() override {
        return std::make_unique<ledgerpost::TFeladottTelelek>();
    }
};

#include "LedgerPostedPlugin.moc"
