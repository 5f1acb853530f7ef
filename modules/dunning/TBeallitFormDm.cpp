// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TBeallitFormDm.h"

#include "common/NumberEntry.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/ModuleTransaction.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace dunning {

namespace {

// Reads and writes the letter templates, kept in two tables of like structure, and the interest
// rates. SaveTemplate only updates, so a new template needs its row from CreateTemplate first, and
// DropNewTemplate takes that row away again. Only the reminder table links templates into a
// sequence and logs its changes. Saving and deleting run in InModuleTransaction together with
// their event, so an exception while logging undoes the change as well.
QString tableName(TemplateTable t) {
    return t == TemplateTable::Reminder ? QStringLiteral("dunning_sablon")
                                        : QStringLiteral("egyenleg_sablon");
}

// A rate as the log writes it: up to 4 decimals, no trailing zeros.
QString percentText(double percent) {
    // The fixed four decimals guarantee a decimal point, so only zeros after it are cut: 8.5 goes
    // from "8.5000" to "8.5", and 10 from "10.0000" to "10".
    return QString::number(RoundModuleAmount(4, percent), 'f', 4)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString dateText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy.MM.dd."));
}

// A blank name takes the first one, so despite the function's name the result is not null.
QVariant nullableName(const QString& name, const QString& first) {
    return name.trimmed().isEmpty() ? first : name.trimmed();
}

} // namespace

TBeallitFormDm::TBeallitFormDm(cv::DbConnection& connection)
    : m_connection(connection) {}

// Inserts the names and the language only, not as default, and logs nothing; the titles and texts
// come with SaveTemplate. A list shorter than six is allowed, since value(n) yields an empty name
// that the first one replaces.
int TBeallitFormDm::CreateTemplate(TemplateTable table, const QStringList& names, int language) {
    const QString first = names.value(0).trimmed();
    if (first.isEmpty())
        throw cv::ECorvantis(Message(QStringLiteral("MSG_FF_MEGNEVEZES_KOTELEZO")));
    QVariantList values{first};
    for (int n = 1; n < 6; ++n)
        values << nullableName(names.value(n), first);
    values << language;
    QSqlQuery q = m_connection.exec(
        QStringLiteral(
            "INSERT INTO %1 (megnevezes, megnevezes2, megnevezes3, megnevezes4, megnevezes5, megnevezes6, "
            "nyelv, alapertelmezett) VALUES (?, ?, ?, ?, ?, ?, ?, 0) RETURNING sorszam")
            .arg(tableName(table)),
        values);
    q.next();
    return q.value(0).toInt();
}

// Logs nothing and leaves links from other templates alone, so it suits only a row that was
// created and not yet saved. DeleteTemplate does both.
void TBeallitFormDm::DropNewTemplate(TemplateTable table, int number) {
    m_connection.exec(QStringLiteral("DELETE FROM %1 WHERE sorszam = ?").arg(tableName(table)), {number});
}

TemplateRecord TBeallitFormDm::LoadTemplate(TemplateTable table, int number) {
    TemplateRecord r;
    QSqlQuery q = m_connection.exec(
        QStringLiteral(
            "SELECT sorszam, megnevezes, megnevezes2, megnevezes3, megnevezes4, megnevezes5, megnevezes6, "
            "coalesce(nyelv, 1), cim, felsoszoveg, alsoszoveg, alapertelmezett FROM %1 WHERE sorszam = ?")
            .arg(tableName(table)),
        {number});
    // An unknown number gives the record as it was constructed, not an error.
    if (!q.next())
        return r;
    r.number = q.value(0).toInt();
    // Assignment by index requires the record's list to hold six entries already.
    for (int n = 0; n < 6; ++n)
        r.names[n] = q.value(1 + n).toString();
    r.language = q.value(7).toInt();
    r.title = q.value(8).toString();
    r.upperText = q.value(9).toString();
    r.lowerText = q.value(10).toString();
    r.isDefault = q.value(11).toInt() != 0;
    // The link is stored on the following template, so it is searched backwards: if template 3 has
    // elozosablon 2, loading 2 gives follower 3. The lowest number wins among several, and 0 means
    // none.
    if (table == TemplateTable::Reminder)
        r.follower =
            m_connection
                .scalar(QStringLiteral(
                            "SELECT sorszam FROM dunning_sablon WHERE elozosablon = ? ORDER BY sorszam "
                            "LIMIT 1"),
                        {number})
                .toInt();
    return r;
}

