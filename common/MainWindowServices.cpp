// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/MainWindowServices.h"

namespace cv {

namespace {
// Not owned: nothing here deletes it, and registering another window, or null, simply replaces it.
IMainWindowServices* g_services = nullptr;
}

IMainWindowServices* MainWindowServices() {
    return g_services;
}

void SetMainWindowServices(IMainWindowServices* services) {
    g_services = services;
}

} // namespace cv
