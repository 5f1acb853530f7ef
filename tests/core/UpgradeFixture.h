// SPDX-License-Identifier: LicenseRef-Corvantis
// A company schema and the system schema of the test's database with the upgrades installed on the
// data module: the administrator is logged in, the exception log and the event log are recorded.
#pragma once

#include "core/upgrade/TDatabaseUpgrade.h"
#include "support/CompanyFixture.h"

#include <QStringList>
#include <memory>

namespace cv::test {

class UpgradeFixture {
public:
    // With currentForm the company schema is created in its current form first.
    explicit UpgradeFixture(const QString& companySchema = QStringLiteral("cv_szamla_teszt_2026"),
                            bool currentForm = false);
    ~UpgradeFixture();

    TCegesDM& dm() { return m_company->dm(); }
    TDatabaseUpgrade& upgrade() { return *m_upgrade; }
    CompanyFixture& company() { return *m_company; }

    // The system schema's tables that the first run creates, as the upgrades find them.
    void CreateSystemTables();
    // Closes and opens the company connection, which runs the driver.
    void Reconnect();
    QString StoredBuild();
    void SetStoredBuild(const QString& value); // an empty value deletes the row
    // Runs the whole step list on the next connect (the stored build reads as 0).
    void UpgradeAll();

    // Runs single steps of the company list on the open connection, each in its own transaction.
    void RunSteps(const QList<int>& numbers);
    // Inserts a row with the given values; NOT NULL columns without a default get their type's zero.
    void InsertRow(const QString& table, const QVariantMap& values);
    // Rows of a query as text, one line per row, for comparing the data before and after.
    QStringList RowsText(const QString& sql);
    // The old form of a company schema (tests/core/data/old_form.sql), to run on its connection.
    static QString OldFormScript();
    // Ledger rows of every movement kind over four warehouse codes and a thousand partner codes and
    // products, with their item rows; warehouse 4 and partners 991 to 1000 do not exist and warehouse
    // 2 has no name, so that some rows get no source or target name. The NOT NULL columns the old form
    // has without a default get their type's zero.
    static void FillLedger(DbConnection& db, int rows);

    QString user = QStringLiteral("Rendszergazda");
    QStringList exceptionLog;
    QList<int> events;
    int upgradeRan = -1;

private:
    std::unique_ptr<CompanyFixture> m_company;
    std::unique_ptr<TDatabaseUpgrade> m_upgrade;
};

} // namespace cv::test
