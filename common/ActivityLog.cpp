// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ActivityLog.h"

#include "common/DataModule.h"
#include "common/SqlHelpers.h"

#include <QSysInfo>
#include <zlib.h>

namespace cv {

namespace {

// Keeps the latest activity of each live server session in tevekenysegek and builds texts
// describing changed values. LogActivity deletes the rows of ended sessions, looks up the user's
// full name, inserts the new row and only then deletes the session's other rows. Its statements
// share the data module's scratch query, so each must be closed before the next text is set; the
// name look-up has a query of its own on the system connection. DescribeChangedValues and
// CalcCrc32Text do not depend on the log.
QString FullNameOf(const QString& loginName) {
    DbQuery q(QStringLiteral("ActivityUser"), &DataModule().SystemConnection());
    q.setSql(QStringLiteral("SELECT fullname FROM felhasznalok WHERE upper(username) = upper(:name)"));
    q.setParam(QStringLiteral("name"), loginName);
    q.open();
    // No match, or several names differing only in case, falls back to the login name.
    return q.recordCount() == 1 ? q.text(QStringLiteral("fullname")) : loginName;
}

QString ChangeLine(const QString& caption, const QString& oldText, const QString& newText) {
    return caption + QStringLiteral(": \"") + oldText + QStringLiteral("\" -> \"") + newText +
           QStringLiteral("\"\r\n");
}

} // namespace

void LogActivity(int activityCode, const QString& reference, const QString& remark) {
    IDataModule& dm = DataModule();
    DbConnection& connection = dm.CompanyConnection();
    DbQuery& q = dm.ScratchQuery();
    q.close();
    {
        // Inside a document's transaction a refused statement must not spoil the transaction.
        Savepoint guard(connection);
        try {
            // Background processes of the server have no datid, so a row whose process id now
            // belongs to one of them is removed as well.
            q.sql = QStringList{QStringLiteral("DELETE FROM tevekenysegek WHERE process_id NOT IN "
                                               "(SELECT pid FROM pg_stat_activity WHERE datid IS NOT NULL)")};
            q.clearParams();
            q.execSql();
            // Reached only when the delete succeeded; on an exception the guard leaves its scope
            // unreleased and the function ends without recording.
            guard.release();
        } catch (const std::exception&) {
            return;
        }
    }
    const QString login = dm.LoginUserName();
    const QString fullName = FullNameOf(login);
    QString text = remark;
    // Double quotes become apostrophes: a remark like Name: "A" -> "B" is stored as Name: 'A' ->
    // 'B'.
    text.replace(QLatin1Char('"'), QLatin1Char('\''));

    // The session's host as the server knows it; a local socket connection names this computer.
    q.sql = QStringList{
        QStringLiteral("INSERT INTO tevekenysegek (process_id, szamitogep, felhszanlonev, teljes_nev, datum, "
                       "esemeny_kod, hivatkozas, megjegyzes)"),
        QStringLiteral("SELECT pg_backend_pid(), coalesce(a.client_hostname, host(a.client_addr), :host), "
                       ":login, :fullname, localtimestamp(3), :code, :reference, :remark"),
        QStringLiteral("FROM pg_stat_activity a WHERE a.pid = pg_backend_pid()"),
        QStringLiteral("RETURNING ctid::text AS row_id")};
    q.clearParams();
    // The texts are cut to fixed lengths before binding, so a longer value loses its end.
    q.setParam(QStringLiteral("host"), QSysInfo::machineHostName().left(256));
    q.setParam(QStringLiteral("login"), login.left(50));
    q.setParam(QStringLiteral("fullname"), fullName.left(60));
    q.setParam(QStringLiteral("code"), activityCode);
    q.setParam(QStringLiteral("reference"), reference.left(50));
    q.setParam(QStringLiteral("remark"), text.left(500));
    // Opened rather than executed, because RETURNING makes the insert give back a row: the ctid,
    // the new row's physical place in the table.
    q.open();
    const QString rowId = q.text(QStringLiteral("row_id"));
    q.close();
    // Only the row just written stays: two recordings in the same millisecond must not leave two.
    q.sql = QStringList{QStringLiteral("DELETE FROM tevekenysegek WHERE process_id = pg_backend_pid() "
                                       "AND ctid <> CAST(:row_id AS tid)")};
    q.clearParams();
    q.setParam(QStringLiteral("row_id"), rowId);
    q.execSql();
    q.sql.clear();
    q.clearParams();
}

void DescribeChangedValues(const QStringList& oldValues, const QStringList& newValues,
                           const QStringList& descriptors, QString& description) {
    // Cleared before the length test, so lists that do not match leave an empty text, not the
    // caller's old one.
    description.clear();
    if (oldValues.size() != newValues.size() || oldValues.size() != descriptors.size())
        return;
    for (int i = 0; i < oldValues.size(); ++i) {
        const QString& oldText = oldValues[i];
        const QString& newText = newValues[i];
        if (oldText == newText)
            continue;
        const QString& descriptor = descriptors[i];
        if (!descriptor.startsWith(QLatin1Char('!'))) {
            description += ChangeLine(descriptor, oldText, newText);
            continue;
        }
        // "!customers;code;name;Customer" splits into table, key field, result field and caption;
        // value() gives an empty text for a part that is left out.
        const QStringList parts = descriptor.mid(1).split(QLatin1Char(';'));
        const QString caption = parts.value(3);
        QVariant oldShown, newShown;
        LookupFieldValue(parts.value(0), parts.value(1), parts.value(2), oldShown, false, oldText);
        LookupFieldValue(parts.value(0), parts.value(1), parts.value(2), newShown, false, newText);
        // Both look-ups must succeed, so that a line never mixes a shown text with a raw code.
        if (oldShown.isValid() && !oldShown.isNull() && newShown.isValid() && !newShown.isNull())
            description += ChangeLine(caption, oldShown.toString(), newShown.toString());
        else
            description += ChangeLine(caption, oldText, newText);
    }
}

QString CalcCrc32Text(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // With a null buffer zlib returns the starting value for a new checksum.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()));
    // Padding keeps the leading zeros: 0x1A2B becomes 00001A2B.
    return QStringLiteral("%1").arg(qulonglong(crc), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace cv
