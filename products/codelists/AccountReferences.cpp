// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/codelists/AccountReferences.h"

#include "platform/DbConnection.h"
#include "products/ProductCommon.h"

namespace cv::products {

bool IsLedgerAccountReferenced(const QString& account) {
    if (account.trimmed().isEmpty())
        return false;
    static const char* const references[][2] = {{"konyv2", "fokszamugyfel"},
                                                {"konyv2", "fokszamnetto"},
                                                {"konyv2", "fokszamafa"},
                                                {"ugyfel2", "fokszamvevo"},
                                                {"ugyfel2", "fokszamszallito"},
                                                {"aru2", "fokszamkibelfold"},
                                                {"aru2", "fokszamkikulfold"},
                                                {"aru2", "fokszambe"},
                                                {"aru2p", "fokszamkibelfold"},
                                                {"aru2p", "fokszamkikulfold"},
                                                {"aru2p", "fokszambe"},
                                                {"afakulcs", "fokszambejovo"},
                                                {"afakulcs", "fokszamkimeno"},
                                                {"arufokszam", "fokszamkibelfold"},
                                                {"arufokszam", "fokszamkikulfold"},
                                                {"arufokszam", "fokszambe"}};
    QStringList parts;
    for (const auto& [table, column] : references)
        parts << QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                     .arg(QLatin1String(table), QLatin1String(column));
    QVariantList params;
    for (qsizetype i = 0; i < parts.size(); ++i)
        params << account;
    return CompanyDb()
        .scalar(QStringLiteral("SELECT EXISTS (%1)").arg(parts.join(QStringLiteral(" UNION ALL "))), params)
        .toBool();
}

} // namespace cv::products
