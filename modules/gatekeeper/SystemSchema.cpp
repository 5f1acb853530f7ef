// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/SystemSchema.h"

#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "modules/gatekeeper/RolePassword.h"

namespace gatekeeper {

namespace {

struct Group {
    int id;
    const char* name;
};
const Group kGroups[] = {{10, "Cég"},           {20, "Ügyfél"}, {30, "Termék"}, {40, "Készletkönyvelés"},
                         {50, "Szállítólevél"}, {60, "Számla"}, {70, "Listák"}, {80, "Beállítások"}};

struct Right {
    const char* name;
    const char* description;
    int group;
};
const Right kRights[] = {
    {"CEG_BELEPES", "Belépés a cégbe", 10},
    {"ARU_BELEPES", "Terméklista megtekintése", 30},
    {"ARU_MODOSITAS", "Termék módosítása", 30},
    {"KONYVELES_BEVET", "Készlet bevételezése", 40},
    {"ARU_TOROLTBELEPES", "Törölt termékek listájának megtekintése", 30},
    {"KONYVELES_KIVET", "Készlet kivételezése", 40},
    {"SZAMLA_RONTAS", "Számla rontása", 60},
    {"SZAMLA_LISTABELEPES", "Számlák listájának megtekintése", 60},
    {"SZAMLA_KULCSONKENT_BELEP", "Számlák kulcsonkénti bontásának megtekintése", 60},
    {"SZAMLA_KULCSONKENT_NYOMTAT", "Számlák kulcsonkénti bontásának nyomtatása", 60},
    {"SZAMLA_NYOMTATAS", "Számla utólagos nyomtatása", 60},
    {"SZAMLA_KIEGYENLITES", "Számla kiegyenlítése", 60},
    {"SZAMLA_KIEGYENLITESKEZELES", "Számlák kiegyenlítéseinek kezelése", 60},
    {"SZALLITO_RONTAS", "Szállítólevél rontása", 50},
    {"SZALLITO_LISTABELEPES", "Szállítólevelek listájának megtekintése", 50},
    {"SZALLITO_NYOMTATAS", "Szállítólevél utólagos nyomtatása", 50},
    {"TERMEKENKENTIE_BELEPES", "Termékenkénti eladások listájának megtekintése", 70},
    {"TERMEKENKENTIE_LISTANYOMTATAS", "Termékenkénti eladások listájának nyomtatása", 70},
    {"KONYVELES_LISTANYOMTATAS", "Készletkönyvelési lista nyomtatása", 70},
    {"VEVOFORGALOM_BELEPES", "Vevőforgalom-lista megtekintése", 70},
    {"BIZONYLAT_BELEPES", "Bizonylatok listájának megtekintése", 70},
    {"BIZONYLAT_LISTANYOMTATAS", "Bizonylat listájának nyomtatása", 70},
    {"BEALLITAS_FELHASZNALOI", "Felhasználófüggő beállítások kezelése", 80},
    {"UGYFEL_TORLES", "Ügyfél törlése", 20},
    {"UGYFEL_FELVITEL", "Új ügyfél felvitele", 20},
    {"UGYFEL_MODOSITAS", "Ügyfél módosítása", 20},
    {"UGYFEL_BELEPES", "Ügyféllista megtekintése", 20},
    {"UGYFEL_LISTANYOMTATAS", "Ügyféllista nyomtatása", 20},
    {"UGYFEL_LISTAETIKETT", "Etikett lista nyomtatása", 20},
    {"KONYVELES_ATADAS", "Raktárak közti átadás", 40},
    {"ARU_FELVITEL", "Új termék felvitele", 30},
    {"ARU_TORLES", "Termék törlése/visszatörlése", 30},
    {"ARU_LISTANYOMTATAS", "Terméklista nyomtatása", 30},
    {"SZAMLA_KIALLITAS", "Számla kiállítása", 60},
    {"SZAMLA_STORNO", "Számla stornírozása", 60},
    {"SZAMLA_KIVETIT", "Számla megtekintése", 60},
    {"SZAMLACSOPORT_MODOSITAS", "Utólagos számlacsoport-módosítás", 60},
    {"SZAMLA_LISTANYOMTATAS", "Számlák listájának nyomtatása", 60},
    {"SZALLITO_KIALLITAS", "Szállítólevél kiállítása", 50},
    {"SZALLITO_SZAMLAZAS", "Szállítólevél kiszámlázása", 50},
    {"SZALLITO_KIVETIT", "Szállítólevél kivetítése", 50},
    {"SZALLITO_LISTANYOMTATAS", "Szállítólevelek listájának nyomtatása", 50},
    {"TERMEKENKENTIE_SZAMLALISTA", "Termékenkénti eladások-lista számláinak megtekintése", 70},
    {"KONYVELES_BELEPES", "Készletkönyvelési lista megtekintése", 70},
    {"VEVOFORGALOM_NYOMTATAS", "Vevőforgalom-lista nyomtatása", 70},
    {"BIZONYLAT_NYOMTATAS", "Bizonylat nyomtatása", 70},
    {"BIZONYLAT_KIVETIT", "Bizonylat megtekintése", 70},
    {"BEALLITAS_CEGFUGGO", "Cégfüggő beállítások kezelése", 80},
    {"MINIMALIS_BELEPES", "Minimális készletek megtekintése", 30},
    {"MINIMALIS_NYOMTATAS", "Minimális készletek listájának nyomtatása", 30},
    {"KESZLETERTEK_BELEPES", "Készletérték számítási lista megtekintése", 30},
    {"KESZLETERTEK_NYOMTATAS", "Készletérték számítási lista nyomtatása", 30},
    {"RAKTARKESZLET_BELEPES", "Raktárkészlet listájának megtekintése", 30},
    {"RAKTARKESZLET_NYOMTATAS", "Raktárkészlet listájának nyomtatása", 30},
    {"HAZIKAPCSOLAT_BEALLITAS", "Házipénztáras kapcsolat beállítása", 80},
    {"BEALLITAS_GEPFUGGO", "Gépfüggő beállítások kezelése", 80},
    {"KAPCSOLAT_FELADASFOKONYVNEK", "Feladás a Főkönyvnek kezelése", 80},
};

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
// comparison takes tells nothing about the stored digest.
const char* const kFunctions = R"SQL(
CREATE OR REPLACE FUNCTION %1.IncFelhasznalokFail(p_username varchar) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
    UPDATE felhasznalok SET failcount = failcount + 1 WHERE lower(username) = lower(p_username)
$$;
CREATE OR REPLACE FUNCTION %1.UpdateFelhasznalokLogin(p_username varchar, p_hostname varchar) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
    UPDATE felhasznalok SET lastlogindate = localtimestamp(3), lastloginhost = left(p_hostname, 60), failcount = 0
    WHERE lower(username) = lower(p_username)
$$;
CREATE OR REPLACE FUNCTION %1.DigestEgyezik(p_stored varchar, p_given varchar) RETURNS boolean
LANGUAGE sql IMMUTABLE SECURITY DEFINER SET search_path = %1, pg_temp AS $$
    SELECT CASE WHEN coalesce(p_stored, '') = '' THEN coalesce(p_given, '') = ''
                ELSE sha256(convert_to(p_stored, 'UTF8')) = sha256(convert_to(coalesce(p_given, ''), 'UTF8')) END
$$;
CREATE OR REPLACE FUNCTION %1.FelhasznaloBelepes(p_username varchar, p_digest varchar, p_hostname varchar,
                                                 OUT eredmeny integer, OUT felhasznalo_id uuid)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
DECLARE
    r record;
BEGIN
    SELECT id, password, canlogin, expires INTO r FROM felhasznalok
    WHERE lower(username) = lower(p_username) FOR UPDATE;
    IF NOT FOUND THEN
        eredmeny := 1;
        RETURN;
    END IF;
    felhasznalo_id := r.id;
    IF NOT DigestEgyezik(r.password, p_digest) THEN
        PERFORM IncFelhasznalokFail(p_username);
        eredmeny := 2;
    ELSIF r.canlogin = 0 THEN
        eredmeny := 3;
    ELSIF r.expires IS NOT NULL AND current_date > r.expires::date THEN
        eredmeny := 4;
    ELSE
        PERFORM UpdateFelhasznalokLogin(p_username, p_hostname);
        eredmeny := 0;
    END IF;
END
$$;
CREATE OR REPLACE FUNCTION %1.JelszoValtas(p_kod varchar, p_uid uuid, p_newpwd varchar, p_oldpwd varchar DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
DECLARE
    stored varchar;
BEGIN
    IF p_kod IS DISTINCT FROM '%3' THEN
        RAISE EXCEPTION 'JelszoValtas: Stored Procedure Authorization Failed' USING ERRCODE = '42501';
    END IF;
    IF coalesce(p_newpwd, '') <> '' AND p_newpwd !~ '^[0-9A-F]{40}$' THEN
        RAISE EXCEPTION 'JelszoValtas: invalid password digest' USING ERRCODE = '22023';
    END IF;
    SELECT password INTO stored FROM felhasznalok WHERE id = p_uid FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'JelszoValtas: no such user' USING ERRCODE = 'P0002';
    END IF;
    -- The administrator sets any password; everybody else proves the current one.
    IF NOT pg_has_role(session_user, '%2', 'MEMBER') AND (p_oldpwd IS NULL OR NOT DigestEgyezik(stored, p_oldpwd)) THEN
        RAISE EXCEPTION 'JelszoValtas: Stored Procedure Authorization Failed' USING ERRCODE = '42501';
    END IF;
    UPDATE felhasznalok SET password = coalesce(p_newpwd, '') WHERE id = p_uid;
END
$$;
)SQL";

// %1 the system schema, %2 the ordinary-user role.
const char* const kGrants = R"SQL(
REVOKE ALL ON FUNCTION %1.IncFelhasznalokFail(varchar) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.UpdateFelhasznalokLogin(varchar, varchar) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.DigestEgyezik(varchar, varchar) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.FelhasznaloBelepes(varchar, varchar, varchar) FROM PUBLIC;
REVOKE ALL ON FUNCTION %1.JelszoValtas(varchar, uuid, varchar, varchar) FROM PUBLIC;
GRANT USAGE ON SCHEMA %1 TO %2;
GRANT SELECT ON %1.CEGEK, %1.EVEK, %1.ENGEDELYCSOPORTOK, %1.ENGEDELYEK TO %2;
GRANT SELECT (id, username, fullname, creator, createdate, canlogin, expires, failcount, lastlogindate,
              lastloginhost) ON %1.FELHASZNALOK TO %2;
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

