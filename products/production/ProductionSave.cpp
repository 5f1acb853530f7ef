// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/ProductionSave.h"

#include "common/Amounts.h"
#include "common/DisplayFormat.h"
#include "common/DocumentChecks.h"
#include "common/DocumentNumbering.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/SerialNumbers.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "products/ProductCommon.h"
#include "products/production/ProductionTexts.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace cv::products {

namespace {

// Checks a production or dismantling document and writes it with its stock movements in one
// transaction. ValidateBeforeSave returns the first refusal with the field it concerns;
// SaveProductionDocument repeats the field and stock checks itself and throws ERefused instead.
// Inside the transaction it locks, checks the stock, takes the number, inserts header and lines,
// then books components and finished product through a Writer. The Writer carries the document,
// the connection and the list of stock documents created, whose totals are filled in last.
// Quantities within this tolerance of each other count as equal.
constexpr double kEpsilon = 1e-9;

QString quantityText(const ProductionDocument& d, double value) {
    return FormatFloat(DecimalDisplayFormat(d.settings.quantityDecimals), value);
}

// A missing stock row reads as 0 here. checkFinishedProduct runs the same query itself because it
// has to tell a missing row from a stock of 0.
double stockOf(DbConnection& c, int warehouse, int product) {
    return c
        .scalar(QStringLiteral("SELECT mennyiseg FROM rakkesz WHERE rakkod = ? AND arukod = ?"),
                {warehouse, product})
        .toDouble();
}

// An aggregate without GROUP BY returns a row even when nothing matches. The HAVING removes that
// row, so an unknown serial number gives no value at all, distinct from a known one with a sum of
// 0.
QVariant serialStockOf(DbConnection& c, int warehouse, int product, const QString& serial) {
    return c.scalar(QStringLiteral("SELECT sum(mennyiseg) FROM gyariszam WHERE raktarkod = ? AND arukod = ? "
                                   "AND gyariszam = ? HAVING count(*) > 0"),
                    {warehouse, product, serial});
}

double serialTotalOf(DbConnection& c, int warehouse, int product) {
    return c
        .scalar(QStringLiteral(
                    "SELECT coalesce(sum(mennyiseg), 0) FROM gyariszam WHERE raktarkod = ? AND arukod = ?"),
                {warehouse, product})
        .toDouble();
}

QString header(const ProductionDocument& d, const char* key, const char* hungarian) {
    Q_UNUSED(d);
    return Msg::MSG_HIANYZO_MEZO.format(QLatin1Char(' ') + EditorText(key, hungarian));
}

// Stops at the first line that cannot be served and returns its index. The demand is asked for by
// warehouse, product and serial number, not taken from the line's own quantity, so that it can be
// compared with the stock as a whole.
std::optional<SaveRefusal> checkComponents(const ProductionDocument& d, DbConnection& c) {
    for (int i = 0; i < d.lines.size(); ++i) {
        const ProductionLine& line = d.lines[i];
        // Service lines move no stock; bookComponents passes over them as well.
        if (line.szolgaltatas)
            continue;
        double need = 0;
        double available = 0;
        if (!line.Gyariszam.isEmpty()) {
            need = d.ReservedQuantity(line.raktarkod, line.arukod, line.Gyariszam);
            // The lower of the two figures counts: a serial number with 1 piece in a warehouse
            // whose stock row says 0 is not available. An unknown serial number counts as 0.
            available = std::min(serialStockOf(c, line.raktarkod, line.arukod, line.Gyariszam).toDouble(),
                                 stockOf(c, line.raktarkod, line.arukod));
        } else {
            // With 10 pieces in stock, of which 4 are registered under serial numbers, the
            // subtraction below leaves 6 for lines without a serial number.
            need = d.ReservedQuantity(line.raktarkod, line.arukod, QString());
            available = stockOf(c, line.raktarkod, line.arukod);
            // Serial-numbered pieces the document takes from the same warehouse are not free for it.
            if (d.ReservedTotal(line.raktarkod, line.arukod, false) >
                d.ReservedTotal(line.raktarkod, line.arukod, true))
                available -= serialTotalOf(c, line.raktarkod, line.arukod);
        }
        const QString name = line.Gyariszam.isEmpty()
                                 ? line.Megnevezes
                                 : line.Megnevezes + QStringLiteral(" [") + line.Gyariszam + QLatin1Char(']');
        // Tested before the demand, so a zero or negative availability is always reported with the
        // fixed 0 of this text and never as a negative figure.
        if (available <= kEpsilon) {
            return SaveRefusal{EditorText("msgXTermekRakkeszNemLehetMinusz",
                                          "A(z) \"%s\" termék raktárkészlete nem mehet mínuszba! Könyvelhető "
                                          "mennyiség: 0")
                                   .replace(QLatin1String("%s"), name),
                               SaveField::Line, i};
        }
        // The tolerance absorbs binary rounding: a demand summed as 0.1 + 0.2 comes out slightly
        // above 0.3 and must still fit a stock of 0.3.
        if (need > available + kEpsilon) {
            QString text = EditorText("msgXTermekRakkeszNemLehetMinuszKonyvMennyX",
                                      "A(z) \"%s\" termék raktárkészlete nem mehet mínuszba! Könyvelhető "
                                      "mennyiség: %s");
            // The text has two "%s" marks, so they are filled one at a time, the first with the
            // name and the next with the quantity. Replacing all at once would put the name in
            // both places.
            text.replace(text.indexOf(QLatin1String("%s")), 2, name);
            text.replace(text.indexOf(QLatin1String("%s")), 2, quantityText(d, available));
            return SaveRefusal{text, SaveField::Line, i};
        }
    }
    return std::nullopt;
}

// Used for dismantling, where the finished product is what leaves the stock. With serial numbers
// each must cover an equal share of the quantity; without them a single pass compares the whole
// quantity with the warehouse stock.
std::optional<SaveRefusal> checkFinishedProduct(const ProductionDocument& d, DbConnection& c) {
    const ProductionHeader& h = d.header;
    const int n = int(h.serials.size());
    // A quantity of 3 with 3 serial numbers asks for 1 piece of each. bookFinishedProduct divides
    // in the same way, so the check and the booking have to stay alike.
    const double share = n > 0 ? h.quantity / n : h.quantity;
    for (int i = 0; i < std::max(n, 1); ++i) {
        const QVariant stock =
            n > 0 ? serialStockOf(c, h.warehouse, h.product, h.serials[i])
                  : c.scalar(QStringLiteral("SELECT mennyiseg FROM rakkesz WHERE rakkod = ? AND arukod = ?"),
                             {h.warehouse, h.product});
        // -1 tells the caller that no particular serial number is at fault.
        const int serial = n > 0 ? i : -1;
        // No row or a null quantity: there is no figure to show, so the text with the fixed 0 is
        // used.
        if (!stock.isValid() || stock.isNull())
            return SaveRefusal{
                EditorText("msgKesztermRakkeszNemLehetMinusz",
                           "A késztermék-raktárkészlet nem mehet mínuszba! Könyvelhető mennyiség: 0"),
                SaveField::HeaderSerials, -1, serial};
        if (stock.toDouble() < share - kEpsilon)
            return SaveRefusal{
                EditorText("msgKesztermRakkeszNemLehetMinuszKonyvMennyX",
                           "A késztermék-raktárkészlet nem mehet mínuszba! Könyvelhető mennyiség: %s")
                    .replace(QLatin1String("%s"), quantityText(d, stock.toDouble())),
                SaveField::HeaderSerials, -1, serial};
    }
    return std::nullopt;
}

// The statements of one save, on the company connection inside its transaction.
class Writer {
public:
    // Only references to the document and the connection are kept, so both must outlive the
    // Writer. A document without a closing date is written with a null date.
    Writer(ProductionDocument& d, DbConnection& c, const QString& number)
        : m_d(d)
        , m_c(c)
        , m_number(number)
        , m_date(d.header.closingDate.isValid() ? d.header.closingDate.toString(Qt::ISODate) : QVariant()) {}

