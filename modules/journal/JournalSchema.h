// SPDX-License-Identifier: LicenseRef-Corvantis
// The event-log tables of the system schema and their upgrade: ENAPLO (system events),
// ENAPLOBEALLITAS, the event catalogue ENAPLOESEMENYEK with its categories ENAPLOKATEGORIA, the views
// VBEKAPCSOLTESEMENYEK (what the writer looks up) and VLATHATOESEMENYEK (what the viewer offers),
// the function that gives a company-year schema its own ENAPLO on first use, and the purge of a log
// (NaploTorles), the one way a log loses rows.
//
// Everything runs on the connection handed in, whose schema is the system schema. The module issues
// no BEGIN or COMMIT on it: a batch of statements goes to the server as one request, which the server
// runs as one transaction; inside a transaction of the host it runs in a savepoint, so a failed batch
// leaves the host's transaction usable. Every step is guarded by its probe, so an upgrade that stopped
// half-way is finished by the next one.
#pragma once

#include "platform/DbConnection.h"

#include <QStringList>

namespace journal {

class JournalSchema {
public:
    // dbid: the installation's prefix (the ordinary-user role is granted what the module needs);
    // empty: taken from the system schema's name.
    JournalSchema(cv::DbConnection& connection, const QString& dbid);

    // The probes in order, stopping at the first that reports a need; nothing is changed.
    bool NeedsUpgrade();
    // Raises EDbError with the server's text when a statement fails.
    void Upgrade();

    // The probes, each true when the upgrade has work to do.
    bool TablesNeeded();     // the tables, views and function, and the rows of the two catalogues
    bool WordingNeeded();    // the name of event 11002
    bool CataloguesNeeded(); // events 10011, 21002, 11021, 12084 and 22001, category 21
    bool LanguageNeeded();   // the language columns and the views that show them
    bool RepricingNeeded();  // event 20002

    // The catalogue as the module holds it.
    static int CategoryCount();
    static int EventCount();

    // The company log table ENAPLO as the module makes it on a company's first event, made in the
    // schema of the connection's search_path without its grants (a restore makes it so before the
    // rows of a backup go in, and gives the rights with the rest of the company's).
    static void CreateCompanyLog(cv::DbConnection& connection);

private:
    void CreateLogTables();
    void RefreshCatalogue();
    void UpgradeLanguageColumns();
    void RunBatch(const QString& sql, const QVariantList& params = {});
    bool NoRowWhere(const QString& table, const QString& condition);
    QString Owner();
    QStringList CreateScript();
    QString Fill(const char* batch, const QString& owner) const;

    cv::DbConnection& m_c;
    QString m_schema;
    QString m_userRole;
    QString m_adminRole;
};

} // namespace journal
