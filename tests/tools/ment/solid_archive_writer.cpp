// SPDX-License-Identifier: LicenseRef-Corvantis
// Writes one solid archive holding one file, for the tests of archives made by several programs at
// the same moment:
//   cv_solid_archive_writer <archive> <stored name> <text> <start, ms since the epoch>
// It waits until the start, so that the programs open their archives in the same millisecond.
// Exit code 0 when the archive was written; otherwise the reason is printed.
#include "tools/ment/archive/TArchiver.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>

using namespace cv::archive;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const qint64 start = args.at(4).toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < start)
        QThread::usleep(100);
    try {
        TArchiver writer;
        writer.SetFileName(args.at(1));
        writer.SetErrorAction(TErrorAction::eaAbort);
        writer.SetOptions(TOptions(writer.Options()).include(oCreateSolidArchives));
        writer.Open();
        QBuffer buffer;
        buffer.setData(args.at(3).toUtf8());
        buffer.open(QIODevice::ReadOnly);
        if (!writer.AddStream(args.at(2), buffer, QDateTime(QDate(2008, 1, 1), QTime(10, 30)), 0x20)) {
            std::fprintf(stdout, "not added\n");
            return 1;
        }
        writer.Close();
    } catch (const std::exception& e) {
        std::fprintf(stdout, "%s\n", e.what());
        return 1;
    }
    return 0;
}
