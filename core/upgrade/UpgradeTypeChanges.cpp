// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/UpgradeTypeChanges.h"

#include "common/SqlHelpers.h"
#include "core/upgrade/UpgradeToolkit.h"
#include "platform/DbConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace cv {

namespace {

// The clause that gives a column another type. A cast is named only between character and other
// types; the others convert on their own, which lets the server widen a column without rewriting the
// table.
QString typeChange(const QString& column, const ColumnInfo& before, const QString& type) {
    const bool fromText = before.isCharacter();
    const bool toText = type.startsWith(QLatin1String("char")) || type.startsWith(QLatin1String("varchar")) ||
                        type == QLatin1String("text");
    return fromText != toText ? QStringLiteral("ALTER COLUMN %1 TYPE %2 USING %1::%2").arg(column, type)
                              : QStringLiteral("ALTER COLUMN %1 TYPE %2").arg(column, type);
}

// Whether the change to the type leaves the stored rows as they are: a character column made longer
// (or unbounded) keeps every value, and the server changes only the catalogue.
bool keepsRows(const ColumnInfo& before, const QString& type) {
    if (before.formatType == type)
        return true;
    static const QRegularExpression varying(
        QStringLiteral("^(?:varchar|character varying)(?:\\((\\d+)\\))?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch to = varying.match(type);
    const bool toText = type.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0;
    if (before.dataType != QLatin1String("character varying") || (!to.hasMatch() && !toText))
        return false;
    if (toText || to.captured(1).isEmpty())
        return true;
    return before.charLength >= 0 && to.captured(1).toInt() >= before.charLength;
}

} // namespace

TUpgradeTypeChanges::TUpgradeTypeChanges(TUpgradeToolkit& kit)
    : m_kit(kit)
    , m_connection(kit.connectionPointer()) {}

bool TUpgradeTypeChanges::runAltersNamedIn(const QString& text) {
    for (const LaterAlter& later : m_laterAlters)
        if (TUpgradeFolds::NamesWord(text, later.table))
            for (const QString& column : later.columns)
                if (TUpgradeFolds::NamesWord(text, column)) {
                    runLaterAlters(later.table);
                    return true;
                }
    return false;
}

bool TUpgradeTypeChanges::hasLaterAlter(const QString& table, const QString& column) const {
    for (const LaterAlter& later : m_laterAlters)
        if (later.table == table.toLower() && (column.isEmpty() || later.columns.contains(column.toLower())))
            return true;
    return false;
}

void TUpgradeTypeChanges::runLaterAlters(const QString& table) {
    for (qsizetype i = 0; i < m_laterAlters.size();) {
        if (!table.isEmpty() && m_laterAlters[i].table != table) {
            ++i;
            continue;
        }
        const LaterAlter later = m_laterAlters.takeAt(i);
        // The table's waiting fills write it first: the rewrite of the type change is its last one.
        if (m_kit.folds().waitsToFill(later.table))
            m_kit.folds().runFills();
        QList<DependentView> views;
        for (const QString& column : later.columns)
            views << dropViewsUsing(later.table, column);
        QStringList actions = later.actions;
        const bool roomy = m_kit.room().isRoomy(later.table);
        QString file;
        if (roomy) {
            // The table given room is written compact by the same rewrite, as the end of the run would.
            actions.prepend(QStringLiteral("SET WITHOUT CLUSTER"));
            actions.prepend(QStringLiteral("RESET (fillfactor)"));
            file = m_connection->scalar(QStringLiteral("SELECT pg_relation_filenode(?)::text"), {later.table})
                       .toString();
        }
        m_kit.room().rewriteMemory();
        m_connection->exec(
            QStringLiteral("ALTER TABLE %1 %2").arg(later.table, actions.join(QStringLiteral(", "))));
        // A change that did not rewrite the table leaves it for the compaction at the end.
        if (roomy &&
            m_connection->scalar(QStringLiteral("SELECT pg_relation_filenode(?)::text"), {later.table})
                    .toString() != file) {
            m_kit.room().compactedBy(later.table);
        }
        recreateViews(views);
    }
}

QList<TUpgradeTypeChanges::DependentView> TUpgradeTypeChanges::dropViewsUsing(const QString& table,
                                                                              const QString& column) {
    // The views that read the column, then every view that reads one of those, parents first.
    QList<DependentView> views;
    m_kit.catalogue().checkKnown();
    if (!m_kit.catalogue().tableReadByViews(table))
        return views;
    QStringList frontier;
    QSqlQuery q = m_kit.catalogue().readCatalogue(
        QStringLiteral("SELECT DISTINCT v.relname, pg_get_viewdef(v.oid) FROM pg_depend d "
                       "JOIN pg_rewrite r ON r.oid = d.objid AND d.classid = 'pg_rewrite'::regclass "
                       "JOIN pg_class v ON v.oid = r.ev_class JOIN pg_class t ON t.oid = d.refobjid "
                       "JOIN pg_namespace n ON n.oid = t.relnamespace "
                       "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid "
                       "WHERE n.nspname = current_schema() AND t.relname = lower(?) AND a.attname = lower(?) "
                       "AND v.oid <> t.oid"),
        {table, column});
    while (q.next()) {
        views << DependentView{q.value(0).toString(), q.value(1).toString()};
        frontier << q.value(0).toString();
    }
    while (!frontier.isEmpty()) {
        const QString parent = frontier.takeFirst();
        QSqlQuery c = m_kit.catalogue().readCatalogue(
            QStringLiteral("SELECT DISTINCT v.relname, pg_get_viewdef(v.oid) FROM pg_depend d "
                           "JOIN pg_rewrite r ON r.oid = d.objid AND d.classid = 'pg_rewrite'::regclass "
                           "JOIN pg_class v ON v.oid = r.ev_class JOIN pg_class t ON t.oid = d.refobjid "
                           "JOIN pg_namespace n ON n.oid = t.relnamespace "
                           "WHERE n.nspname = current_schema() AND t.relname = ? AND v.oid <> t.oid"),
            {parent});
        while (c.next()) {
            const QString name = c.value(0).toString();
            // A view that several parents feed is re-created after the last of them.
            for (int i = 0; i < views.size(); ++i)
                if (views[i].name == name)
                    views.removeAt(i--);
            views << DependentView{name, c.value(1).toString()};
            frontier << name;
        }
    }
    for (int i = views.size() - 1; i >= 0; --i)
        m_connection->exec(QStringLiteral("DROP VIEW IF EXISTS ") + views[i].name);
    return views;
}

void TUpgradeTypeChanges::recreateViews(const QList<DependentView>& views) {
    for (const DependentView& v : views)
        m_connection->exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.name, v.definition));
}

