// SPDX-License-Identifier: LicenseRef-Corvantis
// An installation of the login library on the test's database: its roles (named after the test's
// database, because roles are cluster-wide), the system schema, the shared password in the machine
// settings, users and company-year schemas made by the test, and a recorder for the events.
#pragma once

#include "modules/gatekeeper/EventLog.h"
#include "modules/gatekeeper/LoginCheck.h"

#include <QDate>
#include <QList>
#include <QUuid>

namespace cv::test {

struct RecordedEvent {
    int code;
    int type;
    QString remark;
    QUuid user;
    QString userName;
};

class GatekeeperFixture {
public:
    // tag keeps installations of one test apart; adminPassword empty means a password of its own.
    explicit GatekeeperFixture(const QString& tag, const QString& adminPassword = QString());
    ~GatekeeperFixture();

    QString prefix;
    QString adminPassword;
    QString sharedPassword = QStringLiteral("Közös;\"jelszó'1");
    gatekeeper::Installation inst;
    QList<RecordedEvent> events;

    QString systemSchema() const { return inst.systemDatabase().toLower(); }
    // A user row written directly (as the superuser), with the digest of the password.
    QUuid AddUser(const QString& name, const QString& password, bool canLogin = true,
                  const QDate& expires = {});
    int FailCount(const QString& name);
    // A company with one year whose schema holds the denials table; the ordinary users may read it.
    QString AddCompanyYear(const QString& company, int year);
    void Deny(const QString& schema, const QUuid& user, const QString& right);
    // The shared password this workstation's settings hold.
    void SetWorkstationSharedPassword(const QString& password);
};

} // namespace cv::test
