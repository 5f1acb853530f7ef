// SPDX-License-Identifier: LicenseRef-Corvantis
// The interface of the module plugin used by the tests of the plugin mechanism.
#pragma once

#include <QString>
#include <QtPlugin>

class ITestModule {
public:
    virtual ~ITestModule() = default;
    virtual QString Greet(const QString& name) const = 0;
};

#define ITestModule_iid "hu.corvantis.ITestModule/1.0"
Q_DECLARE_INTERFACE(ITestModule, ITestModule_iid)
