// SPDX-License-Identifier: LicenseRef-Corvantis
// Company-database upgrade step 197: the indexes behind the product list's server-side sorts and
// searches (code, name, article number, each followed by the product id, so that a page in that
// order comes from the index) and behind the look-up of the recipes a component belongs to.
#include "core/upgrade/TUpgradeContext.h"

namespace cv {

namespace {

void step197(TUpgradeContext& c) {
    c.db.CreateIndex(QStringLiteral("ARU1"), QStringLiteral("IX_ARU1_ARUKOD"), QStringLiteral("ARUKOD, KOD"));
    c.db.CreateIndex(QStringLiteral("ARU3"), QStringLiteral("IX_ARU3_MEGNEVEZES"),
                     QStringLiteral("MEGNEVEZES, KOD"));
    c.db.CreateIndex(QStringLiteral("ARU3"), QStringLiteral("IX_ARU3_CIKKSZAM"),
                     QStringLiteral("CIKKSZAM, KOD"));
    c.db.CreateIndex(QStringLiteral("ALKATRESZEK"), QStringLiteral("IX_ALKATRESZEK_ALKATRESZKOD"),
                     QStringLiteral("ALKATRESZKOD"));
}

} // namespace

QList<TUpgradeStep> UpgradeStepsProductIndexes() {
    return {{197, step197}};
}

} // namespace cv
