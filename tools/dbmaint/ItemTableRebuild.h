// SPDX-License-Identifier: LicenseRef-Corvantis
// The in-place rewrite of the item tables (KONYV with KONYV2) that the item-row repairs share: rows
// left out, copies of rows written right behind a given row, every other row kept in its order. The
// rows keep their numbers where the order allows (a new row takes a free number, the rows behind it
// move up only as far as they must); the moved rows are deleted and written again under their new
// numbers from work copies in session temporary tables, so the tables keep their definitions, views,
// triggers and grants. The stored row numbers follow their rows: KONYV2.ELOLEGSZAM and SABLONSZAM,
// BIZONYLAT_KAPCSOLAT.S_SORSZAM and D_SORSZAM, KONYV_KTKOD.KONYVSORSZAM. A number that named no row,
// or a row left out, becomes NULL (0 in KONYVSORSZAM, which must have a value).
//
// Runs inside the caller's transaction; Lock() first.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

namespace cv {
class DbConnection;
}

namespace cv::dbmaint {

struct RepairContext;

class ItemTableRebuild {
public:
    // A new row: a copy of the `source` row with what it changes.
    struct Copy {
        int source = 0;
        bool negate = false; // MENNYISEG, NETTO, AFAERTEK and BRUTTO negated
        QString document;    // BIZONYLATSZAM, when not empty
        QString code;        // MOZGASKOD, when not empty
        QVariant date;       // DATUM, when valid
    };

    explicit ItemTableRebuild(DbConnection& connection);

    // The run of an item-row repair: the decimals and the header block, then in one transaction the
    // locks, `plan` (which says what to leave and what to write and adds its log lines), the rewrite
    // and the stock recount, with the cancel check between the steps; the lines go to the log after
    // the commit. False after a cancel (nothing changed then). Raises EDbError.
    static bool RunRepair(RepairContext& context, const QString& title,
                          const std::function<void(ItemTableRebuild&, QStringList& lines)>& plan);

    // Locks the item tables and the tables holding their row numbers (those that exist) against
    // every other writer.
    void Lock();
    void Leave(int row) { m_left.insert(row); }
    // Written behind the row `after` (also when that row is left out), in the order of the calls.
    void WriteBehind(int after, const Copy& copy) { m_behind[after].append(copy); }
    bool isEmpty() const { return m_left.isEmpty() && m_behind.isEmpty(); }

    // The rewrite; gives the number of rows written anew (moved and new ones). Raises EDbError.
    int Rewrite();

private:
    QStringList columnsOf(const QString& table);

    DbConnection& m_c;
    QSet<int> m_left;
    QMap<int, QList<Copy>> m_behind;
    bool m_links = false;
    bool m_fees = false;
};

} // namespace cv::dbmaint
