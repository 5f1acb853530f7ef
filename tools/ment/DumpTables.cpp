// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/DumpTables.h"

namespace cv::ment {

namespace {

// Reads one name at `at`: a quoted one ("" within it a quote) as it stands, a plain one folded to
// lower case as the server folds it. Empty when none stands there.
QString name(const QByteArray& text, qsizetype& at) {
    // A quoted name moves `at` just past its closing quote. When that quote is missing, the result
    // is empty and `at` stays on the opening one.
    if (at < text.size() && text[at] == '"') {
        QByteArray value;
        for (qsizetype i = at + 1; i < text.size(); ++i) {
            if (text[i] != '"') {
                value.append(text[i]);
                continue;
            }
            // The second quote of a pair is skipped here, so it isn't taken for the closing one:
            // "a""b" yields a"b.
            if (i + 1 < text.size() && text[i + 1] == '"') {
                value.append('"');
                ++i;
                continue;
            }
            at = i + 1;
            // Decoded only once all bytes are collected, so no multi-byte character is split. An
            // empty quoted name counts as no name.
            return value.isEmpty() ? QString() : QString::fromUtf8(value);
        }
        return {};
    }
    const qsizetype start = at;
    while (at < text.size()) {
        const char c = text[at];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = (c >= '0' && c <= '9') || c == '$';
        // A digit or $ can't begin a plain name: "1a" gives an empty result, "a1$" is taken whole.
        // Other bytes end the name, so what is decoded below is plain ASCII.
        if (!letter && !(digit && at > start))
            break;
        ++at;
    }
    return QString::fromLatin1(text.mid(start, at - start)).toLower();
}

bool literal(const QByteArray& text, qsizetype& at, const char* word) {
    const QByteArray w(word);
    // `at` moves only on a match, so a caller can try another word at the same place, as ParseCopy
    // does with "(" and then a space.
    if (text.mid(at, w.size()) != w)
        return false;
    at += w.size();
    return true;
}

} // namespace

bool DumpTables::ParseCopy(const QByteArray& statement, QString& schema, QString& table,
                           QStringList& columns) {
    columns.clear();
    qsizetype at = 0;
    if (!literal(statement, at, "COPY "))
        return false;
    schema = name(statement, at);
    if (schema.isEmpty() || !literal(statement, at, "."))
        return false;
    table = name(statement, at);
    if (table.isEmpty() || !literal(statement, at, " "))
        return false;
    if (literal(statement, at, "(")) {
        for (;;) {
            const QString column = name(statement, at);
            // An empty list "()" fails here too, since no name stands before the bracket.
            if (column.isEmpty() || columns.contains(column))
                return false;
            columns << column;
            if (literal(statement, at, ")"))
                break;
            if (!literal(statement, at, ", "))
                return false;
        }
        if (!literal(statement, at, " "))
            return false;
    }
    // A table without columns has no list: "COPY s.t  FROM stdin;".
    else if (!literal(statement, at, " ")) {
        return false;
    }
    // Nothing but one line feed may follow the semicolon.
    return literal(statement, at, "FROM stdin;") &&
           (at == statement.size() || (at + 1 == statement.size() && statement[at] == '\n'));
}

void DumpTables::Add(const DumpEntry& entry) {
    const QString kind = QString::fromUtf8(entry.kind);
    const QString tag = QString::fromUtf8(entry.name);
    if (entry.hasData)
        m_entries.insert(entry.id, kind + QLatin1Char(' ') + tag);
    // The rows go to the server as the program's connections speak: UTF-8.
    if (kind == QLatin1String("ENCODING") && entry.setting.trimmed() != "SET client_encoding = 'UTF8';")
        m_unreadable << kind + QLatin1Char(' ') + QString::fromUtf8(entry.setting.trimmed().left(60));
    // The checks above run for entries of every schema, so EntryName() and the encoding test cover
    // the whole dump; what follows is for the set's own schema.
    if (QString::fromUtf8(entry.schema) != m_schema)
        return;
    if (kind == QLatin1String("TABLE")) {
        m_tables << tag;
    } else if (kind == QLatin1String("TABLE DATA")) {
        QString schema;
        QString table;
        QStringList columns;
        // The order matters: ParseCopy fills schema and table before they are compared. The last
        // test refuses a second data entry of the same table, so the first one's columns stay.
        if (!entry.hasData || !ParseCopy(entry.copy, schema, table, columns) || schema != m_schema ||
            table != tag || m_columns.contains(table)) {
            m_unreadable << QStringLiteral("TABLE DATA ") + tag;
            return;
        }
        m_columns.insert(table, columns);
        m_dataTables << table;
        m_data.insert(entry.id, table);
    } else if (kind == QLatin1String("FUNCTION") || kind == QLatin1String("PROCEDURE") ||
               kind == QLatin1String("VIEW")) {
        m_code << kind + QLatin1Char(' ') + tag;
    } else if (kind == QLatin1String("TRIGGER")) {
        // A trigger's entry is named "<table> <trigger>".
        const qsizetype space = tag.indexOf(QLatin1Char(' '));
        // "torles naplo" becomes "TRIGGER naplo ON torles"; a tag with no space is left out.
        if (space > 0)
            m_code << QStringLiteral("TRIGGER %1 ON %2").arg(tag.mid(space + 1), tag.left(space));
    }
}

// Sizes add up, so a block may be counted piece by piece. Ids that hold no accepted table data are
// ignored.
void DumpTables::AddDataSize(qint64 id, qint64 bytes) {
    const QString table = DataOf(id);
    if (!table.isEmpty())
        m_sizes[table] += bytes;
}

} // namespace cv::ment
