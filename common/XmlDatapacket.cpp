// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/XmlDatapacket.h"

#include "common/DataSet.h"
#include "common/Field.h"
#include "common/XmlDatapacketMessages.h"
#include "platform/Cp1250.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <cstring>

// The datapacket's own part of the catalogue (common/XmlDatapacketMessages.h).
#define CV_FOLDER_MESSAGES "common/XmlDatapacketMessages.inc"
#include "common/FolderMessageDefinitions.inc"

namespace cv {

namespace {

// Writes a data set as an XML datapacket in cp1250 and reads one back into an in-memory table.
// Saving runs through write(), which puts out header, field definitions and rows line by line:
// numbers and booleans as a value attribute, other values as base64 with their byte count. Loading
// runs from loadFromFile() through readPacket() to read(), which scans byte positions in m_seek,
// checks the definitions, rebuilds the table's fields and then appends the rows. m_info keeps each
// field's packet type, kind and mask under its lower-case name, so a loaded table can be saved
// with the same types.
struct TypeName {
    PacketFieldType type;
    const char* name;
};

// The datatype names in the order of the field types; a wide text is written as "string".
constexpr TypeName kTypeNames[] = {
    {PacketFieldType::Unknown, "unknown"},
    {PacketFieldType::String, "string"},
    {PacketFieldType::SmallInt, "smallint"},
    {PacketFieldType::Integer, "integer"},
    {PacketFieldType::Word, "word"},
    {PacketFieldType::Boolean, "boolean"},
    {PacketFieldType::Float, "float"},
    {PacketFieldType::Currency, "currency"},
    {PacketFieldType::Bcd, "bcd"},
    {PacketFieldType::Date, "date"},
    {PacketFieldType::Time, "time"},
    {PacketFieldType::DateTime, "datetime"},
    {PacketFieldType::Bytes, "bytes"},
    {PacketFieldType::VarBytes, "varbytes"},
    {PacketFieldType::AutoInc, "autoinc"},
    {PacketFieldType::Blob, "blob"},
    {PacketFieldType::Memo, "memo"},
    {PacketFieldType::Graphic, "graphic"},
    {PacketFieldType::FmtMemo, "fmtmemo"},
    {PacketFieldType::ParadoxOle, "paradoxole"},
    {PacketFieldType::DbaseOle, "dbaseole"},
    {PacketFieldType::TypedBinary, "typedbinary"},
    {PacketFieldType::Cursor, "cursor"},
    {PacketFieldType::FixedChar, "fixedchar"},
    {PacketFieldType::WideString, "string"},
    {PacketFieldType::LargeInt, "largeint"},
    {PacketFieldType::Adt, "adt"},
    {PacketFieldType::Array, "array"},
    {PacketFieldType::Reference, "reference"},
    {PacketFieldType::DataSet, "dataset"},
    {PacketFieldType::OraBlob, "orablob"},
    {PacketFieldType::OraClob, "oraclob"},
    {PacketFieldType::Variant, "variant"},
    {PacketFieldType::Interface, "interface"},
    {PacketFieldType::IDispatch, "idispatch"},
    {PacketFieldType::Guid, "guid"},
};

// The limits are inclusive: 256 definitions in a packet and 256 attributes in a tag are read, the
// next one raises an error.
constexpr int kMaxDefinitions = 256;
constexpr int kMaxAttributes = 256;

// These types are written as a value attribute. Boolean is not among them, so write() tests for it
// beside this call.
bool isNumeric(PacketFieldType t) {
    switch (t) {
    case PacketFieldType::SmallInt:
    case PacketFieldType::Integer:
    case PacketFieldType::Word:
    case PacketFieldType::AutoInc:
    case PacketFieldType::LargeInt:
    case PacketFieldType::Float:
    case PacketFieldType::Currency:
    case PacketFieldType::Bcd:
        return true;
    default:
        return false;
    }
}

// Integral types are written as whole numbers by numberText(); the other numeric ones go through
// PacketFloatText().
bool isIntegral(PacketFieldType t) {
    return t == PacketFieldType::SmallInt || t == PacketFieldType::Integer || t == PacketFieldType::Word ||
           t == PacketFieldType::AutoInc || t == PacketFieldType::LargeInt;
}

// Types that hold other fields or rows. write() refuses them because a row here is a flat list of
// fields.
bool isObject(PacketFieldType t) {
    return t == PacketFieldType::Adt || t == PacketFieldType::Array || t == PacketFieldType::Reference ||
           t == PacketFieldType::DataSet;
}

// The packet type of a field for which setFieldInfo() gave none. The switch has no default, so a
// compiler can warn when a new field type is not handled.
PacketFieldType defaultPacketType(FieldType t) {
    switch (t) {
    case FieldType::String:
        return PacketFieldType::String;
    case FieldType::Integer:
        return PacketFieldType::Integer;
    case FieldType::Float:
        return PacketFieldType::Float;
    case FieldType::Boolean:
        return PacketFieldType::Boolean;
    case FieldType::Date:
        return PacketFieldType::Date;
    case FieldType::DateTime:
        return PacketFieldType::DateTime;
    case FieldType::Memo:
        return PacketFieldType::Memo;
    case FieldType::Bytes:
        return PacketFieldType::Bytes;
    }
    return PacketFieldType::Unknown;
}

// The in-memory field that holds a value of a packet type read back; nothing for the types a table
// has no field for.
std::optional<FieldType> memoryFieldType(PacketFieldType t) {
    switch (t) {
    // read() skips a definition of these types, so the table gets no such field, and a row that
    // names it is refused as an unknown field.
    case PacketFieldType::Unknown:
    case PacketFieldType::Adt:
    case PacketFieldType::Array:
    case PacketFieldType::Reference:
    case PacketFieldType::DataSet:
    case PacketFieldType::Cursor:
        return std::nullopt;
    case PacketFieldType::SmallInt:
    case PacketFieldType::Integer:
    case PacketFieldType::Word:
    case PacketFieldType::AutoInc:
    case PacketFieldType::LargeInt:
        return FieldType::Integer;
    // Currency and Bcd values are held as floating-point numbers in memory, so they carry no more
    // than a double's precision.
    case PacketFieldType::Float:
    case PacketFieldType::Currency:
    case PacketFieldType::Bcd:
        return FieldType::Float;
    case PacketFieldType::Boolean:
        return FieldType::Boolean;
    case PacketFieldType::Date:
        return FieldType::Date;
    case PacketFieldType::DateTime:
        return FieldType::DateTime;
    case PacketFieldType::Bytes:
    case PacketFieldType::VarBytes:
        return FieldType::Bytes;
    case PacketFieldType::Blob:
    case PacketFieldType::Memo:
    case PacketFieldType::Graphic:
    case PacketFieldType::FmtMemo:
    case PacketFieldType::ParadoxOle:
    case PacketFieldType::DbaseOle:
    case PacketFieldType::TypedBinary:
    case PacketFieldType::OraBlob:
    case PacketFieldType::OraClob:
    case PacketFieldType::Interface:
    case PacketFieldType::IDispatch:
        return FieldType::Memo;
    case PacketFieldType::String:
    case PacketFieldType::FixedChar:
    case PacketFieldType::WideString:
    // A time of day has no field type of its own and is kept as text; read() checks its form with
    // clockTime() before storing it.
    case PacketFieldType::Time:
    case PacketFieldType::Variant:
    case PacketFieldType::Guid:
        return FieldType::String;
    }
    return std::nullopt;
}

const QString kDateForm = QStringLiteral("yyyy-MM-dd");
const QString kTimeForm = QStringLiteral("HH:mm:ss");

// The number of `count` digits of the text from `at`; -1 when one of them is no digit.
int digitsAt(QStringView text, qsizetype at, int count) {
    // The digits are gathered from the left, "0012" giving 12. Only 0 to 9 count, not the digits
    // of other scripts, and running past the end of the text gives -1 as well.
    int n = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return -1;
        n = n * 10 + (text[i].unicode() - '0');
    }
    return n;
}

// A date in the packet's form "yyyy-mm-dd" (read by hand: a format parser per value made large
// files slow); invalid for any other text.
QDate calendarDate(QStringView text) {
    // The length is tested first, which makes the indexes 4 and 7 valid for any text.
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return {};
    const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
    // The -1 of digitsAt() has to be caught here, since QDate accepts negative years. QDate itself
    // finds days that do not exist, so "2026-02-30" comes out invalid.
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

// A time of day in the form "hh:nn:ss"; invalid for any other text.
QTime clockTime(QStringView text) {
    if (text.size() != 8 || text[2] != QLatin1Char(':') || text[5] != QLatin1Char(':'))
        return {};
    // The ranges are left to QTime: "24:00:00" has the right form but gives an invalid time.
    const int h = digitsAt(text, 0, 2), m = digitsAt(text, 3, 2), sec = digitsAt(text, 6, 2);
    return h < 0 || m < 0 || sec < 0 ? QTime() : QTime(h, m, sec);
}

QByteArray latin(const QString& s) {
    return s.toLatin1();
}

// A name, label or mask goes into an attribute as its cp1250 bytes; a double quote would end the
// attribute early, and a character outside the code page would change it.
QByteArray attributeText(const QString& text, const QString& fieldName) {
    const std::optional<QByteArray> bytes = EncodeCp1250Exact(text);
    // Values are written without any escaping, and the reader takes the text between two quotes as
    // it stands. A text that cannot go through unchanged therefore stops the writing with the
    // field's name in the message.
    if (!bytes || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r')) ||
        text.contains(QLatin1Char('\n')))
        throw EXmlDatapacketError(Msg::MSG_XMLDP_IDEZOJEL.arg(fieldName));
    return *bytes;
}

QString kindName(const PacketFieldInfo& info, const Field& field) {
    static const QStringList known = {QStringLiteral("data"), QStringLiteral("calculated"),
                                      QStringLiteral("lookup"), QStringLiteral("internalcalc"),
                                      QStringLiteral("aggregate")};
    // The kinds "internalcalc" and "aggregate" have no counterpart in FieldKind, so the stored
    // kind must win for them to survive a load and a save. A stored "data" does not win: a field
    // that the data set calculates is still written as "calculated".
    if (info.kind != QLatin1String("data") && known.contains(info.kind))
        return info.kind;
    switch (field.kind()) {
    case FieldKind::Data:
        return QStringLiteral("data");
    case FieldKind::Calculated:
        return QStringLiteral("calculated");
    case FieldKind::Lookup:
        return QStringLiteral("lookup");
    }
    return QStringLiteral("unknown");
}

// The text of a non-numeric value, in the packet's fixed forms.
QString valueText(const QVariant& v, PacketFieldType type) {
    switch (type) {
    case PacketFieldType::Date:
        return v.toDate().toString(kDateForm);
    case PacketFieldType::DateTime: {
        // A plain date is taken as the start of that day, so it is written without a time.
        const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        const QTime t = dt.time();
        QString s = dt.date().toString(kDateForm);
        // Midnight is left out: 1 December 2026 at 00:00:00 becomes "2026-12-01", at 08:30
        // "2026-12-01 08:30:00". These lengths, 10 and 19, are the two that read() accepts.
        // Milliseconds are not written and do not count as a time here.
        if (t.hour() != 0 || t.minute() != 0 || t.second() != 0)
            s += QLatin1Char(' ') + t.toString(kTimeForm);
        return s;
    }
    case PacketFieldType::Time:
        // A value that is neither a time nor a date with time is written as its text, unchecked.
        if (v.typeId() == QMetaType::QTime)
            return v.toTime().toString(kTimeForm);
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().time().toString(kTimeForm);
        return v.toString();
    default:
        return v.toString();
    }
}

QByteArray numberText(const QVariant& v, PacketFieldType type, const Field& field, int row) {
    // The capitals matter: read() accepts exactly "True" and "False".
    if (type == PacketFieldType::Boolean)
        return v.toBool() ? "True" : "False";
    if (isIntegral(type)) {
        // A whole-number packet type may sit on a floating-point value. It is rounded half away
        // from zero, 2.5 to 3 and -2.5 to -3, and infinity or NaN is refused first because
        // rounding them has no defined result.
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            if (!std::isfinite(d))
                throw EXmlDatapacketError(Msg::MSG_XMLDP_NEM_SZAM.arg(field.fieldName(), row));
            return QByteArray::number(qlonglong(std::llround(d)));
        }
        return QByteArray::number(v.toLongLong());
    }
    const double d = v.toDouble();
    // The packet's number form has no spelling for infinity or NaN, and floatOf() would refuse one
    // on loading.
    if (!std::isfinite(d))
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NEM_SZAM.arg(field.fieldName(), row));
    return PacketFloatText(d);
}

