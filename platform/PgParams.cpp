// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/PgParams.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>
#include <cmath>

namespace cv {

namespace {

constexpr Oid kTimestamp = 1114;

// Null as the driver took it: no value, a null of any type, and also a null text or byte array and
// a date or time that is not valid (a local time that a change to summer time skips).
bool isNullValue(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

} // namespace

QByteArray PgParams::TextOf(const QVariant& v, Oid* type) {
    *type = 0;
    if (isNullValue(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::Int:
        return QByteArray::number(v.toInt());
    case QMetaType::LongLong:
        return QByteArray::number(v.toLongLong());
    case QMetaType::UInt:
        return QByteArray::number(v.toUInt());
    case QMetaType::ULongLong:
        return QByteArray::number(v.toULongLong());
    case QMetaType::QString:
        return v.toString().toUtf8();
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE");
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (std::isnan(d))
            return QByteArrayLiteral("NaN");
        if (std::isinf(d))
            return d < 0 ? QByteArrayLiteral("-Infinity") : QByteArrayLiteral("Infinity");
        return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::Float:
        return QByteArray::number(double(v.toFloat()), 'g', 17);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime: {
        // The workstation's date and time of day, as a timestamp without a zone: the program's
        // columns hold dates and times as typed, so the value stored is the value typed whatever
        // zone the server or the session runs in (a moment in UTC was placed a day early on a
        // server in UTC by a workstation whose zone the session could not take over).
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return {};
        *type = kTimestamp;
        return QLocale::c().toString(dt.toLocalTime(), QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")).toLatin1();
    }
    case QMetaType::QByteArray:
        // The hex form of bytea; a text column keeps it as written, as the driver's literal did.
        return QByteArrayLiteral("\\x") + v.toByteArray().toHex();
    case QMetaType::QUuid:
        return v.toUuid().toString(QUuid::WithoutBraces).toLatin1();
    default:
        return v.toString().toUtf8();
    }
}

PgParams::PgParams(const QVariantList& values) {
    m_texts.reserve(size_t(values.size()));
    m_types.reserve(size_t(values.size()));
    for (const QVariant& v : values)
        append(v);
}

const char* const* PgParams::values() const {
    if (m_pointers.size() != m_texts.size())
        repoint();
    return m_pointers.data();
}

PgParams PgParams::Named(const QStringList& names, const QVariantMap& values) {
    PgParams out;
    for (const QString& name : names) {
        auto it = values.constFind(name);
        if (it == values.constEnd())
            it = values.constFind(QLatin1Char(':') + name);
        if (it == values.constEnd()) {
            for (auto p = values.constBegin(); p != values.constEnd(); ++p) {
                const QStringView key =
                    QStringView(p.key()).mid(p.key().startsWith(QLatin1Char(':')) ? 1 : 0);
                if (key.compare(name, Qt::CaseInsensitive) == 0) {
                    it = p;
                    break;
                }
            }
        }
        out.append(it == values.constEnd() ? QVariant() : it.value());
    }
    return out;
}

PgParams::PgParams(PgParams&& other) noexcept
    : m_texts(std::move(other.m_texts))
    , m_types(std::move(other.m_types))
    , m_typed(other.m_typed)
    , m_longest(other.m_longest) {}

PgParams PgParams::copy() const {
    PgParams out;
    out.m_texts = m_texts;
    out.m_types = m_types;
    out.m_typed = m_typed;
    out.m_longest = m_longest;
    return out;
}

PgParams& PgParams::operator=(PgParams&& other) noexcept {
    m_texts = std::move(other.m_texts);
    m_types = std::move(other.m_types);
    m_typed = other.m_typed;
    m_longest = other.m_longest;
    m_pointers.clear();
    return *this;
}

void PgParams::append(const QVariant& value) {
    Oid type = 0;
    QByteArray text = TextOf(value, &type);
    // An empty text is a value, not a null.
    if (text.isNull() && !isNullValue(value))
        text = QByteArray("", 0);
    m_longest = std::max(m_longest, text.size());
    m_texts.push_back(std::move(text));
    m_types.push_back(type);
    m_typed = m_typed || type != 0;
    m_pointers.clear();
}

void PgParams::repoint() const {
    m_pointers.resize(m_texts.size());
    for (size_t i = 0; i < m_texts.size(); ++i)
        m_pointers[i] = m_texts[i].isNull() ? nullptr : m_texts[i].constData();
}

QByteArray PgParams::typeKey() const {
    QByteArray key;
    if (!m_typed)
        return key;
    for (Oid t : m_types)
        if (t != 0)
            key += QByteArray::number(t) + ',';
        else
            key += ',';
    return key;
}

} // namespace cv
