// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/JournalSchema.h"

#include "common/SqlHelpers.h"
#include "modules/gatekeeper/RightsCatalogue.h"
#include "modules/journal/JournalDb.h"
#include "modules/journal/JournalTexts.h"
#include "platform/BuildConstants.h"

namespace journal {

namespace {

struct Category {
    int code;
    const char* name;
    int systemEvent;
    int visible;
};
struct Event {
    int code;
    const char* name;
    int category;
};

#define JOURNAL_CATEGORY(code, name, systemEvent, visible) {code, name, systemEvent, visible},
#define JOURNAL_EVENT(code, name, category)
#define JOURNAL_LATER_EVENT(code, name, category)
const Category kCategories[] = {
#include "modules/journal/JournalCatalogue.inc"
};
#undef JOURNAL_CATEGORY
#undef JOURNAL_EVENT
#undef JOURNAL_LATER_EVENT

#define JOURNAL_CATEGORY(code, name, systemEvent, visible)
#define JOURNAL_EVENT(code, name, category) {code, name, category},
#define JOURNAL_LATER_EVENT(code, name, category)
const Event kEvents[] = {
#include "modules/journal/JournalCatalogue.inc"
};
#undef JOURNAL_CATEGORY
#undef JOURNAL_EVENT
#undef JOURNAL_LATER_EVENT

#define JOURNAL_CATEGORY(code, name, systemEvent, visible)
#define JOURNAL_EVENT(code, name, category)
#define JOURNAL_LATER_EVENT(code, name, category) {code, name, category},
const Event kLaterEvents[] = {
#include "modules/journal/JournalCatalogue.inc"
};
#undef JOURNAL_CATEGORY
#undef JOURNAL_EVENT
#undef JOURNAL_LATER_EVENT

const Category& categoryOf(int code) {
    for (const Category& c : kCategories)
        if (c.code == code)
            return c;
    return kCategories[0];
}

// The module's own constants as SQL literals (never user input).
QString literal(const char* text) {
    return QLatin1Char('\'') + QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

QString eventValues(const Event* begin, const Event* end) {
    QStringList rows;
    for (const Event* e = begin; e != end; ++e)
        rows << QStringLiteral("(%1, %2, %3)").arg(e->code).arg(literal(e->name)).arg(e->category);
    return rows.join(QStringLiteral(",\n"));
}

const QStringList kLanguageColumns{QStringLiteral("LAN2"), QStringLiteral("LAN3"), QStringLiteral("LAN4"),
                                   QStringLiteral("LAN5"), QStringLiteral("LAN6")};

// The batches: %1 the system schema, %2 its owner, %3 the ordinary-user role. Types follow the house
// mapping (bit as smallint 0/1, datetime as timestamp(3), uniqueidentifier as uuid).
// The columns of every ENAPLO, the system schema's and each company-year schema's.
const char* const kLogColumns = R"SQL(
    ID integer GENERATED ALWAYS AS IDENTITY NOT NULL,
    DATUM timestamp(3) NOT NULL DEFAULT localtimestamp(3),
    TIPUS smallint NOT NULL DEFAULT 0,
    KOD integer NOT NULL,
    MEGJEGYZES text NULL,
    BIZONYLATSZAM varchar(50) NULL,
    FELHASZNALOID uuid NULL,
    FELHASZNALOUSERNAME varchar(50) NULL,
    SZAMITOGEP varchar(60) NULL,
    CONSTRAINT PK_ENAPLO PRIMARY KEY (ID))SQL";

// %1 the system schema, %2 its owner, %3 the ordinary-user role, %4 the log's columns. The ordinary
// users neither read nor write the system log: their events go in through EsemenyRogzit, and no
// default privilege of the schema may give them more, on the table or its identity's sequence. Ids
// are always generated (a row cannot be written ahead of the sequence).
const char* const kLogTable = R"SQL(
CREATE TABLE IF NOT EXISTS %1.ENAPLO (%4);
ALTER TABLE %1.ENAPLO OWNER TO %2;
ALTER TABLE %1.ENAPLO ALTER COLUMN ID SET GENERATED ALWAYS;
REVOKE ALL ON %1.ENAPLO FROM %3;
DO $$
BEGIN
    EXECUTE format('REVOKE ALL ON SEQUENCE %s FROM %I', pg_get_serial_sequence('%1.enaplo', 'id'), '%3');
    EXECUTE format('REVOKE ALL ON SEQUENCE %s FROM PUBLIC', pg_get_serial_sequence('%1.enaplo', 'id'));
END $$;
)SQL";

const char* const kSettingsTable = R"SQL(
CREATE TABLE IF NOT EXISTS %1.ENAPLOBEALLITAS (
    CIM varchar(50) NOT NULL,
    ERTEK varchar(255) NULL,
    CONSTRAINT PK_ENAPLOBEALLITAS PRIMARY KEY (CIM));
ALTER TABLE %1.ENAPLOBEALLITAS OWNER TO %2;
)SQL";

