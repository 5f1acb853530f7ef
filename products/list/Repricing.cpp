// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/Repricing.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "products/ProductCommon.h"

#include <QLocale>
#include <QStringList>

namespace cv::products {

namespace {

// A positive value gets an explicit plus, while a negative one already carries its minus from the
// locale's formatting. Format 'g' with 15 digits drops trailing zeros, so 5 becomes "+5", not
// "+5.00".
QString signedNumber(double value) {
    return (value > 0 ? QStringLiteral("+") : QString()) + QLocale().toString(value, 'g', 15);
}

// Tests the percentage before the amount, in the same order as newValue, so the text names the
// change the statement makes. A group with percent 10 and amount 5 gives "+10%", and one with both
// at zero gives only the line end after its caption.
QString groupLine(const RepriceGroup& g) {
    if (g.percent != 0)
        return signedNumber(g.percent) + QStringLiteral("%\r");
    if (g.amount != 0)
        return signedNumber(g.amount) + QLatin1Char('\r');
    return QStringLiteral("\r");
}

// The range is half open: 0 to 4 covers the net levels, 4 to 8 the currency prices. The upper
// bound must not pass 8, the size of the array, since operator[] does not check it.
bool anyOf(const RepriceRequest& r, int from, int to) {
    for (int i = from; i < to; ++i)
        if (r.groups[size_t(i)].marked)
            return true;
    return false;
}

// The new net of a marked level as an expression over the product's current value.
QString newValue(const QString& column, const RepriceGroup& g, QVariantList& params) {
    // A missing price counts as 0, so a percentage leaves it at 0 while a fixed amount of 50 makes
    // it 50.
    const QString current = QStringLiteral("COALESCE(a.%1, 0)").arg(column);
    if (g.percent != 0) {
        // One value is appended for the one placeholder in the returned text, so the expressions
        // must enter the statement in the order in which newValue was called.
        params << g.percent;
        // A percentage of 10 turns 200 into 200 * 110 / 100 = 220, and one of -10 turns it into
        // 180.
        return QStringLiteral("(%1 * (100 + CAST(? AS double precision)) / 100)").arg(current);
    }
    if (g.amount != 0) {
        params << g.amount;
        return QStringLiteral("(%1 + CAST(? AS double precision))").arg(current);
    }
    // A level marked without a change yields its present value and no placeholder. It still enters
    // the statement, so its net is rounded and its gross computed again.
    return current;
}

// The decimals come in as SQL text, so a caller can pass either a fixed number or a subquery that
// gives each row its own precision.
QString rounded(const QString& expression, const QString& decimals) {
    return QStringLiteral("CAST(Kerekit(CAST(%1 AS numeric), %2) AS double precision)")
        .arg(expression, decimals);
}

} // namespace

bool RepriceRequest::anyMarked() const {
    return anyOf(*this, 0, 8);
}

QString RepricingDescription(const RepriceRequest& r) {
    QString text;
    if (anyOf(r, 0, 4))
        text += Msg::msgNormalEladasiArak.text() + QStringLiteral("*\r");
    for (int i = 0; i < 4; ++i)
        if (r.groups[size_t(i)].marked)
            text += r.captions[size_t(i)] + QStringLiteral(": ") + groupLine(r.groups[size_t(i)]);
    // This gap closes the net block even when no currency price follows it.
    if (anyOf(r, 0, 4))
        text += QStringLiteral("\r\r");
    if (anyOf(r, 4, 8))
        text += Msg::msgValutasEladasiArak.text() + QStringLiteral("*\r");
    for (int i = 4; i < 8; ++i)
        if (r.groups[size_t(i)].marked)
            text += r.captions[size_t(i)] + QStringLiteral(": ") + groupLine(r.groups[size_t(i)]);
    return text;
}

RepriceResult RepriceProducts(const QString& listSelect, const RepriceRequest& r) {
    RepriceResult result;
    DbConnection& db = CompanyDb();
    const QString unitPriceDecimals = QString::number(Session().UnitPriceDecimals);
    QStringList sets;
    QVariantList params;
    for (int level = 1; level <= 4; ++level) {
        const RepriceGroup& g = r.groups[size_t(level - 1)];
        if (!g.marked)
            continue;
        // The gross below calls newValue a second time instead of reusing this text, because its
        // own placeholder needs its own bound value. With percent 10 the level therefore adds 10
        // to the parameters twice.
        const QString n = newValue(QStringLiteral("netto%1").arg(level), g, params);
        sets << QStringLiteral("netto%1 = %2").arg(level).arg(rounded(n, unitPriceDecimals));
        // The gross follows the unrounded new net, by the product's VAT rate.
        const QString gross = QStringLiteral("(%1 * (COALESCE((SELECT ak.kulcs FROM afakulcs ak WHERE ak.kod "
                                             "= a.afakod), 0) + 100) / 100)")
                                  .arg(newValue(QStringLiteral("netto%1").arg(level), g, params));
        sets << QStringLiteral("brutto%1 = %2").arg(level).arg(rounded(gross, unitPriceDecimals));
    }
    for (int slot = 1; slot <= 4; ++slot) {
        // Slots 1 to 4 sit at indexes 4 to 7 of the groups, behind the net levels.
        const RepriceGroup& g = r.groups[size_t(slot + 3)];
        if (!g.marked)
            continue;
        // A currency price is rounded to its own currency's unit-price decimals (0 without one).
        const QString decimals =
            QStringLiteral(
                "COALESCE((SELECT v.kegysegar FROM valuta v WHERE v.valutakod = a.valutakod%1), 0)")
                .arg(slot);
        sets << QStringLiteral("vnetto%1 = %2")
                    .arg(slot)
                    .arg(rounded(newValue(QStringLiteral("vnetto%1").arg(slot), g, params), decimals));
    }
    try {
        RunInTransaction(db, [&] {
            // An empty list skips the update but still commits, which leaves the description
            // empty.
            const int listed =
                db.scalar(QStringLiteral("SELECT count(*) FROM (%1) l").arg(listSelect)).toInt();
            if (listed > 0 && !sets.isEmpty()) {
                // The products' locks first, in key order (the lock order of the saves).
                db.exec(QStringLiteral(
                            "SELECT kod FROM aru1 WHERE kod IN (SELECT l.kod FROM (%1) l) ORDER BY kod FOR "
                            "NO KEY UPDATE")
                            .arg(listSelect));
                // SQL evaluates every SET expression against the old row, so the gross can start
                // from the net column that the same statement changes. The parameters stand in the
                // order of the SET list: net and gross by level, then the currency prices.
                db.exec(QStringLiteral("UPDATE aru2 a SET %1 WHERE a.kod IN (SELECT l.kod FROM (%2) l)")
                            .arg(sets.join(QStringLiteral(", ")), listSelect),
                        params);
                for (const RepriceGroup& g : r.groups)
                    result.repriced = result.repriced || (g.marked && (g.percent != 0 || g.amount != 0));
                result.description = RepricingDescription(r);
            }
        });
    } catch (const std::exception&) {
        ShowWarning(Msg::MSG_ATARAZ_HIBA);
        // The flag may already have been set inside the transaction before the commit failed, so
        // it is taken back here.
        result.repriced = false;
        return result;
    }
    result.done = true;
    LogProductEvent(20001, QString(), result.description);
    return result;
}

} // namespace cv::products
