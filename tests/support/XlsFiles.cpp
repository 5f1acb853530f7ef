// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/XlsFiles.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace cv::test {

namespace {

void u8(QByteArray& out, quint8 v) {
    out += char(v);
}
void u16(QByteArray& out, quint16 v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}
void u32(QByteArray& out, quint32 v) {
    u16(out, quint16(v & 0xFFFF));
    u16(out, quint16(v >> 16));
}
void f64(QByteArray& out, double v) {
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    u32(out, quint32(bits & 0xFFFFFFFF));
    u32(out, quint32(bits >> 32));
}
QByteArray record(quint16 type, const QByteArray& data) {
    QByteArray out;
    u16(out, type);
    u16(out, quint16(data.size()));
    return out + data;
}
// A text as BIFF8 stores it: its length in characters (two bytes, or one for a short one), a flag
// byte saying the characters are UTF-16LE, the characters.
QByteArray unicode(const QString& text, bool shortLength = false) {
    QByteArray out;
    if (shortLength)
        u8(out, quint8(text.size()));
    else
        u16(out, quint16(text.size()));
    u8(out, 1);
    for (const QChar c : text)
        u16(out, c.unicode());
    return out;
}
QByteArray cellHead(int row, int column, quint16 xf) {
    QByteArray out;
    u16(out, quint16(row));
    u16(out, quint16(column));
    u16(out, xf);
    return out;
}

constexpr quint16 kGeneralXf = 15; // the first cell format after the 15 style formats
constexpr quint16 kDateXf = 16;    // a cell format of number format 164, "yyyy-mm-dd"

} // namespace

int XlsBuilder::addSheet(const QString& name) {
    m_sheets.append(Sheet{name, {}, 0, 0});
    return int(m_sheets.size()) - 1;
}

void XlsBuilder::grow(Sheet& s, int row, int column) {
    s.rows = std::max(s.rows, row + 1);
    s.columns = std::max(s.columns, column + 1);
}

void XlsBuilder::text(int sheet, int row, int column, const QString& text) {
    qsizetype index = m_texts.indexOf(text);
    if (index < 0) {
        index = m_texts.size();
        m_texts << text;
    }
    QByteArray data = cellHead(row, column, kGeneralXf);
    u32(data, quint32(index));
    m_sheets[sheet].cells += record(0x00FD, data); // LABELSST
    grow(m_sheets[sheet], row, column);
}

void XlsBuilder::number(int sheet, int row, int column, double value, bool date) {
    QByteArray data = cellHead(row, column, date ? kDateXf : kGeneralXf);
    f64(data, value);
    m_sheets[sheet].cells += record(0x0203, data); // NUMBER
    grow(m_sheets[sheet], row, column);
}

void XlsBuilder::boolean(int sheet, int row, int column, bool value) {
    QByteArray data = cellHead(row, column, kGeneralXf);
    u8(data, value ? 1 : 0);
    u8(data, 0);
    m_sheets[sheet].cells += record(0x0205, data); // BOOLERR
    grow(m_sheets[sheet], row, column);
}

void XlsBuilder::error(int sheet, int row, int column, quint8 code) {
    QByteArray data = cellHead(row, column, kGeneralXf);
    u8(data, code);
    u8(data, 1);
    m_sheets[sheet].cells += record(0x0205, data); // BOOLERR
    grow(m_sheets[sheet], row, column);
}

void XlsBuilder::formula(int sheet, int row, int column, const QByteArray& result, bool date,
                         const QByteArray& after, const QByteArray& given) {
    QByteArray data = cellHead(row, column, date ? kDateXf : kGeneralXf);
    data += result;
    u16(data, 0); // options
    u32(data, 0); // chn
    // The tokens of =A1 unless others are given: a reference (tRefV) to row 0, column 0, both relative.
    QByteArray tokens = given;
    if (tokens.isEmpty()) {
        u8(tokens, 0x44);
        u16(tokens, 0);
        u16(tokens, 0xC000);
    }
    u16(data, quint16(tokens.size()));
    data += tokens;
    m_sheets[sheet].cells += record(0x0006, data) + after; // FORMULA
    grow(m_sheets[sheet], row, column);
}

void XlsBuilder::formulaNumber(int sheet, int row, int column, double value, bool date) {
    QByteArray result;
    f64(result, value);
    formula(sheet, row, column, result, date);
}

// A result that is no number: its kind in the first byte, its value in the third, 0xFFFF last.
static QByteArray special(quint8 kind, quint8 value) {
    QByteArray result(8, '\0');
    result[0] = char(kind);
    result[2] = char(value);
    result[6] = char(0xFF);
    result[7] = char(0xFF);
    return result;
}

