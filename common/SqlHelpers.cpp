// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/SqlHelpers.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "platform/ConnectionString.h"
#include "platform/ExceptionLog.h"
#include "platform/RunInTransaction.h"

#include <QRegularExpression>

namespace cv {

// Runs SQL that is composed as text and prepares values and names to go into it. Script lines are
// gathered into batches and executed through a command; a failure goes through report and, where a
// transaction was asked for, a rollback, after which the string-list scripts may raise it again
// while the memo scripts answer false. OpenQuerySql and ExecQuerySql start from ResetQuery, so
// nothing of an earlier statement remains in the query. The helpers that take no query or command
// share the data module's scratch objects, so one call replaces the result of the one before.
// Table and column names that are spliced into a statement pass RequirePlainIdentifier first.
QString SqlIntArray(const QList<int>& values) {
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Seventeen significant digits bring a finite double back unchanged, so 0.1 is written as
// 0.10000000000000001. QString::number ignores the locale, so a decimal comma can't be mistaken
// for the comma between elements. An empty list gives {}.
QString SqlFloatArray(const QList<double>& values) {
    QStringList parts;
    for (double v : values)
        parts << QString::number(v, 'g', 17);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

namespace {

// Either shows the error or logs it, not both. It is called from within the catch blocks of the
// script runners, before they roll back.
void report(const std::exception& error, bool showErrors) {
    if (showErrors) {
        ShowError(ExceptionMessage(error));
        return;
    }
    // A failure of the logging itself becomes a message here. If it left this function, the
    // caller's rollback would be skipped and the original error replaced.
    try {
        if (HasDataModule())
            DataModule().WriteExceptionLog(error);
        else
            WriteExceptionLogFile(error);
    } catch (const std::exception& logError) {
        ShowError(ExceptionMessage(logError));
    }
}

// Tells a batch with text from one made of line ends alone. RunSqlScriptEx adds a line end even
// for an empty line, so testing for an empty string would not be enough.
bool hasNonBlank(const QString& text) {
    for (const QChar c : text)
        if (!c.isSpace())
            return true;
    return false;
}

// The commit is reached only when execute returns. An exception leaves the transaction open, and
// the caller has to roll it back. The command must have a connection, even without a transaction.
void runBatch(DbCommand& command, bool inTransaction) {
    DbConnection& connection = *command.connection();
    if (inTransaction)
        connection.beginTrans();
    command.execute();
    if (inTransaction)
        connection.commitTrans();
}

void rollbackQuietly(DbConnection* connection) {
    if (connection)
        RollbackFailedWork(*connection);
}

} // namespace

void RunSqlScript(const SqlScript& script, DbCommand& command, bool perBatchTransaction) {
    RunSqlScriptEx(script, command, perBatchTransaction, false);
}

// Gathers the batch in the command's own text. The lines "A", "GO", "B" execute "A" at the
// separator and "B" after the loop. With perBatchTransaction each batch commits by itself, so the
// batches before a failing one stay in place. The command's text is empty both on return and when
// the failure is raised again.
void RunSqlScriptEx(const SqlScript& script, DbCommand& command, bool perBatchTransaction, bool showErrors) {
    const bool continueOnError = script.name == QLatin1String("CRMUpgrade");
    command.commandText.clear();
    auto flush = [&] {
        try {
            runBatch(command, perBatchTransaction);
        } catch (const std::exception& e) {
            report(e, showErrors);
            if (perBatchTransaction)
                rollbackQuietly(command.connection());
            // The rethrow below skips the clearing at the end of the lambda, so the failed batch
            // is removed here; a continuing script would otherwise put the next batch behind it.
            command.commandText.clear();
            if (!continueOnError)
                throw;
        }
        command.commandText.clear();
    };
    for (const QString& line : script.lines) {
        // The test is case-sensitive and looks at the start of the untrimmed line: "GO 5" ends a
        // batch, while "go" or an indented "GO" becomes part of its text.
        if (line.startsWith(QLatin1String("GO"))) {
            flush();
            continue;
        }
        command.commandText += line + QStringLiteral("\r\n");
    }
    // The last batch needs no GO after it. Blank lines behind the final GO do not count as a
    // batch.
    if (hasNonBlank(command.commandText))
        flush();
    command.commandText.clear();
}

bool RunMemoSqlScript(const SqlScript& memo, DbCommand& command) {
    return RunMemoSqlScriptEx(memo, command, true, true);
}

bool RunMemoSqlScriptTx(const SqlScript& memo, DbCommand& command, bool inTransaction) {
    return RunMemoSqlScriptEx(memo, command, inTransaction, true);
}

// Puts one transaction around the whole script, so a failing batch also undoes the batches before
// it, unlike the per-batch transactions of RunSqlScriptEx. Without inTransaction, what ran before
// the failure is not rolled back here.
bool RunMemoSqlScriptEx(const SqlScript& memo, DbCommand& command, bool inTransaction, bool showErrors) {
    DbConnection* connection = command.connection();
    bool hasSeparator = false;
    for (const QString& line : memo.lines)
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0)
            hasSeparator = true;
    bool ok = true;
    try {
        if (inTransaction)
            connection->beginTrans();
        // Without a separator the whole text is one statement and keeps its blank lines; in the
        // other branch blank lines are dropped from the batches.
        if (!hasSeparator) {
            command.commandText = memo.lines.join(QStringLiteral("\r\n"));
            command.execute();
        } else {
            QStringList batch;
            auto flush = [&] {
                // Two separators in a row, or one on the first line, leave nothing gathered and
                // execute nothing.
                if (!batch.isEmpty()) {
                    command.commandText = batch.join(QStringLiteral("\r\n"));
                    command.execute();
                }
                batch.clear();
            };
            for (int i = 0; i < memo.lines.size(); ++i) {
                const QString& line = memo.lines[i];
                const bool last = i == memo.lines.size() - 1;
                if (line.trimmed().isEmpty()) {
                    // A blank last line still has to run the batch gathered before it, since no
                    // later line would do so.
                    if (last)
                        flush();
                    continue;
                }
                if (line.startsWith(QLatin1String("GO"))) {
                    flush();
                    continue;
                }
                batch << line;
                if (last)
                    flush();
            }
        }
        // The commit stands inside the try, so a failing commit is also reported and turns the
        // result to false.
        if (inTransaction)
            connection->commitTrans();
    } catch (const std::exception& e) {
        ok = false;
        report(e, showErrors);
        if (inTransaction)
            rollbackQuietly(connection);
    }
    command.commandText.clear();
    return ok;
}

bool RunReportMemoSqlScript(const SqlScript& memo, DbCommand& command) {
    return RunMemoSqlScript(memo, command);
}

bool RunReportMemoSqlScriptTx(const SqlScript& memo, DbCommand& command, bool inTransaction) {
    return RunMemoSqlScriptTx(memo, command, inTransaction);
}

bool RunReportMemoSqlScriptEx(const SqlScript& memo, DbCommand& command, bool inTransaction,
                              bool showErrors) {
    return RunMemoSqlScriptEx(memo, command, inTransaction, showErrors);
}

// Clearing the text matters because the helpers append with <<, and clearing the parameters keeps
// a value bound for an earlier statement out of the next one.
void ResetQuery(DbQuery& query) {
    query.close();
    query.sql.clear();
    query.clearParams();
}

void OpenQuerySql(DbQuery& query, const QString& sql) {
    ResetQuery(query);
    query.sql << sql;
    query.open();
}

void ExecQuerySql(DbQuery& query, const QString& sql) {
    ResetQuery(query);
    query.sql << sql;
    query.execSql();
}

void ExecEmptyQuerySql(const QString& sql) {
    ExecQuerySql(DataModule().ScratchQuery(), sql);
}

// The exception is swallowed without a message or log entry, so -1 is the only sign of a failure;
// 0 means that the statement ran and found nothing.
int CountQueryRows(DbQuery& query, const QString& sql) {
    try {
        OpenQuerySql(query, sql);
        return query.recordCount();
    } catch (const std::exception&) {
        return -1;
    }
}

int CountEmptyQueryRows(const QString& sql) {
    return CountQueryRows(DataModule().ScratchQuery(), sql);
}

// The result is 0 whenever the call returns; a failure arrives as an exception. The timeout stays
// set on the command, which matters for the shared scratch command.
int ExecCommandSql(DbCommand& command, const QString& sql, int timeoutSeconds) {
    command.commandText = sql;
    command.commandTimeout = timeoutSeconds;
    command.execute();
    return 0;
}

int ExecEmptyCommandSql(const QString& sql, int timeoutSeconds) {
    return ExecCommandSql(DataModule().ScratchCommand(), sql, timeoutSeconds);
}

// Reads from left to right, so "a*b?" becomes "a%b_", "50%" becomes "50\%", and "***" becomes
// "*%": the first two asterisks form the literal one and the third is a wildcard.
QString WildcardLikePattern(const QString& text) {
    QString p;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('*') && i + 1 < text.size() && text[i + 1] == QLatin1Char('*')) {
            p += QLatin1Char('*');
            ++i;
        } else if (c == QLatin1Char('*')) {
            p += QLatin1Char('%');
        } else if (c == QLatin1Char('?')) {
            p += QLatin1Char('_');
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            p += QLatin1Char('\\');
            p += c;
        } else {
            p += c;
        }
    }
    return p;
}

