// SPDX-License-Identifier: LicenseRef-Corvantis
// A second program for the session-file tests: enters the session folder given as its argument like
// the main program does, says "entered" (or "refused"), and keeps its session until its standard
// input closes or it is killed.
#include "platform/MessageService.h"
#include "common/TNetworkRoutines.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    // Any refusal message is answered at once; the program only reports the outcome.
    class Silent : public cv::IMessagePresenter {
    public:
        int present(const cv::MessageRequest&) override { return cv::mrOk; }
    } silent;
    cv::setMessagePresenter(&silent);
    cv::TNetworkRoutines network;
    const bool entered = network.EnterSession(QString::fromLocal8Bit(argv[1]));
    std::printf("%s %s\n", entered ? "entered" : "refused", qPrintable(network.SessionFileName()));
    std::fflush(stdout);
    if (!entered)
        return 1;
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    in.readAll();
    return 0;
}
