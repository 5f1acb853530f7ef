// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/ProductionDocument.h"

#include "common/Amounts.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "platform/DbConnection.h"
#include "products/ProductCommon.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace cv::products {

namespace {

// Quantities compare after rounding to the quantity decimals; a tiny remainder is no quantity.
bool isZero(double value) {
    // The tolerance absorbs floating-point noise: 0.1 + 0.2 - 0.3 leaves about 5.6e-17 and counts
    // as zero, while 0.001 does not.
    return std::fabs(value) < 1e-9;
}

} // namespace

// Every value is read with a text default, so a company that has not stored a setting still gets a
// complete set. The currency code has to be read before the query on valuta, which takes it as its
// parameter.
ProductionSettings ReadProductionSettings() {
    ProductionSettings s;
    s.priceless =
        FlagTextToBool(ReadCompanySetting(QStringLiteral("Keszletkonyveles arnelkul"), QStringLiteral("0")));
    s.negativeStockAllowed = FlagTextToBool(
        ReadCompanySetting(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0")));
    s.proposedWarehouse = ReadCompanySettingInt(QStringLiteral("Raktar felajanlas"), QStringLiteral("1"));
    s.valuation = ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol"));
    s.unitPriceDecimals = ReadCompanySettingInt(QStringLiteral("Egysegarnal tizedesek"), QStringLiteral("0"));
    s.netDecimals = ReadCompanySettingInt(QStringLiteral("Netto erteknel tizedesek"), QStringLiteral("0"));
    s.quantityDecimals = ReadCompanySettingInt(QStringLiteral("Mennyisegnel tizedesek"), QStringLiteral("0"));
    s.serialHandling =
        FlagTextToBool(ReadCompanySetting(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")));
    s.currencyCode = ReadCompanySettingInt(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1"));
    QSqlQuery q = CompanyDb().exec(
        QStringLiteral("SELECT valutakod, valutanem, kafa, kbrutto FROM valuta WHERE valutakod = ?"),
        {s.currencyCode});
    if (q.next()) {
        s.currencyName = q.value(1).toString();
        s.vatDecimals = q.value(2).toInt();
        s.grossDecimals = q.value(3).toInt();
    }
    return s;
}

QList<WarehouseShare> SplitOverWarehouses(ProductionKind kind, double need, int recipeWarehouse,
                                          const QList<WarehouseStock>& stock, int proposedWarehouse) {
    // A warehouse named in the recipe takes the whole need without a look at the stock, so the
    // share may exceed what that warehouse holds.
    if (recipeWarehouse != 0)
        return {{recipeWarehouse, need}};
    // This relies on the rows being sorted largest first: if the first holds nothing, none of the
    // others does either.
    if (stock.isEmpty() || stock.first().quantity <= 0)
        return {{proposedWarehouse, need}};
    QList<WarehouseShare> shares;
    // For a production that needs 10 with rows of 6 and 3, the first share is 6 and the second 3,
    // which leaves a need of 1. The step after the loop adds it to the last share, giving 6 and 4.
    // A dismantling puts all 10 on the first row.
    for (const WarehouseStock& row : stock) {
        // Also ends the loop at once for a need of 0, so with positive stock such a component gets
        // no share and therefore no line.
        if (isZero(need))
            break;
        if (row.quantity <= 0)
            continue;
        if (row.quantity >= need || kind == ProductionKind::Dismantling) {
            shares.append({row.warehouse, need});
            need = 0;
        } else {
            shares.append({row.warehouse, row.quantity});
            need -= row.quantity;
        }
    }
    // The shortfall stays on an existing share, so the shares still add up to the full need. The
    // check for an empty list protects last(), which must not be called without an element.
    if (kind == ProductionKind::Production && need > 0 && !shares.isEmpty())
        shares.last().quantity += need;
    return shares;
}

// Sets the kind and today's closing date only; product and quantity must be put in the header
// before LoadRecipe, which reads both.
ProductionDocument::ProductionDocument(ProductionKind kind, const ProductionSettings& s)
    : settings(s) {
    header.kind = kind;
    header.closingDate = QDate::currentDate();
}

// Line quantities and costs are rounded through this one function, so a quantity stored by
// ScaleLines and the one HandEditedLines expects are rounded alike and can be compared.
double ProductionDocument::round(int decimals, double value) const {
    return RoundOnServer(decimals, value);
}

// Reads for one product the same five figures that LoadRecipe takes from its own query. A product
// without a row in aru2 comes back with its code and zero figures.
ComponentCostSource ProductionDocument::CostSourceOf(int product) const {
    ComponentCostSource source;
    source.product = product;
    QSqlQuery q =
        CompanyDb().exec(QStringLiteral("SELECT beszerzesiar, mennyiseg, merlegdb, merlegar, elszamoloar "
                                        "FROM aru2 WHERE kod = ?"),
                         {product});
    if (q.next()) {
        source.purchasePrice = q.value(0).toDouble();
        source.totalStock = q.value(1).toDouble();
        source.balanceQuantity = q.value(2).toDouble();
        source.balanceValue = q.value(3).toDouble();
        source.settlementPrice = q.value(4).toDouble();
    }
    return source;
}

// Booking without prices overrides every valuation method. The method is recognised by its exact
// stored text, accents included.
double ProductionDocument::ComponentCostPrice(const ComponentCostSource& source,
                                              double quantityLeaving) const {
    if (settings.priceless)
        return 0;
    const QString& method = settings.valuation;
    if (method == QStringLiteral("Nem számol") || method.isEmpty())
        return source.purchasePrice;
    // FIFO is the one method here that uses the quantity leaving, so two lines of the same
    // component with different quantities can get different unit costs.
    if (method == QLatin1String("FIFO")) {
        TCostOfSale cost;
        CalcFifoCost(QStringLiteral("K"), source.product, cost, source.totalStock, 0, quantityLeaving);
        return cost.UnitCost;
    }
    // The average is worked out from the balance value and balance quantity, not from the total
    // stock.
    if (method == QStringLiteral("Mérlegelt átlagár")) {
        TCostOfSale cost;
        CalcAverageCost(QStringLiteral("K"), cost, source.balanceValue, source.balanceQuantity, 0);
        return cost.UnitCost;
    }
    if (method == QStringLiteral("Elszámoló ár"))
        return source.settlementPrice;
    // A valuation text that matches none of the methods above gives a cost of 0, not the purchase
    // price.
    return 0;
}

// Each recipe row becomes one line per warehouse share. Existing lines are dropped first,
// including what was entered by hand.
void ProductionDocument::LoadRecipe() {
    lines.clear();
    const QString name = CurrentForeignTextColumn(QStringLiteral("megnevezes"));
    // The amount per unit is rounded in the query, before it is multiplied: with 2 decimals 0.333
    // becomes 0.33, and a header quantity of 10 needs 3.3 rather than 3.33. The left joins and
    // their defaults keep a component that has no row in aru2 or aru3. The name column goes in as
    // text because a column name cannot be a bound parameter.
    QSqlQuery q = CompanyDb().exec(
        QStringLiteral(
            "SELECT a.alkatreszkod, CAST(round(CAST(a.mennyiseg AS numeric), ?) AS double precision), "
            "coalesce(a2.mee, ''), coalesce(nullif(a3.%1, ''), a3.megnevezes, ''), a.raktar, "
            "coalesce(a2.beszerzesiar, 0), coalesce(a2.mennyiseg, 0), coalesce(a2.elszamoloar, 0), "
            "coalesce(a2.merlegdb, 0), coalesce(a2.merlegar, 0), a1.arukod, coalesce(a2.szolgaltatas, 0) "
            "FROM alkatreszek a JOIN aru1 a1 ON a1.kod = a.alkatreszkod "
            "LEFT JOIN aru2 a2 ON a2.kod = a.alkatreszkod LEFT JOIN aru3 a3 ON a3.kod = a.alkatreszkod "
            "WHERE a.kesztermekkod = ? ORDER BY a.alkatreszkod")
            .arg(name),
        {settings.quantityDecimals, header.product});
    while (q.next()) {
        ProductionLine line;
        line.arukod = q.value(0).toInt();
        const double perUnit = q.value(1).toDouble();
        line.mee = q.value(2).toString();
        line.Megnevezes = q.value(3).toString();
        const int recipeWarehouse = q.value(4).toInt();
        ComponentCostSource source;
        source.product = line.arukod;
        source.purchasePrice = q.value(5).toDouble();
        source.totalStock = q.value(6).toDouble();
        source.settlementPrice = q.value(7).toDouble();
        source.balanceQuantity = q.value(8).toDouble();
        source.balanceValue = q.value(9).toDouble();
        line.termekkod = q.value(10).toString();
        line.szolgaltatas = q.value(11).toInt() != 0;
        const double need = header.quantity * perUnit;
        QList<WarehouseStock> stock;
        // Stock matters just for goods without a warehouse in the recipe. The descending order is
        // what SplitOverWarehouses depends on; the warehouse code settles ties, so equal stocks
        // split the same way each time.
        if (recipeWarehouse == 0 && !line.szolgaltatas) {
            QSqlQuery r =
                CompanyDb().exec(QStringLiteral("SELECT rakkod, mennyiseg FROM rakkesz WHERE arukod = ? "
                                                "ORDER BY mennyiseg DESC, rakkod"),
                                 {line.arukod});
            while (r.next())
                stock.append({r.value(0).toInt(), r.value(1).toDouble()});
        }
        // A service holds no stock, so its need stays in one share with warehouse 0.
        const QList<WarehouseShare> shares =
            line.szolgaltatas
                ? QList<WarehouseShare>{{0, need}}
                : SplitOverWarehouses(header.kind, need, recipeWarehouse, stock, settings.proposedWarehouse);
        for (const WarehouseShare& share : shares) {
            ProductionLine l = line;
            l.raktarkod = l.szolgaltatas ? 0 : share.warehouse;
            l.mennyiseg = share.quantity;
            // Priced for each share rather than once per component, because the FIFO cost depends
            // on the quantity.
            l.egysegar = ComponentCostPrice(source, share.quantity);
            AppendLine(l);
        }
    }
    RecalcTotals();
}

// The quantity must already be set, since the share per unit is derived from it: 6 pieces for a
// header quantity of 10 give 0.6. A header quantity of 0 gives a share of 0 instead of a division
// by zero. The totals are not touched, so the caller runs RecalcTotals after its last line.
void ProductionDocument::AppendLine(ProductionLine line) {
    line.Sorszam = int(lines.size()) + 1;
    line.Raktar = line.raktarkod != 0 ? WarehouseName(line.raktarkod) : QString();
    line.EgysegnyiMenny = isZero(header.quantity) ? 0 : line.mennyiseg / header.quantity;
    lines.append(line);
}

void ProductionDocument::RenumberLines() {
    for (int i = 0; i < lines.size(); ++i)
        lines[i].Sorszam = i + 1;
}

// An index outside the list, such as -1 for no selection, changes nothing.
void ProductionDocument::RemoveLine(int index) {
    if (index < 0 || index >= lines.size())
        return;
    lines.removeAt(index);
    RenumberLines();
    RecalcTotals();
}

// The line is returned without being added. If the proposed warehouse is not in use its warehouse
// stays 0, which ValidateLine reports for goods.
ProductionLine ProductionDocument::EmptyLine() const {
    ProductionLine line;
    line.Sorszam = lines.isEmpty() ? 1 : lines.last().Sorszam + 1;
    if (WarehouseInUse(settings.proposedWarehouse)) {
        line.raktarkod = settings.proposedWarehouse;
        line.Raktar = WarehouseName(settings.proposedWarehouse);
    }
    line.EgysegnyiMenny = header.quantity;
    return line;
}

// Returns the first fault found, in the order warehouse, name, quantity. Services skip the
// warehouse check because their lines carry warehouse 0.
LineFault ProductionDocument::ValidateLine(const ProductionLine& line) const {
    if (!line.szolgaltatas && line.raktarkod == 0)
        return LineFault::Warehouse;
    if (line.Megnevezes.trimmed().isEmpty())
        return LineFault::Name;
    if (isZero(line.mennyiseg))
        return LineFault::Quantity;
    return LineFault::None;
}

// The index must belong to an existing line. The share is taken from the rounded quantity, so that
// header quantity times share gives back the quantity shown: 5 for a header of 4 is a share of
// 1.25.
void ProductionDocument::SetLineQuantity(int index, double quantity) {
    ProductionLine& line = lines[index];
    line.mennyiseg = round(settings.quantityDecimals, quantity);
    line.EgysegnyiMenny = isZero(header.quantity) ? 0 : line.mennyiseg / header.quantity;
    RecalcTotals();
}

// The total builds on the rounded unit cost, so the two figures agree on paper. A share of 2 at
// 10.04 is 20.08, or 20.1 with one decimal; for 10 units the total is 201, not 200.8.
void ProductionDocument::RecalcTotals() {
    double sum = 0;
    for (const ProductionLine& line : lines)
        sum += line.EgysegnyiMenny * line.egysegar;
    unitCost = round(settings.unitPriceDecimals, sum);
    totalCost = round(settings.netDecimals, header.quantity * unitCost);
}

QList<int> ProductionDocument::HandEditedLines(double oldQuantity) const {
    QList<int> edited;
    const int d = settings.quantityDecimals;
    for (int i = 0; i < lines.size(); ++i) {
        const double expected = round(d, oldQuantity * lines[i].EgysegnyiMenny);
        if (!isZero(round(d, lines[i].mennyiseg) - expected))
            edited.append(i);
    }
    return edited;
}

void ProductionDocument::ScaleLines(double newQuantity, const QList<int>& keep) {
    header.quantity = newQuantity;
    for (int i = 0; i < lines.size(); ++i) {
        ProductionLine& line = lines[i];
        // A kept line holds its quantity and gets a new share instead: 6 pieces at a new quantity
        // of 20 become 0.3 per unit.
        if (keep.contains(i)) {
            line.EgysegnyiMenny = isZero(newQuantity) ? 0 : line.mennyiseg / newQuantity;
            continue;
        }
        // The share itself stays as it was, so scaling to 0 and then to another quantity brings
        // the line back in proportion.
        line.mennyiseg = round(settings.quantityDecimals, newQuantity * line.EgysegnyiMenny);
    }
    RecalcTotals();
}

void ProductionDocument::SplitLineBySerials(int index, const QStringList& numbers) {
    if (numbers.isEmpty() || index < 0 || index >= lines.size())
        return;
    // A copy, not a reference, because the line is removed from the list before the pieces go in.
    const ProductionLine original = lines[index];
    // A line of 5 with three numbers becomes three lines of 1 and one of 2 without a number. With
    // five numbers the rest is 0 and no such line is added.
    const double rest = original.mennyiseg - double(numbers.size());
    QList<ProductionLine> split;
    for (const QString& number : numbers) {
        ProductionLine copy = original;
        copy.Gyariszam = number;
        copy.mennyiseg = 1;
        split.append(copy);
    }
    if (rest > 1e-9) {
        ProductionLine copy = original;
        copy.Gyariszam.clear();
        copy.mennyiseg = rest;
        split.append(copy);
    }
    lines.removeAt(index);
    // The pieces take the place of the old line in order. Their shares are recomputed from the
    // smaller quantities, otherwise RecalcTotals would count the full share once per piece.
    for (int i = 0; i < split.size(); ++i) {
        split[i].EgysegnyiMenny = isZero(header.quantity) ? 0 : split[i].mennyiseg / header.quantity;
        lines.insert(index + i, split[i]);
    }
    RenumberLines();
    RecalcTotals();
}

int ProductionDocument::TrimHeaderSerials(double newQuantity) {
    // The small addition keeps 2.9999999999 from being cut to 2; a real fraction such as 2.5 still
    // leaves 2 numbers, and a negative quantity leaves none.
    const int keep = std::max(0, int(std::floor(newQuantity + 1e-9)));
    const int removed = std::max(0, int(header.serials.size()) - keep);
    if (removed > 0)
        header.serials = header.serials.mid(0, keep);
    return removed;
}

// The result of -1 tells "no such line" apart from a line whose quantity is 0. An empty serial
// matches the lines without a number.
double ProductionDocument::ReservedQuantity(int warehouse, int product, const QString& serial) const {
    double sum = 0;
    bool found = false;
    for (const ProductionLine& line : lines) {
        if (line.raktarkod == warehouse && line.arukod == product && line.Gyariszam == serial) {
            sum += line.mennyiseg;
            found = true;
        }
    }
    return found ? sum : -1;
}

double ProductionDocument::ReservedTotal(int warehouse, int product, bool onlyWithoutSerial) const {
    double sum = 0;
    for (const ProductionLine& line : lines)
        if (line.raktarkod == warehouse && line.arukod == product &&
            (!onlyWithoutSerial || line.Gyariszam.isEmpty()))
            sum += line.mennyiseg;
    return sum;
}

QList<int> ProductionDocument::LineWarehouses() const {
    QList<int> warehouses;
    for (const ProductionLine& line : lines)
        if (!line.szolgaltatas && !warehouses.contains(line.raktarkod))
            warehouses.append(line.raktarkod);
    return warehouses;
}

// An empty translation is turned into NULL so that the base name takes over.
QString WarehouseName(int warehouse) {
    const QString column = CurrentLanguageColumn(QStringLiteral("megnevezes"));
    return CompanyDb()
        .scalar(QStringLiteral("SELECT coalesce(nullif(%1, ''), megnevezes) FROM raktar WHERE kod = ?")
                    .arg(column),
                {warehouse})
        .toString();
}

// What counts is whether a row came back at all, not its value.
bool WarehouseInUse(int warehouse) {
    return CompanyDb()
        .scalar(QStringLiteral("SELECT 1 FROM raktar WHERE kod = ? AND aktiv = 0"), {warehouse})
        .isValid();
}

// Numbering runs separately for each kind and year, and gaps are not refilled: after 1, 2 and 5
// comes 6. Nothing is stored here, so the number is just a proposal.
int ProposeNextNumber(ProductionKind kind, int year) {
    const QVariant last =
        CompanyDb().scalar(QStringLiteral("SELECT iktatoszam FROM gyartas_fejlec WHERE tipus = ? "
                                          "AND ev = ? ORDER BY iktatoszam DESC LIMIT 1"),
                           {QString::number(int(kind)), year});
    return last.isValid() ? last.toInt() + 1 : 1;
}

namespace {

// The condition becomes part of the statement, so it must be fixed text, as both callers pass. Its
// placeholders follow the one for the code, hence params starts with the code. Without a match the
// id stays 0, which no product found here can have.
FoundProduct findProduct(const QString& condition, const QVariantList& params) {
    FoundProduct found;
    const QString name = CurrentForeignTextColumn(QStringLiteral("megnevezes"));
    QSqlQuery q = CompanyDb().exec(
        QStringLiteral(
            "SELECT a1.kod, a1.arukod, coalesce(nullif(a3.%1, ''), a3.megnevezes, ''), coalesce(a2.mee, ''), "
            "coalesce(a2.szolgaltatas, 0) FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod "
            "LEFT JOIN aru3 a3 ON a3.kod = a1.kod WHERE a1.arukod = ? AND a1.kod <> 0 AND %2 LIMIT 1")
            .arg(name, condition),
        params);
    if (q.next()) {
        found.id = q.value(0).toInt();
        found.code = q.value(1).toString();
        found.name = q.value(2).toString();
        found.unit = q.value(3).toString();
        found.service = q.value(4).toInt() != 0;
    }
    return found;
}

} // namespace

FoundProduct FindFinishedProduct(const QString& code) {
    return findProduct(QStringLiteral("a2.kesztermek = 0 AND a2.autogyart = 1"), {code.trimmed()});
}

// Excluding the finished product keeps it from becoming its own component. With 0 for no product
// yet, the condition excludes nothing further.
FoundProduct FindComponent(const QString& code, int finishedProduct) {
    return findProduct(QStringLiteral("a2.kesztermek = 0 AND a1.kod <> ?"),
                       {code.trimmed(), finishedProduct});
}

} // namespace cv::products
