// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/TSystemUpgrade.h"

#include "common/InstalledPrograms.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/LocalServer.h"

#include "common/Messages.h"
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/LanguageFileLoader.h"
#include "core/upgrade/TUpgradeContext.h"
#include "core/upgrade/TUpgradeMemok.h"
#include "core/upgrade/UpgradeHost.h"
#include "core/upgrade/UpgradeToolkit.h"
#include "modules/gatekeeper/RightsCatalogue.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/AppPaths.h"
#include "platform/DbBatch.h"
#include "platform/ExceptionLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

#include <optional>

namespace cv {

namespace {

// One row of the rights catalogue's upgrade: a probe and, when its row count says so, the groups and
// rights it adds from the catalogue (or the descriptions it sets from there), or a statement. A probe
// or action that fails is skipped. A row that only adds a missing group (which brings its rights only
// when it is new) or a missing right of its own name has no probe: the insertion keeps what is there.
struct RightsRow {
    const char* probe; // empty: always
    // Compared with the number of rows the probe returns; without a probe it has no effect.
    enum Condition { NoRow, FewerThanFive, ExactlyOne } when;
    QList<int> groups;     // added with the rights they bring, when missing
    QStringList names;     // added when missing
    QStringList describe;  // rights whose descriptions become the catalogue's
    // The batch adds the statement without the probe's condition, while the row-by-row way would
    // honour it; keeping the probe empty makes both ways do the same.
    const char* statement; // or empty; a row with a statement has no probe
};

QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

const QList<RightsRow>& rightsRows() {
    // The order counts. Group 180 is added before the row that probes its rights: a new group
    // brings them itself, so that row acts only on a group that was there without any. The
    // statement that strips line breaks from megjegyzes runs before the two probes that compare
    // megjegyzes with an exact text, which a stray break would make fail.
    static const QList<RightsRow> rows = {
        {"SELECT * FROM engedelycsoportok WHERE id = 90",
         RightsRow::NoRow,
         {90},
         names({"HAZIKAPCSOLAT_BEALLITAS"}),
         {},
         ""},
        {"", RightsRow::NoRow, {100}, {}, {}, ""},
        {"SELECT * FROM engedelyek WHERE csoportid = 80",
         RightsRow::FewerThanFive,
         {},
         names({"BEALLITAS_GEPFUGGO", "KAPCSOLAT_FELADASFOKONYVNEK"}),
         {},
         ""},
        {"", RightsRow::NoRow, {}, names({"UGYFEL_KOTELEZO_FIZMOD_VALT"}), {}, ""},
        {"", RightsRow::NoRow, {}, names({"AFA_EGYENLEG"}), {}, ""},
        {"", RightsRow::NoRow, {}, names({"UGYFEL_EMAIL"}), {}, ""},
        {"", RightsRow::NoRow, {140}, {}, {}, ""},
        {"", RightsRow::NoRow, {160}, {}, {}, ""},
        {"", RightsRow::NoRow, {170}, {}, {}, ""},
        {"", RightsRow::NoRow, {180}, {}, {}, ""},
        {"SELECT * FROM engedelyek WHERE csoportid = 180",
         RightsRow::NoRow,
         {},
         names({"FIZETESI_FELSZ_KIALLITAS", "FIZETESI_FELSZ_LISTAZASA"}),
         {},
         ""},
        {"", RightsRow::NoRow, {}, names({"BSZAMLA_NYOMTATAS"}), {}, ""},
        {"", RightsRow::NoRow, {150}, {}, {}, ""},
        {"", RightsRow::NoRow, {}, names({"MEGRENDELES_BEJOVOSZAMLA_KIALLITAS"}), {}, ""},
        {"",
         RightsRow::NoRow,
         {},
         {},
         {},
         "UPDATE engedelyek SET megjegyzes = replace(megjegyzes, chr(13) || chr(10), '')"},
        {"SELECT * FROM engedelyek WHERE megjegyzes = 'Részlegszám és munkaszám módosítása'",
         RightsRow::NoRow,
         {},
         names({"RESZLEGSZAM_MUNKASZAM"}),
         {},
         ""},
        {"SELECT * FROM engedelyek WHERE nev = 'BVEVOFORGALOM_NYOMTATAS' AND megjegyzes = "
         "'Vevőforgalom-lista nyomtatása'",
         RightsRow::ExactlyOne,
         {},
         {},
         names({"BVEVOFORGALOM_NYOMTATAS"}),
         ""},
        {"", RightsRow::NoRow, {}, names({"UGYFELENKENTIMEGKER_LISTABELEPES"}), {}, ""},
        {"", RightsRow::NoRow, {}, names({"UGYFELENKENTIMEGKER_LISTANYOMTATAS"}), {}, ""},
    };
    return rows;
}

} // namespace

// Only references are kept, so the data module, the host and the memo module must outlive this
// object.
TSystemUpgrade::TSystemUpgrade(TCegesDM& dm, TUpgradeHost& host, TUpgradeMemok& memo)
    : m_dm(dm)
    , m_host(host)
    , m_memo(memo) {}

// The data module's BulkUpgrade flag goes along with each text, so the host can tell an upgrade of
// all databases from a single one.
void TSystemUpgrade::showStep(const QString& text) {
    m_host.ShowStep(text, m_dm.BulkUpgrade);
}

void TSystemUpgrade::showDefaultStep() {
    showStep(Msg::MSG_DB_FRISSITES_HOSSZADALMAS.text());
}

// Keeps the message of the first failure only, as later ones are often its consequences; every one
// is still reported to the host.
void TSystemUpgrade::logException(const std::exception& error) {
    if (m_failure.isEmpty())
        m_failure = ExceptionMessage(error);
    m_host.ReportException(error, m_dm);
}

// A database error, such as a missing settings table, reads as build 0. That is below a positive
// program build, so Run treats the database as one to be upgraded.
QString TSystemUpgrade::ReadSystemDBBuildNo() {
    try {
        return TUpgradeToolkit(m_dm.RendszerConnection).ReadBuildNo();
    } catch (const EDbError&) {
        return QStringLiteral("0");
    }
}

void TSystemUpgrade::WriteSystemDBBuildNo(const QString& build) {
    TUpgradeToolkit(m_dm.RendszerConnection).WriteBuildNo(build);
}

// Can be repeated: the table is created only when missing and a language name is inserted only
// when its key is, so a name changed in the database survives.
void TSystemUpgrade::UpgradeSystemSettingsTable() {
    TUpgradeToolkit sys(m_dm.RendszerConnection);
    bool created = false;
    if (!sys.TableExists(QStringLiteral("beallit"))) {
        showDefaultStep();
        sys.Exec(QStringLiteral(
            "CREATE TABLE beallit (cim varchar(50) NOT NULL PRIMARY KEY, ertek varchar(255) NULL)"));
        created = true;
    }
    const QList<QPair<QString, QString>> names = {{QStringLiteral("Nyelv0"), QStringLiteral("Magyar")},
                                                  {QStringLiteral("Nyelv1"), QStringLiteral("English")}};
    for (const auto& [key, value] : names) {
        // A table created just now is empty and needs no query. Otherwise keys are compared in
        // lower case, so an existing "nyelv0" counts as "Nyelv0" and gets no second row.
        if (created ||
            sys.Count(QStringLiteral("SELECT * FROM beallit WHERE lower(cim) = lower(?)"), {key}) < 1) {
            showDefaultStep();
            sys.Exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES (?, ?)"), {key, value});
        }
    }
}

// Ends at once when the schema name yields no installation prefix or the administrator can already
// end user sessions. All failures are swallowed here, so they reach neither the log nor the
// outcome of Run.
void TSystemUpgrade::UpgradeAdministratorSessions() {
    DbConnection& c = m_dm.RendszerConnection;
    const QString prefix = InstalledPrograms::PrefixOf(c.schema());
    try {
        if (prefix.isEmpty() || gatekeeper::AdministratorEndsUserSessions(c, prefix))
            return;
        // On a local server the grant runs on a connection of its own, opened as the server's
        // superuser, and leaves the system connection and its transaction alone.
        if (LocalServer::isLocalServerName(c.params().server)) {
            DbConnection server(QStringLiteral("UpgradeServerAdmin"));
            server.setParams({c.params().server, QStringLiteral("master"), LocalServer::superuser(),
                              QString(), c.params().applicationName});
            server.open();
            gatekeeper::GrantAdministratorSessions(server, prefix);
            return;
        }
        // A shared server's administrator is not at hand here: the grant is tried, and a refusal
        // leaves the installation as it was.
        Savepoint guard(c);
        // In PostgreSQL a failed statement makes the rest of a transaction unusable until a
        // rollback; the savepoint limits that to the grant. It is released only after the grant
        // has succeeded.
        gatekeeper::GrantAdministratorSessions(c, prefix);
        guard.release();
    } catch (const std::exception&) {
    }
}

namespace {

// The row's probe as the condition of its actions: the count of its rows as the probe left it, kept
// in a setting of the transaction by the statement before them (an action of the row may change
// what the probe reads).
QString probeCondition(const RightsRow& row) {
    // Settings are held as text, hence the cast to bigint before comparing. For FewerThanFive the
    // result is "current_setting('cv.rights_probe')::bigint < 5".
    return QStringLiteral("current_setting('cv.rights_probe')::bigint %1")
        .arg(row.when == RightsRow::NoRow           ? QStringLiteral("= 0")
             : row.when == RightsRow::FewerThanFive ? QStringLiteral("< 5")
                                                    : QStringLiteral("= 1"));
}

} // namespace

// Puts all rows into one batch in which the server itself evaluates the probes, so no count has to
// come back before the next statement is sent. True means the whole batch ran; on false
// UpgradeSystemRights repeats the work row by row.
bool TSystemUpgrade::UpgradeSystemRightsAtOnce(const gatekeeper::CatalogueTextColumns& texts) {
    DbConnection& c = m_dm.RendszerConnection;
    const bool hungarian = m_host.Market.hungarian;
    DbBatch batch(c);
    for (const RightsRow& row : rightsRows()) {
        QString condition;
        if (*row.probe) {
            // The final "true" limits the setting to the current transaction, so probe and actions
            // must run in the same one. If group 80 has three rights, the setting becomes "3" and
            // "< 5" lets both names in; adding the first does not alter the stored 3. With five
            // rights neither is added.
            batch.add(
                QStringLiteral("SELECT set_config('cv.rights_probe', (SELECT count(*) FROM (%1) cv_q)::text, "
                               "true)")
                    .arg(QString::fromUtf8(row.probe)));
            // Stays empty for a row without a probe, whose actions then run unconditionally. The
            // setting of an earlier row would still be readable, so such a row must not refer to
            // it.
            condition = probeCondition(row);
        }
        // The catalogue may have nothing to add for a request and then gives an empty SQL text,
        // which is left out of the batch.
        const auto add = [&](const gatekeeper::CatalogueStatement& statement) {
            if (!statement.sql.isEmpty())
                batch.add(statement.sql, statement.params);
        };
        if (!row.groups.isEmpty())
            add(gatekeeper::CatalogueGroupsStatement(hungarian, row.groups, texts, QString(), condition));
        if (!row.names.isEmpty())
            add(gatekeeper::CatalogueRightsStatement(hungarian, row.names, texts, QString(), condition));
        // A name the catalogue does not know is passed over. The condition is joined with AND, so
        // without a probe the update depends on the name alone.
        for (const QString& name : row.describe)
            if (const gatekeeper::CatalogueRight* right = gatekeeper::FindCatalogueRight(name))
                batch.add(QStringLiteral("UPDATE engedelyek SET megjegyzes = ? WHERE nev = ?%1")
                              .arg(condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition),
                          {QString::fromUtf8(right->description), name});
        if (*row.statement)
            batch.add(QString::fromUtf8(row.statement));
    }
    try {
        batch.run();
        return true;
    } catch (const std::exception&) {
        // The batch left nothing: the rows go one by one, each skipped when it fails.
        return false;
    }
}

// Tries the batch first and falls back to single rows. Both ways read the same table of rows and
// must apply the same conditions, so a new kind of action has to be added to both.
void TSystemUpgrade::UpgradeSystemRights() {
    DbConnection& c = m_dm.RendszerConnection;
    TUpgradeToolkit sys(c);
    const bool hungarian = m_host.Market.hungarian;
    // No row adds the language columns, so whether the tables have them is read once.
    std::optional<gatekeeper::CatalogueTextColumns> texts;
    // A failed read leaves texts empty; that rules out the batch, which needs the columns, but the
    // rows are still tried.
    try {
        texts = gatekeeper::ReadCatalogueTextColumns(c);
    } catch (const std::exception&) {
    }
    showDefaultStep();
    // Every row with its probe in one round trip and one transaction, when none of them fails.
    if (texts && !c.inTransaction() && UpgradeSystemRightsAtOnce(*texts))
        return;
    // Reached when the columns could not be read, when the caller already has a transaction open,
    // or when the batch failed. known points into texts, or is null when nothing was read.
    const gatekeeper::CatalogueTextColumns* known = texts ? &*texts : nullptr;
    for (const RightsRow& row : rightsRows()) {
        // The try stands inside the loop, so a failure ends only its own row: if adding the groups
        // fails, the names of the same row are not tried either, but the next row is.
        try {
            if (*row.probe) {
                const qint64 n = sys.Count(QString::fromUtf8(row.probe));
                // The same three conditions as in probeCondition, evaluated here on the count; a
                // change to one needs the same change in the other.
                const bool act = row.when == RightsRow::NoRow           ? n == 0
                                 : row.when == RightsRow::FewerThanFive ? n < 5
                                                                        : n == 1;
                if (!act)
                    continue;
            }
            if (!row.groups.isEmpty())
                gatekeeper::InsertCatalogueGroups(c, hungarian, row.groups, QString(), known);
            if (!row.names.isEmpty())
                gatekeeper::InsertCatalogueRights(c, hungarian, row.names, QString(), known);
            for (const QString& name : row.describe)
                if (const gatekeeper::CatalogueRight* right = gatekeeper::FindCatalogueRight(name))
                    c.exec(QStringLiteral("UPDATE engedelyek SET megjegyzes = ? WHERE nev = ?"),
                           {QString::fromUtf8(right->description), name});
            if (*row.statement)
                c.exec(QString::fromUtf8(row.statement));
        } catch (const std::exception&) {
            // A probe or action that fails is skipped; the next row goes on.
        }
    }
}

// A stored build below the program's always asks for a reload. With an equal or newer one it
// depends on the table: empty means reload, and a query that fails, as it does when the table is
// missing, means reload too.
bool TSystemUpgrade::NeedLanguageReload(int storedBuild, int programBuild) {
    if (storedBuild < programBuild)
        return true;
    try {
        // Only emptiness matters, so the inner LIMIT stops after ten rows instead of counting the
        // whole table.
        return m_dm.RendszerConnection
                   .scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM language LIMIT 10) q"))
                   .toLongLong() == 0;
    } catch (const EDbError&) {
        return true;
    }
}

