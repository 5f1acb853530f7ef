// SPDX-License-Identifier: LicenseRef-Corvantis
// The cash-on-delivery form filler: a plugin of another vendor that fills the postal cash-on-delivery
// slips of outgoing invoices. The suite ships none; when a plugin is registered under the class id
// below, the main window creates it at start-up and the outgoing invoice list offers "Utánvét
// nyomtatása" and the post list, both hidden otherwise.
//
// The filler is handed the company connection (borrowed for the call, never opened or closed), the
// open company's schema, the program identifier and the numbers of the listed invoices as values,
// never as SQL text. What it does with them is its own. Members raise on failure (the host catches).
#pragma once

#include "platform/BuildConstants.h"
#include "platform/ModuleRegistry.h"

#include <QString>
#include <QStringList>
#include <QtPlugin>
#include <memory>

class QWidget;

namespace cv {
class DbConnection;
}

class IUtanvetKitoltoClass {
public:
    virtual ~IUtanvetKitoltoClass() = default;
    // Fills the cash-on-delivery forms of the invoices, in the list's order.
    virtual void FillCashOnDeliveryForms(QWidget* window, cv::DbConnection& connection,
                                         const QString& companySchema, const QString& programIdentifier,
                                         const QStringList& invoiceNumbers) = 0;
};

// The plugin's class factory: every creation makes a new object.
class IUtanvetKitoltoClassFactory {
public:
    virtual ~IUtanvetKitoltoClassFactory() = default;
    virtual std::unique_ptr<IUtanvetKitoltoClass> CreateUtanvetKitolto() = 0;
};

#define IUtanvetKitoltoClassFactory_iid "hu.corvantis.utanvet.UtanvetKitoltoClass/1.0"
Q_DECLARE_INTERFACE(IUtanvetKitoltoClassFactory, IUtanvetKitoltoClassFactory_iid)

namespace cv {

// Creates the registered filler. Raises EModuleError when none is registered or it cannot be loaded.
inline std::unique_ptr<IUtanvetKitoltoClass> CreateUtanvetKitolto(const QString& classId,
                                                                  const ProgramVersion& minVersion,
                                                                  const ProgramVersion& maxVersion) {
    return ModuleRegistry::create<IUtanvetKitoltoClassFactory>(classId, minVersion, maxVersion)
        ->CreateUtanvetKitolto();
}

} // namespace cv
