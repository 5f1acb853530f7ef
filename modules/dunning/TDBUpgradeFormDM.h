// SPDX-License-Identifier: LicenseRef-Corvantis
// The module's tables in the company schema and their upgrade: DUNNING_FEJLEC (one row per issued
// reminder), DUNNING_TETEL (one row per invoice of a reminder), DUNNING_SABLON (letter templates),
// DUNNING_KAMATTABLA (late-payment interest rates), EGYENLEG_SABLON (balance-notice templates). Each
// table's version is a "TBLVER_<table>" row of the host's settings table.
//
// DUNNING_KAMATTABLA and DUNNING_SABLON are made by the company's own schema steps without version
// rows: a table found without its row counts as version 1 and is brought on. DUNNING_FEJLEC's
// addresses and e-mails are as wide as the input's (version 2).
#pragma once

#include <QString>
#include <QStringList>

namespace cv {
class DbConnection;
}

namespace dunning {

class TDBUpgradeFormDM {
public:
    explicit TDBUpgradeFormDM(cv::DbConnection& connection);

    // The host's settings table ("BEALLIT"); raises on a name that is not a plain identifier.
    void SetSettingsTable(const QString& name);
    // Whether a table's version row is missing or lower than the module's; the tables themselves are
    // not looked at. Raises when a stored version is not a number.
    bool NeedsUpgrade();
    // Creates what is missing and brings every table to its version, in one transaction (a savepoint
    // when the host has a transaction open); a rerun changes nothing. Raises on failure, nothing done.
    void RunUpgrade();

    bool TableExists(const QString& name);
    bool ColumnExists(const QString& table, const QString& column);

    // The tables in the order they are handled, and the version each must reach.
    static const QStringList& Tables();
    static int TargetVersion(const QString& table);

private:
    // The stored version, 0 when the row is missing.
    int storedVersion(const QString& table);
    void writeVersion(const QString& table, int version, bool exists);
    void createTable(const QString& table);
    void upgradeTable(const QString& table);
    void upgradeTemplateTable(const QString& table);
    void insertDefaultTemplates();

    cv::DbConnection& m_connection;
    QString m_settingsTable = QStringLiteral("beallit");
};

} // namespace dunning
