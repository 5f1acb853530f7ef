// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/xml/Txmlform.h"

#include "common/DataModule.h"
#include "common/DocumentRoutines.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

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
    // Work files of an earlier try of the same invoice are not taken for this export's.
    QFile::remove(Files.xmlWorkPath);
    QFile::remove(Files.pdfWorkPath);
    try {
        WriteXML(invoiceNumber);
        if (PrintElectronicCopy) {
            PrintElectronicCopy(Files.pdfWorkPath);
            m_connection->exec(QStringLiteral("UPDATE kimeno SET elektronikus = 1 WHERE szamlaszam = ?"),
                               {invoiceNumber});
        }
    } catch (...) {
        moveWorkFiles();
        throw;
    }
    moveWorkFiles();
}

void Txmlform::moveWorkFiles() const {
    // A file of the same name in the folder is kept; the new one then stays in the temporary folder.
    const QString folder = ExportFolder() + QLatin1Char('/');
    QFile::rename(Files.xmlWorkPath, folder + Files.xmlFileName);
    QFile::rename(Files.pdfWorkPath, folder + Files.pdfFileName);
}

} // namespace cv
