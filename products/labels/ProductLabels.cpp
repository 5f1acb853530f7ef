// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/labels/ProductLabels.h"

#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/Field.h"
#include "common/Messages.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "common/TIniLayoutFile.h"
#include "platform/DbConnection.h"
#include "products/ProductCommon.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <cmath>

namespace cv {

namespace {

// Supplies the data behind a label sheet: the settings kept in an ini file, the products to print,
// their places on the sheet and their prices. CollectLabelSource gathers product keys and label
// counts from a data set, ReadLabelProducts loads the records for those keys, and LabelPositions
// spreads them over the sheet as indexes into that product list. ReadLabelPriceChoices builds the
// list of selectable prices, and LabelPriceOf turns an index into that list into a net and gross
// price. The settings functions use this one section for reading and writing, so both must keep
// the same key names.
const QString kSection = QStringLiteral("Alap");

// Empty or non-numeric text gives the default, and so does a fraction such as 12.5, because the
// whole text must be an integer.
int intOf(const TIniLayoutFile& ini, const char* key, int def) {
    bool ok = false;
    const int v = ini.Value(kSection, QString::fromLatin1(key)).trimmed().toInt(&ok);
    return ok ? v : def;
}

// Accepts a decimal comma as well as a point, so 12,5 reads as 12.5. Text with both, such as
// 1.234,5, ends up with two points, fails to parse and gives the default.
double realOf(const TIniLayoutFile& ini, const char* key, double def) {
    bool ok = false;
    QString text = ini.Value(kSection, QString::fromLatin1(key)).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = text.toDouble(&ok);
    return ok ? v : def;
}

// The default applies only to an empty value; other text is true only if it is exactly 1.
bool flagOf(const TIniLayoutFile& ini, const char* key, bool def) {
    const QString v = ini.Value(kSection, QString::fromLatin1(key)).trimmed();
    return v.isEmpty() ? def : v == QLatin1String("1");
}

QString number(double v) {
    return QString::number(v, 'g', 10);
}

// Formats the keys as an array literal, such as {3,7}, so that one query parameter can carry any
// number of them.
QString keyList(const QList<int>& keys) {
    QStringList parts;
    for (int k : keys)
        parts << QString::number(k);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

ProductLabelSettings LoadProductLabelSettings(const QString& iniFile) {
    ProductLabelSettings s;
    // Without a file the initial values of the structure apply. The defaults written out below are
    // for a file that exists but has a missing or unreadable entry.
    if (!QFileInfo::exists(iniFile))
        return s;
    const TIniLayoutFile ini = TIniLayoutFile::Load(iniFile);
    s.deviceType = ini.Value(kSection, QStringLiteral("DeviceType"), s.deviceType);
    s.printerName = ini.Value(kSection, QStringLiteral("PrinterName"), s.printerName);
    // Values other than 1 count as 0, so the field holds one of two values whatever the file says.
    s.orientation = intOf(ini, "Orientation", 0) == 1 ? 1 : 0;
    s.marginBottom = realOf(ini, "MarginBottom", 10);
    s.marginTop = realOf(ini, "MarginTop", 10);
    s.marginLeft = realOf(ini, "MarginLeft", 10);
    s.marginRight = realOf(ini, "MarginRight", 10);
    s.fontName = ini.Value(kSection, QStringLiteral("DetailFontName"), s.fontName);
    s.fontSize = intOf(ini, "DetailFontSize", 10);
    s.labelHeight = realOf(ini, "DetailHeight", 5);
    s.paperWidth = intOf(ini, "PaperWidth", 210);
    s.paperHeight = intOf(ini, "PaperHeight", 297);
    // The column count isn't limited here; code that divides or multiplies by it raises it to at
    // least 1 first.
    s.columns = intOf(ini, "Coloumns", 3);
    // Out-of-range counts are moved to the nearest limit: 0 becomes 1 and 5000 becomes 1024.
    s.copies = std::clamp(intOf(ini, "Copies", 1), 1, 1024);
    s.productCode = flagOf(ini, "Termekkod", true);
    s.name = flagOf(ini, "Termeknev", true);
    s.articleNumber = flagOf(ini, "Cikkszam", false);
    s.barcode = flagOf(ini, "Vonalkod", true);
    s.unit = flagOf(ini, "Mee", false);
    s.net = flagOf(ini, "Netto", false);
    s.gross = flagOf(ini, "Brutto", false);
    s.priceIndex = intOf(ini, "HasznArIndex", 1);
    // Only 0 selects 0, which ProductLabelReport prints as EAN-13; other numbers become 1, printed
    // as EAN-8.
    s.barcodeKind = intOf(ini, "Vonalkodtipus", 1) == 0 ? 0 : 1;
    return s;
}

void SaveProductLabelSettings(const QString& iniFile, const ProductLabelSettings& s) {
    // Starts from the existing file and replaces the entries one by one, instead of building the
    // file from these settings alone.
    TIniLayoutFile ini = QFileInfo::exists(iniFile) ? TIniLayoutFile::Load(iniFile) : TIniLayoutFile();
    auto put = [&](const char* key, const QString& value) {
        ini.Write(kSection, QString::fromLatin1(key), value);
    };
    // Must stay in step with flagOf, which reads only 1 as true.
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    put("DeviceType", s.deviceType);
    put("PrinterName", s.printerName);
    put("Orientation", QString::number(s.orientation));
    put("MarginBottom", number(s.marginBottom));
    put("MarginTop", number(s.marginTop));
    put("MarginLeft", number(s.marginLeft));
    put("MarginRight", number(s.marginRight));
    put("DetailFontName", s.fontName);
    put("DetailFontSize", QString::number(s.fontSize));
    put("DetailHeight", number(s.labelHeight));
    put("PaperWidth", QString::number(s.paperWidth));
    put("PaperHeight", QString::number(s.paperHeight));
    put("Coloumns", QString::number(s.columns));
    put("Copies", QString::number(s.copies));
    put("Termekkod", flag(s.productCode));
    put("Termeknev", flag(s.name));
    put("Cikkszam", flag(s.articleNumber));
    put("Vonalkod", flag(s.barcode));
    put("Mee", flag(s.unit));
    put("Netto", flag(s.net));
    put("Brutto", flag(s.gross));
    put("HasznArIndex", QString::number(s.priceIndex));
    put("Vonalkodtipus", QString::number(s.barcodeKind));
    ini.Save(iniFile);
}

// The number of labels that fit on one page. Paper of 297 with margins of 10 and 10 leaves 277; a
// label height of 5 gives 55 rows, and 3 columns make 165. A height of 0 or less is counted as 10
// to avoid dividing by it, and margins larger than the paper give 0.
int ProductLabelStartLimit(const ProductLabelSettings& s) {
    const double usable = s.paperHeight - s.marginTop - s.marginBottom;
    const double height = s.labelHeight > 0 ? s.labelHeight : 10;
    return std::max(0, int(std::floor(usable / height))) * std::max(1, s.columns);
}

// The result is put into the ORDER BY text of ReadLabelProducts, where a parameter can't stand for
// a column name, so only names from this list get through. NETTO1 becomes netto1; an unknown name
// sorts by megnevezes.
QString AcceptedProductLabelSortField(const QString& field) {
    static const QStringList accepted = {QStringLiteral("SORSZAM"),    QStringLiteral("ARUKOD"),
                                         QStringLiteral("MEGNEVEZES"), QStringLiteral("CIKKSZAM"),
                                         QStringLiteral("MEE"),        QStringLiteral("NETTO1"),
                                         QStringLiteral("BRUTTO1")};
    return accepted.contains(field.toUpper()) ? field.toLower() : QStringLiteral("megnevezes");
}

LabelSource CollectLabelSource(DataSet& source, int labelsPerProduct) {
    LabelSource s;
    // If the data set has this field, it gives the label count of each record; if not,
    // labelsPerProduct is used for each one.
    Field* counts = source.findField(QStringLiteral("Etikettpeldanyszam"));
    s.fromProductList = counts == nullptr;
    // A closed or empty source gives no keys, and ReadLabelProducts then returns an empty list
    // without a query.
    if (!source.isActive() || source.isEmpty())
        return s;
    // The loop moves the cursor of the caller's data set, so the position is saved and the
    // controls are detached until it is restored.
    const Bookmark mark = source.bookmark();
    source.disableControls();
    for (source.first(); !source.eof(); source.next()) {
        const int key = source.fieldValue(QStringLiteral("KOD")).toInt();
        // This test has to come before the addition below, which creates the entry. A product
        // found twice, with counts 2 and 3, is listed once in keys and gets 5 labels.
        if (!s.labels.contains(key))
            s.keys << key;
        const int n = counts ? counts->value().toInt() : labelsPerProduct;
        s.labels[key] += n;
    }
    source.gotoBookmark(mark);
    source.enableControls();
    return s;
}

QList<LabelProduct> ReadLabelProducts(const QList<int>& keys, int priceListId, const QString& sortField) {
    QList<LabelProduct> out;
    if (keys.isEmpty())
        return out;
    const QString order = AcceptedProductLabelSortField(sortField);
    // A key without a record in aru2 or aru3 is dropped by the inner joins, while a missing VAT
    // record or price list record gives 0. The result follows the sort field and not the order of
    // the keys, with ties settled by sorszam.
    const QString sql =
        QStringLiteral(
            "SELECT a.* FROM (SELECT a1.kod AS sorszam, a1.arukod, a3.megnevezes, a2.mee, a3.cikkszam, "
            "COALESCE(ak.kulcs, 0) AS afakulcs, a2.netto1, a2.netto2, a2.netto3, a2.netto4, a2.brutto1, "
            "a2.brutto2, a2.brutto3, a2.brutto4, %1 AS arlistaar, a2.elszamoloar, a2.merlegar, a2.merlegdb, "
            "a2.mennyiseg FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod JOIN aru3 a3 ON a3.kod = a1.kod "
            "LEFT JOIN afakulcs ak ON ak.kod = a2.afakod %2"
            "WHERE a1.kod = ANY(CAST(? AS int[]))) a ORDER BY a.%3, a.sorszam")
            .arg(priceListId > 0 ? QStringLiteral("COALESCE(aa.egysegar, 0)") : QStringLiteral("0.0"),
                 priceListId > 0 ? QStringLiteral("LEFT JOIN aruarlista aa ON aa.arukod = a1.kod AND "
                                                  "aa.arlistakod = ?\n")
                                 : QString(),
                 order);
    // The parameters are bound by position: the price list's placeholder is in the join, ahead of
    // the one for the keys, and exists only if a price list was given.
    QVariantList params;
    if (priceListId > 0)
        params << priceListId;
    params << keyList(keys);
    QSqlQuery q = products::CompanyDb().exec(sql, params);
    while (q.next()) {
        LabelProduct p;
        p.key = q.value(0).toInt();
        p.code = q.value(1).toString().trimmed();
        p.name = q.value(2).toString();
        p.unit = q.value(3).toString();
        p.articleNumber = q.value(4).toString().trimmed();
        p.vatRate = q.value(5).toDouble();
        // Columns 6 to 9 are the four net prices and 10 to 13 the four gross prices; the indexes
        // follow the order of the select list and must be changed with it.
        for (int i = 0; i < 4; ++i) {
            p.net[size_t(i)] = q.value(6 + i).toDouble();
            p.gross[size_t(i)] = q.value(10 + i).toDouble();
        }
        p.priceListPrice = q.value(14).toDouble();
        p.settlementPrice = q.value(15).toDouble();
        p.balanceValue = q.value(16).toDouble();
        p.balanceQuantity = q.value(17).toDouble();
        p.quantity = q.value(18).toDouble();
        out << p;
    }
    return out;
}

QList<int> LabelPositions(const QList<LabelProduct>& products, const LabelSource& source, int startPosition) {
    QList<int> positions;
    // Blank places before the first label: start position 4 adds three, and 1 or less adds none.
    for (int i = 1; i < startPosition; ++i)
        positions << -1;
    // Repeats the product's index once per label. Start position 3 with counts of 2 and 1 gives
    // -1, -1, 0, 0, 1.
    for (int i = 0; i < products.size(); ++i) {
        // A product whose count is 0 (items below one unit) still gets its label.
        const int labels = std::max(1, source.labels.value(products[i].key, 1));
        for (int n = 0; n < labels; ++n)
            positions << i;
    }
    return positions;
}

LabelPriceChoices ReadLabelPriceChoices() {
    LabelPriceChoices c;
    for (const products::PriceLevel& level : products::PriceLevels())
        c.captions << level.name;
    c.captions << Msg::rsArFelajanlUtBeszerzAr.text();
    for (int i = 0; i < c.captions.size(); ++i)
        c.values << i;
    // Taken before FillPriceColumnNames receives the lists, so it counts only the price levels and
    // the purchase price entry. LabelPriceOf treats an index from this value on as a price list
    // price.
    c.fixedCount = int(c.captions.size());
    FillPriceColumnNames(c.captions, c.values);
    return c;
}

// The index falls into one of three groups, tested in this order: price list, cost price, price
// level. Only the price levels have a stored gross price; the other two work it out from the VAT
// rate.
LabelPrice LabelPriceOf(const LabelProduct& p, const LabelPriceChoices& choices, int index) {
    // A VAT rate of 27 gives the factor 1.27.
    const double rate = p.vatRate / 100 + 1;
    LabelPrice price;
    if (index >= choices.fixedCount) {
        // This is the price from the list that was passed to ReadLabelProducts, whichever price
        // list index is given here; it is 0 if no list was passed.
        price.net = p.priceListPrice;
        price.gross = RoundOnServer(Session().GrossDecimals, p.priceListPrice * rate);
    } else if (choices.isCostPrice(index)) {
        // The company setting holds the displayed name of the method, so the comparisons below
        // depend on the exact texts. A name that matches none of them leaves the cost at 0.
        const QString kind =
            ReadCompanySetting(QStringLiteral("Ar felajanlas"), Msg::rsArFelajanlUtBeszerzAr.text());
        double cost = 0;
        if (kind == QLatin1String("Elszámoló ár")) {
            cost = p.settlementPrice;
        } else if (kind == Msg::rsArFelajanlUtBeszerzAr.text() ||
                   kind == QLatin1String("Utolsó beszerzési ár")) {
            cost = GetLastPurchasePrice(p.key);
        } else if (kind == QLatin1String("Számolt beszerzési ár")) {
            if (ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol")) ==
                QLatin1String("FIFO")) {
                TCostOfSale result;
                // The FIFO cost is calculated for the whole quantity on hand, and only if there is
                // any.
                if (p.quantity > 0)
                    CalcFifoCost(QStringLiteral("K"), p.key, result, p.quantity, 0, p.quantity);
                cost = result.UnitCost;
            } else if (p.balanceQuantity != 0) {
                // Average cost from the balance: a value of 1500 over a quantity of 12 gives 125.
                // A zero quantity leaves the cost at 0 instead of dividing by it.
                cost = p.balanceValue / p.balanceQuantity;
            }
        }
        price.net = RoundOnServer(Session().NetDecimals, cost);
        // The gross price comes from the rounded net price, so the two agree on the label. With no
        // decimals and 27 percent VAT, a cost of 100.4 gives 100 net and 127 gross, where the
        // unrounded cost would give 128.
        price.gross = RoundOnServer(Session().GrossDecimals, price.net * rate);
    } else {
        // Limits the index to the four stored levels, so the array access stays in range for a
        // negative or larger index.
        const size_t level = size_t(std::clamp(index, 0, 3));
        price.net = p.net[level];
        price.gross = p.gross[level];
    }
    return price;
}

} // namespace cv
