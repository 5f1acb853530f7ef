// SPDX-License-Identifier: LicenseRef-Corvantis
// The XML file of one saved outgoing invoice in the e-invoicing format INVOICE_1_0: ISO-8859-2,
// CR LF line ends, every element always written in its fixed order, values cut to their widths and
// escaped. The invoice is read in three statements (header with its customer, address, payment mode
// and seller profile; the visible items; the sums per VAT rate), whatever the number of items.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

namespace cv {

class DbConnection;

// The namespace of the e-invoicing schema named in the root element.
inline constexpr const char* kInvoiceXmlNamespace = "http://www.corvantis.hu/schemas/INVOICE_1_0";

// The names of the files in the export folder: serial, "_dat_" or "_pic_", the issue date in the
// workstation's short date form with its separators removed; the export sets the work paths (in its
// private folder) when it writes them.
struct InvoiceXmlFiles {
    QString xmlWorkPath;
    QString pdfWorkPath;
    QString xmlFileName;
    QString pdfFileName;
};
InvoiceXmlFiles InvoiceXmlFileNames(const QVariant& serial, const QDate& issued);

// An amount, quantity or rate: the shortest general form of up to 15 significant digits with the
// workstation's decimal separator, no thousands separator.
QString XmlNumberText(double value);
// "&", "<" and ">" as entity references; characters XML 1.0 does not allow are dropped.
QString XmlEscapeText(const QString& text);
// The plain lines of a stored note (Qt rich text or plain text).
QStringList PlainNoteLines(const QString& stored);

// The file's bytes; raises ECorvantis when the invoice or its payment mode is missing.
QByteArray BuildInvoiceXml(DbConnection& connection, const QString& invoiceNumber);

} // namespace cv
