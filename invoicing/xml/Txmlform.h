// SPDX-License-Identifier: LicenseRef-Corvantis
// The XML export of a saved outgoing invoice: the XML file and the electronic PDF copy of the
// invoice are written into a private folder made inside the company's export folder ("Rozorereza
// utvonal", else the user's documents), renamed into the export folder when both are whole, and only
// then is the invoice marked as issued electronically. One holder for the program; it shows nothing
// and asks nothing. The invoice window runs it after the save's transaction committed and before the
// ordinary print, and shows and logs what it raises.
#pragma once

#include "invoicing/xml/InvoiceXmlWriter.h"
#include "platform/Errors.h"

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

    // Raises what failed (the invoice stays saved, ELEKTRONIKUS 0): a missing or unwritable export
    // folder, a file of the same name there (it is kept), a failed write or move (MSG_XML_EXPORT_HIBA).
    // Nothing is left in the private folder; a failed print still places the XML.
    void ExportInvoice(const QString& invoiceNumber);
    void WriteXML(const QString& invoiceNumber);
    // The export folder without a trailing separator.
    static QString ExportFolder();

private:
    static void moveWorkFile(const QString& from, const QString& to,
                             const std::function<ECorvantis(const QString&)>& failed);
    DbConnection* m_connection;
};

} // namespace cv
