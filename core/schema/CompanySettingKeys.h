// SPDX-License-Identifier: LicenseRef-Corvantis
// Company setting keys in their current form. Settings were once stored under keys with Hungarian
// accented letters; the program reads and writes them under unaccented keys. The key map pairs a LIKE
// pattern (the old key with every accented letter replaced by "_", so that it matches the old key, the
// current key and any key that differs only there) with the current key. The move runs once per
// company schema, guarded by the setting "Beallitasok Frissitve"; a new schema is created with the
// guard set.
#pragma once

#include "platform/DbConnection.h"

#include <QList>
#include <QString>

namespace cv {

class CompanySettingKeys {
public:
    struct Rename {
        QString pattern;
        QString currentKey;
    };

    // The pairs in the order the move applies them.
    static const QList<Rename>& KeyMap();
    static QString GuardKey() { return QStringLiteral("Beallitasok Frissitve"); }

    // Every setting whose key matches the pattern (without regard to case) ends as one row under the
    // current key. Its value is that of the row already under the current key when there is one, else
    // of the first matching row. No matching row: nothing changes. Keys and values are parameters.
    static void RenameSettingKey(DbConnection& company, const QString& pattern, const QString& currentKey);

    // Unless the guard setting is on ("1", "I" or "Y"): applies the key map in order, then moves the
    // one misspelled key whose current form keeps its accents ("Gy_ng_l_s megrendel_s bej_v_" to
    // "Göngyölés megrendelés bejövő"), and sets the guard to "1". One transaction (a savepoint inside
    // the caller's), so that an interrupted move loses no value. Returns whether it ran.
    static bool MoveToCurrentKeys(DbConnection& company);
};

} // namespace cv
