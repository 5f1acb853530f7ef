// SPDX-License-Identifier: LicenseRef-Corvantis
// The XML datapacket: the exact layout the ledger program reads, values of every kind written and read
// back unchanged, the files the reader refuses with the sentence it shows, and random damage that
// must end in a refusal, never in a crash or a half-read table reported as read.
#include "common/DataSet.h"
#include "common/TSeekInXMLFile.h"
#include "common/XmlDatapacket.h"
#include "platform/Cp1250.h"
#include "support/TestMain.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace cv;

namespace {

// A fixed moment with a non-zero millisecond part, so the header attributes written from the clock
// can be compared byte for byte and read back to the same QDateTime.
const QDateTime kWritten(QDate(2024, 5, 6), QTime(14, 5, 9, 123));

// Points the packet at ds, pins its clock to kWritten and returns the packet as bytes. Tests that
// set or have read field info pass their own packet, because a fresh local one would carry none of
// it. A packet passed in stays attached to ds after the call.
QByteArray write(DataSet& ds, XmlDatapacket* packet = nullptr) {
    XmlDatapacket own;
    XmlDatapacket& p = packet ? *packet : own;
    p.setDataSet(&ds);
    p.clock = [] { return kWritten; };
    return p.toBytes();
}

// Writes the bytes under dir and returns the path. Truncate lets one name be reused round after
// round without the tail of a longer earlier file surviving, and the QFile destructor closes the
// file before a reader opens the path.
QString saveBytes(const QTemporaryDir& dir, const QByteArray& bytes,
                  const QString& name = QStringLiteral("p.xml")) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

// Reads bytes back into a fresh table; the refusal's sentence, or empty when the file was read.
QString readBack(const QTemporaryDir& dir, const QByteArray& bytes, MemDataSet& table,
                 XmlDatapacket* packet = nullptr) {
    // The local packet serves callers that need just the table and the sentence. A caller that
    // wants to look at the header or the field info afterwards hands in its own.
    XmlDatapacket own;
    XmlDatapacket& p = packet ? *packet : own;
    p.setDataSet(&table);
    // Catches the reader's own refusal type and nothing else, so another exception leaves the
    // helper and fails the test instead of passing for a refusal.
    try {
        p.loadFromFile(saveBytes(dir, bytes));
    } catch (const EXmlDatapacketError& e) {
        return e.message();
    }
    // A null string stands for success and compares equal to QString(), which is what the tests
    // check against.
    return {};
}

// A table of two text fields and a number, with four rows.
void fillSample(MemDataSet& ds) {
    // The damage tests search for text that follows from these values. Row i holds i * 1.5, so row
    // 1 is written as 1.5 and row 2 as 3, and each name is eight characters long, eight bytes in
    // code page 1250. Changing a value here means changing the patterns in
    // refusesDamagedFiles_data.
    ds.addField(QStringLiteral("nev"), FieldType::String, 40);
    ds.addField(QStringLiteral("cim"), FieldType::String, 60);
    ds.addField(QStringLiteral("osszeg"), FieldType::Float);
    ds.open();
    for (int i = 1; i <= 4; ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("nev")).setValue(QStringLiteral("Ügyfél %1").arg(i));
        ds.fieldByName(QStringLiteral("cim")).setValue(QStringLiteral("Győr"));
        ds.fieldByName(QStringLiteral("osszeg")).setValue(i * 1.5);
        ds.post();
    }
}

// Replaces the first occurrence only, so damage to a pattern that recurs in every row lands in row
// 1. The pattern has to be present; otherwise a test would go on with a file that was not damaged
// as intended.
QByteArray replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
    const qsizetype at = bytes.indexOf(from);
    Q_ASSERT(at >= 0);
    return bytes.replace(at, from.size(), to);
}

} // namespace

