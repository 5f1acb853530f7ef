// SPDX-License-Identifier: LicenseRef-Corvantis
// A second program for the test of interrupted creations: creates a company with its first year
// through the company administration on the installation of the test, with the company upgrade run
// through a data module of its own, as the companies window does, and kills itself (SIGKILL) at the
// point it is told:
//   cv_company_creator <server> <prefix> <company> <year> <point>
// with the administrator's password in CV_CREATOR_PASSWORD. The points: "schema" (the schema is
// being made, nothing committed), "upgrade" (the schema committed, the upgrade about to start),
// "step<N>" (at the N-th step text of the upgrade), "upgraded" (the upgrade done, the rows not yet
// written), "rows" (the rows being written), "none" (to the end). It prints "at <point>" before it
// dies, the events it records, and "created <schema>" or "failed <reason>".
#include "common/Messages.h"
#include "core/companies/CompanyLifecycle.h"
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/TDatabaseUpgrade.h"
#include "modules/gatekeeper/Installation.h"
#include "platform/AppPaths.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

namespace {

QString g_point;

void reached(const QString& point) {
    if (point != g_point)
        return;
    std::printf("at %s\n", qPrintable(point));
    std::fflush(stdout);
    std::raise(SIGKILL);
}

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The step texts of the upgrade, counted.
class CountingProgress : public cv::IUpgradeProgress {
public:
    void SetSplashCaption(const QString& text) override {
        m_caption = text;
        reached(QStringLiteral("step%1").arg(++m_steps));
    }
    QString SplashCaption() const override { return m_caption; }
    void SetPanelText(const QString&) override {}
    void ShowBulkPanel(const QString&, const QString&, const QString&, const QString&) override {}
    bool IsBulkPanelVisible() const override { return false; }
    void ShowWindow() override {}
    void HideWindow() override {}

private:
    QString m_caption;
    int m_steps = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 6)
        return 2;
    const QString server = QString::fromLocal8Bit(argv[1]);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const QString company = QString::fromLocal8Bit(argv[3]);
    const int year = QString::fromLocal8Bit(argv[4]).toInt();
    g_point = QString::fromLocal8Bit(argv[5]);
    const QString password = qEnvironmentVariable("CV_CREATOR_PASSWORD");
    const QString program = QStringLiteral("cv_company_creator");

    QTemporaryDir folder;
    cv::AppPaths::setProgramFolder(folder.path());
    cv::AppPaths::setDataFolder(folder.path() + QStringLiteral("/Adatok"));
    cv::build::SetDatabasePrefix(prefix);
    class Silent : public cv::IMessagePresenter {
    public:
        int present(const cv::MessageRequest& request) override {
            say(QStringLiteral("message ") + request.message.text());
            return cv::mrOk;
        }
    } silent;
    cv::setMessagePresenter(&silent);

    try {
        cv::DbConnection system(QStringLiteral("CreatorSystem"));
        system.setParams(
            {server, cv::build::SystemDatabaseName(), gatekeeper::AdminRole(prefix), password, program});
        system.open();

        cv::TCegesDM dm;
        cv::TDatabaseUpgrade upgrade(dm);
        CountingProgress progress;
        cv::TUpgradeHost& host = upgrade.Host;
        host.LoggedInUserName = [] { return QStringLiteral("Rendszergazda"); };
        host.GetRendszergazdaLoginNev = [](const QString&) { return QStringLiteral("Rendszergazda"); };
        host.WriteExceptionLog = [](const std::exception& e) {
            say(QStringLiteral("log ") + cv::ExceptionMessage(e));
        };
        dm.ExceptionLogWriter = host.WriteExceptionLog;
        host.LogEvent = [](int id, const QString&, const QString&, int) {
            say(QStringLiteral("event %1").arg(id));
        };
        host.Progress = &progress;
        upgrade.Install();
        // The company connection's server and login; the upgrade connects it to the new schema.
        dm.SetCompanyConnection(server, cv::build::SystemDatabaseName(), gatekeeper::AdminRole(prefix),
                                password, program);

        cv::CompanyLifecycle lifecycle(system, prefix);
        lifecycle.Status = [](const QString& text) {
            if (text == Msg::rsUjCegProgress2.text())
                reached(QStringLiteral("schema"));
            else if (text == Msg::rsUjCegProgress4.text())
                reached(QStringLiteral("upgrade"));
            else if (text == Msg::rsUjCegProgress1.text())
                reached(QStringLiteral("rows"));
        };
        lifecycle.UpgradeDatabase = [&dm](const QString& schema) {
            cv::CompanyLifecycle::UpgradeThroughDataModule(dm, schema);
            reached(QStringLiteral("upgraded"));
        };
        lifecycle.LogEvent = [](int id, const QString&) { say(QStringLiteral("event %1").arg(id)); };
        cv::CompanyCreation creation;
        creation.companyName = company;
        creation.year = year;
        const cv::CompanyYear made = lifecycle.CreateCompany(creation);
        say(QStringLiteral("created ") + made.schema);
    } catch (const std::exception& e) {
        say(QStringLiteral("failed ") + cv::ExceptionMessage(e));
        return 1;
    }
    return 0;
}