// Makes sure the table exists before looking for the file. Without the file it returns without an
// error and leaves the rows as they are; a table still empty then makes NeedLanguageReload ask
// again in the administrator's next run.
void TSystemUpgrade::LoadLanguageTable() {
    DbConnection& c = m_dm.RendszerConnection;
    TUpgradeToolkit sys(c);
    if (!sys.TableExists(QStringLiteral("language")))
        sys.Exec(
            QStringLiteral("CREATE TABLE language (id int GENERATED BY DEFAULT AS IDENTITY NOT NULL, "
                           "str_key varchar(50) NULL, o_type char(1) NULL, frm varchar(50) NULL, "
                           "lan1 text NULL, lan2 text NULL, lan3 text NULL, lan4 text NULL, lan5 text NULL, "
                           "lan6 text NULL)"));
    const QString path = AppPaths::dataFolder() + QLatin1Char('/') + LanguageFileName();
    if (!QFileInfo::exists(path))
        return;
    showStep(Msg::MSG_NYELV_FRISSITES_HOSSZADALMAS.text());
    LoadLanguageFile(c, path);
    // Queries opened before the load would go on with the rows they had; once closed, they have to
    // be opened again to be used.
    m_dm.DynamicLanguageQuery.close();
    m_dm.MessageLanguageQuery.close();
    m_dm.EmptyRendszerQuery.close();
}

