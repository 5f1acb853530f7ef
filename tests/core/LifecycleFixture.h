// SPDX-License-Identifier: LicenseRef-Corvantis
// An installation of the test's own (its roles named after the test's database) with the company
// administration on a connection of its administrator; the events it records are kept.
#pragma once

#include "core/companies/CompanyLifecycle.h"

#include <QList>
#include <QPair>
#include <memory>

namespace cv::test {

class LifecycleFixture {
public:
    explicit LifecycleFixture(const QString& tag);
    ~LifecycleFixture();

    const QString prefix;
    const QString adminPassword = QStringLiteral("Gazda;jelszó\"9");
    const QString sharedPassword = QStringLiteral("Közös-jelszó'1");
    QString systemSchema() const { return prefix + QStringLiteral("_rendszer"); }

    DbConnection& system() { return *m_system; }
    CompanyLifecycle& lifecycle() { return *m_lifecycle; }
    QList<QPair<int, QString>> events;
    QStringList statuses;

    // A connection of the administrator or of an ordinary user working in a schema.
    std::unique_ptr<DbConnection> OpenAsAdmin(const QString& schema, const QString& component = {});
    std::unique_ptr<DbConnection> OpenAsUser(const QString& schema, const QString& component = {});
    // Superuser look-ups with qualified names.
    QVariant Scalar(const QString& sql, const QVariantList& params = {});
    bool SchemaExists(const QString& schema);
    int Rows(const QString& qualifiedTable, const QString& where = {});
    // The installation's language table, which the windows translate themselves from, readable by
    // the administrator.
    void LanguageTable();

private:
    std::unique_ptr<DbConnection> open(const QString& role, const QString& password, const QString& schema,
                                       const QString& component);
    std::unique_ptr<DbConnection> m_system;
    std::unique_ptr<CompanyLifecycle> m_lifecycle;
};

} // namespace cv::test
