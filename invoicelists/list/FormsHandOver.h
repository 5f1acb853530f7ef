// SPDX-License-Identifier: LicenseRef-Corvantis
// The hand-over of the listed invoices to the official-forms module: the module's document table
// (made by the module in this session) is filled with one row per listed invoice, in one transaction
// of the company connection, from the list's own statement (its filter and its values). The partner
// comes from its delivery address or master record, else from the invoice's own address text; the
// sender from the company's seller profile.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

struct FormsHandOverSettings {
    // The seller profile's description: name, town, street, postal code on lines 1 to 4, the bank
    // account on line 7.
    QString senderText;
    // The product code of the postage item ("Nyomtatvany postakoltseg termekkod").
    QString postageProduct = QStringLiteral("POSTAKTG");
};

// The profile text and the postage code as the company's settings name them.
FormsHandOverSettings ReadFormsHandOverSettings(DbConnection& connection);

// Gives the number of rows written. Raises on a table name that is not a plain identifier.
int FillFormDocuments(DbConnection& connection, const QString& table, const QStringList& listSql,
                      const QVariantMap& listParams, const FormsHandOverSettings& settings);

} // namespace cv
