// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/settings/ClerkImport.h"

#include "common/CrmRoutines.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

// Makes clerks in the company database from the users of the system database. The users read here
// are the input of ImportClerks, which inserts the missing ones with initials from ClerkMonogram;
// SystemUserCodeOfLogin leads from a login back to the system user's code. Logins are compared
// without regard to case, and a user whose canlogin is null counts as one who may log in.
QList<SystemUser> ReadSystemUsers(DbConnection& system) {
    QList<SystemUser> users;
    QSqlQuery q = system.exec(QStringLiteral("SELECT username, fullname, canlogin FROM felhasznalok"));
    while (q.next())
        users.append(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).isNull() || q.value(2).toInt() != 0});
    return users;
}

// A word starts at the beginning and after each space. An initial may have more than one letter,
// so the result is cut to ten characters at the end.
QString ClerkMonogram(const QString& name) {
    QString monogram;
    const QString upper = name.toUpper();
    monogram += HungarianInitial(upper);
    for (qsizetype i = upper.indexOf(QLatin1Char(' ')); i >= 0; i = upper.indexOf(QLatin1Char(' '), i + 1))
        monogram += HungarianInitial(upper.mid(i + 1));
    return monogram.left(10);
}

int ImportClerks(DbConnection& company, const QList<SystemUser>& users) {
    return RunInTransaction(company, [&] {
        // Has to come before the highest code is read. In PostgreSQL this mode shuts out other
        // writers and a second import, while plain reads go on.
        company.exec(QStringLiteral("LOCK TABLE crm_ugyintezo IN SHARE ROW EXCLUSIVE MODE"));
        // An empty table gives 0, so the first clerk gets code 1.
        int next = company.scalar(QStringLiteral("SELECT coalesce(max(kod), 0) FROM crm_ugyintezo")).toInt();
        int imported = 0;
        for (const SystemUser& u : users) {
            if (!u.canLogin || u.login.isEmpty())
                continue;
            // Asked for each user within the transaction, so it also sees clerks inserted by this
            // run: "Anna" and "ANNA" make one clerk.
            const bool exists = company
                                    .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM crm_ugyintezo WHERE "
                                                           "lower(loginname_id) = lower(?))"),
                                            {u.login})
                                    .toBool();
            if (exists)
                continue;
            const QString name = u.fullName.trimmed().isEmpty() ? u.login : u.fullName;
            // The number goes up only for a row really inserted, so skipped users leave no gaps.
            company.exec(QStringLiteral("INSERT INTO crm_ugyintezo (kod, nev, mobiltelefon, telefon, email, "
                                        "beosztas, alap_megkertipus, aktiv, szin, monogram, loginname_id, "
                                        "arukod) VALUES (?, ?, '', '', '', 0, 0, 1, 16777215, ?, ?, 0)"),
                         {++next, name.left(100), ClerkMonogram(name), u.login});
            ++imported;
        }
        return imported;
    });
}

QString SystemUserCodeOfLogin(DbConnection& system, const QString& login) {
    if (login.trimmed().isEmpty())
        return {};
    const QVariant code = system.scalar(
        QStringLiteral("SELECT kod FROM felhasznalok WHERE lower(username) = lower(?)"), {login});
    return code.isNull() ? QString() : code.toString();
}

} // namespace cv
