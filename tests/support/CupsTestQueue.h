// SPDX-License-Identifier: LicenseRef-Corvantis
// A raw text queue of the run's private CUPS scheduler for one test: its device is a file in the
// test's folder, and every job the scheduler takes is kept, so a test compares the bytes that arrived.
// A PDF queue takes the PDF documents of graphic prints instead, as a printer that prints PDF does.
// Where the scheduler could not start, the queue is a file sink instead and says so once.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace cv::test {

class CupsTestQueue {
public:
    enum class Kind { Text, Pdf };
    // Adds the queue (name: letters, digits and "_").
    explicit CupsTestQueue(const QString& name, Kind kind = Kind::Text);
    ~CupsTestQueue();
    CupsTestQueue(const CupsTestQueue&) = delete;
    CupsTestQueue& operator=(const CupsTestQueue&) = delete;

    // True when the jobs go through the real scheduler.
    bool Real() const { return m_real; }
    // The name to print to: the queue, or the file sink.
    QString PrinterName() const;
    // Waits until the scheduler has finished every job of the queue; then the bytes of each completed
    // job in the order they came (the file sink: its whole content as one entry).
    QList<QByteArray> CompletedJobs();
    // Jobs the scheduler withdrew (cancelled or aborted); 0 for the file sink.
    int WithdrawnJobs();
    // What the device file holds (the last completed job).
    QByteArray DeviceOutput();
    // Makes the queue the user's default printer for this process.
    void MakeDefault();
    // Removes the queue from the scheduler, as when a printer is uninstalled.
    void Remove();

    static QString SchedulerFolder();
    static QString UnavailableReason();

private:
    void waitIdle();

    QString m_name;
    QString m_device;
    bool m_real = false;
    bool m_removed = false;
};

} // namespace cv::test
