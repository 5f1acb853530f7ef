// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DocumentLinks.h"

namespace cv {

namespace {

// The function-local static is built on first use, so registration works even during static
// initialization; a later factory replaces the earlier one.
DocumentLinksPanelFactory& factory() {
    static DocumentLinksPanelFactory f;
    return f;
}

} // namespace

void SetDocumentLinksPanelFactory(DocumentLinksPanelFactory f) {
    factory() = std::move(f);
}

IDocumentLinksPanel* CreateDocumentLinksPanel(QWidget* parent) {
    return factory() ? factory()(parent) : nullptr;
}

} // namespace cv
