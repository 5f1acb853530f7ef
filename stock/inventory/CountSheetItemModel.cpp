// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/CountSheetItemModel.h"

#include "stock/StockWindowHelpers.h"
#include "stock/inventory/CountSheetWork.h"

#include "common/Amounts.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/SessionState.h"
#include "common/WindowHelpers.h"

#include <QBrush>
#include <QCollator>
#include <cmath>

namespace cv {

// Shows the working copy's items in a grid without copying them: the model keeps a list of item
// indices in display order and reads and writes the items through it. Reload() rebuilds that list
// from the items marked as shown, and sort() only reorders it. Edits go straight into the working
// copy and are announced by itemChanged, while refused input leaves the item alone and is reported
// by valueRefused. Because the rows are plain indices, Reload() has to follow whenever items are
// added, removed or moved in the working copy, or rows would point at the wrong items. The working
// copy is held by reference and must outlive the model.
CountSheetItemModel::CountSheetItemModel(CountSheetWork& work, QObject* parent)
    : QAbstractTableModel(parent)
    , m_work(work) {}

void CountSheetItemModel::Reload() {
    beginResetModel();
    m_rows.clear();
    for (int n = 0; n < m_work.items.size(); ++n)
        if (m_work.shown.value(n))
            m_rows << n;
    // The rows have just been collected in item order, so items with equal sort keys appear in
    // that order after a reload.
    applySort();
    endResetModel();
}

void CountSheetItemModel::SetTitles(const QStringList& titles) {
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void CountSheetItemModel::SetChangedColors(const QColor& background, const QColor& foreground) {
    m_changedBack = background;
    m_changedFore = foreground;
}

int CountSheetItemModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CountSheetItemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CountSheetItemModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1, which ItemIndex() turns into -1, so it ends here with an empty
    // value.
    const int n = ItemIndex(index.row());
    if (n < 0)
        return {};
    const CountSheetItem& i = m_work.items[n];
    const SessionState& s = Session();
    // The editor gets the bare value; the unit and the currency are added only to the displayed
    // text.
    if (role == Qt::EditRole)
        return value(i, index.column());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Raktari:
        case Fellelt:
        case Kulonbseg:
            return FormatAmount(s.QuantityDecimals, value(i, index.column()).toDouble()) + QLatin1Char(' ') +
                   i.mee;
        case Egysegar:
            return FormatAmount(s.UnitPriceDecimals, i.egysegar) + QLatin1Char(' ') + s.BaseCurrencyName;
        default:
            return value(i, index.column());
        }
    }
    // Depends on the order of the Column enum: from Raktari on the columns hold numbers, with the
    // remark as the one exception. A text column added after Raktari has to be excluded here as
    // well.
    if (role == Qt::TextAlignmentRole && index.column() >= Raktari && index.column() != Megjegyzes)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // The tolerance keeps rounding residue from colouring a row: 0.3 - 0.1 - 0.2 gives about
    // -2.8e-17 in binary fractions, which counts as no difference.
    const bool changed = std::abs(i.difference()) > 1e-9;
    if (role == Qt::BackgroundRole) {
        // The changed-row colour wins over the tint of the two number columns that can be edited.
        // Without a valid changed colour the row falls through to that tint.
        if (changed && m_changedBack.isValid())
            return QBrush(m_changedBack);
        if (index.column() == Fellelt || index.column() == Egysegar)
            return QBrush(WindowsColor(16111821));
    }
    if (role == Qt::ForegroundRole && changed && m_changedFore.isValid())
        return QBrush(m_changedFore);
    return {};
}

QVariant CountSheetItemModel::value(const CountSheetItem& i, int column) {
    switch (column) {
    case Kod:
        return i.termekkod;
    case Arukod:
        return i.arukod;
    case Cikkszam:
        return i.cikkszam;
    case Gyariszam:
        return i.gyariszam;
    case Megnevezes:
        return i.megnevezes;
    case Raktari:
        return i.mennyisegRaktar;
    case Fellelt:
        return i.mennyisegTalalt;
    case Kulonbseg:
        return i.difference();
    case Megjegyzes:
        return i.megjegyzes;
    case Egysegar:
        return i.egysegar;
    default:
        return {};
    }
}

QVariant CountSheetItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A section without a title gets an empty text, so the titles may be set after the view is
    // attached.
    return m_titles.value(section);
}

Qt::ItemFlags CountSheetItemModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable &&
        (index.column() == Fellelt || index.column() == Egysegar || index.column() == Megjegyzes))
        f |= Qt::ItemIsEditable;
    return f;
}

// Expects one of the columns that flags() makes editable. On a refusal it returns false before the
// item is touched.
bool CountSheetItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int n = ItemIndex(index.row());
    if (role != Qt::EditRole || n < 0 || !m_editable)
        return false;
    CountSheetItem& i = m_work.items[n];
    if (index.column() == Megjegyzes) {
        // A longer remark is cut to 80 characters without a message.
        i.megjegyzes = value.toString().left(80);
    } else {
        double v = 0;
        // Numbers are taken as they are; anything else is read as typed text, which can be refused
        // with its own reason.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int) {
            v = value.toDouble();
        } else {
            const TypedNumber typed = ReadTypedNumber(value.toString());
            if (!typed.ok()) {
                emit valueRefused(TypedNumberRefusal(value.toString(), typed.state));
                return false;
            }
            v = typed.value;
        }
        // The finiteness test is needed for NaN, which would pass both comparisons because each of
        // them is false for it.
        if (!std::isfinite(v) || v < 0 || v > CountSheet::kMaxAmount) {
            emit valueRefused(Msg::MSG_LELTARMODUL_OSSZEGHATAR);
            return false;
        }
        (index.column() == Fellelt ? i.mennyisegTalalt : i.egysegar) = v;
    }
    // The whole row is reported, since a new counted quantity also alters the difference and the
    // row's colours. The rows are not sorted again, so the edited row stays where it is until the
    // next sort or reload.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    emit itemChanged();
    return true;
}

void CountSheetItemModel::sort(int column, Qt::SortOrder order) {
    // An ignored column leaves the previous order and sort direction in place.
    if (column == Kulonbseg || column < 0 || column >= ColumnCount)
        return;
    beginResetModel();
    m_sortColumn = column;
    m_descending = order == Qt::DescendingOrder;
    applySort();
    endResetModel();
}

// Must run between beginResetModel() and endResetModel(), as in both callers, because it moves
// rows without telling the views.
void CountSheetItemModel::applySort() {
    QCollator collator;
    // Digits inside texts compare as numbers, so "A2" comes before "A10".
    collator.setNumericMode(true);
    // The difference is never a sort column; without one the names order the items.
    const auto key = [this](int n, int column) -> QVariant {
        const CountSheetItem& i = m_work.items[n];
        return column == Kulonbseg || column < 0 || column >= ColumnCount ? QVariant(i.megnevezes)
                                                                          : value(i, column);
    };
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
        const QVariant x = key(a, m_sortColumn), y = key(b, m_sortColumn);
        const bool less = x.typeId() == QMetaType::QString ? collator.compare(x.toString(), y.toString()) < 0
                                                           : x.toDouble() < y.toDouble();
        const bool greater = x.typeId() == QMetaType::QString
                                 ? collator.compare(y.toString(), x.toString()) < 0
                                 : y.toDouble() < x.toDouble();
        // Descending order uses the swapped comparison, not the negation of `less`: for equal keys
        // the negation would be true both ways, which the sort does not allow. With both tests
        // false, equal items keep their previous order in either direction.
        return m_descending ? greater : less;
    });
}

} // namespace cv
