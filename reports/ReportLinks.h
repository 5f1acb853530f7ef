// SPDX-License-Identifier: LicenseRef-Corvantis
// The links of the report windows to the rest of the program: the docked invoice list keeps its
// state while a drill-down uses the data module's invoice datasets, and a showing report reads its
// rows again when a document was saved (an invoice, a settlement, a voiding).
#pragma once

#include <QPointer>
#include <functional>

class QObject;

namespace cv {

class TSzamlalekerdform;

// Saves the state of the showing invoice list (if any) and gives it back when it goes.
class KeptInvoiceList {
public:
    KeptInvoiceList();
    ~KeptInvoiceList();
    KeptInvoiceList(const KeptInvoiceList&) = delete;
    KeptInvoiceList& operator=(const KeptInvoiceList&) = delete;

private:
    QPointer<TSzamlalekerdform> m_list;
};

// Calls `refresh` when a document was saved, for as long as the receiver lives.
void WatchDocumentSaves(QObject* receiver, const std::function<void()>& refresh);

} // namespace cv