// Run creates the script before loading the language and frees it afterwards, on failure too;
// UpgradeSystemLanguageColumns creates it itself when called without one.
void TSystemUpgrade::CreateLanguageScriptForm() {
    m_languageScript = m_memo.Script(QStringLiteral("qrmemEndegelyekLang"));
}

void TSystemUpgrade::FreeLanguageScriptForm() {
    m_languageScript.reset();
}

// Adds the columns first and fills them afterwards: both the catalogue's texts and the script need
// the columns in place. A failure goes up to the caller, which in Run makes the language count as
// not available.
void TSystemUpgrade::UpgradeSystemLanguageColumns() {
    showStep(Msg::MSG_NYELV_FRISSITES_HOSSZADALMAS.text());
    DbConnection& c = m_dm.RendszerConnection;
    // Which of the catalogues' tables the schema holds, and whether each has its language columns,
    // in one look; the columns missing go in with one round trip.
    QSqlQuery found = c.execCatalogue(QStringLiteral(
        "SELECT c.relname::text, EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND "
        "a.attname = 'lan2' AND NOT a.attisdropped) FROM pg_class c JOIN pg_namespace n ON n.oid = "
        "c.relnamespace WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') AND c.relname IN "
        "('engedelyek', 'engedelycsoportok', 'enaplokategoria', 'enaploesemenyek')"));
    // Three states: no entry means the schema lacks the table, false that it has no language
    // columns yet, true that it has them. lan2 stands for all five, since one ALTER TABLE adds
    // lan2 to lan6 together.
    QHash<QString, bool> tables;
    while (found.next())
        tables.insert(found.value(0).toString(), found.value(1).toBool());
    QStringList alters;
    for (const QString& table : {QStringLiteral("engedelyek"), QStringLiteral("engedelycsoportok"),
                                 QStringLiteral("enaplokategoria"), QStringLiteral("enaploesemenyek")}) {
        // A missing table is skipped, not created. If engedelyek has its columns, enaplokategoria
        // lacks them and the other two tables do not exist, the list holds one ALTER, for
        // enaplokategoria.
        if (tables.contains(table) && !tables.value(table))
            alters << QStringLiteral("ALTER TABLE %1 ADD lan2 varchar(300), ADD lan3 varchar(300), ADD lan4 "
                                     "varchar(300), ADD lan5 varchar(300), ADD lan6 varchar(300)")
                          .arg(table);
    }
    // With nothing missing, no statement is sent at all.
    if (!alters.isEmpty())
        c.exec(alters.join(QStringLiteral(";\n")));
    m_dm.RendszerUpgrade.close();
    // The rights catalogue's texts come from the catalogue itself, the event log's from the script.
    if (tables.contains(QStringLiteral("engedelyek")) && tables.contains(QStringLiteral("engedelycsoportok")))
        gatekeeper::SetCatalogueTexts(c);
    if (!m_languageScript)
        CreateLanguageScriptForm();
    // Runs even when no column was added, so a reload also refreshes texts in tables that already
    // had their columns.
    RunReportMemoSqlScript(*m_languageScript, m_dm.RendszerCmdUpgrade);
}

