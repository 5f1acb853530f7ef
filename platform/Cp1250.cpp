// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/Cp1250.h"

#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <array>
#include <iconv.h>

namespace cv {

namespace {

// iconv from one code page to another; a byte sequence the target cannot hold becomes "?" when
// `lenient`, otherwise the conversion fails.
bool AsciiOnly(const QByteArray& bytes) {
    for (const char ch : bytes)
        if (uchar(ch) >= 0x80)
            return false;
    return true;
}

std::optional<QByteArray> convert(const char* to, const char* from, const QByteArray& input, bool lenient) {
    // Both code pages hold the ASCII bytes as they are: most values need no converter.
    if (AsciiOnly(input))
        return input;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out(input.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    bool exact = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
            exact = false;
            if (!lenient || outLeft == 0)
                break;
            // Skip the whole UTF-8 sequence of a character the target cannot hold.
            size_t skip = 1;
            if (qstrcmp(from, "UTF-8") == 0)
                while (skip < inLeft && (uchar(in[skip]) & 0xC0) == 0x80)
                    ++skip;
            in += skip;
            inLeft -= skip;
            *outPtr++ = '?';
            --outLeft;
        }
    }
    iconv_close(cd);
    if (!exact && !lenient)
        return std::nullopt;
    out.resize(out.size() - qsizetype(outLeft));
    return out;
}

// The character of each byte, as the converter decodes that byte alone (the code page has one byte
// per character and no shift states); a null character for a byte that stands for none. Built once:
// opening a converter for every value made the decoding of large files slow.
const std::array<char16_t, 256>& decodeTable() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const std::optional<QByteArray> utf8 =
                b < 0x80 ? QByteArray(1, char(b)) : convert("UTF-8", "CP1250", QByteArray(1, char(b)), false);
            const QString ch = utf8 ? QString::fromUtf8(*utf8) : QString();
            t[b] = ch.size() == 1 ? ch[0].unicode() : u'\0';
        }
        return t;
    }();
    return table;
}

// Decodes by the table; a byte that stands for no character becomes "?" when `lenient`, otherwise
// the decoding fails.
std::optional<QString> decode(const QByteArray& bytes, bool lenient) {
    const std::array<char16_t, 256>& table = decodeTable();
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char ch : bytes) {
        const uchar b = uchar(ch);
        char16_t c = table[b];
        if (c == 0 && b != 0) {
            if (!lenient)
                return std::nullopt;
            c = u'?';
        }
        *to++ = QChar(c);
    }
    return out;
}

// The byte of each character a single-byte code page holds (as iconv names it), from the converter's
// decoding of each byte alone; built once per code page. Nothing for a code page iconv does not know.
const QHash<char16_t, char>* encodeTable(const QByteArray& codePage) {
    static QMutex lock;
    static QHash<QByteArray, QHash<char16_t, char>> tables;
    const QMutexLocker locked(&lock);
    if (const auto it = tables.constFind(codePage); it != tables.cend())
        return &it.value();
    iconv_t cd = iconv_open("UTF-8", codePage.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    iconv_close(cd);
    QHash<char16_t, char> t;
    for (int b = 0; b < 256; ++b) {
        const std::optional<QByteArray> utf8 =
            b < 0x80 ? QByteArray(1, char(b))
                     : convert("UTF-8", codePage.constData(), QByteArray(1, char(b)), false);
        const QString ch = utf8 ? QString::fromUtf8(*utf8) : QString();
        if (ch.size() == 1 && (ch[0].unicode() != 0 || b == 0))
            t.insert(ch[0].unicode(), char(b));
    }
    return &tables.insert(codePage, t).value();
}

QByteArray encodeNearest(const QHash<char16_t, char>& table, const QString& typed, bool* replaced) {
    // Composed first: a letter typed as its base and a combining accent ("o" and U+030B) is the one
    // letter the code page holds ("ő"), not a letter and a stray sign.
    const QString text = typed.normalized(QString::NormalizationForm_C);
    QByteArray out;
    out.reserve(text.size());
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (const auto it = table.constFind(ch.unicode()); it != table.cend()) {
            out += it.value();
            continue;
        }
        changed = true;
        // A pair of surrogates is one character the code page cannot hold.
        const bool pair = ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString one = pair ? text.mid(i++, 2) : QString(ch);
        // The compatibility decomposition parts a letter from its accents ("ș" into "s" and a comma
        // below); its letters, digits and blanks without the accents are the nearest letters, "?"
        // standing for any other part, one for each character (an emoji is one "?"). A sign never
        // comes of it: a full-width ";", quote or "^" would otherwise become a separator, a quote or a
        // command of the file written.
        // An accent left over after composing belongs to the letter before it, which stands already.
        QByteArray nearest;
        bool marksOnly = true;
        for (const char32_t part : one.normalized(QString::NormalizationForm_KD).toUcs4()) {
            const QChar::Category category = QChar::category(part);
            if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
                continue;
            marksOnly = false;
            const auto it = part > 0xFFFF ? table.cend() : table.constFind(char16_t(part));
            nearest +=
                it != table.cend() && (QChar::isLetterOrNumber(part) || part == U' ') ? it.value() : '?';
        }
        if (!marksOnly)
            out += nearest.isEmpty() ? QByteArray("?") : nearest;
    }
    if (replaced)
        *replaced = changed;
    return out;
}

} // namespace

QByteArray EncodeCp1250Nearest(const QString& text, bool* replaced) {
    return encodeNearest(*encodeTable("CP1250"), text, replaced);
}

std::optional<QByteArray> EncodeCodePageNearest(const QString& text, const QByteArray& codePage,
                                                bool* replaced) {
    const QHash<char16_t, char>* table = encodeTable(codePage);
    if (!table)
        return std::nullopt;
    return encodeNearest(*table, text, replaced);
}

QString DecodeCp1250(const QByteArray& bytes) {
    return *decode(bytes, true);
}

QByteArray EncodeCp1250(const QString& text) {
    return convert("CP1250", "UTF-8", text.toUtf8(), true).value_or(QByteArray());
}

std::optional<QString> DecodeCp1250Exact(const QByteArray& bytes) {
    return decode(bytes, false);
}

std::optional<QByteArray> EncodeCp1250Exact(const QString& text) {
    return convert("CP1250", "UTF-8", text.toUtf8(), false);
}

bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    Q_UNUSED(decoded);
    return !utf8.hasError();
}

bool HasNonAsciiBytes(const QByteArray& bytes) {
    for (const char ch : bytes)
        if (uchar(ch) >= 0x80)
            return true;
    return false;
}

QString DecodeUtf8OrCp1250(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? DecodeCp1250(bytes) : text;
}

} // namespace cv
