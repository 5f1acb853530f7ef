// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/currency/CurrencyUse.h"

#include "platform/DbConnection.h"

namespace cv {

namespace {

// Answers usage questions with SELECT EXISTS, so the database can stop at the first matching row.
// Each caller passes two queries, one for "*" without a parameter and one with a single
// placeholder for the code, and exists picks between them. The code is bound as a number, so " 3 "
// is looked up as 3.
bool exists(DbConnection& connection, const QString& any, const QString& ofCode, const QString& code) {
    const bool all = code == QLatin1String("*");
    return connection
        .scalar(QStringLiteral("SELECT EXISTS (%1)").arg(all ? any : ofCode),
                all ? QVariantList{} : QVariantList{code.trimmed().toInt()})
        .toBool();
}

} // namespace

bool IsCurrencyUsed(DbConnection& connection, const QString& code) {
    // The tests are joined with ||, so a hit skips the remaining queries. The contract test runs
    // for "*" alone, which is why its query by code can be left empty.
    return exists(connection, QStringLiteral("SELECT 1 FROM bejovo"),
                  QStringLiteral("SELECT 1 FROM bejovo WHERE valutakod = ?"), code) ||
           exists(connection, QStringLiteral("SELECT 1 FROM kimeno"),
                  QStringLiteral("SELECT 1 FROM kimeno WHERE valutakod = ?"), code) ||
           exists(connection, QStringLiteral("SELECT 1 FROM kszallito"),
                  QStringLiteral("SELECT 1 FROM kszallito WHERE valutanem = "
                                 "(SELECT valutanem FROM valuta WHERE valutakod = ? LIMIT 1)"),
                  code) ||
           exists(connection, QStringLiteral("SELECT 1 FROM konyv WHERE mozgaskod = 'B'"),
                  QStringLiteral("SELECT 1 FROM konyv WHERE mozgaskod = 'B' AND valutakod = ?"), code) ||
           (code == QLatin1String("*") &&
            exists(connection, QStringLiteral("SELECT 1 FROM crm_szerzodes"), QString(), code));
}

bool IsCurrencyInPriceList(DbConnection& connection, const QString& code) {
    return exists(connection, QStringLiteral("SELECT 1 FROM arlista"),
                  QStringLiteral("SELECT 1 FROM arlista WHERE valutakod = ?"), code);
}

} // namespace cv
