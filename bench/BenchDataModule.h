// SPDX-License-Identifier: LicenseRef-Corvantis
// The data module a benchmark's routines reach: every connection and query on the bench's own
// connection, no login user, exceptions not logged.
#pragma once

#include "common/DataModule.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"

namespace cv::bench {

class BenchDataModule : public IDataModule {
public:
    explicit BenchDataModule(DbConnection& connection)
        : m_connection(connection) {}
    DbConnection& CompanyConnection() override { return m_connection; }
    DbConnection& SystemConnection() override { return m_connection; }
    DbQuery& ScratchQuery() override { return m_scratch; }
    DbCommand& ScratchCommand() override { return m_command; }
    DbQuery& CompanySettingQuery() override { return m_settings; }
    DbQuery& SystemSettingQuery() override { return m_settings; }
    DbQuery& LanguageMessageQuery() override { return m_scratch; }
    DbQuery& LanguageFormQuery() override { return m_scratch; }
    DbQuery& SystemScratchQuery() override { return m_scratch; }
    QString LoginUserName() const override { return {}; }
    void WriteExceptionLog(const std::exception&) override {}

private:
    DbConnection& m_connection;
    DbQuery m_scratch{QStringLiteral("EmptyQuery"), &m_connection};
    DbCommand m_command{QStringLiteral("EmptyCommand"), &m_connection};
    DbQuery m_settings{QStringLiteral("Beallit"), &m_connection};
};

} // namespace cv::bench