const char* const kEventTable = R"SQL(
CREATE TABLE IF NOT EXISTS %1.ENAPLOESEMENYEK (
    KOD integer NOT NULL,
    MEGNEVEZES varchar(255) NOT NULL,
    KATEGORIA integer NOT NULL DEFAULT 0,
    CONSTRAINT PK_ENAPLOESEMENYEK PRIMARY KEY (KOD));
ALTER TABLE %1.ENAPLOESEMENYEK OWNER TO %2;
GRANT SELECT ON %1.ENAPLOESEMENYEK TO %3;
)SQL";

const char* const kCategoryTable = R"SQL(
CREATE TABLE IF NOT EXISTS %1.ENAPLOKATEGORIA (
    KOD integer NOT NULL,
    MEGNEVEZES varchar(255) NOT NULL,
    RENDSZERESEMENY smallint NOT NULL DEFAULT 0,
    SIKERES smallint NOT NULL DEFAULT 0,
    SIKERTELEN smallint NOT NULL DEFAULT 0,
    LATHATO smallint NOT NULL DEFAULT 1,
    CONSTRAINT PK_ENAPLOKATEGORIA PRIMARY KEY (KOD));
ALTER TABLE %1.ENAPLOKATEGORIA OWNER TO %2;
)SQL";

// Both views show every column of the catalogue, so they are made again when columns are added.
const char* const kViews = R"SQL(
DROP VIEW IF EXISTS %1.VBEKAPCSOLTESEMENYEK;
DROP VIEW IF EXISTS %1.VLATHATOESEMENYEK;
CREATE VIEW %1.VBEKAPCSOLTESEMENYEK AS
    SELECT e.*, k.RENDSZERESEMENY, k.SIKERES, k.SIKERTELEN
    FROM %1.ENAPLOESEMENYEK e INNER JOIN %1.ENAPLOKATEGORIA k ON e.KATEGORIA = k.KOD
    WHERE (k.SIKERES = 1 OR k.SIKERTELEN = 1) AND k.LATHATO = 1;
CREATE VIEW %1.VLATHATOESEMENYEK AS
    SELECT e.*, k.RENDSZERESEMENY
    FROM %1.ENAPLOESEMENYEK e INNER JOIN %1.ENAPLOKATEGORIA k ON e.KATEGORIA = k.KOD
    WHERE k.LATHATO = 1;
ALTER VIEW %1.VBEKAPCSOLTESEMENYEK OWNER TO %2;
ALTER VIEW %1.VLATHATOESEMENYEK OWNER TO %2;
GRANT SELECT ON %1.VBEKAPCSOLTESEMENYEK, %1.VLATHATOESEMENYEK TO %3;
)SQL";

// The company log table, made on first use in a company-year schema of the installation. It runs
// with its owner's rights, so that ordinary users need no right to make tables; it serves only the
// schemas that EVEK names. The ordinary users add rows and read them, whatever the schema's default
// privileges would give them. %5 the administrator role.
const char* const kCompanyLogFunction = R"SQL(
CREATE OR REPLACE FUNCTION %1.CegNaploLetrehoz(p_schema varchar) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
DECLARE
    s text := lower(p_schema);
BEGIN
    IF NOT EXISTS (SELECT 1 FROM evek WHERE lower(adatbazis) = s)
       OR NOT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = s) THEN
        RAISE EXCEPTION 'CegNaploLetrehoz: % is not a company-year schema', p_schema USING ERRCODE = '3F000';
    END IF;
    -- Two workstations writing their first event at once make the table once.
    PERFORM pg_advisory_xact_lock(hashtext('cv_enaplo:' || s));
    IF to_regclass(format('%I.enaplo', s)) IS NOT NULL THEN
        RETURN;
    END IF;
    EXECUTE format('CREATE TABLE %I.ENAPLO (%4)', s);
    EXECUTE format('REVOKE ALL ON %I.ENAPLO FROM %I', s, '%3');
    EXECUTE format('GRANT SELECT ON %I.ENAPLO TO %I', s, '%3');
    EXECUTE format('REVOKE ALL ON SEQUENCE %s FROM %I', pg_get_serial_sequence(format('%I.enaplo', s), 'id'), '%3');
