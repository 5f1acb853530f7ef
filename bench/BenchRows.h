// SPDX-License-Identifier: LicenseRef-Corvantis
// Generated rows for a benchmark's tables: the given expressions over n (1 .. count), the type's zero
// for every other NOT NULL column without a default.
#pragma once

#include "core/upgrade/UpgradeToolkit.h"
#include "platform/DbConnection.h"

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QStringList>

namespace cv::bench {

inline void FillRows(DbConnection& c, const QString& table, int count,
                     const QList<QPair<QString, QString>>& values) {
    QStringList columns, expressions;
    for (const auto& [column, expression] : values) {
        columns << column;
        expressions << expression;
    }
    QSqlQuery q =
        c.exec(QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                              "WHERE a.attrelid = lower(?)::regclass AND a.attnum > 0 AND NOT a.attisdropped "
                              "AND a.attnotnull AND a.attidentity = '' AND NOT a.atthasdef"),
               {table});
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (columns.contains(name, Qt::CaseInsensitive))
            continue;
        columns << name;
        expressions << TUpgradeToolkit::ZeroValueOf(q.value(1).toString());
    }
    c.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM generate_series(1, %4) AS n")
               .arg(table, columns.join(QStringLiteral(", ")), expressions.join(QStringLiteral(", ")))
               .arg(count));
}

} // namespace cv::bench
