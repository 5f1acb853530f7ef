// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/RestoreRun.h"

#include "common/TNetworkRoutines.h"
#include "core/schema/CompanySchema.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "modules/journal/JournalSchema.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/Errors.h"
#include "platform/LocalServer.h"
#include "platform/RunInTransaction.h"
#include "tools/ment/BackupCompanies.h"
#include "tools/ment/MentArchive.h"
#include "tools/ment/MentTexts.h"
#include "tools/ment/PgTools.h"
#include "tools/ment/RestoreRefused.h"
#include "tools/ment/StagedForm.h"
#include "tools/ment/StagedLoad.h"
#include "tools/ment/StagedSchema.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

namespace cv::ment {

namespace {

QString errorText(const std::exception& e) {
    if (const auto* own = dynamic_cast<const ECorvantis*>(&e))
        return own->message();
    return QString::fromLocal8Bit(e.what());
}

// The attribute values of a folder and of a volume label: no file of the data folder.
constexpr qint32 kDirectoryAttribute = 0x10;
constexpr qint32 kVolumeLabelAttribute = 0x08;

// The time limit of every statement of a run.
int g_statementLimit = 30 * 60 * 1000;

// A table whose stored data passes this (some thousand item rows, packed) gets its keys and indexes
// after its rows: each built once from the rows costs less than keeping it up row by row.
constexpr qint64 kLargeData = 16 << 10;

// Whether a failure of the server is a statement or a lock that passed the time limit.
bool pastTimeLimit(const std::exception& e) {
    const auto* db = dynamic_cast<const EDbError*>(&e);
    return db && (db->sqlState() == QLatin1String("57014") || db->sqlState() == QLatin1String("55P03"));
}

// A target as the user knows it.
QString displayOf(const RestoreTarget& t) {
    return t.kind == RestoreTarget::System ? QStringLiteral("Rendszeradatbázis")
                                           : t.company + QStringLiteral(", ") + QString::number(t.year);
}

bool schemaExists(DbConnection& c, const QString& schema) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"), {schema}).toInt() >
           0;
}

void requirePlain(const QString& name) {
    if (!DbConnection::IsValidSchemaName(name))
        throw ECorvantis(Message(QStringLiteral("MSG_MENTES_SERULT"), {name}));
}

// The data folder of the installation, whose session folder the programs watch.
QString dataFolderOf(const InstalledProgram& program) {
    if (!program.programFolder.isEmpty())
        return QDir::fromNativeSeparators(program.programFolder) + QStringLiteral("/Adatok");
    return AppPaths::dataFolder();
}

// The grants of the installation's system schema, as statements for the schema of the same name that
// replaces it: for every table, column, sequence, view and the schema itself that the new one has as
// well, and the schema's default privileges but those of routines. The grants of routines are kept
// with the routine they name: only the program's own routines, which the swap makes anew, get them.
struct SystemGrants {
    QStringList statements;
    QList<QPair<QString, QString>> routines; // (the routine's signature, the grant)
};

SystemGrants systemGrants(DbConnection& c, const QString& schema, const QString& staging) {
    SystemGrants result;
    QStringList& grants = result.statements;
    const QString grantee =
        QStringLiteral("CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE quote_ident(r.rolname) END");
    QSqlQuery rel = c.exec(
        QStringLiteral(
            "SELECT format('GRANT %s ON %s %I.%I TO %s', a.privilege_type, CASE WHEN c.relkind = 'S' THEN "
            "'SEQUENCE' ELSE 'TABLE' END, n.nspname, c.relname, %1) FROM pg_class c JOIN pg_namespace n ON "
            "n.oid = c.relnamespace CROSS JOIN LATERAL aclexplode(c.relacl) a LEFT JOIN pg_roles r ON r.oid "
            "= a.grantee WHERE n.nspname = ? AND EXISTS (SELECT 1 FROM pg_class c2 JOIN pg_namespace n2 ON "
            "n2.oid = c2.relnamespace WHERE n2.nspname = ? AND c2.relname = c.relname AND c2.relkind = "
            "c.relkind)")
            .arg(grantee),
        {schema, staging});
    while (rel.next())
        grants << rel.value(0).toString();
    QSqlQuery col = c.exec(
        QStringLiteral(
            "SELECT format('GRANT %s (%I) ON TABLE %I.%I TO %s', a.privilege_type, t.attname, n.nspname, "
            "c.relname, %1) FROM pg_attribute t JOIN pg_class c ON c.oid = t.attrelid JOIN pg_namespace n "
            "ON n.oid = c.relnamespace CROSS JOIN LATERAL aclexplode(t.attacl) a LEFT JOIN pg_roles r ON "
            "r.oid = a.grantee WHERE n.nspname = ? AND t.attacl IS NOT NULL AND EXISTS (SELECT 1 FROM "
            "pg_attribute t2 JOIN pg_class c2 ON c2.oid = t2.attrelid JOIN pg_namespace n2 ON n2.oid = "
            "c2.relnamespace WHERE n2.nspname = ? AND c2.relname = c.relname AND t2.attname = t.attname)")
            .arg(grantee),
        {schema, staging});
    while (col.next())
        grants << col.value(0).toString();
    // Routines: what the new schema's routines allow by default (PUBLIC) is taken away first.
    grants << QStringLiteral("REVOKE ALL ON ALL FUNCTIONS IN SCHEMA %1 FROM PUBLIC").arg(schema);
    QSqlQuery fn = c.exec(
        QStringLiteral(
            "SELECT p.oid::regprocedure::text, format('GRANT %s ON FUNCTION %I.%I(%s) TO %s', "
            "a.privilege_type, n.nspname, p.proname, "
            "pg_get_function_identity_arguments(p.oid), %1) FROM pg_proc p JOIN pg_namespace n ON n.oid = "
            "p.pronamespace CROSS JOIN LATERAL aclexplode(coalesce(p.proacl, acldefault('f', p.proowner))) "
            "a LEFT JOIN pg_roles r ON r.oid = a.grantee WHERE n.nspname = ? AND p.prokind IN ('f', 'p')")
            .arg(grantee),
        {schema});
    while (fn.next())
        result.routines.append({fn.value(0).toString(), fn.value(1).toString()});
    QSqlQuery ns =
        c.exec(QStringLiteral("SELECT format('GRANT %s ON SCHEMA %I TO %s', a.privilege_type, n.nspname, %1) "
                              "FROM pg_namespace n CROSS JOIN LATERAL aclexplode(n.nspacl) a LEFT JOIN "
                              "pg_roles r ON r.oid = a.grantee WHERE n.nspname = ?")
                   .arg(grantee),
               {schema});
    while (ns.next())
        grants << ns.value(0).toString();
    QSqlQuery def = c.exec(
        QStringLiteral(
            "SELECT format('ALTER DEFAULT PRIVILEGES FOR ROLE %I IN SCHEMA %I GRANT %s ON %s TO %s', "
            "o.rolname, n.nspname, a.privilege_type, CASE d.defaclobjtype WHEN 'r' THEN 'TABLES' WHEN 'S' "
            "THEN 'SEQUENCES' WHEN 'f' THEN 'FUNCTIONS' WHEN 'T' THEN 'TYPES' ELSE 'SCHEMAS' END, %1) FROM "
            "pg_default_acl d JOIN pg_namespace n ON n.oid = d.defaclnamespace JOIN pg_roles o ON o.oid = "
            "d.defaclrole CROSS JOIN LATERAL aclexplode(d.defaclacl) a LEFT JOIN pg_roles r ON r.oid = "
            "a.grantee WHERE n.nspname = ? AND d.defaclobjtype <> 'f'")
            .arg(grantee),
        {schema});
    while (def.next())
        grants << def.value(0).toString();
    return result;
}

} // namespace

