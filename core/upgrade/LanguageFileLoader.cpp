// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/LanguageFileLoader.h"

#include "platform/DbConnection.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <libpq-fe.h>
#include <optional>

namespace cv {

namespace {

PGconn* nativeHandle(DbConnection& connection) {
    const QVariant handle = connection.database().driver()->handle();
    // The driver hands out libpq's connection, named after its struct.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        throw EDbError(
            MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {connection.componentName()}),
            QStringLiteral("08003"));
    return *static_cast<PGconn* const*>(handle.constData());
}

EDbError resultError(PGconn* conn, PGresult* res) {
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    QString text = QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(conn)).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    return EDbError(MessageText(text), state ? QString::fromLatin1(state) : QStringLiteral("XX000"), text);
}

} // namespace

void CopyFromStdin(DbConnection& connection, const QString& copyStatement, const QByteArray& data) {
    PGconn* conn = nativeHandle(connection);
    PGresult* res = PQexec(conn, copyStatement.toUtf8().constData());
    if (PQresultStatus(res) != PGRES_COPY_IN) {
        const EDbError e = resultError(conn, res);
        PQclear(res);
        throw e;
    }
    PQclear(res);
    constexpr qsizetype chunk = 1 << 16;
    bool sent = true;
    for (qsizetype at = 0; sent && at < data.size(); at += chunk)
        sent = PQputCopyData(conn, data.constData() + at, int(qMin(chunk, data.size() - at))) == 1;
    PQputCopyEnd(conn, sent ? nullptr : "the client could not send the data");
    std::optional<EDbError> failure;
    while ((res = PQgetResult(conn)) != nullptr) {
        if (PQresultStatus(res) != PGRES_COMMAND_OK && !failure)
            failure.emplace(resultError(conn, res));
        PQclear(res);
    }
    if (failure)
        throw *failure;
}

qint64 LoadLanguageData(DbConnection& c, const QByteArray& cp1250Data) {
    c.beginTrans();
    try {
        c.exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.cv_lang_staging"));
        c.exec(
            QStringLiteral("CREATE TEMP TABLE cv_lang_staging (sor bigint GENERATED ALWAYS AS IDENTITY, "
                           "id text, str_key text, o_type text, frm text, lan1 text, lan2 text, lan3 text, "
                           "lan4 text, lan5 text, lan6 text) ON COMMIT DROP"));
        // The file's fields stand as they are: no quoting character (\x01 never occurs in a text),
        // an empty field reads as NULL.
        CopyFromStdin(
            c,
            QStringLiteral("COPY pg_temp.cv_lang_staging (id, str_key, o_type, frm, lan1, lan2, lan3, "
                           "lan4, lan5, lan6) FROM STDIN WITH (FORMAT csv, DELIMITER ';', "
                           "QUOTE E'\\x01', ENCODING 'WIN1250')"),
            cp1250Data);
        c.exec(QStringLiteral("TRUNCATE language RESTART IDENTITY"));
        // The file's own ids are replaced by the table's identity, in the order of the file.
        QSqlQuery q =
            c.exec(QStringLiteral("INSERT INTO language (str_key, o_type, frm, lan1, lan2, lan3, lan4, "
                                  "lan5, lan6) SELECT str_key, o_type, frm, lan1, lan2, lan3, lan4, "
                                  "lan5, lan6 FROM pg_temp.cv_lang_staging ORDER BY sor"));
        const qint64 rows = q.numRowsAffected();
        c.commitTrans();
        return rows;
    } catch (...) {
        if (c.isOpen() && c.inTransaction())
            c.rollbackTrans();
        throw;
    }
}

qint64 LoadLanguageFile(DbConnection& c, const QString& filePath) {
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        throw ECorvantis(
            MessageText::keyed(QStringLiteral("MSG_FAJL_NEM_OLVASHATO"), {filePath, f.errorString()}));
    return LoadLanguageData(c, f.readAll());
}

} // namespace cv
