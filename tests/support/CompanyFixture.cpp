// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/CompanyFixture.h"

#include "platform/BuildConstants.h"
#include "support/TestEnv.h"

namespace cv::test {

// Prepares the database for a test and connects a data module to it: the constructor makes both
// schemas for one login before any connection is opened with that login, and CreateSettingsTables
// then works through the two open connections.
CompanyFixture::CompanyFixture(const QString& companySchema)
    : m_schema(companySchema)
    , m_login(TestEnv::Instance().DatabaseName() + QStringLiteral("_adm"))
    , m_password(QStringLiteral("Jó;jelszó\"1")) {
    TestEnv& env = TestEnv::Instance();
    env.CreateSchema(m_schema, m_login, m_password);
    env.CreateSchema(build::SystemDatabaseName(), m_login, m_password);
    m_dm = std::make_unique<TCegesDM>();
    m_dm->SetCompanyConnection(env.ServerName(), m_schema, m_login, m_password, build::ProgramIdentifier());
    m_dm->SetCompanyConnected(true);
    m_dm->ReconnectSystemConnections();
}

CompanyFixture::~CompanyFixture() = default;

void CompanyFixture::CreateSettingsTables() {
    // The index makes CIM unique regardless of case, and IF NOT EXISTS lets a second call pass and
    // keep the rows.
    const QString ddl =
        QStringLiteral("CREATE TABLE IF NOT EXISTS BEALLIT (CIM varchar(50) NOT NULL, ERTEK varchar(255));"
                       "CREATE UNIQUE INDEX IF NOT EXISTS BEALLIT_CIM ON BEALLIT (lower(CIM))");
    m_dm->ADOConnection1.exec(ddl);
    m_dm->RendszerConnection.exec(ddl);
}

} // namespace cv::test