void RestoreRun::SetStatementLimit(int milliseconds) {
    g_statementLimit = milliseconds > 0 ? milliseconds : 30 * 60 * 1000;
}

RestoreRun::RestoreRun(RestoreRequest request)
    : m_request(std::move(request)) {}

RestoreRun::~RestoreRun() = default;

void RestoreRun::status(const QString& key, const QVariantList& args) const {
    if (Status)
        Status(Format(key, args));
}

void RestoreRun::report(const MessageText& text) const {
    if (ReportMessage)
        ReportMessage(text);
}

int RestoreRun::dropInterruptedStaging() {
    int dropped = 0;
    QSqlQuery q =
        m_system->exec(QStringLiteral("SELECT nspname FROM pg_namespace WHERE starts_with(nspname, ?) AND "
                                      "obj_description(oid, 'pg_namespace') = ? ORDER BY nspname"),
                       {StagingPrefix(m_prefix), StagingMark()});
    QStringList schemas;
    while (q.next())
        schemas << q.value(0).toString();
    for (const QString& schema : schemas) {
        if (!DbConnection::IsValidSchemaName(schema))
            continue;
        RunInTransaction(*m_system, [&] {
            // A restore still running holds its staging schemas.
            if (!m_system
                     ->scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock(?, hashtext(?))"),
                              {DbConnection::kSchemaUseLockClass, schema})
                     .toBool())
                return;
            m_system->exec(QStringLiteral("SET LOCAL client_min_messages = warning; DROP SCHEMA %1 CASCADE")
                               .arg(schema));
            ++dropped;
        });
    }
    return dropped;
}

