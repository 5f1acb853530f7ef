// SPDX-License-Identifier: LicenseRef-Corvantis
// The whole program's start-up as a user meets it, for the tests of the start-up: an installation of
// the test's own that the real installer's part set up (with the built login library and module
// plugins), runs of the main window up to its message loop, the scripted first run and login, and
// what the event log recorded.
#pragma once

#include "core/datamodule/TCegesDM.h"
#include "shell/TMainForm.h"
#include "support/ScriptedDialogs.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace cv::test {

class StartupFixture {
public:
    struct Event {
        int id;
        QString remark;
        int type;
    };

    StartupFixture();
    ~StartupFixture();

    const QString adminPassword = QStringLiteral("Első;Jelszó\"1");
    std::unique_ptr<TCegesDM> dm;
    std::unique_ptr<TMainForm> form;
    // The events the main window handed the event-log module, in order.
    QList<Event> events;

    // An installation of its own: its prefix (roles are server-wide) and the installer's part run
    // for the server. A fresh workstation has no shared password and no user settings yet.
    void UseInstallation(const QString& tag, const QString& server = QString());
    QString Prefix() const;
    QString SystemSchema() const;
    // The first company's schema of this year.
    QString FirstCompanySchema(const QString& stem) const;
    // A finished installation whose first run made the company, then the program ended.
    void SetUpInstallation(const QString& tag, const QString& company = QStringLiteral("Próba Kft"));

    // One run of the program up to its message loop, and its end.
    void Start();
    void Stop();

    void ExpectFirstRun(ScriptedDialogs& dialogs, const QString& company);
    void ExpectLogin(ScriptedDialogs& dialogs, const QString& user, const QString& password,
                     QString* proposed = nullptr);

    // The system schema's event log: code and user name, in order.
    QList<QPair<int, QString>> SystemLog();
    QList<int> EventIds() const;
    const Event* LastEvent(int id) const;
    QVariant Scalar(const QString& sql, const QVariantList& params = {});
};

// Sets a line edit's text and clicks a button of a window the scripted dialogs opened.
void TypeInto(QDialog& d, const char* name, const QString& text);
void ClickButton(QDialog& d, const char* name);

} // namespace cv::test
