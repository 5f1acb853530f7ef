// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/SchemaMaintenance.h"

#include "common/SqlHelpers.h"
#include "common/TNetworkRoutines.h"
#include "core/companies/CompanyLifecycle.h"
#include "core/schema/CompanySchema.h"
#include "core/schema/SchemaScripts.h"
#include "core/schema/SchemaSnapshot.h"
#include "platform/DbAsync.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/StockRecount.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <optional>

namespace cv::dbmaint {

namespace {

constexpr int kListedFaults = 20; // faults of one kind named in the log; the rest are counted

// The schema's use lock for the session, taken exclusively: it succeeds only while no other session
// works in the schema, and keeps them out until it is given back.
class ExclusiveSchemaUse {
public:
    ExclusiveSchemaUse(DbConnection& c, QString schema)
        : m_c(c)
        , m_schema(std::move(schema)) {
        m_held = m_c.scalar(QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?))"),
                            {DbConnection::kSchemaUseLockClass, m_schema})
                     .toBool();
    }
    ~ExclusiveSchemaUse() {
        if (!m_held)
            return;
        try {
            m_c.exec(QStringLiteral("SELECT pg_advisory_unlock(?, hashtext(?))"),
                     {DbConnection::kSchemaUseLockClass, m_schema});
        } catch (const std::exception&) {
            // The lock ends with the session anyway.
        }
    }
    bool held() const { return m_held; }

private:
    DbConnection& m_c;
    QString m_schema;
    bool m_held = false;
};

// The schema's tables as one list for a statement, each name quoted by the server.
QString TableList(DbConnection& c, const QString& schema) {
    return c
        .scalar(QStringLiteral(
                    "SELECT string_agg(format('%I.%I', n.nspname, t.relname), ', ' ORDER BY t.relname) "
                    "FROM pg_class t JOIN pg_namespace n ON n.oid = t.relnamespace "
                    "WHERE n.nspname = ? AND t.relkind IN ('r', 'm')"),
                {schema})
        .toString();
}

// A long statement outside a transaction, without a time-out, that Cancel stops.
bool RunLong(RepairContext& context, const QString& sql) {
    DbConnection& c = context.company;
    c.exec(QStringLiteral("SET statement_timeout = 0"));
    bool ran = false;
    try {
        ran = ExecScriptAsync(c, sql, [&context] { return !context.MegseEllenor(); });
    } catch (...) {
        c.exec(QStringLiteral("RESET statement_timeout"));
        throw;
    }
    c.exec(QStringLiteral("RESET statement_timeout"));
    return ran;
}

// The numbers of a table's rows as one pass reads them: their count and the XOR of a 64-bit hash of
// each. The numbers are the table's key; two tables whose numbers differ give the same fingerprint
// only by a chance of about one in 2^64, so equal fingerprints stand for the same numbers. `marked`
// counts the rows that meet an extra condition read in the same pass.
struct Fingerprint {
    qint64 rows = 0;
    qint64 hash = 0;
    qint64 marked = 0;
    bool sameNumbers(const Fingerprint& o) const { return rows == o.rows && hash == o.hash; }
};

Fingerprint TakeFingerprint(DbConnection& c, const QString& table, const QString& marked) {
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT count(*), COALESCE(bit_xor(hashint4extended(sorszam, 1)), 0), %2 FROM %1")
            .arg(table, marked.isEmpty() ? QStringLiteral("0")
                                         : QStringLiteral("count(*) FILTER (WHERE %1)").arg(marked)));
    q.next();
    return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
}

// What the check needs of the item rows, read in one pass over KONYV grouped by the stock movement
// rule (the grouping's few rows are then read three times): the fingerprint of the rows' numbers, the
// product codes the rows name that ARU1 does not hold, and the warehouse balances that differ from
// what the valid rows give (named "product/warehouse", in that text's order).
struct ItemRowPass {
    Fingerprint numbers;
    QList<int> missingProducts;
    QStringList differingBalances;
};