QList<RestoreTarget> RestoreRun::plan() {
    const RestoreSource& source = m_request.source;
    QList<RestoreTarget> targets;
    QStringList planned;
    auto rebase = [&](const QString& schema) {
        const QString from = source.manifest.prefix.toLower() + QLatin1Char('_');
        return schema.startsWith(from) ? m_prefix + schema.mid(from.size() - 1) : schema;
    };
    if (m_request.reinstall) {
        RestoreTarget system;
        system.set = source.manifest.SystemSet();
        system.kind = RestoreTarget::System;
        system.schema = m_request.program.systemDatabase.toLower();
        targets << system;
        planned << system.schema;
    }
    // The installation's companies by the restore's comparison of names.
    QHash<QString, QString> installed;
    QSqlQuery companies = m_system->exec(QStringLiteral("SELECT cegnev FROM cegek"));
    while (companies.next())
        installed.insert(CompanyKey(companies.value(0).toString()), companies.value(0).toString());
    for (const QString& company : m_request.companies) {
        for (const BackupSet* set : source.SetsOf(company)) {
            if (cancelled())
                throw EAbort(MessageText(QString()));
            RestoreTarget t;
            t.set = set;
            t.year = set->year;
            if (m_request.reinstall) {
                // The restored system schema names it, with the installation's prefix.
                t.company = set->company;
                t.schema = rebase(set->schema);
            } else if (installed.contains(CompanyKey(company))) {
                t.company = installed.value(CompanyKey(company));
                for (const auto& [year, schema] : BackupCompanies::Years(*m_system, t.company))
                    if (year == set->year)
                        t.schema = schema;
                t.kind = t.schema.isEmpty() ? RestoreTarget::NewYear : RestoreTarget::ExistingYear;
                if (t.schema.isEmpty())
                    t.schema = m_lifecycle->MakeDatabaseName(t.company, t.year);
            } else {
                // A company the installation does not know: one of its companies of that year.
                QStringList names;
                QStringList schemas;
                QSqlQuery q = m_system->exec(
                    QStringLiteral("SELECT cegnev, adatbazis FROM evek WHERE ev = ? ORDER BY cegnev"),
                    {set->year});
                while (q.next()) {
                    names << q.value(0).toString();
                    schemas << q.value(1).toString().trimmed().toLower();
                }
                const int chosen =
                    names.isEmpty() || !ChooseTarget ? -1 : ChooseTarget(set->company, set->year, names);
                if (chosen < 0 || chosen >= names.size()) {
                    report(Message(QStringLiteral("MSG_NEM_TOLTOTTE_VISSZA"),
                                   {set->company, QString::number(set->year)}));
                    continue;
                }
                t.kind = RestoreTarget::ChosenCompany;
                t.company = names[chosen];
                t.schema = schemas[chosen];
            }
            requirePlain(t.schema);
            // One set per schema: a second set for a schema already planned is not restored.
            if (planned.contains(t.schema)) {
                report(Message(QStringLiteral("MSG_NEM_TOLTOTTE_VISSZA"),
                               {set->company, QString::number(set->year)}));
                continue;
            }
            planned << t.schema;
            targets << t;
        }
    }
    int n = 0;
    for (RestoreTarget& t : targets) {
        do
            t.staging = StagingPrefix(m_prefix) + QString::number(++n);
        while (schemaExists(*m_system, t.staging));
        requirePlain(t.staging);
    }
    return targets;
}

void RestoreRun::stage(RestoreTarget& target, MentArchiver& archive) {
    requirePlain(target.set->schema);
    const QString set = target.set->entries.value(0);
    // A statement of the staging past its time limit (a lock waited for as long) refuses the set.
    try {
        stageSet(target, archive, set);
    } catch (const std::exception& e) {
        if (pastTimeLimit(e))
            throw ERestoreRefused(Message(QStringLiteral("MSG_VISSZATOLTES_IDOKORLAT"), {set}));
        throw;
    }
}

