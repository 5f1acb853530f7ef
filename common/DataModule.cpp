// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DataModule.h"

namespace cv {

namespace {
// Holds the one pointer behind DataModule(), which raises until RegisterDataModule() has set it.
IDataModule* g_module = nullptr;
}

IDataModule& DataModule() {
    if (!g_module)
        throw EDbError(
            MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {QStringLiteral("TCegesDM")}),
            QStringLiteral("08003"));
    return *g_module;
}

bool HasDataModule() {
    return g_module != nullptr;
}
void RegisterDataModule(IDataModule* module) {
    g_module = module;
}
void UnregisterDataModule(IDataModule* module) {
    // Only the registered module clears the pointer, so a replaced one going away leaves its
    // successor in place.
    if (g_module == module)
        g_module = nullptr;
}

} // namespace cv