// One leading letter or underscore and up to 62 further characters make 63, the length PostgreSQL
// keeps of a name by default. A qualified name such as "a.b" is refused because of its dot.
bool IsPlainIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

void RequirePlainIdentifier(const QString& name) {
    if (!IsPlainIdentifier(name))
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_ERVENYTELEN_AZONOSITO"), {name}),
                       QStringLiteral("42602"));
}

// The false passed to setval means that 1 itself is handed out next; with true it would be 2. A
// table without an identity column yields no row and nothing changes. The statement is a SELECT,
// hence open and close rather than execSql.
void ReseedIdentity(DbQuery& query, const QString& table) {
    RequirePlainIdentifier(table);
    ResetQuery(query);
    query.sql << QStringLiteral(
        "SELECT setval(pg_get_serial_sequence(c.relname::text, a.attname::text), 1, false) "
        "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
        "JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = current_schema() AND c.relname = lower(:t) AND a.attidentity <> '' AND NOT "
        "a.attisdropped");
    query.setParam(QStringLiteral("t"), table);
    query.open();
    query.close();
}

// Names are compared in lower case, as PostgreSQL folds unquoted names. "U" includes partitioned
// tables and "V" materialized views; an unknown type matches any relation of that name. Overloaded
// functions can give a count above 1, hence the test for more than 0.
bool DatabaseObjectExists(const QString& name, const QString& type, DbConnection& connection) {
    const QString t = type.trimmed().toUpper();
    QString sql;
    if (t == QLatin1String("U") || t == QLatin1String("V")) {
        const QString kinds = t == QLatin1String("U") ? QStringLiteral("'r','p'") : QStringLiteral("'v','m'");
        sql = QStringLiteral(
                  "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                  "WHERE n.nspname = current_schema() AND c.relname = lower(?) AND c.relkind IN (%1)")
                  .arg(kinds);
    } else if (t == QLatin1String("P") || t == QLatin1String("FN") || t == QLatin1String("IF") ||
               t == QLatin1String("TF")) {
        sql = QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                             "WHERE n.nspname = current_schema() AND p.proname = lower(?)");
    } else if (t == QLatin1String("TR")) {
        sql = QStringLiteral(
            "SELECT count(*) FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = current_schema() AND g.tgname = lower(?) AND NOT g.tgisinternal");
    } else {
        sql = QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND c.relname = lower(?)");
    }
    return connection.scalar(sql, {name}).toLongLong() > 0;
}

