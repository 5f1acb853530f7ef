// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/SqlDataSet.h"

#include "common/Messages.h"
#include "common/SqlHelpers.h"
#include "platform/DbAsync.h"
#include "platform/PgResult.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <QTimer>
#include <algorithm>

namespace cv {

namespace {

constexpr int kMaxCachedPages = 64;

FieldType typeOf(const QSqlField& f) {
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Bytes;
    default:
        return FieldType::String;
    }
}

// The keyed forms the server refused (a sort term the select list cannot take): their lists page by
// position from the first try on.
QSet<QString>& refusedKeyedForms() {
    thread_local QSet<QString> refused;
    return refused;
}

bool isOrderByLine(const QString& line) {
    return line.trimmed().startsWith(QLatin1String("order by"), Qt::CaseInsensitive);
}

int lastNonEmptyLine(const QStringList& lines) {
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (!lines[i].trimmed().isEmpty())
            return i;
    return -1;
}

} // namespace

SqlDataSet::SqlDataSet(const QString& name, DbConnection* connection, QObject* parent)
    : DataSet(name, parent)
    , m_connection(connection) {}

void SqlDataSet::setSql(const QString& text) {
    sql = text.split(QLatin1Char('\n'));
    m_params.clear();
}

void SqlDataSet::setParam(const QString& name, const QVariant& value) {
    m_params.insert(name.startsWith(QLatin1Char(':')) ? name.mid(1) : name, value);
}

QVariant SqlDataSet::param(const QString& name) const {
    return m_params.value(name.startsWith(QLatin1Char(':')) ? name.mid(1) : name);
}

void SqlDataSet::setUpdateTable(const QString& table, const QString& keyFields,
                                const QStringList& updateFields) {
    RequirePlainIdentifier(table);
    m_updateTable = table;
    m_keyFields = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& k : m_keyFields) {
        k = k.trimmed();
        RequirePlainIdentifier(k);
    }
    for (const QString& f : updateFields)
        RequirePlainIdentifier(f);
    m_updateFields = updateFields;
    m_writeRoutine.clear();
}

void SqlDataSet::setWriteRoutine(const QString& routine) {
    if (!routine.isEmpty())
        RequirePlainIdentifier(routine);
    m_writeRoutine = routine;
}

void SqlDataSet::setPaged(int pageSize, const QString& tieBreaker) {
    m_pageSize = std::max(pageSize, 1);
    m_tieBreaker = tieBreaker;
}

QString SqlDataSet::OrderByOf(const QStringList& lines) {
    const int last = lastNonEmptyLine(lines);
    if (last < 0 || !isOrderByLine(lines[last]))
        return {};
    return lines[last].trimmed().mid(8).trimmed();
}

QString SqlDataSet::PrefixPattern(const QString& text) {
    QString p;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            p += QLatin1Char('\\');
        p += c;
    }
    return p + QLatin1Char('%');
}

// Only the parameters the text names are bound.
QVariantMap SqlDataSet::boundParams(const QString& text, QVariantMap params) const {
    for (auto it = params.begin(); it != params.end();) {
        const QRegularExpression re(QStringLiteral(":%1\\b").arg(QRegularExpression::escape(it.key())));
        it = text.contains(re) ? std::next(it) : params.erase(it);
    }
    return params;
}

QSqlQuery SqlDataSet::run(const QString& text, QVariantMap params, bool forValues) const {
    if (!m_connection)
        throw EDataSetError(Msg::MSG_NINCS_KAPCSOLAT.arg(objectName()));
    params = boundParams(text, std::move(params));
    ++m_queries;
    if (params.isEmpty())
        return m_connection->exec(text);
    return forValues ? ExecNamedForValues(*m_connection, text, params)
                     : m_connection->execNamed(text, params);
}

