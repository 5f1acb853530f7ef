// SPDX-License-Identifier: LicenseRef-Corvantis
// The list of the dump sets an archive holds ("<prefix>_Mentes.sets" beside them): for each set its
// entry (and the further parts of a large one), the schema, the company and year it belongs to, the
// build number of the schema, the collations it was dumped under, its size and the dump program's
// version; the company years first in the order of the run, the system schema last. UTF-8 INI text.
#pragma once

#include "tools/ment/IniText.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cv::ment {

struct BackupSet {
    int number = 0;      // 1, 2, ... in the order of the archive
    QStringList entries; // the stored names of its parts, in order
    QString schema;
    bool system = false;    // the installation's system schema
    int year = 0;           // 0 for the system schema
    QString company;        // empty for the system schema
    QString buildNo;        // DBBuildNo of the schema's BEALLIT, "0" when it has none
    QString collation;      // the database's default collation ("icu:hu-HU", "libc:C.UTF-8")
    QStringList collations; // the named collations its columns use
    qint64 size = 0;        // bytes of the dump
    QString dumpVersion;    // "pg_dump (PostgreSQL) 15.5"
};

class BackupManifest {
public:
    static constexpr int kFormat = 1;
    // "<prefix>_Mentes.sets" and "<prefix>_Mentes_<n>.pgdump".
    static QString FileName(const QString& prefix);
    static QString SetEntryName(const QString& prefix, int number);
    // The name of part 2, 3, ... of a set: the first part's name with ".<part>" (three digits).
    static QString PartEntryName(const QString& first, int part);

    QString prefix;
    QList<BackupSet> sets;

    IniText ToIni() const;
    // False when the text is not a list of this format (the reason in error).
    static bool FromIni(const IniText& ini, BackupManifest& manifest, QString* error = nullptr);
    const BackupSet* SystemSet() const;
};

} // namespace cv::ment
