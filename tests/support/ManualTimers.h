// SPDX-License-Identifier: LicenseRef-Corvantis
// While it lives, timers created by windows never fire by themselves; the test fires them by hand:
//
//   ManualTimers timers;                      // before the window is created
//   QVERIFY(ManualTimers::Fire(&form, "Timer1"));
#pragma once

#include "platform/Timer.h"

#include <QString>

namespace cv::test {

class ManualTimers {
public:
    ManualTimers() { Timer::setManualMode(true); }
    ~ManualTimers() { Timer::setManualMode(false); }
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;

    static Timer* Find(const QObject* owner, const char* name) {
        return owner->findChild<Timer*>(QString::fromUtf8(name));
    }
    // Fires the window's timer of that name; false when it is missing or not running.
    static bool Fire(const QObject* owner, const char* name) {
        Timer* t = Find(owner, name);
        return t && t->fire();
    }
};

} // namespace cv::test
