// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/ReportLinks.h"

#include "common/NotificationHub.h"
#include "invoicelists/list/TSzamlalekerdform.h"

#include <QApplication>

namespace cv {

// Brackets a drill-down with saving and restoring the visible invoice list, and ties report
// refreshes to document saves.
KeptInvoiceList::KeptInvoiceList() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* l = qobject_cast<TSzamlalekerdform*>(w); l && l->isVisible())
            m_list = l;
    if (m_list)
        m_list->SaveListState();
}

KeptInvoiceList::~KeptInvoiceList() {
    // The guarded pointer is null if the list was destroyed in the meantime, and nothing is
    // restored then.
    if (m_list)
        m_list->RestoreListState();
}

void WatchDocumentSaves(QObject* receiver, const std::function<void()>& refresh) {
    Notifications().subscribe<note::DocumentSaved>(receiver,
                                                   [refresh](const note::DocumentSaved&) { refresh(); });
}

} // namespace cv