END
$$;
ALTER FUNCTION %1.CegNaploLetrehoz(varchar) OWNER TO %2;
REVOKE ALL ON FUNCTION %1.CegNaploLetrehoz(varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION %1.CegNaploLetrehoz(varchar) TO %3;
)SQL";

// The one way an event enters a log: the event is looked up in the catalogue of the switched-on
// events, its user found (the user the session logged in as through the login function; only the
// administrator's sessions name a user, by id or by name), and the row written into the log its category
// names (the system log, or the company log of a company-year schema that EVEK names, made on its first
// event). It runs with its owner's rights on a pinned search_path, so that the ordinary users need no right
// on the log tables and their sequences; the id is generated by the table. Inside the caller's
// transaction, like any statement. Returns the rows written (0 for an event switched off, or a
// company event without a company). %5 the administrator role.
const char* const kWriteFunction = R"SQL(
CREATE OR REPLACE FUNCTION %1.EsemenyRogzit(p_schema varchar, p_tipus smallint, p_kod integer, p_megjegyzes text,
                                            p_bizonylatszam varchar, p_felhasznalo varchar,
                                            p_nev_szerint boolean, p_szamitogep varchar) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
DECLARE
    s text := lower(coalesce(p_schema, ''));
    rendszer smallint;
    uid uuid;
    uname varchar(50);
BEGIN
    SELECT v.rendszeresemeny INTO rendszer FROM vbekapcsoltesemenyek v WHERE v.kod = p_kod AND v.sikeres = 1;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF NOT pg_has_role(session_user, '%5', 'MEMBER') THEN
        -- Every other login writes in the name of the user its session logged in as, whatever it
        -- hands over: the shared login's password is on every workstation.
        -- A system schema without the login functions (another program's) records no login.
        IF to_regproc('munkamenetfelhasznalo') IS NOT NULL THEN
            EXECUTE 'SELECT munkamenetfelhasznalo()' INTO uid;
        END IF;
        uid := coalesce(uid, CAST('00000000-0000-0000-0000-000000000000' AS uuid));
    ELSIF p_nev_szerint THEN
        SELECT id INTO uid FROM felhasznalok WHERE lower(username) = lower(p_felhasznalo) LIMIT 1;
        uid := coalesce(uid, CAST('00000000-0000-0000-0000-000000000000' AS uuid));
    ELSE
        uid := CAST(p_felhasznalo AS uuid);
    END IF;
    SELECT username INTO uname FROM felhasznalok WHERE id = uid;
    IF rendszer = 1 THEN
        INSERT INTO enaplo (TIPUS, KOD, MEGJEGYZES, BIZONYLATSZAM, FELHASZNALOID, FELHASZNALOUSERNAME, SZAMITOGEP)
        VALUES (p_tipus, p_kod, p_megjegyzes, left(p_bizonylatszam, 50), uid, coalesce(uname, ''),
                left(p_szamitogep, 60));
        RETURN 1;
    END IF;
    IF s = '' THEN
        RETURN 0;
    END IF;
    IF to_regclass(format('%I.enaplo', s)) IS NULL THEN
        PERFORM CegNaploLetrehoz(s);
    ELSIF NOT EXISTS (SELECT 1 FROM evek WHERE lower(adatbazis) = s) THEN
        RAISE EXCEPTION 'EsemenyRogzit: % is not a company-year schema', p_schema USING ERRCODE = '3F000';
    END IF;
    EXECUTE format('INSERT INTO %I.enaplo (TIPUS, KOD, MEGJEGYZES, BIZONYLATSZAM, FELHASZNALOID, '
                   'FELHASZNALOUSERNAME, SZAMITOGEP) VALUES ($1, $2, $3, $4, $5, $6, $7)', s)
        USING p_tipus, p_kod, p_megjegyzes, left(p_bizonylatszam, 50), uid, coalesce(uname, ''),
              left(p_szamitogep, 60);
    RETURN 1;
END
$$;
ALTER FUNCTION %1.EsemenyRogzit(varchar, smallint, integer, text, varchar, varchar, boolean, varchar) OWNER TO %2;
REVOKE ALL ON FUNCTION %1.EsemenyRogzit(varchar, smallint, integer, text, varchar, varchar, boolean, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION %1.EsemenyRogzit(varchar, smallint, integer, text, varchar, varchar, boolean, varchar) TO %3;
)SQL";

// The purge of one log (an empty name: the system log, else a company-year schema of the
// installation), for the administrator only: the logs are append-only for everybody else. It runs
// with its owner's rights on a pinned search_path and returns the number of rows removed. A delete
// rather than a truncate: other workstations keep writing their events meanwhile.
const char* const kPurgeFunction = R"SQL(
CREATE OR REPLACE FUNCTION %1.NaploTorles(p_schema varchar) RETURNS bigint
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1, pg_temp AS $$
DECLARE
    s text := lower(coalesce(p_schema, ''));
    n bigint;
BEGIN
    IF NOT pg_has_role(session_user, '%5', 'MEMBER') THEN
        RAISE EXCEPTION 'NaploTorles: permission denied' USING ERRCODE = '42501';
    END IF;
    IF s = '' THEN
        DELETE FROM enaplo;
    ELSE
        IF NOT EXISTS (SELECT 1 FROM evek WHERE lower(adatbazis) = s)
           OR to_regclass(format('%I.enaplo', s)) IS NULL THEN
            RAISE EXCEPTION 'NaploTorles: % has no company event log', p_schema USING ERRCODE = '3F000';
        END IF;
        EXECUTE format('DELETE FROM %I.enaplo', s);
    END IF;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END
$$;
ALTER FUNCTION %1.NaploTorles(varchar) OWNER TO %2;
REVOKE ALL ON FUNCTION %1.NaploTorles(varchar) FROM PUBLIC;
)SQL";

} // namespace

