// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/RestorePipeline.h"

#include "platform/Errors.h"
#include "tools/ment/PgTools.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace cv::ment {

namespace {
// How much either program may have waiting before the writer waits for it.
constexpr qint64 kHeld = 1 << 20;
} // namespace

// The tools are held by reference and own the passfile both programs log in with, so they must
// outlive the pipeline.
RestorePipeline::RestorePipeline(const PgTools& tools, const QString& fromSchema,
                                 const QString& stagingSchema)
    : m_tools(tools)
    , m_staging(stagingSchema)
    , m_renamer(fromSchema.toLatin1(), stagingSchema.toLatin1()) {}

RestorePipeline::~RestorePipeline() {
    // Covers the ways out that skip Finish, such as an exception in the caller, so that neither
    // program is left running.
    Kill();
}

void RestorePipeline::Start() {
    const QProcessEnvironment env = m_tools.Environment();
    m_restore.setProcessEnvironment(env);
    m_client.setProcessEnvironment(env);
    // With ON_ERROR_STOP psql ends with a non-zero code at the first SQL error, which check then
    // sees; -w keeps it from waiting at a password prompt. "-f -" makes it read its standard
    // input.
    m_client.start(PgTools::Program(QStringLiteral("psql")),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-w"), QStringLiteral("-v"),
                    QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("--single-transaction"),
                    QStringLiteral("-f"), QStringLiteral("-")});
    // With no archive named, pg_restore reads it from standard input, and "-f -" sends the SQL to
    // standard output instead of into a database.
    m_restore.start(PgTools::Program(QStringLiteral("pg_restore")),
                    {QStringLiteral("-O"), QStringLiteral("-x"), QStringLiteral("-f"), QStringLiteral("-")});
    QObject::connect(&m_restore, &QProcess::readyReadStandardOutput, [this] { forward(); });
    // Wakes the waiting loop now and then, so that a cancel is seen however quiet the programs are.
    m_tick.setInterval(200);
    m_tick.start();
    if (!m_client.waitForStarted(30000))
        throw ECorvantis(MessageText(ToolFailureText(m_client)));
    if (!m_restore.waitForStarted(30000))
        throw ECorvantis(MessageText(ToolFailureText(m_restore)));
}

void RestorePipeline::toClient(const QByteArray& text) {
    // Text for a client that has already ended is dropped here; check reports why it ended.
    if (!text.isEmpty() && m_client.state() == QProcess::Running)
        m_client.write(text);
}

void RestorePipeline::check() {
    if (Cancelled && Cancelled()) {
        Kill();
        throw EAbort(MessageText(QString()));
    }
    // The client comes first, so when both have failed its SQL error is the one reported. A
    // program that ended normally with 0 passes.
    for (QProcess* p : {&m_client, &m_restore})
        if (p->state() == QProcess::NotRunning &&
            (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0 ||
             p->error() == QProcess::FailedToStart)) {
            const QString failure = ToolFailureText(*p);
            Kill();
            throw ECorvantis(MessageText(failure));
        }
}

void RestorePipeline::forward() {
    // The restore program's SQL into the client, renamed, as it comes.
    const QByteArray text = m_restore.readAllStandardOutput();
    if (!text.isEmpty())
        toClient(m_renamer.Feed(text));
}

void RestorePipeline::pump(bool draining) {
    // Both programs work while the event loop waits for either of them (and for the window).
    for (;;) {
        forward();
        check();
        // While writing, up to 1 MiB (1 << 20 bytes) may stay queued for either program, which
        // bounds memory yet keeps both busy. While draining, the restore program must have ended
        // and the client's queue must be empty.
        const bool restoreBusy =
            m_restore.state() == QProcess::Running && (draining || m_restore.bytesToWrite() > kHeld);
        const bool clientBusy = m_client.bytesToWrite() > (draining ? 0 : kHeld);
        if (!restoreBusy && !clientBusy)
            return;
        // Sleeps until some event arrives; the 200 ms timer guarantees one, so check runs again
        // even if both programs are silent.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void RestorePipeline::Write(const char* data, qint64 size) {
    // A failure since the last call is raised before more data is queued.
    check();
    m_restore.write(data, size);
    pump(false);
}

void RestorePipeline::Finish() {
    m_restore.closeWriteChannel();
    // The restore program writes the rest of its text and ends.
    pump(true);
    // Picks up output that arrived after the last forward, then whatever the renamer still returns
    // at its end; both must reach the client before the mark.
    toClient(m_renamer.Feed(m_restore.readAllStandardOutput()));
    toClient(m_renamer.Finish());
    // Has to come before the client's input is closed: psql commits at the end of its input, so a
    // failed restore must raise here, or half a set would be committed.
    check();
    // The leading line break starts the statement on a line of its own, whatever the dump's text
    // ended with.
    toClient(QStringLiteral("\nCOMMENT ON SCHEMA %1 IS '%2';\n").arg(m_staging, StagingMark()).toLatin1());
    m_client.closeWriteChannel();
    while (m_client.state() != QProcess::NotRunning) {
        if (Cancelled && Cancelled()) {
            Kill();
            throw EAbort(MessageText(QString()));
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The client's exit code is known only now, and it tells whether the SQL went through.
    check();
}

// May be called again, as the destructor does after a failure: a program that has ended is passed
// over. Each wait is limited to 10 seconds.
void RestorePipeline::Kill() {
    m_tick.stop();
    for (QProcess* p : {&m_restore, &m_client})
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(10000);
        }
}

} // namespace cv::ment
