// SPDX-License-Identifier: LicenseRef-Corvantis
// The printers of the workstation: the queues of the print server (CUPS) and its default queue. A
// printer name may also be a device or a file ("/dev/usb/lp0", "file:/var/spool/text.prn"), which
// raw jobs write to directly. Tests may replace the server's list with a fixed one.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace cv {

class PrinterCatalog {
public:
    // The queues in the server's order; empty when the server cannot be reached.
    static QStringList PrinterNames();
    // The default queue (the user's choice, else the server's), else the first queue; empty when
    // there is none.
    static QString DefaultPrinter();
    // Queue names compare without regard to case, as the server compares them.
    static bool Exists(const QString& name);
    // True for a name that names a device or a file instead of a queue.
    static bool IsDevicePath(const QString& name);
    // The path of a device or file name ("file:" and "file://" taken off).
    static QString DevicePath(const QString& name);

    struct FixedList {
        QStringList printers;
        QString defaultPrinter;
    };
    // Replaces the server's queues with a fixed list (nullopt: the server again).
    static void SetFixedList(std::optional<FixedList> list);
};

} // namespace cv