    // Creates the head of one stock document and returns its number. Movement 'K' takes goods out,
    // so the warehouse goes into forras; with any other movement it goes into cel, and the
    // opposite column stays null.
    int document(QChar movement, int warehouse) {
        const bool production = m_d.header.kind == ProductionKind::Production;
        const QString remark =
            production ? EditorBaseText("msgGyartBizAlapjan", "Gyártási bizonylat alapján (%s)")
                       : EditorBaseText("msgSzetszerBizAlapjan", "Szétszerelési bizonylat alapján (%s)");
        const bool issue = movement == QLatin1Char('K');
        // The stock documents take their numbers after the production document's (the numbering order).
        const int number = AllocateStockDocumentNumber(m_c);
        // Net and gross start at 0 because the rows do not exist yet; sumDocuments sets them.
        m_c.exec(
            QStringLiteral("INSERT INTO bizonylat (sorszam, datum, netto, brutto, mozgasnem, kegysegar, "
                           "kmennyiseg, knetto, arnelkul, forras, cel, megjegyzes, reszlegszam, munkaszam) "
                           "VALUES (?, CAST(? AS timestamp), 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {number, m_date, QString(movement), m_d.settings.unitPriceDecimals, m_d.settings.quantityDecimals,
             m_d.settings.netDecimals, m_d.settings.priceless ? 1 : 0,
             issue ? QVariant(warehouse) : QVariant(), issue ? QVariant() : QVariant(warehouse),
             QString(remark).replace(QLatin1String("%s"), m_number), m_d.header.department, m_d.header.job});
        // Without this entry sumDocuments would leave the document's totals at 0.
        m_documents.append({number, movement});
        return number;
    }

