// SPDX-License-Identifier: LicenseRef-Corvantis
// The XML export of a saved outgoing invoice: the XML file and the electronic PDF copy of the
// invoice are written into the temporary folder, the invoice is marked as issued electronically,
// and both files move into the company's export folder ("Rozorereza utvonal", else the user's
// documents). One holder for the program; it shows nothing and asks nothing. The invoice window
// runs it after the save's transaction committed and before the ordinary print.
#pragma once

#include "invoicing/xml/InvoiceXmlWriter.h"

#include <QObject>
#include <functional>

namespace cv {

class DbConnection;

class Txmlform : public QObject {
    Q_OBJECT
public:
    explicit Txmlform(DbConnection& connection, QObject* parent = nullptr);

    // The program's holder, on the company connection of the data module registered at the call.
    static Txmlform& Instance();

    // Prints the electronic copy of the invoice into the file (the invoice window's print, in the
    // print module's electronic-copy mode). Without it no PDF is written.
    std::function<void(const QString& pdfPath)> PrintElectronicCopy;

    // The files of the last export, named after the stored invoice's serial and issue date.
    InvoiceXmlFiles Files;

    // Raises what failed (the invoice stays saved); whichever work file exists is moved all the same.
    // The invoice is marked electronic only when the XML and the PDF were written.
    void ExportInvoice(const QString& invoiceNumber);
    void WriteXML(const QString& invoiceNumber);
    // The export folder without a trailing separator.
    static QString ExportFolder();

private:
    void moveWorkFiles() const;
    DbConnection* m_connection;
};

} // namespace cv
