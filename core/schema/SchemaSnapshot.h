// SPDX-License-Identifier: LicenseRef-Corvantis
// The catalogue of one schema as comparable text: tables and columns (type, nullability, default,
// identity), indexes and keys, foreign keys, views with their columns, functions and triggers (their
// definitions). The upgrade tests compare an upgraded schema with a new one by it, the maintenance
// program a company schema with the current form.
#pragma once

#include "platform/DbConnection.h"

#include <QMap>
#include <QStringList>

namespace cv {

class SchemaSnapshot {
public:
    static SchemaSnapshot Take(DbConnection& connection, const QString& schema);

    // One line per item that differs: "-" only here, "+" only in the other, "~" in both but different.
    QStringList Differences(const SchemaSnapshot& other) const;
    const QMap<QString, QString>& items() const { return m_items; }
    bool contains(const QString& key) const { return m_items.contains(key); }
    QString value(const QString& key) const { return m_items.value(key); }

    // A default as text that does not depend on how it was written: casts and parentheses go, numbers
    // are written in their shortest form.
    static QString NormalizeDefault(const QString& expression);

private:
    QMap<QString, QString> m_items;
};

} // namespace cv
