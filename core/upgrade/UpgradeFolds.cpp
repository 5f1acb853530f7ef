// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/UpgradeFolds.h"

#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "core/upgrade/UpgradeRangedFill.h"
#include "core/upgrade/UpgradeToolkit.h"
#include "platform/DbConnection.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <algorithm>
#include <utility>

namespace cv {

namespace {

// The parameters of a text's "?" marks, taken from the front of the list.
QVariantList takeParams(const QString& text, QVariantList& params) {
    QVariantList taken;
    for (qsizetype n = text.count(QLatin1Char('?')); n > 0 && !params.isEmpty(); --n)
        taken << params.takeFirst();
    return taken;
}

bool isWordCharacter(QChar c) {
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('_');
}

} // namespace

// Every statement of a step is looked through for the names of the waiting fills' columns: a name,
// letters, digits and underscores, is looked for by a plain search; another word by an expression.
bool TUpgradeFolds::NamesWord(const QString& text, const QString& word) {
    if (word.isEmpty() || !std::all_of(word.cbegin(), word.cend(), isWordCharacter))
        return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                                  QRegularExpression::CaseInsensitiveOption)
            .match(text)
            .hasMatch();
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || !isWordCharacter(text.at(at - 1))) &&
            (end == text.size() || !isWordCharacter(text.at(end))))
            return true;
    }
    return false;
}

TUpgradeFolds::TUpgradeFolds(TUpgradeToolkit& kit)
    : m_kit(kit)
    , m_connection(kit.connectionPointer()) {}

bool TUpgradeFolds::waitsToFill(const QString& table) const {
    for (const WaitingFill& fill : m_fills)
        if (fill.table == table.toLower())
            return true;
    return false;
}

void TUpgradeFolds::stepEnded(bool committed) {
    if (!committed)
        m_grossComplete.clear();
}

void TUpgradeFolds::Fill(const QString& table, const QList<QPair<QString, QString>>& columns,
                         const QString& condition, const QVariantList& params,
                         const QList<FillLookup>& lookups) {
    RequirePlainIdentifier(table);
    for (const FillLookup& lookup : lookups) {
        RequirePlainIdentifier(lookup.table);
        RequirePlainIdentifier(lookup.alias);
    }
    WaitingFill fill{table.toLower(), {}, {}, condition, {}, lookups};
    QVariantList rest = params;
    QStringList sets;
    for (const auto& [column, expression] : columns) {
        RequirePlainIdentifier(column);
        fill.columns.append({column.toLower(), expression});
        fill.columnParams << takeParams(expression, rest);
        sets << QStringLiteral("%1 = %2").arg(column, expression);
    }
    fill.conditionParams = takeParams(condition, rest);
    if (!rest.isEmpty())
        throw ECorvantis(MessageText(QStringLiteral("a fill has more parameters than marks")));
    const QString statement = statementOf(table, sets, condition, lookups);
    // A fill that reads or writes again what a waiting one writes comes after it, and so does one
    // that reads another row under a lookup's name.
    runFillsNamedIn(statement);
    bool clash = false;
    for (const WaitingFill& waiting : std::as_const(m_fills))
        for (const FillLookup& theirs : waiting.lookups)
            for (const FillLookup& mine : lookups)
                clash = clash || (theirs.alias.toLower() == mine.alias.toLower() && !(theirs == mine));
    if (clash)
        runFills();
    if (!m_folding || !mayFold(fill.table, statement, !lookups.isEmpty())) {
        m_kit.Exec(statement, params);
        return;
    }
    m_kit.changing();
    m_fills.append(fill);
}

QString TUpgradeFolds::statementOf(const QString& table, const QStringList& sets, const QString& condition,
                                   const QList<FillLookup>& lookups, const QString& range) const {
    bool optional = false;
    for (const FillLookup& lookup : lookups)
        optional = optional || lookup.optional;
    const QString where =
        range.isEmpty() ? condition : QStringLiteral("(%1) AND %2").arg(condition, range.arg(table));
    if (lookups.isEmpty())
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where);
    if (lookups.size() == 1 && !optional)
        return QStringLiteral("UPDATE %1 SET %2 FROM %3 %4 WHERE (%5) AND (%6)")
            .arg(table, sets.join(QStringLiteral(", ")), lookups[0].table, lookups[0].alias,
                 lookups[0].on.arg(table), where);
    return lookupUpdate(table, sets, lookups, foundTest(lookups, condition), range);
}

