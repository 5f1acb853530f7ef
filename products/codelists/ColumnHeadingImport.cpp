// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/codelists/ColumnHeadingImport.h"

#include "common/Messages.h"
#include "platform/DbConnection.h"
#include "platform/Registry.h"
#include "platform/RunInTransaction.h"
#include "products/ProductCommon.h"

namespace cv::products {

namespace {

const QString& settingsKey() {
    static const QString key = QStringLiteral("Software\\Corvantis\\Pandor32");
    return key;
}

} // namespace

QString LedgerSystemSchema() {
    return QStringLiteral("pandor32_rendszer");
}

bool ConnectLedgerDatabase(DbConnection& c, const QString& schema, QString& errorText) {
    if (!Registry::keyExists(Hive::LocalMachine, settingsKey())) {
        errorText = Msg::MSG_RIVUZAZAV_NINCSTELEPITVE.text();
        return false;
    }
    const std::optional<QString> server =
        Registry::read(Hive::LocalMachine, settingsKey(), QStringLiteral("Kiszolgáló"));
    const std::optional<QString> password =
        Registry::read(Hive::LocalMachine, settingsKey(), QStringLiteral("ÜresJelszó"));
    if (!server || !password || server->trimmed().isEmpty()) {
        errorText = Msg::MSG_RIVUZAZAV_ROSSZULTELEPITVE.text();
        return false;
    }
    // Role names are lower case on this server.
    const QString login = Registry::read(Hive::LocalMachine, settingsKey(), QStringLiteral("Felhasználó"))
                              .value_or(QStringLiteral("pandor32_Felhasznalo"))
                              .toLower();
    c.close();
    ConnectionParams params;
    params.server = *server;
    params.database = schema;
    params.userName = login;
    params.password = *password;
    params.applicationName = QStringLiteral("szamla");
    try {
        c.setParams(params);
        c.open();
    } catch (const std::exception&) {
        errorText = Msg::MSG_RIVUZAZAV_CONNECTHIBA.text();
        return false;
    }
    return true;
}

void CopyColumnHeadings(DbConnection& source) {
    QSqlQuery rows = source.exec(QStringLiteral(
        "SELECT nev, szoveg, lathato FROM cimek WHERE nev LIKE 'BEV%' OR nev LIKE 'KIA%' ORDER BY nev"));
    QList<QVariantList> headings;
    while (rows.next())
        headings << QVariantList{rows.value(0), rows.value(1), rows.value(2).toInt() != 0 ? 1 : 0};
    DbConnection& db = CompanyDb();
    RunInTransaction(db, [&] {
        // DELETE rather than TRUNCATE: the ordinary users' role may change rows, not tables.
        db.exec(QStringLiteral("DELETE FROM cimek"));
        for (const QVariantList& h : headings)
            db.exec(QStringLiteral("INSERT INTO cimek (nev, szoveg, lathato) VALUES (?, ?, ?)"), h);
    });
}

} // namespace cv::products
