// SPDX-License-Identifier: LicenseRef-Corvantis
// A central data module connected to a fresh company schema and the system schema of the test's own
// database, under a login of the test's own. The schema objects a test needs are created by the test.
#pragma once

#include "core/datamodule/TCegesDM.h"

#include <memory>

namespace cv::test {

class CompanyFixture {
public:
    // Creates the schemas (when missing) and connects; tables are left to the test.
    explicit CompanyFixture(const QString& companySchema = QStringLiteral("cv_szamla_teszt_2026"));
    ~CompanyFixture();

    TCegesDM& dm() { return *m_dm; }
    const QString& login() const { return m_login; }
    const QString& password() const { return m_password; }
    const QString& companySchema() const { return m_schema; }
    // Creates BEALLIT in the company and the system schema, as the settings store expects it.
    void CreateSettingsTables();
    // Creates the system schema's LANGUAGE table (empty), which the windows translate themselves from.
    void CreateLanguageTable();

private:
    std::unique_ptr<TCegesDM> m_dm;
    QString m_schema;
    QString m_login;
    QString m_password;
};

} // namespace cv::test
