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
#include <algorithm>
#include <array>
#include <optional>

namespace cv {

namespace {

// id, str_key, o_type, frm, lan1 to lan6
constexpr int kLanguageFields = 10;
// The quote character of the COPY statement: a field enclosed in it may hold ";" and line breaks.
constexpr char kQuote = '\x01';

} // namespace

qint64 CopyFromStdin(DbConnection& connection, const QString& copyStatement, const QByteArray& data) {
    return connection.session().copyIn(copyStatement.toUtf8(), data);
}

namespace {

// The bytes a language row may not hold: NUL, and those that stand for no character in cp1250.
const std::array<bool, 256>& refusedBytes() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        t[0] = true;
        for (int b = 0x80; b < 256; ++b)
            t[b] = !DecodeCp1250Exact(QByteArray(1, char(b)));
        return t;
    }();
    return table;
}

bool isBlank(QByteArrayView row) {
    return std::all_of(row.begin(), row.end(),
                       [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); });
}

} // namespace

QByteArray CheckLanguageData(const QByteArray& data, qint64& rows) {
    auto refuse = [](const MessageText& reason) -> ECorvantis { return ECorvantis(reason); };
    // A file saved in UTF-8 would load as mojibake: its accents are two bytes each, which cp1250
    // reads as two letters.
    if (data.startsWith("\xEF\xBB\xBF") || (HasNonAsciiBytes(data) && QByteArrayView(data).isValidUtf8()))
        throw refuse(Msg::MSG_NYELVI_FAJL_UTF8);
    const std::array<bool, 256>& refused = refusedBytes();
    QByteArray rowsText;
    rowsText.reserve(data.size() + data.size() / 16);
    rows = 0;
    // A row ends at a line break outside the quote character, as COPY reads it: a field enclosed in
    // it holds its ";" and line breaks. The row is numbered by the line it begins on. The row is taken
    // from the file as it stands, without its first field (the file's own id, which the table's
    // identity replaces); of its fields only their number and the widths of the first four (without
    // the quote characters and the line breaks they enclose) are counted.
    const char* const bytes = data.constData();
    const qsizetype size = data.size();
    int line = 1;
    qsizetype at = 0;
    while (at < size) {
        const int number = line;
        const qsizetype start = at;
        qsizetype end = size;
        qsizetype afterId = -1;
        int fields = 1;
        qsizetype widths[4] = {0, 0, 0, 0};
        bool quoted = false;
        bool badByte = false;
        for (; at < size; ++at) {
            const char ch = bytes[at];
            if (!quoted && (ch == '\n' || ch == '\r')) {
                end = at;
                at += (ch == '\r' && at + 1 < size && bytes[at + 1] == '\n') ? 2 : 1;
                ++line;
                break;
            }
            badByte = badByte || refused[uchar(ch)];
            if (ch == kQuote) {
                quoted = !quoted;
            } else if (ch == '\n') {
                ++line;
            } else if (ch == ';' && !quoted) {
                if (++fields == 2)
                    afterId = at + 1;
            } else if (fields <= 4) {
                ++widths[fields - 1];
            }
        }
        const QByteArrayView row(bytes + start, end - start);
        if (isBlank(row))
            continue;
        if (quoted)
            throw refuse(Msg::MSG_NYELVI_FAJL_IDEZES.arg(number));
        if (badByte)
            throw refuse(Msg::MSG_NYELVI_FAJL_KODOLAS.arg(number));
        // Every row has the table's ten columns; a line of another shape (the end-of-data mark "\."
        // of COPY among them) would end the load early or stop it.
        if (fields != kLanguageFields)
            throw refuse(Msg::MSG_NYELVI_FAJL_SOR_HIBAS.arg(number, fields, kLanguageFields));
        // The widths of str_key, o_type and frm (one byte per character in cp1250).
        if (widths[1] > 50 || widths[2] > 1 || widths[3] > 50)
            throw refuse(Msg::MSG_NYELVI_FAJL_KULCS_HOSSZU.arg(number));
        rowsText.append(QByteArrayView(bytes + afterId, end - afterId));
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
        // The rows go straight into the emptied table, numbered by its identity in the order of the
        // file; the transaction keeps the old rows for everybody else until the commit, and gives them
        // back when the file does not load. A field holding ";" or a line break stands between \x01
        // characters (which no text holds); an empty field reads as NULL.
        const qint64 rows = CopyFromStdin(
            c,
            QStringLiteral("TRUNCATE language RESTART IDENTITY;\n"
                           "COPY language (str_key, o_type, frm, lan1, lan2, lan3, lan4, lan5, lan6) FROM "
                           "STDIN WITH (FORMAT csv, DELIMITER ';', QUOTE E'\\x01', ENCODING 'WIN1250')"),
            rowsText);
        // Only a file whose every line arrived replaces the table.
        if (rows != expected)
            throw ECorvantis(Msg::MSG_NYELVI_FAJL_HIANYOS.arg(int(rows), int(expected)));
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
