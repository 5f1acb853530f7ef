// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TCompanyCreation.h"

#include "core/CompanySchema.h"
#include "core/SchemaScripts.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/DbConnection.h"

namespace cv {

QString TCompanyCreation::MakeDatabaseName(DbConnection& system, const QString& prefix,
                                           const QString& companyName, int year) {
    QString stem;
    for (const QChar ch : companyName.toLower()) {
        if (stem.size() >= 11)
            break;
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            stem += ch;
    }
    if (stem.isEmpty())
        stem = QStringLiteral("ceg");
    for (int counter = 1;; ++counter) {
        const QString name = QStringLiteral("%1_%2%3_%4").arg(prefix.toLower(), stem).arg(counter).arg(year);
        if (system.scalar(QStringLiteral("SELECT count(*) FROM evek WHERE lower(adatbazis) = ?"), {name})
                .toInt() == 0)
            return name;
    }
}

void TCompanyCreation::GrantCompanyUserRights(DbConnection& c, const QString& prefix, const QString& schema) {
    const QString s = schema.toLower();
    const QString user = gatekeeper::UserRole(prefix);
    const QString admin = gatekeeper::AdminRole(prefix);
    const QString owner = gatekeeper::OwnerRole(prefix);
    for (const QString& name : {s, user, admin, owner})
        if (!DbConnection::IsValidSchemaName(name))
            throw EDbError(MessageText::keyed(QStringLiteral("MSG_ERVENYTELEN_AZONOSITO"), {name}),
                           QStringLiteral("42602"));
    gatekeeper::GrantCompanyRights(c, prefix, s);
    c.exec(
        QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(s, user));
    c.exec(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(s, user));
    c.exec(QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %1 TO %2").arg(s, user));
    // Tables that the upgrades add later, made by the owner role or by the administrator.
    for (const QString& creator : {owner, admin}) {
        c.exec(
            QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA %2 GRANT SELECT, INSERT, UPDATE, "
                           "DELETE ON TABLES TO %3")
                .arg(creator, s, user));
        c.exec(
            QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA %2 GRANT USAGE, SELECT, UPDATE ON "
                           "SEQUENCES TO %3")
                .arg(creator, s, user));
    }
}

QString TCompanyCreation::CreateCompany(DbConnection& system, const QString& prefix,
                                        const QString& companyName, int year) {
    QString schema;
    RunInOneTransaction(system, [&] {
        schema = MakeDatabaseName(system, prefix, companyName, year);
        system.exec(
            QStringLiteral(
                "INSERT INTO cegek (cegnev, lathato, evekszama, utolsomentes) VALUES (?, 1, 1, NULL)"),
            {companyName});
        system.exec(QStringLiteral("INSERT INTO evek (cegnev, ev, lathato, adatbazis) VALUES (?, ?, 1, ?)"),
                    {companyName, year, schema});
        CompanySchema::Create(system, schema, SchemaScripts::BuildMarket(), gatekeeper::OwnerRole(prefix));
        GrantCompanyUserRights(system, prefix, schema);
    });
    return schema;
}

} // namespace cv
