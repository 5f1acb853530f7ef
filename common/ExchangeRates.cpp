// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ExchangeRates.h"

#include "common/DataModule.h"
#include "common/DisplayFormat.h"
#include "common/SettingsStore.h"
#include "platform/DbConnection.h"

#include <QDoubleSpinBox>

namespace cv {

namespace {
// Reads and writes currency rates in the database and holds the number of decimals they are shown
// with. Writing a rate ends by reading back the currency's latest one, so the current rate in
// VALUTA follows the history in ARFOLYAM. The precision is shared by the whole process: the
// display format and edit fields take it when they are set up, so a later change does not reach
// edits already formatted.
int g_precision = 4;
}

double GetLastExchangeRate(int currencyCode, QDate& date) {
    if (currencyCode == 0)
        currencyCode = 1;
    const int base =
        ReadCompanySetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")).toInt();
    // Leaves before the query, so the base currency needs no row in ARFOLYAM.
    if (currencyCode == base)
        return 1;
    DbQuery& q = DataModule().ScratchQuery();
    q.setSql(QStringLiteral("SELECT DATUM, ARFOLYAM FROM ARFOLYAM WHERE VALUTAKOD = :PValutaKod "
                            "AND CAST(DATUM AS date) <= :PDatum ORDER BY DATUM DESC LIMIT 1"));
    q.setParam(QStringLiteral("PValutaKod"), currencyCode);
    // Bound before the result overwrites date, which serves as both the upper limit and the
    // answer.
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
        // The scratch query comes from the data module, so it is closed on failure too before the
        // error travels on.
        q.close();
        throw;
    }
    q.close();
    return rate;
}

double LatestExchangeRate(DbConnection& db, int currency) {
    const QVariant v = db.scalar(
        QStringLiteral("SELECT arfolyam FROM arfolyam WHERE valutakod = ? ORDER BY datum DESC LIMIT 1"),
        {currency});
    return v.isValid() ? v.toDouble() : 0;
}

void WriteExchangeRate(DbConnection& db, int currency, const QDate& day, double rate, bool replaceDay) {
    // The update adds nothing when the day has no row yet; replaceDay is for a day that already
    // has one.
    if (replaceDay)
        db.exec(QStringLiteral("UPDATE arfolyam SET arfolyam = ? WHERE valutakod = ? AND datum::date = ?"),
                {rate, currency, day});
    else
        db.exec(QStringLiteral("INSERT INTO arfolyam (datum, valutakod, arfolyam) VALUES (?, ?, ?)"),
                {day, currency, rate});
    const double latest = LatestExchangeRate(db, currency);
    // Without a positive latest rate VALUTA keeps the value it had.
    if (latest > 0)
        db.exec(QStringLiteral("UPDATE valuta SET arfolyam = ? WHERE valutakod = ?"), {latest, currency});
}

void SetExchangeRatePrecision(int decimals) {
    // A negative count becomes 0.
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