void SqlDataSet::mapColumns(const QSqlRecord& record) {
    // Without persistent fields each column becomes a field, as long as the dataset is open; with
    // keepAllColumns the columns no declared field names join the declared fields the same way.
    if (fieldCount() == 0 || m_keepAllColumns) {
        const int first = fieldCount();
        for (int c = 0; c < record.count(); ++c) {
            const QSqlField sf = record.field(c);
            if ((first > 0 && findField(sf.name())) || SeekPaging::IsSortColumn(sf.name()))
                continue;
            addField(sf.name(), typeOf(sf), sf.length() > 0 ? sf.length() : 0);
        }
        if (fieldCount() > first) {
            m_defaultFields = true;
            m_firstDefaultField = first;
        }
    }
    m_columnOfField.fill(-1, fieldCount());
    for (Field* f : fields()) {
        if (f->kind() != FieldKind::Data)
            continue;
        const int c = record.indexOf(f->fieldName());
        if (c < 0)
            throw EDataSetError(Msg::MSG_MEZO_NEM_TALALHATO.arg(objectName(), f->fieldName()));
        m_columnOfField[f->index()] = c;
    }
}

QVector<QVariant> SqlDataSet::readRow(const QSqlQuery& query) const {
    QVector<QVariant> values(fieldCount());
    for (int i = 0; i < fieldCount(); ++i) {
        const int c = m_columnOfField.value(i, -1);
        if (c < 0)
            continue;
        const QVariant v = query.value(c);
        values[i] = v.isNull() ? QVariant() : field(i)->convert(v);
    }
    return values;
}

QString SqlDataSet::orderedSql() const {
    QStringList lines = sql;
    if (m_tieBreaker.isEmpty())
        return lines.join(QLatin1Char('\n'));
    const int last = lastNonEmptyLine(lines);
    if (last >= 0 && isOrderByLine(lines[last]))
        lines[last] = lines[last].trimmed() + QStringLiteral(", ") + m_tieBreaker;
    else
        lines.append(QStringLiteral("ORDER BY ") + m_tieBreaker);
    return lines.join(QLatin1Char('\n'));
}

void SqlDataSet::doOpen() {
    m_pages.clear();
    m_total = 0;
    m_known = 0;
    m_counted = false;
    m_count.reset();
    if (!isPaged()) {
        QSqlQuery q = run(sqlText(), m_params, false);
        mapColumns(q.record());
        while (q.next()) {
            appendLoadedRow(readRow(q));
            ++m_rowsFetched;
        }
        return;
    }
    if (m_tieBreaker.isEmpty())
        throw EDataSetError(Msg::MSG_ADATHALMAZ_NINCS_RENDEZES.arg(objectName()));
    // The first page gives the columns and shows at once; a list longer than it counts its rows on
    // the server once the window has done what it does on opening.
    decidePaging();
    openFirstPage();
    if (!m_counted)
        QTimer::singleShot(0, this, [this] {
            if (!isActive() || !isPaged() || m_counted || m_count)
                return;
            try {
                startCount();
            } catch (const EDbError&) {
                // The connection is busy with a statement of its own: the count is asked when needed.
            }
        });
}

// The count reads no rows to the client and runs while the window goes on.
void SqlDataSet::startCount() const {
    QStringList countLines = sql;
    const int last = lastNonEmptyLine(countLines);
    if (last >= 0 && isOrderByLine(countLines[last]))
        countLines.removeAt(last);
    // Read by sort values, the count also tells which sort columns hold no NULL.
    const QString text = m_paging == Paging::Keyed ? m_seek->count()
                                                   : QStringLiteral("SELECT count(*) FROM (\n%1\n) cv_count")
                                                         .arg(countLines.join(QLatin1Char('\n')));
    ++m_queries;
    m_count = m_connection->sendDeferredNamed(text, boundParams(text, m_params));
    m_count->onReady = [self = QPointer<const SqlDataSet>(this), count = std::weak_ptr<DbDeferred>(m_count)] {
        if (self && self->m_count && self->m_count == count.lock()) {
            try {
                self->takeCount();
            } catch (const EDbError&) {
                // The list goes on with the rows it knows; the exact count is asked again when needed.
            }
        }
    };
}

// A count that came while the list was busy is taken as soon as the list is asked.
void SqlDataSet::takeReadyCount() const {
    if (!m_count || !m_count->isReady())
        return;
    try {
        takeCount();
    } catch (const EDbError&) {
        // A count that failed is asked again when the exact number is needed; the grid meanwhile
        // shows the rows it knows.
    }
}

