// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/TCEsemeny.h"

#include "modules/journal/JournalDb.h"
#include "platform/DbAsync.h"

namespace journal {

namespace {
// The columns' lengths: a longer reference is cut rather than the event lost.
constexpr int kReferenceLength = 50;
constexpr int kComputerLength = 60;
} // namespace

TCEsemeny::TCEsemeny(const TKonfig& k)
    : Connection(k.Connection)
    , Felhasznalo(k.Felhasznalo)
    , RendszerDb(k.RendszerDb)
    , DBID(k.DBID)
    , ProgramId(k.ProgramId)
    , Szamitogepnev(k.Szamitogepnev)
    , FelhasznaloNev(k.FelhasznaloNev)
    , UseFelhasznaloNev(k.UseFelhasznaloNev) {}

bool TCEsemeny::WriteEvent(int code, int tipus, const QString& remark, const QString& reference) noexcept {
    try {
        if (Connection && Connection->isOpen())
            return write(*Connection, true, code, tipus, remark, reference);
        TKonfig own;
        own.Szamitogepnev = Szamitogepnev;
        own.RendszerDb = RendszerDb;
        own.DBID = DBID;
        own.ProgramId = ProgramId;
        const auto connection = OwnConnection(own, false);
        connection->open();
        const bool written = write(*connection, false, code, tipus, remark, reference);
        connection->close();
        return written;
    } catch (...) {
        return false;
    }
}

bool TCEsemeny::write(cv::DbConnection& working, bool company, int code, int tipus, const QString& remark,
                      const QString& reference) {
    const QString users = Qualified(RendszerDb, QStringLiteral("felhasznalok"));
    const QString columns = QStringLiteral(
        "(TIPUS, KOD, MEGJEGYZES, BIZONYLATSZAM, FELHASZNALOID, FELHASZNALOUSERNAME, SZAMITOGEP)");
    // The user: the id the host set, or the id of the user of the name; the name as the users table
    // holds it for that id.
    const QString user =
        UseFelhasznaloNev
            ? QStringLiteral("SELECT coalesce((SELECT id FROM %1 WHERE lower(username) = lower($6) LIMIT 1), "
                             "CAST('00000000-0000-0000-0000-000000000000' AS uuid)) AS id")
                  .arg(users)
            : QStringLiteral("SELECT CAST($6 AS uuid) AS id");
    // One statement looks the event up and writes it where its category says: a system event into the
    // system log, a company event into the company's log, and that only over the host's company
    // connection. A system schema without the view has no event-log tables yet: the statement fails
    // and nothing is written.
    QString sql = QStringLiteral(
                      "WITH e AS (SELECT v.rendszeresemeny FROM %1 v WHERE v.kod = CAST($2 AS integer) AND "
                      "v.sikeres = 1),\n"
                      "r AS (SELECT CAST($1 AS smallint), CAST($2 AS integer), CAST($3 AS text), CAST($4 AS "
                      "varchar(50)), "
                      "u.id, coalesce(f.username, ''), CAST($5 AS varchar(60)) FROM (%2) u LEFT JOIN %3 f ON "
                      "f.id = u.id),\n"
                      "s AS (INSERT INTO %4 %5 SELECT r.* FROM r, e WHERE e.rendszeresemeny = 1 RETURNING 1)")
                      .arg(Qualified(RendszerDb, QStringLiteral("vbekapcsoltesemenyek")), user, users,
                           Qualified(RendszerDb, QStringLiteral("enaplo")), columns);
    if (company)
        sql += QStringLiteral(",\nc AS (INSERT INTO %1 %2 SELECT r.* FROM r, e WHERE e.rendszeresemeny = 0 "
                              "RETURNING 1)\nSELECT (SELECT count(*) FROM s) + (SELECT count(*) FROM c)")
                   .arg(Qualified(working.schema(), QStringLiteral("enaplo")), columns);
    else
        sql += QStringLiteral("\nSELECT (SELECT count(*) FROM s)");
    const QStringList params{QString::number(tipus != 0 ? 1 : 0),
                             QString::number(code),
                             remark,
                             reference.left(kReferenceLength),
                             GetLocalComputerName().left(kComputerLength),
                             UseFelhasznaloNev ? FelhasznaloNev : Felhasznalo.toString(QUuid::WithoutBraces)};
    // Inside the host's transaction: a failure goes back to the savepoint and leaves the host's work.
    cv::Savepoint guard(working);
    QStringList row;
    try {
        row = cv::ExecParamsRow(working, sql, params);
    } catch (const cv::EDbError& e) {
        if (!company || e.sqlState() != QLatin1String("42P01"))
            throw;
        // The company's log is made on its first event, and the event written again.
        guard.rollback();
        cv::Savepoint retry(working);
        EnsureCompanyLogTable(working, RendszerDb, working.schema());
        row = cv::ExecParamsRow(working, sql, params);
        retry.release();
        return row.value(0).toInt() > 0;
    }
    guard.release();
    return row.value(0).toInt() > 0;
}

} // namespace journal