void XlsBuilder::formulaText(int sheet, int row, int column, const QString& value) {
    formula(sheet, row, column, special(0, 0), false, record(0x0207, unicode(value))); // STRING
}

void XlsBuilder::formulaCalling(int sheet, int row, int column, quint16 function, const QString& argument,
                                const QString& value) {
    QByteArray tokens;
    u8(tokens, 0x17); // a text
    tokens += unicode(argument, true);
    u8(tokens, 0x42); // a function of a variable number of arguments (tFuncVarV), one of them
    u8(tokens, 1);
    u16(tokens, function);
    formula(sheet, row, column, special(0, 0), false, record(0x0207, unicode(value)), tokens);
}

void XlsBuilder::formulaFromExternal(int sheet, int row, int column, double value) {
    QByteArray tokens;
    u8(tokens, 0x5A); // a 3-D reference (tRef3dV) through the first EXTERNSHEET entry, to A1
    u16(tokens, 0);
    u16(tokens, 0);
    u16(tokens, 0xC000);
    QByteArray result;
    f64(result, value);
    formula(sheet, row, column, result, false, {}, tokens);
}

void XlsBuilder::formulaBoolean(int sheet, int row, int column, bool value) {
    formula(sheet, row, column, special(1, value ? 1 : 0), false);
}

void XlsBuilder::formulaError(int sheet, int row, int column, quint8 code) {
    formula(sheet, row, column, special(2, code), false);
}

QByteArray XlsBuilder::stream() const {
    auto bof = [](quint16 kind) {
        QByteArray data;
        u16(data, 0x0600);
        u16(data, kind);
        u16(data, 0x0DBB); // build
        u16(data, 0x07CC); // year
        u32(data, 0);
        u32(data, 0x06);
        return record(0x0809, data);
    };
    QByteArray globals = bof(0x0005);
    {
        QByteArray data;
        u16(data, 1200); // the texts are UTF-16
        globals += record(0x0042, data);
    }
    {
        QByteArray data;
        u16(data, 0x0168); // position and size of the window
        u16(data, 0x001E);
        u16(data, 0x4000);
        u16(data, 0x2000);
        u16(data, 0x0038);               // its options
        u16(data, quint16(m_active));    // the current tab
        u16(data, 0);                    // the first tab shown
        u16(data, 1);                    // tabs selected
        u16(data, 0x0258);               // tab bar width
        globals += record(0x003D, data); // WINDOW1
    }
    {
        QByteArray data;
        u16(data, m_1904 ? 1 : 0);
        globals += record(0x0022, data); // DATEMODE
    }
    for (int i = 0; i < 5; ++i) {
        QByteArray data;
        u16(data, 200);    // height in twips
        u16(data, 0);      // options
        u16(data, 0x7FFF); // colour
        u16(data, 400);    // weight
        u16(data, 0);      // escapement
        u8(data, 0);       // underline
        u8(data, 0);       // family
        u8(data, 0);       // character set
        u8(data, 0);
        data += unicode(QStringLiteral("Arial"), true);
        globals += record(0x0031, data); // FONT
    }
    {
        QByteArray data;
        u16(data, 164);
        data += unicode(QStringLiteral("yyyy\\-mm\\-dd"));
        globals += record(0x041E, data); // FORMAT
    }
    if (!m_external.isEmpty()) {
        // The file, its one sheet, and the reference list pointing into it.
        QByteArray book;
        u16(book, 1);
        u16(book, quint16(m_external.size()));
        u8(book, 1);
        for (const QChar c : m_external)
            u16(book, c.unicode());
        book += unicode(QStringLiteral("Árak"));
        globals += record(0x01AE, book); // SUPBOOK
        QByteArray sheets;
        u16(sheets, 1);
        u16(sheets, 0);
        u16(sheets, 0);
        u16(sheets, 0);
        globals += record(0x0017, sheets); // EXTERNSHEET
    }
    auto xf = [](quint16 format, bool style) {
        QByteArray data;
        u16(data, 0);                       // font
        u16(data, format);                  // number format
        u16(data, style ? 0xFFF5 : 0x0001); // a style format, or a cell format of style 0
        u16(data, 0x0020);                  // alignment
        u16(data, 0);
        u32(data, 0);
        u32(data, 0);
        u16(data, 0x20C0); // pattern colours
        return record(0x00E0, data);
    };
    for (int i = 0; i < 15; ++i)
        globals += xf(0, true);
    globals += xf(0, false);   // 15: general
    globals += xf(164, false); // 16: the date
    {
        QByteArray data;
        u16(data, 0x8000); // the built-in style "Normal" of format 0
        u8(data, 0);
        u8(data, 0xFF);
        globals += record(0x0293, data); // STYLE
    }
    // The sheets' positions are known once the globals' length is: their records are laid out first.
    int boundLength = 0;
    for (const Sheet& s : m_sheets)
        boundLength += 4 + 6 + int(unicode(s.name, true).size());
    QByteArray sst;
    {
        QByteArray data;
        u32(data, quint32(m_texts.size()));
        u32(data, quint32(m_texts.size()));
        for (const QString& t : m_texts)
            data += unicode(t);
        sst = record(0x00FC, data);
    }
    const QByteArray eof = record(0x000A, {});
    qsizetype at = globals.size() + boundLength + sst.size() + eof.size();
    QList<QByteArray> sheets;
    QByteArray bounds;
    for (const Sheet& s : m_sheets) {
        QByteArray data;
        u32(data, quint32(at));
        u8(data, 0); // visible
        u8(data, 0); // a worksheet
        data += unicode(s.name, true);
        bounds += record(0x0085, data); // BOUNDSHEET
        QByteArray sheet = bof(0x0010);
        QByteArray dimensions;
        u32(dimensions, 0);
        u32(dimensions, quint32(s.rows));
        u16(dimensions, 0);
        u16(dimensions, quint16(s.columns));
        u16(dimensions, 0);
        sheet += record(0x0200, dimensions);
        sheet += s.cells;
        sheet += eof;
        at += sheet.size();
        sheets << sheet;
    }
    QByteArray out = globals + bounds + sst + eof;
    for (const QByteArray& s : sheets)
        out += s;
    return out;
}

