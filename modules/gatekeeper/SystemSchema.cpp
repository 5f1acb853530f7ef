// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/SystemSchema.h"

#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "modules/gatekeeper/RightsCatalogue.h"
#include "modules/gatekeeper/RolePassword.h"
#include "platform/BuildConstants.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace gatekeeper {

namespace {

// %1 the system schema. Types follow the house mapping: bit -> smallint, datetime -> timestamp(3),
// smalldatetime -> timestamp(0), uniqueidentifier -> uuid.
const char* const kTables = R"SQL(
CREATE TABLE IF NOT EXISTS %1.CEGEK (
    CEGNEV varchar(50) NOT NULL, LATHATO smallint NOT NULL, EVEKSZAMA integer, UTOLSOMENTES timestamp(0),
    CONSTRAINT PK_CEGEK PRIMARY KEY (CEGNEV));
CREATE TABLE IF NOT EXISTS %1.EVEK (
    CEGNEV varchar(50) NOT NULL, EV smallint NOT NULL, LATHATO smallint NOT NULL, ADATBAZIS varchar(250) NOT NULL,
    CONSTRAINT PK_EVEK PRIMARY KEY (CEGNEV, EV));
CREATE TABLE IF NOT EXISTS %1.ENGEDELYCSOPORTOK (
    ID integer NOT NULL, MEGNEVEZES varchar(50) NOT NULL,
    LAN2 varchar(300), LAN3 varchar(300), LAN4 varchar(300), LAN5 varchar(300), LAN6 varchar(300),
    CONSTRAINT PK_ENGEDELYCSOPORTOK PRIMARY KEY (ID));
CREATE TABLE IF NOT EXISTS %1.ENGEDELYEK (
    NEV varchar(100) NOT NULL, MEGJEGYZES varchar(250), CSOPORTID integer NOT NULL,
    LAN2 varchar(300), LAN3 varchar(300), LAN4 varchar(300), LAN5 varchar(300), LAN6 varchar(300),
    CONSTRAINT PK_ENGEDELYEK PRIMARY KEY (NEV));
-- Right names compare without regard to case.
CREATE UNIQUE INDEX IF NOT EXISTS ENGEDELYEK_NEV ON %1.ENGEDELYEK (lower(NEV));
CREATE TABLE IF NOT EXISTS %1.FELHASZNALOK (
    id uuid NOT NULL DEFAULT gen_random_uuid(),
    username varchar(50) NOT NULL,
    fullname varchar(60),
    creator uuid,
    createdate timestamp(3) NOT NULL DEFAULT localtimestamp(3),
    password varchar(50),
    canlogin smallint NOT NULL DEFAULT 1,
    expires timestamp(3),
    failcount integer NOT NULL DEFAULT 0,
    lastlogindate timestamp(3),
    lastloginhost varchar(60),
    CONSTRAINT PK_FELHASZNALOK PRIMARY KEY (id));
CREATE UNIQUE INDEX IF NOT EXISTS IX_FELHASZNALOK_USERNAME ON %1.FELHASZNALOK (lower(username));
)SQL";

// %1 the system schema, %2 the administrator role, %3 the caller code. Every function runs with its
// owner's rights on a pinned search_path; digests are compared through their SHA-256, so the time a
// comparison takes tells nothing about the stored digest. A check of a password first waits for the
// time the user's consecutive failures ask for, holding the user's row: guesses of one user's password
// queue up one after the other, and cancelling a slow answer tells nothing, since the wait comes
// before the comparison. A successful login resets the count.
//
// The count is kept where the caller's transaction cannot undo it: besides the failcount column (which
// the administration window shows) every user has a sequence of his own, belepes_hiba_<id>, whose
// value a rollback leaves as it is. The count in force is the larger of the two, so a check run
// inside BEGIN ... ROLLBACK, or a JelszoValtas whose error rolls back, still counts. The sequence is
// made with the user's row (trigger) and dropped with it; one missing is made on the spot. The bodies
// name the schema through current_schema() (the first of the pinned search_path), not by its text, so
// that a schema renamed by a restore keeps its sequences.
const char* const kFunctions = R"SQL(
CREATE OR REPLACE FUNCTION %1.BelepesHibaSorozat(p_id uuid) RETURNS regclass
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
DECLARE
    n text := 'belepes_hiba_' || replace(CAST(p_id AS text), '-', '');
