// SPDX-License-Identifier: LicenseRef-Corvantis
// A query dataset on a connection: SQL text as lines (windows rewrite the ORDER BY line and add
// conditions), named parameters, persistent fields mapped onto the result's columns by name.
//
// Two ways to read: fully (every row is read on open; the rows can be edited, and with an update
// table every post and delete is written to the server with bound values), or paged (lists and
// browsers over large tables: open reads the first page and shows it; the count of all rows follows
// from the server while the window goes on, and until it comes the list knows the rows it read and
// one beyond them; further pages are read when a grid or the cursor reaches them; the last row and
// the exact count wait for the count; searching runs on the server). A paged dataset is read-only.
// Its pages are read by their sort values where the statement allows (SeekPaging): a page follows the
// last row of a page read before, or is read backwards from the end, and a row found by a search is
// placed by the number of rows before its sort values, so that a page at the end costs what the first
// does. Its statements are planned for their values every time (a typed filter decides the plan).
#pragma once

#include "common/DataSet.h"
#include "common/SeekPaging.h"
#include "platform/DbConnection.h"
#include "platform/DbDeferred.h"

#include <memory>

#include <QHash>
#include <QVariantMap>

namespace cv {

class SqlDataSet : public DataSet {
    Q_OBJECT
public:
    SqlDataSet(const QString& name, DbConnection* connection, QObject* parent = nullptr);

    void setConnection(DbConnection* connection) { m_connection = connection; }
    DbConnection* connection() const { return m_connection; }

    QStringList sql;
    void setSql(const QString& text);
    QString sqlText() const { return sql.join(QLatin1Char('\n')); }
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams() { m_params.clear(); }
    // The bound values, so that another statement can read this query as a subquery.
    const QVariantMap& params() const { return m_params; }

    // Posts and deletes go to this table; the key fields find the row (names separated by ";").
    // Without update fields every data field is written. Identifiers must be plain names.
    void setUpdateTable(const QString& table, const QString& keyFields, const QStringList& updateFields = {});
    // Posts go to the server routine instead (a table the login may read but not write): it is called
    // as routine(table, key, columns as jsonb) with the row's single key field before the change (NULL
    // for a new row) and the columns written (all of a new row, the changed ones of an edited row).
    // setUpdateTable() forgets it.
    void setWriteRoutine(const QString& routine);

    // With declared fields, every column of the result that no declared field names becomes a default
    // field too while the dataset is open (lists whose SQL the windows replace keep their declared
    // calculated and display fields and get the columns of the new SQL).
    void setKeepAllColumns(bool keep) { m_keepAllColumns = keep; }
    bool keepAllColumns() const { return m_keepAllColumns; }

    // Paged reading: pages of pageSize rows; tieBreaker is a unique expression of the query (such as
    // "a3.kod") added last to its ORDER BY so that pages neither overlap nor miss rows.
    void setPaged(int pageSize, const QString& tieBreaker);
    void setUnpaged() { m_pageSize = 0; }
    bool isPaged() const { return m_pageSize > 0; }
    int pageSize() const { return m_pageSize; }

    // What the server was asked for since the last reset: rows read and statements run (the count
    // of a paged list among them once it started).
    int rowsFetched() const { return m_rowsFetched; }
    int queriesRun() const { return m_queries; }
    void resetFetchStats() { m_rowsFetched = m_queries = 0; }
    // The statement that read the last page, with its values, as the server got it (the benchmarks
    // and the tests read its plan); whether the pages go by their sort values.
    struct Statement {
        QString text;
        QVariantMap params;
    };
    const Statement& lastPageStatement() const { return m_lastPage; }
    bool pagesBySortValues() const { return m_paging == Paging::Keyed; }

    bool canModify() const override { return !isPaged(); }
    bool locate(const QString& keyFields, const QVariantList& values, LocateOptions options = {}) override;
    QVariant lookup(const QString& keyFields, const QVariantList& values,
                    const QString& resultField) const override;

    // The ORDER BY expression of the SQL's last line, empty when it has none.
    static QString OrderByOf(const QStringList& lines);
    // The user's text as a LIKE pattern that matches values beginning with it.
    static QString PrefixPattern(const QString& text);

protected:
    void doOpen() override;
    void doClose() override;
    void doPost(Row& row, const Row* before) override;
    void doDelete(const Row& row) override;
    int rowCountImpl() const override;
    int exactRowCountImpl() const override;
    bool rowCountExact() const override;
    int rowCountUpTo(int row) const override;
    const Row& rowImpl(int row) const override;
    int rowOfBookmark(Bookmark id) const override;

private:
    enum class Paging { Undecided, Keyed, Offset };
    struct Page;

    // `forValues`: planned for its values every time (the paged reads), else prepared once repeated.
    QSqlQuery run(const QString& text, QVariantMap params, bool forValues = true) const;
    void mapColumns(const QSqlRecord& record);
    QVector<QVariant> readRow(const QSqlQuery& query) const;
    QString orderedSql() const;
    void postThroughRoutine(const QList<const Field*>& written, const Row& row, const Row* before);
    void decidePaging();
    void openFirstPage();
    void loadPage(int page) const;
    void loadOffsetPage(int page) const;
    void loadKeyedPage(int page) const;
    void loadPageAround(int row, const SeekPaging::Key& key) const;
    QVector<Row> readPageRows(const QString& text, QVariantMap params, int limit, int keep, int offset,
                              bool backward, SeekPaging::Key* first, SeekPaging::Key* last,
                              bool* beyond) const;
    void keepPage(int page, Page p) const;
    void notePageEnd(int page, int read, bool beyond) const;
    bool keyedRowOf(const QString& condition, const QVariantMap& extra, int& row, SeekPaging::Key& key) const;
    void startCount() const;
    void takeCount() const;
    void takeReadyCount() const;
    void countChanged() const;
    QVariantMap boundParams(const QString& text, QVariantMap params) const;
    int serverRowOf(const QString& condition, const QVariantMap& params) const;
    QString serverCondition(const QString& keyFields, const QVariantList& values, LocateOptions options,
                            QVariantMap& params) const;

    DbConnection* m_connection;
    QVariantMap m_params;
    QString m_updateTable;
    QString m_writeRoutine;
    QStringList m_keyFields;
    QStringList m_updateFields;
    QVector<int> m_columnOfField; // result column of each field, -1 for none

    bool m_defaultFields = false;
    bool m_keepAllColumns = false;
    int m_firstDefaultField = -1;
    mutable bool m_pagesMapped = false;
    int m_pageSize = 0;
    QString m_tieBreaker;
    mutable Paging m_paging = Paging::Undecided;
    std::optional<SeekPaging> m_seek;
    // Per sort column, whether the list holds no NULL in it (known from the count).
    mutable SeekPaging::NullFree m_nullFree;
    mutable Statement m_lastPage;
    // The exact number of rows once known; until then the rows known to exist.
    mutable int m_total = 0;
    mutable bool m_counted = false;
    mutable int m_known = 0;
    mutable std::shared_ptr<DbDeferred> m_count;
    mutable bool m_countSignal = false;
    struct Page {
        QVector<Row> rows;
        SeekPaging::Key first, last; // the sort values of its first and last row
        quint64 used = 0;
    };
    mutable QHash<int, Page> m_pages;
    mutable quint64 m_useCounter = 0;
    mutable int m_rowsFetched = 0;
    mutable int m_queries = 0;
};

} // namespace cv
