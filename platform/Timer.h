// SPDX-License-Identifier: LicenseRef-Corvantis
// The timers that windows use for delayed work (filters after a pause in typing, polling). A timer
// is a child object with an objectName like any component; in production it runs on a QTimer, and
// while a test has switched timers to manual mode it never fires by itself: the test fires it by hand.
#pragma once

#include <QObject>

class QTimer;

namespace cv {

class Timer : public QObject {
    Q_OBJECT
public:
    // The timer is created disabled, as the window designer leaves timers.
    Timer(const QString& name, int intervalMs, QObject* parent);

    void setInterval(int ms);
    int interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    // Starting a running timer restarts its interval.
    void start();
    void stop();
    bool isActive() const { return m_active; }
    // Counts the starts and restarts, so that a test sees that typing restarted a delay.
    int startCount() const { return m_starts; }

    // Runs the timer's work as if its interval had passed; does nothing while it is stopped.
    bool fire();

    // Timers created while manual mode is on never fire by themselves.
    static void setManualMode(bool manual);
    static bool manualMode();

signals:
    void timeout();

private:
    QTimer* m_qtimer = nullptr;
    int m_interval;
    bool m_active = false;
    bool m_singleShot = false;
    int m_starts = 0;
};

} // namespace cv
