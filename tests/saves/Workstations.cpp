// SPDX-License-Identifier: LicenseRef-Corvantis
#include "Workstations.h"

#include "common/ShopFixture.h"
#include "support/TestEnv.h"

#include <QDeadlineTimer>
#include <QtGlobal>

namespace cv::test {

namespace {

// Runs the saver programs as child processes and turns the text they print into reports. The
// constructor starts them and reads each one's "ready" line, go() sends "go", and finish()
// collects the remaining output and hands it to ReportOf; waitForSaves() may come between the last
// two. What a process prints gathers in m_output at the same index as in m_processes, so text read
// in the middle of a run still reaches the final report.
constexpr int kWaitMs = 300000;

// A saved document is a line such as "ok 12 350 7:1:-2,8:1:-3": number 12, saved in 350 ms, with
// product 7 down by 2 and product 8 down by 3 in warehouse 1. Lines starting with neither "ok" nor
// "fail" are ignored.
SaverReport ReportOf(const QString& output, int exitCode) {
    SaverReport r;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.trimmed().split(QLatin1Char(' '));
        if (parts.value(0) == QLatin1String("ok")) {
            r.numbers << parts.value(1);
            r.milliseconds << parts.value(2).toLongLong();
            // Without SkipEmptyParts a document that moved nothing would add an entry for product
            // 0 in warehouse 0.
            for (const QString& move : parts.value(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QStringList m = move.split(QLatin1Char(':'));
                r.moved[{m.value(0).toInt(), m.value(1).toInt()}] += m.value(2).toDouble();
            }
        } else if (parts.value(0) == QLatin1String("fail")) {
            r.failures << line.trimmed();
        }
    }
    // A saver that ends with an error code counts as failed even if it printed no "fail" line.
    if (exitCode != 0)
        r.failures << QStringLiteral("exit %1").arg(exitCode);
    return r;
}

} // namespace

SaverCompany SaverCompany::SetUp(ShopFixture& fixture) {
    fixture.forintBasics();
    fixture.movementCodes();
    fixture.warehouse(2);
    fixture.insert(QStringLiteral("fizmod"), {{QStringLiteral("kod"), 2},
                                              {QStringLiteral("szoveg1"), QStringLiteral("Átutalás")},
                                              {QStringLiteral("esed"), 8}});
    // `finished` stays 0 here; a test that needs a finished product sets it before it calls
    // arguments().
    SaverCompany c;
    c.server = TestEnv::Instance().ServerName();
    c.schema = fixture.schema();
    c.login = fixture.company().login();
    c.password = fixture.company().password();
    c.settings = TestEnv::Instance().TempFolder() + QStringLiteral("/saver");
    c.partner = fixture.customer(QStringLiteral("Partner Kft."),
                                 {{QStringLiteral("fokszamvevo"), QStringLiteral("311")},
                                  {QStringLiteral("fokszamszallito"), QStringLiteral("454")}});
    for (int i = 1; i <= 4; ++i)
        c.products << fixture.product(QStringLiteral("KOZOS%1").arg(i), QStringLiteral("Közös %1").arg(i));
    return c;
}

// Each entry is one key=value argument, with lists joined by commas. Tests find the "products="
// entry by its prefix to put in other products, so that spelling must stay.
QStringList SaverCompany::arguments(const QString& kind, int workstation, int documents,
                                    const QStringList& targets) const {
    QStringList productIds;
    for (int p : products)
        productIds << QString::number(p);
    return {QStringLiteral("kind=") + kind,
            QStringLiteral("server=") + server,
            QStringLiteral("schema=") + schema,
            QStringLiteral("login=") + login,
            QStringLiteral("password=") + password,
            QStringLiteral("settings=") + settings,
            QStringLiteral("partner=%1").arg(partner),
            QStringLiteral("finished=%1").arg(finished),
            QStringLiteral("products=") + productIds.join(QLatin1Char(',')),
            QStringLiteral("documents=%1").arg(documents),
            QStringLiteral("workstation=%1").arg(workstation),
            QStringLiteral("targets=") + targets.join(QLatin1Char(','))};
}

Workstations::Workstations(const QList<QStringList>& arguments) {
    for (const QStringList& args : arguments) {
        auto p = std::make_unique<QProcess>();
        // The saver's error output goes straight to the test's own, so only its standard output is
        // parsed.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(CV_DOCUMENT_SAVER), args);
        m_processes.push_back(std::move(p));
        m_output.emplace_back();
    }
    // A loop of its own, after all have been started, so that the savers connect side by side and
    // not one after another.
    for (auto& p : m_processes) {
        while (!p->canReadLine() && p->state() != QProcess::NotRunning)
            p->waitForReadyRead(60000);
        const QString ready = QString::fromUtf8(p->readLine()).trimmed();
        // Only a warning: construction goes on with the other savers.
        if (ready != QLatin1String("ready"))
            qWarning("%s", qPrintable(ready + QString::fromUtf8(p->readAll())));
    }
}

// Ends savers still running when a test returns early, for instance on a failed check.
Workstations::~Workstations() {
    for (auto& p : m_processes)
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(10000);
        }
}

void Workstations::go() {
    for (auto& p : m_processes) {
        // Written now, not when this waits for the program: every workstation starts at once.
        p->write("go\n");
        p->waitForBytesWritten(10000);
        p->closeWriteChannel();
    }
}

// Waits up to 5 ms for each process, so a round over eight silent savers takes about 40 ms. A line
// that arrives in pieces is joined again in m_output.
void Workstations::readAvailable() {
    for (size_t i = 0; i < m_processes.size(); ++i) {
        m_processes[i]->waitForReadyRead(5);
        m_output[i] += QString::fromUtf8(m_processes[i]->readAll());
    }
}

// Counts "ok " only at the start of a line; the very first line has no line break before it and is
// checked apart.
int Workstations::saves() const {
    int n = 0;
    for (const QString& out : m_output)
        n += int(out.count(QLatin1String("\nok "))) + (out.startsWith(QLatin1String("ok ")) ? 1 : 0);
    return n;
}

// Can give more than `documents`, as one round may bring several lines, or fewer if the savers
// ended or the time ran out, so the caller has to look at the result.
int Workstations::waitForSaves(int documents) {
    const QDeadlineTimer deadline(kWaitMs);
    for (;;) {
        readAvailable();
        bool running = false;
        for (const auto& p : m_processes)
            running = running || p->state() != QProcess::NotRunning;
        if (saves() >= documents || !running || deadline.hasExpired())
            return saves();
    }
}

QList<SaverReport> Workstations::finish() {
    QList<SaverReport> reports;
    for (size_t i = 0; i < m_processes.size(); ++i) {
        QProcess& p = *m_processes[i];
        p.waitForFinished(kWaitMs);
        // Appended, not assigned: waitForSaves() may have read the earlier lines already.
        m_output[i] += QString::fromUtf8(p.readAll());
        if (qEnvironmentVariableIsSet("CV_SAVER_TRACE"))
            qWarning("%s", qPrintable(m_output[i]));
        reports << ReportOf(m_output[i], p.exitCode());
    }
    return reports;
}

// For runs in which the test has nothing to do between the start and the end.
QList<SaverReport> RunWorkstations(const QList<QStringList>& arguments) {
    Workstations w(arguments);
    w.go();
    return w.finish();
}

// An empty list means that no saver reported a failure, which is what the tests compare with.
QStringList FailuresOf(const QList<SaverReport>& reports) {
    QStringList all;
    for (const SaverReport& r : reports)
        all << r.failures;
    return all;
}

} // namespace cv::test
