// SPDX-License-Identifier: LicenseRef-Corvantis
// The pass of a step's fills over a large table in a run begun again inside a group of folded steps,
// written in ranges of the table's primary key with a commit after each: a step's pass over the
// ledger of 100,000 rows takes about half a second, and a run killed during it and begun again
// would write it whole again before its next commit. The first range, a quarter of the others, goes
// with the step's own transaction, each further one has a transaction of its own, and the step
// counts as done (the run's resume point moves past it) with its last range. The pass waiting for
// its next range stands in the comment of the table's primary-key index, which only the table's
// owner can write: a run killed between two ranges leaves it, and the next run writes the rest
// before its steps (the step's own probe then finds its columns and asks for no fill again). The
// ranges are updates of the same rows by the same expressions, each row written once, so the pass
// in ranges leaves what one pass leaves.
#pragma once

#include <QString>
#include <QVariant>

namespace cv {

class TUpgradeToolkit;

class TUpgradeRangedFill {
public:
    explicit TUpgradeRangedFill(TUpgradeToolkit& kit);
    TUpgradeRangedFill(const TUpgradeRangedFill&) = delete;
    TUpgradeRangedFill& operator=(const TUpgradeRangedFill&) = delete;

    // How many rows a range writes (25,000).
    static void SetRangeRows(qint64 rows);
    static qint64 RangeRows();
    // The marks in a pass's text where a range's bounds go: the key above `after`, up to `upto`.
    static QString AfterMark() { return QStringLiteral("{cv_after}"); }
    static QString UptoMark() { return QStringLiteral("{cv_upto}"); }

    // The primary key a pass over the table is written in ranges of: one column of whole numbers, on
    // a table of more rows than two ranges; empty otherwise.
    struct RangeKey {
        QString column;
        QString index;
    };
    RangeKey rangeKeyOf(const QString& table) const;
    // Begins the pass (its text with the marks) and writes its first range in the running
    // transaction; `gross` tells that the ledger's gross fill is among its fills.
    void begin(const QString& table, const RangeKey& key, const QString& sql, const QVariantList& params,
               bool gross);
    bool pending() const { return !m_table.isEmpty(); }
    // Writes the next range in the running transaction; the last one ends the pass.
    void next();
    // Takes the pass a run killed between two ranges left in the catalogue.
    void find();
    // The transaction of a range committed, or it failed: what it wrote is forgotten, and the
    // catalogue tells what stands.
    void stepEnded(bool committed);

private:
    // Writes the next range of so many rows.
    void next(qint64 rows);
    // The pass as its comment keeps it.
    QString comment() const;
    void clear();

    TUpgradeToolkit& m_kit;
    QString m_table, m_key, m_index, m_sql;
    QVariantList m_params;
    bool m_gross = false;
    qint64 m_after = 0;
    // A comment stands in the catalogue for the pass (written by a committed transaction or by the
    // running one).
    bool m_commented = false;
};

} // namespace cv