// One tag's attributes: the name is the text after a blank up to "=", the value the text between the
// next two double quotes.
struct Attribute {
    QByteArrayView name;
    QByteArrayView value;
};

using Attributes = QVarLengthArray<Attribute, 12>;

Attributes parseAttributes(QByteArrayView tag) {
    Attributes result;
    // A tag is a few dozen bytes: a plain scan beats a library search call per character sought.
    const auto find = [&tag](char c, qsizetype from) -> qsizetype {
        for (qsizetype i = from; i < tag.size(); ++i)
            if (tag[i] == c)
                return i;
        return -1;
    };
    // The element's own name is what stands before the first blank, so it is passed over. In
    // `field name="ID" size="-1"` the first attribute starts after "field".
    qsizetype pos = find(' ', 0);
    while (pos >= 0 && pos < tag.size()) {
        const qsizetype eq = find('=', pos + 1);
        // A tag that ends in blanks stops here, since no further "=" follows. A quote that never
        // closes ends the scan too, and the attributes found so far are returned.
        if (eq < 0)
            break;
        const qsizetype open = find('"', eq + 1);
        if (open < 0)
            break;
        const qsizetype close = find('"', open + 1);
        if (close < 0)
            break;
        if (result.size() == kMaxAttributes)
            throw EXmlDatapacketError(Msg::MSG_XMLDP_TUL_SOK_ATTRIBUTUM);
        // Blanks round the name are dropped, those inside the quotes belong to the value.
        result.append({tag.sliced(pos + 1, eq - pos - 1).trimmed(), tag.sliced(open + 1, close - open - 1)});
        // The search goes on behind the closing quote, so a blank or "=" inside a value cannot
        // start an attribute.
        pos = find(' ', close + 1);
    }
    return result;
}

