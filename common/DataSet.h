// SPDX-License-Identifier: LicenseRef-Corvantis
// The dataset every window builds on: fields, rows, a cursor and an edit state, in the manner the
// system's windows use their datasets. Before-hooks can veto an operation by calling Abort(); the
// after-signals tell the window and its grids what happened. Two kinds derive from it: MemDataSet
// (in-memory tables) and SqlDataSet (queries on a connection, optionally paged from the server).
#pragma once

#include "common/Field.h"
#include "platform/Errors.h"

#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace cv {

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields, Filter };

// A dataset operation that cannot be done (no such field, not editing, read-only, a bad value).
class EDataSetError : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EDataSetError"; }
};

// A stable mark of one row; 0 marks none.
using Bookmark = quint64;

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// Vetoes the operation whose before-hook is running (the original's Abort); the dataset catches it.
[[noreturn]] void Abort();

class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(const QString& name, QObject* parent = nullptr);
    ~DataSet() override;

    // Fields. Defined fields are persistent: a query maps them onto its columns by name.
    Field& addField(const QString& name, FieldType type, int size = 0);
    Field& addCalcField(const QString& name, FieldType type, int size = 0);
    Field& addLookupField(const QString& name, FieldType type, int size, DataSet* lookupDataSet,
                          const QString& keyFields, const QString& lookupKeyFields,
                          const QString& lookupResultField);
    void removeFields();
    QList<Field*> fields() const;
    int fieldCount() const { return int(m_fields.size()); }
    Field* field(int index) const { return m_fields[size_t(index)]; }
    // Field names compare without regard to case, as the original's field look-up did.
    Field* findField(const QString& name) const;
    // Raises EDataSetError when the dataset has no such field.
    Field& fieldByName(const QString& name) const;
    QVariant fieldValue(const QString& name) const { return fieldByName(name).value(); }

    // Opening and closing.
    void open();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    // Reopens and stands on the row it stood on, when that row still exists.
    void refresh();

    // The cursor. Record numbers count from 1; 0 means no current row.
    // The number of rows; a paged dataset whose count is still running on the server waits for it.
    int recordCount() const;
    // The rows known now, without waiting: a paged dataset knows the rows up to the last page it read
    // and one beyond it until its count comes. The grids show this many.
    int knownRecordCount() const;
    // Whether recordCount() answers without waiting.
    bool recordCountKnown() const;
    bool isEmpty() const { return knownRecordCount() == 0; }
    int recNo() const { return m_cur + 1; }
    bool setRecNo(int recNo);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool first();
    bool last();
    bool next();
    bool prior();
    bool moveBy(int distance);

    // Editing. A moving cursor posts the edited row first; each returns false when a before-hook
    // vetoed the operation.
    bool edit();
    bool insert();
    bool append();
    bool post();
    void cancel();
    bool deleteRecord();
    // Posts a pending edit; false when the post was vetoed.
    bool checkBrowseMode();
    bool modified() const { return m_modified; }
    virtual bool canModify() const { return true; }

    // Bookmarks.
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark mark);
    bool bookmarkValid(Bookmark mark) const;

    // Searching among the rows (names separated by ";").
    virtual bool locate(const QString& keyFields, const QVariantList& values, LocateOptions options = {});
    virtual QVariant lookup(const QString& keyFields, const QVariantList& values,
                            const QString& resultField) const;

    // Filtering and sorting of the rows in memory.
    std::function<bool(DataSet&)> onFilterRecord;
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered; }
    // "FIELD [ASC|DESC], ..." or "FIELD;FIELD"; empty restores the natural order.
    void setSort(const QString& spec);
    const QString& sort() const { return m_sort; }

    // The loading guard: while controls are disabled, grids do not follow the cursor; enabling them
    // again redraws the grids once.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Values of any row without moving the cursor (row counts from 0), for the grids.
    QVariant valueAt(int row, const Field& field) const;
    QString displayTextAt(int row, const Field& field) const;
    int currentRow() const { return m_cur; }

    // Calculated fields are computed again for every row.
    void recalculate();

    // Before-hooks, each may call Abort() to veto.
    std::function<void(DataSet&)> beforeOpen;
    std::function<void(DataSet&)> beforeClose;
    std::function<void(DataSet&)> beforeInsert;
    std::function<void(DataSet&)> beforeEdit;
    std::function<void(DataSet&)> beforePost;
    std::function<void(DataSet&)> beforeCancel;
    std::function<void(DataSet&)> beforeDelete;
    std::function<void(DataSet&)> beforeScroll;
    // Fills the calculated fields of the row the dataset stands on while it runs.
    std::function<void(DataSet&)> onCalcFields;
    // Gives a new row its default values.
    std::function<void(DataSet&)> onNewRecord;
    // Called when writing a posted row failed: calling Abort() ends the post quietly (post returns
    // false and the dataset stays as the handler left it, editing or cancelled); returning lets the
    // error go on to the caller.
    std::function<void(DataSet&, const std::exception&)> onPostError;

