// SPDX-License-Identifier: LicenseRef-Corvantis
// The plugin of the download manager: its class factory, a new object per creation.
#include "modules/fetcher/IDLManager.h"
#include "modules/fetcher/TDLManager.h"

#include <QObject>

class FetcherPlugin : public QObject, public IDLManagerFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IDLManagerFactory_iid FILE "fetcher.json")
    Q_INTERFACES(IDLManagerFactory)
public:
    std::unique_ptr<IDLManager> CreateDLManager() override { return std::make_unique<fetcher::TDLManager>(); }
};

#include "FetcherPlugin.moc"
