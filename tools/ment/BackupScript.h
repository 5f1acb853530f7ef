// SPDX-License-Identifier: LicenseRef-Corvantis
// The backup script (".msp"): what the wizard chose, written once so that "ment -s<script>" repeats
// the backup without anybody at the computer. INI text in code page 1250. The login name and the
// password are kept in a transformed form; since that form is no protection, the file is made for
// its owner alone (0600) and a script that others may read is refused.
#pragma once

#include "tools/ment/IniText.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace cv::ment {

struct BackupScript {
    QString programName;
    QString programId;
    QString systemDatabase;
    QString server;
    QString version;
    QString comment; // as typed; the file holds it followed by " -automatizált"
    QDateTime written;
    QString targetFolder;
    QStringList companies;
    QString loginPrefix; // "UAdat1", in plain text
    QString loginName;   // "UAdat2"
    QString password;    // "UAdat4"

    static QString CommentSuffix() { return QStringLiteral(" -automatizált"); }
    // Each character code raised by one amount at odd positions (from 1) and another at even ones,
    // within 16 bits; the decoding lowers by the same amounts.
    static QString EncodeField(const QString& text);
    static QString DecodeField(const QString& text);
    // The file name with the extension ".msp": added when missing, "msp" after a trailing dot, in
    // place of any other extension.
    static QString WithScriptExtension(const QString& fileName);

    IniText ToIni() const;
    // Writes the file new (0600); false with the reason.
    bool Write(const QString& path, QString* error = nullptr) const;

    enum class ReadResult { Ok, Missing, ReadableByOthers, Unreadable, BadData };
    // Reads a script; Ok only when it names the program, its name, system schema, login prefix and
    // login name, and a positive number of companies of which at least one is named.
    static ReadResult Read(const QString& path, BackupScript& script);
};

} // namespace cv::ment
