// SPDX-License-Identifier: LicenseRef-Corvantis
// A mode's mapping file: which sheet column feeds which column of the company's tables, which sheet
// column identifies rows that exist already, and the caption of the run. The file lies in the
// program's folder and is read as the settings files of the old programs were: sections in square
// brackets, "key=value" lines split at the first "=", blanks around both dropped, the first line of a
// key winning; UTF-8 when the whole file is valid UTF-8, cp1250 otherwise. A value "[]" means that no
// sheet column feeds the key: the line is left out.
#pragma once

#include "tools/sheetload/ImportModes.h"

#include <QList>
#include <QString>

namespace cv::sheetload {

// One line of section MEZOK.
struct MappingEntry {
    QString target; // the key as written, trimmed ("UGYFEL1.NEV")
    QString column; // the key's part after its first point, trimmed ("NEV"); the whole key without one
    QString source; // the sheet header, or two joined by "+"; kMissing once the sheet lacks it
    int line = 0;   // the line of the file
};

class ImportMapping {
public:
    // The source of a key with no entry, or whose sheet column is missing.
    static const QString kMissing; // "HIBA!!!"

    // Reads the file of the mode from the folder and checks it against the mode's tables. Raises
    // ECorvantis with the sentence to show: a missing file, a key that is no column of the mode's
    // tables, a combined source where the column takes none, an identifier key that is no column of
    // the mode's main table, a file without an identifier key; the line is named.
    static ImportMapping Load(const ModeSpec& mode, const QString& folder);
    // The same on a file's content (the name is the one the messages show).
    static ImportMapping Parse(const ModeSpec& mode, const QByteArray& content, const QString& fileName);

    // The source of the first entry of the key, without regard to case; kMissing when none.
    QString source(const QString& key) const;
    // Whether the column is one of the mode's mandatory ones (without regard to case).
    static bool isMandatory(const ModeSpec& mode, const QString& column);

    const QList<MappingEntry>& entries() const { return m_entries; }
    QList<MappingEntry>& entries() { return m_entries; }
    const QString& caption() const { return m_caption; }   // empty when the file sets none
    const QString& idTarget() const { return m_idTarget; } // the identifier's column of the main table
    const QString& idSource() const { return m_idSource; } // its sheet column; empty: no matching
    const QString& fileName() const { return m_fileName; }

private:
    QList<MappingEntry> m_entries;
    QString m_caption;
    QString m_idTarget;
    QString m_idSource;
    QString m_fileName;
};

} // namespace cv::sheetload
