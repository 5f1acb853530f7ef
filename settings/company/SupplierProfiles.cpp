// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/SupplierProfiles.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/TextLines.h"
#include "platform/DbConnection.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "settings/frame/SettingsTexts.h"

#include <QDebug>
#include <QSqlQuery>

namespace cv {

namespace {

// Reads, checks, saves and deletes supplier profiles in szallitotorzs. The six name columns listed
// here set the order in which names are selected, put into the profile's map and bound for
// writing. A save runs the checks first, writes a normalised copy and hands it back to the caller
// only afterwards. Refusals of a save come back as a value with the field at fault, while a delete
// shows its own warnings.
const QStringList& nameColumns() {
    static const QStringList columns = {QStringLiteral("MEGNEVEZES"),  QStringLiteral("MEGNEVEZES2"),
                                        QStringLiteral("MEGNEVEZES3"), QStringLiteral("MEGNEVEZES4"),
                                        QStringLiteral("MEGNEVEZES5"), QStringLiteral("MEGNEVEZES6")};
    return columns;
}

// Each argument goes into the leftmost %s still there, so the arguments must follow the order of
// the text's placeholders: "%s / %s" with A and B gives "A / B". The pattern needs a %s for every
// argument.
QString fill(QString pattern, const QStringList& args) {
    for (const QString& a : args)
        pattern.replace(pattern.indexOf(QLatin1String("%s")), 2, a);
    return pattern;
}

} // namespace

std::optional<SupplierProfile> ReadSupplierProfile(DbConnection& db, int number) {
    // Only the SQL text is lower-cased; the map keys below keep the upper-case column names.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, leiras FROM szallitotorzs WHERE sorszam = ?")
                              .arg(nameColumns().join(QStringLiteral(", ")).toLower()),
                          {number});
    if (!q.next())
        return std::nullopt;
    SupplierProfile p;
    // This is what makes a later save run an UPDATE and skip the checks meant for new profiles.
    p.isNew = false;
    p.number = number;
    for (int i = 0; i < nameColumns().size(); ++i)
        p.names.insert(nameColumns().at(i), q.value(i));
    // The description is selected after the names, so its index equals the number of name columns,
    // 6.
    p.description = q.value(nameColumns().size()).toString();
    p.oldName = p.names.value(QStringLiteral("MEGNEVEZES")).toString();
    p.oldDescription = p.description;
    return p;
}

// With nine lines of which only the third is empty, the first pass drops the third and the second
// pass drops the line now in eighth place. A line of blanks is not empty here. The result is
// joined with CR LF even when nothing was dropped.
QString LimitToSevenLines(const QString& text) {
    QStringList lines = SplitLines(text);
    while (lines.size() > 7) {
        int drop = 7;
        for (int i = 0; i < 7; ++i)
            if (lines.at(i).isEmpty()) {
                drop = i;
                break;
            }
        lines.removeAt(drop);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The first broken rule ends the check, so the user gets one message at a time. Nothing is written
// here.
std::optional<SupplierProfileRefusal> CheckSupplierProfile(DbConnection& db, const SupplierProfile& p) {
    const QString number = p.number.toString().trimmed();
    if (number.isEmpty())
        return SupplierProfileRefusal{SettingsMessage(QStringLiteral("msgHianyzoSorszam")),
                                      SupplierProfileRefusal::Number};
    if (p.isNew && ReadSupplierProfile(db, number.toInt()))
        return SupplierProfileRefusal{SettingsMessage(QStringLiteral("msgHibaAzonosSorszam")),
                                      SupplierProfileRefusal::Number};
    // Text that is no number turns into 0 in toInt, so it gets no further than this test.
    if (number.toInt() == 0)
        return SupplierProfileRefusal{SettingsMessage(QStringLiteral("msgHibaNullaSorszam")),
                                      SupplierProfileRefusal::Number};
    // The name must be given in the column of the current language; the other languages may still
    // be empty, as the save fills them.
    const QString name =
        p.names.value(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))).toString().trimmed();
    if (name.isEmpty())
        return SupplierProfileRefusal{SettingsMessage(QStringLiteral("msgHianyzoMegnevezes")),
                                      SupplierProfileRefusal::Name};
    // The query does not leave out the profile's own row, so for an existing profile it would find
    // the profile itself. "Depot" is refused when "DEPOT" is stored.
    if (p.isNew &&
        db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM szallitotorzs WHERE upper(megnevezes) = "
                                 "upper(?))"),
                  {p.names.value(QStringLiteral("MEGNEVEZES")).toString().trimmed()})
            .toBool())
        return SupplierProfileRefusal{SettingsMessage(QStringLiteral("msgHibaAzonosSzallProfil")),
                                      SupplierProfileRefusal::Name};
    return std::nullopt;
}