BEGIN
    IF to_regclass(format('%I.%I', current_schema(), n)) IS NULL THEN
        EXECUTE format('CREATE SEQUENCE IF NOT EXISTS %I.%I MINVALUE 0 START 1', current_schema(), n);
    END IF;
    RETURN to_regclass(format('%I.%I', current_schema(), n));
END
$$;
CREATE OR REPLACE FUNCTION %1.BelepesHibak(p_id uuid, p_failcount integer) RETURNS integer
LANGUAGE sql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
    SELECT CAST(greatest(coalesce(p_failcount, 0), coalesce(pg_sequence_last_value(BelepesHibaSorozat(p_id)), 0))
                AS integer)
$$;
CREATE OR REPLACE FUNCTION %1.BelepesHibaSzamol(p_id uuid) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
DECLARE
    n integer;
BEGIN
    SELECT BelepesHibak(id, failcount) + 1 INTO n FROM felhasznalok WHERE id = p_id;
    IF n IS NULL THEN
        RETURN;
    END IF;
    PERFORM setval(BelepesHibaSorozat(p_id), n, true);
    UPDATE felhasznalok SET failcount = n WHERE id = p_id;
END
$$;
CREATE OR REPLACE FUNCTION %1.IncFelhasznalokFail(p_username varchar) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
    SELECT BelepesHibaSzamol(id) FROM felhasznalok WHERE lower(username) = lower(p_username)
$$;
CREATE OR REPLACE FUNCTION %1.BelepesHibaTorles(p_id uuid) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
    SELECT setval(BelepesHibaSorozat(p_id), 0, true);
    UPDATE felhasznalok SET failcount = 0 WHERE id = p_id AND failcount <> 0;
$$;
CREATE OR REPLACE FUNCTION %1.UpdateFelhasznalokLogin(p_username varchar, p_hostname varchar) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
    SELECT BelepesHibaTorles(id) FROM felhasznalok WHERE lower(username) = lower(p_username);
    UPDATE felhasznalok SET lastlogindate = localtimestamp(3), lastloginhost = left(p_hostname, 60), failcount = 0
    WHERE lower(username) = lower(p_username)
$$;
CREATE OR REPLACE FUNCTION %1.DigestEgyezik(p_stored varchar, p_given varchar) RETURNS boolean
LANGUAGE sql IMMUTABLE SECURITY DEFINER SET search_path = %1, pg_temp AS $$
    SELECT CASE WHEN coalesce(p_stored, '') = '' THEN coalesce(p_given, '') = ''
                ELSE sha256(convert_to(p_stored, 'UTF8')) = sha256(convert_to(coalesce(p_given, ''), 'UTF8')) END
$$;
-- Seconds a check waits after the given number of consecutive failures: none after none, then
-- doubling from a tenth of a second up to two seconds.
CREATE OR REPLACE FUNCTION %1.BelepesVarakozas(p_failcount integer) RETURNS double precision
LANGUAGE sql IMMUTABLE SECURITY DEFINER SET search_path = %1, pg_temp AS $$
    SELECT CASE WHEN coalesce(p_failcount, 0) <= 0 THEN 0.0
                ELSE least(2.0, 0.1 * power(2.0, least(p_failcount, 16) - 1)) END
$$;
-- Who logged in over this server session: the user the login function let in last, kept in a
-- temporary table of the session that these routines make and write as their owner. The session's own
-- login has no right on it and cannot make it in its stead (a table of the session's login is no
-- record), and it ends with the session, so a new session starts with nobody. Routines that act in a
-- user's name read it instead of a name handed to them. Where the owner may not make temporary tables
-- (an installation set up before it was given the right) nothing is recorded.
CREATE OR REPLACE FUNCTION %1.MunkamenetSajat() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = %1, pg_temp AS $$
    SELECT coalesce((SELECT c.relkind = 'r' AND pg_has_role(current_user, c.relowner, 'MEMBER')
                            AND NOT pg_has_role(session_user, c.relowner, 'MEMBER')
                     FROM pg_class c WHERE c.oid = to_regclass('pg_temp.cv_munkamenet')), false)
$$;
CREATE OR REPLACE FUNCTION %1.MunkamenetFelhasznalo() RETURNS uuid
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = %1, pg_temp AS $$
DECLARE
    r uuid;
