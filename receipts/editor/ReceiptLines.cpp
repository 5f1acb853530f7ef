// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/editor/ReceiptLines.h"

#include "common/Amounts.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/OrderReservation.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "platform/DbConnection.h"

#include <QHash>
#include <QSqlQuery>

namespace cv {

namespace {

// Creates receipt lines from product codes, recalculates them, checks them against the stock and
// adds up their gross. Nothing is kept between calls: the list of lines belongs to the caller.
// Both ways of setting a quantity end in the same recalculation, which works from the values
// already in the line, so quantity, price and VAT rate must be filled in first.
void work(InvoiceLine& line) {
    LineEntryContext ctx;
    InvoiceLineMath::QuantityLeft(line, ctx);
    InvoiceLineMath::RecalculateItemLine(line, ctx, LineLookups::FromDatabase());
}

} // namespace

std::optional<InvoiceLine> ReceiptLines::ForProductCode(DbConnection& db, const QString& code,
                                                        double quantity, int warehouse, MessageText& error) {
    // The inner joins leave out a product that lacks its aru2 or aru3 row, while a missing VAT
    // code still gives a line with rate 0. An empty name in the current language falls back to
    // megnevezes. If several products match when case is ignored, the lowest kod wins.
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT a1.kod, a1.arukod, coalesce(nullif(a3.%1, ''), a3.megnevezes), a2.mee, a2.afakod, "
            "coalesce(a2.netto1, 0), coalesce(a2.szolgaltatas, 0), coalesce(af.kulcs, 0) "
            "FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod JOIN aru3 a3 ON a3.kod = a1.kod "
            "LEFT JOIN afakulcs af ON af.kod = a2.afakod WHERE upper(a1.arukod) = upper(?) "
            "ORDER BY a1.kod LIMIT 1")
            .arg(CurrentLanguageColumn(QStringLiteral("megnevezes"))),
        {code.trimmed()});
    if (!q.next()) {
        error = Msg::MSG_KIVALASZTOTT_ARU_NEM_TALALHATO;
        return std::nullopt;
    }
    InvoiceLine l;
    l.Arukod = q.value(0).toInt();
    l.AruArukod = q.value(1).toString();
    l.AruMegnevezes = q.value(2).toString();
    l.Mee = q.value(3).toString();
    l.Afakod = q.value(4).toString();
    l.EgysegAr = q.value(5).toDouble();
    l.Szolgaltatas = q.value(6).toInt() != 0;
    l.Afakulcs = q.value(7).toDouble();
    l.Raktar = warehouse;
    l.Mennyiseg = quantity;
    work(l);
    return l;
}

void ReceiptLines::SetQuantity(InvoiceLine& line, double quantity) {
    line.Mennyiseg = quantity;
    work(line);
}

std::optional<MessageText> ReceiptLines::StockRefusal(const QList<InvoiceLine>& lines,
                                                      const InvoiceLine& added) {
    // The check is skipped for a line without a product, for a service that is not an assembled
    // product, and when the company setting lets stock go negative.
    if (added.Arukod <= 0 || (added.Szolgaltatas && !IsAssembledProduct(added.Arukod)) ||
        ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0")))
        return std::nullopt;
    // What the receipt takes of each product of the warehouse so far, kits as their components.
    QHash<int, double> taken;
    // `added` must not be in `lines` yet, or it would count twice. Example: 3 kits with 2 of a
    // component each take 6 of that component.
    for (const InvoiceLine& l : lines)
        if (l.Raktar == added.Raktar && l.Arukod > 0)
            for (const auto& [product, factor] : OrderCounterTargets(l.Arukod))
                taken[product] += l.Mennyiseg * factor;
    const int decimals = Session().QuantityDecimals;
    for (const auto& [product, factor] : OrderCounterTargets(added.Arukod)) {
        if (IsServiceProduct(product) && !IsAssembledProduct(product))
            continue;
        // With 10 in stock and 6 taken, 4 are bookable: adding 4 leaves 0 and passes, adding 5
        // leaves -1 and is refused with 4 in the message. For a kit the figure is that of the
        // first component that falls short, not a number of kits.
        const double bookable = GetStockQuantity(product, added.Raktar) - taken.value(product);
        // Rounded before the comparison, so a tiny negative remainder of floating-point arithmetic
        // does not refuse a line that fits exactly.
        if (RoundOnServer(decimals, bookable - added.Mennyiseg * factor) < 0)
            return MessageText::keyedText(QStringLiteral("MSG_KONYVELHETO_MENNYISEG"),
                                          Msg::MSG_KONYVELHETO_MENNYISEG.text() + QLatin1Char(' ') +
                                              FormatAmountPlain(decimals, bookable));
    }
    return std::nullopt;
}

double ReceiptLines::Gross(const QList<InvoiceLine>& lines) {
    // Adds the gross values stored in the lines without rounding; an empty list gives 0.
    double gross = 0;
    for (const InvoiceLine& l : lines)
        gross += l.Brutto;
    return gross;
}

} // namespace cv
