// SPDX-License-Identifier: LicenseRef-Corvantis
#include "testmodule/ITestModule.h"

#include <QObject>

// Answers the test interface from a Qt plugin, putting a fixed Hungarian greeting in front of the
// name it gets.
class TestModule : public QObject, public ITestModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ITestModule_iid FILE "cv_testmodule.json")
    Q_INTERFACES(ITestModule)
public:
    QString Greet(const QString& name) const override { return QStringLiteral("Szia, ") + name; }
};

#include "TestModule.moc"
