// SPDX-License-Identifier: LicenseRef-Corvantis
// The XML datapacket: writes the fields and rows of a dataset into a datapacket file (code page 1250,
// CR LF lines, the fixed layout the ledger program and the delivery-note transfer read) and loads such
// a file back into an in-memory table whose fields it rebuilds from the file. Text values travel as
// base64 of their cp1250 bytes inside CDATA, so no value needs XML escaping; the reader is no general
// XML parser but finds the writer's fixed markers in the mapped file (TSeekInXMLFile).
//
// The reader is strict where a loose reading would lose or invent data: a file cut short, a record
// count that differs from the rows, a row entry with other than two attributes, a CDATA value whose
// length differs from its size, broken base64 and a value outside its fixed form are refused.
#pragma once

#include "common/DataSet.h"
#include "common/TSeekInXMLFile.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;

namespace cv {

// A datapacket could not be written or read; the message says why.
class EXmlDatapacketError : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EXmlDatapacketError"; }
};

// The field types a datapacket names (its datatype attribute).
enum class PacketFieldType {
    Unknown,
    String,
    SmallInt,
    Integer,
    Word,
    Boolean,
    Float,
    Currency,
    Bcd,
    Date,
    Time,
    DateTime,
    Bytes,
    VarBytes,
    AutoInc,
    Blob,
    Memo,
    Graphic,
    FmtMemo,
    ParadoxOle,
    DbaseOle,
    TypedBinary,
    Cursor,
    FixedChar,
    WideString,
    LargeInt,
    Adt,
    Array,
    Reference,
    DataSet,
    OraBlob,
    OraClob,
    Variant,
    Interface,
    IDispatch,
    Guid
};

QString FieldTypeToName(PacketFieldType type);
// A name not in the table reads as Unknown; "widestring" reads as WideString.
PacketFieldType NameToFieldType(const QString& name);

// Base64 in lines of 76 characters (57 bytes) separated by CR LF, no line break after the last.
QByteArray EncodeBase64Lines(const QByteArrayView bytes);
// Decodes base64 whose lines are separated by CR LF, LF or CR (blanks and tabs skipped too); nothing
// when it holds any other character, padding that is not at the end, or a group of a single character.
std::optional<QByteArray> DecodeBase64(QByteArrayView text);

// A value's text in the datapacket's fixed forms: general float format with up to 15 significant
// digits and a point ("1E20", "1.5E-7"), dates "yyyy-mm-dd", times "hh:nn:ss".
QByteArray PacketFloatText(double value);

// How a field travels beyond what its dataset field says: the packet type (Unknown: the one its
// dataset type maps to), the field kind's name and the edit mask.
struct PacketFieldInfo {
    PacketFieldType type = PacketFieldType::Unknown;
    QString kind = QStringLiteral("data");
    QString editMask;
};

class XmlDatapacket {
public:
    XmlDatapacket() = default;

    // The bound dataset; a destroyed dataset unbinds itself.
    void setDataSet(DataSet* dataSet) { m_dataSet = dataSet; }
    DataSet* dataSet() const { return m_dataSet; }

    QString tableName;
    float fileVersion = 2.0f;
    // The clock the packet header takes the time of writing from.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // A field's packet type, kind or edit mask where its dataset field does not say it (an
    // auto-increment running number, a time of day). Reading sets them from the file.
    void setFieldInfo(const QString& fieldName, PacketFieldInfo info);
    PacketFieldInfo fieldInfo(const QString& fieldName) const;
    // The packet type a field is written with.
    PacketFieldType packetType(const Field& field) const;

    // Writing. Raises EXmlDatapacketError; a file that could not be written whole is removed.
    void saveToFile(const QString& fileName);
    void writeToStream(QIODevice* stream);
    QByteArray toBytes();

    // Reading into the bound in-memory table (its fields are rebuilt from the file). Raises
    // EXmlDatapacketError; the rows read before a failure stay in the table.
    void loadFromFile(const QString& fileName);
    // Reads the file mapped by the searcher; false after a failure, whose message lastError() holds.
    bool readPacket();
    const QString& lastError() const { return m_lastError; }

    // What the last file read said of itself.
    QDateTime packetTime;
    float packetVersion = 0;
    int recordCount = 0;
    int fieldDefCount = 0;
    int indexDefCount = 0;
    bool hasFieldDefs = false;
    bool hasIndexDefs = false;
    bool hasRecordData = false;
    bool hasChanges = false;

private:
    void write(QIODevice* stream);
    void read();
    MemDataSet& boundTable() const;

    QPointer<DataSet> m_dataSet;
    QHash<QString, PacketFieldInfo> m_info; // by lower-case field name
    QString m_fileName;
    QString m_lastError;
    MessageText m_lastMessage;
    TSeekInXMLFile m_seek;
};

} // namespace cv
