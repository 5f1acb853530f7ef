// SPDX-License-Identifier: LicenseRef-Corvantis
// An installation with the event-log tables: the login library's roles and system schema (named
// after the test's database), the journal plugin registered in the machine settings, the event-log
// upgrade run as the administrator, connections under the installation's roles, and the rows of the
// logs.
#pragma once

#include "GatekeeperFixture.h"
#include "modules/journal/INaplozas.h"
#include "modules/journal/TKonfig.h"

#include <memory>

namespace cv::test {

struct LogRow {
    int kod;
    int tipus;
    QString megjegyzes;
    QString bizonylatszam;
    QString felhasznaloId;
    QString felhasznaloNev;
    QString szamitogep;
};

class JournalFixture {
public:
    explicit JournalFixture(const QString& tag);

    GatekeeperFixture gk;
    QString systemSchema() const { return gk.systemSchema(); }
    QString adminRole() const;
    QString userRole() const;

    // A connection under the administrator's or the ordinary-user role to a schema, opened.
    std::unique_ptr<DbConnection> Admin(const QString& schema = QString());
    std::unique_ptr<DbConnection> User(const QString& schema = QString());
    // A new object of the registered plugin, told the installation (no connections, no user).
    std::unique_ptr<INaplozas> CreateModule();
    // What a host tells the module, without connections.
    journal::TKonfig Konfig(bool administrator) const;

    // Switches logging of the categories on (all visible ones when empty).
    void SwitchOn(const QList<int>& categories = {});
    void SwitchOff(const QList<int>& categories);
    QList<LogRow> Rows(const QString& schema);
    int RowCount(const QString& schema);
    bool HasLogTable(const QString& schema);
    // Writes a row as the superuser, for the viewer.
    void InsertRow(const QString& schema, int kod, int tipus, const QString& computer, const QUuid& user,
                   const QString& reference = QString(), const QString& when = QString());

    static QString PluginFile();
};

} // namespace cv::test
