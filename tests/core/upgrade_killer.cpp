// SPDX-License-Identifier: LicenseRef-Corvantis
// A second program for the test of interrupted upgrades: upgrades a company schema as the
// administrator's connect does and kills itself (SIGKILL) right after the step it is told has run,
// inside that step's transaction:
//   cv_upgrade_killer <server> <prefix> <schema> <login> <step>
// with the login's password in CV_KILLER_PASSWORD (and in CV_KILLER_RANGE_ROWS how many rows a range of
// a pass written in ranges holds, when not the program's own number). It prints "at <step>" before it dies,
// or "upgraded" when the step never came.
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/TDatabaseUpgrade.h"
#include "core/upgrade/UpgradeRangedFill.h"
#include "platform/BuildConstants.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

namespace {

int g_step = 0;
void (*g_original)(cv::TUpgradeContext&) = nullptr;

void runsThenDies(cv::TUpgradeContext& c) {
    g_original(c);
    std::printf("at %d\n", g_step);
    std::fflush(stdout);
    std::raise(SIGKILL);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 6)
        return 2;
    g_step = QString::fromLocal8Bit(argv[5]).toInt();
    if (qEnvironmentVariableIsSet("CV_KILLER_RANGE_ROWS"))
        cv::TUpgradeRangedFill::SetRangeRows(qEnvironmentVariableIntValue("CV_KILLER_RANGE_ROWS"));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    cv::build::SetDatabasePrefix(QString::fromLocal8Bit(argv[2]));
    class Silent : public cv::IMessagePresenter {
    public:
        int present(const cv::MessageRequest& request) override {
            std::printf("message %s\n", qPrintable(request.message.text()));
            return cv::mrOk;
        }
    } silent;
    cv::setMessagePresenter(&silent);
    try {
        cv::TCegesDM dm;
        cv::TDatabaseUpgrade upgrade(dm);
        upgrade.Host.LoggedInUserName = [] { return QStringLiteral("Rendszergazda"); };
        upgrade.Host.GetRendszergazdaLoginNev = [](const QString&) {
            return QStringLiteral("Rendszergazda");
        };
        upgrade.Host.WriteExceptionLog = [](const std::exception& e) {
            std::printf("log %s\n", qPrintable(cv::ExceptionMessage(e)));
        };
        upgrade.Install();
        QList<cv::TUpgradeStep> steps = upgrade.Company.Steps;
        for (cv::TUpgradeStep& step : steps)
            if (step.number == g_step) {
                g_original = step.run;
                step.run = runsThenDies;
            }
        upgrade.Company.Steps = steps;
        dm.SetCompanyConnection(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[3]),
                                QString::fromLocal8Bit(argv[4]), qEnvironmentVariable("CV_KILLER_PASSWORD"),
                                QStringLiteral("cv_upgrade_killer"));
        dm.SetCompanyConnected(true);
        std::printf("upgraded\n");
    } catch (const std::exception& e) {
        std::printf("failed %s\n", qPrintable(cv::ExceptionMessage(e)));
        return 1;
    }
    return 0;
}
