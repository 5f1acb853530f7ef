// SPDX-License-Identifier: LicenseRef-Corvantis
// The plugin of the posting wizard (IFeladWizard): its class factory, a new object per creation.
#include "modules/ledgerpost/IFeladWizard.h"
#include "modules/ledgerpost/TFeladWizard.h"

#include <QObject>

class LedgerWizardPlugin : public QObject, public IFeladWizardFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IFeladWizardFactory_iid FILE "ledgerwizard.json")
    Q_INTERFACES(IFeladWizardFactory)
public:
    std::unique_ptr<IFeladWizard> CreateFeladWizard() override {
        return std::make_unique<ledgerpost::TFeladWizard>();
    }
};

#include "LedgerWizardPlugin.moc"
