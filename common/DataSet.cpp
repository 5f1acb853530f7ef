// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DataSet.h"

#include "common/Messages.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace cv {

// Keeps the rows in a store and shows them through m_view, a list of store indices that filtering
// and sorting rebuild, so the cursor m_cur is a position in the view and not in the store. An edit
// works on m_buffer and reaches the stored row only in post(). m_context points field reads at
// another row, so calculations, filters, searches and grids need not move the cursor. A
// before-hook that calls Abort() makes runHook() return false, and the operation stops there.
// Cursor moves, inserts and locate() post a pending edit first, while close() cancels it.
void Abort() {
    throw EAbort(MessageText(QString()));
}

DataSet::DataSet(const QString& name, QObject* parent)
    : QObject(parent)
    , m_store(std::make_shared<RowStore>()) {
    setObjectName(name);
}

DataSet::~DataSet() = default;

// ---------------------------------------------------------------------------------------------
// Fields

Field& DataSet::addFieldOfKind(const QString& name, FieldType type, int size, FieldKind kind) {
    // Data fields are refused on an open dataset except while doOpen() runs, when a kind may still
    // make fields for its columns. Calculated and look-up fields may come at any time.
    if (isActive() && !m_opening && kind == FieldKind::Data)
        throw EDataSetError(Msg::MSG_ADATHALMAZ_NYITVA.arg(objectName()));
    m_fields.push_back(new Field(*this, name, type, size, kind, int(m_fields.size())));
    // A field's index is also its slot in each row, so rows already loaded and the edit buffer
    // grow along with the field list.
    for (Row& r : m_store->rows)
        r.values.resize(int(m_fields.size()));
    m_buffer.values.resize(int(m_fields.size()));
    return *m_fields.back();
}

Field& DataSet::addField(const QString& name, FieldType type, int size) {
    return addFieldOfKind(name, type, size, FieldKind::Data);
}

Field& DataSet::addCalcField(const QString& name, FieldType type, int size) {
    return addFieldOfKind(name, type, size, FieldKind::Calculated);
}

Field& DataSet::addLookupField(const QString& name, FieldType type, int size, DataSet* lookupDataSet,
                               const QString& keyFields, const QString& lookupKeyFields,
                               const QString& lookupResultField) {
    Field& f = addFieldOfKind(name, type, size, FieldKind::Lookup);
    f.lookupDataSet = lookupDataSet;
    f.keyFields = keyFields;
    f.lookupKeyFields = lookupKeyFields;
    f.lookupResultField = lookupResultField;
    return f;
}

void DataSet::removeFields() {
    if (isActive())
        throw EDataSetError(Msg::MSG_ADATHALMAZ_NYITVA.arg(objectName()));
    removeFieldsWhileClosing();
}

void DataSet::removeFieldsWhileClosing() {
    removeFieldsFrom(0);
}

void DataSet::removeFieldsFrom(int firstIndex) {
    if (firstIndex < 0 || firstIndex >= int(m_fields.size()))
        return;
    // Only a tail of the list can go, so the fields left keep their indices. With 5 fields and
    // firstIndex 3, fields 3 and 4 are deleted and every row is cut to 3 slots.
    for (size_t i = size_t(firstIndex); i < m_fields.size(); ++i)
        delete m_fields[i];
    m_fields.resize(size_t(firstIndex));
    for (Row& r : m_store->rows)
        r.values.resize(firstIndex);
    m_buffer.values.resize(firstIndex);
}

QList<Field*> DataSet::fields() const {
    QList<Field*> list;
    list.reserve(int(m_fields.size()));
    for (Field* f : m_fields)
        list.append(f);
    return list;
}

