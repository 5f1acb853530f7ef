// SPDX-License-Identifier: LicenseRef-Corvantis
// What the modes share while they decide rows: one table's part of a row's decision, joined into the
// table's write once the whole row passed.
#pragma once

#include "tools/sheetload/ImportRuns.h"
#include "tools/sheetload/ImportWriter.h"
#include "tools/sheetload/SheetloadMessages.h"
#include "tools/sheetload/TExcelKonverter.h"

#include <QHash>
#include <QList>
#include <deque>
#include <optional>

namespace cv::sheetload {

using Value = std::optional<QString>;

// The columns a row sets in one table, each once, the last value winning.
struct RowPart {
    // Room for a table's columns from the start: a part is made for every row of a sheet.
    RowPart() { values.reserve(32); }
    QList<std::pair<int, Value>> values;
    void set(int column, Value v) {
        for (auto& [c, old] : values)
            if (c == column) {
                old = std::move(v);
                return;
            }
        values.append({column, std::move(v)});
    }
    // The value the row sets in the column, or nothing.
    const Value* find(int column) const {
        for (const auto& [c, v] : values)
            if (c == column)
                return &v;
        return nullptr;
    }
};

// Joins a row's part into the table: a new row when the target has none there yet (an edit carries
// its key), the target's row otherwise.
inline void ApplyPart(TableWrite& table, TableWrite::Row*& target, int sheetRow, bool edit,
                      const QString& keyColumn, const Value& key, const RowPart& part) {
    if (!target) {
        target = &table.add(sheetRow, !edit);
        if (edit)
            table.set(*target, keyColumn, key);
    }
    for (const auto& [c, v] : part.values)
        table.set(*target, c, v);
}

// The reading of a row's sources that every mode does.
class ModeRun {
protected:
    explicit ModeRun(TExcelKonverter& run)
        : m_run(run)
        , m_db(run.db()) {}

    // The text of a column's source for the row; nothing when the column is unmapped. A text column
    // takes a truth value as the word it shows.
    std::optional<QString> mapped(const StagedRow& row, const TableSpec& table, const ColumnSpec& c) const {
        return TExcelKonverter::ValueOf(row, column(table, c).source,
                                        c.kind == ColumnKind::Text || c.kind == ColumnKind::Memo);
    }
    // The mapping's source text of a column, as the log lines name it.
    const QString& source(const TableSpec& table, const ColumnSpec& c) const { return column(table, c).text; }
    // The generic rule; a value that does not convert is logged ("..." oszlop helytelen érték: ...).
    // A text longer than its column is refused with its own line, never cut.
    bool generic(const TableWrite& table, const ColumnSpec& c, const QString& value, Value& out) const {
        const ServerColumn& server = table.serverColumn(table.column(c));
        if (c.kind == ColumnKind::Text || c.kind == ColumnKind::Memo)
            if (const QString line = TooLongLine(server, source(table.spec(), c), value); !line.isEmpty()) {
                m_run.Log(line);
                return false;
            }
        if (ConvertValue(server, c.kind, value, out))
            return true;
        m_run.Log(Msg::msgSlLogHelytelenErtek.format(source(table.spec(), c), value));
        return false;
    }

    // The generic rule into the row's part; false (logged) when the value does not convert.
    bool setGeneric(const TableWrite& table, const ColumnSpec& c, const QString& value, int index,
                    RowPart& part) const {
        Value out;
        if (!generic(table, c, value, out))
            return false;
        part.set(index, out);
        return true;
    }

    // The sheet column of the identifier; -1 when matching is off or the sheet lacks it.
    int identifierColumn() const {
        const QString& source = m_run.mapping().idSource();
        return source.isEmpty() ? -1 : m_run.staging().column(source);
    }

    // The target of a row's identifier: the one an earlier row of the run made or edits, else a
    // stored one (taken into the run's targets), else none.
    template <typename Target>
    static Target* findTarget(const QString& id, QHash<QString, Target*>& byId,
                              const QHash<QString, Target>& existing, std::deque<Target>& targets) {
        if (id.isEmpty())
            return nullptr;
        Target* target = byId.value(id);
        if (!target && existing.contains(id)) {
            targets.push_back(existing.value(id));
            target = &targets.back();
            byId.insert(id, target);
        }
        return target;
    }

    // The new rows of a table with one row per target get the numbers of its identity column.
    template <typename Target> void numberNewRows(TableWrite& table, const QList<Target*>& targets) const {
        const QList<qint64> numbers =
            ReserveIdentities(m_db, table.spec().table, QStringLiteral("KOD"), int(targets.size()));
        for (int i = 0; i < targets.size(); ++i) {
            targets[i]->kod = numbers[i];
            table.set(*targets[i]->row, QStringLiteral("KOD"), QString::number(numbers[i]));
        }
    }

    TExcelKonverter& m_run;
    DbConnection& m_db;

private:
    // What the rows read of a column's mapping, looked up once per run.
    struct MappedColumn {
        TExcelKonverter::Source source;
        QString text;
    };
    const MappedColumn& column(const TableSpec& table, const ColumnSpec& c) const {
        auto found = m_columns.constFind(&c);
        if (found == m_columns.cend()) {
            const QString key = table.prefix + QLatin1Char('.') + c.name;
            found = m_columns.insert(&c, {m_run.SourceOfKey(key.toUpper()), m_run.mapping().source(key)});
        }
        return *found;
    }
    mutable QHash<const ColumnSpec*, MappedColumn> m_columns;
};

enum class RepeatedIdentifiers { Allowed, Logged, Shown };

// A mode's run: its start line, the refusal of repeated identifiers where the mode has it, then the
// reading, deciding and writing in one transaction and the success lines after the commit.
template <typename Mode>
void RunMode(TExcelKonverter& run, const QString& startLine, RepeatedIdentifiers repeated) {
    run.MindenRogzitve = true;
    run.Log(startLine);
    if (repeated != RepeatedIdentifiers::Allowed &&
        RefuseRepeatedIdentifiers(run, repeated == RepeatedIdentifiers::Shown))
        return;
    Mode mode(run);
    if (!WriteInOneTransaction(run, [&] {
            mode.readLists();
            mode.decide();
            mode.write();
        }))
        return;
    mode.logSuccesses();
    run.Befejezve = true;
}

} // namespace cv::sheetload
