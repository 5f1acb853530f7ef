// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/OrderAssignments.h"

#include "common/DataModule.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Reads and writes the three assignment codes of an order, where 0 in memory stands for NULL in
// the database. Save reads the stored codes first, returns false when they equal the wanted ones,
// and otherwise updates the header and, where needed, the item rows as one unit. The event is
// logged after the writes, so a write that throws leaves no entry.
QVariant codeOrNull(int code) {
    return code == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(code);
}

} // namespace

OrderAssignments OrderAssignmentChange::Read(OrderListMode mode, int kod) {
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral(
            "SELECT coalesce(csopkod, 0), coalesce(reszlegszam, 0), coalesce(munkaszam, 0) FROM %1 "
            "WHERE kod = ?")
            .arg(OrderListQuery::HeaderTable(mode)),
        {kod});
    OrderAssignments a;
    // A kod without a row leaves all three codes at 0, just like an order with no assignments.
    if (q.next())
        a = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    return a;
}

bool OrderAssignmentChange::Save(OrderListMode mode, int kod, const QString& identifier,
                                 const OrderAssignments& wanted) {
    DbConnection& c = DataModule().CompanyConnection();
    const OrderAssignments stored = Read(mode, kod);
    if (stored == wanted)
        return false;
    // Inside the caller's transaction the change goes with it.
    const auto write = [&] {
        c.exec(QStringLiteral("UPDATE %1 SET csopkod = ?, reszlegszam = ?, munkaszam = ? WHERE kod = ?")
                   .arg(OrderListQuery::HeaderTable(mode)),
               {codeOrNull(wanted.group), codeOrNull(wanted.department), codeOrNull(wanted.job), kod});
        // The group lives in the header alone, so changing it from 3 to 5 leaves the item rows
        // untouched. Item rows are found by kind letter and by the order's KOD as text, because
        // the number alone does not tell the two kinds of order apart.
        if (stored.department != wanted.department || stored.job != wanted.job)
            c.exec(QStringLiteral(
                       "UPDATE konyv2 SET reszlegszam = ?, munkaszam = ? WHERE sorszam IN (SELECT sorszam "
                       "FROM konyv WHERE mozgaskod = ? AND bizonylatszam = ?)"),
                   {codeOrNull(wanted.department), codeOrNull(wanted.job), OrderListQuery::ItemKind(mode),
                    QString::number(kod)});
    };
    if (c.inTransaction())
        write();
    else
        RunInTransaction(c, write);
    if (Session().LogEvent) {
        QString label = GetBaseLanguageMessageText(Msg::rsIktatoSzam.key());
        // The entry is labelled in the base language, with the message's default text when that
        // language has none.
        if (label.isEmpty())
            label = Msg::rsIktatoSzam.defaultText();
        Session().LogEvent(mode == OrderListMode::Confirmations ? 11016 : 11017, 0,
                           label + QLatin1Char(' ') + QString::number(kod), identifier);
    }
    return true;
}

} // namespace cv