// Qt Test runs the private slots one by one. A slot ending in _data fills a table, and the slot of
// the same name without the ending runs once for each of its rows and fetches the columns by name.
// Every test builds its own tables and temporary directory, so none depends on the order of the
// others.
class TestXmlDatapacket : public QObject {
    Q_OBJECT
private slots:
    // Compares the whole file byte for byte, line ends and attribute order included. The first row
    // sets every field and the second just one, so both the filled and the missing form of the
    // values appear.
    void writesTheFixedLayoutInCodePage1250() {
        MemDataSet ds(QStringLiteral("ds"));
        ds.addField(QStringLiteral("kod"), FieldType::Integer);
        // A label that differs from the field name and has an accent. The other three fields set
        // none, and their displaylabel is expected to repeat the name.
        ds.addField(QStringLiteral("nev"), FieldType::String, 20).displayLabel = QStringLiteral("Név");
        ds.addField(QStringLiteral("kelt"), FieldType::Date);
        ds.addField(QStringLiteral("ok"), FieldType::Boolean);
        ds.open();
        ds.append();
        ds.fieldByName(QStringLiteral("kod")).setValue(-7);
        ds.fieldByName(QStringLiteral("nev")).setValue(QStringLiteral("Árvíztűrő"));
        ds.fieldByName(QStringLiteral("kelt")).setValue(QDate(2024, 5, 6));
        ds.fieldByName(QStringLiteral("ok")).setValue(true);
        ds.post();
        ds.append();
        // QString("") is empty but not null. It is expected as size 0 with an opening and a
        // closing tag, while the three fields left unset in this row get size -1 and no content.
        ds.fieldByName(QStringLiteral("nev")).setValue(QString(""));
        ds.post();

        // Integers and booleans stand in a value attribute, strings and dates as base64 inside
        // CDATA. The size attribute counts the bytes before the encoding: nine for the accented
        // name, since code page 1250 gives each letter one byte. Header numbers have no leading
        // zeros, so minute 5 is "5". In the label, \xe9 is followed by v, which is not a hex
        // digit; a letter from a to f there would be swallowed by the escape.
        const QByteArray expected =
            "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
            "<datapacket version=\"2.000\" destination=\"\" day=\"6\" month=\"5\" year=\"2024\" hour=\"14\" "
            "min=\"5\" sec=\"9\" msec=\"123\">\r\n"
            "<metadata fielddefs=\"yes\" indexdefs=\"no\" recorddata=\"yes\" changes=\"yes\">\r\n"
            "<fielddefs count=\"4\">\r\n"
            "<fielddef name=\"kod\" fieldkind=\"data\" datatype=\"integer\" fieldsize=\"0\" "
            "displaylabel=\"kod\" "
            "editmask=\"\" displaywidth=\"10\" fieldindex=\"0\" required=\"false\" readonly=\"false\"/>\r\n"
            "<fielddef name=\"nev\" fieldkind=\"data\" datatype=\"string\" fieldsize=\"20\" "
            "displaylabel=\"N\xe9v\" "
            "editmask=\"\" displaywidth=\"20\" fieldindex=\"1\" required=\"false\" readonly=\"false\"/>\r\n"
            "<fielddef name=\"kelt\" fieldkind=\"data\" datatype=\"date\" fieldsize=\"0\" "
            "displaylabel=\"kelt\" "
            "editmask=\"\" displaywidth=\"10\" fieldindex=\"2\" required=\"false\" readonly=\"false\"/>\r\n"
            "<fielddef name=\"ok\" fieldkind=\"data\" datatype=\"boolean\" fieldsize=\"0\" "
            "displaylabel=\"ok\" "
            "editmask=\"\" displaywidth=\"5\" fieldindex=\"3\" required=\"false\" readonly=\"false\"/>\r\n"
            "</fielddefs>\r\n"
            "<indexdefs count=\"0\">\r\n"
            "</indexdefs>\r\n"
            "</metadata>\r\n"
            "<recorddata count=\"2\">\r\n"
            "<row>\r\n"
            "<field name=\"kod\" value=\"-7\"/>\r\n"
            "<field name=\"nev\" size=\"9\">\r\n<![CDATA[\r\n" +
            EncodeCp1250(QStringLiteral("Árvíztűrő")).toBase64() +
            "\r\n]]>\r\n</field>\r\n"
            "<field name=\"kelt\" size=\"10\">\r\n<![CDATA[\r\nMjAyNC0wNS0wNg==\r\n]]>\r\n</field>\r\n"
            "<field name=\"ok\" value=\"True\"/>\r\n"
            "</row>\r\n"
            "<row>\r\n"
            "<field name=\"kod\" size=\"-1\"/>\r\n"
            "<field name=\"nev\" size=\"0\">\r\n</field>\r\n"
            "<field name=\"kelt\" size=\"-1\"/>\r\n"
            "<field name=\"ok\" size=\"-1\"/>\r\n"
            "</row>\r\n"
            "</recorddata>\r\n"
            "</datapacket>\r\n";
        QCOMPARE(write(ds), expected);
    }

