// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceEditorSettings.h"

#include "common/DataModule.h"
#include "common/SettingsStore.h"

namespace cv {

// Fetches the company connection from the shared data module on each call and reads workstation
// settings under kInvoiceEditorSettings, handing the caller's default on.
DbConnection& InvoiceEditorCompany() {
    return DataModule().CompanyConnection();
}

QString ReadInvoiceEditorSetting(const QString& name, const QString& defaultValue) {
    return ReadRegistryString(kInvoiceEditorSettings, name, defaultValue);
}

} // namespace cv
