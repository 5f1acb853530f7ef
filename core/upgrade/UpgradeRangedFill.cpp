// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/UpgradeRangedFill.h"

#include "common/SqlHelpers.h"
#include "core/upgrade/UpgradeFolds.h"
#include "core/upgrade/UpgradeToolkit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace cv {

namespace {

qint64 g_rangeRows = 25000;

// The comment of a primary-key index whose table's pass waits for its next range: the mark, then the
// pass (its table, text, parameters, whether the gross fill is among its fills, the last key written).
const char* const kFillingMark = "cv: filling: ";
// The comment is written between these quotes; a pass whose text holds them is written whole.
const char* const kQuote = "$cv_filling$";

} // namespace

TUpgradeRangedFill::TUpgradeRangedFill(TUpgradeToolkit& kit)
    : m_kit(kit) {}

void TUpgradeRangedFill::SetRangeRows(qint64 rows) {
    g_rangeRows = std::max<qint64>(1, rows);
}

qint64 TUpgradeRangedFill::RangeRows() {
    return g_rangeRows;
}

TUpgradeRangedFill::RangeKey TUpgradeRangedFill::rangeKeyOf(const QString& table) const {
    const QVariantList key =
        m_kit
            .Rows(
                QStringLiteral(
                    "SELECT a.attname, i.relname FROM pg_index x JOIN pg_class c ON c.oid = x.indrelid JOIN "
                    "pg_namespace n ON n.oid = c.relnamespace JOIN pg_class i ON i.oid = x.indexrelid JOIN "
                    "pg_attribute a ON a.attrelid = c.oid AND a.attnum = x.indkey[0] WHERE n.nspname = "
                    "current_schema() AND c.relname = lower(?) AND c.relkind = 'r' AND x.indisprimary AND "
                    "x.indnatts = 1 AND a.atttypid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype) "
                    "AND CASE WHEN c.reltuples < 0 THEN pg_relation_size(c.oid) / 100 ELSE c.reltuples END > "
                    "?"),
                {table, 2.0 * double(g_rangeRows)})
            .value(0);
    return {key.value(0).toString(), key.value(1).toString()};
}

void TUpgradeRangedFill::begin(const QString& table, const RangeKey& key, const QString& sql,
                               const QVariantList& params, bool gross) {
    m_table = table.toLower();
    m_key = key.column;
    m_index = key.index;
    RequirePlainIdentifier(m_key);
    RequirePlainIdentifier(m_index);
    m_sql = sql;
    m_params = params;
    m_gross = gross;
    m_commented = false;
    const QVariantList bounds =
        m_kit.Rows(QStringLiteral("SELECT min(%1) - 1, max(%1) FROM %2").arg(m_key, m_table)).value(0);
    m_after = bounds.value(0).toLongLong();
    // The table is given room for the whole pass, as one pass would give it.
    QString whole = m_sql;
    whole.replace(AfterMark(), QString::number(m_after))
        .replace(UptoMark(), QString::number(bounds.value(1).toLongLong()));
    m_kit.room().roomForUpdate(whole, m_params);
    // The first range comes with the step's own work and the room it may have given the table: a
    // quarter of a range, so that its commit comes as soon as a further one's.
    next(std::max<qint64>(1, g_rangeRows / 4));
}

void TUpgradeRangedFill::next() {
    next(g_rangeRows);
}