void SqlDataSet::takeCount() const {
    if (!m_count)
        return;
    const std::shared_ptr<DbDeferred> count = std::move(m_count);
    m_count.reset();
    const QVariantList row = count->row();
    if (count->isCancelled() || row.isEmpty())
        return;
    m_total = row.front().toInt();
    if (m_paging == Paging::Keyed && row.size() == m_seek->termCount() + 1) {
        m_nullFree.resize(m_seek->termCount());
        for (int i = 0; i < m_seek->termCount(); ++i)
            m_nullFree[i] = row[i + 1].toInt() == m_total;
    }
    m_known = m_total;
    m_counted = true;
    countChanged();
}

// The grids hear of it from the event loop, since a grid may be reading a row right now.
void SqlDataSet::countChanged() const {
    if (m_countSignal)
        return;
    m_countSignal = true;
    QMetaObject::invokeMethod(
        const_cast<SqlDataSet*>(this),
        [this] {
            m_countSignal = false;
            emit const_cast<SqlDataSet*>(this)->recordCountChanged();
        },
        Qt::QueuedConnection);
}

bool SqlDataSet::rowCountExact() const {
    takeReadyCount();
    return !isPaged() || m_counted;
}

int SqlDataSet::exactRowCountImpl() const {
    if (!isPaged())
        return DataSet::rowCountImpl();
    if (!m_counted) {
        if (!m_count)
            startCount();
        takeCount();
    }
    return m_total;
}

int SqlDataSet::rowCountUpTo(int row) const {
    if (!isPaged())
        return DataSet::rowCountImpl();
    takeReadyCount();
    if (m_counted || row < m_known)
        return rowCountImpl();
    // The page that holds the row tells whether it exists; where it does not, the count tells where
    // the rows end.
    loadPage(row / m_pageSize);
    return row < m_known || m_counted ? rowCountImpl() : exactRowCountImpl();
}

// Read by sort values where the statement allows it; a statement that names an ORDER BY term
// the select list cannot take (the server refuses the keyed form) is read by position instead.
void SqlDataSet::decidePaging() {
    m_paging = Paging::Offset;
    m_seek.reset();
    m_nullFree.clear();
    QStringList lines = sql;
    const int last = lastNonEmptyLine(lines);
    const QString order = OrderByOf(lines);
    if (last >= 0 && isOrderByLine(lines[last]))
        lines.removeAt(last);
    m_seek = SeekPaging::Of(lines.join(QLatin1Char('\n')), order, m_tieBreaker);
    if (m_seek && !refusedKeyedForms().contains(m_seek->inner()))
        m_paging = Paging::Keyed;
    else
        m_seek.reset();
}

void SqlDataSet::openFirstPage() {
    if (m_paging != Paging::Keyed) {
        loadPage(0);
        return;
    }
    // Inside a transaction a refused statement would spoil it: the first page runs in a savepoint
    // there (outside one the savepoint is nothing).
    Savepoint savepoint(*m_connection);
    try {
        loadPage(0);
        savepoint.release();
    } catch (const EDbError& e) {
        if (!e.sqlState().startsWith(QLatin1String("42")))
            throw;
        savepoint.rollback();
        if (refusedKeyedForms().size() > 256)
            refusedKeyedForms().clear();
        refusedKeyedForms().insert(m_seek->inner());
        m_paging = Paging::Offset;
        m_seek.reset();
        m_pages.clear();
        loadPage(0);
    }
}

void SqlDataSet::loadPage(int page) const {
    if (m_paging == Paging::Keyed)
        loadKeyedPage(page);
    else
        loadOffsetPage(page);
}

// The page's rows take their places (bookmarks) and their calculated fields, and the page is kept.
void SqlDataSet::keepPage(int page, Page p) const {
    for (int i = 0; i < p.rows.size(); ++i) {
        p.rows[i].id = Bookmark(page * m_pageSize + i) + 1;
        const_cast<SqlDataSet*>(this)->calculateRow(p.rows[i]);
    }
    p.used = ++m_useCounter;
    if (m_pages.size() >= kMaxCachedPages && !m_pages.contains(page)) {
        auto oldest = m_pages.begin();
        for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        m_pages.erase(oldest);
    }
    m_pages.insert(page, std::move(p));
}

