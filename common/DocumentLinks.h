// SPDX-License-Identifier: LicenseRef-Corvantis
// The document-links panel as the editors of other folders use it: an editor docks the panel into
// one of its pages, tells it the document (type and id), and saves its links inside the editor's own
// save transaction. The customers folder, which owns the panel, registers the factory; until it
// does, an editor shows its links page empty.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cv {

class IDocumentLinksPanel {
public:
    virtual ~IDocumentLinksPanel() = default;
    // The panel's widget, to dock into a page of the editor.
    virtual QWidget* Widget() = 0;
    // The document whose links the panel shows ("Termek" and the product id, ...).
    virtual void SetDocument(const QString& documentType, const QString& documentId) = 0;
    virtual void LoadLinks() = 0;
    // Rewrites the links of the set document (delete, then insert) inside the caller's transaction.
    virtual void SaveLinks() = 0;
    virtual bool LinksModified() const = 0;
};

using DocumentLinksPanelFactory = std::function<IDocumentLinksPanel*(QWidget* parent)>;
void SetDocumentLinksPanelFactory(DocumentLinksPanelFactory factory);
// A new panel, or null while no folder registered the factory.
IDocumentLinksPanel* CreateDocumentLinksPanel(QWidget* parent);

} // namespace cv
