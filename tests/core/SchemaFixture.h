// SPDX-License-Identifier: LicenseRef-Corvantis
// A company fixture whose schema has been created in its current form, owned by the fixture's login.
#pragma once

#include "core/schema/CompanySchema.h"
#include "support/CompanyFixture.h"
#include "support/TestEnv.h"

#include <memory>

namespace cv::test {

class SchemaFixture {
public:
    explicit SchemaFixture(const QString& schema, SchemaMarket market = SchemaMarket::Hungarian)
        : company(std::make_unique<CompanyFixture>(schema)) {
        CompanySchema::Create(TestEnv::Instance().Admin(), schema, market, company->login());
    }
    DbConnection& db() { return company->dm().ADOConnection1; }
    const QString& login() const { return company->login(); }

    std::unique_ptr<CompanyFixture> company;
};

} // namespace cv::test