    // The stock of a warehouse and product and the product's total change by the signed quantity.
    void moveStock(int warehouse, int product, double delta) {
        // A null quantity counts as 0; otherwise null plus the change would remain null.
        m_c.exec(QStringLiteral("UPDATE aru2 SET mennyiseg = coalesce(mennyiseg, 0) + ? WHERE kod = ?"),
                 {delta, product});
        // Adds to the existing row or creates it: a stock of 10 with a change of -3 becomes 7, and
        // a first receipt of 5 creates a row holding 5. The decimals are written only when the row
        // is created.
        m_c.exec(QStringLiteral(
                     "INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (rakkod, arukod) DO UPDATE SET mennyiseg = coalesce(rakkesz.mennyiseg, 0) "
                     "+ excluded.mennyiseg"),
                 {warehouse, product, delta, m_d.settings.quantityDecimals});
    }

    // One KONYV row with its KONYV2 row; the VAT code and rate are the product's (code "4", rate 0
    // without its ARU2 row).
    void item(int document, QChar movement, int warehouse, const QString& warehouseName, int product,
              const QString& name, const QString& unit, double quantity, double unitCost, double net,
              const QString& serial, bool finished) {
        const bool production = m_d.header.kind == ProductionKind::Production;
        const QString remark = QString(production ? EditorBaseText("msgGyartBiz", "Gyár. biz. (%s)")
                                                  : EditorBaseText("msgSzetszerBiz", "Szétszer. biz. (%s)"))
                                   .replace(QLatin1String("%s"), m_number);
        const bool issue = movement == QLatin1Char('K');
        const ProductionSettings& s = m_d.settings;
        // Bound by name because net, product and several others occur more than once in the
        // statement. Source and target are filled as in document(). Only the finished product's
        // rows carry the unit cost as eredeti. The name and the short remark are cut to 140 and 30
        // characters, while hosszu takes the whole remark.
        QVariantMap p{{QStringLiteral("product"), product},
                      {QStringLiteral("net"), net},
                      {QStringLiteral("kafa"), s.vatDecimals},
                      {QStringLiteral("kbrutto"), s.grossDecimals},
                      {QStringLiteral("datum"), m_date},
                      {QStringLiteral("forras"), issue ? QVariant(warehouse) : QVariant()},
                      {QStringLiteral("cel"), issue ? QVariant() : QVariant(warehouse)},
                      {QStringLiteral("forrasnev"), issue ? QVariant(warehouseName) : QVariant()},
                      {QStringLiteral("celnev"), issue ? QVariant() : QVariant(warehouseName)},
                      {QStringLiteral("mennyiseg"), quantity},
                      {QStringLiteral("mee"), unit},
                      {QStringLiteral("mozgas"), QString(movement)},
                      {QStringLiteral("bizonylat"), QString::number(document)},
                      {QStringLiteral("valutanem"), s.currencyName},
                      {QStringLiteral("valutakod"), s.currencyCode},
                      {QStringLiteral("egysegar"), unitCost},
                      {QStringLiteral("eredeti"), finished ? unitCost : 0.0},
                      {QStringLiteral("kegysegar"), s.unitPriceDecimals},
                      {QStringLiteral("kmennyiseg"), s.quantityDecimals},
                      {QStringLiteral("knetto"), s.netDecimals},
                      {QStringLiteral("nev"), name.left(140)},
                      {QStringLiteral("megjegyzes"), remark.left(30)},
                      {QStringLiteral("hosszu"), remark},
                      {QStringLiteral("reszleg"), m_d.header.department},
                      {QStringLiteral("munka"), m_d.header.job},
                      {QStringLiteral("gyariszam"), serial.isEmpty() ? QVariant() : QVariant(serial)}};
        // A single statement writes both rows: the key returned by the konyv insert feeds the
        // konyv2 insert, so no separate read of it is needed. The VAT is rounded to its own
        // decimals first, and the gross is the net plus that rounded VAT, rounded again to the
        // gross decimals. A product whose VAT code is null also gets code 4 and rate 0.
        m_c.execNamed(
            QStringLiteral(
                "WITH v AS (SELECT coalesce(a2.afakod, '4') AS afakod, "
                "CASE WHEN a2.kod IS NULL THEN 0 ELSE coalesce(k.kulcs, 0) END AS kulcs "
                "FROM (SELECT CAST(:product AS integer) AS kod) p LEFT JOIN aru2 a2 ON a2.kod = p.kod "
                "LEFT JOIN afakulcs k ON k.kod = a2.afakod), "
                "c AS (SELECT afakod, kulcs, CAST(round(CAST(kulcs / 100 * CAST(:net AS double precision) AS "
                "numeric), "
                "CAST(:kafa AS integer)) AS double precision) AS afaertek FROM v), "
                "r AS (INSERT INTO konyv (datum, arukod, mennyiseg, mee, netto, afakod, afakulcs, mozgaskod, "
                "forras, "
                "forrasnev, cel, celnev, bizonylatszam, valutanem, valutaertek, egyebkoltseg, egysegar, "
                "beszerzesiar, "
                "valutaegysegar, arres, rontott, kegysegar, kmennyiseg, knetto, arfolyam, valutakod, "
                "kbrutto, kafa, "
                "afaertek, ksuly, suly, brutto, eredetiegysegar, valutaeredetiegysegar) "
                "SELECT CAST(:datum AS timestamp), CAST(:product AS integer), :mennyiseg, :mee, "
                "CAST(:net AS double precision), afakod, kulcs, :mozgas, :forras, :forrasnev, :cel, :celnev, "
                ":bizonylat, :valutanem, CAST(:net AS double precision), 0, :egysegar, :egysegar, :egysegar, "
                "0, 0, "
                ":kegysegar, :kmennyiseg, :knetto, 1, :valutakod, CAST(:kbrutto AS integer), CAST(:kafa AS "
                "integer), "
                "afaertek, 0, 0, CAST(round(CAST(CAST(:net AS double precision) + afaertek AS numeric), "
                "CAST(:kbrutto AS integer)) AS double precision), :eredeti, :eredeti FROM c RETURNING "
                "sorszam) "
                "INSERT INTO konyv2 (sorszam, arumegnevezes, engedmenyszazalek, engedmenyar, knetto, "
                "reszlegszam, "
                "munkaszam, rejtett, megjegyzes, hosszumegjegyzes, gyariszam) "
                "SELECT sorszam, :nev, 0, 0, :knetto, :reszleg, :munka, 0, :megjegyzes, :hosszu, :gyariszam "
                "FROM r"),
            p);
    }

