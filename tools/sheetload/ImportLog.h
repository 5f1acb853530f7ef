// SPDX-License-Identifier: LicenseRef-Corvantis
// The import log "Sheetload.ini" in the user's local data folder under "Corvantis/Sheetload": opened
// once per program run, appended to, each line written as it happens so that a run that stops leaves
// its lines behind.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>

namespace cv::sheetload {

class ImportLog {
public:
    // The log's path (its folder is made when missing).
    static QString FileName();

    bool isOpen() const { return m_file.isOpen(); }
    // Opens the file for appending; while it cannot, `locked` is asked (it shows the box that asks
    // to close the file) and the attempt repeats; false when `locked` answers false.
    bool open(const std::function<bool()>& locked);
    void write(const QString& line);
    // Lines that are ready together (the success lines after a commit), flushed once.
    void write(const QStringList& lines);
    // "Befejezve: " with the date and time, two empty lines, and the file closed.
    void close();

private:
    QFile m_file;
};

} // namespace cv::sheetload
