// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/xml/Txmlform.h"

#include "common/DataModule.h"
#include "common/DocumentRoutines.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "invoicing/xml/InvoiceXmlMessages.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

// The invoicing folder's own part of the catalogue (invoicing/xml/InvoiceXmlMessages.h).
#define CV_FOLDER_MESSAGES "invoicing/xml/InvoiceXmlMessages.inc"
#include "common/FolderMessageDefinitions.inc"

namespace cv {

namespace {

constexpr int kDocumentsFolder = 0x0005;

} // namespace

Txmlform::Txmlform(DbConnection& connection, QObject* parent)
    : QObject(parent)
    , m_connection(&connection) {
    setObjectName(QStringLiteral("xmlform"));
}

Txmlform& Txmlform::Instance() {
    static Txmlform holder(DataModule().CompanyConnection());
    holder.m_connection = &DataModule().CompanyConnection();
    return holder;
}

QString Txmlform::ExportFolder() {
    QString folder = ReadCompanySetting(QStringLiteral("Rozorereza utvonal"), QString()).trimmed();
    if (folder.isEmpty())
        folder = GetSpecialFolderPath(nullptr, kDocumentsFolder);
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

void Txmlform::WriteXML(const QString& invoiceNumber) {
    const QByteArray bytes = BuildInvoiceXml(*m_connection, invoiceNumber);
    QFile file(Files.xmlWorkPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw ECorvantis(
            Msg::MSG_FAJL_NEM_IRHATO.arg(QDir::toNativeSeparators(Files.xmlWorkPath), file.errorString()));
}

void Txmlform::ExportInvoice(const QString& invoiceNumber) {
    // The names follow the stored invoice: its serial is taken by the save, not by the proposal.
    QSqlQuery stored = m_connection->exec(
        QStringLiteral("SELECT szamlasorszam, kelt FROM kimeno WHERE szamlaszam = ?"), {invoiceNumber});
    if (!stored.next())
        throw ECorvantis(Msg::MSG_XML_NINCS_SZAMLA.arg(invoiceNumber));
    Files = InvoiceXmlFileNames(stored.value(0), stored.value(1).toDate());
    const QString folder = ExportFolder();
    auto failed = [&folder](const QString& reason) {
        return ECorvantis(Msg::MSG_XML_EXPORT_HIBA.arg(QDir::toNativeSeparators(folder), reason));
    };
    // The files are written in a private folder inside the export folder (nobody else reads them
    // meanwhile, and the move is a rename on the same disk), and leave it only whole.
    if (!QFileInfo(folder).isDir())
        throw failed(Msg::MSG_MAPPA_NEM_LETEZIK.format(QDir::toNativeSeparators(folder)));
    QTemporaryDir work(folder + QStringLiteral("/.szamla-XXXXXX"));
    if (!work.isValid())
        throw failed(Msg::MSG_FAJL_NEM_IRHATO.format(QDir::toNativeSeparators(folder), work.errorString()));
    Files.xmlWorkPath = work.filePath(Files.xmlFileName);
    Files.pdfWorkPath = work.filePath(Files.pdfFileName);
    WriteXML(invoiceNumber);
    // A failed print keeps the XML, which is placed all the same; the invoice stays unmarked.
    try {
        if (PrintElectronicCopy)
            PrintElectronicCopy(Files.pdfWorkPath);
    } catch (...) {
        moveWorkFile(Files.xmlWorkPath, folder + QLatin1Char('/') + Files.xmlFileName, failed);
        throw;
    }
    const QString xmlTarget = folder + QLatin1Char('/') + Files.xmlFileName;
    moveWorkFile(Files.xmlWorkPath, xmlTarget, failed);
    if (!PrintElectronicCopy)
        return;
    try {
        if (!QFileInfo::exists(Files.pdfWorkPath))
            throw failed(Msg::MSG_FAJL_NEM_JOTT_LETRE.format(Files.pdfFileName));
        moveWorkFile(Files.pdfWorkPath, folder + QLatin1Char('/') + Files.pdfFileName, failed);
    } catch (...) {
        // The pair belongs together: without its PDF the XML of this export goes too.
        QFile::remove(xmlTarget);
        throw;
    }
    // Marked electronic only once both files are in the export folder.
    m_connection->exec(QStringLiteral("UPDATE kimeno SET elektronikus = 1 WHERE szamlaszam = ?"),
                       {invoiceNumber});
}

void Txmlform::moveWorkFile(const QString& from, const QString& to,
                            const std::function<ECorvantis(const QString&)>& failed) {
    // A file of the same name in the folder is kept: the export is refused instead.
    if (QFileInfo::exists(to))
        throw failed(Msg::MSG_FAJL_MAR_LETEZIK.format(QDir::toNativeSeparators(to)));
    QFile file(from);
    if (!file.rename(to))
        throw failed(Msg::MSG_FAJL_NEM_IRHATO.format(QDir::toNativeSeparators(to), file.errorString()));
}

} // namespace cv
