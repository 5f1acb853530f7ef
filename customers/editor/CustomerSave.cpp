// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/editor/CustomerSave.h"

#include "common/Messages.h"
#include "common/SqlHelpers.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

namespace cv {

namespace {

// An INSERT of the named columns with bound values; the names come from the program.
QSqlQuery insertRow(DbConnection& db, const QString& table, const QVariantMap& columns,
                    const QString& returning) {
    // QMap walks its keys in order, and names, marks and values are filled in the same pass, so
    // the nth mark binds the nth column.
    QStringList names, marks;
    QVariantList values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        // Column names become part of the SQL text and cannot be bound, so each must be a plain
        // identifier.
        if (!IsPlainIdentifier(it.key()))
            throw ECorvantis(Msg::MSG_UGYFEL_SZERKESZTESI_HIBA.arg(it.key()));
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    // With KOD 7 and ORSZAG "X" the text is INSERT INTO ugyfel2 (KOD, ORSZAG) VALUES (?, ?).
    return db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
                       .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
                            returning.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + returning),
                   values);
}

} // namespace

void CustomerSave::LockCustomerCode(DbConnection& db, const QString& code) {
    // PostgreSQL releases this lock itself at commit or rollback, so there is no unlock. The
    // schema name is part of the key, which keeps equal codes of different schemas apart.
    db.exec(QStringLiteral(
                "SELECT pg_advisory_xact_lock(hashtext('UGYFELTERMEKKOD'), hashtext(current_schema() || ?))"),
            {code});
}

bool CustomerSave::CodeTaken(DbConnection& db, const QString& code) {
    // An empty code never counts as taken, so many customers can go without one.
    return !code.isEmpty() &&
           db.scalar(QStringLiteral("SELECT count(*) FROM ugyfel1 WHERE ugyfeltermekkod = ?"), {code})
                   .toInt() > 0;
}

int CustomerSave::Save(DbConnection& db, NewCustomer& customer) {
    const QString code = customer.ugyfel1.value(QStringLiteral("UGYFELTERMEKKOD")).toString();
    try {
        return RunInTransaction(db, [&] {
            if (!code.isEmpty()) {
                // The lock comes before the check; in the other order two savers could both find
                // the code free.
                LockCustomerCode(db, code);
                if (CodeTaken(db, code))
                    throw ECorvantis(Msg::MSG_MAR_LETEZO_UGYFELTERMEKKOD);
            }
            // The generated kod is read back because all the following rows refer to it.
            QSqlQuery inserted =
                insertRow(db, QStringLiteral("ugyfel1"), customer.ugyfel1, QStringLiteral("kod"));
            inserted.next();
            const int kod = inserted.value(0).toInt();
            // KOD goes into a copy, so the caller's map stays as it was given.
            QVariantMap ugyfel2 = customer.ugyfel2;
            ugyfel2.insert(QStringLiteral("KOD"), kod);
            insertRow(db, QStringLiteral("ugyfel2"), ugyfel2, QString());
            for (CustomerAddress& a : customer.addresses) {
                QSqlQuery q =
                    db.exec(QStringLiteral(
                                "INSERT INTO ugyfel3 (kod, cimkod, nev1, nev2, irszam, varos, utca, orszag, "
                                "ugyintezo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING sorszam"),
                            {kod, a.kind, a.nev1, a.nev2, a.irszam, a.varos, a.utca, a.orszag, a.ugyintezo});
                q.next();
                a.sorszam = q.value(0).toInt();
            }
            StoreCustomerDiscounts(db, kod, customer.discounts);
            return kod;
        });
    } catch (...) {
        // After the rollback the numbers already handed out belong to no stored row, so all are
        // cleared before the error goes on.
        for (CustomerAddress& a : customer.addresses)
            a.sorszam = 0;
        throw;
    }
}

} // namespace cv