void TBeallitFormDm::SaveTemplate(TemplateTable table, const TemplateRecord& r, bool isNew) {
    const QString t = tableName(table);
    const QString first = r.names.value(0).trimmed();
    if (first.isEmpty())
        throw cv::ECorvantis(Message(QStringLiteral("MSG_FF_MEGNEVEZES_KOTELEZO")));
    InModuleTransaction(m_connection, [&] {
        // The old name and title must be read before the update overwrites them, as the event for
        // a change quotes both. FOR UPDATE keeps other transactions from changing the row in
        // between.
        QSqlQuery old = m_connection.exec(
            QStringLiteral("SELECT megnevezes, cim FROM %1 WHERE sorszam = ? FOR UPDATE").arg(t), {r.number});
        const bool found = old.next();
        const QString oldName = found ? old.value(0).toString() : QString();
        const QString oldTitle = found ? old.value(1).toString() : QString();
        // Keeps at most one default per table. Saving a template that is not the default leaves
        // the others as they are, so there may be none.
        if (r.isDefault)
            m_connection.exec(
                QStringLiteral(
                    "UPDATE %1 SET alapertelmezett = 0 WHERE sorszam <> ? AND alapertelmezett <> 0")
                    .arg(t),
                {r.number});
        // The former link goes first, or a changed follower would leave two: going from follower 3
        // to 4, template 3 is released here and 4 is linked below.
        if (table == TemplateTable::Reminder)
            m_connection.exec(
                QStringLiteral("UPDATE dunning_sablon SET elozosablon = NULL WHERE elozosablon = ?"),
                {r.number});
        QVariantList values{first};
        for (int n = 1; n < 6; ++n)
            values << nullableName(r.names.value(n), first);
        values << r.language << r.title.left(50) << r.upperText << r.lowerText << (r.isDefault ? 1 : 0)
               << r.number;
        m_connection.exec(
            QStringLiteral("UPDATE %1 SET megnevezes = ?, megnevezes2 = ?, megnevezes3 = ?, megnevezes4 = ?, "
                           "megnevezes5 = ?, megnevezes6 = ?, nyelv = ?, cim = ?, felsoszoveg = ?, "
                           "alsoszoveg = ?, alapertelmezett = ? WHERE sorszam = ?")
                .arg(t),
            values);
        // This leaves only the lambda; the changes made so far are still kept.
        if (table != TemplateTable::Reminder)
            return;
        // A follower of 0 means none, and a template cannot be made to follow itself.
        if (r.follower != 0 && r.follower != r.number)
            m_connection.exec(QStringLiteral("UPDATE dunning_sablon SET elozosablon = ? WHERE sorszam = ?"),
                              {r.number, r.follower});
        const QString titleWord = DefaultText(QStringLiteral("rsCim"));
        if (isNew)
            LogModuleEvent(12078, first, titleWord + QStringLiteral(": ") + r.title);
        else
            LogModuleEvent(12079, first,
                           titleWord + QStringLiteral(": ") + r.title + QStringLiteral("\r\n") +
                               Text(QStringLiteral("rsmodositaselotticim")) + QStringLiteral(": ") +
                               oldTitle + QStringLiteral("\r\n") +
                               Text(QStringLiteral("rsmodositaselottisablonnev")) + QStringLiteral(": ") +
                               oldName);
    });
}

void TBeallitFormDm::DeleteTemplate(TemplateTable table, int number) {
    const QString t = tableName(table);
    InModuleTransaction(m_connection, [&] {
        // RETURNING supplies the name and title for the event and shows whether a row was there.
        // An unknown number ends without an event.
        QSqlQuery gone = m_connection.exec(
            QStringLiteral("DELETE FROM %1 WHERE sorszam = ? RETURNING megnevezes, cim").arg(t), {number});
        if (!gone.next() || table != TemplateTable::Reminder)
            return;
        // Templates that followed the deleted one stay, but without a predecessor.
        m_connection.exec(
            QStringLiteral("UPDATE dunning_sablon SET elozosablon = NULL WHERE elozosablon = ?"), {number});
        LogModuleEvent(12080, gone.value(0).toString(),
                       DefaultText(QStringLiteral("rsCim")) + QStringLiteral(": ") +
                           gone.value(1).toString());
    });
}

