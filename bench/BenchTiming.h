// SPDX-License-Identifier: LicenseRef-Corvantis
// Timing of the benchmarks: the time of one piece of work and the median of a series, in
// milliseconds.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <functional>
#include <vector>

namespace cv::bench {

inline double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

inline double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace cv::bench