    // Every stock document's net and gross are the sums of its rows.
    void sumDocuments() {
        // Has to run after the last item, since it adds up what konyv holds at that moment. Rows
        // are matched by number and movement together; a document without rows gets 0.
        for (const auto& [number, movement] : m_documents)
            m_c.exec(QStringLiteral(
                         "UPDATE bizonylat b SET netto = s.netto, brutto = s.brutto FROM (SELECT "
                         "coalesce(sum(netto), 0) AS netto, coalesce(sum(brutto), 0) AS brutto FROM konyv "
                         "WHERE bizonylatszam = ? AND mozgaskod = ?) s WHERE b.sorszam = ?"),
                     {QString::number(number), QString(movement), number});
    }

    ProductionDocument& m_d;
    DbConnection& m_c;
    // The production document's serial/year number, which replaces "%s" in the remarks.
    QString m_number;
    // The closing date as ISO text, or null; shared by the stock documents and their rows.
    QVariant m_date;
    // Number and movement of each stock document created, for sumDocuments.
    QList<std::pair<int, QChar>> m_documents;
};

// Writes one stock document per warehouse, with the lines of that warehouse as its rows: issues
// for production, receipts for dismantling. LineWarehouses has to name each warehouse once,
// because a repeated one would book its lines again.
void bookComponents(Writer& w) {
    ProductionDocument& d = w.m_d;
    const bool production = d.header.kind == ProductionKind::Production;
    const QChar movement = production ? QLatin1Char('K') : QLatin1Char('B');
    for (int warehouse : d.LineWarehouses()) {
        const int document = w.document(movement, warehouse);
        for (ProductionLine& line : d.lines) {
            if (line.szolgaltatas || line.raktarkod != warehouse)
                continue;
            // Relies on mentid, so the lines must already have been inserted.
            w.m_c.exec(QStringLiteral("UPDATE gyartas_tetel SET bizoszam = ? WHERE id = ?"),
                       {document, line.mentid});
            // Production takes the component out and dismantling puts it back: a line of 5 changes
            // the stock by -5 or +5.
            w.moveStock(warehouse, line.arukod, production ? -line.mennyiseg : line.mennyiseg);
            // The quantity is passed unsigned and the last argument tells the direction: true here
            // for production, the reverse of the finished product's call.
            PostSerialNumberQuantity(line.arukod, warehouse, line.Gyariszam, line.mennyiseg, production);
            // 3 pieces at 1.234 make 3.702, booked as 3.70 with two net decimals.
            const double net = RoundOnServer(d.settings.netDecimals, line.mennyiseg * line.egysegar);
            w.item(document, movement, warehouse, line.Raktar, line.arukod, line.Megnevezes, line.mee,
                   line.mennyiseg, line.egysegar, net, line.Gyariszam, false);
            // A dismantled component takes its line price as its new purchase price. If a product
            // stands on several lines, the last one booked decides. In production only the
            // finished product's price changes.
            if (!production)
                w.m_c.exec(QStringLiteral("UPDATE aru2 SET beszerzesiar = ? WHERE kod = ?"),
                           {RoundOnServer(d.settings.unitPriceDecimals, line.egysegar), line.arukod});
        }
    }
}

// The mirror image of bookComponents: a receipt for production, an issue for dismantling, always
// in one stock document whose number is returned. The cost comes from the document's totalCost,
// which is not recalculated here and so must be up to date before the save.
int bookFinishedProduct(Writer& w, int headerId) {
    ProductionDocument& d = w.m_d;
    const ProductionHeader& h = d.header;
    const bool production = h.kind == ProductionKind::Production;
    const QChar movement = production ? QLatin1Char('B') : QLatin1Char('K');
    const double total = d.totalCost;
    w.moveStock(h.warehouse, h.product, production ? h.quantity : -h.quantity);
    const int n = int(h.serials.size());
    const double share = n > 0 ? h.quantity / n : h.quantity;
    for (const QString& serial : h.serials)
        PostSerialNumberQuantity(h.product, h.warehouse, serial, share, !production);
    const int document = w.document(movement, h.warehouse);
    // The printed report finds the finished product's serial numbers through this link.
    w.m_c.exec(QStringLiteral("UPDATE gyartas_fejlec SET bizoszam = ? WHERE id = ?"), {document, headerId});
    // A cost of 100 over 3 pieces gives 33.33 with two price decimals.
    const double unitCost = std::fabs(h.quantity) > kEpsilon
                                ? RoundOnServer(d.settings.unitPriceDecimals, total / h.quantity)
                                : 0;
    const QString warehouseName = h.warehouseName.isEmpty() ? WarehouseName(h.warehouse) : h.warehouseName;
    // The rows' net values add up to the total: the last row takes what the rounded shares leave.
    double booked = 0;
    // One row per serial number, or a single row without a serial number when there are none.
    for (int i = 0; i < std::max(n, 1); ++i) {
        const bool last = i == std::max(n, 1) - 1;
        // A total of 100 over 3 serial numbers is booked as 33.33, 33.33 and 33.34 with two net
        // decimals. The division is reached only with two or more serial numbers, and
        // CheckDocumentFields has already refused a zero quantity.
        const double net = last ? RoundOnServer(d.settings.netDecimals, total - booked)
                                : RoundOnServer(d.settings.netDecimals, total * share / h.quantity);
        booked += net;
        w.item(document, movement, h.warehouse, warehouseName, h.product, h.productName, h.unit, share,
               unitCost, net, n > 0 ? h.serials[i] : QString(), true);
    }
    // Dismantling leaves the finished product's purchase price as it was.
    if (production)
        w.m_c.exec(QStringLiteral("UPDATE aru2 SET beszerzesiar = ? WHERE kod = ?"), {unitCost, h.product});
    return document;
}

// The products the document moves are locked in key order (the lock order), so that two saves wait
// for each other instead of deadlocking, and the stock read after the lock is the one the save changes.
void lockProducts(const ProductionDocument& d, DbConnection& c) {
    // Collects the finished product and every component that moves stock, each also paired with
    // its warehouse. Service lines need no lock because nothing is booked for them.
    QList<int> products{d.header.product};
    QList<std::pair<int, int>> rows{{d.header.warehouse, d.header.product}};
    for (const ProductionLine& line : d.lines)
        if (!line.szolgaltatas) {
            products << line.arukod;
            rows.append({line.raktarkod, line.arukod});
        }
    DbBatch batch(c);
    // Product locks are queued ahead of the stock row locks; keep this sequence, since saves that
    // lock in different orders can block each other.
    QueueProductLocks(batch, products);
    QueueStockRowLocks(batch, rows);
    batch.run();
}

} // namespace

