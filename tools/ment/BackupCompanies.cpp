// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/BackupCompanies.h"

#include "core/companies/CompanyLifecycle.h"
#include "tools/ment/MentRoutines.h"

#include <QSqlQuery>

namespace cv::ment {

// Lists the visible companies from the system schema and finds how many of their year schemas are
// in use. Read() collects the companies first and then calls CountDatabaseSessions for them, which
// takes the schemas from Years() and asks SchemaInUse about them one by one. All of this runs on
// the connection passed in, which has to be open.
bool BackupCompanies::SchemaInUse(DbConnection& system, const QString& schema) {
    return !CompanyLifecycle::SchemaSessions(system, schema, OwnApplicationName()).isEmpty();
}

QList<QPair<int, QString>> BackupCompanies::Years(DbConnection& system, const QString& companyName) {
    QList<QPair<int, QString>> years;
    QSqlQuery q = system.exec(QStringLiteral("SELECT ev, adatbazis FROM evek WHERE cegnev = ? ORDER BY ev"),
                              {companyName});
    while (q.next())
        years.append({q.value(0).toInt(), q.value(1).toString().trimmed().toLower()});
    return years;
}

// An error ends the count silently: if the first of three years is in use and the check of the
// second throws, the result is 1 and the third is not asked. A low number is therefore no proof
// that nobody works there.
int BackupCompanies::CountDatabaseSessions(DbConnection& system, const QString& companyName) {
    int count = 0;
    try {
        if (companyName.isEmpty())
            return SchemaInUse(system, system.schema()) ? 1 : 0;
        for (const auto& year : Years(system, companyName))
            if (SchemaInUse(system, year.second))
                ++count;
    } catch (const std::exception&) {
        // The count reached so far.
    }
    return count;
}

QList<CompanyRecord> BackupCompanies::Read(DbConnection& system) {
    QList<CompanyRecord> companies;
    QSqlQuery q = system.exec(
        QStringLiteral("SELECT c.cegnev, c.evekszama, c.utolsomentes, (SELECT count(*) FROM evek e WHERE "
                       "e.cegnev = c.cegnev) FROM cegek c WHERE c.lathato <> 0 ORDER BY c.cegnev"));
    while (q.next()) {
        CompanyRecord c;
        c.companyName = q.value(0).toString();
        // A stored evekszama wins even when it is 0; null falls back to the number of evek rows.
        c.yearCount = q.value(1).isNull() ? q.value(3).toInt() : q.value(1).toInt();
        if (!q.value(2).isNull())
            c.lastBackup = FormatDottedDateTime(q.value(2).toDateTime());
        companies << c;
    }
    for (CompanyRecord& c : companies)
        c.sessionCount = CountDatabaseSessions(system, c.companyName);
    return companies;
}

} // namespace cv::ment
