// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/Cp1250.h"

#include <QStringDecoder>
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

} // namespace

QString DecodeCp1250(const QByteArray& bytes) {
    return QString::fromUtf8(convert("UTF-8", "CP1250", bytes, true).value_or(QByteArray()));
}

QByteArray EncodeCp1250(const QString& text) {
    return convert("CP1250", "UTF-8", text.toUtf8(), true).value_or(QByteArray());
}

std::optional<QString> DecodeCp1250Exact(const QByteArray& bytes) {
    const std::optional<QByteArray> utf8 = convert("UTF-8", "CP1250", bytes, false);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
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