QString TUpgradeFolds::lookupUpdate(const QString& table, const QStringList& sets,
                                    const QList<FillLookup>& lookups, const QString& where,
                                    const QString& range) const {
    const QString key = m_kit.PrimaryKeyColumns(table).value(0);
    if (key.isEmpty())
        throw ECorvantis(MessageText(QStringLiteral("a fill with a lookup needs a primary key of ") + table));
    // The joined row of the table comes as one value, so that the fills' own column names stay the
    // filled row's; the server reads its columns as plain columns. A range is read of both.
    QString from =
        QStringLiteral("(SELECT cv_k.%1 AS cv_key, cv_k AS cv_row FROM %2 cv_k%3) cv_t")
            .arg(key, table,
                 range.isEmpty() ? QString() : QStringLiteral(" WHERE ") + range.arg(QStringLiteral("cv_k")));
    for (const FillLookup& lookup : lookups)
        from += QStringLiteral(" LEFT JOIN %1 %2 ON %3")
                    .arg(lookup.table, lookup.alias, lookup.on.arg(QStringLiteral("(cv_t.cv_row)")));
    return QStringLiteral("UPDATE %1 SET %2 FROM %3 WHERE cv_t.cv_key = %1.%4 AND (%5)%6")
        .arg(table, sets.join(QStringLiteral(", ")), from, key, where,
             range.isEmpty() ? QString() : QStringLiteral(" AND ") + range.arg(table));
}

QString TUpgradeFolds::foundTest(const QList<FillLookup>& lookups, const QString& condition) {
    QStringList tests;
    for (const FillLookup& lookup : lookups)
        if (!lookup.optional)
            tests << QStringLiteral("%1.ctid IS NOT NULL").arg(lookup.alias);
    tests << QStringLiteral("(%1)").arg(condition);
    return QStringLiteral("(%1)").arg(tests.join(QStringLiteral(" AND ")));
}

void TUpgradeFolds::FillLedgerGross() {
    const QScopedValueRollback filling(m_grossFilling, true);
    const qsizetype waiting = m_fills.size();
    Fill(
        QStringLiteral("konyv"),
        {{QStringLiteral("brutto"), TUpgradeToolkit::RoundedTo(QStringLiteral("konyv.netto + konyv.afaertek"),
                                                               QStringLiteral("konyv.knetto"))}},
        QStringLiteral(
            "konyv.brutto IS NULL AND konyv.netto + konyv.afaertek IS NOT NULL AND konyv.knetto IS "
            "NOT NULL"));
    // The fill waits in the fold: the trigger sits out what comes before it.
    if (m_fills.size() > waiting)
        m_grossWaiting = true;
}

void TUpgradeFolds::BeginFold(bool acrossSteps) {
    m_fills.clear();
    m_folding = true;
    m_acrossSteps = acrossSteps;
}

void TUpgradeFolds::EndFold() {
    runFills();
    m_kit.typeChanges().runLaterAlters();
    m_folding = false;
}

void TUpgradeFolds::DiscardFold() {
    m_fills.clear();
    m_grossWaiting = false;
    m_kit.typeChanges().discard();
    m_folding = false;
}

bool TUpgradeFolds::mayFold(const QString& table, const QString& statement, bool lookups) const {
    QSqlQuery q = m_kit.catalogue().readCatalogue(
        QStringLiteral(
            "SELECT CASE WHEN c.reltuples < 0 THEN pg_relation_size(c.oid) / 100 ELSE c.reltuples "
            "END, (SELECT count(*) FROM pg_trigger g WHERE g.tgrelid = c.oid AND NOT "
            "g.tgisinternal AND g.tgenabled <> 'D' AND g.tgname <> ?), (SELECT a.attname FROM "
            "pg_index x JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = x.indkey[0] WHERE "
            "x.indrelid = c.oid AND x.indisprimary AND x.indnatts = 1) FROM pg_class c JOIN "
            "pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND "
            "c.relname = ? AND c.relkind = 'r'"),
        {idleTriggerOf(statement), table});
    return q.next() && VariantToFloat(q.value(0)) >= TUpgradeRoom::BulkRows() &&
           q.value(1).toLongLong() == 0 && (!lookups || !q.value(2).toString().isEmpty());
}