JournalSchema::JournalSchema(cv::DbConnection& connection, const QString& dbid)
    : m_c(connection)
    , m_schema(connection.schema()) {
    QString prefix = dbid;
    const QString suffix = QStringLiteral("_rendszer");
    if (prefix.isEmpty() && m_schema.endsWith(suffix))
        prefix = m_schema.left(m_schema.size() - suffix.size());
    m_userRole = UserLogin(prefix);
    m_adminRole = AdminLogin(prefix);
}

int JournalSchema::CategoryCount() {
    return int(std::size(kCategories));
}

int JournalSchema::EventCount() {
    return int(std::size(kEvents));
}

void JournalSchema::RunBatch(const QString& sql, const QVariantList& params) {
    cv::Savepoint guard(m_c);
    m_c.exec(sql, params);
    guard.release();
}

bool JournalSchema::NoRowWhere(const QString& table, const QString& condition) {
    cv::RequirePlainIdentifier(table);
    return !m_c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, condition)).isValid();
}

QString JournalSchema::Owner() {
    const QString owner = m_c.scalar(QStringLiteral("SELECT pg_get_userbyid(nspowner) FROM pg_namespace "
                                                    "WHERE nspname = current_schema()"))
                              .toString();
    cv::RequirePlainIdentifier(owner);
    return owner;
}

void JournalSchema::CreateCompanyLog(cv::DbConnection& connection) {
    connection.exec(QStringLiteral("CREATE TABLE ENAPLO (%1)").arg(QString::fromUtf8(kLogColumns)));
}

QString JournalSchema::Fill(const char* batch, const QString& owner) const {
    // Not every batch names all three.
    return QString::fromUtf8(batch)
        .replace(QLatin1String("%1"), m_schema)
        .replace(QLatin1String("%2"), owner)
        .replace(QLatin1String("%3"), m_userRole)
        .replace(QLatin1String("%5"), m_adminRole)
        .replace(QLatin1String("%4"), QString::fromUtf8(kLogColumns));
}

QStringList JournalSchema::CreateScript() {
    cv::RequirePlainIdentifier(m_schema);
    cv::RequirePlainIdentifier(m_userRole);
    cv::RequirePlainIdentifier(m_adminRole);
    const QString owner = Owner();
    QStringList batches;
    for (const char* batch : {kLogTable, kSettingsTable, kEventTable, kCategoryTable, kViews,
                              kCompanyLogFunction, kWriteFunction, kPurgeFunction})
        batches << Fill(batch, owner);
    return batches;
}