// The first attribute of that name counts when there are several. A missing one gives an empty
// view, the same as an attribute with an empty value; where the difference matters, hasAttribute()
// tells.
QByteArrayView attributeValue(const Attributes& attrs, QByteArrayView name) {
    for (const Attribute& a : attrs)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            return a.value;
    return {};
}

// read() uses this for the display label, where an empty label and no label are different things.
bool hasAttribute(const Attributes& attrs, QByteArrayView name) {
    for (const Attribute& a : attrs)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-" or nothing, then 1 to 18 digits.
std::optional<qlonglong> integerOf(QByteArrayView text) {
    // The sign counts as one character, so the length limit below applies to the digits alone.
    // Leading zeros are allowed: "-007" gives -7.
    const qsizetype sign = !text.isEmpty() && text.front() == '-' ? 1 : 0;
    const qsizetype digits = text.size() - sign;
    // Eighteen digits reach at most 999999999999999999, which fits in 64 bits, so the loop cannot
    // overflow and needs no check of its own.
    if (digits < 1 || digits > 18)
        return std::nullopt;
    qlonglong n = 0;
    for (qsizetype i = sign; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        n = n * 10 + (text[i] - '0');
    }
    return sign ? -n : n;
}

// The packet's float form: "-" or nothing, digits, "." and digits or nothing, then "E", "-" or
// nothing and 1 to 3 digits, or nothing. A value of another form is refused, a finite one read.
std::optional<double> floatOf(QByteArrayView text) {
    // The form is checked by hand before the conversion because from_chars would also take "inf",
    // "nan" and a small "e". So "12", "-1.5" and "1.5E-3" pass, while ".5", "1.", "+1" and "1e5"
    // are refused.
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Moves i over a run of digits and returns how many there were; zero means that a required
    // part is missing.
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && isDigit(text[i]))
            ++i;
        return i - from;
    };
    if (i < n && text[i] == '-')
        ++i;
    if (digits() == 0)
        return std::nullopt;
    if (i < n && text[i] == '.') {
        ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i < n && text[i] == 'E') {
        ++i;
        if (i < n && text[i] == '-')
            ++i;
        const qsizetype e = digits();
        if (e < 1 || e > 3)
            return std::nullopt;
    }
    // Anything left over after the exponent, a trailing blank included, makes the value invalid.
    if (i != n)
        return std::nullopt;
    double d = 0;
    // from_chars ignores the locale and needs no closing zero byte, so it can read straight from
    // the view into the file.
    const auto [end, error] = std::from_chars(text.data(), text.data() + n, d);
    // A value such as "1E999" has the right form but is out of a double's range, and is refused
    // here.
    if (error != std::errc() || end != text.data() + n || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// A missing, negative, malformed or too large count becomes 0. read() compares the counts with
// what it finds, so such a count fails there unless there is really nothing to count.
int countOf(const Attributes& attrs, QByteArrayView name) {
    const std::optional<qlonglong> n = integerOf(attributeValue(attrs, name));
    return n && *n >= 0 && *n <= INT_MAX ? int(*n) : 0;
}

// Used for names, labels, masks and value attributes. Decoded CDATA bytes go through
// DecodeCp1250Exact() instead, which can refuse them.
QString text1250(QByteArrayView bytes) {
    return DecodeCp1250(bytes.toByteArray());
}

} // namespace

QString FieldTypeToName(PacketFieldType type) {
    for (const TypeName& t : kTypeNames)
        if (t.type == type)
            return QLatin1String(t.name);
    return QStringLiteral("unknown");
}

PacketFieldType NameToFieldType(const QString& name) {
    // The table spells a wide text "string", so "widestring" has to be recognised apart from it.
    if (name.compare(QLatin1String("widestring"), Qt::CaseInsensitive) == 0)
        return PacketFieldType::WideString;
    // The first match counts. "string" stands in the table twice, with String before WideString,
    // so a field written as WideString is read back as String.
    for (const TypeName& t : kTypeNames)
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return t.type;
    return PacketFieldType::Unknown;
}

QByteArray EncodeBase64Lines(const QByteArrayView bytes) {
    const QByteArray plain = bytes.toByteArray().toBase64();
    QByteArray out;
    // Each full 76 characters add at most one two-byte line break.
    out.reserve(plain.size() + plain.size() / 76 * 2);
    for (qsizetype i = 0; i < plain.size(); i += 76) {
        // The break goes between lines and not after the last, because write() ends the text with
        // a break itself. 60 bytes make 80 characters: one line of 76 and one of 4.
        if (i > 0)
            out += "\r\n";
        out += plain.mid(i, 76);
    }
    return out;
}