void TUpgradeFolds::runFillsNamedIn(const QString& text) {
    // A waiting type change before a statement that names its table and its column.
    if (m_kit.typeChanges().runAltersNamedIn(text))
        return runFillsNamedIn(text);
    for (const WaitingFill& fill : m_fills)
        for (const auto& column : fill.columns)
            if (NamesWord(text, column.first)) {
                // The waiting fills are this toolkit's own writes, due before the statement reads.
                runFills();
                return;
            }
}

void TUpgradeFolds::runFillsOf(const QString& table, const QString& column) {
    for (const WaitingFill& fill : std::as_const(m_fills)) {
        if (fill.table != table.toLower())
            continue;
        bool named = column.isEmpty() || NamesWord(fill.condition, column);
        for (const auto& [written, expression] : fill.columns)
            named = named || written == column.toLower() || NamesWord(expression, column);
        if (named) {
            runFills();
            return;
        }
    }
}

void TUpgradeFolds::runFills() {
    if (m_fills.isEmpty())
        return;
    const QList<WaitingFill> fills = std::exchange(m_fills, {});
    const QScopedValueRollback filling(m_grossFilling, std::exchange(m_grossWaiting, false));
    QStringList tables;
    for (const WaitingFill& fill : fills)
        if (!tables.contains(fill.table))
            tables << fill.table;
    for (const QString& table : tables) {
        QList<WaitingFill> own;
        for (const WaitingFill& fill : fills)
            if (fill.table == table)
                own << fill;
        if (own.size() == 1) {
            const WaitingFill& fill = own.first();
            QVariantList params;
            for (const QVariantList& p : fill.columnParams)
                params << p;
            m_folding = false;
            Fill(table, fill.columns, fill.condition, params + fill.conditionParams, fill.lookups);
            m_folding = true;
        } else {
            const auto [sql, params] = passOf(table, own);
            m_kit.Exec(sql, params);
        }
        // An index held back for the fill of a table that got no room is built now.
        if (!m_kit.room().isRoomy(table) && !m_kit.room().isCompacted(table))
            m_kit.room().createLaterIndexes(table);
    }
}

QPair<QString, QVariantList> TUpgradeFolds::passOf(const QString& table, const QList<WaitingFill>& own,
                                                   const QString& range) const {
    if (own.size() == 1) {
        const WaitingFill& fill = own.first();
        QStringList sets;
        QVariantList params;
        for (qsizetype i = 0; i < fill.columns.size(); ++i) {
            sets << QStringLiteral("%1 = %2").arg(fill.columns[i].first, fill.columns[i].second);
            params << fill.columnParams[i];
        }
        return {statementOf(table, sets, fill.condition, fill.lookups, range), params + fill.conditionParams};
    }
    // Each column takes its fill's value where the fill's condition holds (a condition that is not
    // true leaves the column as it is, as the fill's own WHERE leaves the row). The lookups of all
    // the fills join every row of the table, each under its own name.
    QList<FillLookup> lookups;
    for (const WaitingFill& fill : own)
        for (const FillLookup& lookup : fill.lookups)
            if (!lookups.contains(lookup))
                lookups << lookup;
    QStringList sets, conditions;
    QVariantList params, conditionParams;
    for (const WaitingFill& fill : own) {
        const QString condition = foundTest(fill.lookups, fill.condition);
        for (qsizetype i = 0; i < fill.columns.size(); ++i) {
            sets << QStringLiteral("%1 = CASE WHEN %2 THEN (%3) ELSE %4.%1 END")
                        .arg(fill.columns[i].first, condition, fill.columns[i].second, table);
            params << fill.conditionParams << fill.columnParams[i];
        }
        conditions << condition;
        conditionParams << fill.conditionParams;
    }
    const QString where = conditions.join(QStringLiteral(" OR "));
    return {lookups.isEmpty() ? statementOf(table, sets, where, {}, range)
                              : lookupUpdate(table, sets, lookups, where, range),
            params + conditionParams};
}

