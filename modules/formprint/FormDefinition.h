// SPDX-License-Identifier: LicenseRef-Corvantis
// The official-form definition file nyomtatvany.ini of the data folder: the forms offered (section
// Index, key Nyomtatványok), per form its name, the document kinds it suits, its paper, its fields
// and, per field, the kind, the column and the place of each printed part. The file is read afresh by
// every call and window; it is code page 1250 (UTF-8 is accepted too); section and key names compare
// without regard to case. A missing file reads as an empty one.
#pragma once

#include "common/TIniLayoutFile.h"

#include <QString>
#include <QStringList>

namespace formprint {

// A field section as the windows and the print read it.
struct FormField {
    QString name;
    QString type;         // Típus
    QString column;       // Mező
    QString altColumn;    // MezőAlt
    QString caption;      // Név
    QString condition;    // Feltétel
    bool initial = false; // Alap
};

class FormDefinition {
public:
    // Reads <folder>/nyomtatvany.ini; raises ECorvantis when the file exists but cannot be read.
    static FormDefinition Load(const QString& path);

    bool HasSection(const QString& section) const;
    // The value as written, or the default when the key is missing.
    QString Text(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A whole number ("0x" hexadecimal), 0 false and any other number true; not a number: the default.
    bool Flag(const QString& section, const QString& key, bool defaultValue) const;
    int Whole(const QString& section, const QString& key, int defaultValue) const;
    // Millimetres written with a point (a comma is read alike); empty counts as 0; a missing key or
    // a text that is no number gives the default.
    double Measure(const QString& section, const QString& key, double defaultValue) const;

    // Items each followed by ";"; a last item without its ";" counts too; empty items are dropped.
    static QStringList SplitList(const QString& list);
    // The identifiers of the Index section, in file order.
    QStringList Forms() const;
    // The field names of the form's main section (Mezők).
    QStringList Fields(const QString& form) const;
    // The field section "<section>.<field>".
    FormField Field(const QString& section, const QString& field) const;
    // "FEKVO<id>" when it exists, else "<id>FEKVO" when it exists, else empty.
    QString LandscapeVariant(const QString& form) const;

private:
    cv::TIniLayoutFile m_file;
};

// A whole number as the file writes it ("0x" hexadecimal); false when it is none.
bool ParseWhole(const QString& text, int& value);
// A size or measure in millimetres: digits with at most one "." or "," (read alike); false otherwise.
bool ParseMillimetres(const QString& text, double& value);

} // namespace formprint
