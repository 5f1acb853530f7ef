// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/schema/RightsCatalogue.h"

#include "modules/gatekeeper/RightsCatalogue.h"

namespace cv {

// The order matters: the "system" scripts create the tables that the next call fills, and the
// texts are set last, on rows that are already there.
void RightsCatalogue::Seed(DbConnection& systemConnection, SchemaMarket market) {
    SchemaScripts::InTransaction(systemConnection, market, [&] {
        SchemaScripts::Run(systemConnection, QStringLiteral("system"));
        gatekeeper::InsertWholeCatalogue(systemConnection, market == SchemaMarket::Hungarian);
        gatekeeper::SetCatalogueTexts(systemConnection);
    });
}

} // namespace cv
