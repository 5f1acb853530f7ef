// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/UpgradeRoom.h"

#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "core/upgrade/UpgradeToolkit.h"
#include "platform/ConnectionLoss.h"
#include "platform/DbDeferred.h"
#include "platform/PgSession.h"
#include "platform/RunInTransaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <libpq-fe.h>
#include <memory>
#include <poll.h>
#include <vector>

namespace cv {

namespace {

// The memory of the sorts that a rewrite of a large table (CLUSTER, a type change) and an index build
// take, for their transaction: the server's default of 64 MB sorts the ledger of a million rows on disk
// in several runs; the memory is taken only as far as the sort needs it. An index of a large table is
// sorted by up to four of the server's workers besides the session (its default is two): the ledger's
// five indexes of a million rows took a sixth less. The workers share the same memory, and a server
// with fewer free workers starts fewer.
const char* const kRewriteMemory =
    "SET LOCAL maintenance_work_mem = '256MB'; SET LOCAL max_parallel_maintenance_workers = 4";
// The comment of an index held back for the end of the run: the mark, then the index's definition.
const char* const kHeldIndexMark = "cv: held back: ";
// The stand-in of a held-back index reserves its name without reading the table it is held back for:
// it is an empty partial index of the small settings table, its one key the number of that table in
// the catalogue (the table is dropped or made anew without taking it along, so the number tells
// whether the table it was held back for still stands). A stand-in made on its own table (an older
// program's, or one of a schema without the settings table) keeps the key (1).
const char* const kStandInHost = "beallit";
// The held-back indexes of the current schema, with their definitions, their stand-ins' numbers and
// whether the table they were held back for is gone, the costliest to build first: those of the
// largest table, over all its rows (a partial one sorts fewer), those whose first key is a text
// (compared by its collation, the ledger's name indexes took twice as long as its number ones).
const char* const kHeldIndexesSql =
    "SELECT c.relname, substr(d.description, 16), c.oid, t.oid IS NULL FROM pg_index x JOIN pg_class c "
    "ON c.oid = x.indexrelid "
    "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_description d ON d.objoid = c.oid AND "
    "d.classoid = 'pg_class'::regclass AND d.objsubid = 0 LEFT JOIN pg_class t ON t.oid = "
    "(" CV_STAND_IN_TABLE ") WHERE n.nspname = current_schema() AND "
    "starts_with(d.description, 'cv: held back: ') AND pg_get_expr(x.indpred, x.indrelid) = 'false' "
    "ORDER BY t.oid IS NULL DESC, pg_relation_size(t.oid) DESC, substr(d.description, 16) ~* "
    "'\\)\\s*WHERE\\s', "
    "NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = t.oid AND a.attname = "
    "lower(substring(substr(d.description, 16) FROM '\\(\\s*([A-Za-z_][A-Za-z0-9_]*)')) AND "
    "a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype, 'text'::regtype)), c.relname";
// The indexes built beside the stand-ins of held-back indexes are named after the stand-in's number
// in the catalogue; in the current schema, those a run built and did not put in their places.
const char* const kBuiltBesideMark = "cv_built_";
const char* const kBuiltBesideSql =
    "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
    "current_schema() AND c.relkind = 'i' AND starts_with(c.relname, 'cv_built_') ORDER BY 1";
// How many held-back indexes are built at once, each on a connection of its own (the upgrade's
// and four more): the server's workers are free while one build reads the table and another sorts
// (five index builds of a ledger of a million rows took 0.8 s four at a time against 2.2 s one after
// another, 0.65 s five at a time).
constexpr qsizetype kBuildsAtOnce = 5;

// The settings of a build side by side with others: the sort memory of a rewrite, and the server's
// workers. The server has eight of them for all its sessions (its default), and a build begun when
// they are taken sorts alone: four for each of five builds left three of the ledger's five indexes
// of a million rows without any (1.2-1.4 s for the five), two for each gave the four begun first
// theirs (0.65 s). The costliest builds begin first (see kHeldIndexesSql).
QString besideBuildSettings(qsizetype builds) {
    return QStringLiteral(
               "SET LOCAL maintenance_work_mem = '256MB'; SET LOCAL max_parallel_maintenance_workers = %1")
        .arg(builds <= 2 ? 4 : 2);
}

// What a run that never reached its end left for that end, in the current schema: the tables given
// room (fill factor 40, or the 45 of an older program, which the program gives no table for good),
// each with the index it is written in order of (the one it was clustered on, else its primary key),
// then the held-back indexes with their tables and definitions.
const char* const kUnfinishedSql =
    "SELECT 'r', c.relname, COALESCE((SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = "
    "x.indexrelid WHERE x.indrelid = c.oid AND x.indisclustered), (SELECT i.relname FROM pg_index x JOIN "
    "pg_class i ON i.oid = x.indexrelid WHERE x.indrelid = c.oid AND x.indisprimary)), NULL FROM pg_class c "
    "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relkind = 'r' "
    "AND c.reloptions && ARRAY['fillfactor=40', 'fillfactor=45'] UNION ALL SELECT 'i', t.relname, c.relname, "
    "substr(d.description, 16) FROM pg_index x JOIN pg_class c ON c.oid = x.indexrelid JOIN pg_class t ON "
    "t.oid = (" CV_STAND_IN_TABLE ") JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_description d ON "
    "d.objoid = "
    "c.oid AND d.classoid = 'pg_class'::regclass AND d.objsubid = 0 WHERE n.nspname = current_schema() "
    "AND starts_with(d.description, 'cv: held back: ') AND pg_get_expr(x.indpred, x.indrelid) = 'false' "
    "ORDER BY 1 DESC, 2, 3";

// The server connection under the connection's driver; null when it has none.
pg_conn* serverConnectionOf(DbConnection& c) {
    return c.isOpen() ? LibpqSessionOf(c.database()) : nullptr;
}

// Below this many rows a table is rewritten faster than it is prepared for it.
double g_bulkRows = 20000;

} // namespace

TUpgradeRoom::TUpgradeRoom(TUpgradeToolkit& kit)
    : m_kit(kit)
    , m_connection(kit.connectionPointer()) {}

void TUpgradeRoom::compactedBy(const QString& table) {
    for (qsizetype r = m_roomy.size() - 1; r >= 0; --r)
        if (m_roomy[r].first == table)
            m_roomy.removeAt(r);
    m_compacted.insert(table);
}

bool TUpgradeRoom::holdsBack(const QString& table, const QString& index) const {
    for (const LaterIndex& later : m_laterIndexes)
        if (later.table == table.toLower() && later.name == index.toLower())
            return true;
    return false;
}

void TUpgradeRoom::stepEnded(bool committed) {
    m_inStep = false;
    for (qsizetype i = m_laterIndexes.size() - 1; i >= 0; --i) {
        if (m_laterIndexes[i].committed)
            continue;
        if (committed)
            m_laterIndexes[i].committed = true;
        else
            m_laterIndexes.removeAt(i);
    }
}

void TUpgradeRoom::SetBulkRows(double rows) {
    g_bulkRows = rows;
}

double TUpgradeRoom::BulkRows() {
    return g_bulkRows;
}

// The tables of an old company are full to the last byte of their pages: a step that fills a new
// column writes a new version of every row on another page, with an entry in every index, and the
// table grows by a whole copy each time (a ledger of 100,000 rows took a second per fill, and the
// steps fill it six times). With room on the pages, the new versions stay beside the old ones.
void TUpgradeRoom::roomForUpdate(const QString& sql, const QVariantList& params) {
    const QString table = TUpgradeToolkit::UpdatedTable(sql);
    if (table.isEmpty())
        return;
    for (const auto& roomy : std::as_const(m_roomy))
        if (roomy.first == table)
            return;
    // A table found small is not asked again in the run (the room only makes the updates cheaper).
    if (m_small.contains(table))
        return;
    QSqlQuery size = m_kit.catalogue().readCatalogue(
        QStringLiteral(
            "SELECT CASE WHEN c.reltuples < 0 THEN pg_relation_size(c.oid) / 100 ELSE c.reltuples END, "
            "(SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
            "WHERE x.indrelid = c.oid AND x.indisprimary) FROM pg_class c JOIN pg_namespace n ON "
            "n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = ? AND "
            "c.relkind = 'r'"),
        {table});
    if (!size.next() || VariantToFloat(size.value(0)) < g_bulkRows || size.value(1).toString().isEmpty()) {
        m_small.insert(table);
        return;
    }
    const double rows = VariantToFloat(size.value(0));
    const QString key = size.value(1).toString();
    // Only an update of most of the rows: the server's own estimate.
    QSqlQuery explained = m_connection->exec(QStringLiteral("EXPLAIN (FORMAT JSON) ") + sql, params);
    if (!explained.next())
        return;
    const QJsonArray plan = QJsonDocument::fromJson(explained.value(0).toString().toUtf8()).array();
    const QJsonArray below = plan.at(0)
                                 .toObject()
                                 .value(QStringLiteral("Plan"))
                                 .toObject()
                                 .value(QStringLiteral("Plans"))
                                 .toArray();
    const double touched =
        below.isEmpty() ? 0 : below.at(0).toObject().value(QStringLiteral("Plan Rows")).toDouble();
    if (touched < rows / 2)
        return;
    // The table is written once onto pages filled to 40 %, where this update and the later ones find
    // room for each row's new version beside the old one: writing the compact table takes less than
    // half of what an update that moves every row to a new page takes (with an entry in every index
    // for each row). The ledger's second pass writes rows wider by its new columns: at 45 % a fifth of
    // them found no room beside their old versions and moved.
    m_connection->exec(QStringLiteral("ALTER TABLE %1 SET (fillfactor = 40)").arg(table));
    rewriteMemory();
    m_connection->exec(QStringLiteral("CLUSTER %1 USING %2").arg(table, key));
    m_roomy.append({table, key});
}

void TUpgradeRoom::rewriteMemory() {
    // Outside a transaction the statement stands alone and keeps the server's default.
    if (m_connection->inTransaction())
        m_connection->session().sendWithNext(QByteArray(kRewriteMemory));
}

void TUpgradeRoom::FindUnfinishedRun() {
    QSqlQuery q = m_connection->execCatalogue(QString::fromLatin1(kUnfinishedSql));
    while (q.next()) {
        const QString table = q.value(1).toString();
        const QString name = q.value(2).toString();
        if (q.value(0).toString() == QLatin1String("r")) {
            // The run that gave the room wrote the table once already: this run's updates use that
            // room, its type change or its end writes the table compact, and nothing clusters it again.
            if (!isRoomy(table))
                m_roomy.append({table, name});
            continue;
        }
        bool known = false;
        for (const LaterIndex& later : std::as_const(m_laterIndexes))
            known = known || later.name == name;
        if (!known)
            m_laterIndexes.append({table, name, q.value(3).toString(), true});
    }
}

void TUpgradeRoom::FinishBulkUpdates() {
    for (const auto& [table, key] : std::as_const(m_roomy)) {
        m_connection->exec(QStringLiteral("ALTER TABLE %1 RESET (fillfactor)").arg(table));
        // A table without an index to write it in order of keeps its pages as they are; the rows
        // written from now on fill them whole again.
        if (!key.isEmpty()) {
            rewriteMemory();
            m_connection->exec(QStringLiteral("CLUSTER %1 USING %2").arg(table, key));
        }
        m_connection->exec(QStringLiteral("ALTER TABLE %1 SET WITHOUT CLUSTER").arg(table));
        m_compacted.insert(table);
    }
    m_roomy.clear();
    // What an earlier run built beside its stand-ins and did not put in their places goes: this run
    // builds it again.
    for (const QVariantList& left : m_kit.Rows(QString::fromLatin1(kBuiltBesideSql))) {
        RequirePlainIdentifier(left.at(0).toString());
        m_connection->exec(QStringLiteral("DROP INDEX ") + left.at(0).toString());
    }
    // Built once, over the compact table: every index held back in the catalogue, also those of an
    // earlier run that ended before its own end (killed, or without power). A single one is built
    // here; several are built beside their stand-ins at once (BuildHeldIndexes), once this
    // transaction has committed the compact tables, and put in their places after.
    // The stand-in of an index whose table was dropped since (or made anew) goes, as it would have
    // gone with the table.
    QList<QVariantList> held;
    QStringList gone;
    for (const QVariantList& index : m_kit.Rows(QString::fromLatin1(kHeldIndexesSql))) {
        if (index.at(3).toBool())
            gone << index.at(0).toString();
        else
            held << index;
    }
    if (!gone.isEmpty()) {
        for (const QString& name : std::as_const(gone))
            RequirePlainIdentifier(name);
        m_connection->exec(QStringLiteral("DROP INDEX ") + gone.join(QStringLiteral(", ")));
    }
    m_besideBuilds.clear();
    if (held.size() == 1)
        buildHeldIndex(held.at(0).at(0).toString(), held.at(0).at(1).toString());
    else
        for (const QVariantList& index : held)
            m_besideBuilds.append({index.at(0).toString(), index.at(1).toString(),
                                   QLatin1String(kBuiltBesideMark) + index.at(2).toString()});
    m_laterIndexes.clear();
}

void TUpgradeRoom::BuildHeldIndexes(const std::function<void(DbConnection&)>& beginTransaction) {
    if (m_besideBuilds.isEmpty())
        return;
    const qsizetype wanted = std::min(kBuildsAtOnce, m_besideBuilds.size());
    QStringList committed;
    try {
        QStringList statements;
        for (const BesideBuild& b : std::as_const(m_besideBuilds)) {
            RequirePlainIdentifier(b.built);
            statements << QStringLiteral("CREATE INDEX %1 %2").arg(b.built, b.definition);
        }
        runBeside(statements, wanted, besideBuildSettings(wanted), beginTransaction,
                  [&](qsizetype i) { committed << m_besideBuilds.at(i).built; });
    } catch (...) {
        m_besideBuilds.clear();
        // The builds that committed go too, so that the failed run leaves the stand-ins alone; should
        // that fail as well, the next run drops them.
        if (!committed.isEmpty() && !m_connection->inTransaction()) {
            try {
                m_connection->exec(QStringLiteral("DROP INDEX IF EXISTS ") +
                                   committed.join(QStringLiteral(", ")));
            } catch (const EDbError&) {
            }
        }
        throw;
    }
}

void TUpgradeRoom::RunBeside(const QStringList& statements, qsizetype atOnce) {
    runBeside(statements, atOnce, QString(), m_kit.beginBesideTransaction, {});
}

void TUpgradeRoom::runBeside(const QStringList& statements, qsizetype atOnce, const QString& settings,
                             const std::function<void(DbConnection&)>& beginTransaction,
                             const std::function<void(qsizetype)>& committed) {
    if (statements.isEmpty())
        return;
    // The upgrade's own connection takes the first statement, in the caller's transaction when it is
    // in one (it commits with the caller's work); the connections opened beside it log in as it
    // does, in its schema, with its time-outs and program identifier, and each starts its statement
    // as soon as it is in, while the next one logs in. They close on every path, a failed one's
    // transaction rolled back.
    const bool joined = m_connection->inTransaction();
    const qsizetype wanted = std::min(atOnce, statements.size());
    std::vector<std::unique_ptr<DbConnection>> opened;
    struct Work {
        DbConnection* connection;
        std::shared_ptr<DbDeferred> running;
        qsizetype statement = -1;
    };
    std::vector<Work> works;
    works.reserve(size_t(wanted));
    qsizetype next = 0;
    const auto ownTransaction = [&](const Work& w) { return !joined || w.connection != m_connection; };
    const auto start = [&](Work& w) {
        DbConnection& c = *w.connection;
        if (ownTransaction(w)) {
            c.beginTrans();
            if (beginTransaction)
                beginTransaction(c);
        }
        if (!settings.isEmpty())
            c.exec(settings);
        w.statement = next;
        w.running = c.sendDeferred(statements.at(next++));
    };
    m_kit.catalogue().forget();
    try {
        start(works.emplace_back(Work{m_connection, {}, -1}));
        while (qsizetype(works.size()) < wanted) {
            auto c = std::make_unique<DbConnection>(m_connection->componentName());
            c->setParams(m_connection->params());
            c->setConnectionTimeout(m_connection->connectionTimeout());
            c->setCommandTimeout(m_connection->commandTimeout());
            try {
                c->open();
            } catch (const EConnectError&) {
                // A server without a free connection works on fewer, at the least on the upgrade's own.
                break;
            }
            opened.push_back(std::move(c));
            start(works.emplace_back(Work{opened.back().get(), {}, -1}));
        }
        // Each connection commits its work as soon as its answer is in, whichever comes first (a
        // long statement keeps no other from committing), and takes the next one waiting.
        for (;;) {
            std::vector<pollfd> sockets;
            Work* answered = nullptr;
            for (Work& w : works) {
                if (!w.running)
                    continue;
                pg_conn* server = serverConnectionOf(*w.connection);
                // A connection whose answer is in, or that cannot tell (its failure is raised when
                // the answer is taken).
                if (!server || !PQconsumeInput(server) || !PQisBusy(server)) {
                    answered = &w;
                    break;
                }
                sockets.push_back({PQsocket(server), POLLIN, 0});
            }
            if (!answered) {
                if (sockets.empty())
                    break;
                // Nothing came within a tenth of a second: the window shows the progress again.
                if (::poll(sockets.data(), nfds_t(sockets.size()), 100) == 0)
                    CallServerWaitHook();
                continue;
            }
            answered->running->value();
            answered->running.reset();
            if (ownTransaction(*answered)) {
                answered->connection->commitTrans();
                if (committed)
                    committed(answered->statement);
            }
            if (next < statements.size())
                start(*answered);
        }
    } catch (...) {
        // The first failure is the one reported: the other statements are stopped and undone (the
        // caller's transaction with them, which failed too).
        for (Work& w : works)
            if (pg_conn* server = w.running ? serverConnectionOf(*w.connection) : nullptr)
                CancelRunningStatement(server);
        for (Work& w : works) {
            if (w.running)
                w.running->cancel();
            RollbackFailedWork(*w.connection);
        }
        throw;
    }
}

void TUpgradeRoom::PlaceBuiltIndexes() {
    if (m_besideBuilds.isEmpty())
        return;
    // The stand-ins go and the built indexes take their names, all in the one transaction: a run
    // killed before its commit finds the stand-ins and builds them again.
    QString text;
    for (const BesideBuild& b : std::as_const(m_besideBuilds)) {
        RequirePlainIdentifier(b.name);
        RequirePlainIdentifier(b.built);
        text += QStringLiteral("DROP INDEX %1; ALTER INDEX %2 RENAME TO %1; ").arg(b.name, b.built);
    }
    m_besideBuilds.clear();
    m_connection->exec(text);
}

bool TUpgradeRoom::HasHeldIndexes() const {
    return m_connection
        ->scalar(QStringLiteral("SELECT EXISTS (") + QString::fromLatin1(kHeldIndexesSql) + QLatin1Char(')'))
        .toBool();
}

void TUpgradeRoom::buildHeldIndex(const QString& name, const QString& definition) {
    RequirePlainIdentifier(name);
    rewriteMemory();
    m_connection->exec(QStringLiteral("DROP INDEX %1; CREATE INDEX %1 %2").arg(name, definition));
}

void TUpgradeRoom::createLaterIndexes(const QString& table) {
    for (qsizetype i = m_laterIndexes.size() - 1; i >= 0; --i) {
        const LaterIndex later = m_laterIndexes[i];
        if (later.table != table.toLower())
            continue;
        buildHeldIndex(later.name, later.definition);
        m_laterIndexes.removeAt(i);
    }
}

bool TUpgradeRoom::isRoomy(const QString& table) const {
    for (const auto& roomy : m_roomy)
        if (roomy.first == table.toLower())
            return true;
    return false;
}

// An index of a table that is written compact at the end of the run would be built again by every
// rewrite of the table (a type change, the compaction): it waits for the compaction, when the step
// runs in a transaction of its own whose end the driver reports. So does one of a large table that
// the run has written compact already: it is built at the end beside the others, several at once,
// instead of one after another in its step. Indexes that refuse rows (unique ones) are never held
// back: later steps rely on them.
void TUpgradeRoom::createIndex(const QString& table, const QString& name, const QString& definition,
                               bool unique, bool replacesStandIn) {
    const QString dropLeft = replacesStandIn ? QStringLiteral("DROP INDEX %1; ").arg(name) : QString();
    const bool filled = m_kit.folds().waitsToFill(table);
    // A table with a waiting fill gets its room, if it does, when the fill runs (see runFills).
    if (!unique && m_inStep && (isRoomy(table) || filled || m_compacted.contains(table.toLower()))) {
        // The index stands in the catalogue at once, empty (it refuses no row, and a later step finds
        // it), with its definition in its comment: the step commits with it, and whichever run reaches
        // its end builds it (FinishBulkUpdates). The stand-in is an index of the small settings table
        // (see kStandInHost): made on the table itself it read every row of it (the ledger's five took
        // some 60 ms of 100,000 rows), and each rewrite of the table made it again.
        const QString comment = QStringLiteral("COMMENT ON INDEX %1 IS '%2'")
                                    .arg(name, QString(QLatin1String(kHeldIndexMark) + definition)
                                                   .replace(QLatin1Char('\''), QStringLiteral("''")));
        // The settings table is looked for on the server, in the same round trip.
        m_connection->exec(
            dropLeft +
            QStringLiteral("DO $cv$BEGIN IF coalesce(to_regclass(quote_ident(current_schema()) || '.%2') "
                           "<> '%3'::regclass, false) THEN EXECUTE "
                           "format('CREATE INDEX %1 ON %2 ((%s::bigint)) WHERE false', "
                           "'%3'::regclass::oid); ELSE CREATE INDEX %1 ON %3 ((1)) WHERE false; "
                           "END IF; END$cv$; ")
                .arg(name, QString::fromLatin1(kStandInHost), table) +
            comment);
        m_laterIndexes.append({table.toLower(), name.toLower(), definition});
        return;
    }
    rewriteMemory();
    m_connection->exec(dropLeft + QStringLiteral("CREATE %1INDEX %2 %3")
                                      .arg(unique ? QStringLiteral("UNIQUE ") : QString(), name, definition));
}

} // namespace cv