void TUpgradeRangedFill::next(qint64 rows) {
    if (!pending())
        return;
    const QVariant upto = m_kit.Scalar(
        QStringLiteral("SELECT max(k) FROM (SELECT %1 AS k FROM %2 WHERE %1 > ? ORDER BY %1 LIMIT ?) s")
            .arg(m_key, m_table),
        {m_after, rows});
    if (!upto.isNull()) {
        QString range = m_sql;
        range.replace(AfterMark(), QString::number(m_after))
            .replace(UptoMark(), QString::number(upto.toLongLong()));
        m_kit.folds().execPass(range, m_params, m_gross);
        m_after = upto.toLongLong();
    }
    const bool more =
        !upto.isNull() &&
        m_kit.HasRows(QStringLiteral("SELECT 1 FROM %1 WHERE %2 > ?").arg(m_table, m_key), {m_after});
    if (more) {
        const QString text = comment();
        if (text.contains(QLatin1String(kQuote))) {
            // Not to be kept in a comment: the rest of the pass now.
            QString rest = m_sql;
            rest.replace(AfterMark(), QString::number(m_after))
                .replace(
                    UptoMark(),
                    m_kit.Scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(m_key, m_table)).toString());
            m_kit.folds().execPass(rest, m_params, m_gross);
        } else {
            m_kit.Exec(
                QStringLiteral("COMMENT ON INDEX %1 IS %2%3%2").arg(m_index, QLatin1String(kQuote), text));
            m_commented = true;
            return;
        }
    }
    if (m_commented)
        m_kit.Exec(QStringLiteral("COMMENT ON INDEX %1 IS NULL").arg(m_index));
    clear();
}

QString TUpgradeRangedFill::comment() const {
    QJsonObject pass;
    pass.insert(QStringLiteral("table"), m_table);
    pass.insert(QStringLiteral("sql"), m_sql);
    pass.insert(QStringLiteral("params"), QJsonArray::fromVariantList(m_params));
    pass.insert(QStringLiteral("gross"), m_gross);
    pass.insert(QStringLiteral("after"), QString::number(m_after));
    return QString::fromLatin1(kFillingMark) +
           QString::fromUtf8(QJsonDocument(pass).toJson(QJsonDocument::Compact));
}

void TUpgradeRangedFill::find() {
    clear();
    const QList<QVariantList> left = m_kit.Rows(QStringLiteral(
        "SELECT c.relname, i.relname, a.attname, d.description FROM pg_index x JOIN pg_class c ON c.oid = "
        "x.indrelid JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_class i ON i.oid = x.indexrelid "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = x.indkey[0] JOIN pg_description d ON "
        "d.objoid = i.oid AND d.classoid = 'pg_class'::regclass AND d.objsubid = 0 WHERE n.nspname = "
        "current_schema() AND x.indisprimary AND x.indnatts = 1 AND starts_with(d.description, 'cv: "
        "filling: ')"));
    if (left.isEmpty())
        return;
    const QVariantList& row = left.first();
    const QJsonObject pass =
        QJsonDocument::fromJson(row.value(3).toString().mid(int(qstrlen(kFillingMark))).toUtf8()).object();
    const QString table = row.value(0).toString();
    const QString sql = pass.value(QStringLiteral("sql")).toString();
    bool numeric = false;
    const qint64 after = pass.value(QStringLiteral("after")).toString().toLongLong(&numeric);
    // Only the pass this program writes: one update of the index's own table with both marks.
    static const QRegularExpression update(QStringLiteral("^UPDATE\\s+([a-z_][a-z0-9_]*)\\s+SET\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = update.match(sql);
    if (!numeric || pass.value(QStringLiteral("table")).toString() != table || !m.hasMatch() ||
        m.captured(1).toLower() != table || !sql.contains(AfterMark()) || !sql.contains(UptoMark()) ||
        !TUpgradeToolkit::IsOneStatement(sql))
        return;
    m_table = table;
    m_index = row.value(1).toString();
    m_key = row.value(2).toString();
    m_sql = sql;
    m_params = pass.value(QStringLiteral("params")).toArray().toVariantList();
    m_gross = pass.value(QStringLiteral("gross")).toBool();
    m_after = after;
    m_commented = true;
}

void TUpgradeRangedFill::stepEnded(bool committed) {
    if (!committed)
        clear();
}

void TUpgradeRangedFill::clear() {
    m_table.clear();
    m_key.clear();
    m_index.clear();
    m_sql.clear();
    m_params.clear();
    m_gross = false;
    m_after = 0;
    m_commented = false;
}

} // namespace cv
