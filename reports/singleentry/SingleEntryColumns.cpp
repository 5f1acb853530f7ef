// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/singleentry/SingleEntryColumns.h"

#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "reports/common/ReportSql.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <utility>

namespace cv {

namespace {

// Fills, replaces, reads and updates the cimek table, which holds the cash-book columns. A
// built-in caption list is padded to twenty columns per kind and written by one INSERT. The first
// fill and the replacement each run in a transaction and take the same table lock before they look
// or delete. Reading returns one kind at a time, and an edit updates one row by its name without
// taking that lock explicitly.
const QString kWindow = QStringLiteral("OszlopAtvetPandorbolForm");

// The used columns of each set, income columns then expense columns.
struct SetCaptions {
    // The position in a list decides the column: the first income caption goes to BEV_01, the
    // second to BEV_02. Reordering a list therefore moves captions between columns.
    QStringList income, expense;
};

// A list may hold at most twenty captions, since columns() makes twenty per kind and would drop
// the rest; the longest here has eleven.
SetCaptions captionsOf(SingleEntryColumns::Set set) {
    switch (set) {
    case SingleEntryColumns::Pandor:
        return {{QStringLiteral("Az értékesítés árbevétele és bevételek"),
                 QStringLiteral("Adóköteles egyéb bevételek"),
                 QStringLiteral("Egyéb, eredményt nem képző bevételek"),
                 QStringLiteral("A jegyzet tőke és tőketartalék")},
                {QStringLiteral("Anyag- és árubeszerzés"), QStringLiteral("Munkabér"),
                 QStringLiteral("A munkabérek közterhei"),
                 QStringLiteral("Személyi jellegű egyéb ráfordítások"),
                 QStringLiteral("Egyéb termelési-kezelési költség"), QStringLiteral("Egyéb ráfordítások"),
                 QStringLiteral("Egyéb kiadások"), QStringLiteral("Reprezentációs költség"),
                 QStringLiteral("A jegyzet tőke és tőketartalék")}};
    case SingleEntryColumns::Penztarkonyv:
        return {{QStringLiteral("Adóalapba beszámító értékesítési bevétel"),
                 QStringLiteral("Adóalapba beszámító egyéb bevétel"),
                 QStringLiteral("Adóalapba be nem számító bevétel")},
                {QStringLiteral("Anyag-, árubeszerzés"), QStringLiteral("Alkalmazottak bére és közterhei"),
                 QStringLiteral("Vállalkozói kivét"), QStringLiteral("Közvetített szolg. ért."),
                 QStringLiteral("Költségnek minősülő, egyéb"), QStringLiteral("Beruházási költség"),
                 QStringLiteral("Költségnek nem minősülő, egyéb")}};
    case SingleEntryColumns::Alapitvany:
        return {{QStringLiteral("Alapítványi bevétel"), QStringLiteral("Vállalkozási bevétel"),
                 QStringLiteral("Közhasznú tevékenységből származó bevétel"), QStringLiteral("Egyéb bevétel"),
                 QStringLiteral("Saját tőke (induló tőke) tőkeváltozás")},
                {QStringLiteral("ACK. Beszerzés"), QStringLiteral("ACK. Munkabér"),
                 QStringLiteral("ACK. A munkabér közterhei"), QStringLiteral("ACK. Egyéb"),
                 QStringLiteral("VCK. Beszerzés"), QStringLiteral("VCK. Munkabér"),
                 QStringLiteral("VCK. A munkabér közterhei"), QStringLiteral("VCK. Egyéb"),
                 QStringLiteral("VCK. Egyéb közvetett költség (kezelőszerv)"),
                 QStringLiteral("VCK. Adóalapot nem képző kiadás"),
                 QStringLiteral("Saját tőke (induló tőke) tőkeváltozás")}};
    case SingleEntryColumns::Tarsashaz:
        return {{QStringLiteral("Társtulajdonosok befizetései"), QStringLiteral("Bérleti díj"),
                 QStringLiteral("Egyéb")},
                {QStringLiteral("Beszerzés"), QStringLiteral("Közüzemi díj"), QStringLiteral("Munkabér"),
                 QStringLiteral("A munkabér közterhei")}};
    }
    // A value outside the enum ends here with two empty lists, which columns() turns into forty
    // unused rows.
    return {};
}

QList<SingleEntryColumn> columns(const SetCaptions& used) {
    QList<SingleEntryColumn> out;
    for (const auto& [prefix, captions] :
         {std::pair{QStringLiteral("BEV_"), used.income}, std::pair{QStringLiteral("KIA_"), used.expense}})
        for (int i = 1; i <= 20; ++i) {
            // The column number starts at 1 and the list at 0. With the three income captions of
            // Tarsashaz, BEV_01 to BEV_03 are used and BEV_04 to BEV_20 get the unused caption.
            const bool inUse = i <= captions.size();
            // The number is padded to two digits, so 3 gives BEV_03. Read() sorts by this text,
            // and without the zero BEV_10 would come before BEV_2.
            out << SingleEntryColumn{prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                                     inUse ? captions[i - 1] : SingleEntryColumns::UnusedCaption(), inUse};
        }
    return out;
}

// The columns in one statement; the table is locked first, so that two workstations writing at once
// leave one set.
void insertColumns(DbConnection& db, const QList<SingleEntryColumn>& rows) {
    // Three placeholders and three values go in per row, in the order of the column list below;
    // forty rows bind 120 values. The list must not be empty, as VALUES needs at least one row.
    QStringList values;
    QVariantList params;
    for (const SingleEntryColumn& c : rows) {
        values << QStringLiteral("(?, ?, ?)");
        params << int(c.lathato) << c.nev << c.szoveg;
    }
    db.exec(QStringLiteral("INSERT INTO cimek (lathato, nev, szoveg) VALUES ") +
                values.join(QStringLiteral(", ")),
            params);
}

// This mode conflicts with itself and with ordinary writes, but lets plain SELECTs through. It is
// held until the transaction ends, so it has to be taken inside one.
const QString kLock = QStringLiteral("LOCK TABLE cimek IN SHARE ROW EXCLUSIVE MODE");
const QString kColumnRows = QStringLiteral("(nev LIKE 'BEV%' OR nev LIKE 'KIA%')");

} // namespace

QString SingleEntryColumns::UnusedCaption() {
    return ReportText(kWindow, QStringLiteral("msgNemHasznalt"), QStringLiteral("(nem használt)"));
}

QList<SingleEntryColumn> SingleEntryColumns::SetColumns(Set set) {
    return columns(captionsOf(set));
}

bool SingleEntryColumns::EnsureColumns(DbConnection& db) {
    return RunInTransaction(db, [&db] {
        // The lock comes before the check. Looking first would let two workstations both find the
        // table empty and both insert forty rows.
        db.exec(kLock);
        if (db.scalar(QStringLiteral("SELECT 1 FROM cimek WHERE ") + kColumnRows + QStringLiteral(" LIMIT 1"))
                .isValid())
            return false;
        // Empty caption lists make all forty columns unused.
        insertColumns(db, columns({}));
        return true;
    });
}

void SingleEntryColumns::ApplySet(DbConnection& db, Set set) {
    // The rows are built before the transaction, so the table is locked just for the delete and
    // the insert.
    const QList<SingleEntryColumn> rows = SetColumns(set);
    RunInTransaction(db, [&] {
        db.exec(kLock);
        db.exec(QStringLiteral("DELETE FROM cimek"));
        insertColumns(db, rows);
    });
}

// A missing or zero flag reads as unused. When no row of the kind exists the list is empty.
QList<SingleEntryColumn> SingleEntryColumns::Read(DbConnection& db, bool income) {
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT nev, szoveg, lathato FROM cimek WHERE nev LIKE ? ORDER BY nev"),
                {income ? QStringLiteral("BEV%") : QStringLiteral("KIA%")});
    QList<SingleEntryColumn> out;
    while (q.next())
        out << SingleEntryColumn{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0};
    return out;
}

// The caption is cut to fifty characters before it is stored. This is a plain UPDATE, so a name
// that is not in the table changes nothing and adds no row.
void SingleEntryColumns::Write(DbConnection& db, const SingleEntryColumn& column) {
    db.exec(QStringLiteral("UPDATE cimek SET szoveg = ?, lathato = ? WHERE nev = ?"),
            {column.szoveg.left(50), int(column.lathato), column.nev});
}

} // namespace cv
