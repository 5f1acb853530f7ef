// SPDX-License-Identifier: LicenseRef-Corvantis
// Company-database upgrade step 197: the indexes the customer list, the customer editor, the
// hyperlinks panel and the period discounts read by (name and own code of a customer, the further
// addresses of a customer, the links of a record, the discounts of a customer).
#include "core/upgrade/TUpgradeContext.h"

namespace cv {

void UpgradeStep197CustomerIndexes(TUpgradeContext& c) {
    auto& db = c.db;
    db.CreateIndex(QStringLiteral("ugyfel1"), QStringLiteral("ix_ugyfel1_nev"), QStringLiteral("nev"));
    db.CreateIndex(QStringLiteral("ugyfel1"), QStringLiteral("ix_ugyfel1_ugyfeltermekkod"),
                   QStringLiteral("ugyfeltermekkod"));
    db.CreateIndex(QStringLiteral("ugyfel3"), QStringLiteral("ix_ugyfel3_kod"), QStringLiteral("kod"));
    db.CreateIndex(QStringLiteral("hiperlinkek"), QStringLiteral("ix_hiperlinkek_tipus_azonosito"),
                   QStringLiteral("tipus, azonosito"));
    db.CreateIndex(QStringLiteral("egyedi_engedmenyek"), QStringLiteral("ix_egyedi_engedmenyek_ugyfelkod"),
                   QStringLiteral("ugyfelkod"));
}

} // namespace cv
