// SPDX-License-Identifier: LicenseRef-Corvantis
// The plugin of the official-forms module: its class factory, which makes a new object per creation.
#include "modules/formprint/INyomtatvanyClass.h"
#include "modules/formprint/TNyomtatvanyClass.h"

#include <QObject>

class FormprintPlugin : public QObject, public INyomtatvanyClassFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID INyomtatvanyClassFactory_iid FILE "formprint.json")
    Q_INTERFACES(INyomtatvanyClassFactory)
public:
    std::unique_ptr<INyomtatvanyClass> CreateNyomtatvany() override {
        return std::make_unique<formprint::TNyomtatvanyClass>();
    }
};

#include "FormprintPlugin.moc"
