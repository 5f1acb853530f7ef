// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/PgResult.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <libpq-fe.h>

namespace cv {

namespace {

// Type oids of the server's catalogue.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kBit = 1560,
    kVarbit = 1562,
    kNumeric = 1700,
};

// Used both for the record's fields and for null values, so a null carries the same type as its
// column. Types not listed, such as uuid, become texts.
QMetaType metaTypeOf(Oid type) {
    switch (type) {
    case kBool:
        return QMetaType::fromType<bool>();
    case kInt8:
        return QMetaType::fromType<qlonglong>();
    case kInt2:
    case kInt4:
        return QMetaType::fromType<int>();
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return QMetaType::fromType<double>();
    case kDate:
        return QMetaType::fromType<QDate>();
    case kTime:
    case kTimeTz:
        return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestampTz:
        return QMetaType::fromType<QDateTime>();
    case kBytea:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// The policy only affects numeric: high precision keeps the server's digits as text, and the
// integer policies cut the fraction off, so 12.75 becomes 12. Both float types give a double under
// each policy. Text that is no number gives an invalid value, not a typed null.
QVariant doubleValue(const char* text, int length, Oid type, QSql::NumericalPrecisionPolicy policy) {
    if (type == kNumeric && policy == QSql::HighPrecision)
        return QString::fromLatin1(text, length);
    bool ok = false;
    double d = QByteArray::fromRawData(text, length).toDouble(&ok);
    if (!ok) {
        // These comparisons read up to the terminating zero, which libpq puts after each value.
        if (qstricmp(text, "NaN") == 0)
            d = qQNaN();
        else if (qstricmp(text, "Infinity") == 0)
            d = qInf();
        else if (qstricmp(text, "-Infinity") == 0)
            d = -qInf();
        else
            return {};
    }
    if (type == kNumeric && policy == QSql::LowPrecisionInt64)
        return qlonglong(d);
    if (type == kNumeric && policy == QSql::LowPrecisionInt32)
        return int(d);
    return d;
}

// "2020-01-02 10:11:12.345" is a local date and time; with an offset ("+02") it is a moment, shown
// in local time.
QDateTime dateTimeValue(const char* text, int length) {
    QString value = QString::fromLatin1(text, length);
    // Anything shorter than a plain date is refused, which covers "infinity" (8 characters) and
    // "-infinity" (9).
    if (value.size() < 10)
        return {};
    // An offset of whole hours has its sign third from the end: "10:11:12+02" is completed to
    // "+02:00" for the ISO parser. In "+05:30" that place holds the colon, so it stays as it is.
    const QChar sign = value.size() >= 3 ? value.at(value.size() - 3) : QChar();
    if (sign == QLatin1Char('+') || sign == QLatin1Char('-'))
        value += QLatin1String(":00");
    return QDateTime::fromString(value, Qt::ISODate).toLocalTime();
}

// Answers for the rows of every connection: they are read whole, so their number is known.
class Features : public QSqlDriver {
public:
    bool hasFeature(DriverFeature feature) const override {
        switch (feature) {
        case QuerySize:
        case Transactions:
        case Unicode:
        case PreparedQueries:
        case PositionalPlaceholders:
        case LowPrecisionNumbers:
            return true;
        default:
            return false;
        }
    }
    // This driver only answers hasFeature; it opens no connection and creates no results.
    bool open(const QString&, const QString&, const QString&, const QString&, int, const QString&) override {
        return false;
    }
    void close() override {}
    QSqlResult* createResult() const override { return nullptr; }
};

} // namespace

// The first call creates the driver and all results share it. The class needs its cv:: prefix
// here, because the bare name would find this method.
const QSqlDriver* PgResult::Features() {
    // Never destroyed: rows may outlive everything else at the end of the program.
    static const QSqlDriver* features = new cv::Features;
    return features;
}

PgResult::PgResult(pg_result* result, const QString& query)
    : QSqlResult(Features())
    , m_result(result) {
    setQuery(query);
    const bool rows =
        PQresultStatus(result) == PGRES_TUPLES_OK || PQresultStatus(result) == PGRES_SINGLE_TUPLE;
    // A command without rows gets -1, which fails the range checks in fetch, data and isNull and
    // is what size() then reports.
    m_rows = rows ? PQntuples(result) : -1;
    m_columns = PQnfields(result);
    setSelect(rows);
    // Set for commands without rows too, since QSqlQuery asks for the affected rows only while the
    // result is active.
    setActive(true);
    setAt(QSql::BeforeFirstRow);
}

PgResult::~PgResult() {
    PQclear(m_result);
}

// The values returned own their data, so they may outlive the result. Dates and times are parsed
// as ISO text, so the session's DateStyle has to produce that form.
QVariant PgResult::Value(const pg_result* result, int row, int column,
                         QSql::NumericalPrecisionPolicy policy) {
    const Oid type = PQftype(result, column);
    // Must come before the text is read: libpq gives an empty string for a null, which a text
    // column could not tell from an empty value.
    if (PQgetisnull(result, row, column))
        return QVariant(metaTypeOf(type), nullptr);
    const char* text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (type) {
    case kBool:
        return text[0] == 't';
    case kInt8:
        // The sign picks the type: "-5" gives a signed and "5" an unsigned long long, although the
        // record declares the column signed.
        if (text[0] == '-')
            return QByteArray::fromRawData(text, length).toLongLong();
        return QByteArray::fromRawData(text, length).toULongLong();
    case kInt2:
    case kInt4:
        return QByteArray::fromRawData(text, length).toInt();
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return doubleValue(text, length, type, policy);
    case kDate:
        return QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate);
    case kTime:
    case kTimeTz:
        return QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate);
    case kTimestamp:
    case kTimestampTz:
        return dateTimeValue(text, length);
    case kBytea: {
        size_t size = 0;
        // libpq allocates the decoded bytes, so they are copied into the value and then released
        // with PQfreemem.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        QByteArray value(reinterpret_cast<const char*>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return value;
    }
    default:
        return QString::fromUtf8(text, length);
    }
}

