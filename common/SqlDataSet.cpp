// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/SqlDataSet.h"

#include "common/Messages.h"
#include "common/SqlHelpers.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QTimer>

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

QSqlQuery SqlDataSet::run(const QString& text, QVariantMap params) const {
    if (!m_connection)
        throw EDataSetError(Msg::MSG_NINCS_KAPCSOLAT.arg(objectName()));
    params = boundParams(text, std::move(params));
    ++m_queries;
    if (params.isEmpty())
        return m_connection->exec(text);
    return m_connection->execNamed(text, params);
}

void SqlDataSet::mapColumns(const QSqlRecord& record) {
    // Without persistent fields each column becomes a field, as long as the dataset is open; with
    // keepAllColumns the columns no declared field names join the declared fields the same way.
    if (fieldCount() == 0 || m_keepAllColumns) {
        const int first = fieldCount();
        for (int c = 0; c < record.count(); ++c) {
            const QSqlField sf = record.field(c);
            if (first > 0 && findField(sf.name()))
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
        QSqlQuery q = run(sqlText(), m_params);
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
    loadPage(0);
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
    const QString text =
        QStringLiteral("SELECT count(*) FROM (\n%1\n) cv_count").arg(countLines.join(QLatin1Char('\n')));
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
    const QVariant value = count->value();
    if (count->isCancelled())
        return;
    m_total = value.toInt();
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

void SqlDataSet::loadPage(int page) const {
    QVariantMap params = m_params;
    // One row beyond the page tells, while the count is not known, whether more rows follow.
    params.insert(QStringLiteral("cv_limit"), m_pageSize + (m_counted ? 0 : 1));
    params.insert(QStringLiteral("cv_offset"), page * m_pageSize);
    QSqlQuery q = run(orderedSql() + QStringLiteral("\nLIMIT :cv_limit OFFSET :cv_offset"), params);
    auto* self = const_cast<SqlDataSet*>(this);
    if (m_columnOfField.isEmpty() || fieldCount() == 0 || !m_pagesMapped) {
        self->mapColumns(q.record());
        self->m_pagesMapped = true;
    }
    Page p;
    int index = page * m_pageSize;
    int read = 0;
    while (q.next()) {
        if (++read > m_pageSize)
            break;
        Row r;
        r.id = Bookmark(index) + 1;
        r.values = readRow(q);
        self->calculateRow(r);
        p.rows.append(std::move(r));
        ++index;
        ++m_rowsFetched;
    }
    p.used = ++m_useCounter;
    if (m_pages.size() >= kMaxCachedPages) {
        auto oldest = m_pages.begin();
        for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        m_pages.erase(oldest);
    }
    m_pages.insert(page, std::move(p));
    if (m_counted)
        return;
    if (read <= m_pageSize && (read > 0 || page == 0)) {
        // The rows end on this page: the count is known, and the one running is not needed.
        m_total = m_known = page * m_pageSize + read;
        m_counted = true;
        if (m_count) {
            m_count->cancel();
            m_count.reset();
        }
        countChanged();
    } else if (read > m_pageSize && page * m_pageSize + read > m_known) {
        m_known = page * m_pageSize + read;
        countChanged();
    }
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
    // The rows are numbered inside the query itself, in the order of its ORDER BY and the tie-breaker,
    // so that a number is exactly the row's position in the pages.
    QVariantMap params = m_params;
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        params.insert(it.key(), it.value());
    const QString ordered = orderedSql();
    static const QRegularExpression leadingSelect(QStringLiteral("^\\s*select\\s+(?!distinct\\b)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = leadingSelect.match(ordered);
    const QString order = OrderByOf(ordered.split(QLatin1Char('\n')));
    if (!m.hasMatch() || order.isEmpty())
        return -2;
    const QString numbered = QStringLiteral("SELECT row_number() OVER (ORDER BY %1) AS cv_rn, ").arg(order) +
                             ordered.mid(m.capturedEnd());
    const QString text = QStringLiteral("SELECT cv_rn FROM (\n%1\n) cv_r\nWHERE %2 ORDER BY cv_rn LIMIT 1")
                             .arg(numbered, condition);
    QSqlQuery q = run(text, params);
    return q.next() ? q.value(0).toInt() - 1 : -1;
}

bool SqlDataSet::locate(const QString& keyFields, const QVariantList& values, LocateOptions options) {
    if (!isPaged() || !isActive())
        return DataSet::locate(keyFields, values, options);
    QVariantMap params;
    const QString condition = serverCondition(keyFields, values, options, params);
    const int row = serverRowOf(condition, params);
    if (row == -2) // a query the server cannot number: the rows are searched here
        return DataSet::locate(keyFields, values, options);
    return row >= 0 && moveToFound(row);
}

QVariant SqlDataSet::lookup(const QString& keyFields, const QVariantList& values,
                            const QString& resultField) const {
    if (!isPaged() || !isActive())
        return DataSet::lookup(keyFields, values, resultField);
    QVariantMap params;
    const QString condition = serverCondition(keyFields, values, {}, params);
    const int row = serverRowOf(condition, params);
    if (row == -2)
        return DataSet::lookup(keyFields, values, resultField);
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
