// SPDX-License-Identifier: LicenseRef-Corvantis
// Starts and stops the private CUPS scheduler of one test run:
//   cv_testcups start <folder>   (removes what an earlier run left, writes the configuration, starts)
//   cv_testcups stop <folder>    (stops and removes)
// The scheduler listens on <folder>/cups.sock only, keeps its files in the folder and takes file
// devices; the tests add a raw text queue of their own (support/CupsTestQueue). Where cupsd or its
// pass-through filter is missing, or it does not come up, <folder>/unavailable says why and the tests
// print into a file instead.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>

#include <cups/cups.h>
#include <signal.h>

namespace {

// Both commands first take down what the folder holds, and start then builds a new scheduler there
// and waits for it to answer. The only link between two runs of the program is the process number
// in cupsd.pid, which start writes and stopScheduler reads. The helpers derive their paths from
// this variable, so main sets it before it calls them. A scheduler that cannot be had is a note in
// the folder and not a failed run.
QString g_folder;

// Replaces what the file held; a write that takes fewer bytes than given counts as a failure. The
// parent folder must exist already.
bool writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// Gives main's exit code: 0, so that whoever started the program goes on, and the note alone tells
// that there is no scheduler.
int unavailable(const QString& reason) {
    writeFile(g_folder + QStringLiteral("/unavailable"), reason.toUtf8() + '\n');
    std::printf("private CUPS scheduler unavailable: %s\n", qPrintable(reason));
    return 0;
}

void stopScheduler() {
    QFile pidFile(g_folder + QStringLiteral("/cupsd.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return;
    // Text that is no number reads as 0. Zero and negative numbers must not get as far as kill(),
    // which takes them for whole groups of processes.
    const qint64 pid = pidFile.readAll().trimmed().toLongLong();
    if (pid <= 0)
        return;
    // Only the scheduler of this folder: the number may belong to another program by now.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return;
    // The arguments stand here separated by null bytes, which the byte search passes over. The
    // folder is found because start hands cupsd the paths of its configuration files; stop should
    // therefore get the folder spelled as start did.
    const QByteArray command = cmdline.readAll();
    if (!command.contains("cupsd") || !command.contains(g_folder.toUtf8()))
        return;
    ::kill(pid_t(pid), SIGTERM);
    const QDeadlineTimer deadline(10000);
    // Signal 0 delivers nothing and only tells whether the process exists. The scheduler gets ten
    // seconds to end by itself before it is killed.
    while (!deadline.hasExpired() && ::kill(pid_t(pid), 0) == 0)
        QThread::msleep(50);
    if (::kill(pid_t(pid), 0) == 0)
        ::kill(pid_t(pid), SIGKILL);
}

// Asks for the list of printers, since a socket that exists may not be served yet. The connection
// attempt gives up after 1000 ms, so the caller's loop keeps turning.
bool schedulerAnswers(const QByteArray& socket) {
    http_t* http =
        httpConnect2(socket.constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
    if (!http)
        return false;
    // cupsDoRequest frees the request itself; only the response is left to delete.
    ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), "/");
    // The successful codes end at IPP_STATUS_OK_EVENTS_COMPLETE. "Not found" is an answer too: a
    // new scheduler has no queue to list.
    const bool ok =
        cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE || cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    ippDelete(response);
    httpClose(http);
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("start") && args[1] != QLatin1String("stop"))) {
        std::fprintf(stderr, "usage: cv_testcups start|stop <folder>\n");
        return 2;
    }
    g_folder = args[2];
    // Has to come before the folder is removed, because the process number is read from it.
    stopScheduler();
    QDir(g_folder).removeRecursively();
    if (args[1] == QLatin1String("stop"))
        return 0;
    // The configuration below names most of these, and the scheduler's own output is redirected
    // into log.
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "ppd"})
        QDir().mkpath(g_folder + QLatin1Char('/') + QLatin1String(sub));

    // With folders given, findExecutable looks in these and not in PATH, which often lacks the
    // sbin folders for an ordinary user.
    const QString cupsd = QStandardPaths::findExecutable(
        QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    if (cupsd.isEmpty())
        return unavailable(QStringLiteral("cupsd is not installed (Debian package cups-daemon)"));
    // A queue whose device is a file needs one filter to carry the job to the file.
    const QString filter = QStringLiteral("/usr/lib/cups/filter/gziptoany");
    if (!QFileInfo(filter).isExecutable())
        return unavailable(QStringLiteral("%1 is missing (Debian package cups-core-drivers)").arg(filter));

    const QString socket = g_folder + QStringLiteral("/cups.sock");
    // Finished jobs and their documents are kept, and MaxJobs 0 sets no limit to their number.
    const QByteArray conf =
        QStringLiteral("Listen %1\n"
                       "LogLevel warn\n"
                       "Browsing No\n"
                       "WebInterface No\n"
                       "DefaultAuthType None\n"
                       "PreserveJobFiles Yes\n"
                       "PreserveJobHistory Yes\n"
                       "MaxJobs 0\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                       "  </Limit>\n</Policy>\n")
            .arg(socket)
            .toUtf8();
    // One arg() call fills in every %1: with the folder /t/c the spool is /t/c/spool. FileDevice
    // is needed because cupsd otherwise refuses queues that print to a file.
    const QByteArray files = QStringLiteral("ServerRoot %1\n"
                                            "RequestRoot %1/spool\n"
                                            "TempDir %1/tmp\n"
                                            "CacheDir %1/cache\n"
                                            "StateDir %1/state\n"
                                            "ErrorLog %1/log/error_log\n"
                                            "AccessLog %1/log/access_log\n"
                                            "PageLog %1/log/page_log\n"
                                            "Printcap %1/printcap\n"
                                            "FileDevice Yes\n")
                                 .arg(g_folder)
                                 .toUtf8();
    if (!writeFile(g_folder + QStringLiteral("/cupsd.conf"), conf) ||
        !writeFile(g_folder + QStringLiteral("/cups-files.conf"), files))
        return unavailable(QStringLiteral("the configuration could not be written into %1").arg(g_folder));

    qint64 pid = 0;
    QProcess scheduler;
    scheduler.setProgram(cupsd);
    // With -f cupsd stays in the foreground and does not fork, so the number startDetached gives
    // remains the scheduler's own.
    scheduler.setArguments({QStringLiteral("-f"), QStringLiteral("-c"),
                            g_folder + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                            g_folder + QStringLiteral("/cups-files.conf")});
    scheduler.setStandardOutputFile(g_folder + QStringLiteral("/log/stdout"));
    scheduler.setStandardErrorFile(g_folder + QStringLiteral("/log/stderr"));
    // Detached, because the scheduler must outlive this program, which returns as soon as it
    // answers.
    if (!scheduler.startDetached(&pid) || pid <= 0)
        return unavailable(QStringLiteral("cupsd did not start"));
    // Written before the wait, so that stopScheduler finds the process even when it never answers.
    writeFile(g_folder + QStringLiteral("/cupsd.pid"), QByteArray::number(pid));
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (QFileInfo::exists(socket) && schedulerAnswers(socket.toUtf8())) {
            std::printf("private CUPS scheduler running on %s\n", qPrintable(socket));
            return 0;
        }
        QThread::msleep(50);
    }
    // The process may be running without answering; it is ended here, while its logs stay in the
    // folder for the reason given below.
    stopScheduler();
    return unavailable(QStringLiteral("cupsd did not answer on %1 (see %2/log)").arg(socket, g_folder));
}
