// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/TCEsemeny.h"

#include "modules/journal/JournalDb.h"
#include "modules/journal/JournalTexts.h"
#include "platform/DbAsync.h"
#include "platform/ExceptionLog.h"
#include "platform/PgParams.h"
#include "platform/PgSession.h"

namespace journal {

namespace {
// The columns' lengths: a longer reference is cut rather than the event lost.
constexpr int kReferenceLength = 50;
constexpr int kComputerLength = 60;
} // namespace

TCEsemeny::TCEsemeny(const TKonfig& k)
    : Connection(k.Connection)
    , RendszerConnection(k.RendszerConnection)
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
        // The server writes an ordinary user's event in the name its session logged in as: the
        // host's sessions did, a session of the module's own did not.
        // Only the host's connection to this very system schema: a module logging into another
        // installation's log (the petty-cash program's) goes over a connection of its own.
        if (RendszerConnection && RendszerConnection->isOpen() &&
            RendszerConnection->params().database.compare(RendszerDb, Qt::CaseInsensitive) == 0)
            return write(*RendszerConnection, false, code, tipus, remark, reference);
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
    } catch (const std::exception& e) {
        logFailure(code, remark, reference, cv::ExceptionMessage(e));
    } catch (...) {
        logFailure(code, remark, reference, QString());
    }
    return false;
}

void TCEsemeny::logFailure(int code, const QString& remark, const QString& reference,
                           const QString& error) noexcept {
    // A lost event is not silent: the exception log keeps its number and texts.
    try {
        cv::WriteExceptionLogFile(
            QStringLiteral("EEsemenyRogzites"),
            Message(QStringLiteral("MSG_ESEMENY_NEM_ROGZITHETO"), {code, remark, reference, error}).text());
    } catch (...) {
    }
}

bool TCEsemeny::write(cv::DbConnection& working, bool company, int code, int tipus, const QString& remark,
                      const QString& reference) {
    // One call of the system's routine: it looks the event up, finds the user and writes the row into
    // the log its category names (the company's log only over the host's company connection). A
    // document numbered by the server in the round trip this row travels with names the setting of
    // the transaction that holds its number ($9, PgSession::setEventNumberSetting), and its remark
    // gets the number in place of "%1".
    const QString sql =
        QStringLiteral("SELECT ") + Qualified(RendszerDb, QStringLiteral("esemenyrogzit")) +
        QStringLiteral(
            "(CAST($1 AS varchar), CAST($2 AS smallint), CAST($3 AS integer), CASE WHEN CAST($9 AS text) IS "
            "NULL THEN CAST($4 AS text) ELSE replace(CAST($4 AS text), '%1', current_setting(CAST($9 AS "
            "text))) END, "
            "CAST(coalesce(current_setting(CAST($9 AS text)), $5) AS varchar), CAST($6 AS varchar), "
            "CAST($7 AS boolean), CAST($8 AS varchar))");
    const bool inHostsTransaction = company && working.inTransaction();
    const QByteArray numberSetting =
        inHostsTransaction ? working.session().takeEventNumberSetting() : QByteArray();
    const QStringList params{company ? working.schema() : QString(),
                             QString::number(tipus != 0 ? 1 : 0),
                             QString::number(code),
                             remark,
                             reference.left(kReferenceLength),
                             UseFelhasznaloNev ? FelhasznaloNev : Felhasznalo.toString(QUuid::WithoutBraces),
                             UseFelhasznaloNev ? QStringLiteral("true") : QStringLiteral("false"),
                             GetLocalComputerName().left(kComputerLength),
                             numberSetting.isEmpty() ? QString() : QString::fromLatin1(numberSetting)};
    // Inside the host's transaction the row travels with the transaction's next statement (a save's
    // commit): a failure goes back to its own savepoint and leaves the host's work, and is logged.
    if (inHostsTransaction) {
        cv::PgParams values;
        for (const QString& p : params)
            values.append(p.isNull() ? QVariant() : QVariant(p));
        working.session().sendWithNextGuarded(
            sql.toUtf8(), values, [code, remark, reference](const cv::EDbError& e) {
                logFailure(code, remark, reference, cv::ExceptionMessage(e));
            });
        return true;
    }
    cv::Savepoint guard(working);
    const QStringList row = cv::ExecParamsRow(working, sql, params);
    guard.release();
    return row.value(0).toInt() > 0;
}

} // namespace journal