    // Three bytes become four characters, so 57 bytes fill a line of 76. One byte more starts a
    // second line, padded to four characters. 114 bytes are exactly two full lines and must not
    // bring an empty third one.
    void breaksBase64AfterFiftySevenBytes_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("1 byte") << 1 << QList<int>{4};
        QTest::newRow("57 bytes") << 57 << QList<int>{76};
        QTest::newRow("58 bytes") << 58 << QList<int>{76, 4};
        QTest::newRow("114 bytes") << 114 << QList<int>{76, 76};
        QTest::newRow("115 bytes") << 115 << QList<int>{76, 76, 4};
    }
    void breaksBase64AfterFiftySevenBytes() {
        QFETCH(int, bytes);
        QFETCH(QList<int>, lines);
        const QByteArray encoded = EncodeBase64Lines(QByteArray(bytes, 'x'));
        QList<int> got;
        // Lines end in CR LF, so splitting at LF leaves a CR on every line but the last; it is
        // taken off the count to compare the text alone.
        for (const QByteArray& l : encoded.split('\n'))
            got.append(int(l.size()) - (l.endsWith('\r') ? 1 : 0));
        QCOMPARE(got, lines);
        // The element layout adds its own line break after the text, so one at the end of the
        // encoded block would produce an empty line before the CDATA closes.
        QVERIFY(!encoded.endsWith('\n'));
        // The decoder has to pass over the line breaks, as the same text comes back to it when a
        // file is read.
        QCOMPARE(DecodeBase64(encoded).value(), QByteArray(bytes, 'x'));
    }

    // Pins the text to 15 significant digits. The sum 0.1 + 0.2 is slightly above 0.3 as a double
    // and comes out as 0.3; a 15-digit whole number stays plain, while a 16-digit one is rounded
    // and moves to the exponent form. The exponent has neither a plus sign nor leading zeros, and
    // 0.00001 is still written without one.
    void floatsInTheGeneralForm_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("0") << 0.0 << QByteArray("0");
        QTest::newRow("1") << 1.0 << QByteArray("1");
        QTest::newRow("-1.5") << -1.5 << QByteArray("-1.5");
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << QByteArray("0.3");
        QTest::newRow("1E20") << 1e20 << QByteArray("1E20");
        QTest::newRow("1.5E-7") << 1.5e-7 << QByteArray("1.5E-7");
        QTest::newRow("0.00001") << 0.00001 << QByteArray("0.00001");
        QTest::newRow("15 digits") << 123456789012345.0 << QByteArray("123456789012345");
        QTest::newRow("16 digits") << 1234567890123456.0 << QByteArray("1.23456789012346E15");
        QTest::newRow("27 % of 1000.01") << 270.0027 << QByteArray("270.0027");
        QTest::newRow("-1234.5") << -1234.5 << QByteArray("-1234.5");
    }
    void floatsInTheGeneralForm() {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        QCOMPARE(PacketFloatText(value), text);
    }

    // Every kind of value, null and empty, short and long texts with accents, read back unchanged, and
    // the table read back writes the same bytes again.
    void roundTrip_data() {
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<int>("packetType");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVariant>("value");
        // The enums travel as int because the columns are declared as int, and Qt Test requires
        // the data to match the declared column type exactly.
        auto row = [](const char* name, FieldType f, PacketFieldType p, int size, QVariant v) {
            QTest::newRow(name) << int(f) << int(p) << size << v;
        };
        row("string", FieldType::String, PacketFieldType::String, 40,
            QStringLiteral("Árvíztűrő tükörfúrógép"));
        row("empty string", FieldType::String, PacketFieldType::String, 40, QString(""));
        row("null string", FieldType::String, PacketFieldType::String, 40, QVariant());
        row("57 bytes", FieldType::String, PacketFieldType::String, 80, QString(57, QLatin1Char('a')));
        // The last letter takes one byte in code page 1250, so this text is 58 bytes long and its
        // base64 runs over onto a second line.
        row("58 bytes", FieldType::String, PacketFieldType::String, 80,
            QString(57, QLatin1Char('a')) + QStringLiteral("ő"));
        row("fixed text", FieldType::String, PacketFieldType::FixedChar, 3, QStringLiteral("27%"));
        row("guid", FieldType::String, PacketFieldType::Guid, 38,
            QStringLiteral("{7D9EC79D-2E99-40ED-B21E-C66470942B38}"));
        // The text holds the CDATA end marker, angle brackets, quotes and a CR LF. Written raw,
        // the marker would end the section early; base64 keeps all of it out of the markup.
        row("memo with lines", FieldType::Memo, PacketFieldType::Memo, 0,
            QStringLiteral("első sor\r\nmásodik <sor> ]]> \"x\""));
        row("formatted memo", FieldType::Memo, PacketFieldType::FmtMemo, 0,
            QStringLiteral("<b>félkövér</b>"));
        row("integer", FieldType::Integer, PacketFieldType::Integer, 0, -2147483647);
        row("small integer", FieldType::Integer, PacketFieldType::SmallInt, 0, 32767);
        row("word", FieldType::Integer, PacketFieldType::Word, 0, 65535);
        row("auto-increment", FieldType::Integer, PacketFieldType::AutoInc, 0, 1);
        // This is -(2^53 + 1), which a double cannot hold exactly. A detour through floating point
        // anywhere between writing and reading would change the last digit and fail the row.
        row("large integer", FieldType::Integer, PacketFieldType::LargeInt, 0, qlonglong(-9007199254740993));
        row("float", FieldType::Float, PacketFieldType::Float, 0, 1234.5678);
        // Small enough to be written as 1.5E-7, so the reader has to accept the exponent form that
        // the writer produces.
        row("tiny float", FieldType::Float, PacketFieldType::Float, 0, 1.5e-7);
        row("negative float", FieldType::Float, PacketFieldType::Float, 0, -0.27);
        row("currency", FieldType::Float, PacketFieldType::Currency, 0, 99999.99);
        row("bcd", FieldType::Float, PacketFieldType::Bcd, 0, 12.5);
        row("true", FieldType::Boolean, PacketFieldType::Boolean, 0, true);
        row("false", FieldType::Boolean, PacketFieldType::Boolean, 0, false);
        row("date", FieldType::Date, PacketFieldType::Date, 0, QDate(2024, 5, 6));
        row("date-time", FieldType::DateTime, PacketFieldType::DateTime, 0,
            QDateTime(QDate(2024, 5, 6), QTime(14, 5, 9)));
        // Midnight checks that a zero time part survives and the value comes back as the same
        // date-time.
        row("date-time at midnight", FieldType::DateTime, PacketFieldType::DateTime, 0,
            QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
        row("time", FieldType::String, PacketFieldType::Time, 8, QStringLiteral("14:05:09"));
        row("variant", FieldType::String, PacketFieldType::Variant, 20, QStringLiteral("bármi"));
    }
    void roundTrip() {
        QFETCH(int, fieldType);
        QFETCH(int, packetType);
        QFETCH(int, size);
        QFETCH(QVariant, value);
        QTemporaryDir dir;
        MemDataSet ds(QStringLiteral("ds"));
        ds.addField(QStringLiteral("mezo"), FieldType(fieldType), size);
        // A second field after the tested one shows that the reader stops at the right place: if
        // it took too much or too little of the first element, this value would be lost or wrong.
        ds.addField(QStringLiteral("utana"), FieldType::String, 10);
        ds.open();
        ds.append();
        ds.fieldByName(QStringLiteral("mezo")).setValue(value);
        ds.fieldByName(QStringLiteral("utana")).setValue(QStringLiteral("vége"));
        ds.post();
        XmlDatapacket packet;
        // The packet type is finer than the table's field type: small integer, word and
        // auto-increment are all FieldType::Integer in the table. The field info is what tells the
        // writer which one to name in the file.
        packet.setFieldInfo(QStringLiteral("mezo"),
                            {PacketFieldType(packetType), QStringLiteral("data"), {}});
        const QByteArray bytes = write(ds, &packet);

        MemDataSet back(QStringLiteral("back"));
        XmlDatapacket reader;
        // The reader starts without any field info, so the type checked further down can only have
        // come from the file.
        QCOMPARE(readBack(dir, bytes, back, &reader), QString());
        QCOMPARE(back.recordCount(), 1);
        QCOMPARE(back.fieldCount(), 2);
        const Field& f = back.fieldByName(QStringLiteral("mezo"));
        // The size is expected back for string fields alone; the other types report 0.
        QCOMPARE(f.size(), FieldType(fieldType) == FieldType::String ? size : 0);
        QCOMPARE(reader.fieldInfo(QStringLiteral("mezo")).type,
                 PacketFieldType(packetType) == PacketFieldType::WideString ? PacketFieldType::String
                                                                            : PacketFieldType(packetType));
        // A missing value and an empty text stay apart.
        QCOMPARE(f.value().isValid(), value.isValid());
        // A missing value was settled by the validity check just above; the comparison is for rows
        // that do hold something.
        if (value.isValid())
            QCOMPARE(f.value(), value);
        QCOMPARE(back.fieldByName(QStringLiteral("utana")).asString(), QStringLiteral("vége"));
        // Writes with the packet that did the reading, since it now carries the types learned from
        // the file. The table alone holds a word field as a plain integer, which would not be
        // enough to repeat the same datatype.
        QCOMPARE(write(back, &reader), bytes);
    }

    // Gives the definition values other than the defaults, so that an attribute the reader skipped
    // would show up as a default in the checks.
    void readsTheHeaderAndTheFieldDefinitions() {
        QTemporaryDir dir;
        MemDataSet ds(QStringLiteral("ds"));
        Field& f = ds.addField(QStringLiteral("nev"), FieldType::String, 30);
        f.displayLabel = QStringLiteral("Ügyfél neve");
        f.displayWidth = 25;
        f.required = true;
        f.readOnly = true;
        ds.open();
        XmlDatapacket packet;
        packet.setFieldInfo(QStringLiteral("nev"),
                            {PacketFieldType::String, QStringLiteral("calculated"), QStringLiteral("!>aaa")});
        const QByteArray bytes = write(ds, &packet);
        // The table has no rows, yet the record data element is still written with both of its
        // tags and nothing between them.
        QVERIFY(bytes.contains("<recorddata count=\"0\">\r\n</recorddata>\r\n"));

        MemDataSet back(QStringLiteral("back"));
        // A field left from before, in a table that was never opened. Loading must drop it and
        // open the table by itself, which the field count of 1 and isActive() confirm.
        back.addField(QStringLiteral("regi"), FieldType::Integer);
        XmlDatapacket reader;
        QCOMPARE(readBack(dir, bytes, back, &reader), QString());
        QCOMPARE(back.fieldCount(), 1);
        QVERIFY(back.isActive());
        QCOMPARE(back.recordCount(), 0);
        const Field& g = back.fieldByName(QStringLiteral("nev"));
        QCOMPARE(g.displayLabel, QStringLiteral("Ügyfél neve"));
        QCOMPARE(g.displayWidth, 25);
        QVERIFY(g.required);
        QVERIFY(g.readOnly);
        QCOMPARE(reader.fieldInfo(QStringLiteral("nev")).kind, QStringLiteral("calculated"));
        QCOMPARE(reader.fieldInfo(QStringLiteral("nev")).editMask, QStringLiteral("!>aaa"));
        QCOMPARE(reader.packetTime, QDateTime(QDate(2024, 5, 6), QTime(14, 5, 9, 123)));
        QCOMPARE(reader.packetVersion, 2.0f);
        QCOMPARE(reader.fieldDefCount, 1);
        // The four flags mirror the yes and no attributes of the metadata element, where indexdefs
        // is the one written as "no".
        QVERIFY(reader.hasFieldDefs && reader.hasRecordData && reader.hasChanges && !reader.hasIndexDefs);
    }

    void findsMarkersWrittenInCapitals() {
        QTemporaryDir dir;
        MemDataSet ds(QStringLiteral("ds"));
        fillSample(ds);
        QByteArray bytes = write(ds);
        // Changes all four rows, the opening and closing tags in different ways. The values are
        // untouched, because base64 text cannot contain an angle bracket.
        bytes.replace("<row>", "<ROW>").replace("</row>", "</Row>");
        MemDataSet back(QStringLiteral("back"));
        QCOMPARE(readBack(dir, bytes, back), QString());
        QCOMPARE(back.recordCount(), 4);
        back.last();
        QCOMPARE(back.fieldByName(QStringLiteral("nev")).asString(), QStringLiteral("Ügyfél 4"));
    }

    // Each row swaps one piece of a good file for another and names the sentence expected and the
    // number of rows left in the table. That number tells when the fault is noticed: a fault in
    // row 2 leaves row 1, and one in row 1 leaves nothing.
    void refusesDamagedFiles_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("rowsKept");
        const QByteArray firstName = "<field name=\"nev\" size=\"8\">";
        QTest::newRow("newer version") << QByteArray("version=\"2.000\"") << QByteArray("version=\"2.001\"")
                                       << QStringLiteral("Nem kompatibilis fájlverzió.") << 0;
        // The value 3 belongs to row 2 (2 * 1.5), so row 1 has already been posted when the reader
        // refuses.
        QTest::newRow("three attributes") << QByteArray("<field name=\"osszeg\" value=\"3\"/>")
                                          << QByteArray("<field name=\"osszeg\" value=\"3\" size=\"1\"/>")
                                          << QStringLiteral("Nem megfelelő a paraméterek száma (2. sor, "
                                                            "field name=\"osszeg\" value=\"3\" size=\"1\").")
                                          << 1;
        // The encoded text still holds eight bytes, so a declared size of 9 contradicts it.
        QTest::newRow("size other than the value")
            << firstName << QByteArray("<field name=\"nev\" size=\"9\">")
            << QStringLiteral("Váratlan CDATA-méret (1. sor, nev mező).") << 0;
        QTest::newRow("other attribute")
            << QByteArray("<field name=\"osszeg\" value=\"1.5\"/>")
            << QByteArray("<field name=\"osszeg\" ertek=\"1.5\"/>")
            << QStringLiteral("Váratlan paraméter (1. sor, field name=\"osszeg\" ertek=\"1.5\").") << 0;
        QTest::newRow("broken base64")
            << QByteArray("<![CDATA[\r\n") << QByteArray("<![CDATA[\r\n*")
            << QStringLiteral("A(z) nev mező értéke a(z) 1. sorban nem érvényes base64 szöveg.") << 0;
        // A wrong count is noticed after the rows have been read, so all four remain in the table
        // even though the load is refused. Callers must go by the exception, not by the number of
        // rows.
        QTest::newRow("count above the rows")
            << QByteArray("<recorddata count=\"4\">") << QByteArray("<recorddata count=\"5\">")
            << QStringLiteral(
                   "Nem érkezett meg a megadott számú rekord (a fájl 5 rekordot ígér, 4 érkezett).")
            << 4;
        QTest::newRow("count below the rows")
            << QByteArray("<recorddata count=\"4\">") << QByteArray("<recorddata count=\"3\">")
            << QStringLiteral(
                   "Nem érkezett meg a megadott számú rekord (a fájl 3 rekordot ígér, 4 érkezett).")
            << 4;
        QTest::newRow("unknown field")
            << QByteArray("<field name=\"cim\"") << QByteArray("<field name=\"utca\"")
            << QStringLiteral("A(z) 1. sor egy ismeretlen mezőt nevez meg: utca") << 0;
        QTest::newRow("number with a comma")
            << QByteArray("value=\"1.5\"") << QByteArray("value=\"1,5\"")
            << QStringLiteral("A(z) osszeg mező értéke a(z) 1. sorban nem a várt alakú: 1,5") << 0;
        // Qt's own number parsing accepts "nan", so the reader needs a stricter check than a
        // successful conversion.
        QTest::newRow("nan") << QByteArray("value=\"1.5\"") << QByteArray("value=\"nan\"")
                             << QStringLiteral("A(z) osszeg mező értéke a(z) 1. sorban nem a várt alakú: nan")
                             << 0;
        QTest::newRow("definition count")
            << QByteArray("<fielddefs count=\"3\">") << QByteArray("<fielddefs count=\"4\">")
            << QStringLiteral("A fájl mezőleírásainak száma (3) nem egyezik a megadottal (4).") << 0;
        // All four rows stand whole in the file, yet none is kept: without the closing marker the
        // load ends with an empty table.
        QTest::newRow("no end of the record data")
            << QByteArray("</recorddata>") << QByteArray("</recordset>")
            << QStringLiteral("A fájl nem teljes adatcsomag: hiányzik belőle a(z) </recorddata> jelölő.")
            << 0;
    }
    void refusesDamagedFiles() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, sentence);
        QFETCH(int, rowsKept);
        QTemporaryDir dir;
        MemDataSet ds(QStringLiteral("ds"));
        fillSample(ds);
        MemDataSet back(QStringLiteral("back"));
        QCOMPARE(readBack(dir, replaced(write(ds), from, to), back), sentence);
        QCOMPARE(back.recordCount(), rowsKept);
        // A refusal in the middle of a row must not leave the table in edit mode with that row
        // half filled.
        QVERIFY(!back.isEditing());
    }

    void refusesValuesOutsideTheirFixedForms_data() {
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("date with dots") << int(FieldType::Date) << QByteArray("2024.05.06.");
        QTest::newRow("31 February") << int(FieldType::Date) << QByteArray("2024-02-31");
        QTest::newRow("date-time with T") << int(FieldType::DateTime) << QByteArray("2024-05-06T14:05:09");
        QTest::newRow("boolean in lower case") << int(FieldType::Boolean) << QByteArray("true");
        QTest::newRow("integer with a point") << int(FieldType::Integer) << QByteArray("1.0");
    }
    // The writer formats dates, numbers and booleans itself and would not produce these texts. The
    // test writes the text through a string field, then changes the datatype in the definition, so
    // the reader meets it under a type it does not fit.
    void refusesValuesOutsideTheirFixedForms() {
        QFETCH(int, fieldType);
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        MemDataSet ds(QStringLiteral("ds"));
        ds.addField(QStringLiteral("mezo"), FieldType::String, 30);
        ds.open();
        ds.append();
        ds.fieldByName(QStringLiteral("mezo")).setValue(QString::fromLatin1(text));
        ds.post();
        QByteArray bytes = write(ds);
        const QByteArray type = FieldType(fieldType) == FieldType::Date       ? "date"
                                : FieldType(fieldType) == FieldType::DateTime ? "datetime"
                                : FieldType(fieldType) == FieldType::Boolean  ? "boolean"
                                                                              : "integer";
        bytes = replaced(bytes, "datatype=\"string\" fieldsize=\"30\"",
                         "datatype=\"" + type + "\" fieldsize=\"0\"");
        // Booleans and integers are written as a value attribute and not as CDATA, so the element
        // is rebuilt in that form. The text is then the one thing wrong with it, and the refusal
        // has to be about the text.
        if (FieldType(fieldType) == FieldType::Boolean || FieldType(fieldType) == FieldType::Integer) {
            const qsizetype b = bytes.indexOf("<field name=\"mezo\"");
            // The 10 is the length of the closing tag with its CR LF. The cut takes the line end
            // along, and the replacement brings its own.
            const qsizetype e = bytes.indexOf("</field>\r\n", b) + 10;
            bytes.replace(b, e - b, "<field name=\"mezo\" value=\"" + text + "\"/>\r\n");
        }
        MemDataSet back(QStringLiteral("back"));
        QCOMPARE(readBack(dir, bytes, back),
                 QStringLiteral("A(z) mezo mező értéke a(z) 1. sorban nem a várt alakú: ") +
                     QString::fromLatin1(text));
    }

    // Both limits are crossed by one: 257 definitions, then 257 attributes added to an element
    // that already has four. The writer accepts the 257 fields; it is the reader that refuses.
    void refusesOverTwoHundredFiftySixDefinitionsOrAttributes() {
        QTemporaryDir dir;
        MemDataSet many(QStringLiteral("many"));
        for (int i = 0; i < 257; ++i)
            many.addField(QStringLiteral("m%1").arg(i), FieldType::Integer);
        many.open();
        MemDataSet back(QStringLiteral("back"));
        QCOMPARE(readBack(dir, write(many), back),
                 QStringLiteral("A fájl több mint 256 mezőleírást tartalmaz."));

        MemDataSet ds(QStringLiteral("ds"));
        fillSample(ds);
        QByteArray attrs;
        for (int i = 0; i < 257; ++i)
            attrs += " a" + QByteArray::number(i) + "=\"1\"";
        QCOMPARE(readBack(dir, replaced(write(ds), "<metadata", "<metadata" + attrs), back),
                 QStringLiteral("A fájl egy eleme több mint 256 attribútumot tartalmaz."));
    }

    void refusesAFileCutAnywhere() {
        QTemporaryDir dir;
        MemDataSet ds(QStringLiteral("ds"));
        fillSample(ds);
        const QByteArray bytes = write(ds);
        // The 13 is the length of the closing tag, so this is the position just after it. The line
        // break that follows is not needed, and the file cut exactly here must still load.
        const qsizetype whole = bytes.lastIndexOf("</datapacket>") + 13;
        // Starts with an empty file and goes on byte by byte, through tags, attributes and base64
        // text. Whatever the cut hits, the sentence must name a missing marker and not some
        // smaller fault near the cut.
        for (qsizetype cut = 0; cut < whole; ++cut) {
            MemDataSet back(QStringLiteral("back"));
            const QString sentence = readBack(dir, bytes.left(cut), back);
            QVERIFY2(
                sentence.startsWith(QStringLiteral("A fájl nem teljes adatcsomag: hiányzik belőle a(z) ")),
                qPrintable(QStringLiteral("cut at %1: %2").arg(cut).arg(sentence)));
        }
        MemDataSet back(QStringLiteral("back"));
        QCOMPARE(readBack(dir, bytes.left(whole), back), QString());
        QCOMPARE(back.recordCount(), 4);
    }

    // Random damage: every changed file is either read or refused with a sentence; nothing crashes and
    // no refusal leaves a row half read.
    void survivesRandomDamage() {
        QTemporaryDir dir;
        MemDataSet ds(QStringLiteral("ds"));
        fillSample(ds);
        const QByteArray bytes = write(ds);
        // The fixed seed makes every run produce the same 3000 files, so a failing round can be
        // repeated.
        QRandomGenerator rng(20240506);
        // Markup characters, letters, digits and number signs, so that a change often gives
        // something close to a valid tag or value instead of being plainly foreign.
        const char alphabet[] = "<>/=\" \r\nabcdefghijklmnopqrstuvwxyz0123456789-.+![]";
        for (int round = 0; round < 3000; ++round) {
            QByteArray damaged = bytes;
            // One to four changes. A removal takes 20 bytes at most, so no more than 80 go
            // altogether and the file cannot shrink to nothing, which would leave no position to
            // draw.
            const int changes = 1 + int(rng.bounded(4));
            for (int c = 0; c < changes; ++c) {
                const qsizetype at = rng.bounded(int(damaged.size()));
                switch (rng.bounded(3)) {
                case 0:
                    // The size of the array includes the terminating zero; taking one off keeps it
                    // from being drawn.
                    damaged[at] = alphabet[rng.bounded(int(sizeof alphabet - 1))];
                    break;
                case 1:
                    damaged.remove(at, 1 + rng.bounded(20));
                    break;
                default:
                    // Inserts 1 to 30 bytes of the undamaged file, which gives doubled or
                    // misplaced pieces of real tags that single characters would hardly ever form.
                    damaged.insert(at, bytes.mid(rng.bounded(int(bytes.size())), 1 + rng.bounded(30)));
                    break;
                }
            }
            MemDataSet back(QStringLiteral("back"));
            const QString sentence = readBack(dir, damaged, back);
            QVERIFY(!back.isEditing());
            // Damage can land where it does no harm, for example in the line break after the last
            // tag, so a successful read is allowed. The table must then be open.
            if (sentence.isEmpty())
                QVERIFY(back.isActive());
        }
    }

    // An empty label means the default is kept, and an empty value means no row is added.
    void refusesWhatTheWriterCannotCarry_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("label with a quote")
            << QStringLiteral("a \"b\"") << QStringLiteral("x") << int(FieldType::String)
            << QStringLiteral(
                   "A(z) nev mező neve, felirata vagy beviteli maszkja idézőjelet, sortörést vagy az "
                   "1250-es kódlapon kívüli karaktert tartalmaz, amelyet az adatcsomag nem tud átvinni.");
        // The Polish letters are all part of code page 1250, so the sentence must name just the
        // Chinese character and not the whole word.
        QTest::newRow("text outside cp1250")
            << QString() << QStringLiteral("Łódź 中") << int(FieldType::String)
            << QStringLiteral(
                   "A(z) nev mező értéke a(z) 1. sorban az 1250-es kódlapon kívüli karaktert tartalmaz: 中");
        // Refused for the field's type alone, as this case has no row at all.
        QTest::newRow("binary field") << QString() << QString() << int(FieldType::Bytes)
                                      << QStringLiteral("A bináris mezők nem kezelhetők!");
    }
    void refusesWhatTheWriterCannotCarry() {
        QFETCH(QString, label);
        QFETCH(QString, value);
        QFETCH(int, fieldType);
        QFETCH(QString, sentence);
        QTemporaryDir dir;
        MemDataSet ds(QStringLiteral("ds"));
        Field& f = ds.addField(QStringLiteral("nev"), FieldType(fieldType), 20);
        if (!label.isEmpty())
            f.displayLabel = label;
        ds.open();
        if (!value.isEmpty()) {
            ds.append();
            f.setValue(value);
            ds.post();
        }
        XmlDatapacket packet;
        packet.setDataSet(&ds);
        const QString path = dir.filePath(QStringLiteral("w.xml"));
        try {
            packet.saveToFile(path);
            QFAIL("written");
        } catch (const EXmlDatapacketError& e) {
            QCOMPARE(e.message(), sentence);
        }
        // The directory is fresh, so this shows that a refused save leaves no file behind, not
        // even an empty or partly written one.
        QVERIFY(!QFile::exists(path));
    }

    // Takes one packet through three states: no table set, a table but no file to read, and a
    // table destroyed while the packet still points at it.
    void refusesWithoutADataSetOrAFile() {
        QTemporaryDir dir;
        XmlDatapacket packet;
        try {
            packet.saveToFile(dir.filePath(QStringLiteral("x.xml")));
            QFAIL("written");
        } catch (const EXmlDatapacketError& e) {
            QCOMPARE(e.message(), QStringLiteral("Nincs adathalmaz megadva."));
        }
        MemDataSet back(QStringLiteral("back"));
        packet.setDataSet(&back);
        const QString missing = dir.filePath(QStringLiteral("nincs.xml"));
        try {
            packet.loadFromFile(missing);
            QFAIL("read");
        } catch (const EXmlDatapacketError& e) {
            QCOMPARE(e.message(), QStringLiteral("A(z) %1 fájl nem létezik.").arg(missing));
        }
        {
            // The table is destroyed at the end of this block. The packet has to notice that by
            // itself and report no table, instead of keeping a dangling pointer.
            auto gone = std::make_unique<MemDataSet>(QStringLiteral("gone"));
            packet.setDataSet(gone.get());
        }
        QCOMPARE(packet.dataSet(), nullptr);
    }

    // The skip-table search finds what a plain search finds, in both cases, within its range.
    void searchFindsWhatAPlainSearchFinds() {
        QTemporaryDir dir;
        QRandomGenerator rng(7);
        // Short texts and markers, then long ones (an element's closing tag searched through a large
        // file in parts), a match planted anywhere, often near where the parts meet.
        for (int round = 0; round < 340; ++round) {
            // The first 300 rounds use texts of 1 to 200 bytes, the last 40 texts of at least
            // 70000.
            const bool large = round >= 300;
            QByteArray text;
            const int n = large ? 70000 + int(rng.bounded(300000)) : 1 + int(rng.bounded(200));
            for (int i = 0; i < n; ++i)
                text += "abAB<>\xe1\xc1"[rng.bounded(8)];
            // Taken out of the text itself, so it does occur somewhere, though perhaps outside the
            // range searched. In about a third of the rounds the next lines swap it for a fixed
            // one that may be absent.
            QByteArray pattern = text.mid(rng.bounded(n), 1 + rng.bounded(6));
            if (rng.bounded(3) == 0)
                pattern = QByteArray("aB<").left(1 + rng.bounded(3));
            if (large) {
                // Cut to 10 to 13 bytes. The random text has no D, so a match in a large round can
                // only be one planted below.
                pattern = QByteArray("</DataPacket\xc1>").left(10 + int(rng.bounded(4)));
                const int parts = 8, part = (n + parts - 1) / parts;
                for (int k = 0; k < 2; ++k) {
                    // Picks a multiple of an eighth of the text and steps back 0 to 19 bytes, so a
                    // pattern often lies across the border. With 80000 bytes an eighth is 10000,
                    // and stepping back 5 from 30000 starts the match at 29995 and ends it past
                    // the border. qBound keeps it inside the text.
                    const int at = qBound(0, int(rng.bounded(parts)) * part - int(rng.bounded(20)),
                                          n - int(pattern.size()));
                    // About a quarter of the attempts plant nothing, so absent patterns are
                    // covered too. The lower-case copy should be found only by the search that
                    // ignores case.
                    if (rng.bounded(4) != 0)
                        text.replace(at, pattern.size(), rng.bounded(2) ? pattern : pattern.toLower());
                }
            }
            // Ranges from -3 to n + 1, and the end from 0 to n + 9, so negative starts, ends past
            // the file and ranges that are empty or reversed all come up.
            const qint64 start = qint64(rng.bounded(n + 5)) - 3;
            const qint64 end = qint64(rng.bounded(n + 10));
            TSeekInXMLFile seek;
            seek.setFileName(saveBytes(dir, text, QStringLiteral("s.txt")));
            for (const bool cs : {true, false}) {
                // One object searches in both modes in turn, so nothing it prepared for the first
                // may leak into the second.
                seek.caseSensitive = cs;
                // Lowering goes through Unicode so that the accented capitals match their small
                // forms too. The code page has one byte per character, so positions in the lowered
                // text equal positions in the file.
                const QByteArray hay = cs ? text : EncodeCp1250(DecodeCp1250(text).toLower());
                const QByteArray needle = cs ? pattern : EncodeCp1250(DecodeCp1250(pattern).toLower());
                const qint64 s = qMax<qint64>(start, 0);
                const qint64 e = qMin<qint64>(end, n);
                qint64 expected = hay.indexOf(needle, s);
                // The end is exclusive: a match at 10 of length 3 needs an end of at least 13. If
                // the first match does not fit, later ones end further on and cannot fit either,
                // so there is no need to look for another.
                if (expected < 0 || expected + needle.size() > e)
                    expected = -1;
                QCOMPARE(seek.search(pattern, start, end), expected);
            }
        }
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated meta-object code has to be
// included below; without it the program would not link.
CV_TEST_MAIN(TestXmlDatapacket)
#include "test_xmldatapacket.moc"