// What a page read in the list's order tells about the end of the list: `read` rows of the page,
// and whether a row beyond the page came too.
void SqlDataSet::notePageEnd(int page, int read, bool beyond) const {
    if (m_counted)
        return;
    if (!beyond && (read > 0 || page == 0)) {
        // The rows end on this page: the count is known, and the one running is not needed.
        m_total = m_known = page * m_pageSize + read;
        m_counted = true;
        if (m_count) {
            m_count->cancel();
            m_count.reset();
        }
        countChanged();
    } else if (beyond && page * m_pageSize + read + 1 > m_known) {
        m_known = page * m_pageSize + read + 1;
        countChanged();
    }
}

// Reads a page statement's rows (up to `keep` of them; a row beyond those sets `beyond`), in the
// list's order or backwards, with the sort values of the first and the last row kept.
QVector<DataSet::Row> SqlDataSet::readPageRows(const QString& text, QVariantMap params, int limit, int keep,
                                               int offset, bool backward, SeekPaging::Key* first,
                                               SeekPaging::Key* last, bool* beyond) const {
    params.insert(QStringLiteral("cv_limit"), limit);
    params.insert(QStringLiteral("cv_offset"), offset);
    m_lastPage = {text, boundParams(text, params)};
    QSqlQuery q = run(text, params);
    auto* self = const_cast<SqlDataSet*>(this);
    if (m_columnOfField.isEmpty() || fieldCount() == 0 || !m_pagesMapped) {
        self->mapColumns(q.record());
        self->m_pagesMapped = true;
    }
    const int keys = m_paging == Paging::Keyed ? m_seek->termCount() : 0;
    auto keyOf = [&] {
        SeekPaging::Key key(keys);
        for (int i = 0; i < keys; ++i)
            key[i] = PgResult::ServerText(q, i);
        return key;
    };
    QVector<Row> rows;
    bool more = false;
    while (q.next()) {
        if (rows.size() >= keep) {
            more = true;
            break;
        }
        Row r;
        r.values = readRow(q);
        rows.append(std::move(r));
        ++m_rowsFetched;
        if (keys > 0 && rows.size() == 1)
            *(backward ? last : first) = keyOf();
        if (keys > 0)
            *(backward ? first : last) = keyOf();
    }
    if (beyond)
        *beyond = more;
    if (backward)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

void SqlDataSet::loadOffsetPage(int page) const {
    // One row beyond the page tells, while the count is not known, whether more rows follow.
    Page p;
    bool beyond = false;
    p.rows = readPageRows(orderedSql() + QStringLiteral("\nLIMIT :cv_limit OFFSET :cv_offset"), m_params,
                          m_pageSize + (m_counted ? 0 : 1), m_pageSize, page * m_pageSize, false, nullptr,
                          nullptr, &beyond);
    const int read = int(p.rows.size());
    keepPage(page, std::move(p));
    notePageEnd(page, read, beyond);
}

// The page is read from the nearest place whose sort values are known: the start of the list, its
// end (once counted), or a page read before it or after it; only the rows between that place and the
// page are skipped, so that a page next to one already read skips none.
void SqlDataSet::loadKeyedPage(int page) const {
    takeReadyCount();
    const int start = page * m_pageSize;
    enum class From { Start, End, After, Before } from = From::Start;
    int skip = start;
    const SeekPaging::Key* anchor = nullptr;
    if (m_counted && m_total - (start + m_pageSize) < skip) {
        from = From::End;
        skip = std::max(0, m_total - (start + m_pageSize));
    }
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        if (it->rows.isEmpty())
            continue;
        const int first = it.key() * m_pageSize;
        const int last = first + int(it->rows.size()) - 1;
        if (last < start && start - last - 1 < skip) {
            from = From::After;
            skip = start - last - 1;
            anchor = &it->last;
        } else if (first >= start + m_pageSize && first - (start + m_pageSize) < skip) {
            from = From::Before;
            skip = first - (start + m_pageSize);
            anchor = &it->first;
        }
    }
    const bool backward = from == From::End || from == From::Before;
    int keep = m_pageSize;
    if (from == From::End)
        keep = std::min(m_pageSize, m_total - start);
    // Forwards, one row beyond the page tells, while the count is not known, whether more follow.
    const int limit = keep + (!backward && !m_counted ? 1 : 0);
    Page p;
    bool beyond = false;
    if (keep > 0) {
        QVariantMap params = m_params;
        const QString text = m_seek->page(anchor, backward, false, skip > 0, m_nullFree, params);
        p.rows = readPageRows(text, params, limit, keep, skip, backward, &p.first, &p.last, &beyond);
    }
    const int read = int(p.rows.size());
    keepPage(page, std::move(p));
    if (!backward)
        notePageEnd(page, read, beyond);
}