void RestoreRun::stageSet(RestoreTarget& target, MentArchiver& archive, const QString& set) {
    // Held for the run, so that another restore does not take it for a leftover.
    m_system->exec(QStringLiteral("SELECT pg_advisory_lock_shared(?, hashtext(?))"),
                   {DbConnection::kSchemaUseLockClass, target.staging});
    target.held = true;
    // The schema belongs to the restore's role, which has no right on anything else; marked at once,
    // so that a run killed from here on leaves it for the next one to drop.
    m_system->exec(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2; COMMENT ON SCHEMA %1 IS '%3'")
                       .arg(target.staging, m_restoreRole, StagingMark()));
    const bool system = target.kind == RestoreTarget::System;
    const bool older = target.set->buildNo.toInt() < build::Version().build;
    const qsizetype index = target.set - m_request.source.manifest.sets.constData();
    const DumpTables* checked = index >= 0 && index < m_contents.size() ? &m_contents[index] : nullptr;
    RunInTransaction(*m_system, [&] {
        // The system schema's form is the installation's own, read as the administrator.
        const QStringList systemForm =
            system ? StagedForm::SystemDefinitions(*m_system, m_request.program.systemDatabase.toLower())
                   : QStringList();
        // A staging lost with the server is a leftover the next run drops, and the swap's commit
        // makes everything before it durable: this commit need not wait for the disk.
        m_system->exec(
            QStringLiteral(
                "SET LOCAL synchronous_commit = off; SET LOCAL ROLE %1; SET LOCAL search_path = %2")
                .arg(m_restoreRole, target.staging));
        StagedLoad load(*m_system, target.set->schema, target.staging, set);
        load.Cancelled = Cancelled;
        load.MakeForm = [&](const DumpTables& dump) {
            StagedForm form = system ? StagedForm::System(*m_system, target.staging, systemForm)
                                     : StagedForm::Company(*m_system, target.staging, dump, older);
            QSet<QString> large;
            for (const QString& table : dump.DataTables())
                if (!checked || checked->DataSize(table) > kLargeData)
                    large.insert(table);
            form.Defer(*m_system, large);
            return form;
        };
        if (!archive.ReadEntries(target.set->entries,
                                 [&](const quint8* data, qsizetype n) { load.Feed(data, n); }))
            throw ECorvantis(Message(QStringLiteral("MSG_MENTES_SERULT"), {set}));
        load.Finish();
        target.archiveCode = load.Dump().Code();
    });
}

QString RestoreRun::referenceScratch() const {
    const QString scratch = StagingPrefix(m_prefix) + QStringLiteral("minta");
    requirePlain(scratch);
    return scratch;
}

const QSet<QString>& RestoreRun::companyCode() {
    if (!m_companyCode)
        m_companyCode = StagedSchema::CompanyCode(*m_system, referenceScratch());
    return *m_companyCode;
}

void RestoreRun::makeSystemObjects(const QString& systemSchema) {
    DbConnection& c = *m_system;
    c.exec(QStringLiteral("SET LOCAL search_path = %1").arg(systemSchema));
    gatekeeper::ApplySystemRoutines(c, m_prefix, systemSchema);
    // The event log's views and routines, as its upgrade makes them where they are missing.
    journal::JournalSchema(c, m_prefix).Upgrade();
}

bool RestoreRun::resolveSessions(const QString& schema, const QString& display, bool systemSchema,
                                 bool& skipped) {
    skipped = false;
    if (!schemaExists(*m_system, schema))
        return true;
    // The tool's own connections left over from earlier end without a question.
    for (const CompanyLifecycle::SchemaSession& s : CompanyLifecycle::SchemaSessions(*m_system, schema))
        if (s.application == OwnApplicationName()) {
            try {
                m_system->exec(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {s.pid});
            } catch (const std::exception&) {
            }
        }
    bool go = false;
    for (;;) {
        const QList<CompanyLifecycle::SchemaSession> sessions =
            CompanyLifecycle::SchemaSessions(*m_system, schema, OwnApplicationName());
        if (sessions.isEmpty())
            return true;
        const BlockingAnswer answer =
            AskBlocking ? AskBlocking(display, sessions.first()) : BlockingAnswer::Exit;
        switch (answer) {
        case BlockingAnswer::Retry:
            break;
        case BlockingAnswer::Terminate:
            try {
                if (m_system
                        ->scalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"),
                                 {sessions.first().pid})
                        .toBool())
                    go = true;
            } catch (const std::exception& e) {
                if (ShowError)
                    ShowError(Message(QStringLiteral("MSG_FOLYAMAT_NEM_SZUNTETHETO_MEG"), {errorText(e)}));
            }
            break;
        case BlockingAnswer::Skip:
            if (!ConfirmSkip || ConfirmSkip(systemSchema)) {
                skipped = !go;
                return true;
            }
            break;
        case BlockingAnswer::Exit:
            return false;
        }
    }
}

