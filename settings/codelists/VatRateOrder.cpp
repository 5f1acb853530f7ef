// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/VatRateOrder.h"

#include "common/Dialogs.h"
#include "platform/DbConnection.h"
#include "platform/ExceptionLog.h"
#include "platform/RunInTransaction.h"
#include "settings/codelists/CodeLists.h"

#include <QDebug>
#include <QSqlQuery>

namespace cv {

namespace {

// Keeps the positions of the VAT rates consecutive and builds the moves on that: MoveVatRate
// renumbers first, then finds the neighbour by position plus or minus one and swaps the two.
// Hiding is separate and touches only the rejtett flag, after checks that apply when a visible
// rate is to be hidden.
const char* kRenumber =
    "UPDATE afakulcs a SET sorszam = n.rn FROM (SELECT kod, row_number() OVER "
    "(ORDER BY sorszam, kod) AS rn FROM afakulcs) n WHERE a.kod = n.kod AND a.sorszam <> n.rn";

} // namespace

void RenumberVatRates(DbConnection& db) {
    // Equal positions are ordered by code, and only rows whose number differs are written. Codes
    // 1, 4, 3, 6 at positions 1, 2, 2, 5 become code 1 at 1, 3 at 2, 4 at 3 and 6 at 4.
    db.exec(QString::fromLatin1(kRenumber));
}

bool MoveVatRate(DbConnection& db, const QString& code, int direction) {
    try {
        return RunInTransaction(db, [&] {
            RenumberVatRates(db);
            const int position =
                db.scalar(QStringLiteral("SELECT sorszam FROM afakulcs WHERE kod = ?"), {code}).toInt();
            const QVariant neighbour = db.scalar(QStringLiteral("SELECT kod FROM afakulcs WHERE sorszam = ?"),
                                                 {position + direction});
            // Positions start at 1, so 0 means the code was not found; without this test a move
            // down would take the rate at 1 as neighbour. Moving the first rate up looks for 0 and
            // the last one down for n + 1, and neither exists.
            if (position == 0 || !neighbour.isValid() || neighbour.isNull())
                return false;
            // Moving position 3 up gives the neighbour 3 and the rate 2. Both hold 3 in between,
            // which is harmless to the lookup because the rows are addressed by code.
            db.exec(QStringLiteral("UPDATE afakulcs SET sorszam = ? WHERE kod = ?"), {position, neighbour});
            db.exec(QStringLiteral("UPDATE afakulcs SET sorszam = ? WHERE kod = ?"),
                    {position + direction, code});
            return true;
        });
    } catch (const std::exception& e) {
        qWarning("%s", qPrintable(ExceptionMessage(e)));
        ShowWarning(CodeListMessage(QStringLiteral("msgHibaARogzitesSoran")));
        return false;
    }
}

bool ToggleVatRateHidden(DbConnection& db, const QString& code) {
    const bool hidden =
        db.scalar(QStringLiteral("SELECT rejtett FROM afakulcs WHERE kod = ?"), {code}).toInt() != 0;
    if (!hidden) {
        const bool used =
            db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM konyv WHERE afakod = ?)"), {code})
                .toBool() ||
            db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM aru2 WHERE afakod = ?)"), {code}).toBool();
        if (used) {
            ShowWarning(CodeListMessage(QStringLiteral("msgAfaKulcsraMarTortentKonyveles")));
            return false;
        }
        const int lettered =
            db.scalar(QStringLiteral(
                          "SELECT count(*) FROM afakulcs WHERE rejtett = 0 AND coalesce(betukod, '') <> ''"))
                .toInt();
        // The rate to be hidden is still visible and may be in this count, so two are needed for
        // one to remain.
        if (lettered <= 1) {
            ShowWarning(CodeListMessage(QStringLiteral("msgLegalabbEgyAfakulcsLathatoLegyen")));
            return false;
        }
    }
    db.exec(QStringLiteral("UPDATE afakulcs SET rejtett = ? WHERE kod = ?"), {hidden ? 0 : 1, code});
    return true;
}

} // namespace cv
