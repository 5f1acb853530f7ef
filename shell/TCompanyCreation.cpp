// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TCompanyCreation.h"

#include "core/companies/CompanyLifecycle.h"

namespace cv {

// The first run's creation is the company administration's silent one: no upgrade (it runs on the
// first entry), no default footer texts, the event recorded by the caller.
namespace {

CompanyLifecycle quietLifecycle(DbConnection& system, const QString& prefix) {
    CompanyLifecycle lifecycle(system, prefix);
    lifecycle.LogEvent = [](int, const QString&) {};
    return lifecycle;
}

} // namespace

QString TCompanyCreation::MakeDatabaseName(DbConnection& system, const QString& prefix,
                                           const QString& companyName, int year) {
    return CompanyLifecycle(system, prefix).MakeDatabaseName(companyName, year);
}

void TCompanyCreation::GrantCompanyUserRights(DbConnection& c, const QString& prefix, const QString& schema) {
    CompanyLifecycle(c, prefix).GrantCompanyUserRights(schema);
}

QString TCompanyCreation::CreateCompany(DbConnection& system, const QString& prefix,
                                        const QString& companyName, int year) {
    CompanyCreation creation;
    creation.companyName = companyName;
    creation.year = year;
    creation.silent = true;
    return quietLifecycle(system, prefix).CreateCompany(creation).schema;
}

} // namespace cv
