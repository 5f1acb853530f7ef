// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ListPrintRequest.h"

namespace cv {

namespace {
// Keeps one print callback for the whole program in a function-local static, which stays empty,
// and so tests false, until SetListPrinter fills it.
ListPrinter& printer() {
    static ListPrinter p;
    return p;
}
} // namespace

void SetListPrinter(ListPrinter p) {
    printer() = std::move(p);
}

bool HasListPrinter() {
    return static_cast<bool>(printer());
}

void PrintList(const ListPrintRequest& request) {
    if (printer())
        printer()(request);
}

} // namespace cv
