// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/ImportWriter.h"

#include "tools/sheetload/RowRules.h"
#include "tools/sheetload/SheetloadMessages.h"

#include "platform/DbConnection.h"
#include "platform/PgSession.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <future>
#include <map>

namespace cv::sheetload {

// Writes the decided rows of an import to the server in bulk and traces a refusal back to its
// sheet row where it can. ReadServerColumns fetches the real column types in the order of the
// table description, and that position is the column number everywhere below. Callers fill a
// TableWrite through add and set; write or WriteAll then formats the rows and sends them, edits
// through a temporary table and new rows by COPY. The edits need an open transaction, because they
// use savepoints and a table dropped at commit.
QList<ServerColumn> ReadServerColumns(DbConnection& db, const TableSpec& table) {
    QHash<QString, ServerColumn> found;
    // PostgreSQL keeps the declared size in atttypmod, raised by 4: varchar(40) has 44. For
    // numeric(12,2) it is 786438; less 4, the upper bits give 12 and the lower 16 bits give 2. A 0
    // means no declared limit. An unknown table makes to_regclass null, so no row comes back and
    // the first column looked up below raises the error.
    QSqlQuery q =
        db.exec(QStringLiteral(
                    "SELECT upper(a.attname), t.typname, "
                    "CASE WHEN t.typname IN ('varchar', 'bpchar') AND a.atttypmod > 4 THEN a.atttypmod - 4 "
                    "ELSE 0 END, "
                    "CASE WHEN t.typname = 'numeric' AND a.atttypmod > 4 THEN ((a.atttypmod - 4) >> 16) "
                    "ELSE 0 END, "
                    "CASE WHEN t.typname = 'numeric' AND a.atttypmod > 4 THEN ((a.atttypmod - 4) & 65535) "
                    "ELSE 0 END "
                    "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                    "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped"),
                {table.table});
    while (q.next())
        found.insert(q.value(0).toString(),
                     ServerColumn{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(),
                                  q.value(3).toInt(), q.value(4).toInt()});
    QList<ServerColumn> out;
    // Follows the description and not the server, so index i means the same column in both lists.
    // Further columns on the server are ignored.
    for (const ColumnSpec& c : table.columns) {
        if (!found.contains(c.name))
            throw ECorvantis(MessageText(QStringLiteral("%1.%2").arg(table.table.toUpper(), c.name)));
        out << found.value(c.name);
    }
    return out;
}

// Row 0 stands for "row unknown" and picks the message without a row. The base class is built
// before the members, so serverText is still whole when the message uses it and is moved out
// afterwards.
EImportRefused::EImportRefused(int sheetRow, QString serverText)
    : ECorvantis(sheetRow > 0 ? Msg::MSG_SL_SZERVER_SOR.arg(sheetRow, serverText)
                              : Msg::MSG_SL_SZERVER_HIBA.arg(serverText))
    , m_row(sheetRow)
    , m_text(std::move(serverText)) {}

// The key columns have to be in upper case: writeEdits compares them exactly with the column
// names.
TableWrite::TableWrite(const TableSpec& spec, QList<ServerColumn> columns, QStringList keyColumns)
    : m_spec(spec)
    , m_columns(std::move(columns))
    , m_keys(std::move(keyColumns)) {
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns[i].name, i);
}

int TableWrite::column(const QString& name) const {
    // The modes name columns in upper case already; the case is folded only for other spellings.
    const auto found = m_index.constFind(name);
    return found != m_index.cend() ? *found : m_index.value(name.toUpper(), -1);
}

// When `c` is an element of this table's own description, its distance from the first element is
// the index, and no name is looked up. std::less is used because "<" on pointers into different
// arrays has no specified result. Another ColumnSpec, such as one from a copied list, is found by
// name.
int TableWrite::column(const ColumnSpec& c) const {
    const ColumnSpec* first = m_spec.columns.constData();
    const ColumnSpec* end = first + std::min(m_spec.columns.size(), m_columns.size());
    const std::less<const ColumnSpec*> before;
    if (!before(&c, first) && before(&c, end))
        return int(&c - first);
    return column(c.name);
}

TableWrite::Row& TableWrite::add(int sheetRow, bool insert) {
    Row& r = m_rows.emplace_back();
    r.sheetRow = sheetRow;
    r.insert = insert;
    // Reserves as much room as the row before used, since neighbouring rows mostly give the same
    // columns. This saves allocations and does not limit the row.
    if (m_rows.size() > 1)
        m_lastGiven = m_rows[m_rows.size() - 2].values.size();
    r.values.reserve(m_lastGiven);
    return r;
}

void TableWrite::set(Row& row, int column, std::optional<QString> value) {
    // Columns are mostly set in their order: the value goes last.
    auto& values = row.values;
    if (values.empty() || values.back().first < column) {
        values.emplace_back(column, std::move(value));
        return;
    }
    // Keeps the values sorted by column, with one value for each. With 0, 2 and 5 given, setting 2
    // replaces its value, and setting 3 puts it before 5. appendLine and writeEdits depend on this
    // order.
    const auto at = std::lower_bound(values.begin(), values.end(), column,
                                     [](const auto& given, int c) { return given.first < c; });
    if (at != values.end() && at->first == column)
        at->second = std::move(value);
    else
        values.emplace(at, column, std::move(value));
}

void TableWrite::set(Row& row, const QString& column, std::optional<QString> value) {
    set(row, this->column(column), std::move(value));
}

QString TableWrite::tempName() const {
    return QStringLiteral("cv_sl_") + m_spec.table;
}

namespace {

// The sheet row of a bulk-load line the server names ("COPY cv_sl_ugyfel1, line 3").
int copyLine(const QString& text) {
    static const QRegularExpression line(QStringLiteral("line (\\d+)"));
    // The number counts the lines of the load from 1; the callers turn it into a sheet row through
    // their lineRows. 0 means that the text names no line.
    const QRegularExpressionMatch m = line.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString serverText(const EDbError& e) {
    return e.message();
}

} // namespace

namespace {

// One line of the bulk load: the row's given values, in the columns' order.
void appendLine(QByteArray& data, const TableWrite::Row& r) {
    bool first = true;
    // The values come in ascending column order, the same in which prepare lists the group's
    // columns, so the fields meet the right columns without being named.
    for (const auto& [column, value] : r.values) {
        if (!first)
            data += '\t';
        first = false;
        AppendCopyText(data, value);
    }
    data += '\n';
}

// The mask of the columns a row gives: '1' for each given one, of `columns`.
void fillMask(QByteArray& mask, const TableWrite::Row& r, qsizetype columns) {
    // With 4 columns of which 0 and 2 are given, the mask is "1010".
    mask.fill('0', columns);
    for (const auto& [column, value] : r.values)
        mask[column] = '1';
}

} // namespace

// New rows go straight into the table, one bulk load per set of given columns; edited rows go through
// the session's temporary table, one UPDATE ... FROM per set.
void TableWrite::write(DbConnection& db) const {
    send(db, prepare());
}

void TableWrite::WriteAll(DbConnection& db, std::initializer_list<const TableWrite*> tables) {
    // Formatting runs in one thread for each table and does not touch the connection. Sending
    // stays in the calling thread, one table after another in the order of the list, so a table
    // that others refer to has to come first. If a send throws, the destructors of the futures
    // still wait for the running threads.
    std::vector<std::future<Prepared>> prepared;
    for (const TableWrite* table : tables)
        prepared.push_back(std::async(std::launch::async, [table] { return table->prepare(); }));
    auto table = tables.begin();
    for (std::future<Prepared>& p : prepared)
        (*table++)->send(db, p.get());
}

TableWrite::Prepared TableWrite::prepare() const {
    Prepared out;
    if (m_rows.empty())
        return out;
    for (const ServerColumn& c : m_columns)
        out.names << c.name.toLower();
    // Rows are grouped by mask because COPY names its columns once for a whole load. A column left
    // out gets the server's default, which an explicit null would override.
    std::map<QByteArray, Group> inserts; // by the mask of given columns
    QByteArray rowMask;
    // A pointer into a std::map stays valid while other groups are added.
    Group* last = nullptr;
    QByteArray lastMask;
    for (const Row& r : m_rows) {
        if (!r.insert) {
            out.edits = true;
            continue;
        }
        fillMask(rowMask, r, m_columns.size());
        // Rows come in long runs of one kind: the map is asked only when the kind changes.
        if (!last || lastMask != rowMask) {
            lastMask = rowMask;
            last = &inserts[rowMask];
            if (last->columns.isEmpty())
                for (int i = 0; i < m_columns.size(); ++i)
                    if (rowMask[i] == '1')
                        last->columns << out.names[i];
        }
        appendLine(last->data, r);
        // Load line n belongs to lineRows[n - 1], so each appended line needs its entry here.
        last->lineRows.push_back(r.sheetRow);
    }
    for (auto& [mask, group] : inserts)
        out.groups.push_back(std::move(group));
    return out;
}

void TableWrite::send(DbConnection& db, const Prepared& prepared) const {
    // The edits go first, so their UPDATEs do not meet the rows that this call inserts.
    if (prepared.edits)
        writeEdits(db, prepared.names);
    for (const Group& group : prepared.groups) {
        try {
            db.session().copyIn(QStringLiteral("COPY %1 (%2) FROM STDIN")
                                    .arg(m_spec.table, group.columns.join(QStringLiteral(", ")))
                                    .toUtf8(),
                                group.data);
        } catch (const EDbError& e) {
            const int line = copyLine(e.nativeText());
            throw EImportRefused(
                line > 0 && line <= int(group.lineRows.size()) ? group.lineRows[size_t(line - 1)] : 0,
                serverText(e));
        }
    }
}

void TableWrite::writeEdits(DbConnection& db, const QStringList& names) const {
    const QString temp = tempName();
    // A second write in the same transaction would find the temporary table still there, as it is
    // dropped at the commit.
    db.exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.%1").arg(temp));
    // Takes over the column types without rows, defaults or NOT NULL rules, so the columns a row
    // does not give may stay null here.
    db.exec(
        QStringLiteral("CREATE TEMP TABLE %1 ON COMMIT DROP AS SELECT 0 AS cv_sor, ''::text AS cv_mask, %2 "
                       "FROM %3 WITH NO DATA")
            .arg(temp, names.join(QStringLiteral(", ")), m_spec.table));
    QByteArray data;
    std::vector<int> lineRows;
    std::map<QString, int> groups; // mask -> first sheet row
    QByteArray rowMask;
    for (const Row& r : m_rows) {
        if (r.insert)
            continue;
        fillMask(rowMask, r, m_columns.size());
        groups.emplace(QString::fromLatin1(rowMask), r.sheetRow);
        data += QByteArray::number(r.sheetRow);
        data += '\t';
        data += rowMask;
        auto given = r.values.cbegin();
        // Each line carries all columns, with \N for those not given. The mask tells such a filler
        // from a null that was really given. One pass of `given` is enough because the values are
        // sorted.
        for (int i = 0; i < m_columns.size(); ++i) {
            data += '\t';
            if (given != r.values.cend() && given->first == i)
                AppendCopyText(data, (given++)->second);
            else
                data += "\\N";
        }
        data += '\n';
        lineRows.push_back(r.sheetRow);
    }
    try {
        db.session().copyIn(QStringLiteral("COPY %1 (cv_sor, cv_mask, %2) FROM STDIN")
                                .arg(temp, names.join(QStringLiteral(", ")))
                                .toUtf8(),
                            data);
    } catch (const EDbError& e) {
        const int line = copyLine(e.nativeText());
        throw EImportRefused(line > 0 && line <= int(lineRows.size()) ? lineRows[size_t(line - 1)] : 0,
                             serverText(e));
    }
    for (const auto& [mask, firstRow] : groups) {
        QStringList set;
        // Key columns find the row and are not written. A group that gives nothing but keys has
        // nothing to change and is skipped.
        for (int i = 0; i < m_columns.size(); ++i)
            if (mask[i] == QLatin1Char('1') && !m_keys.contains(m_columns[i].name))
                set << QStringLiteral("%1 = s.%1").arg(names[i]);
        if (set.isEmpty())
            continue;
        // A null key equals nothing in SQL, so an edited row has to give all its key columns, or
        // the UPDATE passes it by.
        QStringList match;
        for (const QString& k : m_keys)
            match << QStringLiteral("t.%1 = s.%1").arg(k.toLower());
        runGroup(
            db,
            QStringLiteral("UPDATE %1 t SET %2 FROM %3 s WHERE s.cv_mask = ? AND %4")
                .arg(m_spec.table, set.join(QStringLiteral(", ")), temp, match.join(QStringLiteral(" AND "))),
            mask);
    }
}

// One statement for a group of edited rows. When the server refuses it, the rows of the group are
// tried one by one under a savepoint to tell the sheet row; the transaction is lost either way.
void TableWrite::runGroup(DbConnection& db, const QString& sql, const QString& mask) const {
    // After an error PostgreSQL refuses further statements until a rollback; going back to the
    // savepoint makes the trials row by row possible.
    db.exec(QStringLiteral("SAVEPOINT cv_sl_group"));
    try {
        db.exec(sql, {mask});
        db.exec(QStringLiteral("RELEASE SAVEPOINT cv_sl_group"));
        return;
    } catch (const EDbError& e) {
        db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT cv_sl_group"));
        const QString byRow = sql + QStringLiteral(" AND s.cv_sor = ?");
        // Rows of other groups match nothing, because the statement still asks for this mask. The
        // first row refused on its own is the one reported.
        for (const Row& r : m_rows) {
            if (r.insert)
                continue;
            try {
                db.exec(byRow, {mask, r.sheetRow});
            } catch (const EDbError& rowError) {
                throw EImportRefused(r.sheetRow, serverText(rowError));
            }
        }
        // Each row passed alone, so the refusal came from the rows together and no single one can
        // be named.
        throw EImportRefused(0, serverText(e));
    }
}

// Draws `count` numbers from the column's sequence ahead of the inserts, in ascending order. They
// need not follow one another, as other sessions may draw in between, and a rollback does not give
// them back. The column is put in lower case because pg_get_serial_sequence takes it literally,
// without folding. OFFSET 0 keeps the planner from merging the inner query, which would repeat the
// lookup for each number.
QList<qint64> ReserveIdentities(DbConnection& db, const QString& table, const QString& column, int count) {
    QList<qint64> out;
    if (count <= 0)
        return out;
    out.reserve(count);
    // The sequence is found once, not for every number; the numbers come as one text, not as a row each.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT string_agg(n::text, ',' ORDER BY n) FROM (SELECT nextval(s.seq) AS n "
                               "FROM (SELECT pg_get_serial_sequence(?, ?)::regclass AS seq OFFSET 0) s CROSS "
                               "JOIN generate_series(1, ?)) numbers"),
                {table, column.toLower(), count});
    if (!q.next())
        return out;
    const QByteArray numbers = q.value(0).toString().toLatin1();
    // For a count of 3 the text may be "101,102,103", which gives three entries.
    for (const QByteArray& number : numbers.split(','))
        out << number.toLongLong();
    return out;
}

} // namespace cv::sheetload
