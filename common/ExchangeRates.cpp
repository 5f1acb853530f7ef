// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ExchangeRates.h"

#include "common/DataModule.h"
#include "common/DisplayFormat.h"
#include "common/SettingsStore.h"

#include <QDoubleSpinBox>

namespace cv {

namespace {
int g_precision = 4;
}

double GetLastExchangeRate(int currencyCode, QDate& date) {
    if (currencyCode == 0)
        currencyCode = 1;
    const int base =
        ReadCompanySetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")).toInt();
    if (currencyCode == base)
        return 1;
    DbQuery& q = DataModule().ScratchQuery();
    q.setSql(QStringLiteral("SELECT DATUM, ARFOLYAM FROM ARFOLYAM WHERE VALUTAKOD = :PValutaKod "
                            "AND CAST(DATUM AS date) <= :PDatum ORDER BY DATUM DESC LIMIT 1"));
    q.setParam(QStringLiteral("PValutaKod"), currencyCode);
    q.setParam(QStringLiteral("PDatum"), date);
    double rate = -1;
    try {
        q.open();
        if (!q.eof()) {
            rate = q.value(QStringLiteral("ARFOLYAM")).toDouble();
            date = q.value(QStringLiteral("DATUM")).toDateTime().date();
        } else {
            date = QDate();
        }
    } catch (...) {
        q.close();
        throw;
    }
    q.close();
    return rate;
}

void SetExchangeRatePrecision(int decimals) {
    g_precision = std::max(decimals, 0);
}

int ExchangeRatePrecision() {
    return g_precision;
}

QString GetRateDisplayFormat() {
    return DecimalDisplayFormat(g_precision);
}

void SetRateEditFormat(QDoubleSpinBox* edit) {
    edit->setDecimals(g_precision);
    edit->setProperty("displayFormat", GetRateDisplayFormat());
}

} // namespace cv
