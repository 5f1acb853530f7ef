// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/LanguageFileLoader.h"

#include "common/Messages.h"
#include "platform/Cp1250.h"
#include "platform/DbConnection.h"
#include "platform/PgSession.h"
#include "platform/RunInTransaction.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <optional>

namespace cv {

namespace {

// id, str_key, o_type, frm, lan1 to lan6
constexpr int kLanguageFields = 10;
// The quote character of the COPY statement: a field enclosed in it may hold ";" and line breaks.
constexpr char kQuote = '\x01';

} // namespace

void CopyFromStdin(DbConnection& connection, const QString& copyStatement, const QByteArray& data) {
    connection.session().copyIn(copyStatement.toUtf8(), data);
}

QByteArray CheckLanguageData(const QByteArray& data, qint64& rows) {
    auto refuse = [](const MessageText& reason) -> ECorvantis { return ECorvantis(reason); };
    // A file saved in UTF-8 would load as mojibake: its accents are two bytes each, which cp1250
    // reads as two letters.
    if (data.startsWith("\xEF\xBB\xBF") || (HasNonAsciiBytes(data) && IsValidUtf8(data)))
        throw refuse(Msg::MSG_NYELVI_FAJL_UTF8);
    QByteArray rowsText;
    rowsText.reserve(data.size() + data.size() / 16);
    rows = 0;
    // A row ends at a line break outside the quote character, as COPY reads it: a field enclosed in
    // it holds its ";" and line breaks. The row is numbered by the line it begins on. The row is taken
    // from the file as it stands; of its fields only their number and the widths of the first four
    // (without the quote characters and the line breaks they enclose) are counted.
    int line = 1;
    qsizetype at = 0;
    while (at < data.size()) {
        const int number = line;
        const qsizetype start = at;
        qsizetype end = data.size();
        int fields = 1;
        qsizetype widths[4] = {0, 0, 0, 0};
        bool quoted = false;
        for (; at < data.size(); ++at) {
            const char ch = data.at(at);
            if (!quoted && (ch == '\n' || ch == '\r')) {
                end = at;
                at += (ch == '\r' && at + 1 < data.size() && data.at(at + 1) == '\n') ? 2 : 1;
                ++line;
                break;
            }
            if (ch == kQuote)
                quoted = !quoted;
            else if (ch == '\n')
                ++line;
            else if (ch == ';' && !quoted)
                ++fields;
            else if (fields <= 4)
                ++widths[fields - 1];
        }
        const QByteArray row = data.mid(start, end - start);
        if (row.trimmed().isEmpty())
            continue;
        if (quoted)
            throw refuse(Msg::MSG_NYELVI_FAJL_IDEZES.arg(number));
        if (row.contains('\0') || !DecodeCp1250Exact(row))
            throw refuse(Msg::MSG_NYELVI_FAJL_KODOLAS.arg(number));
        // Every row has the table's ten columns; a line of another shape (the end-of-data mark "\."
        // of COPY among them) would end the load early or stop it.
        if (fields != kLanguageFields)
            throw refuse(Msg::MSG_NYELVI_FAJL_SOR_HIBAS.arg(number, fields, kLanguageFields));
        // The widths of str_key, o_type and frm (one byte per character in cp1250).
        if (widths[1] > 50 || widths[2] > 1 || widths[3] > 50)
            throw refuse(Msg::MSG_NYELVI_FAJL_KULCS_HOSSZU.arg(number));
        rowsText += row;
        rowsText += "\r\n";
        ++rows;
    }
    if (rows == 0)
        throw refuse(Msg::MSG_NYELVI_FAJL_URES);
    return rowsText;
}

qint64 LoadLanguageData(DbConnection& c, const QByteArray& cp1250Data) {
    qint64 expected = 0;
    const QByteArray rowsText = CheckLanguageData(cp1250Data, expected);
    return RunInTransaction(c, [&] {
        c.exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.cv_lang_staging"));
        c.exec(
            QStringLiteral("CREATE TEMP TABLE cv_lang_staging (sor bigint GENERATED ALWAYS AS IDENTITY, "
                           "id text, str_key text, o_type text, frm text, lan1 text, lan2 text, lan3 text, "
                           "lan4 text, lan5 text, lan6 text) ON COMMIT DROP"));
        // A field holding ";" or a line break stands between \x01 characters (which no text holds);
        // an empty field reads as NULL.
        CopyFromStdin(
            c,
            QStringLiteral("COPY pg_temp.cv_lang_staging (id, str_key, o_type, frm, lan1, lan2, lan3, "
                           "lan4, lan5, lan6) FROM STDIN WITH (FORMAT csv, DELIMITER ';', "
                           "QUOTE E'\\x01', ENCODING 'WIN1250')"),
            rowsText);
        // Only a file whose every line arrived replaces the table.
        const qint64 staged =
            c.scalar(QStringLiteral("SELECT count(*) FROM pg_temp.cv_lang_staging")).toLongLong();
        if (staged != expected)
            throw ECorvantis(Msg::MSG_NYELVI_FAJL_HIANYOS.arg(int(staged), int(expected)));
        c.exec(QStringLiteral("TRUNCATE language RESTART IDENTITY"));
        // The file's own ids are replaced by the table's identity, in the order of the file.
        QSqlQuery q =
            c.exec(QStringLiteral("INSERT INTO language (str_key, o_type, frm, lan1, lan2, lan3, lan4, "
                                  "lan5, lan6) SELECT str_key, o_type, frm, lan1, lan2, lan3, lan4, "
                                  "lan5, lan6 FROM pg_temp.cv_lang_staging ORDER BY sor"));
        const qint64 rows = q.numRowsAffected();
        return rows;
    });
}

qint64 LoadLanguageFile(DbConnection& c, const QString& filePath) {
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        throw ECorvantis(Msg::MSG_NYELVI_FAJL_HIBA.arg(
            filePath,
            MessageText::keyed(QStringLiteral("MSG_FAJL_NEM_OLVASHATO"), {filePath, f.errorString()})
                .text()));
    const QByteArray data = f.readAll();
    try {
        return LoadLanguageData(c, data);
    } catch (const EDbError&) {
        throw;
    } catch (const ECorvantis& e) {
        throw ECorvantis(Msg::MSG_NYELVI_FAJL_HIBA.arg(filePath, e.message()));
    }
}

} // namespace cv
