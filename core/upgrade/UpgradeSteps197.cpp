// SPDX-License-Identifier: LicenseRef-Corvantis
// The program's own company-database upgrade steps, numbered on from the 196 of the list. They carry
// into existing companies what the program adds to the schema: indexes, rights, columns. The rules
// are those of the list: each step runs in a transaction of its own, probes the catalogue of its own
// schema before it changes anything (so that a rerun changes nothing), and the current form's
// definitions under core/schema/ hold the same objects, so that a new company and an upgraded one
// are equal (tests/core/data/old_form.sql takes the objects away from the current form again, and
// the upgrade of that old form must give them back).
#include "core/upgrade/TUpgradeContext.h"

namespace cv {

namespace {

// 197. The program's own indexes: a document's item rows and a product's ledger (the stock
// routines), a product's receipts newest first with their quantities and purchase prices (the FIFO
// cost and the stock valuation read them from the index alone), and the orders of the product and
// customer browses, whose pages are read from the index instead of sorting the whole table.
void step197(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateIndex(QStringLiteral("konyv"), QStringLiteral("IX_KONYV_BIZONYLATSZAM"),
                   QStringLiteral("BIZONYLATSZAM, MOZGASKOD"));
    db.CreateIndex(QStringLiteral("konyv"), QStringLiteral("IX_KONYV_ARUKOD"),
                   QStringLiteral("ARUKOD, SORSZAM"));
    if (!db.IndexExists(QStringLiteral("konyv"), QStringLiteral("IX_KONYV_BEVETEL")))
        db.Exec(QStringLiteral(
            "CREATE INDEX IX_KONYV_BEVETEL ON KONYV (ARUKOD, SORSZAM DESC) INCLUDE (MENNYISEG, "
            "BESZERZESIAR) WHERE RONTOTT = 0 AND MOZGASKOD IN ('B', 'Q')"));
    db.CreateIndex(QStringLiteral("aru3"), QStringLiteral("IX_ARU3_MEGNEVEZES"),
                   QStringLiteral("MEGNEVEZES, KOD"));
    db.CreateIndex(QStringLiteral("ugyfel1"), QStringLiteral("IX_UGYFEL1_NEV"), QStringLiteral("NEV, KOD"));
}

} // namespace

QList<TUpgradeStep> UpgradeSteps197() {
    return {{197, step197}};
}

} // namespace cv
