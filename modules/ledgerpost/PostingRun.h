// SPDX-License-Identifier: LicenseRef-Corvantis
// One posting without its window: the selection by the wizard's choices, the collection, the eight
// datapacket files of the package written into a scratch folder, the zip archive in the chosen folder
// and the posting's record. The record and the package stand or fall together: the archive is made
// under a temporary name, FELADVA1 and FELADVA2 are written in one transaction, the archive takes its
// name last, and a failure at any step leaves neither a package nor a record.
#pragma once

#include "modules/ledgerpost/TdmCegadat.h"

#include <QDateTime>
#include <functional>

namespace ledgerpost {

struct PostingChoice {
    QList<InvoiceKind> kinds; // in the order machine-made, manual, incoming
    PostingFilter filter;
    QString folder;
    QString remark;
};

struct PostingOutcome {
    int selected[3] = {0, 0, 0};
    int headers = 0;     // invoices that went into the package
    QString packagePath; // empty when no package was made
    int total() const { return selected[0] + selected[1] + selected[2]; }
};

class PostingRun {
public:
    PostingRun(TdmCegadat& dm, PostingSender sender);

    // The time the package's name and files take.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // The status line and the bar (percent of the run) of the wizard's last page.
    std::function<void(const QString& status, int percent)> progress;
    // Where the scratch folder is made (the user's temporary folder when empty).
    QString scratchParent;

    // Fills the selection tables of the chosen kinds; the counts per kind.
    PostingOutcome Select(const PostingChoice& choice);
    // Collects, writes, packs and records. Raises ELedgerPostError (or the database's error); then
    // nothing is left behind.
    PostingOutcome Run(const PostingChoice& choice, PostingOutcome selected);

    // "Feladas_yyyymmdd_hhnnss_zzz.zip".
    static QString PackageName(const QDateTime& time);

private:
    void writeFiles(const QString& scratch, const QString& remark);
    void step(const QString& status, int percent);

    TdmCegadat& m_dm;
    PostingSender m_sender;
};

} // namespace ledgerpost