// Blanks and line breaks are skipped wherever they stand, and the padding may be missing; any
// other foreign character gives nothing. Empty text decodes to empty bytes.
std::optional<QByteArray> DecodeBase64(QByteArrayView text) {
    QByteArray clean;
    clean.reserve(text.size());
    int padding = 0;
    for (const char c : text) {
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                              c == '+' || c == '/';
        if (alphabet) {
            // Padding may only stand at the end: a letter after "=" means damaged text.
            if (padding > 0)
                return std::nullopt;
            clean += c;
        } else if (c == '=') {
            ++padding;
        } else if (c != '\r' && c != '\n' && c != ' ' && c != '\t') {
            return std::nullopt;
        }
    }
    // One character left over carries 6 bits, less than a byte, so it cannot be right. Padding,
    // when present, must fill the group to four: "QQ" and "QQ==" are accepted, "QQ=" is not (2 +
    // 1), nor is "QUJD=", whose group is already full.
    const qsizetype rest = clean.size() % 4;
    if (rest == 1 || padding > 2 || (padding > 0 && (rest == 0 || rest + padding != 4)))
        return std::nullopt;
    // The padding was counted but not copied into the cleaned text, so the decoder is told to do
    // without it.
    auto decoded = QByteArray::fromBase64Encoding(clean, QByteArray::AbortOnBase64DecodingErrors |
                                                             QByteArray::OmitTrailingEquals);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

// Gives the shortest text of the value at 15 significant digits, in a form that floatOf() accepts.
// Rounding at 15 hides binary noise: the sum 0.1 + 0.2 is written as "0.3".
QByteArray PacketFloatText(double value) {
    // Negative zero equals zero too, so it is written without a sign.
    if (value == 0)
        return "0";
    // The digits rounded to 15 significant ones, and the decimal exponent of the first.
    const QByteArray e = QByteArray::number(value, 'e', 14); // -d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf('e');
    const bool negative = e.startsWith('-');
    // The sign and the point are taken out to leave bare digits. 1234.5 is "1.23450000000000e+03",
    // which gives the digits 12345 after the zeros are cut, and the exponent 3.
    QByteArray digits = e.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    digits.remove(1, 1);
    const int exponent = e.mid(ePos + 1).toInt();
    // One digit has to stay, as the branches below take the first one.
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    QByteArray out = negative ? "-" : "";
    // Plain notation covers the exponents from -5 to 14: 0.00001 stays as it is, 0.000001 becomes
    // "1E-6" and 10 to the 15th "1E15". The exponent gets no plus sign, which floatOf() would
    // refuse.
    if (exponent >= 15 || exponent < -5) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += '.' + digits.mid(1);
        out += 'E' + QByteArray::number(exponent);
    } else if (exponent < 0) {
        // The zeros between the point and the first digit: 0.05 has the exponent -2, so one zero
        // goes before the 5.
        out += "0." + QByteArray(-exponent - 1, '0') + digits;
    } else if (digits.size() <= exponent + 1) {
        // A whole number gets back the zeros that were cut: 1200 has the digits 12 and the
        // exponent 3, so two are added.
        out += digits + QByteArray(exponent + 1 - digits.size(), '0');
    } else {
        // The point goes after exponent + 1 digits, so 12345 with the exponent 3 becomes "1234.5".
        out += digits.left(exponent + 1) + '.' + digits.mid(exponent + 1);
    }
    return out;
}

void XmlDatapacket::setFieldInfo(const QString& fieldName, PacketFieldInfo info) {
    // The lower-case key makes the lookup ignore case. A second call for the same field replaces
    // the whole entry, not single members.
    m_info.insert(fieldName.toLower(), std::move(info));
}

PacketFieldInfo XmlDatapacket::fieldInfo(const QString& fieldName) const {
    // A field without an entry gets a default-constructed info, so callers need no check.
    return m_info.value(fieldName.toLower());
}

PacketFieldType XmlDatapacket::packetType(const Field& field) const {
    const PacketFieldType set = fieldInfo(field.fieldName()).type;
    // Unknown stands for "not set" here and falls back to the field's data type.
    return set != PacketFieldType::Unknown ? set : defaultPacketType(field.dataType());
}

void XmlDatapacket::saveToFile(const QString& fileName) {
    if (!m_dataSet)
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NINCS_ADATHALMAZ);
    // Set before writing, since the error text of write() names this file.
    m_fileName = fileName;
    // QSaveFile writes to a temporary file and replaces the target on commit(). When write()
    // throws, the commit is not reached and a file that was there before stays as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NEM_IRHATO.arg(fileName, file.errorString()));
    write(&file);
    // A write error that showed up late, such as a full disk, is reported here, so the result must
    // not be ignored.
    if (!file.commit())
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NEM_IRHATO.arg(fileName, file.errorString()));
}

// The caller opens the stream for writing and closes it; this only adds the packet at the current
// position.
void XmlDatapacket::writeToStream(QIODevice* stream) {
    if (!m_dataSet || !stream)
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NINCS_ADATHALMAZ);
    write(stream);
}

QByteArray XmlDatapacket::toBytes() {
    if (!m_dataSet)
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NINCS_ADATHALMAZ);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    write(&buffer);
    return out;
}

