// SPDX-License-Identifier: LicenseRef-Corvantis
#include "LifecycleFixture.h"

#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/BuildConstants.h"
#include "support/TestEnv.h"

namespace cv::test {

// Sets up an installation under a prefix made of the test database's name and the tag, then opens
// the administrator's connection to its system schema and builds the company administration on
// that connection. The order matters: the role and schema the connection uses come from the
// installation. The callbacks capture this and append to the fixture's own lists. Look-ups go
// through the superuser's connection instead, so they need qualified names.
LifecycleFixture::LifecycleFixture(const QString& tag)
    : prefix(TestEnv::Instance().DatabaseName() + QLatin1Char('_') + tag) {
    gatekeeper::SetupInstallation(TestEnv::Instance().Admin(),
                                  {prefix, QStringLiteral("_rendszer"), QStringLiteral("Rendszergazda"),
                                   adminPassword, sharedPassword});
    m_system =
        open(gatekeeper::AdminRole(prefix), adminPassword, systemSchema(), QStringLiteral("LifecycleSystem"));
    m_lifecycle = std::make_unique<CompanyLifecycle>(*m_system, prefix);
    m_lifecycle->LogEvent = [this](int id, const QString& remark) { events.append({id, remark}); };
    m_lifecycle->Status = [this](const QString& text) { statuses << text; };
}

// Members go in reverse order of declaration, so m_lifecycle is destroyed before the m_system
// connection it refers to.
LifecycleFixture::~LifecycleFixture() = default;

std::unique_ptr<DbConnection> LifecycleFixture::open(const QString& role, const QString& password,
                                                     const QString& schema, const QString& component) {
    auto c = std::make_unique<DbConnection>(component.isEmpty() ? QStringLiteral("LifecycleConnection")
                                                                : component);
    c->setParams({TestEnv::Instance().ServerName(), schema, role, password, build::ProgramIdentifier()});
    c->open();
    return c;
}

std::unique_ptr<DbConnection> LifecycleFixture::OpenAsAdmin(const QString& schema, const QString& component) {
    return open(gatekeeper::AdminRole(prefix), adminPassword, schema, component);
}

std::unique_ptr<DbConnection> LifecycleFixture::OpenAsUser(const QString& schema, const QString& component) {
    return open(gatekeeper::UserRole(prefix), sharedPassword, schema, component);
}

QVariant LifecycleFixture::Scalar(const QString& sql, const QVariantList& params) {
    return TestEnv::Instance().Admin().scalar(sql, params);
}

// The name is compared as a bound value, so it must be spelled exactly as the catalogue stores it,
// case included.
bool LifecycleFixture::SchemaExists(const QString& schema) {
    return Scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"), {schema}).toInt() ==
           1;
}

// Table and condition become part of the statement, as a table name cannot be bound:
// Rows("x.evek", "ev = 2026") runs SELECT count(*) FROM x.evek WHERE ev = 2026.
int LifecycleFixture::Rows(const QString& qualifiedTable, const QString& where) {
    return Scalar(QStringLiteral("SELECT count(*) FROM ") + qualifiedTable +
                  (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
        .toInt();
}

} // namespace cv::test