void RestoreRun::installCompany(RestoreTarget& t) {
    DbConnection& c = *m_system;
    const QString systemSchema = m_request.program.systemDatabase.toLower();
    if (schemaExists(c, t.schema))
        c.exec(
            QStringLiteral("SET LOCAL client_min_messages = warning; DROP SCHEMA %1 CASCADE").arg(t.schema));
    if (t.kind == RestoreTarget::NewYear &&
        c.scalar(QStringLiteral("SELECT count(*) FROM evek WHERE lower(adatbazis) = ?"), {t.schema}).toInt() >
            0)
        throw ERestoreRefused(Message(QStringLiteral("MSG_CEL_HASZNALATBA_VETTEK"), {displayOf(t)}));
    c.exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(t.staging, t.schema));
    c.exec(QStringLiteral("COMMENT ON SCHEMA %1 IS NULL").arg(t.schema));
    // The archive's code was never staged: the schema gets the program's routines, views and
    // triggers of this build, whatever build the backup names. Tables of an older build may lack
    // columns a view of this build reads; such a schema is left without them, and the upgrade of its
    // first entry, which starts from the schema's stored build, makes them.
    {
        Savepoint objects(c);
        try {
            c.exec(QStringLiteral("SET LOCAL ROLE %1").arg(gatekeeper::OwnerRole(m_prefix)));
            c.exec(QStringLiteral("SET LOCAL search_path = %1").arg(t.schema));
            c.exec(QStringLiteral("SET LOCAL check_function_bodies = off"));
            CompanySchema::CreateServerObjects(c);
            objects.release();
        } catch (const std::exception& e) {
            objects.rollback();
            if (t.set->buildNo.toInt() >= build::Version().build || pastTimeLimit(e))
                throw;
            t.codeByUpgrade = true;
        }
        c.exec(QStringLiteral("RESET ROLE"));
        c.exec(QStringLiteral("RESET check_function_bodies"));
        c.exec(QStringLiteral("SET LOCAL search_path = %1").arg(systemSchema));
    }
    m_lifecycle->GrantCompanyUserRights(t.schema);
    if (t.kind == RestoreTarget::NewYear) {
        c.exec(QStringLiteral("INSERT INTO evek (cegnev, ev, lathato, adatbazis) VALUES (?, ?, 1, ?)"),
               {t.company, t.year, t.schema});
        c.exec(QStringLiteral("UPDATE cegek SET evekszama = coalesce(evekszama, 0) + 1 WHERE cegnev = ?"),
               {t.company});
    }
}

void RestoreRun::swap(QList<RestoreTarget>& targets) {
    requirePlain(m_request.program.systemDatabase.toLower());
    // A swap that passes the time limit (a lock someone holds, say) is rolled back whole.
    try {
        swapInTransaction(targets);
    } catch (const std::exception& e) {
        if (pastTimeLimit(e))
            throw ERestoreRefused(Message(QStringLiteral("MSG_CSERE_IDOKORLAT")));
        throw;
    }
}