// The same form that BuildProductionDocumentReport shows as the document's number.
QString SavedProduction::number() const {
    return QString::number(serial) + QLatin1Char('/') + QString::number(year);
}

// Looks only at the document itself and needs no connection, so it can run before the transaction
// begins. The order of the tests decides which refusal is shown when several apply.
std::optional<SaveRefusal> CheckDocumentFields(const ProductionDocument& d) {
    if (d.header.warehouse == 0)
        return SaveRefusal{header(d, "msgCelRaktar", "Cél raktár"), SaveField::Warehouse};
    if (d.header.product == 0)
        return SaveRefusal{header(d, "msgKesztermek", "Késztermék"), SaveField::Product};
    // Also protects the booking, which divides the total cost by this quantity.
    if (std::fabs(d.header.quantity) < kEpsilon)
        return SaveRefusal{header(d, "msgMennyiseg", "Mennyiség"), SaveField::Quantity};
    if (d.lines.isEmpty())
        return SaveRefusal{EditorText("msgNemAdottMegTeteleket", "Nem adott meg tételeket!"),
                           SaveField::NewLine};
    // Figures no column holds and dates beyond what a document may carry.
    if (const std::optional<MessageText> refused = RefuseUnstorable({d.header.quantity}))
        return SaveRefusal{refused->text(), SaveField::Quantity};
    if (const std::optional<MessageText> refused = RefuseDocumentDate(d.header.closingDate))
        return SaveRefusal{refused->text(), SaveField::Warehouse};
    for (int i = 0; i < d.lines.size(); ++i) {
        const ProductionLine& l = d.lines[i];
        if (const std::optional<MessageText> refused =
                RefuseUnstorable({l.mennyiseg, l.egysegar, l.EgysegnyiMenny}))
            return SaveRefusal{refused->text(), SaveField::Line, i};
    }
    return std::nullopt;
}

