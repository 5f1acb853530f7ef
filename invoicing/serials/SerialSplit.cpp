// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/serials/SerialSplit.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/Prices.h"
#include "common/ProductFee.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "invoicing/productfee/LineProductFee.h"
#include "platform/DbQuery.h"

#include <QHash>
#include <cmath>

namespace cv {

namespace {

// The order matters: the gross is built on the new net, and the VAT is taken last, as the
// difference of the two, so it follows from both.
void priceUnits(InvoiceLine& l, double quantity, bool grossFromRate) {
    l.Mennyiseg = quantity;
    l.Netto = CalcNetValue(l.EgysegAr, quantity);
    l.Brutto = grossFromRate ? CalcGrossFromNet(l.Netto, l.Afakulcs) : SumNetAndVat(l.Netto, l.Afaertek);
    l.Afaertek = RoundOnServer(Session().VatDecimals, l.Brutto - l.Netto);
}

} // namespace

// Gives each serial number a line of one unit and puts the units left over on a last line without
// a serial. A quantity of -5 with three serials at position 4 gives three lines of -1 at 4, 5 and
// 6, and one of -2 at 7. The total is kept as long as the quantity is whole and there are no more
// serials than units.
QList<InvoiceLine> SerialSplit::Split(const InvoiceLine& line, const QStringList& serials,
                                      bool grossFromRate) {
    if (serials.isEmpty())
        return {line};
    const bool negative = line.Mennyiseg < 0;
    const double sign = negative ? -1 : 1;
    const int units = int(std::lround(std::fabs(line.Mennyiseg)));
    const int position = qMax(1, line.Tetelsorszam);
    QList<InvoiceLine> lines;
    for (int i = 0; i < serials.size(); ++i) {
        InvoiceLine l = line;
        l.Gyariszam = serials[i];
        l.Tetelsorszam = position + i;
        priceUnits(l, sign, grossFromRate);
        lines << l;
    }
    if (serials.size() < units) {
        InvoiceLine rest = line;
        rest.Gyariszam.clear();
        rest.Tetelsorszam = position + int(serials.size());
        priceUnits(rest, sign * (units - serials.size()), grossFromRate);
        lines << rest;
    }
    // The first line keeps the values it came with; the others read theirs anew, which needs a
    // product code.
    if (line.Arukod > 0)
        for (int i = 1; i < lines.size(); ++i) {
            lines[i].EBEVET = GetProductReceiptPriceColumn(line.Arukod);
            lines[i].EKIVET = GetProductIssuePriceColumn(line.Arukod);
        }
    return lines;
}

// Lines copied by Split still carry the first line's KTID. Each further line gets component rows
// of its own here, so that a change to one no longer touches the others. A first line without a
// KTID means there is nothing to divide.
void SerialSplit::SplitFeeGroups(QList<InvoiceLine>& lines, DataSet& components) {
    if (lines.isEmpty() || lines.first().KTID < 1)
        return;
    const int first = lines.first().KTID;
    // The first line's choices by component and fee item.
    struct Choice {
        bool inUse;
        QString kt3, ktkod;
    };
    // Collected before any rows are appended to the same data set. If a pair occurs twice, the
    // later row wins.
    QHash<QPair<int, int>, Choice> chosen;
    for (int row = 0; row < components.recordCount(); ++row) {
        auto v = [&](const char* name) {
            return components.valueAt(row, components.fieldByName(QLatin1String(name)));
        };
        if (v("KTID").toInt() != first)
            continue;
        chosen.insert({v("KT_OSSZETEVOKOD").toInt(), v("KT_OSSZETEVO_DIJTETELKOD").toInt()},
                      {v("HASZNALATBAN").toBool(), v("KT3").toString(), v("KTKOD").toString()});
    }
    for (int i = 1; i < lines.size(); ++i) {
        ProductFeeComponents loaded;
        DbQuery query(QStringLiteral("KTOsszetevok"), &DataModule().CompanyConnection());
        LoadProductFeeComponents(loaded, query, QString::number(lines[i].Arukod));
        for (ProductFeeComponent& c : loaded) {
            const auto it = chosen.constFind({c.KT_OSSZETEVOKOD, c.KT_OSSZETEVO_DIJTETELKOD});
            // A component the first line had no row for keeps the choices it was loaded with.
            if (it == chosen.constEnd())
                continue;
            c.HASZNALATBAN = it->inUse;
            c.KT3 = it->kt3;
            c.KTKOD = it->ktkod;
        }
        lines[i].KTID = AppendProductFeeComponentRows(components, loaded);
    }
    // Runs for the first line too, since its quantity also changed in the split, and only after
    // every line has its own KTID.
    for (InvoiceLine& l : lines)
        ApplyLineFee(l, components);
}

// Returns line positions as the user sees them, not indexes into the list. Lines without a serial
// number are passed over.
QList<int> SerialSplit::ShortSerialLines(const QList<InvoiceLine>& lines) {
    QList<int> shortLines;
    for (const InvoiceLine& l : lines)
        if (!l.Gyariszam.isEmpty() && l.Mennyiseg > GetSerialNumberQuantity(l.Arukod, l.Raktar, l.Gyariszam))
            shortLines << l.Tetelsorszam;
    return shortLines;
}

// Returns no message when nothing is short; otherwise the positions are joined into one text, such
// as "3, 5".
std::optional<MessageText> SerialSplit::ShortSerialWarning(const QList<InvoiceLine>& lines) {
    const QList<int> shortLines = ShortSerialLines(lines);
    if (shortLines.isEmpty())
        return std::nullopt;
    QStringList numbers;
    for (int n : shortLines)
        numbers << QString::number(n);
    return Msg::MSG_GYARISZAM_KEVESEBB2.arg(numbers.join(QStringLiteral(", ")));
}

} // namespace cv
