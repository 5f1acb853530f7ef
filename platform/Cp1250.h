// SPDX-License-Identifier: LicenseRef-Corvantis
// Code page 1250 at the file edges: files of older installations (list layouts, settings, lock files,
// the language file) hold their accents as single cp1250 bytes, while the program works in UTF-8.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace cv {

// A byte that stands for no character (0x81, 0x83, 0x88, 0x90, 0x98) becomes "?".
QString DecodeCp1250(const QByteArray& bytes);
// A character that code page 1250 cannot hold becomes "?".
QByteArray EncodeCp1250(const QString& text);
// A character that code page 1250 cannot hold becomes its nearest letter, the letter without the
// accent the code page lacks ("ș" "s", "ã" "a", "ñ" "n"), or "?" when it has none, one "?" for each
// character (an emoji too). Accents typed as combining marks are composed first, so a decomposed "ő"
// is the code page's "ő". `replaced` is set when anything was written otherwise than it stands.
QByteArray EncodeCp1250Nearest(const QString& text, bool* replaced = nullptr);
// The same in another single-byte code page as iconv names it ("CP1252", "CP850", "ASCII") for the
// devices that declare one; nothing when the converter does not know it.
std::optional<QByteArray> EncodeCodePageNearest(const QString& text, const QByteArray& codePage,
                                                bool* replaced = nullptr);

// Nothing when a byte stands for no character, or a character has no byte.
std::optional<QString> DecodeCp1250Exact(const QByteArray& bytes);
std::optional<QByteArray> EncodeCp1250Exact(const QString& text);

bool IsValidUtf8(const QByteArray& bytes);
bool HasNonAsciiBytes(const QByteArray& bytes);
// UTF-8 when the bytes are valid UTF-8, otherwise code page 1250.
QString DecodeUtf8OrCp1250(const QByteArray& bytes);

} // namespace cv
