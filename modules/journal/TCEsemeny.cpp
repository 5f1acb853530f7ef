// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/TCEsemeny.h"

#include "modules/journal/JournalDb.h"
#include "modules/journal/JournalTexts.h"

#include <QSqlQuery>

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
    const QString catalogue = Qualified(RendszerDb, QStringLiteral("vbekapcsoltesemenyek"));
    const QString users = Qualified(RendszerDb, QStringLiteral("felhasznalok"));
    const QString companyLog = company ? Qualified(working.schema(), QStringLiteral("enaplo")) : QString();
    // Inside the host's transaction: a failure below goes back to here and leaves the host's work.
    cv::Savepoint guard(working);
    // One look-up gives whether the event is switched on, where it goes and whether the company's
    // table exists yet. A system schema without the view has no event-log tables yet: the look-up
    // fails and nothing is written.
    QSqlQuery q = working.exec(
        QStringLiteral(
            "SELECT v.rendszeresemeny, v.sikeres, to_regclass(?) IS NOT NULL FROM %1 v WHERE v.kod = ?")
            .arg(catalogue),
        {company ? QVariant(companyLog) : QVariant(QMetaType::fromType<QString>()), code});
    if (!q.next() || q.value(1).toInt() == 0)
        return false;
    const bool systemEvent = q.value(0).toInt() != 0;
    const bool companyLogExists = q.value(2).toBool();
    q.finish();
    QString target;
    if (systemEvent) {
        target = Qualified(RendszerDb, QStringLiteral("enaplo"));
    } else {
        // A company event is never written without the host's company connection.
        if (!company)
            throw cv::ECorvantis(Message(QStringLiteral("MSG_NAPLOZAS_CONN_OBJ_NELKUL")));
        if (!companyLogExists)
            EnsureCompanyLogTable(working, RendszerDb, working.schema());
        target = companyLog;
    }
    // The user: the id the host set, or the id of the user of the name; the name as the users table
    // holds it for that id.
    const QString user =
        UseFelhasznaloNev
            ? QStringLiteral("SELECT coalesce((SELECT id FROM %1 WHERE lower(username) = lower(?) LIMIT 1), "
                             "CAST('00000000-0000-0000-0000-000000000000' AS uuid)) AS id")
                  .arg(users)
            : QStringLiteral("SELECT CAST(? AS uuid) AS id");
    working.exec(QStringLiteral("INSERT INTO %1 (TIPUS, KOD, MEGJEGYZES, BIZONYLATSZAM, FELHASZNALOID, "
                                "FELHASZNALOUSERNAME, SZAMITOGEP) SELECT ?, ?, ?, ?, u.id, "
                                "coalesce(f.username, ''), ? FROM (%2) u LEFT JOIN %3 f ON f.id = u.id")
                     .arg(target, user, users),
                 {tipus != 0 ? 1 : 0, code, remark, reference.left(kReferenceLength),
                  GetLocalComputerName().left(kComputerLength),
                  UseFelhasznaloNev ? QVariant(FelhasznaloNev)
                                    : QVariant(Felhasznalo.toString(QUuid::WithoutBraces))});
    guard.release();
    return true;
}

} // namespace journal