void XmlDatapacket::write(QIODevice* stream) {
    DataSet& ds = *m_dataSet;
    // Remembered so that a data set opened only for the saving is closed again, while one already
    // open stays open.
    const bool wasActive = ds.isActive();
    if (!wasActive)
        ds.open();
    ds.disableControls();
    // The destructor also runs when a line or a value throws, so the controls are enabled again on
    // every way out.
    struct Restore {
        DataSet& ds;
        bool wasActive;
        ~Restore() {
            ds.enableControls();
            if (!wasActive)
                ds.close();
        }
    } restore{ds, wasActive};

    // Ends each line with CR LF and treats a short write as an error, so no part of the packet can
    // go missing unnoticed.
    auto line = [&](const QByteArray& text) {
        const QByteArray bytes = text + "\r\n";
        if (stream->write(bytes) != bytes.size())
            throw EXmlDatapacketError(Msg::MSG_XMLDP_NEM_IRHATO.arg(m_fileName, stream->errorString()));
    };

    const QList<Field*> fields = ds.fields();
    // Runs parallel to the fields, index for index. All the types are checked before the first
    // line is written, so a field that cannot be stored is refused before any output.
    QList<PacketFieldType> types;
    for (Field* f : fields) {
        const PacketFieldType t = packetType(*f);
        types.append(t);
        if (isObject(t))
            throw EXmlDatapacketError(Msg::MSG_XMLDP_OBJEKTUM_MEZO);
        if (t == PacketFieldType::Interface || t == PacketFieldType::IDispatch)
            throw EXmlDatapacketError(Msg::MSG_XMLDP_INTERFESZ_MEZO);
        if (t == PacketFieldType::Bytes || t == PacketFieldType::VarBytes)
            throw EXmlDatapacketError(Msg::MSG_XMLDP_BINARIS_MEZO);
    }
    const int count = ds.recordCount();
    // Read once, so that all seven time attributes describe the same moment.
    const QDateTime now = clock();

    line(R"(<?xml version="1.0" standalone="yes"?>)");
    line("<datapacket version=\"" + QByteArray::number(double(fileVersion), 'f', 3) + "\" destination=\"" +
         attributeText(tableName, tableName) + "\" day=\"" + QByteArray::number(now.date().day()) +
         "\" month=\"" + QByteArray::number(now.date().month()) + "\" year=\"" +
         QByteArray::number(now.date().year()) + "\" hour=\"" + QByteArray::number(now.time().hour()) +
         "\" min=\"" + QByteArray::number(now.time().minute()) + "\" sec=\"" +
         QByteArray::number(now.time().second()) + "\" msec=\"" + QByteArray::number(now.time().msec()) +
         "\">");
    line(R"(<metadata fielddefs="yes" indexdefs="no" recorddata="yes" changes="yes">)");
    // read() compares this count with the definitions it finds and refuses a packet where they
    // differ.
    line("<fielddefs count=\"" + QByteArray::number(fields.size()) + "\">");
    for (int i = 0; i < fields.size(); ++i) {
        const Field& f = *fields[i];
        const PacketFieldInfo info = fieldInfo(f.fieldName());
        const QString label = f.displayLabel.isEmpty() ? f.fieldName() : f.displayLabel;
        // Only a text field has a length to store. For the others 0 is written, which the reader
        // takes as no limit.
        const int size = f.dataType() == FieldType::String ? f.size() : 0;
        line("<fielddef name=\"" + attributeText(f.fieldName(), f.fieldName()) + "\" fieldkind=\"" +
             latin(kindName(info, f)) + "\" datatype=\"" + latin(FieldTypeToName(types[i])) +
             "\" fieldsize=\"" + QByteArray::number(size) + "\" displaylabel=\"" +
             attributeText(label, f.fieldName()) + "\" editmask=\"" +
             attributeText(info.editMask, f.fieldName()) + "\" displaywidth=\"" +
             QByteArray::number(f.displayWidth) + "\" fieldindex=\"" + QByteArray::number(i) +
             "\" required=\"" + (f.required ? "true" : "false") + "\" readonly=\"" +
             (f.readOnly ? "true" : "false") + "\"/>");
    }
    line("</fielddefs>");
    // The element is written empty because no index is saved.
    line(R"(<indexdefs count="0">)");
    line("</indexdefs>");
    line("</metadata>");
    line("<recorddata count=\"" + QByteArray::number(count) + "\">");
    for (int row = 0; row < count; ++row) {
        line("<row>");
        for (int i = 0; i < fields.size(); ++i) {
            const Field& f = *fields[i];
            const QByteArray name = attributeText(f.fieldName(), f.fieldName());
            const QVariant v = ds.valueAt(row, f);
            // A missing value is marked by the size -1 in a tag without content. An empty text is
            // a different thing: it gets the size 0 and a closing tag but no CDATA section.
            if (!v.isValid() || v.isNull()) {
                line("<field name=\"" + name + "\" size=\"-1\"/>");
                continue;
            }
            if (isNumeric(types[i]) || types[i] == PacketFieldType::Boolean) {
                // Messages count the rows from 1, hence row + 1.
                line("<field name=\"" + name + "\" value=\"" + numberText(v, types[i], f, row + 1) + "\"/>");
                continue;
            }
            const QString text = valueText(v, types[i]);
            const std::optional<QByteArray> bytes = EncodeCp1250Exact(text);
            if (!bytes) {
                QString outside;
                // The characters are tried one at a time only after the whole text has failed, to
                // show the user which ones do not fit the code page.
                for (const QChar ch : text)
                    if (!EncodeCp1250Exact(QString(ch)))
                        outside += ch;
                throw EXmlDatapacketError(Msg::MSG_XMLDP_KODLAP.arg(f.fieldName(), row + 1, outside));
            }
            // The size is the number of cp1250 bytes before the base64 encoding: three letters
            // give 3, although their base64 text has four characters.
            line("<field name=\"" + name + "\" size=\"" + QByteArray::number(bytes->size()) + "\">");
            if (!bytes->isEmpty()) {
                line("<![CDATA[");
                // Base64 contains neither "]" nor "<", so the data cannot end its CDATA section
                // early, and the reader may take the next "<" as a marker.
                line(EncodeBase64Lines(*bytes));
                line("]]>");
            }
            line("</field>");
        }
        line("</row>");
    }
    line("</recorddata>");
    line("</datapacket>");
}

MemDataSet& XmlDatapacket::boundTable() const {
    // Loading removes and adds fields, so it needs a MemDataSet; saving works with any DataSet. A
    // missing data set gives a null pointer here and the same error as one of another class.
    auto* table = qobject_cast<MemDataSet*>(m_dataSet.data());
    if (!table)
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NINCS_ADATHALMAZ);
    return *table;
}

void XmlDatapacket::loadFromFile(const QString& fileName) {
    if (!m_dataSet)
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NINCS_ADATHALMAZ);
    if (!QFileInfo::exists(fileName))
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NINCS_FAJL.arg(fileName));
    m_fileName = fileName;
    m_seek.setFileName(fileName);
    const bool ok = readPacket();
    // The file is released before the result is looked at, so it does not stay held after a
    // failure.
    m_seek.release();
    if (!ok)
        throw EXmlDatapacketError(m_lastMessage);
}

// Reports a failure by its result and the two stored texts instead of throwing. m_lastError is
// cleared at the start, but m_lastMessage keeps the text of an earlier failure after a success.
bool XmlDatapacket::readPacket() {
    m_lastError.clear();
    try {
        if (!m_dataSet)
            throw EXmlDatapacketError(Msg::MSG_XMLDP_NINCS_ADATHALMAZ);
        DataSet& ds = *m_dataSet;
        ds.disableControls();
        // Unwinding runs this destructor before the handlers below, so the controls are already
        // enabled when the unfinished row is cancelled.
        struct Enable {
            DataSet& ds;
            ~Enable() { ds.enableControls(); }
        } enable{ds};
        read();
        return true;
    } catch (const ECorvantis& e) {
        m_lastMessage = e.messageText();
        m_lastError = e.message();
    } catch (const std::exception& e) {
        m_lastError = QString::fromUtf8(e.what());
        m_lastMessage = MessageText(m_lastError);
    }
    // The row being read when the reading stopped is dropped; the rows before it stay.
    if (m_dataSet && m_dataSet->isEditing())
        m_dataSet->cancel();
    return false;
}