// Upgrades the system database once per call, without further attempts. An administrator's run
// does the tables and rights when the build is older, then the language when a reload is due; for
// anybody else it only checks that the tables exist. The outcome goes to UpgradeSucceeded and the
// build number is written last. After a failure the old number stays and the next run repeats all
// steps, so each must bear being run again.
void TSystemUpgrade::Run() {
    m_failure.clear();
    const int programBuild = m_host.ProgramBuild();
    // Most hooks of the host may be unset, so they are tested before the call. An unset one here
    // means no first run.
    const bool firstRun = m_host.FirstRunSetupRunning && m_host.FirstRunSetupRunning();
    int storedBuild = 0;
    // During the first-run setup the number is not read and stays 0; firstRun itself then makes
    // the upgrade due.
    if (!firstRun) {
        bool ok = false;
        // A text that is not a number counts as 0, thus as older than a positive program build.
        storedBuild = ReadSystemDBBuildNo().toInt(&ok);
        if (!ok)
            storedBuild = 0;
    }
    bool available = false;
    bool failed = false;
    try {
        // Both tables in one look.
        available = m_dm.RendszerConnection
                        .scalar(QStringLiteral(
                            "SELECT count(DISTINCT c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                            "c.relnamespace WHERE n.nspname = current_schema() AND c.relname IN ('beallit', "
                            "'language') AND c.relkind IN ('r','p')"))
                        .toLongLong() == 2;
        // Without administrator rights nothing is changed, and the count of the two tables alone
        // decides whether the system is usable.
        const bool admin = m_host.IsAdministrator();
        if (admin) {
            if (firstRun || storedBuild < programBuild) {
                try {
                    // The settings table comes first and the rights second; an exception in one of
                    // these steps skips the remaining ones of this block, among them the event
                    // log's.
                    UpgradeSystemSettingsTable();
                    UpgradeSystemRights();
                    // The login functions of an older program (failures counted inside the
                    // caller's transaction) give way to this build's.
                    if (const QString prefix = InstallationPrefix(m_dm);
                        !prefix.isEmpty() &&
                        DatabaseObjectExists(QStringLiteral("felhasznalok"), QStringLiteral("U"),
                                             m_dm.RendszerConnection))
                        gatekeeper::UpgradeLoginFunctions(m_dm.RendszerConnection, prefix);
                    UpgradeAdministratorSessions();
                    if (m_host.eventLogCreated()) {
                        if (m_host.EventLogKellNyelvUpgrade)
                            m_host.EventLogKellNyelvUpgrade(true);
                        if (m_host.EventLogRendszerDbKellUpgrade &&
                            m_host.EventLogRendszerDbKellUpgrade(m_dm.RendszerConnection)) {
                            // The event log's own check decides whether its tables need work, so
                            // the progress text is shown only when they do.
                            showDefaultStep();
                            if (m_host.EventLogUpgradeRendszerDb)
                                m_host.EventLogUpgradeRendszerDb(m_dm.RendszerConnection);
                        }
                    }
                } catch (const std::exception& e) {
                    logException(e);
                    // Only marks the run as failed. The language is still looked at below, so that
                    // the program can show its messages even after a failed upgrade.
                    failed = true;
                }
            }
            const bool reload = NeedLanguageReload(storedBuild, programBuild);
            // Replaces the first look, which was taken before the steps above could create
            // anything. Without a reload the language table has just been found with rows; with
            // one, only an exception sets this back to false.
            available = true;
            if (reload) {
                // The setup's status text is remembered, replaced during the reload and put back
                // afterwards, whether the reload succeeded or not.
                const QString status =
                    m_host.GetCompanyCreationStatus ? m_host.GetCompanyCreationStatus() : QString();
                if (m_host.SetCompanyCreationStatus)
                    m_host.SetCompanyCreationStatus(Msg::rsNyelvUpgradeFolyamatban.text());
                try {
                    // The order is fixed: the script object, then the table with its rows, then
                    // the columns and texts that use the script.
                    CreateLanguageScriptForm();
                    LoadLanguageTable();
                    UpgradeSystemLanguageColumns();
                } catch (const std::exception& e) {
                    // Clears available instead of setting failed. Either makes the upgrade
                    // unsuccessful, but this one also keeps ApplyLanguage from running on a
                    // language that was not fully loaded.
                    available = false;
                    logException(e);
                }
                // Reached after an exception as well, because the catch above does not pass it on.
                FreeLanguageScriptForm();
                if (m_host.SetCompanyCreationStatus)
                    m_host.SetCompanyCreationStatus(status);
            }
        }
    } catch (const std::exception& e) {
        // Catches what the inner blocks do not cover, such as a failing look at the tables or an
        // error in a status hook.
        failed = true;
        logException(e);
    }
    // Depends on the tables alone, so the language is applied even when another upgrade step has
    // failed.
    if (available && m_host.ApplyLanguage)
        m_host.ApplyLanguage();
    // Both flags count: tables that exist do not make up for a failed step, and an upgrade without
    // errors does not make up for a missing table.
    m_dm.UpgradeSucceeded = available && !failed;
    // No exception has left a message here, as when a user without administrator rights opens a
    // database that lacks one of the two tables; the text then names that cause.
    if (!m_dm.UpgradeSucceeded && m_failure.isEmpty())
        m_failure = Msg::MSG_RENDSZER_TABLAK_HIANYOZNAK.text();
    // A build number that is this program's already stays as it is.
    if (m_dm.UpgradeSucceeded && m_host.IsAdministrator() && (firstRun || storedBuild != programBuild))
        WriteSystemDBBuildNo(QString::number(programBuild));
}

} // namespace cv
