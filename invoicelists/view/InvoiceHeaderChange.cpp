// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/view/InvoiceHeaderChange.h"

#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

// Loads the changeable header fields of one invoice and writes them back, together with its item
// rows where needed. The direction picks the table and key: bejovo by kod, kimeno by szamlaszam.
// Write takes the values before and after the edit and compares them to decide which tables to
// update. GroupRight only names a right and checks nothing.
InvoiceHeaderValues InvoiceHeaderChange::Read(DbConnection& db, bool incoming, const QString& key) {
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT csopkod, reszlegszam, munkaszam, is_szallmod, is_szallfelt, is_ugyletkod, "
                       "is_orszag, is_neuorszag FROM %1")
            .arg(incoming ? QStringLiteral("bejovo WHERE kod = CAST(? AS integer)")
                          : QStringLiteral("kimeno WHERE szamlaszam = ?")),
        {key});
    InvoiceHeaderValues v;
    // A null column reads as 0 or an empty text, and a missing invoice gives the same defaults, so
    // the result does not tell the two apart.
    if (q.next()) {
        v.group = q.value(0).toInt();
        v.department = q.value(1).toInt();
        v.job = q.value(2).toInt();
        v.transportMode = q.value(3).toInt();
        v.deliveryTerms = q.value(4).toString().trimmed();
        v.transactionCode = q.value(5).toInt();
        v.country = q.value(6).toString().trimmed();
        v.nonEuCountry = q.value(7).toString().trimmed();
    }
    return v;
}

void InvoiceHeaderChange::Write(DbConnection& db, bool incoming, const QString& key,
                                const InvoiceHeaderValues& before, const InvoiceHeaderValues& after,
                                const std::function<void()>& alsoInTransaction) {
    if (before == after && !alsoInTransaction)
        return;
    const QString table = incoming ? QStringLiteral("bejovo") : QStringLiteral("kimeno");
    const QString where =
        incoming ? QStringLiteral("kod = CAST(? AS integer)") : QStringLiteral("szamlaszam = ?");
    const QString items = incoming ? QStringLiteral("'Q', 'D'") : QStringLiteral("'S', 'E'");
    RunInTransaction(db, [&] {
        // 0 becomes a typed NULL, while 3 stays 3. Group, department and job do not pass through
        // here, so their 0 is stored as 0.
        const auto number = [](int v) { return v ? QVariant(v) : QVariant(QMetaType(QMetaType::Int)); };
        const auto text = [](const QString& v) {
            return v.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v);
        };
        if (before != after)
            db.exec(
                QStringLiteral("UPDATE %1 SET csopkod = ?, reszlegszam = ?, munkaszam = ?, is_szallmod = ?, "
                               "is_szallfelt = ?, is_ugyletkod = ?, is_orszag = ?, is_neuorszag = ? WHERE %2")
                    .arg(table, where),
                {after.group, after.department, after.job, number(after.transportMode),
                 text(after.deliveryTerms), number(after.transactionCode), text(after.country),
                 text(after.nonEuCountry), key});
        if (alsoInTransaction)
            alsoInTransaction();
        // A change in either value writes both to all the items, so an item that differed from its
        // header takes the header's values too. The mozgaskod list is needed because a receipt's
        // items can carry the same number as an incoming invoice, such as 15.
        if (after.department != before.department || after.job != before.job)
            db.exec(QStringLiteral(
                        "UPDATE konyv2 SET reszlegszam = ?, munkaszam = ? FROM konyv WHERE konyv.sorszam = "
                        "konyv2.sorszam AND konyv.bizonylatszam = ? AND konyv.mozgaskod IN (%1)")
                        .arg(items),
                    {after.department, after.job, key});
    });
}

QString InvoiceHeaderChange::GroupRight(bool incoming, const QString& kind, bool manual) {
    if (incoming)
        return QStringLiteral("BSZAMLACSOPORT_MODOSITAS");
    // Tested before manual, so kind "4" gives this right for a manual invoice too. For incoming
    // invoices neither argument counts.
    if (kind.trimmed() == QLatin1String("4"))
        return QStringLiteral("ELOLEGSZAMLACSOPORT_MODOSITAS");
    return manual ? QStringLiteral("KSZAMLACSOPORT_MODOSITAS") : QStringLiteral("SZAMLACSOPORT_MODOSITAS");
}

} // namespace cv
