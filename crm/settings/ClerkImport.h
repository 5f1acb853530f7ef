// SPDX-License-Identifier: LicenseRef-Corvantis
// The clerks made from the system's users: every user who may log in and is no clerk yet becomes an
// active clerk named by the full name (the login name when that is empty), with its Hungarian
// monogram. The import is one transaction under the clerk table's lock, so that the codes it numbers
// on from the highest one are not taken meanwhile by another workstation, and a failure makes none.
#pragma once

#include <QList>
#include <QString>

namespace cv {

class DbConnection;

struct SystemUser {
    QString login;
    QString fullName;
    bool canLogin = true;
};

// The users of the system database in the server's order.
QList<SystemUser> ReadSystemUsers(DbConnection& system);

// The monogram of a clerk's name: the Hungarian initial of each word of the upper-cased name
// ("Szabó Gyula" gives "SZGY").
QString ClerkMonogram(const QString& name);

// Makes the clerks; the number of users imported.
int ImportClerks(DbConnection& company, const QList<SystemUser>& users);

// The system user's code (FELH_KOD of its CRM access rows) of a clerk's login; empty without one.
QString SystemUserCodeOfLogin(DbConnection& system, const QString& login);

} // namespace cv
