// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/AllDatabasesUpgrade.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "core/TCegesDM.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"

#include <QApplication>
#include <QCursor>
#include <QSqlQuery>

namespace cv {

// Walks the session's data module through the company-year databases one after another and then
// returns it to the one that was open. Run asks first, reads the list over a separate connection,
// and then switches dm's company connection for one year at a time. The upgrade fields and the
// connection in dm are shared with the rest of the session, so the restore step resets them both
// on success and on an exception.
int AllDatabasesUpgrade::CompanyYearCount(TCegesDM& dm) {
    return dm.RendszerConnection.scalar(QStringLiteral("SELECT COUNT(*) AS EVEK FROM EVEK")).toInt();
}

int AllDatabasesUpgrade::Run(TCegesDM& dm, bool isAdministrator) {
    if (!isAdministrator) {
        ShowError(Msg::msgCsakRendGazdaFrissithet);
        return 0;
    }
    const int total = CompanyYearCount(dm);
    // With one company year or none there is nothing to run in bulk. The result is 0 here, after a
    // declined question and without the administrator's right alike.
    if (total <= 1)
        return 0;
    if (AskQuestionWithCaption(Msg::MSG_OSSZES_DB_FRISSITES.arg(total), Msg::MSG_DB_UPGRADE.format()) !=
        mrYes)
        return 0;
    // A copy taken before the first switch, because the loop overwrites the connection settings in
    // dm.
    const CompanyConnectionParams previous = dm.GetConnectionParams();
    // The list of company years is read on a connection of its own under the session's login; the
    // password goes in the connection's parameters only, never into a text that could be shown.
    DbConnection system(QStringLiteral("TCegvalasztasAblakConnection"));
    system.setParams({previous.server, build::SystemDatabaseName(), previous.sqlUserName,
                      previous.sqlPassword, previous.programIdentifier});
    QList<QPair<QString, QPair<QString, QString>>> years; // company, (year, schema)
    int done = 0;
    // In every case the company the user had open is connected again.
    auto restore = [&dm, &system, &previous] {
        system.close();
        dm.UpgradeCompanyName.clear();
        dm.UpgradeYear.clear();
        // Cleared before the reconnection below, so that the user's own company is not opened as a
        // step of the bulk run.
        dm.BulkUpgrade = false;
        dm.SetCompanyConnected(false);
        dm.SetCompanyConnection(previous.server, previous.database, previous.sqlUserName,
                                previous.sqlPassword, previous.programIdentifier);
        dm.SetCompanyConnected(true);
        QApplication::restoreOverrideCursor();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dm.BulkUpgrade = true;
    dm.UpgradeTotal = total;
    try {
        system.open();
        QSqlQuery q =
            system.exec(QStringLiteral("SELECT e.CEGNEV, e.EV, e.ADATBAZIS FROM EVEK e "
                                       "JOIN CEGEK c ON c.CEGNEV = e.CEGNEV ORDER BY c.CEGNEV, e.EV"));
        // The whole list is read into memory and the system connection closed before the first
        // company year is connected, so no query stays open during the upgrades.
        while (q.next())
            years.append({q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()}});
        system.close();
        for (const auto& [company, year] : years) {
            // Counts from 1 and is set before connecting: three company years give 1, 2 and 3, and
            // 3 is returned.
            dm.UpgradeIndex = ++done;
            dm.UpgradeCompanyName = company;
            dm.UpgradeYear = year.first;
            // The old connection is closed before its parameters change. Each year is then
            // connected and closed again at once, since connecting is all that is needed.
            dm.SetCompanyConnected(false);
            dm.SetCompanyConnection(previous.server, year.second, previous.sqlUserName, previous.sqlPassword,
                                    previous.programIdentifier);
            dm.SetCompanyConnected(true);
            dm.SetCompanyConnected(false);
        }
    } catch (...) {
        // The first failure ends the run: later years are not connected, and the exception goes on
        // to the caller once the user's company is back.
        restore();
        throw;
    }
    // Done before the message, so that it appears without the wait cursor.
    restore();
    ShowInformation(Msg::MSG_ADATBAZISOK_FRISSITVE);
    return done;
}

} // namespace cv
