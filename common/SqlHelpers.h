// SPDX-License-Identifier: LicenseRef-Corvantis
// Running composed SQL: scripts of batches separated by GO lines, one-statement executors and row
// counters on the data module's scratch objects, catalogue probes and a few shared look-ups.
#pragma once

#include "platform/DbQuery.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace cv {

// Array literals for a whole list bound as one value (CAST(? AS int[]), CAST(? AS float8[])); the
// numbers keep every digit of the double.
QString SqlIntArray(const QList<int>& values);
QString SqlFloatArray(const QList<double>& values);

// A script of text lines; the name identifies a script that is handled specially ("CRMUpgrade",
// whose failing batches are logged and skipped).
struct SqlScript {
    SqlScript() = default;
    SqlScript(QStringList scriptLines)
        : lines(std::move(scriptLines)) {}
    SqlScript(QString scriptName, QStringList scriptLines)
        : name(std::move(scriptName))
        , lines(std::move(scriptLines)) {}
    QString name;
    QStringList lines;
};

// String-list scripts: a line beginning with "GO" ends a batch; a failing batch is logged (or shown),
// its transaction rolled back, and the failure raised again.
void RunSqlScript(const SqlScript& script, DbCommand& command, bool perBatchTransaction);
void RunSqlScriptEx(const SqlScript& script, DbCommand& command, bool perBatchTransaction, bool showErrors);

// Memo scripts: the failure is shown (or logged) and rolled back but not raised; the result tells
// whether the script ran through.
bool RunMemoSqlScript(const SqlScript& memo, DbCommand& command);
bool RunMemoSqlScriptTx(const SqlScript& memo, DbCommand& command, bool inTransaction);
bool RunMemoSqlScriptEx(const SqlScript& memo, DbCommand& command, bool inTransaction, bool showErrors);
bool RunReportMemoSqlScript(const SqlScript& memo, DbCommand& command);
bool RunReportMemoSqlScriptTx(const SqlScript& memo, DbCommand& command, bool inTransaction);
bool RunReportMemoSqlScriptEx(const SqlScript& memo, DbCommand& command, bool inTransaction, bool showErrors);

void ResetQuery(DbQuery& query);
void OpenQuerySql(DbQuery& query, const QString& sql);
void ExecQuerySql(DbQuery& query, const QString& sql);
void ExecEmptyQuerySql(const QString& sql);
// The number of rows, or -1 when the statement fails. The query stays open.
int CountQueryRows(DbQuery& query, const QString& sql);
int CountEmptyQueryRows(const QString& sql);
int ExecCommandSql(DbCommand& command, const QString& sql, int timeoutSeconds);
int ExecEmptyCommandSql(const QString& sql, int timeoutSeconds);
// The next identity value of the table becomes 1.
void ReseedIdentity(DbQuery& query, const QString& table);

// Catalogue probes on the connection's own schema. Types: "U" table, "V" view, "P" procedure or
// function, "TR" trigger.
bool DatabaseObjectExists(const QString& name, const QString& type, DbConnection& connection);
bool ColumnExists(DbConnection& connection, const QString& table, const QString& column);
void AlterTableAddColumns(DbConnection& connection, const QString& table, const QString& column,
                          const QList<int>& numbers, const QString& columnType);

bool RecordExists(const QString& table, const QString& field, const QString& value);
void LookupFieldValue(const QString& table, const QString& keyField, const QString& resultField,
                      QVariant& value, bool useLanguageColumn, const QVariant& key);
// The value of one item replaced by its name (SetConnectionItem); empty when the item is missing.
QString SetConnectionStringValue(const QString& connectionString, const QString& name,
                                 const QString& newValue);

// The user's wildcards as a LIKE pattern (to be bound as a parameter): "*" any run of characters, "?"
// one character, a doubled "**" a literal asterisk; LIKE's own "%", "_" and its escape character stand
// for themselves.
QString WildcardLikePattern(const QString& text);

// Identifiers composed into SQL at run time must be plain names.
bool IsPlainIdentifier(const QString& name);
void RequirePlainIdentifier(const QString& name);

} // namespace cv