std::optional<SupplierProfileRefusal> SaveSupplierProfile(DbConnection& db, SupplierProfile& p,
                                                          const SupplierProfileEventLog& logEvent) {
    if (std::optional<SupplierProfileRefusal> refusal = CheckSupplierProfile(db, p))
        return refusal;
    // The work is done on a copy, so a write that throws leaves the caller's profile as it was.
    SupplierProfile s = p;
    // One closing line break is cut, not all of them. CR LF is tested first, because it also ends
    // in LF and would otherwise leave a lone CR behind.
    if (s.description.endsWith(QStringLiteral("\r\n")))
        s.description.chop(2);
    else if (s.description.endsWith(QLatin1Char('\n')))
        s.description.chop(1);
    // Must come before the values are collected, or the empty translations would be written.
    FillEmptyTranslations(s.names, QStringLiteral("MEGNEVEZES"));
    QVariantList values;
    for (const QString& column : nameColumns())
        values << s.names.value(column);
    // The number goes last because it is the last placeholder of both statements: the final column
    // of the INSERT and the WHERE of the UPDATE.
    values << s.description << s.number.toInt();
    if (s.isNew)
        db.exec(
            QStringLiteral("INSERT INTO szallitotorzs (megnevezes, megnevezes2, megnevezes3, megnevezes4, "
                           "megnevezes5, megnevezes6, leiras, sorszam) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    else
        db.exec(
            QStringLiteral("UPDATE szallitotorzs SET megnevezes = ?, megnevezes2 = ?, megnevezes3 = ?, "
                           "megnevezes4 = ?, megnevezes5 = ?, megnevezes6 = ?, leiras = ? WHERE sorszam = ?"),
            values);
    const QString name = s.names.value(QStringLiteral("MEGNEVEZES")).toString();
    // The event follows the write, so a write that throws records none. For a change the text gets
    // old name, new name, old description, new description, in that order.
    if (logEvent)
        logEvent(s.isNew ? 12003 : 12017, s.number.toString(),
                 s.isNew ? fill(SettingsBaseText(QStringLiteral("msgMegnevLeiras")), {name, s.description})
                         : fill(SettingsBaseText(QStringLiteral("msgMegnevEredetiUj")),
                                {s.oldName, name, s.oldDescription, s.description}));
    // The caller now sees the filled names and the shortened description; isNew and the old values
    // stay as they were.
    p = s;
    return std::nullopt;
}

bool DeleteSupplierProfile(DbConnection& db, int number, const SupplierProfileEventLog& logEvent) {
    // The rows are counted whatever the number is: an empty table returns without a message, a
    // single row gives the warning.
    const int count = db.scalar(QStringLiteral("SELECT count(*) FROM szallitotorzs")).toInt();
    if (count == 0)
        return false;
    if (count == 1) {
        ShowWarning(SettingsMessage(QStringLiteral("msgLegalabbEgySzallProfnakLennieKell")));
        return false;
    }
    // Invoices, delivery notes, offers, order confirmations and supplier orders name their profile.
    const bool used =
        db.scalar(QStringLiteral(
                      "SELECT EXISTS (SELECT 1 FROM kimeno WHERE szallitokod = ?) OR EXISTS (SELECT 1 FROM "
                      "kszallito WHERE szallitokod = ?) OR EXISTS (SELECT 1 FROM arajanlat WHERE "
                      "szallitokod = ?) OR EXISTS (SELECT 1 FROM vmegrendeles WHERE szallitokod = ?) OR "
                      "EXISTS (SELECT 1 "
                      "FROM szmegrendeles WHERE szallitokod = ?)"),
                  {number, number, number, number, number})
            .toBool();
    if (used) {
        ShowWarning(SettingsMessage(QStringLiteral("msgHibaNemTorolhetoSzallProfilHasznalatban")));
        return false;
    }
    // Asked only after the checks, so nobody confirms a delete that would then be refused.
    if (AskQuestion(Msg::KERDES_CONFIRMDELETE) != mrYes)
        return false;
    // Unlike the save, a failing delete does not throw to the caller: it is logged, shown as a
    // warning and returned as false, and no event is recorded.
    try {
        db.exec(QStringLiteral("DELETE FROM szallitotorzs WHERE sorszam = ?"), {number});
    } catch (const std::exception& e) {
        qWarning("%s", qPrintable(ExceptionMessage(e)));
        ShowWarning(SettingsMessage(QStringLiteral("msgHibaNemTorolhetoSzallProfil")));
        return false;
    }
    if (logEvent)
        logEvent(12031, QString::number(number), QString());
    return true;
}

} // namespace cv