void TUpgradeFolds::execPass(const QString& sql, const QVariantList& params, bool gross) {
    const QScopedValueRollback filling(m_grossFilling, gross);
    m_kit.Exec(sql, params);
}

void TUpgradeFolds::EndFoldedStep() {
    TUpgradeRangedFill& ranged = m_kit.rangedFill();
    QString table;
    for (const WaitingFill& fill : std::as_const(m_fills))
        if (table.isEmpty() || fill.table == table)
            table = fill.table;
        else
            table = QStringLiteral("-");
    // The fills of one large table with a key of whole numbers, while no other pass waits for its
    // ranges: one pass in ranges; anything else as runFills runs it.
    if (!m_acrossSteps || m_fills.isEmpty() || table == QLatin1String("-") || ranged.pending())
        return runFills();
    const TUpgradeRangedFill::RangeKey rangeKey = ranged.rangeKeyOf(table);
    if (rangeKey.column.isEmpty())
        return runFills();
    const QString& key = rangeKey.column;
    RequirePlainIdentifier(key);
    const QString range =
        QStringLiteral("%1.%2 > %3 AND %1.%2 <= %4")
            .arg(QStringLiteral("%1"), key, TUpgradeRangedFill::AfterMark(), TUpgradeRangedFill::UptoMark());
    const QList<WaitingFill> fills = std::exchange(m_fills, {});
    const bool gross = std::exchange(m_grossWaiting, false);
    const auto [sql, params] = passOf(table, fills, range);
    ranged.begin(table, rangeKey, sql, params, gross);
}

// The ledger's row trigger only fills a gross value that is missing, and costs a call of its function
// for every row an update rewrites (a fill of the whole ledger took twice as long with it). An update
// of the large ledger that leaves the gross value alone, while no row lacks one, goes without it: the
// trigger would change no row.
QString TUpgradeFolds::idleTriggerOf(const QString& sql) const {
    static const QRegularExpression ledgerUpdate(QStringLiteral("^\\s*UPDATE\\s+konyv\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression gross(QStringLiteral("\\bbrutto\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    // One statement without comments: nothing else runs without the trigger, and nothing hides the
    // statement that switches it on again.
    // What the trigger reads besides the gross value itself, named before "=" (conservatively: also
    // a comparison counts as a write).
    static const QRegularExpression grossInput(QStringLiteral("\\b(netto|afaertek|knetto)\\s*="),
                                               QRegularExpression::CaseInsensitiveOption);
    // The gross fill of the toolkit is waiting or running: the rows without a gross value get it from
    // the fill (see FillLedgerGross), as long as the update changes nothing the value is made of.
    const bool ownGross = (m_grossFilling || (m_grossWaiting && !gross.match(sql).hasMatch())) &&
                          !grossInput.match(sql).hasMatch();
    if (!m_kit.room().isRoomy(QStringLiteral("konyv")) || !ledgerUpdate.match(sql).hasMatch() ||
        (!ownGross && gross.match(sql).hasMatch()) || !TUpgradeToolkit::IsOneStatement(sql))
        return {};
    const QString trigger = QStringLiteral("konyvbruttotr");
    // The enabled trigger and the gross column, by their identities.
    const QString enabled =
        m_kit.catalogue()
            .catalogueValue(
                QStringLiteral("SELECT g.oid::text || '/' || a.attnum FROM pg_trigger g JOIN pg_class c "
                               "ON c.oid = g.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                               "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attname = 'brutto' AND "
                               "NOT a.attisdropped WHERE n.nspname = current_schema() AND c.relname = "
                               "'konyv' AND g.tgname = ? AND g.tgenabled = 'O'"),
                {trigger})
            .toString();
    if (enabled.isEmpty())
        return {};
    // While this trigger is on, every row written gets a gross value, and the updates it sits out name
    // no gross value: once no row lacks one, none comes to lack one for as long as the same trigger
    // stays on the same column (a failing step clears what was found, see StepEnded). The search reads
    // the whole ledger, so it runs once.
    if (ownGross)
        return trigger;
    if (m_grossComplete != enabled) {
        if (m_connection->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM konyv WHERE brutto IS NULL)"))
                .toBool())
            return {};
        m_grossComplete = enabled;
    }
    return trigger;
}

} // namespace cv