signals:
    void afterOpen();
    void afterClose();
    void afterInsert();
    void afterEdit();
    void afterPost();
    void afterCancel();
    void afterDelete();
    void afterScroll();
    void fieldChanged(cv::Field* field);
    // For the grids: the rows as a whole, one row, a row added or removed, the cursor moved.
    void dataReset();
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentRowChanged(int row);
    // The rows known grew or shrank without the rows changing (a paged dataset's count came, or
    // reading on found more rows). Sent from the event loop, never while a grid reads a row.
    void recordCountChanged();

protected:
    struct Row {
        Bookmark id = 0;
        QVector<QVariant> values; // one slot per field; look-up slots stay empty
    };
    struct RowStore {
        QVector<Row> rows;
        Bookmark nextId = 1;
    };

    // Kinds fill the fields (when none are defined) and the rows.
    virtual void doOpen() = 0;
    virtual void doClose();
    // Write-through of a posted or deleted row; raises to refuse it.
    virtual void doPost(Row& row, const Row* before);
    virtual void doDelete(const Row& row);

    // Row access of the visible rows; paged kinds fetch on demand. rowCountImpl gives the rows known
    // without waiting, exactRowCountImpl the exact number (which may wait), and rowCountUpTo the rows
    // known once the given row is (a paged kind reads the page that holds it).
    virtual int rowCountImpl() const { return int(m_view.size()); }
    virtual int exactRowCountImpl() const { return rowCountImpl(); }
    virtual bool rowCountExact() const { return true; }
    virtual int rowCountUpTo(int row) const {
        Q_UNUSED(row);
        return rowCountImpl();
    }
    virtual const Row& rowImpl(int row) const;
    virtual int rowOfBookmark(Bookmark id) const;
    Row& storeRow(int row);

    // Fields made by a query for its columns go again when it closes (all, or those from an index on).
    void removeFieldsWhileClosing();
    void removeFieldsFrom(int firstIndex);
    Row newRow();
    void appendLoadedRow(QVector<QVariant> values);
    void calculateRow(Row& row);
    void rebuildView();
    void clearRows();
    void emitReset();
    QList<Field*> fieldList(const QString& names) const;
    bool rowMatches(const Row& row, const QList<Field*>& keys, const QVariantList& values,
                    LocateOptions options) const;
    bool moveToFound(int row);
    std::shared_ptr<RowStore> m_store;
    QVector<int> m_view; // visible rows: indices into the store

private:
    bool runHook(const std::function<void(DataSet&)>& hook);
    bool moveTo(int row);
    bool insertAt(int viewPos, int storePos);
    bool beginInsert();
    bool moveToEnd(bool last);
    void requireActive() const;
    void setCurrent(int row, bool notify);
    const Row* contextRow() const;
    Field& addFieldOfKind(const QString& name, FieldType type, int size, FieldKind kind);
    friend class Field;
    friend class MemDataSet;

    std::vector<Field*> m_fields; // children of the dataset
    DataSetState m_state = DataSetState::Inactive;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    Row m_buffer;                     // the row being edited or inserted
    mutable Row* m_context = nullptr; // the row a calculation, filter or grid read looks at
    bool m_filtered = false;
    QString m_sort;
    int m_disableCount = 0;
    bool m_resetPending = false;
    bool m_opening = false;
};

// The in-memory table: fields defined in code, rows kept in memory; closing empties it.
class MemDataSet : public DataSet {
    Q_OBJECT
public:
    using DataSet::DataSet;
    // Removes every row; the table stays open.
    void emptyTable();
    // Copies the rows of another dataset into the open table, field by field of the same name.
    void loadFrom(DataSet& source);
    // A second cursor on the rows of an open in-memory or fully read dataset: the rows are shared,
    // the position, filter and sort are its own.
    static std::unique_ptr<MemDataSet> CloneCursor(const DataSet& source, QObject* parent = nullptr);

protected:
    void doOpen() override;
    void doClose() override;

private:
    bool m_clone = false;
};

} // namespace cv
