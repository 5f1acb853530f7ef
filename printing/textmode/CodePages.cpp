// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/textmode/CodePages.h"

#include <QHash>

#include <array>
#include <iconv.h>

namespace cv {

namespace {

// The Unicode letter of each byte of a single-byte code page, taken from iconv once; bytes the page
// leaves undefined stay 0.
std::array<char16_t, 256> byteTable(const char* codePage) {
    std::array<char16_t, 256> table{};
    iconv_t cd = iconv_open("UTF-16LE", codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // Without a converter only the ASCII half is filled. Bytes from 0x80 up then read as "?",
        // Windows text loses its accented letters to "?", and Latin-2 text turns them into
        // character references.
        for (int b = 0; b < 0x80; ++b)
            table[size_t(b)] = char16_t(b);
        return table;
    }
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        char out[4] = {};
        char* inPtr = &in;
        char* outPtr = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        // Puts the converter back in its initial state, so a byte that failed cannot influence the
        // next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Keeps a byte only if it gave exactly one UTF-16 unit, low byte first: 0x50 0x01 is
        // stored as 0x0150.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 2)
            table[size_t(b)] = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
    }
    iconv_close(cd);
    return table;
}

const std::array<char16_t, 256>& windowsTable() {
    static const std::array<char16_t, 256> table = byteTable("CP1250");
    return table;
}

// The byte of each letter of a page above ASCII.
QHash<char16_t, char> letterBytes(const std::array<char16_t, 256>& table) {
    QHash<char16_t, char> map;
    // Undefined bytes are skipped, otherwise U+0000 would be mapped to one of them.
    for (int b = 0x80; b < 256; ++b)
        if (table[size_t(b)] != 0)
            map.insert(table[size_t(b)], char(b));
    return map;
}

const QHash<char16_t, char>& windowsBytes() {
    static const QHash<char16_t, char> bytes = letterBytes(windowsTable());
    return bytes;
}

} // namespace

QByteArray ToWindowsText(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    const QHash<char16_t, char>& map = windowsBytes();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            bytes.append(char(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the page, one "?"
        // A surrogate pair is looked up by its high half, which is no letter of the page, so it
        // ends as "?".
        const auto found = map.constFind(c);
        bytes.append(found == map.constEnd() ? '?' : *found);
    }
    return bytes;
}

QByteArray ToLatin2WithCharacterReferences(const QString& text) {
    static const QHash<char16_t, char> latin2 = letterBytes(byteTable("ISO-8859-2"));
    QByteArray bytes;
    bytes.reserve(text.size());
    // Whole code points are needed for one reference per character: U+1F600 gives "&#128512;", not
    // two surrogate numbers.
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            bytes.append(char(c));
            continue;
        }
        // Cutting a larger code point to 16 bits would hit an unrelated letter: 0x10150 would be
        // found as 0x0150.
        const auto found = c <= 0xFFFF ? latin2.constFind(char16_t(c)) : latin2.constEnd();
        if (found != latin2.constEnd())
            bytes.append(*found);
        else
            bytes.append("&#" + QByteArray::number(quint32(c)) + ';');
    }
    return bytes;
}

QString FromWindowsText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    const auto& table = windowsTable();
    for (const char b : bytes) {
        // The cast keeps bytes from 0x80 up as indexes 128 to 255 where char is signed. Byte 0
        // also reads as "?", since its entry is 0.
        const char16_t c = table[uchar(b)];
        text.append(c ? QChar(c) : QChar(u'?'));
    }
    return text;
}

QChar Cp437Char(uchar byte) {
    static const std::array<char16_t, 256> table = byteTable("CP437");
    return table[byte] ? QChar(table[byte]) : QChar(u'?');
}

QChar Cp852Char(uchar byte) {
    static const std::array<char16_t, 256> table = byteTable("CP852");
    return table[byte] ? QChar(table[byte]) : QChar(u'?');
}

} // namespace cv