// Only the side that leaves the stock is checked: the components in production, the finished
// product in dismantling. When the settings allow negative stock there is no check at all.
std::optional<SaveRefusal> CheckDocumentStock(const ProductionDocument& d, DbConnection& c) {
    if (d.settings.negativeStockAllowed)
        return std::nullopt;
    return d.header.kind == ProductionKind::Production ? checkComponents(d, c) : checkFinishedProduct(d, c);
}

std::optional<SaveRefusal> CheckWarehousesInUse(const ProductionDocument& d) {
    if (!WarehouseInUse(d.header.warehouse))
        return SaveRefusal{Msg::MSG_RAKTAR_INAKTIV.text(), SaveField::Warehouse};
    for (int i = 0; i < d.lines.size(); ++i) {
        const int warehouse = d.lines[i].raktarkod;
        // Lines with warehouse 0 name no warehouse to test.
        if (warehouse != 0 && !WarehouseInUse(warehouse))
            return SaveRefusal{Msg::MSG_RAKTAR_INAKTIV.text(), SaveField::Line, i};
    }
    return std::nullopt;
}

// The fields come first, because the stock check needs a warehouse, a product and a quantity to
// work with. SaveProductionDocument repeats the first two checks but not the one for warehouses in
// use, so a caller that wants it has to come through here.
std::optional<SaveRefusal> ValidateBeforeSave(const ProductionDocument& d) {
    if (auto refusal = CheckDocumentFields(d))
        return refusal;
    if (auto refusal = CheckDocumentStock(d, CompanyDb()))
        return refusal;
    return CheckWarehousesInUse(d);
}

