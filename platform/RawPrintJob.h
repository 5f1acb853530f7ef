// SPDX-License-Identifier: LicenseRef-Corvantis
// One raw print job: bytes that go to the printer exactly as given (no driver, no filter). A queue
// of the print server gets a CUPS job in the raw format; a device or file name (see PrinterCatalog)
// gets the bytes written there when the job finishes. A job that is not finished is cancelled, so a
// failure never leaves half a document on the paper.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace cv {

class RawPrintJob {
public:
    RawPrintJob();
    ~RawPrintJob();
    RawPrintJob(const RawPrintJob&) = delete;
    RawPrintJob& operator=(const RawPrintJob&) = delete;

    // Starts a job on the printer; false with errorString() when the printer cannot take it.
    bool open(const QString& printer, const QString& title);
    bool isOpen() const;
    // False with errorString() when the bytes could not be sent; the job is then cancelled.
    bool write(const QByteArray& bytes);
    // Ends the document; false with errorString() when the printer refused it (the job is cancelled).
    bool finish();
    // Withdraws an open job; nothing of it is printed.
    void cancel();

    // The print server's or the file system's text of the last failure.
    QString errorString() const;
    // The server's number of the job (0 for a device or file).
    int jobId() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace cv