void RestoreRun::swapInTransaction(QList<RestoreTarget>& targets) {
    DbConnection& c = *m_system;
    const QString systemSchema = m_request.program.systemDatabase.toLower();
    // Somebody who entered a target after its sessions were dealt with stops the swap.
    auto lockOrRefuse = [&](const QString& schema, const QString& display) {
        if (!c.scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock(?, hashtext(?))"),
                      {DbConnection::kSchemaUseLockClass, schema})
                 .toBool())
            throw ERestoreRefused(Message(QStringLiteral("MSG_CEL_HASZNALATBA_VETTEK"), {display}));
    };
    RunInTransaction(c, [&] {
        c.exec(QStringLiteral("LOCK TABLE cegek, evek IN SHARE ROW EXCLUSIVE MODE"));
        for (const RestoreTarget& t : targets)
            lockOrRefuse(t.schema, displayOf(t));
        // What the restore's role made, the staged schemas, becomes the installation's owner's: the
        // schemas first, since the new owner of a table must be allowed to create in its schema.
        const QString owner = gatekeeper::OwnerRole(m_prefix);
        for (const RestoreTarget& t : targets)
            c.exec(QStringLiteral("ALTER SCHEMA %1 OWNER TO %2").arg(t.staging, owner));
        c.exec(QStringLiteral("REASSIGN OWNED BY %1 TO %2").arg(m_restoreRole, owner));
        for (RestoreTarget& t : targets) {
            if (t.kind != RestoreTarget::System)
                continue;
            // The first restore after a reinstallation: the installation's companies go, the system
            // schema of the backup comes with the installation's grants.
            const SystemGrants grants = systemGrants(c, systemSchema, t.staging);
            QList<QPair<QString, QString>> years;
            QSqlQuery q = c.exec(QStringLiteral(
                "SELECT lower(trim(adatbazis)), min(cegnev || ', ' || ev) FROM evek GROUP BY 1 ORDER BY 1"));
            while (q.next())
                years.append({q.value(0).toString(), q.value(1).toString()});
            for (const auto& [schema, display] : years) {
                if (!DbConnection::IsValidSchemaName(schema) || !schemaExists(c, schema))
                    continue;
                lockOrRefuse(schema, display);
                c.exec(QStringLiteral("SET LOCAL client_min_messages = warning; DROP SCHEMA %1 CASCADE")
                           .arg(schema));
            }
            c.exec(QStringLiteral("SET LOCAL client_min_messages = warning; DROP SCHEMA %1 CASCADE")
                       .arg(systemSchema));
            c.exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(t.staging, systemSchema));
            c.exec(QStringLiteral("COMMENT ON SCHEMA %1 IS NULL").arg(systemSchema));
            // The archive's code was dropped while staged: the program's own routines and views are
            // made from this build before any statement below runs on the restored tables, whatever
            // build the backup names. The installation's grants come after them.
            makeSystemObjects(systemSchema);
            for (const QString& grant : grants.statements)
                c.exec(grant);
            for (const auto& [routine, grant] : grants.routines)
                if (!c.scalar(QStringLiteral("SELECT to_regprocedure(?) IS NULL"), {routine}).toBool())
                    c.exec(grant);
            // The administrator logs in with the password he gave this program.
            c.exec(QStringLiteral("UPDATE %1.felhasznalok SET password = ? WHERE lower(username) = lower(?)")
                       .arg(systemSchema),
                   {gatekeeper::StoredPasswordDigest(m_request.password), m_request.administratorName});
            const QString from = m_request.source.manifest.prefix.toLower();
            if (!from.isEmpty() && from != m_prefix)
                c.exec(QStringLiteral("UPDATE %1.evek SET adatbazis = ? || substr(lower(adatbazis), ?) WHERE "
                                      "starts_with(lower(adatbazis), ?)")
                           .arg(systemSchema),
                       {m_prefix, from.size() + 1, from + QLatin1Char('_')});
        }
        for (RestoreTarget& t : targets)
            if (t.kind != RestoreTarget::System)
                installCompany(t);
        if (m_request.reinstall) {
            // Years whose schema the backup did not bring, and companies left without years, go.
            c.exec(
                QStringLiteral("DELETE FROM %1.evek e WHERE NOT EXISTS (SELECT 1 FROM pg_namespace n WHERE "
                               "n.nspname = lower(trim(e.adatbazis)))")
                    .arg(systemSchema));
            c.exec(QStringLiteral(
                       "DELETE FROM %1.cegek c WHERE NOT EXISTS (SELECT 1 FROM %1.evek e WHERE e.cegnev = "
                       "c.cegnev)")
                       .arg(systemSchema));
        }
    });
}

void RestoreRun::prepareRestoreRole() {
    m_restoreRole = gatekeeper::RestoreRole(m_prefix);
    requirePlain(m_restoreRole);
    if (!gatekeeper::RestoreRoleExists(*m_system, m_prefix)) {
        // An installation made before the restore had a role of its own: the embedded server's
        // administrator makes it; a shared server's administrator has to.
        const QString server = m_request.program.server;
        if (!LocalServer::isLocalServerName(server))
            throw ERestoreRefused(Message(QStringLiteral("MSG_NINCS_VISSZATOLTO_SZEREP"), {m_restoreRole}));
        DbConnection admin(QStringLiteral("MentesSzerep"));
        admin.setParams(
            {server, QStringLiteral("master"), LocalServer::superuser(), QString(), OwnApplicationName()});
        admin.open();
        RunInTransaction(admin, [&] { gatekeeper::CreateRestoreRole(admin, m_prefix); });
    }
    // Nobody logs in as the role: the run takes it on inside its own transactions. A password an
    // earlier build gave it, and its own settings, go.
    RunInTransaction(*m_system, [&] {
        m_system->exec(QStringLiteral("SET LOCAL ROLE %1").arg(m_restoreRole));
        m_system->exec(QStringLiteral("ALTER ROLE %1 RESET ALL").arg(m_restoreRole));
        m_system->exec(QStringLiteral("ALTER ROLE %1 PASSWORD NULL").arg(m_restoreRole));
    });
}

