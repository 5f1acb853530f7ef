// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/productfee/LineProductFee.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "invoicing/editor/InvoiceLine.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"

#include <QHash>
#include <QSqlQuery>

namespace cv {

namespace {

// How a transaction code treats the fee of a component.
enum class FeeRule { Full, Zero, Discount, Exemption, ExemptionThenDiscount, DiscountThenExemption };

// Looks the rule up by fee type first, then by transaction code. The code has to arrive trimmed,
// since both lookups compare it exactly: "04" under type 2 gives Exemption, while " 04" would miss
// the table and fall to the default.
FeeRule ruleOf(int type, const QString& code) {
    using F = FeeRule;
    // Type 0 has its own short list, and its default is the opposite of the other types': a code
    // outside the list, an empty one included, gives Zero, so code "02" costs nothing here but
    // keeps the full fee under type 1.
    if (type == 0) {
        static const QHash<QString, FeeRule> typeZero{{QStringLiteral("00"), F::Full},
                                                      {QStringLiteral("10"), F::Discount},
                                                      {QStringLiteral("20"), F::Zero},
                                                      {QStringLiteral("30"), F::DiscountThenExemption},
                                                      {QStringLiteral("40"), F::Exemption}};
        return typeZero.value(code, F::Zero);
    }
    // Keeps rule[type - 1] below inside its three columns. A type outside 0 to 3 keeps the full
    // fee whatever its code.
    if (type < 1 || type > 3)
        return F::Full;
    // The rules of the types 1, 2 and 3 by transaction code; a code not listed keeps the full fee.
    struct Row {
        const char* code;
        // Indexed by type - 1, so the columns stand for types 1, 2 and 3 from left to right.
        FeeRule rule[3];
    };
    static const Row table[] = {
        {"00", {F::Full, F::Full, F::Zero}},
        {"02", {F::Full, F::Zero, F::Zero}},
        {"04", {F::Full, F::Exemption, F::Zero}},
        {"05", {F::Full, F::Zero, F::Zero}},
        {"09", {F::Zero, F::Zero, F::Full}},
        {"10", {F::Discount, F::Full, F::Zero}},
        {"12", {F::Full, F::Zero, F::Zero}},
        {"13", {F::Discount, F::ExemptionThenDiscount, F::Zero}},
        {"15", {F::Discount, F::Zero, F::Zero}},
        {"19", {F::Zero, F::Zero, F::Discount}},
        {"20", {F::Zero, F::Full, F::Zero}},
        {"22", {F::Zero, F::Zero, F::Zero}},
        {"24", {F::Zero, F::Exemption, F::Zero}},
        {"25", {F::Zero, F::Zero, F::Zero}},
        {"29", {F::Zero, F::Zero, F::Zero}},
        {"30", {F::ExemptionThenDiscount, F::ExemptionThenDiscount, F::Zero}},
        {"31", {F::ExemptionThenDiscount, F::Discount, F::Zero}},
        {"32", {F::ExemptionThenDiscount, F::Zero, F::Zero}},
        {"35", {F::ExemptionThenDiscount, F::Zero, F::Zero}},
        {"39", {F::Zero, F::Zero, F::ExemptionThenDiscount}},
        {"40", {F::Exemption, F::Full, F::Zero}},
        {"42", {F::Exemption, F::Zero, F::Zero}},
        {"44", {F::Exemption, F::Exemption, F::Zero}},
        {"45", {F::Exemption, F::Zero, F::Zero}},
        {"49", {F::Zero, F::Zero, F::Exemption}},
    };
    // The codes in the table are distinct, so the first match is the only one and the order of the
    // rows has no effect. Code "13" with type 2 reads the second column: ExemptionThenDiscount.
    for (const Row& r : table)
        if (code == QLatin1String(r.code))
            return r.rule[type - 1];
    return F::Full;
}

// x less rate per cent, only for a rate strictly between 0 and 100.
void reduce(ComponentFee& fee, double rate) {
    // Outside the open range both amounts stay as they are; a rate of exactly 100 also leaves the
    // fee unchanged.
    if (rate <= 0 || rate >= 100)
        return;
    // Both amounts lose the same percentage, so the line fee stays the unit fee times the line
    // quantity: at 25 per cent a line fee of 200 becomes 150 and a unit fee of 20 becomes 15.
    fee.line -= fee.line * rate / 100;
    fee.unit -= fee.unit * rate / 100;
}

QVariant text(const QString& value) {
    return value.isNull() ? QVariant(QString()) : QVariant(value);
}

} // namespace

// Pure arithmetic without rounding. Quantity 10, 0.5 per unit and rate 20 give 100 for the line
// and 10 per unit; type 1 with code "30", exemption 20 and discount 10 takes the line from 100 to
// 80 and then to 72, the unit from 10 to 8 and then to 7.2.
ComponentFee ComputeComponentFee(double lineQuantity, double quantityPerUnit, double rate, int feeType,
                                 const QString& transactionCode, double discount, double exemption) {
    bool ok = false;
    const int number = transactionCode.trimmed().toInt(&ok);
    // Has to come before the rule lookup: under types 1 to 3 a code such as "51" is not in the
    // table and would get the full fee. A code that is not a number goes on to the lookup.
    if (ok && number >= 50)
        return {};
    ComponentFee fee{lineQuantity * quantityPerUnit * rate, quantityPerUnit * rate};
    switch (ruleOf(feeType, transactionCode.trimmed())) {
    case FeeRule::Full:
        break;
    case FeeRule::Zero:
        return {};
    case FeeRule::Discount:
        reduce(fee, discount);
        break;
    case FeeRule::Exemption:
        reduce(fee, exemption);
        break;
    // The second rate applies to what the first one left, so the two rates multiply instead of
    // adding up: 20 and 10 per cent take off 28, not 30. The reverse order gives the same amount
    // apart from floating-point rounding.
    case FeeRule::ExemptionThenDiscount:
        reduce(fee, exemption);
        reduce(fee, discount);
        break;
    case FeeRule::DiscountThenExemption:
        reduce(fee, discount);
        reduce(fee, exemption);
        break;
    }
    return fee;
}

// Walks the whole dataset and not just the group, because rows out of use are cleared in any
// group. The results are posted into the rows as well as summed, and an inactive dataset gives
// zero totals and is left untouched.
LineFeeTotals ComputeLineFee(DataSet& components, int ktid, double lineQuantity) {
    LineFeeTotals totals;
    if (!components.isActive())
        return totals;
    // The bookmark and the disabled controls are undone after the loop, so an early return added
    // in between would leave the cursor moved and the controls off.
    const Bookmark here = components.bookmark();
    components.disableControls();
    auto f = [&components](const char* name) -> Field& {
        return components.fieldByName(QLatin1String(name));
    };
    for (components.first(); !components.eof(); components.next()) {
        const bool inUse = f("HASZNALATBAN").asBoolean();
        const bool own = f("KTID").asInteger() == ktid;
        // Tested before the group, which is why a row of another line's group is cleared too. The
        // row is edited only if one of its fees is not zero already, and its TETELMENNYISEG stays
        // as it was.
        if (!inUse) {
            if (f("FIZETENDO_DIJ").asFloat() != 0 || f("EGYSEGNYI_FIZETENDO_DIJ").asFloat() != 0) {
                components.edit();
                f("FIZETENDO_DIJ").setValue(0.0);
                f("EGYSEGNYI_FIZETENDO_DIJ").setValue(0.0);
                components.post();
            }
            continue;
        }
        // With a ktid below 1 the walk still clears the unused rows but computes nothing, so rows
        // whose KTID is 0 are not taken for a group.
        if (!own || ktid < 1)
            continue;
        const double perUnit = f("MENNYISEG").asFloat();
        const ComponentFee fee = ComputeComponentFee(
            lineQuantity, perUnit, f("DIJTETEL").asFloat(), f("DIJTETEL_TIPUS").asInteger(),
            f("KT3").asString(), f("KEDVEZMENYMERTEK").asFloat(), f("MENTESSEGMERTEK").asFloat());
        components.edit();
        // The component's quantity on the whole line: 10 units with 0.5 each give 5.
        f("TETELMENNYISEG").setValue(lineQuantity * perUnit);
        f("FIZETENDO_DIJ").setValue(fee.line);
        f("EGYSEGNYI_FIZETENDO_DIJ").setValue(fee.unit);
        components.post();
        totals.line += fee.line;
        totals.unit += fee.unit;
    }
    // The cursor goes back before the controls are enabled again, so they resume on the row the
    // caller left.
    components.gotoBookmark(here);
    components.enableControls();
    return totals;
}

// Stores just the whole-line sum; the sum per unit is dropped here. A line without a group gets 0
// without walking the dataset, so unused rows are not cleared in that case.
void ApplyLineFee(InvoiceLine& line, DataSet& components) {
    if (line.KTID < 1) {
        line.CSKTERTEK = 0;
        return;
    }
    line.CSKTERTEK = ComputeLineFee(components, line.KTID, line.Mennyiseg).line;
}

// Copies the fees as they stand in the dataset and computes none, so ComputeLineFee has to have
// run for the groups before. Rows are read by index, which leaves the cursor of the const dataset
// where it is.
ProductFeeComponents FeeComponentsOfLines(const DataSet& components, const QList<InvoiceLine>& lines) {
    ProductFeeComponents used;
    if (!components.isActive())
        return used;
    // A set, so a group shared by two lines yields its components once; QueueLineFeeComponents
    // later repeats them for each of those lines.
    QSet<int> groups;
    for (const InvoiceLine& l : lines)
        if (l.KTID > 0)
            groups.insert(l.KTID);
    auto field = [&components](const char* name) -> const Field& {
        return components.fieldByName(QLatin1String(name));
    };
    for (int row = 0; row < components.recordCount(); ++row) {
        auto v = [&](const char* name) { return components.valueAt(row, field(name)); };
        if (!groups.contains(v("KTID").toInt()) || !v("HASZNALATBAN").toBool())
            continue;
        ProductFeeComponent c;
        c.KTID = v("KTID").toInt();
        c.KT1 = v("KT1").toString();
        c.KT2 = v("KT2").toString();
        c.KT3 = v("KT3").toString();
        c.KT4 = v("KT4").toString();
        // Joined from the four parts just read, in this order, and not taken from a field of its
        // own: "A", "01", "10" and "B" give "A0110B".
        c.KTKOD = c.KT1 + c.KT2 + c.KT3 + c.KT4;
        c.KT_OSSZETEVOKOD = v("KT_OSSZETEVOKOD").toInt();
        c.KT_OSSZETEVO_DIJTETELKOD = v("KT_OSSZETEVO_DIJTETELKOD").toInt();
        c.MEGNEVEZES = v("MEGNEVEZES").toString();
        c.MENNYISEG = v("MENNYISEG").toDouble();
        c.DIJTETEL = v("DIJTETEL").toDouble();
        c.DIJTETEL_TIPUS = v("DIJTETEL_TIPUS").toInt();
        c.KEDVEZMENYMERTEK = v("KEDVEZMENYMERTEK").toDouble();
        c.MENTESSEGMERTEK = v("MENTESSEGMERTEK").toDouble();
        c.FIZETENDO_DIJ = v("FIZETENDO_DIJ").toDouble();
        used << c;
    }
    return used;
}

// Pairs lines[i] with lineRows[i] by position, so both lists must keep the same order; lines
// beyond the shorter list are skipped. The usage flag is not tested here, so the components should
// come from FeeComponentsOfLines, which drops those not in use.
void QueueLineFeeComponents(DbBatch& batch, const QList<InvoiceLine>& lines, const QList<int>& lineRows,
                            const ProductFeeComponents& components) {
    QList<QVariantList> rows;
    for (int i = 0; i < lines.size() && i < lineRows.size(); ++i) {
        if (lines[i].KTID < 1)
            continue;
        for (const ProductFeeComponent& c : components) {
            if (c.KTID != lines[i].KTID)
                continue;
            // The values follow the order of the column names given to addRows below; a column
            // added there needs its value at the same place here.
            rows << QVariantList{text(c.KT1),
                                 text(c.KT2),
                                 text(c.KT3),
                                 text(c.KT4),
                                 c.KT1 + c.KT2 + c.KT3 + c.KT4,
                                 lineRows[i],
                                 c.MENNYISEG,
                                 c.DIJTETEL,
                                 c.DIJTETEL_TIPUS,
                                 c.KEDVEZMENYMERTEK,
                                 c.MENTESSEGMERTEK,
                                 c.FIZETENDO_DIJ,
                                 c.KT_OSSZETEVOKOD,
                                 c.KT_OSSZETEVO_DIJTETELKOD,
                                 c.MEGNEVEZES.left(100)};
        }
    }
    if (rows.isEmpty())
        return;
    batch.addRows(QStringLiteral("konyv_ktkod"),
                  {QStringLiteral("kt1"), QStringLiteral("kt2"), QStringLiteral("kt3"), QStringLiteral("kt4"),
                   QStringLiteral("ktkod"), QStringLiteral("konyvsorszam"), QStringLiteral("mennyiseg"),
                   QStringLiteral("dijtetel"), QStringLiteral("dijtetel_tipus"),
                   QStringLiteral("kedvezmenymertek"), QStringLiteral("mentessegmertek"),
                   QStringLiteral("fizetendo_dij"), QStringLiteral("kt_osszetevokod"),
                   QStringLiteral("kt_osszetevo_dijtetelkod"), QStringLiteral("megnevezes")},
                  rows);
}

// A row from the first half keeps the rate, discount, exemption and fee stored with the line but
// takes its quantity per unit from the product as it is now. The second half takes everything from
// the product and sets the fee to 0. Sorting by the usage flag descending puts the stored rows
// first.
int LoadFeeComponentsFromSavedLine(DataSet& components, int storedRow, int product, bool corrective) {
    // The stored rows that still match a component of the product, then the product's others.
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral(
            "SELECT 1 AS hasznalatban, kk.kt1, kk.kt2, kk.kt3, kk.kt4, kk.ktkod, kk.kt_osszetevokod, "
            "kk.kt_osszetevo_dijtetelkod, ko.megnevezes, a2kt.mennyiseg, kk.dijtetel, kk.dijtetel_tipus, "
            "kk.kedvezmenymertek, kk.mentessegmertek, kk.fizetendo_dij * CASE WHEN ? THEN -1 ELSE 1 END "
            "FROM konyv_ktkod kk JOIN aru2_kt_osszetevo a2kt ON a2kt.arukod = ? AND a2kt.kt_osszetevokod = "
            "kk.kt_osszetevokod AND a2kt.kt_osszetevo_dijtetelkod = kk.kt_osszetevo_dijtetelkod JOIN "
            "kt_osszetevo ko ON ko.kod = kk.kt_osszetevokod JOIN kt_osszetevo_dijtetel kod ON kod.kod = "
            "kk.kt_osszetevo_dijtetelkod WHERE kk.konyvsorszam = ? AND coalesce(ko.kt1, '') = "
            "coalesce(kk.kt1, '') AND coalesce(ko.kt2, '') = coalesce(kk.kt2, '') AND coalesce(ko.kt4, '') "
            "= coalesce(kk.kt4, '') AND kod.tipus = kk.dijtetel_tipus "
            "UNION ALL "
            "SELECT 0, ko.kt1, ko.kt2, ko.kt3, ko.kt4, coalesce(ko.kt1, '') || coalesce(ko.kt2, '') || "
            "coalesce(ko.kt3, '') || coalesce(ko.kt4, ''), a2kt.kt_osszetevokod, "
            "a2kt.kt_osszetevo_dijtetelkod, ko.megnevezes, a2kt.mennyiseg, a2kt.dijtetel, kod.tipus, "
            "a2kt.kedvezmenymertek, a2kt.mentessegmertek, 0.0 FROM aru2_kt_osszetevo a2kt JOIN kt_osszetevo "
            "ko ON ko.kod = a2kt.kt_osszetevokod JOIN kt_osszetevo_dijtetel kod ON kod.kod = "
            "a2kt.kt_osszetevo_dijtetelkod WHERE a2kt.arukod = ? AND NOT EXISTS (SELECT 1 FROM konyv_ktkod "
            "kk WHERE kk.konyvsorszam = ? AND kk.kt_osszetevokod = a2kt.kt_osszetevokod AND "
            "kk.kt_osszetevo_dijtetelkod = a2kt.kt_osszetevo_dijtetelkod) ORDER BY 1 DESC, 2, 3, 4, 5"),
        {corrective, product, storedRow, product, storedRow});
    // The columns are read by position, so both halves of the UNION and the indexes 0 to 14 below
    // must change together.
    ProductFeeComponents rows;
    while (q.next()) {
        ProductFeeComponent c;
        c.HASZNALATBAN = q.value(0).toInt() != 0;
        c.KT1 = q.value(1).toString();
        c.KT2 = q.value(2).toString();
        c.KT3 = q.value(3).toString();
        c.KT4 = q.value(4).toString();
        c.KTKOD = q.value(5).toString();
        c.KT_OSSZETEVOKOD = q.value(6).toInt();
        c.KT_OSSZETEVO_DIJTETELKOD = q.value(7).toInt();
        c.MEGNEVEZES = q.value(8).toString();
        c.MENNYISEG = q.value(9).toDouble();
        c.DIJTETEL = q.value(10).toDouble();
        c.DIJTETEL_TIPUS = q.value(11).toInt();
        c.KEDVEZMENYMERTEK = q.value(12).toDouble();
        c.MENTESSEGMERTEK = q.value(13).toDouble();
        c.FIZETENDO_DIJ = q.value(14).toDouble();
        rows << c;
    }
    return AppendProductFeeComponentRows(components, rows);
}

} // namespace cv