BEGIN
    IF NOT MunkamenetSajat() THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT felhasznalo_id FROM pg_temp.cv_munkamenet LIMIT 1' INTO r;
    RETURN r;
END
$$;
CREATE OR REPLACE FUNCTION %1.MunkamenetRogzit(p_id uuid) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
BEGIN
    IF to_regclass('pg_temp.cv_munkamenet') IS NULL THEN
        IF NOT has_database_privilege(current_user, current_database(), 'TEMPORARY') THEN
            RETURN;
        END IF;
        EXECUTE 'CREATE TEMP TABLE cv_munkamenet (felhasznalo_id uuid NOT NULL)';
    ELSIF NOT MunkamenetSajat() THEN
        RAISE EXCEPTION 'MunkamenetRogzit: the session''s login record was not made by the login'
            USING ERRCODE = '42501';
    END IF;
    EXECUTE 'DELETE FROM pg_temp.cv_munkamenet';
    EXECUTE 'INSERT INTO pg_temp.cv_munkamenet (felhasznalo_id) VALUES ($1)' USING p_id;
END
$$;
CREATE OR REPLACE FUNCTION %1.FelhasznaloBelepes(p_username varchar, p_digest varchar, p_hostname varchar,
                                                 OUT eredmeny integer, OUT felhasznalo_id uuid)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
DECLARE
    r record;
BEGIN
    SELECT id, password, canlogin, expires, failcount INTO r FROM felhasznalok
    WHERE lower(username) = lower(p_username) FOR UPDATE;
    IF NOT FOUND THEN
        eredmeny := 1;
        RETURN;
    END IF;
    felhasznalo_id := r.id;
    PERFORM pg_sleep(BelepesVarakozas(BelepesHibak(r.id, r.failcount)));
    IF NOT DigestEgyezik(r.password, p_digest) THEN
        PERFORM BelepesHibaSzamol(r.id);
        eredmeny := 2;
    ELSIF r.canlogin = 0 THEN
        eredmeny := 3;
    ELSIF r.expires IS NOT NULL AND current_date > r.expires::date THEN
        eredmeny := 4;
    ELSE
        PERFORM UpdateFelhasznalokLogin(p_username, p_hostname);
        PERFORM MunkamenetRogzit(r.id);
        eredmeny := 0;
    END IF;
