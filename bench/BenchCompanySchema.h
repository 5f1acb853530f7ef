// SPDX-License-Identifier: LicenseRef-Corvantis
// A company schema of its current form for a benchmark: created in the throwaway cluster as its
// superuser, then a connection opened on it.
#pragma once

#include "core/schema/CompanySchema.h"
#include "platform/DbConnection.h"
#include "platform/LocalServer.h"

namespace cv::bench {

// Creates `schema` in the server's master database and opens `db` on it.
inline void OpenNewCompanySchema(const LocalServer& server, const QString& schema, DbConnection& db) {
    DbConnection admin(QStringLiteral("BenchAdmin"));
    admin.setParams({server.serverName(), QStringLiteral("master"), LocalServer::superuser(), QString(),
                     QStringLiteral("bench")});
    admin.open();
    CompanySchema::Create(admin, schema, SchemaMarket::Hungarian);
    admin.close();
    db.setParams({server.serverName(), schema, LocalServer::superuser(), QString(), QStringLiteral("bench")});
    db.open();
}

} // namespace cv::bench
