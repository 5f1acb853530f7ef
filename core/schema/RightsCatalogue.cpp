// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/schema/RightsCatalogue.h"

namespace cv {

void RightsCatalogue::Seed(DbConnection& systemConnection, SchemaMarket market) {
    SchemaScripts::InTransaction(systemConnection, market,
                                 [&] { SchemaScripts::Run(systemConnection, QStringLiteral("system")); });
}

} // namespace cv
