// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/CompanyLifecycle.h"

#include "common/Dialogs.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "core/schema/CompanySchema.h"
#include "core/schema/SchemaScripts.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "platform/RunInTransaction.h"
#include "platform/TextFormat.h"

#include <QHash>
#include <QSqlQuery>
#include <QSysInfo>

namespace cv {

namespace {

// Keeps the list of companies (cegek) and their years (evek) in step with the PostgreSQL schemas
// that hold the data, one schema to a company year. Creating, renaming, hiding and deleting run in
// transactions that begin with lockCompanies, so checks made after it still hold at commit. A
// creation checks the name, finds a free schema name, builds the schema, grants the rights and
// copies the chosen master data; if an upgrade is due, that work is split into two transactions
// around it. Deletion first looks for sessions in the schemas, then drops them under an exclusive
// advisory lock. Events are logged after the commit, so a failed operation records none.
constexpr int kMinYear = 1900;
constexpr int kMaxYear = 2300;

// A message in the default language, its built-in text when the translation table has none.
QString baseText(const MessageConstant& constant) {
    const QString text = GetBaseLanguageMessageText(constant.key());
    return text.isEmpty() ? constant.defaultText() : text;
}

// The text is looked up under this window's name and the given key; the Hungarian text passed in
// stands in for a missing entry.
QString baseFormText(const QString& key, const QString& hungarian) {
    const QString text = GetBaseLanguageFormText(QString::fromLatin1(CompanyLifecycle::kWindowName), key);
    return text.isEmpty() ? hungarian : text;
}

QString yesNo(bool value) {
    return baseText(value ? Msg::rsIgen : Msg::rsNem);
}

// A refusal has its own exception type so that create can pass it on unchanged, while other errors
// become ECompanyCreationFailed. Thrown inside a transaction, it leaves the lambda and so abandons
// the work done so far.
[[noreturn]] void refuse(const MessageText& message) {
    throw ECompanyRefused(message);
}

} // namespace

// The prefix is lowercased because schema names are put into SQL without quotes, where PostgreSQL
// folds them to lower case, and are also compared as text with pg_namespace.
CompanyLifecycle::CompanyLifecycle(DbConnection& system, const QString& prefix)
    : m_system(system)
    , m_prefix(prefix.toLower()) {}

void CompanyLifecycle::status(const MessageConstant& text) const {
    if (Status)
        Status(text.text());
}

// A LogEvent callback takes the event instead of the main window, not in addition to it. With
// neither present the event is dropped silently.
void CompanyLifecycle::log(int eventId, const QString& remark) const {
    if (LogEvent) {
        LogEvent(eventId, remark);
        return;
    }
    if (IMainWindowServices* services = MainWindowServices())
        services->LogEvent(0, eventId, QString(), remark, 0);
}

// Reduces a company name to at most 11 letters a to z for use in a schema name. Accented letters,
// digits, spaces and signs are left out rather than converted: "Árvíztűrő Kft." gives "rvztrkft".
// A name with no usable letter gives "ceg".
QString CompanyLifecycle::NameStem(const QString& companyName) {
    QString stem;
    for (const QChar ch : companyName.toLower()) {
        if (stem.size() >= 11)
            break;
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            stem += ch;
    }
    return stem.isEmpty() ? QStringLiteral("ceg") : stem;
}

// Counts up until a name is free: with prefix "cv", company "Alfa Kft." and year 2024 it tries
// cv_alfakft1_2024, then cv_alfakft2_2024. The name is not reserved here, so the caller must hold
// lockCompanies until the schema or its row exists.
QString CompanyLifecycle::MakeDatabaseName(const QString& companyName, int year) {
    const QString stem = NameStem(companyName);
    for (int counter = 1;; ++counter) {
        const QString name = QStringLiteral("%1_%2%3_%4").arg(m_prefix, stem).arg(counter).arg(year);
        // The name later goes into SQL text as an identifier, where no parameter can be bound, so
        // it must be valid here. Throwing also ends the loop, as a higher counter would not mend a
        // bad prefix.
        if (!DbConnection::IsValidSchemaName(name))
            throw ECompanyCreationFailed(
                MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"), {name}));
        // Both places count, because a schema can exist without a row in evek, as one still being
        // created does, and a row can name a schema that is gone.
        const int used =
            m_system
                .scalar(QStringLiteral("SELECT (SELECT count(*) FROM evek WHERE lower(adatbazis) = ?) + "
                                       "(SELECT count(*) FROM pg_namespace WHERE nspname = ?)"),
                        {name, name})
                .toInt();
        if (used == 0)
            return name;
    }
}

// Returns the name as cegek spells it, or an empty string if there is no such company. The queries
// on cegnev compare exactly, so a typed name has to pass through here before it serves as a key.
QString CompanyLifecycle::StoredCompanyName(const QString& name) {
    // Compared here rather than with the server's lower(), whose case rules follow the database's
    // locale: accented letters must match without regard to case on every server.
    const QString wanted = name.trimmed().toCaseFolded();
    QSqlQuery q = m_system.exec(QStringLiteral("SELECT cegnev FROM cegek"));
    while (q.next())
        if (q.value(0).toString().toCaseFolded() == wanted)
            return q.value(0).toString();
    return {};
}

// The stored name equal to "except" is skipped by exact spelling. That lets a company change the
// case of its own name, "alfa kft" to "Alfa Kft", without colliding with itself.
bool CompanyLifecycle::CompanyNameExists(const QString& name, const QString& except) {
    const QString wanted = name.trimmed().toCaseFolded();
    QSqlQuery q = m_system.exec(QStringLiteral("SELECT cegnev FROM cegek"));
    while (q.next())
        if (q.value(0).toString() != except && q.value(0).toString().toCaseFolded() == wanted)
            return true;
    return false;
}

// Accepts the company name in any case, since it is resolved to the stored spelling first; an
// unknown company has no years and gives false.
bool CompanyLifecycle::YearExists(const QString& companyName, int year) {
    const QString stored = StoredCompanyName(companyName);
    return !stored.isEmpty() &&
           m_system.scalar(QStringLiteral("SELECT count(*) FROM evek WHERE cegnev = ? AND ev = ?"),
                           {stored, year})
                   .toInt() > 0;
}

// Gives 0 for a company without years. The name must be in its stored spelling.
int CompanyLifecycle::LatestYear(const QString& companyName) {
    return m_system
        .scalar(QStringLiteral("SELECT coalesce(max(ev), 0) FROM evek WHERE cegnev = ?"), {companyName})
        .toInt();
}

// Gives an empty string when the company year is not listed, which copyInto takes as a missing
// source. The result is lowercased to match the names PostgreSQL holds.
QString CompanyLifecycle::SchemaOf(const QString& companyName, int year) {
    return m_system
        .scalar(QStringLiteral("SELECT adatbazis FROM evek WHERE cegnev = ? AND ev = ?"), {companyName, year})
        .toString()
        .toLower();
}

QStringList CompanyLifecycle::SchemasOf(const QString& companyName) {
    QSqlQuery q = m_system.exec(QStringLiteral("SELECT adatbazis FROM evek WHERE cegnev = ? ORDER BY ev"),
                                {companyName});
    QStringList schemas;
    while (q.next())
        schemas << q.value(0).toString().toLower();
    return schemas;
}

// The reverse of SchemaOf: finds the company year from its schema in any case, or returns an empty
// CompanyYear when no row lists it.
CompanyYear CompanyLifecycle::YearOfSchema(const QString& schema) {
    QSqlQuery q = m_system.exec(
        QStringLiteral("SELECT cegnev, ev, adatbazis FROM evek WHERE lower(adatbazis) = lower(?)"), {schema});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toInt(), q.value(2).toString().toLower()};
}

// Compares the DBBuildNo settings as trimmed text. A missing or empty setting and an invalid
// schema name all read as "0", so two schemas without a build number count as the same build.
bool CompanyLifecycle::SameBuild(const QString& sourceSchema, const QString& openSchema) {
    auto build = [this](const QString& schema) {
        if (!DbConnection::IsValidSchemaName(schema.toLower()))
            return QStringLiteral("0");
        const QString value =
            m_system
                .scalar(QStringLiteral("SELECT ertek FROM %1.beallit WHERE lower(cim) = lower('DBBuildNo')")
                            .arg(schema.toLower()))
                .toString()
                .trimmed();
        return value.isEmpty() ? QStringLiteral("0") : value;
    };
    return build(sourceSchema) == build(openSchema);
}

// Gives the two texts that logCreated puts into the event remark: the source as "(Alfa Kft. /
// 2023)" after the word for yes, and the chosen options one to a line. Without a copy both are
// "-".
QPair<QString, QString> CompanyLifecycle::DescribeCopyChoice(const std::optional<MasterDataChoice>& copy) {
    if (!copy)
        return {QStringLiteral("-"), QStringLiteral("-")};
    const QString copyText = Msg::rsIgen.text() + QStringLiteral(" (") + copy->sourceCompany +
                             QStringLiteral(" / ") + QString::number(copy->sourceYear) + QLatin1Char(')');
    QString list = QStringLiteral("\r\n");
    for (CopyOption option : AllCopyOptions())
        if (copy->has(option))
            list += QStringLiteral("  - ") + CopyOptionText(option).text() + QStringLiteral("\r\n");
    return {copyText, list};
}

// Must run after the schema's objects are made, because GRANT ON ALL TABLES covers just the tables
// that exist at that moment. It also has to finish with GrantCompanyRights, which deals with
// tables that the broad grant has already opened to the users.
void CompanyLifecycle::GrantCompanyUserRights(const QString& schema) {
    const QString s = schema.toLower();
    const QString user = gatekeeper::UserRole(m_prefix);
    const QString owner = gatekeeper::OwnerRole(m_prefix);
    const QString admin = gatekeeper::AdminRole(m_prefix);
    // These four names are joined into the GRANT statements as plain text, so an invalid one stops
    // the work before the first statement runs.
    for (const QString& name : {s, user, owner, admin})
        if (!DbConnection::IsValidSchemaName(name))
            throw ECompanyCreationFailed(
                MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"), {name}));
    // The administrator works as a member of the owner role; the ordinary users read and write the
    // data and run the routines, but change no definitions. PUBLIC gets nothing: without usage of the
    // schema nothing in it can be reached by other roles of the server.
    m_system.exec(
        QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(s, user));
    // Sequences need a grant of their own: the right to insert into a table does not include
    // drawing the next value from its sequence.
    m_system.exec(
        QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(s, user));
    // The routines by name: only those the program's server objects make, never whatever else a
    // schema (a restored one, say) holds.
    CompanySchema::GrantRoutines(m_system, s, user);
    // What the upgrades add later, made by the owner role or by the administrator: tables and
    // sequences; a routine gets its grant by name.
    for (const QString& creator : {owner, admin}) {
        // Default privileges apply to objects that the named role creates later, not to those of
        // other roles, hence one round for the owner and one for the administrator.
        const QString forRole =
            QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA %2 ").arg(creator, s);
        m_system.exec(forRole + QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO ") + user);
        m_system.exec(forRole + QStringLiteral("GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO ") + user);
    }
    // The rights and the event log are not the ordinary users' to change.
    gatekeeper::GrantCompanyRights(m_system, m_prefix, s);
}

// Writes the footer row with kod 0. The default-language translation comes first and the message's
// own text replaces a blank one; the two Build callbacks, where set, decide the final texts.
void CompanyLifecycle::addDefaultFooterTexts(const QString& schema) {
    QString thanks = GetBaseLanguageMessageText(Msg::MSG_KOSZONJUK_A_VASARLAST.key());
    if (thanks.trimmed().isEmpty())
        thanks = Msg::MSG_KOSZONJUK_A_VASARLAST.text();
    QString late = GetBaseLanguageMessageText(Msg::MSG_KESEDELMES_FIZETES.key());
    if (late.trimmed().isEmpty())
        late = Msg::MSG_KESEDELMES_FIZETES.text();
    const QString upper = BuildThanksFooter ? BuildThanksFooter() : thanks;
    const QString lower = BuildThanksAndLatePaymentFooter ? BuildThanksAndLatePaymentFooter()
                                                          : thanks + QStringLiteral("\r\n\r\n") + late;
    // The name is cut to 30 characters. ON CONFLICT DO NOTHING leaves a row that is already there
    // as it is and keeps the transaction usable.
    m_system.exec(QStringLiteral("INSERT INTO %1.szoalap (kod, megnevezes, felso, also) VALUES (0, ?, ?, ?) "
                                 "ON CONFLICT DO NOTHING")
                      .arg(schema),
                  {Msg::rsAlsoMegjAlapszovegei.text().left(30), upper, lower});
}

// Call it first inside a transaction. PostgreSQL rejects LOCK TABLE outside a transaction block,
// and both the lock and the SET LOCAL setting end with the transaction. The lock mode conflicts
// with itself and with writers, but not with a plain SELECT.
void CompanyLifecycle::lockCompanies() {
    // One creation, rename or deletion at a time; the readers of the lists are not held up. The
    // server's notices of the objects a dropped schema takes along stay quiet.
    m_system.exec(QStringLiteral("LOCK TABLE cegek, evek IN SHARE ROW EXCLUSIVE MODE"));
    m_system.exec(QStringLiteral("SET LOCAL client_min_messages = warning"));
}

// Builds the empty company schema in the caller's transaction, so a later failure there takes it
// away again. The tables must exist before the rights are granted and the footer row is written. A
// silent creation gets no footer texts.
void CompanyLifecycle::makeSchema(const QString& schema, const CompanyCreation& creation, bool newCompany) {
    status(newCompany ? Msg::rsUjCegProgress2 : Msg::rsUjCegProgress2a);
    CompanySchema::Create(m_system, schema, SchemaScripts::BuildMarket(), gatekeeper::OwnerRole(m_prefix));
    GrantCompanyUserRights(schema);
    if (!creation.silent)
        addDefaultFooterTexts(schema);
}

// Fills a new schema from the chosen company year and does nothing without a choice. It uses
// m_system, so the copy belongs to the caller's transaction, along with whatever it changes in the
// source.
void CompanyLifecycle::copyInto(const QString& schema, const CompanyCreation& creation, bool newCompany) {
    if (!creation.copy)
        return;
    const MasterDataChoice& choice = *creation.copy;
    // A source year that is no longer listed refuses the whole creation instead of leaving the new
    // schema empty.
    const QString source = SchemaOf(choice.sourceCompany, choice.sourceYear);
    if (source.isEmpty())
        refuse(MessageText::keyed(
            QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"),
            {choice.sourceCompany + QStringLiteral(" / ") + QString::number(choice.sourceYear)}));
    MasterDataCopy copy(m_system, source, schema);
    copy.NewYear = !newCompany;
    copy.Status = Status;
    copy.Stock().OpeningRemark = OpeningRemark;
    copy.Stock().CompensationRemark = CompensationRemark;
    // A valid Now fixes the time used for the stock part of the copy; otherwise the clock is read
    // once here.
    copy.Stock().Now = Now.isValid() ? Now : QDateTime::currentDateTime();
    copy.Run(choice);
}

// Sets made.companyName and expects made.year to be filled in. A new company keeps the typed
// spelling; a new year takes the stored one, so "alfa kft" adds its year to "Alfa Kft.", if so
// stored without the dot, under a single name in evek.
void CompanyLifecycle::checkName(const QString& name, bool newCompany, CompanyYear& made) {
    if (newCompany) {
        if (CompanyNameExists(name))
            refuse(Msg::MSG_MAR_LETEZO_CEG);
        made.companyName = name;
    } else {
        made.companyName = StoredCompanyName(name);
        if (made.companyName.isEmpty())
            refuse(MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"), {name}));
        if (YearExists(made.companyName, made.year))
            refuse(Msg::MSG_MAR_LETEZO_EV);
    }
}

// A new company starts with evekszama 1, which already counts the year inserted below it; that is
// why countYear skips new companies.
void CompanyLifecycle::insertRows(const CompanyYear& made, bool newCompany) {
    status(newCompany ? Msg::rsUjCegProgress1 : Msg::rsUjCegProgress1a);
    if (newCompany)
        m_system.exec(QStringLiteral("INSERT INTO cegek (cegnev, lathato, evekszama, utolsomentes) "
                                     "VALUES (?, 1, 1, NULL)"),
                      {made.companyName});
    m_system.exec(QStringLiteral("INSERT INTO evek (cegnev, ev, lathato, adatbazis) VALUES (?, ?, 1, ?)"),
                  {made.companyName, made.year, made.schema});
}

// Raises the year count of an existing company; a NULL count is taken as 0 and becomes 1.
void CompanyLifecycle::countYear(const CompanyYear& made, bool newCompany) {
    if (!newCompany)
        m_system.exec(
            QStringLiteral("UPDATE cegek SET evekszama = coalesce(evekszama, 0) + 1 WHERE cegnev = ?"),
            {made.companyName});
}

namespace {

// A schema that a creation has made but not yet finished carries this comment until the rows that
// list it are committed; one left by a creation that was killed is dropped by the next creation.
QString creationMark() {
    // DropInterruptedCreations finds schemas by exact equality with this text, so changing it
    // would leave schemas marked with the former text unrecognised. It is also placed between
    // single quotes in COMMENT ON SCHEMA and must not contain a quote itself.
    return QStringLiteral("cv: company year being created");
}

// The session-level share of a schema's use lock (the one every connection in a schema holds), from
// the making of a new schema until its rows are committed: the clean-up of interrupted creations
// never takes a schema that a running creation still works on.
class SchemaHold {
public:
    explicit SchemaHold(DbConnection& c)
        : m_c(c) {}
    ~SchemaHold() { release(); }
    // The lock belongs to the session, not the transaction, so it lasts across the commit that
    // makes the schema visible. The name is remembered after the lock is granted, so a failed call
    // leaves nothing to release.
    void take(const QString& schema) {
        m_c.exec(QStringLiteral("SELECT pg_advisory_lock_shared(?, hashtext(?))"),
                 {DbConnection::kSchemaUseLockClass, schema});
        m_schema = schema;
    }
    // May be called repeatedly: clearing the name makes the destructor's call do nothing after an
    // explicit release. Errors are swallowed because an exception must not leave a destructor.
    void release() {
        if (m_schema.isEmpty())
            return;
        try {
            if (m_c.isOpen())
                m_c.exec(QStringLiteral("SELECT pg_advisory_unlock_shared(?, hashtext(?))"),
                         {DbConnection::kSchemaUseLockClass, m_schema});
        } catch (const std::exception&) {
            // The lock ends with the session anyway.
        }
        m_schema.clear();
    }

private:
    DbConnection& m_c;
    QString m_schema;
};

} // namespace

// Drops the schemas of creations that were cut off and returns how many went. lockCompanies keeps
// other creations from listing or marking a schema while this runs.
int CompanyLifecycle::DropInterruptedCreations() {
    int dropped = 0;
    RunInTransaction(m_system, [&] {
        lockCompanies();
        // A schema has to meet three conditions: the installation's prefix, the creation mark, and
        // no row in evek. The last one protects a listed company year even if it should still
        // carry the mark.
        QSqlQuery q = m_system.exec(
            QStringLiteral("SELECT n.nspname FROM pg_namespace n WHERE starts_with(n.nspname, ?) AND "
                           "obj_description(n.oid, 'pg_namespace') = ? AND NOT EXISTS (SELECT 1 FROM evek e "
                           "WHERE lower(e.adatbazis) = n.nspname) ORDER BY n.nspname"),
            {m_prefix + QLatin1Char('_'), creationMark()});
        QStringList schemas;
        while (q.next())
            schemas << q.value(0).toString();
        for (const QString& schema : schemas) {
            if (!DbConnection::IsValidSchemaName(schema))
                continue;
            // A creation still running holds the schema; it is left to finish.
            if (!m_system
                     .scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock(?, hashtext(?))"),
                             {DbConnection::kSchemaUseLockClass, schema})
                     .toBool())
                continue;
            // Reached with the use lock held exclusively. The try variant returns false at once
            // instead of waiting, so a schema on which a running creation holds its shared lock
            // has been skipped above.
            m_system.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
            ++dropped;
        }
    });
    return dropped;
}

// The common path of CreateCompany and CreateYear. Without an upgrade one transaction does
// everything; with one, the schema is committed before the upgrade and listed after it. Refusals
// reach the caller as they are, other standard exceptions as ECompanyCreationFailed with their
// cause in the message.
CompanyYear CompanyLifecycle::create(const CompanyCreation& creation, bool newCompany) {
    const QString name = creation.companyName.trimmed();
    if (name.isEmpty())
        refuse(Msg::MSG_HIANYZO_MEZO.arg(QStringLiteral(" ") + Msg::rsCegnev.text()));
    // Both limits are allowed: 1900 and 2300 pass, 1899 and 2301 are refused.
    if (creation.year < kMinYear || creation.year > kMaxYear)
        refuse(Msg::MSG_ERVENYTELEN_MEZOERTEK_LEBEGO.arg(QString::number(creation.year)));
    const MessageConstant& failed =
        newCompany ? Msg::MSG_UJCEG_LETREHOZAS_HIBA : Msg::MSG_UJEV_LETREHOZAS_HIBA;

    // The schema name stays empty until MakeDatabaseName runs under the lock; checkName may still
    // replace the company name by its stored spelling.
    CompanyYear made{name, creation.year, {}};
    // A silent creation skips the upgrade even when the callback is set, and so does any creation
    // for which no callback was given.
    const bool upgrade = !creation.silent && UpgradeDatabase;
    if (!upgrade) {
        // Without an upgrade everything is one transaction.
        try {
            RunInTransaction(m_system, [&] {
                lockCompanies();
                checkName(name, newCompany, made);
                // The order counts from here: the name needs the stored company spelling from
                // checkName, the evek row needs the schema name, and the copy needs the tables
                // that makeSchema builds.
                made.schema = MakeDatabaseName(made.companyName, creation.year);
                insertRows(made, newCompany);
                makeSchema(made.schema, creation, newCompany);
                copyInto(made.schema, creation, newCompany);
                countYear(made, newCompany);
            });
        } catch (const ECompanyRefused&) {
            throw;
        } catch (const std::exception& e) {
            throw ECompanyCreationFailed(failed.arg(LoggedUserMessageText(e)));
        }
        logCreated(made, creation, newCompany);
        return made;
    }

    // The upgrade runs on a connection of its own, which sees only what is committed. So the new
    // schema is committed first, marked as being made and listed nowhere; the upgrade follows; the
    // rows that list the company year, the copy (with what it takes off the source year) and the
    // removal of the mark are one transaction at the end. A creation stopped at any point (a failure,
    // or the program killed) leaves either the whole company year or nothing that anybody sees; the
    // marked schema of a killed one is dropped by the next creation.
    try {
        // Runs in a transaction of its own before this creation has a schema, so a failure here
        // does not affect the work below.
        DropInterruptedCreations();
    } catch (const std::exception&) {
        // Left for the next creation; this one goes on.
    }
    // Declared outside the try blocks so that it spans both transactions and the upgrade between
    // them. If the first block throws, its destructor gives the lock back.
    SchemaHold hold(m_system);
    try {
        RunInTransaction(m_system, [&] {
            lockCompanies();
            checkName(name, newCompany, made);
            made.schema = MakeDatabaseName(made.companyName, creation.year);
            // Must come before the commit. From then on other sessions can see the marked,
            // unlisted schema, and this lock is what tells their clean-up that the creation is
            // still running.
            hold.take(made.schema);
            makeSchema(made.schema, creation, newCompany);
            // The mark is committed together with the schema, so there is no moment at which an
            // unlisted schema stands without it. COMMENT ON takes no bound parameters, hence the
            // text in the statement.
            m_system.exec(QStringLiteral("COMMENT ON SCHEMA %1 IS '%2'").arg(made.schema, creationMark()));
        });
    } catch (const ECompanyRefused&) {
        throw;
    } catch (const std::exception& e) {
        throw ECompanyCreationFailed(failed.arg(LoggedUserMessageText(e)));
    }
    try {
        status(Msg::rsUjCegProgress4);
        // Runs between the transactions, when the tables are not locked, so other companies can be
        // created or renamed meanwhile. An exception from here leads to the handler below that
        // drops the schema.
        UpgradeDatabase(made.schema);
        RunInTransaction(m_system, [&] {
            lockCompanies();
            // Checked again because the table lock was given up at the first commit; another
            // creation may have listed the same company or year during the upgrade.
            checkName(name, newCompany, made);
            insertRows(made, newCompany);
            if (creation.copy) {
                // The copy takes the source's settings, its build number included; the new schema
                // keeps the build its upgrade wrote.
                const QString beallit = made.schema + QStringLiteral(".beallit");
                // Has to be read before the copy overwrites it. If the source has build 5 and the
                // upgrade wrote 7, the copy brings in 5, the DELETE removes it and the INSERT puts
                // 7 back; otherwise the schema would claim a build it does not have.
                const QVariant build = m_system.scalar(
                    QStringLiteral("SELECT ertek FROM %1 WHERE lower(cim) = lower('DBBuildNo')")
                        .arg(beallit));
                copyInto(made.schema, creation, newCompany);
                m_system.exec(
                    QStringLiteral("DELETE FROM %1 WHERE lower(cim) = lower('DBBuildNo')").arg(beallit));
                // If the new schema had no build number before the copy, it gets none now, and the
                // source's number is still removed.
                if (build.isValid() && !build.isNull())
                    m_system.exec(
                        QStringLiteral("INSERT INTO %1 (cim, ertek) VALUES ('DBBuildNo', ?)").arg(beallit),
                        {build});
            }
            countYear(made, newCompany);
            // The mark goes in the same transaction that lists the year, so after the commit the
            // schema is listed and unmarked, and after a rollback it is unlisted and marked.
            m_system.exec(QStringLiteral("COMMENT ON SCHEMA %1 IS NULL").arg(made.schema));
        });
    } catch (const ECompanyRefused&) {
        // The name was taken meanwhile by a creation that finished first.
        hold.release();
        // The rollback undoes the second transaction alone; the schema was committed by the first
        // and has to be dropped separately.
        undoUnlisted(made.schema);
        throw;
    } catch (const std::exception& e) {
        // The cause is taken before the clean-up, so the message tells of the error that stopped
        // the creation.
        const QString cause = LoggedUserMessageText(e);
        hold.release();
        undoUnlisted(made.schema);
        throw ECompanyCreationFailed(failed.arg(cause));
    }
    hold.release();
    logCreated(made, creation, newCompany);
    return made;
}

// Called after the commit. A silent creation words the remark with the message's text(), others
// with the default-language text; the placeholders are filled in the order company, year, schema,
// copy source, copied items.
void CompanyLifecycle::logCreated(const CompanyYear& made, const CompanyCreation& creation, bool newCompany) {
    const auto [copyText, listText] = DescribeCopyChoice(creation.copy);
    const QString remark =
        FormatText(creation.silent ? Msg::rsNMUjCeg.text() : baseText(Msg::rsNMUjCeg),
                   {made.companyName, QString::number(made.year), made.schema, copyText, listText});
    log(newCompany ? NewCompany : NewYear, remark);
}

// Upgrades a schema by pointing the data module's company connection at it: connecting sets
// UpgradeSucceeded. The former connection is then restored, whether the upgrade worked or not,
// before the outcome is reported.
void CompanyLifecycle::UpgradeThroughDataModule(TCegesDM& dm, const QString& schema) {
    // Saved first, because SetCompanyConnection replaces these parameters and they are needed to
    // return to the company that was open.
    const CompanyConnectionParams before = dm.GetConnectionParams();
    const bool wasConnected = dm.IsCompanyConnected();
    const bool terminateBefore = TerminateRequested();
    std::exception_ptr failure;
    bool upgraded = false;
    dm.SetCompanyConnected(false);
    try {
        dm.SetCompanyConnection(before.server, schema, before.sqlUserName, before.sqlPassword,
                                before.programIdentifier);
        dm.SetCompanyConnected(true);
        upgraded = dm.UpgradeSucceeded;
    } catch (...) {
        // Kept rather than thrown on at once, so that the restoring steps below run first.
        failure = std::current_exception();
    }
    dm.SetCompanyConnected(false);
    dm.SetCompanyConnection(before.server, before.database, before.sqlUserName, before.sqlPassword,
                            before.programIdentifier);
    // Clears a terminate request raised during the upgrade, so that it does not outlast this call;
    // one that was pending beforehand stays.
    if (!terminateBefore)
        ClearTerminateRequest();
    // A module that was not connected to a company before is left disconnected, with just its
    // parameters restored.
    if (wasConnected)
        dm.SetCompanyConnected(true);
    if (failure)
        std::rethrow_exception(failure);
    // Connecting without an exception is not enough; the upgrade must also have reported success.
    if (!upgraded)
        throw ECorvantis(Msg::msgHibaAFrissitesKozben);
}

// Removes a schema that was committed but not listed. It throws no standard exception, so the
// caller can go on to report the original error.
void CompanyLifecycle::undoUnlisted(const QString& schema) {
    try {
        RunInTransaction(m_system, [&] {
            lockCompanies();
            // IF EXISTS covers the case that another creation's clean-up has already dropped the
            // schema, which is possible once the hold is released.
            m_system.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        });
    } catch (const std::exception&) {
        // Still marked: the next creation drops it.
    }
}

CompanyYear CompanyLifecycle::CreateCompany(const CompanyCreation& creation) {
    return create(creation, true);
}

// The company must already exist, in any letter case, and must not have this year yet; otherwise
// the creation is refused.
CompanyYear CompanyLifecycle::CreateYear(const CompanyCreation& creation) {
    return create(creation, false);
}

// Renames a company and sets its visibility. Returns true if hiding was turned down because it is
// the only visible company; the rename is still carried out then, so true does not mean that
// nothing changed.
bool CompanyLifecycle::ChangeCompany(const QString& oldName, const QString& newName, bool visible) {
    const QString name = newName.trimmed();
    if (name.isEmpty())
        refuse(Msg::MSG_HIANYZO_MEZO.arg(Msg::rsCegnev.text().toLower()));
    bool wasVisible = false;
    bool refused = false;
    RunInTransaction(m_system, [&] {
        lockCompanies();
        const QVariant stored = m_system.scalar(
            QStringLiteral("SELECT lathato FROM cegek WHERE cegnev = ? FOR UPDATE"), {oldName});
        if (!stored.isValid())
            refuse(MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"), {oldName}));
        wasVisible = stored.toInt() == 1;
        // The old name is excepted, so saving with an unchanged name or with different capitals is
        // not a duplicate.
        if (CompanyNameExists(name, oldName))
            refuse(Msg::MSG_MAR_LETEZO_CEG);
        // Hiding the only visible company would leave nothing to choose.
        const int visibleCompanies =
            m_system.scalar(QStringLiteral("SELECT count(*) FROM cegek WHERE lathato = 1")).toInt();
        if (!visible && wasVisible && visibleCompanies == 1) {
            visible = true;
            refused = true;
        }
        m_system.exec(QStringLiteral("UPDATE cegek SET cegnev = ?, lathato = ? WHERE cegnev = ?"),
                      {name, visible ? 1 : 0, oldName});
        // The years refer to their company by name and have to follow the rename in the same
        // transaction. Schema names stay as they are, still built from the earlier name.
        m_system.exec(QStringLiteral("UPDATE evek SET cegnev = ? WHERE cegnev = ?"), {name, oldName});
    });
    // By now "visible" holds the value actually stored, since the lambda changes it by reference
    // when hiding is turned down.
    log(CompanyChanged,
        FormatText(baseText(Msg::rsNMCegModositas), {oldName, name, yesNo(wasVisible), yesNo(visible)}));
    return refused;
}

// Shows or hides one year, and returns true if hiding was turned down and the year stays visible.
// An unlisted year is refused with an exception instead.
bool CompanyLifecycle::SetYearVisible(const QString& companyName, int year, bool visible) {
    bool wasVisible = false;
    bool refused = false;
    RunInTransaction(m_system, [&] {
        lockCompanies();
        const QVariant stored =
            m_system.scalar(QStringLiteral("SELECT lathato FROM evek WHERE cegnev = ? AND ev = ? FOR UPDATE"),
                            {companyName, year});
        if (!stored.isValid())
            refuse(MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"),
                                      {companyName + QStringLiteral(" / ") + QString::number(year)}));
        wasVisible = stored.toInt() == 1;
        const int visibleYears =
            m_system
                .scalar(QStringLiteral("SELECT count(*) FROM evek WHERE cegnev = ? AND lathato = 1"),
                        {companyName})
                .toInt();
        const int visibleCompanies =
            m_system.scalar(QStringLiteral("SELECT count(*) FROM cegek WHERE lathato = 1")).toInt();
        // Both counts must be 1. With one visible year and two visible companies the year can be
        // hidden, as another company remains to choose; with one of each it stays visible.
        if (!visible && wasVisible && visibleYears == 1 && visibleCompanies == 1) {
            visible = true;
            refused = true;
        }
        m_system.exec(QStringLiteral("UPDATE evek SET lathato = ? WHERE cegnev = ? AND ev = ?"),
                      {visible ? 1 : 0, companyName, year});
    });
    log(YearChanged, FormatText(baseText(Msg::rsNMEvModositas),
                                {companyName, QString::number(year), yesNo(wasVisible), yesNo(visible)}));
    return refused;
}

// Finds the sessions in a schema through the shared advisory lock they hold. The calling session
// is left out, as are those with the excepted application name; an empty name excepts none. The
// LEFT JOIN keeps a lock holder even if no activity row is found for it.
QList<CompanyLifecycle::SchemaSession> CompanyLifecycle::SchemaSessions(DbConnection& connection,
                                                                        const QString& schema,
                                                                        const QString& exceptApplication) {
    // PostgreSQL shows a two-key advisory lock with objsubid 2, the first key in classid and the
    // second in objid. Those columns are unsigned while hashtext can be negative, so the casts are
    // needed for a match. Advisory locks are per database, hence the condition on l.database.
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT l.pid, coalesce(a.client_hostname, host(a.client_addr), ''), "
                       "coalesce(a.application_name, ''), coalesce(a.usename, '') "
                       "FROM pg_locks l LEFT JOIN pg_stat_activity a ON a.pid = l.pid "
                       "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 "
                       "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                       "AND l.classid = CAST(? AS oid) AND l.objid = CAST(hashtext(?) AS oid) "
                       "AND l.pid <> pg_backend_pid() AND (coalesce(?, '') = '' OR "
                       "coalesce(a.application_name, '') <> coalesce(?, '')) "
                       "ORDER BY l.pid"),
        {DbConnection::kSchemaUseLockClass, schema.toLower(), exceptApplication, exceptApplication});
    QList<SchemaSession> sessions;
    while (q.next())
        sessions.append(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return sessions;
}

// Names the computers that use a schema, joined with commas for the message. An empty result means
// to the callers that nobody is in it.
QString CompanyLifecycle::SessionHost(const QString& schema) {
    const QString s = schema.toLower();
    const QList<SchemaSession> sessions = SchemaSessions(m_system, s);
    if (sessions.isEmpty())
        return {};
    // The activity log names the workstation each session recorded itself from; a program's other
    // sessions record nothing, so the server's view of the client names them: a local socket or a
    // loopback address is this computer, else the client's name or address.
    QHash<int, QString> recorded;
    if (DbConnection::IsValidSchemaName(s)) {
        QStringList pids;
        for (const SchemaSession& session : sessions)
            pids << QString::number(session.pid);
        // A failed query, for instance on a schema without this table, would otherwise abort the
        // surrounding transaction, and dropSchema calls this from inside one. The recorded names
        // are an extra, so the error is ignored and the server's view serves alone.
        Savepoint guard(m_system);
        try {
            // The process ids go in as one array value such as {101,102}; each id yields at most
            // one recorded name, and blank ones are left out.
            QSqlQuery q = m_system.exec(
                QStringLiteral("SELECT DISTINCT ON (process_id) process_id, trim(szamitogep) FROM "
                               "%1.tevekenysegek WHERE process_id = ANY (CAST(? AS integer[])) "
                               "AND trim(coalesce(szamitogep, '')) <> '' ORDER BY process_id")
                    .arg(s),
                {QStringLiteral("{") + pids.join(QLatin1Char(',')) + QLatin1Char('}')});
            while (q.next())
                recorded.insert(q.value(0).toInt(), q.value(1).toString());
            guard.release();
        } catch (const std::exception&) {
        }
    }
    static const QStringList loopback{QStringLiteral("127.0.0.1"), QStringLiteral("::1"),
                                      QStringLiteral("localhost")};
    // A session that recorded nothing takes the name another session from the same client recorded.
    QHash<QString, QString> byClient;
    // If sessions 101 and 102 come from the same client and 101 recorded PC7, both are reported as
    // PC7. Should several sessions of one client have recorded different names, the last one read
    // counts.
    for (const SchemaSession& session : sessions)
        if (recorded.contains(session.pid))
            byClient.insert(session.host.trimmed().toLower(), recorded.value(session.pid));
    QStringList hosts;
    for (const SchemaSession& session : sessions) {
        const QString client = session.host.trimmed();
        // The session's own recorded name comes first, then the one recorded by the same client,
        // then the client as the server sees it.
        QString host = recorded.value(session.pid, byClient.value(client.toLower(), client));
        if (host.isEmpty() || loopback.contains(host, Qt::CaseInsensitive))
            host = QSysInfo::machineHostName();
        // One computer often holds several sessions; it is named once, whatever the case of its
        // name.
        if (!host.isEmpty() && !hosts.contains(host, Qt::CaseInsensitive))
            hosts << host;
    }
    return hosts.join(QStringLiteral(", "));
}

// An early check, so that the user gets the reason before anything is locked. Sessions can still
// enter afterwards; dropSchema settles that under its lock.
void CompanyLifecycle::CheckCompanyDeletable(const QString& companyName, const QString& openSchema) {
    const QStringList schemas = SchemasOf(companyName);
    if (!openSchema.isEmpty() && schemas.contains(openSchema.toLower()))
        refuse(Msg::MSG_JELENLEGI_CEG_NEM_TOROLHETO);
    for (const QString& schema : schemas)
        if (const QString host = SessionHost(schema); !host.isEmpty())
            refuse(Msg::MSG_CEGTORLES_HASZNALATBAN.arg(host));
}

// Refuses in this order: the year is the open one, it is the company's last, or somebody is using
// it.
void CompanyLifecycle::CheckYearDeletable(const QString& companyName, int year, const QString& openSchema) {
    const QString schema = SchemaOf(companyName, year);
    if (!openSchema.isEmpty() && schema == openSchema.toLower())
        refuse(Msg::MSG_JELENLEGI_EV_NEM_TOROLHETO);
    // Counts the company's other years, hidden ones included; with none left the company would
    // remain without a year.
    if (m_system
            .scalar(QStringLiteral("SELECT count(*) FROM evek WHERE cegnev = ? AND ev <> ?"),
                    {companyName, year})
            .toInt() == 0)
        refuse(Msg::MSG_UTOLSO_EV_NEM_TOROLHETO);
    if (const QString host = SessionHost(schema); !host.isEmpty())
        refuse(Msg::MSG_EVTORLES_HASZNALATBAN.arg(host));
}

// Needs a transaction, because the lock lasts until its end and so covers the time up to the
// commit. A name that is not a valid schema name is passed over without an error, so its rows in
// the lists can still be deleted.
void CompanyLifecycle::dropSchema(const QString& schema, const MessageConstant& inUse) {
    if (!DbConnection::IsValidSchemaName(schema))
        return;
    // Taken exclusively, the lock keeps sessions from entering and proves that none is inside.
    if (!m_system
             .scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock(?, hashtext(?))"),
                     {DbConnection::kSchemaUseLockClass, schema})
             .toBool())
        refuse(inUse.arg(SessionHost(schema)));
    m_system.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
}

void CompanyLifecycle::DeleteCompany(const QString& companyName, const QString& openSchema) {
    CheckCompanyDeletable(companyName, openSchema);
    // All or nothing: if the third schema of a company turns out to be in use, the refusal also
    // brings back the two already dropped, as PostgreSQL rolls back DROP SCHEMA like other
    // changes.
    RunInTransaction(m_system, [&] {
        lockCompanies();
        // The schemas are read again under the lock, since a year may have been added after the
        // check.
        for (const QString& schema : SchemasOf(companyName))
            dropSchema(schema, Msg::MSG_CEGTORLES_HASZNALATBAN);
        m_system.exec(QStringLiteral("DELETE FROM evek WHERE cegnev = ?"), {companyName});
        m_system.exec(QStringLiteral("DELETE FROM cegek WHERE cegnev = ?"), {companyName});
    });
    log(CompanyDeleted, baseFormText(QStringLiteral("msgCegnev"), QStringLiteral("Cégnév:")) +
                            QLatin1Char(' ') + companyName);
}

void CompanyLifecycle::DeleteYear(const QString& companyName, int year, const QString& openSchema) {
    CheckYearDeletable(companyName, year, openSchema);
    // Read before the row is deleted, as the log remark needs the schema name afterwards too.
    const QString schema = SchemaOf(companyName, year);
    RunInTransaction(m_system, [&] {
        lockCompanies();
        dropSchema(schema, Msg::MSG_EVTORLES_HASZNALATBAN);
        m_system.exec(QStringLiteral("DELETE FROM evek WHERE cegnev = ? AND ev = ?"), {companyName, year});
        // Keeps evekszama in step with evek, as the counterpart of countYear; it belongs in the
        // same transaction as the deletion.
        m_system.exec(QStringLiteral("UPDATE cegek SET evekszama = evekszama - 1 WHERE cegnev = ?"),
                      {companyName});
    });
    log(YearDeleted, FormatText(baseText(Msg::rsNMEvTorlese), {companyName, QString::number(year), schema}));
}

} // namespace cv