bool TUpgradeTypeChanges::alterLater(const QString& table, const QStringList& columns,
                                     const QStringList& actions, bool rewrites) {
    if (!m_kit.folds().folding() || !m_kit.room().isRoomy(table) ||
        (!rewrites && m_kit.folds().acrossSteps()))
        return false;
    // Waits for the fold's end, with the table's other type changes (see BeginFold).
    for (LaterAlter& later : m_laterAlters)
        if (later.table == table.toLower()) {
            for (const QString& column : columns)
                later.columns << column.toLower();
            later.actions << actions;
            return true;
        }
    QStringList lower;
    for (const QString& column : columns)
        lower << column.toLower();
    m_laterAlters.append({table.toLower(), lower, actions});
    return true;
}

void TUpgradeTypeChanges::AlterColumn(const QString& table, const QString& column, const QString& type,
                                      Nullability nullability) {
    RequirePlainIdentifier(table);
    RequirePlainIdentifier(column);
    m_kit.folds().runFillsOf(table, column);
    m_kit.changing();
    const ColumnInfo before = m_kit.Column(table, column);
    QStringList actions;
    if (before.formatType != type)
        actions << typeChange(column, before, type);
    QString fill;
    if (nullability == Nullability::NotNull && !before.notNull) {
        fill = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL")
                   .arg(table, column, TUpgradeToolkit::ZeroValueOf(before.formatType));
        actions << QStringLiteral("ALTER COLUMN %1 SET NOT NULL").arg(column);
    } else if (nullability == Nullability::Null && before.notNull) {
        actions << QStringLiteral("ALTER COLUMN %1 DROP NOT NULL").arg(column);
    }
    if (!actions.isEmpty() && fill.isEmpty() &&
        alterLater(table, {column}, actions, !keepsRows(before, type)))
        return;
    m_kit.catalogue().checkKnown();
    const QList<DependentView> views = dropViewsUsing(table, column);
    if (!fill.isEmpty()) {
        m_kit.room().roomForUpdate(fill, {});
        m_connection->exec(fill);
    }
    if (!actions.isEmpty()) {
        m_kit.room().rewriteMemory();
        m_connection->exec(
            QStringLiteral("ALTER TABLE %1 %2").arg(table, actions.join(QStringLiteral(", "))));
    }
    recreateViews(views);
    // The column's form and the columns of the views made again are read again when asked for; an
    // update ran the table's triggers, whose routines may change anything.
    if (fill.isEmpty()) {
        m_kit.catalogue().knowColumnChanged(table, column);
        for (const DependentView& v : views)
            m_kit.catalogue().forgetColumns(v.name);
        m_kit.catalogue().knownAgain();
    }
}

void TUpgradeTypeChanges::AlterColumnTypes(const QString& table, const QStringList& columns,
                                           const QString& type) {
    RequirePlainIdentifier(table);
    for (const QString& column : columns) {
        RequirePlainIdentifier(column);
        m_kit.folds().runFillsOf(table, column);
    }
    m_kit.changing();
    QStringList changed, actions;
    bool rewrites = false;
    for (const QString& column : columns) {
        const ColumnInfo before = m_kit.Column(table, column);
        if (before.exists && before.formatType != type) {
            changed << column;
            actions << typeChange(column, before, type);
            rewrites = rewrites || !keepsRows(before, type);
        }
    }
    if (changed.size() > 1 && m_kit.catalogue().tableReadByViews(table)) {
        // Views over the table are dropped and made again around each column's own change, so that
        // a view that reads the views of two of the columns is made again after both.
        for (const QString& column : std::as_const(changed))
            AlterColumn(table, column, type);
        return;
    }
    if (actions.isEmpty() || alterLater(table, changed, actions, rewrites))
        return;
    m_kit.catalogue().checkKnown();
    QList<DependentView> views;
    for (const QString& column : std::as_const(changed))
        views << dropViewsUsing(table, column);
    m_kit.room().rewriteMemory();
    m_connection->exec(QStringLiteral("ALTER TABLE %1 %2").arg(table, actions.join(QStringLiteral(", "))));
    recreateViews(views);
    for (const QString& column : std::as_const(changed))
        m_kit.catalogue().knowColumnChanged(table, column);
    for (const DependentView& v : views)
        m_kit.catalogue().forgetColumns(v.name);
    m_kit.catalogue().knownAgain();
}

} // namespace cv
