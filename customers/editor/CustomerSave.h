// SPDX-License-Identifier: LicenseRef-Corvantis
// Recording a new customer: its UGYFEL1 and UGYFEL2 rows, its further addresses (UGYFEL3) and its
// period discounts, written in one transaction on the company connection. The customer's own code
// must be unique: it is checked before (for the message at the field) and again inside the
// transaction under a lock that two workstations saving the same code wait on.
#pragma once

#include "customers/editor/CustomerDiscounts.h"

#include <QVariantMap>

namespace cv {

class DbConnection;

struct CustomerAddress {
    int kind = 1; // UCIMKOD: 1 billing, 2 delivery, 3 mailing
    QString nev1, nev2, irszam, varos, utca, orszag, ugyintezo;
    int sorszam = 0; // UGYFEL3.SORSZAM once stored
};

struct NewCustomer {
    // Columns of UGYFEL1 (UGYFELTERMEKKOD, NEV, IRSZAM, VAROS, UTCA, TOROLT, BUILDNO) and of UGYFEL2
    // (every column but KOD), by name.
    QVariantMap ugyfel1;
    QVariantMap ugyfel2;
    QList<CustomerAddress> addresses;
    QList<DiscountRow> discounts;
};

class CustomerSave {
public:
    // Inside a transaction: two workstations saving the same customer code wait for each other here
    // until the first commits, so that the second then finds the code taken.
    static void LockCustomerCode(DbConnection& db, const QString& code);
    // Another customer has exactly this code (compared literally).
    static bool CodeTaken(DbConnection& db, const QString& code);
    // Writes everything in one transaction and returns the new code; the addresses get their numbers.
    // Raises with the transaction rolled back; a taken code raises MSG_MAR_LETEZO_UGYFELTERMEKKOD.
    static int Save(DbConnection& db, NewCustomer& customer);
};

} // namespace cv