END
$$;
CREATE OR REPLACE FUNCTION %1.JelszoValtas(p_kod varchar, p_uid uuid, p_newpwd varchar, p_oldpwd varchar DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
DECLARE
    r record;
BEGIN
    IF p_kod IS DISTINCT FROM '%3' THEN
        RAISE EXCEPTION 'JelszoValtas: Stored Procedure Authorization Failed' USING ERRCODE = '42501';
    END IF;
    IF coalesce(p_newpwd, '') <> '' AND p_newpwd !~ '^[0-9A-F]{40}$' THEN
        RAISE EXCEPTION 'JelszoValtas: invalid password digest' USING ERRCODE = '22023';
    END IF;
    SELECT id, password, failcount INTO r FROM felhasznalok WHERE id = p_uid FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'JelszoValtas: no such user' USING ERRCODE = 'P0002';
    END IF;
    -- The administrator sets any password; everybody else proves the current one, after the same
    -- wait as a login, and a wrong one counts as a failed login (the error's rollback leaves the
    -- count's sequence as it is).
    IF NOT pg_has_role(session_user, '%2', 'MEMBER') THEN
        PERFORM pg_sleep(BelepesVarakozas(BelepesHibak(r.id, r.failcount)));
        IF p_oldpwd IS NULL OR NOT DigestEgyezik(r.password, p_oldpwd) THEN
            PERFORM BelepesHibaSzamol(r.id);
            RAISE EXCEPTION 'JelszoValtas: Stored Procedure Authorization Failed' USING ERRCODE = '42501';
        END IF;
        PERFORM BelepesHibaTorles(r.id);
    END IF;
    UPDATE felhasznalok SET password = coalesce(p_newpwd, '') WHERE id = p_uid;
END
$$;
-- The failure count's sequence comes and goes with the user's row.
CREATE OR REPLACE FUNCTION %1.FelhasznaloHibaSorozatTr() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        PERFORM BelepesHibaSorozat(NEW.id);
        RETURN NEW;
    END IF;
    EXECUTE format('DROP SEQUENCE IF EXISTS %I.%I', current_schema(),
                   'belepes_hiba_' || replace(CAST(OLD.id AS text), '-', ''));
    RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS FELHASZNALOHIBASOROZAT ON %1.FELHASZNALOK;
CREATE TRIGGER FELHASZNALOHIBASOROZAT AFTER INSERT OR DELETE ON %1.FELHASZNALOK
    FOR EACH ROW EXECUTE FUNCTION %1.FelhasznaloHibaSorozatTr();
-- The users made before the sequences.
SELECT %1.BelepesHibaSorozat(id) FROM %1.FELHASZNALOK;
)SQL";

// %1 the system schema, %2 the ordinary-user role.
const char* const kGrants = R"SQL(
REVOKE ALL ON FUNCTION %1.BelepesHibaSorozat(uuid) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.BelepesHibak(uuid, integer) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.BelepesHibaSzamol(uuid) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.BelepesHibaTorles(uuid) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.FelhasznaloHibaSorozatTr() FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.IncFelhasznalokFail(varchar) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.UpdateFelhasznalokLogin(varchar, varchar) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.DigestEgyezik(varchar, varchar) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.BelepesVarakozas(integer) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.MunkamenetSajat() FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.MunkamenetFelhasznalo() FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.MunkamenetRogzit(uuid) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.FelhasznaloBelepes(varchar, varchar, varchar) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.JelszoValtas(varchar, uuid, varchar, varchar) FROM PUBLIC;
GRANT USAGE ON SCHEMA %1 TO %2;
GRANT SELECT ON %1.CEGEK, %1.EVEK, %1.ENGEDELYCSOPORTOK, %1.ENGEDELYEK TO %2;
GRANT EXECUTE ON FUNCTION %1.FelhasznaloBelepes(varchar, varchar, varchar) TO %2;
GRANT EXECUTE ON FUNCTION %1.JelszoValtas(varchar, uuid, varchar, varchar) TO %2;
)SQL";

[[noreturn]] void refuse(const QString& key, const QVariantList& args = {}) {
    throw cv::ECorvantis(KeyedMessage(key, args));
}

bool roleExists(cv::DbConnection& c, const QString& role) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"), {role}).toInt() > 0;
}

void ensureRole(cv::DbConnection& c, const QString& role, bool login) {
    const QString attributes =
        login ? QStringLiteral("LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION "
                               "NOBYPASSRLS INHERIT")
              : QStringLiteral("NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION "
                               "NOBYPASSRLS INHERIT");
    c.exec(
        QStringLiteral("%1 ROLE %2 %3")
            .arg(roleExists(c, role) ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), role, attributes));
}

// The system schema's routines with the administrator role they name, and the ordinary role's grants.
void makeRoutinesAndGrants(cv::DbConnection& c, const QString& schema, const QString& admin,
                           const QString& user) {
    c.exec(QString::fromUtf8(kFunctions).arg(schema, admin, QString::fromLatin1(kJelszoValtasKod)));
    c.exec(QString::fromUtf8(kGrants).arg(schema, user));
    GrantUserColumns(c, schema, user);
}

} // namespace

