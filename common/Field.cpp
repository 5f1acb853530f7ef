// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Field.h"

#include "common/DataSet.h"
#include "common/DisplayFormat.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/TextHelpers.h"
#include "common/Translation.h"

#include <QLocale>
#include <cmath>

namespace cv {

namespace {
// Gives typed access to one column of a dataset, whichever way the column gets its value. Reads go
// through value(), which takes the context row or asks the look-up dataset, and the as... methods
// and display text build on it. Writes go through setValue(), which converts to the field's type,
// stores into the edit buffer and then runs the change handler, the row calculation and the
// signals, in that order. The dataset's state decides whether a write is allowed and where it
// lands.
int defaultWidth(FieldType type, int size) {
    switch (type) {
    case FieldType::String:
        return size > 0 ? size : 20;
    case FieldType::Integer:
        return 10;
    case FieldType::Float:
        return 10;
    case FieldType::Boolean:
        return 5;
    case FieldType::Date:
        return 10;
    case FieldType::DateTime:
        return 18;
    case FieldType::Memo:
    case FieldType::Bytes:
        break;
    }
    return 10;
}
} // namespace

// The dataset owns the field as its QObject parent. Members are initialised in declaration order,
// label and width before m_name, m_type and m_size, so these two must use the parameters; the
// label also has to copy name before it is moved away. The object name is built from the dataset's
// name at this moment, so the dataset must be named first.
Field::Field(DataSet& owner, QString name, FieldType type, int size, FieldKind kind, int index)
    : QObject(&owner)
    , displayLabel(name)
    , displayWidth(defaultWidth(type, size))
    , m_owner(owner)
    , m_name(std::move(name))
    , m_type(type)
    , m_size(size)
    , m_kind(kind)
    , m_index(index) {
    setObjectName(owner.objectName() + m_name);
    DeclareTextKind(this, TextKind::DisplayLabel);
}

QVariant Field::value() const {
    if (m_kind == FieldKind::Lookup) {
        // A look-up that is not set up yet reads as null instead of raising.
        if (!lookupDataSet || keyFields.isEmpty())
            return {};
        QVariantList keys;
        // The key values come through value() of this dataset's own fields, so a key may itself be
        // calculated or looked up. Their order must match lookupKeyFields.
        for (const QString& k : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            keys.append(m_owner.fieldByName(k.trimmed()).value());
        return lookupDataSet->lookup(lookupKeyFields, keys, lookupResultField);
    }
    const DataSet::Row* row = m_owner.contextRow();
    // No current row, or a row with fewer values than the field's index, reads as null.
    if (!row || m_index >= row->values.size())
        return {};
    return row->values[m_index];
}

void Field::setValue(const QVariant& v) {
    DataSet& ds = m_owner;
    // While the dataset calculates a row, only calculated fields may be written, and they go
    // straight into that row. Returning here skips the handler, the recalculation and the signals,
    // so a calculation cannot start itself again.
    if (ds.m_state == DataSetState::CalcFields) {
        if (m_kind != FieldKind::Calculated || !ds.m_context)
            throw EDataSetError(Msg::MSG_ADATHALMAZ_NINCS_SZERKESZTES.arg(ds.objectName()));
        ds.m_context->values[m_index] = convert(v);
        return;
    }
    if (!ds.isEditing())
        throw EDataSetError(Msg::MSG_ADATHALMAZ_NINCS_SZERKESZTES.arg(ds.objectName()));
    // Look-up fields have no stored value, so a write during editing is ignored without an error.
    if (m_kind == FieldKind::Lookup)
        return;
    // convert() raises before the assignment, so a refused value leaves the buffer and the
    // modified flag as they were.
    ds.m_buffer.values[m_index] = convert(v);
    ds.m_modified = true;
    // Runs before the row calculation, so calculated fields see what the handler changed in other
    // fields. The handler finds the new value already in the buffer; setting this same field in it
    // calls the handler again.
    if (onChange)
        onChange(*this);
    // Only a data field triggers the calculation; writing a calculated field does not recompute
    // the row.
    if (m_kind == FieldKind::Data)
        ds.calculateRow(ds.m_buffer);
    emit ds.fieldChanged(this);
    // With controls disabled the repaint is only noted as pending; fieldChanged above is still
    // sent.
    if (ds.controlsDisabled())
        ds.m_resetPending = true;
    else
        emit ds.rowChanged(ds.m_cur);
}

bool Field::isNull() const {
    const QVariant v = value();
    // Empty text counts as null in text fields, so a blank entry and a missing value are treated
    // alike.
    return !v.isValid() || v.isNull() ||
           ((m_type == FieldType::String || m_type == FieldType::Memo) && v.toString().isEmpty());
}

QString Field::asString() const {
    const QVariant v = value();
    if (v.isNull())
        return {};
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as 0.3, not
    // 0.30000000000000004. The decimal sign is that of the default locale.
    if (m_type == FieldType::Float)
        return QLocale().toString(v.toDouble(), 'g', 15);
    if (m_type == FieldType::Boolean)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

int Field::asInteger() const {
    const QVariant v = value();
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (m_type == FieldType::Float)
        return int(std::llround(v.toDouble()));
    if (m_type == FieldType::String)
        return StrToIntOrZero(v.toString().trimmed());
    return v.toInt();
}

double Field::asFloat() const {
    const QVariant v = value();
    if (m_type == FieldType::String)
        return ParseFloatLenient(v.toString());
    return v.toDouble();
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (v.isNull())
        return false;
    // Text flags are true for "1", "I", "Y" and "true"; only "true" ignores case, so "y" is false.
    if (m_type == FieldType::String) {
        const QString t = v.toString().trimmed();
        return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               t == QLatin1String("I") || t == QLatin1String("Y");
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toDouble() != 0;
}

QDate Field::asDate() const {
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QDateTime Field::asDateTime() const {
    const QVariant v = value();
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

QVariant Field::convert(const QVariant& v) const {
    // Null passes for every type, which is what lets clear() empty any field.
    if (!v.isValid() || v.isNull())
        return {};
    auto bad = [&]() -> EDataSetError {
        return EDataSetError(Msg::MSG_MEZO_ERTEK_HIBAS.arg(v.toString(), displayLabel));
    };
    switch (m_type) {
    case FieldType::String: {
        QString s = v.toString();
        // Longer text is cut without an error: "abcdef" in a field of size 4 is stored as "abcd".
        // Size 0 sets no limit.
        if (m_size > 0 && s.size() > m_size)
            s.truncate(m_size);
        return s;
    }
    case FieldType::Memo:
        return v.toString();
    case FieldType::Integer: {
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const qlonglong n = v.toString().trimmed().toLongLong(&ok);
            // The whole text must be an integer, so "12.5" and empty text are refused.
            if (!ok)
                throw bad();
            // A number outside the int range is kept as 64 bits: 3000000000 stays whole instead of
            // wrapping.
            return n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(n);
        }
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            // The bound lies just below the 64-bit limit of about 9.22e18, beyond which llround
            // has no usable result; NaN and infinities are refused as well.
            if (!std::isfinite(v.toDouble()) || std::fabs(v.toDouble()) > 9e18)
                throw bad();
            return QVariant(qlonglong(std::llround(v.toDouble())));
        }
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? 1 : 0;
        return v;
    }
    case FieldType::Float: {
        // A text is read as typed in the workstation's format, else with a point as decimals; a
        // value that is no finite number is refused, whatever its type.
        if (v.typeId() == QMetaType::QString) {
            TypedNumber typed = ReadTypedNumber(v.toString());
            if (!typed.ok())
                typed = ReadTypedNumber(v.toString(), QLocale::c());
            if (!typed.ok())
                throw bad();
            return typed.value;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw bad();
        return d;
    }
    case FieldType::Boolean:
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        }
        return v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() != 0;
    case FieldType::Date:
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (v.typeId() == QMetaType::QString) {
            // Takes the first ten characters as the ISO date, so a time part behind it is dropped.
            // Text that is no date raises.
            const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
            if (!d.isValid())
                throw bad();
            return d;
        }
        return v.toDate();
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().startOfDay();
        if (v.typeId() == QMetaType::QString) {
            const QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODate);
            if (!d.isValid())
                throw bad();
            return d;
        }
        return v.toDateTime();
    case FieldType::Bytes:
        return v.toByteArray();
    }
    return v;
}

QString Field::displayTextOf(const QVariant& v) const {
    // Asked before the null test, so a handler can also supply text for an empty value.
    if (onGetText)
        return onGetText(*this, v);
    if (!v.isValid() || v.isNull())
        return {};
    switch (m_type) {
    case FieldType::Float:
        return FormatFloat(displayFormat, v.toDouble());
    case FieldType::Integer:
        return displayFormat.isEmpty() ? v.toString() : FormatFloat(displayFormat, v.toDouble());
    case FieldType::Boolean: {
        const bool b = v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() != 0;
        return b ? Msg::rsIgen.text() : Msg::rsNem.text();
    }
    case FieldType::Date:
        // Without a format the language's own date text is used; with one, the date is formatted
        // as midnight-based date and time.
        return displayFormat.isEmpty() ? DateText(v.toDate())
                                       : FormatDateTime(displayFormat, v.toDate().startOfDay());
    case FieldType::DateTime:
        return displayFormat.isEmpty() ? DateTimeText(v.toDateTime())
                                       : FormatDateTime(displayFormat, v.toDateTime());
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Bytes:
        break;
    }
    return v.toString();
}

} // namespace cv