ItemRowPass ReadItemRows(DbConnection& c) {
    QSqlQuery q = c.exec(
        QStringLiteral(
            "WITH grp AS MATERIALIZED (%1) SELECT 0 AS kind, NULL AS name, COALESCE(sum(grp.N), 0)::bigint,"
            " COALESCE(bit_xor(grp.H), 0) FROM grp"
            " UNION ALL SELECT 1, p.ARUKOD::text, p.ARUKOD, 0 FROM (SELECT DISTINCT grp.ARUKOD FROM grp"
            " WHERE grp.ARUKOD <> 0) p WHERE NOT EXISTS (SELECT 1 FROM aru1 a WHERE a.kod = p.ARUKOD)"
            " UNION ALL SELECT 2, COALESCE(r.arukod, s.arukod) || '/' || COALESCE(r.rakkod, s.rakkod), 0, 0"
            " FROM rakkesz r FULL JOIN (%2) s ON s.arukod = r.arukod AND s.rakkod = r.rakkod"
            " WHERE abs(COALESCE(r.mennyiseg, 0) - COALESCE(s.mennyiseg, 0)) > 1e-9 ORDER BY 1, 2")
            .arg(MovementGroupsSql(true), CountedPairsSql(QStringLiteral("grp"))));
    ItemRowPass pass;
    while (q.next()) {
        switch (q.value(0).toInt()) {
        case 0:
            pass.numbers = {q.value(2).toLongLong(), q.value(3).toLongLong(), 0};
            break;
        case 1:
            pass.missingProducts << q.value(2).toInt();
            break;
        default:
            pass.differingBalances << q.value(1).toString();
        }
    }
    return pass;
}

} // namespace

SchemaMaintenance::SchemaMaintenance(QString sessionFolder)
    : m_sessionFolder(std::move(sessionFolder)) {}

template <typename Work>
bool SchemaMaintenance::exclusive(RepairContext& context, const QString& title, Work&& work) {
    DbConnection& c = context.company;
    const QString schema = c.schema();
    context.WriteHeader(title);
    TNetworkRoutines network;
    QString reason;
    if (!network.HoldActiveLock(m_sessionFolder, &reason)) {
        context.result = Msg::MSG_DBM_MASIK_MUVELET.arg(reason);
        context.refused = true;
        context.log.WriteRepairLog(context.result.text());
        return false;
    }
    ExclusiveSchemaUse use(c, schema);
    if (!use.held()) {
        // The workstations of the sessions, as the activity log or the server names them.
        QString host = CompanyLifecycle(c, QString()).SessionHost(schema);
        if (host.isEmpty())
            host = Msg::MSG_DBM_ISMERETLEN_GEP.format();
        context.result = Msg::MSG_DBM_HASZNALATBAN.arg(host);
        context.refused = true;
        context.log.WriteRepairLog(context.result.text());
        return false;
    }
    if (!work())
        return false;
    context.log.MarkCompleted();
    return true;
}

bool SchemaMaintenance::Karbantartas(RepairContext& context) {
    return exclusive(context, Msg::MSG_DBM_CIM_KARBANTARTAS.format(), [&] {
        const QString tables = TableList(context.company, context.company.schema());
        context.StepRepairProgress(2);
        if (tables.isEmpty())
            return true;
        if (!RunLong(context, QStringLiteral("VACUUM (ANALYZE) ") + tables))
            return false;
        context.StepRepairProgress(2);
        return true;
    });
}

bool SchemaMaintenance::Ujraindexeles(RepairContext& context) {
    return exclusive(context, Msg::MSG_DBM_CIM_UJRAINDEXELES.format(), [&] {
        context.StepRepairProgress(2);
        const QString schema =
            context.company.scalar(QStringLiteral("SELECT quote_ident(?)"), {context.company.schema()})
                .toString();
        if (!RunLong(context, QStringLiteral("REINDEX SCHEMA ") + schema))
            return false;
        context.StepRepairProgress(2);
        return true;
    });
}

void SchemaMaintenance::find(RepairContext& context, const QString& sentence) {
    m_findings << sentence;
    context.log.WriteRepairLog(sentence);
}

