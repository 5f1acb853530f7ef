// SPDX-License-Identifier: LicenseRef-Corvantis
// What the invoice list hands to other parts of the program: the product labels of the listed
// invoices' items, the post list (the postal consignments of the invoices issued in the filter's
// date range), and the export of invoices to XML files through the outside converter, one invoice
// or every invoice from the current one to the last, with its log file. The listed invoices enter
// the statements as the list's own statement with its bound values, never as composed numbers.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace cv {

class InvoiceListLinks {
public:
    // One row per product of the listed invoices' items (outgoing 'S'/'E', incoming 'Q'/'D'): its
    // code `kod` and `etikettpeldanyszam`, the sum of the whole parts of its quantities.
    static QStringList ProductLabelSql(const QStringList& listSql, bool incoming);

    // The post list of the non-voided outgoing invoices issued from `from` to `to` (whole days; an
    // invalid bound is open): one row per partner address, delivery addresses where the partner has
    // them; its value is the gross less the postage item (product "POSTAKTG").
    static QStringList PostListSql();
    static QVariantMap PostListParams(const QDate& from, const QDate& to);

    // The XML file of an invoice in the folder: its number without every character that is not an
    // ASCII letter or digit, with ".xml".
    static QString ExportFileName(const QString& folder, const QString& number);
    // The folder the export dialogs start in, and where the last export went.
    static QString ExportFolder();
    static void StoreExportFolder(const QString& folder);
    // Exports one invoice and tells the user how it went; true on success.
    static bool ExportInvoice(const QString& number, const QString& folder);

    struct BatchExport {
        int succeeded = 0;
        int failed = 0;
        QString logFile;
    };
    // Exports the invoices one after another until `cancelled` says so; every converter line goes
    // into "ediexport.log" of the data folder, which replaces an earlier one.
    static BatchExport ExportInvoices(const QStringList& numbers, const QString& folder,
                                      const std::function<bool()>& cancelled,
                                      const std::function<void(int done)>& step);
    // The closing report of a batch export, with the link to its log.
    static QString BatchSummary(const BatchExport& result);
};

} // namespace cv