bool JournalSchema::TablesNeeded() {
    for (const char* table : {"enaplo", "enaplobeallitas", "enaploesemenyek", "enaplokategoria"})
        if (!TableExistsIn(QString::fromLatin1(table), QString(), m_c))
            return true;
    for (const char* view : {"vbekapcsoltesemenyek", "vlathatoesemenyek"})
        if (!ViewExistsIn(QString::fromLatin1(view), QString(), m_c))
            return true;
    for (const char* function : {"cegnaploletrehoz", "naplotorles", "esemenyrogzit"})
        if (!FunctionExistsIn(QString::fromLatin1(function), QString(), m_c))
            return true;
    // The writer of an older build took the user from its caller.
    if (!m_c.scalar(
                QStringLiteral("SELECT position('munkamenetfelhasznalo' IN lower(prosrc)) > 0 FROM pg_proc "
                               "WHERE oid = to_regproc('esemenyrogzit')"))
             .toBool())
        return true;
    // The ordinary users have no right on the system log and its sequence (their events go in
    // through EsemenyRogzit), and its ids are always generated.
    if (m_c.scalar(QStringLiteral("SELECT has_table_privilege(?, 'enaplo', 'SELECT, INSERT, UPDATE, DELETE, "
                                  "TRUNCATE') OR has_sequence_privilege(?, pg_get_serial_sequence('enaplo', "
                                  "'id'), 'USAGE, SELECT, UPDATE') OR (SELECT attidentity <> 'a' FROM "
                                  "pg_attribute WHERE attrelid = to_regclass('enaplo') AND attname = 'id')"),
                   {m_userRole, m_userRole})
            .toBool())
        return true;
    return CountTableRows(QStringLiteral("enaplokategoria"), QString(), m_c) == 0 ||
           CountTableRows(QStringLiteral("enaploesemenyek"), QString(), m_c) == 0 ||
           NoRowWhere(QStringLiteral("engedelyek"), QStringLiteral("nev = 'ENAPLO_MEGTEKINT'"));
}

bool JournalSchema::WordingNeeded() {
    // The catalogue is stored in Hungarian: the stored name is compared with the built-in Hungarian
    // text, whatever the default language (a translation would differ every time and the catalogue
    // would be inserted again at every connection).
    const QVariant name =
        m_c.scalar(QStringLiteral("SELECT megnevezes FROM enaploesemenyek WHERE kod = 11002"));
    return !name.isValid() || name.toString() != BuiltinText(QStringLiteral("rsSzamlaHelyesbStornozas"));
}

bool JournalSchema::CataloguesNeeded() {
    return m_c.scalar(QStringLiteral("SELECT count(*) FROM enaploesemenyek WHERE kod = 10011 OR kod = 21002"))
                   .toLongLong() < 2 ||
           NoRowWhere(QStringLiteral("enaploesemenyek"), QStringLiteral("kod = 11021")) ||
           NoRowWhere(QStringLiteral("enaploesemenyek"), QStringLiteral("kod = 12084")) ||
           NoRowWhere(QStringLiteral("enaploesemenyek"), QStringLiteral("kod = 22001")) ||
           NoRowWhere(QStringLiteral("enaplokategoria"), QStringLiteral("kod = 21"));
}

bool JournalSchema::LanguageNeeded() {
    for (const char* table : {"engedelyek", "engedelycsoportok", "enaplokategoria", "enaploesemenyek"})
        if (TableExistsIn(QString::fromLatin1(table), QString(), m_c) &&
            !ColumnExistsIn(QString::fromLatin1(table), QStringLiteral("lan2"), QString(), m_c))
            return true;
    for (const char* view : {"vbekapcsoltesemenyek", "vlathatoesemenyek"})
        if (!ColumnExistsIn(QString::fromLatin1(view), QStringLiteral("lan2"), QString(), m_c))
            return true;
    return false;
}

bool JournalSchema::RepricingNeeded() {
    return NoRowWhere(QStringLiteral("enaploesemenyek"), QStringLiteral("kod = 20002"));
}

bool JournalSchema::NeedsUpgrade() {
    if (!m_c.isOpen())
        return false;
    if (TablesNeeded())
        return true;
    return WordingNeeded() || CataloguesNeeded() || LanguageNeeded() || RepricingNeeded();
}