// Leaves percent untouched when it returns false, so the caller's earlier value survives a bad
// entry.
bool TBeallitFormDm::ParsePercent(const QString& text, double& percent) {
    double value = 0;
    if (text.trimmed().isEmpty() || !cv::ParseTypedNumber(text, value) || !std::isfinite(value))
        return false;
    // Rounding precedes the range check, so the value tested is the value handed back: 999.99996
    // becomes 1000 and is refused, while 999.99994 becomes 999.9999 and passes.
    value = RoundModuleAmount(4, value);
    if (value < 0 || value > 999.9999)
        return false;
    percent = value;
    return true;
}

// An invalid oldDate means a new rate; otherwise it names the row to change, whose date may itself
// change.
void TBeallitFormDm::SaveInterestRate(const QDate& oldDate, const InterestRateRecord& rate) {
    const double percent = RoundModuleAmount(4, rate.percent);
    // The range is checked again for callers that did not go through ParsePercent. NaN needs the
    // isfinite test, because both comparisons are false for it.
    if (!rate.date.isValid() || !std::isfinite(rate.percent) || percent < 0 || percent > 999.9999)
        throw cv::ECorvantis(
            Message(QStringLiteral("MSG_ERVENYTELEN_ERTEKET_ADOTT_MEG"), {QString::number(rate.percent)}));
    const QString word = DefaultText(QStringLiteral("rsKamat"));
    InModuleTransaction(m_connection, [&] {
        if (!oldDate.isValid()) {
            // Dates travel as ISO text with an explicit cast, so their reading does not depend on
            // a locale's date format.
            m_connection.exec(
                QStringLiteral(
                    "INSERT INTO dunning_kamattabla (datum, szazalek) VALUES (CAST(? AS date), ?)"),
                {rate.date.toString(Qt::ISODate), percent});
            LogModuleEvent(12081, dateText(rate.date),
                           word + QStringLiteral(": ") + percentText(percent) + QLatin1Char('%'));
            return;
        }
        // The subquery o holds the row as it was before the update, which lets one statement both
        // change the rate and return the old one for the event; k.szazalek would already be the
        // new value.
        QSqlQuery old = m_connection.exec(
            QStringLiteral(
                "UPDATE dunning_kamattabla k SET datum = CAST(? AS date), szazalek = ? FROM "
                "(SELECT datum, szazalek FROM dunning_kamattabla WHERE datum = CAST(? AS date) FOR UPDATE) o "
                "WHERE k.datum = o.datum RETURNING o.szazalek"),
            {rate.date.toString(Qt::ISODate), percent, oldDate.toString(Qt::ISODate)});
        QString remark = word + QStringLiteral(": ") + percentText(percent) + QLatin1Char('%');
        if (old.next())
            remark += QStringLiteral("\r\n") + DefaultText(QStringLiteral("rsmodositaselottikamat")) +
                      QStringLiteral(":") + percentText(old.value(0).toDouble()) + QLatin1Char('%');
        remark += QStringLiteral("\r\n") + DefaultText(QStringLiteral("rsmodositaselottidatum")) +
                  QStringLiteral(": ") + dateText(oldDate);
        LogModuleEvent(12082, dateText(rate.date), remark);
    });
}

void TBeallitFormDm::DeleteInterestRate(const QDate& date) {
    InModuleTransaction(m_connection, [&] {
        QSqlQuery gone = m_connection.exec(
            QStringLiteral("DELETE FROM dunning_kamattabla WHERE datum = CAST(? AS date) RETURNING szazalek"),
            {date.toString(Qt::ISODate)});
        // A date without a rate deletes nothing and logs nothing.
        if (gone.next())
            LogModuleEvent(12083, dateText(date),
                           DefaultText(QStringLiteral("rsKamat")) + QStringLiteral(": ") +
                               percentText(gone.value(0).toDouble()) + QLatin1Char('%'));
    });
}

// The list comes oldest first and is empty when the table has no rows.
QList<InterestRateRecord> TBeallitFormDm::InterestRates() {
    QList<InterestRateRecord> rates;
    QSqlQuery q = m_connection.exec(
        QStringLiteral("SELECT datum::date, szazalek FROM dunning_kamattabla ORDER BY datum"));
    while (q.next())
        rates.append({q.value(0).toDate(), q.value(1).toDouble()});
    return rates;
}

} // namespace dunning