bool SchemaMaintenance::IntegritasEllenorzes(RepairContext& context) {
    m_findings.clear();
    DbConnection& c = context.company;
    const QString schema = c.schema();
    constexpr int steps = 8;
    // Names the first of a check's faults and counts them all; none finds nothing.
    const auto report = [&](int count, const QStringList& named, const MessageConstant& text) {
        if (count > 0)
            find(context,
                 text.format(count, named.mid(0, kListedFaults).join(QStringLiteral(", ")) +
                                        (count > kListedFaults ? QStringLiteral(", …") : QString())));
        context.StepRepairProgress(steps);
        return !context.MegseEllenor();
    };
    // The same for the rows of a statement; an empty statement finds nothing.
    const auto check = [&](const QString& sql, const MessageConstant& text) {
        QStringList named;
        int count = 0;
        if (!sql.isEmpty()) {
            QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM (%1) x").arg(sql));
            while (q.next()) {
                if (++count <= kListedFaults)
                    named << q.value(0).toString();
            }
        }
        return report(count, named, text);
    };
    return exclusive(context, Msg::MSG_DBM_CIM_ELLENORZES.format(), [&] {
        // The catalogue against the current form, made once per run of the program in a scratch
        // schema that goes again at once.
        static std::optional<std::pair<QString, SchemaSnapshot>> currentForm;
        if (!currentForm) {
            const QString scratch =
                QStringLiteral("cv_dbmaint_minta_%1").arg(QCoreApplication::applicationPid());
            // Quietly: the server would name every object the drop takes.
            const auto dropScratch = [&] {
                c.exec(QStringLiteral(
                           "SET client_min_messages = warning; DROP SCHEMA IF EXISTS %1 CASCADE; RESET "
                           "client_min_messages")
                           .arg(scratch));
            };
            try {
                CompanySchema::Create(c, scratch, SchemaScripts::BuildMarket(), QString());
                currentForm.emplace(scratch, SchemaSnapshot::Take(c, scratch));
            } catch (...) {
                dropScratch();
                throw;
            }
            dropScratch();
        }
        const QString& scratch = currentForm->first;
        const SchemaSnapshot& expected = currentForm->second;
        QStringList differences;
        for (QString d : expected.Differences(SchemaSnapshot::Take(c, schema)))
            differences << d.replace(scratch, schema);
        if (!differences.isEmpty()) {
            find(context, Msg::MSG_DBM_ELTERO_SZERKEZET.format(differences.size()));
            for (const QString& d : differences.mid(0, kListedFaults))
                context.log.WriteRepairLog(QStringLiteral("    ") + d);
        }
        context.StepRepairProgress(steps);
        if (context.MegseEllenor())
            return false;
        // The rest reads one consistent picture of the rows.
        return RunInTransaction(c, [&] {
            c.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
            PrepareItemRowPasses(c);
            const ItemRowPass items = ReadItemRows(c);
            // The item rows and their KONYV2 rows pair by number. Each side's numbers are read as a
            // fingerprint first; only when the two differ does the pairing itself run to name the rows.
            const Fingerprint pairs = TakeFingerprint(c, QStringLiteral("konyv2"),
                                                      QStringLiteral("elolegszam <> 0 OR sablonszam <> 0"));
            if (!check(items.numbers.sameNumbers(pairs)
                           ? QString()
                           : QStringLiteral(
                                 "SELECT COALESCE(k.sorszam, k2.sorszam) AS sorszam, k.sorszam IS "
                                 "NULL AS csak2 FROM konyv k FULL JOIN konyv2 k2 ON k2.sorszam = "
                                 "k.sorszam WHERE k.sorszam IS NULL OR k2.sorszam IS NULL ORDER BY 1"),
                       Msg::MSG_DBM_KONYV_PAR_NELKUL))
                return false;
            if (!check(QStringLiteral(
                           "SELECT a.kod FROM aru1 a WHERE COALESCE(a.hely, 'A') <> 'B' AND (NOT EXISTS "
                           "(SELECT 1 FROM aru2 b WHERE b.kod = a.kod) OR NOT EXISTS (SELECT 1 FROM aru3 c "
                           "WHERE c.kod = a.kod)) ORDER BY 1"),
                       Msg::MSG_DBM_TERMEK_HIANYOS))
                return false;
            // Links to missing rows: the advance and template numbers of KONYV2 (read only when the
            // fingerprint pass saw any), both ends of the document links, and the item rows of products
            // that do not exist.
            QStringList links;
            if (pairs.marked > 0)
                links << QStringLiteral(
                    "SELECT k2.sorszam FROM konyv2 k2 WHERE (k2.elolegszam <> 0 AND NOT EXISTS (SELECT 1 "
                    "FROM konyv e WHERE e.sorszam = k2.elolegszam)) OR (k2.sablonszam <> 0 AND NOT EXISTS "
                    "(SELECT 1 FROM konyv s WHERE s.sorszam = k2.sablonszam))");
            links << QStringLiteral(
                "SELECT b.s_sorszam FROM bizonylat_kapcsolat b WHERE NOT EXISTS (SELECT 1 FROM konyv k WHERE "
                "k.sorszam = b.s_sorszam) OR NOT EXISTS (SELECT 1 FROM konyv k WHERE k.sorszam = "
                "b.d_sorszam)");
            if (!items.missingProducts.isEmpty())
                links << QStringLiteral(
                             "SELECT k.sorszam FROM konyv k WHERE k.arukod = ANY ('%1'::integer[])")
                             .arg(SqlIntArray(items.missingProducts));
            if (!check(links.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1"),
                       Msg::MSG_DBM_HIVATKOZAS_HIANYZO))
                return false;
            if (!check(QStringLiteral(
                           "SELECT f.kod FROM konyv_ktkod f WHERE NOT EXISTS (SELECT 1 FROM konyv k WHERE "
                           "k.sorszam = f.konyvsorszam) ORDER BY 1"),
                       Msg::MSG_DBM_DIJSOR_HIANYZO))
                return false;
            // Identity counters that would give out a number a row has already.
            QStringList counters;
            QSqlQuery ids =
                c.exec(QStringLiteral(
                           "SELECT t.relname, a.attname, pg_get_serial_sequence(format('%I.%I', n.nspname, "
                           "t.relname), a.attname) FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid "
                           "JOIN pg_namespace n ON n.oid = t.relnamespace WHERE n.nspname = ? AND "
                           "a.attidentity <> '' AND t.relkind = 'r' ORDER BY 1"),
                       {schema});
            QList<QStringList> identities;
            while (ids.next())
                identities << QStringList{ids.value(0).toString(), ids.value(1).toString(),
                                          ids.value(2).toString()};
            // Every counter beside its table's highest key, in one statement.
            QStringList reads;
            for (int i = 0; i < identities.size(); ++i)
                reads << QStringLiteral("SELECT %4 AS n, (SELECT max(%2) FROM %1), s.last_value, s.is_called "
                                        "FROM %3 s")
                             .arg(identities[i][0], identities[i][1], identities[i][2])
                             .arg(i);
            if (!reads.isEmpty()) {
                QSqlQuery r =
                    c.exec(reads.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1"));
                while (r.next()) {
                    if (r.value(1).isNull())
                        continue;
                    const qint64 highest = r.value(1).toLongLong();
                    const qint64 next = r.value(2).toLongLong() + (r.value(3).toBool() ? 1 : 0);
                    const QStringList& id = identities[r.value(0).toInt()];
                    if (next <= highest)
                        counters << QStringLiteral("%1.%2").arg(id[0], id[1]);
                }
            }
            if (!counters.isEmpty())
                find(context, Msg::MSG_DBM_SZAMLALO_ALACSONY.format(counters.size(),
                                                                    counters.join(QStringLiteral(", "))));
            context.StepRepairProgress(steps);
            if (context.MegseEllenor())
                return false;
            // The warehouse balances against the item rows, by the movement rule of the stock recount.
            if (!report(int(items.differingBalances.size()), items.differingBalances,
                        Msg::MSG_DBM_KESZLET_ELTER))
                return false;
            // The indexes' own check, where the server has it.
            if (c.scalar(QStringLiteral("SELECT count(*) FROM pg_extension WHERE extname = 'amcheck'"))
                    .toInt() > 0) {
                QSqlQuery ix = c.exec(
                    QStringLiteral("SELECT i.indexrelid::regclass::text, i.indexrelid FROM pg_index i JOIN "
                                   "pg_class x ON x.oid = i.indexrelid JOIN pg_namespace n ON n.oid = "
                                   "x.relnamespace JOIN pg_am m ON m.oid = x.relam WHERE n.nspname = ? AND "
                                   "m.amname = 'btree' ORDER BY 1"),
                    {schema});
                QList<QPair<QString, qint64>> indexes;
                while (ix.next())
                    indexes.append({ix.value(0).toString(), ix.value(1).toLongLong()});
                QStringList broken;
                for (const auto& [name, oid] : indexes) {
                    Savepoint guard(c);
                    try {
                        c.exec(QStringLiteral("SELECT bt_index_check(CAST(? AS oid))"), {oid});
                        guard.release();
                    } catch (const EDbError& e) {
                        guard.rollback();
                        if (e.sqlState() == QLatin1String("42501")) // not allowed for this login
                            break;
                        broken << name;
                    }
                }
                if (!broken.isEmpty())
                    find(context,
                         Msg::MSG_DBM_INDEX_HIBAS.format(broken.size(), broken.join(QStringLiteral(", "))));
            }
            context.StepRepairProgress(steps);
            context.result = m_findings.isEmpty() ? Msg::MSG_DBM_ELLENORZES_JO.arg()
                                                  : Msg::MSG_DBM_ELLENORZES_HIBAK.arg(m_findings.size());
            return true;
        });
    });
}

} // namespace cv::dbmaint