bool XlsBuilder::save(const QString& fileName) const {
    QByteArray workbook = stream();
    // A stream under 4,096 bytes would belong to the mini stream: the workbook is padded past it.
    const qsizetype size = std::max<qsizetype>(workbook.size(), 4096);
    workbook.resize(size, '\0');
    const quint32 sectors = quint32((size + 511) / 512);
    constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFat = 0xFFFFFFFD;
    if (sectors + 2 > 128)
        return false; // one sector of the allocation table holds it
    QByteArray header;
    header += QByteArray::fromHex("D0CF11E0A1B11AE1");
    header += QByteArray(16, '\0');
    u16(header, 0x003E);
    u16(header, 0x0003);
    u16(header, 0xFFFE);
    u16(header, 9); // sectors of 512 bytes
    u16(header, 6); // mini sectors of 64 bytes
    header += QByteArray(6, '\0');
    u32(header, 0);    // directory sectors (version 3: none counted)
    u32(header, 1);    // allocation table sectors
    u32(header, 1);    // the directory's first sector
    u32(header, 0);    // transaction
    u32(header, 4096); // the mini stream's bound
    u32(header, kEnd); // no mini allocation table
    u32(header, 0);
    u32(header, kEnd); // no further allocation table list
    u32(header, 0);
    u32(header, 0); // the allocation table in sector 0
    for (int i = 1; i < 109; ++i)
        u32(header, kFree);
    QByteArray fat;
    u32(fat, kFat);
    u32(fat, kEnd);
    for (quint32 i = 0; i < sectors; ++i)
        u32(fat, i + 1 < sectors ? 2 + i + 1 : kEnd);
    while (fat.size() < 512)
        u32(fat, kFree);
    auto entry = [](const QString& name, quint8 type, quint32 child, quint32 start, quint32 length) {
        QByteArray e;
        for (const QChar c : name)
            u16(e, c.unicode());
        e.resize(64, '\0');
        u16(e, name.isEmpty() ? 0 : quint16(2 * (name.size() + 1)));
        u8(e, type);
        u8(e, 1); // black
        u32(e, 0xFFFFFFFF);
        u32(e, 0xFFFFFFFF);
        u32(e, child);
        e += QByteArray(16 + 4 + 16, '\0');
        u32(e, start);
        u32(e, length);
        u32(e, 0);
        return e;
    };
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0) +
                           entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 2, quint32(size)) +
                           entry(QString(), 0, 0xFFFFFFFF, 0, 0) + entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    workbook.resize(qsizetype(sectors) * 512, '\0');
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray content = header + fat + directory + workbook;
    return file.write(content) == content.size();
}

} // namespace cv::test