// The page of a row found by its sort values: the rows before it back to the page's start, and the
// row itself with those after it to the page's end.
void SqlDataSet::loadPageAround(int row, const SeekPaging::Key& key) const {
    const int page = row / m_pageSize;
    const int before = row - page * m_pageSize;
    Page p;
    SeekPaging::Key unused;
    if (before > 0) {
        QVariantMap params = m_params;
        const QString text = m_seek->page(&key, true, false, false, m_nullFree, params);
        p.rows = readPageRows(text, params, before, before, 0, true, &p.first, &unused, nullptr);
        if (p.rows.size() < before) {
            // The rows changed meanwhile: the page is read from its neighbours instead.
            loadKeyedPage(page);
            return;
        }
    }
    const int keep = m_pageSize - before;
    QVariantMap params = m_params;
    const QString text = m_seek->page(&key, false, true, false, m_nullFree, params);
    bool beyond = false;
    SeekPaging::Key first;
    QVector<Row> rest =
        readPageRows(text, params, keep + (m_counted ? 0 : 1), keep, 0, false, &first, &p.last, &beyond);
    if (before == 0)
        p.first = first;
    p.rows += rest;
    const int read = int(p.rows.size());
    keepPage(page, std::move(p));
    notePageEnd(page, read, beyond);
}

void SqlDataSet::doClose() {
    if (m_count) {
        m_count->cancel();
        m_count.reset();
    }
    m_pages.clear();
    m_total = 0;
    m_known = 0;
    m_counted = false;
    m_pagesMapped = false;
    m_nullFree.clear();
    if (m_defaultFields) {
        m_defaultFields = false;
        removeFieldsFrom(m_firstDefaultField);
        m_firstDefaultField = -1;
    }
}

int SqlDataSet::rowCountImpl() const {
    if (!isPaged())
        return DataSet::rowCountImpl();
    takeReadyCount();
    return m_counted ? m_total : m_known;
}

const DataSet::Row& SqlDataSet::rowImpl(int row) const {
    if (!isPaged())
        return DataSet::rowImpl(row);
    const int page = row / m_pageSize;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        loadPage(page);
        it = m_pages.find(page);
    }
    it->used = ++m_useCounter;
    const int offset = row - page * m_pageSize;
    if (offset >= it->rows.size()) {
        // The table shrank since it was counted: show an empty row rather than fail.
        static const Row empty;
        return empty;
    }
    return it->rows[offset];
}

int SqlDataSet::rowOfBookmark(Bookmark id) const {
    if (!isPaged())
        return DataSet::rowOfBookmark(id);
    return id > 0 && int(id) <= rowCountUpTo(int(id) - 1) ? int(id) - 1 : -1;
}