void RestoreRun::replaceDataFiles(const QString& workFolder) {
    // The data folder's own files of the archive ("Adatok\<name>"), extracted into the work folder
    // first, then each put in place of the program's file whole; one that cannot be written leaves the
    // program's file as it was, and the next one follows.
    const QString target = dataFolderOf(m_request.program);
    try {
        MentArchiver reader;
        m_request.source.Configure(reader);
        reader.SetFileName(m_request.source.archivePath);
        reader.SetExtractPath(workFolder);
        reader.OnExtractFile = [](archive::TArchiverRoot&, const archive::TFileEntry& entry, QString&,
                                  bool& accept) {
            const QStringList parts = entry.Name.split(QLatin1Char('\\'));
            accept = !entry.isFolder() && parts.size() == 2 &&
                     parts[0].compare(QStringLiteral("Adatok"), Qt::CaseInsensitive) == 0 &&
                     entry.Attr != kDirectoryAttribute && entry.Attr != kVolumeLabelAttribute;
        };
        reader.ExtractFiles();
        reader.Close();
    } catch (const std::exception&) {
        // The databases are restored; what could not be read is left as the program has it.
        return;
    }
    const QDir extracted(workFolder + QStringLiteral("/Adatok"));
    for (const QFileInfo& file : extracted.entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile source(file.filePath());
        const QString to = target + QLatin1Char('/') + file.fileName();
        // A file the program has keeps its mode; one the backup brings anew may hold business data
        // and is readable by its owner alone, whatever the umask.
        const bool anew = !QFileInfo::exists(to);
        QSaveFile copy(to);
        if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly) ||
            (anew && !copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)))
            continue;
        bool written = true;
        while (written && !source.atEnd()) {
            const QByteArray block = source.read(1 << 16);
            written = !block.isEmpty() && copy.write(block) == block.size();
        }
        if (written) {
            copy.setFileTime(file.lastModified(), QFileDevice::FileModificationTime);
            copy.commit();
        } else {
            copy.cancelWriting();
        }
    }
}

void RestoreRun::dropStaging(const QList<RestoreTarget>& targets) {
    if (!m_system || !m_system->isOpen())
        return;
    for (const RestoreTarget& t : targets) {
        // A target whose staging had not begun has nothing to drop.
        if (!t.held || t.staging.isEmpty() || !DbConnection::IsValidSchemaName(t.staging))
            continue;
        try {
            m_system->exec(
                QStringLiteral("SET client_min_messages = warning; DROP SCHEMA IF EXISTS %1 CASCADE; "
                               "RESET client_min_messages")
                    .arg(t.staging));
            m_system->exec(QStringLiteral("SELECT pg_advisory_unlock_shared(?, hashtext(?))"),
                           {DbConnection::kSchemaUseLockClass, t.staging});
        } catch (const std::exception&) {
            // Left for the next restore, which drops what nobody holds.
        }
    }
}

