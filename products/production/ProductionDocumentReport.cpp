// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/ProductionDocumentReport.h"

#include "products/production/ProductionDocument.h"

#include "common/DataModule.h"
#include "common/DisplayFormat.h"
#include "common/LanguageFormats.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "platform/DbConnection.h"

#include <QLocale>
#include <QSqlQuery>

namespace cv::products {

namespace {

// Reads one stored production or dismantling document and turns it into strings ready to lay out.
// The header query comes first: without its row nothing else is read, its quantity divides the
// cost total, and its stock document number selects the serial numbers at the end. The component
// lines are then read in order, formatted one by one, and added up into the total cost. Formatting
// goes through the two small helpers, which build the number pattern from a decimal count.
QString zeros(int decimals) {
    return QString(std::max(0, decimals), QLatin1Char('0'));
}

// With 2 decimals the pattern becomes "###,###0.00"; a negative count is treated as 0 by zeros().
// An empty currency adds no trailing blank, which is how the line quantities use it.
QString amount(double value, int decimals, const QString& currency) {
    const QString text = FormatFloat(QStringLiteral("###,###0.") + zeros(decimals), value);
    return currency.isEmpty() ? text : text + QLatin1Char(' ') + currency;
}

} // namespace

QString ProductionDocumentReport::PdfTitle() const {
    return title + QLatin1Char(' ') + number;
}

ProductionDocumentReport BuildProductionDocumentReport(int id, bool serialColumn,
                                                       const ProductionReportTexts& texts) {
    ProductionDocumentReport r;
    const ProductionSettings settings = ReadProductionSettings();
    const QString base = Session().BaseCurrencyName;
    DbConnection& db = DataModule().CompanyConnection();
    // A column name cannot be a bound parameter, so it is put into the SQL text through %1.
    const QString name = CurrentForeignTextColumn(QStringLiteral("megnevezes"));
    // The LEFT JOINs keep the header row even when the product is absent from some of the aru
    // tables. The name falls back from the current language's text to aru3, then aru3p, then an
    // empty string.
    QSqlQuery h = db.exec(
        QStringLiteral(
            "SELECT gy.iktatoszam, gy.ev, gy.celraktar, gy.mennyiseg, gy.kmennyiseg, "
            "coalesce(gy.megjegyzes, ''), CAST(gy.zarodatum AS date), coalesce(gy.rontott, 0), gy.tipus, "
            "coalesce(gy.bizoszam, 0), coalesce(nullif(a3.%1, ''), a3.megnevezes, a3p.megnevezes, ''), "
            "coalesce(a1.arukod, ''), coalesce(a2.mee, a2p.mee, '') FROM gyartas_fejlec gy "
            "LEFT JOIN aru1 a1 ON a1.kod = gy.kesztermek LEFT JOIN aru2 a2 ON a2.kod = gy.kesztermek "
            "LEFT JOIN aru3 a3 ON a3.kod = gy.kesztermek LEFT JOIN aru2p a2p ON a2p.kod = gy.kesztermek "
            "LEFT JOIN aru3p a3p ON a3p.kod = gy.kesztermek WHERE gy.id = ?")
            .arg(name),
        {id});
    if (!h.next())
        return r;
    r.id = id;
    r.dismantling = h.value(8).toString().trimmed() == QLatin1String("2");
    r.title = r.dismantling ? texts.dismantlingTitle : texts.productionTitle;
    r.number = QStringLiteral("%1/%2").arg(h.value(0).toInt()).arg(h.value(1).toInt());
    r.warehouse = WarehouseName(h.value(2).toInt());
    const double quantity = h.value(3).toDouble();
    r.productName = h.value(10).toString();
    r.productCode = h.value(11).toString();
    const QString unit = h.value(12).toString();
    // The decimals are those stored with the document, so a later change of the settings does not
    // alter this figure: a stored 3 gives the pattern ",0.000". The component quantities below
    // follow the current settings instead.
    r.quantity = FormatFloat(QStringLiteral(",0.") + zeros(h.value(4).toInt()), quantity) +
                 (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit);
    r.remark = h.value(5).toString();
    const QDate closing = h.value(6).toDate();
    r.closingDate = DateText(closing);
    r.voided = h.value(7).toInt() != 0;
    r.serialColumn = serialColumn;
    r.dividingLines =
        ReadCompanySettingBool(QStringLiteral("Szallitolevelen sortagolo vonal"), QStringLiteral("0"));

    double total = 0;
    QSqlQuery l = db.exec(QStringLiteral("SELECT coalesce(t.termekkod, ''), coalesce(t.gyariszam, ''), "
                                         "t.arumegnevezes, t.mennyiseg, t.mee, coalesce(t.raktarid, 0), "
                                         "t.egysegar FROM gyartas_tetel t WHERE t.fejid = ? ORDER BY t.id"),
                          {id});
    while (l.next()) {
        ProductionReportLine line;
        line.code = l.value(0).toString();
        line.serial = l.value(1).toString();
        line.name = l.value(2).toString();
        const double lineQuantity = l.value(3).toDouble();
        line.quantity = amount(lineQuantity, settings.quantityDecimals, {});
        line.unit = l.value(4).toString();
        line.warehouse = WarehouseName(l.value(5).toInt());
        const double price = l.value(6).toDouble();
        line.costPrice = amount(price, settings.unitPriceDecimals, base);
        // The unrounded products are summed; rounding happens only when the total is formatted.
        total += price * lineQuantity;
        r.lines << line;
    }
    r.totalCost = amount(total, settings.netDecimals, base);
    // A total of 100 over a quantity of 4 gives 25; a zero quantity gives 0 instead of a division
    // by zero.
    r.unitCost =
        amount(quantity != 0 ? total / quantity : 0, settings.unitPriceDecimals, settings.currencyName);

    // The finished product's serial numbers: those of the stock rows of its stock document.
    QStringList serials;
    // bizonylatszam holds the document number as text, hence the cast. The movement code must
    // match as well, so rows of another movement under the same number stay out.
    QSqlQuery s =
        db.exec(QStringLiteral("SELECT k2.gyariszam FROM konyv k JOIN konyv2 k2 ON k2.sorszam = "
                               "k.sorszam JOIN bizonylat b ON b.sorszam = ? AND k.bizonylatszam = "
                               "CAST(b.sorszam AS varchar) AND k.mozgaskod = b.mozgasnem WHERE "
                               "k2.gyariszam IS NOT NULL AND k2.gyariszam <> '' ORDER BY k.sorszam"),
                {h.value(9).toInt()});
    while (s.next())
        serials << s.value(0).toString();
    if (!serials.isEmpty())
        r.serials = texts.serialsCaption + QLatin1Char(' ') + serials.join(QStringLiteral(", "));
    return r;
}

} // namespace cv::products