QString SqlDataSet::serverCondition(const QString& keyFields, const QVariantList& values,
                                    LocateOptions options, QVariantMap& params) const {
    QStringList parts;
    const QList<Field*> keys = fieldList(keyFields);
    for (int k = 0; k < keys.size(); ++k) {
        const Field* f = keys[k];
        if (f->kind() != FieldKind::Data)
            throw EDataSetError(Msg::MSG_MEZO_NEM_TALALHATO.arg(objectName(), f->fieldName()));
        RequirePlainIdentifier(f->fieldName());
        const QString column = QStringLiteral("cv_r.") + f->fieldName();
        const QString name = QStringLiteral("cv_k%1").arg(k);
        const QVariant v = k < values.size() ? values[k] : QVariant();
        if (v.isNull() || !v.isValid()) {
            parts << column + QStringLiteral(" IS NULL");
            continue;
        }
        if (options.partialKey) {
            parts << QStringLiteral("%1(%2::text) LIKE %1(:%3)")
                         .arg(options.caseInsensitive ? QStringLiteral("lower") : QString(), column, name);
            params.insert(name, PrefixPattern(v.toString()));
        } else if (options.caseInsensitive && !f->isNumeric()) {
            parts << QStringLiteral("lower(%1::text) = lower(:%2)").arg(column, name);
            params.insert(name, v.toString());
        } else {
            parts << QStringLiteral("%1 = :%2").arg(column, name);
            params.insert(name, f->convert(v));
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

int SqlDataSet::serverRowOf(const QString& condition, const QVariantMap& extra) const {
    // The rows are numbered as the ordered query gives them, with its ORDER BY and the tie-breaker,
    // so that a number is exactly the row's position in the pages, whatever the query's shape.
    QVariantMap params = m_params;
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        params.insert(it.key(), it.value());
    const QString text =
        QStringLiteral(
            "SELECT cv_rn FROM (SELECT row_number() OVER () AS cv_rn, cv_q.* FROM (\n%1\n) cv_q) cv_r\n"
            "WHERE %2 ORDER BY cv_rn LIMIT 1")
            .arg(orderedSql(), condition);
    QSqlQuery q = run(text, params);
    return q.next() ? q.value(0).toInt() - 1 : -1;
}

// The first row meeting the condition, in the list's order: its sort values, and its place as the
// number of rows before them. Its page is read around it.
bool SqlDataSet::keyedRowOf(const QString& condition, const QVariantMap& extra, int& row,
                            SeekPaging::Key& key) const {
    QVariantMap params = m_params;
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        params.insert(it.key(), it.value());
    QSqlQuery found = run(m_seek->keyWhere(condition), params);
    if (!found.next())
        return false;
    key.resize(m_seek->termCount());
    for (int i = 0; i < m_seek->termCount(); ++i)
        key[i] = PgResult::ServerText(found, i);
    takeReadyCount();
    QVariantMap before = m_params;
    if (m_counted) {
        // The rows before it, from the index of the list's order.
        const QString text = m_seek->rowsBefore(key, m_nullFree, before);
        QSqlQuery counted = run(text, before);
        row = counted.next() ? counted.value(0).toInt() : 0;
    } else {
        // The list is not counted yet: one pass counts it and the rows before the row together.
        if (m_count) {
            m_count->cancel();
            m_count.reset();
        }
        const QString text = m_seek->countWithRowsBefore(key, before);
        QSqlQuery counted = run(text, before);
        if (!counted.next())
            return false;
        row = counted.value(0).toInt();
        m_total = m_known = counted.value(1).toInt();
        m_counted = true;
        m_nullFree.resize(m_seek->termCount());
        for (int i = 0; i < m_seek->termCount(); ++i)
            m_nullFree[i] = counted.value(i + 2).toInt() == m_total;
        countChanged();
    }
    if (!m_pages.contains(row / m_pageSize))
        loadPageAround(row, key);
    return true;
}

bool SqlDataSet::locate(const QString& keyFields, const QVariantList& values, LocateOptions options) {
    if (!isPaged() || !isActive())
        return DataSet::locate(keyFields, values, options);
    QVariantMap params;
    const QString condition = serverCondition(keyFields, values, options, params);
    if (m_paging == Paging::Keyed) {
        int row = -1;
        SeekPaging::Key key;
        return keyedRowOf(condition, params, row, key) && moveToFound(row);
    }
    const int row = serverRowOf(condition, params);
    return row >= 0 && moveToFound(row);
}

QVariant SqlDataSet::lookup(const QString& keyFields, const QVariantList& values,
                            const QString& resultField) const {
    if (!isPaged() || !isActive())
        return DataSet::lookup(keyFields, values, resultField);
    QVariantMap params;
    const QString condition = serverCondition(keyFields, values, {}, params);
    if (m_paging == Paging::Keyed) {
        int row = -1;
        SeekPaging::Key key;
        return keyedRowOf(condition, params, row, key) ? valueAt(row, fieldByName(resultField)) : QVariant();
    }
    const int row = serverRowOf(condition, params);
    return row >= 0 ? valueAt(row, fieldByName(resultField)) : QVariant();
}

void SqlDataSet::doPost(Row& row, const Row* before) {
    if (m_updateTable.isEmpty())
        return;
    QStringList columns;
    QList<const Field*> written;
    for (const Field* f : fields()) {
        if (f->kind() != FieldKind::Data)
            continue;
        if (!m_updateFields.isEmpty() && !m_updateFields.contains(f->fieldName(), Qt::CaseInsensitive))
            continue;
        RequirePlainIdentifier(f->fieldName());
        written.append(f);
    }
    QVariantMap params;
    auto valueOf = [&](const Field* f, const Row& r) { return r.values.value(f->index()); };
    if (!m_writeRoutine.isEmpty()) {
        postThroughRoutine(written, row, before);
        return;
    }
    if (!before) {
        // Key fields left empty are the table's to fill (identity columns); the server returns them.
        QStringList names, holders;
        for (int i = 0; i < written.size(); ++i) {
            const Field* f = written[i];
            const bool key = m_keyFields.contains(f->fieldName(), Qt::CaseInsensitive);
            if (key && valueOf(f, row).isNull())
                continue;
            names << f->fieldName();
            holders << QStringLiteral(":cv_v%1").arg(i);
            params.insert(QStringLiteral("cv_v%1").arg(i), valueOf(f, row));
        }
        const QString text =
            names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(m_updateTable)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *")
                                  .arg(m_updateTable, names.join(QStringLiteral(", ")),
                                       holders.join(QStringLiteral(", ")));
        QSqlQuery q = run(text, params);
        if (q.next()) {
            const QSqlRecord rec = q.record();
            for (const QString& k : m_keyFields)
                if (Field* f = findField(k); f && rec.indexOf(k) >= 0)
                    row.values[f->index()] = f->convert(q.value(rec.indexOf(k)));
        }
        return;
    }
    QStringList sets, where;
    for (int i = 0; i < written.size(); ++i) {
        const Field* f = written[i];
        if (valueOf(f, row) == valueOf(f, *before) &&
            valueOf(f, row).isNull() == valueOf(f, *before).isNull())
            continue;
        sets << QStringLiteral("%1 = :cv_v%2").arg(f->fieldName()).arg(i);
        params.insert(QStringLiteral("cv_v%1").arg(i), valueOf(f, row));
    }
    if (sets.isEmpty())
        return;
    for (int k = 0; k < m_keyFields.size(); ++k) {
        where << QStringLiteral("%1 = :cv_k%2").arg(m_keyFields[k]).arg(k);
        params.insert(QStringLiteral("cv_k%1").arg(k), valueOf(&fieldByName(m_keyFields[k]), *before));
    }
    run(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(m_updateTable, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
        params);
}

void SqlDataSet::postThroughRoutine(const QList<const Field*>& written, const Row& row, const Row* before) {
    if (m_keyFields.size() != 1)
        throw ECorvantis(MessageText::keyed(QStringLiteral("MSG_ERVENYTELEN_AZONOSITO"), {m_updateTable}));
    const Field& key = fieldByName(m_keyFields.first());
    QJsonObject columns;
    for (const Field* f : written) {
        const QVariant value = row.values.value(f->index());
        if (before) {
            const QVariant old = before->values.value(f->index());
            if (value == old && value.isNull() == old.isNull())
                continue;
        } else if (f == &key && value.isNull()) {
            continue;
        }
        columns.insert(f->fieldName(), value.isNull() ? QJsonValue() : QJsonValue::fromVariant(value));
    }
    if (before && columns.isEmpty())
        return;
    run(QStringLiteral("SELECT %1(:cv_t, :cv_k, CAST(:cv_sor AS jsonb))").arg(m_writeRoutine),
        {{QStringLiteral("cv_t"), m_updateTable},
         {QStringLiteral("cv_k"),
          before ? before->values.value(key.index()) : QVariant(QMetaType::fromType<int>())},
         {QStringLiteral("cv_sor"),
          QString::fromUtf8(QJsonDocument(columns).toJson(QJsonDocument::Compact))}});
}

void SqlDataSet::doDelete(const Row& row) {
    if (m_updateTable.isEmpty())
        return;
    QStringList where;
    QVariantMap params;
    for (int k = 0; k < m_keyFields.size(); ++k) {
        where << QStringLiteral("%1 = :cv_k%2").arg(m_keyFields[k]).arg(k);
        params.insert(QStringLiteral("cv_k%1").arg(k), row.values.value(fieldByName(m_keyFields[k]).index()));
    }
    run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_updateTable, where.join(QStringLiteral(" AND "))),
        params);
}

} // namespace cv