RestoreOutcome RestoreRun::Run() {
    RestoreOutcome outcome;
    const RestoreRequest& r = m_request;
    m_prefix = r.program.prefix().toLower();
    // The archive's key was asked once for the whole run; it is not kept after it.
    const auto forgetKey = qScopeGuard([&] { r.source.ForgetKey(); });
    QList<RestoreTarget> targets;
    status(QStringLiteral("rsVisszatoltesElokeszitese"));
    QTemporaryDir work;
    TNetworkRoutines network;
    try {
        if (m_prefix.isEmpty() || !DbConnection::IsValidSchemaName(r.program.systemDatabase.toLower()))
            throw ECorvantis(Message(QStringLiteral("MSG_NEM_TALALHATO_RENDSZERADAT")));
        // No program of the installation starts while the restore works.
        QString reason;
        if (!network.HoldActiveLock(TNetworkRoutines::SessionFolder(dataFolderOf(r.program)), &reason)) {
            outcome.error = Message(QStringLiteral("MSG_MASIK_MUVELET_FUT"), {reason});
            return outcome;
        }
        status(QStringLiteral("rsKapcsolodasFolyamatban"));
        m_system = std::make_unique<DbConnection>(QStringLiteral("MentesVisszatoltes"));
        m_system->setCommandTimeout(0);
        m_system->setParams(
            {r.program.server, r.program.systemDatabase, r.login, r.password, OwnApplicationName()});
        m_system->open();
        // Every statement of the run has its time limit, a lock its wait.
        m_system->exec(QStringLiteral("SET statement_timeout = %1; SET lock_timeout = %2")
                           .arg(g_statementLimit)
                           .arg(std::min(g_statementLimit, 60 * 1000)));
        m_lifecycle = std::make_unique<CompanyLifecycle>(*m_system, m_prefix);
        m_tools = std::make_unique<PgTools>(PgTarget{r.program.server, r.login, r.password}, work.path());
        prepareRestoreRole();
        dropInterruptedStaging();

        status(QStringLiteral("rsVisszatoltesElokeszitese"));
        MessageText error;
        if (!r.source.Verify(*m_tools, error, Cancelled, &m_contents)) {
            outcome.result = cancelled() ? RestoreResult::Cancelled : RestoreResult::Failed;
            outcome.error = error;
            return outcome;
        }
        if (r.reinstall && !r.source.manifest.SystemSet()) {
            outcome.error = Message(QStringLiteral("MSG_NINCS_RENDSZER_HALMAZ"));
            return outcome;
        }
        if (!r.source.CheckServer(*m_system, error)) {
            outcome.error = error;
            return outcome;
        }
        targets = plan();
        if (targets.isEmpty()) {
            outcome.error = Message(QStringLiteral("MSG_SIKERTELEN_VISSZATOLTES"));
            return outcome;
        }

        MentArchiver archive;
        r.source.Configure(archive);
        archive.SetFileName(r.source.archivePath);
        for (int i = 0; i < targets.size(); ++i) {
            RestoreTarget& t = targets[i];
            if (Progress)
                Progress(i, int(targets.size()) + 1);
            if (t.kind == RestoreTarget::System)
                status(QStringLiteral("rsRendszerDBVisszatoltese"));
            else
                status(QStringLiteral("rsCegVisszatoltese"),
                       {t.company + QLatin1Char(' ') + QString::number(t.year)});
            stage(t, archive);
            if (cancelled())
                throw EAbort(MessageText(QString()));
        }
        archive.Close();

        // The sessions on what the swap replaces.
        QStringList checked;
        auto resolve = [&](const QString& schema, const QString& display, bool systemSchema) {
            bool skipped = false;
            if (!resolveSessions(schema, display, systemSchema, skipped))
                throw EAbort(MessageText(QString()));
            return skipped;
        };
        if (r.reinstall) {
            QSqlQuery q = m_system->exec(
                QStringLiteral("SELECT cegnev, lower(trim(adatbazis)) FROM evek ORDER BY cegnev, ev"));
            QList<QPair<QString, QString>> years;
            while (q.next())
                years.append({q.value(0).toString(), q.value(1).toString()});
            for (const auto& [company, schema] : years)
                if (resolve(schema, company, false))
                    throw EAbort(MessageText(QString()));
        }
        for (qsizetype i = targets.size() - 1; i >= 0; --i) {
            RestoreTarget& t = targets[i];
            const bool system = t.kind == RestoreTarget::System;
            if (resolve(t.schema, system ? QStringLiteral("Rendszeradatbázis") : t.company, system)) {
                // Skipped: the set is not restored, and without the system schema nothing is.
                if (system)
                    throw EAbort(MessageText(QString()));
                dropStaging({t});
                report(
                    Message(QStringLiteral("MSG_NEM_TOLTOTTE_VISSZA"), {t.company, QString::number(t.year)}));
                targets.removeAt(i);
            }
        }
        if (targets.isEmpty()) {
            outcome.error = Message(QStringLiteral("MSG_SIKERTELEN_VISSZATOLTES"));
            return outcome;
        }
        status(QStringLiteral("rsClearSystemDatabase"));
        swap(targets);
        if (Progress)
            Progress(int(targets.size()) + 1, int(targets.size()) + 1);
        for (const RestoreTarget& t : targets)
            m_system->exec(QStringLiteral("SELECT pg_advisory_unlock_shared(?, hashtext(?))"),
                           {DbConnection::kSchemaUseLockClass, t.staging});
        outcome.result = RestoreResult::Succeeded;
        outcome.restored = targets;
        // The archive's code that the program does not make was left out: the user is told. A
        // set of an older build whose code comes with its upgrade gets the program's code then.
        for (const RestoreTarget& t : targets) {
            const QStringList made = StagedSchema::Code(*m_system, t.schema);
            QStringList left;
            for (const QString& object : t.archiveCode)
                if (!made.contains(object) && !(t.codeByUpgrade && companyCode().contains(object)) &&
                    left.size() < 3)
                    left << object;
            if (!left.isEmpty())
                report(Message(QStringLiteral("MSG_MENTES_KODJA_ELHAGYVA"),
                               {t.set->entries.value(0), left.join(QStringLiteral("; "))}));
        }
        if (r.restoreDataFiles)
            replaceDataFiles(work.path() + QStringLiteral("/adatok"));
    } catch (const EAbort&) {
        outcome.result = RestoreResult::Cancelled;
        outcome.error = Message(QStringLiteral("MSG_VFELHASZNALOI_MEGSZAKITAS"));
    } catch (const ERestoreRefused& e) {
        outcome.result = RestoreResult::Failed;
        outcome.error = e.messageText();
    } catch (const std::exception& e) {
        outcome.result = RestoreResult::Failed;
        outcome.error = Message(QStringLiteral("MSG_VISSZATOLTES_HIBA_OKA"), {errorText(e)});
    }
    if (outcome.result != RestoreResult::Succeeded)
        dropStaging(targets);
    if (m_system)
        m_system->close();
    return outcome;
}

} // namespace cv::ment
