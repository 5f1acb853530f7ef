// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/CupsTestQueue.h"

#include "platform/CupsConnection.h"
#include "support/TestEnv.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtTest>

#include <algorithm>

namespace cv::test {

namespace {

// A printer description with one pass-through filter for one document format (%1): the bytes reach
// the device file unchanged.
const char* const kPrinterPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "CVTEXT.PPD"
*Manufacturer: "Corvantis"
*Product: "(Text printer)"
*ModelName: "Text printer"
*ShortNickName: "Text printer"
*NickName: "Text printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "%1 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
)ppd";

// The assembling call escapes characters of the name that a URI can't hold; port 0 leaves the port
// out.
QByteArray printerUri(const QString& name) {
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.toUtf8().constData());
    return uri;
}

// Serves both adding and deleting a queue. Only an add carries the device and printer attributes,
// and an empty ppd selects the request without a file, so a delete passes both strings empty.
bool adminRequest(ipp_op_t op, const QString& name, const QString& device, const QString& ppd) {
    CupsConnection cups;
    if (!cups)
        return false;
    ipp_t* request = ippNewRequest(op);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(name).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    if (op == IPP_OP_CUPS_ADD_MODIFY_PRINTER) {
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr,
                     device.toUtf8().constData());
        // CUPS creates a queue stopped and rejecting jobs unless told otherwise; these two
        // attributes make it print at once.
        ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    }
    // Both calls free the request themselves, so only the response is left to delete.
    ipp_t* response = ppd.isEmpty()
                          ? cupsDoRequest(cups.http(), request, "/admin/")
                          : cupsDoFileRequest(cups.http(), request, "/admin/", ppd.toUtf8().constData());
    ippDelete(response);
    // IPP numbers its success codes lowest, up to this one, so an answer such as "attributes
    // ignored or substituted" still counts as accepted.
    return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

struct Job {
    int id;
    ipp_jstate_t state;
};

// The 0 asks for the jobs of all users, not just the current one. An empty list can also mean that
// the connection or the query failed: n is then negative and the loop doesn't run.
QList<Job> jobsOf(const QString& name, int which) {
    CupsConnection cups;
    QList<Job> list;
    if (!cups)
        return list;
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(cups.http(), &jobs, name.toUtf8().constData(), 0, which);
    for (int i = 0; i < n; ++i)
        list.append({jobs[i].id, jobs[i].state});
    cupsFreeJobs(n, jobs);
    // Job ids grow with submission, so sorting by id gives the order in which the jobs came.
    std::sort(list.begin(), list.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return list;
}

} // namespace

QString CupsTestQueue::SchedulerFolder() {
    return qEnvironmentVariable("CV_TEST_CUPSDIR");
}

// An empty result means the scheduler can be used; the constructor decides by it. Otherwise the
// text is the content of the "unavailable" file in the scheduler's folder.
QString CupsTestQueue::UnavailableReason() {
    if (SchedulerFolder().isEmpty())
        return QStringLiteral("the tests were not started by ctest");
    QFile f(SchedulerFolder() + QStringLiteral("/unavailable"));
    if (f.open(QIODevice::ReadOnly))
        return QString::fromUtf8(f.readAll()).trimmed();
    return {};
}

CupsTestQueue::CupsTestQueue(const QString& name, Kind kind)
    : m_name(name) {
    m_device = TestEnv::Instance().TempFolder() + QLatin1Char('/') + name + QStringLiteral(".prn");
    const QString reason = UnavailableReason();
    if (reason.isEmpty()) {
        const bool pdf = kind == Kind::Pdf;
        const QString ppd = TestEnv::Instance().TempFolder() +
                            (pdf ? QStringLiteral("/cvpdf.ppd") : QStringLiteral("/cvtext.ppd"));
        QFile f(ppd);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(
                QString::fromLatin1(kPrinterPpd)
                    .arg(pdf ? QStringLiteral("application/pdf") : QStringLiteral("application/vnd.cups-raw"))
                    .toLatin1());
        // The request sends the description by its path, so the buffered text must be on disk
        // before it starts.
        f.close();
        m_real =
            adminRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name, QStringLiteral("file://") + m_device, ppd);
        if (!m_real)
            qWarning(
                "the private CUPS scheduler did not take the queue %s (%s): printing into a file instead",
                qPrintable(name), qPrintable(CupsConnection::LastError()));
    } else {
        qWarning("the private CUPS scheduler is not available (%s): printing into a file instead",
                 qPrintable(reason));
    }
}

CupsTestQueue::~CupsTestQueue() {
    Remove();
}

// A test may call this before the destructor does; m_removed keeps the second call from sending
// another delete. m_real stays true, so PrinterName still gives the name of the removed queue.
void CupsTestQueue::Remove() {
    if (m_real && !m_removed)
        adminRequest(IPP_OP_CUPS_DELETE_PRINTER, m_name, {}, {});
    m_removed = true;
}

QString CupsTestQueue::PrinterName() const {
    return m_real ? m_name : QStringLiteral("file:") + m_device;
}

void CupsTestQueue::MakeDefault() {
    // The CUPS library reads this variable when it looks up the default printer. It holds for the
    // whole process and stays set after this object is gone.
    qputenv("PRINTER", PrinterName().toUtf8());
}

// Polls every 20 ms and gives up after 20 seconds without telling the caller, which then goes on
// with whatever has finished by then.
void CupsTestQueue::waitIdle() {
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && !jobsOf(m_name, CUPS_WHICHJOBS_ACTIVE).isEmpty())
        QThread::msleep(20);
}

QList<QByteArray> CupsTestQueue::CompletedJobs() {
    QList<QByteArray> bytes;
    if (!m_real) {
        // Without a scheduler the list has one entry, or none while the device file doesn't exist.
        QFile f(m_device);
        if (f.open(QIODevice::ReadOnly))
            bytes.append(f.readAll());
        return bytes;
    }
    waitIdle();
    for (const Job& job : jobsOf(m_name, CUPS_WHICHJOBS_COMPLETED)) {
        // For CUPS "completed" covers every job that is no longer active, cancelled and aborted
        // ones too, so the state has to be checked.
        if (job.state != IPP_JSTATE_COMPLETED)
            continue;
        // The scheduler names a spooled document by job id, padded to five digits, and document
        // number: job 42 gives d00042-001, its first document.
        QFile f(SchedulerFolder() + QStringLiteral("/spool/d%1-001").arg(job.id, 5, 10, QLatin1Char('0')));
        // An unreadable spool file still adds an empty entry, so the number and positions of the
        // entries match the completed jobs.
        bytes.append(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return bytes;
}

int CupsTestQueue::WithdrawnJobs() {
    if (!m_real)
        return 0;
    waitIdle();
    int n = 0;
    // These are the finished jobs that CompletedJobs passes over.
    for (const Job& job : jobsOf(m_name, CUPS_WHICHJOBS_COMPLETED))
        if (job.state == IPP_JSTATE_CANCELED || job.state == IPP_JSTATE_ABORTED)
            ++n;
    return n;
}

QByteArray CupsTestQueue::DeviceOutput() {
    if (m_real)
        waitIdle();
    // A missing device file and an empty one give the same empty result.
    QFile f(m_device);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace cv::test