void SetupInstallation(cv::DbConnection& c, const InstallationSetup& setup) {
    const QString schema = (setup.prefix + setup.systemSuffix).toLower();
    const QString owner = OwnerRole(setup.prefix);
    const QString admin = AdminRole(setup.prefix);
    const QString user = UserRole(setup.prefix);
    for (const QString& name : {schema, owner, admin, user})
        if (!cv::DbConnection::IsValidSchemaName(name))
            refuse(QStringLiteral("rsGatekeeper_MSG_HIBAS_ELOTAG"), {setup.prefix});
    if (setup.administratorPassword.isEmpty())
        refuse(QStringLiteral("MSG_JELSZO_URES_RENDSZERGAZDA"));
    if (setup.sharedPassword.isEmpty())
        refuse(QStringLiteral("rsGatekeeper_MSG_URES_KOZOS_JELSZO"));
    const QString database = c.scalar(QStringLiteral("SELECT current_database()")).toString();
    if (!cv::DbConnection::IsValidSchemaName(database))
        refuse(QStringLiteral("rsGatekeeper_MSG_HIBAS_ELOTAG"), {database});

    RunInTransaction(c, [&] {
        ensureRole(c, owner, false);
        ensureRole(c, admin, true);
        ensureRole(c, user, true);
        SetRolePassword(c, admin, setup.administratorPassword);
        SetRolePassword(c, user, setup.sharedPassword);
        c.exec(QStringLiteral("GRANT %1 TO %2").arg(owner, admin));
        GrantAdministratorSessions(c, setup.prefix);
        // Only the installation's logins reach the database; the functions they make are run by
        // nobody else either.
        c.exec(QStringLiteral("REVOKE CONNECT, TEMPORARY ON DATABASE %1 FROM PUBLIC").arg(database));
        c.exec(
            QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2, %3").arg(database, admin, user));
        // The owner makes the sessions' login records, which are temporary tables.
        c.exec(QStringLiteral("GRANT CREATE, TEMPORARY ON DATABASE %1 TO %2").arg(database, owner));
        CreateRestoreRole(c, setup.prefix);
        for (const QString& creator : {owner, admin})
            c.exec(
                QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC")
                    .arg(creator));
        c.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1 AUTHORIZATION %2").arg(schema, owner));
        // Everything below is created by, and so owned by, the owner role.
        c.exec(QStringLiteral("SET LOCAL ROLE %1").arg(owner));
        c.exec(QString::fromUtf8(kTables).arg(schema));
        makeRoutinesAndGrants(c, schema, admin, user);
        // The first run's part of the rights catalogue: the groups 10 to 80 with their rights.
        InsertCatalogueGroups(c, cv::build::IsHungarianBuild(), {10, 20, 30, 40, 50, 60, 70, 80}, schema);
        if (c.scalar(QStringLiteral("SELECT count(*) FROM %1.FELHASZNALOK WHERE lower(username) = lower(?)")
                         .arg(schema),
                     {setup.administratorName})
                .toInt() == 0)
            c.exec(
                QStringLiteral("INSERT INTO %1.FELHASZNALOK (username, password) VALUES (?, ?)").arg(schema),
                {setup.administratorName, StoredPasswordDigest(setup.administratorPassword)});
    });
}

void UpgradeLoginFunctions(cv::DbConnection& c, const QString& prefix) {
    const QString schema = c.schema().toLower();
    const QString owner = OwnerRole(prefix);
    const QString admin = AdminRole(prefix);
    const QString user = UserRole(prefix);
    for (const QString& name : {schema, owner, admin, user})
        if (!cv::DbConnection::IsValidSchemaName(name))
            refuse(QStringLiteral("rsGatekeeper_MSG_HIBAS_ELOTAG"), {prefix});
    // A schema of this build has the sessions' login records (and the failure counts out of the
    // callers' transactions) already; a schema without the login functions or the roles is no
    // installation of this library.
    if (c.scalar(QStringLiteral("SELECT to_regprocedure(?) IS NOT NULL OR to_regprocedure(?) IS NULL OR "
                                "(SELECT count(*) FROM pg_roles WHERE rolname IN (?, ?, ?)) < 3"),
                 {schema + QStringLiteral(".munkamenetrogzit(uuid)"),
                  schema + QStringLiteral(".felhasznalobelepes(varchar, varchar, varchar)"), owner, admin,
                  user})
            .toBool())
        return;
    RunInTransaction(c, [&] {
        // Made by, and so owned by, the owner role, as at the first run.
        c.exec(QStringLiteral("SET LOCAL ROLE %1").arg(owner));
        makeRoutinesAndGrants(c, schema, admin, user);
        c.exec(QStringLiteral("RESET ROLE"));
    });
}

void ApplySystemRoutines(cv::DbConnection& c, const QString& prefix, const QString& systemSchema) {
    const QString schema = systemSchema.toLower();
    const QString owner = OwnerRole(prefix);
    const QString admin = AdminRole(prefix);
    const QString user = UserRole(prefix);
    for (const QString& name : {schema, owner, admin, user})
        if (!cv::DbConnection::IsValidSchemaName(name))
            refuse(QStringLiteral("rsGatekeeper_MSG_HIBAS_ELOTAG"), {prefix});
    // A system schema of an older build may lack columns the routines name: its upgrade adds them,
    // so the bodies are not checked now.
    c.exec(QStringLiteral("SET LOCAL check_function_bodies = off"));
    c.exec(QStringLiteral("SET LOCAL ROLE %1").arg(owner));
    makeRoutinesAndGrants(c, schema, admin, user);
    c.exec(QStringLiteral("RESET ROLE"));
    c.exec(QStringLiteral("RESET check_function_bodies"));
}

bool AdministratorEndsUserSessions(cv::DbConnection& c, const QString& prefix) {
    return c
        .scalar(QStringLiteral("SELECT pg_has_role(?, ?, 'MEMBER')"), {AdminRole(prefix), UserRole(prefix)})
        .toBool();
}

void GrantAdministratorSessions(cv::DbConnection& c, const QString& prefix) {
    const QString admin = AdminRole(prefix);
    const QString user = UserRole(prefix);
    for (const QString& name : {admin, user})
        if (!cv::DbConnection::IsValidSchemaName(name))
            refuse(QStringLiteral("rsGatekeeper_MSG_HIBAS_ELOTAG"), {prefix});
    if (!AdministratorEndsUserSessions(c, prefix))
        c.exec(QStringLiteral("GRANT %1 TO %2").arg(user, admin));
}

void CreateRestoreRole(cv::DbConnection& c, const QString& prefix) {
    const QString restore = RestoreRole(prefix);
    const QString admin = AdminRole(prefix);
    const QString database = c.scalar(QStringLiteral("SELECT current_database()")).toString();
    for (const QString& name : {restore, admin, database})
        if (!cv::DbConnection::IsValidSchemaName(name))
            refuse(QStringLiteral("rsGatekeeper_MSG_HIBAS_ELOTAG"), {prefix});
    ensureRole(c, restore, true);
    c.exec(QStringLiteral("ALTER ROLE %1 PASSWORD NULL").arg(restore));
    c.exec(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(database, restore));
    if (!c.scalar(QStringLiteral("SELECT pg_has_role(?, ?, 'MEMBER')"), {admin, restore}).toBool())
        c.exec(QStringLiteral("GRANT %1 TO %2").arg(restore, admin));
}

bool RestoreRoleExists(cv::DbConnection& c, const QString& prefix) {
    return roleExists(c, RestoreRole(prefix)) &&
           c.scalar(QStringLiteral("SELECT pg_has_role(?, ?, 'MEMBER')"),
                    {AdminRole(prefix), RestoreRole(prefix)})
               .toBool();
}

void GrantUserColumns(cv::DbConnection& c, const QString& systemSchema, const QString& userRole) {
    const QString schema = systemSchema.toLower();
    if (!cv::DbConnection::IsValidSchemaName(schema) || !cv::DbConnection::IsValidSchemaName(userRole))
        refuse(QStringLiteral("rsGatekeeper_MSG_HIBAS_ELOTAG"), {systemSchema});
    // Every column but the password digest, as far as the table has it (the company upgrade adds kod).
    static const QStringList readable = {QStringLiteral("id"),
                                         QStringLiteral("username"),
                                         QStringLiteral("fullname"),
                                         QStringLiteral("creator"),
                                         QStringLiteral("createdate"),
                                         QStringLiteral("canlogin"),
                                         QStringLiteral("expires"),
                                         QStringLiteral("failcount"),
                                         QStringLiteral("lastlogindate"),
                                         QStringLiteral("lastloginhost"),
                                         QStringLiteral("kod")};
    QStringList present;
    QSqlQuery q =
        c.exec(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) AND "
                              "attnum > 0 AND NOT attisdropped"),
               {schema + QStringLiteral(".felhasznalok")});
    while (q.next())
        if (readable.contains(q.value(0).toString()))
            present << q.value(0).toString();
    if (!present.isEmpty())
        c.exec(QStringLiteral("GRANT SELECT (%1) ON %2.FELHASZNALOK TO %3")
                   .arg(present.join(QStringLiteral(", ")), schema, userRole));
}

