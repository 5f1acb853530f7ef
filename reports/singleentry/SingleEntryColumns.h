// SPDX-License-Identifier: LicenseRef-Corvantis
// The cash-book columns of the single-entry bookkeeping program kept in CIMEK: twenty income columns
// BEV_01 to BEV_20 and twenty expense columns KIA_01 to KIA_20, each with its caption and whether it
// is used. An empty table gets the forty columns unused; one of four built-in sets replaces them all
// in one transaction (a failure leaves the table as it was).
#pragma once

#include <QList>
#include <QString>

namespace cv {

class DbConnection;

struct SingleEntryColumn {
    QString nev;
    QString szoveg;
    bool lathato = false;
};

class SingleEntryColumns {
public:
    // The built-in sets of the "Alapertelmezett" menu.
    enum Set { Pandor = 1, Penztarkonyv = 2, Alapitvany = 3, Tarsashaz = 4 };

    // The caption of an unused column.
    static QString UnusedCaption();
    // The forty rows of a set, income columns first.
    static QList<SingleEntryColumn> SetColumns(Set set);
    // Writes the forty unused columns when CIMEK holds no column row; true when it wrote them.
    static bool EnsureColumns(DbConnection& db);
    // Replaces the column rows with the set, in one transaction.
    static void ApplySet(DbConnection& db, Set set);
    // The income (or expense) columns in name order.
    static QList<SingleEntryColumn> Read(DbConnection& db, bool income);
    // Stores one column's caption and flag.
    static void Write(DbConnection& db, const SingleEntryColumn& column);
};

} // namespace cv
