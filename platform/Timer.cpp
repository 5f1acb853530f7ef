// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/Timer.h"

#include <QTimer>

namespace cv {

namespace {
// Sends both the QTimer's ticks and calls by hand through fire(), which checks m_active. g_manual
// is read when a timer is built, so switching it later leaves existing timers as they are.
bool g_manual = false;
}

Timer::Timer(const QString& name, int intervalMs, QObject* parent)
    : QObject(parent)
    , m_interval(intervalMs) {
    setObjectName(name);
    if (!g_manual) {
        m_qtimer = new QTimer(this);
        m_qtimer->setInterval(intervalMs);
        connect(m_qtimer, &QTimer::timeout, this, [this] { fire(); });
    }
}

void Timer::setInterval(int ms) {
    m_interval = ms;
    if (m_qtimer)
        m_qtimer->setInterval(ms);
}

void Timer::start() {
    m_active = true;
    ++m_starts;
    if (m_qtimer)
        m_qtimer->start(m_interval);
}

void Timer::stop() {
    m_active = false;
    if (m_qtimer)
        m_qtimer->stop();
}

bool Timer::fire() {
    if (!m_active)
        return false;
    // Stopped before the signal goes out, so a slot that calls start() leaves the timer running.
    if (m_singleShot)
        stop();
    emit timeout();
    return true;
}

void Timer::setManualMode(bool manual) {
    g_manual = manual;
}

bool Timer::manualMode() {
    return g_manual;
}

} // namespace cv