void GrantCompanyRights(cv::DbConnection& c, const QString& prefix, const QString& companySchema) {
    const QString schema = companySchema.toLower();
    const QString user = UserRole(prefix);
    const QString owner = OwnerRole(prefix);
    const QString admin = AdminRole(prefix);
    for (const QString& name : {schema, user, owner, admin})
        if (!cv::DbConnection::IsValidSchemaName(name))
            refuse(QStringLiteral("rsGatekeeper_MSG_HIBAS_ELOTAG"), {companySchema});
    c.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, user));
    // The denials are written by the administrator's login only: the ordinary login reads them.
    c.exec(
        QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1.ENGEDELYEK FROM %2").arg(schema, user));
    c.exec(QStringLiteral("GRANT SELECT ON %1.ENGEDELYEK TO %2").arg(schema, user));
    auto exists = [&](const QString& table) {
        return c
            .scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {schema + QLatin1Char('.') + table})
            .toBool();
    };
    // Nothing but the table's own identity hands out the ids of these tables: the ordinary login has
    // no right on the sequences the table owns.
    auto revokeSequence = [&](const QString& table) {
        QSqlQuery q =
            c.exec(QStringLiteral("SELECT s.relname FROM pg_class s JOIN pg_depend d ON d.objid = s.oid "
                                  "AND d.classid = 'pg_class'::regclass AND d.refclassid = "
                                  "'pg_class'::regclass WHERE s.relkind = 'S' AND d.refobjid = "
                                  "to_regclass(?)"),
                   {schema + QLatin1Char('.') + table});
        QStringList sequences;
        while (q.next())
            sequences << q.value(0).toString();
        for (const QString& sequence : sequences)
            if (cv::DbConnection::IsValidSchemaName(sequence))
                c.exec(QStringLiteral("REVOKE ALL ON SEQUENCE %1.%2 FROM %3").arg(schema, sequence, user));
    };
    // The CRM rights with their lists and the incoming-invoice group permissions are the
    // administrator's: the ordinary login reads them. So are the CRM's clerks and positions, which
    // decide what the rights let a user do: the ordinary login writes them only through CrmTorzsIras,
    // which checks the right of its session's user.
    for (const char* table : {"crm_engedelyek", "crm_e_csoport", "crm_e_irany", "crm_e_kapcs", "crm_e_kozeg",
                              "crm_e_projekt", "bszcsopengedelyek", "crm_ugyintezo", "crm_beosztas"}) {
        const QString t = QString::fromLatin1(table);
        if (!exists(t))
            continue;
        c.exec(
            QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1.%2 FROM %3").arg(schema, t, user));
        c.exec(QStringLiteral("GRANT SELECT ON %1.%2 TO %3").arg(schema, t, user));
        revokeSequence(t);
    }
    // The CRM change log only grows: the ordinary login adds rows and reads them.
    if (exists(QStringLiteral("crm_megkereses_log"))) {
        c.exec(QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON %1.CRM_MEGKERESES_LOG FROM %2")
                   .arg(schema, user));
        c.exec(QStringLiteral("GRANT SELECT, INSERT ON %1.CRM_MEGKERESES_LOG TO %2").arg(schema, user));
        revokeSequence(QStringLiteral("crm_megkereses_log"));
    }
    // The company's event log: read by the ordinary login, written only through the system's
    // EsemenyRogzit, its ids always generated.
    if (exists(QStringLiteral("enaplo"))) {
        c.exec(QStringLiteral("REVOKE ALL ON %1.ENAPLO FROM %2").arg(schema, user));
        c.exec(QStringLiteral("GRANT SELECT ON %1.ENAPLO TO %2").arg(schema, user));
        revokeSequence(QStringLiteral("enaplo"));
        if (c.scalar(
                 QStringLiteral("SELECT attidentity FROM pg_attribute WHERE attrelid = to_regclass(?) AND "
                                "attname = 'id'"),
                 {schema + QStringLiteral(".enaplo")})
                .toString() == QLatin1String("d"))
            c.exec(QStringLiteral("ALTER TABLE %1.ENAPLO ALTER COLUMN ID SET GENERATED ALWAYS").arg(schema));
    }
    // The routines run for the installation's logins only.
    c.exec(QStringLiteral("REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA %1 FROM PUBLIC").arg(schema));
    if (c.scalar(QStringLiteral("SELECT to_regprocedure(?) IS NOT NULL"),
                 {schema + QStringLiteral(".crmtorzsiras(text, integer, jsonb)")})
            .toBool())
        c.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION %1.CrmTorzsIras(text, integer, jsonb) TO %2")
                   .arg(schema, user));
    for (const QString& creator : {owner, admin})
        c.exec(QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC")
                   .arg(creator));
}

} // namespace gatekeeper