// A failing query also answers false, so false does not prove that the column is missing.
bool ColumnExists(DbConnection& connection, const QString& table, const QString& column) {
    try {
        return connection
                   .scalar(QStringLiteral("SELECT count(*) AS db FROM information_schema.columns "
                                          "WHERE table_schema = current_schema() AND table_name = lower(?) "
                                          "AND column_name = lower(?)"),
                           {table, column})
                   .toLongLong() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// With column "x" and numbers 1 and 2 it adds x1 and x2; with no numbers it adds x alone. Each
// column has its own statement, and the first failure is shown and ends the loop, without undoing
// the columns added before it.
void AlterTableAddColumns(DbConnection& connection, const QString& table, const QString& column,
                          const QList<int>& numbers, const QString& columnType) {
    QStringList names;
    if (numbers.isEmpty())
        names << column;
    for (int n : numbers)
        names << column + QString::number(n);
    for (const QString& name : names) {
        try {
            RequirePlainIdentifier(table);
            RequirePlainIdentifier(name);
            connection.exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + name +
                            QLatin1Char(' ') + columnType);
        } catch (const std::exception& e) {
            ShowError(ExceptionMessage(e));
            return;
        }
    }
}

// Both sides are compared as text, so a numeric column can be tested with a string: "5" finds 5
// but "05" does not. The scratch query stays open afterwards.
bool RecordExists(const QString& table, const QString& field, const QString& value) {
    RequirePlainIdentifier(table);
    RequirePlainIdentifier(field);
    DbQuery& q = DataModule().ScratchQuery();
    q.setSql(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + field +
             QStringLiteral("::text = CAST(:v AS text)"));
    q.setParam(QStringLiteral("v"), value);
    q.open();
    return !q.eof();
}

// The result is emptied first, so an empty key or a missing row can't leave the caller with an old
// value. Language number 1 reads the plain column, other languages the one with their suffix. The
// query is a local one, so an open scratch result is not disturbed.
void LookupFieldValue(const QString& table, const QString& keyField, const QString& resultField,
                      QVariant& value, bool useLanguageColumn, const QVariant& key) {
    value = QVariant();
    QString field = resultField;
    if (useLanguageColumn && CurrentLanguageNumber() != 1)
        field += CurrentLanguageSuffix();
    if (!key.isValid() || key.isNull() || key.toString().isEmpty())
        return;
    RequirePlainIdentifier(table);
    RequirePlainIdentifier(keyField);
    RequirePlainIdentifier(field);
    DbQuery q(QStringLiteral("LookupFieldValue"), &DataModule().CompanyConnection());
    q.setSql(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table +
             QStringLiteral(" WHERE ") + keyField + QStringLiteral(" = :p1"));
    q.setParam(QStringLiteral("p1"), key);
    q.open();
    if (!q.eof())
        value = q.value(0);
}

QString SetConnectionStringValue(const QString& connectionString, const QString& name,
                                 const QString& newValue) {
    return SetConnectionItem(connectionString, name, newValue);
}

} // namespace cv
