// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/DunningListQuery.h"

#include "common/LanguageFormats.h"
#include "common/SqlHelpers.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/ModuleTransaction.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace dunning {

namespace {

// A date bound as text, so that no time zone moves it.
QString dateParam(const QDate& date) {
    return date.toString(Qt::ISODate);
}

} // namespace

// Assigning a freshly built record puts back the member defaults: the three states 2, the dates
// invalid, the numbers 0 and the strings empty. BuildReminderListStatement then gives a statement
// without WHERE and with filtered false.
void ClearFilterData(TFizetesiFelszolitasokListaSzuresFormSzuroAdatok& record) {
    record = TFizetesiFelszolitasokListaSzuresFormSzuroAdatok{};
}

// Each condition passes through add, so SQL text, caption and bound values grow in step. The
// placeholders are positional: the params must stand in the order of the conditions in the text.
// Ervenyben 1 with SorszamNyito 100 gives "WHERE fejlec.ervenyben = 1 AND fejlec.sorszam >= ?" and
// the params {100}.
ReminderListStatement BuildReminderListStatement(const TFizetesiFelszolitasokListaSzuresFormSzuroAdatok& f) {
    ReminderListStatement s;
    QStringList conditions;
    // A condition without a placeholder passes no values and leaves params untouched; one with a
    // placeholder must pass exactly one value for each "?".
    auto add = [&](const QString& condition, const QString& line, const QVariantList& values = {}) {
        conditions << condition;
        s.filterLines << line;
        s.params << values;
    };
    auto caption = [](const char* key, const QString& value) {
        return Text(QString::fromLatin1(key)) + QStringLiteral(": ") + value;
    };
    // A state other than 0 or 1 adds no condition, which is how 2 comes to mean any.
    if (f.Ervenyben == 1)
        add(QStringLiteral("fejlec.ervenyben = 1"), Text(QStringLiteral("rservenybenlevofelszolitasok")));
    else if (f.Ervenyben == 0)
        add(QStringLiteral("fejlec.ervenyben = 0"),
            Text(QStringLiteral("rsnincservenybenlevofelszolitasok")));
    if (f.Rontott == 1)
        add(QStringLiteral("fejlec.rontott = 1"), Text(QStringLiteral("rsrontottfelszolitasok")));
    else if (f.Rontott == 0)
        add(QStringLiteral("fejlec.rontott = 0"), Text(QStringLiteral("rsnemrontottfelszolitasok")));
    // The two print dates are looked at only in this branch; with state 0 or 2 they are ignored
    // even when filled.
    if (f.Nyomtatva == 1) {
        add(QStringLiteral("fejlec.nyomtatva IS NOT NULL"),
            Text(QStringLiteral("rskinyomtatottfelszolitasok")));
        if (f.NyomtatvaNyito.isValid())
            add(QStringLiteral("fejlec.nyomtatva >= CAST(? AS date)"),
                caption("rsnyomtatvalegkorabban", cv::DateText(f.NyomtatvaNyito)),
                {dateParam(f.NyomtatvaNyito)});
        // The upper bound is the start of the following day, exclusive. A last day of 2024-03-05
        // becomes "< 2024-03-06", so a reminder printed at 17:30 on the 5th is still listed, which
        // "<=" on the date would drop.
        if (f.NyomtatvaZaro.isValid())
            add(QStringLiteral("fejlec.nyomtatva < CAST(? AS date) + 1"),
                caption("rsnyomtatvalegkesobb", cv::DateText(f.NyomtatvaZaro)), {dateParam(f.NyomtatvaZaro)});
    } else if (f.Nyomtatva == 0) {
        add(QStringLiteral("fejlec.nyomtatva IS NULL"),
            Text(QStringLiteral("rsmegnemnyomtatottfelszolitasok")));
    }
    // Both number bounds are inclusive: 100 and 100 list just reminder 100.
    if (f.SorszamNyito > 0)
        add(QStringLiteral("fejlec.sorszam >= ?"), caption("rsnyitosorszam", QString::number(f.SorszamNyito)),
            {f.SorszamNyito});
    if (f.SorszamZaro > 0)
        add(QStringLiteral("fejlec.sorszam <= ?"), caption("rszarosorszam", QString::number(f.SorszamZaro)),
            {f.SorszamZaro});
    if (f.KeltNyito.isValid())
        add(QStringLiteral("fejlec.datum >= CAST(? AS date)"),
            caption("rskeltnyito", cv::DateText(f.KeltNyito)), {dateParam(f.KeltNyito)});
    if (f.KeltZaro.isValid())
        add(QStringLiteral("fejlec.datum < CAST(? AS date) + 1"),
            caption("rskeltzaro", cv::DateText(f.KeltZaro)), {dateParam(f.KeltZaro)});
    // The condition uses SablonKod but the caption shows SablonNev, so the caller has to fill
    // both. The code is bound as text and cast by the database, hence it must read as an integer.
    if (!f.SablonKod.trimmed().isEmpty())
        add(QStringLiteral("fejlec.sablon = CAST(? AS integer)"), caption("rssablon", f.SablonNev),
            {f.SablonKod.trimmed()});
    if (!f.UgyfelNev.isEmpty())
        add(QStringLiteral("fejlec.cimzett_nev LIKE ?"), caption("rsugyfel", f.UgyfelNev),
            {cv::WildcardLikePattern(f.UgyfelNev)});
    // EXISTS rather than a join keeps one row per reminder, even when several of its items match
    // the pattern.
    if (!f.Szamlaszam.isEmpty())
        add(QStringLiteral(
                "EXISTS (SELECT 1 FROM dunning_tetel t WHERE t.fejlec_sorszam = fejlec.sorszam AND "
                "t.szamlaszam LIKE ?)"),
            caption("rsSzamlaszam", f.Szamlaszam), {cv::WildcardLikePattern(f.Szamlaszam)});
    s.filtered = !conditions.isEmpty();
    s.sql = QStringLiteral("SELECT * FROM dunning_fejlec fejlec");
    if (s.filtered)
        s.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Copied before the ORDER BY is appended; both texts hold the same placeholders and so share
    // params.
    s.selectSql = s.sql;
    s.sql += QStringLiteral(" ORDER BY fejlec.sorszam");
    return s;
}

// The whole statement becomes a subselect of which only sorszam is read. The wrapper adds no
// placeholder of its own, so the params pass on unchanged. The list is empty when no reminder
// matches.
QList<int> ReadReminderNumbers(cv::DbConnection& connection, const ReminderListStatement& statement) {
    QList<int> numbers;
    QSqlQuery q =
        connection.exec(QStringLiteral("SELECT l.sorszam FROM (%1) l").arg(statement.sql), statement.params);
    while (q.next())
        numbers << q.value(0).toInt();
    return numbers;
}

// Test and change are one statement: the WHERE accepts only rontott = 0, and RETURNING gives a row
// only when something was updated. A second call for the same number, or an unknown number, gets
// no row, returns false and logs no event.
bool SpoilReminder(cv::DbConnection& connection, int reminderNumber) {
    return InModuleTransaction(connection, [&] {
        QSqlQuery q = connection.exec(QStringLiteral("UPDATE dunning_fejlec SET rontott = 1, ervenyben = 0 "
                                                     "WHERE sorszam = ? AND rontott = 0 RETURNING sorszam"),
                                      {reminderNumber});
        if (!q.next())
            return false;
        LogModuleEvent(11021, QString::number(reminderNumber), QString());
        return true;
    });
}

} // namespace dunning