// Works in three stages: header and definitions are checked, the table's fields are rebuilt, the
// rows are appended. An error in the first stage leaves the table's fields and rows as they were;
// later on the old content is already gone.
void XmlDatapacket::read() {
    MemDataSet& table = boundTable();
    const TSeekInXMLFile& seek = m_seek;
    // All the figures are reset first, so a failed load does not leave those of an earlier packet
    // behind.
    packetTime = {};
    packetVersion = 0;
    recordCount = fieldDefCount = indexDefCount = 0;
    hasFieldDefs = hasIndexDefs = hasRecordData = hasChanges = false;

    // An element's begin and end marker within [from, to): a missing one means the file was cut.
    struct Element {
        qint64 begin;  // the "<" of the opening tag
        qint64 tagEnd; // the ">" of the opening tag
        qint64 end;    // the "<" of the closing tag
    };
    // Opening markers are given without their ">", because attributes may follow. Passing the
    // bounds of the enclosing element keeps a search from finding a marker in another part of the
    // packet.
    auto element = [&](QByteArrayView open, QByteArrayView close, qint64 from, qint64 to) {
        const qint64 b = seek.search(open, from, to);
        if (b < 0)
            throw EXmlDatapacketError(
                Msg::MSG_XMLDP_CSONKA.arg(QString::fromLatin1(open) + QLatin1Char('>')));
        const qint64 t = seek.search(">", b, to);
        // The closing marker is looked for behind the opening tag, and the first one found counts.
        const qint64 e = t < 0 ? -1 : seek.search(close, t, to);
        if (e < 0)
            throw EXmlDatapacketError(Msg::MSG_XMLDP_CSONKA.arg(QString::fromLatin1(close)));
        return Element{b, t, e};
    };
    auto attributesOf = [&](const Element& el) {
        QByteArrayView tag = seek.view(el.begin + 1, el.tagEnd);
        if (tag.endsWith('/'))
            tag.chop(1);
        return parseAttributes(tag);
    };

    const Element packet = element("<datapacket", "</datapacket>", 0, seek.size());
    const Attributes head = attributesOf(packet);
    {
        static const QRegularExpression form(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
        const QString version = QString::fromLatin1(attributeValue(head, "version"));
        // Digits with an optional decimal part: "1" and "2.0" pass, "1." and an empty or missing
        // version do not.
        if (!form.match(version).hasMatch())
            throw EXmlDatapacketError(Msg::MSG_XMLDP_VERZIO);
        packetVersion = version.toFloat();
        // Older packets are read, newer ones refused.
        if (packetVersion > fileVersion)
            throw EXmlDatapacketError(Msg::MSG_XMLDP_VERZIO);
        // A missing or malformed part becomes -1. For the month, the day or a part of the time
        // this makes the moment invalid; packetTime then stays empty and the loading goes on.
        auto part = [&](QByteArrayView name) {
            return int(integerOf(attributeValue(head, name)).value_or(-1));
        };
        const QDate date(part("year"), part("month"), part("day"));
        const QTime time(part("hour"), part("min"), part("sec"), part("msec"));
        if (date.isValid() && time.isValid())
            packetTime = QDateTime(date, time);
    }

    const Element metadata = element("<metadata", "</metadata>", packet.tagEnd, packet.end);
    const Attributes meta = attributesOf(metadata);
    // The value must be exactly "yes". The four flags are only recorded for the caller: the
    // reading below looks for the elements themselves.
    hasFieldDefs = attributeValue(meta, "fielddefs") == QByteArrayView("yes");
    hasIndexDefs = attributeValue(meta, "indexdefs") == QByteArrayView("yes");
    hasRecordData = attributeValue(meta, "recorddata") == QByteArrayView("yes");
    hasChanges = attributeValue(meta, "changes") == QByteArrayView("yes");

    const Element fielddefs = element("<fielddefs", "</fielddefs>", metadata.tagEnd, metadata.end);
    fieldDefCount = countOf(attributesOf(fielddefs), "count");

    // The definitions, each "<fielddef ... />" inside the fielddefs element.
    QList<Attributes> defs;
    // Starts behind the opening tag, since "<fielddef" is also the beginning of "<fielddefs" and
    // would match it.
    for (qint64 pos = fielddefs.tagEnd;;) {
        const qint64 b = seek.search("<fielddef", pos, fielddefs.end);
        if (b < 0)
            break;
        // A definition has to be a tag closed in itself; its end is sought as "/>".
        const qint64 e = seek.search("/>", b, fielddefs.end);
        if (e < 0)
            throw EXmlDatapacketError(Msg::MSG_XMLDP_CSONKA.arg(QStringLiteral("/>")));
        if (defs.size() == kMaxDefinitions)
            throw EXmlDatapacketError(Msg::MSG_XMLDP_TUL_SOK_MEZO);
        defs.append(parseAttributes(seek.view(b + 1, e)));
        pos = e + 2;
    }
    // Definitions of types that are skipped below count here too.
    if (defs.size() != fieldDefCount)
        throw EXmlDatapacketError(Msg::MSG_XMLDP_MEZOSZAM.arg(defs.size(), fieldDefCount));

    // Only now, with the definitions checked, is the old content given up. The stored field infos
    // go with the fields, since they are kept by name and would otherwise apply to new fields of
    // the same name.
    table.close();
    table.removeFields();
    m_info.clear();
    QList<PacketFieldType> types;
    for (const Attributes& def : defs) {
        const QString name = text1250(attributeValue(def, "name"));
        const PacketFieldType type = NameToFieldType(QString::fromLatin1(attributeValue(def, "datatype")));
        const std::optional<FieldType> memory = memoryFieldType(type);
        if (!memory || name.isEmpty())
            continue;
        if (table.findField(name))
            throw EXmlDatapacketError(Msg::MSG_XMLDP_KETSZERES_MEZO.arg(name));
        // Kept between 0 and 1048576; a missing or malformed size becomes 0, which switches off
        // the length check for the field.
        const int size = int(qBound<qlonglong>(0, integerOf(attributeValue(def, "fieldsize")).value_or(0),
                                               qlonglong(1) << 20));
        Field& f = table.addField(name, *memory, *memory == FieldType::String ? size : 0);
        f.required = attributeValue(def, "required") == QByteArrayView("true");
        f.readOnly = attributeValue(def, "readonly") == QByteArrayView("true");
        // Without the attribute the label is left as addField() made it, instead of being emptied.
        if (hasAttribute(def, "displaylabel"))
            f.displayLabel = text1250(attributeValue(def, "displaylabel"));
        f.displayWidth = int(qBound<qlonglong>(0, integerOf(attributeValue(def, "displaywidth")).value_or(0),
                                               qlonglong(10000)));
        PacketFieldInfo info;
        // The exact packet type is kept beside the field because the memory type is coarser: a
        // smallint and a largeint are both Integer there, and a later save needs to tell them
        // apart.
        info.type = type;
        const QString kind = QString::fromLatin1(attributeValue(def, "fieldkind"));
        static const QStringList kinds = {QStringLiteral("calculated"), QStringLiteral("lookup"),
                                          QStringLiteral("internalcalc"), QStringLiteral("aggregate")};
        // An unknown kind is read as "data".
        info.kind = kinds.contains(kind) ? kind : QStringLiteral("data");
        info.editMask = text1250(attributeValue(def, "editmask"));
        setFieldInfo(name, info);
    }

    // The index definitions are not loaded; the record data follows them, or the field definitions.
    qint64 after = fielddefs.end;
    // The index definitions may be missing altogether; then the record data is sought from the end
    // of the field definitions.
    const qint64 indexBegin = seek.search("<indexdefs", fielddefs.end, metadata.end);
    if (indexBegin >= 0) {
        const Element indexdefs = element("<indexdefs", "</indexdefs>", indexBegin, metadata.end);
        indexDefCount = countOf(attributesOf(indexdefs), "count");
        after = indexdefs.end;
    }
    const Element recorddata = element("<recorddata", "</recorddata>", after, packet.end);
    recordCount = countOf(attributesOf(recorddata), "count");

    // The blanks a writer puts between its markers, and a marker at a place.
    const auto blanksFrom = [&seek](qint64 p, qint64 to) {
        // Stops at `to` at the latest, so the result can equal it, and callers must check before
        // reading the byte there.
        const char* d = seek.data();
        while (p < to && (d[p] == ' ' || d[p] == '\r' || d[p] == '\n' || d[p] == '\t'))
            ++p;
        return p;
    };
    const auto startsAt = [&seek](qint64 p, qint64 to, QByteArrayView marker) {
        // The length is tested before any byte is read, so a marker cut off by the end of the
        // range does not match.
        if (p < 0 || to - p < marker.size())
            return false;
        // The markers are ASCII: their letters compare without regard to case.
        const char* d = seek.data() + p;
        for (qsizetype i = 0; i < marker.size(); ++i) {
            const char c = d[i], m = marker[i];
            // A small letter in the marker also matches its capital, but a capital, as in "CDATA",
            // matches only itself. A miss here costs only speed, as the callers then search.
            if (c != m && !(m >= 'a' && m <= 'z' && c == m - 'a' + 'A'))
                return false;
        }
        return true;
    };
    // A local date and time costs the time-zone rules each time it is made: a file's few dates are
    // made once.
    QHash<QString, QDateTime> moments;
    // Rows often repeat the date of the row before, so the last one is compared before the hash is
    // asked.
    std::pair<QString, QDateTime> lastMoment;

    table.open();
    // Each field's name as the file writes it: a writer puts a row's fields in their order, so the
    // next field is looked up by name only when the bytes differ.
    struct Slot {
        QByteArray name;
        Field* field;
        PacketFieldType type;
    };
    QList<Slot> known;
    // The names are encoded once, so that a row's name can be compared as bytes without decoding
    // it. The pointers hold because no field is added or removed while rows are read.
    for (Field* f : table.fields())
        known.append({EncodeCp1250(f->fieldName()), f, fieldInfo(f->fieldName()).type});
    int rows = 0;
    for (qint64 pos = recorddata.tagEnd;;) {
        const qint64 rowBegin = seek.search("<row>", pos, recorddata.end);
        if (rowBegin < 0)
            break;
        // The row ends at the first "</row>" after its start. While the row is read in the writer's
        // layout, every "<" met is the start of a marker read, so the end is found on the way; at
        // the first other byte it is searched for.
        qint64 rowEnd = -1;
        // Searches once and keeps the result, so calling it repeatedly costs nothing more.
        const auto endOfRow = [&] {
            if (rowEnd < 0)
                rowEnd = seek.search("</row>", rowBegin, recorddata.end);
            if (rowEnd < 0)
                throw EXmlDatapacketError(Msg::MSG_XMLDP_CSONKA.arg(QStringLiteral("</row>")));
            return rowEnd;
        };
        // Until the row's end is known, the limit is the end of all the record data. What is found
        // under that wider limit may lie in a later row, which is why noMarkerIn() has to confirm
        // it.
        const auto bound = [&] { return rowEnd < 0 ? recorddata.end : rowEnd; };
        // Tells that no "<" stands in the stretch, so no "</row>" can have been jumped over.
        const auto noMarkerIn = [&seek](qint64 from, qint64 to) {
            return to <= from || !std::memchr(seek.data() + from, '<', size_t(to - from));
        };
        const int rowNo = rows + 1;
        // The row is in editing from here to post(); an error in between makes readPacket() cancel
        // it.
        table.append();
        qsizetype expected = 0;
        for (qint64 at = rowBegin + 5;;) {
            const qint64 next = blanksFrom(at, bound());
            qint64 b = -1;
            // Three cases: the next field follows directly, the row ends here, or something else
            // stands here and the next field is searched for within the row. The last one also
            // passes over a "</field>" left by a value tag that was not closed in itself.
            if (startsAt(next, bound(), "<field")) {
                b = next;
            } else if (rowEnd < 0 && startsAt(next, bound(), "</row>")) {
                rowEnd = next;
            } else {
                b = seek.search("<field", at, endOfRow());
            }
            if (b < 0)
                break;
            qint64 t = seek.search(">", b, bound());
            // The tag's end was missing or lay beyond another "<", so it is sought again within
            // this row only.
            if (rowEnd < 0 && (t < 0 || !noMarkerIn(b + 1, t)))
                t = seek.search(">", b, endOfRow());
            if (t < 0)
                throw EXmlDatapacketError(Msg::MSG_XMLDP_CSONKA.arg(QStringLiteral(">")));
            QByteArrayView tag = seek.view(b + 1, t);
            const bool empty = tag.endsWith('/');
            if (empty)
                tag.chop(1);
            const Attributes attrs = parseAttributes(tag);
            // Cuts the tag to 200 bytes for the error text.
            const auto shown = [&] { return text1250(tag.first(qMin<qsizetype>(tag.size(), 200))); };
            // A field tag has exactly two attributes, with the name first; the second must be
            // "value" or "size" and decides how the rest is read.
            if (attrs.size() != 2 || attrs[0].name.compare("name", Qt::CaseInsensitive) != 0)
                throw EXmlDatapacketError(Msg::MSG_XMLDP_PARAMETERSZAM.arg(rowNo, shown()));
            Field* field = nullptr;
            PacketFieldType type = PacketFieldType::Unknown;
            // The usual case: the row follows the order of the table's fields, and comparing bytes
            // spares the decoding and the lookup.
            if (expected < known.size() && attrs[0].value == QByteArrayView(known[expected].name)) {
                field = known[expected].field;
                type = known[expected].type;
                ++expected;
            } else {
                const QString name = text1250(attrs[0].value);
                field = table.findField(name);
                if (!field)
                    throw EXmlDatapacketError(Msg::MSG_XMLDP_ISMERETLEN_MEZO.arg(rowNo, name));
                type = fieldInfo(name).type;
                // Picks up the order again behind the field found. With the fields ID, NAME,
                // PRICE, DATE and a row without NAME, PRICE is looked up by name, expected becomes
                // 3, and DATE matches directly again.
                expected = table.fields().indexOf(field) + 1;
            }
            const QString& name = field->fieldName();
            at = t + 1;
            // Only builds the exception; the caller throws it. Long values are cut to 200
            // characters.
            auto refuseValue = [&](const QString& text) {
                return EXmlDatapacketError(Msg::MSG_XMLDP_ERTEK.arg(name, rowNo, text.left(200)));
            };
            if (attrs[1].name.compare("value", Qt::CaseInsensitive) == 0) {
                const QByteArrayView value = attrs[1].value;
                if (field->dataType() == FieldType::Integer) {
                    const std::optional<qlonglong> n = integerOf(value);
                    if (!n)
                        throw refuseValue(text1250(value));
                    field->setValue(*n);
                } else if (field->dataType() == FieldType::Float) {
                    const std::optional<double> d = floatOf(value);
                    if (!d)
                        throw refuseValue(text1250(value));
                    field->setValue(*d);
                } else if (field->dataType() == FieldType::Boolean) {
                    if (value != QByteArrayView("True") && value != QByteArrayView("False"))
                        throw refuseValue(text1250(value));
                    field->setValue(value == QByteArrayView("True"));
                } else if (field->dataType() == FieldType::String || field->dataType() == FieldType::Memo) {
                    const QString text = text1250(value);
                    // Too long a text is refused rather than cut, so nothing is lost silently; a
                    // size of 0 means no limit.
                    if (field->dataType() == FieldType::String && field->size() > 0 &&
                        text.size() > field->size())
                        throw refuseValue(text);
                    field->setValue(text);
                } else {
                    // Dates and bytes have no value form and are accepted only with a size and
                    // content.
                    throw refuseValue(text1250(value));
                }
                continue;
            }
            if (attrs[1].name.compare("size", Qt::CaseInsensitive) != 0)
                throw EXmlDatapacketError(Msg::MSG_XMLDP_PARAMETER.arg(rowNo, shown()));
            const std::optional<qlonglong> size = integerOf(attrs[1].value);
            // -1 is a missing value, 0 an empty one, and a larger number the count of decoded
            // bytes; anything below -1 is refused.
            if (!size || *size < -1)
                throw refuseValue(text1250(attrs[1].value));
            QByteArray bytes;
            if (*size == -1) {
                field->clear();
                // When the tag was not closed in itself, reading goes on behind its closing tag.
                if (!empty) {
                    const qint64 close = seek.search("</field>", at, endOfRow());
                    if (close < 0)
                        throw EXmlDatapacketError(Msg::MSG_XMLDP_CSONKA.arg(QStringLiteral("</field>")));
                    at = close + 8;
                }
                continue;
            }
            if (!empty) {
                // The writer's layout, a CDATA section between blanks, is read straight on; any other
                // is searched for.
                qint64 close = -1, cdata = -1, cdataEnd = -1;
                const qint64 open = blanksFrom(at, bound());
                if (*size > 0 && startsAt(open, bound(), "<![CDATA[")) {
                    const qint64 end = seek.search("]]>", open + 9, bound());
                    // A "<" in between could be the end of this field or row, with the "]]>"
                    // belonging to a later one; the fast way is then given up.
                    if (end >= 0 && noMarkerIn(open + 9, end)) {
                        const qint64 closing = blanksFrom(end + 3, bound());
                        if (startsAt(closing, bound(), "</field>")) {
                            // The three positions are set together, and only once the closing tag
                            // is confirmed. Otherwise all stay -1 and the searches below start
                            // afresh.
                            cdata = open;
                            cdataEnd = end;
                            close = closing;
                        }
                    }
                }
                if (close < 0)
                    close = seek.search("</field>", at, endOfRow());
                if (close < 0)
                    throw EXmlDatapacketError(Msg::MSG_XMLDP_CSONKA.arg(QStringLiteral("</field>")));
                // With a size of 0 the content is not looked at.
                if (*size > 0) {
                    if (cdataEnd < 0) {
                        // The search ends at the field's closing tag, so the section of a
                        // following field cannot be taken for this one.
                        cdata = seek.search("<![CDATA[", at, close);
                        cdataEnd = cdata < 0 ? -1 : seek.search("]]>", cdata, close);
                    }
                    if (cdataEnd < 0)
                        throw EXmlDatapacketError(Msg::MSG_XMLDP_CSONKA.arg(QStringLiteral("<![CDATA[ ]]>")));
                    const std::optional<QByteArray> decoded = DecodeBase64(seek.view(cdata + 9, cdataEnd));
                    if (!decoded)
                        throw EXmlDatapacketError(Msg::MSG_XMLDP_BASE64.arg(name, rowNo));
                    bytes = *decoded;
                }
                at = close + 8;
            }
            // Catches shortened or altered data. It also refuses a tag closed in itself that
            // states a size above 0, because no bytes were read for it.
            if (bytes.size() != *size)
                throw EXmlDatapacketError(Msg::MSG_XMLDP_CDATA_MERET.arg(rowNo, name));
            // Bytes are stored as they are, before the decoding to text that the other types go
            // through.
            if (field->dataType() == FieldType::Bytes) {
                field->setValue(bytes);
                continue;
            }
            const std::optional<QString> text = DecodeCp1250Exact(bytes);
            // The text for the message is decoded by the routine that gives a result in any case.
            if (!text)
                throw refuseValue(DecodeCp1250(bytes));
            switch (field->dataType()) {
            case FieldType::Date: {
                const QDate d = calendarDate(*text);
                // Empty content clears the date, while a day that does not exist is refused.
                if (text->isEmpty())
                    field->clear();
                else if (!d.isValid() || text->size() != 10)
                    throw refuseValue(*text);
                else
                    field->setValue(d);
                break;
            }
            case FieldType::DateTime: {
                if (*text == lastMoment.first) {
                    field->setValue(lastMoment.second);
                    break;
                }
                if (const auto found = moments.constFind(*text); found != moments.cend()) {
                    lastMoment = {*text, *found};
                    field->setValue(*found);
                    break;
                }
                QDateTime dt;
                // The two lengths written by valueText(): 10 for a date alone, 19 for date, blank
                // and time (10 + 1 + 8). Any other length leaves the moment invalid.
                if (text->size() == 10)
                    dt = calendarDate(*text).startOfDay();
                else if (text->size() == 19 && text->at(10) == QLatin1Char(' ')) {
                    const QDate date = calendarDate(QStringView(*text).first(10));
                    const QTime time = clockTime(QStringView(*text).sliced(11));
                    if (date.isValid() && time.isValid())
                        dt = QDateTime(date, time);
                }
                if (text->isEmpty())
                    field->clear();
                else if (!dt.isValid())
                    throw refuseValue(*text);
                else
                    field->setValue(dt);
                // The limit keeps a file with very many different moments from filling the memory;
                // beyond it only the last one is remembered. Refused texts have thrown before this
                // and are not stored.
                if (dt.isValid() && moments.size() < 10000)
                    moments.insert(*text, dt);
                if (dt.isValid())
                    lastMoment = {*text, dt};
                break;
            }
            default:
                // The time stays a text in memory, so its form has to be checked here; an empty
                // one is allowed.
                if (type == PacketFieldType::Time && !text->isEmpty() && !clockTime(*text).isValid())
                    throw refuseValue(*text);
                if (field->dataType() == FieldType::String && field->size() > 0 &&
                    text->size() > field->size())
                    throw refuseValue(*text);
                // An empty text stays an empty text, not a missing value.
                field->setValue(text->isEmpty() ? QString(QLatin1String("")) : *text);
                break;
            }
        }
        table.post();
        ++rows;
        // Goes on behind the six characters of "</row>".
        pos = endOfRow() + 6;
    }
    table.first();
    // Compared only at the end, when the rows are already posted: a wrong count is reported as an
    // error, but the rows stay in the table.
    if (rows != recordCount)
        throw EXmlDatapacketError(Msg::MSG_XMLDP_REKORDSZAM.arg(recordCount, rows));
}

} // namespace cv