QSqlRecord PgResult::RecordOf(const pg_result* result) {
    QSqlRecord record;
    const int count = PQnfields(result);
    for (int i = 0; i < count; ++i) {
        const Oid type = PQftype(result, i);
        QSqlField f(QString::fromUtf8(PQfname(result, i)), metaTypeOf(type));
        // Sizes as the driver gave them: the declared length of a text, precision and scale of a
        // numeric, milliseconds of a timestamp.
        int length = PQfsize(result, i);
        // The type modifier, -1 when the column declares none.
        int precision = PQfmod(result, i);
        constexpr int header = 4;
        switch (type) {
        case kTimestamp:
        case kTimestampTz:
            // Fixed at milliseconds, whatever precision the column declares.
            precision = 3;
            break;
        case kNumeric:
            if (precision != -1) {
                // The modifier packs precision and scale and adds 4: numeric(10,2) has (10 << 16 |
                // 2) + 4 = 655366, which gives length 10 and precision 2.
                length = precision >> 16;
                precision = (precision - header) & 0xffff;
            }
            break;
        case kBit:
        case kVarbit:
            // Bit types store their length without the added 4, so bit(8) has the modifier 8.
            length = precision;
            precision = -1;
            break;
        default:
            // Only types of variable size get here with -1: varchar(20) has the modifier 24 and
            // gives length 20, while text without a modifier keeps -1 for both.
            if (length == -1 && precision >= header) {
                length = precision - header;
                precision = -1;
            }
        }
        f.setLength(length);
        f.setPrecision(precision);
        record.append(f);
    }
    return record;
}

QVariant PgResult::data(int i) {
    // Before the first and after the last row at() is negative, so a query not placed on a row
    // gets an invalid value instead of reaching into the result.
    if (i < 0 || i >= m_columns || at() < 0 || at() >= m_rows)
        return {};
    return Value(m_result, at(), i, numericalPrecisionPolicy());
}

bool PgResult::isNull(int i) {
    if (i < 0 || i >= m_columns || at() < 0 || at() >= m_rows)
        return true;
    return PQgetisnull(m_result, at(), i);
}

// The rows are the answer of one statement; running another goes through the connection.
bool PgResult::reset(const QString&) {
    return false;
}

// The base class moves to the next and previous row through this as well. A row out of range
// leaves the position unchanged.
bool PgResult::fetch(int i) {
    if (i < 0 || i >= m_rows)
        return false;
    setAt(i);
    return true;
}

bool PgResult::fetchFirst() {
    return fetch(0);
}

bool PgResult::fetchLast() {
    // With no rows this asks for row -1, which fetch refuses.
    return fetch(m_rows - 1);
}

int PgResult::size() {
    return m_rows;
}

int PgResult::numRowsAffected() {
    const char* tuples = PQcmdTuples(m_result);
    // libpq gives the count as text, "3" after an update of three rows, and an empty string for
    // commands that have none, which becomes 0.
    return QByteArray::fromRawData(tuples, qstrlen(tuples)).toInt();
}

QSqlRecord PgResult::record() const {
    if (!isActive() || !isSelect())
        return {};
    // Built on the first request and kept, since the result's columns do not change.
    if (!m_recordMade) {
        m_record = RecordOf(m_result);
        m_recordMade = true;
    }
    return m_record;
}

QVariant PgResult::handle() const {
    return {};
}

QString PgResult::ServerText(const QSqlQuery& query, int column) {
    // A query read through another driver has a different result class, so the cast gives null and
    // the answer is a null text.
    const auto* self = dynamic_cast<const PgResult*>(query.result());
    if (!self || column < 0 || column >= self->m_columns || self->at() < 0 || self->at() >= self->m_rows ||
        PQgetisnull(self->m_result, self->at(), column))
        return {};
    const int length = PQgetlength(self->m_result, self->at(), column);
    // An empty text is no null.
    return length == 0 ? QString(QLatin1String(""))
                       : QString::fromUtf8(PQgetvalue(self->m_result, self->at(), column), length);
}

} // namespace cv