    c.beginTrans();
    try {
        ensureRole(c, owner, false);
        ensureRole(c, admin, true);
        ensureRole(c, user, true);
        SetRolePassword(c, admin, setup.administratorPassword);
        SetRolePassword(c, user, setup.sharedPassword);
        c.exec(QStringLiteral("GRANT %1 TO %2").arg(owner, admin));
        c.exec(
            QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2, %3").arg(database, admin, user));
        c.exec(QStringLiteral("GRANT CREATE ON DATABASE %1 TO %2").arg(database, owner));
        c.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1 AUTHORIZATION %2").arg(schema, owner));
        // Everything below is created by, and so owned by, the owner role.
        c.exec(QStringLiteral("SET LOCAL ROLE %1").arg(owner));
        c.exec(QString::fromUtf8(kTables).arg(schema));
        c.exec(QString::fromUtf8(kFunctions).arg(schema, admin, QString::fromLatin1(kJelszoValtasKod)));
        c.exec(QString::fromUtf8(kGrants).arg(schema, user));
        if (c.scalar(QStringLiteral("SELECT count(*) FROM %1.ENGEDELYCSOPORTOK").arg(schema)).toInt() == 0)
            for (const Group& g : kGroups)
                c.exec(QStringLiteral("INSERT INTO %1.ENGEDELYCSOPORTOK (ID, MEGNEVEZES) VALUES (?, ?)")
                           .arg(schema),
                       {g.id, QString::fromUtf8(g.name)});
        if (c.scalar(QStringLiteral("SELECT count(*) FROM %1.ENGEDELYEK").arg(schema)).toInt() == 0)
            for (const Right& r : kRights)
                c.exec(
                    QStringLiteral("INSERT INTO %1.ENGEDELYEK (NEV, MEGJEGYZES, CSOPORTID) VALUES (?, ?, ?)")
                        .arg(schema),
                    {QString::fromLatin1(r.name), QString::fromUtf8(r.description), r.group});
        if (c.scalar(QStringLiteral("SELECT count(*) FROM %1.FELHASZNALOK WHERE lower(username) = lower(?)")
                         .arg(schema),
                     {setup.administratorName})
                .toInt() == 0)
            c.exec(
                QStringLiteral("INSERT INTO %1.FELHASZNALOK (username, password) VALUES (?, ?)").arg(schema),
                {setup.administratorName, StoredPasswordDigest(setup.administratorPassword)});
        c.commitTrans();
    } catch (...) {
        try {
            c.rollbackTrans();
        } catch (const cv::ECorvantis&) {
        }
        throw;
    }
}

void GrantCompanyRights(cv::DbConnection& c, const QString& prefix, const QString& companySchema) {
    const QString schema = companySchema.toLower();
    const QString user = UserRole(prefix);
    if (!cv::DbConnection::IsValidSchemaName(schema) || !cv::DbConnection::IsValidSchemaName(user))
        refuse(QStringLiteral("rsGatekeeper_MSG_HIBAS_ELOTAG"), {companySchema});
    c.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, user));
    c.exec(QStringLiteral("GRANT SELECT ON %1.ENGEDELYEK TO %2").arg(schema, user));
}

} // namespace gatekeeper
