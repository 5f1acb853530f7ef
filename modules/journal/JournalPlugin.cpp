// SPDX-License-Identifier: LicenseRef-Corvantis
// The plugin of the event-log module: its class factory, which makes a new object per creation.
#include "modules/journal/INaplozas.h"
#include "modules/journal/TNaplozas.h"

#include <QObject>

class JournalPlugin : public QObject, public INaplozasFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID INaplozasFactory_iid FILE "journal.json")
    Q_INTERFACES(INaplozasFactory)
public:
    std::unique_ptr<INaplozas> CreateNaplozas() override { return std::make_unique<journal::TNaplozas>(); }
};

#include "JournalPlugin.moc"