void JournalSchema::CreateLogTables() {
    for (const QString& batch : CreateScript())
        RunBatch(batch);
    if (CountTableRows(QStringLiteral("enaplokategoria"), QString(), m_c) == 0) {
        QStringList rows;
        for (const Category& k : kCategories)
            rows << QStringLiteral("(%1, %2, %3, 0, 0, %4)")
                        .arg(k.code)
                        .arg(literal(k.name))
                        .arg(k.systemEvent)
                        .arg(k.visible);
        RunBatch(QStringLiteral("INSERT INTO enaplokategoria (kod, megnevezes, rendszeresemeny, sikeres, "
                                "sikertelen, lathato) VALUES\n%1\nON CONFLICT (kod) DO NOTHING")
                     .arg(rows.join(QStringLiteral(",\n"))));
    }
    if (CountTableRows(QStringLiteral("enaploesemenyek"), QString(), m_c) == 0)
        RunBatch(QStringLiteral("INSERT INTO enaploesemenyek (kod, megnevezes, kategoria) VALUES\n%1\n"
                                "ON CONFLICT (kod) DO NOTHING")
                     .arg(eventValues(std::begin(kEvents), std::end(kEvents))));
    // The right that guards the company logs, from the rights catalogue; a row already there is kept.
    cv::Savepoint guard(m_c);
    gatekeeper::InsertCatalogueRights(m_c, cv::build::IsHungarianBuild(),
                                      {QStringLiteral("ENAPLO_MEGTEKINT")});
    guard.release();
}

void JournalSchema::RefreshCatalogue() {
    // The catalogue takes the module's names and categories. A translation stays with its event as
    // long as the Hungarian name it translates is unchanged; codes the module no longer knows go.
    QStringList keep;
    for (const QString& column : kLanguageColumns)
        if (ColumnExistsIn(QStringLiteral("enaploesemenyek"), column, QString(), m_c))
            keep << QStringLiteral("%1 = CASE WHEN enaploesemenyek.megnevezes = EXCLUDED.megnevezes THEN "
                                   "enaploesemenyek.%1 END")
                        .arg(column);
    QStringList codes;
    for (const Event& e : kEvents)
        codes << QString::number(e.code);
    for (const Event& e : kLaterEvents)
        codes << QString::number(e.code);
    RunBatch(QStringLiteral("INSERT INTO enaploesemenyek (kod, megnevezes, kategoria) VALUES\n%1\n"
                            "ON CONFLICT (kod) DO UPDATE SET %2;\n"
                            "DELETE FROM enaploesemenyek WHERE kod NOT IN (%3);")
                 .arg(eventValues(std::begin(kEvents), std::end(kEvents)),
                      (QStringList{QStringLiteral("megnevezes = EXCLUDED.megnevezes"),
                                   QStringLiteral("kategoria = EXCLUDED.kategoria")} +
                       keep)
                          .join(QStringLiteral(", ")),
                      codes.join(QStringLiteral(", "))));
}

void JournalSchema::UpgradeLanguageColumns() {
    for (const char* name : {"engedelyek", "engedelycsoportok", "enaplokategoria", "enaploesemenyek"}) {
        const QString table = QString::fromLatin1(name);
        if (!TableExistsIn(table, QString(), m_c) ||
            ColumnExistsIn(table, QStringLiteral("lan2"), QString(), m_c))
            continue;
        QStringList columns;
        for (const QString& column : kLanguageColumns)
            columns << QStringLiteral("ADD COLUMN IF NOT EXISTS %1 varchar(300)").arg(column);
        RunBatch(QStringLiteral("ALTER TABLE %1 %2").arg(table, columns.join(QStringLiteral(", "))));
    }
    bool views = false;
    for (const char* view : {"vbekapcsoltesemenyek", "vlathatoesemenyek"})
        views = views || !ColumnExistsIn(QString::fromLatin1(view), QStringLiteral("lan2"), QString(), m_c);
    if (views)
        RunBatch(Fill(kViews, Owner()));
}

void JournalSchema::Upgrade() {
    if (!m_c.isOpen())
        return;
    if (TablesNeeded())
        CreateLogTables();
    // The posting category comes first, so that a refreshed catalogue's posting events are offered.
    const Category& posting = categoryOf(21);
    if (NoRowWhere(QStringLiteral("enaplokategoria"), QStringLiteral("kod = 21")))
        RunBatch(QStringLiteral("INSERT INTO enaplokategoria (kod, megnevezes, rendszeresemeny, sikeres, "
                                "sikertelen, lathato) VALUES (?, ?, ?, 0, 0, ?)"),
                 {posting.code, QString::fromUtf8(posting.name), posting.systemEvent, posting.visible});
    if (WordingNeeded() || CataloguesNeeded())
        RefreshCatalogue();
    if (LanguageNeeded())
        UpgradeLanguageColumns();
    if (RepricingNeeded()) {
        const Event& e = kLaterEvents[0];
        RunBatch(QStringLiteral("INSERT INTO enaploesemenyek (kod, megnevezes, kategoria) VALUES (?, ?, ?)"),
                 {e.code, QString::fromUtf8(e.name), e.category});
    }
}

} // namespace journal
