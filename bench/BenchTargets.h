// SPDX-License-Identifier: LicenseRef-Corvantis
// The figures a benchmark is judged by: each ratio (or count) with its target, printed last, and the
// exit status, 1 when any of them is past its target, so that a run tells at once whether it held.
#pragma once

#include <QList>
#include <QString>
#include <cstdio>

namespace cv::bench {

class Targets {
public:
    // A figure that must stay at or below its target.
    void atMost(const QString& what, double value, double target) {
        m_rows.append({what, value, target, Kind::AtMost});
    }
    // A figure that must reach its target.
    void atLeast(const QString& what, double value, double target) {
        m_rows.append({what, value, target, Kind::AtLeast});
    }
    // A condition that must hold (sums equal, nothing lost).
    void holds(const QString& what, bool ok) { m_rows.append({what, ok ? 1.0 : 0.0, 1, Kind::Holds}); }

    // Prints the figures and gives the exit status.
    int report() const {
        bool all = true;
        std::printf("\n");
        for (const Row& r : m_rows) {
            const bool ok = r.kind == Kind::AtMost ? r.value <= r.target : r.value >= r.target;
            all = all && ok;
            if (r.kind == Kind::Holds)
                std::printf("%-72s %s\n", qPrintable(r.what), ok ? "yes" : "NO");
            else
                std::printf("%-72s %8.2f (target %s %.2f)%s\n", qPrintable(r.what), r.value,
                            r.kind == Kind::AtMost ? "<=" : ">=", r.target, ok ? "" : "  PAST TARGET");
        }
        std::printf("%s\n", all ? "all targets met" : "a target was missed");
        return all ? 0 : 1;
    }

private:
    enum class Kind { AtMost, AtLeast, Holds };
    struct Row {
        QString what;
        double value;
        double target;
        Kind kind;
    };
    QList<Row> m_rows;
};

} // namespace cv::bench