Field* DataSet::findField(const QString& name) const {
    for (const auto& f : m_fields)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

Field& DataSet::fieldByName(const QString& name) const {
    Field* f = findField(name);
    if (!f)
        throw EDataSetError(Msg::MSG_MEZO_NEM_TALALHATO.arg(objectName(), name));
    return *f;
}

// "ID; NAME" gives the two fields in that order. Blanks around a name are dropped, and an unknown
// name raises through fieldByName().
QList<Field*> DataSet::fieldList(const QString& names) const {
    QList<Field*> list;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        list.append(&fieldByName(n.trimmed()));
    return list;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

bool DataSet::runHook(const std::function<void(DataSet&)>& hook) {
    if (!hook)
        return true;
    // Only EAbort counts as a veto; any other exception of the hook passes on to the caller.
    try {
        hook(*this);
    } catch (const EAbort&) {
        return false;
    }
    return true;
}

void DataSet::open() {
    if (isActive())
        return;
    if (!runHook(beforeOpen))
        return;
    clearRows();
    // The dataset counts as active before the rows are read, and m_opening lifts the ban on new
    // data fields until doOpen() is done.
    m_state = DataSetState::Browse;
    m_opening = true;
    try {
        doOpen();
        m_opening = false;
        rebuildView();
    } catch (...) {
        m_opening = false;
        // A failed opening, be it in doOpen() or in the filter or sort, is wound back to the
        // closed state. An error of doClose() is swallowed here so that the caller gets the first
        // one.
        try {
            doClose();
        } catch (...) {
        }
        m_state = DataSetState::Inactive;
        clearRows();
        emitReset();
        throw;
    }
    m_modified = false;
    // Asking only for the count up to row 0 lets a paged kind open without waiting for its full
    // count.
    m_cur = rowCountUpTo(0) > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_cur < 0;
    emitReset();
    emit afterOpen();
    emit afterScroll();
}

void DataSet::close() {
    if (!isActive())
        return;
    // Closing drops an unposted edit; a window that wants to keep it has to post before it closes.
    if (isEditing())
        cancel();
    if (!runHook(beforeClose))
        return;
    doClose();
    m_state = DataSetState::Inactive;
    clearRows();
    emitReset();
    emit afterClose();
}

void DataSet::refresh() {
    if (!isActive()) {
        open();
        return;
    }
    checkBrowseMode();
    // Both the bookmark and the row number are taken before close(), which resets the cursor. The
    // disabled controls make the grids redraw once instead of following the closing and the
    // opening.
    const Bookmark mark = bookmark();
    const int row = m_cur;
    disableControls();
    try {
        close();
        open();
        // Without the marked row the cursor goes to the old row number, or to the last row if
        // there are fewer now: from index 7 with 5 rows left, min(8, 5) gives record 5.
        if (!gotoBookmark(mark) && row >= 0)
            setRecNo(std::min(row + 1, rowCountUpTo(row)));
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
}

void DataSet::doClose() {}

void DataSet::doPost(Row&, const Row*) {}

void DataSet::doDelete(const Row&) {}

void DataSet::clearRows() {
    // A clone may still read the old rows: it keeps them, this dataset starts a new store.
    if (m_store.use_count() > 1)
        m_store = std::make_shared<RowStore>();
    else
        m_store->rows.clear();
    m_view.clear();
    m_cur = -1;
    m_bof = m_eof = true;
}

void DataSet::emitReset() {
    // With the controls disabled nothing is sent here, since enableControls() sends its own reset
    // when the last guard is lifted.
    if (controlsDisabled()) {
        m_resetPending = true;
        return;
    }
    emit dataReset();
}

const DataSet::Row& DataSet::rowImpl(int row) const {
    return m_store->rows[m_view[row]];
}

DataSet::Row& DataSet::storeRow(int row) {
    return m_store->rows[m_view[row]];
}

DataSet::Row DataSet::newRow() {
    Row r;
    // The counter of a store only grows, so a row keeps its bookmark while others are inserted,
    // removed or sorted around it.
    r.id = m_store->nextId++;
    r.values.resize(fieldCount());
    return r;
}

// The row goes into the store only and stays invisible until rebuildView() runs. Missing values
// are padded with nulls and surplus ones cut, so the row has one slot for each field.
void DataSet::appendLoadedRow(QVector<QVariant> values) {
    Row r;
    r.id = m_store->nextId++;
    values.resize(fieldCount());
    r.values = std::move(values);
    calculateRow(r);
    m_store->rows.append(std::move(r));
}

void DataSet::calculateRow(Row& row) {
    if (!onCalcFields)
        return;
    bool any = false;
    for (const auto& f : m_fields)
        if (f->kind() == FieldKind::Calculated) {
            // The old results are cleared first, so a field the handler leaves unset ends up null
            // and not with a stale value.
            row.values[f->index()] = QVariant();
            any = true;
        }
    if (!any)
        return;
    // The handler sees this row as the current one through m_context. State and context are saved
    // and put back, also on an exception, because a calculation can start inside another read or
    // an edit.
    const DataSetState saved = m_state;
    Row* savedContext = m_context;
    m_state = DataSetState::CalcFields;
    m_context = &row;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_state = saved;
        m_context = savedContext;
        throw;
    }
    m_state = saved;
    m_context = savedContext;
}

void DataSet::recalculate() {
    // This walks the store and not the view, so rows hidden by the filter are up to date when they
    // show again.
    for (Row& r : m_store->rows)
        calculateRow(r);
    if (isEditing())
        calculateRow(m_buffer);
    emitReset();
}

const DataSet::Row* DataSet::contextRow() const {
    // The order matters: a row being calculated, filtered or read by a grid comes before the edit
    // buffer, and the buffer before the stored row under the cursor. Null means there is no row to
    // read.
    if (m_context)
        return m_context;
    if (isEditing())
        return &m_buffer;
    if (m_cur >= 0 && m_cur < rowCountUpTo(m_cur))
        return &rowImpl(m_cur);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Cursor

void DataSet::requireActive() const {
    if (!isActive())
        throw EDataSetError(Msg::MSG_ADATHALMAZ_ZARVA.arg(objectName()));
}

int DataSet::recordCount() const {
    return isActive() ? exactRowCountImpl() : 0;
}

int DataSet::knownRecordCount() const {
    return isActive() ? rowCountImpl() : 0;
}

bool DataSet::recordCountKnown() const {
    return !isActive() || rowCountExact();
}

void DataSet::setCurrent(int row, bool notify) {
    m_cur = row;
    if (!notify)
        return;
    if (!controlsDisabled())
        emit currentRowChanged(m_cur);
    // afterScroll is sent even with the controls disabled; the guard holds back only the grids'
    // signal.
    emit afterScroll();
}

bool DataSet::moveTo(int row) {
    requireActive();
    const int count = rowCountUpTo(std::max(row, 0));
    if (count == 0)
        return false;
    // A row out of range is no error but goes to the nearest end: row 12 of 10 rows becomes 9.
    row = std::clamp(row, 0, count - 1);
    if (!checkBrowseMode())
        return false;
    // Compared only after the pending edit is posted, since posting into a sorted or filtered view
    // can itself move m_cur. Staying on the same row runs neither beforeScroll nor afterScroll.
    if (row == m_cur)
        return true;
    if (!runHook(beforeScroll))
        return false;
    setCurrent(row, true);
    return true;
}

bool DataSet::setRecNo(int recNo) {
    if (!moveTo(recNo - 1))
        return false;
    // Landing on the first or last row this way sets neither flag; they are set by first(), last()
    // or a step beyond the end.
    m_bof = m_eof = false;
    return true;
}

// First and last: the cursor goes to the end row, and the flag of that end is set.
bool DataSet::moveToEnd(bool last) {
    requireActive();
    if (!checkBrowseMode())
        return false;
    // The last row is where the exact count says, also while a paged list still counts.
    const int count = last ? recordCount() : rowCountUpTo(0);
    // An empty dataset counts as moved, and both flags are then set, so a loop that runs until
    // eof() ends at once.
    const bool moved = count == 0 || moveTo(last ? count - 1 : 0);
    if (moved) {
        (last ? m_eof : m_bof) = true;
        (last ? m_bof : m_eof) = count == 0;
    }
    return moved;
}

bool DataSet::first() {
    return moveToEnd(false);
}

bool DataSet::last() {
    return moveToEnd(true);
}

bool DataSet::next() {
    if (!checkBrowseMode())
        return false;
    // eof() becomes true only on the step past the last row, not on reaching it: with 10 rows,
    // next() from index 9 finds 10 >= 10, leaves the cursor there and returns false.
    if (m_cur + 1 >= rowCountUpTo(m_cur + 1)) {
        m_eof = true;
        return false;
    }
    if (!moveTo(m_cur + 1))
        return false;
    m_bof = m_eof = false;
    return true;
}

bool DataSet::prior() {
    if (!checkBrowseMode())
        return false;
    // The mirror of next(): bof() is set when a step back is tried from the first row, or when
    // there is no current row.
    if (m_cur <= 0) {
        m_bof = true;
        return false;
    }
    if (!moveTo(m_cur - 1))
        return false;
    m_bof = m_eof = false;
    return true;
}

bool DataSet::moveBy(int distance) {
    if (distance == 0 || isEmpty())
        return false;
    const int target = m_cur + distance;
    if (target < 0 || target >= rowCountUpTo(std::max(target, 0))) {
        // An overshooting step lands on the end row and sets the flag of that end. From index 8 of
        // 10 rows, moveBy(5) aims at 13, moveTo() stops at 9 and eof() becomes true.
        if (!moveTo(target))
            return false;
        m_bof = target < 0;
        m_eof = target >= rowCountUpTo(std::max(target, 0));
        return true;
    }
    return setRecNo(target + 1);
}

// ---------------------------------------------------------------------------------------------
// Editing

bool DataSet::edit() {
    requireActive();
    if (isEditing())
        return true;
    if (!canModify())
        throw EDataSetError(Msg::MSG_ADATHALMAZ_CSAK_OLVASHATO.arg(objectName()));
    // Editing an empty dataset starts a new row, as the original did.
    if (isEmpty())
        return insert();
    if (!runHook(beforeEdit))
        return false;
    // The edit works on a copy, so the stored row keeps its old values for doPost() to compare
    // with and for cancel() to fall back on.
    m_buffer = rowImpl(m_cur);
    m_state = DataSetState::Edit;
    m_modified = false;
    emit afterEdit();
    return true;
}

bool DataSet::beginInsert() {
    requireActive();
    if (!canModify())
        throw EDataSetError(Msg::MSG_ADATHALMAZ_CSAK_OLVASHATO.arg(objectName()));
    // The pending edit is posted before beforeInsert runs, so the hook meets the dataset in the
    // browse state.
    return checkBrowseMode() && runHook(beforeInsert);
}

bool DataSet::insert() {
    if (!beginInsert())
        return false;
    // The new row goes in front of the current one, in the view and in the store. With no visible
    // row it goes to the end of the store, which may still hold rows the filter hides.
    const int viewPos = m_cur < 0 ? 0 : m_cur;
    const int storePos = m_view.isEmpty() ? int(m_store->rows.size()) : m_view[viewPos];
    return insertAt(viewPos, storePos);
}

bool DataSet::append() {
    if (!beginInsert())
        return false;
    // The row stands last even in a sorted view; its sorted place is found when it is posted.
    return insertAt(int(m_view.size()), int(m_store->rows.size()));
}

bool DataSet::insertAt(int viewPos, int storePos) {
    Row r = newRow();
    // A row appended behind the last one moves no index of the view.
    const bool atEnd = storePos >= int(m_store->rows.size());
    // The row enters the store at once, so the view and the grids have a line for it while
    // m_buffer holds its values under the same id.
    m_store->rows.insert(storePos, r);
    // The indices are shifted before the new one is put in, or it would be shifted too. Inserting
    // at view position 1 and store position 2, {0, 2, 5} becomes {0, 3, 6} and then {0, 2, 3, 6}.
    if (!atEnd)
        for (int& idx : m_view)
            if (idx >= storePos)
                ++idx;
    m_view.insert(viewPos, storePos);
    m_buffer = r;
    m_state = DataSetState::Insert;
    m_modified = false;
    m_cur = viewPos;
    m_bof = m_eof = false;
    // The state is already Insert, so the handler's fields read from m_buffer. An Abort() here
    // only ends the defaults; the new row stays.
    if (onNewRecord) {
        try {
            onNewRecord(*this);
        } catch (const EAbort&) {
        }
    }
    calculateRow(m_buffer);
    // Default and calculated values do not count as a change by the user.
    m_modified = false;
    // The grids hear of the new row before the cursor moves onto it.
    if (controlsDisabled())
        m_resetPending = true;
    else
        emit rowInserted(viewPos);
    setCurrent(viewPos, true);
    emit afterInsert();
    return true;
}

bool DataSet::post() {
    if (!isEditing())
        return true;
    if (!runHook(beforePost))
        return false;
    for (const auto& f : m_fields) {
        // Only data fields are checked. The exception leaves the dataset editing, so the user can
        // fill in the field and post again.
        if (f->required && f->kind() == FieldKind::Data && f->isNull())
            throw EDataSetError(Msg::MSG_HIANYZO_MEZO.arg(f->displayLabel));
    }
    const bool inserting = m_state == DataSetState::Insert;
    Row& target = storeRow(m_cur);
    try {
        // The write-through comes before the store is touched, so a refused row leaves the stored
        // values as they were. A null second argument marks a new row.
        doPost(m_buffer, inserting ? nullptr : &target);
    } catch (const std::exception& error) {
        if (!onPostError)
            throw;
        try {
            onPostError(*this, error);
        } catch (const EAbort&) {
            return false;
        }
        throw;
    }
    // Calculated after doPost(), which gets the buffer by a changeable reference and may have
    // altered its values.
    calculateRow(m_buffer);
    target = m_buffer;
    const Bookmark id = target.id;
    m_state = DataSetState::Browse;
    m_modified = false;
    // The new values can move the row or hide it. It is found again by its id; if it is hidden,
    // the cursor keeps its position, or takes the last row: at 4 with 4 rows left, min(4, 3) gives
    // 3.
    if (m_filtered || !m_sort.isEmpty()) {
        rebuildView();
        const int pos = rowOfBookmark(id);
        m_cur = pos >= 0 ? pos : std::min(m_cur, knownRecordCount() - 1);
        emitReset();
        if (!controlsDisabled())
            emit currentRowChanged(m_cur);
    } else if (controlsDisabled()) {
        m_resetPending = true;
    } else {
        emit rowChanged(m_cur);
    }
    emit afterPost();
    return true;
}

void DataSet::cancel() {
    if (!isEditing())
        return;
    if (!runHook(beforeCancel))
        return;
    const bool inserting = m_state == DataSetState::Insert;
    m_state = DataSetState::Browse;
    m_modified = false;
    if (inserting) {
        // An inserted row is taken out of both lists and the gap in the indices closed: {0, 2, 3,
        // 6} without store position 2 becomes {0, 2, 5}. The cursor then stands on the row that
        // followed, or on the last one.
        const int storePos = m_view[m_cur];
        m_store->rows.removeAt(storePos);
        m_view.removeAt(m_cur);
        for (int& idx : m_view)
            if (idx > storePos)
                --idx;
        const int removed = m_cur;
        m_cur = std::min(m_cur, int(m_view.size()) - 1);
        if (controlsDisabled())
            m_resetPending = true;
        else
            emit rowRemoved(removed);
        m_eof = m_bof = m_view.isEmpty();
        setCurrent(m_cur, true);
    } else if (controlsDisabled()) {
        m_resetPending = true;
    } else {
        // The store never saw the edited values, so redrawing the row brings the old ones back.
        emit rowChanged(m_cur);
    }
    emit afterCancel();
}

bool DataSet::deleteRecord() {
    requireActive();
    // A row not yet posted is only cancelled; beforeDelete and doDelete() do not run for it.
    if (m_state == DataSetState::Insert) {
        cancel();
        return true;
    }
    if (isEmpty())
        throw EDataSetError(Msg::MSG_ADATHALMAZ_URES.arg(objectName()));
    if (!canModify())
        throw EDataSetError(Msg::MSG_ADATHALMAZ_CSAK_OLVASHATO.arg(objectName()));
    if (m_state == DataSetState::Edit)
        cancel();
    if (!runHook(beforeDelete))
        return false;
    // This may raise to refuse the deletion, so it comes before the row leaves the memory.
    doDelete(rowImpl(m_cur));
    const int storePos = m_view[m_cur];
    m_store->rows.removeAt(storePos);
    m_view.removeAt(m_cur);
    for (int& idx : m_view)
        if (idx > storePos)
            --idx;
    const int removed = m_cur;
    // The position stays and so shows the following row. Deleting the last of 5 rows gives min(4,
    // 3) = 3, and deleting the only row gives -1 with both flags set.
    m_cur = std::min(m_cur, int(m_view.size()) - 1);
    m_eof = m_bof = m_view.isEmpty();
    if (controlsDisabled())
        m_resetPending = true;
    else
        emit rowRemoved(removed);
    emit afterDelete();
    setCurrent(m_cur, true);
    return true;
}

bool DataSet::checkBrowseMode() {
    if (!isEditing())
        return true;
    return post();
}

// ---------------------------------------------------------------------------------------------
// Bookmarks, searching

Bookmark DataSet::bookmark() const {
    // Inside a filter, a calculation or a grid read this is the mark of the row being looked at,
    // not of the cursor's row.
    const Row* r = contextRow();
    return r ? r->id : 0;
}

int DataSet::rowOfBookmark(Bookmark id) const {
    if (id == 0)
        return -1;
    // Only the view is searched, so a row the filter hides gives -1 although the store still has
    // it.
    for (int i = 0; i < m_view.size(); ++i)
        if (m_store->rows[m_view[i]].id == id)
            return i;
    return -1;
}

bool DataSet::bookmarkValid(Bookmark mark) const {
    return rowOfBookmark(mark) >= 0;
}

bool DataSet::gotoBookmark(Bookmark mark) {
    const int pos = rowOfBookmark(mark);
    if (pos < 0)
        return false;
    if (!moveTo(pos))
        return false;
    m_bof = m_eof = false;
    return true;
}

namespace {

bool valuesMatch(const Field& field, const QVariant& have, const QVariant& want, LocateOptions options) {
    // A null value matches a null, and with partialKey an empty text as well.
    if (have.isNull() || !have.isValid())
        return want.isNull() || !want.isValid() || (options.partialKey && want.toString().isEmpty());
    // With partialKey numbers are compared as text too, so 12 finds 123, and an empty wanted text
    // matches any row.
    if (field.dataType() == FieldType::String || field.dataType() == FieldType::Memo || options.partialKey) {
        const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString h = have.toString();
        const QString w = want.toString();
        return options.partialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
    }
    // The wanted value goes through the field's conversion before the comparison, and values that
    // cannot be ordered against each other do not match.
    const QVariant converted = field.convert(want);
    return QVariant::compare(have, converted) == QPartialOrdering::Equivalent;
}

} // namespace

bool DataSet::rowMatches(const Row& row, const QList<Field*>& keys, const QVariantList& values,
                         LocateOptions options) const {
    Row* saved = m_context;
    m_context = const_cast<Row*>(&row);
    bool ok = true;
    // The keys are read through m_context, so the cursor stays where it is. A key without a value
    // in the list is compared with null.
    for (int k = 0; k < keys.size() && ok; ++k)
        ok = valuesMatch(*keys[k], keys[k]->value(), k < values.size() ? values[k] : QVariant(), options);
    m_context = saved;
    return ok;
}

bool DataSet::locate(const QString& keyFields, const QVariantList& values, LocateOptions options) {
    if (!checkBrowseMode())
        return false;
    const QList<Field*> keys = fieldList(keyFields);
    // The exact count is needed to search every row, so a paged dataset may wait here. The first
    // match in view order wins, and without a match the cursor stays.
    const int count = recordCount();
    for (int i = 0; i < count; ++i)
        if (rowMatches(rowImpl(i), keys, values, options))
            return moveToFound(i);
    return false;
}

bool DataSet::moveToFound(int row) {
    if (!moveTo(row))
        return false;
    m_bof = m_eof = false;
    return true;
}

QVariant DataSet::lookup(const QString& keyFields, const QVariantList& values,
                         const QString& resultField) const {
    if (!isActive())
        return {};
    const QList<Field*> keys = fieldList(keyFields);
    const Field& result = fieldByName(resultField);
    const int count = recordCount();
    // Unlike locate() this moves no cursor and posts nothing. A closed dataset or a missing key
    // gives an invalid QVariant.
    for (int i = 0; i < count; ++i)
        if (rowMatches(rowImpl(i), keys, values, {}))
            return valueAt(i, result);
    return {};
}

// ---------------------------------------------------------------------------------------------
// Filter and sort

void DataSet::setFiltered(bool filtered) {
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    if (!isActive())
        return;
    checkBrowseMode();
    const Bookmark mark = bookmark();
    rebuildView();
    const int pos = rowOfBookmark(mark);
    // The cursor stays with its row if that is still visible, else it goes to the first one, or to
    // -1 in an empty view.
    m_cur = pos >= 0 ? pos : (!isEmpty() ? 0 : -1);
    m_bof = pos < 0;
    m_eof = isEmpty();
    emitReset();
    setCurrent(m_cur, true);
}

void DataSet::setSort(const QString& spec) {
    // On a closed dataset the order is only kept, and open() applies it through rebuildView().
    m_sort = spec.trimmed();
    if (!isActive())
        return;
    checkBrowseMode();
    const Bookmark mark = bookmark();
    rebuildView();
    const int pos = rowOfBookmark(mark);
    m_cur = pos >= 0 ? pos : (!isEmpty() ? 0 : -1);
    emitReset();
    setCurrent(m_cur, true);
}

void DataSet::rebuildView() {
    m_view.clear();
    const auto& rows = m_store->rows;
    m_view.reserve(rows.size());
    const DataSetState saved = m_state;
    for (int i = 0; i < rows.size(); ++i) {
        bool keep = true;
        if (m_filtered && onFilterRecord) {
            // The handler reads the tested row through m_context, and state and context are put
            // back after each row, also when it raises.
            m_state = DataSetState::Filter;
            m_context = const_cast<Row*>(&rows[i]);
            try {
                keep = onFilterRecord(*this);
            } catch (...) {
                m_state = saved;
                m_context = nullptr;
                throw;
            }
            m_state = saved;
            m_context = nullptr;
        }
        if (keep)
            m_view.append(i);
    }
    // The view is in store order at this point, which is why an empty sort brings back the natural
    // order.
    if (m_sort.isEmpty())
        return;
    struct Key {
        Field* field;
        bool descending;
    };
    QList<Key> keys;
    const QStringList parts = m_sort.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // "CITY desc, ID" gives CITY descending and ID ascending; a second word other than DESC
        // means ascending. An unknown field raises.
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        keys.append({&fieldByName(words.first()),
                     words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    // Texts are sorted by the Hungarian alphabet without regard to case, since a plain comparison
    // by character code would put accented letters behind z.
    QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto valueOf = [&](int storeIndex, Field* f) {
        m_context = const_cast<Row*>(&rows[storeIndex]);
        QVariant v = f->value();
        m_context = nullptr;
        return v;
    };
    // The stable sort keeps rows with equal keys in store order.
    std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
        for (const Key& k : keys) {
            const QVariant va = valueOf(a, k.field);
            const QVariant vb = valueOf(b, k.field);
            int c = 0;
            if (va.isNull() != vb.isNull())
                c = va.isNull() ? -1 : 1;
            else if (va.isNull())
                c = 0;
            else if (k.field->dataType() == FieldType::String || k.field->dataType() == FieldType::Memo)
                c = collator.compare(va.toString(), vb.toString());
            else {
                const QPartialOrdering o = QVariant::compare(va, vb);
                c = o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
            }
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

// ---------------------------------------------------------------------------------------------
// Loading guard and grid reads

void DataSet::disableControls() {
    // The calls nest, so each one needs its own enableControls(), also on the way out of an
    // exception.
    ++m_disableCount;
}

void DataSet::enableControls() {
    if (m_disableCount == 0)
        return;
    if (--m_disableCount > 0)
        return;
    // Only the outermost call gets here. It sends both signals in any case, as the grids may have
    // missed rows as well as cursor moves.
    m_resetPending = false;
    emit dataReset();
    emit currentRowChanged(m_cur);
}

QVariant DataSet::valueAt(int row, const Field& field) const {
    if (row < 0 || row >= rowCountUpTo(row))
        return {};
    Row* saved = m_context;
    // The row being edited is read from the buffer, so a grid shows the values not yet posted.
    m_context = (row == m_cur && isEditing()) ? const_cast<Row*>(&m_buffer) : const_cast<Row*>(&rowImpl(row));
    QVariant v;
    try {
        v = field.value();
    } catch (...) {
        m_context = saved;
        throw;
    }
    m_context = saved;
    return v;
}

QString DataSet::displayTextAt(int row, const Field& field) const {
    const QVariant value = valueAt(row, field);
    if (row < 0 || row >= rowCountUpTo(row))
        return field.displayTextOf(value);
    // A text handler that reads other fields reads them from the same row, not the cursor's.
    Row* saved = m_context;
    // valueAt() has already put the context back, so it is set again for the text handler.
    m_context = (row == m_cur && isEditing()) ? const_cast<Row*>(&m_buffer) : const_cast<Row*>(&rowImpl(row));
    QString text;
    try {
        text = field.displayTextOf(value);
    } catch (...) {
        m_context = saved;
        throw;
    }
    m_context = saved;
    return text;
}

// ---------------------------------------------------------------------------------------------
// In-memory tables

void MemDataSet::doOpen() {}

void MemDataSet::doClose() {}

void MemDataSet::emptyTable() {
    if (!isActive())
        return;
    if (isEditing())
        cancel();
    // If a clone shares the rows, it keeps them and only this table becomes empty.
    clearRows();
    emitReset();
    emit afterScroll();
}

void MemDataSet::loadFrom(DataSet& source) {
    if (!isActive())
        open();
    disableControls();
    try {
        QList<QPair<int, Field*>> map;
        // Only this table's data fields are copied, matched by name without regard to case; one
        // the source lacks stays null.
        for (Field* f : fields())
            if (f->kind() == FieldKind::Data)
                if (Field* s = source.findField(f->fieldName()))
                    map.append({f->index(), s});
        const int count = source.recordCount();
        for (int i = 0; i < count; ++i) {
            QVector<QVariant> values(fieldCount());
            // valueAt() reads the source without moving its cursor, and the value is converted for
            // the receiving field.
            for (const auto& [index, s] : map)
                values[index] = field(index)->convert(source.valueAt(i, *s));
            appendLoadedRow(std::move(values));
        }
        // The loaded rows join those already in the table, and none shows before the view is
        // rebuilt.
        rebuildView();
        if (!isEmpty() && currentRow() < 0)
            setRecNo(1);
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
}

std::unique_ptr<MemDataSet> MemDataSet::CloneCursor(const DataSet& source, QObject* parent) {
    if (!source.isActive())
        throw EDataSetError(Msg::MSG_ADATHALMAZ_ZARVA.arg(source.objectName()));
    // The clone copies the view, so a source whose view does not hold all its rows is refused.
    if (source.m_view.size() != source.recordCount())
        throw EDataSetError(Msg::MSG_ADATHALMAZ_CSAK_OLVASHATO.arg(source.objectName()));
    auto clone = std::make_unique<MemDataSet>(source.objectName() + QStringLiteral("Clone"), parent);
    for (const Field* f : source.fields()) {
        // The fields are made in the source's order, so their indices fit the slots of the shared
        // rows. They are added while the clone still has its own empty store, as adding a field
        // resizes the rows.
        Field& c = clone->addFieldOfKind(f->fieldName(), f->dataType(), f->size(), f->kind());
        c.displayLabel = f->displayLabel;
        c.displayWidth = f->displayWidth;
        c.visible = f->visible;
        c.displayFormat = f->displayFormat;
        c.tag = f->tag;
        c.lookupDataSet = f->lookupDataSet;
        c.keyFields = f->keyFields;
        c.lookupKeyFields = f->lookupKeyFields;
        c.lookupResultField = f->lookupResultField;
    }
    clone->m_store = source.m_store;
    clone->m_clone = true;
    // The state is set directly because open() would clear the rows first.
    clone->m_state = DataSetState::Browse;
    clone->m_view = source.m_view;
    clone->m_cur = source.m_view.isEmpty() ? -1 : 0;
    clone->m_bof = true;
    clone->m_eof = source.m_view.isEmpty();
    return clone;
}

} // namespace cv
