// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DocumentActions.h"

namespace cv {

// Keeps one shared handler per document kind in an array indexed by the enum's value, so a new
// kind needs a larger array, and passes actions on to it.
void DocumentActionRegistry::Register(DocumentKind kind, std::shared_ptr<IDocumentKindHandler> handler) {
    m_handlers[int(kind)] = std::move(handler);
}

// The pointer is borrowed: replacing the handler may destroy it, which is why Run takes a shared
// copy.
IDocumentKindHandler* DocumentActionRegistry::Handler(DocumentKind kind) const {
    return m_handlers[int(kind)].get();
}

bool DocumentActionRegistry::Offers(DocumentKind kind, DocumentAction action) const {
    const IDocumentKindHandler* h = Handler(kind);
    return h && h->Offers(action);
}

bool DocumentActionRegistry::Run(DocumentAction action, const DocumentRow& row,
                                 const DocumentActionContext& context) const {
    // The handler stays alive while it runs, even if it is replaced meanwhile.
    const std::shared_ptr<IDocumentKindHandler> h = m_handlers[int(row.kind)];
    // Asks Offers again, so callers need not have done so.
    return h && h->Offers(action) && h->Run(action, row, context);
}

DocumentActionRegistry& DocumentActions() {
    static DocumentActionRegistry registry;
    return registry;
}

} // namespace cv
