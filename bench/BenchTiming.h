// SPDX-License-Identifier: LicenseRef-Corvantis
// The measurements the benchmarks share: the best of five runs of some work, and the server's own
// execution time of a statement (EXPLAIN ANALYZE), the best of five.
#pragma once

#include "platform/DbConnection.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <functional>

namespace cv::bench {

// The best of five runs, in milliseconds.
inline double Best(const std::function<void()>& work) {
    double best = 1e12;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

// The server's own execution time of a statement, in milliseconds.
inline double ServerTime(DbConnection& db, const QString& sql) {
    double best = 1e12;
    for (int i = 0; i < 5; ++i) {
        QSqlQuery q = db.exec(QStringLiteral("EXPLAIN (ANALYZE, FORMAT TEXT) ") + sql);
        while (q.next()) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("Execution Time: ([0-9.]+) ms"))
                    .match(q.value(0).toString());
            if (m.hasMatch())
                best = std::min(best, m.captured(1).toDouble());
        }
    }
    return best;
}

} // namespace cv::bench
