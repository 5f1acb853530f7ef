// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/RawPrintJob.h"

#include "platform/CupsConnection.h"
#include "platform/PrinterCatalog.h"

#include <QFile>

namespace cv {

// Carries one raw job from open() through write() to finish(), either as a CUPS document sent
// while it is written or as bytes gathered for a device or file. State holds one of the two
// targets: `cups` with `documentOpen`, or `file` with `pending`. A failed CUPS call after the job
// was created leads to withdraw(), which cancels the job on the server and empties the state but
// keeps the error text. The object can be opened again afterwards.
struct RawPrintJob::State {
    // A queue of the print server.
    std::unique_ptr<CupsConnection> cups;
    QByteArray queue;
    int jobId = 0;
    bool documentOpen = false;
    // A device or file: the bytes are kept until the job finishes and then written in one go.
    std::unique_ptr<QFile> file;
    QByteArray pending;
    QString error;

    bool isOpen() const { return documentOpen || file != nullptr; }

    void withdraw() {
        if (cups && jobId > 0) {
            // The connection of the unfinished document is given up; the job goes on another one.
            cups.reset();
            CupsConnection other;
            if (other)
                cupsCancelJob2(other.http(), queue.constData(), jobId, 0);
        }
        cups.reset();
        documentOpen = false;
        jobId = 0;
        file.reset();
        pending.clear();
    }
};

RawPrintJob::RawPrintJob()
    : d(std::make_unique<State>()) {}

RawPrintJob::~RawPrintJob() {
    cancel();
}

bool RawPrintJob::open(const QString& printer, const QString& title) {
    cancel();
    d->error.clear();
    if (PrinterCatalog::IsDevicePath(printer)) {
        auto file = std::make_unique<QFile>(PrinterCatalog::DevicePath(printer));
        // Append keeps what a file already holds. A missing file is created here already, before
        // anything is written.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
            d->error = file->errorString();
            return false;
        }
        d->file = std::move(file);
        return true;
    }
    d->cups = std::make_unique<CupsConnection>();
    if (!*d->cups) {
        d->error = CupsConnection::LastError();
        d->cups.reset();
        return false;
    }
    d->queue = printer.toUtf8();
    const QByteArray name = title.toUtf8();
    d->jobId = cupsCreateJob(d->cups->http(), d->queue.constData(), name.constData(), 0, nullptr);
    if (d->jobId <= 0) {
        d->error = CupsConnection::LastError();
        d->jobId = 0;
        d->cups.reset();
        return false;
    }
    if (cupsStartDocument(d->cups->http(), d->queue.constData(), d->jobId, name.constData(), CUPS_FORMAT_RAW,
                          1) != HTTP_STATUS_CONTINUE) {
        // The error is read first, because withdraw() makes server calls of its own.
        // `documentOpen` is still false, so cancel() would do nothing here and withdraw() is
        // called directly.
        d->error = CupsConnection::LastError();
        d->withdraw();
        return false;
    }
    d->documentOpen = true;
    return true;
}

bool RawPrintJob::isOpen() const {
    return d->isOpen();
}

bool RawPrintJob::write(const QByteArray& bytes) {
    if (!d->isOpen())
        return false;
    if (d->file) {
        d->pending += bytes;
        return true;
    }
    // Nothing is sent for empty bytes: in a chunked HTTP transfer a chunk of length zero marks the
    // end of the body.
    if (bytes.isEmpty())
        return true;
    if (cupsWriteRequestData(d->cups->http(), bytes.constData(), size_t(bytes.size())) !=
        HTTP_STATUS_CONTINUE) {
        d->error = CupsConnection::LastError();
        d->withdraw();
        return false;
    }
    return true;
}

bool RawPrintJob::finish() {
    if (!d->isOpen())
        return false;
    if (d->file) {
        const bool written = d->file->write(d->pending) == d->pending.size() && d->file->flush();
        if (!written)
            d->error = d->file->errorString();
        d->file.reset();
        d->pending.clear();
        return written;
    }
    const ipp_status_t status = cupsFinishDocument(d->cups->http(), d->queue.constData());
    // IPP numbers its success codes from 0 up to this one, so a success with remarks still counts
    // as printed; client errors start at 0x0400.
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        d->error = CupsConnection::LastError();
        d->withdraw();
        return false;
    }
    // The job no longer counts as open, so the destructor leaves it alone; `jobId` stays, so that
    // the caller can still ask for it.
    d->documentOpen = false;
    d->cups.reset();
    return true;
}

void RawPrintJob::cancel() {
    if (d->isOpen())
        d->withdraw();
}

QString RawPrintJob::errorString() const {
    return d->error;
}

int RawPrintJob::jobId() const {
    return d->jobId;
}

} // namespace cv