// Returns the new id, number and finished product's stock document, and fills in each line's
// mentid. A refusal is thrown as ERefused, so a caller has to expect an exception rather than a
// result.
SavedProduction SaveProductionDocument(ProductionDocument& d) {
    // Nothing is written and no number taken for a document beyond its limits, whoever calls.
    if (auto refusal = CheckDocumentFields(d))
        throw ERefused(refusal->message);
    DbConnection& c = CompanyDb();
    SavedProduction saved;
    // The number belongs to the current year, not to the year of the closing date.
    saved.year = QDate::currentDate().year();
    const QString kind = QString::number(int(d.header.kind));
    try {
        RunInTransaction(c, [&] {
            // Must come before the stock check: without the locks another save could use up the
            // stock between the check and the booking.
            lockProducts(d, c);
            // An earlier check ran without locks, so the stock may have changed since. Throwing
            // here leaves the transaction before anything has been inserted.
            if (auto refusal = CheckDocumentStock(d, c))
                throw ERefused(refusal->message);
            // One number per kind and year, the numbering last: the second of two saves waits here,
            // also for a year's first.
            c.exec(QStringLiteral(
                       "SELECT pg_advisory_xact_lock(hashtext(current_schema() || '.gyartas' || ?), ?)"),
                   {kind, saved.year});
            // With 41 as the highest number the next is 42, and the first of a year and kind is 1.
            // Two saves cannot read the same maximum, as the advisory lock above is held until the
            // transaction ends.
            saved.serial =
                c.scalar(QStringLiteral("SELECT coalesce(max(iktatoszam), 0) + 1 FROM gyartas_fejlec "
                                        "WHERE tipus = ? AND ev = ?"),
                         {kind, saved.year})
                    .toInt();
            const ProductionHeader& h = d.header;
            // The quantity decimals are stored with the header, and the printed report formats the
            // quantity by them. The remark is cut to 50 characters.
            saved.id =
                c.scalar(
                     QStringLiteral(
                         "INSERT INTO gyartas_fejlec (iktatoszam, ev, celraktar, kesztermek, mennyiseg, "
                         "zarodatum, csoportkod, reszlegszam, munkaszam, rontott, torolt, tipus, megjegyzes, "
                         "kmennyiseg, gyariszam_kezeles) VALUES (?, ?, ?, ?, ?, CAST(? AS timestamp), ?, ?, "
                         "?, "
                         "0, 0, ?, ?, ?, ?) RETURNING id"),
                     {saved.serial, saved.year, h.warehouse, h.product, h.quantity,
                      h.closingDate.isValid() ? QVariant(h.closingDate.toString(Qt::ISODate)) : QVariant(),
                      h.group, h.department, h.job, kind, h.remark.left(50), d.settings.quantityDecimals,
                      d.settings.serialHandling ? 1 : 0})
                    .toInt();
            // Inserted in the document's order, the order the report restores by sorting on id.
            // The returned id goes into mentid, which bookComponents uses to link the line to its
            // stock document. A service line is stored with warehouse 0.
            for (ProductionLine& line : d.lines)
                line.mentid =
                    c.scalar(
                         QStringLiteral("INSERT INTO gyartas_tetel (fejid, aruid, arumegnevezes, mennyiseg, "
                                        "mee, egysegar, raktarid, megjegyzes, termekkod, gyariszam) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                         {saved.id, line.arukod, line.Megnevezes.left(140), line.mennyiseg, line.mee.left(5),
                          line.egysegar, line.szolgaltatas ? 0 : line.raktarkod, line.megjegyzes,
                          line.termekkod.left(14), line.Gyariszam.left(20)})
                        .toInt();
            Writer w(d, c, saved.number());
            // Goods that leave are booked before goods that arrive: components first in
            // production, the finished product first in dismantling. Stock document numbers follow
            // the same order.
            if (h.kind == ProductionKind::Production) {
                bookComponents(w);
                saved.productDocument = bookFinishedProduct(w, saved.id);
            } else {
                saved.productDocument = bookFinishedProduct(w, saved.id);
                bookComponents(w);
            }
            // Comes last, when the rows of every stock document have been written.
            w.sumDocuments();
        });
    } catch (...) {
        // The ids set before the failure point to rows that the abandoned transaction does not
        // keep, so the lines go back to 0 before the error is passed on.
        for (ProductionLine& line : d.lines)
            line.mentid = 0;
        throw;
    }
    return saved;
}

} // namespace cv::products
